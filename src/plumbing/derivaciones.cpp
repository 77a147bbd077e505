/*
 * Reads and checks branch lengths, and keeps Temporal_locales_fonta, the working copy of a
 * project's wet rooms, in step with locales_fonta. Typed and stored lengths share one parser, but
 * only typed ones are held to the upper limit. The copy is filled first; later one function
 * removes rows whose stored room is gone, and another compares the rooms present in both tables,
 * looks for added ones and refills the copy when it finds a difference. Both return room numbers,
 * gathered before the rows that show the difference are overwritten or deleted.
 */
#include "plumbing/derivaciones.h"

#include <QSqlRecord>
#include <cmath>
#include <limits>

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
    // NaN needs the isfinite test, because a comparison with 0 would let it through. Zero is a
    // valid length.
    if (!x || !std::isfinite(*x) || *x < 0) return std::nullopt;
    return x;
}

// A stored length: older rows may hold text, and lengths beyond what is typed today.
std::optional<double> longitud_escrita(const QString& texto) {
    if (texto.trimmed().isEmpty()) return std::nullopt;
    return no_negativo(leer_numero_es(texto));
}

// A wet room's number as the windows show it.
QString nombre_local_fonta(const QVariant& local) {
    const std::optional<double> n = bd::numero(local);
    return n ? numero_es(*n) : local.toString();
}

}  // namespace

QString mensaje_distancias_no_validas() {
    return QStringLiteral("Introduzca correctamente las distancias.");
}

std::optional<double> leer_longitud_derivacion(const QString& texto) {
    const std::optional<double> m = longitud_escrita(texto);
    // The lower limit is already kept by longitud_escrita, so 0 and 500 pass and 500,01 does not.
    if (!m || *m > kRangoDerivacion.maximo) return std::nullopt;
    return m;
}

// The typed value is not passed in: NaN lies outside every range, so the text depends only on the
// room and the limits.
QString motivo_longitud_derivacion(const QVariant& local) {
    return fuera_de_rango(QStringLiteral("m. Derivacion del local %1").arg(nombre_local_fonta(local)),
                          std::numeric_limits<double>::quiet_NaN(), kRangoDerivacion);
}

std::optional<double> longitud_guardada(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid()) return std::nullopt;
    const int tipo = valor.typeId();
    // Text goes through the decimal-comma parser, other types through bd::numero. Neither path
    // applies kRangoDerivacion, so a stored 600 still counts as a length although it could not be
    // typed today.
    if (tipo == QMetaType::QString || tipo == QMetaType::QByteArray)
        return longitud_escrita(valor.toString());
    return no_negativo(bd::numero(valor));
}

bool longitudes_completas(const std::vector<QVariant>& longitudes) {
    // Without this test a project with no rooms would pass the loop and count as complete.
    if (longitudes.empty()) return false;
    for (const QVariant& v : longitudes)
        if (!longitud_guardada(v)) return false;
    return true;
}

// Applies the same tests as longitudes_completas, so the two agree on whether the step may go on;
// only the first room lacking a length is named.
QString motivo_longitudes_incompletas(const std::vector<LongitudDeLocal>& locales) {
    if (locales.empty()) return mensaje_distancias_no_validas();
    for (const LongitudDeLocal& l : locales)
        if (!longitud_guardada(l.metros)) return motivo_longitud_derivacion(l.local);
    return {};
}

int rellenar_temporal_locales_fonta(const QString& cadena, const QString& num_proyecto) {
    return bd::en_transaccion(cadena, [&] {
        // Has no project filter: rows of any other project go too, so the table holds one project
        // at a time.
        bd::ejecutar(cadena, QStringLiteral("delete from Temporal_locales_fonta"));
        // The one column list fills both %1 places, which keeps target and source columns aligned.
        // The first bound number is the value written in each row, the second selects the rooms.
        // Inserting by id_local lets later reads recover that order through rowid.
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

// A row counts as deleted when its room is no longer in locales_fonta while its project is still
// in DatosProyecto; without the second condition, removing a project would report all its rooms.
QStringList quitar_locales_fonta_eliminados(const QString& cadena, const QString& num_proyecto) {
    // A project renumbered or deleted is the project's news, not its rooms'.
    const QString eliminados = QStringLiteral(
        "num_proyecto = ? and exists (select 1 from DatosProyecto d where d.num_proyecto = "
        "Temporal_locales_fonta.num_proyecto) and not exists (select 1 from locales_fonta l "
        "where l.id_local = Temporal_locales_fonta.id_local and l.num_proyecto = "
        "Temporal_locales_fonta.num_proyecto)");
    QStringList nombres;
    bd::en_transaccion(cadena, [&] {
        for (const QSqlRecord& f : bd::filas(cadena,
                                             QStringLiteral("select local from "
                                                            "Temporal_locales_fonta where ") +
                                                 eliminados + QStringLiteral(" order by rowid"),
                                             {num_proyecto}))
            nombres << nombre_local_fonta(f.value(0));
        // Reuses the condition of the select above, so the rows removed are the ones just named.
        if (!nombres.isEmpty())
            bd::ejecutar(cadena, QStringLiteral("delete from Temporal_locales_fonta where ") +
                                     eliminados,
                         {num_proyecto});
    });
    return nombres;
}

// Call quitar_locales_fonta_eliminados first when deleted rooms must be named: a refill here drops
// their rows without listing them, and that function would then find nothing.
LocalesFontaReleidos releer_locales_fonta_cambiados(const QString& cadena,
                                                    const QString& num_proyecto) {
    QStringList distintas;
    // Builds one test per copied column, such as "t.qt is not l.qt". With "is not", null against a
    // value counts as a difference and two nulls do not; "<>" would miss a length that was null
    // and has since been entered.
    for (const QString& c : kColumnas.split(QLatin1Char(',')))
        distintas << QStringLiteral("t.%1 is not l.%1").arg(c.trimmed());
    LocalesFontaReleidos r;
    bd::en_transaccion(cadena, [&] {
        for (const QSqlRecord& f : bd::filas(
                 cadena,
                 QStringLiteral("select l.local from locales_fonta l join Temporal_locales_fonta t "
                                "on t.id_local = l.id_local and t.num_proyecto = l.num_proyecto "
                                "where l.num_proyecto = ? and (%1) order by t.rowid")
                     .arg(distintas.join(QStringLiteral(" or "))),
                 {num_proyecto}))
            r.cambiados << nombre_local_fonta(f.value(0));
        const QString faltan = QStringLiteral(
            "from locales_fonta l where l.num_proyecto = ? and not exists (select 1 from "
            "Temporal_locales_fonta t where t.id_local = l.id_local and t.num_proyecto = "
            "l.num_proyecto)");
        // A table that holds none of the project's rooms was not filled for it: nothing to
        // tell, it is filled.
        if (!bd::existe(
                cadena,
                QStringLiteral("select 1 from Temporal_locales_fonta where num_proyecto = ?"),
                {num_proyecto})) {
            // With no stored rooms either, the table is left untouched. The result stays empty in
            // both cases, since the join above could match nothing.
            if (bd::existe(cadena, QStringLiteral("select 1 ") + faltan, {num_proyecto}))
                rellenar_temporal_locales_fonta(cadena, num_proyecto);
            return;
        }
        for (const QSqlRecord& f : bd::filas(cadena,
                                             QStringLiteral("select l.local ") + faltan +
                                                 QStringLiteral(" order by l.id_local"),
                                             {num_proyecto}))
            r.anadidos << nombre_local_fonta(f.value(0));
        // Must come last, as a refill erases the differences the lists are read from. Rooms that
        // were only deleted do not trigger it.
        if (!r.vacio()) rellenar_temporal_locales_fonta(cadena, num_proyecto);
    });
    return r;
}

QString aviso_locales_fonta_releidos(const LocalesFontaReleidos& r) {
    QStringList lineas;
    for (const QString& n : r.cambiados)
        lineas << QStringLiteral(
                      "El local «%1» ha sido modificado por otro usuario: los cálculos y los "
                      "informes del proyecto lo toman tal como está guardado ahora.")
                      .arg(n);
    for (const QString& n : r.anadidos)
        lineas << QStringLiteral(
                      "El local «%1» ha sido añadido por otro usuario: se incluye en los cálculos "
                      "y los informes del proyecto.")
                      .arg(n);
    return lineas.join(QLatin1Char('\n'));
}

}  // namespace calvidro
