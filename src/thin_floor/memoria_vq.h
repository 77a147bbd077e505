#pragma once
// The technical report of a thin-system (Velquora) project in Spanish, French and
// Portuguese: a cover, a page on the system and the documents of the project, and a page
// of technical conditions. Texts and pictures are fixed in the layouts; the project's
// values, its rooms' temperatures among them, are written in at each showing. No
// installer logo.

#include <QString>
#include <optional>

#include "data/estado.h"
#include "reports/datos_fabricante.h"
#include "reports/datos_informe.h"
#include "reports/informe.h"
#include "summary/memoria.h"

namespace calvidro {

// portada_memoria_vq, portada_memoria_vq_fr or portada_memoria_vq_portu with its fixed texts
// and pictures; project labels empty.
informes::Informe informe_memoria_vq(Idioma idioma, const DatosFabricante& fabricante);

// "<city>. <temperature> ºC"; empty when the city has no winter temperature.
QString texterior_memoria_vq(const QString& ciudad, const QVariant& temp_invierno);

// Fills the project's labels of the layout of the language.
void inicializar_memoria_vq(informes::Informe& informe, Idioma idioma, const DatosMemoria& d);

// A layout built and filled afresh for the open project; nothing when its row cannot be
// read (missing, or the database unreadable).
std::optional<MemoriaPreparada> preparar_memoria_vq(const EstadoAplicacion& e, Idioma idioma,
                                                    const DatosFabricante& fabricante);

}  // namespace calvidro
