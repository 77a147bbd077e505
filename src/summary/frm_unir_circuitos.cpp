/*
 * Shows the project's circuits in a grid where the collector number and the joining block can be
 * typed, and checks the joins before moving on to the pipe roll step. cargar sets the query and
 * prepares the columns. A value accepted in a cell changes the model, and that change triggers an
 * immediate save. siguiente then rereads the circuits and has the joins checked against the
 * database rather than the grid, so saving has to come before checking. Both ways out leave the
 * window open if the save fails or the other step does not open.
 */
#include "summary/frm_unir_circuitos.h"

#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <functional>

#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "floor_design/tubo_placa.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/numeros.h"
#include "recorrido/pasos.h"
#include "summary/navegacion_resumen.h"
#include "summary/union_circuitos.h"

namespace calvidro {

namespace {

// Used both in the column list and in the choice of delegate, so that the two editable columns get
// the delegate that reads their text.
const QString columna_colector = QStringLiteral("n_colector");
const QString columna_bloque = QStringLiteral("cto_unido");

// Every column of this grid is centred.
class DelegadoCentrado : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* opcion, const QModelIndex& i) const override {
        // The base call fills the option from the model, alignment included, so the centring has
        // to come after it.
        QStyledItemDelegate::initStyleOption(opcion, i);
        opcion->displayAlignment = Qt::AlignCenter;
    }
};

// An editable cell typed as text and read back by `leer`; a text it refuses leaves the
// cell as it was and is told once the editor has closed.
class DelegadoTecleado final : public DelegadoCentrado {
  public:
    using Lector = std::function<std::optional<QVariant>(const QString&)>;
    // The window is the delegate's parent and so destroys it.
    DelegadoTecleado(QWidget* ventana, Lector leer, QString rechazo)
        : DelegadoCentrado(ventana),
          leer_(std::move(leer)),
          rechazo_(std::move(rechazo)) {}

    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        // A plain text box instead of the editor Qt would pick for the value's type, so that
        // whatever is typed reaches leer_ and is judged there.
        auto* caja = new QLineEdit(padre);
        caja->setAlignment(Qt::AlignCenter);
        return caja;
    }
    void setEditorData(QWidget* editor, const QModelIndex& i) const override {
        // The cast relies on createEditor, which makes no other kind of editor.
        static_cast<QLineEdit*>(editor)->setText(i.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* modelo,
                      const QModelIndex& i) const override {
        // There are three outcomes: no value means the text is refused, a null QVariant empties
        // the cell, and anything else is the new value.
        const std::optional<QVariant> v = leer_(static_cast<QLineEdit*>(editor)->text());
        if (!v) {
            // The message is captured by value, so the notice does not depend on the delegate when
            // it is finally shown.
            enlace::rechazar_celda(editor, i, [texto = rechazo_] { avisar_rechazo(texto); });
            return;
        }
        // An unchanged value is not written: setting it could announce a change and start a save
        // for a cell that was merely opened and left.
        if (modelo->data(i, Qt::EditRole) != *v) modelo->setData(i, *v);
    }

  private:
    Lector leer_;
    QString rechazo_;
};

// An accepted but empty block becomes a null QVariant, so taking a circuit out of a join leaves
// the field null instead of holding an empty text.
std::optional<QVariant> bloque_tecleado(const QString& texto) {
    const std::optional<QString> b = leer_bloque(texto);
    if (!b) return std::nullopt;
    return b->isEmpty() ? QVariant() : QVariant(*b);
}

// Unlike the block, there is no null outcome: the text gives a whole number or is refused, so a
// collector cannot be blanked from the grid.
std::optional<QVariant> colector_tecleado(const QString& texto) {
    const std::optional<int> n = leer_colector(texto);
    if (!n) return std::nullopt;
    return QVariant(*n);
}

QString ayuda_uniones() {
    return QStringLiteral(
               "En esta pantalla se muestran todos los circuitos del proyecto, exceptuando los "
               "circuitos anulados por paso de tubos.") +
           QStringLiteral("\n\n") +
           QStringLiteral(
               "Para unir dos o varios circuitos en uno, éstos deben incluirse en un mismo "
               "'Bloque'. El software comprobará si dicha unión de circuitos es correcta y no "
               "sobrepasa ningún límite.") +
           QStringLiteral("\n\n") +
           QStringLiteral(
               "Para crear uniones, se debe escribir una letra mayúscula (comenzando por la A y "
               "siguiendo alfabéticamente) en la columna 'Bloque' de cada circuito que quiera "
               "incluir en dicha unión.");
}

// Top and height are the same for both buttons: 240 + 615 = 855, which fits in the 1035 height of
// Frame2.
QToolButton* boton_paso(QWidget* padre, const QString& nombre, const QString& texto,
                        const QString& archivo, int izquierda, int ancho) {
    QToolButton* b = boton_con_imagen(padre, nombre, texto, archivo, izquierda, 240, ancho, 615);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setFont(QFont(QStringLiteral("Tahoma"), 9));
    return b;
}

}  // namespace

frm_unir_circuitos::frm_unir_circuitos(QWidget* parent)
    : PasoAsistente(GrupoPaso::sin_linea, parent) {
    setObjectName(QStringLiteral("frm_unir_circuitos"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Unión de Circuitos"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    Frame1 = marco_titulado(this, QStringLiteral("Frame1"), QStringLiteral("Listado de circuitos"),
                            120, 60, 11175, 6735);
    Frame1->setFont(QFont(QStringLiteral("Tahoma"), 9.75));

    ado_circuitos = new enlace::OrigenDatos(this);
    ado_circuitos->setObjectName(QStringLiteral("ado_circuitos"));
    // id_circuito is not among the visible columns, but the SELECT * in cargar brings it with each
    // row.
    ado_circuitos->establecer_tabla(QStringLiteral("DatosSR_Local"),
                                    {QStringLiteral("id_circuito")});
    ado_circuitos->permitir_edicion(true);

    data_circuitos =
        control<QTableView>(Frame1, QStringLiteral("data_circuitos"), 120, 300, 10935, 6315);
    data_circuitos->setFont(QFont(QStringLiteral("Tahoma"), 9));
    data_circuitos->verticalHeader()->setVisible(false);
    data_circuitos->verticalHeader()->setDefaultSectionSize(twips(285));
    editar_al_teclear(data_circuitos);

    Frame2 = control<QGroupBox>(this, QStringLiteral("Frame2"), 120, 6855, 11175, 1035);
    cmd_anterior =
        boton_paso(Frame2, QStringLiteral("cmd_anterior"), QStringLiteral("&Paso anterior"),
                   QStringLiteral("ant.jpg"), 240, 2295);
    img_bombilla = imagen(Frame2, QStringLiteral("img_bombilla"), QStringLiteral("bombilla.jpg"),
                          5340, 300, 495, 495);
    img_bombilla->setToolTip(QStringLiteral("Ayuda"));
    img_bombilla->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the click on the picture is caught in eventFilter.
    img_bombilla->installEventFilter(this);
    cmd_siguiente = boton_paso(Frame2, QStringLiteral("cmd_siguiente"),
                               QStringLiteral("&Comprobar uniones y continuar"),
                               QStringLiteral("sgte.jpg"), 7500, 3435);

    // What is typed in a cell is kept in its circuit as soon as the cell is left.
    connect(ado_circuitos, &QAbstractItemModel::dataChanged, this, [this] { guardar_circuitos(); });
    connect(cmd_siguiente, &QToolButton::clicked, this, &frm_unir_circuitos::siguiente);
    connect(cmd_anterior, &QToolButton::clicked, this, &frm_unir_circuitos::anterior);
}

frm_unir_circuitos::~frm_unir_circuitos() = default;

bool frm_unir_circuitos::cargar() {
    const EstadoAplicacion& e = estado();
    try {
        // The project number is bound as a parameter. id_circuito closes the sort order so that
        // circuits equal in the other columns keep a fixed order between readings.
        ado_circuitos->establecer_consulta(
            e.cadena_conexion_datos,
            QStringLiteral("SELECT * FROM DatosSR_Local WHERE num_proyecto = ? AND anulado <> 0 "
                           "ORDER BY planta, local, id_local, n_circuito, id_circuito"),
            {e.num_proyecto_actual});
        // siguiente calls reconsultar alone, so the query and the project number set above are the
        // ones it runs again.
        ado_circuitos->reconsultar();
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se han podido leer los circuitos del proyecto."), err);
        return false;
    }
    // Must follow the query, since the column positions are looked up in the data source.
    preparar_data_circuitos();
    return true;
}

// Runs after every reading, from cargar and from siguiente, so it has to stand being repeated on
// the same grid.
void frm_unir_circuitos::preparar_data_circuitos() {
    using enlace::Formato;
    // The last two values of an entry may be left out; the true marks the two columns that can be
    // typed in, the collector and the block.
    const std::vector<enlace::ColumnaVisible> visibles = {
        {QStringLiteral("planta"), QStringLiteral("Planta"), 720},
        {QStringLiteral("local"), QStringLiteral("Local"), 645},
        {QStringLiteral("n_circuito"), QStringLiteral("NºCto."), 675},
        {QStringLiteral("denominacion"), QStringLiteral("Denominación"), 2700},
        {QStringLiteral("va"), QStringLiteral("Paso(cm)"), 960, false, Formato::numero},
        {QStringLiteral("m2_circuito"), QStringLiteral("m²Cto"), 750, false, Formato::numero},
        {QStringLiteral("dist_a_colector"), QStringLiteral("d.a Col."), 824, false,
         Formato::numero},
        {columna_colector, QStringLiteral("NºCol."), 645, true},
        {QStringLiteral("l_circuito"), QStringLiteral("Long.Cto"), 1005, false, Formato::numero},
        {columna_bloque, QStringLiteral("Bloque"), 900, true},
    };
    enlace::enlazar_rejilla(data_circuitos, ado_circuitos,
                            enlace::columnas_visibles(*ado_circuitos, visibles));
    for (const enlace::ColumnaVisible& v : visibles) {
        const int c = ado_circuitos->indice_columna(v.columna);
        // Skips a column the data source does not have, and one that already has its delegate, so
        // that repeated calls do not pile up new ones.
        if (c < 0 || data_circuitos->itemDelegateForColumn(c)) continue;
        QStyledItemDelegate* d = nullptr;
        if (v.columna == columna_bloque)
            d = new DelegadoTecleado(this, bloque_tecleado, mensaje_bloque_no_valido());
        else if (v.columna == columna_colector)
            d = new DelegadoTecleado(this, colector_tecleado, mensaje_colector_no_valido());
        else
            d = new DelegadoCentrado(this);
        // The view does not take ownership of a column delegate; each one lives as long as the
        // window, its parent.
        data_circuitos->setItemDelegateForColumn(c, d);
    }
}

bool frm_unir_circuitos::guardar_circuitos() {
    // With nothing pending this counts as success, so siguiente and anterior can call it without
    // checking first.
    if (!ado_circuitos->hay_cambios()) return true;
    try {
        ado_circuitos->guardar();
        return true;
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se han podido guardar los circuitos."), err);
        // The user has been told by now. siguiente and anterior stop on this result, while the
        // save after a cell edit ignores it.
        return false;
    }
}

void frm_unir_circuitos::siguiente() {
    uniones_ok = true;
    if (!guardar_circuitos()) return;
    EstadoAplicacion& e = estado();
    ComprobacionUniones r;
    try {
        // Brings in what is stored now, including changes by other users, so that the grid shows
        // the circuits about to be checked.
        ado_circuitos->reconsultar();
        preparar_data_circuitos();
        // The pipe as stored: another user may have chosen another since this session's
        // pipe step.
        r = comprobar_uniones(
            e.cadena_conexion_datos, e.num_proyecto_actual,
            leer_tubo_placa_proyecto(e.cadena_conexion_datos, e.num_proyecto_actual).tubo);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se han podido comprobar las uniones de circuitos."),
                        err);
        uniones_ok = false;
        return;
    }
    // Having no blocks is not a refusal: after the notice the method goes on, and the step can
    // still be left.
    if (r.n_bloques == 0) avisar_rechazo(QStringLiteral("No se realizarán uniones de circuitos."));
    // The session keeps the count as a 16-bit number. A count of 40000, above 32767, gives no
    // value and stops the step instead of being cut.
    const std::optional<int16_t> bloques = entero_16(r.n_bloques);
    if (!bloques) {
        uniones_ok = false;
        avisar_rechazo(fuera_de_rango(QStringLiteral("Bloques de unión"), r.n_bloques, rango_16));
        return;
    }
    // Stored before the refusal is looked at, so the session holds the latest count even when the
    // joins are rejected.
    e.n_bloques_union = *bloques;
    if (r.rechazo) {
        uniones_ok = false;
        mensaje(r.rechazo->texto, r.rechazo->icono, r.rechazo->titulo);
        return;
    }
    // If the pipe step does not open, this window stays as it is, with the circuits already saved.
    if (!abrir_frm_tipo_rollo_tubo()) return;
    sale_desde_x = false;
    cerrar_sin_preguntar();
}

void frm_unir_circuitos::anterior() {
    // Going back also saves first; on failure the user stays here, so what was typed is not lost
    // by leaving.
    if (!guardar_circuitos()) return;
    if (!volver(Paso::diseno)) return;
    sale_desde_x = false;
    cerrar_sin_preguntar();
}

bool frm_unir_circuitos::eventFilter(QObject* o, QEvent* ev) {
    // Acts on the release of any mouse button and consumes the event; everything else goes to the
    // base class filter.
    if (o == img_bombilla && ev->type() == QEvent::MouseButtonRelease) {
        mensaje(ayuda_uniones(), Icono::informacion, QStringLiteral("Ayuda"));
        return true;
    }
    return PasoAsistente::eventFilter(o, ev);
}

}  // namespace calvidro
