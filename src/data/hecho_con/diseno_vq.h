#pragma once
// What a thin-system design was made from: each room's inputs as the design read them
// (Locales.vq_disenado_con) and how many rooms the design covered.

#include <QString>
#include <QVariant>

namespace calvidro {

// Stamps a room of a thin-system design with what the design read: the room as stored,
// the heat load and the supply temperature it used. Only the writers of the thin design
// call it, in their transaction. Throws bd::ErrorBd.
void sellar_local_vq(const QString& cadena, long long id_local, const QVariant& w_total,
                     const QVariant& temp_impulsion);
// The whole thin design of the project has just been written: it covers its rooms as they
// are now. Throws bd::ErrorBd.
void sellar_diseno_vq(const QString& cadena, const QString& num_proyecto);
// Whether the project no longer matches its thin design: a room added or deleted since, or
// one whose inputs (its data, its heat load as stored, the project's supply temperature, its
// collector and count) differ from those it was designed from. A design of an earlier
// build, stamped with nothing, stands. Throws bd::ErrorBd.
bool diseno_vq_desfasado(const QString& cadena, const QString& num_proyecto);

}  // namespace calvidro
