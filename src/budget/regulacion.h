#pragma once
// The regulation equipment of a designed project: ball valves, thermostats,
// chrono-thermostats, zone valves, actuators and connection modules, by the regulation
// type chosen before the take-off and counted from the project's collectors. The lines
// are planned first (the thermostat question among them) and written afterwards from a
// given position, so that the radiant floor and the thin system both end with them.

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "budget/escritor_lineas.h"
#include "budget/medicion.h"
#include "plataforma/numeros.h"

namespace calvidro {

// The one-article regulation lines; gimc and actuador_1w_24 have no caller in the
// regulation types but are priced like the rest.
enum class ArticuloRegulacion {
    moduloSNmaster,
    moduloSNextension,
    moduloSNinternet,
    ttosSN,
    gimc,
    vesfera,
    vzona,
    actuador_final_carrera,
    nx5,
    actuador_1w_230,
    actuador_1w_24,
    ttos,
    cronos,
};

// The line of an article for the quantity base n (each article's rule: 1, n, n − 1 or
// 2 × n). The ball valves take their article by collector type; a type without one
// gives no line.
std::optional<LineaPlan> linea_regulacion(ArticuloRegulacion articulo, double n,
                                          const QString& tipo_colector);

// The collectors the regulation counts (a plastic or steel one from 1 outlet, one of
// another type from 2, none from 15 on) and the outlets of every row, 0 for no row.
struct CuentaRegulacion {
    int32_t colectores = 0;
    int32_t salidas = 0;
};
CuentaRegulacion contar_regulacion(const std::vector<Colector>& colectores,
                                   const QString& tipo_colector);

// The thermostat prompts of types 1 and 3, and the title of their box; the field and
// range a refused answer is told with.
extern const QString pregunta_termostatos_ambiente;
extern const QString pregunta_termostatos_senvaro;
extern const QString titulo_pregunta_termostatos;
extern const QString kCampoTermostatos;  // "Número de termostatos"
extern const Rango kRangoTermostatos;    // 1 to 999
// The user cancelled a question of the take-off: nothing is to be written.
struct PreguntaCancelada {};

// Asks until the answer is a number whose whole value (halves to even) lies in
// kRangoTermostatos; any other answer, an empty one included, is told with the field and its
// range before the question comes again. Cancel throws PreguntaCancelada, so the box
// never holds the user with no way out.
int32_t preguntar_termostatos(Avisos& avisos, const QString& pregunta);

// The lines of regulation type 0 to 3 (any other type: none), asking the thermostats when
// the type needs them.
std::vector<LineaPlan> plan_regulacion(const std::vector<Colector>& colectores,
                                       const QString& tipo_colector, int tipo_regulacion,
                                       Avisos& avisos);

// Writes the planned regulation lines from pos on, 10 apart (the radiant floor's next
// position, or the one the thin-system take-off returned).
void incluir_regulacion(EscritorLineas& w, int32_t pos, const std::vector<LineaPlan>& plan);

}  // namespace calvidro
