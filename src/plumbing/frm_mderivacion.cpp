#include "plumbing/frm_mderivacion.h"

#include <QCloseEvent>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/frm_ayuda_presupuesto.h"
#include "plataforma/imagenes.h"
#include "plumbing/derivaciones.h"
#include "plumbing/entrada_fontaneria.h"
#include "plumbing/locales_fonta.h"
#include "recorrido/pasos.h"

namespace calvidro {

namespace {

const QString kLongitud = QStringLiteral("m_derivacion");

QPointer<frm_mderivacion>& instancia() {
    static QPointer<frm_mderivacion> w;
    return w;
}

void avisar_distancias(const QString& motivo) {
    avisar_rechazo(motivo);
}

}  // namespace

frm_mderivacion::frm_mderivacion(QWidget* parent)
    : PasoAsistente(GrupoPaso::fontaneria_tramos, parent) {
    setObjectName(QStringLiteral("frm_mderivacion"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Definir DERIVACIONES a cuartos húmedos"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    Label8 = etiqueta(this, QStringLiteral("Label8"),
                      QStringLiteral("Defina la distancia (en metros) de cada derivación: desde "
                                     "la montante hasta cada local."),
                      240, 360, 8400);
    cmd_esqayuda =
        boton_con_imagen(this, QStringLiteral("cmd_esqayuda"), QStringLiteral("&Esquema de ayuda"),
                         QStringLiteral("bombilla.jpg"), 9000, 120, 2040, 735);
    cmd_esqayuda->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    fr_locales =
        marco_titulado(this, QStringLiteral("fr_locales"),
                       QStringLiteral("Listado de cuartos húmedos"), 240, 960, 10800, 5100);
    ado_ch = new enlace::OrigenDatos(this);
    ado_ch->setObjectName(QStringLiteral("ado_ch"));
    ado_ch->establecer_tabla(QStringLiteral("locales_fonta"), {QStringLiteral("id_local")});
    ado_ch->permitir_edicion(true);
    data_ch = control<QTableView>(fr_locales, QStringLiteral("data_ch"), 120, 300, 10560, 4650);
    data_ch->verticalHeader()->setVisible(false);
    data_ch->verticalHeader()->setDefaultSectionSize(twips(285));
    data_ch->setAlternatingRowColors(true);
    editar_al_teclear(data_ch);

    fr_botones = marco_titulado(this, QStringLiteral("fr_botones"), {}, 240, 6180, 10800, 1020);
    cmd_anterior = boton_con_imagen(fr_botones, QStringLiteral("cmd_anterior"),
                                    QStringLiteral("&Paso anterior"), QStringLiteral("ant.jpg"), 120,
                                    180, 2100, 735);
    cmd_siguiente = boton_con_imagen(fr_botones, QStringLiteral("cmd_siguiente"),
                                     QStringLiteral("&Siguiente paso"), QStringLiteral("sgte.jpg"),
                                     10800 - 120 - 2100, 180, 2100, 735);
    for (QToolButton* b : {cmd_anterior, cmd_siguiente})
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    // A typed length is kept in its wet room as soon as the cell is left.
    connect(ado_ch, &QAbstractItemModel::dataChanged, this, [this] { guardar_longitudes(); });
    connect(cmd_esqayuda, &QToolButton::clicked, this,
            [] { mostrar_ayuda_presupuesto(QStringLiteral("ayudaesqfonta.jpg")); });
    connect(cmd_siguiente, &QToolButton::clicked, this, [this] { cmd_siguiente_click(); });
    connect(cmd_anterior, &QToolButton::clicked, this, [this] { cmd_anterior_click(); });
}

frm_mderivacion::~frm_mderivacion() {
    if (instancia() == this) instancia() = nullptr;
}

bool frm_mderivacion::cargar() {
    const EstadoAplicacion& e = estado();
    proyecto_ = e.num_proyecto_actual;
    ado_ch->establecer_consulta(e.cadena_conexion_datos, sql_locales_fonta(), {proyecto_});
    try {
        ado_ch->reconsultar();
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se han podido leer los cuartos húmedos del proyecto."),
                        err);
        return false;
    }
    preparar_data_ch();
    return true;
}

void frm_mderivacion::preparar_data_ch() {
    using enlace::Formato;
    enlace::enlazar_rejilla(
        data_ch, ado_ch,
        enlace::columnas_visibles(
            *ado_ch,
            {
                {QStringLiteral("local"), QStringLiteral("Local"), 800, false, Formato::numero},
                {QStringLiteral("tipo_ch"), QStringLiteral("Tipo"), 1800},
                {QStringLiteral("qs_af"), QStringLiteral("Q.S.AF.Local"), 1500, false,
                 Formato::numero},
                {QStringLiteral("qs_acs"), QStringLiteral("Q.S.ACS.Local"), 1500, false,
                 Formato::numero},
                {QStringLiteral("diametro_derivacion_af"), QStringLiteral("Ø Deriv. AF"), 1500,
                 false, Formato::numero},
                {QStringLiteral("diametro_derivacion_acs"), QStringLiteral("Ø Deriv. ACS"), 1500,
                 false, Formato::numero},
                {kLongitud, QStringLiteral("m. Derivacion"), 1500, true, Formato::numero},
            }));
    // Lengths are metres within their range; any other text is told, naming the room, once
    // its editor has closed.
    const int c = ado_ch->indice_columna(kLongitud);
    if (c >= 0)
        enlace::celdas_de_numero(data_ch, c, leer_longitud_derivacion,
                                 [this] { longitud_rechazada(); });
}

bool frm_mderivacion::distancias_validadas() const {
    return motivo_distancias().isEmpty();
}

QString frm_mderivacion::motivo_distancias() const {
    std::vector<LongitudDeLocal> locales;
    for (int f = 0; f < ado_ch->num_filas(); ++f)
        locales.push_back({ado_ch->valor(f, QStringLiteral("local")), ado_ch->valor(f, kLongitud)});
    return motivo_longitudes_incompletas(locales);
}

bool frm_mderivacion::rellenar_temporal_locales_fonta() {
    EstadoAplicacion& e = estado();
    try {
        calvidro::rellenar_temporal_locales_fonta(e.cadena_conexion_datos, proyecto_);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se han podido preparar los resultados de fontanería."),
                        err);
        return false;
    }
    e.fonta_calculada = true;
    return true;
}

void frm_mderivacion::longitud_rechazada() {
    // The cell being left is still the current one while its editor closes.
    const int fila = data_ch->currentIndex().row();
    local_rechazado_ = fila >= 0 ? ado_ch->valor(fila, QStringLiteral("local")) : QVariant();
    rechazo_pendiente_ = true;
    QTimer::singleShot(0, this, &frm_mderivacion::avisar_longitud_rechazada);
}

void frm_mderivacion::avisar_longitud_rechazada() {
    if (!rechazo_pendiente_) return;
    rechazo_pendiente_ = false;
    avisar_distancias(motivo_longitud_derivacion(local_rechazado_));
}

bool frm_mderivacion::guardar_longitudes() {
    return enlace::guardar_cambios(ado_ch, QStringLiteral("las distancias"));
}

void frm_mderivacion::cmd_siguiente_click() {
    // A cell being typed has been dealt with as the button took the focus; a refused one
    // is told before anything moves on.
    if (rechazo_pendiente_) {
        avisar_longitud_rechazada();
        return;
    }
    if (!guardar_longitudes()) return;
    if (const QString motivo = motivo_distancias(); !motivo.isEmpty()) {
        avisar_distancias(motivo);
        return;
    }
    if (!rellenar_temporal_locales_fonta()) return;
    if (!abrir_frm_calculando_fonta()) return;
    sale_desde_x = false;
    cerrar_sin_preguntar();
}

void frm_mderivacion::cmd_anterior_click() {
    rechazo_pendiente_ = false;
    if (!guardar_longitudes()) return;
    if (!abrir_frm_definir_ch()) return;
    sale_desde_x = false;
    cerrar_sin_preguntar();
}

frm_mderivacion* frm_mderivacion_abierta() {
    return instancia().data();
}

bool abrir_frm_mderivacion() {
    if (estado().num_proyecto_actual.isEmpty()) return false;
    frm_mderivacion* w = instancia().data();
    const bool nueva = !w;
    if (nueva) instancia() = w = new frm_mderivacion;
    // Each opening reads the rooms again, with the lengths typed before.
    if (!w->cargar()) {
        w->sale_desde_x = false;
        if (nueva)
            delete w;
        else
            w->cerrar_sin_preguntar();
        return false;
    }
    mostrar_ventana_hija_fija(w, frm_mderivacion::ancho_twips, frm_mderivacion::alto_twips);
    w->activateWindow();
    w->data_ch->setFocus();
    return true;
}

}  // namespace calvidro
