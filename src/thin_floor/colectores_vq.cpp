/*
 * Rebuilds the collector table from the working circuit rows, grouped by floor and collector.
 * Temporal_Plantas and Temporal_DatosSR_Local must be filled first; a floor without circuit rows
 * gives no collector.
 */
#include "thin_floor/colectores_vq.h"

#include <QSqlRecord>

#include "data/bd.h"
#include "plataforma/numeros.h"
#include "summary/tablas_resumen.h"

namespace calvidro {

void rellenar_temporal_colectores(const QString& cadena) {
    bd::en_transaccion(cadena, [&] {
        // Emptied inside the transaction, so a failure further on brings the former rows back.
        vaciar_temporal_colectores(cadena);
        // Each room's row stands for n equal circuits.
        const std::vector<QSqlRecord> grupos = bd::filas(
            cadena,
            QStringLiteral("SELECT p.planta, d.n_colector, sum(ifnull(d.n_circuito, 0)), "
                           "sum(ifnull(d.n_circuito, 0) * ifnull(d.m2_circuito, 0)), "
                           "sum(ifnull(d.n_circuito, 0) * ifnull(d.caudal_max_circuito, 0)) "
                           "FROM Temporal_Plantas p JOIN Temporal_DatosSR_Local d "
                           "ON d.planta = p.planta GROUP BY p.rowid, d.n_colector "
                           "ORDER BY p.rowid, min(d.orden)"));
        // Areas and flows are per circuit and so weighted by the count: 3 circuits of 10 m² and 80
        // l/h add 3 outlets, 30 m² and 240 l/h.
        for (const QSqlRecord& g : grupos) {
            FilaColector c;
            c.planta = g.value(0);
            c.ncol = g.value(1);
            c.n_salidas = static_cast<int>(redondeo_par(bd::numero(g.value(2)).value_or(0)));
            c.m2 = bd::numero(g.value(3)).value_or(0);
            c.caudal_lh = bd::numero(g.value(4)).value_or(0);
            rellenar_tabla_temporal_colectores(cadena, c);
        }
    });
}

}  // namespace calvidro
