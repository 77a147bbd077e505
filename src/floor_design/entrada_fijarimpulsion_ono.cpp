#include "floor_design/navegacion_diseno.h"

namespace calvidro {

// This step's window arrives with its own work; until then the road stops before it.
bool abrir_frm_fijarimpulsion_ono() { return false; }

}  // namespace calvidro
