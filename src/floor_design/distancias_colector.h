#pragma once
// Distance from each room's collector to the start of its circuits, in metres: what the
// user may type, when the set-up may move on, and the rooms' stored values.

#include <QString>
#include <optional>
#include <vector>

namespace calvidro {

// The distances a room may take, metres: a collector serves rooms within a dwelling.
inline constexpr double distancia_maxima_m = 500;

// A typed distance. The empty text is a valid "no distance"; anything else must be a
// number of metres from 0 to distancia_maxima_m.
struct DistanciaTecleada {
    bool valida = false;
    std::optional<double> metros;  // none for the empty text
};
DistanciaTecleada leer_distancia(const QString& texto);

// What the user is told about a text that is no distance, a number outside the range or
// no number at all: the field and the range of distances.
QString mensaje_distancia_no_valida(const QString& texto);

// True when there is at least one room and every room has its distance.
bool distancias_completas(const std::vector<std::optional<double>>& distancias);

// The room's own distance to its collector (Locales.d_a_colector); none when not stored.
// Throws bd::ErrorBd.
std::optional<double> distancia_guardada_local(const QString& cadena, long long id_local);

// A room of the project without a distance takes the one its first circuit was designed
// with (rooms of earlier builds). A room's own distance is the user's and always stays: its
// circuits take it from the room, never the reverse. One transaction. Throws bd::ErrorBd.
void comprobar_d_a_colector(const QString& cadena, const QString& num_proyecto);

// Every room of the project takes the same distance. Throws bd::ErrorBd.
void asignar_distancia_comun(const QString& cadena, const QString& num_proyecto, double metros);

// The common distance, when one is given, goes to every room, and then every room's
// distance to its circuits; all of it or, on a failure, nothing. Throws bd::ErrorBd.
void asignar_distancias(const QString& cadena, const QString& num_proyecto,
                        std::optional<double> comun);

}  // namespace calvidro
