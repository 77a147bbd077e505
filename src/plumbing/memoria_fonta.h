#pragma once
// The plumbing technical report "portada_memoria_fonta": a cover with the project and the
// installer's logo, a page on the project and the regulation it follows (CTE DB-HS 4)
// with the table of minimum fixture flows, and a page with the sizing criteria and the
// tables of minimum pipe diameters.

#include <QPixmap>
#include <QString>

#include "data/estado.h"
#include "reports/informe.h"
#include "reports/pagina.h"

namespace calvidro {

namespace informes {
class VistaPrevia;
}

struct ProyectoMemoriaFonta {
    QString num_proyecto;
    QString referencia;
    QString cliente;
    QString fecha;  // as stored, yyyy-MM-dd
    QString proyectista;
    QPixmap logo;  // the installer's; empty: none
};

// The layout with its fixed texts and tables; the project labels start empty.
informes::Informe informe_portada_memoria_fonta();
void rellenar_portada_memoria_fonta(informes::Informe& informe, const ProyectoMemoriaFonta& p);

// The three laid-out pages for the open project; an unreadable logo is left out.
informes::Documento documento_memoria_fonta(const EstadoAplicacion& e);

informes::VistaPrevia* mostrar_memoria_fonta();

}  // namespace calvidro
