#include "data/tablas_proyecto.h"

namespace calvidro {

const std::vector<TablaDeProyecto>& tablas_de_proyecto() {
    static const std::vector<TablaDeProyecto> tablas = {
        // Tables are added here as their subsystems arrive; one not created yet is
        // passed over.
        {QStringLiteral("Cargas_Local"), Enlace::por_local},
        {QStringLiteral("DatosSR_Local"), Enlace::por_numero},
        {QStringLiteral("Presupuestos"), Enlace::por_numero},
        {QStringLiteral("locales_fonta"), Enlace::por_numero},
        {QStringLiteral("Locales"), Enlace::por_numero},
    };
    return tablas;
}

}  // namespace calvidro
