#include "data/resumen_generado.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSqlRecord>
#include <QStringList>

#include "data/bd.h"
#include "data/cargas_desfasadas.h"
#include "data/estado.h"

namespace calvidro {

namespace {

// "a differs from b" for two stored numbers, either of which may be empty.
QString distinto(const QString& a, const QString& b) {
    return QStringLiteral("((%1 IS NULL) <> (%2 IS NULL) OR ABS(%1 - %2) > 1e-6)").arg(a, b);
}

// The same for a number the design reads as 0 when it is empty: filling the gap with 0
// changes nothing the design read.
QString distinto_vacio_cero(const QString& a, const QString& b) {
    return QStringLiteral("ABS(COALESCE(%1, 0) - COALESCE(%2, 0)) > 1e-6").arg(a, b);
}

// The same for a text, empty or NULL alike.
QString texto_distinto(const QString& a, const QString& b) {
    return QStringLiteral("COALESCE(%1, '') <> COALESCE(%2, '')").arg(a, b);
}

// The room's bathroom mark as the design reads it: an empty mark is the type's.
const QString bano_de_local = QStringLiteral(
    "(CASE WHEN TRIM(COALESCE(l.wc, '')) = '' THEN l.tipo_local IS 'Baño' "
    "ELSE TRIM(l.wc) = '1' END)");

// The room's heat load now: a hand-typed one as typed; otherwise the one the last load
// computation stored with the room, or this user's working table where none was stored
// yet (circuits of an earlier build).
// A connection without a working database has no such table.
QString carga_actual(bool con_temporal, const QString& id_local = QStringLiteral("c.id_local")) {
    return QStringLiteral(
               "(CASE WHEN p.tipo_calculo_cargas = 3 AND l.w_manual IS NOT NULL THEN l.w_manual "
               "ELSE COALESCE(l.w_carga, %1) END)")
        .arg(con_temporal ? QStringLiteral("(SELECT COALESCE(t.w_total, 0) FROM Temporal t "
                                           "WHERE t.id_local = %1)")
                                .arg(id_local)
                          : QStringLiteral("NULL"));
}

// A circuit c is out of date when an input it was designed from differs from the room l,
// its extended loads g (an input under the extended method only) and its project p as
// they stand; or when an earlier build marked it. Circuits stamped by no design (an earlier
// build's, before their inputs were kept) are compared by the share of the load each was designed
// for: load / n, to the watt.
QString circuito_desfasado(const QString& cadena) {
    return QStringLiteral(
               "(c.desfasado <> 0 OR EXISTS (SELECT 1 FROM Locales l "
               "JOIN DatosProyecto p ON p.num_proyecto = l.num_proyecto "
               "LEFT JOIN Cargas_Local g ON g.id_local = l.id_local WHERE l.id_local = c.id_local "
               "AND ((c.entradas_de <> 0 AND (%1 OR %2 OR %11 OR %3 "
               "OR %12 OR %4 OR c.de_bano IS NOT %5 "
               "OR (l.d_a_colector IS NOT NULL AND %6) "
               "OR (c.de_cargas <> 0 AND p.tipo_calculo_cargas = 2 AND (g.id_local IS NULL "
               "OR %13 OR %7 OR %8)) "
               "OR COALESCE(c.de_tubo, '') <> COALESCE(p.tipo_tubo_proy, '') "
               "OR COALESCE(c.de_placa, '') <> COALESCE(p.tipo_placa, '') "
               "OR COALESCE(c.de_situacion, '') <> COALESCE(p.situacion, '') "
               "OR (p.temp_impulsion_proy IS NOT NULL AND %9) "
               "OR (c.de_w_total IS NOT NULL AND %10 IS NOT NULL "
               "AND ABS(c.de_w_total - %10) > 0.5))) "
               "OR (c.de_w_total IS NULL AND c.w_proy_circuito IS NOT NULL AND %10 IS NOT NULL "
               "AND ABS(c.w_proy_circuito - %10 / (SELECT COUNT(*) FROM DatosSR_Local n "
               "WHERE n.id_local = c.id_local)) > 0.5001))))")
        .arg(distinto_vacio_cero(QStringLiteral("c.de_superficie"), QStringLiteral("l.superficie")),
             distinto_vacio_cero(QStringLiteral("c.de_sup_muebles"),
                                 QStringLiteral("l.sup_muebles")),
             distinto_vacio_cero(QStringLiteral("c.de_r_pavimento"),
                                 QStringLiteral("l.r_pavimento")),
             distinto_vacio_cero(QStringLiteral("c.de_temp_interior"),
                                 QStringLiteral("l.temp_interior")),
             bano_de_local,
             distinto(QStringLiteral("c.de_d_a_colector"), QStringLiteral("l.d_a_colector")),
             distinto_vacio_cero(QStringLiteral("c.de_r_pavimento_cargas"),
                                 QStringLiteral("g.r_pavimento")),
             distinto(QStringLiteral("c.de_temp_suelo"), QStringLiteral("g.temp_suelo")),
             distinto(QStringLiteral("c.de_temp_impulsion"),
                      QStringLiteral("p.temp_impulsion_proy")))
        .arg(
            carga_actual(bd::existe_tabla(cadena, QStringLiteral("Temporal"))),
            texto_distinto(QStringLiteral("c.de_pavimento"), QStringLiteral("l.pavimento")),
            texto_distinto(QStringLiteral("c.de_tipo_local"), QStringLiteral("l.tipo_local")),
            texto_distinto(QStringLiteral("c.de_pavimento_cargas"), QStringLiteral("g.pavimento")));
}

// Whether the radiant floor's circuits are the project's design: not for a thin project.
bool con_circuitos(const QString& cadena, const QString& num_proyecto) {
    return bd::valor(cadena,
                     QStringLiteral("SELECT tipoproyecto FROM DatosProyecto WHERE num_proyecto = ?"),
                     {num_proyecto})
               .toString() != QLatin1String("PVQ");
}

}  // namespace

namespace {

// The mark and what its summary was made from, in one statement: no reader sees one
// without the other.
void poner_marca(const QString& cadena, const QString& num_proyecto, int valor,
                 const QVariant& huella) {
    bd::ejecutar(cadena,
                 QStringLiteral("UPDATE DatosProyecto SET resumen_generado = ?, resumen_huella = ? "
                                "WHERE num_proyecto = ?"),
                 {valor, huella, num_proyecto});
}

struct MarcaResumen {
    int marca = 0;
    std::optional<QByteArray> huella;  // none: marked by an earlier build
};

MarcaResumen leer_marca(const QString& cadena, const QString& num_proyecto) {
    const std::optional<QSqlRecord> f = bd::primera_fila(
        cadena,
        QStringLiteral("SELECT resumen_generado, resumen_huella FROM DatosProyecto "
                       "WHERE num_proyecto = ?"),
        {num_proyecto});
    MarcaResumen m;
    if (!f) return m;
    m.marca = f->value(0).toInt();
    // A dropped mark keeps no fingerprint to compare.
    if (m.marca != 0 && !f->value(1).isNull()) m.huella = f->value(1).toByteArray();
    return m;
}

// What the summary this run made of each project was made from, by database and project:
// huella_diseno as read then for the circuits' summary, kVelquora for the thin system's.
// It says whether this run's summary quantities are those of the summary the mark stands
// for; a project with none recorded goes by the stored mark alone.
QHash<QString, QByteArray>& huellas_resumen() {
    static QHash<QString, QByteArray> h;
    return h;
}

const QByteArray kVelquora = QByteArrayLiteral("velquora");

QString clave_resumen(const QString& cadena, const QString& num_proyecto) {
    return cadena + QLatin1Char('\n') + num_proyecto;
}

void anadir_a_huella(QCryptographicHash& h, const QVariant& v) {
    // The type goes in with the text, so that 1 and '1' or an empty text and no value differ.
    const QByteArray texto = v.isNull() ? QByteArray() : v.toString().toUtf8();
    const int tipo = v.isNull() ? 0 : v.typeId();
    h.addData(QByteArrayView(reinterpret_cast<const char*>(&tipo), sizeof tipo));
    const qsizetype n = texto.size();
    h.addData(QByteArrayView(reinterpret_cast<const char*>(&n), sizeof n));
    h.addData(texto);
}

}  // namespace

QByteArray huella_diseno(const QString& cadena, const QString& num_proyecto) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    // The header (reference, client, notes) is read again by every report; the city is
    // stamped on each circuit.
    const std::optional<QSqlRecord> p = bd::primera_fila(
        cadena,
        QStringLiteral("SELECT tipo_tubo_proy, tipo_placa, temp_impulsion_proy, tipo_rollo_tubo "
                       "FROM DatosProyecto WHERE num_proyecto = ?"),
        {num_proyecto});
    if (!p) return {};
    for (int i = 0; i < p->count(); ++i) anadir_a_huella(h, p->value(i));
    // Every column of a circuit whose change drops the summary mark (the database's own
    // trigger), but the project's number, which a renumbering changes without changing the
    // design: not a visit, not the stamp of its inputs.
    for (const QSqlRecord& f : bd::filas(
             cadena,
             QStringLiteral(
                 "SELECT id_circuito, anular_unir, id_local, planta, local, n_circuito, "
                 "denominacion, va, m2_circuito, dist_a_colector, n_colector, l_circuito, "
                 "w_proy_circuito, caudal_proy_circuito, w_max_circuito, caudal_max_circuito, "
                 "dp_circuito, w_rest, tsuperficie, litros, tipo_tubo, temp_impulsion, anulado, "
                 "cto_unido, wu, tipo_placa FROM DatosSR_Local WHERE num_proyecto = ? "
                 "ORDER BY id_circuito"),
             {num_proyecto}))
        for (int i = 0; i < f.count(); ++i) anadir_a_huella(h, f.value(i));
    return h.result();
}

void marcar_resumen_generado(const QString& cadena, const QString& num_proyecto,
                             DisenoResumido diseno, const QByteArray& huella) {
    const QByteArray de = diseno == DisenoResumido::velquora ? kVelquora
                          : huella.isEmpty()                 ? huella_diseno(cadena, num_proyecto)
                                                             : huella;
    poner_marca(cadena, num_proyecto, static_cast<int>(diseno), de);
    estado().resumen_generado_de = num_proyecto;
    huellas_resumen().insert(clave_resumen(cadena, num_proyecto), de);
}

void borrar_resumen_generado(const QString& cadena, const QString& num_proyecto) {
    poner_marca(cadena, num_proyecto, 0, QVariant());
    if (estado().resumen_generado_de == num_proyecto) {
        estado().resumen_generado_de.clear();
        huellas_resumen().remove(clave_resumen(cadena, num_proyecto));
    }
}

namespace {

// Whether the summary the mark stands for is not this run's, or not of the design stored
// now. With a fingerprint stored, the design now is compared with it, and this run's
// quantities count only if they were made from the same one; a mark of an earlier build
// has only this run's own fingerprint to compare with the design now.
bool de_otro_diseno(const QString& cadena, const QString& num_proyecto, const MarcaResumen& m) {
    const auto h = huellas_resumen().constFind(clave_resumen(cadena, num_proyecto));
    const bool con_propia = h != huellas_resumen().constEnd();
    if (!m.huella) return con_propia && huella_diseno(cadena, num_proyecto) != *h;
    return (con_propia && *h != *m.huella) || huella_diseno(cadena, num_proyecto) != *m.huella;
}

}  // namespace

std::optional<DisenoResumido> resumen_generado(const QString& cadena, const QString& num_proyecto) {
    if (num_proyecto.isEmpty() || estado().resumen_generado_de != num_proyecto) return {};
    const MarcaResumen m = leer_marca(cadena, num_proyecto);
    // No summary stands on loads that no longer follow their inputs.
    if (hay_cargas_desfasadas(cadena, num_proyecto)) return {};
    if (m.marca == static_cast<int>(DisenoResumido::velquora)) {
        // Another program's summary since: this run's quantities are not its.
        const auto h = huellas_resumen().constFind(clave_resumen(cadena, num_proyecto));
        if (m.huella && h != huellas_resumen().constEnd() && *h != *m.huella) return {};
        if (diseno_vq_desfasado(cadena, num_proyecto)) return {};
        return DisenoResumido::velquora;
    }
    // The circuits' summary stands while no room's circuits are out of date.
    if (m.marca == static_cast<int>(DisenoResumido::suelo_radiante) &&
        !hay_locales_desfasados(cadena, num_proyecto) && !de_otro_diseno(cadena, num_proyecto, m))
        return DisenoResumido::suelo_radiante;
    return {};
}

bool resumen_de_otro_diseno(const QString& cadena, const QString& num_proyecto) {
    return !num_proyecto.isEmpty() && estado().resumen_generado_de == num_proyecto &&
           de_otro_diseno(cadena, num_proyecto, leer_marca(cadena, num_proyecto));
}

std::vector<LocalDesfasado> locales_desfasados(const QString& cadena,
                                              const QString& num_proyecto) {
    std::vector<LocalDesfasado> r;
    for (const QSqlRecord& f : bd::filas(
             cadena,
             QStringLiteral("SELECT l.id_local, l.planta, l.local, l.denominacion FROM Locales l "
                            "WHERE l.num_proyecto = ? AND EXISTS (SELECT 1 FROM DatosSR_Local c "
                            "WHERE c.id_local = l.id_local AND %1) "
                            "ORDER BY l.planta, l.local, l.id_local")
                 .arg(circuito_desfasado(cadena)),
             {num_proyecto})) {
        LocalDesfasado l;
        l.id_local = f.value(0).toLongLong();
        l.planta = f.value(1).toInt();
        l.local = f.value(2).toInt();
        l.denominacion = f.value(3).toString();
        r.push_back(l);
    }
    return r;
}

bool local_desfasado(const QString& cadena, long long id_local) {
    return bd::existe(
        cadena,
        QStringLiteral("SELECT 1 FROM DatosSR_Local c WHERE c.id_local = ? AND %1")
            .arg(circuito_desfasado(cadena)),
        {id_local});
}

QString nombrar_locales(const std::vector<LocalDesfasado>& locales) {
    QStringList nombres;
    for (const LocalDesfasado& l : locales)
        nombres << QStringLiteral("P%1 L%2 %3").arg(l.planta).arg(l.local).arg(l.denominacion);
    return nombres.join(QStringLiteral(", "));
}

bool hay_locales_desfasados(const QString& cadena, const QString& num_proyecto) {
    return bd::existe(cadena,
                      QStringLiteral("SELECT 1 FROM DatosSR_Local c WHERE c.num_proyecto = ? "
                                     "AND %1")
                          .arg(circuito_desfasado(cadena)),
                      {num_proyecto});
}

std::optional<EntradasLocal> leer_entradas_local(const QString& cadena, long long id_local) {
    const std::optional<QSqlRecord> f = bd::primera_fila(
        cadena,
        QStringLiteral("SELECT l.num_proyecto, l.planta, l.local, l.denominacion, l.superficie, "
                       "l.sup_muebles, l.pavimento, l.r_pavimento, l.tipo_local, "
                       "l.temp_interior, %1, g.id_local IS NOT NULL, g.pavimento, "
                       "g.r_pavimento, g.temp_suelo, COALESCE(p.tipo_calculo_cargas = 2, 0), "
                       "p.situacion, %2 FROM Locales l "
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
    return e;
}

void sellar_circuitos_local(const QString& cadena, long long id_local, const DisenadoCon& d) {
    if (d.local) {
        // Exactly what the design read, whatever is stored by now.
        const EntradasLocal& l = *d.local;
        bd::ejecutar(
            cadena,
            QStringLiteral(
                "UPDATE DatosSR_Local SET entradas_de = 1, desfasado = 0, de_superficie = ?, "
                "de_sup_muebles = ?, de_pavimento = ?, de_r_pavimento = ?, de_tipo_local = ?, "
                "de_temp_interior = ?, de_bano = ?, de_d_a_colector = COALESCE((SELECT "
                "l.d_a_colector FROM Locales l WHERE l.id_local = DatosSR_Local.id_local), "
                "dist_a_colector), "
                "de_cargas = ?, de_pavimento_cargas = ?, de_r_pavimento_cargas = ?, "
                "de_temp_suelo = ?, de_situacion = ?, de_tubo = ?, de_placa = ?, "
                "de_temp_impulsion = ?, de_w_total = ? WHERE id_local = ?"),
            {l.superficie, l.sup_muebles, l.pavimento, l.r_pavimento, l.tipo_local, l.temp_interior,
             l.bano ? 1 : 0, l.cargas ? 1 : 0, l.pavimento_cargas, l.r_pavimento_cargas,
             l.temp_suelo, l.situacion, d.tubo, d.placa, d.temp_impulsion_c, d.w_total_w,
             id_local});
        return;
    }
    const QString de_local =
        QStringLiteral("(SELECT l.%1 FROM Locales l WHERE l.id_local = DatosSR_Local.id_local)");
    const QString de_cargas = QStringLiteral(
        "(SELECT g.%1 FROM Cargas_Local g WHERE g.id_local = DatosSR_Local.id_local)");
    const QString de_proyecto = QStringLiteral(
        "(SELECT p.%1 FROM DatosProyecto p WHERE p.num_proyecto = DatosSR_Local.num_proyecto)");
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
    bd::ejecutar(cadena,
                 QStringLiteral("UPDATE Locales SET w_carga = ? WHERE id_local = ? "
                                "AND w_carga IS NOT ?"),
                 {w, id_local, w});
}

bool presupuesto_de_diseno_anterior(const QString& cadena, const QString& num_proyecto) {
    if (bd::valor(cadena,
                  QStringLiteral("SELECT presupuesto_desfasado FROM DatosProyecto "
                                 "WHERE num_proyecto = ?"),
                  {num_proyecto})
            .toInt() != 0)
        return true;
    if (hay_cargas_desfasadas(cadena, num_proyecto)) return true;
    if (!con_circuitos(cadena, num_proyecto)) return diseno_vq_desfasado(cadena, num_proyecto);
    return hay_locales_desfasados(cadena, num_proyecto);
}

namespace {

// A value as the thin design reads it: the number, or the one it takes for none.
QString cifra_vq(const QVariant& v, double defecto) {
    return QString::number(bd::numero(v).value_or(defecto), 'g', 12);
}

// What a thin design of the room l read, with the load and temperature it used.
constexpr int parte_temp_vq = 6;
QStringList entradas_vq(const QSqlRecord& l, const QVariant& w_total, const QVariant& temp) {
    return QStringList{cifra_vq(l.value(QStringLiteral("superficie")), 0),
                       cifra_vq(l.value(QStringLiteral("sup_muebles")), 0),
                       cifra_vq(l.value(QStringLiteral("r_pavimento")), -1),
                       cifra_vq(l.value(QStringLiteral("paso_vq")), 0),
                       cifra_vq(l.value(QStringLiteral("d_a_colector")), 0),
                       cifra_vq(w_total, 0),
                       cifra_vq(temp, 0),
                       cifra_vq(l.value(QStringLiteral("ncol_vq")), 1),
                       cifra_vq(l.value(QStringLiteral("ctos_vq")), 0)};
}

}  // namespace

void sellar_local_vq(const QString& cadena, long long id_local, const QVariant& w_total,
                     const QVariant& temp_impulsion) {
    const std::optional<QSqlRecord> l = bd::primera_fila(
        cadena, QStringLiteral("SELECT * FROM Locales WHERE id_local = ?"), {id_local});
    if (!l) return;
    bd::ejecutar(cadena,
                 QStringLiteral("UPDATE Locales SET vq_disenado_con = ? WHERE id_local = ?"),
                 {entradas_vq(*l, w_total, temp_impulsion).join(QLatin1Char('|')), id_local});
}

void sellar_diseno_vq(const QString& cadena, const QString& num_proyecto) {
    bd::ejecutar(cadena,
                 QStringLiteral("UPDATE DatosProyecto SET vq_locales_disenados = (SELECT COUNT(*) "
                                "FROM Locales WHERE num_proyecto = ? AND id_local > 0) "
                                "WHERE num_proyecto = ?"),
                 {num_proyecto, num_proyecto});
}

bool diseno_vq_desfasado(const QString& cadena, const QString& num_proyecto) {
    const QVariant disenados =
        bd::valor(cadena,
                  QStringLiteral("SELECT vq_locales_disenados FROM DatosProyecto "
                                 "WHERE num_proyecto = ?"),
                  {num_proyecto});
    if (disenados.isNull()) return false;
    // The load now: a typed one as typed, else the one the last load computation stored,
    // or the working table's where none was stored yet (loads of an earlier build).
    const QString de_temporal =
        bd::existe_tabla(cadena, QStringLiteral("Temporal"))
            ? QStringLiteral("(SELECT t.w_total FROM Temporal t WHERE t.id_local = l.id_local)")
            : QStringLiteral("NULL");
    const std::vector<QSqlRecord> locales = bd::filas(
        cadena,
        QStringLiteral("SELECT l.*, CASE WHEN p.tipo_calculo_cargas = 3 AND l.w_manual IS NOT "
                       "NULL THEN l.w_manual ELSE COALESCE(l.w_carga, %1) END AS w_ahora, "
                       "p.temp_impulsion_proy AS temp_ahora FROM Locales l JOIN DatosProyecto p "
                       "ON p.num_proyecto = l.num_proyecto WHERE l.num_proyecto = ? "
                       "AND l.id_local > 0")
            .arg(de_temporal),
        {num_proyecto});
    if (static_cast<long long>(locales.size()) != disenados.toLongLong()) return true;
    for (const QSqlRecord& l : locales) {
        const QVariant sello = l.value(QStringLiteral("vq_disenado_con"));
        if (sello.isNull()) return true;
        const QStringList antes = sello.toString().split(QLatin1Char('|'));
        const QVariant temp = l.value(QStringLiteral("temp_ahora"));
        QStringList ahora = entradas_vq(l, l.value(QStringLiteral("w_ahora")), temp);
        // A project with no supply temperature stored yet has none to differ from.
        if (temp.isNull() && antes.size() == ahora.size())
            ahora[parte_temp_vq] = antes[parte_temp_vq];
        if (antes != ahora) return true;
    }
    return false;
}

void presupuesto_hecho_del_diseno(const QString& cadena, const QString& num_proyecto) {
    bd::ejecutar(cadena,
                 QStringLiteral("UPDATE DatosProyecto SET presupuesto_desfasado = 0 "
                                "WHERE num_proyecto = ?"),
                 {num_proyecto});
}

void olvidar_valores_de_diseno(EstadoAplicacion& e) {
    e.superficie_calefactada = 0;
    e.superficie_placa = 0;
    e.cantidad_grapas = 0;
    e.cantidad_superficie_25 = 0;
    e.paquetes_placa_vq = 0;
    e.superficie_locales_vq = 0;
    e.fonta_calculada = false;
    e.resumen_generado_de.clear();
    huellas_resumen().clear();
}

void resumen_renumerado(const QString& cadena, const QString& de, const QString& a) {
    const QString antes = clave_resumen(cadena, de);
    if (de == a || !huellas_resumen().contains(antes)) return;
    huellas_resumen().insert(clave_resumen(cadena, a), huellas_resumen().take(antes));
}

}  // namespace calvidro
