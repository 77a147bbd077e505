/*
 * Tests the two windows where the user picks what to calculate and how to distribute the plumbing.
 * The fixture stores two projects, makes "N-1" the current one and removes any window left open. A
 * test opens a window, clicks a button, and then checks the database and the accessors that return
 * the open window or null. Closed windows go away through deferred deletion, so the tests deliver
 * those events by hand before they ask an accessor.
 */
#include "plumbing/frm_sr_o_fonta.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

#include "data/bd.h"
#include "data/estado.h"
#include "loads/frm_local.h"
#include "plataforma/ventanas.h"
#include "plumbing/entrada_fontaneria.h"
#include "plumbing/frm_definir_ch.h"
#include "plumbing/frm_tes_colectores.h"
#include "plumbing/frm_tubofonta.h"
#include "plumbing/ventana_eleccion.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/ventana_principal.h"

// GoogleTest looks this up by argument type, so it has to sit outside calvidro, in the namespace
// of QString itself. With it a failed comparison prints readable text.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

// Both projects start as 'PSR' and only "N-1" is current, so an update that touched every row
// would show up in "N-2".
class Eleccion : public prueba::ConBaseDeDatos {
  protected:
    // The base goes first because the inserts need the database that datos() names.
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        for (const char* n : {"N-1", "N-2"})
            bd::ejecutar(datos(),
                         "insert into DatosProyecto (num_proyecto, situacion, tipoproyecto) "
                         "values (?, 'Madrid', 'PSR')",
                         {n});
        estado().num_proyecto_actual = "N-1";
    }
    // Windows go before the base TearDown, so none is left over when the database is taken down.
    // An accessor gives null when its window is not open, and deleting null does nothing.
    void TearDown() override {
        if (frm_definir_ch* d = frm_definir_ch_abierta()) {
            d->sale_desde_x = false;
            d->cerrar_sin_preguntar();
        }
        if (frm_local* l = frm_local_abierta()) {
            l->sale_desde_x = 0;
            l->cerrar_sin_preguntar();
        }
        delete frm_sr_o_fonta_abierta();
        delete frm_tes_colectores_abierta();
        delete frm_tubofonta_abierta();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConBaseDeDatos::TearDown();
    }
    // Reads the stored value from the database, not what a window shows.
    QString tipo(const char* n) {
        return bd::valor(datos(), "select tipoproyecto from DatosProyecto where num_proyecto = ?",
                         {n})
            .toString();
    }
    // Waits until the window is active, since the focus checks depend on it. The check inside is
    // EXPECT because ASSERT needs a function returning void, so each caller asserts the pointer
    // itself.
    frm_sr_o_fonta* abrir() {
        abrir_frm_sr_o_fonta();
        frm_sr_o_fonta* w = frm_sr_o_fonta_abierta();
        if (w) {
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }

    // Members are built before SetUp and destroyed after TearDown, so the main window outlives the
    // windows that TearDown removes.
    prueba::VentanaPrincipal principal;
    prueba::DialogosGuion guion;  // no box expected
};

TEST_F(Eleccion, CalculationChoiceWindow) {
    frm_sr_o_fonta* w = abrir();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Seleccionar cálculo");
    EXPECT_EQ(w->Label1->text(), "¿Qué tipo de instalación quiere calcular?");
    EXPECT_EQ(w->lbl_cmd_sr->text(), "Suelo Radiante");
    EXPECT_EQ(w->lbl_cmd_fonta->text(), "Fontanería");
    EXPECT_FALSE(w->cmd_sr->icon().isNull());
    EXPECT_FALSE(w->cmd_fonta->icon().isNull());
    prueba::comprobar_marco_fijo(marco_de(w), ancho_eleccion_twips, alto_eleccion_twips, false);
}

TEST_F(Eleccion, PlumbingIsStoredForTheOpenProjectOnlyAndOpensTheWetRooms) {
    frm_sr_o_fonta* w = abrir();
    ASSERT_TRUE(w);
    w->cmd_fonta->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Only the current project changes, from PSR to PFONTA.
    EXPECT_EQ(tipo("N-1"), "PFONTA");
    EXPECT_EQ(tipo("N-2"), "PSR");
    EXPECT_EQ(frm_sr_o_fonta_abierta(), nullptr);
    frm_definir_ch* d = frm_definir_ch_abierta();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->proyecto(), "N-1");
    EXPECT_EQ(frm_local_abierta(), nullptr);
    // One subwindow means the choice window has left the area and only the wet rooms window
    // remains.
    EXPECT_EQ(principal.area()->subWindowList().size(), 1);
}

TEST_F(Eleccion, RadiantFloorKeepsItsTypeAndOpensTheRoomsOnTheFloorBox) {
    // Both rows are turned to PFONTA first. With the fixture's PSR, a click that stored nothing
    // would pass too.
    bd::ejecutar(datos(), "update DatosProyecto set tipoproyecto = 'PFONTA'");
    frm_sr_o_fonta* w = abrir();
    ASSERT_TRUE(w);
    w->cmd_sr->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tipo("N-1"), "PSR");
    EXPECT_EQ(tipo("N-2"), "PFONTA");
    EXPECT_EQ(frm_sr_o_fonta_abierta(), nullptr);
    frm_local* l = frm_local_abierta();
    ASSERT_TRUE(l);
    EXPECT_EQ(QApplication::focusWidget(), l->txt_planta);
    EXPECT_EQ(frm_definir_ch_abierta(), nullptr);
}

// The click that chooses ends in the choice window: a double click on "Suelo Radiante"
// chooses once, and its second press does not drop down the covering list of the rooms
// window that opened where the button was.
TEST_F(Eleccion, ADoubleClickOnTheChoiceDropsNothingDownInTheRoomsWindow) {
    frm_sr_o_fonta* w = abrir();
    ASSERT_TRUE(w);
    QWidget* ventana = principal.area()->window();
    // The point is taken in main window coordinates before the click, because the button no longer
    // exists afterwards.
    const QPoint p = w->cmd_sr->mapTo(ventana, w->cmd_sr->rect().center());
    // Sent to the native window and not to the button, so Qt looks up the widget under the point
    // for each event, as it does with a real mouse. The second press can then land on whatever
    // lies there by that time.
    QTest::mouseDClick(ventana->windowHandle(), Qt::LeftButton, {}, p);
    // processEvents does not deliver deferred deletes here, so each round sends them itself.
    // Further rounds pick up events that the earlier ones posted.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    frm_local* l = frm_local_abierta();
    ASSERT_TRUE(l);
    // Makes sure the covering list really lies under the point; otherwise the checks for no popup
    // would prove nothing. The widget found may be a child of the combo box.
    QWidget* debajo = ventana->childAt(p);
    ASSERT_TRUE(debajo == l->cmb_tipo_pavimento || l->cmb_tipo_pavimento->isAncestorOf(debajo));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(l->cmb_tipo_pavimento->view()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), l->txt_planta);  // nor took the focus
    EXPECT_EQ(tipo("N-1"), "PSR");
    // A click of its own, later, drops the list down as ever.
    QTest::mouseClick(ventana->windowHandle(), Qt::LeftButton, {}, p);
    // The list may take a moment to show, so this polls for up to two seconds.
    EXPECT_TRUE(QTest::qWaitFor([l] { return l->cmb_tipo_pavimento->view()->isVisible(); }, 2000));
    l->cmb_tipo_pavimento->hidePopup();
}

// Nothing opens the distribution choice; collectors are closed, tees lead to the pipe type.
TEST_F(Eleccion, DistributionChoiceWindow) {
    frm_tes_colectores* w = abrir_frm_tes_colectores();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Seleccionar distribución de fontanería");
    EXPECT_EQ(w->Label1->text(), "¿Cómo desea distribuir la instalación de fontanería?");
    EXPECT_EQ(w->lbl_cmd_tes->text(), "Instalación tradicional mediante \"Tés\"");
    EXPECT_EQ(w->lbl_cmd_colectores->text(), "Instalación mediante Colectores");
    EXPECT_FALSE(w->cmd_colectores->isEnabled());
    prueba::comprobar_marco_fijo(marco_de(w), ancho_eleccion_twips, alto_eleccion_twips, false);

    // Tees: the window closes and the pipe type opens, not modally; nothing is stored.
    prueba::DialogosGuion guion;  // no box expected
    w->cmd_tes->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frm_tes_colectores_abierta(), nullptr);
    frm_tubofonta* t = frm_tubofonta_abierta();
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->isVisible());
    EXPECT_FALSE(t->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(tipo("N-1"), "PSR");
    // Still null after the tees button: the pipe type is written only when its own window goes on.
    EXPECT_TRUE(bd::valor(datos(),
                          "select tipo_tubo_proy from DatosProyecto where num_proyecto = "
                          "'N-1'")
                    .isNull());
    // No option was clicked, so the first one stands and its code "0" is stored.
    t->cmd_sgte->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frm_tubofonta_abierta(), nullptr);
    EXPECT_EQ(bd::valor(datos(),
                        "select tipo_tubo_proy from DatosProyecto where num_proyecto = "
                        "'N-1'")
                  .toString(),
              "0");
}

}  // namespace
}  // namespace calvidro
