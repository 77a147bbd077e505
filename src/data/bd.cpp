#include "data/bd.h"

#include <sqlite3.h>
#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QStringList>
#include <QTime>
#include <QUuid>
#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "data/sin_escritura.h"
#include "plataforma/numeros.h"
#include "plataforma/rutas.h"

namespace calvidro::bd {

ErrorBd::ErrorBd(const QString& que, const QString& detalle, const QString& texto_usuario)
    : std::runtime_error((que + QStringLiteral(": ") + detalle).toStdString()),
      que_(que),
      detalle_(detalle),
      texto_usuario_(texto_usuario) {}

QString ErrorBd::aviso() const {
    if (!texto_usuario_.isEmpty()) return texto_usuario_;
    return QStringLiteral(
        "No se ha podido completar la operación con la base de datos.\n\nVuelva a intentarlo. "
        "Si el error se repite, cierre el programa y vuelva a abrirlo; si aun así continúa, "
        "comunique a quien le dé soporte técnico el texto de los detalles de este mensaje.");
}

QString ErrorBd::detalles() const {
    return detalle_.isEmpty() ? que_ : que_ + QLatin1Char('\n') + detalle_;
}

const QString kOtroUsuario = QStringLiteral(
    "Otro usuario ha modificado estos datos mientras usted los tenía abiertos: su cambio no se "
    "ha guardado. Se muestran los datos tal como están guardados ahora.");

ErrorConcurrencia::ErrorConcurrencia(const QString& detalle)
    : ErrorBd(QStringLiteral("La fila ha cambiado desde que se leyó"), detalle, kOtroUsuario) {}

ErrorConcurrencia::ErrorConcurrencia(const QString& que, const QString& detalle,
                                     const QString& texto_usuario)
    : ErrorBd(que, detalle, texto_usuario) {}

ErrorEliminada::ErrorEliminada(const QString& que, const QString& detalle,
                               const QString& texto_usuario)
    : ErrorConcurrencia(que, detalle, texto_usuario) {}

const QString kEnUso =
    QStringLiteral("La base de datos está en uso por otro usuario; inténtelo de nuevo.");

ErrorOcupada::ErrorOcupada(const QString& detalle)
    : ErrorBd(QStringLiteral("Base de datos bloqueada por otro programa"), detalle, kEnUso) {}

const QString kDiscoLleno = QStringLiteral(
    "El disco está lleno: no se ha guardado nada. Libere espacio y vuelva a intentarlo.");

ErrorDiscoLleno::ErrorDiscoLleno(const QString& detalle)
    : ErrorBd(QStringLiteral("Base de datos o disco lleno"), detalle, kDiscoLleno) {}

SinEscritura donde_no_se_puede_escribir(const QString& ruta) {
    return se_puede_escribir(QFileInfo(ruta).absolutePath()) ? SinEscritura::archivo
                                                             : SinEscritura::carpeta;
}

QString aviso_sin_escritura(SinEscritura donde, const QString& ruta, const QString& consecuencia) {
    const QString nombre = QDir::toNativeSeparators(ruta);
    if (donde == SinEscritura::carpeta)
        return QStringLiteral(
                   "No se puede escribir en la carpeta de datos %1: no tiene permiso para crear "
                   "archivos en ella, y %2\n\nCompruebe los permisos de la carpeta (o pida "
                   "permiso de escritura a quien administre el equipo) y vuelva a intentarlo.")
            .arg(nombre, consecuencia);
    return QStringLiteral(
               "No se puede escribir en la base de datos %1: el archivo es de solo lectura o no "
               "tiene permiso para modificarlo, y %2\n\nCompruebe los permisos del archivo "
               "(quite la marca de solo lectura o pida permiso de escritura a quien administre "
               "el equipo) y vuelva a intentarlo.")
        .arg(nombre, consecuencia);
}

namespace {

QString aviso_escritura_fallida(const QString& ruta) {
    const SinEscritura donde = donde_no_se_puede_escribir(ruta);
    return donde == SinEscritura::carpeta
               ? aviso_sin_escritura(donde, QFileInfo(ruta).absolutePath(),
                                     QStringLiteral("la base de datos no se puede modificar sin "
                                                    "ello. No se ha guardado nada."))
               : aviso_sin_escritura(donde, ruta, QStringLiteral("no se ha guardado nada."));
}

// A write refused because the database file (ruta) or its folder may not be written.
class ErrorSinEscritura : public ErrorBd {
  public:
    ErrorSinEscritura(const QString& ruta, const QString& detalle)
        : ErrorBd(QStringLiteral("No se puede escribir en la base de datos"), detalle,
                  aviso_escritura_fallida(ruta)) {}
};

int& espera_bloqueo() {
    static int milisegundos = kEsperaBloqueoMs;
    return milisegundos;
}

QString opciones_conexion() {
    return QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(espera_bloqueo());
}

// SQLite's busy, whatever extended code comes with it.
bool es_ocupada(int codigo) {
    return (codigo & 0xff) == SQLITE_BUSY;
}

bool es_lleno(int codigo) {
    return (codigo & 0xff) == SQLITE_FULL;
}

// The driver's error as SQLite's code; SQLITE_ERROR when it gives none.
int codigo_sqlite(const QSqlError& e) {
    bool es_numero = false;
    const int n = e.nativeErrorCode().toInt(&es_numero);
    return es_numero ? n : SQLITE_ERROR;
}

bool es_ocupada(const QSqlError& e) {
    return es_ocupada(codigo_sqlite(e));
}

// A write SQLite refused as read-only, or whose journal it could not create, where the
// database file (ruta) or its folder may really not be written.
bool sin_escritura(int codigo, const QString& ruta) {
    const int primario = codigo & 0xff;
    if (ruta.isEmpty() || (primario != SQLITE_READONLY && primario != SQLITE_CANTOPEN))
        return false;
    QFile archivo(ruta);
    return !se_puede_escribir(QFileInfo(ruta).absolutePath()) ||
           !archivo.open(QIODevice::ReadWrite);
}

// ruta: the database file the statement ran on, when known.
[[noreturn]] void fallo_codigo(const QString& que, int codigo, const QString& detalle,
                               const QString& ruta = {}) {
    if (es_ocupada(codigo)) throw ErrorOcupada(detalle);
    if (es_lleno(codigo)) throw ErrorDiscoLleno(detalle);
    if (sin_escritura(codigo, ruta)) throw ErrorSinEscritura(ruta, detalle);
    throw ErrorBd(que, detalle);
}

[[noreturn]] void fallo_consulta(const QString& que, const QSqlError& e, const QString& sql,
                                 const QString& ruta) {
    fallo_codigo(que, codigo_sqlite(e), e.text() + QLatin1Char('\n') + sql, ruta);
}

QString plegar(const char* datos, int n) {
    return QString::fromUtf8(datos, n).toCaseFolded();
}

// Letters without their accents, for the first level of ordering.
QString sin_acentos(const QString& s) {
    QString d = s.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(d.size());
    for (QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing) r.append(c);
    return r;
}

int comparar_es_nocase(void*, int n1, const void* a, int n2, const void* b) {
    const QString x = plegar(static_cast<const char*>(a), n1);
    const QString y = plegar(static_cast<const char*>(b), n2);
    if (x == y) return 0;
    const int primario = sin_acentos(x).compare(sin_acentos(y));
    if (primario != 0) return primario;
    return x.compare(y);
}

bool es_cifra(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Names as people read them: a run of digits goes by its value ("2 SALIDAS" before
// "10 SALIDAS"); the rest, and names equal so, as ES_NOCASE.
int comparar_natural(void*, int n1, const void* a, int n2, const void* b) {
    const QString x = sin_acentos(plegar(static_cast<const char*>(a), n1));
    const QString y = sin_acentos(plegar(static_cast<const char*>(b), n2));
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < x.size() && j < y.size()) {
        if (es_cifra(x[i]) && es_cifra(y[j])) {
            qsizetype fi = i;
            qsizetype fj = j;
            while (fi < x.size() && es_cifra(x[fi])) ++fi;
            while (fj < y.size() && es_cifra(y[fj])) ++fj;
            QStringView dx = QStringView(x).mid(i, fi - i);
            QStringView dy = QStringView(y).mid(j, fj - j);
            while (dx.size() > 1 && dx.front() == QLatin1Char('0')) dx = dx.mid(1);
            while (dy.size() > 1 && dy.front() == QLatin1Char('0')) dy = dy.mid(1);
            if (dx.size() != dy.size()) return dx.size() < dy.size() ? -1 : 1;
            if (const int c = dx.compare(dy); c != 0) return c < 0 ? -1 : 1;
            i = fi;
            j = fj;
            continue;
        }
        if (x[i] != y[j]) return x[i] < y[j] ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < x.size() || j < y.size()) return i < x.size() ? 1 : -1;
    return comparar_es_nocase(nullptr, n1, a, n2, b);
}

// LIKE with % and _, ignoring case for every letter (SQLite's own only folds ASCII).
bool coincide(const QString& texto, qsizetype i, const QString& patron, qsizetype j, QChar escape) {
    while (j < patron.size()) {
        QChar p = patron[j];
        if (p == QLatin1Char('%')) {
            while (j < patron.size() && patron[j] == QLatin1Char('%')) ++j;
            if (j == patron.size()) return true;
            for (qsizetype k = i; k <= texto.size(); ++k)
                if (coincide(texto, k, patron, j, escape)) return true;
            return false;
        }
        if (i >= texto.size()) return false;
        if (p == QLatin1Char('_')) {
            ++i;
            ++j;
            continue;
        }
        if (!escape.isNull() && p == escape && j + 1 < patron.size()) p = patron[++j];
        if (texto[i] != p) return false;
        ++i;
        ++j;
    }
    return i == texto.size();
}

void funcion_like(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    auto texto_de = [](sqlite3_value* v) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                 sqlite3_value_bytes(v))
            .toCaseFolded();
    };
    const QString patron = texto_de(argv[0]);
    const QString texto = texto_de(argv[1]);
    QChar escape;
    if (argc == 3) {
        const QString e = texto_de(argv[2]);
        if (e.size() == 1) escape = e[0];
    }
    sqlite3_result_int(ctx, coincide(texto, 0, patron, 0, escape) ? 1 : 0);
}

void funcion_sin_acentos(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray r =
        sin_acentos(plegar(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                           sqlite3_value_bytes(argv[0])))
            .toUtf8();
    sqlite3_result_text(ctx, r.constData(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
}

// huella(v, ...): one digest of every value of every row, in the order the rows come, each
// value as stored (its type and its bytes), so that 1, 1.0, '1' and no value all differ.
// Read straight from SQLite's values in one pass: no value is turned into text.
constexpr QCryptographicHash::Algorithm algoritmo_huella = QCryptographicHash::Blake2b_256;

// The digest and a row's bytes, kept across the rows of one aggregate: no row allocates.
// A plain string: QByteArray's appends are calls, which cost more than the digest.
struct Huella {
    QCryptographicHash hash{algoritmo_huella};
    std::string fila;
};

Huella** huella_de(sqlite3_context* ctx, int bytes) {
    return static_cast<Huella**>(sqlite3_aggregate_context(ctx, bytes));
}

// A value as huella() digests it: its type, then its bytes.
void anadir_a_fila(std::string& fila, sqlite3_value* v) {
    const auto anadir = [&fila](const void* p, std::size_t n) {
        if (n > 0) fila.append(static_cast<const char*>(p), n);
    };
    const auto tipo = static_cast<char>(sqlite3_value_type(v));
    fila.push_back(tipo);
    switch (tipo) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 x = sqlite3_value_int64(v);
            anadir(&x, sizeof x);
            break;
        }
        case SQLITE_FLOAT: {
            const double x = sqlite3_value_double(v);
            anadir(&x, sizeof x);
            break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void* p = tipo == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v))
                                                : sqlite3_value_blob(v);
            const int n = sqlite3_value_bytes(v);
            anadir(&n, sizeof n);
            anadir(p, static_cast<std::size_t>(n));
            break;
        }
        default:
            break;
    }
}

void funcion_huella_paso(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    Huella** h = huella_de(ctx, sizeof(Huella*));
    if (!h) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    if (!*h) *h = new Huella;
    std::string& fila = (*h)->fila;
    fila.clear();
    for (int i = 0; i < argc; ++i) anadir_a_fila(fila, argv[i]);
    (*h)->hash.addData(QByteArrayView(fila.data(), static_cast<qsizetype>(fila.size())));
}

void funcion_huella_final(sqlite3_context* ctx) {
    Huella** h = huella_de(ctx, 0);
    const QByteArray r =
        h && *h ? (*h)->hash.result() : QCryptographicHash::hash({}, algoritmo_huella);
    if (h) {
        delete *h;
        *h = nullptr;
    }
    sqlite3_result_blob(ctx, r.constData(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
}

// A number rounded to whole units, halves to even, as the calculations round: a text or
// an empty value stays as it is.
void funcion_redondeo_par(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const int tipo = sqlite3_value_type(argv[0]);
    if (tipo != SQLITE_INTEGER && tipo != SQLITE_FLOAT) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    sqlite3_result_double(ctx, redondeo_par(sqlite3_value_double(argv[0])));
}

// The connection's own SQLite handle; none when the driver is no SQLite one.
sqlite3* manejador(const QSqlDatabase& db) {
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(h.data());
}

void registrar_funciones(QSqlDatabase& db) {
    sqlite3* s = manejador(db);
    if (!s) return;
    sqlite3_create_collation_v2(s, "ES_NOCASE", SQLITE_UTF8, nullptr, comparar_es_nocase, nullptr);
    sqlite3_create_collation_v2(s, "ES_NATURAL", SQLITE_UTF8, nullptr, comparar_natural, nullptr);
    sqlite3_create_function_v2(s, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               funcion_like, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(s, "like", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               funcion_like, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(s, "huella", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               nullptr, funcion_huella_paso, funcion_huella_final, nullptr);
    sqlite3_create_function_v2(s, "sin_acentos", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               funcion_sin_acentos, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(s, "redondeo_par", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               funcion_redondeo_par, nullptr, nullptr, nullptr);
}

QString nombre_conexion(const QString& cadena) {
    return QStringLiteral("calvidro:") + cadena;
}

[[noreturn]] void rechazar_no_finito(const QString& sql) {
    throw ErrorBd(QStringLiteral("Valor infinito o que no es un número"), sql,
                  QStringLiteral("Uno de los datos no es un número válido (es infinito o no "
                                 "es un número), y no se ha guardado nada.\n\nCorrija ese "
                                 "dato y vuelva a guardar."));
}

// The values of a row, in a list or where they are.
const QVariant& valor_en(const QVariantList& valores, std::size_t i) {
    return valores[static_cast<qsizetype>(i)];
}

const QVariant& valor_en(std::span<const QVariant* const> valores, std::size_t i) {
    return *valores[i];
}

// Every value reaches SQLite through here, whichever way it is bound, for reads and writes
// alike: a number that is infinite or none is refused before any value is bound, so
// nothing of the statement is run.
template <class Valores, class EnlazarUno>
void enlazar_cada(const Valores& valores, const QString& sql, EnlazarUno&& enlazar_uno) {
    const auto cuantos = static_cast<std::size_t>(std::ssize(valores));
    for (std::size_t i = 0; i < cuantos; ++i) {
        const QVariant& v = valor_en(valores, i);
        const int tipo = tipo_valor(v).id;
        if (tipo != QMetaType::Double && tipo != QMetaType::Float) continue;
        const double x = tipo == QMetaType::Double ? *static_cast<const double*>(v.constData())
                                                   : *static_cast<const float*>(v.constData());
        if (!std::isfinite(x)) rechazar_no_finito(sql);
    }
    for (std::size_t i = 0; i < cuantos; ++i)
        enlazar_uno(static_cast<int>(i), valor_en(valores, i));
}

// ruta: the database file of the query's connection.
void preparar_y_ejecutar(QSqlQuery& q, const QString& sql, const QVariantList& valores,
                         const QString& ruta) {
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        fallo_consulta(QStringLiteral("Consulta no válida"), q.lastError(), sql, ruta);
    enlazar_cada(valores, sql, [&](int, const QVariant& v) { q.addBindValue(v); });
    if (!q.exec())
        fallo_consulta(QStringLiteral("Error al ejecutar la consulta"), q.lastError(), sql, ruta);
}

// What SQLite said, followed by the driver's own words for the step that failed, as the
// driver's error text reads.
QString texto_sqlite(sqlite3* db, const char* paso) {
    return QString::fromUtf8(sqlite3_errmsg(db)) + QLatin1Char(' ') + QLatin1String(paso);
}

QString texto_sqlite(sqlite3_stmt* s, const char* paso) {
    return texto_sqlite(sqlite3_db_handle(s), paso);
}

[[noreturn]] void fallo_directa(const QString& que, int codigo, const QString& texto,
                                const QString& sql, const QString& ruta = {}) {
    fallo_codigo(que, codigo, texto + QLatin1Char('\n') + sql, ruta);
}

// A statement straight on the connection's SQLite handle; one statement only, as the
// driver allows.
SentenciaSqlite preparar_directa(const QSqlDatabase& db, const QString& sql) {
    const QString que = QStringLiteral("Consulta no válida");
    sqlite3* h = manejador(db);
    if (!h) throw ErrorBd(que, QStringLiteral("Sin conexión SQLite\n") + sql);
    const QByteArray texto = sql.toUtf8();
    sqlite3_stmt* preparada = nullptr;
    const char* resto = nullptr;
    const int codigo = sqlite3_prepare_v2(h, texto.constData(), static_cast<int>(texto.size()),
                                          &preparada, &resto);
    SentenciaSqlite s(preparada);
    if (codigo != SQLITE_OK)
        fallo_directa(que, codigo, texto_sqlite(h, "Unable to execute statement"), sql);
    const qsizetype leido = resto ? resto - texto.constData() : texto.size();
    if (!s ||
        !QString::fromUtf8(texto.constData() + leido, texto.size() - leido).trimmed().isEmpty())
        fallo_directa(que, SQLITE_MISUSE,
                      QStringLiteral("Unable to execute multiple statements at a time"), sql);
    return s;
}

void comprobar_abierta(const QSqlDatabase& db, const QString& sql) {
    if (!db.isOpen())
        throw ErrorBd(QStringLiteral("Error al ejecutar la consulta"),
                      QStringLiteral("La conexión se cerró\n") + sql);
}

// Null as the driver takes it: a null text, byte array, date or time is null too. `tipo`:
// the value's, read once by the caller.
bool nulo_para_driver(const QVariant& v, TipoValor tipo) {
    if (tipo.nulo) return true;
    switch (tipo.id) {
        case QMetaType::QString:
            return static_cast<const QString*>(v.constData())->isNull();
        case QMetaType::QByteArray:
            return static_cast<const QByteArray*>(v.constData())->isNull();
        case QMetaType::QDateTime:
            return static_cast<const QDateTime*>(v.constData())->isNull();
        case QMetaType::QDate:
            return static_cast<const QDate*>(v.constData())->isNull();
        case QMetaType::QTime:
            return static_cast<const QTime*>(v.constData())->isNull();
        case QMetaType::QUuid:
            return static_cast<const QUuid*>(v.constData())->isNull();
        default:
            return false;
    }
}

int enlazar_texto(sqlite3_stmt* s, int i, const QString& t, void (*destino)(void*)) {
    return sqlite3_bind_text16(s, i, t.constData(), static_cast<int>(t.size() * sizeof(QChar)),
                               destino);
}

bool tiene_sustitutos(const QString& t) {
    for (const QChar c : t)
        if (c.isSurrogate()) return true;
    return false;
}

// A text in UTF-8, converted and bound once while the same text comes again (a value
// shared by many rows, like the project's header). Without surrogates UTF-8 is the same
// whoever converts it; a text with them goes in UTF-16 as the driver sends it, for SQLite
// to convert.
int enlazar_utf8(sqlite3_stmt* s, int n, const QString& t, TextoEnlazado& ultimo) {
    const bool mismo = !t.isEmpty() && ultimo.texto.data_ptr().isSharedWith(t.data_ptr()) &&
                       ultimo.texto.constData() == t.constData() && ultimo.texto.size() == t.size();
    if (mismo && ultimo.enlazado) return SQLITE_OK;
    ultimo.enlazado = false;
    if (t.isEmpty()) return sqlite3_bind_text(s, n, "", 0, SQLITE_STATIC);
    if (!mismo) {
        if (tiene_sustitutos(t)) {
            ultimo = {};
            return enlazar_texto(s, n, t, SQLITE_STATIC);
        }
        ultimo = {t, t.toUtf8()};
    }
    const int codigo = sqlite3_bind_text(s, n, ultimo.utf8.constData(),
                                         static_cast<int>(ultimo.utf8.size()), SQLITE_STATIC);
    ultimo.enlazado = codigo == SQLITE_OK;
    return codigo;
}

void comprobar_enlace(sqlite3_stmt* s, int codigo, const QString& sql) {
    if (codigo != SQLITE_OK)
        fallo_directa(QStringLiteral("Error al ejecutar la consulta"), codigo,
                      texto_sqlite(s, "Unable to bind parameters"), sql);
}

// Binds the values as the driver does, each of its type; texts and byte arrays are not
// copied, so they must outlive the step. A write (textos given, one for each value) sends
// texts as enlazar_utf8 does.
template <class Valores>
void enlazar(sqlite3_stmt* s, const Valores& valores, const QString& sql,
             std::vector<TextoEnlazado>* textos = nullptr) {
    const bool escritura = textos != nullptr;
    // Each value read in place, as its type holds it: the conversions of QVariant cost more
    // than the binding.
    const int cuenta = sqlite3_bind_parameter_count(s);
    enlazar_cada(valores, sql, [&](int i, const QVariant& v) {
        const int n = i + 1;
        if (n > cuenta) return;  // told below, as the driver tells it
        int codigo = SQLITE_OK;
        // The type once: each read of it is a call.
        const TipoValor t = tipo_valor(v);
        const int tipo = t.id;
        const bool nulo = nulo_para_driver(v, t);
        // Whatever else is bound here replaces the text the parameter held.
        if (escritura && (nulo || tipo != QMetaType::QString))
            (*textos)[static_cast<size_t>(i)].enlazado = false;
        if (nulo) {
            codigo = sqlite3_bind_null(s, n);
        } else {
            switch (tipo) {
                case QMetaType::QByteArray: {
                    const auto* b = static_cast<const QByteArray*>(v.constData());
                    codigo = sqlite3_bind_blob(s, n, b->constData(), static_cast<int>(b->size()),
                                               SQLITE_STATIC);
                    break;
                }
                case QMetaType::Int:
                    codigo = sqlite3_bind_int(s, n, *static_cast<const int*>(v.constData()));
                    break;
                case QMetaType::Bool:
                    codigo = sqlite3_bind_int(s, n, *static_cast<const bool*>(v.constData()));
                    break;
                case QMetaType::Double:
                    codigo = sqlite3_bind_double(s, n, *static_cast<const double*>(v.constData()));
                    break;
                case QMetaType::UInt:
                    codigo = sqlite3_bind_int64(s, n, *static_cast<const uint*>(v.constData()));
                    break;
                case QMetaType::LongLong:
                    codigo =
                        sqlite3_bind_int64(s, n, *static_cast<const qlonglong*>(v.constData()));
                    break;
                case QMetaType::Float:
                    codigo = enlazar_texto(s, n, v.toString(), SQLITE_TRANSIENT);
                    break;
                case QMetaType::QDateTime:
                    codigo = enlazar_texto(s, n, v.toDateTime().toString(Qt::ISODateWithMs),
                                           SQLITE_TRANSIENT);
                    break;
                case QMetaType::QTime:
                    codigo =
                        enlazar_texto(s, n, v.toTime().toString(QStringLiteral("hh:mm:ss.zzz")),
                                      SQLITE_TRANSIENT);
                    break;
                case QMetaType::QString: {
                    const auto* t = static_cast<const QString*>(v.constData());
                    codigo = escritura ? enlazar_utf8(s, n, *t, (*textos)[static_cast<size_t>(i)])
                                       : enlazar_texto(s, n, *t, SQLITE_STATIC);
                    break;
                }
                default:
                    codigo = enlazar_texto(s, n, v.toString(), SQLITE_TRANSIENT);
                    break;
            }
        }
        comprobar_enlace(s, codigo, sql);
    });
    if (std::ssize(valores) != cuenta)
        fallo_directa(QStringLiteral("Error al ejecutar la consulta"), SQLITE_RANGE,
                      QStringLiteral("Parameter count mismatch"), sql);
}

bool es_identificador(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_'))) return false;
    return true;
}

struct Adjunta {
    QString esquema;
    QString ruta;
};

QHash<QString, QList<Adjunta>>& adjuntas() {
    static QHash<QString, QList<Adjunta>> a;
    return a;
}

void adjuntar(QSqlDatabase& db, const Adjunta& a) {
    QSqlQuery q(db);
    // The schema name is ours; the file name goes as a bound value.
    preparar_y_ejecutar(q, QStringLiteral("ATTACH DATABASE ? AS ") + a.esquema, {a.ruta}, {});
}

// Functions and attached databases that every connection of the program has.
void completar_conexion(QSqlDatabase& db, const QString& cadena) {
    registrar_funciones(db);
    for (const Adjunta& a : adjuntas().value(cadena)) adjuntar(db, a);
}

int& profundidad(const QString& cadena) {
    static QHash<QString, int> p;
    return p[cadena];
}

}  // namespace

QSqlDatabase conexion(const QString& cadena) {
    const QString nombre = nombre_conexion(cadena);
    if (QSqlDatabase::contains(nombre)) {
        QSqlDatabase db = QSqlDatabase::database(nombre, false);
        if (db.isOpen()) return db;
        db.setConnectOptions(opciones_conexion());
        if (db.open()) {
            completar_conexion(db, cadena);
            return db;
        }
        throw ErrorBd(QStringLiteral("No se puede abrir la base de datos ") + cadena,
                      db.lastError().text());
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    db.setDatabaseName(cadena);
    db.setConnectOptions(opciones_conexion());
    if (!db.open()) {
        const QString error = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nombre);
        throw ErrorBd(QStringLiteral("No se puede abrir la base de datos ") + cadena, error);
    }
    try {
        completar_conexion(db, cadena);
    } catch (...) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nombre);
        throw;
    }
    return db;
}

void adjuntar_siempre(const QString& cadena, const QString& esquema, const QString& ruta) {
    if (!es_identificador(esquema))
        throw ErrorBd(QStringLiteral("Nombre de esquema no válido"), esquema);
    QList<Adjunta>& lista = adjuntas()[cadena];
    for (const Adjunta& a : lista)
        if (a.esquema.compare(esquema, Qt::CaseInsensitive) == 0) {
            if (a.ruta == ruta) return;
            throw ErrorBd(QStringLiteral("El esquema ya está adjunto a otra base"), esquema);
        }
    lista.append({esquema, ruta});
    const QString nombre = nombre_conexion(cadena);
    if (!QSqlDatabase::contains(nombre)) return;
    QSqlDatabase db = QSqlDatabase::database(nombre, false);
    if (db.isOpen()) adjuntar(db, lista.last());
}

Revision revisar_archivo(const QString& ruta, bool completa) {
    static int n = 0;
    const QString nombre = QStringLiteral("calvidro-revision:%1").arg(++n);
    Revision r;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        db.setDatabaseName(ruta);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;") + opciones_conexion());
        if (db.open()) {
            // Indexes ordered by our collation are checked with it.
            registrar_funciones(db);
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (q.exec(QStringLiteral("PRAGMA user_version")) && q.next()) {
                r.abre = true;
                r.version = q.value(0).toInt();
                q.finish();
                if (q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
                    while (q.next()) r.tablas << q.value(0).toString();
                q.finish();
                if (q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN "
                                          "('index', 'trigger') AND sql IS NOT NULL")))
                    while (q.next()) r.objetos << q.value(0).toString().toCaseFolded();
                q.finish();
                for (const QString& t : std::as_const(r.tablas)) {
                    QStringList& columnas = r.columnas[t.toCaseFolded()];
                    q.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
                    q.addBindValue(t);
                    if (q.exec())
                        while (q.next()) columnas << q.value(0).toString().toCaseFolded();
                    q.finish();
                }
                QStringList hallado;
                if (q.exec(completa ? QStringLiteral("PRAGMA integrity_check")
                                    : QStringLiteral("PRAGMA quick_check"))) {
                    while (q.next()) hallado << q.value(0).toString();
                    r.integra = hallado == QStringList{QStringLiteral("ok")};
                    if (!r.integra) r.detalle = hallado.mid(0, 5).join(QLatin1Char('\n'));
                } else {
                    r.detalle = q.lastError().text();
                    r.ocupada = es_ocupada(q.lastError());
                }
            } else {
                r.detalle = q.lastError().text();
                r.ocupada = es_ocupada(q.lastError());
            }
        } else {
            r.detalle = db.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nombre);
    return r;
}

namespace {

// Whether SQLite takes a journal for one to roll back: its header begins with a byte that
// is not zero. A commit that ends, or one killed before its journal was synced, leaves it
// zero, with the rest of the file (and the super-journal it names) as it was.
bool diario_caliente(const QByteArray& diario) {
    return !diario.isEmpty() && diario.front() != '\0';
}

// Removes the database's journal when it is not hot. Only while holding the database's
// write lock: no write of it is under way whose journal this could be.
void borrar_diario_frio(const QString& ruta) {
    QFile f(ruta + QStringLiteral("-journal"));
    if (!f.open(QIODevice::ReadOnly)) return;
    const bool caliente = diario_caliente(f.read(1));
    f.close();
    if (!caliente) f.remove();
}

}  // namespace

void deshacer_escritura_interrumpida(const QString& ruta) {
    sqlite3* s = nullptr;
    // Never created here: a missing file is no database to recover.
    int rc = sqlite3_open_v2(ruta.toUtf8().constData(), &s, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(s, espera_bloqueo());
        rc = sqlite3_exec(s, "PRAGMA user_version", nullptr, nullptr, nullptr);
    }
    const QString texto = s ? QString::fromUtf8(sqlite3_errmsg(s)) : QString();
    // A journal left that is not hot is never rolled back: it goes, when no other program
    // writes the file (whose journal it could be), without waiting for one that does.
    if (rc == SQLITE_OK && QFileInfo::exists(ruta + QStringLiteral("-journal"))) {
        sqlite3_busy_timeout(s, 0);
        if (sqlite3_exec(s, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
            borrar_diario_frio(ruta);
            sqlite3_exec(s, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    sqlite3_close(s);
    if (es_ocupada(rc)) throw ErrorOcupada(ruta + QStringLiteral(": ") + texto);
}

namespace {

// The super-journal a rollback journal names: SQLite writes its name at the journal's end,
// [length][checksum][magic] after it (big-endian). Empty when it names none.
QByteArray superdiario_nombrado(const QByteArray& diario) {
    static const char magia[] = "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";
    const qsizetype n = diario.size();
    if (n < 16 || diario.mid(n - 8) != QByteArray(magia, 8)) return {};
    const auto entero = [&](qsizetype en) {
        quint32 v = 0;
        for (qsizetype i = en; i < en + 4; ++i) v = (v << 8) | static_cast<quint8>(diario[i]);
        return v;
    };
    const quint32 largo = entero(n - 16);
    quint32 suma = entero(n - 12);
    if (largo == 0 || largo > static_cast<quint32>(n - 16)) return {};
    const QByteArray nombre = diario.mid(n - 16 - largo, largo);
    for (char c : nombre) suma -= static_cast<quint32>(static_cast<signed char>(c));
    return suma == 0 ? nombre : QByteArray();
}

// Whether a journal the super-journal lists still names it. Whatever cannot be read is
// taken as naming it: the file stays rather than a rollback losing its way.
bool nombrado_por_un_diario(const QString& superdiario) {
    QFile f(superdiario);
    if (!f.open(QIODevice::ReadOnly)) return true;
    const QString propio = QFileInfo(superdiario).canonicalFilePath();
    for (const QByteArray& hijo : f.readAll().split('\0')) {
        if (hijo.isEmpty()) continue;
        QFile diario(QString::fromUtf8(hijo));
        if (!diario.exists()) continue;
        if (!diario.open(QIODevice::ReadOnly)) return true;
        const QByteArray contenido = diario.readAll();
        // One that is not hot is never rolled back, nor needs the super-journal any more.
        if (!diario_caliente(contenido)) continue;
        const QByteArray nombre = superdiario_nombrado(contenido);
        if (!nombre.isEmpty() && QFileInfo(QString::fromUtf8(nombre)).canonicalFilePath() == propio)
            return true;
    }
    return false;
}

}  // namespace

void borrar_superdiarios_sobrantes(const QString& ruta) {
    const QFileInfo info(ruta);
    // SQLite names them <database>-mj, six hex digits, a 9 and two more.
    const QRegularExpression forma(QStringLiteral("^%1-mj[0-9A-F]{6}9[0-9A-F]{2}$")
                                       .arg(QRegularExpression::escape(info.fileName())));
    const QStringList hallados =
        info.dir().entryList(QDir::Files | QDir::Hidden | QDir::System).filter(forma);
    if (hallados.isEmpty() && !QFileInfo::exists(ruta + QStringLiteral("-journal"))) return;
    sqlite3* s = nullptr;
    // Holding the write lock keeps out any commit that could be writing its super-journal.
    if (sqlite3_open_v2(ruta.toUtf8().constData(), &s, SQLITE_OPEN_READWRITE, nullptr) ==
            SQLITE_OK &&
        sqlite3_exec(s, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
        borrar_diario_frio(ruta);
        for (const QString& f : hallados) {
            const QString superdiario = info.dir().filePath(f);
            if (!nombrado_por_un_diario(superdiario)) QFile::remove(superdiario);
        }
        sqlite3_exec(s, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(s);
}

void establecer_espera_bloqueo(int milisegundos) {
    espera_bloqueo() = milisegundos;
}

QString condiciones_como_leida(const QStringList& columnas, const FilaLeida& leida,
                               QVariantList& valores) {
    QString condiciones;
    for (const QString& c : columnas) {
        if (!es_identificador(c)) throw ErrorBd(QStringLiteral("Nombre no válido"), c);
        condiciones += QStringLiteral(" and ") + c + QStringLiteral(" is ? collate binary");
        valores << leida(c);
    }
    return condiciones;
}

void cerrar_conexion(const QString& cadena) {
    const QString nombre = nombre_conexion(cadena);
    if (!QSqlDatabase::contains(nombre)) return;
    {
        QSqlDatabase db = QSqlDatabase::database(nombre, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(nombre);
    profundidad(cadena) = 0;
}

bool cerrar_hasta_nuevo_uso(const QString& cadena) {
    const QString nombre = nombre_conexion(cadena);
    if (!QSqlDatabase::contains(nombre)) return false;
    QSqlDatabase db = QSqlDatabase::database(nombre, false);
    if (!db.isOpen()) return false;
    db.close();
    profundidad(cadena) = 0;
    return true;
}

void FinalizarSentencia::operator()(sqlite3_stmt* s) const {
    sqlite3_finalize(s);
}

Sentencia::Sentencia(const QString& cadena, const QString& sql)
    : db_(conexion(cadena)), s_(preparar_directa(db_, sql)), sql_(sql) {}

void Sentencia::ejecutar(const QVariantList& valores) {
    comprobar_abierta(db_, sql_);
    textos_.resize(static_cast<size_t>(valores.size()));
    enlazar(s_.get(), valores, sql_, &textos_);
    paso();
}

void Sentencia::ejecutar(std::span<const QVariant* const> valores) {
    comprobar_abierta(db_, sql_);
    textos_.resize(valores.size());
    enlazar(s_.get(), valores, sql_, &textos_);
    paso();
}

void Sentencia::comprobar_finito(double x) const {
    if (!std::isfinite(x)) rechazar_no_finito(sql_);
}

void Sentencia::preparar(std::size_t cuantos) {
    comprobar_abierta(db_, sql_);
    textos_.resize(cuantos);
    if (static_cast<int>(cuantos) != sqlite3_bind_parameter_count(s_.get()))
        fallo_directa(QStringLiteral("Error al ejecutar la consulta"), SQLITE_RANGE,
                      QStringLiteral("Parameter count mismatch"), sql_);
}

// As enlazar binds a value of each type.
void Sentencia::enlazar_valor(int n, int x) {
    textos_[static_cast<size_t>(n - 1)].enlazado = false;
    comprobar_enlace(s_.get(), sqlite3_bind_int(s_.get(), n, x), sql_);
}

void Sentencia::enlazar_valor(int n, double x) {
    textos_[static_cast<size_t>(n - 1)].enlazado = false;
    comprobar_enlace(s_.get(), sqlite3_bind_double(s_.get(), n, x), sql_);
}

void Sentencia::enlazar_valor(int n, const QString& x) {
    TextoEnlazado& ultimo = textos_[static_cast<size_t>(n - 1)];
    if (x.isNull()) {
        ultimo.enlazado = false;
        comprobar_enlace(s_.get(), sqlite3_bind_null(s_.get(), n), sql_);
        return;
    }
    comprobar_enlace(s_.get(), enlazar_utf8(s_.get(), n, x, ultimo), sql_);
}

void Sentencia::paso() {
    const int codigo = sqlite3_step(s_.get());
    if (codigo == SQLITE_DONE || codigo == SQLITE_ROW) {
        sqlite3_reset(s_.get());
        return;
    }
    // Reset first, so the statement stays usable for the next row.
    const QString texto = texto_sqlite(s_.get(), "Unable to fetch row");
    sqlite3_reset(s_.get());
    fallo_directa(QStringLiteral("Error al ejecutar la consulta"), codigo, texto, sql_,
                  db_.databaseName());
}

Lectura::Lectura(const QString& cadena, const QString& sql, const QVariantList& valores)
    : db_(conexion(cadena)), s_(preparar_directa(db_, sql)), sql_(sql), valores_(valores) {
    enlazar(s_.get(), valores_, sql_);
}

void Lectura::repetir(const QVariantList& valores) {
    sqlite3_reset(s_.get());
    valores_ = valores;
    terminada_ = false;
    enlazar(s_.get(), valores_, sql_);
}

bool Lectura::siguiente() {
    if (terminada_) return false;
    comprobar_abierta(db_, sql_);
    const int codigo = sqlite3_step(s_.get());
    if (codigo == SQLITE_ROW) return true;
    terminada_ = true;
    if (codigo == SQLITE_DONE) {
        sqlite3_reset(s_.get());
        return false;
    }
    const QString texto = texto_sqlite(s_.get(), "Unable to fetch row");
    sqlite3_reset(s_.get());
    fallo_directa(QStringLiteral("Error al ejecutar la consulta"), codigo, texto, sql_,
                  db_.databaseName());
}

QVariant Lectura::valor(int columna) const {
    sqlite3_stmt* s = s_.get();
    // The driver's own conversions, so a caller sees what a QSqlQuery would give.
    switch (sqlite3_column_type(s, columna)) {
        case SQLITE_INTEGER:
            return QVariant(static_cast<qlonglong>(sqlite3_column_int64(s, columna)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(s, columna));
        case SQLITE_NULL: {
            // Copied: making a null of a type costs more than copying one.
            static const QVariant nulo(QMetaType::fromType<QString>());
            return nulo;
        }
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(s, columna)),
                                       sqlite3_column_bytes(s, columna)));
        default: {
            // ASCII reads the same whoever converts it, and most texts are; the others go
            // through SQLite's own conversion, as the driver's do.
            const auto* utf8 = sqlite3_column_text(s, columna);
            const int n = sqlite3_column_bytes(s, columna);
            if (utf8 && std::all_of(utf8, utf8 + n, [](unsigned char c) { return c < 0x80; }))
                return QVariant(QString::fromLatin1(reinterpret_cast<const char*>(utf8), n));
            return QVariant(
                QString(static_cast<const QChar*>(sqlite3_column_text16(s, columna)),
                        sqlite3_column_bytes16(s, columna) / static_cast<int>(sizeof(QChar))));
        }
    }
}

QSqlQuery ejecutar(const QString& cadena, const QString& sql, const QVariantList& valores) {
    QSqlQuery q(conexion(cadena));
    preparar_y_ejecutar(q, sql, valores, cadena);
    return q;
}

QSqlQuery insertar(const QString& cadena, const QString& tabla, const QStringList& columnas,
                   const QVariantList& valores) {
    if (!es_identificador(tabla)) throw ErrorBd(QStringLiteral("Nombre no válido"), tabla);
    QStringList marcas;
    for (const QString& c : columnas) {
        if (!es_identificador(c)) throw ErrorBd(QStringLiteral("Nombre no válido"), c);
        marcas << QStringLiteral("?");
    }
    return ejecutar(
        cadena,
        QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(tabla, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
        valores);
}

std::vector<QSqlRecord> filas(const QString& cadena, const QString& sql,
                              const QVariantList& valores) {
    QSqlQuery q = ejecutar(cadena, sql, valores);
    std::vector<QSqlRecord> r;
    while (q.next()) r.push_back(q.record());
    return r;
}

std::optional<QSqlRecord> primera_fila(const QString& cadena, const QString& sql,
                                       const QVariantList& valores) {
    QSqlQuery q = ejecutar(cadena, sql, valores);
    if (!q.next()) return std::nullopt;
    return q.record();
}

QVariant valor(const QString& cadena, const QString& sql, const QVariantList& valores) {
    QSqlQuery q = ejecutar(cadena, sql, valores);
    if (!q.next()) return {};
    return q.value(0);
}

bool existe(const QString& cadena, const QString& sql, const QVariantList& valores) {
    QSqlQuery q = ejecutar(cadena, sql, valores);
    return q.next();
}

bool existe_tabla(const QString& cadena, const QString& tabla) {
    return existe(cadena,
                  QStringLiteral("SELECT 1 FROM pragma_table_list WHERE type = 'table' AND "
                                 "name = ? COLLATE NOCASE"),
                  {tabla});
}

long long siguiente_id(const QString& cadena, const QString& tabla, const QString& columna) {
    if (!es_identificador(tabla) || !es_identificador(columna))
        throw ErrorBd(QStringLiteral("Nombre de tabla o columna no válido"),
                      tabla + QLatin1Char('.') + columna);
    const QVariant v = valor(cadena, QStringLiteral("SELECT MAX(%1) FROM %2").arg(columna, tabla));
    return v.isNull() ? 1 : v.toLongLong() + 1;
}

Transaccion::Transaccion(const QString& cadena) : cadena_(cadena) {
    nombre_ = QStringLiteral("t%1").arg(++profundidad(cadena_));
    try {
        ejecutar(cadena_, QStringLiteral("SAVEPOINT ") + nombre_);
    } catch (...) {
        --profundidad(cadena_);
        throw;
    }
}

void Transaccion::confirmar() {
    if (!abierta_) return;
    ejecutar(cadena_, QStringLiteral("RELEASE ") + nombre_);
    abierta_ = false;
    --profundidad(cadena_);
}

Transaccion::~Transaccion() {
    if (!abierta_) return;
    try {
        ejecutar(cadena_, QStringLiteral("ROLLBACK TO ") + nombre_);
        ejecutar(cadena_, QStringLiteral("RELEASE ") + nombre_);
    } catch (...) {
        // Nothing more can be done while unwinding; SQLite drops the savepoint itself
        // when the connection closes.
    }
    --profundidad(cadena_);
}

std::optional<double> numero(const QVariant& v) {
    const TipoValor tipo = tipo_valor(v);
    if (tipo.nulo) return std::nullopt;
    // What the database gives most, read in place: a conversion costs more than the rest.
    switch (tipo.id) {
        case QMetaType::Double:
            return *static_cast<const double*>(v.constData());
        case QMetaType::LongLong:
            return static_cast<double>(*static_cast<const qlonglong*>(v.constData()));
        case QMetaType::Int:
            return *static_cast<const int*>(v.constData());
        default:
            break;
    }
    bool ok = false;
    const double x = v.toDouble(&ok);
    if (!ok) return std::nullopt;
    return x;
}

}  // namespace calvidro::bd
