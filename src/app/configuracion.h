#pragma once
// What each build of the program says about its maker: the short company name used in
// the About text and on the main menu, and the addresses of the maker's pages. An empty
// address leaves its button disabled.

#include <QString>

namespace calvidro::configuracion {

QString empresa_corta();
QString web_linkedin();
QString web_facebook();
QString web_youtube();

// The maker as the technical report prints it: the company under the logo (one name for
// the Spanish report, another for the French and Portuguese ones), its division, and the
// contact block.
QString empresa_fabricante();
QString empresa_fabricante_exportacion();
QString division_fabricante();
QString direccion_fabricante();
QString telefono_fabricante();
QString fax_fabricante();
QString web_fabricante();
QString correo_tecnico_fabricante();

}  // namespace calvidro::configuracion
