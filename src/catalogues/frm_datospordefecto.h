#pragma once
// The default-values window: the design defaults of the settings row (walls, floor,
// ceiling, window, the coverings of three groups of room types, the neighbouring
// temperature and the circuit limits), written only when the user accepts them.

#include <QWidget>
#include <optional>

#include "data/por_defecto.h"
#include "plataforma/numeros.h"

class QComboBox;
class QLineEdit;
class QToolButton;

namespace calvidro {

class CajaNumero;

class frm_datospordefecto : public QWidget {
    Q_OBJECT
  public:
    explicit frm_datospordefecto(QWidget* parent = nullptr);

    static constexpr int ancho_twips = 8100;
    // Down to a margin below the buttons, as wide as the one left of the frames.
    static constexpr int alto_twips = 9315;

    QComboBox* cmb_tipo_muroext;
    QComboBox* cmb_tipo_muroint;
    QComboBox* cmb_tipo_suelo;
    QComboBox* cmb_tipo_techo;
    QComboBox* cmb_tipo_ventanas;
    QComboBox* cmb_pav_salones;
    QComboBox* cmb_pav_cocinas;
    QComboBox* cmb_pav_dormitorios;
    CajaNumero* txt_templocalcontiguo;
    CajaNumero* txt_maxl_20;
    CajaNumero* txt_maxl_16;
    CajaNumero* txt_dpmax;
    QToolButton* cmd_atras;
    QToolButton* cmd_aceptar;

    // The values the window would write now.
    const por_defecto::Valores& pendientes() const { return pendientes_; }
    // False when the row could not be read; the window then closes at once.
    bool abierta_con_datos() const { return leidos_.has_value(); }

    void cmd_aceptar_click();
    void cmd_atras_click();

  protected:
    void closeEvent(QCloseEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;

  private:
    void rellenar();
    // Whether the focus is leaving a box on the way out: for "Cancelar", or as the window
    // closes.
    bool cancelando() const;
    // A box with a range: a text that is no number in it is told with the field's name and
    // the range, and the value before comes back. True when refused.
    bool al_salir_en_rango(CajaNumero* caja, const QString& campo, const Rango& rango);
    // Whether every box holds a value within its range; the first that does not has been
    // told and has the focus.
    bool valores_correctos();
    bool actualizar_datos_pd();

    bool saliendo_ = false;

    std::optional<por_defecto::Valores> leidos_;
    por_defecto::Valores pendientes_;
};

frm_datospordefecto* frm_datospordefecto_abierta();
// Opens the window, or brings it to the front. Nothing when the row cannot be read.
frm_datospordefecto* mostrar_frm_datospordefecto();

}  // namespace calvidro
