/*
 * Exercises the step that fixes the flow temperature of a floor heating project, either through
 * one of three automatic policies or by manual choice. A test opens the window with the fixture's
 * abrir(), scripts the dialog answers before it clicks, and then compares the database, the
 * session state in estado() and the windows that remain. An accepted policy replaces the circuits,
 * stores a temperature and locks the design controls, while the manual choice keeps the circuits,
 * writes no temperature and unlocks them. Windows close through deferred deletion, so
 * vaciar_borrados() has to run before a test can tell whether one has gone.
 */
#include "floor_design/frm_fijarimpulsion_ono.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>
#include <tuple>

#include "data/bd.h"
#include "data/estado.h"
#include "floor_design/navegacion_diseno.h"
#include "plataforma/rutas.h"
#include "plataforma/ventanas.h"
#include "support/dialogos_guion.h"
#include "support/otra_instancia.h"
#include "support/entorno.h"
#include "support/ventana_principal.h"

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the global
// namespace beside QString; moved into calvidro it would not be picked up and failures would print
// raw bytes.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

const QString titulo_calculo = QStringLiteral("Cálculo suelo radiante");

// A window of another step, by its name, wherever it was shown.
QWidget* ventana(const char* nombre) {
    // allWidgets() also lists hidden widgets and those waiting for deferred deletion, so a window
    // that was just closed is still found until vaciar_borrados() runs. The result is null when no
    // widget has that name.
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String(nombre)) return w;
    return nullptr;
}

// Sets up project P-1 with three rooms, two circuits and matching session state, and gives the
// tests short queries over what the step may change. The queries go to the database on each call,
// so they show what was really stored and not what the window holds.
class FrmFijarImpulsion : public prueba::ConBaseDeDatos {
  protected:
    // The base set-up comes first because the inserts below need datos(). The lock on the design
    // controls is reset explicitly, as it lives outside the database and a previous test may have
    // left it on.
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        fijar_controles_impulsion_bloqueados(false);
        bd::ejecutar(datos(),
                     "INSERT INTO DatosProyecto (num_proyecto, tipoproyecto, tipo_tubo_proy) "
                     "VALUES ('P-1', 'PSR', 'Tubo ZORV K-DURA S5 16mm.')");
        // Room 1 is the worked example: 44.01 ºC at 10 cm.
        for (const auto& [id, nombre, wc, wm2] :
             {std::tuple{1, "Salón", "0", 80.0}, std::tuple{2, "Dormitorio", "0", 40.0},
              std::tuple{3, "Baño", "1", 95.0}})
            bd::ejecutar(datos(),
                         "INSERT INTO Temporal (num_proyecto, id_local, planta, local, "
                         "denominacion, tipo_local, temp_interior, wc, wm2, r_pavimento, nada, "
                         "superficie, w_total) VALUES ('P-1', ?, 1, ?, ?, ?, 20, ?, ?, 0.1, '1', "
                         "15, ? * 15)",
                         {id, id, QString::fromUtf8(nombre), QString::fromUtf8(nombre),
                          QString::fromLatin1(wc), wm2, wm2});
        // Rooms 1 and 2 get a circuit each and room 3 gets none, so an untouched table counts 2.
        // The differing anulado values do not affect that count.
        bd::ejecutar(datos(),
                     "INSERT INTO DatosSR_Local (num_proyecto, id_local, n_circuito, "
                     "id_circuito, anulado) VALUES ('P-1', 1, 1, 1, 1), ('P-1', 2, 1, 2, 0)");
        // The stored rooms the working rows were copied from, with their loads.
        bd::ejecutar(datos(),
                     "INSERT INTO Locales (num_proyecto, id_local, planta, local, denominacion, "
                     "tipo_local, temp_interior, wc, r_pavimento, superficie, w_carga) "
                     "SELECT num_proyecto, id_local, planta, local, denominacion, tipo_local, "
                     "temp_interior, wc, r_pavimento, superficie, w_total FROM Temporal");
        // The session copy of the project matters as much as the rows: the tests check that a
        // refusal leaves it alone and that leaving the project empties it.
        EstadoAplicacion& e = estado();
        e.num_proyecto_actual = "P-1";
        e.ciudad_proyecto = "Madrid";
        e.superficie_placa = 12;
        e.placa_proyecto = "ZORV PLACA LISA 25";
        e.tubo_proyecto = "Tubo ZORV PE-Xc 20mm.";  // the policies read the project's own
    }
    // Windows go before the base tear-down, so none outlives the database it was opened on.
    // Deleting the null that ventana() returns for an absent window does nothing, which lets one
    // list serve all the tests.
    void TearDown() override {
        for (const char* n : {"frm_fijarimpulsion_ono", "frm_timpulsion", "frm_tipotubo"})
            delete ventana(n);
        vaciar_borrados();
        ConBaseDeDatos::TearDown();
    }
    static void vaciar_borrados() {
        // Qt holds back deleteLater() until control returns to the event loop, which does not
        // happen inside a test body. Sending this event type explicitly, with a null receiver for
        // all objects, completes the pending deletions at once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Uses EXPECT because ASSERT needs a function returning void. A failed opening is therefore
    // recorded and the caller still receives the pointer, possibly null.
    frm_fijarimpulsion_ono* abrir() {
        EXPECT_TRUE(abrir_frm_fijarimpulsion_ono());
        return frm_fijarimpulsion_ono_abierta();
    }
    long long circuitos() {
        return bd::valor(datos(), "SELECT count(*) FROM DatosSR_Local").toLongLong();
    }
    // Joins the nada flag of the rooms into one string, a character per room: "111" is the state
    // from SetUp and "100" means that only the first is still marked.
    QString marcas() {
        return bd::valor(datos(), "SELECT group_concat(nada, '') FROM Temporal").toString();
    }
    // Returned as a QVariant so that a temperature not yet stored (Null) can be told from a stored
    // 0.
    QVariant guardada() {
        return bd::valor(
            datos(), "SELECT temp_impulsion_proy FROM DatosProyecto WHERE num_proyecto = 'P-1'");
    }
    long long candidatas() {
        return bd::valor(datos(), "SELECT count(*) FROM Temporal_Impulsiones").toLongLong();
    }
    // This step closes exactly when the design screen opened.
    void comprobar_paso_al_diseno() {
        // Without this flush the step would still be registered as open after closing itself. The
        // comparison is an equivalence, so it also holds when the step stayed and no design
        // appeared; a test that requires the design has to assert that separately.
        vaciar_borrados();
        EXPECT_EQ(frm_fijarimpulsion_ono_abierta() == nullptr,
                  ventana("frm_timpulsion") != nullptr);
    }
};

TEST_F(FrmFijarImpulsion, FixedChildWindowWithItsTexts) {
    prueba::VentanaPrincipal principal;
    frm_fijarimpulsion_ono* w = abrir();
    ASSERT_TRUE(w);
    prueba::comprobar_marco_fijo(marco_de(w), 7440, 7845, false);
    EXPECT_EQ(w->windowTitle(), "Cálculo Temperatura de Impulsión");
    // A second opening must reuse the window: it reports success and the registered pointer is
    // still w.
    EXPECT_TRUE(abrir_frm_fijarimpulsion_ono());  // the open window comes to the front
    EXPECT_EQ(frm_fijarimpulsion_ono_abierta(), w);

    const struct {
        QToolButton* boton;
        const char* texto;
    } botones[] = {
        {w->cmd_si_alta, "Optimizar a la temperatura más &alta posible"},
        {w->cmd_si, "Optimizar a la temperatura más &cercana a 45º"},
        {w->cmd_si_baja, "Optimizar a la temperatura más &baja posible"},
        {w->cmd_no, "Seleccion &manual de temperatura de impulsión"},
        {w->cmd_anterior, "&Paso Anterior"},
    };
    for (const auto& b : botones) {
        EXPECT_EQ(b.boton->text(), QString::fromUtf8(b.texto));
        EXPECT_FALSE(b.boton->icon().isNull()) << b.texto;
        EXPECT_TRUE(b.boton->isVisible() && b.boton->isEnabled()) << b.texto;
        // Everything inside the window's client area.
        const QRect r(b.boton->mapTo(w, QPoint(0, 0)), b.boton->size());
        EXPECT_TRUE(w->rect().contains(r)) << b.texto;
    }
    EXPECT_EQ(w->cmd_si_alta->parentWidget(), w->fra_automatico);
    EXPECT_EQ(w->cmd_no->parentWidget(), w->fra_manual);
    // y() is relative to the parent, so these comparisons give the order from top to bottom only
    // while the three policy buttons share a frame.
    EXPECT_LT(w->cmd_si_alta->y(), w->cmd_si->y());
    EXPECT_LT(w->cmd_si->y(), w->cmd_si_baja->y());
    EXPECT_EQ(w->lbl_pregunta->text(),
              "¿Desea que el programa calcule una temperatura de impulsión adecuada al "
              "proyecto?");
    EXPECT_EQ(w->lbl_metodo->text(),
              "Seleccione el método de cálculo de temperatura de impulsión deseado:");
    EXPECT_EQ(w->lbl_manual->text(),
              "También puede fijar manualmente la temperatura de impulsión deseada y ver cómo "
              "varía la cantidad de tubo necesaria. ");
    EXPECT_EQ(w->lbl_revisar->text(),
              "(si ya había calculado este proyecto y desea revisarlo, seleccione esta opción)");
    for (QLabel* b :
         {w->img_bombilla_alta, w->img_bombilla_45, w->img_bombilla_baja, w->img_bombilla_no}) {
        EXPECT_EQ(b->toolTip(), "Clic para Ayuda");
        EXPECT_FALSE(b->pixmap().isNull()) << b->objectName().toStdString();
    }
}

TEST_F(FrmFijarImpulsion, WithoutItsPicturesTheStepStillOpensAndWorks) {
    // Remembers the program folder when constructed and puts it back when destroyed, so the global
    // setting is restored even if an ASSERT leaves the test early. It must be declared before the
    // folder is changed, or it would remember the empty one.
    struct Restaurar {
        QString carpeta = carpeta_programa();
        ~Restaurar() { establecer_carpeta_programa(carpeta); }
    } restaurar;
    QTemporaryDir vacia;
    establecer_carpeta_programa(vacia.path());
    prueba::VentanaPrincipal principal;
    prueba::DialogosGuion guion;
    frm_fijarimpulsion_ono* w = abrir();
    ASSERT_TRUE(w);
    for (QToolButton* b : {w->cmd_si_alta, w->cmd_si, w->cmd_si_baja, w->cmd_no})
        EXPECT_TRUE(b->icon().isNull()) << b->objectName().toStdString();
    // Rendering the window forces a paint, so missing pictures are exercised in drawing as well as
    // in loading.
    EXPECT_FALSE(w->grab().isNull());
    w->cmd_no->click();
    comprobar_paso_al_diseno();
    EXPECT_NE(ventana("frm_timpulsion"), nullptr);
    EXPECT_TRUE(guion.mostradas().empty());
}

TEST_F(FrmFijarImpulsion, NoToAPolicyChangesNothing) {
    prueba::DialogosGuion guion;
    frm_fijarimpulsion_ono* w = abrir();
    const struct {
        QToolButton* boton;
        const char* cual;
    } casos[] = {
        {w->cmd_si, "más cercana a 45ºC"},
        {w->cmd_si_baja, "más baja posible"},
        {w->cmd_si_alta, "más alta posible"},
    };
    // The same window serves all three cases because a No leaves it open. Each answer is queued
    // before its click, since the question is asked and answered within click().
    for (const auto& c : casos) {
        guion.responde(Respuesta::no);
        c.boton->click();
        const prueba::Caja& q = guion.ultima();
        EXPECT_EQ(q.tipo, prueba::Tipo::si_no);
        EXPECT_EQ(q.titulo, titulo_calculo);
        EXPECT_EQ(q.icono, Icono::informacion);
        EXPECT_EQ(q.texto, QStringLiteral("Se optimizarán los circuitos a la temperatura de "
                                          "impulsión %1. Si ya había calculado los circuitos "
                                          "previamente y desea revisarlos, seleccione la última "
                                          "opción. ¿Desea continuar?")
                               .arg(QString::fromUtf8(c.cual)));
        EXPECT_TRUE(q.no_por_defecto);  // Enter answers No
    }
    vaciar_borrados();
    EXPECT_EQ(frm_fijarimpulsion_ono_abierta(), w);
    // Nothing may happen before the answer: circuits and marks are as SetUp left them, and even
    // the candidate table is empty, so the calculation has not started.
    EXPECT_EQ(circuitos(), 2);
    EXPECT_EQ(marcas(), "111");
    EXPECT_EQ(candidatas(), 0);
    EXPECT_TRUE(guardada().isNull());
    EXPECT_EQ(estado().temp_impulsion_proyecto, 0);
    EXPECT_EQ(guion.mostradas().size(), 3u);
}

TEST_F(FrmFijarImpulsion, AutomaticPoliciesFixTheTemperatureAndLockTheDesignControls) {
    // Buttons are given by name, not by pointer, because each case opens a new window. A temp of 0
    // means that the expected value is read from the candidate table after the click. For the
    // first case 44.01 + 1 gives 45.01, which is kept as the whole number 45.
    const struct {
        const char* boton;
        int temp;
    } casos[] = {
        {"cmd_si", 45},       // 44.01 + 1 K for this pipe
        {"cmd_si_baja", 45},  // 44 at the smallest pitch, plus 1 K
        {"cmd_si_alta", 0},   // the larger last requirement, checked against the table
    };
    // Marks, stored temperature, lock and least favourable rooms are reset for each case, because
    // the previous one changed them and its leftovers could satisfy the checks below.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.boton);
        prueba::DialogosGuion guion;
        bd::ejecutar(datos(), "UPDATE Temporal SET nada = '1'");
        bd::ejecutar(datos(), "UPDATE DatosProyecto SET temp_impulsion_proy = NULL");
        fijar_controles_impulsion_bloqueados(false);
        estado().id_local_desfavorable1 = estado().id_local_desfavorable2 = 0;
        frm_fijarimpulsion_ono* w = abrir();
        guion.responde(Respuesta::si);
        w->findChild<QToolButton*>(c.boton)->click();

        // Read after the click, since the policy fills Temporal_Impulsiones. For the highest
        // temperature the expected value is the largest requirement among the rooms at the widest
        // pitch, 30.
        const int esperada = c.temp ? c.temp
                                    : bd::valor(datos(),
                                                "SELECT max(impulsion) FROM Temporal_Impulsiones "
                                                "WHERE paso = 30")
                                          .toInt();
        EXPECT_EQ(estado().temp_impulsion_proyecto, esperada);
        EXPECT_EQ(guardada().toInt(), esperada);
        EXPECT_TRUE(controles_impulsion_bloqueados());
        // Room 3 has the highest load per square metre, 95 against 80, but its wc flag is '1' and
        // it is passed over, so room 1 is expected in both fields.
        EXPECT_EQ(estado().id_local_desfavorable1, 1);
        EXPECT_EQ(estado().id_local_desfavorable2, 1);
        // Every circuit went; the design screen then proposed and marked its first room only.
        EXPECT_EQ(bd::valor(datos(), "SELECT group_concat(DISTINCT id_local) FROM DatosSR_Local")
                      .toString(),
                  "1");
        EXPECT_EQ(marcas(), "100");
        // Five candidates for each of rooms 1 and 2; room 3, the one with wc '1', adds none.
        EXPECT_EQ(candidatas(), 10);
        EXPECT_EQ(guion.mostradas().size(), 1u);  // the question only
        comprobar_paso_al_diseno();
        // Both windows must be gone before the next case, or abrir() would return the old step
        // instead of a new one. Whichever has already closed itself yields null, and deleting that
        // is harmless.
        delete frm_fijarimpulsion_ono_abierta();
        delete ventana("frm_timpulsion");
        vaciar_borrados();
    }
}

TEST_F(FrmFijarImpulsion, ARefusedPolicySaysWhyAndStays) {
    prueba::DialogosGuion guion;
    // With rooms 1 and 2 at zero, only room 3 still has a load, and its wc flag keeps it out of
    // the calculation. No room is left to compute from, and the message names the first, Salón.
    bd::ejecutar(datos(), "UPDATE Temporal SET wm2 = 0 WHERE id_local = 1");
    bd::ejecutar(datos(), "UPDATE Temporal SET wm2 = 0 WHERE id_local = 2");
    frm_fijarimpulsion_ono* w = abrir();
    // The script follows the order of the dialogs: Yes to the question, then the message with the
    // refusal.
    guion.responde(Respuesta::si);
    guion.espera_mensaje();
    w->cmd_si_alta->click();
    EXPECT_EQ(guion.ultima().titulo, titulo_calculo);
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_TRUE(guion.ultima().texto.startsWith(
        "No se puede calcular la temperatura de impulsión del local \"Salón\""));
    vaciar_borrados();
    EXPECT_EQ(frm_fijarimpulsion_ono_abierta(), w);
    EXPECT_EQ(circuitos(), 2);
    EXPECT_EQ(marcas(), "111");
    EXPECT_TRUE(guardada().isNull());
    EXPECT_EQ(estado().temp_impulsion_proyecto, 0);

    // A failing database says so and changes nothing either.
    bd::ejecutar(datos(), "UPDATE Temporal SET wm2 = 80 WHERE id_local = 1");
    // The trigger aborts any update of DatosProyecto, so the temperature cannot be stored. The
    // circuits and marks must then be found intact, which means that their changes may not survive
    // a failed write of the temperature.
    bd::ejecutar(datos(),
                 "CREATE TRIGGER sin_impulsion BEFORE UPDATE ON DatosProyecto "
                 "BEGIN SELECT raise(abort, 'bloqueado'); END");
    guion.responde(Respuesta::si);
    guion.espera_mensaje();
    w->cmd_si->click();
    EXPECT_EQ(guion.ultima().titulo, "Error");
    EXPECT_EQ(guion.ultima().icono, Icono::critico);
    EXPECT_EQ(circuitos(), 2);
    EXPECT_EQ(marcas(), "111");
    EXPECT_EQ(estado().temp_impulsion_proyecto, 0);
    // Confirms that every scripted answer was used, so no expected dialog was skipped.
    EXPECT_TRUE(guion.agotado());
}

// Another user's board and loads stored after this user's pipe and loads steps: a policy
// computes with the board as stored, not the one this session chose; the manual choice
// refuses loads computed again elsewhere, naming the room, and opens no design.
TEST_F(FrmFijarImpulsion, TheStepsReadTheBoardAndLoadsAsStored) {
    QTemporaryDir carpeta_otro;
    // Opens a second connection on the same project data, so changes made through otra reach the
    // database without touching this session's estado(). It is closed at the end of the test,
    // before its temporary folder is removed.
    const QString otra = prueba::otra_instancia(datos(), carpeta_otro.path());
    bd::ejecutar(otra, "UPDATE DatosProyecto SET tipo_placa = 'ZORV PLACA NOPAS ECO-TÉRMICA'");
    {
        prueba::DialogosGuion guion;
        frm_fijarimpulsion_ono* w = abrir();
        guion.responde(Respuesta::si);
        w->cmd_si->click();
        // The count tells which board was used: the session still holds ZORV PLACA LISA 25, which
        // gives 10 candidates in the policy test, while the stored board gives 6.
        EXPECT_EQ(candidatas(), 6);  // three pitches of that board, two rooms each
        EXPECT_EQ(guardada().toInt(), estado().temp_impulsion_proyecto);
        EXPECT_EQ(guion.mostradas().size(), 1u);  // the question only
        comprobar_paso_al_diseno();
        delete frm_fijarimpulsion_ono_abierta();
        delete ventana("frm_timpulsion");
        vaciar_borrados();
    }

    // The design screen opened above changed the marks, so they are set again; otherwise the final
    // "111" could not show that the refusal left them alone.
    bd::ejecutar(datos(), "UPDATE Temporal SET nada = '1'");
    // The session's load for room 1 is 80 * 15 = 1200, copied to Locales by SetUp. Storing 1500
    // makes the two differ for that room alone, which is why the message names P1 L1.
    bd::ejecutar(otra, "UPDATE Locales SET w_carga = 1500 WHERE id_local = 1");
    prueba::DialogosGuion guion;
    frm_fijarimpulsion_ono* w = abrir();
    guion.espera_mensaje();
    w->cmd_no->click();
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_TRUE(guion.ultima().texto.startsWith(
        "Las cargas térmicas de esta sesión no son las guardadas del proyecto para P1 L1 "))
        << guion.ultima().texto.toStdString();
    EXPECT_TRUE(guion.ultima().texto.endsWith("fijar la temperatura de impulsión."));
    vaciar_borrados();
    EXPECT_EQ(frm_fijarimpulsion_ono_abierta(), w);
    EXPECT_EQ(ventana("frm_timpulsion"), nullptr);
    EXPECT_EQ(marcas(), "111");
    bd::cerrar_conexion(otra);
}

TEST_F(FrmFijarImpulsion, ManualChoiceKeepsTheCircuitsAndFreesTheControls) {
    // Covers a Null, which gives 45 without a warning; a whole value, taken as it is; 38.5, which
    // becomes 38 and not 39; and 70, which is not accepted and becomes 45 with a warning.
    const struct {
        QVariant guardada;
        int temp;
        bool aviso;
    } casos[] = {
        {QVariant(), 45, false},
        {41.0, 41, false},
        {38.5, 38, false},
        {70.0, 45, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.guardada.toString().toStdString());
        prueba::DialogosGuion guion;
        bd::ejecutar(datos(), "UPDATE Temporal SET nada = '1'");
        bd::ejecutar(datos(), "UPDATE DatosProyecto SET temp_impulsion_proy = ?", {c.guardada});
        // Starts locked, the opposite of what is expected, so the later check proves that the
        // manual choice itself releases the controls.
        fijar_controles_impulsion_bloqueados(true);
        frm_fijarimpulsion_ono* w = abrir();
        // A message is scripted only for the case that warns; the count of dialogs shown further
        // down then confirms one for 70 and none for the others.
        if (c.aviso) guion.espera_mensaje();
        w->cmd_no->click();  // no question

        EXPECT_EQ(estado().temp_impulsion_proyecto, c.temp);
        EXPECT_FALSE(controles_impulsion_bloqueados());
        EXPECT_EQ(estado().id_local_desfavorable1, 1);
        EXPECT_EQ(estado().id_local_desfavorable2, 1);
        EXPECT_EQ(circuitos(), 2);
        EXPECT_EQ(marcas(), "100");  // all unmarked, then the first room shown
        // The manual path computes no candidates, so the table that the policies fill stays empty.
        EXPECT_EQ(candidatas(), 0);
        // Nothing is written back: a Null stays Null.
        if (c.guardada.isNull())
            EXPECT_TRUE(guardada().isNull());
        else
            EXPECT_EQ(guardada().toDouble(), c.guardada.toDouble());
        EXPECT_EQ(guion.mostradas().size(), c.aviso ? 1u : 0u);
        if (c.aviso) {
            // The warning announces the substitute value, while the database keeps 70: only the
            // session works with 45.
            EXPECT_EQ(guion.ultima().titulo, titulo_calculo);
            EXPECT_TRUE(guion.ultima().texto.contains("se tomará 45 ºC"));
        }
        comprobar_paso_al_diseno();
        delete frm_fijarimpulsion_ono_abierta();
        delete ventana("frm_timpulsion");
        vaciar_borrados();
    }
}

TEST_F(FrmFijarImpulsion, BackGoesToThePipeStepAndChangesNothing) {
    prueba::DialogosGuion guion;
    frm_fijarimpulsion_ono* w = abrir();
    w->cmd_anterior->click();
    vaciar_borrados();
    // Like the passage to the design, this ties the two windows together: the step may close only
    // if the pipe step has opened, so the user is not left without a window.
    EXPECT_EQ(frm_fijarimpulsion_ono_abierta() == nullptr, ventana("frm_tipotubo") != nullptr);
    EXPECT_EQ(circuitos(), 2);
    EXPECT_EQ(marcas(), "111");
    EXPECT_EQ(estado().num_proyecto_actual, "P-1");
    EXPECT_TRUE(guion.mostradas().empty());
}

TEST_F(FrmFijarImpulsion, LeavingAsksAndForgetsTheProjectOnYes) {
    prueba::DialogosGuion guion;
    frm_fijarimpulsion_ono* w = abrir();
    guion.responde(Respuesta::no);
    // close() returns false when the window rejects the close event, which is how a No keeps both
    // the step and the project.
    EXPECT_FALSE(w->close());
    EXPECT_EQ(guion.ultima().texto, "¿Desea abandonar el proyecto actual?");
    EXPECT_EQ(guion.ultima().titulo, "Salir del proyecto actual");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_EQ(estado().num_proyecto_actual, "P-1");

    guion.responde(Respuesta::si);
    EXPECT_TRUE(w->close());
    vaciar_borrados();
    EXPECT_EQ(frm_fijarimpulsion_ono_abierta(), nullptr);
    // Yes clears the session's project data, here the number, the city and the board surface that
    // SetUp had put at 12. The stored project is untouched, as the two circuits show.
    EXPECT_TRUE(estado().num_proyecto_actual.isEmpty());
    EXPECT_TRUE(estado().ciudad_proyecto.isEmpty());
    EXPECT_EQ(estado().superficie_placa, 0);
    EXPECT_EQ(circuitos(), 2);
}

// Each bulb must show its own help text without side effects. The texts are compared whole, so the
// line breaks and the line holding a single space in the last one count too.
TEST_F(FrmFijarImpulsion, BulbsExplainEachPolicy) {
    prueba::DialogosGuion guion;
    frm_fijarimpulsion_ono* w = abrir();
    const struct {
        QLabel* bombilla;
        const char* texto;
    } casos[] = {
        {w->img_bombilla_alta,
         "Al elegir 'La temperatura más alta', la separación entre tubos de los circuitos de "
         "suelo radiante será mas amplia y serán necesarios menos circuitos."},
        {w->img_bombilla_45,
         "Al elegir 'La mas cercana a 45ºC', la separación entre tubos de los circuitos de "
         "suelo radiante se optimizará para dicha temperatura."},
        {w->img_bombilla_baja,
         "Al elegir 'La temperatura más baja', la separación entre tubos de los circuitos de "
         "suelo radiante será mas reducida y serán necesarios más circuitos."},
        {w->img_bombilla_no,
         "Al elegir esta opción, podrá fijar una temperatura de impulsión y los circuitos de "
         "suelo radiante se irán adaptando a dicha temperatura seleccionada.\n"
         "Elija esta opción si desea ver un proyecto ya terminado y no modificar los pasos "
         "establecidos en su día.\n"
         " \n"
         "Al variar la temperatura de impulsión se recalcularán los pasos de los circuitos "
         "para optimizar dicha temperatura.\n"
         "\n"
         "Consejo: Moverse hasta el local más desfavorable y subir / bajar la temperatura de "
         "impulsión hasta fijar el paso deseado.\n"
         "Importante: Recalcular TODOS los locales con esa temperatura de impulsión elegida."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.bombilla->objectName().toStdString());
        guion.espera_mensaje();
        // The bulbs are labels and have no click() of their own, so a real press and release is
        // sent. The message is scripted beforehand because the help dialog opens during this call.
        QTest::mouseClick(c.bombilla, Qt::LeftButton);
        EXPECT_EQ(guion.ultima().titulo, "Ayuda");
        EXPECT_EQ(guion.ultima().icono, Icono::informacion);
        EXPECT_EQ(guion.ultima().texto, QString::fromUtf8(c.texto));
    }
    EXPECT_EQ(frm_fijarimpulsion_ono_abierta(), w);
    EXPECT_EQ(marcas(), "111");
}

}  // namespace
}  // namespace calvidro
