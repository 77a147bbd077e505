// A new calculation project walked the way a designer does: project data, designer and
// city choosers, two rooms, the method, the tabulated loads and the results step, then the
// set-up steps to the supply temperature and back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

#include "app/frm_nuevo.h"
#include "app/frm_proyectistas.h"
#include "app/mdi.h"
#include "app/proyectistas.h"
#include "catalogues/frm_ciudades.h"
#include "data/bd.h"
#include "data/estado.h"
#include "floor_design/frm_distacolector.h"
#include "floor_design/frm_elegir_tiposr.h"
#include "floor_design/frm_fijarimpulsion_ono.h"
#include "floor_design/frm_tipotubo.h"
#include "loads/frm_calculando.h"
#include "loads/frm_cargastabulado.h"
#include "loads/frm_elegircalculocargas.h"
#include "loads/frm_local.h"
#include "plataforma/caja_numero.h"
#include "plumbing/frm_sr_o_fonta.h"
#include "recorrido/paso_asistente.h"
#include "reports/vista_previa.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"

namespace calvidro {
namespace {

class Recorrido : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        establecer_entrada_proyecto(entrada_proyecto);
        mdi = new MDI;
        mdi->show();
    }
    void TearDown() override {
        delete mdi;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        establecer_entrada_proyecto({});
        ConBaseDeDatos::TearDown();
    }
    static void asentar() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Types into a box and leaves it, as with the Tab key.
    static void escribir(QLineEdit* caja, const QString& texto, QWidget* siguiente) {
        caja->setFocus(Qt::OtherFocusReason);
        caja->setText(texto);
        siguiente->setFocus(Qt::TabFocusReason);
        asentar();
    }
    static void elegir(QComboBox* lista, const QString& texto) {
        const int i = lista->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        lista->setCurrentIndex(i);
        Q_EMIT lista->activated(i);
        Q_EMIT lista->textActivated(texto);
        asentar();
    }
    void local(frm_local* w, const QString& planta, const QString& num, const QString& nombre,
               const QString& tipo, const QString& superficie) {
        escribir(w->txt_planta, planta, w->txt_local);
        escribir(w->txt_local, num, w->txt_denominacion);
        escribir(w->txt_denominacion, nombre, w->txt_superficie);
        elegir(w->cmb_tipologias, tipo);
        escribir(w->txt_superficie, superficie, w->txt_altura);
        escribir(w->txt_altura, "2,5", w->txt_denominacion);
    }

    // A new project walked through its data, its rooms and the tabulated method up to the
    // results step.
    void hasta_resultados(const QString& num, const QStringList& nombres) {
        prueba::DialogosGuion guion;
        mdi->findChild<QAction*>("nuevo")->trigger();
        frm_nuevo* nuevo = frm_nuevo_abierta();
        ASSERT_TRUE(nuevo);
        escribir(nuevo->txt_nproyecto, num, nuevo->txt_ref);
        escribir(nuevo->txt_ref, "Ref " + num, nuevo->txt_cliente);
        escribir(nuevo->txt_cliente, "Cliente " + num, nuevo->txt_nproyecto);
        nuevo->txt_proyectista->setText("Ana Ruiz");
        nuevo->cmd_eligeciudad->click();
        guion.responde(Respuesta::si);
        frm_ciudades_abierta()->cmd_aceptar->click();
        nuevo->cmd_aceptar->click();
        asentar();
        ASSERT_TRUE(frm_sr_o_fonta_abierta());
        frm_sr_o_fonta_abierta()->cmd_sr->click();
        asentar();
        frm_local* locales = frm_local_abierta();
        ASSERT_TRUE(locales);
        for (int i = 0; i < nombres.size(); ++i) {
            if (i > 0) {
                locales->cmd_nuevo->click();
                asentar();
            }
            local(locales, "0", QString::number(i + 1), nombres[i], "Dormitorio", "10");
        }
        locales->cmd_sgte->click();
        asentar();
        ASSERT_TRUE(frm_elegircalculocargas_abierta());
        frm_elegircalculocargas_abierta()->cmd_tabulado->click();
        asentar();
        ASSERT_TRUE(frm_cargastabulado_abierta());
        frm_cargastabulado_abierta()->cmd_calcular->click();
        asentar();
        ASSERT_TRUE(frm_calculando_abierta());
        EXPECT_TRUE(guion.agotado());
    }

    MDI* mdi = nullptr;
};

TEST_F(Recorrido, NewProjectToTheHeatLoadResults) {
    anadir_proyectista(datos(), "Ana Ruiz");
    prueba::DialogosGuion guion;

    // Project data.
    mdi->findChild<QAction*>("nuevo")->trigger();
    frm_nuevo* nuevo = frm_nuevo_abierta();
    ASSERT_TRUE(nuevo);
    EXPECT_EQ(nuevo->windowTitle(), "Crear proyecto nuevo");
    escribir(nuevo->txt_nproyecto, "2024-15", nuevo->txt_ref);
    escribir(nuevo->txt_ref, "Vivienda unifamiliar", nuevo->txt_cliente);
    escribir(nuevo->txt_cliente, "Hotel Mar", nuevo->txt_nproyecto);

    nuevo->cmd_elegirproyectista->click();
    frm_proyectistas* disenadores = frm_proyectistas_abierta();
    ASSERT_TRUE(disenadores);
    disenadores->dlst_proyectistas->setCurrentIndex(
        disenadores->dlst_proyectistas->model()->index(0, 0));
    disenadores->cmd_asignar->click();
    asentar();
    EXPECT_EQ(nuevo->txt_proyectista->text(), "Ana Ruiz");

    nuevo->cmd_eligeciudad->click();
    ASSERT_TRUE(frm_ciudades_abierta());
    guion.responde(Respuesta::si);  // "A Coruña", the first city
    frm_ciudades_abierta()->cmd_aceptar->click();
    asentar();
    EXPECT_EQ(nuevo->txt_situacion->text(), "A Coruña");

    nuevo->cmd_aceptar->click();
    asentar();
    EXPECT_EQ(frm_nuevo_abierta(), nullptr);
    EXPECT_EQ(bd::valor(datos(), "select tipoproyecto from DatosProyecto where num_proyecto = ?",
                        {"2024-15"})
                  .toString(),
              "PSR");
    EXPECT_EQ(estado().num_proyecto_actual, "2024-15");
    EXPECT_EQ(mdi->texto_panel(4),
              "2024-15 Ref. Vivienda unifamiliar. Cliente: Hotel Mar. Datos climáticos: A Coruña "
              "(3,6ºC Temp. Exterior) ");

    // A radiant-floor calculation.
    ASSERT_TRUE(frm_sr_o_fonta_abierta());
    frm_sr_o_fonta_abierta()->cmd_sr->click();
    asentar();

    // Rooms: the step opens on a new room.
    frm_local* locales = frm_local_abierta();
    ASSERT_TRUE(locales);
    local(locales, "0", "1", "Salón", "Salón", "20");
    locales->cmd_nuevo->click();
    asentar();
    local(locales, "0", "2", "Dormitorio", "Dormitorio", "12,5");
    locales->cmd_sgte->click();
    asentar();
    EXPECT_EQ(bd::valor(datos(), "select count(*) from Locales where num_proyecto = ?", {"2024-15"})
                  .toInt(),
              2);
    EXPECT_DOUBLE_EQ(
        bd::valor(datos(), "select volumen from Locales where denominacion = ?", {"Salón"})
            .toDouble(),
        50);

    // Method, then the tabulated loads.
    frm_elegircalculocargas* metodo = frm_elegircalculocargas_abierta();
    ASSERT_TRUE(metodo);
    metodo->cmd_tabulado->click();
    asentar();
    frm_cargastabulado* tabulado = frm_cargastabulado_abierta();
    ASSERT_TRUE(tabulado);
    tabulado->cmd_calcular->click();
    asentar();
    EXPECT_EQ(bd::valor(datos(), "select count(*) from Temporal").toInt(), 2);
    EXPECT_GT(bd::valor(datos(), "select sum(w_total) from Temporal").toDouble(), 0);
    ASSERT_NE(frm_calculando_abierta(), nullptr);

    // Distances: one for every room, copied into their circuits.
    frm_calculando_abierta()->cmd_siguiente->click();
    asentar();
    frm_distacolector* distancias = frm_distacolector_abierta();
    ASSERT_TRUE(distancias);
    EXPECT_EQ(frm_calculando_abierta(), nullptr);
    distancias->txt_dcomun->setText("6,5");
    guion.espera_mensaje();  // the notice after "Asignar"
    distancias->cmd_dcomun->click();
    EXPECT_EQ(bd::valor(datos(), "select group_concat(d_a_colector, ' ') from Locales").toString(),
              "6.5 6.5");
    distancias->cmd_siguiente->click();
    asentar();

    // The conventional floor, then the pipe and board.
    ASSERT_TRUE(frm_elegir_tiposr_abierta());
    frm_elegir_tiposr_abierta()->cmd_psr->click();
    asentar();
    frm_tipotubo* tubo = frm_tipotubo_abierta();
    ASSERT_TRUE(tubo);
    elegir(tubo->cmb_tipotubo, "Tubo ZORV PE-Xc 16mm.");
    tubo->cmd_sgte->click();
    asentar();
    ASSERT_TRUE(frm_fijarimpulsion_ono_abierta());
    EXPECT_EQ(estado().tubo_proyecto, "Tubo ZORV PE-Xc 16mm.");
    EXPECT_EQ(estado().placa_proyecto, "ZORV PLACA LISA 25");

    // And back the whole way, each step showing what was chosen.
    frm_fijarimpulsion_ono_abierta()->cmd_anterior->click();
    asentar();
    ASSERT_TRUE(frm_tipotubo_abierta());
    EXPECT_EQ(frm_tipotubo_abierta()->cmb_tipotubo->currentText(), "Tubo ZORV PE-Xc 16mm.");
    frm_tipotubo_abierta()->cmd_anterior->click();
    asentar();
    ASSERT_TRUE(frm_distacolector_abierta());
    frm_distacolector_abierta()->cmd_anterior->click();
    asentar();
    ASSERT_NE(frm_calculando_abierta(), nullptr);
    EXPECT_FALSE(frm_calculando_abierta()->cmd_informecompleto->isEnabled());
    EXPECT_EQ(mdi->findChildren<QMdiSubWindow*>().size(), 1);  // no step left behind
    EXPECT_TRUE(guion.agotado());
}

// Starting another project while a step of the open one is open: the question first; No
// keeps everything, Yes leaves no window of the old project to act on the new one.
TEST_F(Recorrido, AnotherProjectLeavesNoStepOfTheOpenOne) {
    anadir_proyectista(datos(), "Ana Ruiz");
    ASSERT_NO_FATAL_FAILURE(hasta_resultados("A-1", {"Salón", "Cocina"}));
    frm_calculando* resultados_a = frm_calculando_abierta();

    prueba::DialogosGuion guion;
    guion.responde(Respuesta::no);
    mdi->findChild<QAction*>("nuevo")->trigger();
    asentar();
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().texto, "¿Desea abandonar el proyecto actual?");
    EXPECT_EQ(guion.ultima().titulo, "Salir del proyecto actual");
    EXPECT_EQ(frm_calculando_abierta(), resultados_a);
    EXPECT_EQ(frm_nuevo_abierta(), nullptr);
    EXPECT_EQ(estado().num_proyecto_actual, "A-1");
    EXPECT_TRUE(mdi->texto_panel(4).startsWith("A-1 Ref."));

    guion.responde(Respuesta::si);
    mdi->findChild<QAction*>("nuevo")->trigger();
    asentar();
    EXPECT_TRUE(pasos_abiertos().empty());
    EXPECT_EQ(frm_calculando_abierta(), nullptr);
    EXPECT_TRUE(estado().num_proyecto_actual.isEmpty());
    EXPECT_TRUE(mdi->texto_panel(4).isEmpty());
    ASSERT_TRUE(frm_nuevo_abierta());
    EXPECT_EQ(frm_nuevo_abierta()->windowTitle(), "Crear proyecto nuevo");
    frm_nuevo_abierta()->cerrar();
    asentar();
    EXPECT_TRUE(guion.agotado());

    // The next project's report holds its own rooms only.
    ASSERT_NO_FATAL_FAILURE(hasta_resultados("B-2", {"Estudio"}));
    frm_calculando_abierta()->cmd_resumen->click();
    asentar();
    informes::VistaPrevia* vista = nullptr;
    for (QWidget* v : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<informes::VistaPrevia*>(v); p && p->isVisible()) vista = p;
    ASSERT_TRUE(vista);
    const informes::Pagina& pagina = vista->documento().paginas.at(0);
    EXPECT_EQ(pagina.texto("lbl_nproyecto"), "B-2");
    QStringList nombres;
    for (const informes::ElementoPagina* e : pagina.todos("txtdenominacion")) nombres << e->texto;
    EXPECT_EQ(nombres, QStringList({"Estudio"}));
    vista->close();
    asentar();
}

}  // namespace
}  // namespace calvidro
