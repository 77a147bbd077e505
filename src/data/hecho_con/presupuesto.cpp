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
    // the same circuits (or the same thin design) is the same design. A fingerprint this
    // build cannot read is of another design.
    bool otro_diseno = false;
    bool solo_locales = false;
    if (!f->value(1).isNull()) {
        const QByteArray de = f->value(1).toByteArray();
        if (con_circuitos) {
            otro_diseno = !es_el_diseno(cadena, num_proyecto, de).value_or(false);
            solo_locales =
                otro_diseno && solo_locales_cambiados(de, huella_diseno(cadena, num_proyecto));
        } else {
            otro_diseno = de != huella_diseno_vq(cadena, num_proyecto);
        }
    } else {
        otro_diseno = f->value(0).toInt() != 0;
    }
    // The first cause the user mends: the loads, then the circuits that no longer follow the
    // project's data, then the design. Rooms changed (added, another area or floor) with the
    // circuits and the project's choices as they were are data the design no longer follows.
    if (hay_cargas_desfasadas(cadena, num_proyecto)) return PresupuestoAnterior::cargas;
    const bool desfasado = con_circuitos ? hay_locales_desfasados(cadena, num_proyecto)
                                         : diseno_vq_desfasado(cadena, num_proyecto);
    if (desfasado || solo_locales) return PresupuestoAnterior::datos;
    return otro_diseno ? PresupuestoAnterior::diseno : PresupuestoAnterior::no;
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
