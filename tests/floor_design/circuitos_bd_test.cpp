/*
 * Checks how designed floor circuits are stored as rows of DatosSR_Local, and which later changes
 * make them out of date. A test builds a room and an order, has them designed against the
 * project's tube, board and limits, writes the result, and reads the tables back with plain SQL.
 * Some tests design and store in two steps, others in the single call that also stamps the inputs.
 * The catalogue, the pitch tables and the design limits are checked first, since a design draws on
 * them. The later tests cover union letters, refused or failed writes, and rooms or projects
 * removed in the meantime.
 */
#include "floor_design/circuitos_bd.h"

#include <gtest/gtest.h>

#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>

#include "data/bd.h"
#include "data/esquema.h"
#include "data/operaciones_proyecto.h"
#include "data/tablas_proyecto.h"
#include "data/hecho_con/circuitos.h"
#include "data/hecho_con/resumen.h"
#include "data/hecho_con/presupuesto.h"
#include "floor_design/emision.h"
#include "floor_design/hidraulica.h"
#include "floor_design/pantalla_diseno.h"
#include "support/entorno.h"
#include "support/esquemas_antiguos.h"

namespace calvidro {
namespace {

using prueba::ConBaseDeDatos;

// The catalogue finds a board by its exact name, so this spelling has to match the stored one,
// capitals included; the same name in lower case finds nothing.
const QString lisa25 = QStringLiteral("ZORV PLACA LISA 25");

// Builds the room in memory, without reading Locales. Its 1200 W over 15 m² give the 80 W/m² noted
// below, and 15 m² at a 10 cm pitch need about 150 m of pipe, more than the 100 m limit of a 16 mm
// tube. Tests count on the resulting two circuits, so changing the surface, the load or the
// covering here shifts their expected keys and counts.
LocalDiseno sala(long long id_local, const QString& proyecto = QStringLiteral("P'1")) {
    LocalDiseno l;
    l.num_proyecto = proyecto;
    l.id_local = id_local;
    l.planta = 1;
    l.local = static_cast<int>(id_local);
    l.denominacion = QStringLiteral("Dormitorio");
    l.temp_interior_c = 20;
    l.superficie_m2 = 15;  // at 80 W/m² only 10 cm covers it: 2 circuits
    l.r_pavimento_m2kw = 0.1;
    l.w_total_w = 1200;
    l.tsmax_c = 29;
    return l;
}

// Fixture with two projects and rooms 1, 2, 4 and 5, which start in P'1. The rooms must exist as
// rows because storing circuits for a room that is not in its project is refused. The apostrophe
// in P'1 is there in nearly every statement that handles the project, so a number pasted unquoted
// into SQL would show up as an error.
class Circuitos : public ConBaseDeDatos {
  protected:
    // The base set-up has to run first, as the inserts below already use datos().
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        // The doubled quote is SQL's way of writing one apostrophe, so the stored number is P'1,
        // the same text the C++ side passes as a bound value.
        bd::ejecutar(datos(), "INSERT INTO DatosProyecto (num_proyecto) VALUES ('P''1'), ('Otro')");
        for (long long id : {1, 2, 4, 5}) local(id);
    }
    // The stored room the circuits hang on.
    void local(long long id_local, const QString& proyecto = QStringLiteral("P'1")) {
        // Replacing lets a test call this again for an existing id: local(2, "Otro") moves room 2
        // to the other project, and local(1) brings back a room deleted earlier. A replaced row is
        // written anew, so columns not named here lose what an earlier UPDATE gave them.
        bd::ejecutar(datos(),
                     "INSERT OR REPLACE INTO Locales (num_proyecto, id_local, planta, local, "
                     "denominacion) VALUES (?, ?, 1, ?, 'Dormitorio')",
                     {proyecto, id_local, id_local});
    }
    // Reads the tube, the board and the limits through the code under test, at a supply
    // temperature of 45 °C. No project number is passed, so the limits are the current defaults
    // and not the ones kept by P'1.
    ProyectoDiseno proyecto(const QString& tubo = QStringLiteral("Tubo ZORV PE-Xc 16mm.")) {
        const Calculo<ProyectoDiseno> p = leer_proyecto_diseno(datos(), tubo, lisa25, 45);
        // An ASSERT macro returns without a value and so cannot be used in a function that returns
        // one; hence EXPECT here and in disenar.
        EXPECT_TRUE(p);
        return *p;
    }
    // Designs without storing anything, so that the write can be tested apart through
    // reemplazar_circuitos_local. disenar_y_guardar_local does both steps at once.
    std::vector<CircuitoCalculado> disenar(const LocalDiseno& l, const Encargo& e) {
        const Calculo<DisenoLocal> d = disenar_local(l, proyecto(), e);
        EXPECT_TRUE(d);
        return d->circuitos;
    }
    // Returns the keys in circuit order, so front() belongs to circuit 1 and back() to the last
    // one. It filters by room only, not by project, and therefore still finds the rows after the
    // project's own row has been deleted.
    QList<long long> claves(long long id_local) {
        QList<long long> r;
        for (const QSqlRecord& f :
             bd::filas(datos(),
                       "SELECT id_circuito FROM DatosSR_Local WHERE id_local = ? ORDER BY "
                       "n_circuito",
                       {id_local}))
            r.push_back(f.value(0).toLongLong());
        return r;
    }
};

TEST_F(Circuitos, DeliveredCatalogueNamesAndLimits) {
    const std::vector<QString> tubos = leer_tubos(datos());
    // Names go through fromUtf8 because some of the boards below carry accents, as in ACÚSTICA,
    // which a Latin-1 reading would garble.
    for (const char* n : {"Tubo ZORV K-DURA S5 16mm.", "Tubo ZORV K-DURA S5 20mm.",
                          "Tubo ZORV PE-Xc 16mm.", "Tubo ZORV PE-Xc 20mm."})
        EXPECT_NE(std::find(tubos.begin(), tubos.end(), QString::fromUtf8(n)), tubos.end()) << n;

    const std::vector<QString> placas = leer_placas(datos());
    for (const char* n :
         {"ZORV PLACA LISA 25", "ZORV PLACA LISA 26", "ZORV PLACA LISA 30",
          "ZORV PLACA LISA 30 ROLLO", "ZORV PLACA LISA 44", "Sin placa aislante",
          "ZORV PLACA NOPAS 13 DUNVEL", "ZORV PLACA NOPAS 17 DUNVEL", "ZORV PLACA NOPAS 26 DUNVEL",
          "ZORV PLACA NOPAS 27 DUNVEL", "ZORV PLACA NOPAS 32 DUNVEL", "ZORV PLACA NOPAS 44 DUNVEL",
          "ZORV PLACA NOPAS 20 DUNVEL ACÚSTICA", "ZORV PLACA NOPAS 27 TRESKA",
          "ZORV PLACA NOPAS 45 TRESKA", "ZORV PLACA NOPAS 16 TÉRMICA",
          "ZORV PLACA NOPAS 21 TÉRMICA", "ZORV PLACA NOPAS ECO-TÉRMICA", "ZORV KUV 26"}) {
        const QString nombre = QString::fromUtf8(n);
        EXPECT_NE(std::find(placas.begin(), placas.end(), nombre), placas.end()) << n;
        const std::optional<double> r = leer_resistencia_placa(datos(), nombre);
        // The value is dereferenced on the next line, so a missing board must stop the test here.
        ASSERT_TRUE(r) << n;
        EXPECT_GE(*r, 0) << n;
    }
    // A known board with no insulation gives 0, while an unknown name gives an empty optional. The
    // two must stay distinct, or a mistyped board would be designed as if it had no insulation.
    EXPECT_EQ(*leer_resistencia_placa(datos(), "Sin placa aislante"), 0);
    EXPECT_FALSE(leer_resistencia_placa(datos(), "zorv placa lisa 25"));  // names are exact
    EXPECT_FALSE(leer_resistencia_placa(datos(), "ZORV' PLACA"));

    const Calculo<LimitesDiseno> l = leer_limites_diseno(datos());
    ASSERT_TRUE(l);
    EXPECT_EQ(l->lmax_tubo20_m, 120);
    EXPECT_EQ(l->lmax_tubo16_m, 100);
    EXPECT_EQ(l->dpmax_mbar, 250);
}

TEST_F(Circuitos, PitchTableByBoard) {
    // The whole name decides the table, not the maker or a single word in it. DUNVEL boards 13, 26
    // and 20 ACÚSTICA use Pasos_DUNVEL while 27 and 44 use the general Pasos, and TÉRMICA 16 and
    // 21 use Pasos_vq while ECO-TÉRMICA does not.
    const struct {
        const char* placa;
        const char* tabla;
        std::vector<double> pasos;
    } casos[] = {
        {"ZORV KUV 26", "Pasos_KUV", {8.3, 16.6, 24.9, 33.2}},
        {"ZORV PLACA NOPAS 16 TÉRMICA", "Pasos_vq", {7.5, 15, 22.5}},
        {"ZORV PLACA NOPAS 21 TÉRMICA", "Pasos_vq", {7.5, 15, 22.5}},
        {"ZORV PLACA NOPAS 26 DUNVEL", "Pasos_DUNVEL", {5, 10, 15, 20, 25, 30}},
        {"ZORV PLACA NOPAS 13 DUNVEL", "Pasos_DUNVEL", {5, 10, 15, 20, 25, 30}},
        {"ZORV PLACA NOPAS 20 DUNVEL ACÚSTICA", "Pasos_DUNVEL", {5, 10, 15, 20, 25, 30}},
        {"ZORV PLACA NOPAS 27 DUNVEL", "Pasos", {5, 7.5, 10, 15, 20, 22.5, 25, 30}},
        {"ZORV PLACA NOPAS 44 DUNVEL", "Pasos", {5, 7.5, 10, 15, 20, 22.5, 25, 30}},
        {"ZORV PLACA NOPAS ECO-TÉRMICA", "Pasos", {5, 7.5, 10, 15, 20, 22.5, 25, 30}},
        {"ZORV PLACA LISA 25", "Pasos", {5, 7.5, 10, 15, 20, 22.5, 25, 30}},
        {"Sin placa aislante", "Pasos", {5, 7.5, 10, 15, 20, 22.5, 25, 30}},
    };
    for (const auto& c : casos) {
        const QString placa = QString::fromUtf8(c.placa);
        EXPECT_EQ(tabla_de_pasos(placa), c.tabla) << c.placa;
        // The vectors are compared element by element, so the pitches must also come back in
        // ascending order.
        EXPECT_EQ(leer_pasos(datos(), placa), c.pasos) << c.placa;
        // Every pitch offered can be designed: it has its emission line and its k.
        for (double paso : leer_pasos(datos(), placa)) {
            EXPECT_TRUE(asignar_valores_curvas(0.1, paso)) << c.placa << " " << paso;
            EXPECT_TRUE(metros_tubo_por_m2(paso)) << c.placa << " " << paso;
        }
    }
}

TEST_F(Circuitos, MissingBoardOrLimitsAreReported) {
    EXPECT_EQ(
        leer_proyecto_diseno(datos(), "Tubo ZORV PE-Xc 16mm.", "Placa inexistente", 45).fallo(),
        FalloDiseno::placa_desconocida);
    // The failures are provoked in turn: the unknown board while the limits are still whole, then
    // a single null limit, then no defaults row at all. One null among the three limits is enough
    // to refuse them as a set.
    bd::ejecutar(datos(), "UPDATE Datospordefecto SET dpmax = NULL");
    EXPECT_EQ(leer_limites_diseno(datos()).fallo(), FalloDiseno::limites_no_definidos);
    bd::ejecutar(datos(), "DELETE FROM Datospordefecto");
    EXPECT_EQ(leer_proyecto_diseno(datos(), "Tubo ZORV PE-Xc 16mm.", lisa25, 45).fallo(),
              FalloDiseno::limites_no_definidos);
}

// A project keeps the limits it was made with: defaults changed later apply to projects
// made after, as the defaults window says, never to a redesign or a union of an older one.
TEST_F(Circuitos, AProjectIsDesignedWithTheLimitsItWasMadeWith) {
    // Joins the three limits as 20 mm length, 16 mm length and pressure drop, for example
    // "120/100/250". A failed read gives an empty text, which matches none of the cases.
    const auto limites = [&](const QString& num) {
        const Calculo<LimitesDiseno> l = leer_limites_diseno(datos(), num);
        EXPECT_TRUE(l) << num.toStdString();
        return l ? QStringLiteral("%1/%2/%3")
                       .arg(l->lmax_tubo20_m)
                       .arg(l->lmax_tubo16_m)
                       .arg(l->dpmax_mbar)
                 : QString();
    };
    // The order matters: P'1 was inserted by SetUp before this change and Nuevo is inserted after
    // it. P'1 therefore keeps 100 m and 250 mbar, while Nuevo gets 60 m and 100 mbar; the 20 mm
    // limit is left alone and stays at 120 for both.
    bd::ejecutar(datos(), "UPDATE Datospordefecto SET lmax_tubo16 = 60, dpmax = 100");
    bd::ejecutar(datos(), "INSERT INTO DatosProyecto (num_proyecto) VALUES ('Nuevo')");
    const struct {
        const char* proyecto;
        const char* limites;
    } casos[] = {
        {"P'1", "120/100/250"},  // made before the change
        {"Nuevo", "120/60/100"},
        {"", "120/60/100"},  // no project: the defaults
        {"Ninguno", "120/60/100"},
    };
    for (const auto& c : casos) EXPECT_EQ(limites(QString::fromUtf8(c.proyecto)), c.limites);
    // The same rule has to hold when the limits are read as part of the whole project, which is
    // the route a redesign takes.
    const Calculo<ProyectoDiseno> p =
        leer_proyecto_diseno(datos(), "Tubo ZORV PE-Xc 16mm.", lisa25, 45, 0, "P'1");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->limites.lmax_tubo16_m, 100);
    EXPECT_EQ(p->limites.dpmax_mbar, 250);

    // A project of an earlier build takes the defaults as they stand when it is opened.
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString cadena = carpeta.filePath("anterior.db");
    // The file is first brought only to the state before migration 61, then given its own default
    // and a project. The remaining migrations must copy the default of that moment, 90, into
    // Viejo, so that the later change to 70 no longer reaches it.
    migrar(cadena, prueba::migraciones_antes_de("datos", 61));
    bd::ejecutar(cadena, "UPDATE Datospordefecto SET lmax_tubo20 = 90");
    bd::ejecutar(cadena, "INSERT INTO DatosProyecto (num_proyecto) VALUES ('Viejo')");
    migrar(cadena, migraciones_de("datos"));
    bd::ejecutar(cadena, "UPDATE Datospordefecto SET lmax_tubo20 = 70");
    EXPECT_EQ(leer_limites_diseno(cadena, "Viejo")->lmax_tubo20_m, 90);
    // The connection is closed before the temporary folder goes out of scope and deletes the file,
    // as some platforms refuse to delete a file that is still open.
    bd::cerrar_conexion(cadena);
}

TEST_F(Circuitos, RowsOfAFirstProposal) {
    EXPECT_EQ(reemplazar_circuitos_local(datos(), 4, disenar(sala(4), encargo_propuesta(3))).claves,
              (std::vector<long long>{1, 2}));  // an empty table starts at key 1
    const auto filas = bd::filas(datos(), "SELECT * FROM DatosSR_Local ORDER BY n_circuito");
    ASSERT_EQ(filas.size(), 2u);
    // The second row is examined, so that n_circuito must be 2 and not merely a default of 1.
    const QSqlRecord& f = filas[1];
    // The count and the ordered names below pin the full layout of the table: a migration that
    // adds, drops or moves a column must update this list too.
    ASSERT_EQ(f.count(), 52);
    const QStringList columnas = {"num_proyecto",
                                  "anular_unir",
                                  "id_local",
                                  "planta",
                                  "local",
                                  "n_circuito",
                                  "denominacion",
                                  "id_circuito",
                                  "va",
                                  "m2_circuito",
                                  "dist_a_colector",
                                  "n_colector",
                                  "l_circuito",
                                  "w_proy_circuito",
                                  "caudal_proy_circuito",
                                  "w_max_circuito",
                                  "caudal_max_circuito",
                                  "dp_circuito",
                                  "w_rest",
                                  "tsuperficie",
                                  "litros",
                                  "tipo_tubo",
                                  "temp_impulsion",
                                  "nada",
                                  "anulado",
                                  "cto_unido",
                                  "wu",
                                  "tipo_placa",
                                  "desfasado",
                                  "entradas_de",
                                  "de_superficie",
                                  "de_sup_muebles",
                                  "de_pavimento",
                                  "de_r_pavimento",
                                  "de_tipo_local",
                                  "de_temp_interior",
                                  "de_bano",
                                  "de_d_a_colector",
                                  "de_cargas",
                                  "de_pavimento_cargas",
                                  "de_r_pavimento_cargas",
                                  "de_temp_suelo",
                                  "de_tubo",
                                  "de_placa",
                                  "de_situacion",
                                  "de_temp_impulsion",
                                  "de_w_total",
                                  "paso_a_mano",
                                  "circuitos_a_mano",
                                  "distancia_a_mano",
                                  "distancia_local_a_mano",
                                  "salto_a_mano"};
    for (int i = 0; i < columnas.size(); ++i) EXPECT_EQ(f.fieldName(i), columnas[i]) << i;
    EXPECT_EQ(f.value("num_proyecto").toString(), "P'1");
    EXPECT_EQ(f.value("n_circuito").toInt(), 2);
    EXPECT_EQ(f.value("n_colector").toInt(), 1);
    EXPECT_EQ(f.value("dist_a_colector").toDouble(), 3);
    // Here 1 marks a circuit in force and 0 an annulled one, the reverse of what the column name
    // suggests; AnnulledCircuitsAndProjectDeletion annuls a circuit by writing 0.
    EXPECT_EQ(f.value("anulado").toInt(), 1);
    EXPECT_EQ(f.value("nada").toInt(), 0);
    EXPECT_TRUE(f.value("anular_unir").isNull());
    EXPECT_TRUE(f.value("cto_unido").isNull());
    EXPECT_TRUE(f.value("temp_impulsion").isNull());
    EXPECT_FALSE(f.value("litros").isNull());
    EXPECT_EQ(f.value("tipo_placa").toString(), lisa25);
    EXPECT_EQ(f.value("tipo_tubo").toString(), "Tubo ZORV PE-Xc 16mm.");
    EXPECT_EQ(f.value("desfasado").toInt(), 0);  // a new design stands
    // Stamped with what it was designed from.
    EXPECT_EQ(f.value("entradas_de").toInt(), 1);
    EXPECT_EQ(f.value("de_tubo").toString(), "Tubo ZORV PE-Xc 16mm.");
    EXPECT_EQ(f.value("de_placa").toString(), lisa25);
    EXPECT_EQ(f.value("de_temp_impulsion").toDouble(), 45);
    EXPECT_EQ(f.value("de_w_total").toDouble(), 1200);
    // The distance given to encargo_propuesta is both the circuit's own dist_a_colector and the
    // input stamped for later comparison.
    EXPECT_EQ(f.value("de_d_a_colector").toDouble(), 3);
    // Nothing of a proposal is the user's.
    EXPECT_EQ(f.value("paso_a_mano").toInt(), 0);
    EXPECT_TRUE(f.value("circuitos_a_mano").isNull());
    EXPECT_EQ(f.value("distancia_a_mano").toInt(), 0);
    EXPECT_TRUE(f.value("distancia_local_a_mano").isNull());

    // A pipe without a water-content factor stores no litres.
    const Calculo<DisenoLocal> otra = disenar_local(
        sala(5), proyecto(QStringLiteral("Tubo de otra marca")), encargo_propuesta(0));
    ASSERT_TRUE(otra);
    reemplazar_circuitos_local(datos(), 5, otra->circuitos);
    // The comparison with the number of designed circuits proves that the volume is NULL in every
    // row of the room, not just in one.
    EXPECT_EQ(bd::valor(datos(),
                        "SELECT count(*) FROM DatosSR_Local WHERE id_local = 5 AND "
                        "litros IS NULL")
                  .toInt(),
              static_cast<int>(otra->circuitos.size()));
}

TEST_F(Circuitos, ReplacingARoomGivesKeysAboveEveryKeyLeftAndNumbersFromOne) {
    // Room 2 goes to the other project so that the key sequence can be seen crossing from one
    // project into the next.
    local(2, "Otro");
    reemplazar_circuitos_local(datos(), 1, disenar(sala(1), encargo_propuesta(0)));
    reemplazar_circuitos_local(datos(), 2, disenar(sala(2, "Otro"), encargo_propuesta(0)));
    const QList<long long> antes1 = claves(1), antes2 = claves(2);
    ASSERT_EQ(antes1.size(), 2);
    // With the table empty at the start, room 1 takes keys 1 and 2 and room 2 takes 3 and 4.
    EXPECT_EQ(antes2.front(), antes1.back() + 1);  // keys run over every project

    // The room's union block and annul marks go with its old rows.
    bd::ejecutar(datos(), "UPDATE DatosSR_Local SET cto_unido = 'A' WHERE id_local = 1");
    // The third argument is the typed number of circuits, the fifth the collector and the sixth
    // the thermal drop. Three circuits replace two, and since the highest key left is 4 once the
    // old rows are gone, the new ones are 5, 6 and 7.
    reemplazar_circuitos_local(datos(), 1, disenar(sala(1), encargo_recalculo(10, 2, 3, 0, 2, 5)));
    const QList<long long> despues = claves(1);
    ASSERT_EQ(despues.size(), 3);
    EXPECT_GT(despues.front(), antes2.back());
    EXPECT_EQ(claves(2), antes2);
    EXPECT_EQ(bd::valor(datos(),
                        "SELECT group_concat(n_circuito) FROM (SELECT n_circuito FROM "
                        "DatosSR_Local WHERE id_local = 1 ORDER BY n_circuito)")
                  .toString(),
              "1,2,3");
    // Only room 1 had a union letter and its circuit count changed, so no letter may be left in
    // the table.
    EXPECT_FALSE(bd::existe(datos(), "SELECT 1 FROM DatosSR_Local WHERE cto_unido IS NOT NULL"));
    EXPECT_EQ(bd::valor(datos(), "SELECT count(*) FROM DatosSR_Local WHERE n_colector = 2").toInt(),
              3);

    // When the room held the highest keys, its new rows take those numbers again.
    reemplazar_circuitos_local(datos(), 1, disenar(sala(1), encargo_recalculo(10, 3, 3, 0, 2, 5)));
    // Keys 5 to 7 are removed before the next key is worked out, so the highest one left is again
    // 4 and the same three numbers come back. A key is thus no lasting identity for a circuit
    // across a redesign.
    EXPECT_EQ(claves(1), despues);
}

TEST_F(Circuitos, ARedesignWithAsManyCircuitsKeepsTheirBlocksOtherwiseTellsThem) {
    struct Caso {
        const char* nombre;
        QStringList antes;  // the letters of the room's two circuits; a null text is none
        Encargo encargo;
        QString despues;  // the letters by circuit, '-' for none
        std::vector<QString> bloques_sin_circuito;
    };
    // Two circuits replaced by two keep their letters by circuit number, upper or lower case as
    // they were. Any other count drops the letters and reports each block once: "C" and "c" are
    // the same block and come back as a single "C".
    const std::vector<Caso> casos = {
        {"two again: each keeps its letter",
         {"A", QString()},
         encargo_recalculo(10, 2, 2, 0, 1, 5),
         "A,-",
         {}},
        {"two again, both united", {"B", "a"}, encargo_recalculo(15, 2, 2, 0, 1, 5), "B,a", {}},
        {"three: the letters go",
         {"B", "AA"},
         encargo_recalculo(10, 2, 3, 0, 1, 5),
         "-,-,-",
         {"B", "AA"}},
        {"three, one block twice",
         {"C", "c"},
         encargo_recalculo(10, 2, 3, 0, 1, 5),
         "-,-,-",
         {"C"}},
        {"three, none united", {QString(), ""}, encargo_recalculo(10, 2, 3, 0, 1, 5), "-,-,-", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // This returns the room to two circuits after a case that left three. It does not clear
        // the letters, because an equal count keeps them, so the loop below writes both circuits
        // and sets NULL where there is no letter.
        reemplazar_circuitos_local(datos(), 1, disenar(sala(1), encargo_propuesta(0)));
        reemplazar_circuitos_local(datos(), 2, disenar(sala(2), encargo_propuesta(0)));
        // Room 2 carries the letter A, which the first case also uses in room 1, so a clean-up
        // that went by letter instead of by room would be caught.
        bd::ejecutar(datos(), "UPDATE DatosSR_Local SET cto_unido = 'A' WHERE id_local = 2");
        for (int i = 0; i < c.antes.size(); ++i)
            bd::ejecutar(datos(),
                         "UPDATE DatosSR_Local SET cto_unido = ? WHERE id_local = 1 AND "
                         "n_circuito = ?",
                         {c.antes[i].isNull() ? QVariant() : QVariant(c.antes[i]), i + 1});
        const CircuitosGuardados g =
            reemplazar_circuitos_local(datos(), 1, disenar(sala(1), c.encargo));
        // group_concat skips NULL values, so circuits without a letter are turned into '-' to hold
        // their place: A on circuit 1 and nothing on circuit 2 read "A,-".
        EXPECT_EQ(bd::valor(datos(),
                            "SELECT group_concat(ifnull(nullif(cto_unido, ''), '-')) FROM (SELECT "
                            "cto_unido FROM DatosSR_Local WHERE id_local = 1 ORDER BY n_circuito)")
                      .toString(),
                  c.despues);
        EXPECT_EQ(g.bloques_sin_circuito, c.bloques_sin_circuito);
        // Another room's union is not touched.
        EXPECT_EQ(bd::valor(datos(),
                            "SELECT count(*) FROM DatosSR_Local WHERE id_local = 2 AND "
                            "cto_unido = 'A'")
                      .toInt(),
                  2);
    }
}

// Every write of a room's circuits (a proposal, "Modificar circuitos", ±1 K) stamps them
// with what they were designed from: a change put back leaves nothing out of date, the
// supply temperature is one of the inputs, and the room takes the distance typed for its
// circuits, so that the distances step shows it and copying it back changes nothing.
TEST_F(Circuitos, EveryWriteStampsWhatTheCircuitsWereDesignedFrom) {
    // These values repeat what sala() and proyecto() hand to the design: 16 mm tube, board, 45 °C,
    // 15 m², 0.1, 20 °C and 1200 W, with the 4 m used in the orders below. If they differed, the
    // rooms would count as out of date from the first write.
    bd::ejecutar(datos(),
                 "UPDATE DatosProyecto SET tipo_tubo_proy = 'Tubo ZORV PE-Xc 16mm.', "
                 "tipo_placa = ?, situacion = 'Madrid', temp_impulsion_proy = 45, "
                 "tipoproyecto = 'PSR'",
                 {lisa25});
    bd::ejecutar(datos(),
                 "UPDATE Locales SET temp_interior = 20, superficie = 15, r_pavimento = 0.1, "
                 "tipo_local = 'Dormitorio', wc = '0', d_a_colector = 4, w_carga = 1200");
    // Lists the ids of the out-of-date rooms separated by spaces; an empty text means that the
    // stored circuits still match their inputs.
    auto desfasados = [&] {
        QStringList r;
        for (const LocalDesfasado& l : locales_desfasados(datos(), "P'1"))
            r << QString::number(l.id_local);
        return r.join(' ');
    };
    for (long long id : {1, 2})
        ASSERT_TRUE(disenar_y_guardar_local(datos(), sala(id), proyecto(), encargo_propuesta(4)));
    EXPECT_EQ(desfasados(), "");
    // The summary and the budget are marked as made only after both rooms are stored, so that what
    // follows can tell whether a change upsets them.
    marcar_resumen_generado(datos(), "P'1", DisenoResumido::suelo_radiante);
    presupuesto_hecho_del_diseno(datos(), "P'1");

    // Changed and put back.
    for (const auto& [cambio, vuelta] :
         {std::pair{"UPDATE DatosProyecto SET tipo_tubo_proy = 'Tubo ZORV PE-Xc 20mm.'",
                    "UPDATE DatosProyecto SET tipo_tubo_proy = 'Tubo ZORV PE-Xc 16mm.'"},
          std::pair{"UPDATE Locales SET superficie = 14 WHERE id_local = 1",
                    "UPDATE Locales SET superficie = 15 WHERE id_local = 1"},
          std::pair{"UPDATE Locales SET w_carga = 900 WHERE id_local = 1",
                    "UPDATE Locales SET w_carga = 1200 WHERE id_local = 1"}}) {
        SCOPED_TRACE(cambio);
        bd::ejecutar(datos(), cambio);
        EXPECT_NE(desfasados(), "");
        // The budget is outdated while the change stands and valid again once it is undone, with
        // no new mark in between: the state comes from comparing values, not from a flag that a
        // change sets for good.
        EXPECT_TRUE(presupuesto_de_diseno_anterior(datos(), "P'1"));
        bd::ejecutar(datos(), vuelta);
        EXPECT_EQ(desfasados(), "");
        EXPECT_TRUE(resumen_generado(datos(), "P'1"));
        EXPECT_FALSE(presupuesto_de_diseno_anterior(datos(), "P'1"));
    }

    // ±1 K on room 2 leaves room 1 designed at the old supply temperature.
    ProyectoDiseno a46 = proyecto();
    a46.temp_impulsion_c = 46;
    // Staleness follows the temperature of the latest write. Room 2 stored at 46 °C leaves room 1,
    // still at 45, listed; storing room 1 at 46 clears it; taking room 2 back to 45 lists room 1
    // again until it too is rewritten.
    ASSERT_TRUE(disenar_y_guardar_local(datos(), sala(2), a46, encargo_propuesta(4)));
    EXPECT_EQ(desfasados(), "1");
    ASSERT_TRUE(disenar_y_guardar_local(datos(), sala(1), a46, encargo_propuesta(4)));
    EXPECT_EQ(desfasados(), "");
    ASSERT_TRUE(disenar_y_guardar_local(datos(), sala(2), proyecto(), encargo_propuesta(4)));
    EXPECT_EQ(desfasados(), "1");
    ASSERT_TRUE(disenar_y_guardar_local(datos(), sala(1), proyecto(), encargo_propuesta(4)));
    EXPECT_EQ(desfasados(), "");

    // The room keeps its distance as typed, decimals and all; its circuits run at its
    // whole metres and stand for it.
    bd::ejecutar(datos(), "UPDATE Locales SET d_a_colector = 5.5 WHERE id_local = 1");
    ASSERT_TRUE(disenar_y_guardar_local(datos(), sala(1), proyecto(), encargo_propuesta(5.5)));
    EXPECT_EQ(bd::valor(datos(), "SELECT d_a_colector FROM Locales WHERE id_local = 1").toDouble(),
              5.5);
    // DISTINCT reduces the circuits to a single value, 6 for the 5.5 m typed. Two different
    // distances would give a text such as "6,5", which does not convert to a number and would fail
    // the comparison.
    EXPECT_EQ(bd::valor(datos(),
                        "SELECT group_concat(DISTINCT dist_a_colector) FROM "
                        "DatosSR_Local WHERE id_local = 1")
                  .toDouble(),
              6);
    EXPECT_EQ(desfasados(), "");
    marcar_resumen_generado(datos(), "P'1", DisenoResumido::suelo_radiante);
    presupuesto_hecho_del_diseno(datos(), "P'1");
    // The room holds 5.5 and its circuits 6, yet copying must see no difference, or it would
    // discard a summary and a budget that are still good.
    copiar_distancias_a_circuitos(datos(), "P'1");
    EXPECT_TRUE(resumen_generado(datos(), "P'1"));
    EXPECT_FALSE(presupuesto_de_diseno_anterior(datos(), "P'1"));
    // ... and a real change of it is followed.
    bd::ejecutar(datos(), "UPDATE Locales SET d_a_colector = 8 WHERE id_local = 1");
    EXPECT_EQ(desfasados(), "1");
    // Copying a distance is not a redesign: the circuits were designed for the earlier one, so
    // room 1 stays listed until it is designed again.
    copiar_distancias_a_circuitos(datos(), "P'1");
    EXPECT_EQ(desfasados(), "1");
    EXPECT_TRUE(presupuesto_de_diseno_anterior(datos(), "P'1"));
    // A room without a distance keeps none for circuits laid at 0 m.
    bd::ejecutar(datos(), "UPDATE Locales SET d_a_colector = NULL WHERE id_local = 2");
    ASSERT_TRUE(disenar_y_guardar_local(datos(), sala(2), proyecto(), encargo_propuesta(0)));
    EXPECT_TRUE(
        bd::valor(datos(), "SELECT d_a_colector FROM Locales WHERE id_local = 2").isNull());
}

// The circuits are compared on what their design reads: a covering renamed at the same R,
// a type that keeps the bathroom mark and the perimeter zone, or a distance within the same
// whole metre leave them, their summary and their budget standing; a real change is named.
TEST_F(Circuitos, TheCircuitsAreComparedOnWhatTheirDesignReads) {
    // The design starts from 4.5 m, and a half metre rounds to the even number: 4.5, 4.4 and 3.5
    // all become 4 and change nothing, whereas 5.5 becomes 6 and is reported. Rounding halves
    // upwards would turn 4.5 into 5 and make the 4.4 and 3.5 cases fail.
    const struct Caso {
        const char* cambio;
        const char* cambiadas;  // named by entradas_desfasadas; empty: still current
    } casos[] = {
        {"UPDATE Locales SET pavimento = 'Tarima'", ""},
        {"UPDATE Cargas_Local SET pavimento = 'Tarima'", ""},
        {"UPDATE Locales SET tipo_local = 'Despacho'", ""},
        {"UPDATE Locales SET d_a_colector = 4.4", ""},
        {"UPDATE Locales SET d_a_colector = 3.5", ""},
        {"UPDATE Locales SET d_a_colector = 5.5", "distancia al colector"},
        {"UPDATE Locales SET tipo_local = 'Zona Perimetral'", "tipo"},
        {"UPDATE Locales SET tipo_local = 'Baño', wc = ''", "local de baño"},
        {"UPDATE Cargas_Local SET r_pavimento = 0.15", "resistencia térmica del pavimento"},
        {"UPDATE Locales SET superficie = 16, temp_interior = 21", "superficie,temperatura"},
        {"UPDATE DatosProyecto SET tipo_placa = 'ZORV PLACA LISA 30'", "placa"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cambio);
        // The change made by one case stays in the database, so the project, the rooms and the
        // loads are put back to the same start before the next one.
        bd::ejecutar(datos(),
                     "UPDATE DatosProyecto SET tipo_tubo_proy = 'Tubo ZORV PE-Xc 16mm.', "
                     "tipo_placa = ?, situacion = 'Madrid', temp_impulsion_proy = 45, "
                     "tipoproyecto = 'PSR', tipo_calculo_cargas = 2",
                     {lisa25});
        bd::ejecutar(datos(),
                     "UPDATE Locales SET temp_interior = 20, superficie = 15, pavimento = "
                     "'Parquet', r_pavimento = 0.1, tipo_local = 'Dormitorio', wc = '0', "
                     "d_a_colector = 4.5, w_carga = 1200");
        bd::ejecutar(datos(), "DELETE FROM Cargas_Local");
        bd::ejecutar(datos(),
                     "INSERT INTO Cargas_Local (id_local, pavimento, r_pavimento, temp_suelo) "
                     "VALUES (1, 'Parquet', 0.1, 10)");
        // The room is read from the tables here instead of coming from sala(), so the stamp is
        // taken from the very data that the case then alters.
        const std::optional<LocalDiseno> l = leer_local_diseno(datos(), 1);
        ASSERT_TRUE(l);
        ASSERT_TRUE(disenar_y_guardar_local(datos(), *l, proyecto(), encargo_propuesta(4.5)));
        marcar_resumen_generado(datos(), "P'1", DisenoResumido::suelo_radiante);
        presupuesto_hecho_del_diseno(datos(), "P'1", huella_diseno(datos(), "P'1"));

        // The changes have no WHERE clause and reach the other rooms too, but only room 1 has
        // circuits that can fall out of date.
        bd::ejecutar(datos(), c.cambio);
        const QString cambiadas = QString::fromUtf8(c.cambiadas);
        // Several changed inputs come joined by commas in the order the function gives them,
        // surface before temperature, whatever their order in the UPDATE.
        EXPECT_EQ(entradas_desfasadas(datos(), 1).join(','), cambiadas);
        EXPECT_EQ(local_desfasado(datos(), 1), !cambiadas.isEmpty());
        // The summary counts as generated only while the circuits are current, so the two
        // expectations move together.
        EXPECT_EQ(resumen_generado(datos(), "P'1").has_value(), cambiadas.isEmpty());
        // No circuit changed: the budget's reason is the data the design no longer follows,
        // the board and the room's surface (which the summary's quantities read too) included.
        EXPECT_EQ(presupuesto_anterior(datos(), "P'1"),
                  cambiadas.isEmpty() ? PresupuestoAnterior::no : PresupuestoAnterior::datos);
    }
}

TEST(MensajeBloques, NamesTheBlocksThatLostACircuit) {
    // One block takes the singular wording. Several take the plural, with commas between them and
    // "y" before the last; with no blocks there is nothing to tell and the message is empty.
    EXPECT_EQ(mensaje_bloques_sin_circuito({"A"}),
              "El número de circuitos del local ha cambiado y sus circuitos ya no están unidos: "
              "el bloque A ha perdido circuitos. Revise las uniones de circuitos.");
    EXPECT_EQ(mensaje_bloques_sin_circuito({"A", "C", "AB"}),
              "El número de circuitos del local ha cambiado y sus circuitos ya no están unidos: "
              "los bloques A, C y AB han perdido circuitos. Revise las uniones de circuitos.");
    EXPECT_EQ(mensaje_bloques_sin_circuito({}), "");
}

TEST_F(Circuitos, AFailedWriteLeavesTheOldRows) {
    reemplazar_circuitos_local(datos(), 1, disenar(sala(1), encargo_propuesta(0)));
    const QList<long long> antes = claves(1);
    // A trigger stands in for a write that fails half-way.
    bd::ejecutar(datos(),
                 "CREATE TRIGGER falla BEFORE INSERT ON DatosSR_Local WHEN NEW.n_circuito = 2 "
                 "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    // ABORT undoes only the failing insert, not the statements that ran before it. By the second
    // circuit the old rows may be gone and the first new one written, so finding the old keys
    // again requires the whole replacement to be rolled back as one transaction.
    EXPECT_THROW(reemplazar_circuitos_local(datos(), 1, disenar(sala(1), encargo_propuesta(0))),
                 bd::ErrorBd);
    EXPECT_EQ(claves(1), antes);
}

// Another user deleted the project meanwhile: no circuit is stored under its number, and
// the ones stored stay as they were.
TEST_F(Circuitos, CircuitsOfAProjectNoLongerThereAreNotStored) {
    reemplazar_circuitos_local(datos(), 1, disenar(sala(1), encargo_propuesta(0)));
    const QList<long long> antes = claves(1);
    bd::ejecutar(datos(), "DELETE FROM DatosProyecto WHERE num_proyecto = 'P''1'");
    // The exception is caught by hand because its aviso(), the text meant for the user, is checked
    // as well; reaching ADD_FAILURE means that the write went through.
    try {
        reemplazar_circuitos_local(datos(), 1, disenar(sala(1), encargo_propuesta(0)));
        ADD_FAILURE() << "stored";
    } catch (const bd::ErrorBd& e) {
        EXPECT_EQ(e.aviso(), mensaje_proyecto_ausente("P'1"));
    }
    // Deleting the DatosProyecto row directly leaves the circuits in place, unlike
    // eliminar_proyecto, which removes them with the project.
    EXPECT_EQ(claves(1), antes);
}

// Another user deleted the room this user's design screen still lists, or it is a room of
// another project: no circuit is stored for it, the ones stored stay, and the user is told.
TEST_F(Circuitos, CircuitsOfARoomNoLongerInTheProjectAreNotStored) {
    reemplazar_circuitos_local(datos(), 1, disenar(sala(1), encargo_propuesta(0)));
    const QList<long long> antes = claves(1);
    const struct {
        const char* caso;
        const char* otro_usuario;
    } casos[] = {
        {"deleted", "DELETE FROM Locales WHERE id_local = 1"},
        {"another project's", "UPDATE Locales SET num_proyecto = 'Otro' WHERE id_local = 1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Puts room 1 back into P'1, since the previous case deleted it.
        local(1);
        bd::ejecutar(datos(), c.otro_usuario);
        try {
            // Three circuits are asked for where two are stored, so a write that slipped through
            // would alter the keys compared below.
            disenar_y_guardar_local(datos(), sala(1), proyecto(),
                                    encargo_recalculo(10, 2, 3, 0, 2, 5));
            ADD_FAILURE() << "stored";
        } catch (const bd::ErrorBd& e) {
            // The room's name has to come from the design data, because in the first case its row
            // no longer exists. A room moved to another project gives the same message as a
            // deleted one.
            EXPECT_EQ(e.aviso().toStdString(),
                      "El local «Dormitorio» ha sido eliminado por otro usuario: no se ha "
                      "guardado nada.");
        }
        EXPECT_EQ(claves(1), antes);
    }
}

TEST_F(Circuitos, ARefusedDesignKeepsTheStoredCircuits) {
    ASSERT_TRUE(disenar_y_guardar_local(datos(), sala(1), proyecto(), encargo_propuesta(0)));
    const QList<long long> antes = claves(1);
    ASSERT_EQ(antes.size(), 2);
    // A refused design comes back as a FalloDiseno in the result, whereas a failed write throws
    // ErrorBd. Each order alters one argument of an otherwise valid one: the count, the distance
    // or the thermal drop.
    const struct {
        const char* caso;
        Encargo encargo;
        FalloDiseno fallo;
    } casos[] = {
        {"typed count 0", encargo_recalculo(10, 2, 0, 0, 1, 5), FalloDiseno::circuitos_nulos},
        {"runs beyond the maximum", encargo_recalculo(10, 2, 2, 50, 1, 5),
         FalloDiseno::distancia_excesiva},
        {"thermal drop 0", encargo_recalculo(10, 2, 2, 0, 1, 0),
         FalloDiseno::salto_termico_no_valido},
    };
    for (const auto& c : casos) {
        const Calculo<DisenoLocal> d =
            disenar_y_guardar_local(datos(), sala(1), proyecto(), c.encargo);
        ASSERT_FALSE(d) << c.caso;
        EXPECT_EQ(d.fallo(), c.fallo) << c.caso;
        EXPECT_EQ(claves(1), antes) << c.caso;
    }
    ProyectoDiseno frio = proyecto();
    // Water at 25 °C is too cool for this room at 20 °C and 80 W/m². Only the refusal is checked,
    // not its reason, along with the stored keys staying as they were.
    frio.temp_impulsion_c = 25;
    EXPECT_FALSE(disenar_y_guardar_local(datos(), sala(1), frio, encargo_propuesta(0)));
    EXPECT_EQ(claves(1), antes);
}

TEST_F(Circuitos, AnnulledCircuitsAndProjectDeletion) {
    local(2, "Otro");
    reemplazar_circuitos_local(datos(), 1, disenar(sala(1), encargo_propuesta(0)));
    reemplazar_circuitos_local(datos(), 2, disenar(sala(2, "Otro"), encargo_propuesta(0)));
    EXPECT_FALSE(local_con_circuitos_anulados(datos(), 1));
    // One annulled circuit out of two is enough for the room to be reported as having annulled
    // circuits.
    bd::ejecutar(datos(),
                 "UPDATE DatosSR_Local SET anulado = 0, anular_unir = '*' WHERE id_local = 1 AND "
                 "n_circuito = 1");
    EXPECT_TRUE(local_con_circuitos_anulados(datos(), 1));

    const auto& tablas = tablas_de_proyecto();
    // The circuits table must be registered as linked by project number; the renumbering and the
    // deletion below then check that its rows follow their project.
    EXPECT_TRUE(std::any_of(tablas.begin(), tablas.end(), [](const TablaDeProyecto& t) {
        return t.tabla == "DatosSR_Local" && t.enlace == Enlace::por_numero;
    }));
    // Renumbering comes before the deletion, so the last lines also show that removing P'1 takes
    // its own circuits and spares the two of the renamed project.
    renumerar_proyecto(datos(), "Otro", "Nuevo");
    EXPECT_EQ(
        bd::valor(datos(), "SELECT DISTINCT num_proyecto FROM DatosSR_Local WHERE id_local = 2")
            .toString(),
        "Nuevo");
    eliminar_proyecto(datos(), "P'1");
    EXPECT_TRUE(claves(1).isEmpty());
    EXPECT_EQ(claves(2).size(), 2);
}

}  // namespace
}  // namespace calvidro
