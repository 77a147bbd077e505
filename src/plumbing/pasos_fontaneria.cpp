#include "plumbing/pasos_fontaneria.h"

#include "plumbing/entrada_fontaneria.h"
#include "plumbing/frm_mderivacion.h"
#include "recorrido/pasos.h"

namespace calvidro {

void registrar_pasos_fontaneria() {
    registrar(Paso::tipo_instalacion, [] {
        abrir_frm_sr_o_fonta();
        return true;
    });
    registrar(Paso::locales_fontaneria, abrir_frm_definir_ch);
    registrar(Paso::derivaciones_fontaneria, abrir_frm_mderivacion);
    registrar(Paso::resultados_fontaneria, abrir_frm_calculando_fonta);
}

}  // namespace calvidro
