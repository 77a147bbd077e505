#pragma once
// The pipe and the insulation board of a conventional radiant-floor project, chosen from
// the catalogues; every later change is stored in the project at once, and the step
// refuses to move on with a pair that cannot be laid.

#include <QString>
#include <vector>

#include "floor_design/tubo_placa.h"

#include "recorrido/paso_asistente.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace calvidro {

class frm_tipotubo : public PasoAsistente {
    Q_OBJECT
  public:
    explicit frm_tipotubo(QWidget* parent = nullptr);
    ~frm_tipotubo() override;

    // Fills both lists and shows the project's stored pair, or the defaults; a stored
    // pair is stored again. False (the user told) when the catalogues or the project
    // cannot be read.
    bool cargar();
    // Stores the hidden boxes' pipe and board in the project, over the pair as this window
    // read it, hands the pipe on and shows its picture. False (the user told) when it could
    // not be stored: another user's change is named and the stored pair shown.
    bool guarda_tipotubo_tipoplaca();

    QLabel* Label1;
    QComboBox* cmb_tipotubo;
    QLabel* Label2;
    QComboBox* cmb_tipoplaca;
    QLineEdit* txt_tipotubo;
    QLineEdit* txt_tipoplaca;
    QLabel* img_tubo;
    QLabel* img_placa;
    QToolButton* cmd_anterior;
    QToolButton* cmd_sgte;

    // True while closing the window means leaving the project.
    bool sale_desde_x = true;

  private:
    void rellenar_tipo_tubo();
    void rellenar_tipo_placa();
    void cambio_de_lista(QComboBox* lista, QLineEdit* caja);
    void siguiente();
    void anterior();
    // Shows the pair as stored, the defaults where none is; completar: a stored pair is
    // stored again, completed.
    bool mostrar_guardado(const TuboPlaca& guardado, bool completar);

    std::vector<QString> tubos_;
    TuboPlaca leido_;  // the stored pair as last read or written
    std::vector<QString> placas_;
    // Off while the window opens, so that filling the lists stores nothing.
    bool valores_en_su_sitio_ = false;
};

// The open window, or nullptr.
frm_tipotubo* frm_tipotubo_abierta();

}  // namespace calvidro
