#pragma once
// The extended heat-load step: the rooms of the open project on the left and, for the
// room chosen, one of three panels (walls, floor and ceiling, other characteristics) that
// edit its record. A change of room saves the room left first; "&Calcular y Ver Informe"
// saves and computes every room into Temporal.

#include <QVariant>
#include <optional>
#include <vector>

#include "loads/cargas_local.h"
#include "recorrido/paso_asistente.h"

class QGroupBox;
class QTableView;
class QToolButton;

namespace calvidro {

namespace enlace {
class OrigenDatos;
}
class PanelMuros;
class PanelSueloTecho;

// A panel of the window: shown each room's record as it is brought in, and asked for
// what it shows before every save.
class PanelCargas {
  public:
    virtual ~PanelCargas() = default;
    // nuevo: a record just made with a new room's values, not stored yet.
    virtual void mostrar_registro(const CargasLocal& r, bool nuevo) = 0;
    virtual void recoger_registro(CargasLocal& r) = 0;
};

class frm_cargas : public PasoAsistente {
    Q_OBJECT
  public:
    static constexpr int ancho_twips = 14610;
    static constexpr int alto_twips = 8340;

    explicit frm_cargas(QWidget* parent = nullptr);
    ~frm_cargas() override;

    // Reads the open project's rooms and board and brings in the first room's record.
    // Throws bd::ErrorBd.
    void preparar();

    // Panels are told of every record brought in, the one shown included. Not owned.
    void anadir_panel(PanelCargas* panel);

    // Whether a room is shown (a project without rooms shows none).
    bool hay_local() const { return actual_.has_value(); }
    // The record of the room shown, as the panels last handed it.
    const CargasLocal& registro() const { return actual_->registro; }
    CargasLocal& registro() { return actual_->registro; }
    // Height of the room shown (m), which its wall areas follow.
    double altura_local() const { return actual_ ? actual_->altura_m : 0; }

    // The project's insulation board as last read ("Sin placa aislante" when it has none),
    // and as stored then, which a change of it is compared with.
    QString placa() const;
    const QVariant& placa_leida() const { return placa_leida_; }
    void establecer_placa(const QString& placa) { placa_leida_ = placa; }
    // Reads the board again as stored now. Throws bd::ErrorBd.
    void releer_placa();

    // Saves the room shown with what the panels show; false (the user told) when it
    // could not be saved. True with no room shown.
    bool guardar_caracteristicas_local();

    QGroupBox* Frame1;
    enlace::OrigenDatos* ado_listalocales;
    QTableView* data_listalocales;
    QToolButton* cmd_anterior;
    QGroupBox* frm_muros;
    QGroupBox* frm_suelotecho;
    QGroupBox* frm_otras;
    QToolButton* cmd_cerramientos;
    QToolButton* cmd_suelotecho;
    QToolButton* cmd_otras;
    QToolButton* cmd_ayuda;
    QToolButton* cmd_calcular;
    PanelMuros* panel_muros;
    PanelSueloTecho* panel_suelotecho;  // also the room's other characteristics

    // True while closing the window means leaving the project.
    bool sale_desde_x = true;

  protected:
    void closeEvent(QCloseEvent* ev) override;

  private:
    void preparar_data_locales();
    void cambio_de_local(int fila);
    // Brings in the record of the grid's current room; false (the user told) on failure.
    bool cargar_local_actual();
    void mostrar_panel(QGroupBox* panel);
    void habilitar_paneles();
    void ayuda();
    void calcular();
    void anterior();

    // After a save refused over another user's change: the room's record as stored now.
    void mostrar_guardado();

    std::optional<RegistroDeLocal> actual_;
    std::vector<PanelCargas*> paneles_;
    QVariant placa_leida_;
    bool volviendo_ = false;  // moving the grid back to a room whose save failed
};

// The open window, or nullptr.
frm_cargas* frm_cargas_abierta();
// Shows the window on the open project (brought to the front when already open).
// nullptr when the project's rooms cannot be read; the user has been told.
frm_cargas* abrir_frm_cargas();

}  // namespace calvidro
