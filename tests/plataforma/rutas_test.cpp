#include "plataforma/rutas.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtEndian>

#include "plataforma/imagenes.h"

namespace calvidro {
namespace {

TEST(Rutas, PathWithBlanksAndAccentsIsKeptUnchanged) {
    const QString carpeta = QString::fromUtf8("/opt/Programa con espacios/Climatización");
    EXPECT_EQ(cadena_datos(carpeta), carpeta + "/datos.db");
    EXPECT_EQ(cadena_materiales(carpeta), carpeta + "/materiales.db");
}

TEST(Rutas, DataFolderIsTheProgramFolderWhenWritable) {
    QTemporaryDir dir;
    EXPECT_EQ(elegir_carpeta_datos(dir.path()), dir.path());
    const QString otra = elegir_carpeta_datos(dir.filePath("no-existe"));
    EXPECT_NE(otra, dir.filePath("no-existe"));
    EXPECT_TRUE(QDir(otra).exists());
}

TEST(Imagenes, MissingPictureIsEmptyNotFatal) {
    EXPECT_TRUE(cargar_imagen("no_existe.jpg").isNull());
    EXPECT_TRUE(cargar_icono("no_existe.ico").isNull());
    QTemporaryDir dir;
    QFile basura(dir.filePath("roto.jpg"));
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    basura.write("esto no es una imagen");
    basura.close();
    EXPECT_TRUE(cargar_imagen_ruta(dir.filePath("roto.jpg")).isNull());
    EXPECT_TRUE(cargar_imagen_ruta(" ").isNull());
}

// A JPEG stored turned a quarter to the left, with the EXIF note that tells viewers to
// turn it back (as cameras and many exports write them).
QByteArray jpeg_girado(const QImage& derecha) {
    QByteArray jpeg;
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    derecha.transformed(QTransform().rotate(-90)).save(&b, "JPG", 95);
    QByteArray tiff("MM\x00\x2a\x00\x00\x00\x08\x00\x01", 10);
    tiff += QByteArray("\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00", 12);  // Orientation 6
    tiff += QByteArray(4, '\0');
    const QByteArray datos = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1("\xff\xe1", 2);
    const quint16 largo = qToBigEndian<quint16>(static_cast<quint16>(datos.size() + 2));
    app1 += QByteArray(reinterpret_cast<const char*>(&largo), 2) + datos;
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

TEST(Imagenes, APictureStoredSidewaysIsShownAsViewersShowIt) {
    QImage logo(90, 30, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QPainter(&logo).fillRect(0, 0, 45, 30, Qt::red);
    QTemporaryDir dir;
    QFile f(dir.filePath("logo movil.jpg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(jpeg_girado(logo));
    f.close();

    const QImage leida = cargar_imagen_ruta(f.fileName()).toImage();
    ASSERT_EQ(leida.size(), QSize(90, 30));
    EXPECT_GT(QColor(leida.pixel(10, 15)).red(), 200);
    EXPECT_GT(QColor(leida.pixel(80, 15)).blue(), 200);
}

}  // namespace
}  // namespace calvidro
