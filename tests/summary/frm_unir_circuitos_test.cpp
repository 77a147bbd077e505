/*
 * Drives the circuit-union screen as a user would, against a project written straight into the
 * test database. The fixture inserts one project with its circuits and fills the shared
 * application state; the tests then open the screen, type into the grid or press its buttons, and
 * check rows, stored columns, dialogs and the window that comes next. Typed cells reach the
 * database before a button is pressed, so they can be read back with SQL. Dialog answers must be
 * queued before the action that raises the dialog, and asentar() runs between a click or close and
 * the checks on windows.
 */
#include "summary/frm_unir_circuitos.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QTest>

#include "data/bd.h"
#include "data/enlace.h"
#include "data/estado.h"
#include "floor_design/frm_timpulsion.h"
#include "floor_design/impulsion.h"
#include "plataforma/ventanas.h"
#include "summary/frm_tipo_rollo_tubo.h"
#include "summary/navegacion_resumen.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/otra_instancia.h"
#include "support/rejilla.h"
#include "support/ventana_principal.h"

namespace calvidro {
namespace {

using prueba::asentar;

const QString sin_uniones = QStringLiteral("No se realizarán uniones de circuitos.");

// Four counted circuits on floor 0, collector 1, and one annulled; 20 mm pipe, limits that
// let short pairs pass.
class FrmUnirCircuitos : public prueba::ConBaseDeDatos {
  protected:
    // The base SetUp comes first because the statements below need its connection. The number P-1
    // stands in the project row, in the circuit rows and in the state, and a change to one has to
    // be made in the others.
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        bd::ejecutar(
            datos(),
            "UPDATE Datospordefecto SET lmax_tubo20 = 120, lmax_tubo16 = 100, dpmax = 250");
        bd::ejecutar(datos(), "INSERT INTO DatosProyecto (num_proyecto, tipoproyecto, "
                              "tipo_tubo_proy) VALUES ('P-1', 'PSR', 'Tubo ZORV K-DURA S5 20mm.')");
        // Id 1 is the kitchen on floor 1, while ids 2 to 5 are on floor 0. Sorted by floor and
        // room the grid shows ids 2, 3, 4 and 1 as rows 0 to 3. Id 5 shares room 3 with id 4, and
        // its last argument, 0, keeps it out of the grid.
        circuito(1, 1, 2, "Cocina", 40, 2, 300);
        circuito(2, 0, 1, "Salón", 30, 3, 300);
        circuito(3, 0, 2, "Pasillo", 20, 4, 200);
        circuito(4, 0, 3, "Baño", 25, 5, 200);
        circuito(5, 0, 3, "Baño", 25, 5, 200, 0);
        estado().num_proyecto_actual = "P-1";
        estado().ciudad_proyecto = "Madrid";
        estado().tubo_proyecto = "Tubo ZORV K-DURA S5 20mm.";
        // No test here expects 9, so a later 0, 1, 2 or 3 proves that the screen wrote the count.
        estado().n_bloques_union = 9;
    }
    // The windows are not owned by the fixture, so they are deleted here while the database is
    // still up. Deleting a null pointer does nothing, which covers tests that end with a window
    // already gone.
    void TearDown() override {
        delete frm_unir_circuitos_abierta();
        delete frm_tipo_rollo_tubo_abierta();
        asentar();
        ConBaseDeDatos::TearDown();
    }
    // Here anulado is 1 for a counted circuit and 0 for an annulled one. id_local is planta * 10 +
    // local, so floor 1, room 2 gives 12; a room number of 10 or more could collide with the next
    // floor's. In the bound list d goes before l, following the columns and not the parameters.
    void circuito(int id, int planta, int local, const QString& nombre, double l, double d,
                  double w, int anulado = 1) {
        bd::ejecutar(datos(),
                     "INSERT INTO DatosSR_Local (num_proyecto, id_local, planta, local, "
                     "n_circuito, denominacion, id_circuito, va, m2_circuito, dist_a_colector, "
                     "n_colector, l_circuito, w_max_circuito, anulado) VALUES ('P-1', ?, ?, ?, "
                     "1, ?, ?, 7.5, 6, ?, 1, ?, ?, ?)",
                     {planta * 10 + local, planta, local, nombre, id, d, l, w, anulado});
    }
    frm_unir_circuitos* abrir() {
        EXPECT_TRUE(abrir_frm_unir_circuitos());
        return frm_unir_circuitos_abierta();
    }
    static int columna(frm_unir_circuitos* w, const char* nombre) {
        return w->ado_circuitos->indice_columna(nombre);
    }
    // data() without a role asks for the display text, so this returns what the user sees, such as
    // 7,5 for a stored 7.5.
    static QString celda(frm_unir_circuitos* w, int fila, const char* nombre) {
        return w->ado_circuitos->index(fila, columna(w, nombre)).data().toString();
    }
    static void teclear(frm_unir_circuitos* w, int fila, const char* nombre, const QString& texto) {
        prueba::teclear_celda(w->data_circuitos, w->ado_circuitos->index(fila, columna(w, nombre)),
                              texto);
    }
    // Joins one column of the stored circuits in id order, with - for NULL. The inner query sorts
    // before group_concat joins, and the column name goes into the text because SQL cannot bind
    // it. With A on Salón (id 2) and AB on Pasillo (id 3) it gives "- A AB - -", where the last
    // place is the annulled circuit.
    QString guardados(const char* columna) {
        return bd::valor(datos(),
                         QString("SELECT group_concat(ifnull(%1, '-'), ' ') FROM (SELECT * FROM "
                                 "DatosSR_Local ORDER BY id_circuito)")
                             .arg(columna))
            .toString();
    }
    // As a member it exists from before SetUp until after TearDown, so dialogs raised while
    // windows are being deleted meet the script too.
    prueba::DialogosGuion guion;
};

TEST_F(FrmUnirCircuitos, ListsTheCountedCircuitsWithTwoEditableColumns) {
    prueba::VentanaPrincipal principal;
    frm_unir_circuitos* w = abrir();
    ASSERT_TRUE(w);
    prueba::comprobar_marco_fijo(marco_de(w), 11505, 8400, false);
    EXPECT_EQ(w->windowTitle(), "Unión de Circuitos");
    EXPECT_EQ(w->Frame1->title(), "Listado de circuitos");
    EXPECT_EQ(w->cmd_anterior->text(), "&Paso anterior");
    EXPECT_EQ(w->cmd_siguiente->text(), "&Comprobar uniones y continuar");
    EXPECT_EQ(w->img_bombilla->toolTip(), "Ayuda");
    EXPECT_FALSE(w->img_bombilla->pixmap().isNull());

    // Each visible column becomes title:width:flag, with e for editable. One joined string checks
    // order, widths and hidden columns together, since a column shown by mistake adds an entry.
    QStringList visibles;
    for (int c = 0; c < w->ado_circuitos->columnCount(); ++c) {
        if (w->data_circuitos->isColumnHidden(c)) continue;
        visibles << QString("%1:%2:%3")
                        .arg(w->ado_circuitos->headerData(c, Qt::Horizontal).toString())
                        .arg(w->data_circuitos->columnWidth(c))
                        .arg(w->ado_circuitos->flags(w->ado_circuitos->index(0, c)) &
                                     Qt::ItemIsEditable
                                 ? "e"
                                 : "-");
    }
    EXPECT_EQ(visibles.join(' '),
              QString("Planta:%1:- Local:%2:- NºCto.:%3:- Denominación:%4:- Paso(cm):%5:- "
                      "m²Cto:%6:- d.a Col.:%7:- NºCol.:%2:e Long.Cto:%8:- Bloque:%9:e")
                  .arg(twips(720))
                  .arg(twips(645))
                  .arg(twips(675))
                  .arg(twips(2700))
                  .arg(twips(960))
                  .arg(twips(750))
                  .arg(twips(824))
                  .arg(twips(1005))
                  .arg(twips(900)));

    // By floor and room, the annulled circuit left out; every column centred.
    ASSERT_EQ(w->ado_circuitos->num_filas(), 4);
    EXPECT_EQ(celda(w, 0, "denominacion"), "Salón");
    EXPECT_EQ(celda(w, 1, "denominacion"), "Pasillo");
    EXPECT_EQ(celda(w, 2, "denominacion"), "Baño");
    EXPECT_EQ(celda(w, 3, "denominacion"), "Cocina");
    EXPECT_EQ(celda(w, 0, "va"), "7,5");
    const int bloque = columna(w, "cto_unido");
    // itemDelegateForColumn() returns null for a column without a delegate of its own, so these
    // lines prove that one was installed on an editable column and on a read-only one.
    EXPECT_NE(w->data_circuitos->itemDelegateForColumn(bloque), nullptr);
    EXPECT_NE(w->data_circuitos->itemDelegateForColumn(columna(w, "denominacion")), nullptr);

    // A QLabel has no clicked signal, so the mouse release is delivered by hand. sendEvent()
    // returns only after the label has handled it, so the dialog comes and goes inside that call
    // and must be expected beforehand.
    guion.espera_mensaje();
    QMouseEvent suelta(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->img_bombilla, &suelta);
    EXPECT_EQ(guion.ultima().titulo, "Ayuda");
    EXPECT_EQ(guion.ultima().icono, Icono::informacion);
    EXPECT_EQ(guion.ultima().texto,
              "En esta pantalla se muestran todos los circuitos del proyecto, exceptuando los "
              "circuitos anulados por paso de tubos.\n\nPara unir dos o varios circuitos en uno, "
              "éstos deben incluirse en un mismo 'Bloque'. El software comprobará si dicha unión "
              "de circuitos es correcta y no sobrepasa ningún límite.\n\nPara crear uniones, se "
              "debe escribir una letra mayúscula (comenzando por la A y siguiendo "
              "alfabéticamente) en la columna 'Bloque' de cada circuito que quiera incluir en "
              "dicha unión.");
}

TEST_F(FrmUnirCircuitos, LettersAreUpperCasedAndOtherTextsRefused) {
    frm_unir_circuitos* w = abrir();
    // The text is trimmed and upper-cased before it is judged, so these two entries are stored as
    // A and AB.
    teclear(w, 0, "cto_unido", " a ");
    teclear(w, 1, "cto_unido", "ab");
    EXPECT_EQ(celda(w, 0, "cto_unido"), "A");
    EXPECT_EQ(guardados("cto_unido"), "- A AB - -");

    // AS is one past the last accepted pair, AR, and the space inside "A B" is not removed by
    // trimming. After each refusal the cell must still show the earlier A.
    for (const char* malo : {"AS", "1", "A B"}) {
        guion.espera_mensaje();
        teclear(w, 0, "cto_unido", QString::fromUtf8(malo));
        EXPECT_EQ(guion.ultima().texto,
                  "El bloque debe ser una letra de la A a la Z o de la AA a la AR.")
            << malo;
        EXPECT_EQ(guion.ultima().titulo, "Advertencia");
        EXPECT_EQ(celda(w, 0, "cto_unido"), "A") << malo;
    }
    // An empty block is accepted and stored as NULL, while an empty collector number is refused
    // further down.
    teclear(w, 1, "cto_unido", "");
    EXPECT_EQ(guardados("cto_unido"), "- A - - -");
    // Delete (Supr) on the selected letter empties it, as Backspace does.
    teclear(w, 1, "cto_unido", "b");
    teclear(w, 2, "cto_unido", "c");
    // Both keys act on the selected cell with no editor opened first, one on each of the two rows
    // just filled.
    for (const auto& [fila, tecla] : {std::pair{1, Qt::Key_Delete}, std::pair{2, Qt::Key_Backspace}}) {
        w->data_circuitos->setCurrentIndex(w->ado_circuitos->index(fila, columna(w, "cto_unido")));
        w->data_circuitos->setFocus();
        QTest::keyClick(w->data_circuitos, tecla);
    }
    EXPECT_EQ(celda(w, 1, "cto_unido"), "");
    EXPECT_EQ(guardados("cto_unido"), "- A - - -");

    teclear(w, 3, "n_colector", "2");
    EXPECT_EQ(guardados("n_colector"), "2 1 1 1 1");
    for (const char* malo : {"-1", "2,5", "x", ""}) {
        guion.espera_mensaje();
        teclear(w, 3, "n_colector", QString::fromUtf8(malo));
        EXPECT_EQ(guion.ultima().texto,
                  "El número de colector debe ser un número entero mayor o igual que 0.")
            << malo;
        EXPECT_EQ(celda(w, 3, "n_colector"), "2") << malo;
    }
    EXPECT_EQ(guardados("n_colector"), "2 1 1 1 1");
}

TEST_F(FrmUnirCircuitos, WithoutLettersNoUnionIsMade) {
    frm_unir_circuitos* w = abrir();
    guion.espera_mensaje();
    w->cmd_siguiente->click();
    asentar();
    EXPECT_EQ(guion.ultima().texto, sin_uniones);
    EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_EQ(estado().n_bloques_union, 0);
    EXPECT_EQ(estado().n_bloques_union, 0);
    // On to the roll step.
    EXPECT_EQ(frm_unir_circuitos_abierta(), nullptr);
    EXPECT_NE(frm_tipo_rollo_tubo_abierta(), nullptr);
}

TEST_F(FrmUnirCircuitos, EveryBlockIsCheckedUntilTheFirstFailure) {
    frm_unir_circuitos* w = abrir();
    // Salón and Pasillo as A, the bathroom and the kitchen as C: B, carried by no circuit,
    // is no block, and C is the one checked after A.
    teclear(w, 0, "cto_unido", "a");
    teclear(w, 1, "cto_unido", "a");
    teclear(w, 2, "cto_unido", "c");
    teclear(w, 3, "cto_unido", "c");
    guion.espera_mensaje();
    w->cmd_siguiente->click();
    asentar();
    // A single message means that block A passed without a word and that checking stopped at C.
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().texto,
              "Imposible unir circuitos del bloque C. Circuitos en plantas diferentes");
    // The count is the alphabet position of the last letter in use, not the number of different
    // blocks: A and C give 3, A and B give 2, A alone gives 1. A loop up to it has to skip letters
    // without circuits, such as B here.
    EXPECT_EQ(estado().n_bloques_union, 3);
    EXPECT_FALSE(w->uniones_ok);
    EXPECT_EQ(frm_unir_circuitos_abierta(), w);

    // C as B: the kitchen is on another floor.
    teclear(w, 2, "cto_unido", "b");
    teclear(w, 3, "cto_unido", "b");
    guion.espera_mensaje();
    w->cmd_siguiente->click();
    asentar();
    EXPECT_EQ(guion.ultima().texto,
              "Imposible unir circuitos del bloque B. Circuitos en plantas diferentes");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_EQ(estado().n_bloques_union, 2);

    // Only A, then a collector corrected in the grid splits it.
    teclear(w, 2, "cto_unido", "");
    teclear(w, 3, "cto_unido", "");
    // Pasillo moves to collector 2 while Salón stays on 1. It is set back before the length cases,
    // which need a block that is valid in other respects.
    teclear(w, 1, "n_colector", "2");
    guion.espera_mensaje();
    w->cmd_siguiente->click();
    asentar();
    EXPECT_EQ(guion.ultima().texto,
              "Imposible unir circuitos del bloque A. Circuitos en colectores diferentes");
    teclear(w, 1, "n_colector", "1");

    // Too long for the maximum: 30 + 20 − 8 = 42 m.
    bd::ejecutar(datos(), "UPDATE DatosProyecto SET lmax_tubo20_proy = 41");  // its own limit
    // The 8 taken off is twice Pasillo's distance of 4. The project's own limit of 41 is what
    // counts, as the general limit of 120 from the fixture would let 42 through.
    guion.espera_mensaje();
    w->cmd_siguiente->click();
    asentar();
    EXPECT_EQ(guion.ultima().texto,
              "La unión de circuitos del bloque A supera la longitud "
              "máxima establecida (42m. > 41m.) ");
    EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);

    // Passing: nothing told, the count kept, on to the roll step.
    bd::ejecutar(datos(), "UPDATE DatosProyecto SET lmax_tubo20_proy = 42");
    // Forgets the warnings so far, which would otherwise spoil the empty check below. At a limit
    // of 42 the union is exactly as long as allowed and passes, so only a greater length fails.
    guion.olvidar();
    w->cmd_siguiente->click();
    asentar();
    EXPECT_TRUE(guion.mostradas().empty());
    EXPECT_EQ(estado().n_bloques_union, 1);
    EXPECT_EQ(frm_unir_circuitos_abierta(), nullptr);
    EXPECT_NE(frm_tipo_rollo_tubo_abierta(), nullptr);
}

// Another user chose the 16 mm pipe after this session's pipe step: the union is held to
// that pipe's length, as stored, not to the 20 mm one this session chose.
TEST_F(FrmUnirCircuitos, TheUnionIsCheckedWithThePipeAsStored) {
    // This session's state keeps the 20 mm pipe. Held to that pipe's limit of 120 the union would
    // pass, so a warning that ends in 41m. shows that the project row was read again.
    QTemporaryDir carpeta_otro;
    const QString otra = prueba::otra_instancia(datos(), carpeta_otro.path());
    bd::ejecutar(otra, "UPDATE DatosProyecto SET tipo_tubo_proy = 'Tubo ZORV K-DURA S5 16mm.', "
                       "lmax_tubo16_proy = 41, lmax_tubo20_proy = 120");
    bd::cerrar_conexion(otra);
    frm_unir_circuitos* w = abrir();
    teclear(w, 0, "cto_unido", "a");
    teclear(w, 1, "cto_unido", "a");
    guion.espera_mensaje();
    w->cmd_siguiente->click();
    asentar();
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_TRUE(guion.ultima().texto.startsWith(
        "La unión de circuitos del bloque A supera la longitud máxima establecida ("))
        << guion.ultima().texto.toStdString();
    EXPECT_TRUE(guion.ultima().texto.endsWith(" > 41m.) ")) << guion.ultima().texto.toStdString();
    EXPECT_FALSE(w->uniones_ok);
    EXPECT_EQ(frm_unir_circuitos_abierta(), w);
}

TEST_F(FrmUnirCircuitos, BackStoresTheLettersAndGoesToTheDesignScreen) {
    frm_unir_circuitos* w = abrir();
    teclear(w, 0, "cto_unido", "a");
    w->cmd_anterior->click();
    asentar();
    EXPECT_EQ(guardados("cto_unido"), "- A - - -");
    ASSERT_NE(frm_timpulsion_abierta(), nullptr);
    EXPECT_EQ(frm_unir_circuitos_abierta(), nullptr);
    // The fixture's TearDown does not delete this window, so the test does it before opening the
    // union screen again.
    delete frm_timpulsion_abierta();
    asentar();

    // Opened again, the letters are read back.
    w = abrir();
    EXPECT_EQ(celda(w, 0, "cto_unido"), "A");
}

TEST_F(FrmUnirCircuitos, BackLetsTheUserStepTheTemperatureAfterAnAutomaticChoice) {
    // The supply-temperature step locked "+" and "-" for the first pass of the design.
    fijar_controles_impulsion_bloqueados(true);
    frm_unir_circuitos* w = abrir();
    w->cmd_anterior->click();
    asentar();
    frm_timpulsion* diseno = frm_timpulsion_abierta();
    ASSERT_NE(diseno, nullptr);
    // The lock was set before this window was created, so enabled buttons mean that the way back
    // released it.
    EXPECT_TRUE(diseno->cmd_mas->isEnabled());
    EXPECT_TRUE(diseno->cmd_menos->isEnabled());
    delete diseno;
    // The lock is not tied to a window, so it is cleared for tests that run later in the same
    // process.
    fijar_controles_impulsion_bloqueados(false);
    asentar();
}

TEST_F(FrmUnirCircuitos, ClosingAsksWhetherToLeaveTheProject) {
    frm_unir_circuitos* w = abrir();
    // The question is raised while close() is handled, so the answer is queued first. A no must
    // leave both the window and the open project as they were.
    guion.responde(Respuesta::no);
    w->close();
    asentar();
    EXPECT_EQ(guion.ultima().texto, "¿Desea abandonar el proyecto actual?");
    EXPECT_EQ(guion.ultima().titulo, "Salir del proyecto actual");
    EXPECT_EQ(frm_unir_circuitos_abierta(), w);
    EXPECT_EQ(estado().num_proyecto_actual, "P-1");

    // A non-zero value makes the 0 expected after leaving proof of a reset.
    estado().superficie_placa = 12;
    guion.responde(Respuesta::si);
    w->close();
    asentar();
    EXPECT_EQ(frm_unir_circuitos_abierta(), nullptr);
    EXPECT_EQ(estado().num_proyecto_actual, "");
    EXPECT_EQ(estado().ciudad_proyecto, "");
    EXPECT_EQ(estado().superficie_placa, 0);
}

}  // namespace
}  // namespace calvidro
