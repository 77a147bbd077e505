/*
 * Drives the window that picks a project's pipe and insulating board, and checks the result in
 * three places: the widgets, the DatosProyecto row and the shared estado(). The fixture inserts
 * one project with neither column set, and the tests then open the window, change a combo or press
 * a button, and read the row back. Message boxes go through a scripted dialog object, so an
 * expected message has to be announced before the action that raises it. Windows are found through
 * global accessors and may be deleted late, so tests flush deferred deletions before looking at
 * which window is open.
 */
#include "floor_design/frm_tipotubo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>

#include "data/bd.h"
#include "data/estado.h"
#include "floor_design/frm_distacolector.h"
#include "floor_design/frm_fijarimpulsion_ono.h"
#include "floor_design/navegacion_diseno.h"
#include "plataforma/imagenes.h"
#include "plataforma/ventanas.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/otra_instancia.h"
#include "support/ventana_principal.h"

namespace calvidro {
namespace {

const char* const kdura20 = "Tubo ZORV K-DURA S5 20mm.";
const char* const pexc16 = "Tubo ZORV PE-Xc 16mm.";
const char* const pexc20 = "Tubo ZORV PE-Xc 20mm.";
const char* const lisa25 = "ZORV PLACA LISA 25";

// Compares pixels, not file names. The null check matters: if the expected picture failed to load,
// a label without a pixmap would otherwise compare equal and the test would pass.
bool muestra(QLabel* l, const char* archivo) {
    const QImage esperada = cargar_imagen(QString::fromUtf8(archivo)).toImage();
    return !esperada.isNull() && l->pixmap().toImage() == esperada;
}

class FrmTipoTubo : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        // The pipe and board columns are left out on purpose, so a test that stores nothing reads
        // back "- + -".
        bd::ejecutar(
            datos(),
            "INSERT INTO DatosProyecto (num_proyecto, tipoproyecto) VALUES ('P-1', 'PSR')");
        bd::ejecutar(datos(),
                     "INSERT INTO Locales (num_proyecto, id_local, planta, local, d_a_colector) "
                     "VALUES ('P-1', 1, 0, 1, 4)");
        estado().num_proyecto_actual = "P-1";
    }
    // Deletes whichever windows a test left open; deleting a null pointer does nothing. Pending
    // deletions are flushed before the base class tears down, so no window outlives the fixture's
    // database.
    void TearDown() override {
        delete frm_tipotubo_abierta();
        delete frm_fijarimpulsion_ono_abierta();
        delete frm_distacolector_abierta();
        asentar();
        ConBaseDeDatos::TearDown();
    }
    // Objects released with deleteLater() stay alive until their DeferredDelete event is
    // delivered, and no event loop runs in these tests. The null receiver delivers it for every
    // object waiting.
    static void asentar() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Has no WHERE clause because SetUp inserts a single project. A default QVariant() binds as
    // NULL, which leaves that half of the pair unset.
    void guardar(const QVariant& tubo, const QVariant& placa) {
        bd::ejecutar(datos(), "UPDATE DatosProyecto SET tipo_tubo_proy = ?, tipo_placa = ?",
                     {tubo, placa});
    }
    // In SQL, joining NULL with || gives NULL, so each column is replaced by "-" first. A row with
    // only a board reads "- + ZORV KUV 26" instead of coming back empty.
    QString guardado() {
        return bd::valor(datos(),
                         "SELECT ifnull(tipo_tubo_proy, '-') || ' + ' || ifnull(tipo_placa, '-') "
                         "FROM DatosProyecto")
            .toString();
    }
    frm_tipotubo* abrir() {
        EXPECT_TRUE(abrir_frm_tipotubo());
        return frm_tipotubo_abierta();
    }
    // ASSERT_GE needs a void function and leaves only this one, so the calling test carries on
    // after a missing name. Selecting the entry that is already current emits no change signal, so
    // it triggers no save.
    static void elegir(QComboBox* lista, const char* nombre) {
        const int i = lista->findText(QString::fromUtf8(nombre));
        ASSERT_GE(i, 0) << nombre;
        lista->setCurrentIndex(i);
    }
    prueba::DialogosGuion guion;
};

TEST_F(FrmTipoTubo, ANewProjectShowsTheDefaultsAndWritesNothing) {
    prueba::VentanaPrincipal principal;
    frm_tipotubo* w = abrir();
    ASSERT_TRUE(w);
    prueba::comprobar_marco_fijo(marco_de(w), 9585, 4350, false);
    EXPECT_EQ(w->windowTitle(), "Elección de tipo de tubo y tipo de placa aislante");
    EXPECT_EQ(w->Label1->text(), "Selección de tubería:");
    EXPECT_EQ(w->Label2->text(), "Selección de placa aislante:");
    EXPECT_EQ(w->cmd_anterior->text(), "&Paso Anterior");
    EXPECT_EQ(w->cmd_sgte->text(), "&Siguiente Paso");
    EXPECT_FALSE(w->txt_tipotubo->isVisible());
    EXPECT_FALSE(w->txt_tipoplaca->isVisible());
    EXPECT_EQ(w->cmb_tipotubo->currentText(), kdura20);
    EXPECT_EQ(w->cmb_tipoplaca->currentText(), lisa25);
    // The hidden text boxes must carry the same values as the combos.
    EXPECT_EQ(w->txt_tipotubo->text(), kdura20);
    EXPECT_EQ(w->txt_tipoplaca->text(), lisa25);
    EXPECT_TRUE(muestra(w->img_tubo, "rollotubokdura.jpg"));
    EXPECT_TRUE(muestra(w->img_placa, "hvn_25.jpg"));
    EXPECT_EQ(w->cmb_tipotubo->count(), 4);  // only the catalogue, nothing added
    // The defaults are only on screen: opening an untouched project leaves both columns NULL and
    // hands no pipe to estado().
    EXPECT_EQ(guardado(), "- + -");
    EXPECT_TRUE(estado().tubo_proyecto.isEmpty());
    EXPECT_TRUE(guion.mostradas().empty());
}

TEST_F(FrmTipoTubo, AStoredPairReopensSelectedAndIsStoredAgain) {
    guardar(pexc16, "ZORV PLACA NOPAS 27 TRESKA");
    frm_tipotubo* w = abrir();
    EXPECT_EQ(w->cmb_tipotubo->currentText(), pexc16);
    EXPECT_EQ(w->cmb_tipoplaca->currentText(), "ZORV PLACA NOPAS 27 TRESKA");
    EXPECT_TRUE(muestra(w->img_tubo, "rollotubo.jpg"));
    EXPECT_TRUE(muestra(w->img_placa, "treska.jpg"));
    EXPECT_EQ(estado().tubo_proyecto, pexc16);  // handed on by the store while opening
    EXPECT_TRUE(estado().placa_proyecto.isEmpty());
    // The old window has to be gone before abrir() so that the second opening reads the changed
    // row.
    delete w;
    asentar();

    // Half a pair is stored again completed with the default.
    guardar(QVariant(), "ZORV KUV 26");
    w = abrir();
    // Unlike a project with both halves unset, half a pair is written on opening: "- + ZORV KUV
    // 26" becomes the default K-DURA pipe plus the same board.
    EXPECT_EQ(guardado(), QString("%1 + ZORV KUV 26").arg(kdura20));
    EXPECT_EQ(w->cmb_tipoplaca->currentText(), "ZORV KUV 26");
}

TEST_F(FrmTipoTubo, EveryChangeIsStoredAtOnceAndTheBoardPictureFollowsItsTable) {
    frm_tipotubo* w = abrir();
    elegir(w->cmb_tipotubo, pexc20);
    // Only the pipe was chosen, yet the default board on screen is stored with it, taking the row
    // from "- + -" to a full pair.
    EXPECT_EQ(guardado(), QString("%1 + %2").arg(pexc20, lisa25));
    EXPECT_EQ(estado().tubo_proyecto, pexc20);
    EXPECT_TRUE(muestra(w->img_tubo, "rollotubo.jpg"));

    elegir(w->cmb_tipoplaca, "ZORV PLACA LISA 30");
    EXPECT_TRUE(muestra(w->img_placa, "hvn_30.jpg"));
    elegir(w->cmb_tipoplaca, "ZORV KUV 26");
    EXPECT_TRUE(muestra(w->img_placa, "placa.jpg"));  // no picture of its own: a plain board
    EXPECT_EQ(guardado(), QString("%1 + ZORV KUV 26").arg(pexc20));
    EXPECT_TRUE(estado().placa_proyecto.isEmpty());  // handed on only when moving on
    EXPECT_TRUE(guion.mostradas().empty());
}

// Another program changes the pipe or the board while the window shows the pair: no save
// of this window stores again what it only read; each is refused naming what changed, and
// the window shows the pair as stored.
TEST_F(FrmTipoTubo, APairAnotherUserChangedIsNeverStoredOver) {
    QTemporaryDir otro_usuario;
    ASSERT_TRUE(otro_usuario.isValid());
    const QString otro = prueba::otra_instancia(datos(), otro_usuario.path());
    // In the first case the window opens on K-DURA with LISA 25, the other program stores LISA 44,
    // and this user picks PE-Xc 20. The save is refused, the message names "placa aislante", and
    // K-DURA with LISA 44 remains. The third case changes no combo, showing that moving on is
    // checked too.
    const struct {
        const char* caso;
        const char* cambio_del_otro;
        std::function<void(frm_tipotubo*)> accion;
        const char* nombrado;
        const char* queda;
    } casos[] = {
        {"board changed, this user changes the pipe",
         "UPDATE DatosProyecto SET tipo_placa = 'ZORV PLACA LISA 44'",
         [](frm_tipotubo* w) { elegir(w->cmb_tipotubo, pexc20); }, "placa aislante",
         "Tubo ZORV K-DURA S5 20mm. + ZORV PLACA LISA 44"},
        {"pipe changed, this user changes the board",
         "UPDATE DatosProyecto SET tipo_tubo_proy = 'Tubo ZORV PE-Xc 16mm.'",
         [](frm_tipotubo* w) { elegir(w->cmb_tipoplaca, "ZORV PLACA LISA 30"); }, "tubo",
         "Tubo ZORV PE-Xc 16mm. + ZORV PLACA LISA 25"},
        {"board changed, this user moves on", "UPDATE DatosProyecto SET tipo_placa = 'ZORV KUV 26'",
         [](frm_tipotubo* w) { w->cmd_sgte->click(); }, "placa aislante",
         "Tubo ZORV K-DURA S5 20mm. + ZORV KUV 26"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case alters the row and estado() outlives the window, so both are reset before
        // opening.
        guardar(kdura20, lisa25);
        estado().placa_proyecto.clear();
        frm_tipotubo* w = abrir();
        ASSERT_TRUE(w);
        // Must run after abrir(), so that the window holds a pair that no longer matches the row.
        bd::ejecutar(otro, QString::fromUtf8(c.cambio_del_otro));
        // Drops earlier dialogs so that the count of one below covers this action alone.
        guion.olvidar();
        guion.espera_mensaje();
        c.accion(w);
        ASSERT_EQ(guion.mostradas().size(), 1u);
        // Matching the colon and the full stop as well proves that the changed item is the only
        // one listed, as in ": tubo.".
        EXPECT_TRUE(guion.ultima().texto.contains(QStringLiteral(": %1.").arg(c.nombrado)))
            << guion.ultima().texto.toStdString();
        EXPECT_EQ(guardado(), c.queda);
        // The combos must also drop this user's refused choice and show the stored pair.
        EXPECT_EQ(QString("%1 + %2").arg(w->cmb_tipotubo->currentText(),
                                         w->cmb_tipoplaca->currentText()),
                  c.queda);
        EXPECT_EQ(frm_tipotubo_abierta(), w);
        EXPECT_TRUE(estado().placa_proyecto.isEmpty());
        delete w;
        asentar();
    }
}

TEST_F(FrmTipoTubo, BoardsForSixteenMillimetrePipeRefuseTwentyOnMovingOn) {
    // The same NOPAS 27 DUNVEL board is refused with a 20mm pipe and accepted with the 16mm one,
    // while the other two boards accept 20mm. The refusal therefore depends on the pair, not on
    // either item alone.
    const struct {
        const char* placa;
        const char* tubo;
        bool aceptado;
    } casos[] = {
        {"ZORV PLACA NOPAS 27 DUNVEL", pexc20, false},
        {"ZORV PLACA NOPAS 27 DUNVEL", pexc16, true},
        {"ZORV PLACA NOPAS 17 DUNVEL", pexc20, true},
        {"ZORV PLACA NOPAS 20 DUNVEL ACÚSTICA", kdura20, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.placa) + " + " + c.tubo);
        // The row is not reset here: each later case opens on the pair the previous one stored,
        // and the two choices below replace it.
        estado().placa_proyecto.clear();
        frm_tipotubo* w = abrir();
        elegir(w->cmb_tipoplaca, c.placa);
        elegir(w->cmb_tipotubo, c.tubo);
        // Announced only for the refused pair; the accepted ones should move on without a message.
        if (!c.aceptado) guion.espera_mensaje();
        w->cmd_sgte->click();
        asentar();
        // The pair is stored either way.
        EXPECT_EQ(guardado(), QString::fromUtf8(c.tubo) + " + " + QString::fromUtf8(c.placa));
        if (c.aceptado) {
            // After an accepted pair the window is gone, so w must not be used in this branch.
            EXPECT_EQ(frm_tipotubo_abierta(), nullptr);
            EXPECT_NE(frm_fijarimpulsion_ono_abierta(), nullptr);
            EXPECT_EQ(estado().tubo_proyecto, c.tubo);
            EXPECT_EQ(estado().placa_proyecto, QString::fromUtf8(c.placa));
            delete frm_fijarimpulsion_ono_abierta();
        } else {
            EXPECT_EQ(guion.ultima().texto,
                      "La placa seleccionada sólo es compatible con tubería Ø16mm.");
            EXPECT_EQ(guion.ultima().titulo, "Advertencia");
            EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
            EXPECT_EQ(frm_tipotubo_abierta(), w);
            EXPECT_EQ(frm_fijarimpulsion_ono_abierta(), nullptr);
            // A refused pair is in the database but its board has not been handed on to estado().
            EXPECT_TRUE(estado().placa_proyecto.isEmpty());
            delete w;
        }
        asentar();
    }
}

TEST_F(FrmTipoTubo, APipeGoneFromTheCatalogueIsShownAndRefused) {
    // Written straight to the row because elegir() can only pick names that the combo already
    // lists.
    guardar("Tubo retirado 18mm.", lisa25);
    frm_tipotubo* w = abrir();
    EXPECT_EQ(w->cmb_tipotubo->currentText(), "Tubo retirado 18mm.");
    // Opening keeps the unknown name instead of replacing it with the default pipe.
    EXPECT_EQ(guardado(), QString("Tubo retirado 18mm. + %1").arg(lisa25));
    guion.espera_mensaje();
    w->cmd_sgte->click();
    asentar();
    EXPECT_TRUE(guion.ultima().texto.contains("\"Tubo retirado 18mm.\""));
    EXPECT_EQ(frm_tipotubo_abierta(), w);
    EXPECT_EQ(frm_fijarimpulsion_ono_abierta(), nullptr);

    // Choosing a pipe of the catalogue lets the user on.
    elegir(w->cmb_tipotubo, pexc16);
    // The same window is used again, so an earlier refusal must not block a valid choice.
    w->cmd_sgte->click();
    asentar();
    EXPECT_NE(frm_fijarimpulsion_ono_abierta(), nullptr);
}

TEST_F(FrmTipoTubo, BackGoesToTheDistancesNotToTheFloorSystem) {
    frm_tipotubo* w = abrir();
    w->cmd_anterior->click();
    asentar();
    EXPECT_EQ(frm_tipotubo_abierta(), nullptr);
    EXPECT_NE(frm_distacolector_abierta(), nullptr);
    // Going back stores nothing, even though the defaults were showing in the combos.
    EXPECT_EQ(guardado(), "- + -");
    EXPECT_TRUE(guion.mostradas().empty());
}

}  // namespace
}  // namespace calvidro
