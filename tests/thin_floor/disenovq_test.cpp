#include "thin_floor/disenovq.h"

#include <gtest/gtest.h>

#include <QSqlRecord>
#include <QStringList>
#include <functional>
#include <vector>

#include "data/bd.h"
#include "data/estado.h"
#include "data/hecho_con/resumen.h"
#include "data/hecho_con/diseno_vq.h"
#include "data/hecho_con/presupuesto.h"
#include "floor_design/fallos_diseno.h"
#include "support/entorno.h"

static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

class DisenoVq : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        bd::ejecutar(datos(),
                     "INSERT INTO DatosProyecto (num_proyecto, referencia, tipoproyecto, "
                     "temp_impulsion_proy) VALUES ('P-1', 'Casa', 'PVQ', 40)");
        bd::ejecutar(
            datos(),
            "INSERT INTO DatosClimatologicos (ciudad, temp_invierno) VALUES ('Villa Prueba', -8)");
        proyecto.num_proyecto = "P-1";
        proyecto.referencia = "Casa";
        proyecto.ciudad = "Villa Prueba";
        proyecto.fecha = "2026-12-12";
    }
    // A room of the project with its row in Temporal (w_total < 0: none).
    void local(int id, int planta, int numero, double superficie, double w_total,
               const QVariant& ctos = {}, double r = 0.02, double paso = 7.5,
               double temp_interior = 20) {
        bd::ejecutar(datos(),
                     "INSERT INTO Locales (num_proyecto, id_local, planta, local, denominacion, "
                     "temp_interior, superficie, r_pavimento, d_a_colector, paso_vq, ctos_vq, "
                     "sup_muebles) VALUES ('P-1', ?, ?, ?, ?, ?, ?, ?, 5, ?, ?, NULL)",
                     {id, planta, numero, QString("Local %1").arg(id), temp_interior, superficie, r,
                      paso, ctos});
        if (w_total >= 0)
            bd::ejecutar(datos(),
                         "INSERT INTO Temporal (id_local, planta, local, superficie, w_total, "
                         "wm2) VALUES (?, ?, ?, ?, ?, ?)",
                         {id, planta, numero, superficie, w_total, w_total / superficie});
    }
    QStringList tabla() {
        QStringList r;
        for (const QSqlRecord& f :
             bd::filas(datos(), "SELECT * FROM Temporal_DatosSR_Local ORDER BY orden")) {
            QStringList c;
            for (int i = 0; i < f.count(); ++i) c << f.value(i).toString();
            r << c.join('|');
        }
        return r;
    }
    QSqlRecord fila(int id) {
        return *bd::primera_fila(datos(), "SELECT * FROM Temporal_DatosSR_Local WHERE id_local = ?",
                                 {id});
    }
    ProyectoAbierto proyecto;
};

TEST_F(DisenoVq, TheWorkedRoomFieldByField) {
    local(7, 0, 1, 12, 1200);
    const ResultadoDisenoVq r = rellenar_temporal_datossr(datos(), proyecto, 35, true);
    EXPECT_TRUE(r.sin_circuitos.isEmpty());
    EXPECT_TRUE(r.con_deficit.isEmpty());
    EXPECT_EQ(aviso_diseno_vq(r), "");
    const QSqlRecord f = fila(7);
    EXPECT_EQ(f.value("num_proyecto").toString(), "P-1");
    EXPECT_EQ(f.value("fecha").toString(), "2026-12-12");
    EXPECT_EQ(f.value("referencia").toString(), "Casa");
    EXPECT_EQ(f.value("situacion").toString(), "Villa Prueba");
    EXPECT_EQ(f.value("temp_invierno").toDouble(), -8);
    EXPECT_EQ(f.value("planta").toInt(), 0);
    EXPECT_EQ(f.value("local").toString(), "1");
    EXPECT_EQ(f.value("denom").toString(), "Local 7");
    EXPECT_EQ(f.value("va").toString(), "7,5");
    EXPECT_EQ(f.value("dist_a_colector").toDouble(), 5);
    EXPECT_EQ(f.value("temp_impulsion").toInt(), 35);
    EXPECT_EQ(f.value("tipo_tubo").toString(), "Tubo 11 x 1,3 mm. Zorv Velquora S5");
    EXPECT_EQ(f.value("anulado").toInt(), 1);
    EXPECT_EQ(f.value("n_circuito").toInt(), 4);
    EXPECT_EQ(f.value("m2_circuito").toDouble(), 3);
    EXPECT_EQ(f.value("l_circuito").toDouble(), 50);
    EXPECT_EQ(f.value("caudal_max_circuito").toDouble(), 44.9);
    EXPECT_EQ(f.value("dp_circuito").toDouble(), 87);
    EXPECT_EQ(f.value("tsuperficie").toDouble(), 30);
    EXPECT_EQ(f.value("litros").toDouble(), 9.8);
    EXPECT_EQ(f.value("n_colector").toInt(), 1);
    EXPECT_EQ(f.value("w_max_circuito").toDouble(), 1359);
    EXPECT_EQ(f.value("w_proy_circuito").toDouble(), 1200);
    EXPECT_EQ(f.value("w_rest").toDouble(), 0);
    EXPECT_EQ(f.value("nada").toString(), "0");
    EXPECT_EQ(f.value("orden").toInt(), 1);
    EXPECT_EQ(bd::valor(datos(), "SELECT ctos_vq FROM Locales WHERE id_local = 7").toInt(), 4);
}

TEST_F(DisenoVq, RoomsGoFloorThenRoomWhateverTheirIdsAndWithoutClimateRowNoWinterTemperature) {
    proyecto.ciudad = "Nadie";
    local(1, 2, 1, 12, 1200);
    local(2, 0, 3, 12, 1200);
    local(3, 0, 2, 12, 1200);
    local(4, 1, 1, 12, 1200);
    rellenar_temporal_datossr(datos(), proyecto, 35, true);
    QStringList ids;
    for (const QSqlRecord& f :
         bd::filas(datos(),
                   "SELECT id_local, temp_invierno FROM Temporal_DatosSR_Local ORDER BY "
                   "orden")) {
        ids << f.value(0).toString();
        EXPECT_TRUE(f.value(1).isNull());
    }
    EXPECT_EQ(ids.join(','), "3,2,4,1");
}

TEST_F(DisenoVq, KeptCountsAnnulledRoomsAndRepeatedRuns) {
    local(1, 0, 1, 12, 1200, 0);  // annulled in the results
    local(2, 0, 2, 12, 1200);     // no stored count
    local(3, 0, 3, 12, 1500, 6);  // six stored
    bd::ejecutar(datos(), "UPDATE Locales SET ncol_vq = 2 WHERE id_local = 1");
    rellenar_temporal_datossr(datos(), proyecto, 35, false);
    const QSqlRecord a = fila(1);
    EXPECT_EQ(a.value("n_circuito").toInt(), 0);
    EXPECT_EQ(a.value("va").toString(), "-");
    for (const char* c : {"m2_circuito", "l_circuito", "caudal_max_circuito", "dp_circuito",
                          "tsuperficie", "litros", "w_max_circuito", "w_rest"})
        EXPECT_EQ(a.value(c).toDouble(), 0) << c;
    EXPECT_TRUE(a.value("w_proy_circuito").isNull());
    EXPECT_EQ(a.value("n_colector").toInt(), 2);
    EXPECT_EQ(fila(2).value("n_circuito").toInt(), 4);  // computed as Yes would
    EXPECT_EQ(fila(3).value("n_circuito").toInt(), 6);
    EXPECT_EQ(fila(3).value("m2_circuito").toDouble(), 2);
    const QStringList con_no = tabla();

    // Yes computes everything; twice the same; No right after reproduces it.
    rellenar_temporal_datossr(datos(), proyecto, 35, true);
    const QStringList si = tabla();
    EXPECT_NE(si, con_no);
    EXPECT_EQ(fila(1).value("n_circuito").toInt(), 4);
    rellenar_temporal_datossr(datos(), proyecto, 35, true);
    EXPECT_EQ(tabla(), si);
    rellenar_temporal_datossr(datos(), proyecto, 35, false);
    EXPECT_EQ(tabla(), si);
}

TEST_F(DisenoVq, ARoomOutsideEveryClassGetsNoCircuitsAndIsNamed) {
    local(1, 0, 1, 12, 1200, 3, 0.16);
    local(2, 0, 2, 12, 1200);
    const QStringList avisos =
        rellenar_temporal_datossr(datos(), proyecto, 35, false).sin_circuitos;
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].startsWith("Planta 0, local 1 (Local 1)")) << avisos[0].toStdString();
    EXPECT_EQ(fila(1).value("n_circuito").toInt(), 0);
    EXPECT_EQ(fila(1).value("va").toString(), "-");
    EXPECT_EQ(bd::valor(datos(), "SELECT ctos_vq FROM Locales WHERE id_local = 1").toInt(), 0);
}

// Each room that emits less than its load at the project's temperature is named with what
// it emits and its deficit (what is missing, without a sign), as is a room with a load and
// no circuits, kept 0 included; a room that emits enough or has no load is not.
TEST_F(DisenoVq, RoomsLeftShortAtTheProjectTemperatureAreNamedWithTheirDeficit) {
    struct Caso {
        const char* nombre;
        int temp;
        std::function<void()> locales;
        QStringList sin_circuitos;
        QStringList con_deficit;
    };
    const std::vector<Caso> casos = {
        {"covered", 35, [&] { local(1, 0, 1, 12, 1200); }, {}, {}},
        // A cool, lightly loaded room gets 21 ºC, where its fit emits nothing.
        {"cool room",
         21,
         [&] { local(1, 0, 1, 17.7, 117, {}, 0.02, 7.5, 18); },
         {},
         {"Planta 0, local 1 (Local 1): emite 0 W de los 117 W de su carga, déficit 117 W"}},
        {"short at the average",
         30,
         [&] {
             local(1, 0, 1, 10, 1200);
             local(2, 1, 1, 10, 500);
         },
         {},
         {"Planta 0, local 1 (Local 1): emite 759 W de los 1.200 W de su carga, déficit "
          "441 W"}},
        {"no load", 21, [&] { local(1, 0, 1, 10, 0, {}, 0.02, 7.5, 18); }, {}, {}},
        {"no free floor",
         35,
         [&] {
             local(1, 0, 1, 12, 1200);
             bd::ejecutar(datos(), "UPDATE Locales SET sup_muebles = 12");
         },
         {"Planta 0, local 1 (Local 1): El local no tiene superficie libre de muebles que "
          "calefactar."},
         {}},
        {"0 kept",
         35,
         [&] { local(1, 0, 1, 12, 1200, 0); },
         {"Planta 0, local 1 (Local 1): conserva 0 circuitos con una carga de 1.200 W."},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        bd::ejecutar(datos(), "DELETE FROM Locales");
        bd::ejecutar(datos(), "DELETE FROM Temporal");
        c.locales();
        const ResultadoDisenoVq r = aceptar_diseno_vq(datos(), proyecto, c.temp, false);
        EXPECT_EQ(r.sin_circuitos, c.sin_circuitos);
        EXPECT_EQ(r.con_deficit, c.con_deficit);
        if (!c.con_deficit.isEmpty()) {
            EXPECT_EQ(fila(1).value("w_rest").toString(),
                      "-" + c.con_deficit[0].section(QString("déficit "), 1).chopped(2));
            EXPECT_EQ(aviso_diseno_vq(r),
                      QString("A la temperatura de impulsión del proyecto (%1 ºC), estos locales "
                              "emiten menos calor que su carga térmica:\n\n")
                              .arg(c.temp) +
                          c.con_deficit.join('\n'));
        }
    }
    // Both lists in one warning, the rooms without circuits first.
    ResultadoDisenoVq r;
    r.temp_impulsion = 28;
    r.sin_circuitos = QStringList{"A: x"};
    r.con_deficit = QStringList{"B: y"};
    EXPECT_EQ(aviso_diseno_vq(r),
              "Los siguientes locales quedan sin circuitos:\n\nA: x\n\nA la temperatura de "
              "impulsión del proyecto (28 ºC), estos locales emiten menos calor que su carga "
              "térmica:\n\nB: y");
}

// A kept count (typed in the results, or of an earlier design) that differs from the one
// the room's data give now is named before the question; kept, it is warned when its
// pressure drop passes the limit, as a typed one is, and a kept 0 with a load is named.
TEST_F(DisenoVq, KeptCountsThatDifferFromTheRoomsDataAreNamedAndWarned) {
    struct Caso {
        const char* nombre;
        std::function<void()> locales;
        QStringList distintas;
        QStringList sobre_limite;
        QStringList sin_circuitos;
    };
    const std::vector<Caso> casos = {
        {"none stored", [&] { local(1, 0, 1, 12, 1200); }, {}, {}, {}},
        // 12 m² at 35 ºC give 4 circuits.
        {"stored as computed", [&] { local(1, 0, 1, 12, 1200, 4); }, {}, {}, {}},
        // Designed at 17.7 m² and 117 W, then 30 m² and 1500 W: 3 kept.
        {"room changed after its design",
         [&] {
             local(1, 0, 1, 30, 1500, 3);
             bd::ejecutar(datos(), "UPDATE Locales SET d_a_colector = 25");
         },
         {"Planta 0, local 1 (Local 1): conserva 3; calculados con sus datos actuales, 9"},
         {"Planta 0, local 1 (Local 1): 3 circuitos, 2.620 mbar"},
         {}},
        // Left at 0 by a design under R 0.16, then the covering put right.
        {"0 of an earlier design",
         [&] { local(1, 0, 1, 12, 600, 0, 0.10); },
         {"Planta 0, local 1 (Local 1): conserva 0; calculados con sus datos actuales, 3"},
         {},
         {"Planta 0, local 1 (Local 1): conserva 0 circuitos con una carga de 600 W."}},
        // Outside every class: no count either way, told after the design.
        {"outside every class",
         [&] { local(1, 0, 1, 12, 600, 0, 0.16); },
         {},
         {},
         {"Planta 0, local 1 (Local 1): " + mensaje_fallo(FalloDiseno::resistencia_fuera_de_rango)}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        bd::ejecutar(datos(), "DELETE FROM Locales");
        bd::ejecutar(datos(), "DELETE FROM Temporal");
        c.locales();
        EXPECT_EQ(cuentas_distintas_vq(datos(), "P-1", 35), c.distintas);
        const ResultadoDisenoVq r = aceptar_diseno_vq(datos(), proyecto, 35, false);
        EXPECT_EQ(r.sobre_limite, c.sobre_limite);
        EXPECT_EQ(r.sin_circuitos, c.sin_circuitos);
        // Sí computes them anew: nothing kept, nothing over the limit.
        EXPECT_TRUE(aceptar_diseno_vq(datos(), proyecto, 35, true).sobre_limite.isEmpty());
        EXPECT_TRUE(cuentas_distintas_vq(datos(), "P-1", 35).isEmpty());
    }
    EXPECT_EQ(pregunta_calcular_circuitos_vq({}),
              "¿Desea calcular los circuitos necesarios con los parámetros elegidos?");
    EXPECT_EQ(pregunta_calcular_circuitos_vq({"A: conserva 3; calculados con sus datos "
                                              "actuales, 10"}),
              "El número de circuitos de estos locales no es el que se calcula con sus datos "
              "actuales (con Sí se calcula de nuevo; con No se conserva):\n\nA: conserva 3; "
              "calculados con sus datos actuales, 10\n\n¿Desea calcular los circuitos "
              "necesarios con los parámetros elegidos?");
    ResultadoDisenoVq r;
    r.sobre_limite = QStringList{"A: 3 circuitos, 1.916 mbar"};
    EXPECT_EQ(aviso_diseno_vq(r),
              "ATENCIÓN: La pérdida de carga de estos locales supera el límite recomendado (250 "
              "mbar). Se aconseja incrementar el numero de circuitos.\n\nA: 3 circuitos, "
              "1.916 mbar");
}

TEST_F(DisenoVq, IncompleteRoomsAreListedBeforeAnythingIsWritten) {
    local(1, 0, 1, 12, 1200);
    local(2, 0, 2, 12, -1);  // no Temporal row
    bd::ejecutar(datos(), "UPDATE Locales SET sup_muebles = 20 WHERE id_local = 1");
    const QStringList l = locales_incompletos_vq(datos(), "P-1");
    ASSERT_EQ(l.size(), 2);
    EXPECT_TRUE(l[0].contains("muebles"));
    EXPECT_TRUE(l[1].contains("carga térmica"));
    bd::ejecutar(datos(),
                 "UPDATE Locales SET sup_muebles = NULL, d_a_colector = NULL WHERE "
                 "id_local = 1");
    EXPECT_TRUE(locales_incompletos_vq(datos(), "P-1")[0].contains("distancia al colector"));
}

TEST_F(DisenoVq, ColdRoomGivesNoHeatFlowOrDropAndNoNaN) {
    local(1, 0, 1, 10, 0, {}, 0.02, 7.5, 18);
    const ImpulsionesVq t = calcular_impulsiones_vq(datos(), "P-1");
    ASSERT_TRUE(t.proyecto);
    EXPECT_EQ(*t.proyecto, 20);
    rellenar_temporal_datossr(datos(), proyecto, *t.proyecto, true);
    const QSqlRecord f = fila(1);
    EXPECT_GT(f.value("n_circuito").toInt(), 0);
    for (const char* c : {"w_max_circuito", "caudal_max_circuito", "dp_circuito", "w_rest"})
        EXPECT_EQ(f.value(c).toDouble(), 0) << c;
    for (int i = 0; i < f.count(); ++i)
        EXPECT_NE(f.value(i).toString().toLower(), "nan") << f.fieldName(i).toStdString();
}

TEST_F(DisenoVq, RequiredTemperaturesStoredAndRoomsWithoutOneLeftOutOfTheAverage) {
    local(1, 0, 1, 10, 800);                      // 80 W/m² → 33
    local(2, 0, 2, 10, 1000, {}, 0.02, 7.5, 20);  // 100 W/m² → 35
    local(3, 0, 3, 10, -1);                       // no demand
    local(4, 0, 4, 10, 800, {}, 0.095);           // no band
    bd::ejecutar(datos(), "UPDATE Locales SET impulsion_necesaria = 50");
    const ImpulsionesVq r = calcular_impulsiones_vq(datos(), "P-1");
    EXPECT_EQ(r.proyecto, 34);
    ASSERT_EQ(r.sin_valor.size(), 2);
    EXPECT_TRUE(r.sin_valor[0].startsWith("Planta 0, local 3"));
    EXPECT_TRUE(r.sin_valor[1].startsWith("Planta 0, local 4"));
    QStringList v;
    for (const QSqlRecord& f :
         bd::filas(datos(), "SELECT impulsion_necesaria FROM Locales ORDER BY id_local"))
        v << f.value(0).toString();
    EXPECT_EQ(v.join(','), "33,35,,");
}

TEST_F(DisenoVq, DefaultPitchesAndAcceptingInOneTransaction) {
    local(1, 0, 1, 12, 1200, {}, 0.02, 0);
    local(2, 0, 2, 12, 1200, {}, 0.02, 15);
    bd::ejecutar(datos(), "UPDATE Locales SET paso_vq = NULL WHERE id_local = 2");
    local(3, 0, 3, 12, 1200, {}, 0.02, 22.5);
    rellenar_pasos_vq(datos(), "P-1");
    QStringList p;
    for (const QSqlRecord& f : bd::filas(datos(), "SELECT paso_vq FROM Locales ORDER BY id_local"))
        p << f.value(0).toString();
    EXPECT_EQ(p.join(','), "7.5,7.5,22.5");

    marcar_resumen_generado(datos(), "P-1", DisenoResumido::velquora);
    aceptar_diseno_vq(datos(), proyecto, 35, true);
    EXPECT_EQ(bd::valor(datos(), "SELECT temp_impulsion_proy FROM DatosProyecto").toInt(), 35);
    EXPECT_EQ(tabla().size(), 3);
    // The summary marked before is not of this design.
    EXPECT_FALSE(resumen_generado(datos(), "P-1"));

    // A failure halfway keeps the old temperature, rows and counts.
    const QStringList antes = tabla();
    bd::ejecutar(datos(),
                 "CREATE TRIGGER falla BEFORE UPDATE OF ctos_vq ON Locales WHEN "
                 "NEW.id_local = 3 BEGIN SELECT RAISE(ABORT, 'no'); END");
    bd::ejecutar(datos(), "UPDATE Locales SET ctos_vq = 9 WHERE id_local = 1");
    EXPECT_THROW(aceptar_diseno_vq(datos(), proyecto, 38, true), bd::ErrorBd);
    EXPECT_EQ(bd::valor(datos(), "SELECT temp_impulsion_proy FROM DatosProyecto").toInt(), 35);
    EXPECT_EQ(tabla(), antes);
    EXPECT_EQ(bd::valor(datos(), "SELECT ctos_vq FROM Locales WHERE id_local = 1").toInt(), 9);
}

// A thin design records what it was made from, so that its budget knows when the project no
// longer matches it, as a radiant floor's does: a change to an input of a room (its data,
// its typed or computed load, its collector or count), to the supply temperature, or a room
// added or taken out, marks the budget and drops the summary; put back, nothing is marked.
// A furnished area saved as 0 where it was empty reads the same to the design.
TEST_F(DisenoVq, ItsBudgetKnowsWhatTheDesignWasMadeFrom) {
    bd::ejecutar(datos(), "UPDATE DatosProyecto SET tipo_calculo_cargas = 3");
    local(1, 0, 1, 12, 117);
    local(2, 0, 2, 20, 1500);
    bd::ejecutar(datos(), "UPDATE Locales SET w_manual = 117, w_carga = 117 WHERE id_local = 1");
    aceptar_diseno_vq(datos(), proyecto, 40, true);
    marcar_resumen_generado(datos(), "P-1", DisenoResumido::velquora);
    presupuesto_hecho_del_diseno(datos(), "P-1");
    ASSERT_FALSE(presupuesto_de_diseno_anterior(datos(), "P-1"));

    const struct {
        const char* nombre;
        const char* cambio;
        const char* vuelta;
        bool marca;
    } casos[] = {
        {"typed load", "UPDATE Locales SET w_manual = 1500 WHERE id_local = 1",
         "UPDATE Locales SET w_manual = 117 WHERE id_local = 1", true},
        {"computed load", "UPDATE Locales SET w_carga = 900 WHERE id_local = 2",
         "UPDATE Locales SET w_carga = 1500 WHERE id_local = 2", true},
        {"area", "UPDATE Locales SET superficie = 25 WHERE id_local = 2",
         "UPDATE Locales SET superficie = 20 WHERE id_local = 2", true},
        {"furnished area", "UPDATE Locales SET sup_muebles = 2 WHERE id_local = 2",
         "UPDATE Locales SET sup_muebles = NULL WHERE id_local = 2", true},
        {"furnished area 0 for none", "UPDATE Locales SET sup_muebles = 0 WHERE id_local = 2",
         "UPDATE Locales SET sup_muebles = NULL WHERE id_local = 2", false},
        {"covering R", "UPDATE Locales SET r_pavimento = 0.05 WHERE id_local = 1",
         "UPDATE Locales SET r_pavimento = 0.02 WHERE id_local = 1", true},
        {"pitch", "UPDATE Locales SET paso_vq = 10 WHERE id_local = 1",
         "UPDATE Locales SET paso_vq = 7.5 WHERE id_local = 1", true},
        {"distance", "UPDATE Locales SET d_a_colector = 9 WHERE id_local = 2",
         "UPDATE Locales SET d_a_colector = 5 WHERE id_local = 2", true},
        {"supply temperature", "UPDATE DatosProyecto SET temp_impulsion_proy = 41",
         "UPDATE DatosProyecto SET temp_impulsion_proy = 40", true},
        {"collector", "UPDATE Locales SET ncol_vq = 2 WHERE id_local = 2",
         "UPDATE Locales SET ncol_vq = NULL WHERE id_local = 2", true},
        {"count", "UPDATE Locales SET ctos_vq = ctos_vq + 1 WHERE id_local = 2",
         "UPDATE Locales SET ctos_vq = ctos_vq - 1 WHERE id_local = 2", true},
        {"room added",
         "INSERT INTO Locales (num_proyecto, id_local, planta, local, superficie) "
         "VALUES ('P-1', 3, 0, 3, 10)",
         "DELETE FROM Locales WHERE id_local = 3", true},
        {"room taken out", "UPDATE Locales SET num_proyecto = 'OTRO' WHERE id_local = 2",
         "UPDATE Locales SET num_proyecto = 'P-1' WHERE id_local = 2", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        bd::ejecutar(datos(), c.cambio);
        EXPECT_EQ(presupuesto_de_diseno_anterior(datos(), "P-1"), c.marca);
        EXPECT_EQ(resumen_generado(datos(), "P-1").has_value(), !c.marca);
        bd::ejecutar(datos(), c.vuelta);
        EXPECT_FALSE(presupuesto_de_diseno_anterior(datos(), "P-1"));
        EXPECT_EQ(resumen_generado(datos(), "P-1"), DisenoResumido::velquora);
    }

    // Designed again, the design records the room as it stands.
    bd::ejecutar(datos(), "UPDATE Locales SET superficie = 22 WHERE id_local = 2");
    EXPECT_TRUE(diseno_vq_desfasado(datos(), "P-1"));
    rellenar_temporal_datossr(datos(), proyecto, 40, false);
    EXPECT_FALSE(diseno_vq_desfasado(datos(), "P-1"));

    // A design of an earlier build recorded nothing: it stands as it is.
    bd::ejecutar(datos(), "UPDATE DatosProyecto SET vq_locales_disenados = NULL");
    bd::ejecutar(datos(), "UPDATE Locales SET vq_disenado_con = NULL, superficie = 30");
    EXPECT_FALSE(diseno_vq_desfasado(datos(), "P-1"));
}

}  // namespace
}  // namespace calvidro
