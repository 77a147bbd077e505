#pragma once
// The one painter of laid-out pages: the preview, the printer and the PDF file all draw
// through pintar_pagina.

#include <QString>
#include <vector>

#include "reports/pagina.h"

class QPainter;
class QPrinter;

namespace calvidro::informes {

// Draws a page on a painter whose coordinates are twips from the page's top-left corner.
void pintar_pagina(QPainter& p, const Pagina& pagina);

// Writes the pages to a PDF file. On failure returns false and, when error is given,
// a Spanish message for the user.
bool escribir_pdf(const std::vector<Pagina>& paginas, const QString& ruta,
                  const QString& titulo = {}, QString* error = nullptr);

// Prints the pages on a printer already set up (by the print dialog).
bool imprimir_paginas(const std::vector<Pagina>& paginas, QPrinter& impresora);

}  // namespace calvidro::informes
