#pragma once
// Each database is built from numbered migration files kept inside the program
// (resources/schema/<base>/NNNN_nombre.sql). A database remembers the last number it
// applied (PRAGMA user_version); later builds apply only the newer files, so rows
// already stored are kept. A database of a newer build than this one is never written.
//
// Working tables (rows a step empties and refills for the open project, such as
// Temporal) belong to one user and one running program, never to the shared datos.db:
// they are created by the files of resources/schema/trabajo/, numbered on their own, in
// the user's working database, which every connection of datos has attached as
// "trabajo". Queries name them plainly ("select * from Temporal"), since no table of
// datos.db bears their names. A new working table is a new file there, never a file of
// datos/; moving an existing table out of datos.db takes a datos migration that drops
// it from "main".

#include <QString>
#include <vector>

namespace calvidro {

struct Migracion {
    int numero = 0;
    QString nombre;
    QString sql;
};

// The migrations of "datos", "materiales" or "trabajo", in ascending number.
std::vector<Migracion> migraciones_de(const QString& base);

// Splits a script into statements at each ";" outside quotes and comments (inside a
// CREATE TRIGGER, only at the ";" after its END).
std::vector<QString> dividir_sentencias(const QString& sql);

int version_esquema(const QString& cadena);
// Applies, each in its own transaction, the migrations newer than the database. A
// database newer than the last migration is refused (ErrorBd) and left as it is. Sample
// rows (a file named NNNN_nombre.muestra.sql) go only into a database this call creates
// (at version 0); one that already exists only takes their number, so that its own rows
// and prices stay exactly as they were. Migrations were not always added in the order of
// their numbers, and a table may be lost, so an existing database may lack what one
// numbered below its version makes: first, in one transaction, a migration of which it
// holds nothing runs whole, and any other table of its version it lacks is made again by
// the statements that name it, with its columns, indexes, triggers and delivered rows.
void migrar(const QString& cadena, const std::vector<Migracion>& migraciones);

// Refuses, with the Spanish text of an ErrorBd, a database file that must not be
// written: damaged, of a newer build than the migrations know, another program's (it
// holds tables, but no version of ours, or a table that is not ours, which the text
// names: one no migration of ours ever made, one of our name without the columns we gave
// it, or one only a later migration creates), or read-only. A file that only lacks tables
// of its version is ours (migrar makes them). Writes nothing but the rolling back of a
// write a program left half done, when file and folder may be written; a file that does
// not exist yet (or no file at all) passes. While another program holds the file locked,
// bd::ErrorOcupada.
void comprobar_base(const QString& ruta, const std::vector<Migracion>& migraciones);

// What the user is told of a damaged database file: it is not used, and how to put the
// latest backup copy in its place, its journal moved along.
QString aviso_base_danada(const QString& ruta);

// Schema name under which the working database is attached.
inline const QString kEsquemaTrabajo = QStringLiteral("trabajo");
// Brings the working database at ruta up to date and attaches it to every connection of
// cadena_datos. A write left half done in it is rolled back first; a damaged working
// database, one of a newer build, or one whose tables, columns, indexes or triggers are
// not those of its version, is made again empty: it holds nothing the steps do not write
// again. A super-journal beside cadena_datos that no journal names any more is removed.
void preparar_base_trabajo(const QString& cadena_datos, const QString& ruta);

// Points the connection strings of the application state at the data folder, checks
// both databases and brings them up to date, creating them when they do not exist, with
// the user's working database (ruta_base_trabajo) attached to datos.
void preparar_bases_de_datos(const QString& carpeta_datos);

}  // namespace calvidro
