#pragma once
// Heat loads typed by hand: the rooms of the open project in a grid, one load in W per
// room, kept in the room's row as soon as it is typed and handed on in Temporal when the
// user moves on.

#include "recorrido/paso_asistente.h"

class QLabel;
class QTableView;
class QToolButton;

namespace calvidro {

namespace enlace {
class OrigenDatos;
}

class frm_cargasmanual : public PasoAsistente {
    Q_OBJECT
  public:
    explicit frm_cargasmanual(QWidget* parent = nullptr);
    ~frm_cargasmanual() override;

    // Binds the grid to the rooms of the project, "planta, local" order. Throws bd::ErrorBd.
    void preparar_data_locales(const QString& num_proyecto);

    QLabel* Label1;
    QLabel* Label2;
    enlace::OrigenDatos* ado_local;
    QTableView* data_locales;
    QToolButton* cmd_anterior;
    QToolButton* cmd_siguiente;

    // True while closing the window means leaving the project.
    bool sale_desde_x = true;

  private:
    // Writes the typed loads to the rooms; false (the user told) when they could not be.
    bool guardar_cargas();
    void anterior();
    void siguiente();
};

// The open window, or nullptr.
frm_cargasmanual* frm_cargasmanual_abierta();
// Shows the window with the rooms of the open project (brought to the front when it is
// already open). nullptr when the rooms cannot be read; the user has been told.
frm_cargasmanual* abrir_frm_cargasmanual();

}  // namespace calvidro
