/*
 * Exercises the path a heat load takes from the rooms in Locales, through a computation method,
 * into the Temporal working table and the project totals kept in estado(). The tests that compute
 * first call abrir_proyecto, because the computation needs both the stored rows and the session
 * state. The filling functions return an empty string on success and a message for the user on
 * refusal, while a database error is thrown. Around that path the tests cover the stored answers
 * and method, the detection of out-of-date loads, and what happens when another user changes the
 * same project. The load per square metre of hand-typed loads and the parsing of typed text are
 * checked without a database.
 */
#include <gtest/gtest.h>

#include <QSqlRecord>
#include <functional>

#include "catalogues/carga_base.h"
#include "catalogues/clima.h"
#include "data/bd.h"
#include "data/hecho_con/cargas.h"
#include "data/estado.h"
#include "loads/locales.h"
#include "loads/manual.h"
#include "loads/tabulado.h"
#include "loads/temporal.h"
#include "support/entorno.h"
#include "support/otra_instancia.h"

namespace calvidro {
namespace {

// Each TEST_F gets a fresh instance of this fixture, and its datos() names the database that every
// helper and test here writes to. Rooms are numbered from 1 in the order they are created, so
// tests address them directly as id_local 1, 2 or 3.
class Cargas : public prueba::ConBaseDeDatos {
  protected:
    // An open project in a city of the given w, with rooms of the given areas.
    void abrir_proyecto(const QString& numero, std::optional<double> w,
                        const std::vector<double>& superficies) {
        // The city name is derived from the project number, so projects opened one after another
        // in the same test never share a climate row.
        const QString ciudad = QStringLiteral("Ciudad %1").arg(numero);
        // An empty w is stored as NULL, which is a city with a winter temperature but no tabulated
        // load. The tabulated method cannot work with such a city; the hand-typed one can.
        bd::ejecutar(datos(),
                     "insert into DatosClimatologicos (ciudad, temp_invierno, temp_verano, "
                     "humedad, w) values (?, -1.5, 33, 60, ?)",
                     {ciudad, w ? QVariant(*w) : QVariant()});
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, situacion, tipo_calculo_cargas) "
                     "values (?, ?, 1)",
                     {numero, ciudad});
        // The date, reference, client and notes exist only in the session, not in the
        // DatosProyecto row inserted above. The values later read back from Temporal therefore
        // come from here.
        EstadoAplicacion& e = estado();
        e.num_proyecto_actual = numero;
        e.ciudad_proyecto = ciudad;
        e.fecha_proyecto = "2024-03-01";
        e.referencia_proyecto = "Vivienda unifamiliar";
        e.cliente_proyecto = "Cliente";
        e.observaciones_proyecto = "Notas";
        for (size_t i = 0; i < superficies.size(); ++i) {
            // The index passed is zero-based, but the stored room number starts at 1: i = 1 gives
            // room 2 on floor 0, in line with the name set below.
            Local l = nuevo_local(datos(), numero, 0, static_cast<long long>(i), "Salón");
            l.denominacion = QStringLiteral("Local %1").arg(i + 1);
            l.superficie = superficies[i];
            // A fatal assertion leaves only this helper, not the test that called it, which is
            // also why the helper has to return void.
            ASSERT_EQ(guardar_local(datos(), l), "");
        }
    }
    std::vector<QSqlRecord> temporal() {
        // Ordering by id_local makes the row index follow the order in which the rooms were
        // created, so row 1 is the second area passed to abrir_proyecto.
        return bd::filas(datos(), "select * from Temporal order by id_local");
    }
};

RespuestasTabulado respuestas(bool aislada, bool acristalada, Orientacion o) {
    return {aislada, acristalada, o};
}

// The worked values of the tabulated method and a two-room project, computed through
// the database from the rooms to Temporal and the project totals.
TEST_F(Cargas, TabulatedLoadsThroughTheDatabase) {
    // p is the load per square metre before rounding, wm2 is p to one decimal and w_total is in
    // whole watts. The total comes from the unrounded p: 18.4 × 109.725 = 2018.94 gives 2019,
    // whereas 18.4 × 109.7 would give 2018. The values of p fit a product of factors, such as 80 ×
    // 1.1 × 1.1 × 1.1 = 106.48 for yes, yes and north, or 70 × 1.05 = 73.5 for east alone. An
    // exact half is not rounded up: 15 × 73.5 = 1102.5 is stored as 1102.
    const struct {
        int w;
        RespuestasTabulado r;
        double p;
        std::vector<double> superficies;
        std::vector<double> wm2, w_total;
        double w_total_proyecto, superficie_total;
    } casos[] = {
        {80, respuestas(true, true, Orientacion::N), 106.48, {12.5}, {106.5}, {1331}, 1331, 12.5},
        {80, respuestas(false, false, Orientacion::S), 80, {12.5}, {80.0}, {1000}, 1000, 12.5},
        {95,
         respuestas(true, false, Orientacion::NE),
         109.725,
         {18.4},
         {109.7},
         {2019},
         2019,
         18.4},
        {72, respuestas(false, true, Orientacion::SO), 79.2, {9.75}, {79.2}, {772}, 772, 9.75},
        {70,
         respuestas(false, false, Orientacion::E),
         73.5,
         {10, 15},
         {73.5, 73.5},
         {735, 1102},
         1837,
         25},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(n);
        // All cases run in one database, so each opens a project of its own. The trace above shows
        // the zero-based case, hence case 0 is project T-1.
        const QString numero = QStringLiteral("T-%1").arg(++n);
        abrir_proyecto(numero, c.w, c.superficies);
        EXPECT_NEAR(carga_m2_tabulada(c.w, c.r), c.p, 1e-9);

        ASSERT_EQ(rellenar_tablatemporal_desde_tabulado(estado(), c.r), "");
        const auto filas = temporal();
        // Temporal holds only the project computed last. Rows left over from the previous case
        // would make this count too high.
        ASSERT_EQ(filas.size(), c.superficies.size());
        for (size_t i = 0; i < filas.size(); ++i) {
            EXPECT_DOUBLE_EQ(filas[i].value("wm2").toDouble(), c.wm2[i]);
            EXPECT_DOUBLE_EQ(filas[i].value("w_total").toDouble(), c.w_total[i]);
            EXPECT_DOUBLE_EQ(filas[i].value("superficie").toDouble(), c.superficies[i]);
        }
        EXPECT_DOUBLE_EQ(estado().w_total_proyecto.toDouble(), c.w_total_proyecto);
        EXPECT_DOUBLE_EQ(estado().superficie_total_proyecto, c.superficie_total);
        // The answers are never saved explicitly in this test: the computation itself stores them
        // with the project.
        const RespuestasTabulado guardadas = respuestas_guardadas(datos(), numero);
        EXPECT_EQ(guardadas.aislada, c.r.aislada);
        EXPECT_EQ(guardadas.acristalada, c.r.acristalada);
        EXPECT_EQ(guardadas.orientacion, c.r.orientacion);
    }
}

// Another user deletes a room, then renumbers the project, while this user is past the
// loads: the room leaves the working table and the totals; the renumbered project is told
// as such and leaves the rows as they were.
TEST_F(Cargas, ARoomAnotherUserDeletedLeavesTheLoadsAndTheirTotals) {
    abrir_proyecto("C-1", 70, {10, 15, 20});
    ASSERT_EQ(rellenar_tablatemporal_desde_tabulado(estado(),
                                                   respuestas(false, false, Orientacion::E)),
              "");
    ASSERT_DOUBLE_EQ(estado().superficie_total_proyecto, 45);
    // With nothing changed by anyone the check must stay silent and keep the three rows.
    const ProyectoComprobado nada = comprobar_proyecto_abierto(estado());
    EXPECT_FALSE(nada.proyecto_ausente);
    EXPECT_EQ(nada.aviso, "");
    EXPECT_EQ(temporal().size(), 3u);

    // The id has to be read before the deletion, because the check below removes the row from
    // Temporal.
    const long long segundo = temporal()[1].value("id_local").toLongLong();
    eliminar_local(datos(), segundo);
    const ProyectoComprobado c = comprobar_proyecto_abierto(estado());
    EXPECT_FALSE(c.proyecto_ausente);
    EXPECT_EQ(c.aviso,
              "El local «Local 2» ha sido eliminado por otro usuario: se quita de los cálculos y "
              "los informes del proyecto.");
    const auto filas = temporal();
    ASSERT_EQ(filas.size(), 2u);
    // The project total must equal the sum of the rows that remain. At 70 × 1.05 = 73.5 W/m² the
    // rooms of 10 and 20 m² give 735 + 1470 = 2205 W.
    double w = 0;
    for (const QSqlRecord& f : filas) {
        EXPECT_NE(f.value("id_local").toLongLong(), segundo);
        w += f.value("w_total").toDouble();
    }
    EXPECT_DOUBLE_EQ(estado().superficie_total_proyecto, 30);
    EXPECT_DOUBLE_EQ(estado().w_total_proyecto.toDouble(), w);
    // The first check already took the room out of Temporal, so a second one has nothing to report
    // and the user is told only once.
    EXPECT_EQ(comprobar_proyecto_abierto(estado()).aviso, "");

    // The rooms move to the new number together with the project, so nothing is left under C-1.
    // The check must then report the project as absent rather than each room as deleted.
    bd::ejecutar(datos(), "update Locales set num_proyecto = 'C-2' where num_proyecto = 'C-1'");
    bd::ejecutar(datos(),
                 "update DatosProyecto set num_proyecto = 'C-2' where num_proyecto = 'C-1'");
    const ProyectoComprobado r = comprobar_proyecto_abierto(estado());
    EXPECT_TRUE(r.proyecto_ausente);
    EXPECT_EQ(r.aviso,
              "El proyecto «C-1» ha sido eliminado o renumerado por otro usuario. Para seguir, "
              "abra el proyecto desde Archivo → Cargar Proyecto.");
    EXPECT_EQ(temporal().size(), 2u);
}

// Each computation records what the loads were computed from: the answers it stores
// included. A change after it leaves them out of date until they are computed again.
TEST_F(Cargas, AComputationStampsWhatTheLoadsWereComputedFrom) {
    abrir_proyecto("C-1", 70, {10, 15});
    ASSERT_EQ(
        rellenar_tablatemporal_desde_tabulado(estado(), respuestas(false, false, Orientacion::E)),
        "");
    EXPECT_FALSE(hay_cargas_desfasadas(datos(), "C-1"));
    // Writes the answer behind the computation's back, so the stored value no longer matches what
    // the loads were stamped with.
    bd::ejecutar(datos(), "update DatosProyecto set acristalada = 1 where num_proyecto = 'C-1'");
    EXPECT_TRUE(hay_cargas_desfasadas(datos(), "C-1"));
    // Computing again stores its own answers over the 1 written above and stamps them, which
    // brings the loads up to date.
    ASSERT_EQ(
        rellenar_tablatemporal_desde_tabulado(estado(), respuestas(false, false, Orientacion::E)),
        "");
    EXPECT_FALSE(hay_cargas_desfasadas(datos(), "C-1"));
    const long long primero = temporal()[0].value("id_local").toLongLong();
    // Only one room changes, so the result must list that room alone and name the column that
    // differs.
    bd::ejecutar(datos(), "update Locales set superficie = 12 where id_local = ?", {primero});
    const std::vector<CargasDesfasadas> c = cargas_desfasadas(datos(), "C-1");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].local.id_local, primero);
    EXPECT_EQ(c[0].del_local, QStringList{"superficie"});
    // The glazing answer differs from the stored one here. The stamp has to include the answers
    // saved by this same run, or the loads would be out of date as soon as they were computed.
    ASSERT_EQ(
        rellenar_tablatemporal_desde_tabulado(estado(), respuestas(false, true, Orientacion::E)),
        "");
    EXPECT_FALSE(hay_cargas_desfasadas(datos(), "C-1"));
    // A refused computation stamps nothing.
    bd::ejecutar(datos(), "update Locales set superficie = 14 where id_local = ?", {primero});
    // Without a winter temperature the computation is refused. The area changed just before had
    // already made the loads out of date, and the refusal must not clear that.
    bd::ejecutar(datos(), "update DatosClimatologicos set temp_invierno = NULL");
    EXPECT_NE(
        rellenar_tablatemporal_desde_tabulado(estado(), respuestas(false, true, Orientacion::E)),
        "");
    EXPECT_TRUE(hay_cargas_desfasadas(datos(), "C-1"));
}

TEST_F(Cargas, TemporalRowsCarryProjectAndRoomColumnsAtTheirPlaces) {
    abrir_proyecto("P-1", 80, {20, 10});
    bd::ejecutar(datos(),
                 "update Locales set tipo_local = 'Baño', sup_muebles = 2, "
                 "temp_interior = 24 where id_local = 2");
    // A supplement left over from earlier work must not survive a tabulated computation, which
    // sets it back to 0.
    estado().suplemento_otros = 5;
    ASSERT_EQ(
        rellenar_tablatemporal_desde_tabulado(estado(), respuestas(false, false, Orientacion::S)),
        "");
    EXPECT_EQ(estado().suplemento_otros, 0);
    EXPECT_EQ(estado().suplemento_intermitencia.toDouble(), 0);

    const QSqlRecord tabla = bd::conexion(datos()).record("Temporal");
    // Positions count from 0 and the last one checked below is 100, so the table needs at least
    // 101 columns.
    EXPECT_GE(tabla.count(), 101);
    // Some columns are read by position as well as by name, as the checks on value(7) or value(93)
    // further down do. Inserting or moving a column in Temporal would shift them without any SQL
    // error.
    const struct {
        int posicion;
        const char* columna;
    } posiciones[] = {{0, "num_proyecto"},  {7, "id_local"},       {8, "planta"},      {9, "local"},
                      {10, "denominacion"}, {12, "temp_interior"}, {15, "superficie"}, {18, "wc"},
                      {64, "r_pavimento"},  {79, "temp_suelo"},    {93, "w_total"},    {94, "wm2"},
                      {100, "sup_muebles"}};
    for (const auto& p : posiciones) EXPECT_EQ(tabla.fieldName(p.posicion), p.columna);
    // Every column a heat-load method writes or a later step reads is there.
    QStringList columnas = {
        "fecha",       "referencia",    "cliente",       "situacion",        "observaciones",
        "tipo_local",  "largo",         "ancho",         "altura",           "volumen",
        "pavimento",   "temp_invierno", "nada",          "temp_impulsion",   "tipo_tubo",
        "tipo_placa",  "localsuperior", "tipo_techo",    "sup_techo",        "k_techo",
        "claraboya",   "k_claraboya",   "sup_claraboya", "sup_techosinvent", "w_techo",
        "w_claraboya", "localinferior", "tipo_suelo",    "r_placa",          "k_suelo",
        "sup_suelo",   "w_suelo",       "renovaciones",  "w_renovaciones"};
    // Builds the names for the four walls, from tipo_muro1 to w_vmuro4. indexOf gives -1 for a
    // name the table lacks, so any position from 0 up means the column is there.
    for (int n = 1; n <= 4; ++n)
        for (const char* muro : {"tipo_muro", "sup_muro", "k_muro", "ventana_muro", "tipo_vmuro",
                                 "sup_vmuro", "tlocalcont_muro", "orientacion_m", "suplem_m",
                                 "sup_murosinvent", "k_vmuro", "w_muro", "w_vmuro"})
            columnas << QString::fromLatin1(muro) + QString::number(n);
    for (const QString& c : columnas) EXPECT_GE(tabla.indexOf(c), 0) << c.toStdString();

    const auto filas = temporal();
    ASSERT_EQ(filas.size(), 2u);
    const QSqlRecord& bano = filas[1];
    EXPECT_EQ(bano.value(0).toString(), "P-1");
    EXPECT_EQ(bano.value("fecha").toString(), "2024-03-01");
    EXPECT_EQ(bano.value("referencia").toString(), "Vivienda unifamiliar");
    EXPECT_EQ(bano.value("cliente").toString(), "Cliente");
    EXPECT_EQ(bano.value("situacion").toString(), "Ciudad P-1");
    EXPECT_EQ(bano.value("observaciones").toString(), "Notas");
    EXPECT_DOUBLE_EQ(bano.value("temp_invierno").toDouble(), -1.5);
    EXPECT_EQ(bano.value(7).toLongLong(), 2);
    EXPECT_EQ(bano.value(9).toInt(), 2);
    EXPECT_EQ(bano.value(10).toString(), "Local 2");
    EXPECT_EQ(bano.value("tipo_local").toString(), "Baño");
    EXPECT_DOUBLE_EQ(bano.value(12).toDouble(), 24);
    EXPECT_DOUBLE_EQ(bano.value(64).toDouble(), 0.1);
    EXPECT_DOUBLE_EQ(bano.value(100).toDouble(), 2);
    // The 2 m² of furniture are not subtracted by this method: 80 W/m² × 10 m² = 800 W, where the
    // free 8 m² would give 640.
    EXPECT_DOUBLE_EQ(bano.value(93).toDouble(), 800);  // a bathroom gets its load too
    // The tabulated method writes an empty string here, not NULL; the hand-typed one writes "o".
    EXPECT_FALSE(bano.value("nada").isNull());
    EXPECT_EQ(bano.value("nada").toString(), "");
    EXPECT_TRUE(bano.value("temp_suelo").isNull());
    EXPECT_DOUBLE_EQ(estado().superficie_total_proyecto, 30);  // gross areas
}

TEST_F(Cargas, AFailedFillingLeavesThePreviousTableAsItWas) {
    abrir_proyecto("P-1", 80, {20, 10, 15});
    ASSERT_EQ(
        rellenar_tablatemporal_desde_tabulado(estado(), respuestas(true, true, Orientacion::N)),
        "");
    const auto antes = temporal();
    const double total_antes = estado().w_total_proyecto.toDouble();

    // A room that cannot be computed: nothing is written, with the method's message.
    MetodoCargas con_motivo;
    // This step changes the project before any room is computed. It must be undone with the rest
    // when a room is refused, which the last check of the test confirms by finding no 9.
    con_motivo.antes = [&] { bd::ejecutar(datos(), "update DatosProyecto set aislada = 9"); };
    con_motivo.calcular = [](const QSqlRecord& local, double) {
        CargaDeLocal c;
        c.w_total = 1;
        c.wm2 = 1;
        // A non-empty motivo on a single room refuses the whole filling, even though the other
        // rooms have valid loads.
        if (local.value("id_local").toInt() == 2) c.motivo = "Falta el muro del local 2";
        return c;
    };
    EXPECT_EQ(rellenar_temporal(estado(), con_motivo), "Falta el muro del local 2");

    // A write that fails half-way rolls back the emptying and the rows before it.
    MetodoCargas con_fallo;
    con_fallo.calcular = [](const QSqlRecord& local, double) {
        CargaDeLocal c;
        c.w_total = 1;
        c.wm2 = 1;
        // Naming a column that Temporal lacks makes the write itself fail, and only at the third
        // room, after the table has been emptied. This surfaces as an exception, not as a returned
        // message.
        if (local.value("id_local").toInt() == 3) c.otras_columnas = {{"no_existe", 1}};
        return c;
    };
    EXPECT_THROW(rellenar_temporal(estado(), con_fallo), bd::ErrorBd);

    const auto despues = temporal();
    ASSERT_EQ(despues.size(), antes.size());
    // Compares every column of every row, so a partial rollback would show up wherever it
    // happened.
    for (size_t i = 0; i < antes.size(); ++i)
        for (int k = 0; k < antes[i].count(); ++k)
            EXPECT_EQ(despues[i].value(k), antes[i].value(k)) << i << " " << k;
    EXPECT_EQ(estado().w_total_proyecto.toDouble(), total_antes);
    EXPECT_NE(bd::valor(datos(), "select aislada from DatosProyecto").toInt(), 9);
}

TEST_F(Cargas, CityWithoutClimateOrWithoutWWritesNothing) {
    abrir_proyecto("P-1", 80, {20});
    ASSERT_EQ(
        rellenar_tablatemporal_desde_tabulado(estado(), respuestas(true, true, Orientacion::N)),
        "");
    const auto antes = temporal();
    // The city as stored is the one computed for.
    const auto ciudad = [this](const QVariant& c) {
        bd::ejecutar(datos(), "update DatosProyecto set situacion = ? where num_proyecto = 'P-1'",
                     {c});
    };

    // A city added by the user carries no w.
    ASSERT_EQ(anadir_ciudad(datos(), "Jaca", {"-8", "29", "70", "", "", ""}), "");
    ciudad("JACA");
    EXPECT_EQ(
        rellenar_tablatemporal_desde_tabulado(estado(), respuestas(false, false, Orientacion::S)),
        "La ciudad del proyecto (JACA) no tiene carga tabulada por m² en la base de datos "
        "climáticos, por lo que no se puede hacer el cálculo tabulado. Elija otra ciudad en "
        "los datos del proyecto u otro método de cálculo.");

    ciudad("Atlantis");
    EXPECT_FALSE(
        rellenar_tablatemporal_desde_tabulado(estado(), respuestas(true, true, Orientacion::N))
            .isEmpty());
    // A project with no city at all gets a message of its own, distinct from that of a city
    // missing from the climate data.
    ciudad(QVariant());
    EXPECT_EQ(
        rellenar_tablatemporal_desde_tabulado(estado(), respuestas(true, true, Orientacion::N)),
        "El proyecto no tiene ciudad. Elija la ciudad en los datos del proyecto.");

    // The shared writer refuses a city without a climate row for every method.
    bd::ejecutar(datos(), "update Locales set w_manual = 1000");
    ciudad("Atlantis");
    EXPECT_EQ(rellenar_tablatemporal_desde_manual(estado()),
              "La ciudad del proyecto (Atlantis) no está en la base de datos climáticos o no "
              "tiene temperatura de invierno. Elija otra ciudad en los datos del proyecto o "
              "complete sus datos climáticos.");

    EXPECT_EQ(temporal().size(), antes.size());
    EXPECT_EQ(temporal()[0].value("w_total"), antes[0].value("w_total"));
    // The refused run for JACA passed false. Still reading true shows that answers are stored only
    // when the computation goes through.
    EXPECT_EQ(respuestas_guardadas(datos(), "P-1").aislada, true);  // answers not stored
}

TEST_F(Cargas, StoredAnswersAsTheWindowSelectsThem) {
    bd::ejecutar(datos(), "insert into DatosProyecto (num_proyecto) values ('P-1')");
    // Orientations are stored as 0 to 7, from N to NO, and anything outside that range reads as N.
    // A NULL in either yes/no answer reads as yes, unlike a stored 0.
    const struct {
        QVariant aislada, acristalada, orientacion;
        bool es_aislada, es_acristalada;
        Orientacion o;
    } casos[] = {
        {0, 0, 0, false, false, Orientacion::N},
        {1, 1, 5, true, true, Orientacion::SO},
        {0, 1, 7, false, true, Orientacion::NO},
        {1, 0, 9, true, false, Orientacion::N},  // outside 0-7 shows "N"
        {1, 0, -1, true, false, Orientacion::N},
        {QVariant(), QVariant(), QVariant(), true, true, Orientacion::N},
    };
    for (const auto& c : casos) {
        bd::ejecutar(datos(),
                     "update DatosProyecto set aislada = ?, acristalada = ?, orientacion = ?",
                     {c.aislada, c.acristalada, c.orientacion});
        const RespuestasTabulado r = respuestas_guardadas(datos(), "P-1");
        EXPECT_EQ(r.aislada, c.es_aislada) << c.orientacion.toString().toStdString();
        EXPECT_EQ(r.acristalada, c.es_acristalada);
        EXPECT_EQ(r.orientacion, c.o);
    }
    EXPECT_EQ(w_de_ciudad(datos(), "Madrid"), w_carga_base("D3", -2.2));
    EXPECT_FALSE(w_de_ciudad(datos(), "Atlantis"));
}

TEST_F(Cargas, MethodIsStoredOnceWithTheTabulatedAnswersReset) {
    // All three answers start at values other than those of a reset, so the later checks can tell
    // a reset from a value that was never touched.
    bd::ejecutar(datos(),
                 "insert into DatosProyecto (num_proyecto, aislada, acristalada, "
                 "orientacion) values ('P-1', 1, 1, 4)");
    EXPECT_FALSE(metodo_de_proyecto(datos(), "P-1"));
    ASSERT_TRUE(guardar_metodo_de_proyecto(datos(), "P-1", MetodoCalculo::ampliado));
    EXPECT_EQ(metodo_de_proyecto(datos(), "P-1"), MetodoCalculo::ampliado);
    EXPECT_EQ(respuestas_guardadas(datos(), "P-1").orientacion, Orientacion::S);  // kept

    // Only choosing the tabulated method resets the answers, to no, no and north. Choosing
    // ampliado just before left the orientation at S.
    ASSERT_TRUE(guardar_metodo_de_proyecto(datos(), "P-1", MetodoCalculo::tabulado));
    EXPECT_EQ(metodo_de_proyecto(datos(), "P-1"), MetodoCalculo::tabulado);
    const RespuestasTabulado r = respuestas_guardadas(datos(), "P-1");
    EXPECT_FALSE(r.aislada);
    EXPECT_FALSE(r.acristalada);
    EXPECT_EQ(r.orientacion, Orientacion::N);

    // Saving reports false when no project has that number.
    EXPECT_FALSE(guardar_metodo_de_proyecto(datos(), "NO-EXISTE", MetodoCalculo::manual));
    // A stored number that matches no method reads as no method chosen, just like the NULL at the
    // start.
    bd::ejecutar(datos(), "update DatosProyecto set tipo_calculo_cargas = 7");
    EXPECT_FALSE(metodo_de_proyecto(datos(), "P-1"));
}

TEST(CargaManual, LoadPerSquareMetreOfFreeFloor) {
    // The divisor is the area minus the furniture: 1500 / (20 - 4) = 93.75, shown as 93.8. Only
    // the load per square metre is rounded, so a typed 1000.5 W stays as it is.
    const struct {
        double w, superficie, muebles, wm2;
    } casos[] = {{1500, 20, 4, 93.8}, {1500, 20, 0, 75}, {1000.5, 10, 0, 100}, {125, 10, 0, 12.5}};
    for (const auto& c : casos) {
        const CargaManual r = carga_manual(c.w, c.superficie, c.muebles);
        EXPECT_DOUBLE_EQ(r.w_total, c.w);
        EXPECT_DOUBLE_EQ(r.wm2, c.wm2) << c.w;
    }
    // Typed text takes a decimal comma. The lowest accepted load is 1, so "0,5" is refused
    // although it is above zero.
    EXPECT_EQ(carga_tecleada("1500,5"), 1500.5);
    EXPECT_EQ(carga_tecleada("1"), 1.0);
    EXPECT_FALSE(carga_tecleada("0"));
    EXPECT_FALSE(carga_tecleada("0,5"));
    EXPECT_FALSE(carga_tecleada("abc"));
    EXPECT_FALSE(carga_tecleada("-5"));
    EXPECT_FALSE(carga_tecleada(""));
    EXPECT_FALSE(carga_tecleada("1e200"));
}

TEST_F(Cargas, HandTypedLoadsAreCheckedThenHandedOnUnrounded) {
    // The city has no w, which this method does not need; its winter temperature is still
    // required.
    abrir_proyecto("P-1", std::nullopt, {20, 15, 10});
    const QString obligatorio =
        "Las cargas térmicas son un dato obligatorio y debe ser un valor mayor que cero";
    guardar_w_manual(datos(), 1, 1500.25);
    guardar_w_manual(datos(), 3, 800);
    // The room that lacks its load is named, with the range its cell takes.
    const QString segundo = obligatorio +
                            "\n\nEl local 2 de la planta 0 ('Local 2') no tiene una carga válida. "
                            "El valor de «Carga térmica del local» debe estar entre 1 y 1.000.000 W.";
    EXPECT_EQ(rellenar_tablatemporal_desde_manual(estado()), segundo);  // second is empty
    // Covers zero, a negative and values just outside both ends of the accepted range. Each one is
    // stored first and refused only when the loads are computed.
    for (const double w : {0.0, 0.5, -3.0, 1000000.5}) {
        guardar_w_manual(datos(), 2, w);
        EXPECT_EQ(rellenar_tablatemporal_desde_manual(estado()), segundo) << w;
    }
    EXPECT_TRUE(temporal().empty());
    // Without rooms, the sentence alone.
    EXPECT_EQ(motivo_cargas_manuales_no_validas(datos(), "SIN-LOCALES"), obligatorio);

    // A method that writes columns of its own, replaced afterwards by the hand-typed one.
    MetodoCargas ampliado;
    ampliado.calcular = [](const QSqlRecord&, double) {
        CargaDeLocal c;
        c.w_total = 1;
        c.wm2 = 1;
        // These columns belong to this method alone. The hand-typed filling that follows must
        // leave them NULL instead of carrying the old values over.
        c.otras_columnas = {{"w_muro1", 250}, {"temp_suelo", 10}};
        return c;
    };
    ASSERT_EQ(rellenar_temporal(estado(), ampliado), "");

    guardar_w_manual(datos(), 2, 999.5);
    bd::ejecutar(datos(), "update Locales set sup_muebles = 4 where id_local = 1");
    ASSERT_EQ(rellenar_tablatemporal_desde_manual(estado()), "");
    const auto filas = temporal();
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_DOUBLE_EQ(filas[0].value("w_total").toDouble(), 1500.25);
    EXPECT_DOUBLE_EQ(filas[0].value("wm2").toDouble(), 93.8);  // 1500.25 / 16
    EXPECT_DOUBLE_EQ(filas[1].value("wm2").toDouble(), 66.6);  // 999.5 / 15 = 66.63
    for (const QSqlRecord& f : filas) {
        EXPECT_EQ(f.value("nada").toString(), "o");
        // The session holds "Notas", but this method leaves the column NULL, whereas the tabulated
        // one copies the notes.
        EXPECT_TRUE(f.value("observaciones").isNull());
        EXPECT_TRUE(f.value("w_muro1").isNull());
        EXPECT_TRUE(f.value("temp_suelo").isNull());
    }
    // The total keeps the decimals as typed: 1500.25 + 999.5 + 800 = 3299.75. The project area
    // stays gross at 45, although 4 m² of the first room are furniture.
    EXPECT_DOUBLE_EQ(estado().w_total_proyecto.toDouble(), 1500.25 + 999.5 + 800);
    EXPECT_DOUBLE_EQ(estado().superficie_total_proyecto, 45);
}

// Another user changed the project's city after this session read it: the loads are
// computed for the city as stored, stamped with it and current, and the session takes it.
TEST_F(Cargas, ComputedForTheCityAsStoredWhenAnotherUserChangedIt) {
    QTemporaryDir otro_usuario;
    ASSERT_TRUE(otro_usuario.isValid());
    // Opens a second instance to play the other user. What is written through it reaches the
    // stored project without passing through this session's state.
    const QString b = prueba::otra_instancia(datos(), otro_usuario.path());
    bd::ejecutar(datos(),
                 "insert into DatosClimatologicos (ciudad, temp_invierno, w) "
                 "values ('Otra ciudad', -8, 100)");
    // The new city gives 100 × 10 m² = 1000 W in the tabulated case, where the city first opened
    // would give 800. The hand-typed 1200 W does not depend on the city, so that case tests only
    // the city and the stamp. The number in metodo has to match the computation that is run.
    const struct {
        const char* numero;
        int metodo;
        std::function<QString()> calcular;
        double w_total;  // the room's load in the other city
    } casos[] = {
        {"C-1", 1,
         [] {
             return rellenar_tablatemporal_desde_tabulado(
                 estado(), respuestas(false, false, Orientacion::S));
         },
         1000},
        {"C-2", 3, [] { return rellenar_tablatemporal_desde_manual(estado()); }, 1200},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        abrir_proyecto(c.numero, 80, {10});
        bd::ejecutar(datos(),
                     "update DatosProyecto set tipo_calculo_cargas = ? where num_proyecto = ?",
                     {c.metodo, c.numero});
        bd::ejecutar(datos(), "update Locales set w_manual = 1200 where num_proyecto = ?",
                     {c.numero});
        // Kept before computing, because the computation replaces the city in the session and the
        // notice needs both names.
        const QString antes = estado().ciudad_proyecto;
        bd::ejecutar(b,
                     "update DatosProyecto set situacion = 'Otra ciudad' where num_proyecto = ?",
                     {c.numero});
        ASSERT_EQ(c.calcular(), "");
        const auto filas = temporal();
        ASSERT_EQ(filas.size(), 1u);
        EXPECT_EQ(filas[0].value("situacion").toString(), "Otra ciudad");
        EXPECT_DOUBLE_EQ(filas[0].value("w_total").toDouble(), c.w_total);
        EXPECT_FALSE(hay_cargas_desfasadas(datos(), c.numero));
        EXPECT_EQ(estado().ciudad_proyecto, "Otra ciudad");
        EXPECT_EQ(aviso_ciudad_cambiada(antes, estado().ciudad_proyecto),
                  QStringLiteral("Otro usuario ha cambiado la ciudad del proyecto a «Otra "
                                 "ciudad»: las cargas térmicas se han calculado para ella."));
        EXPECT_EQ(aviso_ciudad_cambiada("Otra ciudad", "Otra ciudad"), "");
    }
    // Closed while the temporary folder still exists, since QTemporaryDir deletes its folder when
    // it goes out of scope at the end of the test.
    bd::cerrar_conexion(b);
}

}  // namespace
}  // namespace calvidro
