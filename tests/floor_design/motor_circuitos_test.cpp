/*
 * Checks the calculation that lays out a room's heating circuits: pitch, circuit count, pipe
 * length, flow, delivered heat, pressure drop and loss downwards. Small builders make a room, a
 * project and an order, the design runs on the three, and the resulting circuits or the refusal
 * reason are compared with numbers worked by hand. Three routes are covered: the first proposal, a
 * recalculation with typed values, and a redesign for a supply temperature. They round differently
 * in places, so a figure that holds on one route need not hold on another.
 */
#include "floor_design/motor_circuitos.h"

#include <gtest/gtest.h>

#include <cmath>

#include "floor_design/emision.h"
#include "floor_design/hidraulica.h"
#include "floor_design/pantalla_diseno.h"

namespace calvidro {
namespace {

// The text of the name selects the pipe data. This name gives the 16 mm limits and 0.113 litres
// per metre, the next one the 20 mm limits and 0.201, so editing either string changes the
// expected results below.
const QString k_dura16 = QStringLiteral("Tubo ZORV K-DURA S5 16mm.");
const QString k_dura20 = QStringLiteral("Tubo ZORV K-DURA S5 20mm.");
const QString lisa25 = QStringLiteral("ZORV PLACA LISA 25");

// Room at 20 °C with a covering of 0.1 and a surface maximum of 29 °C, which leaves 9 K for the
// floor to work with. The load is given for the whole room in watts, not per square metre. Tests
// that need furniture, another covering or a temperature below the floor set those fields on the
// returned copy.
LocalDiseno sala(double area_m2, double w, bool bano = false) {
    LocalDiseno l;
    l.num_proyecto = QStringLiteral("P-1");
    l.id_local = 7;
    l.planta = 1;
    l.local = 3;
    l.denominacion = QStringLiteral("Salón");
    l.temp_interior_c = 20;
    l.superficie_m2 = area_m2;
    l.bano = bano;
    l.r_pavimento_m2kw = 0.1;
    l.w_total_w = w;
    l.tsmax_c = 29;
    return l;
}

ProyectoDiseno proyecto(const QString& tubo = k_dura16, double impulsion = 45,
                        const QString& placa = lisa25) {
    ProyectoDiseno p;
    p.tubo = tubo;
    p.placa = placa;
    p.r_placa_m2kw = 0.7;
    p.temp_impulsion_c = impulsion;
    // In order: 120 m for 20 mm pipe, 100 m for 16 mm pipe and 250 mbar. The circuit counts
    // expected below rest on the two lengths, so swapping them would alter nearly all the
    // hand-worked cases.
    p.limites = {120, 100, 250};
    return p;
}

// Emission of the room's floor at a pitch, as the design computes it.
double emision(const LocalDiseno& l, const ProyectoDiseno& p, double paso) {
    // Furniture area is taken off before the emission is computed. The result is dereferenced
    // without a check, so a caller has to pass a pitch that has coefficients. The load plays no
    // part, which lets tests derive a load from this value and set it on the same room afterwards.
    return *potencia_emitida_w(l.superficie_m2 - l.sup_muebles_m2, l.r_pavimento_m2kw, paso,
                               es_tubo_20mm(p.tubo), p.temp_impulsion_c, l.temp_interior_c);
}

// A refusal is recorded as a test failure together with its message, and an empty design is
// returned so that the caller goes on. That is why tests check the number of circuits with ASSERT,
// or use at(), before reading one.
DisenoLocal disenar(const LocalDiseno& l, const ProyectoDiseno& p, const Encargo& e) {
    const Calculo<DisenoLocal> r = disenar_local(l, p, e);
    EXPECT_TRUE(r) << mensaje_fallo(r.fallo()).toStdString();
    return r ? *r : DisenoLocal{};
}

TEST(Propuesta, PitchIsTheWidestWhoseEmissionExceedsTheLoad) {
    const ProyectoDiseno p = proyecto();
    const LocalDiseno base = sala(20, 0);
    // The loads in the table are built from these emissions instead of fixed watts, so the cases
    // still sit on the right side of each step if the coefficients change. The comparison is
    // strict: a load equal to the emission at 20 cm is not covered there and takes 15 cm.
    const double p10 = emision(base, p, 10), p15 = emision(base, p, 15), p20 = emision(base, p, 20),
                 p30 = emision(base, p, 30);
    const struct {
        const char* caso;
        double w;
        bool bano;
        double paso;
        double potencia;
    } casos[] = {
        {"above the load at every pitch", p30 - 1, false, 30, p30},
        {"above at 10 and 15, equal at 20", p20, false, 15, p15},
        {"above at 10 and 15, short at 20", (p15 + p20) / 2, false, 15, p15},
        {"short already at 10", p10 + 50, false, 10, p10},
        {"a bathroom stays at 10", 0, true, 10, p10},
        {"no load at all", 0, false, 30, p30},
    };
    for (const auto& c : casos) {
        LocalDiseno l = base;
        l.w_total_w = c.w;
        l.bano = c.bano;
        // The bathroom row has no load, which in an ordinary room would lead to 30 cm as in the
        // last row. Its 10 cm therefore comes from the bathroom mark and not from the search.
        const DisenoLocal d = disenar(l, p, encargo_propuesta(0));
        EXPECT_EQ(d.paso_cm, c.paso) << c.caso;
        EXPECT_EQ(d.potencia_dada_w, c.potencia) << c.caso;
        for (const CircuitoCalculado& cto : d.circuitos) EXPECT_EQ(cto.va_cm, c.paso) << c.caso;
    }
}

// With no load the floor needs no heat, so the surface stays at the room's 20 °C instead of going
// through the emission formula. The widest pitch is still laid, so the circuits exist and carry
// zero flow.
TEST(Propuesta, RoomWithoutLoadGetsZeroFlowsAndTheRoomTemperature) {
    const DisenoLocal d = disenar(sala(20, 0), proyecto(), encargo_propuesta(3));
    ASSERT_FALSE(d.circuitos.empty());
    for (const CircuitoCalculado& c : d.circuitos) {
        EXPECT_EQ(c.va_cm, 30);
        EXPECT_EQ(c.caudal_proy_circuito_lh, 0);
        EXPECT_EQ(c.caudal_max_circuito_lh, 0);
        EXPECT_EQ(c.w_rest_w, 0);
        EXPECT_EQ(c.tsuperficie_c, 20);
    }
}

TEST(Propuesta, CircuitCountRoundsUpAndWholeOddCountsGainOne) {
    const struct {
        double n_prima;
        int n;
    } casos[] = {{2.3, 3}, {2.0, 2}, {1.0, 2}, {3.0, 4}, {0.3, 1}, {0, 1}, {1.82, 2}};
    // A fraction rounds up and may end odd, as 2.3 gives 3. A count that is already whole and odd
    // goes to the next even number: 1.0 gives 2 and 3.0 gives 4, while 2.0 stays. Zero still gives
    // one circuit.
    for (const auto& c : casos) EXPECT_EQ(redondear_circuitos(c.n_prima), c.n) << c.n_prima;

    // Through the design: a bathroom at 10 cm (k 10), d 0, 100 m of 16 mm pipe.
    const struct {
        double area;
        std::size_t n;
    } locales[] = {{20, 2}, {10, 2}, {30, 4}, {23, 3}, {3, 1}};
    // At 10 cm each square metre takes 10 m of pipe, so with no run to the collector n' is the
    // area divided by 10. The 30 m² room gives exactly 3 and gains one circuit, while 23 m² gives
    // 2.3 and stays at 3.
    for (const auto& c : locales)
        EXPECT_EQ(
            disenar(sala(c.area, 100, true), proyecto(), encargo_propuesta(0)).circuitos.size(),
            c.n)
            << c.area;
}

TEST(Propuesta, DefaultCollectorEveryTwelveCircuits) {
    // n' = 245 / (100 / 10) = 24.5: 25 circuits.
    const DisenoLocal d = disenar(sala(245, 100, true), proyecto(), encargo_propuesta(0));
    ASSERT_EQ(d.circuitos.size(), 25u);
    for (const CircuitoCalculado& c : d.circuitos) {
        // The integer division groups the circuits by twelve: circuit 12 gives 11 / 12 + 1 = 1,
        // circuit 13 gives 12 / 12 + 1 = 2 and circuit 25 gives 3. The subtraction is needed
        // because circuits count from 1; without it circuit 12 would move to collector 2.
        EXPECT_EQ(c.n_colector, (c.n_circuito - 1) / 12 + 1) << c.n_circuito;
    }
    EXPECT_EQ(d.circuitos[0].n_circuito, 1);
    EXPECT_EQ(d.circuitos[11].n_colector, 1);
    EXPECT_EQ(d.circuitos[12].n_colector, 2);
    EXPECT_EQ(d.circuitos[24].n_colector, 3);

    // n' = 195 / 10 = 19.5: 20 circuits, 1-12 on collector 1 and 13-20 on collector 2.
    const DisenoLocal veinte = disenar(sala(195, 100, true), proyecto(), encargo_propuesta(0));
    ASSERT_EQ(veinte.circuitos.size(), 20u);
    for (const CircuitoCalculado& c : veinte.circuitos)
        EXPECT_EQ(c.n_colector, c.n_circuito <= 12 ? 1 : 2) << c.n_circuito;

    // Beyond 120 circuits the rule goes on, so no circuit is left without a collector.
    const DisenoLocal grande = disenar(sala(1205, 100, true), proyecto(), encargo_propuesta(0));
    // n' = 1205 / 10 = 120.5, so 121 circuits. Index 119 holds circuit 120, the last on collector
    // 10, and index 120 the first on collector 11.
    ASSERT_EQ(grande.circuitos.size(), 121u);
    EXPECT_EQ(grande.circuitos[119].n_colector, 10);
    EXPECT_EQ(grande.circuitos[120].n_colector, 11);
}

TEST(Propuesta, CollectorDistanceIsTakenInWholeMetresHalvesToEven) {
    const LocalDiseno l = sala(20, 1500);
    const struct {
        double d, esperado;
    } casos[] = {{2.5, 2}, {3.5, 4}, {2.7, 3}, {0, 0}, {7.5, 8}, {6.5, 6}};
    for (const auto& c : casos) {
        // The arguments of the recalculation are pitch, current count, typed count, distance,
        // collector and thermal drop. Both kinds of order go through the same table because each
        // must round the distance before using it. Halves go to the even metre, so 2.5 gives 2 but
        // 3.5 gives 4.
        for (const Encargo& e : {encargo_propuesta(c.d), encargo_recalculo(10, 2, 2, c.d, 1, 5)}) {
            const DisenoLocal d = disenar(l, proyecto(), e);
            EXPECT_EQ(d.circuitos.at(0).dist_a_colector_m, c.esperado) << c.d;
        }
    }
    // A negative distance or one that is not a number is refused before any rounding, since
    // neither could give a usable pipe length.
    for (double mala : {-1.0, static_cast<double>(NAN)})
        EXPECT_EQ(disenar_local(l, proyecto(), encargo_propuesta(mala)).fallo(),
                  FalloDiseno::datos_no_validos)
            << mala;
}

TEST(Propuesta, LengthComesFromTheRoundedCircuitArea) {
    // A bathroom at 10 cm with d = 5: n' = 20 / 9 = 2.22, 3 circuits of 6.67 m².
    const DisenoLocal d = disenar(sala(20, 600, true), proyecto(), encargo_propuesta(5));
    ASSERT_EQ(d.circuitos.size(), 3u);
    EXPECT_DOUBLE_EQ(d.circuitos[0].m2_circuito, 6.67);
    // The run to the collector counts twice, out and back: 2 × 5 + 6.67 × 10 = 76.7 m. The design
    // keeps this length, while the circuit row stores it in whole metres. The litres come from the
    // unrounded length.
    EXPECT_NEAR(d.longitud_tubo_m, 76.7, 1e-9);
    EXPECT_EQ(d.circuitos[0].l_circuito_m, 77);
    EXPECT_DOUBLE_EQ(*d.circuitos[0].litros_l, 8.7);  // 76.7 × 0.113
}

TEST(Propuesta, DeficitSurfaceCapAndWaterContent) {
    const ProyectoDiseno p = proyecto();
    // One circuit (n' = 0.3) whose floor falls 120 W short.
    LocalDiseno corto = sala(3, 0, true);
    // The surface maximum is raised to 40 °C so that it cannot limit the heat. The 120 W shortfall
    // then comes from the emission alone, and with one circuit it is not divided.
    corto.tsmax_c = 40;
    corto.w_total_w = emision(corto, p, 10) + 120;
    const DisenoLocal d = disenar(corto, p, encargo_propuesta(0));
    ASSERT_EQ(d.circuitos.size(), 1u);
    EXPECT_EQ(d.circuitos[0].w_rest_w, -120);
    EXPECT_EQ(d.circuitos[0].w_max_circuito_w, emision(corto, p, 10));

    // Covered: no deficit.
    EXPECT_EQ(disenar(sala(20, 1000), p, encargo_propuesta(0)).circuitos[0].w_rest_w, 0);

    // A surface above the room's maximum is held at it with a smaller delivered heat.
    LocalDiseno caliente = sala(20, 2400);
    // Each of the two circuits has to deliver 2400 / 2 = 1200 W. The maximum of 29 °C over a 20 °C
    // room allows 9 K, about 100 W/m², so 10 m² give 1000 W. The shortfall is stored as a negative
    // number, 1000 - 1200 = -200.
    const DisenoLocal c = disenar(caliente, proyecto(k_dura20, 55), encargo_propuesta(5));
    ASSERT_EQ(c.circuitos.size(), 2u);
    EXPECT_EQ(c.circuitos[0].tsuperficie_c, 29);
    EXPECT_EQ(c.circuitos[0].w_max_circuito_w, 1000);  // 10 m² × 100.007 W/m²
    EXPECT_EQ(c.circuitos[0].w_rest_w, -200);
    EXPECT_EQ(c.circuitos[0].w_proy_circuito_w, 1200);

    // A pipe without a water-content factor leaves the litres empty.
    const DisenoLocal otra = disenar(sala(20, 1000), proyecto(QStringLiteral("Tubo de otra marca")),
                                     encargo_propuesta(0));
    EXPECT_FALSE(otra.circuitos[0].litros_l.has_value());
}

TEST(Propuesta, PressureDropAboveTheMaximumIsFlaggedOnce) {
    ProyectoDiseno p = proyecto();
    // Nothing but the limit changes between the two designs. The room has several circuits, yet
    // the warning is a single flag on the design, not one per circuit.
    p.limites.dpmax_mbar = 1;
    const DisenoLocal d = disenar(sala(60, 4000), p, encargo_propuesta(5));
    EXPECT_GT(d.circuitos.size(), 1u);
    EXPECT_TRUE(d.supera_dpmax);
    EXPECT_GT(d.dp_mbar, 1);
    p.limites.dpmax_mbar = 250;
    EXPECT_FALSE(disenar(sala(60, 4000), p, encargo_propuesta(5)).supera_dpmax);
}

TEST(Propuesta, NegativeDropIsStoredPositiveAndNeverWarns) {
    // 16 mm, 1 m² at 10 cm with d = 0: one circuit of 10 m carrying 5 l/h.
    ProyectoDiseno p = proyecto();
    // This limit lies between the signed drop, -0.3, and the positive 0.3 that the circuit stores.
    // Comparing the stored value would raise the warning; comparing the signed one does not.
    p.limites.dpmax_mbar = 0.2;
    // The load is worked back from the flow: 5 l/h × 1.163 × 5 K = 29.075 W. Dividing by the same
    // two numbers returns the 5 l/h used in the drop below.
    const DisenoLocal d = disenar(sala(1, 5 * 1.163 * 5), p, encargo_recalculo(10, 1, 1, 0, 1, 5));
    ASSERT_EQ(d.circuitos.size(), 1u);
    EXPECT_DOUBLE_EQ(d.longitud_tubo_m, 10);
    EXPECT_DOUBLE_EQ(d.circuitos[0].caudal_max_circuito_lh, 5);
    EXPECT_DOUBLE_EQ(d.dp_mbar, -0.3);  // 0.1 + 2 · (0.0269 · 5 − 0.3369)
    EXPECT_DOUBLE_EQ(d.circuitos[0].dp_circuito_mbar, 0.3);
    EXPECT_FALSE(d.supera_dpmax);  // the signed drop is compared
}

TEST(Propuesta, UnknownPipeIsA16mmPipeWithoutWaterContent) {
    // A = 20 m² at 10 cm, d = 5: 100 m gives n' = 2.22 (3 circuits), 120 m n' = 1.82 (2).
    const LocalDiseno l = sala(20, 2000, true);
    const DisenoLocal otra =
        disenar(l, proyecto(QStringLiteral("Tubo de otra marca 20mm.")), encargo_propuesta(5));
    const DisenoLocal de16 = disenar(l, proyecto(k_dura16), encargo_propuesta(5));
    const DisenoLocal de20 = disenar(l, proyecto(k_dura20), encargo_propuesta(5));
    // The name ends in 20mm, but a pipe that is not recognised gets the 100 m limit of 16 mm pipe.
    // With 10 m taken by the runs, 200 / 90 = 2.22 gives 3 circuits, whereas the known 20 mm pipe
    // gets 200 / 110 = 1.82 and 2 circuits.
    EXPECT_EQ(otra.circuitos.size(), 3u);
    EXPECT_EQ(de20.circuitos.size(), 2u);
    EXPECT_EQ(otra.potencia_dada_w, de16.potencia_dada_w);  // a_D divides the emission
    EXPECT_DOUBLE_EQ(otra.dp_mbar, de16.dp_mbar);           // the 16 mm ladder
    EXPECT_FALSE(otra.circuitos[0].litros_l.has_value());
}

TEST(Recalculo, CountFromTheLengthNeverBelowTheCurrentCount) {
    // A = 20 m², d = 5 m, 100 m of 16 mm pipe.
    const struct {
        double paso;
        int actual;
        std::size_t n;
    } casos[] = {{10, 2, 3}, {20, 2, 2}, {20, 3, 3}, {10, 5, 5}};
    for (const auto& c : casos) {
        // The typed count equals the current one, which stands for a count the user left alone.
        // The length then sets a minimum: at 20 cm n' = 100 / 90 = 1.11, so 2 circuits, but a room
        // that already has 3 keeps them, and at 10 cm a room with 5 keeps 5 although 3 would do.
        const DisenoLocal d = disenar(sala(20, 1000), proyecto(),
                                      encargo_recalculo(c.paso, c.actual, c.actual, 5, 1, 5));
        EXPECT_EQ(d.circuitos.size(), c.n) << c.paso << " cm, " << c.actual << " circuits";
    }
}

// A count that differs from the current one is taken as typed and raised step by step until the
// pipe length is within the maximum. Here 1 becomes 2, with 10 + 10 × 6.67 = 76.7 m. The last case
// has 2 circuits of 10 m² at 10 cm with no runs, exactly 100 m, so a length equal to the maximum
// fits.
TEST(Recalculo, TypedCountIsRaisedUntilACircuitFits) {
    // One circuit at 15 cm would need 10 + 6.67 × 20 = 143.4 m.
    const DisenoLocal d = disenar(sala(20, 1000), proyecto(), encargo_recalculo(15, 3, 1, 5, 1, 5));
    ASSERT_EQ(d.circuitos.size(), 2u);
    EXPECT_NEAR(d.longitud_tubo_m, 76.7, 1e-9);
    EXPECT_EQ(d.circuitos[0].l_circuito_m, 77);
    // A typed count that already fits is kept, even below the current one.
    EXPECT_EQ(
        disenar(sala(20, 1000), proyecto(), encargo_recalculo(10, 3, 2, 0, 1, 5)).circuitos.size(),
        2u);
}

// Unlike the first proposal, this route multiplies the exact area, 20 / 3 m², and not the stored
// 6.67. The length is 76.667 m instead of 76.7 m.
TEST(Recalculo, LengthFromTheUnroundedArea) {
    const DisenoLocal d = disenar(sala(20, 1000), proyecto(), encargo_recalculo(10, 3, 3, 5, 1, 5));
    ASSERT_EQ(d.circuitos.size(), 3u);
    EXPECT_DOUBLE_EQ(d.circuitos[0].m2_circuito, 6.67);
    EXPECT_NEAR(d.longitud_tubo_m, 10 + 200.0 / 3, 1e-9);  // 76.667 m
    EXPECT_EQ(d.circuitos[0].l_circuito_m, 77);
    EXPECT_DOUBLE_EQ(*d.circuitos[0].litros_l, 8.7);  // 76.667 × 0.113 = 8.66
    // The flow passed to the pressure drop is the unrounded one, 333.33 / 1.163 / 5 = 57.32 l/h.
    // Using the tenth stored in the row could shift the expected drop.
    const double q = 1000.0 / 3 / 1.163 / 5;
    EXPECT_DOUBLE_EQ(d.dp_mbar, perdida_carga_circuito(q, 10 + 200.0 / 3, false).dp_mbar);
}

TEST(Recalculo, ThermalDropChangesTheDeliveredFlowOnly) {
    const LocalDiseno l = sala(20, 1000);
    const DisenoLocal cinco = disenar(l, proyecto(), encargo_recalculo(10, 3, 3, 5, 1, 5));
    // The same room and count are designed twice, with 5 K and with 7 K between supply and return.
    // Flow is heat / 1.163 / drop, so the delivered flow falls while the heat stays. The projected
    // flow keeps 5 K in both designs.
    const DisenoLocal siete = disenar(l, proyecto(), encargo_recalculo(10, 3, 3, 5, 1, 7));
    ASSERT_EQ(siete.circuitos.size(), 3u);
    const CircuitoCalculado& c = siete.circuitos[0];
    const double dc = 1000.0 / 3;
    EXPECT_DOUBLE_EQ(c.caudal_proy_circuito_lh, 57.3);  // Dc / 1.163 / 5
    EXPECT_DOUBLE_EQ(c.caudal_max_circuito_lh, 40.9);   // Dc / 1.163 / 7
    EXPECT_EQ(c.w_max_circuito_w, cinco.circuitos[0].w_max_circuito_w);
    EXPECT_EQ(siete.potencia_dada_w, cinco.potencia_dada_w);
    EXPECT_DOUBLE_EQ(siete.dp_mbar,
                     perdida_carga_circuito(dc / 1.163 / 7, siete.longitud_tubo_m, false).dp_mbar);
    EXPECT_LT(siete.dp_mbar, cinco.dp_mbar);
    // A thermal drop other than 5 leaves a mark in the circuit's name: "()" is appended. The
    // design with 5 K keeps the plain name.
    EXPECT_EQ(c.denominacion, "Salón()");
    EXPECT_EQ(cinco.circuitos[0].denominacion, "Salón");
}

TEST(Recalculo, ChosenCollectorForEveryCircuit) {
    // n' = 135 / 10 = 13.5: 14 circuits, all on collector 2.
    const DisenoLocal d =
        disenar(sala(135, 8000), proyecto(), encargo_recalculo(10, 14, 14, 0, 2, 5));
    ASSERT_EQ(d.circuitos.size(), 14u);
    // The grouping by twelve belongs to the first proposal. Here the collector given in the order
    // holds for the whole room, even with 14 circuits.
    for (const CircuitoCalculado& c : d.circuitos) EXPECT_EQ(c.n_colector, 2);
    EXPECT_EQ(d.circuitos.back().n_circuito, 14);
}

TEST(Recalculo, FlowBeyondTheTablesStoresNoDropButWarns) {
    ProyectoDiseno p = proyecto(k_dura16, 55);
    // At 30 cm the 100 m² need about 333 m of pipe, so with the usual 100 m the count would be
    // raised. The long limit keeps a single circuit, which has to carry 4000 / 1.163 / 5 = 688
    // l/h.
    p.limites.lmax_tubo16_m = 1000;
    LocalDiseno l = sala(100, 4000);
    l.r_pavimento_m2kw = 0;
    const DisenoLocal d = disenar(l, p, encargo_recalculo(30, 1, 1, 0, 1, 5));
    ASSERT_EQ(d.circuitos.size(), 1u);
    EXPECT_GT(d.circuitos[0].caudal_max_circuito_lh, 500);
    // A stored 0 here means that no drop could be worked out, not that there is none. The flag on
    // the design tells the two apart.
    EXPECT_EQ(d.circuitos[0].dp_circuito_mbar, 0);
    EXPECT_TRUE(d.supera_dpmax);
}

// A room whose n circuits were laid at `paso` cm, `dist` m from collector `colector`, on
// the project's board (or on another, whose pitches the project's board does not lay),
// nothing set by hand; the grid's current pitch is theirs.
Calculo<PlanRecalculo> a_impulsion(const LocalDiseno& l, const ProyectoDiseno& p, bool mantener,
                                   double paso, double dist, int colector, int n = 1,
                                   bool otra_placa = false) {
    EntradaRecalculo e;
    // Circuits are numbered from 1 and share pitch, distance and collector, so the plan finds one
    // answer for the room. Different values per circuit would test another rule.
    for (int i = 1; i <= n; ++i) e.circuitos.push_back({i, paso, dist, colector, false, QString()});
    e.dist_local_m = dist;
    // The board the circuits were laid on is passed apart from the project's board, because a kept
    // pitch is judged against both.
    e.placa_circuitos = otra_placa ? QStringLiteral("Sin placa aislante") : p.placa;
    e.mantener_paso = mantener;
    return planear_a_impulsion(l, p, e, paso);
}

// Takes the design out of the plan. As with disenar, a refusal is recorded and gives an empty
// design, so tests that expect a refusal call a_impulsion directly.
DisenoLocal redisenar(const LocalDiseno& l, const ProyectoDiseno& p, bool mantener, double paso,
                      double dist, int colector, int n = 1, bool otra_placa = false) {
    const Calculo<PlanRecalculo> r = a_impulsion(l, p, mantener, paso, dist, colector, n, otra_placa);
    EXPECT_TRUE(r) << mensaje_fallo(r.fallo()).toStdString();
    return r ? r->diseno : DisenoLocal{};
}

TEST(RedisenoAImpulsion, PitchByBoardBathroomAndKeptPitch) {
    const struct {
        const char* placa;
        bool bano;
        bool mantener;
        bool otra_placa;
        double paso;
    } casos[] = {
        // "Mantener paso" keeps the grid row's pitch, bathrooms too, on the board it was
        // laid on.
        {"ZORV PLACA LISA 25", true, true, false, 20},
        {"ZORV PLACA LISA 25", false, true, false, 20},
        // Laid on another board, 20 cm stays: the first proposal lays it on every board.
        // (A pitch neither lays is searched again: RecalculoDesfasado's table.)
        {"ZORV PLACA LISA 25", false, true, true, 20},
        {"ZORV KUV 26", false, true, true, 20},
        // A bathroom starts at the board's start pitch.
        {"ZORV KUV 26", true, false, false, 8.3},
        {"ZORV PLACA NOPAS 16 TÉRMICA", true, false, false, 7.5},
        {"ZORV PLACA NOPAS 21 TÉRMICA", true, false, false, 7.5},
        {"ZORV PLACA NOPAS 17 DUNVEL", true, false, false, 5},
        {"ZORV PLACA NOPAS 20 DUNVEL ACÚSTICA", true, false, false, 5},
        // No load: the search runs to the end of each family.
        {"ZORV PLACA LISA 44", false, false, false, 30},
        {"ZORV PLACA NOPAS 13 DUNVEL", false, false, false, 25},
        {"ZORV PLACA NOPAS 32 DUNVEL", false, false, false, 30},
        {"ZORV KUV 26", false, false, false, 33.2},
        {"ZORV PLACA NOPAS 16 TÉRMICA", false, false, false, 22.5},
        {"ZORV PLACA NOPAS 27 TRESKA", false, false, false, 30},
        // Boards outside the families keep their start pitch.
        {"ZORV PLACA NOPAS ECO-TÉRMICA", false, false, false, 7.5},
        {"Sin placa aislante", false, false, false, 10},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.placa << " baño " << c.bano << " mantener "
                                        << c.mantener << " otra placa " << c.otra_placa);
        const ProyectoDiseno p = proyecto(k_dura16, 45, QString::fromUtf8(c.placa));
        // With no load each emission is enough, so the search reaches the widest pitch of the
        // board's family. Loads that stop it earlier are the subject of the next test.
        const LocalDiseno l = sala(20, 0, c.bano);
        // The grid's current pitch is 20 cm, a value that none of the rows without a kept pitch
        // expects. A result of 20 therefore shows that the pitch was kept and not found.
        const DisenoLocal d = redisenar(l, p, c.mantener, 20, 5, 1, 1, c.otra_placa);
        EXPECT_EQ(d.paso_cm, c.paso);
        EXPECT_EQ(d.potencia_dada_w, emision(l, p, c.paso));
    }
}

TEST(RedisenoAImpulsion, SearchStopsBeforeTheFirstPitchThatFallsShort) {
    const LocalDiseno base = sala(20, 0);
    // The emission depends on pipe, pitch and temperatures but not on the board, so one project
    // serves to compute the loads for the three boards in the table.
    auto e = [&](double paso) { return emision(base, proyecto(), paso); };
    const struct {
        const char* placa;
        double w;
        double paso;
    } casos[] = {
        {"ZORV PLACA LISA 25", (e(20) + e(25)) / 2, 20},
        {"ZORV PLACA LISA 25", e(10) + 1, 10},
        {"ZORV PLACA LISA 25", e(15), 10},  // equal is short
        {"ZORV PLACA NOPAS 17 DUNVEL", e(5) + 1, 5},
        {"ZORV PLACA NOPAS 17 DUNVEL", (e(5) + e(10)) / 2, 5},
        {"ZORV KUV 26", (e(8.3) + e(16.6)) / 2, 8.3},
        {"ZORV KUV 26", (e(24.9) + e(33.2)) / 2, 24.9},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.placa << " " << c.w);
        LocalDiseno l = base;
        l.w_total_w = c.w;
        // The search starts at the board's first pitch and widens while the emission exceeds the
        // load. The first pitch stays even when it falls short, as with e(10) + 1. A load equal to
        // e(15) counts as short at 15 cm and leaves 10 cm.
        const DisenoLocal d =
            redisenar(l, proyecto(k_dura16, 45, QString::fromUtf8(c.placa)), false, 10, 5, 1);
        EXPECT_EQ(d.paso_cm, c.paso);
        EXPECT_EQ(d.potencia_dada_w, e(c.paso));
    }
}

TEST(RedisenoAImpulsion, CircuitRowsOfTheRedesignedRoom) {
    // A = 20 m², kept 10 cm, 120 m of 20 mm pipe, d = 5 m: n' = 200 / 110 = 1.82, 2 circuits,
    // on the collector the room's 2 circuits had.
    LocalDiseno l = sala(20, 1500);
    const ProyectoDiseno p = proyecto(k_dura20);
    const DisenoLocal d = redisenar(l, p, true, 10, 5, 3, 2);
    ASSERT_EQ(d.circuitos.size(), 2u);
    // The second circuit is read so that its number and collector are seen to come from the room
    // and not from defaults. Its length is 2 × 5 + 10 × 10 = 110 m and its load 1500 / 2 = 750 W,
    // which needs 750 / 1.163 / 5 = 129.0 l/h.
    const CircuitoCalculado& c = d.circuitos[1];
    EXPECT_EQ(c.n_circuito, 2);
    EXPECT_EQ(c.n_colector, 3);
    EXPECT_EQ(c.m2_circuito, 10);
    EXPECT_EQ(c.dist_a_colector_m, 5);
    EXPECT_EQ(c.l_circuito_m, 110);
    EXPECT_EQ(c.w_proy_circuito_w, 750);
    EXPECT_DOUBLE_EQ(c.caudal_proy_circuito_lh, 129.0);
    EXPECT_EQ(c.w_max_circuito_w, 750);
    EXPECT_DOUBLE_EQ(c.tsuperficie_c, 26.9);  // 75 W/m² at 20 °C
    EXPECT_EQ(c.w_rest_w, 0);
    EXPECT_DOUBLE_EQ(*c.litros_l, 22.1);  // 110 × 0.201
    EXPECT_EQ(c.tipo_tubo, k_dura20);
    EXPECT_EQ(c.tipo_placa, lisa25);
    EXPECT_EQ(c.denominacion, "Salón");

    // A maximum equal to the surface temperature does not limit it.
    l.tsmax_c = 26.9;
    EXPECT_EQ(redisenar(l, p, true, 10, 5, 3, 2).circuitos.at(0).w_max_circuito_w, 750);
    // Above the maximum the flux becomes 8.92 · 9^1.1 = 100.007 W/m².
    l.tsmax_c = 29;
    l.w_total_w = 2400;
    // Each circuit needs 1200 W but is held at 1000 W. The flow follows the limited heat: 1000 /
    // 1.163 / 5 = 172.0 l/h.
    const DisenoLocal caliente = redisenar(l, proyecto(k_dura20, 55), true, 10, 5, 3, 2);
    ASSERT_FALSE(caliente.circuitos.empty());
    EXPECT_EQ(caliente.circuitos[0].w_max_circuito_w, 1000);
    EXPECT_DOUBLE_EQ(caliente.circuitos[0].caudal_max_circuito_lh, 172.0);
}

TEST(RedisenoAImpulsion, EmissionEqualToTheNeedTakesTheShortBranch) {
    LocalDiseno l = sala(20, 0);
    const ProyectoDiseno p = proyecto();
    l.w_total_w = emision(l, p, 10);
    const DisenoLocal d = redisenar(l, p, true, 10, 5, 1);
    ASSERT_FALSE(d.circuitos.empty());
    const double a = 20.0 / d.circuitos.size();
    const double emitida = l.w_total_w / 20 * a;
    // When the emission does not exceed the need, the flow is rounded to tenths before the
    // pressure drop is computed. Working with the exact flow, as the recalculation above does,
    // could give a different drop. The shortfall is still 0 because both sides are equal.
    const double q = std::round(emitida / 1.163 / 5 * 10) / 10;
    EXPECT_EQ(d.circuitos[0].w_rest_w, 0);
    EXPECT_DOUBLE_EQ(d.circuitos[0].caudal_max_circuito_lh, q);
    EXPECT_DOUBLE_EQ(d.dp_mbar, perdida_carga_circuito(q, d.longitud_tubo_m, false).dp_mbar);
}

TEST(RedisenoAImpulsion, CollectorDistanceIsTakenInWholeMetresHalvesToEven) {
    const struct {
        double d, esperado;
    } casos[] = {{2.5, 2}, {3.5, 4}, {2.7, 3}, {0, 0}, {7.5, 8}, {6.5, 6}};
    // The rounding is repeated for this route because the distance reaches the design through the
    // plan and not through an order built by the test.
    for (const auto& c : casos)
        EXPECT_EQ(redisenar(sala(20, 1500), proyecto(), false, 10, c.d, 1)
                      .circuitos.at(0)
                      .dist_a_colector_m,
                  c.esperado)
            << c.d;
}

TEST(RedisenoAImpulsion, RefusedWithAReason) {
    LocalDiseno templado = sala(20, 1000);
    // A supply of 30 °C over a room at 25 °C leaves 5 K, which is not enough to design with. The
    // second case keeps a pitch of 8 cm, for which no coefficients exist, and is refused instead
    // of moved to a nearby pitch.
    templado.temp_interior_c = 25;
    const struct {
        const char* caso;
        LocalDiseno local;
        ProyectoDiseno proyecto;
        bool mantener;
        double paso;
        FalloDiseno fallo;
    } casos[] = {
        {"30 ºC for a room at 25 ºC", templado, proyecto(k_dura16, 30), false, 10,
         FalloDiseno::impulsion_insuficiente},
        {"kept pitch without a table row", sala(20, 1000), proyecto(), true, 8,
         FalloDiseno::paso_sin_coeficientes},
    };
    for (const auto& c : casos) {
        const Calculo<PlanRecalculo> r = a_impulsion(c.local, c.proyecto, c.mantener, c.paso, 5, 1);
        ASSERT_FALSE(r) << c.caso;
        EXPECT_EQ(r.fallo(), c.fallo) << c.caso;
    }
}

TEST(PerdidaHaciaAbajo, FluxOfEn1264WithTheCircuitArea) {
    // θi 20 °C, covering 0.1, board 1.0, 1000 W up from a 10 m² circuit:
    // R_o = 0.2305, R_u = 2.17, W_U = (R_o · 1000 + 10 · (20 − θu)) / 2.17.
    const struct {
        std::optional<double> temp_suelo;
        double theta_u;
        double w_emitidos;
        double theta_i;
        double wu;
    } casos[] = {
        {std::nullopt, 15, 1000, 20, (230.5 + 50) / 2.17},
        {0.0, 0, 1000, 20, (230.5 + 200) / 2.17},
        {8.0, 8, 1000, 20, (230.5 + 120) / 2.17},
        {-5.0, 0, 1000, 20, (230.5 + 200) / 2.17},
        {25.0, 25, 0, 18, -70 / 2.17},
    };
    for (const auto& c : casos) {
        // A room with no stored temperature takes 15 °C, whatever the second argument here. A
        // stored 0 takes that second argument, and -5 comes back as 0. In the last case the space
        // below is warmer than the room and nothing is emitted, so the result is negative.
        const double theta_u = temperatura_bajo_suelo_c(c.temp_suelo, 0);
        EXPECT_EQ(theta_u, c.theta_u);
        EXPECT_NEAR(perdida_hacia_abajo_w(10, c.w_emitidos, c.theta_i, theta_u, 0.1, 1.0), c.wu,
                    1e-9);
    }
    EXPECT_EQ(temperatura_bajo_suelo_c(0.0, 6), 6);  // a stored 0 takes the default

    // Stored with the circuit as a whole, positive number of watts.
    LocalDiseno l = sala(20, 1500);
    l.temp_suelo_c = 25;
    l.temp_interior_c = 18;
    l.tsmax_c = 27;
    ProyectoDiseno p = proyecto(k_dura20);
    p.r_placa_m2kw = 1.0;
    const DisenoLocal d = disenar(l, p, encargo_recalculo(10, 2, 2, 5, 1, 5));
    ASSERT_EQ(d.circuitos.size(), 2u);
    const CircuitoCalculado& c = d.circuitos[0];
    // The expected loss uses the heat the circuit really delivers. The tolerance of 1 W covers the
    // rounding of the stored loss, and the absolute value is needed because a warmer space below
    // could make the result negative.
    const double esperado = (0.2305 * c.w_max_circuito_w + 10 * (18 - 25)) / 2.17;
    EXPECT_NEAR(c.wu_w, std::fabs(esperado), 1.0);
    EXPECT_GE(c.wu_w, 0);
}

TEST(DisenoImposible, RefusedWithAReasonNeverNonsense) {
    const struct {
        const char* caso;
        LocalDiseno local;
        ProyectoDiseno proyecto;
        Encargo encargo;
        FalloDiseno fallo;
    } casos[] = {
        {"supply only 5 K over the room", sala(20, 1000), proyecto(k_dura16, 25),
         encargo_propuesta(0), FalloDiseno::impulsion_insuficiente},
        {"supply below the room", sala(20, 1000), proyecto(k_dura16, 18), encargo_propuesta(0),
         FalloDiseno::impulsion_insuficiente},
        {"runs alone reach the maximum", sala(20, 1000), proyecto(), encargo_propuesta(50),
         FalloDiseno::distancia_excesiva},
        {"typed count with the runs beyond the maximum", sala(20, 1000), proyecto(),
         encargo_recalculo(10, 2, 3, 60, 1, 5), FalloDiseno::distancia_excesiva},
        {"no free area",
         [] {
             auto l = sala(20, 1000);
             // The furniture covers the whole 20 m², so no floor is left for pipe. This must be
             // caught before the load or the length is divided by the area.
             l.sup_muebles_m2 = 20;
             return l;
         }(),
         proyecto(), encargo_propuesta(0), FalloDiseno::area_nula},
        {"typed count 0", sala(20, 1000), proyecto(), encargo_recalculo(10, 2, 0, 5, 1, 5),
         FalloDiseno::circuitos_nulos},
        {"thermal drop 0", sala(20, 1000), proyecto(), encargo_recalculo(10, 2, 2, 5, 1, 0),
         FalloDiseno::salto_termico_no_valido},
        {"thermal drop below 0", sala(20, 1000), proyecto(), encargo_recalculo(10, 2, 2, 5, 1, -3),
         FalloDiseno::salto_termico_no_valido},
        {"pitch without a table row", sala(20, 1000), proyecto(),
         encargo_recalculo(12.5, 2, 2, 5, 1, 5), FalloDiseno::paso_sin_coeficientes},
        {"covering beyond the bands",
         [] {
             auto l = sala(20, 1000);
             l.r_pavimento_m2kw = 0.7;
             return l;
         }(),
         proyecto(), encargo_propuesta(0), FalloDiseno::resistencia_fuera_de_rango},
        {"negative load", sala(20, -10), proyecto(), encargo_propuesta(0),
         FalloDiseno::carga_no_valida},
        {"area not a number", sala(NAN, 1000), proyecto(), encargo_propuesta(0),
         FalloDiseno::datos_no_validos},
        {"space below the floor not a number",
         [] {
             auto l = sala(20, 1000);
             l.temp_suelo_c = NAN;
             return l;
         }(),
         proyecto(), encargo_propuesta(0), FalloDiseno::datos_no_validos},
        {"more circuits than can be stored", sala(1e7, 1000, true), proyecto(),
         encargo_propuesta(0), FalloDiseno::demasiados_circuitos},
        {"maximum length never filled in", [] { return sala(20, 1000); }(),
         [] {
             auto p = proyecto();
             // Without a limit each circuit would be too long. The refusal names the missing limit
             // and not the distance, so the user knows what to fill in.
             p.limites.lmax_tubo16_m = 0;
             return p;
         }(),
         encargo_propuesta(0), FalloDiseno::limites_no_definidos},
    };
    for (const auto& c : casos) {
        // The design is called directly because disenar would record the expected refusal as a
        // failure. Two distance cases show the boundary: 2 × 50 m equals the 100 m maximum and is
        // already refused, as is 2 × 60 m with a typed count.
        const Calculo<DisenoLocal> r = disenar_local(c.local, c.proyecto, c.encargo);
        ASSERT_FALSE(r) << c.caso;
        EXPECT_EQ(r.fallo(), c.fallo) << c.caso;
        EXPECT_FALSE(mensaje_fallo(r.fallo()).isEmpty());
    }
}

TEST(DisenoImposible, MaximumBelowTheRoomTemperatureGivesNoOutputNotNan) {
    LocalDiseno l = sala(20, 1500);
    l.temp_interior_c = 30;
    // The maximum is 1 K below the room. A negative base raised to 1.1 is not a number, so the
    // heat has to be set to 0 before the formula. The whole load then appears as the shortfall.
    l.tsmax_c = 29;
    const DisenoLocal d = disenar(l, proyecto(k_dura16, 50), encargo_propuesta(0));
    for (const CircuitoCalculado& c : d.circuitos) {
        EXPECT_EQ(c.w_max_circuito_w, 0);
        EXPECT_EQ(c.w_rest_w, -c.w_proy_circuito_w);
        EXPECT_TRUE(std::isfinite(c.wu_w));
    }
}

}  // namespace
}  // namespace calvidro
