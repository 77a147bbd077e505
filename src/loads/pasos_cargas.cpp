#include "loads/pasos_cargas.h"

#include "loads/entrada_calculando.h"
#include "loads/entrada_locales.h"
#include "loads/frm_cargas.h"
#include "loads/frm_cargasmanual.h"
#include "loads/frm_cargastabulado.h"
#include "loads/frm_elegircalculocargas.h"
#include "loads/navegacion_cargas.h"
#include "recorrido/pasos.h"

namespace calvidro {

void registrar_pasos_cargas() {
    registrar(Paso::locales, abrir_frm_local);
    registrar(Paso::cargas, abrir_paso_de_cargas);
    registrar(Paso::eleccion_metodo, [] { return abrir_frm_elegircalculocargas() != nullptr; });
    registrar(Paso::cargas_tabulado, [] { return abrir_frm_cargastabulado() != nullptr; });
    registrar(Paso::cargas_ampliado, [] { return abrir_frm_cargas() != nullptr; });
    registrar(Paso::cargas_manual, [] { return abrir_frm_cargasmanual() != nullptr; });
    // From outside its folder the results step is only ever come back to, from the
    // collector distances; the load windows open it themselves with their own arrival.
    registrar(Paso::resultados_cargas, volver_a_frm_calculando);
}

}  // namespace calvidro
