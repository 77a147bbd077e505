/*
 * Applies a room's edited circuit count and collector to the design, and derives pipe rolls, board
 * packages and summary tables from it. Two copies of the design are involved: the stored one in
 * Locales and DatosProyecto, and the rows on screen in Temporal_DatosSR_Local. A fingerprint kept
 * for the rows tells whether they still match the stored design. Recalculating a room and
 * completing the results both check it inside their transaction; on a mismatch they refill the
 * rows from the stored design and return a refusal instead of carrying on.
 */
#include "thin_floor/resultadosvq.h"

#include <QSqlRecord>

#include "data/bd.h"
#include "data/estado.h"
#include "data/hecho_con/comparar.h"
#include "data/hecho_con/diseno_vq.h"
#include "data/hecho_con/resumen.h"
#include "floor_design/fallos_diseno.h"
#include "plataforma/numeros.h"
#include "summary/resumen_circuitos.h"
#include "summary/tablas_resumen.h"
#include "thin_floor/colectores_vq.h"
#include "thin_floor/disenovq.h"

namespace calvidro {

namespace {

std::optional<int32_t> leer_entero_entre(const QString& texto, int32_t minimo, int32_t maximo) {
    const std::optional<long long> n = leer_entero_es(texto);
    // The range is tested on the 64-bit value, before narrowing, so a huge number is refused
    // rather than wrapped into range.
    if (!n || *n < minimo || *n > maximo) return std::nullopt;
    return static_cast<int32_t>(*n);
}

const QString aviso_se_muestra_el_guardado_vq = QStringLiteral(
    "\n\nNo se ha cambiado nada: la pantalla muestra ahora los circuitos del diseño guardado.");

QString mensaje_entero(const QString& columna, int32_t minimo, int32_t maximo) {
    return QStringLiteral("El valor de «%1» debe ser un número entero entre %2 y %3.")
        .arg(columna)
        .arg(minimo)
        .arg(maximo);
}

}  // namespace

std::optional<int32_t> leer_circuitos_vq(const QString& texto) {
    // Zero is accepted because it annuls the room's circuits; collectors, by contrast, are
    // numbered from 1.
    return leer_entero_entre(texto, 0, max_circuitos_vq);
}

std::optional<int32_t> leer_colector_vq(const QString& texto) {
    return leer_entero_entre(texto, 1, max_colector_vq);
}

QString mensaje_circuitos_vq() {
    return mensaje_entero(QStringLiteral("NºCircuitos"), 0, max_circuitos_vq);
}

QString mensaje_colector_vq() {
    return mensaje_entero(QStringLiteral("NºColector"), 1, max_colector_vq);
}

QString aviso_perdida_carga_vq(long long dp_mbar) {
    // Exactly 250 mbar raises no warning. The text below spells the limit out, so a change to
    // limite_perdida_vq must be made there too.
    if (dp_mbar <= limite_perdida_vq) return {};
    return QStringLiteral(
               "ATENCIÓN: La pérdida de carga es %1 mbar y supera el límite "
               "recomendado (250 mbar). Se aconseja incrementar el numero de "
               "circuitos.")
        .arg(dp_mbar);
}

// Nothing when no number can be read for the project; callers then fall back on a temperature of
// their own.
std::optional<int16_t> impulsion_guardada_vq(const QString& cadena, const QString& num_proyecto) {
    const std::optional<double> t = bd::numero(bd::valor(
        cadena,
        QStringLiteral("SELECT temp_impulsion_proy FROM DatosProyecto WHERE num_proyecto = ?"),
        {num_proyecto}));
    if (!t) return std::nullopt;
    return entero_16(*t);
}

namespace {

// A room's circuits as the results grid shows them.
QString circuitos_vq_texto(long long n, const QString& paso, const QVariant& colector) {
    // These texts are compared as well as shown, so stored and on-screen values must both be built
    // here. Without circuits the pitch is left out: an annulled row carries "-" as its pitch while
    // the stored room keeps its number, and that alone must not count as a change.
    const QString c = QStringLiteral("colector %1").arg(colector.toString());
    if (n <= 0) return QStringLiteral("sin circuitos, ") + c;
    return QStringLiteral("%1 %2, paso %3 cm, %4")
        .arg(n)
        .arg(n == 1 ? QStringLiteral("circuito") : QStringLiteral("circuitos"), paso, c);
}

// A value that is no number counts as 0, so a room without a stored count reads as one without
// circuits.
long long entero_de(const QVariant& v) {
    return static_cast<long long>(redondeo_par(bd::numero(v).value_or(0)));
}

}  // namespace

// Lists the differences in four passes: supply temperature, rooms stored against their rows, rows
// whose room is gone, and other data of the rooms. It only reads, so it must run before the rows
// are refilled or there is nothing left to compare.
QStringList cambios_diseno_vq(const QString& cadena, const QString& num_proyecto) {
    QStringList r;
    const std::optional<int16_t> t = impulsion_guardada_vq(cadena, num_proyecto);
    // The first row stands for the whole grid. The temperatures are compared only when both exist,
    // so an empty grid reports no temperature change.
    const std::optional<double> t_filas = bd::numero(bd::valor(
        cadena, QStringLiteral("SELECT temp_impulsion FROM Temporal_DatosSR_Local ORDER BY orden "
                               "LIMIT 1")));
    if (t && t_filas && *t != static_cast<int>(redondeo_par(*t_filas)))
        r << QStringLiteral("Temperatura de impulsión: %1 ºC (en pantalla, %2 ºC)")
                 .arg(*t)
                 .arg(static_cast<int>(redondeo_par(*t_filas)));
    // Each room as stored beside its row, then the rows of rooms no longer there.
    for (const QSqlRecord& f : bd::filas(
             cadena,
             QStringLiteral("SELECT l.planta, l.local, l.denominacion, l.ctos_vq, l.paso_vq, "
                            "COALESCE(l.ncol_vq, 1) AS ncol, d.id_local AS d_id, d.n_circuito, "
                            "d.va, d.n_colector FROM Locales l LEFT JOIN Temporal_DatosSR_Local "
                            "d ON d.id_local = l.id_local WHERE l.num_proyecto = ? AND "
                            "l.id_local > 0 ORDER BY l.planta, l.local, l.id_local"),
             {num_proyecto})) {
        const QString nombre = nombre_local_vq(f.value("planta"), f.value("local"),
                                               f.value("denominacion"));
        const long long n = entero_de(f.value("ctos_vq"));
        // The pitch takes the same one-decimal form as the row's va column; another format would
        // make equal pitches look different.
        const QString guardado = circuitos_vq_texto(
            n, numero_es(redondeo_par(bd::numero(f.value("paso_vq")).value_or(0), 1), 1),
            entero_de(f.value("ncol")));
        // The left join leaves the row's id null when the room has no row; skipping the rest
        // avoids comparing it with an empty row.
        if (f.value("d_id").isNull()) {
            r << QStringLiteral("%1: local nuevo, %2").arg(nombre, guardado);
            continue;
        }
        const QString en_pantalla = circuitos_vq_texto(
            entero_de(f.value("n_circuito")), f.value("va").toString(),
            entero_de(f.value("n_colector")));
        if (en_pantalla != guardado)
            r << QStringLiteral("%1: %2 (en pantalla, %3)").arg(nombre, guardado, en_pantalla);
    }
    // The project is part of the condition, so a row whose room now belongs to another project is
    // listed as well.
    for (const QSqlRecord& f : bd::filas(
             cadena, QStringLiteral("SELECT planta, local, denom FROM Temporal_DatosSR_Local d "
                                    "WHERE NOT EXISTS (SELECT 1 FROM Locales l WHERE "
                                    "l.id_local = d.id_local AND l.num_proyecto = ?) "
                                    "ORDER BY orden"),
             {num_proyecto}))
        r << nombre_local_vq(f.value(0), f.value(1), f.value(2)) +
                 QStringLiteral(": ya no está en el proyecto");
    // What else of each room differs from what the rows on screen read.
    for (const LocalVqCambiado& l : cambios_locales_vq(cadena, num_proyecto))
        r << QStringLiteral("%1: %2").arg(nombre_local_vq(l.planta, l.local, l.denominacion),
                                          l.cambios.join(QStringLiteral(", ")));
    return r;
}

// An empty result means unchanged, and callers test just that. The fingerprints decide; the list
// of differences is built only to explain a mismatch. Rows with no recorded fingerprint count as
// changed.
QString diseno_vq_cambiado(const QString& cadena, const QString& num_proyecto) {
    const std::optional<QByteArray> filas = filas_vq_de(cadena, num_proyecto);
    if (filas && *filas == huella_diseno_vq(cadena, num_proyecto)) return {};
    QStringList cambios = cambios_diseno_vq(cadena, num_proyecto);
    // The rest of what the design reads (areas, coverings, distances, loads, names).
    if (cambios.isEmpty()) cambios << QStringLiteral("Los datos de sus locales o sus cargas");
    return QStringLiteral("Otro usuario ha cambiado el diseño Velquora de este proyecto:\n\n") +
           cambios.join(QLatin1Char('\n'));
}

// Refills the on-screen rows from the stored design, at the stored temperature or at t when none
// is stored. It returns the temperature used, so that the caller can show the one the rows were
// made with.
DisenoGuardadoVq mostrar_diseno_guardado_vq(const QString& cadena, const QString& num_proyecto,
                                            int t) {
    return bd::en_transaccion(cadena, [&] {
        const int temp = impulsion_guardada_vq(cadena, num_proyecto).value_or(t);
        // Works on a copy of the application state: the project number is replaced for this lookup
        // without changing which project the program has open.
        EstadoAplicacion e = estado();
        e.num_proyecto_actual = num_proyecto;
        const ResultadoDisenoVq d =
            rellenar_temporal_guardado_vq(cadena, proyecto_resumen(e).proyecto, temp);
        return DisenoGuardadoVq{temp, aviso_diseno_vq(d)};
    });
}

QString DisenoGuardadoVq::con_aviso(const QString& texto) const {
    return aviso.isEmpty() ? texto : texto + QStringLiteral("\n\n") + aviso;
}

// Checks that the rows are current, works out the room with the new count, then writes its
// on-screen row and its stored values together. A refusal comes back in rechazo, with the room
// left as stored. Check and writes share one transaction, so both work on the same design.
RecalculoVq recalcular_local_vq(const QString& cadena, const QString& num_proyecto,
                                int32_t id_local, int32_t colector, int32_t circuitos,
                                int t_sin_guardar) {
    return bd::en_transaccion(cadena, [&] {
        RecalculoVq r;
        // Read in the transaction that writes: another user may have designed the project
        // again since this window read it. The count was typed over what the grid showed.
        if (const QString cambio = diseno_vq_cambiado(cadena, num_proyecto); !cambio.isEmpty()) {
            // The list of changes was built before this call, which replaces the very rows it was
            // compared with.
            const DisenoGuardadoVq g =
                mostrar_diseno_guardado_vq(cadena, num_proyecto, t_sin_guardar);
            r.temp_impulsion = g.temp_impulsion;
            r.rechazo = g.con_aviso(cambio + aviso_se_muestra_el_guardado_vq);
            // Tells the caller that the grid's rows were refilled, which sets this refusal apart
            // from the two below, where they stay as they were.
            r.diseno_guardado = true;
            return r;
        }
        // The stored temperature wins over the window's, so the room is worked out at the same one
        // as the rest of the project.
        const int t = impulsion_guardada_vq(cadena, num_proyecto).value_or(t_sin_guardar);
        r.temp_impulsion = t;
        const std::optional<QSqlRecord> f = bd::primera_fila(
            cadena,
            QStringLiteral("SELECT l.*, %1 AS t_w_total FROM Locales l JOIN DatosProyecto p "
                           "ON p.num_proyecto = l.num_proyecto WHERE l.id_local = ?")
                .arg(hecho_con::carga_actual(true, QStringLiteral("l.id_local"))),
            {id_local});
        if (!f) {
            r.rechazo = QStringLiteral("El local ya no está en el proyecto.");
            return r;
        }
        const LocalVq local = local_vq_de(*f);
        // The class matters only when circuits are asked for. A count of 0 skips the check, so a
        // room whose covering or pitch fits no class can still be annulled.
        if (circuitos > 0) {
            if (const Calculo<ClaseVq> c = clase_vq(local.r_pavimento, local.paso_cm); !c) {
                r.rechazo =
                    nombre_local_vq(f->value("planta"), f->value("local"),
                                    f->value("denominacion")) +
                    QStringLiteral(": ") + mensaje_fallo(c.fallo()) +
                    QStringLiteral("\nEl local no admite circuitos Velquora; solo puede anularse.");
                return r;
            }
        }
        // The one-decimal flow keeps the pressure drop consistent with the flow shown in the grid;
        // the whole flow can give a slightly different figure.
        r.circuitos = calcular_local_vq(local, t, circuitos, CaudalPerdida::un_decimal);
        const CircuitosVq& c = r.circuitos;
        // As the design step writes the row for this count: annulled rooms without pitch,
        // emitted heat or demand, and out of the pipe rolls.
        const bool con_circuitos = c.n > 0;
        bd::ejecutar(
            cadena,
            QStringLiteral("UPDATE Temporal_DatosSR_Local SET n_colector = ?, n_circuito = ?, "
                           "m2_circuito = ?, l_circuito = ?, caudal_max_circuito = ?, "
                           "dp_circuito = ?, tsuperficie = ?, litros = ?, va = ?, "
                           "w_max_circuito = ?, w_proy_circuito = ?, w_rest = ?, nada = ? "
                           "WHERE id_local = ?"),
            {colector, static_cast<qlonglong>(c.n), c.m2_circuito,
             static_cast<qlonglong>(c.l_circuito_m), c.caudal_lh, static_cast<qlonglong>(c.dp_mbar),
             c.tsuperficie, c.litros,
             con_circuitos ? numero_es(redondeo_par(local.paso_cm, 1), 1) : QStringLiteral("-"),
             static_cast<qlonglong>(c.w_emitidos),
             con_circuitos ? f->value("t_w_total") : QVariant(), static_cast<qlonglong>(c.w_rest),
             con_circuitos ? QStringLiteral("0") : QString(""), id_local});
        // The stored room receives the same collector and count as its row. Writing just one of
        // the two would leave them disagreeing at the next comparison.
        bd::ejecutar(
            cadena,
            QStringLiteral("UPDATE Locales SET ncol_vq = ?, ctos_vq = ? WHERE id_local = ?"),
            {colector, static_cast<qlonglong>(c.n), id_local});
        sellar_local_vq(cadena, id_local, f->value("t_w_total"), t);
        diseno_vq_escrito(cadena, num_proyecto);
        // The fingerprint is taken after the writes, so it describes the design as it now stands.
        // One taken earlier could make the next check report this edit as another user's.
        filas_vq_hechas_de(cadena, num_proyecto, huella_diseno_vq(cadena, num_proyecto));
        return r;
    });
}

// Gives one entry per circuit, not per room: a room with 3 circuits of 74 m yields three entries
// of 74 m, and an annulled room yields none. The order of the rows is kept, and the locator joins
// floor and room, as in "1-2".
std::vector<CircuitoRollo> circuitos_vq_para_rollos(const QString& cadena) {
    std::vector<CircuitoRollo> v;
    for (const QSqlRecord& f :
         bd::filas(cadena, QStringLiteral("SELECT planta, local, denom, l_circuito, n_circuito "
                                          "FROM Temporal_DatosSR_Local ORDER BY orden"))) {
        CircuitoRollo c;
        c.localizador = f.value(0).toString() + QStringLiteral("-") + f.value(1).toString();
        c.denom_local = f.value(2).toString();
        c.metros = bd::numero(f.value(3)).value_or(0);
        const long long n =
            static_cast<long long>(redondeo_par(bd::numero(f.value(4)).value_or(0)));
        for (long long i = 0; i < n; ++i) v.push_back(c);
    }
    return v;
}

// Adds 7 % to the area, divides by 0.785 for whole boards and packs them in tens. For 100 m²: 107,
// then 136 boards, then 13.6 + 0.5 = 14.1, so 14 packages. An area of 0 gives 0, as its half
// rounds to even.
int32_t paquetes_placa_vq(double s) {
    const double b1 = redondeo_par(s + 0.07 * s);
    const double placas = redondeo_par(b1 / 0.785);
    return static_cast<int32_t>(redondeo_par(placas / 10 + 0.5));
}

// Packs the circuits into rolls and rewrites MetrosCircuitos with one row per circuit. Both come
// from the same list, read once from the on-screen rows, so those must be up to date beforehand.
TuboPlacaVq calculo_tubo_placa_vq(const QString& cadena, const QString& num_proyecto) {
    TuboPlacaVq r;
    const std::vector<CircuitoRollo> circuitos = circuitos_vq_para_rollos(cadena);
    const Empaquetado e = empaquetar_rollos(circuitos, longitud_rollo_vq);
    bd::en_transaccion(cadena, [&] {
        // The table is emptied whole, not by project, so it holds the circuits of the last
        // calculation only and ids can restart at 1.
        bd::ejecutar(cadena, QStringLiteral("DELETE FROM MetrosCircuitos"));
        bd::Sentencia metros(
            cadena, QStringLiteral("INSERT INTO MetrosCircuitos (id, metros) VALUES (?, ?)"));
        int32_t id = 0;
        for (const CircuitoRollo& c : circuitos) metros.ejecutar({++id, c.metros});
    });
    r.n_rollos = e.n_rollos;
    r.aviso = aviso_circuitos_mas_largos(e, longitud_rollo_vq);
    // This is the full area of the project's rooms: unlike the circuits, the boards do not leave
    // out the furniture area, and annulled rooms count too.
    r.superficie_locales_m2 =
        bd::numero(bd::valor(cadena,
                             QStringLiteral("SELECT sum(superficie) FROM Locales WHERE "
                                            "num_proyecto = ?"),
                             {num_proyecto}))
            .value_or(0);
    r.paquetes_placa = paquetes_placa_vq(r.superficie_locales_m2);
    return r;
}

// Fills the floor, pipe and collector tables and marks the summary as generated, in one
// transaction. If the rows no longer match the stored design it stops before filling them, and
// returns just the temperature and the refusal text, with the totals at their defaults.
TuboPlacaVq completar_resultados_vq(const QString& cadena, const QString& num_proyecto,
                                    const QString& referencia) {
    // The mark lives in the program's memory, which a database transaction does not cover, so the
    // old value is kept here to be put back on failure.
    const QString marcado_antes = estado().resumen_generado_de;
    try {
        return bd::en_transaccion(cadena, [&] {
            // Nothing is made of rows that are no longer the design stored: the summary
            // and the budget follow the stored one, shown first.
            if (const QString cambio = diseno_vq_cambiado(cadena, num_proyecto);
                !cambio.isEmpty()) {
                TuboPlacaVq r;
                const DisenoGuardadoVq g = mostrar_diseno_guardado_vq(
                    cadena, num_proyecto, estado().temp_impulsion_proyecto);
                r.temp_impulsion = g.temp_impulsion;
                r.rechazo = g.con_aviso(cambio + aviso_se_muestra_el_guardado_vq);
                return r;
            }
            // Taken in the same transaction as the check above, so the mark below carries the
            // fingerprint of the design that the tables were made from.
            const QByteArray huella = huella_diseno_vq(cadena, num_proyecto);
            rellenar_temporal_plantas(cadena, num_proyecto, referencia);
            TuboPlacaVq r = calculo_tubo_placa_vq(cadena, num_proyecto);
            rellenar_temporal_colectores(cadena);
            // Marked last, once the tables are filled, so a failure in an earlier step never
            // reaches the mark.
            marcar_resumen_generado(cadena, num_proyecto, DisenoResumido::velquora, huella);
            return r;
        });
    } catch (...) {
        // Without this, a failure after the mark was set would leave the program believing that a
        // summary exists for this project. The exception then continues to the caller.
        estado().resumen_generado_de = marcado_antes;
        throw;
    }
}

}  // namespace calvidro
