#include "plumbing/derivaciones.h"

#include <gtest/gtest.h>

#include "data/bd.h"
#include "plumbing/locales_fonta.h"
#include "support/entorno.h"

namespace calvidro {
namespace {

TEST(LongitudDerivacion, NumbersNotBelowZeroWithADecimalComma) {
    const struct {
        const char* texto;
        std::optional<double> metros;
    } casos[] = {
        {"0", 0.0},
        {"12", 12.0},
        {"7,5", 7.5},
        {" 3,25 ", 3.25},
        {"2.5", 2.5},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"abc", std::nullopt},
        {"-1", std::nullopt},
        {"5m", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"500", 500.0},
        {"500,5", std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(leer_longitud_derivacion(QString::fromUtf8(c.texto)), c.metros);
    }
}

TEST(LongitudDerivacion, EveryRoomNeedsItsLength) {
    EXPECT_FALSE(longitudes_completas({}));  // a project without wet rooms
    EXPECT_TRUE(longitudes_completas({0.0, 12.5}));
    EXPECT_TRUE(longitudes_completas({QVariant(QStringLiteral("4,5"))}));  // older text data
    // A missing or wrong length, wherever it is.
    for (int i = 0; i < 3; ++i) {
        for (const QVariant& malo : {QVariant(), QVariant(QStringLiteral("")),
                                     QVariant(QStringLiteral("x")), QVariant(-2.0)}) {
            std::vector<QVariant> l{1.0, 2.0, 3.0};
            l[i] = malo;
            EXPECT_FALSE(longitudes_completas(l)) << i << " " << malo.toString().toStdString();
        }
    }
}

// The first room without a length is named with the column and the range; stored
// lengths beyond what is typed today stay good.
TEST(LongitudDerivacion, TheRefusalNamesTheRoomAndTheRange) {
    EXPECT_EQ(motivo_longitud_derivacion(3),
              "El valor de «m. Derivacion del local 3» debe estar "
              "entre 0 y 500 m.");
    EXPECT_EQ(motivo_longitud_derivacion(2.5),
              "El valor de «m. Derivacion del local 2,5» debe estar entre 0 y 500 m.");
    const struct {
        std::vector<LongitudDeLocal> locales;
        QString motivo;
    } casos[] = {
        {{}, mensaje_distancias_no_validas()},
        {{{1, 4.5}, {2, 800.0}, {3, QVariant(QStringLiteral("2,5"))}}, ""},
        {{{1, 4.5}, {7, QVariant()}, {3, QVariant()}}, motivo_longitud_derivacion(7)},
        {{{4, QVariant(QStringLiteral("x"))}, {7, 1.0}}, motivo_longitud_derivacion(4)},
        {{{1, 4.5}, {2, -2.0}}, motivo_longitud_derivacion(2)},
    };
    for (const auto& c : casos) EXPECT_EQ(motivo_longitudes_incompletas(c.locales), c.motivo);
}

class TemporalFonta : public prueba::ConBaseDeDatos {
  protected:
    void guardar(long long id, int local, const QString& tipo, const QString& proyecto,
                 QVariant metros) {
        LocalFonta l{proyecto, QStringLiteral("Vivienda unifamiliar"),
                     id,       double(local),
                     tipo,     QStringLiteral("Tes")};
        bd::ejecutar(datos(), "insert or ignore into DatosProyecto (num_proyecto) values (?)",
                     {proyecto});
        ASSERT_EQ(guardar_local_fonta(datos(), l), "");
        bd::ejecutar(datos(), "update locales_fonta set m_derivacion = ? where id_local = ?",
                     {metros, id});
    }
    QStringList temporal() {
        QStringList r;
        for (const QSqlRecord& f :
             bd::filas(datos(), "select * from Temporal_locales_fonta order by rowid"))
            r << QStringLiteral("%1/%2/%3/%4")
                     .arg(f.value("num_proyecto").toString(), f.value("id_local").toString(),
                          f.value("tipo_ch").toString(), f.value("m_derivacion").toString());
        return r;
    }
};

TEST_F(TemporalFonta, HoldsExactlyTheProjectsRoomsAsStoredInKeyOrder) {
    guardar(7, 2, "Cocina tipo 1", "F-1", 4.5);
    guardar(3, 1, "Baño tipo 1", "F-1", 0.0);
    guardar(5, 1, "Baño tipo 2", "F-2", 9.0);
    // Rows left by another project and by an earlier run of this one.
    bd::ejecutar(datos(),
                 "insert into Temporal_locales_fonta (num_proyecto, id_local) "
                 "values ('F-2', 5), ('F-1', 3)");

    EXPECT_EQ(rellenar_temporal_locales_fonta(datos(), "F-1"), 2);
    EXPECT_EQ(temporal(), QStringList({"F-1/3/Baño tipo 1/0", "F-1/7/Cocina tipo 1/4.5"}));

    // Every one of the 19 columns is copied, in place.
    const QSqlRecord a =
        *bd::primera_fila(datos(), "select * from locales_fonta where id_local = 7");
    const QSqlRecord b =
        *bd::primera_fila(datos(), "select * from Temporal_locales_fonta where id_local = 7");
    ASSERT_EQ(a.count(), 19);
    ASSERT_EQ(b.count(), 19);
    for (int c = 0; c < 19; ++c) {
        EXPECT_EQ(a.fieldName(c), b.fieldName(c));
        EXPECT_EQ(a.value(c), b.value(c)) << a.fieldName(c).toStdString();
    }

    // The lengths typed last are the ones copied.
    bd::ejecutar(datos(), "update locales_fonta set m_derivacion = 6 where id_local = 3");
    rellenar_temporal_locales_fonta(datos(), "F-1");
    EXPECT_EQ(temporal(), QStringList({"F-1/3/Baño tipo 1/6", "F-1/7/Cocina tipo 1/4.5"}));
}

TEST_F(TemporalFonta, AFailureLeavesTheTableAsItWas) {
    guardar(1, 1, "Baño tipo 1", "F-1", 1.0);
    guardar(2, 2, "Baño tipo 2", "F-1", 2.0);
    rellenar_temporal_locales_fonta(datos(), "F-2");  // empties it
    bd::ejecutar(datos(),
                 "insert into Temporal_locales_fonta (num_proyecto, id_local) "
                 "values ('F-9', 99)");
    bd::ejecutar(datos(),
                 "create temp trigger falla before insert on Temporal_locales_fonta "
                 "when new.id_local = 2 begin select raise(abort, 'disco lleno'); end");
    EXPECT_THROW(rellenar_temporal_locales_fonta(datos(), "F-1"), bd::ErrorBd);
    EXPECT_EQ(temporal(), QStringList({"F-9/99//"}));
}

}  // namespace
}  // namespace calvidro
