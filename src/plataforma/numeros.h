#pragma once
// Spanish numbers whatever the machine's locale: decimal comma on screen and in
// typed input, halves rounded to even where the design rules ask for it.
//
// A value is a half when a decimal half lies within a few units of its own last place
// (binary holds 2.675 a hair below, yet at 2 decimals it is a half). Digits a
// double cannot tell (beyond about 15 significant ones) are never shown, so a number
// with no more decimals than are shown reads back as the same value.

#include <QString>
#include <cstdint>
#include <optional>

namespace calvidro {

// Rounds to a whole number, halves to even (2.5 -> 2, 3.5 -> 4).
double redondeo_par(double x);
// Rounds to n decimals, halves to even on the decimal value (0.125 -> 0.12).
double redondeo_par(double x, int decimales);
// Rounds to n decimals, halves away from zero (as a "0.00" display format does).
double redondeo_normal(double x, int decimales);

// The formats below give an empty text for infinity and NaN, which are no quantity.

// Fixed decimals with a decimal comma: formato_es(12.5, 2) -> "12,50".
QString formato_es(double x, int decimales);
// Up to n decimals, without trailing zeros: numero_es(12.50, 2) -> "12,5".
QString numero_es(double x, int decimales = 10);
// Thousands with a point and fixed decimals: formato_miles_es(1234.5, 2) -> "1.234,50".
QString formato_miles_es(double x, int decimales);
// Money as '#.##0,00 "€"'.
QString formato_euros(double x);
// A unit price with the decimals it holds, at least 2 and at most 4, so that it
// multiplies to the total shown beside it: formato_precio(0.045) -> "0,045",
// formato_precio(1234.5) -> "1234,50"; with miles, thousands with a point ("1.234,50").
QString formato_precio(double x, bool miles = false);

// Reads a number typed with a decimal comma (a point is taken as well); blanks around
// it are ignored. Empty or not a number gives nothing.
std::optional<double> leer_numero_es(const QString& texto);

// Whole-number variant of leer_numero_es: refuses fractions.
std::optional<long long> leer_entero_es(const QString& texto);

// The values a typed field may take, both ends included, and the unit the message
// shows after them ("m²"; empty for counts).
struct Rango {
    double minimo;
    double maximo;
    const char* unidad = "";
};

// Empty when the value lies within the range; otherwise the message that names the
// field: "El valor de «Superficie del local» debe estar entre 0,01 y 100.000 m²." (a point
// between thousands from five digits on).
// NaN lies in no range.
QString fuera_de_rango(const QString& campo, double valor, const Rango& rango);

// The same for a typed text: a text that is no number lies in no range.
QString motivo_valor(const QString& campo, const QString& texto, const Rango& rango);
// A field that takes whole numbers: a fraction or a text that is no number gives
// "El valor de «Local» debe ser un número entero entre 0 y 999.999."
QString motivo_entero(const QString& campo, const QString& texto, const Rango& rango);
// The refusal of a record that lacks a field, naming it:
// "Se deben rellenar todos los campos para continuar: falta «Denominación»."
QString mensaje_faltan_campos(const QString& campo);

// What a 16-bit whole field holds.
inline constexpr Rango rango_16{-32768, 32767};

// The value a 16-bit whole field takes: x to the nearest whole number, halves to even;
// nothing when that lies outside rango_16 or x is no number, rather than wrapping round.
std::optional<int16_t> entero_16(double x);

}  // namespace calvidro
