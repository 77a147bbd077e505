#pragma once
// The summary steps of the conventional floor, as the road opens them.

namespace calvidro {

void registrar_pasos_resumen();

}  // namespace calvidro
