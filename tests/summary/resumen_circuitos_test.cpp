/*
 * Checks the circuit summary from stored rooms and circuits to the working tables that the report
 * reads. Each test writes rows into Locales and DatosSR_Local through the fixture, runs either
 * single steps or the whole build, and compares the Temporal tables as flat text. The steps share
 * the database and the global estado(), and their order matters: circuits are copied and blocks
 * merged first, then circuits are renumbered per collector. A second fixture adds a two-room block
 * whose merged values are known, so that keys, lengths and totals can be followed by hand.
 */
#include "summary/resumen_circuitos.h"

#include <gtest/gtest.h>

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "data/bd.h"
#include "data/estado.h"
#include "plataforma/numeros.h"
#include "summary/generar_resumen.h"
#include "summary/informe_resumen_circuitos.h"
#include "summary/rollos.h"
#include "summary/tablas_resumen.h"
#include "summary/union_circuitos.h"
#include "support/entorno.h"

namespace calvidro {
namespace {

// One row for DatosSR_Local, with defaults that make a valid, counted circuit on floor 0,
// collector 1, so a test names only the fields it cares about. The defaults also enter the
// expected totals: a circuit left alone adds 10 m² and a flow of 50 to its collector.
struct Circuito {
    long long id = 0;
    int planta = 0;
    int local = 1;
    int n_circuito = 1;
    QString denominacion = QStringLiteral("Salón");
    double va = 10;
    double m2 = 10;
    double d = 5;
    int ncol = 1;
    double l = 50;
    // Goes to w_max_circuito, and caudal to caudal_max_circuito. The two "proy" columns get fixed
    // values in the INSERT instead.
    double w = 500;
    double caudal = 50;
    double tsup = 25;
    // Reads the opposite way to its name: 1 is a laid circuit that counts, 0 an annulled one.
    int anulado = 1;
    // Block letter for cto_unido. The default is an invalid QVariant, stored as NULL; an empty
    // string is a different input that also means no block, and one test stores it on purpose.
    QVariant letra{};
    QString proyecto = QStringLiteral("P-1");
};

// A case of the tables' tests: its name and the SQL run on the circuits before the summary.
struct Cambio {
    const char* nombre;
    // One loop runs this text unconditionally, so its baseline case is a harmless SELECT; the
    // other skips an empty string.
    const char* cambio;
};

class ResumenCircuitos : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        EstadoAplicacion& e = estado();
        e.num_proyecto_actual = "P-1";
        e.referencia_proyecto = "Ref. 7";
        e.fecha_proyecto = "2026-12-12";
        e.cliente_proyecto = "Cliente";
        e.ciudad_proyecto = "Madrid";
        e.observaciones_proyecto = "Notas";
        e.temp_impulsion_proyecto = 42;
        e.tubo_proyecto = "Tubo ZORV K-DURA S5 20mm.";
    }
    // Stores one circuit without touching Locales, so a test that needs its floor among the stored
    // rooms must also call locales(). The literals 1, 2, 3, 4 and 5 fill the columns without a
    // field in Circuito; they differ so that the test of the copy would notice two of them
    // swapped. The bound list must keep the order of the question marks, not that of the struct.
    void circuito(const Circuito& c) {
        bd::ejecutar(
            datos(),
            "INSERT INTO DatosSR_Local (num_proyecto, anular_unir, id_local, planta, "
            "local, n_circuito, denominacion, id_circuito, va, m2_circuito, "
            "dist_a_colector, n_colector, l_circuito, w_proy_circuito, "
            "caudal_proy_circuito, w_max_circuito, caudal_max_circuito, dp_circuito, "
            "w_rest, tsuperficie, litros, nada, anulado, cto_unido) VALUES (?, ' ', ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 2, ?, ?, 3, 4, ?, 5, 1, ?, ?)",
            {c.proyecto, c.planta * 100 + c.local, c.planta, c.local, c.n_circuito, c.denominacion,
             c.id, c.va, c.m2, c.d, c.ncol, c.l, c.w, c.caudal, c.tsup, c.anulado, c.letra});
    }
    // The project's stored rooms, on these floors.
    void locales(const std::vector<int>& plantas) {
        // Keys go on from the number of rows already stored, so a second call adds rooms with new
        // keys instead of repeating the first ones. Deleting the rows starts again at 1.
        int id = bd::valor(datos(), "SELECT count(*) FROM Locales").toInt();
        for (int p : plantas)
            bd::ejecutar(datos(),
                         "INSERT INTO Locales (num_proyecto, id_local, planta, local) "
                         "VALUES ('P-1', ?, ?, ?)",
                         {++id, p, id});
    }
    // Runs the whole build on the global state. An empty string means success; on failure the text
    // is the message for the user.
    QString generar() { return construir_resumen_circuitos(estado()); }
    // The rows of a query, columns joined by "|", rows by " ; ".
    QString volcar(const QString& sql) {
        // NULL is written as "-" and an empty text as nothing, so expectations can tell them
        // apart. A query without rows gives an empty string, the same as one row with a single
        // empty text; where that matters, tests select count(*) instead.
        QStringList filas;
        for (const QSqlRecord& r : bd::filas(datos(), sql)) {
            QStringList campos;
            for (int i = 0; i < r.count(); ++i)
                campos << (r.isNull(i) ? QStringLiteral("-") : r.value(i).toString());
            filas << campos.join('|');
        }
        return filas.join(" ; ");
    }
    // Circuit numbers in the summary's order, separated by spaces. An annulled circuit shows as 0,
    // so "1 0 2 3" is four circuits with the second one annulled.
    QString numeros() {
        return volcar("SELECT n_circuito FROM Temporal_DatosSR_Local ORDER BY orden")
            .replace(" ; ", " ");
    }
    // Sorts by floor and collector, so expectations do not depend on the order in which the rows
    // were written. Each row reads outlets, area, flow, floor, collector.
    QString colectores() {
        return volcar(
            "SELECT n_salidas, m2, caudal, planta, ncol FROM Temporal_Colectores ORDER BY planta, "
            "ncol");
    }
};

// The floors are given unsorted and with 0 twice, and the query has no ORDER BY, so the expected
// text also fixes that the step writes each floor once and in ascending order. Calling it again
// must replace the previous rows.
TEST_F(ResumenCircuitos, OneFloorRowPerFloorOfTheRooms) {
    locales({2, 0, 1, 0});
    // Neither another project's room nor this user's working table counts.
    bd::ejecutar(datos(), "INSERT INTO Locales (num_proyecto, id_local, planta) VALUES ('P-2', "
                          "99, 9)");
    bd::ejecutar(datos(), "INSERT INTO Temporal (id_local, planta) VALUES (1, 8)");
    rellenar_temporal_plantas(datos(), "P-1", "Ref. 7");
    EXPECT_EQ(volcar("SELECT planta, num_proy, referencia FROM Temporal_Plantas"),
              "0|P-1|Ref. 7 ; 1|P-1|Ref. 7 ; 2|P-1|Ref. 7");

    // Floor 500 is a floor like any other; a row without id_local is no room.
    bd::ejecutar(datos(), "DELETE FROM Locales");
    locales({501, 500});
    bd::ejecutar(datos(), "INSERT INTO Locales (num_proyecto, id_local, planta) VALUES ('P-1', "
                          "0, 7)");
    rellenar_temporal_plantas(datos(), "P-1", "Ref. 7");
    EXPECT_EQ(volcar("SELECT planta FROM Temporal_Plantas"), "500 ; 501");

    // No room: an empty table, no error, no endless refill.
    bd::ejecutar(datos(), "DELETE FROM Locales");
    rellenar_temporal_plantas(datos(), "P-1", "Ref. 7");
    EXPECT_EQ(volcar("SELECT * FROM Temporal_Plantas"), "");
}

TEST_F(ResumenCircuitos, TheCopyCarriesTheHeaderNumbersPerFloorAndWritesThePitchAsText) {
    // Floor 0: A counted, B annulled, C counted (room 2's circuits stored out of order);
    // floor 1: D counted. Another project's circuit is left out.
    circuito({.id = 4, .planta = 1, .local = 1, .va = 8.25});
    circuito({.id = 3, .planta = 0, .local = 2, .n_circuito = 2, .va = 8.3});
    circuito({.id = 1, .planta = 0, .local = 1, .va = 10});
    circuito({.id = 2, .planta = 0, .local = 2, .n_circuito = 1, .va = 7.5, .anulado = 0});
    circuito({.id = 9, .proyecto = "P-2"});
    // Only the copy runs here, not the renumbering per collector, so the numbers are those per
    // floor: 1, 0 and 2 on floor 0, then 1 again on floor 1. The annulled circuit gets 0 and uses
    // up no number.
    rellenar_temporal_resumen_circuitos(datos(), proyecto_resumen(estado()));
    // The pitch becomes text with a decimal comma and one decimal. 8.25 lies exactly halfway and
    // must give 8,2, so rounding halves upwards would break this. The stored 1 in nada must come
    // out as 0.
    EXPECT_EQ(volcar("SELECT id_circuito, planta, local, n_circuito, va, anulado, nada FROM "
                     "Temporal_DatosSR_Local ORDER BY orden"),
              "1|0|1|1|10|1|0 ; 2|0|2|0|7,5|0|0 ; 3|0|2|2|8,3|1|0 ; 4|1|1|1|8,2|1|0");
    // DISTINCT must leave a single row, which proves that every copied circuit carries the same
    // header. The notes, id_local and tube type are expected as NULL in copied rows, although the
    // project has notes; a merged block does carry them.
    EXPECT_EQ(volcar("SELECT DISTINCT num_proyecto, fecha, referencia, cliente, situacion, "
                     "temp_invierno, observaciones, id_local, tipo_tubo, temp_impulsion, "
                     "anular_unir, typeof(local), typeof(va), typeof(nada) FROM "
                     "Temporal_DatosSR_Local"),
              "P-1|2026-12-12|Ref. 7|Cliente|Madrid|-2.2|-|-|-|42| |text|text|text");
    EXPECT_EQ(volcar("SELECT denom, m2_circuito, dist_a_colector, n_colector, l_circuito, "
                     "w_proy_circuito, caudal_proy_circuito, w_max_circuito, "
                     "caudal_max_circuito, dp_circuito, w_rest, tsuperficie, litros FROM "
                     "Temporal_DatosSR_Local WHERE id_circuito = 1"),
              "Salón|10|5|1|50|1|2|500|50|3|4|25|5");

    // A city without climate row leaves the winter temperature empty.
    estado().ciudad_proyecto = "Atlántida";
    // Filling again must remove the earlier rows: if they stayed, DISTINCT would also return -2.2.
    rellenar_temporal_resumen_circuitos(datos(), proyecto_resumen(estado()));
    EXPECT_EQ(volcar("SELECT DISTINCT temp_invierno FROM Temporal_DatosSR_Local"), "-");

    // No circuit: an empty table, no error.
    bd::ejecutar(datos(), "DELETE FROM DatosSR_Local");
    rellenar_temporal_resumen_circuitos(datos(), proyecto_resumen(estado()));
    EXPECT_EQ(volcar("SELECT count(*) FROM Temporal_DatosSR_Local"), "0");
}

// The worked example: Salón and Pasillo joined as block A, beside a circuit of key 517.
class MergeBloques : public ResumenCircuitos {
  protected:
    void SetUp() override {
        ResumenCircuitos::SetUp();
        // 517 is the project's highest key, so the first block must take 518.
        circuito({.id = 517, .local = 1, .denominacion = "Cocina"});
        // Pasillo is stored first and has the lower key, but lies farther from the collector (6
        // against 5). The merged texts must still begin with Salón, so the order of a block comes
        // from the distance and not from the key.
        circuito({.id = 10,
                  .local = 4,
                  .denominacion = "Pasillo",
                  .va = 15,
                  .m2 = 9,
                  .d = 6,
                  .l = 60,
                  .w = 600,
                  .tsup = 26.4,
                  .letra = "A"});
        circuito({.id = 11,
                  .local = 3,
                  .denominacion = "Salón",
                  .va = 10,
                  .m2 = 12.5,
                  .d = 5,
                  .l = 80,
                  .w = 800,
                  .tsup = 27.1,
                  .letra = "A"});
    }
    // Finds merged rows by the plus sign in their room text, which copied rows of these tests do
    // not have.
    QString unido() {
        return volcar(
            "SELECT id_circuito, local, denom, va, m2_circuito, l_circuito, w_max_circuito, "
            "caudal_max_circuito, dp_circuito, tsuperficie, litros, anulado, nada, planta, "
            "n_colector, temp_impulsion, observaciones, situacion, temp_invierno, "
            "dist_a_colector, n_circuito, cto_unido, id_local FROM Temporal_DatosSR_Local WHERE "
            "local LIKE '%+%'");
    }
};

// Length is the nearest circuit's 80 plus 60 less twice its distance of 6: 80 + 48 = 128. Area and
// power are sums (12.5 + 9 = 21.5, 800 + 600 = 1400), and the surface temperature is the higher of
// the two, 27.1. The four NULLs at the end include n_circuito, which stays empty until the
// renumbering step runs.
TEST_F(MergeBloques, ABlockBecomesOneCircuitAfterTheOthers) {
    rellenar_temporal_resumen_circuitos(datos(), proyecto_resumen(estado()));
    EXPECT_EQ(unido(),
              "518|3+4|Salón+Pasillo|10/15|21.5|128|1400|150|127.4|27.1|25.7|1|0|0|1|42|Notas|"
              "Madrid|-2.2|-|-|-|-");
    EXPECT_EQ(volcar("SELECT id_circuito FROM Temporal_DatosSR_Local ORDER BY orden"), "517 ; 518");
    // The project's own circuits keep their letters.
    EXPECT_EQ(volcar("SELECT count(*) FROM DatosSR_Local WHERE cto_unido = 'A'"), "2");
}

TEST_F(MergeBloques, WaterAndPressureDropFollowThePipe) {
    struct Caso {
        const char* tubo;
        const char* litros;
        const char* dp;
    };
    // The block is the same in each case, and only the tube name changes. Both 20mm tubes share
    // one pressure drop while their water differs, so the two values cannot be derived from one
    // another. An unknown tube gives 0 litres and the same drop as the 16mm ones, not an error.
    // Each pass refills the table, so key 518 is free again.
    for (const Caso& c :
         {Caso{"Tubo ZORV PE-Xc 20mm.", "26.4", "127.4"},
          Caso{"Tubo ZORV PE-Xc 16mm.", "15.5", "380.1"},
          Caso{"Tubo ZORV K-DURA S5 16mm.", "14.5", "380.1"}, Caso{"Tubo raro", "0", "380.1"}}) {
        estado().tubo_proyecto = c.tubo;
        rellenar_temporal_resumen_circuitos(datos(), proyecto_resumen(estado()));
        EXPECT_EQ(volcar("SELECT litros, dp_circuito FROM Temporal_DatosSR_Local WHERE "
                         "id_circuito = 518"),
                  QString("%1|%2").arg(c.litros, c.dp))
            << c.tubo;
    }
}

TEST_F(MergeBloques, BlocksTakeTheNextKeysInLetterOrderWhateverTheCounter) {
    estado().n_bloques_union = 0;  // the results step may come without the union step
    // A lower case letter joins the same block as the upper case one. Circuit 20 is the nearest,
    // so it gives its whole length.
    circuito({.id = 20, .local = 5, .denominacion = "Baño", .d = 2, .l = 30, .letra = "b"});
    circuito({.id = 21, .local = 6, .denominacion = "Aseo", .d = 3, .l = 40, .letra = "B"});
    circuito({.id = 22, .local = 7, .denominacion = "Hall", .d = 4, .l = 20, .letra = "B"});
    circuito({.id = 23, .local = 8, .denominacion = "Suelto", .letra = ""});
    rellenar_temporal_resumen_circuitos(datos(), proyecto_resumen(estado()));
    EXPECT_EQ(volcar("SELECT id_circuito, local, l_circuito FROM Temporal_DatosSR_Local ORDER BY "
                     "orden"),
              "517|1|50 ; 23|8|50 ; 518|3+4|128 ; 519|5+6+7|76");  // 30 + (40 − 6) + (20 − 8)
    // The empty letter is copied as an empty text, not turned into NULL, and forms no block of its
    // own.
    EXPECT_EQ(volcar("SELECT cto_unido FROM Temporal_DatosSR_Local WHERE id_circuito = 23"), "");

    // A letter that no row carries adds nothing.
    crear_union(datos(), proyecto_resumen(estado()), QVariant(), "C");
    EXPECT_EQ(volcar("SELECT count(*) FROM Temporal_DatosSR_Local"), "4");
}

TEST_F(MergeBloques, AnnulledCircuitsStayOutOfEveryBlock) {
    locales({0});
    // B only on annulled circuits; an annulled circuit with A, nearest to the collector.
    circuito({.id = 20, .local = 5, .denominacion = "Baño", .l = 40, .w = 400, .anulado = 0,
              .letra = "B"});
    circuito({.id = 21, .local = 6, .denominacion = "Aseo", .l = 45, .w = 450, .anulado = 0,
              .letra = "B"});
    // At distance 1 this circuit would come first in block A if it were taken in, and would change
    // its length, rooms and power. The expected 3+4, 128 and 1400 show that it is not.
    circuito({.id = 22, .local = 7, .denominacion = "Hall", .d = 1, .l = 30, .anulado = 0,
              .letra = "A"});
    ASSERT_EQ(generar(), "");
    EXPECT_EQ(volcar("SELECT id_circuito, local, l_circuito, w_max_circuito, n_circuito, anulado "
                     "FROM Temporal_DatosSR_Local ORDER BY orden"),
              "517|1|50|500|1|1 ; 20|5|40|400|0|0 ; 21|6|45|450|0|0 ; 22|7|30|500|0|0 ; "
              "518|3+4|128|1400|2|1");
    // Area is 10 + 21.5 and flow 50 + 150: circuit 517 and the block.
    EXPECT_EQ(colectores(), "2|31.5|200|0|1");  // the three annulled ones count for nothing
}

// Circuits at one distance from the collector: the 29 m one in a room designed later (a
// higher key) but numbered first, so the summary copies it first.
TEST_F(ResumenCircuitos, TheCheckAndTheMergeTakeTiesInOneOrder) {
    // The high dpmax leaves the length limit of 112 m as the one that decides in this test.
    bd::ejecutar(datos(), "UPDATE Datospordefecto SET lmax_tubo20 = 112, dpmax = 10000");
    struct Caso {
        long long id_59, id_40, id_29;
        int longitud_m;
    };
    // Ties go by circuit key, and the order shows because the running length is rounded to whole
    // metres after each circuit, halves to the even number. Each later circuit loses 2 × 3.75 =
    // 7.5. From 59: 59 + 32.5 = 91.5 gives 92, and 92 + 21.5 = 113.5 gives 114. From 29: 29 + 51.5
    // = 80.5 gives 80, and 80 + 32.5 = 112.5 gives 112.
    for (const Caso& c : {Caso{1, 2, 3, 114}, Caso{2, 3, 1, 112}}) {
        SCOPED_TRACE(c.longitud_m);
        bd::ejecutar(datos(), "DELETE FROM DatosSR_Local");
        circuito({.id = c.id_59, .local = 2, .d = 3.75, .l = 59, .letra = "A"});
        circuito({.id = c.id_40, .local = 3, .d = 3.75, .l = 40, .letra = "A"});
        circuito({.id = c.id_29, .local = 1, .d = 3.75, .l = 29, .letra = "A"});
        const std::optional<RechazoUnion> r =
            comprobar_union(datos(), "P-1", estado().tubo_proyecto, "A");
        // Exactly 112 m is accepted; only a greater length is rejected.
        EXPECT_EQ(r.has_value(), c.longitud_m > 112);
        if (r) {
            EXPECT_TRUE(r->texto.contains(QString("(%1m. > 112m.)").arg(c.longitud_m)))
                << r->texto.toStdString();
        }
        // The merge itself applies no limit, so it must also build the 114 m block that the check
        // has just rejected, and with the same length.
        rellenar_temporal_resumen_circuitos(datos(), proyecto_resumen(estado()));
        EXPECT_EQ(volcar("SELECT l_circuito FROM Temporal_DatosSR_Local"),
                  QString::number(c.longitud_m));
    }
}

TEST_F(ResumenCircuitos, RenumbersEachCollectorAndWritesItsRow) {
    locales({0, 1, 2});
    // Floor 0, collector 1 in stored order: 12 m² counted, 8 annulled, 10 and 9 counted.
    circuito({.id = 1, .local = 1, .m2 = 12, .caudal = 90});
    circuito({.id = 2, .local = 2, .m2 = 8, .caudal = 70, .anulado = 0});
    circuito({.id = 3, .local = 3, .m2 = 10, .caudal = 80});
    circuito({.id = 4, .local = 4, .m2 = 9, .caudal = 75});
    ASSERT_EQ(generar(), "");
    EXPECT_EQ(numeros(), "1 0 2 3");
    // 12 + 10 + 9 = 31 m² and 90 + 80 + 75 = 245; the annulled circuit's 8 and 70 are missing from
    // both.
    EXPECT_EQ(colectores(), "3|31|245|0|1");
    EXPECT_EQ(volcar("SELECT zona, libre FROM Temporal_Colectores"), "-|-");

    // Floor 1: collectors 1 and 3, each from 1; collector 3 all annulled. Floor 2 has no
    // circuit and gets no row.
    bd::ejecutar(datos(), "DELETE FROM DatosSR_Local");
    circuito({.id = 1, .planta = 1, .local = 1, .ncol = 3, .anulado = 0});
    circuito({.id = 2, .planta = 1, .local = 2, .ncol = 1});
    circuito({.id = 3, .planta = 1, .local = 3, .ncol = 1});
    ASSERT_EQ(generar(), "");
    EXPECT_EQ(numeros(), "0 1 2");
    // A collector whose circuits are all annulled keeps its row, with zeros.
    EXPECT_EQ(colectores(), "2|20|100|1|1 ; 0|0|0|1|3");

    // Outlets are not capped.
    bd::ejecutar(datos(), "DELETE FROM DatosSR_Local");
    for (int i = 1; i <= 16; ++i) circuito({.id = i, .local = i});
    ASSERT_EQ(generar(), "");
    EXPECT_EQ(volcar("SELECT n_salidas FROM Temporal_Colectores"), "16");
}

// A collector's row counts what the printed footer counts: the laid circuits only, whatever
// marks the others, on the direct road and on the one that merges a block first.
TEST_F(ResumenCircuitos, ACollectorCountsOnlyTheCircuitsTheFooterCounts) {
    for (const Cambio& c : {
             Cambio{"annulled", "SELECT 1"},
             Cambio{"empty mark", "UPDATE DatosSR_Local SET anulado = NULL WHERE id_circuito = 3"},
             Cambio{"other number", "UPDATE DatosSR_Local SET anulado = 2 WHERE id_circuito = 3"},
             Cambio{"text mark", "UPDATE DatosSR_Local SET anulado = 'sí' WHERE id_circuito = 3"},
             Cambio{"block",
                    "UPDATE DatosSR_Local SET cto_unido = 'a' WHERE id_circuito IN (1, 4)"},
         }) {
        SCOPED_TRACE(c.nombre);
        bd::ejecutar(datos(), "DELETE FROM Locales");
        bd::ejecutar(datos(), "DELETE FROM DatosSR_Local");
        locales({0});
        circuito({.id = 1, .local = 1, .m2 = 12, .caudal = 90});
        circuito({.id = 2, .local = 2, .m2 = 8, .caudal = 70, .anulado = 0});
        circuito({.id = 3, .local = 3, .m2 = 10, .caudal = 80});
        circuito({.id = 4, .local = 4, .m2 = 9, .caudal = 75});
        bd::ejecutar(datos(), c.cambio);
        ASSERT_EQ(generar(), "");
        // The expected totals are computed with the footer's own condition instead of written as
        // numbers, so both sides follow one definition of a counted circuit. They cover the whole
        // table, which can be compared with a single collector row only because every circuit here
        // is on floor 0, collector 1. SQLite's total() gives 0 rather than NULL when nothing
        // matches.
        const QString contados =
            volcar(QString("SELECT count(*), total(m2_circuito), total(caudal_max_circuito) FROM "
                           "Temporal_DatosSR_Local WHERE %1")
                       .arg(condicion_circuito_contado()));
        EXPECT_EQ(volcar("SELECT n_salidas, m2, caudal FROM Temporal_Colectores"), contados);
        const CabeceraResumen cab =
            leer_cabecera_resumen(datos(), "P-1", "Ref. 7", "", "Madrid", "", "");
        ASSERT_TRUE(leer_numero_es(cab.totalcaudal)) << cab.totalcaudal.toStdString();
        // The header holds the flow as text in Spanish format, so it is read back to a number
        // before comparing; section 2 is the third column, the flow.
        EXPECT_DOUBLE_EQ(*leer_numero_es(cab.totalcaudal), contados.section('|', 2).toDouble());
    }
}

// The whole summary gives the tables its steps give run one by one, whatever the rows
// hold: a floor without rooms, a circuit without collector, collectors stored out of
// order, a block, a collector that is no number.
TEST_F(ResumenCircuitos, TheWholeSummaryIsItsStepsOneAfterAnother) {
    // Plantas and Colectores are read without ORDER BY, so the order in which their rows were
    // written is compared too.
    const auto tablas = [&] {
        return volcar("SELECT * FROM Temporal_Plantas") + " # " +
               volcar("SELECT * FROM Temporal_DatosSR_Local ORDER BY orden") + " # " +
               volcar("SELECT * FROM Temporal_Colectores");
    };
    // Puts the returned plan and the two tables stored with it into one text, so a difference
    // between what is returned and what is saved also fails. Call it right after the packing,
    // because it reads the tables as they are at that moment.
    const auto rollos = [&](const Empaquetado& e) {
        QStringList r;
        for (const LineaRollo& l : e.lineas)
            r << QString("%1:%2:%3:%4:%5")
                     .arg(l.n_rollo)
                     .arg(l.circuito.id_circuito)
                     .arg(l.circuito.localizador, l.circuito.denom_local)
                     .arg(l.circuito.metros);
        return r.join(' ') + " # " + volcar("SELECT * FROM MetrosCircuitos ORDER BY id") + " # " +
               volcar("SELECT * FROM Rollos_Tubo ORDER BY orden");
    };
    // Must equal the 120 passed by hand to cuadrar_tubo_necesario below, as the combined run takes
    // the roll length from the state.
    estado().longitud_rollo = 120;
    for (const Cambio& c : {
             Cambio{"plain", ""},
             Cambio{"block",
                    "UPDATE DatosSR_Local SET cto_unido = 'a' WHERE id_circuito IN (3, 9)"},
             Cambio{"text collector",
                    "UPDATE DatosSR_Local SET n_colector = 'x' WHERE id_circuito = 4"},
             Cambio{"fractional floor",
                    "UPDATE DatosSR_Local SET planta = 0.5 WHERE id_circuito = 9"},
             Cambio{"text counted",
                    "UPDATE DatosSR_Local SET anulado = 'sí' WHERE id_circuito = 1"},
             // Texts no ASCII, and one SQLite must mend (a lone surrogate) as it reads it.
             Cambio{"odd texts",
                    "UPDATE DatosSR_Local SET denominacion = char(55296) || 'x', local = 'Bañ' || "
                    "char(55296), l_circuito = 'largo' WHERE id_circuito = 3"},
         }) {
        SCOPED_TRACE(c.nombre);
        bd::ejecutar(datos(), "DELETE FROM Locales");
        bd::ejecutar(datos(), "DELETE FROM DatosSR_Local");
        locales({0, 1, 1});
        circuito({.id = 1, .local = 1, .m2 = 10, .ncol = 3, .caudal = 50});
        circuito({.id = 2, .local = 1, .n_circuito = 2, .ncol = 1, .anulado = 0});
        circuito({.id = 3, .local = 2, .m2 = 7.25, .d = 2, .ncol = 1, .caudal = 33.3});
        circuito({.id = 4, .local = 3, .ncol = 3});
        circuito({.id = 5, .local = 4});
        circuito({.id = 6, .planta = 1, .local = 1, .ncol = 2});
        circuito({.id = 7, .planta = 2, .local = 1});
        circuito({.id = 8, .planta = 1, .local = 2, .ncol = 2, .anulado = 0});
        circuito({.id = 9, .local = 5, .m2 = 0.1, .ncol = 1, .caudal = 0.2});
        bd::ejecutar(datos(), "UPDATE DatosSR_Local SET n_colector = NULL WHERE id_circuito = 5");
        if (*c.cambio) bd::ejecutar(datos(), c.cambio);

        // Reference run. The copy has to come before the renumbering, and the packing after both,
        // since each works on the rows left by the one before.
        rellenar_temporal_plantas(datos(), "P-1", "Ref. 7");
        rellenar_temporal_resumen_circuitos(datos(), proyecto_resumen(estado()));
        renumerar_n_cir(datos());
        const QString por_pasos = tablas();
        const QString rollos_por_pasos = rollos(cuadrar_tubo_necesario(datos(), 120));
        // Emptying a table before each following run makes that run write it again; otherwise the
        // rows of the reference run could pass for its result.
        bd::ejecutar(datos(), "DELETE FROM Temporal_Colectores");
        ASSERT_EQ(generar(), "");
        EXPECT_EQ(tablas(), por_pasos);
        bd::ejecutar(datos(), "DELETE FROM Temporal_DatosSR_Local");
        bd::ejecutar(datos(), "DELETE FROM Rollos_Tubo");
        const ResultadoResumen r = generar_resumen_y_rollos(estado());
        EXPECT_EQ(tablas(), por_pasos);
        EXPECT_EQ(rollos(r.rollos), rollos_por_pasos);
        if (QString(c.nombre) == "plain") {
            // Floor 0 by collector, in stored order; floor 2 has no room: its circuit keeps
            // the number of its floor and gets no collector, as the one without collector.
            EXPECT_EQ(volcar("SELECT id_circuito, n_circuito FROM Temporal_DatosSR_Local ORDER "
                             "BY orden"),
                      "1|1 ; 2|0 ; 3|1 ; 4|2 ; 5|4 ; 9|2 ; 6|1 ; 8|0 ; 7|1");
            EXPECT_EQ(colectores(), "2|7.35|33.5|0|1 ; 2|20|100|0|3 ; 1|10|50|1|2");
        }
    }
}

// The block comes after circuit 30 although its rooms 3 and 4 precede room 9, because merged rows
// are added behind the copied ones and numbering follows that order. Area is 10 + 10 + 21.5 =
// 41.5.
TEST_F(MergeBloques, AMergedBlockIsNumberedLastInItsCollector) {
    locales({0});
    circuito({.id = 30, .local = 9, .denominacion = "Estudio"});
    ASSERT_EQ(generar(), "");
    EXPECT_EQ(volcar("SELECT id_circuito, n_circuito FROM Temporal_DatosSR_Local ORDER BY orden"),
              "517|1 ; 30|2 ; 518|3");
    EXPECT_EQ(colectores(), "3|41.5|250|0|1");
}

// The second build starts with the tables full. It must replace the rows, and the block must get
// key 518 again instead of moving on from the one built before.
TEST_F(MergeBloques, TwoBuildsGiveTheSameTables) {
    locales({0, 0, 1});
    circuito({.id = 40, .planta = 1, .local = 1, .ncol = 2});
    const auto tablas = [&] {
        return volcar("SELECT * FROM Temporal_Plantas") + " # " +
               volcar("SELECT * FROM Temporal_DatosSR_Local ORDER BY orden") + " # " +
               volcar("SELECT * FROM Temporal_Colectores");
    };
    ASSERT_EQ(generar(), "");
    const QString primera = tablas();
    ASSERT_EQ(generar(), "");
    EXPECT_EQ(tablas(), primera);
    EXPECT_EQ(colectores(), "2|31.5|200|0|1 ; 1|10|50|1|2");
}

TEST_F(MergeBloques, AFailureIsToldAndLeavesTheTablesAsTheyWere) {
    locales({0});
    ASSERT_EQ(generar(), "");
    const auto tablas = [&] {
        return volcar("SELECT * FROM Temporal_Plantas") + " # " +
               volcar("SELECT * FROM Temporal_DatosSR_Local ORDER BY orden") + " # " +
               volcar("SELECT * FROM Temporal_Colectores");
    };
    const QString antes = tablas();

    // A new floor and circuit, and a collectors table that refuses its rows.
    locales({1});
    circuito({.id = 50, .planta = 1, .local = 1});
    // The trigger makes the build fail at its first collector row. The new floor and circuit would
    // already alter the other two tables, so finding all three unchanged shows that a failed build
    // is undone as a whole.
    bd::ejecutar(datos(),
                 "CREATE TEMP TRIGGER colector_rechazado BEFORE INSERT ON Temporal_Colectores "
                 "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    const QString error = generar();
    EXPECT_TRUE(error.startsWith("No se ha podido generar el resumen de circuitos.\n"))
        << error.toStdString();
    EXPECT_EQ(tablas(), antes);

    bd::ejecutar(datos(), "DROP TRIGGER temp.colector_rechazado");
    ASSERT_EQ(generar(), "");
    // With the trigger gone the same data does change the tables, so the equality above was not
    // due to input without effect.
    EXPECT_NE(tablas(), antes);
}

}  // namespace
}  // namespace calvidro
