#pragma once
// The heat-load results step: a crossroads after the loads, from which the user prints
// them and moves on, or goes back to the window of the project's method.

#include <functional>
#include <optional>

#include "loads/temporal.h"
#include "recorrido/paso_asistente.h"

class QGroupBox;
class QToolButton;

namespace calvidro {

// The window that shows the results step; it decides which report buttons are enabled.
enum class LlegadaCalculando {
    tabulado,    // the tabulated method's "Siguiente"
    manual,      // the hand-typed method's "&Siguiente"
    ampliado,    // the extended method's calculation
    distancias,  // back from the collector distances
};

struct BotonesInforme {
    bool completo = true;  // "&Ver Informe Completo", the wall-by-wall report
    bool resumen = true;   // "Ver &Resumen de Cargas Térmicas "
};
// The full report exists only after the extended method: enabled when coming from it,
// or back from the distances of a project whose stored method is the extended one.
BotonesInforme botones_informe(LlegadaCalculando desde, std::optional<MetodoCalculo> metodo);

class frm_calculando : public PasoAsistente {
    Q_OBJECT
  public:
    explicit frm_calculando(QWidget* parent = nullptr);
    ~frm_calculando() override;

    // Enables the report buttons as the caller asks (the full report only once it exists).
    void habilitar_informes(const BotonesInforme& b);

    QGroupBox* Frame1;
    QToolButton* cmd_informecompleto;
    QToolButton* cmd_resumen;
    QGroupBox* Frame2;
    QToolButton* cmd_atras;
    QToolButton* cmd_siguiente;

    // True while closing the window means leaving the project.
    bool sale_desde_x = true;

  private:
    void anterior();
    // Goes on to the collector distances; should their window not open, the user stays.
    void siguiente();
};

// The end of a heat-load method's step: `rellenar` fills Temporal and returns the refusal
// message, or an empty text. A refusal or a failing database is told and the step stays;
// otherwise the step (whose leave flag is sale_desde_x) closes without the question and
// the results step opens as arriving from `desde`. True when it moved on.
// Tells the user when the loads just computed are for a city another user stored in
// place of `antes`, the one the session held.
void avisar_ciudad_cambiada(const QString& antes);

bool pasar_a_resultados(PasoAsistente& paso, bool& sale_desde_x, LlegadaCalculando desde,
                        const std::function<QString()>& rellenar);

// The open window, or nullptr.
frm_calculando* frm_calculando_abierta();
// Shows the results step (brought to the front when already open) with the report
// buttons of the caller.
frm_calculando* abrir_frm_calculando(LlegadaCalculando desde);

}  // namespace calvidro
