#include "catalogues/catalogos.h"

#include <gtest/gtest.h>

#include <QSqlRecord>
#include <QTemporaryDir>
#include <cmath>
#include <functional>

#include "catalogues/clima.h"
#include "catalogues/pavimentos.h"
#include "catalogues/tipologias.h"
#include "data/bd.h"
#include "support/entorno.h"
#include "support/otra_instancia.h"

// Readable texts in failure messages.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

TEST(Catalogos, TypedValuesThatEachCatalogueAccepts) {
    // U-values: 0 to 10 W/m²K.
    const struct {
        QString texto;
        std::optional<double> k;
    } u[] = {{"0,45", 0.45},
             {"0.45", 0.45},
             {"0", 0.0},
             {"10", 10.0},
             {"-1,5", std::nullopt},
             {"57", std::nullopt},
             {"10,01", std::nullopt},
             {"", std::nullopt},
             {"abc", std::nullopt},
             {"1,2,3", std::nullopt}};
    for (const auto& c : u) {
        EXPECT_EQ(k_aceptado(c.texto), c.k) << c.texto.toStdString();
        EXPECT_EQ(motivo_k(c.texto).isEmpty(), c.k.has_value()) << c.texto.toStdString();
    }
    EXPECT_EQ(motivo_k("57"), QStringLiteral("El valor de «U» debe estar entre 0 y 10 W/m²K."));

    // Covering resistances: 0 to 0.15 m²K/W.
    const struct {
        QString texto;
        std::optional<double> r;
    } r[] = {{"0", 0.0},
             {"0,15", 0.15},
             {"0.1", 0.1},
             {"0,16", std::nullopt},
             {"-0,01", std::nullopt},
             {"abc", std::nullopt},
             {"", std::nullopt}};
    for (const auto& c : r) EXPECT_EQ(r_pavimento_aceptada(c.texto), c.r) << c.texto.toStdString();

    // Room types: 18 to 26 °C, and 0 to 20 air changes, as a room's loads take them; a
    // refusal names only the value that fails.
    const QString temp = "La temperatura interior debe estar entre 18º y 26º.";
    const QString renov = "Las renovaciones/hora deben estar entre 0 y 20.";
    const QString ambos =
        "La temperatura interior debe estar entre 18º y 26º; y las renovaciones/hora deben ser "
        "0 o superior.";
    const QString ambos_mas_de_20 =
        "La temperatura interior debe estar entre 18º y 26º; y las renovaciones/hora deben "
        "estar entre 0 y 20.";
    const struct {
        QString temp, renov;
        QString motivo;  // empty: accepted
    } t[] = {{"18", "0", {}},           {"26", "0,5", {}},       {"20,5", "1.5", {}},
             {"17,9", "0,5", temp},     {"26,1", "0,5", temp},   {"", "0,5", temp},
             {"veinte", "0,5", temp},   {"20", "-0,5", renov},   {"20", "", renov},
             {"20", "una", renov},      {"30", "-1", ambos},     {"", "", ambos},
             {"20", "20", {}},          {"20", "20,1", renov},   {"20", "500", renov},
             {"30", "21", ambos_mas_de_20}};
    for (const auto& c : t) {
        SCOPED_TRACE((c.temp + " / " + c.renov).toStdString());
        const auto v = valores_tipologia(c.temp, c.renov);
        ASSERT_EQ(v.has_value(), c.motivo.isEmpty());
        EXPECT_EQ(motivo_tipologia(c.temp, c.renov), c.motivo);
    }
    const auto v = valores_tipologia("20,5", "1.5");
    EXPECT_DOUBLE_EQ(v->temp_interior, 20.5);
    EXPECT_DOUBLE_EQ(v->renovaciones, 1.5);
}

TEST(Catalogos, CoveringResistanceFromThicknessAndConductivity) {
    const struct {
        QString espesor, conductividad;
        std::optional<double> r;
        bool culpa_espesor, culpa_conductividad;
    } casos[] = {
        {"10", "0,2", 0.05, false, false},
        {"25", "0,2", 0.12, false, false},  // 0.125: the half goes to the even neighbour
        {"35", "0,2", 0.18, false, false},  // 0.175 up to the even neighbour
        {"12.5", "0,25", 0.05, false, false},
        {"-10", "0,2", -0.05, false, false},  // no range on the inputs
        {"", "", std::nullopt, true, false},  // the thickness is tested first
        {"diez", "0,2", std::nullopt, true, false},
        {"10", "", std::nullopt, false, true},
        {"10", "0", std::nullopt, false, true},  // never a division by zero
        {"10", "0,0", std::nullopt, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE((c.espesor + " mm / " + c.conductividad).toStdString());
        const ResultadoCalculoR r = calcular_r_pavimento(c.espesor, c.conductividad);
        ASSERT_EQ(r.r_m2kw.has_value(), c.r.has_value());
        if (c.r) {
            EXPECT_DOUBLE_EQ(*r.r_m2kw, *c.r);
        }
        EXPECT_EQ(r.espesor_no_valido, c.culpa_espesor);
        EXPECT_EQ(r.conductividad_no_valida, c.culpa_conductividad);
    }
    EXPECT_DOUBLE_EQ(*resistencia_termica(20, 0.2), 0.1);
    EXPECT_FALSE(resistencia_termica(20, 0));
}

class CatalogosBd : public prueba::ConBaseDeDatos {};

TEST_F(CatalogosBd, DeliveredRowsKeepTheProtectedRowAndTheDefaultsNameThem) {
    const struct {
        CatalogoK c;
        const char* defecto;
    } casos[] = {{CatalogoK::muros_exteriores, "muroext_pd"},
                 {CatalogoK::muros_interiores, "muroint_pd"},
                 {CatalogoK::ventanas, "tipo_ventana_pd"},
                 {CatalogoK::suelos, "suelo_pd"},
                 {CatalogoK::techos, "techo_pd"}};
    for (const auto& c : casos) {
        const TablaNombres& t = tabla_k(c.c);
        SCOPED_TRACE(t.tabla.toStdString());
        const QStringList nombres = listar_nombres(datos(), t);
        EXPECT_GE(nombres.size(), 6);
        EXPECT_LE(nombres.size(), 9);
        EXPECT_TRUE(nombres.contains(t.protegido));
        for (const QString& n : nombres) {
            const auto k = valor_k(datos(), t, n);
            ASSERT_TRUE(k) << n.toStdString();
            EXPECT_GT(*k, 0.1);
            EXPECT_LT(*k, 6);
        }
        EXPECT_EQ(bd::valor(datos(), QStringLiteral("select %1 from Datospordefecto where id = 1")
                                         .arg(QLatin1String(c.defecto)))
                      .toString(),
                  t.protegido);
    }
    EXPECT_TRUE(listar_nombres(datos(), tabla_pavimentos()).contains("Parquet 20mm"));
    EXPECT_TRUE(listar_nombres(datos(), tabla_tipologias()).contains("Pasillo"));
    // The covering's resistance stays the second column.
    EXPECT_EQ(bd::primera_fila(datos(), "select * from Pavimentos")->fieldName(1), "k");
}

TEST_F(CatalogosBd, NamesCompareWithoutLetterCaseAndProtectionIsExact) {
    const struct {
        TablaNombres t;
        QString otra_grafia;
    } casos[] = {
        {tabla_k(CatalogoK::muros_exteriores), "HORMIGÓN 25 CM SIN AISLAR"},
        {tabla_k(CatalogoK::muros_interiores), "tabique normal"},
        {tabla_k(CatalogoK::ventanas), "BAJO EMISIVO PVC"},
        {tabla_k(CatalogoK::suelos), "suelo CON aislamiento"},
        {tabla_k(CatalogoK::techos), "BAJO DESVÁN SIN AISLAR"},
        {tabla_pavimentos(), "MÁRMOL 20MM"},
        {tabla_tipologias(), "SALÓN"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.t.tabla.toStdString());
        EXPECT_TRUE(existe_nombre(datos(), c.t, c.otra_grafia));
        EXPECT_FALSE(existe_nombre(datos(), c.t, c.otra_grafia + " bis"));
        EXPECT_TRUE(es_protegido(c.t, c.t.protegido));
        EXPECT_FALSE(es_protegido(c.t, c.t.protegido.toUpper()));
    }
}

TEST_F(CatalogosBd, ValuesAreStoredAsTypedNamesAndChangesFindTheirRow) {
    const TablaNombres& t = tabla_k(CatalogoK::techos);
    anadir_k(datos(), t, "Cubierta 'vegetal' ", -0.5);
    EXPECT_EQ(valor_k(datos(), t, "Cubierta 'vegetal' "), -0.5);
    EXPECT_TRUE(modificar_k(datos(), t, "CUBIERTA 'VEGETAL' ", 0.3));
    EXPECT_EQ(valor_k(datos(), t, "Cubierta 'vegetal' "), 0.3);
    EXPECT_THROW(anadir_k(datos(), t, "cubierta 'vegetal' ", 1), bd::ErrorBd);
    eliminar_nombre(datos(), t, "Cubierta 'vegetal' ");
    EXPECT_FALSE(modificar_k(datos(), t, "Cubierta 'vegetal' ", 0.3));

    // The coverings' table refuses a resistance out of range even without the window.
    EXPECT_THROW(anadir_k(datos(), tabla_pavimentos(), "Moqueta 12mm", 0.2), bd::ErrorBd);
    EXPECT_FALSE(existe_nombre(datos(), tabla_pavimentos(), "Moqueta 12mm"));

    anadir_tipologia(datos(), "Bodega", {18, 0});
    EXPECT_TRUE(modificar_tipologia(datos(), "bodega", {19.5, 0.5}));
    const auto f =
        bd::primera_fila(datos(), "select * from TipologiaLocales where tipologia = ?", {"Bodega"});
    EXPECT_DOUBLE_EQ(f->value("temp_interior").toDouble(), 19.5);
    EXPECT_DOUBLE_EQ(f->value("renovaciones").toDouble(), 0.5);
}

// Another program changes a value of a catalogue row while a window shows it: the change
// this window stores is refused and the other user's value stands; over the row read
// again, the change is stored.
TEST_F(CatalogosBd, AChangeOverARowAnotherUserChangedIsRefused) {
    QTemporaryDir otro_usuario;
    ASSERT_TRUE(otro_usuario.isValid());
    const QString otro = prueba::otra_instancia(datos(), otro_usuario.path());
    const TablaNombres& techos = tabla_k(CatalogoK::techos);
    anadir_k(datos(), techos, "Cubierta ligera", 0.5);
    anadir_tipologia(datos(), "Bodega", {18, 0});
    ASSERT_EQ(anadir_ciudad(datos(), "Villaprueba", {"-2", "33", "60", "", "", "D3"}), "");
    const CajasClima humeda{"-2", "33", "75", "", "", "D3"};
    const struct {
        const char* caso;
        const char* sql_fila;
        const char* nombre;
        const char* cambio_del_otro;
        std::function<bool(const bd::FilaLeida&)> modificar;
        const char* columna_del_otro;
        QVariant del_otro;
    } casos[] = {
        {"U-value", "select * from k_Techos where tipo_techo = ?", "Cubierta ligera",
         "update k_Techos set k = 0.6 where tipo_techo = 'Cubierta ligera'",
         [&](const bd::FilaLeida& l) { return modificar_k(datos(), techos, "Cubierta ligera", 0.7, l); },
         "k", 0.6},
        {"room type", "select * from TipologiaLocales where tipologia = ?", "Bodega",
         "update TipologiaLocales set renovaciones = 1 where tipologia = 'Bodega'",
         [&](const bd::FilaLeida& l) { return modificar_tipologia(datos(), "Bodega", {19, 0}, l); },
         "renovaciones", 1},
        {"city", "select * from DatosClimatologicos where ciudad = ?", "Villaprueba",
         "update DatosClimatologicos set temp_invierno = -3 where ciudad = 'Villaprueba'",
         [&](const bd::FilaLeida& l) {
             return modificar_ciudad(datos(), "Villaprueba", humeda, std::nullopt, l).isEmpty();
         },
         "temp_invierno", -3},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const auto leer = [&] { return *bd::primera_fila(datos(), c.sql_fila, {c.nombre}); };
        const QSqlRecord leida = leer();
        bd::ejecutar(otro, c.cambio_del_otro);
        EXPECT_THROW(c.modificar([&](const QString& col) { return leida.value(col); }),
                     bd::ErrorConcurrencia);
        EXPECT_EQ(leer().value(c.columna_del_otro).toDouble(), c.del_otro.toDouble());
        const QSqlRecord de_nuevo = leer();
        EXPECT_TRUE(c.modificar([&](const QString& col) { return de_nuevo.value(col); }));
    }
}

TEST_F(CatalogosBd, ARoomTypeIsInUseWhenAnyRoomOfAnyProjectNamesIt) {
    bd::ejecutar(datos(),
                 "insert into Locales (num_proyecto, id_local, tipo_local) values "
                 "('P-1', 1, 'Salón'), ('P-2', 2, 'cocina')");
    EXPECT_TRUE(tipologia_usada(datos(), "Salón"));
    EXPECT_TRUE(tipologia_usada(datos(), "Cocina"));  // named by another project, another case
    EXPECT_FALSE(tipologia_usada(datos(), "Despacho"));
    // A failing query is an error, never "not in use".
    bd::ejecutar(datos(), "drop table Locales");
    EXPECT_THROW(tipologia_usada(datos(), "Despacho"), bd::ErrorBd);
}

}  // namespace
}  // namespace calvidro
