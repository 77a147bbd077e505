#pragma once
// What the panels of the extended heat-load window share: catalogue reads that show
// nothing rather than stop the window when the database fails, and list and box helpers.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "catalogues/catalogos.h"
#include "data/por_defecto.h"
#include "loads/cargas_local.h"

class QComboBox;
class QLineEdit;

namespace calvidro::paneles {

std::optional<double> k_de(const TablaNombres& t, const QString& nombre);
QStringList nombres_de(const TablaNombres& t);
std::optional<por_defecto::Valores> defecto();

// A number in the Spanish notation; empty for none.
void poner_numero(QLineEdit* caja, std::optional<double> v);
// Selects a name without running the list's handler; no row when it is not listed.
void seleccionar(QComboBox* c, const QString& nombre);
// Refills a list without running its handler, with no row selected.
void rellenar(QComboBox* c, const QStringList& nombres);
// A box that takes only a number within the input's range (cargas_local.h). Anything else
// is told, when the box is left, with the room editor's range message, and the value
// the box held when the user entered it comes back; the focus goes on where the user
// sent it. An accepted value then passes `despues`, which returns true when it put the
// focus back. muro (1..4) names the wall of a wall input.
void en_rango(QLineEdit* caja, EntradaCargas entrada, int muro = 0,
              std::function<bool()> despues = {});

}  // namespace calvidro::paneles
