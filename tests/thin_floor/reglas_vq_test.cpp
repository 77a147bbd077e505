/*
 * Checks the thin floor's calculation rules as plain functions with no database behind them. A
 * floor resistance and a pitch choose a class; from that class come the water temperature a room
 * asks for and the fits for circuit area, emission and surface temperature. Those fits feed the
 * circuit count, and the count feeds the full figures of a room. The numbers of a later test rest
 * on those of earlier ones, so a changed coefficient or rounding shows first in the fits and then
 * in the worked room.
 */
#include "thin_floor/reglas_vq.h"

#include <gtest/gtest.h>

#include <cmath>

namespace calvidro {
namespace {

// Bands are closed intervals with gaps between them: 0.04 belongs to the first and 0.05 to the
// second, while 0.045 is refused rather than moved to a neighbour. A pitch must match one of three
// values, so 7.4999 is refused too, with a failure of its own.
TEST(ClaseVq, BandsIncludeTheirBoundsAndLeaveTheGapsOut) {
    struct Caso {
        double r;
        bool clasificado;
        int banda;
    };
    for (const Caso& c : {Caso{0, true, 0},
                          {0.04, true, 0},
                          {0.045, false, 0},
                          {0.05, true, 1},
                          {0.09, true, 1},
                          {0.095, false, 0},
                          {0.1, true, 2},
                          {0.15, true, 2},
                          {0.16, false, 0},
                          {-0.01, false, 0}}) {
        const Calculo<ClaseVq> k = clase_vq(c.r, 7.5);
        EXPECT_EQ(k.ok(), c.clasificado) << c.r;
        if (k && c.clasificado) {
            EXPECT_EQ(k->banda, c.banda) << c.r;
        }
        if (!c.clasificado) {
            EXPECT_EQ(k.fallo(), FalloDiseno::resistencia_fuera_de_rango);
        }
    }
    for (double p : {7.5, 15.0, 22.5}) EXPECT_TRUE(clase_vq(0.02, p).ok()) << p;
    for (double p : {0.0, 10.0, 7.4999, 20.0}) {
        EXPECT_EQ(clase_vq(0.02, p).fallo(), FalloDiseno::paso_sin_coeficientes) << p;
        EXPECT_FALSE(paso_vq_aceptado(p));
    }
}

// The expected values fit room temperature plus excess plus 2.5, rounded half to even. For 80
// W/m², 20 + 10.8 + 2.5 = 33.3 gives 33. With no demand, 22.5 goes down to 22 but 23.5 goes up to
// 24.
TEST(ImpulsionVq, RoomTemperatureFromItsDemandAndTheCapOfItsClass) {
    struct Caso {
        double wm2;
        double tamb;
        int esperada;
    };
    // Band 1 at 7.5 cm: K 7.4, cap 12.27.
    for (const Caso& c :
         {Caso{80, 20, 33}, {100, 20, 35}, {0, 20, 22}, {0, 21, 24}, {12.26 * 7.4, 20, 35}}) {
        const Calculo<int> t = impulsion_local_vq(0.02, 7.5, c.wm2, c.tamb);
        ASSERT_TRUE(t.ok());
        EXPECT_EQ(*t, c.esperada) << c.wm2;
    }
    // The two members are indexes from 0, band then pitch, so {0, 0} is what the comments here
    // call band 1 at 7.5 cm.
    const ClaseVq b1{0, 0};
    EXPECT_DOUBLE_EQ(exceso_impulsion_vq(b1, 80), 10.8);
    EXPECT_DOUBLE_EQ(exceso_impulsion_vq(b1, 100), 12.27);         // capped, its two decimals kept
    // The cap is compared before rounding: 12.26 is under 12.27, so it is rounded to 12.3 and ends
    // slightly above the cap. Rounding first would give 12.27 here.
    EXPECT_DOUBLE_EQ(exceso_impulsion_vq(b1, 12.26 * 7.4), 12.3);  // below the cap, rounded up
    // Every class has its own K: third band at 22.5 cm, 50 W/m² → 17.47 → 17.5 K.
    EXPECT_DOUBLE_EQ(exceso_impulsion_vq({2, 2}, 50), 17.5);
    EXPECT_EQ(impulsion_local_vq(0.045, 7.5, 80, 20).fallo(),
              FalloDiseno::resistencia_fuera_de_rango);
}

// 33.5 and 34.5 both give 34, where rounding halves up would turn the second into 35. Without
// rooms there is no average, so the result is empty instead of a zero temperature.
TEST(ImpulsionVq, ProjectTemperatureAveragesTheRoundedRoomsHalvesToEven) {
    EXPECT_EQ(impulsion_proyecto_vq({33, 34}), 34);
    EXPECT_EQ(impulsion_proyecto_vq({34, 35}), 34);
    EXPECT_EQ(impulsion_proyecto_vq({36, 36, 36}), 36);
    EXPECT_EQ(impulsion_proyecto_vq({}), std::nullopt);
}

TEST(AjustesVq, TheLogFitsAtThirtyFiveDegreesWithThePrintedCoefficients) {
    const double l = std::log(35.0);
    // {band, pitch, area c, area b, wm2 c, wm2 b, ts c, ts b}
    struct Fila {
        int banda, paso;
        double ac, ab, ec, eb, tc, tb;
    };
    // The b columns of emission and surface temperature are subtracted while that of the area is
    // added. The area's slope is negative, so hotter water means smaller circuits and more of
    // them.
    const Fila filas[] = {
        {0, 0, -7.4924, 30.292, 242.34, 748.38, 19.987, 41.02},
        {0, 1, -11.718, 47.388, 184.2, 569.76, 15.462, 27.235},
        {0, 2, -15.699, 63.48, 141.74, 437.57, 12.246, 17.338},
        {1, 0, -9.13, 36.917, 176.58, 545.06, 15.214, 26.493},
        {1, 1, -13.878, 56.115, 141.74, 438.57, 12.246, 17.438},
        {1, 2, -18.286, 73.94, 112.05, 346.02, 10.06, 10.781},
        {2, 0, -10.638, 43.005, 139.06, 429.06, 12.256, 17.452},
        {2, 1, -15.841, 64.062, 113.49, 350.59, 9.9268, 10.238},
        {2, 2, -20.987, 84.739, 92.876, 286.97, 8.3803, 5.6038},
    };
    for (const Fila& f : filas) {
        const ClaseVq c{f.banda, f.paso};
        EXPECT_DOUBLE_EQ(area_circuito_vq(c, 35), f.ac * l + f.ab) << f.banda << f.paso;
        EXPECT_DOUBLE_EQ(emision_m2_vq(c, 35), f.ec * l - f.eb) << f.banda << f.paso;
        EXPECT_DOUBLE_EQ(temp_superficie_vq(c, 35), f.tc * l - f.tb) << f.banda << f.paso;
    }
    EXPECT_NEAR(area_circuito_vq({0, 0}, 35), 3.654, 0.0005);
    EXPECT_NEAR(emision_m2_vq({0, 0}, 35), 113.22, 0.005);
    EXPECT_DOUBLE_EQ(metros_por_m2_vq({0, 0}), 13.3);
    EXPECT_DOUBLE_EQ(metros_por_m2_vq({1, 1}), 6.4);
    EXPECT_DOUBLE_EQ(metros_por_m2_vq({2, 2}), 4.4);
    // 12 m² in 4 circuits is 3 m² each, at 13.3 m per m² 39.9 m, plus 5 m to the collector and 5 m
    // back: 49.9, rounded to 50.
    EXPECT_EQ(longitud_circuito_vq(4, 12, {0, 0}, 5), 50);  // 10 + 39.9
}

// An exact 2 becomes 2.5 and falls to 2, but an exact 3 becomes 3.5 and rises to 4, so the same
// exact fit may or may not gain a circuit. Replacing this with a plain ceiling would change stored
// designs.
TEST(CircuitosVq, CountRoundsHalfToEvenAfterAddingAHalf) {
    EXPECT_EQ(*circuitos_necesarios_vq(7.4, 3.7), 2);   // exactly 2
    EXPECT_EQ(*circuitos_necesarios_vq(11.1, 3.7), 4);  // exactly 3
    EXPECT_EQ(*circuitos_necesarios_vq(12, 3.654), 4);
    EXPECT_EQ(*circuitos_necesarios_vq(0, 3.7), 0);
    EXPECT_EQ(circuitos_necesarios_vq(12, 0.04).fallo(), FalloDiseno::demasiados_circuitos);
    EXPECT_EQ(*circuitos_local_vq(12, 0.02, 7.5, 35, std::nullopt), 4);
    EXPECT_EQ(*circuitos_local_vq(12, 0.02, 7.5, 35, 7), 7);
    // A typed count replaces the calculated one, but the class is still required: 7 circuits are
    // refused on a resistance of 0.16.
    EXPECT_FALSE(circuitos_local_vq(12, 0.16, 7.5, 35, 7).ok());
}

TEST(CircuitosVq, TheWorkedRoomAndItsDeficit) {
    LocalVq l;
    l.superficie_m2 = 12;
    l.r_pavimento = 0.02;
    l.paso_cm = 7.5;
    l.d_colector_m = 5;
    l.w_total = 1200;
    const CircuitosVq c = calcular_local_vq(l, 35, 4, CaudalPerdida::entero);
    EXPECT_EQ(c.n, 4);
    EXPECT_DOUBLE_EQ(c.m2_circuito, 3);
    EXPECT_EQ(c.l_circuito_m, 50);
    // 113.22 W/m² over 12 m² is 1358.6, rounded to 1359. That exceeds the 1200 W load, so w_rest
    // stays 0 instead of showing the surplus; a load of 1500 gives 1359 - 1500 = -141.
    EXPECT_EQ(c.w_emitidos, 1359);
    EXPECT_DOUBLE_EQ(c.caudal_lh, 44.9);
    EXPECT_EQ(c.dp_mbar, 87);  // from 45 l/h
    EXPECT_DOUBLE_EQ(c.tsuperficie, 30);
    EXPECT_DOUBLE_EQ(c.litros, 9.8);
    EXPECT_EQ(c.w_rest, 0);
    l.w_total = 1500;
    EXPECT_EQ(calcular_local_vq(l, 35, 4, CaudalPerdida::entero).w_rest, -141);
    // The results grid's flow of one decimal gives its own drop: 44.9^1.7506 × 0.00222 × 50.
    EXPECT_EQ(calcular_local_vq(l, 35, 4, CaudalPerdida::un_decimal).dp_mbar, 87);
}

// A count of zero must not reach the division of area by circuits, and a negative emission must
// not become a negative flow raised to a fractional power, which would be NaN.
TEST(CircuitosVq, NoEmissionNoCircuitsAndNoClassGiveZerosNeverNaN) {
    LocalVq l;
    l.superficie_m2 = 10;
    l.r_pavimento = 0.02;
    l.paso_cm = 7.5;
    l.d_colector_m = 3;
    l.w_total = 0;
    // At 20 ºC the fit emits less than nothing.
    const CircuitosVq frio = calcular_local_vq(l, 20, 2, CaudalPerdida::entero);
    EXPECT_EQ(frio.w_emitidos, 0);
    EXPECT_EQ(frio.caudal_lh, 0);
    EXPECT_EQ(frio.dp_mbar, 0);
    EXPECT_EQ(frio.w_rest, 0);
    EXPECT_EQ(frio.n, 2);
    EXPECT_FALSE(std::isnan(frio.tsuperficie));
    const CircuitosVq cero = calcular_local_vq(l, 35, 0, CaudalPerdida::entero);
    EXPECT_EQ(cero.n, 0);
    EXPECT_EQ(cero.l_circuito_m, 0);
    EXPECT_EQ(cero.w_emitidos, 0);
    // With no class there are no coefficients, so the 3 circuits asked for come back as none.
    l.r_pavimento = 0.16;
    EXPECT_EQ(calcular_local_vq(l, 35, 3, CaudalPerdida::entero).n, 0);
}

}  // namespace
}  // namespace calvidro
