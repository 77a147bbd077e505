#pragma once
// The walls panel of the extended heat-load window: four rows, each wall without losses,
// exterior or interior, with its type and U, the temperature beyond it, an exterior
// wall's window, its orientation, length, area and load supplement.

#include <QObject>
#include <QString>
#include <array>
#include <optional>

#include "catalogues/entrada_coeficientes.h"
#include "loads/frm_cargas.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace calvidro {

class CajaNumero;

class PanelMuros final : public QObject, public PanelCargas, public CargasConCoeficientes {
    Q_OBJECT
  public:
    // Builds the rows inside the window's frm_muros.
    explicit PanelMuros(frm_cargas* ventana);

    void mostrar_registro(const CargasLocal& r, bool nuevo) override;
    void recoger_registro(CargasLocal& r) override;

    QWidget* ventana_cargas() override;
    ClaseMuro clase_muro(int muro) const override;
    void desenlazar_cmb_tipo_muro(int muro) override;
    void rellenar_con_muroext(int muro) override;
    void rellenar_con_muroint(int muro) override;
    void desenlazar_cmb_tipo_vmuro(int muro) override;
    void rellenar_cmb_tipo_ventana(int muro) override;

    // Mode of wall n (1..4): muro_sin_perdidas, muro_exterior or muro_interior.
    int modo(int muro) const { return modo_[muro - 1]; }
    const QString& tipo_muro(int muro) const { return tipo_muro_[muro - 1]; }
    const QString& tipo_vmuro(int muro) const { return tipo_vmuro_[muro - 1]; }
    const QString& orientacion(int muro) const { return orientacion_[muro - 1]; }

    // Controls of each row, index 0 for wall 1.
    template <class T>
    using Filas = std::array<T*, 4>;
    Filas<QGroupBox> fila;
    Filas<QComboBox> cmb_orientacion_m;
    Filas<QCheckBox> chk_muroext;
    Filas<QLabel> lbl_texto_muroext;
    Filas<QCheckBox> chk_muroint;
    Filas<QLabel> lbl_texto_muroint;
    Filas<QComboBox> cmb_tipo_muro;
    Filas<QToolButton> cmd_nuevocerramiento;
    Filas<CajaNumero> txt_kmuro;
    Filas<QCheckBox> chk_ventana_muro;
    Filas<QComboBox> cmb_tipo_vmuro;
    Filas<QToolButton> cmd_nuevaventana;
    Filas<CajaNumero> txt_sup_vmuro;
    Filas<QLabel> lbl_k_vmuro;
    Filas<CajaNumero> txt_lmuro;
    Filas<QLabel> lbl_altura;
    Filas<QLineEdit> txt_sup_muro;
    Filas<QLabel> lbl_tlocalcont;
    Filas<QLineEdit> txt_tlocalcont;
    Filas<QLabel> lbl_C;
    Filas<CajaNumero> txt_suplem;

  private:
    void crear_fila(int i);
    // Moves wall i (0..3) to a mode; defaults (type, orientation) unless loading.
    void poner_modo(int i, int modo);
    void poner_ventana(int i, bool con_ventana);
    void tipo_muro_elegido(int i);
    void tipo_ventana_elegido(int i);
    void mostrar_k_ventana(int i);
    void rellenar_tipos(int i, bool exteriores);
    bool al_salir_largo(int i);
    bool al_salir_sup_ventana(int i);

    frm_cargas* ventana_;
    bool cargado_ = false;  // a record is being shown: keep its names and values
    std::array<int, 4> modo_{};
    std::array<QString, 4> tipo_muro_;
    std::array<QString, 4> tipo_vmuro_;
    std::array<QString, 4> orientacion_;
};

}  // namespace calvidro
