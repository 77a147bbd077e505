#pragma once
// The room multiplication window: adds to a project a number of copies of all its
// rooms, within the same project, for buildings with similar dwellings.

#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;
class QProgressBar;
class QToolButton;

namespace calvidro {

class CajaNumero;

class frm_duplicar2 : public QWidget {
    Q_OBJECT
  public:
    explicit frm_duplicar2(QWidget* parent = nullptr);
    ~frm_duplicar2() override;

    QLabel* Label1;
    QGroupBox* fra_origen;  // "Proyecto a duplicar"
    QLabel* lbl_nproyecto_origen;
    QGroupBox* fra_cantidad;  // "Cantidad de duplicados"
    CajaNumero* txt_cantidad;
    QLabel* lbl_pb;
    QProgressBar* pb_duplicando;
    QToolButton* cmd_cancelar;
    QToolButton* cmd_duplicar;

    void cerrar();

  protected:
    void closeEvent(QCloseEvent* ev) override;

  private:
    void duplicar_click();

    // The count last accepted, given back when a typed one is refused.
    QString cantidad_valida_ = QStringLiteral("3");
};

// The open window, or nullptr.
frm_duplicar2* frm_duplicar2_abierta();
// Shows the window, loading it first when it is not open; a new window shows the open
// project's number until its opener writes the number to work on.
frm_duplicar2* mostrar_frm_duplicar2();

}  // namespace calvidro
