#pragma once
// The two rooms that fix the project's supply temperature: room 1 needs the most heat per m²,
// room 2 is the neediest among the rooms with the most insulating floor covering.

#include <optional>
#include <vector>

namespace calvidro {

enum class MarcaBano {
    si,         // wc = "1"
    no,         // any other value
    sin_valor,  // empty: neither a bathroom nor a candidate
};

// A room's values from the per-room working table, in the table's row order.
struct LocalCandidato {
    long long id_local = 0;
    MarcaBano wc = MarcaBano::no;
    double wm2 = 0;  // W/m²
    double r_pavimento_m2kw = 0;
};

struct LocalesDesfavorables {
    long long id_local1 = 0;
    long long id_local2 = 0;
};

// Nothing when no room qualifies as room 1 (every room a bathroom). When no room qualifies
// as room 2, room 1 stands in for it.
std::optional<LocalesDesfavorables> hallar_locales_desfavorables(
    const std::vector<LocalCandidato>& locales);

}  // namespace calvidro
