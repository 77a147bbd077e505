/*
 * Tests the stored record of a room's load inputs over its whole life: proposed from the room's
 * measures, saved, read again, checked against its ranges and refused when the data changed
 * underneath. The fixture has one kitchen without a record, and most tests start from cargar().
 * That returns the values together with leida, the row as it was read, which guardar_cargas_local
 * needs back to notice changes by others. Each save returns the row to pass to the next one.
 */
#include "loads/cargas_local.h"

#include <gtest/gtest.h>

#include <QSqlRecord>
#include <cmath>
#include <functional>
#include <limits>

#include "data/bd.h"
#include "data/tablas_proyecto.h"
#include "loads/locales.h"
#include "support/entorno.h"

// Makes failed comparisons show the text; it has to be in QString's own namespace, the global one,
// to be found.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

// Gives each test a project and a kitchen that has no row in Cargas_Local yet, so a test that
// needs a stored record must save it or insert it itself.
class RegistroCargas : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        bd::ejecutar(
            datos(),
            "insert into DatosProyecto (num_proyecto, tipoproyecto) values ('P-1', 'PSR')");
        // A separate method because the test of a deleted room has to insert the kitchen a second
        // time.
        cocina();
    }
    // 5 m × 4 m × 2,5 m, 20 m² with 2 m² furnished, a kitchen (1.5 air changes).
    void cocina() {
        bd::ejecutar(datos(),
                     "insert into Locales (num_proyecto, id_local, planta, local, denominacion, "
                     "tipo_local, wc, temp_interior, largo, ancho, superficie, altura, volumen, "
                     "pavimento, r_pavimento, sup_muebles) values ('P-1', 40000, 0, 1, 'Cocina', "
                     "'Cocina', '0', 20, 5, 4, 20, 2.5, 50, 'Gres porcelánico 10mm', 0.008, 2)");
    }
    // Recognisable names, so a test can see that a new record takes the types it is handed and
    // does not look them up.
    const TiposSueloTecho tipos{"Suelo anterior", "Techo anterior"};
    // The outer optional is empty when the room does not exist; the leida inside it is empty when
    // the room exists but has no stored record.
    std::optional<RegistroDeLocal> cargar() { return cargas_de_local(datos(), 40000, tipos); }
    // Needs the row to be there, since the result is dereferenced without a check.
    QSqlRecord fila() {
        return *bd::primera_fila(datos(), "select * from Cargas_Local where id_local = 40000");
    }
};

TEST_F(RegistroCargas, ANewRoomsValues) {
    const auto r = cargar();
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->leida);
    EXPECT_EQ(bd::valor(datos(), "select count(*) from Cargas_Local").toInt(), 0);  // not yet
    const CargasLocal& c = r->registro;
    EXPECT_EQ(c.id_local, 40000);
    const char* orientaciones[] = {"N", "E", "S", "O"};
    // Walls 1 and 2 take the room's length and walls 3 and 4 its width. Times the height of 2.5 m,
    // that gives 12.5 m² and 10 m².
    const double largos[] = {5, 5, 4, 4};
    const double areas[] = {12.5, 12.5, 10, 10};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        const MuroCargas& m = c.muros[i];
        EXPECT_EQ(m.muro, muro_sin_perdidas);
        EXPECT_EQ(m.tipo_muro, "Sin Pérdidas");
        EXPECT_EQ(m.k_muro, 0.0);
        EXPECT_EQ(m.ventana_muro, 0);
        EXPECT_EQ(m.tipo_vmuro, "Sin Ventana");
        EXPECT_EQ(m.sup_vmuro, 0.0);
        EXPECT_EQ(m.tlocalcont_muro, 0.0);
        EXPECT_EQ(m.suplem_m, 0.0);
        EXPECT_EQ(m.orientacion_m, orientaciones[i]);
        EXPECT_EQ(m.l_muro, largos[i]);
        EXPECT_EQ(m.sup_muro, areas[i]);
    }
    // 20 m² less the 2 m² under furniture, for the floor and the ceiling alike.
    EXPECT_EQ(c.sup_suelo, 18.0);
    EXPECT_EQ(c.sup_techo, 18.0);
    EXPECT_EQ(c.localinferior, suelo_terreno);
    EXPECT_EQ(c.temp_suelo, 8.0);
    EXPECT_EQ(c.localsuperior, techo_exterior);
    EXPECT_EQ(c.claraboya, 0);
    EXPECT_EQ(c.k_claraboya, 0.0);
    EXPECT_EQ(c.sup_claraboya, 0.0);
    EXPECT_EQ(c.renovaciones, 1.5);
    EXPECT_EQ(c.pavimento, "Gres porcelánico 10mm");
    EXPECT_EQ(c.r_pavimento, 0.008);
    EXPECT_EQ(c.tipo_suelo, "Suelo anterior");
    EXPECT_EQ(c.tipo_techo, "Techo anterior");

    EXPECT_FALSE(cargas_de_local(datos(), 5, tipos));  // no such room
}

TEST_F(RegistroCargas, SavedWholeAndReadBackAsSaved) {
    auto r = cargar();
    CargasLocal& c = r->registro;
    c.muros[2].muro = muro_exterior;
    c.muros[2].k_muro = 0.55;
    c.muros[2].suplem_m = 12.5;  // whole percent, halves to even
    c.localinferior = suelo_terreno;
    c.temp_suelo = 5;
    c.claraboya = 1;
    c.k_claraboya = 2.7;
    // Returns the row as the table now holds it, after rounding, and not an echo of the record
    // passed in.
    const QSqlRecord guardada = guardar_cargas_local(datos(), c, r->leida);
    EXPECT_EQ(guardada.count(), 58);
    EXPECT_EQ(guardada.fieldName(57), "renovaciones");
    EXPECT_EQ(guardada.value("suplem_m3").toInt(), 12);

    const auto leido = cargar();
    ASSERT_TRUE(leido->leida);
    // The record in memory still has 12.5, while the table took 12; without this line the
    // comparison of the whole record would fail.
    c.muros[2].suplem_m = 12;
    EXPECT_EQ(leido->registro, c);  // the ground stays at 5 °C, the skylight's U at 2,7

    // Rounded as stored: r_pavimento to 3 decimals, air changes to 1, halves to even.
    const std::tuple<double, double, double, double> casos[] = {
        {0.1234, 0.123, 0.25, 0.2},
        {0.0625, 0.062, 0.75, 0.8},
    };
    auto actual = *leido;
    for (const auto& [r_pav, r_pav_guardada, renov, renov_guardada] : casos) {
        actual.registro.r_pavimento = r_pav;
        actual.registro.renovaciones = renov;
        // The returned row replaces the old one at each turn. With the first one kept, the second
        // save would look like a change by someone else and throw.
        actual.leida = guardar_cargas_local(datos(), actual.registro, actual.leida);
        EXPECT_DOUBLE_EQ(fila().value("r_pavimento").toDouble(), r_pav_guardada);
        EXPECT_DOUBLE_EQ(fila().value("renovaciones").toDouble(), renov_guardada);
    }
}

TEST_F(RegistroCargas, StoredLengthsStayAndTheAreasFollowTheHeight) {
    auto r = cargar();
    guardar_cargas_local(datos(), r->registro, r->leida);
    // Changes length, width and height at once. The stored lengths of 5 and 4 m must win over 6
    // and 5, while the areas use the new height: 5 × 3 = 15 and 4 × 3 = 12.
    bd::ejecutar(datos(),
                 "update Locales set largo = 6, ancho = 5, altura = 3 where id_local = 40000");
    const auto leido = cargar();
    const double largos[] = {5, 5, 4, 4};
    const double areas[] = {15, 15, 12, 12};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(leido->registro.muros[i].l_muro, largos[i]);
        EXPECT_EQ(leido->registro.muros[i].sup_muro, areas[i]);
    }
    CargasLocal c = leido->registro;
    c.muros[0].l_muro = 3.333;
    medidas_muros(c, 3);
    EXPECT_EQ(c.muros[0].sup_muro, 10.0);  // 9.999
    // Without a length the area has to be emptied too; the 10 m² from the call before must not
    // stay behind.
    c.muros[0].l_muro.reset();
    medidas_muros(c, 3);
    EXPECT_FALSE(c.muros[0].sup_muro);
}

TEST_F(RegistroCargas, NullFlagsAndModesReadAsZero) {
    // Leaves the other columns null. Flags and modes then count as 0, but a quantity such as
    // k_muro stays empty, because a U of 0 would be a value and not a gap.
    bd::ejecutar(datos(), "insert into Cargas_Local (id_local, temp_suelo) values (40000, 5)");
    const auto r = cargar();
    ASSERT_TRUE(r->leida);
    for (const MuroCargas& m : r->registro.muros) {
        EXPECT_EQ(m.muro, 0);
        EXPECT_EQ(m.ventana_muro, 0);
        EXPECT_FALSE(m.k_muro);
    }
    EXPECT_EQ(r->registro.claraboya, 0);
    EXPECT_EQ(r->registro.localsuperior, 0);
    EXPECT_EQ(r->registro.temp_suelo, 5.0);
    // Saved, the row holds its numbers; an empty box stays empty.
    guardar_cargas_local(datos(), r->registro, r->leida);
    EXPECT_EQ(fila().value("claraboya").toInt(), 0);
    EXPECT_TRUE(fila().isNull("k_muro1"));
}

TEST_F(RegistroCargas, AChangeByAnotherProgramIsNotOverwritten) {
    auto r = cargar();
    r->leida = guardar_cargas_local(datos(), r->registro, r->leida);
    // Done behind the record's back, so the row no longer matches the one kept in leida.
    bd::ejecutar(datos(), "update Cargas_Local set k_muro1 = 9 where id_local = 40000");
    r->registro.muros[0].k_muro = 1;
    // The other program's 9 has to survive; the 1 set here is lost with the exception.
    EXPECT_THROW(guardar_cargas_local(datos(), r->registro, r->leida), bd::ErrorConcurrencia);
    EXPECT_EQ(fila().value("k_muro1").toDouble(), 9);
    // A new record whose row another program made meanwhile.
    EXPECT_THROW(guardar_cargas_local(datos(), r->registro, std::nullopt), bd::ErrorConcurrencia);
    // A row that has vanished is a conflict as well: saving must not bring it back.
    bd::ejecutar(datos(), "delete from Cargas_Local");
    EXPECT_THROW(guardar_cargas_local(datos(), r->registro, r->leida), bd::ErrorConcurrencia);
    EXPECT_EQ(bd::valor(datos(), "select count(*) from Cargas_Local").toInt(), 0);
}

// What the window refuses to store and the calculation to compute: each value outside
// the range of what it stands for, named; an empty value is told by the calculation.
TEST_F(RegistroCargas, EachValueOutsideItsRangeIsNamed) {
    const auto nuevo = cargar();
    ASSERT_TRUE(nuevo);
    EXPECT_EQ(motivo_cargas_fuera_de_rango(nuevo->registro), "");
    // Infinity and NaN need cases of their own. NaN compares false with both limits, so a check
    // has to accept what lies inside the range and not merely look for what lies below or above
    // it.
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<std::function<void(CargasLocal&)>, const char*> casos[] = {
        {[](CargasLocal& r) { r.muros[0].k_muro = 10; }, ""},
        {[](CargasLocal& r) { r.muros[0].k_muro = 2.4e303; },
         "El valor de «U del muro 1» debe estar entre 0 y 10 W/m²K."},
        {[](CargasLocal& r) { r.muros[2].k_muro = -0.1; },
         "El valor de «U del muro 3» debe estar entre 0 y 10 W/m²K."},
        {[](CargasLocal& r) { r.muros[3].l_muro = 1001; },
         "El valor de «Longitud del muro 4» debe estar entre 0 y 1000 m."},
        {[=](CargasLocal& r) { r.muros[1].sup_muro = inf; },
         "El valor de «Superficie del muro 2» debe estar entre 0 y 100.000 m²."},
        {[](CargasLocal& r) { r.muros[1].sup_vmuro = -2.4e303; },
         "El valor de «Superficie de la ventana 2» debe estar entre 0 y 100.000 m²."},
        {[](CargasLocal& r) { r.muros[0].suplem_m = 250; },
         "El valor de «Suplemento del muro 1» debe estar entre 0 y 100 %."},
        {[](CargasLocal& r) { r.sup_techo = 100001; },
         "El valor de «Superficie del techo» debe estar entre 0 y 100.000 m²."},
        {[](CargasLocal& r) { r.sup_claraboya = std::nan(""); },
         "El valor de «Superficie de la claraboya» debe estar entre 0 y 100.000 m²."},
        {[](CargasLocal& r) { r.k_claraboya = 11; },
         "El valor de «U de la claraboya» debe estar entre 0 y 10 W/m²K."},
        {[=](CargasLocal& r) { r.sup_suelo = -inf; },
         "El valor de «Superficie del suelo» debe estar entre 0 y 100.000 m²."},
        {[](CargasLocal& r) { r.temp_suelo = -1; },
         "El valor de «Temperatura del terreno» debe estar entre 0 y 30 ºC."},
        {[](CargasLocal& r) { r.renovaciones = 1e9; },
         "El valor de «Renovaciones por hora» debe estar entre 0 y 20."},
        {[](CargasLocal& r) {
             // Emptied values pass, since a range applies only to a value that is there. The first
             // case shows that the upper limit itself, a U of 10, is allowed.
             r.muros[0].k_muro.reset();
             r.renovaciones.reset();
         },
         ""},
    };
    for (const auto& [cambio, motivo] : casos) {
        SCOPED_TRACE(motivo);
        // A copy for each case, so that only one value is wrong at a time.
        CargasLocal r = nuevo->registro;
        cambio(r);
        EXPECT_EQ(motivo_cargas_fuera_de_rango(r), QString::fromUtf8(motivo));
    }
    // A typed text: the same message, also for one that is no number.
    EXPECT_EQ(motivo_entrada(EntradaCargas::suplem_m, 2, "12,5"), "");
    // The last text looks like a number but is beyond the range of a double, and is refused like
    // the words and the negative value.
    for (const char* texto : {"", "diez", "-1", "1e400"})
        EXPECT_EQ(motivo_entrada(EntradaCargas::k_muro, 2, texto),
                  "El valor de «U del muro 2» debe estar entre 0 y 10 W/m²K.")
            << texto;
}

TEST_F(RegistroCargas, TheProjectsBoardAndTheFirstCatalogueRows) {
    // The project was inserted without a board, and the answer is then this name and not an empty
    // text.
    EXPECT_EQ(placa_de_proyecto(datos(), "P-1"), "Sin placa aislante");
    bd::ejecutar(datos(), "update DatosProyecto set tipo_placa = 'ZORV PLACA LISA 30'");
    EXPECT_EQ(placa_de_proyecto(datos(), "P-1"), "ZORV PLACA LISA 30");
    const TiposSueloTecho primeros = primeros_tipos(datos());
    EXPECT_EQ(primeros.tipo_suelo,
              bd::valor(datos(), "select tipo_suelo from k_Suelos order by rowid").toString());
    EXPECT_EQ(primeros.tipo_techo,
              bd::valor(datos(), "select tipo_techo from k_Techos order by rowid").toString());
    // The same number of columns as in the row that guardar_cargas_local returns.
    EXPECT_EQ(columnas_cargas_local().size(), 58);
}

// Another user deleted the room while this user had its record open, new or stored:
// nothing is stored for it, and the user is told the room is gone, not that it was saved.
TEST_F(RegistroCargas, TheRecordOfARoomAnotherUserDeletedIsRefused) {
    // The two rounds take different paths in the save: the new record has no earlier row to
    // compare, while the stored one has a row that is gone. Both have to end in the same message.
    for (const bool guardado_antes : {false, true}) {
        SCOPED_TRACE(guardado_antes ? "stored before" : "new");
        bd::ejecutar(datos(), "delete from Cargas_Local");
        if (guardado_antes) cocina();  // the first round deleted it
        auto r = cargar();
        ASSERT_TRUE(r);
        if (guardado_antes) r->leida = guardar_cargas_local(datos(), r->registro, r->leida);
        eliminar_local(datos(), 40000);
        // Caught by hand and not with EXPECT_THROW, because the text shown to the user is what
        // matters; a save that succeeds is reported as a failure.
        try {
            guardar_cargas_local(datos(), r->registro, r->leida);
            ADD_FAILURE() << "saved";
        } catch (const bd::ErrorBd& e) {
            EXPECT_EQ(e.aviso(), mensaje_local_ausente({}));
            EXPECT_EQ(e.aviso().toStdString(),
                      "El local ha sido eliminado por otro usuario: no se ha guardado nada.");
        }
        // No orphan is left: the refused save wrote nothing, and in the second round the stored
        // record is gone too.
        EXPECT_EQ(bd::valor(datos(), "select count(*) from Cargas_Local").toInt(), 0);
    }
}

}  // namespace
}  // namespace calvidro
