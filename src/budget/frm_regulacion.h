#pragma once
// How room temperatures are controlled and which optional accessories go into the
// budget. Shown after the collector type, before every take-off, with battery room
// thermostats chosen and no accessory; its answers go to tipo_regulacion_elegida and
// the four accessory flags.

#include <cstdint>

#include "budget/dialogo_eleccion.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;
class QToolButton;

namespace calvidro {

class frm_regulacion : public DialogoEleccion {
    Q_OBJECT
  public:
    explicit frm_regulacion(QWidget* parent = nullptr);

    static constexpr int ancho_twips = 14580;
    static constexpr int alto_twips = 8130;

    QGroupBox* fra_temperatura;
    QLabel* lbl_tto;
    QLabel* lbl_fd_col;
    QLabel* lbl_senvarorx4;
    QLabel* img_tto;
    QLabel* img_fd_col;
    QLabel* img_senvarorx4;
    QLabel* img_sinamb;
    QRadioButton* opt_tto;
    QRadioButton* opt_fd_col;
    QRadioButton* opt_senvarorx4;
    QRadioButton* opt_sinamb;
    QGroupBox* fra_accesorios;
    QLabel* img_grupofriocalor;
    QLabel* img_bomba2580;
    QLabel* img_bomba25100;
    QLabel* img_sep;
    QCheckBox* chk_grupofriocalor;
    QCheckBox* chk_bomba2580;
    QCheckBox* chk_bomba25100;
    QCheckBox* chk_sep;
    QToolButton* cmd_aceptar;

    // The type taken from the options.
    int16_t tipo_regulacion = 1;

    void cmd_aceptar_click();
};

// Shows the dialog modally over the main window until it is accepted.
void elegir_regulacion();

}  // namespace calvidro
