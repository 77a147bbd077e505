/*
 * Checks what the design screen needs around the calculation. The first tests cover plain
 * functions that turn names, keys and temperatures into limits, pictures, values and messages. The
 * tests with a database then follow a room from its stored row through reading and design to the
 * circuits written back. Working rows live in Temporal and stored rooms in Locales, and several
 * tests change one without the other to show which is read. Writes must leave either the complete
 * new state or the old one.
 */
#include "floor_design/pantalla_diseno.h"

#include <gtest/gtest.h>

#include <QSqlRecord>
#include <QString>

#include "data/bd.h"
#include "data/hecho_con/circuitos.h"
#include "support/entorno.h"

namespace calvidro {
namespace {

TEST(PantallaDiseno, HighestFloorTemperatureByRoom) {
    // The surface may be 9 K warmer than the room, up to 29 °C, or up to 33 °C in a bathroom: 18
    // gives 27, 22 is held at 29, and a bathroom at 25 is held at 33. The perimeter zone takes 33
    // °C at each room temperature in the table.
    const struct {
        double temp_interior;
        bool bano;
        const char* tipo;
        double tsmax;
    } casos[] = {
        {20, false, "Salón", 29},
        {22, false, "Salón", 29},
        {18, false, "Dormitorio", 27},
        {20, false, "Cocina", 29},  // equal to the cap
        {21, true, "Baño", 30},
        {25, true, "Baño", 33},
        {24, true, "Baño", 33},
        {20, true, "Baño", 29},
        {20, false, "Zona Perimetral", 33},
        {18, false, "Zona Perimetral", 33},
        {26, true, "Zona Perimetral", 33},
        {19.5, false, "Pasillo", 28.5},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(
            temperatura_superficial_maxima_c(c.temp_interior, c.bano, QString::fromUtf8(c.tipo)),
            c.tsmax)
            << c.tipo << " " << c.temp_interior;
}

TEST(PantallaDiseno, BathroomMarkAndPicturesByName) {
    // The mark is text, "1" or "0", as stored in the wc column. Only the exact type name gives
    // "1", so a lower-case initial or a similar room type does not.
    EXPECT_EQ(marca_wc_de_tipo("Baño"), "1");
    EXPECT_EQ(marca_wc_de_tipo("baño"), "0");  // names compared exactly
    EXPECT_EQ(marca_wc_de_tipo("Aseo"), "0");

    EXPECT_EQ(imagen_tubo_impulsion("Tubo ZORV K-DURA S5 20mm."), "kdura_impulsion.jpg");
    EXPECT_EQ(imagen_tubo_impulsion("Tubo ZORV K-DURA S5 16mm."), "kdura_impulsion.jpg");
    EXPECT_EQ(imagen_tubo_impulsion("Tubo ZORV PE-Xc 16mm."), "pexc_impulsion.jpg");
    EXPECT_EQ(imagen_tubo_impulsion(""), "pexc_impulsion.jpg");

    // The roll version of the 30 board has its own picture although its name begins like the plain
    // one, so the longer name must not be taken for the shorter. No board and an empty name give
    // no picture at all.
    const struct {
        const char* placa;
        const char* imagen;
    } placas[] = {
        {"ZORV PLACA LISA 30 ROLLO", "hvn_30_rollo_imp.jpg"},
        {"ZORV PLACA LISA 25", "hvn_25_imp.jpg"},
        {"ZORV PLACA LISA 30", "hvn_30_imp.jpg"},
        {"ZORV PLACA LISA 26", "hvn_26_imp.jpg"},
        {"ZORV PLACA LISA 44", "hvn_44_imp.jpg"},
        {"ZORV PLACA NOPAS 13 DUNVEL", "pnopasDunvel_imp.jpg"},
        {"ZORV PLACA NOPAS 27 DUNVEL", "pnopasDunvel_imp.jpg"},
        {"ZORV PLACA NOPAS 44 DUNVEL", "pnopasDunvel_imp.jpg"},
        {"ZORV PLACA NOPAS 27 TRESKA", "treska_imp.jpg"},
        {"ZORV PLACA NOPAS 45 TRESKA", "treska_imp.jpg"},
        {"Sin placa aislante", ""},
        {"", ""},
        // A board without a picture of its own: its family's, or a plain board.
        {"ZORV PLACA NOPAS 17 DUNVEL", "pnopasDunvel_imp.jpg"},
        {"ZORV KUV 26", "placa_imp.jpg"},
    };
    for (const auto& p : placas)
        EXPECT_EQ(imagen_placa_impulsion(QString::fromUtf8(p.placa)), QString::fromUtf8(p.imagen))
            << p.placa;
}

TEST(PantallaDiseno, OneKelvinWithinTheRangeAndOneDigitPerCollector) {
    EXPECT_EQ(impulsion_tras_pulsar(45, 1), 46);
    EXPECT_EQ(impulsion_tras_pulsar(45, -1), 44);
    // The range is 30 to 55 °C and a step beyond either end leaves the value as it is. A value
    // already below 30 can climb back in, but pressing down does not lift it to 30.
    EXPECT_EQ(impulsion_tras_pulsar(55, 1), 55);
    EXPECT_EQ(impulsion_tras_pulsar(30, -1), 30);
    EXPECT_EQ(impulsion_tras_pulsar(29, 1), 30);  // a policy may have fixed less than 30
    EXPECT_EQ(impulsion_tras_pulsar(29, -1), 29);

    EXPECT_EQ(colector_de_tecla("3"), 3);
    EXPECT_EQ(colector_de_tecla("0"), 0);
    EXPECT_EQ(colector_de_tecla("9"), 9);
    // One ASCII digit is accepted and nothing else. The last text is a digit in another script,
    // which a general Unicode digit test would let through. An empty result is needed because 0 is
    // itself a valid collector.
    for (const char* t : {"", "a", "-", "12", " ", "٣"})
        EXPECT_EQ(colector_de_tecla(QString::fromUtf8(t)), std::nullopt) << t;
}

TEST(PantallaDiseno, MessagesOfTheAids) {
    DesfavorablesMostrados d;
    // Only the first case is filled in, as floor, number and name. The second keeps its defaults,
    // which the message shows as dashes.
    d.uno = {"1", "2", "Salón"};
    EXPECT_EQ(mensaje_locales_desfavorables(d),
              "- Local más desfavorable (CASO 1: Máx. Carga Térmica excepto WC): Planta 1, "
              "Local 2 : Salón\n"
              "- Local más desfavorable (CASO 2: Local más desfavorable (Máx. Carga Térmica y "
              "Máx. R.Pav. excepto WC): Planta -, Local - : -");
    EXPECT_TRUE(ayuda_diseno().startsWith(
        "Esta pantalla muestra los circuitos de suelo radiante definidos para cada local.\n\n"
        "Para modificar"));
    EXPECT_TRUE(ayuda_diseno().endsWith("manteniendo el paso elegido."));

    // Only the fields the message names are set. The reason is joined from mensaje_fallo, so the
    // screen and the calculation give the same wording.
    LocalDiseno l;
    l.denominacion = "Salón";
    l.planta = 1;
    l.local = 3;
    EXPECT_EQ(mensaje_local_no_calculado(l, FalloDiseno::impulsion_insuficiente),
              "No se pueden calcular los circuitos del local \"Salón\" (planta 1, local 3). " +
                  mensaje_fallo(FalloDiseno::impulsion_insuficiente));
}

// Gives each test a database with one project at 45 °C and two rooms. Room 1 is a living room with
// its mark set and no temperature below the floor; room 2 is a bathroom whose mark is still empty.
class PantallaDisenoBd : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        // The base class has to run first, because it prepares the database that datos() returns
        // and the inserts below need.
        ConBaseDeDatos::SetUp();
        bd::ejecutar(datos(),
                     "INSERT INTO DatosProyecto (num_proyecto, tipoproyecto, temp_impulsion_proy) "
                     "VALUES ('P-1', 'PSR', 45)");
        bd::ejecutar(datos(),
                     "INSERT INTO Temporal (num_proyecto, id_local, planta, local, denominacion, "
                     "tipo_local, temp_interior, superficie, sup_muebles, wc, r_pavimento, "
                     "w_total, wm2, temp_suelo) VALUES "
                     "('P-1', 1, 0, 1, 'Salón', 'Salón', 20, 20, 2, '0', 0.1, 1200, 60, NULL), "
                     "('P-1', 2, 0, 2, 'Baño', 'Baño', 24, 6, 0, '', 0.02, 600, 100, 0)");
        // The stored rooms the working rows were copied from, with their loads.
        bd::ejecutar(datos(),
                     "INSERT INTO Locales (num_proyecto, id_local, planta, local, denominacion, "
                     "tipo_local, temp_interior, superficie, sup_muebles, wc, r_pavimento, "
                     "w_carga) SELECT num_proyecto, id_local, planta, local, denominacion, "
                     "tipo_local, temp_interior, superficie, sup_muebles, wc, r_pavimento, "
                     "w_total FROM Temporal");
    }
    // Returns a single value as text. Several checks join columns inside the query so that one
    // comparison covers both.
    QString texto(const char* sql) { return bd::valor(datos(), sql).toString(); }
};

TEST_F(PantallaDisenoBd, ReadsTheRoomAndFillsAnEmptyBathroomMark) {
    const std::optional<LocalDiseno> l = leer_local_diseno(datos(), 1);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->num_proyecto, "P-1");
    EXPECT_EQ(l->denominacion, "Salón");
    EXPECT_DOUBLE_EQ(l->superficie_m2, 20);
    EXPECT_DOUBLE_EQ(l->sup_muebles_m2, 2);
    EXPECT_DOUBLE_EQ(l->w_total_w, 1200);
    EXPECT_DOUBLE_EQ(l->tsmax_c, 29);
    EXPECT_FALSE(l->bano);
    EXPECT_FALSE(l->temp_suelo_c);
    // The mark of room 2 is still empty here, yet it gets 24 + 9 = 33 °C and not the 29 °C of an
    // ordinary room.
    EXPECT_DOUBLE_EQ(leer_local_diseno(datos(), 2)->tsmax_c, 33);
    // An unknown room gives an empty result, not a room filled with defaults.
    EXPECT_FALSE(leer_local_diseno(datos(), 9));

    // An empty mark is worked out from the room type, written to the working row and returned. A
    // mark already there wins over the type, as the call for room 1 shows: it keeps "0" although
    // the type passed is a bathroom.
    EXPECT_EQ(completar_marca_wc(datos(), 2, "", "Baño"), "1");
    EXPECT_EQ(texto("SELECT wc FROM Temporal WHERE id_local = 2"), "1");
    EXPECT_TRUE(leer_local_diseno(datos(), 2)->bano);
    EXPECT_EQ(completar_marca_wc(datos(), 1, "0", "Baño"), "0");  // a mark is kept
    EXPECT_EQ(texto("SELECT wc FROM Temporal WHERE id_local = 1"), "0");
}

// The circuits record the room the design read: a change stored between the reading and
// the writing leaves them out of date.
TEST_F(PantallaDisenoBd, TheStampRecordsTheRoomTheDesignRead) {
    bd::ejecutar(datos(), "UPDATE DatosProyecto SET tipo_tubo_proy = ?, tipo_placa = ?",
                 {"Tubo ZORV PE-Xc 16mm.", "ZORV PLACA LISA 25"});
    // Only the stored room changes; the working row still holds 0.1. Reading 0.15 below shows that
    // the covering comes from Locales.
    bd::ejecutar(datos(), "UPDATE Locales SET r_pavimento = 0.15 WHERE id_local = 1");
    const LocalDiseno local = *leer_local_diseno(datos(), 1);
    EXPECT_DOUBLE_EQ(local.r_pavimento_m2kw, 0.15);  // as stored, not as the working row
    const Calculo<ProyectoDiseno> p =
        leer_proyecto_diseno(datos(), "Tubo ZORV PE-Xc 16mm.", "ZORV PLACA LISA 25", 45);
    ASSERT_TRUE(p);
    // Stored otherwise since it was read: the write refuses, naming it, and writes nothing.
    bd::ejecutar(datos(), "UPDATE Locales SET r_pavimento = 0.05 WHERE id_local = 1");
    // The exception is caught by hand and not with EXPECT_THROW because the list of changed inputs
    // has to be checked too. Reaching the line after the call means that the circuits were written
    // in spite of the change.
    try {
        disenar_y_guardar_local(datos(), local, *p, encargo_propuesta(4));
        ADD_FAILURE() << "written";
    } catch (const ErrorEntradasCambiadas& e) {
        EXPECT_EQ(e.cambiadas, QStringList{"resistencia térmica del pavimento"});
    }
    EXPECT_EQ(texto("SELECT count(*) FROM DatosSR_Local"), "0");
    // Put back, the design of what it read stands.
    bd::ejecutar(datos(), "UPDATE Locales SET r_pavimento = 0.15 WHERE id_local = 1");
    ASSERT_TRUE(disenar_y_guardar_local(datos(), local, *p, encargo_propuesta(4)));
    // DISTINCT folds the circuits' stamps into one value, so a single 0.15 shows that each circuit
    // with a stamp records the covering the design used.
    EXPECT_EQ(texto("SELECT group_concat(DISTINCT de_r_pavimento) FROM DatosSR_Local"), "0.15");
    EXPECT_FALSE(local_desfasado(datos(), 1));
}

TEST_F(PantallaDisenoBd, MostUnfavourableRoomsOrDashes) {
    // The two numbers are room ids, one for each case of the message. An id of 0, used further
    // down, stands for no room and gives dashes.
    DesfavorablesMostrados d = leer_locales_mas_desfavorables(datos(), 1, 2);
    EXPECT_EQ(d.uno.planta, "0");
    EXPECT_EQ(d.uno.local, "1");
    EXPECT_EQ(d.uno.denominacion, "Salón");
    EXPECT_EQ(d.dos.denominacion, "Baño");
    d = leer_locales_mas_desfavorables(datos(), 1, 0);  // no room to name
    EXPECT_EQ(d.dos.planta, "-");
    EXPECT_EQ(d.dos.denominacion, "-");

    // The rooms as stored since the working rows were copied: moved and renamed, retyped,
    // deleted.
    bd::ejecutar(datos(), "UPDATE Locales SET planta = 1, local = 7, denominacion = 'Estar' "
                          "WHERE id_local = 1");
    d = leer_locales_mas_desfavorables(datos(), 1, 2);
    EXPECT_EQ(d.uno.planta, "1");
    EXPECT_EQ(d.uno.local, "7");
    EXPECT_EQ(d.uno.denominacion, "Estar");
    bd::ejecutar(datos(), "DELETE FROM Locales WHERE id_local = 2");
    d = leer_locales_mas_desfavorables(datos(), 1, 2);
    EXPECT_EQ(d.uno.denominacion, "Estar");
    EXPECT_EQ(d.dos.denominacion, "-");
    // Room 1 is still stored, but after its type changes it is no longer named. Each of the six
    // texts falls back to a dash, so no part of an earlier answer is left over.
    bd::ejecutar(datos(), "UPDATE Locales SET tipo_local = 'Baño'");
    d = leer_locales_mas_desfavorables(datos(), 1, 2);
    for (const QString& t : {d.uno.planta, d.uno.local, d.uno.denominacion, d.dos.planta,
                             d.dos.local, d.dos.denominacion})
        EXPECT_EQ(t, "-");
}

TEST_F(PantallaDisenoBd, AnnulRestoreAndUnionBlocks) {
    // The three circuits differ in their union letter: none, empty text and a real one. The column
    // anulado works the other way round from its name: 1 is a circuit in use and 0 an annulled
    // one.
    bd::ejecutar(datos(),
                 "INSERT INTO DatosSR_Local (num_proyecto, id_local, n_circuito, id_circuito, "
                 "anulado, cto_unido) VALUES ('P-1', 1, 1, 10, 1, NULL), "
                 "('P-1', 1, 2, 11, 1, ''), ('P-1', 1, 3, 12, 1, 'A')");
    EXPECT_FALSE(leer_estado_circuito(datos(), 10)->en_union);
    EXPECT_FALSE(leer_estado_circuito(datos(), 11)->en_union);  // an empty text is no block
    EXPECT_TRUE(leer_estado_circuito(datos(), 12)->en_union);
    EXPECT_FALSE(leer_estado_circuito(datos(), 99));

    // Annulling stores an asterisk and 0, restoring a blank and 1. The query joins the two columns
    // because they have to change together.
    anular_circuito(datos(), 11, true);
    EXPECT_TRUE(leer_estado_circuito(datos(), 11)->anulado);
    EXPECT_EQ(texto("SELECT anular_unir || anulado FROM DatosSR_Local WHERE id_circuito = 11"),
              "*0");
    anular_circuito(datos(), 11, false);
    EXPECT_FALSE(leer_estado_circuito(datos(), 11)->anulado);
    EXPECT_EQ(texto("SELECT anular_unir || anulado FROM DatosSR_Local WHERE id_circuito = 11"),
              " 1");

    // An annulled circuit belongs to no block: annulling takes its letter, and restoring
    // does not bring it back.
    anular_circuito(datos(), 12, true);
    EXPECT_TRUE(leer_estado_circuito(datos(), 12)->anulado);
    EXPECT_FALSE(leer_estado_circuito(datos(), 12)->en_union);
    // The dash can only come from a NULL, since an empty text would be returned as it is. The
    // letter is therefore removed, not blanked.
    EXPECT_EQ(texto("SELECT ifnull(cto_unido, '-') FROM DatosSR_Local WHERE id_circuito = 12"),
              "-");
    anular_circuito(datos(), 12, false);
    EXPECT_FALSE(leer_estado_circuito(datos(), 12)->en_union);

    asignar_colector(datos(), 10, 0);
    EXPECT_EQ(texto("SELECT n_colector FROM DatosSR_Local WHERE id_circuito = 10"), "0");
}

TEST_F(PantallaDisenoBd, RedesignStoresTemperatureAndCircuitsTogether) {
    // The old circuit has a pitch of 15 cm, 4 m to the collector and collector 2. The last two
    // must survive the redesign, while the pitch is searched again.
    bd::ejecutar(datos(),
                 "INSERT INTO DatosSR_Local (num_proyecto, id_local, n_circuito, id_circuito, va, "
                 "dist_a_colector, n_colector, anulado) VALUES ('P-1', 1, 1, 10, 15, 4, 2, 1)");
    bd::ejecutar(datos(), "UPDATE Locales SET d_a_colector = 4 WHERE id_local = 1");
    bd::ejecutar(datos(), "UPDATE DatosProyecto SET tipo_tubo_proy = ?, tipo_placa = ?",
                 {"Tubo ZORV PE-Xc 16mm.", "ZORV PLACA LISA 25"});
    const LocalDiseno local = *leer_local_diseno(datos(), 1);
    // The project is read with 46 °C while the database still holds 45, so the new temperature is
    // stored only when the plan is saved.
    Calculo<ProyectoDiseno> p =
        leer_proyecto_diseno(datos(), "Tubo ZORV PE-Xc 16mm.", "ZORV PLACA LISA 25", 46);
    ASSERT_TRUE(p);
    // Nothing set by hand: the board's search, at the room's distance.
    Encargo de_la_placa = encargo_propuesta(4);
    // The expected design is built without the plan: a first proposal at 4 m whose pitch search is
    // the board's. The plan has to lead to the same pitch and count.
    de_la_placa.busqueda = busqueda_de_placa(p->placa);
    const Calculo<DisenoLocal> esperado = disenar_local(local, *p, de_la_placa);
    ASSERT_TRUE(esperado);
    const Calculo<PlanRecalculo> plan = planear_a_impulsion(datos(), local, *p, false, 15);
    ASSERT_TRUE(plan);

    // A write that fails leaves the temperature and the old circuit.
    bd::ejecutar(datos(),
                 "CREATE TRIGGER falla BEFORE INSERT ON DatosSR_Local "
                 "BEGIN SELECT raise(abort, 'disco lleno'); END");
    // The trigger makes the insertion of circuits fail. Temperature and circuits go in one
    // transaction, so 45 °C and circuit 10 must still be there. Planning wrote nothing, and the
    // same plan is saved again once the trigger is gone.
    EXPECT_THROW(guardar_recalculo(datos(), 1, *plan), bd::ErrorBd);
    EXPECT_EQ(texto("SELECT temp_impulsion_proy FROM DatosProyecto"), "45");
    EXPECT_EQ(texto("SELECT group_concat(id_circuito) FROM DatosSR_Local"), "10");
    bd::ejecutar(datos(), "DROP TRIGGER falla");

    // A refused design plans nothing.
    LocalDiseno frio = local;
    // 42 °C in the room leaves 4 K below the supply of 46 °C, too little to design with.
    frio.temp_interior_c = 42;
    EXPECT_FALSE(planear_a_impulsion(datos(), frio, *p, false, 15));

    ASSERT_TRUE(guardar_recalculo(datos(), 1, *plan));
    EXPECT_EQ(texto("SELECT temp_impulsion_proy FROM DatosProyecto"), "46");
    // The count equals that of the new design alone, so the old circuit was replaced and not kept
    // beside the new ones.
    EXPECT_EQ(bd::valor(datos(), "SELECT count(*) FROM DatosSR_Local WHERE id_local = 1").toInt(),
              static_cast<int>(esperado->circuitos.size()));
    // The smallest and largest collector are joined as text: "22" means that both are 2, not
    // collector 22.
    EXPECT_EQ(texto("SELECT min(n_colector) || max(n_colector) FROM DatosSR_Local"), "22");
    EXPECT_DOUBLE_EQ(
        bd::valor(datos(), "SELECT max(dist_a_colector) FROM DatosSR_Local").toDouble(), 4);
    EXPECT_DOUBLE_EQ(bd::valor(datos(), "SELECT max(va) FROM DatosSR_Local").toDouble(),
                     esperado->paso_cm);
}

}  // namespace
}  // namespace calvidro
