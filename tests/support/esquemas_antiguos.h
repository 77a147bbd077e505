#pragma once
// The migration files as they stood at moments of this project's history when some had
// been added out of number order, so that a database of such a build has a version above
// a migration it never got.

#include <QString>
#include <vector>

#include "data/esquema.h"

namespace calvidro::prueba {

struct EsquemaAntiguo {
    QString commit;
    std::vector<Migracion> datos;
    std::vector<Migracion> materiales;
    std::vector<Migracion> trabajo;
};

// In the order of history.
std::vector<EsquemaAntiguo> esquemas_antiguos();

// Today's migration files of `base` numbered below `numero`: the schema of a build made
// before that migration was added.
std::vector<Migracion> migraciones_antes_de(const QString& base, int numero);

// What a build of that moment did on start: the files newer than the database, each in
// its own transaction, stopping at the first that fails.
void migrar_como_entonces(const QString& cadena, const std::vector<Migracion>& migraciones);

}  // namespace calvidro::prueba
