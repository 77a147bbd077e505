#pragma once
// Simultaneous flow and the plastic pipe size for an installed water flow (UNE 149201
// simultaneity for dwellings, water at 2.5 m/s).

#include <QString>
#include <cstdint>
#include <optional>

namespace calvidro {

// Simultaneous flow in l/s of an installed flow in l/s, unrounded:
// 0.682 · Q^0.45 − 0.14 up to 20 l/s, 1.7 · Q^0.21 − 0.7 above. Negative below about
// 0.02964 l/s, 0 included.
double caudal_simultaneo(double q_ls);

// The simultaneous flow as it is shown and stored: two decimals, halves to even; 0 where
// the formula gives nothing above 0 (no flow, or one too small to count).
double caudal_simultaneo_mostrado(double q_ls);

// Inner diameter in mm that carries the unrounded simultaneous flow at 2.5 m/s, before
// rounding; nothing when the simultaneous flow is not above 0.
std::optional<double> diametro_interior_mm(double q_ls);

// Outer diameter of plastic pipe for a whole inner diameter in mm: 16, 20, 25, 32, 40,
// 50 or 63; 0 outside the ladder.
int16_t diametro_de_la_escala(long long d_interior_mm);

// Outer diameter in mm of the plastic pipe for an installed flow in l/s (it applies the
// simultaneity itself); 0 when no size fits, a flow with no simultaneous flow included.
int16_t diametro_nominal_fonta(double q_ls);

// Why a typed installed flow cannot be worked out, or an empty text when it can: a number
// of l/s from 0,01 to 1000, told with its range.
QString motivo_caudal_no_valido(const QString& texto);

// "Ø16 mm." … "Ø63 mm.", or "ND" for size 0.
QString texto_diametro(int16_t diametro_mm);

}  // namespace calvidro
