#pragma once
// The thin system's own rules: the class of a room (covering band and pitch), the supply
// temperature each room needs, and the log fits that give a circuit's area, the heat
// emitted and the floor temperature at the project's supply temperature. The EN 1264
// bands of the conventional floor do not apply here.

#include <optional>
#include <vector>

#include "floor_design/fallos_diseno.h"

namespace calvidro {

// Band of covering resistance (0, 1, 2) and pitch column (0: 7.5, 1: 15, 2: 22.5 cm).
struct ClaseVq {
    int banda = 0;
    int paso = 0;
};

// Bands 0-0.04, 0.05-0.09 and 0.1-0.15 m²K/W, bounds included, nothing between them;
// pitches exactly 7.5, 15 or 22.5 cm.
Calculo<ClaseVq> clase_vq(double r_pavimento, double paso_cm);

// The pitches a user may give a room.
bool paso_vq_aceptado(double paso_cm);

// Heat-emission coefficient K (W/m²K) and the cap of the excess (K) of a class.
struct EmisionVq {
    double k;
    double tope_k;
};
EmisionVq emision_vq(ClaseVq clase);

// Excess of the supply over the room temperature: demand ÷ K to one decimal, or the cap
// itself when above it.
double exceso_impulsion_vq(ClaseVq clase, double wm2);

// The whole supply temperature a room needs: excess + room temperature + 2.5.
int impulsion_necesaria_vq(double exceso_k, double temp_interior);

// Of a room's stored data: the class, then the required temperature.
Calculo<int> impulsion_local_vq(double r_pavimento, double paso_cm, double wm2,
                                double temp_interior);

// The project's temperature: the average of the rooms' values, rounded. Nothing without
// any value.
std::optional<int> impulsion_proyecto_vq(const std::vector<int>& necesarias);

// The fits at supply temperature t (°C).
double area_circuito_vq(ClaseVq clase, double t);    // m² one circuit serves
double emision_m2_vq(ClaseVq clase, double t);       // W/m² of free floor
double temp_superficie_vq(ClaseVq clase, double t);  // °C of the floor surface
double metros_por_m2_vq(ClaseVq clase);              // pipe per m² of circuit area

// Metres of one circuit: supply and return to the collector plus its share of the floor.
long long longitud_circuito_vq(long long circuitos, double libre_m2, ClaseVq clase,
                               long long d_colector_m);

// Circuits for the free area: S ÷ A1 + 0.5 to a whole number with halves to even, A1 the
// area of one circuit to one decimal. Refused when A1 rounds to 0 on a floor to heat or
// the count does not fit.
Calculo<long long> circuitos_necesarios_vq(double libre_m2, double area_circuito_m2);

// The room's count: the stored one when given, else the one its free area needs. A room
// outside every class is refused whatever its stored count.
Calculo<long long> circuitos_local_vq(double libre_m2, double r_pavimento, double paso_cm, int t,
                                      std::optional<long long> guardado);

// The pressure drop a circuit should stay within, mbar; advice only.
inline constexpr long long limite_perdida_vq = 250;

// Which flow enters the pressure drop: the whole one of the design, or the one-decimal
// one the results grid shows.
enum class CaudalPerdida { entero, un_decimal };

// A room of the thin system.
struct LocalVq {
    double superficie_m2 = 0;
    double sup_muebles_m2 = 0;
    double r_pavimento = 0;
    double paso_cm = 0;
    double d_colector_m = 0;
    double w_total = 0;  // the room's demand, W
};

// Its row: one circuit's values and the room's totals; all 0 without circuits.
struct CircuitosVq {
    long long n = 0;
    double m2_circuito = 0;
    long long l_circuito_m = 0;
    double caudal_lh = 0;  // to one decimal
    long long dp_mbar = 0;
    double tsuperficie = 0;    // to one decimal
    double litros = 0;         // to one decimal
    long long w_emitidos = 0;  // the room's emitted heat
    long long w_rest = 0;      // deficit: emitted − demand when not above 0, else 0
};

// The room with n circuits at supply temperature t. n = 0 gives the empty row; a room
// outside every class gets it too (the caller tells the user). No emission (E ≤ 0) gives
// no heat, flow or pressure drop.
CircuitosVq calcular_local_vq(const LocalVq& local, int t, long long n, CaudalPerdida caudal);

}  // namespace calvidro
