#pragma once
// The designers who sign projects (table proyectistas).

#include <QString>
#include <QStringList>

namespace calvidro {

// Every designer, in the order the table keeps them.
QString sql_proyectistas();
QStringList listar_proyectistas(const QString& cadena);
bool existe_proyectista(const QString& cadena, const QString& nombre);

// Adds the name exactly as typed; a name of blanks alone counts as none. Returns the
// refusal message, or an empty text when the name was stored.
QString anadir_proyectista(const QString& cadena, const QString& nombre);
void eliminar_proyectista(const QString& cadena, const QString& nombre);

}  // namespace calvidro
