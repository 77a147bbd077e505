/*
 * Opens three plumbing windows: the results step as an MDI child, and two modal dialogs that live
 * on the stack for a single call. The openers that can fail return false, when there is no open
 * project, nothing could be loaded or the dialog was not accepted.
 */
#include "plumbing/entrada_fontaneria.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "data/estado.h"
#include "plataforma/controles.h"
#include "plataforma/ventanas.h"
#include "plumbing/frm_calculando_fonta.h"
#include "plumbing/frm_infoherramientas.h"
#include "plumbing/frm_tubofonta.h"

namespace calvidro {

bool abrir_frm_calculando_fonta() {
    if (estado().num_proyecto_actual.isEmpty()) return false;
    frm_calculando_fonta* w = frm_calculando_fonta_abierta();
    if (!w) w = new frm_calculando_fonta;
    // Asked before the window is shown, because showing it gives it its frame. A window that
    // already had one keeps its border and place.
    const bool nueva = marco_de(w) == nullptr;
    QMdiSubWindow* marco = mostrar_ventana_hija(w, frm_calculando_fonta::ancho_twips,
                                                frm_calculando_fonta::alto_twips);
    if (nueva && marco) {
        fijar_borde(marco, false);
        centrar_en_mdi(w);
    }
    w->activateWindow();
    return true;
}

namespace {

// The dialogs belong to the main window: over it, and gone with it.
QWidget* ventana_principal() {
    QMdiArea* area = area_mdi();
    return area ? area->window() : nullptr;
}

}  // namespace

bool elegir_tubo_fontaneria() {
    frm_tubofonta w(ventana_principal());
    if (!w.cargar()) return false;
    centrar_en_mdi(&w);
    foco_visible(&w);
    return w.exec() == QDialog::Accepted;
}

void mostrar_aviso_presupuesto_fontaneria() {
    frm_infoherramientas w(ventana_principal());
    centrar_en_mdi(&w);
    w.cmd_aceptar->setFocus();
    foco_visible(&w);
    w.exec();
}

}  // namespace calvidro
