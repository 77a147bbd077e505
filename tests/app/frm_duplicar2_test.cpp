/*
 * Tests the window that multiplies the rooms of a project inside that same project. The fixture
 * stores project M with four rooms, opens the window over a main window and activates it, since
 * several tests check keyboard focus. Each test then sets the count, queues the answers to the
 * confirmation and the final message, presses the button, and counts the rows in Locales. A copy
 * adds rows with new ids and numbers, and the tests also fix what is left out of it.
 */
#include "app/frm_duplicar2.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>
#include <QtTest/QTest>

#include "data/bd.h"
#include "data/estado.h"
#include "plataforma/caja_numero.h"
#include "plataforma/dialogos.h"
#include "plataforma/ventanas.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/ventana_principal.h"

static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

class FrmDuplicar2 : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        principal = std::make_unique<prueba::VentanaPrincipal>();
        // Set before the window opens, because its source label starts with the number of the open
        // project.
        estado().num_proyecto_actual = "M";
        // Four rooms on two floors (0: 1, 2; 1: 4, 5), the first with a circuit.
        const int numeros[] = {1, 2, 4, 5};
        // Gives ids 1 to 4, two per floor. The 700 in w_manual is there so that a test can see
        // that copies do not carry it.
        for (int id = 1; id <= 4; ++id)
            bd::ejecutar(datos(),
                         "insert into Locales (num_proyecto, id_local, planta, local, "
                         "denominacion, w_manual) values ('M', ?, ?, ?, 'Dormitorio', 700)",
                         {id, id <= 2 ? 0 : 1, numeros[id - 1]});
        bd::ejecutar(datos(),
                     "insert into DatosSR_Local (num_proyecto, id_local, n_circuito, "
                     "id_circuito) values ('M', 1, 1, 1)");
        w = mostrar_frm_duplicar2();
        principal->area()->window()->activateWindow();
        // Focus checks through QApplication::focusWidget() work only while the application has an
        // active window, so setup stops here if it never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(principal->area()->window()));
    }
    // The main window goes before the base fixture ends, and the deferred deletions are delivered
    // by hand because no event loop is running.
    void TearDown() override {
        principal.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConBaseDeDatos::TearDown();
    }
    // Counts the rooms of all projects, so a row added under a wrong project number would show up
    // too.
    int locales() { return bd::valor(datos(), "select count(*) from Locales").toInt(); }

    std::unique_ptr<prueba::VentanaPrincipal> principal;
    // Not owned here. It dangles once the window has closed, so tests that close it ask
    // frm_duplicar2_abierta() instead.
    frm_duplicar2* w = nullptr;
};

TEST_F(FrmDuplicar2, AlAbrirse) {
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Otras opciones");
    prueba::comprobar_marco_fijo(marco_de(w), 6135, 5580, true);
    EXPECT_EQ(w->lbl_nproyecto_origen->text(), "M");  // the open project, until the opener writes
    EXPECT_EQ(w->txt_cantidad->text(), "3");
    EXPECT_EQ(w->fra_origen->title(), "Proyecto a duplicar");
    EXPECT_EQ(w->fra_cantidad->title(), "Cantidad de duplicados");
    EXPECT_EQ(w->pb_duplicando->maximum(), 100);
    EXPECT_LT(w->cmd_cancelar->x(), w->cmd_duplicar->x());
}

TEST_F(FrmDuplicar2, TresCopiasPorDefecto) {
    prueba::DialogosGuion guion;
    // Answers are queued in the order the dialogs appear: first the confirmation, then the closing
    // message.
    guion.responde(Respuesta::si);
    guion.espera_mensaje();
    w->cmd_duplicar->click();
    ASSERT_EQ(guion.mostradas().size(), 2u);
    EXPECT_EQ(guion.mostradas()[0].texto, "El proyecto seleccionado tiene 4 locales. ¿Continuar?");
    EXPECT_EQ(guion.mostradas()[0].titulo, "Duplicar");
    EXPECT_EQ(guion.ultima().texto,
              "Locales duplicados. Cierre esta pantalla y abra el proyecto de nuevo.");
    EXPECT_EQ(guion.ultima().titulo, titulo_programa());
    EXPECT_EQ(guion.ultima().icono, Icono::informacion);

    // The four originals plus three copies of four: 4 + 3 * 4 = 16.
    EXPECT_EQ(locales(), 16);
    // New rooms are numbered on from the highest number on their own floor. Floor 0 ends at 2, so
    // its copies run from 3 to 8; floor 1 ends at 5, so they run from 6 to 11. In id order each
    // copy adds two rooms on floor 0 and then two on floor 1.
    EXPECT_EQ(bd::valor(datos(),
                        "select group_concat(planta || '-' || local, ' ') from (select "
                        "planta, local from Locales where id_local > 4 order by id_local)")
                  .toString(),
              "0-3 0-4 1-6 1-7 0-5 0-6 1-8 1-9 0-7 0-8 1-10 1-11");  // each on its floor
    // Ids continue without gaps: twelve new rooms after id 4 end at 16.
    EXPECT_TRUE(bd::existe(datos(), "select 1 from Locales where id_local = 16"));
    EXPECT_FALSE(bd::existe(datos(),
                            "select 1 from Locales where id_local > 4 and w_manual is "
                            "not null"));
    // Still only the circuit stored by the fixture: copied rooms come without circuits.
    EXPECT_EQ(bd::valor(datos(), "select count(*) from DatosSR_Local").toInt(), 1);
    EXPECT_EQ(w->pb_duplicando->value(), 100);
    EXPECT_TRUE(frm_duplicar2_abierta());  // the window stays open
    EXPECT_EQ(estado().num_proyecto_actual, "M");
}

// Each Sí adds the copies again: Enter answers No, and once the rooms are duplicated the
// next Enter leaves the window, as its message asks, instead of pressing "Duplicar" again.
TEST_F(FrmDuplicar2, EnterTrasDuplicarNoVuelveAMultiplicar) {
    w->cmd_duplicar->setFocus(Qt::TabFocusReason);
    {
        // Ends with this block, so the second Enter below runs with no answer waiting.
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::si);
        guion.espera_mensaje();
        QTest::keyClick(w->cmd_duplicar, Qt::Key_Return);
        ASSERT_EQ(guion.mostradas().size(), 2u);
        EXPECT_TRUE(guion.mostradas()[0].no_por_defecto);  // Enter answers No
    }
    EXPECT_EQ(locales(), 16);
    EXPECT_EQ(QApplication::focusWidget(), w->cmd_cancelar);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frm_duplicar2_abierta());
    EXPECT_EQ(locales(), 16);
}

TEST_F(FrmDuplicar2, CantidadDecimalCuentaSuParteEntera) {
    // The decimal comma is accepted and the fraction dropped: 2 copies give 4 + 2 * 4 = 12 rooms.
    w->txt_cantidad->setText("2,5");
    prueba::DialogosGuion guion;
    guion.responde(Respuesta::si);
    guion.espera_mensaje();
    w->cmd_duplicar->click();
    EXPECT_EQ(locales(), 12);
}

// Every refused count is told with the field and its range, and the count last accepted
// comes back, selected, for the user to type over.
TEST_F(FrmDuplicar2, CantidadNoValidaSeDiceYVuelveLaAnterior) {
    const QString rango = "El valor de «Cantidad de duplicados» debe estar entre 1 y 999.";
    // Covers both ends of the range, with 0 and 1000 just outside it, as well as empty and
    // non-numeric text. "0,5" is refused because its whole part is 0.
    for (const char* texto : {"0", "-1", "", "tres", "0,5", "1000", "1e9", "abc1"}) {
        SCOPED_TRACE(texto);
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        // Moves the focus away first, so that finding it in the count box afterwards proves the
        // refusal put it there.
        w->cmd_cancelar->setFocus();
        w->txt_cantidad->setText(texto);
        w->cmd_duplicar->click();
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto, rango);
        EXPECT_EQ(guion.ultima().titulo, "Cantidad de duplicados");
        EXPECT_EQ(w->txt_cantidad->text(), "3");
        EXPECT_EQ(QApplication::focusWidget(), w->txt_cantidad);
        EXPECT_EQ(w->txt_cantidad->selectedText(), "3");
    }
    EXPECT_EQ(locales(), 4);

    // A count used once is the one that comes back afterwards.
    prueba::DialogosGuion guion;
    // Answering No still leaves 2 as the last accepted count: it passed the range check before the
    // question was asked.
    guion.responde(Respuesta::no);
    w->txt_cantidad->setText("2");
    w->cmd_duplicar->click();
    guion.espera_mensaje();
    w->txt_cantidad->setText("cero");
    w->cmd_duplicar->click();
    EXPECT_EQ(guion.ultima().texto, rango);
    EXPECT_EQ(w->txt_cantidad->text(), "2");
    EXPECT_EQ(locales(), 4);
}

TEST_F(FrmDuplicar2, ResponderNoNoAnade) {
    prueba::DialogosGuion guion;
    guion.responde(Respuesta::no);
    w->cmd_duplicar->click();
    EXPECT_EQ(locales(), 4);
    EXPECT_TRUE(frm_duplicar2_abierta());
}

TEST_F(FrmDuplicar2, ProyectoSinLocales) {
    // The source is read from the label, not from the open project: M has four rooms, yet the
    // question must now say 0.
    w->lbl_nproyecto_origen->setText("Vacío");
    prueba::DialogosGuion guion;
    guion.responde(Respuesta::si);
    // Even with nothing to copy, a message follows the Sí.
    guion.espera_mensaje();
    w->cmd_duplicar->click();
    EXPECT_EQ(guion.mostradas()[0].texto, "El proyecto seleccionado tiene 0 locales. ¿Continuar?");
    EXPECT_EQ(locales(), 4);
}

TEST_F(FrmDuplicar2, SalirCierra) {
    w->cmd_cancelar->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frm_duplicar2_abierta());
}

}  // namespace
}  // namespace calvidro
