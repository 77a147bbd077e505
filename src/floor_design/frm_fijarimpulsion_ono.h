#pragma once
// The step that fixes the project's supply temperature before the room-by-room circuit
// design: three automatic policies from the two most unfavourable rooms, or the manual
// choice that keeps the stored temperature and the circuits.

#include "floor_design/impulsion.h"
#include "recorrido/paso_asistente.h"

class QFrame;
class QLabel;
class QToolButton;

namespace calvidro {

class frm_fijarimpulsion_ono : public PasoAsistente {
    Q_OBJECT
  public:
    explicit frm_fijarimpulsion_ono(QWidget* parent = nullptr);
    ~frm_fijarimpulsion_ono() override;

    QLabel* lbl_pregunta;
    QFrame* fra_automatico;
    QLabel* lbl_metodo;
    QToolButton* cmd_si_alta;
    QToolButton* cmd_si;
    QToolButton* cmd_si_baja;
    QLabel* lbl_manual;
    QLabel* lbl_revisar;
    QFrame* fra_manual;
    QToolButton* cmd_no;
    QToolButton* cmd_anterior;
    QLabel* img_bombilla_alta;
    QLabel* img_bombilla_45;
    QLabel* img_bombilla_baja;
    QLabel* img_bombilla_no;

  protected:
    bool eventFilter(QObject* o, QEvent* ev) override;

  private:
    void politica_automatica(PoliticaImpulsion politica);
    void seleccion_manual();
    void paso_anterior();
    // Opens the design screen with the temperature fixed; this step closes only when it
    // opened.
    void abrir_diseno(int temp_c, bool bloqueados);
};

// The open window, or nullptr.
frm_fijarimpulsion_ono* frm_fijarimpulsion_ono_abierta();

}  // namespace calvidro
