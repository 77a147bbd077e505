#include "plataforma/instancia.h"

#include <QDir>
#include <QLockFile>
#include <memory>

#include "plataforma/rutas.h"

namespace calvidro {

namespace {
std::unique_ptr<QLockFile>& bloqueo() {
    static std::unique_ptr<QLockFile> b;
    return b;
}

std::unique_ptr<QLockFile>& reserva() {
    static std::unique_ptr<QLockFile> b;
    return b;
}

// The lock of the file, or nothing when another running program holds it.
std::unique_ptr<QLockFile> bloquear(const QString& ruta) {
    auto nuevo = std::make_unique<QLockFile>(ruta);
    // The program runs for hours: only an ended owner makes a lock stale, never its age.
    nuevo->setStaleLockTime(0);
    if (!nuevo->tryLock(0)) return nullptr;
    return nuevo;
}
}  // namespace

QString ruta_bloqueo_instancia(const QString& carpeta_datos) {
    return QDir(carpeta_usuario())
        .filePath(QStringLiteral("calvidro_") + clave_carpeta_datos(carpeta_datos) +
                  QStringLiteral(".lock"));
}

bool tomar_instancia(const QString& carpeta_datos) {
    const QString ruta = ruta_bloqueo_instancia(carpeta_datos);
    if (bloqueo() && bloqueo()->fileName() == ruta) return true;
    auto nuevo = bloquear(ruta);
    if (!nuevo) return false;
    bloqueo() = std::move(nuevo);
    return true;
}

void soltar_instancia() {
    reserva().reset();
    bloqueo().reset();
}

bool reservar_instancia(const QString& carpeta_datos) {
    reserva().reset();
    const QString ruta = ruta_bloqueo_instancia(carpeta_datos);
    if (bloqueo() && bloqueo()->fileName() == ruta) return true;
    reserva() = bloquear(ruta);
    return reserva() != nullptr;
}

void confirmar_reserva_instancia() {
    if (reserva()) bloqueo() = std::move(reserva());
}

void anular_reserva_instancia() {
    reserva().reset();
}

}  // namespace calvidro
