#pragma once
// Values as a report field prints them, always in the Spanish notation: decimal comma,
// thousands grouped with a point.

#include <QString>
#include <QVariant>

namespace calvidro::informes {

// No format: numbers without fixed decimals or thousands (up to 15 significant digits),
// texts as stored, dates as dd/mm/yyyy, a missing value as nothing.
//
// A number format is a pattern of '0' (a digit always shown) and '#' (a digit shown when
// needed) with separators and literal texts around it ("quoted" or plain, such as " €").
// Layouts write it in either notation: '#.##0,00 "€"', "##,##0.00 €", "0,00", "0.00",
// "#,##0". When both separators appear, the last one is the decimal one; a single
// separator followed by exactly three digits with a '#' before it groups thousands,
// otherwise it is the decimal one. Decimals are rounded half away from zero, as a display
// format does. A text that reads as a number is formatted as that number; any other text
// prints as it is.
QString formatear(const QVariant& valor, const QString& formato = {});

}  // namespace calvidro::informes
