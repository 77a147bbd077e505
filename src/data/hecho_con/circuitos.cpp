/*
 * Tells whether a room's circuits still match the data they were designed from, by comparing the
 * de_* columns stamped on each circuit with the room, project and extended loads as stored now. A
 * design can take its snapshot with leer_entradas_local and, once its circuits are written, hand
 * it to sellar_circuitos_local, whose UPDATE reaches only rows that already exist. From then on
 * entradas_comparadas pairs stamp and current value as SQL tests, and circuito_desfasado joins
 * them into the one predicate that the room and project queries share. The fragments rely on the
 * aliases c, l, p and g, so a query that embeds them must supply those tables.
 */
#include "data/hecho_con/circuitos.h"

#include <QSqlRecord>
#include <QStringList>

#include "data/bd.h"
#include "data/hecho_con/comparar.h"

namespace calvidro {

using hecho_con::bano_de_local;
using hecho_con::carga_actual;
using hecho_con::distinto;
using hecho_con::distinto_vacio_cero;
using hecho_con::metros_distintos;
using hecho_con::texto_distinto;

namespace {

// Each input the design reads, named as the user sees it, with "the stamp of circuit c
// differs from the room l, its extended loads g (read under the extended method only) and
// its project p as they stand": exactly what the design reads, so that a covering renamed
// at the same R, a type that keeps the room's bathroom mark and perimeter zone, or a
// distance typed within the same whole metre leaves the circuits as they are.
struct EntradaComparada {
    // UTF-8 text and not unique: the covering's R is listed once for the room and once for its
    // extended loads.
    const char* nombre;
    // SQL over the aliases c, l, g and p. It can come out NULL when a column is empty, and callers
    // take that as no difference.
    QString distinta;
};

std::vector<EntradaComparada> entradas_comparadas(const QString& cadena) {
    // IS gives 0 or 1 even for a NULL type, so both sides compare as flags: going from one
    // ordinary type to another is 0 <> 0, and only entering or leaving the perimeter zone counts.
    const QString perimetral = QStringLiteral("IS 'Zona Perimetral'");
    // Holds only if the design had extended loads and the project still uses method 2, so edits to
    // g under another method leave the circuits alone. The %1 left in it takes the actual test.
    const QString ampliadas = QStringLiteral("(c.de_cargas <> 0 AND p.tipo_calculo_cargas = 2 AND %1)");
    const QString carga = carga_actual(bd::existe_tabla(cadena, QStringLiteral("Temporal")));
    // An empty supply temperature, distance or load switches its own test off instead of counting
    // as a change. The load has half a watt of play: a design made for 1200 W stands at 1200.4 and
    // is out of date at 1201. A new entry that reads a de_ column needs that column written in
    // both branches of sellar_circuitos_local.
    return {
        // The circuit's own floor is the one whose collector the design put it on (a
        // circuit written without one is on none to compare).
        {"planta", QStringLiteral("(c.planta IS NOT NULL AND %1)")
                       .arg(distinto_vacio_cero(QStringLiteral("c.planta"),
                                                QStringLiteral("l.planta")))},
        {"superficie", distinto_vacio_cero(QStringLiteral("c.de_superficie"),
                                           QStringLiteral("l.superficie"))},
        {"superficie amueblada", distinto_vacio_cero(QStringLiteral("c.de_sup_muebles"),
                                                     QStringLiteral("l.sup_muebles"))},
        {"resistencia térmica del pavimento",
         distinto_vacio_cero(QStringLiteral("c.de_r_pavimento"), QStringLiteral("l.r_pavimento"))},
        {"tipo", QStringLiteral("((c.de_tipo_local %1) <> (l.tipo_local %1))").arg(perimetral)},
        {"temperatura", distinto_vacio_cero(QStringLiteral("c.de_temp_interior"),
                                            QStringLiteral("l.temp_interior"))},
        {"local de baño", QStringLiteral("(c.de_bano IS NOT %1)").arg(bano_de_local)},
        {"distancia al colector",
         QStringLiteral("(l.d_a_colector IS NOT NULL AND %1)")
             .arg(metros_distintos(QStringLiteral("c.de_d_a_colector"),
                                   QStringLiteral("l.d_a_colector")))},
        {"cargas ampliadas", ampliadas.arg(QStringLiteral("g.id_local IS NULL"))},
        {"resistencia térmica del pavimento",
         ampliadas.arg(distinto_vacio_cero(QStringLiteral("c.de_r_pavimento_cargas"),
                                           QStringLiteral("g.r_pavimento")))},
        {"temperatura del terreno",
         ampliadas.arg(distinto(QStringLiteral("c.de_temp_suelo"), QStringLiteral("g.temp_suelo")))},
        {"tubo", texto_distinto(QStringLiteral("c.de_tubo"), QStringLiteral("p.tipo_tubo_proy"))},
        {"placa", texto_distinto(QStringLiteral("c.de_placa"), QStringLiteral("p.tipo_placa"))},
        {"ciudad del proyecto",
         texto_distinto(QStringLiteral("c.de_situacion"), QStringLiteral("p.situacion"))},
        {"temperatura de impulsión",
         QStringLiteral("(p.temp_impulsion_proy IS NOT NULL AND %1)")
             .arg(distinto(QStringLiteral("c.de_temp_impulsion"),
                           QStringLiteral("p.temp_impulsion_proy")))},
        {"carga térmica", QStringLiteral("(c.de_w_total IS NOT NULL AND %1 IS NOT NULL "
                                         "AND ABS(c.de_w_total - %1) > 0.5)")
                              .arg(carga)},
    };
}

// Correlated with the outer circuit c and left open after its WHERE for more conditions. The LEFT
// JOIN keeps rooms without extended loads, which lets "g.id_local IS NULL" report that they are
// gone; with an inner join that row would vanish and the change with it.
const QString kDesdeLocal = QStringLiteral(
    "FROM Locales l JOIN DatosProyecto p ON p.num_proyecto = l.num_proyecto "
    "LEFT JOIN Cargas_Local g ON g.id_local = l.id_local WHERE l.id_local = c.id_local");

// A circuit c is out of date when an input it was designed from differs now, or when an
// earlier build marked it. Circuits stamped by no design (an earlier build's, before their
// inputs were kept) are compared by the share of the load each was designed for: load / n,
// to the watt.
QString circuito_desfasado(const QString& cadena) {
    // The tests are ORed, so one true test is enough and a NULL one cannot hide it.
    QStringList distintas;
    for (const EntradaComparada& e : entradas_comparadas(cadena)) distintas << e.distinta;
    // The share test serves circuits with no recorded load. With 1001.0 W over 2 circuits the
    // share is 500.5, so one designed for 500 or 501 passes, the extra 0.0001 absorbing
    // floating-point noise; at 1003.0 W the share is 501.5 and the one at 500 is out of date. The
    // count includes c itself, so the division never meets zero.
    return QStringLiteral(
               "(c.desfasado <> 0 OR EXISTS (SELECT 1 %1 "
               "AND ((c.entradas_de <> 0 AND (%2)) "
               "OR (c.de_w_total IS NULL AND c.w_proy_circuito IS NOT NULL AND %3 IS NOT NULL "
               "AND ABS(c.w_proy_circuito - %3 / (SELECT COUNT(*) FROM DatosSR_Local n "
               "WHERE n.id_local = c.id_local)) > 0.5001))))")
        .arg(kDesdeLocal, distintas.join(QStringLiteral(" OR ")),
             carga_actual(bd::existe_tabla(cadena, QStringLiteral("Temporal"))));
}

}  // namespace

QStringList entradas_desfasadas(const QString& cadena, long long id_local) {
    // Each comparison becomes one column of a single row, so column i answers for es[i]. The first
    // stamped circuit stands for the room, because sellar_circuitos_local gives all its circuits
    // the same room and project values.
    const std::vector<EntradaComparada> es = entradas_comparadas(cadena);
    QStringList columnas;
    // COALESCE turns an undecided NULL into 0, the same reading that circuito_desfasado gets from
    // its WHERE.
    for (const EntradaComparada& e : es)
        columnas << QStringLiteral("COALESCE(%1, 0)").arg(e.distinta);
    const std::optional<QSqlRecord> f = bd::primera_fila(
        cadena,
        QStringLiteral("SELECT %1 FROM DatosSR_Local c JOIN Locales l ON l.id_local = c.id_local "
                       "JOIN DatosProyecto p ON p.num_proyecto = l.num_proyecto "
                       "LEFT JOIN Cargas_Local g ON g.id_local = l.id_local "
                       "WHERE c.id_local = ? AND c.entradas_de <> 0 "
                       "ORDER BY c.n_circuito, c.id_circuito LIMIT 1")
            .arg(columnas.join(QStringLiteral(", "))),
        {id_local});
    QStringList r;
    // With no stamped circuit there is nothing to name, even if the room is out of date by its
    // mark or by its share of the load.
    if (!f) return r;
    // Follows the order of the list and names the covering's R once when both of its tests are
    // true.
    for (std::size_t i = 0; i < es.size(); ++i)
        if (f->value(static_cast<int>(i)).toInt() != 0 && !r.contains(QString::fromUtf8(es[i].nombre)))
            r << QString::fromUtf8(es[i].nombre);
    return r;
}

std::vector<LocalDesfasado> locales_donde(const QString& cadena, const QString& num_proyecto,
                                          const QString& condicion) {
    std::vector<LocalDesfasado> r;
    // `condicion` is spliced in as SQL and must bring no ? of its own, since only the project
    // number is bound. The parentheses keep an OR inside it from reaching past the project filter.
    for (const QSqlRecord& f :
         bd::filas(cadena,
                   QStringLiteral("SELECT l.id_local, l.planta, l.local, l.denominacion "
                                  "FROM Locales l WHERE l.num_proyecto = ? AND (%1) "
                                  "ORDER BY l.planta, l.local, l.id_local")
                       .arg(condicion),
                   {num_proyecto}))
        r.push_back({f.value(0).toLongLong(), f.value(1).toInt(), f.value(2).toInt(),
                     f.value(3).toString()});
    return r;
}

std::vector<LocalDesfasado> locales_desfasados(const QString& cadena,
                                              const QString& num_proyecto) {
    // EXISTS lists a room once however many of its circuits are out of date. The predicate opens
    // its own l in a subquery, which hides this outer one there; c.id_local ties both to the same
    // room.
    return locales_donde(cadena, num_proyecto,
                         QStringLiteral("EXISTS (SELECT 1 FROM DatosSR_Local c "
                                        "WHERE c.id_local = l.id_local AND %1)")
                             .arg(circuito_desfasado(cadena)));
}

bool local_desfasado(const QString& cadena, long long id_local) {
    // One out-of-date circuit is enough, and a room without circuits gives false.
    return bd::existe(
        cadena,
        QStringLiteral("SELECT 1 FROM DatosSR_Local c WHERE c.id_local = ? AND %1")
            .arg(circuito_desfasado(cadena)),
        {id_local});
}

QString nombrar_locales(const std::vector<LocalDesfasado>& locales) {
    QStringList nombres;
    // The name goes in last, so a "%1" typed in it is not taken for a placeholder by a later
    // arg().
    for (const LocalDesfasado& l : locales)
        nombres << QStringLiteral("P%1 L%2 %3").arg(l.planta).arg(l.local).arg(l.denominacion);
    return nombres.join(QStringLiteral(", "));
}

QString nombrar_locales_cambiados(const std::vector<LocalCambiado>& locales) {
    QStringList nombres;
    for (const LocalCambiado& l : locales) {
        QString n = nombrar_locales({l.local});
        // Without named changes the room stands alone, with no empty parentheses after it.
        if (!l.cambios.isEmpty())
            n += QStringLiteral(" (%1)").arg(l.cambios.join(QStringLiteral(", ")));
        nombres << n;
    }
    return nombres.join(QStringLiteral(", "));
}

std::vector<LocalCambiado> leer_locales_cambiados(const QString& cadena,
                                                  const QString& num_proyecto) {
    std::vector<LocalCambiado> r;
    // Costs one further query per out-of-date room; hay_locales_desfasados answers the plain yes
    // or no with a single one.
    for (const LocalDesfasado& l : locales_desfasados(cadena, num_proyecto))
        r.push_back({l, entradas_desfasadas(cadena, l.id_local)});
    return r;
}

bool hay_locales_desfasados(const QString& cadena, const QString& num_proyecto) {
    // Filters on the circuit's own num_proyecto, whereas locales_desfasados goes through the
    // room's, so both agree as long as the two columns hold the same project.
    return bd::existe(cadena,
                      QStringLiteral("SELECT 1 FROM DatosSR_Local c WHERE c.num_proyecto = ? "
                                     "AND %1")
                          .arg(circuito_desfasado(cadena)),
                      {num_proyecto});
}

QString firma_circuitos_local(const QString& cadena, long long id_local) {
    // quote() writes NULL as a word; without it one empty column would make the circuit's whole
    // text NULL and group_concat would skip that circuit. The inner ORDER BY fixes the sequence,
    // and a room without circuits gives an empty text.
    return bd::valor(
               cadena,
               QStringLiteral(
                   "SELECT group_concat(f, '|') FROM (SELECT quote(n_circuito) || quote(va) || "
                   "quote(dist_a_colector) || quote(n_colector) || quote(l_circuito) || "
                   "quote(anulado) || quote(cto_unido) || "
                   "quote(tipo_tubo) || quote(tipo_placa) || quote(paso_a_mano) || "
                   "quote(circuitos_a_mano) || quote(distancia_a_mano) || "
                   "quote(distancia_local_a_mano) || quote(salto_a_mano) AS f "
                   "FROM DatosSR_Local WHERE id_local = ? ORDER BY n_circuito, id_circuito)"),
               {id_local})
        .toString();
}

std::optional<EntradasLocal> leer_entradas_local(const QString& cadena, long long id_local) {
    // The reads below go by position, so a column added in the middle shifts every index after it.
    // The LEFT JOINs still return a room that lacks its project row or extended loads.
    const std::optional<QSqlRecord> f = bd::primera_fila(
        cadena,
        QStringLiteral("SELECT l.num_proyecto, l.planta, l.local, l.denominacion, l.superficie, "
                       "l.sup_muebles, l.pavimento, l.r_pavimento, l.tipo_local, "
                       "l.temp_interior, %1, g.id_local IS NOT NULL, g.pavimento, "
                       "g.r_pavimento, g.temp_suelo, COALESCE(p.tipo_calculo_cargas = 2, 0), "
                       "p.situacion, %2, l.d_a_colector, p.temp_impulsion_proy FROM Locales l "
                       "LEFT JOIN DatosProyecto p ON p.num_proyecto = l.num_proyecto "
                       "LEFT JOIN Cargas_Local g ON g.id_local = l.id_local "
                       "WHERE l.id_local = ?")
            .arg(bano_de_local, carga_actual(bd::existe_tabla(cadena, QStringLiteral("Temporal")),
                                             QStringLiteral("l.id_local"))),
        {id_local});
    if (!f) return std::nullopt;
    EntradasLocal e;
    e.num_proyecto = f->value(0).toString();
    e.planta = f->value(1).toInt();
    e.local = f->value(2).toInt();
    e.denominacion = f->value(3).toString();
    // Kept as QVariant so that an empty column stays NULL and is stamped back as NULL, not as 0.
    e.superficie = f->value(4);
    e.sup_muebles = f->value(5);
    e.pavimento = f->value(6);
    e.r_pavimento = f->value(7);
    e.tipo_local = f->value(8);
    e.temp_interior = f->value(9);
    e.bano = f->value(10).toInt() != 0;
    e.cargas = f->value(11).toInt() != 0;
    e.pavimento_cargas = f->value(12);
    e.r_pavimento_cargas = f->value(13);
    e.temp_suelo = f->value(14);
    e.ampliado = f->value(15).toInt() != 0;
    e.situacion = f->value(16);
    e.w_total = f->value(17);
    e.d_a_colector = f->value(18);
    e.temp_impulsion = f->value(19);
    // Comes from a second query, so the room and its circuits are not read in one statement.
    e.circuitos = firma_circuitos_local(cadena, id_local);
    return e;
}

// Either branch sets entradas_de, which moves the circuits to the input-by-input comparison, and
// clears the mark in desfasado. Both must write the same columns.
void sellar_circuitos_local(const QString& cadena, long long id_local, const DisenadoCon& d) {
    if (d.local) {
        // Exactly what the design read, whatever is stored by now.
        const EntradasLocal& l = *d.local;
        // Values bind by position. Supply temperature and load come from `d`, not from the fields
        // of `l`. For a room without a distance each circuit is stamped with its own: at 7 m,
        // typing 7 later changes nothing, while typing 9 puts it out of date.
        bd::ejecutar(
            cadena,
            QStringLiteral(
                "UPDATE DatosSR_Local SET entradas_de = 1, desfasado = 0, de_superficie = ?, "
                "de_sup_muebles = ?, de_pavimento = ?, de_r_pavimento = ?, de_tipo_local = ?, "
                "de_temp_interior = ?, de_bano = ?, de_d_a_colector = COALESCE(?, dist_a_colector), "
                "de_cargas = ?, de_pavimento_cargas = ?, de_r_pavimento_cargas = ?, "
                "de_temp_suelo = ?, de_situacion = ?, de_tubo = ?, de_placa = ?, "
                "de_temp_impulsion = ?, de_w_total = ? WHERE id_local = ?"),
            {l.superficie, l.sup_muebles, l.pavimento, l.r_pavimento, l.tipo_local, l.temp_interior,
             l.bano ? 1 : 0, l.d_a_colector, l.cargas ? 1 : 0, l.pavimento_cargas, l.r_pavimento_cargas,
             l.temp_suelo, l.situacion, d.tubo, d.placa, d.temp_impulsion_c, d.w_total_w,
             id_local});
        return;
    }
    // Templates for correlated subqueries, with the column name as %1; each gives NULL when its
    // row does not exist.
    const QString de_local =
        QStringLiteral("(SELECT l.%1 FROM Locales l WHERE l.id_local = DatosSR_Local.id_local)");
    const QString de_cargas = QStringLiteral(
        "(SELECT g.%1 FROM Cargas_Local g WHERE g.id_local = DatosSR_Local.id_local)");
    const QString de_proyecto = QStringLiteral(
        "(SELECT p.%1 FROM DatosProyecto p WHERE p.num_proyecto = DatosSR_Local.num_proyecto)");
    // The first arg() call fills %1 to %9 and the second %10 to %12, so no text inserted by the
    // first may contain a placeholder. The numbers do not follow the order of the statement: %12,
    // the distance, comes before %8.
    bd::ejecutar(
        cadena,
        QStringLiteral(
            "UPDATE DatosSR_Local SET entradas_de = 1, desfasado = 0, de_superficie = %1, "
            "de_sup_muebles = %2, de_pavimento = %3, de_r_pavimento = %4, de_tipo_local = %5, "
            "de_temp_interior = %6, de_bano = (SELECT %7 FROM Locales l "
            "WHERE l.id_local = DatosSR_Local.id_local), de_d_a_colector = COALESCE(%12, "
            "dist_a_colector), "
            "de_cargas = EXISTS (SELECT 1 FROM Cargas_Local g "
            "WHERE g.id_local = DatosSR_Local.id_local), de_pavimento_cargas = %8, "
            "de_r_pavimento_cargas = %9, de_temp_suelo = %10, de_situacion = %11, de_tubo = ?, "
            "de_placa = ?, de_temp_impulsion = ?, de_w_total = ? WHERE id_local = ?")
            .arg(de_local.arg(QStringLiteral("superficie")),
                 de_local.arg(QStringLiteral("sup_muebles")),
                 de_local.arg(QStringLiteral("pavimento")),
                 de_local.arg(QStringLiteral("r_pavimento")),
                 de_local.arg(QStringLiteral("tipo_local")),
                 de_local.arg(QStringLiteral("temp_interior")), bano_de_local,
                 de_cargas.arg(QStringLiteral("pavimento")),
                 de_cargas.arg(QStringLiteral("r_pavimento")))
            .arg(de_cargas.arg(QStringLiteral("temp_suelo")),
                 de_proyecto.arg(QStringLiteral("situacion")),
                 de_local.arg(QStringLiteral("d_a_colector"))),
        {d.tubo, d.placa, d.temp_impulsion_c, d.w_total_w, id_local});
}

void guardar_carga_local(const QString& cadena, long long id_local, const QVariant& w) {
    // Leaves the row untouched when the load is the same. IS NOT also works with NULL, so a first
    // load replaces an empty one and a null `w` clears it; with <> neither would match.
    bd::ejecutar(cadena,
                 QStringLiteral("UPDATE Locales SET w_carga = ? WHERE id_local = ? "
                                "AND w_carga IS NOT ?"),
                 {w, id_local, w});
}

}  // namespace calvidro
