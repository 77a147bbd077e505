// Every computation against every input it reads, with another program on the same file
// changing each in turn: the loads (tabulated, extended, typed), the circuits by every way
// of designing them (first proposal, recalculation, ±1 K, "Modificar circuitos"), the
// summary, the thin summary and the budget. A change names what it outdates, drops what
// stood on it and marks the budget; it rewrites no result; put back, it marks nothing.

#include "support/casa_dos_usuarios.h"

namespace calvidro {
namespace {

using namespace prueba;

// Room 1 is "P0 L1 Salón", room 2 "P0 L2 Dormitorio".
const Entrada kEntradas[] = {
    {"surface", kTodos, "UPDATE Locales SET superficie = 24 WHERE local = 1",
     "UPDATE Locales SET superficie = 20 WHERE local = 1", "P0 L1 Salón: superficie",
     "P0 L1 Salón"},
    {"furnished area", kAmp | kTec, "UPDATE Locales SET sup_muebles = 3 WHERE local = 1",
     "UPDATE Locales SET sup_muebles = 0 WHERE local = 1", "P0 L1 Salón: superficie amueblada",
     "P0 L1 Salón"},
    {"furnished area, read by the design only", kTab,
     "UPDATE Locales SET sup_muebles = 3 WHERE local = 1",
     "UPDATE Locales SET sup_muebles = 0 WHERE local = 1", "", "P0 L1 Salón"},
    {"type relabelled at the same temperature", kTodos,
     "UPDATE Locales SET tipo_local = 'Estudio' WHERE local = 2",
     "UPDATE Locales SET tipo_local = 'Dormitorio' WHERE local = 2", "", ""},
    {"temperature", kAmp, "UPDATE Locales SET temp_interior = 23 WHERE local = 2",
     "UPDATE Locales SET temp_interior = 20 WHERE local = 2", "P0 L2 Dormitorio: temperatura",
     "P0 L2 Dormitorio"},
    {"temperature, not read by these loads", kTab | kTec,
     "UPDATE Locales SET temp_interior = 23 WHERE local = 2",
     "UPDATE Locales SET temp_interior = 20 WHERE local = 2", "", "P0 L2 Dormitorio"},
    {"bathroom mark, read by the design only", kTodos,
     "UPDATE Locales SET wc = '1' WHERE local = 2", "UPDATE Locales SET wc = '0' WHERE local = 2",
     "", "P0 L2 Dormitorio"},
    {"covering renamed at the same R", kTodos,
     "UPDATE Locales SET pavimento = 'Parquet roble 20mm' WHERE local = 1",
     "UPDATE Locales SET pavimento = 'Parquet 20mm' WHERE local = 1", "", ""},
    {"covering and its R, read by the design only", kTodos,
     "UPDATE Locales SET pavimento = 'Moqueta 6mm', r_pavimento = 0.15 WHERE local = 1",
     "UPDATE Locales SET pavimento = 'Parquet 20mm', r_pavimento = 0.1 WHERE local = 1", "",
     "P0 L1 Salón"},
    {"height", kAmp, "UPDATE Locales SET altura = 3, volumen = 60 WHERE local = 1",
     "UPDATE Locales SET altura = 2.5, volumen = 50 WHERE local = 1",
     "P0 L1 Salón: altura, volumen", ""},
    {"height, not read", kTab | kTec, "UPDATE Locales SET altura = 3, volumen = 60 WHERE local = 1",
     "UPDATE Locales SET altura = 2.5, volumen = 50 WHERE local = 1", "", ""},
    {"distance", kTodos, "UPDATE Locales SET d_a_colector = 9 WHERE local = 1",
     "UPDATE Locales SET d_a_colector = 5 WHERE local = 1", "", "P0 L1 Salón"},
    {"typed load", kTec, "UPDATE Locales SET w_manual = 1500 WHERE local = 1",
     "UPDATE Locales SET w_manual = 1200 WHERE local = 1", "P0 L1 Salón: carga térmica",
     "P0 L1 Salón"},
    {"typed load, not read", kTab | kAmp, "UPDATE Locales SET w_manual = 1500 WHERE local = 1",
     "UPDATE Locales SET w_manual = 1200 WHERE local = 1", "", ""},
    {"stored load", kTab | kAmp, "UPDATE Locales SET w_carga = w_carga + 300 WHERE local = 1",
     "UPDATE Locales SET w_carga = w_carga - 300 WHERE local = 1", "", "P0 L1 Salón", true},
    {"name", kTodos, "UPDATE Locales SET denominacion = 'Estar' WHERE local = 1",
     "UPDATE Locales SET denominacion = 'Salón' WHERE local = 1", "", "", false, true},
    {"number", kTodos, "UPDATE Locales SET local = 7 WHERE local = 2",
     "UPDATE Locales SET local = 2 WHERE local = 7", "", "", false, true},
    {"air changes", kAmp,
     "UPDATE Cargas_Local SET renovaciones = renovaciones + 1 WHERE id_local = "
     "(SELECT id_local FROM Locales WHERE local = 1)",
     "UPDATE Cargas_Local SET renovaciones = renovaciones - 1 WHERE id_local = "
     "(SELECT id_local FROM Locales WHERE local = 1)",
     "P0 L1 Salón: muros, ventanas, techo o suelo del cálculo ampliado", ""},
    {"the extended loads' covering", kAmp,
     "UPDATE Cargas_Local SET r_pavimento = 0.15 WHERE id_local = "
     "(SELECT id_local FROM Locales WHERE local = 1)",
     "UPDATE Cargas_Local SET r_pavimento = 0.1 WHERE id_local = "
     "(SELECT id_local FROM Locales WHERE local = 1)",
     "", "P0 L1 Salón"},
    {"the ground below", kAmp,
     "UPDATE Cargas_Local SET temp_suelo = 5 WHERE id_local = "
     "(SELECT id_local FROM Locales WHERE local = 1)",
     "UPDATE Cargas_Local SET temp_suelo = 8 WHERE id_local = "
     "(SELECT id_local FROM Locales WHERE local = 1)",
     "P0 L1 Salón: muros, ventanas, techo o suelo del cálculo ampliado", "P0 L1 Salón"},
    {"city", kTab, "UPDATE DatosProyecto SET situacion = 'Burgos'",
     "UPDATE DatosProyecto SET situacion = 'Madrid'",
     "del proyecto: ciudad del proyecto, carga base de la ciudad",
     "P0 L1 Salón, P0 L2 Dormitorio"},
    {"city", kAmp, "UPDATE DatosProyecto SET situacion = 'Burgos'",
     "UPDATE DatosProyecto SET situacion = 'Madrid'",
     "del proyecto: ciudad del proyecto, temperatura de invierno de la ciudad",
     "P0 L1 Salón, P0 L2 Dormitorio"},
    {"city", kTec, "UPDATE DatosProyecto SET situacion = 'Burgos'",
     "UPDATE DatosProyecto SET situacion = 'Madrid'", "del proyecto: ciudad del proyecto",
     "P0 L1 Salón, P0 L2 Dormitorio"},
    {"winter temperature", kAmp,
     "UPDATE DatosClimatologicos SET temp_invierno = -4.2 WHERE ciudad = 'Madrid'",
     "UPDATE DatosClimatologicos SET temp_invierno = -2.2 WHERE ciudad = 'Madrid'",
     "del proyecto: temperatura de invierno de la ciudad", ""},
    {"base load", kTab, "UPDATE DatosClimatologicos SET w = 95 WHERE ciudad = 'Madrid'",
     "UPDATE DatosClimatologicos SET w = 89 WHERE ciudad = 'Madrid'",
     "del proyecto: carga base de la ciudad", ""},
    {"base load, not read", kAmp | kTec,
     "UPDATE DatosClimatologicos SET w = 95 WHERE ciudad = 'Madrid'",
     "UPDATE DatosClimatologicos SET w = 89 WHERE ciudad = 'Madrid'", "", ""},
    {"the tabulated answers", kTab,
     "UPDATE DatosProyecto SET aislada = 1, acristalada = 1, orientacion = 0",
     "UPDATE DatosProyecto SET aislada = 0, acristalada = 0, orientacion = 4",
     "del proyecto: edificación aislada, superficie acristalada, orientación", ""},
    {"the tabulated answers, not read", kAmp | kTec,
     "UPDATE DatosProyecto SET aislada = 1, acristalada = 1, orientacion = 0",
     "UPDATE DatosProyecto SET aislada = 0, acristalada = 0, orientacion = 4", "", ""},
    {"method", kTab, "UPDATE DatosProyecto SET tipo_calculo_cargas = 2",
     "UPDATE DatosProyecto SET tipo_calculo_cargas = 1",
     "del proyecto: método de cálculo de cargas", ""},
    {"pipe", kTodos, "UPDATE DatosProyecto SET tipo_tubo_proy = 'Tubo ZORV PE-Xc 20mm.'",
     "UPDATE DatosProyecto SET tipo_tubo_proy = 'Tubo ZORV PE-Xc 16mm.'", "",
     "P0 L1 Salón, P0 L2 Dormitorio"},
    {"board", kTab | kTec, "UPDATE DatosProyecto SET tipo_placa = 'ZORV PLACA LISA 30'",
     "UPDATE DatosProyecto SET tipo_placa = 'ZORV PLACA LISA 25'", "",
     "P0 L1 Salón, P0 L2 Dormitorio"},
    {"supply temperature", kTodos,
     "UPDATE DatosProyecto SET temp_impulsion_proy = temp_impulsion_proy + 2",
     "UPDATE DatosProyecto SET temp_impulsion_proy = temp_impulsion_proy - 2", "",
     "P0 L1 Salón, P0 L2 Dormitorio"},
    {"the project's reference", kTodos, "UPDATE DatosProyecto SET referencia = 'Otra casa'",
     "UPDATE DatosProyecto SET referencia = 'Casa'", "", ""},
    {"another project's room", kTodos,
     "INSERT INTO Locales (num_proyecto, id_local, planta, local, superficie) "
     "VALUES ('P-2', 90, 0, 1, 10)",
     "DELETE FROM Locales WHERE id_local = 90", "", ""},
};

// Loads by each method, circuits by every way, then the summary and the budget made from
// them; the other program changes each input they read, and puts it back.
TEST_F(HechoConTabla, EveryComputationByEveryInputItReads) {
    // Three load methods by four ways of designing give twelve houses. The rows of kEntradas then
    // run one after another on the same house, so a row that did not put its change back would
    // spoil the rows after it.
    for (const Metodo m : {Metodo::tabulado, Metodo::ampliado, Metodo::tecleado}) {
        for (const Forma f :
             {Forma::propuesta, Forma::recalculo, Forma::impulsion, Forma::modificar}) {
            SCOPED_TRACE(nombre(m));
            SCOPED_TRACE(nombre(f));
            // A fatal assertion inside hecho leaves only hecho. The wrapper ends the test as well,
            // so the rows are not tried against a house that was only half computed.
            ASSERT_NO_FATAL_FAILURE(hecho(m, f));
            for (const Entrada& c : kEntradas) {
                // A row names its methods as bits, so one input can have different expectations.
                // The furnished area has two rows: with the extended and typed loads it outdates
                // the load and the circuits, with the tabulated loads just the circuits. The city
                // has three rows, one for each method, as each names different inputs.
                if ((c.metodos & bit(m)) == 0) continue;
                SCOPED_TRACE(c.que);
                probar(c);
            }
        }
    }
}

// A room moved to another floor after its design: its circuits were on the old floor's
// collector. Moved by this user's rooms window or by another program, the room is named
// out of date for its floor, the summary and the budget made before no longer stand, and
// once shown on the design screen (recalculated as it does) the summary prints its circuit
// on the new floor's collector and the budget prices that collector. A number and a name
// follow the room at once into the summary made again.
TEST_F(HechoConTabla, CircuitsArePlacedAndNamedByTheirRoomAsStored) {
    // The summary and the budget have to fall together. Both are asked through datos(), even when
    // the change came through the other connection, so this user must notice it from the stored
    // data alone.
    const auto caen = [&] {
        EXPECT_FALSE(resumen_generado(datos(), kNum));
        EXPECT_TRUE(presupuesto_de_diseno_anterior(datos(), kNum));
    };
    // The same story is told twice, first through this user's connection and then through the
    // other one. The first pass leaves room 2 moved, renumbered and renamed, so hecho has to build
    // the house again for the second.
    for (const bool otro_programa : {false, true}) {
        SCOPED_TRACE(otro_programa ? "another program" : "this user");
        const QString quien = otro_programa ? otro : datos();
        ASSERT_NO_FATAL_FAILURE(hecho(Metodo::tabulado, Forma::propuesta));
        EXPECT_EQ(resumen_impreso(), "1 | P0 Salón Dormitorio");
        // The key is taken while the room is still number 2. Further down it becomes number 5, and
        // a lookup by the old number would no longer find it; the key stays the same through all
        // the changes.
        const long long id = id_de(2);

        // Just the floor changes here. The label expected next already reads "P1 L2", since the
        // text is made from the room as stored now and not from the one that was designed.
        ASSERT_NO_FATAL_FAILURE(guardar_como_locales(quien, id, [](Local& l) { l.planta = 1; }));
        EXPECT_EQ(nombrar_locales(locales_desfasados(datos(), kNum)), "P1 L2 Dormitorio");
        // The precise reason matters as much as the mark: the floor, and nothing else, is what
        // separates the stored room from the one its circuits were designed for.
        EXPECT_EQ(entradas_desfasadas(datos(), id), QStringList{"planta"});
        caen();
        // The loads computed again change nothing of it.
        ASSERT_NO_FATAL_FAILURE(cargas(Metodo::tabulado));
        EXPECT_EQ(nombrar_locales(locales_desfasados(datos(), kNum)), "P1 L2 Dormitorio");
        // Shown on the design screen.
        const std::optional<LocalDiseno> l = leer_local_diseno(datos(), id);
        ASSERT_TRUE(l);
        // Recalculating takes two steps: the plan is worked out from what was read and writes
        // nothing, then guardar_recalculo stores it. Only after the second step may the room stop
        // being named as out of date.
        const Calculo<PlanRecalculo> plan = planear_recalculo(
            *l, *proyecto_diseno(45), leer_entrada_recalculo(datos(), id, kPlaca, false));
        ASSERT_TRUE(plan);
        ASSERT_TRUE(guardar_recalculo(datos(), id, *plan));
        EXPECT_EQ(nombrar_locales(locales_desfasados(datos(), kNum)), "");
        ASSERT_NO_FATAL_FAILURE(resumen_y_presupuesto());
        // Before the move both rooms stood together under floor 0. Now there are two groups, one
        // for each floor, and the budget has to count two collectors to agree with the summary.
        EXPECT_EQ(resumen_impreso(), "2 | P0 Salón | P1 Dormitorio");
        EXPECT_EQ(contar_colectores_de_catalogo(datos()), 2);

        // Renumbered and renamed: nothing to design again, the summary made again names it.
        ASSERT_NO_FATAL_FAILURE(guardar_como_locales(quien, id, [](Local& l) {
            l.local = 5;
            l.denominacion = QStringLiteral("Habitación");
        }));
        // The number and the name take no part in the design, so no room is out of date. The
        // summary prints them, though, so caen() still expects it and the budget to fall until
        // they are made again.
        EXPECT_EQ(nombrar_locales(locales_desfasados(datos(), kNum)), "");
        caen();
        ASSERT_NO_FATAL_FAILURE(resumen_y_presupuesto());
        EXPECT_EQ(resumen_impreso(), "2 | P0 Salón | P1 Habitación");
        // DISTINCT folds rows that repeat the same room, and the inner ORDER BY fixes the order of
        // the joined text. The result reads floor, number and name: the former room 2 must appear
        // as "1 5 Habitación".
        EXPECT_EQ(bd::valor(datos(), "SELECT group_concat(c, ', ') FROM (SELECT DISTINCT "
                                     "planta || ' ' || local || ' ' || denom AS c "
                                     "FROM Temporal_DatosSR_Local ORDER BY c)")
                      .toString(),
                  "0 1 Salón, 1 5 Habitación");
    }
}

// The thin system: its design, its summary and the budget made from them, against every
// input of a room and of the project the thin design reads.
TEST_F(HechoConTabla, TheThinSummaryByEveryInputItReads) {
    ASSERT_NO_FATAL_FAILURE(proyecto(Metodo::tecleado, QStringLiteral("PVQ")));
    // The stored temperature is set to the same 40 that is handed to aceptar_diseno_vq below, so
    // the design starts in step with the project. The supply temperature row later moves it to 36
    // and back to 40.
    bd::ejecutar(datos(), "UPDATE DatosProyecto SET temp_impulsion_proy = 40");
    ASSERT_NO_FATAL_FAILURE(cargas(Metodo::tecleado));
    // The order is the chain that the test is about: loads, the design made from them, the summary
    // completed from the design, and last the mark that a budget was made from it.
    aceptar_diseno_vq(datos(), proyecto_abierto(estado()), 40, true);
    completar_resultados_vq(datos(), kNum, QStringLiteral("Casa"));
    presupuesto_hecho_del_diseno(datos(), kNum);
    // The starting point is asserted, not just expected: if the summary did not stand before the
    // first change, the rows that expect it to fall would pass without proving anything.
    ASSERT_EQ(resumen_generado(datos(), kNum), DisenoResumido::velquora);
    ASSERT_FALSE(presupuesto_de_diseno_anterior(datos(), kNum));
    const struct {
        const char* que;
        const char* cambio;
        const char* vuelta;
        // One flag answers three questions: whether the design is out of date, the summary no
        // longer stands and the budget is of an earlier design. In this table the three move
        // together; the renamed room after the loop is where they part.
        bool cae;
    } casos[] = {
        {"typed load", "UPDATE Locales SET w_manual = 1500 WHERE local = 1",
         "UPDATE Locales SET w_manual = 1200 WHERE local = 1", true},
        {"surface", "UPDATE Locales SET superficie = 24 WHERE local = 1",
         "UPDATE Locales SET superficie = 20 WHERE local = 1", true},
        {"furnished area", "UPDATE Locales SET sup_muebles = 3 WHERE local = 1",
         "UPDATE Locales SET sup_muebles = 0 WHERE local = 1", true},
        {"covering's R", "UPDATE Locales SET r_pavimento = 0.05 WHERE local = 1",
         "UPDATE Locales SET r_pavimento = 0.1 WHERE local = 1", true},
        {"pitch", "UPDATE Locales SET paso_vq = 15 WHERE local = 1",
         "UPDATE Locales SET paso_vq = 7.5 WHERE local = 1", true},
        {"distance", "UPDATE Locales SET d_a_colector = 9 WHERE local = 2",
         "UPDATE Locales SET d_a_colector = 5 WHERE local = 2", true},
        {"collector", "UPDATE Locales SET ncol_vq = 2 WHERE local = 2",
         "UPDATE Locales SET ncol_vq = NULL WHERE local = 2", true},
        {"count", "UPDATE Locales SET ctos_vq = ctos_vq + 1 WHERE local = 2",
         "UPDATE Locales SET ctos_vq = ctos_vq - 1 WHERE local = 2", true},
        {"supply temperature", "UPDATE DatosProyecto SET temp_impulsion_proy = 36",
         "UPDATE DatosProyecto SET temp_impulsion_proy = 40", true},
        {"room added",
         "INSERT INTO Locales (num_proyecto, id_local, planta, local, superficie) "
         "VALUES ('P-1', 90, 0, 3, 10)",
         "DELETE FROM Locales WHERE id_local = 90", true},
        {"pipe of the radiant floor", "UPDATE DatosProyecto SET tipo_tubo_proy = 'Otro'",
         "UPDATE DatosProyecto SET tipo_tubo_proy = 'Tubo ZORV PE-Xc 16mm.'", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // A snapshot of the results before the other program writes. Noticing a change must not
        // recompute or erase anything, so the same text is expected while the design is out of
        // date.
        const std::string antes = resultados();
        bd::ejecutar(otro, QString::fromUtf8(c.cambio));
        EXPECT_EQ(diseno_vq_desfasado(datos(), kNum), c.cae);
        EXPECT_EQ(resumen_generado(datos(), kNum).has_value(), !c.cae);
        EXPECT_EQ(presupuesto_de_diseno_anterior(datos(), kNum), c.cae);
        EXPECT_EQ(resultados(), antes);
        // Nothing is computed again after this, yet everything must stand. That works only if the
        // marks come from comparing values each time and not from a flag that stays raised after
        // the first difference.
        bd::ejecutar(otro, QString::fromUtf8(c.vuelta));
        EXPECT_FALSE(diseno_vq_desfasado(datos(), kNum));
        EXPECT_EQ(resumen_generado(datos(), kNum), DisenoResumido::velquora);
        EXPECT_FALSE(presupuesto_de_diseno_anterior(datos(), kNum));
    }
    // A room's name is printed by the thin summary, not read by the thin design: the summary
    // is to be made again, the design and the budget stand.
    bd::ejecutar(otro, "UPDATE Locales SET denominacion = 'Estar' WHERE local = 1");
    EXPECT_FALSE(diseno_vq_desfasado(datos(), kNum));
    EXPECT_FALSE(resumen_generado(datos(), kNum).has_value());
    EXPECT_FALSE(presupuesto_de_diseno_anterior(datos(), kNum));
    bd::ejecutar(otro, "UPDATE Locales SET denominacion = 'Salón' WHERE local = 1");
    EXPECT_EQ(resumen_generado(datos(), kNum), DisenoResumido::velquora);
}

// Inputs that are easy to leave out of a stamp, each with the behaviour that keeps them in.
TEST_F(HechoConTabla, InputsEasyToLeaveOutOfTheirStamps) {
    // Makes the change at once and returns the function that undoes it, so the caller decides how
    // long the change lasts. The undo text is copied into the returned function, which also holds
    // `this` to reach the other connection.
    const auto otra_vez = [&](const char* cambio, const char* vuelta) {
        bd::ejecutar(otro, QString::fromUtf8(cambio));
        return [this, v = QString::fromUtf8(vuelta)] { bd::ejecutar(otro, v); };
    };
    // The other program's change outdates the loads, or outdates nothing; put back, nothing.
    const auto cambio_y_vuelta = [&](bool desfasa, const char* cambio, const char* vuelta) {
        const auto volver = otra_vez(cambio, vuelta);
        // The two branches are not mirror images: a change that matters is asked just about the
        // loads, while one that does not matter must leave nothing at all out of date. After the
        // undo the stricter check applies to both.
        if (desfasa) {
            EXPECT_TRUE(hay_cargas_desfasadas(datos(), kNum));
        } else {
            nada_desfasado();
        }
        volver();
        nada_desfasado();
    };
    // Each case is a function that builds its own house, because several of them leave it altered:
    // one deletes a room, another turns the project into a thin one, others never put the change
    // back.
    const struct {
        const char* que;
        std::function<void()> probar;
    } casos[] = {
        // The extended loads stamp the board they were computed with.
        {"extended loads: the board chosen after them",
         [&] {
             // The board row of kEntradas is limited to the tabulated and typed loads, where it
             // touches the circuits alone. With the extended loads the board is also an input of
             // the load, which is what this case checks.
             ASSERT_NO_FATAL_FAILURE(hecho(Metodo::ampliado, Forma::propuesta));
             cambio_y_vuelta(true, "UPDATE DatosProyecto SET tipo_placa = 'ZORV PLACA LISA 30'",
                             "UPDATE DatosProyecto SET tipo_placa = 'ZORV PLACA LISA 25'");
         }},
        // Extended loads an earlier build stamped without the board, the U-values or the
        // defaults are compared with what the computation recorded in the working table: as
        // computed they stand; another board, or another floor U-value, does not.
        {"extended loads of an earlier build: the board and the U-values after them",
         [&] {
             ASSERT_NO_FATAL_FAILURE(hecho(Metodo::ampliado, Forma::propuesta));
             // Turns today's stamp into an older one. The stamp is text made of key=value parts
             // joined by character 31; the parts about the board, the U-values and the unheated
             // neighbour are dropped, and the rest is joined again in the same order. With parts
             // a=1, placa=x and k_b=2, just a=1 would be left.
             for (const QSqlRecord& f :
                  bd::filas(datos(), "SELECT id_local, de FROM Cargas_Calculadas")) {
                 QStringList partes = f.value(1).toString().split(QChar(31));
                 partes.removeIf([](const QString& p) {
                     return p.startsWith("placa=") || p.startsWith("r_placa=") ||
                            p.startsWith("k_") || p.startsWith("tlocalcont_pd=");
                 });
                 bd::ejecutar(datos(), "UPDATE Cargas_Calculadas SET de = ? WHERE id_local = ?",
                              {partes.join(QChar(31)), f.value(0)});
             }
             // A part missing from the stamp must not count as a difference by itself, or every
             // project computed by the earlier build would show up as out of date when opened.
             nada_desfasado();
             cambio_y_vuelta(true, "UPDATE DatosProyecto SET tipo_placa = 'ZORV PLACA LISA 30'",
                             "UPDATE DatosProyecto SET tipo_placa = 'ZORV PLACA LISA 25'");
             // The floor type is taken from the house and its U-value is kept before the change,
             // so the undo writes back exactly what the catalogue held, whatever that was.
             const QString suelo =
                 bd::valor(datos(), "SELECT tipo_suelo FROM Cargas_Local LIMIT 1").toString();
             const QVariant k =
                 bd::valor(datos(), "SELECT k FROM k_Suelos WHERE tipo_suelo = ?", {suelo});
             bd::ejecutar(otro, "UPDATE k_Suelos SET k = 2.5 WHERE tipo_suelo = ?", {suelo});
             // The warning must name the floor's U-value. Checking merely that the loads are out
             // of date would not show that the comparison found the right input. The text is
             // printed when the check fails.
             EXPECT_TRUE(aviso_cargas().contains("K del tipo de suelo"))
                 << aviso_cargas().toStdString();
             bd::ejecutar(otro, "UPDATE k_Suelos SET k = ? WHERE tipo_suelo = ?", {k, suelo});
             nada_desfasado();
         }},
        // The extended loads stamp the U-values of the floor and ceiling catalogues.
        {"extended loads: the floor and ceiling catalogues",
         [&] {
             ASSERT_NO_FATAL_FAILURE(hecho(Metodo::ampliado, Forma::propuesta));
             // The same check runs on both catalogues. Table and column names cannot be bound as
             // SQL parameters, so they are put into the text from the two fixed names of this
             // loop; the values are bound.
             for (const char* tabla : {"k_Suelos", "k_Techos"}) {
                 SCOPED_TRACE(tabla);
                 const QString t = QString::fromLatin1(tabla);
                 const QString tipo = t == "k_Suelos" ? "tipo_suelo" : "tipo_techo";
                 const QString clave =
                     bd::valor(datos(),
                               QStringLiteral("SELECT %1 FROM Cargas_Local LIMIT 1").arg(tipo))
                         .toString();
                 const QVariant k = bd::valor(
                     datos(), QStringLiteral("SELECT k FROM %1 WHERE %2 = ?").arg(t, tipo),
                     {clave});
                 bd::ejecutar(otro,
                              QStringLiteral("UPDATE %1 SET k = 2.5 WHERE %2 = ?").arg(t, tipo),
                              {clave});
                 // The house reads this catalogue row through the type chosen in its rooms, so a
                 // change made in the catalogue, with no room touched, has to reach the loads.
                 EXPECT_TRUE(hay_cargas_desfasadas(datos(), kNum));
                 bd::ejecutar(otro, QStringLiteral("UPDATE %1 SET k = ? WHERE %2 = ?").arg(t, tipo),
                              {k, clave});
                 nada_desfasado();
             }
         }},
        // The extended loads stamp the defaults' unheated-neighbour temperature.
        {"extended loads: the unheated neighbour's temperature",
         [&] {
             // The extra function prepares the house. It computes the extended loads once before
             // touching Cargas_Local, since an UPDATE over a table without rows would change
             // nothing, and then sets localinferior to 1 so that the neighbour's temperature takes
             // part in the load.
             ASSERT_NO_FATAL_FAILURE(hecho(Metodo::ampliado, Forma::propuesta, [&] {
                 ASSERT_NO_FATAL_FAILURE(cargas(Metodo::ampliado));
                 bd::ejecutar(datos(), "UPDATE Cargas_Local SET localinferior = 1");
             }));
             cambio_y_vuelta(true, "UPDATE Datospordefecto SET tlocalcont_pd = 5",
                             "UPDATE Datospordefecto SET tlocalcont_pd = 10");
         }},
        // The tabulated loads compare only what they read.
        {"tabulated loads: the winter temperature they do not read",
         [&] {
             // The counterpart of the "winter temperature" row of kEntradas: the same change
             // outdates the extended loads, but here nothing may be marked, neither loads nor
             // circuits.
             ASSERT_NO_FATAL_FAILURE(hecho(Metodo::tabulado, Forma::propuesta));
             cambio_y_vuelta(
                 false,
                 "UPDATE DatosClimatologicos SET temp_invierno = -4.2 WHERE ciudad = 'Madrid'",
                 "UPDATE DatosClimatologicos SET temp_invierno = -2.2 WHERE ciudad = 'Madrid'");
         }},
        // The loads' one comparison rule: an empty value saved as 0 or '0'.
        {"loads: an empty value filled",
         [&] {
             // The empty values have to be in place when the loads are computed, so that the stamp
             // is taken from NULL and ''. Filling them with 0 and '0' afterwards, and emptying
             // them again, must both compare as equal.
             ASSERT_NO_FATAL_FAILURE(hecho(Metodo::tabulado, Forma::propuesta, [&] {
                 bd::ejecutar(datos(),
                              "UPDATE Locales SET sup_muebles = NULL, wc = '' WHERE local = 2");
             }));
             cambio_y_vuelta(false, "UPDATE Locales SET sup_muebles = 0, wc = '0' WHERE local = 2",
                             "UPDATE Locales SET sup_muebles = NULL, wc = '' WHERE local = 2");
         }},
        // A deleted room's load stamp goes with it.
        {"loads: a new room in a deleted room's place",
         [&] {
             // The new room takes the number and the floor of the deleted one. If the old stamp
             // survived, the newcomer could pass for computed or be reported as merely changed;
             // the expected text says that it has no loads at all.
             ASSERT_NO_FATAL_FAILURE(hecho(Metodo::tabulado, Forma::propuesta));
             eliminar_local(otro, id_de(2));
             local(otro, QStringLiteral("Estudio"), QStringLiteral("Dormitorio"), 12, 2);
             EXPECT_EQ(aviso_cargas(), rechazo_cargas("P0 L2 Estudio: sin cargas calculadas"));
         }},
        // The loads are computed for the stored city.
        {"loads: computed again after another user changed the city",
         [&] {
             // This user's session was opened with Madrid, while the stored city is now Burgos. An
             // empty warning after computing again means that the loads were made and stamped with
             // the stored city, not with a remembered one.
             ASSERT_NO_FATAL_FAILURE(hecho(Metodo::tabulado, Forma::propuesta));
             bd::ejecutar(otro, "UPDATE DatosProyecto SET situacion = 'Burgos'");
             ASSERT_NO_FATAL_FAILURE(cargas(Metodo::tabulado));
             EXPECT_EQ(aviso_cargas(), "");
         }},
        // The summary reads floors, area and collectors from the stored rooms and design,
        // not from this user's working table.
        {"summary: another user's larger room, computed and designed",
         [&] {
             ASSERT_NO_FATAL_FAILURE(hecho(Metodo::tabulado, Forma::propuesta));
             // A second session is made by copying this one and changing just its data connection,
             // so both users work on the same project with the same choices.
             EstadoAplicacion del_otro = estado();
             del_otro.cadena_conexion_datos = otro;
             // Surface and volume change together to keep the height: 40 by 2.5 gives 100, as 20
             // by 2.5 gave 50 before.
             bd::ejecutar(otro,
                          "UPDATE Locales SET superficie = 40, volumen = 100 "
                          "WHERE local = 1");
             ASSERT_EQ(
                 rellenar_tablatemporal_desde_tabulado(del_otro, respuestas_guardadas(otro, kNum)),
                 "");
             const Calculo<ProyectoDiseno> p =
                 leer_proyecto_diseno(otro, kTubo, kPlaca, 45, 10, kNum);
             // The other user computes the loads and then designs all the rooms again, so the
             // stored project is complete and consistent. What is left behind is this user's
             // working table, still filled from the room of 20.
             for (long long id : locales()) {
                 const std::optional<LocalDiseno> l = leer_local_diseno(otro, id);
                 ASSERT_TRUE(l && p);
                 ASSERT_TRUE(disenar_y_guardar_local(
                     otro, *l, *p, encargo_propuesta(leer_distancia_local(otro, id))));
             }
             const ResultadoResumen suyo = generar_resumen_y_rollos(del_otro);
             // Both users summarise the same stored project, so area, board, staples and rolls
             // must agree. Taking any of them from this user's older working table would give the
             // figures of the smaller room.
             const ResultadoResumen mio = generar_resumen_y_rollos(estado());
             EXPECT_EQ(mio.cantidades.superficie_calefactada,
                       suyo.cantidades.superficie_calefactada);
             EXPECT_EQ(mio.cantidades.superficie_placa, suyo.cantidades.superficie_placa);
             EXPECT_EQ(mio.cantidades.cantidad_grapas, suyo.cantidades.cantidad_grapas);
             EXPECT_EQ(mio.rollos.n_rollos, suyo.rollos.n_rollos);
         }},
        // The thin summary carries its own fingerprint.
        {"thin summary: another user's thin redesign",
         [&] {
             ASSERT_NO_FATAL_FAILURE(hecho(Metodo::tecleado, Forma::propuesta));
             // The radiant floor's circuits are removed before the project changes type, so what
             // follows deals with the thin design alone.
             bd::ejecutar(datos(), "DELETE FROM DatosSR_Local");
             bd::ejecutar(datos(),
                          "UPDATE DatosProyecto SET tipoproyecto = 'PVQ', "
                          "temp_impulsion_proy = 40");
             aceptar_diseno_vq(datos(), proyecto_abierto(estado()), 40, true);
             EstadoAplicacion del_otro = estado();
             del_otro.cadena_conexion_datos = otro;
             ASSERT_EQ(rellenar_tablatemporal_desde_manual(del_otro), "");
             // From here the other user's design moves on, with a pitch of 15 instead of 7.5 and a
             // supply of 36 instead of 40, while this user still holds the working results of the
             // first design.
             bd::ejecutar(otro, "UPDATE Locales SET paso_vq = 15 WHERE local = 1");
             aceptar_diseno_vq(otro, proyecto_abierto(del_otro), 36, true);
             // This user completes the summary last, from a design that is no longer the stored
             // one. The danger is a summary accepted as current while it prints 40.
             completar_resultados_vq(datos(), kNum, QStringLiteral("Casa"));
             // Either the summary made does not stand, or it is of the stored design.
             if (resumen_generado(datos(), kNum)) {
                 // DISTINCT makes the check cover all the printed rows: a mixture of both designs
                 // would give two values joined by a comma and not a plain "36".
                 EXPECT_EQ(bd::valor(datos(),
                                     "SELECT group_concat(DISTINCT temp_impulsion) "
                                     "FROM Temporal_DatosSR_Local")
                               .toString(),
                           "36");
             }
         }},
        // The circuits compare the distance by the whole metres they run at.
        {"circuits: a distance within the same whole metre",
         [&] {
             // With 5 stored at design time, 5.4 still runs at 5 metres, so the circuits stay
             // good. The distance row of kEntradas goes from 5 to 9 and does outdate them.
             ASSERT_NO_FATAL_FAILURE(hecho(Metodo::tabulado, Forma::propuesta));
             cambio_y_vuelta(false, "UPDATE Locales SET d_a_colector = 5.4 WHERE local = 1",
                             "UPDATE Locales SET d_a_colector = 5 WHERE local = 1");
         }},
        // The circuits and loads compare what they read of the covering and type.
        {"circuits: a covering renamed at the same R, a type at the same temperature",
         [&] {
             ASSERT_NO_FATAL_FAILURE(hecho(Metodo::tabulado, Forma::propuesta));
             for (const char* cambio :
                  {"UPDATE Locales SET pavimento = 'Parquet roble 20mm' WHERE local = 1",
                   "UPDATE Locales SET tipo_local = 'Estudio' WHERE local = 1"}) {
                 SCOPED_TRACE(cambio);
                 // One undo serves both changes: it writes back the covering and the type
                 // together, and the one that was not changed simply receives the value it already
                 // had.
                 const auto volver = otra_vez(cambio,
                                              "UPDATE Locales SET pavimento = "
                                              "'Parquet 20mm', tipo_local = 'Salón' "
                                              "WHERE local = 1");
                 EXPECT_EQ(nombrar_locales(locales_desfasados(datos(), kNum)), "");
                 // Nor do the loads, or the loads on the design screen refuse a redesign.
                 EXPECT_EQ(aviso_cargas(), "");
                 // An empty reason means that the room may be designed, so a harmless rename must
                 // not lock the user out of the design screen either.
                 EXPECT_EQ(motivo_no_disenar(datos(), id_de(1)), "");
                 volver();
             }
         }},
        // The budget's mark compares the summary's fingerprint.
        {"budget: +1 K then -1 K, and a roll length put back",
         [&] {
             ASSERT_NO_FATAL_FAILURE(hecho(Metodo::tabulado, Forma::propuesta));
             // Up to 46 and back to 45. Each pass plans and stores both rooms, and the spacing is
             // read from the circuits as they are, so the second pass returns to the circuits that
             // the budget was made from.
             for (const int temp : {46, 45}) {
                 const Calculo<ProyectoDiseno> p = proyecto_diseno(temp);
                 for (long long id : locales()) {
                     const std::optional<LocalDiseno> l = leer_local_diseno(datos(), id);
                     const double paso =
                         bd::valor(datos(), "SELECT va FROM DatosSR_Local WHERE id_local = ?", {id})
                             .toDouble();
                     const Calculo<PlanRecalculo> plan =
                         planear_a_impulsion(datos(), *l, *p, false, paso);
                     ASSERT_TRUE(plan);
                     ASSERT_TRUE(guardar_recalculo(datos(), id, *plan));
                 }
             }
             // The circuits have been written twice since the budget, yet they have the same
             // content, so the budget stands. A mark based on the time or number of writes would
             // fail here.
             EXPECT_FALSE(presupuesto_de_diseno_anterior(datos(), kNum));
             // The budget is made anew so that the second half starts from a current one. The roll
             // length then goes from 200 to 500 and back, and the mark has to follow it both ways.
             presupuestar();
             const auto volver = otra_vez("UPDATE DatosProyecto SET tipo_rollo_tubo = 500",
                                          "UPDATE DatosProyecto SET tipo_rollo_tubo = 200");
             EXPECT_TRUE(presupuesto_de_diseno_anterior(datos(), kNum));
             volver();
             EXPECT_FALSE(presupuesto_de_diseno_anterior(datos(), kNum));
         }},
        // A planned recalculation checks, as it writes, the room it was planned from.
        {"circuits: a distance stored while the recalculation's question is open",
         [&] {
             ASSERT_NO_FATAL_FAILURE(hecho(Metodo::tabulado, Forma::propuesta));
             const long long id = id_de(1);
             const std::optional<LocalDiseno> l = leer_local_diseno(datos(), id);
             // The plan is made while the distance is 5. The other program stores 9 before it is
             // written, as can happen while the user is still reading a question on the screen.
             const Calculo<PlanRecalculo> plan = planear_recalculo(
                 *l, *proyecto_diseno(45), leer_entrada_recalculo(datos(), id, kPlaca, false));
             ASSERT_TRUE(plan);
             bd::ejecutar(otro, "UPDATE Locales SET d_a_colector = 9 WHERE local = 1");
             // Refused naming what moved on, or written and still out of date: never stamped
             // with the distance the plan did not read.
             bool guardado = false;
             // Both outcomes are allowed, and the flag tells them apart: an exception leaves it
             // false. The case fails only if the plan was written and the room then counts as up
             // to date, which would hide the distance of 9.
             try {
                 guardado = guardar_recalculo(datos(), id, *plan).ok();
             } catch (const ErrorEntradasCambiadas& e) {
                 EXPECT_TRUE(QString::fromUtf8(e.what()).contains("distancia al colector"));
             }
             EXPECT_TRUE(!guardado || local_desfasado(datos(), id));
         }},
        // It writes over neither the supply temperature nor the circuits it did not read.
        {"circuits: a temperature or circuits stored while the question is open",
         [&] {
             ASSERT_NO_FATAL_FAILURE(hecho(Metodo::tabulado, Forma::propuesta));
             const long long id = id_de(1);
             // The key, collector and cancelled mark of the room's circuits in one text, so that a
             // single comparison shows whether any row was replaced or rewritten.
             const auto circuitos = [&] {
                 return bd::valor(datos(),
                                  "SELECT group_concat(id_circuito || '/' || n_colector || '/' "
                                  "|| anulado) FROM DatosSR_Local WHERE id_local = ?",
                                  {id})
                     .toString();
             };
             for (const char* cambio :
                  {"UPDATE DatosProyecto SET temp_impulsion_proy = 40",
                   "UPDATE DatosSR_Local SET n_colector = 2 WHERE local = 1 AND n_circuito = 1"}) {
                 SCOPED_TRACE(cambio);
                 // Room and plan are read again in each pass because the first change is not
                 // undone: the second pass has to plan from a project that already holds 40, or it
                 // would be refused for the old temperature and not for the collector.
                 const std::optional<LocalDiseno> l = leer_local_diseno(datos(), id);
                 const Calculo<PlanRecalculo> plan =
                     planear_a_impulsion(datos(), *l, *proyecto_diseno(46), false, 15);
                 ASSERT_TRUE(plan);
                 bd::ejecutar(otro, cambio);
                 // Both snapshots are taken after the other program has written and before the
                 // save is tried. They hold that user's values, which are the ones that must
                 // survive the refusal.
                 const QString temp = leer_impulsion_guardada(datos(), kNum).toString();
                 const QString suyos = circuitos();
                 EXPECT_THROW(guardar_recalculo(datos(), id, *plan), ErrorEntradasCambiadas);
                 // The plan was made for 46, so finding the earlier value proves that the refusal
                 // came before the temperature was written, or took it back along with the rest.
                 EXPECT_EQ(leer_impulsion_guardada(datos(), kNum).toString(), temp);
                 EXPECT_EQ(circuitos(), suyos);
             }
         }},
        // "Modificar circuitos" looks at the loads' stamp as every redesign does.
        {"Modificar circuitos: loads out of date",
         [&] {
             ASSERT_NO_FATAL_FAILURE(hecho(Metodo::tabulado, Forma::propuesta));
             // The tabulated loads read this answer, so changing it outdates them while the room's
             // own data stay as they were.
             bd::ejecutar(otro, "UPDATE DatosProyecto SET aislada = 1");
             const std::string antes = resultados();
             PeticionRecalculo pr;
             pr.id_local = static_cast<int32_t>(id_de(1));
             // The count is read from the stored circuits and then used as the requested count
             // too. Nothing about the circuits themselves is being changed, so the refusal has to
             // come from the loads.
             pr.n_circuitos_actual = static_cast<int16_t>(
                 bd::valor(datos(), "SELECT COUNT(*) FROM DatosSR_Local WHERE id_local = ?",
                           {pr.id_local})
                     .toInt());
             pr.valores = {20, pr.n_circuitos_actual, 5, 1, 5};
             EXPECT_FALSE(recalcular_local(estado(), pr).ok());
             EXPECT_EQ(resultados(), antes);
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // The call is not wrapped, so a fatal assertion ends just its own case and the following
        // ones still run.
        c.probar();
    }
}

// A redesign that gives the same circuits again, under new keys and through another count
// or value on the way: the summary and the budget made before stand again, the stored
// summary mark with them; on the way, neither stands.
TEST_F(HechoConTabla, ARedesignBackToTheSameCircuitsLeavesTheSummaryAndBudgetStanding) {
    // "Modificar circuitos" → "Aplicar cambios" on room `local` with `n` circuits.
    const auto modificar = [&](int local, int n) {
        // The current count is read at the moment of the call, so the function can be used
        // repeatedly while the circuits change. The other values are the same in each call, which
        // is why asking for the first count again gives back the first circuits.
        PeticionRecalculo pr;
        pr.id_local = static_cast<int32_t>(id_de(local));
        pr.n_circuitos_actual = static_cast<int16_t>(
            bd::valor(datos(), "SELECT COUNT(*) FROM DatosSR_Local WHERE id_local = ?",
                      {pr.id_local})
                .toInt());
        pr.valores = {20, static_cast<int16_t>(n), 5, 1, 5};
        ASSERT_TRUE(recalcular_local(estado(), pr).ok());
    };
    // Counts when a step runs, not when the table of cases is built. With 2 circuits, a step
    // asking for one more stores 3; the next one reads 3, asks for one less and is back at 2.
    const auto cuantos = [&](int local) {
        return bd::valor(datos(), "SELECT COUNT(*) FROM DatosSR_Local WHERE id_local = ?",
                         {id_de(local)})
            .toInt();
    };
    // The pipe is written both in the project and in the open session, so that the two agree, and
    // then both rooms are designed again with their present counts. A pipe change outdates both
    // rooms, so redesigning one would leave the other behind.
    const auto tubo = [&](const QString& t) {
        bd::ejecutar(datos(), "UPDATE DatosProyecto SET tipo_tubo_proy = ?", {t});
        estado().tubo_proyecto = t;
        modificar(1, cuantos(1));
        modificar(2, cuantos(2));
    };
    // The room's data changed by this user, its loads computed and the room recalculated.
    const auto local_y_cargas = [&](const char* sql) {
        // The order cannot be changed: the data first, then the loads made from them, and only
        // then the room is read, so that the plan starts from the new load.
        bd::ejecutar(datos(), QString::fromUtf8(sql));
        cargas(Metodo::tabulado);
        const long long id = id_de(1);
        const std::optional<LocalDiseno> l = leer_local_diseno(datos(), id);
        ASSERT_TRUE(l);
        // The recalculation works from the room's stored circuits, so the return trip starts from
        // whatever the first change left and still has to arrive at the original design.
        const Calculo<PlanRecalculo> plan = planear_recalculo(
            *l, *proyecto_diseno(45), leer_entrada_recalculo(datos(), id, kPlaca, false));
        ASSERT_TRUE(plan);
        ASSERT_TRUE(guardar_recalculo(datos(), id, *plan));
    };
    const QString tubo_20 = QStringLiteral("Tubo ZORV PE-Xc 20mm.");
    // Cases played through `modificar` start from Forma::modificar and those that recalculate
    // start from Forma::propuesta, so the last step can reproduce the starting circuits instead of
    // landing on those of another way of designing.
    const struct {
        const char* que;
        Forma base;
        std::vector<std::function<void()>> pasos;  // the last one puts the design back
        bool otras_claves;  // through another count: the circuits come back under new keys
    } casos[] = {
        {"\"Aplicar cambios\" with nothing changed", Forma::modificar,
         {[&] { modificar(1, cuantos(1)); }}, false},
        {"Modificar circuitos: one more and back", Forma::modificar,
         {[&] { modificar(1, cuantos(1) + 1); }, [&] { modificar(1, cuantos(1) - 1); }}, true},
        {"Modificar circuitos: room 2 through another count, room 1 after it", Forma::modificar,
         {[&] { modificar(2, cuantos(2) + 1); }, [&] { modificar(1, cuantos(1) + 1); },
          [&] { modificar(2, cuantos(2) - 1); }, [&] { modificar(1, cuantos(1) - 1); }},
         true},
        {"pipe 16 → 20 → 16 mm", Forma::modificar, {[&] { tubo(tubo_20); }, [&] { tubo(kTubo); }},
         false},
        {"surface enlarged and put back", Forma::propuesta,
         {[&] { local_y_cargas("UPDATE Locales SET superficie = 70 WHERE local = 1"); },
          [&] { local_y_cargas("UPDATE Locales SET superficie = 20 WHERE local = 1"); }},
         true},
        {"covering changed and put back", Forma::propuesta,
         {[&] {
              local_y_cargas("UPDATE Locales SET pavimento = 'Gres porcelánico 10mm', "
                             "r_pavimento = 0.008 WHERE local = 1");
          },
          [&] {
              local_y_cargas("UPDATE Locales SET pavimento = 'Parquet 20mm', r_pavimento = 0.1 "
                             "WHERE local = 1");
          }},
         true},
    };
    // What makes two designs equal here: room, circuit number, spacing, length, power and pipe.
    // The circuit's key is left out on purpose and has a query of its own. quote() turns NULL into
    // the text NULL; without it, a single NULL would blank the whole row and drop it from the
    // joined text.
    const char* circuitos =
        "SELECT group_concat(v, ' | ') FROM (SELECT id_local || ' ' || n_circuito || ' ' || "
        "quote(va) || ' ' || quote(l_circuito) || ' ' || quote(w_proy_circuito) || ' ' || "
        "quote(tipo_tubo) AS v FROM DatosSR_Local ORDER BY id_local, n_circuito)";
    const char* claves = "SELECT group_concat(id_circuito, ' ') FROM (SELECT id_circuito FROM "
                         "DatosSR_Local ORDER BY id_local, n_circuito)";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        ASSERT_NO_FATAL_FAILURE(hecho(Metodo::tabulado, c.base));
        const QString como_era = bd::valor(datos(), circuitos).toString();
        const QString claves_antes = bd::valor(datos(), claves).toString();
        for (std::size_t i = 0; i < c.pasos.size(); ++i) {
            // The wrapper is needed because the steps hold fatal assertions, which would otherwise
            // end the step and let the test carry on with a design that was not stored.
            ASSERT_NO_FATAL_FAILURE(c.pasos[i]());
            // The last step puts the design back, so the checks for another design are skipped
            // after it. The case with one step therefore has no middle point to check.
            if (i + 1 == c.pasos.size()) break;
            // On the way: another design.
            EXPECT_FALSE(resumen_generado(datos(), kNum));
            EXPECT_EQ(presupuesto_anterior(datos(), kNum), PresupuestoAnterior::diseno);
        }
        // Asserted first, because the claims below make sense only if the circuits really came
        // back the same.
        ASSERT_EQ(bd::valor(datos(), circuitos).toString(), como_era);
        // Compared with an expected true or false, not merely tolerated: new keys show that the
        // rows were replaced on the way, so the summary standing afterwards cannot be owed to the
        // keys.
        EXPECT_EQ(bd::valor(datos(), claves).toString() != claves_antes, c.otras_claves);
        // The mark stored in the project and the comparison made by the function of the same name
        // are separate things; this reads the first and the next line the second.
        EXPECT_NE(bd::valor(datos(), "SELECT resumen_generado FROM DatosProyecto").toInt(), 0);
        EXPECT_EQ(resumen_generado(datos(), kNum), DisenoResumido::suelo_radiante);
        EXPECT_EQ(presupuesto_anterior(datos(), kNum), PresupuestoAnterior::no);
    }
}

// Another user redesigns while this user is in the budget's dialogs: the budget is written
// only while the summary it prices stands, read in the transaction that writes; otherwise
// it is refused naming what changed, and the budget there was stays as it was.
TEST_F(HechoConTabla, TheBudgetIsWrittenOnlyOverTheSummaryItPrices) {
    // The refusals come from different checks. In the first row circuits and project move to the
    // new pipe together, so they agree with each other and just the summary is behind. With the
    // surface or the supply temperature alone, the loads or the circuits no longer match their own
    // inputs, and the message speaks of those.
    const struct {
        const char* que;
        const char* cambio;  // the other user's, while the dialogs are open
        const char* motivo;  // what the refusal names; empty: written
    } casos[] = {
        {"pipe 16 → 20 mm and designed",
         "UPDATE DatosProyecto SET tipo_tubo_proy = 'Tubo ZORV PE-Xc 20mm.'; "
         "UPDATE DatosSR_Local SET tipo_tubo = 'Tubo ZORV PE-Xc 20mm.', "
         "de_tubo = 'Tubo ZORV PE-Xc 20mm.', l_circuito = l_circuito - 1",
         "Otro usuario ha cambiado el diseño del proyecto desde el 'Resumen de Circuitos' del "
         "que se calcula el presupuesto: tubo, circuitos."},
        {"a circuit", "UPDATE DatosSR_Local SET l_circuito = l_circuito + 1 WHERE n_circuito = 1",
         "Otro usuario ha cambiado el diseño del proyecto desde el 'Resumen de Circuitos' del "
         "que se calcula el presupuesto: circuitos."},
        {"the roll length", "UPDATE DatosProyecto SET tipo_rollo_tubo = 500",
         "Otro usuario ha cambiado el diseño del proyecto desde el 'Resumen de Circuitos' del "
         "que se calcula el presupuesto: longitud de rollo."},
        {"a surface", "UPDATE Locales SET superficie = 24 WHERE local = 1",
         "Las cargas térmicas no corresponden a los datos actuales (P0 L1 Salón: superficie)."},
        {"the supply temperature", "UPDATE DatosProyecto SET temp_impulsion_proy = 40",
         "Los circuitos de estos locales no corresponden a sus datos actuales: P0 L1 Salón "
         "(temperatura de impulsión), P0 L2 Dormitorio (temperatura de impulsión)."},
        {"a change put back",
         "UPDATE DatosProyecto SET tipo_rollo_tubo = 500; "
         "UPDATE DatosProyecto SET tipo_rollo_tubo = 200",
         ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        ASSERT_NO_FATAL_FAILURE(hecho(Metodo::tabulado, Forma::propuesta));
        // A quantity typed by hand that a calculation would not be expected to give, so a budget
        // that was rewritten in spite of the refusal shows up in the comparison.
        bd::ejecutar(datos(), "UPDATE Presupuestos SET cantidad = 3 WHERE pos = 20");
        const char* lineas =
            "SELECT group_concat(pos || ' ' || quote(referencia_material) || ' ' || "
            "quote(cantidad), ' | ') FROM Presupuestos";
        const QString antes = bd::valor(datos(), lineas).toString();
        // A row may hold several statements, which are run one by one. The statements must not
        // contain a semicolon followed by a space in their values, since that is where the text is
        // cut.
        for (const QString& sql : QString::fromUtf8(c.cambio).split("; "))
            bd::ejecutar(otro, sql);
        SinPreguntas avisos;
        QString rechazo;
        // Only the database layer's own error counts as a refusal; any other exception is left to
        // fail the test. If nothing is thrown the text stays empty, which is what the last row
        // expects.
        try {
            calcular_materiales_nuevos(datos(), materiales(), kNum, datos_medicion(estado()),
                                       avisos, true);
        } catch (const bd::ErrorBd& e) {
            rechazo = e.aviso();
        }
        // An empty reason stands for a budget that was written. The roll length went from 200 to
        // 500 and back before the calculation, so the summary it prices still stands and the new
        // budget is current.
        if (*c.motivo == '\0') {
            EXPECT_EQ(rechazo, "");
            EXPECT_EQ(presupuesto_anterior(datos(), kNum), PresupuestoAnterior::no);
            continue;
        }
        // The start names what changed and the end says what to do next. Checking the two ends
        // separately leaves the wording between them free.
        EXPECT_TRUE(rechazo.startsWith(QString::fromUtf8(c.motivo))) << rechazo.toStdString();
        EXPECT_TRUE(rechazo.endsWith("No se calcula el presupuesto: vuelva a generar el "
                                     "'Resumen de Circuitos'."))
            << rechazo.toStdString();
        // The budget there was, the quantity typed in it with it.
        EXPECT_EQ(bd::valor(datos(), lineas).toString(), antes);
        // The refusal must not tidy the mark away: the old budget is kept, and it still has to be
        // shown as belonging to something that has changed.
        EXPECT_NE(presupuesto_anterior(datos(), kNum), PresupuestoAnterior::no);
    }
}

}  // namespace
}  // namespace calvidro
