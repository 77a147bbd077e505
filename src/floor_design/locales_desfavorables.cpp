#include "floor_design/locales_desfavorables.h"

namespace calvidro {

std::optional<LocalesDesfavorables> hallar_locales_desfavorables(
    const std::vector<LocalCandidato>& locales) {
    auto candidato = [](const LocalCandidato& l) {
        return l.id_local > 0 && l.wc == MarcaBano::no;
    };

    const LocalCandidato* uno = nullptr;
    for (const LocalCandidato& l : locales)
        if (candidato(l) && (!uno || l.wm2 > uno->wm2)) uno = &l;
    if (!uno) return std::nullopt;

    // The greatest resistance counts every room, bathrooms and unmarked rooms included.
    std::optional<double> r_max;
    for (const LocalCandidato& l : locales)
        if (l.id_local > 0 && (!r_max || l.r_pavimento_m2kw > *r_max)) r_max = l.r_pavimento_m2kw;

    const LocalCandidato* dos = nullptr;
    double mejor = 0;
    for (const LocalCandidato& l : locales) {
        if (l.id_local <= 0 || l.r_pavimento_m2kw != *r_max || !candidato(l)) continue;
        if (l.wm2 > mejor) {
            mejor = l.wm2;
            dos = &l;
        }
    }
    return LocalesDesfavorables{uno->id_local, dos ? dos->id_local : uno->id_local};
}

}  // namespace calvidro
