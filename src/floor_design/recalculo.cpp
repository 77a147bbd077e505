/*
 * Turns the pitch dialog's texts into checked numbers and redesigns one room's circuits from them.
 * The path runs from leer_valores_elegirpaso, which yields either all five values or the first
 * refusal, to recalcular_local, which takes those values inside a request, designs the room and
 * stores the result. No state is kept between calls: the project's choices, the room and its
 * hand-set marks are read from the database, with the application state as fallback for the
 * choices. Within a recalculation the old circuits, marks and distance have to be read before the
 * new ones are written, because the new marks come from comparing both.
 */
#include "floor_design/recalculo.h"

#include <QSqlRecord>
#include <cmath>
#include <limits>

#include "data/bd.h"
#include "data/hecho_con/circuitos.h"
#include "floor_design/circuitos_bd.h"
#include "floor_design/distancias_colector.h"
#include "floor_design/impulsion.h"
#include "floor_design/pantalla_diseno.h"
#include "floor_design/recalculo_desfasado.h"
#include "plataforma/numeros.h"

namespace calvidro {

namespace {

// Used only for the limit quoted in the messages, 32767; the range check itself is done by
// entero_16.
constexpr double max_16_bits = std::numeric_limits<int16_t>::max();

// Leaves `valores` empty, which is how motivo_campo_elegirpaso tells a refusal from a success.
LecturaElegirPaso rechazo(CampoElegirPaso campo, const QString& mensaje) {
    LecturaElegirPaso l;
    l.campo = campo;
    l.mensaje = mensaje;
    return l;
}

// The text goes through fromUtf8 because the field names carry accents; the cast to int prints the
// limit as a plain whole number.
QString demasiado_grande(const char* que) {
    return QStringLiteral("%1 no puede pasar de %2.")
        .arg(QString::fromUtf8(que), QString::number(static_cast<int>(max_16_bits)));
}

}  // namespace

// The perimeter zone is settled first, so neither its temperature nor its bathroom mark counts.
// Otherwise only the upper side is capped: an ordinary room at 18 °C gives 27, at 21 °C gives 29
// instead of 30, and a bathroom at 26 °C gives 33 instead of 35.
double tsmax_de_local(double temp_interior_c, bool bano, const QString& tipo_local) {
    if (tipo_local == QLatin1String("Zona Perimetral")) return 33;
    const double t = temp_interior_c + 9;
    if (t > 29 && !bano) return 29;
    if (t > 33 && bano) return 33;
    return t;
}

// Puts the one text among four acceptable ones and runs the full check, so a box left by the user
// and the whole dialog are judged by the same rules and messages.
QString motivo_campo_elegirpaso(CampoElegirPaso campo, const QString& texto) {
    // The other fields hold values the dialog takes, so that only this one can be refused.
    TextosElegirPaso t{QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("0"),
                       QStringLiteral("0"), QStringLiteral("5")};
    // Indexed by the enum's value: the order here must stay that of CampoElegirPaso, or the text
    // would be checked as another field.
    QString* de_campo[] = {&t.paso, &t.n_circuitos, &t.distancia, &t.colector, &t.salto_termico};
    *de_campo[static_cast<int>(campo)] = texto;
    const LecturaElegirPaso l = leer_valores_elegirpaso(t);
    return l.valores ? QString() : l.mensaje;
}

// Checks the fields in the dialog's order and stops at the first wrong one, so a single message
// comes back even when several fields are wrong.
LecturaElegirPaso leer_valores_elegirpaso(const TextosElegirPaso& t) {
    ValoresElegirPaso v;
    const std::optional<double> paso = leer_numero_es(t.paso);
    if (!paso || *paso <= 0)
        return rechazo(CampoElegirPaso::paso,
                       QStringLiteral("El paso entre tubos debe ser un número mayor que 0."));
    v.paso_nuevo_cm = *paso;

    const std::optional<double> n = leer_numero_es(t.n_circuitos);
    if (!n)
        return rechazo(CampoElegirPaso::n_circuitos,
                       QStringLiteral("El número de circuitos debe ser un número."));
    const std::optional<int16_t> n16 = entero_16(*n);
    // No 16-bit value for a positive number means it is too large. A negative one out of range
    // falls through to the next check and gets the "al menos 1" message.
    if (!n16 && *n > 0)
        return rechazo(CampoElegirPaso::n_circuitos, demasiado_grande("El número de circuitos"));
    // Tested after rounding, halves to even: 0.5 becomes 0 and is refused, 0.6 becomes 1 and
    // passes.
    if (!n16 || *n16 < 1)
        return rechazo(CampoElegirPaso::n_circuitos,
                       QStringLiteral("El número de circuitos debe ser al menos 1."));
    v.n_circuitos_nuevo = *n16;

    // The same bound as the distances step: here no distance is no value either.
    const DistanciaTecleada d = leer_distancia(t.distancia);
    // An empty `metros` gives an empty `d16`, so a text that leer_distancia accepts as "no
    // distance" is still refused here.
    const std::optional<int16_t> d16 = d.metros ? entero_16(*d.metros) : std::nullopt;
    if (!d.valida || !d16)
        return rechazo(CampoElegirPaso::distancia, mensaje_distancia_no_valida(t.distancia));
    v.dist_colector_calculo_m = *d16;
    // Both forms are kept: a typed 7.5 gives 8 whole metres above and stays 7.5 here.
    v.dist_tecleada_m = d.metros;

    const std::optional<double> c = leer_numero_es(t.colector);
    // The sign is tested before rounding, so -0.3 is refused although it would round to 0.
    if (!c || *c < 0)
        return rechazo(CampoElegirPaso::colector,
                       QStringLiteral("El número de colector debe ser un número, 0 o mayor."));
    const std::optional<int16_t> c16 = entero_16(*c);
    if (!c16) return rechazo(CampoElegirPaso::colector, demasiado_grande("El número de colector"));
    v.n_colector_nuevo = *c16;

    const std::optional<double> s = leer_numero_es(t.salto_termico);
    if (!s || *s <= 0)
        return rechazo(CampoElegirPaso::salto_termico,
                       QStringLiteral("El salto térmico debe ser un número mayor que 0."));
    v.saltotermico_elegido_k = *s;

    LecturaElegirPaso l;
    l.valores = v;
    return l;
}

EleccionesProyecto elecciones_guardadas(const EstadoAplicacion& e, const QString& num_proyecto) {
    const QString& cadena = e.cadena_conexion_datos;
    // Starts from the state's choices; each stored one then replaces its own, so a project with a
    // stored pipe but no board takes the board from the state.
    EleccionesProyecto r{e.tubo_proyecto, e.placa_proyecto, e.temp_impulsion_proyecto};
    if (const std::optional<TuboPlacaGuardados> g =
            leer_tubo_placa_guardados(cadena, num_proyecto)) {
        if (!g->tubo.isEmpty()) r.tubo = g->tubo;
        if (!g->placa.isEmpty()) r.placa = g->placa;
    }
    const QVariant t = leer_impulsion_guardada(cadena, num_proyecto);
    // A stored temperature counts only when it is not null and impulsion_manual raises no notice
    // about it; otherwise the state's stays.
    if (const ImpulsionManual m = impulsion_manual(t); !t.isNull() && m.aviso.isEmpty())
        r.temp_impulsion_c = m.temp_c;
    return r;
}

// A refusal is returned before the first write, so the stored circuits, distance and marks stay as
// they were. When the design succeeds, the distance, the circuits and the marks are written
// together in the same transaction.
Calculo<DisenoLocal> recalcular_local(const EstadoAplicacion& e, const PeticionRecalculo& p) {
    const QString& cadena = e.cadena_conexion_datos;
    // Everything read and written in one transaction: no other write falls in between.
    return bd::en_transaccion(cadena, [&]() -> Calculo<DisenoLocal> {
        std::optional<LocalDiseno> local =
            p.de ? std::optional<LocalDiseno>(local_diseno_de(p.id_local, *p.de))
                 : leer_local_diseno(cadena, p.id_local);
        if (!local || !motivo_no_disenar(cadena, p.id_local).isEmpty())
            return FalloDiseno::datos_no_validos;
        // The supply temperature is the one stored now, read here; the circuits are the
        // ones the request read.
        local->de->temp_impulsion = leer_impulsion_guardada(cadena, local->num_proyecto);
        comprobar_lo_leido(cadena, p.id_local, *local->de);
        const EleccionesProyecto g = elecciones_guardadas(e, local->num_proyecto);
        const Calculo<ProyectoDiseno> proyecto =
            leer_proyecto_diseno(cadena, g.tubo, g.placa, g.temp_impulsion_c,
                                 e.temp_local_inferior_defecto, local->num_proyecto);
        if (!proyecto) return proyecto.fallo();
        const ValoresElegirPaso& v = p.valores;
        // The distance with its decimals wins over the whole metres, which serve only when the
        // request carries no typed one.
        const double dist = v.dist_tecleada_m.value_or(v.dist_colector_calculo_m);
        Encargo encargo =
            encargo_recalculo(v.paso_nuevo_cm, p.n_circuitos_actual, v.n_circuitos_nuevo, dist,
                              v.n_colector_nuevo, v.saltotermico_elegido_k);
        // What the user changed here is his, and a later recalculation of the room keeps it.
        const std::optional<CircuitosDelLocal> antes =
            leer_circuitos_del_local(cadena, p.id_local, 0);
        // Has to run before the room's distance is overwritten below and before the circuits are
        // replaced: it compares the new values with the previous pitch, count and distance.
        const MarcasAMano marcas = marcas_tras_modificar(
            leer_marcas_a_mano(cadena, p.id_local), antes ? antes->paso_cm : 0, v.paso_nuevo_cm,
            p.n_circuitos_actual, v.n_circuitos_nuevo, dist, bd::numero(local->de->d_a_colector),
            v.saltotermico_elegido_k);
        // The collector box left as it was: each circuit keeps the collector it has.
        std::vector<std::optional<int>> colectores;
        // When the request carries no shown collector, or the user changed it, the list stays
        // empty and the designed collectors stand.
        if (p.n_colector_actual && *p.n_colector_actual == v.n_colector_nuevo)
            for (const QSqlRecord& f :
                 bd::filas(cadena,
                           QStringLiteral("SELECT n_colector FROM DatosSR_Local WHERE "
                                          "id_local = ? ORDER BY n_circuito, id_circuito"),
                           {p.id_local})) {
                const std::optional<double> n = bd::numero(f.value(0));
                colectores.push_back(n ? std::optional<int>(static_cast<int>(*n))
                                       : std::nullopt);
            }
        // The typed distance is the room's from now on, and so what the design read; an
        // untyped one leaves the room's.
        if (marcas.distancia) local->de->d_a_colector = dist;
        Calculo<DisenoLocal> d = disenar_local(*local, *proyecto, encargo);
        if (!d) return d;
        // Old and new circuits are paired by position, hence the ordered query. With stored
        // collectors 1, 1, 2 and three new circuits, these get 1, 1, 2 again; with four, the sizes
        // differ and nothing is carried over. A null stored collector leaves the designed one.
        if (colectores.size() == d->circuitos.size())
            for (std::size_t i = 0; i < colectores.size(); ++i)
                if (colectores[i]) d->circuitos[i].n_colector = colectores[i];
        if (marcas.distancia)
            bd::ejecutar(cadena,
                         QStringLiteral("UPDATE Locales SET d_a_colector = ? WHERE id_local = ?"),
                         {dist, p.id_local});
        d->bloques_sin_circuito =
            reemplazar_circuitos_local(cadena, p.id_local, d->circuitos, d->de)
                .bloques_sin_circuito;
        // Stored only once the design has succeeded, so the marks describe the circuits just
        // written.
        guardar_marcas_a_mano(cadena, p.id_local, marcas);
        return d;
    });
}

// Nothing comes back for a room without circuits, so an engaged result has at least one row behind
// it.
std::optional<CircuitosDelLocal> leer_circuitos_del_local(const QString& cadena, int32_t id_local,
                                                          long long id_circuito_actual) {
    const std::vector<QSqlRecord> filas = bd::filas(
        cadena,
        QStringLiteral("SELECT id_circuito, va, dist_a_colector, n_colector FROM DatosSR_Local "
                       "WHERE id_local = ? ORDER BY n_circuito, id_circuito"),
        {id_local});
    if (filas.empty()) return std::nullopt;
    // The first row stands in until a row with the wanted id turns up; an id from another room
    // therefore yields the first circuit's values. The pointer refers into `filas`, which must not
    // change while it is in use.
    const QSqlRecord* actual = &filas.front();
    for (const QSqlRecord& f : filas)
        if (f.value(0).toLongLong() == id_circuito_actual) actual = &f;
    CircuitosDelLocal c;
    c.paso_cm = bd::numero(actual->value(1)).value_or(0);
    // A null, or a number that does not fit in 16 bits, reads as 0; a stored 7.5 m reads as 8.
    c.dist_colector_m = entero_16(bd::numero(actual->value(2)).value_or(0)).value_or(0);
    c.n_colector = entero_16(bd::numero(actual->value(3)).value_or(0)).value_or(0);
    c.n_circuitos = entero_16(static_cast<double>(filas.size())).value_or(0);
    return c;
}

// The order of the checks decides which reason is told when several hold; an empty text means the
// circuits may be modified.
QString motivo_no_modificar_circuitos(const QString& cadena, int32_t id_local,
                                      bool con_desfasados) {
    if (!bd::existe(cadena, QStringLiteral("SELECT 1 FROM DatosSR_Local WHERE id_local = ?"),
                    {id_local}))
        return QStringLiteral("El local no tiene circuitos que modificar.");
    if (local_con_circuitos_anulados(cadena, id_local))
        return QStringLiteral(
            "Para poder modificar los circuitos del local, no debe haber circuitos anulados.");
    // The loads first: a recalculation that their refusal would stop is not offered.
    if (const QString motivo = motivo_no_disenar(cadena, id_local); !motivo.isEmpty())
        return motivo;
    // Comes last because this is the one reason a recalculation can clear, and the caller can
    // waive it with `con_desfasados`; the checks above hold either way.
    if (!con_desfasados && local_desfasado(cadena, id_local))
        return QStringLiteral(
            "Los circuitos del local no corresponden a sus datos actuales: no se pueden "
            "modificar sin recalcularlos antes. Pulse «Modificar circuitos y Recalcular» en la "
            "pantalla de diseño con el local a la vista para recalcularlos con sus datos "
            "actuales y modificarlos después.");
    return {};
}

}  // namespace calvidro
