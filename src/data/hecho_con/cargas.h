#pragma once
// Whether a project's heat loads follow their inputs. Every load computation stamps each
// room with what its loads were computed from (Cargas_Calculadas), and each method is
// compared only on what it reads: the project's city and method; the tabulated method the
// room's gross area, the city's base load and the three answers; the typed one the typed
// load and both areas; the extended one both areas, the room's temperature (all it reads of
// the type), height and volume, the record's walls, windows, ceiling and floor (not their
// labels, nor the covering, which the design reads), the city's winter temperature, the
// project's board and its R, the U-values of the catalogue rows the record names and the
// unheated neighbours' temperature of the defaults. The room's floor, name, type and
// covering belong to the design. The loads of a room are out of date while one of those
// differs from what is stored now, under the one comparison rule of hecho_con/comparar.h (a
// value put back changes nothing), or when the project's loads were computed and the room
// has none. Rooms of an earlier build carry no stamp and are taken as current. An input an
// earlier build did not stamp (the board, the U-values, the defaults) is compared with what
// that computation used where this user's working table recorded it (the room's row with the
// load last stored), and not at all otherwise.

#include <QString>
#include <QStringList>
#include <vector>

#include "data/hecho_con/circuitos.h"

namespace calvidro {

// Stamps every room of the project with the inputs of its loads as they stand now, with
// `ciudad` the city the loads were computed for. The load computation calls it in the
// transaction that writes the loads, once its own writes are done. Throws bd::ErrorBd.
void sellar_cargas(const QString& cadena, const QString& num_proyecto, const QString& ciudad);

// A room whose loads are out of date and what changed since ("superficie", "superficie
// acristalada"...); nothing changed named: the room has no loads computed.
struct CargasDesfasadas {
    LocalDesfasado local;
    QStringList del_local;     // the room's own inputs
    QStringList del_proyecto;  // the project's inputs (city, answers, method)
    bool manual = false;       // the project's loads are typed by hand
};

// The rooms of the project whose loads are out of date, by floor and room. Throws
// bd::ErrorBd.
std::vector<CargasDesfasadas> cargas_desfasadas(const QString& cadena, const QString& num_proyecto);
bool hay_cargas_desfasadas(const QString& cadena, const QString& num_proyecto);
// The same for one room. Throws bd::ErrorBd.
bool cargas_local_desfasadas(const QString& cadena, long long id_local);

// Where the user clears loads that do not stand: "Vuelva al cálculo de cargas del proyecto y
// calcúlelas de nuevo", or for typed loads the typed step's "Siguiente".
QString paso_que_rehace_cargas(bool manual);

// The refusal that names what changed and the step that mends it, `para` saying what is
// refused ("generar los informes o el presupuesto"); empty for no room.
QString mensaje_cargas_desfasadas(const std::vector<CargasDesfasadas>& locales,
                                  const QString& para);

}  // namespace calvidro
