/*
 * Checks how a heating-floor room that already has circuits is designed again, and which values
 * set by hand survive that. The first tests work in memory: they build a room, a project and the
 * previous circuits, ask for a plan, and compare its design, its remaining marks and the Spanish
 * texts that say what is kept and what is lost. The database tests run the whole path: store
 * circuits, read the room, the project and the previous circuits, plan, then write. Order matters
 * there, because a plan reflects the rows as they were when read, and the write checks them again.
 */
#include "floor_design/recalculo_desfasado.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "data/bd.h"
#include "data/estado.h"
#include "data/hecho_con/circuitos.h"
#include "diseno_prueba.h"
#include "floor_design/circuitos_bd.h"
#include "floor_design/pantalla_diseno.h"
#include "floor_design/recalculo.h"
#include "support/entorno.h"
#include "support/otra_instancia.h"

namespace calvidro {
namespace {

const QString k_dura20 = QStringLiteral("Tubo ZORV K-DURA S5 20mm.");
const QString sin_placa = QStringLiteral("Sin placa aislante");
const QString nopas17 = QStringLiteral("ZORV PLACA NOPAS 17 DUNVEL");
const QString lisa25 = QStringLiteral("ZORV PLACA LISA 25");
const std::vector<double> pasos = {5, 7.5, 10, 15, 20, 22.5, 25, 30};
// The list above without 7.5 and 22.5. That is why the cases below use 22.5 cm as the pitch a
// board does not lay: it is in one list and not in the other.
const std::vector<double> pasos_dunvel = {5, 10, 15, 20, 25, 30};

// The flag for a bathroom also raises the surface temperature limit from 29 to 33, so the two
// kinds of room differ in more than the flag. The rest is fixed, which leaves area and load as the
// only other things that move a result.
LocalDiseno sala(double area_m2, double w, bool bano = false) {
    LocalDiseno l;
    l.num_proyecto = QStringLiteral("P-1");
    l.id_local = 7;
    l.planta = 0;
    l.local = 1;
    l.denominacion = QStringLiteral("Salón");
    l.temp_interior_c = 20;
    l.superficie_m2 = area_m2;
    l.bano = bano;
    l.r_pavimento_m2kw = 0.1;
    l.w_total_w = w;
    l.tsmax_c = bano ? 33 : 29;
    return l;
}

// The impulsion temperature and the limits are the same for each in-memory case, so expected
// pitches and lengths hold only for 45 °C and these limits. Changing them here means working out
// the literals in the cases again.
ProyectoDiseno proyecto(const QString& placa, const QString& tubo = k_dura20) {
    ProyectoDiseno p;
    p.tubo = tubo;
    p.placa = placa;
    p.temp_impulsion_c = 45;
    p.limites = {120, 100, 250};
    return p;
}

// n circuits as a design stored them: pitch, distance, collectors 1.
std::vector<CircuitoAnterior> circuitos(int n, double paso, double dist = 4) {
    // Circuits are numbered from 1 but stored from index 0, so a case that touches e.circuitos[1]
    // is changing circuit 2, and the texts speak of circuit 2.
    std::vector<CircuitoAnterior> r;
    for (int i = 1; i <= n; ++i) r.push_back({i, paso, dist, 1, false, QString()});
    return r;
}

// Uses EXPECT because a googletest ASSERT cannot be used in a function that returns a value. A
// failed plan is reported with its message, and the caller goes on with an empty plan.
PlanRecalculo planear(const LocalDiseno& l, const ProyectoDiseno& p, const EntradaRecalculo& e) {
    const Calculo<PlanRecalculo> r = planear_recalculo(l, p, e);
    EXPECT_TRUE(r) << mensaje_fallo(r.fallo()).toStdString();
    return r ? *r : PlanRecalculo{};
}

// A room recalculated with nothing set by hand is designed as a room without circuits would
// be now: the first proposal's pitch search, not the start pitch of the board's ±1 K rule.
TEST(RecalculoDesfasado, WithNothingSetByHandItIsTheDesignProposedNow) {
    // The expected figures are literals on purpose: comparing only with a fresh design would pass
    // if both changed together. The lengths agree with area over pitch plus the distance out and
    // back, in whole metres: 20 / 0.30 + 2 × 5 = 76.7, so 77; 6 / 0.10 + 2 × 4 = 68; 20 / 0.30 + 2
    // × 4 = 74.7, so 75.
    struct Caso {
        const char* que;
        LocalDiseno local;
        QString placa;
        double dist_m;
        double paso_cm;  // of the fresh design
        int n;
        double l_m;
    };
    const Caso casos[] = {
        // 4 → 5 m: one circuit at 30 cm of 77 m, not 2 × 10 cm × 110 m.
        {"no board", sala(20, 500), sin_placa, 5, 30, 1, 77},
        // A bathroom starts at the first proposal's 10 cm, not the DUNVEL board's 5 cm.
        {"bathroom, NOPAS 17 DUNVEL", sala(6, 400, true), nopas17, 4, 10, 1, 68},
        {"room, NOPAS 17 DUNVEL", sala(20, 500), nopas17, 4, 30, 1, 75},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        EntradaRecalculo e;
        // The previous design has two circuits while each case expects one, so a plan that simply
        // carried the old layout over would fail, even in the bathroom, where the pitch of 10 cm
        // happens to be the same.
        e.circuitos = circuitos(2, 10);
        e.dist_local_m = c.dist_m;
        e.pasos_placa = pasos_dunvel;
        const ProyectoDiseno p = proyecto(c.placa);
        const PlanRecalculo plan = planear(c.local, p, e);
        // The reference is built from the distance alone, with no knowledge of the old circuits.
        // Any trace of them in the plan shows up as a difference from it.
        const Calculo<DisenoLocal> fresco = disenar_local(c.local, p, encargo_propuesta(c.dist_m));
        ASSERT_TRUE(fresco);
        // Stops the test when the counts differ, since the lines below index the first circuit of
        // both designs.
        ASSERT_EQ(plan.diseno.circuitos.size(), fresco->circuitos.size());
        EXPECT_EQ(plan.diseno.paso_cm, fresco->paso_cm);
        EXPECT_EQ(plan.diseno.circuitos[0].l_circuito_m, fresco->circuitos[0].l_circuito_m);
        EXPECT_EQ(plan.diseno.paso_cm, c.paso_cm);
        EXPECT_EQ(static_cast<int>(plan.diseno.circuitos.size()), c.n);
        EXPECT_EQ(plan.diseno.circuitos[0].l_circuito_m, c.l_m);
        EXPECT_TRUE(plan.se_mantiene.isEmpty());
        EXPECT_TRUE(plan.se_pierde.isEmpty());
        // The pitch came from the search, so it must not be marked as set by hand; otherwise the
        // next recalculation would hold on to it as if the user had typed it.
        EXPECT_FALSE(plan.marcas.paso);
    }
}

// What the user set, kept where it still applies and named where it would be lost.
TEST(RecalculoDesfasado, WhatTheUserSetIsKeptWhereItAppliesAndNamedWhereLost) {
    // One case is a change to a common input plus what must come out of it. The two lists are
    // compared whole and in order, so an extra, missing or reordered text fails, and an empty list
    // states that the plan has nothing to say.
    struct Caso {
        const char* que;
        LocalDiseno local;
        std::function<void(EntradaRecalculo&)> preparar;
        std::function<void(const PlanRecalculo&)> comprobar;
        QStringList mantiene;
        QStringList pierde;
    };
    const Caso casos[] = {
        {"hand pitch the board lays", sala(20, 500),
         [](EntradaRecalculo& e) {
             // Untouched, this room gets one circuit at 30 cm, so finding 20 cm in the result can
             // only come from the mark.
             e.circuitos = circuitos(2, 20);
             e.marcas.paso = true;
         },
         [](const PlanRecalculo& p) {
             EXPECT_EQ(p.diseno.paso_cm, 20);
             EXPECT_TRUE(p.marcas.paso);
         },
         {"el paso de 20 cm"},
         {}},
        {"hand pitch of a bathroom",
         sala(6, 400, true),
         [](EntradaRecalculo& e) {
             // 15 cm differs from the 10 cm a bathroom gets when nothing is set, so the hand pitch
             // has to win over the bathroom's own starting pitch as well.
             e.circuitos = circuitos(1, 15);
             e.marcas.paso = true;
         },
         [](const PlanRecalculo& p) { EXPECT_EQ(p.diseno.paso_cm, 15); },
         {"el paso de 15 cm"},
         {}},
        // The box keeps the design's pitch: not a hand pitch, and not named as one.
        {"a pitch kept by the box",
         sala(20, 500),
         [](EntradaRecalculo& e) {
             e.circuitos = circuitos(2, 25);
             e.mantener_paso = true;
         },
         [](const PlanRecalculo& p) {
             EXPECT_EQ(p.diseno.paso_cm, 25);
             EXPECT_FALSE(p.marcas.paso);
         },
         {},
         {}},
        {"a pitch kept by the box the board does not lay",
         sala(20, 500),
         [](EntradaRecalculo& e) {
             // 22.5 cm is not in this list, so the box cannot be honoured and the pitch search
             // decides, giving 30 cm. Nothing is listed as lost because no hand value was
             // involved.
             e.circuitos = circuitos(2, 22.5);
             e.mantener_paso = true;
             e.pasos_placa = pasos_dunvel;
         },
         [](const PlanRecalculo& p) { EXPECT_EQ(p.diseno.paso_cm, 30); },
         {},
         {}},
        // The program laid the typed pitch on this very board: out of its list or not.
        {"hand pitch on the board it was laid on",
         sala(20, 500),
         [](EntradaRecalculo& e) {
             e.circuitos = circuitos(2, 22.5);
             e.marcas.paso = true;
             e.pasos_placa = pasos_dunvel;
             // The project of these cases has this same board, so the circuits were laid on the
             // board now in use and the pitch stands although the list lacks it. Without this line
             // the input is that of the later case where 22.5 cm is lost.
             e.placa_circuitos = sin_placa;
         },
         [](const PlanRecalculo& p) {
             EXPECT_EQ(p.diseno.paso_cm, 22.5);
             EXPECT_TRUE(p.marcas.paso);
         },
         {"el paso de 22,5 cm"},
         {}},
        {"typed thermal step",
         sala(20, 500),
         [](EntradaRecalculo& e) {
             e.circuitos = circuitos(1, 30);
             e.marcas.salto_k = 7;
         },
         [](const PlanRecalculo& p) {
             EXPECT_EQ(p.marcas.salto_k, 7);
             // An independent design at 7 K gives the flow to expect, and the last check shows
             // that the flow at the default step is different. Together they prove that the step
             // reaches the calculation and is not just copied into the marks.
             Encargo a_7 = encargo_propuesta(4);
             a_7.salto_termico_k = 7;
             const Calculo<DisenoLocal> d = disenar_local(sala(20, 500), proyecto(sin_placa), a_7);
             ASSERT_TRUE(d);
             EXPECT_EQ(p.diseno.circuitos[0].caudal_max_circuito_lh,
                       d->circuitos[0].caudal_max_circuito_lh);
             EXPECT_NE(p.diseno.circuitos[0].caudal_max_circuito_lh,
                       disenar_local(sala(20, 500), proyecto(sin_placa), encargo_propuesta(4))
                           ->circuitos[0]
                           .caudal_max_circuito_lh);
         },
         {"el salto térmico de 7 K"},
         {}},
        {"hand pitch the board does not lay, laid on another",
         sala(20, 500),
         [](EntradaRecalculo& e) {
             // Here the board of the old circuits is not given as the project's, so the list
             // decides: 22.5 cm is dropped, the mark is cleared, and the text names the project's
             // board as the reason. The number is written with a decimal comma.
             e.circuitos = circuitos(2, 22.5);
             e.marcas.paso = true;
             e.pasos_placa = pasos_dunvel;
         },
         [](const PlanRecalculo& p) {
             EXPECT_EQ(p.diseno.paso_cm, 30);
             EXPECT_FALSE(p.marcas.paso);
         },
         {}, {"el paso de 22,5 cm (la placa «Sin placa aislante» no lo admite)"}},
        // The first proposal lays 20 cm on every board, this one's too: saying the board
        // does not take it would be untrue.
        {"hand pitch out of the new board's list, one the first proposal lays",
         sala(20, 500),
         [](EntradaRecalculo& e) {
             e.circuitos = circuitos(2, 20);
             e.marcas.paso = true;
             // None of these pitches is 20 cm, so a plain lookup in the list would reject it. The
             // case pins the exception for pitches the first proposal uses.
             e.pasos_placa = {8.3, 16.6, 24.9, 33.2};
         },
         [](const PlanRecalculo& p) {
             EXPECT_EQ(p.diseno.paso_cm, 20);
             EXPECT_TRUE(p.marcas.paso);
         },
         {"el paso de 20 cm"},
         {}},
        {"annulled circuit, same count", sala(30, 1500),
         [](EntradaRecalculo& e) {
             // The larger room still needs two circuits at 20 cm. With the count unchanged,
             // circuit 2 is the same circuit before and after, so its annulment can be carried
             // over; the plan lists it by number, not by index.
             e.circuitos = circuitos(2, 20);
             e.circuitos[1].anulado = true;
             e.marcas.paso = true;
         },
         [](const PlanRecalculo& p) {
             ASSERT_EQ(p.diseno.circuitos.size(), 2u);
             EXPECT_EQ(p.anulados, std::vector<int>{2});
         },
         {"el paso de 20 cm", "el circuito 2 anulado por paso de tubos"},
         {}},
        {"annulled circuits, another count",
         sala(20, 500),
         [](EntradaRecalculo& e) {
             // With no hand pitch the room goes from three circuits to one. Circuit 1 exists in
             // both designs, yet its annulment is dropped too: once the count changes, a number no
             // longer points at the same circuit. The text uses the plural and joins the numbers.
             e.circuitos = circuitos(3, 10);
             e.circuitos[0].anulado = true;
             e.circuitos[2].anulado = true;
         },
         [](const PlanRecalculo& p) { EXPECT_TRUE(p.anulados.empty()); },
         {},
         {"los circuitos 1 y 3 anulados por paso de tubos (el local pasa de 3 a 1 circuito)"}},
        {"typed distance, room's distance unchanged",
         sala(20, 500),
         [](EntradaRecalculo& e) {
             e.circuitos = circuitos(1, 30, 6);
             e.marcas.distancia = true;
             // This is the room's distance at the moment the circuits' distance was typed. It
             // equals the room's present 4 m, so nobody has changed the room since and the typed 6
             // m holds: 20 / 0.30 + 2 × 6 = 78.7, hence 79 m.
             e.marcas.distancia_local_m = 4;
         },
         [](const PlanRecalculo& p) {
             EXPECT_EQ(p.diseno.circuitos[0].dist_a_colector_m, 6);
             EXPECT_EQ(p.diseno.circuitos[0].l_circuito_m, 79);
             EXPECT_TRUE(p.marcas.distancia);
             EXPECT_EQ(p.marcas.distancia_local_m, 4);
         },
         {"la distancia al colector de 6 m"},
         {}},
        // The distance typed since (in the distances step, or by another user) is the
        // newest: kept, and the older one is not lost.
        {"typed distance, the room's changed since",
         sala(20, 500),
         [](EntradaRecalculo& e) {
             e.circuitos = circuitos(1, 30, 6);
             e.marcas.distancia = true;
             // The mark remembers 3 m but the room now says 4 m, which means the room's value is
             // the later one. The design runs at 4 m and the mark is cleared, without a word in
             // either list.
             e.marcas.distancia_local_m = 3;
         },
         [](const PlanRecalculo& p) {
             EXPECT_EQ(p.diseno.circuitos[0].dist_a_colector_m, 4);
             EXPECT_FALSE(p.marcas.distancia);
         },
         {},
         {}},
        {"typed distance the room holds as typed",
         sala(20, 500),
         [](EntradaRecalculo& e) {
             e.circuitos = circuitos(1, 30, 5.5);
             e.dist_local_m = 5.5;
             e.marcas.distancia = true;
             e.marcas.distancia_local_m = 5.5;
         },
         [](const PlanRecalculo& p) {
             // The design works in whole metres, so 5.5 runs as 6, while the mark and the text
             // keep what was typed. Storing the 6 in the mark would make it differ from the room's
             // 5.5 and look out of date next time.
             EXPECT_EQ(p.diseno.circuitos[0].dist_a_colector_m, 6);
             EXPECT_EQ(p.marcas.distancia_local_m, 5.5);
         },
         {"la distancia al colector de 5,5 m"},
         {}},
        {"a room without a distance runs at its circuits'",
         sala(20, 500),
         [](EntradaRecalculo& e) {
             e.circuitos = circuitos(1, 30, 7);
             // With no distance on the room, the plan falls back on the 7 m of its previous
             // circuits instead of failing.
             e.dist_local_m.reset();
         },
         [](const PlanRecalculo& p) { EXPECT_EQ(p.diseno.circuitos[0].dist_a_colector_m, 7); },
         {},
         {}},
        {"typed count",
         sala(20, 500),
         [](EntradaRecalculo& e) {
             // One circuit would be enough for this room, so three in the result show that the
             // typed count is respected when it is above the need.
             e.circuitos = circuitos(3, 30);
             e.marcas.circuitos = 3;
         },
         [](const PlanRecalculo& p) {
             EXPECT_EQ(p.diseno.circuitos.size(), 3u);
             EXPECT_EQ(p.marcas.circuitos, 3);
         },
         {"los 3 circuitos tecleados"},
         {}},
        {"typed count the room outgrew",
         sala(60, 1500),
         [](EntradaRecalculo& e) {
             // The stored count equals the typed one, so the single circuit really was the user's
             // choice until now. The room needs two, so the count is raised, the mark cleared and
             // the loss named.
             e.circuitos = circuitos(1, 30);
             e.marcas.circuitos = 1;
         },
         [](const PlanRecalculo& p) { EXPECT_FALSE(p.marcas.circuitos); },
         {},
         {"el único circuito tecleado (el local necesita ahora 2)"}},
        // The room already had more than typed: the count it runs at is not the user's.
        {"typed count the room had outgrown before",
         sala(60, 1500),
         [](EntradaRecalculo& e) {
             // Compare with the case above: the stored count is already 2 while the mark says 1.
             // The redesign takes nothing away this time, so it reports nothing, and the mark
             // stays at 1 for a day when one circuit is enough again.
             e.circuitos = circuitos(2, 30);
             e.marcas.circuitos = 1;
         },
         [](const PlanRecalculo& p) {
             EXPECT_EQ(p.diseno.circuitos.size(), 2u);
             EXPECT_EQ(p.marcas.circuitos, 1);
         },
         {},
         {}},
        {"typed count of one",
         sala(20, 500),
         [](EntradaRecalculo& e) {
             e.circuitos = circuitos(1, 30);
             e.marcas.circuitos = 1;
         },
         [](const PlanRecalculo& p) { EXPECT_EQ(p.marcas.circuitos, 1); },
         {"el único circuito tecleado"},
         {}},
        {"collectors and union letters, same count",
         sala(20, 500),
         [](EntradaRecalculo& e) {
             e.circuitos = circuitos(1, 30);
             e.circuitos[0].n_colector = 3;
             // The letter is stored in lower case here and must appear as a capital in the text.
             e.circuitos[0].bloque = QStringLiteral("a");
         },
         [](const PlanRecalculo& p) { EXPECT_EQ(p.diseno.circuitos[0].n_colector, 3); },
         {"los colectores elegidos", "la unión de circuitos del bloque A"},
         {}},
        {"one collector for all, another count",
         sala(20, 500),
         [](EntradaRecalculo& e) {
             e.circuitos = circuitos(2, 10);
             // When the circuits share one collector, the choice can be applied to any number of
             // circuits, so it survives the change from two to one. The text then names the
             // collector itself.
             for (CircuitoAnterior& c : e.circuitos) c.n_colector = 2;
         },
         [](const PlanRecalculo& p) { EXPECT_EQ(p.diseno.circuitos[0].n_colector, 2); },
         {"el colector 2"},
         {}},
        {"a collector each and union letters, another count",
         sala(20, 500),
         [](EntradaRecalculo& e) {
             e.circuitos = circuitos(2, 10);
             // Now the circuits are on collectors 1 and 2, and there is no way to tell which one
             // the single new circuit should inherit. The choice is given up and the design goes
             // back to collector 1.
             e.circuitos[1].n_colector = 2;
             // The letters are given as B then A while the text expects A then B, so the blocks
             // must be sorted and not listed in circuit order.
             e.circuitos[0].bloque = QStringLiteral("B");
             e.circuitos[1].bloque = QStringLiteral("A");
         },
         [](const PlanRecalculo& p) { EXPECT_EQ(p.diseno.circuitos[0].n_colector, 1); },
         {},
         {"los colectores elegidos para cada circuito (el local pasa de 2 a 1 circuito)",
          "las uniones de circuitos de los bloques A y B (el local pasa de 2 a 1 circuito)"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        EntradaRecalculo e;
        e.dist_local_m = 4;
        e.pasos_placa = pasos;
        // Runs after the common distance and pitch list are set, so that a case can replace or
        // clear them; moving it up would undo those changes.
        c.preparar(e);
        const PlanRecalculo plan = planear(c.local, proyecto(sin_placa), e);
        EXPECT_EQ(plan.se_mantiene, c.mantiene);
        EXPECT_EQ(plan.se_pierde, c.pierde);
        c.comprobar(plan);
    }
}

// A plan with nothing to say must give an empty summary, with no heading for the room. Otherwise
// there is one line for what is kept and one for what is lost, with the items joined by
// semicolons.
TEST(RecalculoDesfasado, TheSummaryOfARoomNamesWhatIsKeptAndLost) {
    PlanRecalculo p;
    EXPECT_EQ(resumen_plan("P0 L1 Salón", p), QString());
    p.se_mantiene = {"el paso de 20 cm", "el circuito 2 anulado por paso de tubos"};
    p.se_pierde = {"la unión de circuitos del bloque A"};
    EXPECT_EQ(resumen_plan("P0 L1 Salón", p),
              "P0 L1 Salón:\n   se mantiene: el paso de 20 cm; el circuito 2 anulado por paso de "
              "tubos\n   se perderá: la unión de circuitos del bloque A");
}

// "Modificar circuitos y Recalcular" marks what the user changed there, and only that.
TEST(RecalculoDesfasado, ModifyingTheCircuitsMarksWhatTheUserChanged) {
    // The two last fields have defaults so that only the cases about the thermal step need to give
    // them: a step of 5 K, the design's own, and no mark expected.
    struct Caso {
        const char* que;
        MarcasAMano antes;
        double paso_nuevo;
        int n_nuevo;
        double dist;
        std::optional<double> dist_local;
        bool paso;
        std::optional<int> n;
        bool distancia;
        double salto = 5;
        std::optional<double> salto_marca = std::nullopt;
    };
    // Neither the pitch nor the count changes in the case that uses these marks, and the circuits
    // are two, not four. Marks must therefore be passed on as they were, not worked out again from
    // the current values.
    MarcasAMano con_paso;
    con_paso.paso = true;
    con_paso.circuitos = 4;
    const Caso casos[] = {
        {"nothing changed", {}, 20, 2, 4, 4.0, false, std::nullopt, false},
        {"the pitch", {}, 15, 2, 4, 4.0, true, std::nullopt, false},
        {"the count", {}, 20, 3, 4, 4.0, false, 3, false},
        {"the distance", {}, 20, 2, 6, 4.0, false, std::nullopt, true},
        {"a distance where the room has none",
         {},
         20,
         2,
         6,
         std::nullopt,
         false,
         std::nullopt,
         true},
        // The box shows a room of 4,5 m as 4,5; its whole metres are the room's too.
        {"the room's decimal distance", {}, 20, 2, 4.5, 4.5, false, std::nullopt, false},
        {"the room's whole metres", {}, 20, 2, 4, 4.5, false, std::nullopt, false},
        {"a decimal distance typed", {}, 20, 2, 5.5, 4.0, false, std::nullopt, true},
        {"earlier marks stay", con_paso, 20, 2, 4, 4.0, true, 4, false},
        {"the thermal step", {}, 20, 2, 4, 4.0, false, std::nullopt, false, 7, 7.0},
        {"the design's thermal step", {}, 20, 2, 4, 4.0, false, std::nullopt, false, 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // The starting point is fixed at 20 cm and two circuits, so a case changes something just
        // by giving another number. For example, 15 and 2 mark the pitch alone, while 20 and 3
        // mark a count of 3.
        const MarcasAMano m = marcas_tras_modificar(c.antes, 20, c.paso_nuevo, 2, c.n_nuevo, c.dist,
                                                    c.dist_local, c.salto);
        EXPECT_EQ(m.paso, c.paso);
        EXPECT_EQ(m.salto_k, c.salto_marca);
        EXPECT_EQ(m.circuitos, c.n);
        EXPECT_EQ(m.distancia, c.distancia);
        // The room takes the typed distance: the mark holds it.
        if (c.distancia) {
            EXPECT_EQ(m.distancia_local_m, c.dist);
        }
    }
}

class RecalculoDesfasadoBd : public prueba::ConBaseDeDatos {};

// Every way a room with circuits is redesigned from its data, by every value the user set by
// hand: the recalculation of a room out of date and "+"/"−" keep it and say so, and lose
// nothing. ("Modificar circuitos" shows them in its boxes; a first proposal has none.)
TEST_F(RecalculoDesfasadoBd, EveryRedesignKeepsEveryHandValue) {
    const QString c = datos();
    prueba::dos_locales(c);
    struct Mano {
        const char* que;
        const char* sql;  // over the room's 2 circuits of 10 cm at 4 m, collector 1
        QString mantiene;
        std::function<void(const PlanRecalculo&)> comprobar;
    };
    // The collector and union cases also fix the count at two. Left free, the room could come out
    // with another number of circuits, and then collectors and letters would be lost for that
    // reason.
    const Mano manos[] = {
        {"pitch", "UPDATE DatosSR_Local SET va = 20, paso_a_mano = 1", "el paso de 20 cm",
         [](const PlanRecalculo& p) { EXPECT_EQ(p.diseno.paso_cm, 20); }},
        {"count", "UPDATE DatosSR_Local SET circuitos_a_mano = 2", "los 2 circuitos tecleados",
         [](const PlanRecalculo& p) { EXPECT_EQ(p.diseno.circuitos.size(), 2u); }},
        {"distance",
         "UPDATE DatosSR_Local SET dist_a_colector = 9, distancia_a_mano = 1, "
         "distancia_local_a_mano = 9",
         "la distancia al colector de 9 m",
         [](const PlanRecalculo& p) { EXPECT_EQ(p.diseno.circuitos[0].dist_a_colector_m, 9); }},
        {"collector", "UPDATE DatosSR_Local SET circuitos_a_mano = 2, n_colector = n_circuito",
         "los colectores elegidos",
         [](const PlanRecalculo& p) {
             ASSERT_EQ(p.diseno.circuitos.size(), 2u);
             EXPECT_EQ(p.diseno.circuitos[1].n_colector, 2);
         }},
        {"union letter", "UPDATE DatosSR_Local SET circuitos_a_mano = 2, cto_unido = 'A'",
         "la unión de circuitos del bloque A",
         [](const PlanRecalculo& p) { EXPECT_EQ(p.diseno.circuitos.size(), 2u); }},
    };
    for (const Mano& m : manos) {
        SCOPED_TRACE(m.que);
        // The marks are columns of the circuit rows, so deleting the rows also clears the marks of
        // the previous case.
        bd::ejecutar(c, "DELETE FROM DatosSR_Local");
        // For the typed distance the room must hold the same 9 m that the mark remembers. With 4 m
        // here the mark would count as older than the room's value and be dropped.
        bd::ejecutar(c, "UPDATE Locales SET d_a_colector = ? WHERE id_local = 1",
                     {QString(m.que) == "distance" ? 9 : 4});
        // The room as stored now: its distance is what the plan reads.
        const std::optional<LocalDiseno> l = leer_local_diseno(c, 1);
        ASSERT_TRUE(l);
        prueba::circuitos_guardados(c, 1, 2, 10, 10, 4, 1, QVariant());
        bd::ejecutar(c, m.sql);
        // Read after the case's statement has run, because one case changes the pitch: it is 20
        // there and 10 in the others. The change of temperature needs the pitch the circuits have
        // now.
        const double paso = bd::valor(c, "SELECT va FROM DatosSR_Local LIMIT 1").toDouble();
        // 45 °C takes the path of a plain recalculation; 46 and 44 take the path of "+" and "−".
        // Nothing is written inside this loop, so the three plans start from the same rows.
        for (const int temp : {45, 46, 44}) {
            SCOPED_TRACE(temp);
            const Calculo<ProyectoDiseno> p =
                leer_proyecto_diseno(c, prueba::kTubo16, prueba::kLisa25, temp);
            const Calculo<PlanRecalculo> plan =
                temp == 45 ? planear_recalculo(*l, *p,
                                               leer_entrada_recalculo(c, 1, prueba::kLisa25, false))
                           : planear_a_impulsion(c, *l, *p, false, paso);
            ASSERT_TRUE(plan);
            // Looks for the text among others instead of comparing the whole list, since some
            // cases set two values and the typed count is then reported as well.
            EXPECT_TRUE(plan->se_mantiene.contains(m.mantiene))
                << plan->se_mantiene.join("; ").toStdString();
            EXPECT_TRUE(plan->se_pierde.isEmpty()) << plan->se_pierde.join("; ").toStdString();
            m.comprobar(*plan);
        }
    }
}

// A recalculation or "+"/"−" is planned, then asked about; meanwhile another program
// stores the room or the project otherwise. The write stamps what the plan read and
// refuses, naming what changed, when that no longer stands: never circuits laid at the old
// value stamped with the new one. A change the design does not read lets it through.
TEST_F(RecalculoDesfasadoBd, AWritePlannedBeforeAnotherUsersChangeIsRefusedNamingIt) {
    const QString c = datos();
    prueba::dos_locales(c);
    // Two cases change the room and still expect the write to go through. Going from 4.5 to 4.4 m
    // leaves the design at 4 whole metres, and a new floor covering name is not part of what the
    // design reads.
    const struct {
        const char* otro;
        const char* cambiadas;  // null: written
    } casos[] = {
        {"UPDATE Locales SET d_a_colector = 9 WHERE id_local = 1", "distancia al colector"},
        {"UPDATE Locales SET superficie = 30 WHERE id_local = 1", "superficie"},
        {"UPDATE Locales SET w_carga = 1500 WHERE id_local = 1", "carga térmica"},
        {"UPDATE DatosProyecto SET tipo_placa = 'ZORV PLACA LISA 30'", "placa"},
        {"UPDATE Locales SET d_a_colector = 4.4 WHERE id_local = 1", nullptr},
        {"UPDATE Locales SET pavimento = 'Tarima' WHERE id_local = 1", nullptr},
    };
    QTemporaryDir otro_usuario;
    for (const auto& caso : casos) {
        for (const int temp : {45, 46}) {
            SCOPED_TRACE(std::string(caso.otro) + (temp == 45 ? " / recalculo" : " / +1 K"));
            // Earlier rounds have changed the board, the room and perhaps the circuits, so
            // everything the cases touch is put back first. A new case that changes another column
            // has to restore it here too.
            bd::ejecutar(c, "DELETE FROM DatosSR_Local");
            bd::ejecutar(c, "UPDATE DatosProyecto SET tipo_placa = ?", {prueba::kLisa25});
            bd::ejecutar(c,
                         "UPDATE Locales SET d_a_colector = 4.5, superficie = 20, w_carga = 1000, "
                         "pavimento = 'Parquet' WHERE id_local = 1");
            prueba::circuitos_guardados(c, 1, 2, 10, 10, 4, 1, QVariant());
            const std::optional<LocalDiseno> l = leer_local_diseno(c, 1);
            ASSERT_TRUE(l);
            const Calculo<ProyectoDiseno> p =
                leer_proyecto_diseno(c, prueba::kTubo16, prueba::kLisa25, temp);
            const Calculo<PlanRecalculo> plan =
                temp == 45
                    ? planear_recalculo(*l, *p, leer_entrada_recalculo(c, 1, prueba::kLisa25, false))
                    : planear_a_impulsion(c, *l, *p, false, 10);
            ASSERT_TRUE(plan);
            // Taken before the other user's change. It includes the circuit ids, so a refused
            // write that had deleted the circuits and inserted equal ones with new ids would be
            // noticed as well.
            const QString antes =
                bd::valor(c, "SELECT group_concat(id_circuito || va || dist_a_colector) FROM "
                             "DatosSR_Local")
                    .toString();

            // The change has to come after the plan and before the write, and through a second
            // instance, to reproduce two users at work. Done earlier, the plan would already have
            // read the new value and there would be nothing to refuse.
            const QString otra = prueba::otra_instancia(c, otro_usuario.path());
            bd::ejecutar(otra, QString::fromUtf8(caso.otro));
            bd::cerrar_conexion(otra);

            if (caso.cambiadas) {
                try {
                    guardar_recalculo(c, 1, *plan);
                    // Reached only if the write did not throw. Without it, a write that wrongly
                    // succeeds would skip the catch block and its checks unnoticed.
                    ADD_FAILURE() << "written";
                } catch (const ErrorEntradasCambiadas& e) {
                    EXPECT_EQ(e.cambiadas.join(','), QString::fromUtf8(caso.cambiadas));
                    EXPECT_TRUE(e.aviso().contains(QStringLiteral("(%1)").arg(caso.cambiadas)))
                        << e.aviso().toStdString();
                }
                EXPECT_EQ(bd::valor(c, "SELECT group_concat(id_circuito || va || "
                                       "dist_a_colector) FROM DatosSR_Local")
                              .toString(),
                          antes);
            } else {
                ASSERT_TRUE(guardar_recalculo(c, 1, *plan));
                // The values stored with the circuits must match the room as it is now, not just
                // as it was when planned; otherwise the room would show as out of date right after
                // being recalculated.
                EXPECT_FALSE(local_desfasado(c, 1));
                EXPECT_EQ(bd::valor(c, "SELECT min(dist_a_colector) FROM DatosSR_Local").toInt(),
                          4);
            }
        }
    }
}

// The marks go with the circuits: stored by the pitch dialog, read by the recalculation,
// which stores the circuits with the annulled ones annulled again.
TEST_F(RecalculoDesfasadoBd, TheMarksAndTheAnnulledCircuitsAreStoredWithTheCircuits) {
    const QString c = datos();
    prueba::dos_locales(c);
    bd::ejecutar(c, "UPDATE Locales SET d_a_colector = 4 WHERE id_local = 1");
    prueba::circuitos_guardados(c, 1, 2, 10, 10, 4, 1, QVariant());
    PeticionRecalculo p;
    p.id_local = 1;
    p.n_circuitos_actual = 2;
    // In order, the first three are pitch, count and distance, and the last is the thermal step.
    // Against the stored 10 cm, two circuits and 4 m, only pitch and distance change, so the count
    // must come back without a mark.
    p.valores = {20, 2, 6, 1, 5};
    ASSERT_TRUE(recalcular_local(estado(), p));
    const MarcasAMano m = leer_marcas_a_mano(c, 1);
    EXPECT_TRUE(m.paso);
    EXPECT_FALSE(m.circuitos);
    EXPECT_TRUE(m.distancia);
    EXPECT_EQ(m.distancia_local_m, 6);

    // The column reads the other way round from its name: 0 together with the asterisk is an
    // annulled circuit, and 1 is a live one, as the expected text further down shows.
    bd::ejecutar(c, "UPDATE DatosSR_Local SET anulado = 0, anular_unir = '*' WHERE id_local = 1 "
                    "AND n_circuito = 2");
    const std::optional<LocalDiseno> l = leer_local_diseno(c, 1);
    const Calculo<ProyectoDiseno> pr = leer_proyecto_diseno(c, prueba::kTubo16, prueba::kLisa25, 45);
    const EntradaRecalculo e = leer_entrada_recalculo(c, 1, prueba::kLisa25, false);
    ASSERT_EQ(e.circuitos.size(), 2u);
    EXPECT_TRUE(e.circuitos[1].anulado);
    EXPECT_EQ(e.dist_local_m, 6);  // one distance per room: the typed one
    EXPECT_FALSE(e.pasos_placa.empty());
    const Calculo<PlanRecalculo> plan = planear_recalculo(*l, *pr, e);
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->diseno.circuitos.size(), 2u);
    ASSERT_TRUE(guardar_recalculo(c, 1, *plan));
    // Each circuit reads as mark, flag, pitch and distance: "-120.0/6.0" is no mark, 1, 20.0 cm
    // and 6.0 m. The coalesce is needed because joining a null in SQL gives null and the circuit
    // would vanish from the text; the ordered subquery puts circuit 1 first.
    EXPECT_EQ(bd::valor(c, "SELECT group_concat(coalesce(anular_unir, '-') || anulado || va || "
                           "'/' || dist_a_colector, ' ') FROM (SELECT * FROM DatosSR_Local WHERE "
                           "id_local = 1 ORDER BY n_circuito)")
                  .toString(),
              "-120.0/6.0 *020.0/6.0");
    EXPECT_TRUE(leer_marcas_a_mano(c, 1).paso);

    // ±1 K keeps the typed pitch, ticked "Mantener paso" or not, and the distance runs on.
    for (const bool mantener : {true, false}) {
        // The second round starts from what the first one stored, so it also shows that the marks
        // survive repeated redesigns.
        SCOPED_TRACE(mantener);
        // Each redesign reads the room, its circuits and the temperature as the last left them.
        const Calculo<PlanRecalculo> a46 =
            planear_a_impulsion(c, *leer_local_diseno(c, 1),
                                *leer_proyecto_diseno(c, prueba::kTubo16, prueba::kLisa25, 46),
                                mantener, 20);
        ASSERT_TRUE(a46);
        ASSERT_TRUE(guardar_recalculo(c, 1, *a46));
        const MarcasAMano tras = leer_marcas_a_mano(c, 1);
        EXPECT_TRUE(tras.paso);
        // With DISTINCT, a single pitch gives one number. Two different pitches would give a text
        // with a comma, which converts to 0 and fails the comparison.
        EXPECT_EQ(bd::valor(c,
                            "SELECT group_concat(DISTINCT va) FROM DatosSR_Local "
                            "WHERE id_local = 1")
                      .toDouble(),
                  20);
        EXPECT_TRUE(tras.distancia);
        EXPECT_EQ(tras.distancia_local_m, 6);
    }
}

// The thermal step typed in "Modificar circuitos y Recalcular" goes with the circuits: a
// later recalculation of the room (its load changed) runs at it and says so.
TEST_F(RecalculoDesfasadoBd, TheTypedThermalStepIsStoredAndARecalculationKeepsIt) {
    const QString c = datos();
    prueba::dos_locales(c);
    bd::ejecutar(c, "UPDATE Locales SET d_a_colector = 4 WHERE id_local = 1");
    prueba::circuitos_guardados(c, 1, 1, 10, 30, 4, 1, QVariant());
    PeticionRecalculo p;
    p.id_local = 1;
    p.n_circuitos_actual = 1;
    // Pitch, count and distance repeat what is stored, so the thermal step of 7 K is the only
    // thing the user changes.
    p.valores = {30, 1, 4, 1, 7};
    ASSERT_TRUE(recalcular_local(estado(), p));
    EXPECT_EQ(leer_marcas_a_mano(c, 1).salto_k, 7);

    // Must come before the room is read below, so that the plan works with the new load and the
    // kept step is tested in a real redesign.
    bd::ejecutar(c, "UPDATE Temporal SET w_total = 1200 WHERE id_local = 1");
    const std::optional<LocalDiseno> l = leer_local_diseno(c, 1);
    const Calculo<ProyectoDiseno> pr =
        leer_proyecto_diseno(c, prueba::kTubo16, prueba::kLisa25, 45);
    const Calculo<PlanRecalculo> plan =
        planear_recalculo(*l, *pr, leer_entrada_recalculo(c, 1, prueba::kLisa25, false));
    ASSERT_TRUE(plan);
    EXPECT_TRUE(plan->se_mantiene.contains("el salto térmico de 7 K"))
        << plan->se_mantiene.join(";").toStdString();
    EXPECT_TRUE(plan->se_pierde.isEmpty());
    ASSERT_TRUE(guardar_recalculo(c, 1, *plan));
    EXPECT_EQ(leer_marcas_a_mano(c, 1).salto_k, 7);
    // The circuit is designed at 7 K: its name says so, its flow is the heat over 7 K.
    EXPECT_EQ(bd::valor(c, "SELECT denominacion FROM DatosSR_Local WHERE id_local = 1").toString(),
              "Dormitorio()");
    const double w =
        bd::valor(c, "SELECT w_max_circuito FROM DatosSR_Local WHERE id_local = 1").toDouble();
    // The flow is checked against the heat the circuit itself stores, so the test does not depend
    // on how that heat was reached. For 700 W it would be 700 / (1.163 × 7) = 86.0; at 5 K it
    // would be 120.4, far outside the tolerance, which only leaves room for rounding.
    EXPECT_NEAR(
        bd::valor(c, "SELECT caudal_max_circuito FROM DatosSR_Local WHERE id_local = 1").toDouble(),
        w / (1.163 * 7), 0.06);
}

}  // namespace
}  // namespace calvidro
