// The main() of every test program: a Qt application on the offscreen platform, so
// windows can be built and driven without a display.

#include <gtest/gtest.h>
#include <QApplication>
#include <QLocale>

#include "data/rutas.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    QApplication app(argc, argv);
    const QString carpeta = qEnvironmentVariable("CALVIDRO_CARPETA_PROGRAMA");
    if (!carpeta.isEmpty()) calvidro::establecer_carpeta_programa(carpeta);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
