#include "plumbing/derivaciones.h"

#include <cmath>

#include "data/bd.h"
#include "plataforma/numeros.h"

namespace calvidro {

namespace {

// locales_fonta and its working copy share these columns, in this order.
const QString kColumnas = QStringLiteral(
    "tipo_edif, id_local, local, tipo_ch, cantidad, distribucion, n_montante, qt, qt_af, "
    "qt_acs, qs, qs_af, qs_acs, diametro_derivacion_af, diametro_derivacion_acs, "
    "m_derivacion, nada, equipos");

std::optional<double> no_negativo(std::optional<double> x) {
    if (!x || !std::isfinite(*x) || *x < 0) return std::nullopt;
    return x;
}

}  // namespace

QString mensaje_distancias_no_validas() {
    return QStringLiteral("Introduzca correctamente las distancias.");
}

std::optional<double> leer_longitud_derivacion(const QString& texto) {
    if (texto.trimmed().isEmpty()) return std::nullopt;
    return no_negativo(leer_numero_es(texto));
}

std::optional<double> longitud_guardada(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid()) return std::nullopt;
    const int tipo = valor.typeId();
    if (tipo == QMetaType::QString || tipo == QMetaType::QByteArray)
        return leer_longitud_derivacion(valor.toString());
    return no_negativo(bd::numero(valor));
}

bool longitudes_completas(const std::vector<QVariant>& longitudes) {
    if (longitudes.empty()) return false;
    for (const QVariant& v : longitudes)
        if (!longitud_guardada(v)) return false;
    return true;
}

int rellenar_temporal_locales_fonta(const QString& cadena, const QString& num_proyecto) {
    return bd::en_transaccion(cadena, [&] {
        bd::ejecutar(cadena, QStringLiteral("delete from Temporal_locales_fonta"));
        const QSqlQuery q =
            bd::ejecutar(cadena,
                         QStringLiteral("insert into Temporal_locales_fonta (num_proyecto, %1) "
                                        "select ?, %1 from locales_fonta where num_proyecto = ? "
                                        "order by id_local")
                             .arg(kColumnas),
                         {num_proyecto, num_proyecto});
        return q.numRowsAffected();
    });
}

}  // namespace calvidro
