#pragma once
// The tabulated heat-load method: the city's load per m² times three building factors
// gives the W/m² of every room; a room's load is that figure times its floor area.

#include <QString>
#include <optional>

#include "data/estado.h"

namespace calvidro {

// Main façade, numbered as stored in DatosProyecto.orientacion.
enum class Orientacion : int { N = 0, NE, E, SE, S, SO, O, NO };

// The three answers as selected on screen.
struct RespuestasTabulado {
    bool aislada = true;      // "Edificación aislada"; false: "Edificación en bloque"
    bool acristalada = true;  // "Alta"; false: "Normal / Baja"
    Orientacion orientacion = Orientacion::N;
};

double factor_edificacion(bool aislada);          // 1.1 detached, 1.0 in a block
double factor_acristalamiento(bool acristalada);  // 1.1 high, 1.0 normal or low
double factor_orientacion(Orientacion o);         // 1.1 N; 1.05 NE, NO, E, O; else 1.0

// p = w × building × glazing × orientation factor, multiplied in that order (W/m²).
double carga_m2_tabulada(int wciudad, const RespuestasTabulado& r);

struct CargaTabulada {
    double wm2 = 0;      // p rounded to 1 decimal, halves to even
    double w_total = 0;  // W: the unrounded p × area, rounded to a whole number
};
CargaTabulada calculo_w(int wciudad, const RespuestasTabulado& r, double superficie_m2);

// The city's load per m² as the whole number the method uses (halves to even); empty
// when the city has no climate row or no w.
std::optional<int> w_de_ciudad(const QString& cadena, const QString& ciudad);

// What the method's base load stands for, one line for the window and the report:
// "Carga base de Madrid: 33 W/m², vivienda según CTE 2019; …" for the one of the city's
// zone, "Carga base de Madrid: 40 W/m², introducida en Datos Climáticos" for one typed.
QString texto_carga_base(const QString& ciudad, int wciudad, bool introducida);
// That line for the project's city; empty when the city has no base load.
QString texto_carga_base_de(const QString& cadena, const QString& ciudad);

// Why the method cannot run for the project's city (none, or one without a base load),
// or an empty text when it can.
QString motivo_sin_carga_base(const QString& cadena, const QString& ciudad);

// The stored answers as the window selects them: 0 means block or normal glazing, any
// other value detached or high glazing; an orientation outside 0-7 selects "N".
RespuestasTabulado respuestas_guardadas(const QString& cadena, const QString& num_proyecto);
// Stores the answers. leidas: the stored ones as the window read them (respuestas_guardadas);
// the answers are stored only while the project still holds those, else
// ErrorProyectoCambiado names the ones another user changed and nothing is written.
// Without leidas they are stored as given. Throws bd::ErrorBd.
void guardar_respuestas(const QString& cadena, const QString& num_proyecto,
                        const RespuestasTabulado& r,
                        const std::optional<RespuestasTabulado>& leidas = std::nullopt);

// Stores the answers (as guardar_respuestas) and fills Temporal for the open project, all
// or nothing. A city without a climate row or without w gives the message and writes
// nothing. Returns the refusal message, or an empty text once filled (totals set in the
// state).
QString rellenar_tablatemporal_desde_tabulado(
    EstadoAplicacion& e, const RespuestasTabulado& r,
    const std::optional<RespuestasTabulado>& leidas = std::nullopt);

}  // namespace calvidro
