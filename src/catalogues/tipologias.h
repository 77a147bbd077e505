#pragma once
// Room types (table TipologiaLocales): the indoor design temperature and the air changes
// per hour a room of the type takes. "Pasillo" cannot be deleted, nor a type that any
// room of any project names.

#include <QString>
#include <optional>

#include "catalogues/catalogos.h"

namespace calvidro {

const TablaNombres& tabla_tipologias();

struct ValoresTipologia {
    double temp_interior = 0;  // °C
    double renovaciones = 0;   // air changes per hour
};

// The air changes per hour a room takes, of its type or typed for its loads: above 20 the
// room would be a workshop's extraction, not a dwelling's.
inline constexpr Rango kRangoRenovaciones{0, 20};

// The values as typed: a temperature from 18 to 26 °C and air changes within
// kRangoRenovaciones, both numbers; nothing when either fails.
std::optional<ValoresTipologia> valores_tipologia(const QString& temp_interior,
                                                  const QString& renovaciones);
// Each of the two texts on its own, as valores_tipologia takes it.
bool temp_interior_valida(const QString& temp_interior);
bool renovaciones_validas(const QString& renovaciones);
// Empty when valores_tipologia takes both texts; otherwise the refusal, naming only the
// value that fails, or both when both do.
QString motivo_tipologia(const QString& temp_interior, const QString& renovaciones);

// Whether any room of any project names the type (letter case aside, as names compare).
// One query; a failing database throws bd::ErrorBd, never taken as "not in use".
bool tipologia_usada(const QString& cadena, const QString& tipologia);

// A failing database throws bd::ErrorBd and writes nothing.
void anadir_tipologia(const QString& cadena, const QString& tipologia, const ValoresTipologia& v);
// False when no row has that name any more; with `leida` (the row as the window read it),
// bd::ErrorConcurrencia when another user changed its values since.
bool modificar_tipologia(const QString& cadena, const QString& tipologia,
                         const ValoresTipologia& v, const bd::FilaLeida& leida = {});

}  // namespace calvidro
