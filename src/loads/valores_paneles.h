#pragma once
// What the panels of the extended heat-load window read and show besides the room's
// record: catalogue lists and U-values, the temperature beyond a wall, the floor's
// U-value with the board.

#include <QString>
#include <QStringList>
#include <optional>

#include "loads/cargas_local.h"

namespace calvidro {

// A wall's area from its length and the room's height: 2 decimals, halves to even.
double area_muro(double largo_m, double alto_m);

// Orientations offered for the walls (Orientaciones rows with id > 0, in id order).
QStringList orientaciones(const QString& cadena);
// Default orientation of wall n (1..4): N, E, S and O (the letter).
QString orientacion_por_defecto(int muro);

// Winter temperature of a city; nothing when it is not in the climate table.
std::optional<double> temp_invierno_de(const QString& cadena, const QString& ciudad);

// The floor type's U with the board under it, 1 / (r + 1 / k): 0 for a floor type of
// U 0, nothing when either value is missing or r + 1 / k is 0.
std::optional<double> k_suelo_con_placa(std::optional<double> k_suelo,
                                        std::optional<double> r_placa);
// "k Suelo = 0,36" (2 decimals, halves to even), "k Suelo = -" without a value.
QString texto_k_suelo(std::optional<double> k);
// "k Techo = 0,456", unrounded; "k Techo = -" without a value.
QString texto_k_techo(std::optional<double> k);
// "K: 2,8"; "-" without a value.
QString texto_k_ventana(std::optional<double> k);

// Board names in the catalogue's order, and a board's resistance (m²K/W).
QStringList placas(const QString& cadena);
std::optional<double> r_de_placa(const QString& cadena, const QString& placa);
// Writes the project's board while it is stored as read (leida: as placa_guardada gave it).
// Throws ErrorProyectoCambiado naming "placa aislante" when another user changed it,
// bd::ErrorBd.
void guardar_placa_proyecto(const QString& cadena, const QString& num_proyecto,
                            const QVariant& leida, const QString& placa);

}  // namespace calvidro
