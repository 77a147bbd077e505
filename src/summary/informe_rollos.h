#pragma once
// "Desglose de rollos de tubo": the pipe rolls of the summary with the circuits cut from
// each.

#include <QPixmap>

#include "reports/datos_informe.h"
#include "reports/informe.h"
#include "summary/resumen_circuitos.h"

namespace calvidro {

struct EstadoAplicacion;

informes::Informe informe_rollos_tubo();
// Rollos_Tubo as one group per roll, its circuits in packing order.
informes::DatosInforme datos_rollos_tubo(const QString& cadena);
// The project's captions, the roll length and the installer's logo.
void rellenar_rollos_tubo(informes::Informe& inf, const EstadoAplicacion& e, const QPixmap& logo);
// The same with the project's header and roll length as the summary read them from the
// record.
void rellenar_rollos_tubo(informes::Informe& inf, const ProyectoResumen& p, const QPixmap& logo);

}  // namespace calvidro
