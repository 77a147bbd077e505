/*
 * Checks the materials catalogue from two sides: what it holds at the start, and how articles are
 * looked up, validated, saved, filtered and deleted. The content tests go from what the program
 * can ask for, its named references, pipe diameters and roll lengths, to the article that has to
 * answer, so a new pipe or diameter without its article fails here. The editing tests pass text as
 * typed through ArticuloTecleado and read the stored row back with buscar_articulo. Saving a
 * change also needs the Articulo read beforehand, so that a change made in between is detected.
 */
#include "budget/materiales.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QSqlRecord>

#include "data/bd.h"
#include "data/estado.h"
#include "plumbing/caudales.h"
#include "plumbing/tubo_fonta.h"
#include "summary/rollo_tubo.h"
#include "support/entorno.h"

namespace calvidro {
namespace {

class Catalogo : public prueba::ConBaseDeDatos {
  protected:
    // Everything is text, as typed: the price with a decimal comma, the name built from the
    // reference so that a test can tell whether this article was the one stored.
    ArticuloTecleado tecleado(const QString& ref, const QString& suministro = "12") {
        return {ref, "Art. " + ref, "Texto", "3,5", suministro, "UD"};
    }
    // Named, described, priced and sold in a known unit, in the three languages.
    void comprobar_completo(const QString& ref) {
        SCOPED_TRACE(ref.toStdString());
        const auto a = buscar_articulo(materiales(), ref);
        // Ends this helper only, so the caller's loop still goes on to the next reference; it also
        // guards the dereferences below.
        ASSERT_TRUE(a);
        EXPECT_FALSE(a->material.isEmpty());
        EXPECT_FALSE(a->texto_comercial.isEmpty());
        EXPECT_GT(a->precio_un, 0);
        EXPECT_TRUE(QStringList({"UD", "M", "M²", "SET"}).contains(a->unidad));
        for (const char* tabla : {"Materiales_Portugues", "Materiales_Frances"}) {
            // A table name cannot be a bound parameter, so it is put into the text of the query;
            // the reference is bound.
            const auto t = bd::primera_fila(
                materiales(), QString("select * from %1 where ref_material = ?").arg(tabla), {ref});
            ASSERT_TRUE(t) << tabla;
            EXPECT_FALSE(t->value("material").toString().isEmpty());
            EXPECT_FALSE(t->value("texto_comercial").toString().isEmpty());
        }
    }
    // The first column of the catalogue's rows.
    QStringList columna(const QString& sql) {
        QStringList r;
        for (const QSqlRecord& f : bd::filas(materiales(), sql)) r << f.value(0).toString();
        return r;
    }
    // All the words must be found in one and the same name, in any order and case; words spread
    // over several names do not count.
    static bool nombrado(const QStringList& nombres, const QStringList& palabras) {
        for (const QString& n : nombres) {
            bool todas = true;
            for (const QString& p : palabras) todas = todas && n.contains(p, Qt::CaseInsensitive);
            if (todas) return true;
        }
        return false;
    }
};

// Every article reference the program names, by where it is named.
const QStringList referencias_nombradas = {
    // radiant-floor take-off: pipes, boards, clips, area, additive
    "583912052207", "583912052284", "583912067133", "583912067190", "581704000315", "730588003308",
    "581729000467", "730588003314", "730588003329", "730519000041", "730519000059", "730519000077",
    "730523000063", "730523000081", "581729002144", "581729000902", "730506004472",
    // steel and plastic collectors, boxes, pipe ends
    "581729003402", "581729003403", "581729003404", "581729003405", "581729003406", "581729003407",
    "581729003408", "581729003409", "581729003410", "581729003411", "581729003412", "581729003413",
    "581729003414", "736640203316", "736640203334", "736640203325", "581729002605", "581729002606",
    "581729002607", "581729002608", "581729003117", "581729001755", "581729001790", "736640104788",
    "730506004596",
    // accessories and regulation
    "738170000052", "738170105170", "738170104903", "736640104755", "736640104756", "581729003521",
    "581729003522", "581729003524", "581729003523", "581729002518", "736640071530", "736640078264",
    "581729002684", "581729002530", "581729002531", "736640001407", "736640001429", "736640203326",
    "581729003470", "581763000640",
    // thin system, and the fixed supply of the quantity dialog
    "581729001236", "581704002480", "581729001237", "581729002263", "730519000058"};

TEST_F(Catalogo, AFreshStartHoldsEveryNamedArticleTranslated) {
    ASSERT_EQ(referencias_nombradas.size(), 67);
    // A reference repeated in place of another would keep the count at 67 but make the set
    // smaller.
    ASSERT_EQ(QSet<QString>(referencias_nombradas.begin(), referencias_nombradas.end()).size(), 67);
    for (const QString& ref : referencias_nombradas) comprobar_completo(ref);
    // The dilatation profile of the large-room warning, under a reference of ours.
    const auto perfil = bd::primera_fila(
        materiales(),
        "select * from Materiales where material like '%Perfil Junta de Dilatación%'");
    ASSERT_TRUE(perfil);
    EXPECT_TRUE(perfil->value("ref_material").toString().startsWith('9'));
    // 133 articles in all, so adding one to the starting catalogue or taking one out has to be
    // matched here.
    EXPECT_EQ(bd::valor(materiales(), "select count(*) from Materiales").toInt(), 68 + 57 + 8);
}

// The plumbing notice sends the user to the references beginning with "P": a pipe of every
// kind offered, with its fittings, for every diameter the calculation can give.
TEST_F(Catalogo, PlumbingArticlesForEveryDiameterTheCalculationGives) {
    QList<int> diametros;
    // Asks the scale for every value from 0 to 100 and keeps each distinct positive answer in
    // order of appearance. The list asserted below then fails if the scale gains or loses a step
    // in that range.
    for (long long d = 0; d <= 100; ++d)
        if (const int n = diametro_de_la_escala(d); n > 0 && !diametros.contains(n)) diametros << n;
    ASSERT_EQ(diametros, QList<int>({16, 20, 25, 32, 40, 50, 63}));
    const QStringList nombres =
        columna("select material from Materiales where ref_material like 'P%'");
    for (const int d : diametros) {
        SCOPED_TRACE(d);
        for (const TuboFonta& t : tubos_fonta()) {
            // "ZORV PE-Xa EVOH Plenivar (en rollo)": the pipe, then how it comes.
            const QString tubo = t.rotulo.section(" (", 0, 0);
            // Here "en rollo": what follows the opening bracket is "en rollo)", and chopped drops
            // the closing one.
            const QString forma = t.rotulo.section('(', 1).chopped(1);
            // The space before the number and the X after it keep 16 from matching inside 116 or
            // 160.
            EXPECT_TRUE(nombrado(nombres, {tubo, forma, QString(" %1X").arg(d)}))
                << t.rotulo.toStdString();
        }
        for (const char* pieza : {"CODO", "TE IGUAL", "LLAVE DE PASO"})
            EXPECT_TRUE(nombrado(nombres, {pieza, QString(" %1 MM").arg(d)})) << pieza;
    }
    EXPECT_TRUE(nombrado(nombres, {"COLECTOR"}));
    for (const QString& ref :
         columna("select ref_material from Materiales where ref_material like 'P%'")) {
        EXPECT_EQ(ref.size(), 12) << ref.toStdString();
        comprobar_completo(ref);
    }
}

// Every PE-Xc pipe the design offers, in each roll and barrier its roll step offers.
TEST_F(Catalogo, EveryPexcPipeOfTheDesignHasItsArticles) {
    const auto tubos = bd::filas(
        datos(), "select denom, diametro_ext from Tubos where denom like '%PE-Xc%' order by denom");
    ASSERT_EQ(tubos.size(), 2u);
    const QStringList nombres = columna("select material from Materiales");
    for (const QSqlRecord& t : tubos) {
        const QString denom = t.value(0).toString();
        SCOPED_TRACE(denom.toStdString());
        const OfertaRollo o = oferta_rollo(grupo_rollo(denom));
        for (const int rollo : {o.primera, o.segunda})
            for (const bool evoh : {false, true}) {
                int hallados = 0;
                // The EVOH condition is an equality, so the plain article is found only among
                // names without the word; otherwise the barrier pipe would be counted for both.
                for (const QString& n : nombres)
                    if (n.contains("PE-Xc", Qt::CaseInsensitive) &&
                        n.contains(QString(" %1X").arg(t.value(1).toInt())) &&
                        n.contains(QString("ROLLO %1 M").arg(rollo)) && n.contains("EVOH") == evoh)
                        ++hallados;
                // Exactly one: two articles matching the same pipe, length and barrier fail the
                // test just as a missing one does.
                EXPECT_EQ(hallados, 1) << rollo << (evoh ? " EVOH" : "");
            }
    }
    for (const QString& ref :
         columna("select ref_material from Materiales where material like '%PE-Xc%'")) {
        // Digits alone keep these out of the query for references beginning with P, which is for
        // plumbing.
        EXPECT_TRUE(QRegularExpression("^\\d{12}$").match(ref).hasMatch()) << ref.toStdString();
        comprobar_completo(ref);
    }
}

// Guards against a column added or moved, which would shift the values of any statement that goes
// by position. Columns 4 to 6 are counted but their names are not checked.
TEST_F(Catalogo, TheColumnsKeepTheirOrder) {
    const QSqlRecord r = bd::conexion(materiales()).record("Materiales");
    ASSERT_EQ(r.count(), 9);
    EXPECT_EQ(r.fieldName(0), "ref_material");
    EXPECT_EQ(r.fieldName(1), "material");
    EXPECT_EQ(r.fieldName(2), "Precio_un");
    EXPECT_EQ(r.fieldName(3), "texto_comercial");
    EXPECT_EQ(r.fieldName(7), "suministro");
    EXPECT_EQ(r.fieldName(8), "unidad");
}

TEST_F(Catalogo, OnlyTheFourBoxesCarryTheSizeMarks) {
    const QStringList cajas = {"581729002605", "581729002606", "581729002607", "581729002608"};
    const QStringList marcas = {"550", "750", "950", "1150"};
    for (const QSqlRecord& f :
         bd::filas(materiales(), "select ref_material, material from Materiales")) {
        const QString ref = f.value(0).toString();
        const QString nombre = f.value(1).toString();
        QStringList llevadas;
        // No mark is contained in another, so a box can carry its own without matching a second:
        // 581729002608 must give 1150 and nothing else.
        for (const QString& m : marcas)
            if (nombre.contains(m)) llevadas << m;
        const int i = cajas.indexOf(ref);
        if (i < 0)
            EXPECT_TRUE(llevadas.isEmpty()) << nombre.toStdString();
        else
            EXPECT_EQ(llevadas, QStringList{marcas[i]}) << nombre.toStdString();
    }
}

TEST_F(Catalogo, SuppliesOfThePartsAndTheTwoFixedBoards) {
    const struct {
        const char* ref;
        double suministro;
    } casos[] = {{"583912052207", 200},
                 {"583912067190", 500},
                 {"581704000315", 20},
                 {"730519000059", 10.08},
                 {"581729001236", 120}};
    for (const auto& c : casos)
        EXPECT_EQ(buscar_articulo(materiales(), c.ref)->suministro, c.suministro) << c.ref;
    Articulo a = *buscar_articulo(materiales(), "730519000041");
    a.suministro = 99;
    // For these two references the fixed supply wins over the article's own 99; for the clip,
    // tried last, the 99 is returned.
    EXPECT_EQ(suministro_minimo(a), 15.68);
    a.ref_material = "730519000058";
    EXPECT_EQ(suministro_minimo(a), 8.96);
    a.ref_material = "581729002144";
    EXPECT_EQ(suministro_minimo(a), 99);
}

// No trimming and no partial match: a leading space or a missing last digit finds nothing, and so
// does an empty reference.
TEST_F(Catalogo, TheLookupComparesTheReferenceExactly) {
    EXPECT_TRUE(buscar_articulo(materiales(), "581729002144"));
    EXPECT_FALSE(buscar_articulo(materiales(), " 581729002144"));
    EXPECT_FALSE(buscar_articulo(materiales(), "58172900214"));
    EXPECT_FALSE(buscar_articulo(materiales(), ""));
}

// Needs no database, so it is a plain TEST. Reference, name and price are required, supply and
// unit may be empty; the price runs from 0 to 1.000.000, both included, and either a point or a
// comma serves as decimal mark.
TEST(ComprobarArticulo, EachRuleNamesItsBox) {
    const struct {
        ArticuloTecleado a;
        CampoArticulo campo;
    } casos[] = {
        {{"1", "A", "", "0", "", ""}, CampoArticulo::ninguno},
        {{"1", "A", "", "12.5", "2,5", "UD"}, CampoArticulo::ninguno},
        {{" ", "A", "", "1", "", ""}, CampoArticulo::referencia},
        {{"1", "", "", "1", "", ""}, CampoArticulo::material},
        {{"1", "A", "", "", "", ""}, CampoArticulo::precio},
        {{"1", "A", "", "-1", "", ""}, CampoArticulo::precio},
        {{"1", "A", "", "x", "", ""}, CampoArticulo::precio},
        {{"1", "A", "", "1000000", "", ""}, CampoArticulo::ninguno},
        {{"1", "A", "", "1000001", "", ""}, CampoArticulo::precio},
        {{"1", "A", "", "1e300", "", ""}, CampoArticulo::precio},
        {{"1", "A", "", "1", "-2", ""}, CampoArticulo::suministro},
        {{"1", "A", "", "1", "caja", ""}, CampoArticulo::suministro},
    };
    for (const auto& c : casos) {
        const ComprobacionArticulo r = comprobar_articulo(c.a);
        EXPECT_EQ(r.campo, c.campo)
            << c.a.precio.toStdString() << "/" << c.a.suministro.toStdString();
        // A message comes exactly when a box is named.
        EXPECT_EQ(r.mensaje.isEmpty(), c.campo == CampoArticulo::ninguno);
    }
}

TEST_F(Catalogo, ModifyRoundsTheSupplyToEvenAndANewArticleKeepsItAsTyped) {
    // 2,5 and 3,5 lie halfway: 2 and 4 show rounding to even, where rounding halves up would give
    // 3 and 4.
    for (const auto& [tecleado_, guardado] :
         {std::pair{"2,5", 2.0}, {"3,5", 4.0}, {"15,68", 16.0}}) {
        // Read again on each pass, because the save refuses a row that differs from the one read,
        // and the pass before has just changed it.
        const Articulo leido = *buscar_articulo(materiales(), "581729002144");
        ArticuloTecleado t{leido.ref_material, "Grapa", "Texto", "12.5", tecleado_, "UD"};
        guardar_cambios_articulo(materiales(), t, leido);
        const Articulo a = *buscar_articulo(materiales(), "581729002144");
        EXPECT_EQ(a.suministro, guardado) << tecleado_;
        EXPECT_EQ(a.precio_un, 12.5);
        // Stored as a number, not as text.
        EXPECT_EQ(bd::valor(materiales(),
                            "select typeof(suministro) || typeof(Precio_un) from Materiales "
                            "where ref_material = '581729002144'")
                      .toString(),
                  "realreal");
    }
    guardar_articulo_nuevo(materiales(), tecleado("X1", "15,68"));
    EXPECT_EQ(buscar_articulo(materiales(), "X1")->suministro, 15.68);
    // An empty supply is accepted and reads back as no value.
    guardar_articulo_nuevo(materiales(), tecleado("X2", ""));
    EXPECT_FALSE(buscar_articulo(materiales(), "X2")->suministro);
}

TEST_F(Catalogo, ATakenReferenceAndAStaleRowAreRefused) {
    try {
        guardar_articulo_nuevo(materiales(), tecleado("581729002144"));
        // Reached only if the save did not throw.
        FAIL();
    } catch (const bd::ErrorBd& e) {
        EXPECT_EQ(e.aviso(), kReferenciaExistente);
    }
    EXPECT_NE(buscar_articulo(materiales(), "581729002144")->material, "Art. 581729002144");
    const Articulo leido = *buscar_articulo(materiales(), "581729002144");
    // Stands for a change made by someone else after the row was read. The refused save must leave
    // this 7 and not the typed 3,5.
    bd::ejecutar(materiales(),
                 "update Materiales set Precio_un = 7 where ref_material = "
                 "'581729002144'");
    EXPECT_THROW(guardar_cambios_articulo(materiales(), tecleado("581729002144"), leido),
                 bd::ErrorConcurrencia);
    EXPECT_EQ(buscar_articulo(materiales(), "581729002144")->precio_un, 7);
}

TEST_F(Catalogo, FiltersFindQuotesPercentAndUnderscoreLiterally) {
    guardar_articulo_nuevo(materiales(), tecleado("AB'C"));
    guardar_articulo_nuevo(materiales(), tecleado("A%_D"));
    bd::ejecutar(materiales(),
                 "update Materiales set material = 'Válvula 50% rápida' "
                 "where ref_material = 'A%_D'");
    // The text is bound to the query as typed; the handling of wildcards is left to sql_catalogo.
    auto refs = [&](FiltroCatalogo f, const QString& texto) {
        QStringList r;
        for (const QSqlRecord& fila : bd::filas(materiales(), sql_catalogo(f), {texto}))
            r << fila.value("ref_material").toString();
        return r;
    };
    EXPECT_EQ(refs(FiltroCatalogo::referencia, "'"), QStringList{"AB'C"});
    // As a LIKE pattern %_ would match every reference of at least one character; taken literally
    // it is found in one.
    EXPECT_EQ(refs(FiltroCatalogo::referencia, "%_"), QStringList{"A%_D"});
    EXPECT_TRUE(refs(FiltroCatalogo::referencia, "_").contains("A%_D"));
    EXPECT_EQ(refs(FiltroCatalogo::referencia, "_").size(), 1);
    // Finds "Válvula 50% rápida": the search passes over case and accents.
    EXPECT_EQ(refs(FiltroCatalogo::descripcion, "VALVULA 50%"), QStringList{"A%_D"});
    EXPECT_TRUE(refs(FiltroCatalogo::referencia, "zzz").isEmpty());
    EXPECT_EQ(refs(FiltroCatalogo::referencia, "58172900340").size(), 8);  // 3402 ... 3409
}

TEST_F(Catalogo, DeletingAnArticleLeavesBudgetLinesAlone) {
    bd::ejecutar(datos(),
                 "insert into Presupuestos (id_presupuesto, num_proyecto, pos, "
                 "referencia_material, material, cantidad, un_venta, precio_un, total_pvp) "
                 "values (1, 'P', 10, '581729002144', 'Grapa', 2, 'UD', 1, 2)");
    // Budget lines hold their own copy of the name and live in the other database, so deleting the
    // article does not reach them.
    eliminar_articulo(materiales(), "581729002144");
    EXPECT_FALSE(buscar_articulo(materiales(), "581729002144"));
    EXPECT_EQ(bd::valor(datos(), "select material from Presupuestos").toString(), "Grapa");
}

}  // namespace
}  // namespace calvidro
