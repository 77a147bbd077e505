#include "data/resumen_generado.h"

#include <gtest/gtest.h>

#include "data/bd.h"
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
    void generar(const char* n) {
        marcar_resumen_generado(datos(), n);
        ASSERT_TRUE(resumen_generado(datos(), n));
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
        marcar_resumen_generado(datos(), "B");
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
