#include "support/logos.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

namespace calvidro::prueba {

std::vector<CasoLogo> casos_logo(const QTemporaryDir& dir) {
    const QString imagen = dir.filePath("logo instalador.png");
    QImage img(300, 100, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    EXPECT_TRUE(img.save(imagen));
    const QString no_imagen = dir.filePath("logo.jpg");
    QFile f(no_imagen);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no es una imagen");
    return {{imagen, true},
            {QString(), false},
            {QString(" "), false},
            {QVariant(), false},
            {dir.filePath("no_existe.png"), false},
            {no_imagen, false}};
}

}  // namespace calvidro::prueba
