#pragma once
// The catalogue rows the circuit design reads and the writer of a room's circuits.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "data/bd.h"
#include "floor_design/fallos_diseno.h"
#include "floor_design/motor_circuitos.h"

namespace calvidro {

// Pipe names offered, in catalogue order.
std::vector<QString> leer_tubos(const QString& cadena);

// Board names offered, by name.
std::vector<QString> leer_placas(const QString& cadena);

// Resistance r of a board; nothing when the board is not in the catalogue.
std::optional<double> leer_resistencia_placa(const QString& cadena, const QString& placa);

// The pitch table of a board: Pasos_KUV, Pasos_vq, Pasos_DUNVEL or Pasos.
QString tabla_de_pasos(const QString& placa);

// Pitches offered for a board, in table order.
std::vector<double> leer_pasos(const QString& cadena, const QString& placa);

// The limits the project is designed with, as stored with it (it takes the defaults' when
// it is made); a limit the project lacks, or no project named, is the defaults row's
// (lmax_tubo20, lmax_tubo16 and dpmax).
Calculo<LimitesDiseno> leer_limites_diseno(const QString& cadena,
                                           const QString& num_proyecto = QString());

// The project's choices with the board's resistance and the project's limits read from the
// database.
Calculo<ProyectoDiseno> leer_proyecto_diseno(const QString& cadena, const QString& tubo,
                                             const QString& placa, double temp_impulsion_c,
                                             double temp_local_inferior_defecto_c = 0,
                                             const QString& num_proyecto = QString());

// A write refused because the room or its project as stored moved on after the design it
// stores read them (another user, while a question or a dialog was open): nothing is
// written, and the text names what changed.
class ErrorEntradasCambiadas : public bd::ErrorConcurrencia {
  public:
    ErrorEntradasCambiadas(const EntradasLocal& local, const QStringList& cambiadas);
    QStringList cambiadas;
};

// Refuses (ErrorEntradasCambiadas, naming "temperatura de impulsión" or "circuitos") when
// the project's supply temperature or the room's circuits are stored otherwise now than
// `de` read them: a redesign planned from them would write over another user's. Throws
// bd::ErrorBd.
void comprobar_lo_leido(const QString& cadena, long long id_local, const EntradasLocal& de);

struct CircuitosGuardados {
    std::vector<long long> claves;
    // The union blocks the room's old circuits were in when the new set has another count,
    // each once, in block order.
    std::vector<QString> bloques_sin_circuito;
};

// Replaces the room's circuits by the new set in one transaction: as many circuits as
// before keep their keys and union letters in circuit order; another count takes keys
// above every key left in the table and leaves them in no block. Every circuit is stamped
// with the inputs it was designed from (it stands until one of them differs); the room
// keeps its distance as typed (the circuits run at its whole metres), and the project
// takes the supply temperature they were designed at. The stamp records the room `de` the
// design read (the room as stored now without it); when what it read no longer stands,
// nothing is written (ErrorEntradasCambiadas): the supply temperature and the circuits are
// compared before anything is written (comprobar_lo_leido), the room's inputs by the stamp. A failure leaves the old rows; so does a
// room another user deleted (bd::ErrorBd with mensaje_local_ausente): no circuit goes in
// for a room no longer in its project.
CircuitosGuardados reemplazar_circuitos_local(const QString& cadena, long long id_local,
                                              const std::vector<CircuitoCalculado>& circuitos,
                                              const std::optional<EntradasLocal>& de = {});

// What the design screen says when a redesign took the room's circuits out of their
// blocks; empty when no block lost a circuit.
QString mensaje_bloques_sin_circuito(const std::vector<QString>& bloques);

// Designs the room and, only when it can be designed, replaces its circuits with the new
// set (the blocks that lost a circuit in the design's bloques_sin_circuito); a refused
// design leaves the stored circuits as they were.
Calculo<DisenoLocal> disenar_y_guardar_local(const QString& cadena, const LocalDiseno& local,
                                             const ProyectoDiseno& proyecto,
                                             const Encargo& encargo);

// Every room of the project that has a distance to its collector hands its whole metres
// to its circuits, which are marked as not yet visited; a room without one leaves its circuits as
// they were. Lengths, flows and pressure drops are not recomputed. One transaction.
void copiar_distancias_a_circuitos(const QString& cadena, const QString& num_proyecto);

// True when a circuit of the room is annulled: such a room is not recalculated.
bool local_con_circuitos_anulados(const QString& cadena, long long id_local);

}  // namespace calvidro
