#include "recorrido/dejar_proyecto.h"

#include <QObject>
#include <QPointer>
#include <algorithm>
#include <utility>
#include <vector>

#include "data/estado.h"
#include "recorrido/anfitrion.h"
#include "recorrido/paso_asistente.h"

namespace calvidro {

namespace {

struct GuardadoAlDejar {
    QPointer<QObject> paso;
    std::function<bool()> guardar;
};

std::vector<GuardadoAlDejar>& guardados() {
    static std::vector<GuardadoAlDejar> g;
    return g;
}

}  // namespace

void guardar_al_dejar_proyecto(QObject* paso, std::function<bool()> guardar) {
    auto& g = guardados();
    std::erase_if(g, [](const GuardadoAlDejar& x) { return x.paso.isNull(); });
    g.push_back({paso, std::move(guardar)});
}

bool guardar_pasos_al_dejar() {
    const std::vector<PasoAsistente*> abiertos = pasos_abiertos();
    // A copy: a store may show a message, whose event loop may open or close a step.
    const std::vector<GuardadoAlDejar> g = guardados();
    for (const GuardadoAlDejar& x : g) {
        if (!x.paso || std::find(abiertos.begin(), abiertos.end(), x.paso.data()) == abiertos.end())
            continue;
        if (!x.guardar()) return false;
    }
    return true;
}

void dejar_proyecto_ausente() {
    cerrar_pasos_abiertos();
    // Whatever the steps' own leave rules keep, nothing of a project that is gone stays.
    abandonar_proyecto(estado(), GrupoPaso::principal);
    ocultar_linea_proyecto();
    menu_sin_pasos();
}

}  // namespace calvidro
