#pragma once
// Whether a project's budget was made from the design as it stands: the mark the database
// sets when the design changes after it (DatosProyecto.presupuesto_desfasado) and the
// stamps of the loads and of the design.

#include <QString>

namespace calvidro {

// True when the design changed after the project's budget was made (the summary mark
// dropped since), a room's loads are out of date now, or the design no longer matches the
// project: a room's circuits out of date, or for a thin project its design. Throws
// bd::ErrorBd.
bool presupuesto_de_diseno_anterior(const QString& cadena, const QString& num_proyecto);
// The budget has just been made from the project's current summary. Throws bd::ErrorBd.
void presupuesto_hecho_del_diseno(const QString& cadena, const QString& num_proyecto);

}  // namespace calvidro
