#pragma once
// The plumbing pipe type of the open project: one of four, its code stored in
// DatosProyecto.tipo_tubo_proy. A window of its own: "&Siguiente Paso" stores the choice,
// its close box leaves without storing anything.

#include <QDialog>
#include <QVariant>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace calvidro {

class frm_tubofonta : public QDialog {
    Q_OBJECT
  public:
    explicit frm_tubofonta(QWidget* parent = nullptr);

    static constexpr int ancho_twips = 9000;
    static constexpr int alto_twips = 7215;

    // Reads the open project's stored type and selects its option ("0" for anything
    // else). False (the user told) when the project cannot be read.
    bool cargar();

    QLabel* Label1;
    QGroupBox* fr_tubo;
    QLabel* img_pexa;
    QRadioButton* opt_pexarollo;
    QLabel* img_pexabarra;
    QRadioButton* opt_pexabarra;
    QLabel* img_pertrollo;
    QRadioButton* opt_pertrollo;
    QLabel* img_pertbarra;
    QRadioButton* opt_pertbarra;
    QGroupBox* fr_pie;
    QLabel* img_logo;
    QToolButton* cmd_sgte;
    QLineEdit* txt_nproyecto;
    QLineEdit* txt_tipotubo;

  public Q_SLOTS:
    // Escape does nothing: the close box is the way out without a choice.
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* ev) override;

  private:
    void cmd_sgte_click();
    QVariant leido_;
    bool saliendo_ = false;
};

// Shows it without waiting for the choice; nullptr when the project cannot be read.
frm_tubofonta* abrir_frm_tubofonta();
frm_tubofonta* frm_tubofonta_abierta();

}  // namespace calvidro
