#include "recorrido/pasos.h"

#include <map>

namespace calvidro {

namespace {

struct Registro {
    AperturaPaso abrir;
    AperturaPaso volver;
};

std::map<Paso, Registro>& registros() {
    static std::map<Paso, Registro> r;
    return r;
}

}  // namespace

void registrar(Paso paso, AperturaPaso abrir, AperturaPaso volver) {
    registros()[paso] = {std::move(abrir), std::move(volver)};
}

bool registrado(Paso paso) {
    const auto it = registros().find(paso);
    return it != registros().end() && it->second.abrir;
}

bool abrir(Paso paso) {
    const auto it = registros().find(paso);
    if (it == registros().end() || !it->second.abrir) return false;
    // A copy: the opening may register again (a test that resets the road).
    const AperturaPaso f = it->second.abrir;
    return f();
}

bool volver(Paso paso) {
    const auto it = registros().find(paso);
    if (it == registros().end()) return false;
    const AperturaPaso f = it->second.volver ? it->second.volver : it->second.abrir;
    return f && f();
}

}  // namespace calvidro
