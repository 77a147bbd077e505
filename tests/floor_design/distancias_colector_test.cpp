#include "floor_design/distancias_colector.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "data/bd.h"
#include "data/hecho_con/circuitos.h"
#include "floor_design/circuitos_bd.h"
#include "support/entorno.h"

namespace calvidro {
namespace {

TEST(LeerDistancia, EmptyIsNoDistanceAndOnlyNumbersFromZeroUpAreDistances) {
    const struct {
        const char* texto;
        bool valida;
        std::optional<double> metros;
    } casos[] = {
        {"", true, std::nullopt},
        {"  ", true, std::nullopt},
        {"0", true, 0.0},
        {"7,5", true, 7.5},
        {"7.5", true, 7.5},
        {" 12 ", true, 12.0},
        {"-1", false, std::nullopt},
        {"-0,5", false, std::nullopt},
        {"abc", false, std::nullopt},
        {"7,5 m", false, std::nullopt},
        {"500", true, 500.0},
        {"500,5", false, std::nullopt},
        {"40000", false, std::nullopt},
    };
    for (const auto& c : casos) {
        const DistanciaTecleada d = leer_distancia(QString::fromUtf8(c.texto));
        EXPECT_EQ(d.valida, c.valida) << c.texto;
        EXPECT_EQ(d.metros, c.metros) << c.texto;
    }
    // A number outside and a text that is no number are told the field and its range.
    for (const char* malo : {"40000", "abc"})
        EXPECT_EQ(mensaje_distancia_no_valida(malo),
                  "El valor de «Distancia al colector» debe estar entre 0 y 500 m.")
            << malo;
}

TEST(DistanciasCompletas, EveryRoomNeedsItsDistanceAndAnEmptyListNeverPasses) {
    const struct {
        std::vector<std::optional<double>> d;
        bool completas;
    } casos[] = {
        {{}, false},
        {{0.0}, true},
        {{8.0, 0.5}, true},
        {{8.0, std::nullopt, 3.0}, false},
    };
    for (const auto& c : casos) EXPECT_EQ(distancias_completas(c.d), c.completas);
}

// A project whose number holds a quote, with three rooms: one with circuits designed at
// 12 m while its record says 8, one without circuits or distance, one whose circuits carry
// no distance; and a room of another project with circuits.
class DistanciasColector : public prueba::ConBaseDeDatos {
  protected:
    const QString p = QStringLiteral("O'Neill-7");
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        bd::ejecutar(datos(),
                     "INSERT INTO Locales (num_proyecto, id_local, planta, local, d_a_colector) "
                     "VALUES (?, 1, 0, 1, 8), (?, 2, 0, 2, NULL), (?, 3, 1, 1, 4), "
                     "('Otro', 9, 0, 1, 6)",
                     {p, p, p});
        bd::ejecutar(datos(),
                     "INSERT INTO DatosSR_Local (num_proyecto, id_local, n_circuito, id_circuito, "
                     "dist_a_colector, nada) VALUES (?, 1, 1, 1, 12, 1), (?, 1, 2, 2, 12, 1), "
                     "(?, 3, 1, 3, NULL, 1), ('Otro', 9, 1, 4, 20, 1)",
                     {p, p, p});
    }
    QVariant sala(long long id) {
        return bd::valor(datos(), "SELECT d_a_colector FROM Locales WHERE id_local = ?", {id});
    }
    QString circuitos(long long id) {
        return bd::valor(datos(),
                         "SELECT group_concat(ifnull(dist_a_colector, '-') || '/' || nada, ' ') "
                         "FROM (SELECT * FROM DatosSR_Local WHERE id_local = ? ORDER BY "
                         "id_circuito)",
                         {id})
            .toString();
    }
};

// The distance typed for a room is the user's: the list never puts back the one its
// circuits were designed with; only a room without any takes its circuits' one, which
// outdates nothing.
TEST_F(DistanciasColector, RoomsKeepTheDistanceTypedAndOnlyAGapTakesTheCircuits) {
    bd::ejecutar(datos(), "INSERT INTO DatosProyecto (num_proyecto) VALUES (?)", {p});
    bd::ejecutar(datos(),
                 "INSERT INTO Locales (num_proyecto, id_local, planta, local, d_a_colector) "
                 "VALUES (?, 5, 2, 1, NULL)",
                 {p});
    bd::ejecutar(datos(),
                 "INSERT INTO DatosSR_Local (num_proyecto, id_local, n_circuito, id_circuito, "
                 "dist_a_colector) VALUES (?, 5, 1, 5, 3)",
                 {p});
    // As designed: each room's circuits at the distance the room had then (room 1 at 12 m,
    // 8 typed since; room 5 without one).
    bd::ejecutar(datos(), "UPDATE Locales SET d_a_colector = 12 WHERE id_local = 1");
    for (long long id : {1, 5}) sellar_circuitos_local(datos(), id, {});
    bd::ejecutar(datos(), "UPDATE Locales SET d_a_colector = 8 WHERE id_local = 1");
    auto desfasados = [&] {
        QStringList r;
        for (const LocalDesfasado& l : locales_desfasados(datos(), p))
            r << QString::number(l.id_local);
        return r.join(' ');
    };
    comprobar_d_a_colector(datos(), p);
    EXPECT_EQ(sala(1).toDouble(), 8);  // typed after the design: kept
    EXPECT_TRUE(sala(2).isNull());
    EXPECT_EQ(sala(3).toDouble(), 4);  // circuits without a distance leave the room's own
    EXPECT_EQ(sala(5).toDouble(), 3);  // a gap filled from its circuits
    EXPECT_EQ(sala(9).toDouble(), 6);  // another project's room is not touched
    // Room 1's circuits (at 12 m) are out of date; room 5's run at the distance it took.
    EXPECT_EQ(circuitos(1), "12.0/1 12.0/1");
    EXPECT_EQ(desfasados(), "1");
    bd::ejecutar(datos(), "UPDATE Locales SET d_a_colector = 12 WHERE id_local = 1");
    EXPECT_EQ(desfasados(), "");
    bd::ejecutar(datos(), "UPDATE Locales SET d_a_colector = 9 WHERE id_local = 1");
    EXPECT_EQ(desfasados(), "1");
    comprobar_d_a_colector(datos(), p);
    EXPECT_EQ(sala(1).toDouble(), 9);
}

TEST_F(DistanciasColector, AssigningCopiesEachRoomsNumberToItsCircuitsOnly) {
    const struct {
        std::optional<double> comun;
        const char* c1;
        const char* c3;
    } casos[] = {
        // The room without a distance has no circuits; room 3's circuits take its own.
        {std::nullopt, "8.0/0 8.0/0", "4.0/0"},
        {0.0, "0.0/0 0.0/0", "0.0/0"},
        // The rooms keep 7,5 m; their circuits run at its whole metres, halves to even.
        {7.5, "8.0/0 8.0/0", "8.0/0"},
    };
    for (const auto& c : casos) {
        asignar_distancias(datos(), p, c.comun);
        EXPECT_EQ(circuitos(1), c.c1);
        EXPECT_EQ(circuitos(3), c.c3);
        EXPECT_EQ(circuitos(9), "20.0/1");
        EXPECT_EQ(sala(9).toDouble(), 6);
        if (c.comun) {
            EXPECT_EQ(sala(1).toDouble(), *c.comun);
        }
    }
    // Stored as numbers, never as text with a comma.
    EXPECT_EQ(bd::valor(datos(), "SELECT typeof(d_a_colector) FROM Locales WHERE id_local = 2")
                  .toString(),
              "real");
    EXPECT_EQ(
        bd::valor(datos(), "SELECT typeof(dist_a_colector) FROM DatosSR_Local WHERE id_local = 1")
            .toString(),
        "real");
}

TEST_F(DistanciasColector, ARoomWithoutADistanceLeavesItsCircuitsAsTheyWere) {
    bd::ejecutar(datos(), "UPDATE Locales SET d_a_colector = NULL WHERE id_local = 1");
    asignar_distancias(datos(), p, std::nullopt);
    EXPECT_EQ(circuitos(1), "12.0/1 12.0/1");
    EXPECT_EQ(circuitos(3), "4.0/0");
}

// An earlier build's room without a distance whose circuits ran at 4 and 7 m: passing the
// distances step fills the room from its first circuit and copies it back, and the room is
// not out of date for it; a distance the user changes afterwards still outdates it.
TEST_F(DistanciasColector, AGapFilledFromTheCircuitsOutdatesNothing) {
    bd::ejecutar(datos(), "INSERT INTO DatosProyecto (num_proyecto) VALUES (?)", {p});
    bd::ejecutar(datos(),
                 "INSERT INTO Locales (num_proyecto, id_local, planta, local, d_a_colector) "
                 "VALUES (?, 6, 2, 2, NULL)",
                 {p});
    bd::ejecutar(datos(),
                 "INSERT INTO DatosSR_Local (num_proyecto, id_local, n_circuito, id_circuito, "
                 "dist_a_colector) VALUES (?, 6, 1, 61, 4), (?, 6, 2, 62, 7)",
                 {p, p});
    sellar_circuitos_local(datos(), 6, {});
    auto desfasado = [&] { return local_desfasado(datos(), 6); };
    ASSERT_FALSE(desfasado());
    comprobar_d_a_colector(datos(), p);
    EXPECT_EQ(sala(6).toDouble(), 4);
    EXPECT_FALSE(desfasado());
    asignar_distancias(datos(), p, std::nullopt);
    EXPECT_EQ(circuitos(6), "4.0/0 4.0/0");
    EXPECT_FALSE(desfasado());
    bd::ejecutar(datos(), "UPDATE Locales SET d_a_colector = 7 WHERE id_local = 6");
    EXPECT_TRUE(desfasado());
}

}  // namespace
}  // namespace calvidro
