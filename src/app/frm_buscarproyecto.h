#pragma once
// The project search: finds stored projects by their number or by a part of their
// reference and points the project-data window's navigator at the rows found.

#include <QString>
#include <QVariantList>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace calvidro {

class frm_buscarproyecto : public QWidget {
    Q_OBJECT
  public:
    explicit frm_buscarproyecto(QWidget* parent = nullptr);
    ~frm_buscarproyecto() override;

    QGroupBox* fra_buscar;
    QRadioButton* Option1;  // by number
    QLabel* Label6;
    QLineEdit* txt_buscanproyecto;
    QRadioButton* Option2;  // by reference
    QLabel* Label1;
    QLineEdit* txt_buscaref;
    QPushButton* cmd_aceptar;   // Enter
    QPushButton* cmd_cancelar;  // Esc

    void cerrar();

  protected:
    void keyPressEvent(QKeyEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;
};

// The search window, or nullptr; a hidden one counts, since it keeps its texts.
frm_buscarproyecto* frm_buscarproyecto_abierta();
// Shows the search window as it was left, loading it first when it does not exist.
frm_buscarproyecto* mostrar_frm_buscarproyecto();

// Enables the box of the chosen option, greys the other and gives the focus to it.
void activar_opcion_busqueda();
// Runs the search typed in the search window over the project-data window.
void buscar_proyecto();

// The searches, as SQL text with its bound values: every project whose reference holds
// the text (typed characters taken literally, % and _ included), or the projects whose
// number is the text as proyectos_del_numero compares numbers (read from the database).
struct ConsultaBusqueda {
    QString sql;
    QVariantList valores;
};
ConsultaBusqueda consulta_por_referencia(const QString& parte);
ConsultaBusqueda consulta_por_numero(const QString& cadena, const QString& numero);

}  // namespace calvidro
