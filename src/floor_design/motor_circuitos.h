#pragma once
// The one circuit design of a room: pitch, number of circuits, lengths, demanded and
// delivered heat and flows, surface-temperature cap, deficit, downward loss, water content
// and pressure drop. The first proposal, the recalculation with the user's choices and the
// redesign of a room with circuits (recalculo_desfasado.h) differ only in the Encargo they
// pass.

#include <QString>
#include <optional>
#include <vector>

#include "data/hecho_con/circuitos.h"
#include "floor_design/fallos_diseno.h"

namespace calvidro {

// What the design reads of a room: the room and its loads as stored.
struct LocalDiseno {
    QString num_proyecto;
    long long id_local = 0;
    int planta = 0;
    int local = 0;
    QString denominacion;
    double temp_interior_c = 0;
    double superficie_m2 = 0;
    double sup_muebles_m2 = 0;
    bool bano = false;  // wc = "1"
    double r_pavimento_m2kw = 0;
    double w_total_w = 0;                // heat load of the room
    std::optional<double> temp_suelo_c;  // space below the floor; empty when not set
    double tsmax_c = 29;                 // highest floor surface temperature allowed
    // The stored room this was read from, which its circuits' stamp records.
    std::optional<EntradasLocal> de;
};

// The design limits of the defaults row.
struct LimitesDiseno {
    double lmax_tubo20_m = 0;
    double lmax_tubo16_m = 0;
    double dpmax_mbar = 0;
};

// The project's choices.
struct ProyectoDiseno {
    QString tubo;
    QString placa;
    double r_placa_m2kw = 0;
    double temp_impulsion_c = 0;
    LimitesDiseno limites;
    double temp_local_inferior_defecto_c = 0;  // below a floor stored as 0 °C
};

// Pitches tried by a search: inicio, inicio + salto, ... (pasadas of them). With no
// passes the start pitch is taken as it is.
struct BusquedaPaso {
    double inicio_cm = 10;
    double salto_cm = 5;
    int pasadas = 5;
};

enum class ReglaRecuento {
    por_longitud,     // as many as the maximum circuit length asks
    minimo_tecleado,  // the typed count, raised until a circuit fits the maximum length
    al_menos_actual,  // as many as the length asks, never fewer than the room has
};

// How the design of one room differs between its callers.
struct Encargo {
    BusquedaPaso busqueda;               // a bathroom takes its start pitch
    std::optional<double> paso_fijo_cm;  // no search: this pitch, whatever the room
    int dist_colector_m = 0;
    ReglaRecuento recuento = ReglaRecuento::por_longitud;
    int n_circuitos = 0;  // typed or current count, by the rule
    // Every circuit on this collector; empty: 1 for circuits 1-12, 2 for 13-24 ...
    std::optional<int> n_colector;
    // Circuit length from the area rounded to 2 decimals (the first proposal).
    bool longitud_con_area_redondeada = false;
    double salto_termico_k = 5;  // delivered flow only; the emission keeps 5 K
};

// Collector distances are taken in whole metres, halves to even.

// First proposal of a room without circuits: search 10-30 cm, bathrooms at 10 cm.
Encargo encargo_propuesta(double d_a_colector_m);

// Recalculation with the pitch dialog's values.
Encargo encargo_recalculo(double paso_nuevo_cm, int n_circuitos_actual, int n_circuitos_nuevo,
                          double dist_colector_m, int n_colector, double salto_termico_k);

// Start pitch and search sequence of a board. A board outside the search families is
// taken at its start pitch only.
BusquedaPaso busqueda_de_placa(const QString& placa);

// One circuit row, all but its key.
struct CircuitoCalculado {
    QString num_proyecto;
    long long id_local = 0;
    int planta = 0;
    int local = 0;
    int n_circuito = 0;
    QString denominacion;
    double va_cm = 0;
    double m2_circuito = 0;
    double dist_a_colector_m = 0;
    std::optional<int> n_colector;
    double l_circuito_m = 0;
    double w_proy_circuito_w = 0;
    double caudal_proy_circuito_lh = 0;
    double w_max_circuito_w = 0;
    double caudal_max_circuito_lh = 0;
    double dp_circuito_mbar = 0;
    double w_rest_w = 0;
    double tsuperficie_c = 0;
    std::optional<double> litros_l;
    QString tipo_tubo;
    double wu_w = 0;
    QString tipo_placa;
    // What the design was made at, stored with the circuit to tell when it is out of date.
    double temp_impulsion_c = 0;
    double w_local_w = 0;  // the room's whole heat load
};

struct DisenoLocal {
    double paso_cm = 0;
    double potencia_dada_w = 0;  // emission of the room's free area at the pitch
    double longitud_tubo_m = 0;  // unrounded length of one circuit
    double dp_mbar = 0;          // signed drop of one circuit
    bool supera_dpmax = false;   // the warning is due
    std::vector<CircuitoCalculado> circuitos;
    // Set when the circuits are stored: the union blocks that lost the room's circuits.
    std::vector<QString> bloques_sin_circuito;
    std::optional<EntradasLocal> de;  // the stored room designed from, when read so
};

Calculo<DisenoLocal> disenar_local(const LocalDiseno& local, const ProyectoDiseno& proyecto,
                                   const Encargo& encargo);

// Number of circuits from n' = A / ((Lmax − 2d) / k): n' + 0.5 rounded, halves to even,
// never below 1.
int redondear_circuitos(double n_prima);

// Temperature of the space below the floor from its stored value.
double temperatura_bajo_suelo_c(std::optional<double> temp_suelo_c, double defecto_c);

// EN 1264 downward heat flow of a circuit of area a delivering W upwards:
// (R_o · W + a · (θi − θu)) / R_u, signed.
double perdida_hacia_abajo_w(double area_m2, double w_emitidos, double temp_interior_c,
                             double temp_bajo_suelo_c, double r_pavimento_m2kw,
                             double r_placa_m2kw);

}  // namespace calvidro
