#pragma once
// The last step of a plumbing project: its two reports, back to the branch lengths, or
// on to the budget. No close box and no question: only its buttons leave it (and a
// project another user took away, which closes the steps).

#include "recorrido/paso_asistente.h"

class QFrame;
class QGroupBox;
class QLabel;
class QToolButton;

namespace calvidro {

class frm_calculando_fonta : public PasoAsistente {
    Q_OBJECT
  public:
    explicit frm_calculando_fonta(QWidget* parent = nullptr);
    ~frm_calculando_fonta() override;

    static constexpr int ancho_twips = 5340;
    static constexpr int alto_twips = 4830;

    QGroupBox* fr_informes;
    QToolButton* cmd_memoria;
    QFrame* Line1;
    QToolButton* cmd_resumenmontantes;
    QLabel* Label1;
    QGroupBox* fr_pasos;
    QToolButton* cmd_atras;
    QToolButton* cmd_presupuesto;

  private:
    // The project still stored and its deleted wet rooms told and left out; false (told)
    // when the project is gone or cannot be read.
    bool proyecto_al_dia();
    void cmd_atras_click();
    void cmd_presupuesto_click();
};

frm_calculando_fonta* frm_calculando_fonta_abierta();

}  // namespace calvidro
