#include "app/frm_menuppal.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>

#include "app/configuracion.h"
#include "app/mdi.h"
#include "catalogues/frm_clima.h"
#include "plataforma/escritorio.h"
#include "plataforma/imagenes.h"
#include "plataforma/ventanas.h"
#include "recorrido/paso_asistente.h"

namespace calvidro {

namespace {

QFont tahoma(double puntos) {
    QFont f;
    f.setFamilies(
        {QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    f.setPointSizeF(puntos);
    f.setBold(true);
    return f;
}

QLabel* etiqueta(QWidget* padre, const char* nombre, const QString& texto, const QFont& fuente,
                 const QString& color) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QLatin1String(nombre));
    l->setFont(fuente);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }"
                                    "QLabel:disabled { color: #808080; }")
                         .arg(color));
    return l;
}

QPushButton* boton(QWidget* padre, const char* nombre, int izquierda, int arriba) {
    auto* b = new QPushButton(padre);
    b->setObjectName(QLatin1String(nombre));
    colocar(b, izquierda, arriba, 615, 615);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// A missing picture leaves the button without one.
void poner_imagen(QPushButton* b, const QString& archivo) {
    const QPixmap p = cargar_imagen(archivo);
    if (p.isNull()) return;
    b->setIcon(QIcon(p));
    b->setIconSize(p.size().boundedTo(b->size() - QSize(6, 6)));
}

}  // namespace

frm_menuppal::frm_menuppal(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_menuppal"));
    // The menu is where the user starts, no dialog a stray Escape should close.
    escape_no_cierra(this);
    setWindowTitle(QString());
    setWindowIcon(cargar_icono("zorv.ico"));
    setFixedSize(twips(8295), twips(4440));  // client area; the frame comes on top
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, Qt::white);
    setPalette(fondo);

    auto* shp_izquierda = new QFrame(this);
    shp_izquierda->setObjectName(QStringLiteral("shp_izquierda"));
    shp_izquierda->setStyleSheet(QStringLiteral("background: #E0E0E0; border: none;"));
    colocar(shp_izquierda, 0, 360, 4335, 4095);
    auto* shp_derecha = new QFrame(this);
    shp_derecha->setObjectName(QStringLiteral("shp_derecha"));
    shp_derecha->setStyleSheet(QStringLiteral("background: #404040; border: 1px solid white;"));
    colocar(shp_derecha, 4200, 360, 4215, 4095);

    lbl_titulo = new QLabel(QStringLiteral("Menú Principal"), this);
    lbl_titulo->setObjectName(QStringLiteral("lbl_titulo"));
    QFont titulo(QStringLiteral("Arial"), 18);
    titulo.setBold(true);
    lbl_titulo->setFont(titulo);
    lbl_titulo->setAlignment(Qt::AlignCenter);
    lbl_titulo->setStyleSheet(QStringLiteral("color: black; background: white;"));
    colocar(lbl_titulo, 0, 0, 8295, 495);

    const QFont izquierda = tahoma(9);
    const QFont derecha = tahoma(9.75);
    const QString negro = QStringLiteral("black");
    const QString blanco = QStringLiteral("white");
    const QString empresa = configuracion::empresa_corta();

    cmd_nuevo = boton(this, "cmd_nuevo", 360, 840);
    cmd_cargar = boton(this, "cmd_cargar", 360, 1680);
    cmd_crearpresup = boton(this, "cmd_crearpresup", 360, 2520);
    cmd_verpresup = boton(this, "cmd_verpresup", 360, 3360);
    cmd_materiales = boton(this, "cmd_materiales", 4800, 840);
    cmd_linkedin = boton(this, "cmd_linkedin", 4800, 1680);
    cmd_fb = boton(this, "cmd_fb", 4800, 2520);
    cmd_youtube = boton(this, "cmd_youtube", 4800, 3360);

    lbl_nuevo = etiqueta(this, "lbl_nuevo", QStringLiteral("Nuevo cálculo "), izquierda, negro);
    lbl_cargar =
        etiqueta(this, "lbl_cargar", QStringLiteral("Abrir cálculo existente"), izquierda, negro);
    lbl_crearpresup = etiqueta(this, "lbl_crearpresup",
                               QStringLiteral("Nuevo presupuesto (sin cálculo)"), izquierda, negro);
    lbl_verpresup = etiqueta(this, "lbl_verpresup", QStringLiteral("Abrir presupuesto existente"),
                             izquierda, negro);
    colocar(lbl_nuevo, 1215, 840, 2925, 615);
    colocar(lbl_cargar, 1215, 1680, 2925, 615);
    colocar(lbl_crearpresup, 1215, 2520, 2925, 615);
    colocar(lbl_verpresup, 1215, 3360, 2925, 615);

    lbl_materiales =
        etiqueta(this, "lbl_materiales", QStringLiteral("Consultar Tarifa 2024"), derecha, blanco);
    lbl_materiales->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    lbl_materiales2 = etiqueta(this, "lbl_materiales2", QStringLiteral("válida desde 01.01.2024"),
                               tahoma(8.25), blanco);
    lbl_materiales2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbl_linkedin =
        etiqueta(this, "lbl_linkedin", empresa + QStringLiteral(" en Linkedin"), derecha, blanco);
    lbl_fb = etiqueta(this, "lbl_fb", empresa + QStringLiteral(" en Facebook"), derecha, blanco);
    lbl_youtube =
        etiqueta(this, "lbl_youtube", empresa + QStringLiteral(" en YouTube"), derecha, blanco);
    colocar(lbl_materiales, 5655, 840, 2520, 330);
    colocar(lbl_materiales2, 5655, 1170, 2520, 285);
    colocar(lbl_linkedin, 5655, 1680, 2520, 615);
    colocar(lbl_fb, 5655, 2520, 2520, 615);
    colocar(lbl_youtube, 5655, 3360, 2520, 615);

    cmd_salir = boton(this, "cmd_salir", 4800, 4200);
    cmd_salir->hide();
    lbl_salir = etiqueta(this, "lbl_salir", QStringLiteral("Salir"), derecha, blanco);
    colocar(lbl_salir, 5655, 4200, 2520, 615);
    lbl_salir->hide();
    Command1 = new QPushButton(QStringLiteral("BD Clima"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    colocar(Command1, 360, 4560, 1215, 375);
    Command1->hide();
    img_logo = new QLabel(this);
    img_logo->setObjectName(QStringLiteral("img_logo"));
    img_logo->hide();
    img_logo_menu = new QLabel(this);
    img_logo_menu->setObjectName(QStringLiteral("img_logo_menu"));
    img_logo_menu->hide();

    poner_imagen(cmd_nuevo, QStringLiteral("nuevolocal.jpg"));
    poner_imagen(cmd_cargar, QStringLiteral("abrir.jpg"));
    poner_imagen(cmd_crearpresup, QStringLiteral("nuevolocal.jpg"));
    poner_imagen(cmd_verpresup, QStringLiteral("abrir.jpg"));
    poner_imagen(cmd_materiales, QStringLiteral("informe.jpg"));
    poner_imagen(cmd_linkedin, QStringLiteral("linkedin.jpg"));
    poner_imagen(cmd_fb, QStringLiteral("fb.jpg"));
    poner_imagen(cmd_youtube, QStringLiteral("yt.jpg"));
    img_logo->setPixmap(cargar_imagen(QStringLiteral("logozorv2.jpg")));
    img_logo_menu->setPixmap(cargar_imagen(QStringLiteral("logozorvmenu.jpg")));

    connect(cmd_nuevo, &QPushButton::clicked, this,
            [this] { entrada_proyecto(modo_crear_proyecto); });
    connect(cmd_cargar, &QPushButton::clicked, this,
            [this] { entrada_proyecto(modo_cargar_proyecto); });
    connect(cmd_crearpresup, &QPushButton::clicked, this,
            [this] { entrada_proyecto(modo_crear_presupuesto); });
    connect(cmd_verpresup, &QPushButton::clicked, this,
            [this] { entrada_proyecto(modo_ver_presupuesto); });
    // The main menu stays open beside the catalogue.
    connect(cmd_materiales, &QPushButton::clicked, this, [] { mostrar_catalogo_materiales(); });
    connect(Command1, &QPushButton::clicked, this, [] { mostrar_frm_clima(); });
    connect(cmd_linkedin, &QPushButton::clicked, this,
            [] { abrir_web(configuracion::web_linkedin()); });
    connect(cmd_fb, &QPushButton::clicked, this, [] { abrir_web(configuracion::web_facebook()); });
    connect(cmd_youtube, &QPushButton::clicked, this,
            [] { abrir_web(configuracion::web_youtube()); });

    // A caption opens what its picture button opens.
    const std::pair<QLabel*, QPushButton*> pies[] = {
        {lbl_nuevo, cmd_nuevo},
        {lbl_cargar, cmd_cargar},
        {lbl_crearpresup, cmd_crearpresup},
        {lbl_verpresup, cmd_verpresup},
        {lbl_materiales, cmd_materiales},
        {lbl_materiales2, cmd_materiales},
        {lbl_linkedin, cmd_linkedin},
        {lbl_fb, cmd_fb},
        {lbl_youtube, cmd_youtube},
    };
    for (const auto& [pie, b] : pies) {
        botones_de_pies_.insert(pie, b);
        pie->installEventFilter(this);
    }

    actualizar_accesos();
}

bool frm_menuppal::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
        const auto* raton = static_cast<QMouseEvent*>(e);
        auto* pie = qobject_cast<QLabel*>(o);
        QPushButton* b = botones_de_pies_.value(pie);
        if (b && raton->button() == Qt::LeftButton &&
            pie->rect().contains(raton->position().toPoint())) {
            if (b->isEnabled()) b->click();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void frm_menuppal::actualizar_accesos() {
    const bool proyectos = hay_entrada_proyecto();
    for (QPushButton* b : {cmd_nuevo, cmd_cargar, cmd_crearpresup, cmd_verpresup})
        b->setEnabled(proyectos);
    cmd_materiales->setEnabled(hay_catalogo_materiales());
    // A page without a configured address has nothing to open.
    cmd_linkedin->setEnabled(!configuracion::web_linkedin().isEmpty());
    cmd_fb->setEnabled(!configuracion::web_facebook().isEmpty());
    cmd_youtube->setEnabled(!configuracion::web_youtube().isEmpty());
    // A caption looks as usable as its button.
    for (auto it = botones_de_pies_.cbegin(); it != botones_de_pies_.cend(); ++it) {
        it.key()->setEnabled(it.value()->isEnabled());
        it.key()->setCursor(it.value()->isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

void frm_menuppal::mostrar() {
    const bool ya_abierto = marco_de(this) != nullptr;
    QMdiSubWindow* marco = mostrar_ventana_hija(this, 8385, 4680);
    if (ya_abierto || !marco) return;
    // A tool window: a close box and no caption, minimise or maximise button.
    marco->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    const QMargins m = marco->contentsMargins();
    marco->setFixedSize(size().grownBy(m));
    centrar_en_mdi(this);
}

void frm_menuppal::closeEvent(QCloseEvent* e) {
    cerrado_ = true;
    QWidget::closeEvent(e);
}

void frm_menuppal::entrada_proyecto(const QString& modo) {
    // Asked before the menu closes, so that No leaves everything as it was.
    if (!dejar_pasos_abiertos()) return;
    cerrar_ventana(this);
    entrar_en_proyecto(modo);
}

}  // namespace calvidro
