/*
 * Drives the zone-assigning window through its grid and buttons and checks the result in the grid,
 * in the table Temporal_Colectores and in the windows that follow. The fixture stores one project
 * and makes it the current one; each test inserts its collector rows before opening the window,
 * then types zones or presses a button. Answers to message boxes are queued in a DialogosGuion
 * before the action that shows the box, and read back afterwards. The last test leaves the zone
 * window closed and works on the budget window with the same fixture.
 */
#include "budget/frm_definirzonas.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QTest>
#include <memory>

#include "budget/dialogo_eleccion.h"
#include "budget/entrada_presupuesto.h"
#include "budget/frm_presupuestar.h"
#include "budget/frm_regulacion.h"
#include "data/bd.h"
#include "data/enlace_controles.h"
#include "data/enlace.h"
#include "data/estado.h"
#include "plataforma/escritorio.h"
#include "plataforma/ventanas.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/escritorio_prueba.h"
#include "support/modal.h"
#include "support/rejilla.h"
#include "support/ventana_principal.h"

namespace calvidro {
namespace {

// A project without a city: its budget window opens on its lines without computing.
class Zonas : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        principal = std::make_unique<prueba::VentanaPrincipal>();
        // Activation is asynchronous, so the test waits for it: typed keys need an active window
        // with focus. The assertion is fatal, so without it the test body is skipped instead of
        // failing on keys that went nowhere.
        principal->area()->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(principal->area()->window()));
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, tipoproyecto) values ('P', 'PSR')");
        estado().num_proyecto_actual = "P";
    }
    // Undoes SetUp backwards. The subwindows go while the main window and its area still exist,
    // pending deletions are run next, and the base fixture comes last because the windows work on
    // its data.
    void TearDown() override {
        if (w) w->close();
        for (QMdiSubWindow* s : principal->area()->subWindowList()) delete s;
        prueba::asentar();
        principal.reset();
        ConBaseDeDatos::TearDown();
    }
    // The arguments run floor, collector number, outlets, while the statement binds outlets first:
    // colector(2, 1, 5) stores n_salidas 5, planta 2, ncol 1. Without a zone the empty QVariant is
    // stored as null, the state of a collector still to be assigned.
    void colector(int planta, int ncol, int salidas, const QVariant& zona = {}) {
        bd::ejecutar(datos(),
                     "insert into Temporal_Colectores (n_salidas, m2, planta, ncol, zona, caudal) "
                     "values (?, 12.5, ?, ?, ?, 300)",
                     {salidas, planta, ncol, zona});
    }
    // Column 4 is "Zona", the one editable column. The index is asked from the model at each use,
    // since an index kept across a model reset would no longer be valid.
    QModelIndex celda_zona(int fila) const { return w->ado_colectores->index(fila, 4); }
    void zona(int fila, const QString& texto) {
        prueba::teclear_celda(w->data_colectores, celda_zona(fila), texto);
    }
    // The stored zones as text, "null" for none.
    QStringList zonas_guardadas() {
        // Reads the table and not the model, so it shows whether a typed zone was really written.
        QStringList r;
        for (const QSqlRecord& f :
             bd::filas(datos(), "select zona from Temporal_Colectores order by planta, ncol"))
            r << (f.value(0).isNull() ? QString("null") : f.value(0).toString());
        return r;
    }

    std::unique_ptr<prueba::VentanaPrincipal> principal;
    // Turns null when the window is destroyed, which lets tests tell a deleted window from a
    // hidden one and lets TearDown skip one that is gone.
    QPointer<frm_definirzonas> w;
};

TEST_F(Zonas, TheWindowItsGridByFloorAndTheHelp) {
    // Inserted as floors 2, 0, 1, so that reading 0, 1, 2 from the grid proves a sort and not the
    // order of insertion.
    colector(2, 1, 5);
    colector(0, 2, 7);
    colector(1, 1, 3);
    w = mostrar_frm_definirzonas();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Definir zonas de regulación");
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->size(), QSize(twips(7500), twips(6735)));
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(w->fra_colectores->title(), "Listado de Colectores");
    EXPECT_TRUE(w->Label2->text().contains("Defina en la columna \"Zona\" de la siguiente tabla"));
    EXPECT_TRUE(w->Label1->font().bold());

    QTableView* g = w->data_colectores;
    const auto* m = g->model();
    ASSERT_EQ(m->columnCount(), 7);
    // Five captions for columns 0 to 4. Column 5 is hidden and skipped before its caption or width
    // is looked at, so its width 0 is a filler; column 6 has its caption in the loop, as
    // titulos[6] would lie past the end.
    const QStringList titulos{"NºSalidas", "m2 Cubiertos", "Planta", "NºColector", "Zona"};
    const int anchos[] = {1000, 1400, 750, 1200, 700, 0, 1400};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(g->isColumnHidden(c), c == 5) << c;
        if (c == 5) continue;
        EXPECT_EQ(m->headerData(c, Qt::Horizontal).toString(),
                  c == 6 ? QString("Caudal l/h") : titulos[c]);
        EXPECT_EQ(g->columnWidth(c), twips(anchos[c])) << c;
        EXPECT_EQ(m->flags(m->index(0, c)).testFlag(Qt::ItemIsEditable), c == 4) << c;
    }
    EXPECT_TRUE(enlace::celdas_centradas(g));
    // By floor.
    EXPECT_EQ(m->index(0, 2).data().toString(), "0");
    EXPECT_EQ(m->index(1, 2).data().toString(), "1");
    EXPECT_EQ(m->index(2, 2).data().toString(), "2");

    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    QTest::mouseClick(w->img_bombilla, Qt::LeftButton);
    EXPECT_EQ(guion.ultima().titulo, "Ayuda");
    EXPECT_EQ(guion.ultima().icono, Icono::informacion);
    EXPECT_EQ(guion.ultima().texto.count('\n'), 7);
    EXPECT_TRUE(guion.ultima().texto.endsWith("termostato de seguridad...)."));
}

TEST_F(Zonas, EveryCollectorNeedsAZoneBeforeTheBudget) {
    colector(0, 1, 4);
    colector(0, 2, 4);
    colector(1, 1, 7);
    w = mostrar_frm_definirzonas();
    ASSERT_TRUE(w);
    prueba::DialogosGuion guion;
    // The second zone missing fails whatever the third holds.
    zona(0, "1");
    zona(2, "2");
    guion.espera_mensaje();
    w->cmd_siguiente->click();
    EXPECT_EQ(guion.ultima().texto, "Se debe asignar un número de zona a cada colector.");
    EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(frm_presupuestar_abierta(), nullptr);
    // Typed zones are kept in their rows.
    EXPECT_EQ(zonas_guardadas(), QStringList({"1", "null", "2"}));

    // What is no whole number is refused and the cell keeps its value; no range test.
    guion.espera_mensaje();
    zona(0, "1,5");
    EXPECT_EQ(guion.ultima().texto, "La zona debe ser un número entero.");
    guion.espera_mensaje();
    zona(0, "uno");
    EXPECT_EQ(celda_zona(0).data().toString(), "1");
    // Zones need not follow on from each other, and 0 counts as assigned: with 0, 1 and 17 stored
    // the button goes on. The check for a missing zone must therefore look for null, not for zero.
    zona(1, "1");
    zona(2, "17");
    zona(0, "0");
    EXPECT_EQ(zonas_guardadas(), QStringList({"0", "1", "17"}));
    EXPECT_TRUE(guion.agotado());
    w->cmd_siguiente->click();
    prueba::asentar();
    // The window has been destroyed and not merely hidden, or the QPointer would still hold it.
    EXPECT_FALSE(w);
    ASSERT_NE(frm_presupuestar_abierta(), nullptr);
    frm_presupuestar_abierta()->cerrar_sin_preguntar();
}

TEST_F(Zonas, OnesAndTwoPassAndTheGridNeitherAddsNorDeletes) {
    // Two collectors share zone 1: a repeated zone is valid.
    colector(0, 1, 4, 1);
    colector(0, 2, 4, 1);
    colector(1, 1, 7, 2);
    w = mostrar_frm_definirzonas();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->zonas_validadas());
    QTest::keyClick(w->data_colectores, Qt::Key_Delete);
    QTest::keyClick(w->data_colectores, Qt::Key_Insert);
    EXPECT_EQ(w->ado_colectores->num_filas(), 3);
    w->cmd_siguiente->click();
    prueba::asentar();
    ASSERT_NE(frm_presupuestar_abierta(), nullptr);
    frm_presupuestar_abierta()->cerrar_sin_preguntar();
}

// With no rows, no collector lacks a zone, yet the same warning is expected. A check that only
// loops over the rows looking for a gap would let the empty list pass.
TEST_F(Zonas, AnEmptyListOpensNothing) {
    w = mostrar_frm_definirzonas();
    ASSERT_TRUE(w);
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    w->cmd_siguiente->click();
    EXPECT_EQ(guion.ultima().texto, "Se debe asignar un número de zona a cada colector.");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(frm_presupuestar_abierta(), nullptr);
}

TEST_F(Zonas, AnteriorShowsTheRegulationDialog) {
    colector(0, 1, 4);
    w = mostrar_frm_definirzonas();
    ASSERT_TRUE(w);
    bool vista = false;
    // Registered before the click, because the regulation dialog is worked from inside this
    // callback. The flag shows that the callback ran; without it the expectation inside could be
    // skipped unnoticed.
    prueba::al_abrirse<frm_regulacion>([&](frm_regulacion* r) {
        vista = true;
        EXPECT_FALSE(w && w->isVisible());
        r->cmd_aceptar->click();
    });
    w->cmd_anterior->click();
    prueba::asentar();
    EXPECT_TRUE(vista);
    EXPECT_FALSE(w);
}

// The budget window's schematic button and box operations.
TEST_F(Zonas, TheBudgetWindowsSchematicAndBoxes) {
    ASSERT_TRUE(abrir_frm_presupuestar());
    frm_presupuestar* p = frm_presupuestar_abierta();
    ASSERT_TRUE(p);
    {
        prueba::DialogosGuion guion;
        prueba::EscritorioDePrueba escritorio;
        establecer_escritorio(&escritorio);
        guion.espera_mensaje();
        p->cmd_esquema_click();  // nothing chosen yet
        EXPECT_EQ(guion.ultima().texto, "Esquema no disponible.");
        EXPECT_EQ(guion.ultima().titulo, "Esquema");
        EXPECT_TRUE(escritorio.abiertos.isEmpty());
        // The desktop object ends with this block, so the global pointer to it is cleared first.
        establecer_escritorio(nullptr);
    }
    for (int pos : {10, 20})
        bd::ejecutar(datos(),
                     "insert into Presupuestos (id_presupuesto, num_proyecto, pos, material) "
                     "values (3, 'P', ?, ?)",
                     {pos, pos == 10 ? "CAJA 550" : "TUBO"});
    // Both lines and collectors are inserted while the budget window is already open. The grid's
    // count of 3 at the end therefore also shows that its model has caught up with the table.
    colector(0, 1, 4);
    colector(0, 2, 8);
    p->buscar_cajas_y_eliminar();
    p->incluir_cajas_gimc_mas_colector();
    EXPECT_EQ(p->ultima_pos, 50);
    EXPECT_EQ(p->ado_presupuesto->num_filas(), 3);
    EXPECT_EQ(p->ado_presupuesto->valor(2, "referencia_material").toString(), "581729002607");
    p->cerrar_sin_preguntar();
}

}  // namespace
}  // namespace calvidro
