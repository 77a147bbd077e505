/*
 * Drives the project-data window the way a user does, by filling boxes and clicking buttons, and
 * checks what it leaves in the database, the application state, the status bar and the set of open
 * subwindows. A fixture puts a real main window over a test database; its helpers insert rows with
 * SQL, open the window in one of four modes and read results back. The usual path is to store
 * rows, open the window, script the message boxes, click, let deferred deletions run, and then
 * look at the database and estado(). That state is shared by the window, the status bar and the
 * steps that open next, so several tests plant old values in it to see whether they are replaced,
 * cleared or left alone. Some tests also change rows behind the window's back, to check what it
 * does when its list is out of date.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

#include "app/frm_duplicar.h"
#include "app/frm_menuppal.h"
#include "app/frm_nuevo.h"
#include "app/frm_proyectistas.h"
#include "app/linea_estado.h"
#include "app/mdi.h"
#include "app/proyectistas.h"
#include "budget/frm_presupuestar.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "data/operaciones_proyecto.h"
#include "data/hecho_con/resumen.h"
#include "loads/entrada_locales.h"
#include "loads/frm_local.h"
#include "plataforma/dialogos.h"
#include "plataforma/ventanas.h"
#include "plumbing/frm_definir_ch.h"
#include "plumbing/frm_sr_o_fonta.h"
#include "recorrido/paso_asistente.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/otra_instancia.h"
#include "support/ventana_principal.h"

// Google Test finds this overload through the argument's type and uses it when a comparison fails.
// Without it a QString would be printed as a container of characters, which is hard to read in a
// failure message.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

// The status line expected for the project that several tests type in. The -3,4 is the value SetUp
// stores for Madrid as -3.4, shown with a decimal comma, and the space after the closing bracket
// is part of the text compared.
const QString linea_ejemplo =
    "2024-15 Ref. Vivienda unifamiliar. Cliente: Hotel Mar. Datos climáticos: Madrid "
    "(-3,4ºC Temp. Exterior) ";

// The project-data window inside a main window, so that the status bar exists.
class AccionesNuevo : public prueba::ConBaseDeDatos {
  protected:
    // The base fixture goes first because datos() is needed for the update. Madrid's winter
    // temperature is fixed here, so the expected status lines don't depend on the value the test
    // database comes with. The wait for activation matters because several tests compare
    // QApplication::focusWidget(), which is null while no window of the program is active; a
    // failed ASSERT here keeps the test body from running.
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        bd::ejecutar(datos(),
                     "update DatosClimatologicos set temp_invierno = -3.4 where ciudad = 'Madrid'");
        mdi = std::make_unique<MDI>();
        mdi->show();
        mdi->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    }
    // The order counts: the main window goes first, then the windows that were only marked for
    // deletion, and the base fixture last, so that no window is still alive on the database when
    // the fixture takes it down.
    void TearDown() override {
        mdi.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConBaseDeDatos::TearDown();
    }

    // Reference and client are derived from the number, so guardar("A", ...) stores "Ref A" and
    // "Cliente A", and tests can tell which project a value came from. The designer is "Ana" and
    // the notes are "Notas" for every row stored here. The date is passed in ISO form, and the
    // type is bound last, after the city, although it comes earlier in the parameter list.
    void guardar(const QString& num, const QString& fecha, const QString& tipo,
                 const QString& ciudad = "Madrid") {
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, fecha, referencia, cliente, "
                     "situacion, proyectista, observaciones, tipoproyecto) values (?, ?, ?, ?, "
                     "?, 'Ana', 'Notas', ?)",
                     {num, fecha, "Ref " + num, "Cliente " + num, ciudad, tipo});
    }
    // Two rooms with a circuit each and, when the budget table exists, a budget line.
    void con_filas(const QString& num, int primer_local) {
        // Room and circuit ids both come from primer_local, so two projects in one test need
        // starting values at least two apart: con_filas("A", 1) uses 1 and 2, and con_filas("B",
        // 3) uses 3 and 4.
        for (int id : {primer_local, primer_local + 1}) {
            bd::ejecutar(datos(),
                         "insert into Locales (num_proyecto, id_local, planta, local) values (?, "
                         "?, 0, ?)",
                         {num, id, id});
            bd::ejecutar(datos(),
                         "insert into DatosSR_Local (num_proyecto, id_local, n_circuito, "
                         "id_circuito) values (?, ?, 1, ?)",
                         {num, id, id});
        }
        // The budget line is inserted only once crear_tabla_presupuestos() has run in this test,
        // so that call has to come before con_filas() when a budget line is wanted.
        if (hay_tabla_presupuestos)
            bd::ejecutar(datos(),
                         "insert into Presupuestos (num_proyecto, pos, referencia_material) "
                         "values (?, 10, '000000000001')",
                         {num});
    }
    // Creates the budget table on demand and sets the flag that con_filas() reads. Tests that
    // leave this call out, or make it late, cover a project without budget lines.
    void crear_tabla_presupuestos() {
        bd::ejecutar(datos(),
                     "create table if not exists Presupuestos (id_presupuesto INTEGER, "
                     "num_proyecto TEXT, pos "
                     "REAL, referencia_material TEXT, material TEXT, cantidad REAL, un_venta "
                     "TEXT, precio_un REAL, total_pvp REAL, variante TEXT, texto_dto TEXT, dto "
                     "REAL)");
        hay_tabla_presupuestos = true;
    }
    // Rooms, circuits and budget lines of a project.
    QList<int> dependientes(const QString& num) {
        // The counts come back in the order of the table list, so a project filled by con_filas()
        // with the budget table in place gives {2, 2, 1}, and one whose rows are gone gives {0, 0,
        // 0}. The table name can't be a bound parameter and is put into the text, while the number
        // is bound, which lets numbers with an apostrophe such as A'1 through.
        QList<int> r;
        for (const char* tabla : {"Locales", "DatosSR_Local", "Presupuestos"})
            r << bd::valor(datos(),
                           QString("select count(*) from %1 where num_proyecto = ?").arg(tabla),
                           {num})
                     .toInt();
        return r;
    }
    int proyectos() { return bd::valor(datos(), "select count(*) from DatosProyecto").toInt(); }
    // The value is returned as text, so a stored NULL and a stored empty string look the same
    // here. Tests that must tell them apart ask bd::existe() with the condition written in SQL
    // instead.
    QString campo(const QString& num, const QString& columna) {
        return bd::valor(
                   datos(),
                   QString("select %1 from DatosProyecto where num_proyecto = ?").arg(columna),
                   {num})
            .toString();
    }

    // Goes through the same entry function for all modes and then asks for the open window, so the
    // result may be null and callers check it. With the window already open, the same object comes
    // back in the new mode, as AnotherEntryHalfwayThroughAnEditEndsIt verifies.
    frm_nuevo* abrir(const QString& modo) {
        entrada_proyecto(modo);
        return frm_nuevo_abierta();
    }
    // Shows the stored project of that number in an opening mode.
    frm_nuevo* abrir_en(const QString& modo, const QString& num) {
        frm_nuevo* w = abrir(modo);
        if (!w) return nullptr;
        // A negative row means the number is not in the list of this mode. EXPECT is used because
        // ASSERT returns without a value and can't be used in a function that returns a pointer;
        // the message names the number that was looked for.
        const int fila = w->ado_nuevoproyecto->buscar("num_proyecto", num);
        EXPECT_GE(fila, 0) << num.toStdString();
        w->ado_nuevoproyecto->ir_a(fila);
        return w;
    }
    // What a search that found nothing leaves in the window.
    static void sin_filas(frm_nuevo* w) {
        // The condition "where 0" is false for every row, so the list is empty even though
        // projects are stored. Setting the query is not enough: reconsultar() is what makes the
        // control read it.
        w->ado_nuevoproyecto->establecer_consulta(estado().cadena_conexion_datos,
                                                  "select * from DatosProyecto where 0");
        w->ado_nuevoproyecto->reconsultar();
    }
    // Fills five boxes and leaves the date box alone, so a test that uses only this helper stores
    // the date the window itself proposed. The boxes are set by program, not by key presses, so
    // focus doesn't move and nothing is triggered by leaving a box.
    static void teclear(frm_nuevo* w, const QString& num, const QString& ref,
                        const QString& cliente, const QString& ciudad, const QString& proyectista) {
        w->txt_nproyecto->setText(num);
        w->txt_ref->setText(ref);
        w->txt_cliente->setText(cliente);
        w->txt_situacion->setText(ciudad);
        w->txt_proyectista->setText(proyectista);
    }
    // Closing a window only schedules its deletion, and no event loop runs between two lines of a
    // test, so the pending deletions are carried out here before asking. That makes this more than
    // a question: other windows waiting for deletion go too, and once it returns true the
    // frm_nuevo pointer held by the test must not be used again.
    static bool cerrada() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return frm_nuevo_abierta() == nullptr;
    }
    QString linea() const { return mdi->texto_panel(4); }
    // Puts a recognisable text in the status bar before an action. Afterwards "Línea anterior"
    // means the action left the line alone, an empty text means it cleared it, and anything else
    // means it wrote a new one.
    void linea_anterior() {
        mdi->texto_panel(4, "Línea anterior");
        mdi->panel_visible(5, true);
    }

    // Owned by the fixture and released explicitly in TearDown, because a member would otherwise
    // live until after the base fixture has been taken down.
    std::unique_ptr<MDI> mdi;
    bool hay_tabla_presupuestos = false;
};

// Follows one new project from the empty boxes to the rooms step. The designer is left empty in
// teclear() and comes from the designers window, with a name containing both ª and an apostrophe,
// so quoting and encoding are exercised on the way to the database and back.
TEST_F(AccionesNuevo, NewProjectIsStoredAsPsrTakenOverAndShownInTheStatusBar) {
    anadir_proyectista(datos(), "Mª José O'Neill");
    frm_nuevo* w = abrir(modo_crear_proyecto);
    ASSERT_TRUE(w);
    teclear(w, "2024-15", "Vivienda unifamiliar", "Hotel Mar", "Madrid", "");
    // The designer comes from the designers list.
    w->cmd_elegirproyectista->click();
    ASSERT_TRUE(frm_proyectistas_abierta());
    frm_proyectistas_abierta()->cmd_asignar->click();
    EXPECT_EQ(w->txt_proyectista->text(), "Mª José O'Neill");

    prueba::DialogosGuion guion;  // no box expected
    w->cmd_aceptar->click();
    EXPECT_TRUE(cerrada());

    EXPECT_EQ(campo("2024-15", "tipoproyecto"), "PSR");
    EXPECT_EQ(campo("2024-15", "fecha"), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(campo("2024-15", "referencia"), "Vivienda unifamiliar");
    EXPECT_EQ(campo("2024-15", "cliente"), "Hotel Mar");
    EXPECT_EQ(campo("2024-15", "situacion"), "Madrid");
    EXPECT_EQ(campo("2024-15", "proyectista"), "Mª José O'Neill");
    // campo() would read both NULL and '' as an empty text, so the distinction is made in SQL: the
    // notes must be stored as an empty string, and the calculation type must be NULL.
    EXPECT_TRUE(bd::existe(datos(),
                           "select 1 from DatosProyecto where observaciones = '' and "
                           "tipo_calculo_cargas is null"));

    const EstadoAplicacion& e = estado();
    EXPECT_EQ(e.num_proyecto_actual, "2024-15");
    EXPECT_EQ(e.referencia_proyecto, "Vivienda unifamiliar");
    EXPECT_EQ(e.cliente_proyecto, "Hotel Mar");
    EXPECT_EQ(e.ciudad_proyecto, "Madrid");
    EXPECT_EQ(e.proyectista_proyecto, "Mª José O'Neill");
    // The same day is held in two forms: ISO in the table, checked above, and dd/MM/yyyy in the
    // state.
    EXPECT_EQ(e.fecha_proyecto, QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(e.observaciones_proyecto, "");
    EXPECT_DOUBLE_EQ(e.temp_invierno_proyecto.toDouble(), -3.4);

    EXPECT_EQ(linea(), linea_ejemplo);
    EXPECT_TRUE(mdi->panel_visible(5));
    // The choice of calculation comes first; radiant floor keeps the type.
    frm_sr_o_fonta* eleccion = frm_sr_o_fonta_abierta();
    ASSERT_TRUE(eleccion);
    // Exactly one subwindow means that the project-data window has gone and that nothing was
    // opened beside the choice; the rooms step must wait until the choice has been made.
    EXPECT_EQ(mdi->area()->subWindowList().size(), 1);
    EXPECT_EQ(frm_local_abierta(), nullptr);
    eleccion->cmd_sr->click();
    // The choice window closes on its own click, so its deletion has to be carried out before the
    // count of subwindows below can be 1 with only the rooms step open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(campo("2024-15", "tipoproyecto"), "PSR");
    // On to the rooms step, the focus on its floor box.
    frm_local* locales = frm_local_abierta();
    ASSERT_TRUE(locales);
    EXPECT_EQ(locales->proyecto(), "2024-15");
    EXPECT_EQ(QApplication::focusWidget(), locales->txt_planta);
    EXPECT_EQ(mdi->area()->subWindowList().size(), 1);
}

// A project stored and then left before its first step keeps no line in the status bar
// once the next new-project window opens.
TEST_F(AccionesNuevo, NextNewProjectWindowShowsNoLineOfTheProjectLeft) {
    frm_nuevo* w = abrir(modo_crear_proyecto);
    ASSERT_TRUE(w);
    teclear(w, "2024-15", "Vivienda unifamiliar", "Hotel Mar", "Madrid", "Ana");
    {
        // The script lives only in this block, so its expectation that no box shows covers the
        // click and not the closing of the choice window further down.
        prueba::DialogosGuion guion;  // no box expected
        w->cmd_aceptar->click();
    }
    ASSERT_TRUE(cerrada());
    EXPECT_EQ(linea(), linea_ejemplo);
    ASSERT_TRUE(frm_sr_o_fonta_abierta());
    cerrar_ventana(frm_sr_o_fonta_abierta());  // the choice never made
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_TRUE(abrir(modo_crear_proyecto));
    EXPECT_EQ(linea(), "");
    EXPECT_FALSE(mdi->panel_visible(5));
}

// The close box leaves the window for the main menu, in every mode; going on to the next
// step leaves the menu closed.
TEST_F(AccionesNuevo, CloseBoxBringsTheMainMenuBackButTheNextStepDoesNot) {
    // Gives the two modes that list stored projects a row to show; the two creating modes don't
    // need it.
    guardar("A", "2024-01-01", "PSR");
    // Pending events are processed first so that a posted show or close has taken effect. The
    // pointer alone proves little, since a menu that is closing may still exist; it must also not
    // be marked closed, have a frame, and have that frame visible.
    const auto menu_visible = [&] {
        QCoreApplication::processEvents();
        frm_menuppal* m = mdi->menu_principal();
        return m && !m->cerrado() && marco_de(m) && marco_de(m)->isVisible();
    };
    for (const QString& modo : {modo_crear_proyecto, modo_crear_presupuesto, modo_cargar_proyecto,
                                modo_ver_presupuesto}) {
        SCOPED_TRACE(modo.toStdString());
        // As the main menu's buttons do: the menu closes and the window opens.
        if (frm_menuppal* m = mdi->menu_principal()) cerrar_ventana(m);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frm_nuevo* w = abrir(modo);
        ASSERT_TRUE(w);
        ASSERT_FALSE(menu_visible());
        prueba::DialogosGuion guion;  // no box may show
        prueba::pulsar_cierre(marco_de(w));
        EXPECT_TRUE(cerrada());
        ASSERT_TRUE(menu_visible());
        EXPECT_EQ(mdi->area()->activeSubWindow(), marco_de(mdi->menu_principal()));
        EXPECT_EQ(mdi->area()->subWindowList().size(), 1);
    }

    // Second half: the same starting point with the menu closed, but the window is left through
    // "Siguiente". The single subwindow at the end is the choice of calculation, not the menu.
    cerrar_ventana(mdi->menu_principal());
    frm_nuevo* w = abrir(modo_crear_proyecto);
    ASSERT_TRUE(w);
    teclear(w, "2024-15", "Vivienda unifamiliar", "Hotel Mar", "Madrid", "Ana");
    prueba::DialogosGuion guion;  // no box expected
    w->cmd_aceptar->click();
    EXPECT_TRUE(cerrada());
    EXPECT_FALSE(menu_visible());
    ASSERT_TRUE(frm_sr_o_fonta_abierta());
    EXPECT_EQ(mdi->area()->subWindowList().size(), 1);
}

// A new project may name a city the climate table doesn't have. The temperature in the state is
// then an invalid QVariant, and the status line shows nothing between the opening bracket and
// "ºC". For a stored project the same city is refused, as
// StoredProjectWhoseCityWasDeletedIsRefused checks.
TEST_F(AccionesNuevo, NewProjectWithACityWithoutClimateRow) {
    frm_nuevo* w = abrir(modo_crear_proyecto);
    ASSERT_TRUE(w);
    teclear(w, "1", "R", "C", "Atlántida", "Ana");
    w->cmd_aceptar->click();
    EXPECT_TRUE(cerrada());
    EXPECT_EQ(linea(), "1 Ref. R. Cliente: C. Datos climáticos: Atlántida (ºC Temp. Exterior) ");
    EXPECT_FALSE(estado().temp_invierno_proyecto.isValid());
}

TEST_F(AccionesNuevo, NewBudgetIsStoredAsVWithoutCityAndTakesOverNoCity) {
    // Plants an earlier project and its city. Storing the budget must replace the number and empty
    // the city; if "Soria" stayed, the new budget would be tied to a place it was never given.
    estado().num_proyecto_actual = "Anterior";
    estado().ciudad_proyecto = "Soria";
    linea_anterior();
    frm_nuevo* w = abrir(modo_crear_presupuesto);
    ASSERT_TRUE(w);
    teclear(w, "P-9", "Reforma", "Hotel Mar", "", "Ana");
    prueba::DialogosGuion guion;  // no box expected: the city is not asked for
    w->cmd_aceptar->click();
    EXPECT_TRUE(cerrada());
    EXPECT_EQ(campo("P-9", "tipoproyecto"), "V");
    EXPECT_EQ(campo("P-9", "situacion"), "");
    EXPECT_EQ(campo("P-9", "referencia"), "Reforma");
    EXPECT_EQ(estado().num_proyecto_actual, "P-9");
    EXPECT_EQ(estado().referencia_proyecto, "Reforma");
    // Its budget must not compute lines from the project opened before.
    EXPECT_EQ(estado().ciudad_proyecto, "");
    EXPECT_EQ(linea(), "Línea anterior");
    // Its budget window opens on the empty budget.
    ASSERT_TRUE(frm_presupuestar_abierta());
    EXPECT_EQ(frm_presupuestar_abierta()->ado_presupuesto->num_filas(), 0);
    EXPECT_TRUE(mdi->panel_visible(5));
}

TEST_F(AccionesNuevo, NewRowChecksStopInOrderAndStoreNothing) {
    // Two rows that must count as taken numbers. The second has nothing but a number, so the
    // duplicate check has to find it without relying on a date or any other field. They also make
    // 2 the project count that has to hold after each refusal.
    guardar("7", "2024-01-20", "PSR");
    bd::ejecutar(datos(), "insert into DatosProyecto (num_proyecto) values ('sin fecha')");
    const QString cero =
        "Debes introducir un numero de proyecto. El número cero no es un número válido";
    // One refused attempt: the opening mode, what is typed in the five boxes, the message and
    // title expected, and the object name of the widget that must have the focus afterwards.
    struct Caso {
        QString modo;
        QString num, ref, cliente, ciudad, proyectista;
        QString mensaje, titulo;
        const char* foco;
    };
    const QString p = modo_crear_proyecto, v = modo_crear_presupuesto, t = titulo_programa();
    // Within each mode the first rows fill the boxes one after another, so the message reached
    // shows the order of the checks: number, reference, client, city and designer, with the city
    // skipped for budgets. Two spaces count as an empty reference. The rows with full boxes then
    // test zero, a number already taken, and a text of 51 characters, one over the limit of 50.
    const std::vector<Caso> casos = {
        {p, "", "", "", "", "", "Debes asignar un número de proyecto para continuar", t,
         "txt_nproyecto"},
        {p, "1", "", "", "", "", "Debes asignar una referencia al proyecto para continuar", t,
         "txt_ref"},
        {p, "1", "  ", "C", "Madrid", "Ana",
         "Debes asignar una referencia al proyecto para continuar", t, "txt_ref"},
        {p, "1", "R", "", "", "", "Debes asignar un cliente al proyecto para continuar", t,
         "txt_cliente"},
        {p, "1", "R", "C", "", "", "Debes asignar la situacion del proyecto para continuar", t,
         "cmd_eligeciudad"},
        {p, "1", "R", "C", "Madrid", "", "Debes asignar el proyectista para continuar", t,
         "cmd_elegirproyectista"},
        {p, "0", "R", "C", "Madrid", "Ana", cero, "Advertencia", "txt_nproyecto"},
        {p, "7", "R", "C", "Madrid", "Ana", "Número de proyecto ya existente", "Crear Proyecto",
         "txt_nproyecto"},
        {p, "sin fecha", "R", "C", "Madrid", "Ana", "Número de proyecto ya existente",
         "Crear Proyecto", "txt_nproyecto"},
        {p, "1", QString(51, 'x'), "C", "Madrid", "Ana",
         "Longitud de texto demasiado larga. Reduce caracteres (50 como máximo incluyendo "
         "espacios).",
         t, "txt_ref"},
        {v, "", "", "", "", "", "Debes asignar un número de presupuesto para continuar", t,
         "txt_nproyecto"},
        {v, "1", "", "", "", "", "Debes asignar una referencia para continuar", t, "txt_ref"},
        {v, "1", "R", "", "", "", "Debes asignar un cliente al proyecto para continuar", t,
         "txt_cliente"},
        {v, "1", "R", "C", "", "", "Debes asignar el proyectista para continuar", t,
         "cmd_elegirproyectista"},
        {v, "7", "R", "C", "", "Ana", "Número de proyecto ya existente", "Crear Proyecto",
         "txt_nproyecto"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.modo + " / " + c.mensaje).toStdString());
        frm_nuevo* w = abrir(c.modo);
        ASSERT_TRUE(w);
        teclear(w, c.num, c.ref, c.cliente, c.ciudad, c.proyectista);
        w->cmd_eliminarproyecto->setFocus();  // away from every box, as a click leaves it
        prueba::DialogosGuion guion;
        // The answer has to be scripted before the click, because the box opens and is dismissed
        // inside click(), which returns only after that.
        guion.espera_mensaje();
        w->cmd_aceptar->click();
        EXPECT_EQ(guion.ultima().texto, c.mensaje);
        EXPECT_EQ(guion.ultima().titulo, c.titulo);
        if (c.mensaje.startsWith("Debes asignar")) {  // an empty box, refused as every other
            EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        }
        // The refused window stays open, and abrir() hands the same one back for the next case, so
        // teclear() has to overwrite every box that the next case depends on.
        EXPECT_EQ(frm_nuevo_abierta(), w);
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "",
                  c.foco);
        EXPECT_EQ(proyectos(), 2);
        EXPECT_TRUE(estado().num_proyecto_actual.isEmpty());
    }

    // A date that is none is refused too.
    frm_nuevo* w = abrir(modo_crear_proyecto);
    teclear(w, "1", "R", "C", "Madrid", "Ana");
    // Shaped like a date, but February has no 31st, so the check must look at the calendar and not
    // just at the format. The other boxes are filled, which leaves the date as the only reason to
    // refuse.
    w->txt_fecha->setText("31/02/2024");
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    w->cmd_aceptar->click();
    EXPECT_EQ(guion.ultima().texto, "La fecha no es válida. Escríbala como dd/mm/aaaa.");
    EXPECT_EQ(proyectos(), 2);
}

TEST_F(AccionesNuevo, OpeningAStoredProjectFollowsItsType) {
    guardar("A", "2024-01-01", "PSR");
    guardar("B", "2024-01-02", "PVQ", "Soria");
    guardar("C", "2024-01-03", "PFONTA");
    guardar("D", "2024-01-04", "V", "");
    guardar("E", "2024-01-05", "");
    struct Caso {
        QString num;
        QString linea;  // empty: the previous line stays
        bool locales;   // the rooms step opens
    };
    // Type decides the next step: PSR and PVQ open the rooms, PFONTA the wet rooms, V the budget,
    // and an empty type opens nothing. The temperatures differ by city: -3,4 for Madrid was set in
    // SetUp and -5,5 for Soria comes with the test database, so a line built with the wrong city
    // would show.
    const std::vector<Caso> casos = {
        {"A",
         "A Ref. Ref A. Cliente: Cliente A. Datos climáticos: Madrid (-3,4ºC Temp. "
         "Exterior) ",
         true},
        {"B",
         "B Ref. Ref B. Cliente: Cliente B. Datos climáticos: Soria (-5,5ºC Temp. "
         "Exterior) ",
         true},
        // A plumbing project opens its wet rooms.
        {"C",
         "C Ref. Ref C. Cliente: Cliente C. Datos climáticos: Madrid (-3,4ºC Temp. "
         "Exterior) ",
         false},
        // A budget reached through the search: taken over without a city, no step.
        {"D", "", false},
        {"E", "", false},  // no type: taken over, no step
    };
    // Copied before the first case and put back before each one, so a value left by one project
    // can't make the check of the next one pass.
    const EstadoAplicacion inicial = estado();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.num.toStdString());
        estado() = inicial;
        linea_anterior();
        frm_nuevo* w = abrir(modo_cargar_proyecto);
        ASSERT_TRUE(w);
        // Project D, of type V, isn't in the list of this mode. Replacing the query with one by
        // number brings it into the window the way a search would, and the row is then selected
        // like the others.
        if (w->ado_nuevoproyecto->buscar("num_proyecto", c.num) < 0) {
            // Not listed in this mode: found by number, as the search does.
            w->ado_nuevoproyecto->establecer_consulta(
                datos(), "select * from DatosProyecto where num_proyecto = ?", {c.num});
            w->ado_nuevoproyecto->reconsultar();
        }
        w->ado_nuevoproyecto->ir_a(w->ado_nuevoproyecto->buscar("num_proyecto", c.num));
        prueba::DialogosGuion guion;  // no box expected
        w->cmd_aceptar->click();
        EXPECT_TRUE(cerrada());
        const EstadoAplicacion& e = estado();
        EXPECT_EQ(e.num_proyecto_actual, c.num);
        EXPECT_EQ(e.referencia_proyecto, "Ref " + c.num);
        EXPECT_EQ(e.cliente_proyecto, "Cliente " + c.num);
        // D is stored without a city and must leave the state's city empty. E has no type but does
        // have the default city, so its city is taken over even though no line is written and no
        // step opens.
        EXPECT_EQ(e.ciudad_proyecto, c.num == "B" ? "Soria" : c.num == "D" ? "" : "Madrid");
        EXPECT_EQ(e.proyectista_proyecto, "Ana");
        EXPECT_EQ(e.observaciones_proyecto, "Notas");
        EXPECT_EQ(linea(), c.linea.isEmpty() ? "Línea anterior" : c.linea);
        EXPECT_TRUE(mdi->panel_visible(5));
        EXPECT_EQ(campo(c.num, "observaciones"), "Notas");
        frm_local* locales = frm_local_abierta();
        frm_definir_ch* humedos = frm_definir_ch_abierta();
        frm_presupuestar* presupuesto = frm_presupuestar_abierta();
        EXPECT_EQ(locales != nullptr, c.locales);
        EXPECT_EQ(humedos != nullptr, c.num == "C");
        // A budget found by the search opens its budget window.
        EXPECT_EQ(presupuesto != nullptr, c.num == "D");
        // The conditional applies to the whole "or" expression: one subwindow if any of the three
        // steps is expected or open, none otherwise. For E this shows that the project-data window
        // closed and left nothing behind.
        EXPECT_EQ(mdi->area()->subWindowList().size(), c.locales || humedos || presupuesto ? 1 : 0);
        // Whichever step opened is closed without its question and really deleted, because the
        // next case checks which steps are open and would otherwise see this one.
        if (presupuesto) {
            presupuesto->cerrar_sin_preguntar();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (locales) {
            EXPECT_EQ(locales->proyecto(), c.num);
            locales->cerrar_sin_preguntar();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (humedos) {
            EXPECT_EQ(humedos->proyecto(), c.num);
            humedos->sale_desde_x = false;
            humedos->cerrar_sin_preguntar();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TEST_F(AccionesNuevo, StoredProjectWhoseCityWasDeletedIsRefused) {
    guardar("A", "2024-01-01", "PSR", "Atlántida");
    linea_anterior();
    frm_nuevo* w = abrir(modo_cargar_proyecto);
    ASSERT_TRUE(w);
    {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        w->cmd_aceptar->click();
        EXPECT_EQ(guion.ultima().texto,
                  "La ciudad elegida ha sido eliminada de la base de datos. Para continuar debe "
                  "crearla de nuevo o elegir otra.");
        EXPECT_EQ(guion.ultima().titulo, titulo_programa());
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    }
    // The refusal keeps the window on the project and puts the focus on "Modificar datos", the
    // button that leads to choosing another city. Neither state nor status bar may have changed by
    // then.
    EXPECT_EQ(frm_nuevo_abierta(), w);
    EXPECT_EQ(QApplication::focusWidget(), w->cmd_modificar);
    EXPECT_TRUE(estado().num_proyecto_actual.isEmpty());
    EXPECT_EQ(linea(), "Línea anterior");

    // Another city through "Modificar datos", and the project opens.
    w->cmd_modificar->click();
    // The first click on the button starts the edit and the second stores it. The city box is set
    // between the two, and the new value must be in the table before "Siguiente" is tried again.
    w->txt_situacion->setText("Madrid");
    w->cmd_modificar->click();
    EXPECT_EQ(campo("A", "situacion"), "Madrid");
    w->cmd_aceptar->click();
    EXPECT_TRUE(cerrada());
    EXPECT_EQ(estado().num_proyecto_actual, "A");
    EXPECT_TRUE(linea().startsWith("A Ref. Ref A."));
}

// Opening a stored project writes nothing the user did not change: notes stored as none
// stay none, and another user's change of the row since the list was read is no conflict.
TEST_F(AccionesNuevo, OpeningAStoredProjectWritesNothingItDidNotChange) {
    QTemporaryDir carpeta_otro;
    ASSERT_TRUE(carpeta_otro.isValid());
    // A second connection to the same database that plays the part of another user. It is closed
    // at the end of the test, while the temporary folder still exists.
    const QString otro = prueba::otra_instancia(datos(), carpeta_otro.path());
    for (const bool otro_cambia : {false, true}) {
        SCOPED_TRACE(otro_cambia ? "another user changed the row" : "nobody changed it");
        bd::ejecutar(datos(), "delete from DatosProyecto");
        guardar("A", "2024-01-01", "PSR");
        // The row starts with NULL notes. The window shows them as an empty box, so writing the
        // box back on opening would turn NULL into '', which the SQL condition further down would
        // catch.
        bd::ejecutar(datos(), "update DatosProyecto set observaciones = null");
        frm_nuevo* w = abrir_en(modo_cargar_proyecto, "A");
        ASSERT_TRUE(w);
        // The change falls between the reading of the list and the click. Opening must not report
        // it, and must not write the old client back: "Otro cliente" has to be in the table
        // afterwards.
        if (otro_cambia)
            bd::ejecutar(otro, "update DatosProyecto set cliente = 'Otro cliente' where "
                               "num_proyecto = 'A'");
        {
            prueba::DialogosGuion guion;  // no box expected
            w->cmd_aceptar->click();
        }
        EXPECT_TRUE(cerrada());
        EXPECT_EQ(estado().num_proyecto_actual, "A");
        EXPECT_TRUE(bd::existe(datos(), "select 1 from DatosProyecto where num_proyecto = 'A' "
                                        "and observaciones is null"));
        EXPECT_EQ(campo("A", "cliente"), otro_cambia ? "Otro cliente" : "Cliente A");
        // Closes the rooms step that opened, so the second round starts without a step and its
        // project can be deleted and stored anew.
        if (frm_local* locales = frm_local_abierta()) locales->cerrar_sin_preguntar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bd::cerrar_conexion(otro);
}

TEST_F(AccionesNuevo, ExistingBudgetNeedsBudgetLines) {
    guardar("A", "2024-01-01", "PSR");
    guardar("D", "2024-01-04", "V", "");
    linea_anterior();
    // No budget line yet: no project has a budget.
    for (const QString& num : {QString("A"), QString("D")}) {
        SCOPED_TRACE(num.toStdString());
        frm_nuevo* w = abrir_en(modo_ver_presupuesto, num);
        ASSERT_TRUE(w);
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        w->cmd_aceptar->click();
        EXPECT_EQ(guion.ultima().texto, "No hay presupuesto hecho para este proyecto.");
        EXPECT_EQ(guion.ultima().titulo, "Advertencia");
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        // The window stays on that project, which is not taken over.
        EXPECT_FALSE(cerrada());
        EXPECT_EQ(w->windowTitle(), modo_ver_presupuesto);
        EXPECT_EQ(w->txt_nproyecto->text(), num);
        EXPECT_TRUE(w->cmd_aceptar->isEnabled());
        EXPECT_EQ(estado().num_proyecto_actual, "");
        EXPECT_EQ(linea(), "Línea anterior");
        w->cerrar();
        EXPECT_TRUE(cerrada());
    }

    // From here on A has one budget line, which is enough for the same click to open the budget.
    // The row count of 1 below is that line.
    crear_tabla_presupuestos();
    con_filas("A", 1);
    frm_nuevo* w = abrir_en(modo_ver_presupuesto, "A");
    prueba::DialogosGuion guion;  // no box expected
    w->cmd_aceptar->click();
    EXPECT_TRUE(cerrada());
    EXPECT_EQ(estado().num_proyecto_actual, "A");
    // The budget shown is the project's: the status bar names it.
    EXPECT_TRUE(linea().startsWith("A Ref. Ref A. Cliente: Cliente A.")) << linea().toStdString();
    ASSERT_TRUE(frm_presupuestar_abierta());
    EXPECT_EQ(frm_presupuestar_abierta()->ado_presupuesto->num_filas(), 1);
}

// The project shown was deleted or renumbered by another program after the list was read:
// "Siguiente" says so, takes nothing over, opens nothing, and lists the projects as stored
// now; with none left the window says the table is empty and closes.
TEST_F(AccionesNuevo, AProjectAnotherProgramDeletedOrRenumberedIsNotOpened) {
    crear_tabla_presupuestos();
    QTemporaryDir carpeta_otro;
    ASSERT_TRUE(carpeta_otro.isValid());
    const QString otro = prueba::otra_instancia(datos(), carpeta_otro.path());
    // One scenario per entry. The strings for the empty table are filled only where the change
    // leaves no project at all; an empty vacia therefore also means that just one message box is
    // expected.
    const struct {
        const char* nombre;
        QString modo;
        const char* cambio;  // by the other program
        QString queda;       // the project listed afterwards; empty: none left
        QString vacia;       // the empty table's message and title
        QString titulo_vacia;
    } casos[] = {
        {"open a deleted project", modo_cargar_proyecto,
         "delete from DatosProyecto where num_proyecto = 'A'", "B", {}, {}},
        {"the budget of a deleted project", modo_ver_presupuesto,
         "delete from DatosProyecto where num_proyecto = 'A'", "B", {}, {}},
        {"the budget of a renumbered project", modo_ver_presupuesto,
         "update DatosProyecto set num_proyecto = 'A2' where num_proyecto = 'A'", "A2", {}, {}},
        {"the last project, deleted", modo_cargar_proyecto, "delete from DatosProyecto", {},
         "La tabla de proyectos está vacía", "Cargar Proyecto"},
        {"the last budget, deleted", modo_ver_presupuesto, "delete from DatosProyecto", {},
         "La tabla de presupuestos está vacía", "Ver presupuesto existente"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each scenario starts from the same two projects with their rows. Emptying the four
        // tables first also frees the ids 1 to 4 that con_filas() is about to use again.
        for (const char* tabla : {"DatosProyecto", "Locales", "DatosSR_Local", "Presupuestos"})
            bd::ejecutar(datos(), QString("delete from %1").arg(tabla));
        guardar("A", "2024-01-01", "PSR");
        guardar("B", "2024-01-02", "PSR");
        con_filas("A", 1);
        con_filas("B", 3);
        estado().num_proyecto_actual.clear();
        linea_anterior();
        frm_nuevo* w = abrir_en(c.modo, "A");
        ASSERT_TRUE(w);
        // Done after the window has read its list, so it still shows A, which is no longer stored
        // under that number. The click has to look in the database again to notice.
        bd::ejecutar(otro, c.cambio);
        {
            prueba::DialogosGuion guion;
            // One box is always expected, the notice about the missing project. A second one
            // follows only when the list read afresh is empty. agotado() below then confirms that
            // the expected boxes really came up.
            guion.espera_mensaje();
            if (!c.vacia.isEmpty()) guion.espera_mensaje();
            w->cmd_aceptar->click();
            // An ASSERT, because front() on an empty list is undefined behaviour, so the test must
            // stop here if no box was shown.
            ASSERT_FALSE(guion.mostradas().empty());
            EXPECT_EQ(guion.mostradas().front().texto,
                      "El proyecto «A» ha sido eliminado o renumerado por otro usuario. La "
                      "lista muestra los proyectos tal como están guardados ahora.");
            EXPECT_EQ(guion.mostradas().front().icono, Icono::exclamacion);
            if (!c.vacia.isEmpty()) {
                EXPECT_EQ(guion.ultima().texto, c.vacia);
                EXPECT_EQ(guion.ultima().titulo, c.titulo_vacia);
            }
            EXPECT_TRUE(guion.agotado());
        }
        EXPECT_EQ(estado().num_proyecto_actual, "");
        EXPECT_EQ(linea(), "Línea anterior");
        EXPECT_FALSE(frm_local_abierta());
        EXPECT_FALSE(frm_presupuestar_abierta());
        if (c.queda.isEmpty()) {
            EXPECT_TRUE(cerrada());
            // With no project left the window is gone and w points to a deleted object, so the
            // checks below must be skipped.
            continue;
        }
        ASSERT_FALSE(cerrada());
        EXPECT_EQ(w->windowTitle(), c.modo);
        // The list must match the table as it is now: one row after A is deleted, and two after A
        // is renumbered, when A2 and B are both stored and A2 is the one shown.
        EXPECT_EQ(w->ado_nuevoproyecto->num_filas(), proyectos());
        EXPECT_EQ(w->txt_nproyecto->text(), c.queda);
        w->cerrar();
        EXPECT_TRUE(cerrada());
    }
    bd::cerrar_conexion(otro);
}

TEST_F(AccionesNuevo, DeleteTakesTheProjectWithItsRowsAfterYes) {
    crear_tabla_presupuestos();
    // The apostrophe is deliberate: deleting has to find the rows of A'1 in every table, and a
    // number pasted into SQL text would break the statement.
    guardar("A'1", "2024-01-01", "PSR");
    guardar("B", "2024-01-02", "PSR");
    con_filas("A'1", 1);
    con_filas("B", 3);
    frm_nuevo* w = abrir(modo_cargar_proyecto);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->txt_nproyecto->text(), "A'1");
    {
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::no);
        w->cmd_eliminarproyecto->click();
        // The project shown is named: it need not be the open one.
        EXPECT_EQ(guion.ultima().texto, "El proyecto A'1 (Ref A'1) se va a eliminar, ¿Continuar?");
        EXPECT_EQ(guion.ultima().titulo, "Eliminar Proyecto");
        EXPECT_TRUE(guion.ultima().no_por_defecto);  // Enter answers No
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        // Only one question: no project is open in a step here, so nothing asks about leaving one.
        // RenumberingOrDeletingTheProjectOpenInAStep covers the case with two.
        EXPECT_EQ(guion.mostradas().size(), 1u);
    }
    EXPECT_EQ(proyectos(), 2);
    EXPECT_EQ(dependientes("A'1"), QList<int>({2, 2, 1}));
    EXPECT_EQ(w->txt_nproyecto->text(), "A'1");

    {
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::si);
        w->cmd_eliminarproyecto->click();
    }
    EXPECT_EQ(proyectos(), 1);
    EXPECT_EQ(dependientes("A'1"), QList<int>({0, 0, 0}));
    // B's rows have ids of their own and must survive; a delete that went by anything wider than
    // the project number would show up here.
    EXPECT_EQ(dependientes("B"), QList<int>({2, 2, 1}));
    EXPECT_EQ(w->txt_nproyecto->text(), "B");
    EXPECT_EQ(w->ado_nuevoproyecto->num_filas(), 1);

    // The last one: the window says the table is empty and closes.
    {
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::si);
        guion.espera_mensaje();
        w->cmd_eliminarproyecto->click();
        EXPECT_EQ(guion.mostradas().front().texto,
                  "El proyecto B (Ref B) se va a eliminar, ¿Continuar?");
        EXPECT_EQ(guion.ultima().texto, "No se pueden cargar más proyectos. La tabla está vacía.");
        EXPECT_EQ(guion.ultima().titulo, "Cargar Proyecto");
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    }
    EXPECT_TRUE(cerrada());
    EXPECT_EQ(dependientes("B"), QList<int>({0, 0, 0}));

    // A project stored later under the same number inherits nothing.
    w = abrir(modo_crear_proyecto);
    teclear(w, "A'1", "Nueva", "C", "Madrid", "Ana");
    w->cmd_aceptar->click();
    EXPECT_TRUE(cerrada());
    EXPECT_EQ(proyectos(), 1);
    EXPECT_EQ(dependientes("A'1"), QList<int>({0, 0, 0}));
}

TEST_F(AccionesNuevo, ModifyCarriesANewNumberToEveryTable) {
    crear_tabla_presupuestos();
    guardar("A", "2024-01-01", "PSR");
    guardar("B", "2024-01-02", "PSR");
    con_filas("A", 1);
    con_filas("B", 3);
    // Marks A as the project being worked on, so that the renumbering also has to update the
    // state; otherwise later steps would look for a number that no longer exists.
    estado().num_proyecto_actual = "A";  // open in a wizard step
    frm_nuevo* w = abrir(modo_cargar_proyecto);
    ASSERT_TRUE(w);
    auto* navegador = w->findChild<enlace::Navegador*>("ado_nuevoproyecto");

    w->cmd_modificar->click();
    EXPECT_EQ(w->cmd_modificar->text(), "&Actualizar");
    // The number as it was when the edit began. The box can be changed freely, so this is what
    // still identifies the stored row and its dependent rows.
    EXPECT_EQ(w->nproyectoamodificar, "A");
    for (QWidget* c : std::initializer_list<QWidget*>{
             w->txt_nproyecto, w->txt_fecha, w->txt_ref, w->txt_cliente, w->txt_situacion,
             w->cmd_eligeciudad, w->txt_proyectista, w->cmd_elegirproyectista})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    // Leaving the row, opening it, searching, duplicating and deleting are switched off while
    // editing, so the row being edited can't change under the boxes. They come back once the edit
    // has been stored.
    for (QWidget* c :
         std::initializer_list<QWidget*>{w->cmd_aceptar, w->cmd_buscarproyecto, w->cmd_duplicar,
                                         w->cmd_eliminarproyecto, navegador})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();

    // Refused: each leaves the window editing and the database as it was.
    const QString cero =
        "Debes introducir un numero de proyecto. El número cero no es un número válido";
    struct Caso {
        QString num, ref, proyectista, mensaje, titulo;
    };
    // Covers a number in use, an empty one, a zero, and missing fields both with a new number and
    // with the old one. The "A2" case shows that fields are checked before anything is renamed: A
    // still has its rows {2, 2, 1} after the refusal.
    const std::vector<Caso> casos = {
        {"B", "Ref A", "Ana", "Número de proyecto ya existente", "Cambiar número de proyecto"},
        {"", "Ref A", "Ana", cero, "Advertencia"},
        {"0", "Ref A", "Ana", cero, "Advertencia"},
        {"A2", "", "Ana", "Debes asignar una referencia al proyecto para continuar",
         titulo_programa()},
        {"A", "Ref A", "", "Debes asignar el proyectista para continuar", titulo_programa()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.num + " / " + c.mensaje).toStdString());
        w->txt_nproyecto->setText(c.num);
        w->txt_ref->setText(c.ref);
        w->txt_proyectista->setText(c.proyectista);
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        w->cmd_modificar->click();
        EXPECT_EQ(guion.ultima().texto, c.mensaje);
        EXPECT_EQ(guion.ultima().titulo, c.titulo);
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        EXPECT_EQ(w->cmd_modificar->text(), "&Actualizar");
        EXPECT_EQ(campo("A", "referencia"), "Ref A");
        EXPECT_EQ(dependientes("A"), QList<int>({2, 2, 1}));
    }

    // Again a number with an apostrophe, now as the target. The rows must move as a whole, leaving
    // {0, 0, 0} under A and {2, 2, 1} under A'2, and B must keep its own.
    w->txt_nproyecto->setText("A'2");
    w->txt_ref->setText("Reforma");
    w->txt_proyectista->setText("Ana");
    {
        prueba::DialogosGuion guion;  // no box expected
        w->cmd_modificar->click();
    }
    EXPECT_EQ(w->cmd_modificar->text(), "&Modificar datos");
    EXPECT_EQ(proyectos(), 2);
    EXPECT_EQ(campo("A'2", "referencia"), "Reforma");
    EXPECT_EQ(dependientes("A"), QList<int>({0, 0, 0}));
    EXPECT_EQ(dependientes("A'2"), QList<int>({2, 2, 1}));
    EXPECT_EQ(dependientes("B"), QList<int>({2, 2, 1}));
    EXPECT_EQ(estado().num_proyecto_actual, "A'2");
    for (QWidget* c : std::initializer_list<QWidget*>{w->txt_nproyecto, w->txt_ref,
                                                      w->txt_situacion, w->cmd_elegirproyectista})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    for (QWidget* c :
         std::initializer_list<QWidget*>{w->cmd_aceptar, w->cmd_buscarproyecto, w->cmd_duplicar,
                                         w->cmd_eliminarproyecto, navegador})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();

    // The number unchanged: stored without any number check; "Duplicar..." stays off
    // outside "Cargar proyecto existente".
    w = abrir_en(modo_ver_presupuesto, "B");
    w->cmd_modificar->click();
    w->txt_cliente->setText("Otro cliente");
    w->cmd_modificar->click();
    EXPECT_EQ(campo("B", "cliente"), "Otro cliente");
    EXPECT_FALSE(w->cmd_duplicar->isEnabled());
}

// The window read the row; the user's own later steps wrote it (the summary's mark, the
// supply temperature) before the edit: the edit starts from the row as it stands, and
// only another user's change after that point is told.
// A number is stored as it is checked, without spaces at its ends and each inner run as
// one, on a new project, a new budget and a renumbering. A stored number left as it was
// stays as it is.
TEST_F(AccionesNuevo, NumbersAreStoredWithoutTheSpacesNoListShows) {
    guardar("VIL2", "2024-01-01", "PSR");
    // Inserted directly with a space at each end and two inside, as a number the window itself
    // would not store. It must still be found, shown and edited.
    guardar(" viejo  1 ", "2024-01-02", "PSR");

    // Renumbering: only a changed number is normalised.
    frm_nuevo* w = abrir_en(modo_cargar_proyecto, " viejo  1 ");
    ASSERT_TRUE(w);
    w->cmd_modificar->click();
    // Only the client changes. If the number were normalised here as well, the row would be
    // renumbered to "viejo 1" without the user having asked for it.
    w->txt_cliente->setText("Otro cliente");
    {
        prueba::DialogosGuion guion;  // no box expected
        w->cmd_modificar->click();
    }
    EXPECT_EQ(campo(" viejo  1 ", "cliente"), "Otro cliente");
    w->cmd_modificar->click();
    w->txt_nproyecto->setText(" VIL  3 ");
    {
        prueba::DialogosGuion guion;  // no box expected
        w->cmd_modificar->click();
    }
    EXPECT_EQ(w->txt_nproyecto->text(), "VIL 3");
    EXPECT_EQ(campo("VIL 3", "cliente"), "Otro cliente");
    // The pattern catches leftovers of the old number whatever spaces they hold, so a second row
    // stored beside "VIL 3" would be noticed.
    EXPECT_FALSE(
        bd::existe(datos(), "select 1 from DatosProyecto where num_proyecto like '%viejo%'"));

    // A new number is taken whatever its spaces; leaving the box shows it as it is stored.
    struct Caso {
        QString modo, escrito;
    };
    // Each entry matches a stored number once spaces and letter case are set aside: " vil2 " and
    // "VIL2  " match VIL2, and "vil  3" becomes "vil 3" and matches the "VIL 3" stored a moment
    // ago.
    const std::vector<Caso> casos = {
        {modo_crear_proyecto, " vil2 "},
        {modo_crear_presupuesto, "VIL2  "},
        {modo_crear_proyecto, "vil  3"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.modo + " / " + c.escrito).toStdString());
        w = abrir(c.modo);
        ASSERT_TRUE(w);
        teclear(w, c.escrito, "Ref", "Cliente", c.modo == modo_crear_proyecto ? "Madrid" : "",
                "Ana");
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        w->cmd_aceptar->click();
        EXPECT_EQ(guion.ultima().texto, "Número de proyecto ya existente");
        EXPECT_EQ(w->txt_nproyecto->text(), normalizar_numero_proyecto(c.escrito));
        EXPECT_EQ(proyectos(), 2);
    }
    w = abrir(modo_crear_proyecto);
    w->txt_nproyecto->setFocus();
    w->txt_nproyecto->setText("  CASA   7 ");
    // Moving the focus away is what triggers the rewriting: setText() alone leaves the spaces in,
    // and the box shows "CASA 7" only after it has been left.
    w->txt_fecha->setFocus();
    EXPECT_EQ(w->txt_nproyecto->text(), "CASA 7");

    w = abrir(modo_crear_presupuesto);
    // A tab counts as white space too: "\tP  9 " is stored as "P 9", and the state takes over that
    // same form, so later lookups by number find the row.
    teclear(w, "\tP  9 ", "Ref", "Cliente", "", "Ana");
    {
        prueba::DialogosGuion guion;  // no box expected
        w->cmd_aceptar->click();
    }
    EXPECT_EQ(campo("P 9", "tipoproyecto"), "V");
    EXPECT_EQ(estado().num_proyecto_actual, "P 9");
}

TEST_F(AccionesNuevo, ModifyAfterTheUsersOwnStepsWroteTheRowIsNoConflict) {
    guardar("A", "2024-01-01", "PSR");
    frm_nuevo* w = abrir(modo_cargar_proyecto);
    ASSERT_TRUE(w);
    // Written after the window read its list and before the edit starts. The edit has to begin
    // from the row as stored now; comparing with the older reading would report a conflict with
    // the user's own work. The mark must also survive the renumbering.
    bd::ejecutar(datos(),
                 "update DatosProyecto set resumen_generado = 1, temp_impulsion_proy = 40 "
                 "where num_proyecto = 'A'");
    w->cmd_modificar->click();
    w->txt_nproyecto->setText("A2");
    w->txt_ref->setText("Reforma");
    {
        prueba::DialogosGuion guion;  // no box expected
        w->cmd_modificar->click();
    }
    EXPECT_EQ(w->cmd_modificar->text(), "&Modificar datos");
    EXPECT_EQ(campo("A2", "referencia"), "Reforma");
    EXPECT_EQ(campo("A2", "resumen_generado"), "1");

    // Another user's change made while this one edits is still told, and not overwritten.
    w->cmd_modificar->click();
    w->txt_ref->setText("Mía");
    // The same kind of write as before, but now after the edit began, and that timing alone makes
    // it a conflict. The result must be the other user's row untouched: the client is "Del otro"
    // and the reference is still "Reforma".
    bd::ejecutar(datos(),
                 "update DatosProyecto set cliente = 'Del otro' where num_proyecto = 'A2'");
    {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        w->cmd_modificar->click();
        EXPECT_EQ(guion.ultima().texto, bd::kOtroUsuario);
    }
    EXPECT_EQ(campo("A2", "referencia"), "Reforma");
    EXPECT_EQ(campo("A2", "cliente"), "Del otro");
}

// A designed project (its circuits summed up, the mark stored) renumbered at the first
// "Actualizar": no conflict is told, and its summary stands under the new number.
TEST_F(AccionesNuevo, RenumberingADesignedProjectKeepsItsSummary) {
    guardar("A", "2024-01-01", "PSR");
    con_filas("A", 1);
    estado().num_proyecto_actual = "A";
    // Called after the circuits are stored, because the mark keeps a print of the design it was
    // made from, and that print must match the rows that are there.
    marcar_resumen_generado(datos(), "A", DisenoResumido::suelo_radiante);
    frm_nuevo* w = abrir(modo_cargar_proyecto);
    ASSERT_TRUE(w);
    w->cmd_modificar->click();
    w->txt_nproyecto->setText("A2");
    {
        prueba::DialogosGuion guion;  // no box expected
        w->cmd_modificar->click();
    }
    EXPECT_EQ(w->cmd_modificar->text(), "&Modificar datos");
    EXPECT_EQ(proyectos(), 1);
    // The last count is 0 because crear_tabla_presupuestos() was not called, so con_filas() stored
    // no budget line.
    EXPECT_EQ(dependientes("A2"), QList<int>({2, 2, 0}));
    EXPECT_EQ(campo("A2", "resumen_generado"), "1");
    // What it was made from follows the mark.
    EXPECT_EQ(bd::valor(datos(), "select resumen_huella from DatosProyecto").toByteArray(),
              huella_diseno(datos(), "A2"));
    EXPECT_EQ(resumen_generado(datos(), "A2"), DisenoResumido::suelo_radiante);
}

// The project open in the rooms step, renumbered and then deleted from the project-data
// window: the step follows the new number and closes before the rows go.
TEST_F(AccionesNuevo, RenumberingOrDeletingTheProjectOpenInAStep) {
    crear_tabla_presupuestos();
    guardar("A", "2024-01-01", "PSR");
    con_filas("A", 1);
    // The reference is kept for the whole test and follows later changes. The fields are filled by
    // hand because the rooms step is opened directly here, not through "Siguiente", which would
    // have set them along with the status line.
    EstadoAplicacion& e = estado();
    e.num_proyecto_actual = "A";
    e.referencia_proyecto = "Ref A";
    e.cliente_proyecto = "Cliente A";
    e.ciudad_proyecto = "Madrid";
    mostrar_datos_statusbar();
    ASSERT_TRUE(abrir_frm_local());
    frm_local* locales = frm_local_abierta();
    frm_nuevo* w = abrir(modo_cargar_proyecto);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->txt_nproyecto->text(), "A");

    w->cmd_modificar->click();
    w->txt_nproyecto->setText("A2");
    {
        prueba::DialogosGuion guion;  // no box expected
        w->cmd_modificar->click();
    }
    EXPECT_EQ(e.num_proyecto_actual, "A2");
    EXPECT_TRUE(linea().startsWith("A2 Ref. Ref A.")) << linea().toStdString();
    // The same step window must still be open, now reading the rows of A2. A step left on the old
    // number would show no rooms and could store new ones under a number that doesn't exist.
    ASSERT_EQ(frm_local_abierta(), locales);
    EXPECT_EQ(locales->proyecto(), "A2");
    EXPECT_EQ(locales->ado_local->num_filas(), 2);
    EXPECT_EQ(locales->ado_local->texto("num_proyecto"), "A2");

    // No to the leave question keeps the project, its rows and its step.
    {
        prueba::DialogosGuion guion;
        // Two answers, in the order the questions come: yes to deleting, then no to leaving the
        // project open in a step. The second no has to cancel the whole deletion, so it must be
        // asked before any row is removed.
        guion.responde(Respuesta::si);
        guion.responde(Respuesta::no);
        w->cmd_eliminarproyecto->click();
        ASSERT_EQ(guion.mostradas().size(), 2u);
        EXPECT_EQ(guion.ultima().texto, "¿Desea abandonar el proyecto actual?");
    }
    EXPECT_EQ(proyectos(), 1);
    EXPECT_EQ(dependientes("A2"), QList<int>({2, 2, 1}));
    EXPECT_EQ(frm_local_abierta(), locales);
    EXPECT_EQ(e.num_proyecto_actual, "A2");

    {
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::si);
        guion.responde(Respuesta::si);
        guion.espera_mensaje();  // the table is empty now
        w->cmd_eliminarproyecto->click();
    }
    EXPECT_TRUE(cerrada());
    EXPECT_EQ(frm_local_abierta(), nullptr);
    EXPECT_TRUE(pasos_abiertos().empty());
    EXPECT_EQ(proyectos(), 0);
    EXPECT_EQ(dependientes("A2"), QList<int>({0, 0, 0}));
    // With its project deleted, the state may not go on naming it, nor may the status bar.
    EXPECT_TRUE(e.num_proyecto_actual.isEmpty());
    EXPECT_TRUE(linea().isEmpty());
}

TEST_F(AccionesNuevo, AnotherEntryHalfwayThroughAnEditEndsIt) {
    guardar("A", "2024-01-01", "PSR");
    frm_nuevo* w = abrir(modo_cargar_proyecto);
    ASSERT_TRUE(w);
    w->cmd_modificar->click();
    w->txt_ref->setText("A medias");
    // Enters first as a new project and then as a stored one, both on the window that was left
    // editing. Each entry must end the edit, so the button is back to its normal text and moving
    // and opening are possible again.
    for (const QString& modo : {modo_crear_proyecto, modo_cargar_proyecto}) {
        SCOPED_TRACE(modo.toStdString());
        EXPECT_EQ(abrir(modo), w);
        EXPECT_EQ(w->cmd_modificar->text(), "&Modificar datos");
        EXPECT_TRUE(w->cmd_aceptar->isEnabled());
        EXPECT_TRUE(w->findChild<enlace::Navegador*>("ado_nuevoproyecto")->isEnabled());
    }
    // The half-typed text is thrown away: the box shows the stored reference and is closed to
    // typing, and the table never received "A medias".
    EXPECT_EQ(w->txt_ref->text(), "Ref A");
    EXPECT_FALSE(w->txt_ref->isEnabled());
    EXPECT_EQ(campo("A", "referencia"), "Ref A");
}

TEST_F(AccionesNuevo, ModifyBudgetNeedsNoCity) {
    guardar("D", "2024-01-04", "V", "");
    frm_nuevo* w = abrir_en(modo_ver_presupuesto, "D");
    ASSERT_TRUE(w);
    w->cmd_modificar->click();
    // The missing reference is refused with the wording used for budgets. Once it is filled in,
    // the edit is stored although the city is still empty, which for an ordinary project would be
    // refused.
    w->txt_ref->setText("");
    {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        w->cmd_modificar->click();
        EXPECT_EQ(guion.ultima().texto, "Debes asignar una referencia para continuar");
    }
    w->txt_ref->setText("Presupuesto");
    prueba::DialogosGuion guion;  // no box expected
    w->cmd_modificar->click();
    EXPECT_EQ(campo("D", "referencia"), "Presupuesto");
}

TEST_F(AccionesNuevo, WithNoProjectShownTheActionsDoNothing) {
    guardar("A", "2024-01-01", "PSR");
    for (const QString& modo : {modo_cargar_proyecto, modo_ver_presupuesto}) {
        SCOPED_TRACE(modo.toStdString());
        frm_nuevo* w = abrir(modo);
        ASSERT_TRUE(w);
        sin_filas(w);
        prueba::DialogosGuion guion;  // no box expected
        // Clicks the four actions one after another with no row to act on. "Modificar datos" must
        // not even start an edit, which its unchanged text shows. Where a button is disabled,
        // click() does nothing by itself.
        for (QToolButton* b :
             {w->cmd_aceptar, w->cmd_eliminarproyecto, w->cmd_modificar, w->cmd_duplicar})
            b->click();
        EXPECT_EQ(frm_nuevo_abierta(), w);
        EXPECT_EQ(w->cmd_modificar->text(), "&Modificar datos");
        EXPECT_TRUE(estado().num_proyecto_actual.isEmpty());
        EXPECT_EQ(proyectos(), 1);
    }
}

TEST_F(AccionesNuevo, PlumbingProjectsAreNotDuplicated) {
    guardar("A", "2024-01-01", "PSR");
    guardar("C", "2024-01-03", "PFONTA");
    frm_nuevo* w = abrir_en(modo_cargar_proyecto, "C");
    ASSERT_TRUE(w);
    {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        w->cmd_duplicar->click();
        EXPECT_EQ(guion.ultima().texto, "Los proyectos de fontanería no se pueden duplicar.");
        EXPECT_EQ(guion.ultima().titulo, "Duplicar proyecto");
        EXPECT_EQ(guion.ultima().icono, Icono::informacion);
    }
    // Moves to an ordinary project in the same window, so the refusal is shown to depend on the
    // project selected and not to stick to the window.
    w->ado_nuevoproyecto->ir_a(w->ado_nuevoproyecto->buscar("num_proyecto", "A"));
    prueba::DialogosGuion guion;  // no box expected
    w->cmd_duplicar->click();
    EXPECT_EQ(frm_nuevo_abierta(), w);
    frm_duplicar* d = frm_duplicar_abierta();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->lbl_nproyecto_origen->text(), "A");
    // The target number is proposed as a copy of the source, and opening the window stores nothing
    // yet: the count of projects is still 2.
    EXPECT_EQ(d->txt_nproyecto_destino->text(), "A");
    EXPECT_EQ(proyectos(), 2);
}

}  // namespace
}  // namespace calvidro
