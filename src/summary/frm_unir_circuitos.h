#pragma once
// The union step after the circuit design: the project's counted circuits, where the user
// writes a block letter beside the circuits to be joined into one and may correct their
// collector. Moving on checks every block and goes to the pipe-roll step.

#include "recorrido/paso_asistente.h"

class QGroupBox;
class QLabel;
class QTableView;
class QToolButton;

namespace calvidro {

namespace enlace {
class OrigenDatos;
}

class frm_unir_circuitos : public PasoAsistente {
    Q_OBJECT
  public:
    explicit frm_unir_circuitos(QWidget* parent = nullptr);
    ~frm_unir_circuitos() override;

    // Reads the counted circuits of the open project. False (the user told) when they
    // cannot be read.
    bool cargar();
    // Captions, widths and the two editable columns, "NºCol." and "Bloque".
    void preparar_data_circuitos();

    QGroupBox* Frame1;
    enlace::OrigenDatos* ado_circuitos;
    QTableView* data_circuitos;
    QGroupBox* Frame2;
    QToolButton* cmd_anterior;
    QToolButton* cmd_siguiente;
    QLabel* img_bombilla;

    // True while closing the window means leaving the project.
    bool sale_desde_x = true;
    // True while every block checked so far passed.
    bool uniones_ok = true;

  protected:
    bool eventFilter(QObject* o, QEvent* ev) override;

  private:
    // Writes what was typed in the grid; false (the user told) when it could not be.
    bool guardar_circuitos();
    void siguiente();
    void anterior();
};

// The open window, or nullptr.
frm_unir_circuitos* frm_unir_circuitos_abierta();

}  // namespace calvidro
