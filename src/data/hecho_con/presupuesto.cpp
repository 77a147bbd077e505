#include "data/hecho_con/presupuesto.h"

#include <QSqlRecord>
#include <optional>

#include "data/bd.h"
#include "data/hecho_con/cargas.h"
#include "data/hecho_con/circuitos.h"
#include "data/hecho_con/diseno_vq.h"
#include "data/hecho_con/resumen.h"

namespace calvidro {

PresupuestoAnterior presupuesto_anterior(const QString& cadena, const QString& num_proyecto) {
    const std::optional<QSqlRecord> f = bd::primera_fila(
        cadena,
        QStringLiteral("SELECT presupuesto_desfasado, presupuesto_huella, tipoproyecto "
                       "FROM DatosProyecto WHERE num_proyecto = ?"),
        {num_proyecto});
    if (!f) return PresupuestoAnterior::no;
    // The radiant floor's circuits are the design of any project but a thin one.
    const bool con_circuitos = f->value(2).toString() != QLatin1String("PVQ");
    // The design it was made from, compared with the one stored now: a redesign that gives
    // the same circuits (or the same thin design) is the same design.
    if (!f->value(1).isNull()) {
        const QByteArray ahora = con_circuitos ? huella_diseno(cadena, num_proyecto)
                                               : huella_diseno_vq(cadena, num_proyecto);
        if (f->value(1).toByteArray() != ahora) return PresupuestoAnterior::diseno;
    } else if (f->value(0).toInt() != 0) {
        return PresupuestoAnterior::diseno;
    }
    if (hay_cargas_desfasadas(cadena, num_proyecto)) return PresupuestoAnterior::cargas;
    const bool desfasado = con_circuitos ? hay_locales_desfasados(cadena, num_proyecto)
                                         : diseno_vq_desfasado(cadena, num_proyecto);
    return desfasado ? PresupuestoAnterior::datos : PresupuestoAnterior::no;
}

bool presupuesto_de_diseno_anterior(const QString& cadena, const QString& num_proyecto) {
    return presupuesto_anterior(cadena, num_proyecto) != PresupuestoAnterior::no;
}

void presupuesto_hecho_del_diseno(const QString& cadena, const QString& num_proyecto,
                                  const QByteArray& huella) {
    bd::ejecutar(cadena,
                 QStringLiteral("UPDATE DatosProyecto SET presupuesto_desfasado = 0, "
                                "presupuesto_huella = ? WHERE num_proyecto = ?"),
                 {huella.isEmpty() ? QVariant() : QVariant(huella), num_proyecto});
}

}  // namespace calvidro
