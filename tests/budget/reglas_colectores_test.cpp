/*
 * Checks the rules that turn a project's list of collectors into budget lines: collectors, boxes,
 * pipe ends, accessories and regulation. Each rule takes the outlet counts and a type text and
 * returns lines of reference and quantity, which the tests compare as short "reference×quantity"
 * texts. Rules that must warn or ask do so through the Avisos interface, replaced here by a
 * recorder with scripted answers. No database is involved. Each line also says how its total is to
 * be formed, as a plain product or rounded, and the tests check that mark separately.
 */
#include "budget/reglas_colectores.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "budget/regulacion.h"

namespace calvidro {
namespace {

// Warnings recorded; the input box answered from a script, and a box past the script
// stops the rule instead of asking for ever.
class AvisosGuion final : public Avisos {
  public:
    // Text and title are appended together, so the same index in both lists belongs to one
    // warning.
    void advertencia(const QString& texto, const QString& titulo) override {
        textos << texto;
        titulos << titulo;
    }
    // The question is recorded before the script is looked at, so even a box without an answer
    // leaves its trace. An empty optional in the script plays the user's Cancel.
    std::optional<QString> entrada(const QString& texto, const QString& titulo,
                                   const QString& valor_inicial) override {
        preguntas << texto;
        titulos_entrada << titulo;
        iniciales << valor_inicial;
        if (respuestas.empty()) throw std::runtime_error("input box without a scripted answer");
        auto r = respuestas.front();
        respuestas.pop_front();
        return r;
    }
    // Answers are taken from the front, one per box. A test can check that it is empty afterwards
    // to prove that each answer was asked for.
    std::deque<std::optional<QString>> respuestas;
    QStringList textos, titulos, preguntas, titulos_entrada, iniciales;
};

// Builds rows that all have a collector number, which is what the true stands for. Tests for rows
// without a number or without an outlet count write them out by hand.
std::vector<Colector> colectores(std::initializer_list<int> salidas) {
    std::vector<Colector> r;
    for (int n : salidas) r.push_back({n, true});
    return r;
}

// "ref×cantidad" of each line, the last four digits of the reference only when short.
QStringList resumen(const std::vector<LineaPlan>& ls, bool corto = false) {
    // With corto, three boxes of 581729002605 read "605×3". The order of the lines is kept, so
    // comparing the lists also checks the order.
    QStringList r;
    for (const LineaPlan& l : ls)
        r << QString("%1×%2").arg(corto ? l.referencia.right(3) : l.referencia).arg(l.cantidad);
    return r;
}

// The outlet numbers each warning names.
QStringList numeros_avisados(const AvisosGuion& a, const QString& aviso) {
    // The warning template is cut at its %1, and what a recorded text has between the two halves
    // is the number. With the steel template, "No hay colectores de 15 salidas..." gives "15". A
    // text that does not match the template fails the test here.
    QStringList r;
    const QString antes = aviso.section("%1", 0, 0);
    const QString despues = aviso.section("%1", 1);
    for (const QString& t : a.textos) {
        EXPECT_TRUE(t.startsWith(antes) && t.endsWith(despues)) << t.toStdString();
        r << t.mid(antes.size(), t.size() - antes.size() - despues.size());
    }
    return r;
}

// Equal sizes are gathered into one line, in ascending order whatever the input order. A size
// without a collector gives one warning however often it occurs, but its outlets still count: 15,
// 8 and 15 give one line, one warning and a total of 38. A missing outlet count adds nothing and
// does not warn.
TEST(ColectoresAcero, OneLinePerSizeAndOneWarningPerOtherSize) {
    const struct {
        std::vector<Colector> c;
        QStringList lineas;
        QStringList avisos;
        int total;
    } casos[] = {
        {colectores({10, 10, 10, 10, 12}), {"581729003410×4", "581729003412×1"}, {}, 52},
        {colectores({15, 8, 15}), {"581729003408×1"}, {"15"}, 38},
        // One outlet takes the smallest collector, of two outlets, one of them closed.
        {colectores({1}), {"581729003402×1"}, {}, 1},
        {colectores({3, 1}), {"581729003402×1", "581729003403×1"}, {}, 4},
        {colectores({0, 6}), {"581729003406×1"}, {"0"}, 6},
        {colectores({2, 14, 1, 15}), {"581729003402×2", "581729003414×1"}, {"15"}, 32},
        {colectores({16, 0, 1}), {"581729003402×1"}, {"0", "16"}, 17},
        {{}, {}, {}, 0},
        {{{std::nullopt, true}, {5, true}}, {"581729003405×1"}, {}, 5},
    };
    for (const auto& c : casos) {
        AvisosGuion a;
        const LineasColectores r = lineas_colectores("ACERO", c.c, a);
        EXPECT_EQ(resumen(r.lineas), c.lineas);
        // The warnings also come in ascending order: 16, 0 and 1 warn of 0 first and then 16.
        EXPECT_EQ(numeros_avisados(a, aviso_colector_acero), c.avisos);
        EXPECT_EQ(r.total_salidas, c.total);
        for (const LineaPlan& l : r.lineas) EXPECT_EQ(l.total, TotalLinea::producto);
    }
}

// The general function uses the built-in text for the type; the two specific ones accept a text
// from the caller, in which %1 is replaced by the outlet count.
TEST(ColectoresAcero, WarningTextTitleAndTheCallersOwnText) {
    AvisosGuion a;
    lineas_colectores("ACERO", colectores({15}), a);
    ASSERT_EQ(a.textos.size(), 1);
    EXPECT_EQ(a.textos[0],
              "No hay colectores de 15 salidas. No se presupuestará colector, caja empotrable ni "
              "módulos de conexiones (si ha sido seleccionado).");
    EXPECT_EQ(a.titulos[0], "Advertencia");

    AvisosGuion b;
    lineas_colectores_acero(colectores({16}), b, "Sin colector de %1");
    lineas_colectores_plastico(colectores({0}), b, "Sin colector de %1");
    EXPECT_EQ(b.textos, QStringList({"Sin colector de 16", "Sin colector de 0"}));
}

// Unlike steel, nothing is gathered: each collector gives a body and then as many modules as it
// has outlets, and a repeated bad size warns each time. The closing line counts all collectors,
// including those refused: 4, 15 and 6 give 325×3 and a total of 25.
TEST(ColectoresPlastico, BodyAndModulesInStoredOrderThenTheCount) {
    const struct {
        std::vector<Colector> c;
        QStringList lineas;
        QStringList avisos;
        int total;
    } casos[] = {
        {colectores({4, 15, 6}), {"316×1", "334×4", "316×1", "334×6", "325×3"}, {"15"}, 25},
        {{}, {"325×0"}, {}, 0},
        {colectores({1, 14}), {"316×1", "334×1", "316×1", "334×14", "325×2"}, {}, 15},
        {colectores({0, 15, 15}), {"325×3"}, {"0", "15", "15"}, 30},
    };
    for (const auto& c : casos) {
        AvisosGuion a;
        const LineasColectores r = lineas_colectores("PLASTICO", c.c, a);
        EXPECT_EQ(resumen(r.lineas, true), c.lineas);
        EXPECT_EQ(numeros_avisados(a, aviso_colector_plastico), c.avisos);
        EXPECT_EQ(r.total_salidas, c.total);
        for (const LineaPlan& l : r.lineas) EXPECT_TRUE(l.referencia.startsWith("7366402033"));
        // Only the count line rounds its total.
        EXPECT_EQ(r.lineas.back().total, TotalLinea::redondeado);
        // Written as i + 1 < size so that the last line, which has the other mark, is left out
        // without subtracting from an unsigned size.
        for (size_t i = 0; i + 1 < r.lineas.size(); ++i)
            EXPECT_EQ(r.lineas[i].total, TotalLinea::producto);
    }
    AvisosGuion a;
    lineas_colectores("PLASTICO", colectores({15}), a);
    EXPECT_EQ(a.textos, QStringList({"No hay colectores de 15 salidas. No se presupuestará "
                                     "dicho colector ni la caja empotrable."}));
}

// The comparison is exact, so lower case or a trailing space is another type. For such a type
// there are no lines, a total of 0 and no warning, even for the 15 that would cause one otherwise.
TEST(Colectores, OnlyTheExactTypesPriceCollectors) {
    for (const char* tipo : {"", "acero", "PLASTICO ", "QMR-DX"}) {
        AvisosGuion a;
        const LineasColectores r = lineas_colectores(tipo, colectores({4, 15}), a);
        EXPECT_TRUE(r.lineas.empty()) << tipo;
        EXPECT_EQ(r.total_salidas, 0);
        EXPECT_TRUE(a.textos.empty());
    }
    AvisosGuion a;
    for (const LineaPlan& l : lineas_colectores("ACERO", colectores({4, 6}), a).lineas)
        EXPECT_TRUE(l.referencia.startsWith("5817290034"));
}

// The type selects a set of size classes, and a type that is not exactly one of the two known ones
// gets the fallback set. They differ at 13 and 14 outlets: steel uses the 607 box for them, while
// the fallback uses 608 and adds one 117 per box. Sizes 0, 15 and 16 fall in no class and give no
// box.
TEST(JuegosCajas, ClassesOfTheChosenTypeAndOfTheFallback) {
    const struct {
        const char* tipo;
        std::vector<Colector> c;
        QStringList lineas;
    } casos[] = {
        // A collector of one outlet goes in the smallest box.
        {"ACERO", colectores({1, 4, 4, 9, 12, 15}), {"605×3", "606×1", "607×1"}},
        {"PLASTICO", colectores({1, 4, 4, 9, 12, 15}), {"605×3", "606×1", "607×1"}},
        {"", colectores({1, 4, 4, 9, 12, 15}), {"605×3", "606×1", "607×1"}},
        {"acero", colectores({13, 13, 14}), {"608×3", "117×3"}},
        {"", colectores({13, 13, 14}), {"608×3", "117×3"}},
        {"ACERO", colectores({13, 13, 14}), {"607×3"}},
        {"ACERO", colectores({0, 16}), {}},
        {"", {}, {}},
        {"ACERO", colectores({12}), {"607×1"}},
        // A row without collector number is not counted.
        {"ACERO", {{4, false}, {4, true}, {std::nullopt, true}}, {"605×1"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        // Two steps: juego_cajas picks the classes by type, and lineas_cajas counts the collectors
        // in each class. The second knows nothing of types, which the next test relies on.
        const auto r = lineas_cajas(c.c, juego_cajas(c.tipo));
        EXPECT_EQ(resumen(r, true), c.lineas);
        for (const LineaPlan& l : r) {
            EXPECT_EQ(l.total, TotalLinea::producto);
            EXPECT_TRUE(l.referencia.startsWith("5817290026") || l.referencia == "581729003117");
        }
    }
}

TEST(JuegosCajas, AnotherTakeOffPlugsInItsOwnClasses) {
    // Each class has its outlet counts, the reference of its box and a second reference that may
    // be empty. A filled second reference gives one more line with the same quantity, as 117×1
    // does for the collector of 13.
    const JuegoCajas otro{
        {{1, 2, 3, 4}, "581729002605", {}},
        {{5, 6, 7, 8}, "581729002606", {}},
        {{9, 10, 11, 12}, "581729002607", {}},
        {{13, 14}, "581729002608", "581729003117"},
    };
    EXPECT_EQ(resumen(lineas_cajas(colectores({1, 5, 9, 13}), otro), true),
              QStringList({"605×1", "606×1", "607×1", "608×1", "117×1"}));
}

// Each outlet needs two ends. The first line rounds that number up to the next ten and the second
// keeps it exact: 5 outlets need 10 and stay at 10, while 6 need 12 and give 20 and 12.
TEST(Terminales, TwoPerOutletRoundedUpToTensAndUnrounded) {
    const struct {
        int total_salidas;
        double decenas, extremos;
    } casos[] = {{0, 0, 0}, {1, 10, 2}, {5, 10, 10}, {6, 20, 12}, {25, 50, 50}, {9, 20, 18}};
    for (const auto& c : casos) {
        const auto r = lineas_terminales(c.total_salidas, "Tubo ZORV K-DURA S5 16mm.");
        ASSERT_EQ(r.size(), 2u);
        EXPECT_EQ(r[0].cantidad, c.decenas) << c.total_salidas;
        EXPECT_EQ(r[1].cantidad, c.extremos) << c.total_salidas;
        for (const LineaPlan& l : r) EXPECT_EQ(l.total, TotalLinea::redondeado);
    }
    // Beyond 16 bits nothing wraps.
    EXPECT_EQ(lineas_terminales(40000, QVariant())[1].cantidad, 80000);
}

// The pipe is recognised by its exact text, case included. The two 16mm pipes share the first
// article, but only the K-DURA one has its own second article. Empty, null or unknown text gets
// the pair of the 20mm pipes.
TEST(Terminales, ArticlesByThePipe) {
    const struct {
        QVariant tubo;
        const char* terminal;
        const char* segundo;
    } casos[] = {
        {"Tubo ZORV K-DURA S5 16mm.", "581729001755", "736640104788"},
        {"Tubo ZORV PE-Xc 16mm.", "581729001755", "730506004596"},
        {"Tubo ZORV K-DURA S5 20mm.", "581729001790", "730506004596"},
        {"Tubo ZORV PE-Xc 20mm.", "581729001790", "730506004596"},
        {"", "581729001790", "730506004596"},
        {QVariant(), "581729001790", "730506004596"},
        {"tubo zorv k-dura s5 16mm.", "581729001790", "730506004596"},
    };
    for (const auto& c : casos) {
        const auto r = lineas_terminales(3, c.tubo);
        EXPECT_EQ(r[0].referencia, c.terminal) << c.tubo.toString().toStdString();
        EXPECT_EQ(r[1].referencia, c.segundo) << c.tubo.toString().toStdString();
    }
}

// Starting from default data, where nothing is ticked, the same object is changed step by step, so
// each expectation depends on the flags set before it. One tick may give two lines, as
// con_grupo_frio_calor does.
TEST(Accesorios, TheTickedOnesInTheirOrder) {
    DatosMedicion d;
    EXPECT_TRUE(lineas_accesorios(d).empty());
    d.con_grupo_frio_calor = true;
    EXPECT_EQ(resumen(lineas_accesorios(d)), QStringList({"738170105170×1", "738170104903×1"}));
    d.con_grupo_frio_calor = false;
    d.con_bomba_25_100 = true;
    d.con_bomba_25_80 = true;
    EXPECT_EQ(resumen(lineas_accesorios(d)), QStringList({"736640104755×1", "736640104756×1"}));
    // The separator is ticked last but its line comes first: the order is fixed by the rule and
    // not by the ticking.
    d.con_separador = d.con_grupo_frio_calor = true;
    EXPECT_EQ(resumen(lineas_accesorios(d)),
              QStringList({"738170000052×1", "738170105170×1", "738170104903×1", "736640104755×1",
                           "736640104756×1"}));
}

// Most articles take the quantity as given. The master and internet modules are one whatever n is,
// and the extension is n - 1, so 1 gives a line with 0 and 3 gives 2. The zone valve and the
// end-of-travel actuator are doubled, so 1.5 gives 3.
TEST(Regulacion, EachArticleWithItsQuantityRule) {
    using A = ArticuloRegulacion;
    const struct {
        A a;
        // Kept as a double because a half is a legal input, as the rows with 1.5 show.
        double n;
        const char* tipo;
        const char* linea;  // empty: none
    } casos[] = {
        {A::moduloSNmaster, 7, "ACERO", "581729003521×1"},
        {A::moduloSNextension, 1, "ACERO", "581729003522×0"},
        {A::moduloSNextension, 3, "ACERO", "581729003522×2"},
        {A::moduloSNinternet, 4, "ACERO", "581729003524×1"},
        {A::ttosSN, 6, "ACERO", "581729003523×6"},
        {A::gimc, 2, "ACERO", "581729002518×2"},
        {A::vesfera, 2, "PLASTICO", "736640203326×2"},
        {A::vesfera, 2, "ACERO", "581729003470×2"},
        {A::vesfera, 2, "QMR-DX", "581763000640×2"},
        {A::vesfera, 2, "plastico", ""},
        {A::vesfera, 2, "", ""},
        {A::vzona, 1.5, "ACERO", "736640071530×3"},
        {A::actuador_final_carrera, 1.5, "", "736640078264×3"},
        {A::nx5, 2, "ACERO", "581729002684×2"},
        {A::actuador_1w_230, 18, "ACERO", "581729002530×18"},
        {A::actuador_1w_24, 18, "ACERO", "581729002531×18"},
        {A::ttos, 5, "ACERO", "736640001407×5"},
        {A::cronos, 3, "ACERO", "736640001429×3"},
    };
    for (const auto& c : casos) {
        const auto l = linea_regulacion(c.a, c.n, c.tipo);
        // No line becomes a null QString, which compares equal to the empty text of the row. The
        // ball valve for an unknown type is such a case.
        EXPECT_EQ(l ? resumen({*l}).front() : QString(), c.linea);
        if (l) {
            EXPECT_EQ(l->total, TotalLinea::redondeado);
        }
    }
}

// Outlets and collectors are counted by different rules. The outlets of 1, 8 and 15 add up to 24,
// including the 15, but the 15 does not count as a collector. The collector with one outlet counts
// for both known types and not for an empty type.
TEST(Regulacion, CountedCollectorsAndOutlets) {
    EXPECT_EQ(contar_regulacion(colectores({1, 8, 15}), "PLASTICO").colectores, 2);
    EXPECT_EQ(contar_regulacion(colectores({1, 8, 15}), "ACERO").colectores, 2);
    EXPECT_EQ(contar_regulacion(colectores({1, 8, 15}), "").colectores, 1);
    EXPECT_EQ(contar_regulacion(colectores({1, 8, 15}), "ACERO").salidas, 24);
    EXPECT_EQ(contar_regulacion({}, "ACERO").salidas, 0);
}

// Each regulation type has its own set of articles, some per collector, some per outlet and some
// from the thermostat answer. Type 1 with 8 and 10 outlets gives 2 valves, 5 thermostats as
// answered, 18 actuators and 2 of the last article. With 15 and 8 the actuators rise to 23, while
// the articles per collector drop to 1.
TEST(Regulacion, LinesByType) {
    const QString t1 = pregunta_termostatos_ambiente;
    const QString t3 = pregunta_termostatos_senvaro;
    const struct {
        int tipo;
        const char* colector;
        std::vector<Colector> c;
        QStringList lineas;
        QStringList preguntas;
    } casos[] = {
        {1,
         "ACERO",
         colectores({8, 10}),
         {"581729003470×2", "736640001407×5", "581729002530×18", "581729002684×2"},
         {t1}},
        {1,
         "ACERO",
         colectores({15, 8}),
         {"581729003470×1", "736640001407×5", "581729002530×23", "581729002684×1"},
         {t1}},
        {1,
         "ACERO",
         colectores({1, 1}),
         {"581729003470×2", "736640001407×5", "581729002530×2", "581729002684×2"},
         {t1}},
        {2, "ACERO", colectores({6}), {"581729003470×1", "736640001429×1"}, {}},
        {2, "", colectores({6}), {"736640001429×1"}, {}},
        {2,
         "PLASTICO",
         colectores({6, 1, 9}),
         {"736640001429×3", "736640071530×3", "736640078264×3"},
         {}},
        {2, "ACERO", colectores({1}), {"581729003470×1", "736640001429×1"}, {}},
        {2, "", colectores({1}), {}, {}},
        {3,
         "ACERO",
         colectores({1}),
         {"581729003470×1", "581729002530×1", "581729003523×5", "581729003521×1", "581729003522×0",
          "581729003524×1"},
         {t3}},
        {3, "ACERO", {}, {"581729002530×0"}, {}},
        {3,
         "PLASTICO",
         colectores({1}),
         {"736640203326×1", "581729002530×1", "581729003523×5", "581729003521×1", "581729003522×0",
          "581729003524×1"},
         {t3}},
        {0, "ACERO", colectores({4, 4}), {"581729003470×2"}, {}},
        {0, "ACERO", colectores({1}), {"581729003470×1"}, {}},
        {4, "ACERO", colectores({4, 4}), {}, {}},
        {-1, "ACERO", colectores({4, 4}), {}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + " " + c.colector);
        AvisosGuion a;
        // One answer is enough for the types that ask, and a second question would throw. Types
        // that do not ask leave it unused, which the list of questions shows.
        a.respuestas = {QString("5")};
        // An article can appear with quantity 0 instead of being left out: type 3 without
        // collectors gives just the actuator line with 0, and does not ask for thermostats.
        EXPECT_EQ(resumen(plan_regulacion(c.c, c.colector, c.tipo, a)), c.lineas);
        EXPECT_EQ(a.preguntas, c.preguntas);
        for (int i = 0; i < a.preguntas.size(); ++i) {
            EXPECT_EQ(a.titulos_entrada[i], "Presupuesto");
            // The box opens with 1 already in it.
            EXPECT_EQ(a.iniciales[i], "1");
        }
    }
}

// The answer is rounded to a whole number, halves to the even one, before the range is checked:
// 1,5 and 2,5 both give 2, and 3.5 gives 4. So 999,4 passes as 999 while 999,5 becomes 1000 and is
// refused, as 0,5 is after becoming 0. Comma and point are both accepted.
TEST(Regulacion, TheThermostatQuestionUntilAWholeNumberFromOne) {
    const struct {
        std::vector<std::optional<QString>> respuestas;
        int termostatos;
    } casos[] = {
        {{"1,5"}, 2},
        {{"2,5"}, 2},
        {{"3.5"}, 4},
        {{" 7 "}, 7},
        {{"0,5", "", "cinco", "-3", "0", "3"}, 3},
        {{"999"}, 999},
        {{"999,4"}, 999},
        {{"1000", "999,5", "32767", "1e9", "12"}, 12},
    };
    for (const auto& c : casos) {
        AvisosGuion a;
        a.respuestas.assign(c.respuestas.begin(), c.respuestas.end());
        EXPECT_EQ(preguntar_termostatos(a, pregunta_termostatos_ambiente), c.termostatos);
        // An empty script proves that the loop went on up to the good answer, and the number of
        // questions proves that it stopped there.
        EXPECT_TRUE(a.respuestas.empty());
        EXPECT_EQ(a.preguntas.size(), qsizetype(c.respuestas.size()));
        for (const QString& p : a.preguntas) EXPECT_EQ(p, pregunta_termostatos_ambiente);
        // Every refused answer is told, naming the field and its range, before the
        // question comes again.
        EXPECT_EQ(a.textos.size(), c.respuestas.size() - 1);
        for (const QString& t : a.textos)
            EXPECT_EQ(t, "El valor de «Número de termostatos» debe estar entre 1 y 999.");
        for (const QString& t : a.titulos) EXPECT_EQ(t, "Presupuesto");
    }
    // Cancel is a way out, after any number of refused answers.
    AvisosGuion a;
    // One refused answer followed by Cancel: the refusal warns, while the cancel throws
    // PreguntaCancelada without a warning of its own, so one text is expected.
    a.respuestas = {"0,5", std::nullopt};
    EXPECT_THROW(preguntar_termostatos(a, pregunta_termostatos_ambiente), PreguntaCancelada);
    EXPECT_TRUE(a.respuestas.empty());
    EXPECT_EQ(a.textos.size(), 1);
}

}  // namespace
}  // namespace calvidro
