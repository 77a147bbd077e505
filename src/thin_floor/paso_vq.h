#pragma once
// A step of the thin-system design: a wizard step of the main group whose close box,
// answered Yes, leaves the project and closes every other step of it unasked.

#include "recorrido/paso_asistente.h"

namespace calvidro {

class PasoVq : public PasoAsistente {
    Q_OBJECT
  public:
    PasoVq(const QString& nombre, const QString& titulo, QWidget* parent = nullptr);

  protected:
    void closeEvent(QCloseEvent* ev) override;
};

}  // namespace calvidro
