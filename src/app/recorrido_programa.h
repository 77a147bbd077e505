#pragma once
// The shell's part of the road: what the steps need of the main window, and every
// folder's steps registered, before the first window opens.

namespace calvidro {

void preparar_recorrido();

}  // namespace calvidro
