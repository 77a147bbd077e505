#include "summary/frm_calculando_circuitos.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>

#include "budget/frm_presupuestar.h"
#include "data/bd.h"
#include "data/hecho_con/cargas.h"
#include "data/hecho_con/circuitos.h"
#include "data/hecho_con/resumen.h"
#include "data/estado.h"
#include "recorrido/paso_asistente.h"
#include "reports/vista_previa.h"
#include "summary/navegacion_resumen.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/otra_instancia.h"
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
                     "INSERT INTO Temporal (id_local, planta, local, superficie, wc, wm2, "
                     "w_total) VALUES (1, 0, 1, 95, '0', 60, 5700)");
        // The room as stored: what the summary reads.
        bd::ejecutar(datos(),
                     "INSERT INTO Locales (num_proyecto, id_local, planta, local, denominacion, "
                     "superficie, wc, w_carga) VALUES ('P-1', 1, 0, 1, 'Salón', 95, '0', 5700)");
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
    // Designed for 95 m² and its 5700 W with the project's pipe and board, as the writer
    // stamps them.
    const auto p = bd::primera_fila(
        datos(), "SELECT tipo_tubo_proy, tipo_placa, temp_impulsion_proy FROM DatosProyecto");
    ASSERT_TRUE(p);
    sellar_circuitos_local(datos(), 1,
                           {p->value(0).toString(), p->value(1).toString(),
                            p->value(2).toDouble(), 5700, std::nullopt});
    bd::ejecutar(datos(), "UPDATE Locales SET superficie = 120 WHERE id_local = 1");
    ASSERT_TRUE(abrir_frm_calculando_circuitos());
    frm_calculando_circuitos* w = frm_calculando_circuitos_abierta();
    const QString aviso = QStringLiteral(
        "Los circuitos de estos locales no corresponden a sus datos actuales: P0 L1 Salón "
        "(superficie).\n"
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

// A tabulated answer changed after the loads were computed: the loads no longer follow
// their inputs, and no button prints or prices anything made from them; each names the
// loads step. Put back, the summary is made.
TEST_F(FrmCalculandoCircuitos, LoadsOutOfDateAreNeitherReportedNorSummarisedNorPriced) {
    bd::ejecutar(datos(), "UPDATE Temporal SET num_proyecto = 'P-1', denominacion = 'Salón'");
    bd::ejecutar(datos(), "UPDATE DatosProyecto SET acristalada = 0");
    sellar_cargas(datos(), "P-1", "Madrid");
    bd::ejecutar(datos(), "UPDATE DatosProyecto SET acristalada = 1");
    ASSERT_TRUE(abrir_frm_calculando_circuitos());
    frm_calculando_circuitos* w = frm_calculando_circuitos_abierta();
    const QString aviso = QStringLiteral(
        "Las cargas térmicas no corresponden a los datos actuales (del proyecto: superficie "
        "acristalada).\nVuelva al cálculo de cargas del proyecto y calcúlelas de nuevo antes "
        "de %1.");
    const std::pair<QToolButton*, const char*> botones[] = {
        {w->cmd_resumen, "generar los informes o el presupuesto"},
        {w->cmd_rollos, "generar los informes o el presupuesto"},
        {w->cmd_presupuesto, "generar los informes o el presupuesto"},
        {w->cmd_memoria, "generar los informes o el presupuesto"},
        {w->cmd_vercargasresumen, "ver los informes de cargas"},
    };
    for (const auto& [b, para] : botones) {
        SCOPED_TRACE(b->objectName().toStdString());
        guion.espera_mensaje();
        b->click();
        EXPECT_EQ(guion.ultima().texto, aviso.arg(QString::fromUtf8(para)));
    }
    EXPECT_TRUE(vistas().empty());
    EXPECT_FALSE(resumen_generado(datos(), "P-1").has_value());
    EXPECT_EQ(frm_presupuestar_abierta(), nullptr);

    bd::ejecutar(datos(), "UPDATE DatosProyecto SET acristalada = 0");
    w->cmd_resumen->click();
    EXPECT_EQ(vistas().size(), 1u);
    EXPECT_TRUE(resumen_generado(datos(), "P-1").has_value());
    EXPECT_TRUE(guion.agotado());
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
    EXPECT_DOUBLE_EQ(estado().w_total_proyecto.toDouble(), 5700);  // Salón's load
    // Told once: the summary that follows has nothing more to say about it.
    w->cmd_resumen->click();
    EXPECT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(vistas().size(), 2u);
}

// The project of the fixture designed as a user at this window reads it: its room stored
// with every input its circuits were designed from, and the circuits stamped with them.
class ResultadosConOtroPrograma : public FrmCalculandoCircuitos {
  protected:
    void SetUp() override {
        FrmCalculandoCircuitos::SetUp();
        bd::ejecutar(datos(), "INSERT INTO Cargas_Local (id_local) VALUES (1)");
        como_disenado();
    }
    // Every input as the circuits were designed from, and the circuits as designed.
    void como_disenado() {
        bd::ejecutar(datos(),
                     "UPDATE DatosProyecto SET situacion = 'Madrid', "
                     "tipo_placa = 'ZORV PLACA LISA 25', tipo_tubo_proy = "
                     "'Tubo ZORV K-DURA S5 16mm.', temp_impulsion_proy = 40, "
                     "tipo_calculo_cargas = 2, tipo_rollo_tubo = 200");
        bd::ejecutar(datos(),
                     "UPDATE Locales SET planta = 0, superficie = 95, sup_muebles = 0, "
                     "tipo_local = 'Salón', "
                     "wc = '0', temp_interior = 20, pavimento = 'Parquet 20mm', "
                     "r_pavimento = 0.1, d_a_colector = 5, w_carga = 5700");
        bd::ejecutar(datos(),
                     "UPDATE Cargas_Local SET pavimento = 'Parquet 20mm', r_pavimento = 0.1, "
                     "temp_suelo = 15, sup_suelo = 95");
        bd::ejecutar(datos(),
                     "UPDATE DatosSR_Local SET planta = 0, l_circuito = 60 + 20 * (id_circuito - 100), "
                     "dist_a_colector = 5, tipo_tubo = 'Tubo ZORV K-DURA S5 16mm.', temp_impulsion = 40");
        sellar(datos());
    }
    // The writer of the room's circuits stamps them with the room and project as stored.
    static void sellar(const QString& cadena) {
        const auto p = bd::primera_fila(cadena,
                                        "SELECT tipo_tubo_proy, tipo_placa, temp_impulsion_proy "
                                        "FROM DatosProyecto WHERE num_proyecto = 'P-1'");
        ASSERT_TRUE(p);
        const double w =
            bd::valor(cadena, "SELECT w_carga FROM Locales WHERE id_local = 1").toDouble();
        sellar_circuitos_local(cadena, 1,
                               {p->value(0).toString(), p->value(1).toString(),
                                p->value(2).toDouble(), w, std::nullopt});
    }
    QString guardado(const char* columna) {
        return bd::valor(datos(),
                         QStringLiteral("SELECT %1 FROM DatosProyecto WHERE num_proyecto = 'P-1'")
                             .arg(QString::fromLatin1(columna)))
            .toString();
    }
    const informes::Documento* vista(const char* nombre) {
        for (auto* v : vistas())
            if (v->documento().nombre == QString::fromLatin1(nombre)) return &v->documento();
        return nullptr;
    }
    void cerrar_vistas() {
        for (auto* v : vistas()) delete v;
        delete frm_presupuestar_abierta();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    frm_calculando_circuitos* ventana() {
        if (!frm_calculando_circuitos_abierta()) abrir_frm_calculando_circuitos();
        return frm_calculando_circuitos_abierta();
    }
};

// This user has printed the summary at this window; another program on the same file then
// changes one input the circuits were designed from. Until the room is designed again,
// every print of the window refuses naming the room and where to mend it, nothing is shown,
// stored or priced. Once the other program has designed it again and made its own summary
// (the shared mark set), this user's summary is of another design: the rolls refuse with
// that reason, the budget remakes the summary from the stored design, and the summary and
// the rolls print the stored pipe, board, supply temperature and roll length.
TEST_F(ResultadosConOtroPrograma, EveryPrintAfterAnotherProgramChangesAStampedInput) {
    QTemporaryDir otro_usuario;
    ASSERT_TRUE(otro_usuario.isValid());
    const QString b = prueba::otra_instancia(datos(), otro_usuario.path());
    bd::ejecutar(datos(),
                 "INSERT INTO Presupuestos (id_presupuesto, num_proyecto, pos, cantidad) "
                 "VALUES (1, 'P-1', 10, 1)");
    // Each change, and what the refusal names as changed in the room.
    const std::pair<const char*, const char*> cambios[] = {
        {"UPDATE Locales SET superficie = 100 WHERE id_local = 1", "superficie"},
        {"UPDATE Locales SET sup_muebles = 3 WHERE id_local = 1", "superficie amueblada"},
        {"UPDATE Locales SET pavimento = 'Moqueta 6mm', r_pavimento = 0.15 WHERE id_local = 1",
         "resistencia térmica del pavimento"},
        {"UPDATE Locales SET r_pavimento = 0.15 WHERE id_local = 1",
         "resistencia térmica del pavimento"},
        // read: its cap
        {"UPDATE Locales SET tipo_local = 'Zona Perimetral' WHERE id_local = 1", "tipo"},
        {"UPDATE Locales SET temp_interior = 22 WHERE id_local = 1", "temperatura"},
        {"UPDATE Locales SET wc = '1' WHERE id_local = 1", "local de baño"},
        {"UPDATE Cargas_Local SET pavimento = 'Moqueta 6mm', r_pavimento = 0.15 "
         "WHERE id_local = 1",
         "resistencia térmica del pavimento"},
        {"UPDATE Cargas_Local SET temp_suelo = 5 WHERE id_local = 1", "temperatura del terreno"},
        {"UPDATE Locales SET w_carga = 6100 WHERE id_local = 1", "carga térmica"},
        {"UPDATE DatosProyecto SET tipo_tubo_proy = 'Tubo ZORV PE-Xc 20mm.'", "tubo"},
        {"UPDATE DatosProyecto SET tipo_placa = 'ZORV PLACA LISA 30'", "placa"},
        {"UPDATE DatosProyecto SET temp_impulsion_proy = 41", "temperatura de impulsión"},
        {"UPDATE DatosProyecto SET situacion = 'Burgos'", "ciudad del proyecto"},
        {"UPDATE Locales SET d_a_colector = 9 WHERE id_local = 1", "distancia al colector"},
        {"UPDATE Locales SET planta = 1 WHERE id_local = 1", "planta"},
    };
    const QString otro_diseno = QStringLiteral(
        "El diseño guardado del proyecto ya no es el del 'Resumen de Circuitos' generado: otro "
        "usuario lo ha cambiado o ha generado su propio resumen. Vuelva a generar el 'Resumen "
        "de Circuitos' antes de ver este informe.");
    const auto precio = [this] {
        return bd::valor(datos(),
                         "SELECT group_concat(id_presupuesto || ' ' || pos || ' ' || "
                         "CAST(cantidad AS INTEGER)) FROM Presupuestos")
            .toString();
    };
    for (const auto& [cambio, nombrado] : cambios) {
        SCOPED_TRACE(cambio);
        const QString aviso =
            QStringLiteral("Los circuitos de estos locales no corresponden a sus datos actuales: "
                           "P%1 L1 Salón (%2).\n"
                           "Vuelva a la pantalla de diseño (\"Anterior\") para recalcularlos "
                           "antes de generar los informes o el presupuesto.")
                .arg(QString::fromUtf8(nombrado) == QLatin1String("planta") ? 1 : 0)
                .arg(QString::fromUtf8(nombrado));
        como_disenado();
        EstadoAplicacion& e = estado();
        e.tubo_proyecto = "Tubo ZORV K-DURA S5 16mm.";
        e.placa_proyecto = "ZORV PLACA LISA 25";
        e.temp_impulsion_proyecto = 40;
        frm_calculando_circuitos* w = ventana();
        ASSERT_TRUE(w);
        w->cmd_resumen->click();
        ASSERT_NE(vista("resumen_circuitos"), nullptr);
        ASSERT_EQ(e.n_rollos, 4);
        cerrar_vistas();

        bd::ejecutar(b, cambio);
        for (QToolButton* boton :
             {w->cmd_resumen, w->cmd_rollos, w->cmd_memoria, w->cmd_presupuesto}) {
            SCOPED_TRACE(boton->objectName().toStdString());
            guion.olvidar();
            guion.espera_mensaje();
            boton->click();
            ASSERT_EQ(guion.mostradas().size(), 1u);
            EXPECT_EQ(guion.ultima().texto, aviso);
            EXPECT_EQ(guion.ultima().titulo, "Advertencia");
            EXPECT_TRUE(vistas().empty());
            EXPECT_EQ(frm_presupuestar_abierta(), nullptr);
            EXPECT_FALSE(resumen_generado(datos(), "P-1").has_value());
            EXPECT_EQ(precio(), QStringLiteral("1 10 1"));
        }

        // The other program designs the room again (every circuit 50 m now, at the room's
        // distance) and makes its own summary.
        bd::ejecutar(b,
                     "UPDATE DatosSR_Local SET l_circuito = 50, dist_a_colector = "
                     "(SELECT d_a_colector FROM Locales WHERE id_local = 1), planta = "
                     "(SELECT planta FROM Locales WHERE id_local = 1)");
        sellar(b);
        bd::ejecutar(b, "UPDATE DatosProyecto SET resumen_generado = 1");
        guion.olvidar();
        guion.espera_mensaje();
        w->cmd_rollos->click();
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto, otro_diseno);
        EXPECT_TRUE(vistas().empty());
        EXPECT_FALSE(resumen_generado(datos(), "P-1").has_value());

        // The budget takes the stored design: five circuits of 50 m are two rolls.
        guion.olvidar();
        guion.responde(Respuesta::no);
        w->cmd_presupuesto->click();
        EXPECT_EQ(e.n_rollos, 2);
        EXPECT_TRUE(resumen_generado(datos(), "P-1").has_value());
        EXPECT_NE(frm_presupuestar_abierta(), nullptr);
        cerrar_vistas();

        guion.olvidar();
        w = ventana();
        ASSERT_TRUE(w);
        w->cmd_resumen->click();
        const informes::Documento* resumen = vista("resumen_circuitos");
        ASSERT_NE(resumen, nullptr);
        ASSERT_FALSE(resumen->paginas.empty());
        const informes::Pagina& pagina = resumen->paginas[0];
        EXPECT_EQ(pagina.texto("lbl_tipotubo"), guardado("tipo_tubo_proy"));
        EXPECT_EQ(pagina.texto("lbl_tipoplaca"), guardado("tipo_placa"));
        EXPECT_EQ(pagina.texto("txttemp_impulsion"), guardado("temp_impulsion_proy"));
        w->cmd_rollos->click();
        const informes::Documento* rollos = vista("rollos_tubo");
        ASSERT_NE(rollos, nullptr);
        EXPECT_EQ(rollos->paginas.at(0).texto("lbl_longrollo"), "Longitud Rollo (m.): 200");
        w->cmd_memoria->click();
        const informes::Documento* memoria = vista("portada_memoria");
        ASSERT_NE(memoria, nullptr);
        QStringList textos;
        for (const informes::Pagina& p : memoria->paginas) textos << p.textos();
        EXPECT_TRUE(textos.contains(guardado("tipo_placa")));
        EXPECT_EQ(guion.mostradas().size(), 0u);
        cerrar_vistas();
    }
    bd::cerrar_conexion(b);
}

// Another program stores the rooms otherwise, computes their loads and designs them, all
// in date; this user's working table still holds the loads as this user computed them.
// Without leaving the window, this user's summary no longer stands where it read what
// changed, and the summary, its quantities for the budget and the memoria are made from the
// stored rooms and design.
TEST_F(ResultadosConOtroPrograma, TheSummaryFollowsTheRoomsAnotherProgramStored) {
    QTemporaryDir otro_usuario;
    ASSERT_TRUE(otro_usuario.isValid());
    const QString b = prueba::otra_instancia(datos(), otro_usuario.path());
    // A room with one circuit of `l` m at `va` cm on collector 1, stored and designed.
    const auto anadir_local = [&](int id, int planta, const char* nombre, double m2, double wm2,
                                  double va, double l) {
        bd::ejecutar(b,
                     "INSERT INTO Locales (num_proyecto, id_local, planta, local, denominacion, "
                     "superficie, sup_muebles, tipo_local, wc, temp_interior, pavimento, "
                     "r_pavimento, w_carga) VALUES ('P-1', ?, ?, 1, ?, ?, 0, "
                     "'Salón', '0', 20, 'Parquet 20mm', 0.1, ?)",
                     {id, planta, QString::fromUtf8(nombre), m2, m2 * wm2});
        // Its extended loads' record: the floor its W/m² is of.
        bd::ejecutar(b, "INSERT OR REPLACE INTO Cargas_Local (id_local, sup_suelo) VALUES (?, ?)",
                     {id, m2});
        bd::ejecutar(b,
                     "INSERT INTO DatosSR_Local (num_proyecto, id_local, planta, local, "
                     "n_circuito, denominacion, id_circuito, va, m2_circuito, dist_a_colector, "
                     "n_colector, l_circuito, caudal_max_circuito, dp_circuito, litros, "
                     "tipo_tubo, temp_impulsion, nada, anulado, anular_unir) VALUES ('P-1', ?, "
                     "?, 1, 1, ?, ?, ?, ?, 5, 1, ?, 90, 150, 10, 'Tubo ZORV K-DURA S5 16mm.', 40, "
                     "0, 1, ' ')",
                     {id, planta, QString::fromUtf8(nombre), 100 * id + 1, va, m2, l});
        sellar_circuitos_local(b, id,
                               {"Tubo ZORV K-DURA S5 16mm.", "ZORV PLACA LISA 25", 40, m2 * wm2,
                                std::nullopt});
    };
    struct Caso {
        const char* que;
        std::function<void()> cambio;
        bool sigue;  // this user's summary still stands: nothing it reads changed
        const char* plantas;
        int colectores;
        double m2, m2_placa;
        int grapas;
        const char* tinterior;
    };
    const Caso casos[] = {
        {"Salón 95 → 120 m²",
         [&] {
             bd::ejecutar(b, "UPDATE Locales SET superficie = 120, w_carga = 7200 "
                             "WHERE id_local = 1");
             sellar(b);
         },
         false, "0", 1, 120, 136, 2000, "20 ºC en todos los locales"},
        {"Buhardilla on a new floor 2",
         // Its 90 m of pipe take a fifth roll.
         [&] { anadir_local(2, 2, "Buhardilla", 30, 40, 15, 90); }, false, "0,2", 2, 125, 136,
         3000, "20 ºC en todos los locales"},
        {"Estudio, the worst room, at 5 cm",
         [&] { anadir_local(3, 0, "Estudio", 5, 90, 5, 20); }, false, "0", 1, 100, 102, 3000,
         "20 ºC en todos los locales"},
        {"Salón at 22 °C",
         [&] {
             bd::ejecutar(b, "UPDATE Locales SET temp_interior = 22 WHERE id_local = 1");
             sellar(b);
         },
         true, "0", 1, 95, 102, 2000, "22 ºC en todos los locales"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        bd::ejecutar(datos(), "DELETE FROM DatosSR_Local WHERE id_local <> 1");
        bd::ejecutar(datos(), "DELETE FROM Locales WHERE id_local <> 1");
        como_disenado();
        // This user's loads, as computed before the other program's.
        bd::ejecutar(datos(), "UPDATE Temporal SET temp_interior = 20, w_total = 5700");
        frm_calculando_circuitos* w = ventana();
        ASSERT_TRUE(w);
        w->cmd_resumen->click();
        ASSERT_NE(vista("resumen_circuitos"), nullptr);
        ASSERT_EQ(estado().n_rollos, 4);
        cerrar_vistas();

        c.cambio();
        guion.olvidar();
        if (!c.sigue) {
            guion.espera_mensaje();
            w->cmd_rollos->click();
            ASSERT_EQ(guion.mostradas().size(), 1u);
            EXPECT_EQ(guion.ultima().texto,
                      "El diseño guardado del proyecto ya no es el del 'Resumen de Circuitos' "
                      "generado: otro usuario lo ha cambiado o ha generado su propio resumen. "
                      "Vuelva a generar el 'Resumen de Circuitos' antes de ver este informe.");
            EXPECT_TRUE(vistas().empty());
        }
        EXPECT_EQ(resumen_generado(datos(), "P-1").has_value(), c.sigue);

        w->cmd_resumen->click();
        EXPECT_EQ(guion.mostradas().size(), c.sigue ? 0u : 1u);
        const informes::Documento* resumen = vista("resumen_circuitos");
        ASSERT_NE(resumen, nullptr);
        EXPECT_EQ(resumen->paginas.at(0).texto("lbl_totalcolectores"),
                  QString::number(c.colectores));
        EXPECT_EQ(bd::valor(datos(), "SELECT group_concat(planta) FROM (SELECT planta FROM "
                                     "Temporal_Plantas ORDER BY planta)")
                      .toString(),
                  QString::fromUtf8(c.plantas));
        const EstadoAplicacion& e = estado();
        EXPECT_DOUBLE_EQ(e.superficie_calefactada, c.m2);
        EXPECT_DOUBLE_EQ(e.superficie_placa, c.m2_placa);
        EXPECT_EQ(e.cantidad_grapas, c.grapas);
        EXPECT_TRUE(resumen_generado(datos(), "P-1").has_value());

        w->cmd_memoria->click();
        const informes::Documento* memoria = vista("portada_memoria");
        ASSERT_NE(memoria, nullptr);
        QStringList textos;
        for (const informes::Pagina& p : memoria->paginas) textos << p.textos();
        EXPECT_TRUE(textos.contains(QString::fromUtf8(c.tinterior))) << textos.join(" | ").toStdString();
        EXPECT_EQ(guion.mostradas().size(), c.sigue ? 0u : 1u);
        cerrar_vistas();
    }
    bd::cerrar_conexion(b);
}

// A room another program added and computed but did not design: no summary counts its
// area without its circuits, and the budget is not made from it.
TEST_F(ResultadosConOtroPrograma, ARoomWithoutCircuitsStopsTheSummary) {
    QTemporaryDir otro_usuario;
    ASSERT_TRUE(otro_usuario.isValid());
    const QString b = prueba::otra_instancia(datos(), otro_usuario.path());
    frm_calculando_circuitos* w = ventana();
    ASSERT_TRUE(w);
    bd::ejecutar(b,
                 "INSERT INTO Locales (num_proyecto, id_local, planta, local, denominacion, "
                 "superficie, wc, w_carga) VALUES ('P-1', 2, 2, 1, 'Buhardilla', 30, '0', "
                 "1200)");
    for (QToolButton* boton : {w->cmd_resumen, w->cmd_presupuesto}) {
        SCOPED_TRACE(boton->objectName().toStdString());
        guion.olvidar();
        guion.espera_mensaje();
        boton->click();
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto,
                  "Estos locales del proyecto no tienen circuitos diseñados: P2 L1 Buhardilla.\n"
                  "Vuelva a la pantalla de diseño (\"Anterior\") para diseñarlos antes de "
                  "generar los informes o el presupuesto.");
        EXPECT_TRUE(vistas().empty());
        EXPECT_EQ(frm_presupuestar_abierta(), nullptr);
        EXPECT_FALSE(resumen_generado(datos(), "P-1").has_value());
    }
    bd::cerrar_conexion(b);
}

// The roll length another program stored after this user's summary: the summary made
// again cuts the circuits from rolls of that length, not of the one this program held.
TEST_F(ResultadosConOtroPrograma, TheRollsAreCutFromTheStoredRollLength) {
    QTemporaryDir otro_usuario;
    ASSERT_TRUE(otro_usuario.isValid());
    const QString b = prueba::otra_instancia(datos(), otro_usuario.path());
    frm_calculando_circuitos* w = ventana();
    ASSERT_TRUE(w);
    w->cmd_resumen->click();
    ASSERT_EQ(estado().n_rollos, 4);
    cerrar_vistas();
    bd::ejecutar(b, "UPDATE DatosProyecto SET tipo_rollo_tubo = 500");
    guion.espera_mensaje();
    w->cmd_rollos->click();
    EXPECT_TRUE(vistas().empty());
    w->cmd_resumen->click();
    // 80 + 100 + 120 + 140 m and 160 m.
    EXPECT_EQ(estado().n_rollos, 2);
    EXPECT_EQ(estado().longitud_rollo, 500);
    w->cmd_rollos->click();
    const informes::Documento* rollos = vista("rollos_tubo");
    ASSERT_NE(rollos, nullptr);
    EXPECT_EQ(rollos->paginas.at(0).texto("lbl_longrollo"), "Longitud Rollo (m.): 500");
    bd::cerrar_conexion(b);
}

}  // namespace
}  // namespace calvidro
