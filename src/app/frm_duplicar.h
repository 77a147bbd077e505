#pragma once
// The duplication window: creates a new project under a new number from a stored one,
// either its rooms alone or its whole design. The new project is not opened.

#include <QFont>
#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace calvidro {

class frm_duplicar : public QWidget {
    Q_OBJECT
  public:
    explicit frm_duplicar(QWidget* parent = nullptr);
    ~frm_duplicar() override;

    QLabel* Label1;
    QGroupBox* fra_origen;  // "Proyecto a duplicar"
    QLabel* lbl_nproyecto_origen;
    QGroupBox* fra_destino;  // "Elige el nuevo número de proyecto"
    QLineEdit* txt_nproyecto_destino;
    QGroupBox* fra_datos;  // "Elige los datos a duplicar"
    QRadioButton* opt_locales;
    QRadioButton* opt_locales_circuitos;
    QRadioButton* opt_todo;  // never shown
    QLabel* lbl_pb;
    QLabel* img_bombilla_sr;
    QProgressBar* pb_duplicando;
    QToolButton* cmd_cancelar;
    QToolButton* cmd_duplicar;
    QPushButton* cmd_otras;

    // One below the first room id of the last copy.
    long long id_local_inicio = 0;

    // Whether a stored project already holds the new number.
    bool existe_nproyecto_destino() const;
    void cerrar();

  protected:
    bool eventFilter(QObject* o, QEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;

  private:
    void duplicar_click();
    void otras_click();
};

// The bold number font both duplication windows show the project number and the count in.
QFont letra_numero();

// The open window, or nullptr.
frm_duplicar* frm_duplicar_abierta();
// Shows the window (or brings the open one to the front) with the source number and,
// as the new number to be changed, the same number.
frm_duplicar* mostrar_frm_duplicar(const QString& num_proyecto);

}  // namespace calvidro
