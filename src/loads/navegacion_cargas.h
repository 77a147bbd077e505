#pragma once
// Where the rooms step goes next: the heat-load step of the open project's method.

namespace calvidro {

// Opens the step of the method stored for the open project (the method chooser when
// none is stored). Returns true when a window was opened.
bool abrir_paso_de_cargas();

}  // namespace calvidro
