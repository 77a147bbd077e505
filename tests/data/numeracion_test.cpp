#include "data/numeracion.h"

#include <gtest/gtest.h>

#include <vector>

namespace calvidro {
namespace {

TEST(Numeracion, ANewRoomIsOfferedTheNextNumberNoRoomOfItsFloorHolds) {
    const struct {
        long long propuesto;
        std::vector<double> planta;
        long long maximo;
        long long ofrecido;
    } casos[] = {
        {1, {}, 999999, 1},
        {2, {1, 3}, 999999, 2},           // free: as proposed
        {2, {1, 2, 3, 4}, 999999, 5},     // room 1 shown among 1 to 4
        {2, {4, 2, 1, 3, 2}, 999999, 5},  // in any order, shared ones too
        {3, {1, 2, 3, 5}, 999999, 4},     // the first gap above
        {2, {2.5, 1}, 999999, 2},         // a fraction holds no whole number
        {4, {3, 4}, 4, 1},                // none free up to the end: the first from 1
        {32767, {1, 32767}, 32767, 2},
        {3, {1, 2, 3}, 3, 3},  // a floor without a free number
    };
    for (const auto& c : casos)
        EXPECT_EQ(numero_libre(c.propuesto, c.planta, c.maximo), c.ofrecido)
            << c.propuesto << " of " << c.planta.size();
}

TEST(Numeracion, ARoomComingToAFloorWithoutANumberTakesTheOneAfterItsHighest) {
    const struct {
        std::vector<double> planta;
        long long maximo;
        long long siguiente;
    } casos[] = {
        {{}, 999999, 1},         // an empty floor
        {{1, 2, 3}, 999999, 4},  // typed floor by floor
        {{3, 1, 2}, 999999, 4},  // in any order
        {{1, 3}, 999999, 4},     // after the highest, not into a gap
        {{2.5, 1}, 999999, 3},   // a fraction: the next whole number
        {{-2, 0}, 999999, 1},    // none above zero
        {{3, 4}, 4, 1},          // the highest at the end: the first free from 1
        {{1, 2, 3}, 3, 4},       // a full floor: storing refuses it
        {{1e12, 1}, 999999, 2},  // beyond the field's range
    };
    for (const auto& c : casos)
        EXPECT_EQ(numero_siguiente_de_planta(c.planta, c.maximo), c.siguiente)
            << c.planta.size() << " rooms, up to " << c.maximo;
}

TEST(Numeracion, ANumberAnotherRoomOfTheFloorHoldsIsRefusedUnlessStoredSo) {
    const struct {
        double numero;
        std::vector<double> otros;
        std::optional<double> guardado;
        bool repetido;
    } casos[] = {
        {2, {}, std::nullopt, false},
        {2, {1, 3}, std::nullopt, false},
        {2, {1, 2}, std::nullopt, true},
        {2.5, {2.5}, std::nullopt, true},
        {2, {2.5}, std::nullopt, false},
        {2, {1, 2}, 2.0, false},  // stored so before the rule: kept
        {2, {1, 2}, 3.0, true},   // typed now
        {3, {1, 2}, 2.0, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(numero_repetido(c.numero, c.otros, c.guardado), c.repetido)
            << c.numero << " " << (c.guardado ? *c.guardado : -1);
}

}  // namespace
}  // namespace calvidro
