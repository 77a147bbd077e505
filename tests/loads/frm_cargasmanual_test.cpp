/*
 * Tests the window where the user types the load of each room by hand, in a grid with one editable
 * column. Loads are typed through the real cell editor with key events, so the path from editor to
 * model to Locales is covered, including the refusal of values out of range. The next button
 * checks all the rooms, hands their loads to the Temporal table and opens the results step; if a
 * room is not valid, the window stays on its row and Temporal is left as it was. Several tests
 * depend on the pending events being processed before the database or the dialogs are checked.
 */
#include "loads/frm_cargasmanual.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QTest>

#include "data/bd.h"
#include "data/enlace.h"
#include "data/estado.h"
#include "loads/frm_calculando.h"
#include "loads/frm_local.h"
#include "loads/locales.h"
#include "loads/manual.h"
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

// Sets up project M-1 with three rooms. The grid shows them by floor and then by number: Salón in
// row 0, Cocina in row 1 and Dormitorio in row 2, which are the row numbers the tests use.
class FrmCargasManual : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        bd::ejecutar(datos(),
                     "insert into DatosClimatologicos (ciudad, temp_invierno, w) "
                     "values ('Villanúa', -2.2, 80)");
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, situacion, tipo_calculo_cargas) "
                     "values ('M-1', 'Villanúa', 3)");
        EstadoAplicacion& e = estado();
        e.num_proyecto_actual = "M-1";
        e.ciudad_proyecto = "Villanúa";
        e.referencia_proyecto = "Reforma";
        // Stored out of floor order, a room of another project among them.
        sala("M-1", 1, 1, "Dormitorio", 15);
        sala("M-1", 0, 2, "Cocina", 10);
        // Furniture takes 4 of the 20 m², so the load per m² is worked out on 16 m². The other
        // rooms have none.
        sala("M-1", 0, 1, "Salón", 20, 4);
        sala("OTRO", 0, 1, "Salón", 30);
    }
    void TearDown() override {
        // Each step open at the end is deleted directly, without its closing question, and the
        // pending deletions run before the base class finishes.
        delete frm_cargasmanual_abierta();
        delete frm_calculando_abierta();
        delete frm_local_abierta();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConBaseDeDatos::TearDown();
    }

    void sala(const QString& proyecto, long long planta, long long numero, const char* nombre,
              double superficie, double muebles = 0) {
        // The room needs its project to exist. For M-1, already stored with its city and method,
        // the insert is ignored and the row stays as it is; for OTRO it creates a bare one.
        bd::ejecutar(datos(), "insert or ignore into DatosProyecto (num_proyecto) values (?)",
                     {proyecto});
        // nuevo_local takes the number before the new one, so numero - 1 yields the number asked
        // for.
        Local l = nuevo_local(datos(), proyecto, planta, numero - 1, "Salón");
        l.denominacion = QString::fromUtf8(nombre);
        l.superficie = superficie;
        l.sup_muebles = muebles;
        ASSERT_EQ(guardar_local(datos(), l), "");
    }
    // Names repeat between projects, as Salón does here, so the search is limited to M-1.
    long long id_de(const char* denominacion) {
        return bd::valor(datos(),
                         "select id_local from Locales where num_proyecto = 'M-1' and "
                         "denominacion = ?",
                         {QString::fromUtf8(denominacion)})
            .toLongLong();
    }
    QVariant w_manual(const char* denominacion) {
        return bd::valor(datos(), "select w_manual from Locales where id_local = ?",
                         {id_de(denominacion)});
    }
    // Types a load as the user does: into the cell's editor, then Enter.
    void teclear(frm_cargasmanual* w, int fila, const QString& texto, bool intro = true) {
        // The column is looked up by field name, because hidden columns make its position differ
        // from the one seen on screen.
        const int col = w->ado_local->indice_columna("w_manual");
        const QModelIndex i = w->ado_local->index(fila, col);
        w->data_locales->setCurrentIndex(i);
        w->data_locales->edit(i);
        // The grid creates the editor as a child of its viewport, and it exists only while the
        // cell is being edited.
        auto* editor = w->data_locales->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        // The old content is removed first, so that an empty text really empties the cell.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, texto);
        // Without Enter the editor stays open with the text uncommitted, for tests where the
        // user's next click has to commit it.
        if (!intro) return;
        QTest::keyClick(editor, Qt::Key_Return);
        // The grid commits the cell once the key has been handled; a refusal is told after.
        QCoreApplication::processEvents();
        // A second pass is needed because the refusal is queued while the first one commits the
        // cell. With only one, the message would not have been shown yet.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Reads the text as displayed, with decimal comma, and not the stored number; a null load
    // gives an empty text.
    QStringList columna(frm_cargasmanual* w, const char* nombre) {
        QStringList r;
        const int c = w->ado_local->indice_columna(nombre);
        for (int f = 0; f < w->ado_local->rowCount(); ++f)
            r << w->ado_local->index(f, c).data().toString();
        return r;
    }
    // The fixed order lets two copies of the table be compared row by row.
    std::vector<QSqlRecord> temporal() {
        return bd::filas(datos(), "select * from Temporal order by id_local");
    }

    prueba::DialogosGuion guion;
};

TEST_F(FrmCargasManual, ListsTheProjectsRoomsFloorByFloorWithFourColumns) {
    // The half watt shows that the stored 1200.5 is displayed as 1200,5.
    guardar_w_manual(datos(), id_de("Cocina"), 1200.5);
    frm_cargasmanual* w = abrir_frm_cargasmanual();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Cargas Térmicas |Modo manual");
    EXPECT_EQ(w->Label1->text(),
              "Define las cargas térmicas en Watios para cada local del proyecto actual.");
    EXPECT_EQ(w->Label2->text(), "RECORDATORIO: 1 W = 0.86 Kcal/h");
    EXPECT_EQ(w->cmd_anterior->text(), "&Anterior");
    EXPECT_EQ(w->cmd_siguiente->text(), "&Siguiente");

    EXPECT_EQ(columna(w, "denominacion"), QStringList({"Salón", "Cocina", "Dormitorio"}));
    EXPECT_EQ(columna(w, "w_manual"), QStringList({"", "1200,5", ""}));

    const struct {
        const char* columna;
        const char* titulo;
        bool editable;
    } visibles[] = {{"planta", "P", false},
                    {"local", "L", false},
                    {"denominacion", "Denom.", false},
                    {"w_manual", "W.", true}};
    QStringList vistas;
    for (int c = 0; c < w->ado_local->columnCount(); ++c)
        if (!w->data_locales->isColumnHidden(c))
            vistas << w->ado_local->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(vistas, QStringList({"P", "L", "Denom.", "W."}));
    for (const auto& v : visibles) {
        const int c = w->ado_local->indice_columna(v.columna);
        EXPECT_EQ(w->ado_local->headerData(c, Qt::Horizontal).toString(), v.titulo);
        // Only the load may be edited. The flags are read from row 0, as editing is decided by
        // column.
        EXPECT_EQ(bool(w->ado_local->flags(w->ado_local->index(0, c)) & Qt::ItemIsEditable),
                  v.editable)
            << v.columna;
    }
}

TEST_F(FrmCargasManual, ATypedLoadIsKeptInItsRoomAtOnce) {
    frm_cargasmanual* w = abrir_frm_cargasmanual();
    ASSERT_NE(w, nullptr);
    teclear(w, 0, "1500.5");  // a typed point becomes a decimal comma
    EXPECT_DOUBLE_EQ(w_manual("Salón").toDouble(), 1500.5);
    teclear(w, 2, "700");
    // The message has to be expected before the text is typed, because teclear already processes
    // the events that show it.
    guion.espera_mensaje();
    teclear(w, 2, "abc");  // no number: told, the cell keeps what it had
    EXPECT_EQ(guion.ultima().texto,
              "El valor de «Carga térmica del local» debe estar entre 1 y 1.000.000 W.");
    EXPECT_DOUBLE_EQ(w_manual("Dormitorio").toDouble(), 700);
    // Emptying a cell is allowed while typing and stores null, not zero. It is the next button
    // that insists on a value.
    teclear(w, 0, "");  // emptied
    EXPECT_TRUE(w_manual("Salón").isNull());
    teclear(w, 1, "900");
    // Each load was written when its cell was committed, so the model holds nothing pending.
    EXPECT_FALSE(w->ado_local->hay_cambios());

    // Going back to the rooms keeps them; a later visit shows them again.
    w->cmd_anterior->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frm_cargasmanual_abierta(), nullptr);
    EXPECT_NE(frm_local_abierta(), nullptr);
    EXPECT_EQ(estado().num_proyecto_actual, "M-1");
    frm_cargasmanual* otra = abrir_frm_cargasmanual();
    ASSERT_NE(otra, nullptr);
    EXPECT_EQ(columna(otra, "w_manual"), QStringList({"", "900", "700"}));
    // The one message is the refusal of "abc"; going back and opening the window again asked
    // nothing.
    EXPECT_EQ(guion.mostradas().size(), 1u);
}

// A load outside the range the step checks is refused as it is typed; the stored one stays.
TEST_F(FrmCargasManual, ALoadOutsideItsRangeIsRefused) {
    frm_cargasmanual* w = abrir_frm_cargasmanual();
    ASSERT_NE(w, nullptr);
    teclear(w, 0, "1500");
    // Covers both ends of the range: 1000001 is one above the maximum, and 0,5, read with a
    // decimal comma, is below the minimum of 1. After each refusal the database and the cell both
    // still say 1500.
    for (const char* texto : {"1e200", "1000001", "-20", "0", "0,5"}) {
        guion.espera_mensaje();
        teclear(w, 0, texto);
        EXPECT_EQ(guion.ultima().texto,
                  "El valor de «Carga térmica del local» debe estar entre 1 y 1.000.000 W.")
            << texto;
        EXPECT_DOUBLE_EQ(w_manual("Salón").toDouble(), 1500) << texto;
        EXPECT_EQ(columna(w, "w_manual").value(0), "1500") << texto;
        EXPECT_FALSE(w->ado_local->hay_cambios());
    }
    // The maximum itself is accepted.
    teclear(w, 0, "1000000");
    EXPECT_DOUBLE_EQ(w_manual("Salón").toDouble(), 1000000);

    // Left by a click on "&Siguiente": the step does not go on, the user stays at the cell.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    guion.espera_mensaje();
    teclear(w, 1, "-20", false);
    QTest::mouseClick(w->cmd_siguiente, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(guion.ultima().texto,
              "El valor de «Carga térmica del local» debe estar entre 1 y 1.000.000 W.");
    // One message and no more: the click must not also start the check of all the rooms. The grid
    // gets the focus back on the refused cell, in row 1.
    EXPECT_TRUE(guion.agotado());
    EXPECT_EQ(frm_cargasmanual_abierta(), w);
    EXPECT_EQ(frm_calculando_abierta(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), w->data_locales);
    EXPECT_EQ(w->data_locales->currentIndex().row(), 1);
}

TEST_F(FrmCargasManual, RefusedLoadsLeaveTemporalAsItWasAndPointAtTheRoom) {
    // A previous hand-over that must survive every refusal.
    for (const char* s : {"Salón", "Cocina", "Dormitorio"})
        guardar_w_manual(datos(), id_de(s), 1000);
    // Fills Temporal with a valid set of 1000 W per room, to be compared with its content after
    // all the refusals.
    ASSERT_EQ(rellenar_tablatemporal_desde_manual(estado()), "");
    const auto antes = temporal();

    const QString obligatorio =
        "Las cargas térmicas son un dato obligatorio y debe ser un valor mayor que cero\n\n"
        "El local %1 de la planta %2 ('%3') no tiene una carga válida. El valor de «Carga "
        "térmica del local» debe estar entre 1 y 1.000.000 W.";
    const struct {
        const char* caso;
        const char* sala;
        QVariant w;
        int fila;  // where the grid is put
        const char* planta;
        const char* local;
    } casos[] = {
        {"empty", "Cocina", QVariant(), 1, "0", "2"},
        {"zero", "Dormitorio", 0.0, 2, "1", "1"},
        {"negative", "Salón", -250.0, 0, "0", "1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // All three rooms are made valid again, so that just the one under test is at fault in
        // each round.
        for (const char* s : {"Salón", "Cocina", "Dormitorio"})
            guardar_w_manual(datos(), id_de(s), 1500);
        // Written straight to the table, since the grid would refuse zero and negative loads
        // before the next button could see them.
        bd::ejecutar(datos(), "update Locales set w_manual = ? where id_local = ?",
                     {c.w, id_de(c.sala)});
        frm_cargasmanual* w = abrir_frm_cargasmanual();
        ASSERT_NE(w, nullptr);
        guion.espera_mensaje();
        w->cmd_siguiente->click();
        EXPECT_EQ(guion.ultima().texto,
                  obligatorio.arg(c.local, c.planta, QString::fromUtf8(c.sala)));
        EXPECT_EQ(guion.ultima().titulo, "Advertencia");
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        EXPECT_EQ(frm_cargasmanual_abierta(), w);  // the window stays
        // The grid is placed on the room named in the message; for Dormitorio that is row 2,
        // though it is room 1 of floor 1.
        EXPECT_EQ(w->ado_local->fila_actual(), c.fila);
        EXPECT_EQ(frm_calculando_abierta(), nullptr);
        // The window goes so that the next round opens a new one and reads the changed loads.
        delete w;
    }

    // A room without floor free of furniture: its load per m² cannot be computed.
    for (const char* s : {"Salón", "Cocina", "Dormitorio"})
        guardar_w_manual(datos(), id_de(s), 1500);
    // Furniture now covers the whole room: 10 − 10 leaves 0 m² to divide the load by. The load
    // itself is valid, so a different message is expected.
    bd::ejecutar(datos(), "update Locales set sup_muebles = superficie where id_local = ?",
                 {id_de("Cocina")});
    frm_cargasmanual* w = abrir_frm_cargasmanual();
    guion.espera_mensaje();
    w->cmd_siguiente->click();
    EXPECT_EQ(guion.ultima().texto,
              "El local 2 de la planta 0 ('Cocina') no tiene superficie libre de muebles: la "
              "superficie amueblada debe ser inferior a la superficie total del local.");
    EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    EXPECT_EQ(frm_cargasmanual_abierta(), w);

    const auto despues = temporal();
    ASSERT_EQ(despues.size(), antes.size());
    // Compares field by field. The loads tried later were 1500 W, so a partial rewrite would show
    // against the 1000 W stored first.
    for (size_t i = 0; i < antes.size(); ++i)
        for (int k = 0; k < antes[i].count(); ++k)
            EXPECT_EQ(despues[i].value(k), antes[i].value(k)) << i << " " << k;
    EXPECT_TRUE(guion.agotado());
}

// 20 m² with 4 m² furnished and 1500 W typed: 1500 W and 93.8 W/m² handed on.
TEST_F(FrmCargasManual, AcceptedLoadsAreHandedOnAndTheResultsStepOpens) {
    frm_cargasmanual* w = abrir_frm_cargasmanual();
    ASSERT_NE(w, nullptr);
    teclear(w, 0, "1500");
    teclear(w, 1, "800,25");
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // The last load is still being typed when the user clicks "&Siguiente".
    teclear(w, 2, "1200", false);
    // A leftover supplement, set so that the hand-over can be seen to clear it.
    estado().suplemento_otros = 7;
    QTest::mouseClick(w->cmd_siguiente, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guion.mostradas().empty());

    const auto filas = bd::filas(datos(), "select * from Temporal order by planta, local");
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0].value("denominacion").toString(), "Salón");
    EXPECT_DOUBLE_EQ(filas[0].value("w_total").toDouble(), 1500);
    // 1500 / (20 − 4) = 93.75, rounded to one decimal. For the kitchen below, 800.25 / 10 = 80.025
    // becomes 80.
    EXPECT_DOUBLE_EQ(filas[0].value("wm2").toDouble(), 93.8);
    EXPECT_DOUBLE_EQ(filas[1].value("w_total").toDouble(), 800.25);
    EXPECT_DOUBLE_EQ(filas[1].value("wm2").toDouble(), 80);
    // 1500 + 800.25 + 1200 = 3500.25, which includes the load still in its editor at the click.
    // The surface is 20 + 10 + 15 = 45 m², with furniture not deducted and the other project's 30
    // m² left out.
    EXPECT_DOUBLE_EQ(estado().w_total_proyecto.toDouble(), 3500.25);
    EXPECT_DOUBLE_EQ(estado().superficie_total_proyecto, 45);
    EXPECT_EQ(estado().suplemento_otros, 0);
    EXPECT_EQ(estado().suplemento_intermitencia.toDouble(), 0);
    EXPECT_EQ(estado().num_proyecto_actual, "M-1");  // moving on asks nothing

    EXPECT_EQ(frm_cargasmanual_abierta(), nullptr);
    frm_calculando* r = frm_calculando_abierta();
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->cmd_informecompleto->isEnabled());
    EXPECT_TRUE(r->cmd_resumen->isEnabled());
}

TEST_F(FrmCargasManual, ChildWindowWithACloseBox) {
    prueba::VentanaPrincipal principal;
    frm_cargasmanual* w = abrir_frm_cargasmanual();
    prueba::comprobar_marco_fijo(marco_de(w), 4935, 7230, true);
    // Asking for the window again returns the open one and adds no second frame to the main
    // window.
    EXPECT_EQ(abrir_frm_cargasmanual(), w);
    EXPECT_EQ(principal.area()->subWindowList().size(), 1);
}

TEST_F(FrmCargasManual, ALoadWithDecimalsIsShownWhole) {
    guardar_w_manual(datos(), id_de("Cocina"), 1135.75);
    prueba::VentanaPrincipal principal;
    frm_cargasmanual* w = abrir_frm_cargasmanual();
    ASSERT_NE(w, nullptr);
    // Lets the window be laid out first, so that the column width measured below is the final one.
    QCoreApplication::processEvents();
    const int c = w->ado_local->indice_columna("w_manual");
    const QString texto = w->ado_local->index(1, c).data().toString();
    EXPECT_EQ(texto, "1135,75");
    // The cell's text with the margins the grid keeps on either side.
    const int necesita = QFontMetrics(w->data_locales->font()).horizontalAdvance(texto) + 8;
    EXPECT_GE(w->data_locales->columnWidth(c), necesita);
}

TEST_F(FrmCargasManual, ClosingTheWindowAsksToLeaveTheProject) {
    frm_cargasmanual* w = abrir_frm_cargasmanual();
    ASSERT_NE(w, nullptr);
    // No leaves the window and the project as they are. After Yes the window is deleted, and the
    // project and its city are cleared from the shared state.
    guion.responde(Respuesta::no);
    EXPECT_FALSE(w->close());
    EXPECT_EQ(guion.ultima().texto, "¿Desea abandonar el proyecto actual?");
    EXPECT_EQ(guion.ultima().titulo, "Salir del proyecto actual");
    EXPECT_EQ(estado().num_proyecto_actual, "M-1");
    guion.responde(Respuesta::si);
    EXPECT_TRUE(w->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frm_cargasmanual_abierta(), nullptr);
    EXPECT_TRUE(estado().num_proyecto_actual.isEmpty());
    EXPECT_TRUE(estado().ciudad_proyecto.isEmpty());
}

}  // namespace
}  // namespace calvidro
