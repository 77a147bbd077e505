#pragma once
// The collector table of a thin-system project, shared by its final step and its circuit
// summary. Throws bd::ErrorBd.

#include <QString>

namespace calvidro {

// Empties Temporal_Colectores and writes one row per floor of Temporal_Plantas and
// collector of its rooms: the circuits (outlets), their area and their flow. A collector
// whose rooms are all annulled still gets its row, with 0 outlets. One transaction.
void rellenar_temporal_colectores(const QString& cadena);

}  // namespace calvidro
