/*
 * Builds the fonts and controls that the thin-design windows share, so that they look alike.
 * Positions and sizes are given in twips. The band and the button bar come back as small structs
 * of plain pointers, which the calling window copies into its own members and connects itself.
 */
#include "thin_floor/estilo_vq.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include "plataforma/controles.h"
#include "plataforma/dialogos.h"

namespace calvidro {

namespace {

// The locked boxes of the project temperature: red on black, large and centred.
QLineEdit* caja_resultado(QWidget* padre, const QString& nombre, int izquierda, int ancho) {
    auto* c = control<QLineEdit>(padre, nombre, izquierda, 120, ancho, 495);
    // Read-only and without focus: the figure changes from code alone, and Tab passes over the
    // box.
    c->setReadOnly(true);
    c->setFocusPolicy(Qt::NoFocus);
    c->setAlignment(Qt::AlignCenter);
    c->setFont(fuente_vq(QStringLiteral("Verdana"), 15.75, true));
    c->setStyleSheet(QStringLiteral("QLineEdit { color: red; background: black; }"));
    return c;
}

}  // namespace

QFont fuente_vq(const QString& familia, double puntos, bool negrita) {
    QFont f(familia);
    // Sizes such as 15.75 or 8.25 need the floating-point setter, as setPointSize takes whole
    // points.
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

BandaImpulsionVq banda_impulsion_vq(QWidget* w) {
    BandaImpulsionVq b;
    b.titulo =
        etiqueta(w, QStringLiteral("Label1"), QStringLiteral("Temperatura de impulsión resultante"),
                 1200, 120, 6000, 495);
    b.titulo->setFont(fuente_vq(QStringLiteral("Verdana"), 15.75));
    b.titulo->setAlignment(Qt::AlignCenter);
    b.titulo->setFrameShape(QFrame::Box);
    b.titulo->setAutoFillBackground(true);
    b.titulo->setStyleSheet(QStringLiteral("QLabel { background: #ffffc0; }"));
    b.valor = caja_resultado(w, QStringLiteral("txt_timpulsion_resul"), 7320, 1095);
    // Starts where the value box ends, 7320 + 1095 = 8415, so that figure and unit read as one
    // black field.
    b.unidad = caja_resultado(w, QStringLiteral("Text1"), 8415, 735);
    b.unidad->setText(QStringLiteral("ºC"));
    return b;
}

BotonesPasoVq botones_paso_vq(QWidget* marco, const QString& texto_siguiente, int arriba,
                              int alto) {
    BotonesPasoVq b;
    b.anterior =
        boton_con_imagen(marco, QStringLiteral("cmd_anterior"), QStringLiteral("&Paso Anterior"),
                         QStringLiteral("ant.jpg"), 240, arriba, 1815, alto);
    // The logo keeps 60 twips free above and below within the buttons' height: with arriba 300 and
    // alto 1335 it runs from 360 to 1575, the buttons from 300 to 1635.
    b.logo = imagen(marco, QStringLiteral("img_logo"), QStringLiteral("logozorv2.jpg"), 4320,
                    arriba + 60, 3015, alto - 120);
    b.logo->setScaledContents(true);
    b.logo->setToolTip(QStringLiteral("Ayuda"));
    b.siguiente = boton_con_imagen(marco, QStringLiteral("cmd_sgte"), texto_siguiente,
                                   QStringLiteral("sgte.jpg"), 9645, arriba, 1815, alto);
    for (QToolButton* t : {b.anterior, b.siguiente})
        t->setFont(fuente_vq(QStringLiteral("Tahoma"), 9));
    return b;
}

void preparar_rejilla_vq(QTableView* rejilla) {
    rejilla->setFont(fuente_vq(QStringLiteral("Tahoma"), 9));
    rejilla->verticalHeader()->setVisible(false);
    // A hidden vertical header still rules the row heights, so the height is set on it.
    rejilla->verticalHeader()->setDefaultSectionSize(twips(285));
    editar_al_teclear(rejilla);
}

}  // namespace calvidro
