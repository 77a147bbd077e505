#pragma once
// The wet rooms of a plumbing project, the first step of its road: the building type,
// then each wet room with its number, type and distribution. The boxes show the current
// row of ado_ch; the grid lists the rooms and chooses the one shown.

#include <QString>

#include "plumbing/locales_fonta.h"
#include "recorrido/paso_asistente.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTableView;
class QToolButton;

namespace calvidro {

class CajaNumero;

namespace enlace {
class FilaMostrada;
class OrigenDatos;
}  // namespace enlace

class frm_definir_ch : public PasoAsistente {
    Q_OBJECT
  public:
    explicit frm_definir_ch(QWidget* parent = nullptr);
    ~frm_definir_ch() override;

    static constexpr int ancho_twips = 13350;
    static constexpr int alto_twips = 7740;

    // Reads the wet rooms of the project in num_proyecto_actual: the first one is shown,
    // or a new room 1 when there is none. False when they could not be read (the user
    // has been told).
    bool preparar();
    QString proyecto() const { return proyecto_; }

    void rellenar_cmb_tipo_edif();
    void rellenar_cmb_tipo_ch();
    void preparar_data_locales();
    void bloquear_opt_col();
    // The room number is a number within its range, or the one the room is stored with.
    bool datos_correctos() const;
    // The number of the room shown as stored; nothing for a new room.
    std::optional<double> numero_guardado() const;
    // Starts a new wet room, not stored: the next number, the types the lists stand on,
    // "Tes".
    void nuevo_local();
    // Stores the room shown with the flows of its type. False when it was refused (the
    // user has been told why).
    bool guarda_local();
    // The room shown, as the boxes hold it.
    LocalFonta local_mostrado() const;

    // True while closing the window means leaving the project.
    bool sale_desde_x = true;

    enlace::OrigenDatos* ado_ch;
    enlace::OrigenDatos* ado_tipos_edif;
    enlace::OrigenDatos* ado_tipos_ch;

    QLabel* Label1;
    QLabel* Label2;
    QToolButton* cmd_hs4;
    QLabel* img_logo;
    QLabel* Label3;
    QComboBox* cmb_tipo_edif;
    QLineEdit* txt_tipo_edif;
    QLabel* Label4;
    CajaNumero* txt_local;
    QLabel* Label5;
    QComboBox* cmb_tipo_ch;
    QLineEdit* txt_tipo_ch;
    QLabel* Label6;
    QRadioButton* opt_tes;
    QRadioButton* opt_col;
    QLineEdit* txt_distrib;
    QLineEdit* txt_idlocal;
    QLineEdit* txt_nproyecto;
    QTableView* data_ch;
    QToolButton* cmd_nuevo;
    QToolButton* cmd_sgte;
    QTabBar* tabs_ch;
    QFrame* fr_b;
    QFrame* fr_c;
    QFrame* fr_o;

  protected:
    void closeEvent(QCloseEvent* ev) override;
    bool eventFilter(QObject* o, QEvent* ev) override;

  private:
    void cmd_nuevo_click();
    void cmd_sgte_click();
    void cmd_hs4_click();
    void tabs_ch_click(int pestana);
    bool al_salir_local();

    // Stores the room shown: a stored one compared with the row as read, a new one
    // under the id the table gives it.
    QString guardar_mostrado(long long* id_guardado = nullptr);
    // The room shown as it was read, for a stored one; nothing for a new one.
    bd::FilaLeida leida_mostrada() const;
    // The room left behind through the grid: stored when its number is one.
    bool dejar_local();
    // Stores the room shown when it can be, without a word when it cannot (leaving).
    void guardar_al_salir();

    QString proyecto_;
    enlace::FilaMostrada* mostrada_;
};

// The open window, or nullptr.
frm_definir_ch* frm_definir_ch_abierta();

}  // namespace calvidro
