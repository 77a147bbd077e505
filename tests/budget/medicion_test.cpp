#include "budget/medicion.h"

#include <gtest/gtest.h>

#include <QSqlRecord>
#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

#include "data/bd.h"
#include "data/estado.h"
#include "support/entorno.h"

namespace calvidro {
namespace {

// The boxes of a take-off, recorded.
class AvisosAnotados final : public Avisos {
  public:
    // The hook runs after the text is stored and before control returns to the take-off, so it
    // sees the database exactly as it stands while the user would be reading the box.
    void advertencia(const QString& texto, const QString& titulo) override {
        textos.push_back(texto);
        titulos.push_back(titulo);
        if (al_avisar) al_avisar();
    }
    // Answered from the script; a box past it stops the take-off instead of asking again.
    std::optional<QString> entrada(const QString& texto, const QString&, const QString&) override {
        // The question is logged before the script is checked, so even a question that ends in the
        // exception is counted. Answers are consumed front to back, one per box.
        preguntas.push_back(texto);
        if (respuestas.empty()) throw std::runtime_error("input box without a scripted answer");
        const std::optional<QString> r = respuestas.front();
        respuestas.pop_front();
        return r;
    }
    std::vector<QString> textos;
    std::vector<QString> titulos;
    std::vector<QString> preguntas;
    // A cancelled box and an empty answer differ: std::nullopt ends the calculation, while an
    // empty string is an answer that gets rejected and asked again.
    std::deque<std::optional<QString>> respuestas;  // nothing: the box cancelled
    std::function<void()> al_avisar;                // what the test looks at when warned
};

// Builds the expected warning for a pipe without article. The tests compare it whole, so a change
// to the wording in the take-off has to be repeated here. An empty pipe name gives the generic
// phrase instead of empty quotation marks.
QString aviso_tubo(const QString& tubo) {
    return "Ningún artículo de la tarifa corresponde " +
           (tubo.isEmpty() ? QString("al tubo del proyecto") : "a «" + tubo + "»") +
           " en su diámetro, rollo y barrera: la línea del tubo queda sin precio. Añada su "
           "artículo desde la tarifa si desea valorarlo.";
}

// A small catalogue of our own: the articles of the rules with round prices.
class Medicion : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        // The catalogue the base fixture supplies is emptied first, so a missing reference really
        // is missing and no expected total depends on delivered prices.
        bd::ejecutar(materiales(), "delete from Materiales");
        // Several prices are 10.125 on purpose: it is exact in binary, so 3 × 10.125 = 30.375 is a
        // true half cent and shows whether a line rounds its total or keeps the plain product.
        for (const auto& [ref, nombre, precio, unidad] :
             std::vector<std::tuple<const char*, const char*, double, const char*>>{
                 {"583912052207", "Tubo 16 rollo 200", 1, "M"},
                 {"583912052284", "Tubo 16 rollo 650", 1, "M"},
                 {"583912067133", "Tubo 20 rollo 240", 2, "M"},
                 {"583912067190", "Tubo 20 rollo 500", 2, "M"},
                 {"900000000101", "PE-Xc 16 rollo 200", 0.85, "M"},
                 {"900000000102", "PE-Xc 16 rollo 600", 0.85, "M"},
                 {"900000000103", "PE-Xc EVOH 16 rollo 200", 0.98, "M"},
                 {"900000000104", "PE-Xc EVOH 16 rollo 600", 0.98, "M"},
                 {"900000000105", "PE-Xc 20 rollo 200", 1.12, "M"},
                 {"900000000106", "PE-Xc 20 rollo 600", 1.12, "M"},
                 {"900000000107", "PE-Xc EVOH 20 rollo 200", 1.29, "M"},
                 {"900000000108", "PE-Xc EVOH 20 rollo 600", 1.29, "M"},
                 {"581704000315", "Placa lisa 26", 3, "M²"},
                 {"730588003308", "Placa lisa 25", 3, "M²"},
                 {"581729000467", "Placa lisa 30 rollo", 3, "M²"},
                 {"730588003314", "Placa lisa 30", 3, "M²"},
                 {"730588003329", "Placa lisa 44", 3, "M²"},
                 {"730519000041", "Nopas 13", 4, "M²"},
                 {"730519000059", "Nopas 27", 4, "M²"},
                 {"730519000077", "Nopas 44", 4, "M²"},
                 {"730523000063", "Treska 27", 4, "M²"},
                 {"730523000081", "Treska 45", 4, "M²"},
                 {"581729002144", "Grapa", 0.05, "UD"},
                 {"581729000902", "Banda y film", 1, "M²"},
                 {"730506004472", "Aditivo", 10, "UD"},
                 {"581729003410", "Colector acero 10", 100, "UD"},
                 {"581729003412", "Colector acero 12", 120, "UD"},
                 {"581729003408", "Colector acero 8", 80, "UD"},
                 {"581729003413", "Colector acero 13", 130, "UD"},
                 {"581729003414", "Colector acero 14", 140, "UD"},
                 {"736640203316", "Cuerpo plástico", 20, "UD"},
                 {"736640203334", "Módulo salida", 5, "UD"},
                 {"736640203325", "Colector plástico", 10.125, "UD"},
                 {"581729002605", "Caja 1", 30, "UD"},
                 {"581729002606", "Caja 2", 40, "UD"},
                 {"581729002607", "Caja 3", 10.125, "UD"},
                 {"581729002608", "Caja 4", 60, "UD"},
                 {"581729003117", "Marco caja 4", 6, "UD"},
                 {"581729001755", "Terminal 16", 1, "UD"},
                 {"581729001790", "Terminal 20", 1.5, "UD"},
                 {"736640104788", "Casquillo K-DURA 16", 0.5, "UD"},
                 {"730506004596", "Casquillo", 0.4, "UD"},
                 {"738170000052", "Separador", 200, "UD"},
                 {"738170105170", "Grupo frío calor", 900, "UD"},
                 {"738170104903", "Grupo frío calor, kit", 150, "UD"},
                 {"736640104755", "Bomba 25-80", 250, "UD"},
                 {"736640104756", "Bomba 25-100", 300, "UD"},
                 {"581729003470", "Válvulas esfera acero", 12, "UD"},
                 {"736640203326", "Válvulas esfera plástico", 11, "UD"},
                 {"736640001407", "Termostato", 40, "UD"},
                 {"736640001429", "Cronotermostato", 90, "UD"},
                 {"736640071530", "Válvula de zona", 10.125, "UD"},
                 {"736640078264", "Actuador final de carrera", 35, "UD"},
                 {"581729002530", "Actuador 230 V", 22, "UD"},
                 {"581729002684", "Módulo NX5", 70, "UD"},
                 {"581729003521", "Módulo maestro", 80, "UD"},
                 {"581729003522", "Módulo de extensión", 60, "UD"},
                 {"581729003523", "Termostato sin cables", 45, "UD"},
                 {"581729003524", "Módulo de internet", 95, "UD"},
             })
            articulo(ref, nombre, precio, unidad);
        // Defaults shared by the tests: the pipe line comes to 3 × 200 = 600 m, the clip line to
        // 2000 and the band and film line to 100. The board and the additive start from the 95 m²
        // of heated area. A test that changes a field affects its own later calculations, but not
        // other tests, as each gets a new fixture.
        d.n_rollos = 3;
        d.longitud_rollo = 200;
        d.superficie_calefactada = 95;
        d.cantidad_grapas = 2000;
        d.cantidad_superficie_25 = 100;
    }
    // Deletes the reference before inserting it, so a test can call this again to change the price
    // of an article that SetUp has already loaded.
    void articulo(const QString& ref, const QString& nombre, double precio,
                  const QString& unidad = "UD") {
        bd::ejecutar(materiales(), "delete from Materiales where ref_material = ?", {ref});
        bd::ejecutar(materiales(),
                     "insert into Materiales (ref_material, material, Precio_un, unidad) "
                     "values (?, ?, ?, ?)",
                     {ref, nombre, precio, unidad});
    }
    // Replaces the project's row, so a loop can store one case after another under the same
    // number. The QVariant parameters allow NULL to be stored, which several cases need to tell
    // apart from an empty string or a zero. The roll length here helps choose the article; the
    // metres come from the input data.
    void proyecto(const QString& num, const QVariant& tipo, const QVariant& placa,
                  const QVariant& tubo = "Tubo ZORV K-DURA S5 16mm.", const QVariant& rollo = 200,
                  const QVariant& evoh = 0) {
        bd::ejecutar(datos(), "delete from DatosProyecto where num_proyecto = ?", {num});
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, tipoproyecto, tipo_placa, "
                     "tipo_tubo_proy, tipo_rollo_tubo, evoh) values (?, ?, ?, ?, ?, ?)",
                     {num, tipo, placa, tubo, rollo, evoh});
    }
    // An earlier budget line with neither reference nor quantity, so resumen() shows it as "10
    // 0", with two spaces around the empty reference. That string is how tests recognise that the
    // old budget is still there.
    void linea_vieja(int id, const QString& num, int pos) {
        bd::ejecutar(datos(),
                     "insert into Presupuestos (id_presupuesto, num_proyecto, pos, material, "
                     "total_pvp) values (?, ?, ?, 'Vieja', 1)",
                     {id, num, pos});
    }
    // Adds one collector per number given, all on floor 0 and numbered from 1. The numbering
    // restarts at each call, so a test should list its collectors in a single call.
    void colectores(std::initializer_list<int> salidas) {
        int ncol = 0;
        for (int n : salidas)
            bd::ejecutar(datos(),
                         "insert into Temporal_Colectores (n_salidas, planta, ncol) "
                         "values (?, 0, ?)",
                         {n, ++ncol});
    }
    // Without borrar the project's existing lines are not asked to be replaced, so tests that
    // calculate repeatedly clear the table themselves. The last argument supplies the lines of the
    // thin system and is empty by default.
    ResultadoMedicion calcular(const QString& num = "P", bool borrar = false,
                               const MedicionVelquora& vq = {}) {
        return calcular_materiales_nuevos(datos(), materiales(), num, d, avisos, borrar, vq);
    }
    std::vector<QSqlRecord> lineas(const QString& num = "P") {
        return bd::filas(datos(), "select * from Presupuestos where num_proyecto = ? order by pos",
                         {num});
    }
    // "pos ref cantidad" of each line.
    QStringList resumen(const QString& num = "P") {
        // Positions rise in tens from 10, so mid(n) on this list drops the lines up to position 10
        // × n. Tests use it to skip the part they are not about.
        QStringList r;
        for (const QSqlRecord& f : lineas(num))
            r << QString("%1 %2 %3")
                     .arg(f.value("pos").toInt())
                     .arg(f.value("referencia_material").toString())
                     .arg(f.value("cantidad").toDouble());
        return r;
    }

    DatosMedicion d;
    AvisosAnotados avisos;
};

// A whole project at once. The five collectors have 4 × 10 + 12 = 52 outlets, which gives 52
// actuators and 2 × 52 = 104 sleeves, one per pipe end. The terminals come to 110 rather than 104.
// The five boxes are of one model, since 10 and 12 outlets share it, and the scripted answer "5"
// becomes the thermostat quantity.
TEST_F(Medicion, TheReferenceProject) {
    proyecto("P", "PSR", "ZORV PLACA LISA 25");
    colectores({10, 10, 10, 10, 12});
    d.tipo_colector = "ACERO";
    d.tipo_regulacion = 1;
    avisos.respuestas = {"5"};
    const ResultadoMedicion r = calcular();
    EXPECT_TRUE(r.calculado);
    EXPECT_EQ(resumen(),
              QStringList({"10 583912052207 600", "20 730588003308 102", "30 581729002144 2000",
                           "40 581729000902 100", "50 730506004472 1", "60 581729003410 4",
                           "70 581729003412 1", "80 581729002607 5", "90 581729001755 110",
                           "100 736640104788 104", "110 581729003470 5", "120 736640001407 5",
                           "130 581729002530 52", "140 581729002684 5"}));
    EXPECT_TRUE(avisos.textos.empty());
    EXPECT_EQ(avisos.preguntas.size(), 1u);
    for (const QSqlRecord& f : lineas()) {
        EXPECT_EQ(f.value("id_presupuesto").toInt(), 1);
        EXPECT_EQ(f.value("variante").toString(), "");
        // toString() gives an empty string for NULL as well, so the check above cannot tell the
        // two apart; this one requires a stored empty string.
        EXPECT_FALSE(f.value("variante").isNull());
        EXPECT_EQ(f.value("dto").toDouble(), 0);
        EXPECT_TRUE(f.value("texto_dto").isNull());
        EXPECT_FALSE(f.value("material").isNull());
    }
    const QSqlRecord tubo = lineas()[0];
    EXPECT_EQ(tubo.value("material").toString(), "Tubo 16 rollo 200");
    EXPECT_EQ(tubo.value("un_venta").toString(), "M");
    EXPECT_EQ(tubo.value("precio_un").toDouble(), 1);
    // In a list without gaps, the record at index i has position 10 × (i + 1), so index 7 is the
    // box line at 80. Rounding would have turned 50.625 into 50.62, which is why the exact value
    // is tested.
    EXPECT_EQ(tubo.value("total_pvp").toDouble(), 600);
    // The box of 10 to 14 outlets at 10,125: 5 boxes, the plain product.
    EXPECT_DOUBLE_EQ(lineas()[7].value("total_pvp").toDouble(), 50.625);
    // The next free position is the last one plus ten: 140 + 10.
    EXPECT_EQ(r.siguiente_pos, 150);
}

TEST_F(Medicion, TheNewIdFollowsTheWholeTableAfterTheOldLinesAreGone) {
    proyecto("P", "PSR", "ZORV PLACA LISA 25");
    EXPECT_EQ(calcular().id_presupuesto, 1);
    // Other budgets up to 7; the project's own old lines carried 9.
    bd::ejecutar(datos(), "delete from Presupuestos");
    // The highest id left once P's lines are gone is 7, so the new budget gets 8. Taking the id
    // before deleting would give 10, and looking at P's lines alone would not give 8 either.
    linea_vieja(7, "OTRO", 10);
    linea_vieja(3, "OTRO2", 10);
    linea_vieja(9, "P", 10);
    linea_vieja(9, "P", 20);
    const ResultadoMedicion r = calcular("P", true);
    EXPECT_EQ(r.id_presupuesto, 8);
    // Seven is the count for a smooth board with no collectors: pipe, board, clips, band and film,
    // additive, terminals and sleeves. The last two are written even with quantity 0.
    EXPECT_EQ(lineas().size(), 7u);
    for (const QSqlRecord& f : lineas()) EXPECT_EQ(f.value("id_presupuesto").toInt(), 8);
    EXPECT_EQ(lineas("OTRO").size(), 1u);
}

// The pipe's article by its name, roll length and, for PE-Xc, the oxygen barrier the roll
// step stored with them.
TEST_F(Medicion, PipeArticleByStoredPipeRollLengthAndBarrier) {
    const QString k16 = "Tubo ZORV K-DURA S5 16mm.";
    const QString k20 = "Tubo ZORV K-DURA S5 20mm.";
    const QString p16 = "Tubo ZORV PE-Xc 16mm.";
    const QString p20 = "Tubo ZORV PE-Xc 20mm.";
    const struct {
        QVariant tubo;
        QVariant rollo;
        QVariant evoh;
        int n_rollos, longitud;
        const char* ref;  // empty: no article
        double cantidad;
        double total;
    } casos[] = {
        {k16, 200, 0, 3, 200, "583912052207", 600, 600},
        {k16, 650, 1, 1, 650, "583912052284", 650, 650},
        {k20, 240, QVariant(), 1, 240, "583912067133", 240, 480},
        {k20, 500, 0, 2, 500, "583912067190", 1000, 2000},
        {k16, 240, 0, 2, 240, "", 480, 0},
        {p16, 200, 0, 3, 200, "900000000101", 600, 510},
        {p16, 600, 0, 1, 600, "900000000102", 600, 510},
        {p16, 200, 1, 2, 200, "900000000103", 400, 392},
        {p16, 600, 1, 1, 600, "900000000104", 600, 588},
        {p20, 200, 0, 1, 200, "900000000105", 200, 224},
        {p20, 600, 0, 2, 600, "900000000106", 1200, 1344},
        {p20, 200, 1, 1, 200, "900000000107", 200, 258},
        {p20, 600, 1, 1, 600, "900000000108", 600, 774},
        {p16, 650, 0, 1, 650, "", 650, 0},
        {p20, 600, QVariant(), 1, 600, "", 600, 0},
        {"Tubo propio 18mm.", 200, 0, 3, 200, "", 600, 0},
        {"", 200, 0, 3, 200, "", 600, 0},
        {"tubo zorv k-dura s5 16mm.", 200, 0, 3, 200, "", 600, 0},
        {k16 + " ", 200, 0, 3, 200, "", 600, 0},
        {k16, QVariant(), 0, 3, 200, "", 600, 0},
        {k16, 200, 0, 0, 200, "583912052207", 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tubo.toString().toStdString() + " " + c.rollo.toString().toStdString() +
                     " " + c.evoh.toString().toStdString());
        // calcular() runs here without borrar, so the lines of the previous case have to be
        // removed by hand, and the recorded warnings with them.
        bd::ejecutar(datos(), "delete from Presupuestos");
        avisos.textos.clear();
        proyecto("P", "PSR", "ZORV PLACA LISA 25", c.tubo, c.rollo, c.evoh);
        // The quantity is rolls times length from the input data: 2 rolls of 200 m are 400 m, and
        // at 0.98 that makes 392.
        d.n_rollos = c.n_rollos;
        d.longitud_rollo = c.longitud;
        calcular();
        const auto l = lineas();
        ASSERT_GE(l.size(), 2u);
        EXPECT_EQ(l[0].value("pos").toInt(), 10);
        EXPECT_EQ(l[0].value("cantidad").toDouble(), c.cantidad);
        if (*c.ref) {
            EXPECT_EQ(l[0].value("referencia_material").toString(), c.ref);
            EXPECT_EQ(l[0].value("un_venta").toString(), "M");
            EXPECT_DOUBLE_EQ(l[0].value("total_pvp").toDouble(), c.total);
            EXPECT_TRUE(avisos.textos.empty());
        } else {
            // The line keeps its place with the pipe's name, and the user is told.
            const QString tubo = c.tubo.toString();
            EXPECT_EQ(l[0].value("material").toString(), tubo);
            // A project with an empty pipe name gets NULL as material, not an empty string;
            // comparing the text alone would accept both.
            EXPECT_EQ(l[0].value("material").isNull(), tubo.isEmpty());
            for (const char* campo : {"referencia_material", "precio_un", "total_pvp"})
                EXPECT_TRUE(l[0].value(campo).isNull()) << campo;
            EXPECT_EQ(l[0].value("un_venta").toString(), "M");  // metres, as every pipe line
            EXPECT_EQ(avisos.textos, std::vector<QString>({aviso_tubo(tubo)}));
        }
        // The board staying at 20 proves that the pipe line occupies position 10 even when nothing
        // prices it.
        EXPECT_EQ(l[1].value("pos").toInt(), 20);
    }
}

// A pipe whose article the catalogue lacks (one made before it was delivered, or the user
// deleted it) keeps its reference, the pipe's own name and its unit; the missing article is
// told as every other.
TEST_F(Medicion, APipeWhoseArticleIsMissingKeepsItsNameAndUnit) {
    const struct {
        const char* tubo;
        int rollo, evoh;
        const char* ref;
    } casos[] = {
        {"Tubo ZORV PE-Xc 16mm.", 200, 0, "900000000101"},
        {"Tubo ZORV PE-Xc 20mm.", 600, 1, "900000000108"},
        {"Tubo ZORV K-DURA S5 16mm.", 200, 0, "583912052207"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ref);
        bd::ejecutar(datos(), "delete from Presupuestos");
        avisos.textos.clear();
        // Articles deleted by earlier cases stay deleted, since SetUp runs once per test. Each
        // case uses a different reference, so the list of absentees still holds just one.
        bd::ejecutar(materiales(), "delete from Materiales where ref_material = ?", {c.ref});
        proyecto("P", "PSR", "ZORV PLACA LISA 25", c.tubo, c.rollo, c.evoh);
        const ResultadoMedicion r = calcular();
        EXPECT_EQ(r.ausentes, QStringList({c.ref}));
        ASSERT_EQ(avisos.textos.size(), 1u);
        EXPECT_TRUE(avisos.textos[0].endsWith(
            "Estos artículos no están en la tarifa: sus líneas quedan sin precio. "
            "Añádalos desde la tarifa si desea valorarlos.\n" +
            QString(c.ref)));
        const auto l = lineas();
        ASSERT_EQ(l.size(), 7u);
        EXPECT_EQ(l[0].value("pos").toInt(), 10);
        EXPECT_EQ(l[0].value("referencia_material").toString(), c.ref);
        EXPECT_EQ(l[0].value("material").toString(), c.tubo);
        EXPECT_EQ(l[0].value("un_venta").toString(), "M");
        // The second case stores a roll length of 600, which selects the article, but the metres
        // still come from the unchanged input data: 3 × 200 = 600.
        EXPECT_EQ(l[0].value("cantidad").toDouble(), 600);
        for (const char* campo : {"precio_un", "total_pvp"})
            EXPECT_TRUE(l[0].value(campo).isNull()) << campo;
    }
}

// The catalogue a new installation gets prices a PE-Xc house: 600 m of the 16 mm pipe
// without barrier, in one roll of 600 m.
using MedicionCatalogoEntregado = prueba::ConBaseDeDatos;
TEST_F(MedicionCatalogoEntregado, APexcPipeIsPriced) {
    bd::ejecutar(datos(),
                 "insert into DatosProyecto (num_proyecto, tipoproyecto, tipo_placa, "
                 "tipo_tubo_proy, tipo_rollo_tubo, evoh) values ('P', 'PSR', "
                 "'ZORV PLACA LISA 25', 'Tubo ZORV PE-Xc 16mm.', 600, 0)");
    DatosMedicion d;
    d.n_rollos = 1;
    d.longitud_rollo = 600;
    d.superficie_calefactada = 95;
    AvisosAnotados avisos;
    ASSERT_TRUE(calcular_materiales_nuevos(datos(), materiales(), "P", d, avisos, false).calculado);
    // The streamed message is evaluated on failure alone, so front() is not called on an empty
    // list when the test passes.
    EXPECT_TRUE(avisos.textos.empty()) << avisos.textos.front().toStdString();
    const QSqlRecord tubo = bd::filas(datos(), "select * from Presupuestos order by pos").at(0);
    EXPECT_EQ(tubo.value("pos").toInt(), 10);
    EXPECT_EQ(tubo.value("referencia_material").toString(), "900000000102");
    EXPECT_EQ(tubo.value("material").toString(), "TUBO ZORV PE-Xc 16X2,0 MM ROLLO 600 M");
    EXPECT_EQ(tubo.value("un_venta").toString(), "M");
    // One roll of 600 m at the delivered price of 0.85 per metre. A change of that price in the
    // delivered catalogue has to be carried over here.
    EXPECT_DOUBLE_EQ(tubo.value("total_pvp").toDouble(), 510);
}

// A pipe without article and an article the catalogue lacks: one warning, before the old
// lines are replaced; the pipe's line keeps its place and carries the pipe's name.
TEST_F(Medicion, LinesWithoutPriceAreToldOnceBeforeAnythingIsWritten) {
    bd::ejecutar(materiales(), "delete from Materiales where ref_material = '730506004472'");
    proyecto("P", "PSR", "ZORV PLACA LISA 25", "Tubo propio 18mm.");
    linea_vieja(4, "P", 10);
    std::vector<QStringList> al_avisar;
    // Takes a snapshot of the budget table at the moment of the warning. Since borrar is true,
    // finding the old line still there proves that the deletion comes after the box.
    avisos.al_avisar = [&] { al_avisar.push_back(resumen()); };
    const ResultadoMedicion r = calcular("P", true);
    EXPECT_TRUE(r.calculado);
    EXPECT_EQ(avisos.textos,
              std::vector<QString>({aviso_tubo("Tubo propio 18mm.") +
                                    "\n\nEstos artículos no están en la tarifa: sus líneas "
                                    "quedan sin precio. Añádalos desde la tarifa si "
                                    "desea valorarlos.\n730506004472"}));
    // One title means one box: the unmatched pipe and the missing article are joined into a single
    // text, the pipe first, separated by a blank line.
    EXPECT_EQ(avisos.titulos, std::vector<QString>({"Presupuesto"}));
    EXPECT_EQ(al_avisar, std::vector<QStringList>({{"10  0"}}));
    const auto l = lineas();
    ASSERT_EQ(l.size(), 7u);
    EXPECT_EQ(l[0].value("material").toString(), "Tubo propio 18mm.");
    EXPECT_EQ(l[0].value("cantidad").toDouble(), 600);
    EXPECT_TRUE(l[0].value("precio_un").isNull());
}

TEST_F(Medicion, BoardLineByExactNameWithItsOwnQuantity) {
    const struct {
        QVariant placa;
        double superficie;
        const char* ref;  // empty: no board line
        double cantidad;
    } casos[] = {
        {"ZORV PLACA LISA 30 ROLLO", 95, "581729000467", 100},
        {"ZORV PLACA LISA 30", 95, "730588003314", 105},
        {"ZORV PLACA NOPAS 27 DUNVEL", 100, "730519000059", 110.88},
        {"ZORV PLACA LISA 26", 0, "581704000315", 20},
        {"ZORV PLACA NOPAS 45 TRESKA", 100, "730523000081", 116.16},
        // A project with no board at all has no board line.
        {QVariant(), 100, "", 0},
        {"", 100, "", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.placa.toString().toStdString());
        bd::ejecutar(datos(), "delete from Presupuestos");
        proyecto("P", "PSR", c.placa);
        d.superficie_calefactada = c.superficie;
        calcular();
        const auto l = lineas();
        ASSERT_GE(l.size(), 2u);
        if (*c.ref) {
            EXPECT_EQ(l[1].value("referencia_material").toString(), c.ref);
            // Quantities such as 110.88 have no exact binary form, so they are compared with a
            // small tolerance.
            EXPECT_NEAR(l[1].value("cantidad").toDouble(), c.cantidad, 1e-9);
        } else {
            // Without a board the band and film line moves up to position 20, so neither a clip
            // line nor a gap is left between it and the pipe.
            EXPECT_EQ(l[1].value("referencia_material").toString(), "581729000902");
        }
        EXPECT_EQ(l[1].value("pos").toInt(), 20);
    }
    // The warnings are not cleared between cases, so this covers the whole loop, including the
    // projects without a board, which pass in silence.
    EXPECT_TRUE(avisos.textos.empty());
}

// Every board the pipe window offers (the board table) has its line after the pipe: priced
// by its article where the tariff has one, else by name and area without price, and told
// as such; a board named differently from the take-off's table is one without article.
TEST_F(Medicion, EveryBoardOfTheTableHasItsLinePricedOrToldWithoutArticle) {
    const auto aviso_placa = [](const QString& placa) {
        // It says how to price it: an article under the board's exact name.
        return "Ningún artículo de la tarifa corresponde a la placa «" + placa +
               "»: su línea queda sin precio. Para valorarla, la tarifa debe tener un artículo "
               "cuyo material se llame exactamente «" +
               placa +
               "», con las mismas mayúsculas, minúsculas y espacios (créelo o corríjalo con "
               "«Nuevo...» o «Modificar...» en la tarifa); después, calcule de nuevo el "
               "presupuesto.";
    };
    // Counts the boards without article, so that a board which loses its article, or gains one, is
    // noticed even though either branch below would accept it.
    int sin_articulo = 0;
    for (const QSqlRecord& f :
         bd::filas(datos(), "select tipo_placa from Placas where tipo_placa <> "
                            "'Sin placa aislante' order by tipo_placa")) {
        const QString placa = f.value(0).toString();
        SCOPED_TRACE(placa.toStdString());
        bd::ejecutar(datos(), "delete from Presupuestos");
        avisos.textos.clear();
        proyecto("P", "PSR", placa);
        d.superficie_calefactada = 100;
        calcular();
        const auto l = lineas();
        ASSERT_GE(l.size(), 2u);
        EXPECT_EQ(l[1].value("pos").toInt(), 20);
        EXPECT_GE(l[1].value("cantidad").toDouble(), 100);
        if (l[1].value("referencia_material").toString().isEmpty()) {
            ++sin_articulo;
            EXPECT_EQ(l[1].value("material").toString(), placa);
            EXPECT_EQ(l[1].value("un_venta").toString(), "M²");
            // Without an article the line carries the plain area, 100, with no increase of the
            // kind that gives 110.88 for a studded board of 27.
            EXPECT_EQ(l[1].value("cantidad").toDouble(), 100);
            EXPECT_TRUE(l[1].value("precio_un").isNull());
            EXPECT_EQ(avisos.textos, std::vector<QString>({aviso_placa(placa)}));
        } else {
            EXPECT_FALSE(l[1].value("precio_un").isNull());
            EXPECT_TRUE(avisos.textos.empty());
        }
    }
    EXPECT_EQ(sin_articulo, 8);  // KUV 26, NOPAS 16/17/20/21/26/32, ECO-TÉRMICA

    // An article the tariff holds under the board's exact name prices it.
    articulo("900000000201", "ZORV PLACA NOPAS 17 DUNVEL", 5, "M²");
    // The same name in lower case at another price is a decoy: a comparison that ignored case
    // could pick it and give 900 instead of 100 × 5 = 500.
    articulo("900000000202", "zorv placa nopas 17 dunvel", 9, "M²");
    bd::ejecutar(datos(), "delete from Presupuestos");
    avisos.textos.clear();
    proyecto("P", "PSR", "ZORV PLACA NOPAS 17 DUNVEL");
    calcular();
    EXPECT_EQ(resumen().mid(1, 2),
              QStringList({"20 900000000201 100", "30 581729000902 100"}));
    EXPECT_EQ(lineas()[1].value("total_pvp").toDouble(), 500);
    EXPECT_TRUE(avisos.textos.empty());

    // The pipe and the board without article: one warning naming both.
    bd::ejecutar(datos(), "delete from Presupuestos");
    proyecto("P", "PSR", "ZORV KUV 26", "Tubo propio 18mm.");
    calcular();
    EXPECT_EQ(avisos.textos.back(),
              aviso_tubo("Tubo propio 18mm.") + "\n\n" + aviso_placa("ZORV KUV 26"));
}

// This name is an explicit choice of no board and is warned about, unlike NULL or an empty name,
// which give no board line without a word. The warning does not stop the calculation: the other
// lines are written and numbered without a jump.
TEST_F(Medicion, NoBoardWarnsOnceAndLeavesNoGap) {
    proyecto("P", "PSR", "Sin placa aislante");
    calcular();
    ASSERT_EQ(avisos.textos.size(), 1u);
    EXPECT_EQ(avisos.textos[0],
              "No se ha seleccionado tipo de placa aislante. No se incluye en presupuesto");
    EXPECT_EQ(avisos.titulos[0], "Presupuesto");
    EXPECT_EQ(resumen(),
              QStringList({"10 583912052207 600", "20 581729000902 100", "30 730506004472 1",
                           "40 581729001755 0", "50 736640104788 0"}));
}

// The quantity grows in steps, not in proportion to the area: 250, 260 and 500 m² all give 2, then
// 750 and 1000 both give 4. Zero area gives 0. The function is called directly, so this test does
// not depend on any line being written.
TEST_F(Medicion, AdditiveByHeatedArea) {
    const std::pair<double, int> casos[] = {{0, 0},   {100, 1}, {250, 2},  {260, 2},
                                            {500, 2}, {750, 4}, {1000, 4}, {1250, 6}};
    for (const auto& [area, q] : casos) EXPECT_EQ(cantidad_aditivo(area), q) << area;
}

// The smooth board brings a clip line, the studded one does not, and the lines after it move up by
// ten. The 110.88 for 95 m² is the same as for 100 m² in the test of board quantities, so the
// board quantity goes in steps.
TEST_F(Medicion, ClipAreaAndAdditiveFollowTheBoard) {
    proyecto("P", "PSR", "ZORV PLACA LISA 44");
    calcular();
    EXPECT_EQ(resumen().mid(1),
              QStringList({"20 730588003329 100", "30 581729002144 2000", "40 581729000902 100",
                           "50 730506004472 1", "60 581729001755 0", "70 736640104788 0"}));
    bd::ejecutar(datos(), "delete from Presupuestos");
    proyecto("P", "PSR", "ZORV PLACA NOPAS 27 DUNVEL");
    calcular();
    EXPECT_EQ(resumen().mid(1),
              QStringList({"20 730519000059 110.88", "30 581729000902 100", "40 730506004472 1",
                           "50 581729001755 0", "60 736640104788 0"}));
}

TEST_F(Medicion, TotalsRoundHalvesToEvenExceptThePlainProducts) {
    // 0.125 is exact in binary, so this is a true tie: half to even gives 0.12, where rounding
    // halves up would give 0.13. It tells the two rules apart, which 30.375 cannot, as both make
    // it 30.38.
    articulo("730506004472", "Aditivo", 0.125);   // 1 unit: 0.125 -> 0.12
    articulo("581729002144", "Grapa", 0.045123);  // × 1000: three decimals kept
    articulo("581729000902", "Banda", 0.045123);  // × 100: 4.5123 -> 4.51
    proyecto("P", "PSR", "ZORV PLACA LISA 30 ROLLO");
    d.cantidad_grapas = 1000;
    calcular();
    const auto l = lineas();
    ASSERT_EQ(l.size(), 7u);
    // The clips keep 1000 × 0.045123 = 45.123 with its third decimal, while the next line, at the
    // same unit price, is cut to two. The order of the lines is pipe, board, clips, band and film,
    // additive.
    EXPECT_NEAR(l[2].value("total_pvp").toDouble(), 45.123, 1e-9);
    EXPECT_DOUBLE_EQ(l[3].value("total_pvp").toDouble(), 4.51);
    EXPECT_DOUBLE_EQ(l[4].value("total_pvp").toDouble(), 0.12);
}

TEST_F(Medicion, AFailureMidwayKeepsTheOldBudget) {
    proyecto("P", "PSR", "ZORV PLACA LISA 25");
    linea_vieja(4, "P", 10);
    linea_vieja(4, "P", 20);
    // The insert fails at the third line, when the old lines have been deleted and two new ones
    // written. raise(abort) undoes just the failing statement, so getting the old budget back
    // depends on the take-off rolling back its whole transaction.
    bd::ejecutar(datos(),
                 "create trigger falla before insert on Presupuestos when NEW.pos = 30 "
                 "begin select raise(abort, 'disco lleno'); end");
    EXPECT_THROW(calcular("P", true), bd::ErrorBd);
    const auto l = lineas();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].value("material").toString(), "Vieja");
    EXPECT_EQ(l[0].value("id_presupuesto").toInt(), 4);
}

TEST_F(Medicion, AMissingArticleKeepsItsLineAndIsListedOnce) {
    bd::ejecutar(materiales(),
                 "delete from Materiales where ref_material in "
                 "('730506004472', '730588003308')");
    proyecto("P", "PSR", "ZORV PLACA LISA 25");
    const ResultadoMedicion r = calcular();
    // The missing references follow the order of the lines, board at 20 before additive at 50, not
    // the order in which they were deleted above.
    EXPECT_EQ(r.ausentes, QStringList({"730588003308", "730506004472"}));
    ASSERT_EQ(avisos.textos.size(), 1u);
    EXPECT_TRUE(avisos.textos[0].contains("730588003308\n730506004472"));
    const auto l = lineas();
    ASSERT_EQ(l.size(), 7u);
    EXPECT_EQ(l[1].value("referencia_material").toString(), "730588003308");
    EXPECT_EQ(l[1].value("cantidad").toDouble(), 102);
    // Unlike a pipe, which keeps its own name and metres, another missing article leaves name and
    // unit NULL too; the reference and the quantity remain.
    for (const char* campo : {"material", "precio_un", "total_pvp", "un_venta"})
        EXPECT_TRUE(l[1].value(campo).isNull()) << campo;
    // The total leaves such lines out: 600 + 100 (clips) + 100 (area).
    EXPECT_DOUBLE_EQ(bd::valor(datos(), "select sum(total_pvp) from Presupuestos").toDouble(), 800);
}

TEST_F(Medicion, WhatIsNotARadiantFloorProjectWritesNothing) {
    linea_vieja(4, "P", 10);
    // The type is compared exactly, so lower-case "psr" is not accepted. "PVQ" is the thin system,
    // which does nothing here because calcular() passes no function to write its lines. These
    // types are passed over without a warning.
    for (const QVariant& tipo :
         {QVariant("V"), QVariant("psr"), QVariant("PFONTA"), QVariant("PVQ")}) {
        proyecto("P", tipo, "ZORV PLACA LISA 25");
        EXPECT_FALSE(calcular("P", true).calculado);
    }
    EXPECT_TRUE(avisos.textos.empty());
    // No row, or no type: told, nothing done.
    proyecto("P", QVariant(), "ZORV PLACA LISA 25");
    EXPECT_FALSE(calcular("P", true).calculado);
    EXPECT_FALSE(calcular("NINGUNO", true).calculado);
    EXPECT_EQ(avisos.textos.size(), 2u);
    // Every call asked for the old lines to be replaced, yet the old line is still there: the type
    // is settled before anything is deleted.
    EXPECT_EQ(resumen(), QStringList({"10  0"}));
}

TEST_F(Medicion, TheThinSystemWritesThroughTheSameWriter) {
    linea_vieja(6, "OTRO", 10);
    linea_vieja(2, "Q", 10);
    proyecto("Q", "PVQ", QVariant());
    // The function writes its lines through the writer it receives and returns the position where
    // the lines after its own must continue. Two lines end at 20, so it returns 30.
    const ResultadoMedicion r = calcular("Q", true, [](EscritorLineas& w) {
        w.incluir("730506004472", 3);
        w.incluir("999999999999", 1);
        return w.siguiente_pos();
    });
    EXPECT_TRUE(r.calculado);
    // Q's own old id, 2, is deleted; the highest one left is OTRO's 6, so the new budget gets 7.
    EXPECT_EQ(r.id_presupuesto, 7);
    EXPECT_EQ(r.siguiente_pos, 30);
    EXPECT_EQ(resumen("Q"), QStringList({"10 730506004472 3", "20 999999999999 1"}));
    // The invented reference, 999999999999, is reported by the same missing-article warning as in
    // a radiant floor project.
    EXPECT_EQ(avisos.textos.size(), 1u);
}

TEST_F(Medicion, PlasticCollectorsBoxesFittingsAccessoriesAndRegulationInTheirOrder) {
    proyecto("P", "PSR", "ZORV PLACA NOPAS 27 DUNVEL", "Tubo ZORV PE-Xc 16mm.");
    // The collector of 15 outlets gets no body, no modules and no box, but it still counts
    // elsewhere: in the 3 of the count line, in the 50 terminals and sleeves, 2 × (4 + 15 + 6),
    // and in the 25 actuators.
    colectores({4, 15, 6});
    d.tipo_colector = "PLASTICO";
    d.tipo_regulacion = 3;
    d.con_separador = true;
    d.con_bomba_25_80 = true;
    // The first two answers are rejected, each with the range warning and a new question, and the
    // third is accepted. So there are three questions but two range warnings, which come after the
    // collector's.
    avisos.respuestas = {"0,5", "", "3"};
    calcular();
    // 20 the board, 30 area, 40 additive; no clips on a studded board.
    EXPECT_EQ(resumen().mid(4),
              QStringList({"50 736640203316 1", "60 736640203334 4", "70 736640203316 1",
                           "80 736640203334 6", "90 736640203325 3", "100 581729002605 1",
                           "110 581729002606 1", "120 581729001755 50", "130 730506004596 50",
                           "140 738170000052 1", "150 736640104755 1", "160 736640203326 2",
                           "170 581729002530 25", "180 581729003523 3", "190 581729003521 1",
                           "200 581729003522 1", "210 581729003524 1"}));
    // A PE-Xc pipe also changes the sleeve: the list above has 730506004596 where the other pipe
    // brings 736640104788.
    EXPECT_EQ(resumen().front(), "10 900000000101 600");
    const QString rango = "El valor de «Número de termostatos» debe estar entre 1 y 999.";
    EXPECT_EQ(avisos.textos, std::vector<QString>({"No hay colectores de 15 salidas. No se "
                                                   "presupuestará dicho colector ni la caja "
                                                   "empotrable.",
                                                   rango, rango}));
    EXPECT_EQ(avisos.titulos, std::vector<QString>({"Advertencia", "Presupuesto", "Presupuesto"}));
    EXPECT_EQ(avisos.preguntas,
              std::vector<QString>(3,
                                   "Introduce el número de termostatos a incluir en el "
                                   "presupuesto"));
    // The count line rounds 3 × 10,125; the module line keeps its plain product.
    const auto l = lineas();
    EXPECT_DOUBLE_EQ(l[8].value("total_pvp").toDouble(), 30.38);
    EXPECT_DOUBLE_EQ(l[7].value("total_pvp").toDouble(), 30);
}

TEST_F(Medicion, SteelWarningsBoxesOfTheFallbackAndAllAccessories) {
    // Repriced to 10.125 so that three boxes make 30.375; the exact check below shows that the box
    // line is not rounded.
    articulo("581729002608", "Caja 4", 10.125);
    proyecto("P", "PSR", "ZORV PLACA LISA 25");
    // The 15 lies outside the range in both halves of the test: three boxes are written for four
    // collectors. Without a collector type the boxes are of model 4 with its frame; with steel,
    // the same 13, 13 and 14 go into model 3.
    colectores({13, 13, 14, 15});
    d.tipo_colector = "";
    d.con_separador = d.con_grupo_frio_calor = d.con_bomba_25_80 = d.con_bomba_25_100 = true;
    calcular();
    // No collector type: no collector line, no warning, no outlets; the fallback boxes.
    EXPECT_EQ(resumen().mid(5),
              QStringList({"60 581729002608 3", "70 581729003117 3", "80 581729001755 0",
                           "90 736640104788 0", "100 738170000052 1", "110 738170105170 1",
                           "120 738170104903 1", "130 736640104755 1", "140 736640104756 1"}));
    EXPECT_TRUE(avisos.textos.empty());
    EXPECT_DOUBLE_EQ(lineas()[5].value("total_pvp").toDouble(), 30.375);

    bd::ejecutar(datos(), "delete from Presupuestos");
    d.tipo_colector = "ACERO";
    // The input data carries over from the first calculation, so the accessories are switched off
    // to keep their lines out of the second list.
    d.con_separador = d.con_grupo_frio_calor = d.con_bomba_25_80 = d.con_bomba_25_100 = false;
    d.tipo_regulacion = 2;
    calcular();
    // 2 × 55 pipe ends; the 15-outlet collector is warned and has no box.
    EXPECT_EQ(resumen().mid(5),
              QStringList({"60 581729003413 2", "70 581729003414 1", "80 581729002607 3",
                           "90 581729001755 110", "100 736640104788 110", "110 736640001429 3",
                           "120 736640071530 3", "130 736640078264 3"}));
    ASSERT_EQ(avisos.textos.size(), 1u);
    EXPECT_TRUE(
        avisos.textos[0].startsWith("No hay colectores de 15 salidas. No se "
                                    "presupuestará colector, caja empotrable"));
    // The zone valves: 1,5 doubled to 3 at 10,125, rounded.
    EXPECT_DOUBLE_EQ(lineas()[11].value("total_pvp").toDouble(), 30.38);
}

TEST_F(Medicion, TheRegulationFollowsThePositionTheThinSystemReturns) {
    proyecto("Q", "PVQ", QVariant());
    colectores({4, 4});
    d.tipo_colector = "ACERO";
    d.tipo_regulacion = 0;
    const ResultadoMedicion r = calcular("Q", false, [](EscritorLineas& w) {
        w.incluir("730506004472", 3);
        // The returned 50 deliberately differs from the writer's own next position, 20. The ball
        // valves landing at 50 show that the returned value decides, and the next free position is
        // then 60.
        return 50;
    });
    EXPECT_EQ(resumen("Q"), QStringList({"10 730506004472 3", "50 581729003470 2"}));
    EXPECT_EQ(r.siguiente_pos, 60);
}

// With no collectors there is nothing to regulate, so regulation 3 asks for no thermostats and
// brings no thermostat, module or valve line. The actuator line is still written, with quantity 0,
// like the terminals and sleeves.
TEST_F(Medicion, AnEmptyCollectorTableGivesActuatorsOfNoOutlets) {
    proyecto("P", "PSR", "ZORV PLACA LISA 25");
    d.tipo_colector = "ACERO";
    d.tipo_regulacion = 3;
    calcular();
    EXPECT_EQ(resumen().mid(5),
              QStringList({"60 581729001755 0", "70 736640104788 0", "80 581729002530 0"}));
    EXPECT_TRUE(avisos.preguntas.empty());
}

TEST_F(Medicion, QuestionsComeBeforeAnythingIsWritten) {
    proyecto("P", "PSR", "ZORV PLACA LISA 25");
    linea_vieja(4, "P", 10);
    // One collector makes the take-off reach the thermostat question; with an empty table the
    // previous test, under regulation 3, asks none.
    colectores({8});
    d.tipo_colector = "ACERO";
    d.tipo_regulacion = 1;
    // No answer: the take-off stops at the question, the old budget stands.
    EXPECT_THROW(calcular("P", true), std::runtime_error);
    EXPECT_EQ(resumen(), QStringList({"10  0"}));
    // Cancel on the question: nothing calculated, the old budget stands.
    avisos.respuestas = {std::nullopt};
    EXPECT_FALSE(calcular("P", true).calculado);
    EXPECT_EQ(resumen(), QStringList({"10  0"}));
}

}  // namespace
}  // namespace calvidro
