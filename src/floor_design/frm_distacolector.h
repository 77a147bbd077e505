#pragma once
// The first set-up step after the heat loads: the distance, in metres, from each room's
// collector to the start of its circuits, kept with the room and, on "Asignar", copied
// into the room's circuits.

#include "recorrido/paso_asistente.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace calvidro {

namespace enlace {
class OrigenDatos;
}

class frm_distacolector : public PasoAsistente {
    Q_OBJECT
  public:
    explicit frm_distacolector(QWidget* parent = nullptr);
    ~frm_distacolector() override;

    // Reads the rooms of the open project, each showing the distance its circuits were
    // designed with. False (the user told) when they cannot be read.
    bool cargar();
    // Lays out the grid's columns: floor, room, name and the editable distance.
    void preparar_data_locales();
    // True when every room of the list has a distance.
    bool distancias_validadas() const;

    QLabel* Label1;
    enlace::OrigenDatos* ado_local;
    QTableView* data_locales;
    QLabel* img_dacolector;
    QLabel* Label2;
    QLineEdit* txt_dcomun;
    QPushButton* cmd_dcomun;
    QLabel* img_bombilla;
    QToolButton* cmd_anterior;
    QToolButton* cmd_siguiente;

    // True while closing the window means leaving the project.
    bool sale_desde_x = true;

  private:
    QString dcomun_anterior_ = QStringLiteral("0");

  protected:
    bool eventFilter(QObject* o, QEvent* ev) override;

  private:
    // Writes what was typed in the grid; false (the user told) when it could not be.
    bool guardar_distancias();
    // The cell of the same column one room down becomes the current one.
    void siguiente_fila();
    void asignar();
    void siguiente();
    void anterior();
};

// The open window, or nullptr.
frm_distacolector* frm_distacolector_abierta();

}  // namespace calvidro
