/*
 * Keeps the results window and the final-step window in one guarded pointer each, so either reads
 * as null once its window is destroyed, and opens them.
 */
#include <QPointer>

#include "recorrido/abrir_paso.h"
#include "thin_floor/frm_final_vq.h"
#include "thin_floor/frm_resultadosvq.h"
#include "thin_floor/navegacion_vq.h"

namespace calvidro {

namespace {

QPointer<frm_resultadosvq>& resultados() {
    static QPointer<frm_resultadosvq> w;
    return w;
}

QPointer<frm_final_vq>& final_vq() {
    static QPointer<frm_final_vq> w;
    return w;
}

}  // namespace

frm_resultadosvq* frm_resultadosvq_abierta() {
    return resultados().data();
}

frm_final_vq* frm_final_vq_abierta() {
    return final_vq().data();
}

bool abrir_frm_resultadosvq() {
    return abrir_paso(resultados(), 12030, 9960, true);  // twips
}

bool abrir_frm_final_vq() {
    // Unlike the opening of the results window, this one passes no fourth argument.
    return abrir_paso(final_vq(), 4350, 7440);  // twips
}

}  // namespace calvidro
