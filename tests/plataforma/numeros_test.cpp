/*
 * Checks the number layer in both directions: doubles rounded and written as Spanish text, typed
 * text read back as numbers, and values held to a range with a message for those refused. Most
 * tests walk a table of inputs and expected results, so a new case is usually one more row. The
 * expected strings pin exact text, separators and units included. The functions are called
 * directly; only the last test drives a widget, through key events. One test changes the
 * process-wide default locale and sets it to Spanish at its end.
 */
#include "plataforma/numeros.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>
#include <limits>

#include "plataforma/caja_numero.h"

namespace calvidro {
namespace {

// A tie is judged on the decimal number as written, not on its binary value: 2.675 is held
// slightly below the half, yet at two decimals it counts as a tie and goes to the even 2.68.
// Likewise 0.125 goes down to 0.12 and 0.135 up to 0.14.
TEST(RedondeoPar, HalvesGoToEven) {
    const struct {
        double x;
        int decimales;
        double esperado;
    } casos[] = {
        {2.5, 0, 2},     {3.5, 0, 4},     {-2.5, 0, -2},      {0.5, 0, 0},         {1.5, 0, 2},
        {2.4, 0, 2},     {2.6, 0, 3},     {0.125, 2, 0.12},   {0.135, 2, 0.14},    {2.675, 2, 2.68},
        {250.5, 0, 250}, {251.5, 0, 252}, {1.2345, 3, 1.234}, {12.3456, 2, 12.35},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(redondeo_par(c.x, c.decimales), c.esperado)
            << c.x << " to " << c.decimales;
    // Without a second argument the rounding is to a whole number.
    EXPECT_DOUBLE_EQ(redondeo_par(4.5), 4);
}

TEST(NumerosEs, FormatsWithDecimalComma) {
    EXPECT_EQ(formato_es(12.5, 2), "12,50");
    // A negative that rounds to zero loses its sign.
    EXPECT_EQ(formato_es(-0.001, 2), "0,00");
    EXPECT_EQ(formato_es(2.675, 2), "2,68");  // display rounds halves up
    // Here trailing zeros are dropped, where the fixed format above keeps them.
    EXPECT_EQ(numero_es(12.50, 2), "12,5");
    EXPECT_EQ(numero_es(3.0), "3");
    EXPECT_EQ(numero_es(1234.5), "1234,5");
    EXPECT_EQ(numero_es(123456), "123456");
    EXPECT_EQ(numero_es(-3.4), "-3,4");
    EXPECT_EQ(formato_miles_es(1234567.891, 2), "1.234.567,89");
    // The half goes away from zero, and the four-digit result takes its thousands point.
    EXPECT_EQ(formato_miles_es(-999.5, 0), "-1.000");
    EXPECT_EQ(formato_euros(1234.5), "1.234,50 €");
}

// Whole numbers and values with no more decimals than are shown are shown as typed; the
// tie margin never grows with the magnitude until whole numbers count as halves.
TEST(NumerosEs, ShowsNoDigitTheValueDoesNotHold) {
    const struct {
        double x;
        QString esperado;
    } casos[] = {
        {28148.0, "28148"},
        {300000.0, "300000"},
        {45210.0, "45210"},
        {26388.33, "26388,33"},
        {-0.0, "0"},
        {0.1 + 0.2, "0,3"},
        {1e15, "1000000000000000"},
        {123456789.123, "123456789,123"},
        {-0.00000000001, "0"},
        {3e25, "30000000000000000000000000"},  // not 30000000000000000570425344
    };
    for (const auto& c : casos) EXPECT_EQ(numero_es(c.x), c.esperado) << c.x;

    EXPECT_EQ(formato_es(3e12, 2), "3000000000000,00");
    EXPECT_EQ(formato_es(1e15, 2), "1000000000000000,00");
    // 1e15 + 0.2 is held as ...0,25: its hundredths are beyond what the double tells.
    EXPECT_EQ(formato_es(1e15 + 0.2, 2), "1000000000000000,00");
    EXPECT_EQ(formato_miles_es(3e12, 2), "3.000.000.000.000,00");
    // With 12 decimals, 305 needs 15 significant digits, near the limit of a double; a whole
    // number must still come back unchanged from both roundings.
    EXPECT_DOUBLE_EQ(redondeo_normal(305, 12), 305);
    EXPECT_DOUBLE_EQ(redondeo_par(305, 12), 305);
    EXPECT_DOUBLE_EQ(redondeo_normal(28148, 10), 28148);
    // Decimal halves far from zero are still halves.
    EXPECT_DOUBLE_EQ(redondeo_par(1234567.125, 2), 1234567.12);
    // The same exact tie as above separates the two roundings: 12 hundredths is already even,
    // while the normal one goes up to 13.
    EXPECT_DOUBLE_EQ(redondeo_normal(1234567.125, 2), 1234567.13);
}

// A unit price keeps the decimals it holds, so that price × quantity reads as the total.
TEST(NumerosEs, AUnitPriceShowsTheDecimalsItHolds) {
    // At least two decimals and at most four: 0.12345 becomes 0,1235, and 0.99999 rounds to
    // 1,0000, then sheds zeros down to 1,00.
    const struct {
        double x;
        const char* esperado;
        const char* con_miles;
    } casos[] = {
        {0.045, "0,045", "0,045"},       {1, "1,00", "1,00"},
        {1.5, "1,50", "1,50"},           {0.1234, "0,1234", "0,1234"},
        {0.12345, "0,1235", "0,1235"},   {0.99999, "1,00", "1,00"},
        {2.675, "2,675", "2,675"},       {0, "0,00", "0,00"},
        {-0.045, "-0,045", "-0,045"},    {0.1 + 0.2, "0,30", "0,30"},
        {1234.5, "1234,50", "1.234,50"}, {3500.125, "3500,125", "3.500,125"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(formato_precio(c.x), c.esperado) << c.x;
        EXPECT_EQ(formato_precio(c.x, true), c.con_miles) << c.x;
    }
    EXPECT_EQ(formato_precio(std::numeric_limits<double>::quiet_NaN()), "");
}

TEST(NumerosEs, InfinityAndNanAreNoNumberToShow) {
    for (const double x :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(numero_es(x), "") << x;
        EXPECT_EQ(formato_es(x, 2), "") << x;
        EXPECT_EQ(formato_miles_es(x, 2), "") << x;
        EXPECT_EQ(formato_euros(x), "") << x;
    }
    EXPECT_FALSE(leer_numero_es("inf"));
    EXPECT_FALSE(leer_numero_es("nan"));
    // Beyond the largest double, so the text is refused instead of being read as infinity.
    EXPECT_FALSE(leer_numero_es("1e400"));
}

TEST(NumerosEs, ReadsCommaOrPointWhateverTheLocale) {
    // Under this locale the comma groups thousands and the point marks decimals, so a reader that
    // followed the default locale would show here.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(leer_numero_es("12,5"), 12.5);
    EXPECT_EQ(leer_numero_es(" 12.5 "), 12.5);
    EXPECT_EQ(leer_numero_es("-3"), -3);
    EXPECT_FALSE(leer_numero_es(""));
    EXPECT_FALSE(leer_numero_es("abc"));
    EXPECT_FALSE(leer_numero_es("1,2,3"));
    EXPECT_FALSE(leer_numero_es("1.234,5"));  // thousands separators are not accepted
    EXPECT_EQ(leer_entero_es("7"), 7);
    EXPECT_FALSE(leer_entero_es("7,5"));
    // The checks above are EXPECTs, which do not leave the test, so this runs even when one fails
    // and later tests get the Spanish locale.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}

// A 16-bit field takes what it holds and nothing more: 40000 must not wrap to -25536.
TEST(Entero16, HoldsItsRangeAndRefusesTheRest) {
    // The value is rounded half to even before the range is checked: 32767.4 becomes 32767 and
    // fits, while 32767.5 becomes 32768 and is refused.
    const struct {
        double x;
        std::optional<int16_t> esperado;
    } casos[] = {
        {0, 0},
        {500, 500},
        {-2.5, -2},
        {2.5, 2},
        {32767, 32767},
        {-32768, -32768},
        {32767.4, 32767},
        {32767.5, std::nullopt},
        {32768, std::nullopt},
        {40000, std::nullopt},
        {-32769, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const auto& c : casos) EXPECT_EQ(entero_16(c.x), c.esperado) << c.x;
    EXPECT_EQ(fuera_de_rango("Distancia", 40000, rango_16),
              "El valor de «Distancia» debe estar entre -32.768 y 32.767.");
}

// The ends of a range carry a point between thousands from five digits on, as Spanish
// writes them; a number of four digits stays whole.
TEST(Rango, TheEndsAreWrittenTheSpanishWay) {
    // The unit is optional: the row without one ends its sentence right after the number.
    const struct {
        Rango rango;
        const char* esperado;
    } casos[] = {
        {{0, 1000000, "€"}, "El valor de «X» debe estar entre 0 y 1.000.000 €."},
        {{0.01, 100000, "m²"}, "El valor de «X» debe estar entre 0,01 y 100.000 m²."},
        {{-500, 9000, "m"}, "El valor de «X» debe estar entre -500 y 9000 m."},
        {{-12345.5, 0}, "El valor de «X» debe estar entre -12.345,5 y 0."},
        {{0, 0.15, "m²K/W"}, "El valor de «X» debe estar entre 0 y 0,15 m²K/W."},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(fuera_de_rango("X", std::numeric_limits<double>::quiet_NaN(), c.rango),
                  QString::fromUtf8(c.esperado));
        // Text that is no number gets the same sentence as a value out of range.
        EXPECT_EQ(motivo_valor("X", "abc", c.rango), QString::fromUtf8(c.esperado));
    }
    // 1,5 lies within the range, but the field takes whole numbers, so the message says so.
    EXPECT_EQ(motivo_entero("Local", "1,5", {0, 999999}),
              "El valor de «Local» debe ser un número entero entre 0 y 999.999.");
}

TEST(CajaNumero, TypedPointBecomesComma) {
    CajaNumero caja;
    // The point is turned into a comma on the typing path, so the test sends keys instead of
    // setting the text.
    QTest::keyClicks(&caja, "12.5");
    EXPECT_EQ(caja.text(), "12,5");
    EXPECT_EQ(caja.valor(), 12.5);
    caja.establecer_valor(0.25);
    EXPECT_EQ(caja.text(), "0,25");
    // Setting no value leaves the box without a number to read, not with zero.
    caja.establecer_valor(std::nullopt);
    EXPECT_FALSE(caja.valor());
}

}  // namespace
}  // namespace calvidro
