#pragma once
// The risers summary "resumen_montantes": the open project's wet rooms of the plumbing
// working table grouped by riser, each with its flows, branch diameters and length, and
// under each riser its installed and simultaneous flows, the plastic pipe sizes for the
// riser and its cold and hot connections.

#include <QPixmap>
#include <QString>
#include <vector>

#include "data/estado.h"
#include "reports/datos_informe.h"
#include "reports/informe.h"
#include "reports/pagina.h"

namespace calvidro {

namespace informes {
class VistaPrevia;
}

// Footer texts: the simultaneous flow of an installed flow to two decimals ("2,49"), 0
// for no flow; the pipe size with " mm." ("50 mm."), "0 mm." where no size fits.
QString texto_caudal_simultaneo(double q_ls);
QString texto_diametro_montante(double q_ls);

// The project's rows of Temporal_locales_fonta in the order they were written, each with
// the cold and hot connections of its type (none for a type the catalogue lacks).
// Throws bd::ErrorBd.
std::vector<informes::Fila> filas_resumen_montantes(const QString& cadena,
                                                    const QString& num_proyecto);
// The rows grouped by riser with the sums the group footer prints.
informes::DatosInforme datos_resumen_montantes(const std::vector<informes::Fila>& filas);

struct CabeceraMontantes {
    QString num_proyecto;
    QString referencia;
    QString cliente;
    QPixmap logo;  // the installer's; empty: none
};

// The layout with its fixed texts; the header labels start empty.
informes::Informe informe_resumen_montantes();
void rellenar_resumen_montantes(informes::Informe& informe, const CabeceraMontantes& c);

// The laid-out pages of the open project's summary. Throws bd::ErrorBd when its rows
// cannot be read; an unreadable logo is left out.
informes::Documento documento_resumen_montantes(const EstadoAplicacion& e);

// Shows it in the preview; nullptr when it cannot be read (the user has been told).
informes::VistaPrevia* mostrar_resumen_montantes();

}  // namespace calvidro
