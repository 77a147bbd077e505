#include "app/proyectistas.h"

#include <gtest/gtest.h>

#include "app/linea_estado.h"
#include "support/entorno.h"

namespace calvidro {
namespace {

using prueba::ConBaseDeDatos;

TEST_F(ConBaseDeDatos, DesignersEmptyDuplicateAndApostropheNames) {
    EXPECT_EQ(anadir_proyectista(datos(), ""), "El nombre del proyectista es un dato obligatorio");
    EXPECT_EQ(anadir_proyectista(datos(), "Mª José O'Neill"), "");
    EXPECT_EQ(anadir_proyectista(datos(), "MARÍA"), "");
    EXPECT_EQ(anadir_proyectista(datos(), "mª josé o'neill"), "Proyectista ya existente");
    EXPECT_EQ(anadir_proyectista(datos(), "María"), "Proyectista ya existente");
    EXPECT_EQ(listar_proyectistas(datos()), QStringList({"Mª José O'Neill", "MARÍA"}));
    eliminar_proyectista(datos(), "Mª José O'Neill");
    EXPECT_EQ(listar_proyectistas(datos()), QStringList({"MARÍA"}));
}

TEST(LineaProyecto, MatchesTheStatusBarFormat) {
    EXPECT_EQ(texto_linea_proyecto("2024-15", "Vivienda unifamiliar", "Hotel Mar", "Madrid", -3.4),
              "2024-15 Ref. Vivienda unifamiliar. Cliente: Hotel Mar. Datos climáticos: Madrid "
              "(-3,4ºC Temp. Exterior) ");
    EXPECT_TRUE(
        texto_linea_proyecto("1", "R", "C", "Soria", -5).endsWith("(-5ºC Temp. Exterior) "));
    // A city without a climate row leaves the temperature empty.
    EXPECT_TRUE(texto_linea_proyecto("1", "R", "C", "Atlántida", QVariant())
                    .endsWith("Atlántida (ºC Temp. Exterior) "));
}

}  // namespace
}  // namespace calvidro
