#pragma once
// The extended heat-load inputs of one room (table Cargas_Local): four walls with their
// windows, the ceiling with its skylight, the floor, the covering and the air changes.
// A room has no row until it is first shown; its new record takes a new room's values.
// Numbers a user may leave empty are optional: a record is saved as it is, and the
// calculation refuses what it cannot compute.

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "plataforma/numeros.h"

namespace calvidro {

// Wall modes (muroN), ceiling (localsuperior) and floor (localinferior) codes.
enum ModoMuro : int { muro_sin_perdidas = 0, muro_exterior = 1, muro_interior = 2 };
enum ModoTecho : int { techo_exterior = 0, techo_no_calefactado = 1, techo_sin_perdidas = 2 };
enum ModoSuelo : int { suelo_terreno = 0, suelo_no_calefactado = 1, suelo_sin_perdidas = 2 };

inline const QString kSinPerdidas = QStringLiteral("Sin Pérdidas");
inline const QString kSinVentana = QStringLiteral("Sin Ventana");
inline const QString kSinPlaca = QStringLiteral("Sin placa aislante");

struct MuroCargas {
    int muro = muro_sin_perdidas;
    QString tipo_muro = kSinPerdidas;
    std::optional<double> sup_muro;      // m², l_muro × the room's height
    std::optional<double> l_muro;        // m
    std::optional<double> k_muro = 0.0;  // W/m²K
    int ventana_muro = 0;                // 1: the wall has a window
    QString tipo_vmuro = kSinVentana;
    std::optional<double> sup_vmuro = 0.0;        // m²
    std::optional<double> tlocalcont_muro = 0.0;  // °C beyond the wall
    QString orientacion_m;
    std::optional<double> suplem_m = 0.0;  // %, stored whole

    bool operator==(const MuroCargas&) const = default;
};

struct CargasLocal {
    long long id_local = 0;
    std::array<MuroCargas, 4> muros;
    QString pavimento;
    std::optional<double> r_pavimento;  // m²K/W, stored with 3 decimals
    QString tipo_techo;
    std::optional<double> sup_techo;  // m²
    int localsuperior = techo_exterior;
    int claraboya = 0;                          // 1: the ceiling has a skylight
    std::optional<double> k_claraboya = 0.0;    // W/m²K
    std::optional<double> sup_claraboya = 0.0;  // m²
    std::optional<double> temp_suelo = 8.0;     // °C of the ground
    QString tipo_suelo;
    std::optional<double> sup_suelo;  // m²
    int localinferior = suelo_terreno;
    std::optional<double> renovaciones;  // air changes per hour, stored with 1 decimal

    bool operator==(const CargasLocal&) const = default;
};

// The 58 columns in their stored order.
const QStringList& columnas_cargas_local();

// The floor and ceiling types a new record takes: those of the room shown before it.
struct TiposSueloTecho {
    QString tipo_suelo;
    QString tipo_techo;
};
// The first row of the floor and ceiling catalogues, for the first room shown.
TiposSueloTecho primeros_tipos(const QString& cadena);

// A new room's record: no losses through any wall, orientations N, E, S, O, ground at
// 8 °C below, outside above, floor and ceiling areas of the room's free floor, air
// changes of its type, its covering; wall lengths from its length (walls 1 and 2) and
// width (3 and 4). Nothing when the room does not exist. Writes nothing.
std::optional<CargasLocal> nuevas_caracteristicas(const QString& cadena, long long id_local,
                                                  const TiposSueloTecho& tipos);

// Wall areas = length × height, 2 decimals (halves to even); empty for an empty length.
void medidas_muros(CargasLocal& r, double altura_m);

// A stored row as the window shows it: Null flags and modes read as 0.
CargasLocal cargas_de_fila(const QSqlRecord& fila);

// A room's record as the window shows it: its stored row, or a new room's values; the
// wall areas follow the room's current height either way.
struct RegistroDeLocal {
    CargasLocal registro;
    std::optional<QSqlRecord> leida;  // the stored row as read; empty for a new record
    double altura_m = 0;
};
// Nothing when the room does not exist. Throws bd::ErrorBd.
std::optional<RegistroDeLocal> cargas_de_local(const QString& cadena, long long id_local,
                                               const TiposSueloTecho& tipos);

// Writes every column at once: r_pavimento to 3 decimals, renovaciones to 1 and the
// supplements to whole percent (halves to even). A new record (leida empty) is inserted;
// a stored one is updated only while the table still holds it as read. Returns the row
// as now stored. Throws bd::ErrorBd, and bd::ErrorConcurrencia when another program
// changed, deleted or made the row meanwhile; a room another user deleted stores nothing
// (bd::ErrorBd with mensaje_local_ausente).
QSqlRecord guardar_cargas_local(const QString& cadena, const CargasLocal& r,
                                const std::optional<QSqlRecord>& leida);

// The inputs a user types in the extended window, each held to what a building holds.
enum class EntradaCargas {
    l_muro,         // 0 to 1000 m
    k_muro,         // 0 to 10 W/m²K
    sup_vmuro,      // 0 to 100000 m²
    suplem_m,       // 0 to 100 %
    sup_claraboya,  // 0 to 100000 m²
    k_claraboya,    // 0 to 10 W/m²K
    temp_suelo,     // 0 to 30 ºC
    renovaciones,   // 0 to 20 per hour
};
// The input's name in messages, "Longitud del muro 2"; muro (1..4) only for wall inputs.
QString nombre_entrada(EntradaCargas e, int muro = 0);
const Rango& rango_entrada(EntradaCargas e);
// Why a typed text is refused: the range message naming the input, also for an empty
// text or one that is no number. Empty when the text is accepted.
QString motivo_entrada(EntradaCargas e, int muro, const QString& texto);
// The message of the record's first value outside its range (typed inputs, and the wall,
// floor and ceiling areas), then of a window or skylight larger than what holds it
// (motivo_hueco_mayor), or an empty text. Empty values are let through: the calculation
// tells what is missing.
QString motivo_cargas_fuera_de_rango(const CargasLocal& r);
// "El valor de «Superficie de la ventana 1» (20 m²) no puede ser superior a la superficie
// del muro 1 (12,5 m²).", the same for the skylight and the ceiling; empty when each
// opening fits.
QString motivo_hueco_mayor(const CargasLocal& r);

// The project's insulation board, "Sin placa aislante" when it has none.
QString placa_de_proyecto(const QString& cadena, const QString& num_proyecto);
// The same as stored (null or empty when it has none), and the name it is shown by.
QVariant placa_guardada(const QString& cadena, const QString& num_proyecto);
QString nombre_de_placa(const QVariant& guardada);

}  // namespace calvidro
