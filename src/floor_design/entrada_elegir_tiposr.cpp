#include <QPointer>
#include <QPushButton>

#include "floor_design/frm_elegir_tiposr.h"
#include "floor_design/navegacion_diseno.h"
#include "recorrido/abrir_paso.h"

namespace calvidro {

namespace {

QPointer<frm_elegir_tiposr>& instancia() {
    static QPointer<frm_elegir_tiposr> w;
    return w;
}

}  // namespace

frm_elegir_tiposr* frm_elegir_tiposr_abierta() {
    return instancia().data();
}

bool abrir_frm_elegir_tiposr() {
    if (!abrir_paso(instancia(), 6915, 2760)) return false;  // twips
    instancia()->cmd_psr->setFocus(Qt::OtherFocusReason);
    return true;
}

}  // namespace calvidro
