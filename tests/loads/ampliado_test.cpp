/*
 * Tests the heat losses of a room at two levels: as a calculation on an input built in memory, and
 * through the database for a whole project. The record from registro_ejemplo feeds both, so the
 * 882 W expected of calcular_local_ampliado must also come out of calcular_cargas_ampliado. The
 * tests of the first level alter a fresh copy of the input and check the terms moved or the reason
 * for refusing. The fixture stores the same figures as rows and sets the global estado(), and its
 * tests compare tables before and after a run. A changed example figure has to be changed in both
 * places.
 */
#include "loads/ampliado.h"

#include <gtest/gtest.h>

#include <QSqlRecord>
#include <QStringList>
#include <functional>

#include "data/bd.h"
#include "data/estado.h"
#include "data/hecho_con/cargas.h"
#include "loads/cargas_local.h"
#include "support/entorno.h"
#include "support/otra_instancia.h"

// Lets a failed comparison print the text of a QString. It stands outside the namespaces because
// the test library finds PrintTo by argument-dependent lookup, and QString belongs to the global
// namespace.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

// θi 20, θe −4, θu 10, V 40; wall 1 exterior (U 0.8, 10.4 m², a 2 m² window of U 3.3,
// +10 %); wall 2 interior (U 2, 7.8 m²); walls 3 and 4 and the ceiling without losses;
// floor on ground at 8 °C (U 0.5, board R 0.75, 15 m²); one air change.
CargasLocal registro_ejemplo() {
    CargasLocal c;
    // The same id as the first room the fixture inserts, so that this record can be stored for it
    // unchanged.
    c.id_local = 1;
    c.muros[0].muro = muro_exterior;
    c.muros[0].tipo_muro = "Muro prueba";
    c.muros[0].l_muro = 4;
    // The gross area, 4 m × 2.6 m. The calculation takes the 2 m² window off by itself and leaves
    // 8.4 m².
    c.muros[0].sup_muro = 10.4;
    c.muros[0].k_muro = 0.8;
    c.muros[0].ventana_muro = 1;
    c.muros[0].tipo_vmuro = "Ventana prueba";
    c.muros[0].sup_vmuro = 2;
    // Raises the wall's own term only, 161 W to 177 W. The window in it stays at 24 × 3.3 × 2 =
    // 158 W.
    c.muros[0].suplem_m = 10;
    c.muros[1].muro = muro_interior;
    c.muros[1].tipo_muro = "Tabique prueba";
    c.muros[1].l_muro = 3;
    c.muros[1].sup_muro = 7.8;
    c.muros[1].k_muro = 2;
    // The mode of walls 3 and 4 is left as a fresh record has it, which the calculation treats as
    // without losses.
    for (int i = 2; i < 4; ++i) c.muros[i].l_muro = 3;
    c.muros[2].sup_muro = c.muros[3].sup_muro = 7.8;
    const char* orientaciones[] = {"N", "E", "S", "O"};
    for (int i = 0; i < 4; ++i) c.muros[i].orientacion_m = orientaciones[i];
    c.pavimento = "Parquet 15mm";
    // Carried through to the results but not part of the floor's U, which comes from the floor
    // type and the board alone: 1 / (1 / 0.5 + 0.75).
    c.r_pavimento = 0.075;
    c.tipo_techo = "Techo prueba";
    c.sup_techo = 15;
    c.localsuperior = techo_sin_perdidas;
    c.tipo_suelo = "Suelo prueba";
    c.sup_suelo = 15;
    c.temp_suelo = 8;
    c.localinferior = suelo_terreno;
    c.renovaciones = 1;
    return c;
}

// Adds to the record what the database supplies in a real run: the room's temperature and volume,
// the winter temperature, the unheated neighbours' temperature, and the figures of the catalogue
// rows that the record names. Only window 1 gets a U, since the other walls have no window; a case
// that opens another one must set its k_ventana as well. It returns a new value at each call, so a
// case can change it freely.
EntradaAmpliado entrada_ejemplo() {
    EntradaAmpliado e;
    e.registro = registro_ejemplo();
    e.temp_interior = 20;
    e.volumen_m3 = 40;
    e.temp_invierno = -4;
    e.tlocalcont_pd = 10;
    e.k_ventana[0] = 3.3;
    e.k_techo = 0.4;
    e.k_suelo = 0.5;
    e.r_placa = 0.75;
    return e;
}

// Each term is rounded to whole watts before the supplement is applied, and the result is rounded
// again. An exact half goes to the even neighbour: 215 + 10 % = 236.5 gives 236, while 225 + 10 %
// = 247.5 gives 248.
TEST(CalculoAmpliado, TermsAndSupplementsRoundHalvesToEven) {
    EXPECT_EQ(termino_w(24, 0.8, 10.4 - 2), 161);  // 161.28
    EXPECT_EQ(con_suplemento(161, 10), 177);       // 177.1
    EXPECT_EQ(con_suplemento(215, 10), 236);       // 236.5
    EXPECT_EQ(con_suplemento(225, 10), 248);       // 247.5
    EXPECT_EQ(con_suplemento(215, 0), 215);
    // 9.5 % is first rounded to 10 %, which gives 220; applied as it stands it would give 219.
    EXPECT_EQ(con_suplemento(200, 9.5), 220);    // the supplement itself to whole percent
    EXPECT_EQ(termino_w(12, 1 / 2.75, 15), 65);  // 65.45
    // The air term goes through the same function, with the product of air changes, 0.34 and
    // volume in the place of U and an area of 1: 24 × 13.6 = 326.4.
    EXPECT_EQ(termino_w(24, 1 * 0.34 * 40, 1), 326);
    EXPECT_EQ(temperatura_contigua(muro_exterior, -4, 10), -4);
    EXPECT_EQ(temperatura_contigua(muro_interior, -4, 10), 10);
    // The 0 here is a filler and not a temperature to calculate with: against 20 °C inside it
    // would give a difference of 20 degrees. The mode itself has to cancel the loss.
    EXPECT_EQ(temperatura_contigua(muro_sin_perdidas, -4, 10), 0);
}

// The expected total is the sum of terms already rounded, 177 + 156 + 158 + 65 + 326 = 882 W, and
// not the rounding of an exact sum.
TEST(CalculoAmpliado, TheWorkedRoom) {
    const ResultadoAmpliado r = calcular_local_ampliado(entrada_ejemplo());
    // Stops here on a refusal, because the figures below mean nothing without a result and k_suelo
    // is dereferenced.
    ASSERT_EQ(r.motivo, "");
    // Compared exactly, since the terms are whole watts. Wall 1 is 24 × 0.8 × 8.4 = 161.28, so
    // 161, then + 10 %; wall 2 is 10 × 2 × 7.8 = 156.
    EXPECT_EQ(r.w_muro, (std::array<double, 4>{177, 156, 0, 0}));
    EXPECT_EQ(r.w_vmuro, (std::array<double, 4>{158, 0, 0, 0}));
    EXPECT_EQ(r.k_vmuro, (std::array<double, 4>{3.3, 0, 0, 0}));
    EXPECT_EQ(r.tlocalcont, (std::array<double, 4>{-4, 10, 0, 0}));
    EXPECT_DOUBLE_EQ(r.sup_murosinvent[0], 8.4);
    EXPECT_EQ(r.w_techo, 0);
    EXPECT_EQ(r.k_techo, 0.4);  // written although the ceiling loses nothing
    // The board is added as a resistance in series with the floor: 1 / 0.5 + 0.75 = 2.75, of which
    // the inverse is kept without rounding.
    EXPECT_DOUBLE_EQ(*r.k_suelo, 1 / 2.75);
    EXPECT_EQ(r.w_suelo, 65);
    EXPECT_EQ(r.w_claraboya, 0);
    EXPECT_EQ(r.w_renovaciones, 326);
    EXPECT_EQ(r.w_total, 882);
    // Per square metre of the record's floor area: 882 / 15.
    EXPECT_DOUBLE_EQ(r.wm2, 58.8);
}

// One change to the worked room and the terms it moves.
struct Variante {
    const char* nombre;
    // Receives a fresh example input and may change any part of it, as no other case sees it.
    std::function<void(EntradaAmpliado&)> cambio;
    // Checks only the terms that the change is meant to move or to leave alone; the loop has
    // already checked that the room was computed.
    std::function<void(const ResultadoAmpliado&)> comprobar;
};

TEST(CalculoAmpliado, EachModeTakesItsTemperatureAndArea) {
    const Variante casos[] = {
        {"no losses whatever the supplement",
         [](EntradaAmpliado& e) {
             e.registro.muros[2].suplem_m = 50;
             e.registro.muros[2].k_muro = 3;
         },
         [](const ResultadoAmpliado& r) { EXPECT_EQ(r.w_muro[2], 0); }},
        {"interior wall with a window keeps its area; the window goes against the outside",
         [](EntradaAmpliado& e) {
             // Only an exterior wall has its window taken off. Were it taken off here too, the
             // wall would give 10 × 2 × 6.8 = 136 W instead of 156 W. The window's difference is
             // the full 24 degrees although the wall faces a room at 10 °C.
             e.registro.muros[1].ventana_muro = 1;
             e.registro.muros[1].sup_vmuro = 1;
             e.k_ventana[1] = 3.3;
         },
         [](const ResultadoAmpliado& r) {
             EXPECT_EQ(r.w_muro[1], 156);
             EXPECT_EQ(r.w_vmuro[1], 79);  // 24 × 3.3 × 1 = 79.2
             EXPECT_EQ(r.w_total, 882 + 79);
         }},
        {"window type stays without effect while the flag is clear",
         [](EntradaAmpliado& e) {
             // Wall 3 has a window type and an area here but no U in k_ventana, and that is no
             // reason to refuse: the U is needed only when the flag is set.
             e.registro.muros[2].tipo_vmuro = "Ventana prueba";
             e.registro.muros[2].sup_vmuro = 3;
         },
         [](const ResultadoAmpliado& r) {
             EXPECT_EQ(r.k_vmuro[2], 0);
             EXPECT_EQ(r.w_vmuro[2], 0);
         }},
        {"ceiling to the outside, skylight taken off its area",
         [](EntradaAmpliado& e) {
             // The skylight reduces the ceiling from 15 m² to 14 m² and brings its own term, 24 ×
             // 2 × 1 = 48 W. Its U comes from the record and not from a catalogue.
             e.registro.localsuperior = techo_exterior;
             e.registro.claraboya = 1;
             e.registro.k_claraboya = 2;
             e.registro.sup_claraboya = 1;
         },
         [](const ResultadoAmpliado& r) {
             EXPECT_EQ(r.w_techo, 134);  // 24 × 0.4 × 14 = 134.4
             EXPECT_EQ(r.w_claraboya, 48);
             EXPECT_EQ(r.sup_techosinvent, 14);
         }},
        {"ceiling and floor to an unheated space take tlocalcont_pd",
         [](EntradaAmpliado& e) {
             // The difference is 20 − 10 = 10 degrees for both surfaces. The floor then stops
             // using temp_suelo, with which it would give 65 W.
             e.registro.localsuperior = techo_no_calefactado;
             e.registro.localinferior = suelo_no_calefactado;
         },
         [](const ResultadoAmpliado& r) {
             EXPECT_EQ(r.w_techo, 60);  // 10 × 0.4 × 15
             EXPECT_EQ(r.w_suelo, 55);  // 10 × 15 / 2.75 = 54.5
         }},
        {"the ground takes the record's own temperature",
         [](EntradaAmpliado& e) { e.registro.temp_suelo = 5; },
         [](const ResultadoAmpliado& r) { EXPECT_EQ(r.w_suelo, 82); }},  // 15 × 15 / 2.75
        {"a floor type of U 0 loses nothing", [](EntradaAmpliado& e) { e.k_suelo = 0.0; },
         [](const ResultadoAmpliado& r) {
             // A U of 0 has no inverse to add the board to, so the result must stay 0 and not
             // become infinite or a refusal.
             EXPECT_EQ(r.k_suelo, 0.0);
             EXPECT_EQ(r.w_suelo, 0);
         }},
        {"a loss-free ceiling whose type is gone", [](EntradaAmpliado& e) { e.k_techo.reset(); },
         [](const ResultadoAmpliado& r) {
             // The catalogue's U is required only of a ceiling that loses heat. The same gap with
             // a ceiling to the outside is refused in WhatCannotBeComputedIsNamed.
             EXPECT_EQ(r.motivo, "");
             EXPECT_FALSE(r.k_techo);
         }},
        {"the wall's stored temperature is not used",
         [](EntradaAmpliado& e) { e.registro.muros[1].tlocalcont_muro = -20; },
         [](const ResultadoAmpliado& r) { EXPECT_EQ(r.w_muro[1], 156); }},
    };
    for (const Variante& v : casos) {
        SCOPED_TRACE(v.nombre);
        // Built anew for each case, so that a change cannot leak into the next one.
        EntradaAmpliado e = entrada_ejemplo();
        v.cambio(e);
        const ResultadoAmpliado r = calcular_local_ampliado(e);
        EXPECT_EQ(r.motivo, "");
        v.comprobar(r);
    }
}

// The reasons start in lower case and have no final stop because calcular_cargas_ampliado sets
// them after a colon in a sentence that names the room. An empty reason in the list means that the
// input has to be computed. The board of −2 is the value that cancels a floor of U 0.5: 1 / 0.5 −
// 2 = 0, which would leave a division by zero.
TEST(CalculoAmpliado, WhatCannotBeComputedIsNamed) {
    const std::pair<std::function<void(EntradaAmpliado&)>, const char*> casos[] = {
        {[](EntradaAmpliado& e) { e.registro.sup_suelo.reset(); },
         "falta el valor de «superficie del suelo»"},
        {[](EntradaAmpliado& e) { e.registro.sup_suelo = 0; }, "la superficie del suelo es 0"},
        {[](EntradaAmpliado& e) { e.r_placa.reset(); },
         "la placa aislante del proyecto no está en el catálogo de placas o no tiene resistencia"},
        {[](EntradaAmpliado& e) { e.k_ventana[0].reset(); },
         "el tipo de ventana «Ventana prueba» no está en el catálogo de ventanas o no tiene "
         "coeficiente K (muro 1)"},
        {[](EntradaAmpliado& e) {
             // The ceiling has to lose heat for its missing U to matter; with the example's
             // loss-free ceiling the room would be computed.
             e.registro.localsuperior = techo_exterior;
             e.k_techo.reset();
         },
         "el tipo de techo «Techo prueba» no está en el catálogo de techos o no tiene coeficiente "
         "K"},
        {[](EntradaAmpliado& e) { e.k_suelo.reset(); },
         "el tipo de suelo «Suelo prueba» no está en el catálogo de suelos o no tiene coeficiente "
         "K"},
        {[](EntradaAmpliado& e) { e.r_placa = -2; },
         "la resistencia de la placa aislante anula la del suelo (1 / K + R = 0)"},
        {[](EntradaAmpliado& e) { e.registro.muros[0].k_muro.reset(); },
         "falta el valor de «K del muro 1»"},
        {[](EntradaAmpliado& e) { e.temp_interior.reset(); },
         "falta el valor de «temperatura interior del local»"},
        {[](EntradaAmpliado& e) { e.tlocalcont_pd.reset(); },
         "falta la temperatura de los locales contiguos no calefactados en los valores por "
         "defecto"},
        {[](EntradaAmpliado& e) { e.registro.muros[3].muro = 7; },
         "el muro 4 no es exterior, interior ni sin pérdidas"},
        {[](EntradaAmpliado& e) { e.registro.muros[0].k_muro = 2.4e303; },
         "el valor de «U del muro 1» debe estar entre 0 y 10 W/m²K"},
        {[](EntradaAmpliado& e) { e.registro.muros[2].sup_vmuro = -2.4e303; },
         "el valor de «Superficie de la ventana 3» debe estar entre 0 y 100.000 m²"},
        // An opening larger than what holds it, stored before the window refused it.
        {[](EntradaAmpliado& e) { e.registro.muros[0].sup_vmuro = 20; },
         "el valor de «Superficie de la ventana 1» (20 m²) no puede ser superior a la "
         "superficie del muro 1 (10,4 m²)"},
        {[](EntradaAmpliado& e) {
             // The claraboya flag and its U are set too, so the area is the only thing left to
             // object to: 15.5 m² in a ceiling of 15 m².
             e.registro.localsuperior = techo_exterior;
             e.registro.claraboya = 1;
             e.registro.k_claraboya = 5;
             e.registro.sup_claraboya = 15.5;
         },
         "el valor de «Superficie de la claraboya» (15,5 m²) no puede ser superior a la "
         "superficie del techo (15 m²)"},
        // As large as its wall or ceiling, it is computed.
        {[](EntradaAmpliado& e) {
             // Equality is the limit that is still accepted: it leaves a net area of 0 for the
             // wall and for the ceiling, never a negative one.
             e.registro.muros[0].sup_vmuro = 10.4;
             e.registro.localsuperior = techo_exterior;
             e.registro.claraboya = 1;
             e.registro.k_claraboya = 5;
             e.registro.sup_claraboya = 15;
         },
         ""},
        // Inputs within their ranges meeting a catalogue's or a room's huge value.
        {[](EntradaAmpliado& e) {
             // A catalogue's U has no range check of its own in this case, so the result is what
             // gets tested: 24 × 1e308 exceeds the largest double, about 1.8e308, and becomes
             // infinite.
             e.registro.localsuperior = techo_exterior;
             e.k_techo = 1e308;
         },
         "las pérdidas no dan un número finito; revise los coeficientes K de los catálogos y "
         "los datos del local"},
        {[](EntradaAmpliado& e) { e.volumen_m3 = 1e308; },
         "las pérdidas no dan un número finito; revise los coeficientes K de los catálogos y "
         "los datos del local"},
    };
    for (const auto& [cambio, motivo] : casos) {
        SCOPED_TRACE(motivo);
        EntradaAmpliado e = entrada_ejemplo();
        cambio(e);
        EXPECT_EQ(calcular_local_ampliado(e).motivo, QString::fromUtf8(motivo));
    }
}

// The calculation through the database: the worked room (id 1) and a room without inputs
// (id 40000, above what a 16-bit id holds).
class CargasAmpliadas : public prueba::ConBaseDeDatos {
  protected:
    // The base class goes first, since the statements below need its database. The names must
    // agree between the rows: the project's situacion with the city, its tipo_placa with the
    // board, and the record's types with the catalogue rows.
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        bd::ejecutar(datos(),
                     "insert into DatosClimatologicos (ciudad, temp_invierno, w) "
                     "values ('Frío', -4, 80)");
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, situacion, tipo_placa, "
                     "tipo_calculo_cargas, tipoproyecto) values ('P-1', 'Frío', 'Placa prueba', "
                     "2, 'PSR')");
        bd::ejecutar(datos(),
                     "insert into k_Ventanas (tipo_ventana, k) values ('Ventana prueba', 3.3)");
        bd::ejecutar(datos(), "insert into k_Techos (tipo_techo, k) values ('Techo prueba', 0.4)");
        bd::ejecutar(datos(), "insert into k_Suelos (tipo_suelo, k) values ('Suelo prueba', 0.5)");
        bd::ejecutar(datos(), "insert into Placas (tipo_placa, r) values ('Placa prueba', 0.75)");
        // Gives the interior wall its neighbour at 10 °C, and with it the 156 W of the worked
        // room.
        bd::ejecutar(datos(), "update Datospordefecto set tlocalcont_pd = 10 where id = 1");
        EstadoAplicacion& e = estado();
        // The calculation takes its project from this shared state and not from an argument, so
        // the number has to be that of the row inserted above.
        e.num_proyecto_actual = "P-1";
        e.ciudad_proyecto = "Frío";
        e.referencia_proyecto = "Vivienda";
        // The room has to exist before its record is saved, because a record without its room is
        // refused.
        local(1, 1, "Estar", 15, 0, 2.6, 40, 4, 3);
        // No row was read beforehand, so nullopt says that the record is new.
        guardar_cargas_local(datos(), registro_ejemplo(), std::nullopt);
        // Left without a record on purpose. Of its 10 m², 2 are furnished, so its floor and
        // ceiling count 8 m².
        local(40000, 2, "Dormitorio", 10, 2, 2.5, 25, 3.16, 3.16);
    }

    // Inserts a room at 20 °C. The bound values follow the order of the columns, which is not that
    // of the parameters. The type is 'Dormitorio' for both rooms, and the floor covering differs
    // from the record's, so a test can tell which of the two reached Temporal.
    void local(long long id, int numero, const char* nombre, double superficie, double muebles,
               double altura, double volumen, double largo, double ancho) {
        bd::ejecutar(datos(),
                     "insert into Locales (num_proyecto, id_local, planta, local, denominacion, "
                     "tipo_local, wc, temp_interior, largo, ancho, superficie, altura, volumen, "
                     "pavimento, r_pavimento, sup_muebles) values ('P-1', ?, 0, ?, ?, "
                     "'Dormitorio', '0', 20, ?, ?, ?, ?, ?, 'Parquet 20mm', 0.1, ?)",
                     {id, numero, QString::fromUtf8(nombre), largo, ancho, superficie, altura,
                      volumen, muebles});
    }
    // Returns an empty text on success and the message for the user on a refusal. The two types
    // are the starting ones for a room without a record.
    QString calcular() {
        return calcular_cargas_ampliado(estado(), {"Suelo prueba", "Techo prueba"});
    }
    // Dereferences the result unchecked: the room must already have its row in Temporal.
    QSqlRecord fila_temporal(long long id) {
        return *bd::primera_fila(datos(), "select * from Temporal where id_local = ?", {id});
    }
    // Takes a table as one text per row, so that two states can be compared whole. The order by id
    // keeps the comparison independent of how the rows are stored, and a null is written out as
    // NULL so that it differs from an empty text. The table's name cannot be a bound value, hence
    // the arg.
    QStringList tabla(const char* nombre) {
        QStringList r;
        for (const QSqlRecord& f :
             bd::filas(datos(), QString("select * from %1 order by id_local").arg(nombre))) {
            QStringList v;
            for (int i = 0; i < f.count(); ++i) v << (f.isNull(i) ? "NULL" : f.value(i).toString());
            r << v.join("|");
        }
        return r;
    }
};

TEST_F(CargasAmpliadas, EveryRoomIntoTemporalWithTheProjectTotals) {
    // Any value but 0 serves: the run is expected to put it back to 0, which is checked at the
    // end.
    estado().suplemento_intermitencia = 5;
    ASSERT_EQ(calcular(), "");
    const QSqlRecord t = fila_temporal(1);
    // The columns number walls from 1, while the arrays of the result start at 0. Besides the
    // results, the list holds inputs that are copied beside them, such as temp_suelo and volumen.
    const std::pair<const char*, double> numeros[] = {
        {"w_muro1", 177},
        {"w_muro2", 156},
        {"w_muro3", 0},
        {"w_muro4", 0},
        {"w_vmuro1", 158},
        {"w_vmuro2", 0},
        {"w_techo", 0},
        {"w_suelo", 65},
        {"w_claraboya", 0},
        {"w_renovaciones", 326},
        {"w_total", 882},
        {"wm2", 58.8},
        {"k_vmuro1", 3.3},
        {"k_vmuro2", 0},
        {"k_techo", 0.4},
        {"r_placa", 0.75},
        {"k_suelo", 1 / 2.75},
        {"sup_murosinvent1", 8.4},
        {"sup_murosinvent2", 7.8},
        {"tlocalcont_muro1", -4},
        {"tlocalcont_muro2", 10},
        {"temp_invierno", -4},
        {"r_pavimento", 0.075},
        {"suplem_m1", 10},
        {"sup_suelo", 15},
        {"temp_suelo", 8},
        {"renovaciones", 1},
        {"superficie", 15},
        {"sup_techosinvent", 15},
        {"volumen", 40},
    };
    for (const auto& [columna, valor] : numeros)
        EXPECT_DOUBLE_EQ(t.value(columna).toDouble(), valor) << columna;
    EXPECT_EQ(t.value("pavimento").toString(), "Parquet 15mm");  // the record's, not the room's
    EXPECT_EQ(t.value("tipo_placa").toString(), "Placa prueba");
    EXPECT_EQ(t.value("tipo_vmuro1").toString(), "Ventana prueba");
    EXPECT_EQ(t.value("orientacion_m3").toString(), "S");
    EXPECT_EQ(t.value("denominacion").toString(), "Estar");
    EXPECT_EQ(t.value("referencia").toString(), "Vivienda");
    EXPECT_EQ(t.value("nada").toString(), "");

    // The room without inputs, from a new room's values: ceiling to the outside
    // (24 × 0.4 × 8 = 76.8), floor on the ground (12 × 8 / 2.75 = 34.9), 0.5 air changes
    // of 25 m³ (24 × 0.5 × 0.34 × 25 = 102).
    const QSqlRecord n = fila_temporal(40000);
    EXPECT_EQ(n.value("w_techo").toDouble(), 77);
    EXPECT_EQ(n.value("w_suelo").toDouble(), 35);
    EXPECT_EQ(n.value("w_renovaciones").toDouble(), 102);
    // 77 + 35 + 102; the four walls of a new room are without losses and add nothing.
    EXPECT_EQ(n.value("w_total").toDouble(), 214);
    // 214 W over the 8 m² left free by the furniture, and not over the room's 10 m².
    EXPECT_DOUBLE_EQ(n.value("wm2").toDouble(), 26.75);
    EXPECT_EQ(n.value("tipo_suelo").toString(), "Suelo prueba");  // the room before it's
    EXPECT_EQ(n.value("tipo_muro1").toString(), "Sin Pérdidas");

    // Both records are stored, in the same go.
    EXPECT_EQ(bd::valor(datos(), "select count(*) from Cargas_Local").toInt(), 2);
    const EstadoAplicacion& e = estado();
    EXPECT_EQ(e.w_total_proyecto.toDouble(), 882 + 214);
    EXPECT_EQ(e.superficie_total_proyecto, 25);  // the rooms' whole areas, furniture included
    EXPECT_EQ(e.suplemento_intermitencia.toInt(), 0);

    // A second run gives the same rows and totals.
    const QStringList temporal = tabla("Temporal");
    // The second run takes another path for room 40000, whose record is now stored and is read
    // back instead of being made up. The totals have to be replaced and not added to.
    const QStringList cargas = tabla("Cargas_Local");
    ASSERT_EQ(calcular(), "");
    EXPECT_EQ(tabla("Temporal"), temporal);
    EXPECT_EQ(tabla("Cargas_Local"), cargas);
    EXPECT_EQ(estado().w_total_proyecto.toDouble(), 882 + 214);
}

TEST_F(CargasAmpliadas, ARefusalNamesTheRoomAndChangesNothing) {
    ASSERT_EQ(calcular(), "");
    // Takes away the record that the first run stored, so that a refused run which still saved new
    // records would show up in the comparison at the end.
    bd::ejecutar(datos(), "delete from Cargas_Local where id_local = 40000");
    const QStringList temporal = tabla("Temporal");
    const QStringList cargas = tabla("Cargas_Local");
    const double total = estado().w_total_proyecto.toDouble();

    bd::ejecutar(datos(), "delete from k_Ventanas where tipo_ventana = 'Ventana prueba'");
    EXPECT_EQ(calcular(),
              "No se pueden calcular las cargas térmicas del local 1 de la planta 0 («Estar»): "
              "el tipo de ventana «Ventana prueba» no está en el catálogo de ventanas o no tiene "
              "coeficiente K (muro 1).");
    // Put back before the next change, so that each refusal has a single cause.
    bd::ejecutar(datos(),
                 "insert into k_Ventanas (tipo_ventana, k) values ('Ventana prueba', 3.3)");
    // Area and furniture cancel out, and as the room has no record its floor takes that 0. Room 1
    // is computed without trouble before it, yet its results must not be written either.
    bd::ejecutar(datos(),
                 "update Locales set superficie = 2, sup_muebles = 2 where id_local = 40000");
    EXPECT_EQ(calcular(),
              "No se pueden calcular las cargas térmicas del local 2 de la planta 0 "
              "(«Dormitorio»): la superficie del suelo es 0.");
    // A window larger than its wall, stored by a build that let it through.
    bd::ejecutar(datos(),
                 "update Locales set superficie = 10, sup_muebles = 2 where id_local = 40000");
    // Written straight into the table, because saving through the window would refuse it.
    bd::ejecutar(datos(), "update Cargas_Local set sup_vmuro1 = 20 where id_local = 1");
    EXPECT_EQ(calcular(),
              "No se pueden calcular las cargas térmicas del local 1 de la planta 0 («Estar»): "
              "el valor de «Superficie de la ventana 1» (20 m²) no puede ser superior a la "
              "superficie del muro 1 (10,4 m²).");
    bd::ejecutar(datos(), "update Cargas_Local set sup_vmuro1 = 2 where id_local = 1");
    // The board belongs to the project, but the message names a room all the same: the first one
    // whose floor needs it.
    bd::ejecutar(datos(), "update DatosProyecto set tipo_placa = 'Placa que no existe'");
    EXPECT_TRUE(
        calcular()
            .endsWith("(«Estar»): la placa aislante del proyecto no está en el catálogo "
                      "de placas o no tiene resistencia."));

    // Compared once after the four refusals. The direct changes to Cargas_Local were undone above,
    // so any difference would come from a refused run.
    EXPECT_EQ(tabla("Temporal"), temporal);
    EXPECT_EQ(tabla("Cargas_Local"), cargas);  // the room without inputs still has none
    EXPECT_EQ(estado().w_total_proyecto.toDouble(), total);
}

// Values out of range, stored before they were refused, or a catalogue's huge U: the
// room is named and nothing is written, so no infinity reaches a table.
TEST_F(CargasAmpliadas, NoInfinityIsComputedOrStored) {
    // Also stores the record of room 40000, without which the second case would have no row to
    // update.
    ASSERT_EQ(calcular(), "");
    const QStringList temporal = tabla("Temporal");
    const QStringList cargas = tabla("Cargas_Local");
    // The huge ceiling U is reported for room 2 although it comes first to room 1: that ceiling
    // loses nothing, so its U is not multiplied, while room 2's faces the outside and overflows.
    const struct {
        const char* cambio;
        const char* deshacer;
        const char* motivo;
    } casos[] = {
        {"update Cargas_Local set k_muro1 = -2.4e303 where id_local = 1",
         "update Cargas_Local set k_muro1 = 0.8 where id_local = 1",
         "No se pueden calcular las cargas térmicas del local 1 de la planta 0 («Estar»): el "
         "valor de «U del muro 1» debe estar entre 0 y 10 W/m²K."},
        {"update Cargas_Local set sup_vmuro1 = 2.4e303 where id_local = 40000",
         "update Cargas_Local set sup_vmuro1 = 0 where id_local = 40000",
         "No se pueden calcular las cargas térmicas del local 2 de la planta 0 («Dormitorio»): el "
         "valor de «Superficie de la ventana 1» debe estar entre 0 y 100.000 m²."},
        {"update k_Techos set k = 1e308", "update k_Techos set k = 0.4",
         "No se pueden calcular las cargas térmicas del local 2 de la planta 0 («Dormitorio»): "
         "las pérdidas no dan un número finito; revise los coeficientes K de los catálogos y los "
         "datos del local."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cambio);
        bd::ejecutar(datos(), c.cambio);
        EXPECT_EQ(calcular(), QString::fromUtf8(c.motivo));
        // Temporal can be compared at once, but Cargas_Local only after the undo, since two of the
        // cases change that table themselves.
        EXPECT_EQ(tabla("Temporal"), temporal);
        bd::ejecutar(datos(), c.deshacer);
        EXPECT_EQ(tabla("Cargas_Local"), cargas);
    }
}

TEST_F(CargasAmpliadas, AProjectWithoutRoomsIsRefused) {
    bd::ejecutar(datos(), "delete from Locales");
    EXPECT_EQ(calcular(), "El proyecto no tiene locales.");
    EXPECT_EQ(bd::valor(datos(), "select count(*) from Temporal").toInt(), 0);
}

// The board, its R, the U-values of the catalogue rows the records name and the unheated
// neighbours' temperature are read with the rooms and stamped: another program changing
// one leaves the loads out of date, named, until computed again, which takes the value
// as stored (a board chosen after the loads, at the pipe and board step, included); put
// back, nothing is out of date.
TEST_F(CargasAmpliadas, TheBoardCataloguesAndDefaultsAreInputsOfTheLoads) {
    // Holds the second instance's files and must outlive its connection, which is why b is closed
    // before the test ends.
    QTemporaryDir otro_usuario;
    ASSERT_TRUE(otro_usuario.isValid());
    const QString b = prueba::otra_instancia(datos(), otro_usuario.path());
    // With R 1.5 the floor of room 1 falls from 65 W to 12 × 15 / 3.5 = 51 W, enough to be seen in
    // whole watts.
    bd::ejecutar(datos(), "insert into Placas (tipo_placa, r) values ('Placa gruesa', 1.5)");
    const struct {
        const char* cambio;
        const char* vuelta;
        const char* nombrado;
        // For the ceiling it is k_techo and not w_techo, because that ceiling loses nothing and
        // its watts stay at 0 with any U.
        const char* columna;  // of Salón's row in Temporal that a new computation changes
    } casos[] = {
        {"update DatosProyecto set tipo_placa = 'Placa gruesa'",
         "update DatosProyecto set tipo_placa = 'Placa prueba'",
         "del proyecto: placa aislante, resistencia de la placa aislante", "w_suelo"},
        {"update Placas set r = 1.5 where tipo_placa = 'Placa prueba'",
         "update Placas set r = 0.75 where tipo_placa = 'Placa prueba'",
         "del proyecto: resistencia de la placa aislante", "w_suelo"},
        {"update k_Suelos set k = 2.5 where tipo_suelo = 'Suelo prueba'",
         "update k_Suelos set k = 0.5 where tipo_suelo = 'Suelo prueba'",
         "P0 L1 Estar: K del tipo de suelo; P0 L2 Dormitorio: K del tipo de suelo", "w_suelo"},
        {"update k_Techos set k = 2.5 where tipo_techo = 'Techo prueba'",
         "update k_Techos set k = 0.4 where tipo_techo = 'Techo prueba'",
         "P0 L1 Estar: K del tipo de techo; P0 L2 Dormitorio: K del tipo de techo", "k_techo"},
        {"update k_Ventanas set k = 5 where tipo_ventana = 'Ventana prueba'",
         "update k_Ventanas set k = 3.3 where tipo_ventana = 'Ventana prueba'",
         "P0 L1 Estar: K del tipo de ventana", "w_vmuro1"},
        {"update Datospordefecto set tlocalcont_pd = 5",
         "update Datospordefecto set tlocalcont_pd = 10",
         "del proyecto: temperatura de los locales contiguos no calefactados", "w_muro2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cambio);
        // Starts each round from loads computed with the original values; the round before ends
        // with the loads out of date.
        ASSERT_EQ(calcular(), "");
        const QVariant antes = fila_temporal(1).value(c.columna);
        ASSERT_FALSE(hay_cargas_desfasadas(datos(), "P-1"));
        bd::ejecutar(b, c.cambio);
        const QString aviso = mensaje_cargas_desfasadas(cargas_desfasadas(datos(), "P-1"), "seguir");
        EXPECT_TRUE(aviso.startsWith(
            QStringLiteral("Las cargas térmicas no corresponden a los datos actuales (%1).")
                .arg(QString::fromUtf8(c.nombrado))))
            << aviso.toStdString();
        // Putting the value back is enough to bring the loads up to date, so it is the values that
        // are compared and not the fact that something was written.
        bd::ejecutar(b, c.vuelta);
        EXPECT_FALSE(hay_cargas_desfasadas(datos(), "P-1"));

        bd::ejecutar(b, c.cambio);
        ASSERT_EQ(calcular(), "");
        EXPECT_FALSE(hay_cargas_desfasadas(datos(), "P-1"));
        EXPECT_NE(fila_temporal(1).value(c.columna), antes);
        // The reverse of the first half: the loads now rest on the changed value, so the original
        // one is what makes them out of date.
        bd::ejecutar(b, c.vuelta);
        EXPECT_TRUE(hay_cargas_desfasadas(datos(), "P-1"));
    }
    ASSERT_EQ(calcular(), "");
    EXPECT_EQ(fila_temporal(1).value("tipo_placa").toString(), "Placa prueba");
    bd::cerrar_conexion(b);
}

}  // namespace
}  // namespace calvidro
