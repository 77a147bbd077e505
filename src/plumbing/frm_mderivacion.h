#pragma once
// The branch lengths of a plumbing project, its second step: for every wet room the
// metres of branch from the riser to the room, kept in locales_fonta as typed. Moving on
// copies the project's wet rooms into the working table of the results.

#include <QVariant>

#include "recorrido/paso_asistente.h"

class QLabel;
class QGroupBox;
class QTableView;
class QToolButton;

namespace calvidro {

namespace enlace {
class OrigenDatos;
}

class frm_mderivacion : public PasoAsistente {
    Q_OBJECT
  public:
    explicit frm_mderivacion(QWidget* parent = nullptr);
    ~frm_mderivacion() override;

    static constexpr int ancho_twips = 11415;
    static constexpr int alto_twips = 7920;

    // Reads the open project's wet rooms. False (the user told) when they cannot be read.
    bool cargar();
    QString proyecto() const { return proyecto_; }
    void preparar_data_ch();
    // True when the project has a wet room and every one has a length.
    bool distancias_validadas() const;
    // Why the step cannot move on (no wet room, or the first room without a length), or
    // an empty text.
    QString motivo_distancias() const;
    // Refills the working table with the project's wet rooms and marks the plumbing
    // calculation as done. False (the user told) when it could not be written.
    bool rellenar_temporal_locales_fonta();

    // A typed length was refused; told once the cell's editor has closed.
    void longitud_rechazada();

    // True while closing the window means leaving the project.
    bool sale_desde_x = true;

    QLabel* Label8;
    QToolButton* cmd_esqayuda;
    QGroupBox* fr_locales;
    QTableView* data_ch;
    enlace::OrigenDatos* ado_ch;
    QGroupBox* fr_botones;
    QToolButton* cmd_anterior;
    QToolButton* cmd_siguiente;

  private:
    // Writes what was typed in the grid; false (the user told) when it could not be.
    bool guardar_longitudes();
    void avisar_longitud_rechazada();
    void cmd_siguiente_click();
    void cmd_anterior_click();

    QString proyecto_;
    bool rechazo_pendiente_ = false;
    QVariant local_rechazado_;  // the number of the room whose typed length was refused
};

// Shows the branch lengths of the open project. False when no project is open or its
// wet rooms cannot be read.
bool abrir_frm_mderivacion();
frm_mderivacion* frm_mderivacion_abierta();

}  // namespace calvidro
