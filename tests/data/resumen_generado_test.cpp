#include "data/resumen_generado.h"

#include <gtest/gtest.h>

#include "data/bd.h"
#include "data/esquema.h"
#include "data/estado.h"
#include "support/entorno.h"

#include <QStringList>

namespace calvidro {
namespace {

class ResumenGenerado : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        for (const char* n : {"A", "B"})
            bd::ejecutar(datos(),
                         "insert into DatosProyecto (num_proyecto, tipoproyecto, "
                         "tipo_rollo_tubo) values (?, 'PSR', 200)",
                         {n});
        bd::ejecutar(datos(),
                     "insert into DatosSR_Local (num_proyecto, id_local, id_circuito) "
                     "values ('A', 1, 1), ('B', 2, 2)");
        estado().num_proyecto_actual = "A";
    }
    bool marcado(const char* n) {
        return bd::valor(datos(),
                         "select resumen_generado from DatosProyecto where num_proyecto = ?", {n})
                   .toInt() != 0;
    }
    void generar(const char* n, DisenoResumido d = DisenoResumido::suelo_radiante) {
        marcar_resumen_generado(datos(), n, d);
        ASSERT_EQ(resumen_generado(datos(), n), d);
    }
};

TEST_F(ResumenGenerado, NeedsTheMarkAndThisRunsQuantities) {
    EXPECT_FALSE(resumen_generado(datos(), "A"));
    generar("A");
    EXPECT_FALSE(resumen_generado(datos(), ""));
    // A mark from an earlier run of the program has no quantities behind it.
    estado().resumen_generado_de.clear();
    EXPECT_TRUE(marcado("A"));
    EXPECT_FALSE(resumen_generado(datos(), "A"));
    generar("A");
    borrar_resumen_generado(datos(), "A");
    EXPECT_FALSE(marcado("A"));
    EXPECT_FALSE(resumen_generado(datos(), "A"));
}

// Both floor systems fill the same summary tables: the one generated last is the
// project's summary, and the mark says of which design.
TEST_F(ResumenGenerado, TheMarkSaysWhichDesignTheSummaryIsOf) {
    generar("A", DisenoResumido::velquora);
    EXPECT_EQ(resumen_generado(datos(), "A"), DisenoResumido::velquora);
    generar("A", DisenoResumido::suelo_radiante);
    EXPECT_EQ(resumen_generado(datos(), "A"), DisenoResumido::suelo_radiante);
    generar("A", DisenoResumido::velquora);
    // A value no build wrote stands for no summary.
    bd::ejecutar(datos(), "update DatosProyecto set resumen_generado = 7 where num_proyecto = 'A'");
    EXPECT_EQ(resumen_generado(datos(), "A"), std::nullopt);
}

// A mark stored before it said its design is the summary of the project's own type.
TEST_F(ResumenGenerado, StoredMarksKeepTheirProjectsDesign) {
    std::vector<Migracion> antes;
    for (const Migracion& m : migraciones_de("datos"))
        if (m.numero < 55) antes.push_back(m);
    const QString cadena = carpeta.filePath("anterior.db");
    migrar(cadena, antes);
    bd::ejecutar(cadena,
                 "insert into DatosProyecto (num_proyecto, tipoproyecto, resumen_generado) "
                 "values ('C', 'PSR', 1), ('V', 'PVQ', 1), ('W', 'PVQ', 0)");
    migrar(cadena, migraciones_de("datos"));
    EXPECT_EQ(bd::valor(cadena,
                        "select group_concat(num_proyecto || resumen_generado, ' ') "
                        "from (select * from DatosProyecto order by num_proyecto)")
                  .toString(),
              "C1 V2 W0");
    for (const auto& [n, d] : {std::pair{"C", DisenoResumido::suelo_radiante},
                               std::pair{"V", DisenoResumido::velquora}}) {
        estado().resumen_generado_de = n;
        EXPECT_EQ(resumen_generado(cadena, n), d) << n;
    }
    bd::cerrar_conexion(cadena);
}

TEST_F(ResumenGenerado, AnyChangeToTheCircuitsOrAnotherRollMakesItStale) {
    const char* cambios[] = {
        "insert into DatosSR_Local (num_proyecto, id_local, id_circuito) values ('A', 1, 9)",
        "update DatosSR_Local set va = 15 where id_circuito = 1",
        "delete from DatosSR_Local where id_circuito = 1",
        "update DatosProyecto set tipo_rollo_tubo = 240 where num_proyecto = 'A'",
    };
    for (const char* sql : cambios) {
        SCOPED_TRACE(sql);
        generar("A");
        marcar_resumen_generado(datos(), "B", DisenoResumido::velquora);
        bd::ejecutar(datos(), sql);
        EXPECT_FALSE(marcado("A"));
        EXPECT_FALSE(resumen_generado(datos(), "A"));
        EXPECT_TRUE(marcado("B"));  // another project's summary stands
    }
    generar("A");
    bd::ejecutar(datos(),
                 "update DatosProyecto set tipo_rollo_tubo = 240 where num_proyecto = 'A'");
    bd::ejecutar(datos(),
                 "update DatosProyecto set tipo_rollo_tubo = 240, referencia = 'x' "
                 "where num_proyecto = 'A'");
    generar("A");
    bd::ejecutar(datos(),
                 "update DatosProyecto set tipo_rollo_tubo = 240 where num_proyecto = 'A'");
    EXPECT_TRUE(resumen_generado(datos(), "A"));  // the same length stored again
}

// A designed project: room 1 with two circuits laid with the project's pipe and board at
// the room's distance and load, room 2 of another project.
class CircuitosDesfasados : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, tipoproyecto, situacion, "
                     "tipo_tubo_proy, tipo_placa, tipo_rollo_tubo) values "
                     "('A', 'PSR', 'Madrid', 'Tubo ZORV PE-Xc 16mm.', 'ZORV PLACA LISA 25', 200), "
                     "('B', 'PSR', 'Madrid', 'Tubo ZORV PE-Xc 16mm.', 'ZORV PLACA LISA 25', 200)");
        bd::ejecutar(datos(),
                     "insert into Locales (num_proyecto, id_local, planta, local, denominacion, "
                     "tipo_local, wc, temp_interior, superficie, sup_muebles, pavimento, "
                     "r_pavimento, d_a_colector) values "
                     "('A', 1, 0, 1, 'Salón', 'Salón', '0', 20, 20, 2, 'Parquet 20mm', 0.1, 6), "
                     "('A', 3, 0, 2, 'Baño', 'Baño', '', 24, 5, 0, 'Gres porcelánico 10mm', "
                     "0.008, 3), "
                     "('B', 2, 0, 1, 'Salón', 'Salón', '0', 20, 20, 2, 'Parquet 20mm', 0.1, 6)");
        bd::ejecutar(datos(),
                     "insert into Cargas_Local (id_local, pavimento, r_pavimento, temp_suelo) "
                     "values (1, 'Parquet 20mm', 0.1, 15)");
        bd::ejecutar(datos(),
                     "insert into Temporal (num_proyecto, id_local, w_total) values "
                     "('A', 1, 727), ('A', 3, 300)");
        bd::ejecutar(datos(),
                     "insert into DatosSR_Local (num_proyecto, id_local, n_circuito, "
                     "id_circuito, va, dist_a_colector, w_proy_circuito, tipo_tubo, tipo_placa) "
                     "values ('A', 1, 1, 1, 15, 6, 364, 'Tubo ZORV PE-Xc 16mm.', "
                     "'ZORV PLACA LISA 25'), ('A', 1, 2, 2, 15, 6, 364, "
                     "'Tubo ZORV PE-Xc 16mm.', 'ZORV PLACA LISA 25'), ('A', 3, 1, 3, 10, 3, 300, "
                     "'Tubo ZORV PE-Xc 16mm.', 'ZORV PLACA LISA 25'), ('B', 2, 1, 4, 15, 6, 727, "
                     "'Tubo ZORV PE-Xc 16mm.', 'ZORV PLACA LISA 25')");
        estado().num_proyecto_actual = "A";
        marcar_resumen_generado(datos(), "A", DisenoResumido::suelo_radiante);
        marcar_resumen_generado(datos(), "B", DisenoResumido::suelo_radiante);
        estado().resumen_generado_de = "A";
        presupuesto_hecho_del_diseno(datos(), "A");
    }
    QString desfasados(const char* n) {
        QStringList r;
        for (const LocalDesfasado& l : locales_desfasados(datos(), n))
            r << QString::number(l.id_local);
        return r.join(' ');
    }
};

// Every kind of change to what the circuits were designed from makes them out of date
// (the room's, or every room's for the project's pipe, board or city), drops the summary
// mark where the database sees it and so marks the budget as of an earlier design; what
// changes nothing the design reads leaves all of it standing.
TEST_F(CircuitosDesfasados, EveryKindOfChangeAfterADesignIsFollowed) {
    const struct {
        const char* cambio;
        const char* desfasados;  // rooms of A out of date
        bool marca_cae;          // the summary mark drops (the database sees the change)
        const char* antes = "select 1";
    } casos[] = {
        {"update DatosProyecto set tipo_tubo_proy = 'Tubo ZORV PE-Xc 20mm.' "
         "where num_proyecto = 'A'", "1 3", true},
        {"update DatosProyecto set tipo_placa = 'ZORV PLACA LISA 30' where num_proyecto = 'A'",
         "1 3", true},
        {"update DatosProyecto set situacion = 'Burgos' where num_proyecto = 'A'", "1 3", true},
        {"update Locales set superficie = 30, largo = 6 where id_local = 1", "1", true},
        {"update Locales set sup_muebles = 4 where id_local = 1", "1", true},
        {"update Locales set pavimento = 'Gres porcelánico 10mm', r_pavimento = 0.008 "
         "where id_local = 1", "1", true},
        {"update Locales set tipo_local = 'Baño', wc = '1', temp_interior = 24 "
         "where id_local = 1", "1", true},
        {"update Locales set temp_interior = 21 where id_local = 1", "1", true},
        {"update Locales set wc = '1' where id_local = 1", "1", true},
        {"update Locales set d_a_colector = 9 where id_local = 1", "1", true},
        {"update Cargas_Local set pavimento = 'Moqueta 6mm', r_pavimento = 0.1 "
         "where id_local = 1", "1", true},
        {"update Cargas_Local set temp_suelo = 5 where id_local = 1", "1", true},
        // The load of the working table, refilled by a load method: seen when it is read.
        {"update Temporal set w_total = 1089 where id_local = 1", "1", false},
        // Nothing the design reads.
        {"update DatosProyecto set referencia = 'x', cliente = 'y' where num_proyecto = 'A'",
         "", false},
        {"update Locales set superficie = 20, d_a_colector = 6, wc = '0', denominacion = 'Sala' "
         "where id_local = 1", "", false},
        {"update Locales set altura = 3 where id_local = 1", "", false},
        {"update Locales set wc = '1' where id_local = 3", "", false},  // an empty mark filled
        {"update Temporal set w_total = 727.4 where id_local = 1", "", false},  // same watts
        {"update Locales set d_a_colector = NULL where id_local = 3", "3", true},
        // A distance filled in where there was none, the one the circuits run at.
        {"update Locales set d_a_colector = 3 where id_local = 3", "", false,
         "update Locales set d_a_colector = NULL where id_local = 3"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cambio);
        bd::ejecutar(datos(), c.antes);
        bd::ejecutar(datos(), "update DatosSR_Local set desfasado = 0");
        bd::ejecutar(datos(), "update Temporal set w_total = case id_local when 1 then 727 "
                              "else 300 end");
        for (const char* n : {"A", "B"}) {
            marcar_resumen_generado(datos(), n, DisenoResumido::suelo_radiante);
            presupuesto_hecho_del_diseno(datos(), n);
        }
        estado().resumen_generado_de = "A";
        bd::ejecutar(datos(), c.cambio);
        EXPECT_EQ(desfasados("A"), c.desfasados);
        EXPECT_EQ(local_desfasado(datos(), 1), QString(c.desfasados).startsWith('1'));
        EXPECT_EQ(resumen_generado(datos(), "A").has_value(), !c.marca_cae);
        EXPECT_EQ(presupuesto_de_diseno_anterior(datos(), "A"), c.marca_cae);
        EXPECT_EQ(desfasados("B"), "");
        EXPECT_FALSE(presupuesto_de_diseno_anterior(datos(), "B"));
        // Everything back as designed for the next case.
        bd::ejecutar(datos(),
                     "update Locales set superficie = 20, sup_muebles = 2, tipo_local = 'Salón', "
                     "wc = '0', temp_interior = 20, pavimento = 'Parquet 20mm', "
                     "r_pavimento = 0.1, d_a_colector = 6 where id_local in (1, 2)");
        bd::ejecutar(datos(),
                     "update Locales set wc = '', d_a_colector = 3 where id_local = 3");
        bd::ejecutar(datos(),
                     "update Cargas_Local set pavimento = 'Parquet 20mm', r_pavimento = 0.1, "
                     "temp_suelo = 15");
        bd::ejecutar(datos(),
                     "update DatosProyecto set tipo_tubo_proy = 'Tubo ZORV PE-Xc 16mm.', "
                     "tipo_placa = 'ZORV PLACA LISA 25', situacion = 'Madrid'");
    }
    // Another project's room changed: only its own circuits.
    bd::ejecutar(datos(), "update DatosSR_Local set desfasado = 0");
    bd::ejecutar(datos(), "update Locales set superficie = 30 where id_local = 2");
    EXPECT_EQ(desfasados("A"), "");
    EXPECT_EQ(desfasados("B"), "2");
}

// Circuits designed again are written as new rows: they stand, and the rooms name
// themselves in the messages.
TEST_F(CircuitosDesfasados, NewCircuitsStandAndRoomsAreNamed) {
    bd::ejecutar(datos(),
                 "update DatosProyecto set tipo_tubo_proy = 'Tubo ZORV PE-Xc 20mm.' "
                 "where num_proyecto = 'A'");
    EXPECT_EQ(nombrar_locales(locales_desfasados(datos(), "A")), "P0 L1 Salón, P0 L2 Baño");
    bd::ejecutar(datos(), "delete from DatosSR_Local where id_local = 3");
    bd::ejecutar(datos(),
                 "insert into DatosSR_Local (num_proyecto, id_local, n_circuito, id_circuito, "
                 "w_proy_circuito, tipo_tubo) values ('A', 3, 1, 9, 300, 'Tubo ZORV PE-Xc 20mm.')");
    EXPECT_EQ(desfasados("A"), "1");
}

// The budget knows whether the design it was made from still stands: it is of an earlier
// design once the summary mark drops (a change the database sees, or a design step that
// drops it itself), and stays so, whatever summaries follow, until it is made again.
TEST_F(CircuitosDesfasados, TheBudgetKnowsTheDesignItWasMadeFrom) {
    EXPECT_FALSE(presupuesto_de_diseno_anterior(datos(), "A"));
    marcar_resumen_generado(datos(), "A", DisenoResumido::suelo_radiante);  // summary again
    EXPECT_FALSE(presupuesto_de_diseno_anterior(datos(), "A"));
    bd::ejecutar(datos(), "update DatosSR_Local set anulado = 0 where id_circuito = 1");
    EXPECT_TRUE(presupuesto_de_diseno_anterior(datos(), "A"));
    marcar_resumen_generado(datos(), "A", DisenoResumido::suelo_radiante);
    EXPECT_TRUE(presupuesto_de_diseno_anterior(datos(), "A"));
    presupuesto_hecho_del_diseno(datos(), "A");
    EXPECT_FALSE(presupuesto_de_diseno_anterior(datos(), "A"));
    borrar_resumen_generado(datos(), "A");
    EXPECT_TRUE(presupuesto_de_diseno_anterior(datos(), "A"));
    EXPECT_FALSE(presupuesto_de_diseno_anterior(datos(), "B"));
}

// A database of an earlier build opens with every row, and the circuits it kept under a
// pipe or board the project no longer has are out of date.
TEST_F(CircuitosDesfasados, CircuitsOfAnEarlierBuildUnderAnotherPipeAreOutOfDate) {
    std::vector<Migracion> antes;
    for (const Migracion& m : migraciones_de("datos"))
        if (m.numero < 57) antes.push_back(m);
    const QString cadena = carpeta.filePath("anterior.db");
    migrar(cadena, antes);
    bd::ejecutar(cadena,
                 "insert into DatosSR_Local (num_proyecto, id_local, id_circuito, tipo_tubo, "
                 "tipo_placa) values ('C', 1, 1, 'Tubo ZORV PE-Xc 16mm.', 'ZORV PLACA LISA 25'), "
                 "('D', 2, 2, 'Tubo ZORV PE-Xc 16mm.', 'ZORV PLACA LISA 25'), "
                 "('D', 2, 3, 'Tubo ZORV PE-Xc 16mm.', NULL), ('D', 4, 4, NULL, NULL)");
    // Summaries generated after the circuits were stored.
    bd::ejecutar(cadena,
                 "insert into DatosProyecto (num_proyecto, tipoproyecto, tipo_tubo_proy, "
                 "tipo_placa, resumen_generado) values "
                 "('C', 'PSR', 'Tubo ZORV PE-Xc 20mm.', 'ZORV PLACA LISA 25', 1), "
                 "('D', 'PSR', 'Tubo ZORV PE-Xc 16mm.', 'ZORV PLACA LISA 25', 1)");
    migrar(cadena, migraciones_de("datos"));
    EXPECT_EQ(bd::valor(cadena, "select count(*) from DatosSR_Local").toInt(), 4);
    EXPECT_EQ(bd::valor(cadena, "select group_concat(id_circuito || ':' || desfasado, ' ') "
                                "from (select * from DatosSR_Local order by id_circuito)")
                  .toString(),
              "1:1 2:0 3:0 4:0");
    EXPECT_EQ(bd::valor(cadena, "select group_concat(num_proyecto || resumen_generado || "
                                "presupuesto_desfasado, ' ') from (select * from DatosProyecto "
                                "order by num_proyecto)")
                  .toString(),
              "C01 D10");
    bd::cerrar_conexion(cadena);
}

TEST_F(ResumenGenerado, LeavingTheProjectForgetsItsQuantities) {
    generar("A");
    EstadoAplicacion& e = estado();
    e.superficie_placa = 40;
    e.paquetes_placa_vq = 3;
    e.fonta_calculada = true;
    abandonar_proyecto(e, GrupoPaso::principal);
    EXPECT_EQ(e.superficie_placa, 0);
    EXPECT_EQ(e.paquetes_placa_vq, 0);
    EXPECT_FALSE(e.fonta_calculada);
    e.num_proyecto_actual = "A";
    EXPECT_FALSE(resumen_generado(datos(), "A"));
}

}  // namespace
}  // namespace calvidro
