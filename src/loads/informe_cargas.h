#pragma once
// The heat-load summary report "cargastabulado": one line per room of Temporal under the
// project's data and totals, with the supplements, the dates and the most unfavourable
// room at its end. Whatever method filled Temporal, this is the summary the results step
// and the later steps print.

#include <QPixmap>
#include <QString>
#include <optional>
#include <vector>

#include "data/estado.h"
#include "reports/datos_informe.h"
#include "reports/informe.h"

namespace calvidro {

namespace informes {
class VistaPrevia;
}

// The room with the most heat per m² of floor, bathrooms excepted.
struct LocalMasDesfavorable {
    QVariant planta;
    QVariant local;
    QString denominacion;
    double wm2 = 0;  // W/m²
};

// What the summary prints besides its room lines.
struct ResumenCargas {
    QString num_proyecto;
    QString referencia;
    QString cliente;
    QString ciudad;
    QString fecha_proyecto;                  // as stored, yyyy-MM-dd
    double superficie_total_m2 = 0;          // gross area of every room
    double superficie_sobre_terreno_m2 = 0;  // gross area of the lowest floor
    double w_total = 0;                      // W, the project's load before supplements
    double suplemento_intermitencia = 0;     // %
    double suplemento_otros = 0;             // %
    std::optional<double> temp_invierno;     // °C; none: the label keeps its place empty
    std::optional<LocalMasDesfavorable> mas_desfavorable;
    QPixmap logo;  // the installer's logo; empty: none
    // The tabulated method's base load and its basis (tabulado.h); empty for the others.
    QString carga_base;
};

// Texts of the labels, numbers in Spanish notation without fixed decimals.
QString texto_m2total(double superficie_total_m2);
// Two lines, ground floor and the rest, when the lowest floor has an area; otherwise the
// total area alone.
QString texto_superficietotal(double superficie_total_m2, double sobre_terreno_m2);
// Each supplement raises the load by its percentage, rounded to whole watts (halves to
// even); a supplement of 0 leaves it as it is.
double w_con_suplementos(double w, double suplemento_intermitencia, double suplemento_otros);
QString texto_mas_desfavorable(const std::optional<LocalMasDesfavorable>& local);

// Gross area of the project's lowest floor (the smallest floor number, basements
// included); 0 for a project without rooms.
double superficie_sobre_terreno(const QString& cadena, const QString& num_proyecto);
// The first room of Temporal, in the table's order, with the greatest W/m² among those
// that are not bathrooms by their stored type; nothing when every room is a bathroom. Its
// floor, number, name and type as stored.
std::optional<LocalMasDesfavorable> local_mas_desfavorable(const QString& cadena);
// The rows of Temporal the summary lists, floor by floor in the order "planta, local", each
// with its room's floor, number, name, type, covering and furnished area as stored (the loads
// do not read the floor, the names or, for the tabulated method, the furnished area).
std::vector<informes::Fila> locales_de_temporal(const QString& cadena);

// The layout with its fixed texts; the filled labels start empty.
informes::Informe informe_cargastabulado();
// Sets the labels of the layout from the summary.
void rellenar_cargastabulado(informes::Informe& informe, const ResumenCargas& r);

struct InformePreparado {
    informes::Informe informe;
    informes::DatosInforme datos;
};

// Reads what the summary of the open project needs and fills the layout. A piece that
// cannot be read (climate row, logo, most unfavourable room) leaves its label empty and
// the rest is filled; the rooms themselves must be read, or bd::ErrorBd is thrown. Sets
// superficie_sobre_terreno in the state.
InformePreparado preparar_resumen_cargas(EstadoAplicacion& e);

// Shows the summary of the open project in the preview. nullptr when its rooms cannot be
// read; the user has been told.
informes::VistaPrevia* mostrar_resumen_cargas();

}  // namespace calvidro
