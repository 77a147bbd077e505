/*
 * Decides what becomes of the choices a user made by hand when a room's circuits are designed
 * again, and stores the outcome. leer_entrada_recalculo gathers the old circuits, their marks and
 * the distances; planear_recalculo turns them into an order, has the design made and sorts each
 * choice into kept or lost; resumen_plan words that for the user and guardar_recalculo writes it.
 * The marks live on the circuit rows of DatosSR_Local, so whoever replaces the circuits must write
 * the marks again afterwards. The last functions compare the loads on screen with the stored room
 * and give the reason why no design can be made.
 */
#include "floor_design/recalculo_desfasado.h"

#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <map>

#include "data/bd.h"
#include "data/hecho_con/cargas.h"
#include "floor_design/circuitos_bd.h"
#include "floor_design/distancias_colector.h"
#include "loads/temporal.h"
#include "plataforma/numeros.h"

namespace calvidro {

namespace {

constexpr int circuitos_por_colector = 12;

bool igual(double a, double b) {
    // Pitches, distances and temperatures are doubles read from the database or reached by sums,
    // so a plain == could tell equal values apart.
    return std::fabs(a - b) < 1e-9;
}

// A pitch the first proposal's search reaches: it searches alike whatever the board.
bool lo_pone_la_primera_propuesta(double paso) {
    // The order is built for distance 0 because only its search is read here. A search starting at
    // 10 cm with a step of 5 and 3 passes would reach 10, 15 and 20.
    const BusquedaPaso b = encargo_propuesta(0).busqueda;
    for (int k = 0; k < b.pasadas; ++k)
        if (igual(b.inicio_cm + k * b.salto_cm, paso)) return true;
    return false;
}

// Two missing values are equal, and a missing one differs from any number, 0 included.
bool igual(const std::optional<double>& a, const std::optional<double>& b) {
    return a.has_value() == b.has_value() && (!a || igual(*a, *b));
}

// The collector the design gives a circuit.
int colector_de_diseno(int n_circuito) {
    // Circuit numbers start at 1: 12 gives 11 / 12 + 1 = 1 and 13 gives 12 / 12 + 1 = 2.
    // planear_recalculo takes a stored collector that differs from this as chosen by hand, so a
    // change of the rule would turn old designs into manual choices.
    return (n_circuito - 1) / circuitos_por_colector + 1;
}

// "2", "2 y 3", "1, 2 y 4".
QString lista(const QStringList& partes) {
    if (partes.size() < 2) return partes.join(QString());
    return QStringList(partes.mid(0, partes.size() - 1)).join(QStringLiteral(", ")) +
           QStringLiteral(" y ") + partes.back();
}

QString numeros(const std::vector<int>& n) {
    QStringList t;
    for (int x : n) t << QString::number(x);
    return lista(t);
}

// An empty QVariant is bound as NULL, which leer_marcas_a_mano reads back as a missing value.
QVariant o_nulo(const std::optional<double>& v) {
    return v ? QVariant(*v) : QVariant();
}

// "1 circuito", "3 circuitos".
QString circuitos_texto(int n) {
    return n == 1 ? QStringLiteral("1 circuito") : QStringLiteral("%1 circuitos").arg(n);
}

// The count the user typed, as the notice names it.
QString circuitos_tecleados(int n) {
    return n == 1 ? QStringLiteral("el único circuito tecleado")
                  : QStringLiteral("los %1 circuitos tecleados").arg(n);
}

// In K. A step typed as exactly this leaves no mark, so it cannot be told from one never touched.
constexpr double salto_de_diseno_k = 5;

}  // namespace

MarcasAMano leer_marcas_a_mano(const QString& cadena, long long id_local) {
    // Any row would do, as guardar_marcas_a_mano writes the same marks on all the rows of the
    // room; the order only makes the choice fixed.
    const std::optional<QSqlRecord> f =
        bd::primera_fila(cadena,
                         QStringLiteral("SELECT paso_a_mano, circuitos_a_mano, distancia_a_mano, "
                                        "distancia_local_a_mano, salto_a_mano FROM DatosSR_Local "
                                        "WHERE id_local = ? ORDER BY n_circuito, id_circuito"),
                         {id_local});
    MarcasAMano m;
    if (!f) return m;
    // A NULL flag converts to 0 and reads as not set, while a NULL count, distance or step stays
    // missing instead of turning into 0.
    m.paso = f->value(0).toInt() != 0;
    if (const std::optional<double> n = bd::numero(f->value(1))) m.circuitos = static_cast<int>(*n);
    m.distancia = f->value(2).toInt() != 0;
    m.distancia_local_m = bd::numero(f->value(3));
    m.salto_k = bd::numero(f->value(4));
    return m;
}

void guardar_marcas_a_mano(const QString& cadena, long long id_local, const MarcasAMano& m) {
    // An UPDATE reaches only rows that exist: call it after the circuits are stored, and expect
    // nothing to be kept for a room without circuits. The room's distance is written only along
    // with its flag, so a leftover value cannot come back without it.
    bd::ejecutar(
        cadena,
        QStringLiteral("UPDATE DatosSR_Local SET paso_a_mano = ?, circuitos_a_mano = ?, "
                       "distancia_a_mano = ?, distancia_local_a_mano = ?, salto_a_mano = ? "
                       "WHERE id_local = ?"),
        {m.paso ? 1 : 0, m.circuitos ? QVariant(*m.circuitos) : QVariant(), m.distancia ? 1 : 0,
         m.distancia ? o_nulo(m.distancia_local_m) : QVariant(), o_nulo(m.salto_k), id_local});
}

MarcasAMano marcas_tras_modificar(const MarcasAMano& antes, double paso_antes_cm,
                                  double paso_nuevo_cm, int n_circuitos_antes,
                                  int n_circuitos_nuevo, double dist_tecleada_m,
                                  std::optional<double> dist_local_m, double salto_k) {
    // Pitch and count look at the earlier marks; the thermal step and the distance are judged
    // afresh from what is typed now. Going back to 5 K therefore drops the step's mark.
    MarcasAMano m;
    if (!igual(salto_k, salto_de_diseno_k)) m.salto_k = salto_k;
    // Once set, the mark stays, even when the user types the earlier pitch again.
    m.paso = antes.paso || !igual(paso_antes_cm, paso_nuevo_cm);
    // Going from 3 circuits to 4 marks 4; leaving 4 as it was keeps the earlier mark, or the lack
    // of one.
    m.circuitos = n_circuitos_nuevo != n_circuitos_antes ? std::optional<int>(n_circuitos_nuevo)
                                                         : antes.circuitos;
    // A distance equal to the room's is the room's, whoever typed it: so are its whole
    // metres, which the box shows for a room of 4,5 m.
    const double del_local = dist_local_m.value_or(0);
    m.distancia = !igual(dist_tecleada_m, del_local) &&
                  !igual(dist_tecleada_m, encargo_propuesta(del_local).dist_colector_m);
    // The room takes the typed distance (one distance per room): the typed one stands
    // while the room keeps it.
    if (m.distancia) m.distancia_local_m = dist_tecleada_m;
    return m;
}

// Distance, pitch, thermal step and count go into the order first, because they shape the design.
// The design is then made once, and only after it can annulments, collectors and union letters be
// judged: they hang on circuit numbers, which are carried over only while the count stays. Nothing
// is written here, so the caller can show the plan and still drop it.
Calculo<PlanRecalculo> planear_recalculo(const LocalDiseno& local, const ProyectoDiseno& proyecto,
                                         const EntradaRecalculo& en) {
    PlanRecalculo plan;
    // The first circuit speaks for the room where one distance and one pitch are needed; it is
    // null for a room without circuits, so every use below checks it.
    const CircuitoAnterior* primero = en.circuitos.empty() ? nullptr : &en.circuitos.front();

    // The room's distance is the newest the user typed (in the distances step or in
    // "Modificar circuitos", which gives it to the room); the circuits' own distance stands
    // only for a room that stores none, or where an earlier build left the typed one on the
    // circuits while the room kept the one it was typed against.
    // The room as the design read it gives the distance its circuits are stamped with.
    const std::optional<double> dist_local =
        local.de ? bd::numero(local.de->d_a_colector) : en.dist_local_m;
    double dist = dist_local.value_or(primero ? primero->dist_m : 0);
    // The typed distance counts only while the room still has the distance noted in the mark. If
    // the room was given another one since, the mark falls and the room's newer distance is used
    // without being listed as a loss.
    if (en.marcas.distancia && primero && igual(en.marcas.distancia_local_m, dist_local)) {
        // The two are compared as the proposal would use them, not as stored. For a room at 4,5 m
        // whose circuits carry its whole metres both give the same order, so the room's 4,5 stays
        // and is the figure named to the user.
        if (encargo_propuesta(primero->dist_m).dist_colector_m !=
            encargo_propuesta(dist).dist_colector_m)
            dist = primero->dist_m;
        plan.marcas.distancia = true;
        plan.marcas.distancia_local_m = en.marcas.distancia_local_m;
        plan.se_mantiene << QStringLiteral("la distancia al colector de %1 m").arg(numero_es(dist));
    }
    Encargo encargo = encargo_propuesta(dist);
    if (en.busqueda) encargo.busqueda = *en.busqueda;

    const double paso_actual = en.paso_actual_cm.value_or(primero ? primero->paso_cm : 0);
    // A stored pitch that was NULL arrives as 0 and means that there is none to keep, so the
    // design searches for one.
    if (primero && paso_actual > 0 && (en.marcas.paso || en.mantener_paso)) {
        const double paso = paso_actual;
        // The board the circuits were laid on takes the pitch they have; another board
        // takes the pitches of its list, and those the first proposal lays on every board.
        const bool admitido =
            proyecto.placa == en.placa_circuitos ||
            std::any_of(en.pasos_placa.begin(), en.pasos_placa.end(),
                        [&](double p) { return igual(p, paso); }) ||
            lo_pone_la_primera_propuesta(paso);
        // A pitch kept only by the box is the design's, not the user's: it is not named.
        if (admitido) {
            encargo.paso_fijo_cm = paso;
            // Copied, not set to true: a pitch held only by the box must not be stored as typed,
            // or later recalculations would hold on to it with the box unticked.
            plan.marcas.paso = en.marcas.paso;
            if (en.marcas.paso)
                plan.se_mantiene << QStringLiteral("el paso de %1 cm").arg(numero_es(paso));
        } else if (en.marcas.paso) {
            plan.se_pierde << QStringLiteral("el paso de %1 cm (la placa «%2» no lo admite)")
                                  .arg(numero_es(paso), proyecto.placa);
        }
    }
    // The step does not depend on the board or on the number of circuits, so it is never listed as
    // lost.
    if (en.marcas.salto_k) {
        encargo.salto_termico_k = *en.marcas.salto_k;
        plan.marcas.salto_k = en.marcas.salto_k;
        plan.se_mantiene
            << QStringLiteral("el salto térmico de %1 K").arg(numero_es(*en.marcas.salto_k));
    }
    if (en.marcas.circuitos) {
        // The typed count is a lower bound: the design may come back with more circuits, which is
        // sorted out once it is made.
        encargo.recuento = ReglaRecuento::minimo_tecleado;
        encargo.n_circuitos = *en.marcas.circuitos;
    }

    Calculo<DisenoLocal> d = disenar_local(local, proyecto, encargo);
    if (!d) return d.fallo();
    plan.diseno = std::move(*d);
    const int n = static_cast<int>(plan.diseno.circuitos.size());
    const int antes = static_cast<int>(en.circuitos.size());
    // Compared with the circuits stored before, not with the typed count: this is what decides
    // whether old circuit numbers can be carried over.
    const bool misma_cuenta = n == antes;
    const QString cambio =
        QStringLiteral(" (el local pasa de %1 a %2)").arg(antes).arg(circuitos_texto(n));

    // With 4 typed and 4 designed the count is kept. With 3 typed, 3 stored and 5 designed it is
    // lost and the user is told. With 3 typed but 4 already stored, a design of 5 takes nothing
    // away, so the mark passes on unseen.
    if (en.marcas.circuitos) {
        if (n == *en.marcas.circuitos) {
            plan.marcas.circuitos = n;
            plan.se_mantiene << circuitos_tecleados(n);
        } else if (antes != *en.marcas.circuitos) {
            // The length already asked for more than the typed count: the room does not
            // run at it now, so nothing of it goes, and it stays the minimum.
            plan.marcas.circuitos = en.marcas.circuitos;
        } else {
            plan.se_pierde << circuitos_tecleados(*en.marcas.circuitos) +
                                  QStringLiteral(" (el local necesita ahora %1)").arg(n);
        }
    }

    std::vector<int> anulados;
    std::map<int, int> colectores;  // circuit number → collector, as stored
    bool colector_a_mano = false;
    QStringList bloques;
    for (const CircuitoAnterior& c : en.circuitos) {
        if (c.anulado) anulados.push_back(c.n_circuito);
        if (c.n_colector) {
            colectores[c.n_circuito] = *c.n_colector;
            // One circuit off the rule makes the whole assignment manual: circuit 3 on collector 2
            // is enough, as the rule gives 2 / 12 + 1 = 1. Circuits without a stored collector are
            // left out of the map and later keep the one the design gives them.
            colector_a_mano = colector_a_mano || *c.n_colector != colector_de_diseno(c.n_circuito);
        }
        // Letters are trimmed and put in capitals so that "a " and "A" are named as one block.
        const QString b = c.bloque.trimmed().toUpper();
        if (!b.isEmpty() && !bloques.contains(b)) bloques << b;
    }
    if (!anulados.empty()) {
        const QString que =
            anulados.size() == 1
                ? QStringLiteral("el circuito %1 anulado por paso de tubos").arg(anulados.front())
                : QStringLiteral("los circuitos %1 anulados por paso de tubos").arg(numeros(anulados));
        if (misma_cuenta) {
            plan.anulados = anulados;
            plan.se_mantiene << que;
        } else {
            plan.se_pierde << que + cambio;
        }
    }
    // With the count unchanged each circuit gets its old collector back by number. With another
    // count the choice survives only if it was a single collector: three circuits on collector 2
    // that become four all go to 2, but a split between 1 and 2 says nothing about where the
    // fourth belongs.
    if (colector_a_mano) {
        std::vector<int> distintos;
        for (const auto& [numero, col] : colectores)
            if (std::find(distintos.begin(), distintos.end(), col) == distintos.end())
                distintos.push_back(col);
        if (misma_cuenta) {
            for (CircuitoCalculado& c : plan.diseno.circuitos)
                if (const auto i = colectores.find(c.n_circuito); i != colectores.end())
                    c.n_colector = i->second;
            plan.se_mantiene << QStringLiteral("los colectores elegidos");
        } else if (distintos.size() == 1) {
            for (CircuitoCalculado& c : plan.diseno.circuitos) c.n_colector = distintos.front();
            plan.se_mantiene << QStringLiteral("el colector %1").arg(distintos.front());
        } else {
            plan.se_pierde << QStringLiteral("los colectores elegidos para cada circuito") + cambio;
        }
    }
    if (!bloques.empty()) {
        // Shorter names go first, so B comes before AA, where plain text order would put AA ahead.
        std::sort(bloques.begin(), bloques.end(), [](const QString& a, const QString& b) {
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        });
        const QString que = bloques.size() == 1
                                ? QStringLiteral("la unión de circuitos del bloque %1").arg(bloques.front())
                                : QStringLiteral("las uniones de circuitos de los bloques %1")
                                      .arg(lista(bloques));
        // Only the notice is settled here; this function sets no letter on the new circuits.
        if (misma_cuenta)
            plan.se_mantiene << que;
        else
            plan.se_pierde << que + cambio;
    }
    return plan;
}

QString resumen_plan(const QString& nombre_local, const PlanRecalculo& plan) {
    if (plan.se_mantiene.isEmpty() && plan.se_pierde.isEmpty()) return {};
    QString t = nombre_local + QLatin1Char(':');
    if (!plan.se_mantiene.isEmpty())
        t += QStringLiteral("\n   se mantiene: ") + plan.se_mantiene.join(QStringLiteral("; "));
    if (!plan.se_pierde.isEmpty())
        t += QStringLiteral("\n   se perderá: ") + plan.se_pierde.join(QStringLiteral("; "));
    return t;
}

// paso_actual_cm and busqueda are left empty for the caller to fill in. Without them
// planear_recalculo takes the first circuit's pitch and the first proposal's search.
EntradaRecalculo leer_entrada_recalculo(const QString& cadena, long long id_local,
                                        const QString& placa, bool mantener_paso) {
    EntradaRecalculo en;
    for (const QSqlRecord& f :
         bd::filas(cadena,
                   QStringLiteral("SELECT n_circuito, va, dist_a_colector, n_colector, anulado, "
                                  "cto_unido, tipo_placa FROM DatosSR_Local WHERE id_local = ? "
                                  "ORDER BY n_circuito, id_circuito"),
                   {id_local})) {
        CircuitoAnterior c;
        c.n_circuito = f.value(0).toInt();
        c.paso_cm = bd::numero(f.value(1)).value_or(0);
        c.dist_m = bd::numero(f.value(2)).value_or(0);
        if (const std::optional<double> col = bd::numero(f.value(3)))
            c.n_colector = static_cast<int>(*col);
        const std::optional<double> anulado = bd::numero(f.value(4));
        // The column works the other way round from the field: 0 means annulled, while 1 or NULL
        // means in use. guardar_recalculo writes that same 0.
        c.anulado = anulado && *anulado == 0;
        c.bloque = f.value(5).toString();
        // The old circuits' board, taken from the first row. The parameter placa is the board
        // whose pitches are read below, and the two may differ.
        if (en.circuitos.empty()) en.placa_circuitos = f.value(6).toString();
        en.circuitos.push_back(c);
    }
    en.marcas = leer_marcas_a_mano(cadena, id_local);
    en.dist_local_m = distancia_guardada_local(cadena, id_local);
    en.pasos_placa = leer_pasos(cadena, placa);
    en.mantener_paso = mantener_paso;
    return en;
}

Calculo<DisenoLocal> guardar_recalculo(const QString& cadena, long long id_local,
                                       const PlanRecalculo& plan) {
    return bd::en_transaccion(cadena, [&] {
        DisenoLocal d = plan.diseno;
        // This comes first because the two updates below act on the new rows; marks or annulments
        // written before it would be on rows about to be replaced.
        d.bloques_sin_circuito =
            reemplazar_circuitos_local(cadena, id_local, d.circuitos, d.de).bloques_sin_circuito;
        // The union letter is cleared as well, since an annulled circuit belongs to no block.
        for (int n : plan.anulados)
            bd::ejecutar(cadena,
                         QStringLiteral("UPDATE DatosSR_Local SET anulado = 0, anular_unir = '*', "
                                        "cto_unido = NULL WHERE id_local = ? AND n_circuito = ?"),
                         {id_local, n});
        guardar_marcas_a_mano(cadena, id_local, plan.marcas);
        return Calculo<DisenoLocal>(std::move(d));
    });
}

std::optional<TuboPlacaGuardados> leer_tubo_placa_guardados(const QString& cadena,
                                                            const QString& num_proyecto) {
    const std::optional<QSqlRecord> f = bd::primera_fila(
        cadena,
        QStringLiteral("SELECT tipo_tubo_proy, tipo_placa FROM DatosProyecto "
                       "WHERE num_proyecto = ?"),
        {num_proyecto});
    if (!f) return std::nullopt;
    // NULL columns come out as empty texts, so nullopt means only that the project has no row.
    return TuboPlacaGuardados{f->value(0).toString(), f->value(1).toString()};
}

QString motivo_no_disenar(const QString& cadena, long long id_local) {
    // The loads themselves no longer follow their inputs: no design can mend that.
    if (cargas_local_desfasadas(cadena, id_local)) {
        const QString num_proyecto =
            bd::valor(cadena, QStringLiteral("SELECT num_proyecto FROM Locales WHERE id_local = ?"),
                      {id_local})
                .toString();
        std::vector<CargasDesfasadas> todas = cargas_desfasadas(cadena, num_proyecto);
        // The list covers the whole project; just this room is left in it so that the message
        // names no other. If nothing remains, the comparison with the stored room below still
        // decides.
        std::erase_if(todas,
                      [&](const CargasDesfasadas& c) { return c.local.id_local != id_local; });
        if (!todas.empty())
            return mensaje_cargas_desfasadas(todas, QStringLiteral("diseñar sus circuitos"));
    }
    return motivo_cargas_cambiadas(cadena, id_local);
}

// One row holds the values in pairs: an even column i is what the loads on screen were computed
// with, and i + 1 is what is stored now. The helpers below take the even index, and columns 20 to
// 23 identify the project and the room. A column added in the middle of the SELECT shifts every
// index after it.
QString motivo_cargas_cambiadas(const QString& cadena, long long id_local) {
    // The extended loads' covering and ground stand in for the room's under that method.
    const QString ampliado =
        QStringLiteral("(p.tipo_calculo_cargas = 2 AND g.id_local IS NOT NULL)");
    // The mark wins over the type: wc '1' is a bathroom whatever the type, wc '0' is not one even
    // with type 'Baño', and only a blank wc falls back on the type. Both tables go through the
    // same rule, so a blank mark and an explicit one that mean the same are not reported as a
    // change.
    auto bano = [](const char* t) {
        return QStringLiteral(
                   "(CASE WHEN TRIM(COALESCE(%1.wc, '')) = '' THEN %1.tipo_local IS "
                   "'Baño' ELSE TRIM(%1.wc) = '1' END)")
            .arg(QLatin1String(t));
    };
    // The ground temperature has no ELSE: outside the extended method it is NULL and so is not
    // compared. The LEFT JOINs keep the room when it has no project or extended loads row.
    const std::optional<QSqlRecord> f = bd::primera_fila(
        cadena,
        QStringLiteral("SELECT t.superficie, l.superficie, t.sup_muebles, l.sup_muebles, "
                       "t.temp_interior, l.temp_interior, t.tipo_local IS '%4', "
                       "l.tipo_local IS '%4', "
                       "t.w_total, l.w_manual, t.situacion, p.situacion, "
                       "t.pavimento, CASE WHEN %1 THEN g.pavimento ELSE l.pavimento END, "
                       "t.r_pavimento, CASE WHEN %1 THEN g.r_pavimento ELSE l.r_pavimento END, "
                       "t.temp_suelo, CASE WHEN %1 THEN g.temp_suelo END, %2, %3, "
                       "l.num_proyecto, l.planta, l.local, l.denominacion "
                       "FROM Temporal t JOIN Locales l ON l.id_local = t.id_local "
                       "LEFT JOIN DatosProyecto p ON p.num_proyecto = l.num_proyecto "
                       "LEFT JOIN Cargas_Local g ON g.id_local = l.id_local WHERE t.id_local = ?")
            .arg(ampliado, bano("t"), bano("l"), QStringLiteral("Zona Perimetral")),
        {id_local});
    if (!f) return {};
    QStringList cambiado;
    // Only what the room stores is compared: a value it lacks was not the loads' source.
    auto numero = [&](int i, const char* nombre) {
        const std::optional<double> guardado = bd::numero(f->value(i + 1));
        // A value missing on the loads' side counts as 0, so a stored 12 against nothing is a
        // change, but a stored 0 is not.
        if (guardado && !igual(bd::numero(f->value(i)).value_or(0), *guardado))
            cambiado << QString::fromUtf8(nombre);
    };
    auto texto = [&](int i, const char* nombre) {
        const QString guardado = f->value(i + 1).toString().trimmed();
        if (!guardado.isEmpty() && guardado != f->value(i).toString().trimmed())
            cambiado << QString::fromUtf8(nombre);
    };
    numero(0, "superficie");
    numero(2, "superficie amueblada");
    numero(4, "temperatura");
    // The design reads the type as a perimeter zone or not (its bathroom mark below), and
    // the covering by its R.
    if (f->value(6).toInt() != f->value(7).toInt()) cambiado << QStringLiteral("tipo");
    numero(14, "resistencia térmica del pavimento");
    if (f->value(18).toInt() != f->value(19).toInt()) cambiado << QStringLiteral("local de baño");
    numero(16, "temperatura del terreno");
    const QString num_proyecto = f->value(20).toString();
    // The typed load is the source of the loads only under the manual method; under another one
    // w_manual may hold a figure that was not used.
    if (metodo_de_proyecto(cadena, num_proyecto) == MetodoCalculo::manual)
        numero(8, "carga térmica");
    // The loads of an earlier build may not name their city.
    if (!f->value(10).toString().trimmed().isEmpty()) texto(10, "ciudad del proyecto");
    if (cambiado.isEmpty()) return {};
    return QStringLiteral(
               "Los datos del local \"%1\" (planta %2, local %3) han cambiado desde que se "
               "calcularon las cargas de esta pantalla (%4): sus circuitos no se pueden "
               "recalcular con ellas. Vuelva al cálculo de cargas del proyecto para leer los "
               "datos actuales.")
        .arg(f->value(23).toString())
        .arg(f->value(21).toInt())
        .arg(f->value(22).toInt())
        .arg(lista(cambiado));
}

}  // namespace calvidro
