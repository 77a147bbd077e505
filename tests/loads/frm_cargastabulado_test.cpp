#include "loads/frm_cargastabulado.h"
#include "loads/frm_calculando.h"
#include "loads/frm_cargasmanual.h"
#include "loads/frm_elegircalculocargas.h"
#include "loads/frm_local.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>

#include "catalogues/clima.h"
#include "data/bd.h"
#include "data/estado.h"
#include "loads/locales.h"
#include "plataforma/ventanas.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/otra_instancia.h"
#include "support/ventana_principal.h"

static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

class FrmCargasTabulado : public prueba::ConBaseDeDatos {
  protected:
    void TearDown() override {
        delete frm_cargastabulado_abierta();
        delete frm_local_abierta();  // "Anterior" opens the rooms step
        delete frm_elegircalculocargas_abierta();
        delete frm_cargasmanual_abierta();
        vaciar_borrados();
        ConBaseDeDatos::TearDown();
    }
    static void vaciar_borrados() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The open project P-1 in a city of w = 70 (none: no climate row), with rooms of the
    // given areas and the stored answers.
    void abrir_proyecto(const QString& ciudad, const std::vector<double>& superficies,
                        const QVariantList& respuestas = {0, 0, 0}) {
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, situacion, aislada, acristalada, "
                     "orientacion, tipo_calculo_cargas, tipoproyecto) "
                     "values ('P-1', ?, ?, ?, ?, 1, 'PSR')",
                     {ciudad, respuestas[0], respuestas[1], respuestas[2]});
        EstadoAplicacion& e = estado();
        e.num_proyecto_actual = "P-1";
        e.ciudad_proyecto = ciudad;
        e.fecha_proyecto = "2024-03-01";
        e.referencia_proyecto = "Vivienda";
        e.cliente_proyecto = "Cliente";
        for (size_t i = 0; i < superficies.size(); ++i) {
            Local l = nuevo_local(datos(), "P-1", 0, static_cast<long long>(i), "Salón");
            l.denominacion = QStringLiteral("Local %1").arg(i + 1);
            l.superficie = superficies[i];
            ASSERT_EQ(guardar_local(datos(), l), "");
        }
    }
    void ciudad_con_w(const QString& ciudad, const QVariant& w) {
        bd::ejecutar(datos(),
                     "insert into DatosClimatologicos (ciudad, temp_invierno, temp_verano, "
                     "humedad, w) values (?, -2, 33, 60, ?)",
                     {ciudad, w});
    }
    QVariantList guardadas() {
        const auto f = bd::primera_fila(datos(),
                                        "select aislada, acristalada, orientacion from "
                                        "DatosProyecto where num_proyecto = 'P-1'");
        return {f->value(0).toInt(), f->value(1).toInt(), f->value(2).toInt()};
    }
    std::vector<QSqlRecord> temporal() {
        return bd::filas(datos(), "select * from Temporal order by id_local");
    }
    // A previous filling that a refused or failed one must leave as it was.
    void temporal_anterior() {
        bd::ejecutar(datos(),
                     "insert into Temporal (id_local, num_proyecto, w_total, wm2) "
                     "values (77, 'Otro', 500, 50)");
    }
    void expect_temporal_anterior() {
        const auto filas = temporal();
        ASSERT_EQ(filas.size(), 1u);
        EXPECT_EQ(filas[0].value("id_local").toInt(), 77);
        EXPECT_EQ(filas[0].value("w_total").toInt(), 500);
    }
};

// The options follow the stored answers: 0 is a block or normal glazing, anything else
// detached or high glazing; an orientation outside 0-7 leaves "N" selected.
TEST_F(FrmCargasTabulado, OptionsRestoredFromTheStoredAnswers) {
    ciudad_con_w("Villaprueba", 70);
    abrir_proyecto("Villaprueba", {10});
    const struct {
        QVariant aislada, acristalada, orientacion;
        const char *edificio, *vidrio, *orientacion_elegida;
        const char* cajas;  // hidden boxes: aislada, acristalada, orientación
    } casos[] = {
        {0, 0, 0, "opt1_2", "opt2_2", "opt3_1", "0 0 0"},
        {1, 1, 7, "opt1_1", "opt2_1", "opt3_8", "1 1 7"},
        {0, 1, 3, "opt1_2", "opt2_1", "opt3_4", "0 1 3"},
        {0, 1, 9, "opt1_2", "opt2_1", "opt3_1", "0 1 0"},
        {5, 0, -1, "opt1_1", "opt2_2", "opt3_1", "1 0 0"},
        {QVariant(), QVariant(), QVariant(), "opt1_1", "opt2_1", "opt3_1", "1 1 0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cajas);
        bd::ejecutar(datos(),
                     "update DatosProyecto set aislada = ?, acristalada = ?, orientacion = ?",
                     {c.aislada, c.acristalada, c.orientacion});
        frm_cargastabulado* w = abrir_frm_cargastabulado();
        ASSERT_TRUE(w);
        for (const char* nombre : {c.edificio, c.vidrio, c.orientacion_elegida})
            EXPECT_TRUE(w->findChild<QRadioButton*>(nombre)->isChecked()) << nombre;
        EXPECT_EQ(w->findChildren<QRadioButton*>().size(), 12);
        int marcadas = 0;
        for (QRadioButton* o : w->findChildren<QRadioButton*>()) marcadas += o->isChecked();
        EXPECT_EQ(marcadas, 3);
        EXPECT_EQ(
            QStringList({w->txt_aislada->text(), w->txt_acristalada->text(), w->txt_orient->text()})
                .join(' '),
            c.cajas);
        EXPECT_EQ(w->txt_nproyectoactual->text(), "P-1");
        delete w;
        vaciar_borrados();
    }
}

// "Anterior" stores what is on screen (an orientation outside 0-7 shown as "N" is stored
// as "N"), without computing any load.
TEST_F(FrmCargasTabulado, AnteriorSavesTheAnswers) {
    ciudad_con_w("Villaprueba", 70);
    abrir_proyecto("Villaprueba", {10}, {0, 0, 9});
    prueba::DialogosGuion guion;
    frm_cargastabulado* w = abrir_frm_cargastabulado();
    w->cmd_atras->click();
    EXPECT_EQ(guardadas(), QVariantList({0, 0, 0}));

    w = abrir_frm_cargastabulado();
    ASSERT_TRUE(w);
    w->opt1_1->click();
    w->opt2_1->click();
    w->opt3[3]->click();  // "SE"
    EXPECT_EQ(w->txt_orient->text(), "3");
    w->cmd_atras->click();
    EXPECT_EQ(guardadas(), QVariantList({1, 1, 3}));
    EXPECT_TRUE(temporal().empty());
    EXPECT_TRUE(guion.mostradas().empty());
}

// Two rooms of 10 and 15 m², w = 70, block, normal glazing, "E": p = 73.5.
TEST_F(FrmCargasTabulado, SiguienteFillsTheWorkingTable) {
    ciudad_con_w("Villaprueba", 70);
    abrir_proyecto("Villaprueba", {10, 15}, {1, 1, 0});
    estado().suplemento_otros = 5;
    temporal_anterior();
    prueba::DialogosGuion guion;
    frm_cargastabulado* w = abrir_frm_cargastabulado();
    w->opt1_2->click();
    w->opt2_2->click();
    w->findChild<QRadioButton*>("opt3_3")->click();
    w->cmd_calcular->click();

    const auto filas = temporal();
    ASSERT_EQ(filas.size(), 2u);
    const double w_total[] = {735, 1102};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(filas[i].value("num_proyecto").toString(), "P-1");
        EXPECT_DOUBLE_EQ(filas[i].value("wm2").toDouble(), 73.5);
        EXPECT_DOUBLE_EQ(filas[i].value("w_total").toDouble(), w_total[i]);
        EXPECT_DOUBLE_EQ(filas[i].value("temp_invierno").toDouble(), -2);
    }
    EXPECT_DOUBLE_EQ(estado().w_total_proyecto.toDouble(), 1837);
    EXPECT_DOUBLE_EQ(estado().superficie_total_proyecto, 25);
    EXPECT_EQ(estado().suplemento_otros, 0);
    EXPECT_EQ(guardadas(), QVariantList({0, 0, 2}));
    EXPECT_TRUE(guion.mostradas().empty());
    // On to the results step, without the leave question.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frm_cargastabulado_abierta(), nullptr);
    ASSERT_NE(frm_calculando_abierta(), nullptr);
    delete frm_calculando_abierta();
}

// The city's load per m² is missing (no climate row, or a row without w): the user is
// told, nothing is written, the answers are not stored and the step stays open.
TEST_F(FrmCargasTabulado, CityWithoutClimateOrWithoutWStaysInTheStep) {
    const struct {
        const char* ciudad;
        bool con_fila;
    } casos[] = {{"Atlántida", false}, {"Villa sin w", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ciudad);
        bd::ejecutar(datos(), "delete from DatosProyecto where num_proyecto = 'P-1'");
        bd::ejecutar(datos(), "delete from Locales");
        bd::ejecutar(datos(), "delete from Temporal");
        if (c.con_fila) ciudad_con_w(c.ciudad, QVariant());
        abrir_proyecto(c.ciudad, {10, 15});
        temporal_anterior();
        prueba::DialogosGuion guion;
        frm_cargastabulado* w = abrir_frm_cargastabulado();
        w->opt3[4]->click();            // "S"
        guion.responde(Respuesta::no);  // no other method: the step stays
        w->cmd_calcular->click();
        vaciar_borrados();

        EXPECT_EQ(guion.ultima().titulo, "Advertencia");
        EXPECT_TRUE(guion.ultima().texto.contains(c.ciudad)) << guion.ultima().texto.toStdString();
        EXPECT_EQ(frm_cargastabulado_abierta(), w);
        expect_temporal_anterior();
        EXPECT_EQ(guardadas(), QVariantList({0, 0, 0}));
        delete w;
        vaciar_borrados();
    }
}

// A city the method cannot use offers the method chooser again; the stored method
// changes only when another one is picked there.
TEST_F(FrmCargasTabulado, ACityWithoutBaseLoadOffersTheMethodChooserAgain) {
    ciudad_con_w("Villa sin w", QVariant());
    abrir_proyecto("Villa sin w", {10});
    temporal_anterior();
    const auto metodo = [&] { return metodo_de_proyecto(datos(), "P-1"); };
    prueba::DialogosGuion guion;
    frm_cargastabulado* w = abrir_frm_cargastabulado();
    guion.responde(Respuesta::si);
    w->cmd_calcular->click();
    vaciar_borrados();
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_TRUE(guion.ultima().texto.endsWith("¿Desea elegir otro método de cálculo?"));
    EXPECT_EQ(frm_cargastabulado_abierta(), nullptr);
    frm_elegircalculocargas* elegir = frm_elegircalculocargas_abierta();
    ASSERT_NE(elegir, nullptr);
    EXPECT_EQ(metodo(), MetodoCalculo::tabulado);
    expect_temporal_anterior();

    elegir->cmd_manual->click();
    vaciar_borrados();
    EXPECT_EQ(metodo(), MetodoCalculo::manual);
    EXPECT_NE(frm_cargasmanual_abierta(), nullptr);
    EXPECT_TRUE(guion.agotado());
}

// A city added in the climate editor takes the base load of its zone, so the method runs
// for it; the window says what that base load stands for.
TEST_F(FrmCargasTabulado, ACityAddedByTheUserRunsWithTheBaseLoadOfItsZone) {
    ASSERT_EQ(anadir_ciudad(datos(), "Jaca", {"-5,5", "29", "70", "", "", "E1"}), "");
    abrir_proyecto("Jaca", {10}, {0, 0, 4});  // block, normal glazing, S: w itself
    prueba::DialogosGuion guion;
    frm_cargastabulado* w = abrir_frm_cargastabulado();
    // Soria, delivered with the same zone and winter, carries 36 W/m².
    EXPECT_EQ(w->lbl_carga_base->text(),
              "Carga base de Jaca: 36 W/m², vivienda según CTE 2019; para edificios anteriores "
              "use el cálculo ampliado o modifique la carga base en Datos Climáticos");
    w->cmd_calcular->click();
    EXPECT_TRUE(guion.mostradas().empty());
    const auto filas = temporal();
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_DOUBLE_EQ(filas[0].value("wm2").toDouble(), 36);
    delete frm_calculando_abierta();
}

// A base load the user typed is said to be the user's, not a CTE dwelling's.
TEST_F(FrmCargasTabulado, ATypedBaseLoadIsSaidToBeTyped) {
    ASSERT_EQ(anadir_ciudad(datos(), "Benasque", {"-9", "25", "70", "", "", "E1"}, "44"), "");
    abrir_proyecto("Benasque", {10}, {0, 0, 4});
    prueba::DialogosGuion guion;
    frm_cargastabulado* w = abrir_frm_cargastabulado();
    EXPECT_EQ(w->lbl_carga_base->text(),
              "Carga base de Benasque: 44 W/m², introducida en Datos Climáticos");
    EXPECT_TRUE(guion.mostradas().empty());
}

TEST_F(FrmCargasTabulado, AFailedFillingSaysSoAndKeepsThePreviousTable) {
    ciudad_con_w("Villaprueba", 70);
    abrir_proyecto("Villaprueba", {10, 15});
    temporal_anterior();
    bd::ejecutar(
        datos(),
        "create temp trigger fallo_segundo before insert on Temporal when new.id_local = 2 "
        "begin select raise(abort, 'disco lleno'); end");
    prueba::DialogosGuion guion;
    frm_cargastabulado* w = abrir_frm_cargastabulado();
    w->opt1_1->click();
    guion.espera_mensaje();
    w->cmd_calcular->click();
    vaciar_borrados();

    EXPECT_EQ(guion.ultima().titulo, "Error");
    EXPECT_EQ(frm_cargastabulado_abierta(), w);
    expect_temporal_anterior();
    EXPECT_EQ(guardadas(), QVariantList({0, 0, 0}));
}

// Another program changes the glazing while this user changes only the orientation: no
// way of saving stores the glazing this window read over it; the save is refused naming
// it, writes nothing, and a window that stays shows the stored answers.
TEST_F(FrmCargasTabulado, AnAnswerAnotherUserChangedIsNeverStoredOver) {
    ciudad_con_w("Villaprueba", 70);
    abrir_proyecto("Villaprueba", {10});
    QTemporaryDir otro_usuario;
    ASSERT_TRUE(otro_usuario.isValid());
    const QString otro = prueba::otra_instancia(datos(), otro_usuario.path());
    const struct {
        const char* camino;
        std::function<void(frm_cargastabulado*)> guardar;
        bool queda_abierta;
    } caminos[] = {
        {"Anterior", [](frm_cargastabulado* w) { w->cmd_atras->click(); }, true},
        {"Siguiente", [](frm_cargastabulado* w) { w->cmd_calcular->click(); }, true},
        {"leaving by the close box", [](frm_cargastabulado* w) { w->close(); }, false},
    };
    for (const auto& c : caminos) {
        SCOPED_TRACE(c.camino);
        bd::ejecutar(datos(),
                     "update DatosProyecto set aislada = 0, acristalada = 0, "
                     "orientacion = 0");
        estado().num_proyecto_actual = "P-1";
        estado().ciudad_proyecto = "Villaprueba";
        prueba::DialogosGuion guion;
        frm_cargastabulado* w = abrir_frm_cargastabulado();
        ASSERT_TRUE(w);
        w->opt3[3]->click();  // "SE"
        bd::ejecutar(otro, "update DatosProyecto set acristalada = 1");
        if (!c.queda_abierta) guion.responde(Respuesta::si);
        guion.espera_mensaje();
        c.guardar(w);
        vaciar_borrados();
        EXPECT_EQ(guardadas(), QVariantList({0, 1, 0}));
        EXPECT_TRUE(temporal().empty());
        EXPECT_TRUE(guion.ultima().texto.contains(": superficie acristalada."))
            << guion.ultima().texto.toStdString();
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        EXPECT_EQ(frm_cargastabulado_abierta() == w, c.queda_abierta);
        if (c.queda_abierta) {
            EXPECT_TRUE(w->opt2_1->isChecked());
            EXPECT_TRUE(w->opt3[0]->isChecked());
            delete w;
            vaciar_borrados();
        }
    }
}

TEST_F(FrmCargasTabulado, LeavingTheProjectSavesTheAnswers) {
    ciudad_con_w("Villaprueba", 70);
    abrir_proyecto("Villaprueba", {10});
    prueba::DialogosGuion guion;
    frm_cargastabulado* w = abrir_frm_cargastabulado();
    w->opt2_1->click();
    w->opt3[7]->click();  // "NO"

    guion.responde(Respuesta::no);
    EXPECT_FALSE(w->close());
    EXPECT_EQ(guion.ultima().texto, "¿Desea abandonar el proyecto actual?");
    EXPECT_EQ(guion.ultima().titulo, "Salir del proyecto actual");
    EXPECT_TRUE(w->opt2_1->isChecked());
    EXPECT_TRUE(w->opt3[7]->isChecked());
    EXPECT_EQ(guardadas(), QVariantList({0, 0, 0}));

    guion.responde(Respuesta::si);
    EXPECT_TRUE(w->close());
    vaciar_borrados();
    EXPECT_EQ(frm_cargastabulado_abierta(), nullptr);
    EXPECT_EQ(guardadas(), QVariantList({0, 1, 7}));
    EXPECT_TRUE(estado().num_proyecto_actual.isEmpty());
    EXPECT_TRUE(estado().ciudad_proyecto.isEmpty());
    EXPECT_TRUE(temporal().empty());
}

// The keyboard goes to the chosen option of each question: the window opens on the first
// one, Tab goes from question to question, an arrow chooses another option of its question
// and Tab still leaves for the next question's chosen one.
TEST_F(FrmCargasTabulado, TheKeyboardGoesToTheChosenOptionOfEachQuestion) {
    ciudad_con_w("Villaprueba", 70);
    const struct {
        QVariantList respuestas;
        const char* elegidas[3];
    } casos[] = {
        {{0, 0, 4}, {"opt1_2", "opt2_2", "opt3_5"}},
        {{1, 1, 7}, {"opt1_1", "opt2_1", "opt3_8"}},
    };
    abrir_proyecto("Villaprueba", {10});
    prueba::VentanaPrincipal principal;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.elegidas[0]);
        bd::ejecutar(datos(),
                     "update DatosProyecto set aislada = ?, acristalada = ?, orientacion = ?",
                     c.respuestas);
        frm_cargastabulado* w = abrir_frm_cargastabulado();
        ASSERT_TRUE(w);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QCoreApplication::processEvents();
        const auto foco = [] {
            QWidget* f = QApplication::focusWidget();
            return f ? f->objectName() : QString();
        };
        EXPECT_EQ(foco(), c.elegidas[0]);
        for (int i = 1; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(foco(), c.elegidas[i]);
        }
        // Back to the first question, another option by an arrow, on to the next question.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(foco(), c.elegidas[0]);
        QAbstractButton* primera = w->opt1_1->isChecked() ? w->opt1_2 : w->opt1_1;
        QTest::keyClick(QApplication::focusWidget(),
                        primera == w->opt1_1 ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_TRUE(primera->isChecked());
        EXPECT_EQ(foco(), primera->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(foco(), c.elegidas[1]);
        w->sale_desde_x = false;
        delete marco_de(w);
        vaciar_borrados();
    }
}

TEST_F(FrmCargasTabulado, FixedChildWindowWithItsQuestions) {
    ciudad_con_w("Villaprueba", 70);
    abrir_proyecto("Villaprueba", {10});
    prueba::VentanaPrincipal principal;
    frm_cargastabulado* w = abrir_frm_cargastabulado();
    EXPECT_EQ(w->windowTitle(), "Cargas Térmicas | Modo tabulado");
    prueba::comprobar_marco_fijo(marco_de(w), 10995, 7740, true);
    // The base load line is read whole, below the questions and above the buttons.
    EXPECT_EQ(w->lbl_carga_base->text().left(30), "Carga base de Villaprueba: 70 ");
    EXPECT_LE(w->lbl_carga_base->heightForWidth(w->lbl_carga_base->width()),
              w->lbl_carga_base->height());
    EXPECT_GE(w->lbl_carga_base->geometry().top(), w->Frame1->geometry().bottom());
    EXPECT_LE(w->lbl_carga_base->geometry().bottom(), w->cmd_calcular->geometry().top());

    EXPECT_EQ(w->Frame1->title(), "Tipo de edificación a calcular");
    EXPECT_EQ(w->Frame2->title(), "Superficie acristalada de la edificación");
    EXPECT_EQ(w->Frame3->title(), "Orientación de la fachada principal");
    const char* rosa[] = {"N", "NE", "E", "SE", "S", "SO", "O", "NO"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(w->opt3[i]->objectName(), QStringLiteral("opt3_%1").arg(i + 1));
        EXPECT_EQ(w->opt3[i]->text(), rosa[i]);
    }
    // Around the compass: N above S, E right of O, NE right of NO.
    const auto centro = [&](int i) { return w->opt3[i]->geometry().center(); };
    EXPECT_LT(centro(0).y(), centro(4).y());
    EXPECT_EQ(centro(0).x(), centro(4).x());
    EXPECT_GT(centro(2).x(), centro(6).x());
    EXPECT_GT(centro(1).x(), centro(7).x());
    for (QLineEdit* oculta :
         {w->txt_aislada, w->txt_acristalada, w->txt_orient, w->txt_nproyectoactual})
        EXPECT_FALSE(oculta->isVisibleTo(w));
    // Nothing cut short: every option and frame title fits its place.
    for (QRadioButton* o : w->findChildren<QRadioButton*>())
        EXPECT_LE(o->sizeHint().width(), o->width()) << o->text().toStdString();
    for (QGroupBox* g : {w->Frame1, w->Frame2, w->Frame3})
        EXPECT_LE(g->fontMetrics().horizontalAdvance(g->title()), g->width())
            << g->title().toStdString();

    w->sale_desde_x = false;
    delete marco_de(w);
    vaciar_borrados();
}

}  // namespace
}  // namespace calvidro
