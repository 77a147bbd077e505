#pragma once
// "Elegir Base de datos": points the program at the two databases of a folder of the
// user's choice (a shared network folder, say) or back at its own local ones.

#include <QString>
#include <QWidget>

class QCloseEvent;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace calvidro {

class frm_conectar : public QWidget {
    Q_OBJECT
  public:
    explicit frm_conectar(QWidget* parent = nullptr);

    QFrame* Frame1;
    QLabel* img_logo;
    QLabel* lbl_atencion;
    QLabel* lbl_aviso;
    QToolButton* cmd_red;
    QFrame* Frame2;
    QToolButton* cmd_local;
    // Leaves the connection as it is.
    QPushButton* cmd_cancelar;

    // True until a choice is made: till then the window closes only while a database is
    // connected (it keeps that connection).
    bool sale_desde_x = true;

  protected:
    void closeEvent(QCloseEvent* ev) override;

  private:
    void red_click();
    void local_click();
    void elegir(const QString& carpeta, const QString& texto_exito, const QString& texto_panel);
};

// The open window, or nullptr.
frm_conectar* frm_conectar_abierta();
// Shows the window, or brings the open one to the front.
frm_conectar* mostrar_frm_conectar();

}  // namespace calvidro
