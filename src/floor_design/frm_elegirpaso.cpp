/*
 * Lets the user change the circuit values of one room and has that room recalculated from them.
 * The caller fills the application state with the room's current values, cargar copies them into
 * the boxes and keeps the room as stored, and applying compares that reading with the database
 * before the recalculation. When the stored inputs have changed meanwhile, the dialog reads them
 * again and waits for another press. One window at most is registered at a time, and it stays tied
 * to the room it was opened for even if the shared state moves on to another.
 */
#include "floor_design/frm_elegirpaso.h"

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlRecord>
#include <QStringList>
#include <optional>

#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "data/hecho_con/circuitos.h"
#include "floor_design/circuitos_bd.h"
#include "floor_design/distancias_colector.h"
#include "floor_design/recalculo.h"
#include "floor_design/recalculo_desfasado.h"
#include "plataforma/caja_numero.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/numeros.h"

namespace calvidro {

namespace {

// Holds the registered dialog for the functions at the end. A QPointer turns null by itself when
// the window is destroyed, so WA_DeleteOnClose needs no matching reset here.
QPointer<frm_elegirpaso>& instancia() {
    static QPointer<frm_elegirpaso> w;
    return w;
}

const QString kTitulo = QStringLiteral("Advertencia");

void error_bd(const QString& que, const bd::ErrorBd& err) {
    avisar_error_bd(que, err);
}

QLabel* texto_ajustado(QWidget* padre, const char* nombre, const QString& texto, int izquierda,
                       int arriba, int ancho, int alto) {
    QLabel* l = etiqueta(padre, QString::fromLatin1(nombre), texto, izquierda, arriba, ancho, alto);
    l->setWordWrap(true);
    return l;
}

CajaNumero* caja(QWidget* padre, const char* nombre, int izquierda, int arriba) {
    return control<CajaNumero>(padre, QString::fromLatin1(nombre), izquierda, arriba, 855, 315);
}

// One of the two lower frames: what it changes, a labelled box and a picture.
struct NombresMarco {
    const char* marco;
    const char* texto;
    const char* etiqueta;
    const char* caja;
    const char* imagen;
};
// The widgets of one lower frame, handed back together so that the constructor can copy them into
// its members. The Qt parents own them, so this struct can be dropped afterwards.
struct MarcoInferior {
    QGroupBox* marco;
    QLabel* texto;
    QLabel* etiqueta;
    CajaNumero* caja;
    QLabel* imagen;
};
MarcoInferior marco_inferior(QWidget* padre, const NombresMarco& n, int izquierda,
                             const QString& texto, const QString& etiqueta_caja,
                             const QString& archivo) {
    // Both frames share their size and top and differ in their left edge. At 120 with a width of
    // 3930 the first ends at 4050; the second starts at 4170 and ends at 8100, level with the
    // right edge of fra_paso (120 + 7980).
    MarcoInferior m;
    m.marco = control<QGroupBox>(padre, QString::fromLatin1(n.marco), izquierda, 3420, 3930, 3210);
    m.texto = texto_ajustado(m.marco, n.texto, texto, 120, 210, 3690, 435);
    m.etiqueta =
        etiqueta(m.marco, QString::fromLatin1(n.etiqueta), etiqueta_caja, 480, 750, 1335, 285);
    m.caja = caja(m.marco, n.caja, 1935, 720);
    m.imagen = imagen(m.marco, QString::fromLatin1(n.imagen), archivo, 840, 1140, 2250, 1950);
    return m;
}

}  // namespace

frm_elegirpaso::frm_elegirpaso(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_elegirpaso"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Recalcular / Modificar circuitos"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    lbl_texto = texto_ajustado(this, "lbl_texto",
                               QStringLiteral("Modifica el paso entre tubos y nº de circuitos a "
                                              "realizar para el local \""),
                               120, 120, 7980, 495);
    QFont negrita = lbl_texto->font();
    negrita.setBold(true);
    lbl_texto->setFont(negrita);

    fra_paso = control<QGroupBox>(this, QStringLiteral("fra_paso"), 120, 660, 7980, 2355);
    lbl_paso = etiqueta(fra_paso, QStringLiteral("lbl_paso"), QStringLiteral("Paso (cm):"), 240,
                        300, 1215, 285);
    cmb_paso = control<QComboBox>(fra_paso, QStringLiteral("cmb_paso"), 1455, 270, 1095, 315);
    cmb_paso->setEditable(true);
    // The box is editable, so a pitch that the list lacks can be typed; NoInsert keeps such a
    // value from being added to the list when Enter is pressed.
    cmb_paso->setInsertPolicy(QComboBox::NoInsert);
    img_paso = imagen(fra_paso, QStringLiteral("img_paso"), QStringLiteral("paso.jpg"), 240, 720,
                      3300, 1500);
    lbl_ncircuitos = etiqueta(fra_paso, QStringLiteral("lbl_ncircuitos"),
                              QStringLiteral("Nº Circuitos:"), 4320, 300, 1335, 285);
    txt_ncircuitos = caja(fra_paso, "txt_ncircuitos", 5655, 270);
    img_circuitos = imagen(fra_paso, QStringLiteral("img_circuitos"),
                           QStringLiteral("circuitos.jpg"), 4320, 720, 3300, 1500);

    // The thermal drop, between the frames, shown only on request.
    txt_nuevost = control<QLineEdit>(this, QStringLiteral("txt_nuevost"), 3780, 3075, 840, 285);
    // The box fits the gap between the frames: fra_paso ends at 660 + 2355 = 3015, this box runs
    // from 3075 to 3360, and the lower frames begin at 3420. Showing it therefore moves nothing
    // else.
    txt_nuevost->setFont(negrita);
    txt_nuevost->setAlignment(Qt::AlignHCenter);
    txt_nuevost->setText(QStringLiteral("5"));
    txt_nuevost->hide();

    const MarcoInferior distancia = marco_inferior(
        this,
        {"fra_distancia", "lbl_distancia_texto", "lbl_distancia", "txt_dist_a_colector",
         "img_dacolector"},
        120, QStringLiteral("Modifica la longitud entre colector y principio del circuito"),
        QStringLiteral("Distancia (m):"), QStringLiteral("dacolector2.jpg"));
    fra_distancia = distancia.marco;
    lbl_distancia_texto = distancia.texto;
    lbl_distancia = distancia.etiqueta;
    txt_dist_a_colector = distancia.caja;
    img_dacolector = distancia.imagen;

    const MarcoInferior colector = marco_inferior(
        this, {"fra_colector", "lbl_colector_texto", "lbl_colector", "txt_ncolector", "img_ncol"},
        4170, QStringLiteral("Modifica el número de colector al que se asigna dicho local"),
        QStringLiteral("Núm. Colector:"), QStringLiteral("ncol.jpg"));
    fra_colector = colector.marco;
    lbl_colector_texto = colector.texto;
    lbl_colector = colector.etiqueta;
    txt_ncolector = colector.caja;
    img_ncol = colector.imagen;

    cmd_aceptar = control<QPushButton>(this, QStringLiteral("cmd_aceptar"), 2880, 6720, 2400, 435);
    cmd_aceptar->setText(QStringLiteral("&Aplicar cambios"));
    // Qt lets Enter press a default button only inside a QDialog. This is a plain QWidget, so
    // keyPressEvent does the pressing.
    cmd_aceptar->setDefault(true);
    cmd_aceptar->installEventFilter(this);

    // These three boxes are checked as soon as the focus leaves them. The pitch and the thermal
    // drop are not in the list; they are checked when the changes are applied.
    const std::pair<CajaNumero*, CampoElegirPaso> cajas[] = {
        {txt_ncircuitos, CampoElegirPaso::n_circuitos},
        {txt_dist_a_colector, CampoElegirPaso::distancia},
        {txt_ncolector, CampoElegirPaso::colector}};
    // The handler captures the pointer and the field by value, because the array ends with the
    // constructor while the handlers go on being called.
    for (const auto& [c, campo] : cajas)
        enlace::al_perder_foco(c, [c, campo] { return al_salir_de_caja(c, campo); });
    // A refused value gives way to the one before.
    for (QLineEdit* c : {cmb_paso->lineEdit(), static_cast<QLineEdit*>(txt_ncircuitos),
                         static_cast<QLineEdit*>(txt_dist_a_colector),
                         static_cast<QLineEdit*>(txt_ncolector), txt_nuevost})
        enlace::recordar_valor_anterior(c);
    connect(cmd_aceptar, &QPushButton::clicked, this, [this] { cmd_aceptar_click(); });
    setTabOrder(cmb_paso, txt_ncircuitos);
    setTabOrder(txt_ncircuitos, txt_dist_a_colector);
    setTabOrder(txt_dist_a_colector, txt_ncolector);
    setTabOrder(txt_ncolector, cmd_aceptar);
}

bool frm_elegirpaso::cargar() {
    const EstadoAplicacion& e = estado();
    QString nombre;
    std::vector<double> pasos;
    std::optional<double> dist_local;
    std::optional<double> salto;
    try {
        // The room, its circuits and the board as stored: the recalculation designs from
        // them, and from nothing stored since.
        de_ = leer_entradas_local(e.cadena_conexion_datos, e.id_local_edicion);
        // A room that is not found does not make cargar fail: the name stays empty, the current
        // project supplies the board, and the distance comes from the application state.
        if (de_) nombre = de_->denominacion;
        const QString num = de_ ? de_->num_proyecto : e.num_proyecto_actual;
        pasos = leer_pasos(e.cadena_conexion_datos, elecciones_guardadas(e, num).placa);
        if (de_) dist_local = bd::numero(de_->d_a_colector);
        salto = leer_marcas_a_mano(e.cadena_conexion_datos, e.id_local_edicion).salto_k;
    } catch (const bd::ErrorBd& err) {
        // Returning false here leaves the widgets untouched and the window unregistered;
        // abrir_frm_elegirpaso then deletes it.
        error_bd(QStringLiteral("No se han podido leer el local y los pasos entre tubos."), err);
        return false;
    }
    // Copied because the window is not modal: the shared values can be changed for another room
    // while this one is open, and applying must still act on the room shown here.
    id_local_ = e.id_local_edicion;
    n_circuitos_actual_ = e.n_circuitos_actual;
    n_colector_actual_ = e.n_colector_actual;

    cmb_paso->clear();
    for (double p : pasos) cmb_paso->addItem(numero_es(p));
    // The name is appended to the caption set by the constructor, so cargar may run only once per
    // window. A second call would add the name again.
    lbl_texto->setText(lbl_texto->text() + nombre + QLatin1Char('\''));
    // findText gives -1 when the room's pitch is not among the board's. With pitches 10, 15 and 20
    // and a room at 12, nothing is selected and the edit text is cleared, so the text has to be
    // set after the index.
    const int i = cmb_paso->findText(numero_es(e.paso_actual), Qt::MatchExactly);
    cmb_paso->setCurrentIndex(i);
    cmb_paso->setEditText(numero_es(e.paso_actual));
    // The room's own distance, as typed: the circuits run at its whole metres.
    txt_dist_a_colector->setText(dist_local ? numero_es(*dist_local)
                                            : QString::number(e.dist_colector_actual));
    txt_ncolector->setText(QString::number(e.n_colector_actual));
    txt_ncircuitos->setText(QString::number(e.n_circuitos_actual));
    // The hidden step box starts at the step the user typed for the room, so that applying
    // another pitch or count does not put the room back to 5 K unseen.
    txt_nuevost->setText(salto ? numero_es(*salto) : QStringLiteral("5"));
    // The shared state gets the same value as the hidden box: 7 when 7 is stored, 5 when nothing
    // is. It replaces the 5 that modificar_circuitos_y_recalcular put there.
    estado().saltotermico_elegido = salto.value_or(5);
    txt_nuevost->hide();
    return true;
}

void frm_elegirpaso::volver_a_leer() {
    const QString& cadena = estado().cadena_conexion_datos;
    // The earlier reading is kept for comparison, so that boxes are rewritten only for what
    // differs. A pitch typed but not yet applied survives when just the stored distance changed.
    const std::optional<EntradasLocal> antes = de_;
    de_ = leer_entradas_local(cadena, id_local_);
    if (!de_) return;  // another user deleted the room: the next write says so
    // Renewed together with de_. If the circuits are out of date against the room just read, the
    // next press skips the out-of-date check and goes on to recalculate; otherwise it could be
    // refused again for the same change.
    desfasados_leidos_ = local_desfasado(cadena, id_local_);
    if (!antes || antes->d_a_colector != de_->d_a_colector)
        if (const std::optional<double> d = bd::numero(de_->d_a_colector))
            txt_dist_a_colector->setText(numero_es(*d));
    // With the circuits unchanged, the pitch, count and collector boxes keep what the user typed.
    // Without an earlier reading there is nothing to compare, so they are filled.
    if (antes && antes->circuitos == de_->circuitos) return;
    const std::optional<CircuitosDelLocal> c = leer_circuitos_del_local(cadena, id_local_, 0);
    // When no circuits are found, the boxes and the current count and collector stay as they were.
    if (!c) return;
    // The count and the collector are also what recalcular_local receives as the current values
    // beside the typed ones, so they must follow the stored circuits along with the boxes.
    n_circuitos_actual_ = c->n_circuitos;
    n_colector_actual_ = c->n_colector;
    cmb_paso->setEditText(numero_es(c->paso_cm));
    txt_ncircuitos->setText(QString::number(c->n_circuitos));
    txt_ncolector->setText(QString::number(c->n_colector));
}

bool frm_elegirpaso::al_salir_de_caja(CajaNumero* c, CampoElegirPaso campo) {
    // An empty reason means the value is acceptable; the result is then false and rechazar_valor
    // is not called.
    const QString motivo = motivo_campo_elegirpaso(campo, c->text());
    return !motivo.isEmpty() && enlace::rechazar_valor(c, motivo);
}

QWidget* frm_elegirpaso::caja_de(CampoElegirPaso campo) const {
    switch (campo) {
        case CampoElegirPaso::paso:
            return cmb_paso;
        case CampoElegirPaso::n_circuitos:
            return txt_ncircuitos;
        case CampoElegirPaso::distancia:
            return txt_dist_a_colector;
        case CampoElegirPaso::colector:
            return txt_ncolector;
        case CampoElegirPaso::salto_termico:
            return txt_nuevost;
    }
    // Reached only for a field without a case above, so that the caller still gets a box to put
    // the focus on.
    return cmb_paso;
}

void frm_elegirpaso::cmd_aceptar_click() {
    const LecturaElegirPaso lectura = leer_valores_elegirpaso(
        {cmb_paso->currentText(), txt_ncircuitos->text(), txt_dist_a_colector->text(),
         txt_ncolector->text(), txt_nuevost->text()});
    if (!lectura.valores) {
        mensaje(lectura.mensaje, Icono::exclamacion, kTitulo);
        QWidget* c = caja_de(lectura.campo);
        // The combo box is not itself a line edit, so its inner editor is taken; the other boxes
        // derive from QLineEdit and the cast finds them. The editor is what can go back to its
        // previous value and have its text selected.
        auto* texto = c == cmb_paso ? cmb_paso->lineEdit() : qobject_cast<QLineEdit*>(c);
        enlace::volver_al_valor_anterior(texto);
        // The thermal drop may be refused while its box is hidden. It has to be visible before it
        // can take the focus, or the user would be told about a value that cannot be seen.
        if (c == txt_nuevost) txt_nuevost->show();
        c->setFocus(Qt::OtherFocusReason);
        texto->selectAll();
        return;
    }
    const ValoresElegirPaso& v = *lectura.valores;
    EstadoAplicacion& e = estado();
    // The new values enter the shared state before the database checks, because recalcular_local
    // is given that state. They stay there even if a check below stops the change.
    e.paso_nuevo = v.paso_nuevo_cm;
    e.dist_colector_calculo = v.dist_colector_calculo_m;
    e.n_colector_nuevo = v.n_colector_nuevo;
    e.n_circuitos_nuevo = v.n_circuitos_nuevo;
    e.saltotermico_elegido = v.saltotermico_elegido_k;

    bool supera_dpmax = false;
    std::vector<QString> bloques_sin_circuito;
    const QString& cadena = e.cadena_conexion_datos;
    try {
        // The screen stays usable while the dialog is open: a circuit annulled since then
        // keeps the room as it is.
        const QString motivo = motivo_no_modificar_circuitos(cadena, id_local_, true);
        if (!motivo.isEmpty()) {
            mensaje(motivo, Icono::exclamacion);
            return;
        }
        // Circuits gone out of date since the dialog read the room: another user changed
        // an input of theirs, named below; none changed, an earlier build marked them.
        if (!desfasados_leidos_ && de_ && local_desfasado(cadena, id_local_)) {
            // Collects the names for the notice. The circuits are compared apart, by their
            // signature now against the one in de_, and are added as one more name when the two
            // differ.
            QStringList cambiadas = entradas_desfasadas(cadena, id_local_);
            if (firma_circuitos_local(cadena, id_local_) != de_->circuitos)
                cambiadas << QStringLiteral("circuitos");
            if (cambiadas.isEmpty()) {
                mensaje(motivo_no_modificar_circuitos(cadena, id_local_), Icono::exclamacion);
                return;
            }
            // Thrown rather than told here, so that the handler below does the re-reading and the
            // notice in one place.
            throw ErrorEntradasCambiadas(*de_, cambiadas);
        }
        const Calculo<DisenoLocal> r =
            recalcular_local(e, {id_local_, n_circuitos_actual_, v, n_colector_actual_, de_});
        // A design that fails leaves the dialog open with the typed values, so the user can adjust
        // them and press again.
        if (!r) {
            mensaje(mensaje_fallo(r.fallo()), Icono::exclamacion, kTitulo);
            return;
        }
        // Both results are copied out because r ends with the try block, while the warnings are
        // shown after the window has closed.
        supera_dpmax = r->supera_dpmax;
        bloques_sin_circuito = r->bloques_sin_circuito;
    } catch (const ErrorEntradasCambiadas& err) {
        // What the dialog read is no longer what is stored: it reads it again.
        try {
            // The boxes are refreshed before the message, which says that they already show the
            // stored data. Should this second read fail too, only the read error is told.
            volver_a_leer();
        } catch (const bd::ErrorBd& e2) {
            error_bd(QStringLiteral("No se han podido leer el local y sus circuitos."), e2);
            return;
        }
        mensaje(err.aviso() + QStringLiteral(" El diálogo muestra ahora los datos guardados: "
                                             "pulse «Aplicar cambios» para recalcular con "
                                             "ellos."),
                Icono::exclamacion, kTitulo);
        return;
    } catch (const bd::ErrorBd& err) {
        error_bd(QStringLiteral("No se han podido guardar los circuitos del local."), err);
        return;
    }
    txt_nuevost->hide();
    // Emitted before the closing starts, so that directly connected receivers run while the dialog
    // still exists.
    Q_EMIT local_recalculado(id_local_);
    cerrar_ventana(this);
    // The warnings come after a change that has already been applied; they undo nothing, and both
    // can appear one after the other. They use local variables only, so they do not depend on the
    // closed window.
    if (!bloques_sin_circuito.empty())
        avisar_rechazo(mensaje_bloques_sin_circuito(bloques_sin_circuito));
    if (supera_dpmax)
        mensaje(QStringLiteral("La pérdida de carga de los circuitos supera el máximo "
                               "establecido. Se recomienda hacer más circuitos."),
                Icono::exclamacion, QStringLiteral("ADVERTENCIA"));
}

void frm_elegirpaso::keyPressEvent(QKeyEvent* ev) {
    // Enter presses the default button, also from a box whose value was not left.
    if (ev->key() == Qt::Key_Return || ev->key() == Qt::Key_Enter) {
        cmd_aceptar->click();
        return;
    }
    QWidget::keyPressEvent(ev);
}

bool frm_elegirpaso::eventFilter(QObject* o, QEvent* ev) {
    if (o == cmd_aceptar && ev->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(ev);
        // The mask drops modifiers such as the keypad flag before the exact comparison. Ctrl+S
        // matches, Ctrl+Shift+S does not, and the key counts only while cmd_aceptar has the focus.
        const Qt::KeyboardModifiers mods =
            k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (k->key() == Qt::Key_S && mods == Qt::ControlModifier) {
            txt_nuevost->show();
            return true;
        }
    }
    return QWidget::eventFilter(o, ev);
}

frm_elegirpaso* frm_elegirpaso_abierta() {
    return instancia().data();
}

frm_elegirpaso* abrir_frm_elegirpaso() {
    frm_elegirpaso* w = instancia().data();
    // An open dialog is reused without loading it again. If it was opened for room 3 and is asked
    // for with room 5, it comes to the front still working on room 3.
    if (!w) {
        w = new frm_elegirpaso;
        if (!w->cargar()) {
            // Deleted directly, since it was never shown and so never closed. It is registered
            // only after a successful load, so frm_elegirpaso_abierta does not hand out a
            // half-filled dialog.
            delete w;
            return nullptr;
        }
        instancia() = w;
    }
    mostrar_ventana_hija_fija(w, frm_elegirpaso::ancho_twips, frm_elegirpaso::alto_twips);
    w->activateWindow();
    w->raise();
    return w;
}

void cerrar_frm_elegirpaso() {
    if (frm_elegirpaso* w = instancia().data()) cerrar_ventana(w);
}

frm_elegirpaso* modificar_circuitos_y_recalcular(int32_t id_local, long long id_circuito_actual) {
    EstadoAplicacion& e = estado();
    e.saltotermico_elegido = 5;
    QString motivo;
    std::optional<CircuitosDelLocal> c;
    try {
        motivo = motivo_no_modificar_circuitos(e.cadena_conexion_datos, id_local);
        // The circuits are read only when nothing forbids the change, so c is also empty after a
        // refusal. The test below looks at both and prefers the refusal's own reason over the text
        // about missing circuits.
        if (motivo.isEmpty())
            c = leer_circuitos_del_local(e.cadena_conexion_datos, id_local, id_circuito_actual);
    } catch (const bd::ErrorBd& err) {
        error_bd(QStringLiteral("No se han podido leer los circuitos del local."), err);
        return nullptr;
    }
    if (!motivo.isEmpty() || !c) {
        mensaje(motivo.isEmpty() ? QStringLiteral("El local no tiene circuitos que modificar.")
                                 : motivo,
                Icono::exclamacion);
        return nullptr;
    }
    // The hand-over must be complete before the dialog opens, because cargar reads these five
    // values. A refusal returns earlier and leaves the previous ones in place.
    e.id_local_edicion = id_local;
    e.paso_actual = c->paso_cm;
    e.dist_colector_actual = c->dist_colector_m;
    e.n_colector_actual = c->n_colector;
    e.n_circuitos_actual = c->n_circuitos;
    return abrir_frm_elegirpaso();
}

}  // namespace calvidro
