#pragma once
// The editors of the five U-value catalogues: one design, configured once per table.
// Each lists the type names, shows the U-value of the one picked and adds, modifies and
// deletes types. The wall and window editors can be opened from the extended heat-load
// window (entrada_coeficientes.h) and then hand control back when they close.

#include "catalogues/catalogos.h"
#include "catalogues/ventana_catalogo.h"

namespace calvidro {

class CajaNumero;
struct MiembroK;

class frm_k_coeficientes : public VentanaCatalogo {
    Q_OBJECT
  public:
    // The list's extra width over the first design, which the window takes too.
    static constexpr int ensanche_lista_twips = 1200;
    static constexpr int ancho_twips = 4800 + ensanche_lista_twips;
    static constexpr int alto_twips = 3600;

    CatalogoK catalogo() const;
    // The plain caption, and the one an opener gives (with its final point; empty for
    // the editors that no window opens).
    QString titulo() const;
    QString titulo_devolucion() const;

    QWidget* frame;
    QLabel* lbl_tipo;
    QLabel* lbl_u;
    QLabel* lbl_unidad;
    QLabel* img_logo;
    CajaNumero* txt_k;

  protected:
    frm_k_coeficientes(const MiembroK& m, QWidget* parent);

    bool valores_correctos(bool anadiendo) override;
    void guardar_nuevo(const QString& nombre) override;
    bool guardar_cambio(const QString& nombre) override;
    void tras_anadir(const QString& nombre) override;
    void tras_eliminar(int fila) override;

  private:
    const MiembroK& m_;
};

class frm_k_murosext : public frm_k_coeficientes {
    Q_OBJECT
  public:
    explicit frm_k_murosext(QWidget* parent = nullptr);
};
class frm_k_muros_int : public frm_k_coeficientes {
    Q_OBJECT
  public:
    explicit frm_k_muros_int(QWidget* parent = nullptr);
};
class frm_k_ventanas : public frm_k_coeficientes {
    Q_OBJECT
  public:
    explicit frm_k_ventanas(QWidget* parent = nullptr);
};
class frm_k_suelos : public frm_k_coeficientes {
    Q_OBJECT
  public:
    explicit frm_k_suelos(QWidget* parent = nullptr);
};
class frm_k_techos : public frm_k_coeficientes {
    Q_OBJECT
  public:
    explicit frm_k_techos(QWidget* parent = nullptr);
};

// The open editor of the catalogue, or nullptr.
frm_k_coeficientes* frm_k_abierto(CatalogoK c);
// Ajustes → Transmitancias: opens the editor with its plain caption, or brings the open
// one to the front as it is.
frm_k_coeficientes* mostrar_frm_k(CatalogoK c);

}  // namespace calvidro
