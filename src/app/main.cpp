#include <QApplication>
#include <QLocale>

#include "app/arranque.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Calvidro"));
    QApplication::setOrganizationName(QStringLiteral("Calvidro"));
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    if (!calvidro::arrancar()) return 1;
    return QApplication::exec();
}
