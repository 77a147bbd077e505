/*
 * Drives the materials catalogue window and its article dialog as a user would, with real focus
 * changes, clicks and keys, against a test database. Most tests pick an article in the list, open
 * the dialog through the window's buttons, save or leave, and then compare three places: the
 * dialog, the list and the stored article. Changes by another user are played by writing to
 * materiales() directly while the window still shows what it read before. Message boxes are
 * scripted with DialogosGuion, which has to be set up before the action that raises them.
 */
#include "budget/frm_bdmateriales_sr.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>
#include <vector>

#include "budget/estilo_celdas.h"
#include "budget/frm_detallematerial.h"
#include "budget/materiales.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/estado.h"
#include "plataforma/caja_numero.h"
#include "plataforma/numeros.h"
#include "plataforma/ventanas.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/ventana_principal.h"

namespace calvidro {
namespace {

// Owns the main window, while w only points at the catalogue shown inside it. A test that closes
// the catalogue has to assign w again.
class FrmBdMateriales : public prueba::ConBaseDeDatos {
  protected:
    // The order matters: the database comes first, then an active main window, and the catalogue
    // last, because it opens inside that window and reads its list from the database.
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        principal = std::make_unique<prueba::VentanaPrincipal>();
        // Boxes that check what they hold on leaving need a window with the focus.
        principal->area()->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(principal->area()->window()));
        w = mostrar_frm_bdmateriales_sr(false);
    }
    // Takes things down in the reverse order, so that no window outlives the main window or the
    // database. The loop walks a list returned by value, so deleting the windows does not disturb
    // it.
    void TearDown() override {
        for (QMdiSubWindow* s : principal->area()->subWindowList()) delete s;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        principal.reset();
        ConBaseDeDatos::TearDown();
    }
    // Outside a running event loop processEvents() leaves deferred deletions pending, so they are
    // sent explicitly. Without this a dialog closed with deleteLater() would still exist when the
    // test checks that it has gone.
    static void asentar() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    int filas() const { return w->ado_materiales_sr->num_filas(); }
    // Selects the article and presses the modify button, then returns whichever article dialog is
    // open, or null if there is none. Callers check it before use.
    frm_detallematerial* modificar(const QString& ref) {
        w->ir_a_referencia(ref);
        w->cmd_modificar->click();
        return frm_detallematerial_abierta();
    }
    // The dialog may stay open if the save is refused, so d remains usable only in that case.
    // click() does not move the focus, so the checks seen here are those of the save and not those
    // of leaving a box.
    static void guardar(frm_detallematerial* d) {
        d->cmd_aceptar->click();
        asentar();
    }
    // Types into the box and leaves it for the next one.
    static void teclear_y_salir(QLineEdit* caja, const QString& texto, QWidget* siguiente) {
        // The box must have the focus first, since its check runs on losing it. setText() skips
        // the handling of single keys, so the text arrives exactly as given.
        caja->setFocus(Qt::OtherFocusReason);
        caja->setText(texto);
        siguiente->setFocus(Qt::TabFocusReason);
    }

    std::unique_ptr<prueba::VentanaPrincipal> principal;
    frm_bdmateriales_sr* w = nullptr;
};

TEST_F(FrmBdMateriales, ListsTheCatalogueByNameWithItsColumns) {
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Tarifa 2024 válida desde 01.01.2024");
    prueba::comprobar_marco_fijo(marco_de(w), frm_bdmateriales_sr::ancho_twips,
                                 frm_bdmateriales_sr::alto_twips, true);
    EXPECT_EQ(filas(), 68 + 57 + 8);  // named and ours, plumbing, PE-Xc
    EXPECT_EQ(w->ado_materiales_sr->headerData(7, Qt::Horizontal).toString(), "Suministro");
    // The hidden columns are still in the model, so their values can be read although the grid
    // does not show them.
    for (int c : {3, 4, 5, 6}) EXPECT_TRUE(w->data_materiales_sr->isColumnHidden(c));
    EXPECT_FALSE(w->ado_materiales_sr->flags(w->ado_materiales_sr->index(0, 1)) &
                 Qt::ItemIsEditable);
    QStringList nombres;
    for (int i = 0; i < filas(); ++i)
        nombres << w->ado_materiales_sr->valor(i, "material").toString();
    QStringList ordenados = nombres;
    // This plain comparison puts 10 before 2, while the list sorts numbers by value, so the two
    // orders can part further down. Only the first name is compared.
    std::sort(ordenados.begin(), ordenados.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(nombres.first(), ordenados.first());
}

// A filter with text in it locks the other one, whether or not it finds anything; clearing it
// restores the full list and unlocks the other.
TEST_F(FrmBdMateriales, OneFilterAtATime) {
    w->txt_filtroref->setText("58172900340");
    EXPECT_EQ(filas(), 8);
    EXPECT_FALSE(w->txt_filtrodescripcion->isEnabled());
    w->txt_filtroref->setText("no existe");
    EXPECT_EQ(filas(), 0);
    w->txt_filtroref->clear();
    EXPECT_EQ(filas(), 68 + 57 + 8);  // named and ours, plumbing, PE-Xc
    EXPECT_TRUE(w->txt_filtrodescripcion->isEnabled());
    w->txt_filtrodescripcion->setText("colector acero");
    EXPECT_EQ(filas(), 13);
    EXPECT_FALSE(w->txt_filtroref->isEnabled());
    // A lone quote has to be taken as text to look for. It yields an empty list, not an error.
    w->txt_filtrodescripcion->setText("'");
    EXPECT_EQ(filas(), 0);
}

// The filter locked while the other one is typed looks locked: not the yellow of a box
// that takes input.
TEST_F(FrmBdMateriales, ALockedFilterLooksLocked) {
    const auto fondo = [](QLineEdit* c) {
        const QImage i = c->grab().toImage();
        return QColor(i.pixel(5, i.height() / 2));  // beside the centred text
    };
    const QColor amarillo(0xFF, 0xFF, 0xC0);
    // With both filters empty both take input, so this first reading confirms that the sampled
    // pixel shows the box's own yellow.
    EXPECT_EQ(fondo(w->txt_filtrodescripcion), amarillo);
    w->txt_filtroref->setText("58172900340");
    ASSERT_FALSE(w->txt_filtrodescripcion->isEnabled());
    EXPECT_NE(fondo(w->txt_filtrodescripcion), amarillo);
    EXPECT_EQ(fondo(w->txt_filtroref), amarillo);
    w->txt_filtroref->clear();
    w->txt_filtrodescripcion->setText("colector acero");
    ASSERT_FALSE(w->txt_filtroref->isEnabled());
    EXPECT_NE(fondo(w->txt_filtroref), amarillo);
}

// The largest price the catalogue takes shows whole in the grid, at a size that reads,
// even in a column narrowed by hand.
TEST_F(FrmBdMateriales, TheLargestPriceShowsWhole) {
    bd::ejecutar(materiales(), "update Materiales set Precio_un = 1000000 where ref_material = ?",
                 {"581729002144"});
    // The price was written behind the window's back, so the list has to be read again before the
    // row shows it.
    w->actualiza_dgrid();
    w->ir_a_referencia("581729002144");
    const int fila = w->ado_materiales_sr->fila_actual();
    ASSERT_GE(fila, 0);
    prueba::EstiloAnotador estilo;
    // setStyle() does not take ownership and estilo is a local object, so the view is given its
    // default style back at the end of the test.
    w->data_materiales_sr->setStyle(&estilo);
    // 0 leaves the column as the window set it; 12 narrows it to 12 pixels as a user dragging its
    // edge would.
    for (int ancho : {0, 12}) {
        SCOPED_TRACE(ancho);
        if (ancho) w->data_materiales_sr->setColumnWidth(2, ancho);
        w->data_materiales_sr->scrollTo(w->ado_materiales_sr->index(fila, 2));
        // Emptied so that the cell examined comes from the painting that grab() triggers next, not
        // from an earlier pass with another width.
        estilo.celdas.clear();
        w->data_materiales_sr->viewport()->grab();
        ASSERT_TRUE(estilo.celdas.count({fila, 2}));
        const prueba::EstiloAnotador::Celda c = estilo.celdas[{fila, 2}];
        EXPECT_EQ(c.texto, "1000000,00");
        // The two limits work together: the text must fit in its cell, and it may not do so by
        // shrinking below 6 points.
        EXPECT_LE(c.ancho_texto, c.ancho_disponible);
        EXPECT_GE(c.puntos, 6);
    }
    w->data_materiales_sr->setStyle(nullptr);
}

TEST_F(FrmBdMateriales, ModifyRoundsTheSupplyAndKeepsTheReference) {
    // Halves go to the even neighbour: 2,5 is stored as 2 and 3,5 as 4, while 15,68 simply goes up
    // to 16. This applies to modified articles; a new one keeps 15,68 as typed, as
    // ANewArticleNeedsAFreeReferenceAndValidNumbers shows.
    for (const auto& [texto, guardado] : {std::pair{"2,5", 2.0}, {"3,5", 4.0}, {"15,68", 16.0}}) {
        frm_detallematerial* d = modificar("581729002144");
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), "Modificar material");
        EXPECT_FALSE(d->txt_ref_material->isEnabled());
        d->txt_suministro->setText(texto);
        guardar(d);
        EXPECT_FALSE(frm_detallematerial_abierta());
        EXPECT_EQ(buscar_articulo(materiales(), "581729002144")->suministro, guardado);
    }
    // A point typed in the price enters a comma.
    frm_detallematerial* d = modificar("581729002144");
    d->txt_precioun->setFocus(Qt::OtherFocusReason);
    d->txt_precioun->selectAll();
    // Sent as single keys because the point is turned into a comma while typing. The earlier
    // selectAll() makes them replace the old price.
    QTest::keyClicks(d->txt_precioun, "12.5");
    EXPECT_EQ(d->txt_precioun->text(), "12,5");
    guardar(d);
    EXPECT_EQ(buscar_articulo(materiales(), "581729002144")->precio_un, 12.5);
    EXPECT_EQ(w->ado_materiales_sr->texto("ref_material"), "581729002144");
}

// Another user saved the article first: the dialog and the list show it as stored, and a
// second save from there goes through. One the other user deleted is told as deleted.
TEST_F(FrmBdMateriales, AfterAnotherUsersSaveTheStoredArticleIsShownAndASecondSaveSucceeds) {
    const QString ref = "581729002144";
    frm_detallematerial* d = modificar(ref);
    ASSERT_TRUE(d);
    // Written after the dialog has read the article, so the dialog now holds an outdated copy.
    bd::ejecutar(materiales(), "update Materiales set Precio_un = 1.5 where ref_material = ?",
                 {ref});
    d->txt_precioun->setText("2");
    {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        guardar(d);
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto, bd::kOtroUsuario);
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    }
    // A refused save keeps the same dialog open but reloads it: the 2 typed is dropped in favour
    // of the 1.5 stored by the other user.
    ASSERT_EQ(frm_detallematerial_abierta(), d);
    EXPECT_EQ(d->txt_precioun->text(), formato_precio(1.5));
    EXPECT_EQ(w->ado_materiales_sr->texto("ref_material"), ref);
    EXPECT_EQ(w->ado_materiales_sr->valor("Precio_un").toDouble(), 1.5);
    EXPECT_EQ(buscar_articulo(materiales(), ref)->precio_un, 1.5);

    // The dialog now starts from the stored values, so the same change no longer conflicts and is
    // written.
    d->txt_precioun->setText("2");
    guardar(d);
    EXPECT_FALSE(frm_detallematerial_abierta());
    EXPECT_EQ(buscar_articulo(materiales(), ref)->precio_un, 2);
    EXPECT_EQ(w->ado_materiales_sr->valor("Precio_un").toDouble(), 2);

    const QString borrado =
        "El material «581729002144» ha sido eliminado por otro usuario: no se ha guardado nada.";
    d = modificar(ref);
    ASSERT_TRUE(d);
    bd::ejecutar(materiales(), "delete from Materiales where ref_material = ?", {ref});
    d->txt_precioun->setText("3");
    {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        guardar(d);
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto, borrado);
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    }
    // With the article gone there is nothing left to edit, so the dialog closes, the row leaves
    // the list, and the save does not bring the article back.
    EXPECT_FALSE(frm_detallematerial_abierta());
    EXPECT_EQ(w->ado_materiales_sr->buscar("ref_material", ref), -1);
    EXPECT_FALSE(buscar_articulo(materiales(), ref));
}

// "Modificar..." on an article another user deleted after the list was read.
TEST_F(FrmBdMateriales, ModifyingAnArticleAnotherUserDeletedSaysItWasDeleted) {
    const QString ref = "581729002144";
    // The row is selected while the article still exists. The deletion that follows leaves the
    // list out of date until the button is pressed.
    w->ir_a_referencia(ref);
    bd::ejecutar(materiales(), "delete from Materiales where ref_material = ?", {ref});
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    w->cmd_modificar->click();
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().texto,
              "El material «581729002144» ha sido eliminado por otro usuario.");
    EXPECT_FALSE(frm_detallematerial_abierta());
    EXPECT_EQ(w->ado_materiales_sr->buscar("ref_material", ref), -1);
}

TEST_F(FrmBdMateriales, ANewArticleNeedsAFreeReferenceAndValidNumbers) {
    w->cmd_anadir->click();
    frm_detallematerial* d = frm_detallematerial_abierta();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Añadir material");
    EXPECT_TRUE(d->txt_ref_material->isEnabled());
    // A taken reference is told when the box is left.
    {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        d->txt_ref_material->setFocus(Qt::OtherFocusReason);
        d->txt_ref_material->setText("581729002144");
        d->txt_material->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(guion.ultima().texto, kReferenciaExistente);
        EXPECT_EQ(guion.ultima().titulo, "Advertencia");
        // The refusal also returns the focus to the reference box, although the test had moved it
        // to the next one.
        EXPECT_EQ(QApplication::focusWidget(), d->txt_ref_material);
    }
    d->txt_ref_material->setText("990000000001");
    d->txt_material->setText("Artículo de prueba");
    d->txt_precioun->setText("-1");
    {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        // The price box has not had the focus here, so it is the save that finds the -1, tells it
        // and moves the focus to that box.
        guardar(d);
        EXPECT_EQ(QApplication::focusWidget(), d->txt_precioun);
    }
    d->txt_precioun->setText("3");
    d->txt_suministro->setText("15,68");
    d->txt_unidad->setText("UD");
    guardar(d);
    EXPECT_FALSE(frm_detallematerial_abierta());
    // The supply of a new article is stored unrounded, unlike that of a modified one.
    EXPECT_EQ(buscar_articulo(materiales(), "990000000001")->suministro, 15.68);
    EXPECT_EQ(filas(), 68 + 57 + 8 + 1);
    EXPECT_EQ(w->ado_materiales_sr->texto("ref_material"), "990000000001");
}

// A price that is no number, or lies outside 0 to 1 000 000 €, is told as the room editor
// tells its values, and the box gets back the price it held.
TEST_F(FrmBdMateriales, APriceOutsideItsRangeIsToldAndTheOldOneComesBack) {
    frm_detallematerial* d = modificar("581729002144");
    ASSERT_TRUE(d);
    const QString antes = d->txt_precioun->text();
    // One text that is no number, one value below the range, one just above it, and one that reads
    // as a number but is far too large.
    for (const char* texto : {"abc", "-1", "1000001", "1e300"}) {
        SCOPED_TRACE(texto);
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        teclear_y_salir(d->txt_precioun, texto, d->txt_suministro);
        // The script is used up only if the expected message really appeared.
        EXPECT_TRUE(guion.agotado());
        EXPECT_EQ(guion.ultima().texto, "El valor de «Precio UN.» debe estar entre 0 y 1.000.000 €.");
        EXPECT_EQ(d->txt_precioun->text(), antes);
        EXPECT_EQ(QApplication::focusWidget(), d->txt_precioun);
    }
    // Within the range it is kept, and a later refusal brings that one back.
    teclear_y_salir(d->txt_precioun, "1000000", d->txt_suministro);
    EXPECT_EQ(QApplication::focusWidget(), d->txt_suministro);
    {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        teclear_y_salir(d->txt_precioun, "-5", d->txt_suministro);
        // What comes back is the last accepted text, 1000000, and not the price the article had
        // when the dialog opened.
        EXPECT_EQ(d->txt_precioun->text(), "1000000");
    }
    // Saving checks the same range.
    d->txt_precioun->setText("1e300");
    {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        guardar(d);
        EXPECT_EQ(guion.ultima().texto, "El valor de «Precio UN.» debe estar entre 0 y 1.000.000 €.");
    }
    EXPECT_EQ(frm_detallematerial_abierta(), d);
    // The refused value must not have reached the database, even though the dialog stays open with
    // the save requested.
    EXPECT_NE(buscar_articulo(materiales(), "581729002144")->precio_un, 1e300);
}

// The article dialog does what its caption says: asked for another article, or for a new
// one, an open dialog is prepared for that; asked again for the same, it keeps what is typed.
TEST_F(FrmBdMateriales, TheArticleDialogsCaptionSaysWhatItDoes) {
    w->cmd_anadir->click();
    frm_detallematerial* d = frm_detallematerial_abierta();
    ASSERT_TRUE(d);
    d->txt_ref_material->setText("990000000001");
    // A second request for a new article finds the dialog already in that mode, so the reference
    // typed so far survives.
    w->cmd_anadir->click();
    EXPECT_EQ(frm_detallematerial_abierta(), d);
    EXPECT_EQ(d->txt_ref_material->text(), "990000000001");

    // The same dialog object is reused, but its mode changes: the article's data replace what was
    // typed and the reference is locked.
    ASSERT_EQ(modificar("581729002144"), d);
    EXPECT_EQ(d->windowTitle(), "Modificar material");
    EXPECT_EQ(d->txt_ref_material->text(), "581729002144");
    EXPECT_FALSE(d->txt_ref_material->isEnabled());
    EXPECT_TRUE(d->txt_material->text().startsWith("ZORV GRAPA"));

    ASSERT_EQ(modificar("581729002605"), d);
    EXPECT_EQ(d->txt_ref_material->text(), "581729002605");

    w->cmd_anadir->click();
    EXPECT_EQ(d->windowTitle(), "Añadir material");
    EXPECT_TRUE(d->txt_ref_material->isEnabled());
    // A braced list needs one element type, hence the cast of the price box, whose class derives
    // from QLineEdit.
    for (QLineEdit* c : {d->txt_ref_material, d->txt_material,
                         static_cast<QLineEdit*>(d->txt_precioun), d->txt_unidad})
        EXPECT_TRUE(c->text().isEmpty()) << c->objectName().toStdString();
    EXPECT_TRUE(d->txt_textoc->toPlainText().isEmpty());
    // What it saves is what its caption says: a new article.
    d->txt_ref_material->setText("990000000002");
    d->txt_material->setText("Artículo nuevo");
    d->txt_precioun->setText("2");
    guardar(d);
    EXPECT_TRUE(buscar_articulo(materiales(), "990000000002"));
    // The article shown before the switch must still be there: the save adds a row and does not
    // overwrite or rename 581729002605.
    EXPECT_TRUE(buscar_articulo(materiales(), "581729002605"));
}

// After the article dialog the catalogue the user works in stays in front, not the
// window opened first (the main menu).
TEST_F(FrmBdMateriales, TheCatalogueStaysInFrontAfterTheArticleDialog) {
    // The catalogue from SetUp is closed and reopened after the menu, which makes the menu the
    // older window and so the one that could wrongly come to the front.
    cerrar_ventana(w);
    asentar();
    auto* menu = new QWidget;
    new QPushButton("Menú", menu);
    mostrar_ventana_hija(menu, 3000, 2000);
    w = mostrar_frm_bdmateriales_sr(false);
    QMdiArea* area = principal->area();
    // Both ways of closing are tried, saving and cancelling, since each could leave a different
    // window active.
    const std::vector<std::function<void(frm_detallematerial*)>> salidas = {
        [](frm_detallematerial* d) { guardar(d); },
        [](frm_detallematerial* d) {
            d->cmd_cancelar->click();
            asentar();
        },
    };
    for (size_t i = 0; i < salidas.size(); ++i) {
        SCOPED_TRACE(i);
        frm_detallematerial* d = modificar("581729002144");
        ASSERT_TRUE(d);
        d->txt_material->setFocus(Qt::OtherFocusReason);
        // Checked before leaving, so that the later check on the catalogue shows a real change of
        // active window.
        EXPECT_EQ(area->activeSubWindow(), marco_de(d));
        salidas[i](d);
        EXPECT_FALSE(frm_detallematerial_abierta());
        EXPECT_EQ(area->activeSubWindow(), marco_de(w));
    }
}

// Numbers inside names go by their value: the collector of 2 outlets before that of 10.
TEST_F(FrmBdMateriales, NumbersInNamesSortByValue) {
    w->txt_filtrodescripcion->setText("colector acero");
    QStringList nombres;
    for (int i = 0; i < filas(); ++i)
        nombres << w->ado_materiales_sr->valor(i, "material").toString();
    QStringList esperados;
    // 2 to 14 outlets make 13 names, the same number the filter returns. Sorted as plain text,
    // those with 10 to 14 would come before the one with 2.
    for (int n = 2; n <= 14; ++n)
        esperados << QString("ZORV COLECTOR ACERO INOXIDABLE %1 SALIDAS").arg(n);
    EXPECT_EQ(nombres, esperados);
    w->txt_filtrodescripcion->clear();
    const int dos = w->ado_materiales_sr->buscar("material", esperados.first());
    // The names start at 2 outlets, so index 8 is the one with 10. The order has to hold in the
    // unfiltered list as well.
    const int diez = w->ado_materiales_sr->buscar("material", esperados[8]);
    EXPECT_LT(dos, diez);
}

TEST_F(FrmBdMateriales, DeleteAsksAndNeedsARow) {
    w->ir_a_referencia("581729002144");
    const int fila = w->ado_materiales_sr->fila_actual();
    // The test needs an article after the deleted one, because that is the one expected to move up
    // into its row.
    ASSERT_LT(fila + 1, w->ado_materiales_sr->num_filas());
    const QString siguiente = w->ado_materiales_sr->valor(fila + 1, "ref_material").toString();
    {
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::no);
        w->cmd_eliminar->click();
        EXPECT_TRUE(guion.ultima().texto.startsWith("Va a eliminar ZORV GRAPA"));
        EXPECT_TRUE(guion.ultima().no_por_defecto);  // Enter answers No
        EXPECT_EQ(guion.ultima().titulo, "Eliminar Material");
    }
    // Answering No must leave the list at its full 133 rows.
    EXPECT_EQ(filas(), 68 + 57 + 8);  // named and ours, plumbing, PE-Xc
    {
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::si);
        w->cmd_eliminar->click();
    }
    EXPECT_EQ(filas(), 68 + 57 + 8 - 1);
    EXPECT_FALSE(buscar_articulo(materiales(), "581729002144"));
    // The article that took its place is the one selected.
    EXPECT_EQ(w->ado_materiales_sr->fila_actual(), fila);
    EXPECT_EQ(w->ado_materiales_sr->texto("ref_material"), siguiente);
    EXPECT_EQ(w->data_materiales_sr->currentIndex().row(), fila);
    // No reference matches this filter, so the list is empty and neither button has a row to work
    // on.
    w->txt_filtroref->setText("nada");
    for (QToolButton* b : {w->cmd_eliminar, w->cmd_modificar}) {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        b->click();
        EXPECT_EQ(guion.ultima().texto,
                  "No se ha seleccionado ningún material de la base de datos");
    }
}

// Cancelar, Escape and the close box leave the article dialog whatever its price box
// holds, with no message on the way, and write nothing.
TEST_F(FrmBdMateriales, EveryWayOutLeavesTheArticleDialogWritingNothing) {
    // Kept as read before the loop, to compare the stored price after each way out.
    const auto antes = buscar_articulo(materiales(), "581729002144");
    ASSERT_TRUE(antes);
    using Salir = std::function<void(frm_detallematerial*)>;
    // The mouse click goes through press and release, so it can take the focus from the price box
    // as a user's click does; click() would not. That is the case where the price check could get
    // in the way of leaving.
    const std::vector<std::pair<const char*, Salir>> salidas = {
        {"Cancelar",
         [](frm_detallematerial* d) { QTest::mouseClick(d->cmd_cancelar, Qt::LeftButton); }},
        {"Escape",
         [](frm_detallematerial*) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
         }},
        {"cierre", [](frm_detallematerial* d) { prueba::pulsar_cierre(marco_de(d)); }},
    };
    // 3 ways out, 2 modes and 4 prices make 24 runs. The price 7 is valid, so it shows that
    // leaving discards a good value too.
    for (const auto& [nombre, salir] : salidas)
        for (const bool nuevo : {true, false})
            for (const char* precio : {"", "abc", "-1", "7"}) {
                SCOPED_TRACE(std::string(nombre) + (nuevo ? " nuevo «" : " modificar «") + precio +
                             "»");
                frm_detallematerial* d = nullptr;
                if (nuevo) {
                    w->cmd_anadir->click();
                    d = frm_detallematerial_abierta();
                    ASSERT_TRUE(d);
                    d->txt_ref_material->setText("990000000001");
                    d->txt_material->setText("Artículo de prueba");
                } else {
                    d = modificar("581729002144");
                    ASSERT_TRUE(d);
                }
                d->txt_precioun->setFocus(Qt::OtherFocusReason);
                d->txt_precioun->setText(precio);
                {
                    // Created with no expected message and limited to the way out, so that a price
                    // warning raised while leaving is caught here.
                    prueba::DialogosGuion guion;  // any message fails the test
                    salir(d);
                    asentar();
                }
                EXPECT_FALSE(frm_detallematerial_abierta());
                // In the new mode the article must not have been added; in the other one the price
                // must be the one read at the start.
                EXPECT_FALSE(buscar_articulo(materiales(), "990000000001"));
                EXPECT_EQ(buscar_articulo(materiales(), "581729002144")->precio_un,
                          antes->precio_un);
            }
    EXPECT_EQ(filas(), 68 + 57 + 8);
    // Moving to another field still checks the price.
    frm_detallematerial* d = modificar("581729002144");
    ASSERT_TRUE(d);
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    d->txt_precioun->setFocus(Qt::OtherFocusReason);
    d->txt_precioun->setText("abc");
    // Only leaving the dialog skips the check. A click on another field of it still raises the
    // message and returns the focus to the price.
    QTest::mouseClick(d->txt_unidad, Qt::LeftButton);
    EXPECT_TRUE(guion.agotado());
    EXPECT_EQ(QApplication::focusWidget(), d->txt_precioun);
}

// Tab walks the fields in reading order.
TEST_F(FrmBdMateriales, TabGoesThroughTheFieldsInReadingOrder) {
    // Returns the starting widget's name followed by one for each Tab, so 7 steps give 8 names.
    // Each key goes to whichever widget has the focus at that moment.
    auto recorrido = [](QWidget* primero, int pasos) {
        primero->setFocus(Qt::OtherFocusReason);
        QStringList r{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < pasos; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            r << QApplication::focusWidget()->objectName();
        }
        return r;
    };
    EXPECT_EQ(recorrido(w->txt_filtroref, 1),
              QStringList({"txt_filtroref", "txt_filtrodescripcion"}));
    w->cmd_anadir->click();
    frm_detallematerial* d = frm_detallematerial_abierta();
    ASSERT_TRUE(d);
    d->txt_precioun->setText("1");  // a price the box lets go
    // txt_textoc takes several lines, yet Tab has to leave it for the price instead of writing a
    // tab character.
    EXPECT_EQ(recorrido(d->txt_ref_material, 7),
              QStringList({"txt_ref_material", "txt_material", "txt_textoc", "txt_precioun",
                           "txt_suministro", "txt_unidad", "cmd_cancelar", "cmd_aceptar"}));
}

// After an article is added, changed or deleted, the list shown is the one its filter box
// asks for.
TEST_F(FrmBdMateriales, TheListKeepsTheFilterItsBoxShows) {
    w->txt_filtroref->setText("58172900340");
    ASSERT_EQ(filas(), 8);
    // Any row of the filtered list would do; its reference is kept because the saved article must
    // still be the selected one after the list is read again.
    const QString ref = w->ado_materiales_sr->valor(3, "ref_material").toString();
    frm_detallematerial* d = modificar(ref);
    ASSERT_TRUE(d);
    d->txt_precioun->setText("12,5");
    guardar(d);
    EXPECT_EQ(filas(), 8);
    EXPECT_EQ(w->ado_materiales_sr->texto("ref_material"), ref);

    w->cmd_anadir->click();
    d = frm_detallematerial_abierta();
    ASSERT_TRUE(d);
    // This reference does not match the filter, so the new article is stored but the list stays at
    // 8 rows.
    d->txt_ref_material->setText("990000000001");
    d->txt_material->setText("Fuera del filtro");
    d->txt_precioun->setText("2");
    guardar(d);
    EXPECT_EQ(filas(), 8);

    w->txt_filtroref->clear();
    w->txt_filtrodescripcion->setText("colector acero");
    ASSERT_EQ(filas(), 13);
    // The first of the 13 matching articles is deleted, so 12 remain, and the filter text must
    // still be in its box.
    w->ir_a_referencia(w->ado_materiales_sr->valor(0, "ref_material").toString());
    {
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::si);
        w->cmd_eliminar->click();
    }
    EXPECT_EQ(filas(), 12);
    EXPECT_EQ(w->txt_filtrodescripcion->text(), "colector acero");
}

// Prices show their cents, and the decimals they hold beyond them (up to 4).
TEST_F(FrmBdMateriales, PricesShowAtLeastTwoDecimals) {
    // 1.6 is padded to 1,60 and 3 to 3,00, while 0.0455 keeps its four decimals instead of being
    // cut to cents.
    const struct {
        double precio;
        const char* texto;
    } casos[] = {{1.6, "1,60"}, {986.9, "986,90"}, {3, "3,00"}, {0.0455, "0,0455"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        bd::ejecutar(materiales(),
                     "update Materiales set Precio_un = ? where ref_material = '581729002144'",
                     {c.precio});
        w->actualiza_dgrid();
        w->ir_a_referencia("581729002144");
        const int fila = w->ado_materiales_sr->fila_actual();
        ASSERT_GE(fila, 0);
        // The grid and the dialog have to show the same text for the same price.
        EXPECT_EQ(w->ado_materiales_sr->index(fila, 2).data().toString(), c.texto);
        frm_detallematerial* d = modificar("581729002144");
        ASSERT_TRUE(d);
        EXPECT_EQ(d->txt_precioun->text(), c.texto);
        // Closed before the next price, because an open dialog asked again for the same article
        // keeps its contents and would show the previous one.
        d->cmd_cancelar->click();
        asentar();
    }
}

}  // namespace
}  // namespace calvidro
