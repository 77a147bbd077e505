#pragma once
// The thin system's reports for the open project, each built and filled at the showing
// from the working tables and the project as they stand.

#include "summary/memoria.h"

namespace calvidro {

namespace informes {
class VistaPrevia;
}

// "Circuitos propuestos para Velquora Duzaziz" over Temporal_Plantas,
// Temporal_DatosSR_Local and Temporal_Colectores as they are; a database that cannot be
// read is told to the user. nullptr when nothing was shown.
informes::VistaPrevia* mostrar_resumen_vq();

// The technical report in that language; without the project's row (or with the database
// unreadable) the user is told. nullptr when nothing was shown.
informes::VistaPrevia* mostrar_portada_memoria_vq(Idioma idioma);

}  // namespace calvidro
