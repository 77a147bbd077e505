/*
 * Checks the take-off of the thin floor system from design figures to stored budget lines. The
 * fixture fills the catalogue with simple prices, and each test sets design figures in d and
 * collector rows in the database, then calls calcular(), which plans quantities, looks up articles
 * and has the lines written. The results are read back from Presupuestos rather than from the
 * returned object alone, so rounding, positions and nulls are checked as stored. Collectors must
 * be in place before calcular(), because it reads them from their table. Failure cases put old
 * lines in first and check that they survive.
 */
#include "budget/medicion_vq.h"

#include <gtest/gtest.h>

#include <QSqlRecord>
#include <functional>
#include <limits>
#include <vector>

#include "budget/materiales.h"
#include "data/bd.h"
#include "data/estado.h"
#include "data/hecho_con/resumen.h"
#include "support/entorno.h"
#include "thin_floor/resultadosvq.h"

namespace calvidro {
namespace {

// The boxes of a take-off, recorded; the thermostat question answered from a queue.
class AvisosVq final : public Avisos {
  public:
    // The text and title are recorded before the callback runs, so al_avisar can already see the
    // warning that triggered it.
    void advertencia(const QString& texto, const QString& titulo) override {
        textos.push_back(texto);
        titulos.push_back(titulo);
        if (al_avisar) al_avisar();
    }
    // Answers are taken from the front of respuestas. No test here fills that queue, so an input
    // box makes the test fail. ADD_FAILURE does not stop execution, which is why a value still has
    // to be returned.
    std::optional<QString> entrada(const QString&, const QString&, const QString&) override {
        if (respuestas.empty()) {
            ADD_FAILURE() << "no input box expected";
            return std::nullopt;
        }
        // A copy is needed, because erase would leave a reference to the front element dangling.
        const QString r = respuestas.front();
        respuestas.erase(respuestas.begin());
        return r;
    }
    std::vector<QString> textos;
    std::vector<QString> titulos;
    std::vector<QString> respuestas;
    std::function<void()> al_avisar;  // what the test looks at when warned
};

// Every article the thin-system take-off names.
const QStringList referencias_vq = {
    "581729001236", "581704002480", "581729001237", "581729003402", "581729003403", "581729003404",
    "581729003405", "581729003406", "581729003407", "581729003408", "581729003409", "581729003410",
    "581729003411", "581729003412", "581729003413", "581729003414", "736640203316", "736640203334",
    "736640203325", "581729002605", "581729002606", "581729002607", "581729002608", "581729003117",
    "581729002263", "738170000052", "738170105170", "738170104903", "736640104755", "736640104756",
    // the ball valves the regulation lines continue with
    "581729003470", "736640203326"};

// A catalogue fixture of our own: round prices, and one of 0.125 where halves show.
class MedicionVq : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        bd::ejecutar(materiales(), "delete from Materiales");
        // Every article first gets price 2. The later calls for two of them replace that row,
        // since articulo() deletes the reference before inserting it. The price 0.125 is exact in
        // binary, so a product such as 75 × 0.125 = 9.375 is a true half cent and shows which way
        // it is rounded.
        for (const QString& ref : referencias_vq) articulo(ref, 2);
        articulo("581729001237", 0.125);
        articulo("581729002605", 0.125);
        proyecto("Q", "PVQ");
        // The default design gives 3 × 120 = 360 m of pipe, 7 × 10 = 70 of board and, from an area
        // of 60, a quantity of 75. Tests that change none of these rely on those results.
        d.n_rollos = 3;
        d.longitud_rollo = 120;
        d.paquetes_placa_vq = 7;
        d.superficie_locales_vq = 60;
        // No regulation line unless a test asks for one.
        d.eleccion.tipo_regulacion = 4;
    }
    // Deleting first lets a test reprice an article without leaving two rows for one reference.
    // The name is built from the reference so that a test can tell that a line took its text from
    // the right article.
    void articulo(const QString& ref, double precio) {
        bd::ejecutar(materiales(), "delete from Materiales where ref_material = ?", {ref});
        bd::ejecutar(materiales(),
                     "insert into Materiales (ref_material, material, Precio_un, unidad) "
                     "values (?, ?, ?, 'UD')",
                     {ref, "Art. " + ref, precio});
    }
    void proyecto(const QString& num, const QString& tipo) {
        bd::ejecutar(datos(), "delete from DatosProyecto where num_proyecto = ?", {num});
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, tipoproyecto) values (?, ?)",
                     {num, tipo});
    }
    // One collector row per outlet count, in this order.
    void colectores(const std::vector<int>& salidas) {
        // Each call replaces the collectors of the previous case. Numbering starts at 1 on floor
        // 0, and an empty list leaves the table empty, which stands for a project without
        // collectors.
        bd::ejecutar(datos(), "delete from Temporal_Colectores");
        int ncol = 0;
        for (int n : salidas)
            bd::ejecutar(datos(),
                         "insert into Temporal_Colectores (planta, ncol, n_salidas) "
                         "values (0, ?, ?)",
                         {++ncol, n});
    }
    // The reference and quantity are left null, so resumen() shows such a line as its position, an
    // empty reference and 0. The material 'Vieja' tells it apart from newly calculated lines.
    void linea_vieja(int id, const QString& num, int pos) {
        bd::ejecutar(datos(),
                     "insert into Presupuestos (id_presupuesto, num_proyecto, pos, material, "
                     "total_pvp) values (?, ?, ?, 'Vieja', 1)",
                     {id, num, pos});
    }
    // Runs the whole chain with one warning receiver: collectors are read, quantities planned,
    // articles looked up and lines written. Tests that already hold lines of project Q either pass
    // borrar as true or empty Presupuestos first.
    ResultadoMedicion calcular(bool borrar = false) {
        const auto vq = materiales_para_vq(plan_velquora(d, leer_colectores(datos()), avisos));
        return calcular_materiales_nuevos(datos(), materiales(), "Q", d.eleccion, avisos, borrar,
                                          vq);
    }
    // Sorting by pos makes the indexes meaningful: 0 is the pipe, 1 the board and 2 the area line,
    // and whatever depends on collectors or accessories starts at 3.
    std::vector<QSqlRecord> lineas() {
        return bd::filas(datos(),
                         "select * from Presupuestos where num_proyecto = 'Q' order by pos");
    }
    // "pos ref cantidad" of each line.
    QStringList resumen() {
        QStringList r;
        for (const QSqlRecord& f : lineas())
            r << QString("%1 %2 %3")
                     .arg(f.value("pos").toInt())
                     .arg(f.value("referencia_material").toString())
                     .arg(f.value("cantidad").toDouble());
        return r;
    }

    // GoogleTest builds a new fixture object for each test, but the cases of a loop inside one
    // test share these members. Such loops must therefore reset whatever an earlier case changed.
    DatosMedicionVq d;
    AvisosVq avisos;
};

// A fresh data folder: the catalogue as delivered.
class CatalogoVq : public prueba::ConBaseDeDatos {};

// Needs a fixture other than MedicionVq, whose SetUp empties Materiales and would leave only the
// test's own rows to check.
TEST_F(CatalogoVq, TheSampleCatalogueHoldsEveryThinArticle) {
    for (const QString& ref : referencias_vq) {
        SCOPED_TRACE(ref.toStdString());
        const auto a = buscar_articulo(materiales(), ref);
        // An assertion rather than an expectation, because the result is dereferenced just below.
        ASSERT_TRUE(a);
        EXPECT_FALSE(a->material.isEmpty());
        EXPECT_GT(a->precio_un, 0);
        EXPECT_FALSE(a->unidad.isEmpty());
    }
}

// With no collectors the end-fitting line is still written, at position 40 with quantity 0, so the
// next free position is 50.
TEST_F(MedicionVq, PipeBoardPacksAndAreaAtTenTwentyThirty) {
    const ResultadoMedicion r = calcular();
    ASSERT_TRUE(r.calculado);
    EXPECT_EQ(r.id_presupuesto, 1);
    EXPECT_EQ(resumen(), QStringList({"10 581729001236 360", "20 581704002480 70",
                                      "30 581729001237 75", "40 581729002263 0"}));
    EXPECT_EQ(r.siguiente_pos, 50);
    const auto l = lineas();
    for (const QSqlRecord& f : l) {
        EXPECT_EQ(f.value("id_presupuesto").toInt(), 1);
        EXPECT_EQ(f.value("material").toString(),
                  "Art. " + f.value("referencia_material").toString());
        EXPECT_EQ(f.value("un_venta").toString(), "UD");
        EXPECT_EQ(f.value("variante").toString(), "");
        // A null would also convert to an empty string, so only this check proves that an empty
        // text was stored.
        EXPECT_FALSE(f.value("variante").isNull());
        EXPECT_EQ(f.value("dto").toDouble(), 0);
    }
    EXPECT_DOUBLE_EQ(l[0].value("total_pvp").toDouble(), 720);
    // 75 × 0.125 = 9.375: cents, the half to the even one.
    EXPECT_DOUBLE_EQ(l[2].value("total_pvp").toDouble(), 9.38);
    EXPECT_TRUE(avisos.textos.empty());
}

// The rooms' circuits as the thin design leaves them, packed into 120 m rolls and priced.
TEST_F(MedicionVq, ThePricedPipeIsNeverLessThanTheCircuits) {
    struct Caso {
        std::vector<std::pair<double, int>> locales;  // length of a circuit, circuits
        const char* tubo;
    };
    // The rolls come from how the circuits are packed, not just from their sum. The second and
    // third cases both total 240 m, yet the third is expected to take three rolls. In the last,
    // two 50 m circuits share a roll, so 200 m are priced as 240.
    const Caso casos[] = {
        {{{168, 1}, {56, 2}}, "360"},  // 120 + 48, then 56 + 56
        {{{240, 1}}, "240"},
        {{{121, 1}, {119, 1}}, "360"},
        {{{50, 4}}, "240"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tubo);
        // The cases share one database. Rooms left from an earlier case would add circuits, and
        // old budget lines must go because calcular() is called here without borrar.
        bd::ejecutar(datos(), "delete from Temporal_DatosSR_Local");
        bd::ejecutar(datos(), "delete from Presupuestos");
        int orden = 0;
        for (const auto& [metros, n] : c.locales) {
            ++orden;
            bd::ejecutar(datos(),
                         "insert into Temporal_DatosSR_Local (planta, local, denom, l_circuito, "
                         "n_circuito, orden) values (0, ?, 'Salón', ?, ?, ?)",
                         {orden, metros, n, orden});
        }
        // The roll count found by the design step is handed to the take-off through d, so this
        // case covers both steps together: the pipe quantity is that count times the roll length.
        const TuboPlacaVq r = calculo_tubo_placa_vq(datos(), "Q");
        d.n_rollos = r.n_rollos;
        d.longitud_rollo = longitud_rollo_vq;
        calcular();
        const double circuitos =
            bd::valor(datos(), "select sum(metros) from MetrosCircuitos").toDouble();
        const double tubo = lineas().at(0).value("cantidad").toDouble();
        EXPECT_EQ(QString::number(tubo), c.tubo);
        // Checks the rule itself, apart from the figures in the table: the priced metres must
        // cover the sum of the circuits.
        EXPECT_GE(tubo, circuitos);
    }
}

TEST_F(MedicionVq, NothingDesignedStillWritesTheThreeLines) {
    // This also clears the regulation type set in SetUp. No regulation line follows, since there
    // are no collectors. An area of 0 still gives the minimum of 25.
    d = {};
    calcular();
    EXPECT_EQ(resumen(), QStringList({"10 581729001236 0", "20 581704002480 0",
                                      "30 581729001237 25", "40 581729002263 0"}));
    EXPECT_EQ(lineas()[0].value("total_pvp").toDouble(), 0);
    // 25 × 0.125 = 3.125 is stored as 3.12.
    EXPECT_DOUBLE_EQ(lineas()[2].value("total_pvp").toDouble(), 3.12);
}

// The new number is one above the highest in the table, whichever project holds it. With 41 in
// another project and 3 in this one, the result is 42, and every new line carries it.
TEST_F(MedicionVq, BudgetNumberFollowsTheWholeTable) {
    EXPECT_EQ(calcular().id_presupuesto, 1);
    bd::ejecutar(datos(), "delete from Presupuestos");
    linea_vieja(41, "OTRO", 10);
    linea_vieja(3, "Q", 10);
    EXPECT_EQ(calcular(true).id_presupuesto, 42);
    for (const QSqlRecord& f : lineas()) EXPECT_EQ(f.value("id_presupuesto").toInt(), 42);
}

// The expected values equal area / 25 + 0.5 rounded half to even, times 25, with 25 as the
// minimum. An area of 25 gives 1.5, so 2 units or 50; 50 gives 2.5, also 2 units; 75 gives 3.5, so
// 4 units or 100. Zero and negative areas give 25.
TEST_F(MedicionVq, AreaInWholeUnitsOfTwentyFive) {
    const std::vector<std::pair<double, double>> casos = {
        {0, 25},  {10, 25}, {12.5, 25}, {20, 25},   {25, 50},   {30, 50},
        {50, 50}, {60, 75}, {75, 100},  {100, 100}, {110, 125}, {-4, 25},
    };
    for (const auto& [superficie, cantidad] : casos) {
        SCOPED_TRACE(superficie);
        EXPECT_EQ(superficie_vq_25(superficie), cantidad);
        d.superficie_locales_vq = superficie;
        calcular(true);
        ASSERT_EQ(lineas().size(), 4u);
        EXPECT_EQ(resumen()[2], QString("30 581729001237 %1").arg(cantidad));
    }
}

// The rounded area must not be written back to the application state. If 10 were replaced by 25
// after the first pass, the second would price 50.
TEST_F(MedicionVq, ARecalculationPricesTheSameArea) {
    EstadoAplicacion& e = estado();
    e.superficie_locales_vq = 10;
    e.n_rollos = 1;
    e.longitud_rollo = 120;
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        d = datos_medicion_vq(e);
        calcular(true);
        EXPECT_EQ(resumen()[2], "30 581729001237 25");
        EXPECT_EQ(e.superficie_locales_vq, 10);
    }
}

// The answer is true only while the stored mark, the project remembered in memory and the kind of
// design all agree. Each step below breaks one of these, and the last removes the mark.
TEST_F(MedicionVq, OnlyASummaryOfThisProjectInThisRunOpensTheTakeOff) {
    EXPECT_FALSE(diseno_vq_resumido(datos(), "Q"));
    marcar_resumen_generado(datos(), "Q", DisenoResumido::velquora);
    EXPECT_TRUE(diseno_vq_resumido(datos(), "Q"));
    // The stored mark alone is of an earlier run.
    estado().resumen_generado_de = "OTRO";
    EXPECT_FALSE(diseno_vq_resumido(datos(), "Q"));
    // A radiant-floor summary fills the same tables, but is none of the thin design.
    marcar_resumen_generado(datos(), "Q", DisenoResumido::suelo_radiante);
    EXPECT_FALSE(diseno_vq_resumido(datos(), "Q"));
    marcar_resumen_generado(datos(), "Q", DisenoResumido::velquora);
    borrar_resumen_generado(datos(), "Q");
    EXPECT_FALSE(diseno_vq_resumido(datos(), "Q"));
    EXPECT_EQ(aviso_diseno_vq_incompleto,
              "Para presupuestar este proyecto Velquora, complete antes su diseño hasta el paso "
              "final.");
}

TEST_F(MedicionVq, AFailureOrAQuantityBeyondThirtyTwoBitsKeepsTheOldBudget) {
    linea_vieja(4, "Q", 10);
    linea_vieja(4, "Q", 20);
    bd::ejecutar(datos(),
                 "create trigger falla before insert on Presupuestos when NEW.pos = 30 "
                 "begin select raise(abort, 'disco lleno'); end");
    EXPECT_THROW(calcular(true), bd::ErrorBd);
    // With the trigger gone, the next two failures can come only from the quantities: first the
    // rolls times 120 m, then, with the rolls back at 1, the packs times 10.
    bd::ejecutar(datos(), "drop trigger falla");
    d.n_rollos = std::numeric_limits<int32_t>::max();
    EXPECT_THROW(calcular(true), bd::ErrorBd);
    d.n_rollos = 1;
    d.paquetes_placa_vq = std::numeric_limits<int32_t>::max();
    EXPECT_THROW(calcular(true), bd::ErrorBd);
    const auto l = lineas();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].value("material").toString(), "Vieja");
    EXPECT_EQ(l[1].value("id_presupuesto").toInt(), 4);
}

TEST_F(MedicionVq, AMissingArticleKeepsItsLineAndIsToldOnce) {
    bd::ejecutar(materiales(), "delete from Materiales where ref_material = '581704002480'");
    std::vector<size_t> lineas_al_avisar;
    // Counts the stored lines at the moment of the warning. The budget starts empty, so 0 shows
    // that the warning came before the first insert.
    avisos.al_avisar = [&] { lineas_al_avisar.push_back(lineas().size()); };
    const ResultadoMedicion r = calcular();
    EXPECT_EQ(r.ausentes, QStringList({"581704002480"}));
    ASSERT_EQ(avisos.textos.size(), 1u);
    EXPECT_TRUE(avisos.textos[0].contains("581704002480"));
    EXPECT_TRUE(avisos.textos[0].contains("Añádalos desde la tarifa si desea valorarlos"));
    // Told before the take-off writes anything.
    EXPECT_EQ(lineas_al_avisar, std::vector<size_t>({0u}));
    const auto l = lineas();
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[1].value("cantidad").toDouble(), 70);
    // Name and total must be null, not empty or 0, so that an unpriced line cannot pass for one
    // that costs nothing. The quantity is still kept.
    EXPECT_TRUE(l[1].value("material").isNull());
    EXPECT_TRUE(l[1].value("total_pvp").isNull());
}

// The thin pipe whose article is missing keeps its reference, the pipe's name and metres.
TEST_F(MedicionVq, APipeWhoseArticleIsMissingKeepsItsNameAndUnit) {
    // Unlike the board line in the previous test, the pipe line falls back on a fixed name and the
    // unit M when the catalogue has no row. Its price and total stay null.
    bd::ejecutar(materiales(), "delete from Materiales where ref_material = '581729001236'");
    const ResultadoMedicion r = calcular();
    EXPECT_EQ(r.ausentes, QStringList({"581729001236"}));
    ASSERT_EQ(avisos.textos.size(), 1u);
    EXPECT_TRUE(avisos.textos[0].contains("581729001236"));
    const auto l = lineas();
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0].value("referencia_material").toString(), "581729001236");
    EXPECT_EQ(l[0].value("material").toString(), "Tubo 11 x 1,3 mm. Zorv Velquora S5");
    EXPECT_EQ(l[0].value("un_venta").toString(), "M");
    EXPECT_TRUE(l[0].value("precio_un").isNull());
    EXPECT_TRUE(l[0].value("total_pvp").isNull());
}

// The comparison is exact, so any change to the wording of the warning must be made here too.
const QString aviso(int n) {
    return QString(
               "No hay colectores de %1 salidas. No se presupuestará colector, caja empotrable "
               "ni módulos de conexiones (si ha sido seleccionado).")
        .arg(n);
}

// Collector, box and end-fitting lines from position 40, by collector type and rows.
TEST_F(MedicionVq, CollectorsBoxesAndEndFittings) {
    struct Caso {
        const char* nombre;
        const char* tipo;
        std::vector<int> salidas;
        QStringList lineas;  // from position 40
        std::vector<int> avisos;
    };
    // For ACERO and PLASTICO the end fittings are twice the outlets, including those of collectors
    // with no article: 1 + 15 outlets give 32. An unsupported count is reported once however often
    // it occurs, as with three collectors of 16. ACERO groups equal collectors in one line, while
    // PLASTICO writes a pair of lines per supported collector, then one line counting all
    // collectors, even when there are none.
    const Caso casos[] = {
        {"acero 4 4 7",
         "ACERO",
         {4, 4, 7},
         {"40 581729003404 2", "50 581729003407 1", "60 581729002605 2", "70 581729002606 1",
          "80 581729002263 30"},
         {}},
        {"acero 1 y 15",
         "ACERO",
         {1, 15},
         {"40 581729003402 1", "50 581729002605 1", "60 581729002263 32"},
         {15}},
        {"acero tres de 16", "ACERO", {16, 16, 16}, {"40 581729002263 96"}, {16}},
        {"plastico 1 y 14",
         "PLASTICO",
         {1, 14},
         {"40 736640203316 1", "50 736640203334 1", "60 736640203316 1", "70 736640203334 14",
          "80 736640203325 2", "90 581729002605 1", "100 581729002607 1", "110 581729002263 30"},
         {}},
        {"plastico 3 y 15",
         "PLASTICO",
         {3, 15},
         {"40 736640203316 1", "50 736640203334 3", "60 736640203325 2", "70 581729002605 1",
          "80 581729002263 36"},
         {15}},
        {"plastico 0", "PLASTICO", {0}, {"40 736640203325 1", "50 581729002263 0"}, {0}},
        {"plastico sin colectores", "PLASTICO", {}, {"40 736640203325 0", "50 581729002263 0"}, {}},
        {"acero sin colectores", "ACERO", {}, {"40 581729002263 0"}, {}},
        {"juego propio",
         "",
         {1, 4, 5, 12, 13, 14},
         {"40 581729002605 2", "50 581729002606 1", "60 581729002607 1", "70 581729002608 2",
          "80 581729003117 2", "90 581729002263 0"},
         {}},
        // Another letter case is another type: the thin set, no collector line, and no
        // outlets counted.
        {"acero en minusculas",
         "acero",
         {3, 4, 7},
         {"40 581729002605 2", "50 581729002606 1", "60 581729002263 0"},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Warnings pile up in the shared receiver, so without this the counts and indexes checked
        // below would include those of earlier cases.
        avisos.textos.clear();
        avisos.titulos.clear();
        colectores(c.salidas);
        d.eleccion.tipo_colector = c.tipo;
        calcular(true);
        // The first three lines do not depend on collectors and are skipped. Joining the rest puts
        // a whole difference into one failure message.
        EXPECT_EQ(resumen().mid(3).join(" | "), c.lineas.join(" | "));
        ASSERT_EQ(avisos.textos.size(), c.avisos.size()) << avisos.textos.front().toStdString();
        for (std::size_t i = 0; i < c.avisos.size(); ++i) {
            EXPECT_EQ(avisos.textos[i], aviso(c.avisos[i]));
            EXPECT_EQ(avisos.titulos[i], "Advertencia");
        }
    }
}

// Collector and box totals are the plain product; the plastic count and the end fittings
// are rounded to cents.
TEST_F(MedicionVq, WhichTotalsAreRounded) {
    // The box article is absent from this list because SetUp already gives it the price 0.125.
    for (const char* r :
         {"581729003403", "736640203316", "736640203334", "736640203325", "581729002263"})
        articulo(r, 0.125);
    // Three collectors of three outlets give 9 outlets and 18 end fittings, or 18 × 0.125 = 2.25.
    // A quantity of 3 costs 0.375, which stays as it is for collectors and boxes but becomes 0.38
    // in the plastic count line.
    colectores({3, 3, 3});
    for (const char* tipo : {"ACERO", "PLASTICO"}) {
        SCOPED_TRACE(tipo);
        d.eleccion.tipo_colector = tipo;
        calcular(true);
        QStringList totales;
        for (const QSqlRecord& f : lineas())
            totales << f.value("referencia_material").toString() + " " +
                           QString::number(f.value("total_pvp").toDouble());
        EXPECT_EQ(
            totales.mid(3),
            QString(tipo) == "ACERO"
                ? QStringList({"581729003403 0.375", "581729002605 0.375", "581729002263 2.25"})
                : QStringList({"736640203316 0.125", "736640203334 0.375", "736640203316 0.125",
                               "736640203334 0.375", "736640203316 0.125", "736640203334 0.375",
                               "736640203325 0.38", "581729002605 0.375", "581729002263 2.25"}));
    }
}

// The accessories follow the end fittings, and the regulation lines follow them.
TEST_F(MedicionVq, AccessoriesAndThenTheRegulation) {
    // The four different counts take positions 40 to 70. The collectors of 2, 3 and 4 share the
    // box line at 80, and the one of 6 has its own at 90. The 15 outlets need 30 end fittings, and
    // the regulation line counts the 4 collectors.
    colectores({2, 3, 4, 6});
    d.eleccion.tipo_colector = "ACERO";
    d.eleccion.tipo_regulacion = 0;
    d.eleccion.con_separador = true;
    d.eleccion.con_grupo_frio_calor = true;
    d.eleccion.con_bomba_25_80 = true;
    d.eleccion.con_bomba_25_100 = true;
    const ResultadoMedicion r = calcular();
    EXPECT_EQ(resumen().mid(8),
              QStringList({"90 581729002606 1", "100 581729002263 30", "110 738170000052 1",
                           "120 738170105170 1", "130 738170104903 1", "140 736640104755 1",
                           "150 736640104756 1", "160 581729003470 4"}));
    EXPECT_EQ(r.siguiente_pos, 170);
    EXPECT_TRUE(avisos.textos.empty()) << avisos.textos.front().toStdString();
    for (const QSqlRecord& f : lineas()) EXPECT_EQ(f.value("id_presupuesto").toInt(), 1);

    // Only the group: its two lines right after the end fittings; no regulation line
    // without a collector.
    d.eleccion = {};
    // The group is the one option that adds two lines, as this second run shows by selecting
    // nothing else.
    d.eleccion.con_grupo_frio_calor = true;
    colectores({});
    calcular(true);
    EXPECT_EQ(resumen().mid(3),
              QStringList({"40 581729002263 0", "50 738170105170 1", "60 738170104903 1"}));
}

// More outlets than 32 bits hold stop the take-off before anything is written.
TEST_F(MedicionVq, OutletsBeyondThirtyTwoBitsKeepTheOldBudget) {
    linea_vieja(4, "Q", 10);
    // Each count fits in 32 bits, whose signed maximum is 2,147,483,647, but their sum of
    // 4,000,000,000 does not.
    bd::ejecutar(datos(),
                 "insert into Temporal_Colectores (planta, ncol, n_salidas) values "
                 "(0, 1, 2000000000), (0, 2, 2000000000)");
    d.eleccion.tipo_colector = "PLASTICO";
    EXPECT_THROW(calcular(true), bd::ErrorBd);
    d.eleccion.tipo_colector = "ACERO";
    bd::ejecutar(datos(), "delete from Temporal_Colectores where ncol = 2");
    // 2 × 2,000,000,000 end fittings do not fit either.
    EXPECT_THROW(calcular(true), bd::ErrorBd);
    // The old line is intact although borrar was true in both calls. The double space is its null
    // reference and the 0 its null quantity.
    EXPECT_EQ(resumen(), QStringList({"10  0"}));
}

}  // namespace
}  // namespace calvidro
