#include "plataforma/traducciones.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstring>

namespace calvidro {

namespace {

// Texts of Qt's own dialogs that its Spanish file lacks: the kinds of entry that the
// file-system model of the file dialog shows.
class TraduccionesPropias final : public QTranslator {
  public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* texto, const char* /*desambiguacion*/,
                      int /*n*/) const override {
        struct Texto {
            const char *contexto, *ingles, *espanol;
        };
        static const Texto textos[] = {
            {"QAbstractFileIconProvider", "Folder", "Carpeta"},
            {"QAbstractFileIconProvider", "File Folder", "Carpeta de archivos"},
            {"QAbstractFileIconProvider", "Drive", "Unidad"},
            {"QAbstractFileIconProvider", "Shortcut", "Acceso directo"},
            {"QAbstractFileIconProvider", "Unknown", "Desconocido"},
        };
        if (!contexto || !texto) return {};
        for (const Texto& t : textos)
            if (std::strcmp(contexto, t.contexto) == 0 && std::strcmp(texto, t.ingles) == 0)
                return QString::fromUtf8(t.espanol);
        return {};
    }
};

}  // namespace

bool instalar_traducciones_qt() {
    static QTranslator* instalado = nullptr;
    if (instalado) return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // qt_es gathers the Spanish files of every Qt module; qtbase_es alone serves too.
    if ((!t->load(QStringLiteral("qtbase_es"), carpeta) &&
         !t->load(QStringLiteral("qt_es"), carpeta)) ||
        !QCoreApplication::installTranslator(t)) {
        delete t;
        return false;
    }
    instalado = t;
    // Installed last, so asked first; what it lacks goes on to Qt's file.
    QCoreApplication::installTranslator(new TraduccionesPropias(QCoreApplication::instance()));
    return true;
}

}  // namespace calvidro
