/*
 * Runs the window that shows the stored circuits of every room in a grid and lets the user type
 * two of its columns. Loading first brings the rows and the supply temperature into line with the
 * stored design, then fills the grid through releer. A typed value travels from the model's
 * dataChanged signal to a deferred recalculation, which either reads the new rows back or discards
 * the edit and says why. The supply temperature lives in estado() and is copied to the text box
 * whenever it is replaced. Both exits open the neighbouring step first and close this window only
 * if that worked.
 */
#include "thin_floor/frm_resultadosvq.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <optional>
#include <vector>

#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "data/hecho_con/diseno_vq.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/ventanas.h"
#include "thin_floor/estilo_vq.h"
#include "thin_floor/navegacion_vq.h"
#include "thin_floor/resultadosvq.h"

namespace calvidro {

namespace {

const QString col_circuitos = QStringLiteral("n_circuito");
const QString col_colector = QStringLiteral("n_colector");

// The arrows that point at the two columns the user may type in, drawn here.
QPixmap flecha_abajo(int ancho, int alto) {
    // The shaft runs slightly into the head so that no gap shows between them: at a height of 20
    // the head starts at 9 and the shaft, from 1, ends at 10.4.
    QPixmap p(ancho, alto);
    // A new QPixmap holds undefined pixels, so it has to be cleared before anything is painted on
    // it.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const double x = ancho / 2.0;
    QPainterPath punta;
    punta.moveTo(x - ancho * 0.45, alto * 0.45);
    punta.lineTo(x + ancho * 0.45, alto * 0.45);
    punta.lineTo(x, alto - 1.0);
    punta.closeSubpath();
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0, 120, 60));
    g.drawRect(QRectF(x - ancho * 0.17, 1, ancho * 0.34, alto * 0.47));
    g.drawPath(punta);
    return p;
}

QLabel* flecha(QWidget* padre, const QString& nombre, int izquierda) {
    // The picture is made from the same 255 by 300 as the label, so the two sizes must change
    // together.
    auto* f = control<QLabel>(padre, nombre, izquierda, 240, 255, 300);
    f->setPixmap(flecha_abajo(twips(255), twips(300)));
    f->setToolTip(QStringLiteral("Ayuda"));
    return f;
}

void etiqueta_explicacion(QLabel* l, bool negrita) {
    l->setFont(fuente_vq(QStringLiteral("Tahoma"), 9.75, negrita));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
}

}  // namespace

frm_resultadosvq::frm_resultadosvq(QWidget* parent)
    : PasoVq(QStringLiteral("frm_resultadosvq"), QStringLiteral("Resultados VQ Duzaziz"), parent) {
    // Of these three widgets only the value box is written again here, by cargar and
    // mostrar_guardado.
    const BandaImpulsionVq banda = banda_impulsion_vq(this);
    Label1 = banda.titulo;
    txt_timpulsion_resul = banda.valor;
    Text1 = banda.unidad;

    Label2 = etiqueta(
        this, QStringLiteral("Label2"),
        QStringLiteral("En esta pantalla se muestran los circuitos a realizar en cada local y la "
                       "cantidad de calor emitida por los circuitos, entre otros datos, asi como "
                       "la longitud que alcanzará cada circuito (teniendo en cuenta la distancia "
                       "entre colector y principio del circuito). "),
        240, 660, 11415, 615);
    etiqueta_explicacion(Label2, false);
    Label3 = etiqueta(this, QStringLiteral("Label3"),
                      QStringLiteral("Esta pantalla permite asignar cada local al colector "
                                     "deseado. Asi como incrementar o reducir el numero de "
                                     "circuitos. "),
                      240, 1290, 11415, 435);
    etiqueta_explicacion(Label3, true);
    Label4 = etiqueta(this, QStringLiteral("Label4"),
                      QStringLiteral("Para anular un local por paso de tubos, asigne un \"0\" al "
                                     "numero de circutos a realizar en dicho local."),
                      240, 1740, 11415, 255);
    etiqueta_explicacion(Label4, true);

    Frame1 = marco_titulado(this, QStringLiteral("Frame1"), QStringLiteral("Resultados"), 120, 2040,
                            11700, 6000);
    Frame1->setFont(fuente_vq(QStringLiteral("Tahoma"), 12, true));
    // Over "NºCircuitos" and "NºColector": the grid's columns before them are 330 + 330 +
    // 1600 and then 975 + 870 + 720 twips wide.
    Image1 = flecha(Frame1, QStringLiteral("Image1"), 120 + 2260 + (975 - 255) / 2);
    // The 120 is the grid's left edge inside Frame1, and (975 - 255) / 2 = 360 centres the arrow
    // on its column, which puts the first at 2740 and this one at 5305. Changing a column width in
    // preparar_data_resulvq means changing these sums too.
    Image2 = flecha(Frame1, QStringLiteral("Image2"), 120 + 4825 + (975 - 255) / 2);

    ado_resulvq = new enlace::OrigenDatos(this);
    ado_resulvq->setObjectName(QStringLiteral("ado_resulvq"));
    ado_resulvq->permitir_edicion(true);

    data_resulvq =
        control<QTableView>(Frame1, QStringLiteral("data_resulvq"), 120, 540, 11415, 5340);
    preparar_rejilla_vq(data_resulvq);
    enlace::centrar_celdas(data_resulvq);

    Frame2 = marco_titulado(this, QStringLiteral("Frame2"), QString(), 120, 8100, 11700, 1200);
    const BotonesPasoVq botones =
        botones_paso_vq(Frame2, QStringLiteral("&Siguiente Paso"), 180, 915);
    cmd_anterior = botones.anterior;
    img_logo = botones.logo;
    cmd_sgte = botones.siguiente;

    // The room is recalculated once the editor has closed, not while the grid still writes,
    // and before a button pressed meanwhile acts.
    connect(ado_resulvq, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& celda) {
        // A signal that leaves no pending change is not an edit by the user, so it schedules
        // nothing.
        if (!ado_resulvq->hay_cambios()) return;
        // The row number is copied because the call runs later, when the index passed to the
        // signal may no longer be valid.
        tras_la_edicion(this, [this, f = celda.row()] { return data_resulvq_recalcular_local(f); });
    });
    connect(cmd_anterior, &QToolButton::clicked, this, &frm_resultadosvq::anterior);
    connect(cmd_sgte, &QToolButton::clicked, this, &frm_resultadosvq::siguiente);
}

frm_resultadosvq::~frm_resultadosvq() = default;

bool frm_resultadosvq::cargar() {
    // A database error while checking the design is reported but does not stop the loading; the
    // result depends only on whether releer could read the rows.
    EstadoAplicacion& e = estado();
    // The rows show the design as stored: another user may have designed the project again
    // since they were made (then told), or this run made none of it.
    QString cambio;
    try {
        // Asked before mostrar_diseno_guardado_vq acts, so the answer concerns the rows as they
        // were found.
        const bool de_esta_sesion =
            filas_vq_de(e.cadena_conexion_datos, e.num_proyecto_actual).has_value();
        cambio = diseno_vq_cambiado(e.cadena_conexion_datos, e.num_proyecto_actual);
        if (!cambio.isEmpty()) {
            const DisenoGuardadoVq g = mostrar_diseno_guardado_vq(
                e.cadena_conexion_datos, e.num_proyecto_actual, e.temp_impulsion_proyecto);
            e.temp_impulsion_proyecto = static_cast<int16_t>(g.temp_impulsion);
            // From here on cambio is the text to show, no longer the reason found. It is emptied
            // when this session had no rows of the project, since the user then has seen nothing
            // that changed.
            cambio = de_esta_sesion
                         ? g.con_aviso(cambio + QStringLiteral("\n\nLa pantalla muestra los "
                                                               "circuitos del diseño guardado."))
                         : QString();
        }
        // Done whether or not the design changed. Without a stored temperature the one already in
        // estado() stays.
        if (const std::optional<int16_t> t =
                impulsion_guardada_vq(e.cadena_conexion_datos, e.num_proyecto_actual))
            e.temp_impulsion_proyecto = *t;
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(err);
    }
    txt_timpulsion_resul->setText(QString::number(e.temp_impulsion_proyecto));
    ado_resulvq->establecer_consulta(
        e.cadena_conexion_datos,
        QStringLiteral("select * from Temporal_DatosSR_Local order by orden"));
    // The warning waits until the grid is filled, so the user reads it with the stored circuits
    // already on screen.
    const bool leido = releer(0);
    if (!cambio.isEmpty()) avisar_rechazo(cambio);
    return leido;
}

bool frm_resultadosvq::releer(int fila) {
    // Reads the rows again, lays out the columns and then selects the given row. On an error it
    // stops before touching the columns or the selection.
    try {
        ado_resulvq->reconsultar();
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se han podido leer los circuitos de los locales."), err);
        return false;
    }
    preparar_data_resulvq();
    // A row out of range, such as 0 in an empty table, selects nothing but still counts as a
    // successful read. The data source and the view each have a current row, so both are moved.
    if (fila >= 0 && fila < ado_resulvq->num_filas()) {
        ado_resulvq->ir_a(fila);
        data_resulvq->setCurrentIndex(
            ado_resulvq->index(fila, ado_resulvq->indice_columna(col_circuitos)));
    }
    return true;
}

void frm_resultadosvq::preparar_data_resulvq() {
    using enlace::Formato;
    const Formato n = Formato::numero;
    // Each entry gives field, title, width in twips and, where needed, whether it can be edited
    // and its format. The widths add up to 10809 of the grid's 11415.
    std::vector<enlace::ColumnaRejilla> columnas = enlace::columnas_visibles(
        *ado_resulvq,
        {
            {QStringLiteral("planta"), QStringLiteral("P"), 330, false, n},
            {QStringLiteral("local"), QStringLiteral("L"), 330},
            {QStringLiteral("denom"), QStringLiteral("Denominación"), 1600},
            {col_circuitos, QStringLiteral("NºCircuitos"), 975, true, n},
            {QStringLiteral("va"), QStringLiteral("Paso(cm)"), 870},
            {QStringLiteral("m2_circuito"), QStringLiteral("m²/Circ."), 720, false, n},
            {col_colector, QStringLiteral("NºColector"), 975, true, n},
            {QStringLiteral("l_circuito"), QStringLiteral("L.Circ.(m)"), 884, false, n},
            {QStringLiteral("w_max_circuito"), QStringLiteral("W.Emitidos"), 1020, false, n},
            {QStringLiteral("caudal_max_circuito"), QStringLiteral("l/h.Circ"), 735, false, n},
            {QStringLiteral("dp_circuito"), QStringLiteral("Dp Circ."), 770, false, n},
            {QStringLiteral("w_rest"), QStringLiteral("W.Rest."), 700, false, n},
            {QStringLiteral("tsuperficie"), QStringLiteral("TªSuperf."), 900, false, n},
        });
    enlace::enlazar_rejilla(data_resulvq, ado_resulvq, columnas);
    // Binds a numeric editor to one column, with its own reader and refusal message. A field that
    // is not among the columns is skipped.
    const auto editable = [this](const QString& columna, auto leer, auto mensaje_rechazo) {
        const int c = ado_resulvq->indice_columna(columna);
        if (c < 0) return;
        enlace::celdas_de_numero(
            data_resulvq, c,
            [leer](const QString& texto) -> std::optional<double> {
                // The editor works with double while the readers give int32_t; a text the reader
                // refuses stays without a value. The same readers judge the row again in
                // data_resulvq_recalcular_local.
                if (const std::optional<int32_t> v = leer(texto)) return *v;
                return std::nullopt;
            },
            [mensaje_rechazo] { avisar_rechazo(mensaje_rechazo()); });
    };
    editable(col_circuitos, leer_circuitos_vq, mensaje_circuitos_vq);
    editable(col_colector, leer_colector_vq, mensaje_colector_vq);
}

bool frm_resultadosvq::data_resulvq_recalcular_local(int fila) {
    // True here means that nothing was refused, not that a room was recalculated.
    if (!ado_resulvq->hay_cambios() || fila < 0 || fila >= ado_resulvq->num_filas()) return true;
    // The typed values are taken now because descartar and releer both replace what the row holds.
    const QVariant id = ado_resulvq->valor(fila, QStringLiteral("id_local"));
    const QVariant c = ado_resulvq->valor(fila, col_colector);
    const QVariant n = ado_resulvq->valor(fila, col_circuitos);
    // An emptied cell is no value either: the stored one comes back.
    const std::optional<int32_t> colector =
        c.isNull() ? std::nullopt : leer_colector_vq(c.toString());
    const std::optional<int32_t> circuitos =
        n.isNull() ? std::nullopt : leer_circuitos_vq(n.toString());
    // If both cells are wrong only the circuits message is shown. The edit is discarded before the
    // dialog opens, so the stored row is already back behind it.
    if (!colector || !circuitos) {
        ado_resulvq->descartar();
        avisar_rechazo(!circuitos ? mensaje_circuitos_vq() : mensaje_colector_vq());
        return false;
    }
    EstadoAplicacion& e = estado();
    RecalculoVq r;
    try {
        // The collector goes before the circuits and both are int32_t, so swapping them would
        // still compile.
        r = recalcular_local_vq(e.cadena_conexion_datos, e.num_proyecto_actual, id.toInt(),
                                *colector, *circuitos, e.temp_impulsion_proyecto);
    } catch (const bd::ErrorBd& err) {
        ado_resulvq->descartar();
        avisar_error_bd(
            QStringLiteral("No se ha podido recalcular el local; se conservan sus datos."), err);
        return false;
    }
    // A refusal comes back as text, not as an exception. When it brings the stored design with it,
    // the temperature and all the rows are shown again; otherwise discarding the edit is enough.
    if (!r.rechazo.isEmpty()) {
        ado_resulvq->descartar();
        if (r.diseno_guardado) mostrar_guardado(fila, r.temp_impulsion);
        avisar_rechazo(r.rechazo);
        return false;
    }
    // The new figures are only in the database until this read. If it fails releer tells the user,
    // and the result stays true because the recalculation itself succeeded.
    releer(fila);
    // A pressure loss warning only informs: the new circuits are kept.
    if (const QString aviso = aviso_perdida_carga_vq(r.circuitos.dp_mbar); !aviso.isEmpty())
        avisar_rechazo(aviso);
    return true;
}

void frm_resultadosvq::mostrar_guardado(int fila, int temp_impulsion) {
    // The temperature is updated in estado() as well as on screen because the next recalculation
    // takes it from there.
    estado().temp_impulsion_proyecto = static_cast<int16_t>(temp_impulsion);
    txt_timpulsion_resul->setText(QString::number(temp_impulsion));
    // With no current cell the view gives row -1, which becomes the first row.
    releer(std::max(fila, 0));
}

void frm_resultadosvq::anterior() {
    // If the design window does not open, this one stays. The flag must be cleared before closing,
    // because while it is true a close means leaving the project.
    if (!abrir_frm_disenovq()) return;
    sale_desde_x = false;
    cerrar_sin_preguntar();
}

void frm_resultadosvq::siguiente() {
    EstadoAplicacion& e = estado();
    TuboPlacaVq r;
    try {
        // Nothing in estado() is touched if this throws, so the earlier totals remain.
        r = completar_resultados_vq(e.cadena_conexion_datos, e.num_proyecto_actual,
                                    e.referencia_proyecto);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se han podido calcular los rollos de tubo y las placas; "
                                       "no se ha cambiado nada."),
                        err);
        return;
    }
    e.n_rollos = r.n_rollos;
    e.paquetes_placa_vq = r.paquetes_placa;
    e.superficie_locales_vq = r.superficie_locales_m2;
    e.longitud_rollo = longitud_rollo_vq;
    // A refusal keeps the user on this step with the stored design shown again, whereas the notice
    // further down is shown and the step goes on.
    if (!r.rechazo.isEmpty()) {
        mostrar_guardado(data_resulvq->currentIndex().row(), r.temp_impulsion);
        avisar_rechazo(r.rechazo);
        return;
    }
    if (!r.aviso.isEmpty()) avisar_rechazo(r.aviso);
    if (!abrir_frm_final_vq()) return;
    sale_desde_x = false;
    cerrar_sin_preguntar();
}

}  // namespace calvidro
