#include <QPointer>

#include "floor_design/frm_distacolector.h"
#include "floor_design/navegacion_diseno.h"
#include "recorrido/abrir_paso.h"

namespace calvidro {

namespace {

QPointer<frm_distacolector>& instancia() {
    static QPointer<frm_distacolector> w;
    return w;
}

}  // namespace

frm_distacolector* frm_distacolector_abierta() {
    return instancia().data();
}

bool abrir_frm_distacolector() {
    return abrir_paso(instancia(), 8760, 9060);  // twips
}

}  // namespace calvidro
