/*
 * Drives the screen that takes, room by room, the distance from the collector to the start of the
 * circuit, and checks what reaches the database, the message boxes and the neighbouring screens.
 * The fixture stores one project with three rooms and two circuits; a test opens the window with
 * abrir(), works its cells and buttons, and reads the tables back through salas() and circuitos().
 * Message boxes are scripted: guion is told of a box before the action that raises it, and
 * guion.ultima() is examined afterwards. Grid rows run by floor and room number but salas() by
 * id_local, so grid row 0 is the second entry of salas().
 */
#include "floor_design/frm_distacolector.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QTest>

#include "data/bd.h"
#include "data/enlace.h"
#include "data/estado.h"
#include "floor_design/frm_elegir_tiposr.h"
#include "floor_design/navegacion_diseno.h"
#include "loads/frm_calculando.h"
#include "plataforma/imagenes.h"
#include "plataforma/ventanas.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/rejilla.h"
#include "support/ventana_principal.h"

namespace calvidro {
namespace {

using prueba::asentar;

// Notice that follows Asignar when the common box is accepted or empty. It is compared whole, and
// the refusal test also uses it to make sure that the box shown was a different one.
const QString aviso = QStringLiteral(
    "Si ya habia distancias definidas y las ha modificado, será necesario recalcular cada local "
    "para tener en cuenta el cambio en cada circuito");
// Shown by the next-step button while some room has no distance at all. A stored 0 counts as a
// distance and doesn't raise it.
const QString obligatoria = QStringLiteral(
    "La distancia desde el colector hasta el inicio del circuito es un dato obligatorio");

// Three rooms out of order: the kitchen's circuits were designed at 12 m and the user has
// typed 8 since, the living room has neither circuits nor distance, the bedroom 5 m.
class FrmDistaColector : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        // The base class goes first here and last in TearDown(), so that the inserts below and the
        // windows deleted at the end still have the database around them.
        ConBaseDeDatos::SetUp();
        bd::ejecutar(datos(),
                     "INSERT INTO DatosProyecto (num_proyecto, tipoproyecto, tipo_calculo_cargas) "
                     "VALUES ('P-1', 'PSR', 1)");
        // The ids disagree with the floor and room numbers on purpose: sorted by planta and local
        // the grid shows ids 2, 3, 1, that is Salón in row 0, Dormitorio in row 1 and Cocina in
        // row 2.
        bd::ejecutar(datos(),
                     "INSERT INTO Locales (num_proyecto, id_local, planta, local, denominacion, "
                     "d_a_colector) VALUES ('P-1', 1, 1, 2, 'Cocina', 8), "
                     "('P-1', 2, 0, 1, 'Salón', NULL), ('P-1', 3, 1, 1, 'Dormitorio', 5)");
        // Both circuits belong to the kitchen and hold 12 where the room holds 8, so a copy from
        // room to circuits can't go unnoticed. The 1 in "nada" serves the same end: the copy sets
        // it to 0.
        bd::ejecutar(datos(),
                     "INSERT INTO DatosSR_Local (num_proyecto, id_local, n_circuito, id_circuito, "
                     "dist_a_colector, nada) VALUES ('P-1', 1, 1, 1, 12, 1), "
                     "('P-1', 1, 2, 2, 12, 1)");
        // Has to name the project of the rows above. The test that closes the window from outside
        // checks that leaving the project empties it.
        estado().num_proyecto_actual = "P-1";
        estado().ciudad_proyecto = "Madrid";
    }
    void TearDown() override {
        // Windows still open after a test go before the database does. For those already closed
        // the accessor gives null, and deleting null does nothing.
        delete frm_distacolector_abierta();
        delete frm_elegir_tiposr_abierta();
        delete frm_calculando_abierta();
        asentar();
        ConBaseDeDatos::TearDown();
    }
    frm_distacolector* abrir() {
        // EXPECT_ and not ASSERT_, because ASSERT_ can't be used in a function that returns a
        // value. A failed opening is recorded here and the caller goes on with whatever the
        // accessor returns.
        EXPECT_TRUE(abrir_frm_distacolector());
        return frm_distacolector_abierta();
    }
    QStringList salas() {
        // group_concat leaves NULL out, which would shift the later rooms one place, so a room
        // without distance is written as "-". The inner SELECT fixes the order by id_local: the
        // initial rows read "8.0", "-", "5.0".
        return bd::valor(datos(),
                         "SELECT group_concat(ifnull(d_a_colector, '-'), ' ') FROM (SELECT * FROM "
                         "Locales ORDER BY id_local)")
            .toString()
            .split(' ');
    }
    QString circuitos() {
        // One "distance/nada" pair per circuit in id_circuito order; the initial rows give "12.0/1
        // 12.0/1".
        return bd::valor(datos(),
                         "SELECT group_concat(ifnull(dist_a_colector, '-') || '/' || nada, ' ') "
                         "FROM (SELECT * FROM DatosSR_Local ORDER BY id_circuito)")
            .toString();
    }
    // Gives the text the model offers for the cell, with a decimal comma: 7.5 in the table is
    // "7,5" here and "7.5" in salas(). A NULL distance reads as an empty string.
    static QString celda(frm_distacolector* w, int fila) {
        const int c = w->ado_local->indice_columna("d_a_colector");
        return w->ado_local->index(fila, c).data().toString();
    }
    // Types into a "Dist." cell and leaves it with Enter, as the user does.
    static void teclear(frm_distacolector* w, int fila, const QString& texto) {
        // The column is looked up by field name because the model also carries columns that the
        // view hides, so a visible position is no model index.
        prueba::teclear_celda(
            w->data_locales,
            w->ado_local->index(fila, w->ado_local->indice_columna("d_a_colector")), texto);
    }
    // GoogleTest builds a new fixture for each test, so mostradas() counts the boxes of the
    // current test alone.
    prueba::DialogosGuion guion;
};

// Covers the screen as it opens, before any input. The last checks matter as much as the captions:
// opening must neither raise a box nor write to the rooms.
TEST_F(FrmDistaColector, ListsTheRoomsWithTheDistanceTypedForThem) {
    prueba::VentanaPrincipal principal;
    frm_distacolector* w = abrir();
    ASSERT_TRUE(w);
    prueba::comprobar_marco_fijo(marco_de(w), 8760, 9060, false);
    EXPECT_EQ(w->windowTitle(), "Definir distancia a colector");
    EXPECT_EQ(w->Label1->text(),
              "Defina las distancias, en metros, desde el colector hasta el inicio del circuito "
              "en cada local.");
    EXPECT_EQ(w->Label2->text(), "Distancia común a todos:");
    EXPECT_EQ(w->txt_dcomun->text(), "0");
    EXPECT_EQ(w->cmd_dcomun->text(), "&Asignar");
    EXPECT_EQ(w->cmd_anterior->text(), "&Paso Anterior");
    EXPECT_EQ(w->cmd_siguiente->text(), "&Siguiente Paso");
    EXPECT_EQ(w->img_bombilla->toolTip(), "Ayuda");
    EXPECT_FALSE(w->img_bombilla->pixmap().isNull());
    // The pixels are compared as QImage, which has an equality operator for them. The null check
    // on the next line is needed too, since two pictures that failed to load would compare equal.
    EXPECT_EQ(w->img_dacolector->pixmap().toImage(), cargar_imagen("dacolector.jpg").toImage());
    EXPECT_FALSE(w->img_dacolector->pixmap().isNull());

    // Four columns shown, only the distance editable; "planta, local" order.
    QStringList visibles;
    // Builds one "title:width:e" or "title:width:-" entry per visible column, with "e" for an
    // editable one, so a single string comparison covers order, captions, widths and editability.
    // The flags are taken from row 0.
    for (int c = 0; c < w->ado_local->columnCount(); ++c) {
        if (w->data_locales->isColumnHidden(c)) continue;
        const QString t = w->ado_local->headerData(c, Qt::Horizontal).toString();
        visibles << QString("%1:%2:%3")
                        .arg(t)
                        .arg(w->data_locales->columnWidth(c))
                        .arg(w->ado_local->flags(w->ado_local->index(0, c)) & Qt::ItemIsEditable
                                 ? "e"
                                 : "-");
    }
    // Expected widths pass through twips() because columnWidth() reports converted values, not the
    // raw 500, 1700 and 700.
    EXPECT_EQ(visibles.join(' '), QString("P:%1:- L:%1:- Denominación:%2:- Dist.:%3:e")
                                      .arg(twips(500))
                                      .arg(twips(1700))
                                      .arg(twips(700)));
    const int d = w->ado_local->indice_columna("denominacion");
    EXPECT_EQ(w->ado_local->index(0, d).data().toString(), "Salón");
    EXPECT_EQ(w->ado_local->index(1, d).data().toString(), "Dormitorio");
    EXPECT_EQ(w->ado_local->index(2, d).data().toString(), "Cocina");
    EXPECT_EQ(celda(w, 0), "");
    EXPECT_EQ(celda(w, 2), "8");
    EXPECT_EQ(salas(), QStringList({"8.0", "-", "5.0"}));  // not put back to its circuits' 12
    EXPECT_TRUE(guion.mostradas().empty());
}

// The box opens with "0", and 0 is a valid distance, so a click without typing writes it to the
// three rooms, including the one that had none.
TEST_F(FrmDistaColector, AssignOnTheUntouchedBoxGivesEveryRoomZeroWhichPasses) {
    frm_distacolector* w = abrir();
    // The box has to be announced first, since it comes up during the click.
    guion.espera_mensaje();
    w->cmd_dcomun->click();
    EXPECT_EQ(guion.ultima().texto, aviso);
    EXPECT_EQ(guion.ultima().titulo, "Aviso");
    EXPECT_EQ(guion.ultima().icono, Icono::informacion);
    EXPECT_EQ(salas(), QStringList({"0.0", "0.0", "0.0"}));
    // Asignar also carries the distance into the circuits: 12 becomes 0, and "nada" goes from 1 to
    // 0.
    EXPECT_EQ(circuitos(), "0.0/0 0.0/0");
    EXPECT_EQ(celda(w, 0), "0");

    // With a number in each room, even 0, the next step is open; the NULL the living room started
    // with would have blocked it.
    w->cmd_siguiente->click();
    asentar();
    EXPECT_EQ(frm_distacolector_abierta(), nullptr);
    EXPECT_NE(frm_elegir_tiposr_abierta(), nullptr);
    EXPECT_EQ(estado().num_proyecto_actual, "P-1");  // moving on asks nothing
}

TEST_F(FrmDistaColector, ACommonDistanceThatIsNoDistanceChangesNothing) {
    frm_distacolector* w = abrir();
    // A negative whole number, a negative one with decimal comma and a text that is no number. For
    // each, neither the rooms nor the circuits may change, so the initial values are expected on
    // every pass.
    for (const char* texto : {"-1", "-0,5", "abc"}) {
        guion.espera_mensaje();
        w->txt_dcomun->setText(QString::fromUtf8(texto));
        w->cmd_dcomun->click();
        EXPECT_EQ(guion.ultima().titulo, "Advertencia") << texto;
        EXPECT_NE(guion.ultima().texto, aviso);
        EXPECT_EQ(salas(), QStringList({"8.0", "-", "5.0"})) << texto;
        EXPECT_EQ(circuitos(), "12.0/1 12.0/1") << texto;
    }
    EXPECT_EQ(guion.mostradas().size(), 3u);  // no "Aviso" after a refusal
}

// An empty common box is neither a refusal nor a zero: the rooms keep what they have, the living
// room stays without distance, and the rest of Asignar still runs.
TEST_F(FrmDistaColector, AnEmptyBoxAppliesNothingButTheCopyAndTheNoticeFollow) {
    frm_distacolector* w = abrir();
    // Row 2 is the kitchen, the room that owns both circuits, so its 9.5 is what the copy below
    // has to carry over.
    teclear(w, 2, "9,5");
    EXPECT_EQ(circuitos(), "12.0/1 12.0/1");  // a typed cell reaches the circuits only on Asignar
    w->txt_dcomun->clear();
    guion.espera_mensaje();
    w->cmd_dcomun->click();
    EXPECT_EQ(guion.ultima().texto, aviso);
    EXPECT_EQ(salas(), QStringList({"9.5", "-", "5.0"}));
    // The room keeps 9.5 while its circuits take 10, the even one of the two neighbours 9 and 10;
    // "nada" drops to 0 along with the copy.
    EXPECT_EQ(circuitos(), "10.0/0 10.0/0");  // the room's whole metres, halves to even

    // Without any circuit the notice still follows.
    bd::ejecutar(datos(), "DELETE FROM DatosSR_Local");
    // With the circuits gone the 3 still reaches the three rooms, so neither the assignment nor
    // the notice depends on there being something to copy into.
    w->txt_dcomun->setText("3");
    guion.espera_mensaje();
    w->cmd_dcomun->click();
    EXPECT_EQ(guion.ultima().texto, aviso);
    EXPECT_EQ(salas(), QStringList({"3.0", "3.0", "3.0"}));
}

TEST_F(FrmDistaColector, ATypedCellIsKeptAsANumberAndABadOneIsRefused) {
    frm_distacolector* w = abrir();
    teclear(w, 0, "7,5");
    EXPECT_EQ(salas(), QStringList({"8.0", "7.5", "5.0"}));
    // SQLite can keep a text in a numeric column, and a stored "7,5" might pass a looser
    // comparison. The type of the value shows that it was converted.
    EXPECT_EQ(bd::valor(datos(), "SELECT typeof(d_a_colector) FROM Locales WHERE id_local = 2")
                  .toString(),
              "real");
    // A refused text leaves two things in place: the cell shows the previous "7,5" again and the
    // table still holds 7.5.
    for (const char* texto : {"-2", "x"}) {
        guion.espera_mensaje();
        teclear(w, 0, QString::fromUtf8(texto));
        EXPECT_EQ(guion.ultima().titulo, "Advertencia") << texto;
        EXPECT_EQ(celda(w, 0), "7,5") << texto;
        EXPECT_EQ(salas(), QStringList({"8.0", "7.5", "5.0"})) << texto;
    }
}

// A distance no dwelling has is refused where it is typed, with its range and the old
// value back: 40000 m once reached the design as -25536.
TEST_F(FrmDistaColector, DistancesAbove500mAreRefusedWhereTheyAreTyped) {
    frm_distacolector* w = abrir();
    const QString rango = "El valor de «Distancia al colector» debe estar entre 0 y 500 m.";
    teclear(w, 0, "7,5");
    // One value far above the range, one just above it with decimals and one below. The first is
    // the number of the wrap named above: 40000 - 65536 = -25536 in a signed 16-bit integer. Each
    // is tried in a cell and then in the common box, which must answer with the same text.
    for (const char* texto : {"40000", "500,5", "-1"}) {
        SCOPED_TRACE(texto);
        guion.espera_mensaje();
        teclear(w, 0, QString::fromUtf8(texto));
        EXPECT_EQ(guion.ultima().texto, rango);
        EXPECT_EQ(celda(w, 0), "7,5");
        EXPECT_EQ(salas(), QStringList({"8.0", "7.5", "5.0"}));

        w->txt_dcomun->setText(QString::fromUtf8(texto));
        guion.espera_mensaje();
        w->cmd_dcomun->click();
        EXPECT_EQ(guion.ultima().texto, rango);
        // The common box falls back to the "0" it held before, as the cell falls back to "7,5".
        EXPECT_EQ(w->txt_dcomun->text(), "0");
        EXPECT_EQ(salas(), QStringList({"8.0", "7.5", "5.0"}));
    }
    // The upper limit itself belongs to the range.
    teclear(w, 0, "500");
    EXPECT_EQ(salas(), QStringList({"8.0", "500.0", "5.0"}));
}

// Enter stores the typed cell and goes on to the next room's, as the user goes down the
// list; a refused cell keeps the cursor.
TEST_F(FrmDistaColector, EnterStoresTheCellAndGoesOnToTheNextRoom) {
    frm_distacolector* w = abrir();
    teclear(w, 0, "4");
    EXPECT_EQ(salas(), QStringList({"8.0", "4.0", "5.0"}));
    EXPECT_EQ(w->data_locales->currentIndex().row(), 1);
    // A refusal must hold the cursor: after "x" the current row is still 1, so the user can
    // correct the same room.
    guion.espera_mensaje();
    teclear(w, 1, "x");
    EXPECT_EQ(w->data_locales->currentIndex().row(), 1);
    QTest::keyClick(w->data_locales, Qt::Key_Return);  // nothing typed: on to the next
    EXPECT_EQ(w->data_locales->currentIndex().row(), 2);
    // Key_Enter is the key of the numeric pad, Key_Return the main one; both have to move down.
    // Here row 2 is already the last and there is nowhere to go.
    QTest::keyClick(w->data_locales, Qt::Key_Enter);  // the last room stays current
    EXPECT_EQ(w->data_locales->currentIndex().row(), 2);
    EXPECT_EQ(salas(), QStringList({"8.0", "4.0", "5.0"}));
}

TEST_F(FrmDistaColector, AnEmptyCellBlocksTheNextStep) {
    frm_distacolector* w = abrir();
    // The living room starts without distance, so the very first attempt is blocked.
    guion.espera_mensaje();
    w->cmd_siguiente->click();
    asentar();
    EXPECT_EQ(guion.ultima().texto, obligatoria);
    EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_EQ(frm_distacolector_abierta(), w);
    EXPECT_EQ(frm_elegir_tiposr_abierta(), nullptr);

    // Emptying a cell blocks as well; a typed value lets the user on.
    teclear(w, 1, "");
    teclear(w, 0, "4");
    guion.espera_mensaje();
    w->cmd_siguiente->click();
    EXPECT_EQ(guion.ultima().texto, obligatoria);
    teclear(w, 1, "6");
    w->cmd_siguiente->click();
    asentar();
    EXPECT_NE(frm_elegir_tiposr_abierta(), nullptr);
    EXPECT_EQ(circuitos(), "12.0/1 12.0/1");  // moving on copies nothing into the circuits
}

TEST_F(FrmDistaColector, BackToTheResultsWithTheReportsOfTheStoredMethod) {
    // The method is stored before the window opens on each pass, since the results screen reached
    // from it sets its report buttons by the stored value.
    for (int metodo : {1, 3, 2}) {
        SCOPED_TRACE(metodo);
        bd::ejecutar(datos(), "UPDATE DatosProyecto SET tipo_calculo_cargas = ?", {metodo});
        frm_distacolector* w = abrir();
        w->cmd_anterior->click();
        asentar();
        EXPECT_EQ(frm_distacolector_abierta(), nullptr);
        frm_calculando* r = frm_calculando_abierta();
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->cmd_resumen->isEnabled());
        // The wall-by-wall report exists only for the extended method (and only once its
        // report is built, so method 2 is not checked here).
        if (metodo != 2) {
            EXPECT_FALSE(r->cmd_informecompleto->isEnabled());
        }
        EXPECT_TRUE(r->sale_desde_x);
        // Removed before the next pass, so that the screen found then is one opened by that pass
        // and not this one left over.
        delete r;
        asentar();
    }
    EXPECT_TRUE(guion.mostradas().empty());
}

// The buttons take their Alt letters, as on every step: a distance typed and Alt+S stores
// it and goes on; a letter no button takes types nothing into the cell.
TEST_F(FrmDistaColector, TheButtonsTakeTheirAltLettersAndNoOtherLetterIsTyped) {
    frm_distacolector* w = abrir();
    w->activateWindow();
    // Keyboard focus and Alt shortcuts depend on the window being active, so the test stops here
    // if it doesn't become so.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // QKeySequence::mnemonic() derives the shortcut from the "&" in the caption: "&Siguiente Paso"
    // gives Alt+S. Moving the "&" in a caption therefore breaks this check.
    for (const auto& [boton, letra] :
         {std::pair<QAbstractButton*, const char*>{w->cmd_dcomun, "Alt+A"},
          {w->cmd_anterior, "Alt+P"},
          {w->cmd_siguiente, "Alt+S"}})
        EXPECT_EQ(QKeySequence::mnemonic(boton->text()), QKeySequence(letra)) << letra;

    const QModelIndex i = w->ado_local->index(0, w->ado_local->indice_columna("d_a_colector"));
    // The editor is opened by hand and not through teclear(), which ends with Enter: the point is
    // to press Alt+S while the cell is still being edited.
    w->data_locales->setFocus(Qt::OtherFocusReason);
    w->data_locales->setCurrentIndex(i);
    w->data_locales->edit(i);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // The focused line edit could also be the common box, so it has to lie inside the grid.
    ASSERT_TRUE(editor && w->data_locales->isAncestorOf(editor));
    editor->selectAll();
    QTest::keyClicks(editor, "4,5");
    QTest::keyClick(editor, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(editor->text(), "4,5");
    // The shortcut has to commit the open editor before the missing-distance check runs. Row 0 had
    // no value, so "4,5" left uncommitted would raise the mandatory-data box and keep the window
    // open.
    QTest::keyClick(editor, Qt::Key_S, Qt::AltModifier);
    asentar();
    EXPECT_EQ(salas(), QStringList({"8.0", "4.5", "5.0"}));
    EXPECT_EQ(frm_distacolector_abierta(), nullptr);
    EXPECT_NE(frm_elegir_tiposr_abierta(), nullptr);
    EXPECT_TRUE(guion.mostradas().empty());
}

// The user clicks a "Dist." cell and types at once: the digit starts the cell's editing
// and is kept, whether the cell was on another row or already the current one.
TEST_F(FrmDistaColector, ADigitTypedRightAfterClickingACellIsKept) {
    frm_distacolector* w = abrir();
    const int c = w->ado_local->indice_columna("d_a_colector");
    // The cases build on one another, so their order matters: "salas" is the state after that
    // case, with the changes of the previous ones still in it.
    const struct {
        int fila;
        char digito;
        QStringList salas;
    } casos[] = {
        {0, '7', {"8.0", "7.0", "5.0"}},
        {0, '3', {"8.0", "3.0", "5.0"}},  // the same cell again
        {1, '4', {"8.0", "3.0", "4.0"}},  // the cell Enter made current
        {2, '9', {"9.0", "3.0", "4.0"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.digito);
        const QModelIndex i = w->ado_local->index(caso.fila, c);
        // The click goes to the viewport because a Qt item view receives its mouse events there,
        // and visualRect() is in viewport coordinates.
        QTest::mouseClick(w->data_locales->viewport(), Qt::LeftButton, {},
                          w->data_locales->visualRect(i).center());
        QTest::keyClick(w->data_locales, caso.digito);
        // Enter in the cell's editor, which the digit opened.
        QWidget* editor = w->data_locales;
        // Looks for the editor the digit should have opened. Without one "editor" stays the grid
        // itself, which the check after the loop reports.
        for (QLineEdit* e : w->data_locales->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        EXPECT_NE(editor, w->data_locales);
        QTest::keyClick(editor, Qt::Key_Return);
        asentar();
        asentar();
        EXPECT_EQ(salas(), caso.salas);
    }
}

TEST_F(FrmDistaColector, TheHelpBulbExplainsTheDistance) {
    frm_distacolector* w = abrir();
    guion.espera_mensaje();
    // The help text is compared whole, so spaces count too: there is one before the first blank
    // line, after "del circuito.".
    QTest::mouseClick(w->img_bombilla, Qt::LeftButton);
    EXPECT_EQ(guion.ultima().titulo, "Ayudas al cálculo");
    EXPECT_EQ(guion.ultima().icono, Icono::informacion);
    EXPECT_EQ(guion.ultima().texto,
              "Esta distancia corresponde a los metros que habrá entre la ubicación del colector "
              "y el principio del circuito.\nLos metros introducidos se sumarán (multiplicados por "
              "2: ida y retorno) al total de metros resultantes del circuito. \n\nPuede asignar la "
              "misma distancia a todos los locales indicándola en el cuadro de texto bajo la "
              "lista y haciendo clic en 'Asignar'\n\nEste dato es obligatorio en esta pantalla, "
              "pero podrá ser modificado en la pantalla de diseño de circuitos.");
}

TEST_F(FrmDistaColector, ClosingItFromOutsideAsksToLeaveTheProject) {
    frm_distacolector* w = abrir();
    // Answering no makes close() return false and the window stays. Answering yes closes it and
    // leaves no current project, unlike the step buttons, which keep the project.
    guion.responde(Respuesta::no);
    EXPECT_FALSE(w->close());
    EXPECT_EQ(guion.ultima().texto, "¿Desea abandonar el proyecto actual?");
    guion.responde(Respuesta::si);
    EXPECT_TRUE(w->close());
    asentar();
    EXPECT_EQ(frm_distacolector_abierta(), nullptr);
    EXPECT_TRUE(estado().num_proyecto_actual.isEmpty());
}

}  // namespace
}  // namespace calvidro
