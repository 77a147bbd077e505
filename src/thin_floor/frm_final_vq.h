#pragma once
// The last step of a thin-system (Velquora) project: its reports, the way back to the
// results and on to the budget. No close box: it is left through its buttons.

#include "recorrido/paso_asistente.h"

class QGroupBox;
class QLabel;
class QToolButton;

namespace calvidro {

class frm_final_vq : public PasoAsistente {
    Q_OBJECT
  public:
    explicit frm_final_vq(QWidget* parent = nullptr);

    QGroupBox* Frame1;
    QLabel* img_17;
    QToolButton* cmd_portada_vq;
    QToolButton* cmd_perdidas;
    QToolButton* cmd_resumen;
    QGroupBox* Frame2;
    QToolButton* cmd_atras;
    QToolButton* cmd_presupuesto;

  private:
    void memoria();
    void resumen();
    void atras();
    void presupuestar();
};

// The open window, or nullptr.
frm_final_vq* frm_final_vq_abierta();

}  // namespace calvidro
