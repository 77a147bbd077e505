#include "data/resumen_generado.h"

#include <QSqlRecord>
#include <QStringList>

#include "data/bd.h"
#include "data/estado.h"

namespace calvidro {

namespace {

// "a differs from b" for two stored numbers, either of which may be empty.
QString distinto(const QString& a, const QString& b) {
    return QStringLiteral("((%1 IS NULL) <> (%2 IS NULL) OR ABS(%1 - %2) > 1e-6)").arg(a, b);
}

// The room's bathroom mark as the design reads it: an empty mark is the type's.
const QString bano_de_local = QStringLiteral(
    "(CASE WHEN TRIM(COALESCE(l.wc, '')) = '' THEN l.tipo_local IS 'Baño' "
    "ELSE TRIM(l.wc) = '1' END)");

// The room's heat load now: a hand-typed one as typed; otherwise the one the last load
// computation stored with the room, or this user's working table where none was stored
// yet (circuits of an earlier build).
// A connection without a working database has no such table.
QString carga_actual(bool con_temporal) {
    return QStringLiteral(
               "(CASE WHEN p.tipo_calculo_cargas = 3 AND l.w_manual IS NOT NULL THEN l.w_manual "
               "ELSE COALESCE(l.w_carga, %1) END)")
        .arg(con_temporal ? QStringLiteral("(SELECT COALESCE(t.w_total, 0) FROM Temporal t "
                                           "WHERE t.id_local = c.id_local)")
                          : QStringLiteral("NULL"));
}

// A circuit c is out of date when an input it was designed from differs from the room l,
// its extended loads g (an input under the extended method only) and its project p as
// they stand; or when an earlier build marked it. Circuits stamped by no design (an earlier build's, before their inputs were kept)
// are compared by the share of the load each was designed for: load / n, to the watt.
QString circuito_desfasado(const QString& cadena) {
    return QStringLiteral(
            "(c.desfasado <> 0 OR EXISTS (SELECT 1 FROM Locales l "
            "JOIN DatosProyecto p ON p.num_proyecto = l.num_proyecto "
            "LEFT JOIN Cargas_Local g ON g.id_local = l.id_local WHERE l.id_local = c.id_local "
            "AND ((c.entradas_de <> 0 AND (%1 OR %2 OR c.de_pavimento IS NOT l.pavimento OR %3 "
            "OR c.de_tipo_local IS NOT l.tipo_local OR %4 OR c.de_bano IS NOT %5 "
            "OR (l.d_a_colector IS NOT NULL AND %6) "
            "OR (c.de_cargas <> 0 AND p.tipo_calculo_cargas = 2 AND (g.id_local IS NULL "
            "OR c.de_pavimento_cargas IS NOT g.pavimento OR %7 OR %8)) "
            "OR COALESCE(c.de_tubo, '') <> COALESCE(p.tipo_tubo_proy, '') "
            "OR COALESCE(c.de_placa, '') <> COALESCE(p.tipo_placa, '') "
            "OR COALESCE(c.de_situacion, '') <> COALESCE(p.situacion, '') "
            "OR (p.temp_impulsion_proy IS NOT NULL AND %9) "
            "OR (c.de_w_total IS NOT NULL AND %10 IS NOT NULL "
            "AND ABS(c.de_w_total - %10) > 0.5))) "
            "OR (c.de_w_total IS NULL AND c.w_proy_circuito IS NOT NULL AND %10 IS NOT NULL "
            "AND ABS(c.w_proy_circuito - %10 / (SELECT COUNT(*) FROM DatosSR_Local n "
            "WHERE n.id_local = c.id_local)) > 0.5001))))")
            .arg(distinto(QStringLiteral("c.de_superficie"), QStringLiteral("l.superficie")),
                 distinto(QStringLiteral("c.de_sup_muebles"), QStringLiteral("l.sup_muebles")),
                 distinto(QStringLiteral("c.de_r_pavimento"), QStringLiteral("l.r_pavimento")),
                 distinto(QStringLiteral("c.de_temp_interior"), QStringLiteral("l.temp_interior")),
                 bano_de_local,
                 distinto(QStringLiteral("c.de_d_a_colector"), QStringLiteral("l.d_a_colector")),
                 distinto(QStringLiteral("c.de_r_pavimento_cargas"),
                          QStringLiteral("g.r_pavimento")),
                 distinto(QStringLiteral("c.de_temp_suelo"), QStringLiteral("g.temp_suelo")),
                 distinto(QStringLiteral("c.de_temp_impulsion"),
                          QStringLiteral("p.temp_impulsion_proy")))
        .arg(carga_actual(bd::existe_tabla(cadena, QStringLiteral("Temporal"))));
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

void poner_marca(const QString& cadena, const QString& num_proyecto, int valor) {
    bd::ejecutar(
        cadena,
        QStringLiteral("UPDATE DatosProyecto SET resumen_generado = ? WHERE num_proyecto = ?"),
        {valor, num_proyecto});
}

}  // namespace

void marcar_resumen_generado(const QString& cadena, const QString& num_proyecto,
                             DisenoResumido diseno) {
    poner_marca(cadena, num_proyecto, static_cast<int>(diseno));
    estado().resumen_generado_de = num_proyecto;
}

void borrar_resumen_generado(const QString& cadena, const QString& num_proyecto) {
    poner_marca(cadena, num_proyecto, 0);
    if (estado().resumen_generado_de == num_proyecto) estado().resumen_generado_de.clear();
}

std::optional<DisenoResumido> resumen_generado(const QString& cadena, const QString& num_proyecto) {
    if (num_proyecto.isEmpty() || estado().resumen_generado_de != num_proyecto) return {};
    const int marca = bd::valor(cadena,
                                QStringLiteral("SELECT resumen_generado FROM DatosProyecto "
                                               "WHERE num_proyecto = ?"),
                                {num_proyecto})
                          .toInt();
    if (marca == static_cast<int>(DisenoResumido::velquora)) return DisenoResumido::velquora;
    // The circuits' summary stands while no room's circuits are out of date.
    if (marca == static_cast<int>(DisenoResumido::suelo_radiante) &&
        !hay_locales_desfasados(cadena, num_proyecto))
        return DisenoResumido::suelo_radiante;
    return {};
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

void sellar_circuitos_local(const QString& cadena, long long id_local, const DisenadoCon& d) {
    const QString de_local = QStringLiteral(
        "(SELECT l.%1 FROM Locales l WHERE l.id_local = DatosSR_Local.id_local)");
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
    return con_circuitos(cadena, num_proyecto) && hay_locales_desfasados(cadena, num_proyecto);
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
}

}  // namespace calvidro
