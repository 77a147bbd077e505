#include <QPointer>

#include "recorrido/abrir_paso.h"
#include "summary/frm_unir_circuitos.h"
#include "summary/navegacion_resumen.h"

namespace calvidro {

namespace {

QPointer<frm_unir_circuitos>& instancia() {
    static QPointer<frm_unir_circuitos> w;
    return w;
}

}  // namespace

frm_unir_circuitos* frm_unir_circuitos_abierta() {
    return instancia().data();
}

bool abrir_frm_unir_circuitos() {
    return abrir_paso(instancia(), 11505, 8400);  // twips
}

}  // namespace calvidro
