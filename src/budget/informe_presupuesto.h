#pragma once
// The budget report: its table Temporal_Presupuesto, filled from the open project's lines
// in the report's language, the three designs (Spanish, and one shared by Portuguese and
// French) and the captions the showing code sets before the pages are laid out.

#include <QDate>
#include <QString>

#include "budget/materiales.h"
#include "data/hecho_con/presupuesto.h"
#include "reports/datos_informe.h"
#include "reports/informe.h"

namespace calvidro {

// What an article line carries of the open project.
struct ProyectoPresupuesto {
    QString num_proyecto;
    QString cliente;
    QString fecha;
    QString responsable;
};

// Empties Temporal_Presupuesto and copies the project's lines by ascending position, in
// one transaction: article lines with the project's data, the whole reference and the
// catalogue's texts of that language (a reference the language lacks, or a Null name
// there, takes the line's Spanish name; no commercial text gives ""); a free-text line
// (no reference) only when it has a quantity. Throws bd::ErrorBd.
void rellenar_temporal_presupuesto(const QString& cadena_datos, const QString& cadena_materiales,
                                   IdiomaCatalogo idioma, const ProyectoPresupuesto& p);

// The rows the report prints, by position.
informes::DatosInforme leer_temporal_presupuesto(const QString& cadena_datos);

// The texts of a design's language.
struct TextosPresupuesto {
    QString valoracion, nproyecto, validez, proyectista, telefono, solicitante, referencia,
        col_referencia, col_material, col_cantidad, col_precio, col_total, total_pvp, total,
        aviso_precios, aviso_revision, titulo_validez, pregunta_validez;
    // Printed on a budget kept after its design changed, after its loads' data changed, or
    // after the project's data changed so that the design no longer follows them.
    QString diseno_anterior;
    QString cargas_anteriores;
    QString datos_anteriores;
    QString sin_precio;         // the price cell of a line without one
    QString lineas_sin_precio;  // under the totals, when a line has no price
};
const TextosPresupuesto& textos_presupuesto(IdiomaCatalogo idioma);

extern const QString kTituloPresupuesto;  // "Valoración Económica Suelo Radiante"
// The preview's title for a project of that type: a plumbing budget is titled as one.
QString titulo_presupuesto(const QString& tipo_proyecto);

// What the budget's pages print for that reason in the language; empty when it stands.
QString texto_anterior(const TextosPresupuesto& t, PresupuestoAnterior motivo);

// The design of the language, with the maker's logo and company name.
informes::Informe informe_presupuesto(IdiomaCatalogo idioma);

// What the captions take: the project, the budget window's boxes as typed, the installer
// and the project's note; the project's type names the preview.
struct CabeceraPresupuesto {
    QString num_proyecto, cliente, fecha, validez, responsable, referencia;
    QString impuesto, subtotal, iva, total;  // texts of the budget window
    QPixmap logo_cliente;
    QString telefono_cliente, datos_cliente;
    QString nota1;
    QString tipo_proyecto;
    PresupuestoAnterior anterior = PresupuestoAnterior::no;  // why the budget no longer stands
    bool lineas_sin_precio = false;  // a line with a quantity has no price: not in the total
};
void inicializar_presupuesto(informes::Informe& informe, IdiomaCatalogo idioma,
                             const CabeceraPresupuesto& c);

// Today plus one calendar month (the month's last day when it is shorter), dd/mm/yyyy.
QString validez_por_defecto(const QDate& hoy);

// A total box's text as the report prints it ("1.234,50 €"); an empty box or one that
// holds no number prints 0.
QString total_impreso(const QString& texto);

// The installer's company line of the page footer: company, address and town, then the
// province in brackets, joined with " - ". A missing or blank part is left out with its
// separator, so no data prints nothing.
QString linea_instalador(const QString& empresa, const QString& direccion, const QString& poblacion,
                         const QString& provincia);

// Whether a line of the project's budget has a quantity and no price. Throws bd::ErrorBd.
bool hay_lineas_sin_precio(const QString& cadena_datos, const QString& num_proyecto);

// The installer's telephone and company line from the defaults record, the project's
// first note and its type, whether the budget was made from an earlier design and whether
// a line has no price. Missing values are empty. Throws bd::ErrorBd.
void leer_instalador_y_nota(const QString& cadena_datos, const QString& num_proyecto,
                            CabeceraPresupuesto& c);

}  // namespace calvidro
