/*
 * Checks two operations on the lines of a budget: removing the lines of marked boxes, and
 * appending the larger boxes that the project's collectors call for. Each test stores its own
 * lines and collectors through the fixture, runs an operation for one project and compares the
 * returned figures with the rows then found in Presupuestos. Budget lines and collectors live in
 * the datos() database, while article prices are read from materiales().
 */
#include "budget/cajas_colector.h"

#include <gtest/gtest.h>

#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <vector>

#include "data/bd.h"
#include "support/entorno.h"

namespace calvidro {
namespace {

class Cajas : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        bd::ejecutar(datos(), "insert into DatosProyecto (num_proyecto) values ('P1')");
    }
    // The defaults put a line in P1 under budget id 4, which is the id the append test expects the
    // new lines to take over.
    void linea(int pos, const QString& material, const QString& num = "P1", int id = 4) {
        bd::ejecutar(datos(),
                     "insert into Presupuestos (id_presupuesto, num_proyecto, pos, material) "
                     "values (?, ?, ?, ?)",
                     {id, num, pos, material});
    }
    // The outlets and the collector number are QVariant so that a test can store a null, as for a
    // collector without a number.
    void colector(const QVariant& salidas, const QVariant& ncol, int planta = 0) {
        bd::ejecutar(datos(),
                     "insert into Temporal_Colectores (n_salidas, planta, ncol) values (?, ?, ?)",
                     {salidas, planta, ncol});
    }
    // pos and material of the project's lines, by position and then as stored.
    std::vector<std::pair<int, QString>> lineas(const QString& num = "P1") {
        std::vector<std::pair<int, QString>> r;
        for (const QSqlRecord& f :
             bd::filas(datos(),
                       "select pos, material from Presupuestos where num_proyecto = ? "
                       "order by pos, rowid",
                       {num}))
            r.emplace_back(f.value(0).toInt(), f.value(1).toString());
        return r;
    }
    using Lineas = std::vector<std::pair<int, QString>>;
};

TEST_F(Cajas, EachMarkTakesItsFirstLineByPositionAndThatLineAlone) {
    // Only the marked lines go, the other projects' lines stay.
    linea(60, "TUBO");
    linea(70, "CAJA 550");
    linea(80, "CAJA 750");
    linea(90, "GRUPO");
    // Same position and text as a line of P1: only the project number tells them apart.
    linea(70, "CAJA 550", "P2");
    EXPECT_EQ(buscar_cajas_y_eliminar(datos(), "P1"), 2);
    EXPECT_EQ(lineas(), (Lineas{{60, "TUBO"}, {90, "GRUPO"}}));
    EXPECT_EQ(lineas("P2"), (Lineas{{70, "CAJA 550"}}));

    // Two "550" lines: the first by position goes; a line sharing its position stays.
    bd::ejecutar(datos(), "delete from Presupuestos");
    // Stored first but last by position, so a search in storage order would take this line instead
    // of the one at 100.
    linea(120, "OTRA CAJA 550");
    linea(100, "CAJA 550");
    linea(100, "VÁLVULA");
    linea(110, "CAJA 1150");
    // One line goes for 550, at 100, and one for 1150, at 110.
    EXPECT_EQ(buscar_cajas_y_eliminar(datos(), "P1"), 2);
    EXPECT_EQ(lineas(), (Lineas{{100, "VÁLVULA"}, {120, "OTRA CAJA 550"}}));

    // Nothing marked, no lines at all: nothing happens.
    EXPECT_EQ(buscar_cajas_y_eliminar(datos(), "P1"), 1);  // the other 550 now
    EXPECT_EQ(buscar_cajas_y_eliminar(datos(), "P1"), 0);
    EXPECT_EQ(buscar_cajas_y_eliminar(datos(), "NADA"), 0);
    EXPECT_EQ(lineas(), (Lineas{{100, "VÁLVULA"}}));
}

TEST_F(Cajas, LargerBoxesAfterTheLastLineWithTheBudgetsId) {
    linea(250, "ÚLTIMA");
    linea(10, "PRIMERA");
    // Another project holds a higher id and a higher position; neither 9 nor 900 may reach the
    // lines of P1.
    bd::ejecutar(
        datos(),
        "insert into Presupuestos (id_presupuesto, num_proyecto, pos) values (9, 'P2', 900)");
    // The number of outlets picks the box. The two collectors of 4 share a reference, so they make
    // one line with quantity 2; the one of 7 makes a second line; those of 1 and 15 fall in no
    // class.
    colector(4, 1);
    colector(4, 2);
    colector(7, 3);
    colector(1, 4);
    colector(15, 5);
    colector(3, QVariant());  // no collector number: not counted
    const ResultadoCajas r = incluir_cajas_gimc_mas_colector(datos(), materiales(), "P1");
    // ultima_pos is the next free position, not that of the last line: 260 and 270 are taken, so
    // 280 is left.
    EXPECT_EQ(r.ultima_pos, 280);
    EXPECT_EQ(r.id_presupuesto, 4);
    EXPECT_EQ(r.lineas, 2);
    EXPECT_TRUE(r.ausentes.isEmpty());
    const auto filas =
        bd::filas(datos(),
                  "select id_presupuesto, pos, referencia_material, cantidad, variante, dto, "
                  "material, un_venta, precio_un, total_pvp from Presupuestos "
                  "where num_proyecto = 'P1' and pos > 250 order by pos");
    ASSERT_EQ(filas.size(), 2u);
    const struct {
        int pos;
        const char* ref;
        double cantidad;
    } esperadas[] = {{260, "581729002606", 2}, {270, "581729002607", 1}};
    for (std::size_t i = 0; i < 2; ++i) {
        const QSqlRecord& f = filas[i];
        EXPECT_EQ(f.value("id_presupuesto").toInt(), 4);
        EXPECT_EQ(f.value("pos").toInt(), esperadas[i].pos);
        EXPECT_EQ(f.value("referencia_material").toString(), esperadas[i].ref);
        EXPECT_DOUBLE_EQ(f.value("cantidad").toDouble(), esperadas[i].cantidad);
        EXPECT_EQ(f.value("variante").toString(), "");
        EXPECT_EQ(f.value("dto").toDouble(), 0);
        EXPECT_FALSE(f.value("material").toString().isEmpty());
        EXPECT_EQ(f.value("un_venta").toString(), "UD");
        EXPECT_DOUBLE_EQ(f.value("total_pvp").toDouble(),
                         f.value("precio_un").toDouble() * esperadas[i].cantidad);
    }
    // A second call goes on after the lines of the first.
    EXPECT_EQ(incluir_cajas_gimc_mas_colector(datos(), materiales(), "P1").ultima_pos, 300);
}

TEST_F(Cajas, CollectorsOutsideEveryClassAppendNothing) {
    linea(250, "ÚLTIMA");
    colector(1, 1);
    colector(15, 2);
    const ResultadoCajas r = incluir_cajas_gimc_mas_colector(datos(), materiales(), "P1");
    EXPECT_EQ(r.lineas, 0);
    // With nothing appended the figure is still ten past the last line: 250 gives 260.
    EXPECT_EQ(r.ultima_pos, 260);
    EXPECT_EQ(lineas().size(), 1u);
}

TEST_F(Cajas, WithoutLinesANewBudgetStartsAtTen) {
    bd::ejecutar(
        datos(),
        "insert into Presupuestos (id_presupuesto, num_proyecto, pos) values (7, 'P2', 10)");
    colector(12, 1);
    const ResultadoCajas r = incluir_cajas_gimc_mas_colector(datos(), materiales(), "P1");
    // P1 has no line to take an id from, so it gets the highest one in use plus one: 7 + 1 = 8.
    EXPECT_EQ(r.id_presupuesto, 8);
    EXPECT_EQ(r.ultima_pos, 20);
    const auto f = bd::primera_fila(
        datos(), "select pos, referencia_material from Presupuestos where num_proyecto = 'P1'");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->value(0).toInt(), 10);
    EXPECT_EQ(f->value(1).toString(), "581729002608");
}

TEST_F(Cajas, TheTotalIsThePlainProduct) {
    bd::ejecutar(materiales(), "update Materiales set Precio_un = 10.125 where ref_material = ?",
                 {"581729002606"});
    linea(10, "TUBO");
    for (int n = 1; n <= 3; ++n) colector(5, n);
    incluir_cajas_gimc_mas_colector(datos(), materiales(), "P1");
    // 10.125 × 3 = 30.375. A total rounded to cents would differ.
    EXPECT_DOUBLE_EQ(
        bd::valor(datos(), "select total_pvp from Presupuestos where pos = 20").toDouble(), 30.375);
}

TEST_F(Cajas, AFailureLeavesNoHalfWrittenBoxes) {
    linea(10, "TUBO");
    // 4 outlets give the line ending in 606 and 8 the one ending in 607, written in that order.
    colector(4, 1);
    colector(8, 2);
    // The second line cannot be written: the first goes too.
    bd::ejecutar(datos(),
                 "create trigger sin_607 before insert on Presupuestos "
                 "when new.referencia_material = '581729002607' "
                 "begin select raise(abort, 'no'); end");
    // In SQLite raise(abort) undoes only the statement that failed, so the first line disappears
    // only if the whole call is rolled back.
    EXPECT_THROW(incluir_cajas_gimc_mas_colector(datos(), materiales(), "P1"), bd::ErrorBd);
    EXPECT_EQ(lineas(), (Lineas{{10, "TUBO"}}));
}

}  // namespace
}  // namespace calvidro
