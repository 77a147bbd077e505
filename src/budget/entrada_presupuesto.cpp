#include "budget/entrada_presupuesto.h"

#include "budget/frm_bdmateriales_sr.h"
#include "budget/frm_esquemas.h"
#include "budget/frm_presupuestar.h"

namespace calvidro {

bool abrir_frm_presupuestar() {
    return mostrar_frm_presupuestar() != nullptr;
}

void abrir_frm_bdmateriales_sr() {
    mostrar_frm_bdmateriales_sr(false);
}

void abrir_frm_esquemas() {
    mostrar_frm_esquemas();
}

}  // namespace calvidro
