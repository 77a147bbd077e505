#pragma once
// The choice of the floor system after the collector distances: the conventional radiant
// floor goes on to the pipe and board, the thin system (its button enabled by Ctrl+R on the
// conventional one, or at once for a project already of that system) to its own design.
// The window asks nothing when it closes.

#include "floor_design/sistema_suelo.h"
#include "recorrido/paso_asistente.h"

class QLabel;
class QPushButton;

namespace calvidro {

class frm_elegir_tiposr : public PasoAsistente {
    Q_OBJECT
  public:
    explicit frm_elegir_tiposr(QWidget* parent = nullptr);
    ~frm_elegir_tiposr() override;

    // Enables the thin button for a project stored as a thin-system one; never disables it.
    bool cargar();

    QLabel* Label1;
    QPushButton* cmd_psr;
    QPushButton* cmd_pvq;

  protected:
    bool eventFilter(QObject* o, QEvent* ev) override;

  private:
    // Stores the project type and shows the system's next step; this window closes once
    // that opened.
    void elegir(SistemaSuelo sistema);
};

// The open window, or nullptr.
frm_elegir_tiposr* frm_elegir_tiposr_abierta();

}  // namespace calvidro
