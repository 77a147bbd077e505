/*
 * Runs the budget window: the grid of lines, the tax and totals, and the printed preview.
 * mostrar_frm_presupuestar keeps one window and calls abrir, which weighs the project's state and
 * then lists the stored lines, computes them or asks first. A cell edit is checked by the delegate
 * through motivo_celda while the editor is open, and written by editar_celda once it has closed.
 * Edits, deletions and a new tax rate end in listar, which reads lines, totals and the design
 * warning from the database again, so the grid shows what is stored. Printing lists again, fills a
 * temporary table and builds the report from it.
 */
#include "budget/frm_presupuestar.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>

#include "budget/cifras_rejilla.h"
#include "budget/frm_bdmateriales_sr.h"
#include "budget/frm_cantidad.h"
#include "budget/frm_elegircolector.h"
#include "budget/frm_notaspresup.h"
#include "budget/frm_regulacion.h"
#include "budget/informe_presupuesto.h"
#include "budget/medicion.h"
#include "budget/medicion_vq.h"
#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "data/operaciones_proyecto.h"
#include "data/tablas_proyecto.h"
#include "data/hecho_con/resumen.h"
#include "data/hecho_con/presupuesto.h"
#include "plataforma/caja_numero.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/frm_ayuda_presupuesto.h"
#include "plataforma/imagenes.h"
#include "plataforma/numeros.h"
#include "plataforma/ventanas.h"
#include "plumbing/entrada_fontaneria.h"
#include "recorrido/anfitrion.h"
#include "recorrido/pasos.h"
#include "reports/vista_previa.h"

namespace calvidro {

namespace {

// Column numbers of the lines query, which must match the order of the table in preparar_dgrid.
// Two hidden columns come first, so the position is column 2; column 6, the unit of sale, needs no
// name here.
constexpr int col_pos = 2;
constexpr int col_referencia = 3;
constexpr int col_material = 4;
constexpr int col_cantidad = 5;
constexpr int col_precio = 7;
constexpr int col_total = 8;

const QString titulo_eliminar = QStringLiteral("Eliminar Material");
const QString tipo_velquora = QStringLiteral("PVQ");

// Becomes null by itself when the window is destroyed, so a closed budget is never returned as
// open.
QPointer<frm_presupuestar>& instancia() {
    static QPointer<frm_presupuestar> w;
    return w;
}

QString cadena() {
    return estado().cadena_conexion_datos;
}

QString num_proyecto() {
    return estado().num_proyecto_actual;
}

// Whether the steps before the budget hold this project's working rows of this run: its
// summary made, or its plumbing computed, since the project was taken over.
bool camino_de_este_proyecto(const QString& tipo) {
    const EstadoAplicacion& e = estado();
    if (tipo == QLatin1String("PFONTA")) return e.fonta_calculada;
    // The summary remembers the project it was made for. An empty project number is ruled out
    // first, since two empty texts would compare equal and pass for a match.
    return !e.num_proyecto_actual.isEmpty() && e.resumen_generado_de == e.num_proyecto_actual;
}

// The two editable cells of a line: their edit goes to the window, which checks it
// against the catalogue and writes it, once the grid has closed the editor.
class DelegadoLineas final : public QStyledItemDelegate {
  public:
    // The window is also the delegate's parent, so the delegate is destroyed with it and ventana_
    // stays valid for as long as the delegate lives.
    explicit DelegadoLineas(frm_presupuestar* ventana)
        : QStyledItemDelegate(ventana), ventana_(ventana) {}

    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& opcion,
                          const QModelIndex& i) const override {
        // Returning no editor is what keeps the other columns from being edited.
        if (i.column() != col_referencia && i.column() != col_cantidad) return nullptr;
        ventana_->ref_antigua = i.sibling(i.row(), col_referencia).data(Qt::EditRole).toString();
        QLineEdit* e = i.column() == col_cantidad ? new CajaNumero(padre) : new QLineEdit(padre);
        e->setAlignment(Qt::AlignCenter);
        Q_UNUSED(opcion);
        return e;
    }

    void setEditorData(QWidget* editor, const QModelIndex& i) const override {
        auto* e = qobject_cast<QLineEdit*>(editor);
        if (!e) return;
        const QVariant v = i.data(Qt::EditRole);
        // A quantity is put in the editor through numero_es, the same form editar_celda uses for
        // an untouched quantity. A value that is no number leaves the editor empty.
        if (i.column() == col_cantidad)
            e->setText(bd::numero(v) ? numero_es(*bd::numero(v)) : QString());
        else
            e->setText(v.toString());
        e->selectAll();
    }

    // The model is left alone on purpose: this only checks the text and hands it on, and the grid
    // gets the new values when editar_celda lists again.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& i) const override {
        auto* e = qobject_cast<QLineEdit*>(editor);
        if (!e) return;
        const int fila = i.row();
        const int columna = i.column();
        const QString texto = e->text();
        // A refused text keeps the user at its cell, before anything is written or the click
        // that left it acts.
        QString motivo;
        try {
            motivo = ventana_->motivo_celda(fila, columna, texto);
        } catch (const bd::ErrorBd&) {
            // The write tells it.
        }
        if (!motivo.isEmpty()) {
            enlace::rechazar_celda(e, i, [motivo] { avisar_rechazo(motivo); });
            return;
        }
        // The write waits for the editor to close because editar_celda reads all the rows again,
        // which must not happen while the view is still committing this one. Row, column and text
        // are copied, as the editor and its index may be gone by then, and the guarded pointer
        // covers a window closed in the meantime.
        QPointer<frm_presupuestar> v(ventana_);
        tras_la_edicion(ventana_, [v, fila, columna, texto] {
            if (v) v->editar_celda(fila, columna, texto);
            return true;
        });
    }

    // The current cell is framed, focus or none: the style draws no focus inside a selected
    // row, and the user must see which cell a key will type into.
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        // The cell is painted first so that the frame lies on top of it. The painter is shared
        // with the other cells, hence the save and restore around the pen and brush.
        QStyledItemDelegate::paint(p, o, i);
        const auto* vista = qobject_cast<const QAbstractItemView*>(o.widget);
        if (!vista || vista->currentIndex() != i) return;
        p->save();
        p->setPen(QPen(o.palette.color(QPalette::Text), 2));
        p->setBrush(Qt::NoBrush);
        // A pen 2 pixels wide draws one pixel to each side of its line, so moving the rectangle in
        // by 1 keeps the frame inside the cell.
        p->drawRect(QRectF(o.rect).adjusted(1, 1, -1, -1));
        p->restore();
    }

  protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        // The base call fills in the text, font and alignment, so the centring and the shrinking
        // must come after it or they would be overwritten or have no text to measure.
        QStyledItemDelegate::initStyleOption(o, i);
        o->displayAlignment = Qt::AlignCenter;
        // A figure reads whole: too wide for its column, it is drawn smaller rather than cut.
        if (i.column() == col_cantidad || i.column() == col_precio || i.column() == col_total)
            encoger_cifra(o);
    }

  private:
    frm_presupuestar* ventana_;
};

// A key typed on a cell that takes none (position, name, unit, price, total) types the
// line's quantity, rather than search the column and jump to another line.
class TeclearCantidad final : public QObject {
  public:
    // As a child of the grid, the filter lives exactly as long as the grid it watches.
    explicit TeclearCantidad(QTableView* rejilla) : QObject(rejilla), rejilla_(rejilla) {
        rejilla->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != rejilla_ || e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        const QModelIndex i = rejilla_->currentIndex();
        if (!i.isValid() || i.column() == col_referencia || i.column() == col_cantidad)
            return false;
        // Arrow and function keys bring no text, Enter and Escape bring no printable character,
        // and combinations with Ctrl, Alt or Meta are commands. They all go on to the grid
        // unchanged.
        if (k->text().isEmpty() || !k->text().at(0).isPrint() ||
            (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        // The current cell moves before the key is sent again. The copy passes through this same
        // filter, but now finds the quantity column and is let through, so there is no endless
        // loop and the grid handles it as a key typed there.
        rejilla_->setCurrentIndex(i.sibling(i.row(), col_cantidad));
        // The same key again, on the cell that takes it.
        QKeyEvent otra(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(),
                       static_cast<quint16>(k->count()));
        QCoreApplication::sendEvent(rejilla_, &otra);
        // The first key ends here; passed on as well, the character would be handled twice.
        return true;
    }

  private:
    QTableView* rejilla_;
};

// Read-only and without focus, a total is left out of the Tab order and its text changes only
// through the code.
QLineEdit* caja_total(QWidget* padre, const char* nombre, int l, int t, int w) {
    auto* c = control<QLineEdit>(padre, QLatin1String(nombre), l, t, w, 315);
    c->setReadOnly(true);
    c->setAlignment(Qt::AlignCenter);
    QFont f = c->font();
    f.setBold(true);
    c->setFont(f);
    QPalette p = c->palette();
    p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xC0));
    c->setPalette(p);
    c->setFocusPolicy(Qt::NoFocus);
    return c;
}

// The width a line edit gives its text: its contents less the frame, the text margins
// and the edit's own margin of 2 pixels on each side (and the cursor).
int ancho_para_texto(const QLineEdit* caja) {
    QStyleOptionFrame o;
    o.initFrom(caja);
    o.rect = caja->rect();
    o.lineWidth =
        caja->hasFrame() ? caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, caja) : 0;
    o.midLineWidth = 0;
    o.state |= QStyle::State_Sunken;
    const QRect r = caja->style()
                        ->subElementRect(QStyle::SE_LineEditContents, &o, caja)
                        .marginsRemoved(caja->textMargins());
    // Contents 80 pixels wide leave 80 - 4 - 1 = 75 for the text.
    return r.width() - 2 * 2 - 1;
}

// A total box shows its whole number: a number too long for it is written smaller.
void mostrar_total(QLineEdit* caja, const QString& texto) {
    // Starts each time from the parent's font, not from the box's own, which may have been reduced
    // for an earlier number; a shorter total thus gets its full size back.
    QFont f = caja->parentWidget()->font();
    f.setBold(true);
    const int ancho = ancho_para_texto(caja);
    // Goes down in quarter points, such as 9, 8.75, 8.5, until the text fits. The limit of 1 point
    // ends the loop even when the box is too narrow for any size.
    while (f.pointSizeF() > 1 && QFontMetrics(f).horizontalAdvance(texto) > ancho)
        f.setPointSizeF(f.pointSizeF() - 0.25);
    caja->setFont(f);
    caja->setText(texto);
    // Should the text still not fit, its first digits are the ones in view.
    caja->setCursorPosition(0);
}

QLabel* etiqueta_total(QWidget* padre, const char* nombre, const QString& texto, int l, int t,
                       int w) {
    QLabel* e = etiqueta(padre, QLatin1String(nombre), texto, l, t, w, 315);
    QFont f = e->font();
    f.setPointSizeF(11.25);
    e->setFont(f);
    return e;
}

// The long captions of the bottom buttons take two lines, so that they read whole: broken
// as the caption reads, its Alt letter's mark left out.
QString en_dos_lineas(const QString& texto) {
    const QString visible = QString(texto).remove(QLatin1Char('&'));
    // A caption under 20 visible characters stays on one line.
    if (visible.size() < 20) return texto;
    // Looks for the space nearest the middle, the earlier one winning a tie. "Incluir notas en pie
    // de página" has 30 characters and its middle at 15; the spaces around it are at 13 and 16,
    // and 16 is closer, so the second line begins at "pie".
    const qsizetype mitad = visible.size() / 2;
    qsizetype corte = visible.lastIndexOf(QLatin1Char(' '), mitad);
    const qsizetype despues = visible.indexOf(QLatin1Char(' '), mitad);
    if (corte < 0 || (despues >= 0 && despues - mitad < mitad - corte)) corte = despues;
    // Without a space there is nowhere to break, and the caption goes back as it came.
    if (corte < 0) return texto;
    // The same space of the caption as given.
    const qsizetype antes = visible.left(corte).count(QLatin1Char(' '));
    // The mark removed from the copy shifts positions, so the space is found by its count and not
    // by its index. In that example two spaces lie before the break, so the third space of the
    // marked caption, at 17, becomes the line break.
    qsizetype i = -1;
    for (qsizetype n = 0; n <= antes; ++n) i = texto.indexOf(QLatin1Char(' '), i + 1);
    QString r = texto;
    r[i] = QLatin1Char('\n');
    return r;
}

// The tooltip carries the caption on a single line and without the mark, whatever break the button
// shows.
QToolButton* boton(QWidget* padre, const char* nombre, const QString& texto, const QString& imagen,
                   int l, int t, int w) {
    QToolButton* b =
        boton_con_imagen(padre, QLatin1String(nombre), en_dos_lineas(texto), imagen, l, t, w, 975);
    b->setIconSize(QSize(28, 28));
    b->setToolTip(QString(texto).remove(QLatin1Char('&')));
    return b;
}

}  // namespace

// Only builds and connects the controls. No line is read and the grid has no model yet; that comes
// with abrir, which has to be called after it.
frm_presupuestar::frm_presupuestar(QWidget* parent) : PasoAsistente(GrupoPaso::principal, parent) {
    setObjectName(QStringLiteral("frm_presupuestar"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Valoración económica"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    ado_presupuesto = new enlace::OrigenDatos(this);
    ado_presupuesto->setObjectName(QStringLiteral("ado_presupuesto"));
    ado_presupuesto->permitir_edicion(true);

    Label24 = etiqueta(this, QStringLiteral("Label24"), QStringLiteral("Listado de materiales"),
                       120, 120, 5895);
    QFont titulo = Label24->font();
    titulo.setPointSizeF(9.75);
    Label24->setFont(titulo);
    // Two lines high above the grid, so that the longest reason reads whole.
    lbl_diseno_anterior =
        etiqueta(this, QStringLiteral("lbl_diseno_anterior"), {}, 2400, 0, 12375, 465);
    lbl_diseno_anterior->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lbl_diseno_anterior->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbl_diseno_anterior->setWordWrap(true);
    data_presupuesto =
        control<QTableView>(this, QStringLiteral("data_presupuesto"), 120, 480, 14655, 6495);
    data_presupuesto->verticalHeader()->setVisible(false);
    data_presupuesto->verticalHeader()->setDefaultSectionSize(twips(285));
    editar_al_teclear(data_presupuesto);
    // A quantity emptied is typed anew, and checked as its cell is left.
    vaciar_para_teclear(data_presupuesto, col_cantidad);
    new TeclearCantidad(data_presupuesto);
    txt_numproyecto = control<QLineEdit>(this, QStringLiteral("txt_numproyecto"), 0, 0, 100, 100);
    txt_numproyecto->setVisible(false);

    auto* Shape1 = control<QFrame>(this, QStringLiteral("Shape1"), 120, 7080, 14655, 735);
    Shape1->setFrameShape(QFrame::Box);
    Label6 =
        etiqueta_total(this, "Label6", QStringLiteral("Total Posiciones (€):"), 360, 7300, 2340);
    txt_subtotal = caja_total(this, "txt_subtotal", 2760, 7300, 1335);
    Label5 = etiqueta_total(this, "Label5", QStringLiteral("Impuesto Repercutido (%):"), 5400, 7320,
                            2820);
    txt_impuesto = control<CajaNumero>(this, QStringLiteral("txt_impuesto"), 8280, 7300, 615, 315);
    txt_impuesto->setAlignment(Qt::AlignCenter);
    // The starting rate. actualiza_dgrid takes the rate from this text, so the box needs a valid
    // one before the first listing.
    txt_impuesto->setText(QStringLiteral("21"));
    txt_impuesto->setToolTip(QStringLiteral("El impuesto puede ser modificado manualmente"));
    txt_iva = caja_total(this, "txt_iva", 9000, 7300, 1215);
    Label4 = etiqueta_total(this, "Label4", QStringLiteral("€"), 10320, 7300, 300);
    Label3 = etiqueta_total(this, "Label3", QStringLiteral("Total (€):"), 12000, 7300, 1020);
    txt_total = caja_total(this, "txt_total", 13080, 7300, 1455);

    fra_anterior = marco_titulado(this, QStringLiteral("fra_anterior"), {}, 120, 7920, 2295, 1335);
    cmd_anterior = boton(fra_anterior, "cmd_anterior", QStringLiteral("&Paso anterior"),
                         QStringLiteral("ant.jpg"), 120, 240, 2055);
    fra_botones = marco_titulado(this, QStringLiteral("fra_botones"), {}, 2520, 7920, 8055, 1335);
    cmd_anadir = boton(fra_botones, "cmd_anadir", QStringLiteral("&Añadir material al presupuesto"),
                       QStringLiteral("nuevolocal.jpg"), 120, 240, 1935);
    cmd_eliminar =
        boton(fra_botones, "cmd_eliminar", QStringLiteral("&Eliminar material del presupuesto"),
              QStringLiteral("nook.jpg"), 2100, 240, 1935);
    cmd_notas = boton(fra_botones, "cmd_notas", QStringLiteral("&Incluir notas en pie de página"),
                      QStringLiteral("notas.jpg"), 4080, 240, 1935);
    cmd_ayuda_cajas =
        boton(fra_botones, "cmd_ayuda_cajas", QStringLiteral("Ayuda elección &caja empotrable"),
              QStringLiteral("boton_ayuda_cajas.jpg"), 6060, 240, 1875);
    // This button and cmd_dto take the same place as cmd_notas and are kept hidden, so showing one
    // of them means moving it or hiding the other.
    cmd_modificar = boton(fra_botones, "cmd_modificar", QStringLiteral("&Modificar Cantidad"),
                          QStringLiteral("notas.jpg"), 4080, 240, 1935);
    cmd_modificar->setVisible(false);
    cmd_dto = boton(fra_botones, "cmd_dto", QStringLiteral("&Descuentos e Incrementos"),
                    QStringLiteral("notas.jpg"), 4080, 240, 1935);
    cmd_dto->setVisible(false);
    cmd_dto->setEnabled(false);
    fra_impresion =
        marco_titulado(this, QStringLiteral("fra_impresion"), {}, 12600, 7920, 2175, 1335);
    cmd_impresion =
        boton(fra_impresion, "cmd_impresion", QStringLiteral("&Vista previa de impresión"),
              QStringLiteral("sgte.jpg"), 120, 240, 1935);
    fra_esquema = marco_titulado(this, QStringLiteral("fra_esquema"), {}, 10680, 7920, 1815, 1335);
    cmd_esquema =
        boton(fra_esquema, "cmd_esquema", QStringLiteral("Ver esquema &tipo de la instalación"),
              QStringLiteral("informe.jpg"), 120, 240, 1575);
    fra_esquema->setVisible(false);
    // Lies exactly over fra_esquema; the two frames cannot be shown together.
    fra_actuadores =
        marco_titulado(this, QStringLiteral("fra_actuadores"), {}, 10680, 7920, 1815, 1335);
    cmd_ayuda_actuadores =
        boton(fra_actuadores, "cmd_ayuda_actuadores", QStringLiteral("Ayuda act&uadores"),
              QStringLiteral("informe.jpg"), 120, 240, 1575);
    cmd_ayuda_actuadores->setEnabled(false);
    fra_actuadores->setVisible(false);
    chk_iva = control<QCheckBox>(this, QStringLiteral("chk_iva"), 0, 0, 1500, 255);
    chk_iva->setText(QStringLiteral("Aplicar IVA"));
    chk_iva->setChecked(true);
    chk_iva->setVisible(false);

    connect(cmd_anterior, &QToolButton::clicked, this, &frm_presupuestar::cmd_anterior_click);
    connect(cmd_anadir, &QToolButton::clicked, this, &frm_presupuestar::cmd_anadir_click);
    connect(cmd_eliminar, &QToolButton::clicked, this, &frm_presupuestar::cmd_eliminar_click);
    connect(cmd_modificar, &QToolButton::clicked, this, &frm_presupuestar::cmd_modificar_click);
    connect(cmd_notas, &QToolButton::clicked, this, &frm_presupuestar::cmd_notas_click);
    connect(cmd_ayuda_cajas, &QToolButton::clicked, this, &frm_presupuestar::cmd_ayuda_cajas_click);
    connect(cmd_impresion, &QToolButton::clicked, this, &frm_presupuestar::cmd_impresion_click);
    connect(cmd_esquema, &QToolButton::clicked, this, &frm_presupuestar::cmd_esquema_click);
    enlace::recordar_valor_anterior(txt_impuesto);
    // A new rate counts when the box is left, not with each key, so a half-typed number never
    // reaches the totals.
    enlace::al_perder_foco(txt_impuesto, [this] { return al_salir_impuesto(); });
}

frm_presupuestar::~frm_presupuestar() = default;

// Runs at each showing, also for a window already open, so the lines are read afresh. The warning
// is updated here as well because the paths through calcular and the empty budget do not go
// through listar.
void frm_presupuestar::abrir() {
    abrir_lineas();
    mostrar_diseno_anterior();
    // The grid opens on the quantity, the cell the user types into.
    const QModelIndex i = data_presupuesto->currentIndex();
    if (i.isValid()) data_presupuesto->setCurrentIndex(i.sibling(i.row(), col_cantidad));
}

// Without lines, or when the reading fails, the state stays at "no" and the label gets the text
// for it. An error is reported here and does not stop the caller.
void frm_presupuestar::mostrar_diseno_anterior() {
    PresupuestoAnterior anterior = PresupuestoAnterior::no;
    try {
        if (ado_presupuesto->hay_fila()) anterior = presupuesto_anterior(cadena(), num_proyecto());
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(err);
    }
    lbl_diseno_anterior->setText(aviso_presupuesto_anterior(anterior));
}

void frm_presupuestar::abrir_lineas() {
    const EstadoAplicacion& e = estado();
    try {
        // The lines are read before anything is decided, since whether the project already has
        // some is part of the decision.
        ado_presupuesto->establecer_consulta(cadena(), sql_lineas_presupuesto(), {num_proyecto()});
        ado_presupuesto->reconsultar();
        txt_numproyecto->setText(ado_presupuesto->hay_fila() ? num_proyecto() : QString());
        const QString tipo = tipo_proyecto(cadena(), num_proyecto());
        // A summary of either floor system leads on; the take-off refuses the other's.
        const bool generado = resumen_generado(cadena(), num_proyecto()).has_value();
        // Asked only when there are lines, as an empty budget cannot belong to an earlier design.
        const bool cambiado =
            ado_presupuesto->hay_fila() && presupuesto_de_diseno_anterior(cadena(), num_proyecto());
        // The choice itself is made in decidir_apertura from these facts alone; the switch below
        // only carries it out.
        const Apertura a =
            decidir_apertura(tipo, ado_presupuesto->hay_fila(), !e.ciudad_proyecto.isEmpty(),
                             generado, e.fonta_calculada, cambiado);
        cmd_anterior->setEnabled(a.anterior);
        cmd_esquema->setEnabled(a.esquema);
        // Checked for the two actions that lead to calcular. When the summary belongs to another
        // system, the user is told and sees the stored lines, and nothing is computed or replaced.
        if (a.accion == AccionApertura::calcular || a.accion == AccionApertura::preguntar) {
            const QString otro = aviso_resumen_de_otro_sistema(cadena(), num_proyecto(), tipo);
            if (!otro.isEmpty()) {
                avisar_rechazo(otro);
                listar();
                cmd_esquema->setEnabled(false);
                return;
            }
        }
        switch (a.accion) {
            case AccionApertura::vacio:
                // The grid still has to be bound to the empty source to show its headings. The
                // totals are cleared by hand because actualiza_dgrid, which writes them, does not
                // run.
                preparar_dgrid();
                for (QLineEdit* c : {txt_subtotal, txt_iva, txt_total}) c->clear();
                return;
            case AccionApertura::listar:
                listar();
                return;
            case AccionApertura::calcular:
                calcular(false);
                return;
            case AccionApertura::preguntar:
                // "No" is the default answer since going on replaces the existing lines. Refusing
                // lists them as they are; accepting passes true, which asks the take-off to delete
                // the old budget.
                if (!pregunta_si_no_defecto_no(
                        pregunta_recalcular(presupuesto_anterior(cadena(), num_proyecto())),
                        QStringLiteral("Advertencia"), Icono::exclamacion)) {
                    listar();
                    cmd_esquema->setEnabled(false);
                    return;
                }
                calcular(true);
                return;
            case AccionApertura::fontaneria:
                cmd_esquema->setEnabled(false);
                // The tube is chosen before the lines are listed. When the choice is not
                // completed, the stored lines are shown all the same, without the notice that
                // follows a finished one.
                if (!elegir_tubo_fontaneria()) {
                    listar();
                    return;
                }
                listar();
                mostrar_aviso_presupuesto_fontaneria();
                return;
        }
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(err);
    }
}

void frm_presupuestar::cmd_notas_click() {
    abrir_frm_notaspresup();
}

void frm_presupuestar::cmd_ayuda_cajas_click() {
    mostrar_ayuda_presupuesto(QStringLiteral("ayudacajas.jpg"));
}

informes::VistaPrevia* frm_presupuestar::cmd_impresion_click() {
    return imprimir(IdiomaCatalogo::espanol);
}

// Each step depends on the one before, and a null result means that no preview was opened.
// ver_informe copies the totals from the text boxes, so they must be brought up to date before the
// report is built.
informes::VistaPrevia* frm_presupuestar::imprimir(IdiomaCatalogo idioma) {
    if (proyecto_desaparecido()) return nullptr;
    // The window shows what the printout will, its lines and totals and the mark: another
    // user may have changed the lines or the design since they were listed.
    listar();
    if (!rellenar(idioma)) return nullptr;
    return ver_informe(idioma);
}

// Also true when the database cannot be asked, so callers stop whenever the project is not known
// to exist. The message has been shown by then and they need add none.
bool frm_presupuestar::proyecto_desaparecido() {
    try {
        if (existe_proyecto(cadena(), num_proyecto())) return false;
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        return true;
    }
    avisar_rechazo(aviso_proyecto_ausente(num_proyecto()));
    listar();
    return true;
}

bool frm_presupuestar::rellenar(IdiomaCatalogo idioma) {
    const EstadoAplicacion& e = estado();
    try {
        // The namespace is written out because the class has a member of the same name, which
        // would hide the free function.
        calvidro::rellenar_temporal_presupuesto(
            e.cadena_conexion_datos, e.cadena_conexion_materiales, idioma,
            {e.num_proyecto_actual, e.cliente_proyecto, e.fecha_proyecto, e.proyectista_proyecto});
        return true;
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(err);
        return false;
    }
}

// This and the two methods below only fix the language. Unlike imprimir, they neither check that
// the project exists nor list the lines again.
bool frm_presupuestar::rellenar_temporal_presupuesto() {
    return rellenar(IdiomaCatalogo::espanol);
}
bool frm_presupuestar::rellenar_temporal_presupuesto_portu() {
    return rellenar(IdiomaCatalogo::portugues);
}
bool frm_presupuestar::rellenar_temporal_presupuesto_fr() {
    return rellenar(IdiomaCatalogo::frances);
}

// Prints the rows that the temporary table holds, so rellenar must have run before it in the same
// language. Project data come from the program's state and the amounts from the boxes, as written
// in the window.
informes::VistaPrevia* frm_presupuestar::ver_informe(IdiomaCatalogo idioma) {
    const EstadoAplicacion& e = estado();
    const TextosPresupuesto& t = textos_presupuesto(idioma);
    CabeceraPresupuesto c;
    c.num_proyecto = e.num_proyecto_actual;
    c.cliente = e.cliente_proyecto;
    c.fecha = e.fecha_proyecto;
    c.responsable = e.proyectista_proyecto;
    c.referencia = e.referencia_proyecto;
    // Cancelled, the user is back at the budget without a preview.
    const std::optional<QString> validez = pedir_validez(t.pregunta_validez, t.titulo_validez);
    if (!validez) return nullptr;
    c.validez = *validez;
    c.impuesto = txt_impuesto->text();
    c.subtotal = txt_subtotal->text();
    c.iva = txt_iva->text();
    c.total = txt_total->text();
    try {
        // Completes the heading from the database, so it has to come before
        // inicializar_presupuesto puts the heading into the report.
        leer_instalador_y_nota(e.cadena_conexion_datos, e.num_proyecto_actual, c);
        informes::Informe informe = informe_presupuesto(idioma);
        inicializar_presupuesto(informe, idioma, c);
        return informes::mostrar_informe(informe,
                                         leer_temporal_presupuesto(e.cadena_conexion_datos));
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(err);
        return nullptr;
    }
}

// These three need the temporary table filled beforehand by the matching method above; they do not
// fill it.
informes::VistaPrevia* frm_presupuestar::ver_informe_presupuesto_sr() {
    return ver_informe(IdiomaCatalogo::espanol);
}
informes::VistaPrevia* frm_presupuestar::ver_informe_presupuesto_sr_portu() {
    return ver_informe(IdiomaCatalogo::portugues);
}
informes::VistaPrevia* frm_presupuestar::ver_informe_presupuesto_sr_fr() {
    return ver_informe(IdiomaCatalogo::frances);
}

std::optional<QString> frm_presupuestar::pedir_validez(const QString& pregunta,
                                                      const QString& titulo) {
    const QString anterior = validez_por_defecto(QDate::currentDate());
    // Left in two ways only: Cancel gives no value, and an acceptable text is returned without its
    // outer spaces.
    for (;;) {
        const std::optional<QString> r = caja_entrada(pregunta, titulo, anterior);
        if (!r) return std::nullopt;
        if (validez_aceptable(*r)) return r->trimmed();
        // A date that is no date is asked again, the box showing what it showed before.
        mensaje(enlace::kFechaNoValida, Icono::exclamacion, titulo);
    }
}

void frm_presupuestar::calcular(bool recalcular) {
    // A project of this type is computed only from a summarised design. Otherwise the user is told
    // why and the stored lines are listed, before any dialog opens.
    if (tipo_proyecto(cadena(), num_proyecto()) == tipo_velquora &&
        !diseno_vq_resumido(cadena(), num_proyecto())) {
        avisar_rechazo(aviso_diseno_vq_no_resumido(cadena(), num_proyecto()));
        listar();
        return;
    }
    // The dialogs come first because the take-off works with their answers. The lines are read
    // once they are written, and the advice about large rooms comes last, over a grid that already
    // shows the result.
    elegir_colector();
    elegir_regulacion();
    calcular_materiales_nuevos(recalcular);
    actualiza_dgrid();
    preparar_dgrid();
    perfil_si_o_no();
}

void frm_presupuestar::calcular_materiales_nuevos(bool borrar_antiguo) {
    const EstadoAplicacion& e = estado();
    try {
        // The thin system's warnings come after the dialogs and before anything is written.
        MedicionVelquora vq;
        if (tipo_proyecto(cadena(), num_proyecto()) == tipo_velquora) {
            // Planning, with its reading of data and collectors, is done here, before the take-off
            // begins. What comes back is a function that writes the lines later.
            const MedicionVelquora escribir = materiales_para_vq(plan_velquora(
                datos_medicion_vq(e), leer_colectores(cadena()), avisos_de_dialogos()));
            // Written only while the thin summary the dialogs were answered for stands.
            vq = [this, escribir](EscritorLineas& w) {
                comprobar_diseno_vq_resumido(cadena(), num_proyecto());
                return pos_vq = escribir(w);
            };
        }
        // Without the namespace this would name the method itself, which hides the free function.
        const ResultadoMedicion r = calvidro::calcular_materiales_nuevos(
            cadena(), e.cadena_conexion_materiales, num_proyecto(), datos_medicion(e),
            avisos_de_dialogos(), borrar_antiguo, vq);
        // The identifier is replaced only after a completed calculation, so a cancelled or failed
        // one leaves the former value.
        if (r.calculado) id_presu_actual = r.id_presupuesto;
        if (r.cancelado)
            mensaje(aviso_calculo_cancelado(borrar_antiguo), Icono::exclamacion,
                    QStringLiteral("Presupuesto"));
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se ha podido calcular el presupuesto; se conserva el "
                                       "presupuesto anterior."),
                        err);
    }
}

void frm_presupuestar::listar() {
    actualiza_dgrid();
    preparar_dgrid();
    // Read again, the lines come with whether the design changed since, here or elsewhere.
    mostrar_diseno_anterior();
}

void frm_presupuestar::preparar_dgrid() {
    using enlace::ColumnaRejilla;
    using enlace::Formato;
    // Entry n describes column n of the query, so hidden columns need an entry too. The second
    // flag is false just for the reference and the quantity, the two columns for which the
    // delegate makes an editor.
    static const std::vector<ColumnaRejilla> columnas = {
        {{}, 0, true, true},
        {{}, 0, true, true},
        {QStringLiteral("Pos."), 1000, false, true},
        {QStringLiteral("Ref."), 1500, false, false},
        {QStringLiteral("Material"), 6900, false, true},
        {QStringLiteral("Cantidad"), 1100, false, false, Formato::numero, 2},
        {QStringLiteral("UN. Venta"), 1100, false, true},
        {QStringLiteral("Precio UN."), 1100, false, true, Formato::precio},
        {QStringLiteral("Total EUR."), 1400, false, true, Formato::numero, 2},
        {{}, 0, true, true},
        {{}, 0, true, true},
        {{}, 0, true, true},
    };
    // The grid is bound once, with its delegate. Later calls only restore widths and visibility,
    // so listing again does not pile up delegates, which live until the window goes.
    if (data_presupuesto->model() != ado_presupuesto) {
        enlace::enlazar_rejilla(data_presupuesto, ado_presupuesto, columnas);
        data_presupuesto->setItemDelegate(new DelegadoLineas(this));
        sostener_columnas_de_cifras(data_presupuesto, {col_cantidad, col_precio, col_total});
        return;
    }
    for (std::size_t i = 0; i < columnas.size(); ++i) {
        const int c = static_cast<int>(i);
        // Hidden columns have a width of 0 and are skipped; only visible ones get their width
        // back.
        if (columnas[i].ancho_twips > 0)
            data_presupuesto->setColumnWidth(c, twips(columnas[i].ancho_twips));
        data_presupuesto->setColumnHidden(c, columnas[i].oculta);
    }
}

void frm_presupuestar::actualiza_dgrid() {
    // The current line is remembered by its position value and not by its row, because lines may
    // have been added or removed since. -1 stands for no line.
    const long long pos = ado_presupuesto->hay_fila()
                              ? ado_presupuesto->valor(QStringLiteral("pos")).toLongLong()
                              : -1;
    try {
        ado_presupuesto->establecer_consulta(cadena(), sql_lineas_presupuesto(), {num_proyecto()});
        ado_presupuesto->reconsultar();
        if (pos >= 0) ir_a_posicion(pos);
        txt_numproyecto->setText(ado_presupuesto->hay_fila() ? num_proyecto() : QString());
        // A tax text that would be refused leaves tasa_valida as it was, so the totals follow the
        // last good rate even if the lines are listed while the box holds a wrong one.
        if (motivo_impuesto(txt_impuesto->text()).isEmpty()) {
            tasa_valida = leer_numero_es(txt_impuesto->text()).value_or(tasa_valida);
        }
        const Totales t =
            totales_presupuesto(suma_presupuesto(cadena(), num_proyecto()), tasa_valida);
        mostrar_total(txt_subtotal, t.subtotal);
        mostrar_total(txt_iva, t.iva);
        mostrar_total(txt_total, t.total);
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
    }
}

void frm_presupuestar::ir_a_posicion(long long pos) {
    // A position no longer in the list gives a negative row, and the current row then stays where
    // the reading left it.
    const int fila = ado_presupuesto->buscar(QStringLiteral("pos"), pos);
    if (fila >= 0) ado_presupuesto->ir_a(fila);
}

// A refused rate returns before anything is listed, so the totals keep the earlier one. An
// accepted rate lists again, which also brings in changes made by others.
bool frm_presupuestar::al_salir_impuesto() {
    if (const QString motivo = motivo_impuesto(txt_impuesto->text()); !motivo.isEmpty()) {
        return enlace::rechazar_valor(txt_impuesto, motivo);
    }
    listar();
    return false;
}

void frm_presupuestar::perfil_si_o_no() {
    try {
        if (!hay_locales_de_mas_de_40(cadena(), num_proyecto())) return;
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        return;
    }
    // The text marks its breaks with "\r", turned into "\n" so that the message shows separate
    // lines.
    avisar_rechazo(
        QStringLiteral("Hay locales con una superficie mayor a 40m². Se debe colocar 'Perfil "
                       "Junta de Dilatación'.\r\rCONSEJO DE INSTALACIÓN:\rSi se va a colocar "
                       "placa de nopas, se aconseja incluir una caja de placa lisa en "
                       "presupuesto para poder colocar el 'Perfil Junta de Dilatación'.")
            .replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

// Gathers a row as it was read. The article's fields stay variants, so an empty database value is
// kept apart from a zero or an empty text.
LineaLeida frm_presupuestar::linea_de(int fila) const {
    auto leido = [&](const char* c) {
        return ado_presupuesto->valor_leido(fila, QLatin1String(c));
    };
    LineaLeida l;
    l.id_presupuesto = leido("id_presupuesto").toLongLong();
    l.pos = leido("pos").toLongLong();
    l.referencia_material = leido("referencia_material");
    l.material = leido("material");
    l.cantidad = leido("cantidad");
    l.un_venta = leido("un_venta");
    l.precio_un = leido("precio_un");
    l.total_pvp = leido("total_pvp");
    return l;
}

// An empty result means that the text is accepted. It writes nothing, so the delegate can call it
// while the editor is open; a row outside the list or a column without an editor has no objection
// to give.
QString frm_presupuestar::motivo_celda(int fila, int columna, const QString& texto) const {
    if (fila < 0 || fila >= ado_presupuesto->num_filas()) return {};
    const LineaLeida l = linea_de(fila);
    if (columna == col_referencia) {
        const QString referencia = texto.trimmed();
        // A line whose article the catalogue no longer holds keeps it while left untouched.
        if (referencia == l.referencia_material.toString()) return {};
        // Reference and quantity are checked as a pair: the edited one as typed, the other as the
        // line holds it. A missing quantity counts as 0.
        return motivo_edicion_linea(estado().cadena_conexion_materiales, l, referencia,
                                    numero_es(bd::numero(l.cantidad).value_or(0)));
    }
    if (columna == col_cantidad)
        return motivo_edicion_linea(estado().cadena_conexion_materiales, l,
                                    l.referencia_material.toString(), texto);
    return {};
}

void frm_presupuestar::editar_celda(int fila, int columna, const QString& texto) {
    // The call arrives after the editor has closed, and the list may have become shorter by then.
    if (fila < 0 || fila >= ado_presupuesto->num_filas()) return;
    if (columna != col_referencia && columna != col_cantidad) return;
    const LineaLeida l = linea_de(fila);
    const QString referencia =
        columna == col_referencia ? texto.trimmed() : l.referencia_material.toString();
    const QString cantidad =
        columna == col_cantidad ? texto : numero_es(bd::numero(l.cantidad).value_or(0));
    // Made current before the write, so that the listing at the end notes this line's position and
    // returns to it.
    ado_presupuesto->ir_a(fila);
    try {
        // The text was checked before the editor closed, but the write gives its own verdict, as
        // catalogue and line can change in between. A refusal is reported here and the listing
        // below puts the stored value back.
        switch (editar_linea(cadena(), estado().cadena_conexion_materiales, num_proyecto(), l,
                             referencia, cantidad)) {
            case ResultadoEdicion::hecho:
                break;
            case ResultadoEdicion::cantidad_no_valida:
            case ResultadoEdicion::cantidad_fuera_de_rango:
                avisar_rechazo(motivo_cantidad(cantidad));
                break;
            case ResultadoEdicion::referencia_no_existente:
                // Left untouched, a reference the catalogue no longer holds is no edit.
                if (columna == col_referencia && referencia == l.referencia_material.toString())
                    break;
                avisar_rechazo(QStringLiteral("Referencia no existente."));
                break;
        }
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
    }
    // Whatever happened, the grid shows the line as stored, its cell current for the next key.
    listar();
    // The cell is chosen again only while the grid has the focus; a user who has moved to another
    // control keeps the current cell that listing left.
    if (fila < ado_presupuesto->num_filas() && data_presupuesto->hasFocus())
        data_presupuesto->setCurrentIndex(ado_presupuesto->index(fila, columna));
}

void frm_presupuestar::cmd_eliminar_click() {
    if (!ado_presupuesto->hay_fila()) {
        mensaje(QStringLiteral("No hay materiales para eliminar"), Icono::exclamacion,
                titulo_eliminar);
        return;
    }
    // Taken before the deletion, since listing replaces the rows. Deleting row 3 of 0 to 6 brings
    // the old row 4 to number 3, which is then made current.
    const int fila = ado_presupuesto->fila_actual();
    if (!pregunta_si_no_defecto_no(QStringLiteral("Va a eliminar ") +
                                       ado_presupuesto->texto(QStringLiteral("material")) +
                                       QStringLiteral(". ¿Continuar?"),
                                   titulo_eliminar, Icono::exclamacion))
        return;
    try {
        eliminar_linea(cadena(), num_proyecto(), linea_de(fila));
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
    }
    // Runs after a failed deletion too, so the grid shows what is really stored.
    listar();
    // The line that took its place (the last when it was last) is the current one.
    ado_presupuesto->ir_a(fila);
}

void frm_presupuestar::cmd_anterior_click() {
    // Another user deleted the project: no step of it can open, and the user stays here.
    if (proyecto_desaparecido()) return;
    QString tipo;
    try {
        tipo = tipo_proyecto(cadena(), num_proyecto());
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        return;
    }
    // The step before opens first: should it not open, the user stays here. A budget opened
    // by itself has the working tables of another project (or none) behind it: the project's
    // own road is walked from its first step, each step computing what it needs.
    const bool propio = camino_de_este_proyecto(tipo);
    if (tipo == QLatin1String("PSR")) {
        if (!(propio ? volver(Paso::resultados) : calvidro::abrir(Paso::locales))) return;
    } else if (tipo == QLatin1String("PFONTA")) {
        if (!(propio ? volver(Paso::resultados_fontaneria)
                     : calvidro::abrir(Paso::locales_fontaneria)))
            return;
    } else if (tipo == tipo_velquora) {
        if (!(propio ? volver(Paso::final_vq) : calvidro::abrir(Paso::locales))) return;
    }
    // The project's own road is open now: the status bar names the project, as it does when
    // "Cargar Proyecto" opens that road.
    if (!propio && (tipo == QLatin1String("PSR") || tipo == QLatin1String("PFONTA") ||
                    tipo == tipo_velquora))
        mostrar_linea_proyecto();
    // Closing comes last because the window deletes itself on closing, and because the user would
    // have no window left if the other step had not opened.
    cerrar_sin_preguntar();
}

void frm_presupuestar::cmd_anadir_click() {
    mostrar_frm_bdmateriales_sr(true);
}

void frm_presupuestar::cmd_modificar_click() {
    if (!ado_presupuesto->hay_fila()) return;
    // The quantity window receives the line as it was listed, not a fresh reading of it.
    const LineaLeida l = linea_de(ado_presupuesto->fila_actual());
    abrir_frm_cantidad_modificar(l, ado_presupuesto->texto(QStringLiteral("material")));
}

frm_presupuestar* frm_presupuestar_abierta() {
    return instancia().data();
}

frm_presupuestar* mostrar_frm_presupuestar() {
    frm_presupuestar* w = instancia().data();
    if (!w) {
        // Registered before abrir runs, so code called while the budget is opening already finds
        // this window.
        instancia() = w = new frm_presupuestar;
        // The border and the centring are set only at creation and when there is a subwindow; a
        // budget already open is just shown again.
        if (QMdiSubWindow* m = mostrar_ventana_hija(w, frm_presupuestar::ancho_twips,
                                                    frm_presupuestar::alto_twips)) {
            fijar_borde(m, true);
            centrar_en_mdi(w);
        }
    } else {
        mostrar_ventana_hija(w, frm_presupuestar::ancho_twips, frm_presupuestar::alto_twips);
    }
    // Called for new and open windows alike, and after the showing, so that its questions and
    // warnings appear over a visible budget.
    w->abrir();
    return w;
}

}  // namespace calvidro
