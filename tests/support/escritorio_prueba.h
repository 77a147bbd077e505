#pragma once
// A desktop that opens nothing and records what it was asked to open.

#include <QStringList>

#include "plataforma/escritorio.h"

namespace calvidro::prueba {

class EscritorioDePrueba final : public Escritorio {
  public:
    bool abrir_documento(const QString& r) override {
        abiertos << r;
        return true;
    }
    bool abrir_web(const QString& d) override {
        abiertos << d;
        return true;
    }
    QStringList abiertos;
};

}  // namespace calvidro::prueba
