#pragma once
// Whether the circuit summary of a project has been generated: the mark stored in the
// project's row (DatosProyecto.resumen_generado, cleared by the database itself whenever
// a circuit of the project changes or another roll length is stored) together with the
// quantities the summary left in the application state for that same project in this
// run of the program. Either alone is not enough: a mark from an earlier run has no
// quantities behind it, and quantities of a project whose circuits changed are stale.

#include <QString>

namespace calvidro {

struct EstadoAplicacion;

// A completed summary of the project: stores the mark and notes that the state's summary
// quantities belong to it. Throws bd::ErrorBd.
void marcar_resumen_generado(const QString& cadena, const QString& num_proyecto);

// The summary of the project no longer stands. Throws bd::ErrorBd.
void borrar_resumen_generado(const QString& cadena, const QString& num_proyecto);

// Both the stored mark and this run's quantities for the project. False for an empty
// number. Throws bd::ErrorBd.
bool resumen_generado(const QString& cadena, const QString& num_proyecto);

// What the design steps handed on to the budget (summary quantities, Velquora board packs,
// the plumbing flag): forgotten whenever the project is left or another taken over, so
// no later project is asked to recompute from another's state.
void olvidar_valores_de_diseno(EstadoAplicacion& e);

}  // namespace calvidro
