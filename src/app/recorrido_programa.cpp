#include "app/recorrido_programa.h"

#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include "app/frm_nuevo.h"
#include "app/linea_estado.h"
#include "app/mdi.h"
#include "budget/pasos_presupuesto.h"
#include "floor_design/pasos_diseno.h"
#include "loads/pasos_cargas.h"
#include "plumbing/pasos_fontaneria.h"
#include "recorrido/anfitrion.h"
#include "recorrido/paso_asistente.h"
#include "summary/pasos_resumen.h"
#include "thin_floor/pasos_vq.h"

namespace calvidro {

namespace {

Anfitrion anfitrion_del_programa() {
    Anfitrion a;
    // Not while the main window itself is closing.
    a.menu_sin_pasos = [] {
        if (MDI* m = MDI::instancia())
            QTimer::singleShot(0, m, [m] {
                if (m->isVisible() && pasos_abiertos().empty()) m->mostrar_menu_principal();
            });
    };
    a.ocultar_linea_proyecto = [] { no_mostrar_datos_statusbar(); };
    a.refrescar_linea_proyecto = [] {
        const MDI* mdi = MDI::instancia();
        if (mdi && !mdi->texto_panel(4).isEmpty()) mostrar_datos_statusbar();
    };
    a.mostrar_linea_proyecto = [] { mostrar_datos_statusbar(); };
    a.menu_contextual = [] {
        if (MDI* mdi = MDI::instancia(); mdi && mdi->MnuContextual)
            mdi->MnuContextual->exec(QCursor::pos());
    };
    a.ventana_datos_proyecto = []() -> QWidget* { return frm_nuevo_abierta(); };
    a.ciudad_editable_en_datos_proyecto = [] {
        const frm_nuevo* w = frm_nuevo_abierta();
        return w && w->txt_situacion->isEnabled();
    };
    a.num_proyecto_en_datos_proyecto = [] {
        const frm_nuevo* w = frm_nuevo_abierta();
        return w ? w->txt_nproyecto->text() : QString();
    };
    a.poner_ciudad_en_datos_proyecto = [](const QString& ciudad) {
        if (frm_nuevo* w = frm_nuevo_abierta()) w->txt_situacion->setText(ciudad);
    };
    return a;
}

}  // namespace

void preparar_recorrido() {
    establecer_anfitrion(anfitrion_del_programa());
    // In road order; each folder registers only its own steps.
    registrar_pasos_cargas();
    registrar_pasos_diseno();
    registrar_pasos_resumen();
    registrar_pasos_vq();
    registrar_pasos_fontaneria();
    registrar_pasos_presupuesto();
}

}  // namespace calvidro
