#include "data/numeracion.h"

#include <algorithm>
#include <set>

namespace calvidro {

long long numero_libre(long long propuesto, const std::vector<double>& de_la_planta,
                       long long maximo) {
    const std::set<double> ocupados(de_la_planta.begin(), de_la_planta.end());
    const auto libre = [&](long long n) { return !ocupados.contains(static_cast<double>(n)); };
    // Each step up passes a held number, so the search ends within the floor's rooms.
    for (long long n = propuesto; n <= maximo; ++n)
        if (libre(n)) return n;
    for (long long n = 1; n < std::min(propuesto, maximo + 1); ++n)
        if (libre(n)) return n;
    return propuesto;
}

bool numero_repetido(double numero, const std::vector<double>& otros,
                     std::optional<double> guardado) {
    if (guardado && *guardado == numero) return false;
    return std::find(otros.begin(), otros.end(), numero) != otros.end();
}

}  // namespace calvidro
