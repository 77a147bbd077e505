#pragma once
// The quantity dialog: the quantity of an article picked in the catalogue for the open
// budget ("Añadir Material"), or the new quantity of a budget line ("Modificar
// Material"). Its caption is its mode. An added line is written whole on "&Aceptar";
// leaving otherwise ("&Cancelar", Escape, the close box) writes nothing.

#include <QWidget>
#include <optional>

#include "budget/materiales.h"
#include "budget/presupuesto.h"

class QLabel;
class QPushButton;

namespace calvidro {

class CajaNumero;

extern const QString kModoAnadirMaterial;     // "Añadir Material"
extern const QString kModoModificarMaterial;  // "Modificar Material"

class frm_cantidad : public QWidget {
    Q_OBJECT
  public:
    explicit frm_cantidad(QWidget* parent = nullptr);
    ~frm_cantidad() override;

    static constexpr int ancho_twips = 6930;
    static constexpr int alto_twips = 3555;

    QLabel* lbl_material;
    QLabel* img_material;
    QLabel* Label1;
    CajaNumero* txt_cantidad;
    QLabel* lbl_suministro;
    QPushButton* cmd_aceptar;
    QPushButton* cmd_cancelar;

    // -1 while leaving other than through "&Aceptar" or "&Cancelar" must ask; 0 once
    // accepted or cancelled.
    int sale_desde_x = -1;

    void preparar_anadir(const Articulo& articulo, const QString& num_proyecto);
    void preparar_modificar(const LineaLeida& linea, const QString& material,
                            const QString& num_proyecto);
    // Whether it is giving the quantity of a picked article, or the new quantity of that
    // line.
    bool anadiendo() const;
    bool modificando(const LineaLeida& linea) const;
    void cmd_aceptar_click();
    void cmd_cancelar_click();

  protected:
    void closeEvent(QCloseEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;

  private:
    bool al_salir_cantidad();
    // A quantity outside its range is told and the box keeps the focus.
    void rechazar_cantidad();
    void volver_al_presupuesto(std::optional<long long> pos);

    std::optional<Articulo> articulo_;
    LineaLeida linea_;
    QString num_proyecto_;
};

// The open dialog, or nullptr.
frm_cantidad* frm_cantidad_abierta();
// Shows the dialog for the article picked for the open budget. A dialog still waiting for
// the quantity of an article comes to the front unchanged instead; one changing a
// quantity is turned to adding.
frm_cantidad* abrir_frm_cantidad_anadir(const Articulo& articulo);
// Shows the dialog for a new quantity of the line. A dialog still waiting for the
// quantity of an article, or already changing this line, comes to the front unchanged.
frm_cantidad* abrir_frm_cantidad_modificar(const LineaLeida& linea, const QString& material);

}  // namespace calvidro
