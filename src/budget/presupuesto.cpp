/*
 * Holds the rules and the SQL for a project's budget lines, from the choice made on opening to
 * totals, edits, additions and deletions. An edit carries the line as the grid read it: the UPDATE
 * or DELETE matches only while the stored row still equals that reading, and bd::ErrorConcurrencia
 * is thrown when no row matches. Line totals are stored unrounded; rounding to cents happens in
 * totales_presupuesto.
 */
#include "budget/presupuesto.h"

#include <cmath>
#include <limits>

#include <QRegularExpression>

#include "data/bd.h"
#include "data/enlace.h"
#include "data/tablas_proyecto.h"
#include "plataforma/numeros.h"

namespace calvidro {

namespace {

const QString tipo_fontaneria = QStringLiteral("PFONTA");
const QString tipo_presupuesto = QStringLiteral("V");

// The line exactly as the grid read it, so that a line another program changed meanwhile
// is not overwritten.
const QString condicion_linea = QStringLiteral(
    " WHERE id_presupuesto = ? AND pos = ? AND num_proyecto = ? AND referencia_material IS ? "
    "AND material IS ? AND cantidad IS ? AND un_venta IS ? AND precio_un IS ? AND "
    "total_pvp IS ?");

// The order must follow the placeholders of condicion_linea one by one. That condition compares
// the nullable columns with IS, since in SQL an = against NULL never matches, and a line without
// reference or price would then look changed.
QVariantList valores_linea(const QString& num_proyecto, const LineaLeida& l) {
    return {l.id_presupuesto, l.pos,      num_proyecto, l.referencia_material,
            l.material,       l.cantidad, l.un_venta,   l.precio_un,
            l.total_pvp};
}

void actualizar_linea(const QString& cadena, const QString& num_proyecto, const LineaLeida& leida,
                      const QString& asignaciones, QVariantList valores) {
    // The SET placeholders come before those of WHERE, so the new values must precede the nine
    // that identify the line.
    valores << valores_linea(num_proyecto, leida);
    bd::en_transaccion(cadena, [&] {
        const int n =
            bd::ejecutar(
                cadena, QStringLiteral("UPDATE Presupuestos SET ") + asignaciones + condicion_linea,
                valores)
                .numRowsAffected();
        if (n == 0) throw bd::ErrorConcurrencia(QString::number(leida.pos));
    });
}

}  // namespace

QString sql_lineas_presupuesto() {
    return QStringLiteral("SELECT * FROM Presupuestos WHERE num_proyecto = ? ORDER BY pos, rowid");
}

std::optional<double> suma_presupuesto(const QString& cadena, const QString& num_proyecto) {
    // SQL's Sum skips null totals and gives NULL when none is left, so a project whose lines all
    // lack a total also ends up without a sum.
    return bd::numero(bd::valor(
        cadena, QStringLiteral("SELECT Sum(total_pvp) FROM Presupuestos WHERE num_proyecto = ?"),
        {num_proyecto}));
}

Totales totales_presupuesto(std::optional<double> suma, double tasa_pct) {
    if (!suma) {
        const QString cero = formato_es(0, 2);
        return {cero, cero, cero};
    }
    const double subtotal = redondeo_par(*suma, 2);
    // Taxing the unrounded sum can shift a cent: 10.024 at 21 % gives 2.10504, so 2.11, where the
    // rounded 10.02 would give 2.10.
    const double iva = redondeo_par(tasa_pct * *suma / 100, 2);
    const double total = redondeo_par(subtotal + iva, 2);
    return {formato_es(subtotal, 2), formato_es(iva, 2), formato_es(total, 2)};
}

QString por_que_anterior(PresupuestoAnterior motivo) {
    switch (motivo) {
        case PresupuestoAnterior::no:
            break;
        case PresupuestoAnterior::diseno:
            return QStringLiteral("el diseño ha cambiado desde que se hizo el presupuesto");
        case PresupuestoAnterior::cargas:
            return QStringLiteral(
                "los datos de las cargas térmicas han cambiado desde que se hizo el presupuesto");
        case PresupuestoAnterior::datos:
            return QStringLiteral("los datos del proyecto han cambiado desde que se hizo el "
                                  "presupuesto y el diseño ya no corresponde a ellos");
    }
    return {};
}

QString pregunta_recalcular(PresupuestoAnterior motivo) {
    if (motivo == PresupuestoAnterior::no)
        return QStringLiteral(
            "Ya hay un presupuesto existente para este número de proyecto. ¿Recalcular?");
    // Both texts go into one arg call, so a placeholder-like text in the first could not be
    // replaced by the second.
    return QStringLiteral(
               "Ya hay un presupuesto existente para este número de proyecto, y %1. Si no se "
               "recalcula, el presupuesto se mostrará e imprimirá marcado como hecho con %2. "
               "¿Recalcular?")
        .arg(por_que_anterior(motivo), motivo == PresupuestoAnterior::diseno
                                           ? QStringLiteral("un diseño anterior")
                                           : QStringLiteral("datos anteriores"));
}

QString aviso_presupuesto_anterior(PresupuestoAnterior motivo) {
    if (motivo == PresupuestoAnterior::no) return {};
    return (motivo == PresupuestoAnterior::diseno
                ? QStringLiteral("Presupuesto hecho con un diseño anterior: ")
                : QStringLiteral("Presupuesto hecho con datos anteriores: ")) +
           por_que_anterior(motivo);
}

// The order of the tests decides: missing type, then plumbing, then budgets without lines, then
// those with lines. For an ordinary type with a city, having no lines gives calcular even when
// diseno_generado is false; with lines, that flag chooses between preguntar and listar.
Apertura decidir_apertura(const QString& tipo, bool hay_lineas, bool hay_ciudad,
                          bool diseno_generado, bool fonta_calculada, bool diseno_cambiado) {
    if (tipo.isEmpty()) return {AccionApertura::listar, false, false};
    if (tipo == tipo_fontaneria) {
        // Its lines are typed by hand: nothing to recompute, nothing to delete.
        if (!hay_lineas)
            return {fonta_calculada ? AccionApertura::fontaneria : AccionApertura::listar, true,
                    false};
        return {AccionApertura::listar, fonta_calculada, false};
    }
    const bool presupuesto_solo = tipo == tipo_presupuesto;
    // Clearing the flag keeps a budget-only project with lines from reaching preguntar below.
    if (presupuesto_solo) diseno_generado = false;
    if (!hay_lineas) {
        // Tested before the budget-only case, so such a project without a city also opens empty
        // rather than listing.
        if (!hay_ciudad) return {AccionApertura::vacio, false, false};
        if (presupuesto_solo) return {AccionApertura::listar, true, false};
        return {AccionApertura::calcular, true, true};
    }
    if (diseno_generado) return {AccionApertura::preguntar, true, true};
    return {AccionApertura::listar, diseno_cambiado && !presupuesto_solo, false};
}

const Rango kRangoCantidad{1, 1000000};
const Rango kRangoImpuesto{0, 100, "%"};

QString motivo_impuesto(const QString& texto) {
    return motivo_valor(QStringLiteral("Impuesto Repercutido"), texto, kRangoImpuesto);
}

QString motivo_cantidad(const QString& texto) {
    return motivo_valor(QStringLiteral("Cantidad"), texto, kRangoCantidad);
}

// With 0.5 stored, the text "0,5" passes although it is below the minimum of 1; typed over a
// stored 3 it gives cantidad_fuera_de_rango. A null stored quantity equals no number, so a number
// typed there must be in range.
ResultadoEdicion comprobar_cantidad(const QVariant& leida, const QString& cantidad) {
    const auto q = leer_numero_es(cantidad);
    if (!q) return ResultadoEdicion::cantidad_no_valida;
    // The quantity as stored (a reference edit, a take-off line of none) stays as it is.
    if (bd::numero(leida) != q && !motivo_cantidad(cantidad).isEmpty())
        return ResultadoEdicion::cantidad_fuera_de_rango;
    return ResultadoEdicion::hecho;
}

namespace {

// The line's own reference: a line planned without article (none), or one whose article the
// catalogue no longer holds, keeps its name, unit and price when only its quantity changes.
bool referencia_de_la_linea(const LineaLeida& leida, const QString& referencia) {
    // A null reference turns into an empty string, so an empty text matches a line planned without
    // article.
    return referencia == leida.referencia_material.toString();
}

// The total at the line's own price; a line without price stays without total.
QVariant total_a_su_precio(const LineaLeida& leida, double cantidad) {
    const std::optional<double> precio = bd::numero(leida.precio_un);
    return precio ? QVariant(total_linea(*precio, cantidad)) : QVariant();
}

}  // namespace

QString motivo_edicion_linea(const QString& cadena_materiales, const LineaLeida& leida,
                             const QString& referencia, const QString& cantidad) {
    // The checks run in the same order as in editar_linea, so the message belongs to the refusal
    // that would come first there.
    if (comprobar_cantidad(leida.cantidad, cantidad) != ResultadoEdicion::hecho)
        return motivo_cantidad(cantidad);
    if (!buscar_articulo(cadena_materiales, referencia) &&
        !referencia_de_la_linea(leida, referencia))
        return QStringLiteral("Referencia no existente.");
    return {};
}

ResultadoEdicion editar_linea(const QString& cadena_datos, const QString& cadena_materiales,
                              const QString& num_proyecto, const LineaLeida& leida,
                              const QString& referencia, const QString& cantidad) {
    if (const ResultadoEdicion r = comprobar_cantidad(leida.cantidad, cantidad);
        r != ResultadoEdicion::hecho)
        return r;
    const auto q = leer_numero_es(cantidad);
    const auto articulo = buscar_articulo(cadena_materiales, referencia);
    if (!articulo) {
        if (!referencia_de_la_linea(leida, referencia))
            return ResultadoEdicion::referencia_no_existente;
        // Only quantity and total are set: a line at price 15 taken to 2 units stores 30 and keeps
        // its name and unit.
        actualizar_linea(cadena_datos, num_proyecto, leida,
                         QStringLiteral("cantidad = ?, total_pvp = ?"),
                         {*q, total_a_su_precio(leida, *q)});
        return ResultadoEdicion::hecho;
    }
    // When the catalogue has the article, its columns are copied again, so a mere change of
    // quantity also brings in the catalogue's present name, unit and price. cambiar_cantidad, by
    // contrast, keeps the line's own price.
    actualizar_linea(cadena_datos, num_proyecto, leida,
                     QStringLiteral("referencia_material = ?, material = ?, un_venta = ?, "
                                    "cantidad = ?, precio_un = ?, total_pvp = ?"),
                     {articulo->ref_material, articulo->material, articulo->unidad, *q,
                      articulo->precio_un, total_linea(articulo->precio_un, *q)});
    return ResultadoEdicion::hecho;
}

PosicionLinea siguiente_posicion(const QString& cadena, const QString& num_proyecto) {
    constexpr long long maximo = std::numeric_limits<qint32>::max();
    long long id = 0;
    long long pos = 10;
    // Lines at 10, 20 and 30 give 40 under the same budget id; a gap left by a deleted 20 is not
    // filled, because only the highest position counts.
    if (const auto ultima = bd::primera_fila(
            cadena,
            QStringLiteral("SELECT id_presupuesto, pos FROM Presupuestos WHERE num_proyecto = ? "
                           "ORDER BY pos DESC, rowid DESC LIMIT 1"),
            {num_proyecto})) {
        id = ultima->value(0).toLongLong();
        pos = ultima->value(1).toLongLong() + 10;
    } else {
        id = bd::siguiente_id(cadena, QStringLiteral("Presupuestos"),
                              QStringLiteral("id_presupuesto"));
    }
    // The sums are done in long long, so a last position near the 32-bit maximum is caught here
    // before the narrowing casts. A null id reads as 0 and is refused too.
    if (id < 1 || id > maximo || pos > maximo)
        throw bd::ErrorBd(QStringLiteral("Añadir material"), QString::number(pos),
                          QStringLiteral("El presupuesto no admite más líneas."));
    return {static_cast<qint32>(id), static_cast<qint32>(pos)};
}

std::optional<double> leer_cantidad(const QString& texto) {
    if (!motivo_cantidad(texto).isEmpty()) return std::nullopt;
    return leer_numero_es(texto);
}

double total_linea(double precio, double cantidad) {
    const double total = precio * cantidad;
    // Catches a product too large for a double, such as 1e306 × 1000, and a NaN coming from either
    // factor.
    if (!std::isfinite(total))
        throw bd::ErrorBd(QStringLiteral("Presupuesto"),
                          QStringLiteral("%1 × %2").arg(precio).arg(cantidad),
                          QStringLiteral("El importe de la línea (precio × cantidad) no es un "
                                         "número válido. La línea no se guarda."));
    return total;
}

PosicionLinea anadir_linea(const QString& cadena, const QString& num_proyecto,
                           const Articulo& articulo, double cantidad) {
    const double total = total_linea(articulo.precio_un, cantidad);
    return bd::en_transaccion(cadena, [&] {
        // Finding the position and inserting belong in one transaction; split apart, another user
        // could take the same position in between.
        const PosicionLinea p = siguiente_posicion(cadena, num_proyecto);
        insertar_en_proyecto(
            cadena, num_proyecto,
            QStringLiteral("INSERT INTO Presupuestos (id_presupuesto, num_proyecto, pos, "
                           "referencia_material, material, cantidad, un_venta, precio_un, "
                           "total_pvp, variante, dto) SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, 'SR1', 0"),
            {p.id_presupuesto, num_proyecto, p.pos, articulo.ref_material, articulo.material,
             cantidad, articulo.unidad, articulo.precio_un, total});
        return p;
    });
}

// The range is not checked here, so the quantity should come from leer_cantidad or an equal check.
// Going from 3 to 5 at a price of 12.5 stores a total of 62.5.
void cambiar_cantidad(const QString& cadena, const QString& num_proyecto, const LineaLeida& leida,
                      double cantidad) {
    actualizar_linea(cadena, num_proyecto, leida, QStringLiteral("cantidad = ?, total_pvp = ?"),
                     {cantidad, total_a_su_precio(leida, cantidad)});
}

void eliminar_linea(const QString& cadena, const QString& num_proyecto, const LineaLeida& leida) {
    bd::en_transaccion(cadena, [&] {
        const int n =
            bd::ejecutar(cadena, QStringLiteral("DELETE FROM Presupuestos") + condicion_linea,
                         valores_linea(num_proyecto, leida))
                .numRowsAffected();
        if (n == 0) throw bd::ErrorConcurrencia(QString::number(leida.pos));
    });
}

void borra_presup_antiguo(const QString& cadena, const QString& num_proyecto) {
    bd::en_transaccion(cadena, [&] {
        // The number of deleted rows is not checked, so a project without lines passes quietly,
        // unlike in eliminar_linea.
        bd::ejecutar(cadena, QStringLiteral("DELETE FROM Presupuestos WHERE num_proyecto = ?"),
                     {num_proyecto});
    });
}

bool validez_aceptable(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return true;
    // Four digits of year: "31/12/26" would be read as the year 26.
    static const QRegularExpression forma(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4}$"));
    // The pattern alone would accept 31/02/2030; texto_a_fecha then has to find a real day.
    // One-digit days and months are allowed.
    return forma.match(t).hasMatch() && enlace::texto_a_fecha(t).has_value();
}

// The limit is strict: a room of exactly 40 does not count, nor does one with a null area, and
// rows with an id_local of 0 or less are left out.
bool hay_locales_de_mas_de_40(const QString& cadena, const QString& num_proyecto) {
    return bd::existe(cadena,
                      QStringLiteral("SELECT 1 FROM Locales WHERE num_proyecto = ? "
                                     "AND id_local > 0 AND superficie > 40"),
                      {num_proyecto});
}

}  // namespace calvidro
