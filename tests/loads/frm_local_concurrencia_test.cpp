// The room editor with another program working on the same project.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>

#include "data/bd.h"
#include "data/operaciones_proyecto.h"
#include "data/enlace.h"
#include "data/estado.h"
#include "loads/entrada_locales.h"
#include "loads/frm_local.h"
#include "loads/locales.h"
#include "plataforma/caja_numero.h"
#include "recorrido/anfitrion.h"
#include "recorrido/paso_asistente.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/otra_instancia.h"

// Readable texts in failure messages.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

// Runs the room editor on one connection while a second connection plays another program on the
// same project, and checks what each side's writes leave in the tables and on screen. The fixture
// seeds project P-1 and opens that second connection. A test stores rooms, opens the window so
// that it reads them, changes or deletes data through the other connection, and then acts in the
// window. That order matters: a change made before the window opens would simply be read and no
// conflict would arise. Expected dialogs are scripted beforehand, and results are read back
// through the first connection.
class FrmLocalDosProgramas : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        // Has to precede the base set-up, so that a leftover window is destroyed before the
        // database is prepared for this test.
        cerrar_ventana();  // one a test before may have left open
        ConBaseDeDatos::SetUp();
        ASSERT_TRUE(usuario_a.isValid());
        a = prueba::otra_instancia(datos(), usuario_a.path());
        bd::ejecutar(
            datos(),
            "insert into DatosProyecto (num_proyecto, tipoproyecto) values ('P-1', 'PSR')");
        estado().num_proyecto_actual = "P-1";
    }
    void TearDown() override {
        // The window goes first, while both connections and the base fixture are still up; the
        // second connection is then closed before the base tear-down.
        cerrar_ventana();
        bd::cerrar_conexion(a);
        ConBaseDeDatos::TearDown();
    }
    static void cerrar_ventana() {
        // Deleting a null pointer does nothing, so this also serves when no window is open. The
        // posted deferred deletions are then run by hand, because no event loop is turning here to
        // carry them out.
        delete frm_local_abierta();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Builds a room with its required values filled in. The id doubles as the room number on floor
    // 0, so rooms with different ids do not clash on floor and number unless a test changes them.
    static Local sala(long long id, const QString& nombre) {
        Local l;
        l.num_proyecto = "P-1";
        l.id_local = id;
        l.planta = 0;
        l.local = id;
        l.denominacion = nombre;
        l.tipo_local = "Salón";
        l.temp_interior = 20;
        l.superficie = 12;
        l.altura = 2.5;
        l.sup_muebles = 0;
        l.pavimento = "Parquet 20mm";
        l.r_pavimento = 0.1;
        return l;
    }
    // The other program changes the room as its own editor does: from the row it read.
    void a_cambia(long long id, const QString& nombre, double superficie) {
        const auto leida = bd::primera_fila(a, "select * from Locales where id_local = ?", {id});
        ASSERT_TRUE(leida);
        // The dereference relies on the assertion above having found the row. A failed assertion
        // leaves just this helper, not the test that called it.
        Local l = *leer_local(a, id);
        l.denominacion = nombre;
        l.superficie = superficie;
        // The callback hands back each column as it was read before the edit, which is what the
        // save compares with the stored row. An empty string means the room was stored.
        ASSERT_EQ(guardar_local(a, l, [&](const QString& c) { return leida->value(c); }), "");
    }
    frm_local* abrir() {
        // EXPECT is used because ASSERT needs a function returning void; callers must therefore
        // check the returned pointer themselves. The window is made active so that focus changes
        // reach its boxes as they would for a user.
        EXPECT_TRUE(abrir_frm_local());
        frm_local* w = frm_local_abierta();
        if (w) {
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }
    static void escribir(frm_local* w, QLineEdit* caja, const QString& texto) {
        caja->setFocus(Qt::OtherFocusReason);
        caja->setText(texto);
        // Moving the focus away is what makes the box run its leaving checks. The floor box is the
        // destination, so it cannot be the box being typed into.
        w->txt_planta->setFocus(Qt::TabFocusReason);
    }
    QString guardada(long long id) {
        return bd::valor(datos(), "select denominacion from Locales where id_local = ?", {id})
            .toString();
    }

    QTemporaryDir usuario_a;
    QString a;  // the other program's connection
};

// The window opens with «Salón», area 12; the other program then stores «Salón de A», area 30. The
// first attempt to store «Salón de B» is refused and reloads the row, and the second, made from
// that reloaded row, succeeds.
TEST_F(FrmLocalDosProgramas, ARoomTheOtherProgramStoredMeanwhileIsShownNotOverwritten) {
    ASSERT_EQ(guardar_local(datos(), sala(1, "Salón")), "");
    frm_local* w = abrir();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->txt_denominacion->text(), "Salón");

    a_cambia(1, "Salón de A", 30);
    escribir(w, w->txt_denominacion, "Salón de B");
    {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        w->cmd_nuevo->click();
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto, bd::kOtroUsuario);
        // The details name the room as the user knows it, not the table it is kept in.
        EXPECT_FALSE(guion.ultima().detalles.contains("Locales"))
            << guion.ultima().detalles.toStdString();
        // The name expected is the one the window originally read, neither the other program's new
        // name nor the text just typed. The closing quote mark matters: «Salón de A» would not
        // match.
        EXPECT_TRUE(guion.ultima().detalles.contains("«Salón»"))
            << guion.ultima().detalles.toStdString();
    }
    EXPECT_EQ(guardada(1), "Salón de A");
    EXPECT_EQ(bd::valor(datos(), "select superficie from Locales where id_local = 1").toDouble(),
              30);
    // The window shows the room as the other program left it, and no new room.
    EXPECT_EQ(w->txt_idlocal->text(), "1");
    EXPECT_EQ(w->txt_denominacion->text(), "Salón de A");
    EXPECT_EQ(w->txt_superficie->text(), "30");
    // One row shows that the refused save also stopped the button's second half, which is to begin
    // a new room.
    EXPECT_EQ(w->ado_local->num_filas(), 1);
    EXPECT_FALSE(w->ado_local->hay_cambios());

    // From the current row the change goes through.
    escribir(w, w->txt_denominacion, "Salón de B");
    w->cmd_nuevo->click();
    EXPECT_EQ(guardada(1), "Salón de B");
    // Two rows: the stored room and the new one that the button begins once the save has gone
    // through.
    EXPECT_EQ(w->ado_local->num_filas(), 2);
}

// Room 1 is deleted under the user's edit. The save must not insert it again, and the window moves
// on to room 2, the one that remains.
TEST_F(FrmLocalDosProgramas, ARoomTheOtherProgramDeletedWhileTypedInIsToldAsDeleted) {
    ASSERT_EQ(guardar_local(datos(), sala(1, "Salón")), "");
    ASSERT_EQ(guardar_local(datos(), sala(2, "Cocina")), "");
    frm_local* w = abrir();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->txt_denominacion->text(), "Salón");

    eliminar_local(a, 1);
    escribir(w, w->txt_denominacion, "Salón grande");
    {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        w->cmd_nuevo->click();
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto,
                  "El local «Salón» ha sido eliminado por otro usuario: no se ha guardado nada.");
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    }
    EXPECT_FALSE(bd::existe(datos(), "select 1 from Locales where id_local = 1"));
    // The rooms left are shown, and no new room was begun.
    EXPECT_EQ(w->ado_local->num_filas(), 1);
    EXPECT_EQ(w->txt_idlocal->text(), "2");
    EXPECT_EQ(w->txt_denominacion->text(), "Cocina");
    EXPECT_FALSE(w->ado_local->hay_cambios());
}

// An id is offered when a new room begins but is not reserved. Here both programs hold id 2; the
// other stores first, so the editor's room ends up under id 3 and neither room is lost.
TEST_F(FrmLocalDosProgramas, ANewRoomWhoseIdTheOtherProgramTookGetsAnotherOne) {
    ASSERT_EQ(guardar_local(datos(), sala(1, "Salón")), "");
    frm_local* w = abrir();
    ASSERT_TRUE(w);
    w->cmd_nuevo->click();  // the room shown is stored as it is; a new one, id 2
    ASSERT_EQ(w->txt_idlocal->text(), "2");
    Local de_a = sala(2, "Cocina de A");
    // The editor's new room is also number 2 on floor 0. Without this change the two would clash
    // on floor and number as well, which is a different refusal from the one tested here.
    de_a.local = 5;  // a number of its own: only the id is taken
    ASSERT_EQ(guardar_local(a, de_a), "");

    w->txt_denominacion->setText("Dormitorio de B");
    escribir(w, w->txt_superficie, "10");
    w->cmd_nuevo->click();
    EXPECT_EQ(guardada(2), "Cocina de A");
    EXPECT_EQ(guardada(3), "Dormitorio de B");
}

// Calls the save directly, without a window, to pin down which differences count as a conflict.
// Each case starts again from one freshly stored room.
TEST_F(FrmLocalDosProgramas, StoringARoomComparesWhatTheEditorShowsAsItWasRead) {
    struct Caso {
        const char* nombre;
        const char* otro_hace;  // on the other program's connection
        bool rechazado;
    };
    const Caso casos[] = {
        {"cambia el nombre", "update Locales set denominacion = 'De A' where id_local = 1", true},
        {"cambia la superficie", "update Locales set superficie = 40 where id_local = 1", true},
        {"borra el local", "delete from Locales where id_local = 1", true},
        // A column of a later step is no part of the room the editor writes.
        {"fija la distancia", "update Locales set d_a_colector = 7 where id_local = 1", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        bd::ejecutar(datos(), "delete from Locales");
        ASSERT_EQ(guardar_local(datos(), sala(1, "Salón")), "");
        // Read before the other program acts, so the save compares against values that are already
        // out of date.
        const auto leida = bd::primera_fila(datos(), "select * from Locales where id_local = 1");
        bd::ejecutar(a, c.otro_hace);
        // Taken after the other program's change: a refused save has to leave exactly this state.
        // For the deleted room it holds no rows, so the size check below proves that nothing was
        // inserted again.
        const auto antes = bd::filas(datos(), "select * from Locales");
        Local l = sala(1, "De B");
        const auto guardar = [&] {
            return guardar_local(datos(), l, [&](const QString& col) { return leida->value(col); });
        };
        if (c.rechazado) {
            EXPECT_THROW(guardar(), bd::ErrorConcurrencia);
            const auto despues = bd::filas(datos(), "select * from Locales");
            ASSERT_EQ(despues.size(), antes.size());
            for (size_t i = 0; i < antes.size(); ++i) EXPECT_EQ(despues[i], antes[i]);
        } else {
            EXPECT_EQ(guardar(), "");
            EXPECT_EQ(guardada(1), "De B");
            // The save goes through without writing back the old distance: the 7 set by the other
            // program survives alongside the new name.
            EXPECT_EQ(bd::valor(datos(), "select d_a_colector from Locales").toInt(), 7);
        }
    }
    // A new room under an id the other program has just stored leaves that room alone.
    EXPECT_THROW(guardar_local(datos(), sala(1, "Nuevo de B")), bd::ErrorConcurrencia);
    // This name was left by the last case of the table, the one whose save was accepted.
    // Reordering the cases would change what is expected here.
    EXPECT_EQ(guardada(1), "De B");
}

// The other program deletes the project while the rooms are shown. Whatever the user does
// next (moves on, stores a room, chooses another, deletes one) meets it once: the project is
// named, the window closes, the status bar no longer names it and the main menu is back.
TEST_F(FrmLocalDosProgramas, AProjectTheOtherProgramDeletedIsToldOnceAndLetGo) {
    // Installs counting callbacks for as long as it lives and puts an empty host back when
    // destroyed, so no callback keeps a reference to a counter that has gone out of scope, even if
    // an assertion leaves the test early.
    struct Anfitrion_de_prueba {
        Anfitrion_de_prueba(int& lineas, int& menus) {
            Anfitrion h;
            h.ocultar_linea_proyecto = [&lineas] { ++lineas; };
            h.menu_sin_pasos = [&menus] { ++menus; };
            establecer_anfitrion(h);
        }
        ~Anfitrion_de_prueba() { establecer_anfitrion({}); }
    };
    int lineas_ocultadas = 0, menus = 0;
    // Declared after the counters it refers to, so it is destroyed before them.
    const Anfitrion_de_prueba anfitrion(lineas_ocultadas, menus);
    const struct {
        const char* paso;
        std::function<void(frm_local*)> hacer;
        bool en_nuevo = false;  // from a new room, begun before the project went
    } pasos[] = {
        {"Siguiente Paso", [](frm_local* w) { w->cmd_sgte->click(); }},
        {"Siguiente Paso, a room typed into",
         [](frm_local* w) {
             escribir(w, w->txt_denominacion, "Salón grande");
             w->cmd_sgte->click();
         }},
        {"Crear Nuevo Local, a new room typed",
         [](frm_local* w) {
             w->txt_denominacion->setText("Baño");
             escribir(w, w->txt_superficie, "6");
             w->cmd_nuevo->click();
         },
         true},
        {"Enter in a box",
         [](frm_local* w) {
             w->txt_denominacion->setFocus(Qt::OtherFocusReason);
             QTest::keyClick(w->txt_denominacion, Qt::Key_Return);
         }},
        {"another room, from a room typed into",
         [](frm_local* w) {
             escribir(w, w->txt_denominacion, "Salón grande");
             w->data_locales->selectRow(1);
             QCoreApplication::processEvents();
         }},
        {"Delete on a room",
         [](frm_local* w) {
             w->data_locales->setFocus(Qt::OtherFocusReason);
             // No answer is scripted for the usual delete question. The single message expected
             // below shows that the missing project is reported instead of that question being
             // asked.
             QTest::keyClick(w->data_locales, Qt::Key_Delete);
         }},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.paso);
        cerrar_ventana();
        bd::ejecutar(datos(), "delete from Locales");
        bd::ejecutar(datos(), "delete from DatosProyecto");
        bd::ejecutar(
            datos(),
            "insert into DatosProyecto (num_proyecto, tipoproyecto) values ('P-1', 'PSR')");
        ASSERT_EQ(guardar_local(datos(), sala(1, "Salón")), "");
        ASSERT_EQ(guardar_local(datos(), sala(2, "Cocina")), "");
        // Needed on each pass, because the pass before ends with the current project cleared.
        estado().num_proyecto_actual = "P-1";
        frm_local* w = abrir();
        ASSERT_TRUE(w);
        // Done while the project still exists, so that room 1 is stored normally and the new room
        // is begun before the deletion.
        if (p.en_nuevo) w->cmd_nuevo->click();
        eliminar_proyecto(a, "P-1");
        // Reset after opening the window, so that just the calls caused by the action are counted.
        lineas_ocultadas = menus = 0;
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        p.hacer(w);
        // Lets the closed window really be destroyed, so that the check for no open window sees
        // the final state.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto,
                  "El proyecto «P-1» ha sido eliminado o renumerado por otro usuario. Para "
                  "seguir, abra el proyecto desde Archivo → Cargar Proyecto.");
        EXPECT_EQ(guion.ultima().titulo, "Advertencia");
        EXPECT_EQ(frm_local_abierta(), nullptr);
        EXPECT_TRUE(pasos_abiertos().empty());
        EXPECT_TRUE(estado().num_proyecto_actual.isEmpty());
        // At least one call is required, not exactly one: letting the project go may ask for the
        // same change more than once.
        EXPECT_GE(lineas_ocultadas, 1);
        EXPECT_GE(menus, 1);
        // The rooms went with the project, and neither the edited room nor the new one was written
        // back without it.
        EXPECT_FALSE(bd::existe(datos(), "select 1 from Locales"));
    }
}

}  // namespace
}  // namespace calvidro
