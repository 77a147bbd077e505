#include "data/operaciones_proyecto.h"

#include "data/bd.h"
#include "data/tablas_proyecto.h"

namespace calvidro {

namespace {

QString mensaje_numero(NumeroNuevo n) {
    switch (n) {
        case NumeroNuevo::vacio_o_cero:
            return QStringLiteral(
                "Debes introducir un numero de proyecto. El número cero no es un número válido");
        case NumeroNuevo::ocupado:
            return QStringLiteral("Número de proyecto ya existente");
        case NumeroNuevo::valido:
            break;
    }
    return {};
}

}  // namespace

void eliminar_proyecto(const QString& cadena, const QString& num_proyecto) {
    bd::en_transaccion(cadena, [&] {
        for (const TablaDeProyecto& t : tablas_de_proyecto()) {
            if (!bd::existe_tabla(cadena, t.tabla)) continue;
            // Table names come from our own list, never from the user.
            if (t.enlace == Enlace::por_local)
                bd::ejecutar(cadena,
                             QStringLiteral("DELETE FROM %1 WHERE id_local IN (SELECT id_local "
                                            "FROM Locales WHERE num_proyecto = ?)")
                                 .arg(t.tabla),
                             {num_proyecto});
            else
                bd::ejecutar(cadena,
                             QStringLiteral("DELETE FROM %1 WHERE num_proyecto = ?").arg(t.tabla),
                             {num_proyecto});
        }
        bd::ejecutar(cadena, QStringLiteral("DELETE FROM DatosProyecto WHERE num_proyecto = ?"),
                     {num_proyecto});
    });
}

QString normalizar_numero_proyecto(const QString& numero) {
    return numero.simplified();
}

std::vector<QSqlRecord> proyectos_del_numero(const QString& cadena, const QString& numero) {
    // SQLite's lower() and upper() fold ASCII only: "Ñ" would stay apart from "ñ".
    const auto clave = [](const QString& n) {
        return normalizar_numero_proyecto(n).toCaseFolded();
    };
    const QString buscado = clave(numero);
    std::vector<QSqlRecord> r;
    for (const QSqlRecord& f :
         bd::filas(cadena, QStringLiteral("SELECT num_proyecto, fecha FROM DatosProyecto")))
        if (clave(f.value(0).toString()) == buscado) r.push_back(f);
    return r;
}

NumeroNuevo comprobar_numero_nuevo(const QString& cadena, const QString& numero_nuevo,
                                   const QString& numero_actual) {
    const QString n = normalizar_numero_proyecto(numero_nuevo);
    if (n.isEmpty() || n == QLatin1String("0")) return NumeroNuevo::vacio_o_cero;
    if (n == numero_actual) return NumeroNuevo::valido;
    // The project's own number in another case is no other project's.
    for (const QSqlRecord& f : proyectos_del_numero(cadena, n))
        if (f.value(0).toString() != numero_actual) return NumeroNuevo::ocupado;
    return NumeroNuevo::valido;
}

QString motivo_numero_no_valido(const QString& cadena, const QString& numero_nuevo,
                                const QString& numero_actual) {
    return mensaje_numero(comprobar_numero_nuevo(cadena, numero_nuevo, numero_actual));
}

void llevar_numero_a_tablas(const QString& cadena, const QString& numero_actual,
                            const QString& numero_nuevo) {
    if (numero_actual == numero_nuevo) return;
    bd::en_transaccion(cadena, [&] {
        // Moving the circuits clears the summary mark (and so marks the budget as made from
        // an earlier design) through the database's own triggers, though they are the same
        // circuits: both marks are put back as they were, so that the save that stores the
        // row finds it as read and the summary and budget keep standing.
        const auto marcas = bd::filas(
            cadena,
            QStringLiteral("SELECT num_proyecto, resumen_generado, presupuesto_desfasado, "
                           "resumen_huella FROM DatosProyecto WHERE num_proyecto IN (?, ?)"),
            {numero_actual, numero_nuevo});
        for (const TablaDeProyecto& t : tablas_de_proyecto()) {
            // Rows reached through the rooms follow their rooms' ids, which stay.
            if (t.enlace != Enlace::por_numero || !bd::existe_tabla(cadena, t.tabla)) continue;
            bd::ejecutar(cadena,
                         QStringLiteral("UPDATE %1 SET num_proyecto = ? WHERE num_proyecto = ?")
                             .arg(t.tabla),
                         {numero_nuevo, numero_actual});
        }
        for (const QSqlRecord& m : marcas)
            bd::ejecutar(cadena,
                         QStringLiteral("UPDATE DatosProyecto SET resumen_generado = ?, "
                                        "presupuesto_desfasado = ?, resumen_huella = ? "
                                        "WHERE num_proyecto = ?"),
                         {m.value(1), m.value(2), m.value(3), m.value(0)});
    });
}

void renumerar_proyecto(const QString& cadena, const QString& numero_actual,
                        const QString& numero_nuevo) {
    if (numero_actual == numero_nuevo) return;
    bd::en_transaccion(cadena, [&] {
        const QString motivo = motivo_numero_no_valido(cadena, numero_nuevo, numero_actual);
        if (!motivo.isEmpty()) throw bd::ErrorBd(motivo, numero_nuevo);
        llevar_numero_a_tablas(cadena, numero_actual, numero_nuevo);
        bd::ejecutar(
            cadena,
            QStringLiteral("UPDATE DatosProyecto SET num_proyecto = ? WHERE num_proyecto = ?"),
            {numero_nuevo, numero_actual});
    });
}

QString tipo_proyecto(const QString& cadena, const QString& num_proyecto) {
    return bd::valor(
               cadena,
               QStringLiteral("select tipoproyecto from DatosProyecto where num_proyecto = ?"),
               {num_proyecto})
        .toString();
}

bool hay_lineas_presupuesto(const QString& cadena, const QString& num_proyecto) {
    if (!bd::existe_tabla(cadena, QStringLiteral("Presupuestos"))) return false;
    return bd::existe(
        cadena,
        QStringLiteral("SELECT referencia_material FROM Presupuestos WHERE num_proyecto = ?"),
        {num_proyecto});
}

}  // namespace calvidro
