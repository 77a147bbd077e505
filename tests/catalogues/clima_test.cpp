#include "catalogues/clima.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlRecord>
#include <algorithm>

#include "data/bd.h"
#include "support/entorno.h"

namespace calvidro {
namespace {

class Clima : public prueba::ConBaseDeDatos {};

TEST_F(Clima, EveryDeliveredCityHasItsDesignDataAndW) {
    const auto filas =
        bd::filas(datos(), "select * from DatosClimatologicos order by temp_invierno");
    ASSERT_EQ(filas.size(), 52u);  // fifty capitals, Ceuta and Melilla
    for (const QSqlRecord& f : filas) {
        const QString ciudad = f.value("ciudad").toString();
        for (const char* columna :
             {"temp_invierno", "temp_verano", "humedad", "temp_aguared", "nivelmar", "w"})
            EXPECT_FALSE(f.value(columna).isNull()) << ciudad.toStdString() << " " << columna;
        EXPECT_FALSE(f.value("zona_climatica").toString().isEmpty()) << ciudad.toStdString();
    }
    // Each w is checked against its rule in carga_base_test.
    for (const char* ciudad : {"Ceuta", "Melilla", "Madrid", "Ávila", "A Coruña"})
        EXPECT_TRUE(existe_ciudad(datos(), ciudad)) << ciudad;
}

// Every delivered row within what Spanish capitals can hold, and a few rows checked against
// the published tables: the winter design temperature near its value and the CTE zone.
TEST_F(Clima, DeliveredRowsArePlausibleAndMatchThePublishedTables) {
    static const QRegularExpression zona(QStringLiteral("^[αA-E][1-4]$"));
    double invierno_e_mas_templado = -100;  // warmest winter of a zone E capital
    double invierno_a_mas_frio = 100;       // coldest winter of a zone A or α capital
    for (const QSqlRecord& f : bd::filas(datos(), "select * from DatosClimatologicos")) {
        const QString ciudad = f.value("ciudad").toString();
        SCOPED_TRACE(ciudad.toStdString());
        EXPECT_EQ(ciudad, ciudad.trimmed());
        const double invierno = f.value("temp_invierno").toDouble();
        const double verano = f.value("temp_verano").toDouble();
        EXPECT_GE(invierno, -8);
        EXPECT_LE(invierno, 16);
        EXPECT_GE(verano, 24);
        EXPECT_LE(verano, 41);
        EXPECT_GE(f.value("humedad").toDouble(), 50);
        EXPECT_LE(f.value("humedad").toDouble(), 85);
        EXPECT_GE(f.value("temp_aguared").toDouble(), 4);
        EXPECT_LE(f.value("temp_aguared").toDouble(), 16);
        EXPECT_GE(f.value("nivelmar").toDouble(), 0);
        EXPECT_LE(f.value("nivelmar").toDouble(), 1200);
        const QString z = f.value("zona_climatica").toString();
        EXPECT_TRUE(zona.match(z).hasMatch()) << z.toStdString();
        if (z.startsWith('E'))
            invierno_e_mas_templado = std::max(invierno_e_mas_templado, invierno);
        if (z.startsWith('A') || z.startsWith(QChar(0x03B1)))
            invierno_a_mas_frio = std::min(invierno_a_mas_frio, invierno);
    }
    EXPECT_LT(invierno_e_mas_templado, invierno_a_mas_frio);

    const struct {
        const char* ciudad;
        double invierno;  // °C, ±1
        const char* zona;
    } referencias[] = {
        {"Burgos", -5, "E1"},
        {"Ávila", -5, "E1"},
        {"Madrid", -2.5, "D3"},
        {"Sevilla", 2, "B4"},
        {"Castellón de la Plana", 2.5, "B3"},
        {"Ourense", -1.5, "D2"},
        {"Málaga", 5.5, "A3"},
        {"A Coruña", 3.5, "C1"},
        {"Santa Cruz de Tenerife", 14, "α3"},
        {"Las Palmas de Gran Canaria", 14, "α3"},
    };
    for (const auto& r : referencias) {
        SCOPED_TRACE(r.ciudad);
        const auto c = buscar_ciudad(datos(), QString::fromUtf8(r.ciudad));
        ASSERT_TRUE(c);
        EXPECT_NEAR(*c->temp_invierno, r.invierno, 1.0);
        EXPECT_EQ(c->zona_climatica.toStdString(), r.zona);
    }
}

TEST_F(Clima, NamesAreFoundWithoutRegardToCase) {
    for (const char* escrita : {"ÁVILA", "ávila", "Ávila", "MADRID", "a coruña", "A CORUÑA"}) {
        const auto c = buscar_ciudad(datos(), escrita);
        ASSERT_TRUE(c) << escrita;
        EXPECT_TRUE(c->w.has_value());
    }
    EXPECT_EQ(buscar_ciudad(datos(), "ÁVILA")->ciudad, "Ávila");
    EXPECT_FALSE(buscar_ciudad(datos(), "Avila"));  // accents still count
    EXPECT_FALSE(buscar_ciudad(datos(), "Atlantis"));
}

TEST_F(Clima, ListIsAlphabeticalAndTheFilterNarrowsIt) {
    const QStringList todas = listar_ciudades(datos());
    ASSERT_EQ(todas.size(), 52);
    EXPECT_EQ(todas.first(), "A Coruña");
    EXPECT_EQ(todas.indexOf("Ávila"), todas.indexOf("Almería") + 1);  // accents do not move it
    EXPECT_EQ(todas.last(), "Zaragoza");

    const QStringList ma = listar_ciudades(datos(), "MA");
    EXPECT_TRUE(ma.contains("Madrid"));
    EXPECT_TRUE(ma.contains("Salamanca"));
    EXPECT_TRUE(ma.contains("Las Palmas de Gran Canaria"));
    EXPECT_FALSE(ma.contains("Sevilla"));
    EXPECT_TRUE(ma.contains("Málaga"));  // accents aside
    const auto sin_acentos = [](const QString& t) {
        QString r;
        for (QChar ch : t.normalized(QString::NormalizationForm_D))
            if (ch.category() != QChar::Mark_NonSpacing) r += ch;
        return r;
    };
    for (const QString& c : ma) EXPECT_TRUE(sin_acentos(c).contains("ma", Qt::CaseInsensitive));

    const struct {
        const char* filtro;
        QStringList ciudades;
    } sin_tildes[] = {
        {"avila", {"Ávila"}},
        {"ÁVILA", {"Ávila"}},
        {"cáceres", {"Cáceres"}},
        {"coruna", {"A Coruña"}},
        {"LEON", {"León"}},
        {"almeria", {"Almería"}},
        {"castellon", {"Castellón de la Plana"}},
    };
    for (const auto& c : sin_tildes)
        EXPECT_EQ(listar_ciudades(datos(), c.filtro), c.ciudades) << c.filtro;

    EXPECT_TRUE(listar_ciudades(datos(), "zzz").isEmpty());
    EXPECT_TRUE(listar_ciudades(datos(), "%").isEmpty());  // taken literally
    EXPECT_TRUE(listar_ciudades(datos(), "'").isEmpty());
}

TEST_F(Clima, AddingRefusesMissingNamesDuplicatesAndValues) {
    const CajasClima validas{"-3,5", "31,2", "60", "", "", ""};
    const struct {
        QString nombre;
        CajasClima cajas;
        QString mensaje;
    } casos[] = {
        {"", validas, "El nombre de la ciudad es obligatorio."},
        {"   ", validas, "El nombre de la ciudad es obligatorio."},
        {"MADRID", validas, "La ciudad elegida ya existe"},
        {"ÁVILA", validas, "La ciudad elegida ya existe"},
        // An obligatory field empty or no number is named, the first on screen first.
        {"Jaca",
         {"-3,5", "31,2", "", "", "", ""},
         "El valor de «Humedad» debe estar entre 0 y 100 %."},
        {"Jaca",
         {"", "31,2", "60", "", "", ""},
         "El valor de «Temperatura de invierno» debe estar entre -60 y 40 ºC."},
        {"Jaca",
         {"-3,5", "abc", "60", "", "", ""},
         "El valor de «Temperatura de verano» debe estar entre -30 y 60 ºC."},
        {"Jaca",
         {"", "", "", "", "", ""},
         "El valor de «Temperatura de invierno» debe estar entre -60 y 40 ºC."},
        {"Jaca",
         {"-3,5", "31,2", "60", "frío", "", ""},
         "La temperatura del agua de red debe ser un número o quedar en blanco."},
        {"Jaca",
         {"-3,5", "31,2", "60", "", "820 m", ""},
         "La altura sobre el nivel del mar debe ser un número o quedar en blanco."},
        // Numbers beyond what a place holds, the field named.
        {"Jaca",
         {"1e200", "31,2", "60", "", "", ""},
         "El valor de «Temperatura de invierno» debe estar entre -60 y 40 ºC."},
        {"Jaca",
         {"-3,5", "31,2", "160", "", "", ""},
         "El valor de «Humedad» debe estar entre 0 y 100 %."},
        {"Jaca",
         {"-3,5", "31,2", "60", "-5", "", ""},
         "El valor de «Temperatura del agua de red» debe estar entre 0 y 40 ºC."},
        {"Jaca",
         {"-3,5", "31,2", "60", "", "12000", ""},
         "El valor de «Altura sobre el nivel del mar» debe estar entre -500 y 9000 m."},
    };
    for (const auto& c : casos)
        EXPECT_EQ(anadir_ciudad(datos(), c.nombre, c.cajas), c.mensaje) << c.nombre.toStdString();
    EXPECT_FALSE(existe_ciudad(datos(), "Jaca"));
    EXPECT_EQ(listar_ciudades(datos()).size(), 52);

    // The table itself refuses a name that differs only in letter case.
    EXPECT_THROW(
        bd::ejecutar(datos(), "insert into DatosClimatologicos (ciudad) values ('sevilla')"),
        bd::ErrorBd);
}

// A city added with a zone takes the base load of its reference dwelling, as the
// delivered ones did: zone C, 1,5 ºC, 144,6 W/K × 18,5 K ÷ 90 m² = 29,7, so 30 W/m².
TEST_F(Clima, AddedCityIsStoredAsTypedWithTheBaseLoadOfItsZone) {
    EXPECT_EQ(anadir_ciudad(datos(), "L'Hospitalet", {"1,5", "30.5", "65", "9", "8.5", "C2"}), "");
    const auto c = buscar_ciudad(datos(), "l'hospitalet");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->ciudad, "L'Hospitalet");
    EXPECT_DOUBLE_EQ(*c->temp_invierno, 1.5);
    EXPECT_DOUBLE_EQ(*c->temp_verano, 30.5);
    EXPECT_DOUBLE_EQ(*c->nivelmar, 8.5);
    EXPECT_EQ(c->zona_climatica, "C2");
    EXPECT_EQ(c->w, 30);

    EXPECT_EQ(anadir_ciudad(datos(), "Jaca", {"-8", "29", "70", "", "", ""}), "");
    const auto jaca = buscar_ciudad(datos(), "Jaca");
    EXPECT_FALSE(jaca->temp_aguared);
    EXPECT_FALSE(jaca->nivelmar);
    EXPECT_TRUE(jaca->zona_climatica.isEmpty());
    EXPECT_FALSE(jaca->w);  // no zone, no base load
    // A base load typed is stored as typed, within its range.
    EXPECT_EQ(anadir_ciudad(datos(), "Benasque", {"-9", "25", "70", "", "", "E1"}, "250"),
              "El valor de «Carga base» debe estar entre 0 y 200 W/m².");
    EXPECT_EQ(anadir_ciudad(datos(), "Benasque", {"-9", "25", "70", "", "", "E1"}, "44"), "");
    EXPECT_EQ(buscar_ciudad(datos(), "Benasque")->w, 44);
}

// A base load is the user's own only when it differs from the one of the city's zone and
// winter; letters in its box are refused like a number out of range, the field named.
TEST_F(Clima, ABaseLoadIsMarkedTypedOnlyWhenItDiffersFromTheZones) {
    const CajasClima c2{"1,5", "30", "65", "", "", "C2"};  // 30 W/m² by its zone
    const struct {
        const char* ciudad;
        QString w;
        std::optional<double> guardada;
        bool introducida;
    } altas[] = {
        {"Badalona", "", 30, false},
        {"Mataró", "30", 30, false},
        {"Sabadell", "44", 44, true},
    };
    for (const auto& a : altas) {
        SCOPED_TRACE(a.ciudad);
        ASSERT_EQ(anadir_ciudad(datos(), QString::fromUtf8(a.ciudad), c2, a.w), "");
        const auto c = buscar_ciudad(datos(), QString::fromUtf8(a.ciudad));
        EXPECT_EQ(c->w, a.guardada);
        EXPECT_EQ(c->w_introducida, a.introducida);
    }
    EXPECT_EQ(motivo_w_no_valido("mucha"),
              "El valor de «Carga base» debe estar entre 0 y 200 W/m².");
    EXPECT_EQ(anadir_ciudad(datos(), "Terrassa", c2, "mucha"),
              "El valor de «Carga base» debe estar entre 0 y 200 W/m².");

    // Typed over a city of the table, and given back to its zone.
    EXPECT_EQ(modificar_ciudad(datos(), "Sabadell", c2, QString("45")), "");
    EXPECT_TRUE(buscar_ciudad(datos(), "Sabadell")->w_introducida);
    EXPECT_EQ(modificar_ciudad(datos(), "Sabadell", c2, QString()), "");
    EXPECT_EQ(buscar_ciudad(datos(), "Sabadell")->w, 30);
    EXPECT_FALSE(buscar_ciudad(datos(), "Sabadell")->w_introducida);
    // Without a base load given, both stay as stored.
    EXPECT_EQ(modificar_ciudad(datos(), "Mataró", {"1,5", "31", "65", "", "", "C2"}), "");
    EXPECT_FALSE(buscar_ciudad(datos(), "Mataró")->w_introducida);
}

TEST_F(Clima, ModifyingChecksLikeAddingAndWritesOnlyThatCity) {
    const auto antes = buscar_ciudad(datos(), "Soria");
    EXPECT_EQ(modificar_ciudad(datos(), "Soria", {"", "31", "68", "", "", ""}),
              "El valor de «Temperatura de invierno» debe estar entre -60 y 40 ºC.");
    EXPECT_EQ(modificar_ciudad(datos(), "Soria", {"-5,5", "31", "68", "x", "", ""}),
              "La temperatura del agua de red debe ser un número o quedar en blanco.");
    EXPECT_EQ(buscar_ciudad(datos(), "Soria")->temp_invierno, antes->temp_invierno);

    EXPECT_EQ(modificar_ciudad(datos(), "SORIA", {"-6,1", "31", "68", "", "990", "E1"}), "");
    const auto despues = buscar_ciudad(datos(), "Soria");
    EXPECT_DOUBLE_EQ(*despues->temp_invierno, -6.1);
    EXPECT_FALSE(despues->temp_aguared);
    EXPECT_EQ(despues->w, antes->w);  // w is never written by the editor
    EXPECT_EQ(buscar_ciudad(datos(), "Segovia")->temp_invierno, -4.6);

    EXPECT_EQ(modificar_ciudad(datos(), "Atlantis", {"1", "2", "3", "", "", ""}),
              "La ciudad Atlantis ya no está en la base de datos climáticos.");
}

TEST_F(Clima, DeletingACityLeavesProjectsAlone) {
    bd::ejecutar(datos(), "insert into DatosProyecto (num_proyecto, situacion) values (?, ?)",
                 {"P-1", "Teruel"});
    eliminar_ciudad(datos(), "teruel");
    EXPECT_FALSE(existe_ciudad(datos(), "Teruel"));
    EXPECT_EQ(bd::valor(datos(), "select situacion from DatosProyecto where num_proyecto = 'P-1'")
                  .toString(),
              "Teruel");
    EXPECT_EQ(listar_ciudades(datos()).size(), 51);
}

}  // namespace
}  // namespace calvidro
