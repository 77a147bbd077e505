#include "data/tablas_proyecto.h"

#include "data/bd.h"

namespace calvidro {

const std::vector<TablaDeProyecto>& tablas_de_proyecto() {
    static const std::vector<TablaDeProyecto> tablas = {
        // Tables are added here as their subsystems arrive; one not created yet is
        // passed over.
        {QStringLiteral("Cargas_Local"), Enlace::por_local},
        {QStringLiteral("DatosSR_Local"), Enlace::por_numero},
        {QStringLiteral("Presupuestos"), Enlace::por_numero},
        {QStringLiteral("locales_fonta"), Enlace::por_numero},
        {QStringLiteral("Locales"), Enlace::por_numero},
    };
    return tablas;
}

QSqlQuery insertar_en_proyecto(const QString& cadena, const QString& num_proyecto,
                               const QString& sql, QVariantList valores) {
    valores << num_proyecto;
    QSqlQuery q = bd::ejecutar(
        cadena,
        sql + QStringLiteral(" where exists (select 1 from DatosProyecto where num_proyecto = ?)"),
        valores);
    if (q.numRowsAffected() < 1)
        throw bd::ErrorBd(QStringLiteral("El proyecto no existe"), num_proyecto,
                          mensaje_proyecto_ausente(num_proyecto));
    return q;
}

QString mensaje_proyecto_ausente(const QString& num_proyecto) {
    return QStringLiteral(
               "El proyecto «%1» ha sido eliminado o renumerado por otro usuario: no se ha "
               "guardado nada.")
        .arg(num_proyecto);
}

}  // namespace calvidro
