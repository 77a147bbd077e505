#pragma once
// The quantities the circuit summary hands to the budget: heated area, insulation board
// in whole packs, clips and the area in multiples of 25 m².

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/hecho_con/resumen.h"

namespace calvidro {

// The pack of a board of the pack table, in m²; nullopt for any other board.
std::optional<double> paquete_de_placa(const QString& placa);
// The board to buy for a heated area: whole packs (at least one) of the pack table's
// boards, the NOPAS ones over the area plus 7 %; any other board, "Sin placa aislante"
// and an empty name take the area itself.
double superficie_placa_de(const QString& placa, double superficie_calefactada);
// Clips: a whole number of thousands for the rolls laid at the pitch (cm).
int32_t cantidad_grapas_de(int32_t n_rollos, int32_t longitud_rollo, int32_t paso);
// The heated area rounded up to a multiple of 25 m²; 0 stays 0.
int32_t cantidad_superficie_25_de(double superficie_calefactada);

// The W/m² the loads step gave each of the project's rooms (in their order), by the
// project's method, from the loads as stored: tabulated, the method's own (the city's base
// load by the three answers), the same for every room; typed, the stored load over the
// free floor; extended, over the floor of the room's record; each rounded as its method
// rounds it. Without a method, the load over the free floor. None for a room the method
// gives none (no load stored, no floor). Throws bd::ErrorBd.
std::vector<std::optional<double>> cargas_m2_de_locales(const QString& cadena,
                                                        const QString& num_proyecto,
                                                        const std::vector<LocalResumido>& locales);

// Pitch (whole cm) of the most unfavourable of the project's rooms: the first that is no
// bathroom at the greatest W/m² of the loads step, its first circuit's pitch; 10 when there
// is none or it has no circuit. Throws bd::ErrorBd.
int32_t paso_mas_desfavorable(const QString& cadena, const QString& num_proyecto,
                              const std::vector<LocalResumido>& locales);

struct CantidadesResumen {
    double superficie_calefactada = 0;  // m²
    double superficie_placa = 0;        // m²
    int32_t cantidad_grapas = 0;
    int32_t cantidad_superficie_25 = 0;  // m²
    int32_t longitud_rollo = 0;          // m, as stored with the project
};
// The quantities of the project from its stored rooms and row, and the roll count. Throws
// bd::ErrorBd.
CantidadesResumen calcular_cantidades_resumen(const QString& cadena, const QString& num_proyecto,
                                              int32_t n_rollos);

}  // namespace calvidro
