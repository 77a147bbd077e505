#pragma once
// Pointing the running program at the two databases of another folder (a shared network
// folder, say) and back at the data folder it started with.

#include <QString>

namespace calvidro {

// The folder whose datos.db the connection strings point to now.
QString carpeta_conectada();

// Whether the folder is the one connected now, whatever the spelling of its path.
bool es_carpeta_conectada(const QString& carpeta);

// Points the connection strings at the datos.db and materiales.db of the folder, as start
// does for the data folder: both must be there and open as this program's databases (an
// older one is brought up to date, a newer or damaged one refused); the folder's lock is
// taken for this program in place of the old one and the user's working database of the
// folder is attached to datos. Every check is made before anything changes: on a refusal
// bd::ErrorBd is thrown with a Spanish text naming the folder and the problem, and the
// strings, the lock and the connections stay as they were. Choosing the folder connected
// now changes nothing.
void conectar_carpeta(const QString& carpeta);

}  // namespace calvidro
