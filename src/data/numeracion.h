#pragma once
// Rooms are numbered on their floor, one room to each number (a wet room's floor is its
// project): the number a new room is offered, and when a number cannot be stored. Rows
// stored before the rule may share a number, and keep it.

#include <optional>
#include <vector>

namespace calvidro {

// The number a new room is offered: `propuesto`, or the next whole number above it, up to
// `maximo`, that no room of the floor holds (`de_la_planta`: their numbers); with none free
// up there, the first free one from 1. A floor without a free number gives `propuesto`,
// which storing then refuses.
long long numero_libre(long long propuesto, const std::vector<double>& de_la_planta,
                       long long maximo);

// The number a room takes on a floor it comes to without one of its own (a copy, a floor
// changed before any number was typed): the one after the floor's highest, 1 on an empty
// floor; past `maximo`, numero_libre's choice.
long long numero_siguiente_de_planta(const std::vector<double>& de_la_planta, long long maximo);

// Whether storing a room under `numero` would give it the number of another room of its
// floor (`otros`: their numbers). `guardado` is the number the room is stored with on that
// floor: keeping it is never refused, shared or not.
bool numero_repetido(double numero, const std::vector<double>& otros,
                     std::optional<double> guardado = std::nullopt);

}  // namespace calvidro
