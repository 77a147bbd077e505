/*
 * Tests the plumbing steps from the pipe type to the results window, its reports and the budget.
 * Modal windows block the call that opens them, so a test first registers with al_abrirse what to
 * do inside, then makes the call and checks the result once it returns. DialogosGuion stands in
 * for the user at message boxes and records what they said. Changes by another user are made with
 * direct SQL or through a second connection while a window is open. The checks then compare the
 * database, estado(), the working table and the report documents.
 */
#include "plumbing/frm_tubofonta.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>
#include <memory>

#include "app/linea_estado.h"
#include "app/mdi.h"
#include "budget/frm_presupuestar.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/estado.h"
#include "plataforma/frm_ayuda_presupuesto.h"
#include "plataforma/ventanas.h"
#include "plumbing/derivaciones.h"
#include "plumbing/entrada_fontaneria.h"
#include "plumbing/frm_calculando_fonta.h"
#include "plumbing/frm_infoherramientas.h"
#include "plumbing/frm_mderivacion.h"
#include "plumbing/locales_fonta.h"
#include "recorrido/paso_asistente.h"
#include "reports/pagina.h"
#include "reports/vista_previa.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/modal.h"
#include "support/otra_instancia.h"
#include "support/ventana_principal.h"

// Static, so it serves this file alone. It stays in the global namespace for GoogleTest to find it
// by the type of its argument.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

using prueba::al_abrirse;

// Runs against a real MDI main window with one plumbing project, "F-1", whose pipe type starts out
// unset.
class TuboFontaTest : public prueba::ConBaseDeDatos {
  protected:
    // The project row and the current number are in place before the main window is built and
    // shown.
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, tipoproyecto) values "
                     "('F-1', 'PFONTA')");
        estado().num_proyecto_actual = "F-1";
        mdi = std::make_unique<MDI>();
        mdi->show();
    }
    // The order matters: step windows first, then previews, then the main window, then the pending
    // deferred deletes, and the database last, so that no window is left when the base takes it
    // down.
    void TearDown() override {
        if (frm_calculando_fonta* v = frm_calculando_fonta_abierta()) v->cerrar_sin_preguntar();
        if (frm_mderivacion* v = frm_mderivacion_abierta()) {
            v->sale_desde_x = false;
            v->cerrar_sin_preguntar();
        }
        // Previews are top-level windows, found here by type. The loop walks a list returned by
        // value, so closing one does not disturb it.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (qobject_cast<informes::VistaPrevia*>(t)) t->close();
        mdi.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConBaseDeDatos::TearDown();
    }
    // Reads the column itself, so a test can tell what was stored from what estado() or the window
    // holds.
    QVariant tipo_guardado() {
        return bd::valor(datos(),
                         "select tipo_tubo_proy from DatosProyecto where num_proyecto = 'F-1'");
    }
    std::unique_ptr<MDI> mdi;
};

// Null, empty and unknown codes all fall back to the first option, while "1", "2" and "3" each
// pick their own.
TEST_F(TuboFontaTest, OpensOnTheStoredTypeOrTheFirstOne) {
    const struct {
        QVariant guardado;
        const char* opcion;
        const char* rotulo;
    } casos[] = {
        {QVariant(), "opt_pexarollo", "ZORV PE-Xa EVOH Plenivar (en rollo)"},
        {QString(""), "opt_pexarollo", "ZORV PE-Xa EVOH Plenivar (en rollo)"},
        {QString("7"), "opt_pexarollo", "ZORV PE-Xa EVOH Plenivar (en rollo)"},
        {QString("1"), "opt_pexabarra", "ZORV PE-Xa EVOH Plenivar (en barras)"},
        {QString("2"), "opt_pertrollo", "ZORV PERT/AL/PERT Plenivar (en rollo)"},
        {QString("3"), "opt_pertbarra", "ZORV PERT/AL/PERT Plenivar (en barras)"},
    };
    for (const auto& c : casos) {
        // Names the stored code in a failure message, as every case runs through the same checks.
        SCOPED_TRACE(c.guardado.toString().toStdString());
        bd::ejecutar(datos(), "update DatosProyecto set tipo_tubo_proy = ?", {c.guardado});
        // A new window for each case, loaded by hand and never shown, so no checked option carries
        // over from the case before.
        frm_tubofonta w;
        ASSERT_TRUE(w.cargar());
        auto* o = w.findChild<QRadioButton*>(c.opcion);
        ASSERT_TRUE(o);
        EXPECT_TRUE(o->isChecked());
        EXPECT_EQ(o->text(), QString::fromUtf8(c.rotulo));
        // On a fallback the box holds "0" and not the stored value: a stored "7" shows "0", while
        // a stored "2" shows "2".
        EXPECT_EQ(w.txt_tipotubo->text(),
                  QString(c.opcion) == "opt_pexarollo" ? "0" : c.guardado.toString());
        EXPECT_EQ(w.txt_nproyecto->text(), "F-1");
    }
}

TEST_F(TuboFontaTest, NextStepStoresTheChosenCodeInBothPlaces) {
    prueba::DialogosGuion guion;  // no box expected
    QString titulo;
    QSize imagen;
    // Must be registered before elegir_tubo_fontaneria, which does not return until the dialog
    // closes. Title and image size are copied out because the checks on them run after the dialog
    // has finished.
    al_abrirse<frm_tubofonta>([&](frm_tubofonta* w) {
        titulo = w->windowTitle();
        imagen = w->img_pertbarra->pixmap().size();
        EXPECT_EQ(w->Label1->text(),
                  "Seleccione el tipo de tubería a utilizar en la instalación "
                  "de fontanería.");
        EXPECT_EQ(w->fr_tubo->title(), "Tipo de tubería");
        // Escape does not leave it.
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        w->opt_pertbarra->click();
        // The box follows the option at once, before anything is stored; the fourth option has
        // code 3.
        EXPECT_EQ(w->txt_tipotubo->text(), "3");
        w->cmd_sgte->click();
    });
    EXPECT_TRUE(elegir_tubo_fontaneria());
    EXPECT_EQ(titulo, "Seleccionar tipo de tubería para fontanería");
    EXPECT_FALSE(imagen.isEmpty());
    // The code ends up in the project row and in estado(), and both must agree.
    EXPECT_EQ(tipo_guardado().toString(), "3");
    EXPECT_EQ(estado().tubo_proyecto, "3");

    // Asked again, it opens on it; an untouched empty type stores "0".
    bd::ejecutar(datos(), "update DatosProyecto set tipo_tubo_proy = null");
    // With the column null again, estado() still holds "3". Going on without touching an option
    // has to bring both places to "0".
    al_abrirse<frm_tubofonta>([](frm_tubofonta* w) {
        EXPECT_TRUE(w->opt_pexarollo->isChecked());
        w->cmd_sgte->click();
    });
    EXPECT_TRUE(elegir_tubo_fontaneria());
    EXPECT_EQ(tipo_guardado().toString(), "0");
    EXPECT_EQ(estado().tubo_proyecto, "0");
}

// A dialog with a close box and no other, modal from the budget window: closing it
// chooses nothing, there and from the tees button alike.
TEST_F(TuboFontaTest, ADialogWhoseOnlyBoxIsTheCloseBoxThatLeavesWithoutStoring) {
    // Row and estado() both start at "1", and the options clicked below are "3" and "2", so any
    // store on closing would show.
    bd::ejecutar(datos(), "update DatosProyecto set tipo_tubo_proy = '1'");
    estado().tubo_proyecto = "1";
    // Shared by both ways of opening the dialog, which must offer the same title bar buttons.
    const auto solo_cierre = [](const frm_tubofonta* w) {
        const Qt::WindowFlags f = w->windowFlags();
        EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
        EXPECT_FALSE(f & Qt::WindowContextHelpButtonHint);
    };
    prueba::DialogosGuion guion;  // no box expected
    al_abrirse<frm_tubofonta>([&](frm_tubofonta* w) {
        solo_cierre(w);
        EXPECT_TRUE(w->isModal());
        EXPECT_EQ(QApplication::activeModalWidget(), w);
        w->opt_pertbarra->click();
        EXPECT_TRUE(w->close());
    });
    // False tells the caller that no type was chosen, even though an option had been clicked
    // before closing.
    EXPECT_FALSE(elegir_tubo_fontaneria());
    EXPECT_EQ(tipo_guardado().toString(), "1");
    EXPECT_EQ(estado().tubo_proyecto, "1");

    // This way of opening returns at once with the window, so the test works on it directly
    // instead of through a callback.
    frm_tubofonta* w = abrir_frm_tubofonta();
    ASSERT_NE(w, nullptr);
    solo_cierre(w);
    w->opt_pertrollo->click();
    EXPECT_TRUE(w->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frm_tubofonta_abierta(), nullptr);
    EXPECT_EQ(tipo_guardado().toString(), "1");
}

TEST_F(TuboFontaTest, ATypeChangedMeanwhileElsewhereIsShownBeforeStoring) {
    bd::ejecutar(datos(), "update DatosProyecto set tipo_tubo_proy = '1'");
    prueba::DialogosGuion guion;
    // Announces one box. The count at the end shows that only the first press raised it.
    guion.espera_mensaje();
    al_abrirse<frm_tubofonta>([&](frm_tubofonta* w) {
        // The dialog opened on "1" and the row now says "2". The first press, with "3" chosen, is
        // refused and the dialog goes back to option "2". The second press, again with "3", stores
        // it, because the row still matches what was last shown.
        bd::ejecutar(datos(), "update DatosProyecto set tipo_tubo_proy = '2'");
        w->opt_pertbarra->click();
        w->cmd_sgte->click();  // refused: shown again as stored now
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->opt_pertrollo->isChecked());
        w->opt_pertbarra->click();
        w->cmd_sgte->click();
    });
    EXPECT_TRUE(elegir_tubo_fontaneria());
    EXPECT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(tipo_guardado().toString(), "3");
}

TEST_F(TuboFontaTest, WithoutTheProjectNothingIsAsked) {
    // A number with no row in DatosProyecto. The call must give its notice and return false
    // without opening the dialog, so no callback is registered.
    estado().num_proyecto_actual = "NO-EXISTE";
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    EXPECT_FALSE(elegir_tubo_fontaneria());
    EXPECT_EQ(guion.ultima().texto, "No se encuentra el proyecto NO-EXISTE.");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(TuboFontaTest, TheNoticeTellsWhatTheBudgetLacksAndOnlyItsButtonCloses) {
    prueba::DialogosGuion guion;  // no box expected
    // The texts are copied out while the notice is open and compared after the call has returned.
    QString titulo, nota, partidas, calculadora;
    QSize ayuda;
    al_abrirse<frm_infoherramientas>([&](frm_infoherramientas* w) {
        titulo = w->windowTitle();
        nota = w->Label2->text();
        partidas = w->Label3->text();
        calculadora = w->Label4->text();
        EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(w->Label1->text(), "Nota importante:");
        EXPECT_EQ(w->Label5->text(),
                  "Si lo desea, también puede añadir herramientas al "
                  "presupuesto.");
        EXPECT_EQ(w->cmd_aceptar->text(), "&Ver presupuesto");
        EXPECT_EQ(w->cmd_esqayuda->text(), "&Esquema de ayuda");
        // A callback inside a callback: the help is modal over the notice, so it has to be
        // registered before the button that opens it is clicked. Closing the help returns control
        // to the lines below.
        al_abrirse<frm_ayuda_presupuesto>([&](frm_ayuda_presupuesto* a) {
            ayuda = a->img_ayuda->pixmap().size();
            a->close();
        });
        w->cmd_esqayuda->click();  // the help over it; the notice stays
        EXPECT_TRUE(w->isVisible());
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        // Return presses the default button, which ends the notice and lets the blocked call
        // return. Escape just above must not do that.
        QTest::keyClick(w, Qt::Key_Return);  // "Ver presupuesto"
    });
    mostrar_aviso_presupuesto_fontaneria();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(titulo, "Presupuesto");
    EXPECT_EQ(nota,
              "El presupuesto que aparecerá a continuación no incluye material para la "
              "montante.           Si lo desea, añada partidas de tubo+accesorios "
              "manualmente en la siguiente pantalla.");
    EXPECT_EQ(partidas,
              "Encontrará todas las partidas disponibles pulsando en \"Añadir material "
              "al presupuesto\" y buscando referencias que comienzan por la letra "
              "\"P\".");
    EXPECT_EQ(calculadora,
              "Para estimar el diámetro necesario en cada tramo de la Montante, "
              "puede usar la \"Calculadora de diámetros\" (pulse Control+D).");
    // The help image must come up at its full size, not merely be present.
    EXPECT_EQ(ayuda, QSize(819, 560));
}

// A wet room another user deleted after the results opened is told by whichever button is
// pressed, and left out of the working table the risers summary reads; a project deleted
// stops every button with its notice.
TEST_F(TuboFontaTest, ResultsWindowTellsAndLeavesOutWetRoomsAnotherUserDeleted) {
    const char* tipos[] = {"Baño tipo 1", "Cocina tipo 1", "Baño tipo 2", "Lavadero tipo 2"};
    for (int i = 1; i <= 4; ++i) {
        LocalFonta l{"F-1", "Vivienda unifamiliar", i, double(i), tipos[i - 1], "Tes"};
        ASSERT_EQ(guardar_local_fonta(datos(), l), "");
    }
    // The branch length is set by a separate update, as the rooms saved above carry none.
    bd::ejecutar(datos(), "update locales_fonta set m_derivacion = 3");
    // Fills the working table with the rooms of the project and returns how many went in, here 4.
    ASSERT_EQ(rellenar_temporal_locales_fonta(datos(), "F-1"), 4);
    prueba::DialogosGuion guion;
    ASSERT_TRUE(abrir_frm_calculando_fonta());
    frm_calculando_fonta* w = frm_calculando_fonta_abierta();
    ASSERT_TRUE(w);
    // Collects the previews now on screen. Qt promises no order for top-level widgets, so a report
    // has to be picked by its document name and not by its position.
    const auto vistas = [] {
        std::vector<informes::VistaPrevia*> r;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<informes::VistaPrevia*>(t); v && v->isVisible())
                r.push_back(v);
        return r;
    };
    // Joins the room numbers of the working table in insertion order, so one comparison checks
    // both which rooms are there and their order: "1 2 3" once room 4 is gone.
    const auto filas = [this] {
        return bd::valor(datos(),
                         "select group_concat(local, ' ') from (select local from "
                         "Temporal_locales_fonta order by rowid)")
            .toString();
    };

    // Another user deletes wet room 4.
    bd::ejecutar(datos(), "delete from locales_fonta where id_local = 4");
    const QString aviso =
        "El local «4» ha sido eliminado por otro usuario: se quita de los "
        "cálculos y los informes del proyecto.";
    for (QToolButton* b : {w->cmd_resumenmontantes, w->cmd_memoria}) {
        SCOPED_TRACE(b->objectName().toStdString());
        // Drops the boxes recorded so far, so the count below belongs to this click alone.
        guion.olvidar();
        // The summary button comes first and gives the notice. By the time the second button is
        // pressed the room has already been told, so no box is expected.
        if (b == w->cmd_resumenmontantes) guion.espera_mensaje();
        b->click();
        // Told once; the report then shows the three rooms left.
        EXPECT_EQ(guion.mostradas().size(), b == w->cmd_resumenmontantes ? 1u : 0u);
        if (!guion.mostradas().empty()) {
            EXPECT_EQ(guion.ultima().texto, aviso);
            EXPECT_EQ(guion.ultima().titulo, "Advertencia");
            EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        }
        EXPECT_EQ(filas(), "1 2 3");
    }
    ASSERT_EQ(vistas().size(), 2u);
    // Both previews are open, and either may come first in the list.
    const informes::Documento& resumen = vistas()[0]->documento().nombre == "resumen_montantes"
                                             ? vistas()[0]->documento()
                                             : vistas()[1]->documento();
    ASSERT_EQ(resumen.paginas.size(), 1u);
    // One txtlocal element is printed for each room left, so rooms 1, 2 and 3 make three.
    EXPECT_EQ(resumen.paginas[0].todos("txtlocal").size(), 3u);

    EXPECT_EQ(filas(), "1 2 3");

    // The project renumbered by another user: whichever button is pressed says so, names
    // the way on, opens nothing and leaves the window, which has no close box.
    bd::ejecutar(datos(), "update DatosProyecto set num_proyecto = 'F-9'");
    // The two previews from the first part are still open, so the check below compares against
    // this count and not against zero.
    const size_t vistas_antes = vistas().size();
    // Each press closes the window and clears the current project, so every round first puts the
    // number, the status bar and the window back.
    for (const char* boton :
         {"cmd_memoria", "cmd_resumenmontantes", "cmd_atras", "cmd_presupuesto"}) {
        SCOPED_TRACE(boton);
        estado().num_proyecto_actual = "F-1";
        mostrar_datos_statusbar();
        // The panel must name the project beforehand, or finding it empty at the end would prove
        // nothing.
        ASSERT_TRUE(mdi->texto_panel(4).startsWith("F-1 "));
        // On the first round the window is still open from the part above; later rounds need a new
        // one.
        if (!frm_calculando_fonta_abierta()) {
            ASSERT_TRUE(abrir_frm_calculando_fonta());
        }
        auto* b = frm_calculando_fonta_abierta()->findChild<QToolButton*>(boton);
        ASSERT_TRUE(b);
        guion.olvidar();
        guion.espera_mensaje();
        b->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto,
                  "El proyecto «F-1» ha sido eliminado o renumerado por otro usuario. Para "
                  "seguir, abra el proyecto desde Archivo → Cargar Proyecto.");
        EXPECT_EQ(guion.ultima().titulo, "Advertencia");
        EXPECT_EQ(vistas().size(), vistas_antes);
        EXPECT_EQ(frm_calculando_fonta_abierta(), nullptr);
        EXPECT_TRUE(pasos_abiertos().empty());
        EXPECT_EQ(frm_presupuestar_abierta(), nullptr);
        // Nothing names the project that is gone any longer.
        EXPECT_TRUE(estado().num_proyecto_actual.isEmpty());
        EXPECT_TRUE(mdi->texto_panel(4).isEmpty());
    }
}

// A wet room another program on the same file changed or added after the results opened:
// whichever button is pressed first tells which room, once, and the risers summary prints
// the rooms as stored now, never as this user's working table held them.
TEST_F(TuboFontaTest, ResultsWindowReadsAgainWetRoomsAnotherUserChangedOrAdded) {
    QTemporaryDir otro_usuario;
    ASSERT_TRUE(otro_usuario.isValid());
    // The connection string of the second program. Passing it where datos() would go makes a
    // change arrive as another user's.
    const QString b = prueba::otra_instancia(datos(), otro_usuario.path());
    // The last argument is the row as the writer last read it: empty for a new room, the current
    // row for one that exists.
    const auto guardar = [](const QString& cadena, int id, const char* tipo,
                            const bd::FilaLeida& leida) {
        LocalFonta l{"F-1", "Vivienda unifamiliar", id, double(id), tipo, "Tes"};
        return guardar_local_fonta(cadena, l, leida);
    };
    // The row is captured by value, so the returned function can still read it after this lambda
    // ends. It must be used only for a room that exists, since the row is dereferenced unchecked.
    const auto leida = [this](int id) -> bd::FilaLeida {
        const auto r =
            bd::primera_fila(datos(), "select * from locales_fonta where id_local = ?", {id});
        return [r](const QString& columna) { return r->value(columna); };
    };
    const auto vistas = [] {
        std::vector<informes::VistaPrevia*> r;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<informes::VistaPrevia*>(t); v && v->isVisible())
                r.push_back(v);
        return r;
    };
    // Joins the texts of every control with that name on the page, so a whole report column is
    // compared as one string.
    const auto columna = [](const informes::Pagina& p, const char* control) {
        QStringList r;
        for (const auto* e : p.todos(QString::fromLatin1(control))) r << e->texto;
        return r.join(' ');
    };
    const char* tipos[] = {"Baño tipo 1", "Cocina tipo 2", "Baño tipo 2", "Baño tipo 1"};
    for (int i = 1; i <= 4; ++i) ASSERT_EQ(guardar(datos(), i, tipos[i - 1], {}), "");
    bd::ejecutar(datos(), "update locales_fonta set m_derivacion = 3");
    ASSERT_EQ(rellenar_temporal_locales_fonta(datos(), "F-1"), 4);
    prueba::DialogosGuion guion;
    ASSERT_TRUE(abrir_frm_calculando_fonta());
    frm_calculando_fonta* w = frm_calculando_fonta_abierta();
    ASSERT_TRUE(w);

    // The cases build on one another in a single project. The lengths go from "3 3 3 3" to "3 7 3
    // 3" when room 2 changes, and then to "3 7 3 3 5" when room 5 is added, so changing their
    // order would break the expected texts.
    const struct {
        std::function<void()> cambio;
        const char* aviso;
        const char* locales;
        const char* tipos;
        const char* metros;
    } casos[] = {
        {[&] { ASSERT_EQ(guardar(b, 4, "Cocina tipo 1", leida(4)), ""); },
         "El local «4» ha sido modificado por otro usuario: los cálculos y los informes del "
         "proyecto lo toman tal como está guardado ahora.",
         "1 2 3 4", "Baño tipo 1 Cocina tipo 2 Baño tipo 2 Cocina tipo 1", "3 3 3 3"},
        {[&] { bd::ejecutar(b, "update locales_fonta set m_derivacion = 7 where id_local = 2"); },
         "El local «2» ha sido modificado por otro usuario: los cálculos y los informes del "
         "proyecto lo toman tal como está guardado ahora.",
         "1 2 3 4", "Baño tipo 1 Cocina tipo 2 Baño tipo 2 Cocina tipo 1", "3 7 3 3"},
        {[&] {
             // The room is saved and then given its length in a second write. Both fall between
             // two presses, so the user hears of one added room and not of a changed one as well.
             ASSERT_EQ(guardar(b, 5, "Baño tipo 2", {}), "");
             bd::ejecutar(b, "update locales_fonta set m_derivacion = 5 where id_local = 5");
         },
         "El local «5» ha sido añadido por otro usuario: se incluye en los cálculos y los "
         "informes del proyecto.",
         "1 2 3 4 5", "Baño tipo 1 Cocina tipo 2 Baño tipo 2 Cocina tipo 1 Baño tipo 2",
         "3 7 3 3 5"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aviso);
        c.cambio();
        guion.olvidar();
        // Exactly one box per change: the first press after it tells the user, and the report must
        // already show the new data.
        guion.espera_mensaje();
        w->cmd_resumenmontantes->click();
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto, c.aviso);
        EXPECT_EQ(guion.ultima().titulo, "Advertencia");
        ASSERT_EQ(vistas().size(), 1u);
        const informes::Documento& d = vistas()[0]->documento();
        ASSERT_EQ(d.paginas.size(), 1u);
        EXPECT_EQ(columna(d.paginas[0], "txtlocal"), c.locales);
        EXPECT_EQ(columna(d.paginas[0], "txttipo_ch"), c.tipos);
        EXPECT_EQ(columna(d.paginas[0], "txtm_derivacion"), c.metros);
        // Leaves no preview open, so the next count of one can only be the new print. The document
        // reference d ends with it and must not be used after this line.
        delete vistas()[0];
        // Told once: the next print reads the same rooms without a word.
        guion.olvidar();
        w->cmd_resumenmontantes->click();
        EXPECT_TRUE(guion.mostradas().empty());
        ASSERT_EQ(vistas().size(), 1u);
        delete vistas()[0];
    }
    // Closed before the temporary folder of the second user is removed at the end of the test.
    bd::cerrar_conexion(b);
}

TEST_F(TuboFontaTest, ResultsWindowReportsBackAndBudget) {
    LocalFonta l{"F-1", "Vivienda unifamiliar", 1, 1.0, "Baño tipo 1", "Tes"};
    ASSERT_EQ(guardar_local_fonta(datos(), l), "");
    // The length 4 is looked for again further down, once the back button has reopened the branch
    // lengths.
    bd::ejecutar(datos(), "update locales_fonta set m_derivacion = 4");
    prueba::DialogosGuion guion;  // no box expected
    ASSERT_TRUE(abrir_frm_calculando_fonta());
    frm_calculando_fonta* w = frm_calculando_fonta_abierta();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Resultados del proyectos");
    prueba::comprobar_marco_fijo(marco_de(w), frm_calculando_fonta::ancho_twips,
                                 frm_calculando_fonta::alto_twips, false);
    EXPECT_EQ(w->Label1->text(),
              "Imprima este resumen para, posteriormente, calcular el "
              "material necesario para la montante.");

    // The two reports, each in a window of its own.
    auto vistas = [] {
        std::vector<informes::VistaPrevia*> r;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<informes::VistaPrevia*>(t); v && v->isVisible())
                r.push_back(v);
        return r;
    };
    // The report opens in a preview that does not block, so the test goes on at once and can have
    // both open together.
    w->cmd_memoria->click();
    ASSERT_EQ(vistas().size(), 1u);
    EXPECT_EQ(vistas()[0]->documento().paginas.size(), 3u);
    EXPECT_EQ(vistas()[0]->documento().nombre, "portada_memoria_fonta");
    w->cmd_resumenmontantes->click();
    ASSERT_EQ(vistas().size(), 2u);
    // Printing leaves the results window open, and it is still the same object.
    EXPECT_EQ(frm_calculando_fonta_abierta(), w);

    // Back to the branch lengths, with the length typed before.
    w->cmd_atras->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frm_calculando_fonta_abierta(), nullptr);
    ASSERT_TRUE(frm_mderivacion_abierta());
    // Row 0 is the only room of the project, and its length comes back as stored.
    EXPECT_EQ(frm_mderivacion_abierta()->ado_ch->valor(0, "m_derivacion").toDouble(), 4.0);
    // Removed by hand so that the budget part starts without the branch lengths window.
    delete frm_mderivacion_abierta();

    // On to the budget: its plumbing case asks the pipe type, stores it, lists the lines
    // and shows the notice; the results step closes.
    estado().fonta_calculada = true;
    ASSERT_TRUE(abrir_frm_calculando_fonta());
    w = frm_calculando_fonta_abierta();
    bool aviso = false;
    // The pipe type dialog leads on to the notice, so the inner callback is registered while the
    // dialog is open and before its next button is clicked.
    al_abrirse<frm_tubofonta>([&aviso](frm_tubofonta* t) {
        al_abrirse<frm_infoherramientas>([&aviso](frm_infoherramientas* i) {
            aviso = true;
            i->accept();
        });
        t->opt_pertrollo->click();
        t->cmd_sgte->click();
    });
    // Runs the whole chain before returning: pipe type, budget lines, notice. The checks below see
    // its final state.
    w->cmd_presupuesto->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tipo_guardado().toString(), "2");
    // Shows that the notice really opened; without this flag a callback that never ran would go
    // unnoticed.
    EXPECT_TRUE(aviso);
    EXPECT_EQ(frm_calculando_fonta_abierta(), nullptr);
    ASSERT_TRUE(frm_presupuestar_abierta());
    // TearDown has no step of its own for the budget window, so the test removes it here.
    delete frm_presupuestar_abierta();
}

}  // namespace
}  // namespace calvidro
