#pragma once
// Heat loads typed by hand: one load in W per room (Locales.w_manual), checked before it
// is handed on in Temporal.

#include <QString>
#include <QVariant>
#include <optional>

#include "data/estado.h"

namespace calvidro {

struct CargaManual {
    double w_total = 0;  // W, the typed load unchanged
    double wm2 = 0;      // W per m² of floor free of furniture, 1 decimal (halves to even)
};
CargaManual carga_manual(double w_manual, double superficie_m2, double sup_muebles_m2);

// A room's load: from 1 W to what a room can need, the same in its cell and at the step.
// The typed load within that range, or nothing.
std::optional<double> carga_tecleada(const QString& texto);
// Why a typed load is refused, naming the field and its range, or an empty text.
QString motivo_carga_tecleada(const QString& texto);
// Whether a stored load can be handed on: present and within that range.
bool carga_manual_valida(const QVariant& w_manual);
void guardar_w_manual(const QString& cadena, long long id_local, std::optional<double> w_manual);

// The refusal of a project with a room without load (or without rooms).
QString mensaje_cargas_obligatorias();

// Why the project's typed loads cannot be handed on, or an empty text: every room needs
// a load within its range and some floor free of furniture (the first room that fails is
// named), and the project at least one room. A refused load starts with
// mensaje_cargas_obligatorias().
QString motivo_cargas_manuales_no_validas(const QString& cadena, const QString& num_proyecto);

// Checks the loads and fills Temporal for the open project, all or nothing. Returns the
// refusal message, or an empty text once filled (totals set in the state).
QString rellenar_tablatemporal_desde_manual(EstadoAplicacion& e);

}  // namespace calvidro
