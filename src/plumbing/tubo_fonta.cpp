#include "plumbing/tubo_fonta.h"

#include "data/bd.h"

namespace calvidro {

const std::array<TuboFonta, 4>& tubos_fonta() {
    static const std::array<TuboFonta, 4> t = {{
        {"0", "opt_pexarollo", QStringLiteral("ZORV PE-Xa EVOH Plenivar (en rollo)"),
         QStringLiteral("pexa.jpg")},
        {"1", "opt_pexabarra", QStringLiteral("ZORV PE-Xa EVOH Plenivar (en barras)"),
         QStringLiteral("pexabarra.jpg")},
        {"2", "opt_pertrollo", QStringLiteral("ZORV PERT/AL/PERT Plenivar (en rollo)"),
         QStringLiteral("pertrollo.jpg")},
        {"3", "opt_pertbarra", QStringLiteral("ZORV PERT/AL/PERT Plenivar (en barras)"),
         QStringLiteral("pertbarra.jpg")},
    }};
    return t;
}

QString codigo_tubo_fonta(const QVariant& guardado) {
    const QString s = guardado.isNull() ? QString() : guardado.toString();
    for (const TuboFonta& t : tubos_fonta())
        if (s == QLatin1String(t.codigo)) return s;
    return QStringLiteral("0");
}

std::optional<QVariant> leer_tipo_tubo_proy(const QString& cadena, const QString& num_proyecto) {
    const auto f = bd::primera_fila(
        cadena, QStringLiteral("select tipo_tubo_proy from DatosProyecto where num_proyecto = ?"),
        {num_proyecto});
    if (!f) return std::nullopt;
    return f->value(0);
}

void guardar_tipo_tubo_proy(const QString& cadena, const QString& num_proyecto,
                            const QVariant& leido, const QString& codigo) {
    const QSqlQuery q = bd::ejecutar(
        cadena,
        QStringLiteral("update DatosProyecto set tipo_tubo_proy = ? where num_proyecto = ? "
                       "and tipo_tubo_proy is ?"),
        {codigo, num_proyecto, leido.isNull() ? QVariant() : leido});
    if (q.numRowsAffected() == 0)
        throw bd::ErrorConcurrencia(QStringLiteral("DatosProyecto %1").arg(num_proyecto));
}

}  // namespace calvidro
