/*
 * Edits one catalogue article, new or existing, in a window that is reused while it stays open.
 * The caption is the mode: preparar_nuevo and preparar_modificar set it, and the focus checks and
 * the save read it back to decide what to do. A save gathers the typed texts, has them checked,
 * writes them to the materials database, then closes the window and points the catalogue list at
 * the article. The article as it was read stays in leido_ and goes along with an update, so a
 * change made meanwhile by another user can be told.
 */
#include "budget/frm_detallematerial.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>

#include "budget/frm_bdmateriales_sr.h"
#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "plataforma/caja_numero.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/numeros.h"
#include "plataforma/ventanas.h"

namespace calvidro {

// These captions are compared with windowTitle() to tell the mode, so they are values as well as
// texts. Setting another title on the window would turn a new article into an update.
const QString kModoAnadirArticulo = QStringLiteral("Añadir material");
const QString kModoModificarArticulo = QStringLiteral("Modificar material");

namespace {

// The window deletes itself on closing, and QPointer then turns null by itself, so the next
// opening builds a new one instead of using a dead pointer.
QPointer<frm_detallematerial>& instancia() {
    static QPointer<frm_detallematerial> w;
    return w;
}

// Read from the application state at each call, not kept, so a query uses the connection string in
// force at that moment.
QString cadena() {
    return estado().cadena_conexion_materiales;
}

void avisar(const QString& texto) {
    avisar_rechazo(texto);
}

}  // namespace

frm_detallematerial::frm_detallematerial(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_detallematerial"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Neither of the two mode captions, so hace() answers false until one of the preparar methods
    // has run.
    setWindowTitle(QStringLiteral("Añadir / Modificar Material"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    Label1 =
        etiqueta(this, QStringLiteral("Label1"), QStringLiteral("Referencia:"), 240, 270, 1455);
    txt_ref_material = caja_entrada(this, QStringLiteral("txt_ref_material"), 1800, 240, 2400, 315);
    Label2 = etiqueta(this, QStringLiteral("Label2"), QStringLiteral("Material:"), 240, 750, 1455);
    txt_material = caja_entrada(this, QStringLiteral("txt_material"), 1800, 720, 5040, 315);
    Label3 = etiqueta(this, QStringLiteral("Label3"),
                      QStringLiteral("Descripción ampliada del material."), 240, 1200, 6600);
    txt_textoc = control<QPlainTextEdit>(this, QStringLiteral("txt_textoc"), 240, 1500, 6600, 1800);
    Label4 =
        etiqueta(this, QStringLiteral("Label4"), QStringLiteral("Precio UN.:"), 240, 3510, 1455);
    txt_precioun = control<CajaNumero>(this, QStringLiteral("txt_precioun"), 1800, 3480, 1335, 315);
    estilo_caja_entrada(txt_precioun);
    fra_suministro = marco_titulado(this, QStringLiteral("fra_suministro"),
                                    QStringLiteral("Suministro"), 240, 3960, 6600, 1035);
    // The parent is the frame, so from here to txt_unidad the positions count from the frame's
    // corner, not the window's.
    Label5 = etiqueta(fra_suministro, QStringLiteral("Label5"), QStringLiteral("Cantidad por caja"),
                      120, 450, 1575);
    txt_suministro =
        control<CajaNumero>(fra_suministro, QStringLiteral("txt_suministro"), 1740, 420, 1095, 315);
    estilo_caja_entrada(txt_suministro);
    Label6 = etiqueta(fra_suministro, QStringLiteral("Label6"),
                      QStringLiteral("Unidad Venta   (UD, M², SET...)"), 3000, 450, 2535);
    txt_unidad = caja_entrada(fra_suministro, QStringLiteral("txt_unidad"), 5580, 420, 855, 315);
    cmd_cancelar =
        boton_con_imagen(this, QStringLiteral("cmd_cancelar"), QStringLiteral("&Cancelar"),
                         QStringLiteral("eliminar_bd_sr.jpg"), 1200, 5100, 2055, 720);
    cmd_aceptar =
        boton_con_imagen(this, QStringLiteral("cmd_aceptar"), QStringLiteral("&Guardar Cambios"),
                         QStringLiteral("ok.jpg"), 3900, 5100, 2055, 720);
    for (QToolButton* b : {cmd_cancelar, cmd_aceptar})
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    txt_material->setAlignment(Qt::AlignLeft);
    // Tab walks the fields in reading order, out of the description too.
    txt_textoc->setTabChangesFocus(true);
    // setTabOrder links two widgets at a time, so the pairs must be chained in order: eight
    // widgets take seven calls, and each call starts from the widget the previous one ended on.
    QWidget* const orden[] = {txt_ref_material, txt_material,   txt_textoc, txt_precioun,
                              txt_suministro,   txt_unidad, cmd_cancelar, cmd_aceptar};
    for (std::size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);

    enlace::salida_sin_comprobar(cmd_cancelar);

    connect(cmd_aceptar, &QToolButton::clicked, this, &frm_detallematerial::cmd_aceptar_click);
    connect(cmd_cancelar, &QToolButton::clicked, this, &frm_detallematerial::cmd_cancelar_click);
    // Both callbacks answer true when they refused the value and sent the focus back, false when
    // the user may go on.
    enlace::al_perder_foco(txt_ref_material, [this] { return al_salir_referencia(); });
    enlace::al_perder_foco(txt_precioun, [this] { return al_salir_precio(); });
}

frm_detallematerial::~frm_detallematerial() = default;

// Also serves a window that was showing another article, so it undoes what preparar_modificar
// left: the article read, the accepted price and the locked reference box.
void frm_detallematerial::preparar_nuevo() {
    setWindowTitle(kModoAnadirArticulo);
    leido_ = {};
    // The braced list needs a single element type, so the two CajaNumero pointers are cast to
    // their QLineEdit base.
    for (QLineEdit* c : {txt_ref_material, txt_material, static_cast<QLineEdit*>(txt_precioun),
                         static_cast<QLineEdit*>(txt_suministro), txt_unidad})
        c->clear();
    txt_textoc->clear();
    precio_valido_.clear();
    txt_ref_material->setEnabled(true);
    txt_ref_material->setFocus(Qt::OtherFocusReason);
}

// Fills the boxes from the article and keeps a copy in leido_ as the state the next save is
// compared with. The reference is locked because it is the key by which the article is found
// again.
void frm_detallematerial::preparar_modificar(const Articulo& a) {
    setWindowTitle(kModoModificarArticulo);
    leido_ = a;
    txt_ref_material->setText(a.ref_material);
    txt_ref_material->setEnabled(false);
    txt_material->setText(a.material);
    // A long name shows from its beginning; setText leaves the cursor at the end.
    txt_material->setCursorPosition(0);
    txt_textoc->setPlainText(a.texto_comercial);
    // The same text goes to the box and to precio_valido_, so a refused first edit brings back the
    // stored price.
    precio_valido_ = formato_precio(a.precio_un);
    txt_precioun->setText(precio_valido_);
    // An article without a quantity per box shows an empty box, not a zero.
    txt_suministro->setText(a.suministro ? numero_es(*a.suministro) : QString());
    txt_unidad->setText(a.unidad);
}

// An existing article is matched by its reference alone. With "A1" open and "A1" asked for again
// the answer is true even if other fields differ, and the caller then keeps what the user has
// typed.
bool frm_detallematerial::hace(const std::optional<Articulo>& articulo) const {
    if (!articulo) return windowTitle() == kModoAnadirArticulo;
    return windowTitle() == kModoModificarArticulo && leido_.ref_material == articulo->ref_material;
}

// Only the reference is trimmed here; the other texts go as typed to comprobar_articulo. Lookup,
// save and list position thus share one trimmed key.
ArticuloTecleado frm_detallematerial::tecleado() const {
    return {txt_ref_material->text().trimmed(),
            txt_material->text(),
            txt_textoc->toPlainText(),
            txt_precioun->text(),
            txt_suministro->text(),
            txt_unidad->text()};
}

// Warns of a reference already in use as soon as the box is left. An empty box passes here, and so
// does a database error once told, so a failed connection does not hold the user in the box;
// saving looks the reference up again.
bool frm_detallematerial::al_salir_referencia() {
    if (windowTitle() != kModoAnadirArticulo) return false;
    const QString ref = txt_ref_material->text().trimmed();
    if (ref.isEmpty()) return false;
    try {
        if (!buscar_articulo(cadena(), ref)) return false;
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        return false;
    }
    avisar(kReferenciaExistente);
    enlace::devolver_foco(txt_ref_material);
    return true;
}

// An empty reason means the price is accepted, and its text becomes the one to go back to. If 10
// was accepted and a refused text follows, the box shows 10 again and takes the focus.
bool frm_detallematerial::al_salir_precio() {
    const QString motivo = motivo_valor(kCampoPrecio, txt_precioun->text(), kRangoPrecio);
    if (motivo.isEmpty()) {
        precio_valido_ = txt_precioun->text();
        return false;
    }
    avisar(motivo);
    txt_precioun->setText(precio_valido_);
    enlace::devolver_foco(txt_precioun);
    return true;
}

void frm_detallematerial::cmd_aceptar_click() {
    // Taken once, so the check, the write and the list work on the same values, even after the
    // window has been closed.
    const ArticuloTecleado a = tecleado();
    const ComprobacionArticulo c = comprobar_articulo(a);
    if (c.campo != CampoArticulo::ninguno) {
        avisar(c.mensaje);
        // The focus goes to the box at fault. The description and the unit have no case here, and
        // ninguno was ruled out above.
        switch (c.campo) {
            case CampoArticulo::referencia:
                enlace::devolver_foco(txt_ref_material);
                break;
            case CampoArticulo::material:
                enlace::devolver_foco(txt_material);
                break;
            case CampoArticulo::precio:
                enlace::devolver_foco(txt_precioun);
                break;
            case CampoArticulo::suministro:
                enlace::devolver_foco(txt_suministro);
                break;
            case CampoArticulo::ninguno:
                break;
        }
        return;
    }
    const bool nuevo = windowTitle() == kModoAnadirArticulo;
    try {
        if (nuevo) {
            // Looked up again although leaving the box did so: that check lets a database error
            // pass, and another user may have added the reference since.
            if (buscar_articulo(cadena(), a.ref_material)) {
                avisar(kReferenciaExistente);
                enlace::devolver_foco(txt_ref_material);
                return;
            }
            guardar_articulo_nuevo(cadena(), a);
        } else {
            guardar_cambios_articulo(cadena(), a, leido_);
        }
    } catch (const bd::ErrorEliminada& e) {
        // The article no longer exists, so there is nothing left to edit: the window closes and
        // the list is reloaded without a write.
        avisar_error_bd(e);
        cerrar_ventana(this);
        listar_en_catalogo(a.ref_material);
        return;
    } catch (const bd::ErrorConcurrencia& e) {
        // The window stays open but shows the stored article, so the user's typed changes are
        // replaced and must be made again.
        avisar_error_bd(e);
        mostrar_guardado();
        return;
    } catch (const bd::ErrorBd& e) {
        // After other database errors the window keeps the typed texts, so the save can be tried
        // again.
        avisar_error_bd(e);
        return;
    }
    // Reached only after a successful write. What follows needs no member of the window: the list
    // function is static and the reference comes from the local copy.
    cerrar_ventana(this);
    listar_en_catalogo(a.ref_material);
}

// The reference is copied first because preparar_modificar overwrites leido_. If the article is
// not found the boxes stay as they are and the list is still reloaded; if the read fails, neither
// changes.
void frm_detallematerial::mostrar_guardado() {
    const QString ref = leido_.ref_material;
    std::optional<Articulo> guardado;
    try {
        guardado = buscar_articulo(cadena(), ref);
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        return;
    }
    // The next save is judged against what is shown now.
    if (guardado) preparar_modificar(*guardado);
    listar_en_catalogo(ref);
}

// Does nothing when the catalogue is not open. The position comes last, so that it is sought among
// the reloaded rows.
void frm_detallematerial::listar_en_catalogo(const QString& ref) {
    if (frm_bdmateriales_sr* w = frm_bdmateriales_sr_abierta()) {
        w->actualiza_dgrid();
        w->preparar_dgrid_materiales();
        w->ir_a_referencia(ref);
    }
}

void frm_detallematerial::cmd_cancelar_click() {
    cerrar_ventana(this);
}

void frm_detallematerial::keyPressEvent(QKeyEvent* ev) {
    // Goes through the button, so Escape and a mouse click follow the same path; other keys keep
    // the normal handling.
    if (ev->key() == Qt::Key_Escape) {
        cmd_cancelar->click();
        return;
    }
    QWidget::keyPressEvent(ev);
}

frm_detallematerial* frm_detallematerial_abierta() {
    return instancia().data();
}

// One dialog serves both requests. An open one that already does what is asked is returned with
// its typed texts intact; otherwise it falls through to the preparation below, which discards
// them. The border and the centring are set on creation only, so an open window is not centred
// again here.
frm_detallematerial* abrir_frm_detallematerial(const std::optional<Articulo>& articulo) {
    frm_detallematerial* w = instancia().data();
    if (w) {
        mostrar_ventana_hija(w, frm_detallematerial::ancho_twips, frm_detallematerial::alto_twips);
        // Asked for something else, it is prepared for that: its caption says what it does.
        if (w->hace(articulo)) return w;
    } else {
        w = new frm_detallematerial;
        instancia() = w;
        if (QMdiSubWindow* m = mostrar_ventana_hija(w, frm_detallematerial::ancho_twips,
                                                    frm_detallematerial::alto_twips)) {
            fijar_borde(m, true);
            centrar_en_mdi(w);
        }
    }
    if (articulo)
        w->preparar_modificar(*articulo);
    else
        w->preparar_nuevo();
    return w;
}

}  // namespace calvidro
