#include "plataforma/numeros.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace calvidro {

namespace {

// How far x times p may lie from the decimal number x stands for: a few units in the
// last place of x itself (its own rounding and that of the product), at the scale p.
double margen_escalado(double x, double p) {
    const double a = std::fabs(x);
    return 4 * (std::nextafter(a, HUGE_VAL) - a) * p;
}

// A scaled value this close to .5 is a decimal tie that binary could not hold exactly.
// When x's own precision cannot tell the digit at that place, there is no tie to break.
bool es_empate(double escalado, double suelo, double margen) {
    if (margen >= 0.25) return false;
    return std::fabs((escalado - suelo) - 0.5) <= margen;
}

// Decimals worth showing of x: a double tells about 15 significant digits, and the
// digits beyond them would be invented.
int decimales_con_sentido(double x, int decimales) {
    const double a = std::fabs(x);
    const int enteras = a < 1 ? 1 : static_cast<int>(std::log10(a)) + 1;
    return std::clamp(15 - enteras, 0, std::max(decimales, 0));
}

// A whole number of 16 digits or more: the digits the double holds (its shortest exact
// notation), then zeros, never the digits of its binary expansion.
QString entero_grande(double r) {
    const QString e = QString::number(std::fabs(r), 'e', QLocale::FloatingPointShortest);
    const qsizetype pos_e = e.indexOf(QLatin1Char('e'));
    QString digitos = e.left(pos_e).remove(QLatin1Char('.'));
    const int exponente = e.mid(pos_e + 1).toInt();
    digitos += QString(std::max<qsizetype>(0, exponente + 1 - digitos.size()), QLatin1Char('0'));
    return r < 0 ? QLatin1Char('-') + digitos : digitos;
}

}  // namespace

double redondeo_par(double x) {
    return redondeo_par(x, 0);
}

double redondeo_par(double x, int decimales) {
    if (!std::isfinite(x)) return x;
    const double p = std::pow(10.0, decimales);
    const double escalado = x * p;
    if (std::fabs(escalado) >= 0x1p52) return x;  // no fraction left at that scale
    const double suelo = std::floor(escalado);
    double r;
    if (es_empate(escalado, suelo, margen_escalado(x, p)))
        r = std::fmod(suelo, 2.0) == 0 ? suelo : suelo + 1;
    else
        r = std::round(escalado);
    return r / p;
}

double redondeo_normal(double x, int decimales) {
    if (!std::isfinite(x)) return x;
    const double p = std::pow(10.0, decimales);
    const double escalado = x * p;
    if (std::fabs(escalado) >= 0x1p52) return x;
    const double suelo = std::floor(std::fabs(escalado));
    const double r = es_empate(std::fabs(escalado), suelo, margen_escalado(x, p))
                         ? suelo + 1
                         : std::round(std::fabs(escalado));
    return std::copysign(r, x) / p;
}

QString formato_es(double x, int decimales) {
    // Infinity and NaN are no quantity to show.
    if (!std::isfinite(x)) return {};
    const int con_sentido = decimales_con_sentido(x, decimales);
    double r = redondeo_normal(x, con_sentido);
    if (r == 0) r = 0;  // no "-0,00"
    QString s = std::fabs(r) >= 1e15 ? entero_grande(r) : QString::number(r, 'f', con_sentido);
    if (decimales > con_sentido) {
        if (con_sentido == 0) s += QLatin1Char('.');
        s += QString(decimales - con_sentido, QLatin1Char('0'));
    }
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString numero_es(double x, int decimales) {
    QString s = formato_es(x, decimales);
    if (s.contains(QLatin1Char(','))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char(','))) s.chop(1);
    }
    return s;
}

namespace {

// A number written with a decimal comma, with a point between its thousands when its
// whole part has at least `cifras_minimas` digits.
QString con_miles(QString s, int cifras_minimas = 4) {
    if (s.isEmpty()) return s;
    const bool negativo = s.startsWith(QLatin1Char('-'));
    if (negativo) s.remove(0, 1);
    qsizetype coma = s.indexOf(QLatin1Char(','));
    if (coma < 0) coma = s.size();
    if (coma < cifras_minimas) return negativo ? QLatin1Char('-') + s : s;
    for (qsizetype i = coma - 3; i > 0; i -= 3) s.insert(i, QLatin1Char('.'));
    return negativo ? QLatin1Char('-') + s : s;
}

// The ends of a range as a message writes them: the point only from five digits on, as
// Spanish writes 9000 but 32.767.
QString extremo_rango(double x) {
    return con_miles(numero_es(x), 5);
}

}  // namespace

QString formato_miles_es(double x, int decimales) {
    return con_miles(formato_es(x, decimales));
}

QString formato_euros(double x) {
    const QString s = formato_miles_es(x, 2);
    return s.isEmpty() ? s : s + QStringLiteral(" €");
}

QString formato_precio(double x, bool miles) {
    // numero_es drops the zeros the price does not hold; cents always show.
    const QString corto = numero_es(x, 4);
    const qsizetype coma = corto.indexOf(QLatin1Char(','));
    const int decimales = std::max(2, coma < 0 ? 0 : static_cast<int>(corto.size() - coma - 1));
    return miles ? formato_miles_es(x, decimales) : formato_es(x, decimales);
}

std::optional<double> leer_numero_es(const QString& texto) {
    QString t = texto.trimmed();
    if (t.isEmpty()) return std::nullopt;
    if (t.count(QLatin1Char(',')) + t.count(QLatin1Char('.')) > 1) return std::nullopt;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);  // QString::toDouble is locale independent
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<long long> leer_entero_es(const QString& texto) {
    const auto v = leer_numero_es(texto);
    if (!v || std::floor(*v) != *v || std::fabs(*v) > 9e15) return std::nullopt;
    return static_cast<long long>(*v);
}

QString fuera_de_rango(const QString& campo, double valor, const Rango& rango) {
    if (valor >= rango.minimo && valor <= rango.maximo) return {};
    const QString unidad = QString::fromUtf8(rango.unidad);
    return QStringLiteral("El valor de «%1» debe estar entre %2 y %3%4.")
        .arg(campo, extremo_rango(rango.minimo), extremo_rango(rango.maximo),
             unidad.isEmpty() ? QString() : QLatin1Char(' ') + unidad);
}

QString motivo_valor(const QString& campo, const QString& texto, const Rango& rango) {
    return fuera_de_rango(
        campo, leer_numero_es(texto).value_or(std::numeric_limits<double>::quiet_NaN()), rango);
}

QString motivo_entero(const QString& campo, const QString& texto, const Rango& rango) {
    if (const auto n = leer_entero_es(texto))
        return fuera_de_rango(campo, static_cast<double>(*n), rango);
    const QString unidad = QString::fromUtf8(rango.unidad);
    return QStringLiteral("El valor de «%1» debe ser un número entero entre %2 y %3%4.")
        .arg(campo, extremo_rango(rango.minimo), extremo_rango(rango.maximo),
             unidad.isEmpty() ? QString() : QLatin1Char(' ') + unidad);
}

QString mensaje_faltan_campos(const QString& campo) {
    return QStringLiteral("Se deben rellenar todos los campos para continuar: falta «%1».")
        .arg(campo);
}

std::optional<int16_t> entero_16(double x) {
    const double r = redondeo_par(x);
    if (!std::isfinite(r) || r < rango_16.minimo || r > rango_16.maximo) return std::nullopt;
    return static_cast<int16_t>(r);
}

}  // namespace calvidro
