#pragma once
// The collector type a budget is made with: stainless steel or modular plastic. Shown
// before every take-off with steel chosen; its answer goes to tipo_colector.

#include "budget/dialogo_eleccion.h"

class QGroupBox;
class QRadioButton;
class QToolButton;

namespace calvidro {

class Bombilla;

class frm_elegircolector : public DialogoEleccion {
    Q_OBJECT
  public:
    explicit frm_elegircolector(QWidget* parent = nullptr);

    static constexpr int ancho_twips = 4875;
    static constexpr int alto_twips = 6030;

    QLabel* Label1;
    QGroupBox* fra_colector;
    QLabel* img_qmrdx;
    QLabel* img_plastico;
    QRadioButton* opt_qmrdx;
    QRadioButton* opt_plastico;
    Bombilla* img_bombilla_qmrdx;
    Bombilla* img_bombilla_plastico;
    QGroupBox* fra_boton;
    QToolButton* cmd_sgte;

    void cmd_sgte_click();
};

// Shows the dialog modally over the main window until it is accepted.
void elegir_colector();

}  // namespace calvidro
