/*
 * Drives the project window through its four modes, which create or open projects and budgets,
 * against a test database and with scripted message boxes. A test stores rows straight in
 * DatosProyecto, opens the window through entrada_proyecto() and then acts on its widgets. The
 * checks compare the boxes, the bound record behind ado_nuevoproyecto and the row count in the
 * table. Many rules run when a box loses the focus, so those tests move the focus on purpose and
 * must announce an expected message before doing so.
 */
#include "app/frm_nuevo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

#include "data/bd.h"
#include "data/enlace.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "plataforma/dialogos.h"
#include "plataforma/ventanas.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/ventana_principal.h"

// Readable texts in failure messages.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

// Fixture shared by the tests of the window. At most one window is open at a time, reached through
// frm_nuevo_abierta(), so a second abrir() within a test normally prepares the same window again
// instead of making another.
class FrmNuevo : public prueba::ConBaseDeDatos {
  protected:
    // The window goes first, then whatever was queued with deleteLater(), and the base class
    // cleans up last, so no widget is left when the base teardown runs. Deleting is harmless when
    // the test has already closed the window, since the pointer is then null.
    void TearDown() override {
        delete frm_nuevo_abierta();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConBaseDeDatos::TearDown();
    }

    // Dates go in as ISO text, so "2023-11-02" sorts before "2024-01-20" by plain comparison. An
    // empty date is allowed and gives a row that the number rules ignore. Without a reference the
    // row gets one made from its number: "P-1" becomes "Ref P-1", and its client "Cliente P-1".
    void guardar(const QString& num, const QString& fecha, const QString& tipo,
                 const QString& ref = {}) {
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, fecha, referencia, cliente, "
                     "situacion, proyectista, tipoproyecto) values (?, ?, ?, ?, ?, ?, ?)",
                     {num, fecha, ref.isEmpty() ? "Ref " + num : ref, "Cliente " + num, "Madrid",
                      "Ana", tipo});
    }
    // Projects stored out of date order, a budget without calculation among them.
    void guardar_varios() {
        // Two rows share 2024-03-10. The tests expect "2024-15" ahead of "F-3", which agrees with
        // both the order of insertion and the order of the numbers. Only "P-1" has type "V", the
        // type the window gives to new budgets.
        guardar("2024-15", "2024-03-10", "PSR", "Vivienda unifamiliar");
        guardar("P-1", "2023-11-02", "V");
        guardar("7", "2024-01-20", "PVQ");
        guardar("F-3", "2024-03-10", "PFONTA");
    }
    // Counts in the table itself, not in the rows held by the window, so a new row that is only
    // being typed does not show up here. Rows without a date are counted too.
    int proyectos_guardados() {
        return bd::valor(datos(), "select count(*) from DatosProyecto").toInt();
    }

    // Opens the window in a mode, as the menus do, and makes it the active window so the
    // focus moves as it would for the user.
    frm_nuevo* abrir(const QString& modo) {
        // Returns null when the mode leaves no window open, so callers assert on the result before
        // using it.
        entrada_proyecto(modo);
        frm_nuevo* w = frm_nuevo_abierta();
        if (w) {
            w->activateWindow();
            // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
            // returns void.
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }
    // Numbers shown by the navigator, from the first row to the last.
    QStringList recorrer(frm_nuevo* w) {
        // Clicks "primera" and then reads the number once per row, so the result has num_filas()
        // entries whatever row was current before. "siguiente" is also clicked after the last
        // read; a caller that needs a certain row afterwards must move there itself.
        QStringList r;
        auto* nav = w->findChild<enlace::Navegador*>("ado_nuevoproyecto");
        nav->findChild<QToolButton*>("primera")->click();
        for (int i = 0; i < w->ado_nuevoproyecto->num_filas(); ++i) {
            r << w->txt_nproyecto->text();
            nav->findChild<QToolButton*>("siguiente")->click();
        }
        return r;
    }
    // A window closed with deleteLater() lives on until its deferred delete event is handled. No
    // event loop is running between the lines of a test, so the event is delivered here before
    // looking whether the window is gone.
    static bool cerrada() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return frm_nuevo_abierta() == nullptr;
    }
};

TEST_F(FrmNuevo, EnablingOfEachMode) {
    guardar_varios();
    struct Caso {
        QString modo;
        bool navegador, buscar, duplicar, cajas, ciudad, ciudad_escrita, elegir_ciudad, proyectista,
            eliminar_modificar;
    };
    // The two creating modes differ only in the city button, off for a budget. The two opening
    // modes differ only in the duplicate button, off when viewing budgets. A change to any other
    // column should therefore appear in both rows of a pair.
    const std::vector<Caso> casos = {
        {modo_crear_proyecto, false, false, false, true, true, false, true, true, false},
        {modo_crear_presupuesto, false, false, false, true, true, false, false, true, false},
        {modo_cargar_proyecto, true, true, true, false, false, false, false, false, true},
        {modo_ver_presupuesto, true, true, false, false, false, false, false, false, true},
    };
    // The window is not closed between cases, so each mode after the first must also undo what the
    // previous one enabled or hid.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modo.toStdString());
        frm_nuevo* w = abrir(c.modo);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), c.modo);
        // isVisibleTo(w) tells whether the frame would be seen if the window were, so the result
        // does not depend on the window being on screen.
        EXPECT_EQ(w->fra_navegador->isVisibleTo(w), c.navegador);
        EXPECT_EQ(w->cmd_buscarproyecto->isEnabled(), c.buscar);
        EXPECT_EQ(w->cmd_duplicar->isEnabled(), c.duplicar);
        for (QLineEdit* caja : {w->txt_nproyecto, w->txt_fecha, w->txt_ref, w->txt_cliente})
            EXPECT_EQ(caja->isEnabled(), c.cajas) << caja->objectName().toStdString();
        EXPECT_EQ(w->txt_situacion->isEnabled(), c.ciudad);
        // No mode lets the city be typed. When creating, the box is enabled but read-only, so its
        // text has to come from code.
        EXPECT_EQ(!w->txt_situacion->isReadOnly(), c.ciudad_escrita);
        EXPECT_EQ(w->cmd_eligeciudad->isEnabled(), c.elegir_ciudad);
        EXPECT_EQ(w->cmd_elegirproyectista->isEnabled(), c.proyectista);
        EXPECT_EQ(w->txt_proyectista->isEnabled(), c.proyectista);
        EXPECT_TRUE(w->txt_proyectista->isReadOnly());
        EXPECT_EQ(w->cmd_eliminarproyecto->isEnabled(), c.eliminar_modificar);
        EXPECT_EQ(w->cmd_modificar->isEnabled(), c.eliminar_modificar);
        EXPECT_TRUE(w->cmd_aceptar->isEnabled());
    }
}

TEST_F(FrmNuevo, CreatingModesShowANewRowDatedToday) {
    guardar_varios();
    // The second pass finds the window still open with the unsaved row of the first. The count of
    // 4 at the end of each pass shows that neither showing nor dropping a new row writes to the
    // table.
    for (const QString& modo : {modo_crear_proyecto, modo_crear_presupuesto}) {
        SCOPED_TRACE(modo.toStdString());
        frm_nuevo* w = abrir(modo);
        ASSERT_TRUE(w);
        auto* ado = w->ado_nuevoproyecto;
        EXPECT_TRUE(ado->es_nueva(ado->fila_actual()));
        EXPECT_EQ(w->txt_nproyecto->text(), "");
        EXPECT_EQ(w->txt_ref->text(), "");
        EXPECT_EQ(w->txt_situacion->text(), "");
        EXPECT_EQ(w->txt_fecha->text(), QDate::currentDate().toString("dd/MM/yyyy"));
        // The box and the record hold the same day in different forms: 10 March 2024 is
        // "10/03/2024" on screen and "2024-03-10" in the field.
        EXPECT_EQ(ado->texto("fecha"), QDate::currentDate().toString(Qt::ISODate));
        const QString tipo = modo == modo_crear_presupuesto ? "V" : "";
        EXPECT_EQ(w->txt_tipoproyecto->text(), tipo);
        EXPECT_EQ(ado->texto("tipoproyecto"), tipo);
        // The load method must be null, not an empty text; texto() alone is not used here because
        // the check is about null.
        EXPECT_TRUE(ado->valor("tipo_calculo_cargas").isNull());
        EXPECT_EQ(w->focusWidget(), w->txt_nproyecto);
        EXPECT_EQ(proyectos_guardados(), 4);
    }
}

TEST_F(FrmNuevo, OpeningModesListTheirRowsOldestFirst) {
    guardar_varios();
    frm_nuevo* w = abrir(modo_cargar_proyecto);
    ASSERT_TRUE(w);
    // The oldest calculation project first; the budget "P-1" is never listed here.
    EXPECT_EQ(w->txt_nproyecto->text(), "7");
    EXPECT_EQ(recorrer(w), QStringList({"7", "2024-15", "F-3"}));
    // recorrer() has moved through the rows, so the position is set again from the start: first
    // row "7", one step on "2024-15", whose boxes are checked below.
    w->findChild<enlace::Navegador*>()->findChild<QToolButton*>("primera")->click();
    w->findChild<enlace::Navegador*>()->findChild<QToolButton*>("siguiente")->click();
    EXPECT_EQ(w->txt_fecha->text(), "10/03/2024");
    EXPECT_EQ(w->txt_ref->text(), "Vivienda unifamiliar");
    EXPECT_EQ(w->txt_cliente->text(), "Cliente 2024-15");
    EXPECT_EQ(w->txt_situacion->text(), "Madrid");
    EXPECT_EQ(w->txt_proyectista->text(), "Ana");
    EXPECT_EQ(w->txt_tipoproyecto->text(), "PSR");

    w = abrir(modo_ver_presupuesto);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->txt_nproyecto->text(), "P-1");
    // Viewing budgets lists all four rows, the calculation projects included, while loading
    // projects leaves out type "V". By date, "P-1" from 2023 comes first.
    EXPECT_EQ(recorrer(w), QStringList({"P-1", "7", "2024-15", "F-3"}));
}

TEST_F(FrmNuevo, OpeningModeWithNothingToShowSaysSoAndCloses) {
    struct Caso {
        QString modo;
        QString texto, titulo;
    };
    const std::vector<Caso> casos = {
        {modo_cargar_proyecto, "La tabla de proyectos está vacía", "Cargar Proyecto"},
        {modo_ver_presupuesto, "La tabla de presupuestos está vacía", "Ver presupuesto existente"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modo.toStdString());
        prueba::DialogosGuion guion;
        // The message is shown inside entrada_proyecto(), so the script has to expect it before
        // the call.
        guion.espera_mensaje();
        entrada_proyecto(c.modo);
        EXPECT_EQ(guion.ultima().texto, c.texto);
        EXPECT_EQ(guion.ultima().titulo, c.titulo);
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        EXPECT_TRUE(cerrada());
    }

    // Budgets alone leave no project to load.
    guardar("P-1", "2023-11-02", "V");
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    entrada_proyecto(modo_cargar_proyecto);
    EXPECT_EQ(guion.ultima().texto, "La tabla de proyectos está vacía");
    EXPECT_TRUE(cerrada());
}

TEST_F(FrmNuevo, EveryPreparationReadsTheRowsAgain) {
    guardar_varios();
    frm_nuevo* w = abrir(modo_cargar_proyecto);
    ASSERT_TRUE(w);
    // Stored behind the back of the open window, with the earliest date of all. It can only become
    // the first of five rows if the change of mode queries the table again.
    guardar("0-ant", "2020-01-01", "V");

    // The same window, left open, takes the rows of each new mode.
    EXPECT_EQ(abrir(modo_ver_presupuesto), w);
    EXPECT_EQ(w->txt_nproyecto->text(), "0-ant");
    EXPECT_EQ(w->ado_nuevoproyecto->num_filas(), 5);

    EXPECT_EQ(abrir(modo_crear_proyecto), w);
    w->txt_nproyecto->setText("99");
    w->txt_ref->setText("A medias");

    // Leaves a half-typed new row by changing mode. The row must vanish without a question or a
    // write: three projects listed, no pending changes, and still five rows stored. "0-ant" is
    // missing from the list because it is of type "V".
    EXPECT_EQ(abrir(modo_cargar_proyecto), w);
    EXPECT_EQ(recorrer(w), QStringList({"7", "2024-15", "F-3"}));
    EXPECT_FALSE(w->ado_nuevoproyecto->hay_cambios());
    EXPECT_EQ(proyectos_guardados(), 5);
}

TEST_F(FrmNuevo, ClosingWithANewRowStoresNothing) {
    frm_nuevo* w = abrir(modo_crear_proyecto);
    ASSERT_TRUE(w);
    w->txt_nproyecto->setText("2025-1");
    w->txt_ref->setText("Casa");
    w->txt_cliente->setText("Cliente");
    w->txt_situacion->setText("Madrid");  // as the city chooser writes it
    // The record takes the text as soon as the box changes, before anything is stored. Closing
    // must therefore drop a row that already holds values, not merely an empty one.
    EXPECT_EQ(w->ado_nuevoproyecto->texto("situacion"), "Madrid");
    w->cerrar();
    EXPECT_TRUE(cerrada());
    EXPECT_EQ(proyectos_guardados(), 0);
}

TEST_F(FrmNuevo, NumberRulesOnLeavingTheNumberBox) {
    guardar_varios();
    guardar("sin fecha", "", "PSR");
    const QString cero =
        "Debes introducir un numero de proyecto. El número cero no es un número "
        "válido";
    const QString ya_existe = "Número de proyecto ya existente";
    struct Caso {
        QString modo, numero;
        QString mensaje;  // empty: accepted
        QString queda;    // the box afterwards
    };
    // An empty number is turned into "0" before being refused, in the box and in the record alike.
    // Numbers are compared as text, so "007" does not clash with the stored "7", and the quote in
    // "O'Brien" must not upset the lookup.
    const std::vector<Caso> casos = {
        {modo_crear_proyecto, "", cero, "0"},
        {modo_crear_proyecto, "0", cero, "0"},
        {modo_crear_presupuesto, "", cero, "0"},
        {modo_crear_proyecto, "7", ya_existe, "7"},
        {modo_crear_presupuesto, "P-1", ya_existe, "P-1"},
        {modo_crear_proyecto, "007", {}, "007"},  // leading zeros: another number
        {modo_crear_proyecto, "2024-16", {}, "2024-16"},
        {modo_crear_proyecto, "sin fecha", {}, "sin fecha"},  // a row without date is no project
        {modo_crear_proyecto, "O'Brien", {}, "O'Brien"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.modo + " / " + c.numero).toStdString());
        frm_nuevo* w = abrir(c.modo);
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->txt_nproyecto->hasFocus());
        // The flag starts at the opposite of the expected result, so the check has to write it:
        // true before an accepted number, which must leave false, and false before a duplicate,
        // which must leave true. For an empty or zero number it is not checked.
        estado().num_proyecto_existe = c.mensaje.isEmpty();
        prueba::DialogosGuion guion;
        if (!c.mensaje.isEmpty()) guion.espera_mensaje();
        w->txt_nproyecto->setText(c.numero);
        // Moving the focus away is what runs the number check; setting the text alone does not. A
        // refusal brings the focus back to the number box.
        w->txt_fecha->setFocus();
        EXPECT_EQ(w->txt_nproyecto->text(), c.queda);
        EXPECT_EQ(w->ado_nuevoproyecto->texto("num_proyecto"), c.queda);
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(guion.mostradas().empty());
            EXPECT_TRUE(w->txt_fecha->hasFocus());
            EXPECT_FALSE(estado().num_proyecto_existe);
        } else {
            EXPECT_EQ(guion.ultima().texto, c.mensaje);
            if (c.mensaje == cero) {
                EXPECT_EQ(guion.ultima().titulo, "Advertencia");
                EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
            } else {
                EXPECT_EQ(guion.ultima().titulo, "Crear Proyecto");
                EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
                EXPECT_TRUE(estado().num_proyecto_existe);
            }
            EXPECT_TRUE(w->txt_nproyecto->hasFocus());
            // The refused text stays fully selected, so the next key typed replaces it.
            EXPECT_EQ(w->txt_nproyecto->selectedText(), c.queda);
        }
        EXPECT_EQ(proyectos_guardados(), 5);
    }
}

// Tab goes round the window's own controls, every one in sight, back to the first.
TEST_F(FrmNuevo, TabGoesRoundTheControlsInSight) {
    frm_nuevo* w = abrir(modo_crear_proyecto);
    ASSERT_TRUE(w);
    w->txt_nproyecto->setText("T-1");  // a number the box lets go
    w->cmd_aceptar->setFocus(Qt::TabFocusReason);
    prueba::DialogosGuion guion;  // no box expected
    // The limit of 20 steps ends the loop if Tab never gets back to the number box; the comparison
    // after the loop then fails instead of the test hanging.
    for (int i = 0; i < 20 && QApplication::focusWidget() != w->txt_nproyecto; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(f);
        // The corners are mapped to window coordinates because a control inside a frame has a
        // position relative to that frame. A control placed beyond the window's edge must not
        // receive the focus.
        EXPECT_TRUE(w->rect().contains(QRect(f->mapTo(w, QPoint(0, 0)), f->size())))
            << f->objectName().toStdString();
    }
    EXPECT_EQ(QApplication::focusWidget(), w->txt_nproyecto);
    // A plain text edit normally takes Tab as a character. The notes box staying empty shows that
    // Tab moved on from it.
    EXPECT_EQ(w->txt_observaciones->toPlainText(), "");
}

TEST_F(FrmNuevo, OpeningModesRunNoNumberTest) {
    guardar_varios();
    frm_nuevo* w = abrir(modo_cargar_proyecto);
    ASSERT_TRUE(w);
    // As when the stored data are being changed: the boxes can be used again.
    w->txt_nproyecto->setEnabled(true);
    w->txt_fecha->setEnabled(true);
    w->txt_nproyecto->setFocus();
    prueba::DialogosGuion guion;
    // In a creating mode an empty number would be refused and changed to "0". Here it must stay
    // empty with no message.
    w->txt_nproyecto->setText("");
    w->txt_fecha->setFocus();
    EXPECT_TRUE(guion.mostradas().empty());
    EXPECT_EQ(w->txt_nproyecto->text(), "");
    w->ado_nuevoproyecto->descartar();
}

TEST_F(FrmNuevo, ReferenceOfAtMostFiftyCharacters) {
    const QString mensaje =
        "Longitud de texto demasiado larga. Reduce caracteres (50 como "
        "máximo incluyendo espacios).";
    for (const QString& modo : {modo_crear_proyecto, modo_crear_presupuesto}) {
        SCOPED_TRACE(modo.toStdString());
        frm_nuevo* w = abrir(modo);
        ASSERT_TRUE(w);
        prueba::DialogosGuion guion;
        // Accented letters count as one character each.
        const QString cincuenta = QString("Reforma de baño ") + QString(34, QChar(u'é'));
        // The opening words take 16 characters and the 34 letters after them make 50. In UTF-8 the
        // text takes 85 bytes, as 35 of its letters need two, so a limit counted in bytes would
        // refuse it.
        ASSERT_EQ(cincuenta.size(), 50);
        // Without a valid number the number box would refuse to give up the focus and the
        // reference would never be reached.
        w->txt_nproyecto->setText("R1");
        w->txt_ref->setFocus();
        w->txt_ref->setText(cincuenta);
        w->txt_cliente->setFocus();
        EXPECT_TRUE(guion.mostradas().empty());
        EXPECT_TRUE(w->txt_cliente->hasFocus());

        // One space more makes 51 characters. The trailing space counts and is not trimmed, and
        // the refused text is kept whole and selected so the user can shorten it.
        guion.espera_mensaje();
        w->txt_ref->setFocus();
        w->txt_ref->setText(cincuenta + " ");
        w->txt_cliente->setFocus();
        EXPECT_EQ(guion.ultima().texto, mensaje);
        EXPECT_EQ(guion.ultima().titulo, titulo_programa());
        EXPECT_EQ(guion.ultima().icono, Icono::informacion);
        EXPECT_TRUE(w->txt_ref->hasFocus());
        EXPECT_EQ(w->txt_ref->selectedText(), cincuenta + " ");
    }
}

// Tab from the number into the date, a text typed that is no date, Tab: refused as every
// other box, the date before back and selected, the focus kept.
TEST_F(FrmNuevo, DateBoxThatHoldsNoDateKeepsTheFocusWithTheDateBefore) {
    frm_nuevo* w = abrir(modo_crear_proyecto);
    ASSERT_TRUE(w);
    const QString hoy = QDate::currentDate().toString("dd/MM/yyyy");
    QTest::keyClicks(w->txt_nproyecto, "1");
    QTest::keyClick(w->txt_nproyecto, Qt::Key_Tab);
    ASSERT_TRUE(w->txt_fecha->hasFocus());
    // The cases are a word, a month 13, a day February lacks, a two-digit year and an empty box.
    // One-digit days and months are no problem with a full year: "2/1/2025" is accepted at the end
    // as 2 January 2025.
    for (const char* mala : {"Uno", "31/13/2024", "31/02/2024", "1/1/24", ""}) {
        SCOPED_TRACE(mala);
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        // Emptying the box first makes the typed text the whole content. For the last case nothing
        // is typed, so the box is left empty.
        w->txt_fecha->selectAll();
        QTest::keyClick(w->txt_fecha, Qt::Key_Delete);
        QTest::keyClicks(w->txt_fecha, QString::fromUtf8(mala));
        QTest::keyClick(w->txt_fecha, Qt::Key_Tab);
        // Exactly one message: taking the focus back must not run the check a second time.
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto, "La fecha no es válida. Escríbala como dd/mm/aaaa.");
        EXPECT_EQ(guion.ultima().titulo, "Advertencia");
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        EXPECT_TRUE(w->txt_fecha->hasFocus());
        EXPECT_EQ(w->txt_fecha->text(), hoy);
        EXPECT_EQ(w->txt_fecha->selectedText(), hoy);
        // The refused text must not reach the record either, which still holds today's date in ISO
        // form.
        EXPECT_EQ(w->ado_nuevoproyecto->texto("fecha"), QDate::currentDate().toString(Qt::ISODate));
    }
    prueba::DialogosGuion guion;  // no box expected

    w->txt_fecha->setText("2/1/2025");
    w->txt_ref->setFocus();
    EXPECT_TRUE(w->txt_ref->hasFocus());
    EXPECT_EQ(w->ado_nuevoproyecto->texto("fecha"), "2025-01-02");
}

TEST_F(FrmNuevo, CaptionThatIsNoModeLeavesTheWindowAsItWas) {
    guardar_varios();
    frm_nuevo* w = abrir(modo_cargar_proyecto);
    ASSERT_TRUE(w);
    // Moves off the first row on purpose. Preparing a mode afresh would return to "7", so finding
    // "F-3" afterwards shows that the rows were not read again.
    w->findChild<enlace::Navegador*>()->findChild<QToolButton*>("ultima")->click();
    w->setWindowTitle("Otra cosa");
    // The preparation takes the mode from the window title. A title that matches no mode must
    // change neither the rows nor the state of the controls.
    preparar_frm_nuevo();
    EXPECT_EQ(w->txt_nproyecto->text(), "F-3");
    EXPECT_TRUE(w->fra_navegador->isVisibleTo(w));
    EXPECT_TRUE(w->cmd_duplicar->isEnabled());
}

TEST_F(FrmNuevo, HiddenLoadMethodBoxKeys) {
    guardar_varios();
    frm_nuevo* w = abrir(modo_cargar_proyecto);
    ASSERT_TRUE(w);
    w->cmd_modificar->setFocus();
    // The keys are sent to the button, not to the box: X shows the box and Z hides it.
    QTest::keyClick(w->cmd_modificar, Qt::Key_X);
    EXPECT_TRUE(w->txt_tipocalculocargas->isVisibleTo(w));
    // Beyond the right edge, so the user sees no change.
    EXPECT_GE(w->txt_tipocalculocargas->x(), w->width());
    QTest::keyClick(w->cmd_modificar, Qt::Key_Z);
    EXPECT_FALSE(w->txt_tipocalculocargas->isVisibleTo(w));
}

TEST_F(FrmNuevo, LayoutCaptionsAndPictures) {
    frm_nuevo* w = abrir(modo_crear_proyecto);
    ASSERT_TRUE(w);
    // Sizes are given in twips and converted by the same helper the checks use. At the common 15
    // twips per pixel, 8025 by 4275 would be 535 by 285 pixels.
    EXPECT_EQ(w->size(), QSize(twips(8025), twips(4275)));
    struct Sitio {
        const char* nombre;
        int l, t, an, al;
    };
    for (const Sitio& s : std::vector<Sitio>{{"txt_nproyecto", 1920, 240, 1695, 285},
                                             {"txt_ref", 1920, 1080, 3855, 285},
                                             {"cmd_eligeciudad", 5520, 1800, 255, 255},
                                             {"fra_navegador", 3720, 120, 2175, 855},
                                             {"cmd_aceptar", 6120, 240, 1455, 975},
                                             {"cmd_duplicar", 3840, 2880, 1455, 735},
                                             {"img_logo", 5880, 2880, 1770, 765}}) {
        // Controls are found by object name, so renaming one in the window breaks this check even
        // if its place is unchanged.
        auto* c = w->findChild<QWidget*>(s.nombre);
        ASSERT_TRUE(c) << s.nombre;
        EXPECT_EQ(c->geometry(), rect_twips(s.l, s.t, s.an, s.al)) << s.nombre;
    }
    const std::vector<std::pair<QToolButton*, QString>> botones = {
        {w->cmd_aceptar, "&Siguiente"},         {w->cmd_eliminarproyecto, "&Eliminar"},
        {w->cmd_modificar, "&Modificar datos"}, {w->cmd_buscarproyecto, "&Buscar..."},
        {w->cmd_duplicar, "&Duplicar..."},
    };
    for (const auto& [b, texto] : botones) {
        // text() returns the caption with its "&", which marks the letter used with Alt, so the
        // shortcut letters are checked as well.
        EXPECT_EQ(b->text(), texto);
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    }
    EXPECT_EQ(w->Label5->text(), "Datos climáticos:");
    EXPECT_EQ(w->Label7->text(), "Navegador proyectos");
    EXPECT_EQ(w->txt_ref->font().family(), "Tahoma");
    EXPECT_FALSE(w->img_bombilla->isVisibleTo(w));
    EXPECT_EQ(w->img_bombilla->toolTip(), "Ayuda");
}

TEST_F(FrmNuevo, NotesBoxKeepsAtMost99Characters) {
    frm_nuevo* w = abrir(modo_crear_proyecto);
    ASSERT_TRUE(w);
    // QPlainTextEdit has no maximum length of its own, so the window must cut the text. Text set
    // from code is cut too, and the record gets the same 99 characters as the box.
    w->txt_observaciones->setPlainText(QString(120, 'n'));
    EXPECT_EQ(w->txt_observaciones->toPlainText().size(), 99);
    EXPECT_EQ(w->ado_nuevoproyecto->texto("observaciones").size(), 99);
}

TEST_F(FrmNuevo, ChildWindowOfTheMainWindow) {
    guardar_varios();
    QMainWindow principal;
    auto* area = new QMdiArea;
    principal.setCentralWidget(area);
    principal.resize(1200, 800);
    principal.show();
    // Must come before the window is opened, since a window opened with an MDI area in place gets
    // a frame inside it.
    establecer_area_mdi(area);

    entrada_proyecto(modo_crear_proyecto);
    frm_nuevo* w = frm_nuevo_abierta();
    ASSERT_TRUE(w);
    QMdiSubWindow* marco = marco_de(w);
    ASSERT_TRUE(marco);
    EXPECT_EQ(marco->windowTitle(), modo_crear_proyecto);
    EXPECT_EQ(marco->size(), QSize(twips(8025), twips(4275)));
    EXPECT_FALSE(marco->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(marco->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(area->subWindowList().size(), 1);

    // Another entry reuses the same child window.
    entrada_proyecto(modo_ver_presupuesto);
    EXPECT_EQ(frm_nuevo_abierta(), w);
    EXPECT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(marco->windowTitle(), modo_ver_presupuesto);

    // Closing asks nothing, even with the number box empty and focused.
    prueba::DialogosGuion guion;
    entrada_proyecto(modo_crear_presupuesto);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principal));
    EXPECT_TRUE(w->txt_nproyecto->hasFocus());
    w->txt_ref->setText("A medias");
    // The number box is empty and has the focus, so closing must not run the check that normally
    // follows when the focus leaves it.
    marco->close();
    EXPECT_TRUE(guion.mostradas().empty());
    // cerrada() also delivers the pending deletions, so it comes before the look at the list of
    // child windows.
    EXPECT_TRUE(cerrada());
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_EQ(proyectos_guardados(), 4);
    // The area belongs to the local main window and dies with it at the end of the test. Clearing
    // the setting keeps later tests from using a pointer to a destroyed area.
    establecer_area_mdi(nullptr);
}

TEST_F(FrmNuevo, CloseBoxClosesWithTheNumberEmptyAndStoresNothing) {
    guardar_varios();
    prueba::VentanaPrincipal principal;
    for (const QString& modo : {modo_crear_proyecto, modo_crear_presupuesto}) {
        SCOPED_TRACE(modo.toStdString());
        // Three numbers the check would refuse on leaving the box: none, zero and one already
        // stored. Each round closes its window, so the next abrir() starts with a new one.
        for (const QString& numero : {QString(), QString("0"), QString("7")}) {
            SCOPED_TRACE(numero.toStdString());
            frm_nuevo* w = abrir(modo);
            ASSERT_TRUE(w);
            ASSERT_TRUE(w->txt_nproyecto->hasFocus());
            w->txt_nproyecto->setText(numero);
            // Setting the text from code does not move the focus, so the number box still has it
            // when the close button is pressed.
            w->txt_ref->setText("A medias");
            prueba::DialogosGuion guion;  // no box may show
            prueba::pulsar_cierre(marco_de(w));
            EXPECT_TRUE(guion.mostradas().empty());
            EXPECT_TRUE(cerrada());
            EXPECT_TRUE(principal.area()->subWindowList().isEmpty());
            EXPECT_EQ(proyectos_guardados(), 4);
        }
    }
}

}  // namespace
}  // namespace calvidro
