#include "floor_design/pasos_diseno.h"

#include "floor_design/navegacion_diseno.h"
#include "recorrido/pasos.h"

namespace calvidro {

void registrar_pasos_diseno() {
    registrar(Paso::distancias_colector, abrir_frm_distacolector);
    registrar(Paso::sistema_suelo, abrir_frm_elegir_tiposr);
    registrar(Paso::tubo_placa, abrir_frm_tipotubo);
    registrar(Paso::temperatura_impulsion, abrir_frm_fijarimpulsion_ono);
    // Coming back from the union unlocks the stepping of the supply temperature.
    registrar(Paso::diseno, abrir_frm_timpulsion, volver_a_frm_timpulsion);
}

}  // namespace calvidro
