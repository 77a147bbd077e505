/*
 * Turns a room's covering resistance, pitch and areas into its circuits by table lookup and
 * logarithmic fits. The resistance and pitch first resolve to a class, whose two indices select
 * the coefficients in every table. The supply temperature then feeds the fits for circuit area,
 * emission and surface temperature, from which count, length, flow and pressure drop follow. The
 * functions keep no state, and those taking a class index the tables unchecked, so the class must
 * come from clase_vq.
 */
#include "thin_floor/reglas_vq.h"

#include <cmath>
#include <limits>
#include <numeric>

#include "plataforma/numeros.h"

namespace calvidro {

namespace {

// Coefficients of a fit c·ln(t) ± b. The area fit adds b while the emission and
// surface-temperature fits subtract it, so b is stored positive in the three tables.
struct Ajuste {
    double c;
    double b;
};

// [band][pitch]; the printed coefficients, 438.57 and 17.438 of the second band at 15 cm
// included.
constexpr Ajuste ajuste_area[3][3] = {
    {{-7.4924, 30.292}, {-11.718, 47.388}, {-15.699, 63.48}},
    {{-9.13, 36.917}, {-13.878, 56.115}, {-18.286, 73.94}},
    {{-10.638, 43.005}, {-15.841, 64.062}, {-20.987, 84.739}},
};
constexpr Ajuste ajuste_wm2[3][3] = {
    {{242.34, 748.38}, {184.2, 569.76}, {141.74, 437.57}},
    {{176.58, 545.06}, {141.74, 438.57}, {112.05, 346.02}},
    {{139.06, 429.06}, {113.49, 350.59}, {92.876, 286.97}},
};
constexpr Ajuste ajuste_ts[3][3] = {
    {{19.987, 41.02}, {15.462, 27.235}, {12.246, 17.338}},
    {{15.214, 26.493}, {12.246, 17.438}, {10.06, 10.781}},
    {{12.256, 17.452}, {9.9268, 10.238}, {8.3803, 5.6038}},
};
constexpr EmisionVq emisiones[3][3] = {
    {{7.4, 12.27}, {5.471, 13.52}, {4.4014, 14.09}},
    {{5.4, 17.07}, {4.3297, 18.42}, {3.1579, 18.93}},
    {{4.335, 22.05}, {3.508, 23.8}, {2.862, 24.36}},
};
// Indexed by the same pitch column as the tables above, so these two arrays and the table columns
// must keep one order.
constexpr double metros_m2[3] = {13.3, 6.4, 4.4};
constexpr double pasos[3] = {7.5, 15, 22.5};

constexpr double agua_wh_lk = 1.163;  // Wh per litre and kelvin
constexpr double salto_k = 6.5;
constexpr double litros_por_metro = 0.049;

// A resistance in a gap, such as 0.045, belongs to no band, nor does a negative or NaN one.
std::optional<int> banda(double r) {
    if (r >= 0 && r <= 0.04) return 0;
    if (r >= 0.05 && r <= 0.09) return 1;
    if (r >= 0.1 && r <= 0.15) return 2;
    return std::nullopt;
}

std::optional<int> columna_paso(double p) {
    // Exact comparison works because 7.5, 15 and 22.5 have exact binary forms; a pitch of 15.1
    // finds no column.
    for (int i = 0; i < 3; ++i)
        if (p == pasos[i]) return i;
    return std::nullopt;
}

double ln(double t) {
    // At zero or below the logarithm counts as 0, which leaves a fit with its b alone: the
    // emission is then negative and is treated as no heat.
    return t > 0 ? std::log(t) : 0;
}

// A whole value that fits a 32-bit count; what does not (or is no number) gives 0.
long long entero32(double x) {
    // Tested before the cast, because converting an out-of-range double to an integer is
    // undefined.
    if (!std::isfinite(x) || std::fabs(x) > std::numeric_limits<int>::max()) return 0;
    return static_cast<long long>(redondeo_par(x));
}

}  // namespace

Calculo<ClaseVq> clase_vq(double r_pavimento, double paso_cm) {
    // The resistance is checked first, so a room wrong in both values is reported for its
    // resistance.
    const std::optional<int> b = banda(r_pavimento);
    if (!b) return FalloDiseno::resistencia_fuera_de_rango;
    const std::optional<int> p = columna_paso(paso_cm);
    if (!p) return FalloDiseno::paso_sin_coeficientes;
    return ClaseVq{*b, *p};
}

bool paso_vq_aceptado(double paso_cm) {
    return columna_paso(paso_cm).has_value();
}

EmisionVq emision_vq(ClaseVq c) {
    return emisiones[c.banda][c.paso];
}

double exceso_impulsion_vq(ClaseVq clase, double wm2) {
    const EmisionVq e = emision_vq(clase);
    const double dt = wm2 / e.k;
    // In band 0 at 15 cm, 60 W/m² ÷ 5.471 gives 11.0 K; above about 74 W/m² the cap of 13.52 is
    // returned unrounded.
    return dt > e.tope_k ? e.tope_k : redondeo_par(dt, 1);
}

int impulsion_necesaria_vq(double exceso_k, double temp_interior) {
    // Halves go to the even number: 11.0 + 20 + 2.5 = 33.5 and 11.0 + 21 + 2.5 = 34.5 both give
    // 34.
    return static_cast<int>(redondeo_par(exceso_k + temp_interior + 2.5));
}

Calculo<int> impulsion_local_vq(double r_pavimento, double paso_cm, double wm2,
                                double temp_interior) {
    const Calculo<ClaseVq> c = clase_vq(r_pavimento, paso_cm);
    if (!c) return c.fallo();
    if (!std::isfinite(wm2) || !std::isfinite(temp_interior)) return FalloDiseno::datos_no_validos;
    return impulsion_necesaria_vq(exceso_impulsion_vq(*c, wm2), temp_interior);
}

std::optional<int> impulsion_proyecto_vq(const std::vector<int>& necesarias) {
    if (necesarias.empty()) return std::nullopt;
    const double suma = std::accumulate(necesarias.begin(), necesarias.end(), 0.0);
    return static_cast<int>(redondeo_par(suma / static_cast<double>(necesarias.size())));
}

double area_circuito_vq(ClaseVq c, double t) {
    const Ajuste a = ajuste_area[c.banda][c.paso];
    // For band 0 at 15 cm and 40 °C: 47.388 − 11.718 × 3.689 gives about 4.16 m² per circuit.
    return a.c * ln(t) + a.b;
}

double emision_m2_vq(ClaseVq c, double t) {
    const Ajuste a = ajuste_wm2[c.banda][c.paso];
    return a.c * ln(t) - a.b;
}

double temp_superficie_vq(ClaseVq c, double t) {
    const Ajuste a = ajuste_ts[c.banda][c.paso];
    return a.c * ln(t) - a.b;
}

double metros_por_m2_vq(ClaseVq c) {
    return metros_m2[c.paso];
}

long long longitud_circuito_vq(long long circuitos, double libre_m2, ClaseVq clase,
                               long long d_colector_m) {
    if (circuitos <= 0) return 0;
    // With 30 m², 8 circuits, 15 cm and a collector 5 m away: 2 × 5 + 3.75 × 6.4 = 34 m.
    return entero32(2.0 * static_cast<double>(d_colector_m) +
                    libre_m2 / static_cast<double>(circuitos) * metros_por_m2_vq(clase));
}

Calculo<long long> circuitos_necesarios_vq(double libre_m2, double area_circuito_m2) {
    // Written as a negated comparison so that a NaN area also gives no circuits.
    if (!(libre_m2 > 0)) return 0LL;
    const double a1 = redondeo_par(area_circuito_m2, 1);
    if (!(a1 > 0)) return FalloDiseno::demasiados_circuitos;
    // 30 m² at 4.2 m² per circuit gives 7.14 + 0.5, so 8. On exact multiples the half goes to
    // even: 8 ÷ 4 gives 2, while 12 ÷ 4 gives 4.
    const double n = redondeo_par(libre_m2 / a1 + 0.5);
    if (!std::isfinite(n) || n > std::numeric_limits<int>::max())
        return FalloDiseno::demasiados_circuitos;
    return static_cast<long long>(n);
}

Calculo<long long> circuitos_local_vq(double libre_m2, double r_pavimento, double paso_cm, int t,
                                      std::optional<long long> guardado) {
    const Calculo<ClaseVq> c = clase_vq(r_pavimento, paso_cm);
    if (!c) return c.fallo();
    if (guardado) return std::max(0LL, *guardado);
    return circuitos_necesarios_vq(libre_m2, area_circuito_vq(*c, t));
}

CircuitosVq calcular_local_vq(const LocalVq& local, int t, long long n, CaudalPerdida caudal) {
    CircuitosVq r;
    const Calculo<ClaseVq> c = clase_vq(local.r_pavimento, local.paso_cm);
    // The default row has every value at 0, so an annulled room and one without a class look alike
    // here.
    if (n <= 0 || !c) return r;
    r.n = n;
    const double s = local.superficie_m2 - local.sup_muebles_m2;
    const double nd = static_cast<double>(n);
    r.m2_circuito = redondeo_par(s / nd, 1);
    r.l_circuito_m = longitud_circuito_vq(n, s, *c, entero32(local.d_colector_m));
    r.tsuperficie = redondeo_par(temp_superficie_vq(*c, t), 1);
    r.litros = redondeo_par(nd * static_cast<double>(r.l_circuito_m) * litros_por_metro, 1);
    const double e = emision_m2_vq(*c, t);
    if (e > 0 && s > 0) {
        r.w_emitidos = entero32(e * s);
        // W ÷ (Wh per litre and kelvin × K) gives litres per hour for the room, then shared among
        // its circuits. For 30 m² at 109.7 W/m² and 8 circuits that is about 54.4 l/h.
        const double q = e * s / agua_wh_lk / salto_k / nd;
        r.caudal_lh = redondeo_par(q, 1);
        // The choice can shift the result: over 34 m, 54 l/h gives 81 mbar and 54.4 l/h gives 82.
        const double qw = caudal == CaudalPerdida::entero ? redondeo_par(r.caudal_lh) : r.caudal_lh;
        r.dp_mbar =
            entero32(std::pow(qw, 1.7506) * 0.0222 / 10 * static_cast<double>(r.l_circuito_m));
    }
    // Zero or negative: 3292 W emitted against 3500 W demanded gives −208, against 3000 W gives 0.
    // Without emission the whole demand becomes the deficit.
    const long long deficit = entero32(static_cast<double>(r.w_emitidos) - local.w_total);
    r.w_rest = deficit <= 0 ? deficit : 0;
    return r;
}

}  // namespace calvidro
