#pragma once
// Recalculation of one room's circuits with the pitch dialog's values: the checks of the
// typed values, the room's own working row and surface-temperature cap, and the redesign
// through the one circuit engine.

#include <QString>
#include <cstdint>
#include <optional>

#include "data/estado.h"
#include "floor_design/fallos_diseno.h"
#include "floor_design/motor_circuitos.h"

namespace calvidro {

// Highest floor surface temperature of a room, °C: temperature + 9, at most 29 in an
// ordinary room and 33 in a bathroom; always 33 in a "Zona Perimetral".
double tsmax_de_local(double temp_interior_c, bool bano, const QString& tipo_local);

// The project's pipe, board and supply temperature as stored; the state's where the
// project stores none. A failing database throws bd::ErrorBd.
struct EleccionesProyecto {
    QString tubo;
    QString placa;
    int temp_impulsion_c = 0;
};
EleccionesProyecto elecciones_guardadas(const EstadoAplicacion& e, const QString& num_proyecto);

// The pitch dialog's texts as typed.
struct TextosElegirPaso {
    QString paso;
    QString n_circuitos;
    QString distancia;
    QString colector;
    QString salto_termico;
};

enum class CampoElegirPaso { paso, n_circuitos, distancia, colector, salto_termico };

// The values handed to the recalculation; counts, distance and collector rounded to
// whole numbers, halves to even.
struct ValoresElegirPaso {
    double paso_nuevo_cm = 0;
    int16_t n_circuitos_nuevo = 0;
    int16_t dist_colector_calculo_m = 0;
    int16_t n_colector_nuevo = 0;
    double saltotermico_elegido_k = 5;
    // The distance as typed, decimals and all: the room keeps it, the design its whole metres.
    std::optional<double> dist_tecleada_m = std::nullopt;
};

// The values, or the field that holds a wrong one and the message that says why.
struct LecturaElegirPaso {
    std::optional<ValoresElegirPaso> valores;
    CampoElegirPaso campo = CampoElegirPaso::paso;
    QString mensaje;
};
LecturaElegirPaso leer_valores_elegirpaso(const TextosElegirPaso& textos);

// Why the text of one field is refused, as leer_valores_elegirpaso tells it, or an empty
// text: the check of a box as the user leaves it.
QString motivo_campo_elegirpaso(CampoElegirPaso campo, const QString& texto);

// The room to recalculate and the dialog's values.
struct PeticionRecalculo {
    int32_t id_local = 0;
    int16_t n_circuitos_actual = 0;
    ValoresElegirPaso valores;
    // The collector the dialog showed: left as it was, each circuit keeps its own where the
    // count stays.
    std::optional<int16_t> n_colector_actual = std::nullopt;
    // The room and its circuits as the dialog read them: the recalculation designs from
    // that room and refuses when either moved on since.
    std::optional<EntradasLocal> de = std::nullopt;
};

// Redesigns the room as stored (as `de` when given) with the project's pipe, board and
// supply temperature as stored and, when it can be designed, replaces its circuits in one
// transaction; a refusal leaves them as they were, and so does a room no design may be
// made for (motivo_no_disenar). A room or circuits stored otherwise since the request's
// `de` was read are refused with ErrorEntradasCambiadas. Temporal does not change; the room takes a
// distance typed as it was typed (one distance per room), and keeps its own otherwise.
// A failing database throws bd::ErrorBd.
Calculo<DisenoLocal> recalcular_local(const EstadoAplicacion& e, const PeticionRecalculo& p);

// What the pitch dialog starts from: the pitch, distance and collector of the chosen
// circuit (of the first one when it is not the room's), and the room's circuit count.
struct CircuitosDelLocal {
    double paso_cm = 0;
    int16_t dist_colector_m = 0;
    int16_t n_colector = 0;
    int16_t n_circuitos = 0;
};
std::optional<CircuitosDelLocal> leer_circuitos_del_local(const QString& cadena, int32_t id_local,
                                                          long long id_circuito_actual);

// Why the room's circuits cannot be modified (no circuits at all, an annulled circuit,
// a room no design may be made for now (motivo_no_disenar), circuits out of date, which
// are recalculated first), or an empty text. `con_desfasados`: circuits out of date are no
// reason (the caller read the room as stored with them so, and designs from it).
QString motivo_no_modificar_circuitos(const QString& cadena, int32_t id_local,
                                      bool con_desfasados = false);

}  // namespace calvidro
