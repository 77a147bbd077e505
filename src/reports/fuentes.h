#pragma once
// The fonts the report layouts name are those of a Windows desktop; Linux rarely has
// them. One table maps each to a metric-compatible or close font of the Debian font
// packages, so that texts keep the widths their boxes were drawn for.

#include <QFont>
#include <QString>

#include "reports/pagina.h"

namespace calvidro::informes {

// The installed family that stands for a named one: the name itself when installed,
// otherwise the first installed candidate of the table, otherwise a general sans.
QString familia_instalada(const QString& familia);

// Makes the same table serve the windows: a widget asking for a font the machine lacks
// gets its candidate rather than whatever the system picks. Call once, after the
// application object exists.
void registrar_sustituciones();

// The font to measure and draw with, sized in twips (pixel size = points × 20) so that
// a painter working in twips draws it at its true size on any device.
QFont fuente_qt(const Fuente& f);

}  // namespace calvidro::informes
