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
#include "plataforma/rutas.h"

namespace calvidro::compactacion {

Fallo::Fallo(int numero, const QString& texto, const QString& aviso)
    : std::runtime_error(QStringLiteral("%1 : %2").arg(numero).arg(texto).toStdString()),
      numero_(numero),
      texto_(texto),
      aviso_(aviso) {}

QString Fallo::mensaje() const {
    return QStringLiteral("%1 : %2").arg(numero_).arg(texto_);
}

bool es_copia_sobrante(const QString& nombre_archivo) {
    static const QRegularExpression patron(QStringLiteral("^DBT_\\d{4}\\.db(-journal)?$"));
    return patron.match(nombre_archivo).hasMatch();
}

void borrar_copias_sobrantes(const QString& carpeta_datos) {
    const QDir carpeta(carpeta_datos);
    for (const QString& nombre : carpeta.entryList({QStringLiteral("DBT_*")}, QDir::Files))
        if (es_copia_sobrante(nombre)) QFile::remove(carpeta.filePath(nombre));
}

namespace {

constexpr int sqlite_busy = 5;      // SQLite's own numbers: locked by another program,
constexpr int sqlite_corrupt = 11;  // a damaged database
constexpr int sqlite_full = 13;     // and a full disk

[[noreturn]] void fallo_sql(const QSqlError& e) {
    bool es_numero = false;
    const int n = e.nativeErrorCode().toInt(&es_numero);
    throw fallo_sqlite(es_numero ? n : 1, e.databaseText().isEmpty() ? e.text() : e.databaseText());
}

QSqlQuery ejecutar(QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql)) fallo_sql(q.lastError());
    return q;
}

}  // namespace

Fallo fallo_sqlite(int codigo, const QString& texto) {
    if ((codigo & 0xff) == sqlite_busy) return Fallo(sqlite_busy, bd::kEnUso);
    if ((codigo & 0xff) == sqlite_full) return Fallo(codigo, texto, bd::kDiscoLleno);
    return Fallo(codigo, texto);
}

void compactar_datos(const QString& carpeta_datos, const AntesDePaso& antes) {
    const QString ruta = cadena_datos(carpeta_datos);
    auto paso = [&](Paso p) {
        if (antes) antes(p);
    };

    paso(Paso::borrar_sobrante);
    borrar_copias_sobrantes(carpeta_datos);
    if (!QFileInfo::exists(ruta))
        throw Fallo(ENOENT,
                    QStringLiteral("No se encuentra el archivo ") + QDir::toNativeSeparators(ruta));
    QSqlDatabase db;
    try {
        db = bd::conexion(ruta);
    } catch (const bd::ErrorBd& e) {
        throw Fallo(1, e.detalle());
    }

    paso(Paso::comprobar);
    {
        QSqlQuery q = ejecutar(db, QStringLiteral("PRAGMA main.integrity_check"));
        QStringList hallado;
        while (q.next()) hallado << q.value(0).toString();
        if (hallado != QStringList{QStringLiteral("ok")})
            throw Fallo(sqlite_corrupt, hallado.mid(0, 5).join(QLatin1Char('\n')));
    }

    paso(Paso::compactar);
    ejecutar(db, QStringLiteral("VACUUM main"));
}

}  // namespace calvidro::compactacion
