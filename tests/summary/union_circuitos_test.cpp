/*
 * Checks how several heating circuits are joined into one lettered block: the arithmetic of the
 * union, the block letters and the checks that accept or refuse a block. The arithmetic and letter
 * tests feed plain values to free functions and compare results from tables. The database tests
 * write circuits and limits as rows, then ask for the verdict on one letter or on the whole
 * project. Rows pile up within a test, so a step that needs a fresh start deletes or updates them
 * first, and each verdict depends on the statements before it.
 */
#include "summary/union_circuitos.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "data/bd.h"
#include "support/entorno.h"

namespace calvidro {
namespace {

const QString kdura20 = QStringLiteral("Tubo ZORV K-DURA S5 20mm.");
const QString kdura16 = QStringLiteral("Tubo ZORV K-DURA S5 16mm.");
const QString pexc20 = QStringLiteral("Tubo ZORV PE-Xc 20mm.");
const QString pexc16 = QStringLiteral("Tubo ZORV PE-Xc 16mm.");

// The two circuits of the worked example, nearest to the collector first.
const std::vector<CircuitoUnion> salon_pasillo = {{80, 5, 800}, {60, 6, 600}};

// Every circuit after the first loses its run to the collector twice, out and back: 80 + (60 −
// 2·6) = 128 m, and 50 + (40 − 8) + (30 − 10) = 102 m. Sums are rounded half to even at each step,
// so 10.5 becomes 10 and 10 + 20.5 becomes 30, where a single final rounding would give 31. In the
// same way two heats of 0.5 W add up to 0, not 1.
TEST(ReglaUnion, GivesTheUnitedLengthFlowAndPressureDrop) {
    struct Caso {
        const char* nombre;
        std::vector<CircuitoUnion> circuitos;
        QString tubo;
        int longitud_m;
        long long w;
        double caudal_lh;
        double dp_mbar;
    };
    const std::vector<Caso> casos = {
        {"20 mm, half to even flow", salon_pasillo, kdura20, 128, 1400, 150, 127.4},
        {"16 mm slope", salon_pasillo, kdura16, 128, 1400, 150, 380.1},
        {"unknown pipe takes the 16 mm slope", salon_pasillo, "Tubo raro", 128, 1400, 150, 380.1},
        {"negative sum: its magnitude", {{100, 0, 150}}, pexc16, 100, 150, 16, 23.2},
        {"above 500 l/h no fittings", {{200, 0, 6000}}, pexc20, 200, 6000, 645, 914.7},
        {"only the nearest keeps its runs",
         {{50, 3, 100}, {40, 4, 100}, {30, 5, 100}},
         kdura20,
         102,
         300,
         32,
         0},
        {"length rounded after every step", {{10.5, 0, 0}, {20.5, 0, 0}}, kdura20, 30, 0, 0, 0},
        {"heat rounded after every addition", {{10, 0, 0.5}, {10, 0, 0.5}}, kdura20, 20, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const ResultadoUnion r = regla_union(c.circuitos, c.tubo);
        EXPECT_EQ(r.longitud_m, c.longitud_m);
        EXPECT_EQ(r.w, c.w);
        EXPECT_EQ(r.caudal_lh, c.caudal_lh);
        // An expected drop of 0 in the table means the value is not compared. Such a row is held
        // only to the non-negative check below.
        if (c.dp_mbar > 0) {
            EXPECT_DOUBLE_EQ(r.dp_mbar, c.dp_mbar);
        }
        EXPECT_GE(r.dp_mbar, 0);
    }
}

// Litres come back to one decimal. An unknown pipe holds 0 l here, although the pressure drop rule
// still gives it the 16 mm slope.
TEST(ReglaUnion, WaterContentByPipe) {
    EXPECT_DOUBLE_EQ(litros_union(128, kdura20), 25.7);
    EXPECT_DOUBLE_EQ(litros_union(128, pexc20), 26.4);
    EXPECT_DOUBLE_EQ(litros_union(128, pexc16), 15.5);
    EXPECT_DOUBLE_EQ(litros_union(128, kdura16), 14.5);
    EXPECT_DOUBLE_EQ(litros_union(128, "Tubo raro"), 0);
}

// After Z the sequence goes on with A plus a second letter, so AR is 26 + 18 = 44, the last block.
// Numbers outside 1 to 44 give an empty text, and texts outside the sequence give 0. The loop ties
// the limit to the letters: with a limit of 45 it would fail, as 45 has no letter to read back.
TEST(LetrasBloque, RunFromAToZAndAAToAR) {
    EXPECT_EQ(letra_bloque(1), "A");
    EXPECT_EQ(letra_bloque(26), "Z");
    EXPECT_EQ(letra_bloque(27), "AA");
    EXPECT_EQ(letra_bloque(44), "AR");
    EXPECT_EQ(letra_bloque(0), "");
    EXPECT_EQ(letra_bloque(45), "");
    for (int b = 1; b <= max_bloques_union; ++b) EXPECT_EQ(numero_bloque(letra_bloque(b)), b);
    EXPECT_EQ(numero_bloque(" ab "), 28);
    EXPECT_EQ(numero_bloque("AS"), 0);
    EXPECT_EQ(numero_bloque(""), 0);
}

// Blank input is a valid answer, an empty letter, and differs from a refusal, which holds no
// value. The collector reader has no such case: blank is refused, while 0 is a valid collector and
// must not be mistaken for a refusal.
TEST(LetrasBloque, TypedValuesAreTrimmedAndUpperCasedOrRefused) {
    EXPECT_EQ(leer_bloque("a"), QString("A"));
    EXPECT_EQ(leer_bloque(" ar "), QString("AR"));
    EXPECT_EQ(leer_bloque("  "), QString(""));
    for (const char* malo : {"AS", "1", "A B", "Ñ", "ZZ", "-"})
        EXPECT_FALSE(leer_bloque(QString::fromUtf8(malo))) << malo;

    EXPECT_EQ(leer_colector("0"), 0);
    EXPECT_EQ(leer_colector(" 3 "), 3);
    for (const char* malo : {"-1", "2,5", "abc", "", "99999999999"})
        EXPECT_FALSE(leer_colector(QString::fromUtf8(malo))) << malo;
}

// Both ends are included; a start above the end gives an empty list.
QStringList secuencia(int desde, int hasta) {
    QStringList l;
    for (int b = desde; b <= hasta; ++b) l << letra_bloque(b);
    return l;
}

TEST(LetrasBloque, TheCountIsTheHighestBlockBySequence) {
    struct Caso {
        QStringList letras;
        int bloques;
    };
    // The result is the place of the highest letter, not how many letters there are: A and C give
    // 3. A to Y plus AA gives 27 even though Z is absent. Texts that are no block letter add
    // nothing.
    const std::vector<Caso> casos = {
        {{}, 0},
        {{"A", "A", "B", "B"}, 2},
        {{"A", "C"}, 3},
        {secuencia(1, 27), 27},
        {secuencia(1, 25) << "AA", 27},  // not the text maximum "Y"
        {{"a", "b"}, 2},
        {{"ZZ", "1", ""}, 0},
    };
    for (const Caso& c : casos) {
        const std::vector<QString> letras(c.letras.begin(), c.letras.end());
        EXPECT_EQ(contar_bloques(letras), c.bloques) << c.letras.join(',').toStdString();
    }
}

// A project with its circuits, each given by floor, collector, length, distance and heat.
class ComprobarUnion : public prueba::ConBaseDeDatos {
  protected:
    // The base set-up has to run first, because the limits are written to the database it
    // provides.
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        limites(200, 150, 250);
    }
    // Rewrites the limits in place, with no WHERE, so a test can call it again between two checks
    // of the same circuits.
    void limites(int lmax20, int lmax16, int dpmax) {
        bd::ejecutar(datos(),
                     "UPDATE Datospordefecto SET lmax_tubo20 = ?, lmax_tubo16 = ?, dpmax = ?",
                     {lmax20, lmax16, dpmax});
    }
    // Stores one circuit under a fresh key. Note the sense of anulado: 1, the default, is a
    // circuit that counts and 0 an annulled one. A null letter is stored as NULL and an empty one
    // as empty text, so both forms of "no block" can be tested.
    void circuito(const QString& letra, int planta, int colector, double l, double d, double w,
                  int anulado = 1, const QString& proyecto = "P-1") {
        bd::ejecutar(datos(),
                     "INSERT INTO DatosSR_Local (num_proyecto, id_local, planta, local, "
                     "id_circuito, n_colector, l_circuito, dist_a_colector, w_max_circuito, "
                     "anulado, cto_unido) VALUES (?, 1, ?, 1, ?, ?, ?, ?, ?, ?, ?)",
                     {proyecto, planta, ++clave, colector, l, d, w, anulado,
                      letra.isNull() ? QVariant() : QVariant(letra)});
    }
    // The default pipe is a 20 mm one, so unless a test names another pipe the first argument of
    // limites is the length maximum in force.
    std::optional<RechazoUnion> comprobar(const QString& letra, const QString& tubo = kdura20) {
        return comprobar_union(datos(), "P-1", tubo, letra);
    }
    ComprobacionUniones todas(const QString& tubo = kdura20) {
        return comprobar_uniones(datos(), "P-1", tubo);
    }
    // Never reset by a delete, so keys stay unique within a test. It starts at 0, which makes the
    // first circuit of each test number 1.
    int clave = 0;
};

TEST_F(ComprobarUnion, CountsTheBlocksAndStopsAtTheFirstThatFails) {
    circuito({}, 0, 1, 50, 2, 500);
    circuito("", 0, 1, 50, 2, 500);
    ComprobacionUniones r = todas();
    EXPECT_EQ(r.n_bloques, 0);
    EXPECT_FALSE(r.rechazo);

    for (const char* l : {"A", "A", "B", "B"}) circuito(l, 0, 1, 50, 2, 500);
    r = todas();
    EXPECT_EQ(r.n_bloques, 2);
    EXPECT_FALSE(r.rechazo);

    // A then C, one circuit in C: C fails, the letter no circuit carries is no block.
    circuito("C", 0, 1, 50, 2, 500);
    // Leaves A, A and C. The count stays at C's place, 3, while B is passed over instead of being
    // refused for having no circuits.
    bd::ejecutar(datos(), "UPDATE DatosSR_Local SET cto_unido = NULL WHERE cto_unido = 'B'");
    r = todas();
    EXPECT_EQ(r.n_bloques, 3);
    ASSERT_TRUE(r.rechazo);
    EXPECT_EQ(r.rechazo->texto, "Imposible crear bloque C. Se deben unir al menos 2 circuitos.");
    EXPECT_EQ(r.rechazo->titulo, "Advertencia");
    EXPECT_EQ(r.rechazo->icono, Icono::exclamacion);

    // Another project's letters neither count nor join.
    bd::ejecutar(datos(), "DELETE FROM DatosSR_Local");
    // If projects were mixed, A would have three circuits and pass; the refusal shows that only
    // the one in P-1 was counted.
    for (int i = 0; i < 2; ++i) circuito("A", 0, 1, 50, 2, 500, 1, "P-2");
    circuito("A", 0, 1, 50, 2, 500);
    r = todas();
    EXPECT_EQ(r.n_bloques, 1);
    ASSERT_TRUE(r.rechazo);
    EXPECT_EQ(r.rechazo->texto, "Imposible crear bloque A. Se deben unir al menos 2 circuitos.");
}

TEST_F(ComprobarUnion, TwoLetterBlocksCountByTheirPlaceInTheSequence) {
    for (int b = 1; b <= 27; ++b)
        for (int i = 0; i < 2; ++i) circuito(letra_bloque(b), 0, 1, 30, 2, 100);
    ComprobacionUniones r = todas();
    EXPECT_EQ(r.n_bloques, 27);
    EXPECT_FALSE(r.rechazo);

    // Without Z the count is still 27, and Z, carried by none, is no block.
    bd::ejecutar(datos(), "DELETE FROM DatosSR_Local WHERE cto_unido = 'Z'");
    r = todas();
    EXPECT_EQ(r.n_bloques, 27);
    EXPECT_FALSE(r.rechazo);
}

TEST_F(ComprobarUnion, OnlyTheLettersCircuitsCarryAreChecked) {
    struct Caso {
        const char* nombre;
        QStringList contados;
        QStringList anulados;
        int bloques;
        QString rechazo;  // empty when every block passes
    };
    const QString falta_b = "Imposible crear bloque B. Se deben unir al menos 2 circuitos.";
    // The count follows the highest letter on a counted circuit, so B alone gives 2 and D gives 4.
    // In the third case the lower-case b supplies the second circuit that B needs. In the last,
    // the annulled circuit does not make up the pair.
    const std::vector<Caso> casos = {
        {"only B, on two circuits", {"B", "B"}, {}, 2, ""},
        {"only B, on one circuit", {"B", ""}, {}, 2, falta_b},
        {"B and D, no A nor C", {"B", "D", "b", "D"}, {}, 4, ""},
        {"A left only on an annulled circuit", {"B", "B"}, {"A"}, 2, ""},
        {"B counted once, once annulled", {"B"}, {"B"}, 2, falta_b},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        bd::ejecutar(datos(), "DELETE FROM DatosSR_Local");
        for (const QString& l : c.contados) circuito(l, 0, 1, 50, 2, 500);
        for (const QString& l : c.anulados) circuito(l, 0, 1, 50, 2, 500, 0);
        const ComprobacionUniones r = todas();
        EXPECT_EQ(r.n_bloques, c.bloques);
        // A null QString compares equal to an empty one, so a pass matches the empty text in the
        // table.
        EXPECT_EQ(r.rechazo ? r.rechazo->texto : QString(), c.rechazo);
    }
}

TEST_F(ComprobarUnion, OneFloorThenOneCollector) {
    circuito("A", 0, 1, 50, 2, 500);
    circuito("A", 1, 2, 50, 3, 500);  // both differ: the floor is told
    std::optional<RechazoUnion> r = comprobar("A");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->texto, "Imposible unir circuitos del bloque A. Circuitos en plantas diferentes");
    EXPECT_EQ(r->titulo, "Advertencia");
    EXPECT_EQ(r->icono, Icono::exclamacion);

    // With the floors made equal, the difference in collectors, hidden until now behind the floor
    // message, is the one told.
    bd::ejecutar(datos(), "UPDATE DatosSR_Local SET planta = 0");
    r = comprobar("A");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->texto,
              "Imposible unir circuitos del bloque A. Circuitos en colectores diferentes");
    EXPECT_EQ(r->titulo, "Advertencia");

    bd::ejecutar(datos(), "UPDATE DatosSR_Local SET n_colector = 2");
    EXPECT_FALSE(comprobar("A"));
}

TEST_F(ComprobarUnion, LowerCaseLettersBelongToTheBlockAnnulledCircuitsToNone) {
    // An annulled circuit on another collector, nearest to it, leaves the block as it is.
    circuito("a", 0, 1, 50, 2, 500);
    circuito("A", 0, 1, 60, 2, 500);
    circuito("A", 1, 2, 90, 0, 500, 0);
    // Set exactly at the length of the two counted circuits, so any metre added by the annulled
    // one would refuse the block.
    limites(106, 150, 250);
    EXPECT_FALSE(comprobar("A"));  // 50 + 60 − 4

    // One counted circuit and an annulled one are no union.
    bd::ejecutar(datos(), "UPDATE DatosSR_Local SET anulado = 0 WHERE cto_unido = 'a'");
    std::optional<RechazoUnion> r = comprobar("A");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->texto, "Imposible crear bloque A. Se deben unir al menos 2 circuitos.");

    // A letter only annulled circuits carry counts no block.
    bd::ejecutar(datos(), "DELETE FROM DatosSR_Local");
    circuito("B", 0, 1, 40, 5, 400, 0);
    circuito("B", 0, 1, 45, 5, 450, 0);
    const ComprobacionUniones t = todas();
    EXPECT_EQ(t.n_bloques, 0);
    EXPECT_FALSE(t.rechazo);
}

TEST_F(ComprobarUnion, LengthAndPressureDropUpToTheirMaximaPass) {
    // The worked example: L 128 m, dp 127.4 mbar.
    circuito("A", 0, 1, 60, 6, 600);
    // Stored after the farther circuit on purpose. Taking the circuits in stored order would give
    // 60 + (80 − 10) = 130 m; 128 m comes out only when the nearest, at 5 m, goes first.
    circuito("A", 0, 1, 80, 5, 800);
    limites(128, 150, 250);
    EXPECT_FALSE(comprobar("A"));
    limites(127, 150, 250);
    std::optional<RechazoUnion> r = comprobar("A");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->texto,
              "La unión de circuitos del bloque A supera la longitud máxima establecida "
              "(128m. > 127m.) ");
    EXPECT_EQ(r->titulo, "Advertencia");
    EXPECT_EQ(r->icono, Icono::exclamacion);

    // The length limit goes back up so that the drop is reached. 127.4 is over 127, and the
    // message writes it with a decimal comma.
    limites(200, 150, 127);
    r = comprobar("A");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->texto,
              "La unión de circuitos del bloque A supera la perdida de carga máxima "
              "establecida (127,4 mbar > 127 mbar) ");
    EXPECT_EQ(r->icono, Icono::exclamacion);

    // The length is told before the pressure drop.
    limites(127, 150, 127);
    r = comprobar("A");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->texto.contains("longitud"));

    // A drop of exactly 55.0 mbar: L 20 m, q 299 l/h.
    bd::ejecutar(datos(), "DELETE FROM DatosSR_Local");
    // Both circuits lie at the same distance, so whichever goes first the length is 12 + 10 − 2 =
    // 20 m.
    circuito("B", 0, 1, 12, 1, 1390);
    circuito("B", 0, 1, 10, 1, 1390);
    limites(200, 150, 55);
    EXPECT_FALSE(comprobar("B"));
    limites(200, 150, 54);
    r = comprobar("B");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->texto.contains("(55 mbar > 54 mbar) ")) << r->texto.toStdString();
}

TEST_F(ComprobarUnion, AnUnknownPipeIsHeldToThe16mmLength) {
    circuito("A", 0, 1, 50, 0, 100);
    circuito("A", 0, 1, 50, 0, 100);
    // The two length limits differ so that the result shows which one applies: 100 m sits exactly
    // on the 16 mm maximum. The high pressure limit keeps the drop from deciding.
    limites(120, 100, 900);
    EXPECT_FALSE(comprobar("A", "Tubo raro"));  // 100 m: not refused against a maximum of 0
    // One metre more, 51 + 50 = 101 m, passes the 16 mm maximum but stays under the 20 mm one, so
    // the same rows are refused for the unknown pipe and accepted for the known one.
    bd::ejecutar(datos(), "UPDATE DatosSR_Local SET l_circuito = 51 WHERE id_circuito = 1");
    const std::optional<RechazoUnion> r = comprobar("A", "Tubo raro");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->texto.contains("(101m. > 100m.) ")) << r->texto.toStdString();
    EXPECT_FALSE(comprobar("A", kdura20));  // 20 mm: 120 m
}

TEST_F(ComprobarUnion, DefaultsWithoutLimitsAreTold) {
    circuito("A", 0, 1, 50, 0, 100);
    circuito("A", 0, 1, 50, 0, 100);
    // A missing limit is neither "no limit" nor 0: the block is refused with a message of its own,
    // though its circuits meet the length limit.
    bd::ejecutar(datos(), "UPDATE Datospordefecto SET dpmax = NULL");
    const std::optional<RechazoUnion> r = comprobar("A");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->texto.startsWith("No están definidas")) << r->texto.toStdString();
}

}  // namespace
}  // namespace calvidro
