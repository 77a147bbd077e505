#include "app/escritorio.h"

#include <QDesktopServices>
#include <QUrl>

namespace calvidro {

namespace {
class EscritorioSistema final : public Escritorio {
  public:
    bool abrir_documento(const QString& ruta) override {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
    }
    bool abrir_web(const QString& direccion) override {
        return QDesktopServices::openUrl(QUrl(direccion, QUrl::TolerantMode));
    }
};
EscritorioSistema sistema;
Escritorio* actual = nullptr;
}  // namespace

Escritorio& escritorio() {
    return actual ? *actual : sistema;
}
void establecer_escritorio(Escritorio* e) {
    actual = e;
}

bool abrir_documento(const QString& ruta) {
    return !ruta.trimmed().isEmpty() && escritorio().abrir_documento(ruta);
}
bool abrir_web(const QString& direccion) {
    return !direccion.trimmed().isEmpty() && escritorio().abrir_web(direccion);
}

}  // namespace calvidro
