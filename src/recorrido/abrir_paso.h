#pragma once
// Opening a set-up step: one window at a time, a fixed child window, centred when first
// shown; without close box (only its buttons leave it) unless asked for.

#include <QMdiSubWindow>
#include <QPointer>

#include "plataforma/controles.h"
#include "plataforma/ventanas.h"

namespace calvidro {

// A step with cargar() reads its data anew on every opening; a new window whose data
// cannot be read is not shown (the user has been told). True when the step is shown.
template <class Ventana>
bool abrir_paso(QPointer<Ventana>& instancia, int ancho_twips, int alto_twips,
                bool con_cierre = false) {
    Ventana* w = instancia.data();
    const bool nueva = !w;
    if (nueva) w = new Ventana;
    if constexpr (requires { w->cargar(); }) {
        if (!w->cargar()) {
            if (nueva) delete w;
            return false;
        }
    }
    instancia = w;
    QMdiSubWindow* marco = mostrar_ventana_hija(w, ancho_twips, alto_twips);
    if (nueva && marco) {
        fijar_borde(marco, con_cierre);
        centrar_en_mdi(w);
    }
    w->activateWindow();
    return true;
}

}  // namespace calvidro
