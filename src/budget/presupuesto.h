#pragma once
// The lines of a project's budget (Presupuestos): what the budget window lists, its
// totals, the case its opening takes, and every write of a line. Each write is one
// transaction addressed by the line's budget id and position.

#include <QString>
#include <QVariant>
#include <optional>

#include "budget/materiales.h"
#include "data/hecho_con/presupuesto.h"

namespace calvidro {

// The project's lines by position; bound value: the project number.
QString sql_lineas_presupuesto();

// Sum of the lines' totals; nothing when the project has no line. Throws bd::ErrorBd.
std::optional<double> suma_presupuesto(const QString& cadena, const QString& num_proyecto);

// The three boxes under the grid: the sum rounded to cents, the tax of the unrounded sum
// at the rate (percent) rounded to cents, and their total; "0,00" each without lines.
// Halves go to the even cent; money as plain text with a decimal comma and two decimals
// ("816,90").
struct Totales {
    QString subtotal;
    QString iva;
    QString total;
};
Totales totales_presupuesto(std::optional<double> suma, double tasa_pct);

// The rate typed in "Impuesto Repercutido (%)": 0 to 100. Empty when the text is a rate
// within it; otherwise the message that names the field and its range.
extern const Rango kRangoImpuesto;
QString motivo_impuesto(const QString& texto);

// What the budget window does when it opens.
enum class AccionApertura {
    vacio,       // bind the empty lines, no totals
    calcular,    // take-off of the design into new lines
    preguntar,   // "Ya hay un presupuesto ... ¿Recalcular?": Yes recomputes, No lists
    listar,      // the stored lines
    fontaneria,  // the plumbing pipe type, the lines, the notice (a budget without lines)
};
struct Apertura {
    AccionApertura accion = AccionApertura::listar;
    bool anterior = false;  // "Paso anterior" enabled
    bool esquema = false;   // the schematic button enabled (after a No: disabled)
};
// diseno_generado: the circuit summary of this project generated in this run, or the
// Velquora board packs computed. A budget-only project ("V") never computes, and a
// plumbing one ("PFONTA") never asks to recompute the lines typed by hand; a missing
// row or an empty type lists the lines.
// Why a budget no longer stands for the project, as a sentence's second half ("el diseño ha
// cambiado desde que se hizo el presupuesto"): the window, the question and the Spanish
// printout give the same words. Empty when it stands.
QString por_que_anterior(PresupuestoAnterior motivo);
// The question before a budget is made again over the one there is; it says why that
// budget no longer stands for the project, when it does not.
QString pregunta_recalcular(PresupuestoAnterior motivo);
// The budget window's words over a budget that no longer stands for the project, saying
// why; empty when it stands.
QString aviso_presupuesto_anterior(PresupuestoAnterior motivo);

// diseno_cambiado: the design changed since the budget there is was made; with no summary
// to recompute it from, "Paso anterior" leads back to the design rather than to nowhere.
Apertura decidir_apertura(const QString& tipo, bool hay_lineas, bool hay_ciudad,
                          bool diseno_generado, bool fonta_calculada, bool diseno_cambiado = false);

// A line as the grid read it: what finds it and what the window shows of it.
struct LineaLeida {
    long long id_presupuesto = 0;
    long long pos = 0;
    QVariant referencia_material;
    QVariant material;
    QVariant cantidad;
    QVariant un_venta;
    QVariant precio_un;
    QVariant total_pvp;
};

// The quantity of a budget line, typed in the grid or in the quantity dialog.
extern const Rango kRangoCantidad;  // 1 to 1 000 000
// Empty when the text is a quantity within kRangoCantidad; otherwise the message.
QString motivo_cantidad(const QString& texto);

// A line edited in the grid: its reference (typed or as read) and its quantity text
// (typed, decimal comma, or as read). The article's name, unit and price are copied
// from the catalogue and the total is price × quantity, unrounded. A line kept at its own
// reference that the catalogue lacks (a board planned without article) takes the quantity
// at its own name, unit and price, and without price stays without total. A quantity that
// is no number, a new one outside kRangoCantidad, or another reference the catalogue
// lacks, writes nothing. Throws bd::ErrorBd (a total that is no finite number among them), and
// bd::ErrorConcurrencia when the line is no longer as read.
enum class ResultadoEdicion {
    hecho,
    cantidad_no_valida,
    cantidad_fuera_de_rango,
    referencia_no_existente
};
ResultadoEdicion editar_linea(const QString& cadena_datos, const QString& cadena_materiales,
                              const QString& num_proyecto, const LineaLeida& leida,
                              const QString& referencia, const QString& cantidad);
// The quantity check of editar_linea alone, against the quantity as read: hecho when the
// text would be taken.
ResultadoEdicion comprobar_cantidad(const QVariant& leida, const QString& cantidad);
// Why editar_linea would refuse these texts, worded for the user, or an empty text: its
// checks without the write. A quantity is told with its range (motivo_cantidad), a
// reference the catalogue lacks as "Referencia no existente.". Throws bd::ErrorBd.
QString motivo_edicion_linea(const QString& cadena_materiales, const LineaLeida& leida,
                             const QString& referencia, const QString& cantidad);

// Budget id and position of the next line added to the project: those of its last line
// (+ 10 to the position), or the table's highest id + 1 (1 when empty) at 10.
struct PosicionLinea {
    qint32 id_presupuesto = 0;
    qint32 pos = 0;
};
PosicionLinea siguiente_posicion(const QString& cadena, const QString& num_proyecto);

// A quantity typed in the quantity dialog: a number within kRangoCantidad.
std::optional<double> leer_cantidad(const QString& texto);

// Price × quantity as a line stores it; a product that is no finite number (infinity,
// NaN) is refused with bd::ErrorBd, whose text tells the user.
double total_linea(double precio, double cantidad);

// Appends the article with its quantity as one whole line (variant "SR1", discount 0),
// at the next position, in one transaction. Returns where it went. Throws bd::ErrorBd.
PosicionLinea anadir_linea(const QString& cadena, const QString& num_proyecto,
                           const Articulo& articulo, double cantidad);

// Changes the quantity of a line: the total follows at the line's own price (none without).
void cambiar_cantidad(const QString& cadena, const QString& num_proyecto, const LineaLeida& leida,
                      double cantidad);

// Deletes that line only. Throws bd::ErrorBd; bd::ErrorConcurrencia when it is gone.
void eliminar_linea(const QString& cadena, const QString& num_proyecto, const LineaLeida& leida);

// Every line of the project, in one transaction.
void borra_presup_antiguo(const QString& cadena, const QString& num_proyecto);

// The end of the budget's validity as typed for its report: empty (none given) or a real
// date written dd/mm/aaaa.
bool validez_aceptable(const QString& texto);

// Whether a stored room of the project exceeds 40 m².
bool hay_locales_de_mas_de_40(const QString& cadena, const QString& num_proyecto);

}  // namespace calvidro
