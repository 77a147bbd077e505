/*
 * Registers the function that opens the budget as its step's handler.
 */
#include "budget/pasos_presupuesto.h"

#include "budget/entrada_presupuesto.h"
#include "recorrido/pasos.h"

namespace calvidro {

void registrar_pasos_presupuesto() {
    registrar(Paso::presupuesto, abrir_frm_presupuestar);
}

}  // namespace calvidro
