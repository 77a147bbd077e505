// The main() of every test program: a Qt application on the offscreen platform, so
// windows can be built and driven without a display, and no box that waits for a user.

#include <gtest/gtest.h>
#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>

#include "app/recorrido_programa.h"
#include "plataforma/rutas.h"
#include "reports/fuentes.h"
#include "support/dialogos_guion.h"
#include "support/ventanas_abiertas.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    QApplication app(argc, argv);
    calvidro::informes::registrar_sustituciones();
    const QString carpeta = qEnvironmentVariable("CALVIDRO_CARPETA_PROGRAMA");
    if (!carpeta.isEmpty()) calvidro::establecer_carpeta_programa(carpeta);
    // Working tables and locks of the tests stay out of the real user's folder.
    QTemporaryDir usuario;
    calvidro::establecer_carpeta_usuario(usuario.path());
    calvidro::prueba::instalar_capas_estrictas();
    // Steps open each other through the road, as in the program.
    calvidro::preparar_recorrido();
    ::testing::InitGoogleTest(&argc, argv);
    calvidro::prueba::vigilar_ventanas_abiertas();
    return RUN_ALL_TESTS();
}
