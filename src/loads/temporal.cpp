/*
 * Computes the heat loads of the open project's rooms with the method it is handed, writes them to
 * Temporal and to the rooms, and later tells whether those rows still match what is stored. A fill
 * runs in one transaction: project, city and temperature are checked, the loads are computed, then
 * the table is emptied, written and stamped. The application state follows once that has
 * succeeded. The other functions drop rows of deleted rooms, word the refusals for differing
 * loads, and read or store the project's method.
 */
#include "loads/temporal.h"

#include <QSqlRecord>
#include <QStringList>

#include "data/bd.h"
#include "data/hecho_con/cargas.h"
#include "data/hecho_con/circuitos.h"
#include "data/hecho_con/comparar.h"
#include "data/tablas_proyecto.h"

namespace calvidro {

namespace {

// The room columns copied from Locales, in the order they are written.
const QStringList& columnas_de_local() {
    static const QStringList c = {QStringLiteral("planta"),       QStringLiteral("local"),
                                  QStringLiteral("denominacion"), QStringLiteral("tipo_local"),
                                  QStringLiteral("wc"),           QStringLiteral("temp_interior"),
                                  QStringLiteral("largo"),        QStringLiteral("ancho"),
                                  QStringLiteral("superficie"),   QStringLiteral("sup_muebles"),
                                  QStringLiteral("altura"),       QStringLiteral("volumen"),
                                  QStringLiteral("pavimento"),    QStringLiteral("r_pavimento")};
    return c;
}

QVariant texto_o_nulo(const QString& s) {
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// Column names come from the methods' code, never from the user; still, only columns the
// table has may enter the statement, each once.
void comprobar_columnas(const QSqlRecord& tabla, const QStringList& columnas) {
    // indexOf gives the first position of a name, so a repeated one is caught at its second place:
    // in {a, b, a} the name at 2 is found at 0.
    for (qsizetype i = 0; i < columnas.size(); ++i)
        if (tabla.indexOf(columnas[i]) < 0 || columnas.indexOf(columnas[i]) != i)
            throw bd::ErrorBd(QStringLiteral("Columna no válida en la tabla Temporal"),
                              columnas[i]);
}

QString mensaje_sin_clima(const QString& ciudad) {
    if (ciudad.isEmpty())
        return QStringLiteral(
            "El proyecto no tiene ciudad. Elija la ciudad en los datos del proyecto.");
    return QStringLiteral(
               "La ciudad del proyecto (%1) no está en la base de datos climáticos o no tiene "
               "temperatura de invierno. Elija otra ciudad en los datos del proyecto o complete "
               "sus datos climáticos.")
        .arg(ciudad);
}

}  // namespace

ProyectoAbierto proyecto_abierto(const EstadoAplicacion& e) {
    // The values go in by position and all six fields are texts, so a change of order here or in
    // the struct still compiles and mixes up the data.
    return {e.num_proyecto_actual, e.fecha_proyecto,  e.referencia_proyecto,
            e.cliente_proyecto,    e.ciudad_proyecto, e.observaciones_proyecto};
}

namespace {

// Works inside the transaction its caller opens. Each check that can refuse returns before the
// table is emptied, with its message and zero totals.
ResultadoTemporal rellenar_en_transaccion(const QString& cadena, const ProyectoAbierto& abierto,
                                          const MetodoCargas& metodo) {
    // The loads are computed for the city as stored, whatever this session last read.
    if (!existe_proyecto(cadena, abierto.num_proyecto))
        return {aviso_proyecto_ausente(abierto.num_proyecto), {}, abierto};
    ProyectoAbierto proyecto = abierto;
    proyecto.ciudad = ciudad_guardada(cadena, abierto.num_proyecto);
    const QVariant temp = bd::valor(
        cadena, QStringLiteral("select temp_invierno from DatosClimatologicos where ciudad = ?"),
        {proyecto.ciudad});
    bool es_numero = false;
    const double temp_invierno = temp.toDouble(&es_numero);
    if (proyecto.ciudad.isEmpty() || temp.isNull() || !es_numero)
        return {mensaje_sin_clima(proyecto.ciudad), {}, proyecto};
    // Comes before the rooms are computed, so calcular can use what it read. An unset function is
    // skipped, since calling an empty std::function throws.
    if (metodo.preparar)
        if (QString motivo = metodo.preparar(proyecto.ciudad); !motivo.isEmpty())
            return {motivo, {}, proyecto};

    // A room's position in this list ties it to its load: cargas is filled in the same order and
    // the write loop reads both with one index.
    const auto locales =
        bd::filas(cadena,
                  QStringLiteral("select * from Locales where num_proyecto = ? and id_local > 0 "
                                 "order by id_local"),
                  {proyecto.num_proyecto});
    if (locales.empty()) return {QStringLiteral("El proyecto no tiene locales."), {}, proyecto};

    // Each room's loads first: a room that cannot be computed stops the whole write.
    std::vector<CargaDeLocal> cargas;
    cargas.reserve(locales.size());
    for (const QSqlRecord& local : locales) {
        CargaDeLocal c = metodo.calcular(local, temp_invierno);
        if (!c.motivo.isEmpty()) return {c.motivo, {}, proyecto};
        cargas.push_back(std::move(c));
    }

    const QSqlRecord tabla = bd::conexion(cadena).record(QStringLiteral("Temporal"));
    TotalesCargas totales;
    bd::en_transaccion(cadena, [&] {
        if (metodo.antes) metodo.antes();
        // No project filter: the table holds one computation at a time, so rows of a project
        // opened earlier go too.
        bd::ejecutar(cadena, QStringLiteral("delete from Temporal"));
        for (size_t i = 0; i < locales.size(); ++i) {
            const QSqlRecord& local = locales[i];
            const CargaDeLocal& c = cargas[i];
            // The area comes from the Locales row even if the method replaces superficie in its
            // own columns, and an empty one adds 0. The load added is suma_proyecto_w, which a
            // method sets separately from w_total.
            totales.superficie_total_proyecto +=
                local.value(QStringLiteral("superficie")).toDouble();
            totales.w_total_proyecto += c.suma_proyecto_w;

            // columnas and valores run in parallel: each name added needs its value added at the
            // same position.
            QStringList columnas = {QStringLiteral("id_local"),     QStringLiteral("num_proyecto"),
                                    QStringLiteral("fecha"),        QStringLiteral("referencia"),
                                    QStringLiteral("cliente"),      QStringLiteral("situacion"),
                                    QStringLiteral("observaciones")};
            QVariantList valores = {
                local.value(QStringLiteral("id_local")),
                proyecto.num_proyecto,
                texto_o_nulo(proyecto.fecha),
                proyecto.referencia,
                proyecto.cliente,
                proyecto.ciudad,
                metodo.con_observaciones ? QVariant(proyecto.observaciones) : QVariant()};
            for (const QString& col : columnas_de_local()) {
                columnas << col;
                valores << local.value(col);
            }
            columnas << QStringLiteral("temp_invierno") << QStringLiteral("w_total")
                     << QStringLiteral("wm2") << QStringLiteral("nada");
            valores << temp_invierno << c.w_total << c.wm2 << metodo.nada;
            // A method's own value of a room column (the extended method's covering) takes
            // the room's place.
            for (const auto& [col, valor] : c.otras_columnas) {
                // Replacing in place keeps each column once. After the 7 project columns,
                // pavimento, at 12 in the room list, stands at 19, so a method's own pavimento
                // overwrites valores[19]; a name not yet listed is appended. If a method gives a
                // name twice, the later value stays.
                const qsizetype k = columnas.indexOf(col);
                if (k >= 0) {
                    valores[k] = valor;
                } else {
                    columnas << col;
                    valores << valor;
                }
            }
            comprobar_columnas(tabla, columnas);
            bd::insertar(cadena, QStringLiteral("Temporal"), columnas, valores);
            // Kept with the room too: the load its circuits are compared with, whoever
            // looks and whatever their working table holds.
            guardar_carga_local(cadena, local.value(QStringLiteral("id_local")).toLongLong(),
                                c.w_total);
        }
        // Stamped after the last room and with the stored city, the one whose temperature was used
        // above, not the one the session held.
        sellar_cargas(cadena, proyecto.num_proyecto, proyecto.ciudad);
    });
    return {{}, totales, proyecto};
}

}  // namespace

ResultadoTemporal rellenar_temporal(const QString& cadena, const ProyectoAbierto& proyecto,
                                    const MetodoCargas& metodo) {
    // Read, computed, written and stamped in one transaction: the stamp says exactly what
    // the loads were computed from.
    return bd::en_transaccion(cadena,
                              [&] { return rellenar_en_transaccion(cadena, proyecto, metodo); });
}

QString rellenar_temporal(EstadoAplicacion& e, const MetodoCargas& metodo) {
    const ResultadoTemporal r =
        rellenar_temporal(e.cadena_conexion_datos, proyecto_abierto(e), metodo);
    // The state changes after this point, so a refusal or an exception keeps the session's totals,
    // city and supplements as they were.
    if (!r.mensaje.isEmpty()) return r.mensaje;
    e.ciudad_proyecto = r.proyecto.ciudad;
    e.w_total_proyecto = r.totales.w_total_proyecto;
    e.superficie_total_proyecto = r.totales.superficie_total_proyecto;
    e.suplemento_intermitencia = 0;
    e.suplemento_otros = 0;
    return {};
}

QString ciudad_guardada(const QString& cadena, const QString& num_proyecto) {
    return bd::valor(cadena,
                     QStringLiteral("select situacion from DatosProyecto where num_proyecto = ?"),
                     {num_proyecto})
        .toString();
}

QString aviso_ciudad_cambiada(const QString& antes, const QString& ahora) {
    if (antes == ahora) return {};
    return QStringLiteral(
               "Otro usuario ha cambiado la ciudad del proyecto a «%1»: las cargas térmicas se "
               "han calculado para ella.")
        .arg(ahora);
}

QStringList quitar_locales_eliminados(EstadoAplicacion& e) {
    const QString& cadena = e.cadena_conexion_datos;
    // A project renumbered leaves every row under its old number: that is the project's
    // news, not its rooms'.
    const QString eliminados = QStringLiteral(
        "id_local > 0 and exists (select 1 from DatosProyecto d where d.num_proyecto = "
        "Temporal.num_proyecto) and not exists (select 1 from Locales l where l.id_local = "
        "Temporal.id_local and l.num_proyecto = Temporal.num_proyecto)");
    QStringList nombres;
    bd::en_transaccion(cadena, [&] {
        // The names must be read before the delete takes their rows away. Both statements share
        // one condition and one transaction, so the rows named are the rows removed.
        for (const QSqlRecord& f :
             bd::filas(cadena, QStringLiteral("select denominacion from Temporal where ") +
                                   eliminados + QStringLiteral(" order by planta, local")))
            nombres << f.value(0).toString();
        if (!nombres.isEmpty())
            bd::ejecutar(cadena, QStringLiteral("delete from Temporal where ") + eliminados);
    });
    if (nombres.isEmpty()) return nombres;
    // A sum over no rows is NULL; coalesce makes it 0, so removing the last room leaves both
    // totals at 0.
    const std::optional<QSqlRecord> t = bd::primera_fila(
        cadena, QStringLiteral("select coalesce(sum(w_total), 0), coalesce(sum(superficie), 0) "
                               "from Temporal where id_local > 0"));
    if (t) {
        e.w_total_proyecto = t->value(0).toDouble();
        e.superficie_total_proyecto = t->value(1).toDouble();
    }
    return nombres;
}

ProyectoComprobado comprobar_proyecto_abierto(EstadoAplicacion& e) {
    // Existence comes first: without its project row the removal below matches no room, and a
    // deleted project would go unreported.
    if (!existe_proyecto(e.cadena_conexion_datos, e.num_proyecto_actual))
        return {true, aviso_proyecto_ausente(e.num_proyecto_actual)};
    return {false, aviso_locales_eliminados(quitar_locales_eliminados(e))};
}

namespace {

// The room l's row t of the working table holds its loads as stored: the load the last
// computation stored and the surfaces its W/m² was made from (the extended method's floor
// area its own; the tabulated method reads no furnished area). A load computed again by
// another user over another surface keeps its watts, not its W/m².
QString fila_de_cargas_guardadas() {
    // A fragment for a query that names the room l and the working row t. Up to half a watt of
    // difference is accepted: 1200.4 against a stored 1200 passes, 1201 does not. A null w_total
    // counts as 0, and a room with no stored load passes this test. IS NOT 1 is also true for
    // NULL, so the furnished area is compared while no method is chosen. A room without a
    // Cargas_Local row passes the floor area test.
    return QStringLiteral(
               "(l.w_carga IS NULL OR ABS(COALESCE(t.w_total, 0) - l.w_carga) <= 0.5) "
               "AND NOT %1 AND NOT (%2 AND EXISTS (SELECT 1 FROM DatosProyecto p "
               "WHERE p.num_proyecto = l.num_proyecto AND p.tipo_calculo_cargas IS NOT 1)) "
               "AND NOT EXISTS (SELECT 1 FROM DatosProyecto p "
               "JOIN Cargas_Local g ON g.id_local = l.id_local WHERE p.num_proyecto = "
               "l.num_proyecto AND p.tipo_calculo_cargas = 2 AND %3)")
        .arg(hecho_con::distinto_vacio_cero(QStringLiteral("t.superficie"),
                                            QStringLiteral("l.superficie")),
             hecho_con::distinto_vacio_cero(QStringLiteral("t.sup_muebles"),
                                            QStringLiteral("l.sup_muebles")),
             hecho_con::distinto_vacio_cero(QStringLiteral("t.sup_suelo"),
                                            QStringLiteral("g.sup_suelo")));
}

// The refusal for loads out of date, then for the rooms that meet `condicion`.
QString motivo_cargas(const QString& cadena, const QString& num_proyecto, const QString& para,
                      const QString& condicion) {
    const std::vector<CargasDesfasadas> desfasadas = cargas_desfasadas(cadena, num_proyecto);
    // Outdated loads come first: a row may equal the stored load while both are behind their
    // inputs, which comparing rows cannot show.
    if (!desfasadas.empty()) return mensaje_cargas_desfasadas(desfasadas, para);
    const std::vector<LocalDesfasado> otras = locales_donde(cadena, num_proyecto, condicion);
    if (otras.empty()) return {};
    // One call to arg puts in the three texts and does not look for markers in what it inserts, so
    // a room name holding %2 stays as typed.
    return QStringLiteral(
               "Las cargas térmicas de esta sesión no son las guardadas del proyecto "
               "para %1: se calcularon de nuevo o no se han calculado aquí.\n%2 antes de %3.")
        .arg(nombrar_locales(otras),
             paso_que_rehace_cargas(metodo_de_proyecto(cadena, num_proyecto) ==
                                    MetodoCalculo::manual),
             para);
}

}  // namespace

QString motivo_cargas_de_pantalla(const QString& cadena, const QString& num_proyecto,
                                  const QString& para) {
    // NOT EXISTS around the whole match catches a room with no row, one whose row carries another
    // project number and one whose load or surfaces differ.
    return motivo_cargas(cadena, num_proyecto, para,
                         QStringLiteral("l.id_local > 0 AND NOT EXISTS (SELECT 1 FROM Temporal t "
                                        "WHERE t.id_local = l.id_local AND t.num_proyecto = "
                                        "l.num_proyecto AND %1)")
                             .arg(fila_de_cargas_guardadas()));
}

QString motivo_filas_de_otras_cargas(const QString& cadena, const QString& num_proyecto,
                                     const QString& para) {
    // Needs a row to object to: a room absent from Temporal is passed over here. The row's project
    // number is not tested, so one left by another project under the same id_local is compared
    // too.
    return motivo_cargas(cadena, num_proyecto, para,
                         QStringLiteral("l.id_local > 0 AND EXISTS (SELECT 1 FROM Temporal t "
                                        "WHERE t.id_local = l.id_local AND NOT (%1))")
                             .arg(fila_de_cargas_guardadas()));
}

std::optional<MetodoCalculo> metodo_de_proyecto(const QString& cadena,
                                                const QString& num_proyecto) {
    const QVariant v = bd::valor(
        cadena,
        QStringLiteral("select tipo_calculo_cargas from DatosProyecto where num_proyecto = ?"),
        {num_proyecto});
    if (v.isNull()) return std::nullopt;
    // The numbers are mapped one by one, not cast, so a stored 7, or a text that toInt turns into
    // 0, gives no method instead of an invalid enumerator.
    switch (v.toInt()) {
        case 1:
            return MetodoCalculo::tabulado;
        case 2:
            return MetodoCalculo::ampliado;
        case 3:
            return MetodoCalculo::manual;
        default:
            return std::nullopt;
    }
}

bool guardar_metodo_de_proyecto(const QString& cadena, const QString& num_proyecto,
                                MetodoCalculo metodo) {
    const QString sql =
        metodo == MetodoCalculo::tabulado
            ? QStringLiteral(
                  "update DatosProyecto set tipo_calculo_cargas = ?, aislada = 0, "
                  "acristalada = 0, orientacion = 0 where num_proyecto = ?")
            : QStringLiteral(
                  "update DatosProyecto set tipo_calculo_cargas = ? where num_proyecto = ?");
    // The enumerator's own number is stored and metodo_de_proyecto reads it back, so renumbering
    // the enum would change the method of projects already saved.
    return bd::ejecutar(cadena, sql, {static_cast<int>(metodo), num_proyecto}).numRowsAffected() >
           0;
}

}  // namespace calvidro
