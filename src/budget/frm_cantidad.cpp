/*
 * Asks for a quantity and either adds a catalogue article to the open budget as a new line or
 * changes the quantity of a line already there. A single dialog serves both: the two opening
 * functions at the end decide whether it comes forward as it is or is prepared again. Preparing
 * sets the article or the line together with the window title, and the title is read back as the
 * mode. Accepting checks the text, writes to the database, closes the dialog and reloads the
 * budget window. The close event asks for confirmation depending on the title and on sale_desde_x,
 * so code that closes on purpose sets that to 0 first.
 */
#include "budget/frm_cantidad.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

#include "budget/frm_presupuestar.h"
#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "plataforma/caja_numero.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/numeros.h"
#include "plataforma/ventanas.h"

namespace calvidro {

// Both texts are set as the window title and compared with it later, so a title changed anywhere
// else would leave the dialog in neither mode.
const QString kModoAnadirMaterial = QStringLiteral("Añadir Material");
const QString kModoModificarMaterial = QStringLiteral("Modificar Material");

namespace {

const QString texto_suministro = QStringLiteral("Suministro mínimo: ");

// The QPointer turns null by itself when the dialog is destroyed, so nothing has to reset it after
// a close.
QPointer<frm_cantidad>& instancia() {
    static QPointer<frm_cantidad> w;
    return w;
}

// The article's picture, or the one that stands for a missing picture.
QString imagen_articulo(const QString& ref) {
    const QString propia = QStringLiteral("productos/") + ref + QStringLiteral(".jpg");
    if (!ref.isEmpty() && QFile::exists(ruta_imagen(propia))) return propia;
    return QStringLiteral("productos/nd.jpg");
}

// An open dialog comes forward; it is prepared again only when it is not already doing
// what is asked (preparar: nullptr), so that its caption always says what it does.
frm_cantidad* mostrar(const std::function<void(frm_cantidad*)>& preparar) {
    // Reuse path: the budget connection and the centring below were done when the dialog was
    // created and are not repeated. The text is selected only after a new preparation; otherwise
    // the next key would replace a half-typed quantity.
    if (frm_cantidad* w = instancia().data()) {
        if (preparar) preparar(w);
        mostrar_ventana_hija(w, frm_cantidad::ancho_twips, frm_cantidad::alto_twips);
        w->txt_cantidad->setFocus(Qt::OtherFocusReason);
        if (preparar) w->txt_cantidad->selectAll();
        return w;
    }
    auto* w = new frm_cantidad;
    instancia() = w;
    if (preparar) preparar(w);
    // Without a subwindow the border and the centring are skipped, but the dialog is still
    // returned.
    if (QMdiSubWindow* m =
            mostrar_ventana_hija(w, frm_cantidad::ancho_twips, frm_cantidad::alto_twips)) {
        fijar_borde(m, true);
        centrar_en_mdi(w);
    }
    // The line belongs to the budget on show: without it the dialog has nothing to fill.
    if (frm_presupuestar* p = frm_presupuestar_abierta())
        QObject::connect(p, &QObject::destroyed, w, [w] {
            // With -1 left here, closing in adding mode would ask, and a "no" would keep a dialog
            // whose budget is gone. Having w as the context ends the connection when the dialog is
            // destroyed first.
            w->sale_desde_x = 0;
            cerrar_ventana(w);
        });
    w->txt_cantidad->setFocus(Qt::OtherFocusReason);
    w->txt_cantidad->selectAll();
    return w;
}

}  // namespace

frm_cantidad::frm_cantidad(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_cantidad"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Añadir material a presupuesto"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    lbl_material = etiqueta(this, QStringLiteral("lbl_material"), {}, 120, 120, 5160, 825);
    lbl_material->setFrameShape(QFrame::Box);
    lbl_material->setAlignment(Qt::AlignCenter);
    lbl_material->setWordWrap(true);
    lbl_material->setFont(QFont(QStringLiteral("Verdana"), 12));
    lbl_material->setAutoFillBackground(true);
    QPalette p = lbl_material->palette();
    p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
    lbl_material->setPalette(p);
    img_material = control<QLabel>(this, QStringLiteral("img_material"), 5400, 120, 1230, 825);
    img_material->setFrameShape(QFrame::Box);
    img_material->setScaledContents(true);
    Label1 = etiqueta(this, QStringLiteral("Label1"),
                      QStringLiteral("Introduce la cantidad de material a incluir en el "
                                     "presupuesto:"),
                      120, 1080, 6500);
    Label1->setAlignment(Qt::AlignCenter);
    txt_cantidad = control<CajaNumero>(this, QStringLiteral("txt_cantidad"), 2400, 1440, 1935, 315);
    estilo_caja_entrada(txt_cantidad);
    lbl_suministro =
        etiqueta(this, QStringLiteral("lbl_suministro"), texto_suministro, 120, 1860, 6500);
    lbl_suministro->setAlignment(Qt::AlignCenter);
    QPalette rojo = lbl_suministro->palette();
    rojo.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    lbl_suministro->setPalette(rojo);
    cmd_aceptar = control<QPushButton>(this, QStringLiteral("cmd_aceptar"), 1320, 2280, 1935, 495);
    cmd_aceptar->setText(QStringLiteral("&Aceptar"));
    cmd_aceptar->setDefault(true);
    cmd_aceptar->setAutoDefault(true);
    cmd_cancelar =
        control<QPushButton>(this, QStringLiteral("cmd_cancelar"), 3480, 2280, 1935, 495);
    cmd_cancelar->setText(QStringLiteral("&Cancelar"));
    cmd_cancelar->setAutoDefault(false);
    enlace::salida_sin_comprobar(cmd_cancelar);

    connect(cmd_aceptar, &QPushButton::clicked, this, &frm_cantidad::cmd_aceptar_click);
    connect(cmd_cancelar, &QPushButton::clicked, this, &frm_cantidad::cmd_cancelar_click);
    // Enter in the box is connected on its own because Qt gives default buttons their effect
    // inside a QDialog, and this is a plain QWidget.
    connect(txt_cantidad, &QLineEdit::returnPressed, this, &frm_cantidad::cmd_aceptar_click);
    enlace::al_perder_foco(txt_cantidad, [this] { return al_salir_cantidad(); });
}

frm_cantidad::~frm_cantidad() = default;

// Holding an article and bearing this title are the two conditions of anadiendo(), so both must be
// set here. The project number is kept from this moment and used on accepting, even if the current
// project changes meanwhile.
void frm_cantidad::preparar_anadir(const Articulo& articulo, const QString& num_proyecto) {
    articulo_ = articulo;
    linea_ = {};
    num_proyecto_ = num_proyecto;
    setWindowTitle(kModoAnadirMaterial);
    lbl_material->setText(articulo.material);
    img_material->setPixmap(cargar_imagen(imagen_articulo(articulo.ref_material)));
    // An article without a minimum supply leaves the number out; the unit is still shown.
    const auto s = suministro_minimo(articulo);
    lbl_suministro->setText(texto_suministro + (s ? numero_es(*s) : QString()) + QLatin1Char(' ') +
                            articulo.unidad);
    txt_cantidad->clear();
    estado().precio_material_elegido = articulo.precio_un;
}

void frm_cantidad::preparar_modificar(const LineaLeida& linea, const QString& material,
                                      const QString& num_proyecto) {
    // Dropping the article is what sends cmd_aceptar_click() to the branch that changes a line.
    articulo_.reset();
    linea_ = linea;
    num_proyecto_ = num_proyecto;
    setWindowTitle(kModoModificarMaterial);
    lbl_material->setText(material);
    img_material->clear();
    lbl_suministro->setText(texto_suministro);
    // A stored quantity that does not read as a number appears as 0. Rounding touches the text
    // alone: linea_ keeps the quantity as read and goes that way to cambiar_cantidad().
    txt_cantidad->setText(numero_es(redondeo_par(bd::numero(linea.cantidad).value_or(0))));
}

bool frm_cantidad::anadiendo() const {
    return articulo_ && windowTitle() == kModoAnadirMaterial;
}

// Only the budget and the position are compared, so the same line read again with another quantity
// still counts as the one being changed.
bool frm_cantidad::modificando(const LineaLeida& linea) const {
    return !articulo_ && windowTitle() == kModoModificarMaterial &&
           linea_.id_presupuesto == linea.id_presupuesto && linea_.pos == linea.pos;
}

// True means the text was rejected and the focus has been sent back to the box.
bool frm_cantidad::al_salir_cantidad() {
    if (leer_cantidad(txt_cantidad->text())) return false;
    rechazar_cantidad();
    return true;
}

void frm_cantidad::rechazar_cantidad() {
    // The message comes before the focus is returned, since a message box would take the focus
    // away again.
    avisar_rechazo(motivo_cantidad(txt_cantidad->text()));
    enlace::devolver_foco(txt_cantidad);
}

void frm_cantidad::cmd_aceptar_click() {
    const auto q = leer_cantidad(txt_cantidad->text());
    if (!q) {
        rechazar_cantidad();
        return;
    }
    const QString cadena = estado().cadena_conexion_datos;
    // Stays empty when the write throws, so the budget is then reloaded without moving to a line.
    std::optional<long long> pos;
    try {
        if (anadiendo()) {
            pos = anadir_linea(cadena, num_proyecto_, *articulo_, *q).pos;
        } else {
            cambiar_cantidad(cadena, num_proyecto_, linea_, *q);
            pos = linea_.pos;
        }
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        // Other database errors leave the dialog open with the typed quantity for another try. A
        // concurrency error goes on to close and reload, because the line held here no longer
        // matches what is stored.
        if (dynamic_cast<const bd::ErrorConcurrencia*>(&e) == nullptr) return;
    }
    // Must come before closing, or adding mode would ask whether to leave without adding a product
    // just written. The window deletes itself on close, so the last step works from the local pos
    // and reads no member.
    sale_desde_x = 0;
    cerrar_ventana(this);
    volver_al_presupuesto(pos);
}

void frm_cantidad::cmd_cancelar_click() {
    // Nothing is written before Aceptar: leaving on purpose needs no question.
    sale_desde_x = 0;
    cerrar_ventana(this);
}

void frm_cantidad::keyPressEvent(QKeyEvent* ev) {
    if (ev->key() == Qt::Key_Escape) {
        cmd_cancelar->click();
        return;
    }
    QWidget::keyPressEvent(ev);
}

void frm_cantidad::volver_al_presupuesto(std::optional<long long> pos) {
    frm_presupuestar* p = frm_presupuestar_abierta();
    if (!p) return;
    // The rows are read again before moving to the position; a line just added is not in the old
    // list.
    p->actualiza_dgrid();
    p->preparar_dgrid();
    if (pos) p->ir_a_posicion(*pos);
}

void frm_cantidad::closeEvent(QCloseEvent* ev) {
    // The question appears in adding mode while sale_desde_x is still -1. A "no" ignores the event
    // and the dialog stays; when changing a quantity the window closes without asking.
    if (windowTitle() == kModoAnadirMaterial && sale_desde_x != 0) {
        if (!pregunta_si_no_defecto_no(
                QStringLiteral("Si sale de esta pantalla no se añadirá el producto "
                               "seleccionado ¿Desea salir sin añadirlo?"),
                QStringLiteral("Añadir producto"), Icono::exclamacion)) {
            ev->ignore();
            return;
        }
        sale_desde_x = 0;
    }
    ev->accept();
}

frm_cantidad* frm_cantidad_abierta() {
    return instancia().data();
}

frm_cantidad* abrir_frm_cantidad_anadir(const Articulo& articulo) {
    const QString num = estado().num_proyecto_actual;
    // One article at a time: a quantity still to be given comes forward unchanged.
    if (frm_cantidad* w = instancia().data(); w && w->anadiendo()) return mostrar(nullptr);
    // Capturing by reference holds because mostrar() runs the function before it returns and does
    // not store it.
    return mostrar([&](frm_cantidad* w) { w->preparar_anadir(articulo, num); });
}

frm_cantidad* abrir_frm_cantidad_modificar(const LineaLeida& linea, const QString& material) {
    const QString num = estado().num_proyecto_actual;
    // A pending addition wins over the request. With position 3 being changed, asking for 3 again
    // keeps the typed text, while asking for 4 of the same budget prepares the dialog anew and
    // drops it.
    if (frm_cantidad* w = instancia().data(); w && (w->anadiendo() || w->modificando(linea)))
        return mostrar(nullptr);
    return mostrar([&](frm_cantidad* w) { w->preparar_modificar(linea, material, num); });
}

}  // namespace calvidro
