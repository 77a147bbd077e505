#include "app/frm_buscarproyecto.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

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

constexpr int ancho_ventana = 6030;  // twips
constexpr int alto_ventana = 2700;   // twips
constexpr int ancho_frm_nuevo = 8025;
constexpr int alto_frm_nuevo = 4275;

const QString texto_elegir_busqueda =
    QStringLiteral("Elige si quieres buscar por número de proyecto o por referencia");

const QColor gris(0x80, 0x80, 0x80);
const QColor amarillo(0xFF, 0xFF, 0xC0);  // &H00C0FFFF& in BGR

QPointer<frm_buscarproyecto>& instancia() {
    static QPointer<frm_buscarproyecto> w;
    return w;
}

void fondo(QLineEdit* caja, const QColor& color) {
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, color);
    caja->setPalette(p);
}

void ocultar(QWidget* w) {
    if (QMdiSubWindow* marco = marco_de(w))
        marco->hide();
    else
        w->hide();
}

// LIKE takes % and _ as wildcards; typed ones must be found as they are.
QString escapar_like(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            r += QLatin1Char('\\');
        r += c;
    }
    return r;
}

}  // namespace

ConsultaBusqueda consulta_por_referencia(const QString& parte) {
    return {QStringLiteral("select * from DatosProyecto where referencia like ? escape '\\' "
                           "order by rowid"),
            {QStringLiteral("%") + escapar_like(parte) + QStringLiteral("%")}};
}

ConsultaBusqueda consulta_por_numero(const QString& cadena, const QString& numero) {
    // The rows the number stands for by the rule that refuses it for a new project: case
    // and blanks folded on both sides, old rows stored with their blanks too. Accents and
    // zeros still count.
    QStringList marcas;
    QVariantList valores;
    for (const QSqlRecord& f : proyectos_del_numero(cadena, numero)) {
        marcas << QStringLiteral("?");
        valores << f.value(0).toString();
    }
    if (valores.isEmpty()) return {QStringLiteral("select * from DatosProyecto where 0"), {}};
    return {QStringLiteral("select * from DatosProyecto where num_proyecto in (%1) order by rowid")
                .arg(marcas.join(QStringLiteral(", "))),
            valores};
}

frm_buscarproyecto::frm_buscarproyecto(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_buscarproyecto"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Busqueda de proyectos"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    fra_buscar = control<QGroupBox>(this, QStringLiteral("fra_buscar"), 120, 120, 5655, 1455);
    fra_buscar->setTitle(QStringLiteral("Buscar por:"));
    Option1 = control<QRadioButton>(fra_buscar, QStringLiteral("Option1"), 240, 480, 255, 255);
    Label6 = etiqueta(fra_buscar, QStringLiteral("Label6"), QStringLiteral("Nº Proyecto"), 600, 480,
                      1455);
    txt_buscanproyecto =
        caja_entrada(fra_buscar, QStringLiteral("txt_buscanproyecto"), 1680, 480, 975);
    Option2 = control<QRadioButton>(fra_buscar, QStringLiteral("Option2"), 240, 840, 255, 495);
    Label1 = etiqueta(fra_buscar, QStringLiteral("Label1"), QStringLiteral("Referencia"), 600, 960,
                      1455);
    txt_buscaref =
        control<QLineEdit>(fra_buscar, QStringLiteral("txt_buscaref"), 1680, 960, 3615, 285);
    fondo(txt_buscaref, gris);

    cmd_aceptar = control<QPushButton>(this, QStringLiteral("cmd_aceptar"), 960, 1680, 1215, 375);
    cmd_aceptar->setText(QStringLiteral("&Aceptar"));
    cmd_aceptar->setDefault(true);
    cmd_cancelar =
        control<QPushButton>(this, QStringLiteral("cmd_cancelar"), 3360, 1680, 1215, 375);
    cmd_cancelar->setText(QStringLiteral("&Cancelar"));

    connect(Option1, &QRadioButton::clicked, this, [] { activar_opcion_busqueda(); });
    connect(Option2, &QRadioButton::clicked, this, [] { activar_opcion_busqueda(); });
    connect(cmd_aceptar, &QPushButton::clicked, this, [] { buscar_proyecto(); });
    connect(cmd_cancelar, &QPushButton::clicked, this, [this] { cerrar(); });
}

frm_buscarproyecto::~frm_buscarproyecto() = default;

void frm_buscarproyecto::cerrar() {
    cerrar_ventana(this);
}

void frm_buscarproyecto::closeEvent(QCloseEvent* ev) {
    if (instancia() == this) instancia() = nullptr;
    QWidget::closeEvent(ev);
}

void frm_buscarproyecto::keyPressEvent(QKeyEvent* ev) {
    if (!teclas_aceptar_cancelar(this, ev, cmd_aceptar, cmd_cancelar)) QWidget::keyPressEvent(ev);
}

void activar_opcion_busqueda() {
    frm_buscarproyecto* b = instancia();
    if (!b) return;
    QLineEdit* activa = nullptr;
    QLineEdit* inactiva = nullptr;
    if (b->Option1->isChecked()) {
        activa = b->txt_buscanproyecto;
        inactiva = b->txt_buscaref;
    } else if (b->Option2->isChecked()) {
        activa = b->txt_buscaref;
        inactiva = b->txt_buscanproyecto;
    } else {
        return;
    }
    inactiva->setEnabled(false);
    fondo(inactiva, gris);
    activa->setEnabled(true);
    fondo(activa, amarillo);
    activa->setFocus(Qt::OtherFocusReason);
}

void buscar_proyecto() {
    frm_buscarproyecto* b = instancia();
    if (!b) return;
    frm_nuevo* w = frm_nuevo_abierta();
    // The search points the navigator of a window browsing stored projects; a window
    // gone, creating a project or halfway through an edit has none to give it.
    if (!w || !w->cmd_buscarproyecto->isEnabled() || w->ado_nuevoproyecto->hay_cambios()) {
        b->cerrar();
        return;
    }

    ConsultaBusqueda consulta;
    if (b->Option2->isChecked()) {
        if (b->txt_buscaref->text().isEmpty()) {
            avisar_rechazo(QStringLiteral("Introduce una referencia de proyecto para buscar"));
            return;
        }
        consulta = consulta_por_referencia(b->txt_buscaref->text());
    } else if (b->Option1->isChecked()) {
        if (normalizar_numero_proyecto(b->txt_buscanproyecto->text()).isEmpty()) {
            avisar_rechazo(QStringLiteral("Introduce un numero de proyecto para buscar"));
            b->txt_buscanproyecto->setFocus(Qt::OtherFocusReason);
            return;
        }
    } else {
        avisar_rechazo(texto_elegir_busqueda);
        return;
    }

    // A search that finds nothing leaves the project window as it was, so that Cancelar
    // goes back to the list and the project shown before.
    bool encontrado = false;
    try {
        if (b->Option1->isChecked())
            consulta =
                consulta_por_numero(estado().cadena_conexion_datos, b->txt_buscanproyecto->text());
        encontrado = bd::existe(estado().cadena_conexion_datos, consulta.sql, consulta.valores);
        if (encontrado) {
            w->ado_nuevoproyecto->establecer_consulta(estado().cadena_conexion_datos, consulta.sql,
                                                      consulta.valores);
            w->ado_nuevoproyecto->reconsultar();
        }
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        return;
    }
    if (!encontrado) {
        mensaje(QStringLiteral("No existe ningún proyecto con ese concepto de busqueda"),
                Icono::critico, QStringLiteral("Error"));
        return;
    }
    enlace::enlazar_caja(w->txt_nproyecto, w->ado_nuevoproyecto, QStringLiteral("num_proyecto"));
    ocultar(b);
    mostrar_ventana_hija(w, ancho_frm_nuevo, alto_frm_nuevo);
}

frm_buscarproyecto* frm_buscarproyecto_abierta() {
    return instancia().data();
}

frm_buscarproyecto* mostrar_frm_buscarproyecto() {
    if (frm_buscarproyecto* b = instancia()) {
        mostrar_ventana_hija(b, ancho_ventana, alto_ventana);
        return b;
    }
    auto* b = new frm_buscarproyecto;
    instancia() = b;
    // The search belongs to the project window that opened it: it goes when that window
    // closes or turns to another mode.
    if (frm_nuevo* w = frm_nuevo_abierta()) {
        QObject::connect(w, &QObject::destroyed, b, [b] { b->cerrar(); });
        QObject::connect(w, &QWidget::windowTitleChanged, b, [b] { b->cerrar(); });
    }
    if (QMdiSubWindow* marco = mostrar_ventana_hija(b, ancho_ventana, alto_ventana)) {
        fijar_borde(marco, false);  // only its own buttons end it
        centrar_en_mdi(b);
    }
    return b;
}

}  // namespace calvidro
