#include "catalogues/carga_base.h"

#include <gtest/gtest.h>

#include <QSqlRecord>
#include <algorithm>
#include <limits>
#include <map>

#include "catalogues/clima.h"
#include "data/bd.h"
#include "data/esquema.h"
#include "support/entorno.h"

namespace calvidro {
namespace {

TEST(CargaBase, WinterLetterOfTheStoredZone) {
    const struct {
        const char* zona;
        std::optional<ZonaInvierno> letra;
    } casos[] = {
        {"α3", ZonaInvierno::alfa}, {"A4", ZonaInvierno::A},  {"B3", ZonaInvierno::B},
        {"C1", ZonaInvierno::C},    {"D3", ZonaInvierno::D},  {"E1", ZonaInvierno::E},
        {" d2 ", ZonaInvierno::D},  {"E", ZonaInvierno::E},   {"", std::nullopt},
        {"  ", std::nullopt},       {"F1", std::nullopt},     {"D5", std::nullopt},
        {"D0", std::nullopt},       {"DD", std::nullopt},     {"D33", std::nullopt},
        {"3", std::nullopt},        {"zona D", std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(zona_invierno(QString::fromUtf8(c.zona)), c.letra) << c.zona;
}

// The physics the rule must keep: a zone with a stricter envelope loses less at the same
// temperatures, ventilation alone is a fair share of the loss, and the load is in
// proportion to the difference between inside and outside.
TEST(CargaBase, StricterZonesLoseLessAndTheLoadFollowsTheTemperature) {
    const ZonaInvierno zonas[] = {ZonaInvierno::alfa, ZonaInvierno::A, ZonaInvierno::B,
                                  ZonaInvierno::C,    ZonaInvierno::D, ZonaInvierno::E};
    const ViviendaReferencia v;
    const double ventilacion = v.rho_cp_wh_m3k * v.ventilacion_ls * 3.6;
    EXPECT_NEAR(ventilacion, 40.4, 0.05);  // 118.8 m³/h
    for (size_t i = 1; i < std::size(zonas); ++i)
        EXPECT_LT(coeficiente_perdidas_w_k(zonas[i]), coeficiente_perdidas_w_k(zonas[i - 1])) << i;
    for (ZonaInvierno z : zonas) {
        const double h = coeficiente_perdidas_w_k(z);
        EXPECT_GT(ventilacion / h, 0.2);
        EXPECT_LT(ventilacion / h, 0.35);
    }
    // Madrid by hand: 90 × 0.45 + 42.5 × 0.51 + 13.5 × 1.9 + 11.2 × 0.75 × 0.5 + 40.392 W/K.
    EXPECT_NEAR(coeficiente_perdidas_w_k(ZonaInvierno::D), 132.417, 1e-9);
    EXPECT_EQ(w_carga_base("D3", -2.2), 33);  // 132.417 × 22.2 / 90 = 32.66

    const struct {
        const char* zona;
        std::optional<double> invierno;
        std::optional<int> w;
    } casos[] = {
        {"D3", 20.0, 0},  // nothing to heat
        {"D3", 25.0, 0},
        {"D3", 0.0, 29},   // 132.417 × 20 / 90 = 29.43
        {"E1", 0.0, 29},   // 128.581 × 20 / 90 = 28.57
        {"B3", 0.0, 34},   // 154.202 × 20 / 90 = 34.27
        {"α3", 14.4, 12},  // 187.292 × 5.6 / 90 = 11.65
        {"", -2.2, std::nullopt},
        {"X9", -2.2, std::nullopt},
        {"D3", std::nullopt, std::nullopt},
        {"D3", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(w_carga_base(QString::fromUtf8(c.zona), c.invierno), c.w)
            << c.zona << " " << c.invierno.value_or(-99);
}

// The delivered table, read back from a database made new: every city carries the rule's
// value for its zone and winter temperature.
class CargaBaseEntregada : public prueba::ConBaseDeDatos {};

TEST_F(CargaBaseEntregada, EveryCityCarriesTheRulesValue) {
    std::map<QChar, std::vector<std::pair<double, int>>> por_zona;  // winter °C, w
    const auto filas = bd::filas(datos(), "select * from DatosClimatologicos");
    ASSERT_EQ(filas.size(), 52u);
    for (const QSqlRecord& f : filas) {
        const QString ciudad = f.value("ciudad").toString();
        SCOPED_TRACE(ciudad.toStdString());
        ASSERT_FALSE(f.value("w").isNull());
        const double w = f.value("w").toDouble();
        const QString zona = f.value("zona_climatica").toString();
        const double invierno = f.value("temp_invierno").toDouble();
        EXPECT_EQ(w, w_carga_base(zona, invierno));
        por_zona[zona[0]].push_back({invierno, static_cast<int>(w)});
    }
    EXPECT_EQ(por_zona.size(), 6u);  // α, A, B, C, D, E
    // Within a zone, the colder the winter the greater the load.
    for (auto& [zona, ciudades] : por_zona) {
        std::sort(ciudades.begin(), ciudades.end());
        for (size_t i = 1; i < ciudades.size(); ++i)
            EXPECT_LE(ciudades[i].second, ciudades[i - 1].second)
                << QString(zona).toStdString() << " " << ciudades[i].first;
    }
    auto w = [&](const char* ciudad) {
        return *buscar_ciudad(datos(), QString::fromUtf8(ciudad))->w;
    };
    EXPECT_GE(w("Madrid"), 25);
    EXPECT_LE(w("Madrid"), 65);
    EXPECT_LT(w("Sevilla"), w("Madrid"));
    EXPECT_GT(w("Burgos"), w("Madrid"));
}

// A database from an earlier build gains the new values for its delivered cities only: a
// city the user added keeps no w, and a project's rooms stay as they were (the loads
// worked out from w live in the per-user working tables, which no migration of the
// project database touches).
TEST_F(CargaBaseEntregada, AnEarlierDatabaseKeepsTheUsersCitiesAndStoredLoads) {
    // The database as it was before the base loads came: the migrations before theirs.
    std::vector<Migracion> anteriores;
    for (const Migracion& m : migraciones_de("datos")) {
        if (m.nombre.contains("carga_base")) break;
        anteriores.push_back(m);
    }
    const QString cadena = carpeta.filePath("anterior.db");
    migrar(cadena, anteriores);
    ASSERT_EQ(
        bd::valor(cadena, "select w from DatosClimatologicos where ciudad = 'Madrid'").toDouble(),
        89);
    bd::ejecutar(cadena,
                 "insert into DatosClimatologicos (ciudad, temp_invierno, temp_verano, humedad, "
                 "zona_climatica) values ('Villanúa', -6, 30, 70, 'E1')");
    bd::ejecutar(cadena,
                 "insert into Locales (num_proyecto, id_local, planta, local, superficie) "
                 "values ('P-1', 1, 0, 1, 20)");

    migrar(cadena, migraciones_de("datos"));
    EXPECT_EQ(
        bd::valor(cadena, "select w from DatosClimatologicos where ciudad = 'Madrid'").toDouble(),
        33);
    EXPECT_TRUE(
        bd::valor(cadena, "select w from DatosClimatologicos where ciudad = 'Villanúa'").isNull());
    EXPECT_EQ(bd::valor(cadena, "select count(*) from DatosClimatologicos where w is null").toInt(),
              1);
    EXPECT_EQ(bd::valor(cadena, "select superficie from Locales where id_local = 1").toDouble(),
              20);
    bd::cerrar_conexion(cadena);
}

// An earlier database learns which base loads were typed: those that differ from what the
// rule gives for the city's zone and winter, or that stand without a zone.
TEST_F(CargaBaseEntregada, AnEarlierDatabaseTellsTypedBaseLoadsFromThoseOfTheirZone) {
    std::vector<Migracion> anteriores;
    for (const Migracion& m : migraciones_de("datos")) {
        if (m.nombre.contains("carga_base_introducida")) break;
        anteriores.push_back(m);
    }
    const QString cadena = carpeta.filePath("anterior.db");
    migrar(cadena, anteriores);
    bd::ejecutar(cadena, "update DatosClimatologicos set w = 40 where ciudad = 'Madrid'");
    bd::ejecutar(cadena,
                 "insert into DatosClimatologicos (ciudad, temp_invierno, temp_verano, humedad, "
                 "zona_climatica, w) values ('Villanúa', -6, 30, 70, ' e1 ', ?), "
                 "('Jaca', -6, 30, 70, null, 36), ('Canfranc', -7, 28, 70, null, null)",
                 {*w_carga_base("E1", -6)});

    migrar(cadena, migraciones_de("datos"));
    const QStringList introducidas = [&] {
        QStringList r;
        for (const QSqlRecord& f : bd::filas(cadena,
                                             "select ciudad from DatosClimatologicos "
                                             "where w_introducida <> 0 order by ciudad"))
            r << f.value(0).toString();
        return r;
    }();
    EXPECT_EQ(introducidas, QStringList({"Jaca", "Madrid"}));
    bd::cerrar_conexion(cadena);
}

}  // namespace
}  // namespace calvidro
