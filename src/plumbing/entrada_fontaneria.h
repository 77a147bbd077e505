#pragma once
// The plumbing windows as the shell and other subsystems reach them.

namespace calvidro {

// After a new calculation project has been stored: the choice between a radiant-floor
// and a plumbing calculation.
void abrir_frm_sr_o_fonta();

// The wet-rooms step of the open plumbing project. Returns true when it opened.
bool abrir_frm_definir_ch();

// The pipe-diameter calculator (brought to the front when it is open).
void mostrar_frm_calculadiametros();

// The plumbing results step of the open project. Returns true when it opened.
bool abrir_frm_calculando_fonta();

// The budget window's plumbing case: the pipe-type dialog (modal), its choice stored in
// the project and in tubo_proyecto. Returns false when the project could not be read or
// the choice not stored (the user has been told), or when the user closed the dialog.
bool elegir_tubo_fontaneria();

// The notice shown once a plumbing budget has been listed.
void mostrar_aviso_presupuesto_fontaneria();

}  // namespace calvidro
