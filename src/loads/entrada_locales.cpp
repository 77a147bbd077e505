#include "loads/entrada_locales.h"

namespace calvidro {

// The rooms window arrives with its own step; until then a project road stops after
// taking the project over.
bool abrir_frm_local() { return false; }

}  // namespace calvidro
