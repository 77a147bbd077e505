/*
 * Ends the plumbing steps with buttons for two reports, the way back and the budget. A click on
 * any of the four first goes through proyecto_al_dia, which checks that the project is stored,
 * drops deleted wet rooms and reads changed ones again; the action runs only if it returns true.
 * The two step buttons close this window after the next one has opened. The constructor records
 * the window in a guarded pointer, through which other code finds it.
 */
#include "plumbing/frm_calculando_fonta.h"

#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <functional>

#include "data/aviso_error.h"
#include "data/estado.h"
#include "data/tablas_proyecto.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/ventanas.h"
#include "plumbing/derivaciones.h"
#include "plumbing/entrada_fontaneria.h"
#include "plumbing/frm_mderivacion.h"
#include "plumbing/informe_montantes.h"
#include "plumbing/memoria_fonta.h"
#include "recorrido/dejar_proyecto.h"
#include "recorrido/pasos.h"

namespace calvidro {

namespace {

QPointer<frm_calculando_fonta>& instancia() {
    static QPointer<frm_calculando_fonta> w;
    return w;
}

QToolButton* boton_ancho(QWidget* padre, const QString& nombre, const QString& texto,
                         const QString& imagen, int izquierda, int arriba, int ancho) {
    QToolButton* b = boton_con_imagen(padre, nombre, texto, imagen, izquierda, arriba, ancho, 615);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return b;
}

}  // namespace

frm_calculando_fonta::frm_calculando_fonta(QWidget* parent)
    : PasoAsistente(GrupoPaso::fontaneria_tramos, parent) {
    setObjectName(QStringLiteral("frm_calculando_fonta"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Resultados del proyectos"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));
    // Nothing is lost by closing it with the main window: it asks nothing.
    no_preguntar_al_cerrar();
    // Recorded by the window itself, so frm_calculando_fonta_abierta finds it whoever built it.
    instancia() = this;

    fr_informes = marco_titulado(this, QStringLiteral("fr_informes"), {}, 120, 90, 5010, 2760);
    cmd_memoria = boton_ancho(fr_informes, QStringLiteral("cmd_memoria"),
                              QStringLiteral("&Generar Memoria de Proyecto"),
                              QStringLiteral("informe.jpg"), 150, 240, 4710);
    Line1 = control<QFrame>(fr_informes, QStringLiteral("Line1"), 150, 1020, 4710, 30);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    cmd_resumenmontantes = boton_ancho(fr_informes, QStringLiteral("cmd_resumenmontantes"),
                                       QStringLiteral("&Resumen de montantes"),
                                       QStringLiteral("informe.jpg"), 150, 1230, 4710);
    Label1 = etiqueta(fr_informes, QStringLiteral("Label1"),
                      QStringLiteral("Imprima este resumen para, posteriormente, calcular el "
                                     "material necesario para la montante."),
                      150, 1980, 4710, 600);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    fr_pasos = marco_titulado(this, QStringLiteral("fr_pasos"), {}, 120, 2970, 5010, 1200);
    cmd_atras = boton_ancho(fr_pasos, QStringLiteral("cmd_atras"), QStringLiteral("&Anterior"),
                            QStringLiteral("ant.jpg"), 150, 300, 2250);
    cmd_presupuesto =
        boton_ancho(fr_pasos, QStringLiteral("cmd_presupuesto"), QStringLiteral("&Presupuestar"),
                    QStringLiteral("calcu.jpg"), 2610, 300, 2250);

    // Every button first makes sure that the project and wet rooms it acts on are still
    // the ones stored, as the floor's results window does.
    auto al_pulsar = [this](QToolButton* b, std::function<void()> accion) {
        // The connection holds its own copy of the action, since al_pulsar and its argument are
        // gone when the constructor ends and the clicks come later.
        connect(b, &QToolButton::clicked, this, [this, accion = std::move(accion)] {
            if (proyecto_al_dia()) accion();
        });
    };
    al_pulsar(cmd_memoria, [] { mostrar_memoria_fonta(); });
    al_pulsar(cmd_resumenmontantes, [] { mostrar_resumen_montantes(); });
    al_pulsar(cmd_atras, [this] { cmd_atras_click(); });
    al_pulsar(cmd_presupuesto, [this] { cmd_presupuesto_click(); });
}

// The existence check comes first because the two later calls work on the wet rooms of that
// project. Their notices are joined and told once, and they do not stop the action: dropped or
// reread rooms still give true.
bool frm_calculando_fonta::proyecto_al_dia() {
    const EstadoAplicacion& e = estado();
    QString aviso;
    try {
        if (!existe_proyecto(e.cadena_conexion_datos, e.num_proyecto_actual)) {
            // No button here can act on a project that is gone, and the window has no
            // close box: its steps close and the main menu comes back, where the message
            // sends the user.
            avisar_rechazo(aviso_proyecto_ausente(e.num_proyecto_actual));
            // This closes the steps, so the false that follows must keep the caller from running
            // its action.
            dejar_proyecto_ausente();
            return false;
        }
        aviso = aviso_locales_eliminados(
            quitar_locales_fonta_eliminados(e.cadena_conexion_datos, e.num_proyecto_actual));
        // A wet room another user changed is read again as stored, never printed as it was.
        const QString releidos = aviso_locales_fonta_releidos(
            releer_locales_fonta_cambiados(e.cadena_conexion_datos, e.num_proyecto_actual));
        // With both notices the text has two lines, deleted rooms first; with just one there is no
        // stray line break.
        if (!releidos.isEmpty())
            aviso = aviso.isEmpty() ? releidos : aviso + QLatin1Char('\n') + releidos;
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(err);
        return false;
    }
    if (!aviso.isEmpty()) avisar_rechazo(aviso);
    return true;
}

// The comparison keeps a window that is destroyed late from erasing the record of a newer one
// built in the meantime.
frm_calculando_fonta::~frm_calculando_fonta() {
    if (instancia() == this) instancia() = nullptr;
}

void frm_calculando_fonta::cmd_atras_click() {
    // Closing comes second on purpose: if the earlier step does not open, this window stays and
    // the user still has a step to work in.
    if (!abrir_frm_mderivacion()) return;
    cerrar_sin_preguntar();
}

void frm_calculando_fonta::cmd_presupuesto_click() {
    // Same order as the way back: the window closes only once the budget step reports that it is
    // open.
    if (abrir(Paso::presupuesto)) cerrar_sin_preguntar();
}

frm_calculando_fonta* frm_calculando_fonta_abierta() {
    return instancia().data();
}

}  // namespace calvidro
