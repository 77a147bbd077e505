#pragma once
// Whether a project's budget was made from the design as it stands: the fingerprint of the
// design it was made from (DatosProyecto.presupuesto_huella, the circuits' or the thin
// design's by the project's type; a budget without one goes by the mark the database sets
// when the summary drops, presupuesto_desfasado) and the stamps of the loads and of the
// design.

#include <QByteArray>
#include <QString>

namespace calvidro {

// Why the project's budget is not of the project as it stands: the first cause to mend of
// those that apply (the loads, then the data, then the design), one reason.
enum class PresupuestoAnterior {
    no,
    diseno,  // the design stored is another than the one the budget was made from
    cargas,  // a room's loads no longer follow their inputs
    datos,   // the design no longer follows the project: a room's circuits, or the thin
             // design, or the rooms (added, deleted, another floor or area) alone changed
};
// Throws bd::ErrorBd.
PresupuestoAnterior presupuesto_anterior(const QString& cadena, const QString& num_proyecto);
// True when presupuesto_anterior gives any reason. Throws bd::ErrorBd.
bool presupuesto_de_diseno_anterior(const QString& cadena, const QString& num_proyecto);
// The budget has just been made from the project's summary, whose design had the
// fingerprint `huella` (huella_diseno, or huella_diseno_vq for a thin project; empty: a
// summary that has none).
// Throws bd::ErrorBd.
void presupuesto_hecho_del_diseno(const QString& cadena, const QString& num_proyecto,
                                  const QByteArray& huella = {});

}  // namespace calvidro
