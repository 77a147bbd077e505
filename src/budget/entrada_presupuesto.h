#pragma once
// The budget window as the steps before it reach it, and the catalogue as the menus do.

namespace calvidro {

// The budget of the open project. Returns true when the window opened.
bool abrir_frm_presupuestar();

// The materials catalogue opened for browsing: its "Añadir a Presupuesto" disabled.
void abrir_frm_bdmateriales_sr();

// The hydraulic-schematic window, not modal.
void abrir_frm_esquemas();

}  // namespace calvidro
