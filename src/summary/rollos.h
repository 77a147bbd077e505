#pragma once
// Cutting the project's counted circuits from pipe rolls of one length: each roll opens
// with the first circuit left, then takes, first fit in stored order, every circuit that
// still leaves some pipe over. A circuit as long as the roll or longer is cut from rolls of
// its own, as many as it needs.

#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace calvidro {

struct CircuitoRollo {
    int32_t id_circuito = 0;
    QString localizador;  // "planta-local"
    QString denom_local;
    double metros = 0;  // m
};

struct LineaRollo {
    int32_t n_rollo = 0;
    CircuitoRollo circuito;  // its metros: what is cut from this roll
};

struct Empaquetado {
    std::vector<LineaRollo> lineas;  // in packing order, roll by roll
    int32_t n_rollos = 0;
    // Circuits as long as the roll or longer, whole: each took rolls of its own.
    std::vector<CircuitoRollo> mas_largos;
};

// Circuits of 0 m (or less) take no pipe and are left out.
Empaquetado empaquetar_rollos(const std::vector<CircuitoRollo>& circuitos, int32_t longitud_rollo);

// Pipe used and left over of each roll, by roll number from 1.
struct TotalRollo {
    double usada = 0;  // m
    double resto = 0;  // m
};
std::vector<TotalRollo> totales_rollos(const Empaquetado& e, int32_t longitud_rollo);

// The counted circuits of Temporal_DatosSR_Local (a merged block as one), in stored order.
std::vector<CircuitoRollo> circuitos_para_rollos(const QString& cadena);
// Adds the circuit of a row of that table, given its columns as read; a text equal to the
// one before it is shared, so that it is converted once when written.
void anadir_circuito_rollo(std::vector<CircuitoRollo>& circuitos, const QVariant& id_circuito,
                           const QVariant& planta, const QVariant& local, const QVariant& denom,
                           const QVariant& l_circuito);

// Packs the counted circuits of the summary tables into MetrosCircuitos and Rollos_Tubo,
// in one transaction (inside the caller's, when there is one). No circuit leaves both
// tables empty.
Empaquetado cuadrar_tubo_necesario(const QString& cadena, int32_t longitud_rollo);
// The same with the circuits already known, as circuitos_para_rollos would read them.
Empaquetado cuadrar_tubo_necesario(const QString& cadena, int32_t longitud_rollo,
                                   const std::vector<CircuitoRollo>& circuitos);

// The texts told to the user.
extern const QString kSinCircuitosParaRollos;
// Names the circuits that took a roll of their own, equal ones once; empty when there is
// none.
QString aviso_circuitos_mas_largos(const Empaquetado& e, int32_t longitud_rollo);

}  // namespace calvidro
