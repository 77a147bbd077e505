/*
 * Keeps the result of a query in memory as editable rows and writes the edits back to one table on
 * request. reconsultar fills the rows; each holds the values as read and, apart from them, the
 * pending changes, and readers see the second laid over the first. Edits from a grid enter through
 * setData and end in establecer_valor, as those from code do. guardar turns the changes into SQL,
 * using the values as read to notice rows altered elsewhere, and then makes the stored values the
 * new read ones. The query must be set before reconsultar, and the table and key before a save or
 * a delete.
 */
#include "data/enlace.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

#include "data/bd.h"
#include "plataforma/numeros.h"

namespace calvidro::enlace {

namespace {

// Column names are folded this way both when stored and when looked up; a lookup that skips it
// would miss names that differ only in case.
QString plegado(const QString& nombre) {
    return nombre.toCaseFolded();
}

// Letters and digits of any script pass, so "año" is accepted. A double quote never does, which is
// why identificador can add quotes without escaping anything.
bool es_identificador(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_'))) return false;
    return true;
}

// Table and column names come from our own code and the rows' own names, never from the
// user; they are still checked and quoted, since a column may be named like a keyword.
QString identificador(const QString& s) {
    if (!es_identificador(s))
        throw bd::ErrorBd(QStringLiteral("Nombre de tabla o columna no válido"), s);
    return QLatin1Char('"') + s + QLatin1Char('"');
}

bool mismo_valor(const QVariant& a, const QVariant& b) {
    // Null equals only null: an empty text or a zero set over a null counts as a change.
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    return a == b;
}

}  // namespace

OrigenDatos::OrigenDatos(QObject* parent) : QAbstractTableModel(parent) {}

void OrigenDatos::establecer_consulta(const QString& cadena, const QString& sql,
                                      const QVariantList& valores) {
    cadena_ = cadena;
    sql_ = sql;
    valores_ = valores;
}

void OrigenDatos::establecer_tabla(const QString& tabla, const QStringList& clave) {
    tabla_ = tabla;
    clave_ = clave;
    // The cached names belong to the previous table; emptying the list makes columnas_de_tabla ask
    // again.
    columnas_tabla_.clear();
}

void OrigenDatos::reconsultar() {
    if (cadena_.isEmpty() || sql_.isEmpty())
        throw bd::ErrorBd(QStringLiteral("Origen de datos sin consulta"), objectName());
    // Everything is read into local variables first, so a query that throws leaves the old rows,
    // changes and current row in place.
    QSqlQuery q = bd::ejecutar(cadena_, sql_, valores_);
    const QSqlRecord r = q.record();
    QStringList columnas;
    QHash<QString, int> indices;
    for (int i = 0; i < r.count(); ++i) {
        columnas << r.fieldName(i);
        // When two columns share a name, the later position replaces the earlier one: for "id,
        // nombre, id" a lookup of "id" gives 2.
        indices.insert(plegado(r.fieldName(i)), i);
    }
    QVector<Fila> filas;
    while (q.next()) {
        Fila f;
        f.leida.resize(columnas.size());
        for (int i = 0; i < columnas.size(); ++i) f.leida[i] = q.value(i);
        filas.append(std::move(f));
    }
    beginResetModel();
    columnas_ = std::move(columnas);
    indices_ = std::move(indices);
    filas_ = std::move(filas);
    no_validas_.clear();
    // Reset before the views are told, so nothing that reacts to the model reset finds the number
    // of a row that is gone.
    actual_ = -1;
    endResetModel();
    // Notifies even when the number is the same as before, because the contents behind it have
    // been replaced.
    poner_actual(filas_.isEmpty() ? -1 : 0, true);
}

int OrigenDatos::indice_columna(const QString& nombre) const {
    return indices_.value(plegado(nombre), -1);
}

int OrigenDatos::columna_o_error(const QString& nombre) const {
    const int i = indice_columna(nombre);
    if (i < 0)
        throw bd::ErrorBd(QStringLiteral("Columna desconocida"),
                          nombre + QStringLiteral(" en ") + sql_);
    return i;
}

QVariant OrigenDatos::valor_en(const Fila& f, int columna) const {
    const auto c = f.cambios.constFind(columna);
    // Presence in cambios decides, not the value, so a column pending to become null reads as null
    // and not as its old value.
    if (c != f.cambios.constEnd()) return *c;
    return f.leida.value(columna);
}

QVariant OrigenDatos::valor(const QString& columna) const {
    // Without a current row this returns before the column name is checked; the overload with a
    // row number checks the name first and throws for an unknown one even if the row is out of
    // range.
    if (actual_ < 0) return {};
    return valor(actual_, columna);
}

QVariant OrigenDatos::valor(int fila, const QString& columna) const {
    const int c = columna_o_error(columna);
    if (fila < 0 || fila >= num_filas()) return {};
    return valor_en(filas_[fila], c);
}

QVariant OrigenDatos::valor_leido(int fila, const QString& columna) const {
    const int c = columna_o_error(columna);
    if (fila < 0 || fila >= num_filas()) return {};
    return filas_[fila].leida.value(c);
}

void OrigenDatos::poner_actual(int fila, bool avisar_siempre) {
    if (fila == actual_ && !avisar_siempre) return;
    // Stored before the signal, so slots that ask for fila_actual() or valor() already get the new
    // row.
    actual_ = fila;
    Q_EMIT fila_actual_cambiada(actual_);
}

void OrigenDatos::ir_a(int fila) {
    // std::clamp needs a lower bound no greater than the upper one; with no rows the upper one
    // would be -1.
    if (filas_.isEmpty()) return;
    // This is where the moves stop: with five rows, siguiente() on the last asks for 5 and gets 4,
    // and anterior() on the first asks for -1 and gets 0.
    poner_actual(std::clamp(fila, 0, num_filas() - 1));
}

void OrigenDatos::primera() {
    ir_a(0);
}
void OrigenDatos::anterior() {
    ir_a(actual_ - 1);
}
void OrigenDatos::siguiente() {
    ir_a(actual_ + 1);
}
void OrigenDatos::ultima() {
    ir_a(num_filas() - 1);
}

int OrigenDatos::buscar(const QString& columna, const QVariant& valor) const {
    const int c = columna_o_error(columna);
    for (int i = 0; i < num_filas(); ++i)
        if (mismo_valor(valor_en(filas_[i], c), valor)) return i;
    return -1;
}

void OrigenDatos::establecer_valor(const QString& columna, const QVariant& valor) {
    if (actual_ < 0)
        throw bd::ErrorBd(QStringLiteral("No hay fila actual"),
                          columna + QStringLiteral(" en ") + sql_);
    establecer_valor(actual_, columna, valor);
}

void OrigenDatos::establecer_valor(int fila, const QString& columna, const QVariant& valor) {
    const int c = columna_o_error(columna);
    if (fila < 0 || fila >= num_filas()) return;
    Fila& f = filas_[fila];
    // Going back to the value as read removes the change: "A" to "B" and again to "A" leaves the
    // row clean, and guardar skips it. A new row keeps even a null that was set, so the INSERT
    // names that column instead of leaving it to the table's default.
    if (!f.nueva && mismo_valor(valor, f.leida.value(c)))
        f.cambios.remove(c);
    else
        f.cambios.insert(c, valor);
    Q_EMIT dataChanged(index(fila, c), index(fila, c));
}

void OrigenDatos::nueva_fila() {
    const int n = num_filas();
    // Qt requires this call before the list grows, with the position the new row will take.
    beginInsertRows({}, n, n);
    Fila f;
    // One null value for each column, so that guardar can index the row by column position.
    f.leida.resize(columnas_.size());
    f.nueva = true;
    filas_.append(std::move(f));
    endInsertRows();
    poner_actual(n, true);
}

bool OrigenDatos::es_nueva(int fila) const {
    return fila >= 0 && fila < num_filas() && filas_[fila].nueva;
}

bool OrigenDatos::hay_cambios() const {
    // A new row counts even with nothing filled in, since saving it would still insert a row.
    return std::any_of(filas_.begin(), filas_.end(),
                       [](const Fila& f) { return f.nueva || !f.cambios.isEmpty(); });
}

void OrigenDatos::descartar() {
    beginResetModel();
    // New rows are always appended at the end, so dropping them does not move the stored ones.
    filas_.erase(
        std::remove_if(filas_.begin(), filas_.end(), [](const Fila& f) { return f.nueva; }),
        filas_.end());
    for (Fila& f : filas_) f.cambios.clear();
    no_validas_.clear();
    endResetModel();
    // The current row may have been one of those dropped: with three stored rows and a new one
    // current at 3, the current row becomes 2.
    poner_actual(filas_.isEmpty() ? -1 : std::min(std::max(actual_, 0), num_filas() - 1), true);
}

void OrigenDatos::comprobar_tabla() const {
    // Called only for its check; it throws when the table name is empty or not an identifier.
    identificador(tabla_);
    if (clave_.isEmpty()) throw bd::ErrorBd(QStringLiteral("Origen de datos sin clave"), tabla_);
    // The key columns must also be in the query's result, because their values are taken from the
    // rows in memory.
    for (const QString& k : clave_) columna_o_error(k);
}

QList<int> OrigenDatos::columnas_de_tabla() {
    if (columnas_tabla_.isEmpty()) {
        for (const QSqlRecord& r :
             bd::filas(cadena_, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {tabla_}))
            columnas_tabla_ << plegado(r.value(0).toString());
        // SQLite returns no rows, rather than an error, for the columns of a table it does not
        // know.
        if (columnas_tabla_.isEmpty())
            throw bd::ErrorBd(QStringLiteral("Tabla desconocida"), tabla_);
    }
    // Worked out on each call, since a new query can change the positions while the table's names
    // stay cached. Columns whose name is not in the table, such as a computed one, are left out of
    // saves and comparisons.
    QList<int> r;
    for (int i = 0; i < columnas_.size(); ++i)
        if (columnas_tabla_.contains(plegado(columnas_[i]))) r << i;
    return r;
}

void OrigenDatos::releer(QVector<QVariant>& valores, const QList<int>& de_tabla) {
    QStringList nombres, condiciones;
    QVariantList clave;
    for (int c : de_tabla) nombres << identificador(columnas_[c]);
    for (const QString& k : clave_) {
        // IS also matches a null key value, which "=" never would.
        condiciones << identificador(k) + QStringLiteral(" IS ?");
        clave << valores.value(indice_columna(k));
    }
    const auto f = bd::primera_fila(cadena_,
                                    QStringLiteral("SELECT ") + nombres.join(", ") +
                                        QStringLiteral(" FROM ") + identificador(tabla_) +
                                        QStringLiteral(" WHERE ") + condiciones.join(" AND "),
                                    clave);
    // With no such row the values stay as the caller passed them.
    if (!f) return;
    // The SELECT lists the columns in the order of de_tabla, so result i belongs to position
    // de_tabla[i]. Columns from outside the table keep their values.
    for (int i = 0; i < de_tabla.size(); ++i) valores[de_tabla[i]] = f->value(i);
}

void OrigenDatos::releer_actual() {
    if (actual_ < 0 || tabla_.isEmpty()) return;
    Fila& f = filas_[actual_];
    // Replacing the read values under a pending edit would hide another program's change from the
    // comparison in guardar. A new row has nothing stored to read.
    if (f.nueva || !f.cambios.isEmpty()) return;
    comprobar_tabla();
    releer(f.leida, columnas_de_tabla());
    Q_EMIT dataChanged(index(actual_, 0), index(actual_, columnCount() - 1));
    // The number is the same, but whatever follows the current row must show the values just read.
    poner_actual(actual_, true);
}

void OrigenDatos::reconsultar_en_la_misma_fila() {
    QVariantList clave;
    // Taken before reconsultar replaces the rows, and from the values as read, so a pending edit
    // of the key does not mislead the search. A new row gives no key, and the first row then stays
    // current, as it does when the key is no longer found.
    if (actual_ >= 0 && !filas_[actual_].nueva)
        for (const QString& k : clave_) clave << valor_leido(actual_, k);
    reconsultar();
    if (clave.isEmpty()) return;
    for (int i = 0; i < num_filas(); ++i) {
        bool igual = true;
        for (qsizetype k = 0; k < clave_.size() && igual; ++k)
            igual = mismo_valor(valor_leido(i, clave_[k]), clave[k]);
        if (igual) {
            ir_a(i);
            return;
        }
    }
}

void OrigenDatos::guardar() {
    if (!no_validas_.isEmpty()) {
        QStringList cols(no_validas_.begin(), no_validas_.end());
        cols.sort();
        throw bd::ErrorBd(QStringLiteral("Hay datos no válidos sin corregir"), cols.join(", "));
    }
    // Comes before the table checks, so a source without a table can be saved harmlessly while it
    // has no changes.
    if (!hay_cambios()) return;
    comprobar_tabla();
    const QList<int> de_tabla = columnas_de_tabla();

    struct Guardada {
        int fila;
        QVector<QVariant> valores;
    };
    // Results wait here until en_transaccion returns. An exception halfway therefore leaves filas_
    // with its changes still pending, even for rows whose statements had already run.
    QVector<Guardada> guardadas;
    try {
        bd::en_transaccion(cadena_, [&] {
            for (int i = 0; i < num_filas(); ++i) {
                const Fila& f = filas_[i];
                if (!f.nueva && f.cambios.isEmpty()) continue;
                // A hash gives its keys in no fixed order; sorting keeps the column order of the
                // statements steady. Names and values are both built from this list, so they stay
                // paired.
                QList<int> cols = f.cambios.keys();
                std::sort(cols.begin(), cols.end());
                // The row as it should be once written. releer looks it up by the key in these
                // values, so a changed key has to be merged in first.
                QVector<QVariant> resultado = f.leida;
                for (int c : cols) resultado[c] = f.cambios.value(c);

                QStringList nombres;
                QVariantList valores;
                for (int c : cols) {
                    nombres << identificador(columnas_[c]);
                    valores << f.cambios.value(c);
                }
                if (f.nueva) {
                    QString sql = QStringLiteral("INSERT INTO ") + identificador(tabla_);
                    // SQLite has no syntax for an empty column list, so a row with no values set
                    // needs its own form.
                    if (cols.isEmpty()) {
                        sql += QStringLiteral(" DEFAULT VALUES");
                    } else {
                        QStringList marcas;
                        for (qsizetype k = 0; k < cols.size(); ++k) marcas << QStringLiteral("?");
                        sql += QStringLiteral(" (") + nombres.join(", ") +
                               QStringLiteral(") VALUES (") + marcas.join(", ") + QLatin1Char(')');
                    }
                    QSqlQuery q = bd::ejecutar(cadena_, sql, valores);
                    // A key the database numbered itself.
                    if (clave_.size() == 1) {
                        const int k = indice_columna(clave_.first());
                        // Must be filled in before releer, which finds the inserted row by its
                        // key. A key value that was given is kept.
                        if (resultado[k].isNull() && q.lastInsertId().isValid())
                            resultado[k] = q.lastInsertId();
                    }
                } else {
                    // The row as it was read, column by column: a row another program
                    // changed or deleted meanwhile matches no more.
                    QStringList asignaciones, condiciones;
                    for (const QString& n : nombres) asignaciones << n + QStringLiteral(" = ?");
                    // IS lets nulls match nulls, and COLLATE BINARY overrides a looser collation
                    // of the column, so "ana" does not pass for "Ana". The values read are
                    // appended after the new ones, in the order of the question marks: SET first,
                    // then WHERE.
                    for (int c : de_tabla) {
                        condiciones
                            << identificador(columnas_[c]) + QStringLiteral(" IS ? COLLATE BINARY");
                        valores << f.leida.value(c);
                    }
                    const QString sql = QStringLiteral("UPDATE ") + identificador(tabla_) +
                                        QStringLiteral(" SET ") + asignaciones.join(", ") +
                                        QStringLiteral(" WHERE ") + condiciones.join(" AND ");
                    QSqlQuery q = bd::ejecutar(cadena_, sql, valores);
                    // SQLite counts the rows matched, even when the new values equal the old, so
                    // zero means the row is no longer as it was read. Throwing here abandons the
                    // whole save, not just this row.
                    if (q.numRowsAffected() < 1) throw bd::ErrorConcurrencia(tabla_);
                }
                // What the table holds now, as the next save will compare it.
                releer(resultado, de_tabla);
                guardadas.append({i, resultado});
            }
        });
    } catch (const bd::ErrorConcurrencia&) {
        // Only a conflict reads the rows again, because the values to compare with are out of
        // date; any other error passes through with the changes kept.
        reconsultar_en_la_misma_fila();
        throw;
    }
    // Reached only when the whole transaction has succeeded: the stored values become the base for
    // the next comparison.
    for (const Guardada& g : guardadas) {
        Fila& f = filas_[g.fila];
        f.leida = g.valores;
        f.cambios.clear();
        f.nueva = false;
        Q_EMIT dataChanged(index(g.fila, 0), index(g.fila, columnCount() - 1));
    }
}

void OrigenDatos::eliminar_actual() {
    if (actual_ < 0) return;
    const Fila& f = filas_[actual_];
    // A stored row is deleted from the table first, so a failure there leaves it in memory too.
    // The key as read finds it, whatever edits are pending, and the other columns are not
    // compared.
    if (!f.nueva) {
        comprobar_tabla();
        QStringList condiciones;
        QVariantList valores;
        for (const QString& k : clave_) {
            condiciones << identificador(k) + QStringLiteral(" IS ?");
            valores << f.leida.value(indice_columna(k));
        }
        bd::ejecutar(cadena_,
                     QStringLiteral("DELETE FROM ") + identificador(tabla_) +
                         QStringLiteral(" WHERE ") + condiciones.join(" AND "),
                     valores);
    }
    const int fila = actual_;
    beginRemoveRows({}, fila, fila);
    filas_.removeAt(fila);
    endRemoveRows();
    // The following row has moved into this position, so the number may not change while the row
    // does; hence the forced signal. Deleting row 4 of five gives min(4, 3), the new last row.
    poner_actual(filas_.isEmpty() ? -1 : std::min(fila, num_filas() - 1), true);
}

void OrigenDatos::marcar_no_valido(const QString& columna, bool no_valido) {
    if (no_valido)
        no_validas_.insert(plegado(columna));
    else
        no_validas_.remove(plegado(columna));
}

QStringList OrigenDatos::columnas_no_validas() const {
    QStringList r(no_validas_.begin(), no_validas_.end());
    r.sort();
    return r;
}

void OrigenDatos::establecer_titulo(int columna, const QString& titulo) {
    // Kept by position, like formats and locks, and not cleared by reconsultar: after a query with
    // another column order they would apply to different columns.
    titulos_.insert(columna, titulo);
    Q_EMIT headerDataChanged(Qt::Horizontal, columna, columna);
}

void OrigenDatos::bloquear_columna(int columna, bool bloqueada) {
    if (bloqueada)
        bloqueadas_.insert(columna);
    else
        bloqueadas_.remove(columna);
}

int OrigenDatos::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : num_filas();
}

int OrigenDatos::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : static_cast<int>(columnas_.size());
}

QVariant OrigenDatos::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= num_filas() || i.column() >= columnCount()) return {};
    const QVariant v = valor_en(filas_[i.row()], i.column());
    if (rol == Qt::EditRole) return v;
    if (rol != Qt::DisplayRole) return {};
    const auto f = formatos_.constFind(i.column());
    // Text columns return the value itself, not a string made from it, so the view does its own
    // conversion.
    if (f == formatos_.constEnd() || f->first == Formato::texto) return v;
    return valor_a_texto(v, f->first, f->second);
}

bool OrigenDatos::setData(const QModelIndex& i, const QVariant& valor, int rol) {
    // Checks the flags itself, since code can call setData directly without asking whether the
    // cell is editable.
    if (rol != Qt::EditRole || !(flags(i) & Qt::ItemIsEditable)) return false;
    establecer_valor(i.row(), columnas_[i.column()], valor);
    return true;
}

QVariant OrigenDatos::headerData(int seccion, Qt::Orientation o, int rol) const {
    if (o == Qt::Horizontal && rol == Qt::DisplayRole)
        return titulos_.value(seccion, columnas_.value(seccion));
    return QAbstractTableModel::headerData(seccion, o, rol);
}

void OrigenDatos::establecer_formato(int columna, Formato formato, int decimales) {
    formatos_.insert(columna, {formato, decimales});
    // Without rows there is no valid index to announce, and a format may be set before the first
    // reconsultar.
    if (columnCount() > 0 && rowCount() > 0)
        Q_EMIT dataChanged(index(0, columna), index(rowCount() - 1, columna));
}

Formato OrigenDatos::formato(int columna) const {
    return formatos_.value(columna, {Formato::texto, -1}).first;
}

Qt::ItemFlags OrigenDatos::flags(const QModelIndex& i) const {
    if (!i.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable_ && !bloqueadas_.contains(i.column())) f |= Qt::ItemIsEditable;
    return f;
}

QString valor_a_texto(const QVariant& v, Formato formato, int decimales) {
    if (v.isNull()) return {};
    switch (formato) {
        case Formato::texto:
            return v.toString();
        case Formato::fecha:
            return fecha_a_texto(v);
        case Formato::numero: {
            bool ok = false;
            const double x = v.toDouble(&ok);
            // A value that is no number is shown as it stands rather than as zero.
            if (!ok) return v.toString();
            return decimales < 0 ? numero_es(x) : formato_es(x, decimales);
        }
        case Formato::precio: {
            bool ok = false;
            const double x = v.toDouble(&ok);
            return ok ? formato_precio(x) : v.toString();
        }
    }
    // Reached only with a value outside the enumeration.
    return v.toString();
}

std::optional<QVariant> texto_a_valor(const QString& texto, Formato formato) {
    switch (formato) {
        case Formato::texto:
            return QVariant(texto);
        case Formato::fecha: {
            // Every date of the system is required, so an empty date is refused too.
            const auto f = texto_a_fecha(texto);
            if (!f) return std::nullopt;
            return QVariant(*f);
        }
        case Formato::numero:
        case Formato::precio: {
            // An empty number is a valid answer, a null value to store; std::nullopt is kept for
            // text that cannot be read.
            if (texto.trimmed().isEmpty()) return QVariant();
            const auto x = leer_numero_es(texto);
            if (!x) return std::nullopt;
            return QVariant(*x);
        }
    }
    return std::nullopt;
}

QString fecha_a_texto(const QVariant& fecha_iso) {
    if (fecha_iso.isNull()) return {};
    if (fecha_iso.typeId() == QMetaType::QDate)
        return fecha_iso.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString s = fecha_iso.toString();
    // Only the first ten characters count, so "2024-03-05 10:30:00" shows as 05/03/2024. Text that
    // is no ISO date is returned unchanged, so it stays visible.
    const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : s;
}

const QString kFechaNoValida = QStringLiteral("La fecha no es válida. Escríbala como dd/mm/aaaa.");

std::optional<QString> texto_a_fecha(const QString& texto) {
    // "5/3/2024" becomes "2024-03-05", while "31/2/2024" is refused because the day does not
    // exist.
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("d/M/yyyy"));
    if (!d.isValid()) return std::nullopt;
    return d.toString(Qt::ISODate);
}

}  // namespace calvidro::enlace
