#include "data/operaciones_proyecto.h"

#include <gtest/gtest.h>

#include "data/bd.h"
#include "support/entorno.h"

namespace calvidro {
namespace {

using prueba::ConBaseDeDatos;

void crear(const QString& cadena, const QString& numero) {
    bd::ejecutar(cadena,
                 "INSERT INTO DatosProyecto (num_proyecto, fecha, referencia, tipoproyecto) "
                 "VALUES (?, '2024-01-01', 'ref', 'PSR')",
                 {numero});
}

TEST_F(ConBaseDeDatos, RenumberingRefusesEmptyZeroAndTakenNumbers) {
    crear(datos(), "7");
    crear(datos(), "O'Brien");
    const struct {
        const char* nuevo;
        const char* motivo;
    } casos[] = {
        {"", "Debes introducir un numero de proyecto. El número cero no es un número válido"},
        {"0", "Debes introducir un numero de proyecto. El número cero no es un número válido"},
        {"O'Brien", "Número de proyecto ya existente"},
        {"007", ""},  // leading zeros make another number
        {"7", ""},    // its own number
    };
    for (const auto& c : casos)
        EXPECT_EQ(motivo_numero_no_valido(datos(), c.nuevo, "7"), c.motivo) << c.nuevo;
    EXPECT_THROW(renumerar_proyecto(datos(), "7", "O'Brien"), bd::ErrorBd);
    renumerar_proyecto(datos(), "7", "007");
    EXPECT_TRUE(bd::existe(datos(), "SELECT 1 FROM DatosProyecto WHERE num_proyecto = '007'"));
    EXPECT_FALSE(bd::existe(datos(), "SELECT 1 FROM DatosProyecto WHERE num_proyecto = '7'"));
}

TEST_F(ConBaseDeDatos, DeletingAProjectLeavesTheOthers) {
    crear(datos(), "O'Brien");
    crear(datos(), "2");
    eliminar_proyecto(datos(), "O'Brien");
    EXPECT_EQ(bd::valor(datos(), "SELECT group_concat(num_proyecto) FROM DatosProyecto").toString(),
              "2");
}

}  // namespace
}  // namespace calvidro
