#pragma once
// The rooms of the open project, entered floor by floor: the first step after the
// project data. Every box shows one column of the current row of ado_local; the grid
// beside them lists the rooms and chooses the one shown.

#include <QString>
#include <QVariant>
#include <QVector>

#include "catalogues/entrada_tipo_locales.h"
#include "loads/locales.h"
#include "recorrido/paso_asistente.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace calvidro {

class CajaNumero;

namespace enlace {
class FilaMostrada;
class OrigenDatos;
}  // namespace enlace

class frm_local : public PasoAsistente, public LocalesConTipologias {
    Q_OBJECT
  public:
    explicit frm_local(QWidget* parent = nullptr);
    ~frm_local() override;

    static constexpr int ancho_twips = 10755;
    static constexpr int alto_twips = 7455;

    // Reads the rooms of the project in num_proyecto_actual: the first one by id_local
    // is shown, or a new room when the project has none. False when they could not be
    // read (the user has been told).
    bool preparar();

    // Called by the room-type catalogue when it closes after being opened from here.
    QWidget* ventana_locales() override { return this; }
    void desenlazar_cmb_tipo_locales() override;
    void rellenar_combo_tipologias() override;

    void rellenar_cmb_tipo_pavimento();
    void preparar_data_locales();
    // Starts a new room, not stored, continuing the numbering of the room shown.
    void nuevo_local();
    // The volume box from the area and the height; when either is no number the focus
    // goes to that box and the result is false.
    bool calculo_volumen();
    // Completeness test of the room shown.
    bool datos_correctos() const;
    // Whether the room shown is a new one holding just what the program gave it when it
    // started it (a value typed and put back included): no room of the user's.
    bool nuevo_sin_tocar() const;
    // Stores the room shown with its extended-load inputs and reads the rooms again.
    // False when it could not be stored (the user has been told why).
    bool guarda_local();

    // The room shown, as its row holds it.
    Local local_mostrado() const;
    // The project whose rooms are shown.
    QString proyecto() const { return proyecto_; }
    // The rooms shown carry the project's new number from now on.
    void proyecto_renumerado(const QString& numero) override;

    // -1 while closing the window means leaving the project; 0 once moving on.
    int sale_desde_x = -1;

    enlace::OrigenDatos* ado_local;
    enlace::OrigenDatos* ado_tipologias;
    enlace::OrigenDatos* ado_pavimentos;

    QGroupBox* fra_local;
    QLabel* lbl_planta;
    QLineEdit* txt_planta;
    QLabel* lbl_local;
    QLineEdit* txt_local;
    QLabel* lbl_denominacion;
    QLineEdit* txt_denominacion;
    QLabel* lbl_tipologia;
    QComboBox* cmb_tipologias;
    QLineEdit* txt_tipologia;
    QPushButton* cmd_nuevotipolocal;
    QLabel* lbl_temp_interior;
    CajaNumero* txt_temp_interior;
    QLabel* lbl_unidad_temp;
    QLabel* lbl_pavimento;
    QComboBox* cmb_tipo_pavimento;
    QLineEdit* txt_tipo_pavimento;
    QLabel* lbl_r_pavimento;
    CajaNumero* txt_r_pavimento;
    QLabel* lbl_superficie;
    CajaNumero* txt_superficie;
    QLabel* lbl_unidad_superficie;
    QLabel* lbl_altura;
    CajaNumero* txt_altura;
    QLabel* lbl_unidad_altura;
    QLabel* lbl_volumen;
    CajaNumero* txt_volumen;
    QLabel* lbl_unidad_volumen;
    QLabel* lbl_supmuebles;
    CajaNumero* txt_supmuebles;
    QLabel* lbl_unidad_supmuebles;
    QLineEdit* txt_idlocal;
    QLineEdit* txt_nproyecto;
    QLineEdit* txt_wc;
    QCheckBox* chk_wc;
    CajaNumero* txt_largo;
    CajaNumero* txt_ancho;
    QToolButton* cmd_nuevo;
    QLabel* img_bombilla;

    QGroupBox* fra_listado;
    QTableView* data_locales;
    QToolButton* cmd_sgte;

  protected:
    void closeEvent(QCloseEvent* ev) override;
    bool eventFilter(QObject* o, QEvent* ev) override;

  private:
    void cmd_nuevo_click();
    void cmd_sgte_click();
    // What the room shown lacks, named, for the step's refusal.
    QString mensaje_incompleto() const;
    void img_bombilla_click();
    void ayuda_contextual(QLineEdit* caja, const QString& campo);
    void eliminar_local_elegido();
    void tipo_elegido(const QString& tipo);
    void pavimento_elegido(const QString& pavimento);

    // Box checks when the focus leaves; true when the focus was given back.
    bool al_salir_planta();
    bool al_salir_local();
    bool al_salir_superficie();
    bool al_salir_supmuebles();
    bool al_salir_temp_interior();
    bool al_salir_r_pavimento();
    bool al_salir_altura();
    // A refused box keeps the focus; what the user does next waits until it is mended.
    bool rechazar(QLineEdit* caja, const QString& mensaje);
    // Whether the box's check lets its text through, without acting on it.
    bool acepta(const QLineEdit* caja) const;
    // The focus is in a box that refuses its text: the check has kept the user there.
    bool hay_caja_rechazada() const;
    // The temperature and resistance of the room shown, before it is stored.
    bool rangos_correctos();

    // Before a step acts on the project: false when another user deleted or renumbered
    // it, which is told once, and the window lets the user out to the main menu.
    bool proyecto_presente();
    // The project is gone: the window closes storing nothing and the main menu is back.
    void dejar_sin_proyecto();
    bool sin_proyecto_ = false;

    // The room left behind through the grid: stored when complete, else let go on Yes
    // (without a question when nobody typed into it).
    bool dejar_local();
    bool descartar_incompleto();
    // Whether the project has a stored room among those listed.
    bool hay_guardados() const;
    Local local_de_fila(int fila) const;
    bool completo(int fila) const;
    // Stores the room shown when it is complete, without a word otherwise (leaving).
    void guardar_si_se_puede();
    // Stores the room shown: a stored one compared with the row as it was read.
    QString guardar_mostrado();
    // The room shown as it was read, for a stored one; nothing for a new one.
    ColumnasLeidas leida_mostrada() const;

    QString proyecto_;
    enlace::FilaMostrada* mostrada_;
    // The values the program gave the last new room it started, by column.
    QVector<QVariant> valores_de_nuevo_;
    // The new room shown holds the number the program offered: nobody has typed one.
    bool numero_ofrecido_ = false;
    // A floor typed for the new room: while its number is the one offered, the number
    // follows to the one after that floor's highest.
    void planta_escrita(const QString& texto);
};

// The open window, or nullptr.
frm_local* frm_local_abierta();
// The open window, or a new one not yet shown nor prepared.
frm_local* cargar_frm_local();

}  // namespace calvidro
