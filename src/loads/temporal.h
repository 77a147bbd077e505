#pragma once
// The per-room working table Temporal: every heat-load method empties it and writes one
// row per room of the open project through rellenar_temporal, so that all methods share
// the same copy of the project and room columns and the same all-or-nothing write.
// The rows are this user's copy of the loads: the stored ones are each room's w_carga
// (w_manual for typed loads, hecho_con::carga_actual) and its load stamp. A step that reads
// a load from the rows compares them first (motivo_cargas_de_pantalla,
// motivo_filas_de_otras_cargas); a step that needs only the watts reads the stored load.

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "data/estado.h"

namespace calvidro {

// The open project's data that every row carries.
struct ProyectoAbierto {
    QString num_proyecto;
    QString fecha;
    QString referencia;
    QString cliente;
    QString ciudad;
    QString observaciones;
};
ProyectoAbierto proyecto_abierto(const EstadoAplicacion& e);

// What a method writes for one room.
struct CargaDeLocal {
    QVariant w_total;            // W
    QVariant wm2;                // W/m²
    double suma_proyecto_w = 0;  // what the room adds to the project's total load
    // Further columns of the method, by name (the extended method's wall loads...); one
    // that names a room column replaces the room's value.
    std::vector<std::pair<QString, QVariant>> otras_columnas;
    // Non-empty: the room cannot be computed; nothing at all is written and this is
    // the message shown.
    QString motivo;
};

struct MetodoCargas {
    bool con_observaciones = true;  // the hand-typed method leaves observaciones empty
    QString nada;                   // the visited mark the method writes
    // The room's Locales row and the city's winter temperature (°C) in, its loads out.
    std::function<CargaDeLocal(const QSqlRecord& local, double temp_invierno)> calcular;
    // Runs inside the transaction before any room, with the project's city as stored:
    // reads what every room shares (the city's base load, the board...) and returns why
    // nothing can be computed, or an empty text.
    std::function<QString(const QString& ciudad)> preparar;
    // Runs inside the same transaction once the checks have passed, before the rows are
    // written (the tabulated method stores its answers here).
    std::function<void()> antes;
};

struct TotalesCargas {
    double w_total_proyecto = 0;           // W
    double superficie_total_proyecto = 0;  // m², gross area of every room
};

struct ResultadoTemporal {
    QString mensaje;  // why nothing was written; empty once the table is filled
    TotalesCargas totales;
    ProyectoAbierto proyecto;  // the project, its city as stored: the one computed for
};

// Empties Temporal and writes one row per room of the project (in id_local order), all
// in one transaction: a refusal or a failure leaves the previous rows as they were. The
// project's city is read as stored in that transaction, not taken from `proyecto`. Refuses a project without rooms and a city without a winter temperature. A
// failing database throws bd::ErrorBd.
ResultadoTemporal rellenar_temporal(const QString& cadena, const ProyectoAbierto& proyecto,
                                    const MetodoCargas& metodo);

// The same for the open project of the application state. Once the table is filled it
// sets the project's total load and area and both supplements to 0 and takes the project's
// city as stored (another user may have changed it); returns the refusal message,
// or an empty text.
QString rellenar_temporal(EstadoAplicacion& e, const MetodoCargas& metodo);

// The project's city as stored; empty for none (or no such project). Throws bd::ErrorBd.
QString ciudad_guardada(const QString& cadena, const QString& num_proyecto);

// What the user is told when the loads were computed for a city another user stored in
// place of `antes`; empty when it is the same.
QString aviso_ciudad_cambiada(const QString& antes, const QString& ahora);

// Rooms of the working table that another user deleted since the loads were computed (the
// project itself still stored): their rows go, in one transaction, and the state's total
// load and area follow the rooms left. Returns their names in floor and room order.
QStringList quitar_locales_eliminados(EstadoAplicacion& e);

// What a step finds of the open project before it acts. `aviso` is what the user is told,
// empty when all is as the step read it. A project deleted or renumbered by another user
// stops the step (`proyecto_ausente`); rooms deleted are taken out as above and the step
// goes on with the rooms left, so that loads and circuits name the same rooms.
struct ProyectoComprobado {
    bool proyecto_ausente = false;
    QString aviso;
};
ProyectoComprobado comprobar_proyecto_abierto(EstadoAplicacion& e);

// Why the loads in this user's working table cannot be shown or printed as the project's:
// the loads no longer follow their inputs (the refusal of data/hecho_con/cargas.h, `para`
// saying what is refused), or the table lacks a room of the project or holds another
// load than the one the last computation stored, or another surface than the room's (another
// user's, or another project's rows). Empty when they stand. Throws bd::ErrorBd.
QString motivo_cargas_de_pantalla(const QString& cadena, const QString& num_proyecto,
                                  const QString& para);
// The same for a step that tells a room without loads itself: the loads out of date, and the
// rooms whose row in the working table is not of their loads as stored.
QString motivo_filas_de_otras_cargas(const QString& cadena, const QString& num_proyecto,
                                     const QString& para);

// The heat-load method chosen for a project (DatosProyecto.tipo_calculo_cargas), the
// one whose window fills Temporal.
enum class MetodoCalculo : int { tabulado = 1, ampliado = 2, manual = 3 };
// Empty while no method has been chosen (or the stored value is none of the three).
std::optional<MetodoCalculo> metodo_de_proyecto(const QString& cadena, const QString& num_proyecto);
// Stores the choice; the tabulated method also starts its three answers at 0. Returns
// false when no project has that number.
bool guardar_metodo_de_proyecto(const QString& cadena, const QString& num_proyecto,
                                MetodoCalculo metodo);

}  // namespace calvidro
