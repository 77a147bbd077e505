#include <QLabel>
#include <QPointer>
#include <QTableView>

#include "floor_design/frm_timpulsion.h"
#include "floor_design/impulsion.h"
#include "floor_design/navegacion_diseno.h"
#include "plataforma/imagenes.h"
#include "recorrido/abrir_paso.h"

namespace calvidro {

namespace {

constexpr int ancho_ventana = 12960;  // twips
constexpr int alto_ventana = 9750;    // twips

QPointer<frm_timpulsion>& instancia() {
    static QPointer<frm_timpulsion> w;
    return w;
}

}  // namespace

frm_timpulsion* frm_timpulsion_abierta() {
    return instancia().data();
}

bool abrir_frm_timpulsion() {
    if (!abrir_paso(instancia(), ancho_ventana, alto_ventana, true)) return false;
    // Every step that shows the design screen gives it its help picture.
    instancia()->img_bombilla->setPixmap(cargar_imagen(QStringLiteral("bombilla.jpg")));
    instancia()->disenar_al_mostrarse();
    instancia()->foco_al_abrir();
    return true;
}

bool volver_a_frm_timpulsion() {
    fijar_controles_impulsion_bloqueados(false);
    return abrir_frm_timpulsion();
}

}  // namespace calvidro
