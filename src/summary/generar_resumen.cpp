/*
 * Builds the summary tables, the pipe rolls and the quantities inside one transaction, and copies
 * the outcome to the application state as a separate step. The first function only reads the
 * state, which stays as it was until the caller hands the result to the second.
 */
#include "summary/generar_resumen.h"

#include "data/bd.h"
#include "data/hecho_con/resumen.h"

namespace calvidro {

ResultadoResumen generar_resumen_y_rollos(const EstadoAplicacion& e) {
    const QString& cadena = e.cadena_conexion_datos;
    ResultadoResumen r;
    bd::en_transaccion(cadena, [&] {
        r.proyecto = proyecto_resumen(e);
        r.huella = huella_diseno(cadena, e.num_proyecto_actual);
        std::vector<CircuitoRollo> circuitos;
        const int32_t rollo = r.proyecto.longitud_rollo;
        // The overload taking the list is used only when the summary step returned true; otherwise
        // the list is ignored.
        r.rollos = generar_resumen_circuitos(cadena, r.proyecto, circuitos)
                       ? cuadrar_tubo_necesario(cadena, rollo, circuitos)
                       : cuadrar_tubo_necesario(cadena, rollo);
        r.sin_circuitos = r.rollos.lineas.empty();
        // In the same read as the fingerprint: the quantities are of the rooms it covers.
        if (!r.sin_circuitos)
            r.cantidades =
                calcular_cantidades_resumen(cadena, e.num_proyecto_actual, r.rollos.n_rollos);
    });
    return r;
}

void poner_cantidades(EstadoAplicacion& e, const ResultadoResumen& r) {
    e.n_rollos = r.rollos.n_rollos;
    // The length comes from cantidades, not proyecto, so with sin_circuitos set it is the
    // default-constructed value.
    e.longitud_rollo = r.cantidades.longitud_rollo;
    e.superficie_calefactada = r.cantidades.superficie_calefactada;
    e.superficie_placa = r.cantidades.superficie_placa;
    e.cantidad_grapas = r.cantidades.cantidad_grapas;
    e.cantidad_superficie_25 = r.cantidades.cantidad_superficie_25;
}

}  // namespace calvidro
