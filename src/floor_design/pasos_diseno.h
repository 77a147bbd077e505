#pragma once
// The set-up and design steps of the floor circuits, as the road opens them.

namespace calvidro {

void registrar_pasos_diseno();

}  // namespace calvidro
