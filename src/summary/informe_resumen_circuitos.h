#pragma once
// "Circuitos Suelo Radiante": every circuit of the summary tables, floor by floor and
// collector by collector, with each collector's totals and the installation's in the
// page header.

#include <QPixmap>
#include <QString>

#include "reports/datos_informe.h"
#include "reports/informe.h"

namespace calvidro {

// The summary tables as floors (Temporal_Plantas, in floor order) holding their
// collector groups (planta, n_colector, temp_impulsion) with SumaCaudal, SumaLitros,
// SumaMTubo (of the laid circuits), MaxDP and Nsalidas over their circuit rows, in stored
// order. The thin
// system's summary prints the same data.
informes::DatosInforme datos_resumen_circuitos(const QString& cadena);

informes::Informe informe_resumen_circuitos();

// The width between the side margins of a report's page, twips.
int ancho_imprimible(const informes::Informe& inf);
// The maker's logo in a section, ending at the right of the printable width.
void logo_fabricante_resumen(const informes::Informe& inf, informes::Seccion& s);

// The city's winter temperature as the summaries print it ("-5ºC"); empty without a
// climate row or a temperature.
QString temperatura_exterior_resumen(const QString& cadena, const QString& ciudad);

struct CabeceraResumen {
    QString num_proyecto, referencia, cliente, ciudad;
    QString tubo, placa;
    QString texterior;        // "-5ºC"; empty without a climate row
    QString totalcolectores;  // collectors the budget prices (tablas_resumen.h)
    QString totalcaudal;      // l/h of the laid circuits
    QPixmap logo;
};
// Reads the climate and the totals for the captions.
CabeceraResumen leer_cabecera_resumen(const QString& cadena, const QString& num_proyecto,
                                      const QString& referencia, const QString& cliente,
                                      const QString& ciudad, const QString& tubo,
                                      const QString& placa);
void rellenar_resumen_circuitos(informes::Informe& inf, const CabeceraResumen& c);
// The captions every circuit summary shares (project, climate, totals, installer's logo);
// the pipe and the board are left to each summary.
void rellenar_cabecera_resumen(informes::Informe& inf, const CabeceraResumen& c);

}  // namespace calvidro
