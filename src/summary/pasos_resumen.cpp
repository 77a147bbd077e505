/*
 * Pairs three steps of the road with the functions that open their windows.
 */
#include "summary/pasos_resumen.h"

#include "recorrido/pasos.h"
#include "summary/navegacion_resumen.h"

namespace calvidro {

void registrar_pasos_resumen() {
    // The function itself is passed, not called here.
    registrar(Paso::union_circuitos, abrir_frm_unir_circuitos);
    registrar(Paso::rollo_tubo, abrir_frm_tipo_rollo_tubo);
    registrar(Paso::resultados, abrir_frm_calculando_circuitos);
}

}  // namespace calvidro
