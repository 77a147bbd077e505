/*
 * Takes the user from the room-by-room design to the next step. siguiente_paso_diseno runs its
 * checks in a fixed order and stops at the first that fails, with a notice; then it stores the
 * pipe, board and supply temperature, chooses between the union of circuits and the roll step, and
 * closes the screen once the next one is open. The next screens arrive as callbacks in
 * PasosTrasDiseno, which pasos_tras_diseno fills with the real ones.
 */
#include "floor_design/siguiente_paso.h"

#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/hecho_con/cargas.h"
#include "data/hecho_con/circuitos.h"
#include "floor_design/recalculo.h"
#include "floor_design/recalculo_desfasado.h"
#include "floor_design/salida_diseno.h"
#include "loads/temporal.h"
#include "plataforma/dialogos.h"
#include "recorrido/pasos.h"

namespace calvidro {

namespace {

// Rooms this screen can recalculate are sent to it; those whose loads on screen no longer
// match the room as stored can only be mended by computing the loads again.
QString mensaje_locales_desfasados(const QString& cadena,
                                   const std::vector<LocalDesfasado>& desfasados) {
    std::vector<LocalDesfasado> aqui, por_cargas;
    // An empty reason means that the loads on screen still stand for the room, so it can be
    // recalculated here.
    for (const LocalDesfasado& l : desfasados)
        (motivo_cargas_cambiadas(cadena, l.id_local).isEmpty() ? aqui : por_cargas).push_back(l);
    QString texto =
        QStringLiteral("Los circuitos de estos locales no corresponden a sus datos actuales: %1.")
            .arg(nombrar_locales(desfasados));
    // Past this point at least one room needs its loads computed again, so the two groups are
    // named apart and each gets its own remedy.
    if (por_cargas.empty())
        return texto + QStringLiteral(
                           "\nMuestre cada uno en esta pantalla para recalcularlo "
                           "antes de continuar.");
    if (!aqui.empty())
        texto += QStringLiteral("\nMuestre en esta pantalla, para recalcularlos, %1.")
                     .arg(nombrar_locales(aqui));
    return texto + QStringLiteral(
                       "\nLas cargas de esta pantalla ya no corresponden a los datos "
                       "actuales de %1: vuelva al cálculo de cargas del proyecto "
                       "para leerlos antes de continuar.")
                       .arg(nombrar_locales(por_cargas));
}

}  // namespace

PasosTrasDiseno pasos_tras_diseno() {
    PasosTrasDiseno p;
    p.abrir_union = [] { return abrir(Paso::union_circuitos); };
    p.abrir_rollo = [] { return abrir(Paso::rollo_tubo); };
    // Without this flag siguiente_paso_diseno stores the choices and stops there, calling neither
    // callback.
    p.disponibles = true;
    return p;
}

// The result says how far it got. A refused check or a failed save leaves nothing written,
// guardado means the data are stored but this screen stays open, and the last two values name the
// step that was opened.
SalidaSiguientePaso siguiente_paso_diseno(const EstadoAplicacion& e,
                                          const std::function<void()>& cerrar_pantalla,
                                          const PasosTrasDiseno& pasos) {
    const QString& cadena = e.cadena_conexion_datos;
    try {
        // Loads go before circuits because circuits are designed from them: motivo_no_disenar
        // refuses a room with outdated loads, so sending the user to recalculate it first would
        // lead nowhere.
        const std::vector<CargasDesfasadas> cargas =
            cargas_desfasadas(cadena, e.num_proyecto_actual);
        if (!cargas.empty()) {
            avisar_rechazo(mensaje_cargas_desfasadas(cargas, QStringLiteral("continuar")));
            return SalidaSiguientePaso::locales_desfasados;
        }
        const std::vector<LocalDesfasado> desfasados =
            locales_desfasados(cadena, e.num_proyecto_actual);
        if (!desfasados.empty()) {
            avisar_rechazo(mensaje_locales_desfasados(cadena, desfasados));
            return SalidaSiguientePaso::locales_desfasados;
        }
        // The rooms this screen showed must be the project's as stored, with their loads as
        // last computed: another user may have added a room or computed them again.
        if (const QString motivo =
                motivo_cargas_de_pantalla(cadena, e.num_proyecto_actual, QStringLiteral("continuar"));
            !motivo.isEmpty()) {
            avisar_rechazo(motivo);
            return SalidaSiguientePaso::locales_desfasados;
        }
        if (!todos_los_locales_recorridos(cadena)) {
            avisar_rechazo(
                QStringLiteral("Se deben recorrer todos los locales del proyecto para "
                               "continuar"));
            return SalidaSiguientePaso::locales_sin_recorrer;
        }
        // What the rooms were just checked against: the project as stored.
        const EleccionesProyecto g = elecciones_guardadas(e, e.num_proyecto_actual);
        // Inside the same try as the checks: a database error in either ends in the notice below,
        // and no other screen is opened.
        guardar_tubo_impulsion_en_temporal(cadena, e.num_proyecto_actual, g.tubo,
                                           g.temp_impulsion_c);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(
            QStringLiteral("No se han podido guardar el tubo, la placa y la temperatura "
                           "de impulsión del proyecto."),
            err);
        return SalidaSiguientePaso::fallo_al_guardar;
    }
    if (!pasos.disponibles) return SalidaSiguientePaso::guardado;

    PasoTrasDiseno ruta = PasoTrasDiseno::preguntar_union;
    try {
        ruta = paso_tras_diseno(cadena, e.num_proyecto_actual);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(
            QStringLiteral("No se han podido leer las uniones de circuitos del proyecto."), err);
        // The choices were stored before this read, so its failure is not reported as a failed
        // save.
        return SalidaSiguientePaso::guardado;
    }

    // A project that already holds a union value goes to that step without being asked; otherwise
    // the answer decides, and a no leads to the roll step.
    bool a_la_union = true;
    if (ruta == PasoTrasDiseno::preguntar_union)
        a_la_union = pregunta_si_no(
            QStringLiteral("Si ha creado varios circuitos con poca longitud, puede intentar "
                           "unirlos en uno ¿Ver pantalla 'Unión de circuitos'?"),
            QStringLiteral("Unir Circuitos"), Icono::informacion);
    const bool abierto = a_la_union ? pasos.abrir_union() : pasos.abrir_rollo();
    // This screen closes only after the other has opened; in the opposite order a failed opening
    // would leave the user with neither.
    if (!abierto) return SalidaSiguientePaso::guardado;
    cerrar_pantalla();
    return a_la_union ? SalidaSiguientePaso::union_circuitos : SalidaSiguientePaso::tipo_rollo_tubo;
}

}  // namespace calvidro
