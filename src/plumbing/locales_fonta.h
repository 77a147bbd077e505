#pragma once
// The wet rooms of a plumbing project (table locales_fonta) with the flows, branch
// diameters and fixtures of their type (catalogue TipologiaCh), and the choice of a
// project's calculation.

#include <QString>
#include <QVariant>
#include <optional>

#include "data/bd.h"
#include "plataforma/numeros.h"

namespace calvidro {

inline const QString distribucion_tes = QStringLiteral("Tes");
inline const QString distribucion_colectores = QStringLiteral("Colectores");

// A wet room as the window holds it; a room number that is no number is empty.
struct LocalFonta {
    QString num_proyecto;
    QString tipo_edif;
    long long id_local = 0;
    std::optional<double> local;
    QString tipo_ch;
    QString distribucion;
};

// A wet-room type of the catalogue.
struct TipoCh {
    QString tipo;
    double qt_af = 0;   // l/s
    double qt_acs = 0;  // l/s
    QVariant diametro_derivacion_af;
    QVariant diametro_derivacion_acs;
    QString equipos;
};

// Installed and simultaneous flows of a wet room, l/s.
struct CaudalesLocal {
    double qt = 0, qt_af = 0, qt_acs = 0;
    double qs = 0, qs_af = 0, qs_acs = 0;
};
CaudalesLocal caudales_del_tipo(double qt_af_ls, double qt_acs_ls);

// Only these types may be fed through collectors; any other goes by tees.
bool admite_colectores(const QString& tipo_ch);

// The room-number box holds a number within the range of the field, or the number the
// room is stored with (`guardado`): a room stored before the range began at 1 keeps it.
bool numero_local_correcto(const QString& texto, std::optional<double> guardado = std::nullopt);
inline const QString kCampoNumeroLocal = QStringLiteral("Núm. Local");
inline constexpr Rango kRangoNumeroLocalFonta{1, rango_16.maximo};
// Why the room number cannot be stored: the field is missing, or what it takes; empty
// when it can (the stored number, `guardado`, always can).
QString motivo_numero_local(const QString& texto, std::optional<double> guardado = std::nullopt);
// The number proposed after the room shown: 1 with none, else the number plus one to a
// whole number within the field's range, halves to even (2,5 is followed by 4, 1,5 by 2).
long long siguiente_numero_local(const QString& texto_local);

// The number a new wet room is offered after the room shown (`texto_local`, empty with
// none): siguiente_numero_local, or the next one up that no wet room of the project holds.
long long numero_local_nuevo(const QString& cadena, const QString& num_proyecto,
                             const QString& texto_local);
// Why the wet room cannot take its number: another wet room of the project holds it (named
// in the message). A stored room (`leida`) keeps the number it was stored with. Empty when
// it can.
QString motivo_numero_ocupado_fonta(const QString& cadena, const LocalFonta& l,
                                    const bd::FilaLeida& leida = {});

// Highest id_local of the whole table plus one; 1 on an empty table.
long long siguiente_id_local_fonta(const QString& cadena);
std::optional<TipoCh> leer_tipo_ch(const QString& cadena, const QString& tipo);

// Stores the wet room with the flows, diameters and fixtures of its type; the branch
// length stays. Returns the refusal message, or an empty text once stored.
// A stored room is given with `leida`, and is updated only while the table still holds
// the columns the window shows as they were read: when another program changed or
// deleted it meanwhile, bd::ErrorConcurrencia and nothing is written. Without `leida`
// the room is new: it keeps its id when no room holds it, and otherwise takes the next
// free one, in the insert itself. *id_guardado gets the id it was stored under.
QString guardar_local_fonta(const QString& cadena, const LocalFonta& l,
                            const bd::FilaLeida& leida = {}, long long* id_guardado = nullptr);

// SQL texts for the data sources of the wet-rooms window: the project's rooms (bound
// value: the project number) and the two catalogues in the order of their rows.
QString sql_locales_fonta();
QString sql_tipos_ch();
QString sql_tipos_edificacion();

// Records the calculation chosen for a project ("PSR" or "PFONTA").
void guardar_tipo_proyecto(const QString& cadena, const QString& num_proyecto, const QString& tipo);

}  // namespace calvidro
