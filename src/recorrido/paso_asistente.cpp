#include "recorrido/paso_asistente.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QPointer>

#include "data/hecho_con/resumen.h"
#include "plataforma/dialogos.h"
#include "plataforma/ventanas.h"
#include "recorrido/anfitrion.h"
#include "recorrido/dejar_proyecto.h"

namespace calvidro {

namespace {

std::vector<QPointer<PasoAsistente>>& registro() {
    static std::vector<QPointer<PasoAsistente>> pasos;
    return pasos;
}

}  // namespace

bool preguntar_abandono() {
    // Enter keeps the project: a key meant for a grid or a box must not throw the work away.
    return pregunta_si_no_defecto_no(QStringLiteral("¿Desea abandonar el proyecto actual?"),
                                     QStringLiteral("Salir del proyecto actual"),
                                     Icono::exclamacion);
}

void aplicar_abandono(GrupoPaso grupo) {
    if (abandonar_proyecto(estado(), grupo)) ocultar_linea_proyecto();
    // Once the step has closed, the user starts again from the main menu rather than an
    // empty desktop.
    menu_sin_pasos();
}

bool confirmar_abandono(GrupoPaso grupo) {
    if (!preguntar_abandono()) return false;
    // Another step this one closes on leaving stores what it shows first.
    if (!guardar_pasos_al_dejar()) return false;
    aplicar_abandono(grupo);
    return true;
}

PasoAsistente::PasoAsistente(GrupoPaso grupo, QWidget* parent) : QWidget(parent), grupo_(grupo) {
    auto& r = registro();
    std::erase_if(r, [](const QPointer<PasoAsistente>& p) { return p.isNull(); });
    r.emplace_back(this);
    // Closing a step is leaving the project, never what a stray Escape should ask.
    escape_no_cierra(this);
}

void PasoAsistente::cerrar_sin_preguntar() {
    preguntar_ = false;
    if (QWidget* marco = marco_de(this))
        marco->close();
    else
        close();
}

void PasoAsistente::closeEvent(QCloseEvent* ev) {
    if (preguntar_ && !confirmar_abandono(grupo_)) {
        ev->ignore();
        return;
    }
    cerrado_ = true;
    ev->accept();
}

std::vector<PasoAsistente*> pasos_abiertos() {
    std::vector<PasoAsistente*> r;
    for (const QPointer<PasoAsistente>& p : registro())
        if (p && p->abierto()) r.push_back(p.data());
    return r;
}

void cerrar_pasos_abiertos() {
    std::vector<GrupoPaso> grupos;
    for (PasoAsistente* p : pasos_abiertos()) {
        grupos.push_back(p->grupo());
        p->cerrar_sin_preguntar();
    }
    bool sin_linea = false;
    for (GrupoPaso g : grupos) sin_linea |= abandonar_proyecto(estado(), g);
    if (sin_linea) ocultar_linea_proyecto();
}

bool dejar_pasos_abiertos() {
    if (pasos_abiertos().empty()) return true;
    if (!preguntar_abandono()) return false;
    // What a step shows is stored as its close box would store it; a store refused keeps
    // the user there with it.
    if (!guardar_pasos_al_dejar()) return false;
    cerrar_pasos_abiertos();
    return true;
}

void renumerar_proyecto_abierto(const QString& numero) {
    EstadoAplicacion& e = estado();
    // This run's summary quantities follow the project to its new number, as its mark does.
    if (!e.resumen_generado_de.isEmpty() && e.resumen_generado_de == e.num_proyecto_actual) {
        resumen_renumerado(e.cadena_conexion_datos, e.resumen_generado_de, numero);
        e.resumen_generado_de = numero;
    }
    e.num_proyecto_actual = numero;
    for (PasoAsistente* p : pasos_abiertos()) p->proyecto_renumerado(numero);
    refrescar_linea_proyecto();
}

}  // namespace calvidro
