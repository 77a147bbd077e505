#pragma once
// The one way into the two databases: bound values only, columns read by name,
// multi-row changes inside a transaction. Failures surface as ErrorBd. A value that is an
// infinite number or not a number is refused (ErrorBd with a Spanish text), whatever
// statement it is bound to, before the statement is run.

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

struct sqlite3_stmt;

namespace calvidro::bd {

class ErrorBd : public std::runtime_error {
  public:
    // texto_usuario: a Spanish text complete as it stands, shown instead of the general
    // one with the details.
    ErrorBd(const QString& que, const QString& detalle, const QString& texto_usuario = {});
    QString que() const { return que_; }
    QString detalle() const { return detalle_; }
    // The Spanish text shown to the user, without the technical text: what happened and
    // what to do.
    QString aviso() const;
    // The technical text (what failed, the driver's text and the SQL), for the details.
    QString detalles() const;

  private:
    QString que_;
    QString detalle_;
    QString texto_usuario_;
};

// A save refused because another program changed or deleted the row since it was read.
// Told as a warning: the user's change was not saved and the window shows what is stored.
class ErrorConcurrencia : public ErrorBd {
  public:
    explicit ErrorConcurrencia(const QString& detalle);

  protected:
    ErrorConcurrencia(const QString& que, const QString& detalle, const QString& texto_usuario);
};
extern const QString kOtroUsuario;  // the text shown for it

// The same when what the save hangs on (a project, a room, an article) is gone altogether:
// its own text names what another user deleted.
class ErrorEliminada : public ErrorConcurrencia {
  public:
    ErrorEliminada(const QString& que, const QString& detalle, const QString& texto_usuario);
};

// Another program held the database locked for longer than a statement waits.
class ErrorOcupada : public ErrorBd {
  public:
    explicit ErrorOcupada(const QString& detalle);
};
extern const QString kEnUso;  // the text shown for it

// The disk (or the database's size limit) left no room for a write; SQLite undid it.
class ErrorDiscoLleno : public ErrorBd {
  public:
    explicit ErrorDiscoLleno(const QString& detalle);
};
extern const QString kDiscoLleno;  // the text shown for it

// How long a statement waits for another program's lock before it fails as busy, unless
// a test shortens it. Applies to connections opened from then on.
inline constexpr int kEsperaBloqueoMs = 5000;
void establecer_espera_bloqueo(int milisegundos);

// A stored row's columns as they were read, by name (for saves that compare them).
using FilaLeida = std::function<QVariant(const QString&)>;
// The end of the WHERE of an update that matches the row only while it still holds the
// columns as they were read: " and <column> is ? collate binary" for each, its value as
// read appended to valores. The column names are the caller's own, never the user's.
QString condiciones_como_leida(const QStringList& columnas, const FilaLeida& leida,
                               QVariantList& valores);

// The open connection for a connection string (the database file's path), opened on
// first use and reused afterwards. Names compare without regard to case through the
// collation ES_NOCASE, and LIKE ignores case for accented letters too; sin_acentos(x)
// gives x in lower case without its accents, for searches that ignore both. The collation
// ES_NATURAL orders names as ES_NOCASE, but the numbers in them by value ("2 SALIDAS"
// before "10 SALIDAS").
QSqlDatabase conexion(const QString& cadena);
// Closes and forgets the connection (tests, and before replacing a database file).
void cerrar_conexion(const QString& cadena);
// Closes the connection while its file is replaced; whoever holds it keeps a valid handle,
// and the next use opens it again with its attached databases. False when none was open.
bool cerrar_hasta_nuevo_uso(const QString& cadena);

// Every connection opened for the string from now on (and the one open now) gets the
// database file attached under the schema name, so its tables are reached by their
// plain names as long as the main database holds none of the same name.
void adjuntar_siempre(const QString& cadena, const QString& esquema, const QString& ruta);

// What is found in a database file without writing to it (opened read-only).
struct Revision {
    bool abre = false;     // false: it could not be read as a database at all
    bool ocupada = false;  // another program held it locked: nothing could be read
    bool integra = false;  // PRAGMA quick_check (integrity_check) found nothing wrong
    int version = 0;       // PRAGMA user_version
    QStringList tablas;    // the tables of its main schema
    // The columns of each of them in order, and the names of its indexes and triggers,
    // all case-folded (the table's name too).
    QHash<QString, QStringList> columnas;
    QStringList objetos;
    QString detalle;  // what SQLite said, when something is wrong
};
// completa: the full integrity_check instead of the quicker check.
Revision revisar_archivo(const QString& ruta, bool completa = false);

// A program that ended in the middle of a write leaves its journal beside the file, and
// only a connection that may write rolls it back: this opens the file for writing and
// reads it, which does so. A journal that is not hot (its header zero: SQLite never rolls
// it back) is removed, unless another program writes the file. Nothing is written
// otherwise, and a file that is no database is left for revisar_archivo to tell. Throws
// ErrorOcupada while another program holds the file locked.
void deshacer_escritura_interrumpida(const QString& ruta);

// A program ended while it committed one transaction over this database and another may
// leave the super-journal that tied their journals (<ruta>-mj…) for good, once no hot
// journal names it any more. This removes such files, and the database's own journal when
// it is not hot, and nothing else; one that a hot journal still names stays, for SQLite to
// roll that journal back. Nothing is done while another program writes the database (its
// own commit may be under way).
void borrar_superdiarios_sobrantes(const QString& ruta);

QSqlQuery ejecutar(const QString& cadena, const QString& sql, const QVariantList& valores = {});
// One row of the named columns; names that are no plain identifiers are refused.
QSqlQuery insertar(const QString& cadena, const QString& tabla, const QStringList& columnas,
                   const QVariantList& valores);
std::vector<QSqlRecord> filas(const QString& cadena, const QString& sql,
                              const QVariantList& valores = {});
std::optional<QSqlRecord> primera_fila(const QString& cadena, const QString& sql,
                                       const QVariantList& valores = {});
// First column of the first row; an invalid QVariant when no row comes back.
QVariant valor(const QString& cadena, const QString& sql, const QVariantList& valores = {});
bool existe(const QString& cadena, const QString& sql, const QVariantList& valores = {});
// Whether the database, or one attached to it, holds the table (tables of later
// subsystems may not exist yet).
bool existe_tabla(const QString& cadena, const QString& tabla);

// Highest existing value of the column plus one; 1 on an empty table.
long long siguiente_id(const QString& cadena, const QString& tabla, const QString& columna);

// A text as last converted for a parameter, with its UTF-8, and whether the parameter still
// holds it (SQLite keeps a binding from one row to the next).
struct TextoEnlazado {
    QString texto;
    QByteArray utf8;
    bool enlazado = false;
};

// A statement of SQLite's own, finalized however its owner ends: one left open would keep
// its connection from closing.
struct FinalizarSentencia {
    void operator()(sqlite3_stmt* s) const;
};
using SentenciaSqlite = std::unique_ptr<sqlite3_stmt, FinalizarSentencia>;

// One statement prepared once and run with the values of many rows (bulk writes). The
// values go to SQLite as the driver would bind them, but without its per-value
// bookkeeping, which costs more than the write itself. It must not outlive the opening
// of its connection.
class Sentencia {
  public:
    Sentencia(const QString& cadena, const QString& sql);
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;
    void ejecutar(const QVariantList& valores);
    // The same with the values where they are: a row of many columns copies none of them.
    void ejecutar(std::span<const QVariant* const> valores);
    // The same with values of plain types (int, double, QString), bound as a QVariant of
    // that type would be, without making one.
    template <class... T>
    void ejecutar_fila(const T&... valores) {
        (comprobar_finito(valores), ...);
        preparar(sizeof...(T));
        int n = 0;
        (enlazar_valor(++n, valores), ...);
        paso();
    }

  private:
    void comprobar_finito(int) const {}
    void comprobar_finito(double x) const;
    void comprobar_finito(const QString&) const {}
    // Before binding a row of that many values.
    void preparar(std::size_t cuantos);
    void enlazar_valor(int n, int x);
    void enlazar_valor(int n, double x);
    void enlazar_valor(int n, const QString& x);
    void paso();  // runs the statement with the values bound, ready for the next row

    QSqlDatabase db_;
    SentenciaSqlite s_;
    QString sql_;
    std::vector<TextoEnlazado> textos_;  // converted and bound once while a text repeats
};

// The rows of a query read in turn by column position, for reading thousands of rows:
// each value is the one the driver would give, without the copies it makes of every row.
// It must not outlive the opening of its connection.
class Lectura {
  public:
    Lectura(const QString& cadena, const QString& sql, const QVariantList& valores = {});
    Lectura(const Lectura&) = delete;
    Lectura& operator=(const Lectura&) = delete;
    // Moves to the next row; false when there is none.
    bool siguiente();
    QVariant valor(int columna) const;
    // The same query again from its first row, with other values.
    void repetir(const QVariantList& valores);

  private:
    QSqlDatabase db_;
    SentenciaSqlite s_;
    QString sql_;
    QVariantList valores_;  // the bound texts point into them
    bool terminada_ = false;
};

// A transaction that rolls back unless confirmed; nests through savepoints.
class Transaccion {
  public:
    explicit Transaccion(const QString& cadena);
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;
    void confirmar();

  private:
    QString cadena_;
    QString nombre_;
    bool abierta_ = true;
};

// Runs f inside one transaction; any exception rolls everything back and is rethrown.
template <class F>
auto en_transaccion(const QString& cadena, F&& f) {
    Transaccion t(cadena);
    if constexpr (std::is_void_v<decltype(f())>) {
        f();
        t.confirmar();
    } else {
        auto r = f();
        t.confirmar();
        return r;
    }
}

// What typeId() and isNull() say of a value, read where QVariant keeps them: the bulk reads
// and writes ask it of every value, and QVariant's own calls for it cost more than binding
// the value.
struct TipoValor {
    int id = 0;
    bool nulo = true;
};
inline TipoValor tipo_valor(const QVariant& v) {
    const QVariant::DataPtr& d = v.data_ptr();
    const QMetaType tipo = d.type();
    if (!tipo.iface()) return {};
    // A pointer is null by what it points to, as isNull() tells.
    const bool nulo =
        d.is_null || ((tipo.flags() & QMetaType::IsPointer) != 0 && v.isNull());
    return {tipo.id(), nulo};
}

// A stored number: nothing when the field is null or holds no number.
std::optional<double> numero(const QVariant& v);

}  // namespace calvidro::bd
