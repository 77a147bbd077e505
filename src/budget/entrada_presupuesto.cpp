#include "budget/entrada_presupuesto.h"

namespace calvidro {

// The budget window arrives with its own work; until then the road stops before it.
bool abrir_frm_presupuestar() { return false; }

}  // namespace calvidro
