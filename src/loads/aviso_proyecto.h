#pragma once
// What a step tells the user before it acts on the open project, when another user has
// deleted it, renumbered it or deleted some of its rooms meanwhile.

#include <optional>

#include "loads/temporal.h"

namespace calvidro {

// comprobar_proyecto_abierto with its warning shown; nothing (the user told) when the
// database cannot be read. The step goes on unless the project is gone.
std::optional<ProyectoComprobado> avisar_proyecto_abierto(EstadoAplicacion& e);

}  // namespace calvidro
