/*
 * Tests the dialog that chooses between the conventional floor, stored as PSR, and the thin
 * system, stored as PVQ. A choice writes tipoproyecto, closes the dialog and opens the pipe and
 * board screen or the thin design. The thin button is enabled by a project already stored as PVQ
 * or by Ctrl+R on the conventional button. Windows are deleted through Qt's deferred deletion, so
 * the tests send the pending DeferredDelete events before they check which windows exist.
 */
#include "floor_design/frm_elegir_tiposr.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest/QTest>

#include "data/bd.h"
#include "data/estado.h"
#include "floor_design/frm_tipotubo.h"
#include "floor_design/navegacion_diseno.h"
#include "plataforma/ventanas.h"
#include "recorrido/paso_asistente.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/ventana_principal.h"
#include "thin_floor/frm_disenovq.h"

namespace calvidro {
namespace {

// The project starts as PVQ, so choosing the conventional floor has something to change; tests
// that need the thin button disabled store PSR first.
class FrmElegirTipoSr : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        bd::ejecutar(datos(),
                     "INSERT INTO DatosProyecto (num_proyecto, referencia, tipoproyecto, "
                     "tipo_calculo_cargas, temp_impulsion_proy) VALUES ('P-1', 'Casa', 'PVQ', 3, "
                     "42)");
        bd::ejecutar(datos(),
                     "INSERT INTO Locales (num_proyecto, id_local, planta, local, d_a_colector) "
                     "VALUES ('P-1', 1, 0, 1, 4)");
        estado().num_proyecto_actual = "P-1";
    }
    void TearDown() override {
        delete frm_elegir_tiposr_abierta();
        delete frm_tipotubo_abierta();
        delete frm_disenovq_abierta();
        // Deferred deletions are carried out here, while the database of the base class still
        // exists, and don't spill over into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConBaseDeDatos::TearDown();
    }
    QString proyecto() {
        QStringList r;
        // Flattens the whole row into "name=value" pairs, so a test can show that one field
        // changed and the others didn't. The result is dereferenced unchecked: the project row
        // must exist.
        const QSqlRecord f = *bd::primera_fila(datos(), "SELECT * FROM DatosProyecto");
        for (int i = 0; i < f.count(); ++i) r << f.fieldName(i) + "=" + f.value(i).toString();
        return r.join('|');
    }
    prueba::DialogosGuion guion;
};

TEST_F(FrmElegirTipoSr, OnlyExactCtrlROnTheConventionalButtonEnablesTheThinSystem) {
    // With the fixture's PVQ the button would open enabled and the key combination would prove
    // nothing.
    bd::ejecutar(datos(), "UPDATE DatosProyecto SET tipoproyecto = 'PSR'");
    prueba::VentanaPrincipal principal;
    ASSERT_TRUE(abrir_frm_elegir_tiposr());
    frm_elegir_tiposr* w = frm_elegir_tiposr_abierta();
    prueba::comprobar_marco_fijo(marco_de(w), 6915, 2760, false);
    EXPECT_EQ(w->windowTitle(), "Seleccionar tipo de cálculo");
    EXPECT_EQ(w->Label1->text(), "¿Qué tipo de suelo radiante desea calcular?");
    EXPECT_EQ(w->cmd_psr->text(), "&Suelo Radiante convencional");
    EXPECT_EQ(w->cmd_pvq->text(), "&Velquora Duzaziz");
    EXPECT_TRUE(w->cmd_psr->isEnabled());
    EXPECT_FALSE(w->cmd_pvq->isEnabled());
    // Near misses: an extra Shift, Alt in place of Ctrl, no modifier, and Ctrl with another
    // letter. The modifiers have to match exactly.
    QTest::keyClick(w->cmd_psr, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(w->cmd_psr, Qt::Key_R, Qt::AltModifier);
    QTest::keyClick(w->cmd_psr, Qt::Key_R);
    QTest::keyClick(w->cmd_psr, Qt::Key_T, Qt::ControlModifier);
    EXPECT_FALSE(w->cmd_pvq->isEnabled());
    QTest::keyClick(w->cmd_psr, Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(w->cmd_pvq->isEnabled());
    // Closing it asks nothing; the next opening starts disabled again.
    EXPECT_TRUE(w->close());
    // Lets the closed dialog really go, so that the next opening builds a new one. What Ctrl+R
    // enabled lived in that window and wasn't stored in the project.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(abrir_frm_elegir_tiposr());
    EXPECT_FALSE(frm_elegir_tiposr_abierta()->cmd_pvq->isEnabled());
    EXPECT_TRUE(guion.mostradas().empty());
}

TEST_F(FrmElegirTipoSr, AStoredThinProjectFindsItsButtonEnabled) {
    prueba::VentanaPrincipal principal;
    // An empty type counts as not thin. The conventional button is enabled in the three cases.
    const struct {
        const char* tipo;
        bool pvq;
    } casos[] = {{"PVQ", true}, {"PSR", false}, {"", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        bd::ejecutar(datos(), "UPDATE DatosProyecto SET tipoproyecto = ?", {c.tipo});
        ASSERT_TRUE(abrir_frm_elegir_tiposr());
        EXPECT_TRUE(frm_elegir_tiposr_abierta()->cmd_psr->isEnabled());
        EXPECT_EQ(frm_elegir_tiposr_abierta()->cmd_pvq->isEnabled(), c.pvq);
        delete frm_elegir_tiposr_abierta();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The thin project goes on as one, without the key.
    bd::ejecutar(datos(), "UPDATE DatosProyecto SET tipoproyecto = 'PVQ'");
    // Gives the thin design a room and a load to work with: 800 W over 10 m² is the 80 W/m² in
    // wm2.
    bd::ejecutar(datos(),
                 "UPDATE Locales SET r_pavimento = 0.02, superficie = 10, temp_interior = 20");
    bd::ejecutar(datos(),
                 "INSERT INTO Temporal (id_local, superficie, w_total, wm2) "
                 "VALUES (1, 10, 800, 80)");
    ASSERT_TRUE(abrir_frm_elegir_tiposr());
    frm_elegir_tiposr_abierta()->cmd_pvq->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(bd::valor(datos(), "SELECT tipoproyecto FROM DatosProyecto").toString(), "PVQ");
    EXPECT_EQ(frm_elegir_tiposr_abierta(), nullptr);
    EXPECT_NE(frm_disenovq_abierta(), nullptr);
    EXPECT_TRUE(guion.mostradas().empty());
}

TEST_F(FrmElegirTipoSr, TheThinSystemStoresPvqAndShowsItsDesign) {
    bd::ejecutar(datos(), "UPDATE DatosProyecto SET tipoproyecto = 'PSR'");
    bd::ejecutar(datos(),
                 "UPDATE Locales SET r_pavimento = 0.02, superficie = 10, temp_interior = 20");
    bd::ejecutar(datos(),
                 "INSERT INTO Temporal (id_local, superficie, w_total, wm2) "
                 "VALUES (1, 10, 800, 80)");
    prueba::VentanaPrincipal principal;
    ASSERT_TRUE(abrir_frm_elegir_tiposr());
    frm_elegir_tiposr* w = frm_elegir_tiposr_abierta();
    // Needed before the click: the project is PSR, so the button is disabled, and click() on a
    // disabled Qt button does nothing.
    QTest::keyClick(w->cmd_psr, Qt::Key_R, Qt::ControlModifier);
    w->cmd_pvq->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(bd::valor(datos(), "SELECT tipoproyecto FROM DatosProyecto").toString(), "PVQ");
    EXPECT_EQ(frm_elegir_tiposr_abierta(), nullptr);
    ASSERT_NE(frm_disenovq_abierta(), nullptr);
    // The design shows 33, not the 42 stored as temp_impulsion_proy.
    EXPECT_EQ(frm_disenovq_abierta()->txt_timpulsion_resul->text(), "33");
    EXPECT_TRUE(guion.mostradas().empty());
}

TEST_F(FrmElegirTipoSr, LeavingTheProjectClosesTheChoiceSoItCannotWriteIntoTheNextOne) {
    prueba::VentanaPrincipal principal;
    ASSERT_TRUE(abrir_frm_elegir_tiposr());
    // Closing the dialog by itself asks nothing, but leaving the project does. A no keeps both
    // dialog and project, a yes drops both, and the two attempts account for the two boxes counted
    // at the end.
    guion.responde(Respuesta::no);
    EXPECT_FALSE(dejar_pasos_abiertos());
    EXPECT_NE(frm_elegir_tiposr_abierta(), nullptr);
    guion.responde(Respuesta::si);
    EXPECT_TRUE(dejar_pasos_abiertos());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frm_elegir_tiposr_abierta(), nullptr);
    EXPECT_EQ(guion.mostradas().size(), 2u);
    EXPECT_TRUE(estado().num_proyecto_actual.isEmpty());
}

TEST_F(FrmElegirTipoSr, TheConventionalFloorStoresPsrAndShowsThePipeAndBoard) {
    // The expected row is the one before the click with the type replaced, so a change to another
    // field, such as the stored 42 or the reference, would fail the comparison.
    QString esperado = proyecto();
    esperado.replace("tipoproyecto=PVQ", "tipoproyecto=PSR");
    ASSERT_TRUE(abrir_frm_elegir_tiposr());
    frm_elegir_tiposr_abierta()->cmd_psr->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(proyecto(), esperado);
    EXPECT_EQ(bd::valor(datos(), "SELECT d_a_colector FROM Locales").toDouble(), 4);
    EXPECT_EQ(frm_elegir_tiposr_abierta(), nullptr);
    EXPECT_NE(frm_tipotubo_abierta(), nullptr);
    EXPECT_TRUE(guion.mostradas().empty());
}

}  // namespace
}  // namespace calvidro
