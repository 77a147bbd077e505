#include <QPointer>

#include "recorrido/abrir_paso.h"
#include "summary/frm_calculando_circuitos.h"
#include "summary/navegacion_resumen.h"

namespace calvidro {

namespace {

QPointer<frm_calculando_circuitos>& instancia() {
    static QPointer<frm_calculando_circuitos> w;
    return w;
}

}  // namespace

frm_calculando_circuitos* frm_calculando_circuitos_abierta() {
    return instancia().data();
}

bool abrir_frm_calculando_circuitos() {
    return abrir_paso(instancia(), 5430, 8670);  // twips
}

}  // namespace calvidro
