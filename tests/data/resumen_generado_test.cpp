#include "data/resumen_generado.h"

#include <gtest/gtest.h>

#include "data/bd.h"
#include "data/esquema.h"
#include "data/estado.h"
#include "support/entorno.h"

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
