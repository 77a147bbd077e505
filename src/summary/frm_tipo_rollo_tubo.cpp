/*
 * Lets the user choose the roll length of the project's pipe, plus the oxygen barrier for PE-Xc,
 * and stores the choice before opening the results step. cargar reads the stored pipe and choice,
 * shows the matching offer and keeps what it read in tubo_ and leido_. aceptar works from those
 * two, so cargar must have succeeded first. A free length, when one is typed, takes precedence
 * over the options. If another user has changed the project meanwhile, the save is refused and the
 * step reloads itself.
 */
#include "summary/frm_tipo_rollo_tubo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/estado.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "summary/navegacion_resumen.h"
#include "summary/rollo_tubo.h"

namespace calvidro {

namespace {

// The button's id within its group is the roll length in metres, so the group's signal delivers
// the length directly. Ids must therefore differ within a group.
QRadioButton* opcion(QWidget* marco, const char* nombre, const QString& texto, int arriba,
                     QButtonGroup* grupo, int longitud) {
    auto* o = control<QRadioButton>(marco, QString::fromUtf8(nombre), 180, arriba, 1900, 285);
    o->setText(texto);
    grupo->addButton(o, longitud);
    return o;
}

}  // namespace

frm_tipo_rollo_tubo::frm_tipo_rollo_tubo(QWidget* parent)
    : PasoAsistente(GrupoPaso::sin_linea, parent) {
    setObjectName(QStringLiteral("frm_tipo_rollo_tubo"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tubo Zorv"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    Label2 = etiqueta(this, QStringLiteral("Label2"),
                      QStringLiteral("Selecciona el suministro del tubo elegido"), 120, 120, 5055);
    // Taken from the form's font after setFont, so the bold labels keep the same family and size.
    QFont negrita = font();
    negrita.setBold(true);
    Label2->setFont(negrita);
    Label2->setAlignment(Qt::AlignCenter);

    fr_kdura = marco_titulado(this, QStringLiteral("fr_kdura"), {}, 120, 420, 5055, 5640);
    lbl_tipotubokdura = etiqueta(fr_kdura, QStringLiteral("lbl_tipotubokdura"),
                                 QStringLiteral("Tubo ZORV K-DURA S5"), 120, 240, 4815);
    lbl_tipotubokdura->setFont(negrita);
    lbl_tipotubokdura->setAlignment(Qt::AlignCenter);
    img_coex = imagen(fr_kdura, QStringLiteral("img_coex"), QStringLiteral("coex.jpg"), 840, 600,
                      3375, 1575);

    // Each pipe type has its own button group, so choosing in one does not clear the others. As a
    // result every group keeps a checked button, even the ones that do not apply to the project.
    auto* grupo16 = new QButtonGroup(this);
    fr_16 = marco_titulado(fr_kdura, QStringLiteral("fr_16"), QStringLiteral("Ø16mm."), 120, 2340,
                           2340, 1095);
    opt_x200 = opcion(fr_16, "opt_x200", QStringLiteral("Rollo 200 metros."), 330, grupo16, 200);
    opt_x650 = opcion(fr_16, "opt_x650", QStringLiteral("Rollo 650 metros."), 690, grupo16, 650);
    auto* grupo20 = new QButtonGroup(this);
    fr_20 = marco_titulado(fr_kdura, QStringLiteral("fr_20"), QStringLiteral("Ø20mm."), 2595, 2340,
                           2340, 1095);
    opt_x240 = opcion(fr_20, "opt_x240", QStringLiteral("Rollo 240 metros."), 330, grupo20, 240);
    // The length that counts is the id, 500 metres, not the number in the member's name.
    opt_x600 = opcion(fr_20, "opt_x600", QStringLiteral("Rollo 500 metros."), 690, grupo20, 500);
    // These defaults are set before the signals are connected, so they write nothing into
    // txt_tipo_rollo_tubo; cargar fills it.
    opt_x200->setChecked(true);
    opt_x240->setChecked(true);

    // Stays hidden until Ctrl+R is pressed on Aceptar. What aceptar looks at is whether it has
    // text, not whether it is visible.
    txt_formatomanual =
        caja_entrada(fr_kdura, QStringLiteral("txt_formatomanual"), 1560, 3615, 1935, 315);
    txt_formatomanual->setToolTip(QStringLiteral("Longitud del rollo en metros"));
    txt_formatomanual->hide();
    txt_tipo_rollo_tubo =
        control<QLineEdit>(fr_kdura, QStringLiteral("txt_tipo_rollo_tubo"), 120, 3615, 1200, 315);
    txt_tipo_rollo_tubo->hide();

    cmd_sgte = boton_con_imagen(fr_kdura, QStringLiteral("cmd_sgte"), QStringLiteral("&Aceptar"),
                                QStringLiteral("sgte.jpg"), 1680, 4110, 1695, 1275);
    // A tool button takes focus only by Tab by default. The Ctrl+R filter sees keys only while
    // this button has the focus, so clicking must give it too.
    cmd_sgte->setFocusPolicy(Qt::StrongFocus);
    cmd_sgte->installEventFilter(this);

    // In place of the K-DURA offer, above the free length and Aceptar.
    fr_pexc = marco_titulado(fr_kdura, QStringLiteral("fr_pexc"), {}, 120, 240, 4815, 3195);
    fr_pexc->hide();
    lbl_tipotubo = etiqueta(fr_pexc, QStringLiteral("lbl_tipotubo"),
                            QStringLiteral("Tubo ZORV PE-Xc"), 120, 240, 4575);
    lbl_tipotubo->setFont(negrita);
    lbl_tipotubo->setAlignment(Qt::AlignCenter);
    auto* grupo_pexc = new QButtonGroup(this);
    opt_200 = opcion(fr_pexc, "opt_200", QStringLiteral("Rollo 200 metros."), 840, grupo_pexc, 200);
    opt_600 = opcion(fr_pexc, "opt_600", QStringLiteral("Rollo 600 metros."), 1200, grupo_pexc, 600);
    opt_200->setChecked(true);
    chk_evoh = control<QCheckBox>(fr_pexc, QStringLiteral("chk_evoh"), 180, 1800, 4000, 285);
    chk_evoh->setText(QStringLiteral("Con Barrera de oxígeno (EVOH)"));
    txt_evoh = control<QLineEdit>(fr_pexc, QStringLiteral("txt_evoh"), 180, 1620, 600, 285);
    txt_evoh->hide();

    // Each option writes its length as it is selected, by the user or on loading.
    for (QButtonGroup* g : {grupo16, grupo20, grupo_pexc})
        connect(g, &QButtonGroup::idToggled, this, [this](int longitud, bool marcada) {
            // The signal comes both for the option switched off and for the one switched on. Going
            // from 200 to 650 reports 200 as false and 650 as true, and only the second may write.
            if (marcada) txt_tipo_rollo_tubo->setText(QString::number(longitud));
        });
    connect(chk_evoh, &QCheckBox::toggled, this, [this](bool marcada) {
        txt_evoh->setText(marcada ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(cmd_sgte, &QToolButton::clicked, this, [this] { aceptar(); });
    // Aceptar is the way on: Enter from the options and the barrier box presses it.
    teclas_intro(this, cmd_sgte);
}

bool frm_tipo_rollo_tubo::cargar() {
    const EstadoAplicacion& e = estado();
    std::optional<RolloGuardado> guardado;
    try {
        // A read error and a missing project arrive differently, as an exception and as an empty
        // result, and each gets its own message.
        guardado = leer_rollo_guardado(e.cadena_conexion_datos, e.num_proyecto_actual);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se ha podido leer el proyecto."), err);
        return false;
    }
    if (!guardado) {
        mensaje(QStringLiteral("No se encuentra el proyecto %1.").arg(e.num_proyecto_actual),
                Icono::critico, QStringLiteral("Error"));
        return false;
    }
    // Kept for aceptar: the pipe decides which options count, and the whole reading is what the
    // save is compared with.
    tubo_ = guardado->tubo;
    leido_ = *guardado;
    // Clearing matters on a reload: a length typed earlier would otherwise override the choice
    // just read.
    txt_formatomanual->hide();
    txt_formatomanual->clear();

    const RolloMostrado m = rollo_al_abrir(*guardado);
    const bool pexc = m.grupo == GrupoRollo::pexc;
    const bool k16 = m.grupo == GrupoRollo::kdura16;
    for (QWidget* w : {static_cast<QWidget*>(lbl_tipotubo), static_cast<QWidget*>(opt_200),
                       static_cast<QWidget*>(opt_600), static_cast<QWidget*>(chk_evoh)})
        w->setEnabled(pexc);
    lbl_tipotubokdura->setEnabled(!pexc);
    // Only the offer of the project's pipe is shown.
    fr_pexc->setVisible(pexc);
    for (QWidget* w : {static_cast<QWidget*>(lbl_tipotubokdura), static_cast<QWidget*>(img_coex),
                       static_cast<QWidget*>(fr_16), static_cast<QWidget*>(fr_20)})
        w->setVisible(!pexc);
    // For K-DURA both diameters stay visible, but only the one that matches the project's pipe can
    // be chosen.
    opt_x200->setEnabled(!pexc && k16);
    opt_x650->setEnabled(!pexc && k16);
    opt_x240->setEnabled(!pexc && !k16);
    opt_x600->setEnabled(!pexc && !k16);

    chk_evoh->setChecked(m.evoh);
    // Written directly because toggled is not emitted when the box already has that state.
    txt_evoh->setText(m.evoh ? QStringLiteral("1") : QStringLiteral("0"));
    // A length that is not the longer roll of its group selects the shorter one: in the 16 mm
    // group 650 checks opt_x650 and anything else opt_x200.
    switch (m.grupo) {
        case GrupoRollo::pexc:
            (m.longitud == 600 ? opt_600 : opt_200)->setChecked(true);
            break;
        case GrupoRollo::kdura16:
            (m.longitud == 650 ? opt_x650 : opt_x200)->setChecked(true);
            break;
        case GrupoRollo::otro20:
            (m.longitud == 500 ? opt_x600 : opt_x240)->setChecked(true);
            break;
    }
    // Comes after the switch because checking an option writes that option's length here, while
    // checking one already checked writes nothing.
    txt_tipo_rollo_tubo->setText(QString::number(m.longitud));
    // With the focus on Aceptar, Ctrl+R works as soon as the step opens.
    cmd_sgte->setFocus();
    return true;
}

bool frm_tipo_rollo_tubo::aceptar() {
    int longitud = 0;
    bool evoh = false;
    if (!txt_formatomanual->text().isEmpty()) {
        // A refused text stops here with nothing stored, and stays selected so it can be retyped.
        const auto libre = longitud_libre(txt_formatomanual->text());
        if (!libre) {
            mensaje(kLongitudLibreNoValida, Icono::exclamacion, QStringLiteral("Tubo Zorv"));
            txt_formatomanual->setFocus();
            txt_formatomanual->selectAll();
            return false;
        }
        longitud = *libre;
    } else {
        // The pipe as read picks the group to look at, since the checked buttons alone cannot
        // tell: every group has one.
        switch (grupo_rollo(tubo_)) {
            case GrupoRollo::pexc:
                longitud = opt_600->isChecked() ? 600 : 200;
                evoh = chk_evoh->isChecked();
                break;
            case GrupoRollo::kdura16:
                longitud = opt_x650->isChecked() ? 650 : 200;
                break;
            case GrupoRollo::otro20:
                longitud = opt_x600->isChecked() ? 500 : 240;
                break;
        }
    }
    EstadoAplicacion& e = estado();
    try {
        // leido_ goes along so that the save can detect that the project is no longer as this step
        // read it.
        guardar_rollo(e.cadena_conexion_datos, e.num_proyecto_actual, leido_, longitud, evoh);
    } catch (const bd::ErrorEliminada& err) {
        avisar_error_bd(err);
        return false;
    } catch (const bd::ErrorConcurrencia& err) {
        // The reload also renews tubo_ and leido_, so the next Aceptar is compared with the other
        // user's values. The user has to confirm again after seeing them.
        avisar_error_bd(err);
        // The pipe and the choice as another user left them.
        cargar();
        return false;
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se ha podido guardar el rollo de tubo."), err);
        return false;
    }
    // A free length matches no option's signal, so the hidden boxes are brought up to date here
    // with what was stored.
    txt_tipo_rollo_tubo->setText(QString::number(longitud));
    txt_evoh->setText(evoh ? QStringLiteral("1") : QStringLiteral("0"));
    // The session's length changes only once the save has succeeded, so the two do not drift apart
    // on an error.
    e.longitud_rollo = longitud;
    // The roll is already stored, so the answer is true even when the results step does not open;
    // this window then stays.
    if (!abrir_frm_calculando_circuitos()) return true;
    // Set before closing, so that whatever runs during the close already finds it false.
    sale_desde_x = false;
    cerrar_sin_preguntar();
    return true;
}

bool frm_tipo_rollo_tubo::eventFilter(QObject* objeto, QEvent* ev) {
    if (objeto == cmd_sgte && ev->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(ev);
        // Only Shift, Ctrl and Alt are compared, and they must be exactly Ctrl: Ctrl+Shift+R does
        // not reveal the box.
        const auto mods =
            k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (k->key() == Qt::Key_R && mods == Qt::ControlModifier) {
            txt_formatomanual->show();
            return true;
        }
    }
    return PasoAsistente::eventFilter(objeto, ev);
}

}  // namespace calvidro
