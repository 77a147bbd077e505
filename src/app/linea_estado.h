#pragma once
// The status-bar line of the open project.

#include <QString>
#include <QVariant>

namespace calvidro {

// "2024-15 Ref. Vivienda. Cliente: Hotel Mar. Datos climáticos: Madrid (-3,4ºC Temp.
// Exterior) ", the temperature as a Spanish number without fixed decimals, left empty
// when the city has no climate row.
QString texto_linea_proyecto(const QString& num_proyecto, const QString& referencia,
                             const QString& cliente, const QString& ciudad,
                             const QVariant& temp_invierno);

// Writes the open project's line into panel 4 of the main window's status bar and shows
// panel 5; reads the city's winter temperature into temp_invierno_proyecto. Works while
// the project-data window is closed, and without a main window (tests) only sets the
// temperature.
void mostrar_datos_statusbar();
// Empties panel 4 and hides panel 5.
void no_mostrar_datos_statusbar();

}  // namespace calvidro
