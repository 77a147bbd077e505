#pragma once
// The budget window as the steps before it reach it.

namespace calvidro {

// The budget of the open project. Returns true when the window opened.
bool abrir_frm_presupuestar();

}  // namespace calvidro
