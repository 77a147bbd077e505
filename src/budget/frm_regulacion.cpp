/*
 * Builds a dialog with two frames, one of exclusive temperature controls and one of accessories
 * that combine freely, and turns what is ticked into values of the application state. The
 * constructor stacks the rows of both frames from the same small helpers, moving a vertical offset
 * down by one block per row. Accepting copies the choices to the state and then leaves. The dialog
 * object lives only during the call that shows it, so callers find the answers in the state and
 * not in the dialog.
 */
#include "budget/frm_regulacion.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QRadioButton>
#include <QToolButton>

#include "data/estado.h"
#include "plataforma/controles.h"
#include "plataforma/ventanas.h"

namespace calvidro {

namespace {

// Row height in twips. A heading row puts its picture 375 below the heading and the picture is
// 1050 high, so it ends at 1425 and leaves 135 of the block free, before the extra 60 added
// between rows.
constexpr int alto_bloque = 1560;
// The caption's width beside its picture, in each frame.
constexpr int ancho_opcion = 5520;
constexpr int ancho_accesorio = 4380;

// The label has to fill its own background, or the red set in the palette would not be painted
// behind the white text.
QLabel* titular(QWidget* padre, const char* nombre, const QString& texto, int arriba) {
    QLabel* l = etiqueta(padre, QLatin1String(nombre), texto, 180, arriba, 7200, 315);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(192, 0, 0));
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The picture spans 180 to 1680 across, which leaves 120 before the option that starts at 1800.
QLabel* dibujo(QWidget* padre, const char* nombre, const char* archivo, int arriba) {
    QLabel* l =
        imagen(padre, QLatin1String(nombre), QLatin1String(archivo), 180, arriba, 1500, 1050);
    l->setFrameShape(QFrame::Box);
    return l;
}

// B is the button class, radio or check box. The control is made 240 wider than the width its
// caption is fitted to. In the temperature frame it ends at 1800 + 5520 + 240 = 7560, inside the
// 7620 of the frame; an accessory ends at 6420 of 6600. A wider caption needs a wider frame.
template <class B>
B* opcion(QWidget* padre, const char* nombre, const QString& texto, int arriba,
          int ancho = ancho_opcion) {
    auto* b = control<B>(padre, QLatin1String(nombre), 1800, arriba, ancho + 240, 1050);
    // The caption is fitted using the button's own font and a width converted from twips, so the
    // button must exist before its text is set.
    b->setText(ajustar_a_ancho(texto, b->font(), twips(ancho)));
    return b;
}

}  // namespace

frm_regulacion::frm_regulacion(QWidget* parent)
    : DialogoEleccion(parent, QStringLiteral("Definir Regulación del sistema de Suelo Radiante"),
                      ancho_twips, alto_twips) {
    setObjectName(QStringLiteral("frm_regulacion"));

    fra_temperatura = marco_titulado(this, QStringLiteral("fra_temperatura"),
                                     QStringLiteral("Seleccione control de TEMPERATURA AMBIENTE"),
                                     120, 120, 7620, 6660);
    // Top of the current row inside the frame. Each step adds 1560 + 60, so the rows start at 300,
    // 1920, 3540 and 5160.
    int y = 300;
    lbl_tto = titular(fra_temperatura, "lbl_tto",
                      QStringLiteral("Termostato frío/calor con cable por estancia"), y);
    img_tto = dibujo(fra_temperatura, "img_tto", "reg_termostato.jpg", y + 375);
    opt_tto = opcion<QRadioButton>(fra_temperatura, "opt_tto",
                                   QStringLiteral("Termostatos Lumetra v2 con pilas por estancia "
                                                  "y módulo de conexiones NX5 Fondara por "
                                                  "colector"),
                                   y + 375);
    y += alto_bloque + 60;
    lbl_fd_col = titular(fra_temperatura, "lbl_fd_col",
                         QStringLiteral("Cronotermostato frío/calor con cable por colector"), y);
    img_fd_col = dibujo(fra_temperatura, "img_fd_col", "reg_cronotermostato.jpg", y + 375);
    opt_fd_col = opcion<QRadioButton>(
        fra_temperatura, "opt_fd_col",
        QStringLiteral("Cronotermostato Brevalt con pilas por colector y válvula de zona con "
                       "actuador con final de carrera por colector."),
        y + 375);
    y += alto_bloque + 60;
    lbl_senvarorx4 =
        titular(fra_temperatura, "lbl_senvarorx4",
                QStringLiteral("Termostato frío/calor sin cables por estancia y App"), y);
    img_senvarorx4 = dibujo(fra_temperatura, "img_senvarorx4", "reg_inalambrico.jpg", y + 375);
    opt_senvarorx4 = opcion<QRadioButton>(
        fra_temperatura, "opt_senvarorx4",
        QStringLiteral("Termostatos Senvaro RX4 por estancia, módulo de conexiones por colector "
                       "y módulo de internet para control desde App"),
        y + 375);
    y += alto_bloque + 60;
    // This row has no heading, so picture and option sit 120 below the row top instead of 375.
    // They end at 5160 + 120 + 1050 = 6330, within the frame height of 6660.
    img_sinamb = dibujo(fra_temperatura, "img_sinamb", "reg_sin_termostatos.jpg", y + 120);
    opt_sinamb = opcion<QRadioButton>(fra_temperatura, "opt_sinamb",
                                      QStringLiteral("Sin termostatos"), y + 120);
    // A button group is exclusive by default: checking one option clears the other three, and the
    // user cannot clear the checked one by clicking it. The accept handler relies on this to find
    // a single type.
    auto* grupo = new QButtonGroup(this);
    for (QRadioButton* o : {opt_tto, opt_fd_col, opt_senvarorx4, opt_sinamb}) grupo->addButton(o);

    fra_accesorios =
        marco_titulado(this, QStringLiteral("fra_accesorios"),
                       QStringLiteral("Añadir accesorios opcionales"), 7860, 120, 6600, 6660);
    // The offset starts again for the second frame, because positions are relative to the frame
    // that holds the control. These rows have no headings, so picture and check box share the row
    // top.
    y = 300;
    img_grupofriocalor =
        dibujo(fra_accesorios, "img_grupofriocalor", "acc_grupo_frio_calor.jpg", y);
    // The accessory boxes join no group, so several can be ticked together, both pumps included.
    // They pass the narrower caption width because this frame is narrower than the first.
    chk_grupofriocalor = opcion<QCheckBox>(
        fra_accesorios, "chk_grupofriocalor",
        QStringLiteral("Grupo hidráulico frío calor.\nCon bomba 25-80 y mezcladora de 3 vías con "
                       "servomotor 230Vac para control de temperatura de impulsión en "
                       "calefacción y refrescamiento"),
        y, ancho_accesorio);
    y += alto_bloque + 60;
    img_bomba2580 = dibujo(fra_accesorios, "img_bomba2580", "acc_bomba_25_80.jpg", y);
    chk_bomba2580 = opcion<QCheckBox>(
        fra_accesorios, "chk_bomba2580",
        QStringLiteral("Bomba de recirculación 25-80\n(hasta 200m² de suelo radiante aprox)"), y,
        ancho_accesorio);
    y += alto_bloque + 60;
    img_bomba25100 = dibujo(fra_accesorios, "img_bomba25100", "acc_bomba_25_100.jpg", y);
    chk_bomba25100 = opcion<QCheckBox>(
        fra_accesorios, "chk_bomba25100",
        QStringLiteral("Bomba de recirculación 25-100\n(hasta 350m² de suelo radiante aprox)"), y,
        ancho_accesorio);
    y += alto_bloque + 60;
    img_sep = dibujo(fra_accesorios, "img_sep", "acc_separador.jpg", y);
    chk_sep = opcion<QCheckBox>(fra_accesorios, "chk_sep",
                                QStringLiteral("Separador hidráulico (caudal máx 3000 l/h)"), y,
                                ancho_accesorio);

    cmd_aceptar = boton_con_imagen(this, QStringLiteral("cmd_aceptar"),
                                   QStringLiteral("&Crear listado de materiales"),
                                   QStringLiteral("sgte.jpg"), 5790, 6900, 3000, 1080);
    // Battery room thermostats and no accessory on every showing.
    opt_tto->setChecked(true);
    connect(cmd_aceptar, &QToolButton::clicked, this, [this] { cmd_aceptar_click(); });
    salida_por(cmd_aceptar);
}

// Exactly one of the four tests holds, as the options are exclusive and one is checked from the
// start. The numbers do not follow the order on screen: the last option, without thermostats, is
// 0, and the others are 1 to 3 from the top. A new option needs its own number here, or the type
// would keep its earlier value.
void frm_regulacion::cmd_aceptar_click() {
    if (opt_sinamb->isChecked()) tipo_regulacion = 0;
    if (opt_tto->isChecked()) tipo_regulacion = 1;
    if (opt_fd_col->isChecked()) tipo_regulacion = 2;
    if (opt_senvarorx4->isChecked()) tipo_regulacion = 3;
    EstadoAplicacion& e = estado();
    // A greyed box counts as not ticked.
    e.con_separador = chk_sep->checkState() == Qt::Checked;
    // Each flag is assigned whether ticked or not, so an accessory chosen for an earlier budget is
    // cleared when its box is left empty this time.
    e.con_grupo_frio_calor = chk_grupofriocalor->checkState() == Qt::Checked;
    e.con_bomba_25_80 = chk_bomba2580->checkState() == Qt::Checked;
    e.con_bomba_25_100 = chk_bomba25100->checkState() == Qt::Checked;
    e.tipo_regulacion_elegida = tipo_regulacion;
    // Leaving comes last, so the state is complete by the time the dialog closes.
    salir();
}

// A new dialog is built on each call, so earlier choices do not come back as its starting options.
// Its parent is the top-level window around the MDI area, or none when there is no area.
void elegir_regulacion() {
    QMdiArea* area = area_mdi();
    frm_regulacion d(area ? area->window() : nullptr);
    ejecutar_centrado(d);
}

}  // namespace calvidro
