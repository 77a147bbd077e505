#include "summary/frm_calculando_circuitos.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QToolButton>

#include "budget/frm_presupuestar.h"
#include "data/bd.h"
#include "data/estado.h"
#include "data/resumen_generado.h"
#include "reports/vista_previa.h"
#include "recorrido/paso_asistente.h"
#include "summary/navegacion_resumen.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/ventana_principal.h"

namespace calvidro {
namespace {

std::vector<informes::VistaPrevia*> vistas() {
    std::vector<informes::VistaPrevia*> r;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<informes::VistaPrevia*>(t); v && v->isVisible()) r.push_back(v);
    return r;
}

class FrmCalculandoCircuitos : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        bd::ejecutar(datos(),
                     "INSERT INTO DatosProyecto (num_proyecto, tipoproyecto, situacion, "
                     "tipo_placa, tipo_tubo_proy, tipo_rollo_tubo, tipo_calculo_cargas) "
                     "VALUES ('P-1', 'PSR', 'Madrid', 'ZORV PLACA LISA 25', "
                     "'Tubo ZORV K-DURA S5 16mm.', 200, 1)");
        bd::ejecutar(datos(),
                     "INSERT INTO Temporal (id_local, planta, local, superficie, wc, wm2) "
                     "VALUES (1, 0, 1, 95, '0', 60)");
        for (int i = 1; i <= 5; ++i)
            bd::ejecutar(datos(),
                         "INSERT INTO DatosSR_Local (num_proyecto, id_local, planta, local, "
                         "n_circuito, denominacion, id_circuito, va, m2_circuito, "
                         "dist_a_colector, n_colector, l_circuito, caudal_max_circuito, "
                         "dp_circuito, litros, tipo_tubo, temp_impulsion, nada, anulado, "
                         "anular_unir) VALUES ('P-1', 1, 0, 1, ?, 'Salón', ?, 15, 19, 5, 1, ?, "
                         "90, 150, 10, 'Tubo ZORV K-DURA S5 16mm.', 40, 0, 1, ' ')",
                         {i, 100 + i, 60 + 20 * i});
        EstadoAplicacion& e = estado();
        e.num_proyecto_actual = "P-1";
        e.ciudad_proyecto = "Madrid";
        e.tubo_proyecto = "Tubo ZORV K-DURA S5 16mm.";
        e.placa_proyecto = "ZORV PLACA LISA 25";
        e.temp_impulsion_proyecto = 40;
        e.longitud_rollo = 200;
    }
    void TearDown() override {
        for (auto* v : vistas()) delete v;
        delete frm_calculando_circuitos_abierta();
        delete frm_presupuestar_abierta();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConBaseDeDatos::TearDown();
    }
    prueba::VentanaPrincipal principal;
    prueba::DialogosGuion guion;
};

TEST_F(FrmCalculandoCircuitos, TheRollsWaitForTheSummary) {
    ASSERT_TRUE(abrir_frm_calculando_circuitos());
    frm_calculando_circuitos* w = frm_calculando_circuitos_abierta();
    EXPECT_EQ(w->windowTitle(), "Resultados del proyecto");
    guion.espera_mensaje();
    w->cmd_rollos->click();
    EXPECT_EQ(guion.ultima().texto,
              "Antes de generar este informe, se debe haber generado el 'Resumen de Circuitos'");
    EXPECT_TRUE(vistas().empty());

    // The summary: tables, rolls, quantities and the report.
    w->cmd_resumen->click();
    ASSERT_EQ(vistas().size(), 1u);
    EXPECT_EQ(vistas()[0]->documento().nombre, "resumen_circuitos");
    const EstadoAplicacion& e = estado();
    EXPECT_EQ(e.n_rollos, 4);  // 80 + 100, 120, 140, 160 m in rolls of 200 m
    EXPECT_DOUBLE_EQ(e.superficie_calefactada, 95);
    EXPECT_DOUBLE_EQ(e.superficie_placa, 102);
    EXPECT_EQ(e.cantidad_grapas, 2000);
    EXPECT_EQ(e.cantidad_superficie_25, 100);

    w->cmd_rollos->click();
    ASSERT_EQ(vistas().size(), 2u);
    QStringList nombres;
    for (auto* v : vistas()) nombres << v->documento().nombre;
    EXPECT_TRUE(nombres.contains("rollos_tubo"));

    // A budget made, then a circuit changed: the summary no longer stands.
    bd::ejecutar(datos(),
                 "INSERT INTO Presupuestos (id_presupuesto, num_proyecto, pos, "
                 "cantidad) VALUES (1, 'P-1', 10, 1)");
    bd::ejecutar(datos(), "UPDATE DatosSR_Local SET cto_unido = 'A' WHERE id_circuito = 101");
    guion.espera_mensaje();
    w->cmd_rollos->click();
    EXPECT_EQ(vistas().size(), 2u);
    w->cmd_resumen->click();
    // The budget window asks before recomputing it, and says the design changed since.
    guion.responde(Respuesta::no);
    w->cmd_presupuesto->click();
    EXPECT_EQ(guion.ultima().texto,
              "Ya hay un presupuesto existente para este número de proyecto, y el diseño ha "
              "cambiado desde que se hizo el presupuesto. Si no se recalcula, el presupuesto se "
              "mostrará e imprimirá marcado como hecho con un diseño anterior. ¿Recalcular?");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frm_calculando_circuitos_abierta(), nullptr);
    EXPECT_NE(frm_presupuestar_abierta(), nullptr);
}

// "Presupuestar" makes the summary of the design as it stands when the user has not
// opened it (no report shown), then opens the budget.
TEST_F(FrmCalculandoCircuitos, TheBudgetMakesTheSummaryItself) {
    bd::ejecutar(datos(),
                 "INSERT INTO Presupuestos (id_presupuesto, num_proyecto, pos, "
                 "cantidad) VALUES (1, 'P-1', 10, 1)");
    ASSERT_TRUE(abrir_frm_calculando_circuitos());
    frm_calculando_circuitos* w = frm_calculando_circuitos_abierta();
    guion.responde(Respuesta::no);
    w->cmd_presupuesto->click();
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().texto,
              "Ya hay un presupuesto existente para este número de proyecto. ¿Recalcular?");
    EXPECT_TRUE(vistas().empty());
    const EstadoAplicacion& e = estado();
    EXPECT_EQ(e.n_rollos, 4);
    EXPECT_DOUBLE_EQ(e.superficie_calefactada, 95);
    EXPECT_TRUE(resumen_generado(datos(), "P-1").has_value());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frm_calculando_circuitos_abierta(), nullptr);
    EXPECT_NE(frm_presupuestar_abierta(), nullptr);
}

// Circuits whose room changed since their design are never summarised, reported or priced:
// every button says which rooms and where to recalculate them.
TEST_F(FrmCalculandoCircuitos, CircuitsOutOfDateAreNeitherSummarisedNorPriced) {
    bd::ejecutar(datos(),
                 "INSERT INTO Locales (num_proyecto, id_local, planta, local, denominacion, "
                 "superficie) VALUES ('P-1', 1, 0, 1, 'Salón', 95)");
    // Designed for 95 m² with the project's pipe and board, as the writer stamps them.
    const auto p = bd::primera_fila(
        datos(), "SELECT tipo_tubo_proy, tipo_placa, temp_impulsion_proy FROM DatosProyecto");
    ASSERT_TRUE(p);
    sellar_circuitos_local(datos(), 1,
                           {p->value(0).toString(), p->value(1).toString(),
                            p->value(2).toDouble(), 0, std::nullopt});
    bd::ejecutar(datos(), "UPDATE Locales SET superficie = 120 WHERE id_local = 1");
    ASSERT_TRUE(abrir_frm_calculando_circuitos());
    frm_calculando_circuitos* w = frm_calculando_circuitos_abierta();
    const QString aviso = QStringLiteral(
        "Los circuitos de estos locales no corresponden a sus datos actuales: P0 L1 Salón.\n"
        "Vuelva a la pantalla de diseño (\"Anterior\") para recalcularlos antes de generar "
        "los informes o el presupuesto.");
    for (QToolButton* b : {w->cmd_resumen, w->cmd_presupuesto, w->cmd_memoria}) {
        SCOPED_TRACE(b->objectName().toStdString());
        guion.espera_mensaje();
        b->click();
        EXPECT_EQ(guion.ultima().texto, aviso);
        EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    }
    EXPECT_TRUE(vistas().empty());
    EXPECT_FALSE(resumen_generado(datos(), "P-1").has_value());
    EXPECT_EQ(frm_calculando_circuitos_abierta(), w);
    EXPECT_EQ(frm_presupuestar_abierta(), nullptr);
}

// The technical report follows the project's type; the language is Spanish either way.
TEST_F(FrmCalculandoCircuitos, TechnicalReportOfTheProjectsSystem) {
    for (const char* tipo : {"PSR", "PVQ"}) {
        SCOPED_TRACE(tipo);
        bd::ejecutar(datos(), "UPDATE DatosProyecto SET tipoproyecto = ?", {QString(tipo)});
        estado().idioma_memoria_elegido = 2;
        ASSERT_TRUE(abrir_frm_calculando_circuitos());
        frm_calculando_circuitos* w = frm_calculando_circuitos_abierta();
        ASSERT_TRUE(w->cmd_memoria->isEnabled());
        w->cmd_memoria->click();
        ASSERT_EQ(vistas().size(), 1u);
        EXPECT_EQ(vistas()[0]->documento().nombre,
                  QString(tipo) == "PVQ" ? "portada_memoria_vq" : "portada_memoria");
        EXPECT_EQ(estado().idioma_memoria_elegido, 0);
        delete vistas()[0];
    }
}

TEST_F(FrmCalculandoCircuitos, NoCountedCircuitStopsTheSummary) {
    bd::ejecutar(datos(), "UPDATE DatosSR_Local SET anulado = 0");
    ASSERT_TRUE(abrir_frm_calculando_circuitos());
    frm_calculando_circuitos* w = frm_calculando_circuitos_abierta();
    guion.espera_mensaje();
    w->cmd_resumen->click();
    EXPECT_EQ(guion.ultima().texto,
              "Vuelva a la pantalla de los circuitos de suelo radiante y pase por todos los "
              "locales para poder continuar");
    EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    EXPECT_TRUE(vistas().empty());

    guion.espera_mensaje();
    w->cmd_vercargasampliado->click();
    EXPECT_EQ(guion.ultima().titulo, "Impresión de Resultados");
}

// Another user renumbered the project: every button says so at once, with the way on, and
// the window leaves the project rather than staying with no way out.
TEST_F(FrmCalculandoCircuitos, EachButtonMeetsARenumberedProjectAtOnceAndLeavesIt) {
    {
        ASSERT_TRUE(abrir_frm_calculando_circuitos());
        frm_calculando_circuitos* w = frm_calculando_circuitos_abierta();
        w->cmd_resumen->click();
        ASSERT_EQ(vistas().size(), 1u);
        for (auto* v : vistas()) delete v;
        delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bd::ejecutar(datos(), "UPDATE DatosSR_Local SET num_proyecto = 'P-10'");
    bd::ejecutar(datos(), "UPDATE DatosProyecto SET num_proyecto = 'P-10'");
    for (const char* boton : {"cmd_presupuesto", "cmd_resumen", "cmd_rollos", "cmd_memoria",
                              "cmd_vercargasresumen", "cmd_vercargasampliado", "cmd_atras"}) {
        SCOPED_TRACE(boton);
        estado().num_proyecto_actual = "P-1";
        ASSERT_TRUE(abrir_frm_calculando_circuitos());
        frm_calculando_circuitos* w = frm_calculando_circuitos_abierta();
        auto* b = w->findChild<QToolButton*>(boton);
        ASSERT_TRUE(b);
        guion.olvidar();
        guion.espera_mensaje();
        b->click();
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto,
                  "El proyecto «P-1» ha sido eliminado o renumerado por otro usuario. Para "
                  "seguir, abra el proyecto desde Archivo → Cargar Proyecto.");
        EXPECT_EQ(guion.ultima().titulo, "Advertencia");
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        EXPECT_TRUE(vistas().empty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frm_calculando_circuitos_abierta(), nullptr);
        EXPECT_TRUE(pasos_abiertos().empty());
        EXPECT_EQ(frm_presupuestar_abierta(), nullptr);
        EXPECT_TRUE(estado().num_proyecto_actual.isEmpty());
    }
}

// A room another user deleted after the loads were computed: the loads report and the
// circuit summary print the same rooms.
TEST_F(FrmCalculandoCircuitos, ARoomAnotherUserDeletedLeavesTheLoadsReportToo) {
    bd::ejecutar(datos(), "UPDATE Temporal SET num_proyecto = 'P-1', denominacion = 'Salón'");
    bd::ejecutar(datos(),
                 "INSERT INTO Locales (num_proyecto, id_local, planta, local, denominacion, "
                 "superficie) VALUES ('P-1', 1, 0, 1, 'Salón', 95)");
    // Cocina's row and circuits are gone: the other user deleted it.
    bd::ejecutar(datos(),
                 "INSERT INTO Temporal (num_proyecto, id_local, planta, local, denominacion, "
                 "superficie, wc, wm2, w_total) VALUES ('P-1', 2, 0, 2, 'Cocina', 15, '0', 36, "
                 "544)");
    estado().superficie_total_proyecto = 110;
    estado().w_total_proyecto = 544;
    ASSERT_TRUE(abrir_frm_calculando_circuitos());
    frm_calculando_circuitos* w = frm_calculando_circuitos_abierta();
    guion.espera_mensaje();
    w->cmd_vercargasresumen->click();
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().texto,
              "El local «Cocina» ha sido eliminado por otro usuario: se quita de los cálculos y "
              "los informes del proyecto.");
    ASSERT_EQ(vistas().size(), 1u);
    EXPECT_EQ(bd::valor(datos(), "SELECT group_concat(denominacion) FROM Temporal").toString(),
              "Salón");
    EXPECT_DOUBLE_EQ(estado().superficie_total_proyecto, 95);
    EXPECT_DOUBLE_EQ(estado().w_total_proyecto.toDouble(), 0);
    // Told once: the summary that follows has nothing more to say about it.
    w->cmd_resumen->click();
    EXPECT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(vistas().size(), 2u);
}

}  // namespace
}  // namespace calvidro
