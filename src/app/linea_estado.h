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

}  // namespace calvidro
