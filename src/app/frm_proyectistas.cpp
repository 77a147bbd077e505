#include "app/frm_proyectistas.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>

#include "app/frm_nuevo.h"
#include "app/proyectistas.h"
#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/ventanas.h"

namespace calvidro {

namespace {

constexpr int ancho_ventana = 4800;  // twips
constexpr int alto_ventana = 3600;   // twips

QPointer<frm_proyectistas>& instancia() {
    static QPointer<frm_proyectistas> w;
    return w;
}

const QString titulo_nuevo = QStringLiteral("Nuevo Proyectista");

void error_bd(const bd::ErrorBd& e) {
    avisar_error_bd(e);
}

QPushButton* boton(QWidget* padre, const char* nombre, const QString& texto, int l) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    colocar(b, l, 2280, 1215, 495);
    return b;
}

}  // namespace

frm_proyectistas::frm_proyectistas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_proyectistas"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Listado Proyectistas"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));

    ado_proyectistas = new enlace::OrigenDatos(this);
    ado_proyectistas->setObjectName(QStringLiteral("ado_proyectistas"));

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    colocar(Frame1, 120, 60, 4455, 2955);

    Label10 = new QLabel(QStringLiteral("Proyectistas:"), Frame1);
    Label10->setObjectName(QStringLiteral("Label10"));
    colocar(Label10, 240, 180, 1935, 255);
    dlst_proyectistas = new QListView(Frame1);
    dlst_proyectistas->setObjectName(QStringLiteral("dlst_proyectistas"));
    dlst_proyectistas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    colocar(dlst_proyectistas, 240, 480, 2535, 1620);
    img_logo = new QLabel(Frame1);
    img_logo->setObjectName(QStringLiteral("img_logo"));
    img_logo->setScaledContents(true);
    colocar(img_logo, 2895, 480, 1410, 615);

    cmd_nuevoproyectista = boton(Frame1, "cmd_nuevoproyectista", QStringLiteral("&Nuevo"), 240);
    cmd_eliminarproyectista =
        boton(Frame1, "cmd_eliminarproyectista", QStringLiteral("&Eliminar"), 1560);
    cmd_asignar = boton(Frame1, "cmd_asignar", QStringLiteral("&Seleccionar"), 2880);
    cmd_asignar->setDefault(true);

    connect(cmd_nuevoproyectista, &QPushButton::clicked, this, [this] { nuevo_click(); });
    connect(cmd_eliminarproyectista, &QPushButton::clicked, this, [this] { eliminar_click(); });
    connect(cmd_asignar, &QPushButton::clicked, this, [this] { asignar_click(); });

    enlace::enlazar_lista(dlst_proyectistas, ado_proyectistas, QStringLiteral("nombre"));
    rellenar_proyectistas();
    img_logo->setPixmap(cargar_imagen(QStringLiteral("logozorv.jpg")));
}

frm_proyectistas::~frm_proyectistas() = default;

void frm_proyectistas::rellenar_proyectistas() {
    ado_proyectistas->establecer_consulta(estado().cadena_conexion_datos, sql_proyectistas());
    try {
        ado_proyectistas->reconsultar();
    } catch (const bd::ErrorBd& e) {
        error_bd(e);
    }
}

bool frm_proyectistas::existe_proyectista() const {
    return calvidro::existe_proyectista(estado().cadena_conexion_datos, nuevoproyectista);
}

void frm_proyectistas::cerrar() {
    cerrar_ventana(this);
}

void frm_proyectistas::closeEvent(QCloseEvent* ev) {
    if (instancia() == this) instancia() = nullptr;
    QWidget::closeEvent(ev);
}

void frm_proyectistas::keyPressEvent(QKeyEvent* ev) {
    // "Seleccionar" is the window's default button.
    if (ev->key() == Qt::Key_Return || ev->key() == Qt::Key_Enter) {
        cmd_asignar->click();
        return;
    }
    QWidget::keyPressEvent(ev);
}

void frm_proyectistas::nuevo_click() {
    const std::optional<QString> nombre =
        caja_entrada(QStringLiteral("Introduce el nombre del nuevo proyectista."), titulo_nuevo);
    // Cancelled: nothing to add, nothing to say.
    if (!nombre) return;
    nuevoproyectista = *nombre;
    QString motivo;
    try {
        motivo = anadir_proyectista(estado().cadena_conexion_datos, nuevoproyectista);
    } catch (const bd::ErrorBd& e) {
        error_bd(e);
        return;
    }
    if (!motivo.isEmpty()) {
        mensaje(motivo, Icono::informacion, titulo_nuevo);
        return;
    }
    mensaje(QStringLiteral("Nuevo proyectista añadido con éxito"), Icono::informacion,
            titulo_nuevo);
    rellenar_proyectistas();
    const int fila = ado_proyectistas->buscar(QStringLiteral("nombre"), nuevoproyectista);
    if (fila >= 0) ado_proyectistas->ir_a(fila);
}

void frm_proyectistas::eliminar_click() {
    if (!ado_proyectistas->hay_fila()) return;
    const QString nombre = ado_proyectistas->texto(QStringLiteral("nombre"));
    if (!pregunta_si_no_defecto_no(QStringLiteral("El proyectista ") + nombre +
                                       QStringLiteral(" va a ser eliminado. ¿Continuar?"),
                                   QStringLiteral("Eliminar Proyectista"), Icono::exclamacion))
        return;
    try {
        eliminar_proyectista(estado().cadena_conexion_datos, nombre);
    } catch (const bd::ErrorBd& e) {
        error_bd(e);
        return;
    }
    cerrar();
}

void frm_proyectistas::asignar_click() {
    if (!ado_proyectistas->hay_fila()) return;
    const QString nombre = ado_proyectistas->texto(QStringLiteral("nombre"));
    estado().proyectista_proyecto = nombre;
    cerrar();
    // Only into a record open to editing: a project-data window closed meanwhile, or
    // only browsing stored projects, is left as it is.
    frm_nuevo* w = frm_nuevo_abierta();
    if (w && w->txt_proyectista->isEnabled()) w->txt_proyectista->setText(nombre);
}

frm_proyectistas* frm_proyectistas_abierta() {
    return instancia().data();
}

frm_proyectistas* mostrar_frm_proyectistas() {
    if (!instancia()) instancia() = new frm_proyectistas;
    mostrar_ventana_hija_fija(instancia(), ancho_ventana, alto_ventana);
    return instancia().data();
}

}  // namespace calvidro
