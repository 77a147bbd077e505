/*
 * Pins down how a project's budget is totalled, opened and edited line by line. The first tests
 * call plain functions with tables of inputs: totals, the choice of what to show on opening, and
 * the parsing of a typed quantity. The rest share a fixture that fills the project and material
 * databases directly with SQL, runs one of the editing functions and reads the rows back. A line
 * is edited by first reading it into a LineaLeida, which is then handed over with the new values,
 * so a row that has changed since the reading can be recognised. Refusals are checked twice, by
 * their result or exception and by the table staying as it was.
 */
#include "budget/presupuesto.h"

#include <gtest/gtest.h>

#include <QSqlRecord>
#include <functional>
#include <vector>

#include "budget/escritor_lineas.h"
#include "budget/materiales.h"
#include "data/bd.h"
#include "data/estado.h"
#include "data/operaciones_proyecto.h"
#include "data/tablas_proyecto.h"
#include "support/entorno.h"

namespace calvidro {
namespace {

// Amounts come back as text with a decimal comma and two decimals. For 0.999 at 21 the tax is
// 0.20979, shown as 0,21, and the total 1.20879, shown as 1,21. 0.125 is exact in binary, so it is
// a true tie and shows the rounding to the even cent, 0,12 and not 0,13.
TEST(TotalesPresupuesto, TaxOfTheUnroundedSumHalvesToEven) {
    const struct {
        // No sum at all is a valid input and gives three zero amounts, not empty texts.
        std::optional<double> suma;
        double tasa;
        const char* subtotal;
        const char* iva;
        const char* total;
    } casos[] = {
        {0.999, 21, "1,00", "0,21", "1,21"},
        {100, 0, "100,00", "0,00", "100,00"},
        {100, 10.5, "100,00", "10,50", "110,50"},
        {675.123, 21, "675,12", "141,78", "816,90"},  // money always shows its cents
        {0.125, 0, "0,12", "0,00", "0,12"},  // a half cent goes to the even cent
        {std::nullopt, 21, "0,00", "0,00", "0,00"},
    };
    for (const auto& c : casos) {
        const Totales t = totales_presupuesto(c.suma, c.tasa);
        EXPECT_EQ(t.subtotal, c.subtotal);
        EXPECT_EQ(t.iva, c.iva);
        EXPECT_EQ(t.total, c.total);
    }
}

// The decision is a pure function of the project type and a few flags, so the table can cover it
// without a database. With a city but no lines or summary, PSR computes; with lines and a summary
// it asks first; with lines and no summary, PVQ just lists them.
TEST(DecidirApertura, TheEightCasesAndTheBudgetOnlyProject) {
    using A = AccionApertura;
    // The row order matters: after the type come the four input flags in the order of the call
    // below, then the expected action and the two expected flags of Apertura.
    const struct {
        const char* tipo;
        bool lineas, ciudad, generado, fonta;
        A accion;
        bool anterior, esquema;
    } casos[] = {
        {"PSR", false, false, false, false, A::vacio, false, false},
        {"PSR", false, true, false, false, A::calcular, true, true},
        {"PSR", true, true, true, false, A::preguntar, true, true},
        {"PVQ", true, true, false, false, A::listar, false, false},
        {"PFONTA", false, true, false, true, A::fontaneria, true, false},
        {"PFONTA", false, true, false, false, A::listar, true, false},
        // A plumbing budget is typed by hand: nothing to recompute, its lines are listed.
        {"PFONTA", true, true, false, true, A::listar, true, false},
        {"PFONTA", true, true, true, true, A::listar, true, false},
        {"PFONTA", true, true, true, false, A::listar, false, false},
        // A budget-only project never computes, whatever the state holds.
        {"V", false, true, true, false, A::listar, true, false},
        {"V", true, true, true, false, A::listar, false, false},
        {"V", false, false, false, false, A::vacio, false, false},
        // No row or no type: the lines are listed.
        {"", false, true, true, true, A::listar, false, false},
    };
    for (const auto& c : casos) {
        // The sixth argument is left at its default here; the next test passes it.
        const Apertura a = decidir_apertura(c.tipo, c.lineas, c.ciudad, c.generado, c.fonta);
        // The trace prints the flags as digits, for example "PSR 0100", because a failure inside
        // the loop would otherwise not tell which row it belongs to.
        SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.lineas) +
                     std::to_string(c.ciudad) + std::to_string(c.generado) +
                     std::to_string(c.fonta));
        EXPECT_EQ(a.accion, c.accion);
        EXPECT_EQ(a.anterior, c.anterior);
        EXPECT_EQ(a.esquema, c.esquema);
    }
}

// A budget whose design changed since, with no summary to recompute it from, is listed
// with the way back to the design open; a budget-only project has no design to go to.
TEST(DecidirApertura, AChangedDesignWithoutASummaryLeadsBack) {
    // The two PVQ rows without a summary differ only in cambiado: the action stays listar and just
    // anterior flips. Once there is a summary, a changed PVQ budget asks instead.
    const struct {
        const char* tipo;
        bool generado, cambiado;
        AccionApertura accion;
        bool anterior;
    } casos[] = {
        {"PSR", false, true, AccionApertura::listar, true},
        {"PVQ", false, true, AccionApertura::listar, true},
        {"PVQ", false, false, AccionApertura::listar, false},
        {"PVQ", true, true, AccionApertura::preguntar, true},
        {"V", false, true, AccionApertura::listar, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + std::to_string(c.generado) + std::to_string(c.cambiado));
        // Lines and city are held true and fonta false, so that only the type, the summary and the
        // change vary between rows.
        const Apertura a = decidir_apertura(c.tipo, true, true, c.generado, false, c.cambiado);
        EXPECT_EQ(a.accion, c.accion);
        EXPECT_EQ(a.anterior, c.anterior);
    }
}

// Both ends of the range belong to it: 1 and 1000000 are accepted, while 0,5 and 1000001 are
// refused. Refusal is an empty optional, which also covers empty text, words and numbers far too
// large for an integer, such as 1e300.
TEST(LeerCantidad, OneToAMillion) {
    for (const char* texto : {"0,5", "", "tres", "-3", "1000001", "999999999999", "1e300"})
        EXPECT_FALSE(leer_cantidad(texto)) << texto;
    EXPECT_EQ(leer_cantidad("1"), 1);
    // The decimal comma is read as such, so fractions are allowed from 1 upwards.
    EXPECT_EQ(leer_cantidad("2,5"), 2.5);
    EXPECT_EQ(leer_cantidad("1000000"), 1e6);
}

// Helpers named after what they put in or take out: linea and articulo insert rows, leida and fila
// read one back. The inserts bypass the functions under test, so a test can set up states those
// functions would refuse.
class LineasPresupuesto : public prueba::ConBaseDeDatos {
  protected:
    // The base runs first because the inserts need the open database. P, Q and R get a project row
    // because adding a line to a number without one is refused; other numbers used below have
    // lines only.
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        for (const char* num : {"P", "Q", "R"})
            bd::ejecutar(datos(), "insert into DatosProyecto (num_proyecto) values (?)", {num});
    }
    // The name is fixed to 'Viejo', unlike any article's name, so a test can tell whether an edit
    // copied the name from the catalogue. The total is stored as the plain product, unrounded.
    void linea(int id, const QString& num, int pos, const QString& ref, double cantidad,
               double precio) {
        bd::ejecutar(datos(),
                     "insert into Presupuestos (id_presupuesto, num_proyecto, pos, "
                     "referencia_material, material, cantidad, un_venta, precio_un, total_pvp) "
                     "values (?, ?, ?, ?, 'Viejo', ?, 'UD', ?, ?)",
                     {id, num, pos, ref, cantidad, precio, cantidad * precio});
    }
    void articulo(const QString& ref, const QString& nombre, double precio) {
        bd::ejecutar(materiales(),
                     "insert into Materiales (ref_material, material, Precio_un, suministro, "
                     "unidad) values (?, ?, ?, 12, 'UD')",
                     {ref, nombre, precio});
    }
    // Takes the snapshot a user would hold after reading the line. It must be taken again after
    // each successful edit, since the old one no longer matches the row.
    LineaLeida leida(const QString& num, int pos) {
        const auto f = bd::primera_fila(
            datos(), "select * from Presupuestos where num_proyecto = ? and pos = ?", {num, pos});
        EXPECT_TRUE(f);
        LineaLeida l;
        l.id_presupuesto = f->value("id_presupuesto").toLongLong();
        l.pos = f->value("pos").toLongLong();
        // The element type of this list is deduced from the first entry, the only one that spells
        // std::pair; the bare braces are then converted to it. The targets must therefore all be
        // members of the same type.
        for (auto [campo, destino] : {std::pair{"referencia_material", &l.referencia_material},
                                      {"material", &l.material},
                                      {"cantidad", &l.cantidad},
                                      {"un_venta", &l.un_venta},
                                      {"precio_un", &l.precio_un},
                                      {"total_pvp", &l.total_pvp}})
            *destino = f->value(campo);
        return l;
    }
    // Gives the row as it is now, for checking a write. The row must exist, as the result is
    // dereferenced at once.
    QSqlRecord fila(const QString& num, int pos) {
        return *bd::primera_fila(
            datos(), "select * from Presupuestos where num_proyecto = ? and pos = ?", {num, pos});
    }
};

// The line starts with price 1 and is edited to quantity 3 of an article priced 1.333. The price
// comes from the catalogue, and the stored total is 3.999, not 4.00.
TEST_F(LineasPresupuesto, AnEditCopiesTheArticleAndWritesTheUnroundedTotal) {
    articulo("999000000001", "Art. uno", 1.333);
    articulo("999000000002", "Nombre con 'comillas'", 2);
    linea(4, "P", 10, "999000000001", 1, 1);
    ASSERT_EQ(editar_linea(datos(), materiales(), "P", leida("P", 10), "999000000001", "3"),
              ResultadoEdicion::hecho);
    QSqlRecord f = fila("P", 10);
    EXPECT_EQ(f.value("material").toString(), "Art. uno");
    EXPECT_NEAR(f.value("total_pvp").toDouble(), 3.999, 1e-9);
    EXPECT_EQ(f.value("cantidad").toDouble(), 3);

    // The line is read again because the first edit changed it. The new article has quotes in its
    // name, which must reach the table unaltered.
    ASSERT_EQ(editar_linea(datos(), materiales(), "P", leida("P", 10), "999000000002", "2,5"),
              ResultadoEdicion::hecho);
    f = fila("P", 10);
    EXPECT_EQ(f.value("referencia_material").toString(), "999000000002");
    EXPECT_EQ(f.value("material").toString(), "Nombre con 'comillas'");  // as the catalogue
    EXPECT_EQ(f.value("cantidad").toDouble(), 2.5);
    EXPECT_EQ(f.value("total_pvp").toDouble(), 5);
    // Changing the article keeps the line in its budget: the id stays 4.
    EXPECT_EQ(f.value("id_presupuesto").toInt(), 4);
}

// Each call has one thing wrong: the quantity 7 is valid where the reference is not, and the
// reference exists where the quantity is "dos". The same snapshot serves all three calls because a
// refusal leaves the row untouched.
TEST_F(LineasPresupuesto, ARefusedEditWritesNothing) {
    articulo("999000000001", "Art. uno", 1);
    linea(4, "P", 10, "999000000001", 2, 1);
    const LineaLeida antes = leida("P", 10);
    EXPECT_EQ(editar_linea(datos(), materiales(), "P", antes, "000000000000", "7"),
              ResultadoEdicion::referencia_no_existente);
    EXPECT_EQ(editar_linea(datos(), materiales(), "P", antes, "", "7"),
              ResultadoEdicion::referencia_no_existente);
    EXPECT_EQ(editar_linea(datos(), materiales(), "P", antes, "999000000001", "dos"),
              ResultadoEdicion::cantidad_no_valida);
    EXPECT_EQ(fila("P", 10).value("cantidad").toDouble(), 2);
    EXPECT_EQ(fila("P", 10).value("material").toString(), "Viejo");
}

// The snapshot says 2 while the row has become 9. The edit must throw instead of overwriting, and
// the other user's 9 survives.
TEST_F(LineasPresupuesto, AnEditOfALineChangedMeanwhileIsRefused) {
    articulo("999000000001", "Art. uno", 1);
    linea(4, "P", 10, "999000000001", 2, 1);
    const LineaLeida antes = leida("P", 10);
    bd::ejecutar(datos(), "update Presupuestos set cantidad = 9");
    EXPECT_THROW(editar_linea(datos(), materiales(), "P", antes, "999000000001", "3"),
                 bd::ErrorConcurrencia);
    EXPECT_EQ(fila("P", 10).value("cantidad").toDouble(), 9);
}

// A new line goes 10 beyond the highest position of its project and takes that project's budget
// id.
TEST_F(LineasPresupuesto, AddedLinesContinueTheBudgetOrStartANewOne) {
    Articulo a{"999000000001", "Art. uno", 1.335, {}, 12, "UD"};
    // An empty table starts at id 1, position 10.
    PosicionLinea p = anadir_linea(datos(), "P", a, 3);
    EXPECT_EQ(p.id_presupuesto, 1);
    EXPECT_EQ(p.pos, 10);
    QSqlRecord f = fila("P", 10);
    EXPECT_NEAR(f.value("total_pvp").toDouble(), 4.005, 1e-12);  // unrounded
    EXPECT_EQ(f.value("variante").toString(), "SR1");
    EXPECT_EQ(f.value("dto").toDouble(), 0);
    EXPECT_EQ(f.value("un_venta").toString(), "UD");

    // Position 20 is inserted before 10, so the expected 30 proves that the highest position
    // counts and not the last row inserted.
    linea(7, "Q", 20, "x", 1, 1);
    linea(7, "Q", 10, "x", 1, 1);
    p = anadir_linea(datos(), "Q", a, 1);
    EXPECT_EQ(p.id_presupuesto, 7);
    EXPECT_EQ(p.pos, 30);
    // A project without lines takes the highest id of the whole table + 1.
    EXPECT_EQ(siguiente_posicion(datos(), "R").id_presupuesto, 8);
    // Asking for the next position stores nothing, so a second call gives the same answer.
    EXPECT_EQ(siguiente_posicion(datos(), "R").pos, 10);
    EXPECT_FALSE(bd::existe(datos(), "select 1 from Presupuestos where pos = 999999"));
}

// Another user deleted the project, or gave it another number, while its budget was open:
// neither an added line nor a computed budget is stored under the number it no longer has.
TEST_F(LineasPresupuesto, NoLineGoesIntoAProjectNoLongerThere) {
    // The article exists, so the vanished project is the one reason left for a refusal.
    articulo("999000000001", "Art. uno", 1);
    renumerar_proyecto(datos(), "P", "P7");
    const Articulo a{"999000000001", "Art. uno", 1, {}, 12, "UD"};
    const struct {
        const char* caso;
        std::function<void()> escribir;
    } casos[] = {
        {"added", [&] { anadir_linea(datos(), "P", a, 3); }},
        {"computed",
         [&] {
             // The writer runs inside a transaction, and the exception must come out of it with
             // its message intact and leave no row behind.
             bd::en_transaccion(datos(), [&] {
                 EscritorLineas w(datos(), materiales(), "P", 1);
                 w.incluir("999000000001", 2);
             });
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A plain EXPECT_THROW could not look at the message, which has to name the number the
        // project had.
        try {
            c.escribir();
            ADD_FAILURE() << "stored";
        } catch (const bd::ErrorBd& e) {
            EXPECT_EQ(e.aviso(), mensaje_proyecto_ausente("P"));
        }
        EXPECT_FALSE(bd::existe(datos(), "select 1 from Presupuestos"));
    }
}

// A line whose total is no finite number is refused with a message, and not stored.
TEST_F(LineasPresupuesto, ATotalBeyondTheNumbersIsNeverStored) {
    // Twice 1e308 is beyond the largest double, about 1.8e308, so the product becomes infinity.
    // The stored line with quantity 1 is still finite.
    articulo("999000000009", "Carísimo", 1e308);
    linea(4, "P", 10, "999000000009", 1, 1e308);
    const Articulo a = *buscar_articulo(materiales(), "999000000009");
    // Adding a line, changing its quantity and editing it are separate ways to write a total, so
    // each is tried with quantity 2.
    for (const auto& escribir : std::vector<std::function<void()>>{
             [&] { anadir_linea(datos(), "P", a, 2); },
             [&] { cambiar_cantidad(datos(), "P", leida("P", 10), 2); },
             [&] { editar_linea(datos(), materiales(), "P", leida("P", 10), "999000000009", "2"); },
         }) {
        try {
            escribir();
            ADD_FAILURE() << "stored";
        } catch (const bd::ErrorBd& e) {
            EXPECT_EQ(e.aviso(),
                      "El importe de la línea (precio × cantidad) no es un número válido. La "
                      "línea no se guarda.");
        }
    }
    // One row with its old quantity and total shows that nothing was added and nothing was
    // updated.
    const auto r = bd::filas(datos(), "select cantidad, total_pvp from Presupuestos");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].value(0).toDouble(), 1);
    EXPECT_EQ(r[0].value(1).toDouble(), 1e308);
}

// 2147483640 plus 10 is 2147483650, past the 32-bit limit of 2147483647, so the next position is
// refused instead of wrapping to a negative one.
TEST_F(LineasPresupuesto, PositionsBeyond32BitsAreRefused) {
    linea(7, "Q", 2147483640, "x", 1, 1);
    EXPECT_THROW(siguiente_posicion(datos(), "Q"), bd::ErrorBd);
    linea(7, "Q2", 40000, "x", 1, 1);  // beyond 16 bits is fine
    EXPECT_EQ(siguiente_posicion(datos(), "Q2").pos, 40010);
}

// Positions are not closed up: 10 and 30 remain after 20 goes. The other project has a line with
// the same id and position, so a deletion that forgot the project number would be caught.
TEST_F(LineasPresupuesto, DeletingALineLeavesTheOthersAndTheirGaps) {
    for (int pos : {10, 20, 30}) linea(3, "P", pos, "x", 1, 1);
    linea(3, "OTRO", 20, "x", 1, 1);
    eliminar_linea(datos(), "P", leida("P", 20));
    const auto r = bd::filas(datos(),
                             "select pos from Presupuestos where num_proyecto = 'P' "
                             "order by pos");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].value(0).toInt(), 10);
    EXPECT_EQ(r[1].value(0).toInt(), 30);
    EXPECT_TRUE(bd::existe(datos(), "select 1 from Presupuestos where num_proyecto = 'OTRO'"));
}

// The project's stored rooms count, whatever this user's working table or another
// project holds.
TEST_F(LineasPresupuesto, LargeRoomsAreTheProjectsStoredOnesAbove40) {
    bd::ejecutar(datos(), "insert into Temporal (id_local, superficie) values (1, 28)");
    // P has exactly 40, which does not count as above 40, and the 80 belongs to another project.
    bd::ejecutar(datos(),
                 "insert into Locales (num_proyecto, id_local, superficie) values ('P', 1, 40), "
                 "('OTRO', 3, 80)");
    EXPECT_FALSE(hay_locales_de_mas_de_40(datos(), "P"));
    // Another user stores 40.01 m²; this user's working table still holds 28.
    bd::ejecutar(datos(), "update Locales set superficie = 40.01 where id_local = 1");
    EXPECT_TRUE(hay_locales_de_mas_de_40(datos(), "P"));
    // The reverse case: the working table is large and the stored room small, and the stored one
    // decides.
    bd::ejecutar(datos(), "update Temporal set superficie = 95");
    bd::ejecutar(datos(), "update Locales set superficie = 28 where id_local = 1");
    EXPECT_FALSE(hay_locales_de_mas_de_40(datos(), "P"));
}

}  // namespace
}  // namespace calvidro
