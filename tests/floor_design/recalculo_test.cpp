/*
 * Checks the redesign of one room's floor heating circuits, from the texts typed in a dialog to
 * the rows written in DatosSR_Local. The texts are read into numbers, or refused with the field at
 * fault and a message, and accepted values go with the room and its current circuit count into the
 * recalculation. That step replaces the room's rows as a whole or, on a refusal or a failed write,
 * leaves them as they were. The first two tests need no database; the others share a fixture with
 * two rooms, where room 2 already has circuits of its own.
 */
#include "floor_design/recalculo.h"

#include <gtest/gtest.h>

#include <QSqlRecord>

#include "data/bd.h"
#include "floor_design/diseno_prueba.h"
#include "floor_design/distancias_colector.h"
#include "plataforma/numeros.h"
#include "support/entorno.h"

namespace calvidro {
namespace {

using namespace prueba;

// The expected caps are the room temperature plus 9, held to 29 in ordinary rooms and to 33 in
// bathrooms: a bedroom at 18 gives 27, while a kitchen at 21 would reach 30 and stays at 29. A
// bathroom at 25 stops at 33. Zona Perimetral gives 33 at both temperatures, so the type text
// matters as well as the flag.
TEST(Recalculo, SurfaceTemperatureCapOfTheRoom) {
    const struct {
        double temp;
        bool bano;
        const char* tipo;
        double tsmax;
    } casos[] = {
        {20, false, "Dormitorio", 29},
        {22, false, "Salón", 29},
        {18, false, "Dormitorio", 27},
        {21, true, "Baño", 30},
        {25, true, "Baño", 33},
        {24, true, "Baño", 33},
        {21, false, "Cocina", 29},
        {20, false, "Zona Perimetral", 33},
        {18, false, "Zona Perimetral", 33},
    };
    for (const auto& c : casos)
        EXPECT_EQ(tsmax_de_local(c.temp, c.bano, QString::fromUtf8(c.tipo)), c.tsmax)
            << c.tipo << " " << c.temp;
}

// Count, distance and collector become whole numbers, a tie going to the even neighbour: 7,5 gives
// 8 and 6,5 gives 6. Pitch and thermal drop keep their decimals. The distance is checked before
// rounding, since 500,5 and -0,4 are refused though they would round to 500 and 0; the count is
// refused when its rounded value is below 1.
TEST(Recalculo, DialogValuesCheckedAndRoundedHalfToEven) {
    struct Caso {
        TextosElegirPaso t;
        std::optional<CampoElegirPaso> rechazado;
        double paso = 0;
        int n = 0, d = 0, c = 0;
        double salto = 5;
    };
    const Caso casos[] = {
        {{"10", "3", "5", "1", "5"}, {}, 10, 3, 5, 1, 5},
        {{"7,5", "2", "7,5", "1", "5"}, {}, 7.5, 2, 8, 1, 5},
        {{"15", "2", "6,5", "2,5", "7"}, {}, 15, 2, 6, 2, 7},
        {{"10", "3,5", "0", "0", "5"}, {}, 10, 4, 0, 0, 5},
        {{"10", "2,5", "5", "3,5", "4,5"}, {}, 10, 2, 5, 4, 4.5},
        {{"", "3", "5", "1", "5"}, CampoElegirPaso::paso},
        {{"diez", "3", "5", "1", "5"}, CampoElegirPaso::paso},
        {{"0", "3", "5", "1", "5"}, CampoElegirPaso::paso},
        {{"10", "0", "5", "1", "5"}, CampoElegirPaso::n_circuitos},
        {{"10", "0,5", "5", "1", "5"}, CampoElegirPaso::n_circuitos},  // 0,5 rounds to 0
        {{"10", "-2", "5", "1", "5"}, CampoElegirPaso::n_circuitos},
        {{"10", "40000", "5", "1", "5"}, CampoElegirPaso::n_circuitos},
        {{"10", "3", "-1", "1", "5"}, CampoElegirPaso::distancia},
        {{"10", "3", "-0,4", "1", "5"}, CampoElegirPaso::distancia},
        {{"10", "3", "32768", "1", "5"}, CampoElegirPaso::distancia},
        {{"10", "3", "500", "1", "5"}, {}, 10, 3, 500, 1, 5},
        {{"10", "3", "500,5", "1", "5"}, CampoElegirPaso::distancia},
        {{"10", "3", "32767", "1", "5"}, CampoElegirPaso::distancia},
        {{"10", "3", "", "1", "5"}, CampoElegirPaso::distancia},
        {{"10", "3", "5", "-1", "5"}, CampoElegirPaso::colector},
        {{"10", "3", "5", "x", "5"}, CampoElegirPaso::colector},
        {{"10", "3", "5", "1", "0"}, CampoElegirPaso::salto_termico},
        {{"10", "3", "5", "1", "-5"}, CampoElegirPaso::salto_termico},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.t.paso + "|" + c.t.n_circuitos + "|" + c.t.distancia + "|" + c.t.colector +
                      "|" + c.t.salto_termico)
                         .toStdString());
        const LecturaElegirPaso l = leer_valores_elegirpaso(c.t);
        if (c.rechazado) {
            EXPECT_FALSE(l.valores);
            EXPECT_EQ(l.campo, *c.rechazado);
            EXPECT_FALSE(l.mensaje.isEmpty());
            // A refusal carries no values, so the comparisons below, which dereference them, must
            // be skipped.
            continue;
        }
        ASSERT_TRUE(l.valores) << l.mensaje.toStdString();
        EXPECT_EQ(l.valores->paso_nuevo_cm, c.paso);
        EXPECT_EQ(l.valores->n_circuitos_nuevo, c.n);
        EXPECT_EQ(l.valores->dist_colector_calculo_m, c.d);
        EXPECT_EQ(l.valores->n_colector_nuevo, c.c);
        EXPECT_EQ(l.valores->saltotermico_elegido_k, c.salto);
    }
    // The distance is held to the bound of the distances step, with its message.
    for (const char* d : {"501", "32767", "-1", "", "cinco"})
        EXPECT_EQ(leer_valores_elegirpaso({"10", "3", d, "1", "5"}).mensaje,
                  mensaje_distancia_no_valida(d))
            << d;
    // One field alone, as a box is checked on leaving: the message the button would give.
    const struct {
        CampoElegirPaso campo;
        const char* texto;
        QString mensaje;
    } campos[] = {
        {CampoElegirPaso::distancia, "7,5", {}},
        {CampoElegirPaso::distancia, "abc", mensaje_distancia_no_valida("abc")},
        {CampoElegirPaso::n_circuitos, "0", "El número de circuitos debe ser al menos 1."},
        {CampoElegirPaso::n_circuitos, "12", {}},
        {CampoElegirPaso::colector, "-1", "El número de colector debe ser un número, 0 o mayor."},
        {CampoElegirPaso::colector, "0", {}},
        {CampoElegirPaso::paso, "diez", "El paso entre tubos debe ser un número mayor que 0."},
        {CampoElegirPaso::salto_termico, "0", "El salto térmico debe ser un número mayor que 0."},
    };
    // An empty reason means the text is accepted, so 0 passes as a collector number and is refused
    // as a circuit count.
    for (const auto& c : campos)
        EXPECT_EQ(motivo_campo_elegirpaso(c.campo, c.texto), c.mensaje) << c.texto;
}

// Gives each test a fresh pair of rooms. Room 1 is redesigned; room 2 keeps circuits with keys 100
// and 101, so new keys have to be drawn above the highest key of the whole table, not of the room.
class Recalcular : public ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        dos_locales(datos());
        circuitos_guardados(datos(), 2, 2, 100);  // another room's, with the highest key
    }
    // Takes texts first and design second. The texts must be ones the reader accepts, since its
    // values are dereferenced here; a refusal under test has to come from the design. The current
    // count is passed apart from the typed one, and the two can differ.
    Calculo<DisenoLocal> recalcular(int id_local, int actual, const TextosElegirPaso& t) {
        const LecturaElegirPaso l = leer_valores_elegirpaso(t);
        EXPECT_TRUE(l.valores);
        return recalcular_local(estado(), {id_local, static_cast<int16_t>(actual), *l.valores});
    }
    std::vector<QSqlRecord> filas(int id_local) {
        return bd::filas(datos(),
                         "SELECT * FROM DatosSR_Local WHERE id_local = ? ORDER BY "
                         "n_circuito",
                         {id_local});
    }
    // Turns a table into one text, a line for each row, so that two moments can be compared as a
    // whole. NULL and an empty string look alike in it. The table name is put into the statement
    // because SQL cannot bind a name as a parameter.
    QString foto(const char* tabla) {
        QStringList r;
        for (const QSqlRecord& f :
             bd::filas(datos(), QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tabla))) {
            QStringList v;
            for (int i = 0; i < f.count(); ++i) v << f.value(i).toString();
            r << v.join('|');
        }
        return r.join('\n');
    }
};

// A = 20 m², d = 5 m, Lmax = 100 m (16 mm pipe).
TEST_F(Recalcular, CountsAndLengthsOfTheWorkedExamples) {
    // Each length is A / n / pitch + 2d in whole metres: 20 / 3 / 0,10 + 10 = 76,67 gives 77. The
    // least count n' is A / pitch / (Lmax - 2d), so 10 cm needs 200 / 90 = 2,22 and therefore 3
    // circuits, while 15 cm needs 1,48 and raises the typed 1 to 2.
    const struct {
        const char* paso;
        int actual;
        const char* tecleado;
        int n;
        double m2;
        double l;
    } casos[] = {
        {"10", 2, "2", 3, 6.67, 77},    // count unchanged: n' = 2,22 gives 3
        {"20", 3, "3", 3, 6.67, 43},    // n' = 1,11 gives 2, but the room keeps its 3
        {"15", 3, "1", 2, 10, 77},      // one circuit would need 143,4 m
        {"10", 3, "3", 3, 6.67, 77},    // L = 76,667 m
        {"10", 2, "14", 14, 1.43, 24},  // a typed count above the need is kept
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.paso) + " " + c.tecleado);
        // Each case starts from exactly the stored count it names, without the circuits the
        // previous case wrote.
        bd::ejecutar(datos(), "DELETE FROM DatosSR_Local WHERE id_local = 1");
        circuitos_guardados(datos(), 1, c.actual, 10);
        const Calculo<DisenoLocal> r = recalcular(1, c.actual, {c.paso, c.tecleado, "5", "1", "5"});
        ASSERT_TRUE(r) << mensaje_fallo(r.fallo()).toStdString();
        const auto f = filas(1);
        ASSERT_EQ(f.size(), static_cast<size_t>(c.n));
        for (const QSqlRecord& x : f) {
            EXPECT_EQ(x.value("va").toDouble(), leer_numero_es(c.paso).value());
            EXPECT_DOUBLE_EQ(x.value("m2_circuito").toDouble(), c.m2);
            EXPECT_EQ(x.value("l_circuito").toDouble(), c.l);
            EXPECT_EQ(x.value("dist_a_colector").toDouble(), 5);
        }
    }
    // 3 circuits at 10 cm: litres over the unrounded 76,667 m of 16 mm PE-Xc.
    bd::ejecutar(datos(), "DELETE FROM DatosSR_Local WHERE id_local = 1");
    circuitos_guardados(datos(), 1, 3, 10);
    const Calculo<DisenoLocal> r = recalcular(1, 3, {"10", "3", "5", "1", "5"});
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->longitud_tubo_m, 76.6667, 1e-3);
    // The 200 / 3 m laid in the floor plus 2d = 10 m, at 0,121 litres per metre, give 9,277,
    // stored as 9,3.
    EXPECT_DOUBLE_EQ(filas(1).front().value("litros").toDouble(),
                     redondeo_par((10 + 200.0 / 3) * 0.121, 1));
}

TEST_F(Recalcular, CollectorTwoForFourteenNewKeysNoUnionsOtherRoomsAndTemporalUntouched) {
    circuitos_guardados(datos(), 1, 3, 10);
    const QString temporal = foto("Temporal");
    const QString otra = [&] {
        QStringList r;
        for (const QSqlRecord& f : filas(2)) r << f.value("id_circuito").toString();
        return r.join(',');
    }();
    const Calculo<DisenoLocal> r = recalcular(1, 3, {"10", "14", "5", "2", "5"});
    ASSERT_TRUE(r);
    // The new rows carry no union letter, so block A is reported as left without a circuit.
    EXPECT_EQ(r->bloques_sin_circuito, std::vector<QString>{"A"});
    const auto f = filas(1);
    ASSERT_EQ(f.size(), 14u);
    for (size_t i = 0; i < f.size(); ++i) {
        EXPECT_EQ(f[i].value("n_circuito").toInt(), static_cast<int>(i) + 1);
        EXPECT_EQ(f[i].value("n_colector").toInt(), 2);
        // 101 is the highest key of room 2; a new key at or below it could repeat one in use.
        EXPECT_GT(f[i].value("id_circuito").toLongLong(), 101);
        EXPECT_TRUE(f[i].value("cto_unido").toString().isEmpty());
        EXPECT_TRUE(f[i].value("anular_unir").toString().isEmpty());
        // A 1 in anulado marks a circuit in force and 0 an annulled one, the reverse of what the
        // column name suggests.
        EXPECT_EQ(f[i].value("anulado").toInt(), 1);
        EXPECT_EQ(f[i].value("denominacion").toString(), "Dormitorio");
        EXPECT_EQ(f[i].value("tipo_tubo").toString(), kTubo16);
        EXPECT_EQ(f[i].value("tipo_placa").toString(), kLisa25);
    }
    EXPECT_EQ(
        bd::valor(datos(), "SELECT count(*) FROM DatosSR_Local WHERE id_circuito < 100").toInt(),
        0);                                 // the old rows are gone
    EXPECT_EQ(foto("Temporal"), temporal);  // visited marks and rooms as they were
    QStringList otras;
    for (const QSqlRecord& x : filas(2)) otras << x.value("id_circuito").toString();
    EXPECT_EQ(otras.join(','), otra);
}

TEST_F(Recalcular, ThermalDropChangesTheDeliveredFlowOnly) {
    for (const char* salto : {"5", "7"}) {
        SCOPED_TRACE(salto);
        bd::ejecutar(datos(), "DELETE FROM DatosSR_Local WHERE id_local = 1");
        circuitos_guardados(datos(), 1, 3, 10);
        const Calculo<DisenoLocal> r = recalcular(1, 3, {"10", "3", "5", "1", salto});
        ASSERT_TRUE(r);
        const double sigma = leer_numero_es(salto).value();
        const double dc = 1000.0 / 3;  // the floor covers this demand at 45 ºC
        for (const QSqlRecord& x : filas(1)) {
            EXPECT_EQ(x.value("w_rest").toDouble(), 0);
            EXPECT_EQ(x.value("w_max_circuito").toDouble(), redondeo_par(dc));
            EXPECT_DOUBLE_EQ(x.value("caudal_proy_circuito").toDouble(),
                             redondeo_par(dc / 1.163 / 5, 1));
            // Only this flow divides by the typed drop: 333,33 / 1,163 / 5 = 57,3 against 40,9
            // with 7, while the projected flow above stays at 57,3 in both runs.
            EXPECT_DOUBLE_EQ(x.value("caudal_max_circuito").toDouble(),
                             redondeo_par(dc / 1.163 / sigma, 1));
            EXPECT_EQ(x.value("denominacion").toString(),
                      sigma == 5 ? QString("Dormitorio") : QString("Dormitorio()"));
        }
    }
}

TEST_F(Recalcular, ARefusedOrFailedDesignKeepsTheOldCircuits) {
    circuitos_guardados(datos(), 1, 3, 10);
    const QString antes = foto("DatosSR_Local");
    const struct {
        TextosElegirPaso t;
        FalloDiseno fallo;
    } casos[] = {
        {{"12", "3", "5", "1", "5"}, FalloDiseno::paso_sin_coeficientes},
        {{"10", "1", "50", "1", "5"}, FalloDiseno::distancia_excesiva},  // 2d = Lmax
        {{"10", "4", "60", "1", "5"}, FalloDiseno::distancia_excesiva},  // no count fits
    };
    for (const auto& c : casos) {
        // All three sets of texts pass the reader; it is the design that refuses them. With d = 50
        // the way to the collector and back uses the whole 100 m, and with 60 it needs 120 m, so
        // no length is left for the floor.
        const Calculo<DisenoLocal> r = recalcular(1, 3, c.t);
        ASSERT_FALSE(r) << c.t.paso.toStdString();
        EXPECT_EQ(r.fallo(), c.fallo);
        EXPECT_EQ(foto("DatosSR_Local"), antes);
    }
    // A room without its working row, and a failing write, leave everything too.
    EXPECT_EQ(recalcular(7, 3, {"10", "3", "5", "1", "5"}).fallo(), FalloDiseno::datos_no_validos);
    // The trigger makes the first insert fail, whether or not the old rows have been deleted by
    // then. Deletion and inserts therefore have to be undone together, or the room would lose its
    // circuits.
    bd::ejecutar(datos(),
                 "CREATE TRIGGER sin_altas BEFORE INSERT ON DatosSR_Local BEGIN "
                 "SELECT RAISE(ABORT, 'sin altas'); END");
    EXPECT_THROW(recalcular(1, 3, {"10", "3", "5", "1", "5"}), bd::ErrorBd);
    EXPECT_EQ(foto("DatosSR_Local"), antes);
}

TEST_F(Recalcular, WhatTheDialogStartsFromAndWhenItIsRefused) {
    EXPECT_EQ(motivo_no_modificar_circuitos(datos(), 1),
              "El local no tiene circuitos que modificar.");
    // Keys 10 to 13 share a pitch of 15 and a distance of 6; only key 12 is then changed, so the
    // values read tell which circuit they came from.
    circuitos_guardados(datos(), 1, 4, 10, 15, 6, 1);
    bd::ejecutar(datos(),
                 "UPDATE DatosSR_Local SET va = 20, dist_a_colector = 7.5, "
                 "n_colector = 3 WHERE id_circuito = 12");
    EXPECT_EQ(motivo_no_modificar_circuitos(datos(), 1), "");
    const auto actual = leer_circuitos_del_local(datos(), 1, 12);
    ASSERT_TRUE(actual);
    EXPECT_EQ(actual->paso_cm, 20);
    EXPECT_EQ(actual->dist_colector_m, 8);
    EXPECT_EQ(actual->n_colector, 3);
    EXPECT_EQ(actual->n_circuitos, 4);
    // A key that is not one of the room's falls back to its first circuit, key 10, with its 15 and
    // 6.
    const auto primero = leer_circuitos_del_local(datos(), 1, 999);  // not the room's
    ASSERT_TRUE(primero);
    EXPECT_EQ(primero->paso_cm, 15);
    EXPECT_EQ(primero->dist_colector_m, 6);
    EXPECT_FALSE(leer_circuitos_del_local(datos(), 5, 1));

    // One annulled circuit is enough to refuse the whole room.
    bd::ejecutar(datos(),
                 "UPDATE DatosSR_Local SET anulado = 0, anular_unir = '*' WHERE "
                 "id_circuito = 11");
    EXPECT_EQ(motivo_no_modificar_circuitos(datos(), 1),
              "Para poder modificar los circuitos del local, no debe haber circuitos anulados.");
    EXPECT_EQ(motivo_no_modificar_circuitos(datos(), 2), "");  // other rooms do not count
}

}  // namespace
}  // namespace calvidro
