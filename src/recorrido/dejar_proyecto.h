#pragma once
// What leaving the open project asks of its steps beyond closing them.

#include <functional>

class QObject;

namespace calvidro {

// A step whose close box stores what it shows before the project is left gives that store
// here, so that leaving by the main window's menu (the question answered Yes) stores it
// the same way. It runs while `paso` is one of the open steps; false (the user told why)
// keeps every step and the project open.
void guardar_al_dejar_proyecto(QObject* paso, std::function<bool()> guardar);

// Runs those stores of the open steps; false as soon as one refuses.
bool guardar_pasos_al_dejar();

// The open project is gone (another user deleted or renumbered it), as the user was told:
// its steps close unasked, the project is forgotten, the status-bar line no longer names it
// and the main menu comes back.
void dejar_proyecto_ausente();

}  // namespace calvidro
