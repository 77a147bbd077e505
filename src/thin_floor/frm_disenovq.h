#pragma once
// The first design step of a thin-system (Velquora) project: each room's pipe pitch
// (7.5, 15 or 22.5 cm), the supply temperature each room needs and the project's, and
// the acceptance that computes every room's circuits.

#include "thin_floor/paso_vq.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace calvidro {

namespace enlace {
class OrigenDatos;
}

class frm_disenovq : public PasoVq {
    Q_OBJECT
  public:
    explicit frm_disenovq(QWidget* parent = nullptr);
    ~frm_disenovq() override;

    // Default pitches, the temperatures and the rooms. False (the user told) when the
    // rooms cannot be read.
    bool cargar();
    // Lays out the grid's columns; only the pitch is editable.
    void preparar_data_locales_vq();
    // Stores every room's required temperature and shows the project's; names the rooms
    // left without one. False (the user told) when the database failed.
    bool calcular_impulsiones();

    QLabel* Label1;
    QLineEdit* txt_timpulsion_resul;
    QLineEdit* Text1;
    QLabel* Label2;
    QLabel* img_bombilla;
    QGroupBox* Frame7;
    QLabel* Image1;
    enlace::OrigenDatos* ado_local_vq;
    QTableView* data_locales_vq;
    QLabel* lbl_advertencia;
    QPushButton* cmd_recalcular;
    QGroupBox* Frame4;
    QToolButton* cmd_anterior;
    QLabel* img_logo;
    QToolButton* cmd_sgte;

    // True while closing the window means leaving the project.
    bool sale_desde_x = true;

  protected:
    bool eventFilter(QObject* o, QEvent* ev) override;

  private:
    void paso_cambiado(int fila);
    void paso_rechazado();
    void recalcular();
    void aceptar_diseno();
    void anterior();
    bool releer_locales();
};

// The open window, or nullptr.
frm_disenovq* frm_disenovq_abierta();

}  // namespace calvidro
