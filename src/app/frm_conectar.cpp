#include "app/frm_conectar.h"

#include <QCloseEvent>
#include <QDir>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include "app/mdi.h"
#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/carpeta_conectada.h"
#include "data/estado.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/rutas.h"
#include "plataforma/ventanas.h"
#include "recorrido/paso_asistente.h"

namespace calvidro {

namespace {

constexpr int ancho_ventana = 9840;  // twips
constexpr int alto_ventana = 5460;   // twips, title bar included
constexpr int alto_titulo = 420;     // twips taken by the title bar and the borders

const QString titulo_conexion = QStringLiteral("Conexion");

QPointer<frm_conectar>& instancia() {
    static QPointer<frm_conectar> w;
    return w;
}

// The network folder chosen last in this run: the folder dialog opens there.
QString& ultima_carpeta_red() {
    static QString c;
    return c;
}

QToolButton* boton_eleccion(QWidget* padre, const char* nombre, const QString& texto, int arriba) {
    QToolButton* b = boton_con_imagen(padre, QString::fromLatin1(nombre), texto,
                                      QStringLiteral("conectar.jpg"), 240, arriba, 9000, 1000);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QFont f = b->font();
    f.setPointSize(10);
    f.setBold(true);
    b->setFont(f);
    return b;
}

// The folder's own name; the whole path for a root folder, which has none.
QString nombre_carpeta(const QString& carpeta) {
    const QString nombre = QDir(carpeta).dirName();
    return nombre.isEmpty() ? QDir::toNativeSeparators(carpeta) : nombre;
}

}  // namespace

frm_conectar::frm_conectar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_conectar"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A window of its own over the main window, never in the taskbar, without minimise
    // or maximise boxes.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Elegir Base de datos"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFixedSize(twips(ancho_ventana), twips(alto_ventana - alto_titulo));

    Frame1 = control<QFrame>(this, QStringLiteral("Frame1"), 120, 60, 9480, 2940);
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setFrameShadow(QFrame::Sunken);
    img_logo = imagen(Frame1, QStringLiteral("img_logo"), QStringLiteral("logozorv.jpg"), 240, 240,
                      2040, 810);
    lbl_atencion = etiqueta(Frame1, QStringLiteral("lbl_atencion"), QStringLiteral("ATENCIÓN"),
                            2400, 240, 6840, 300);
    QFont negrita = lbl_atencion->font();
    negrita.setBold(true);
    negrita.setPointSize(11);
    lbl_atencion->setFont(negrita);
    lbl_atencion->setAlignment(Qt::AlignCenter);
    lbl_aviso = etiqueta(Frame1, QStringLiteral("lbl_aviso"),
                         QStringLiteral("Conectar primero a la base de datos propia. Si después "
                                        "se desea cambiar de base de datos, utilizar ARCHIVO - "
                                        "CONECTAR A..."),
                         2400, 600, 6840, 600);
    lbl_aviso->setAlignment(Qt::AlignCenter);
    lbl_aviso->setWordWrap(true);
    cmd_red = boton_eleccion(Frame1, "cmd_red",
                             QStringLiteral("Conectar a Base de Datos EN RED..."), 1800);

    Frame2 = control<QFrame>(this, QStringLiteral("Frame2"), 120, 3120, 9480, 1260);
    Frame2->setFrameShape(QFrame::Box);
    Frame2->setFrameShadow(QFrame::Sunken);
    cmd_local = boton_eleccion(Frame2, "cmd_local",
                               QStringLiteral("Conectar a TU Base de Datos LOCAL"), 130);
    cmd_cancelar = control<QPushButton>(this, QStringLiteral("cmd_cancelar"), 9840 - 120 - 1575,
                                        4500, 1575, 420);
    cmd_cancelar->setText(QStringLiteral("Cancelar"));

    connect(cmd_red, &QToolButton::clicked, this, &frm_conectar::red_click);
    connect(cmd_local, &QToolButton::clicked, this, &frm_conectar::local_click);
    connect(cmd_cancelar, &QPushButton::clicked, this, &QWidget::close);
}

void frm_conectar::closeEvent(QCloseEvent* ev) {
    // Without any database the program has nothing to work on.
    if (sale_desde_x && estado().cadena_conexion_datos.isEmpty()) {
        avisar_rechazo(
            QStringLiteral("Para continuar, es necesario conectarse a una base de datos."));
        ev->ignore();
        return;
    }
    ev->accept();
}

void frm_conectar::red_click() {
    QString inicial = ultima_carpeta_red();
    if (inicial.isEmpty()) inicial = carpeta_conectada();
    const QString carpeta = dialogo_elegir_carpeta(
        QStringLiteral("Carpeta de la base de datos en red (con datos.db y materiales.db)"),
        inicial);
    if (carpeta.isEmpty()) return;
    ultima_carpeta_red() = carpeta;
    const QString nombre = nombre_carpeta(carpeta);
    elegir(carpeta,
           QStringLiteral("Se ha conectado a la base de datos de ") + nombre +
               QStringLiteral(" con éxito."),
           QStringLiteral("Conectado a ") + nombre + QStringLiteral(" (Red)"));
}

void frm_conectar::local_click() {
    elegir(carpeta_datos_local(),
           QStringLiteral("Se ha conectado a tu base de datos LOCAL con éxito."),
           QStringLiteral("Conectado a tu BD LOCAL"));
}

void frm_conectar::elegir(const QString& carpeta, const QString& texto_exito,
                          const QString& texto_panel) {
    // The open steps would go on writing their project's rows into the other database,
    // where the number may belong to another project.
    if (!es_carpeta_conectada(carpeta) && !pasos_abiertos().empty()) {
        mensaje(QStringLiteral("Hay un proyecto abierto. Ciérrelo antes de conectarse a otra "
                               "base de datos, para que sus datos no se guarden en la base de "
                               "datos equivocada."),
                Icono::exclamacion, titulo_conexion);
        return;
    }
    try {
        conectar_carpeta(carpeta);
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e, Icono::exclamacion, titulo_conexion);
        return;
    }
    sale_desde_x = false;
    close();
    mensaje(texto_exito, Icono::informacion, titulo_conexion);
    if (MDI* m = MDI::instancia()) {
        m->texto_panel(6, texto_panel);
        m->mostrar_menu_principal();
    }
}

frm_conectar* frm_conectar_abierta() {
    return instancia().data();
}

frm_conectar* mostrar_frm_conectar() {
    frm_conectar* w = instancia();
    if (!w) {
        w = new frm_conectar(MDI::instancia());
        instancia() = w;
        // Centred on the screen, not in the main window.
        const QScreen* pantalla =
            w->parentWidget() ? w->parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (pantalla) {
            const QRect libre = pantalla->availableGeometry();
            w->move(libre.topLeft() + posicion_centrada(libre.size(), w->size()));
        }
    }
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

}  // namespace calvidro
