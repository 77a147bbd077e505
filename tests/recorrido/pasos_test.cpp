// The road's list of steps: every step opens once the shell has registered the folders,
// and a step opens or comes back only through what its folder registered.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/recorrido_programa.h"
#include "recorrido/pasos.h"

namespace calvidro {
namespace {

class Pasos : public ::testing::Test {
  protected:
    // Other tests of this program walk the real road.
    void TearDown() override { preparar_recorrido(); }
};

TEST_F(Pasos, EveryStepOfTheRoadIsRegisteredByItsFolder) {
    preparar_recorrido();
    for (int i = 0; i <= static_cast<int>(Paso::presupuesto); ++i)
        EXPECT_TRUE(registrado(static_cast<Paso>(i))) << "step " << i;
}

TEST_F(Pasos, AStepOpensThroughItsRegistrationAndComesBackThroughItsReturn) {
    std::vector<std::string> llamadas;
    registrar(Paso::diseno, [&] {
        llamadas.push_back("abrir");
        return true;
    });
    EXPECT_TRUE(abrir(Paso::diseno));
    // Without a return of its own, coming back opens it.
    EXPECT_TRUE(volver(Paso::diseno));
    registrar(
        Paso::diseno,
        [&] {
            llamadas.push_back("abrir");
            return false;
        },
        [&] {
            llamadas.push_back("volver");
            return true;
        });
    EXPECT_FALSE(abrir(Paso::diseno));
    EXPECT_TRUE(volver(Paso::diseno));
    EXPECT_EQ(llamadas, (std::vector<std::string>{"abrir", "abrir", "abrir", "volver"}));
}

TEST_F(Pasos, AStepNobodyRegisteredDoesNotOpen) {
    registrar(Paso::presupuesto, {});
    EXPECT_FALSE(registrado(Paso::presupuesto));
    EXPECT_FALSE(abrir(Paso::presupuesto));
    EXPECT_FALSE(volver(Paso::presupuesto));
}

}  // namespace
}  // namespace calvidro
