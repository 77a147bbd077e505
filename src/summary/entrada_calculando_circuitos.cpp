#include "summary/navegacion_resumen.h"

namespace calvidro {

// This step's window arrives with its own work; until then the road stops before it.
bool abrir_frm_calculando_circuitos() {
    return false;
}

}  // namespace calvidro
