#include "data/estado.h"

#include "data/hecho_con/resumen.h"

namespace calvidro {

// No recordset is kept here for windows to share: whoever needs the project's type
// reads it with a query of its own.
EstadoAplicacion& estado() {
    static EstadoAplicacion e;
    return e;
}

bool abandonar_proyecto(EstadoAplicacion& e, GrupoPaso grupo) {
    switch (grupo) {
        case GrupoPaso::principal:
        case GrupoPaso::sin_linea:
            e.num_proyecto_actual.clear();
            e.ciudad_proyecto.clear();
            olvidar_valores_de_diseno(e);
            return grupo == GrupoPaso::principal;
        case GrupoPaso::fontaneria_locales:
            e.num_proyecto_actual.clear();
            olvidar_valores_de_diseno(e);
            return true;
        case GrupoPaso::fontaneria_tramos:
            e.fonta_calculada = false;
            return false;
    }
    return false;
}

}  // namespace calvidro
