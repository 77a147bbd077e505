#pragma once

#include <functional>

namespace calvidro {

// Prepares the data folder and both databases, then shows the main window.
// Returns false when the databases cannot be made ready (the user has been told why).
bool arrancar();

// Delivers one event through entregar. A database failure that no window caught is told
// to the user and the program goes on (any transaction it was in has been rolled back);
// it never ends the program. Returns entregar's result, false after a failure.
bool entregar_evento(const std::function<bool()>& entregar);

}  // namespace calvidro
