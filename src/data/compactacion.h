#pragma once
// Compaction of the project database in place: SQLite rewrites datos.db inside one
// write transaction, so other programs with the file open wait for it and then read the
// compacted file; none is left with a file that is no longer datos.db. A program that
// ends in the middle leaves a journal that the next opening rolls back.

#include <QString>
#include <functional>
#include <stdexcept>

#include "data/bd.h"

namespace calvidro::compactacion {

enum class Paso { borrar_sobrante, comprobar, compactar };

// A failed step: the error number and the text of SQLite or of the file system, and
// what the user is told in Spanish when that text alone would not do.
class Fallo : public std::runtime_error {
  public:
    Fallo(int numero, const QString& texto, const QString& aviso = {});
    int numero() const { return numero_; }
    QString texto() const { return texto_; }
    // "n : text", as the user is told, or under the details of the Spanish text.
    QString mensaje() const;
    QString aviso() const { return aviso_; }
    // The failure as the one shared database message tells it: the Spanish text (the
    // general one when there is none), "n : text" under the details.
    bd::ErrorBd error() const;

  private:
    int numero_;
    QString texto_;
    QString aviso_;
};

// The failure of a statement on the database at ruta with SQLite's code and text: busy, a
// full disk, a damaged file and a file or folder that cannot be written are told in
// Spanish; SQLite's number and text stay for the details.
Fallo fallo_sqlite(int codigo, const QString& texto, const QString& ruta);

// Whether the file name is one of the copies ("DBT_" + minutes and seconds + ".db", or
// its journal) that builds which compacted through a copy left behind when they ended
// in the middle.
bool es_copia_sobrante(const QString& nombre_archivo);
// Removes those copies from the data folder, and nothing else; one that cannot be
// removed is left.
void borrar_copias_sobrantes(const QString& carpeta_datos);

// Called before each step; a Fallo thrown there fails that step (tests).
using AntesDePaso = std::function<void(Paso)>;

// Compacts carpeta_datos/datos.db in place, after removing the copies above and checking
// the whole file. Throws Fallo; datos.db then stays as it was. While another program is
// in the middle of reading or writing it, the failure says so (busy).
void compactar_datos(const QString& carpeta_datos, const AntesDePaso& antes = {});

}  // namespace calvidro::compactacion
