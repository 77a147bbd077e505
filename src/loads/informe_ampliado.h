#pragma once
// The extended heat-load report "cargasampliado": one page per room of Temporal (floor,
// then room) with its walls, ceiling, floor, windows, skylight and ventilation, under
// the project's data, city and totals.

#include <QPixmap>
#include <QString>
#include <optional>

#include "data/estado.h"
#include "reports/datos_informe.h"
#include "reports/informe.h"

namespace calvidro {

struct CabeceraAmpliado {
    QString num_proyecto;
    QString referencia;
    QString cliente;
    QString ciudad;
    double superficie_total_m2 = 0;
    double w_total = 0;                   // W
    std::optional<double> temp_invierno;  // °C; none: the label stays empty
    QPixmap logo;                         // the installer's; empty: none
};

// The layout with its fixed texts; the page header's values start empty.
informes::Informe informe_cargasampliado();
// Sets the page header: total area to 2 decimals and total load to whole watts (halves
// to even), the outdoor temperature followed by "ºC".
void rellenar_cargasampliado(informes::Informe& informe, const CabeceraAmpliado& c);

struct InformeAmpliado {
    informes::Informe informe;
    informes::DatosInforme datos;
};
// Reads Temporal and the header of the open project. A header piece that cannot be read
// (climate row, logo) stays empty; the rooms must be read, or bd::ErrorBd is thrown.
InformeAmpliado preparar_informe_ampliado(const EstadoAplicacion& e);

}  // namespace calvidro
