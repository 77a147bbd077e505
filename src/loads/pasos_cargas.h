#pragma once
// The steps of the rooms and their heat loads, as the road opens them.

namespace calvidro {

void registrar_pasos_cargas();

}  // namespace calvidro
