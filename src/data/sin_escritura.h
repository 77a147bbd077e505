#pragma once
// A database file, or the data folder it lies in, that may not be written: what the user
// is told, the same for every write and for compaction.

#include <QString>

namespace calvidro::bd {

// Where a write could not go: the data folder, in which no file can be created (SQLite's
// journal among them), or the database file itself.
enum class SinEscritura { carpeta, archivo };
// The folder of the database file at ruta when no file can be created in it, else the file.
SinEscritura donde_no_se_puede_escribir(const QString& ruta);
// What the user is told when the folder or the file at ruta cannot be written: what and
// why, then consecuencia (what could not be done for it, ending in a full stop), then what
// to do.
QString aviso_sin_escritura(SinEscritura donde, const QString& ruta, const QString& consecuencia);

}  // namespace calvidro::bd
