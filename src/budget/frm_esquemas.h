#pragma once
// The reference hydraulic schematics: the user combines a flow-temperature control, a
// room-temperature control and the optional hydraulic separator, and opens the
// schematic of the combination. Both the combination's number and the schematic's code
// are left in the application state. A window of its own over the main window, not
// modal; it stays open after each schematic.

#include <QWidget>
#include <cstdint>

#include "budget/esquemas.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QToolButton;

namespace calvidro {

class frm_esquemas : public QWidget {
    Q_OBJECT
  public:
    explicit frm_esquemas(QWidget* parent = nullptr);

    static constexpr int ancho_twips = 12960;
    static constexpr int alto_twips = 10965;

    QGroupBox* fra_impulsion;
    QRadioButton* opt_w240;
    QRadioButton* opt_gimc;
    QRadioButton* opt_gipf;
    QRadioButton* opt_qrx;
    QRadioButton* opt_tervalia;
    QRadioButton* opt_sinimp;
    QGroupBox* fra_ambiente;
    QRadioButton* opt_sn;
    QRadioButton* opt_fdhc;
    QRadioButton* opt_tto;
    QRadioButton* opt_fd_col;
    QRadioButton* opt_sinamb;
    QLabel* lbl_refrespasivo1;
    QLabel* lbl_refrespasivo2;
    QGroupBox* fra_accesorios;
    QCheckBox* chk_sep;
    QToolButton* cmd_aceptar;

    // The number of the last combination decided.
    int16_t tipo_regulacion = 0;

    // What a click on a flow-temperature option does.
    void elegir_impulsion(ControlImpulsion impulsion);
    void decidir_regulacion();
    void asignar_esq();
    void cmd_aceptar_click();

    ControlImpulsion impulsion() const;
    ControlAmbiente ambiente() const;
};

// Shows the window over the main window, centred in its client area (brought to the
// front when open).
frm_esquemas* mostrar_frm_esquemas();

// Opens the schematic of a code with the desktop's PDF program: "0", an empty code or a
// code without its file says "Esquema no disponible.".
void ver_esquema(const QString& codigo);

}  // namespace calvidro
