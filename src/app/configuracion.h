#pragma once
// What each build of the program says about its maker: the short company name used in
// the About text and on the main menu, and the addresses of the maker's pages. An empty
// address leaves its button disabled. The maker as the reports print it is in
// reports/datos_fabricante.h.

#include <QString>

namespace calvidro::configuracion {

QString empresa_corta();
QString web_linkedin();
QString web_facebook();
QString web_youtube();

}  // namespace calvidro::configuracion
