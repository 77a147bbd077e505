#pragma once
// The budget, the step every road ends in, as the road opens it.

namespace calvidro {

void registrar_pasos_presupuesto();

}  // namespace calvidro
