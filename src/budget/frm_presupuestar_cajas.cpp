// The budget window's schematic button and its two box operations.

#include "budget/cajas_colector.h"
#include "budget/frm_esquemas.h"
#include "budget/frm_presupuestar.h"
#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/estado.h"
#include "plataforma/dialogos.h"

namespace calvidro {

// The choice is read from the shared state at each click, so the window keeps no copy of it.
void frm_presupuestar::cmd_esquema_click() {
    ver_esquema(estado().esquema_elegido);
}

// The call is qualified because this member hides the free function of the same name. A database
// error is reported here and goes no further, and the grid is read again either way, so it shows
// what is stored after a failure too.
void frm_presupuestar::buscar_cajas_y_eliminar() {
    const EstadoAplicacion& e = estado();
    try {
        calvidro::buscar_cajas_y_eliminar(e.cadena_conexion_datos, e.num_proyecto_actual);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(err);
    }
    actualiza_dgrid();
}

void frm_presupuestar::incluir_cajas_gimc_mas_colector() {
    const EstadoAplicacion& e = estado();
    try {
        const ResultadoCajas r = calvidro::incluir_cajas_gimc_mas_colector(
            e.cadena_conexion_datos, e.cadena_conexion_materiales, e.num_proyecto_actual);
        // Reached only when the call returns; after a database error ultima_pos keeps its earlier
        // value.
        ultima_pos = r.ultima_pos;
        // Missing boxes are only a warning: their lines are already in the budget, without name or
        // price.
        if (!r.ausentes.isEmpty())
            avisar_rechazo(QStringLiteral("Estas cajas no están en el catálogo de materiales; sus "
                                          "líneas quedan sin nombre ni precio:\n") +
                           r.ausentes.join(QLatin1Char('\n')));
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(err);
    }
    actualiza_dgrid();
}

}  // namespace calvidro
