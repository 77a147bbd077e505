#pragma once
// The extended heat-load method: each room's transmission losses through its four walls,
// their windows, the ceiling, the skylight and the floor, and its ventilation loss, from
// the room's record (cargas_local.h), into Temporal.
//
// Every term is ΔT × (U × A) in W (U in W/m²K, A in m², ΔT in K), rounded to whole watts
// with halves to even; ventilation takes n × 0.34 Wh/(m³K) × V for U × A.

#include <QString>
#include <array>
#include <optional>

#include "data/estado.h"
#include "loads/cargas_local.h"

namespace calvidro {

// What a room's terms need beside its record; an empty value is one not found.
struct EntradaAmpliado {
    CargasLocal registro;
    std::optional<double> temp_interior;  // θi, °C
    std::optional<double> volumen_m3;     // V
    double temp_invierno = 0;             // θe, °C of the project's city
    std::optional<double> tlocalcont_pd;  // θu, °C of an unheated neighbouring space
    // U-values of the catalogue rows named by the record.
    std::array<std::optional<double>, 4> k_ventana;  // of tipo_vmuroN
    std::optional<double> k_techo;
    std::optional<double> k_suelo;  // the floor type's own, without the board
    std::optional<double> r_placa;  // m²K/W of the project's board
};

struct ResultadoAmpliado {
    // Non-empty: why the room cannot be computed (the rest is then meaningless).
    QString motivo;
    std::array<double, 4> tlocalcont{};  // θN used, °C
    std::array<double, 4> sup_murosinvent{};
    std::array<double, 4> k_vmuro{};
    std::array<double, 4> w_muro{};  // supplements included
    std::array<double, 4> w_vmuro{};
    double sup_techosinvent = 0;
    std::optional<double> k_techo;  // empty when the ceiling type is gone (no loss then)
    std::optional<double> k_suelo;  // with the board; empty when the floor type is gone
    double w_techo = 0;
    double w_suelo = 0;
    double w_claraboya = 0;
    double w_renovaciones = 0;
    double w_total = 0;  // W
    double wm2 = 0;      // W per m² of floor, 2 decimals
};

// One term: ΔT × (U × A), whole watts, halves to even.
double termino_w(double dt_k, double u, double area_m2);
// A wall term with its supplement: w + w × s / 100, s whole percent (halves to even),
// rounded again; a supplement of 0 leaves the term as it is.
double con_suplemento(double w, double suplem);

// θN beyond a wall follows its mode: exterior the city's winter temperature, interior
// the unheated neighbouring space's, none 0.
double temperatura_contigua(int modo, double temp_invierno, double tlocalcont_pd);

// The room's W per m² of floor (the record's sup_suelo): 2 decimals, halves to even.
double carga_m2_ampliada(double w_total, double sup_suelo_m2);

ResultadoAmpliado calcular_local_ampliado(const EntradaAmpliado& e);

// Computes every room of the open project from its record, or from a new room's values
// for a room without one (the floor and ceiling types of the room before it, `tipos` for
// the first), and writes Temporal through rellenar_temporal. The records used are stored
// in the same transaction. Returns the refusal message naming the room, or an empty text;
// a refusal leaves Temporal, the totals and the records as they were. The project's
// board, its R, the catalogue U-values and the defaults are read as stored in that
// transaction, and so stamped. Throws bd::ErrorBd.
QString calcular_cargas_ampliado(EstadoAplicacion& e, const TiposSueloTecho& tipos);

}  // namespace calvidro
