/*
 * Shows the collectors stored in Temporal_Colectores and lets the user type a zone number for
 * each, as the step between choosing the regulation and the budget. The opening function builds
 * the window, loads the table and shows it only when the read succeeds. A typed cell passes
 * through leer_zona, and the change it makes in the data source triggers a save. Both buttons save
 * once more before closing and stop if that fails; going forward also requires a zone in all rows,
 * going back does not.
 */
#include "budget/frm_definirzonas.h"

#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMetaObject>
#include <QTableView>
#include <QToolButton>

#include "budget/dialogo_eleccion.h"
#include "budget/frm_presupuestar.h"
#include "budget/frm_regulacion.h"
#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/ventanas.h"

namespace calvidro {

namespace {

// Counted from 0 in the column list of preparar_data_colectores(): Planta is 2, NºColector 3, Zona
// 4. Moving a column there means changing this too.
constexpr int col_zona = 4;

const QString texto_ayuda = QStringLiteral(
    "En esta pantalla se muestran todos los colectores del proyecto con la superficies que "
    "abarcan.\n"
    "Para definir la zona a la que pertenece cada colector, se debe asignar un número de zona "
    "a cada colector.\n\n"
    "Con el fin de evitar errores, comience numerando las zonas con el número 1 y continúe "
    "correlativamente.\n"
    "En presupuestos para Calefacción con centralita TLX, el límite son 16 zonas.\n"
    "En presupuestos para Calefacción y Refrescamiento (TERVALIA PLUS), el límite son 6 "
    "zonas.\n\n"
    "NOTA: Cada una de las zonas definidas incluirá su regulación independiente (válvula "
    "mezcladora, termostato de seguridad...).");

// A zone is a whole number, of any size the column holds.
std::optional<double> leer_zona(const QString& texto) {
    bool ok = false;
    // The whole trimmed text must be a base 10 integer: " 3 " gives 3, while "2,5", "1a", an empty
    // text or a number too big for 64 bits give nothing. Zero and negative numbers are accepted.
    const qlonglong z = texto.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return static_cast<double>(z);
}

}  // namespace

frm_definirzonas::frm_definirzonas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_definirzonas"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A window of its own: a fixed border and no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Definir zonas de regulación"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // Positions and sizes are given in twips and converted, so the fixed size has to grow with any
    // control placed lower or further right.
    setFixedSize(twips(ancho_twips), twips(alto_twips));

    Label2 = etiqueta(this, QStringLiteral("Label2"),
                      QStringLiteral("En esta pantalla se muestran los colectores resultantes del "
                                     "cálculo realizado. Defina en la columna \"Zona\" de la "
                                     "siguiente tabla la zona para cada colector. "),
                      120, 120, 7140, 480);
    Label2->setWordWrap(true);
    Label1 = etiqueta(this, QStringLiteral("Label1"),
                      QStringLiteral("NOTA: Cada zona deberá tener su propio circulador y válvula "
                                     "mezcladora. Si desea que la instalación solo disponga de un "
                                     "circulador y una válvula mezcladora, defina todos los "
                                     "colectores como zona 1. Para mas ayuda, pulse el "
                                     "interrogante de abajo."),
                      120, 660, 7140, 840);
    Label1->setWordWrap(true);
    QFont negrita = Label1->font();
    negrita.setBold(true);
    Label1->setFont(negrita);

    fra_colectores = marco_titulado(this, QStringLiteral("fra_colectores"),
                                    QStringLiteral("Listado de Colectores"), 120, 1560, 7140, 3600);
    // The table is a child of the frame, so its position counts from the frame's corner and not
    // from the window's.
    data_colectores = control<QTableView>(fra_colectores, QStringLiteral("data_colectores"), 120,
                                          300, 6900, 3180);
    data_colectores->verticalHeader()->setDefaultSectionSize(twips(255));
    // Owned by the window and still without data: the constructor reads nothing, and cargar() must
    // run before the window is of use.
    ado_colectores = new enlace::OrigenDatos(this);
    ado_colectores->setObjectName(QStringLiteral("ado_colectores"));

    cmd_anterior =
        boton_con_imagen(this, QStringLiteral("cmd_anterior"), QStringLiteral("&Anterior"),
                         QStringLiteral("ant.jpg"), 120, 5340, 1500, 1020);
    img_bombilla = new Bombilla(this, QStringLiteral("img_bombilla"), 3562, 5520, texto_ayuda,
                                QStringLiteral("Ayuda"));
    cmd_siguiente =
        boton_con_imagen(this, QStringLiteral("cmd_siguiente"), QStringLiteral("&Siguiente"),
                         QStringLiteral("sgte.jpg"), 5760, 5340, 1500, 1020);

    connect(cmd_siguiente, &QToolButton::clicked, this, &frm_definirzonas::cmd_siguiente_click);
    connect(cmd_anterior, &QToolButton::clicked, this, &frm_definirzonas::cmd_anterior_click);
    // A typed zone is stored at once, as the row it belongs to.
    connect(ado_colectores, &QAbstractItemModel::dataChanged, this, [this] { guardar_zonas(); });
}

// Query, key and edit permission are set before the rows are read, and the grid is bound only
// after a successful read. False means the error has already been told and the window should not
// be shown.
bool frm_definirzonas::cargar() {
    const EstadoAplicacion& e = estado();
    // Ordering by rowid within a floor keeps the collectors of that floor in a steady order from
    // one reading to the next.
    ado_colectores->establecer_consulta(
        e.cadena_conexion_datos,
        QStringLiteral("SELECT * FROM Temporal_Colectores ORDER BY planta, rowid"));
    // A floor holds each collector number once.
    ado_colectores->establecer_tabla(QStringLiteral("Temporal_Colectores"),
                                     {QStringLiteral("planta"), QStringLiteral("ncol")});
    ado_colectores->permitir_edicion(true);
    try {
        ado_colectores->reconsultar();
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(err);
        return false;
    }
    preparar_data_colectores();
    return true;
}

void frm_definirzonas::preparar_data_colectores() {
    using enlace::ColumnaRejilla;
    using enlace::Formato;
    // The entries name no field, so their order is what ties them to the columns of the query. The
    // untitled entry of width 0 holds the sixth place; without it "Caudal l/h" would fall on the
    // wrong column. Zona alone has its second flag false, being the column that is typed in.
    enlace::enlazar_rejilla(
        data_colectores, ado_colectores,
        {
            ColumnaRejilla{QStringLiteral("NºSalidas"), 1000, false, true, Formato::numero},
            ColumnaRejilla{QStringLiteral("m2 Cubiertos"), 1400, false, true, Formato::numero},
            ColumnaRejilla{QStringLiteral("Planta"), 750, false, true, Formato::texto},
            ColumnaRejilla{QStringLiteral("NºColector"), 1200, false, true, Formato::numero},
            ColumnaRejilla{QStringLiteral("Zona"), 700, false, false, Formato::numero},
            ColumnaRejilla{{}, 0, true, true, Formato::texto},
            ColumnaRejilla{QStringLiteral("Caudal l/h"), 1400, false, true, Formato::numero},
        });
    enlace::centrar_celdas(data_colectores);
    enlace::celdas_de_numero(data_colectores, col_zona, leer_zona, [this] { zona_rechazada(); });
}

void frm_definirzonas::zona_rechazada() {
    mensaje(QStringLiteral("La zona debe ser un número entero."), Icono::exclamacion,
            QStringLiteral("Zona"));
}

// Shared by the cell changes and both buttons. It reports a failure itself, so callers just stop
// on false and must not show a second message.
bool frm_definirzonas::guardar_zonas() {
    try {
        ado_colectores->guardar();
        return true;
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(err);
        return false;
    }
}

bool frm_definirzonas::zonas_validadas() const {
    // Without this test an empty list would pass the loop and count as fully numbered.
    if (ado_colectores->num_filas() == 0) return false;
    // A null zone or one of blanks reads as empty. With zones 1, 2 and none, the third row makes
    // the result false; a 0 would pass, since only presence is checked.
    for (int i = 0; i < ado_colectores->num_filas(); ++i)
        if (ado_colectores->valor(i, QStringLiteral("zona")).toString().trimmed().isEmpty())
            return false;
    return true;
}

void frm_definirzonas::cmd_siguiente_click() {
    if (!zonas_validadas()) {
        avisar_rechazo(QStringLiteral("Se debe asignar un número de zona a cada colector."));
        return;
    }
    // Saving comes before closing, so that after a failed write the window is still there with the
    // typed zones. The budget opens last, once the zones are stored.
    if (!guardar_zonas()) return;
    close();
    mostrar_frm_presupuestar();
}

void frm_definirzonas::cmd_anterior_click() {
    // No check for missing zones here: a half-numbered list can be stored and left behind when
    // going back.
    if (!guardar_zonas()) return;
    close();
    elegir_regulacion();
}

frm_definirzonas* mostrar_frm_definirzonas() {
    QMdiArea* area = area_mdi();
    auto* w = new frm_definirzonas(area ? area->window() : nullptr);
    if (!w->cargar()) {
        // Deleted by hand because the window was never shown or closed, and its delete-on-close
        // attribute acts only on a close.
        delete w;
        return nullptr;
    }
    centrar_en_mdi(w);
    w->show();
    ventana_propia(w);
    // The window destroys itself when closed, so a caller must not keep this pointer beyond that.
    return w;
}

}  // namespace calvidro
