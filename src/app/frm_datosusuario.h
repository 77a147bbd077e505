#pragma once
// The installer's company data and logo, printed by the reports.

#include <QSqlRecord>
#include <QString>
#include <QWidget>
#include <optional>

#include "app/datos_usuario.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace calvidro {

class frm_datosusuario : public QWidget {
    Q_OBJECT
  public:
    explicit frm_datosusuario(QWidget* parent = nullptr);
    ~frm_datosusuario() override;

    QLabel* Label6;
    QLabel* Label3;
    QLineEdit* txt_empresacli;
    QLabel* Label4;
    QLineEdit* txt_direccioncli;
    QLabel* Label1;
    QLineEdit* txt_poblacioncli;
    QLabel* Label2;
    QLineEdit* txt_provinciacli;
    QLabel* Label5;
    QLineEdit* txt_telefonocli;
    QLabel* lbl_logotipo;
    QLabel* img_logocliente;
    QLabel* Label7;
    QPushButton* cmd_examinar;
    QPushButton* cmd_quitarimagen;
    QFrame* Frame1;
    QToolButton* cmd_aceptar;
    QToolButton* cmd_cancelar;

    // The logo path "Aceptar" stores.
    QString archivo_origen;

    void cerrar();

  protected:
    bool eventFilter(QObject* o, QEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;

  private:
    void cargar();
    void examinar_click();
    void quitarimagen_click();
    void aceptar_click();
    void cancelar_click();

    // What the boxes and the logo hold now, and what they held when read.
    DatosUsuario mostrados() const;

    std::optional<QSqlRecord> leido_;
    DatosUsuario cargados_;
};

// The open window, or nullptr.
frm_datosusuario* frm_datosusuario_abierta();
// Shows the window with the stored data, or brings the open one to the front.
frm_datosusuario* mostrar_frm_datosusuario();

}  // namespace calvidro
