/*
 * Checks the step that shows the results of the thermal load calculation, from which the user
 * opens reports or moves back or on. The fixture stores a project with two rooms and their loads,
 * and the tests open the window through abrir_frm_calculando, saying where the user comes from.
 * They press its buttons and look for what appears: a report preview, another step, or a question
 * in the scripted dialogs. Steps that close are deleted later by the event loop, so the tests
 * flush deferred deletions before checking that a window is gone.
 */
#include "loads/frm_calculando.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QtTest/QTest>

#include "data/bd.h"
#include "data/estado.h"
#include "loads/frm_cargastabulado.h"
#include "loads/locales.h"
#include "loads/manual.h"
#include "plataforma/ventanas.h"
#include "reports/vista_previa.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/ventana_principal.h"

namespace calvidro {
namespace {

// The direct arrivals are tried with their own method. From distancias the second argument
// decides: ampliado enables the full report, while tabulado, manual or no method at all leave it
// off. The summary is available in all seven cases.
TEST(BotonesInforme, TheFullReportFollowsTheExtendedMethod) {
    const struct {
        LlegadaCalculando desde;
        std::optional<MetodoCalculo> metodo;
        bool completo;
    } casos[] = {
        {LlegadaCalculando::tabulado, MetodoCalculo::tabulado, false},
        {LlegadaCalculando::manual, MetodoCalculo::manual, false},
        {LlegadaCalculando::ampliado, MetodoCalculo::ampliado, true},
        {LlegadaCalculando::distancias, MetodoCalculo::ampliado, true},
        {LlegadaCalculando::distancias, MetodoCalculo::tabulado, false},
        {LlegadaCalculando::distancias, MetodoCalculo::manual, false},
        {LlegadaCalculando::distancias, std::nullopt, false},
    };
    for (const auto& c : casos) {
        const BotonesInforme b = botones_informe(c.desde, c.metodo);
        EXPECT_EQ(b.completo, c.completo) << static_cast<int>(c.desde);
        EXPECT_TRUE(b.resumen);
    }
}

// Holds project R-1 with its two rooms, and clears away the windows a test leaves open.
class FrmCalculando : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        bd::ejecutar(datos(),
                     "insert into DatosClimatologicos (ciudad, temp_invierno, w) "
                     "values ('Villanúa', -2.2, 80)");
        // Method 3 is the load typed by hand; a test that needs another method updates this row.
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, situacion, tipo_calculo_cargas) "
                     "values ('R-1', 'Villanúa', 3)");
        // The windows are opened without naming a project, so the shared state must point at it
        // beforehand.
        EstadoAplicacion& e = estado();
        e.num_proyecto_actual = "R-1";
        e.ciudad_proyecto = "Villanúa";
        for (int i = 0; i < 2; ++i) {
            // The fourth argument is the number before the new room's: 0 gives room 1 and 1 gives
            // room 2.
            Local l = nuevo_local(datos(), "R-1", 0, i, "Salón");
            l.denominacion = QString("Sala %1").arg(i + 1);
            l.superficie = 20;
            ASSERT_EQ(guardar_local(datos(), l), "");
            guardar_w_manual(datos(), l.id_local, 1600);
        }
        // Hands the loads over as the manual step does: two rooms of 1600 W each, which the
        // summary report must add up to 3200.
        ASSERT_EQ(rellenar_tablatemporal_desde_manual(e), "");
    }
    // Previews are closed and steps deleted first, then the pending deletions run, so that no
    // window outlives the database set-up it was opened on. Deleting a null pointer does nothing,
    // so steps that were not opened need no check.
    void TearDown() override {
        for (QWidget* v : QApplication::topLevelWidgets())
            if (qobject_cast<informes::VistaPrevia*>(v)) v->close();
        delete frm_calculando_abierta();
        delete frm_cargastabulado_abierta();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConBaseDeDatos::TearDown();
    }
    // A click does not return the preview it opens, so it is looked up among the top-level
    // widgets. Hidden ones are left out, because a closed preview may still be waiting for its
    // deletion.
    static std::vector<informes::VistaPrevia*> vistas() {
        std::vector<informes::VistaPrevia*> r;
        for (QWidget* v : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<informes::VistaPrevia*>(v); p && p->isVisible())
                r.push_back(p);
        return r;
    }
    prueba::DialogosGuion guion;
};

TEST_F(FrmCalculando, OpensWithItsButtonsAsTheCallerLeavesThem) {
    frm_calculando* w = abrir_frm_calculando(LlegadaCalculando::manual);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Resultados cargas térmicas");
    EXPECT_EQ(w->Frame1->title(), "Impresión de resultados");
    EXPECT_EQ(w->cmd_informecompleto->text(), "&Ver Informe Completo");
    EXPECT_EQ(w->cmd_resumen->text(), "Ver &Resumen de Cargas Térmicas ");
    EXPECT_EQ(w->cmd_atras->text(), "&Anterior");
    EXPECT_EQ(w->cmd_siguiente->text(), "&Siguiente");
    EXPECT_FALSE(w->cmd_informecompleto->isEnabled());
    EXPECT_TRUE(w->cmd_resumen->isEnabled());
    EXPECT_TRUE(w->cmd_atras->isEnabled());
    EXPECT_TRUE(w->cmd_siguiente->isEnabled());
    EXPECT_TRUE(w->sale_desde_x);

    // Shown again by another caller: the same window, its buttons set anew.
    w->cmd_resumen->setEnabled(false);
    // The summary button was disabled by hand just before, so finding it enabled proves that a
    // second call sets the buttons again and does not merely raise the window.
    EXPECT_EQ(abrir_frm_calculando(LlegadaCalculando::distancias), w);
    EXPECT_TRUE(w->cmd_resumen->isEnabled());
    EXPECT_FALSE(w->cmd_informecompleto->isEnabled());  // stored method: by hand
}

TEST_F(FrmCalculando, FullReportButtonShowsTheExtendedReport) {
    frm_calculando* w = abrir_frm_calculando(LlegadaCalculando::ampliado);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->cmd_informecompleto->isEnabled());
    w->cmd_informecompleto->click();
    const auto v = vistas();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0]->documento().titulo, "Cálculo de Pérdidas Energéticas (Ampliado)");
}

TEST_F(FrmCalculando, SummaryButtonShowsTheLoadsOfTheProject) {
    frm_calculando* w = abrir_frm_calculando(LlegadaCalculando::tabulado);
    ASSERT_NE(w, nullptr);
    w->cmd_resumen->click();
    const auto v = vistas();
    ASSERT_EQ(v.size(), 1u);
    const informes::Documento& d = v[0]->documento();
    EXPECT_EQ(d.titulo, "Cálculo de Pérdidas Energéticas (Tabulado)");
    ASSERT_EQ(d.paginas.size(), 1u);
    EXPECT_EQ(d.paginas[0].texto("lbl_nproyecto"), "R-1");
    EXPECT_EQ(d.paginas[0].texto("lbl_wtotal"), "3200");
    EXPECT_EQ(d.paginas[0].todos("txtdenominacion").size(), 2u);
    EXPECT_EQ(frm_calculando_abierta(), w);  // the step stays behind the report
    EXPECT_TRUE(guion.mostradas().empty());
}

// Return on the focused button presses it, as a click does.
TEST_F(FrmCalculando, ReturnOnTheFocusedSummaryButtonShowsIt) {
    frm_calculando* w = abrir_frm_calculando(LlegadaCalculando::tabulado);
    ASSERT_NE(w, nullptr);
    // A widget only gets the keyboard focus in an active window, so activation is awaited before
    // the key is sent.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->cmd_resumen->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->cmd_resumen, Qt::Key_Return);
    const auto v = vistas();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0]->documento().titulo, "Cálculo de Pérdidas Energéticas (Tabulado)");
    EXPECT_EQ(frm_calculando_abierta(), w);
}

TEST_F(FrmCalculando, BackToTheWindowOfTheStoredMethod) {
    // Changes the stored method from 3, by hand, to 1, tabulated, so that going back has to land
    // in frm_cargastabulado.
    bd::ejecutar(datos(), "update DatosProyecto set tipo_calculo_cargas = 1");
    frm_calculando* w = abrir_frm_calculando(LlegadaCalculando::tabulado);
    ASSERT_NE(w, nullptr);
    w->cmd_atras->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frm_calculando_abierta(), nullptr);
    EXPECT_NE(frm_cargastabulado_abierta(), nullptr);
    EXPECT_EQ(estado().num_proyecto_actual, "R-1");  // moving back asks nothing
    EXPECT_TRUE(guion.mostradas().empty());
}

TEST_F(FrmCalculando, NextGoesOnToTheCollectorDistances) {
    frm_calculando* w = abrir_frm_calculando(LlegadaCalculando::manual);
    ASSERT_NE(w, nullptr);
    w->cmd_siguiente->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frm_calculando_abierta(), nullptr);
    // The next step is found by its object name among all widgets, nested ones included.
    QWidget* distancias = nullptr;
    for (QWidget* v : QApplication::allWidgets())
        if (v->objectName() == "frm_distacolector") distancias = v;
    ASSERT_NE(distancias, nullptr);
    EXPECT_EQ(estado().num_proyecto_actual, "R-1");  // moving on asks nothing
    EXPECT_TRUE(guion.mostradas().empty());
    // TearDown does not look for this window, so the test deletes it itself.
    delete distancias;
}

TEST_F(FrmCalculando, ClosingItLeavesTheProjectOnlyOnYes) {
    frm_calculando* w = abrir_frm_calculando(LlegadaCalculando::manual);
    ASSERT_NE(w, nullptr);
    // An answer has to be queued before the close that asks for it. No makes close() return false
    // and keeps the project; Yes closes the window and empties the project and city in the shared
    // state.
    guion.responde(Respuesta::no);
    EXPECT_FALSE(w->close());
    EXPECT_EQ(guion.ultima().texto, "¿Desea abandonar el proyecto actual?");
    EXPECT_EQ(guion.ultima().titulo, "Salir del proyecto actual");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_EQ(estado().num_proyecto_actual, "R-1");
    guion.responde(Respuesta::si);
    EXPECT_TRUE(w->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frm_calculando_abierta(), nullptr);
    EXPECT_TRUE(estado().num_proyecto_actual.isEmpty());
    EXPECT_TRUE(estado().ciudad_proyecto.isEmpty());
}

TEST_F(FrmCalculando, ChildWindowWithoutCloseBoxThatAsksWhenTheMainWindowCloses) {
    // With a main window present the step opens inside its MDI area, so marco_de has a frame to
    // return.
    prueba::VentanaPrincipal principal;
    frm_calculando* w = abrir_frm_calculando(LlegadaCalculando::manual);
    QMdiSubWindow* marco = marco_de(w);
    prueba::comprobar_marco_fijo(marco, 7770, 4095, false);
    EXPECT_EQ(abrir_frm_calculando(LlegadaCalculando::tabulado), w);
    EXPECT_EQ(principal.area()->subWindowList().size(), 1);

    guion.responde(Respuesta::no);
    // Closes the subwindows as the main window would. A single No is queued and a single box may
    // appear, after which the step is still open with its project.
    principal.area()->closeAllSubWindows();
    EXPECT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(frm_calculando_abierta(), w);
    EXPECT_EQ(estado().num_proyecto_actual, "R-1");
    // Deleting the frame takes the step inside with it and sends no close event, so the question
    // is not asked again.
    delete marco;
}

}  // namespace
}  // namespace calvidro
