/*
 * Turns a choice of flow control, room control and separator into a schematic code and opens that
 * document. A click on a flow option resets the other two choices and enables those that go with
 * it. Nothing is computed until the button is pressed: then the combination's number is decided,
 * the code is derived from it, both are stored in the application state and the file is opened. A
 * single window is kept and shown again while it is open.
 */
#include "budget/frm_esquemas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>

#include "budget/dialogo_eleccion.h"
#include "data/estado.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/escritorio.h"
#include "plataforma/imagenes.h"
#include "plataforma/rutas.h"
#include "plataforma/ventanas.h"

namespace calvidro {

namespace {

// Turns null by itself when the window is closed and deleted, which is how mostrar_frm_esquemas
// knows it must build another.
QPointer<frm_esquemas>& instancia() {
    static QPointer<frm_esquemas> w;
    return w;
}

const QString titulo_esquema = QStringLiteral("Esquema");

// The pictures share the left edge, 180 twips from their frame, and a box border; the rows differ
// in top and size.
QLabel* dibujo(QWidget* padre, const char* nombre, const char* archivo, int arriba, int ancho,
               int alto) {
    QLabel* l =
        imagen(padre, QLatin1String(nombre), QLatin1String(archivo), 180, arriba, ancho, alto);
    l->setFrameShape(QFrame::Box);
    return l;
}

// Builds a radio button or a check box, as B says. Neither wraps its text by itself, so the line
// breaks are worked out beforehand: a width of 4320 leaves 4020 twips for the text, 60 more than
// the indicator needs to be taken off.
template <class B>
B* opcion(QWidget* padre, const char* nombre, const QString& texto, int izquierda, int arriba,
          int ancho, int alto) {
    auto* b = control<B>(padre, QLatin1String(nombre), izquierda, arriba, ancho, alto);
    // The indicator takes about 240 twips of the width.
    b->setText(ajustar_a_ancho(texto, b->font(), twips(ancho - 300)));
    return b;
}

// Small bold type with word wrap, to fit the caption into 1200 by 600 twips. The left edge, 4920,
// lies just past the room options, which end at 1620 + 3240 = 4860.
QLabel* refrescamiento(QWidget* padre, const char* nombre, int arriba) {
    QLabel* l = etiqueta(padre, QLatin1String(nombre),
                         QStringLiteral("Refrescamiento pasivo opcional"), 4920, arriba, 1200, 600);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(7);
    l->setFont(f);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

frm_esquemas::frm_esquemas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_esquemas"));
    // Closing destroys the window, so the next showing starts from the default choices.
    setAttribute(Qt::WA_DeleteOnClose);
    // A window of its own with a fixed border: the close box only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Esquemas hidráulicos orientativos"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));
    setFixedSize(twips(ancho_twips), twips(alto_twips));

    // Flow temperature: six blocks of a picture and its option.
    fra_impulsion = marco_titulado(this, QStringLiteral("fra_impulsion"),
                                   QStringLiteral("1.- Seleccione control de TEMPERATURA DE "
                                                  "IMPULSIÓN"),
                                   120, 120, 6240, 9060);
    struct Bloque {
        // Address of the class member that will hold the button: the loop creates the button and
        // stores it there. An entry left out of the table would leave its member unset for the
        // code below.
        QRadioButton** opcion;
        const char* nombre;
        const char* imagen_nombre;
        const char* archivo;
        QString texto;
    };
    const Bloque impulsiones[] = {
        {&opt_w240, "opt_w240", "img_w240", "esq_w240.jpg",
         QStringLiteral("Calefacción, con mezcladora W240 y accionador termostático (10-50ºC)")},
        {&opt_gimc, "opt_gimc", "img_gimc", "esq_gimc.jpg",
         QStringLiteral("Calefacción, con grupo de impulsión y mezcla compacto BXH Horizontal "
                        "(circuladora 15/6)")},
        {&opt_gipf, "opt_gipf", "img_gipf", "esq_gipf.jpg",
         QStringLiteral("Calefacción, con grupo de impulsión y mezcla compacto BXH Horizontal "
                        "(circuladora 25/7,5)")},
        {&opt_qrx, "opt_qrx", "img_qrx", "esq_qrx.jpg",
         QStringLiteral("Calefacción, con central regulación QRX (incluye sonda exterior y de "
                        "impulsión)")},
        {&opt_tervalia, "opt_tervalia", "img_tervalia", "esq_tervalia.jpg",
         QStringLiteral("Calefacción y REFRESCAMIENTO, con sistema Tervalia 365")},
        {&opt_sinimp, "opt_sinimp", "img_sinimp", "esq_sinimp.jpg",
         QStringLiteral("Sin regulación para temperatura de impulsión")},
    };
    // Rows go down in table order, 1440 twips apart. The sixth starts at 330 + 5 × 1440 = 7530 and
    // ends at 8580, inside the frame's 9060; a seventh would not fit.
    int y = 330;
    for (const Bloque& b : impulsiones) {
        dibujo(fra_impulsion, b.imagen_nombre, b.archivo, y, 1500, 1050);
        *b.opcion = opcion<QRadioButton>(fra_impulsion, b.nombre, b.texto, 1800, y, 4320, 1050);
        y += 1440;
    }

    // Room temperature: five blocks, the two labels beside the first two options.
    fra_ambiente = marco_titulado(this, QStringLiteral("fra_ambiente"),
                                  QStringLiteral("2.- Seleccione control de TEMPERATURA AMBIENTE"),
                                  6480, 120, 6240, 6660);
    const Bloque ambientes[] = {
        {&opt_sn, "opt_sn", "img_sn", "reg_inalambrico.jpg",
         QStringLiteral("Sistema inalámbrico Zorv Senvaro. Termostato por estancia. ")},
        // Where the captions' runs of spaces only broke the line, the line is broken.
        {&opt_fdhc, "opt_fdhc", "img_fdhc", "esq_fdhc.jpg",
         QStringLiteral("Sistema Fondara HC 24V.\nTermostato con cable por estancia. ")},
        {&opt_tto, "opt_tto", "img_tto", "reg_termostato.jpg",
         QStringLiteral("Sistema Fondara T 230V.\nTermostato con cable por estancia")},
        {&opt_fd_col, "opt_fd_col", "img_fd_col", "esq_fd_col.jpg",
         QStringLiteral("Sistema Fondara T 230V.\nTermostato con cable por colector")},
        {&opt_sinamb, "opt_sinamb", "img_sinamb", "reg_sin_termostatos.jpg",
         QStringLiteral("Sin termostatos")},
    };
    // Same scheme with a step of 1260: the fifth row starts at 5370 and ends at 6315, within the
    // frame's 6660.
    y = 330;
    for (const Bloque& b : ambientes) {
        dibujo(fra_ambiente, b.imagen_nombre, b.archivo, y, 1350, 945);
        *b.opcion = opcion<QRadioButton>(fra_ambiente, b.nombre, b.texto, 1620, y, 3240, 945);
        y += 1260;
    }
    // The offset of 170 centres a label 600 high in a row of 945. The second label adds one row
    // step, so both tops, 500 and 1760, depend on the loop's start and step.
    lbl_refrespasivo1 = refrescamiento(fra_ambiente, "lbl_refrespasivo1", 330 + 170);
    lbl_refrespasivo2 = refrescamiento(fra_ambiente, "lbl_refrespasivo2", 330 + 1260 + 170);

    fra_accesorios =
        marco_titulado(this, QStringLiteral("fra_accesorios"),
                       QStringLiteral("3.- Añadir accesorios opcionales"), 6480, 6900, 6240, 2280);
    dibujo(fra_accesorios, "img_sep", "acc_separador.jpg", 330, 1350, 945);
    chk_sep = opcion<QCheckBox>(
        fra_accesorios, "chk_sep",
        QStringLiteral("Separador hidráulico (necesario en instalaciones con caldera mural)"), 1620,
        330, 4440, 945);

    cmd_aceptar =
        boton_con_imagen(this, QStringLiteral("cmd_aceptar"), QStringLiteral("&Ver esquema"),
                         QStringLiteral("esq.jpg"), 5280, 9420, 2400, 1080);

    // Two separate groups, so that choosing a room control does not clear the flow control. The
    // check box belongs to neither.
    auto* grupo_impulsion = new QButtonGroup(this);
    for (QRadioButton* o : {opt_w240, opt_gimc, opt_gipf, opt_qrx, opt_tervalia, opt_sinimp})
        grupo_impulsion->addButton(o);
    auto* grupo_ambiente = new QButtonGroup(this);
    for (QRadioButton* o : {opt_sn, opt_fdhc, opt_tto, opt_fd_col, opt_sinamb})
        grupo_ambiente->addButton(o);

    // Must come after the loops above, which give the option pointers their values. Room options
    // have no handler; their state is read when the button is pressed.
    const std::pair<QRadioButton*, ControlImpulsion> clics[] = {
        {opt_w240, ControlImpulsion::w240},         {opt_gimc, ControlImpulsion::gimc},
        {opt_gipf, ControlImpulsion::gipf},         {opt_qrx, ControlImpulsion::qrx},
        {opt_tervalia, ControlImpulsion::tervalia}, {opt_sinimp, ControlImpulsion::sinimp},
    };
    // The clicked signal comes from the user and not from setChecked, so setting an option in code
    // does not reset the others. The value is copied into the lambda because the pair goes away
    // with the loop.
    for (const auto& [o, c] : clics)
        connect(o, &QRadioButton::clicked, this, [this, c = c] { elegir_impulsion(c); });
    connect(cmd_aceptar, &QToolButton::clicked, this, &frm_esquemas::cmd_aceptar_click);

    // These calls do not run elegir_impulsion, so the labels are hidden here by hand and the
    // options keep the enabled state they were created with.
    opt_w240->setChecked(true);
    opt_sn->setChecked(true);
    lbl_refrespasivo1->setVisible(false);
    lbl_refrespasivo2->setVisible(false);
}

// Goes back to opt_sn and clears the separator before enabling or disabling anything, so an option
// that is now disabled cannot remain chosen. Clicking the current flow option again resets them
// too.
void frm_esquemas::elegir_impulsion(ControlImpulsion c) {
    const EfectosImpulsion e = efectos_impulsion(c);
    opt_sn->setChecked(true);
    chk_sep->setChecked(false);
    opt_tto->setEnabled(e.cableados_230);
    opt_fd_col->setEnabled(e.cableados_230);
    opt_fdhc->setEnabled(true);
    opt_sinamb->setEnabled(true);
    chk_sep->setEnabled(e.separador);
    // With sin_cambio the labels stay as the previous click left them, so their visibility can
    // depend on the order of the clicks.
    if (e.etiquetas != EtiquetasRefrescamiento::sin_cambio) {
        const bool ver = e.etiquetas == EtiquetasRefrescamiento::mostradas;
        lbl_refrespasivo1->setVisible(ver);
        lbl_refrespasivo2->setVisible(ver);
    }
}

// W240 is the answer when none of the other five is checked, so there is always a value to return.
ControlImpulsion frm_esquemas::impulsion() const {
    if (opt_gimc->isChecked()) return ControlImpulsion::gimc;
    if (opt_gipf->isChecked()) return ControlImpulsion::gipf;
    if (opt_qrx->isChecked()) return ControlImpulsion::qrx;
    if (opt_tervalia->isChecked()) return ControlImpulsion::tervalia;
    if (opt_sinimp->isChecked()) return ControlImpulsion::sinimp;
    return ControlImpulsion::w240;
}

// As with the flow control, the first option, opt_sn, is the fallback.
ControlAmbiente frm_esquemas::ambiente() const {
    if (opt_fdhc->isChecked()) return ControlAmbiente::fdhc;
    if (opt_tto->isChecked()) return ControlAmbiente::tto;
    if (opt_fd_col->isChecked()) return ControlAmbiente::fd_col;
    if (opt_sinamb->isChecked()) return ControlAmbiente::sinamb;
    return ControlAmbiente::sn;
}

// The member starts at 0 and changes only when the combination has a number. If the last one
// decided was 3 and the next combination has none, it is still 3.
void frm_esquemas::decidir_regulacion() {
    // A combination that cannot be chosen keeps the number it had.
    if (const auto t = tipo_regulacion_de(impulsion(), ambiente())) tipo_regulacion = *t;
}

// Uses the member tipo_regulacion rather than working it out, so decidir_regulacion must have run
// for the current choices.
void frm_esquemas::asignar_esq() {
    estado().esquema_elegido =
        codigo_esquema(tipo_regulacion, chk_sep->isChecked(), ambiente(), impulsion());
}

// The order matters: the number is decided first, since both the state and the schematic code take
// it from the member. The window stays open for another combination.
void frm_esquemas::cmd_aceptar_click() {
    decidir_regulacion();
    estado().tipo_regulacion_elegida = tipo_regulacion;
    asignar_esq();
    ver_esquema(estado().esquema_elegido);
}

// Centred only when it is built, so an open window comes to the front where the user left it.
// Without an MDI area it is created with no parent.
frm_esquemas* mostrar_frm_esquemas() {
    if (!instancia()) {
        QMdiArea* area = area_mdi();
        instancia() = new frm_esquemas(area ? area->window() : nullptr);
        centrar_en_mdi(instancia());
    }
    frm_esquemas* v = instancia();
    v->show();
    ventana_propia(v);
    v->raise();
    v->activateWindow();
    return v;
}

// Two failures are told apart: no file for the code gives an information message, while a file the
// desktop could not open gives a warning with its path, so the user knows which file to look for.
void ver_esquema(const QString& codigo) {
    const QString archivo = archivo_esquema(carpeta_programa(), codigo);
    if (archivo.isEmpty()) {
        mensaje(QStringLiteral("Esquema no disponible."), Icono::informacion, titulo_esquema);
        return;
    }
    if (!abrir_documento(archivo))
        mensaje(QStringLiteral("No se ha podido abrir el esquema %1. Compruebe que hay un "
                               "programa para ver archivos PDF.")
                    .arg(QDir::toNativeSeparators(archivo)),
                Icono::exclamacion, titulo_esquema);
}

}  // namespace calvidro
