#include "summary/rollos.h"

#include <gtest/gtest.h>

namespace calvidro {
namespace {

std::vector<CircuitoRollo> circuitos(std::initializer_list<double> metros) {
    std::vector<CircuitoRollo> v;
    int32_t id = 1;
    for (double m : metros) v.push_back({id++, QStringLiteral("0-1"), QStringLiteral("Salón"), m});
    return v;
}

// Each roll as its circuits' lengths, in packing order.
std::vector<std::vector<double>> rollos(const Empaquetado& e) {
    std::vector<std::vector<double>> r(static_cast<size_t>(e.n_rollos));
    for (const LineaRollo& l : e.lineas)
        r.at(static_cast<size_t>(l.n_rollo - 1)).push_back(l.circuito.metros);
    return r;
}

TEST(Rollos, PacksFirstFitInStoredOrder) {
    struct Caso {
        std::initializer_list<double> metros;
        std::vector<std::vector<double>> esperado;
    };
    const std::vector<std::pair<std::vector<double>, std::vector<std::vector<double>>>> casos = {
        {{120, 90, 70, 50, 30}, {{120, 70}, {90, 50, 30}}},
        {{150, 50}, {{150}, {50}}},  // an exact fit is no fit
        {{100, 100}, {{100}, {100}}},
        {{80}, {{80}}},
        {{250, 30, 40}, {{250}, {30, 40}}},  // longer than the roll: a roll of its own
        {{30, 250, 40}, {{30, 40}, {250}}},
        {{0, 60, 0}, {{60}}},  // 0 m circuits take no pipe
        {{}, {}},
    };
    for (const auto& [metros, esperado] : casos) {
        std::vector<CircuitoRollo> v;
        int32_t id = 1;
        for (double m : metros) v.push_back({id++, {}, {}, m});
        const Empaquetado e = empaquetar_rollos(v, 200);
        EXPECT_EQ(rollos(e), esperado) << ::testing::PrintToString(metros);
        EXPECT_EQ(e.n_rollos, static_cast<int32_t>(esperado.size()));
    }
}

TEST(Rollos, TotalsAndTheCircuitsTooLongForARoll) {
    const Empaquetado e = empaquetar_rollos(circuitos({120, 90, 70, 200, 50, 30, 260}), 200);
    ASSERT_EQ(e.n_rollos, 4);
    const auto t = totales_rollos(e, 200);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_DOUBLE_EQ(t[0].usada, 190);
    EXPECT_DOUBLE_EQ(t[0].resto, 10);
    EXPECT_DOUBLE_EQ(t[1].usada, 170);
    EXPECT_DOUBLE_EQ(t[1].resto, 30);
    EXPECT_DOUBLE_EQ(t[2].usada, 200);
    EXPECT_DOUBLE_EQ(t[3].resto, -60);
    ASSERT_EQ(e.mas_largos.size(), 2u);
    EXPECT_EQ(e.mas_largos[0].id_circuito, 4);
    EXPECT_EQ(e.mas_largos[1].id_circuito, 7);
    // Every circuit placed once, with its own data.
    EXPECT_EQ(e.lineas.size(), 7u);
    EXPECT_EQ(e.lineas[1].circuito.id_circuito, 3);
    EXPECT_EQ(e.lineas[1].circuito.denom_local, QStringLiteral("Salón"));
}

TEST(Rollos, AFractionalRestIsRoundedHalfToEvenBeforeTheNextFit) {
    // 200 − 99.5 = 100.5 → 100, so a 100 m circuit no longer fits.
    const Empaquetado e = empaquetar_rollos(circuitos({99.5, 100}), 200);
    EXPECT_EQ(e.n_rollos, 2);
}

}  // namespace
}  // namespace calvidro
