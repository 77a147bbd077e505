#pragma once
// Lays a report out into pages: the report header, then for every page its header, as
// many sections as fit, and its footer at the foot of the page; group headers and
// footers around their rows, new pages where a section asks for one, and fields that
// grow pushing down what lies below them.

#include <QStringList>

#include "reports/datos_informe.h"
#include "reports/informe.h"
#include "reports/pagina.h"

namespace calvidro::informes {

// The pages of the report over its data. A report header that asks for a page break
// after it is a cover: it stands alone on the first page, without page header or footer.
// A page break after the last group does not send the report footer to a page of its own.
Documento maquetar(const Informe& informe, const DatosInforme& datos);

// A text broken into the lines that fit ancho twips (at explicit line breaks too), as the
// painter draws them.
QStringList romper_lineas(const QString& texto, const Fuente& fuente, int ancho,
                          bool ajuste = true);
// The height of one line of text in twips.
int alto_linea(const Fuente& fuente);

}  // namespace calvidro::informes
