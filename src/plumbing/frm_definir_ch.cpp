/*
 * Edits the wet rooms of the open project one at a time, in boxes bound to the current row of
 * ado_ch, while a grid chooses the room shown. Hidden boxes carry the text columns, and signals
 * keep the lists and radio buttons in step with them. Leaving a room runs the number check and
 * then guarda_local, which stores it, reads the rows again and goes back to it by id. The opener
 * must call preparar on a new window before showing it, and again when the project has changed. A
 * close with sale_desde_x set tries to store the room first.
 */
#include "plumbing/frm_definir_ch.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <map>

#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "data/fila_mostrada.h"
#include "data/tablas_proyecto.h"
#include "plataforma/caja_numero.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/frm_ayuda_presupuesto.h"
#include "plataforma/imagenes.h"
#include "plataforma/numeros.h"
#include "plataforma/ventanas.h"
#include "plumbing/entrada_fontaneria.h"
#include "plumbing/frm_mderivacion.h"
#include "recorrido/pasos.h"

namespace calvidro {

namespace {

// Guarded pointer to the window. closeEvent clears it at once, and it also turns null by itself
// when the window is deleted without closing, as after a failed first opening.
QPointer<frm_definir_ch>& instancia() {
    static QPointer<frm_definir_ch> w;
    return w;
}

QString cadena() {
    return estado().cadena_conexion_datos;
}

// A box that is not visible still takes part in the binding and still emits textChanged, which the
// lists and radio buttons listen to. Its place and size do not matter.
QLineEdit* caja_oculta(QWidget* padre, const char* nombre) {
    auto* c = control<QLineEdit>(padre, nombre, 0, 0, 255, 285);
    c->setVisible(false);
    return c;
}

// The list stands on the text; a text it does not hold leaves it on no entry.
void poner_en_lista(QComboBox* lista, const QString& texto) {
    // setCurrentIndex does not emit textActivated, which answers only to the user's choice, so
    // this cannot echo back into the hidden box.
    if (lista->currentText() != texto) lista->setCurrentIndex(lista->findText(texto));
}

struct Aparato {
    const char* nombre;
    const char* rotulo;
};

// A frame of fixture pictures, four to a row, each with its caption below it.
QFrame* marco_de_aparatos(QWidget* padre, const char* nombre,
                          std::initializer_list<std::initializer_list<Aparato>> filas) {
    auto* f = control<QFrame>(padre, nombre, 4980, 1860, 8100, 5400);
    f->setFrameShape(QFrame::StyledPanel);
    f->setAutoFillBackground(true);
    int arriba = 150;
    for (const auto& fila : filas) {
        int izquierda = 120;
        for (const Aparato& a : fila) {
            const QString n = QString::fromLatin1(a.nombre);
            // The first four characters of the name are cut off to build the others: img_bt1 gives
            // the picture ch_bt1.jpg and the label lbl_bt1. A new fixture name has to keep a
            // prefix of that length.
            QLabel* img = imagen(f, n, QStringLiteral("ch_%1.jpg").arg(n.mid(4)), izquierda + 60,
                                 arriba, 1800, 1800);
            img->setFrameShape(QFrame::Box);
            QLabel* r = etiqueta(f, QStringLiteral("lbl_") + n.mid(4), QString::fromUtf8(a.rotulo),
                                 izquierda, arriba + 1830, 1920, 420);
            r->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            r->setWordWrap(true);
            // Captions start at 120, 2100, 4080 and 6060, so the fourth ends at 7980, just inside
            // the frame's width of 8100. A fifth would be cut off.
            izquierda += 1980;
        }
        // The rows start at 150 and 2700. The second one's captions end at 2700 + 1830 + 420 =
        // 4950, within the height of 5400, which leaves no room for a third row.
        arriba += 2550;
    }
    return f;
}

}  // namespace

frm_definir_ch::frm_definir_ch(QWidget* parent)
    : PasoAsistente(GrupoPaso::fontaneria_locales, parent) {
    setObjectName(QStringLiteral("frm_definir_ch"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Definir cuartos húmedos"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    ado_ch = new enlace::OrigenDatos(this);
    ado_ch->setObjectName(QStringLiteral("ado_ch"));
    // dejar_local is the rule for leaving a room, and rows are told apart by id_local rather than
    // by position, which changes when the list is read again.
    mostrada_ = new enlace::FilaMostrada(
        ado_ch, QStringLiteral("id_local"), [this] { return dejar_local(); }, this);
    ado_tipos_edif = new enlace::OrigenDatos(this);
    ado_tipos_edif->setObjectName(QStringLiteral("ado_tipos_edif"));
    ado_tipos_ch = new enlace::OrigenDatos(this);
    ado_tipos_ch->setObjectName(QStringLiteral("ado_tipos_ch"));

    Label1 = etiqueta(this, "Label1",
                      QStringLiteral("En esta pantalla se crean los cuartos húmedos que componen "
                                     "la instalación de fontanería a calcular. "),
                      120, 90, 13080);
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = etiqueta(this, "Label2",
                      QStringLiteral("Primero seleccione el tipo de edificación a calcular y "
                                     "después cree todos los cuartos húmedos que lo componen "
                                     "definiendo su tipo y cantidad."),
                      120, 375, 13080);
    Label2->setAlignment(Qt::AlignCenter);

    // The wet room.
    static constexpr int x_caja = 2520, ancho_listas = 2280;
    Label3 =
        etiqueta(this, "Label3", QStringLiteral("Elegir el tipo de edificación:"), 120, 870, 2340);
    cmb_tipo_edif = control<QComboBox>(this, "cmb_tipo_edif", x_caja, 840, ancho_listas, 315);
    Label4 = etiqueta(this, "Label4", QStringLiteral("Núm. Local"), 120, 1350, 2340);
    txt_local = control<CajaNumero>(this, "txt_local", x_caja, 1320, 855, 285);
    Label5 = etiqueta(this, "Label5", QStringLiteral("Tipo local"), 120, 1800, 2340);
    cmb_tipo_ch = control<QComboBox>(this, "cmb_tipo_ch", x_caja, 1770, ancho_listas, 315);
    Label6 = etiqueta(this, "Label6", QStringLiteral("Distribucion"), 120, 2250, 2340);
    opt_tes = control<QRadioButton>(this, "opt_tes", x_caja, 2235, 900, 285);
    opt_tes->setText(QStringLiteral("Tes"));
    opt_col = control<QRadioButton>(this, "opt_col", x_caja + 960, 2235, 1320, 285);
    opt_col->setText(QStringLiteral("Colectores"));
    auto* grupo = new QButtonGroup(this);
    grupo->addButton(opt_tes);
    grupo->addButton(opt_col);
    // Checked before the toggled signals are connected, so this starting choice writes nothing to
    // txt_distrib.
    opt_tes->setChecked(true);

    txt_tipo_edif = caja_oculta(this, "txt_tipo_edif");
    txt_tipo_ch = caja_oculta(this, "txt_tipo_ch");
    txt_distrib = caja_oculta(this, "txt_distrib");
    txt_idlocal = caja_oculta(this, "txt_idlocal");
    txt_idlocal->setEnabled(false);
    txt_nproyecto = caja_oculta(this, "txt_nproyecto");

    data_ch = control<QTableView>(this, "data_ch", 120, 2730, 4680, 3390);
    data_ch->verticalHeader()->setDefaultSectionSize(twips(285));
    data_ch->verticalHeader()->hide();
    data_ch->setAlternatingRowColors(true);
    cmd_nuevo = boton_con_imagen(this, "cmd_nuevo", QStringLiteral("&Crear Nuevo Local"),
                                 QStringLiteral("nuevolocal.jpg"), 120, 6270, 2250, 975);
    cmd_sgte = boton_con_imagen(this, "cmd_sgte", QStringLiteral("&Siguiente Paso"),
                                QStringLiteral("sgte.jpg"), 2550, 6270, 2250, 975);

    // The catalogue of wet-room types, for the eye only.
    cmd_hs4 = control<QToolButton>(this, "cmd_hs4", 4980, 840, 3600, 615);
    cmd_hs4->setText(QStringLiteral("&Q inst. mín. por aparato (CTE HS4)"));
    cmd_hs4->setIcon(cargar_icono(QStringLiteral("bombilla.jpg")));
    cmd_hs4->setIconSize(QSize(twips(450), twips(450)));
    cmd_hs4->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    img_logo = imagen(this, "img_logo", QStringLiteral("logozorv.jpg"), 11040, 780, 2040, 810);

    tabs_ch = control<QTabBar>(this, "tabs_ch", 4980, 1530, 8100, 345);
    tabs_ch->addTab(QStringLiteral("Baños y aseos"));
    tabs_ch->addTab(QStringLiteral("Cocinas"));
    tabs_ch->addTab(QStringLiteral("Lavaderos y otros"));
    tabs_ch->setExpanding(false);
    fr_b = marco_de_aparatos(this, "fr_b",
                             {{{"img_bt1", "Baño tipo 1 6 equipos"},
                               {"img_bt2", "Baño tipo 2 5 equipos"},
                               {"img_bt3", "Baño tipo 3 4 equipos"},
                               {"img_bt4", "Baño tipo 4 3 equipos"}},
                              {{"img_bt5", "Baño tipo 5 5 equipos"},
                               {"img_bt6", "Baño tipo 6 4 equipos"},
                               {"img_bt7", "Baño tipo 7 3 equipos"},
                               {"img_bt8", "Baño tipo 8 2 equipos"}}});
    fr_c = marco_de_aparatos(this, "fr_c",
                             {{{"img_ct1", "Cocina tipo 1 4 equipos"},
                               {"img_ct2", "Cocina tipo 2 3 equipos"},
                               {"img_ct3", "Cocina tipo 3 3 equipos"}},
                              {{"img_ct4", "Cocina tipo 4 2 equipos"},
                               {"img_ct5", "Cocina tipo 5 2 equipos"},
                               {"img_ct6", "Cocina tipo 6 2 equipos"},
                               {"img_ct7", "Cocina tipo 7 2 equipos"}}});
    fr_o = marco_de_aparatos(this, "fr_o",
                             {{{"img_ot1", "Lavadero tipo 1 2 equipos"},
                               {"img_ot2", "Lavadero tipo 2 2 equipos"},
                               {"img_ot3", "Grifo para agua fría"},
                               {"img_ot4", "Grifo para agua fría y agua caliente"}}});

    // Binding: the hidden boxes carry the columns of the current row.
    using enlace::Formato;
    enlace::enlazar_caja(txt_idlocal, ado_ch, QStringLiteral("id_local"), Formato::numero);
    enlace::enlazar_caja(txt_nproyecto, ado_ch, QStringLiteral("num_proyecto"));
    enlace::enlazar_caja(txt_tipo_edif, ado_ch, QStringLiteral("tipo_edif"));
    enlace::enlazar_caja(txt_local, ado_ch, QStringLiteral("local"), Formato::numero);
    // The distribution before the type: the type's rule then has the last word.
    enlace::enlazar_caja(txt_distrib, ado_ch, QStringLiteral("distribucion"));
    enlace::enlazar_caja(txt_tipo_ch, ado_ch, QStringLiteral("tipo_ch"));
    // Runs before the binding's own check, which it makes unnecessary.
    enlace::al_perder_foco(txt_local, [this] { return al_salir_local(); });

    // Lists and hidden boxes keep in step both ways.
    connect(cmb_tipo_edif, &QComboBox::textActivated, this, [this](const QString& t) {
        if (!t.isEmpty()) txt_tipo_edif->setText(t);
    });
    connect(txt_tipo_edif, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!t.isEmpty()) poner_en_lista(cmb_tipo_edif, t);
    });
    connect(cmb_tipo_ch, &QComboBox::textActivated, this, [this](const QString& t) {
        if (!t.isEmpty()) txt_tipo_ch->setText(t);
    });
    // The distribution rule runs on an empty type too, so it stands outside the test: the buttons
    // must match the type of whatever row has just been shown.
    connect(txt_tipo_ch, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!t.isEmpty()) poner_en_lista(cmb_tipo_ch, t);
        bloquear_opt_col();
    });
    // A change of choice makes both buttons emit toggled, and only the one switched on writes. The
    // box then checks a button that is already checked, which emits nothing, so the round ends
    // there.
    connect(opt_tes, &QRadioButton::toggled, this, [this](bool si) {
        if (si) txt_distrib->setText(distribucion_tes);
    });
    connect(opt_col, &QRadioButton::toggled, this, [this](bool si) {
        if (si) txt_distrib->setText(distribucion_colectores);
    });
    // A text that is neither of the two distributions leaves the buttons as they stand.
    connect(txt_distrib, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t == distribucion_tes)
            opt_tes->setChecked(true);
        else if (t == distribucion_colectores)
            opt_col->setChecked(true);
    });

    connect(cmd_nuevo, &QToolButton::clicked, this, [this] { cmd_nuevo_click(); });
    connect(cmd_sgte, &QToolButton::clicked, this, [this] { cmd_sgte_click(); });
    // "Crear Nuevo Local" is the default button, as in the rooms of the loads.
    teclas_intro(this, cmd_nuevo);
    connect(cmd_hs4, &QToolButton::clicked, this, [this] { cmd_hs4_click(); });
    connect(tabs_ch, &QTabBar::currentChanged, this, [this](int i) { tabs_ch_click(i); });
    // The filter sits on the viewport because that widget, not the table around it, receives the
    // mouse presses.
    data_ch->viewport()->installEventFilter(this);

    QWidget* const orden[] = {cmb_tipo_edif, txt_local, cmb_tipo_ch, opt_tes, opt_col,
                              data_ch,       cmd_nuevo, cmd_sgte,    cmd_hs4, tabs_ch};
    for (std::size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);
    // The three picture frames lie on the same spot, so one must be chosen here. The tab bar will
    // not do it: its signal was connected after the tabs were added.
    tabs_ch_click(0);
}

frm_definir_ch::~frm_definir_ch() = default;

// Loads the window for the project now open, both at the first opening and when a window left open
// changes project. False means the rooms could not be read, and the opener then discards the
// window. A failure in either list of types is told but does not stop the opening.
bool frm_definir_ch::preparar() {
    proyecto_ = estado().num_proyecto_actual;
    rellenar_cmb_tipo_edif();
    rellenar_cmb_tipo_ch();
    ado_ch->establecer_consulta(cadena(), sql_locales_fonta(), {proyecto_});
    try {
        // Held while the query replaces the rows, so that this change of row is not taken for the
        // user leaving a room. It ends with the try block.
        const auto propio = mostrada_->sin_resolver();
        ado_ch->reconsultar();
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        return false;
    }
    preparar_data_locales();
    // A project without wet rooms starts on a new one, not stored yet, so that the boxes have a
    // row to edit.
    if (ado_ch->hay_fila())
        mostrada_->ir_a(mostrada_->id_actual());
    else
        nuevo_local();
    tabs_ch->setCurrentIndex(0);
    // setCurrentIndex emits currentChanged only when the tab really changes, so the frame is also
    // set directly.
    tabs_ch_click(0);
    return true;
}

void frm_definir_ch::rellenar_cmb_tipo_edif() {
    ado_tipos_edif->establecer_consulta(cadena(), sql_tipos_edificacion());
    try {
        ado_tipos_edif->reconsultar();
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
    }
    // The list is bound even after a failed read, so the window still opens, with the error
    // already told.
    enlace::enlazar_combo(cmb_tipo_edif, ado_tipos_edif, QStringLiteral("tipo"));
}

void frm_definir_ch::rellenar_cmb_tipo_ch() {
    ado_tipos_ch->establecer_consulta(cadena(), sql_tipos_ch());
    try {
        ado_tipos_ch->reconsultar();
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
    }
    enlace::enlazar_combo(cmb_tipo_ch, ado_tipos_ch, QStringLiteral("tipo"));
}

void frm_definir_ch::preparar_data_locales() {
    using enlace::Formato;
    const std::map<QString, enlace::ColumnaRejilla> mostradas = {
        {QStringLiteral("local"), {QStringLiteral("Local"), 800, false, false, Formato::numero}},
        {QStringLiteral("tipo_ch"), {QStringLiteral("Tipo"), 1800, false, true}},
        {QStringLiteral("distribucion"), {QStringLiteral("Distrib."), 1000, false, false}},
    };
    std::vector<enlace::ColumnaRejilla> columnas;
    // The grid needs one entry for each column of the query, in the query's own order, hence the
    // lookup by name. Names are put in lower case to match the keys of the map. A column not found
    // there, such as id_local, gets an empty title and width 0.
    for (const QString& c : ado_ch->columnas()) {
        const auto m = mostradas.find(c.toLower());
        columnas.push_back(m != mostradas.end() ? m->second
                                                : enlace::ColumnaRejilla{{}, 0, true, false});
    }
    enlace::enlazar_rejilla(data_ch, ado_ch, columnas);
    // A room is edited in the boxes; the grid chooses the room shown.
    ado_ch->permitir_edicion(false);
}

void frm_definir_ch::bloquear_opt_col() {
    if (admite_colectores(txt_tipo_ch->text())) {
        opt_col->setEnabled(true);
        return;
    }
    opt_col->setEnabled(false);
    // When opt_tes is already checked this emits nothing, and a different distribution carried by
    // the row would stay in the hidden box. That is why the box is also compared and written
    // directly, provided there is a row to receive it.
    opt_tes->setChecked(true);
    if (ado_ch->hay_fila() && txt_distrib->text() != distribucion_tes)
        txt_distrib->setText(distribucion_tes);
}

bool frm_definir_ch::datos_correctos() const {
    return numero_local_correcto(txt_local->text(), numero_guardado());
}

// Gives the room number as last read from the database, not as typed. No row, or a new row that
// was never stored, gives no number. The number checks take it together with the typed text.
std::optional<double> frm_definir_ch::numero_guardado() const {
    if (!ado_ch->hay_fila() || ado_ch->es_nueva(ado_ch->fila_actual())) return std::nullopt;
    return bd::numero(ado_ch->valor_leido(ado_ch->fila_actual(), QStringLiteral("local")));
}

// Only the id comes from the row; the rest is taken from the boxes, so what the user sees is what
// gets stored. The number goes through leer_numero_es, so datos_correctos should be asked first.
LocalFonta frm_definir_ch::local_mostrado() const {
    LocalFonta l;
    l.id_local = ado_ch->valor(QStringLiteral("id_local")).toLongLong();
    l.num_proyecto = txt_nproyecto->text();
    l.tipo_edif = txt_tipo_edif->text();
    l.local = leer_numero_es(txt_local->text());
    l.tipo_ch = txt_tipo_ch->text();
    l.distribucion = txt_distrib->text();
    return l;
}

void frm_definir_ch::nuevo_local() {
    long long numero = 0;
    long long id = 0;
    try {
        // Both numbers are fetched before a row is added, so a database error leaves the rows and
        // boxes untouched. The number typed in the room being left is passed along when there is
        // one.
        numero = numero_local_nuevo(cadena(), proyecto_,
                                    ado_ch->hay_fila() ? txt_local->text() : QString());
        id = siguiente_id_local_fonta(cadena());
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        return;
    }
    // Copied before the new row becomes current and the boxes follow it, so the new room starts
    // with the type and building shown for the last one.
    const QString tipo_ch = cmb_tipo_ch->currentText();
    const QString tipo_edif = cmb_tipo_edif->currentText();
    {
        const auto propio = mostrada_->sin_resolver();
        ado_ch->nueva_fila();
        // The order counts: distribucion is set before tipo_ch, as in the bindings, so the rule of
        // bloquear_opt_col is applied last.
        const std::pair<const char*, QVariant> valores[] = {
            {"id_local", id},     {"num_proyecto", proyecto_},
            {"local", numero},    {"distribucion", distribucion_tes},
            {"tipo_ch", tipo_ch}, {"tipo_edif", tipo_edif},
        };
        for (const auto& [columna, valor] : valores)
            ado_ch->establecer_valor(QString::fromLatin1(columna), valor);
    }
    mostrada_->mostrar(id);
    txt_local->selectAll();
}

// Hands out the values as they were read, so that saving can compare them with what is stored now.
// A new row has none and gives an empty function. The function holds a row position, so it must be
// used before the rows are read again.
bd::FilaLeida frm_definir_ch::leida_mostrada() const {
    const int fila = ado_ch->fila_actual();
    if (fila < 0 || ado_ch->es_nueva(fila)) return {};
    return [this, fila](const QString& columna) { return ado_ch->valor_leido(fila, columna); };
}

// An empty result means stored; any other text is the reason for the refusal. Database errors come
// out as exceptions, which the callers must catch.
QString frm_definir_ch::guardar_mostrado(long long* id_guardado) {
    return guardar_local_fonta(cadena(), local_mostrado(), leida_mostrada(), id_guardado);
}

// Returns true only when the room is stored and shown again. The failures of a save are told here,
// so callers just stop and add no message of their own.
bool frm_definir_ch::guarda_local() {
    if (!ado_ch->hay_fila()) return false;
    long long id = 0;
    QString motivo;
    try {
        // A number another wet room holds: the user stays at the number to change it.
        motivo = motivo_numero_ocupado_fonta(cadena(), local_mostrado(), leida_mostrada());
        if (!motivo.isEmpty()) {
            avisar_rechazo(motivo);
            enlace::devolver_foco(txt_local);
            return false;
        }
        motivo = guardar_mostrado(&id);
        // The rows are read again only after a save, so a refused room keeps what was typed. The
        // guard marks this change of row as the code's own.
        if (motivo.isEmpty()) {
            const auto propio = mostrada_->sin_resolver();
            ado_ch->reconsultar();
        }
    } catch (const bd::ErrorConcurrencia& e) {
        // With the whole project gone there is nothing to show instead: what was typed stays.
        if (!existe_proyecto(cadena(), estado().num_proyecto_actual)) {
            avisar_error_bd(e);
            return false;
        }
        // The room shown becomes the one stored now, as the message says.
        try {
            mostrada_->mostrar_actuales(mostrada_->id_actual(), [this] { nuevo_local(); });
        } catch (const bd::ErrorBd& otro) {
            avisar_error_bd(otro);
            return false;
        }
        // Told once the stored rooms are back on screen, so the message and the boxes agree. If
        // that reading fails as well, its own error is told instead.
        avisar_error_bd(e);
        return false;
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        return false;
    }
    if (!motivo.isEmpty()) {
        avisar_rechazo(motivo);
        return false;
    }
    // The id comes from the save itself. The old row position is of no use here, because the rows
    // have just been read again and may stand in another order.
    mostrada_->ir_a(id);
    return true;
}

// Used while the window is already closing, so nothing here can keep the user on the room. A room
// without changes, or whose number fails the check, is passed over without a message. The rows are
// not read again, as no one will see them.
void frm_definir_ch::guardar_al_salir() {
    if (!ado_ch->hay_fila() || !ado_ch->hay_cambios() || !datos_correctos()) return;
    try {
        const QString motivo = guardar_mostrado();
        if (!motivo.isEmpty()) avisar_rechazo(motivo);
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
    }
}

// ---- Moving between rooms ----

bool frm_definir_ch::dejar_local() {
    // Every way out of a room stores it; one that cannot be stored keeps the user on it.
    if (!datos_correctos()) {
        // The typed number is checked before the database is touched, and the focus goes back to
        // the box that needs the change.
        avisar_rechazo(motivo_numero_local(txt_local->text(), numero_guardado()));
        enlace::devolver_foco(txt_local);
        return false;
    }
    return guarda_local();
}

// ---- Boxes and buttons ----

bool frm_definir_ch::al_salir_local() {
    // False means that nothing was refused. For a bad number the answer is whatever rechazar_valor
    // returns, which also gets the message with the allowed range.
    if (datos_correctos()) return false;
    return enlace::rechazar_valor(
        txt_local, motivo_valor(kCampoNumeroLocal, txt_local->text(), kRangoNumeroLocalFonta));
}

void frm_definir_ch::cmd_nuevo_click() {
    // A pending change of room is settled first, so that the check and the save below act on the
    // same room.
    mostrada_->resolver_pendiente();
    if (!datos_correctos()) {
        mensaje(motivo_numero_local(txt_local->text(), numero_guardado()), Icono::exclamacion,
                QStringLiteral("Crear nuevo local"));
        return;
    }
    // The room must be stored before nuevo_local asks the database for the next number and id, or
    // those could be worked out without counting it.
    if (!guarda_local()) return;
    nuevo_local();
    enlace::devolver_foco(txt_local);
}

void frm_definir_ch::cmd_sgte_click() {
    mostrada_->resolver_pendiente();
    if (!datos_correctos()) {
        avisar_rechazo(motivo_numero_local(txt_local->text(), numero_guardado()));
        enlace::devolver_foco(txt_local);
        return;
    }
    if (!guarda_local()) return;
    if (!abrir_frm_mderivacion()) return;
    // Cleared only once the next step is open. The room has just been stored, and closeEvent would
    // otherwise try to store it a second time.
    sale_desde_x = false;
    cerrar_sin_preguntar();
}

void frm_definir_ch::cmd_hs4_click() {
    mostrar_ayuda_presupuesto(QStringLiteral("ayudahs4.jpg"));
}

void frm_definir_ch::tabs_ch_click(int pestana) {
    QFrame* const marcos[] = {fr_b, fr_c, fr_o};
    // QTabBar reports -1 when it has no current tab, so the index is checked before it is used on
    // the array. The frames there follow the order of the tabs.
    if (pestana < 0 || pestana >= 3) return;
    for (QFrame* m : marcos) m->setVisible(m == marcos[pestana]);
    marcos[pestana]->raise();
}

void frm_definir_ch::closeEvent(QCloseEvent* ev) {
    // The base class decides first. If it refuses the close, nothing is stored and the window
    // stays recorded as open.
    PasoAsistente::closeEvent(ev);
    if (!ev->isAccepted()) return;
    // Leaving the project keeps the room shown when it can be stored; a room whose number
    // is no number goes with the window.
    if (sale_desde_x) guardar_al_salir();
    // Cleared now rather than on destruction: a closed window may live on until the event loop
    // deletes it, and an opening in between must build a new one.
    if (instancia() == this) instancia() = nullptr;
}

// Qt moves the focus on a click before the press reaches the viewport, so txt_local still holding
// it means its value was refused. Returning true swallows the press, and the grid stays on its
// row.
bool frm_definir_ch::eventFilter(QObject* o, QEvent* ev) {
    // The box's check, run as the grid took the focus, gave the focus back: the grid waits.
    if (o == data_ch->viewport() &&
        (ev->type() == QEvent::MouseButtonPress || ev->type() == QEvent::MouseButtonDblClick) &&
        QApplication::focusWidget() == txt_local)
        return true;
    return PasoAsistente::eventFilter(o, ev);
}

frm_definir_ch* frm_definir_ch_abierta() {
    return instancia().data();
}

bool abrir_frm_definir_ch() {
    if (estado().num_proyecto_actual.isEmpty()) return false;
    // A window already open on the same project is only brought to the front, with whatever was
    // typed left as it is.
    frm_definir_ch* w = instancia().data();
    const bool nueva = !w;
    if (nueva) instancia() = w = new frm_definir_ch;
    // A window left open on another project takes the one now open.
    if ((nueva || w->proyecto() != estado().num_proyecto_actual) && !w->preparar()) {
        // Without this, closing the window would try to store a room, although its rows may still
        // be those of the project before.
        w->sale_desde_x = false;
        // A window just built has not been shown yet and can be deleted directly, which also
        // empties the guarded pointer. One that was already open has to go through its normal
        // close.
        if (nueva)
            delete w;
        else
            w->cerrar_sin_preguntar();
        return false;
    }
    mostrar_ventana_hija_fija(w, frm_definir_ch::ancho_twips, frm_definir_ch::alto_twips);
    w->activateWindow();
    enlace::devolver_foco(w->txt_local);
    return true;
}

}  // namespace calvidro
