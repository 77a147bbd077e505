#include "app/mdi.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <vector>

#include "app/compactar.h"
#include "app/configuracion.h"
#include "app/frm_conectar.h"
#include "app/frm_datosusuario.h"
#include "app/frm_menuppal.h"
#include "catalogues/frm_calculapavimento.h"
#include "catalogues/frm_datospordefecto.h"
#include "catalogues/frm_k_coeficientes.h"
#include "catalogues/frm_pavimentos.h"
#include "catalogues/frm_tablaciudades.h"
#include "catalogues/frm_tipo_locales.h"
#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/estado.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/ventanas.h"
#include "plumbing/entrada_fontaneria.h"
#include "recorrido/paso_asistente.h"

namespace calvidro {

namespace {

QPointer<MDI>& instancia_actual() {
    static QPointer<MDI> m;
    return m;
}

EntradaProyecto& entrada_registrada() {
    static EntradaProyecto f;
    return f;
}

MostrarVentana& catalogo_registrado() {
    static MostrarVentana f;
    return f;
}

MostrarVentana& esquemas_registrados() {
    static MostrarVentana f;
    return f;
}

const QColor gris_oscuro(0x40, 0x40, 0x40);

// The client area: dark grey with the background picture centred at its own size (the
// main menu opens over its middle), cut at the edges when the area is smaller.
class AreaMdi final : public QMdiArea {
  public:
    explicit AreaMdi(QWidget* padre) : QMdiArea(padre), fondo_(cargar_imagen("img_mdi.jpg")) {
        setObjectName(QStringLiteral("area_mdi"));
        setBackground(gris_oscuro);
    }

  protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(viewport());
        p.fillRect(e->rect(), gris_oscuro);
        if (!fondo_.isNull())
            p.drawPixmap(posicion_centrada(viewport()->size(), fondo_.size()), fondo_);
    }

    void resizeEvent(QResizeEvent* e) override {
        QMdiArea::resizeEvent(e);
        viewport()->update();  // the picture is centred: the whole area moves
    }

  private:
    QPixmap fondo_;
};

// Keeps the caps-lock panel in step with the keyboard. Each key event reaches its window
// first, so it is counted once there.
// Until the first key the lock is taken as off.
class VigilanteMayusculas final : public QObject {
  public:
    VigilanteMayusculas(QLabel* panel, QObject* padre) : QObject(padre), panel_(panel) {
        x11_ = QGuiApplication::platformName() == QLatin1String("xcb");
        mostrar();
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* objeto, QEvent* e) override {
        if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) &&
            objeto->isWindowType()) {
            auto* tecla = static_cast<QKeyEvent*>(e);
            if (tecla->key() == Qt::Key_CapsLock) {
                if (e->type() == QEvent::KeyPress) activo_ = !activo_;
            } else if (x11_) {
                constexpr quint32 lock_mask = 0x2;  // X11 state bit of caps lock
                activo_ = (tecla->nativeModifiers() & lock_mask) != 0;
            }
            mostrar();
        }
        return false;
    }

  private:
    void mostrar() { panel_->setEnabled(activo_); }

    QLabel* panel_;
    bool activo_ = false;
    bool x11_ = false;
};

// Ctrl+A is also "Cargar Proyecto": a grid, a list or a text box with the focus takes it
// as select-all, so that selecting there never asks to leave the project.
class SeleccionarTodo final : public QObject {
  public:
    explicit SeleccionarTodo(QObject* padre) : QObject(padre) { qApp->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* objeto, QEvent* e) override {
        if (e->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(e)->matches(QKeySequence::SelectAll) && selecciona(objeto))
            e->accept();
        return false;
    }

  private:
    static bool selecciona(const QObject* objeto) {
        return qobject_cast<const QAbstractItemView*>(objeto) ||
               qobject_cast<const QLineEdit*>(objeto) ||
               qobject_cast<const QPlainTextEdit*>(objeto) ||
               qobject_cast<const QTextEdit*>(objeto);
    }
};

QString texto_acerca_de(const QString& version) {
    return QStringLiteral("Software Zorv Calvidro dedicado a ") + configuracion::empresa_corta() +
           QStringLiteral(". Versión ") + version;
}

}  // namespace

void establecer_entrada_proyecto(EntradaProyecto f) {
    entrada_registrada() = std::move(f);
    if (MDI* m = MDI::instancia()) m->actualizar_accesos();
}

bool hay_entrada_proyecto() {
    return static_cast<bool>(entrada_registrada());
}

void entrar_en_proyecto(const QString& modo) {
    if (!entrada_registrada()) return;
    // One project at a time: the steps of the open one close first, or nothing happens.
    if (!dejar_pasos_abiertos()) return;
    // As by the main menu's own buttons, the menu gives way to the project's windows; it
    // comes back when they are left.
    if (MDI* m = MDI::instancia())
        if (frm_menuppal* menu = m->menu_principal(); menu && !menu->cerrado())
            cerrar_ventana(menu);
    entrada_registrada()(modo);
}

void establecer_catalogo_materiales(MostrarVentana f) {
    catalogo_registrado() = std::move(f);
    if (MDI* m = MDI::instancia()) m->actualizar_accesos();
}

bool hay_catalogo_materiales() {
    return static_cast<bool>(catalogo_registrado());
}

void mostrar_catalogo_materiales() {
    if (catalogo_registrado()) catalogo_registrado()();
}

void establecer_ventana_esquemas(MostrarVentana f) {
    esquemas_registrados() = std::move(f);
    if (MDI* m = MDI::instancia()) m->actualizar_accesos();
}

bool hay_ventana_esquemas() {
    return static_cast<bool>(esquemas_registrados());
}

void mostrar_ventana_esquemas() {
    if (esquemas_registrados()) esquemas_registrados()();
}

MDI* MDI::instancia() {
    return instancia_actual().data();
}

MDI::MDI(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MDI"));
    setWindowTitle(titulo_programa());
    setWindowIcon(cargar_icono("zorv.ico"));

    area_ = new AreaMdi(this);
    setCentralWidget(area_);
    area_->viewport()->installEventFilter(this);
    establecer_area_mdi(area_);

    crear_menus();
    crear_barra_estado();
    new SeleccionarTodo(this);
    instancia_actual() = this;
    actualizar_accesos();
}

MDI::~MDI() {
    if (area_mdi() == area_) establecer_area_mdi(nullptr);
}

void MDI::crear_menus() {
    QMenuBar* barra = menuBar();
    auto nuevo_menu = [&](const char* nombre, const QString& titulo) {
        QMenu* m = barra->addMenu(titulo);
        m->setObjectName(QLatin1String(nombre));
        m->menuAction()->setObjectName(QLatin1String(nombre));
        return m;
    };
    auto item = [](QMenu* m, const char* nombre, const QString& texto,
                   const QKeySequence& atajo = {}) {
        QAction* a = m->addAction(texto);
        a->setObjectName(QLatin1String(nombre));
        if (!atajo.isEmpty()) a->setShortcut(atajo);
        a->setEnabled(false);  // until its window is wired
        return a;
    };

    archivo = nuevo_menu("archivo", QStringLiteral("Archivo"));
    conectar = item(archivo, "conectar", QStringLiteral("Conectar a..."));
    archivo->addSeparator();
    menu = item(archivo, "menu", QStringLiteral("Menú Principal"), QKeySequence("Ctrl+M"));
    archivo->addSeparator();
    nuevo = item(archivo, "nuevo", QStringLiteral("Nuevo Proyecto"), QKeySequence("Ctrl+N"));
    cargar = item(archivo, "cargar", QStringLiteral("Cargar Proyecto"), QKeySequence("Ctrl+A"));
    archivo->addSeparator();
    crearpresupuesto = item(archivo, "crearpresupuesto", QStringLiteral("Crear Presupuesto"));
    verpresupuesto = item(archivo, "verpresupuesto", QStringLiteral("Ver Presupuesto"));
    archivo->addSeparator();
    salir = item(archivo, "salir", QStringLiteral("Salir"));

    tablas = nuevo_menu("tablas", QStringLiteral("Ajustes"));
    clima = item(tablas, "clima", QStringLiteral("Datos Climáticos"));
    coeficientes = tablas->addMenu(QStringLiteral("Transmitancias"));
    coeficientes->setObjectName(QStringLiteral("coeficientes"));
    coeficientes->menuAction()->setObjectName(QStringLiteral("coeficientes"));
    k_muroext = item(coeficientes, "k_muroext", QStringLiteral("Muros Exteriores"));
    k_muroint = item(coeficientes, "k_muroint", QStringLiteral("Cerramientos Interiores"));
    k_suelos = item(coeficientes, "k_suelos", QStringLiteral("Suelos"));
    k_techos = item(coeficientes, "k_techos", QStringLiteral("Techos"));
    k_ventanas = item(coeficientes, "k_ventanas", QStringLiteral("Ventanas"));
    pavimentos = item(tablas, "pavimentos", QStringLiteral("Pavimentos"));
    tipolocales = item(tablas, "tipolocales", QStringLiteral("Tipologia de Locales"));
    tablas->addSeparator();
    datos_usuario = item(tablas, "datos_usuario", QStringLiteral("Datos de Usuario"));
    compactar = item(tablas, "compactar", QStringLiteral("Compactar Base de Datos"));

    bd_productos = nuevo_menu("bd_productos", QStringLiteral("Base de Datos"));
    bd_sr = item(bd_productos, "bd_sr", QStringLiteral("Productos Suelo Radiante"));
    bd_productos->addSeparator()->setVisible(false);
    ver_esquemas = item(bd_productos, "ver_esquemas", QStringLiteral("Esquemas Tipo"));
    ver_esquemas->setVisible(false);

    pordefecto = nuevo_menu("pordefecto", QStringLiteral("Valores por defecto"));
    coefpordefecto = item(pordefecto, "coefpordefecto", QStringLiteral("Configurar"));

    util = nuevo_menu("util", QStringLiteral("Utilidades"));
    calc_r = item(util, "calc_r", QStringLiteral("Calculadora de resistencias térmicas"));
    calc_d = item(util, "calc_d", QStringLiteral("Calculadora de diámetros fontanería"),
                  QKeySequence("Ctrl+D"));

    ayuda = nuevo_menu("ayuda", QStringLiteral("?"));
    acerca = item(ayuda, "acerca", QStringLiteral("Acerca de Calvidro"));

    MnuContextual = nuevo_menu("MnuContextual", QStringLiteral("Menu Contextual"));
    MnuContextual->menuAction()->setVisible(false);
    queesesto = item(MnuContextual, "queesesto", QStringLiteral("¿Qué es esto?"));

    menu->setEnabled(true);
    salir->setEnabled(true);
    acerca->setEnabled(true);
    queesesto->setEnabled(true);

    connect(menu, &QAction::triggered, this, [this] { mostrar_menu_principal(); });
    connect(nuevo, &QAction::triggered, this, [] { entrar_en_proyecto(modo_crear_proyecto); });
    connect(cargar, &QAction::triggered, this, [] { entrar_en_proyecto(modo_cargar_proyecto); });
    connect(crearpresupuesto, &QAction::triggered, this,
            [] { entrar_en_proyecto(modo_crear_presupuesto); });
    connect(verpresupuesto, &QAction::triggered, this,
            [] { entrar_en_proyecto(modo_ver_presupuesto); });
    // At once: no window is asked to close, nothing pending is saved.
    connect(salir, &QAction::triggered, this, [] { QCoreApplication::exit(0); });
    connect(bd_sr, &QAction::triggered, this, [] { mostrar_catalogo_materiales(); });
    connect(ver_esquemas, &QAction::triggered, this, [] { mostrar_ventana_esquemas(); });
    clima->setEnabled(true);
    connect(clima, &QAction::triggered, this, [] { mostrar_frm_tablaciudades(); });
    calc_d->setEnabled(true);
    connect(calc_d, &QAction::triggered, this, [] { mostrar_frm_calculadiametros(); });
    for (auto [a, c] :
         {std::pair{k_muroext, CatalogoK::muros_exteriores},
          std::pair{k_muroint, CatalogoK::muros_interiores}, std::pair{k_suelos, CatalogoK::suelos},
          std::pair{k_techos, CatalogoK::techos}, std::pair{k_ventanas, CatalogoK::ventanas}}) {
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [c] { mostrar_frm_k(c); });
    }
    pavimentos->setEnabled(true);
    connect(pavimentos, &QAction::triggered, this, [] { mostrar_frm_pavimentos(); });
    tipolocales->setEnabled(true);
    connect(tipolocales, &QAction::triggered, this, [] { mostrar_frm_tipo_locales(); });
    coefpordefecto->setEnabled(true);
    connect(coefpordefecto, &QAction::triggered, this, [] { mostrar_frm_datospordefecto(); });
    calc_r->setEnabled(true);
    connect(calc_r, &QAction::triggered, this, [] { mostrar_calculapavimento_desde_menu(); });
    datos_usuario->setEnabled(true);
    connect(datos_usuario, &QAction::triggered, this, [] { mostrar_frm_datosusuario(); });
    compactar->setEnabled(true);
    connect(compactar, &QAction::triggered, this, [] { compactar_click(); });
    conectar->setEnabled(true);
    connect(conectar, &QAction::triggered, this, [] { mostrar_frm_conectar(); });
    connect(acerca, &QAction::triggered, this, [this] { acerca_click(); });
    connect(queesesto, &QAction::triggered, this, [this] { queesesto_click(); });
}

void MDI::crear_barra_estado() {
    QStatusBar* barra = statusBar();
    barra->setObjectName(QStringLiteral("StatusBar"));
    barra->setFont(QFont(QStringLiteral("Arial"), 9));
    barra->setFixedHeight(twips(375));
    barra->setSizeGripEnabled(false);
    barra->setStyleSheet(QStringLiteral(
        "QStatusBar::item { border: none; }"
        "QLabel { border: 1px solid #b4b4b4; border-radius: 2px; background: #f9f9f9;"
        " padding: 0px 4px; margin: 2px 0px; font-family: Arial; font-size: 9pt; }"
        "QLabel:disabled { color: #a8a8a8; }"));

    const int anchos_twips[6] = {1200, 800, 800, 1440, 1440, 3000};
    for (int i = 0; i < 6; ++i) {
        auto* p = new QLabel(barra);
        p->setObjectName(QStringLiteral("panel%1").arg(i + 1));
        p->setMinimumWidth(twips(anchos_twips[i]));
        p->setAlignment(i < 3 ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
        barra->addWidget(p);
        paneles_[i] = p;
    }
    paneles_[2]->setText(QStringLiteral("MAYÚS"));
    paneles_[4]->setVisible(false);
    new VigilanteMayusculas(paneles_[2], this);

    reloj_ = new QTimer(this);
    reloj_->setInterval(1000);
    connect(reloj_, &QTimer::timeout, this, &MDI::actualizar_reloj);
    reloj_->start();
    actualizar_reloj();
}

void MDI::actualizar_reloj() {
    const QDateTime ahora = QDateTime::currentDateTime();
    paneles_[0]->setText(ahora.date().toString(QStringLiteral("dd/MM/yyyy")));
    paneles_[1]->setText(ahora.time().toString(QStringLiteral("HH:mm")));
}

void MDI::actualizar_accesos() {
    const bool proyectos = hay_entrada_proyecto();
    for (QAction* a : {nuevo, cargar, crearpresupuesto, verpresupuesto}) a->setEnabled(proyectos);
    bd_sr->setEnabled(hay_catalogo_materiales());
    ver_esquemas->setEnabled(hay_ventana_esquemas());
    if (menu_ppal_) menu_ppal_->actualizar_accesos();
}

QLabel* MDI::panel(int n) const {
    return n >= 1 && n <= 6 ? paneles_[n - 1] : nullptr;
}

QString MDI::texto_panel(int n) const {
    const QLabel* p = panel(n);
    return p ? p->text() : QString();
}

void MDI::texto_panel(int n, const QString& texto) {
    if (QLabel* p = panel(n)) p->setText(texto);
}

bool MDI::panel_visible(int n) const {
    const QLabel* p = panel(n);
    return p && !p->isHidden();
}

void MDI::panel_visible(int n, bool visible) {
    if (QLabel* p = panel(n)) p->setVisible(visible);
}

void MDI::arrancar() {
    // Without a window manager a maximised request is not honoured: start at full size.
    if (QScreen* pantalla = screen()) setGeometry(pantalla->availableGeometry());
    showMaximized();
    mostrar_menu_principal();
    centrar_en_mdi(menu_ppal_);
    tam_area_ = area_->viewport()->size();
}

frm_menuppal* MDI::menu_principal() const {
    return menu_ppal_.data();
}

frm_menuppal* MDI::mostrar_menu_principal() {
    if (!menu_ppal_ || menu_ppal_->cerrado()) menu_ppal_ = new frm_menuppal;
    menu_ppal_->mostrar();
    tam_area_ = area_->viewport()->size();
    return menu_ppal_;
}

void MDI::acerca_click() {
    try {
        const QVariant version = bd::valor(estado().cadena_conexion_datos,
                                           QStringLiteral("select version from DatosPorDefecto "
                                                          "WHERE id=1"));
        if (!version.isValid()) {
            mensaje(QStringLiteral("No se encuentra el registro de valores por defecto en la "
                                   "base de datos, donde consta la versión del programa."),
                    Icono::critico, QStringLiteral("Acerca de..."));
            return;
        }
        mensaje(texto_acerca_de(version.toString()), Icono::informacion,
                QStringLiteral("Acerca de..."));
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e, Icono::critico, QStringLiteral("Acerca de..."));
    }
}

void MDI::queesesto_click() {
    const QString& campo = estado().campo_ayuda;
    if (campo == QLatin1String("Planta")) {
        mensaje(
            QStringLiteral("Aqui debe introducir el número de planta de la estancia a crear. "
                           "Procure mantener un orden correlativo."));
    } else if (campo == QLatin1String("Local")) {
        mensaje(
            QStringLiteral("Aqui debe introducir el número de local de la estancia a crear. "
                           "Procure mantener un orden correlativo."));
    }
}

void MDI::closeEvent(QCloseEvent* e) {
    // One by one, each with its own closing; a refusal keeps the rest and the main window.
    std::vector<QPointer<QMdiSubWindow>> hijas;
    for (QMdiSubWindow* s : area_->subWindowList(QMdiArea::CreationOrder)) hijas.emplace_back(s);
    for (const auto& s : hijas) {
        if (s && !s->isHidden() && !s->close()) {
            e->ignore();
            return;
        }
    }
    e->accept();
}

bool MDI::eventFilter(QObject* objeto, QEvent* e) {
    // A main menu the user has not moved stays centred when the client area changes size
    // (the window manager maximises after start-up).
    if (objeto == area_->viewport() && e->type() == QEvent::Resize) {
        const QSize nuevo_tam = area_->viewport()->size();
        QMdiSubWindow* marco = menu_ppal_ ? marco_de(menu_ppal_) : nullptr;
        if (marco && tam_area_.isValid() &&
            marco->pos() == posicion_centrada(tam_area_, marco->size()))
            marco->move(posicion_centrada(nuevo_tam, marco->size()));
        tam_area_ = nuevo_tam;
    }
    return QMainWindow::eventFilter(objeto, e);
}

}  // namespace calvidro
