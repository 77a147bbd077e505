#pragma once
// The recalculation of a room whose circuits are out of date (an input of theirs changed
// since they were designed): the design the program would propose for the room now, with
// what the user set by hand on the old circuits wherever it still applies, and the list of
// what is kept and what would be lost, so that the user is told before anything goes.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "floor_design/motor_circuitos.h"

namespace calvidro {

// What the user set by hand and is stored with a room's circuits (every circuit of the
// room carries the same marks).
struct MarcasAMano {
    bool paso = false;                        // the pitch was typed (or kept) by the user
    std::optional<int> circuitos;             // the count the user typed
    bool distancia = false;                   // the distance was typed by the user ...
    std::optional<double> distancia_local_m;  // ... and given to the room, which has it since
    std::optional<double> salto_k;            // K, the thermal step the user typed
};

// The marks stored with the room's circuits; none when it has no circuits. Throws bd::ErrorBd.
MarcasAMano leer_marcas_a_mano(const QString& cadena, long long id_local);
// Stores the marks on every circuit of the room. Throws bd::ErrorBd.
void guardar_marcas_a_mano(const QString& cadena, long long id_local, const MarcasAMano& m);

// The marks after "Modificar circuitos y Recalcular": a pitch, count or distance the user
// changed there is his; one left as it was keeps the mark it had. `dist_local_m` is the
// room's own distance before (none stored: nothing); a typed distance equal to it, or to
// its whole metres, is not the user's. The circuits run at the thermal step typed there:
// one other than the design's 5 K is his.
MarcasAMano marcas_tras_modificar(const MarcasAMano& antes, double paso_antes_cm,
                                  double paso_nuevo_cm, int n_circuitos_antes,
                                  int n_circuitos_nuevo, double dist_tecleada_m,
                                  std::optional<double> dist_local_m, double salto_k = 5);

// The room's circuits as they are stored, for the comparison with the new design.
struct CircuitoAnterior {
    int n_circuito = 0;
    double paso_cm = 0;
    double dist_m = 0;
    std::optional<int> n_colector;
    bool anulado = false;
    QString bloque;  // union letter, empty when none
};

// What the recalculation reads besides the room and the project.
struct EntradaRecalculo {
    std::vector<CircuitoAnterior> circuitos;  // in circuit order
    MarcasAMano marcas;
    std::optional<double> dist_local_m;  // the room's distance as stored
    std::vector<double> pasos_placa;     // the pitches the project's board lays
    QString placa_circuitos;             // the board the old circuits were laid on
    bool mantener_paso = false;          // "Mantener paso tubos de los circuitos" ticked
    // The pitch "Mantener paso" keeps: the grid's current circuit's; the first one's when none.
    std::optional<double> paso_actual_cm;
    // The search of a pitch nobody set; the first proposal's when none (±1 K gives the
    // board's).
    std::optional<BusquedaPaso> busqueda;
};

// The recalculation decided: the circuits to store, what goes with them, and the texts.
struct PlanRecalculo {
    DisenoLocal diseno;          // circuits with the collectors kept
    std::vector<int> anulados;   // circuit numbers annulled again
    MarcasAMano marcas;          // stored with the new circuits
    QStringList se_mantiene;     // what the user set and stays
    QStringList se_pierde;       // what the user set and would be lost
};

// The design of the room now (the first proposal's pitch search, or the kept pitch) with
// what the user set kept where it applies: the typed pitch while the board it was laid on
// stays (or the new board lays it), the typed thermal step, the typed count as a minimum,
// and the annulled circuits, collectors and union letters by circuit number where the
// count stays. "Mantener paso" keeps the circuits' pitch the same way without making it
// the user's. The distance is the room's as stored, the newest the user typed wherever he
// typed it (a room without one: its circuits'); an older one is never named as lost.
Calculo<PlanRecalculo> planear_recalculo(const LocalDiseno& local, const ProyectoDiseno& proyecto,
                                         const EntradaRecalculo& entrada);

// "P0 L1 Salón: se mantiene … ; se perderá …", or empty when the user set nothing there.
QString resumen_plan(const QString& nombre_local, const PlanRecalculo& plan);

// ---------------------------------------------------------------------------------------
// Database. Every function throws bd::ErrorBd.

// The entry of the room's recalculation as stored now.
EntradaRecalculo leer_entrada_recalculo(const QString& cadena, long long id_local,
                                        const QString& placa, bool mantener_paso);

// Stores the plan: the room's circuits replaced, the annulled ones annulled again and the
// marks written, in one transaction (a failure leaves the old circuits).
Calculo<DisenoLocal> guardar_recalculo(const QString& cadena, long long id_local,
                                       const PlanRecalculo& plan);

// The project's pipe and board as stored; nothing when the project is not stored.
struct TuboPlacaGuardados {
    QString tubo;
    QString placa;
};
std::optional<TuboPlacaGuardados> leer_tubo_placa_guardados(const QString& cadena,
                                                            const QString& num_proyecto);

// Why the room's loads in the working table no longer stand for the room as stored: one
// of the inputs its circuits are read from (surface, furnished area, temperature, the type
// as a perimeter zone or not, the covering's R, bathroom mark, the extended loads' R and
// ground, the typed load, the project's city) changed since the loads were computed, or a
// later computation stored another load for the room, each named; empty when they stand or
// the room has no working row.
QString motivo_cargas_cambiadas(const QString& cadena, long long id_local);

// Why no design of the room's circuits can be made now, whichever way it is asked for
// (first proposal, recalculation, "+"/"−", "Modificar circuitos"): its loads no longer
// follow their inputs (named with the step that mends it), or the loads on screen no
// longer stand for it (motivo_cargas_cambiadas); empty when it can.
QString motivo_no_disenar(const QString& cadena, long long id_local);

}  // namespace calvidro
