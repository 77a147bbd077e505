/*
 * Checks how computed thermal loads are recognised as out of date: sellar_cargas records the
 * inputs they were computed from, and later calls compare that record with what the database holds
 * now. The tests stamp first, then change rows, often through a second connection to the same
 * file, and read the result as a flag or as the message shown to the user. The order matters,
 * because a change made before the stamp becomes part of the reference. Further tests cover
 * deleted rooms, records in an older format taken through the migrations, and the effect on the
 * summary and the budget.
 */
#include "data/hecho_con/cargas.h"
#include "data/hecho_con/resumen.h"
#include "data/hecho_con/presupuesto.h"

#include <gtest/gtest.h>

#include <QSqlRecord>

#include "data/bd.h"
#include "data/esquema.h"
#include "data/estado.h"
#include "support/entorno.h"
#include "support/esquemas_antiguos.h"
#include "support/otra_instancia.h"

namespace calvidro {
namespace {

// Two projects in the same city, both stamped with the tabulated method (1). P-1 has two rooms
// with extended records and a board; P-2 has one room, no extended record and no board, so it
// shows whether a change meant for P-1 spreads further than it should.
class CargasDesfasadasTest : public prueba::ConBaseDeDatos {
  protected:
    // The base's SetUp has to come first, since the inserts go to the connection that datos()
    // names.
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        // Madrid and Soria differ in both figures, so moving P-1 to Soria changes the base load
        // for method 1 (80 to 95) and the winter temperature for method 2 (-3.4 to -8). OR REPLACE
        // makes these figures hold even where the table already has the city.
        bd::ejecutar(datos(),
                     "INSERT OR REPLACE INTO DatosClimatologicos (ciudad, temp_invierno, w) VALUES "
                     "('Madrid', -3.4, 80), ('Soria', -8, 95)");
        // P-2 shares Madrid with P-1, so a change to the city's row reaches both projects, while a
        // change to 'Placa A' reaches only P-1.
        bd::ejecutar(datos(),
                     "INSERT INTO DatosProyecto (num_proyecto, tipoproyecto, situacion, "
                     "tipo_calculo_cargas, aislada, acristalada, orientacion, tipo_placa) VALUES "
                     "('P-1', 'PSR', 'Madrid', 1, 0, 0, 0, 'Placa A'), "
                     "('P-2', 'PSR', 'Madrid', 1, 0, 0, 0, NULL)");
        // The sizes agree with each other: 5 x 4 gives 20 and, at height 2.5, a volume of 50; 3 x
        // 3 gives 9 and 22.5. Cases that put a value back must write these same numbers. P-2's
        // room repeats the figures of P-1's Salón under another id.
        bd::ejecutar(datos(),
                     "INSERT INTO Locales (num_proyecto, id_local, planta, local, denominacion, "
                     "tipo_local, wc, temp_interior, largo, ancho, superficie, sup_muebles, "
                     "altura, volumen, pavimento, r_pavimento, d_a_colector, w_manual) VALUES "
                     "('P-1', 1, 0, 1, 'Salón', 'Salón', '0', 20, 5, 4, 20, 2, 2.5, 50, "
                     "'Gres', 0.02, 5, 1200), "
                     "('P-1', 2, 0, 2, 'Cocina', 'Cocina', '0', 20, 3, 3, 9, 1, 2.5, 22.5, "
                     "'Gres', 0.02, 7, 700), "
                     "('P-2', 3, 0, 1, 'Salón', 'Salón', '0', 20, 5, 4, 20, 2, 2.5, 50, "
                     "'Gres', 0.02, 5, 1200)");
        // Salón: a window in wall 1, none in wall 2 (a type named all the same), wall 3
        // to an unheated room; Cocina: nothing beyond its walls is unheated.
        bd::ejecutar(datos(),
                     "INSERT INTO Cargas_Local (id_local, l_muro1, k_muro1, ventana_muro1, "
                     "tipo_vmuro1, ventana_muro2, tipo_vmuro2, muro3, tipo_techo, tipo_suelo) "
                     "VALUES (1, 5, 0.6, 1, 'Ventana A', 0, 'Ventana B', 2, 'Techo A', 'Suelo A'), "
                     "(2, 3, 0.6, 0, NULL, 0, NULL, 1, 'Techo A', 'Suelo A')");
        // 'Ventana B' is in the catalogue so that its K can be changed: the Salón names it in wall
        // 2, where there is no window, and the loads must not follow it.
        bd::ejecutar(datos(),
                     "INSERT INTO k_Ventanas (tipo_ventana, k) VALUES ('Ventana A', 3.3), "
                     "('Ventana B', 2.8)");
        bd::ejecutar(datos(), "INSERT INTO k_Techos (tipo_techo, k) VALUES ('Techo A', 0.49)");
        bd::ejecutar(datos(), "INSERT INTO k_Suelos (tipo_suelo, k) VALUES ('Suelo A', 0.6)");
        // 'Placa B' has the same R as 'Placa A', so swapping them names the board alone; 'Placa
        // C', at 1.2, names the board and its resistance.
        bd::ejecutar(datos(),
                     "INSERT INTO Placas (tipo_placa, r) VALUES ('Placa A', 0.75), "
                     "('Placa B', 0.75), ('Placa C', 1.2)");
        // Sets the default to a known 10, the value the cases write back after trying 5.
        bd::ejecutar(datos(), "UPDATE Datospordefecto SET tlocalcont_pd = 10 WHERE id = 1");
        // Stamped last, once every input is in place. Any insert or update moved below these lines
        // would count as a change made after the computation.
        sellar_cargas(datos(), "P-1", "Madrid");
        sellar_cargas(datos(), "P-2", "Madrid");
    }
    // The message for P-1 as the user reads it, with "continuar" closing its last sentence. It is
    // empty when nothing is out of date, so one comparison covers both the verdict and the
    // wording.
    QString aviso() {
        return mensaje_cargas_desfasadas(cargas_desfasadas(datos(), "P-1"),
                                         QStringLiteral("continuar"));
    }
    // Builds the whole message from the list of changed inputs and the step the user is sent back
    // to. Method 3 has loads typed by hand, so it asks for them to be revised; the other methods
    // ask for a new calculation. Both texts go in through a single arg call, so a percent sign
    // inside nombrado would not be taken for a placeholder.
    static QString esperado(const QString& nombrado, int metodo) {
        return QStringLiteral("Las cargas térmicas no corresponden a los datos actuales (%1).\n%2 "
                              "antes de continuar.")
            .arg(nombrado, metodo == 3 ? QStringLiteral("Vuelva a las cargas térmicas del "
                                                        "proyecto (modo manual), revíselas y "
                                                        "pulse «Siguiente»")
                                       : QStringLiteral("Vuelva al cálculo de cargas del "
                                                        "proyecto y calcúlelas de nuevo"));
    }
};

// Each input a method reads, changed by another program on the same file, leaves the loads
// out of date until they are computed again, named as the user sees it; put back,
// nothing is out of date. What the method does not read, and a value stored otherwise but
// read alike (empty for 0, empty for '', an empty bathroom mark), changes nothing.
TEST_F(CargasDesfasadasTest, EveryInputOfTheLoadsOutdatesThemUntilPutBack) {
    // Declared before the connection that uses its path, and it outlives it: the connection is
    // closed at the end of the test, before this folder is removed.
    QTemporaryDir otro_usuario;
    ASSERT_TRUE(otro_usuario.isValid());
    // Stands for another program on the same file. Changes are written through b and looked for
    // through datos(), so a verdict based on values remembered from the stamping connection would
    // fail.
    const QString b = prueba::otra_instancia(datos(), otro_usuario.path());
    const struct {
        // 1 is the tabulated method, 2 the extended one and 3 the loads typed by hand.
        int metodo;
        const char* cambio;
        // Has to restore each input that the method reads to its stamped value, or the checks
        // after it fail. Columns the loads do not read may stay changed: d_a_colector keeps the 9
        // written by the case that renames the Salón.
        const char* vuelta;
        const char* nombrado;  // empty: the loads stand
        bool otro_proyecto = false;  // P-2 (tabulated or extended alike) is out of date too
        const char* antes = nullptr;  // set before the loads are stamped, undone after
        const char* deshacer = nullptr;
    } casos[] = {
        {1, "UPDATE Locales SET superficie = 24 WHERE id_local = 1",
         "UPDATE Locales SET superficie = 20 WHERE id_local = 1", "P0 L1 Salón: superficie"},
        {1, "UPDATE DatosProyecto SET acristalada = 1 WHERE num_proyecto = 'P-1'",
         "UPDATE DatosProyecto SET acristalada = 0 WHERE num_proyecto = 'P-1'",
         "del proyecto: superficie acristalada"},
        {1, "UPDATE DatosProyecto SET aislada = 1, orientacion = 3 WHERE num_proyecto = 'P-1'",
         "UPDATE DatosProyecto SET aislada = 0, orientacion = 0 WHERE num_proyecto = 'P-1'",
         "del proyecto: edificación aislada, orientación"},
        {1, "UPDATE DatosProyecto SET situacion = 'Soria' WHERE num_proyecto = 'P-1'",
         "UPDATE DatosProyecto SET situacion = 'Madrid' WHERE num_proyecto = 'P-1'",
         "del proyecto: ciudad del proyecto, carga base de la ciudad"},
        {1, "UPDATE DatosClimatologicos SET w = 90 WHERE ciudad = 'Madrid'",
         "UPDATE DatosClimatologicos SET w = 80 WHERE ciudad = 'Madrid'",
         "del proyecto: carga base de la ciudad", true},
        {1, "UPDATE DatosProyecto SET tipo_calculo_cargas = 3 WHERE num_proyecto = 'P-1'",
         "UPDATE DatosProyecto SET tipo_calculo_cargas = 1 WHERE num_proyecto = 'P-1'",
         "del proyecto: método de cálculo de cargas"},
        {2, "UPDATE Locales SET temp_interior = 22 WHERE id_local = 2",
         "UPDATE Locales SET temp_interior = 20 WHERE id_local = 2", "P0 L2 Cocina: temperatura"},
        {2, "UPDATE Locales SET altura = 3, volumen = 60 WHERE id_local = 1",
         "UPDATE Locales SET altura = 2.5, volumen = 50 WHERE id_local = 1",
         "P0 L1 Salón: altura, volumen"},
        {2, "UPDATE Cargas_Local SET l_muro1 = 6 WHERE id_local = 1",
         "UPDATE Cargas_Local SET l_muro1 = 5 WHERE id_local = 1",
         "P0 L1 Salón: muros, ventanas, techo o suelo del cálculo ampliado"},
        {2, "UPDATE DatosProyecto SET situacion = 'Soria' WHERE num_proyecto = 'P-1'",
         "UPDATE DatosProyecto SET situacion = 'Madrid' WHERE num_proyecto = 'P-1'",
         "del proyecto: ciudad del proyecto, temperatura de invierno de la ciudad"},
        {2, "UPDATE DatosClimatologicos SET temp_invierno = -5 WHERE ciudad = 'Madrid'",
         "UPDATE DatosClimatologicos SET temp_invierno = -3.4 WHERE ciudad = 'Madrid'",
         "del proyecto: temperatura de invierno de la ciudad", true},
        // The board, its R, the catalogue rows the record names and the defaults.
        {2, "UPDATE DatosProyecto SET tipo_placa = 'Placa C' WHERE num_proyecto = 'P-1'",
         "UPDATE DatosProyecto SET tipo_placa = 'Placa A' WHERE num_proyecto = 'P-1'",
         "del proyecto: placa aislante, resistencia de la placa aislante"},
        {2, "UPDATE DatosProyecto SET tipo_placa = 'Placa B' WHERE num_proyecto = 'P-1'",
         "UPDATE DatosProyecto SET tipo_placa = 'Placa A' WHERE num_proyecto = 'P-1'",
         "del proyecto: placa aislante"},
        {2, "UPDATE Placas SET r = 1 WHERE tipo_placa = 'Placa A'",
         "UPDATE Placas SET r = 0.75 WHERE tipo_placa = 'Placa A'",
         "del proyecto: resistencia de la placa aislante"},
        {2, "UPDATE k_Suelos SET k = 2.5 WHERE tipo_suelo = 'Suelo A'",
         "UPDATE k_Suelos SET k = 0.6 WHERE tipo_suelo = 'Suelo A'",
         "P0 L1 Salón: K del tipo de suelo; P0 L2 Cocina: K del tipo de suelo"},
        {2, "UPDATE k_Techos SET k = 2.5 WHERE tipo_techo = 'Techo A'",
         "UPDATE k_Techos SET k = 0.49 WHERE tipo_techo = 'Techo A'",
         "P0 L1 Salón: K del tipo de techo; P0 L2 Cocina: K del tipo de techo"},
        {2, "UPDATE k_Ventanas SET k = 5 WHERE tipo_ventana = 'Ventana A'",
         "UPDATE k_Ventanas SET k = 3.3 WHERE tipo_ventana = 'Ventana A'",
         "P0 L1 Salón: K del tipo de ventana"},
        {2, "UPDATE Datospordefecto SET tlocalcont_pd = 5 WHERE id = 1",
         "UPDATE Datospordefecto SET tlocalcont_pd = 10 WHERE id = 1",
         "del proyecto: temperatura de los locales contiguos no calefactados"},
        {3, "UPDATE Locales SET w_manual = 1500 WHERE id_local = 2",
         "UPDATE Locales SET w_manual = 700 WHERE id_local = 2", "P0 L2 Cocina: carga térmica"},
        // The rooms window sets the hidden length and width and the volume with the area.
        {3,
         "UPDATE Locales SET superficie = 25, largo = 5, ancho = 5, volumen = 62.5 "
         "WHERE id_local = 1",
         "UPDATE Locales SET superficie = 20, largo = 5, ancho = 4, volumen = 50 "
         "WHERE id_local = 1",
         "P0 L1 Salón: superficie"},
        // Not what these loads are computed from.
        {1, "UPDATE Locales SET denominacion = 'Estar', d_a_colector = 9 WHERE id_local = 1",
         "UPDATE Locales SET denominacion = 'Salón' WHERE id_local = 1", ""},
        {1, "UPDATE DatosProyecto SET tipo_tubo_proy = 'Otro', temp_impulsion_proy = 41",
         "UPDATE DatosProyecto SET tipo_tubo_proy = NULL", ""},
        {1, "UPDATE Locales SET w_manual = 1500 WHERE id_local = 2",
         "UPDATE Locales SET w_manual = 700 WHERE id_local = 2", ""},
        {1, "UPDATE Cargas_Local SET l_muro1 = 6 WHERE id_local = 1",
         "UPDATE Cargas_Local SET l_muro1 = 5 WHERE id_local = 1", ""},
        {1, "UPDATE Locales SET temp_interior = 22, altura = 3, volumen = 60 WHERE id_local = 2",
         "UPDATE Locales SET temp_interior = 20, altura = 2.5, volumen = 22.5 WHERE id_local = 2",
         ""},
        {1, "UPDATE DatosClimatologicos SET temp_invierno = -5 WHERE ciudad = 'Madrid'",
         "UPDATE DatosClimatologicos SET temp_invierno = -3.4 WHERE ciudad = 'Madrid'", ""},
        {1, "UPDATE DatosProyecto SET tipo_placa = 'Placa C' WHERE num_proyecto = 'P-1'",
         "UPDATE DatosProyecto SET tipo_placa = 'Placa A' WHERE num_proyecto = 'P-1'", ""},
        {3, "UPDATE DatosProyecto SET acristalada = 1 WHERE num_proyecto = 'P-1'",
         "UPDATE DatosProyecto SET acristalada = 0 WHERE num_proyecto = 'P-1'", ""},
        {2, "UPDATE k_Ventanas SET k = 5 WHERE tipo_ventana = 'Ventana B'",
         "UPDATE k_Ventanas SET k = 2.8 WHERE tipo_ventana = 'Ventana B'", ""},
        // Stored otherwise, read alike.
        {1, "UPDATE Locales SET wc = '0' WHERE id_local = 1",
         "UPDATE Locales SET wc = NULL WHERE id_local = 1", "", false,
         "UPDATE Locales SET wc = NULL WHERE id_local = 1",
         "UPDATE Locales SET wc = '0' WHERE id_local = 1"},
        {1, "UPDATE Locales SET sup_muebles = 0 WHERE id_local = 2",
         "UPDATE Locales SET sup_muebles = NULL WHERE id_local = 2", "", false,
         "UPDATE Locales SET sup_muebles = NULL WHERE id_local = 2",
         "UPDATE Locales SET sup_muebles = 1 WHERE id_local = 2"},
        {3, "UPDATE Locales SET pavimento = '' WHERE id_local = 2",
         "UPDATE Locales SET pavimento = NULL WHERE id_local = 2", "", false,
         "UPDATE Locales SET pavimento = NULL WHERE id_local = 2",
         "UPDATE Locales SET pavimento = 'Gres' WHERE id_local = 2"},
        {2, "UPDATE DatosProyecto SET tipo_placa = 'Sin placa aislante' WHERE num_proyecto = 'P-1'",
         "UPDATE DatosProyecto SET tipo_placa = NULL WHERE num_proyecto = 'P-1'", "", false,
         "UPDATE DatosProyecto SET tipo_placa = NULL WHERE num_proyecto = 'P-1'",
         "UPDATE DatosProyecto SET tipo_placa = 'Placa A' WHERE num_proyecto = 'P-1'"},
    };
    // Each case stamps, changes, checks, puts back and checks again. The first one stamps a
    // surface of 20, writes 24 through b, expects "P0 L1 Salón: superficie", then writes 20 and
    // expects no message.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cambio);
        // There is no WHERE, so P-2 takes the same method and otro_proyecto is judged under it
        // too. This also undoes the case that switches P-1 to method 3.
        bd::ejecutar(datos(), "UPDATE DatosProyecto SET tipo_calculo_cargas = ?", {c.metodo});
        // Runs before the stamp so that the record holds the unusual form. With sup_muebles, NULL
        // is stamped and 0 written afterwards: both read as no furniture, so nothing may be named.
        if (c.antes) bd::ejecutar(datos(), c.antes);
        // Must follow the change of method and antes, because the record depends on both.
        sellar_cargas(datos(), "P-1", "Madrid");
        sellar_cargas(datos(), "P-2", "Madrid");
        // If the loads were already out of date here, the checks below would say nothing about
        // this case's change, so the test stops.
        ASSERT_FALSE(hay_cargas_desfasadas(datos(), "P-1"));
        bd::ejecutar(b, c.cambio);
        // The texts hold accented letters, so they are decoded as UTF-8 before they are compared.
        const QString nombrado = QString::fromUtf8(c.nombrado);
        EXPECT_EQ(hay_cargas_desfasadas(datos(), "P-1"), !nombrado.isEmpty());
        // The step named is the one of the method the project has now.
        if (!nombrado.isEmpty()) {
            // The method is read back from the database rather than taken from the row: in the
            // case that switches P-1 from 1 to 3, c.metodo is still 1 but the message must already
            // send the user to the manual mode.
            EXPECT_EQ(aviso(),
                      esperado(nombrado, bd::valor(datos(),
                                                   "SELECT tipo_calculo_cargas FROM DatosProyecto "
                                                   "WHERE num_proyecto = 'P-1'")
                                             .toInt()));
        }
        // Another project's loads follow their own inputs only.
        EXPECT_EQ(hay_cargas_desfasadas(datos(), "P-2"), c.otro_proyecto);
        // Putting the value back is enough to make the loads valid again, with no new stamp: what
        // counts is the present value, not the fact that something was written.
        bd::ejecutar(b, c.vuelta);
        EXPECT_FALSE(hay_cargas_desfasadas(datos(), "P-1"));
        EXPECT_TRUE(aviso().isEmpty());
        // Returns the row to what SetUp wrote, for instance sup_muebles to 1. It comes after the
        // last check because that value differs from the one stamped for this case; the next case
        // stamps again.
        if (c.deshacer) bd::ejecutar(datos(), c.deshacer);
    }
    bd::cerrar_conexion(b);
}

// Each method against each input of the room, changed by another program on the same file:
// named where the method reads it, nothing where it does not (the type but through its
// temperature, the covering, the floor, the labels and the covering of the extended
// record); put back, nothing.
TEST_F(CargasDesfasadasTest, EachMethodIsComparedOnWhatItReads) {
    QTemporaryDir otro_usuario;
    ASSERT_TRUE(otro_usuario.isValid());
    // As in the test above, all the changes come from a second connection and are read through
    // datos().
    const QString b = prueba::otra_instancia(datos(), otro_usuario.path());
    // Shared by the two rows that touch the extended record, whose fields are reported as one
    // group and not one by one.
    const char* const muros = "P0 L1 Salón: muros, ventanas, techo o suelo del cálculo ampliado";
    const struct {
        // Names the case in a failure trace, next to the method number, since each row runs once
        // per method.
        const char* que;
        const char* cambio;
        const char* vuelta;
        // Indexed by metodo - 1. The furnished area, for example, has an empty text for method 1
        // and "superficie amueblada" for methods 2 and 3.
        const char* nombrado[3];  // tabulated, extended, typed; empty: the loads stand
    } casos[] = {
        {"type relabelled at the same temperature",
         "UPDATE Locales SET tipo_local = 'Estudio' WHERE id_local = 1",
         "UPDATE Locales SET tipo_local = 'Salón' WHERE id_local = 1", {"", "", ""}},
        {"type of another temperature",
         "UPDATE Locales SET tipo_local = 'Baño', wc = '1', temp_interior = 24 WHERE id_local = 1",
         "UPDATE Locales SET tipo_local = 'Salón', wc = '0', temp_interior = 20 "
         "WHERE id_local = 1",
         {"", "P0 L1 Salón: temperatura", ""}},
        {"covering renamed at the same R",
         "UPDATE Locales SET pavimento = 'Gres pulido' WHERE id_local = 1",
         "UPDATE Locales SET pavimento = 'Gres' WHERE id_local = 1", {"", "", ""}},
        {"covering of another R",
         "UPDATE Locales SET pavimento = 'Parquet', r_pavimento = 0.1 WHERE id_local = 1",
         "UPDATE Locales SET pavimento = 'Gres', r_pavimento = 0.02 WHERE id_local = 1",
         {"", "", ""}},
        {"the extended record's covering",
         "UPDATE Cargas_Local SET pavimento = 'Parquet', r_pavimento = 0.1 WHERE id_local = 1",
         "UPDATE Cargas_Local SET pavimento = NULL, r_pavimento = NULL WHERE id_local = 1",
         {"", "", ""}},
        {"the extended record's wall labels",
         "UPDATE Cargas_Local SET tipo_muro1 = 'Muro B', orientacion_m1 = 'S', "
         "sup_muro1 = 15, tlocalcont_muro1 = 3 WHERE id_local = 1",
         "UPDATE Cargas_Local SET tipo_muro1 = NULL, orientacion_m1 = NULL, "
         "sup_muro1 = NULL, tlocalcont_muro1 = NULL WHERE id_local = 1",
         {"", "", ""}},
        {"the extended record's wall length",
         "UPDATE Cargas_Local SET l_muro1 = 6 WHERE id_local = 1",
         "UPDATE Cargas_Local SET l_muro1 = 5 WHERE id_local = 1", {"", muros, ""}},
        {"the extended record's window type",
         "UPDATE Cargas_Local SET tipo_vmuro1 = 'Ventana B' WHERE id_local = 1",
         "UPDATE Cargas_Local SET tipo_vmuro1 = 'Ventana A' WHERE id_local = 1",
         {"",
          "P0 L1 Salón: muros, ventanas, techo o suelo del cálculo ampliado, K del tipo de "
          "ventana",
          ""}},
        {"floor", "UPDATE Locales SET planta = 1 WHERE id_local = 1",
         "UPDATE Locales SET planta = 0 WHERE id_local = 1", {"", "", ""}},
        {"surface", "UPDATE Locales SET superficie = 24 WHERE id_local = 1",
         "UPDATE Locales SET superficie = 20 WHERE id_local = 1",
         {"P0 L1 Salón: superficie", "P0 L1 Salón: superficie", "P0 L1 Salón: superficie"}},
        {"furnished area", "UPDATE Locales SET sup_muebles = 3 WHERE id_local = 1",
         "UPDATE Locales SET sup_muebles = 2 WHERE id_local = 1",
         {"", "P0 L1 Salón: superficie amueblada", "P0 L1 Salón: superficie amueblada"}},
        {"typed load", "UPDATE Locales SET w_manual = 1500 WHERE id_local = 1",
         "UPDATE Locales SET w_manual = 1200 WHERE id_local = 1",
         {"", "", "P0 L1 Salón: carga térmica"}},
    };
    // Every method goes through the same list of changes, so an input that a method starts or
    // stops reading shows up in exactly one column of the table. To cover a new input, add a row
    // with its three expected texts.
    for (int metodo = 1; metodo <= 3; ++metodo) {
        bd::ejecutar(datos(), "UPDATE DatosProyecto SET tipo_calculo_cargas = ?", {metodo});
        // Stamped once per method and not once per case. Each vuelta therefore has to restore all
        // the inputs the method reads, or the cases after it would start with loads out of date.
        sellar_cargas(datos(), "P-1", "Madrid");
        for (const auto& c : casos) {
            SCOPED_TRACE(metodo);
            SCOPED_TRACE(c.que);
            // Stops at the first case that inherits a leftover change, instead of blaming its own
            // change for it.
            ASSERT_FALSE(hay_cargas_desfasadas(datos(), "P-1"));
            bd::ejecutar(b, c.cambio);
            const QString nombrado = QString::fromUtf8(c.nombrado[metodo - 1]);
            // Compares the full text, so a second input named by mistake also fails. Changing the
            // window type under method 2 has to name two things: the extended record and the K
            // that the new type brings.
            EXPECT_EQ(aviso(), nombrado.isEmpty() ? QString() : esperado(nombrado, metodo));
            bd::ejecutar(b, c.vuelta);
            // With the stamped values back in place the message is empty again, which is also the
            // starting point the next case needs.
            EXPECT_EQ(aviso(), "");
        }
    }
    bd::cerrar_conexion(b);
}

// Goes through four states in a row, each starting from the one before: a changed room, a stamp
// for another city, a room never computed, and a database with no records left.
TEST_F(CargasDesfasadasTest, ComputedAgainTheyStandAndARoomWithoutLoadsIsNamed) {
    // Written through the fixture's own connection: a change counts whoever makes it. The surface
    // goes from 20 to 24 in room 1 only, so the check by room must tell it apart from room 2.
    bd::ejecutar(datos(), "UPDATE Locales SET superficie = 24 WHERE id_local = 1");
    EXPECT_TRUE(cargas_local_desfasadas(datos(), 1));
    EXPECT_FALSE(cargas_local_desfasadas(datos(), 2));
    // The computation stamps what it read, the city it was computed for included.
    sellar_cargas(datos(), "P-1", "Soria");
    // The project still says Madrid, so the city and its base load are named, 95 for Soria against
    // 80. The surface is no longer in the list because the new stamp was taken with 24.
    EXPECT_EQ(aviso(),
              "Las cargas térmicas no corresponden a los datos actuales (del proyecto: ciudad del "
              "proyecto, carga base de la ciudad).\nVuelva al cálculo de cargas del proyecto y "
              "calcúlelas de nuevo antes de continuar.");
    // Stamped for the project's own city, the loads are up to date again, although the surface
    // keeps the changed 24.
    sellar_cargas(datos(), "P-1", "Madrid");
    EXPECT_FALSE(hay_cargas_desfasadas(datos(), "P-1"));

    // A room added after the stamp, so it has no record while the other rooms of P-1 do.
    bd::ejecutar(datos(),
                 "INSERT INTO Locales (num_proyecto, id_local, planta, local, denominacion, "
                 "superficie) VALUES ('P-1', 4, 1, 1, 'Dormitorio', 12)");
    EXPECT_TRUE(cargas_local_desfasadas(datos(), 4));
    // The room is named by its floor and number, P1 L1, and not by its id, which is 4. Having no
    // record is reported in place of a list of inputs, and the rooms that are up to date are not
    // mentioned.
    EXPECT_EQ(aviso(),
              "Las cargas térmicas no corresponden a los datos actuales (P1 L1 Dormitorio: sin "
              "cargas calculadas).\nVuelva al cálculo de cargas del proyecto y calcúlelas de "
              "nuevo antes de continuar.");

    // Loads of an earlier build say nothing of what they were computed from: they stand.
    bd::ejecutar(datos(), "DELETE FROM Cargas_Calculadas");
    // Room 4 was reported while its neighbours had records; with the whole table empty, not even
    // that room is.
    EXPECT_FALSE(hay_cargas_desfasadas(datos(), "P-1"));
}

// A room deleted by any way takes its record along: a new room given its id has no loads
// computed, whatever its data.
TEST_F(CargasDesfasadasTest, ADeletedRoomTakesItsRecordAlong) {
    QTemporaryDir otro_usuario;
    ASSERT_TRUE(otro_usuario.isValid());
    const QString b = prueba::otra_instancia(datos(), otro_usuario.path());
    // The first set of values repeats the Cocina's name and sizes, the second describes a
    // different room. Both must count as not computed, so a match in the data cannot bring the
    // deleted room's loads back.
    for (const char* datos_nuevos :
         {"('P-1', 2, 0, 2, 'Cocina', 'Cocina', '0', 20, 3, 3, 9, 1, 2.5, 22.5, 'Gres', 0.02)",
          "('P-1', 2, 0, 2, 'Baño', 'Baño', '1', 24, 2, 2, 4, 0, 2.5, 10, 'Gres', 0.02)"}) {
        SCOPED_TRACE(datos_nuevos);
        // Gives a record to whichever room holds id 2 at this point: the original one in the first
        // pass, the one just inserted in the second.
        sellar_cargas(datos(), "P-1", "Madrid");
        // A plain DELETE from the other connection, with no separate step to remove the record;
        // the count below requires it to be gone all the same.
        bd::ejecutar(b, "DELETE FROM Locales WHERE id_local = 2");
        // Room 1 keeps its own record, so the project as a whole stays up to date.
        EXPECT_FALSE(hay_cargas_desfasadas(datos(), "P-1"));
        // Looks at the table itself, because a leftover record would otherwise go unnoticed until
        // its id was used again.
        EXPECT_EQ(bd::valor(datos(), "SELECT COUNT(*) FROM Cargas_Calculadas WHERE id_local = 2")
                      .toInt(),
                  0);
        // The id is given explicitly so that the new room takes over the deleted one's.
        bd::ejecutar(b,
                     QStringLiteral(
                         "INSERT INTO Locales (num_proyecto, id_local, planta, local, "
                         "denominacion, tipo_local, wc, temp_interior, largo, ancho, superficie, "
                         "sup_muebles, altura, volumen, pavimento, r_pavimento) VALUES %1")
                         .arg(QString::fromUtf8(datos_nuevos)));
        EXPECT_TRUE(cargas_local_desfasadas(datos(), 2));
        // Only the beginning and the end of the message are compared, since the name between them
        // is Cocina in one pass and Baño in the other.
        EXPECT_TRUE(aviso().startsWith(
            "Las cargas térmicas no corresponden a los datos actuales (P0 L2 "));
        EXPECT_TRUE(aviso().contains(": sin cargas calculadas)."));
    }
    bd::cerrar_conexion(b);
}

// The stamp the build before wrote for every room of a project: every input under every
// method but a few, and nothing of the board, the catalogue U-values or the defaults.
void sellar_como_antes(const QString& cadena, const QString& num_proyecto) {
    // The column names come from the table as it is when this runs, so the record covers each
    // field of the extended calculation except the id. quote turns NULL into the text NULL;
    // without it, one empty column would make the whole concatenation NULL.
    QStringList columnas;
    const QSqlRecord g = bd::conexion(cadena).record("Cargas_Local");
    for (int i = 0; i < g.count(); ++i)
        if (g.fieldName(i) != "id_local")
            columnas << QStringLiteral("quote(g.\"%1\")").arg(g.fieldName(i));
    // Each entry is an SQL expression that yields a key and its value, such as tipo_local='Salón'
    // with the quotes included. The ones in this first loop are written whatever the method.
    QStringList partes;
    for (const char* c : {"planta", "tipo_local", "wc", "temp_interior", "largo", "ancho",
                          "superficie", "sup_muebles", "altura", "volumen", "pavimento",
                          "r_pavimento"})
        partes << QStringLiteral("'%1=' || quote(l.%1)").arg(QLatin1String(c));
    // Writes the value only when the project uses the given method and a dash otherwise, so
    // w_manual becomes "w_manual=-" in an extended project. The key is always present and the
    // record keeps its shape.
    const auto de_metodo = [](int metodo, const QString& clave, const QString& valor) {
        return QStringLiteral("'%1=' || (CASE WHEN p.tipo_calculo_cargas = %2 THEN quote(%3) "
                              "ELSE '-' END)")
            .arg(clave)
            .arg(metodo)
            .arg(valor);
    };
    // These keys and their order are the older format and are not meant to follow the current one.
    // The winter temperature is written under every method, the city's base load only under method
    // 1. A room with no extended record gives NULL in the subquery, which the outer quote turns
    // into text, so the record is still built.
    partes << de_metodo(3, "w_manual", "l.w_manual")
           << de_metodo(2, "ampliado",
                        QStringLiteral("(SELECT %1 FROM Cargas_Local g WHERE g.id_local = "
                                       "l.id_local)")
                            .arg(columnas.join(" || ',' || ")))
           << "'metodo=' || quote(p.tipo_calculo_cargas)" << "'ciudad=' || quote(p.situacion)"
           << "'temp_invierno=' || quote((SELECT k.temp_invierno FROM DatosClimatologicos k "
              "WHERE k.ciudad = p.situacion))"
           << de_metodo(1, "w_ciudad",
                        "(SELECT k.w FROM DatosClimatologicos k WHERE k.ciudad = p.situacion)");
    // Project data that this format records only for the tabulated method.
    for (const char* c : {"aislada", "acristalada", "orientacion"})
        partes << de_metodo(1, QString::fromLatin1(c), QStringLiteral("p.") + c);
    // Writes one record per room of the project, replacing any it already has. The parts are
    // joined with the control character 31, which does not occur in these values, so a comma or an
    // equals sign inside a name cannot be mistaken for the end of a part.
    bd::ejecutar(cadena,
                 QStringLiteral("INSERT OR REPLACE INTO Cargas_Calculadas (id_local, de) "
                                "SELECT l.id_local, %1 FROM Locales l JOIN DatosProyecto p "
                                "ON p.num_proyecto = l.num_proyecto WHERE l.num_proyecto = ?")
                     .arg(partes.join(" || char(31) || ")),
                 {num_proyecto});
}

// Extended loads an earlier build computed, with no board, then the board chosen, and a
// catalogue U-value or the defaults changed, on that build: after the upgrade the loads do
// not stand where this user's working table recorded what they were computed with; as
// computed, or put back, they do.
TEST_F(CargasDesfasadasTest, AnEarlierBuildsExtendedLoadsFollowWhatTheyWereComputedWith) {
    // A file of its own in the test's folder, because it has to begin with an older schema than
    // the one the fixture's database has.
    const QString cadena = carpeta.filePath("anterior.db");
    // Applies only the migrations before number 65, so the rows below are written into the tables
    // as they were then.
    migrar(cadena, prueba::migraciones_antes_de("datos", 65));
    // Prepared before the Temporal row is written further down, as that is the user's working
    // table.
    preparar_base_trabajo(cadena, carpeta.filePath("trabajo_anterior.db"));
    bd::ejecutar(cadena,
                 "INSERT OR REPLACE INTO DatosClimatologicos (ciudad, temp_invierno, w) VALUES "
                 "('Madrid', -3.4, 80)");
    // Method 2 and no board: tipo_placa stays NULL, which the working row below records as 'Sin
    // placa aislante' with R 0.
    bd::ejecutar(cadena,
                 "INSERT INTO DatosProyecto (num_proyecto, tipoproyecto, situacion, "
                 "tipo_calculo_cargas) VALUES ('C', 'PSR', 'Madrid', 2)");
    // The load of 1113 is the same figure as w_total in the working row. That match ties the row
    // to this computation, and the last part of the test breaks it on purpose.
    bd::ejecutar(cadena,
                 "INSERT INTO Locales (num_proyecto, id_local, planta, local, denominacion, "
                 "tipo_local, temp_interior, superficie, altura, volumen, w_carga) VALUES "
                 "('C', 1, 0, 1, 'Salón', 'Salón', 20, 20, 2.5, 50, 1113)");
    // Uses one of each thing the older record leaves out: a window type, a ceiling type, a floor
    // type and a wall to an unheated room, which brings in the default temperature.
    bd::ejecutar(cadena,
                 "INSERT INTO Cargas_Local (id_local, l_muro1, k_muro1, ventana_muro1, "
                 "tipo_vmuro1, muro3, tipo_techo, tipo_suelo, localinferior) "
                 "VALUES (1, 5, 0.6, 1, 'Ventana A', 2, 'Techo A', 'Suelo A', 0)");
    // The three U-values and the default of 10 are equal to those in the working row, so before
    // any change the comparison finds no difference.
    bd::ejecutar(cadena, "INSERT INTO k_Ventanas (tipo_ventana, k) VALUES ('Ventana A', 3.3)");
    bd::ejecutar(cadena, "INSERT INTO k_Techos (tipo_techo, k) VALUES ('Techo A', 0.49)");
    bd::ejecutar(cadena, "INSERT INTO k_Suelos (tipo_suelo, k) VALUES ('Suelo A', 0.6)");
    bd::ejecutar(cadena, "UPDATE Datospordefecto SET tlocalcont_pd = 10 WHERE id = 1");
    // This user's working table as that computation left it: no board (R 0), the floor's
    // U-value with it, the ceiling's and the window's, and 10 ºC beyond the interior wall.
    bd::ejecutar(cadena,
                 "INSERT INTO Temporal (num_proyecto, situacion, id_local, planta, local, "
                 "denominacion, tipo_placa, r_placa, k_suelo, k_techo, k_vmuro1, "
                 "tlocalcont_muro3, w_total) VALUES ('C', 'Madrid', 1, 0, 1, 'Salón', "
                 "'Sin placa aislante', 0, 0.6, 0.49, 3.3, 10, 1113)");
    // Stamped after the data and before the remaining migrations, so the record goes through the
    // upgrade in its old form.
    sellar_como_antes(cadena, "C");
    migrar(cadena, migraciones_de("datos"));
    // The fixture's aviso looks at P-1 in its own database; this one asks about project C in the
    // upgraded file.
    const auto aviso_c = [&] {
        return mensaje_cargas_desfasadas(cargas_desfasadas(cadena, "C"),
                                         QStringLiteral("continuar"));
    };
    // The upgrade alone must not put the loads out of date while the inputs are the ones they were
    // computed with.
    EXPECT_EQ(aviso_c(), "");
    // Each row changes a figure that the older record does not hold, so the difference can only
    // come from the working row: the floor's K, for instance, is 0.8 now against the 0.6 kept
    // there.
    const struct {
        const char* cambio;
        const char* vuelta;
        const char* nombrado;
    } casos[] = {
        {"UPDATE DatosProyecto SET tipo_placa = 'ZORV PLACA LISA 25'",
         "UPDATE DatosProyecto SET tipo_placa = NULL",
         "del proyecto: placa aislante, resistencia de la placa aislante"},
        {"UPDATE Placas SET r = 0.1 WHERE tipo_placa = 'Sin placa aislante'",
         "UPDATE Placas SET r = 0 WHERE tipo_placa = 'Sin placa aislante'",
         "del proyecto: resistencia de la placa aislante"},
        {"UPDATE k_Suelos SET k = 0.8 WHERE tipo_suelo = 'Suelo A'",
         "UPDATE k_Suelos SET k = 0.6 WHERE tipo_suelo = 'Suelo A'",
         "P0 L1 Salón: K del tipo de suelo"},
        {"UPDATE k_Techos SET k = 0.6 WHERE tipo_techo = 'Techo A'",
         "UPDATE k_Techos SET k = 0.49 WHERE tipo_techo = 'Techo A'",
         "P0 L1 Salón: K del tipo de techo"},
        {"UPDATE k_Ventanas SET k = 5 WHERE tipo_ventana = 'Ventana A'",
         "UPDATE k_Ventanas SET k = 3.3 WHERE tipo_ventana = 'Ventana A'",
         "P0 L1 Salón: K del tipo de ventana"},
        {"UPDATE Datospordefecto SET tlocalcont_pd = 5 WHERE id = 1",
         "UPDATE Datospordefecto SET tlocalcont_pd = 10 WHERE id = 1",
         "del proyecto: temperatura de los locales contiguos no calefactados"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cambio);
        bd::ejecutar(cadena, c.cambio);
        // Project C stays on method 2 throughout, so the message always asks for a new
        // calculation.
        EXPECT_EQ(aviso_c(), esperado(QString::fromUtf8(c.nombrado), 2));
        bd::ejecutar(cadena, c.vuelta);
        EXPECT_EQ(aviso_c(), "");
    }
    // Where the working table holds no row of that computation (another user's, or loads
    // computed again since), nothing is known of what it used: the loads stand as before.
    bd::ejecutar(cadena, "UPDATE Temporal SET w_total = 1200");
    // The same change was reported in the first case above. Now w_total is 1200 and the room's
    // load 1113, so the row no longer belongs to this computation. The upgrade was already done
    // when w_total changed, so the working row is consulted at each comparison.
    bd::ejecutar(cadena, "UPDATE DatosProyecto SET tipo_placa = 'ZORV PLACA LISA 25'");
    EXPECT_EQ(aviso_c(), "");
    // Computed again, they are stamped with the board.
    sellar_cargas(cadena, "C", "Madrid");
    // Now the difference runs the other way: the stamp holds the board and the project has none.
    // The working row still does not match, but it is not needed, because the new record carries
    // the board itself.
    bd::ejecutar(cadena, "UPDATE DatosProyecto SET tipo_placa = NULL");
    EXPECT_EQ(aviso_c(), esperado("del proyecto: placa aislante, resistencia de la placa "
                                  "aislante",
                                  2));
    bd::cerrar_conexion(cadena);
}

// Loads out of date leave no summary standing and mark the budget of either floor system.
TEST_F(CargasDesfasadasTest, NoSummaryStandsAndTheBudgetIsMarked) {
    // The summary belongs to one of two designs, so each project type is paired with its own and
    // both go through the same steps.
    for (const auto& [tipo, diseno] : {std::pair{"PSR", DisenoResumido::suelo_radiante},
                                       std::pair{"PVQ", DisenoResumido::velquora}}) {
        SCOPED_TRACE(tipo);
        // The first pass leaves acristalada at 1 and the budget marked. Both are reset so that the
        // second pass starts with inputs equal to the stamp from SetUp, which was taken with 0.
        bd::ejecutar(datos(),
                     "UPDATE DatosProyecto SET tipoproyecto = ?, acristalada = 0, "
                     "presupuesto_desfasado = 0",
                     {QString::fromLatin1(tipo)});
        marcar_resumen_generado(datos(), "P-1", diseno);
        // Confirms that the summary stands and the budget is not marked while the loads are valid,
        // so the results below can only come from the change that follows.
        ASSERT_EQ(resumen_generado(datos(), "P-1"), diseno);
        ASSERT_FALSE(presupuesto_de_diseno_anterior(datos(), "P-1"));
        // Method 1 reads the glazed surface, so this single change puts P-1's loads out of date.
        // Neither the summary nor the budget is touched directly.
        bd::ejecutar(datos(),
                     "UPDATE DatosProyecto SET acristalada = 1 WHERE num_proyecto = 'P-1'");
        // An empty result means that no design's summary stands, not that it has passed to the
        // other design.
        EXPECT_EQ(resumen_generado(datos(), "P-1"), std::nullopt);
        EXPECT_TRUE(presupuesto_de_diseno_anterior(datos(), "P-1"));
    }
}

}  // namespace
}  // namespace calvidro
