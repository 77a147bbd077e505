/*
 * Lets the user enter a project's rooms one at a time, in boxes bound to the current row of
 * ado_local, beside a grid that lists the rooms. preparar must run first: it sets the project,
 * fills the lists and reads the rooms. A box is checked when it loses the focus, and a whole room
 * when the user leaves it, asks for a new one or goes on; guarda_local then stores it and reads
 * the rooms again. mostrada_ follows the room shown and uses dejar_local to settle it, while code
 * that changes rows itself first takes a sin_resolver guard.
 */
#include "loads/frm_local.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <map>

#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "data/fila_mostrada.h"
#include "data/tablas_proyecto.h"
#include "loads/navegacion_cargas.h"
#include "plataforma/caja_numero.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/numeros.h"
#include "plataforma/ventanas.h"
#include "recorrido/anfitrion.h"
#include "recorrido/dejar_proyecto.h"

namespace calvidro {

namespace {

const QString kFaltanCampos = QStringLiteral("Se deben rellenar todos los campos para continuar.");

QPointer<frm_local>& instancia() {
    static QPointer<frm_local> w;
    return w;
}

// Read from the shared state at each call rather than kept, so a change of the data connection is
// followed by the next query.
QString cadena() {
    return estado().cadena_conexion_datos;
}

CajaNumero* caja_numero(QWidget* padre, const char* nombre, int l, int t, int w = 855) {
    return control<CajaNumero>(padre, nombre, l, t, w, 285);
}

QLineEdit* caja_oculta(QWidget* padre, const char* nombre) {
    auto* c = control<QLineEdit>(padre, nombre, 0, 0, 255, 285);
    c->setVisible(false);
    return c;
}

const QString kAyuda = QStringLiteral(
    "Esta pantalla permite crear los locales que formarán parte del cálculo de suelo radiante. "
    "Además de la numeración de los mismos, se debe asignar su denominación, tipo de local (al "
    "seleccionar el tipo de local se asignan los valores por defecto de temperatura de diseño y "
    "tipo de pavimento para ese tipo de local), superficie del local (también es posible indicar "
    "la superficie que ocuparán los muebles del local donde no se instalará tubo) y altura del "
    "local.\n\nCONSEJO:\nComenzar a numerar los locales desde PLANTA 0, LOCAL 1. Cuando haya "
    "creado todos los locales de PLANTA 0, comenzar con PLANTA 1, LOCAL 1.");

}  // namespace

// The order matters: the controls are made first, then bound to their columns, then given their
// checks, signals, filters and tab order, which use the pointers set before. No room is read here;
// that is left to preparar.
frm_local::frm_local(QWidget* parent) : PasoAsistente(GrupoPaso::principal, parent) {
    setObjectName(QStringLiteral("frm_local"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Introducción de locales para el cálculo"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    ado_local = new enlace::OrigenDatos(this);
    ado_local->setObjectName(QStringLiteral("ado_local"));
    // dejar_local answers whether the room shown may be left: true once it has been stored or
    // discarded, false to stay on it.
    mostrada_ = new enlace::FilaMostrada(
        ado_local, QStringLiteral("id_local"), [this] { return dejar_local(); }, this);
    ado_tipologias = new enlace::OrigenDatos(this);
    ado_tipologias->setObjectName(QStringLiteral("ado_tipologias"));
    ado_pavimentos = new enlace::OrigenDatos(this);
    ado_pavimentos->setObjectName(QStringLiteral("ado_pavimentos"));

    // The room.
    // The lists are wide enough to show the longest room-type and covering names whole;
    // the window's width follows from them.
    static constexpr int ancho_listas = 2655;
    // With lists of 2655 twips the window comes to 2520 + 2655 + 5355 + 225 = 10755. Changing the
    // lists without changing ancho_twips stops the build here.
    static_assert(2520 + ancho_listas + 5355 + 225 == ancho_twips);
    fra_local = control<QGroupBox>(this, "fra_local", 120, 60, 2280 + ancho_listas, 6735);
    QWidget* f = fra_local;
    static constexpr int x_etiqueta = 120, ancho_etiqueta = 2010, x_caja = 2160, x_unidad = 3075;
    // Lines start at 330 twips and lie 450 apart: fila(0) is 330 and fila(10), the last one used,
    // 4830.
    static constexpr auto fila = [](int n) { return 330 + n * 450; };

    // One line of the frame: its caption, its box and, after the box, its unit.
    auto rotulo = [f](int n, const char* nombre, const QString& texto) {
        return etiqueta(f, nombre, texto, x_etiqueta, fila(n) + 30, ancho_etiqueta);
    };
    auto unidad = [f](int n, const char* nombre, const QString& texto) {
        return etiqueta(f, nombre, texto, x_unidad, fila(n) + 30, 780);
    };

    lbl_planta = rotulo(0, "lbl_planta", QStringLiteral("Planta"));
    lbl_planta->setToolTip(QStringLiteral("Introduce el numero de planta"));
    txt_planta = caja_entrada(f, "txt_planta", x_caja, fila(0), 855);
    lbl_local = rotulo(1, "lbl_local", QStringLiteral("Local"));
    txt_local = caja_entrada(f, "txt_local", x_caja, fila(1), 855);
    lbl_denominacion = rotulo(2, "lbl_denominacion", QStringLiteral("Denominación"));
    txt_denominacion = caja_entrada(f, "txt_denominacion", x_caja, fila(2), ancho_listas);

    lbl_tipologia = rotulo(3, "lbl_tipologia", QStringLiteral("Tipo de local"));
    cmb_tipologias =
        control<QComboBox>(f, "cmb_tipologias", x_caja, fila(3) - 15, ancho_listas - 360, 315);
    // The small button is taken out of the list's width: the list ends at 2160 + 2295 = 4455, the
    // button runs from 4500 to 4815, and 4815 is also where the full-width boxes end.
    cmd_nuevotipolocal = control<QPushButton>(f, "cmd_nuevotipolocal", x_caja + ancho_listas - 315,
                                              fila(3) - 15, 315, 315);
    cmd_nuevotipolocal->setText(QStringLiteral("..."));
    cmd_nuevotipolocal->setToolTip(QStringLiteral("Ver Tipos de Local"));
    connect(cmd_nuevotipolocal, &QPushButton::clicked, this,
            [this] { abrir_tipo_locales_desde(this); });
    lbl_temp_interior = rotulo(4, "lbl_temp_interior", QStringLiteral("Temp. Interior"));
    txt_temp_interior = caja_numero(f, "txt_temp_interior", x_caja, fila(4));
    lbl_unidad_temp = unidad(4, "lbl_unidad_temp", QStringLiteral("ºC"));

    lbl_pavimento = rotulo(5, "lbl_pavimento", QStringLiteral("Pavimento"));
    cmb_tipo_pavimento =
        control<QComboBox>(f, "cmb_tipo_pavimento", x_caja, fila(5) - 15, ancho_listas, 315);
    lbl_r_pavimento = rotulo(6, "lbl_r_pavimento", QStringLiteral("R Pavimento"));
    txt_r_pavimento = caja_numero(f, "txt_r_pavimento", x_caja, fila(6));

    lbl_superficie = rotulo(7, "lbl_superficie", QStringLiteral("Superficie del local"));
    txt_superficie = caja_numero(f, "txt_superficie", x_caja, fila(7));
    lbl_unidad_superficie = unidad(7, "lbl_unidad_superficie", QStringLiteral("m²"));
    lbl_altura = rotulo(8, "lbl_altura", QStringLiteral("Altura del local"));
    txt_altura = caja_numero(f, "txt_altura", x_caja, fila(8));
    lbl_unidad_altura = unidad(8, "lbl_unidad_altura", QStringLiteral("m"));
    lbl_volumen = rotulo(9, "lbl_volumen", QStringLiteral("Volumen resultante"));
    txt_volumen = caja_numero(f, "txt_volumen", x_caja, fila(9));
    // The volume follows from area and height through calculo_volumen, so it is shown but cannot
    // be typed.
    txt_volumen->setEnabled(false);
    lbl_unidad_volumen = unidad(9, "lbl_unidad_volumen", QStringLiteral("m³"));
    lbl_supmuebles = rotulo(10, "lbl_supmuebles", QStringLiteral("Superficie amueblada"));
    txt_supmuebles = caja_numero(f, "txt_supmuebles", x_caja, fila(10));
    lbl_unidad_supmuebles = unidad(10, "lbl_unidad_supmuebles", QStringLiteral("m²"));

    // Out of sight: the key, the project, the names behind the two lists, the bathroom
    // flag and the sides, all travelling with the row.
    txt_idlocal = caja_oculta(f, "txt_idlocal");
    txt_nproyecto = caja_oculta(f, "txt_nproyecto");
    txt_tipologia = caja_oculta(f, "txt_tipologia");
    txt_tipo_pavimento = caja_oculta(f, "txt_tipo_pavimento");
    txt_wc = caja_oculta(f, "txt_wc");
    chk_wc = control<QCheckBox>(f, "chk_wc", 0, 0, 255, 255);
    chk_wc->setVisible(false);
    // The two sides have no visible box of their own; al_salir_superficie fills them from the
    // area.
    txt_largo = control<CajaNumero>(f, "txt_largo", 0, 0, 255, 285);
    txt_largo->setVisible(false);
    txt_ancho = control<CajaNumero>(f, "txt_ancho", 0, 0, 255, 285);
    txt_ancho->setVisible(false);

    img_bombilla = control<QLabel>(f, "img_bombilla", 240, 5640, 480, 480);
    img_bombilla->setToolTip(QStringLiteral("Ayuda"));
    img_bombilla->setPixmap(cargar_imagen(QStringLiteral("bombilla.jpg")));
    img_bombilla->setAlignment(Qt::AlignCenter);
    img_bombilla->setCursor(Qt::PointingHandCursor);
    cmd_nuevo = boton_con_imagen(f, "cmd_nuevo", QStringLiteral("&Crear Nuevo Local"),
                                 QStringLiteral("nuevolocal.jpg"), 1500, 5400, 1935, 975);

    // The list of rooms.
    fra_listado = control<QGroupBox>(this, "fra_listado", 2520 + ancho_listas, 60, 5355, 6735);
    fra_listado->setTitle(QStringLiteral("Listado de locales creados"));
    data_locales = control<QTableView>(fra_listado, "data_locales", 120, 300, 5115, 4980);
    data_locales->verticalHeader()->setDefaultSectionSize(twips(285));
    // A line is chosen by any of its cells: no room is lost to numbering the lines.
    data_locales->verticalHeader()->hide();
    data_locales->setAlternatingRowColors(true);
    cmd_sgte = boton_con_imagen(fra_listado, "cmd_sgte", QStringLiteral("&Siguiente Paso"),
                                QStringLiteral("sgte.jpg"), 3300, 5400, 1935, 975);

    // Binding: every box follows one column of the current row.
    using enlace::Formato;
    enlace::enlazar_caja(txt_planta, ado_local, QStringLiteral("planta"), Formato::numero);
    enlace::enlazar_caja(txt_local, ado_local, QStringLiteral("local"), Formato::numero);
    enlace::enlazar_caja(txt_denominacion, ado_local, QStringLiteral("denominacion"));
    enlace::enlazar_caja(txt_tipologia, ado_local, QStringLiteral("tipo_local"));
    enlace::enlazar_caja(txt_temp_interior, ado_local, QStringLiteral("temp_interior"),
                         Formato::numero);
    enlace::enlazar_caja(txt_tipo_pavimento, ado_local, QStringLiteral("pavimento"));
    enlace::enlazar_caja(txt_r_pavimento, ado_local, QStringLiteral("r_pavimento"),
                         Formato::numero);
    enlace::enlazar_caja(txt_superficie, ado_local, QStringLiteral("superficie"), Formato::numero);
    enlace::enlazar_caja(txt_altura, ado_local, QStringLiteral("altura"), Formato::numero);
    enlace::enlazar_caja(txt_volumen, ado_local, QStringLiteral("volumen"), Formato::numero);
    enlace::enlazar_caja(txt_supmuebles, ado_local, QStringLiteral("sup_muebles"), Formato::numero);
    enlace::enlazar_caja(txt_idlocal, ado_local, QStringLiteral("id_local"), Formato::numero);
    enlace::enlazar_caja(txt_nproyecto, ado_local, QStringLiteral("num_proyecto"));
    enlace::enlazar_caja(txt_wc, ado_local, QStringLiteral("wc"));
    enlace::enlazar_caja(txt_largo, ado_local, QStringLiteral("largo"), Formato::numero);
    enlace::enlazar_caja(txt_ancho, ado_local, QStringLiteral("ancho"), Formato::numero);

    // The checks of the boxes run before those of the binding. A new room nobody has typed
    // into is checked by none of them: clicking through its boxes holds no one.
    const auto al_salir = [this](QLineEdit* caja, bool (frm_local::*comprobar)()) {
        enlace::al_perder_foco(
            caja, [this, comprobar] { return !nuevo_sin_tocar() && (this->*comprobar)(); });
    };
    al_salir(txt_planta, &frm_local::al_salir_planta);
    al_salir(txt_local, &frm_local::al_salir_local);
    al_salir(txt_superficie, &frm_local::al_salir_superficie);
    al_salir(txt_supmuebles, &frm_local::al_salir_supmuebles);
    al_salir(txt_temp_interior, &frm_local::al_salir_temp_interior);
    al_salir(txt_r_pavimento, &frm_local::al_salir_r_pavimento);
    al_salir(txt_altura, &frm_local::al_salir_altura);

    // textActivated comes from a choice by the user and not from a change made by code. Moving to
    // another room therefore does not overwrite its temperature and covering with the defaults of
    // its type.
    connect(cmb_tipologias, &QComboBox::textActivated, this,
            [this](const QString& t) { tipo_elegido(t); });
    connect(cmb_tipo_pavimento, &QComboBox::textActivated, this,
            [this](const QString& t) { pavimento_elegido(t); });
    connect(txt_planta, &QLineEdit::textEdited, this,
            [this](const QString& t) { planta_escrita(t); });
    // textEdited is not sent for changes made by code, so the number planta_escrita puts in this
    // box leaves the offer standing; a number typed by the user ends it.
    connect(txt_local, &QLineEdit::textEdited, this, [this] { numero_ofrecido_ = false; });
    // textChanged is needed here: the hidden box is filled by code, for which textEdited would
    // stay silent.
    connect(txt_wc, &QLineEdit::textChanged, this,
            [this](const QString& t) { chk_wc->setChecked(t == QLatin1String("1")); });
    connect(cmd_nuevo, &QToolButton::clicked, this, [this] { cmd_nuevo_click(); });
    connect(cmd_sgte, &QToolButton::clicked, this, [this] { cmd_sgte_click(); });
    // "Crear Nuevo Local" is the default button.
    teclas_intro(this, cmd_nuevo);

    for (QLineEdit* c : {txt_planta, txt_local}) {
        // Its right button brings the main window's help on the field instead.
        c->setContextMenuPolicy(Qt::PreventContextMenu);
        c->installEventFilter(this);
    }
    txt_superficie->installEventFilter(this);
    img_bombilla->installEventFilter(this);
    // Key presses reach the table itself but mouse presses its viewport, so both are watched.
    data_locales->installEventFilter(this);
    data_locales->viewport()->installEventFilter(this);

    QWidget* const orden[] = {
        txt_planta,         txt_local,       txt_denominacion, cmb_tipologias, txt_temp_interior,
        cmb_tipo_pavimento, txt_r_pavimento, txt_superficie,   txt_altura,     txt_supmuebles,
        cmd_nuevo,          data_locales,    cmd_sgte};
    // setTabOrder links two controls at a time, so the 13 controls take 12 calls, starting from
    // the second one.
    for (std::size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);
}

frm_local::~frm_local() = default;

// May be called again on a window already in use, as proyecto_renumerado does. False means the
// rooms could not be read and the user has been told.
bool frm_local::preparar() {
    // Must come before the query is set and read again, which replaces the row holding what the
    // user has typed.
    guardar_si_se_puede();
    proyecto_ = estado().num_proyecto_actual;
    rellenar_combo_tipologias();
    rellenar_cmb_tipo_pavimento();
    ado_local->establecer_consulta(cadena(), sql_locales_de_proyecto(), {proyecto_});
    ado_local->establecer_tabla(QStringLiteral("Locales"), {QStringLiteral("id_local")});
    try {
        // The rows change here by the program's doing, so the room that goes must not be settled
        // through dejar_local. The guard ends with this block, and later moves are settled as
        // usual.
        const auto propio = mostrada_->sin_resolver();
        ado_local->reconsultar();
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        return false;
    }
    preparar_data_locales();
    // A project without rooms opens on a new one, so that the boxes have a row to write to.
    if (ado_local->hay_fila())
        mostrada_->ir_a(mostrada_->id_actual());
    else
        nuevo_local();
    return true;
}

void frm_local::proyecto_renumerado(const QString& numero) {
    // The room shown keeps what was typed into it: stored under the new number, as the
    // stored rooms already are, before the rooms are read again.
    if (ado_local->hay_fila() && ado_local->hay_cambios())
        ado_local->establecer_valor(QStringLiteral("num_proyecto"), numero);
    // preparar takes the project from the shared state, which must therefore hold the new number
    // by now. It also stores the room shown, when complete, before reading.
    preparar();
}

void frm_local::desenlazar_cmb_tipo_locales() {
    // An empty list of our own; binding the list again gives the rows back.
    cmb_tipologias->setModel(new QStandardItemModel(cmb_tipologias));
}

// The list is bound even when the types could not be read. It shows rows of ado_tipologias but
// writes the choice to the room's tipo_local, so the two sources must not be swapped.
void frm_local::rellenar_combo_tipologias() {
    ado_tipologias->establecer_consulta(cadena(), sql_tipologias());
    try {
        ado_tipologias->reconsultar();
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
    }
    enlace::enlazar_combo(cmb_tipologias, ado_tipologias, QStringLiteral("tipologia"), ado_local,
                          QStringLiteral("tipo_local"));
}

// Works as the list of types does: the coverings are the rows offered, and the room's own
// pavimento column receives the choice.
void frm_local::rellenar_cmb_tipo_pavimento() {
    ado_pavimentos->establecer_consulta(cadena(), sql_pavimentos());
    try {
        ado_pavimentos->reconsultar();
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
    }
    enlace::enlazar_combo(cmb_tipo_pavimento, ado_pavimentos, QStringLiteral("pavimento"),
                          ado_local, QStringLiteral("pavimento"));
}

void frm_local::preparar_data_locales() {
    using enlace::Formato;
    // Shown columns by name; every other column of the row stays hidden.
    const std::map<QString, enlace::ColumnaRejilla> mostradas = {
        {QStringLiteral("planta"), {QStringLiteral("P"), 400, false, false, Formato::numero}},
        {QStringLiteral("local"), {QStringLiteral("L"), 400, false, false, Formato::numero}},
        {QStringLiteral("denominacion"), {QStringLiteral("Denom."), 2100, false, false}},
        {QStringLiteral("temp_interior"),
         {QStringLiteral("Tª"), 500, false, true, Formato::numero}},
        {QStringLiteral("superficie"), {QStringLiteral("m2"), 700, false, true, Formato::numero}},
        {QStringLiteral("r_pavimento"),
         {QStringLiteral("R Pav."), 700, false, true, Formato::numero}},
    };
    // The descriptions are handed over by position, so they are built in the order of the row's
    // own columns, one for each. Names are looked up in lower case, as the keys above are written;
    // "volumen", for example, is not among them and gets a hidden column of width 0.
    std::vector<enlace::ColumnaRejilla> columnas;
    for (const QString& c : ado_local->columnas()) {
        const auto m = mostradas.find(c.toLower());
        columnas.push_back(m != mostradas.end() ? m->second
                                                : enlace::ColumnaRejilla{{}, 0, true, false});
    }
    enlace::enlazar_rejilla(data_locales, ado_local, columnas);
    // A room is edited in the boxes; the grid chooses the room shown and deletes rooms.
    ado_local->permitir_edicion(false);
}

// Starts a new room from the one shown, whose floor, number and type are passed on to work out the
// new values. With no room shown, floor and number stay unset and the first type of the catalogue
// is used. If the values cannot be read, the rows stay as they were.
void frm_local::nuevo_local() {
    std::optional<long long> planta, numero;
    QString tipo;
    if (ado_local->hay_fila()) {
        // Read now, because nueva_fila below makes the new, still empty row the current one.
        const Local mostrado = local_mostrado();
        planta = mostrado.planta;
        numero = mostrado.local;
        tipo = mostrado.tipo_local;
    }
    if (tipo.isEmpty() && ado_tipologias->num_filas() > 0)
        tipo = ado_tipologias->valor(0, QStringLiteral("tipologia")).toString();
    Local l;
    try {
        // The qualifier is needed: without it the name would mean this method, which hides the
        // free function.
        l = calvidro::nuevo_local(cadena(), proyecto_, planta, numero, tipo);
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        return;
    }
    // A value that is not set becomes a null QVariant, so its column stays empty instead of
    // holding a 0 the user never typed.
    auto opcional = [](const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); };
    {
        // The braces end the guard once the row is filled, before mostrada_ is told which room is
        // now shown.
        const auto propio = mostrada_->sin_resolver();
        ado_local->nueva_fila();
        const std::pair<const char*, QVariant> valores[] = {
            {"num_proyecto", l.num_proyecto},
            {"id_local", l.id_local},
            {"planta", l.planta ? QVariant(*l.planta) : QVariant()},
            {"local", l.local ? QVariant(*l.local) : QVariant()},
            {"tipo_local", l.tipo_local},
            {"wc", wc_de_tipo(l.tipo_local)},
            {"temp_interior", opcional(l.temp_interior)},
            {"largo", 0.0},
            {"ancho", 0.0},
            {"superficie", opcional(l.superficie)},
            {"altura", opcional(l.altura)},
            {"volumen", 0.0},
            {"pavimento", l.pavimento},
            {"r_pavimento", opcional(l.r_pavimento)},
            {"sup_muebles", opcional(l.sup_muebles)},
        };
        for (const auto& [columna, valor] : valores)
            ado_local->establecer_valor(QString::fromLatin1(columna), valor);
    }
    mostrada_->mostrar(l.id_local);
    // A copy of the row as offered, in column order and taken after its values are set.
    // nuevo_sin_tocar compares with it, and planta_escrita takes the offered number back from it.
    valores_de_nuevo_.clear();
    for (const QString& c : ado_local->columnas()) valores_de_nuevo_ << ado_local->valor(c);
    numero_ofrecido_ = true;
    // With the offered floor selected, the first key typed replaces it.
    txt_planta->selectAll();
}

// Renumbers a new room while its floor is being typed, as long as the user has not typed a number.
// It runs at each keystroke, so a text that is empty or not yet acceptable is passed over without
// a message; the check on leaving the box reports it.
void frm_local::planta_escrita(const QString& texto) {
    if (!numero_ofrecido_ || !ado_local->hay_fila() ||
        !ado_local->es_nueva(ado_local->fila_actual()) || texto.trimmed().isEmpty() ||
        !comprobar_planta(texto).aceptado)
        return;
    const auto planta = leer_numero_es(texto);
    if (!planta) return;
    // Back on the floor the new room was offered on: the number offered there, so that one
    // floor gives one offer however often it is typed.
    const QStringList columnas = ado_local->columnas();
    // Say the room was offered as floor 0, number 4. Typing 1 asks the database for a number on
    // floor 1; typing 0 again finds the floor equal to the saved one and puts back 4 without
    // asking. The size test covers a copy that has not been taken yet.
    const qsizetype p = columnas.indexOf(QStringLiteral("planta"));
    const qsizetype l = columnas.indexOf(QStringLiteral("local"));
    if (p >= 0 && l >= 0 && std::max(p, l) < valores_de_nuevo_.size() &&
        !valores_de_nuevo_[p].isNull() && valores_de_nuevo_[p].toDouble() == *planta) {
        ado_local->establecer_valor(QStringLiteral("local"), valores_de_nuevo_[l]);
        return;
    }
    try {
        ado_local->establecer_valor(
            QStringLiteral("local"),
            numero_local_en_planta(cadena(), proyecto_, static_cast<long long>(*planta)));
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
    }
}

// Decides whether a new room may be thrown away without a question and left without checks, so in
// doubt it answers false.
bool frm_local::nuevo_sin_tocar() const {
    // Judged on what it holds now: a value typed and put back leaves it as offered.
    const int fila = ado_local->fila_actual();
    // A column that is not valid means a box holds text its row could not take. The row may still
    // look as offered, yet the user has typed something.
    if (fila < 0 || !ado_local->es_nueva(fila) || !ado_local->columnas_no_validas().isEmpty())
        return false;
    const QStringList columnas = ado_local->columnas();
    if (columnas.size() != valores_de_nuevo_.size()) return false;
    // A name typed and erased shows as empty as the one never typed.
    const auto vacio = [](const QVariant& x) {
        return x.isNull() || (x.typeId() == QMetaType::QString && x.toString().isEmpty());
    };
    for (qsizetype c = 0; c < columnas.size(); ++c) {
        const QVariant v = ado_local->valor(fila, columnas[c]);
        const QVariant& antes = valores_de_nuevo_[c];
        // Emptiness is compared before the values: null and an empty text count as equal, while
        // null and the number 0 do not, so a 0 typed into an empty column marks the room as
        // touched.
        if (vacio(v) != vacio(antes) || (!vacio(v) && v != antes)) return false;
    }
    return true;
}

// Puts the chosen type in the row and then its defaults: temperature, bathroom flag and covering,
// replacing what was there. The type is set first and stays even when its defaults cannot be read.
void frm_local::tipo_elegido(const QString& tipo) {
    if (tipo.isEmpty() || !ado_local->hay_fila()) return;
    txt_tipologia->setText(tipo);
    ValoresDeTipo v;
    try {
        v = valores_de_tipo(cadena(), tipo);
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        return;
    }
    // A type missing from the catalogue keeps the temperature typed so far.
    if (v.temp_interior) txt_temp_interior->establecer_valor(v.temp_interior);
    txt_wc->setText(v.wc);
    // Goes through the same path as a covering chosen by hand, so its resistance is filled in too.
    // An empty covering returns at once there and leaves the present one alone.
    pavimento_elegido(v.pavimento);
}

void frm_local::pavimento_elegido(const QString& pavimento) {
    if (pavimento.isEmpty() || !ado_local->hay_fila()) return;
    txt_tipo_pavimento->setText(pavimento);
    std::optional<double> r;
    try {
        r = resistencia_pavimento(cadena(), pavimento);
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        return;
    }
    // No resistance found for this covering: the one in the box stays.
    if (!r) return;
    txt_r_pavimento->establecer_valor(r, 3);
    // A catalogue value passes the same check as a typed one.
    const Comprobacion c = comprobar_r_pavimento(*r);
    if (!c.aceptado) rechazar(txt_r_pavimento, c.mensaje);
}

// Works from the text in the two boxes, not from the row, which may not have received the latest
// value yet. False means one of them is no number and the volume was left as it was.
bool frm_local::calculo_volumen() {
    const auto altura = leer_numero_es(txt_altura->text());
    const auto superficie = leer_numero_es(txt_superficie->text());
    if (altura && superficie) {
        ado_local->establecer_valor(QStringLiteral("volumen"),
                                    calvidro::calculo_volumen(*superficie, *altura));
        return true;
    }
    // Height goes first when neither can be read. The focus may thus land on the box just left or
    // on the other one, which the two callers tell apart afterwards.
    enlace::devolver_foco(!altura ? txt_altura : txt_superficie);
    return false;
}

// The row is read through a function that looks up one column at a time in ado_local; fila must be
// an existing row.
Local frm_local::local_de_fila(int fila) const {
    return local_de_columnas([this, fila](const QString& c) { return ado_local->valor(fila, c); });
}

Local frm_local::local_mostrado() const {
    return local_de_fila(ado_local->fila_actual());
}

// A negative or too large index counts as incomplete, so datos_correctos can be asked with no room
// shown.
bool frm_local::completo(int fila) const {
    if (fila < 0 || fila >= ado_local->num_filas()) return false;
    // A box holding what is no number has not reached its row.
    if (fila == ado_local->fila_actual() && !ado_local->columnas_no_validas().isEmpty())
        return false;
    return calvidro::datos_correctos(local_de_fila(fila));
}

bool frm_local::datos_correctos() const {
    return completo(ado_local->fila_actual());
}

// Repeats the range checks just before storing, since these values can also come from the
// catalogue or the stored row without their boxes having been left.
bool frm_local::rangos_correctos() {
    for (CajaNumero* caja : {txt_temp_interior, txt_r_pavimento}) {
        // Neither is part of the completeness test: an empty box is let through.
        if (caja->text().trimmed().isEmpty()) continue;
        const Comprobacion c = caja == txt_temp_interior ? comprobar_temp_interior(caja->text())
                                                         : comprobar_r_pavimento(caja->text());
        // rechazar answers true once it has refused the value, so this returns false, and the
        // search stops at the first box at fault.
        if (!c.aceptado) return !rechazar(caja, c.mensaje);
    }
    return true;
}

// Gives the columns as they were read, before the user's changes. For a new room or none the
// function is empty, and guardar_mostrado takes that to mean there is nothing stored to compare
// with. The row index is fixed inside, so the result must be used before the rows are read again.
ColumnasLeidas frm_local::leida_mostrada() const {
    const int fila = ado_local->fila_actual();
    if (fila < 0 || ado_local->es_nueva(fila)) return {};
    return [this, fila](const QString& columna) { return ado_local->valor_leido(fila, columna); };
}

// Stores the room shown and returns an empty text, or the reason it was refused; database errors
// pass to the caller. A room already stored goes with its values as read, a new one without them.
QString frm_local::guardar_mostrado() {
    Local l = local_mostrado();
    if (const ColumnasLeidas leida = leida_mostrada()) return guardar_local(cadena(), l, leida);
    // Another program may have stored a room under the id this one was given.
    if (leer_local(cadena(), l.id_local)) {
        // If the room was offered id 12 and another program has stored a 12 meanwhile, it takes
        // the next id instead of colliding with that room. The row is given the new id too,
        // because guarda_local asks mostrada_ for it after storing.
        l.id_local = siguiente_id_local(cadena());
        ado_local->establecer_valor(QStringLiteral("id_local"), l.id_local);
    }
    return guardar_local(cadena(), l);
}

// Stores the room shown and comes back to it. True means it is stored and the rooms have been read
// again; on false the user has to stay, and the callers stop there.
bool frm_local::guarda_local() {
    if (!ado_local->hay_fila() || !rangos_correctos()) return false;
    QString motivo;
    // Taken before storing, so that the room can be found again if storing throws.
    long long id = mostrada_->id_actual();
    try {
        // A floor and number another room holds: the user stays at the number to change it.
        motivo = motivo_numero_ocupado(cadena(), local_mostrado(), leida_mostrada());
        if (!motivo.isEmpty()) {
            avisar_rechazo(motivo);
            enlace::devolver_foco(txt_local);
            return false;
        }
        motivo = guardar_mostrado();
        // Asked again because guardar_mostrado may have given a new room another id.
        id = mostrada_->id_actual();
        if (motivo.isEmpty()) {
            // Reading again brings the grid and the values as read up to what has just been
            // stored; the next save compares with them. The guard keeps this from settling the
            // room once more.
            const auto propio = mostrada_->sin_resolver();
            ado_local->reconsultar();
        }
    } catch (const bd::ErrorConcurrencia& e) {
        // The whole project went meanwhile: nothing can be stored or shown instead.
        if (!existe_proyecto(cadena(), proyecto_)) {
            avisar_error_bd(e);
            dejar_sin_proyecto();
            return false;
        }
        // The rooms are shown as they now stand before the message appears, so the user reads it
        // with the current data behind it. If that reading fails, its own error is reported in
        // place of the first.
        try {
            mostrada_->mostrar_actuales(id, [this] { nuevo_local(); });
        } catch (const bd::ErrorBd& otro) {
            avisar_error_bd(otro);
            return false;
        }
        avisar_error_bd(e);
        return false;
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        return false;
    }
    // A refusal is not an error: the rooms were not read again, so the typed values are still in
    // the boxes to be corrected.
    if (!motivo.isEmpty()) {
        avisar_rechazo(motivo);
        return false;
    }
    mostrada_->ir_a(id);
    return true;
}

// For the moments when the user cannot be held at the room, such as leaving the project or
// preparing the window again. An incomplete room is passed over without a question, and an error
// is reported but does not stop the caller.
void frm_local::guardar_si_se_puede() {
    if (!ado_local->hay_fila() || !ado_local->hay_cambios() || !datos_correctos()) return;
    try {
        guardar_mostrado();
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
    }
}

// ---- Checks of the boxes ----

bool frm_local::rechazar(QLineEdit* caja, const QString& texto) {
    return enlace::rechazar_valor(caja, texto);
}

// Applies the same checks as the al_salir methods but shows no message and moves no focus, so it
// can be asked at any time. A box with no check of its own is accepted.
bool frm_local::acepta(const QLineEdit* caja) const {
    const QString t = caja->text();
    if (caja == txt_planta) return comprobar_planta(t).aceptado;
    if (caja == txt_local) return comprobar_numero_local(t).aceptado;
    if (caja == txt_superficie) return superficie_aceptada(t).has_value();
    if (caja == txt_supmuebles)
        return comprobar_sup_muebles(t, leer_numero_es(txt_superficie->text())).aceptado;
    if (caja == txt_temp_interior) return comprobar_temp_interior(t).aceptado;
    if (caja == txt_r_pavimento) return comprobar_r_pavimento(t).aceptado;
    if (caja == txt_altura) return comprobar_altura(t).aceptado;
    return true;
}

// Clicking a button first takes the focus from the box. If the value was refused, the focus is
// back in the box when the click arrives, still with the unacceptable text: the click must then do
// nothing, as the user has already been told. An untouched new room is let through, as it is on
// leaving its boxes.
bool frm_local::hay_caja_rechazada() const {
    auto* caja = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return caja && isAncestorOf(caja) && caja->isEnabled() && !acepta(caja) && !nuevo_sin_tocar();
}

bool frm_local::al_salir_planta() {
    // ayuda_contextual disables the box while its menu is open, which takes the focus away; the
    // test for a disabled box keeps that from counting as leaving it.
    if (!txt_planta->isEnabled() || acepta(txt_planta)) return false;
    return rechazar(txt_planta, comprobar_planta(txt_planta->text()).mensaje);
}

bool frm_local::al_salir_local() {
    if (!txt_local->isEnabled() || acepta(txt_local)) return false;
    return rechazar(txt_local, comprobar_numero_local(txt_local->text()).mensaje);
}

// A new area changes three things in turn: the two sides, the volume and the furnished part. With
// 12 m² furnished, cutting the area from 20 to 10 leaves a part that no longer fits, so it is set
// to 0 and the user is sent to its box.
bool frm_local::al_salir_superficie() {
    if (!txt_superficie->isEnabled()) return false;
    const auto superficie = superficie_aceptada(txt_superficie->text());
    if (!superficie)
        return rechazar(txt_superficie, comprobar_superficie(txt_superficie->text()).mensaje);
    // One side length is put in both boxes, so the room is kept as a square.
    const double lado = lado_de_superficie(*superficie);
    txt_largo->establecer_valor(lado);
    txt_ancho->establecer_valor(lado);
    // The area has been accepted, so what is missing is normally the height, and calculo_volumen
    // has sent the focus there. That is no refusal of the area: true is returned just when the
    // focus has stayed on it.
    if (!calculo_volumen()) return QApplication::focusWidget() == txt_superficie;
    // The furnished part must stay below the new area.
    if (comprobar_sup_muebles(txt_supmuebles->text(), superficie).aceptado) return false;
    // Not typed now: the part that no longer fits is cleared rather than brought back, and
    // the user is kept there to type the part that fits; the click that left does nothing.
    txt_supmuebles->setText(QStringLiteral("0"));
    avisar_rechazo(mensaje_muebles_a_cero(*superficie));
    enlace::devolver_foco(txt_supmuebles);
    return true;
}

// Judged against the area in its box at this moment: 12 m² of furniture in a room of 10 is
// refused.
bool frm_local::al_salir_supmuebles() {
    if (!txt_supmuebles->isEnabled()) return false;
    const Comprobacion c =
        comprobar_sup_muebles(txt_supmuebles->text(), leer_numero_es(txt_superficie->text()));
    return c.aceptado ? false : rechazar(txt_supmuebles, c.mensaje);
}

bool frm_local::al_salir_temp_interior() {
    if (!txt_temp_interior->isEnabled()) return false;
    const Comprobacion c = comprobar_temp_interior(txt_temp_interior->text());
    return c.aceptado ? false : rechazar(txt_temp_interior, c.mensaje);
}

bool frm_local::al_salir_r_pavimento() {
    if (!txt_r_pavimento->isEnabled()) return false;
    const Comprobacion c = comprobar_r_pavimento(txt_r_pavimento->text());
    return c.aceptado ? false : rechazar(txt_r_pavimento, c.mensaje);
}

bool frm_local::al_salir_altura() {
    if (!txt_altura->isEnabled()) return false;
    if (const Comprobacion c = comprobar_altura(txt_altura->text()); !c.aceptado)
        return rechazar(txt_altura, c.mensaje);
    // An accepted height updates the volume. When the area cannot be read the focus goes to the
    // area, and the height must not claim it back; hence the test of where the focus is.
    return !calculo_volumen() && QApplication::focusWidget() == txt_altura;
}

// Asked before a room is stored, deleted or left, since another user may have deleted the project
// meanwhile. False tells the caller to stop, and the user knows why.
bool frm_local::proyecto_presente() {
    // Once the project is known to be gone the answer comes without a query or a second message.
    if (sin_proyecto_) return false;
    try {
        if (existe_proyecto(cadena(), proyecto_)) return true;
    } catch (const bd::ErrorBd& e) {
        // A failed query does not prove the project is gone: the action is stopped, but the window
        // stays.
        avisar_error_bd(e);
        return false;
    }
    avisar_rechazo(aviso_proyecto_ausente(proyecto_));
    dejar_sin_proyecto();
    return false;
}

// Both marks are set before the project is left. Anything that asks proyecto_presente on the way
// gets false at once, and closeEvent finds 0 and does not try to store a room whose project no
// longer exists.
void frm_local::dejar_sin_proyecto() {
    sin_proyecto_ = true;
    sale_desde_x = 0;
    dejar_proyecto_ausente();
}

// ---- Moving between rooms ----

bool frm_local::dejar_local() {
    // The project is checked first, as without it nothing can be stored. Then a complete room is
    // stored and an incomplete one discarded; a failed save or a user who declines gives false and
    // the room stays.
    if (!proyecto_presente()) return false;
    if (datos_correctos()) return guarda_local();
    return descartar_incompleto();
}

bool frm_local::descartar_incompleto() {
    // A new room nobody has typed into goes without a question: it holds nothing of the
    // user's.
    if (!nuevo_sin_tocar()) {
        const bool nueva = ado_local->es_nueva(ado_local->fila_actual());
        const QString texto =
            nueva ? QStringLiteral(
                        "El nuevo local no tiene todos sus datos y no se puede guardar. "
                        "¿Desea descartarlo?")
                  : QStringLiteral(
                        "Los cambios de este local no están completos y no se pueden "
                        "guardar. ¿Desea descartarlos?");
        // No is the default answer, so an Enter pressed without reading keeps what was typed.
        if (!pregunta_si_no_defecto_no(texto, QStringLiteral("Advertencia"), Icono::exclamacion)) {
            txt_planta->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    {
        // Discarding can change the current row. This code is already settling the room, so the
        // change must not start the same thing again.
        const auto propio = mostrada_->sin_resolver();
        ado_local->descartar();
    }
    return true;
}

// Rows still marked as new are in the list but not in the database, so they do not count.
bool frm_local::hay_guardados() const {
    for (int i = 0; i < ado_local->num_filas(); ++i)
        if (!ado_local->es_nueva(i)) return true;
    return false;
}

// Deletes the room shown after a question, in the database and then in the list. It is reached
// from the Delete key on the grid.
void frm_local::eliminar_local_elegido() {
    if (!proyecto_presente()) return;
    // A room may still be waiting to be settled. This is done before the room is read, so that the
    // question and the deletion speak of the same one, and the test for a row is made after it.
    mostrada_->resolver_pendiente();
    if (!ado_local->hay_fila()) return;
    const int fila = ado_local->fila_actual();
    const Local l = local_mostrado();
    const bool nueva = ado_local->es_nueva(fila);
    QString nombre = l.denominacion.trimmed();
    // The leading space is part of the inserted text, so a room without a name leaves no gap: "el
    // local (planta 0, local 1)" against "el local «Salón» (planta 0, local 1)".
    nombre = nombre.isEmpty() ? QString() : QStringLiteral(" «%1»").arg(nombre);
    // The three texts go in one call to arg, so a name that itself contains "%2" is not filled in
    // by mistake.
    const QString texto =
        QStringLiteral("¿Desea eliminar el local%1 (planta %2, local %3) y sus circuitos?")
            .arg(nombre, txt_planta->text(), txt_local->text());
    if (!pregunta_si_no_defecto_no(texto, QStringLiteral("Eliminar local"), Icono::pregunta))
        return;
    try {
        // A new room is not in the database, so just its row in the list goes. For a stored one
        // the database comes first: if that fails, the room is still listed.
        if (!nueva) eliminar_local(cadena(), l.id_local);
        const auto propio = mostrada_->sin_resolver();
        ado_local->eliminar_actual();
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        return;
    }
    // The deletion was guarded, so mostrada_ has to be told which room is shown now. When the last
    // one has gone, a new one is started.
    if (ado_local->hay_fila())
        mostrada_->ir_a(mostrada_->id_actual());
    else
        nuevo_local();
}

// ---- Buttons ----

void frm_local::cmd_nuevo_click() {
    // Stops in silence, because the refused box or the missing project has already given its
    // message.
    if (hay_caja_rechazada() || !proyecto_presente()) return;
    mostrada_->resolver_pendiente();
    // Tested before guarda_local, which does not judge completeness and would give no hint of the
    // field that is missing.
    if (!datos_correctos()) {
        mensaje(mensaje_incompleto(), Icono::exclamacion, QStringLiteral("Crear nuevo local"));
        return;
    }
    if (!guarda_local()) return;
    nuevo_local();
    // Floor and number follow on from the last room: the name is what is left to type.
    enlace::devolver_foco(txt_denominacion);
}

// Names the missing field when one can be told, and otherwise asks for all of them. Boxes whose
// text never reached the row are passed along, since the row alone would not show them.
QString frm_local::mensaje_incompleto() const {
    const QString campo = campo_que_falta(local_mostrado(), ado_local->columnas_no_validas());
    return campo.isEmpty() ? kFaltanCampos : mensaje_faltan_campos(campo);
}

// Goes on to the heat-load step once the rooms are in order. The room shown is dropped or stored
// first, because the check of the whole project reads the rooms from the database.
void frm_local::cmd_sgte_click() {
    if (hay_caja_rechazada() || !proyecto_presente()) return;
    mostrada_->resolver_pendiente();
    // The blank room the program started after the last one is no room of the project:
    // it goes, and the project goes on with its stored rooms.
    if (nuevo_sin_tocar() && hay_guardados()) {
        {
            const auto propio = mostrada_->sin_resolver();
            ado_local->descartar();
        }
        // A stored room is sure to remain after the discard, as hay_guardados has just found one.
        mostrada_->ir_a(mostrada_->id_actual());
    }
    // An incomplete room is never stored; the completeness test below says so.
    if (ado_local->hay_cambios() && datos_correctos() && !guarda_local()) return;
    // Without a stored room the project has nothing to check yet but the room shown: its
    // message, rather than calling a project without rooms all bathrooms.
    if (!hay_guardados() && !datos_correctos()) {
        avisar_rechazo(mensaje_incompleto());
        return;
    }
    QString motivo;
    try {
        motivo = motivo_locales_no_validos(cadena(), proyecto_);
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        return;
    }
    if (!motivo.isEmpty()) {
        avisar_rechazo(motivo);
        return;
    }
    // The stored rooms have passed, but the room shown can still be incomplete: it was skipped
    // above and must not be left behind unnoticed.
    if (!datos_correctos()) {
        avisar_rechazo(mensaje_incompleto());
        return;
    }
    // If the next step cannot be opened, the user is left here at the floor box.
    txt_planta->setFocus(Qt::OtherFocusReason);
    // This window closes after the next one has opened, so a failure does not leave the user
    // without either.
    if (!abrir_paso_de_cargas()) return;
    // With 0, closeEvent takes the closing as going on rather than leaving the project and does
    // not store the room again.
    sale_desde_x = 0;
    cerrar_sin_preguntar();
}

void frm_local::img_bombilla_click() {
    mensaje(kAyuda, Icono::informacion, QStringLiteral("Ayuda"));
}

// The field's name is left in the shared state before the menu opens, for the help to find.
// Disabling the box silences its check on losing the focus; enabling it does not bring the focus
// back, so that is done by hand.
void frm_local::ayuda_contextual(QLineEdit* caja, const QString& campo) {
    estado().campo_ayuda = campo;
    caja->setEnabled(false);
    menu_contextual();
    caja->setEnabled(true);
    caja->setFocus(Qt::OtherFocusReason);
}

// ---- Events ----

void frm_local::closeEvent(QCloseEvent* ev) {
    // The base class decides whether the window may close. After a refusal nothing is stored and
    // the window stays registered as the open one.
    PasoAsistente::closeEvent(ev);
    if (!ev->isAccepted()) return;
    // Leaving the project keeps the room shown when it can be stored.
    if (sale_desde_x != 0) guardar_si_se_puede();
    // Deletion on close comes later than the closing itself, so the pointer is cleared now;
    // otherwise cargar_frm_local could return a window about to disappear. The comparison leaves
    // another window's entry alone.
    if (instancia() == this) instancia() = nullptr;
}

bool frm_local::eventFilter(QObject* o, QEvent* ev) {
    switch (ev->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* raton = static_cast<QMouseEvent*>(ev);
            if ((o == txt_planta || o == txt_local) && raton->button() == Qt::RightButton) {
                // The second press of a double click arrives as its own event type: it is consumed
                // too, but does not open the help twice.
                if (ev->type() == QEvent::MouseButtonPress)
                    ayuda_contextual(static_cast<QLineEdit*>(o), o == txt_planta
                                                                     ? QStringLiteral("Planta")
                                                                     : QStringLiteral("Local"));
                return true;
            }
            // A box that refused its value keeps the user: its check, run as the grid took
            // the focus, gave the focus back.
            if (o == data_locales->viewport() &&
                (hay_caja_rechazada() || qobject_cast<QLineEdit*>(QApplication::focusWidget())))
                return true;
            break;
        }
        case QEvent::MouseButtonRelease:
            if (o == img_bombilla && !img_bombilla->pixmap().isNull()) img_bombilla_click();
            break;
        case QEvent::FocusIn:
            // Put off until the current event is done: a mouse press that gives the focus then
            // places the cursor, which would undo a selection made now.
            if (o == txt_superficie) QTimer::singleShot(0, txt_superficie, &QLineEdit::selectAll);
            break;
        case QEvent::KeyPress:
            if (o == data_locales && static_cast<QKeyEvent*>(ev)->key() == Qt::Key_Delete) {
                // The key is consumed whether or not the user confirms, so the table does not
                // handle it as well.
                eliminar_local_elegido();
                return true;
            }
            break;
        default:
            break;
    }
    return PasoAsistente::eventFilter(o, ev);
}

frm_local* frm_local_abierta() {
    return instancia().data();
}

// Gives the open window or builds one, without showing it or reading any room; preparar still has
// to be called on a new one.
frm_local* cargar_frm_local() {
    if (!instancia()) instancia() = new frm_local;
    return instancia().data();
}

}  // namespace calvidro
