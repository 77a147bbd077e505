#pragma once
// The steps of a radiant-floor project after the circuit design, each opened without
// arguments once the project is open. Each returns true when its window opened.

namespace calvidro {

bool abrir_frm_unir_circuitos();        // union of short circuits
bool abrir_frm_tipo_rollo_tubo();       // pipe roll length
bool abrir_frm_calculando_circuitos();  // results of the project

}  // namespace calvidro
