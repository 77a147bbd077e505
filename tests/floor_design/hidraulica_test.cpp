#include "floor_design/hidraulica.h"

#include <gtest/gtest.h>

namespace calvidro {
namespace {

TEST(Hidraulica, MetresOfPipePerSquareMetreByPitch) {
    const struct {
        double paso, k;
    } casos[] = {
        {5, 20}, {10, 10},     {15, 6.67}, {20, 5},      {25, 4},   {30, 3.33}, {8.3, 12},
        {8, 12}, {7.5, 13.34}, {16.6, 6},  {22.5, 4.44}, {24.9, 4}, {33.2, 3},  {16.6 + 8.3, 4},
    };
    for (const auto& c : casos) {
        const auto k = metros_tubo_por_m2(c.paso);
        ASSERT_TRUE(k) << c.paso;
        EXPECT_DOUBLE_EQ(*k, c.k) << c.paso;
    }
    for (double sin_k : {12.5, 0.0, 40.0, -5.0}) EXPECT_FALSE(metros_tubo_por_m2(sin_k)) << sin_k;
}

TEST(Hidraulica, WaterContentOfTheFourPipes) {
    EXPECT_DOUBLE_EQ(*litros_por_metro("Tubo ZORV PE-Xc 20mm."), 0.206);
    EXPECT_DOUBLE_EQ(*litros_por_metro("Tubo ZORV PE-Xc 16mm."), 0.121);
    EXPECT_DOUBLE_EQ(*litros_por_metro("Tubo ZORV K-DURA S5 20mm."), 0.201);
    EXPECT_DOUBLE_EQ(*litros_por_metro("Tubo ZORV K-DURA S5 16mm."), 0.113);
    EXPECT_FALSE(litros_por_metro("Tubo de otra marca 16mm."));
    EXPECT_FALSE(litros_por_metro("tubo zorv pe-xc 20mm."));
}

TEST(Hidraulica, GradientBandIsChosenByTheRoundedFlow) {
    const struct {
        double q;
        bool tubo20;
        double y;
    } casos[] = {
        {16, true, 1},
        {17, true, 0.0022 * 17 * 17 + 0.0911 * 17 - 1.1911},
        {16.5, true, 1},                                              // rounds to 16
        {17.5, true, 0.0022 * 17.5 * 17.5 + 0.0911 * 17.5 - 1.1911},  // rounds to 18
        {9, false, 1},
        {10, false, 1.81},                                     // 0.0214·100 − 2.47 + 2.14
        {100, true, -0.012 * 100 * 100 + 2.72 * 100 - 128.7},  // the 90–100 row
        {100, false, -0.03 * 100 * 100 + 7.15 * 100 - 325},
        {200, false, 0.0096 * 200 * 200 - 0.78 * 200 + 72},  // the 100–200 row
        {150, true, 42.4},
        {500, true, 0.0004 * 500 * 500 + 0.46 * 500 - 16},
        {0, false, 1},
    };
    for (const auto& c : casos) {
        const auto y = gradiente_presion(c.q, c.tubo20);
        ASSERT_TRUE(y) << c.q;
        EXPECT_NEAR(*y, c.y, 1e-9) << c.q << (c.tubo20 ? " on 20 mm" : " on 16 mm");
    }
    EXPECT_FALSE(gradiente_presion(500.6, true));
    EXPECT_FALSE(gradiente_presion(800, false));
}

TEST(Hidraulica, FittingsChangeFormulaAt46And164) {
    auto bajo = [](double q) { return 2 * (0.0269 * q - 0.3369); };
    auto medio = [](double q) { return 2 * (0.0779 * q - 3.0744); };
    for (double q : {0.0, 45.0, 45.4, 164.0, 500.0})
        EXPECT_NEAR(*perdida_accesorios_mbar(q), bajo(q), 1e-12) << q;
    for (double q : {45.6, 46.0, 163.0, 163.4})
        EXPECT_NEAR(*perdida_accesorios_mbar(q), medio(q), 1e-12) << q;
    EXPECT_FALSE(perdida_accesorios_mbar(501));
    // At 10 l/h the term is 2 · (0.269 − 0.3369), slightly negative.
    EXPECT_NEAR(*perdida_accesorios_mbar(10), -0.1358, 1e-12);
}

TEST(Hidraulica, CircuitPressureDrop) {
    // 20 mm at 150 l/h over 100 m: 42.4 mbar of pipe and 17.22 of fittings.
    const PerdidaCarga a = perdida_carga_circuito(150, 100, true);
    EXPECT_DOUBLE_EQ(a.dp_mbar, 59.6);
    EXPECT_FALSE(a.fuera_de_tablas);
    // 16 mm at 5 l/h over 10 m: the fittings term is negative and so is the total.
    EXPECT_DOUBLE_EQ(perdida_carga_circuito(5, 10, false).dp_mbar, -0.3);
    // Above 500 l/h no drop can be given: 0, marked so that the caller warns.
    const PerdidaCarga fuera = perdida_carga_circuito(687.9, 80, false);
    EXPECT_DOUBLE_EQ(fuera.dp_mbar, 0);
    EXPECT_TRUE(fuera.fuera_de_tablas);
}

}  // namespace
}  // namespace calvidro
