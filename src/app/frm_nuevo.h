#pragma once
// The project-data window, where every project road starts. Its caption is its mode:
// a caller sets one of the four mode texts and then prepares the window.

#include <QString>
#include <QWidget>

#include "app/modos_proyecto.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace calvidro {

namespace enlace {
class OrigenDatos;
class Navegador;
}  // namespace enlace

class frm_nuevo : public QWidget {
    Q_OBJECT
  public:
    explicit frm_nuevo(QWidget* parent = nullptr);
    ~frm_nuevo() override;

    // Prepares the window for the mode in its caption (see preparar_frm_nuevo).
    void preparar();
    // Closes the window, its child-window frame included; with no step of the road left
    // open, the main menu comes back.
    void cerrar();

    // The rows of the mode; the shown project is the current row.
    enlace::OrigenDatos* ado_nuevoproyecto;
    QFrame* fra_navegador;
    enlace::Navegador* navegador;

    QLabel* Label1;
    QLineEdit* txt_nproyecto;
    QLabel* Label2;
    QLineEdit* txt_fecha;
    QLabel* Label3;
    QLineEdit* txt_ref;
    QLabel* Label4;
    QLineEdit* txt_cliente;
    QLabel* Label5;
    QLineEdit* txt_situacion;
    QPushButton* cmd_eligeciudad;
    QLabel* Label6;
    QLineEdit* txt_proyectista;
    QPushButton* cmd_elegirproyectista;
    QLabel* Label7;
    QToolButton* cmd_aceptar;
    QToolButton* cmd_eliminarproyecto;
    QFrame* Line1;
    QToolButton* cmd_modificar;
    QToolButton* cmd_buscarproyecto;
    QToolButton* cmd_duplicar;
    QLabel* img_logo;
    QLineEdit* txt_tipoproyecto;
    QLineEdit* txt_tipocalculocargas;
    QPlainTextEdit* txt_observaciones;
    QLabel* img_bombilla;

    // The number shown when "Modificar datos" was pressed.
    QString nproyectoamodificar;

    // Ends the editing of a stored project's data: the boxes locked again, the
    // navigator and the other actions usable.
    void actualizardatosproyecto();
    // Whether the city in the city box has a climate row.
    bool existe_ciudad_en_bd() const;
    // Whether the project shown has a budget line.
    bool hay_presupuesto_hecho() const;

  protected:
    void closeEvent(QCloseEvent* ev) override;
    bool eventFilter(QObject* o, QEvent* ev) override;

  private:
    void cmd_aceptar_click();
    void cmd_modificar_click();
    void cmd_eliminarproyecto_click();
    void cmd_duplicar_click();
    void siguiente_fila_nueva(bool presupuesto);
    void siguiente_cargar_proyecto();
    void siguiente_ver_presupuesto();
    bool faltan_datos(bool presupuesto, bool con_ciudad);
    bool numero_no_valido(const QString& numero_actual);
    QString numero_escrito();
    bool referencia_larga();
    void tomar_proyecto(bool con_ciudad);
    bool guardar_fila();
    bool al_salir_nproyecto();
    bool al_salir_ref();
    void habilitar_para(const QString& modo);
    // The project shown is no longer stored under its number (another user deleted or
    // renumbered it): says so and lists the projects as stored now, closing the window when
    // none is left.
    bool proyecto_desaparecido();
    // The message of a mode that lists no project; the window then closes.
    void avisar_lista_vacia(const QString& modo);
    // Closes the window for the step that opens next: the main menu stays closed.
    void cerrar_hacia_paso();

    bool hacia_paso_ = false;
};

// The open window, or nullptr.
frm_nuevo* frm_nuevo_abierta();
// The open window, loaded first when it is not open.
frm_nuevo* cargar_frm_nuevo();

// Prepares the open window for the mode in its caption: reads the mode's rows again,
// sets what may be used, and shows a new row or the oldest stored one. A caption that
// is no mode leaves the window unchanged.
void preparar_frm_nuevo();
// Whether the number in the number box is taken; sets num_proyecto_existe and, when it
// is, says so and gives the focus back to the box.
void comprobar_num_proyecto();

// The four project entries of the menus: sets the caption (loading and showing the
// window when it is not open) and prepares the window.
void entrada_proyecto(const QString& modo);

}  // namespace calvidro
