#include "data/esquema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlRecord>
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

// Sample rows, such as the sample articles of the catalogue.
bool es_de_muestra(const Migracion& m) {
    return m.nombre.endsWith(QLatin1String(".muestra.sql"));
}

// Whether the file lets itself be opened for writing (opening it changes nothing).
bool archivo_escribible(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadWrite);
}

// What a statement does to which table.
struct Destino {
    enum Que { ninguno, crea, crea_temporal, cambia, renombra, borra } que = ninguno;
    QString tabla;       // case-folded, without its schema
    QString renombrada;  // the new name, for renombra
    QString objeto;      // the index or trigger a CREATE makes, case-folded
    QString columna;     // the column an ALTER TABLE … ADD makes, case-folded
};

// A table's, index's or trigger's name, maybe quoted, maybe after its schema.
const QString& patron_nombre() {
    static const QString nombre = QStringLiteral("(?:\\w+\\.)?[\"`\\[]?(\\w+)[\"`\\]]?");
    return nombre;
}

// The name an index or trigger is created with, or the column an ALTER TABLE adds.
void nombres_creados(const QString& sentencia, Destino& d) {
    const QString& nombre = patron_nombre();
    static const QRegularExpression objeto(
        QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?(?:INDEX|TRIGGER)\\s+"
                       "(?:IF\\s+NOT\\s+EXISTS\\s+)?") +
            nombre,
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression columna(
        QStringLiteral("^ALTER\\s+TABLE\\s+") + nombre +
            QStringLiteral("\\s+ADD\\s+(?:COLUMN\\s+)?[\"`\\[]?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    if (const auto m = objeto.match(sentencia); m.hasMatch())
        d.objeto = m.captured(1).toCaseFolded();
    else if (const auto c = columna.match(sentencia); c.hasMatch())
        d.columna = c.captured(2).toCaseFolded();
}

Destino destino_de(const QString& sentencia) {
    const QString& nombre = patron_nombre();
    static const struct {
        QRegularExpression patron;
        Destino::Que que;
    } formas[] = {
        {QRegularExpression(QStringLiteral("^CREATE\\s+(TEMP\\s+|TEMPORARY\\s+)?TABLE\\s+"
                                           "(?:IF\\s+NOT\\s+EXISTS\\s+)?") +
                                nombre,
                            QRegularExpression::CaseInsensitiveOption),
         Destino::crea},
        {QRegularExpression(QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+.*?\\bON\\s+") +
                                nombre,
                            QRegularExpression::CaseInsensitiveOption |
                                QRegularExpression::DotMatchesEverythingOption),
         Destino::cambia},
        {QRegularExpression(QStringLiteral("^CREATE\\s+(?:TEMP\\s+|TEMPORARY\\s+)?TRIGGER\\s+.*?"
                                           "\\bON\\s+") +
                                nombre,
                            QRegularExpression::CaseInsensitiveOption |
                                QRegularExpression::DotMatchesEverythingOption),
         Destino::cambia},
        {QRegularExpression(
             QStringLiteral("^(?:INSERT\\s+(?:OR\\s+\\w+\\s+)?|REPLACE\\s+)INTO\\s+") + nombre,
             QRegularExpression::CaseInsensitiveOption),
         Destino::cambia},
        {QRegularExpression(QStringLiteral("^UPDATE\\s+(?:OR\\s+\\w+\\s+)?") + nombre,
                            QRegularExpression::CaseInsensitiveOption),
         Destino::cambia},
        {QRegularExpression(QStringLiteral("^DELETE\\s+FROM\\s+") + nombre,
                            QRegularExpression::CaseInsensitiveOption),
         Destino::cambia},
        {QRegularExpression(QStringLiteral("^ALTER\\s+TABLE\\s+") + nombre +
                                QStringLiteral("(?:\\s+RENAME\\s+TO\\s+[\"`\\[]?(\\w+))?"),
                            QRegularExpression::CaseInsensitiveOption),
         Destino::cambia},
        {QRegularExpression(QStringLiteral("^DROP\\s+TABLE\\s+(?:IF\\s+EXISTS\\s+)?") + nombre,
                            QRegularExpression::CaseInsensitiveOption),
         Destino::borra},
    };
    const QString s = sentencia.trimmed();
    for (const auto& f : formas) {
        const QRegularExpressionMatch m = f.patron.match(s);
        if (!m.hasMatch()) continue;
        Destino d;
        d.que = f.que;
        d.tabla = m.captured(1).toCaseFolded();
        if (f.que == Destino::crea) {
            // The first group is TEMP: a temporary table lives only while the migration runs.
            d.tabla = m.captured(2).toCaseFolded();
            if (!m.captured(1).isEmpty()) d.que = Destino::crea_temporal;
        } else if (f.que == Destino::cambia && !m.captured(2).isEmpty()) {
            d.que = Destino::renombra;
            d.renombrada = m.captured(2).toCaseFolded();
        }
        if (f.que == Destino::cambia) nombres_creados(s, d);
        return d;
    }
    return {};
}

// Every statement of the migrations with what it does, in the order they run.
struct SentenciaDe {
    const Migracion* migracion;
    QString sql;
    Destino destino;
};
std::vector<SentenciaDe> sentencias_de(const std::vector<Migracion>& migraciones) {
    std::vector<SentenciaDe> r;
    for (const Migracion& m : migraciones)
        for (const QString& s : dividir_sentencias(m.sql)) r.push_back({&m, s, destino_de(s)});
    return r;
}

// The tables the migrations leave, case-folded: those they create, less those a later
// one drops or renames (a file of ours lacks them), in the order the migrations run.
QStringList tablas_de(const std::vector<Migracion>& migraciones) {
    QStringList r;
    for (const SentenciaDe& s : sentencias_de(migraciones)) {
        const Destino& d = s.destino;
        if (d.que == Destino::crea) {
            if (!r.contains(d.tabla)) r << d.tabla;
        } else if (d.que == Destino::borra) {
            r.removeAll(d.tabla);
        } else if (d.que == Destino::renombra && r.removeAll(d.tabla) > 0) {
            r << d.renombrada;
        }
    }
    return r;
}

// Every table some migration ever made, dropped or renamed: a file of ours holds no other.
QStringList tablas_nombradas(const std::vector<Migracion>& migraciones) {
    QStringList r;
    for (const SentenciaDe& s : sentencias_de(migraciones))
        for (const QString& t : {s.destino.tabla, s.destino.renombrada})
            if (!t.isEmpty() && !r.contains(t)) r << t;
    return r;
}

QStringList tablas_presentes(const QStringList& tablas) {
    QStringList r;
    for (const QString& t : tablas)
        if (!t.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive)) r << t.toCaseFolded();
    return r;
}

// The columns of a table of the main database, case-folded, in order.
QStringList columnas_de(const QString& cadena, const QString& tabla) {
    QStringList r;
    for (const QSqlRecord& f :
         bd::filas(cadena, QStringLiteral("SELECT name FROM pragma_table_info(?, 'main')"),
                   {tabla}))
        r << f.value(0).toString().toCaseFolded();
    return r;
}

// What migrations leave, all case-folded: each table with its columns, and the indexes
// and triggers; for each table, the columns a migration made it with and every column it
// ever had, which tell a table of ours from another program's of the same name.
struct Forma {
    QHash<QString, QStringList> columnas;
    QStringList objetos;
    QHash<QString, QList<QSet<QString>>> al_crearla;
    QHash<QString, QSet<QString>> alguna_vez;
};

// Read from a database in memory where the migrations run without their rows.
Forma forma_de(const std::vector<Migracion>& migraciones) {
    static const QRegularExpression de_filas(
        QStringLiteral("^(INSERT|REPLACE|UPDATE|DELETE|SELECT|WITH|PRAGMA)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const QString cadena = QStringLiteral(":memory:");
    struct Cierre {
        QString cadena;
        ~Cierre() { bd::cerrar_conexion(cadena); }
    } cierre{cadena};
    Forma f;
    for (const SentenciaDe& s : sentencias_de(migraciones)) {
        if (de_filas.match(s.sql).hasMatch()) continue;
        bd::ejecutar(cadena, s.sql);
        const Destino& d = s.destino;
        const bool hecha = d.que == Destino::crea || d.que == Destino::renombra;
        if (!hecha && d.columna.isEmpty()) continue;
        const QString tabla = d.que == Destino::renombra ? d.renombrada : d.tabla;
        const QStringList c = columnas_de(cadena, tabla);
        const QSet<QString> columnas(c.begin(), c.end());
        if (hecha) f.al_crearla[tabla] << columnas;
        f.alguna_vez[tabla].unite(columnas);
    }
    for (const QSqlRecord& r : bd::filas(cadena, QStringLiteral("SELECT type, name FROM "
                                                                "main.sqlite_master WHERE sql "
                                                                "IS NOT NULL")))
        if (r.value(1).toString().startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive))
            continue;
        else if (r.value(0).toString() == QLatin1String("table"))
            f.columnas[r.value(1).toString().toCaseFolded()] =
                columnas_de(cadena, r.value(1).toString());
        else
            f.objetos << r.value(1).toString().toCaseFolded();
    return f;
}

// Whether a table bearing one of our names has columns we gave it: each of them one it
// had, and at least those a migration made it with. A table our migrations only drop has
// columns we do not know.
bool con_columnas_nuestras(const Forma& f, const QString& tabla, const QStringList& columnas) {
    const QList<QSet<QString>> al_crearla = f.al_crearla.value(tabla);
    if (al_crearla.isEmpty()) return true;
    const QSet<QString> tiene(columnas.begin(), columnas.end());
    return f.alguna_vez.value(tabla).contains(tiene) &&
           std::any_of(al_crearla.begin(), al_crearla.end(),
                       [&](const QSet<QString>& c) { return tiene.contains(c); });
}

// The tables that make a file another program's, as the file names them; none for a file
// of ours. Migrations were not always added in the order of their numbers, and a table
// may be lost, so a file of ours may lack tables of its version (migrar makes them): what
// tells another program's file is a table we never made, one of our name but not our
// columns, or one only a migration above its version makes. A file of ours always has a
// version (every build of ours numbers it with its first migration, in the same
// transaction). A later build's file may hold tables of its own: one of ours is the sign.
QStringList tablas_de_otro_programa(const bd::Revision& r,
                                    const std::vector<Migracion>& migraciones) {
    const QStringList presentes = tablas_presentes(r.tablas);
    if (presentes.isEmpty()) return {};
    std::vector<Migracion> hechas;
    std::vector<Migracion> pendientes;
    for (const Migracion& m : migraciones)
        (m.numero <= r.version ? hechas : pendientes).push_back(m);
    const QStringList nuestras = tablas_nombradas(migraciones);
    auto tal_como_en_el_archivo = [&](const auto& es_senal) {
        QStringList senal;
        for (const QString& t : r.tablas)
            if (presentes.contains(t.toCaseFolded()) && es_senal(t.toCaseFolded())) senal << t;
        return senal;
    };
    if (r.version == 0) return tal_como_en_el_archivo([](const QString&) { return true; });
    if (r.version > ultima_version(migraciones)) {
        if (std::any_of(presentes.begin(), presentes.end(),
                        [&](const QString& t) { return nuestras.contains(t); }))
            return {};
        return tal_como_en_el_archivo([](const QString&) { return true; });
    }
    const Forma forma = forma_de(migraciones);
    const QStringList esperadas = tablas_de(hechas);
    const QStringList despues = tablas_de(pendientes);
    return tal_como_en_el_archivo([&](const QString& t) {
        return !nuestras.contains(t) || !con_columnas_nuestras(forma, t, r.columnas.value(t)) ||
               (despues.contains(t) && !esperadas.contains(t));
    });
}

// What a file of ours lacks of its version is made now, in one transaction: a build that
// knew a later number applied it, and no build after applies a lower one the file never
// got; and a table may have been lost. A migration of which the file holds nothing (none
// of the tables, columns, indexes and triggers it leaves, or still a table it drops) runs
// whole. A missing table is made by the statements that name it or a name it had before,
// which give it its columns, indexes, triggers and delivered rows; a missing column, index
// or trigger of a table the file holds, by the statement that makes it; the temporary
// tables of a migration something runs from, by their own statements. The file's rows
// and version stay as they are.
void completar_lo_que_falta(const QString& cadena, const std::vector<Migracion>& migraciones,
                            int version) {
    std::vector<Migracion> hechas;
    for (const Migracion& m : migraciones)
        if (m.numero <= version && !es_de_muestra(m)) hechas.push_back(m);
    const Forma forma = forma_de(hechas);
    QHash<QString, QStringList> tiene;
    QStringList objetos;
    for (const QSqlRecord& f :
         bd::filas(cadena, QStringLiteral("SELECT type, name FROM main.sqlite_master "
                                          "WHERE sql IS NOT NULL")))
        if (f.value(0).toString() == QLatin1String("table"))
            tiene[f.value(1).toString().toCaseFolded()] = columnas_de(cadena, f.value(1).toString());
        else
            objetos << f.value(1).toString().toCaseFolded();
    tiene.remove(QStringLiteral("sqlite_sequence"));

    const std::vector<SentenciaDe> sentencias = sentencias_de(hechas);
    QStringList hacen;  // names whose statements make a missing table
    for (auto t = forma.columnas.cbegin(); t != forma.columnas.cend(); ++t)
        if (!tiene.contains(t.key())) hacen << t.key();
    for (auto s = sentencias.rbegin(); s != sentencias.rend(); ++s)
        if (s->destino.que == Destino::renombra && hacen.contains(s->destino.renombrada) &&
            !tiene.contains(s->destino.tabla) && !hacen.contains(s->destino.tabla))
            hacen << s->destino.tabla;

    // Whether a statement leaves something a file of this version holds, and whether the
    // file holds it.
    auto deja = [&](const Destino& d) {
        if (d.que == Destino::crea) return forma.columnas.contains(d.tabla);
        if (d.que == Destino::renombra) return forma.columnas.contains(d.renombrada);
        if (!d.objeto.isEmpty()) return forma.objetos.contains(d.objeto);
        return !d.columna.isEmpty() && forma.columnas.value(d.tabla).contains(d.columna);
    };
    auto tiene_lo_que_deja = [&](const Destino& d) {
        if (d.que == Destino::crea) return tiene.contains(d.tabla);
        if (d.que == Destino::renombra) return tiene.contains(d.renombrada);
        if (!d.objeto.isEmpty()) return objetos.contains(d.objeto);
        return tiene.value(d.tabla).contains(d.columna);
    };
    std::vector<const Migracion*> sin_aplicar;
    for (const Migracion& m : hechas) {
        bool deja_algo = false;
        bool algo_hecho = false;
        bool queda_borrada = false;
        for (const SentenciaDe& s : sentencias) {
            if (s.migracion != &m) continue;
            if (deja(s.destino)) {
                deja_algo = true;
                algo_hecho = algo_hecho || tiene_lo_que_deja(s.destino);
            }
            if (s.destino.que == Destino::borra && !forma.columnas.contains(s.destino.tabla) &&
                tiene.contains(s.destino.tabla))
                queda_borrada = true;
        }
        if (deja_algo ? !algo_hecho : queda_borrada) sin_aplicar.push_back(&m);
    }

    QHash<QString, size_t> ultima_creacion;  // of each index and trigger
    for (size_t i = 0; i < sentencias.size(); ++i)
        if (!sentencias[i].destino.objeto.isEmpty())
            ultima_creacion[sentencias[i].destino.objeto] = i;
    std::vector<bool> corre(sentencias.size(), false);
    for (size_t i = 0; i < sentencias.size(); ++i) {
        const Destino& d = sentencias[i].destino;
        corre[i] = std::find(sin_aplicar.begin(), sin_aplicar.end(), sentencias[i].migracion) !=
                       sin_aplicar.end() ||
                   (d.que != Destino::crea_temporal && hacen.contains(d.tabla) &&
                    (d.objeto.isEmpty() || (forma.objetos.contains(d.objeto) &&
                                            ultima_creacion.value(d.objeto) == i))) ||
                   (tiene.contains(d.tabla) && deja(d) && !tiene_lo_que_deja(d) &&
                    (d.objeto.isEmpty() || ultima_creacion.value(d.objeto) == i));
    }
    if (std::find(corre.begin(), corre.end(), true) == corre.end()) return;
    for (const Migracion& m : hechas) {
        QStringList temporales;
        bool corre_algo = false;
        for (size_t i = 0; i < sentencias.size(); ++i)
            if (sentencias[i].migracion == &m) {
                corre_algo = corre_algo || corre[i];
                if (sentencias[i].destino.que == Destino::crea_temporal)
                    temporales << sentencias[i].destino.tabla;
            }
        if (!corre_algo) continue;
        for (size_t i = 0; i < sentencias.size(); ++i)
            if (sentencias[i].migracion == &m && temporales.contains(sentencias[i].destino.tabla))
                corre[i] = true;
    }
    bd::en_transaccion(cadena, [&] {
        for (size_t i = 0; i < sentencias.size(); ++i)
            if (corre[i]) bd::ejecutar(cadena, sentencias[i].sql);
    });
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

}  // namespace

void migrar(const QString& cadena, const std::vector<Migracion>& migraciones) {
    int version = version_esquema(cadena);
    if (version > ultima_version(migraciones))
        throw bd::ErrorBd(QStringLiteral("Base de datos de una versión más reciente"), cadena,
                          texto_mas_reciente(cadena, version, ultima_version(migraciones)));
    // Only a database this call creates takes sample rows; an existing one is the user's.
    const bool creada_ahora = version == 0;
    if (!creada_ahora) completar_lo_que_falta(cadena, migraciones, version);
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
    if (const QStringList ajenas = tablas_de_otro_programa(r, migraciones); !ajenas.isEmpty())
        throw bd::ErrorBd(
            QStringLiteral("Base de datos de otro programa"),
            QStringLiteral("%1: versión %2; tablas que este programa no ha creado: %3")
                .arg(ruta)
                .arg(r.version)
                .arg(ajenas.join(QStringLiteral(", "))),
            QStringLiteral(
                "El archivo %1 no es una base de datos de este programa: contiene tablas que "
                "este programa no ha creado (%3). El programa no lo utilizará, para no escribir "
                "nada en él.\n\nSi es de otro programa, muévalo a otra carpeta o cámbielo de "
                "nombre y vuelva a abrir este programa, que creará una base de datos nueva; si "
                "tiene una copia de seguridad de la base de datos de este programa, póngala en "
                "su lugar con el mismo nombre. En los dos casos, %2.")
                .arg(nombre, y_su_diario(ruta), ajenas.join(QStringLiteral(", "))));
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
        // A working file that lacks a table, column, index or trigger of its version (its
        // build's migrations came out of number order, or something was lost), or holds a
        // table of ours with other columns, is made again as a damaged one is.
        std::vector<Migracion> hechas;
        for (const Migracion& m : migraciones)
            if (m.numero <= r.version) hechas.push_back(m);
        const Forma forma = forma_de(hechas);
        const QStringList despues = tablas_de(migraciones);
        bool distinta = false;
        for (auto t = forma.columnas.cbegin(); t != forma.columnas.cend(); ++t)
            distinta = distinta || r.columnas.value(t.key()) != t.value();
        for (const QString& o : forma.objetos) distinta = distinta || !r.objetos.contains(o);
        for (const QString& t : tablas_presentes(r.tablas))
            distinta = distinta || (despues.contains(t) && !forma.columnas.contains(t));
        if (!r.abre || !r.integra || r.version > ultima_version(migraciones) || distinta) {
            if (!QFile::remove(ruta))
                throw bd::ErrorBd(QStringLiteral("No se puede rehacer la base de trabajo"), ruta);
            QFile::remove(ruta + QStringLiteral("-journal"));
        }
    }
    migrar(ruta, migraciones);
    bd::cerrar_conexion(ruta);
    bd::adjuntar_siempre(cadena_datos, kEsquemaTrabajo, ruta);
    // With this user's journals rolled back, a super-journal of a commit over both that
    // no journal names any more would stay in the shared folder for good.
    bd::borrar_superdiarios_sobrantes(cadena_datos);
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
