#include "app/frm_duplicar.h"

#include <QCloseEvent>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "app/duplicacion.h"
#include "app/frm_duplicar2.h"
#include "app/frm_nuevo.h"
#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "data/operaciones_proyecto.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/ventanas.h"

namespace calvidro {

namespace {

constexpr int ancho_ventana = 4785;  // twips
constexpr int alto_ventana = 7485;   // twips

const QString titulo = QStringLiteral("Duplicar Proyecto");

QPointer<frm_duplicar>& instancia() {
    static QPointer<frm_duplicar> w;
    return w;
}

// The project-data window reads its rows again so that its navigator holds the copy;
// the project it shows stays shown. A row being typed or edited there is never dropped.
void releer_proyectos() {
    frm_nuevo* w = frm_nuevo_abierta();
    if (!w || w->ado_nuevoproyecto->hay_cambios()) return;
    enlace::OrigenDatos* origen = w->ado_nuevoproyecto;
    const QVariant mostrado = origen->valor(QStringLiteral("num_proyecto"));
    try {
        origen->reconsultar();
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        return;
    }
    if (const int fila = origen->buscar(QStringLiteral("num_proyecto"), mostrado); fila >= 0)
        origen->ir_a(fila);
}

}  // namespace

frm_duplicar::frm_duplicar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_duplicar"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titulo);
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    Label1 = etiqueta(this, QStringLiteral("Label1"),
                      QStringLiteral("En esta pantalla podemos crear un proyecto nuevo con datos "
                                     "del proyecto seleccionado"),
                      120, 120, 4335, 735);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);

    fra_origen = marco_titulado(this, QStringLiteral("fra_origen"),
                                QStringLiteral("Proyecto a duplicar"), 120, 960, 4335, 855);
    lbl_nproyecto_origen =
        etiqueta(fra_origen, QStringLiteral("lbl_nproyecto_origen"), {}, 120, 330, 4095, 375);
    lbl_nproyecto_origen->setAlignment(Qt::AlignCenter);
    lbl_nproyecto_origen->setFont(letra_numero());

    fra_destino =
        marco_titulado(this, QStringLiteral("fra_destino"),
                       QStringLiteral("Elige el nuevo número de proyecto"), 120, 1920, 4335, 855);
    txt_nproyecto_destino =
        caja_entrada(fra_destino, QStringLiteral("txt_nproyecto_destino"), 1080, 300, 2175, 405);
    txt_nproyecto_destino->setFont(letra_numero());
    txt_nproyecto_destino->installEventFilter(this);

    fra_datos = marco_titulado(this, QStringLiteral("fra_datos"),
                               QStringLiteral("Elige los datos a duplicar"), 120, 2880, 4335, 1455);
    opt_locales =
        control<QRadioButton>(fra_datos, QStringLiteral("opt_locales"), 240, 360, 3855, 255);
    opt_locales->setText(QStringLiteral("Duplicar Locales"));
    opt_locales->setChecked(true);
    opt_locales_circuitos = control<QRadioButton>(
        fra_datos, QStringLiteral("opt_locales_circuitos"), 240, 720, 3855, 255);
    opt_locales_circuitos->setText(QStringLiteral("Duplicar Locales y Circuitos"));
    opt_todo = control<QRadioButton>(fra_datos, QStringLiteral("opt_todo"), 240, 1080, 3855, 255);
    opt_todo->setText(QStringLiteral("Duplicar Locales, Circuitos y Presupuesto"));
    opt_todo->setVisible(false);

    lbl_pb = etiqueta(this, QStringLiteral("lbl_pb"), QStringLiteral("Progreso"), 840, 4560, 2775);
    lbl_pb->setAlignment(Qt::AlignCenter);
    img_bombilla_sr = imagen(this, QStringLiteral("img_bombilla_sr"),
                             QStringLiteral("bombilla.jpg"), 3720, 4440, 375, 495);
    img_bombilla_sr->setToolTip(QStringLiteral("Clic para Ayuda"));
    img_bombilla_sr->installEventFilter(this);
    pb_duplicando =
        control<QProgressBar>(this, QStringLiteral("pb_duplicando"), 120, 5040, 4335, 375);
    pb_duplicando->setRange(0, 100);
    pb_duplicando->setValue(0);

    cmd_cancelar = boton_con_imagen(this, QStringLiteral("cmd_cancelar"), QStringLiteral("Salir"),
                                    QStringLiteral("salir.jpg"), 120, 5640, 1335, 975);
    cmd_duplicar =
        boton_con_imagen(this, QStringLiteral("cmd_duplicar"), QStringLiteral("Duplicar"),
                         QStringLiteral("duplicar.jpg"), 1620, 5640, 1335, 975);
    cmd_otras = control<QPushButton>(this, QStringLiteral("cmd_otras"), 3120, 5640, 1335, 975);
    cmd_otras->setText(QStringLiteral("Otras opciones"));

    connect(cmd_cancelar, &QToolButton::clicked, this, [this] { cerrar(); });
    connect(cmd_duplicar, &QToolButton::clicked, this, [this] { duplicar_click(); });
    connect(cmd_otras, &QPushButton::clicked, this, [this] { otras_click(); });
}

frm_duplicar::~frm_duplicar() = default;

void frm_duplicar::cerrar() {
    cerrar_ventana(this);
}

void frm_duplicar::closeEvent(QCloseEvent* ev) {
    if (instancia() == this) instancia() = nullptr;
    QWidget::closeEvent(ev);
}

bool frm_duplicar::eventFilter(QObject* o, QEvent* ev) {
    if (o == txt_nproyecto_destino && ev->type() == QEvent::FocusIn) {
        // After the click that gave the focus, so that typing replaces the number.
        QMetaObject::invokeMethod(txt_nproyecto_destino, &QLineEdit::selectAll,
                                  Qt::QueuedConnection);
    } else if (o == img_bombilla_sr && ev->type() == QEvent::MouseButtonRelease) {
        mensaje(QStringLiteral("Esta pantalla da la posibilidad de duplicar únicamente los "
                               "locales para poder modificar los circuitos de suelo radiante o "
                               "duplicar un proyecto completo."),
                Icono::informacion, titulo);
    }
    return QWidget::eventFilter(o, ev);
}

bool frm_duplicar::existe_nproyecto_destino() const {
    return duplicacion::comprobar_copia(
               estado().cadena_conexion_datos, lbl_nproyecto_origen->text(),
               txt_nproyecto_destino->text()) == duplicacion::Rechazo::numero_existente;
}

void frm_duplicar::duplicar_click() {
    using duplicacion::Datos;
    using duplicacion::Rechazo;
    const QString cadena = estado().cadena_conexion_datos;
    const QString origen = lbl_nproyecto_origen->text();
    // The number as it will be stored is the one shown and checked.
    const QString destino = normalizar_numero_proyecto(txt_nproyecto_destino->text());
    if (destino != txt_nproyecto_destino->text()) txt_nproyecto_destino->setText(destino);
    const Datos datos = opt_locales->isChecked()             ? Datos::locales
                        : opt_locales_circuitos->isChecked() ? Datos::locales_y_circuitos
                                                             : Datos::todo;
    // Each attempt starts from an empty bar: a refusal after a copy shows nothing done.
    pb_duplicando->setValue(0);
    try {
        const Rechazo r = duplicacion::comprobar_copia(cadena, origen, destino);
        if (r != Rechazo::ninguno) throw duplicacion::CopiaRechazada(r);
        const duplicacion::ResultadoCopia copia = duplicacion::duplicar_proyecto(
            cadena, origen, destino, datos, QDate::currentDate(), [this](int por_ciento) {
                pb_duplicando->setValue(por_ciento);
                pb_duplicando->repaint();
            });
        id_local_inicio = copia.id_local_inicio;
    } catch (const duplicacion::CopiaRechazada& e) {
        mensaje(duplicacion::mensaje_rechazo(e.rechazo()), Icono::exclamacion, titulo);
        if (e.rechazo() == Rechazo::numero_existente || e.rechazo() == Rechazo::numero_vacio)
            enlace::devolver_foco(txt_nproyecto_destino);
        return;
    } catch (const bd::ErrorBd& e) {
        pb_duplicando->setValue(0);
        avisar_error_bd(e);
        return;
    }
    mensaje(QStringLiteral("El proyecto ha sido duplicado con éxito"), Icono::informacion, titulo);
    releer_proyectos();
}

void frm_duplicar::otras_click() {
    frm_duplicar2* m = mostrar_frm_duplicar2();
    m->lbl_nproyecto_origen->setText(lbl_nproyecto_origen->text());
    cerrar();
}

QFont letra_numero() {
    QFont f(QStringLiteral("Tahoma"), 12);
    f.setBold(true);
    return f;
}

frm_duplicar* frm_duplicar_abierta() {
    return instancia().data();
}

frm_duplicar* mostrar_frm_duplicar(const QString& num_proyecto) {
    if (!instancia()) instancia() = new frm_duplicar;
    frm_duplicar* w = instancia();
    mostrar_ventana_hija_fija(w, ancho_ventana, alto_ventana);
    w->lbl_nproyecto_origen->setText(num_proyecto);
    w->txt_nproyecto_destino->setText(num_proyecto);
    return w;
}

}  // namespace calvidro
