#pragma once
// Branch lengths of a plumbing project's wet rooms (from the riser to each room, in
// metres) and the working table that carries the project's wet rooms to the risers
// summary.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "plataforma/numeros.h"

namespace calvidro {

// What the user is told when the project has no wet room to give a length to.
QString mensaje_distancias_no_validas();

// The lengths a user types, m.
inline constexpr Rango kRangoDerivacion{0, 500, "m"};

// A typed length: a number of metres within kRangoDerivacion, decimal comma; nothing
// otherwise (the empty text included).
std::optional<double> leer_longitud_derivacion(const QString& texto);

// The refusal of a length typed for a wet room (its number as shown), naming the column,
// the room and the range.
QString motivo_longitud_derivacion(const QVariant& local);

// A stored length: a number not below 0 (older data may hold text).
std::optional<double> longitud_guardada(const QVariant& valor);

// True when there is at least one wet room and every one has its length.
bool longitudes_completas(const std::vector<QVariant>& longitudes);

// A wet room's number and its stored length.
struct LongitudDeLocal {
    QVariant local;
    QVariant metros;
};
// Why the step cannot move on: no wet room, or the first one without a length, named;
// empty when every room has its length.
QString motivo_longitudes_incompletas(const std::vector<LongitudDeLocal>& locales);

// Empties Temporal_locales_fonta and fills it with the project's wet rooms as stored,
// in the order of their keys, the project's number in each row. One transaction: on a
// failure the table stays as it was. Returns the rows written. Throws bd::ErrorBd.
int rellenar_temporal_locales_fonta(const QString& cadena, const QString& num_proyecto);

// Wet rooms of the working table that another user deleted since it was filled (the
// project itself still stored): their rows go, in one transaction, so that the reports
// read the rooms left. Returns their numbers as shown, in the order written. Throws
// bd::ErrorBd.
QStringList quitar_locales_fonta_eliminados(const QString& cadena, const QString& num_proyecto);

// Wet rooms another user changed or added since the working table was filled, by their
// numbers as stored and shown.
struct LocalesFontaReleidos {
    QStringList cambiados;
    QStringList anadidos;
    bool vacio() const { return cambiados.isEmpty() && anadidos.isEmpty(); }
};
// When the project's stored wet rooms differ from its rows of the working table in any
// column the copy takes, the table is filled again from them, in one transaction, so that
// the reports read the rooms as stored; returns which rooms. A table holding none of the
// project's rooms is filled without naming any. Rooms deleted are
// quitar_locales_fonta_eliminados' to tell. Throws bd::ErrorBd.
LocalesFontaReleidos releer_locales_fonta_cambiados(const QString& cadena,
                                                    const QString& num_proyecto);
// What the user is told of them, one line a room; empty for none.
QString aviso_locales_fonta_releidos(const LocalesFontaReleidos& r);

}  // namespace calvidro
