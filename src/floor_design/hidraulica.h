#pragma once
// Pipe quantities of a circuit: metres of pipe per m² by pitch, water content and the
// pressure drop of the pipe and its fittings.

#include <QString>
#include <optional>

namespace calvidro {

// Metres of pipe per m² of floor for a pitch; nothing for a pitch outside the table.
std::optional<double> metros_tubo_por_m2(double paso_cm);

// Litres of water per metre of pipe; known for the four catalogue pipes only.
std::optional<double> litros_por_metro(const QString& tubo);

// Pressure gradient y (y · 0.01 · length gives mbar) for a flow; the band is chosen by the
// flow rounded to whole l/h, the formula takes the flow itself. Nothing above 500 l/h.
std::optional<double> gradiente_presion(double caudal_lh, bool tubo_20mm);

// Pressure drop of a circuit's fittings; nothing above 500 l/h.
std::optional<double> perdida_accesorios_mbar(double caudal_lh);

struct PerdidaCarga {
    double dp_mbar = 0;            // signed, 1 decimal: what is compared with the maximum
    bool fuera_de_tablas = false;  // flow above the tables: no drop can be given
};

// Pressure drop of a circuit of the given length at a flow, rounded to 1 decimal.
PerdidaCarga perdida_carga_circuito(double caudal_lh, double longitud_m, bool tubo_20mm);

}  // namespace calvidro
