#include "loads/frm_calculando.h"

#include <QGroupBox>
#include <QMdiSubWindow>
#include <QPointer>
#include <QToolButton>

#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/estado.h"
#include "loads/entrada_informe_ampliado.h"
#include "loads/informe_cargas.h"
#include "loads/navegacion_cargas.h"
#include "loads/temporal.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/ventanas.h"
#include "recorrido/anfitrion.h"
#include "recorrido/pasos.h"

namespace calvidro {

namespace {

constexpr int ancho_ventana = 7770;  // twips
constexpr int alto_ventana = 4095;   // twips

QPointer<frm_calculando>& instancia() {
    static QPointer<frm_calculando> w;
    return w;
}

// The report buttons are wide: their picture beside the caption.
QToolButton* boton_informe(QWidget* padre, const QString& nombre, const QString& texto, int l,
                           int t, int w, int h) {
    auto* b = boton_con_imagen(padre, nombre, texto, QStringLiteral("informe.jpg"), l, t, w, h);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setIconSize(QSize(32, 32));
    return b;
}

}  // namespace

BotonesInforme botones_informe(LlegadaCalculando desde, std::optional<MetodoCalculo> metodo) {
    switch (desde) {
        case LlegadaCalculando::tabulado:
        case LlegadaCalculando::manual:
            return {false, true};
        case LlegadaCalculando::ampliado:
            return {true, true};
        case LlegadaCalculando::distancias:
            return {metodo == MetodoCalculo::ampliado, true};
    }
    return {};
}

frm_calculando::frm_calculando(QWidget* parent) : PasoAsistente(GrupoPaso::principal, parent) {
    setObjectName(QStringLiteral("frm_calculando"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Resultados cargas térmicas"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    Frame1 = marco_titulado(this, QStringLiteral("Frame1"),
                            QStringLiteral("Impresión de resultados"), 120, 60, 7395, 1815);
    cmd_informecompleto =
        boton_informe(Frame1, QStringLiteral("cmd_informecompleto"),
                      QStringLiteral("&Ver Informe Completo"), 240, 300, 6915, 660);
    cmd_resumen =
        boton_informe(Frame1, QStringLiteral("cmd_resumen"),
                      QStringLiteral("Ver &Resumen de Cargas Térmicas "), 240, 1020, 6915, 660);
    Frame2 = marco_titulado(this, QStringLiteral("Frame2"), {}, 120, 1920, 7395, 1335);
    cmd_atras = boton_con_imagen(Frame2, QStringLiteral("cmd_atras"), QStringLiteral("&Anterior"),
                                 QStringLiteral("ant.jpg"), 240, 240, 1455, 975);
    cmd_siguiente =
        boton_con_imagen(Frame2, QStringLiteral("cmd_siguiente"), QStringLiteral("&Siguiente"),
                         QStringLiteral("sgte.jpg"), 5700, 240, 1455, 975);
    habilitar_informes({});

    connect(cmd_informecompleto, &QToolButton::clicked, this,
            [] { ver_informe_cargas_ampliado(); });
    connect(cmd_resumen, &QToolButton::clicked, this, [] { mostrar_resumen_cargas(); });
    connect(cmd_atras, &QToolButton::clicked, this, &frm_calculando::anterior);
    connect(cmd_siguiente, &QToolButton::clicked, this, &frm_calculando::siguiente);
}

frm_calculando::~frm_calculando() = default;

void frm_calculando::habilitar_informes(const BotonesInforme& b) {
    cmd_informecompleto->setEnabled(b.completo);
    cmd_resumen->setEnabled(b.resumen);
}

void frm_calculando::anterior() {
    // The method's window opens first: should it not open, the user stays here rather than
    // nowhere.
    if (!abrir_paso_de_cargas()) return;
    sale_desde_x = false;
    cerrar_sin_preguntar();
}

void frm_calculando::siguiente() {
    if (!abrir(Paso::distancias_colector)) return;
    sale_desde_x = false;
    cerrar_sin_preguntar();
}

void avisar_ciudad_cambiada(const QString& antes) {
    const QString aviso = aviso_ciudad_cambiada(antes, estado().ciudad_proyecto);
    if (aviso.isEmpty()) return;
    refrescar_linea_proyecto();  // the status bar names the city the loads are for
    mensaje(aviso, Icono::informacion);
}

bool pasar_a_resultados(PasoAsistente& paso, bool& sale_desde_x, LlegadaCalculando desde,
                        const std::function<QString()>& rellenar) {
    QString motivo;
    const QString ciudad = estado().ciudad_proyecto;
    try {
        motivo = rellenar();
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se han podido calcular las cargas térmicas."), err);
        return false;
    }
    if (!motivo.isEmpty()) {
        avisar_rechazo(motivo);
        return false;
    }
    avisar_ciudad_cambiada(ciudad);
    sale_desde_x = false;
    paso.cerrar_sin_preguntar();
    abrir_frm_calculando(desde);
    return true;
}

frm_calculando* frm_calculando_abierta() {
    return instancia().data();
}

frm_calculando* abrir_frm_calculando(LlegadaCalculando desde) {
    std::optional<MetodoCalculo> metodo;
    if (desde == LlegadaCalculando::distancias) {
        const EstadoAplicacion& e = estado();
        try {
            metodo = metodo_de_proyecto(e.cadena_conexion_datos, e.num_proyecto_actual);
        } catch (const bd::ErrorBd&) {
            // Without the stored method only the summary is offered.
        }
    }
    frm_calculando* w = instancia().data();
    if (!w) {
        instancia() = w = new frm_calculando;
        if (QMdiSubWindow* m = mostrar_ventana_hija(w, ancho_ventana, alto_ventana)) {
            fijar_borde(m, false);
            centrar_en_mdi(w);
        }
    } else {
        mostrar_ventana_hija(w, ancho_ventana, alto_ventana);
    }
    w->sale_desde_x = true;
    w->habilitar_informes(botones_informe(desde, metodo));
    return w;
}

}  // namespace calvidro
