#pragma once
// Each database is built from numbered migration files kept inside the program
// (resources/schema/<base>/NNNN_nombre.sql). A database remembers the last number it
// applied (PRAGMA user_version); later builds apply only the newer files, so rows
// already stored are kept.

#include <QString>
#include <vector>

namespace calvidro {

struct Migracion {
    int numero = 0;
    QString nombre;
    QString sql;
};

// The migrations of "datos" or "materiales", in ascending number.
std::vector<Migracion> migraciones_de(const QString& base);

// Splits a script into statements at each ";" outside quotes and comments.
std::vector<QString> dividir_sentencias(const QString& sql);

int version_esquema(const QString& cadena);
// Applies, each in its own transaction, the migrations newer than the database.
void migrar(const QString& cadena, const std::vector<Migracion>& migraciones);

// Points the connection strings of the application state at the data folder and brings
// both databases up to date, creating them when they do not exist.
void preparar_bases_de_datos(const QString& carpeta_datos);

}  // namespace calvidro
