#pragma once
// One running program per user and data folder: a second one would empty the first
// one's working tables. The lock file lives in the user's own folder.

#include <QString>

namespace calvidro {

// The lock file of the data folder in the user's own folder.
QString ruta_bloqueo_instancia(const QString& carpeta_datos);

// Takes the lock of the data folder for this program until it ends (or until the lock of
// another folder is taken). False when another running program of this user holds it; a
// lock left by a program that has ended is taken over.
bool tomar_instancia(const QString& carpeta_datos);
// Lets the lock go (tests, and before pointing the program at another data folder).
void soltar_instancia();

// Moving to another data folder: the new folder's lock is taken while the old one is
// still held, and only then is one of them let go. False, with nothing changed, when
// another running program holds the new one.
bool reservar_instancia(const QString& carpeta_datos);
// The reserved lock becomes the program's lock; the old one is let go.
void confirmar_reserva_instancia();
// The reserved lock is let go; the old one stays.
void anular_reserva_instancia();

}  // namespace calvidro
