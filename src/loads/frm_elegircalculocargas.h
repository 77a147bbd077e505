#pragma once
// The choice of a project's heat-load method: the rooms step shows this window while the
// project has no stored method, and a stored method that cannot run offers it again.

#include "loads/temporal.h"
#include "recorrido/paso_asistente.h"

class QLabel;
class QFrame;
class QPushButton;

namespace calvidro {

class frm_elegircalculocargas : public PasoAsistente {
    Q_OBJECT
  public:
    explicit frm_elegircalculocargas(QWidget* parent = nullptr);
    ~frm_elegircalculocargas() override;

    QLabel* Label1;
    QFrame* Frame1;
    QFrame* Frame2;
    QFrame* Frame3;
    QPushButton* cmd_tabulado;  // the default button
    QPushButton* cmd_ampliado;
    QPushButton* cmd_manual;
    QLabel* img_bombilla1;
    QLabel* img_bombilla2;
    QLabel* img_bombilla3;

  protected:
    bool eventFilter(QObject* o, QEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;

  private:
    // Stores the method and moves on to its window.
    void elegir(MetodoCalculo metodo);
};

// The open window, or nullptr.
frm_elegircalculocargas* frm_elegircalculocargas_abierta();
// Shows the window (brought to the front when it is already open).
frm_elegircalculocargas* abrir_frm_elegircalculocargas();

}  // namespace calvidro
