/*
 * Offers one button for each floor system, stores the chosen system for the current project and
 * then moves on to the step that belongs to it. The second button starts disabled; cargar turns it
 * on from what the project has stored, and the event filter turns it on from the keyboard. Both
 * clicks end in elegir, which writes first and navigates afterwards. The project and the
 * connection come from the shared application state at each action, so the window keeps no copy of
 * them.
 */
#include "floor_design/frm_elegir_tiposr.h"

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/estado.h"
#include "floor_design/navegacion_diseno.h"
#include "floor_design/sistema_suelo.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "recorrido/pasos.h"

namespace calvidro {

frm_elegir_tiposr::frm_elegir_tiposr(QWidget* parent)
    : PasoAsistente(GrupoPaso::sin_linea, parent) {
    // One of the project's steps, so that leaving the project closes it, but it asks
    // nothing when closed on its own.
    no_preguntar_al_cerrar();
    setObjectName(QStringLiteral("frm_elegir_tiposr"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Seleccionar tipo de cálculo"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    Label1 = etiqueta(this, QStringLiteral("Label1"),
                      QStringLiteral("¿Qué tipo de suelo radiante desea calcular?"), 240, 180, 6255,
                      315);
    QFont negrita = font();
    negrita.setBold(true);
    Label1->setFont(negrita);

    cmd_psr = control<QPushButton>(this, QStringLiteral("cmd_psr"), 240, 660, 3015, 1095);
    cmd_psr->setText(QStringLiteral("&Suelo Radiante convencional"));
    cmd_psr->setAutoDefault(true);
    cmd_pvq = control<QPushButton>(this, QStringLiteral("cmd_pvq"), 3480, 660, 3015, 1095);
    cmd_pvq->setText(QStringLiteral("&Velquora Duzaziz"));
    // Off until the key on the conventional button, or for a thin project (cargar).
    cmd_pvq->setEnabled(false);
    cmd_psr->installEventFilter(this);

    connect(cmd_psr, &QPushButton::clicked, this, [this] { elegir(SistemaSuelo::convencional); });
    connect(cmd_pvq, &QPushButton::clicked, this, [this] { elegir(SistemaSuelo::velquora); });
}

frm_elegir_tiposr::~frm_elegir_tiposr() = default;

bool frm_elegir_tiposr::cargar() {
    const EstadoAplicacion& e = estado();
    try {
        // Reopened, a thin project must be able to go on as one.
        if (proyecto_velquora(e.cadena_conexion_datos, e.num_proyecto_actual))
            cmd_pvq->setEnabled(true);
    } catch (const bd::ErrorBd& err) {
        // A failed read is told but does not stop the window: cargar still returns true, the
        // second button stays disabled and the conventional choice can be used.
        avisar_error_bd(
            QStringLiteral("No se ha podido leer el tipo de suelo radiante del proyecto."), err);
    }
    return true;
}

bool frm_elegir_tiposr::eventFilter(QObject* o, QEvent* ev) {
    if (o == cmd_psr && ev->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(ev);
        // Returning true consumes the key, so the focused button does not act on it too. The
        // filter sits on cmd_psr, so the combination does nothing while another control has the
        // focus.
        if (tecla_habilita_velquora(k->key(), k->modifiers())) {
            cmd_pvq->setEnabled(true);
            return true;
        }
    }
    return PasoAsistente::eventFilter(o, ev);
}

void frm_elegir_tiposr::elegir(SistemaSuelo sistema) {
    const EstadoAplicacion& e = estado();
    try {
        // The type is stored before any step opens. If the write fails, the function returns with
        // this window still open, and the user can press again.
        guardar_sistema_suelo(e.cadena_conexion_datos, e.num_proyecto_actual, sistema);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(
            QStringLiteral("No se ha podido guardar el tipo de suelo radiante del proyecto."), err);
        return;
    }
    const bool abierta =
        sistema == SistemaSuelo::velquora ? abrir(Paso::diseno_vq) : abrir_frm_tipotubo();
    if (abierta) cerrar_ventana(this);
}

}  // namespace calvidro
