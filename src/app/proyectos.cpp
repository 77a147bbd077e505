#include "app/proyectos.h"

#include "data/bd.h"
#include "data/operaciones_proyecto.h"

namespace calvidro::proyectos {

Camino camino_del_tipo(const QString& tipoproyecto) {
    if (tipoproyecto == tipo_suelo_radiante || tipoproyecto == tipo_velquora)
        return Camino::locales;
    if (tipoproyecto == tipo_fontaneria) return Camino::fontaneria;
    if (tipoproyecto == tipo_presupuesto) return Camino::presupuesto;
    return Camino::ninguno;
}

QString tipo_de_proyecto(const QString& cadena, const QString& num_proyecto) {
    return tipo_proyecto(cadena, num_proyecto);
}

Camino camino_del_proyecto(const QString& cadena, const QString& num_proyecto) {
    return camino_del_tipo(tipo_de_proyecto(cadena, num_proyecto));
}

bool existe_num_proyecto(const QString& cadena, const QString& num_proyecto) {
    for (const QSqlRecord& f : proyectos_del_numero(cadena, num_proyecto))
        if (!f.value(QStringLiteral("fecha")).toString().isEmpty()) return true;
    return false;
}

QString pregunta_eliminar(const QString& num_proyecto, const QString& referencia) {
    const QString ref = referencia.trimmed();
    return QStringLiteral("El proyecto ") + num_proyecto +
           (ref.isEmpty() ? QString() : QStringLiteral(" (") + ref + QStringLiteral(")")) +
           QStringLiteral(" se va a eliminar, ¿Continuar?");
}

QString sql_todos_los_proyectos() {
    return QStringLiteral("select * from DatosProyecto order by fecha, rowid");
}

QString sql_proyectos_de_calculo() {
    return QStringLiteral(
        "select * from DatosProyecto where tipoproyecto in ('PSR', 'PVQ', 'PFONTA') "
        "order by fecha, rowid");
}

}  // namespace calvidro::proyectos
