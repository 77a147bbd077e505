#pragma once
// Branch lengths of a plumbing project's wet rooms (from the riser to each room, in
// metres) and the working table that carries the project's wet rooms to the risers
// summary.

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace calvidro {

// What the user is told about a missing or wrong length.
QString mensaje_distancias_no_validas();

// A typed length: a number of metres not below 0, decimal comma; nothing otherwise (the
// empty text included).
std::optional<double> leer_longitud_derivacion(const QString& texto);

// A stored length: a number not below 0 (older data may hold text).
std::optional<double> longitud_guardada(const QVariant& valor);

// True when there is at least one wet room and every one has its length.
bool longitudes_completas(const std::vector<QVariant>& longitudes);

// Empties Temporal_locales_fonta and fills it with the project's wet rooms as stored,
// in the order of their keys, the project's number in each row. One transaction: on a
// failure the table stays as it was. Returns the rows written. Throws bd::ErrorBd.
int rellenar_temporal_locales_fonta(const QString& cadena, const QString& num_proyecto);

}  // namespace calvidro
