#pragma once
// What the design screen decides and reads beside the circuit design itself: the room's
// highest floor temperature, the pictures of the pipe and board, the most unfavourable
// rooms, the visited mark, annulling circuits, the collector typed in the grid and the
// redesign of the room shown at another supply temperature. The window only calls these.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "data/hecho_con/circuitos.h"
#include "floor_design/circuitos_bd.h"
#include "floor_design/motor_circuitos.h"
#include "floor_design/recalculo_desfasado.h"

namespace calvidro {

// Highest floor surface temperature of a room: the room temperature + 9 K, capped at 29 °C
// (33 °C in a bathroom); a "Zona Perimetral" always 33 °C.
double temperatura_superficial_maxima_c(double temp_interior_c, bool bano,
                                        const QString& tipo_local);

// The bathroom mark of a room that has none: "1" for a "Baño", "0" otherwise.
QString marca_wc_de_tipo(const QString& tipo_local);

// Pictures of the design screen: the pipe's, and the board's (its own, its family's, a
// plain board for any other; none without a board).
QString imagen_tubo_impulsion(const QString& tubo);
QString imagen_placa_impulsion(const QString& placa);

// The supply temperature after "+" (paso 1) or "-" (paso -1): one kelvin within 30-55 °C.
int impulsion_tras_pulsar(int actual_c, int paso);

// The collector a key stands for: a digit 0-9, nothing for any other text.
std::optional<int> colector_de_tecla(const QString& texto);

// The help of the design screen and the message naming the two most unfavourable rooms.
QString ayuda_diseno();
struct LocalNombrado {
    QString planta = QStringLiteral("-");
    QString local = QStringLiteral("-");
    QString denominacion = QStringLiteral("-");
};
struct DesfavorablesMostrados {
    LocalNombrado uno;
    LocalNombrado dos;
};
QString mensaje_locales_desfavorables(const DesfavorablesMostrados& d);

// The refusal of a room the design cannot make, naming the room.
QString mensaje_local_no_calculado(const LocalDiseno& local, FalloDiseno fallo);

// What the design screen tells as it opens about the rooms whose circuits are out of date.
struct LocalesDesfasadosAlAbrir {
    std::vector<LocalCambiado> a_recalcular;    // recalculated as each is shown
    std::vector<LocalCambiado> sin_recalcular;  // not yet: their loads no longer stand
    QStringList motivos;                        // why, each once
    QStringList resumenes;  // what the user set by hand on the rooms to recalculate
    bool con_perdidas = false;  // a recalculation would lose some of it
};
// One box for all of them; empty when there is none.
QString aviso_locales_desfasados(const LocalesDesfasadosAlAbrir& a);

// What the ±1 K buttons and the pitch dialog take from the grid's current circuit.
struct CircuitoActual {
    double paso_cm = 0;
    double dist_colector_m = 0;
    int n_colector = 0;
    int n_circuitos = 0;  // rows of the room
};

// ---------------------------------------------------------------------------------------
// Database. Every function throws bd::ErrorBd.

// The room as the design reads it: as stored, with its heat load as the last load
// computation stored it (or as typed, for typed loads), the covering and ground of its
// extended loads when the project's loads are the extended ones, and its highest floor
// temperature. Nothing when the room is not stored.
std::optional<LocalDiseno> leer_local_diseno(const QString& cadena, long long id_local);
// The same from the room as read before.
LocalDiseno local_diseno_de(long long id_local, const EntradasLocal& entradas);

// The room's distance to its collector (Locales.d_a_colector); 0 when none is stored.
double leer_distancia_local(const QString& cadena, long long id_local);

// A room whose bathroom mark is empty takes the one of its type; returns the mark now held.
QString completar_marca_wc(const QString& cadena, long long id_local, const QString& wc,
                           const QString& tipo_local);

// Temporal.nada = '1' for the room: it has been shown.
void marcar_local_recorrido(const QString& cadena, long long id_local);

// The first room's board check: the board stored on its first circuit, empty when none.
QString leer_placa_de_circuitos(const QString& cadena, long long id_local);
// Every circuit of the project takes the project's pipe and board.
void completar_tubo_placa_circuitos(const QString& cadena, const QString& num_proyecto,
                                    const QString& tubo, const QString& placa);

// The two rooms' floor, number and name as stored; dashes when no room but bathrooms has a
// load in the working table, or a room is no longer stored.
DesfavorablesMostrados leer_locales_mas_desfavorables(const QString& cadena, long long id1,
                                                      long long id2);

// A circuit as the annul action sees it; nothing when the row is gone.
struct EstadoCircuito {
    bool anulado = false;
    bool en_union = false;  // a block letter; an empty text is no block
};
std::optional<EstadoCircuito> leer_estado_circuito(const QString& cadena, long long id_circuito);
// Annuls ("*", anulado 0, out of its union block) or restores (" ", anulado 1) a circuit,
// in one transaction.
void anular_circuito(const QString& cadena, long long id_circuito, bool anular);

// The circuit's collector number.
void asignar_colector(const QString& cadena, long long id_circuito, int n_colector);

// "+"/"−": the room's circuits designed again at another supply temperature, as a
// recalculation from the room's data as they are now. What the user set is kept as the
// recalculation keeps it (a typed pitch while the board lays it, or the grid's current
// pitch with "Mantener paso", bathrooms too; the typed count as a minimum; collectors,
// union letters and annulled circuits by number where the count stays), and the plan
// names what would be lost; a pitch nobody set is searched from the board's start pitch.
// Stored by guardar_recalculo, which also gives the project the new temperature.
Calculo<PlanRecalculo> planear_a_impulsion(const QString& cadena, const LocalDiseno& local,
                                           const ProyectoDiseno& proyecto, bool mantener_paso,
                                           double paso_actual_cm);
// The same on the room's entry as read by leer_entrada_recalculo.
Calculo<PlanRecalculo> planear_a_impulsion(const LocalDiseno& local, const ProyectoDiseno& proyecto,
                                           EntradaRecalculo entrada, double paso_actual_cm);

}  // namespace calvidro
