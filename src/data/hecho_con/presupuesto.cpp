#include "data/hecho_con/presupuesto.h"

#include "data/bd.h"
#include "data/hecho_con/cargas.h"
#include "data/hecho_con/circuitos.h"
#include "data/hecho_con/diseno_vq.h"

namespace calvidro {

namespace {

// Whether the radiant floor's circuits are the project's design: not for a thin project.
bool con_circuitos(const QString& cadena, const QString& num_proyecto) {
    return bd::valor(cadena,
                     QStringLiteral("SELECT tipoproyecto FROM DatosProyecto WHERE num_proyecto = ?"),
                     {num_proyecto})
               .toString() != QLatin1String("PVQ");
}

}  // namespace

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

void presupuesto_hecho_del_diseno(const QString& cadena, const QString& num_proyecto) {
    bd::ejecutar(cadena,
                 QStringLiteral("UPDATE DatosProyecto SET presupuesto_desfasado = 0 "
                                "WHERE num_proyecto = ?"),
                 {num_proyecto});
}

}  // namespace calvidro
