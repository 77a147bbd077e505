#include "loads/navegacion_cargas.h"

namespace calvidro {

// The method windows arrive with their own step; until then the rooms step stops after
// its checks.
bool abrir_paso_de_cargas() {
    return false;
}

}  // namespace calvidro
