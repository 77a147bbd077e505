#pragma once
// The steps of a thin-system (Velquora) project, each opened without arguments once the
// project is open. Each returns true when its window opened.

namespace calvidro {

bool abrir_frm_disenovq();      // room pitches and supply temperature
bool abrir_frm_resultadosvq();  // per-room circuits of the thin system
bool abrir_frm_final_vq();      // reports, and on to the budget

}  // namespace calvidro
