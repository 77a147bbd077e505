/*
 * Lets the user choose how the project's supply temperature is set and carries that choice to the
 * next step. An automatic policy is confirmed and applied to the project, while the manual path
 * looks up the least favourable rooms and starts from the stored temperature. Both paths leave
 * their results in the shared application state and meet in abrir_diseno, which checks the
 * temperature, sets whether the controls are locked and opens the design. This window closes only
 * once the step it asked for has opened. The bulb pictures explain the choices through the event
 * filter.
 */
#include "floor_design/frm_fijarimpulsion_ono.h"

#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/estado.h"
#include "floor_design/navegacion_diseno.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/numeros.h"

namespace calvidro {

namespace {

const QString titulo_calculo = QStringLiteral("Cálculo suelo radiante");

// Fills the %1 of the question with the words for the policy; mas_baja, for example, gives
// "temperatura de impulsión más baja posible". The last branch serves mas_alta, along with any
// value not named before it.
QString pregunta_de(PoliticaImpulsion politica) {
    const QString cual =
        politica == PoliticaImpulsion::mas_cercana_45 ? QStringLiteral("más cercana a 45ºC")
        : politica == PoliticaImpulsion::mas_baja     ? QStringLiteral("más baja posible")
                                                      : QStringLiteral("más alta posible");
    return QStringLiteral(
               "Se optimizarán los circuitos a la temperatura de impulsión %1. Si ya había "
               "calculado los circuitos previamente y desea revisarlos, seleccione la última "
               "opción. ¿Desea continuar?")
        .arg(cual);
}

// A wide policy button with its picture at the left of its caption.
QToolButton* boton_politica(QWidget* padre, const QString& nombre, const QString& texto,
                            const QString& archivo, int arriba) {
    QToolButton* b = boton_con_imagen(padre, nombre, texto, archivo, 240, arriba, 5640, 795);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return b;
}

// A label that looks clickable through its cursor and tooltip. It does nothing by itself: the
// constructor has to install the event filter on it, and eventFilter has to know it to find its
// text.
QLabel* bombilla(QWidget* padre, const QString& nombre, int arriba) {
    QLabel* b = imagen(padre, nombre, QStringLiteral("bombilla.jpg"), 6120, arriba, 495, 495);
    b->setToolTip(QStringLiteral("Clic para Ayuda"));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QLabel* etiqueta_ajustada(QWidget* padre, const QString& nombre, const QString& texto, int arriba,
                          int alto) {
    QLabel* e = etiqueta(padre, nombre, texto, 240, arriba, 6840, alto);
    e->setWordWrap(true);
    return e;
}

// Seven entries joined by line ends. The entry with a single space and the empty one both appear
// as the blank lines that separate the paragraphs.
QString ayuda_manual() {
    // The parts of the message each start a line; one blank line in between.
    return QStringList{
        QStringLiteral("Al elegir esta opción, podrá fijar una temperatura de impulsión y los "
                       "circuitos de suelo radiante se irán adaptando a dicha temperatura "
                       "seleccionada."),
        QStringLiteral("Elija esta opción si desea ver un proyecto ya terminado y no modificar "
                       "los pasos establecidos en su día."),
        QStringLiteral(" "),
        QStringLiteral("Al variar la temperatura de impulsión se recalcularán los pasos de los "
                       "circuitos para optimizar dicha temperatura."),
        QString(),
        QStringLiteral("Consejo: Moverse hasta el local más desfavorable y subir / bajar la "
                       "temperatura de impulsión hasta fijar el paso deseado."),
        QStringLiteral("Importante: Recalcular TODOS los locales con esa temperatura de "
                       "impulsión elegida."),
    }
        .join(QLatin1Char('\n'));
}

}  // namespace

frm_fijarimpulsion_ono::frm_fijarimpulsion_ono(QWidget* parent)
    : PasoAsistente(GrupoPaso::sin_linea, parent) {
    setObjectName(QStringLiteral("frm_fijarimpulsion_ono"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cálculo Temperatura de Impulsión"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    lbl_pregunta = etiqueta_ajustada(
        this, QStringLiteral("lbl_pregunta"),
        QStringLiteral(
            "¿Desea que el programa calcule una temperatura de impulsión adecuada al proyecto?"),
        120, 495);
    QFont negrita = font();
    negrita.setBold(true);
    lbl_pregunta->setFont(negrita);

    fra_automatico = control<QFrame>(this, QStringLiteral("fra_automatico"), 240, 720, 6840, 3315);
    fra_automatico->setFrameShape(QFrame::Box);
    fra_automatico->setFrameShadow(QFrame::Sunken);
    lbl_metodo = etiqueta(
        fra_automatico, QStringLiteral("lbl_metodo"),
        QStringLiteral("Seleccione el método de cálculo de temperatura de impulsión deseado:"), 120,
        180, 6600, 285);
    // The three buttons are 900 apart, at 540, 1440 and 2340. Each bulb is centred on its button:
    // (795 - 495) / 2 = 150, so the first sits at 540 + 150 = 690, and the others at 1590 and
    // 2490.
    cmd_si_alta = boton_politica(fra_automatico, QStringLiteral("cmd_si_alta"),
                                 QStringLiteral("Optimizar a la temperatura más &alta posible"),
                                 QStringLiteral("alta.jpg"), 540);
    cmd_si = boton_politica(fra_automatico, QStringLiteral("cmd_si"),
                            QStringLiteral("Optimizar a la temperatura más &cercana a 45º"),
                            QStringLiteral("45.jpg"), 1440);
    cmd_si_baja = boton_politica(fra_automatico, QStringLiteral("cmd_si_baja"),
                                 QStringLiteral("Optimizar a la temperatura más &baja posible"),
                                 QStringLiteral("baja.jpg"), 2340);
    img_bombilla_alta = bombilla(fra_automatico, QStringLiteral("img_bombilla_alta"), 690);
    img_bombilla_45 = bombilla(fra_automatico, QStringLiteral("img_bombilla_45"), 1590);
    img_bombilla_baja = bombilla(fra_automatico, QStringLiteral("img_bombilla_baja"), 2490);

    lbl_manual = etiqueta_ajustada(
        this, QStringLiteral("lbl_manual"),
        QStringLiteral("También puede fijar manualmente la temperatura de impulsión deseada y "
                       "ver cómo varía la cantidad de tubo necesaria. "),
        4140, 495);
    lbl_revisar = etiqueta_ajustada(
        this, QStringLiteral("lbl_revisar"),
        QStringLiteral(
            "(si ya había calculado este proyecto y desea revisarlo, seleccione esta opción)"),
        4635, 495);

    fra_manual = control<QFrame>(this, QStringLiteral("fra_manual"), 240, 5220, 6840, 1035);
    fra_manual->setFrameShape(QFrame::Box);
    fra_manual->setFrameShadow(QFrame::Sunken);
    cmd_no = boton_politica(fra_manual, QStringLiteral("cmd_no"),
                            QStringLiteral("Seleccion &manual de temperatura de impulsión"),
                            QStringLiteral("no.jpg"), 120);
    // The same centring as in the upper frame: the button is at 120, so the bulb is at 120 + 150 =
    // 270.
    img_bombilla_no = bombilla(fra_manual, QStringLiteral("img_bombilla_no"), 270);

    cmd_anterior =
        boton_con_imagen(this, QStringLiteral("cmd_anterior"), QStringLiteral("&Paso Anterior"),
                         QStringLiteral("ant.jpg"), 240, 6480, 1815, 615);
    cmd_anterior->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    // QLabel has no clicked signal, so the clicks on the bulbs are picked up as mouse events by
    // the filter. A new bulb needs an entry here and a branch in eventFilter.
    for (QLabel* b : {img_bombilla_alta, img_bombilla_45, img_bombilla_baja, img_bombilla_no})
        b->installEventFilter(this);
    connect(cmd_si_alta, &QToolButton::clicked, this,
            [this] { politica_automatica(PoliticaImpulsion::mas_alta); });
    connect(cmd_si, &QToolButton::clicked, this,
            [this] { politica_automatica(PoliticaImpulsion::mas_cercana_45); });
    connect(cmd_si_baja, &QToolButton::clicked, this,
            [this] { politica_automatica(PoliticaImpulsion::mas_baja); });
    connect(cmd_no, &QToolButton::clicked, this, [this] { seleccion_manual(); });
    connect(cmd_anterior, &QToolButton::clicked, this, [this] { paso_anterior(); });
}

frm_fijarimpulsion_ono::~frm_fijarimpulsion_ono() = default;

void frm_fijarimpulsion_ono::politica_automatica(PoliticaImpulsion politica) {
    // The confirmation comes before anything is read or written, so answering no leaves both the
    // project and the application state as they were.
    if (!pregunta_si_no_defecto_no(pregunta_de(politica), titulo_calculo, Icono::informacion))
        return;
    EstadoAplicacion& e = estado();
    ResultadoPolitica r;
    try {
        r = aplicar_politica(e.cadena_conexion_datos, e.num_proyecto_actual, politica);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se ha podido fijar la temperatura de impulsión del "
                                       "proyecto."),
                        err);
        // A database failure ends the step here: the shared state is unchanged and this window
        // stays open for another choice.
        return;
    }
    // The rooms are taken over before the reason is looked at, so they reach the shared state even
    // when the policy is then refused. A result without rooms leaves the earlier ids alone.
    if (r.locales) {
        e.id_local_desfavorable1 = static_cast<int32_t>(r.locales->uno.id_local);
        e.id_local_desfavorable2 = static_cast<int32_t>(r.locales->dos.id_local);
    }
    // A reason means that there is no temperature to go on with: it is told and the design does
    // not open. An empty reason is what lets r.temp_c be used.
    if (!r.motivo.isEmpty()) {
        mensaje(r.motivo, Icono::exclamacion, titulo_calculo);
        return;
    }
    // The automatic policies pass true, so the controls are locked on the temperature just found;
    // the manual path passes false to leave them free.
    abrir_diseno(r.temp_c, true);
}

void frm_fijarimpulsion_ono::seleccion_manual() {
    EstadoAplicacion& e = estado();
    LocalesHallados hallados;
    QVariant guardada;
    try {
        hallados = hallar_id_local_masdefav(e.cadena_conexion_datos, e.num_proyecto_actual);
        // Stops before the stored temperature is read and before the rooms are marked. The ids in
        // the shared state are also still the earlier ones at this point.
        if (!hallados.motivo.isEmpty()) {
            mensaje(hallados.motivo, Icono::exclamacion, titulo_calculo);
            return;
        }
        guardada = leer_impulsion_guardada(e.cadena_conexion_datos, e.num_proyecto_actual);
        // Comes last in the block, so the marking is done only after both lookups have succeeded.
        // If it fails, the design does not open either.
        marcar_locales_no_recorridos(e.cadena_conexion_datos);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(err);
        return;
    }
    const std::optional<LocalesMasDesfavorables>& locales = hallados.locales;
    // Without a room to name, the design screen shows none rather than another project's.
    e.id_local_desfavorable1 = locales ? static_cast<int32_t>(locales->uno.id_local) : 0;
    e.id_local_desfavorable2 = locales ? static_cast<int32_t>(locales->dos.id_local) : 0;
    // Turns the stored value into a starting temperature and possibly a notice. The notice is
    // informative only: unlike the reasons above it does not end the step, and the design opens
    // with m.temp_c.
    const ImpulsionManual m = impulsion_manual(guardada);
    if (!m.aviso.isEmpty()) mensaje(m.aviso, Icono::informacion, titulo_calculo);
    abrir_diseno(m.temp_c, false);
}

void frm_fijarimpulsion_ono::abrir_diseno(int temp_c, bool bloqueados) {
    // The shared state holds the temperature in 16 bits, so the value is checked before it is
    // narrowed. 45 passes; 40000 is above 32767 and is told as out of range, with the state and
    // the lock left untouched.
    const std::optional<int16_t> temp = entero_16(temp_c);
    if (!temp) {
        mensaje(fuera_de_rango(QStringLiteral("Temperatura de impulsión"), temp_c, rango_16),
                Icono::exclamacion, titulo_calculo);
        return;
    }
    // The temperature and the lock are set before the design opens, so that it can find both in
    // place. If it does not open, they remain set and this window stays.
    estado().temp_impulsion_proyecto = *temp;
    fijar_controles_impulsion_bloqueados(bloqueados);
    if (abrir_frm_timpulsion()) cerrar_sin_preguntar();
}

void frm_fijarimpulsion_ono::paso_anterior() {
    // The earlier step opens first and this window closes only if that worked, so a failed opening
    // does not leave the user without a step.
    if (abrir_frm_tipotubo()) cerrar_sin_preguntar();
}

bool frm_fijarimpulsion_ono::eventFilter(QObject* o, QEvent* ev) {
    // Acts on the release of any mouse button. Other events go straight to the base class, and so
    // does a release over an object that is not one of the four bulbs.
    if (ev->type() != QEvent::MouseButtonRelease) return PasoAsistente::eventFilter(o, ev);
    QString texto;
    if (o == img_bombilla_alta)
        texto = QStringLiteral(
            "Al elegir 'La temperatura más alta', la separación entre tubos de los circuitos de "
            "suelo radiante será mas amplia y serán necesarios menos circuitos.");
    else if (o == img_bombilla_45)
        texto = QStringLiteral(
            "Al elegir 'La mas cercana a 45ºC', la separación entre tubos de los circuitos de "
            "suelo radiante se optimizará para dicha temperatura.");
    else if (o == img_bombilla_baja)
        texto = QStringLiteral(
            "Al elegir 'La temperatura más baja', la separación entre tubos de los circuitos "
            "de suelo radiante será mas reducida y serán necesarios más circuitos.");
    else if (o == img_bombilla_no)
        texto = ayuda_manual();
    else
        return PasoAsistente::eventFilter(o, ev);
    mensaje(texto, Icono::informacion, QStringLiteral("Ayuda"));
    // The release counts as handled once the help has been shown, so the label does not process it
    // as well.
    return true;
}

}  // namespace calvidro
