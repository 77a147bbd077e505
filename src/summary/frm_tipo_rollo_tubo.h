#pragma once
// The roll length of the project's pipe (and, for PE-Xc, the oxygen barrier), stored in
// the project before the results step.

#include "recorrido/paso_asistente.h"
#include "summary/rollo_tubo.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace calvidro {

class frm_tipo_rollo_tubo : public PasoAsistente {
    Q_OBJECT
  public:
    explicit frm_tipo_rollo_tubo(QWidget* parent = nullptr);

    // Reads the project's pipe and stored choice. False (the user told) when the project
    // cannot be read.
    bool cargar();
    // Stores the choice and moves on to the results step. False when nothing was stored.
    bool aceptar();

    QLabel* Label2;
    QGroupBox* fr_kdura;
    QLabel* lbl_tipotubokdura;
    QLabel* img_coex;
    QGroupBox* fr_16;
    QRadioButton* opt_x200;
    QRadioButton* opt_x650;
    QGroupBox* fr_20;
    QRadioButton* opt_x240;
    QRadioButton* opt_x600;
    QToolButton* cmd_sgte;
    QLineEdit* txt_formatomanual;
    QLineEdit* txt_tipo_rollo_tubo;

    // Shown for a PE-Xc pipe only, in place of the K-DURA offer.
    QGroupBox* fr_pexc;
    QLabel* lbl_tipotubo;
    QRadioButton* opt_200;
    QRadioButton* opt_600;
    QCheckBox* chk_evoh;
    QLineEdit* txt_evoh;

    bool sale_desde_x = true;

  protected:
    bool eventFilter(QObject* objeto, QEvent* ev) override;

  private:
    QString tubo_;          // the pipe stored with the project when the step opened
    RolloGuardado leido_;  // the project's pipe and choice as read, which a save compares
};

frm_tipo_rollo_tubo* frm_tipo_rollo_tubo_abierta();

}  // namespace calvidro
