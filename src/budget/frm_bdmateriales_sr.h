#pragma once
// The materials catalogue ("Tarifa 2024 válida desde 01.01.2024"): browse and filter the
// articles, open the article dialog to add or change one, delete one, and hand the
// picked article to the open budget.

#include <QString>
#include <QWidget>
#include <optional>

#include "budget/materiales.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;

namespace calvidro {

namespace enlace {
class OrigenDatos;
}

class frm_bdmateriales_sr : public QWidget {
    Q_OBJECT
  public:
    explicit frm_bdmateriales_sr(QWidget* parent = nullptr);
    ~frm_bdmateriales_sr() override;

    static constexpr int ancho_twips = 13290;
    static constexpr int alto_twips = 7740;

    // Reads the articles again under the filter its boxes show, and keeps the current one
    // when listed.
    void actualiza_dgrid();
    void preparar_dgrid_materiales();
    // The add button usable only when asked and while a budget window is open.
    void habilitar_anadir(bool desde_presupuesto);

    void cmd_modificar_click();
    void cmd_anadir_click();
    void cmd_eliminar_click();
    void cmd_anadir_a_presup_click();
    // The article with that reference becomes the current one, when listed.
    void ir_a_referencia(const QString& ref);

    enlace::OrigenDatos* ado_materiales_sr;
    QTableView* data_materiales_sr;
    QGroupBox* fra_filtro;
    QLabel* Label1;
    QLineEdit* txt_filtroref;
    QLabel* Label2;
    QLineEdit* txt_filtrodescripcion;
    QToolButton* cmd_modificar;
    QToolButton* cmd_anadir;
    QToolButton* cmd_eliminar;
    QToolButton* cmd_anadir_a_presup;

    // The reference that "Modificar..." last opened.
    QString ref_material;

  protected:
    void keyPressEvent(QKeyEvent* ev) override;

  private:
    void filtrar();
    // The articles that the filter boxes ask for; false when they could not be read.
    bool consultar_filtrado();
    // The article of the current row as stored now; told when it cannot be read.
    std::optional<Articulo> articulo_actual();
    bool consultar(const QString& sql, const QVariantList& valores);
};

// The open window, or nullptr.
frm_bdmateriales_sr* frm_bdmateriales_sr_abierta();
// Shows the catalogue (brought to the front when open); the last opener decides whether
// "Añadir a Presupuesto" is usable.
frm_bdmateriales_sr* mostrar_frm_bdmateriales_sr(bool desde_presupuesto);

}  // namespace calvidro
