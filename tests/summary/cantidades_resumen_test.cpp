#include "summary/cantidades_resumen.h"

#include <gtest/gtest.h>

#include <tuple>

#include "data/bd.h"
#include "support/entorno.h"

namespace calvidro {
namespace {

TEST(CantidadesResumen, BoardInWholePacks) {
    struct Caso {
        const char* placa;
        double area;
        double esperado;
    };
    const Caso casos[] = {
        {"ZORV PLACA LISA 26", 20, 40},
        {"ZORV PLACA LISA 26", 40, 40},
        {"ZORV PLACA LISA 26", 21, 40},
        {"ZORV PLACA LISA 26", 0, 20},
        {"ZORV PLACA LISA 25", 85, 102},
        {"ZORV PLACA LISA 25", 170, 170},
        {"ZORV PLACA NOPAS 13 DUNVEL", 100, 109.76},
        {"ZORV PLACA NOPAS 44 DUNVEL", 100, 107.52},
        {"Sin placa aislante", 123.45, 123.45},
        {"Sin placa aislante", 0, 0},
        // Outside the pack table: the area itself.
        {"ZORV KUV 26", 57.3, 57.3},
        {"zorv placa lisa 26", 20, 20},
        {"", 12, 12},
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(superficie_placa_de(QString::fromUtf8(c.placa), c.area), c.esperado)
            << c.placa << " " << c.area;
    EXPECT_FALSE(paquete_de_placa(QStringLiteral("Sin placa aislante")));
    EXPECT_DOUBLE_EQ(*paquete_de_placa(QStringLiteral("ZORV PLACA NOPAS 27 DUNVEL")), 10.08);
}

TEST(CantidadesResumen, ClipsAndAreaOf25) {
    EXPECT_EQ(cantidad_grapas_de(3, 200, 15), 2000);
    EXPECT_EQ(cantidad_grapas_de(5, 240, 10), 4000);  // exactly 3.0 rounds up to 4
    EXPECT_EQ(cantidad_grapas_de(2, 200, 10), 2000);
    EXPECT_EQ(cantidad_grapas_de(1, 200, 5), 1000);
    EXPECT_EQ(cantidad_grapas_de(0, 200, 10), 0);
    EXPECT_EQ(cantidad_grapas_de(40000, 650, 5), 67600000);  // beyond 16 bits

    for (auto [area, esperado] :
         {std::pair{130.0, 150}, {125.0, 150}, {150.0, 150}, {10.0, 25}, {0.0, 0}})
        EXPECT_EQ(cantidad_superficie_25_de(area), esperado) << area;
}

class PasoMasDesfavorable : public prueba::ConBaseDeDatos {
  protected:
    // A stored room of the project, 10 m², with its load as last computed.
    void local(int id, const char* wc, double wm2) {
        bd::ejecutar(datos(),
                     "INSERT INTO Locales (num_proyecto, id_local, wc, w_carga, superficie) "
                     "VALUES ('P-1', ?, ?, ?, 10)",
                     {id, QString::fromUtf8(wc), wm2 * 10});
    }
    void circuito(int id_circuito, int id_local, int n, double va) {
        bd::ejecutar(
            datos(),
            "INSERT INTO DatosSR_Local (num_proyecto, id_circuito, id_local, n_circuito, va) "
            "VALUES ('P-1', ?, ?, ?, ?)",
            {id_circuito, id_local, n, va});
    }
    int32_t paso() {
        return paso_mas_desfavorable(datos(), "P-1", leer_locales_resumidos(datos(), "P-1"));
    }
};

TEST_F(PasoMasDesfavorable, FirstRoomThatIsNoBathroomWithTheGreatestLoad) {
    EXPECT_EQ(paso(), 10);  // no room
    local(1, "1", 120);  // a bathroom never counts, even with the greatest load
    local(2, "0", 80);
    local(3, "0", 95);
    local(4, "0", 95);
    EXPECT_EQ(paso(), 10);  // no circuit yet
    circuito(11, 1, 1, 5);
    circuito(12, 3, 2, 20);
    circuito(13, 3, 1, 7.5);
    circuito(14, 4, 1, 15);
    EXPECT_EQ(paso(), 8);  // room 3, its first circuit, 7.5 → 8

    // This user's working table, from an earlier computation, has no say.
    bd::ejecutar(datos(), "INSERT INTO Temporal (id_local, wc, wm2) VALUES (4, '0', 200)");
    EXPECT_EQ(paso(), 8);
    // The load over the free floor: 864 W over 9 m² is the most.
    bd::ejecutar(datos(), "UPDATE Locales SET w_carga = 864, sup_muebles = 1 WHERE id_local = 4");
    EXPECT_EQ(paso(), 15);
}

TEST_F(PasoMasDesfavorable, OnlyBathroomsGivePitch10) {
    local(1, "1", 120);
    circuito(11, 1, 1, 5);
    EXPECT_EQ(paso(), 10);
}

// Each method's own W/m², as its loads step gave it, from the loads as stored. Four rooms of
// 20 m²: a bathroom with the most load; room 2, 800 W (40 W/m² over its free floor and over
// its record's floor); room 3, 1.000 W with 5 m² furnished (66,7 free, 40 over its record's
// 25 m²); room 4, 1.200 W (60 and 60). Their first circuits at 25, 20 and 15 cm.
TEST_F(PasoMasDesfavorable, EachMethodsOwnLoadPerM2) {
    struct Caso {
        const char* que;
        const char* metodo;  // DatosProyecto.tipo_calculo_cargas
        const char* cambio;  // SQL over the rooms, or nothing
        int32_t paso;
    };
    const Caso casos[] = {
        // 43,6 W/m² for every room in Burgos: the first that is no bathroom.
        {"tabulated", "1", nullptr, 25},
        {"typed: over the free floor", "3", nullptr, 20},
        {"extended: over the record's floor", "2", nullptr, 15},
        {"no method: over the free floor", "NULL", nullptr, 20},
        // 66,7 W/m² both to 1 decimal, as the typed method rounds: the first.
        {"typed, rounded", "3", "UPDATE Locales SET w_carga = 1334 WHERE id_local = 4", 20},
        // 60,00 W/m² both to 2 decimals, as the extended method rounds: the first.
        {"extended, rounded", "2", "UPDATE Cargas_Local SET sup_suelo = 13.3342 WHERE id_local = 2",
         25},
        // A room without a record has no W/m² of its floor.
        {"extended, no record", "2", "DELETE FROM Cargas_Local WHERE id_local = 4", 25},
        // The typed and extended methods take the load as stored, not this user's table.
        {"typed, no load stored", "3", "UPDATE Locales SET w_carga = NULL WHERE id_local = 3", 15},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        bd::ejecutar(datos(), "DELETE FROM DatosProyecto");
        bd::ejecutar(datos(), "DELETE FROM Locales");
        bd::ejecutar(datos(), "DELETE FROM Cargas_Local");
        bd::ejecutar(datos(), "DELETE FROM DatosSR_Local");
        bd::ejecutar(datos(), "DELETE FROM Temporal");
        bd::ejecutar(datos(), QString("INSERT INTO DatosProyecto (num_proyecto, situacion, "
                                      "tipo_calculo_cargas, aislada, acristalada, orientacion) "
                                      "VALUES ('P-1', 'Burgos', %1, 1, 1, 3)")
                                  .arg(c.metodo));
        for (const auto& [id, wc, w, muebles, suelo] :
             {std::tuple{1, "1", 2000.0, 0.0, 20.0}, std::tuple{2, "0", 800.0, 0.0, 20.0},
              std::tuple{3, "0", 1000.0, 5.0, 25.0}, std::tuple{4, "0", 1200.0, 0.0, 20.0}}) {
            bd::ejecutar(datos(),
                         "INSERT INTO Locales (num_proyecto, id_local, wc, superficie, "
                         "sup_muebles, w_carga) VALUES ('P-1', ?, ?, 20, ?, ?)",
                         {id, QString::fromUtf8(wc), muebles, w});
            bd::ejecutar(datos(), "INSERT INTO Cargas_Local (id_local, sup_suelo) VALUES (?, ?)",
                         {id, suelo});
        }
        bd::ejecutar(datos(), "INSERT INTO Temporal (id_local, wc, wm2) VALUES (2, '0', 200)");
        circuito(11, 1, 1, 5);
        circuito(12, 2, 1, 25);
        circuito(13, 3, 1, 20);
        circuito(14, 4, 1, 15);
        if (c.cambio) bd::ejecutar(datos(), c.cambio);
        EXPECT_EQ(paso(), c.paso);
    }
}

// The project's stored rooms make the area, not this user's working table.
TEST_F(PasoMasDesfavorable, TheQuantitiesOfAProject) {
    bd::ejecutar(datos(),
                 "INSERT INTO DatosProyecto (num_proyecto, tipo_placa, tipo_rollo_tubo) "
                 "VALUES ('P-1', 'ZORV PLACA LISA 25', 200)");
    for (int i = 1; i <= 9; ++i) local(i, "0", 50 + i);
    bd::ejecutar(datos(), "UPDATE Locales SET superficie = 95.0 / 9");
    bd::ejecutar(datos(), "INSERT INTO Temporal (id_local, superficie) VALUES (1, 500)");
    bd::ejecutar(datos(),
                 "INSERT INTO Locales (num_proyecto, id_local, superficie) "
                 "VALUES ('P-2', 20, 300)");
    circuito(11, 9, 1, 15);
    const CantidadesResumen c = calcular_cantidades_resumen(datos(), "P-1", 3);
    EXPECT_NEAR(c.superficie_calefactada, 95, 1e-9);
    EXPECT_DOUBLE_EQ(c.superficie_placa, 102);
    EXPECT_EQ(c.cantidad_grapas, 2000);
    EXPECT_EQ(c.cantidad_superficie_25, 100);
    EXPECT_EQ(c.longitud_rollo, 200);
}

}  // namespace
}  // namespace calvidro
