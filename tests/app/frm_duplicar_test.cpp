/*
 * Tests copying a whole project under a new number, with its rooms alone or with rooms and
 * circuits. The fixture stores projects A, B and F, and duplicar_desde() opens the project-data
 * window, moves its navigator to one of them and presses its duplicate button, so the source is
 * the project shown there and not the open one. Tests then type a destination, queue the expected
 * message, click, and compare the tables with what they held before. Failures must leave no trace
 * of the new project, and a successful copy must not disturb the navigator or the open project.
 */
#include "app/frm_duplicar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest/QTest>

#include "app/frm_duplicar2.h"
#include "app/frm_nuevo.h"
#include "app/mdi.h"
#include "app/modos_proyecto.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/estado.h"
#include "plataforma/ventanas.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/ventana_principal.h"

static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

// Expected texts shared by the tests; each one is compared whole.
const QString titulo = "Duplicar Proyecto";
const QString ya_existe = "El número de proyecto elegido ya existe, indique otro.";
const QString exito = "El proyecto ha sido duplicado con éxito";

// The duplication window opened as the user opens it: from the project-data window
// browsing the stored projects, inside the main window with its status bar.
class FrmDuplicar : public prueba::ConBaseDeDatos {
  protected:
    // A gets two rooms on floor 0, each with one circuit; B and F have none, so every count in
    // Locales starts at 2. The 900 in w_manual lets the tests tell the two kinds of copy apart.
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        mdi = std::make_unique<MDI>();
        mdi->show();
        guardar("A", "2024-01-10", "PSR");
        guardar("B", "2024-02-10", "PSR");
        guardar("F", "2024-03-10", "PFONTA");
        for (int id : {1, 2}) {
            bd::ejecutar(datos(),
                         "insert into Locales (num_proyecto, id_local, planta, local, "
                         "denominacion, w_manual) values ('A', ?, 0, ?, 'Salón', 900)",
                         {id, id});
            bd::ejecutar(datos(),
                         "insert into DatosSR_Local (num_proyecto, id_local, n_circuito, "
                         "id_circuito) values ('A', ?, 1, ?)",
                         {id, id});
        }
    }
    // The main window is destroyed and the deferred deletions delivered before the base fixture
    // ends, because no event loop is running to do it.
    void TearDown() override {
        mdi.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConBaseDeDatos::TearDown();
    }
    // The fixed 1 in tipo_calculo_cargas matters: a copy of the rooms alone is expected to have
    // null there.
    void guardar(const QString& num, const QString& fecha, const QString& tipo) {
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, fecha, referencia, cliente, "
                     "situacion, proyectista, tipoproyecto, tipo_calculo_cargas) values (?, ?, "
                     "?, 'Cliente', 'Madrid', 'Ana', ?, 1)",
                     {num, fecha, "Ref " + num, tipo});
    }
    int cuenta(const QString& sql) { return bd::valor(datos(), sql).toInt(); }

    // The project-data window showing the stored project `num`, and its "Duplicar...".
    frm_duplicar* duplicar_desde(const QString& num) {
        // Opens the window in the mode that browses stored projects, which is then kept in nuevo
        // for the checks that follow.
        entrada_proyecto(modo_cargar_proyecto);
        nuevo = frm_nuevo_abierta();
        // Returns null instead of crashing here, so callers have to check the result before using
        // it.
        if (!nuevo) return nullptr;
        // buscar() gives the row of the project and ir_a() moves to it; the button then acts on
        // the project shown.
        nuevo->ado_nuevoproyecto->ir_a(nuevo->ado_nuevoproyecto->buscar("num_proyecto", num));
        nuevo->cmd_duplicar->click();
        // Null when the duplication window did not open, as happens with project F.
        return frm_duplicar_abierta();
    }
    // Delivers pending deletions first, so a window that has only been scheduled for deletion
    // counts as closed. After a true result the old pointer must not be used.
    static bool cerrada() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return frm_duplicar_abierta() == nullptr;
    }
    // Reads the rows held by the navigator rather than the table, so it shows whether the
    // navigator was refreshed after a copy.
    QStringList numeros_del_navegador() const {
        QStringList r;
        for (int i = 0; i < nuevo->ado_nuevoproyecto->num_filas(); ++i)
            r << nuevo->ado_nuevoproyecto->valor(i, "num_proyecto").toString();
        return r;
    }

    std::unique_ptr<MDI> mdi;
    // Not owned here, and null until duplicar_desde() has been called.
    frm_nuevo* nuevo = nullptr;
};

TEST_F(FrmDuplicar, SeAbreConElNumeroDelProyectoMostradoEnAmbosSitios) {
    frm_duplicar* w = duplicar_desde("B");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), titulo);
    prueba::comprobar_marco_fijo(marco_de(w), 4785, 7485, true);
    EXPECT_EQ(w->lbl_nproyecto_origen->text(), "B");
    EXPECT_EQ(w->txt_nproyecto_destino->text(), "B");
    EXPECT_TRUE(w->opt_locales->isChecked());
    EXPECT_EQ(w->opt_locales->text(), "Duplicar Locales");
    EXPECT_EQ(w->opt_locales_circuitos->text(), "Duplicar Locales y Circuitos");
    // isVisibleTo(w) tells whether the button itself is hidden, whatever the state of the windows
    // around w.
    EXPECT_FALSE(w->opt_todo->isVisibleTo(w));
    EXPECT_EQ(w->pb_duplicando->minimum(), 0);
    EXPECT_EQ(w->pb_duplicando->maximum(), 100);
    EXPECT_EQ(w->fra_origen->title(), "Proyecto a duplicar");
    EXPECT_EQ(w->fra_destino->title(), "Elige el nuevo número de proyecto");
    EXPECT_EQ(w->fra_datos->title(), "Elige los datos a duplicar");
    // Salir, Duplicar, Otras opciones from left to right, in one row.
    EXPECT_LT(w->cmd_cancelar->x(), w->cmd_duplicar->x());
    EXPECT_LT(w->cmd_duplicar->x(), w->cmd_otras->x());
    EXPECT_EQ(w->cmd_cancelar->y(), w->cmd_otras->y());

    // Opened again from another project: brought to the front with the new numbers.
    nuevo->ado_nuevoproyecto->ir_a(nuevo->ado_nuevoproyecto->buscar("num_proyecto", "A"));
    // Typed text that must not survive: pressing the button again for another project replaces
    // both numbers.
    w->txt_nproyecto_destino->setText("tecleado");
    nuevo->cmd_duplicar->click();
    EXPECT_EQ(frm_duplicar_abierta(), w);
    EXPECT_EQ(w->lbl_nproyecto_origen->text(), "A");
    EXPECT_EQ(w->txt_nproyecto_destino->text(), "A");
    EXPECT_EQ(mdi->area()->activeSubWindow(), marco_de(w));
}

TEST_F(FrmDuplicar, LosProyectosDeFontaneriaNoLleganALaVentana) {
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    // The message is raised during the click, and no duplication window follows it.
    EXPECT_FALSE(duplicar_desde("F"));
    EXPECT_EQ(guion.ultima().texto, "Los proyectos de fontanería no se pueden duplicar.");
}

TEST_F(FrmDuplicar, ElNumeroSinCambiarSeRechazaSinEscribirNada) {
    frm_duplicar* w = duplicar_desde("A");
    ASSERT_TRUE(w);
    mdi->activateWindow();
    // Without an active window, focusWidget() would not report the box that receives the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    const int proyectos = cuenta("select count(*) from DatosProyecto");
    prueba::DialogosGuion guion;
    // Both numbers are taken: A is the source itself, as the box shows on opening, and B is
    // another stored project.
    for (const QString& numero : {QString("A"), QString("B")}) {
        guion.espera_mensaje();
        w->txt_nproyecto_destino->setText(numero);
        w->cmd_duplicar->click();
        EXPECT_EQ(guion.ultima().texto, ya_existe);
        EXPECT_EQ(guion.ultima().titulo, titulo);
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        EXPECT_EQ(QApplication::focusWidget(), w->txt_nproyecto_destino);
        // The refused number is selected whole, so that the user can type over it.
        EXPECT_EQ(w->txt_nproyecto_destino->selectedText(), numero);
    }
    // Compared with the count taken before the clicks, so a refusal that had already written a row
    // would be noticed.
    EXPECT_EQ(cuenta("select count(*) from DatosProyecto"), proyectos);
    EXPECT_EQ(cuenta("select count(*) from Locales"), 2);
}

TEST_F(FrmDuplicar, CopiaDelDisenoQueElNavegadorMuestraSinAbrirla) {
    estado().num_proyecto_actual = "B";  // the open project is another one
    // A marker text in the status bar: if the copy rewrote that panel, the check further down
    // would fail.
    mdi->texto_panel(4, "Línea de B");
    frm_duplicar* w = duplicar_desde("A");
    ASSERT_TRUE(w);
    w->txt_nproyecto_destino->setText("A-2");
    // With circuits included, the rooms keep their w_manual of 900. The later copy of the rooms
    // alone loses it.
    w->opt_locales_circuitos->setChecked(true);
    {
        // This script ends with its block, before another one is created for the second round of
        // copies.
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        w->cmd_duplicar->click();
        EXPECT_EQ(guion.ultima().texto, exito);
        EXPECT_EQ(guion.ultima().titulo, titulo);
        EXPECT_EQ(guion.ultima().icono, Icono::informacion);
    }
    EXPECT_EQ(cuenta("select count(*) from Locales where num_proyecto = 'A-2' and w_manual = 900"),
              2);
    // Counting only circuits whose room belongs to the copy proves that the new circuits hang from
    // the new rooms, not just that two rows were added.
    EXPECT_EQ(cuenta("select count(*) from DatosSR_Local where num_proyecto = 'A-2' and id_local "
                     "in (select id_local from Locales where num_proyecto = 'A-2')"),
              2);
    EXPECT_EQ(w->id_local_inicio, 2);
    EXPECT_EQ(w->pb_duplicando->value(), 100);

    // The navigator holds the copy and still shows the project it showed.
    EXPECT_TRUE(numeros_del_navegador().contains("A-2"));
    EXPECT_EQ(nuevo->txt_nproyecto->text(), "A");
    // The open project and its status-bar line are left alone.
    EXPECT_EQ(estado().num_proyecto_actual, "B");
    EXPECT_EQ(mdi->texto_panel(4), "Línea de B");

    // The window stays with both numbers: the same number again is refused, another
    // one gives a second, independent copy, this time of the rooms alone.
    EXPECT_FALSE(cerrada());
    // A-2 is still in the destination box and now exists, so pressing the button again has to be
    // refused.
    EXPECT_TRUE(w->existe_nproyecto_destino());
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    w->cmd_duplicar->click();
    EXPECT_EQ(guion.ultima().texto, ya_existe);
    // The bar stood at 100 after the first copy, so 0 shows that it was reset before the refusal.
    EXPECT_EQ(w->pb_duplicando->value(), 0);  // the refused copy did nothing
    w->opt_locales->setChecked(true);
    w->txt_nproyecto_destino->setText("A-3");
    guion.espera_mensaje();
    w->cmd_duplicar->click();
    EXPECT_EQ(guion.ultima().texto, exito);
    EXPECT_EQ(cuenta("select count(*) from Locales where num_proyecto = 'A-3' and w_manual is "
                     "null"),
              2);
    // The rooms-only option copies no circuits and, as the next check shows, leaves the
    // calculation type empty too.
    EXPECT_EQ(cuenta("select count(*) from DatosSR_Local where num_proyecto = 'A-3'"), 0);
    EXPECT_TRUE(bd::existe(datos(),
                           "select 1 from DatosProyecto where num_proyecto = 'A-3' and "
                           "tipo_calculo_cargas is null"));
}

TEST_F(FrmDuplicar, UnaEdicionPendienteDelProyectoNoSePierdeTrasLaCopia) {
    frm_duplicar* w = duplicar_desde("A");
    ASSERT_TRUE(w);
    // Starts an edit after the duplication window is already open, so the copy happens while the
    // navigator holds unsaved changes.
    nuevo->cmd_modificar->click();  // "Modificar datos"
    nuevo->txt_ref->setText("Referencia a medio cambiar");
    w->txt_nproyecto_destino->setText("A-2");
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    w->cmd_duplicar->click();
    EXPECT_EQ(guion.ultima().texto, exito);
    EXPECT_EQ(nuevo->txt_ref->text(), "Referencia a medio cambiar");
    // The text alone would not be enough: the navigator must also still regard the row as changed,
    // so that the edit can be saved later.
    EXPECT_TRUE(nuevo->ado_nuevoproyecto->hay_cambios());
}

TEST_F(FrmDuplicar, UnFalloDeLaBaseDeDatosLoDiceYNoDejaNada) {
    // Makes every insert of a circuit fail with a known text, which is then looked for in the
    // message and in its details.
    bd::ejecutar(datos(),
                 "create trigger falla before insert on DatosSR_Local begin select "
                 "raise(abort, 'disco lleno'); end");
    frm_duplicar* w = duplicar_desde("A");
    ASSERT_TRUE(w);
    w->txt_nproyecto_destino->setText("A-2");
    // Needed for the failure to happen: a copy of the rooms alone inserts no circuits and would
    // never fire the trigger.
    w->opt_locales_circuitos->setChecked(true);
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    w->cmd_duplicar->click();
    EXPECT_EQ(guion.ultima().icono, Icono::critico);
    // What to do in Spanish; SQLite's text and the SQL only under the details.
    EXPECT_TRUE(guion.ultima().texto.startsWith(
        "No se ha podido completar la operación con la base de datos.\n\nVuelva a intentarlo."))
        << guion.ultima().texto.toStdString();
    EXPECT_FALSE(guion.ultima().texto.contains("disco lleno"));
    EXPECT_TRUE(guion.ultima().detalles.contains("disco lleno"));
    // The project row and the rooms must both be gone, so an error in one table undoes the whole
    // copy.
    EXPECT_EQ(cuenta("select count(*) from DatosProyecto where num_proyecto = 'A-2'"), 0);
    EXPECT_EQ(cuenta("select count(*) from Locales"), 2);
}

TEST_F(FrmDuplicar, UnDiscoLlenoLoDiceEnCastellanoYNoDejaNada) {
    frm_duplicar* w = duplicar_desde("A");
    ASSERT_TRUE(w);
    w->txt_nproyecto_destino->setText("A-2");
    w->opt_locales_circuitos->setChecked(true);
    // The copy needs room the database may not take, as on a full disk.
    bd::ejecutar(datos(), "create table relleno (b blob)");
    // Makes each new project row also store a blob of 1,000,000 bytes, so that the copy needs far
    // more space than the limit set below allows.
    bd::ejecutar(datos(),
                 "create trigger crece after insert on DatosProyecto begin insert into relleno "
                 "values (zeroblob(1000000)); end");
    // The page count is read after the table and the trigger exist, since they take pages
    // themselves. Ten extra pages are too few even at SQLite's largest page size: 10 * 65536 =
    // 655,360 bytes, less than the blob.
    bd::ejecutar(datos(), QString("pragma main.max_page_count = %1")
                              .arg(bd::valor(datos(), "pragma main.page_count").toInt() + 10));
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    w->cmd_duplicar->click();
    // The limit is raised again straight after the click, so that it cannot affect anything that
    // uses the database afterwards.
    bd::ejecutar(datos(), "pragma main.max_page_count = 1073741823");
    EXPECT_EQ(guion.ultima().texto,
              "El disco está lleno: no se ha guardado nada. Libere espacio y vuelva a intentarlo.");
    // SQLite's own English wording belongs in the details; the message itself is in Spanish.
    EXPECT_TRUE(guion.ultima().detalles.contains("database or disk is full"))
        << guion.ultima().detalles.toStdString();
    EXPECT_EQ(guion.ultima().icono, Icono::critico);
    EXPECT_EQ(guion.ultima().titulo, "Error");
    EXPECT_EQ(cuenta("select count(*) from DatosProyecto where num_proyecto = 'A-2'"), 0);
    EXPECT_EQ(cuenta("select count(*) from Locales"), 2);
}

TEST_F(FrmDuplicar, ElOrigenBorradoMientrasTantoNoSeCopia) {
    frm_duplicar* w = duplicar_desde("A");
    ASSERT_TRUE(w);
    // Deleted once the window is open, so its label still names A and the missing project can only
    // be noticed when the copy is made.
    bd::ejecutar(datos(), "delete from DatosProyecto where num_proyecto = 'A'");
    w->txt_nproyecto_destino->setText("A-2");
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    w->cmd_duplicar->click();
    EXPECT_EQ(guion.ultima().texto, "El proyecto a duplicar ya no existe.");
    EXPECT_EQ(cuenta("select count(*) from DatosProyecto where num_proyecto = 'A-2'"), 0);
}

TEST_F(FrmDuplicar, AyudaYFocoEnElNumeroNuevo) {
    frm_duplicar* w = duplicar_desde("A");
    ASSERT_TRUE(w);
    mdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    EXPECT_EQ(w->img_bombilla_sr->toolTip(), "Clic para Ayuda");
    {
        // Ends before the focus check below, which should raise no dialog.
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        QTest::mouseClick(w->img_bombilla_sr, Qt::LeftButton);
        EXPECT_EQ(guion.ultima().texto,
                  "Esta pantalla da la posibilidad de duplicar únicamente los locales para poder "
                  "modificar los circuitos de suelo radiante o duplicar un proyecto completo.");
        EXPECT_EQ(guion.ultima().titulo, titulo);
    }
    // Clicking into the number selects it whole, so that typing replaces it.
    w->cmd_otras->setFocus();
    QTest::mouseClick(w->txt_nproyecto_destino, Qt::LeftButton);
    // Runs whatever the click left queued before the selection is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(w->txt_nproyecto_destino->selectedText(), "A");
}

TEST_F(FrmDuplicar, OtrasOpcionesPasaElNumeroDeOrigenYSeCierra) {
    // The open project, the source and the typed destination are all different, so the "A"
    // expected in the next window can only be the source.
    estado().num_proyecto_actual = "B";
    frm_duplicar* w = duplicar_desde("A");
    ASSERT_TRUE(w);
    w->txt_nproyecto_destino->setText("A-2");
    w->cmd_otras->click();
    // Checked before looking for the other window: this one has to be gone, not merely behind it.
    // From here on w must not be used.
    EXPECT_TRUE(cerrada());
    frm_duplicar2* m = frm_duplicar2_abierta();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->lbl_nproyecto_origen->text(), "A");
}

TEST_F(FrmDuplicar, SalirCierraSinEscribir) {
    frm_duplicar* w = duplicar_desde("A");
    ASSERT_TRUE(w);
    w->cmd_cancelar->click();
    EXPECT_TRUE(cerrada());
    // Still just A, B and F, the three projects stored by the fixture.
    EXPECT_EQ(cuenta("select count(*) from DatosProyecto"), 3);
}

}  // namespace
}  // namespace calvidro
