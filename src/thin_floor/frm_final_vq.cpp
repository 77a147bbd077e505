/*
 * Offers the last step of the thin design: project report, loads summary, circuit summary and the
 * way on to the budget. Two guards stand before the buttons: resultados_al_dia checks that loads
 * and stored design still match the results reached, and resumen_al_dia adds that the circuit
 * summary still stands. The report and the circuit summary need the second guard, the budget
 * button calls the first, and the loads summary is opened without either. The circuit summary and
 * the budget refill the collector table just before using it.
 */
#include "thin_floor/frm_final_vq.h"

#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/estado.h"
#include "data/hecho_con/cargas.h"
#include "data/hecho_con/diseno_vq.h"
#include "data/hecho_con/resumen.h"
#include "data/operaciones_proyecto.h"
#include "loads/informe_cargas.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "recorrido/pasos.h"
#include "summary/frm_idioma_memoria.h"
#include "thin_floor/colectores_vq.h"
#include "thin_floor/entrada_informes_vq.h"
#include "thin_floor/estilo_vq.h"
#include "thin_floor/navegacion_vq.h"
#include "thin_floor/resultadosvq.h"

namespace calvidro {

namespace {

QToolButton* boton_vq(QWidget* padre, const char* nombre, const QString& texto,
                      const QString& imagen, int izquierda, int arriba, int ancho, int alto) {
    QToolButton* b = boton_con_imagen(padre, QLatin1String(nombre), texto, imagen, izquierda,
                                      arriba, ancho, alto);
    b->setFont(fuente_vq(QStringLiteral("Tahoma"), 9));
    return b;
}

}  // namespace

frm_final_vq::frm_final_vq(QWidget* parent) : PasoAsistente(GrupoPaso::principal, parent) {
    setObjectName(QStringLiteral("frm_final_vq"));
    // The window is deleted on closing, which is what turns the guarded pointer behind
    // frm_final_vq_abierta null.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Impresion de resultados"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(fuente_vq(QStringLiteral("Arial"), 8.25));
    // Only its buttons leave this step.
    no_preguntar_al_cerrar();

    const QString informe = QStringLiteral("informe.jpg");
    Frame1 = marco_titulado(this, QStringLiteral("Frame1"), QStringLiteral("Resultado VQ Duzaziz"),
                            120, 120, 3975, 5055);
    Frame1->setFont(fuente_vq(QStringLiteral("Arial"), 9));
    img_17 =
        imagen(Frame1, QStringLiteral("img_17"), QStringLiteral("17.jpg"), 720, 360, 2415, 900);
    img_17->setScaledContents(true);
    img_17->setFrameShape(QFrame::Box);
    cmd_portada_vq =
        boton_vq(Frame1, "cmd_portada_vq", QStringLiteral("&Generar Memoria de Proyecto"), informe,
                 240, 1560, 3495, 855);
    cmd_perdidas =
        boton_vq(Frame1, "cmd_perdidas", QStringLiteral("Ver Resumen de &Cargas Térmicas "), informe,
                 240, 2760, 3495, 855);
    cmd_resumen = boton_vq(Frame1, "cmd_resumen", QStringLiteral("Ver &Resumen de Circuitos"),
                           informe, 240, 3960, 3495, 855);

    Frame2 = marco_titulado(this, QStringLiteral("Frame2"), QString(), 120, 5280, 3975, 1575);
    cmd_atras = boton_vq(Frame2, "cmd_atras", QStringLiteral("Paso &Anterior"),
                         QStringLiteral("ant.jpg"), 240, 360, 1575, 975);
    cmd_presupuesto = boton_vq(Frame2, "cmd_presupuesto", QStringLiteral("&Presupuestar"),
                               QStringLiteral("presup.jpg"), 2040, 360, 1695, 975);

    connect(cmd_portada_vq, &QToolButton::clicked, this, &frm_final_vq::memoria);
    connect(cmd_perdidas, &QToolButton::clicked, this, [] { mostrar_resumen_cargas(); });
    connect(cmd_resumen, &QToolButton::clicked, this, &frm_final_vq::resumen);
    connect(cmd_atras, &QToolButton::clicked, this, &frm_final_vq::atras);
    connect(cmd_presupuesto, &QToolButton::clicked, this, &frm_final_vq::presupuestar);
}

namespace {

// The thin design is made from the loads: nothing is printed or priced while they no
// longer follow their inputs, nor while the results this step was reached with are no
// longer the design stored (another user designed it again since).
bool resultados_al_dia() {
    const EstadoAplicacion& e = estado();
    const QString& cadena = e.cadena_conexion_datos;
    try {
        // The loads are looked at first because the design rests on them; an empty list means that
        // none is out of date, otherwise the message is made from the entries.
        const std::vector<CargasDesfasadas> c = cargas_desfasadas(cadena, e.num_proyecto_actual);
        if (!c.empty()) {
            avisar_rechazo(mensaje_cargas_desfasadas(
                c, QStringLiteral("generar los informes o el presupuesto")));
            return false;
        }
        // When filas_vq_de gives false the comparison is skipped and the answer is still true; for
        // the reports, resumen_al_dia then has the last word.
        if (filas_vq_de(cadena, e.num_proyecto_actual)) {
            if (const QString cambio = diseno_vq_cambiado(cadena, e.num_proyecto_actual);
                !cambio.isEmpty()) {
                avisar_rechazo(cambio +
                               QStringLiteral("\n\nNo se generan los informes ni el presupuesto "
                                              "de estos resultados: vuelva con «Paso Anterior» a "
                                              "los resultados, que muestran el diseño guardado."));
                return false;
            }
        }
        return true;
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(err);
    }
    // A failed read ends here too: after the message the state counts as not up to date, so
    // nothing is printed or priced from data that could not be checked.
    return false;
}

// The reports print the summary the budget prices: neither is made without it standing,
// and for the same reason.
bool resumen_al_dia() {
    // This guard has already told the user its reason when it gives false, so returning at once
    // keeps it to one message per click.
    if (!resultados_al_dia()) return false;
    const EstadoAplicacion& e = estado();
    const QString& cadena = e.cadena_conexion_datos;
    try {
        if (resumen_generado(cadena, e.num_proyecto_actual)) return true;
        // The first cause that applies gives the message, from the particular to the general:
        // rooms or loads changed since the design, a summary made in this run that no longer
        // stands, and last a design not yet taken to its final step. Each one sends the user to a
        // different place, so changing the order could give the wrong advice.
        if (diseno_vq_desfasado(cadena, e.num_proyecto_actual))
            avisar_rechazo(QStringLiteral("Los locales del proyecto o sus cargas han cambiado "
                                          "desde su diseño Velquora: vuelva al diseño de "
                                          "locales, acéptelo de nuevo y complételo hasta el "
                                          "paso final para generar los informes."));
        else if (resumen_de_esta_ejecucion(cadena, e.num_proyecto_actual))
            // Made here and dropped since: another user wrote the design (even as it was) or
            // marked a summary of their own.
            avisar_rechazo(QStringLiteral(
                "El 'Resumen de Circuitos' que generó de este proyecto ya no vale: otro usuario "
                "ha vuelto a diseñarlo o ha generado otro resumen. Vuelva con «Paso Anterior» a "
                "los resultados y pulse «Siguiente Paso» para generarlo de nuevo."));
        else
            avisar_rechazo(QStringLiteral("Para generar los informes de este proyecto "
                                          "Velquora, complete antes su diseño hasta el paso "
                                          "final."));
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(err);
    }
    return false;
}

}  // namespace

void frm_final_vq::memoria() {
    if (!resumen_al_dia()) return;
    const EstadoAplicacion& e = estado();
    QString tipo;
    try {
        // The type is read from the database at each click, and a failed read stops here rather
        // than falling into the conventional report.
        tipo = tipo_proyecto(e.cadena_conexion_datos, e.num_proyecto_actual);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se ha podido leer el tipo del proyecto."), err);
        return;
    }
    // Always the Spanish report; a project of another type gets the conventional one.
    if (tipo == QLatin1String("PVQ"))
        mostrar_portada_memoria_vq(Idioma::espanol);
    else
        mostrar_memoria(Idioma::espanol);
}

void frm_final_vq::resumen() {
    if (!resumen_al_dia()) return;
    // The summary reads the collector table of this design as it stands now.
    try {
        rellenar_temporal_colectores(estado().cadena_conexion_datos);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se ha podido preparar la tabla de colectores."), err);
        // Without the refill no preview is shown, as it would print whatever collectors the table
        // held before.
        return;
    }
    mostrar_resumen_vq();
}

void frm_final_vq::atras() {
    // No guard here: going back is what the refusals above tell the user to do, so it has to work
    // with outdated results as well. This window closes only once the results window is open.
    if (!abrir_frm_resultadosvq()) return;
    cerrar_sin_preguntar();
}

void frm_final_vq::presupuestar() {
    if (!resultados_al_dia()) return;
    // Taken as a modifiable reference, unlike in the other methods, because the roll length is
    // written into the shared state below.
    EstadoAplicacion& e = estado();
    // The budget prices the collectors of this design, never an older one's.
    try {
        rellenar_temporal_colectores(e.cadena_conexion_datos);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se ha podido preparar la tabla de colectores."), err);
        return;
    }
    // Left in the application state before the budget step opens, so that the step finds it there;
    // it stays set even if the opening fails and this window remains.
    e.longitud_rollo = longitud_rollo_vq;
    if (!abrir(Paso::presupuesto)) return;
    cerrar_sin_preguntar();
}

}  // namespace calvidro
