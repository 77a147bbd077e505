/*
 * Tests the extended load window, where the user goes through the rooms of a project and fills in
 * their characteristics on panels. A small test panel replaces the real boxes: the window hands it
 * the record of the room shown and collects the record again when it saves, so a test "types" by
 * setting the panel's fields. The tests then change row, close the window or press a button, and
 * read Cargas_Local to see what was stored. Answers and expected messages must be queued in the
 * scripted dialogs before the action that raises them.
 */
#include "loads/frm_cargas.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>
#include <string>

#include "data/bd.h"
#include "data/enlace.h"
#include "data/estado.h"
#include "loads/frm_calculando.h"
#include "loads/frm_local.h"
#include "loads/locales.h"
#include "plataforma/escritorio.h"
#include "plataforma/rutas.h"
#include "plataforma/ventanas.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/escritorio_prueba.h"
#include "support/ventana_principal.h"

// GoogleTest finds PrintTo by argument-dependent lookup, so it must sit in the global namespace,
// where QString lives. With it, failures show the text itself.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

// Stands for a panel: one wall U-value and the floor type as its boxes would hold them.
class PanelDePrueba final : public PanelCargas {
  public:
    // Copies out the two fields under test and keeps the new-room flag. The counter lets a test
    // tell one hand-over from several, or from none.
    void mostrar_registro(const CargasLocal& r, bool es_nuevo) override {
        k_muro1 = r.muros[0].k_muro;
        tipo_suelo = r.tipo_suelo;
        nuevo = es_nuevo;
        ++mostrados;
    }
    // Writes back only what mostrar_registro took, so the other fields of the record keep the
    // values the window gave them.
    void recoger_registro(CargasLocal& r) override {
        r.muros[0].k_muro = k_muro1;
        r.tipo_suelo = tipo_suelo;
    }
    // Empty when the room has no U-value; tests set it directly, as if it had been typed in the
    // box.
    std::optional<double> k_muro1;
    QString tipo_suelo;
    bool nuevo = false;
    int mostrados = 0;
};

using prueba::EscritorioDePrueba;

// Prepares project P-1 with two rooms: Estar, id 3, in row 0 of the list, and Cocina, id 5, in row
// 1. Ids, room numbers and rows differ on purpose of the checks, so a mix-up between them shows.
class FrmCargas : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        bd::ejecutar(datos(),
                     "insert into DatosClimatologicos (ciudad, temp_invierno, w) "
                     "values ('Frío', -4, 80)");
        // Method 2 is the extended one. The board type is not given, so it stays null until a test
        // sets it.
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, situacion, tipo_calculo_cargas, "
                     "tipoproyecto) values ('P-1', 'Frío', 2, 'PSR')");
        EstadoAplicacion& e = estado();
        e.num_proyecto_actual = "P-1";
        e.ciudad_proyecto = "Frío";
        local(3, 1, "Estar");
        local(5, 2, "Cocina");
    }
    void TearDown() override {
        // Inside a main window the step has a frame, and deleting the frame deletes the step too;
        // without one the step is deleted directly. The window must go here, before the fixture's
        // members are destroyed, because it still refers to the panel.
        if (frm_cargas* w = frm_cargas_abierta()) {
            w->sale_desde_x = false;
            if (QMdiSubWindow* m = marco_de(w))
                delete m;
            else
                delete w;
        }
        delete frm_calculando_abierta();
        delete frm_local_abierta();
        vaciar_borrados();
        ConBaseDeDatos::TearDown();
    }
    // Windows that close are deleted through deleteLater, which needs an event loop. Sending the
    // deferred deletions by hand makes them happen at once, so that frm_cargas_abierta() can be
    // checked for null.
    static void vaciar_borrados() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Inserts a living room of 5 by 4 m and 2.5 m high, hence 20 m² and 50 m³, with no furniture.
    // Only id, number and name vary between rooms.
    void local(long long id, int numero, const char* nombre) {
        bd::ejecutar(datos(),
                     "insert into Locales (num_proyecto, id_local, planta, local, denominacion, "
                     "tipo_local, wc, temp_interior, largo, ancho, superficie, altura, volumen, "
                     "pavimento, r_pavimento, sup_muebles) values ('P-1', ?, 0, ?, ?, 'Salón', "
                     "'0', 20, 5, 4, 20, 2.5, 50, 'Parquet 20mm', 0.1, 0)",
                     {id, numero, QString::fromUtf8(nombre)});
    }
    // The panel is added after the window has opened on its first room, and still receives that
    // room's record. A null window is passed on for the caller to check.
    frm_cargas* abrir() {
        frm_cargas* w = abrir_frm_cargas();
        if (w) w->anadir_panel(&panel);
        return w;
    }
    // Moving the current cell to another row is what makes the window save the room left and load
    // the one chosen.
    void elegir(frm_cargas* w, int fila) {
        w->data_listalocales->setCurrentIndex(w->ado_listalocales->index(fila, 3));
    }
    int cuenta(const QString& sql) { return bd::valor(datos(), sql).toInt(); }
    // Gives the stored U-value of the first wall. Without a row for the room its text is empty,
    // which the tests read as "nothing stored".
    QVariant k_guardada(long long id) {
        return bd::valor(datos(), "select k_muro1 from Cargas_Local where id_local = ?", {id});
    }

    PanelDePrueba panel;
    prueba::DialogosGuion guion;
};

TEST_F(FrmCargas, OpensOnTheFirstRoomWritingNothing) {
    prueba::VentanaPrincipal principal;
    frm_cargas* w = abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Cargas Térmicas | Modo ampliado");
    prueba::comprobar_marco_fijo(marco_de(w), 14610, 8340, true);
    EXPECT_EQ(abrir_frm_cargas(), w);
    EXPECT_EQ(principal.area()->subWindowList().size(), 1);

    // Collects the headings of the columns that are not hidden, in model order, since the model
    // also carries columns the user does not see.
    QStringList vistas;
    for (int c = 0; c < w->ado_listalocales->columnCount(); ++c)
        if (!w->data_listalocales->isColumnHidden(c))
            vistas << w->ado_listalocales->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(vistas, QStringList({"P", "L", "Denom.", "m2", "R.Pav"}));
    EXPECT_EQ(w->cmd_anterior->text(), "&Paso Anterior");
    EXPECT_EQ(w->cmd_cerramientos->text(), "&Tabiques Muros");
    EXPECT_EQ(w->cmd_suelotecho->text(), " &Suelo Techo");
    EXPECT_EQ(w->cmd_otras->text(), "&Otras Características");
    EXPECT_EQ(w->cmd_ayuda->text(), "&Ayuda");
    EXPECT_EQ(w->cmd_calcular->text(), "&Calcular y Ver Informe");
    for (QToolButton* b : {w->cmd_cerramientos, w->cmd_suelotecho, w->cmd_otras})
        EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();

    // The first room with a new room's values, handed to the panels; nothing stored, the
    // project's board left as it was.
    ASSERT_TRUE(w->hay_local());
    EXPECT_EQ(w->registro().id_local, 3);
    // The proposed wall surface agrees with the room's length times its height: 5 × 2.5 = 12.5 m².
    EXPECT_EQ(w->registro().muros[0].sup_muro, 12.5);
    EXPECT_EQ(w->placa(), "Sin placa aislante");
    EXPECT_EQ(panel.mostrados, 1);
    EXPECT_TRUE(panel.nuevo);
    // With no earlier room to copy from, the floor type proposed is the first one in the table.
    EXPECT_EQ(panel.tipo_suelo,
              bd::valor(datos(), "select tipo_suelo from k_Suelos order by rowid").toString());
    EXPECT_EQ(cuenta("select count(*) from Cargas_Local"), 0);
    // The window shows a text for the missing board, yet the project's null must not be replaced
    // by it just because the window was opened.
    EXPECT_TRUE(bd::valor(datos(), "select tipo_placa from DatosProyecto").isNull());

    // One panel at a time, at the same place.
    w->cmd_suelotecho->click();
    EXPECT_TRUE(w->frm_suelotecho->isVisibleTo(w));
    EXPECT_FALSE(w->frm_muros->isVisibleTo(w));
    // The three panels share one place, so equal geometry is expected although only one is
    // visible.
    EXPECT_EQ(w->frm_suelotecho->geometry(), w->frm_muros->geometry());
    w->cmd_otras->click();
    EXPECT_TRUE(w->frm_otras->isVisibleTo(w));
    EXPECT_FALSE(w->frm_suelotecho->isVisibleTo(w));
    w->cmd_cerramientos->click();
    EXPECT_TRUE(w->frm_muros->isVisibleTo(w));
}

TEST_F(FrmCargas, AChangeOfRoomSavesTheRoomLeft) {
    frm_cargas* w = abrir();
    panel.k_muro1 = 1.25;
    panel.tipo_suelo = "Suelo del estar";
    elegir(w, 1);  // A → B: A is stored as left
    EXPECT_EQ(w->registro().id_local, 5);
    EXPECT_EQ(k_guardada(3).toDouble(), 1.25);
    EXPECT_TRUE(panel.nuevo);
    EXPECT_EQ(panel.tipo_suelo, "Suelo del estar");  // the room before it's floor type
    panel.k_muro1 = 0.5;
    // Room 3 now has a stored row, so the panel receives the saved 1.25 and the new-room flag is
    // off. Leaving room 5 stores its 0.5 by the same route.
    elegir(w, 0);  // B → A
    EXPECT_EQ(k_guardada(5).toDouble(), 0.5);
    EXPECT_FALSE(panel.nuevo);
    EXPECT_EQ(panel.k_muro1, 1.25);
    EXPECT_EQ(w->registro().id_local, 3);
    EXPECT_TRUE(guion.mostradas().empty());
}

TEST_F(FrmCargas, ARoomWhoseSaveFailsStaysShown) {
    frm_cargas* w = abrir();
    // Going to the other room and back stores both, so that room 3 has a row in Cargas_Local for
    // the update below to change.
    elegir(w, 1);
    elegir(w, 0);
    // Another program changes A's row while it is shown.
    bd::ejecutar(datos(), "update Cargas_Local set k_muro1 = 9 where id_local = 3");
    panel.k_muro1 = 2;
    guion.espera_mensaje();
    // The row no longer matches what the window read, so the save is refused with kOtroUsuario and
    // the selection returns to row 0. The stored 9 wins over the 2 in the panel.
    elegir(w, 1);
    EXPECT_EQ(guion.ultima().texto, bd::kOtroUsuario);
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_EQ(w->registro().id_local, 3);
    EXPECT_EQ(w->ado_listalocales->fila_actual(), 0);
    EXPECT_EQ(k_guardada(3).toDouble(), 9);
    // The room is shown as stored now, and a change made over it is stored.
    EXPECT_EQ(panel.k_muro1, 9);
    // The refusal has read the row again, so the same change now starts from the stored 9 and goes
    // through.
    panel.k_muro1 = 2;
    elegir(w, 1);
    EXPECT_EQ(k_guardada(3).toDouble(), 2);
    EXPECT_EQ(w->registro().id_local, 5);
}

TEST_F(FrmCargas, ARoomAnotherUserDeletedIsToldAndTheListReadAgain) {
    frm_cargas* w = abrir();
    elegir(w, 1);
    elegir(w, 0);
    // Removes the room itself while it is shown, not just its characteristics, so there is nothing
    // left to go back to.
    eliminar_local(datos(), 3);
    panel.k_muro1 = 2;
    guion.espera_mensaje();
    elegir(w, 1);
    EXPECT_EQ(guion.ultima().texto,
              "El local ha sido eliminado por otro usuario: no se ha guardado nada.");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_EQ(w->ado_listalocales->buscar("id_local", 3), -1);
    // The typed 2 is dropped, the list no longer holds id 3, and the room chosen is shown. List
    // and record must agree on id 5, although its row number has moved up.
    EXPECT_EQ(w->registro().id_local, 5);
    EXPECT_EQ(w->ado_listalocales->valor(w->ado_listalocales->fila_actual(), "id_local"), 5);
}

// A value out of range still in its box (the window left without leaving the box) is
// told and never stored; the room stays shown.
TEST_F(FrmCargas, AValueOutOfRangeIsNeverStored) {
    frm_cargas* w = abrir();
    // Far above the limit of 10. The panel accepts it, so the check under test is the one made
    // when the record is saved.
    panel.k_muro1 = 2.4e303;
    guion.espera_mensaje();
    elegir(w, 1);
    EXPECT_EQ(guion.ultima().texto, "El valor de «U del muro 1» debe estar entre 0 y 10 W/m²K.");
    EXPECT_EQ(w->registro().id_local, 3);
    EXPECT_EQ(w->ado_listalocales->fila_actual(), 0);
    // Answering Yes is not enough to leave: the save that follows is refused with a message,
    // close() returns false and the project remains current.
    guion.responde(Respuesta::si);
    guion.espera_mensaje();
    EXPECT_FALSE(w->close());
    EXPECT_EQ(estado().num_proyecto_actual, "P-1");
    EXPECT_EQ(cuenta("select count(*) from Cargas_Local"), 0);
}

TEST_F(FrmCargas, ClosingAsksToLeaveTheProjectAndYesSaves) {
    frm_cargas* w = abrir();
    panel.k_muro1 = 0.7;
    guion.responde(Respuesta::no);
    EXPECT_FALSE(w->close());
    EXPECT_EQ(guion.ultima().texto, "¿Desea abandonar el proyecto actual?");
    EXPECT_EQ(guion.ultima().titulo, "Salir del proyecto actual");
    EXPECT_EQ(estado().num_proyecto_actual, "P-1");
    EXPECT_EQ(cuenta("select count(*) from Cargas_Local"), 0);

    // Given a value other than zero so that the reset on leaving can be seen.
    estado().superficie_placa = 30;
    guion.responde(Respuesta::si);
    EXPECT_TRUE(w->close());
    vaciar_borrados();
    EXPECT_EQ(frm_cargas_abierta(), nullptr);
    EXPECT_EQ(k_guardada(3).toDouble(), 0.7);
    EXPECT_TRUE(estado().num_proyecto_actual.isEmpty());
    EXPECT_TRUE(estado().ciudad_proyecto.isEmpty());
    EXPECT_EQ(estado().superficie_placa, 0);
}

// The project left by the close box, by the main window's menu (Nuevo Proyecto, Cargar
// Proyecto, Ver Presupuesto) or by another step: one question, and Yes stores the room
// shown the same way; a value that cannot be stored keeps the user there with it.
TEST_F(FrmCargas, LeavingByAnyWayAsksOnceAndYesStoresWhatWasTyped) {
    // Three ways of leaving are crossed with three answers, nine rounds in all. Each way returns
    // whether the project was really left, so the expectations below are the same for the three.
    const struct {
        const char* camino;
        std::function<bool(frm_cargas*)> dejar;
    } caminos[] = {
        {"close box", [](frm_cargas* w) { return w->close(); }},
        {"main menu", [](frm_cargas*) { return dejar_pasos_abiertos(); }},
        // The design screen's close box, which closes the other steps unasked on leaving.
        {"another step's close box",
         [](frm_cargas*) {
             // Another step of the principal group takes the close box's question. Only if it was
             // left are the remaining steps closed, without asking a second time.
             auto* otro = new PasoAsistente(GrupoPaso::principal);
             const bool dejado = otro->close();
             if (dejado) cerrar_pasos_abiertos();
             delete otro;
             return dejado;
         }},
    };
    const struct {
        const char* caso;
        Respuesta respuesta;
        double k;
        bool dejado;
        // An empty text means that no row was stored, as after No or after a value that was
        // refused.
        const char* guardada;  // k_muro1 of the room shown
    } casos[] = {
        {"No", Respuesta::no, 0.7, false, ""},
        {"Yes", Respuesta::si, 0.7, true, "0.7"},
        {"Yes, out of range", Respuesta::si, 2.4e303, false, ""},
    };
    for (const auto& c : caminos) {
        for (const auto& k : casos) {
            SCOPED_TRACE(std::string(c.camino) + ", " + k.caso);
            // Rounds share one database and one state. Yes clears the project number and stores a
            // row, so both are put back before the next round; after a refused leave the window is
            // still open and abrir() returns it again.
            bd::ejecutar(datos(), "delete from Cargas_Local");
            estado().num_proyecto_actual = "P-1";
            frm_cargas* w = abrir();
            ASSERT_NE(w, nullptr);
            panel.k_muro1 = k.k;
            // Forgets the dialogs of the round before, so that the first one shown below belongs
            // to this round.
            guion.olvidar();
            guion.responde(k.respuesta);
            // Above 10 the value is out of range, and a message follows the question. It must be
            // announced only in that round, because agotado() checks that the whole script was
            // used.
            if (k.k > 10) guion.espera_mensaje();
            EXPECT_EQ(c.dejar(w), k.dejado);
            vaciar_borrados();
            EXPECT_TRUE(guion.agotado());
            EXPECT_EQ(guion.mostradas().front().texto, "¿Desea abandonar el proyecto actual?");
            EXPECT_EQ(k_guardada(3).toString(), k.guardada);
            EXPECT_EQ(frm_cargas_abierta() == nullptr, k.dejado);
            EXPECT_EQ(estado().num_proyecto_actual.isEmpty(), k.dejado);
        }
    }
}

// cerrar_pasos_abiertos closes without a question and without saving, so the 0.7 in the panel is
// lost. A caller that wants it kept has to go through dejar_pasos_abiertos first.
TEST_F(FrmCargas, ClosedByAnotherStepItNeitherAsksNorSaves) {
    ASSERT_NE(abrir(), nullptr);
    panel.k_muro1 = 0.7;
    cerrar_pasos_abiertos();
    vaciar_borrados();
    EXPECT_EQ(frm_cargas_abierta(), nullptr);
    EXPECT_TRUE(guion.mostradas().empty());
    EXPECT_EQ(cuenta("select count(*) from Cargas_Local"), 0);
}

TEST_F(FrmCargas, CalcularComputesEveryRoomAndOpensTheResults) {
    bd::ejecutar(datos(), "update Datospordefecto set tlocalcont_pd = 10 where id = 1");
    bd::ejecutar(datos(), "update DatosProyecto set tipo_placa = 'ZORV PLACA LISA 30'");
    frm_cargas* w = abrir();
    EXPECT_EQ(w->placa(), "ZORV PLACA LISA 30");
    // A leftover supplement from elsewhere; the calculation must set it back to zero.
    estado().suplemento_otros = 5;
    w->cmd_calcular->click();
    vaciar_borrados();
    EXPECT_TRUE(guion.mostradas().empty());
    EXPECT_EQ(frm_cargas_abierta(), nullptr);
    frm_calculando* r = frm_calculando_abierta();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->cmd_resumen->isEnabled());
    EXPECT_EQ(estado().placa_proyecto, "ZORV PLACA LISA 30");
    EXPECT_EQ(estado().suplemento_otros, 0);
    EXPECT_EQ(estado().num_proyecto_actual, "P-1");
    // Only the first room was ever shown, yet both have a result and a stored row: the calculation
    // also saves the rooms the user did not visit, with the values proposed for them.
    EXPECT_EQ(cuenta("select count(*) from Temporal"), 2);
    EXPECT_EQ(cuenta("select count(*) from Cargas_Local"), 2);
    EXPECT_EQ(bd::valor(datos(), "select tipo_placa from Temporal").toString(),
              "ZORV PLACA LISA 30");
    EXPECT_GT(estado().w_total_proyecto.toDouble(), 0);
}

TEST_F(FrmCargas, ARefusedCalculationKeepsTheWindow) {
    // The project names a board that is not in the tables, so the calculation stops at the first
    // room and names it. Temporal stays empty and the results step does not open.
    bd::ejecutar(datos(), "update DatosProyecto set tipo_placa = 'Placa que ya no existe'");
    frm_cargas* w = abrir();
    guion.espera_mensaje();
    w->cmd_calcular->click();
    EXPECT_TRUE(guion.ultima().texto.startsWith(
        "No se pueden calcular las cargas térmicas del local 1 de la planta 0 («Estar»)"));
    EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    EXPECT_EQ(frm_cargas_abierta(), w);
    EXPECT_EQ(frm_calculando_abierta(), nullptr);
    EXPECT_EQ(cuenta("select count(*) from Temporal"), 0);
}

TEST_F(FrmCargas, PasoAnteriorSavesAndGoesBackToTheRooms) {
    // Going back one step saves like a change of room, but keeps the project and asks nothing.
    frm_cargas* w = abrir();
    panel.k_muro1 = 0.9;
    w->cmd_anterior->click();
    vaciar_borrados();
    EXPECT_EQ(frm_cargas_abierta(), nullptr);
    EXPECT_NE(frm_local_abierta(), nullptr);
    EXPECT_EQ(k_guardada(3).toDouble(), 0.9);
    EXPECT_EQ(estado().num_proyecto_actual, "P-1");
    EXPECT_TRUE(guion.mostradas().empty());
}

TEST_F(FrmCargas, AProjectWithoutRooms) {
    // Without rooms the panel never receives a record and the three groups are disabled, so
    // nothing can be typed.
    bd::ejecutar(datos(), "delete from Locales");
    frm_cargas* w = abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->hay_local());
    EXPECT_EQ(panel.mostrados, 0);
    for (QGroupBox* p : {w->frm_muros, w->frm_suelotecho, w->frm_otras})
        EXPECT_FALSE(p->isEnabled());
    guion.espera_mensaje();
    w->cmd_calcular->click();
    EXPECT_EQ(guion.ultima().texto,
              "El proyecto no tiene locales. Vuelva al paso anterior para crearlos.");
    EXPECT_EQ(frm_cargas_abierta(), w);
    // With no room shown there is nothing to save, and that counts as success.
    EXPECT_TRUE(w->guardar_caracteristicas_local());
}

TEST_F(FrmCargas, AyudaOpensThePdfBesideTheProgram) {
    QTemporaryDir programa;
    // The program folder is a global setting, so the old one is kept and restored at the end.
    const QString anterior = carpeta_programa();
    establecer_carpeta_programa(programa.path());
    EscritorioDePrueba escritorio;
    establecer_escritorio(&escritorio);
    frm_cargas* w = abrir();

    guion.espera_mensaje();
    w->cmd_ayuda->click();
    EXPECT_EQ(guion.ultima().texto,
              "No se encuentra el documento de ayuda «AyudaCargasTermicas.pdf» en la carpeta "
              "del programa.");
    EXPECT_TRUE(escritorio.abiertos.isEmpty());

    const QString ruta = QDir(programa.path()).filePath("AyudaCargasTermicas.pdf");
    // An empty file is enough, since the window only needs to find it; opening it is left to the
    // desktop object, which here just records the path.
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    w->cmd_ayuda->click();
    EXPECT_EQ(escritorio.abiertos, QStringList({ruta}));

    // The test desktop is a local object, so it must be unhooked before it goes out of scope.
    establecer_escritorio(nullptr);
    establecer_carpeta_programa(anterior);
}

}  // namespace
}  // namespace calvidro
