/*
 * Runs the wizard screen that goes through a project's rooms, showing the stored floor-heating
 * circuits of the room selected and proposing, recalculating or annulling them. The current row of
 * ado_locales decides the room shown, and ado_circuitos is queried again for that room after a
 * change. cargar has to run first: it fills the window while sin_disenar_ holds back the design,
 * and disenar_al_mostrarse then lifts that flag and shows the room again, this time designing
 * where needed. The temperature in the box is copied to the application state and compared with
 * the one the project stores before a design is written. User actions begin by checking that the
 * rooms are still as stored, and when they are not, the window is refilled and the action dropped.
 */
#include "floor_design/frm_timpulsion.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/hecho_con/cargas.h"
#include "data/hecho_con/circuitos.h"
#include "data/enlace.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "floor_design/circuitos_bd.h"
#include "floor_design/distancias_colector.h"
#include "floor_design/frm_elegirpaso.h"
#include "floor_design/impulsion.h"
#include "floor_design/navegacion_diseno.h"
#include "floor_design/recalculo.h"
#include "floor_design/recalculo_desfasado.h"
#include "floor_design/siguiente_paso.h"
#include "loads/aviso_proyecto.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/numeros.h"
#include "plataforma/ventanas.h"

namespace calvidro {

namespace {

// Shared by the grid's column list, the reading of the current circuit and the key filter, so the
// column that takes typed digits is the one shown as "NºColector".
const QString columna_colector = QStringLiteral("n_colector");

// Values as stored, with the decimal comma.
QString texto_de(const QVariant& v) {
    return enlace::valor_a_texto(v, enlace::Formato::numero);
}

// A framed, centred label that starts empty; mostrar_local and reconsultar_circuitos put the
// values in later.
QLabel* valor(QWidget* padre, const QString& nombre, int izquierda, int arriba, int ancho) {
    QLabel* e = etiqueta(padre, nombre, QString(), izquierda, arriba, ancho);
    e->setFrameShape(QFrame::StyledPanel);
    e->setAlignment(Qt::AlignCenter);
    return e;
}

// A caption, its value and the unit after it, on one line of the room box.
QLabel* linea_local(QWidget* padre, const QString& nombre, const QString& texto,
                    const QString& unidad, int arriba) {
    // The three pieces share the line without overlapping: the caption runs from 120 to 3720, the
    // value from 3780 to 4980 and the unit from 5040 to 5760, inside a frame 5880 wide. The
    // caption and the unit take the value's object name plus an ending, which keeps the names
    // distinct.
    etiqueta(padre, nombre + QStringLiteral("_texto"), texto, 120, arriba, 3600);
    QLabel* v = valor(padre, nombre, 3780, arriba, 1200);
    if (!unidad.isEmpty())
        etiqueta(padre, nombre + QStringLiteral("_unidad"), unidad, 5040, arriba, 720);
    return v;
}

// Keeps a value of the current row as text inside the window without showing it, so its position
// and size have no effect on the layout.
QLineEdit* oculta(QWidget* padre, const QString& nombre) {
    QLineEdit* c = control<QLineEdit>(padre, nombre, 0, 0, 300, 285);
    c->setVisible(false);
    return c;
}

// What a redesign of the room shown leaves to tell: blocks that lost its circuits, and a
// pressure drop above the limit.
void avisar_tras_rediseno(const DisenoLocal& d) {
    // The two notices are independent: one redesign can raise both, one after the other.
    if (!d.bloques_sin_circuito.empty())
        avisar_rechazo(mensaje_bloques_sin_circuito(d.bloques_sin_circuito));
    if (d.supera_dpmax)
        mensaje(QStringLiteral("La pérdida de carga de los circuitos supera el máximo "
                               "establecido. Se recomienda hacer más circuitos."),
                Icono::exclamacion, QStringLiteral("ADVERTENCIA"));
}

// The supply temperature the project stores, when it is one a design can take.
std::optional<int> impulsion_guardada(const EstadoAplicacion& e) {
    // Returns nothing both when the project stores no temperature and when impulsion_manual
    // objects to the stored one; callers then go on with the temperature they have. A read error
    // is not caught here and reaches the caller's own handler.
    const QVariant g = leer_impulsion_guardada(e.cadena_conexion_datos, e.num_proyecto_actual);
    if (g.isNull()) return std::nullopt;
    const ImpulsionManual m = impulsion_manual(g);
    if (!m.aviso.isEmpty()) return std::nullopt;
    return m.temp_c;
}

// Plain digits without a unit, because impulsion_elegida reads the box back with toInt: "45" gives
// 45, while "45 ºC" would give 0.
QString texto_grados(int temp_c) {
    return QString::number(temp_c);
}

// The boxes of the most unfavourable rooms lie over the illustration, as wide as it, one
// under the other; each grows to what its texts need.
constexpr int izquierda_desfavorables = 120;  // twips
// Also the top of the illustration, so the first box starts at its upper edge. The top of the
// second box depends on the height of the first and is worked out in ajustar_desfavorables.
constexpr int arriba_desfavorables = 540;
constexpr int ancho_desfavorables = 2700;

// One of the boxes: its heading over the floor ("P"), room ("L") and name of one of the
// most unfavourable rooms. The heading and the name wrap at the box's width.
QGroupBox* caja_desfavorable(QWidget* padre, const QString& nombre, const QString& titulo,
                             const QString& sufijo, QLabel*& planta, QLabel*& local,
                             QLabel*& denominacion) {
    // Created with height 0: the real height is known once the texts are in, and
    // ajustar_desfavorables sets it then.
    auto* marco = control<QGroupBox>(padre, nombre, izquierda_desfavorables, arriba_desfavorables,
                                     ancho_desfavorables, 0);
    // The box lies over the illustration; without a filled background the picture would show
    // through between the texts.
    marco->setAutoFillBackground(true);
    // The suffix keeps the object names of the two boxes apart: with "2", "lbl_p" becomes
    // "lbl_p2"; with an empty suffix it stays as it is.
    auto n = [&](const char* base) { return QString::fromLatin1(base) + sufijo; };
    QLabel* cabecera = etiqueta(marco, n("lbl_titulodesfav"), titulo, 0, 0, 0, 0);
    QFont negrita = cabecera->font();
    negrita.setBold(true);
    cabecera->setFont(negrita);
    cabecera->setWordWrap(true);
    auto* fila = new QHBoxLayout;
    fila->setSpacing(twips(60));
    fila->addWidget(etiqueta(marco, n("lbl_p"), QStringLiteral("P"), 0, 0, 0, 0));
    // The label is assigned to the caller's reference inside the call, which is how the window's
    // own members come to point at the labels made here. The same goes for the room and the name.
    fila->addWidget(planta = etiqueta(marco, n("lbl_plantadesfav"), QString(), 0, 0, 0, 0));
    fila->addWidget(etiqueta(marco, n("lbl_l"), QStringLiteral("L"), 0, 0, 0, 0));
    fila->addWidget(local = etiqueta(marco, n("lbl_localdesfav"), QString(), 0, 0, 0, 0));
    denominacion = etiqueta(marco, n("lbl_denomdesfav"), QString(), 0, 0, 0, 0);
    denominacion->setWordWrap(true);
    // The stretch of 1 gives the name the width that the floor and the room leave over, so it
    // wraps there instead of widening the box.
    fila->addWidget(denominacion, 1);
    // Passing marco installs the layout on it. Because the layout holds wrapping labels, it can
    // answer heightForWidth, on which ajustar_desfavorables relies.
    auto* columna = new QVBoxLayout(marco);
    columna->setContentsMargins(twips(60), twips(30), twips(60), twips(45));
    columna->setSpacing(twips(30));
    columna->addWidget(cabecera);
    columna->addLayout(fila);
    return marco;
}

}  // namespace

// Builds the widgets and connects them, but reads nothing from the database: that is left to
// cargar, which can report a failure. The order of creation matters, since later siblings are
// stacked over earlier ones and Tab follows it by default.
frm_timpulsion::frm_timpulsion(QWidget* parent) : PasoAsistente(GrupoPaso::principal, parent) {
    setObjectName(QStringLiteral("frm_timpulsion"));
    // Qt destroys the window after an accepted close, by deferred deletion: the closing function
    // can still finish, but a pointer kept elsewhere dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Definición de los circuitos de suelo radiante"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    // Both row sources are children of the window and are freed with it. ado_locales holds the
    // rooms and ado_circuitos the circuits of the room on its current row.
    ado_locales = new enlace::OrigenDatos(this);
    ado_locales->setObjectName(QStringLiteral("ado_locales"));
    ado_circuitos = new enlace::OrigenDatos(this);
    ado_circuitos->setObjectName(QStringLiteral("ado_circuitos"));

    // Top band: the illustration, with the boxes of the most unfavourable rooms over it until
    // the user hides them.
    img_cabecera = imagen(this, QStringLiteral("img_cabecera"),
                          QStringLiteral("diseno_circuitos.jpg"), 120, 540, 2700, 2280);
    // Created after the illustration, so both boxes are stacked above it.
    fra_desfav1 =
        caja_desfavorable(this, QStringLiteral("fra_desfav1"),
                          QStringLiteral("Local más desfavorable (Máx. Carga Térmica excepto WC)"),
                          QString(), lbl_plantadesfav, lbl_localdesfav, lbl_denomdesfav);
    fra_desfav2 = caja_desfavorable(
        this, QStringLiteral("fra_desfav2"),
        QStringLiteral("Local más desfavorable (Máx. Carga Térmica y Máx. R.Pav. excepto WC)"),
        QStringLiteral("2"), lbl_plantadesfav2, lbl_localdesfav2, lbl_denomdesfav2);
    fra_vacio = control<QFrame>(this, QStringLiteral("fra_vacio"), 1080, 0, 255, 255);
    fra_vacio->setFrameShape(QFrame::Box);
    // Behind the illustration; the "X" hides it with the boxes.
    fra_vacio->stackUnder(img_cabecera);
    // A plain label has no clicked signal; its clicks arrive through eventFilter, as do those of
    // the bulb and of lbl_vermas.
    lbl_oculta = etiqueta(this, QStringLiteral("lbl_oculta"), QStringLiteral("X"), 1440, 30, 255);
    lbl_oculta->setToolTip(QStringLiteral("Oculta los locales más desfavorables"));
    lbl_oculta->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    lbl_oculta->setCursor(Qt::PointingHandCursor);
    lbl_oculta->installEventFilter(this);

    // Supply temperature.
    fra_impulsion =
        marco_titulado(this, QStringLiteral("fra_impulsion"),
                       QStringLiteral("Temperatura de Impulsión"), 2940, 120, 3840, 2880);
    cmd_menos =
        control<QPushButton>(fra_impulsion, QStringLiteral("cmd_menos"), 420, 480, 615, 615);
    cmd_menos->setText(QStringLiteral("-"));
    txt_timpulsion_elegida = control<QLineEdit>(
        fra_impulsion, QStringLiteral("txt_timpulsion_elegida"), 1140, 420, 1200, 735);
    // The user changes the temperature with + and -, which redesign the room along with it; typing
    // here would change the number and leave the circuits at another temperature.
    txt_timpulsion_elegida->setReadOnly(true);
    txt_timpulsion_elegida->setAlignment(Qt::AlignCenter);
    QFont grande = font();
    grande.setPointSize(24);
    grande.setBold(true);
    txt_timpulsion_elegida->setFont(grande);
    // Set before textChanged is connected further down, so this placeholder does not overwrite the
    // temperature held in the state, which cargar reads as its fallback.
    txt_timpulsion_elegida->setText(QStringLiteral("45"));
    etiqueta(fra_impulsion, QStringLiteral("lbl_gradosc"), QStringLiteral("ºC"), 2400, 660, 375);
    cmd_mas = control<QPushButton>(fra_impulsion, QStringLiteral("cmd_mas"), 2820, 480, 615, 615);
    cmd_mas->setText(QStringLiteral("+"));
    for (QPushButton* b : {cmd_menos, cmd_mas}) {
        QFont f = font();
        f.setPointSize(16);
        f.setBold(true);
        b->setFont(f);
    }
    img_bombilla =
        control<QLabel>(fra_impulsion, QStringLiteral("img_bombilla"), 420, 1320, 495, 495);
    img_bombilla->setScaledContents(true);
    img_bombilla->setToolTip(QStringLiteral("Ayuda"));
    img_bombilla->setCursor(Qt::PointingHandCursor);
    img_bombilla->installEventFilter(this);
    etiqueta(fra_impulsion, QStringLiteral("lbl_st_texto"), QStringLiteral("Salto térmico:"), 1140,
             1440, 1380);
    lbl_st = valor(fra_impulsion, QStringLiteral("lbl_st"), 2520, 1440, 495);
    // Stays until reconsultar_circuitos puts in the step of the circuits shown, or 5 again when
    // they have none typed.
    lbl_st->setText(QStringLiteral("5"));
    etiqueta(fra_impulsion, QStringLiteral("lbl_st_unidad"), QStringLiteral("K"), 3080, 1440, 300);
    // Ticking it does nothing by itself: its value is read whenever a recalculation is planned,
    // both for the notice on opening and for the redesign itself.
    chk_fijarpaso =
        control<QCheckBox>(fra_impulsion, QStringLiteral("chk_fijarpaso"), 180, 2100, 3600, 315);
    chk_fijarpaso->setText(QStringLiteral("Mantener paso tubos de los circuitos"));

    // The room shown.
    fra_local = marco_titulado(this, QStringLiteral("fra_local"),
                               QStringLiteral("Local seleccionado"), 6900, 120, 5880, 2880);
    txt_idlocal = oculta(fra_local, QStringLiteral("txt_idlocal"));
    txt_wc = oculta(fra_local, QStringLiteral("txt_wc"));
    txt_tipolocal = oculta(fra_local, QStringLiteral("txt_tipolocal"));
    etiqueta(fra_local, QStringLiteral("lbl_planta_texto"), QStringLiteral("Planta"), 120, 300,
             600);
    lbl_planta = valor(fra_local, QStringLiteral("lbl_planta"), 720, 300, 600);
    etiqueta(fra_local, QStringLiteral("lbl_local_texto"), QStringLiteral("Local"), 1500, 300, 600);
    lbl_local = valor(fra_local, QStringLiteral("lbl_local"), 2100, 300, 600);
    lbl_denom = valor(fra_local, QStringLiteral("lbl_denom"), 2820, 300, 2940);
    // Used again below for the captions of the pipe and the board.
    QFont negrita = font();
    negrita.setBold(true);
    lbl_denom->setFont(negrita);
    lbl_m2 = linea_local(fra_local, QStringLiteral("lbl_m2"), QStringLiteral("Superficie total"),
                         QStringLiteral("m²"), 660);
    lbl_m2muebles = linea_local(fra_local, QStringLiteral("lbl_m2muebles"),
                                QStringLiteral("Superficie muebles"), QStringLiteral("m²"), 945);
    lbl_w = linea_local(fra_local, QStringLiteral("lbl_w"),
                        QStringLiteral("Carga térmica calculada"), QStringLiteral("W"), 1230);
    lbl_tambiente =
        linea_local(fra_local, QStringLiteral("lbl_tambiente"),
                    QStringLiteral("Temperatura ambiente de diseño"), QStringLiteral("ºC"), 1515);
    lbl_tsmax = linea_local(fra_local, QStringLiteral("lbl_tsmax"),
                            QStringLiteral("Máxima temperatura superficial permitida"),
                            QStringLiteral("ºC"), 1800);
    lbl_rpav = linea_local(fra_local, QStringLiteral("lbl_rpav"),
                           QStringLiteral("Resistencia térmica del pavimento"),
                           QStringLiteral("m²K/W"), 2085);
    cmd_antlocal =
        control<QPushButton>(fra_local, QStringLiteral("cmd_antlocal"), 120, 2430, 2700, 345);
    cmd_antlocal->setText(QStringLiteral("Local &Anterior (F3)"));
    cmd_sgtelocal =
        control<QPushButton>(fra_local, QStringLiteral("cmd_sgtelocal"), 3060, 2430, 2700, 345);
    cmd_sgtelocal->setText(QStringLiteral("Local S&iguiente (F4)"));

    // Pipe and board.
    img_tubo = control<QLabel>(this, QStringLiteral("img_tubo"), 240, 3120, 1740, 870);
    img_tubo->setScaledContents(true);
    lbl_tubo = etiqueta(this, QStringLiteral("lbl_tubo"), QString(), 2100, 3420, 4560, 285);
    img_placa = control<QLabel>(this, QStringLiteral("img_placa"), 6900, 3120, 1740, 870);
    img_placa->setScaledContents(true);
    lbl_placa = etiqueta(this, QStringLiteral("lbl_placa"), QString(), 8760, 3420, 4020, 285);
    lbl_tubo->setFont(negrita);
    lbl_placa->setFont(negrita);

    // The circuits of the room.
    fra_circuitos =
        marco_titulado(this, QStringLiteral("fra_circuitos"),
                       QStringLiteral("Circuitos de suelo radiante definidos para el local actual"),
                       120, 4080, 12720, 4260);
    data_circuitos =
        control<QTableView>(fra_circuitos, QStringLiteral("data_circuitos"), 120, 300, 12480, 2850);
    data_circuitos->verticalHeader()->setVisible(false);
    data_circuitos->verticalHeader()->setDefaultSectionSize(twips(285));
    // The grid opens no cell editors. A digit typed in the collector column is caught by the event
    // filter installed below and stored at once by teclear_colector.
    data_circuitos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    enlace::centrar_celdas(data_circuitos);
    data_circuitos->setToolTip(QStringLiteral(
        "Para asignar un número de colector a cada circuito, haz clic en la columna \"NºCol\""));
    data_circuitos->installEventFilter(this);
    txt_id_local_circuitos = oculta(fra_circuitos, QStringLiteral("txt_id_local_circuitos"));
    lbl_asterisco = etiqueta(fra_circuitos, QStringLiteral("lbl_asterisco"),
                             QStringLiteral("Un asterisco (*) en la primera columna indica que "
                                            "ese circuito está anulado por paso de tubos."),
                             120, 3210, 12480);
    lbl_asterisco->setStyleSheet(QStringLiteral("color: red;"));
    // On the frame's title line, at its right.
    lbl_desfasado = etiqueta(fra_circuitos, QStringLiteral("lbl_desfasado"), QString(), 6240, 0,
                             6360);
    lbl_desfasado->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lbl_desfasado->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmd_detallescircuitos = control<QPushButton>(
        fra_circuitos, QStringLiteral("cmd_detallescircuitos"), 120, 3540, 3000, 495);
    cmd_detallescircuitos->setText(QStringLiteral("&Modificar circuitos y Recalcular"));
    lbl_vermas = etiqueta(fra_circuitos, QStringLiteral("lbl_vermas"),
                          QStringLiteral("Ver locales más desfavorables"), 4800, 3660, 3000);
    lbl_vermas->setAlignment(Qt::AlignCenter);
    // Reached by Tab between the buttons beside it; Space or Enter opens it as a click does.
    lbl_vermas->setStyleSheet(
        QStringLiteral("QLabel { color: blue; text-decoration: underline; "
                       "border: 1px solid transparent; } "
                       "QLabel:focus { border: 1px dotted black; }"));
    lbl_vermas->setFocusPolicy(Qt::StrongFocus);
    lbl_vermas->setCursor(Qt::PointingHandCursor);
    lbl_vermas->installEventFilter(this);
    // Created right after lbl_vermas, which gives the default Tab order its sequence: the modify
    // button, the link, then this one.
    cmd_anular =
        control<QPushButton>(fra_circuitos, QStringLiteral("cmd_anular"), 9600, 3540, 3000, 495);
    cmd_anular->setText(QStringLiteral("A&nular circuito"));

    // Bottom band.
    cmd_anterior =
        boton_con_imagen(this, QStringLiteral("cmd_anterior"), QStringLiteral("&Paso Anterior"),
                         QStringLiteral("ant.jpg"), 120, 8460, 1815, 615);
    cmd_anterior->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    img_logo = imagen(this, QStringLiteral("img_logo"), QStringLiteral("logozorv2.jpg"), 5400, 8460,
                      2160, 615);
    cmd_sgte = boton_con_imagen(this, QStringLiteral("cmd_sgte"), QStringLiteral("&Siguiente Paso"),
                                QStringLiteral("sgte.jpg"), 10920, 8460, 1815, 615);
    cmd_sgte->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    // setText from code fires this as well as the buttons do, so a temperature put in the box
    // after a redesign, or taken over from another user, reaches the state without a separate
    // assignment.
    connect(txt_timpulsion_elegida, &QLineEdit::textChanged, this, [](const QString& t) {
        // A value no 16-bit field holds is not taken: the last one stays.
        if (const std::optional<int16_t> v = entero_16(t.toInt()))
            estado().temp_impulsion_proyecto = *v;
    });
    connect(cmd_mas, &QPushButton::clicked, this, [this] { cambiar_impulsion(1); });
    connect(cmd_menos, &QPushButton::clicked, this, [this] { cambiar_impulsion(-1); });
    connect(cmd_sgtelocal, &QPushButton::clicked, this, &frm_timpulsion::local_siguiente);
    connect(cmd_antlocal, &QPushButton::clicked, this, &frm_timpulsion::local_anterior);
    connect(cmd_anular, &QPushButton::clicked, this, &frm_timpulsion::anular);
    connect(cmd_anterior, &QToolButton::clicked, this, &frm_timpulsion::paso_anterior);
    connect(cmd_detallescircuitos, &QPushButton::clicked, this,
            &frm_timpulsion::modificar_circuitos);
    connect(cmd_sgte, &QToolButton::clicked, this, &frm_timpulsion::siguiente_paso);
}

frm_timpulsion::~frm_timpulsion() = default;

// Returns false when the rooms cannot be read, for then there is nothing to show. A temperature
// that cannot be read is told but does not stop the loading. Nothing is designed here, even for a
// room without circuits.
bool frm_timpulsion::cargar() {
    const EstadoAplicacion& e = estado();
    // Stays true until paso_anterior or siguiente_paso is about to close the window by itself, so
    // a close from elsewhere can be told from a move between steps.
    sale_desde_x = true;
    mostrar_tubo_placa();
    // The box shows the temperature the project stores (the state's while it stores none).
    int temp = e.temp_impulsion_proyecto;
    // When the read fails, temp keeps the state's value and the box still gets a usable number.
    try {
        temp = impulsion_guardada(e).value_or(temp);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(err);
    }
    txt_timpulsion_elegida->setText(texto_grados(temp));
    // The lock covers the user's own changes of temperature and of pipe spacing. The box can still
    // change while locked, when another user's stored temperature is taken over.
    const bool libres = !controles_impulsion_bloqueados();
    for (QWidget* c : std::initializer_list<QWidget*>{cmd_mas, cmd_menos, chk_fijarpaso})
        c->setEnabled(libres);
    // The join leaves out rows of Temporal whose room is no longer in Locales. The final id_local
    // in the order settles ties: two rooms both stored as floor 1, room 2 keep the same turn in
    // each query, so moving back and forth meets them in a fixed order.
    try {
        // Rooms another user deleted since the loads were computed are not shown.
        if (const QString aviso = comprobar_proyecto_abierto(estado()).aviso; !aviso.isEmpty())
            avisar_rechazo(aviso);
        // The rooms of this user's loads, placed, named and typed as stored: another user
        // may have moved one since, and F3 and F4 follow the floors as they stand.
        ado_locales->establecer_consulta(
            e.cadena_conexion_datos,
            QStringLiteral("select t.id_local as id_local, l.planta as planta, l.local as local, "
                           "l.denominacion as denominacion, l.tipo_local as tipo_local, "
                           "l.wc as wc, l.superficie as superficie, l.sup_muebles as "
                           "sup_muebles, t.w_total as w_total, l.temp_interior as "
                           "temp_interior, l.r_pavimento as r_pavimento from Temporal t join "
                           "Locales l on l.id_local = t.id_local where t.id_local > 0 "
                           "order by l.planta, l.local, t.id_local"));
        ado_locales->reconsultar();
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se han podido leer los locales del proyecto."), err);
        return false;
    }
    mostrar_local_mas_desfavorable();
    // Raised before mostrar_local, which then stops once the fields and the grid are filled.
    // Proposing or recalculating may open notices and questions, and those would come before the
    // window is on screen.
    sin_disenar_ = true;
    mostrar_local(true);
    return true;
}

// Does the design part that cargar put off. The flag makes it run once per loading: a second call
// returns at once, so showing the window again does not repeat the notices.
void frm_timpulsion::disenar_al_mostrarse() {
    if (!sin_disenar_) return;
    // Lowered before mostrar_local is called, which would otherwise stop short of the design
    // again.
    sin_disenar_ = false;
    // The reasons told in the opening notice are kept while the first room is shown, so that
    // cargas_al_dia does not repeat one. They are dropped afterwards, and a later visit to the
    // room tells its reason again.
    dichos_al_abrir_.clear();
    avisar_locales_desfasados();
    mostrar_local(true);
    dichos_al_abrir_.clear();
}

void frm_timpulsion::foco_al_abrir() {
    // F3 and F4 reach the window through a focused child: without one they are lost. The
    // grid shows the focus on its current circuit; empty, it shows none.
    QWidget* c = ado_circuitos->hay_fila() ? data_circuitos : primer_control(this);
    if (c) c->setFocus(Qt::OtherFocusReason);
}

void frm_timpulsion::mostrar_tubo_placa() {
    const EstadoAplicacion& e = estado();
    img_tubo->setPixmap(cargar_imagen(imagen_tubo_impulsion(e.tubo_proyecto)));
    const QString placa = imagen_placa_impulsion(e.placa_proyecto);
    // A board without a picture clears the label; otherwise the image of the board before would
    // stay beside the new name.
    img_placa->setPixmap(placa.isEmpty() ? QPixmap() : cargar_imagen(placa));
    lbl_tubo->setText(e.tubo_proyecto);
    lbl_placa->setText(e.placa_proyecto);
}

// Gathers the rooms whose data changed into one notice, split into those that will be recalculated
// and those that may not be designed for now. The plans made here just describe what would be kept
// or lost; no circuits are written until a room is shown and recalcular_desfasado runs.
void frm_timpulsion::avisar_locales_desfasados() {
    const EstadoAplicacion& e = estado();
    LocalesDesfasadosAlAbrir aviso;
    try {
        for (LocalCambiado& l :
             leer_locales_cambiados(e.cadena_conexion_datos, e.num_proyecto_actual)) {
            // The rooms no design may be made for now are told why, not promised a
            // recalculation.
            const QString motivo = motivo_no_disenar(e.cadena_conexion_datos, l.local.id_local);
            if (motivo.isEmpty()) {
                aviso.a_recalcular.push_back(std::move(l));
                continue;
            }
            // The id is read before the room is moved into the list, since a moved-from object
            // should not be read.
            dichos_al_abrir_[l.local.id_local] = motivo;
            aviso.sin_recalcular.push_back(std::move(l));
            // Rooms often share a reason: three rooms stopped by the same one list it once.
            if (!aviso.motivos.contains(motivo)) aviso.motivos << motivo;
        }
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(err);
        // Without the list of changed rooms there is nothing reliable to announce, so the notice
        // is left out.
        return;
    }
    if (aviso.a_recalcular.empty() && aviso.sin_recalcular.empty()) return;
    // What the user set by hand on each room, and what its recalculation would keep or lose.
    try {
        // Comes first because the reading of the project below takes the pipe and the board from
        // the state, which this brings in line with what is stored.
        seguir_tubo_placa_guardados();
        const QString& placa = e.placa_proyecto;
        // Read once for the whole list. When it fails, the rooms are passed over in the loop and
        // the notice goes out without summaries.
        const Calculo<ProyectoDiseno> proyecto = leer_proyecto_diseno(
            e.cadena_conexion_datos, e.tubo_proyecto, placa, impulsion_elegida(),
            e.temp_local_inferior_defecto, e.num_proyecto_actual);
        for (const LocalCambiado& l : aviso.a_recalcular) {
            const std::optional<LocalDiseno> local =
                leer_local_diseno(e.cadena_conexion_datos, l.local.id_local);
            if (!local || !proyecto) continue;
            const Calculo<PlanRecalculo> plan =
                planear_recalculo(*local, *proyecto,
                                  leer_entrada_recalculo(e.cadena_conexion_datos,
                                                         l.local.id_local, placa,
                                                         chk_fijarpaso->isChecked()));
            if (!plan) continue;  // told when the room is shown
            // Once one room would lose something this stays true, whatever the plans of the rooms
            // after it say.
            aviso.con_perdidas = aviso.con_perdidas || !plan->se_pierde.isEmpty();
            if (const QString r = resumen_plan(nombrar_locales({l.local}), *plan); !r.isEmpty())
                aviso.resumenes << r;
        }
    } catch (const bd::ErrorBd& err) {
        // The notice below still goes out with the summaries gathered so far: the rooms are known
        // to be out of date even if their plans are incomplete.
        avisar_error_bd(err);
    }
    avisar_rechazo(aviso_locales_desfasados(aviso));
}

// 0 stands for no room shown; it cannot be mistaken for one, as the query in cargar takes ids
// above 0.
int32_t frm_timpulsion::id_local_mostrado() const {
    return ado_locales->hay_fila() ? ado_locales->valor(QStringLiteral("id_local")).toInt() : 0;
}

// The box is the source of the temperature for the designs, not the state, which follows it
// through textChanged.
int frm_timpulsion::impulsion_elegida() const {
    return txt_timpulsion_elegida->text().toInt();
}

// The spacing, the distance and the collector belong to the circuit on the grid's current row, not
// to the room as a whole, so the row selected matters to cambiar_impulsion. The number of circuits
// counts the rows of the room. Without circuits there is no value.
std::optional<CircuitoActual> frm_timpulsion::circuito_actual() const {
    if (!ado_circuitos->hay_fila()) return std::nullopt;
    CircuitoActual c;
    c.paso_cm = ado_circuitos->valor(QStringLiteral("va")).toDouble();
    c.dist_colector_m = ado_circuitos->valor(QStringLiteral("dist_a_colector")).toDouble();
    c.n_colector = ado_circuitos->valor(columna_colector).toInt();
    c.n_circuitos = ado_circuitos->num_filas();
    return c;
}

// Remembers the current circuit by its id rather than by its row number, because circuits added or
// removed meanwhile would shift the rows.
void frm_timpulsion::refrescar_circuitos() {
    std::optional<long long> id;
    if (ado_circuitos->hay_fila())
        id = ado_circuitos->valor(QStringLiteral("id_circuito")).toLongLong();
    reconsultar_circuitos(id);
}

// Reads the circuits of the room shown again and refills the grid and the fields that depend on
// them. With an id it goes back to that circuit; without one it stays on the row the query leaves.
// A failed read is told and the rest still runs, so the grid stays linked to its source.
void frm_timpulsion::reconsultar_circuitos(std::optional<long long> id_circuito) {
    try {
        ado_circuitos->establecer_consulta(
            estado().cadena_conexion_datos,
            QStringLiteral("select * from DatosSR_Local where id_local = ? order by n_circuito"),
            {id_local_mostrado()});
        ado_circuitos->reconsultar();
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se han podido leer los circuitos del local."), err);
    }
    preparar_data_circuitos();
    if (id_circuito) {
        const int fila = ado_circuitos->buscar(QStringLiteral("id_circuito"), *id_circuito);
        // A circuit that is gone gives a negative row, and the current row is then left alone.
        if (fila >= 0) ado_circuitos->ir_a(fila);
    }
    txt_id_local_circuitos->setText(
        ado_circuitos->hay_fila() ? ado_circuitos->texto(QStringLiteral("id_local")) : QString());
    // The step the room's circuits run at: the one typed for them, else the design's.
    const std::optional<double> salto =
        ado_circuitos->hay_fila() ? bd::numero(ado_circuitos->valor(QStringLiteral("salto_a_mano")))
                                  : std::nullopt;
    // Circuits with a step of 7 typed show 7; without circuits, or with none typed, the field
    // shows 5, the step that cambiar_impulsion also puts in the state.
    lbl_st->setText(numero_es(salto.value_or(5)));
}

// The query brings whole rows, but the grid shows just the columns listed here, in this order.
// id_circuito and salto_a_mano are read by the code without being displayed.
void frm_timpulsion::preparar_data_circuitos() {
    enlace::enlazar_rejilla(
        data_circuitos, ado_circuitos,
        enlace::columnas_visibles(
            *ado_circuitos, {
                                {QStringLiteral("anular_unir"), QStringLiteral(" "), 300},
                                {QStringLiteral("n_circuito"), QStringLiteral("Nº Cto."), 600},
                                {QStringLiteral("va"), QStringLiteral("Paso (cm)"), 900, false,
                                 enlace::Formato::numero},
                                {QStringLiteral("m2_circuito"), QStringLiteral("m² Cto."), 1000,
                                 false, enlace::Formato::numero},
                                {QStringLiteral("dist_a_colector"), QStringLiteral("Dist.a Col."),
                                 1000, false, enlace::Formato::numero},
                                {columna_colector, QStringLiteral("NºColector"), 1000, true},
                                {QStringLiteral("l_circuito"), QStringLiteral("Long.Cto(m)"), 1200,
                                 false, enlace::Formato::numero},
                                {QStringLiteral("w_max_circuito"), QStringLiteral("W.Emitido"),
                                 1000, false, enlace::Formato::numero},
                                {QStringLiteral("caudal_max_circuito"), QStringLiteral("l/h. Máx."),
                                 1000, false, enlace::Formato::numero},
                                {QStringLiteral("dp_circuito"), QStringLiteral("Dp (mbar)"), 1000,
                                 false, enlace::Formato::numero},
                                {QStringLiteral("w_rest"), QStringLiteral("Déficit W."), 1000,
                                 false, enlace::Formato::numero},
                                {QStringLiteral("tsuperficie"), QStringLiteral("Tª Superf."), 1000,
                                 false, enlace::Formato::numero},
                                {QStringLiteral("wu"), QStringLiteral("W. a Suelo"), 1000, false,
                                 enlace::Formato::numero},
                            }));
}

// For when no room is left to show: without it the data of the room before would stay beside an
// empty grid. The temperature step is not cleared here because reconsultar_circuitos sets it.
void frm_timpulsion::limpiar_local() {
    for (QLabel* l : {lbl_planta, lbl_local, lbl_denom, lbl_m2, lbl_m2muebles, lbl_w, lbl_tambiente,
                      lbl_tsmax, lbl_rpav})
        l->clear();
    for (QLineEdit* c : {txt_idlocal, txt_wc, txt_tipolocal}) c->clear();
    lbl_desfasado->clear();
}

// Fills the fields, then settles the circuits of the room: none stored means a proposal, stored
// but out of date means a recalculation, and in date means they are shown as they are. A refusal
// or an error on the way returns before local_completado, so the room is not marked as visited.
// al_abrir is true for the first room on opening and false when moving between rooms.
void frm_timpulsion::mostrar_local(bool al_abrir) {
    if (!ado_locales->hay_fila()) {
        limpiar_local();
        reconsultar_circuitos(std::nullopt);
        return;
    }
    const enlace::OrigenDatos& l = *ado_locales;
    const long long id = id_local_mostrado();
    txt_idlocal->setText(QString::number(id));
    txt_tipolocal->setText(l.texto(QStringLiteral("tipo_local")));
    lbl_planta->setText(l.texto(QStringLiteral("planta")));
    lbl_local->setText(l.texto(QStringLiteral("local")));
    lbl_denom->setText(l.texto(QStringLiteral("denominacion")));
    lbl_m2->setText(texto_de(l.valor(QStringLiteral("superficie"))));
    lbl_m2muebles->setText(texto_de(l.valor(QStringLiteral("sup_muebles"))));
    lbl_w->setText(texto_de(l.valor(QStringLiteral("w_total"))));
    lbl_tambiente->setText(texto_de(l.valor(QStringLiteral("temp_interior"))));
    lbl_rpav->setText(texto_de(l.valor(QStringLiteral("r_pavimento"))));

    // The mark counts in the design: "1" makes the room a WC when its maximum surface temperature
    // is worked out. If completing it fails, the value read with the row is used.
    QString wc = l.texto(QStringLiteral("wc"));
    try {
        wc = completar_marca_wc(estado().cadena_conexion_datos, id, wc, txt_tipolocal->text());
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se ha podido guardar el tipo del local."), err);
    }
    txt_wc->setText(wc);
    // A first value from the row of the list; mostrar_local_guardado replaces it when the stored
    // room can be read.
    tsmax_c_ = temperatura_superficial_maxima_c(l.valor(QStringLiteral("temp_interior")).toDouble(),
                                                wc == QLatin1String("1"), txt_tipolocal->text());
    lbl_tsmax->setText(numero_es(tsmax_c_));
    // Must come after the fields are filled from the list, as it writes the stored values over
    // them.
    mostrar_local_guardado(id);

    reconsultar_circuitos(std::nullopt);
    // The text may speak of the room shown before, so it goes before this one is judged.
    lbl_desfasado->clear();
    // While loading, the circuits are shown as stored and nothing more is done, not even marking
    // the room as visited.
    if (sin_disenar_) return;
    bool desfasado = false;
    // Being out of date makes sense just for stored circuits. If the check itself fails, nothing
    // is recalculated on a guess and the room stays unvisited.
    if (ado_circuitos->hay_fila()) {
        try {
            desfasado = local_desfasado(estado().cadena_conexion_datos, id);
        } catch (const bd::ErrorBd& err) {
            avisar_error_bd(err);
            return;
        }
    }
    if (!ado_circuitos->hay_fila()) {
        if (!proponer_circuitos()) return;  // refused: the room stays unvisited
    } else if (desfasado) {
        if (!recalcular_desfasado()) return;  // refused: unvisited and out of date
    } else if (al_abrir) {
        // Compared on opening alone, and just for circuits kept as stored: those proposed or
        // recalculated above were designed with the board now in the state.
        comprobar_placa();
    }
    local_completado();
}

void frm_timpulsion::mostrar_local_guardado(long long id_local) {
    // The room as stored (its floor, number and name too), with its load as last computed
    // by whoever computed it: this user's working table may hold an earlier computation of it.
    std::optional<LocalDiseno> g;
    try {
        g = leer_local_diseno(estado().cadena_conexion_datos, id_local);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(err);
        return;
    }
    // With no stored room or no design data for it, the values taken from the list stay on screen.
    if (!g || !g->de) return;
    const EntradasLocal& d = *g->de;
    lbl_planta->setText(QString::number(d.planta));
    lbl_local->setText(QString::number(d.local));
    lbl_denom->setText(d.denominacion);
    lbl_m2->setText(texto_de(d.superficie));
    lbl_m2muebles->setText(texto_de(d.sup_muebles));
    lbl_w->setText(texto_de(d.w_total));
    lbl_tambiente->setText(texto_de(d.temp_interior));
    // Under extended loads, the covering the loads were computed with, as the design takes it.
    lbl_rpav->setText(texto_de(d.ampliado && d.cargas ? d.r_pavimento_cargas : d.r_pavimento));
    // Kept together with its label, so the value in use and the one displayed are the same.
    tsmax_c_ = g->tsmax_c;
    lbl_tsmax->setText(numero_es(tsmax_c_));
}

// Returns true when the circuits shown are in date at the end, whether this call stored them or
// another user did meanwhile. False means they remain as they were, after a No, a refusal or an
// error. mostrar_local then leaves the room unvisited and modificar_circuitos does not open its
// dialog.
bool frm_timpulsion::recalcular_desfasado() {
    const EstadoAplicacion& e = estado();
    // Written before the question, so the user sees that the circuits behind it are the old ones.
    lbl_desfasado->setText(
        QStringLiteral("Circuitos desfasados: no corresponden a los datos actuales del local"));
    const long long id = id_local_mostrado();
    // Another user may store the room otherwise while the question is open: the plan is
    // then made again from the room as stored, and asked again when it loses something.
    for (int intento = 0;; ++intento) {
        // Two rounds at most. A change by another user in round 0 brings a fresh plan from newly
        // read data; a second one in round 1 ends with the error. Everything the plan depends on
        // is read inside the loop for that reason.
        try {
            const std::optional<LocalDiseno> local =
                leer_local_diseno(e.cadena_conexion_datos, id);
            if (!local || !cargas_al_dia(id)) return false;
            // Comes before proyecto_a because it may change the box that impulsion_elegida reads.
            // Its result is ignored: the recalculation simply goes on at the temperature now
            // stored.
            impulsion_al_dia();
            const std::optional<ProyectoDiseno> proyecto =
                proyecto_a(impulsion_elegida(), *local);
            if (!proyecto) return false;
            const Calculo<PlanRecalculo> plan = planear_recalculo(
                *local, *proyecto,
                leer_entrada_recalculo(e.cadena_conexion_datos, id, proyecto->placa,
                                       chk_fijarpaso->isChecked()));
            if (!plan) {
                avisar_rechazo(mensaje_local_no_calculado(*local, plan.fallo()));
                return false;
            }
            // The old circuits are on screen behind the question, and stay there on No.
            if (!confirmar_perdidas(*local, *plan)) return false;
            const Calculo<DisenoLocal> d = guardar_recalculo(e.cadena_conexion_datos, id, *plan);
            reconsultar_circuitos(std::nullopt);
            lbl_desfasado->setText(
                QStringLiteral("Circuitos recalculados con los datos actuales del local"));
            // Told after the grid is refilled, so the warning appears over the new circuits it
            // refers to.
            avisar_tras_rediseno(*d);
            return true;
        } catch (const ErrorEntradasCambiadas& err) {
            // This also reloads the grid and takes over a new stored temperature, so the check
            // that follows is made against what is on screen.
            const QString texto = tras_entradas_cambiadas(err);
            // Another user's redesign may have left them in date, also at the question asked
            // again: they are shown as stored.
            try {
                if (!local_desfasado(e.cadena_conexion_datos, id)) {
                    lbl_desfasado->clear();
                    avisar_rechazo(texto + QStringLiteral(" Se muestran sus circuitos guardados."));
                    return true;
                }
            } catch (const bd::ErrorBd& e2) {
                avisar_error_bd(e2);
                return false;
            }
            // A second change in a row is reported instead of tried again, which keeps the user
            // out of an endless series of questions.
            if (intento > 0) {
                avisar_error_bd(err);
                return false;
            }
            avisar_rechazo(texto +
                           QStringLiteral(" Se calculan de nuevo con los datos guardados ahora."));
        } catch (const bd::ErrorBd& err) {
            avisar_error_bd(QStringLiteral("No se han podido recalcular los circuitos del local."),
                            err);
            // Shows what is really stored after the failed attempt.
            reconsultar_circuitos(std::nullopt);
            return false;
        }
    }
}

// Asks before a plan that drops something set by hand; true means go ahead. a_impulsion chooses
// the wording: with a value, a room in date is being taken to that temperature; without one, the
// room is out of date and is recalculated from its current data.
bool frm_timpulsion::confirmar_perdidas(const LocalDiseno& local, const PlanRecalculo& plan,
                                        std::optional<int> a_impulsion) {
    // With nothing to lose there is no question, and the recalculation goes ahead unasked.
    if (plan.se_pierde.isEmpty()) return true;
    // The three texts go into one arg call, which replaces them in a single pass: a "%2" inside a
    // room's name is left as text. Chained calls would take it for a placeholder.
    QString texto =
        QStringLiteral("Al recalcular los circuitos de %1 %2 se perderá lo que fijó a mano: %3.")
            .arg(nombrar_locales({{local.id_local, local.planta, local.local, local.denominacion}}),
                 a_impulsion ? QStringLiteral("a %1 ºC de impulsión").arg(*a_impulsion)
                             : QStringLiteral("con sus datos actuales"),
                 plan.se_pierde.join(QStringLiteral("; ")));
    // Added when something set by hand survives; otherwise the sentence would end in an empty
    // list.
    if (!plan.se_mantiene.isEmpty())
        texto +=
            QStringLiteral(" Se mantiene: %1.").arg(plan.se_mantiene.join(QStringLiteral("; ")));
    // A room in date is not asked again: No keeps it as it is.
    texto += a_impulsion ? QStringLiteral(
                               "\n¿Recalcularlos ahora? Si responde No, el local queda con sus "
                               "circuitos actuales y la temperatura de impulsión no cambia.")
                         : QStringLiteral(
                               "\n¿Recalcularlos ahora? Si responde No, el local queda con sus "
                               "circuitos actuales, sin recalcular, y se le volverá a preguntar "
                               "al mostrarlo de nuevo.");
    // The default is No, so pressing Enter out of habit does not discard manual settings.
    return pregunta_si_no_defecto_no(texto, QStringLiteral("Recalcular circuitos"));
}

// True when the room may be designed now. Otherwise it tells the reason itself, and callers just
// return.
bool frm_timpulsion::cargas_al_dia(long long id_local) {
    const QString motivo = motivo_no_disenar(estado().cadena_conexion_datos, id_local);
    if (motivo.isEmpty()) return true;
    const auto dicho = dichos_al_abrir_.find(id_local);
    // A reason is silent only if the opening notice gave the same one for this same room. If the
    // reason has changed since then, the new one is told.
    if (dicho == dichos_al_abrir_.end() || dicho->second != motivo) avisar_rechazo(motivo);
    return false;
}

// Brings the box to the temperature the project stores and returns it just when it changed. With
// 45 in the box and 42 stored, it sets 42 and returns 42; a second call finds them equal and
// returns nothing. A project without a usable stored temperature leaves the box alone.
std::optional<int> frm_timpulsion::seguir_impulsion_guardada() {
    const EstadoAplicacion& e = estado();
    const std::optional<int> guardada = impulsion_guardada(e);
    if (!guardada || *guardada == impulsion_elegida()) return std::nullopt;
    // Through textChanged this updates the state too, so the designs that follow and the rest of
    // the program see the same number.
    txt_timpulsion_elegida->setText(texto_grados(*guardada));
    // The circuits shown were designed at the temperature before: no longer "recalculated".
    if (ado_circuitos->hay_fila() && local_desfasado(e.cadena_conexion_datos, id_local_mostrado()))
        lbl_desfasado->setText(QStringLiteral(
            "Circuitos desfasados: no corresponden a los datos actuales del local"));
    return guardada;
}

// True means the box already agreed with the project; false means it was just changed and the user
// told. A press of + or - stops on false, because it would start from a number the user had not
// seen, while designs and the next step carry on.
bool frm_timpulsion::impulsion_al_dia() {
    const std::optional<int> t = seguir_impulsion_guardada();
    if (!t) return true;
    mensaje(QStringLiteral("Otro usuario ha cambiado la temperatura de impulsión del proyecto a "
                           "%1 ºC. Los circuitos se calculan a esa temperatura.")
                .arg(*t),
            Icono::informacion, QStringLiteral("Temperatura de impulsión"));
    return false;
}

// Common recovery after a write refused because the stored data had changed: it reloads the
// circuits, takes over a new temperature and returns the text instead of showing it, so the caller
// can add its own ending and give one message.
QString frm_timpulsion::tras_entradas_cambiadas(const ErrorEntradasCambiadas& err) {
    QString texto = err.aviso();
    reconsultar_circuitos(std::nullopt);
    try {
        if (const std::optional<int> t = seguir_impulsion_guardada())
            texto += QStringLiteral(" La temperatura de impulsión del proyecto es ahora %1 ºC.")
                         .arg(*t);
    } catch (const bd::ErrorBd& e) {
        // The failed read is told on its own; the main text is still returned, without the
        // temperature.
        avisar_error_bd(e);
    }
    return texto;
}

// Designs and stores the first circuits of a room that has none. It tells the user why when it
// cannot, and returns false so that the room is not marked as visited.
bool frm_timpulsion::proponer_circuitos() {
    const EstadoAplicacion& e = estado();
    const long long id = id_local_mostrado();
    try {
        const std::optional<LocalDiseno> local = leer_local_diseno(e.cadena_conexion_datos, id);
        if (!local || !cargas_al_dia(id)) return false;
        // May change the box, so it has to run before the project is read at the temperature
        // chosen. The proposal goes on at the stored one.
        impulsion_al_dia();
        const std::optional<ProyectoDiseno> proyecto = proyecto_a(impulsion_elegida(), *local);
        if (!proyecto) return false;
        // A room without a stored distance to the collector is proposed with 0 as its input.
        const Encargo encargo =
            encargo_propuesta(bd::numero(local->de->d_a_colector).value_or(0));
        // The state keeps the distance in 16 bits, up to 32767: 40000 metres would not fit and is
        // refused here, before anything is designed or stored.
        const std::optional<int16_t> dist = entero_16(encargo.dist_colector_m);
        if (!dist) {
            avisar_rechazo(mensaje_distancia_no_valida(QString::number(encargo.dist_colector_m)));
            return false;
        }
        estado().dist_colector_calculo = *dist;
        // Calculates and stores in one call; the grid is read again afterwards, so the circuits
        // displayed are those in the database and not the result in memory.
        const Calculo<DisenoLocal> d =
            disenar_y_guardar_local(e.cadena_conexion_datos, *local, *proyecto, encargo);
        if (!d) {
            avisar_rechazo(mensaje_local_no_calculado(*local, d.fallo()));
            return false;
        }
        reconsultar_circuitos(std::nullopt);
        if (d->supera_dpmax)
            mensaje(QStringLiteral("La pérdida de carga de los circuitos supera el máximo "
                                   "establecido. Se recomienda hacer más circuitos."),
                    Icono::exclamacion, QStringLiteral("ADVERTENCIA"));
        return true;
    } catch (const ErrorEntradasCambiadas& err) {
        // Another user stored circuits or a temperature meanwhile: shown as stored.
        avisar_rechazo(tras_entradas_cambiadas(err));
        return false;
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se han podido guardar los circuitos del local."), err);
        // The write failed, so the grid is filled again from what is stored.
        reconsultar_circuitos(std::nullopt);
        return false;
    }
}

// Another user may have chosen a different pipe or board since this window read them. Designs take
// both from the state, so they are brought up to date before a project is read.
void frm_timpulsion::seguir_tubo_placa_guardados() {
    EstadoAplicacion& e = estado();
    const std::optional<TuboPlacaGuardados> g =
        leer_tubo_placa_guardados(e.cadena_conexion_datos, e.num_proyecto_actual);
    if (!g) return;
    // An empty stored name does not erase the one in use: with no pipe stored and a new board, the
    // pipe stays and the board changes.
    const QString tubo = g->tubo.isEmpty() ? e.tubo_proyecto : g->tubo;
    const QString placa = g->placa.isEmpty() ? e.placa_proyecto : g->placa;
    if (tubo == e.tubo_proyecto && placa == e.placa_proyecto) return;
    e.tubo_proyecto = tubo;
    e.placa_proyecto = placa;
    mostrar_tubo_placa();
}

// Takes the temperature as an argument instead of reading the box, because cambiar_impulsion plans
// at the new temperature while the box still shows the old one. On failure it tells the reason,
// named for the room, and returns nothing.
std::optional<ProyectoDiseno> frm_timpulsion::proyecto_a(int temp_c, const LocalDiseno& local) {
    EstadoAplicacion& e = estado();
    // Has to come before the read below, which passes the pipe and the board held in the state.
    seguir_tubo_placa_guardados();
    const Calculo<ProyectoDiseno> p =
        leer_proyecto_diseno(e.cadena_conexion_datos, e.tubo_proyecto, e.placa_proyecto, temp_c,
                             e.temp_local_inferior_defecto, local.num_proyecto);
    if (!p) {
        avisar_rechazo(mensaje_local_no_calculado(local, p.fallo()));
        return std::nullopt;
    }
    return *p;
}

// For circuits kept as stored on opening. Circuits with no board noted get the pipe and the board
// in use; a different board leads to a notice alone, with the circuits untouched.
void frm_timpulsion::comprobar_placa() {
    const EstadoAplicacion& e = estado();
    try {
        const QString guardada =
            leer_placa_de_circuitos(e.cadena_conexion_datos, id_local_mostrado());
        if (guardada.isEmpty()) {
            completar_tubo_placa_circuitos(e.cadena_conexion_datos, e.num_proyecto_actual,
                                           e.tubo_proyecto, e.placa_proyecto);
            // The call above wrote to the circuits, so the grid is read again, staying on the same
            // one.
            refrescar_circuitos();
        } else if (guardada != e.placa_proyecto) {
            avisar_rechazo(
                QStringLiteral("Este proyecto se ha calculado previamente con '%1' , y ahora "
                               "la placa elegida es: '%2'.\nPara evitar errores de cálculo, "
                               "vuelva al PASO ANTERIOR y elija una de las 3 opciones para "
                               "'Optimizar temperatura de impulsión'")
                    .arg(guardada, e.placa_proyecto));
        }
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se ha podido comprobar la placa de los circuitos."),
                        err);
    }
}

// Reached from mostrar_local after the circuits have been proposed, recalculated or accepted as
// stored. A failure is told, but the room stays on screen and can be worked on.
void frm_timpulsion::local_completado() {
    try {
        marcar_local_recorrido(estado().cadena_conexion_datos, id_local_mostrado());
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se ha podido marcar el local como recorrido."), err);
    }
}

// The check that user actions make before touching a room; true means carry on. On false the
// action is dropped: either the project cannot be used, or its rooms changed and the window has
// just been refilled, so the user decides again with the new data in view.
bool frm_timpulsion::locales_al_dia() {
    const std::optional<ProyectoComprobado> c = avisar_proyecto_abierto(estado());
    if (!c || c->proyecto_ausente) return false;
    if (c->aviso.isEmpty()) return true;
    // Taken before the query runs again, since that resets the current row.
    const long long id = id_local_mostrado();
    try {
        ado_locales->reconsultar();
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se han podido leer los locales del proyecto."), err);
    }
    // Goes back to the same room if it is still in the list. If it is gone, the row left by the
    // query becomes the room shown.
    if (const int fila = ado_locales->buscar(QStringLiteral("id_local"), id); fila >= 0)
        ado_locales->ir_a(fila);
    mostrar_local_mas_desfavorable();
    // Shown as in a move between rooms, so the board comparison made on opening is not repeated.
    mostrar_local(false);
    return false;
}

// When the rooms had changed, locales_al_dia has already shown one again; the press ends there
// instead of also moving on from a list the user has not seen.
void frm_timpulsion::local_siguiente() {
    if (!locales_al_dia()) return;
    ado_locales->siguiente();
    mostrar_local(false);
}

void frm_timpulsion::local_anterior() {
    if (!locales_al_dia()) return;
    ado_locales->anterior();
    mostrar_local(false);
}

// Redesigns the room shown at a temperature one step up or down, with paso being 1 or -1. The
// order protects the data: read the room, follow the stored temperature, plan, ask about losses,
// store, and then change the box. Each early return leaves the circuits and the number in the box
// as they were, unless another user's temperature was taken over.
void frm_timpulsion::cambiar_impulsion(int paso) {
    if (!locales_al_dia()) return;
    const EstadoAplicacion& e = estado();
    // Read before the box or the grid can change, so the spacing passed to the plan is that of the
    // circuit the user had selected.
    const std::optional<CircuitoActual> actual = circuito_actual();
    if (!actual) {
        mensaje(QStringLiteral("Este local no tiene circuitos: no se puede calcular a otra "
                               "temperatura de impulsión."),
                Icono::exclamacion);
        return;
    }
    const long long id = id_local_mostrado();
    try {
        // One annulled circuit in the room is enough to stop the change, and it is checked before
        // the state is touched.
        if (local_con_circuitos_anulados(e.cadena_conexion_datos, id)) {
            mensaje(QStringLiteral("Para poder modificar la temperatura de impulsión y optimizar "
                                   "el paso, no debe haber circuitos anulados."),
                    Icono::exclamacion);
            return;
        }
        // The same object as e, here for writing; what is set through s is also seen through e.
        EstadoAplicacion& s = estado();
        s.id_local_edicion = static_cast<int32_t>(id);
        s.paso_actual = actual->paso_cm;
        const std::optional<int16_t> dist = entero_16(actual->dist_colector_m);
        const std::optional<int16_t> colector = entero_16(actual->n_colector);
        const std::optional<int16_t> circuitos = entero_16(actual->n_circuitos);
        // The three numbers are converted before they are stored, so an oversized one does not
        // leave the state half updated by them. The message names the first that fails, in the
        // order distance, collector, circuits: a collector of 40000 is refused because 16 bits end
        // at 32767.
        if (!dist || !colector || !circuitos) {
            const QString motivo =
                !dist ? mensaje_distancia_no_valida(numero_es(actual->dist_colector_m))
                : !colector
                    ? fuera_de_rango(QStringLiteral("Colector"), actual->n_colector, rango_16)
                    : fuera_de_rango(QStringLiteral("Circuitos"), actual->n_circuitos, rango_16);
            avisar_rechazo(motivo);
            return;
        }
        s.dist_colector_actual = *dist;
        s.n_colector_actual = *colector;
        s.n_circuitos_actual = *circuitos;
        // The design's usual step in kelvin, the same 5 shown when the circuits have none of their
        // own.
        s.saltotermico_elegido = 5;

        // The room, its circuits and the temperature read before the box is compared: the
        // write refuses when they are stored otherwise by then.
        const std::optional<LocalDiseno> local = leer_local_diseno(e.cadena_conexion_datos, id);
        // One kelvin from the temperature the project stores: when another user changed it,
        // the box shows it first and nothing is redesigned.
        if (!impulsion_al_dia()) return;
        // A redesign at another temperature is a recalculation of the room from its data
        // as they are now: it keeps what the recalculation keeps, and asks first when it
        // would lose something.
        const bool desfasado = local_desfasado(e.cadena_conexion_datos, id);
        // Computed after impulsion_al_dia has agreed, so it starts from the stored temperature
        // where there is a usable one. With 45 in the box and a press of +, the call receives 45
        // and 1.
        const int nueva = impulsion_tras_pulsar(impulsion_elegida(), paso);
        if (!local || !cargas_al_dia(id)) return;
        // Reads the project at the new temperature, which so far exists only in this function:
        // neither the box nor the state has it yet.
        const std::optional<ProyectoDiseno> proyecto = proyecto_a(nueva, *local);
        if (!proyecto) return;
        const Calculo<PlanRecalculo> plan =
            planear_a_impulsion(e.cadena_conexion_datos, *local, *proyecto,
                                chk_fijarpaso->isChecked(), actual->paso_cm);
        if (!plan) {
            avisar_rechazo(mensaje_local_no_calculado(*local, plan.fallo()));
            return;
        }
        // A room already out of date gets the wording about its current data; one in date gets the
        // new temperature named, since a No then simply leaves it as it is.
        if (!confirmar_perdidas(*local, *plan,
                                desfasado ? std::nullopt : std::optional<int>(nueva)))
            return;
        const Calculo<DisenoLocal> d = guardar_recalculo(e.cadena_conexion_datos, id, *plan);
        // Set once the write has succeeded. A No, a refusal or a failed write before this point
        // leaves the old number in the box and in the state.
        txt_timpulsion_elegida->setText(texto_grados(nueva));
        if (desfasado)
            lbl_desfasado->setText(
                QStringLiteral("Circuitos recalculados con los datos actuales del local"));
        else
            lbl_desfasado->clear();
        reconsultar_circuitos(std::nullopt);
        avisar_tras_rediseno(*d);
    } catch (const ErrorEntradasCambiadas& err) {
        // The next press starts from what is stored now.
        avisar_rechazo(tras_entradas_cambiadas(err));
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(
            QStringLiteral("No se han podido calcular los circuitos del local a la "
                           "nueva temperatura de impulsión; se mantienen los anteriores."),
            err);
        // Keeps the selected circuit, so the user can press again from the same place.
        refrescar_circuitos();
    }
}

// Switches the current circuit between annulled and in use, after a question whose meaning depends
// on its present state.
void frm_timpulsion::anular() {
    if (!locales_al_dia()) return;
    if (!ado_circuitos->hay_fila()) {
        mensaje(QStringLiteral("Este local no tiene circuitos que anular."), Icono::informacion,
                QStringLiteral("Anular circuito"));
        return;
    }
    const QString cadena = estado().cadena_conexion_datos;
    // Id and number are taken before the question, so the answer applies to the circuit named in
    // it.
    const long long id = ado_circuitos->valor(QStringLiteral("id_circuito")).toLongLong();
    const QString numero = ado_circuitos->texto(QStringLiteral("n_circuito"));
    try {
        // Read from the database instead of the grid, which may be behind another user's changes.
        // If the circuit no longer exists, the grid is refreshed and nothing is asked.
        const std::optional<EstadoCircuito> c = leer_estado_circuito(cadena, id);
        if (!c) {
            reconsultar_circuitos(std::nullopt);
            return;
        }
        // Comes before the question, so a circuit in a union can be neither annulled nor brought
        // back from here.
        if (c->en_union) {
            avisar_rechazo(
                QStringLiteral("Para anular este circuito, debes eliminar la unión de "
                               "circuitos que le afecta."));
            return;
        }
        const QString texto =
            QStringLiteral("El circuito ") + numero +
            (c->anulado ? QStringLiteral(" de este local, ya está anulado por paso de tubos. "
                                         "¿Desea mantenerlo anulado?")
                        : QStringLiteral(" de este local, quedará anulado por paso de tubos. "
                                         "¿Desea continuar?"));
        // Enter answers the way that leaves the circuit as it is: No to annulling, Sí to
        // keeping it annulled.
        const QString titulo = QStringLiteral("Anular circuito");
        const bool si = c->anulado ? pregunta_si_no(texto, titulo, Icono::informacion)
                                   : pregunta_si_no_defecto_no(texto, titulo, Icono::informacion);
        // Two of the four answers write: Sí on a circuit in use annuls it, and No on an annulled
        // one brings it back. The other two leave it as it was.
        if (!c->anulado && si) anular_circuito(cadena, id, true);
        if (c->anulado && !si) anular_circuito(cadena, id, false);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se ha podido anular el circuito."), err);
    }
    // Also reached after a failed write, so the grid shows the stored state and not the one
    // intended.
    reconsultar_circuitos(std::nullopt);
}

// Stores the digit typed as the collector of the current circuit at once, without an editor or a
// confirmation. The id is read after locales_al_dia, which may have refilled the grid.
void frm_timpulsion::teclear_colector(int n_colector) {
    if (!ado_circuitos->hay_fila() || !locales_al_dia()) return;
    const long long id = ado_circuitos->valor(QStringLiteral("id_circuito")).toLongLong();
    try {
        asignar_colector(estado().cadena_conexion_datos, id, n_colector);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se ha podido guardar el colector del circuito."), err);
    }
    // Filling the grid again can lose the current cell. Column and circuit are put back so that
    // the user can go down the collector column typing one digit after another.
    const int columna = data_circuitos->currentIndex().column();
    // Runs after a failed write as well, which brings back the number actually stored.
    reconsultar_circuitos(id);
    const int fila = ado_circuitos->fila_actual();
    if (fila >= 0 && columna >= 0)
        data_circuitos->setCurrentIndex(ado_circuitos->index(fila, columna));
}

// Keeps the rooms read in desfavorables_, from which ver_mas builds its message later without
// another query.
void frm_timpulsion::mostrar_local_mas_desfavorable() {
    const EstadoAplicacion& e = estado();
    try {
        desfavorables_ = leer_locales_mas_desfavorables(
            e.cadena_conexion_datos, e.id_local_desfavorable1, e.id_local_desfavorable2);
    } catch (const bd::ErrorBd&) {
        desfavorables_ = {};  // dashes: the rooms are only an aid
    }
    lbl_plantadesfav->setText(desfavorables_.uno.planta);
    lbl_localdesfav->setText(desfavorables_.uno.local);
    lbl_denomdesfav->setText(desfavorables_.uno.denominacion);
    lbl_plantadesfav2->setText(desfavorables_.dos.planta);
    lbl_localdesfav2->setText(desfavorables_.dos.local);
    lbl_denomdesfav2->setText(desfavorables_.dos.denominacion);
    // Has to follow the texts: the height of a box depends on how many lines its name wraps to.
    ajustar_desfavorables();
}

// Gives both boxes the width of the illustration and the height their texts need, stacking the
// second right under the first.
void frm_timpulsion::ajustar_desfavorables() {
    const int ancho = twips(ancho_desfavorables);
    int arriba = twips(arriba_desfavorables);
    for (QGroupBox* marco : {fra_desfav1, fra_desfav2}) {
        marco->setGeometry(twips(izquierda_desfavorables), arriba, ancho,
                           marco->heightForWidth(ancho));
        // QRect::bottom gives the last row inside the box, hence the 1: a box at 36 with a height
        // of 50 ends at 85, and the next starts at 86.
        arriba = marco->geometry().bottom() + 1;
    }
}

void frm_timpulsion::ver_mas() {
    mensaje(mensaje_locales_desfavorables(desfavorables_), Icono::informacion,
            QStringLiteral("Cálculo Suelo Radiante"));
}

// Opens the step before and closes this window just when that succeeded, so the user is not left
// without a window. The flag is lowered first, so the close counts as a move between steps, and is
// put back when nothing opened.
void frm_timpulsion::paso_anterior() {
    sale_desde_x = false;
    if (abrir_frm_fijarimpulsion_ono()) {
        cerrar_frm_elegirpaso();
        cerrar_sin_preguntar();
    } else {
        sale_desde_x = true;
    }
}

void frm_timpulsion::modificar_circuitos() {
    if (!locales_al_dia()) return;
    // Circuits out of date are first recalculated from the room's data as they are now,
    // with the same notice and question: the dialog then starts from them.
    try {
        if (local_desfasado(estado().cadena_conexion_datos, id_local_mostrado()) &&
            !recalcular_desfasado())
            return;
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(err);
        return;
    }
    // 0 tells the dialog that no circuit is selected, as happens in a room without circuits.
    long long id_circuito = 0;
    if (ado_circuitos->hay_fila())
        id_circuito = ado_circuitos->valor(QStringLiteral("id_circuito")).toLongLong();
    // The result is null when no dialog is available. Qt::UniqueConnection avoids a double slot
    // call if an already connected dialog is returned again; it needs a member function here,
    // since it does not work with lambdas.
    if (frm_elegirpaso* d = modificar_circuitos_y_recalcular(id_local_mostrado(), id_circuito))
        connect(d, &frm_elegirpaso::local_recalculado, this, &frm_timpulsion::local_recalculado,
                Qt::UniqueConnection);
}

// Called by the dialog after it recalculates a room. If this window shows a different room by
// then, nothing on screen is affected and the signal is ignored.
void frm_timpulsion::local_recalculado(int32_t id_local) {
    if (id_local != id_local_mostrado()) return;
    // The dialog's circuits replace those the text spoke of, whether out of date or recalculated.
    lbl_desfasado->clear();
    refrescar_circuitos();
    // The dialog designed at the temperature stored: the box shows it too.
    try {
        impulsion_al_dia();
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(err);
    }
}

// Leaves for the next step after checking the rooms and the temperature. A temperature changed by
// another user is shown and told but does not hold the user back; failing to read it does.
void frm_timpulsion::siguiente_paso() {
    if (!locales_al_dia()) return;
    try {
        impulsion_al_dia();
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(err);
        return;
    }
    // The closing is handed over as a callable, leaving to siguiente_paso_diseno whether and when
    // it runs. The flag is lowered before the window closes, so this counts as a move between
    // steps.
    siguiente_paso_diseno(estado(), [this] {
        sale_desde_x = false;
        cerrar_frm_elegirpaso();
        cerrar_sin_preguntar();
    });
}

// Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press instead of
// triggering a shortcut; keyPressEvent then handles it.
bool frm_timpulsion::event(QEvent* ev) {
    // F3 and F4 move between rooms whatever has the focus, before any shortcut takes them.
    if (ev->type() == QEvent::ShortcutOverride) {
        const int k = static_cast<QKeyEvent*>(ev)->key();
        if (k == Qt::Key_F3 || k == Qt::Key_F4) {
            ev->accept();
            return true;
        }
    }
    return PasoAsistente::event(ev);
}

// Receives the keys that the focused child leaves unhandled, which is how F3 and F4 arrive from
// the grid or a button. Other keys go on to the base class.
void frm_timpulsion::keyPressEvent(QKeyEvent* ev) {
    if (ev->key() == Qt::Key_F4) {
        local_siguiente();
        return;
    }
    if (ev->key() == Qt::Key_F3) {
        local_anterior();
        return;
    }
    PasoAsistente::keyPressEvent(ev);
}

// Handles the keys of the grid and the clicks on labels, which have no signals for them. Returning
// true ends the event here; false lets the widget treat it as usual.
bool frm_timpulsion::eventFilter(QObject* o, QEvent* ev) {
    if (o == data_circuitos && ev->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(ev);
        const int columna = ado_circuitos->indice_columna(columna_colector);
        // Only a digit typed in the collector column writes; other text there is dropped.
        if (!k->text().isEmpty() && k->text().at(0).isPrint() && columna >= 0 &&
            data_circuitos->currentIndex().column() == columna) {
            // The key is consumed even when it is not a digit: the view would otherwise use typed
            // text to search and jump to another row. Arrow keys carry no printable text and do
            // not enter this branch.
            if (const std::optional<int> n = colector_de_tecla(k->text())) teclear_colector(*n);
            return true;
        }
        // Leaves movement keys to the grid, and lets F3 and F4 continue towards keyPressEvent.
        return false;
    }
    if (o == lbl_vermas && ev->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(ev)->key();
        if (k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter) {
            ver_mas();
            return true;
        }
    }
    if (ev->type() == QEvent::MouseButtonRelease) {
        if (o == lbl_vermas) {
            ver_mas();
            return true;
        }
        if (o == lbl_oculta) {
            // Filling the boxes again later changes their texts and geometry but not their
            // visibility, so they stay hidden; lbl_vermas still gives the same rooms in a message.
            for (QWidget* c :
                 std::initializer_list<QWidget*>{fra_desfav1, fra_desfav2, lbl_oculta, fra_vacio})
                c->hide();
            return true;
        }
        if (o == img_bombilla) {
            // Without a picture the bulb cannot be seen, so a click on its place opens no help,
            // though it is still consumed.
            if (!img_bombilla->pixmap().isNull())
                mensaje(ayuda_diseno(), Icono::informacion, QStringLiteral("Ayuda"));
            return true;
        }
    }
    return PasoAsistente::eventFilter(o, ev);
}

void frm_timpulsion::closeEvent(QCloseEvent* ev) {
    // Noted before the base class runs, because closing may clear the project from the state;
    // comparing before and after tells whether this close left the project.
    const bool habia_proyecto = !estado().num_proyecto_actual.isEmpty();
    PasoAsistente::closeEvent(ev);
    // The base class may refuse the close, and the dialog then has to stay open with this window.
    if (ev->isAccepted()) cerrar_frm_elegirpaso();
    // Leaving the project here also closes its other steps (the extended loads) unasked.
    if (ev->isAccepted() && habia_proyecto && estado().num_proyecto_actual.isEmpty())
        cerrar_pasos_abiertos();
}

}  // namespace calvidro
