/*
 * Connects the thin system's design, results and final steps to the functions that open them, and
 * the report-language chooser to its technical report.
 */
#include "thin_floor/pasos_vq.h"

#include "recorrido/pasos.h"
#include "summary/frm_idioma_memoria.h"
#include "thin_floor/entrada_informes_vq.h"
#include "thin_floor/navegacion_vq.h"

namespace calvidro {

void registrar_pasos_vq() {
    registrar(Paso::diseno_vq, abrir_frm_disenovq);
    registrar(Paso::resultados_vq, abrir_frm_resultadosvq);
    registrar(Paso::final_vq, abrir_frm_final_vq);
    establecer_memoria_vq(mostrar_portada_memoria_vq);
}

}  // namespace calvidro
