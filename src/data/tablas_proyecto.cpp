/*
 * Guards writes to project and room data against another user deleting, renumbering or changing
 * the same rows meanwhile. Inserts carry an existence condition in their own SQL, so check and
 * write are one statement, and an insert that adds no row becomes an exception. Updates of the
 * project's row also require the values the caller read to be still stored; when that fails,
 * follow-up queries find out whether the project is gone or which data differ. The remaining
 * functions build the Spanish texts for these cases from shared sentence openings.
 */
#include "data/tablas_proyecto.h"

#include "data/bd.h"

namespace calvidro {

// The list is built on the first call and shared by reference afterwards. Locales stands last, so
// a walk in list order reaches the por_local tables before it.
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

// `sql` must be able to take a where clause at its end, as "insert ... select ?, ?" does and
// "insert ... values" does not, and must not have one already. The project number is bound last,
// after the placeholders of `sql`.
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

// Has no closing punctuation, because callers continue the sentence with a colon or a full stop.
QString proyecto_eliminado(const QString& num_proyecto) {
    return QStringLiteral("El proyecto «%1» ha sido eliminado o renumerado por otro usuario")
        .arg(num_proyecto);
}

namespace {

// A blank name gives "El local" without quotes; " Salón " gives "El local «Salón»".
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

ErrorProyectoCambiado::ErrorProyectoCambiado(const QStringList& c)
    : bd::ErrorConcurrencia(
          QStringLiteral("Los datos del proyecto han cambiado desde que se leyeron"),
          c.join(u','),
          QStringLiteral("Otro usuario ha cambiado estos datos del proyecto mientras usted los "
                         "tenía abiertos: %1. Su cambio no se ha guardado; se muestran los "
                         "datos tal como están guardados ahora.")
              .arg(c.join(QStringLiteral(", ")))),
      cambiados(c) {}

// Every entry of `datos` takes part in the comparison, but only the altered ones are set. With a
// city left as read and a temperature going from 35 to 40, just the temperature is written, yet
// another user's change to the city still refuses the save.
void guardar_datos_proyecto(const QString& cadena, const QString& num_proyecto,
                            const std::vector<DatoDeProyecto>& datos) {
    QStringList columnas, asignaciones;
    QVariantList nuevos;
    for (const DatoDeProyecto& d : datos) {
        columnas << d.columna;
        // Nullness is compared besides the value, so going from null to a non-null value, or back,
        // is written even if the two compare equal.
        if (d.nuevo.isNull() == d.leido.isNull() && d.nuevo == d.leido) continue;
        asignaciones << d.columna + QStringLiteral(" = ?");
        nuevos << d.nuevo;
    }
    const bd::FilaLeida leida = [&datos](const QString& c) {
        for (const DatoDeProyecto& d : datos)
            if (d.columna == c) return d.leido;
        return QVariant();
    };
    bd::en_transaccion(cadena, [&] {
        // Binding order follows the placeholders: the new values, the project number, then what
        // condiciones_como_leida appends for the values read.
        QVariantList v = nuevos;
        v << num_proyecto;
        const QString como_leida = bd::condiciones_como_leida(columnas, leida, v);
        // With nothing to set there is no update to run, but the row must still be as read, so
        // stale data is reported even when the user altered nothing.
        const bool igual =
            asignaciones.isEmpty()
                ? bd::existe(cadena,
                             QStringLiteral("select 1 from DatosProyecto where num_proyecto = ?") +
                                 como_leida,
                             v)
                : bd::ejecutar(cadena,
                               QStringLiteral("update DatosProyecto set %1 where num_proyecto = ?")
                                       .arg(asignaciones.join(QStringLiteral(", "))) +
                                   como_leida,
                               v)
                          .numRowsAffected() > 0;
        if (igual) return;
        // Must come before the column checks: with the row gone each of them would fail, and the
        // loss would be reported as a change to all the data.
        if (!existe_proyecto(cadena, num_proyecto)) throw proyecto_ausente(num_proyecto);
        QStringList cambiados;
        // The combined condition does not tell which value differed, so each column is tested
        // alone and named by its `nombre`, the text the user sees.
        for (const DatoDeProyecto& d : datos) {
            QVariantList w{num_proyecto};
            if (!bd::existe(cadena,
                            QStringLiteral("select 1 from DatosProyecto where num_proyecto = ?") +
                                bd::condiciones_como_leida({d.columna}, leida, w),
                            w))
                cambiados << d.nombre;
        }
        throw ErrorProyectoCambiado(cambiados);
    });
}

namespace {

// The room stored, in that project and with the project's row when one is given; its
// values follow `valores`.
QString condicion_local(const QString& num_proyecto, long long id_local, QVariantList& valores) {
    // Appends in placeholder order: room 7 of project "P1" adds 7, "P1", "P1". Only a null number
    // drops the project conditions; an empty but non-null one is still looked up.
    valores << id_local;
    if (num_proyecto.isNull())
        return QStringLiteral("exists (select 1 from Locales where id_local = ?)");
    valores << num_proyecto << num_proyecto;
    return QStringLiteral(
        "exists (select 1 from Locales where id_local = ? and num_proyecto = ?) and exists "
        "(select 1 from DatosProyecto where num_proyecto = ?)");
}

}  // namespace

// `sql` has the same form as for insertar_en_proyecto. `nombre` is used only in the error, since a
// deleted room's name can no longer be read.
QSqlQuery insertar_en_local(const QString& cadena, const QString& num_proyecto, long long id_local,
                            const QString& nombre, const QString& sql, QVariantList valores) {
    // This call extends `valores`, so it has to run before the query binds them.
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

// Returns the error for the caller to throw. A missing project takes precedence over the room, and
// is not looked for when the number is null.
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

// Gives one line per name, without a trailing line break; an empty list gives an empty text.
QString aviso_locales_eliminados(const QStringList& nombres) {
    QStringList lineas;
    for (const QString& n : nombres)
        lineas << local_eliminado(n) +
                      QStringLiteral(": se quita de los cálculos y los informes del proyecto.");
    return lineas.join(QLatin1Char('\n'));
}

}  // namespace calvidro
