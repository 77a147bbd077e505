/*
 * Works the two modal dialogs that choose the collector type and the regulation, and checks what
 * they leave in the shared estado(). The functions elegir_colector and elegir_regulacion return
 * once their dialog has ended, so each test first registers a callback with al_abrirse, which
 * checks and clicks the controls while the dialog is open and must also end it. The results are
 * read from estado() after the return.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>
#include <memory>

#include "budget/frm_elegircolector.h"
#include "budget/frm_regulacion.h"
#include "data/estado.h"
#include "plataforma/ventanas.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/modal.h"
#include "support/ventana_principal.h"

namespace calvidro {
namespace {

using prueba::al_abrirse;

class Eleccion : public ::testing::Test {
  protected:
    // The state is global to the process, so it is reset both before and after each test; a choice
    // left by one would otherwise be the starting point of the next.
    void SetUp() override {
        prueba::reiniciar_estado();
        principal = std::make_unique<prueba::VentanaPrincipal>();
    }
    void TearDown() override {
        principal.reset();
        prueba::reiniciar_estado();
    }
    // Escape does not end the dialog, which asks for no close box.
    static void no_se_cierra(QDialog* w) {
        // sendEvent delivers the key before it returns, so the visibility checked next is already
        // the outcome. To be called from within the callback, while the dialog is open.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w, &esc);
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    }
    std::unique_ptr<prueba::VentanaPrincipal> principal;
};

TEST_F(Eleccion, CollectorAcceptedAtOnceIsSteel) {
    estado().tipo_colector = "PLASTICO";  // a former budget's choice is not shown
    // Set inside the callback and checked after it, because expectations in a callback that never
    // runs cannot fail.
    bool visto = false;
    al_abrirse<frm_elegircolector>([&](frm_elegircolector* w) {
        visto = true;
        EXPECT_EQ(w->windowTitle(), "Elección del tipo de colector");
        EXPECT_EQ(w->size(), QSize(twips(4875), twips(6030)));
        EXPECT_TRUE(w->opt_qmrdx->isChecked());
        EXPECT_EQ(w->opt_plastico->text(), "Plástico modular");
        EXPECT_EQ(w->img_bombilla_qmrdx->toolTip(), "Ayuda");
        no_se_cierra(w);
        w->cmd_sgte->click();
    });
    elegir_colector();
    EXPECT_TRUE(visto);
    EXPECT_EQ(estado().tipo_colector, "ACERO");
}

TEST_F(Eleccion, PlasticAfterTheHelpBoxes) {
    prueba::DialogosGuion guion;
    // One answer for each of the two help pictures clicked below, queued in advance because the
    // boxes appear while the callback is running.
    guion.espera_mensaje();
    guion.espera_mensaje();
    al_abrirse<frm_elegircolector>([](frm_elegircolector* w) {
        w->opt_plastico->click();
        QTest::mouseClick(w->img_bombilla_qmrdx, Qt::LeftButton);
        QTest::mouseClick(w->img_bombilla_plastico, Qt::LeftButton);
        // Asking for help on either type must not move the choice.
        EXPECT_TRUE(w->opt_plastico->isChecked());
        w->cmd_sgte->click();
    });
    elegir_colector();
    EXPECT_EQ(estado().tipo_colector, "PLASTICO");
    // Fatal on purpose: the entries 0 and 1 are read next and would be out of range in a shorter
    // list.
    ASSERT_EQ(guion.mostradas().size(), 2u);
    EXPECT_EQ(guion.mostradas()[0].titulo, "Colectores de acero inoxidable");
    EXPECT_EQ(guion.mostradas()[0].icono, Icono::informacion);
    EXPECT_TRUE(guion.mostradas()[0].texto.endsWith("para cada circuito."));
    EXPECT_EQ(guion.mostradas()[1].titulo, "Colector plástico");
    EXPECT_EQ(guion.mostradas()[1].texto,
              "Colector fabricado en plástico con válvulas termostatizables M30 en retorno y "
              "colector de ida con caudalímetros para cada circuito.");
}

TEST_F(Eleccion, RegulationAcceptedAtOnceIsType1WithoutAccessories) {
    // Values unlike the expected ones are put in first. Ending with type 1 and no separator proves
    // that the dialog ignores the former choice and overwrites it, where untouched defaults would
    // prove nothing.
    estado().tipo_regulacion_elegida = 3;
    estado().con_separador = true;
    al_abrirse<frm_regulacion>([](frm_regulacion* w) {
        EXPECT_EQ(w->windowTitle(), "Definir Regulación del sistema de Suelo Radiante");
        EXPECT_EQ(w->size(), QSize(twips(14580), twips(8130)));
        EXPECT_TRUE(w->opt_tto->isChecked());
        for (QCheckBox* c :
             {w->chk_grupofriocalor, w->chk_bomba2580, w->chk_bomba25100, w->chk_sep})
            EXPECT_FALSE(c->isChecked());
        for (QWidget* c : std::initializer_list<QWidget*>{w->opt_tto, w->opt_fd_col,
                                                          w->opt_senvarorx4, w->opt_sinamb})
            EXPECT_TRUE(c->isEnabled());
        EXPECT_EQ(w->fra_temperatura->title(), "Seleccione control de TEMPERATURA AMBIENTE");
        EXPECT_EQ(w->lbl_tto->text(), "Termostato frío/calor con cable por estancia");
        EXPECT_EQ(w->chk_bomba2580->text(),
                  "Bomba de recirculación 25-80\n(hasta 200m² de suelo radiante aprox)");
        no_se_cierra(w);
        w->cmd_aceptar->click();
    });
    elegir_regulacion();
    EXPECT_EQ(estado().tipo_regulacion_elegida, 1);
    EXPECT_FALSE(estado().con_separador);
    EXPECT_FALSE(estado().con_grupo_frio_calor);
    EXPECT_FALSE(estado().con_bomba_25_80);
    EXPECT_FALSE(estado().con_bomba_25_100);
}

// A close box the window manager shows anyway leaves as the dialog's button does, with
// the choice as it stands.
TEST_F(Eleccion, ClosingLeavesAsTheWayOutDoes) {
    al_abrirse<frm_elegircolector>([](frm_elegircolector* w) {
        w->opt_plastico->click();
        EXPECT_TRUE(w->close());
        EXPECT_FALSE(w->isVisible());
        if (w->isVisible()) w->cmd_sgte->click();  // a failed close must not hold the test
    });
    elegir_colector();
    EXPECT_EQ(estado().tipo_colector, "PLASTICO");
    al_abrirse<frm_regulacion>([](frm_regulacion* w) {
        // Option and separator are both changed from their defaults, so type 2 with a separator
        // can only come from the choice made before closing, not from a cancel that restores or
        // drops it.
        w->opt_fd_col->click();
        w->chk_sep->click();
        EXPECT_TRUE(w->close());
        EXPECT_FALSE(w->isVisible());
        if (w->isVisible()) w->cmd_aceptar->click();
    });
    elegir_regulacion();
    EXPECT_EQ(estado().tipo_regulacion_elegida, 2);
    EXPECT_TRUE(estado().con_separador);
}

TEST_F(Eleccion, RegulationOptionsAndBothPumps) {
    // Pairs the object name of each radio button with the number it stores. A name that findChild
    // does not find gives a null pointer, so renaming a button in the dialog means changing it
    // here.
    const std::pair<const char*, int> opciones[] = {
        {"opt_sinamb", 0}, {"opt_tto", 1}, {"opt_fd_col", 2}, {"opt_senvarorx4", 3}};
    for (const auto& [nombre, tipo] : opciones) {
        // The copy "nombre = nombre" is needed because before C++20 a lambda cannot capture a
        // structured binding directly.
        al_abrirse<frm_regulacion>([nombre = nombre](frm_regulacion* w) {
            w->findChild<QRadioButton*>(nombre)->click();
            w->chk_bomba2580->click();
            w->chk_bomba25100->click();
            // In Qt isChecked() is true for a partly checked box too, so the false expected for
            // the separator requires the dialog to compare checkState() with Qt::Checked.
            w->chk_sep->setCheckState(Qt::PartiallyChecked);  // greyed counts as not ticked
            w->cmd_aceptar->click();
        });
        elegir_regulacion();
        EXPECT_EQ(estado().tipo_regulacion_elegida, tipo) << nombre;
        // Both pumps are kept: they do not exclude each other, unlike the regulation options.
        EXPECT_TRUE(estado().con_bomba_25_80);
        EXPECT_TRUE(estado().con_bomba_25_100);
        EXPECT_FALSE(estado().con_separador);
        EXPECT_FALSE(estado().con_grupo_frio_calor);
    }
}

}  // namespace
}  // namespace calvidro
