#pragma once
// The process-wide state through which the windows hand results to each other.
// Never saved: every start begins from these initial values.

#include <QString>
#include <QVariant>
#include <cstdint>

namespace calvidro {

struct EstadoAplicacion {
    // Database access.
    QString cadena_conexion_datos;
    QString cadena_conexion_materiales;

    // Current project; an empty number means no project is open.
    QString num_proyecto_actual;
    QString referencia_proyecto;
    QString fecha_proyecto;
    QString cliente_proyecto;
    QString proyectista_proyecto;
    QString observaciones_proyecto;
    QString ciudad_proyecto;
    QVariant temp_invierno_proyecto;  // °C
    bool num_proyecto_existe = false;

    // Heat-load totals.
    QVariant w_total_proyecto;             // W
    double superficie_total_proyecto = 0;  // m²
    double superficie_sobre_terreno = 0;   // m²
    QVariant suplemento_intermitencia;     // %
    int16_t suplemento_otros = 0;          // %

    // Design choices carried from step to step.
    int16_t temp_impulsion_proyecto = 0;  // whole °C
    QString tubo_proyecto;
    QString placa_proyecto;
    int32_t id_local_desfavorable1 = 0;
    int32_t id_local_desfavorable2 = 0;
    double temp_local_inferior_defecto = 0;  // °C

    // Hand-over between the design screen and its pitch dialog.
    int32_t id_local_edicion = 0;
    double paso_actual = 0;             // cm
    double paso_nuevo = 0;              // cm
    int16_t dist_colector_actual = 0;   // m
    int16_t dist_colector_calculo = 0;  // m
    int16_t n_colector_actual = 0;
    int16_t n_colector_nuevo = 0;
    int16_t n_circuitos_actual = 0;
    int16_t n_circuitos_nuevo = 0;
    double saltotermico_elegido = 0;  // K

    // Circuit summary, pipe rolls and budget quantities.
    int32_t n_rollos = 0;
    int32_t longitud_rollo = 0;  // m
    int16_t n_bloques_union = 0;
    double superficie_calefactada = 0;  // m²
    double superficie_placa = 0;        // m²
    int32_t cantidad_grapas = 0;
    int32_t cantidad_superficie_25 = 0;
    int32_t paquetes_placa_vq = 0;
    double superficie_locales_vq = 0;    // m²
    int16_t idioma_memoria_elegido = 0;  // last technical report: 0 Spanish, 1 Portuguese, 2 French
    // The project whose summary quantities the fields above hold (data/hecho_con/resumen.h).
    QString resumen_generado_de;

    // Budget and regulation.
    double precio_material_elegido = 0;  // €
    QString tipo_colector;               // "ACERO" or "PLASTICO"
    bool con_separador = false;
    bool con_grupo_frio_calor = false;
    bool con_bomba_25_80 = false;
    bool con_bomba_25_100 = false;
    int16_t tipo_regulacion_elegida = 0;
    QString esquema_elegido;
    QString variante_presupuesto;
    bool fonta_calculada = false;

    // User interface.
    QString campo_ayuda;  // "Planta" or "Local"
};

// The one instance of the process.
EstadoAplicacion& estado();

// The groups of wizard steps that leave the current project in the same way.
enum class GrupoPaso {
    principal,           // rooms, loads, results, design, results screen, extended loads,
                         // budget, thin-system design and results
    sin_linea,           // method choice, pipe and board, supply temperature, distances,
                         // roll length, circuit union: the project line is kept
    fontaneria_locales,  // plumbing wet rooms
    fontaneria_tramos,   // plumbing branches
};

// Applies the "Yes" to "¿Desea abandonar el proyecto actual?" for a step of the group.
// Returns true when the status-bar project line must be cleared.
bool abandonar_proyecto(EstadoAplicacion& e, GrupoPaso grupo);

}  // namespace calvidro
