/*
 * Switches the running program to the two databases of another folder by replacing the connection
 * strings kept in estado(). conectar_carpeta first makes the checks that only read, then reserves
 * the folder, prepares and migrates its databases, and replaces the shared strings last, so a
 * refusal leaves them untouched. The connected folder is not stored anywhere here: it is derived
 * from the path in the datos string.
 */
#include "data/carpeta_conectada.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "data/bd.h"
#include "data/esquema.h"
#include "data/estado.h"
#include "plataforma/instancia.h"
#include "plataforma/rutas.h"

namespace calvidro {

namespace {

// texto is shown to the user as it stands, so it must be complete; detalle goes only into the
// technical details.
[[noreturn]] void rechazar(const QString& carpeta, const QString& detalle, const QString& texto) {
    throw bd::ErrorBd(QStringLiteral("No se puede conectar a la carpeta ") + carpeta, detalle,
                      texto);
}

// Only the opening of a message: it ends in a blank line, and the caller appends the specific
// cause.
QString no_se_puede(const QString& carpeta) {
    return QStringLiteral("No se puede conectar a la base de datos de la carpeta %1.\n\n")
        .arg(QDir::toNativeSeparators(carpeta));
}

// Both files are there, can be written and are databases of this program, no newer
// than it knows. Reads only.
void comprobar_carpeta(const QString& carpeta, const std::vector<Migracion>& migr_datos,
                       const std::vector<Migracion>& migr_materiales) {
    const QString nombre = QDir::toNativeSeparators(carpeta);
    if (!QFileInfo(carpeta).isDir())
        rechazar(carpeta, QStringLiteral("no es una carpeta"),
                 QStringLiteral("La carpeta %1 no existe o no se puede abrir.").arg(nombre));

    const QString datos = cadena_datos(carpeta);
    const QString materiales = cadena_materiales(carpeta);
    QStringList faltan;
    for (const QString& ruta : {datos, materiales})
        if (!QFileInfo(ruta).isFile()) faltan << QFileInfo(ruta).fileName();
    // Both names are gathered before refusing, so one message can report both. faltan[1] is read
    // only when the size is not 1, which here means 2.
    if (!faltan.isEmpty())
        rechazar(carpeta, faltan.join(QStringLiteral(", ")),
                 no_se_puede(carpeta) +
                     (faltan.size() == 1
                          ? QStringLiteral("Falta el archivo %1 en esa carpeta.").arg(faltan[0])
                          : QStringLiteral("Faltan los archivos %1 y %2 en esa carpeta.")
                                .arg(faltan[0], faltan[1])) +
                     QStringLiteral("\n\nElija una carpeta que contenga las dos bases de datos "
                                    "del programa, datos.db y materiales.db."));

    try {
        comprobar_base(datos, migr_datos);
        comprobar_base(materiales, migr_materiales);
    } catch (const bd::ErrorBd& e) {
        // The inner error's own advice follows the folder's name, and its technical text is kept
        // as the detail.
        rechazar(carpeta, e.detalles(), no_se_puede(carpeta) + e.aviso());
    }

    // Any SQLite file would open: only ours carry a version of their tables, and the
    // project database its project table.
    const struct {
        QString ruta;
        QString tabla;
    } bases[] = {{datos, QStringLiteral("DatosProyecto")}, {materiales, QString()}};
    for (const auto& b : bases) {
        const bd::Revision r = bd::revisar_archivo(b.ruta);
        // A readable SQLite file with user_version 0 is refused. With version 3, datos.db still
        // needs DatosProyecto, while materiales.db passes on its version alone because its tabla
        // is empty.
        const bool nuestra =
            r.version > 0 && (b.tabla.isEmpty() || r.tablas.contains(b.tabla, Qt::CaseInsensitive));
        if (!nuestra)
            rechazar(carpeta, b.ruta,
                     no_se_puede(carpeta) +
                         QStringLiteral("El archivo %1 no es una base de datos de este programa.")
                             .arg(QDir::toNativeSeparators(b.ruta)));
    }
}

}  // namespace

QString carpeta_conectada() {
    const QString cadena = estado().cadena_conexion_datos;
    return cadena.isEmpty() ? QString() : QFileInfo(cadena).absolutePath();
}

bool es_carpeta_conectada(const QString& carpeta) {
    const QString actual = carpeta_conectada();
    // The keys are compared instead of the paths, so two spellings with the same key match. An
    // empty path on either side never matches.
    return !actual.isEmpty() && !carpeta.isEmpty() &&
           clave_carpeta_datos(actual) == clave_carpeta_datos(carpeta);
}

void conectar_carpeta(const QString& carpeta) {
    if (es_carpeta_conectada(carpeta)) return;
    const std::vector<Migracion> migr_datos = migraciones_de(QStringLiteral("datos"));
    const std::vector<Migracion> migr_materiales = migraciones_de(QStringLiteral("materiales"));
    comprobar_carpeta(carpeta, migr_datos, migr_materiales);

    // Reserved before the first step that may write to the folder's databases. A refusal up to
    // here has no reservation to cancel.
    if (!reservar_instancia(carpeta))
        rechazar(carpeta, QStringLiteral("bloqueada por otro programa"),
                 QStringLiteral("El programa ya está abierto con los datos de la carpeta %1 en "
                                "otra ventana.\n\nUtilice esa ventana, o ciérrela antes de "
                                "conectarse aquí a esa carpeta.")
                     .arg(QDir::toNativeSeparators(carpeta)));

    const QString datos = cadena_datos(carpeta);
    const QString materiales = cadena_materiales(carpeta);
    try {
        preparar_base_trabajo(datos, ruta_base_trabajo(carpeta));
        migrar(datos, migr_datos);
        migrar(materiales, migr_materiales);
    } catch (const bd::ErrorBd& e) {
        // The new folder's connections are closed before its reservation is given up, so they do
        // not outlast it.
        bd::cerrar_conexion(datos);
        bd::cerrar_conexion(materiales);
        anular_reserva_instancia();
        rechazar(carpeta, e.detalles(), no_se_puede(carpeta) + e.aviso());
    }
    confirmar_reserva_instancia();

    EstadoAplicacion& e = estado();
    // The old strings are copied before being overwritten, because they are the keys by which the
    // old connections are closed below.
    const QString datos_antes = e.cadena_conexion_datos;
    const QString materiales_antes = e.cadena_conexion_materiales;
    e.cadena_conexion_datos = datos;
    e.cadena_conexion_materiales = materiales;
    // Nothing keeps the old files open (on a network share above all); a window that
    // still reads them opens them again.
    bd::cerrar_hasta_nuevo_uso(datos_antes);
    bd::cerrar_hasta_nuevo_uso(materiales_antes);
}

}  // namespace calvidro
