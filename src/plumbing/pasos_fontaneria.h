#pragma once
// The choice of installation and the steps of the domestic plumbing, as the road opens
// them.

namespace calvidro {

void registrar_pasos_fontaneria();

}  // namespace calvidro
