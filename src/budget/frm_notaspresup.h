#pragma once
// The budget's footer note: a list of reusable notes, shared by all projects, where notes
// are created and deleted, and the open project's note taken from it. Only "Volver al
// presupuesto" stores the project's note.

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;
class QTextEdit;
class QToolButton;

namespace calvidro {

namespace enlace {
class OrigenDatos;
}

class frm_notaspresup : public QWidget {
    Q_OBJECT
  public:
    explicit frm_notaspresup(QWidget* parent = nullptr);

    static constexpr int ancho_twips = 12945;
    static constexpr int alto_twips = 6105;

    // The loading: with no stored note, offers to create the first one. False when the
    // user declines (the window is then not shown) or the notes cannot be read.
    bool cargar();

    void cmd_crearnota_click();
    void cmd_eliminarnota_click();
    void cmd_anadir_click();
    void cmd_quitar_click();
    void cmd_aceptar_click();

    // The project's note as the box shows it.
    QString nota() const;

    QLabel* Label4;
    QTableView* data_bdnotas;
    enlace::OrigenDatos* ado_bdnotas;
    QToolButton* cmd_crearnota;
    QToolButton* cmd_eliminarnota;
    QToolButton* cmd_anadir;
    QToolButton* cmd_quitar;
    QLabel* Label1;
    QTextEdit* txt_nota1;
    QPushButton* cmd_aceptar;

  private:
    void listar();
    bool pedir_nota();
    void poner_nota(const QString& texto);

    QString leida_;  // the project's note as read or last stored, which a save compares
};

// Shows the notes window for the open project (brought forward when open); nullptr when
// the user declined to create the first note.
frm_notaspresup* abrir_frm_notaspresup();
frm_notaspresup* frm_notaspresup_abierta();

}  // namespace calvidro
