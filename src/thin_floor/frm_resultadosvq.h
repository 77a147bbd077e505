#pragma once
// The results step of a thin-system (Velquora) project: every room's circuits at the
// project's supply temperature, with the circuits and the collector of a room typed in
// the grid and the room recalculated at once.

#include "thin_floor/paso_vq.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;

namespace calvidro {

namespace enlace {
class OrigenDatos;
}

class frm_resultadosvq : public PasoVq {
    Q_OBJECT
  public:
    explicit frm_resultadosvq(QWidget* parent = nullptr);
    ~frm_resultadosvq() override;

    // The supply temperature and the rooms. False (the user told) when they cannot be read.
    bool cargar();
    // Lays out the grid's columns; only the circuits and the collector are editable.
    void preparar_data_resulvq();
    // The room of the grid's row recalculated from its typed circuits and collector.
    // False when the count was refused (told, the row as stored shown again).
    bool data_resulvq_recalcular_local(int fila);

    QLabel* Label1;
    QLineEdit* txt_timpulsion_resul;
    QLineEdit* Text1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QGroupBox* Frame1;
    QLabel* Image1;
    QLabel* Image2;
    enlace::OrigenDatos* ado_resulvq;
    QTableView* data_resulvq;
    QGroupBox* Frame2;
    QToolButton* cmd_anterior;
    QLabel* img_logo;
    QToolButton* cmd_sgte;

    // True while closing the window means leaving the project.
    bool sale_desde_x = true;

  private:
    void anterior();
    void siguiente();
    bool releer(int fila);
    // The rows refilled with the stored design at that temperature shown again.
    void mostrar_guardado(int fila, int temp_impulsion);
};

// The open window, or nullptr.
frm_resultadosvq* frm_resultadosvq_abierta();

}  // namespace calvidro
