#include "data/numeracion.h"

#include <algorithm>
#include <cmath>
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

long long numero_siguiente_de_planta(const std::vector<double>& de_la_planta, long long maximo) {
    long long mayor = 0;
    for (double n : de_la_planta)
        if (n > 0)  // a number past `maximo` counts as `maximo`, which it leaves no room above
            mayor = std::max(mayor, static_cast<long long>(
                                        std::floor(std::min(n, static_cast<double>(maximo)))));
    // Above the highest number every number is free: no set is needed to find it.
    if (mayor < maximo) return mayor + 1;
    return numero_libre(mayor + 1, de_la_planta, maximo);
}

bool numero_repetido(double numero, const std::vector<double>& otros,
                     std::optional<double> guardado) {
    if (guardado && *guardado == numero) return false;
    return std::find(otros.begin(), otros.end(), numero) != otros.end();
}

}  // namespace calvidro
