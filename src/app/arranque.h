#pragma once

namespace calvidro {

// Prepares the data folder and both databases, then shows the main window.
// Returns false when the databases cannot be made ready (the user has been told why).
bool arrancar();

}  // namespace calvidro
