/*
 * Reads, checks and saves the articles of the materials catalogue, and finds their texts in the
 * language of a budget. An edit starts from the Articulo that buscar_articulo returned: the typed
 * values go through comprobar_articulo, and guardar_cambios_articulo then writes them only if the
 * stored row still equals that Articulo. The check has to come before either save, because saving
 * turns an unreadable price into 0 and an unreadable box quantity into Null.
 */
#include "budget/materiales.h"

#include "data/bd.h"

namespace calvidro {

const Rango kRangoPrecio{0, 1000000, "€"};
const QString kCampoPrecio = QStringLiteral("Precio UN.");

const QString kReferenciaExistente =
    QStringLiteral("Referencia ya existente. Asigne otra que no esté en uso para continuar.");

namespace {

// Null texts become empty and a Null price becomes 0, while a missing suministro stays missing.
// The UPDATE in guardar_cambios_articulo applies the same equivalences with IFNULL, so a change
// here has to be made there too.
Articulo de_fila(const QSqlRecord& f) {
    Articulo a;
    a.ref_material = f.value(QStringLiteral("ref_material")).toString();
    a.material = f.value(QStringLiteral("material")).toString();
    a.precio_un = bd::numero(f.value(QStringLiteral("Precio_un"))).value_or(0);
    a.texto_comercial = f.value(QStringLiteral("texto_comercial")).toString();
    a.suministro = bd::numero(f.value(QStringLiteral("suministro")));
    a.unidad = f.value(QStringLiteral("unidad")).toString();
    return a;
}

QVariant numero_o_nulo(const std::optional<double>& v) {
    return v ? QVariant(*v) : QVariant();
}

}  // namespace

// COLLATE BINARY asks for an exact match, capitals included, whatever collation the column
// declares.
std::optional<Articulo> buscar_articulo(const QString& cadena_materiales, const QString& ref) {
    const auto f = bd::primera_fila(
        cadena_materiales,
        QStringLiteral("SELECT * FROM Materiales WHERE ref_material = ? COLLATE BINARY"), {ref});
    if (!f) return std::nullopt;
    return de_fila(*f);
}

// Spanish texts come from the main table and the others from one table per language. No result
// means the reference is not in that table; a Null text in a row that exists comes back empty, and
// the caller decides what replaces it.
std::optional<TextosArticulo> buscar_textos_articulo(const QString& cadena_materiales,
                                                     IdiomaCatalogo idioma, const QString& ref) {
    if (idioma == IdiomaCatalogo::espanol) {
        const auto a = buscar_articulo(cadena_materiales, ref);
        if (!a) return std::nullopt;
        return TextosArticulo{a->material, a->texto_comercial};
    }
    const QString sql = idioma == IdiomaCatalogo::portugues
                            ? QStringLiteral(
                                  "SELECT material, texto_comercial FROM "
                                  "Materiales_Portugues WHERE ref_material = ? "
                                  "COLLATE BINARY")
                            : QStringLiteral(
                                  "SELECT material, texto_comercial FROM "
                                  "Materiales_Frances WHERE ref_material = ? "
                                  "COLLATE BINARY");
    const auto f = bd::primera_fila(cadena_materiales, sql, {ref});
    if (!f) return std::nullopt;
    return TextosArticulo{f->value(0).toString(), f->value(1).toString()};
}

// For these two references the fixed amount wins over the catalogue, even when the record holds
// another figure or none.
std::optional<double> suministro_minimo(const Articulo& a) {
    if (a.ref_material == QLatin1String("730519000041")) return 15.68;
    if (a.ref_material == QLatin1String("730519000058")) return 8.96;
    return a.suministro;
}

// The two filters take one bound value and the unfiltered query takes none, so the caller must
// bind accordingly. sin_acentos and ES_NATURAL are not built into SQLite: the connection has to
// register them before running these queries.
QString sql_catalogo(FiltroCatalogo filtro) {
    // instr() takes the typed text as it is: quotes, % and _ are found literally.
    const QString orden = QStringLiteral(" ORDER BY material COLLATE ES_NATURAL");
    switch (filtro) {
        case FiltroCatalogo::referencia:
            return QStringLiteral("SELECT * FROM Materiales WHERE instr(ref_material, ?) > 0") +
                   orden;
        case FiltroCatalogo::descripcion:
            return QStringLiteral(
                       "SELECT * FROM Materiales WHERE instr(sin_acentos(material), "
                       "sin_acentos(?)) > 0") +
                   orden;
        case FiltroCatalogo::ninguno:
            break;
    }
    return QStringLiteral("SELECT * FROM Materiales") + orden;
}

// Stops at the first box that fails and returns which one it is with its message, in the order
// reference, name, price, box quantity.
ComprobacionArticulo comprobar_articulo(const ArticuloTecleado& a) {
    if (a.ref_material.trimmed().isEmpty())
        return {CampoArticulo::referencia,
                QStringLiteral("Debe indicar la referencia del material.")};
    if (a.material.trimmed().isEmpty())
        return {CampoArticulo::material, QStringLiteral("Debe indicar el nombre del material.")};
    if (QString motivo = motivo_valor(kCampoPrecio, a.precio, kRangoPrecio); !motivo.isEmpty())
        return {CampoArticulo::precio, motivo};
    // The box quantity is optional: blank passes and so does "0", while "-1" or a text that is no
    // number is refused.
    if (!a.suministro.trimmed().isEmpty()) {
        const auto s = leer_numero_es(a.suministro);
        if (!s || *s < 0)
            return {CampoArticulo::suministro,
                    QStringLiteral("La cantidad por caja debe ser un número igual o mayor que 0, "
                                   "o quedar vacía.")};
    }
    return {};
}

void guardar_articulo_nuevo(const QString& cadena, const ArticuloTecleado& a) {
    bd::en_transaccion(cadena, [&] {
        // The search and the insert share a transaction, so the answer still holds when the row is
        // written.
        if (bd::existe(cadena, QStringLiteral("SELECT 1 FROM Materiales WHERE ref_material = ?"),
                       {a.ref_material}))
            throw bd::ErrorBd(QStringLiteral("Guardar material"), a.ref_material,
                              kReferenciaExistente);
        bd::ejecutar(cadena,
                     QStringLiteral("INSERT INTO Materiales (ref_material, material, Precio_un, "
                                    "texto_comercial, suministro, unidad) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {a.ref_material, a.material, leer_numero_es(a.precio).value_or(0),
                      a.texto_comercial, numero_o_nulo(leer_numero_es(a.suministro)), a.unidad});
    });
}

// Saves only over the row the user saw. The typed reference is not used: the row is found by
// leido.ref_material, and the reference itself is never changed.
void guardar_cambios_articulo(const QString& cadena, const ArticuloTecleado& a,
                              const Articulo& leido) {
    std::optional<double> suministro = leer_numero_es(a.suministro);
    if (suministro) suministro = redondeo_par(*suministro);
    bd::en_transaccion(cadena, [&] {
        // Each old value is compared in the WHERE. suministro needs IS, because in SQL a
        // comparison of Null with = is never true and an article without it could not be saved.
        // SQLite counts the rows matched, so saving without changes still gives 1.
        const int cambiadas =
            bd::ejecutar(
                cadena,
                QStringLiteral(
                    "UPDATE Materiales SET material = ?, Precio_un = ?, texto_comercial = ?, "
                    "suministro = ?, unidad = ? WHERE ref_material = ? AND IFNULL(material, '') = "
                    "? "
                    "AND IFNULL(Precio_un, 0) = ? AND IFNULL(texto_comercial, '') = ? AND "
                    "suministro IS ? AND IFNULL(unidad, '') = ?"),
                {a.material, leer_numero_es(a.precio).value_or(0), a.texto_comercial,
                 numero_o_nulo(suministro), a.unidad, leido.ref_material, leido.material,
                 leido.precio_un, leido.texto_comercial, numero_o_nulo(leido.suministro),
                 leido.unidad})
                .numRowsAffected();
        // No row matched, for one of two reasons. If the price read was 10 and another user has
        // saved 12, the article is still there and ErrorConcurrencia is thrown; if the article is
        // gone, ErrorEliminada says so.
        if (cambiadas == 0) {
            if (!buscar_articulo(cadena, leido.ref_material))
                throw bd::ErrorEliminada(QStringLiteral("El material no existe"),
                                         leido.ref_material,
                                         mensaje_articulo_ausente(leido.ref_material) +
                                             QStringLiteral(": no se ha guardado nada."));
            throw bd::ErrorConcurrencia(leido.ref_material);
        }
    });
}

// Has no final full stop because guardar_cambios_articulo continues the sentence.
QString mensaje_articulo_ausente(const QString& ref) {
    return QStringLiteral("El material «%1» ha sido eliminado por otro usuario").arg(ref);
}

// The number of deleted rows is not looked at, so a reference that no longer exists raises no
// error for being absent.
void eliminar_articulo(const QString& cadena, const QString& ref) {
    bd::ejecutar(cadena, QStringLiteral("DELETE FROM Materiales WHERE ref_material = ?"), {ref});
}

}  // namespace calvidro
