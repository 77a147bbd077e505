#pragma once
// "Circuitos propuestos para Velquora Duzaziz": the rooms of a thin-system project floor by
// floor and collector by collector, one collector a page, over the summary tables as they
// stand.

#include <QString>

#include "data/estado.h"
#include "reports/datos_informe.h"
#include "reports/informe.h"
#include "summary/informe_resumen_circuitos.h"

namespace calvidro {

// The grouped summary data of the conventional summary, with the collector's metres and
// flow counted per circuit: a thin row is a room of n_circuito equal circuits, so
// SumaMTubo and SumaCaudal add n_circuito × l_circuito and n_circuito ×
// caudal_max_circuito. SumaLitros (room totals) and MaxDP stay as grouped.
informes::DatosInforme datos_resumen_vq(const QString& cadena);

informes::Informe informe_resumen_vq();

// The captions of the open project, read now: "Total colectores" counts the collectors the
// budget prices (1 to 14 outlets), the flow adds every circuit of every room; no pipe or
// board. Throws bd::ErrorBd when the
// tables cannot be read (an unreadable logo is only left out).
CabeceraResumen leer_cabecera_resumen_vq(const EstadoAplicacion& e);
void rellenar_resumen_vq(informes::Informe& inf, const CabeceraResumen& c);

}  // namespace calvidro
