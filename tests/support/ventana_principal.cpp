#include "support/ventana_principal.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include "plataforma/ventanas.h"

namespace calvidro::prueba {

VentanaPrincipal::VentanaPrincipal() : area_(new QMdiArea) {
    principal_.setCentralWidget(area_);
    principal_.resize(1200, 900);
    principal_.show();
    establecer_area_mdi(area_);
}

VentanaPrincipal::~VentanaPrincipal() {
    establecer_area_mdi(nullptr);
}

void comprobar_marco_fijo(QMdiSubWindow* marco, int ancho_twips, int alto_twips, bool con_cierre) {
    ASSERT_TRUE(marco);
    EXPECT_EQ(marco->size(), QSize(twips(ancho_twips), twips(alto_twips)));
    EXPECT_EQ(marco->minimumSize(), marco->maximumSize());
    EXPECT_EQ(bool(marco->windowFlags() & Qt::WindowCloseButtonHint), con_cierre);
    EXPECT_FALSE(marco->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(marco->windowFlags() & Qt::WindowMaximizeButtonHint);
    if (QMdiArea* area = marco->mdiArea()) {
        EXPECT_EQ(marco->pos(), posicion_centrada(area->viewport()->size(), marco->size()));
    }
}

void pulsar_caja_de_cierre(QMdiSubWindow* marco) {
    ASSERT_TRUE(marco);
    // The title bar as the frame lays it out for its style.
    QStyleOptionTitleBar barra;
    barra.initFrom(marco);
    barra.subControls = QStyle::SC_All;
    barra.titleBarFlags = marco->windowFlags();
    barra.titleBarState = marco->windowState();
    barra.rect = QRect(0, 0, marco->width(),
                       marco->style()->pixelMetric(QStyle::PM_TitleBarHeight, &barra, marco));
    const QRect caja = marco->style()->subControlRect(QStyle::CC_TitleBar, &barra,
                                                      QStyle::SC_TitleBarCloseButton, marco);
    ASSERT_TRUE(caja.isValid());
    // On a desktop the press gives the focus to the frame (the offscreen platform does
    // not); the frame then presses the box the mouse is over.
    marco->setFocus(Qt::MouseFocusReason);
    const QPointF punto = caja.center();
    const QPointF global = marco->mapToGlobal(punto);
    QMouseEvent mover(QEvent::MouseMove, punto, global, Qt::NoButton, {}, {});
    QCoreApplication::sendEvent(marco, &mover);
    QMouseEvent pulsar(QEvent::MouseButtonPress, punto, global, Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(marco, &pulsar);
    QMouseEvent soltar(QEvent::MouseButtonRelease, punto, global, Qt::LeftButton, {}, {});
    QCoreApplication::sendEvent(marco, &soltar);
}

}  // namespace calvidro::prueba
