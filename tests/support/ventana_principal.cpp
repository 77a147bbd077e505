#include "support/ventana_principal.h"

#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QtTest/QTest>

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

void pulsar_cierre(QMdiSubWindow* marco) {
    ASSERT_TRUE(marco);
    ASSERT_TRUE(marco->windowFlags() & Qt::WindowCloseButtonHint) << "no close box";
    QStyleOptionTitleBar o;
    o.initFrom(marco);
    o.subControls = QStyle::SC_All;
    o.titleBarFlags = marco->windowFlags();
    o.titleBarState = marco->windowState() | Qt::WindowActive;
    o.state |= QStyle::State_Active;
    o.text = marco->windowTitle();
    const int borde = marco->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, marco);
    const int alto = marco->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, marco);
    o.rect = QRect(borde, borde, marco->width() - 2 * borde, alto - borde);
    const QRect cierre = marco->style()->subControlRect(QStyle::CC_TitleBar, &o,
                                                        QStyle::SC_TitleBarCloseButton, marco);
    ASSERT_TRUE(cierre.isValid());
    // On a desktop the press gives the focus to the frame (the offscreen platform does
    // not), before the window is asked to close.
    marco->setFocus(Qt::MouseFocusReason);
    // The frame acts on the control the mouse is over: it comes there first, from inside
    // the window, so that it moves even when the last click left it on that spot.
    QTest::mouseMove(marco, marco->rect().center());
    QTest::mouseMove(marco, cierre.center());
    QTest::mouseClick(marco, Qt::LeftButton, Qt::NoModifier, cierre.center());
}

}  // namespace calvidro::prueba
