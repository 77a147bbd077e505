/*
 * Asks which language the technical report should be written in and shows that report. At most one
 * window is open at a time, found through a shared pointer that goes null when the window is
 * destroyed. A language button calls mostrar_memoria, which first closes the window and then takes
 * one of two ways: a registered function for a project of the thin system, or preparar_memoria and
 * the general preview for the others. The chosen language reaches the application state only when
 * there is a report to show.
 */
#include "summary/frm_idioma_memoria.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QToolButton>

#include "data/bd.h"
#include "data/estado.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/numeros.h"
#include "plataforma/ventanas.h"
#include "reports/datos_fabricante.h"
#include "reports/maquetacion.h"
#include "reports/vista_previa.h"

namespace calvidro {

namespace {

// QPointer becomes null by itself when the widget is destroyed, so delete-on-close leaves no
// dangling pointer and the next opening builds a new window.
QPointer<frm_idioma_memoria>& instancia() {
    static QPointer<frm_idioma_memoria> w;
    return w;
}

// The values fill Fabricante by position, so their order must follow the order of its fields.
// Address and town share one field: "A" and "B" give "A · B".
Fabricante fabricante_configurado() {
    const DatosFabricante& f = datos_fabricante();
    return {f.empresa,          f.empresa_exportacion,
            f.division,         f.direccion + QStringLiteral(" · ") + f.poblacion,
            f.telefono,         f.fax,
            web_sin_esquema(f), f.correo};
}

}  // namespace

frm_idioma_memoria::frm_idioma_memoria(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_idioma_memoria"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Seleccionar idioma para Memoria"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    Label1 = etiqueta(this, QStringLiteral("Label1"),
                      QStringLiteral("¿En qué idioma desea generar la memoria del proyecto?"), 120,
                      180, 4980, 285);
    Label1->setAlignment(Qt::AlignCenter);
    // The three buttons are 1335 wide with gaps of 330: 240 + 1335 + 330 = 1905, and 1905 + 1335 +
    // 330 = 3570.
    cmd_esp = boton_con_imagen(this, QStringLiteral("cmd_esp"), QStringLiteral("&Español"),
                               QStringLiteral("esp.jpg"), 240, 720, 1335, 855);
    cmd_portu = boton_con_imagen(this, QStringLiteral("cmd_portu"), QStringLiteral("&Portugués"),
                                 QStringLiteral("portu.jpg"), 1905, 720, 1335, 855);
    cmd_fr = boton_con_imagen(this, QStringLiteral("cmd_fr"), QStringLiteral("&Francés"),
                              QStringLiteral("fr.jpg"), 3570, 720, 1335, 855);
    // The handlers capture nothing, because mostrar_memoria closes this window before it does its
    // work.
    connect(cmd_esp, &QToolButton::clicked, this, [] { mostrar_memoria(Idioma::espanol); });
    connect(cmd_portu, &QToolButton::clicked, this, [] { mostrar_memoria(Idioma::portugues); });
    connect(cmd_fr, &QToolButton::clicked, this, [] { mostrar_memoria(Idioma::frances); });
}

frm_idioma_memoria* frm_idioma_memoria_abierta() {
    return instancia().data();
}

frm_idioma_memoria* abrir_frm_idioma_memoria() {
    frm_idioma_memoria* w = instancia().data();
    const bool nueva = !w;
    if (nueva) instancia() = w = new frm_idioma_memoria;
    QMdiSubWindow* marco =
        mostrar_ventana_hija(w, frm_idioma_memoria::ancho_twips, frm_idioma_memoria::alto_twips);
    // The border and the centring are set on creation only, so a window that is already open stays
    // where the user left it.
    if (nueva && marco) {
        // Only a language leaves the window.
        fijar_borde(marco, false);
        centrar_en_mdi(w);
    }
    w->activateWindow();
    return w;
}

void cerrar_frm_idioma_memoria() {
    if (frm_idioma_memoria* w = instancia().data()) cerrar_ventana(w);
}

namespace {

MemoriaVq& memoria_vq() {
    static MemoriaVq f;
    return f;
}

// A type that cannot be read counts as conventional: that report tells what is missing.
bool proyecto_vq(const EstadoAplicacion& e) {
    try {
        return es_proyecto_vq(e.cadena_conexion_datos, e.num_proyecto_actual);
    } catch (const bd::ErrorBd&) {
        return false;
    }
}

}  // namespace

void establecer_memoria_vq(MemoriaVq mostrar) {
    memoria_vq() = std::move(mostrar);
}

informes::VistaPrevia* mostrar_memoria(Idioma idioma) {
    cerrar_frm_idioma_memoria();
    EstadoAplicacion& e = estado();
    if (proyecto_vq(e)) {
        // Calling an empty std::function would throw, so it is tested first. With no function
        // registered the result is nullptr and the stored language stays as it was.
        informes::VistaPrevia* v = memoria_vq() ? memoria_vq()(idioma) : nullptr;
        if (v) e.idioma_memoria_elegido = entero_16(static_cast<int>(idioma)).value_or(0);
        return v;
    }
    // An empty result means there is no report to show; the language is stored after this test so
    // that a failed attempt does not change it.
    const std::optional<MemoriaPreparada> m = preparar_memoria(e, idioma, fabricante_configurado());
    if (!m) {
        mensaje(mensaje_memoria_sin_proyecto(e.num_proyecto_actual), Icono::critico,
                QStringLiteral("Generar Memoria de Proyecto"));
        return nullptr;
    }
    e.idioma_memoria_elegido = entero_16(static_cast<int>(idioma)).value_or(0);
    return informes::mostrar_informe(m->informe, m->datos);
}

}  // namespace calvidro
