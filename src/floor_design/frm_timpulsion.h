#pragma once
// The design screen: the rooms of the project one at a time, in floor and room order, each
// with its circuits at the project's supply temperature. A room without circuits gets its
// first proposal when it is shown; the user raises or lowers the temperature of the room
// shown, annuls circuits where pipes pass and types their collectors.

#include <cstdint>
#include <map>
#include <optional>

#include "floor_design/pantalla_diseno.h"
#include "floor_design/recalculo_desfasado.h"
#include "recorrido/paso_asistente.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace calvidro {

namespace enlace {
class OrigenDatos;
}

class frm_timpulsion : public PasoAsistente {
    Q_OBJECT
  public:
    explicit frm_timpulsion(QWidget* parent = nullptr);
    ~frm_timpulsion() override;

    // Reads the project's rooms and shows the first one with its circuits as stored. False
    // (the user told) when the rooms cannot be read.
    bool cargar();
    // Once the window is on screen: tells the rooms out of date, then proposes or
    // recalculates the room shown, so that its old circuits are behind every question.
    void disenar_al_mostrarse();
    // The focus in sight once opened: on the grid's current circuit, or on the first control
    // when the room shown has no circuits.
    void foco_al_abrir();

    // The room on screen; 0 without one.
    int32_t id_local_mostrado() const;
    // Its highest floor surface temperature, °C.
    double tsmax_c() const { return tsmax_c_; }
    // The supply temperature in the box, °C.
    int impulsion_elegida() const;
    // Reads the circuits of the room on screen again, keeping the current circuit when it
    // is still there.
    void refrescar_circuitos();
    // The grid's current circuit; nothing when the room has no circuit.
    std::optional<CircuitoActual> circuito_actual() const;

    // "Modificar circuitos y Recalcular": the pitch dialog for the room shown.
    void modificar_circuitos();
    // "&Siguiente Paso".
    void siguiente_paso();

    void preparar_data_circuitos();
    // Fills the two boxes of the most unfavourable rooms and sizes them to their texts.
    void mostrar_local_mas_desfavorable();

    enlace::OrigenDatos* ado_locales;
    enlace::OrigenDatos* ado_circuitos;

    QGroupBox* fra_desfav1;
    QLabel* lbl_plantadesfav;
    QLabel* lbl_localdesfav;
    QLabel* lbl_denomdesfav;
    QGroupBox* fra_desfav2;
    QLabel* lbl_plantadesfav2;
    QLabel* lbl_localdesfav2;
    QLabel* lbl_denomdesfav2;
    QFrame* fra_vacio;
    QLabel* lbl_oculta;
    QLabel* img_cabecera;

    QGroupBox* fra_impulsion;
    QPushButton* cmd_menos;
    QLineEdit* txt_timpulsion_elegida;
    QPushButton* cmd_mas;
    QLabel* img_bombilla;
    QLabel* lbl_st;
    QCheckBox* chk_fijarpaso;

    QGroupBox* fra_local;
    QLineEdit* txt_idlocal;
    QLineEdit* txt_wc;
    QLineEdit* txt_tipolocal;
    QLabel* lbl_planta;
    QLabel* lbl_local;
    QLabel* lbl_denom;
    QLabel* lbl_m2;
    QLabel* lbl_m2muebles;
    QLabel* lbl_w;
    QLabel* lbl_tambiente;
    QLabel* lbl_tsmax;
    QLabel* lbl_rpav;
    QPushButton* cmd_antlocal;
    QPushButton* cmd_sgtelocal;

    QLabel* img_tubo;
    QLabel* lbl_tubo;
    QLabel* img_placa;
    QLabel* lbl_placa;

    QGroupBox* fra_circuitos;
    QTableView* data_circuitos;
    QLineEdit* txt_id_local_circuitos;
    QLabel* lbl_asterisco;
    QLabel* lbl_desfasado;  // the room's circuits were recalculated, or are out of date
    QPushButton* cmd_detallescircuitos;
    QLabel* lbl_vermas;
    QPushButton* cmd_anular;

    QToolButton* cmd_anterior;
    QLabel* img_logo;
    QToolButton* cmd_sgte;

    // True while closing the window means leaving the project.
    bool sale_desde_x = true;

  private:
    // Read but not yet designed: the window is not on screen yet.
    bool sin_disenar_ = false;
    // Why each room the opening notice named could not be recalculated yet: the first room
    // shown is not refused a second time for the same reason.
    std::map<long long, QString> dichos_al_abrir_;

  protected:
    bool event(QEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;
    bool eventFilter(QObject* o, QEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;

  private:
    // The room of the list's current row, its circuits and its visited mark.
    void mostrar_local(bool al_abrir);
    // Its surfaces, load, temperatures and covering as stored, over the working table's.
    void mostrar_local_guardado(long long id_local);
    // Before an action: true while the project and the rooms on screen are still stored.
    // Rooms another user deleted are told, taken out and the rooms read again (the one
    // shown kept when it is still there); a project deleted or renumbered is told.
    bool locales_al_dia();
    void limpiar_local();
    // Proposes the circuits of a room that has none; false (the user told) when refused.
    bool proponer_circuitos();
    // The room's circuits designed again because its data changed since, keeping what the
    // user set where it applies and asking first when something of it would be lost; false
    // when refused or not wanted, and they stay out of date.
    bool recalcular_desfasado();
    // Tells, in one box, the rooms out of date with what changed in each and, room by room,
    // what their recalculation keeps of what the user set and what it would lose.
    void avisar_locales_desfasados();
    // False (the user told, unless the opening notice just did) when the room's loads on
    // screen no longer stand for the room or the project as stored.
    bool cargas_al_dia(long long id_local);
    // The box takes the supply temperature the project stores; false (the user told) when
    // another user had changed it. Throws bd::ErrorBd.
    bool impulsion_al_dia();
    // The same untold: the temperature the box takes when it changed. Throws bd::ErrorBd.
    std::optional<int> seguir_impulsion_guardada();
    // After a redesign refused because another user changed what it was planned from: the
    // box and the grid show what is stored now, and the text that tells the user so.
    QString tras_entradas_cambiadas(const ErrorEntradasCambiadas& err);
    // Asks before a redesign loses what the user set (Enter: No); true when nothing would
    // be lost or the user wants it. `a_impulsion`: a redesign of a room in date at that
    // supply temperature, which No leaves as it is for good.
    bool confirmar_perdidas(const LocalDiseno& local, const PlanRecalculo& plan,
                            std::optional<int> a_impulsion = std::nullopt);
    void mostrar_tubo_placa();
    // Another user may have chosen another pipe or board meanwhile: the design takes them
    // as stored, and so does this program from now on.
    void seguir_tubo_placa_guardados();
    void comprobar_placa();
    void local_completado();
    void local_siguiente();
    void local_recalculado(int32_t id_local);
    void local_anterior();
    void cambiar_impulsion(int paso);
    void anular();
    void teclear_colector(int n_colector);
    void reconsultar_circuitos(std::optional<long long> id_circuito);
    void ver_mas();
    void paso_anterior();
    // Reads the project's choices at the given temperature; nothing (the user told) when
    // they cannot be designed with.
    std::optional<ProyectoDiseno> proyecto_a(int temp_c, const LocalDiseno& local);
    void ajustar_desfavorables();

    double tsmax_c_ = 29;
    DesfavorablesMostrados desfavorables_;
};

// The open window, or nullptr.
frm_timpulsion* frm_timpulsion_abierta();

}  // namespace calvidro
