/*
 * Asks three questions about the building and computes the loads from the answers with the
 * tabulated method. The radio buttons hold the current answers and `leidas_` those last read or
 * stored; saving passes both, so that a change made by another user is detected, and the stored
 * answers are then shown. Going forward first checks that the city has a base load and offers the
 * method chooser when it has none. `abrir_frm_cargastabulado()` must set the project number and
 * the stored answers before the window is used.
 */
#include "loads/frm_cargastabulado.h"
#include "loads/frm_calculando.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>

#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/estado.h"
#include "loads/entrada_locales.h"
#include "loads/frm_elegircalculocargas.h"
#include "loads/temporal.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/ventanas.h"

namespace calvidro {

namespace {

constexpr int ancho_ventana = 10995;  // twips
constexpr int alto_ventana = 7740;    // twips

// Becomes null when the window is deleted on closing, which is how the next opening knows that it
// has to build one.
QPointer<frm_cargastabulado>& instancia() {
    static QPointer<frm_cargastabulado> w;
    return w;
}

QRadioButton* opcion(QWidget* padre, const QString& nombre, const QString& texto, int l, int t,
                     int w, int h) {
    auto* o = control<QRadioButton>(padre, nombre, l, t, w, h);
    o->setText(texto);
    return o;
}

// Tab stops at the chosen option of a question, never at one left unchosen: the arrows
// move between its options, as in any group of options.
void tabulador_en_la_elegida(QRadioButton* o) {
    const auto seguir = [o](bool elegida) {
        // `StrongFocus` accepts both Tab and the mouse, `ClickFocus` only the mouse, so Tab passes
        // over an unchosen option that can still be clicked.
        o->setFocusPolicy(elegida ? Qt::StrongFocus : Qt::ClickFocus);
    };
    // `toggled` is emitted only on a change, so the present state has to be applied once by hand;
    // an option never chosen would otherwise keep its default focus policy.
    seguir(o->isChecked());
    QObject::connect(o, &QRadioButton::toggled, o, seguir);
}

QLineEdit* oculta(QWidget* padre, const QString& nombre) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(nombre);
    c->setVisible(false);
    return c;
}

// The orientation options around the compass: caption and place in the frame.
struct PuntoCardinal {
    const char* texto;
    int izquierda, arriba;
};
// The order is part of the data: the index is the number of the `Orientacion` value, the position
// in `opt3` and the text written to `txt_orient`. "SE" has index 3, so it is `opt3[3]`, writes "3"
// and is read back as `Orientacion` 3. Changing the order here would change the meaning of stored
// answers.
constexpr PuntoCardinal brujula[8] = {
    {"N", 1410, 720},  {"NE", 2580, 960}, {"E", 2700, 1740}, {"SE", 2580, 2520},
    {"S", 1410, 2760}, {"SO", 360, 2520}, {"O", 240, 1740},  {"NO", 360, 960},
};

}  // namespace

frm_cargastabulado::frm_cargastabulado(QWidget* parent)
    : PasoAsistente(GrupoPaso::principal, parent) {
    setObjectName(QStringLiteral("frm_cargastabulado"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cargas Térmicas | Modo tabulado"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    Label1 = control<QLabel>(this, QStringLiteral("Label1"), 120, 240, 10635, 495);
    Label1->setText(
        QStringLiteral("Responda a las siguientes cuestiones para realizar un cálculo estimado de "
                       "las necesidades térmicas de la obra"));
    Label1->setWordWrap(true);

    Frame1 = marco_titulado(this, QStringLiteral("Frame1"),
                            QStringLiteral("Tipo de edificación a calcular"), 120, 840, 3255, 4575);
    img_aislada = imagen(Frame1, QStringLiteral("img_aislada"), QStringLiteral("aislada.jpg"), 240,
                         360, 2775, 1455);
    opt1_1 = opcion(Frame1, QStringLiteral("opt1_1"), QStringLiteral("Edificación aislada"), 240,
                    1920, 2775, 375);
    img_no_aislada = imagen(Frame1, QStringLiteral("img_no_aislada"),
                            QStringLiteral("no_aislada.jpg"), 240, 2400, 2775, 1455);
    opt1_2 = opcion(Frame1, QStringLiteral("opt1_2"), QStringLiteral("Edificación en bloque"), 240,
                    3960, 2775, 375);

    Frame2 = marco_titulado(this, QStringLiteral("Frame2"),
                            QStringLiteral("Superficie acristalada de la edificación"), 3480, 840,
                            3735, 4575);
    img_acristalada = imagen(Frame2, QStringLiteral("img_acristalada"),
                             QStringLiteral("acristalada.jpg"), 240, 360, 3255, 1455);
    opt2_1 = opcion(Frame2, QStringLiteral("opt2_1"), QStringLiteral("Alta"), 240, 1920, 3255, 375);
    img_no_acristalada = imagen(Frame2, QStringLiteral("img_no_acristalada"),
                                QStringLiteral("no_acristalada.jpg"), 240, 2400, 3255, 1455);
    opt2_2 = opcion(Frame2, QStringLiteral("opt2_2"), QStringLiteral("Normal / Baja"), 240, 3960,
                    3255, 375);

    Frame3 = marco_titulado(this, QStringLiteral("Frame3"),
                            QStringLiteral("Orientación de la fachada principal"), 7320, 840, 3435,
                            4575);
    img_brujula = imagen(Frame3, QStringLiteral("img_brujula"), QStringLiteral("brujula.jpg"), 930,
                         1080, 1575, 1575);
    // Object names count from 1 while the array counts from 0: `opt3[0]`, the "N" option, is named
    // `opt3_1`.
    for (int i = 0; i < 8; ++i)
        opt3[i] = opcion(Frame3, QStringLiteral("opt3_%1").arg(i + 1),
                         QString::fromLatin1(brujula[i].texto), brujula[i].izquierda,
                         brujula[i].arriba, 705, 255);

    // What the figures rest on, so that an older building is not taken for a new one.
    lbl_carga_base = control<QLabel>(this, QStringLiteral("lbl_carga_base"), 120, 5490, 10635, 420);
    lbl_carga_base->setWordWrap(true);

    cmd_atras = boton_con_imagen(this, QStringLiteral("cmd_atras"), QStringLiteral("&Anterior"),
                                 QStringLiteral("ant.jpg"), 120, 6000, 1455, 975);
    img_logo = imagen(this, QStringLiteral("img_logo"), QStringLiteral("logozorvp.jpg"), 3960, 6120,
                      3000, 735);
    cmd_calcular =
        boton_con_imagen(this, QStringLiteral("cmd_calcular"), QStringLiteral("&Siguiente"),
                         QStringLiteral("sgte.jpg"), 9300, 6000, 1455, 975);

    txt_aislada = oculta(this, QStringLiteral("txt_aislada"));
    txt_acristalada = oculta(this, QStringLiteral("txt_acristalada"));
    txt_orient = oculta(this, QStringLiteral("txt_orient"));
    txt_nproyectoactual = oculta(this, QStringLiteral("txt_nproyectoactual"));

    // Choosing an option writes its value into its hidden box.
    const auto al_elegir = [this](QRadioButton* o, QLineEdit* caja, const QString& valor) {
        connect(o, &QRadioButton::toggled, this, [caja, valor](bool marcada) {
            if (marcada) caja->setText(valor);
        });
    };
    al_elegir(opt1_1, txt_aislada, QStringLiteral("1"));
    al_elegir(opt1_2, txt_aislada, QStringLiteral("0"));
    al_elegir(opt2_1, txt_acristalada, QStringLiteral("1"));
    al_elegir(opt2_2, txt_acristalada, QStringLiteral("0"));
    for (int i = 0; i < 8; ++i) al_elegir(opt3[i], txt_orient, QString::number(i));

    // Done after the connections, so that checking the default options also fills the hidden
    // boxes.
    seleccionar_opt(RespuestasTabulado{});
    for (QRadioButton* o : findChildren<QRadioButton*>()) tabulador_en_la_elegida(o);

    connect(cmd_atras, &QToolButton::clicked, this, &frm_cargastabulado::anterior);
    connect(cmd_calcular, &QToolButton::clicked, this, &frm_cargastabulado::siguiente);
}

frm_cargastabulado::~frm_cargastabulado() = default;

// Only the chosen options are checked: radio buttons under one parent exclude each other, and each
// question has its own frame, so the earlier choice of that question is cleared and the other two
// are not affected.
void frm_cargastabulado::seleccionar_opt(const RespuestasTabulado& r) {
    (r.aislada ? opt1_1 : opt1_2)->setChecked(true);
    (r.acristalada ? opt2_1 : opt2_2)->setChecked(true);
    opt3[static_cast<int>(r.orientacion)]->setChecked(true);
}

RespuestasTabulado frm_cargastabulado::respuestas() const {
    RespuestasTabulado r;
    // Read from the second option of the question, so with neither option checked the answer would
    // count as true. The orientation would likewise keep the default of `RespuestasTabulado`.
    r.aislada = !opt1_2->isChecked();
    r.acristalada = !opt2_2->isChecked();
    for (int i = 0; i < 8; ++i)
        if (opt3[i]->isChecked()) r.orientacion = static_cast<Orientacion>(i);
    return r;
}

// Buttons and `leidas_` change together: if only the buttons did, the next save would be compared
// with answers the user no longer sees.
void frm_cargastabulado::mostrar_guardadas(const RespuestasTabulado& r) {
    leidas_ = r;
    seleccionar_opt(r);
}

// True only when the stored answers differ from `leidas_` and have been put on screen, which
// discards the user's unsaved choices. A failed read changes nothing and is not told.
bool frm_cargastabulado::releer_si_cambiadas() {
    try {
        // The number comes from the window's own box and not from the session, because a save made
        // while leaving the project can reach this point when the session has already forgotten
        // it.
        const RespuestasTabulado r =
            respuestas_guardadas(estado().cadena_conexion_datos, txt_nproyectoactual->text());
        if (r.aislada == leidas_.aislada && r.acristalada == leidas_.acristalada &&
            r.orientacion == leidas_.orientacion)
            return false;
        mostrar_guardadas(r);
        return true;
    } catch (const bd::ErrorBd&) {
        return false;
    }
}

// The project number is a parameter for the sake of `closeEvent()`, which saves once the project
// has been left.
bool frm_cargastabulado::guardar(const QString& num_proyecto) {
    try {
        const RespuestasTabulado r = respuestas();
        guardar_respuestas(estado().cadena_conexion_datos, num_proyecto, r, leidas_);
        // Updated only after the write succeeds; after a failure the next attempt is still
        // compared with what was really read.
        leidas_ = r;
        return true;
    } catch (const bd::ErrorConcurrencia& err) {
        avisar_error_bd(err);
        releer_si_cambiadas();
        return false;
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(
            QStringLiteral("No se han podido guardar las respuestas del cálculo tabulado."), err);
        return false;
    }
}

// Save, open the rooms step, close: each step runs only if the one before it succeeded, so the
// user is not left without a window.
void frm_cargastabulado::anterior() {
    if (!guardar(estado().num_proyecto_actual)) return;
    // Without the rooms step to go back to, the user stays here rather than nowhere.
    if (!abrir_frm_local()) return;
    sale_desde_x = false;
    cerrar_sin_preguntar();
}

void frm_cargastabulado::siguiente() {
    QString motivo;
    try {
        const EstadoAplicacion& e = estado();
        // The city is the one stored with the project now, read again here, since the one held in
        // the session may be out of date.
        motivo = motivo_sin_carga_base(e.cadena_conexion_datos,
                                       ciudad_guardada(e.cadena_conexion_datos,
                                                       e.num_proyecto_actual));
    } catch (const bd::ErrorBd&) {
        // The filling below meets the same failure and tells it.
    }
    // Checked before any filling: without a base load for the city, the useful way on is another
    // method, not a plain refusal.
    if (!motivo.isEmpty()) {
        ofrecer_otro_metodo(motivo);
        return;
    }
    const bool seguido = pasar_a_resultados(
        *this, sale_desde_x, LlegadaCalculando::tabulado,
        [this] { return rellenar_tablatemporal_desde_tabulado(estado(), respuestas(), leidas_); });
    // Refused over another user's answers: the window shows them.
    if (!seguido) releer_si_cambiadas();
}

void frm_cargastabulado::ofrecer_otro_metodo(const QString& motivo) {
    // The stored method changes only once the user picks another one in the chooser.
    if (!pregunta_si_no(motivo + QStringLiteral("\n\n¿Desea elegir otro método de cálculo?"),
                        QStringLiteral("Advertencia"), Icono::exclamacion))
        return;
    // Answering no, or a chooser that does not open, leaves this window as it was. It closes only
    // when the chooser is there to take its place.
    if (!abrir_frm_elegircalculocargas()) return;
    sale_desde_x = false;
    cerrar_sin_preguntar();
}

void frm_cargastabulado::closeEvent(QCloseEvent* ev) {
    // Leaving the project forgets its number: keep it to save the answers afterwards.
    const QString num_proyecto = estado().num_proyecto_actual;
    // Kept before the base class handles the event, as the number above is, so that the decision
    // rests on how the close began.
    const bool abandona = sale_desde_x;
    PasoAsistente::closeEvent(ev);
    // A cancelled close is not accepted and so writes nothing. When another step closed the
    // window, `sale_desde_x` was already false and this save is skipped.
    if (abandona && ev->isAccepted()) guardar(num_proyecto);
}

frm_cargastabulado* frm_cargastabulado_abierta() {
    return instancia().data();
}

frm_cargastabulado* abrir_frm_cargastabulado() {
    frm_cargastabulado* w = instancia().data();
    if (w) {
        mostrar_ventana_hija(w, ancho_ventana, alto_ventana);
        return w;
    }
    const EstadoAplicacion& e = estado();
    RespuestasTabulado r;
    // The answers are read before the window is created, so a failure returns with nothing to
    // delete or unregister.
    try {
        r = respuestas_guardadas(e.cadena_conexion_datos, e.num_proyecto_actual);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(err);
        return nullptr;
    }
    instancia() = w = new frm_cargastabulado;
    // `releer_si_cambiadas()` takes the project from this box, so it has to be filled before any
    // save can run.
    w->txt_nproyectoactual->setText(e.num_proyecto_actual);
    w->mostrar_guardadas(r);
    // The keyboard starts on the chosen option of the first question.
    (w->opt1_1->isChecked() ? w->opt1_1 : w->opt1_2)->setFocus(Qt::OtherFocusReason);
    try {
        w->lbl_carga_base->setText(texto_carga_base_de(e.cadena_conexion_datos, e.ciudad_proyecto));
    } catch (const bd::ErrorBd&) {
        // Only the line is missing; "Siguiente" tells what cannot be read.
    }
    // Without an enclosing MDI window there is no border to fix and nothing to centre, and the
    // window is still returned.
    if (QMdiSubWindow* m = mostrar_ventana_hija(w, ancho_ventana, alto_ventana)) {
        fijar_borde(m, true);
        centrar_en_mdi(w);
    }
    return w;
}

}  // namespace calvidro
