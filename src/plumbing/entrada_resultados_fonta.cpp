#include "plumbing/entrada_fontaneria.h"

namespace calvidro {

// These windows arrive with their own work; until then the road stops before them.
bool abrir_frm_calculando_fonta() { return false; }
bool elegir_tubo_fontaneria() { return false; }
void mostrar_aviso_presupuesto_fontaneria() {}

}  // namespace calvidro
