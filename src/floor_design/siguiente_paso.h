#pragma once
// "&Siguiente Paso" of the design screen: the visit test, the stores, and the way on to
// the union of circuits or to the roll step.

#include <functional>

#include "data/estado.h"

namespace calvidro {

// The steps after the design, as this step opens them; tests put their own.
struct PasosTrasDiseno {
    std::function<bool()> abrir_union;  // the union of circuits
    std::function<bool()> abrir_rollo;  // pipe roll length
    // Both steps are there: the union question may be asked.
    bool disponibles = false;
};

// The program's own: the summary's hand-over points.
PasosTrasDiseno pasos_tras_diseno();

enum class SalidaSiguientePaso {
    locales_desfasados,    // refused with the rooms named; nothing stored
    locales_sin_recorrer,  // refused with the message; nothing stored
    fallo_al_guardar,      // the user told; nothing stored
    guardado,              // stored; no next step opened, the screen stays
    union_circuitos,       // the union step opened and the screen closed
    tipo_rollo_tubo,       // the roll step opened and the screen closed
};

// Runs the whole button: refuses while the loads are out of date (naming the loads step),
// a room's circuits are (its data changed since they were designed; a room whose loads on
// screen no longer match it is sent to the loads step), the rooms on screen are not the
// project's as stored with their stored loads (sent to the loads step) or a room has not
// been shown; hands
// the pipe, board and supply temperature the project stores to the working table (one
// transaction), changing no input of the design; then asks the union question when no
// union value is stored, opens the step chosen, and only once it opened closes the design
// screen with `cerrar_pantalla` (which must not ask to leave the project).
SalidaSiguientePaso siguiente_paso_diseno(const EstadoAplicacion& e,
                                          const std::function<void()>& cerrar_pantalla,
                                          const PasosTrasDiseno& pasos = pasos_tras_diseno());

}  // namespace calvidro
