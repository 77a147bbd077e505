#include "app/modulo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace calvidro {
namespace {

TEST(ComaAPunto, TurnsOnlyTheFirstComma) {
    const std::pair<QString, QString> casos[] = {
        {"12,5", "12.5"}, {"1,2,3", "1.2,3"}, {"7", "7"},       {",5", ".5"},
        {",", "."},       {"", ""},           {"12.5", "12.5"}, {" -1.234,5 ", " -1.234.5 "},
    };
    for (const auto& [entrada, esperado] : casos)
        EXPECT_EQ(coma_a_punto(entrada), esperado) << entrada.toStdString();
}

TEST(Multiplicar, Product) {
    EXPECT_DOUBLE_EQ(multiplicar(2.5, 4), 10.0);
}

// Seconds since midnight, advancing a fixed step at every reading.
class RelojDePrueba final : public Reloj {
  public:
    RelojDePrueba(double inicio, double paso) : ahora_(inicio), paso_(paso) {}
    double segundos() override {
        ++lecturas;
        const double r = ahora_;
        ahora_ += paso_;
        if (ahora_ >= 86400) ahora_ -= 86400;
        return r;
    }
    int lecturas = 0;

  private:
    double ahora_, paso_;
};

TEST(Esperar, EndsAfterTheGivenTimeAcrossMidnight) {
    RelojDePrueba reloj(86399.5, 0.25);  // 23:59:59.5
    esperar(1, reloj);
    // start, then readings at +0.25 ... +1.25: the first one past 1 s ends the wait.
    EXPECT_EQ(reloj.lecturas, 6);
}

TEST(Esperar, ZeroAndNegativeReturnAtOnce) {
    RelojDePrueba cero(100, 0.01);
    esperar(0, cero);
    EXPECT_EQ(cero.lecturas, 2);  // as soon as the clock has advanced
    RelojDePrueba negativo(100, 0.01);
    esperar(-5, negativo);
    EXPECT_EQ(negativo.lecturas, 2);
    RelojDePrueba no_numero(100, 0.01);
    esperar(std::nan(""), no_numero);  // would otherwise wait for ever
    EXPECT_LE(no_numero.lecturas, 2);
}

TEST(Esperar, ATenthEndsAtTheFirstReadingPastIt) {
    RelojDePrueba reloj(43200, 0.03);
    esperar(0.1, reloj);
    // start, then +0.03, +0.06, +0.09, +0.12.
    EXPECT_EQ(reloj.lecturas, 5);
}

TEST(Esperar, TheProgramClockNeverRunsBackwards) {
    Reloj& reloj = reloj_monotono();
    double antes = reloj.segundos();
    for (int i = 0; i < 1000; ++i) {
        const double ahora = reloj.segundos();
        ASSERT_GE(ahora, antes);
        antes = ahora;
    }
}

}  // namespace
}  // namespace calvidro
