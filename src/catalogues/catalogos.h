#pragma once
// The catalogues whose rows are found by a type name: the five U-value tables (W/m²K),
// the floor coverings and the room types. A name is its row's identity and compares
// without regard to letter case, accented capitals included, through the column's
// collation; it is stored exactly as typed and never changed. Each catalogue keeps one
// row that cannot be deleted.

#include <QString>
#include <QStringList>
#include <optional>

#include "data/bd.h"
#include "plataforma/numeros.h"

namespace calvidro {

struct TablaNombres {
    QString tabla;
    QString columna;    // the name column
    QString protegido;  // the row that cannot be deleted, written exactly
};

// The query of the names, alphabetical, and of one row (its one value is the name).
QString sql_nombres(const TablaNombres& t);
QString sql_fila(const TablaNombres& t);

QStringList listar_nombres(const QString& cadena, const TablaNombres& t);
// The names in the catalogue's own order, as its rows were entered.
QStringList nombres_en_orden(const QString& cadena, const TablaNombres& t);
bool existe_nombre(const QString& cadena, const TablaNombres& t, const QString& nombre);
// Only the protected name written exactly so is refused.
bool es_protegido(const TablaNombres& t, const QString& nombre);
// Whatever names the row elsewhere keeps its copy of the name. Throws bd::ErrorBd.
void eliminar_nombre(const QString& cadena, const TablaNombres& t, const QString& nombre);

// Tables of a name and its value k (a U-value, or a covering's resistance). A failing
// database throws bd::ErrorBd and writes nothing.
std::optional<double> valor_k(const QString& cadena, const TablaNombres& t, const QString& nombre);
void anadir_k(const QString& cadena, const TablaNombres& t, const QString& nombre, double k);
// False when no row has that name any more; with `leida` (the row as the window read it),
// bd::ErrorConcurrencia when another user changed its k since.
bool modificar_k(const QString& cadena, const TablaNombres& t, const QString& nombre, double k,
                 const bd::FilaLeida& leida = {});

// Sets the row of that name (asignaciones "a = ?, b = ?", their values first in valores),
// only while it holds the columns `comparadas` as read (leida; without it, not compared).
// False when no row has that name any more; bd::ErrorConcurrencia when another user
// changed it since it was read: nothing is written.
bool modificar_fila_catalogo(const QString& cadena, const TablaNombres& t, const QString& nombre,
                             const QString& asignaciones, QVariantList valores,
                             const QStringList& comparadas, const bd::FilaLeida& leida);

// The five U-value catalogues.
enum class CatalogoK { muros_exteriores, muros_interiores, ventanas, suelos, techos };
const TablaNombres& tabla_k(CatalogoK c);

// What a U-value may be, in the catalogues and in a room's own walls: a negative U would
// take heat away from the room, and one past 10 is a slipped comma.
inline constexpr Rango rango_u{0, 10, "W/m²K"};

// A U-value as typed, within rango_u; nothing when the box is empty, holds no number or
// one out of range.
std::optional<double> k_aceptado(const QString& texto);
// Why a typed U-value is refused, the range message naming the field "U"; empty when
// k_aceptado takes it.
QString motivo_k(const QString& texto);

}  // namespace calvidro
