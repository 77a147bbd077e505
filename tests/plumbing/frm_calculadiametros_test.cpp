/*
 * Drives the diameter calculator through its real widgets: a flow is put in the box, the button or
 * Enter is pressed, and the two labels, the focus and the selection are read back. The fixture
 * opens one calculator in a main window for each test and deletes it afterwards, so no test
 * inherits an earlier flow. Message boxes are scripted through `guion`, where an expected box has
 * to be announced before the action that raises it. The last test does without the fixture and
 * reaches the calculator from the menu action of a complete MDI.
 */
#include "plumbing/frm_calculadiametros.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest/QTest>
#include <memory>

#include "app/mdi.h"
#include "plataforma/caja_numero.h"
#include "plataforma/ventanas.h"
#include "plumbing/entrada_fontaneria.h"
#include "support/dialogos_guion.h"
#include "support/ventana_principal.h"

// Kept in the global namespace, where QString lives, because GoogleTest finds PrintTo by
// argument-dependent lookup.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

class FrmCalculaDiametros : public ::testing::Test {
  protected:
    void SetUp() override {
        mostrar_frm_calculadiametros();
        w = frm_calculadiametros_abierta();
        ASSERT_TRUE(w);
        w->activateWindow();
        // The focus checks need this: focusWidget() is null while no window of the application is
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    void TearDown() override {
        delete frm_calculadiametros_abierta();
        // Deferred deletes wait for an event loop, which does not run between tests, so they are
        // carried out here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void calcular(const QString& texto) {
        w->txt_qi->setText(texto);
        w->cmd_calcula->click();
    }

    prueba::VentanaPrincipal principal;
    prueba::DialogosGuion guion;  // no box expected
    frm_calculadiametros* w = nullptr;
};

TEST_F(FrmCalculaDiametros, WindowAsOpened) {
    prueba::comprobar_marco_fijo(marco_de(w), frm_calculadiametros::ancho_twips,
                                 frm_calculadiametros::alto_twips, true);
    EXPECT_EQ(w->windowTitle(), "Calculadora de diámetros");
    EXPECT_EQ(w->lbl_qs->text(), "-");
    EXPECT_EQ(w->lbl_d->text(), "-");
    EXPECT_EQ(QApplication::focusWidget(), w->txt_qi);
    // Opened again, the same window comes to the front.
    mostrar_frm_calculadiametros();
    EXPECT_EQ(frm_calculadiametros_abierta(), w);
    EXPECT_EQ(principal.area()->subWindowList().size(), 1);
}

TEST_F(FrmCalculaDiametros, FlowsGiveTheirSimultaneousFlowAndSize) {
    // Both ends fall outside the sizes: 0,01 gives a simultaneous flow shown as 0 and 700 gives
    // 6,03, and each answers ND instead of a diameter.
    const struct {
        const char* q;
        const char* qs;
        const char* d;
    } casos[] = {{"1", "Qs (l/s): 0,54", "Ø25 mm."},   {"0,35", "Qs (l/s): 0,29", "Ø16 mm."},
                 {"0,5", "Qs (l/s): 0,36", "Ø20 mm."}, {"20", "Qs (l/s): 2,49", "Ø50 mm."},
                 {"700", "Qs (l/s): 6,03", "ND"},      {"0,01", "Qs (l/s): 0", "ND"},
                 {"2", "Qs (l/s): 0,79", "Ø32 mm."}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.q);
        calcular(QString::fromUtf8(c.q));
        EXPECT_EQ(w->lbl_qs->text(), QString::fromUtf8(c.qs));
        EXPECT_EQ(w->lbl_d->text(), QString::fromUtf8(c.d));
        // Ready for the next flow to be typed over this one.
        EXPECT_EQ(QApplication::focusWidget(), w->txt_qi);
        EXPECT_EQ(w->txt_qi->selectedText(), QString::fromUtf8(c.q));
    }
}

TEST_F(FrmCalculaDiametros, TypedPointBecomesACommaAndEnterCalculates) {
    w->txt_qi->setFocus();
    // Real key presses, unlike the setText in calcular(), so the point passes through the box's
    // own key handling.
    QTest::keyClicks(w->txt_qi, "1.5");
    EXPECT_EQ(w->txt_qi->text(), "1,5");
    QTest::keyClick(w->txt_qi, Qt::Key_Return);
    EXPECT_EQ(w->lbl_qs->text(), "Qs (l/s): 0,68");
    EXPECT_EQ(w->lbl_d->text(), "Ø25 mm.");
}

// What is no flow is told with the range of flows, and the box gets the last flow back.
TEST_F(FrmCalculaDiametros, WhatIsNoFlowIsToldAndTheBoxGetsTheLastFlowBack) {
    calcular("1");
    // In order: empty, text, below the minimum, negative, two commas, and just over the maximum.
    // Each refusal restores "1", so every case starts from the same state.
    for (const char* t : {"", "a", "0", "-1", "1,2,3", "1001"}) {
        SCOPED_TRACE(t);
        guion.espera_mensaje();
        calcular(QString::fromUtf8(t));
        EXPECT_EQ(guion.ultima().texto,
                  "El valor de «Q instalado» debe estar entre 0,01 y 1000 l/s.");
        EXPECT_EQ(guion.ultima().titulo, "Advertencia");
        EXPECT_EQ(w->txt_qi->text(), "1");
        EXPECT_EQ(w->txt_qi->selectedText(), "1");
        EXPECT_EQ(QApplication::focusWidget(), w->txt_qi);
        EXPECT_EQ(w->lbl_qs->text(), "Qs (l/s): 0,54");
        EXPECT_EQ(w->lbl_d->text(), "Ø25 mm.");
    }
}

TEST(CalculadoraDesdeElMenu, UtilidadesCtrlDOpensIt) {
    auto mdi = std::make_unique<MDI>();
    mdi->show();
    EXPECT_TRUE(mdi->calc_d->isEnabled());
    EXPECT_EQ(mdi->calc_d->shortcut(), QKeySequence("Ctrl+D"));
    mdi->calc_d->trigger();
    frm_calculadiametros* w = frm_calculadiametros_abierta();
    ASSERT_TRUE(w);
    EXPECT_EQ(marco_de(w)->mdiArea(), mdi->findChild<QMdiArea*>());
    // The calculator has to go with its main window; a pointer still registered here would dangle.
    mdi.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frm_calculadiametros_abierta(), nullptr);
}

}  // namespace
}  // namespace calvidro
