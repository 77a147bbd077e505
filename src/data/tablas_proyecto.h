#pragma once
// The tables whose rows hang on a project, directly by its number or through its rooms.
// Deleting a project and changing its number walk this one list; a table that starts
// hanging on a project is added here.

#include <QString>
#include <vector>

namespace calvidro {

enum class Enlace {
    por_numero,  // has its own num_proyecto column
    por_local,   // hangs on a room through id_local (Locales.id_local)
};

struct TablaDeProyecto {
    QString tabla;
    Enlace enlace;
};

// In deletion order: tables reached through rooms come before Locales itself.
const std::vector<TablaDeProyecto>& tablas_de_proyecto();

}  // namespace calvidro
