#include "data/tablas_proyecto.h"

#include "data/bd.h"

namespace calvidro {

const std::vector<TablaDeProyecto>& tablas_de_proyecto() {
    static const std::vector<TablaDeProyecto> tablas = {
        // Tables are added here as their subsystems arrive; one not created yet is
        // passed over.
        {QStringLiteral("Cargas_Local"), Enlace::por_local},
        {QStringLiteral("Cargas_Calculadas"), Enlace::por_local},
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
    if (q.numRowsAffected() < 1) throw proyecto_ausente(num_proyecto);
    return q;
}

namespace {

QString proyecto_eliminado(const QString& num_proyecto) {
    return QStringLiteral("El proyecto «%1» ha sido eliminado o renumerado por otro usuario")
        .arg(num_proyecto);
}

QString local_eliminado(const QString& nombre) {
    const QString cual = nombre.trimmed().isEmpty()
                             ? QStringLiteral("El local")
                             : QStringLiteral("El local «%1»").arg(nombre.trimmed());
    return cual + QStringLiteral(" ha sido eliminado por otro usuario");
}

const QString kNadaGuardado = QStringLiteral(": no se ha guardado nada.");

}  // namespace

QString mensaje_proyecto_ausente(const QString& num_proyecto) {
    return proyecto_eliminado(num_proyecto) + kNadaGuardado;
}

bd::ErrorEliminada proyecto_ausente(const QString& num_proyecto) {
    return bd::ErrorEliminada(QStringLiteral("El proyecto no existe"), num_proyecto,
                              mensaje_proyecto_ausente(num_proyecto));
}

bool existe_proyecto(const QString& cadena, const QString& num_proyecto) {
    return bd::existe(cadena, QStringLiteral("select 1 from DatosProyecto where num_proyecto = ?"),
                      {num_proyecto});
}

QString aviso_proyecto_ausente(const QString& num_proyecto) {
    return proyecto_eliminado(num_proyecto) +
           QStringLiteral(". Para seguir, abra el proyecto desde Archivo → Cargar Proyecto.");
}

namespace {

// The room stored, in that project and with the project's row when one is given; its
// values follow `valores`.
QString condicion_local(const QString& num_proyecto, long long id_local, QVariantList& valores) {
    valores << id_local;
    if (num_proyecto.isNull())
        return QStringLiteral("exists (select 1 from Locales where id_local = ?)");
    valores << num_proyecto << num_proyecto;
    return QStringLiteral(
        "exists (select 1 from Locales where id_local = ? and num_proyecto = ?) and exists "
        "(select 1 from DatosProyecto where num_proyecto = ?)");
}

}  // namespace

QSqlQuery insertar_en_local(const QString& cadena, const QString& num_proyecto, long long id_local,
                            const QString& nombre, const QString& sql, QVariantList valores) {
    const QString existe = condicion_local(num_proyecto, id_local, valores);
    QSqlQuery q = bd::ejecutar(cadena, sql + QStringLiteral(" where ") + existe, valores);
    if (q.numRowsAffected() < 1) throw local_ausente(cadena, num_proyecto, nombre);
    return q;
}

bool existe_local(const QString& cadena, long long id_local, const QString& num_proyecto) {
    QVariantList valores;
    const QString existe = condicion_local(num_proyecto, id_local, valores);
    return bd::valor(cadena, QStringLiteral("select ") + existe, valores).toBool();
}

bd::ErrorEliminada local_ausente(const QString& cadena, const QString& num_proyecto,
                                 const QString& nombre) {
    if (!num_proyecto.isNull() && !existe_proyecto(cadena, num_proyecto))
        return proyecto_ausente(num_proyecto);
    return bd::ErrorEliminada(QStringLiteral("El local no existe"), nombre,
                              mensaje_local_ausente(nombre));
}

QString mensaje_local_ausente(const QString& nombre) {
    return local_eliminado(nombre) + kNadaGuardado;
}

QString aviso_locales_eliminados(const QStringList& nombres) {
    QStringList lineas;
    for (const QString& n : nombres)
        lineas << local_eliminado(n) +
                      QStringLiteral(": se quita de los cálculos y los informes del proyecto.");
    return lineas.join(QLatin1Char('\n'));
}

}  // namespace calvidro
