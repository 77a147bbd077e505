#pragma once
// A value box checked as the user leaves it, as the room panels and the climate editor do:
// a refused text is told, in the field's own words, and the box gets back what it held
// when the user went into it.

#include <QString>
#include <functional>

class QLineEdit;

namespace calvidro {

// `motivo` gives why a text is refused, or an empty text. A refused text is told in an
// "Advertencia" message when the box is left and the box's earlier text comes back; the
// user stays at the box, and the click or key that left it does nothing. An accepted text then
// passes `despues`, which returns true when it put the focus back. A closed box is not checked.
void comprobar_al_salir(QLineEdit* caja, std::function<QString(const QString&)> motivo,
                        std::function<bool()> despues = {});

}  // namespace calvidro
