#include "data/esquema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "data/bd.h"
#include "data/estado.h"
#include "plataforma/rutas.h"

namespace calvidro {

std::vector<Migracion> migraciones_de(const QString& base) {
    static const QRegularExpression patron(QStringLiteral("^(\\d+)_.*\\.sql$"));
    std::vector<Migracion> r;
    QDir dir(QStringLiteral(":/schema/") + base);
    for (const QString& f : dir.entryList(QDir::Files, QDir::Name)) {
        const auto m = patron.match(f);
        if (!m.hasMatch()) continue;
        QFile archivo(dir.filePath(f));
        if (!archivo.open(QIODevice::ReadOnly))
            throw bd::ErrorBd(QStringLiteral("No se puede leer el esquema"), f);
        r.push_back({m.captured(1).toInt(), f, QString::fromUtf8(archivo.readAll())});
    }
    std::sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.numero < b.numero; });
    return r;
}

namespace {

// A trigger's body holds statements of its own: it ends at the ";" after its END.
bool dentro_de_trigger(const QString& sentencia) {
    static const QRegularExpression inicio(
        QStringLiteral("^\\s*CREATE\\s+(TEMP\\s+|TEMPORARY\\s+)?TRIGGER\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fin(QStringLiteral("\\bEND\\s*$"),
                                        QRegularExpression::CaseInsensitiveOption);
    return inicio.match(sentencia).hasMatch() && !fin.match(sentencia).hasMatch();
}

}  // namespace

std::vector<QString> dividir_sentencias(const QString& sql) {
    std::vector<QString> r;
    QString actual;
    bool en_comillas = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!en_comillas && c == QLatin1Char('-') && i + 1 < sql.size() &&
            sql[i + 1] == QLatin1Char('-')) {
            while (i < sql.size() && sql[i] != QLatin1Char('\n')) ++i;
            actual.append(QLatin1Char('\n'));
            continue;
        }
        if (c == QLatin1Char('\'')) en_comillas = !en_comillas;  // '' toggles twice
        if (!en_comillas && c == QLatin1Char(';') && !dentro_de_trigger(actual)) {
            if (!actual.trimmed().isEmpty()) r.push_back(actual.trimmed());
            actual.clear();
            continue;
        }
        actual.append(c);
    }
    if (!actual.trimmed().isEmpty()) r.push_back(actual.trimmed());
    return r;
}

int version_esquema(const QString& cadena) {
    return bd::valor(cadena, QStringLiteral("PRAGMA user_version")).toInt();
}

namespace {

int ultima_version(const std::vector<Migracion>& migraciones) {
    return migraciones.empty() ? 0 : migraciones.back().numero;
}

QString texto_mas_reciente(const QString& ruta, int version, int ultima) {
    return QStringLiteral(
               "La base de datos %1 es de una versión del programa más reciente que esta "
               "(versión %2 de sus tablas; esta versión del programa conoce hasta la %3).\n\n"
               "Para no dañarla, el programa no la abrirá. Utilícela con la versión del "
               "programa que la creó o con una posterior.")
        .arg(QDir::toNativeSeparators(ruta))
        .arg(version)
        .arg(ultima);
}

// Whether the file lets itself be opened for writing (opening it changes nothing).
bool archivo_escribible(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadWrite);
}

// The tables the migrations leave, case-folded: those they create, less those a later
// one drops or renames (a file of ours lacks them), in the order the migrations run.
QStringList tablas_de(const std::vector<Migracion>& migraciones) {
    static const QRegularExpression sentencia(
        QStringLiteral("\\b(CREATE\\s+TABLE|DROP\\s+TABLE|ALTER\\s+TABLE)\\s+(?:IF\\s+(?:NOT\\s+)?"
                       "EXISTS\\s+)?(?:main\\.)?[\"`\\[]?(\\w+)[\"`\\]]?"
                       "(?:\\s+RENAME\\s+TO\\s+[\"`\\[]?(\\w+))?"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList r;
    for (const Migracion& m : migraciones)
        for (auto i = sentencia.globalMatch(m.sql); i.hasNext();) {
            const QRegularExpressionMatch x = i.next();
            const QString que = x.captured(1).toUpper();
            const QString tabla = x.captured(2).toCaseFolded();
            if (que.startsWith(QStringLiteral("CREATE"))) {
                if (!r.contains(tabla)) r << tabla;
            } else if (que.startsWith(QStringLiteral("DROP"))) {
                r.removeAll(tabla);
            } else if (!x.captured(3).isEmpty() && r.removeAll(tabla) > 0) {
                r << x.captured(3).toCaseFolded();
            }
        }
    return r;
}

// A file of another program: it holds tables, and either no version of our tables (every
// build of ours numbers them with its first migration, in the same transaction), or not
// every table the migrations up to its version create, or one that only a later migration
// would create. A table that only bears one of our names is no sign.
bool es_de_otro_programa(const bd::Revision& r, const std::vector<Migracion>& migraciones) {
    std::vector<Migracion> hechas;
    std::vector<Migracion> pendientes;
    for (const Migracion& m : migraciones)
        (m.numero <= r.version ? hechas : pendientes).push_back(m);
    QStringList presentes;
    for (const QString& t : r.tablas)
        if (!t.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive))
            presentes << t.toCaseFolded();
    if (presentes.isEmpty()) return false;
    if (r.version == 0) return true;
    // A later build's file: its tables are not all known here; one of ours is the sign.
    if (pendientes.empty() && r.version > ultima_version(migraciones)) {
        const QStringList nuestras = tablas_de(hechas);
        return std::none_of(presentes.begin(), presentes.end(),
                            [&](const QString& t) { return nuestras.contains(t); });
    }
    const QStringList esperadas = tablas_de(hechas);
    for (const QString& t : esperadas)
        if (!presentes.contains(t)) return true;
    for (const QString& t : tablas_de(pendientes))
        if (presentes.contains(t) && !esperadas.contains(t)) return true;
    return false;
}

// Whoever sets the file aside or puts a copy in its place takes its journal along: left
// beside the copy, the next start would roll it into the copy.
QString y_su_diario(const QString& ruta) {
    return QStringLiteral("mueva también el archivo %1-journal, si existe")
        .arg(QFileInfo(ruta).fileName());
}

bd::ErrorBd solo_lectura(const QString& ruta) {
    return bd::ErrorBd(
        QStringLiteral("Base de datos de solo lectura"), ruta,
        QStringLiteral(
            "No se puede escribir en la base de datos %1: el archivo es de solo lectura o "
            "no tiene permiso para modificarlo, y el programa no podría guardar nada en "
            "él.\n\nQuite al archivo la marca de solo lectura (o pida permiso de escritura "
            "a quien administre el equipo) y vuelva a abrir el programa.")
            .arg(QDir::toNativeSeparators(ruta)));
}

// Sample rows, such as the sample articles of the catalogue.
bool es_de_muestra(const Migracion& m) {
    return m.nombre.endsWith(QLatin1String(".muestra.sql"));
}

}  // namespace

void migrar(const QString& cadena, const std::vector<Migracion>& migraciones) {
    int version = version_esquema(cadena);
    if (version > ultima_version(migraciones))
        throw bd::ErrorBd(QStringLiteral("Base de datos de una versión más reciente"), cadena,
                          texto_mas_reciente(cadena, version, ultima_version(migraciones)));
    // Only a database this call creates takes sample rows; an existing one is the user's.
    const bool creada_ahora = version == 0;
    for (const Migracion& m : migraciones) {
        if (m.numero <= version) continue;
        bd::en_transaccion(cadena, [&] {
            if (creada_ahora || !es_de_muestra(m))
                for (const QString& s : dividir_sentencias(m.sql)) bd::ejecutar(cadena, s);
            // user_version takes no bound value; the number is ours, not the user's.
            bd::ejecutar(cadena, QStringLiteral("PRAGMA user_version = %1").arg(m.numero));
        });
        version = m.numero;
    }
}

QString aviso_base_danada(const QString& ruta) {
    return QStringLiteral(
               "La base de datos %1 está dañada. El programa no la utilizará, para no "
               "escribir nada en ella.\n\nPara recuperar sus datos, cierre el programa, "
               "guarde el archivo dañado en otro lugar (%2, o el programa lo aplicaría a la "
               "copia) y ponga en su sitio, con el mismo nombre, la copia de seguridad más "
               "reciente que tenga de él. Después vuelva a abrir el programa.")
        .arg(QDir::toNativeSeparators(ruta), y_su_diario(ruta));
}

void comprobar_base(const QString& ruta, const std::vector<Migracion>& migraciones) {
    // Whatever else stands in its place fails to open with its own message.
    if (!QFileInfo(ruta).isFile()) return;
    const QString nombre = QDir::toNativeSeparators(ruta);
    const bool escribible =
        archivo_escribible(ruta) && se_puede_escribir(QFileInfo(ruta).absolutePath());
    if (escribible) bd::deshacer_escritura_interrumpida(ruta);
    const bd::Revision r = bd::revisar_archivo(ruta);
    if (r.ocupada) throw bd::ErrorOcupada(ruta + QStringLiteral(": ") + r.detalle);
    if (!r.abre || !r.integra) {
        // A write left half done that only writing can undo: the file is not damaged.
        if (!escribible && QFileInfo::exists(ruta + QStringLiteral("-journal")))
            throw solo_lectura(ruta);
        throw bd::ErrorBd(QStringLiteral("Base de datos dañada"),
                          ruta + QStringLiteral(": ") + r.detalle, aviso_base_danada(ruta));
    }
    if (es_de_otro_programa(r, migraciones))
        throw bd::ErrorBd(
            QStringLiteral("Base de datos de otro programa"),
            QStringLiteral("%1: versión %2; %3")
                .arg(ruta)
                .arg(r.version)
                .arg(r.tablas.join(QStringLiteral(", "))),
            QStringLiteral(
                "El archivo %1 no es una base de datos de este programa: contiene tablas que "
                "este programa no ha creado. El programa no lo utilizará, para no escribir nada "
                "en él.\n\nSi es de otro programa, muévalo a otra carpeta o cámbielo de nombre y "
                "vuelva a abrir este programa, que creará una base de datos nueva; si tiene una "
                "copia de seguridad de la base de datos de este programa, póngala en su lugar "
                "con el mismo nombre. En los dos casos, %2.")
                .arg(nombre, y_su_diario(ruta)));
    if (r.version > ultima_version(migraciones))
        throw bd::ErrorBd(QStringLiteral("Base de datos de una versión más reciente"), ruta,
                          texto_mas_reciente(ruta, r.version, ultima_version(migraciones)));
    if (!archivo_escribible(ruta)) throw solo_lectura(ruta);
}

void preparar_base_trabajo(const QString& cadena_datos, const QString& ruta) {
    const std::vector<Migracion> migraciones = migraciones_de(kEsquemaTrabajo);
    bd::cerrar_conexion(ruta);
    if (QFileInfo::exists(ruta)) {
        // A write left half done is SQLite's to roll back, as for datos.db: deleting the
        // file with its journal would leave the super-journal of a commit over both
        // databases in the data folder for good.
        bd::deshacer_escritura_interrumpida(ruta);
        const bd::Revision r = bd::revisar_archivo(ruta);
        if (!r.abre || !r.integra || r.version > ultima_version(migraciones)) {
            if (!QFile::remove(ruta))
                throw bd::ErrorBd(QStringLiteral("No se puede rehacer la base de trabajo"), ruta);
            QFile::remove(ruta + QStringLiteral("-journal"));
        }
    }
    migrar(ruta, migraciones);
    bd::cerrar_conexion(ruta);
    bd::adjuntar_siempre(cadena_datos, kEsquemaTrabajo, ruta);
}

void preparar_bases_de_datos(const QString& carpeta_datos) {
    EstadoAplicacion& e = estado();
    establecer_carpeta_datos_local(carpeta_datos);
    e.cadena_conexion_datos = cadena_datos(carpeta_datos);
    e.cadena_conexion_materiales = cadena_materiales(carpeta_datos);
    const std::vector<Migracion> datos = migraciones_de(QStringLiteral("datos"));
    const std::vector<Migracion> materiales = migraciones_de(QStringLiteral("materiales"));
    // Both are looked at before either is written.
    comprobar_base(e.cadena_conexion_datos, datos);
    comprobar_base(e.cadena_conexion_materiales, materiales);
    preparar_base_trabajo(e.cadena_conexion_datos, ruta_base_trabajo(carpeta_datos));
    migrar(e.cadena_conexion_datos, datos);
    migrar(e.cadena_conexion_materiales, materiales);
}

}  // namespace calvidro
