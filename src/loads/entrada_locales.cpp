#include "loads/entrada_locales.h"

#include <QLineEdit>
#include <QMdiSubWindow>

#include "app/ventanas.h"
#include "data/estado.h"
#include "loads/frm_local.h"

namespace calvidro {

namespace {

constexpr int ancho_ventana = 9975;  // twips
constexpr int alto_ventana = 7455;   // twips
constexpr int bajada_ventana = 600;  // twips below the centre of the client area

}  // namespace

bool abrir_frm_local() {
    if (estado().num_proyecto_actual.isEmpty()) return false;
    const bool nueva = frm_local_abierta() == nullptr;
    frm_local* w = cargar_frm_local();
    // A window left open on another project takes the one now open.
    if ((nueva || w->proyecto() != estado().num_proyecto_actual) && !w->preparar()) {
        if (nueva) {
            delete w;
        } else {
            w->sale_desde_x = 0;
            w->cerrar_sin_preguntar();
        }
        return false;
    }
    QMdiSubWindow* marco = mostrar_ventana_hija_fija(w, ancho_ventana, alto_ventana);
    if (marco && nueva) marco->move(marco->x(), marco->y() + twips(bajada_ventana));
    w->activateWindow();
    w->txt_planta->setFocus(Qt::OtherFocusReason);
    return true;
}

}  // namespace calvidro
