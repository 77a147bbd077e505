/*
 * Builds the floor, ceiling, covering and air-change controls inside two frames of the heat-load
 * window and carries a room's values between them and a CargasLocal record. mostrar_registro puts
 * a record on screen with cargado_ set, so that the handlers it shares with the user's clicks skip
 * their defaults; recoger_registro reads the state back, partly from text fields and partly from
 * the names and codes kept in members. A user's choice changes those members and refreshes the
 * pictures, K labels and fields that depend on it. The board is apart: it is the project's, is
 * written to the database as soon as it is chosen, and is held by the window.
 */
#include "loads/panel_suelotecho.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "catalogues/imagenes_tubo_placa.h"
#include "catalogues/pavimentos.h"
#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "loads/ayuda_paneles.h"
#include "loads/valores_paneles.h"
#include "plataforma/caja_numero.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/numeros.h"
#include "plataforma/ventanas.h"

namespace calvidro {

using paneles::poner_numero;
using paneles::seleccionar;

namespace {

QString cadena() {
    return estado().cadena_conexion_datos;
}

// Disabled for good: the areas and the covering's resistance reach these boxes from code alone,
// yet their text is read back as data by other methods.
QLineEdit* caja_bloqueada(QWidget* padre, const QString& nombre, int x, int y, int w) {
    auto* c = control<QLineEdit>(padre, nombre, x, y, w, 315);
    estilo_caja_entrada(c);
    c->setEnabled(false);
    return c;
}

// The colour is the palette's Highlight at the moment of creation, set on this label's own
// palette, so other labels keep theirs.
QLabel* resaltada(QWidget* padre, const QString& nombre, const QString& texto, int x, int y,
                  int w) {
    QLabel* l = etiqueta(padre, nombre, texto, x, y, w);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::Highlight));
    l->setPalette(p);
    return l;
}

// The chosen picture of a space above or below carries a border.
void borde(QLabel* img, bool con_borde) {
    img->setFrameShape(con_borde ? QFrame::Box : QFrame::NoFrame);
}

// Clears both options of a group.
void sin_opcion(QButtonGroup* g) {
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for the loop and put back afterwards; without that one option would stay marked beside "Sin
    // Pérdidas".
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons()) b->setChecked(false);
    g->setExclusive(true);
}

// An option as large as its caption needs in the font it is shown with; one that would
// then pass its frame's right edge moves left to end inside it.
void ajustar_al_texto(QRadioButton* o) {
    // expandedTo takes the larger width and the larger height, so an option grows for a long
    // caption but never shrinks below the size it was created with.
    QRect g(o->pos(), o->sizeHint().expandedTo(o->size()));
    // QRect::right() is left + width - 1, hence the - 1 here. With a parent 400 pixels wide and a
    // margin of 8, the limit is 391: an option at 200 and 220 wide ends at 419, so it moves to
    // start at 172.
    const int derecha = o->parentWidget()->width() - 1 - twips(120);
    if (g.right() > derecha) g.moveRight(derecha);
    o->setGeometry(g);
}

// Carries the widgets of one space from crear_espacio to the panel's members, since floor and
// ceiling share the same layout. It holds plain pointers and deletes nothing.
struct Espacio {
    QRadioButton* opt0;
    QRadioButton* opt1;
    QLabel* img0;
    QLabel* img1;
    QFrame* marco_sin_perdidas;
    QToolButton* sin_perdidas;
};

// The space above or below: two options over their pictures, "Sin Pérdidas" between (each
// space's with an Alt letter of its own).
Espacio crear_espacio(QWidget* f, const QString& sufijo, const QString& texto0,
                      const QString& texto1, const QString& imagen0, const QString& imagen1,
                      const QString& nombre_marco, const QString& nombre_boton,
                      const QString& texto_sin_perdidas) {
    Espacio e;
    e.opt0 = control<QRadioButton>(f, QStringLiteral("opt_") + sufijo + QStringLiteral("0"), 120,
                                   240, 2400, 480);
    e.opt0->setText(texto0);
    e.img0 = imagen(f, QStringLiteral("img_") + sufijo + QStringLiteral("0"), imagen0, 120, 780,
                    2100, 1440);
    e.opt1 = control<QRadioButton>(f, QStringLiteral("opt_") + sufijo + QStringLiteral("1"), 2880,
                                   240, 2780, 480);
    e.opt1->setText(texto1);
    // Done only once both captions are set, because sizeHint depends on the text.
    ajustar_al_texto(e.opt0);
    ajustar_al_texto(e.opt1);
    e.img1 = imagen(f, QStringLiteral("img_") + sufijo + QStringLiteral("1"), imagen1, 3480, 780,
                    2100, 1440);
    // Slightly larger than the button and created before it, so it lies beneath and shows as a
    // border around it: 2300 to 3400 across against the button's 2340 to 3360. It stays hidden
    // until the no-loss code is set.
    e.marco_sin_perdidas = control<QFrame>(f, nombre_marco, 2300, 840, 1100, 540);
    e.marco_sin_perdidas->setFrameShape(QFrame::Box);
    e.marco_sin_perdidas->hide();
    e.sin_perdidas = control<QToolButton>(f, nombre_boton, 2340, 900, 1020, 420);
    e.sin_perdidas->setText(texto_sin_perdidas);
    return e;
}

}  // namespace

// The window is the QObject parent and so deletes the panel. The crear_ methods need ventana_ and
// its two frames, and must run before the lists are filled, since they create the combo boxes.
PanelSueloTecho::PanelSueloTecho(frm_cargas* ventana) : QObject(ventana), ventana_(ventana) {
    crear_suelo();
    crear_techo();
    crear_otras();
    // The lists in the window's order: floor, ceiling, covering, board.
    paneles::rellenar(cmb_tipo_suelo, paneles::nombres_de(tabla_k(CatalogoK::suelos)));
    paneles::rellenar(cmb_tipo_techo, paneles::nombres_de(tabla_k(CatalogoK::techos)));
    paneles::rellenar(cmb_tipo_pavimento, paneles::nombres_de(tabla_pavimentos()));
    QStringList lista_placas;
    try {
        // A failed read leaves the board list empty and the panel is still built.
        lista_placas = placas(cadena());
    } catch (const bd::ErrorBd&) {
    }
    paneles::rellenar(cmb_placa, lista_placas);
    // Shows the board the window already holds; nothing is written to the project here.
    mostrar_placa(ventana_->placa());
    // Handed to the window last, when the controls that mostrar_registro and recoger_registro use
    // exist.
    ventana->anadir_panel(this);
}

// Lays out the floor frame and connects it. The handlers hang on signals that only the user's
// action raises, clicked and activated, so the code can set the same controls without running
// them.
void PanelSueloTecho::crear_suelo() {
    QGroupBox* panel = ventana_->frm_suelotecho;
    fra_suelo = marco_titulado(panel, QStringLiteral("fra_suelo"), QStringLiteral("Suelo"), 120,
                               300, 9915, 3240);
    etiqueta(fra_suelo, {}, QStringLiteral("Tipo de suelo:"), 120, 330, 1200);
    cmb_tipo_suelo =
        control<QComboBox>(fra_suelo, QStringLiteral("cmb_tipo_suelo"), 1320, 270, 3000, 315);
    lbl_k_suelo = resaltada(fra_suelo, QStringLiteral("lbl_k_suelo"), QStringLiteral("K Suelo:"),
                            4440, 330, 1900);
    etiqueta(fra_suelo, {}, QStringLiteral("Superficie Suelo:"), 6480, 330, 1500);
    txt_sup_suelo = caja_bloqueada(fra_suelo, QStringLiteral("txt_sup_suelo"), 8000, 270, 900);
    etiqueta(fra_suelo, {}, QStringLiteral("m²"), 8950, 330, 300);

    QGroupBox* abajo =
        marco_titulado(fra_suelo, QStringLiteral("fra_localinferior"), {}, 120, 720, 5700, 2400);
    const Espacio e = crear_espacio(
        abajo, QStringLiteral("s"), QStringLiteral("Local inferior: Suelo"),
        QStringLiteral("Local inferior: No calefactado ó\nCalefactado intermitentemente"),
        QStringLiteral("s0.jpg"), QStringLiteral("s1.jpg"), QStringLiteral("img_suelosinperdidas"),
        QStringLiteral("cmd_suelo_sin_perdidas"), QStringLiteral("S&in Pérdidas"));
    opt_s0 = e.opt0;
    opt_s1 = e.opt1;
    img_s0 = e.img0;
    img_s1 = e.img1;
    img_suelosinperdidas = e.marco_sin_perdidas;
    cmd_suelo_sin_perdidas = e.sin_perdidas;
    // A plain container for caption, field and unit, so that poner_localinf shows or hides the
    // three with one call.
    frame_temp_suelo =
        control<QWidget>(abajo, QStringLiteral("frame_temp_suelo"), 2300, 1500, 1150, 750);
    etiqueta(frame_temp_suelo, {}, QStringLiteral("Temp. Suelo:"), 0, 0, 1150);
    txt_temp_suelo =
        control<CajaNumero>(frame_temp_suelo, QStringLiteral("txt_temp_suelo"), 0, 300, 700, 315);
    etiqueta(frame_temp_suelo, {}, QStringLiteral("ºC"), 760, 330, 300);

    QGroupBox* placa =
        marco_titulado(fra_suelo, QStringLiteral("fra_placa"), {}, 5940, 720, 3855, 2400);
    etiqueta(placa, {}, QStringLiteral("Tipo de placa aislante:"), 120, 240, 3600);
    cmb_placa = control<QComboBox>(placa, QStringLiteral("cmb_placa"), 120, 540, 3600, 315);
    img_placa = imagen(placa, QStringLiteral("img_placa"), QStringLiteral("sinplaca.jpg"), 900, 960,
                       1995, 1320);

    // Only the two options belong to the group. "Sin Pérdidas" is a separate button, so the third
    // state is "neither option checked" plus a visible frame around that button.
    grupo_s_ = new QButtonGroup(this);
    grupo_s_->addButton(opt_s0);
    grupo_s_->addButton(opt_s1);
    connect(opt_s0, &QRadioButton::clicked, this, [this] { poner_localinf(suelo_terreno); });
    connect(opt_s1, &QRadioButton::clicked, this, [this] { poner_localinf(suelo_no_calefactado); });
    connect(cmd_suelo_sin_perdidas, &QToolButton::clicked, this,
            [this] { poner_localinf(suelo_sin_perdidas); });
    // activated, unlike currentIndexChanged, is not raised when code selects an entry. tipo_suelo_
    // therefore keeps the name loaded from the record until the user picks another, whatever the
    // list is able to show.
    connect(cmb_tipo_suelo, &QComboBox::activated, this, [this] {
        tipo_suelo_ = cmb_tipo_suelo->currentText();
        mostrar_k_suelo();
    });
    connect(cmb_placa, &QComboBox::activated, this, [this] { placa_elegida(); });
    paneles::en_rango(txt_temp_suelo, EntradaCargas::temp_suelo);
}

// Mirrors crear_suelo for the ceiling, with the skylight in the place of the board. The skylight
// box is the one control here connected to a signal that code can raise too.
void PanelSueloTecho::crear_techo() {
    QGroupBox* panel = ventana_->frm_suelotecho;
    fra_techo = marco_titulado(panel, QStringLiteral("fra_techo"), QStringLiteral("Techo"), 120,
                               3600, 9915, 3150);
    etiqueta(fra_techo, {}, QStringLiteral("Tipo de techo:"), 120, 330, 1200);
    cmb_tipo_techo =
        control<QComboBox>(fra_techo, QStringLiteral("cmb_tipo_techo"), 1320, 270, 3000, 315);
    lbl_k_techo = resaltada(fra_techo, QStringLiteral("lbl_k_techo"), QStringLiteral("K Techo:"),
                            4440, 330, 1900);
    etiqueta(fra_techo, {}, QStringLiteral("Superficie Techo:"), 6480, 330, 1500);
    txt_sup_techo = caja_bloqueada(fra_techo, QStringLiteral("txt_sup_techo"), 8000, 270, 900);
    etiqueta(fra_techo, {}, QStringLiteral("m²"), 8950, 330, 300);

    QGroupBox* arriba =
        marco_titulado(fra_techo, QStringLiteral("fra_localsuperior"), {}, 120, 720, 5700, 2340);
    const Espacio e = crear_espacio(
        arriba, QStringLiteral("t"), QStringLiteral("Local superior: Exterior"),
        QStringLiteral("Local superior: No calefactado ó\nCalefactado intermitentemente"),
        QStringLiteral("t0.jpg"), QStringLiteral("t1.jpg"), QStringLiteral("img_techosinperdidas"),
        QStringLiteral("cmd_techo_sin_perdidas"), QStringLiteral("Si&n Pérdidas"));
    opt_t0 = e.opt0;
    opt_t1 = e.opt1;
    img_t0 = e.img0;
    img_t1 = e.img1;
    img_techosinperdidas = e.marco_sin_perdidas;
    cmd_techo_sin_perdidas = e.sin_perdidas;

    QGroupBox* clarab =
        marco_titulado(fra_techo, QStringLiteral("fra_claraboya"), {}, 5940, 720, 3855, 2340);
    chk_claraboya =
        control<QCheckBox>(clarab, QStringLiteral("chk_claraboya"), 120, 240, 2000, 255);
    chk_claraboya->setText(QStringLiteral("Claraboya Si / No"));
    img_claraboya = imagen(clarab, QStringLiteral("img_claraboya"), QStringLiteral("claraboya.jpg"),
                           2250, 180, 1500, 1030);
    etiqueta(clarab, {}, QStringLiteral("Superficie:"), 120, 1420, 1050);
    txt_sup_claraboya =
        control<CajaNumero>(clarab, QStringLiteral("txt_sup_claraboya"), 1200, 1390, 700, 315);
    etiqueta(clarab, {}, QStringLiteral("m²"), 1960, 1420, 300);
    etiqueta(clarab, {}, QStringLiteral("U Claraboya:"), 120, 1840, 1050);
    txt_k_claraboya =
        control<CajaNumero>(clarab, QStringLiteral("txt_k_claraboya"), 1200, 1810, 700, 315);
    etiqueta(clarab, {}, QStringLiteral("Wm²K"), 1960, 1840, 600);
    // The check box starts unchecked and toggled comes only on a change, so the matching disabled
    // state of both fields has to be set by hand here.
    txt_sup_claraboya->setEnabled(false);
    txt_k_claraboya->setEnabled(false);

    grupo_t_ = new QButtonGroup(this);
    grupo_t_->addButton(opt_t0);
    grupo_t_->addButton(opt_t1);
    connect(opt_t0, &QRadioButton::clicked, this, [this] { poner_localsup(techo_exterior); });
    connect(opt_t1, &QRadioButton::clicked, this, [this] { poner_localsup(techo_no_calefactado); });
    connect(cmd_techo_sin_perdidas, &QToolButton::clicked, this,
            [this] { poner_localsup(techo_sin_perdidas); });
    connect(cmb_tipo_techo, &QComboBox::activated, this, [this] {
        tipo_techo_ = cmb_tipo_techo->currentText();
        mostrar_k_techo();
    });
    // toggled also fires when code changes the box: that is how poner_localsup, by unchecking it,
    // gets the fields zeroed and disabled. mostrar_registro has to block the signal for the same
    // reason.
    connect(chk_claraboya, &QCheckBox::toggled, this, [this](bool on) { poner_claraboya(on); });
    paneles::en_rango(txt_k_claraboya, EntradaCargas::k_claraboya);
    // Besides its own range, the area has a limit that depends on the ceiling shown, which
    // al_salir_sup_claraboya checks.
    paneles::en_rango(txt_sup_claraboya, EntradaCargas::sup_claraboya, 0,
                      [this] { return al_salir_sup_claraboya(); });
}

// Fills the window's second frame, frm_otras, with the covering and the air changes; these go in
// the same room record as floor and ceiling.
void PanelSueloTecho::crear_otras() {
    QGroupBox* panel = ventana_->frm_otras;
    QGroupBox* pav = marco_titulado(panel, QStringLiteral("fra_pavimento"),
                                    QStringLiteral("Tipo de pavimento"), 120, 360, 9915, 1200);
    etiqueta(pav, {}, QStringLiteral("Pavimento:"), 240, 480, 1200);
    cmb_tipo_pavimento =
        control<QComboBox>(pav, QStringLiteral("cmb_tipo_pavimento"), 1440, 420, 4000, 315);
    etiqueta(pav, QStringLiteral("lbl_resistividad"), QStringLiteral("Resist. Térmica (m²K/W):"),
             5700, 480, 2400);
    // The covering's resistance is the catalogue's: it is changed there, not here.
    txt_rpavimento = caja_bloqueada(pav, QStringLiteral("txt_rpavimento"), 8160, 420, 900);

    QGroupBox* internas = marco_titulado(panel, QStringLiteral("fra_cargasinternas"),
                                         QStringLiteral("Cargas Internas"), 120, 1800, 9915, 900);
    etiqueta(internas, {}, QStringLiteral("Renovaciones:"), 240, 420, 1300);
    txt_renovaciones =
        control<CajaNumero>(internas, QStringLiteral("txt_renovaciones"), 1560, 360, 700, 315);
    etiqueta(internas, {}, QStringLiteral("/ h"), 2340, 420, 400);

    connect(cmb_tipo_pavimento, &QComboBox::activated, this, [this] { pavimento_elegido(); });
    paneles::en_rango(txt_renovaciones, EntradaCargas::renovaciones);
}

// Sets what lies below from one of three codes, for clicks and for loading alike, and brings
// options, frame, borders and temperature field into line with it.
void PanelSueloTecho::poner_localinf(int codigo) {
    // Clicking the option already chosen must not put 8 over a temperature the user typed. While
    // loading, the call goes on even for an equal code, because localinf_ starts as suelo_terreno
    // before any control has been set to match.
    if (codigo == localinf_ && !cargado_) return;
    localinf_ = codigo;
    // With no loss neither option applies, so both are cleared; of the remaining codes,
    // suelo_terreno checks opt_s0 and anything else opt_s1. setChecked does not raise clicked, so
    // this does not call back into the method.
    if (codigo == suelo_sin_perdidas)
        sin_opcion(grupo_s_);
    else
        (codigo == suelo_terreno ? opt_s0 : opt_s1)->setChecked(true);
    frame_temp_suelo->setVisible(codigo == suelo_terreno);
    img_suelosinperdidas->setVisible(codigo == suelo_sin_perdidas);
    borde(img_s0, codigo == suelo_terreno);
    borde(img_s1, codigo == suelo_no_calefactado);
    // Only a change by the user brings the default, 8 over the ground and 0 otherwise. When
    // loading, mostrar_registro writes the stored temperature itself.
    if (!cargado_)
        txt_temp_suelo->setText(codigo == suelo_terreno ? QStringLiteral("8")
                                                        : QStringLiteral("0"));
}

// The ceiling's counterpart of poner_localinf, with the same early return. Instead of a
// temperature it governs the skylight, which can be ticked only under techo_exterior.
void PanelSueloTecho::poner_localsup(int codigo) {
    if (codigo == localsup_ && !cargado_) return;
    localsup_ = codigo;
    if (codigo == techo_sin_perdidas)
        sin_opcion(grupo_t_);
    else
        (codigo == techo_exterior ? opt_t0 : opt_t1)->setChecked(true);
    img_techosinperdidas->setVisible(codigo == techo_sin_perdidas);
    borde(img_t0, codigo == techo_exterior);
    borde(img_t1, codigo == techo_no_calefactado);
    chk_claraboya->setEnabled(codigo == techo_exterior);
    // A skylight opens only to the outside: leaving it behind clears it, so that no area
    // stays deducted from the ceiling without its loss.
    if (codigo != techo_exterior) chk_claraboya->setChecked(false);
}

// Runs on each change of the check box and discards what the fields held: ticking gives area 0 and
// U 5, unticking gives 0 and 0. Ticking again does not bring back earlier figures.
void PanelSueloTecho::poner_claraboya(bool con_claraboya) {
    txt_sup_claraboya->setEnabled(con_claraboya);
    txt_k_claraboya->setEnabled(con_claraboya);
    txt_sup_claraboya->setText(QStringLiteral("0"));
    txt_k_claraboya->setText(con_claraboya ? QStringLiteral("5") : QStringLiteral("0"));
}

// The floor's K depends on its type and on the project's board, so this has to be called after
// either changes. It takes the board from the window, not from the combo box, so the window must
// be up to date first.
void PanelSueloTecho::mostrar_k_suelo() {
    std::optional<double> r;
    try {
        // If the board's resistance cannot be read, r stays empty and the K is worked out without
        // one.
        r = r_de_placa(cadena(), ventana_->placa());
    } catch (const bd::ErrorBd&) {
    }
    lbl_k_suelo->setText(texto_k_suelo(
        k_suelo_con_placa(paneles::k_de(tabla_k(CatalogoK::suelos), tipo_suelo_), r)));
}

// Depends on the ceiling type alone, so unlike the floor's it needs no refresh when the board
// changes.
void PanelSueloTecho::mostrar_k_techo() {
    lbl_k_techo->setText(texto_k_techo(paneles::k_de(tabla_k(CatalogoK::techos), tipo_techo_)));
}

// Display only: selects the board and its picture. The K label is refreshed separately, and
// storing belongs to placa_elegida.
void PanelSueloTecho::mostrar_placa(const QString& placa) {
    seleccionar(cmb_placa, placa);
    // A board without a name keeps the picture shown.
    const QString archivo = imagen_de_placa(placa);
    if (!archivo.isEmpty()) img_placa->setPixmap(cargar_imagen(archivo));
}

// Three outcomes: stored, and then window, picture and K follow; refused because the stored board
// is no longer the one read, and then the current one is shown; or failed, and then the list goes
// back to the window's board.
void PanelSueloTecho::placa_elegida() {
    const QString placa = cmb_placa->currentText();
    // The board is the project's: written at once, shown on every room, and only over the
    // board this window read.
    try {
        guardar_placa_proyecto(cadena(), estado().num_proyecto_actual, ventana_->placa_leida(),
                               placa);
    } catch (const bd::ErrorConcurrencia& err) {
        avisar_error_bd(err);
        try {
            // Fetches the board now stored, so that what is shown next is the other user's choice.
            // If this read fails too, the window's board is shown as it stands, with no second
            // message.
            ventana_->releer_placa();
        } catch (const bd::ErrorBd&) {
        }
        mostrar_placa(ventana_->placa());
        mostrar_k_suelo();
        return;
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se ha podido guardar la placa aislante del proyecto."),
                        err);
        // Only the list had moved to the new board; picture and K still belong to the old one and
        // need no refresh.
        seleccionar(cmb_placa, ventana_->placa());
        return;
    }
    // Reached only after the board has been stored. It must come before mostrar_k_suelo, which
    // asks the window for its board and would otherwise show the K of the previous one.
    ventana_->establecer_placa(placa);
    mostrar_placa(placa);
    mostrar_k_suelo();
}

void PanelSueloTecho::pavimento_elegido() {
    pavimento_ = cmb_tipo_pavimento->currentText();
    // An empty covering is kept as the choice, but there is nothing to look up and the resistance
    // shown stays.
    if (pavimento_.isEmpty()) return;
    const std::optional<double> r = paneles::k_de(tabla_pavimentos(), pavimento_);
    // Rounded to three decimals, so 0.1236 is put as 0.124, and this is the figure
    // recoger_registro later reads from the box. A covering without a value in the table gives an
    // empty number.
    poner_numero(txt_rpavimento, r ? std::optional<double>(redondeo_par(*r, 3)) : std::nullopt);
}

// Returns true when the area has been refused and the focus sent back, false when there is nothing
// to object to here; text that is not a number also gives false.
bool PanelSueloTecho::al_salir_sup_claraboya() {
    const std::optional<double> sup = leer_numero_es(txt_sup_claraboya->text());
    if (!sup) return false;
    // Equal areas pass: with a ceiling of 20 m², 20 is accepted and 20.5 refused. A blank ceiling
    // area counts as 0, so any positive skylight is then refused.
    if (*sup > leer_numero_es(txt_sup_techo->text()).value_or(0)) {
        avisar_rechazo(QStringLiteral(
            "La superfice de la claraboya no puede ser superior a la superficie del techo."));
        enlace::devolver_foco(txt_sup_claraboya);
        return true;
    }
    return false;
}

// cargado_ stays true for the whole load, which makes the poner_ methods apply equal codes and
// keeps the default temperature out. The order below matters, since several calls read members or
// controls set by earlier ones.
void PanelSueloTecho::mostrar_registro(const CargasLocal& r, bool) {
    // Stored and new records alike are shown as they are: no default is put in.
    cargado_ = true;
    // The names come first because the two mostrar_k_ methods look up these members, not the
    // lists.
    tipo_suelo_ = r.tipo_suelo;
    tipo_techo_ = r.tipo_techo;
    pavimento_ = r.pavimento;
    seleccionar(cmb_tipo_suelo, tipo_suelo_);
    seleccionar(cmb_tipo_techo, tipo_techo_);
    seleccionar(cmb_tipo_pavimento, pavimento_);
    mostrar_placa(ventana_->placa());
    mostrar_k_suelo();
    mostrar_k_techo();
    poner_numero(txt_sup_suelo, r.sup_suelo);
    poner_numero(txt_sup_techo, r.sup_techo);
    // Both codes go in before the skylight and temperature fields. poner_localsup may uncheck the
    // box and so zero the skylight fields, and the record's own values have to be written after
    // that.
    poner_localinf(r.localinferior);
    poner_localsup(r.localsuperior);
    {
        // Without the blocker, a change of the box would run poner_claraboya. As it is silenced,
        // the enabling of both fields is repeated by hand below.
        const QSignalBlocker b(chk_claraboya);
        // The stored mark counts only under techo_exterior, the same rule poner_localsup keeps for
        // clicks.
        chk_claraboya->setChecked(r.claraboya == 1 && r.localsuperior == techo_exterior);
    }
    const bool clarab = chk_claraboya->isChecked();
    txt_sup_claraboya->setEnabled(clarab);
    txt_k_claraboya->setEnabled(clarab);
    // Without a skylight both fields show 0 whatever the record holds, so recoger_registro will
    // hand back zeros for them.
    poner_numero(txt_sup_claraboya, clarab ? r.sup_claraboya : std::optional<double>(0.0));
    poner_numero(txt_k_claraboya, clarab ? r.k_claraboya : std::optional<double>(0.0));
    // Likewise, a temperature stored for a floor that is not over the ground is shown as 0, in a
    // field that is then hidden.
    poner_numero(txt_temp_suelo,
                 r.localinferior == suelo_terreno ? r.temp_suelo : std::optional<double>(0.0));
    poner_numero(txt_rpavimento, r.r_pavimento);
    poner_numero(txt_renovaciones, r.renovaciones);
    // Cleared last: left set, later clicks would no longer bring the default floor temperature.
    cargado_ = false;
}

// Writes back only what can be edited here; the floor and ceiling areas in r are left as they
// came. The three names come from the members, so a loaded name the user did not change returns
// exactly as stored.
void PanelSueloTecho::recoger_registro(CargasLocal& r) {
    r.tipo_suelo = tipo_suelo_;
    r.tipo_techo = tipo_techo_;
    r.pavimento = pavimento_;
    r.localinferior = localinf_;
    r.localsuperior = localsup_;
    r.claraboya = chk_claraboya->isChecked() ? 1 : 0;
    // Text that does not read as a number leaves the field empty, not 0.
    r.sup_claraboya = leer_numero_es(txt_sup_claraboya->text());
    r.k_claraboya = leer_numero_es(txt_k_claraboya->text());
    r.temp_suelo = leer_numero_es(txt_temp_suelo->text());
    r.r_pavimento = leer_numero_es(txt_rpavimento->text());
    r.renovaciones = leer_numero_es(txt_renovaciones->text());
}

}  // namespace calvidro
