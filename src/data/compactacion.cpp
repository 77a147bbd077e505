/*
 * Shrinks the project database where it stands and turns each failure into one exception that
 * carries a number, a raw text and, where there is one, advice in Spanish. compactar_datos drives
 * it all in a fixed order: remove old copies, test that the file exists and can be written, open
 * it, check its integrity, then VACUUM. The cheap tests come first, so the usual obstacles are
 * told before SQLite touches the file. Errors from SQL statements pass through ejecutar and
 * fallo_sql to fallo_sqlite, which picks the advice from the code.
 */
#include "data/compactacion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cerrno>

#include "data/bd.h"
#include "data/esquema.h"
#include "data/sin_escritura.h"
#include "plataforma/rutas.h"

namespace calvidro::compactacion {

Fallo::Fallo(int numero, const QString& texto, const QString& aviso)
    : std::runtime_error(QStringLiteral("%1 : %2").arg(numero).arg(texto).toStdString()),
      numero_(numero),
      texto_(texto),
      aviso_(aviso) {}

QString Fallo::mensaje() const {
    // For example "5 : database is locked". The text goes in last, so a "%1" inside it is left as
    // it is.
    return QStringLiteral("%1 : %2").arg(numero_).arg(texto_);
}

bd::ErrorBd Fallo::error() const {
    return bd::ErrorBd(QStringLiteral("No se ha podido compactar la base de datos"), mensaje(),
                       aviso_);
}

namespace {

// The data folder (carpeta) or datos.db itself cannot be written: said so, with what to do.
QString aviso_sin_escritura(const QString& ruta, bool carpeta) {
    return carpeta ? bd::aviso_sin_escritura(bd::SinEscritura::carpeta, ruta,
                                             QStringLiteral("la base de datos no se puede "
                                                            "compactar sin ello. No se ha "
                                                            "cambiado nada."))
                   : bd::aviso_sin_escritura(bd::SinEscritura::archivo, ruta,
                                             QStringLiteral("no se puede compactar. No se ha "
                                                            "cambiado nada."));
}

}  // namespace

bool es_copia_sobrante(const QString& nombre_archivo) {
    // "DBT_5907.db" and "DBT_5907.db-journal" match; "DBT_123.db" and "DBT_59071.db" do not, since
    // exactly four digits are required.
    static const QRegularExpression patron(QStringLiteral("^DBT_\\d{4}\\.db(-journal)?$"));
    return patron.match(nombre_archivo).hasMatch();
}

void borrar_copias_sobrantes(const QString& carpeta_datos) {
    const QDir carpeta(carpeta_datos);
    // The wildcard only narrows the listing; the stricter pattern decides, so a file such as
    // DBT_notas.db is kept.
    for (const QString& nombre : carpeta.entryList({QStringLiteral("DBT_*")}, QDir::Files))
        if (es_copia_sobrante(nombre)) QFile::remove(carpeta.filePath(nombre));
}

namespace {

// SQLite's own numbers.
constexpr int sqlite_busy = 5;       // locked by another program
constexpr int sqlite_readonly = 8;   // the file or its folder cannot be written
constexpr int sqlite_corrupt = 11;   // a damaged database
constexpr int sqlite_full = 13;      // a full disk
constexpr int sqlite_cantopen = 14;  // the journal could not be made beside the file
constexpr int sqlite_notadb = 26;    // damaged past recognition

[[noreturn]] void fallo_sql(const QSqlError& e, const QString& ruta) {
    bool es_numero = false;
    // Qt hands the driver's code over as text. When it is no number, 1 stands in, which matches no
    // case in fallo_sqlite and so gives a Fallo without advice.
    const int n = e.nativeErrorCode().toInt(&es_numero);
    throw fallo_sqlite(es_numero ? n : 1, e.databaseText().isEmpty() ? e.text() : e.databaseText(),
                       ruta);
}

QSqlQuery ejecutar(QSqlDatabase& db, const QString& sql, const QString& ruta) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql)) fallo_sql(q.lastError(), ruta);
    return q;
}

bool archivo_escribible(const QString& ruta) {
    QFile f(ruta);
    // ReadWrite neither empties nor alters an existing file, but it would create a missing one, so
    // the caller must have checked that the file exists.
    return f.open(QIODevice::ReadWrite);
}

}  // namespace

Fallo fallo_sqlite(int codigo, const QString& texto, const QString& ruta) {
    // SQLite's extended codes keep the primary code in the low byte: 1032 & 0xff is 8, so it is
    // handled as sqlite_readonly. The Fallo still carries the full 1032.
    switch (codigo & 0xff) {
        case sqlite_busy:
            return Fallo(codigo, texto, bd::kEnUso);
        case sqlite_full:
            return Fallo(codigo, texto, bd::kDiscoLleno);
        case sqlite_corrupt:
        case sqlite_notadb:
            return Fallo(codigo, texto, aviso_base_danada(ruta));
        case sqlite_readonly:
        case sqlite_cantopen: {
            // These two codes do not tell whether the file or its folder is to blame, so the disk
            // is asked. Any answer but the file blames the folder, and the folder's path is then
            // the one shown.
            return bd::donde_no_se_puede_escribir(ruta) == bd::SinEscritura::archivo
                       ? Fallo(codigo, texto, aviso_sin_escritura(ruta, false))
                       : Fallo(codigo, texto,
                               aviso_sin_escritura(QFileInfo(ruta).absolutePath(), true));
        }
    }
    return Fallo(codigo, texto);
}

void compactar_datos(const QString& carpeta_datos, const AntesDePaso& antes) {
    const QString ruta = cadena_datos(carpeta_datos);
    // Runs before the step's own work, so an exception thrown by the callback leaves that step
    // undone. An empty callback is skipped.
    auto paso = [&](Paso p) {
        if (antes) antes(p);
    };

    paso(Paso::borrar_sobrante);
    borrar_copias_sobrantes(carpeta_datos);
    // Must come before the write test and the opening below: either could create an empty file
    // under this name, and the missing database would then look like an empty one.
    if (!QFileInfo::exists(ruta))
        throw Fallo(ENOENT,
                    QStringLiteral("No se encuentra el archivo ") + QDir::toNativeSeparators(ruta),
                    QStringLiteral("No se encuentra la base de datos %1: no se ha compactado "
                                   "nada.")
                        .arg(QDir::toNativeSeparators(ruta)));
    // The file is rewritten in place beside a journal of its own: both must be writable.
    const QString carpeta = QFileInfo(ruta).absolutePath();
    if (!se_puede_escribir(carpeta))
        throw Fallo(
            EACCES,
            QStringLiteral("No se puede crear un archivo en ") + QDir::toNativeSeparators(carpeta),
            aviso_sin_escritura(carpeta, true));
    if (!archivo_escribible(ruta))
        throw Fallo(
            EACCES,
            QStringLiteral("No se puede abrir para escribir ") + QDir::toNativeSeparators(ruta),
            aviso_sin_escritura(ruta, false));
    QSqlDatabase db;
    try {
        db = bd::conexion(ruta);
    } catch (const bd::ErrorBd& e) {
        // Callers are promised a Fallo, so an opening error is converted, keeping its detail and
        // advice under the general number 1.
        throw Fallo(1, e.detalle(), e.aviso());
    }

    paso(Paso::comprobar);
    {
        // The block ends the query before the next step: SQLite refuses to VACUUM while another
        // statement is still active on the same connection.
        QSqlQuery q = ejecutar(db, QStringLiteral("PRAGMA main.integrity_check"), ruta);
        QStringList hallado;
        while (q.next()) hallado << q.value(0).toString();
        // A sound database answers with the single row "ok". Comparing the whole list also fails
        // an empty answer. Only the first five findings go into the message, as a damaged file can
        // yield many.
        if (hallado != QStringList{QStringLiteral("ok")})
            throw Fallo(sqlite_corrupt, hallado.mid(0, 5).join(QLatin1Char('\n')),
                        aviso_base_danada(ruta));
    }

    paso(Paso::compactar);
    // SQLite does not run VACUUM inside a transaction, so the connection must have none open at
    // this point.
    ejecutar(db, QStringLiteral("VACUUM main"), ruta);
}

}  // namespace calvidro::compactacion
