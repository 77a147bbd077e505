#include "data/resumen_generado.h"

#include <QSqlRecord>
#include <QStringList>

#include "data/bd.h"
#include "data/estado.h"

namespace calvidro {

namespace {

// A circuit is out of date when the database marked it, or when the room's load in the
// working table is not the one it was designed for: each of the room's n circuits takes
// load / n, rounded to the watt (a circuit without that figure was not written by the design).
const QString circuito_desfasado = QStringLiteral(
    "(c.desfasado <> 0 OR EXISTS (SELECT 1 FROM Temporal t WHERE t.id_local = c.id_local "
    "AND c.w_proy_circuito IS NOT NULL AND ABS(c.w_proy_circuito - COALESCE(t.w_total, 0) / "
    "(SELECT COUNT(*) FROM DatosSR_Local n WHERE n.id_local = c.id_local)) > 0.5001))");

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
    for (const DisenoResumido d : {DisenoResumido::suelo_radiante, DisenoResumido::velquora})
        if (marca == static_cast<int>(d)) return d;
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
                 .arg(circuito_desfasado),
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
            .arg(circuito_desfasado),
        {id_local});
}

QString nombrar_locales(const std::vector<LocalDesfasado>& locales) {
    QStringList nombres;
    for (const LocalDesfasado& l : locales)
        nombres << QStringLiteral("P%1 L%2 %3").arg(l.planta).arg(l.local).arg(l.denominacion);
    return nombres.join(QStringLiteral(", "));
}

bool presupuesto_de_diseno_anterior(const QString& cadena, const QString& num_proyecto) {
    return bd::valor(cadena,
                     QStringLiteral("SELECT presupuesto_desfasado FROM DatosProyecto "
                                    "WHERE num_proyecto = ?"),
                     {num_proyecto})
               .toInt() != 0;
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
