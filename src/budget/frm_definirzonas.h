#pragma once
// The regulation zone of each collector of the open project: a grid over the collectors
// (Temporal_Colectores) where only the zone is typed, a whole number. "Siguiente" goes on
// to the budget once every collector has its zone; "Anterior" back to the regulation
// dialog. A window of its own over the main window, without a close box.

#include <QWidget>

class QGroupBox;
class QLabel;
class QTableView;
class QToolButton;

namespace calvidro {

namespace enlace {
class OrigenDatos;
}
class Bombilla;

class frm_definirzonas : public QWidget {
    Q_OBJECT
  public:
    explicit frm_definirzonas(QWidget* parent = nullptr);

    static constexpr int ancho_twips = 7500;
    static constexpr int alto_twips = 6735;

    QLabel* Label2;
    QLabel* Label1;
    QGroupBox* fra_colectores;
    QTableView* data_colectores;
    enlace::OrigenDatos* ado_colectores;
    QToolButton* cmd_anterior;
    Bombilla* img_bombilla;
    QToolButton* cmd_siguiente;

    // Reads the collectors, by floor. False when they could not be read (told).
    bool cargar();
    void preparar_data_colectores();
    // At least one collector, and every one with a zone.
    bool zonas_validadas() const;

    void cmd_siguiente_click();
    void cmd_anterior_click();

  private:
    void zona_rechazada();
    bool guardar_zonas();
};

// Shows the window over the main window, centred in its client area.
frm_definirzonas* mostrar_frm_definirzonas();

}  // namespace calvidro
