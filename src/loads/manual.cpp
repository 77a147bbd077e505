#include "loads/manual.h"

#include <QSqlRecord>

#include "data/bd.h"
#include "loads/temporal.h"
#include "plataforma/numeros.h"

namespace calvidro {

QString mensaje_cargas_obligatorias() {
    return QStringLiteral(
        "Las cargas térmicas son un dato obligatorio y debe ser un valor mayor que cero");
}

CargaManual carga_manual(double w_manual, double superficie_m2, double sup_muebles_m2) {
    return {w_manual, redondeo_par(w_manual / (superficie_m2 - sup_muebles_m2), 1)};
}

namespace {
constexpr Rango kRangoCarga{1, 1000000, "W"};
const QString kCampoCarga = QStringLiteral("Carga térmica del local");
}  // namespace

std::optional<double> carga_tecleada(const QString& texto) {
    if (!motivo_carga_tecleada(texto).isEmpty()) return std::nullopt;
    return leer_numero_es(texto);
}

QString motivo_carga_tecleada(const QString& texto) {
    return motivo_valor(kCampoCarga, texto, kRangoCarga);
}

bool carga_manual_valida(const QVariant& w_manual) {
    const std::optional<double> w = bd::numero(w_manual);
    return w && fuera_de_rango(kCampoCarga, *w, kRangoCarga).isEmpty();
}

void guardar_w_manual(const QString& cadena, long long id_local, std::optional<double> w_manual) {
    bd::ejecutar(cadena, QStringLiteral("update Locales set w_manual = ? where id_local = ?"),
                 {w_manual ? QVariant(*w_manual) : QVariant(), id_local});
}

QString motivo_cargas_manuales_no_validas(const QString& cadena, const QString& num_proyecto) {
    const std::vector<QSqlRecord> locales = bd::filas(
        cadena,
        QStringLiteral("select planta, local, denominacion, w_manual from Locales "
                       "where num_proyecto = ? and id_local > 0 order by planta, local"),
        {num_proyecto});
    if (locales.empty()) return mensaje_cargas_obligatorias();
    for (const QSqlRecord& l : locales) {
        if (carga_manual_valida(l.value(3))) continue;
        return mensaje_cargas_obligatorias() +
               QStringLiteral("\n\nEl local %1 de la planta %2 ('%3') no tiene una carga "
                              "válida. %4")
                   .arg(l.value(1).toString(), l.value(0).toString(), l.value(2).toString(),
                        motivo_carga_tecleada({}));
    }
    // A load per m² of no free floor would be infinite.
    const auto sin_suelo = bd::primera_fila(
        cadena,
        QStringLiteral("select planta, local, denominacion from Locales "
                       "where num_proyecto = ? and id_local > 0 and (superficie is null or "
                       "superficie - coalesce(sup_muebles, 0) <= 0) order by planta, local"),
        {num_proyecto});
    if (sin_suelo)
        return QStringLiteral(
                   "El local %1 de la planta %2 ('%3') no tiene superficie libre de muebles: la "
                   "superficie amueblada debe ser inferior a la superficie total del local.")
            .arg(sin_suelo->value(1).toString(), sin_suelo->value(0).toString(),
                 sin_suelo->value(2).toString());
    return {};
}

QString rellenar_tablatemporal_desde_manual(EstadoAplicacion& e) {
    const QString motivo =
        motivo_cargas_manuales_no_validas(e.cadena_conexion_datos, e.num_proyecto_actual);
    if (!motivo.isEmpty()) return motivo;
    MetodoCargas metodo;
    metodo.con_observaciones = false;
    metodo.nada = QStringLiteral("o");
    metodo.calcular = [](const QSqlRecord& local, double) {
        const double w = local.value(QStringLiteral("w_manual")).toDouble();
        const CargaManual c = carga_manual(w, local.value(QStringLiteral("superficie")).toDouble(),
                                           local.value(QStringLiteral("sup_muebles")).toDouble());
        return CargaDeLocal{c.w_total, c.wm2, c.w_total, {}, {}};
    };
    return rellenar_temporal(e, metodo);
}

}  // namespace calvidro
