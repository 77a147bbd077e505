#include "app/frm_datosusuario.h"

#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include "app/datos_usuario.h"
#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/estado.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/ventanas.h"
#include "reports/datos_instalador.h"

namespace calvidro {

namespace {

constexpr int ancho_ventana = 6225;  // twips
constexpr int alto_ventana = 7935;   // twips

const QString titulo_datos = QStringLiteral("Datos de Usuario");
const QString titulo_aviso = QStringLiteral("Advertencia");

QPointer<frm_datosusuario>& instancia() {
    static QPointer<frm_datosusuario> w;
    return w;
}

QLineEdit* caja(QWidget* padre, const char* nombre, int l, int t, int ancho) {
    QLineEdit* c = caja_entrada(padre, QString::fromLatin1(nombre), l, t, ancho, 315);
    c->setFont(QFont(QStringLiteral("Tahoma"), 9));
    return c;
}

QPushButton* boton(QWidget* padre, const char* nombre, const QString& texto, int l) {
    auto* b = control<QPushButton>(padre, QString::fromLatin1(nombre), l, 4800, 1575, 375);
    b->setText(texto);
    return b;
}

}  // namespace

frm_datosusuario::frm_datosusuario(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_datosusuario"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Datos de usuario"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));

    Label6 = etiqueta(this, QStringLiteral("Label6"),
                      QStringLiteral("Los datos que se introduzcan en esta pantalla, aparecerán "
                                     "en los informes que se generen."),
                      120, 120, 5835, 615);
    Label6->setAlignment(Qt::AlignCenter);
    Label6->setWordWrap(true);

    Label3 = etiqueta(this, QStringLiteral("Label3"), QStringLiteral("Nombre de la empresa:"), 240,
                      840, 5715);
    txt_empresacli = caja(this, "txt_empresacli", 240, 1080, 5715);
    Label4 =
        etiqueta(this, QStringLiteral("Label4"), QStringLiteral("Dirección:"), 240, 1560, 5715);
    txt_direccioncli = caja(this, "txt_direccioncli", 240, 1800, 5715);
    Label1 =
        etiqueta(this, QStringLiteral("Label1"), QStringLiteral("Población:"), 240, 2280, 2775);
    txt_poblacioncli = caja(this, "txt_poblacioncli", 240, 2520, 2775);
    Label2 =
        etiqueta(this, QStringLiteral("Label2"), QStringLiteral("Provincia:"), 3180, 2280, 2775);
    txt_provinciacli = caja(this, "txt_provinciacli", 3180, 2520, 2775);
    Label5 = etiqueta(this, QStringLiteral("Label5"), QStringLiteral("Teléfono de contacto:"), 240,
                      3000, 2775);
    txt_telefonocli = caja(this, "txt_telefonocli", 240, 3240, 2775);
    for (QLineEdit* c :
         {txt_empresacli, txt_direccioncli, txt_poblacioncli, txt_provinciacli, txt_telefonocli})
        c->installEventFilter(this);

    lbl_logotipo = etiqueta(this, QStringLiteral("lbl_logotipo"),
                            QStringLiteral("LOGOTIPO DE EMPRESA"), 240, 3840, 2250);
    img_logocliente =
        control<QLabel>(this, QStringLiteral("img_logocliente"), 240, 4080, 2250, 900);
    img_logocliente->setScaledContents(true);
    img_logocliente->setFrameShape(QFrame::Box);
    Label7 = etiqueta(this, QStringLiteral("Label7"),
                      QStringLiteral("Imagen en formato jpg. Tamaño recomendado: 150 pixels ancho "
                                     "x 60 pixels alto"),
                      2640, 4080, 3315, 615);
    Label7->setWordWrap(true);
    cmd_examinar = boton(this, "cmd_examinar", QStringLiteral("Examinar PC"), 2640);
    cmd_quitarimagen = boton(this, "cmd_quitarimagen", QStringLiteral("Quitar imagen"), 4380);

    Frame1 = control<QFrame>(this, QStringLiteral("Frame1"), 120, 5520, 5835, 1455);
    Frame1->setFrameShape(QFrame::StyledPanel);
    cmd_aceptar = boton_con_imagen(Frame1, QStringLiteral("cmd_aceptar"), QStringLiteral("Aceptar"),
                                   QStringLiteral("ok.jpg"), 240, 240, 1335, 975);
    cmd_cancelar =
        boton_con_imagen(Frame1, QStringLiteral("cmd_cancelar"), QStringLiteral("Cancelar"),
                         QStringLiteral("eliminar_bd_sr.jpg"), 5835 - 240 - 1335, 240, 1335, 975);

    connect(cmd_examinar, &QPushButton::clicked, this, [this] { examinar_click(); });
    connect(cmd_quitarimagen, &QPushButton::clicked, this, [this] { quitarimagen_click(); });
    connect(cmd_aceptar, &QToolButton::clicked, this, [this] { aceptar_click(); });
    connect(cmd_cancelar, &QToolButton::clicked, this, [this] { cancelar_click(); });

    cargar();
}

frm_datosusuario::~frm_datosusuario() = default;

// A row that cannot be read leaves the window empty: it still opens.
void frm_datosusuario::cargar() {
    try {
        leido_ = leer_datos_usuario(estado().cadena_conexion_datos);
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        leido_.reset();
    }
    const DatosUsuario d = leido_ ? datos_usuario_de(*leido_) : DatosUsuario{};
    archivo_origen = d.logo_cliente;
    img_logocliente->setPixmap(sin_logo(archivo_origen) ? QPixmap()
                                                        : cargar_imagen_ruta(archivo_origen));
    txt_empresacli->setText(d.empresa_cliente);
    txt_direccioncli->setText(d.direccion_cliente);
    txt_poblacioncli->setText(d.poblacion_cliente);
    txt_provinciacli->setText(d.provincia_cliente);
    txt_telefonocli->setText(d.telefono_cliente);
    cargados_ = mostrados();
}

void frm_datosusuario::examinar_click() {
    const QString ruta = dialogo_abrir_archivo(QStringLiteral("Elija una imagen corporativa."),
                                               QStringLiteral("Archivos de imagen (*.jpg *.jpeg)"));
    if (ruta.isEmpty()) {
        mensaje(QStringLiteral("No se ha seleccionado ninguna imagen corporativa."),
                Icono::exclamacion, titulo_aviso);
        return;
    }
    const QPixmap logo = cargar_imagen_ruta(ruta);
    if (logo.isNull()) {
        mensaje(QStringLiteral("El archivo %1 no es una imagen que se pueda leer. Se mantiene la "
                               "imagen corporativa anterior.")
                    .arg(QDir::toNativeSeparators(ruta)),
                Icono::exclamacion, titulo_aviso);
        return;
    }
    archivo_origen = ruta;
    img_logocliente->setPixmap(logo);
}

void frm_datosusuario::quitarimagen_click() {
    archivo_origen.clear();
    img_logocliente->setPixmap(QPixmap());
    mensaje(QStringLiteral("No se incluirá ninguna imagen corporativa en los informes"),
            Icono::exclamacion, titulo_aviso);
}

DatosUsuario frm_datosusuario::mostrados() const {
    return {txt_empresacli->text(),   txt_direccioncli->text(), txt_poblacioncli->text(),
            txt_provinciacli->text(), txt_telefonocli->text(),  archivo_origen};
}

void frm_datosusuario::aceptar_click() {
    const DatosUsuario d = mostrados();
    try {
        guardar_datos_usuario(estado().cadena_conexion_datos, leido_, d);
    } catch (const bd::ErrorConcurrencia& e) {
        avisar_error_bd(e, Icono::exclamacion, titulo_datos);
        cargar();
        return;
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        return;
    }
    mensaje(QStringLiteral("Los datos de usuario se han guardado con éxito."), Icono::informacion,
            titulo_datos);
    cerrar();
}

void frm_datosusuario::cancelar_click() {
    if (mostrados() != cargados_)
        mensaje(QStringLiteral("Los cambios realizados no se guardarán."), Icono::informacion,
                titulo_datos);
    cerrar();
}

void frm_datosusuario::cerrar() {
    cerrar_ventana(this);
}

void frm_datosusuario::closeEvent(QCloseEvent* ev) {
    if (instancia() == this) instancia() = nullptr;
    QWidget::closeEvent(ev);
}

bool frm_datosusuario::eventFilter(QObject* o, QEvent* ev) {
    if (ev->type() == QEvent::FocusIn)
        if (auto* c = qobject_cast<QLineEdit*>(o))
            // After the click that gave the focus, so that typing replaces the text.
            QMetaObject::invokeMethod(c, &QLineEdit::selectAll, Qt::QueuedConnection);
    return QWidget::eventFilter(o, ev);
}

frm_datosusuario* frm_datosusuario_abierta() {
    return instancia();
}

frm_datosusuario* mostrar_frm_datosusuario() {
    if (frm_datosusuario* w = instancia()) {
        mostrar_ventana_hija_fija(w, ancho_ventana, alto_ventana);
        return w;
    }
    auto* w = new frm_datosusuario;
    instancia() = w;
    if (QMdiSubWindow* marco = mostrar_ventana_hija(w, ancho_ventana, alto_ventana)) {
        fijar_borde(marco, false);  // only "Aceptar" and "Cancelar" close it
        centrar_en_mdi(w);
    }
    return w;
}

}  // namespace calvidro
