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

// Whether a text holds only the Latin letters, digits, punctuation and usual symbols
// (€, ², «», …) that every font of the table draws itself: one run of one font, with no
// control, mark, break or other script that would make Qt lay the text out otherwise.
bool caracteres_sencillos(QStringView texto);

// The font to measure and draw with, sized in twips (pixel size = points × 20) so that
// a painter working in twips draws it at its true size on any device.
QFont fuente_qt(const Fuente& f);

}  // namespace calvidro::informes
