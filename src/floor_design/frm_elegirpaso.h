#pragma once
// The pitch and circuit dialog of the design screen: for the room it was opened on, the
// user changes the pitch, the number of circuits, the distance to the collector and the
// collector, and has the room's circuits recalculated. Not modal: the screen stays usable.

#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/hecho_con/circuitos.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace calvidro {

class CajaNumero;
enum class CampoElegirPaso;

class frm_elegirpaso : public QWidget {
    Q_OBJECT
  public:
    explicit frm_elegirpaso(QWidget* parent = nullptr);

    static constexpr int ancho_twips = 8400;
    static constexpr int alto_twips = 7965;

    // Reads the hand-over of the application state (room, pitch, distance, collector,
    // count), the room as stored with its circuits, its name and the pitches of the
    // project's board. False (the user told) when the database cannot be read.
    bool cargar();
    // "Aplicar cambios": checks the values, recalculates the room it was opened for and
    // closes; a refused value or design keeps the dialog with its values. A room, circuits
    // or supply temperature another user changed since the dialog read them are told,
    // named, and nothing is applied: the dialog reads them again and shows the stored
    // distance and circuits, from which the next "Aplicar cambios" recalculates.
    void cmd_aceptar_click();

    // The room the dialog was opened for, whichever room the screen shows now.
    int32_t id_local() const { return id_local_; }

    QLabel* lbl_texto;
    QGroupBox* fra_paso;
    QLabel* lbl_paso;
    QComboBox* cmb_paso;
    QLabel* img_paso;
    QLabel* lbl_ncircuitos;
    CajaNumero* txt_ncircuitos;
    QLabel* img_circuitos;
    QGroupBox* fra_distancia;
    QLabel* lbl_distancia_texto;
    QLabel* lbl_distancia;
    CajaNumero* txt_dist_a_colector;
    QLabel* img_dacolector;
    QGroupBox* fra_colector;
    QLabel* lbl_colector_texto;
    QLabel* lbl_colector;
    CajaNumero* txt_ncolector;
    QLabel* img_ncol;
    QLineEdit* txt_nuevost;
    QPushButton* cmd_aceptar;

  Q_SIGNALS:
    // The room's circuits were replaced: a screen showing that room binds its grid again.
    void local_recalculado(int32_t id_local);

  protected:
    void keyPressEvent(QKeyEvent* ev) override;
    bool eventFilter(QObject* o, QEvent* ev) override;

  private:
    // A box left with a value the dialog would refuse: told as "&Aplicar cambios" tells it,
    // the value before back. True when refused.
    static bool al_salir_de_caja(CajaNumero* caja, CampoElegirPaso campo);
    QWidget* caja_de(CampoElegirPaso campo) const;

    // The room another user changed, read again: the boxes of what changed show it as
    // stored. Throws bd::ErrorBd.
    void volver_a_leer();

    int32_t id_local_ = 0;
    int16_t n_circuitos_actual_ = 0;
    int16_t n_colector_actual_ = 0;
    std::optional<EntradasLocal> de_;  // the room and its circuits as the dialog read them
    // Its circuits were out of date against the room as read: the dialog's design from that
    // room mends them.
    bool desfasados_leidos_ = false;
};

// The open dialog, or nullptr.
frm_elegirpaso* frm_elegirpaso_abierta();

// Opens the dialog with the hand-over values of the application state, or brings the
// open one to the front as it is. The dialog, or nullptr when it could not be read.
frm_elegirpaso* abrir_frm_elegirpaso();

// Closes the dialog without applying anything (the design screen closes).
void cerrar_frm_elegirpaso();

// "Modificar circuitos y Recalcular" of the design screen for the room shown, with the
// grid's current circuit: hands the room's values to the dialog and opens it, or refuses
// with a message (an annulled circuit, no circuits). The thermal drop goes back to 5 K
// either way. The dialog, or nullptr when it was refused.
frm_elegirpaso* modificar_circuitos_y_recalcular(int32_t id_local, long long id_circuito_actual);

}  // namespace calvidro
