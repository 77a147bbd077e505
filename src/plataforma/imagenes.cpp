#include "plataforma/imagenes.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include "plataforma/rutas.h"

namespace calvidro {

QString ruta_imagen(const QString& nombre) {
    return QDir(carpeta_programa()).filePath(QStringLiteral("imagenes/") + nombre);
}

QPixmap cargar_imagen_ruta(const QString& ruta) {
    if (ruta.trimmed().isEmpty() || !QFileInfo(ruta).isFile()) return {};
    QImageReader lector(ruta);
    // Photos and many exported logos are stored sideways with a note of how to turn
    // them, which every picture viewer follows.
    lector.setAutoTransform(true);
    return QPixmap::fromImage(lector.read());
}

QPixmap cargar_imagen(const QString& nombre) {
    return cargar_imagen_ruta(ruta_imagen(nombre));
}

QIcon cargar_icono(const QString& nombre) {
    const QPixmap p = cargar_imagen(nombre);
    return p.isNull() ? QIcon() : QIcon(p);
}

}  // namespace calvidro
