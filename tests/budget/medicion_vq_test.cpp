#include "budget/medicion_vq.h"

#include <gtest/gtest.h>

#include <QSqlRecord>
#include <limits>
#include <vector>

#include "budget/materiales.h"
#include "data/bd.h"
#include "data/estado.h"
#include "data/resumen_generado.h"
#include "support/entorno.h"

namespace calvidro {
namespace {

// The boxes of a take-off, recorded; the thermostat question answered from a queue.
class AvisosVq final : public Avisos {
  public:
    void advertencia(const QString& texto, const QString& titulo) override {
        textos.push_back(texto);
        titulos.push_back(titulo);
    }
    std::optional<QString> entrada(const QString&, const QString&, const QString&) override {
        if (respuestas.empty()) {
            ADD_FAILURE() << "no input box expected";
            return std::nullopt;
        }
        const QString r = respuestas.front();
        respuestas.erase(respuestas.begin());
        return r;
    }
    std::vector<QString> textos;
    std::vector<QString> titulos;
    std::vector<QString> respuestas;
};

// Every article the thin-system take-off names.
const QStringList referencias_vq = {
    "581729001236", "581704002480", "581729001237", "581729003402", "581729003403", "581729003404",
    "581729003405", "581729003406", "581729003407", "581729003408", "581729003409", "581729003410",
    "581729003411", "581729003412", "581729003413", "581729003414", "736640203316", "736640203334",
    "736640203325", "581729002605", "581729002606", "581729002607", "581729002608", "581729003117",
    "581729002263", "738170000052", "738170105170", "738170104903", "736640104755", "736640104756"};

// A catalogue fixture of our own: round prices, and one of 0.125 where halves show.
class MedicionVq : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        bd::ejecutar(materiales(), "delete from Materiales");
        for (const QString& ref : referencias_vq) articulo(ref, 2);
        articulo("581729001237", 0.125);
        articulo("581729002605", 0.125);
        proyecto("Q", "PVQ");
        d.n_rollos = 3;
        d.longitud_rollo = 120;
        d.paquetes_placa_vq = 7;
        d.superficie_locales_vq = 60;
    }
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
    void linea_vieja(int id, const QString& num, int pos) {
        bd::ejecutar(datos(),
                     "insert into Presupuestos (id_presupuesto, num_proyecto, pos, material, "
                     "total_pvp) values (?, ?, ?, 'Vieja', 1)",
                     {id, num, pos});
    }
    ResultadoMedicion calcular(bool borrar = false) {
        return calcular_materiales_nuevos(datos(), materiales(), "Q", d.eleccion, avisos, borrar,
                                          materiales_para_vq(plan_velquora(d)));
    }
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

    DatosMedicionVq d;
    AvisosVq avisos;
};

// A fresh data folder: the catalogue as delivered.
class CatalogoVq : public prueba::ConBaseDeDatos {};

TEST_F(CatalogoVq, TheSampleCatalogueHoldsEveryThinArticle) {
    for (const QString& ref : referencias_vq) {
        SCOPED_TRACE(ref.toStdString());
        const auto a = buscar_articulo(materiales(), ref);
        ASSERT_TRUE(a);
        EXPECT_FALSE(a->material.isEmpty());
        EXPECT_GT(a->precio_un, 0);
        EXPECT_FALSE(a->unidad.isEmpty());
    }
}

TEST_F(MedicionVq, PipeBoardPacksAndAreaAtTenTwentyThirty) {
    const ResultadoMedicion r = calcular();
    ASSERT_TRUE(r.calculado);
    EXPECT_EQ(r.id_presupuesto, 1);
    EXPECT_EQ(resumen(),
              QStringList({"10 581729001236 360", "20 581704002480 70", "30 581729001237 75"}));
    const auto l = lineas();
    for (const QSqlRecord& f : l) {
        EXPECT_EQ(f.value("id_presupuesto").toInt(), 1);
        EXPECT_EQ(f.value("material").toString(),
                  "Art. " + f.value("referencia_material").toString());
        EXPECT_EQ(f.value("un_venta").toString(), "UD");
        EXPECT_EQ(f.value("variante").toString(), "");
        EXPECT_FALSE(f.value("variante").isNull());
        EXPECT_EQ(f.value("dto").toDouble(), 0);
    }
    EXPECT_DOUBLE_EQ(l[0].value("total_pvp").toDouble(), 720);
    // 75 × 0.125 = 9.375: cents, the half to the even one.
    EXPECT_DOUBLE_EQ(l[2].value("total_pvp").toDouble(), 9.38);
    EXPECT_TRUE(avisos.textos.empty());
}

TEST_F(MedicionVq, NothingDesignedStillWritesTheThreeLines) {
    d = {};
    calcular();
    EXPECT_EQ(resumen(),
              QStringList({"10 581729001236 0", "20 581704002480 0", "30 581729001237 25"}));
    EXPECT_EQ(lineas()[0].value("total_pvp").toDouble(), 0);
    // 25 × 0.125 = 3.125 is stored as 3.12.
    EXPECT_DOUBLE_EQ(lineas()[2].value("total_pvp").toDouble(), 3.12);
}

TEST_F(MedicionVq, BudgetNumberFollowsTheWholeTable) {
    EXPECT_EQ(calcular().id_presupuesto, 1);
    bd::ejecutar(datos(), "delete from Presupuestos");
    linea_vieja(41, "OTRO", 10);
    linea_vieja(3, "Q", 10);
    EXPECT_EQ(calcular(true).id_presupuesto, 42);
    for (const QSqlRecord& f : lineas()) EXPECT_EQ(f.value("id_presupuesto").toInt(), 42);
}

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
        ASSERT_EQ(lineas().size(), 3u);
        EXPECT_EQ(resumen()[2], QString("30 581729001237 %1").arg(cantidad));
    }
}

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

TEST_F(MedicionVq, OnlyASummaryOfThisProjectInThisRunOpensTheTakeOff) {
    EXPECT_FALSE(diseno_vq_resumido(datos(), "Q"));
    marcar_resumen_generado(datos(), "Q");
    EXPECT_TRUE(diseno_vq_resumido(datos(), "Q"));
    // The stored mark alone is of an earlier run.
    estado().resumen_generado_de = "OTRO";
    EXPECT_FALSE(diseno_vq_resumido(datos(), "Q"));
    marcar_resumen_generado(datos(), "Q");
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
    const ResultadoMedicion r = calcular();
    EXPECT_EQ(r.ausentes, QStringList({"581704002480"}));
    ASSERT_EQ(avisos.textos.size(), 1u);
    EXPECT_TRUE(avisos.textos[0].contains("581704002480"));
    const auto l = lineas();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[1].value("cantidad").toDouble(), 70);
    EXPECT_TRUE(l[1].value("material").isNull());
    EXPECT_TRUE(l[1].value("total_pvp").isNull());
}

}  // namespace
}  // namespace calvidro
