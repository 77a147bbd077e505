#include <QPointer>

#include "recorrido/abrir_paso.h"
#include "summary/frm_tipo_rollo_tubo.h"
#include "summary/navegacion_resumen.h"

namespace calvidro {

namespace {

QPointer<frm_tipo_rollo_tubo>& instancia() {
    static QPointer<frm_tipo_rollo_tubo> w;
    return w;
}

}  // namespace

frm_tipo_rollo_tubo* frm_tipo_rollo_tubo_abierta() {
    return instancia().data();
}

bool abrir_frm_tipo_rollo_tubo() {
    return abrir_paso(instancia(), 5535, 6975);  // twips
}

}  // namespace calvidro
