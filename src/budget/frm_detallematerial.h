#pragma once
// The article dialog of the catalogue: a new article ("Añadir material") or the changes
// to one ("Modificar material"); the caption is the mode.

#include <QWidget>

#include "budget/materiales.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace calvidro {

class CajaNumero;

extern const QString kModoAnadirArticulo;     // "Añadir material"
extern const QString kModoModificarArticulo;  // "Modificar material"

class frm_detallematerial : public QWidget {
    Q_OBJECT
  public:
    explicit frm_detallematerial(QWidget* parent = nullptr);
    ~frm_detallematerial() override;

    static constexpr int ancho_twips = 7155;
    static constexpr int alto_twips = 6285;

    // Each empties or fills every box and sets the caption.
    void preparar_nuevo();
    void preparar_modificar(const Articulo& a);
    // Whether it already does that: a new article (nothing), or changes to that one.
    bool hace(const std::optional<Articulo>& articulo) const;

    QLabel* Label1;
    QLineEdit* txt_ref_material;
    QLabel* Label2;
    QLineEdit* txt_material;
    QLabel* Label3;
    QPlainTextEdit* txt_textoc;
    QLabel* Label4;
    CajaNumero* txt_precioun;
    QGroupBox* fra_suministro;
    QLabel* Label5;
    CajaNumero* txt_suministro;
    QLabel* Label6;
    QLineEdit* txt_unidad;
    QToolButton* cmd_cancelar;
    QToolButton* cmd_aceptar;

    void cmd_aceptar_click();
    void cmd_cancelar_click();

  protected:
    // Escape is "&Cancelar".
    void keyPressEvent(QKeyEvent* ev) override;

  private:
    ArticuloTecleado tecleado() const;
    bool al_salir_referencia();
    bool al_salir_precio();
    // After a save refused over another user's change: the article as stored now, in the
    // dialog and in the catalogue's list.
    void mostrar_guardado();
    static void listar_en_catalogo(const QString& ref);

    Articulo leido_;
    // The price box's last accepted text, put back when a price is refused.
    QString precio_valido_;
};

frm_detallematerial* frm_detallematerial_abierta();
// Shows the dialog in that mode: a new article without one, changes to it with one. An
// open dialog comes to the front, unchanged when it already does what is asked.
frm_detallematerial* abrir_frm_detallematerial(const std::optional<Articulo>& articulo);

}  // namespace calvidro
