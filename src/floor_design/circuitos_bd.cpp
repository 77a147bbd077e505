/*
 * Reads the catalogue boards, pipes, pitches and limits that a circuit design starts from, and
 * stores the designed circuits of a room in DatosSR_Local. A design flows through
 * disenar_y_guardar_local: disenar_local computes the set, and reemplazar_circuitos_local swaps it
 * for the stored one inside one transaction. That swap guards against other users twice:
 * comprobar_lo_leido compares what the design read before the old rows go, and the stamp put on
 * the new rows is checked after they are in. Either check throws ErrorEntradasCambiadas from
 * inside the transaction. Readers report a missing board or limit as a FalloDiseno instead of
 * throwing.
 */
#include "floor_design/circuitos_bd.h"

#include <QSqlRecord>
#include <algorithm>

#include "data/bd.h"
#include "data/por_defecto.h"
#include "data/hecho_con/circuitos.h"
#include "data/tablas_proyecto.h"

namespace calvidro {

namespace {

// An absent optional becomes an invalid QVariant, which Qt binds as SQL NULL. A circuit without a
// collector number is thus stored as unknown and not as collector 0.
QVariant o_nulo(const std::optional<int>& v) {
    return v ? QVariant(*v) : QVariant();
}
QVariant o_nulo(const std::optional<double>& v) {
    return v ? QVariant(*v) : QVariant();
}

// "a", "a y b", "a, b y c".
QString lista(const QStringList& partes) {
    // With one part the join returns it unchanged and with none it returns an empty text; this
    // also keeps back() below from running on an empty list.
    if (partes.size() < 2) return partes.join(QString());
    return QStringList(partes.mid(0, partes.size() - 1)).join(QStringLiteral(", ")) +
           QStringLiteral(" y ") + partes.back();
}

}  // namespace

// The changed names go to the base class twice: joined by bare commas, and inside the user's
// sentence as a Spanish list, such as "temperatura de impulsión y circuitos". They are %1 although
// they come last in the sentence, and planta and local fill %3 and %4 afterwards.
ErrorEntradasCambiadas::ErrorEntradasCambiadas(const EntradasLocal& l, const QStringList& c)
    : bd::ErrorConcurrencia(
          QStringLiteral("Los datos del local han cambiado desde que se leyeron"), c.join(u','),
          QStringLiteral("Otro usuario ha cambiado los datos del local \"%2\" (planta %3, "
                         "local %4) después de leerlos para calcular sus circuitos (%1): no se "
                         "guardan unos circuitos calculados con los datos anteriores.")
              .arg(lista(c), l.denominacion)
              .arg(l.planta)
              .arg(l.local)),
      cambiadas(c) {}

// A pipe whose outer diameter is null, zero or negative is not offered, since the comparison is
// not true for it. Catalogue order is the rowid order.
std::vector<QString> leer_tubos(const QString& cadena) {
    std::vector<QString> r;
    for (const QSqlRecord& f :
         bd::filas(cadena, QStringLiteral("SELECT denom FROM Tubos WHERE diametro_ext > 0 "
                                          "ORDER BY rowid")))
        r.push_back(f.value(QStringLiteral("denom")).toString());
    return r;
}

// A board with a null r fails the comparison and is left out, as is one with r of -1 or less,
// while r = 0 stays. ES_NOCASE is not a collation built into SQLite, so the connection has to have
// it registered or the query fails.
std::vector<QString> leer_placas(const QString& cadena) {
    std::vector<QString> r;
    for (const QSqlRecord& f :
         bd::filas(cadena, QStringLiteral("SELECT tipo_placa FROM Placas WHERE r > -1 "
                                          "ORDER BY tipo_placa COLLATE ES_NOCASE")))
        r.push_back(f.value(QStringLiteral("tipo_placa")).toString());
    return r;
}

std::optional<double> leer_resistencia_placa(const QString& cadena, const QString& placa) {
    const QVariant r =
        bd::valor(cadena, QStringLiteral("SELECT r FROM Placas WHERE tipo_placa = ?"), {placa});
    if (!r.isValid() || r.isNull()) return std::nullopt;
    return r.toDouble();
}

// Boards are matched by their exact name, capitals and accents included. A name that differs in
// one letter, like a board not listed, falls through to the general table Pasos.
QString tabla_de_pasos(const QString& placa) {
    if (placa == QLatin1String("ZORV KUV 26")) return QStringLiteral("Pasos_KUV");
    // Names with an accent are compared through QStringLiteral: QLatin1String would read the UTF-8
    // bytes of É as two Latin-1 characters and never match.
    if (placa == QStringLiteral("ZORV PLACA NOPAS 16 TÉRMICA") ||
        placa == QStringLiteral("ZORV PLACA NOPAS 21 TÉRMICA"))
        return QStringLiteral("Pasos_vq");
    if (placa == QLatin1String("ZORV PLACA NOPAS 13 DUNVEL") ||
        placa == QLatin1String("ZORV PLACA NOPAS 17 DUNVEL") ||
        placa == QLatin1String("ZORV PLACA NOPAS 26 DUNVEL") ||
        placa == QLatin1String("ZORV PLACA NOPAS 32 DUNVEL") ||
        placa == QStringLiteral("ZORV PLACA NOPAS 20 DUNVEL ACÚSTICA"))
        return QStringLiteral("Pasos_DUNVEL");
    return QStringLiteral("Pasos");
}

// A table name cannot be a bound value, so it is put into the text of the query. Rows with id 0 or
// below are not offered, and the order by id is the order the user sees.
std::vector<double> leer_pasos(const QString& cadena, const QString& placa) {
    std::vector<double> r;
    // The table name is one of our four, never the user's text.
    for (const QSqlRecord& f :
         bd::filas(cadena, QStringLiteral("SELECT paso FROM %1 WHERE id > 0 ORDER BY id")
                               .arg(tabla_de_pasos(placa))))
        r.push_back(f.value(QStringLiteral("paso")).toDouble());
    return r;
}

// Each limit is settled on its own: the project's value first, then the defaults row's. A project
// with lmax20 and dpmax stored but a null lmax16 keeps its two and takes just lmax16 from the
// defaults.
Calculo<LimitesDiseno> leer_limites_diseno(const QString& cadena, const QString& num_proyecto) {
    std::optional<double> lmax20, lmax16, dpmax;
    if (!num_proyecto.isEmpty())
        if (const std::optional<QSqlRecord> f = bd::primera_fila(
                cadena,
                QStringLiteral("SELECT lmax_tubo20_proy, lmax_tubo16_proy, dpmax_proy "
                               "FROM DatosProyecto WHERE num_proyecto = ?"),
                {num_proyecto})) {
            lmax20 = bd::numero(f->value(0));
            lmax16 = bd::numero(f->value(1));
            dpmax = bd::numero(f->value(2));
        }
    // The defaults are read only when a limit is still missing, which includes an empty
    // num_proyecto and a project with no row.
    if (!lmax20 || !lmax16 || !dpmax) {
        const std::optional<por_defecto::Valores> v = por_defecto::leer(cadena);
        if (v) {
            if (!lmax20) lmax20 = v->lmax_tubo20;
            if (!lmax16) lmax16 = v->lmax_tubo16;
            if (!dpmax) dpmax = v->dpmax;
        }
    }
    // Checked again because the defaults row may be absent too; past this line the three optionals
    // can be dereferenced.
    if (!lmax20 || !lmax16 || !dpmax) return FalloDiseno::limites_no_definidos;
    return LimitesDiseno{*lmax20, *lmax16, *dpmax};
}

// The board is looked up before the limits, so when both are missing the caller is told
// placa_desconocida. The pipe name is copied as given, without looking it up in Tubos.
Calculo<ProyectoDiseno> leer_proyecto_diseno(const QString& cadena, const QString& tubo,
                                             const QString& placa, double temp_impulsion_c,
                                             double temp_local_inferior_defecto_c,
                                             const QString& num_proyecto) {
    const std::optional<double> r = leer_resistencia_placa(cadena, placa);
    if (!r) return FalloDiseno::placa_desconocida;
    const Calculo<LimitesDiseno> limites = leer_limites_diseno(cadena, num_proyecto);
    if (!limites) return limites.fallo();
    ProyectoDiseno p;
    p.tubo = tubo;
    p.placa = placa;
    p.r_placa_m2kw = *r;
    p.temp_impulsion_c = temp_impulsion_c;
    p.limites = *limites;
    p.temp_local_inferior_defecto_c = temp_local_inferior_defecto_c;
    return p;
}

// Both comparisons run before anything is thrown, so the error can name the two changes at once.
// It has to run before the room's rows or the supply temperature are written, or it would compare
// against the caller's own values.
void comprobar_lo_leido(const QString& cadena, long long id_local, const EntradasLocal& de) {
    QStringList cambiadas;
    // IS NOT compares nulls as values: null against null gives 0, null against 45 gives 1, where
    // <> would give null for both. A project without a row gives no value, which toInt reads as 0,
    // so it is not reported here; inserting a circuit is what detects it.
    if (bd::valor(cadena,
                  QStringLiteral("SELECT temp_impulsion_proy IS NOT ? FROM DatosProyecto "
                                 "WHERE num_proyecto = ?"),
                  {de.temp_impulsion, de.num_proyecto})
            .toInt() != 0)
        cambiadas << QStringLiteral("temperatura de impulsión");
    if (firma_circuitos_local(cadena, id_local) != de.circuitos)
        cambiadas << QStringLiteral("circuitos");
    if (!cambiadas.isEmpty()) throw ErrorEntradasCambiadas(de, cambiadas);
}

CircuitosGuardados reemplazar_circuitos_local(const QString& cadena, long long id_local,
                                              const std::vector<CircuitoCalculado>& circuitos,
                                              const std::optional<EntradasLocal>& de) {
    // Everything from the comparison to the last check shares this transaction, so an exception at
    // any step brings back the deleted circuits.
    return bd::en_transaccion(cadena, [&] {
        // What the plan was made from is compared before it is written over.
        if (de) comprobar_lo_leido(cadena, id_local, *de);
        // Letters and keys are read in the same circuit order and stay parallel: position i of
        // both belongs to the i-th old circuit. They must be read before the DELETE, which is the
        // last moment they exist.
        CircuitosGuardados r;
        std::vector<QVariant> letras;
        std::vector<long long> antiguas;
        for (const QSqlRecord& f :
             bd::filas(cadena,
                       QStringLiteral("SELECT cto_unido, id_circuito FROM DatosSR_Local "
                                      "WHERE id_local = ? ORDER BY n_circuito, id_circuito"),
                       {id_local})) {
            letras.push_back(f.value(0));
            antiguas.push_back(f.value(1).toLongLong());
        }
        // The same circuits again are the same rows: a redesign that changes nothing changes
        // no key either.
        const bool mismas_claves = antiguas.size() == circuitos.size();
        // Letters can only be carried over one to one. With another count there is no telling
        // which new circuit follows which old one, so the blocks are collected for the message and
        // every letter is dropped. Trimming and upper case make "a " and "A" the same block.
        if (letras.size() != circuitos.size()) {
            // The circuits are others now: the room leaves its blocks, and the user is told.
            for (const QVariant& l : letras)
                if (const QString b = l.toString().trimmed().toUpper(); !b.isEmpty())
                    r.bloques_sin_circuito.push_back(b);
            std::sort(r.bloques_sin_circuito.begin(), r.bloques_sin_circuito.end(),
                      [](const QString& a, const QString& b) {
                          // Shorter names go first so that blocks run A, B, Z, AA; plain text
                          // order would put AA before B. Sorting also puts repeats side by side,
                          // as std::unique needs.
                          return a.size() != b.size() ? a.size() < b.size() : a < b;
                      });
            r.bloques_sin_circuito.erase(
                std::unique(r.bloques_sin_circuito.begin(), r.bloques_sin_circuito.end()),
                r.bloques_sin_circuito.end());
            letras.assign(circuitos.size(), QVariant());
        }
        bd::ejecutar(cadena, QStringLiteral("DELETE FROM DatosSR_Local WHERE id_local = ?"),
                     {id_local});
        // Asked once, after the DELETE, and counted up from there in the loop. If it returns 20,
        // four new circuits take 20, 21, 22 and 23.
        const long long primero = bd::siguiente_id(cadena, QStringLiteral("DatosSR_Local"),
                                                   QStringLiteral("id_circuito"));
        std::vector<long long>& claves = r.claves;
        claves.reserve(circuitos.size());
        for (const CircuitoCalculado& c : circuitos) {
            // claves.size() is the number of circuits already inserted, hence the position of this
            // one. Old keys 11, 12, 13 and three new circuits give 11, 12, 13 again.
            const long long clave = mismas_claves ? antiguas[claves.size()]
                                                  : primero + static_cast<long long>(claves.size());
            // Another user may have deleted the room since this user's rooms were read.
            QString nombre = c.denominacion;
            // Only the name shown in the refusal loses the mark; the stored denominacion keeps it.
            if (nombre.endsWith(QLatin1String("()"))) nombre.chop(2);  // the emission mark
            // The values are bound by position. nada and anulado are the literals 0 and 1 in the
            // SELECT, so the list goes straight from tipo_tubo to wu; a new column needs its place
            // in the column list, the SELECT and the values alike.
            insertar_en_local(
                cadena, c.num_proyecto, id_local, nombre,
                QStringLiteral(
                    "INSERT INTO DatosSR_Local (num_proyecto, id_local, planta, local, "
                    "n_circuito, denominacion, id_circuito, va, m2_circuito, dist_a_colector, "
                    "n_colector, l_circuito, w_proy_circuito, caudal_proy_circuito, "
                    "w_max_circuito, caudal_max_circuito, dp_circuito, w_rest, tsuperficie, "
                    "litros, tipo_tubo, nada, anulado, wu, tipo_placa, cto_unido) SELECT ?, ?, "
                    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 1, ?, ?, ?"),
                {c.num_proyecto,
                 id_local,
                 c.planta,
                 c.local,
                 c.n_circuito,
                 c.denominacion,
                 clave,
                 c.va_cm,
                 c.m2_circuito,
                 c.dist_a_colector_m,
                 o_nulo(c.n_colector),
                 c.l_circuito_m,
                 c.w_proy_circuito_w,
                 c.caudal_proy_circuito_lh,
                 c.w_max_circuito_w,
                 c.caudal_max_circuito_lh,
                 c.dp_circuito_mbar,
                 c.w_rest_w,
                 c.tsuperficie_c,
                 o_nulo(c.litros_l),
                 c.tipo_tubo,
                 c.wu_w,
                 c.tipo_placa,
                 letras[claves.size()]});
            // Added last, because the key and the letter of this circuit were both picked by the
            // size before it.
            claves.push_back(clave);
        }
        // The first circuit speaks for the whole set in pipe, board, supply temperature and room
        // load. An empty set just clears the room: the project's temperature stays and nothing is
        // stamped.
        if (!circuitos.empty()) {
            const CircuitoCalculado& c = circuitos.front();
            // The project's supply temperature is the one its circuits are designed at.
            bd::ejecutar(cadena,
                         QStringLiteral("UPDATE DatosProyecto SET temp_impulsion_proy = ? WHERE "
                                        "num_proyecto = (SELECT num_proyecto FROM Locales "
                                        "WHERE id_local = ?) AND temp_impulsion_proy IS NOT ?"),
                         {c.temp_impulsion_c, id_local, c.temp_impulsion_c});
            // Runs once the new rows are stored, since the stamp is written on them.
            sellar_circuitos_local(
                cadena, id_local, {c.tipo_tubo, c.tipo_placa, c.temp_impulsion_c, c.w_local_w, de});
            // Stamped with what the design read: circuits out of date already were designed
            // from a room or project that moved on since.
            // A project that stores no pipe or board is designed with the program's: no
            // other user changed it.
            if (de) {
                // Throwing this late still writes nothing, as the deletion, the inserts and the
                // temperature are undone together.
                QStringList cambiadas = entradas_desfasadas(cadena, id_local);
                if (const std::optional<QSqlRecord> p = bd::primera_fila(
                        cadena,
                        QStringLiteral("SELECT TRIM(COALESCE(tipo_tubo_proy, '')) = '', "
                                       "TRIM(COALESCE(tipo_placa, '')) = '' FROM DatosProyecto "
                                       "WHERE num_proyecto = ?"),
                        {c.num_proyecto})) {
                    // The texts removed have to be spelled exactly as entradas_desfasadas names
                    // them, otherwise a project with no pipe of its own would be refused.
                    if (p->value(0).toInt() != 0) cambiadas.removeAll(QStringLiteral("tubo"));
                    if (p->value(1).toInt() != 0) cambiadas.removeAll(QStringLiteral("placa"));
                }
                if (!cambiadas.isEmpty()) throw ErrorEntradasCambiadas(*de, cambiadas);
            }
        }
        return r;
    });
}

// One block gives "el bloque A ha perdido circuitos", three give "los bloques A, B y AA han
// perdido circuitos". The names are shown in the order received.
QString mensaje_bloques_sin_circuito(const std::vector<QString>& bloques) {
    if (bloques.empty()) return {};
    QString nombres = bloques.front();
    for (std::size_t i = 1; i < bloques.size(); ++i)
        nombres +=
            (i + 1 == bloques.size() ? QStringLiteral(" y ") : QStringLiteral(", ")) + bloques[i];
    // The verb travels with the subject so that the sentence below serves singular and plural.
    const QString quien = bloques.size() == 1 ? QStringLiteral("el bloque %1 ha").arg(nombres)
                                              : QStringLiteral("los bloques %1 han").arg(nombres);
    return QStringLiteral(
               "El número de circuitos del local ha cambiado y sus circuitos ya no "
               "están unidos: %1 perdido circuitos. Revise las uniones de circuitos.")
        .arg(quien);
}

// A design that fails is returned with its reason before the database is written. The design's own
// `de` is handed on, so the write is checked against what the design read; a refused write leaves
// as an exception, not as a FalloDiseno.
Calculo<DisenoLocal> disenar_y_guardar_local(const QString& cadena, const LocalDiseno& local,
                                             const ProyectoDiseno& proyecto,
                                             const Encargo& encargo) {
    Calculo<DisenoLocal> d = disenar_local(local, proyecto, encargo);
    if (d)
        d->bloques_sin_circuito =
            reemplazar_circuitos_local(cadena, local.id_local, d->circuitos, d->de)
                .bloques_sin_circuito;
    return d;
}

// The metres pass through encargo_propuesta, so the whole number written here is the one a
// proposed design would use. Each room's circuits all receive the same distance, replacing any
// they had individually.
void copiar_distancias_a_circuitos(const QString& cadena, const QString& num_proyecto) {
    bd::en_transaccion(cadena, [&] {
        // The circuits run at the whole metres of the room's distance, which keeps its
        // decimals: a circuit already there does not change.
        for (const QSqlRecord& f :
             bd::filas(cadena,
                       QStringLiteral("SELECT id_local, d_a_colector FROM Locales WHERE "
                                      "num_proyecto = ? AND d_a_colector IS NOT NULL"),
                       {num_proyecto}))
            bd::ejecutar(
                cadena,
                QStringLiteral("UPDATE DatosSR_Local SET nada = 0, dist_a_colector = ? "
                               "WHERE id_local = ?"),
                {static_cast<double>(encargo_propuesta(f.value(1).toDouble()).dist_colector_m),
                 f.value(0)});
    });
}

// The column works opposite to its name: reemplazar_circuitos_local stores 1 in a circuit in
// force, and 0 marks an annulled one. A single such circuit is enough, and a room without circuits
// gives false.
bool local_con_circuitos_anulados(const QString& cadena, long long id_local) {
    return bd::existe(
        cadena, QStringLiteral("SELECT 1 FROM DatosSR_Local WHERE id_local = ? AND anulado = 0"),
        {id_local});
}

}  // namespace calvidro
