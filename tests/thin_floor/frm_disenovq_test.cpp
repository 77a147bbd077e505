/*
 * Drives the thin floor room design window as a user would, typing pitches and pressing its
 * buttons, and checks the result on three sides: the cells and boxes on the screen, the tables of
 * the project database and the dialogs shown. The fixture seeds one project with two rooms and
 * their loads, and a scripted dialog object holds the replies, which have to be queued before the
 * action that opens a dialog. Opening fills in pitches and supply temperatures, typing a pitch
 * stores it, recalculating renews the temperatures, and accepting stores the project temperature
 * and circuits and goes on to the results. The application state is shared with the window, so the
 * tests also check when it is kept and when it is cleared.
 */
#include "thin_floor/frm_disenovq.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>

#include "data/bd.h"
#include "data/enlace.h"
#include "data/estado.h"
#include "floor_design/frm_distacolector.h"
#include "loads/manual.h"
#include "plataforma/ventanas.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/otra_instancia.h"
#include "support/rejilla.h"
#include "support/ventana_principal.h"
#include "thin_floor/disenovq.h"
#include "thin_floor/frm_resultadosvq.h"
#include "thin_floor/navegacion_vq.h"

namespace calvidro {
namespace {

using prueba::asentar;

const QString rechazado = QStringLiteral(
    "Paso entre tubos no aceptado para el cálculo Velquora. «Paso (cm)» solo admite 7,5, 15 o "
    "22,5 cm.");
// The whole question when there is nothing else to say; when kept circuit counts differ from the
// calculated ones, it closes a longer text that names them first.
const QString pregunta =
    QStringLiteral("¿Desea calcular los circuitos necesarios con los parámetros elegidos?");

// Two rooms in band 1: the bedroom needs 33 ºC at 7.5 cm (80 W/m²), the living room 35.
class FrmDisenoVq : public prueba::ConBaseDeDatos {
  protected:
    // The base class goes first because the inserts need its database. The stored supply
    // temperature of 40 ºC differs from what the window proposes for these rooms (34), so a test
    // that still reads 40 knows that nothing was accepted.
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        bd::ejecutar(datos(),
                     "INSERT INTO DatosProyecto (num_proyecto, tipoproyecto, temp_impulsion_proy) "
                     "VALUES ('P-1', 'PVQ', 40)");
        // The two rooms lack a pitch in different ways, 0 and NULL, and opening the window has to
        // turn both into 7.5 cm.
        bd::ejecutar(datos(),
                     "INSERT INTO Locales (num_proyecto, id_local, planta, local, denominacion, "
                     "temp_interior, superficie, r_pavimento, d_a_colector, paso_vq) VALUES "
                     "('P-1', 1, 0, 1, 'Dormitorio', 20, 10, 0.02, 5, 0), "
                     "('P-1', 2, 0, 2, 'Salón', 20, 12, 0.02, 5, NULL)");
        // The working loads must agree with the surfaces above: 800 W over 10 m² is 80 W/m², and
        // 1200 W over 12 m² is 100 W/m².
        bd::ejecutar(datos(),
                     "INSERT INTO Temporal (id_local, planta, local, superficie, w_total, wm2) "
                     "VALUES (1, 0, 1, 10, 800, 80), (2, 0, 2, 12, 1200, 100)");
        // Non-empty values, so that the close box test can tell a state that was cleared from one
        // that was never set.
        EstadoAplicacion& e = estado();
        e.num_proyecto_actual = "P-1";
        e.ciudad_proyecto = "Soria";
        e.superficie_placa = 12;
    }
    // The windows go before the base class takes down the database under them. A test may already
    // have left either window; the pointer is then null and deleting it does nothing.
    void TearDown() override {
        delete frm_disenovq_abierta();
        delete frm_distacolector_abierta();
        asentar();
        ConBaseDeDatos::TearDown();
    }
    // The expectation does not stop the test, so a failed opening can still hand back a null
    // pointer. A message due at opening has to be queued before this call.
    frm_disenovq* abrir() {
        EXPECT_TRUE(abrir_frm_disenovq());
        return frm_disenovq_abierta();
    }
    // Types through the grid's own editor, not straight into the model, so the window's acceptance
    // or refusal of the pitch is exercised too. Rows count from 0: row 0 is the room with id_local
    // 1.
    void teclear(frm_disenovq* w, int fila, const QString& texto) {
        prueba::teclear_celda(
            w->data_locales_vq,
            w->ado_local_vq->index(fila, w->ado_local_vq->indice_columna("paso_vq")), texto);
    }
    // Gives the text as displayed, with a decimal comma ("7,5"), whereas locales() reads the
    // stored number ("7.5").
    QString celda(frm_disenovq* w, int fila, const char* columna) {
        return w->ado_local_vq->index(fila, w->ado_local_vq->indice_columna(columna))
            .data()
            .toString();
    }
    // Gives "pitch/temperature" for each room, as in "7.5/33.0 7.5/35.0". The inner query fixes
    // the room order before the texts are joined. A missing temperature reads "-", but a NULL
    // pitch makes the whole text NULL and group_concat leaves that room out.
    QString locales() {
        return bd::valor(datos(),
                         "SELECT group_concat(paso_vq || '/' || ifnull(impulsion_necesaria, '-'), "
                         "' ') FROM (SELECT * FROM Locales ORDER BY id_local)")
            .toString();
    }
    // Queued replies are used up in order: espera_mensaje() for a plain message, responde() for a
    // question. mostradas() keeps what was shown, so an empty list proves that nothing was asked.
    prueba::DialogosGuion guion;
};

TEST_F(FrmDisenoVq, OpensWithDefaultPitchesTemperaturesAndTheGridLayout) {
    prueba::VentanaPrincipal principal;
    frm_disenovq* w = abrir();
    prueba::comprobar_marco_fijo(marco_de(w), 11970, 8910, true);
    EXPECT_EQ(w->windowTitle(), "Diseño de Locales - VQ Duzaziz");
    EXPECT_EQ(w->Label1->text(), "Temperatura de impulsión resultante");
    EXPECT_EQ(w->Text1->text(), "ºC");
    EXPECT_EQ(w->cmd_anterior->text(), "&Paso Anterior");
    EXPECT_EQ(w->cmd_sgte->text(), "&Aceptar diseño");
    EXPECT_FALSE(w->lbl_advertencia->isVisible());
    // Opening alone has already written the default pitches and the needed temperatures to the
    // database, with no button pressed.
    EXPECT_EQ(locales(), "7.5/33.0 7.5/35.0");
    // The proposal is the mean of the rooms' needs: (33 + 35) / 2 = 34.
    EXPECT_EQ(w->txt_timpulsion_resul->text(), "34");
    EXPECT_EQ(celda(w, 0, "paso_vq"), "7,5");
    EXPECT_EQ(celda(w, 1, "impulsion_necesaria"), "35");

    QStringList titulos;
    for (int c = 0; c < w->ado_local_vq->columnCount(); ++c) {
        if (w->data_locales_vq->isColumnHidden(c)) continue;
        titulos << w->ado_local_vq->headerData(c, Qt::Horizontal).toString();
        // Editability is read from the first row only; the pitch must be the one visible column
        // that can be typed in.
        const bool editable =
            w->ado_local_vq->flags(w->ado_local_vq->index(0, c)) & Qt::ItemIsEditable;
        EXPECT_EQ(editable, c == w->ado_local_vq->indice_columna("paso_vq")) << c;
    }
    EXPECT_EQ(titulos.join('|'),
              "P|L|Denominación|TªAmbiente|m2|R Pav.|Paso (cm)|TªImpuls.|m2 muebles");
    EXPECT_TRUE(guion.mostradas().empty());
}

TEST_F(FrmDisenoVq, AnAcceptedPitchIsStoredAtOnceAndCountsFromRecalculate) {
    prueba::VentanaPrincipal principal;
    frm_disenovq* w = abrir();
    teclear(w, 0, "15");
    EXPECT_TRUE(w->lbl_advertencia->isVisible());
    // The new pitch is stored beside the temperature of the old one, 33. That mismatch is what the
    // warning label announces until the next recalculation.
    EXPECT_EQ(locales(), "15.0/33.0 7.5/35.0");
    EXPECT_EQ(w->txt_timpulsion_resul->text(), "34");
    EXPECT_EQ(celda(w, 0, "impulsion_necesaria"), "33");
    w->cmd_recalcular->click();
    EXPECT_FALSE(w->lbl_advertencia->isVisible());
    // 80 ÷ 5.471 = 14.62 above the cap 13.52: 13.52 + 22.5 → 36.
    EXPECT_EQ(locales(), "15.0/36.0 7.5/35.0");
    EXPECT_EQ(celda(w, 0, "impulsion_necesaria"), "36");
    // The mean of 36 and 35 is 35.5, shown rounded up to 36.
    EXPECT_EQ(w->txt_timpulsion_resul->text(), "36");
    // Both the decimal comma and the point are accepted. The second text puts back the pitch the
    // room had, and the warning still stays on until a recalculation.
    for (const char* texto : {"22,5", "7.5"}) {
        teclear(w, 1, QString::fromUtf8(texto));
        EXPECT_TRUE(w->lbl_advertencia->isVisible());
    }
    EXPECT_EQ(locales(), "15.0/36.0 7.5/35.0");
    EXPECT_TRUE(guion.mostradas().empty());
}

TEST_F(FrmDisenoVq, AnyOtherPitchIsRefusedAndNothingIsStored) {
    prueba::VentanaPrincipal principal;
    frm_disenovq* w = abrir();
    // A number outside the list, a near miss, a text that is no number and an empty cell: each is
    // refused with the same message, and the cell goes back to its earlier pitch.
    for (const char* texto : {"10", "7,4", "x", ""}) {
        guion.espera_mensaje();
        teclear(w, 0, QString::fromUtf8(texto));
        asentar();
        EXPECT_EQ(guion.ultima().texto, rechazado) << texto;
        EXPECT_EQ(guion.ultima().titulo, "Advertencia");
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        EXPECT_EQ(celda(w, 0, "paso_vq"), "7,5") << texto;
        EXPECT_EQ(locales(), "7.5/33.0 7.5/35.0") << texto;
        EXPECT_FALSE(w->lbl_advertencia->isVisible());
    }
    EXPECT_TRUE(guion.agotado());
}

TEST_F(FrmDisenoVq, AcceptingWithTheWarningShownStoresTheShownTemperature) {
    prueba::VentanaPrincipal principal;
    frm_disenovq* w = abrir();
    // There is no recalculation after this, so the box still shows 34, although recalculating at
    // 15 cm would give 36. Accepting goes by the temperature shown.
    teclear(w, 0, "15");
    guion.responde(Respuesta::si);
    guion.espera_mensaje();
    w->cmd_sgte->click();
    asentar();
    // Stops the test here if a dialog is missing, since the lines below index into the list.
    ASSERT_EQ(guion.mostradas().size(), 2u);
    EXPECT_EQ(guion.mostradas()[0].texto, pregunta);
    EXPECT_EQ(guion.mostradas()[0].titulo, "Cálculo Velquora");
    EXPECT_EQ(guion.mostradas()[0].icono, Icono::informacion);
    // Sí computes anew the counts set by hand in the results: Enter keeps them.
    EXPECT_TRUE(guion.mostradas()[0].no_por_defecto);
    // At 15 cm the bedroom falls 2 W short of its load at the 34 ºC shown, and is told.
    EXPECT_TRUE(guion.ultima().texto.endsWith(
        "Planta 0, local 1 (Dormitorio): emite 798 W de los 800 W de su carga, déficit 2 W"))
        << guion.ultima().texto.toStdString();
    // The 34 ºC shown replaces the seeded 40, both in the project's row and in the application
    // state below.
    EXPECT_EQ(bd::valor(datos(), "SELECT temp_impulsion_proy FROM DatosProyecto").toInt(), 34);
    EXPECT_EQ(estado().temp_impulsion_proyecto, 34);
    EXPECT_EQ(bd::valor(datos(), "SELECT count(*) FROM Temporal_DatosSR_Local").toInt(), 2);
    // The circuits use the stored pitch.
    EXPECT_EQ(
        bd::valor(datos(), "SELECT va FROM Temporal_DatosSR_Local WHERE id_local = 1").toString(),
        "15");
    // On to the results, unasked.
    asentar();
    EXPECT_EQ(frm_disenovq_abierta(), nullptr);
    EXPECT_NE(frm_resultadosvq_abierta(), nullptr);
    EXPECT_EQ(estado().num_proyecto_actual, "P-1");
    // Still the same two dialogs: the change of window added none.
    EXPECT_EQ(guion.mostradas().size(), 2u);
}

// Another user enlarges the Salón and computes the typed loads again at the same watts: this
// user's working table keeps the old W/m². The window proposes no temperature from it and
// "Aceptar diseño" stores nothing, each saying why; with the loads handed on again here, it
// proposes what the other user's window does and stores it.
TEST_F(FrmDisenoVq, AnotherUsersSurfaceAtTheSameLoadIsNeverDesignedFromTheOldLoads) {
    bd::ejecutar(datos(),
                 "INSERT OR REPLACE INTO DatosClimatologicos (ciudad, temp_invierno) "
                 "VALUES ('Soria', -5)");
    bd::ejecutar(datos(), "UPDATE DatosProyecto SET tipo_calculo_cargas = 3, situacion = 'Soria'");
    // Gives 800 W for room 1 and 1200 W for room 2, the same watts the fixture seeds.
    bd::ejecutar(datos(), "UPDATE Locales SET w_manual = 400 * id_local + 400");
    // Stores the default pitches now, so that the other instance can calculate temperatures before
    // any design window has been opened.
    rellenar_pasos_vq(datos(), "P-1");
    ASSERT_EQ(rellenar_tablatemporal_desde_manual(estado()), "");
    QTemporaryDir carpeta_otro;
    const QString otra = prueba::otra_instancia(datos(), carpeta_otro.path());
    // A copy of this user's state that differs only in its connection, so the same functions can
    // run as the other user.
    EstadoAplicacion del_otro = estado();
    del_otro.cadena_conexion_datos = otra;
    // With 16 m² the unchanged 1200 W come to 75 W/m², while this user's working table still holds
    // 100 W/m² for 12 m². Comparing watts alone would miss the difference.
    bd::ejecutar(otra, "UPDATE Locales SET superficie = 16 WHERE id_local = 2");
    ASSERT_EQ(rellenar_tablatemporal_desde_manual(del_otro), "");
    const std::optional<int> suya = calcular_impulsiones_vq(otra, "P-1").proyecto;
    ASSERT_TRUE(suya);
    const QString rechazo = QStringLiteral(
        "Las cargas térmicas de esta sesión no son las guardadas del proyecto para P0 L2 "
        "Salón: se calcularon de nuevo o no se han calculado aquí.\nVuelva a las cargas "
        "térmicas del proyecto (modo manual), revíselas y pulse «Siguiente» antes de diseñar "
        "los locales.");

    prueba::VentanaPrincipal principal;
    guion.espera_mensaje();
    frm_disenovq* w = abrir();
    EXPECT_EQ(guion.ultima().texto, rechazo);
    EXPECT_EQ(w->txt_timpulsion_resul->text(), "");
    // Fills the box by hand, so the refusal that follows cannot be put down to an empty
    // temperature.
    w->txt_timpulsion_resul->setText(QString::number(*suya + 1));
    guion.espera_mensaje();
    w->cmd_sgte->click();
    asentar();
    EXPECT_EQ(guion.ultima().texto, rechazo);
    EXPECT_EQ(bd::valor(datos(), "SELECT temp_impulsion_proy FROM DatosProyecto").toInt(), 40);
    // Neither a circuit count nor the record of a design may be left on any room after the
    // refusal.
    EXPECT_EQ(bd::valor(datos(),
                        "SELECT count(*) FROM Locales WHERE ctos_vq IS NOT NULL OR "
                        "vq_disenado_con IS NOT NULL")
                  .toInt(),
              0);
    EXPECT_NE(frm_disenovq_abierta(), nullptr);

    // Hands the loads on again in this session, now with the 16 m² surface; the window, still
    // open, needs only a recalculation to propose the other user's temperature.
    ASSERT_EQ(rellenar_tablatemporal_desde_manual(estado()), "");
    w->cmd_recalcular->click();
    EXPECT_EQ(w->txt_timpulsion_resul->text(), QString::number(*suya));
    guion.responde(Respuesta::si);
    w->cmd_sgte->click();
    asentar();
    EXPECT_EQ(bd::valor(datos(), "SELECT temp_impulsion_proy FROM DatosProyecto").toInt(), *suya);
    EXPECT_NE(frm_resultadosvq_abierta(), nullptr);
    bd::cerrar_conexion(otra);
}

// A cool, lightly loaded room alone gets 21 ºC, at which the thin floor emits nothing: the
// design goes on, and the user is told which room falls short and by how much.
TEST_F(FrmDisenoVq, AcceptingNamesTheRoomsLeftShortWithTheirDeficit) {
    bd::ejecutar(datos(), "DELETE FROM Locales WHERE id_local = 2");
    bd::ejecutar(datos(), "DELETE FROM Temporal WHERE id_local = 2");
    bd::ejecutar(datos(),
                 "UPDATE Locales SET temp_interior = 18, superficie = 17.7 WHERE id_local = 1");
    // The load is kept consistent with the new surface: 117 W over 17.7 m² is 6.61 W/m².
    bd::ejecutar(datos(),
                 "UPDATE Temporal SET superficie = 17.7, w_total = 117, wm2 = 6.61 "
                 "WHERE id_local = 1");
    prueba::VentanaPrincipal principal;
    frm_disenovq* w = abrir();
    EXPECT_EQ(w->txt_timpulsion_resul->text(), "21");
    guion.responde(Respuesta::si);
    guion.espera_mensaje();
    w->cmd_sgte->click();
    asentar();
    ASSERT_EQ(guion.mostradas().size(), 2u);
    EXPECT_EQ(guion.ultima().texto,
              "A la temperatura de impulsión del proyecto (21 ºC), estos locales emiten menos "
              "calor que su carga térmica:\n\nPlanta 0, local 1 (Dormitorio): emite 0 W de los "
              "117 W de su carga, déficit 117 W");
    EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    // The remainder is what is emitted less the load, 0 - 117, so a shortage is stored as a
    // negative number.
    EXPECT_EQ(bd::valor(datos(), "SELECT w_rest FROM Temporal_DatosSR_Local").toInt(), -117);
    EXPECT_NE(frm_resultadosvq_abierta(), nullptr);
}

// A count kept from before that the room's data no longer give is named in the question;
// Enter keeps it, and its pressure drop over the limit is then warned as a typed one is.
TEST_F(FrmDisenoVq, TheQuestionNamesKeptCountsAndEnterKeepsThemWarned) {
    // One circuit is kept on the room, where its present data give three.
    bd::ejecutar(datos(), "UPDATE Locales SET ctos_vq = 1 WHERE id_local = 1");
    prueba::VentanaPrincipal principal;
    frm_disenovq* w = abrir();
    // No keeps the stored count; it does not cancel the step, which still goes on to the results.
    guion.responde(Respuesta::no);
    guion.espera_mensaje();
    w->cmd_sgte->click();
    asentar();
    ASSERT_EQ(guion.mostradas().size(), 2u);
    EXPECT_EQ(guion.mostradas()[0].texto,
              "El número de circuitos de estos locales no es el que se calcula con sus datos "
              "actuales (con Sí se calcula de nuevo; con No se conserva):\n\nPlanta 0, local 1 "
              "(Dormitorio): conserva 1; calculados con sus datos actuales, 3\n\n" +
                  pregunta);
    EXPECT_TRUE(guion.mostradas()[0].no_por_defecto);
    // The point in "1.814" separates thousands: 1814 mbar against the limit of 250.
    EXPECT_TRUE(guion.ultima().texto.endsWith(
        "ATENCIÓN: La pérdida de carga de estos locales supera el límite recomendado (250 "
        "mbar). Se aconseja incrementar el numero de circuitos.\n\nPlanta 0, local 1 "
        "(Dormitorio): 1 circuito, 1.814 mbar"))
        << guion.ultima().texto.toStdString();
    EXPECT_EQ(
        bd::valor(datos(), "SELECT n_circuito FROM Temporal_DatosSR_Local WHERE id_local = 1")
            .toInt(),
        1);
    EXPECT_NE(frm_resultadosvq_abierta(), nullptr);
}

TEST_F(FrmDisenoVq, AcceptingRefusesIncompleteRoomsAndAProjectWithoutTemperature) {
    bd::ejecutar(datos(), "DELETE FROM Temporal WHERE id_local = 2");
    prueba::VentanaPrincipal principal;
    guion.espera_mensaje();  // the room without its load is named at opening
    frm_disenovq* w = abrir();
    EXPECT_TRUE(guion.ultima().texto.contains("Planta 0, local 2 (Salón)"));
    // Only the bedroom has a temperature, so the proposal is its own 33 and not a mean of two
    // rooms. A figure in the box is not enough to accept the design, as the next press shows.
    EXPECT_EQ(w->txt_timpulsion_resul->text(), "33");
    guion.espera_mensaje();
    w->cmd_sgte->click();
    EXPECT_TRUE(guion.ultima().texto.contains("Planta 0, local 2 (Salón): falta carga térmica"));
    EXPECT_EQ(bd::valor(datos(), "SELECT temp_impulsion_proy FROM DatosProyecto").toInt(), 40);
    EXPECT_EQ(bd::valor(datos(), "SELECT count(*) FROM Temporal_DatosSR_Local").toInt(), 0);

    // No room with a temperature at all: the box is empty and accepting refuses.
    bd::ejecutar(datos(), "UPDATE Locales SET r_pavimento = 0.2");
    // Puts back the load deleted above, so that the missing temperature, not a missing load, is
    // the reason for the next refusal.
    bd::ejecutar(
        datos(),
        "INSERT INTO Temporal (id_local, superficie, w_total, wm2) VALUES (2, 12, 1200, 100)");
    guion.espera_mensaje();
    w->cmd_recalcular->click();
    EXPECT_TRUE(w->txt_timpulsion_resul->text().isEmpty());
    guion.espera_mensaje();
    w->cmd_sgte->click();
    EXPECT_TRUE(guion.ultima().texto.startsWith("No hay temperatura de impulsión resultante"));
    EXPECT_EQ(bd::valor(datos(), "SELECT temp_impulsion_proy FROM DatosProyecto").toInt(), 40);
    // Each of the four queued messages was shown, two at opening and accepting with the load
    // missing and two with no temperature.
    EXPECT_TRUE(guion.agotado());
}

TEST_F(FrmDisenoVq, BackGoesToTheDistancesUnasked) {
    prueba::VentanaPrincipal principal;
    frm_disenovq* w = abrir();
    // Going back keeps the project open and asks nothing, unlike the close box, which asks whether
    // to abandon the project.
    w->cmd_anterior->click();
    asentar();
    EXPECT_EQ(frm_disenovq_abierta(), nullptr);
    EXPECT_NE(frm_distacolector_abierta(), nullptr);
    EXPECT_EQ(estado().num_proyecto_actual, "P-1");
    EXPECT_TRUE(guion.mostradas().empty());
}

TEST_F(FrmDisenoVq, TheBulbAndTheCloseBox) {
    prueba::VentanaPrincipal principal;
    frm_disenovq* w = abrir();
    guion.espera_mensaje();
    QTest::mouseClick(w->img_bombilla, Qt::LeftButton);
    EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_EQ(guion.ultima().texto,
              "Los pasos entre tubos posibles son '7.5', '15' y '22.5' (cm.). Cualquier otro "
              "paso elegido no será aceptado por el cálculo.");

    guion.responde(Respuesta::no);
    // Answering No makes close() return false; the same window stays open and the project's state
    // is untouched.
    EXPECT_FALSE(marco_de(w)->close());
    EXPECT_EQ(guion.ultima().texto, "¿Desea abandonar el proyecto actual?");
    EXPECT_EQ(estado().num_proyecto_actual, "P-1");
    EXPECT_EQ(estado().ciudad_proyecto, "Soria");
    EXPECT_EQ(estado().superficie_placa, 12);
    EXPECT_EQ(frm_disenovq_abierta(), w);
    guion.responde(Respuesta::si);
    // Answering Sí closes the window and also clears the project number, the city and the slab
    // surface from the shared state.
    EXPECT_TRUE(marco_de(w)->close());
    asentar();
    EXPECT_EQ(frm_disenovq_abierta(), nullptr);
    EXPECT_TRUE(estado().num_proyecto_actual.isEmpty());
    EXPECT_TRUE(estado().ciudad_proyecto.isEmpty());
    EXPECT_EQ(estado().superficie_placa, 0);
}

}  // namespace
}  // namespace calvidro
