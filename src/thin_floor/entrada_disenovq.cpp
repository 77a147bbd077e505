/*
 * Keeps the pitch-design window in one guarded pointer, which turns null by itself once that
 * window is destroyed, and opens it.
 */
#include <QPointer>

#include "recorrido/abrir_paso.h"
#include "thin_floor/frm_disenovq.h"
#include "thin_floor/navegacion_vq.h"

namespace calvidro {

namespace {

QPointer<frm_disenovq>& instancia() {
    static QPointer<frm_disenovq> w;
    return w;
}

}  // namespace

frm_disenovq* frm_disenovq_abierta() {
    return instancia().data();
}

bool abrir_frm_disenovq() {
    return abrir_paso(instancia(), 11970, 8910, true);  // twips
}

}  // namespace calvidro
