#pragma once
// The thin-system design's reads and writes: default pitches, the rooms' required supply
// temperatures, the checks before accepting, and the one-row-per-room fill of
// Temporal_DatosSR_Local with each room's circuit count. Every function throws
// bd::ErrorBd when the database fails.

#include <QString>
#include <QStringList>
#include <optional>

#include "loads/temporal.h"
#include "thin_floor/reglas_vq.h"

class QSqlRecord;

namespace calvidro {

// The thin system's one pipe, by the name its circuits and budget line carry.
extern const QString tipo_tubo_vq;

// Why the design cannot be made from this user's working loads: they are out of date or not
// the stored ones (motivo_filas_de_otras_cargas); empty when they are.
QString motivo_cargas_diseno_vq(const QString& cadena, const QString& num_proyecto);

// Every room of the project without a pitch (empty or 0) takes 7.5 cm.
void rellenar_pasos_vq(const QString& cadena, const QString& num_proyecto);

struct ImpulsionesVq {
    std::optional<int> proyecto;  // the average of the rooms with a value
    QStringList sin_valor;        // rooms named by floor, number and name, with the reason
    // Non-empty: this user's working loads are not the stored ones (motivo_cargas_diseno_vq);
    // nothing computed or stored.
    QString rechazo;
};

// Stores every room's required temperature (empty for a room outside every class or
// without its demand in Temporal) in one transaction, and gives the project's: each room as
// stored, with its load per m² from the working table while that holds the stored loads.
ImpulsionesVq calcular_impulsiones_vq(const QString& cadena, const QString& num_proyecto);

// The rooms that cannot be designed as they stand, each with what it lacks: no heat load,
// an empty area, resistance, pitch or distance, or more furniture than floor.
QStringList locales_incompletos_vq(const QString& cadena, const QString& num_proyecto);

// A room as the design reads it: a row of Locales with its demand as t_w_total.
LocalVq local_vq_de(const QSqlRecord& f);

// The rooms whose stored count differs from the one their data give now at that supply
// temperature (a count typed in the results, or one of an earlier design whose room has
// changed since): each named with both counts. No tells the stored count from the other,
// so the question names them before keeping them.
QStringList cuentas_distintas_vq(const QString& cadena, const QString& num_proyecto,
                                 int temp_impulsion);

// The question before accepting, with the rooms above when there are any.
QString pregunta_calcular_circuitos_vq(const QStringList& cuentas_distintas);

// What a design leaves the user to know, each room named by floor, number and name.
struct ResultadoDisenoVq {
    int temp_impulsion = 0;
    // Non-empty: nothing written (aceptar_impulsion_propuesta_vq), and why.
    QString rechazo;
    // No circuits for a load: in no class, cannot be divided, or 0 kept, with why.
    QStringList sin_circuitos;
    // With circuits but emitting less than their load at temp_impulsion (nothing at all
    // where the fits give no emission), with what they emit and their deficit.
    QStringList con_deficit;
    // A kept count whose pressure drop is above limite_perdida_vq, with count and drop.
    QStringList sobre_limite;
};

// Empties Temporal_DatosSR_Local and writes one row per room of the project, floor then
// room, at the given supply temperature, storing each room's count in Locales.ctos_vq.
// calcular_todos: every count computed anew; otherwise only the rooms without a stored
// one. One transaction.
ResultadoDisenoVq rellenar_temporal_datossr(const QString& cadena, const ProyectoAbierto& proyecto,
                                            int temp_impulsion, bool calcular_todos);

// The same fill showing the project's thin design as stored: each room's stored count at
// that supply temperature with its load as stored, writing nothing but the working rows.
// One transaction.
ResultadoDisenoVq rellenar_temporal_guardado_vq(const QString& cadena,
                                                const ProyectoAbierto& proyecto,
                                                int temp_impulsion);

// Accepting the design: the project's supply temperature, the fill above and the summary
// of the project no longer generated, all in one transaction.
ResultadoDisenoVq aceptar_diseno_vq(const QString& cadena, const ProyectoAbierto& proyecto,
                                    int temp_impulsion, bool calcular_todos);
// The same for the temperature the design window proposed, in the same transaction as the
// check that the working loads it was proposed from are the stored ones: otherwise refused
// (`rechazo`), nothing written.
ResultadoDisenoVq aceptar_impulsion_propuesta_vq(const QString& cadena,
                                                 const ProyectoAbierto& proyecto,
                                                 int temp_impulsion, bool calcular_todos);

// The warning after accepting, empty when every room has circuits that cover its load.
QString aviso_diseno_vq(const ResultadoDisenoVq& d);

// "Planta 1, local 2 (Salón)".
QString nombre_local_vq(const QVariant& planta, const QVariant& local, const QVariant& nombre);

}  // namespace calvidro
