#pragma once
// The project city chooser, opened from the project-data window's city box. It reads
// the climate table and writes no table: a confirmed "&Aceptar" puts the city into the
// project window's city box and into the project's city and winter temperature.

#include "catalogues/ventana_clima.h"

class QToolButton;

namespace calvidro {

class frm_ciudades : public VentanaClima {
    Q_OBJECT
  public:
    explicit frm_ciudades(QWidget* parent = nullptr);

    // Reads the list from its start and shows its first city.
    void cargar();
    // Shows the list's current city in the value boxes.
    void mostrar_ciudad_elegida();

    QLabel* Label1;
    QLabel* Label2;
    QToolButton* cmd_aceptar;   // Enter
    QToolButton* cmd_cancelar;  // Esc

  protected:
    void keyPressEvent(QKeyEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;

  private:
    void aceptar_click();
    void cerrar();
};

// The open chooser, or nullptr.
frm_ciudades* frm_ciudades_abierta();
// Opens the chooser, or brings the open one to the front. It closes with the project
// window that opened it.
frm_ciudades* mostrar_frm_ciudades();
// Shows the open chooser's current city in its value boxes.
void mostrar_ciudad_elegida();

}  // namespace calvidro
