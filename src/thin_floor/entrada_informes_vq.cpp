/*
 * Builds the thin system's two reports when they are asked for and hands them to the preview; a
 * failed read or an absent project ends in a message and nullptr.
 */
#include "thin_floor/entrada_informes_vq.h"

#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/estado.h"
#include "plataforma/dialogos.h"
#include "reports/datos_fabricante.h"
#include "reports/vista_previa.h"
#include "thin_floor/informe_resumen_vq.h"
#include "thin_floor/memoria_vq.h"

namespace calvidro {

informes::VistaPrevia* mostrar_resumen_vq() {
    const EstadoAplicacion& e = estado();
    try {
        informes::Informe inf = informe_resumen_vq();
        // Heading and data are both read inside the try, and the preview comes last, so a failed
        // read shows no half-filled report.
        rellenar_resumen_vq(inf, leer_cabecera_resumen_vq(e));
        return informes::mostrar_informe(inf, datos_resumen_vq(e.cadena_conexion_datos));
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se ha podido mostrar el resumen de circuitos."), err);
        return nullptr;
    }
}

informes::VistaPrevia* mostrar_portada_memoria_vq(Idioma idioma) {
    const EstadoAplicacion& e = estado();
    const std::optional<MemoriaPreparada> m = preparar_memoria_vq(e, idioma, datos_fabricante());
    // An empty result carries no reason of its own, so the message is made from the project
    // number.
    if (!m) {
        mensaje(mensaje_memoria_sin_proyecto(e.num_proyecto_actual), Icono::critico,
                QStringLiteral("Generar Memoria de Proyecto"));
        return nullptr;
    }
    return informes::mostrar_informe(m->informe, m->datos);
}

}  // namespace calvidro
