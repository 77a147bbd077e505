#include "summary/frm_calculando_circuitos.h"

#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <functional>

#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/hecho_con/cargas.h"
#include "data/hecho_con/circuitos.h"
#include "data/hecho_con/resumen.h"
#include "data/estado.h"
#include "loads/aviso_proyecto.h"
#include "loads/entrada_informe_ampliado.h"
#include "loads/informe_cargas.h"
#include "loads/temporal.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "recorrido/dejar_proyecto.h"
#include "recorrido/paso_asistente.h"
#include "recorrido/pasos.h"
#include "reports/datos_instalador.h"
#include "reports/vista_previa.h"
#include "summary/frm_idioma_memoria.h"
#include "summary/generar_resumen.h"
#include "summary/informe_resumen_circuitos.h"
#include "summary/informe_rollos.h"

namespace calvidro {

namespace {

QToolButton* boton(QWidget* padre, const char* nombre, const char* texto, const char* imagen,
                   int izquierda, int arriba, int ancho, int alto) {
    QToolButton* b = boton_con_imagen(padre, QString::fromUtf8(nombre), QString::fromUtf8(texto),
                                      QString::fromUtf8(imagen), izquierda, arriba, ancho, alto);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return b;
}

QFrame* raya(QWidget* padre, int arriba) {
    auto* l = control<QFrame>(padre, {}, 360, arriba, 4320, 30);
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

const QString kAntesDelResumen = QStringLiteral(
    "Antes de generar este informe, se debe haber generado el 'Resumen de Circuitos'");
const QString kResumenDeOtroDiseno = QStringLiteral(
    "El diseño guardado del proyecto ya no es el del 'Resumen de Circuitos' generado: otro "
    "usuario lo ha cambiado o ha generado su propio resumen. Vuelva a generar el 'Resumen de "
    "Circuitos' antes de ver este informe.");

// A database that cannot be read, or a summary of the thin design, counts as no summary.
bool generado(const EstadoAplicacion& e) {
    try {
        return resumen_generado(e.cadena_conexion_datos, e.num_proyecto_actual) ==
               DisenoResumido::suelo_radiante;
    } catch (const bd::ErrorBd&) {
        return false;
    }
}

}  // namespace

frm_calculando_circuitos::frm_calculando_circuitos(QWidget* parent)
    : PasoAsistente(GrupoPaso::principal, parent) {
    setObjectName(QStringLiteral("frm_calculando_circuitos"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Resultados del proyecto"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    auto* arriba = marco_titulado(this, QStringLiteral("Frame1"), {}, 120, 0, 5055, 6495);
    cmd_memoria = boton(arriba, "cmd_memoria", "&Generar Memoria de Proyecto", "informe.jpg", 1080,
                        360, 2895, 735);
    raya(arriba, 1320);
    QFont titulo(QStringLiteral("Tahoma"), 11);
    titulo.setPointSizeF(11.25);
    titulo.setBold(true);
    Label1 = etiqueta(arriba, QStringLiteral("Label1"),
                      QStringLiteral("Informes cálculo de cargas térmicas"), 240, 1560, 4575, 375);
    cmd_vercargasampliado = boton(arriba, "cmd_vercargasampliado", "&Cálculo Ampliado",
                                  "informe.jpg", 1080, 2040, 2895, 735);
    cmd_vercargasresumen =
        boton(arriba, "cmd_vercargasresumen", "R&esumen", "informe.jpg", 1080, 2880, 2895, 735);
    raya(arriba, 3840);
    Label2 = etiqueta(arriba, QStringLiteral("Label2"),
                      QStringLiteral("Informes cálculo de suelo radiante"), 240, 4080, 4575, 375);
    for (QLabel* l : {Label1, Label2}) {
        l->setFont(titulo);
        l->setAlignment(Qt::AlignCenter);
    }
    cmd_resumen =
        boton(arriba, "cmd_resumen", "&Resumen de circuitos", "informe.jpg", 1080, 4560, 2895, 780);
    cmd_rollos = boton(arriba, "cmd_rollos", "&Distribución rollos de tubo", "distri_tubo.jpg", 1080,
                       5520, 2895, 780);

    auto* abajo = marco_titulado(this, QStringLiteral("Frame2"), {}, 120, 6600, 5055, 1455);
    cmd_atras = boton(abajo, "cmd_atras", "&Anterior", "ant.jpg", 120, 360, 1695, 855);
    cmd_presupuesto =
        boton(abajo, "cmd_presupuesto", "&Presupuestar", "presup.jpg", 3200, 360, 1695, 855);

    // Every button first makes sure that the project it acts on is still the one stored.
    auto al_pulsar = [this](QToolButton* b, std::function<void()> accion) {
        connect(b, &QToolButton::clicked, this, [this, accion = std::move(accion)] {
            if (proyecto_al_dia()) accion();
        });
    };
    al_pulsar(cmd_resumen, [this] { resumen(); });
    al_pulsar(cmd_rollos, [this] { rollos(); });
    al_pulsar(cmd_presupuesto, [this] { presupuesto(); });
    al_pulsar(cmd_memoria, [this] { memoria(); });
    al_pulsar(cmd_vercargasresumen, [] { mostrar_resumen_cargas(); });
    al_pulsar(cmd_vercargasampliado, [this] { cargas_ampliado(); });
    al_pulsar(cmd_atras, [this] { atras(); });
}

bool frm_calculando_circuitos::proyecto_al_dia() {
    const std::optional<ProyectoComprobado> c = avisar_proyecto_abierto(estado());
    if (c && c->proyecto_ausente) {
        // No button here can act on a project that is gone: its steps close and the main
        // menu comes back, where the message sends the user.
        sale_desde_x = false;
        dejar_proyecto_ausente();
        return false;
    }
    return c.has_value();
}

bool frm_calculando_circuitos::cargas_al_dia() {
    const EstadoAplicacion& e = estado();
    std::vector<CargasDesfasadas> cargas;
    try {
        cargas = cargas_desfasadas(e.cadena_conexion_datos, e.num_proyecto_actual);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(err);
        return false;
    }
    if (cargas.empty()) return true;
    avisar_rechazo(
        mensaje_cargas_desfasadas(cargas, QStringLiteral("generar los informes o el presupuesto")));
    return false;
}

bool frm_calculando_circuitos::circuitos_al_dia() {
    // The loads first: circuits recalculated from loads out of date would still be.
    if (!cargas_al_dia()) return false;
    const EstadoAplicacion& e = estado();
    // Each room with what changed in it: the user sees which value to look at.
    std::vector<LocalCambiado> locales;
    try {
        locales = leer_locales_cambiados(e.cadena_conexion_datos, e.num_proyecto_actual);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(err);
        return false;
    }
    if (locales.empty()) return true;
    avisar_rechazo(
        QStringLiteral("Los circuitos de estos locales no corresponden a sus datos actuales: "
                       "%1.\nVuelva a la pantalla de diseño (\"Anterior\") para "
                       "recalcularlos antes de generar los informes o el presupuesto.")
            .arg(nombrar_locales_cambiados(locales)));
    return false;
}

bool frm_calculando_circuitos::cargar() {
    sale_desde_x = true;
    return true;
}

bool frm_calculando_circuitos::generar_resumen() {
    EstadoAplicacion& e = estado();
    if (!circuitos_al_dia()) return false;
    // A room another user added and computed but did not design: its area would be counted
    // without its circuits.
    std::vector<LocalDesfasado> sin_circuitos;
    try {
        sin_circuitos = locales_sin_circuitos(e.cadena_conexion_datos, e.num_proyecto_actual);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(err);
        return false;
    }
    if (!sin_circuitos.empty()) {
        avisar_rechazo(QStringLiteral("Estos locales del proyecto no tienen circuitos diseñados: "
                                      "%1.\nVuelva a la pantalla de diseño (\"Anterior\") para "
                                      "diseñarlos antes de generar los informes o el "
                                      "presupuesto.")
                           .arg(nombrar_locales(sin_circuitos)));
        return false;
    }
    ResultadoResumen r;
    try {
        r = generar_resumen_y_rollos(e);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se ha podido generar el resumen de circuitos."), err);
        return false;
    }
    if (r.sin_circuitos) {
        avisar_rechazo(kSinCircuitosParaRollos);
        return false;
    }
    const QString aviso = aviso_circuitos_mas_largos(r.rollos, r.proyecto.longitud_rollo);
    if (!aviso.isEmpty()) avisar_rechazo(aviso);

    poner_cantidades(e, r);
    resumido_ = r.proyecto;
    try {
        marcar_resumen_generado(e.cadena_conexion_datos, e.num_proyecto_actual,
                                DisenoResumido::suelo_radiante, r.huella);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se ha podido guardar que el resumen está generado."),
                        err);
    }
    return true;
}

bool frm_calculando_circuitos::resumen() {
    if (!generar_resumen()) return false;
    const EstadoAplicacion& e = estado();
    informes::Informe inf = informe_resumen_circuitos();
    CabeceraResumen c;
    try {
        // The headings of the project the summary was just made from, not of this
        // program's memory of it.
        const ProyectoAbierto& p = resumido_.proyecto;
        c = leer_cabecera_resumen(e.cadena_conexion_datos, e.num_proyecto_actual, p.referencia,
                                  p.cliente, p.ciudad, resumido_.tubo, resumido_.placa);
        c.logo = logo_cliente(e.cadena_conexion_datos);
        rellenar_resumen_circuitos(inf, c);
        informes::mostrar_informe(inf, datos_resumen_circuitos(e.cadena_conexion_datos));
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se ha podido mostrar el resumen de circuitos."), err);
        return false;
    }
    return true;
}

bool frm_calculando_circuitos::resumen_al_dia() {
    const EstadoAplicacion& e = estado();
    if (generado(e)) return true;
    bool otro_diseno = false;
    try {
        otro_diseno = resumen_de_otro_diseno(e.cadena_conexion_datos, e.num_proyecto_actual);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(err);
        return false;
    }
    if (otro_diseno)
        avisar_rechazo(kResumenDeOtroDiseno);
    else
        mensaje(kAntesDelResumen, Icono::informacion, {});
    return false;
}

void frm_calculando_circuitos::rollos() {
    const EstadoAplicacion& e = estado();
    if (!circuitos_al_dia() || !resumen_al_dia()) return;
    sale_desde_x = false;
    no_preguntar_al_cerrar();
    try {
        informes::Informe inf = informe_rollos_tubo();
        rellenar_rollos_tubo(inf, proyecto_resumen(e), logo_cliente(e.cadena_conexion_datos));
        informes::mostrar_informe(inf, datos_rollos_tubo(e.cadena_conexion_datos));
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se ha podido mostrar el desglose de rollos."), err);
    }
}

void frm_calculando_circuitos::presupuesto() {
    // The budget is made from the summary of the design as it stands: made here when the
    // user has not opened it.
    if (!generado(estado()) && !generar_resumen()) return;
    if (!abrir(Paso::presupuesto)) return;
    sale_desde_x = false;
    cerrar_sin_preguntar();
}

void frm_calculando_circuitos::memoria() {
    if (!circuitos_al_dia()) return;
    mostrar_memoria(Idioma::espanol);
}

void frm_calculando_circuitos::cargas_ampliado() {
    const EstadoAplicacion& e = estado();
    std::optional<MetodoCalculo> metodo;
    try {
        metodo = metodo_de_proyecto(e.cadena_conexion_datos, e.num_proyecto_actual);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(err);
        return;
    }
    if (metodo == MetodoCalculo::ampliado) {
        ver_informe_cargas_ampliado();
    } else {
        mensaje(QStringLiteral("No se ha realizado cálculo de cargas térmicas ampliado. Solo puede "
                               "ver el 'Resumen de Cargas Térmicas'"),
                Icono::informacion, QStringLiteral("Impresión de Resultados"));
    }
}

void frm_calculando_circuitos::atras() {
    if (!abrir(Paso::diseno)) return;
    sale_desde_x = false;
    cerrar_sin_preguntar();
}

}  // namespace calvidro
