#pragma once
// EN 1264-2 characteristic equation of a floor with the pipes in the screed:
// q = K_H · ΔθH, K_H = 6.7 · a_B · a_T^m_T · a_D^m_D, with a_T and a_D straight lines in the
// covering resistance R chosen by a band of R and, for a_D, by the pipe pitch.

#include <QString>

#include "floor_design/fallos_diseno.h"

namespace calvidro {

// Top of the third resistance band: the circuit design accepts coverings up to 0.6 m²K/W,
// the choice of the supply temperature up to 0.15 m²K/W.
inline constexpr double tope_banda_diseno = 0.6;
inline constexpr double tope_banda_impulsion = 0.15;

// "Tubo ZORV K-DURA S5 20mm." and "Tubo ZORV PE-Xc 20mm."; every other name is 16 mm.
bool es_tubo_20mm(const QString& tubo);

// Band 1, 2 or 3 of R, or 0 when R lies outside them.
int banda_resistencia(double r_m2kw, double tope_banda3 = tope_banda_diseno);

// The lines a_T(R) = a_at·R + b_at and a_D(R) = a_ad·R + b_ad.
struct LineasCurvas {
    double a_at = 0, b_at = 0, a_ad = 0, b_ad = 0;
};

// Lines for R at a pitch. The pitch row is matched within a rounding tolerance, so a pitch
// built by adding steps (8.3 + 8.3 + 8.3) finds its row (24.9).
Calculo<LineasCurvas> asignar_valores_curvas(double r_m2kw, double paso_cm,
                                             double tope_banda3 = tope_banda_diseno);

struct FactoresEmision {
    double at = 0, ad = 0;  // a_T, a_D at R
    double mt = 0, md = 0;  // exponents
    double ab = 0;          // covering factor a_B
    double kh_w_m2k = 0;    // K_H
};

Calculo<FactoresEmision> factores_emision(double r_m2kw, double paso_cm, bool tubo_20mm,
                                          double tope_banda3 = tope_banda_diseno);

// ΔθH = (θV − θR) / ln((θV − θi) / (θR − θi)); needs θV > θR > θi.
Calculo<double> salto_medio_logaritmico_k(double impulsion_c, double retorno_c, double interior_c);

// Emission of a free floor area at a pitch with a 5 K water drop, in whole watts.
Calculo<double> potencia_emitida_w(double area_m2, double r_m2kw, double paso_cm, bool tubo_20mm,
                                   double impulsion_c, double interior_c);

// Supply temperature at which the demand q is met with the return 5 K below:
// θi + 5·E / (E − 1), E = 2.718281828^(5·K_H / q). The resistance bands end at 0.15.
Calculo<double> impulsion_requerida_c(double r_m2kw, double demanda_w_m2, double interior_c,
                                      double paso_cm, bool tubo_20mm);

}  // namespace calvidro
