#pragma once
// The circuit summary of a radiant-floor project, built into the working tables: the
// floors, the copy of the project's circuits, the merge of every union block into one
// circuit, the numbering of the circuits per floor and collector and the collectors table.

#include <QString>
#include <QVariant>
#include <vector>

#include "data/estado.h"
#include "data/hecho_con/circuitos.h"
#include "loads/temporal.h"

namespace calvidro {

struct CircuitoRollo;

// What the summary copies of the open project.
struct ProyectoResumen {
    ProyectoAbierto proyecto;
    int temp_impulsion_c = 0;
    QString tubo;                // the project's pipe, catalogue name
    QString placa;               // the project's board, catalogue name
    int32_t longitud_rollo = 0;  // m
};
// The open project as stored (another user may have changed it since this program read
// it); the state's values where no row is stored under its number. Throws bd::ErrorBd.
ProyectoResumen proyecto_resumen(const EstadoAplicacion& e);

// The project's winter temperature (°C) by its city; empty when the city is unknown.
QVariant leer_temp_invierno(const QString& cadena, const QString& ciudad);

// Empties Temporal_DatosSR_Local and copies the project's circuits (by floor, room and
// circuit order), every row with the project header; the counted circuits of each floor
// numbered 1, 2, … and the annulled ones 0. Then merges the union blocks.
void rellenar_temporal_resumen_circuitos(const QString& cadena, const ProyectoResumen& p);

// Merges every block whose letter the table's counted rows carry, in letter order.
void unir_circuitos_temporal(const QString& cadena, const ProyectoResumen& p,
                             const QVariant& temp_invierno);
// Replaces the counted rows of one block by their united circuit, added after every other
// row with the next circuit key, in one transaction. A letter no counted row carries adds
// nothing.
void crear_union(const QString& cadena, const ProyectoResumen& p, const QVariant& temp_invierno,
                 const QString& letra_bloque);

// Numbers the counted circuits of each floor of Temporal_Plantas and collector 1, 2, … in
// the order they were added (annulled ones 0) and writes one row per floor and collector
// into Temporal_Colectores.
void renumerar_n_cir(const QString& cadena);

// The whole summary in one transaction (nested in the caller's, if any): floors, circuits
// with their merged blocks, numbering and collectors. Throws bd::ErrorBd; a failure leaves
// the tables as they were.
void generar_resumen_circuitos(const QString& cadena, const ProyectoResumen& p);
// The same, handing over the circuits the pipe rolls take, as circuitos_para_rollos would
// read them from the tables now, when they are known without reading: true then.
bool generar_resumen_circuitos(const QString& cadena, const ProyectoResumen& p,
                               std::vector<CircuitoRollo>& para_rollos);

// The project's stored rooms that have no circuit, by floor and room: a summary of the
// design would leave them out while counting their area. Throws bd::ErrorBd.
std::vector<LocalDesfasado> locales_sin_circuitos(const QString& cadena,
                                                  const QString& num_proyecto);

// The same, telling a failure: empty when the summary was built, otherwise the Spanish
// message to show.
QString construir_resumen_circuitos(const QString& cadena, const ProyectoResumen& p);
QString construir_resumen_circuitos(const EstadoAplicacion& e);

}  // namespace calvidro
