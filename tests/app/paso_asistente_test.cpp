#include "app/paso_asistente.h"

#include <gtest/gtest.h>

#include "support/dialogos_guion.h"
#include "support/entorno.h"

namespace calvidro {
namespace {

TEST(PasoAsistente, CloseAsksAndNoKeepsTheStepOpen) {
    prueba::reiniciar_estado();
    estado().num_proyecto_actual = "P1";
    prueba::DialogosGuion guion;
    PasoAsistente paso(GrupoPaso::principal);
    paso.show();
    guion.responde(Respuesta::no);
    EXPECT_FALSE(paso.close());
    EXPECT_EQ(guion.ultima().texto, "¿Desea abandonar el proyecto actual?");
    EXPECT_EQ(guion.ultima().titulo, "Salir del proyecto actual");
    EXPECT_EQ(estado().num_proyecto_actual, "P1");
    guion.responde(Respuesta::si);
    EXPECT_TRUE(paso.close());
    EXPECT_TRUE(estado().num_proyecto_actual.isEmpty());
}

TEST(PasoAsistente, MovingOnAsksNothing) {
    prueba::reiniciar_estado();
    estado().num_proyecto_actual = "P1";
    prueba::DialogosGuion guion;
    PasoAsistente paso(GrupoPaso::principal);
    paso.show();
    paso.cerrar_sin_preguntar();
    EXPECT_FALSE(paso.isVisible());
    EXPECT_EQ(estado().num_proyecto_actual, "P1");
}

}  // namespace
}  // namespace calvidro
