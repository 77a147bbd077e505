#pragma once
// The data source of a window: the rows of one SQL text (with bound values) over a
// connection string, a current row that bound controls follow, and changes held in
// memory until an explicit save. A new row is never written before guardar(), so a
// window closed halfway leaves nothing behind.
//
// It is also the item model of the grids, lists and combos bound to it
// (enlace_controles.h). Columns are read by name, never by position.

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

namespace calvidro::enlace {

// How a column is shown and read back.
enum class Formato {
    texto,
    fecha,   // stored yyyy-MM-dd, shown and typed dd/mm/yyyy
    numero,  // shown and typed with a decimal comma
    precio,  // a unit price: a number shown with the decimals it holds (formato_precio)
};

class OrigenDatos : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit OrigenDatos(QObject* parent = nullptr);

    // Where the rows come from. Nothing is read until reconsultar().
    void establecer_consulta(const QString& cadena, const QString& sql,
                             const QVariantList& valores = {});
    // Where explicit saves write: the table and the columns that find a stored row.
    void establecer_tabla(const QString& tabla, const QStringList& clave);
    QString cadena() const { return cadena_; }
    QString sql() const { return sql_; }

    // Reads the rows again; whatever was not saved is dropped. The first row becomes
    // the current one (none when the text returns no row). Throws bd::ErrorBd.
    void reconsultar();

    int num_filas() const { return static_cast<int>(filas_.size()); }
    int fila_actual() const { return actual_; }  // -1 with no current row
    bool hay_fila() const { return actual_ >= 0; }

    QStringList columnas() const { return columnas_; }
    // Position of a column, without regard to case; -1 when the rows have no such column.
    int indice_columna(const QString& nombre) const;

    // Values of the current row (or of a given row), pending changes included. An
    // unknown column throws bd::ErrorBd; with no current row the value is empty.
    QVariant valor(const QString& columna) const;
    QVariant valor(int fila, const QString& columna) const;
    QString texto(const QString& columna) const { return valor(columna).toString(); }
    // The value as it was read (or last saved), pending changes left aside.
    QVariant valor_leido(int fila, const QString& columna) const;

    // Moving the current row; the moves stop at the first and the last row.
    void ir_a(int fila);
    void primera();
    void anterior();
    void siguiente();
    void ultima();
    // First row whose column holds the value (texts compared as typed), or -1.
    int buscar(const QString& columna, const QVariant& valor) const;

    // Changes kept in memory until guardar().
    void establecer_valor(const QString& columna, const QVariant& valor);
    void establecer_valor(int fila, const QString& columna, const QVariant& valor);
    // Appends an empty row, made current; it exists only here until saved.
    void nueva_fila();
    bool es_nueva(int fila) const;
    bool hay_cambios() const;
    // Drops every pending change and every unsaved new row.
    void descartar();
    // Reads the current row again as the table holds it now, when it holds no pending
    // change: an edit starts from the row as it stands, so a write of this user's own
    // earlier steps is never taken for another user's change at the save. A row no longer
    // stored stays as read (its save tells it). Throws bd::ErrorBd.
    void releer_actual();

    // Writes every pending change in one transaction: new rows inserted (the columns
    // given a value), changed rows updated only while the table still holds them as they
    // were read (every column of the table among the rows' columns, the key included).
    // On failure nothing is written and the changes stay pending; so it is, told by its
    // message, for a value that is an infinite number or not a number. Throws bd::ErrorBd;
    // when another program changed or deleted a row meanwhile, bd::ErrorConcurrencia,
    // after reading the rows again (the changes dropped, the same row current).
    void guardar();
    // Deletes the current row from the table (an unsaved new row only from memory);
    // the row after it, or the new last one, becomes current. Throws bd::ErrorBd.
    void eliminar_actual();

    // A bound box holding text that is no value of its column (a date that is none);
    // guardar() refuses while any column is so marked.
    void marcar_no_valido(const QString& columna, bool no_valido);
    QStringList columnas_no_validas() const;

    // Grid settings that outlive a requery.
    void establecer_titulo(int columna, const QString& titulo);
    void bloquear_columna(int columna, bool bloqueada = true);
    bool columna_bloqueada(int columna) const { return bloqueadas_.contains(columna); }
    // How grids, lists and combos show a column (decimales: fixed decimals of a
    // number, or -1 for as many as it needs).
    void establecer_formato(int columna, Formato formato, int decimales = -1);
    Formato formato(int columna) const;
    // Whether grids may edit cells (not the locked columns); off by default.
    void permitir_edicion(bool permitir) { editable_ = permitir; }

    // Item model.
    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& i, const QVariant& valor, int rol = Qt::EditRole) override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;

  Q_SIGNALS:
    // The current row changed, or its rows were read again.
    void fila_actual_cambiada(int fila);

  private:
    struct Fila {
        QVector<QVariant> leida;       // as read (or as last saved)
        QHash<int, QVariant> cambios;  // pending, by column position
        bool nueva = false;
    };

    int columna_o_error(const QString& nombre) const;
    QVariant valor_en(const Fila& f, int columna) const;
    void poner_actual(int fila, bool avisar_siempre = false);
    void comprobar_tabla() const;
    // Positions of the columns that belong to the table.
    QList<int> columnas_de_tabla();
    // The stored row with the key of `valores`, into `valores`.
    void releer(QVector<QVariant>& valores, const QList<int>& de_tabla);
    void reconsultar_en_la_misma_fila();

    QString cadena_;
    QString sql_;
    QVariantList valores_;
    QString tabla_;
    QStringList clave_;
    QStringList columnas_tabla_;  // case-folded; read at the first save

    QStringList columnas_;
    QHash<QString, int> indices_;  // case-folded name -> position
    QVector<Fila> filas_;
    int actual_ = -1;

    QSet<QString> no_validas_;
    QHash<int, QString> titulos_;
    QHash<int, std::pair<Formato, int>> formatos_;
    QSet<int> bloqueadas_;
    bool editable_ = false;
};

// The text a value is shown as, and the value a typed text stands for (nothing when the
// text is none of its kind: a date that is no date, a number that is no number).
QString valor_a_texto(const QVariant& valor, Formato formato, int decimales = -1);
std::optional<QVariant> texto_a_valor(const QString& texto, Formato formato);

// Dates travel as ISO text (yyyy-MM-dd, so ordering by them is chronological) and are
// shown as dd/mm/yyyy.
QString fecha_a_texto(const QVariant& fecha_iso);
// dd/mm/yyyy (one-digit day and month accepted) to ISO; nothing when it is no date.
std::optional<QString> texto_a_fecha(const QString& texto);
// What the user is told of a typed date that is no date.
extern const QString kFechaNoValida;

}  // namespace calvidro::enlace
