#pragma once
// The pipe and the insulation board of a project: the defaults, the pairs
// that cannot be laid together, and the project row that keeps them. Names are compared
// whole and exactly.

#include <QString>
#include <vector>

namespace calvidro {

struct TuboPlaca {
    QString tubo;   // Tubos.denom; empty when none is stored
    QString placa;  // Placas.tipo_placa; empty when none is stored
};

// "Tubo ZORV K-DURA S5 20mm." and "ZORV PLACA LISA 25".
TuboPlaca tubo_placa_por_defecto();

// What the step shows when it opens: the stored names, the defaults where none is stored.
// guardar: the pair is stored again (completed) when the project had anything stored;
// a project with nothing stored keeps nothing until the user chooses.
struct EleccionInicial {
    TuboPlaca par;
    bool guardar = false;
};
EleccionInicial eleccion_inicial(const TuboPlaca& guardado);

// Why the pair may not move on, empty when it may: a pipe or board the catalogue no longer
// offers, or one of the nub boards that take only 16 mm pipe with a 20 mm pipe.
struct RechazoTuboPlaca {
    QString texto;
    bool por_catalogo = false;  // the name is gone from the catalogue
};
RechazoTuboPlaca rechazo_tubo_placa(const TuboPlaca& par, const std::vector<QString>& tubos,
                                    const std::vector<QString>& placas);

// The project's stored pair (empty names where nothing is stored). Throws bd::ErrorBd.
TuboPlaca leer_tubo_placa_proyecto(const QString& cadena, const QString& num_proyecto);
// Stores the pair in the project row while the row holds it as read (leido: as
// leer_tubo_placa_proyecto gave it), writing only the name that changed. Throws
// ErrorProyectoCambiado naming "tubo" or "placa aislante" when another user changed it,
// bd::ErrorBd.
void guardar_tubo_placa_proyecto(const QString& cadena, const QString& num_proyecto,
                                 const TuboPlaca& leido, const TuboPlaca& par);

}  // namespace calvidro
