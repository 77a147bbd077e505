/*
 * Lets the user choose each room's pipe pitch, works out the supply temperature from the pitches
 * and accepts the design. After construction cargar must run: it fills missing pitches, reads the
 * rooms, computes the temperatures and rereads the rooms to show them. A typed pitch passes
 * through leer_paso, is stored by paso_cambiado and raises a warning that recalcular takes down.
 * The temperature box links calculation and acceptance: calcular_impulsiones writes it and
 * aceptar_diseno reads it back, then stores the design and moves on to the results.
 */
#include "thin_floor/frm_disenovq.h"

#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <vector>

#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "loads/temporal.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/numeros.h"
#include "plataforma/ventanas.h"
#include "recorrido/pasos.h"
#include "thin_floor/disenovq.h"
#include "thin_floor/estilo_vq.h"
#include "thin_floor/navegacion_vq.h"
#include "thin_floor/reglas_vq.h"

namespace calvidro {

namespace {

const QString columna_paso = QStringLiteral("paso_vq");

// The help sign of the rooms' frame, drawn here rather than loaded.
QPixmap icono_ayuda(int lado) {
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(0, 90, 170));
    g.setPen(Qt::NoPen);
    g.drawEllipse(1, 1, lado - 2, lado - 2);
    g.setPen(Qt::white);
    QFont f(QStringLiteral("Tahoma"));
    f.setBold(true);
    // Sized in pixels, not points, so the sign keeps two thirds of the icon at any screen
    // resolution: a side of 30 gives 20.
    f.setPixelSize(lado * 2 / 3);
    g.setFont(f);
    g.drawText(QRect(0, 0, lado, lado), Qt::AlignCenter, QStringLiteral("?"));
    return p;
}

// Text that is no number and a number that paso_vq_aceptado refuses both give nullopt, so one
// refusal message serves the two cases.
std::optional<double> leer_paso(const QString& texto) {
    const std::optional<double> p = leer_numero_es(texto);
    if (p && paso_vq_aceptado(*p)) return p;
    return std::nullopt;
}

}  // namespace

frm_disenovq::frm_disenovq(QWidget* parent)
    : PasoVq(QStringLiteral("frm_disenovq"), QStringLiteral("Diseño de Locales - VQ Duzaziz"),
             parent) {
    const BandaImpulsionVq banda = banda_impulsion_vq(this);
    Label1 = banda.titulo;
    txt_timpulsion_resul = banda.valor;
    Text1 = banda.unidad;

    img_bombilla = imagen(this, QStringLiteral("img_bombilla"), QStringLiteral("bombilla.jpg"),
                          10920, 60, 615, 615);
    img_bombilla->setToolTip(QStringLiteral("Ayuda"));
    img_bombilla->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the click on the bulb is caught in eventFilter.
    img_bombilla->installEventFilter(this);

    Label2 = etiqueta(
        this, QStringLiteral("Label2"),
        QStringLiteral("En esta pantalla podemos cambiar los pasos entre tubos que se utilizarán "
                       "en cada local, asi como la temperatura de ambiente deseada. Con estos "
                       "datos calcularemos la temperatura de impulsión necesaria para el sistema "
                       "VQ Duzaziz"),
        240, 780, 11415, 615);
    Label2->setFont(fuente_vq(QStringLiteral("Tahoma"), 9.75));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);

    Frame7 = marco_titulado(this, QStringLiteral("Frame7"), QStringLiteral("Locales a Calefactar"),
                            120, 1440, 11700, 4980);
    Frame7->setFont(fuente_vq(QStringLiteral("Tahoma"), 12, true));

    Image1 = control<QLabel>(Frame7, QStringLiteral("Image1"), 11160, 180, 375, 375);
    Image1->setPixmap(icono_ayuda(twips(375)));
    Image1->setToolTip(QStringLiteral("Ayuda"));

    ado_local_vq = new enlace::OrigenDatos(this);
    ado_local_vq->setObjectName(QStringLiteral("ado_local_vq"));
    ado_local_vq->establecer_tabla(QStringLiteral("Locales"), {QStringLiteral("id_local")});
    ado_local_vq->permitir_edicion(true);

    data_locales_vq =
        control<QTableView>(Frame7, QStringLiteral("data_locales_vq"), 120, 600, 11415, 3735);
    preparar_rejilla_vq(data_locales_vq);
    data_locales_vq->setToolTip(QStringLiteral(
        "Puede modificar manualmente el paso entre tubos que se utilizará en cada local."));

    lbl_advertencia = etiqueta(Frame7, QStringLiteral("lbl_advertencia"),
                               QStringLiteral("Se deben Recalcular Temperaturas de Impulsión"), 120,
                               4440, 5415, 375);
    lbl_advertencia->setFont(fuente_vq(QStringLiteral("Tahoma"), 9.75, true));
    lbl_advertencia->setAlignment(Qt::AlignCenter);
    lbl_advertencia->setFrameShape(QFrame::Box);
    lbl_advertencia->setAutoFillBackground(true);
    lbl_advertencia->setStyleSheet(QStringLiteral("QLabel { color: white; background: red; }"));
    // Stays hidden until a pitch is stored.
    lbl_advertencia->setVisible(false);

    cmd_recalcular =
        control<QPushButton>(Frame7, QStringLiteral("cmd_recalcular"), 6120, 4410, 5415, 435);
    cmd_recalcular->setText(QStringLiteral("&Recalcular Temperaturas de Impulsión"));
    cmd_recalcular->setFont(fuente_vq(QStringLiteral("Tahoma"), 9.75, true));

    Frame4 = marco_titulado(this, QStringLiteral("Frame4"), QString(), 120, 6480, 11700, 1800);
    const BotonesPasoVq botones =
        botones_paso_vq(Frame4, QStringLiteral("&Aceptar diseño"), 300, 1335);
    cmd_anterior = botones.anterior;
    img_logo = botones.logo;
    cmd_sgte = botones.siguiente;

    // An accepted pitch is stored at once; the temperatures wait for "Recalcular".
    connect(ado_local_vq, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& celda) { paso_cambiado(celda.row()); });
    connect(cmd_recalcular, &QPushButton::clicked, this, &frm_disenovq::recalcular);
    connect(cmd_sgte, &QToolButton::clicked, this, &frm_disenovq::aceptar_diseno);
    connect(cmd_anterior, &QToolButton::clicked, this, &frm_disenovq::anterior);
}

frm_disenovq::~frm_disenovq() = default;

// Stops at the first step that fails. Loads that are out of date are no such failure:
// calcular_impulsiones tells the user and returns true, so the window still shows its rooms.
bool frm_disenovq::cargar() {
    const EstadoAplicacion& e = estado();
    try {
        // Runs before the query, so the rows read next already carry the default pitches.
        rellenar_pasos_vq(e.cadena_conexion_datos, e.num_proyecto_actual);
        ado_local_vq->establecer_consulta(
            e.cadena_conexion_datos,
            QStringLiteral("select * from Locales where num_proyecto = ? order by id_local"),
            {e.num_proyecto_actual});
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se han podido leer los locales del proyecto."), err);
        return false;
    }
    // The order matters: the calculation stores a temperature per room after the query above has
    // read the rows, so they are read again for the grid to show it.
    if (!calcular_impulsiones() || !releer_locales()) return false;
    return true;
}

bool frm_disenovq::releer_locales() {
    try {
        ado_local_vq->reconsultar();
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se han podido leer los locales del proyecto."), err);
        return false;
    }
    preparar_data_locales_vq();
    return true;
}

void frm_disenovq::preparar_data_locales_vq() {
    using enlace::Formato;
    // The entry for the pitch is the one with true as its fourth value, which lets its cells be
    // typed into.
    std::vector<enlace::ColumnaVisible> visibles = {
        {QStringLiteral("planta"), QStringLiteral("P"), 600},
        {QStringLiteral("local"), QStringLiteral("L"), 700},
        {QStringLiteral("denominacion"), QStringLiteral("Denominación"), 3000},
        {QStringLiteral("temp_interior"), QStringLiteral("TªAmbiente"), 1400, false,
         Formato::numero},
        {QStringLiteral("superficie"), QStringLiteral("m2"), 900, false, Formato::numero},
        {QStringLiteral("r_pavimento"), QStringLiteral("R Pav."), 900, false, Formato::numero},
        {columna_paso, QStringLiteral("Paso (cm)"), 1300, true, Formato::numero},
        {QStringLiteral("impulsion_necesaria"), QStringLiteral("TªImpuls."), 1000, false,
         Formato::numero},
        {QStringLiteral("sup_muebles"), QStringLiteral("m2 muebles"), 1200, false, Formato::numero},
    };
    enlace::enlazar_rejilla(data_locales_vq, ado_local_vq,
                            enlace::columnas_visibles(*ado_local_vq, visibles));
    enlace::centrar_celdas(data_locales_vq);
    // The query is a select *, so the position of the pitch depends on the table and is looked up
    // by name; a negative index leaves the column without its number check.
    const int c = ado_local_vq->indice_columna(columna_paso);
    if (c >= 0)
        enlace::celdas_de_numero(data_locales_vq, c, leer_paso, [this] { paso_rechazado(); });
}

bool frm_disenovq::calcular_impulsiones() {
    const EstadoAplicacion& e = estado();
    ImpulsionesVq r;
    try {
        r = calcular_impulsiones_vq(e.cadena_conexion_datos, e.num_proyecto_actual);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se han podido calcular las temperaturas de impulsión."),
                        err);
        return false;
    }
    // Written before the refusal is looked at: a calculation without a project temperature empties
    // the box, and aceptar_diseno then stops for lack of a number instead of taking an older one.
    // A database failure has returned above and leaves the former figure.
    txt_timpulsion_resul->setText(r.proyecto ? QString::number(*r.proyecto) : QString());
    if (!r.rechazo.isEmpty()) {
        avisar_rechazo(r.rechazo);
        // Still true: the user has been told why, and the rooms can be shown without new
        // temperatures.
        return true;
    }
    if (!r.sin_valor.isEmpty())
        avisar_rechazo(QStringLiteral("Los siguientes locales no tienen temperatura de impulsión "
                                      "necesaria y no entran en la temperatura del proyecto:\n\n") +
                       r.sin_valor.join(QLatin1Char('\n')));
    return true;
}

// Answers each change the data source signals. A signal with no edit pending has nothing to store
// and is let pass.
void frm_disenovq::paso_cambiado(int f) {
    if (!ado_local_vq->hay_cambios()) return;
    // Emptying the cell is no pitch either.
    if (f >= 0 && ado_local_vq->valor(f, columna_paso).isNull()) {
        // Dropped once the editor has closed, not while the grid is still writing the cell.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The window is the context of this queued call, so Qt drops the call if the
                // window is destroyed before it runs.
                ado_local_vq->descartar();
                paso_rechazado();
            },
            Qt::QueuedConnection);
        return;
    }
    try {
        ado_local_vq->guardar();
    } catch (const bd::ErrorBd& err) {
        // The edit is dropped before the message, so the grid does not go on holding a pitch that
        // the table refused.
        ado_local_vq->descartar();
        avisar_error_bd(QStringLiteral("No se ha podido guardar el paso entre tubos."), err);
        return;
    }
    // Reached only once the pitch is stored: the temperatures on screen were computed with the
    // pitches as they were before.
    lbl_advertencia->setVisible(true);
}

void frm_disenovq::paso_rechazado() {
    avisar_rechazo(QStringLiteral("Paso entre tubos no aceptado para el cálculo Velquora. "
                                  "«Paso (cm)» solo admite 7,5, 15 o 22,5 cm."));
}

void frm_disenovq::recalcular() {
    lbl_advertencia->setVisible(false);
    // The rooms are read again for their newly stored temperatures; after a database failure the
    // grid is left as it is.
    if (calcular_impulsiones()) releer_locales();
}

// Each check comes before the question and the writing, and each early return leaves this window
// open. The loads are checked here so that the user hears of a problem early, and once more by
// aceptar_impulsion_propuesta_vq in its own transaction, because another user may change them
// while the question waits for an answer.
void frm_disenovq::aceptar_diseno() {
    const EstadoAplicacion& e = estado();
    try {
        if (const QString motivo =
                motivo_cargas_diseno_vq(e.cadena_conexion_datos, e.num_proyecto_actual);
            !motivo.isEmpty()) {
            avisar_rechazo(motivo);
            return;
        }
        const QStringList incompletos =
            locales_incompletos_vq(e.cadena_conexion_datos, e.num_proyecto_actual);
        if (!incompletos.isEmpty()) {
            avisar_rechazo(
                QStringLiteral("No se pueden calcular los circuitos: revise estos locales.\n\n") +
                incompletos.join(QLatin1Char('\n')));
            return;
        }
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se han podido leer los locales del proyecto."), err);
        return;
    }
    // The window keeps the proposed temperature nowhere else but in this text, so it is parsed
    // back from the box; an empty box means that no room gave a value.
    const std::optional<double> t = leer_numero_es(txt_timpulsion_resul->text());
    if (!t) {
        avisar_rechazo(
            QStringLiteral("No hay temperatura de impulsión resultante: ningún local tiene "
                           "temperatura de impulsión necesaria."));
        return;
    }
    // The temperature goes on as a 16-bit integer, whose top is 32767: a figure such as 40000 is
    // refused with the allowed range.
    const std::optional<int16_t> temp = entero_16(*t);
    if (!temp) {
        avisar_rechazo(fuera_de_rango(QStringLiteral("Temperatura de impulsión"), *t, rango_16));
        return;
    }
    // Sí computes every count anew over those kept (typed in the results, or of an earlier
    // design): Enter keeps them, once the question has named those that differ.
    QStringList distintas;
    try {
        distintas = cuentas_distintas_vq(e.cadena_conexion_datos, e.num_proyecto_actual, *temp);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se han podido leer los locales del proyecto."), err);
        return;
    }
    // The answer becomes calcular_todos. A room that stores 3 circuits where its data now give 4
    // gets 4 with Sí and keeps 3 with No; a room without a stored count is computed with either
    // answer.
    const bool todos =
        pregunta_si_no_defecto_no(pregunta_calcular_circuitos_vq(distintas),
                                  QStringLiteral("Cálculo Velquora"), Icono::informacion);
    ResultadoDisenoVq diseno;
    try {
        diseno = aceptar_impulsion_propuesta_vq(e.cadena_conexion_datos, proyecto_abierto(e), *temp,
                                                todos);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(
            QStringLiteral("No se ha podido guardar el diseño; se conserva el anterior."), err);
        return;
    }
    // The loads stopped being the stored ones after the first check. Nothing was written, so the
    // user can recalculate from here.
    if (!diseno.rechazo.isEmpty()) {
        avisar_rechazo(diseno.rechazo);
        return;
    }
    // Follows the stored design: set only after the transaction has succeeded, so a failure or a
    // refusal leaves the former temperature in the state, and before the results window opens.
    estado().temp_impulsion_proyecto = *temp;
    // The design is already stored at this point; the warning informs and does not hold back the
    // results.
    if (const QString aviso = aviso_diseno_vq(diseno); !aviso.isEmpty()) avisar_rechazo(aviso);
    if (!abrir_frm_resultadosvq()) return;
    // Cleared only once the results window is open, since closing is then a change of step and not
    // leaving the project. If the opening fails, this window stays usable with its flag untouched.
    sale_desde_x = false;
    cerrar_sin_preguntar();
}

void frm_disenovq::anterior() {
    // If the earlier step does not open, this window and its flag stay as they are.
    if (!volver(Paso::distancias_colector)) return;
    sale_desde_x = false;
    cerrar_sin_preguntar();
}

bool frm_disenovq::eventFilter(QObject* o, QEvent* ev) {
    if (o == img_bombilla && ev->type() == QEvent::MouseButtonRelease) {
        avisar_rechazo(
            QStringLiteral("Los pasos entre tubos posibles son '7.5', '15' y '22.5' (cm.). "
                           "Cualquier otro paso elegido no será aceptado por el cálculo."));
        return true;
    }
    // Events other than a mouse release on the bulb go on to the base class, whose own filtering
    // would otherwise be lost.
    return PasoAsistente::eventFilter(o, ev);
}

}  // namespace calvidro
