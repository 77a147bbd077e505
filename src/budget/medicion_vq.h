#pragma once
// The take-off of a thin-system (Velquora) design: the pipe in whole rolls, the board
// packs and the heated area in units of 25 m², then the collectors, their boxes, the
// pipe-end fittings and the ticked accessories. The lines are planned first, so that
// every warning comes before anything is written; the hook of the take-off driver
// (medicion.h) then writes them through the one writer, inside its transaction, and
// returns the position the regulation lines continue from.

#include <QString>
#include <cstdint>
#include <vector>

#include "budget/medicion.h"
#include "budget/reglas_colectores.h"

namespace calvidro {

struct EstadoAplicacion;

// What the thin-system design and the two dialogs before the take-off handed over, as
// they stood when the take-off began.
struct DatosMedicionVq {
    int32_t n_rollos = 0;
    int32_t longitud_rollo = 0;        // m
    int32_t paquetes_placa_vq = 0;     // packs of 10 boards
    double superficie_locales_vq = 0;  // m², the rooms' area
    // The collector type and the accessory flags of the dialogs.
    DatosMedicion eleccion;
};
DatosMedicionVq datos_medicion_vq(const EstadoAplicacion& e);

// Only a thin design summarised for this project in this run of the program is priced (a
// radiant-floor summary is none); otherwise the budget window says so and lists the
// stored lines. Throws bd::ErrorBd.
bool diseno_vq_resumido(const QString& cadena, const QString& num_proyecto);
extern const QString aviso_diseno_vq_incompleto;
// Why the thin design is not priced: another user changed it since its results were made
// (naming what), or aviso_diseno_vq_incompleto. Throws bd::ErrorBd.
QString aviso_diseno_vq_no_resumido(const QString& cadena, const QString& num_proyecto);
// The budget's write checks, in its transaction, that the thin summary it was planned from
// still stands; otherwise throws bd::ErrorBd naming why.
void comprobar_diseno_vq_resumido(const QString& cadena, const QString& num_proyecto);

// The rooms' area in whole units of 25 m², at least one: max(S ÷ 25, 0.5) + 0.5 taken to
// a whole number with halves to even, so an odd whole number of units gains one.
double superficie_vq_25(double superficie_m2);

// Pipe (rolls × roll length; named, in metres, should the catalogue lack it), board packs
// (× 10) and area lines, always all three.
// Throws bd::ErrorBd when a quantity does not fit 32 bits.
std::vector<LineaPlan> lineas_tubo_placa_superficie_vq(const DatosMedicionVq& d);

// The thin system's own box classes, for a collector type other than "ACERO" or
// "PLASTICO"; those two take the radiant floor's set of the chosen type.
const JuegoCajas& cajas_vq();
const JuegoCajas& juego_cajas_vq(const QString& tipo_colector);

// Steel or plastic by the radiant floor's rules, both warning with the same text; any
// other type: no line, no warning, no outlets.
LineasColectores lineas_colectores_vq(const QString& tipo_colector,
                                      const std::vector<Colector>& colectores, Avisos& avisos);

// Two pipe-end fittings per outlet, always written.
LineaPlan linea_terminales_vq(int32_t total_salidas);

// Every line of the thin-system take-off, in order, the collector warnings at their
// place. Throws bd::ErrorBd.
std::vector<LineaPlan> plan_velquora(const DatosMedicionVq& d,
                                     const std::vector<Colector>& colectores, Avisos& avisos);

// Writes the planned lines from position 10 and returns the position after the last.
MedicionVelquora materiales_para_vq(std::vector<LineaPlan> plan);

}  // namespace calvidro
