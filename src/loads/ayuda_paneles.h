#pragma once
// What the panels of the extended heat-load window share: catalogue reads that show
// nothing rather than stop the window when the database fails, and list and box helpers.

#include <QString>
#include <QStringList>
#include <optional>

#include "catalogues/catalogos.h"
#include "data/por_defecto.h"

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
// A box that refuses, without a message, anything but a number ≥ 0 when left.
void solo_no_negativos(QLineEdit* caja);

}  // namespace calvidro::paneles
