#include <gtest/gtest.h>

#include "data/bd.h"
#include "reports/datos_informe.h"
#include "support/entorno.h"

namespace calvidro::informes {
namespace {

std::vector<QVariant> columna(const std::vector<Nodo>& nodos, const QString& campo) {
    std::vector<QVariant> r;
    for (const auto& n : nodos) r.push_back(n.fila.valor(campo));
    return r;
}

// Circuits cut from rolls, in packing order: roll 1 takes 120 and 70, roll 2 takes 90,
// 50 and 30.
std::vector<Fila> rollos() {
    auto f = [](int rollo, double l, const char* loc) {
        return Fila{{"n_rollo", rollo}, {"longitudes", l}, {"localizador", loc}};
    };
    return {f(1, 120, "0-1"), f(2, 90, "0-2"), f(1, 70, "1-1"), f(2, 50, "1-2"), f(2, 30, "1-3")};
}

TEST(Agrupar, OneGroupPerKeyWithSumsCountsAndMaximaInFirstSeenOrder) {
    const auto grupos = agrupar(rollos(), {"n_rollo"},
                                {{"suma_longitudes", Operacion::suma, "longitudes"},
                                 {"circuitos", Operacion::cuenta, "localizador"},
                                 {"mayor", Operacion::maximo, "longitudes"},
                                 {"menor", Operacion::minimo, "longitudes"}});
    ASSERT_EQ(grupos.size(), 2u);
    EXPECT_EQ(columna(grupos, "n_rollo"), (std::vector<QVariant>{1, 2}));
    EXPECT_DOUBLE_EQ(grupos[0].fila.valor("suma_longitudes").toDouble(), 190);
    EXPECT_DOUBLE_EQ(grupos[1].fila.valor("suma_longitudes").toDouble(), 170);
    EXPECT_EQ(grupos[0].fila.valor("circuitos").toInt(), 2);
    EXPECT_EQ(grupos[1].fila.valor("circuitos").toInt(), 3);
    EXPECT_DOUBLE_EQ(grupos[1].fila.valor("mayor").toDouble(), 90);
    EXPECT_DOUBLE_EQ(grupos[1].fila.valor("menor").toDouble(), 30);
    // The rows of a group keep their stored order and are detail rows.
    EXPECT_EQ(columna(grupos[1].hijos, "localizador"),
              (std::vector<QVariant>{"0-2", "1-2", "1-3"}));
    EXPECT_TRUE(grupos[1].hijos[0].detalle);
    EXPECT_FALSE(grupos[1].detalle);
}

TEST(Agrupar, KeysCompareAsTheDatabaseDoes) {
    // 1 and 1.0 are one key; texts ignore case; a missing value is a key of its own.
    const std::vector<Fila> filas = {{{"tipo", "Baño"}, {"n", 1}, {"w", 100}},
                                     {{"tipo", "BAÑO"}, {"n", 1.0}, {"w", QVariant()}},
                                     {{"tipo", "Salón"}, {"n", QVariant()}, {"w", 50}},
                                     {{"tipo", "salón"}, {"n", QVariant()}, {"w", 25}}};
    const auto grupos = agrupar(filas, {"tipo", "n"},
                                {{"suma", Operacion::suma, "w"},
                                 {"cuenta", Operacion::cuenta, "w"},
                                 {"maximo", Operacion::maximo, "w"}});
    ASSERT_EQ(grupos.size(), 2u);
    EXPECT_EQ(grupos[0].hijos.size(), 2u);
    EXPECT_EQ(grupos[0].fila.valor("suma").toInt(), 100);  // the missing load is skipped
    EXPECT_EQ(grupos[0].fila.valor("cuenta").toInt(), 1);
    EXPECT_EQ(grupos[1].fila.valor("suma").toInt(), 75);
    EXPECT_EQ(grupos[1].fila.valor("maximo").toInt(), 50);

    // Aggregates of nothing: no sum and no maximum, a count of 0.
    const auto vacios = agrupar({{{"k", 1}, {"w", QVariant()}}}, {"k"},
                                {{"suma", Operacion::suma, "w"},
                                 {"maximo", Operacion::maximo, "w"},
                                 {"cuenta", Operacion::cuenta, "w"}});
    EXPECT_TRUE(vacios[0].fila.valor("suma").isNull());
    EXPECT_TRUE(vacios[0].fila.valor("maximo").isNull());
    EXPECT_EQ(vacios[0].fila.valor("cuenta").toInt(), 0);
}

TEST(Agrupar, SumsOfWholeNumbersStayWholeAndSumsOfRealsKeepTheirDecimals) {
    const auto g = agrupar({{{"k", 1}, {"n", 2}, {"l", 0.1}}, {{"k", 1}, {"n", 3}, {"l", 0.2}}},
                           {"k"}, {{"n", Operacion::suma, "n"}, {"l", Operacion::suma, "l"}});
    EXPECT_EQ(g[0].fila.valor("n").typeId(), QMetaType::LongLong);
    EXPECT_EQ(g[0].fila.valor("n").toLongLong(), 5);
    EXPECT_NEAR(g[0].fila.valor("l").toDouble(), 0.3, 1e-12);
}

// Floors (parents) related to the collector groups of the circuits (children), with sums
// per collector and per floor, as the circuit summary prints them.
TEST(Relacionar, ParentsTakeTheirChildGroupsAndAggregatesOverTheirRows) {
    const std::vector<Fila> plantas = {{{"planta", 0}}, {{"planta", 1}}, {{"planta", 2}}};
    auto c = [](int planta, int colector, double caudal, double dp) {
        return Fila{{"planta", planta}, {"n_colector", colector}, {"caudal", caudal}, {"dp", dp}};
    };
    const std::vector<Fila> circuitos = {c(0, 1, 100, 120), c(0, 1, 80, 250), c(0, 2, 60, 90),
                                         c(1, 3, 70, 180), c(5, 9, 10, 10)};
    const auto grupos =
        agrupar(circuitos, {"planta", "n_colector"},
                {{"SumaCaudal", Operacion::suma, "caudal"}, {"MaxDP", Operacion::maximo, "dp"}});
    const auto arbol = relacionar(plantas, grupos, "planta", "planta",
                                  {{"caudal_planta", Operacion::suma, "caudal"}});
    ASSERT_EQ(arbol.size(), 3u);
    ASSERT_EQ(arbol[0].hijos.size(), 2u);
    EXPECT_EQ(arbol[0].hijos[0].fila.valor("SumaCaudal").toDouble(), 180);
    EXPECT_EQ(arbol[0].hijos[0].fila.valor("MaxDP").toDouble(), 250);
    EXPECT_EQ(arbol[0].hijos[1].fila.valor("n_colector").toInt(), 2);
    EXPECT_EQ(arbol[0].fila.valor("caudal_planta").toDouble(), 240);
    EXPECT_EQ(arbol[1].hijos.size(), 1u);
    EXPECT_TRUE(arbol[2].hijos.empty());  // a floor without circuits prints nothing
    EXPECT_TRUE(arbol[2].fila.valor("caudal_planta").isNull());
    EXPECT_EQ(arbol[0].hijos[0].hijos.size(), 2u);  // the circuits under their collector
}

TEST(Agrupar, NestedLevelsAggregateOverEveryRowBelow) {
    std::vector<Fila> filas;
    for (int planta : {0, 1})
        for (int colector : {1, 2})
            for (int i = 0; i < 3; ++i)
                filas.push_back(
                    {{"planta", planta}, {"n_colector", colector}, {"l", 10 * planta + i}});
    const auto arbol = agrupar(
        filas, std::vector<Nivel>{{{"planta"}, {{"l_planta", Operacion::suma, "l"}}},
                                  {{"n_colector"}, {{"l_colector", Operacion::suma, "l"}}}});
    ASSERT_EQ(arbol.size(), 2u);
    EXPECT_EQ(arbol[1].fila.valor("l_planta").toInt(), 2 * (10 + 11 + 12));
    ASSERT_EQ(arbol[1].hijos.size(), 2u);
    EXPECT_EQ(arbol[1].hijos[0].fila.valor("l_colector").toInt(), 33);
    EXPECT_EQ(arbol[1].hijos[0].hijos.size(), 3u);

    Nodo raiz;
    raiz.hijos = arbol;
    agregar(raiz, {{"total", Operacion::suma, "l"}, {"filas", Operacion::cuenta, "l"}});
    EXPECT_EQ(raiz.fila.valor("total").toInt(), 2 * (0 + 1 + 2) + 2 * 33);
    EXPECT_EQ(raiz.fila.valor("filas").toInt(), 12);
}

TEST(Ordenar, NumbersByValueTextsWithoutCaseMissingFirstAndStable) {
    std::vector<Fila> filas = {{{"planta", 1}, {"local", 10}, {"n", "a"}},
                               {{"planta", 1}, {"local", 9}, {"n", "b"}},
                               {{"planta", 0}, {"local", 2}, {"n", "c"}},
                               {{"planta", QVariant()}, {"local", 1}, {"n", "d"}},
                               {{"planta", 1}, {"local", 9}, {"n", "e"}}};
    ordenar(filas, {"planta", "local"});
    QStringList orden;
    for (const auto& f : filas) orden << f.valor("n").toString();
    EXPECT_EQ(orden, QStringList({"d", "c", "b", "e", "a"}));

    std::vector<Fila> textos = {{{"t", "beta"}}, {{"t", "Alfa"}}, {{"t", "alfa"}}};
    ordenar(textos, {"t"});
    EXPECT_EQ(textos[0].valor("t").toString(), "Alfa");
    EXPECT_EQ(textos[2].valor("t").toString(), "beta");
}

class FilasDeConsulta : public prueba::ConBaseDeDatos {};

TEST_F(FilasDeConsulta, QueryRowsBecomeReportRowsFoundByAnyCase) {
    bd::ejecutar(datos(),
                 "CREATE TABLE prueba_informe (planta INTEGER, local INTEGER, "
                 "denominacion TEXT, superficie REAL)");
    const QVariantList filas[] = {
        {1, 2, "Dormitorio", 12.5}, {0, 5, "Salón", 30.0}, {1, 1, "Baño", QVariant()}};
    for (const auto& v : filas)
        bd::ejecutar(datos(), "INSERT INTO prueba_informe VALUES (?, ?, ?, ?)", v);
    auto r = filas_de(bd::filas(datos(), "SELECT * FROM prueba_informe"));
    ordenar(r, {"planta", "local"});
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].valor("DENOMINACION").toString(), "Salón");
    EXPECT_EQ(r[1].valor("denominacion").toString(), "Baño");
    EXPECT_TRUE(r[1].valor("superficie").isNull());
    EXPECT_DOUBLE_EQ(r[2].valor("Superficie").toDouble(), 12.5);
    EXPECT_FALSE(r[0].contiene("no_existe"));
    EXPECT_FALSE(r[0].valor("no_existe").isValid());
}

}  // namespace
}  // namespace calvidro::informes
