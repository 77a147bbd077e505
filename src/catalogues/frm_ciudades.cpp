#include "catalogues/frm_ciudades.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QToolButton>

#include "data/bd.h"
#include "data/enlace.h"
#include "data/estado.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/ventanas.h"
#include "recorrido/anfitrion.h"

namespace calvidro {

namespace {

constexpr int ancho_ventana = 10785;  // twips
constexpr int alto_ventana = 6210;    // twips

QPointer<frm_ciudades>& instancia() {
    static QPointer<frm_ciudades> w;
    return w;
}

QLabel* linea_centrada(QWidget* padre, const char* nombre, const QString& texto, int arriba) {
    auto* e = etiqueta_clima(padre, nombre, texto, 120, arriba, 10425, 255);
    e->setAlignment(Qt::AlignCenter);
    return e;
}

}  // namespace

frm_ciudades::frm_ciudades(QWidget* parent) : VentanaClima("frm_ciudades", parent) {
    setWindowTitle(QStringLiteral("Selección de datos climatológicos"));

    Label1 = linea_centrada(
        this, "Label1",
        QStringLiteral(
            "Seleccione de la lista la ciudad que más se aproxime a la ubicación del proyecto."),
        120);
    Label2 = linea_centrada(this, "Label2",
                            QStringLiteral("Para continuar haga clic en \"Aceptar\"."), 390);

    colocar_lista(240, 840, 3615, 3975);

    const struct {
        QLineEdit* caja;
        QString etiqueta, unidad;
    } valores[] = {
        {txt_tverano, QStringLiteral("Tª  Verano:"), QStringLiteral("ºC")},
        {txt_tinvierno, QStringLiteral("Tª Invierno:"), QStringLiteral("ºC")},
        {txt_humedad, QStringLiteral("Humedad:"), QStringLiteral("%")},
        {txt_aguared, QStringLiteral("Tª Agua de Red:"), QStringLiteral("ºC")},
        {txt_nivelmar, QStringLiteral("Nivel Mar:"), QStringLiteral("m.")},
        {txt_zonaclim, QStringLiteral("Zona Climática:"), QString()},
    };
    int arriba = 1200;
    for (const auto& v : valores) {
        colocar_valor(this, v.caja, v.etiqueta, v.unidad, 4200, arriba, 1575);
        v.caja->setReadOnly(true);
        arriba += 420;
    }

    colocar(img_tierra, 7920, 1080, 2520, 2520);
    colocar(img_logo, 8010, 3780, 2340, 780);
    img_logo->setToolTip(QStringLiteral("Ayuda"));

    cmd_aceptar = boton_con_imagen(this, QStringLiteral("cmd_aceptar"), QStringLiteral("&Aceptar"),
                                   QStringLiteral("ok.jpg"), 4200, 4560, 1335, 975);
    cmd_cancelar =
        boton_con_imagen(this, QStringLiteral("cmd_cancelar"), QStringLiteral("&Cancelar"),
                         QStringLiteral("eliminar_bd_sr.jpg"), 5655, 4560, 1335, 975);
    connect(cmd_aceptar, &QToolButton::clicked, this, [this] { aceptar_click(); });
    connect(cmd_cancelar, &QToolButton::clicked, this, [this] { cerrar(); });
}

void frm_ciudades::cargar() {
    {
        const QSignalBlocker b(txt_selec_ciudad);
        txt_selec_ciudad->clear();
    }
    leer_ciudades();
    txt_selec_ciudad->setFocus(Qt::OtherFocusReason);
}

void frm_ciudades::mostrar_ciudad_elegida() {
    mostrar_ciudad_actual();
}

void frm_ciudades::aceptar_click() {
    const QString nombre = ciudad_actual();
    // The values confirmed are those of the city named.
    if (!nombre.isEmpty() && ciudad_mostrada() != nombre && !mostrar_ciudad_actual()) return;
    if (nombre.isEmpty() || txt_tverano->text().isEmpty()) {
        avisar_rechazo(QStringLiteral("Debes elegir una ciudad para continuar."));
        return;
    }
    if (!pregunta_si_no(
            QStringLiteral("Has elegido ") + nombre + QStringLiteral(", ¿Deseas continuar?"),
            QStringLiteral("Confirmar Ciudad Proyecto"), Icono::informacion))
        return;
    // A project window no longer being edited keeps the city it shows, and an open
    // project's city changes only through a window that shows that project.
    const bool editable = ciudad_editable_en_datos_proyecto();
    EstadoAplicacion& e = estado();
    if (editable && (e.num_proyecto_actual.isEmpty() ||
                     num_proyecto_en_datos_proyecto() == e.num_proyecto_actual)) {
        e.ciudad_proyecto = nombre;
        e.temp_invierno_proyecto = ado_clima->valor(QStringLiteral("temp_invierno"));
    }
    cerrar();
    if (editable) poner_ciudad_en_datos_proyecto(nombre);
}

void frm_ciudades::cerrar() {
    cerrar_ventana(this);
}

void frm_ciudades::keyPressEvent(QKeyEvent* ev) {
    if (!teclas_aceptar_cancelar(this, ev, cmd_aceptar, cmd_cancelar))
        VentanaClima::keyPressEvent(ev);
}

void frm_ciudades::closeEvent(QCloseEvent* ev) {
    if (instancia() == this) instancia() = nullptr;
    VentanaClima::closeEvent(ev);
}

frm_ciudades* frm_ciudades_abierta() {
    return instancia().data();
}

frm_ciudades* mostrar_frm_ciudades() {
    if (frm_ciudades* w = instancia()) {
        mostrar_ventana_hija(w, ancho_ventana, alto_ventana);
        return w;
    }
    auto* w = new frm_ciudades;
    instancia() = w;
    // The chooser belongs to the project window that opened it: when that window closes
    // or turns to another mode, a later "&Aceptar" would have nowhere sound to write.
    if (QWidget* proyecto = ventana_datos_proyecto()) {
        auto cerrar = [w] {
            if (QMdiSubWindow* marco = marco_de(w))
                marco->close();
            else
                w->close();
        };
        QObject::connect(proyecto, &QObject::destroyed, w, cerrar);
        QObject::connect(proyecto, &QWidget::windowTitleChanged, w, cerrar);
    }
    if (QMdiSubWindow* marco = mostrar_ventana_hija(w, ancho_ventana, alto_ventana)) {
        fijar_borde(marco, false);  // Esc or "&Cancelar" close it
        centrar_en_mdi(w);
    }
    w->cargar();
    return w;
}

void mostrar_ciudad_elegida() {
    if (frm_ciudades* w = instancia()) w->mostrar_ciudad_elegida();
}

}  // namespace calvidro
