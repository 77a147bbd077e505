#pragma once
// The floor and ceiling panel of the extended heat-load window (ceiling type, what lies
// above, the skylight, floor type, what lies below, the project's board) and the panel
// of the room's other characteristics (covering and air changes).

#include <QObject>
#include <QString>

#include "loads/frm_cargas.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace calvidro {

class CajaNumero;

class PanelSueloTecho final : public QObject, public PanelCargas {
    Q_OBJECT
  public:
    // Builds the controls inside the window's frm_suelotecho and frm_otras.
    explicit PanelSueloTecho(frm_cargas* ventana);

    void mostrar_registro(const CargasLocal& r, bool nuevo) override;
    void recoger_registro(CargasLocal& r) override;

    int localsuperior() const { return localsup_; }
    int localinferior() const { return localinf_; }

    QGroupBox* fra_suelo;
    QComboBox* cmb_tipo_suelo;
    QLabel* lbl_k_suelo;
    QLineEdit* txt_sup_suelo;
    QRadioButton* opt_s0;
    QRadioButton* opt_s1;
    QLabel* img_s0;
    QLabel* img_s1;
    QFrame* img_suelosinperdidas;
    QToolButton* cmd_suelo_sin_perdidas;
    QWidget* frame_temp_suelo;
    CajaNumero* txt_temp_suelo;
    QComboBox* cmb_placa;
    QLabel* img_placa;

    QGroupBox* fra_techo;
    QComboBox* cmb_tipo_techo;
    QLabel* lbl_k_techo;
    QLineEdit* txt_sup_techo;
    QRadioButton* opt_t0;
    QRadioButton* opt_t1;
    QLabel* img_t0;
    QLabel* img_t1;
    QFrame* img_techosinperdidas;
    QToolButton* cmd_techo_sin_perdidas;
    QCheckBox* chk_claraboya;
    QLabel* img_claraboya;
    CajaNumero* txt_sup_claraboya;
    CajaNumero* txt_k_claraboya;

    QComboBox* cmb_tipo_pavimento;
    QLineEdit* txt_rpavimento;
    CajaNumero* txt_renovaciones;

  private:
    void crear_suelo();
    void crear_techo();
    void crear_otras();
    void poner_localinf(int codigo);
    void poner_localsup(int codigo);
    void poner_claraboya(bool con_claraboya);
    void mostrar_k_suelo();
    void mostrar_k_techo();
    void mostrar_placa(const QString& placa);
    void placa_elegida();
    void pavimento_elegido();
    bool al_salir_sup_claraboya();

    frm_cargas* ventana_;
    bool cargado_ = false;
    int localsup_ = techo_exterior;
    int localinf_ = suelo_terreno;
    QString tipo_suelo_;
    QString tipo_techo_;
    QString pavimento_;
    QButtonGroup* grupo_s_;
    QButtonGroup* grupo_t_;
};

}  // namespace calvidro
