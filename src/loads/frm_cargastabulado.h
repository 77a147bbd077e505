#pragma once
// The tabulated heat-load step: three questions about the building, kept in the
// project's row, whose factors times the city's load per m² give every room's load.

#include "loads/tabulado.h"
#include "recorrido/paso_asistente.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace calvidro {

class frm_cargastabulado : public PasoAsistente {
    Q_OBJECT
  public:
    explicit frm_cargastabulado(QWidget* parent = nullptr);
    ~frm_cargastabulado() override;

    // Selects the options of stored answers.
    void seleccionar_opt(const RespuestasTabulado& r);
    // Selects the answers as stored, which the next save compares with.
    void mostrar_guardadas(const RespuestasTabulado& r);
    // The answers as selected on screen: they decide the factors and what is saved.
    RespuestasTabulado respuestas() const;

    QLabel* Label1;
    QGroupBox* Frame1;
    QLabel* img_aislada;
    QRadioButton* opt1_1;  // "Edificación aislada"
    QLabel* img_no_aislada;
    QRadioButton* opt1_2;  // "Edificación en bloque"
    QGroupBox* Frame2;
    QLabel* img_acristalada;
    QRadioButton* opt2_1;  // "Alta"
    QLabel* img_no_acristalada;
    QRadioButton* opt2_2;  // "Normal / Baja"
    QGroupBox* Frame3;
    QLabel* img_brujula;
    QRadioButton* opt3[8];  // opt3_1 "N" … opt3_8 "NO", in the stored order
    QToolButton* cmd_atras;
    QLabel* img_logo;
    QToolButton* cmd_calcular;
    QLabel* lbl_carga_base;  // the city's base load and what it stands for
    // Out of sight: the answers as they will be saved, and the project.
    QLineEdit* txt_aislada;
    QLineEdit* txt_acristalada;
    QLineEdit* txt_orient;
    QLineEdit* txt_nproyectoactual;

    // True while closing the window means leaving the project.
    bool sale_desde_x = true;

  protected:
    void closeEvent(QCloseEvent* ev) override;

  private:
    void anterior();
    void siguiente();
    // The method cannot run for this city: the chooser is offered instead.
    void ofrecer_otro_metodo(const QString& motivo);
    bool guardar(const QString& num_proyecto);
    // Shows the stored answers when another user changed them since they were read; true
    // when so.
    bool releer_si_cambiadas();
    // The stored answers as last read or stored.
    RespuestasTabulado leidas_;
};

// The open window, or nullptr.
frm_cargastabulado* frm_cargastabulado_abierta();
// Shows the window with the open project's stored answers (brought to the front when it
// is already open). nullptr when the answers cannot be read; the user has been told.
frm_cargastabulado* abrir_frm_cargastabulado();

}  // namespace calvidro
