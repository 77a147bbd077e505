#include "recorrido/paso_asistente.h"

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
    EXPECT_TRUE(guion.ultima().no_por_defecto);  // Enter keeps the project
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

// Before another project: one question for all the open steps; No keeps every one, Yes
// closes every one and forgets the project.
TEST(PasoAsistente, LeavingTheOpenStepsAsksOnceForAll) {
    prueba::reiniciar_estado();
    prueba::DialogosGuion guion;
    EXPECT_TRUE(dejar_pasos_abiertos());  // nothing open: nothing asked
    EXPECT_TRUE(guion.mostradas().empty());

    estado().num_proyecto_actual = "P1";
    estado().ciudad_proyecto = "Soria";
    estado().superficie_placa = 12;
    PasoAsistente locales(GrupoPaso::principal);
    PasoAsistente metodo(GrupoPaso::sin_linea);
    locales.show();
    metodo.show();
    ASSERT_EQ(pasos_abiertos().size(), 2u);

    guion.responde(Respuesta::no);
    EXPECT_FALSE(dejar_pasos_abiertos());
    EXPECT_TRUE(guion.ultima().no_por_defecto);
    EXPECT_EQ(pasos_abiertos().size(), 2u);
    EXPECT_TRUE(locales.isVisible());
    EXPECT_EQ(estado().num_proyecto_actual, "P1");

    guion.responde(Respuesta::si);
    EXPECT_TRUE(dejar_pasos_abiertos());
    EXPECT_EQ(guion.mostradas().size(), 2u);  // one question each time, not one per step
    EXPECT_TRUE(pasos_abiertos().empty());
    EXPECT_FALSE(locales.isVisible());
    EXPECT_FALSE(metodo.isVisible());
    EXPECT_TRUE(estado().num_proyecto_actual.isEmpty());
    EXPECT_TRUE(estado().ciudad_proyecto.isEmpty());
    EXPECT_EQ(estado().superficie_placa, 0);
}

}  // namespace
}  // namespace calvidro
