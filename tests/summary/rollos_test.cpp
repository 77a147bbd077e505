#include "summary/rollos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>

#include "plataforma/numeros.h"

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
        // Longer than the roll: cut from as many rolls of its own as it needs.
        {{250, 30, 40}, {{200}, {50}, {30, 40}}},
        {{30, 250, 40}, {{30, 40}, {200}, {50}}},
        {{400, 10}, {{200}, {200}, {10}}},
        {{200, 10}, {{200}, {10}}},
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
        // The rolls hold every metre of the circuits.
        double metros_circuitos = 0;
        for (double m : metros) metros_circuitos += std::max(m, 0.0);
        EXPECT_GE(e.n_rollos * 200.0, metros_circuitos);
    }
}

TEST(Rollos, TotalsAndTheCircuitsTooLongForARoll) {
    const Empaquetado e = empaquetar_rollos(circuitos({120, 90, 70, 200, 50, 30, 260}), 200);
    ASSERT_EQ(e.n_rollos, 5);
    const auto t = totales_rollos(e, 200);
    ASSERT_EQ(t.size(), 5u);
    EXPECT_DOUBLE_EQ(t[0].usada, 190);
    EXPECT_DOUBLE_EQ(t[0].resto, 10);
    EXPECT_DOUBLE_EQ(t[1].usada, 170);
    EXPECT_DOUBLE_EQ(t[1].resto, 30);
    EXPECT_DOUBLE_EQ(t[2].usada, 200);
    // The 260 m circuit: a whole roll and 60 m of the next, whose rest nothing else takes.
    EXPECT_DOUBLE_EQ(t[3].usada, 200);
    EXPECT_DOUBLE_EQ(t[3].resto, 0);
    EXPECT_DOUBLE_EQ(t[4].usada, 60);
    EXPECT_DOUBLE_EQ(t[4].resto, 140);
    ASSERT_EQ(e.mas_largos.size(), 2u);
    EXPECT_EQ(e.mas_largos[0].id_circuito, 4);
    EXPECT_EQ(e.mas_largos[1].id_circuito, 7);
    EXPECT_DOUBLE_EQ(e.mas_largos[1].metros, 260);
    // Every circuit placed once with its own data, the long one once in each of its rolls.
    EXPECT_EQ(e.lineas.size(), 8u);
    EXPECT_EQ(e.lineas[1].circuito.id_circuito, 3);
    EXPECT_EQ(e.lineas[1].circuito.denom_local, QStringLiteral("Salón"));
    EXPECT_EQ(e.lineas[6].circuito.id_circuito, 7);
    EXPECT_EQ(e.lineas[7].circuito.id_circuito, 7);
    EXPECT_EQ(e.lineas[7].n_rollo, 5);
}

TEST(Rollos, AFractionalRestIsRoundedHalfToEvenBeforeTheNextFit) {
    // 200 − 99.5 = 100.5 → 100, so a 100 m circuit no longer fits.
    const Empaquetado e = empaquetar_rollos(circuitos({99.5, 100}), 200);
    EXPECT_EQ(e.n_rollos, 2);
}

// First fit read plainly: each roll scans every circuit left, in stored order.
std::vector<std::vector<double>> primer_hueco(const std::vector<double>& metros, double largo) {
    std::vector<std::vector<double>> r;
    std::vector<double> quedan;
    for (double m : metros)
        if (m > 0) quedan.push_back(m);
    std::vector<bool> puesto(quedan.size(), false);
    for (size_t i = 0; i < quedan.size(); ++i) {
        if (puesto[i]) continue;
        puesto[i] = true;
        if (quedan[i] >= largo) {
            const int n = static_cast<int>(std::ceil(quedan[i] / largo));
            for (int k = 0; k + 1 < n; ++k) r.push_back({largo});
            r.push_back({quedan[i] - (n - 1) * largo});
            continue;
        }
        r.push_back({quedan[i]});
        double resto = redondeo_par(largo - quedan[i]);
        for (size_t j = i + 1; j < quedan.size(); ++j)
            if (!puesto[j] && resto - quedan[j] > 0) {
                puesto[j] = true;
                resto = redondeo_par(resto - quedan[j]);
                r.back().push_back(quedan[j]);
            }
    }
    return r;
}

// Thousands of circuits of every kind of length pack as the plain scan packs them.
TEST(Rollos, ManyCircuitsPackAsThePlainScan) {
    std::mt19937 azar(7);
    const double largos[] = {0.5, 1,   2.5, 9.75,  12,  30.3, 40, 55.5, 99.5,
                             100, 119, 150, 199.5, 200, 240,  0,  -3};
    for (const int32_t rollo : {100, 200, 240}) {
        for (const int n : {1, 50, 3000}) {
            std::vector<double> metros;
            std::uniform_int_distribution<size_t> elegir(0, std::size(largos) - 1);
            std::uniform_int_distribution<int> entero(1, 130);
            for (int i = 0; i < n; ++i)
                metros.push_back(i % 3 == 0 ? largos[elegir(azar)] : entero(azar));
            std::vector<CircuitoRollo> v;
            int32_t id = 1;
            for (double m : metros) v.push_back({id++, {}, {}, m});
            EXPECT_EQ(rollos(empaquetar_rollos(v, rollo)), primer_hueco(metros, rollo))
                << rollo << " " << n;
        }
    }
}

}  // namespace
}  // namespace calvidro
