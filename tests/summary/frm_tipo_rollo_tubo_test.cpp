/*
 * Checks the step where a project's pipe roll length and its EVOH barrier are chosen, from the
 * stored row through the window and back. Each test writes a row in DatosProyecto, opens the step,
 * works its controls and then reads the row again, sometimes with the length kept in estado(). The
 * step reads the row when it opens, so the row has to be written first. A message the step will
 * raise has to be announced to the dialog script before the click or call that raises it.
 */
#include "summary/frm_tipo_rollo_tubo.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "data/bd.h"
#include "data/estado.h"
#include "summary/navegacion_resumen.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/otra_instancia.h"
#include "support/ventana_principal.h"

namespace calvidro {
namespace {

// These texts are the values stored in tipo_tubo_proy and decide which options the step offers.
// The 16 mm K-DURA text is repeated inside an SQL statement further down, so both must change
// together.
const char* const kdura16 = "Tubo ZORV K-DURA S5 16mm.";
const char* const kdura20 = "Tubo ZORV K-DURA S5 20mm.";
const char* const pexc16 = "Tubo ZORV PE-Xc 16mm.";

class FrmTipoRolloTubo : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        // This is the only project row the tests have, which lets guardar and guardado work
        // without a WHERE clause.
        bd::ejecutar(
            datos(),
            "INSERT INTO DatosProyecto (num_proyecto, tipoproyecto) VALUES ('P-1', 'PSR')");
        estado().num_proyecto_actual = "P-1";
    }
    void TearDown() override {
        // The window goes before the database is torn down. With no window open the pointer is
        // null and delete does nothing.
        delete frm_tipo_rollo_tubo_abierta();
        // No event loop runs here, so objects released with deleteLater would otherwise outlive
        // the test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConBaseDeDatos::TearDown();
    }
    void guardar(const QVariant& tubo, const QVariant& rollo, const QVariant& evoh) {
        bd::ejecutar(datos(),
                     "UPDATE DatosProyecto SET tipo_tubo_proy = ?, tipo_rollo_tubo = ?, evoh = ?",
                     {tubo, rollo, evoh});
    }
    // In SQL, joining text with NULL gives NULL, so ifnull puts '-' for a missing value. A roll of
    // 600 with the barrier reads "600/1".
    QString guardado() {
        return bd::valor(datos(),
                         "SELECT ifnull(tipo_rollo_tubo, '-') || '/' || ifnull(evoh, '-') "
                         "FROM DatosProyecto")
            .toString();
    }
    // ASSERT macros need a function returning void, so a failed opening is only recorded here and
    // the pointer returned may be null.
    frm_tipo_rollo_tubo* abrir() {
        EXPECT_TRUE(abrir_frm_tipo_rollo_tubo());
        return frm_tipo_rollo_tubo_abierta();
    }
    prueba::DialogosGuion guion;
    prueba::VentanaPrincipal principal;
};

TEST_F(FrmTipoRolloTubo, OpensOnThePipesOfferAndStoresTheChoice) {
    struct Caso {
        QVariant tubo, rollo, evoh;
        const char* seleccionada;
        const char* guardado;
        int longitud;
    };
    // A stored length is kept only if the pipe offers it: 500 stays for the 20 mm K-DURA, while
    // 650 belongs to the 16 mm one and falls back to 240. Without a pipe the step opens as for 20
    // mm. K-DURA stores the barrier as 0 even where it was 1, as the third row shows.
    const Caso casos[] = {
        {kdura16, {}, {}, "opt_x200", "200/0", 200},
        {kdura20, 500, {}, "opt_x600", "500/0", 500},
        {kdura20, 650, 1, "opt_x240", "240/0", 240},  // a 16 mm length after a change of pipe
        {QVariant(), {}, {}, "opt_x240", "240/0", 240},
        {pexc16, 600, 1, "opt_600", "600/1", 600},
        {pexc16, {}, {}, "opt_200", "200/0", 200},
        {kdura16, 300, {}, "opt_x200", "200/0", 200},  // an earlier free length matches nothing
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.tubo.toString() + " " + c.rollo.toString()).toStdString());
        guardar(c.tubo, c.rollo, c.evoh);
        // Cleared so that a length left by the previous case cannot pass the check; two cases in
        // the table expect 240.
        estado().longitud_rollo = 0;
        frm_tipo_rollo_tubo* w = abrir();
        ASSERT_TRUE(w);
        auto* opcion = w->findChild<QRadioButton*>(QString::fromUtf8(c.seleccionada));
        ASSERT_TRUE(opcion);
        EXPECT_TRUE(opcion->isChecked());
        // Only the frame of the project's pipe is shown.
        const bool pexc = c.tubo == pexc16;
        EXPECT_EQ(w->fr_pexc->isVisible(), pexc);
        // Both K-DURA frames show for either diameter; what tells them apart is which options are
        // enabled.
        EXPECT_EQ(w->fr_16->isVisible(), !pexc);
        EXPECT_EQ(w->fr_20->isVisible(), !pexc);
        EXPECT_FALSE(w->txt_formatomanual->isVisible());
        EXPECT_TRUE(w->cmd_sgte->isVisible());
        w->cmd_sgte->click();
        EXPECT_EQ(guardado(), c.guardado);
        EXPECT_EQ(estado().longitud_rollo, c.longitud);
        // The pointer is asked for again because accepting may already have closed the window.
        delete frm_tipo_rollo_tubo_abierta();
    }
}

TEST_F(FrmTipoRolloTubo, EnablesOnlyTheGroupOfThePipe) {
    guardar(kdura16, {}, {});
    frm_tipo_rollo_tubo* w = abrir();
    EXPECT_TRUE(w->opt_x200->isEnabled());
    EXPECT_TRUE(w->opt_x650->isEnabled());
    EXPECT_FALSE(w->opt_x240->isEnabled());
    EXPECT_FALSE(w->opt_x600->isEnabled());
    EXPECT_TRUE(w->lbl_tipotubokdura->isEnabled());
    delete w;

    guardar(pexc16, 600, 1);
    w = abrir();
    // Being hidden does not make a control disabled, so this is checked apart from visibility.
    for (QRadioButton* o : {w->opt_x200, w->opt_x650, w->opt_x240, w->opt_x600})
        EXPECT_FALSE(o->isEnabled());
    EXPECT_FALSE(w->lbl_tipotubokdura->isEnabled());
    EXPECT_TRUE(w->chk_evoh->isChecked());
    EXPECT_EQ(w->windowTitle(), "Tubo Zorv");
    // The option named opt_x600 stands for 500 metres, which is why 500 selects it in the table
    // above.
    EXPECT_EQ(w->opt_x600->text(), "Rollo 500 metros.");
}

// Where the user clicks a control: near its left end, on an option's or a tick's box.
QPoint punto(QWidget* c) {
    // Radio buttons and check boxes take clicks only on their indicator and text, so the centre of
    // a wide one could miss.
    return {8, c->height() / 2};
}

// The user reaches a control only where it is shown, enabled and not covered.
bool al_alcance(QWidget* ventana, QWidget* c) {
    // childAt gives the topmost visible child at a point in the window's coordinates, hence mapTo.
    // A control lying over this one would be returned instead.
    return c->isVisible() && c->isEnabled() && ventana->childAt(c->mapTo(ventana, punto(c))) == c;
}

TEST_F(FrmTipoRolloTubo, APexcUserChoosesTheLongRollAndTheBarrier) {
    guardar(pexc16, {}, {});
    frm_tipo_rollo_tubo* w = abrir();
    // The list type is spelled out because the controls have different classes and no common type
    // would be deduced.
    for (QWidget* c : std::initializer_list<QWidget*>{w->lbl_tipotubo, w->opt_200, w->opt_600,
                                                      w->chk_evoh, w->cmd_sgte})
        EXPECT_TRUE(al_alcance(w, c)) << c->objectName().toStdString();
    for (QWidget* c : std::initializer_list<QWidget*>{w->opt_x200, w->opt_x650, w->opt_x240,
                                                      w->opt_x600, w->lbl_tipotubokdura})
        EXPECT_FALSE(c->isVisible()) << c->objectName().toStdString();
    QTest::mouseClick(w->opt_600, Qt::LeftButton, {}, punto(w->opt_600));
    QTest::mouseClick(w->chk_evoh, Qt::LeftButton, {}, punto(w->chk_evoh));
    // Enter on the ticked barrier goes on with it ticked, as Aceptar does.
    w->chk_evoh->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w->chk_evoh, Qt::Key_Return);
    EXPECT_TRUE(w->chk_evoh->isChecked());
    EXPECT_EQ(guardado(), "600/1");
    EXPECT_EQ(estado().longitud_rollo, 600);
}

TEST_F(FrmTipoRolloTubo, CtrlRShowsTheFreeLengthWhichIsStoredWithoutBarrier) {
    guardar(pexc16, 600, 1);
    frm_tipo_rollo_tubo* w = abrir();
    w->cmd_sgte->setFocus();
    // Only Ctrl+R exactly reveals the field: neither Ctrl+Shift+R nor R alone may do so.
    QTest::keyClick(w->cmd_sgte, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(w->cmd_sgte, Qt::Key_R);
    EXPECT_TRUE(w->txt_formatomanual->isHidden());
    QTest::keyClick(w->cmd_sgte, Qt::Key_R, Qt::ControlModifier);
    EXPECT_FALSE(w->txt_formatomanual->isHidden());

    // Not a whole number of metres from 1 to 10000: told, nothing stored.
    for (const char* mal : {"abc", "0", "12,5", "10001", "-3"}) {
        w->txt_formatomanual->setText(QString::fromUtf8(mal));
        // Each refused text raises its own message, so one is announced on every pass. The window
        // stays open for the next text.
        guion.espera_mensaje();
        w->cmd_sgte->click();
        EXPECT_EQ(guion.ultima().texto,
                  "La longitud del rollo debe ser un número entero de metros entre 1 y 10000.");
        EXPECT_EQ(guardado(), "600/1") << mal;
    }
    w->txt_formatomanual->setText("300");
    w->cmd_sgte->click();
    // The free length also clears the barrier, which was 1 until now.
    EXPECT_EQ(guardado(), "300/0");
    EXPECT_EQ(estado().longitud_rollo, 300);
}

TEST_F(FrmTipoRolloTubo, TheUsersChoiceIsStored) {
    guardar(kdura16, {}, {});
    frm_tipo_rollo_tubo* w = abrir();
    w->opt_x650->click();
    w->cmd_sgte->click();
    EXPECT_EQ(guardado(), "650/0");
    delete frm_tipo_rollo_tubo_abierta();

    guardar(pexc16, {}, {});
    w = abrir();
    // The roll is left at the preselected 200, so the barrier is stored without touching the
    // length.
    w->chk_evoh->setChecked(true);
    w->cmd_sgte->click();
    EXPECT_EQ(guardado(), "200/1");
}

// Another program changes the roll, the barrier or the pipe while the step is open: its
// "Aceptar" stores none of what it only read over it; it is refused naming what changed,
// and the step shows the choice as stored.
TEST_F(FrmTipoRolloTubo, AChoiceAnotherUserChangedIsNeverStoredOver) {
    QTemporaryDir otro_usuario;
    ASSERT_TRUE(otro_usuario.isValid());
    const QString otro = prueba::otra_instancia(datos(), otro_usuario.path());
    const struct {
        const char* cambio_del_otro;
        const char* nombrado;
        const char* queda;
        const char* seleccionada;
    } casos[] = {
        {"UPDATE DatosProyecto SET tipo_rollo_tubo = 600", "rollo de tubo", "600/0", "opt_600"},
        {"UPDATE DatosProyecto SET evoh = 1", "barrera de oxígeno (EVOH)", "200/1", "opt_200"},
        {"UPDATE DatosProyecto SET tipo_tubo_proy = 'Tubo ZORV K-DURA S5 16mm.'", "tubo", "200/0",
         "opt_x200"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombrado);
        guardar(pexc16, 200, 0);
        frm_tipo_rollo_tubo* w = abrir();
        ASSERT_TRUE(w);
        // The change comes after opening, so the window still holds the old values when it is
        // accepted.
        bd::ejecutar(otro, c.cambio_del_otro);
        guion.olvidar();
        guion.espera_mensaje();
        w->cmd_sgte->click();
        ASSERT_EQ(guion.mostradas().size(), 1u);
        // The colon and full stop make the name the whole list of changes: "rollo de tubo." also
        // ends in "tubo." but does not contain ": tubo.".
        EXPECT_TRUE(guion.ultima().texto.contains(QStringLiteral(": %1.").arg(c.nombrado)))
            << guion.ultima().texto.toStdString();
        // In the pipe case the roll and barrier stay at 200/0, so only the selected option, now
        // opt_x200, shows the reload.
        EXPECT_EQ(guardado(), c.queda);
        EXPECT_EQ(frm_tipo_rollo_tubo_abierta(), w);
        EXPECT_TRUE(w->findChild<QRadioButton*>(c.seleccionada)->isChecked());
        delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FrmTipoRolloTubo, AProjectWithoutItsRowIsRefused) {
    // Only P-1 has a row. The step is opened directly, as abrir would count the refusal as a
    // failure.
    estado().num_proyecto_actual = "P-9";
    guion.espera_mensaje();
    EXPECT_FALSE(abrir_frm_tipo_rollo_tubo());
    EXPECT_EQ(frm_tipo_rollo_tubo_abierta(), nullptr);
    EXPECT_EQ(guion.ultima().texto, "No se encuentra el proyecto P-9.");
}

}  // namespace
}  // namespace calvidro
