#include "floor_design/emision.h"

#include <gtest/gtest.h>

#include <cmath>

#include "floor_design/locales_desfavorables.h"

namespace calvidro {
namespace {

const QString tubo16 = QStringLiteral("Tubo ZORV K-DURA S5 16mm.");
const QString tubo20 = QStringLiteral("Tubo ZORV K-DURA S5 20mm.");

TEST(Emision, ResistanceBandsAndTheirLines) {
    const struct {
        double r;
        double tope;
        int banda;
    } casos[] = {
        {0, tope_banda_diseno, 1},       {0.05, tope_banda_diseno, 1},
        {0.06, tope_banda_diseno, 2},    {0.099, tope_banda_diseno, 2},
        {0.0995, tope_banda_diseno, 3},  {0.12, tope_banda_diseno, 3},
        {0.15, tope_banda_diseno, 3},    {0.16, tope_banda_diseno, 3},
        {0.6, tope_banda_diseno, 3},     {0.61, tope_banda_diseno, 0},
        {-0.01, tope_banda_diseno, 0},   {0.12, tope_banda_impulsion, 3},
        {0.15, tope_banda_impulsion, 3}, {0.16, tope_banda_impulsion, 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(banda_resistencia(c.r, c.tope), c.banda) << c.r << " up to " << c.tope;

    // The lines of neighbouring bands meet where the bands meet: a_T is 1.188 at 0.05 and
    // 1.156 at 0.1 on either side. The lines are taken from a resistance inside each band.
    const auto banda1 = asignar_valores_curvas(0.02, 10);
    const auto banda2 = asignar_valores_curvas(0.07, 10);
    const auto banda3 = asignar_valores_curvas(0.3, 10);
    EXPECT_NEAR(banda1->a_at * 0.05 + banda1->b_at, 1.188, 1e-12);
    EXPECT_NEAR(banda2->a_at * 0.05 + banda2->b_at, 1.188, 1e-12);
    EXPECT_NEAR(banda2->a_at * 0.1 + banda2->b_at, 1.156, 1e-12);
    EXPECT_NEAR(banda3->a_at * 0.1 + banda3->b_at, 1.156, 1e-12);
}

TEST(Emision, PitchRowsAreFoundByTheirOwnPitchOrNotAtAll) {
    // 24.9 cm takes the 0.249 row, band 1: -0.12·R + 1.051.
    const auto l249 = asignar_valores_curvas(0.02, 24.9);
    ASSERT_TRUE(l249);
    EXPECT_DOUBLE_EQ(l249->a_ad, -0.12);
    EXPECT_DOUBLE_EQ(l249->b_ad, 1.051);
    EXPECT_DOUBLE_EQ(asignar_valores_curvas(0.02, 25)->b_ad, 1.051);
    EXPECT_DOUBLE_EQ(asignar_valores_curvas(0.07, 24.9)->b_ad, 1.05);
    EXPECT_DOUBLE_EQ(asignar_valores_curvas(0.07, 16.6)->b_ad, 1.041);
    EXPECT_DOUBLE_EQ(asignar_valores_curvas(0.2, 8.3)->b_ad, 1.0237);
    EXPECT_DOUBLE_EQ(asignar_valores_curvas(0.2, 33.2)->b_ad, 1.055);

    // Pitches built by adding steps still find their rows.
    const auto sumado = asignar_valores_curvas(0.02, 8.3 + 8.3 + 8.3);
    ASSERT_TRUE(sumado);
    EXPECT_DOUBLE_EQ(sumado->b_ad, 1.051);
    EXPECT_DOUBLE_EQ(asignar_valores_curvas(0.02, 16.6 + 8.3)->b_ad, 1.051);

    // A pitch or a resistance outside the tables is said so, never the previous lines.
    const struct {
        double r, paso;
        FalloDiseno fallo;
    } fuera[] = {
        {0.1, 12.5, FalloDiseno::paso_sin_coeficientes},
        {0.1, 8, FalloDiseno::paso_sin_coeficientes},
        {0.1, 0, FalloDiseno::paso_sin_coeficientes},
        {0.61, 10, FalloDiseno::resistencia_fuera_de_rango},
        {-0.01, 10, FalloDiseno::resistencia_fuera_de_rango},
    };
    for (const auto& c : fuera) {
        const auto l = asignar_valores_curvas(c.r, c.paso);
        ASSERT_FALSE(l) << c.r << " / " << c.paso;
        EXPECT_EQ(l.fallo(), c.fallo) << c.r << " / " << c.paso;
    }
}

TEST(Emision, CharacteristicEquationWorkedExample) {
    const auto f16 = factores_emision(0.1, 10, false);
    ASSERT_TRUE(f16);
    EXPECT_NEAR(f16->at, 1.156, 1e-12);
    EXPECT_NEAR(f16->ad, 1.022, 1e-12);
    EXPECT_NEAR(f16->mt, -1.0 / 3, 1e-12);
    EXPECT_EQ(f16->md, -1);
    EXPECT_NEAR(f16->ab, 0.598, 0.0005);
    EXPECT_NEAR(f16->kh_w_m2k, 3.735, 0.0005);

    const auto salto = salto_medio_logaritmico_k(45, 40, 20);
    ASSERT_TRUE(salto);
    EXPECT_NEAR(*salto, 22.41, 0.005);
    EXPECT_NEAR(f16->kh_w_m2k * *salto, 83.70, 0.005);

    const auto f20 = factores_emision(0.1, 10, true);
    EXPECT_EQ(f20->md, 0);
    EXPECT_NEAR(f20->kh_w_m2k, 3.818, 0.0005);
}

TEST(Emision, ExponentsByPitchAndPipe) {
    EXPECT_EQ(factores_emision(0.1, 7.5, false)->mt, 0);  // a_T has no influence
    EXPECT_NEAR(factores_emision(0.1, 30, false)->mt, -3, 1e-12);
    for (const char* n : {"Tubo ZORV K-DURA S5 20mm.", "Tubo ZORV PE-Xc 20mm."})
        EXPECT_TRUE(es_tubo_20mm(QString::fromUtf8(n))) << n;
    for (const char* n :
         {"Tubo ZORV K-DURA S5 16mm.", "Tubo ZORV PE-Xc 16mm.", "tubo zorv pe-xc 20mm.", ""})
        EXPECT_FALSE(es_tubo_20mm(QString::fromUtf8(n))) << n;
    // With a 20 mm pipe a_D drops out; with a 16 mm pipe K_H is divided by it.
    const auto f16 = factores_emision(0.05, 20, false);
    const auto f20 = factores_emision(0.05, 20, true);
    EXPECT_NEAR(f20->kh_w_m2k / f16->kh_w_m2k, f16->ad, 1e-12);
}

TEST(Emision, NoEmissionWithoutALogarithmicDifference) {
    for (double impulsion : {25.0, 24.0, 20.0}) {
        const auto p = potencia_emitida_w(20, 0.1, 10, false, impulsion, 20);
        ASSERT_FALSE(p) << impulsion;
        EXPECT_EQ(p.fallo(), FalloDiseno::impulsion_insuficiente);
    }
    EXPECT_DOUBLE_EQ(*potencia_emitida_w(10, 0.1, 10, false, 45, 20), 837);  // 83.70 W/m²
}

TEST(ImpulsionRequerida, WorkedExampleAndRefusals) {
    const auto t = impulsion_requerida_c(0.1, 80, 20, 10, false);
    ASSERT_TRUE(t);
    EXPECT_NEAR(*t, 44.01, 0.005);
    // On the way: A = 5 · K_H / q = 0.233 and E = 1.263.
    const double a = 5 * factores_emision(0.1, 10, false, tope_banda_impulsion)->kh_w_m2k / 80;
    EXPECT_NEAR(a, 0.233, 0.0005);
    EXPECT_NEAR(std::pow(2.718281828, a), 1.263, 0.0005);
    // Solving back: at the required temperature the floor gives exactly the demand.
    const auto salto = salto_medio_logaritmico_k(*t, *t - 5, 20);
    EXPECT_NEAR(factores_emision(0.1, 10, false)->kh_w_m2k * *salto, 80, 1e-6);

    // A tiny demand needs little more than 5 K over the room, never inf/inf.
    EXPECT_NEAR(*impulsion_requerida_c(0.1, 1e-3, 20, 10, false), 25, 1e-9);

    const struct {
        double r, q, paso;
        FalloDiseno fallo;
    } casos[] = {
        {0.1, 0, 10, FalloDiseno::sin_demanda},
        {0.1, -5, 10, FalloDiseno::sin_demanda},
        {0.16, 80, 10, FalloDiseno::resistencia_fuera_de_rango},  // the design would take it
        {0.1, 80, 12.5, FalloDiseno::paso_sin_coeficientes},
        {0.1, 1e20, 10, FalloDiseno::datos_no_validos},  // would need an infinite supply
    };
    for (const auto& c : casos) {
        const auto r = impulsion_requerida_c(c.r, c.q, 20, c.paso, false);
        ASSERT_FALSE(r) << c.r << " " << c.q;
        EXPECT_EQ(r.fallo(), c.fallo) << c.r << " " << c.q;
    }
    EXPECT_TRUE(impulsion_requerida_c(0.15, 80, 20, 24.9, false));
}

TEST(LocalesDesfavorables, RoomOneNeedsMostRoomTwoHasTheMostInsulatingCovering) {
    using M = MarcaBano;
    const struct {
        const char* caso;
        std::vector<LocalCandidato> locales;
        long long uno, dos;
    } casos[] = {
        {"living room, bedroom and bathroom",
         {{1, M::no, 80, 0.10}, {2, M::no, 60, 0.15}, {3, M::si, 95, 0.01}},
         1,
         2},
        {"tie on W/m²: the first",
         {{1, M::no, 60, 0.1}, {2, M::no, 80, 0.1}, {3, M::no, 80, 0.1}},
         2,
         2},
        {"bathroom of equal W/m² before it", {{1, M::si, 80, 0.05}, {2, M::no, 80, 0.05}}, 2, 2},
        {"greatest resistance shared with a needier bathroom",
         {{1, M::no, 90, 0.05}, {2, M::si, 120, 0.15}, {3, M::no, 40, 0.15}},
         1,
         3},
        {"two rooms share the resistance and the W/m²",
         {{1, M::no, 90, 0.05}, {2, M::no, 50, 0.15}, {3, M::no, 50, 0.15}},
         1,
         2},
        {"unmarked room is never chosen but counts for the resistance",
         {{1, M::sin_valor, 200, 0.15}, {2, M::no, 70, 0.1}},
         2,
         2},
        {"one room is both", {{1, M::no, 50, 0.05}, {2, M::no, 90, 0.12}}, 2, 2},
        {"no room 2: room 1 stands in", {{1, M::no, 90, 0.05}, {2, M::si, 60, 0.15}}, 1, 1},
        {"a room without demand is never room 2",
         {{1, M::no, 90, 0.05}, {2, M::no, 0, 0.15}},
         1,
         1},
        {"rows without a room are left out", {{0, M::no, 500, 0.3}, {4, M::no, 30, 0.02}}, 4, 4},
    };
    for (const auto& c : casos) {
        const auto r = hallar_locales_desfavorables(c.locales);
        ASSERT_TRUE(r) << c.caso;
        EXPECT_EQ(r->id_local1, c.uno) << c.caso;
        EXPECT_EQ(r->id_local2, c.dos) << c.caso;
    }
    EXPECT_FALSE(hallar_locales_desfavorables({{1, MarcaBano::si, 90, 0.1}}));
    EXPECT_FALSE(hallar_locales_desfavorables({}));
}

}  // namespace
}  // namespace calvidro
