#include "app/frm_duplicar2.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QToolButton>

#include "app/duplicacion.h"
#include "app/frm_duplicar.h"
#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "plataforma/caja_numero.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/ventanas.h"

namespace calvidro {

namespace {

constexpr int ancho_ventana = 6135;  // twips
constexpr int alto_ventana = 5580;   // twips

QPointer<frm_duplicar2>& instancia() {
    static QPointer<frm_duplicar2> w;
    return w;
}

}  // namespace

frm_duplicar2::frm_duplicar2(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_duplicar2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Otras opciones"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    Label1 = etiqueta(this, QStringLiteral("Label1"),
                      QStringLiteral("Desde esta pantalla puede duplicar los locales ya creados en "
                                     "un proyecto tantas veces como quiera y añadirlos al mismo "
                                     "proyecto (útil para edificios con viviendas similares)."),
                      120, 120, 5775, 735);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);

    fra_origen = marco_titulado(this, QStringLiteral("fra_origen"),
                                QStringLiteral("Proyecto a duplicar"), 120, 960, 5775, 855);
    lbl_nproyecto_origen =
        etiqueta(fra_origen, QStringLiteral("lbl_nproyecto_origen"), {}, 120, 330, 5535, 375);
    lbl_nproyecto_origen->setAlignment(Qt::AlignCenter);
    lbl_nproyecto_origen->setFont(letra_numero());

    fra_cantidad = marco_titulado(this, QStringLiteral("fra_cantidad"),
                                  QStringLiteral("Cantidad de duplicados"), 120, 1920, 5775, 855);
    txt_cantidad =
        control<CajaNumero>(fra_cantidad, QStringLiteral("txt_cantidad"), 1800, 300, 2175, 405);
    txt_cantidad->setFont(letra_numero());
    txt_cantidad->setText(cantidad_valida_);

    lbl_pb = etiqueta(this, QStringLiteral("lbl_pb"), QStringLiteral("Progreso"), 120, 2880, 5775);
    lbl_pb->setAlignment(Qt::AlignCenter);
    pb_duplicando =
        control<QProgressBar>(this, QStringLiteral("pb_duplicando"), 120, 3240, 5775, 375);
    pb_duplicando->setRange(0, 100);
    pb_duplicando->setValue(0);

    cmd_cancelar = boton_con_imagen(this, QStringLiteral("cmd_cancelar"), QStringLiteral("Salir"),
                                    QStringLiteral("salir.jpg"), 1320, 3840, 1455, 975);
    cmd_duplicar =
        boton_con_imagen(this, QStringLiteral("cmd_duplicar"), QStringLiteral("Duplicar"),
                         QStringLiteral("duplicar.jpg"), 3360, 3840, 1455, 975);

    lbl_nproyecto_origen->setText(estado().num_proyecto_actual);

    connect(cmd_cancelar, &QToolButton::clicked, this, [this] { cerrar(); });
    connect(cmd_duplicar, &QToolButton::clicked, this, [this] { duplicar_click(); });
}

frm_duplicar2::~frm_duplicar2() = default;

void frm_duplicar2::cerrar() {
    cerrar_ventana(this);
}

void frm_duplicar2::closeEvent(QCloseEvent* ev) {
    if (instancia() == this) instancia() = nullptr;
    QWidget::closeEvent(ev);
}

void frm_duplicar2::duplicar_click() {
    const std::optional<int> copias = duplicacion::leer_cantidad_copias(txt_cantidad->text());
    if (!copias) {
        mensaje(duplicacion::motivo_cantidad_copias(txt_cantidad->text()), Icono::exclamacion,
                QStringLiteral("Cantidad de duplicados"));
        txt_cantidad->setText(cantidad_valida_);
        enlace::devolver_foco(txt_cantidad);
        return;
    }
    cantidad_valida_ = txt_cantidad->text();
    const QString cadena = estado().cadena_conexion_datos;
    const QString proyecto = lbl_nproyecto_origen->text();
    try {
        const std::vector<long long> locales = duplicacion::locales_a_multiplicar(cadena, proyecto);
        // Every Sí adds the copies again: Enter adds none.
        if (!pregunta_si_no_defecto_no(
                QStringLiteral("El proyecto seleccionado tiene %1 locales. ¿Continuar?")
                    .arg(locales.size()),
                QStringLiteral("Duplicar")))
            return;
        pb_duplicando->setValue(0);
        duplicacion::multiplicar_locales(cadena, proyecto, locales, *copias,
                                         [this](int por_ciento) {
                                             pb_duplicando->setValue(por_ciento);
                                             pb_duplicando->repaint();
                                         });
    } catch (const bd::ErrorBd& e) {
        pb_duplicando->setValue(0);
        avisar_error_bd(e);
        return;
    }
    pb_duplicando->setValue(100);
    mensaje(QStringLiteral("Locales duplicados. Cierre esta pantalla y abra el proyecto de nuevo."),
            Icono::informacion);
    // The next Enter does what the message asks rather than duplicating again.
    cmd_cancelar->setFocus(Qt::OtherFocusReason);
}

frm_duplicar2* frm_duplicar2_abierta() {
    return instancia().data();
}

frm_duplicar2* mostrar_frm_duplicar2() {
    if (!instancia()) instancia() = new frm_duplicar2;
    mostrar_ventana_hija_fija(instancia(), ancho_ventana, alto_ventana);
    return instancia().data();
}

}  // namespace calvidro
