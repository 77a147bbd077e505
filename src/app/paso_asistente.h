#pragma once
// A wizard step: a child window that, closed other than through its own buttons, asks
// whether to leave the current project.

#include <QWidget>

#include "data/estado.h"

namespace calvidro {

// Asks "¿Desea abandonar el proyecto actual?"; on Yes applies the group's leave rule
// (and clears the status-bar line where the rule says so) and returns true.
bool confirmar_abandono(GrupoPaso grupo);

class PasoAsistente : public QWidget {
    Q_OBJECT
  public:
    explicit PasoAsistente(GrupoPaso grupo, QWidget* parent = nullptr);

    // Moving on through the step's own buttons: closes without the question.
    void cerrar_sin_preguntar();

  protected:
    void closeEvent(QCloseEvent* ev) override;

  private:
    GrupoPaso grupo_;
    bool preguntar_ = true;
};

}  // namespace calvidro
