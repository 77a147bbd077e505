/*
 * Supplies the extended heat-load panels with catalogue lists, derived figures and ready-made
 * label texts. Missing values travel as empty optionals from the lookups through the U-value
 * calculation to the labels, which show a dash for them. The functions keep no state between
 * calls; one of them writes, storing the project's board.
 */
#include "loads/valores_paneles.h"

#include <QSqlRecord>
#include <QVariant>
#include <array>

#include "data/bd.h"
#include "data/tablas_proyecto.h"
#include "plataforma/numeros.h"

namespace calvidro {

// The rounding applies to the product, not to the sides: 4.25 × 2.5 = 10.625 gives 10.62, the even
// neighbour.
double area_muro(double largo_m, double alto_m) {
    return redondeo_par(largo_m * alto_m, 2);
}

QStringList orientaciones(const QString& cadena) {
    QStringList r;
    for (const QSqlRecord& f :
         bd::filas(cadena, QStringLiteral("select orientacion from Orientaciones where id > 0 "
                                          "order by id")))
        r << f.value(0).toString();
    return r;
}

QString orientacion_por_defecto(int muro) {
    static const std::array<QString, 4> letras{QStringLiteral("N"), QStringLiteral("E"),
                                               QStringLiteral("S"), QStringLiteral("O")};
    // Walls count from 1 and the array from 0; a number outside 1 to 4 gives an empty text.
    return muro >= 1 && muro <= 4 ? letras[muro - 1] : QString();
}

std::optional<double> temp_invierno_de(const QString& cadena, const QString& ciudad) {
    if (ciudad.isEmpty()) return std::nullopt;
    return bd::numero(bd::valor(
        cadena, QStringLiteral("select temp_invierno from DatosClimatologicos where ciudad = ?"),
        {ciudad}));
}

std::optional<double> k_suelo_con_placa(std::optional<double> k_suelo,
                                        std::optional<double> r_placa) {
    if (!k_suelo || !r_placa) return std::nullopt;
    // Tested before 1 / k is taken, which would divide by 0. Otherwise resistances add up: k 0.5
    // and board 0.75 give 2 + 0.75 = 2.75, so U is 0.3636, which texto_k_suelo shows as 0,36.
    if (*k_suelo == 0) return 0.0;
    const double r = *r_placa + 1 / *k_suelo;
    if (r == 0) return std::nullopt;
    return 1 / r;
}

QString texto_k_suelo(std::optional<double> k) {
    return QStringLiteral("k Suelo = ") +
           (k ? numero_es(redondeo_par(*k, 2)) : QStringLiteral("-"));
}

QString texto_k_techo(std::optional<double> k) {
    return QStringLiteral("k Techo = ") + (k ? numero_es(*k) : QStringLiteral("-"));
}

QString texto_k_ventana(std::optional<double> k) {
    return k ? QStringLiteral("K: ") + numero_es(*k) : QStringLiteral("-");
}

QStringList placas(const QString& cadena) {
    QStringList r;
    for (const QSqlRecord& f :
         bd::filas(cadena, QStringLiteral("select tipo_placa from Placas order by rowid")))
        r << f.value(0).toString();
    return r;
}

std::optional<double> r_de_placa(const QString& cadena, const QString& placa) {
    return bd::numero(
        bd::valor(cadena, QStringLiteral("select r from Placas where tipo_placa = ?"), {placa}));
}

void guardar_placa_proyecto(const QString& cadena, const QString& num_proyecto,
                            const QVariant& leida, const QString& placa) {
    // The single entry holds the column, the name used in the refusal, the value as read and the
    // new one; swapping the last two would break the check for changes.
    guardar_datos_proyecto(
        cadena, num_proyecto,
        {{QStringLiteral("tipo_placa"), QStringLiteral("placa aislante"), leida, placa}});
}

}  // namespace calvidro
