#pragma once
// The road of a project: every step a window of the road can open, in the order the user
// meets them. A step opens another only by its name here; the folder that owns a step
// registers how it opens (the shell asks every folder to do so at start).

#include <functional>

namespace calvidro {

enum class Paso {
    // Where every project starts
    tipo_instalacion,         // frm_sr_o_fonta: floor heating or domestic plumbing

    // Floor heating: rooms and their heat loads
    locales,                  // frm_local: the rooms, floor by floor
    cargas,                   // the window of the project's load method, or the chooser
    eleccion_metodo,          // frm_elegircalculocargas: tabulated, extended or typed
    cargas_tabulado,          // frm_cargastabulado: loads from the tabulated base load
    cargas_ampliado,          // frm_cargas: loads wall by wall
    cargas_manual,            // frm_cargasmanual: loads typed by hand
    resultados_cargas,        // frm_calculando: the loads of every room, and their report

    // Floor heating: set-up and design of the circuits
    distancias_colector,      // frm_distacolector: each room's distance to its collector
    sistema_suelo,            // frm_elegir_tiposr: conventional or thin floor system
    tubo_placa,               // frm_tipotubo: pipe and insulation board
    temperatura_impulsion,    // frm_fijarimpulsion_ono: supply temperature, fixed or chosen
    diseno,                   // frm_timpulsion: the circuits room by room

    // Conventional floor: summary
    union_circuitos,          // frm_unir_circuitos: short circuits joined into blocks
    rollo_tubo,               // frm_tipo_rollo_tubo: length of the pipe rolls
    resultados,               // frm_calculando_circuitos: summary, rolls and reports

    // Thin floor
    diseno_vq,                // frm_disenovq: pitches and supply temperature
    resultados_vq,            // frm_resultadosvq: the circuits of every room
    final_vq,                 // frm_final_vq: reports, and on to the budget

    // Domestic plumbing
    locales_fontaneria,       // frm_definir_ch: the wet rooms
    derivaciones_fontaneria,  // frm_mderivacion: the branches to each room
    resultados_fontaneria,    // frm_calculando_fonta: pipe sizes and their report

    // The end of every road
    presupuesto,              // frm_presupuestar: the priced budget
};

// How a step opens; true when it is open (a step that refuses has told the user why).
using AperturaPaso = std::function<bool()>;

// The owning folder's opening of a step, and, where coming back differs from coming
// forward (a step that must unlock or reread on the way back), its return.
void registrar(Paso paso, AperturaPaso abrir, AperturaPaso volver = {});
bool registrado(Paso paso);

// Opens the step; false when it did not open or nobody registered it.
bool abrir(Paso paso);
// Comes back to an earlier step: its return when it has one, otherwise its opening.
bool volver(Paso paso);

}  // namespace calvidro
