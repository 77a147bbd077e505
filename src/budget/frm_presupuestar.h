#pragma once
// The budget window: the priced lines of the open project's budget, in a grid ordered by
// position, with their sum, the tax at an editable rate and the total. Lines are edited
// in the grid (reference and quantity), added from the materials catalogue and deleted
// one by one. Its opening decides, from the project type, the stored lines and what the
// design steps left, whether to compute, to ask, or only to list.

#include <QString>
#include <optional>

#include "budget/materiales.h"
#include "budget/presupuesto.h"
#include "recorrido/paso_asistente.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;

namespace calvidro {

namespace enlace {
class OrigenDatos;
}
namespace informes {
class VistaPrevia;
}

class frm_presupuestar : public PasoAsistente {
    Q_OBJECT
  public:
    explicit frm_presupuestar(QWidget* parent = nullptr);
    ~frm_presupuestar() override;

    static constexpr int ancho_twips = 14985;
    static constexpr int alto_twips = 9810;

    // The opening: one of the eight cases (presupuesto.h, decidir_apertura).
    void abrir();

    // Lays out the grid's columns; after every re-binding.
    void preparar_dgrid();
    // Reads the lines again (the same line current when it is still there) and
    // recomputes subtotal, tax and total.
    void actualiza_dgrid();
    // Compute: the collector and regulation dialogs, then the take-off (recalcular: the
    // old lines replaced in the same transaction), the grid and totals, the large-room
    // warning.
    void calcular(bool recalcular);
    // The take-off into new lines; a failure keeps the old budget and is told.
    void calcular_materiales_nuevos(bool borrar_antiguo);
    // The large-room warning, after a take-off.
    void perfil_si_o_no();

    // The edit of a grid cell (column 3 the reference, 5 the quantity) of a row, as the
    // grid hands it over when the edit ends.
    void editar_celda(int fila, int columna, const QString& texto);
    // Why the text typed in a grid cell of a row is refused (the checks of editar_celda,
    // made as the cell is left), or an empty text. A text as the line stands is let be.
    QString motivo_celda(int fila, int columna, const QString& texto) const;
    // The line of a row as read, for the writes.
    LineaLeida linea_de(int fila) const;
    // The current row moved to the line at that position, when listed.
    void ir_a_posicion(long long pos);

    void cmd_anterior_click();
    void cmd_eliminar_click();
    void cmd_anadir_click();
    void cmd_modificar_click();
    void cmd_notas_click();
    void cmd_ayuda_cajas_click();
    // The Spanish budget: its fill and its report.
    informes::VistaPrevia* cmd_impresion_click();

    // The report table in each language (false, after telling the user, when it cannot be
    // written), and the report of that language over it. The report asks for the end of
    // the validity period; its captions are set before the pages are laid out.
    bool rellenar_temporal_presupuesto();
    bool rellenar_temporal_presupuesto_portu();
    bool rellenar_temporal_presupuesto_fr();
    informes::VistaPrevia* ver_informe_presupuesto_sr();
    informes::VistaPrevia* ver_informe_presupuesto_sr_portu();
    informes::VistaPrevia* ver_informe_presupuesto_sr_fr();
    // Fill and report of a language, as the print button and the language window run them.
    informes::VistaPrevia* imprimir(IdiomaCatalogo idioma);

    // The schematic chosen in the schematic window.
    void cmd_esquema_click();
    // The box lines replaced by the larger boxes a compact mixing group needs: the lines
    // found by their size marks go, and the larger boxes are appended after the last line
    // (ultima_pos then the position after them). The grid is read again.
    void buscar_cajas_y_eliminar();
    void incluir_cajas_gimc_mas_colector();

    enlace::OrigenDatos* ado_presupuesto;
    QLabel* Label24;
    QLabel* lbl_diseno_anterior;  // the budget shown was made from an earlier design
    QTableView* data_presupuesto;
    QLineEdit* txt_numproyecto;  // hidden
    QLabel* Label6;
    QLineEdit* txt_subtotal;
    QLabel* Label5;
    QLineEdit* txt_impuesto;
    QLineEdit* txt_iva;
    QLabel* Label4;
    QLabel* Label3;
    QLineEdit* txt_total;
    QGroupBox* fra_anterior;
    QToolButton* cmd_anterior;
    QGroupBox* fra_botones;
    QToolButton* cmd_anadir;
    QToolButton* cmd_eliminar;
    QToolButton* cmd_notas;
    QToolButton* cmd_ayuda_cajas;
    QToolButton* cmd_modificar;  // hidden
    QToolButton* cmd_dto;        // hidden
    QGroupBox* fra_impresion;
    QToolButton* cmd_impresion;
    QGroupBox* fra_esquema;  // hidden
    QToolButton* cmd_esquema;
    QGroupBox* fra_actuadores;  // hidden
    QToolButton* cmd_ayuda_actuadores;
    QCheckBox* chk_iva;  // hidden

    // The reference of the line whose cell edit started.
    QString ref_antigua;
    // The budget id of the last take-off; 0 before one.
    qint32 id_presu_actual = 0;
    // The position after the last thin-system line, where the regulation lines go on.
    qint32 pos_vq = 0;
    // The position after the last box line appended.
    qint32 ultima_pos = 0;
    // The rate last accepted and its text; a rate outside 0 to 100 never enters the totals.
    double tasa_valida = 21;

  private:
    bool rellenar(IdiomaCatalogo idioma);
    // The end of the validity period for the report: what the user typed, asked again
    // until it is a date or empty; nothing when the user cancels.
    std::optional<QString> pedir_validez(const QString& pregunta, const QString& titulo);
    informes::VistaPrevia* ver_informe(IdiomaCatalogo idioma);
    void listar();
    void abrir_lineas();
    void mostrar_diseno_anterior();
    bool al_salir_impuesto();
    // The project is no longer stored under its number (another user deleted or renumbered
    // it): says so, and the window shows what is stored.
    bool proyecto_desaparecido();
};

// The open window, or nullptr.
frm_presupuestar* frm_presupuestar_abierta();
// Shows the window (brought to the front when open) and runs its opening.
frm_presupuestar* mostrar_frm_presupuestar();

}  // namespace calvidro
