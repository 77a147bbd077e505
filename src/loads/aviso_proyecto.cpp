/*
 * Checks the open project and tells the user what came up. A database error yields no result,
 * while a warning is shown and the result still returned.
 */
#include "loads/aviso_proyecto.h"

#include "data/aviso_error.h"
#include "plataforma/dialogos.h"

namespace calvidro {

std::optional<ProyectoComprobado> avisar_proyecto_abierto(EstadoAplicacion& e) {
    ProyectoComprobado c;
    try {
        c = comprobar_proyecto_abierto(e);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(err);
        return std::nullopt;
    }
    if (!c.aviso.isEmpty()) avisar_rechazo(c.aviso);
    return c;
}

}  // namespace calvidro
