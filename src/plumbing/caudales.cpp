/*
 * Sizes a pipe as a chain: installed flow to simultaneous flow, to inner diameter, to outer size.
 * The chain carries unrounded values and rounds once, just before the size table is read; the
 * two-decimal flow stands apart from it.
 */
#include "plumbing/caudales.h"

#include <algorithm>
#include <cmath>

#include "plataforma/numeros.h"

namespace calvidro {

namespace {

constexpr double velocidad_ms = 2.5;
constexpr double pi_de_calculo = 3.1416;  // the sizing rule's own constant

}  // namespace

double caudal_simultaneo(double q_ls) {
    // A negative flow is raised to 0, since pow of a negative base with a fractional exponent
    // gives NaN.
    if (q_ls <= 20) return 0.682 * std::pow(std::max(q_ls, 0.0), 0.45) - 0.14;
    return 1.7 * std::pow(q_ls, 0.21) - 0.7;
}

double caudal_simultaneo_mostrado(double q_ls) {
    const double qs = caudal_simultaneo(q_ls);
    if (!(qs > 0)) return 0;
    return redondeo_par(qs, 2);
}

std::optional<double> diametro_interior_mm(double q_ls) {
    const double qs = caudal_simultaneo(q_ls);
    if (!(qs > 0)) return std::nullopt;
    // 1 l/s installed gives 0.542 l/s, then about 16.6 mm; rounded to 17 it falls in the 19 step,
    // so 25 mm outside.
    const double radio2_m2 = qs / 1000 / velocidad_ms / pi_de_calculo;
    return 2 * 1000 * std::sqrt(radio2_m2);
}

int16_t diametro_de_la_escala(long long d) {
    struct Escalon {
        long long hasta_mm;
        int16_t exterior_mm;
    };
    // Keep the bounds ascending: the first one not below d wins.
    static constexpr Escalon escala[] = {{12, 16}, {15, 20}, {19, 25}, {26, 32},
                                         {33, 40}, {42, 50}, {54, 63}};
    if (d < 0) return 0;
    for (const Escalon& e : escala)
        if (d <= e.hasta_mm) return e.exterior_mm;
    return 0;
}

int16_t diametro_nominal_fonta(double q_ls) {
    const auto d = diametro_interior_mm(q_ls);
    if (!d) return 0;
    return diametro_de_la_escala(static_cast<long long>(redondeo_par(*d)));
}

QString motivo_caudal_no_valido(const QString& texto) {
    // No number lies in any range: letters are told the same range.
    const double q = leer_numero_es(texto).value_or(std::nan(""));
    return fuera_de_rango(QStringLiteral("Q instalado"), q, {0.01, 1000, "l/s"});
}

QString texto_diametro(int16_t diametro_mm) {
    if (diametro_mm <= 0) return QStringLiteral("ND");
    return QStringLiteral("Ø%1 mm.").arg(diametro_mm);
}

}  // namespace calvidro
