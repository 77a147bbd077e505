/*
 * Drives the designer list window through its real widgets, inside a shown MDI window and over the
 * fixture's database, and checks what the user sees against what the tables hold. A press on a
 * button may raise a box, which a scripted DialogosGuion answers and records, then change the
 * table or estado(), and may close the window. Closing goes through Qt's deferred deletion, and no
 * event loop runs here, so the tests flush those events before they look for the window. After a
 * successful cerrada() the old window pointer must not be used again.
 */
#include "app/frm_proyectistas.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

#include "app/frm_nuevo.h"
#include "app/mdi.h"
#include "app/proyectistas.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/estado.h"
#include "plataforma/ventanas.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"

// GoogleTest finds PrintTo by argument-dependent lookup, so it stands in the global namespace
// where QString is declared; inside calvidro it would not be found that way, and failures would
// not print the readable text.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

class FrmProyectistas : public prueba::ConBaseDeDatos {
  protected:
    // The base fixture goes first so that the database is there before any window exists; TearDown
    // runs in the opposite order.
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        mdi = std::make_unique<MDI>();
        mdi->show();
    }
    // The main window is destroyed and the pending deletions are delivered while the database is
    // still set up, so no window outlives the data it shows or leaks into the next test.
    void TearDown() override {
        mdi.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConBaseDeDatos::TearDown();
    }
    // Not a plain query: it delivers the pending deletions first, because a closed window may
    // still be waiting to be destroyed. When it returns true, pointers to that window are
    // dangling.
    static bool cerrada() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return frm_proyectistas_abierta() == nullptr;
    }
    // Reads the table itself, not the window's list, so a test can compare the two.
    QStringList nombres() { return listar_proyectistas(datos()); }
    // The name the list shows on its selected line.
    static QString seleccionado(frm_proyectistas* w) {
        return w->dlst_proyectistas->currentIndex().data().toString();
    }
    // Moves the window's cursor, as a click on the list would, without pressing anything. A failed
    // ASSERT_GE leaves this helper, not the test that called it.
    void elegir(frm_proyectistas* w, const QString& nombre) {
        const int fila = w->ado_proyectistas->buscar("nombre", nombre);
        ASSERT_GE(fila, 0) << nombre.toStdString();
        w->ado_proyectistas->ir_a(fila);
    }

    std::unique_ptr<MDI> mdi;
};

TEST_F(FrmProyectistas, OpensFromTheDesignerButtonAsAFixedChildWindow) {
    anadir_proyectista(datos(), "Ana");
    anadir_proyectista(datos(), "Luis");
    entrada_proyecto(modo_crear_proyecto);
    frm_nuevo* nuevo = frm_nuevo_abierta();
    ASSERT_TRUE(nuevo);
    nuevo->cmd_elegirproyectista->click();
    frm_proyectistas* w = frm_proyectistas_abierta();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Listado Proyectistas");
    QMdiSubWindow* marco = marco_de(w);
    ASSERT_TRUE(marco);
    EXPECT_EQ(marco->size(), QSize(twips(4800), twips(3600)));
    // Equal minimum and maximum sizes are what keep the user from resizing the frame.
    EXPECT_EQ(marco->minimumSize(), marco->maximumSize());
    EXPECT_FALSE(marco->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(w->Label10->text(), "Proyectistas:");
    EXPECT_EQ(w->cmd_nuevoproyectista->text(), "&Nuevo");
    EXPECT_EQ(w->cmd_eliminarproyectista->text(), "&Eliminar");
    EXPECT_EQ(w->cmd_asignar->text(), "&Seleccionar");
    // One row of buttons under the list, left to right.
    EXPECT_LT(w->cmd_nuevoproyectista->x(), w->cmd_eliminarproyectista->x());
    EXPECT_LT(w->cmd_eliminarproyectista->x(), w->cmd_asignar->x());
    EXPECT_GT(w->cmd_asignar->y(), w->dlst_proyectistas->geometry().bottom());
    EXPECT_EQ(w->ado_proyectistas->num_filas(), 2);
    // Nothing was chosen yet, so the window itself must start on its first row.
    EXPECT_EQ(seleccionado(w), "Ana");

    // A second press brings the same window forward.
    nuevo->cmd_elegirproyectista->click();
    EXPECT_EQ(frm_proyectistas_abierta(), w);
}

TEST_F(FrmProyectistas, NewDesignerRefusesEmptyAndRepeatedNames) {
    frm_proyectistas* w = mostrar_frm_proyectistas();
    ASSERT_TRUE(w);
    const QString obligatorio = "El nombre del proyectista es un dato obligatorio";
    const QString repetido = "Proyectista ya existente";
    const QString anadido = "Nuevo proyectista añadido con éxito";
    // An empty optional is a cancelled box, while QString() is an accepted empty answer; the
    // window must tell them apart, staying silent for the first and complaining for the second.
    struct Caso {
        std::optional<QString> respuesta;
        QString mensaje;
    };
    {
        // Cancelled (Escape or Cancelar): nothing added and nothing said.
        prueba::DialogosGuion guion;
        guion.responde_entrada(std::nullopt);
        w->cmd_nuevoproyectista->click();
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto, "Introduce el nombre del nuevo proyectista.");
        EXPECT_TRUE(nombres().isEmpty());
        EXPECT_EQ(frm_proyectistas_abierta(), w);
    }
    // The rows build on one another in one table, so their order matters: the lower-case name is
    // refused because the row before it was added, and "Luis" is accepted although "Luis " is
    // already there. Four of the seven end up stored.
    const std::vector<Caso> casos = {
        {QString(), obligatorio},
        {QString("   "), obligatorio},
        {QString("Mª José O'Neill"), anadido},
        {QString("mª josé o'neill"), repetido},  // the table compares without case
        {QString("Luis "), anadido},             // kept exactly as typed
        {QString("Luis"), anadido},
        {QString("Robert'); DROP TABLE proyectistas; --"), anadido},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.respuesta.value_or("<cancelado>").toStdString());
        prueba::DialogosGuion guion;
        guion.responde_entrada(c.respuesta);
        guion.espera_mensaje();
        w->cmd_nuevoproyectista->click();
        // Two boxes, the question and then the message, whether the name was added or refused.
        ASSERT_EQ(guion.mostradas().size(), 2u);
        EXPECT_EQ(guion.mostradas()[0].texto, "Introduce el nombre del nuevo proyectista.");
        EXPECT_EQ(guion.mostradas()[0].titulo, "Nuevo Proyectista");
        EXPECT_EQ(guion.ultima().texto, c.mensaje);
        EXPECT_EQ(guion.ultima().titulo, "Nuevo Proyectista");
        EXPECT_EQ(guion.ultima().icono, Icono::informacion);
        EXPECT_EQ(w->nuevoproyectista, c.respuesta.value_or(QString()));
        // The window stays open and its list shows the table as it now stands.
        EXPECT_EQ(frm_proyectistas_abierta(), w);
        EXPECT_EQ(w->ado_proyectistas->num_filas(), nombres().size());
        if (c.mensaje == anadido) {
            EXPECT_EQ(seleccionado(w), *c.respuesta);
        }
    }
    // Names holding quotes or SQL text must come back letter for letter, in the order they were
    // added.
    EXPECT_EQ(nombres(), QStringList({"Mª José O'Neill", "Luis ", "Luis",
                                      "Robert'); DROP TABLE proyectistas; --"}));
    // existe_proyectista takes its name from this member, so the test sets it by hand. The second
    // name differs from the stored one even in É against é, so ignoring case has to reach accented
    // letters too.
    w->nuevoproyectista = "MARÍA JOSÉ";
    EXPECT_FALSE(w->existe_proyectista());
    w->nuevoproyectista = "mª JOSÉ o'neill";
    EXPECT_TRUE(w->existe_proyectista());
}

TEST_F(FrmProyectistas, DeleteAsksAndClosesOnYes) {
    anadir_proyectista(datos(), "Ana");
    anadir_proyectista(datos(), "Mª José O'Neill");
    // A project that names the designer keeps its copy of the name.
    bd::ejecutar(datos(),
                 "insert into DatosProyecto (num_proyecto, fecha, proyectista) values ('1', "
                 "'2024-01-01', 'Mª José O''Neill')");
    frm_proyectistas* w = mostrar_frm_proyectistas();
    elegir(w, "Mª José O'Neill");
    {
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::no);
        w->cmd_eliminarproyectista->click();
        EXPECT_EQ(guion.ultima().texto,
                  "El proyectista Mª José O'Neill va a ser eliminado. ¿Continuar?");
                  EXPECT_TRUE(guion.ultima().no_por_defecto);  // Enter answers No
        EXPECT_EQ(guion.ultima().titulo, "Eliminar Proyectista");
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    }
    EXPECT_EQ(frm_proyectistas_abierta(), w);
    EXPECT_EQ(nombres().size(), 2);
    {
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::si);
        w->cmd_eliminarproyectista->click();
    }
    EXPECT_TRUE(cerrada());
    EXPECT_EQ(nombres(), QStringList({"Ana"}));
    // The project row holds the name as text of its own, so deleting the designer must leave it
    // alone.
    EXPECT_EQ(bd::valor(datos(), "select proyectista from DatosProyecto").toString(),
              "Mª José O'Neill");
}

TEST_F(FrmProyectistas, SelectFillsTheNewProjectAndTheState) {
    anadir_proyectista(datos(), "Ana");
    anadir_proyectista(datos(), "Mª José O'Neill");
    entrada_proyecto(modo_crear_proyecto);
    frm_nuevo* nuevo = frm_nuevo_abierta();
    ASSERT_TRUE(nuevo);
    frm_proyectistas* w = mostrar_frm_proyectistas();
    elegir(w, "Mª José O'Neill");
    EXPECT_EQ(seleccionado(w), "Mª José O'Neill");
    // This script lives to the end of the test, so the last check covers both selections, by click
    // and by Enter.
    prueba::DialogosGuion guion;  // no box expected
    w->cmd_asignar->click();
    EXPECT_TRUE(cerrada());
    EXPECT_EQ(estado().proyectista_proyecto, "Mª José O'Neill");
    EXPECT_EQ(nuevo->txt_proyectista->text(), "Mª José O'Neill");
    // Held by the new row, stored only when the project-data window stores it.
    EXPECT_EQ(nuevo->ado_nuevoproyecto->texto("proyectista"), "Mª José O'Neill");
    EXPECT_FALSE(bd::existe(datos(), "select 1 from DatosProyecto"));

    // Enter presses "Seleccionar".
    w = mostrar_frm_proyectistas();
    elegir(w, "Ana");
    // The key goes to the list, not to the button, which shows that Enter works from where the
    // focus normally is.
    QTest::keyClick(w->dlst_proyectistas, Qt::Key_Return);
    EXPECT_TRUE(cerrada());
    EXPECT_EQ(nuevo->txt_proyectista->text(), "Ana");
    EXPECT_TRUE(guion.mostradas().empty());
}

TEST_F(FrmProyectistas, SelectAfterTheProjectWindowClosedOnlySetsTheState) {
    anadir_proyectista(datos(), "Ana");
    entrada_proyecto(modo_crear_proyecto);
    frm_proyectistas* w = mostrar_frm_proyectistas();
    // The project window goes while the designer list stays open, so the selection that follows
    // has no form to fill and must not open one.
    frm_nuevo_abierta()->cerrar();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frm_nuevo_abierta(), nullptr);
    w->cmd_asignar->click();
    EXPECT_TRUE(cerrada());
    EXPECT_EQ(estado().proyectista_proyecto, "Ana");
    EXPECT_EQ(frm_nuevo_abierta(), nullptr);
    EXPECT_EQ(mdi->area()->subWindowList().size(), 0);

    // Nor into a stored project only being browsed.
    bd::ejecutar(datos(),
                 "insert into DatosProyecto (num_proyecto, fecha, proyectista, tipoproyecto) "
                 "values ('1', '2024-01-01', 'Luis', 'PSR')");
    entrada_proyecto(modo_cargar_proyecto);
    frm_nuevo* nuevo = frm_nuevo_abierta();
    ASSERT_TRUE(nuevo);
    // "Ana" is the chosen row, yet the loaded project must keep "Luis" and its row must not count
    // as edited.
    mostrar_frm_proyectistas()->cmd_asignar->click();
    EXPECT_EQ(nuevo->txt_proyectista->text(), "Luis");
    EXPECT_FALSE(nuevo->ado_nuevoproyecto->hay_cambios());
}

TEST_F(FrmProyectistas, WithNoDesignerDeleteAndSelectDoNothing) {
    estado().proyectista_proyecto = "Antes";
    frm_proyectistas* w = mostrar_frm_proyectistas();
    // With an empty table there is no current row, so both buttons must return before asking,
    // closing the window or overwriting the designer held in the state.
    EXPECT_FALSE(w->ado_proyectistas->hay_fila());
    prueba::DialogosGuion guion;  // no box expected
    w->cmd_eliminarproyectista->click();
    w->cmd_asignar->click();
    EXPECT_EQ(frm_proyectistas_abierta(), w);
    EXPECT_EQ(estado().proyectista_proyecto, "Antes");
}

}  // namespace
}  // namespace calvidro
