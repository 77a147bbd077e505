#pragma once
// The designers list: adds and deletes designers, and picks the designer of the project
// shown in the project-data window.

#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QListView;
class QPushButton;

namespace calvidro {

namespace enlace {
class OrigenDatos;
}

class frm_proyectistas : public QWidget {
    Q_OBJECT
  public:
    explicit frm_proyectistas(QWidget* parent = nullptr);
    ~frm_proyectistas() override;

    // Reads the designers again into the list.
    void rellenar_proyectistas();
    // Whether the name typed for a new designer is already in the table.
    bool existe_proyectista() const;
    void cerrar();

    enlace::OrigenDatos* ado_proyectistas;
    QFrame* Frame1;
    QLabel* Label10;
    QListView* dlst_proyectistas;
    QLabel* img_logo;
    QPushButton* cmd_nuevoproyectista;
    QPushButton* cmd_eliminarproyectista;
    QPushButton* cmd_asignar;

    // The name typed for a new designer; kept until the next "Nuevo".
    QString nuevoproyectista;

  protected:
    void keyPressEvent(QKeyEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;

  private:
    void nuevo_click();
    void eliminar_click();
    void asignar_click();
};

// The open window, or nullptr.
frm_proyectistas* frm_proyectistas_abierta();
// Shows the window, loading it first when it is not open.
frm_proyectistas* mostrar_frm_proyectistas();

}  // namespace calvidro
