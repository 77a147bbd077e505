/*
 * Tests the plumbing step where each wet room gets the length of its branch. Rooms are stored in
 * locales_fonta, the window lists those of the current project, and lengths typed in its grid go
 * straight back to that table. Moving on checks the lengths, copies the rows to
 * Temporal_locales_fonta, sets estado().fonta_calculada and opens the results; moving back reopens
 * the wet rooms. The tests read the tables and the shared state rather than trusting the grid
 * alone. Since a step replaces one window by another, asentar() has to run before the open windows
 * are looked up again.
 */
#include "plumbing/frm_mderivacion.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <memory>

#include "app/mdi.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/estado.h"
#include "plataforma/caja_numero.h"
#include "plataforma/frm_ayuda_presupuesto.h"
#include "plataforma/ventanas.h"
#include "plumbing/derivaciones.h"
#include "plumbing/entrada_fontaneria.h"
#include "plumbing/frm_calculando_fonta.h"
#include "plumbing/frm_definir_ch.h"
#include "plumbing/locales_fonta.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/espera.h"
#include "support/ventana_principal.h"

static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

// Told only when there is no room at all; a room lacking its length gets a message that names it.
const QString kDistancias = "Introduzca correctamente las distancias.";

class FrmMderivacion : public prueba::ConBaseDeDatos {
  protected:
    // The base set-up comes first because the inserts need its database. The second project exists
    // so that tests can show its rooms stay out of the first one's list and results.
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, tipoproyecto) values "
                     "('F-1', 'PFONTA'), ('F-2', 'PFONTA')");
        estado().num_proyecto_actual = "F-1";
        mdi = std::make_unique<MDI>();
        mdi->show();
        mdi->texto_panel(4, "Línea del proyecto");
    }
    // A test may end on any of the three windows, so each is looked up and closed if present,
    // without the leaving question, which would otherwise need a scripted answer. The main window
    // goes next, and the database last, once no window can still use it.
    void TearDown() override {
        if (frm_mderivacion* v = frm_mderivacion_abierta()) {
            v->sale_desde_x = false;
            v->cerrar_sin_preguntar();
        }
        if (frm_definir_ch* v = frm_definir_ch_abierta()) {
            v->sale_desde_x = false;
            v->cerrar_sin_preguntar();
        }
        if (frm_calculando_fonta* v = frm_calculando_fonta_abierta()) v->cerrar_sin_preguntar();
        mdi.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConBaseDeDatos::TearDown();
    }
    // The length is written apart from the room: a default QVariant binds as NULL, a length not
    // given, which the step refuses, while 0.0 is a valid length. The update filters by id alone,
    // so ids must differ between projects too.
    void guardar(long long id, int numero, const QString& tipo, QVariant metros = {},
                 const QString& proyecto = "F-1") {
        LocalFonta l{proyecto, "Vivienda unifamiliar", id, double(numero), tipo, "Tes"};
        ASSERT_EQ(guardar_local_fonta(datos(), l), "");
        bd::ejecutar(datos(), "update locales_fonta set m_derivacion = ? where id_local = ?",
                     {metros, id});
    }
    // Uses EXPECT because a fatal assertion cannot be used in a function that returns a value. The
    // result is null when the window did not open, so callers assert on it.
    frm_mderivacion* abrir() {
        EXPECT_TRUE(abrir_frm_mderivacion());
        w = frm_mderivacion_abierta();
        if (w) {
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }
    // Types into the length cell of a row and leaves it with Enter.
    void escribir(int fila, const QString& texto) {
        const QModelIndex i = w->ado_ch->index(fila, w->ado_ch->indice_columna("m_derivacion"));
        w->data_ch->setCurrentIndex(i);
        w->data_ch->edit(i);
        // The view creates the cell's editor as its child when editing starts. This takes the
        // first one found, so an editor left over from an earlier call must already be gone, which
        // the flush at the end ensures.
        auto* editor = w->data_ch->findChild<CajaNumero*>();
        ASSERT_TRUE(editor);
        editor->setText(texto);
        QTest::keyClick(editor, Qt::Key_Return);
        // Gives the event loop time to finish what Enter queued, so the stored length can be read
        // right after this call.
        QTest::qWait(20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QVariant metros(long long id) {
        return bd::valor(datos(), "select m_derivacion from locales_fonta where id_local = ?",
                         {id});
    }
    // One "project/id/length" text per row in insertion order, such as "F-1/1/3". It is not
    // filtered by project, so rows left by another one would show up.
    QStringList temporal() {
        QStringList r;
        for (const QSqlRecord& f : bd::filas(datos(),
                                             "select num_proyecto, id_local, "
                                             "m_derivacion from Temporal_locales_fonta "
                                             "order by rowid"))
            r << f.value(0).toString() + "/" + f.value(1).toString() + "/" + f.value(2).toString();
        return r;
    }
    // processEvents() alone does not carry out deferred deletes, so a window closed by a step
    // could still exist without the second call.
    static void asentar() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<MDI> mdi;
    frm_mderivacion* w = nullptr;
};

TEST_F(FrmMderivacion, TheWetRoomsNextStepOpensItWithTheRoomsAndOneEditableColumn) {
    // Room 3 belongs to the other project: the grid must count two rows, not three.
    guardar(1, 1, "Baño tipo 1", 4.5);
    guardar(2, 2, "Lavadero tipo 2");
    guardar(3, 1, "Cocina tipo 1", 1.0, "F-2");
    prueba::DialogosGuion guion;  // no box expected
    ASSERT_TRUE(abrir_frm_definir_ch());
    frm_definir_ch_abierta()->cmd_sgte->click();
    asentar();
    EXPECT_EQ(frm_definir_ch_abierta(), nullptr);
    w = frm_mderivacion_abierta();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Definir DERIVACIONES a cuartos húmedos");
    prueba::comprobar_marco_fijo(marco_de(w), frm_mderivacion::ancho_twips,
                                 frm_mderivacion::alto_twips, true);
    EXPECT_EQ(w->Label8->text(),
              "Defina la distancia (en metros) de cada derivación: desde la "
              "montante hasta cada local.");
    EXPECT_EQ(w->fr_locales->title(), "Listado de cuartos húmedos");
    EXPECT_EQ(w->cmd_siguiente->text(), "&Siguiente paso");
    EXPECT_EQ(w->cmd_anterior->text(), "&Paso anterior");

    // The project's two rooms; seven columns, only the length editable.
    ASSERT_EQ(w->ado_ch->num_filas(), 2);
    QStringList visibles, editables;
    for (int c = 0; c < w->ado_ch->columnCount(); ++c) {
        if (w->data_ch->isColumnHidden(c)) continue;
        visibles << w->ado_ch->headerData(c, Qt::Horizontal).toString() + "@" +
                        QString::number(w->data_ch->columnWidth(c));
        if (w->ado_ch->flags(w->ado_ch->index(0, c)) & Qt::ItemIsEditable)
            editables << w->ado_ch->columnas()[c];
    }
    EXPECT_EQ(visibles,
              QStringList({"Local@53", "Tipo@120", "Q.S.AF.Local@100", "Q.S.ACS.Local@100",
                           "Ø Deriv. AF@100", "Ø Deriv. ACS@100", "m. Derivacion@100"}));
    EXPECT_EQ(editables, QStringList({"m_derivacion"}));
    // The laundry in the second row has no hot water flow, and its cell shows a 0 rather than
    // staying blank.
    const int qs_acs = w->ado_ch->indice_columna("qs_acs");
    EXPECT_EQ(w->ado_ch->index(1, qs_acs).data().toString(), "0");
    EXPECT_EQ(w->ado_ch->index(0, w->ado_ch->indice_columna("m_derivacion")).data().toString(),
              "4,5");
}

TEST_F(FrmMderivacion, WithoutWetRoomsTheStepNeverMovesOn) {
    ASSERT_TRUE(abrir());
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    w->cmd_siguiente->click();
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().texto, kDistancias);
    EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_EQ(frm_mderivacion_abierta(), w);
    EXPECT_EQ(frm_calculando_fonta_abierta(), nullptr);
    EXPECT_FALSE(estado().fonta_calculada);
}

TEST_F(FrmMderivacion, AMissingLengthIsRefusedWhereverItIs) {
    // The gap moves through the first, middle and last room, so a check that looked at one end
    // only would fail. The other two hold 0, which proves that zero passes; with `vacia` at 1, the
    // message must name room 2.
    for (int vacia = 0; vacia < 3; ++vacia) {
        SCOPED_TRACE(vacia);
        bd::ejecutar(datos(), "delete from locales_fonta");  // three rooms, each time
        for (int i = 0; i < 3; ++i)
            guardar(i + 1, i + 1, "Baño tipo 8", i == vacia ? QVariant() : 0.0);
        ASSERT_TRUE(abrir());
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        w->cmd_siguiente->click();
        // The room without its length is named, with the range.
        EXPECT_EQ(guion.ultima().texto, motivo_longitud_derivacion(vacia + 1));
        EXPECT_EQ(guion.ultima().texto,
                  QString("El valor de «m. Derivacion del local %1» debe estar entre 0 y 500 m.")
                      .arg(vacia + 1));
        EXPECT_EQ(frm_mderivacion_abierta(), w);
        // The refusal comes before anything is copied, so no partial set of rows is left for the
        // calculation.
        EXPECT_TRUE(temporal().isEmpty());
        EXPECT_FALSE(estado().fonta_calculada);
        w->sale_desde_x = false;
        w->cerrar_sin_preguntar();
        asentar();
    }
}

TEST_F(FrmMderivacion, TypedLengthsAreStoredAtOnceAndTextIsRefused) {
    guardar(1, 1, "Baño tipo 1", 5.0);
    guardar(2, 2, "Cocina tipo 3");
    ASSERT_TRUE(abrir());
    {
        prueba::DialogosGuion guion;  // no box expected
        escribir(1, "2.5");           // the point becomes the decimal comma
        EXPECT_EQ(metros(2).toDouble(), 2.5);
        escribir(0, "0");
        EXPECT_EQ(metros(1).toDouble(), 0.0);
    }
    // Text, a negative, two commas, and a number over the 500 m limit. The cell holds 0 from the
    // step above, so any of these getting through would change the stored value or miss its
    // message.
    for (const char* malo : {"abc", "-3", "1,2,3", "600"}) {
        SCOPED_TRACE(malo);
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        escribir(0, QString::fromUtf8(malo));
        // The box may appear after escribir() has returned, so the test waits for it before
        // counting.
        prueba::esperar_hasta([&] { return !guion.mostradas().empty(); });
        ASSERT_EQ(guion.mostradas().size(), 1u);
        // Named by the room of the row typed in, with the range.
        EXPECT_EQ(guion.ultima().texto,
                  "El valor de «m. Derivacion del local 1» debe estar entre 0 y 500 m.");
        EXPECT_EQ(guion.ultima().titulo, "Advertencia");
        EXPECT_EQ(metros(1).toDouble(), 0.0);  // the cell keeps its length
    }
    {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        escribir(1, "-1");
        prueba::esperar_hasta([&] { return !guion.mostradas().empty(); });
        EXPECT_EQ(guion.ultima().texto, motivo_longitud_derivacion(2));
        EXPECT_EQ(metros(2).toDouble(), 2.5);
    }
    // Emptied, the length is gone and the step refuses to move on.
    prueba::DialogosGuion guion;
    // Emptying a cell is accepted without a message, as none is expected yet, and stores NULL;
    // only the step onwards objects.
    escribir(0, "");
    EXPECT_TRUE(metros(1).isNull());
    guion.espera_mensaje();
    w->cmd_siguiente->click();
    EXPECT_EQ(guion.ultima().texto, motivo_longitud_derivacion(1));
    EXPECT_EQ(frm_mderivacion_abierta(), w);
}

TEST_F(FrmMderivacion, ATextBeingTypedWhenMovingOnIsToldAndNothingMoves) {
    guardar(1, 1, "Baño tipo 1", 5.0);
    ASSERT_TRUE(abrir());
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const QModelIndex i = w->ado_ch->index(0, w->ado_ch->indice_columna("m_derivacion"));
    w->data_ch->setCurrentIndex(i);
    w->data_ch->edit(i);
    auto* editor = w->data_ch->findChild<CajaNumero*>();
    ASSERT_TRUE(editor);
    // The editor stays open with the text uncommitted, as when the user goes for the button
    // without pressing Enter.
    editor->setText("cinco");
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    // A real press and release, unlike click(), so it reaches the button as the user's would. Just
    // one box may follow: the cell and the step must not both complain.
    QTest::mouseClick(w->cmd_siguiente, Qt::LeftButton);
    asentar();
    asentar();
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().texto, motivo_longitud_derivacion(1));
    EXPECT_EQ(frm_mderivacion_abierta(), w);
    EXPECT_FALSE(estado().fonta_calculada);
    EXPECT_EQ(metros(1).toDouble(), 5.0);
}

TEST_F(FrmMderivacion, ForwardBackForwardLeavesThisProjectsRowsWithTheLastLengths) {
    guardar(1, 1, "Baño tipo 1", 3.0);
    guardar(2, 2, "Cocina tipo 1", 0.0);
    guardar(3, 1, "Baño tipo 2", 9.0, "F-2");
    // A leftover row of the other project, which the step has to clear: the table must end up with
    // the current project's two rows only.
    bd::ejecutar(datos(),
                 "insert into Temporal_locales_fonta (num_proyecto, id_local) "
                 "values ('F-2', 3)");
    prueba::DialogosGuion guion;  // no box expected
    ASSERT_TRUE(abrir());
    w->cmd_siguiente->click();
    asentar();
    EXPECT_EQ(frm_mderivacion_abierta(), nullptr);
    frm_calculando_fonta* r = frm_calculando_fonta_abierta();
    ASSERT_TRUE(r);
    EXPECT_TRUE(estado().fonta_calculada);
    EXPECT_EQ(temporal(), QStringList({"F-1/1/3", "F-1/2/0"}));

    // Back from the results: the lengths typed before, one changed, forward again.
    r->cmd_atras->click();
    asentar();
    EXPECT_EQ(frm_calculando_fonta_abierta(), nullptr);
    // The first window was destroyed on moving on, so `w` must be pointed at the new one before
    // escribir() uses it.
    ASSERT_TRUE((w = frm_mderivacion_abierta()));
    EXPECT_EQ(w->ado_ch->valor(0, "m_derivacion").toDouble(), 3.0);
    escribir(0, "7,5");
    w->cmd_siguiente->click();
    asentar();
    // The second pass replaces the rows instead of adding to them: still two, with 3 now 7.5. The
    // point is QVariant's text form; the grid shows a comma.
    EXPECT_EQ(temporal(), QStringList({"F-1/1/7.5", "F-1/2/0"}));
    EXPECT_TRUE(frm_calculando_fonta_abierta());
}

TEST_F(FrmMderivacion, BackGoesToTheWetRooms) {
    guardar(1, 1, "Baño tipo 1", 3.0);
    prueba::DialogosGuion guion;  // no box expected
    ASSERT_TRUE(abrir());
    w->cmd_anterior->click();
    asentar();
    EXPECT_EQ(frm_mderivacion_abierta(), nullptr);
    ASSERT_TRUE(frm_definir_ch_abierta());
    EXPECT_EQ(frm_definir_ch_abierta()->txt_local->text(), "1");
    EXPECT_EQ(estado().num_proyecto_actual, "F-1");
}

TEST_F(FrmMderivacion, LeavingAsksNoKeepsTheWindowYesForgetsOnlyTheCalculation) {
    guardar(1, 1, "Baño tipo 1", 3.0);
    ASSERT_TRUE(abrir());
    // Set by hand, as no calculation has run, so that No can be seen to keep it and Yes to clear
    // it.
    estado().fonta_calculada = true;
    {
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::no);
        marco_de(w)->close();
        EXPECT_EQ(guion.ultima().texto, "¿Desea abandonar el proyecto actual?");
        EXPECT_EQ(guion.ultima().titulo, "Salir del proyecto actual");
        EXPECT_EQ(frm_mderivacion_abierta(), w);
        EXPECT_TRUE(estado().fonta_calculada);
    }
    prueba::DialogosGuion guion;
    guion.responde(Respuesta::si);
    marco_de(w)->close();
    asentar();
    EXPECT_EQ(frm_mderivacion_abierta(), nullptr);
    EXPECT_FALSE(estado().fonta_calculada);
    // Unlike leaving the wet rooms window, leaving here keeps the project current and its line in
    // the panel.
    EXPECT_EQ(estado().num_proyecto_actual, "F-1");
    EXPECT_EQ(mdi->texto_panel(4), "Línea del proyecto");
    EXPECT_EQ(metros(1).toDouble(), 3.0);
}

TEST_F(FrmMderivacion, HelpShowsTheSchemeOfRiserAndBranches) {
    ASSERT_TRUE(abrir());
    QSize imagen;
    // Queued before the click because the help is modal and click() does not return until it
    // closes. The timer fires inside the dialog's own loop, takes the picture's size and closes
    // it. Had it never run, `imagen` would keep its invalid default size and the comparison would
    // fail.
    QTimer::singleShot(0, [&] {
        auto* ayuda = qobject_cast<frm_ayuda_presupuesto*>(QApplication::activeModalWidget());
        ASSERT_TRUE(ayuda);
        imagen = ayuda->img_ayuda->pixmap().size();
        ayuda->close();
    });
    w->cmd_esqayuda->click();
    EXPECT_EQ(imagen, QSize(819, 560));
    EXPECT_EQ(frm_mderivacion_abierta(), w);
}

}  // namespace
}  // namespace calvidro
