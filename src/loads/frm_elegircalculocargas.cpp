/*
 * Asks how a project's heat losses are to be calculated and sends the user on to the window of the
 * method chosen. Three framed rows offer a button and a help bulb apiece; a button leads to
 * elegir, which stores the method for the current project, closes this window and opens the
 * method's own. The bulbs are labels, so their clicks come in through eventFilter rather than a
 * signal. A single window is kept through a guarded pointer, and abrir_frm_elegircalculocargas
 * shows it again while it lives.
 */
#include "loads/frm_elegircalculocargas.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/estado.h"
#include "loads/navegacion_cargas.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/ventanas.h"

namespace calvidro {

namespace {

constexpr int ancho_ventana = 6810;  // twips
constexpr int alto_ventana = 3705;   // twips

// The window deletes itself on closing and the QPointer then turns null by itself, so the next
// opening builds a new window instead of reaching a dead one.
QPointer<frm_elegircalculocargas>& instancia() {
    static QPointer<frm_elegircalculocargas> w;
    return w;
}

struct Fila {
    QFrame* marco;
    QPushButton* boton;
    QLabel* bombilla;
};

// One framed row: the wide button and, at its right, the help bulb.
Fila fila_de_metodo(QWidget* padre, int n, const QString& texto, int arriba) {
    const QString sufijo = QString::number(n);
    auto* marco = control<QFrame>(padre, QStringLiteral("Frame") + sufijo, 240, arriba, 6255, 795);
    marco->setFrameShape(QFrame::Box);
    marco->setFrameShadow(QFrame::Sunken);
    // Rows count from 1 and the array from 0: row 2 takes nombres[1], "cmd_ampliado". n must stay
    // within 1 to 3.
    const char* nombres[] = {"cmd_tabulado", "cmd_ampliado", "cmd_manual"};
    auto* boton =
        control<QPushButton>(marco, QString::fromLatin1(nombres[n - 1]), 120, 150, 5295, 495);
    boton->setText(texto);
    boton->setAutoDefault(true);  // Enter presses the button that has the focus
    // Inside the frame the button ends at 120 + 5295 = 5415 twips and the bulb starts at 5610, so
    // the two do not overlap.
    auto* bombilla =
        control<QLabel>(marco, QStringLiteral("img_bombilla") + sufijo, 5610, 150, 495, 495);
    bombilla->setPixmap(cargar_imagen(QStringLiteral("bombilla.jpg")));
    bombilla->setScaledContents(true);
    bombilla->setToolTip(QStringLiteral("Clic para Ayuda"));
    bombilla->setCursor(Qt::PointingHandCursor);
    return {marco, boton, bombilla};
}

}  // namespace

frm_elegircalculocargas::frm_elegircalculocargas(QWidget* parent)
    : PasoAsistente(GrupoPaso::sin_linea, parent) {
    setObjectName(QStringLiteral("frm_elegircalculocargas"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cálculo Cargas Térmicas para Calefacción"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    Label1 = control<QLabel>(this, QStringLiteral("Label1"), 240, 120, 6255, 315);
    Label1->setText(QStringLiteral("¿Cómo desea calcular las pérdidas energéticas del proyecto?"));

    const Fila f1 = fila_de_metodo(this, 1, QStringLiteral("Cálculo Rápido &Tabulado"), 480);
    const Fila f2 = fila_de_metodo(this, 2, QStringLiteral("Cálculo &Ampliado"), 1380);
    const Fila f3 =
        fila_de_metodo(this, 3, QStringLiteral("&Fijaré yo mismo las pérdidas energéticas"), 2280);
    Frame1 = f1.marco;
    Frame2 = f2.marco;
    Frame3 = f3.marco;
    cmd_tabulado = f1.boton;
    cmd_ampliado = f2.boton;
    cmd_manual = f3.boton;
    img_bombilla1 = f1.bombilla;
    img_bombilla2 = f2.bombilla;
    img_bombilla3 = f3.bombilla;
    cmd_tabulado->setDefault(true);
    // A stored method whose window is missing would be a dead end.
    cmd_ampliado->setEnabled(hay_ventana_de_metodo(MetodoCalculo::ampliado));

    // A QLabel has no clicked signal, so this window watches the bulbs' events itself.
    for (QLabel* b : {img_bombilla1, img_bombilla2, img_bombilla3}) b->installEventFilter(this);
    connect(cmd_tabulado, &QPushButton::clicked, this, [this] { elegir(MetodoCalculo::tabulado); });
    connect(cmd_ampliado, &QPushButton::clicked, this, [this] { elegir(MetodoCalculo::ampliado); });
    connect(cmd_manual, &QPushButton::clicked, this, [this] { elegir(MetodoCalculo::manual); });
}

frm_elegircalculocargas::~frm_elegircalculocargas() = default;

// Storing comes before the change of window: when it fails, the user is told and stays here, with
// the three buttons still at hand to try again.
void frm_elegircalculocargas::elegir(MetodoCalculo metodo) {
    const EstadoAplicacion& e = estado();
    try {
        // A project row that is gone stores nothing; the method's window opens anyway.
        guardar_metodo_de_proyecto(e.cadena_conexion_datos, e.num_proyecto_actual, metodo);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(
            QStringLiteral("No se ha podido guardar el método de cálculo del proyecto."), err);
        return;
    }
    // After this call no member of the window is used; metodo is a copy, so it still holds for
    // opening the next window.
    cerrar_sin_preguntar();
    abrir_ventana_de_metodo(metodo);
}

// Other events go to the base class at once. A release over a bulb shows its help and is consumed,
// whichever mouse button was used.
bool frm_elegircalculocargas::eventFilter(QObject* o, QEvent* ev) {
    if (ev->type() != QEvent::MouseButtonRelease) return PasoAsistente::eventFilter(o, ev);
    if (o == img_bombilla1)
        mensaje(QStringLiteral("El cálculo tabulado fijará unas potencias aproximadas según la "
                               "ciudad, tipo de edificio, acristalamiento, orientacion y tipo de "
                               "local."),
                Icono::informacion, QStringLiteral("Cálculo Tabulado"));
    else if (o == img_bombilla2)
        mensaje(QStringLiteral("El cálculo ampliado permite indicar tipo y longitudes de muros, "
                               "ventanas, ventilaciónes, orientaciones..."),
                Icono::informacion, QStringLiteral("Cálculo Ampliado"));
    else if (o == img_bombilla3)
        mensaje(
            QStringLiteral(
                "Esta opción permite introducir manualmente una potencia en W para cada local."),
            Icono::informacion, QStringLiteral("Fijar pérdidas"));
    else
        return PasoAsistente::eventFilter(o, ev);
    return true;
}

void frm_elegircalculocargas::keyPressEvent(QKeyEvent* ev) {
    // Outside a dialog Qt has no default button: Enter not taken by a focused button
    // chooses the tabulated method.
    if (ev->key() == Qt::Key_Return || ev->key() == Qt::Key_Enter) {
        cmd_tabulado->click();
        return;
    }
    PasoAsistente::keyPressEvent(ev);
}

frm_elegircalculocargas* frm_elegircalculocargas_abierta() {
    return instancia().data();
}

frm_elegircalculocargas* abrir_frm_elegircalculocargas() {
    frm_elegircalculocargas* w = instancia().data();
    const bool nueva = !w;
    // The shared pointer is set before the window is shown, so code that asks for the open window
    // during the showing already finds it.
    if (nueva) instancia() = w = new frm_elegircalculocargas;
    QMdiSubWindow* marco = mostrar_ventana_hija(w, ancho_ventana, alto_ventana);
    // Border and position are set for a new window alone: one that is already open stays where the
    // user has moved it.
    if (nueva && marco) {
        fijar_borde(marco, false);  // no close box: only a choice leaves this step
        centrar_en_mdi(w);
    }
    w->activateWindow();
    w->cmd_tabulado->setFocus();
    return w;
}

}  // namespace calvidro
