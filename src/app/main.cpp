#include <QApplication>
#include <QLocale>

#include "app/arranque.h"
#include "reports/fuentes.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Calvidro"));
    QApplication::setOrganizationName(QStringLiteral("Calvidro"));
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    calvidro::informes::registrar_sustituciones();
    if (!calvidro::arrancar()) return 1;
    return QApplication::exec();
}
