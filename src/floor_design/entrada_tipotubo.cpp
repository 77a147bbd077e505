#include <QPointer>

#include "floor_design/frm_tipotubo.h"
#include "floor_design/navegacion_diseno.h"
#include "recorrido/abrir_paso.h"

namespace calvidro {

namespace {

QPointer<frm_tipotubo>& instancia() {
    static QPointer<frm_tipotubo> w;
    return w;
}

}  // namespace

frm_tipotubo* frm_tipotubo_abierta() {
    return instancia().data();
}

bool abrir_frm_tipotubo() {
    return abrir_paso(instancia(), 9585, 4350);  // twips
}

}  // namespace calvidro
