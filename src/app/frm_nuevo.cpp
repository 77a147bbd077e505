#include "app/frm_nuevo.h"
#include "plataforma/controles.h"

#include <QCloseEvent>
#include <QDate>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include "app/frm_buscarproyecto.h"
#include "app/frm_duplicar.h"
#include "app/frm_proyectistas.h"
#include "app/linea_estado.h"
#include "app/proyectos.h"
#include "catalogues/clima.h"
#include "catalogues/frm_ciudades.h"
#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "data/operaciones_proyecto.h"
#include "data/tablas_proyecto.h"
#include "data/hecho_con/resumen.h"
#include "plataforma/caja_numero.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/ventanas.h"
#include "recorrido/anfitrion.h"
#include "recorrido/paso_asistente.h"
#include "recorrido/pasos.h"

namespace calvidro {

namespace {

constexpr int ancho_ventana = 8025;  // twips
constexpr int alto_ventana = 4275;   // twips
constexpr int max_referencia = 50;   // characters, blanks included
constexpr int max_observaciones = 99;

QPointer<frm_nuevo>& instancia() {
    static QPointer<frm_nuevo> w;
    return w;
}

bool es_modo(const QString& t) {
    return t == modo_crear_proyecto || t == modo_cargar_proyecto || t == modo_ver_presupuesto ||
           t == modo_crear_presupuesto;
}

bool es_modo_de_creacion(const QString& t) {
    return t == modo_crear_proyecto || t == modo_crear_presupuesto;
}

// A failing database stops the action with its message; nothing half done is kept.
template <class F>
void accion(F&& f) {
    try {
        f();
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
    }
}

QPushButton* boton_puntos(QWidget* padre, const char* nombre, int l, int t) {
    auto* b = control<QPushButton>(padre, nombre, l, t, 255, 255);
    b->setText(QStringLiteral("..."));
    b->setEnabled(false);
    return b;
}

}  // namespace

frm_nuevo::frm_nuevo(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_nuevo"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    ado_nuevoproyecto = new enlace::OrigenDatos(this);
    // Closing drops a project not stored: Escape leaves it to the window's buttons.
    escape_no_cierra_si(this, [this] { return ado_nuevoproyecto->hay_cambios(); });
    ado_nuevoproyecto->setObjectName(QStringLiteral("ado_nuevoproyecto"));

    Label1 = etiqueta(this, "Label1", QStringLiteral("Nº Proyecto:"), 240, 240, 1095, 255);
    txt_nproyecto = caja_entrada(this, "txt_nproyecto", 1920, 240, 1695, 285);
    Label2 = etiqueta(this, "Label2", QStringLiteral("Fecha Proyecto:"), 240, 600, 1455, 255);
    txt_fecha = caja_entrada(this, "txt_fecha", 1920, 600, 1695, 285);
    Label3 = etiqueta(this, "Label3", QStringLiteral("Referencia:"), 240, 1080, 1095, 255);
    txt_ref = caja_entrada(this, "txt_ref", 1920, 1080, 3855, 285);
    Label4 = etiqueta(this, "Label4", QStringLiteral("Cliente:"), 240, 1440, 1095, 255);
    txt_cliente = caja_entrada(this, "txt_cliente", 1920, 1440, 3855, 285);
    Label5 = etiqueta(this, "Label5", QStringLiteral("Datos climáticos:"), 240, 1800, 1575, 255);
    txt_situacion = caja_entrada(this, "txt_situacion", 1920, 1800, 3495, 285);
    txt_situacion->setReadOnly(true);
    cmd_eligeciudad = boton_puntos(this, "cmd_eligeciudad", 5520, 1800);
    Label6 = etiqueta(this, "Label6", QStringLiteral("Proyectista:"), 240, 2160, 1095, 255);
    txt_proyectista = caja_entrada(this, "txt_proyectista", 1920, 2160, 3495, 285);
    txt_proyectista->setReadOnly(true);
    cmd_elegirproyectista = boton_puntos(this, "cmd_elegirproyectista", 5520, 2160);

    fra_navegador = control<QFrame>(this, "fra_navegador", 3720, 120, 2175, 855);
    fra_navegador->setFrameShape(QFrame::NoFrame);
    Label7 = etiqueta(fra_navegador, "Label7", QStringLiteral("Navegador proyectos"), 120, 90, 1935,
                      255);
    Label7->setAlignment(Qt::AlignCenter);
    navegador = control<enlace::Navegador>(fra_navegador, "ado_nuevoproyecto", 120, 360, 1935, 375);
    navegador->enlazar(ado_nuevoproyecto);

    cmd_aceptar = boton_con_imagen(this, "cmd_aceptar", QStringLiteral("&Siguiente"),
                                   QStringLiteral("sgte.jpg"), 6120, 240, 1455, 975);
    cmd_eliminarproyecto =
        boton_con_imagen(this, "cmd_eliminarproyecto", QStringLiteral("&Eliminar"),
                         QStringLiteral("nook.jpg"), 6120, 1440, 1455, 975);
    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setGeometry(twips(240), twips(2640), twips(7560 - 240), 1);
    Line1->setAutoFillBackground(true);
    QPalette gris = Line1->palette();
    gris.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    Line1->setPalette(gris);
    cmd_modificar = boton_con_imagen(this, "cmd_modificar", QStringLiteral("&Modificar datos"),
                                     QStringLiteral("notas.jpg"), 240, 2880, 1455, 735);
    cmd_buscarproyecto = boton_con_imagen(this, "cmd_buscarproyecto", QStringLiteral("&Buscar..."),
                                          QStringLiteral("buscar.jpg"), 2040, 2880, 1455, 735);
    cmd_duplicar = boton_con_imagen(this, "cmd_duplicar", QStringLiteral("&Duplicar..."),
                                    QStringLiteral("duplicar.jpg"), 3840, 2880, 1455, 735);
    img_logo = control<QLabel>(this, "img_logo", 5880, 2880, 1770, 765);
    img_logo->setPixmap(cargar_imagen(QStringLiteral("logozorv.jpg")));
    img_logo->setScaledContents(true);

    // Kept out of sight: the type, the load method and the notes travel with the row.
    txt_tipoproyecto = control<QLineEdit>(this, "txt_tipoproyecto", 6120, 0, 1455, 285);
    txt_tipoproyecto->setVisible(false);
    txt_tipocalculocargas = control<QLineEdit>(this, "txt_tipocalculocargas", 8400, 120, 255, 375);
    txt_tipocalculocargas->setText(QStringLiteral("0"));
    txt_tipocalculocargas->setVisible(false);
    txt_observaciones = control<QPlainTextEdit>(this, "txt_observaciones", 8400, 720, 375, 240);
    txt_observaciones->setFont(QFont(QStringLiteral("Arial"), 9));
    connect(txt_observaciones, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = txt_observaciones->toPlainText();
        if (t.size() <= max_observaciones) return;
        txt_observaciones->setPlainText(t.left(max_observaciones));
        txt_observaciones->moveCursor(QTextCursor::End);
    });
    // Out of sight, they take no focus: Tab would lose the user in them (and write tabs
    // into the notes).
    for (QWidget* c : std::initializer_list<QWidget*>{txt_tipoproyecto, txt_tipocalculocargas,
                                                      txt_observaciones})
        c->setFocusPolicy(Qt::NoFocus);
    img_bombilla = control<QLabel>(this, "img_bombilla", 8400, 600, 300, 120);
    img_bombilla->setToolTip(QStringLiteral("Ayuda"));
    img_bombilla->setVisible(false);
    img_bombilla->installEventFilter(this);

    cmd_modificar->installEventFilter(this);

    enlace::enlazar_caja(txt_nproyecto, ado_nuevoproyecto, QStringLiteral("num_proyecto"));
    enlace::enlazar_caja(txt_fecha, ado_nuevoproyecto, QStringLiteral("fecha"),
                         enlace::Formato::fecha);
    enlace::enlazar_caja(txt_ref, ado_nuevoproyecto, QStringLiteral("referencia"));
    enlace::enlazar_caja(txt_cliente, ado_nuevoproyecto, QStringLiteral("cliente"));
    enlace::enlazar_caja(txt_situacion, ado_nuevoproyecto, QStringLiteral("situacion"));
    enlace::enlazar_caja(txt_proyectista, ado_nuevoproyecto, QStringLiteral("proyectista"));
    enlace::enlazar_caja(txt_tipoproyecto, ado_nuevoproyecto, QStringLiteral("tipoproyecto"));
    enlace::enlazar_caja(txt_tipocalculocargas, ado_nuevoproyecto,
                         QStringLiteral("tipo_calculo_cargas"));
    enlace::enlazar_caja(txt_observaciones, ado_nuevoproyecto, QStringLiteral("observaciones"));

    // Only the city chooser fills the city box.
    connect(cmd_eligeciudad, &QPushButton::clicked, this, [] { mostrar_frm_ciudades(); });

    enlace::al_perder_foco(txt_nproyecto, [this] { return al_salir_nproyecto(); });
    enlace::al_perder_foco(txt_ref, [this] { return al_salir_ref(); });

    connect(cmd_aceptar, &QToolButton::clicked, this,
            [this] { accion([this] { cmd_aceptar_click(); }); });
    connect(cmd_modificar, &QToolButton::clicked, this,
            [this] { accion([this] { cmd_modificar_click(); }); });
    connect(cmd_eliminarproyecto, &QToolButton::clicked, this,
            [this] { accion([this] { cmd_eliminarproyecto_click(); }); });
    connect(cmd_buscarproyecto, &QToolButton::clicked, this, [] { mostrar_frm_buscarproyecto(); });
    connect(cmd_duplicar, &QToolButton::clicked, this, [this] { cmd_duplicar_click(); });
    connect(cmd_elegirproyectista, &QPushButton::clicked, this, [] { mostrar_frm_proyectistas(); });
}

frm_nuevo::~frm_nuevo() = default;

void frm_nuevo::cerrar() {
    cerrar_ventana(this);
}

void frm_nuevo::cerrar_hacia_paso() {
    hacia_paso_ = true;
    cerrar();
}

void frm_nuevo::closeEvent(QCloseEvent* ev) {
    // What was typed into a new row and never stored goes with the window.
    ado_nuevoproyecto->descartar();
    if (instancia() == this) instancia() = nullptr;
    QWidget::closeEvent(ev);
    // Left by its close box (or with nothing to show): the user starts again from the
    // main menu rather than an empty desktop.
    if (!hacia_paso_) menu_sin_pasos();
}

bool frm_nuevo::eventFilter(QObject* o, QEvent* ev) {
    if (o == cmd_modificar && ev->type() == QEvent::KeyPress) {
        // Shows the load-method box, which lies beyond the window's right edge.
        const QString tecla = static_cast<QKeyEvent*>(ev)->text();
        if (tecla == QLatin1String("x")) txt_tipocalculocargas->setVisible(true);
        if (tecla == QLatin1String("z")) txt_tipocalculocargas->setVisible(false);
    } else if (o == img_bombilla && ev->type() == QEvent::MouseButtonRelease) {
        if (!img_bombilla->pixmap().isNull())
            mensaje(QStringLiteral("Con la opción 'Duplicar proyecto' podrá copiar los datos que "
                                   "desee de un proyecto existente a un proyecto nuevo."),
                    Icono::informacion, QStringLiteral("Ayuda"));
    }
    return QWidget::eventFilter(o, ev);
}

void frm_nuevo::habilitar_para(const QString& modo) {
    const bool creando = es_modo_de_creacion(modo);
    fra_navegador->setVisible(!creando);
    cmd_buscarproyecto->setEnabled(!creando);
    cmd_duplicar->setEnabled(modo == modo_cargar_proyecto);
    for (QLineEdit* c : {txt_nproyecto, txt_fecha, txt_ref, txt_cliente}) c->setEnabled(creando);
    txt_situacion->setEnabled(creando);
    cmd_eligeciudad->setEnabled(modo == modo_crear_proyecto);
    cmd_elegirproyectista->setEnabled(creando);
    txt_proyectista->setEnabled(creando);
    cmd_eliminarproyecto->setEnabled(!creando);
    cmd_modificar->setEnabled(!creando);
    // A window prepared again halfway through an edit leaves the editing state.
    cmd_modificar->setText(QStringLiteral("&Modificar datos"));
    cmd_aceptar->setEnabled(true);
    navegador->setEnabled(true);
}

void frm_nuevo::preparar() {
    const QString modo = windowTitle();
    if (!es_modo(modo)) return;
    const bool creando = es_modo_de_creacion(modo);

    ado_nuevoproyecto->establecer_consulta(estado().cadena_conexion_datos,
                                           modo == modo_cargar_proyecto
                                               ? proyectos::sql_proyectos_de_calculo()
                                               : proyectos::sql_todos_los_proyectos());
    ado_nuevoproyecto->establecer_tabla(QStringLiteral("DatosProyecto"),
                                        {QStringLiteral("num_proyecto")});
    // Every mode reads its rows again, so a window left open never shows the rows of
    // the previous mode.
    try {
        ado_nuevoproyecto->reconsultar();
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        cerrar();
        return;
    }
    enlace::enlazar_caja(txt_nproyecto, ado_nuevoproyecto, QStringLiteral("num_proyecto"));

    if (!creando) {
        if (!ado_nuevoproyecto->hay_fila()) {
            avisar_lista_vacia(modo);
            return;
        }
        setWindowTitle(modo);
    }
    habilitar_para(modo);

    // A new project starts with no project in the status bar: the line of one left before
    // (its steps closed, or its first choice never made) goes. The budget modes leave the
    // line alone.
    if (modo == modo_crear_proyecto) no_mostrar_datos_statusbar();

    if (creando) {
        ado_nuevoproyecto->nueva_fila();
        txt_fecha->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        if (modo == modo_crear_presupuesto) txt_tipoproyecto->setText(proyectos::tipo_presupuesto);
        txt_nproyecto->setFocus(Qt::OtherFocusReason);
    } else {
        ado_nuevoproyecto->primera();
    }
}

bool frm_nuevo::al_salir_nproyecto() {
    if (!es_modo_de_creacion(windowTitle())) return false;
    numero_escrito();
    if (txt_nproyecto->text().isEmpty()) txt_nproyecto->setText(QStringLiteral("0"));
    if (txt_nproyecto->text() == QLatin1String("0")) {
        avisar_rechazo(
            QStringLiteral("Debes introducir un numero de proyecto. El número cero no es un "
                           "número válido"));
        enlace::devolver_foco(txt_nproyecto);
        return true;
    }
    comprobar_num_proyecto();
    return estado().num_proyecto_existe;
}

bool frm_nuevo::al_salir_ref() {
    return referencia_larga();
}

bool frm_nuevo::referencia_larga() {
    if (txt_ref->text().toUcs4().size() <= max_referencia) return false;
    mensaje(QStringLiteral("Longitud de texto demasiado larga. Reduce caracteres (50 como máximo "
                           "incluyendo espacios)."),
            Icono::informacion);
    enlace::devolver_foco(txt_ref);
    return true;
}

// ---- Actions ----

void frm_nuevo::cmd_aceptar_click() {
    const QString modo = windowTitle();
    if (modo == modo_crear_proyecto || modo == modo_crear_presupuesto) {
        siguiente_fila_nueva(modo == modo_crear_presupuesto);
    } else if (!ado_nuevoproyecto->hay_fila()) {
        return;  // a search that found nothing leaves no project to open
    } else if (proyecto_desaparecido()) {
        return;
    } else if (modo == modo_cargar_proyecto) {
        siguiente_cargar_proyecto();
    } else if (modo == modo_ver_presupuesto) {
        siguiente_ver_presupuesto();
    }
}

bool frm_nuevo::proyecto_desaparecido() {
    const QString numero = ado_nuevoproyecto->texto(QStringLiteral("num_proyecto"));
    if (existe_proyecto(estado().cadena_conexion_datos, numero)) return false;
    // Taken over, it would open steps (or a budget) on rows nobody holds any more.
    avisar_rechazo(proyecto_eliminado(numero) +
                   QStringLiteral(". La lista muestra los proyectos tal como están guardados "
                                  "ahora."));
    ado_nuevoproyecto->reconsultar();
    if (!ado_nuevoproyecto->hay_fila()) avisar_lista_vacia(windowTitle());
    return true;
}

void frm_nuevo::avisar_lista_vacia(const QString& modo) {
    if (modo == modo_cargar_proyecto)
        mensaje(QStringLiteral("La tabla de proyectos está vacía"), Icono::exclamacion,
                QStringLiteral("Cargar Proyecto"));
    else
        mensaje(QStringLiteral("La tabla de presupuestos está vacía"), Icono::exclamacion,
                QStringLiteral("Ver presupuesto existente"));
    cerrar();
}

void frm_nuevo::siguiente_fila_nueva(bool presupuesto) {
    numero_escrito();
    if (faltan_datos(presupuesto, !presupuesto) || numero_no_valido({}) || referencia_larga() ||
        !enlace::validar_cajas(this))
        return;
    // The type goes in the same write as the row.
    txt_tipoproyecto->setText(presupuesto ? proyectos::tipo_presupuesto
                                          : proyectos::tipo_suelo_radiante);
    if (!guardar_fila()) return;
    tomar_proyecto(presupuesto);
    cerrar_hacia_paso();
    if (presupuesto) {
        abrir(Paso::presupuesto);
        return;
    }
    mostrar_datos_statusbar();
    abrir(Paso::tipo_instalacion);
}

void frm_nuevo::siguiente_cargar_proyecto() {
    // A budget without calculation (found by the search) has no city and opens no step,
    // so it is taken over without one.
    const bool sin_ciudad =
        proyectos::camino_del_tipo(txt_tipoproyecto->text()) == proyectos::Camino::presupuesto;
    if (!sin_ciudad && !existe_ciudad_en_bd()) {
        mensaje(QStringLiteral("La ciudad elegida ha sido eliminada de la base de datos. Para "
                               "continuar debe crearla de nuevo o elegir otra."),
                Icono::exclamacion);
        cmd_modificar->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!guardar_fila()) return;
    tomar_proyecto(false);
    const proyectos::Camino camino = proyectos::camino_del_proyecto(estado().cadena_conexion_datos,
                                                                    estado().num_proyecto_actual);
    if (camino == proyectos::Camino::ninguno)
        cerrar();
    else
        cerrar_hacia_paso();
    switch (camino) {
        case proyectos::Camino::locales:
            abrir(Paso::locales);
            mostrar_datos_statusbar();
            break;
        case proyectos::Camino::fontaneria:
            abrir(Paso::locales_fontaneria);
            mostrar_datos_statusbar();
            break;
        case proyectos::Camino::presupuesto:
            abrir(Paso::presupuesto);
            break;
        case proyectos::Camino::ninguno:
            break;
    }
}

void frm_nuevo::siguiente_ver_presupuesto() {
    if (!guardar_fila()) return;
    // A project without a budget is not taken over: the window stays on it, so that the
    // user can go on to another one.
    if (!hay_presupuesto_hecho()) {
        avisar_rechazo(QStringLiteral("No hay presupuesto hecho para este proyecto."));
        return;
    }
    tomar_proyecto(false);
    cerrar_hacia_paso();
    abrir(Paso::presupuesto);
    // The budget shown is this project's: the status bar names it.
    mostrar_datos_statusbar();
}

// The first required box left empty gets its message and the focus (or its "..." button
// does). A box of blanks counts as empty.
bool frm_nuevo::faltan_datos(bool presupuesto, bool con_ciudad) {
    struct Requisito {
        QLineEdit* caja;
        QWidget* foco;
        QString mensaje;
    };
    std::vector<Requisito> requisitos = {
        {txt_nproyecto, txt_nproyecto,
         presupuesto ? QStringLiteral("Debes asignar un número de presupuesto para continuar")
                     : QStringLiteral("Debes asignar un número de proyecto para continuar")},
        {txt_ref, txt_ref,
         presupuesto ? QStringLiteral("Debes asignar una referencia para continuar")
                     : QStringLiteral("Debes asignar una referencia al proyecto para continuar")},
        {txt_cliente, txt_cliente,
         QStringLiteral("Debes asignar un cliente al proyecto para continuar")},
    };
    if (con_ciudad)
        requisitos.push_back(
            {txt_situacion, cmd_eligeciudad,
             QStringLiteral("Debes asignar la situacion del proyecto para continuar")});
    requisitos.push_back({txt_proyectista, cmd_elegirproyectista,
                          QStringLiteral("Debes asignar el proyectista para continuar")});
    for (const Requisito& r : requisitos) {
        if (!r.caja->text().trimmed().isEmpty()) continue;
        mensaje(r.mensaje, Icono::exclamacion);
        r.foco->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

// The number box against the stored projects: empty, "0" and a number any row holds are
// refused, as the table's key would refuse them.
bool frm_nuevo::numero_no_valido(const QString& numero_actual) {
    estado().num_proyecto_existe = false;
    switch (comprobar_numero_nuevo(estado().cadena_conexion_datos, txt_nproyecto->text(),
                                   numero_actual)) {
        case NumeroNuevo::valido:
            return false;
        case NumeroNuevo::vacio_o_cero:
            avisar_rechazo(
                QStringLiteral("Debes introducir un numero de proyecto. El número cero no es un "
                               "número válido"));
            break;
        case NumeroNuevo::ocupado:
            mensaje(QStringLiteral("Número de proyecto ya existente"), Icono::exclamacion,
                    numero_actual.isEmpty() ? QStringLiteral("Crear Proyecto")
                                            : QStringLiteral("Cambiar número de proyecto"));
            estado().num_proyecto_existe = true;
            break;
    }
    enlace::devolver_foco(txt_nproyecto);
    return true;
}

// The number box as the number is checked and stored (normalizar_numero_proyecto). A
// stored number left as it was stays as it is.
QString frm_nuevo::numero_escrito() {
    const QString escrito = txt_nproyecto->text();
    if (!es_modo_de_creacion(windowTitle()) && escrito == nproyectoamodificar) return escrito;
    const QString numero = normalizar_numero_proyecto(escrito);
    if (numero != escrito) txt_nproyecto->setText(numero);
    return numero;
}

void frm_nuevo::tomar_proyecto(bool presupuesto_nuevo) {
    EstadoAplicacion& e = estado();
    // What the design of another project handed on must not reach this one's budget.
    if (e.num_proyecto_actual != txt_nproyecto->text()) olvidar_valores_de_diseno(e);
    e.referencia_proyecto = txt_ref->text();
    e.num_proyecto_actual = txt_nproyecto->text();
    // A budget without calculation has no city: its budget window must not compute
    // lines from the design of a project opened before.
    e.ciudad_proyecto = presupuesto_nuevo ? QString() : txt_situacion->text();
    e.fecha_proyecto = txt_fecha->text();
    e.cliente_proyecto = txt_cliente->text();
    e.proyectista_proyecto = txt_proyectista->text();
    e.observaciones_proyecto = txt_observaciones->toPlainText();
}

// Stores the shown row with the notes it holds, every pending change of the boxes
// included. On failure says why and keeps the window as it is. A stored row takes only
// what the user changed: empty notes are no change of notes stored as none.
bool frm_nuevo::guardar_fila() {
    const QString notas = txt_observaciones->toPlainText();
    const bool nueva = ado_nuevoproyecto->es_nueva(ado_nuevoproyecto->fila_actual());
    if (ado_nuevoproyecto->texto(QStringLiteral("observaciones")) != notas ||
        (nueva && ado_nuevoproyecto->valor(QStringLiteral("observaciones")).isNull()))
        ado_nuevoproyecto->establecer_valor(QStringLiteral("observaciones"), notas);
    try {
        ado_nuevoproyecto->guardar();
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        return false;
    }
    return true;
}

bool frm_nuevo::existe_ciudad_en_bd() const {
    return existe_ciudad(estado().cadena_conexion_datos, txt_situacion->text());
}

bool frm_nuevo::hay_presupuesto_hecho() const {
    return hay_lineas_presupuesto(estado().cadena_conexion_datos, txt_nproyecto->text());
}

void frm_nuevo::cmd_modificar_click() {
    if (cmd_modificar->text() == QLatin1String("&Modificar datos")) {
        if (!ado_nuevoproyecto->hay_fila()) return;
        // The row as it stands now: this user's own steps may have written it since it
        // was read, and only another user's change made after this point is told.
        ado_nuevoproyecto->releer_actual();
        nproyectoamodificar = txt_nproyecto->text();
        cmd_modificar->setText(QStringLiteral("&Actualizar"));
        for (QWidget* c : std::initializer_list<QWidget*>{
                 txt_nproyecto, txt_fecha, txt_ref, txt_cliente, txt_situacion, cmd_eligeciudad,
                 txt_proyectista, cmd_elegirproyectista})
            c->setEnabled(true);
        for (QWidget* c : std::initializer_list<QWidget*>{
                 cmd_aceptar, cmd_buscarproyecto, cmd_duplicar, cmd_eliminarproyecto, navegador})
            c->setEnabled(false);
        return;
    }

    const QString cadena = estado().cadena_conexion_datos;
    const QString numero = numero_escrito();
    const bool presupuesto = txt_tipoproyecto->text() == proyectos::tipo_presupuesto;
    estado().num_proyecto_existe = false;
    if (numero != nproyectoamodificar && numero_no_valido(nproyectoamodificar)) return;
    if (faltan_datos(presupuesto, !presupuesto) || referencia_larga() ||
        !enlace::validar_cajas(this))
        return;
    // The row and every table holding its number change together, or nothing does.
    bd::en_transaccion(cadena, [&] {
        llevar_numero_a_tablas(cadena, nproyectoamodificar, numero);
        ado_nuevoproyecto->guardar();
    });
    // An open project keeps working on its rows under their new number, in every window.
    if (!nproyectoamodificar.isEmpty() && numero != nproyectoamodificar &&
        estado().num_proyecto_actual == nproyectoamodificar)
        renumerar_proyecto_abierto(numero);
    actualizardatosproyecto();
}

void frm_nuevo::actualizardatosproyecto() {
    for (QWidget* c : std::initializer_list<QWidget*>{txt_nproyecto, txt_fecha, txt_ref,
                                                      txt_cliente, txt_situacion, cmd_eligeciudad,
                                                      txt_proyectista, cmd_elegirproyectista})
        c->setEnabled(false);
    cmd_aceptar->setEnabled(true);
    cmd_buscarproyecto->setEnabled(true);
    cmd_duplicar->setEnabled(windowTitle() == modo_cargar_proyecto);
    cmd_eliminarproyecto->setEnabled(true);
    navegador->setEnabled(true);
    cmd_modificar->setText(QStringLiteral("&Modificar datos"));
}

void frm_nuevo::cmd_eliminarproyecto_click() {
    if (!ado_nuevoproyecto->hay_fila()) return;
    const QString numero = ado_nuevoproyecto->texto(QStringLiteral("num_proyecto"));
    if (pregunta_si_no_defecto_no(
            proyectos::pregunta_eliminar(numero,
                                         ado_nuevoproyecto->texto(QStringLiteral("referencia"))),
            QStringLiteral("Eliminar Proyecto"), Icono::exclamacion)) {
        // The open project is left first: no step may go on working on deleted rows.
        const bool es_el_abierto = numero == estado().num_proyecto_actual;
        if (es_el_abierto && !dejar_pasos_abiertos()) return;
        // The project goes with everything that hangs on it, so a project stored later
        // under the same number starts empty.
        eliminar_proyecto(estado().cadena_conexion_datos, numero);
        if (es_el_abierto && abandonar_proyecto(estado(), GrupoPaso::principal))
            no_mostrar_datos_statusbar();
        ado_nuevoproyecto->reconsultar();
    }
    if (!ado_nuevoproyecto->hay_fila()) {
        mensaje(QStringLiteral("No se pueden cargar más proyectos. La tabla está vacía."),
                Icono::exclamacion, QStringLiteral("Cargar Proyecto"));
        cerrar();
    }
}

void frm_nuevo::cmd_duplicar_click() {
    if (!ado_nuevoproyecto->hay_fila()) return;
    if (txt_tipoproyecto->text() == proyectos::tipo_fontaneria) {
        mensaje(QStringLiteral("Los proyectos de fontanería no se pueden duplicar."),
                Icono::informacion, QStringLiteral("Duplicar proyecto"));
        return;
    }
    mostrar_frm_duplicar(txt_nproyecto->text());
}

frm_nuevo* frm_nuevo_abierta() {
    return instancia().data();
}

frm_nuevo* cargar_frm_nuevo() {
    if (!instancia()) instancia() = new frm_nuevo;
    return instancia().data();
}

void preparar_frm_nuevo() {
    if (frm_nuevo* w = frm_nuevo_abierta()) w->preparar();
}

void comprobar_num_proyecto() {
    estado().num_proyecto_existe = false;
    frm_nuevo* w = frm_nuevo_abierta();
    if (!w) return;
    bool existe = false;
    try {
        existe = proyectos::existe_num_proyecto(estado().cadena_conexion_datos,
                                                w->txt_nproyecto->text());
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        return;
    }
    if (!existe) return;
    mensaje(QStringLiteral("Número de proyecto ya existente"), Icono::exclamacion,
            QStringLiteral("Crear Proyecto"));
    enlace::devolver_foco(w->txt_nproyecto);
    estado().num_proyecto_existe = true;
}

void entrada_proyecto(const QString& modo) {
    frm_nuevo* w = cargar_frm_nuevo();
    w->setWindowTitle(modo);
    mostrar_ventana_hija_fija(w, ancho_ventana, alto_ventana);
    preparar_frm_nuevo();
}

}  // namespace calvidro
