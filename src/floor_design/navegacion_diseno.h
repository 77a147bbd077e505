#pragma once
// The steps of a radiant-floor project between the heat loads and the circuit design,
// each opened without arguments once the project is open. Each returns true when its
// window opened.

namespace calvidro {

bool abrir_frm_distacolector();       // collector distances
bool abrir_frm_elegir_tiposr();       // conventional or thin floor system
bool abrir_frm_tipotubo();            // pipe and insulation board
bool abrir_frm_fijarimpulsion_ono();  // supply temperature
bool abrir_frm_timpulsion();          // room-by-room circuit design
// The design screen again from the union step: "+" and "-" enabled whatever the
// supply-temperature step chose, so the user can step the temperature on the way back.
bool volver_a_frm_timpulsion();

}  // namespace calvidro
