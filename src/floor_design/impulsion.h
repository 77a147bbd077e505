#pragma once
// The project's supply temperature, fixed from the two most unfavourable rooms by one of
// three automatic policies, or kept as stored for a manual choice on the design screen.
// The rules are plain functions; the SQL that feeds them and stores the result sits below.

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "floor_design/fallos_diseno.h"

namespace calvidro {

// The range of the design screen's ±1 K buttons; the policies may fix a lower
// temperature, which a project of small loads can well need.
inline constexpr int impulsion_minima_c = 30;
inline constexpr int impulsion_maxima_c = 55;
// What the policies fix and the manual choice takes from the project: water above
// freezing, never above the highest candidate.
inline constexpr int impulsion_minima_admitida_c = 1;
// Taken by the manual choice when the project has no usable stored temperature.
inline constexpr int impulsion_por_defecto_c = 45;

enum class PoliticaImpulsion {
    mas_cercana_45,
    mas_baja,
    mas_alta,
};

// What the evaluation reads of one unfavourable room.
struct LocalDesfavorable {
    long long id_local = 0;
    int planta = 0;
    int local = 0;
    QString denominacion;
    double wm2 = 0;               // demand, W/m²
    double r_pavimento_m2kw = 0;  // covering resistance
    double temp_interior_c = 0;
};

// Room 1 needs the most heat per m²; room 2 has the most insulating covering (room 1
// stands in for it when no room qualifies). Both may be the same room.
struct LocalesMasDesfavorables {
    LocalDesfavorable uno;
    LocalDesfavorable dos;
};

// Pitches evaluated for a board, smallest first, each with its exact decimal value.
std::vector<double> pasos_de_politica(const QString& placa);

// Whether the policy raises the pipe's requirement by 1 K before rounding.
bool sube_un_grado(PoliticaImpulsion politica, const QString& tubo);

// A room's requirement as a candidate: raised by 1 K where the policy says so, rounded to
// whole degrees with halves to even, and never above 55 °C.
int impulsion_candidata_c(double requerida_c, PoliticaImpulsion politica, const QString& tubo);

// One row of the candidate table.
struct CandidataImpulsion {
    int caso = 0;  // 1 room 1, 2 room 2
    double paso_cm = 0;
    int impulsion_c = 0;
    bool operator==(const CandidataImpulsion&) const = default;
};

struct EvaluacionImpulsion {
    // Two rows per pitch, room 1 first, pitches in increasing order.
    std::vector<CandidataImpulsion> candidatas;
    // Candidates of each room at the smallest and at the largest pitch.
    int primera1_c = 0, primera2_c = 0;
    int ultima1_c = 0, ultima2_c = 0;
};

// Why a room gives no candidate.
struct FalloEvaluacion {
    int caso = 0;
    FalloDiseno fallo = FalloDiseno::datos_no_validos;
};

struct ResultadoEvaluacion {
    std::optional<EvaluacionImpulsion> evaluacion;
    FalloEvaluacion fallo;  // meaningful only without an evaluation
};

// Evaluates every pitch of the board for both rooms. A room that cannot be evaluated at
// one pitch (no demand, a covering outside the bands) stops the evaluation.
ResultadoEvaluacion evaluar_candidatas(const LocalesMasDesfavorables& locales, const QString& tubo,
                                       const QString& placa, PoliticaImpulsion politica);

// The policy's choice among the candidates. The lowest-possible policy may come out above
// 55 °C (its larger first requirement plus 1 K); the caller refuses it.
int elegir_impulsion(PoliticaImpulsion politica, const EvaluacionImpulsion& evaluacion);

// The Spanish refusal of a temperature outside 1-55 °C; empty inside.
QString motivo_fuera_de_rango(int temp_c);

// The manual choice's temperature from the stored value: a stored Null or a value outside
// the range gives 45 °C; any other value is rounded to whole degrees, halves to even.
struct ImpulsionManual {
    int temp_c = impulsion_por_defecto_c;
    QString aviso;  // why a stored value was not taken; empty when it was, or was Null
};
ImpulsionManual impulsion_manual(const QVariant& guardada);

// ---------------------------------------------------------------------------------------
// Database.

// The two most unfavourable rooms of the project as stored (floor, number, name, bathroom
// mark, covering, temperature), each at its W/m² of this user's working loads table, in key
// order; nothing when every room is a bathroom (or the project has no room in the table).
// The table is first compared with the rooms and loads as stored: when another user computed
// the loads again, changed an input of them, or added a room, nothing is found and `motivo`
// says why (motivo_cargas_de_pantalla).
struct LocalesHallados {
    std::optional<LocalesMasDesfavorables> locales;
    QString motivo;
};
LocalesHallados hallar_id_local_masdefav(const QString& cadena, const QString& num_proyecto);

// The pipe stored with the project (DatosProyecto.tipo_tubo_proy); nothing when no project
// has that number, an empty text when none is stored.
std::optional<QString> leer_tubo_de_proyecto(const QString& cadena, const QString& num_proyecto);

// The stored supply temperature (DatosProyecto.temp_impulsion_proy), Null when unset or
// when no project has that number.
QVariant leer_impulsion_guardada(const QString& cadena, const QString& num_proyecto);

// Every room of Temporal becomes not yet visited by the design screen.
void marcar_locales_no_recorridos(const QString& cadena);

// The candidate table as stored, in the order the rows were written.
std::vector<CandidataImpulsion> leer_temporal_impulsiones(const QString& cadena);

// Fixes a new temperature, all in one transaction: the project's circuits go, every room
// becomes unvisited, the candidate table is refilled and the temperature is stored.
void guardar_impulsion_automatica(const QString& cadena, const QString& num_proyecto,
                                  const std::vector<CandidataImpulsion>& candidatas, int temp_c);

// One automatic policy from the rooms to the stored temperature, with the pipe and board
// the project stores, in one transaction. Nothing is changed unless a temperature inside the
// range comes out.
struct ResultadoPolitica {
    int temp_c = 0;
    std::optional<LocalesMasDesfavorables> locales;  // found even when refused later
    QString motivo;  // the Spanish refusal; empty once the temperature is fixed
};
ResultadoPolitica aplicar_politica(const QString& cadena, const QString& num_proyecto,
                                   PoliticaImpulsion politica);

// ---------------------------------------------------------------------------------------
// Hand-over to the design screen.

// Whether the design screen opens with its temperature controls (cmd_mas, cmd_menos and
// chk_fijarpaso) locked: true after an automatic policy, false after the manual choice and
// on the way back from the union step. Set right before the design screen opens, which
// reads it while loading.
bool controles_impulsion_bloqueados();
void fijar_controles_impulsion_bloqueados(bool bloqueados);

}  // namespace calvidro
