#pragma once
// The rooms step of a calculation project, opened once num_proyecto_actual holds the
// project's number.

namespace calvidro {

// Shows the rooms step with the focus on its floor box. Returns true when it opened.
bool abrir_frm_local();

}  // namespace calvidro
