/*
 * Designs the thin system room by room: from the stored rooms and their loads it gets the supply
 * temperature each one needs, its number of circuits and the working rows of the summary. Rooms
 * are read through one query, locales_con_demanda, and local_vq_de turns a record into the numbers
 * the rules take. calcular_impulsiones_vq proposes a temperature; accepting it checks the loads,
 * stores the temperature and runs filas_diseno_vq, which also serves to show a design already
 * stored. A room with a problem does not stop the others: its line is gathered in the result, and
 * aviso_diseno_vq joins the lines into one message.
 */
#include "thin_floor/disenovq.h"

#include <QSqlRecord>
#include <algorithm>
#include <utility>
#include <vector>

#include "data/bd.h"
#include "data/hecho_con/comparar.h"
#include "data/hecho_con/diseno_vq.h"
#include "data/hecho_con/resumen.h"
#include "floor_design/fallos_diseno.h"
#include "plataforma/numeros.h"
#include "summary/resumen_circuitos.h"
#include "summary/tablas_resumen.h"
#include "thin_floor/reglas_vq.h"

namespace calvidro {

const QString tipo_tubo_vq = QStringLiteral("Tubo 11 x 1,3 mm. Zorv Velquora S5");

namespace {

QString nombre_de(const QSqlRecord& f) {
    return nombre_local_vq(f.value("planta"), f.value("local"), f.value("denominacion"));
}

// Rooms with their demand, floor then room: the load as stored (the one the design's stamp
// and fingerprint compare), its W/m² from this user's working table, which
// motivo_filas_de_otras_cargas finds to be of the stored loads before anything is made of it.
std::vector<QSqlRecord> locales_con_demanda(const QString& cadena, const QString& num_proyecto,
                                            const QString& orden) {
    // The left join keeps a room without a row in Temporal; its t_id is then null, which is how
    // the callers recognise a load not yet computed. The t_ aliases keep these columns apart from
    // those of l.*. The order is pasted into the SQL as text, so it must be a column list written
    // in the code, never user input.
    return bd::filas(cadena,
                     QStringLiteral("SELECT l.*, t.id_local AS t_id, %1 AS t_w_total, "
                                    "t.wm2 AS t_wm2 FROM Locales l JOIN DatosProyecto p ON "
                                    "p.num_proyecto = l.num_proyecto LEFT JOIN Temporal t ON "
                                    "t.id_local = l.id_local WHERE l.num_proyecto = ? AND "
                                    "l.id_local > 0 ORDER BY %2")
                         .arg(hecho_con::carga_actual(true, QStringLiteral("l.id_local")), orden),
                     {num_proyecto});
}

}  // namespace

// An empty text means the design may go on; otherwise it is the reason to show. Callers ask inside
// the transaction that writes, so that the answer still holds when the rows are saved.
QString motivo_cargas_diseno_vq(const QString& cadena, const QString& num_proyecto) {
    return motivo_filas_de_otras_cargas(cadena, num_proyecto,
                                        QStringLiteral("diseñar los locales"));
}

// The three values go in through a single arg call, so a "%1" typed in a room's name stays as it
// is and is not taken for a placeholder.
QString nombre_local_vq(const QVariant& planta, const QVariant& local, const QVariant& nombre) {
    return QStringLiteral("Planta %1, local %2 (%3)")
        .arg(planta.toString(), local.toString(), nombre.toString());
}

// Fills only a spacing that is null, zero or blank; one already chosen is kept, so running it
// again changes nothing.
void rellenar_pasos_vq(const QString& cadena, const QString& num_proyecto) {
    bd::ejecutar(cadena,
                 QStringLiteral("UPDATE Locales SET paso_vq = 7.5 WHERE num_proyecto = ? AND "
                                "(paso_vq IS NULL OR paso_vq = 0 OR trim(paso_vq) = '')"),
                 {num_proyecto});
}

// Works out and stores the supply temperature of each room, then derives the project's from those
// that have one. Rooms without a result are listed in sin_valor with the reason and do not count
// towards the project's temperature.
ImpulsionesVq calcular_impulsiones_vq(const QString& cadena, const QString& num_proyecto) {
    ImpulsionesVq r;
    std::vector<int> necesarias;
    bd::en_transaccion(cadena, [&] {
        r.rechazo = motivo_cargas_diseno_vq(cadena, num_proyecto);
        // Leaves before any update, so a refusal keeps the stored temperatures; the project's is
        // then worked out from an empty list.
        if (!r.rechazo.isEmpty()) return;
        for (const QSqlRecord& f : locales_con_demanda(cadena, num_proyecto, "l.id_local")) {
            const std::optional<double> rp = bd::numero(f.value("r_pavimento"));
            const std::optional<double> p = bd::numero(f.value("paso_vq"));
            const std::optional<double> tamb = bd::numero(f.value("temp_interior"));
            const std::optional<double> q = bd::numero(f.value("t_wm2"));
            // Stays null unless the calculation succeeds, and the update below runs in either
            // case: a room that can no longer be computed loses its earlier temperature instead of
            // keeping an outdated one.
            QVariant valor;
            // The load is looked at first, so a room lacking both load and other data is told
            // about the load only.
            if (f.value("t_id").isNull() || !q) {
                r.sin_valor << nombre_de(f) + QStringLiteral(": sin carga térmica calculada.");
            } else if (!rp || !p || !tamb) {
                r.sin_valor << nombre_de(f) + QStringLiteral(": ") +
                                   mensaje_fallo(FalloDiseno::datos_no_validos);
            } else if (const Calculo<int> t = impulsion_local_vq(*rp, *p, *q, *tamb); t) {
                valor = *t;
                necesarias.push_back(*t);
            } else {
                r.sin_valor << nombre_de(f) + QStringLiteral(": ") + mensaje_fallo(t.fallo());
            }
            bd::ejecutar(cadena,
                         QStringLiteral("UPDATE Locales SET impulsion_necesaria = ? WHERE "
                                        "id_local = ?"),
                         {valor, f.value("id_local")});
        }
    });
    r.proyecto = impulsion_proyecto_vq(necesarias);
    return r;
}

// Gives one line per room that lacks data or whose furniture covers more than its area. Complete
// rooms give none, so an empty list means the design has its inputs. Only presence is tested here:
// a stored 0 counts as present.
QStringList locales_incompletos_vq(const QString& cadena, const QString& num_proyecto) {
    QStringList r;
    for (const QSqlRecord& f :
         locales_con_demanda(cadena, num_proyecto, "l.planta, l.local, l.id_local")) {
        QStringList falta;
        if (f.value("t_id").isNull() || !bd::numero(f.value("t_w_total")))
            falta << QStringLiteral("carga térmica");
        const std::optional<double> s = bd::numero(f.value("superficie"));
        if (!s) falta << QStringLiteral("superficie");
        if (!bd::numero(f.value("r_pavimento")))
            falta << QStringLiteral("resistencia del pavimento");
        if (!bd::numero(f.value("paso_vq"))) falta << QStringLiteral("paso entre tubos");
        if (!bd::numero(f.value("d_a_colector"))) falta << QStringLiteral("distancia al colector");
        QString linea = nombre_de(f);
        if (!falta.isEmpty())
            linea += QStringLiteral(": falta ") + falta.join(QStringLiteral(", "));
        const double muebles = bd::numero(f.value("sup_muebles")).value_or(0);
        // Compared only when the area is known, since a missing one is already listed. With 12 m²
        // of room and 15 m² of furniture the line is added even if nothing is missing; the
        // separator depends on whether a list of missing data comes before.
        if (s && muebles > *s)
            linea += (falta.isEmpty() ? QStringLiteral(": ") : QStringLiteral("; ")) +
                     QStringLiteral("la superficie de muebles supera la del local");
        if (!falta.isEmpty() || (s && muebles > *s)) r << linea;
    }
    return r;
}

// Missing numbers become 0, except the floor resistance, which becomes -1 so that it is not
// confused with a stored resistance of 0.
LocalVq local_vq_de(const QSqlRecord& f) {
    LocalVq local;
    local.superficie_m2 = bd::numero(f.value("superficie")).value_or(0);
    local.sup_muebles_m2 = bd::numero(f.value("sup_muebles")).value_or(0);
    local.r_pavimento = bd::numero(f.value("r_pavimento")).value_or(-1);
    local.paso_cm = bd::numero(f.value("paso_vq")).value_or(0);
    local.d_colector_m = bd::numero(f.value("d_a_colector")).value_or(0);
    local.w_total = bd::numero(f.value("t_w_total")).value_or(0);
    return local;
}

// Lists the rooms whose stored count differs from the one their present data give at this
// temperature, so that the user can decide between keeping and recalculating. It only reads.
QStringList cuentas_distintas_vq(const QString& cadena, const QString& num_proyecto,
                                 int temp_impulsion) {
    QStringList r;
    for (const QSqlRecord& f :
         locales_con_demanda(cadena, num_proyecto, "l.planta, l.local, l.id_local")) {
        const std::optional<double> guardado = bd::numero(f.value("ctos_vq"));
        if (!guardado) continue;  // computed with either answer
        const LocalVq local = local_vq_de(f);
        // Passing nullopt for the stored count makes the rule compute a new one; passing the
        // stored value would defeat the comparison.
        const Calculo<long long> ahora =
            circuitos_local_vq(local.superficie_m2 - local.sup_muebles_m2, local.r_pavimento,
                               local.paso_cm, temp_impulsion, std::nullopt);
        if (!ahora) continue;  // no count with either answer: told after the design
        // Rounded and held at 0 or more before comparing: a stored 3 against a computed 4 is
        // listed, and a stored -1 counts as 0.
        const long long conservado =
            std::max(0LL, static_cast<long long>(redondeo_par(*guardado)));
        if (conservado != *ahora)
            r << QStringLiteral("%1: conserva %2; calculados con sus datos actuales, %3")
                     .arg(nombre_de(f))
                     .arg(conservado)
                     .arg(*ahora);
    }
    return r;
}

QString pregunta_calcular_circuitos_vq(const QStringList& cuentas_distintas) {
    const QString pregunta =
        QStringLiteral("¿Desea calcular los circuitos necesarios con los parámetros elegidos?");
    // Without differences the bare question is enough; otherwise the list goes first and the same
    // question closes the text.
    if (cuentas_distintas.isEmpty()) return pregunta;
    return QStringLiteral("El número de circuitos de estos locales no es el que se calcula con "
                          "sus datos actuales (con Sí se calcula de nuevo; con No se "
                          "conserva):\n\n") +
           cuentas_distintas.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + pregunta;
}

namespace {

// The working rows of the design at that temperature; `disenar`: the counts and the rooms'
// stamps are stored too, as a design writes them, otherwise the rows only show the design
// as stored. The rows are noted as made from the stored design as it then is.
ResultadoDisenoVq filas_diseno_vq(const QString& cadena, const ProyectoAbierto& p,
                                  int temp_impulsion, bool calcular_todos, bool disenar) {
    // Runs the same steps for a new design and for showing the stored one; only the updates of
    // Locales and the stamps depend on disenar. Rows and stamps share one transaction, so a
    // failure cannot leave the table emptied or half the rooms stamped.
    ResultadoDisenoVq r;
    r.temp_impulsion = temp_impulsion;
    bd::en_transaccion(cadena, [&] {
        // Read once, because the city and so the winter temperature are the same for all the rows.
        const QVariant temp_invierno = leer_temp_invierno(cadena, p.ciudad);
        vaciar_temporal_resumen_circuitos(cadena);
        for (const QSqlRecord& f :
             locales_con_demanda(cadena, p.num_proyecto, "l.planta, l.local, l.id_local")) {
            const LocalVq local = local_vq_de(f);
            // Only the area free of furniture can take circuits; it turns negative when the
            // furniture exceeds the room.
            const double libre = local.superficie_m2 - local.sup_muebles_m2;

            // Stays empty when everything is to be recalculated or the room has no stored count;
            // in both cases the rule computes the number. A stored 0 is a value, not an absence,
            // and is handed over as such.
            std::optional<long long> guardado;
            if (!calcular_todos)
                if (const std::optional<double> c = bd::numero(f.value("ctos_vq")))
                    guardado = static_cast<long long>(redondeo_par(*c));
            const Calculo<long long> n = circuitos_local_vq(libre, local.r_pavimento, local.paso_cm,
                                                            temp_impulsion, guardado);
            if (!n)
                r.sin_circuitos << nombre_de(f) + QStringLiteral(": ") + mensaje_fallo(n.fallo());
            // A room whose count fails is still calculated, with 0 circuits, so that it keeps its
            // row in the table and does not vanish from the summary.
            const CircuitosVq c =
                calcular_local_vq(local, temp_impulsion, n ? *n : 0, CaudalPerdida::entero);
            // A room with a load that no circuit heats, or that its circuits leave short (the
            // project's temperature is an average, and the fits emit nothing below about
            // 22 ºC), is told: the results grid alone hides it. A kept 0 is told too: it
            // may be an earlier design's, made before the room changed.
            if (n && *n == 0 && local.w_total > 0)
                r.sin_circuitos << nombre_de(f) + QStringLiteral(": ") +
                                       (guardado ? QStringLiteral("conserva 0 circuitos con una "
                                                                  "carga de %1 W.")
                                                       .arg(formato_miles_es(local.w_total, 0))
                                                 : mensaje_fallo(FalloDiseno::area_nula));
            // The deficit is what is missing: written without its sign.
            if (c.w_rest < 0)
                r.con_deficit << QStringLiteral(
                                     "%1: emite %2 W de los %3 W de su carga, déficit "
                                     "%4 W")
                                     .arg(nombre_de(f), formato_miles_es(c.w_emitidos, 0),
                                          formato_miles_es(local.w_total, 0),
                                          formato_miles_es(-static_cast<double>(c.w_rest), 0));
            // A kept count is warned as the results grid warns a typed one.
            if (guardado && c.dp_mbar > limite_perdida_vq)
                r.sobre_limite << QStringLiteral("%1: %2 %3, %4 mbar")
                                      .arg(nombre_de(f))
                                      .arg(c.n)
                                      .arg(c.n == 1 ? QStringLiteral("circuito")
                                                    : QStringLiteral("circuitos"))
                                      .arg(formato_miles_es(static_cast<double>(c.dp_mbar), 0));

            // One row stands for all the equal circuits of the room: n_circuito holds how many,
            // while area and flow are those of a single circuit. rellenar_temporal_colectores
            // multiplies them by the count, so writing room totals here would inflate the
            // collectors.
            FilaResumenCircuito fila;
            fila.num_proyecto = p.num_proyecto;
            fila.fecha = p.fecha;
            fila.referencia = p.referencia;
            fila.cliente = p.cliente;
            fila.situacion = p.ciudad;
            fila.temp_invierno = temp_invierno;
            fila.planta = f.value("planta");
            // A null room number is kept null, since toString would turn it into an empty text.
            fila.local = f.value("local").isNull() ? QVariant() : f.value("local").toString();
            fila.denom = f.value("denominacion");
            fila.id_local = f.value("id_local");
            // Without circuits there is no spacing to show, so a dash takes its place.
            fila.va = c.n ? numero_es(redondeo_par(local.paso_cm, 1), 1) : QStringLiteral("-");
            fila.dist_a_colector = f.value("d_a_colector");
            fila.temp_impulsion = temp_impulsion;
            fila.tipo_tubo = tipo_tubo_vq;
            // 1 marks the row as counted: condicion_circuito_contado leaves out those with 0.
            fila.anulado = 1;
            fila.n_circuito = c.n;
            fila.m2_circuito = c.m2_circuito;
            fila.l_circuito = c.l_circuito_m;
            fila.caudal_max_circuito = c.caudal_lh;
            fila.dp_circuito = c.dp_mbar;
            fila.tsuperficie = c.tsuperficie;
            fila.litros = c.litros;
            const std::optional<double> ncol = bd::numero(f.value("ncol_vq"));
            // A room with no collector assigned goes to collector 1, so it still falls into a
            // numbered group of the collector table.
            fila.n_colector = ncol ? QVariant(*ncol) : QVariant(1);
            fila.w_max_circuito = c.w_emitidos;
            // Left null for a room without circuits, and a null value is not written.
            if (c.n) fila.w_proy_circuito = f.value("t_w_total");
            fila.w_rest = c.w_rest;
            fila.nada = QStringLiteral("0");
            anadir_fila_resumen_circuito(cadena, fila);

            // Everything above is for the working table; from here on the stored design changes,
            // which showing it must not do.
            if (!disenar) continue;
            // The count is stored even when it is 0, and a later run that keeps the counts will
            // find it as a kept value.
            bd::ejecutar(cadena,
                         QStringLiteral("UPDATE Locales SET ctos_vq = ? WHERE id_local = ?"),
                         {c.n, f.value("id_local")});
            // The stamp ties the count to the load and temperature it was made with, so it takes
            // the same t_w_total the calculation used.
            sellar_local_vq(cadena, f.value("id_local").toLongLong(), f.value("t_w_total"),
                            temp_impulsion);
        }
        // The project is stamped after its rooms, once all the counts are in place.
        if (disenar) sellar_diseno_vq(cadena, p.num_proyecto);
        // The fingerprint has to be taken last: before the updates it would describe the former
        // design, and the rows would be noted as made from it.
        filas_vq_hechas_de(cadena, p.num_proyecto, huella_diseno_vq(cadena, p.num_proyecto));
    });
    return r;
}

}  // namespace

// Stores what it computes. With calcular_todos false, rooms that have a count keep it and only the
// others are calculated.
ResultadoDisenoVq rellenar_temporal_datossr(const QString& cadena, const ProyectoAbierto& p,
                                            int temp_impulsion, bool calcular_todos) {
    return filas_diseno_vq(cadena, p, temp_impulsion, calcular_todos, true);
}

// Fills the working rows without touching Locales. A room with no stored count still gets one
// computed, but it lives in the working table only.
ResultadoDisenoVq rellenar_temporal_guardado_vq(const QString& cadena, const ProyectoAbierto& p,
                                                int temp_impulsion) {
    return filas_diseno_vq(cadena, p, temp_impulsion, false, false);
}

// Stores the temperature and the design made with it as a unit: if any step fails, neither
// remains. It does not look at the loads itself; aceptar_impulsion_propuesta_vq does so before
// calling it.
ResultadoDisenoVq aceptar_diseno_vq(const QString& cadena, const ProyectoAbierto& proyecto,
                                    int temp_impulsion, bool calcular_todos) {
    return bd::en_transaccion(cadena, [&] {
        // Written first because the project's stamp and fingerprint, taken further on, receive
        // only the project number and not the temperature.
        bd::ejecutar(cadena,
                     QStringLiteral("UPDATE DatosProyecto SET temp_impulsion_proy = ? WHERE "
                                    "num_proyecto = ?"),
                     {temp_impulsion, proyecto.num_proyecto});
        ResultadoDisenoVq r =
            rellenar_temporal_datossr(cadena, proyecto, temp_impulsion, calcular_todos);
        // Comes after the rows and stamps, when there is a complete design to record.
        diseno_vq_escrito(cadena, proyecto.num_proyecto);
        return r;
    });
}

ResultadoDisenoVq aceptar_impulsion_propuesta_vq(const QString& cadena,
                                                 const ProyectoAbierto& proyecto,
                                                 int temp_impulsion, bool calcular_todos) {
    return bd::en_transaccion(cadena, [&] {
        // Checked in the transaction that writes: another user may have computed the loads
        // again since the window proposed the temperature.
        if (QString motivo = motivo_cargas_diseno_vq(cadena, proyecto.num_proyecto);
            !motivo.isEmpty()) {
            // A refusal returns the reason and the temperature asked for, with nothing written and
            // the lists empty. Callers must look at rechazo before taking the result for a design.
            ResultadoDisenoVq r;
            r.temp_impulsion = temp_impulsion;
            r.rechazo = std::move(motivo);
            return r;
        }
        return aceptar_diseno_vq(cadena, proyecto, temp_impulsion, calcular_todos);
    });
}

// Joins up to three paragraphs, in order: rooms without circuits, rooms short of heat and rooms
// over the pressure limit. Empty when there is nothing to tell. A refusal in rechazo is not
// included and has to be shown separately.
QString aviso_diseno_vq(const ResultadoDisenoVq& d) {
    QStringList partes;
    if (!d.sin_circuitos.isEmpty())
        partes << QStringLiteral("Los siguientes locales quedan sin circuitos:\n\n") +
                      d.sin_circuitos.join(QLatin1Char('\n'));
    // The temperature is put into the fixed text before the room lines are appended, so a percent
    // sign in a room's name is not taken for a placeholder.
    if (!d.con_deficit.isEmpty())
        partes << QStringLiteral(
                      "A la temperatura de impulsión del proyecto (%1 ºC), estos locales emiten "
                      "menos calor que su carga térmica:\n\n")
                          .arg(d.temp_impulsion) +
                      d.con_deficit.join(QLatin1Char('\n'));
    if (!d.sobre_limite.isEmpty())
        partes << QStringLiteral(
                      "ATENCIÓN: La pérdida de carga de estos locales supera el límite "
                      "recomendado (%1 mbar). Se aconseja incrementar el numero de "
                      "circuitos.\n\n")
                          .arg(limite_perdida_vq) +
                      d.sobre_limite.join(QLatin1Char('\n'));
    return partes.join(QStringLiteral("\n\n"));
}

}  // namespace calvidro
