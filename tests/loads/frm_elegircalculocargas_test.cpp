/*
 * Drives the window that chooses a project's heating load method with real clicks and key presses,
 * then checks what was stored in DatosProyecto and which window came next. The fixture seeds
 * project P-1 and the matching application state; each test opens the chooser, directly or through
 * the rooms step's abrir_paso_de_cargas(), and most script the message boxes with DialogosGuion.
 * Windows closed by a click vanish only once deferred deletions are delivered, so tests call
 * vaciar_borrados() before asking what is open. The stored method is null until one is chosen,
 * then 1 for tabulated, 2 for extended and 3 for manual.
 */
#include "loads/frm_elegircalculocargas.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest/QTest>

#include "data/bd.h"
#include "data/estado.h"
#include "loads/frm_cargas.h"
#include "loads/frm_cargasmanual.h"
#include "loads/frm_cargastabulado.h"
#include "loads/navegacion_cargas.h"
#include "plataforma/ventanas.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/ventana_principal.h"

// Stays in the global namespace, beside QString, because GoogleTest finds PrintTo by
// argument-dependent lookup; failures then show the text in quotes.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

// The project row leaves tipo_calculo_cargas out, so every test starts without a stored method.
// The answers 1, 1, 5 are non-zero on purpose: a method that resets them to 0 can be told from one
// that leaves them alone.
class FrmElegirCalculoCargas : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        // Answers of a tabulated run that another method must leave alone.
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, situacion, aislada, acristalada, "
                     "orientacion, tipoproyecto) values ('P-1', 'Madrid', 1, 1, 5, 'PSR')");
        estado().num_proyecto_actual = "P-1";
        estado().ciudad_proyecto = "Madrid";
    }
    void TearDown() override {
        // The casts give the braced list a single element type, which the loop needs. Deleting a
        // null pointer does nothing, so windows that never opened are harmless here. frm_cargas is
        // not in the list: a test that opens it must close it itself.
        for (QWidget* w : {static_cast<QWidget*>(frm_elegircalculocargas_abierta()),
                           static_cast<QWidget*>(frm_cargastabulado_abierta()),
                           static_cast<QWidget*>(frm_cargasmanual_abierta())})
            delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConBaseDeDatos::TearDown();
    }
    // Objects released with deleteLater() live until their DeferredDelete event arrives, and no
    // event loop runs between the steps of a test. The null receiver delivers the pending ones of
    // all objects.
    static void vaciar_borrados() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A column name cannot be a bound parameter, so it is pasted into the SQL; pass only literal
    // names.
    QVariant campo(const char* columna) {
        return bd::valor(datos(),
                         QStringLiteral("select %1 from DatosProyecto where num_proyecto = 'P-1'")
                             .arg(QString::fromLatin1(columna)));
    }
};

// Each method is stored once; the next time the rooms step moves on the chooser is
// skipped and the method's own window opens at once.
TEST_F(FrmElegirCalculoCargas, MethodIsStoredOnceAndSkippedAfterwards) {
    // Choosing the tabulated method resets the three answers to 0, while the manual one must keep
    // 1, 1, 5.
    const struct {
        const char* boton;
        int metodo;
        bool ventana_tabulada, ventana_manual;
        QVariant aislada, acristalada, orientacion;
    } casos[] = {
        {"cmd_tabulado", 1, true, false, 0, 0, 0},
        {"cmd_manual", 3, false, true, 1, 1, 5},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.boton);
        prueba::DialogosGuion guion;  // no box expected
        // Null brings the chooser back for this case, and the answers are restored because the
        // tabulated case has just zeroed them.
        bd::ejecutar(datos(),
                     "update DatosProyecto set tipo_calculo_cargas = null, aislada = 1, "
                     "acristalada = 1, orientacion = 5");

        ASSERT_TRUE(abrir_paso_de_cargas());
        frm_elegircalculocargas* w = frm_elegircalculocargas_abierta();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), "Cálculo Cargas Térmicas para Calefacción");
        w->findChild<QPushButton*>(c.boton)->click();
        vaciar_borrados();

        EXPECT_EQ(frm_elegircalculocargas_abierta(), nullptr);
        EXPECT_EQ(campo("tipo_calculo_cargas").toInt(), c.metodo);
        EXPECT_EQ(campo("aislada"), c.aislada);
        EXPECT_EQ(campo("acristalada"), c.acristalada);
        EXPECT_EQ(campo("orientacion"), c.orientacion);
        EXPECT_EQ(frm_cargastabulado_abierta() != nullptr, c.ventana_tabulada);
        EXPECT_EQ(frm_cargasmanual_abierta() != nullptr, c.ventana_manual);
        // One of the two is null in each case. Both must be gone so that the checks below see only
        // what the second call opens; delete sends no close event, so no question about leaving is
        // raised.
        delete frm_cargastabulado_abierta();
        delete frm_cargasmanual_abierta();
        vaciar_borrados();

        // Again from the rooms step: straight to the method, never the chooser.
        EXPECT_EQ(abrir_paso_de_cargas(), c.ventana_tabulada || c.ventana_manual);
        EXPECT_EQ(frm_elegircalculocargas_abierta(), nullptr);
        EXPECT_EQ(frm_cargastabulado_abierta() != nullptr, c.ventana_tabulada);
        EXPECT_EQ(frm_cargasmanual_abierta() != nullptr, c.ventana_manual);
        delete frm_cargastabulado_abierta();
        delete frm_cargasmanual_abierta();
        vaciar_borrados();
        EXPECT_TRUE(guion.mostradas().empty());
    }
}

// The extended method: chosen, it is stored and opens its window; stored, the rooms step
// goes straight to it.
TEST_F(FrmElegirCalculoCargas, TheExtendedMethodOpensItsWindow) {
    // Inside the main window the form sits in an MDI frame, and deleting the frame deletes the
    // form too; deleting only the form would leave the frame behind. Without a frame the form is
    // deleted directly.
    const auto cerrar_cargas = [this] {
        frm_cargas* c = frm_cargas_abierta();
        c->sale_desde_x = false;
        if (QMdiSubWindow* marco = marco_de(c))
            delete marco;
        else
            delete c;
        vaciar_borrados();
    };
    ASSERT_TRUE(hay_ventana_de_metodo(MetodoCalculo::ampliado));
    prueba::VentanaPrincipal principal;
    prueba::DialogosGuion guion;  // no box expected
    frm_elegircalculocargas* w = abrir_frm_elegircalculocargas();
    ASSERT_TRUE(w->cmd_ampliado->isEnabled());
    EXPECT_EQ(w->cmd_ampliado->text(), "Cálculo &Ampliado");
    w->cmd_ampliado->click();
    vaciar_borrados();
    EXPECT_EQ(campo("tipo_calculo_cargas").toInt(), 2);
    EXPECT_EQ(frm_elegircalculocargas_abierta(), nullptr);
    ASSERT_TRUE(frm_cargas_abierta());
    cerrar_cargas();

    EXPECT_TRUE(abrir_paso_de_cargas());
    EXPECT_EQ(frm_elegircalculocargas_abierta(), nullptr);
    ASSERT_TRUE(frm_cargas_abierta());
    cerrar_cargas();
    EXPECT_TRUE(guion.mostradas().empty());
}

// The first Return goes to the window itself and reaches its default button, storing 1; the second
// goes to cmd_manual and must store 3 although the default is still the tabulated button.
TEST_F(FrmElegirCalculoCargas, EnterChoosesTheTabulatedMethodOrTheFocusedButton) {
    prueba::DialogosGuion guion;
    frm_elegircalculocargas* w = abrir_frm_elegircalculocargas();
    QTest::keyClick(w, Qt::Key_Return);
    vaciar_borrados();
    EXPECT_EQ(campo("tipo_calculo_cargas").toInt(), 1);
    EXPECT_TRUE(frm_cargastabulado_abierta());

    // Cleared so that the 3 checked below can come only from the second key press.
    bd::ejecutar(datos(), "update DatosProyecto set tipo_calculo_cargas = null");
    w = abrir_frm_elegircalculocargas();
    QTest::keyClick(w->cmd_manual, Qt::Key_Return);
    vaciar_borrados();
    EXPECT_EQ(campo("tipo_calculo_cargas").toInt(), 3);
}

// Answering no makes close() return false and keeps the project; answering yes clears the project
// and city from the state. campo() can still read the row afterwards because its query names P-1
// itself.
TEST_F(FrmElegirCalculoCargas, LeavingStoresNoMethod) {
    prueba::DialogosGuion guion;
    frm_elegircalculocargas* w = abrir_frm_elegircalculocargas();
    guion.responde(Respuesta::no);
    EXPECT_FALSE(w->close());
    EXPECT_EQ(guion.ultima().texto, "¿Desea abandonar el proyecto actual?");
    EXPECT_EQ(estado().num_proyecto_actual, "P-1");

    guion.responde(Respuesta::si);
    EXPECT_TRUE(w->close());
    vaciar_borrados();
    EXPECT_EQ(frm_elegircalculocargas_abierta(), nullptr);
    EXPECT_TRUE(estado().num_proyecto_actual.isEmpty());
    EXPECT_TRUE(estado().ciudad_proyecto.isEmpty());
    EXPECT_TRUE(campo("tipo_calculo_cargas").isNull());
}

// Asking for help must not count as choosing: after three clicks the method is still null.
TEST_F(FrmElegirCalculoCargas, BulbsExplainEachMethod) {
    prueba::DialogosGuion guion;
    frm_elegircalculocargas* w = abrir_frm_elegircalculocargas();
    const struct {
        QLabel* bombilla;
        const char* titulo;
        const char* comienzo;
    } casos[] = {
        {w->img_bombilla1, "Cálculo Tabulado", "El cálculo tabulado fijará"},
        {w->img_bombilla2, "Cálculo Ampliado", "El cálculo ampliado permite"},
        {w->img_bombilla3, "Fijar pérdidas", "Esta opción permite introducir"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        EXPECT_EQ(c.bombilla->toolTip(), "Clic para Ayuda");
        guion.espera_mensaje();
        QTest::mouseClick(c.bombilla, Qt::LeftButton);
        EXPECT_EQ(guion.ultima().titulo, c.titulo);
        EXPECT_EQ(guion.ultima().icono, Icono::informacion);
        EXPECT_TRUE(guion.ultima().texto.startsWith(c.comienzo));
    }
    EXPECT_TRUE(campo("tipo_calculo_cargas").isNull());
}

TEST_F(FrmElegirCalculoCargas, AFailedStoreSaysSoAndStays) {
    prueba::DialogosGuion guion;
    frm_elegircalculocargas* w = abrir_frm_elegircalculocargas();
    // Created once the chooser is open, so the store is what fails. The abort undoes the update,
    // which leaves the method null.
    bd::ejecutar(datos(),
                 "create trigger sin_metodo before update on DatosProyecto "
                 "begin select raise(abort, 'bloqueado'); end");
    // Announced before the click, because the box appears while click() is still running.
    guion.espera_mensaje();
    w->cmd_tabulado->click();
    vaciar_borrados();
    EXPECT_EQ(guion.ultima().titulo, "Error");
    EXPECT_EQ(frm_elegircalculocargas_abierta(), w);
    EXPECT_EQ(frm_cargastabulado_abierta(), nullptr);
    EXPECT_TRUE(campo("tipo_calculo_cargas").isNull());
}

TEST_F(FrmElegirCalculoCargas, FixedChildWindowWithoutCloseBox) {
    prueba::VentanaPrincipal principal;
    frm_elegircalculocargas* w = abrir_frm_elegircalculocargas();
    prueba::comprobar_marco_fijo(marco_de(w), 6810, 3705, false);
    EXPECT_TRUE(w->cmd_tabulado->isDefault());
    EXPECT_EQ(w->cmd_tabulado->text(), "Cálculo Rápido &Tabulado");
    EXPECT_EQ(w->cmd_ampliado->text(), "Cálculo &Ampliado");
    EXPECT_EQ(w->cmd_manual->text(), "&Fijaré yo mismo las pérdidas energéticas");
    // Takes the chooser with it, before the local main window is destroyed and without asking
    // about leaving the project.
    delete marco_de(w);
    vaciar_borrados();
}

}  // namespace
}  // namespace calvidro
