/*
 * Checks how wet rooms are numbered, validated and stored, and that the delivered catalogue of
 * room types agrees with itself. The plain tests cover the number typed by the user and the types
 * that admit collectors; the database tests save rooms through guardar_local_fonta and read the
 * rows back. A save answers with an empty text when it stored the room and with the reason when it
 * refused it, while conflicts with another program and a vanished project are thrown. Passing the
 * row as it was read makes the save a change of that room; passing none makes it a new room.
 */
#include "plumbing/locales_fonta.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

#include "data/bd.h"
#include "data/tablas_proyecto.h"
#include "plataforma/numeros.h"
#include "support/entorno.h"
#include "support/otra_instancia.h"

// static keeps the helper private to this translation unit, so another test file can define the
// same one without a clash at link time.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

// The expected values fit adding one first and then rounding a half to the even neighbour: 2,5
// gives 3.5 and so 4, while 1,5 gives 2.5 and so 2. The result is held between 1 and 32767, so -3
// gives 1 and 32767 stays as it is. Text that is no number also gives 1.
TEST(LocalesFonta, NextRoomNumber) {
    const struct {
        const char* texto;
        long long siguiente;
    } casos[] = {{"", 1},   {"abc", 1}, {"4", 5},         {"2,5", 4},     {"1,5", 2},   {"0", 1},
                 {"-3", 1}, {" 7 ", 8}, {"32767", 32767}, {"1e9", 32767}, {"-40000", 1}};
    for (const auto& c : casos)
        EXPECT_EQ(siguiente_numero_local(QString::fromUtf8(c.texto)), c.siguiente) << c.texto;
}

// The optional second argument is the number the room already has in the database; without it just
// the range from 1 to 32767 counts. Fractions with a decimal comma and surrounding blanks are
// accepted.
TEST(LocalesFonta, RoomNumberMustBeANumber) {
    for (const char* t : {"1", "2,5", " 3 ", "32767"})
        EXPECT_TRUE(numero_local_correcto(QString::fromUtf8(t))) << t;
    for (const char* t : {"", " ", "abc", "1a", "inf", "nan", "32768", "1e9", "0", "-1", "-32768"})
        EXPECT_FALSE(numero_local_correcto(QString::fromUtf8(t))) << t;
    // A room stored with a number the range no longer takes keeps it, and only it.
    EXPECT_TRUE(numero_local_correcto("0", 0.0));
    EXPECT_TRUE(numero_local_correcto("-3", -3.0));
    // The exception covers the stored value alone: a stored 0 excuses neither another number out
    // of range nor an empty field, which must not be read as 0.
    EXPECT_FALSE(numero_local_correcto("-1", 0.0));
    EXPECT_FALSE(numero_local_correcto("", 0.0));
    // The refusal names the field, and what it takes: a new room number starts at 1.
    const QString rango = "El valor de «Núm. Local» debe estar entre 1 y 32.767.";
    // An empty field gets the message about missing data; text that is no number gets the same
    // message as a number out of range. An empty motivo means the text is accepted.
    const struct {
        const char* texto;
        QString motivo;
    } casos[] = {
        {"", "Se deben rellenar todos los campos para continuar: falta «Núm. Local»."},
        {"abc", rango},
        {"1e9", rango},
        {"2,5", ""},
        {"0", rango},
    };
    for (const auto& c : casos)
        EXPECT_EQ(motivo_numero_local(QString::fromUtf8(c.texto)), c.motivo) << c.texto;
}

// The match is exact: a small first letter or a trailing blank is enough to refuse collectors.
TEST(LocalesFonta, CollectorsOnlyForFourTypesWrittenExactly) {
    for (const char* t : {"Baño tipo 3", "Baño tipo 6", "Cocina tipo 1", "Cocina tipo 2"})
        EXPECT_TRUE(admite_colectores(QString::fromUtf8(t))) << t;
    for (const char* t : {"Baño tipo 4", "baño tipo 3", "Baño tipo 3 ", "Cocina tipo 3", ""})
        EXPECT_FALSE(admite_colectores(QString::fromUtf8(t))) << t;
}

// Adds to the test database two room types with simple figures, one of them without hot water, and
// three projects to hold rooms. Tests that read the whole catalogue must leave these two types
// out.
class LocalesFontaBd : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        bd::ejecutar(datos(),
                     "insert into TipologiaCh (tipo, qt_af, qt_acs, diametro_derivacion_af, "
                     "diametro_derivacion_acs, equipos, tomas_af, tomas_acs) values "
                     "('Prueba', 0.2, 0.1, 16, 12, 'D', 1, 1), "
                     "('Sin caliente', 0.3, 0, 20, null, 'I, G', 2, 0)");
        // The projects must exist before any room is saved, since a new room of an absent project
        // is refused.
        for (const char* num : {"P-1", "P-2", "Otro"})
            bd::ejecutar(datos(), "insert into DatosProyecto (num_proyecto) values (?)", {num});
    }
    // Only builds the room in memory, with tees as its distribution; nothing is stored until it is
    // passed to guardar_local_fonta.
    LocalFonta local(long long id, double numero, const QString& tipo,
                     const QString& proyecto = "P-1") {
        LocalFonta l;
        l.num_proyecto = proyecto;
        l.tipo_edif = "Vivienda unifamiliar";
        l.id_local = id;
        l.local = numero;
        l.tipo_ch = tipo;
        l.distribucion = distribucion_tes;
        return l;
    }
    // The room must exist, because the result is dereferenced without a check. Tests that delete a
    // room count the rows with filas() instead.
    QSqlRecord fila(long long id) {
        return *bd::primera_fila(datos(), "select * from locales_fonta where id_local = ?", {id});
    }
    // Counts the rooms of all projects, so a refused save shows up wherever it might have stored
    // something.
    int filas() { return bd::valor(datos(), "select count(*) from locales_fonta").toInt(); }
    // The stored room as a window reads it, kept as it was read.
    bd::FilaLeida leida(long long id) {
        const QSqlRecord r = fila(id);
        // The record is captured by value, so the snapshot keeps the old values after the row
        // changes. The tests with two programs depend on that.
        return [r](const QString& columna) { return r.value(columna); };
    }
};

// Ids are shared by all projects and follow the maximum, not the gaps: after id 4 in another
// project the next is 5, though 2 and 3 are unused.
TEST_F(LocalesFontaBd, IdsFollowTheHighestOfTheWholeTable) {
    EXPECT_EQ(siguiente_id_local_fonta(datos()), 1);
    ASSERT_EQ(guardar_local_fonta(datos(), local(1, 1, "Prueba")), "");
    EXPECT_EQ(siguiente_id_local_fonta(datos()), 2);
    ASSERT_EQ(guardar_local_fonta(datos(), local(4, 1, "Prueba", "Otro")), "");
    EXPECT_EQ(siguiente_id_local_fonta(datos()), 5);
}

TEST_F(LocalesFontaBd, StoredRoomCarriesTheFlowsOfItsType) {
    ASSERT_EQ(guardar_local_fonta(datos(), local(1, 2.5, "Prueba")), "");
    const QSqlRecord f = fila(1);
    EXPECT_EQ(f.value("num_proyecto").toString(), "P-1");
    EXPECT_EQ(f.value("tipo_edif").toString(), "Vivienda unifamiliar");
    EXPECT_DOUBLE_EQ(f.value("local").toDouble(), 2.5);
    EXPECT_EQ(f.value("cantidad").toInt(), 1);
    EXPECT_EQ(f.value("n_montante").toInt(), 1);
    EXPECT_EQ(f.value("distribucion").toString(), "Tes");
    EXPECT_DOUBLE_EQ(f.value("qt").toDouble(), 0.3);
    EXPECT_DOUBLE_EQ(f.value("qt_af").toDouble(), 0.2);
    EXPECT_DOUBLE_EQ(f.value("qt_acs").toDouble(), 0.1);
    // The simultaneous flow of the room is worked out from the total of 0.3 and is not the sum of
    // the two below it, which would be 0.19 + 0.1 = 0.29.
    EXPECT_DOUBLE_EQ(f.value("qs").toDouble(), 0.26);
    EXPECT_DOUBLE_EQ(f.value("qs_af").toDouble(), 0.19);
    EXPECT_DOUBLE_EQ(f.value("qs_acs").toDouble(), 0.1);
    EXPECT_EQ(f.value("diametro_derivacion_af").toInt(), 16);
    EXPECT_EQ(f.value("diametro_derivacion_acs").toInt(), 12);
    EXPECT_EQ(f.value("nada").toString(), "o");
    EXPECT_EQ(f.value("equipos").toString(), "D");
    // A new room has no branch length yet; null keeps that apart from a length of 0.
    EXPECT_TRUE(f.value("m_derivacion").isNull());
}

// With no hot water the total equals the cold flow, so both simultaneous flows agree. The missing
// hot diameter stays null as in the catalogue instead of turning into 0.
TEST_F(LocalesFontaBd, NoHotWaterGivesNoHotFlowRatherThanANegativeOne) {
    ASSERT_EQ(guardar_local_fonta(datos(), local(1, 1, "Sin caliente")), "");
    const QSqlRecord f = fila(1);
    EXPECT_EQ(f.value("qt_acs").toDouble(), 0.0);
    EXPECT_EQ(f.value("qs_acs").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(f.value("qs").toDouble(), f.value("qs_af").toDouble());
    EXPECT_TRUE(f.value("diametro_derivacion_acs").isNull());
}

// A stored room stored again with another type takes everything of the new type; the
// branch length written by the next step stays, and the constant columns are reset.
TEST_F(LocalesFontaBd, ChangedTypeReplacesFlowsDiametersAndFixtures) {
    ASSERT_EQ(guardar_local_fonta(datos(), local(1, 1, "Baño tipo 1")), "");
    bd::ejecutar(datos(),
                 "update locales_fonta set m_derivacion = 7.5, cantidad = 3, n_montante = 2");
    LocalFonta l = local(1, 1, "Cocina tipo 2");
    l.distribucion = distribucion_colectores;
    // The snapshot is taken after the direct update above, so it matches the stored row and the
    // save goes through as a change of room 1, leaving a single row.
    ASSERT_EQ(guardar_local_fonta(datos(), l, leida(1)), "");
    EXPECT_EQ(filas(), 1);
    const QSqlRecord f = fila(1);
    // Expected values are read from the catalogue itself, so the test holds if the figures of this
    // type are changed there.
    const QSqlRecord t =
        *bd::primera_fila(datos(), "select * from TipologiaCh where tipo = 'Cocina tipo 2'");
    EXPECT_EQ(f.value("tipo_ch").toString(), "Cocina tipo 2");
    EXPECT_EQ(f.value("distribucion").toString(), "Colectores");
    EXPECT_DOUBLE_EQ(f.value("qt_af").toDouble(), t.value("qt_af").toDouble());
    EXPECT_DOUBLE_EQ(f.value("qt_acs").toDouble(), t.value("qt_acs").toDouble());
    EXPECT_DOUBLE_EQ(f.value("qt").toDouble(),
                     t.value("qt_af").toDouble() + t.value("qt_acs").toDouble());
    EXPECT_EQ(f.value("equipos").toString(), t.value("equipos").toString());
    EXPECT_EQ(f.value("diametro_derivacion_af"), t.value("diametro_derivacion_af"));
    // The length of 7.5 survives, while the 3 and the 2 written above both go back to 1.
    EXPECT_DOUBLE_EQ(f.value("m_derivacion").toDouble(), 7.5);
    EXPECT_EQ(f.value("cantidad").toInt(), 1);
    EXPECT_EQ(f.value("n_montante").toInt(), 1);
}

// The save succeeds and corrects the distribution without a message, so a caller that needs the
// stored value must read it back.
TEST_F(LocalesFontaBd, CollectorsOnATypeWithoutThemAreStoredAsTees) {
    LocalFonta l = local(1, 1, "Baño tipo 4");
    l.distribucion = distribucion_colectores;
    ASSERT_EQ(guardar_local_fonta(datos(), l), "");
    EXPECT_EQ(fila(1).value("distribucion").toString(), "Tes");
}

TEST_F(LocalesFontaBd, RoomsThatCannotBeStoredAreRefusedWithNothingStored) {
    // One room of another project is in place from the start, so the count must stay at 1 after
    // each refusal.
    ASSERT_EQ(guardar_local_fonta(datos(), local(9, 1, "Prueba", "Otro")), "");
    LocalFonta sin_numero = local(1, 1, "Prueba");
    // The number is optional in the structure; a room without one is refused, not stored with a 0.
    sin_numero.local.reset();
    const struct {
        const char* caso;
        LocalFonta l;
        QString mensaje;
        bool guardado = false;
    } casos[] = {
        {"no type", local(1, 1, ""), "Elija el tipo de local antes de guardar el cuarto húmedo."},
        {"type not in the catalogue", local(1, 1, "Sauna"),
         "El tipo de local «Sauna» no está en el catálogo de cuartos húmedos. Elija otro tipo."},
        {"no number", sin_numero,
         "Se deben rellenar todos los datos que se solicitan correctamente."},
        {"another project's room", local(9, 1, "Prueba"), "El local 9 pertenece a otro proyecto.",
         true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Only the last case passes a stored row: it tries to save room 9 of project Otro as if it
        // belonged to P-1.
        EXPECT_EQ(guardar_local_fonta(datos(), c.l, c.guardado ? leida(9) : bd::FilaLeida{}),
                  c.mensaje);
        EXPECT_EQ(filas(), 1);
    }
    EXPECT_EQ(fila(9).value("num_proyecto").toString(), "Otro");
}

// A wet room's number is held by one room of its project: a new room is offered the next
// number free, and a number another room holds is refused naming it. Rooms stored sharing a
// number before keep it.
TEST_F(LocalesFontaBd, ARoomNumberIsHeldByOneRoomOfTheProject) {
    for (long long n = 1; n <= 4; ++n)
        ASSERT_EQ(guardar_local_fonta(datos(), local(n, n, "Prueba")), "");
    ASSERT_EQ(guardar_local_fonta(datos(), local(5, 6, "Prueba", "Otro")), "");
    // The search starts from the number after the one shown and goes up past those taken in the
    // project. With 1 to 4 taken, 1 leads to 2 and on to 5, and 2,5 leads to 4 and then 5. Showing
    // 5 gives 6, because the 6 in use belongs to another project.
    const struct {
        const char* mostrado;
        long long ofrecido;
    } ofertas[] = {{"1", 5}, {"4", 5}, {"", 5}, {"5", 6}, {"2,5", 5}, {"9", 10}};
    for (const auto& o : ofertas)
        EXPECT_EQ(numero_local_nuevo(datos(), "P-1", QString::fromUtf8(o.mostrado)), o.ofrecido)
            << o.mostrado;
    // P-2 has no rooms yet, so the first candidate is free.
    EXPECT_EQ(numero_local_nuevo(datos(), "P-2", "1"), 2);

    const QString ocupado_2 =
        "Ya hay un cuarto húmedo con el número de local 2 en este proyecto. Indique otro número.";
    // The cases run in order on the same rows: id 7 is refused in P-1 first, so it is still unused
    // when the third case stores it in P-2.
    const struct {
        LocalFonta l;
        bool guardado_antes;
        QString motivo;
    } casos[] = {
        {local(7, 2, "Prueba"), false, ocupado_2},
        {local(3, 2, "Prueba"), true, ocupado_2},   // a stored room renumbered onto another
        {local(7, 2, "Prueba", "P-2"), false, ""},  // another project
        {local(4, 4, "Sin caliente"), true, ""},    // a stored room keeps its own
        {local(8, 2.5, "Prueba"), false, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.l.id_local);
        const bd::FilaLeida l = c.guardado_antes ? leida(c.l.id_local) : bd::FilaLeida();
        // The question asked beforehand and the save itself must give the same answer, so a window
        // can warn early with the text the save would return.
        EXPECT_EQ(motivo_numero_ocupado_fonta(datos(), c.l, l), c.motivo);
        EXPECT_EQ(guardar_local_fonta(datos(), c.l, l), c.motivo);
    }
    // Number 2 is held twice, by room 2 of P-1 and by room 7 of P-2; the refused renumbering left
    // room 3 with its 3.
    EXPECT_EQ(bd::valor(datos(), "select count(*) from locales_fonta where local = 2").toInt(), 2);
    EXPECT_EQ(fila(3).value("local").toInt(), 3);

    // Two rooms stored on one number before the rule keep it.
    bd::ejecutar(datos(), "update locales_fonta set local = 1 where id_local = 2");
    // The number is the same as in the row read, so the clash with room 1 does not block changing
    // the type.
    EXPECT_EQ(guardar_local_fonta(datos(), local(2, 1, "Sin caliente"), leida(2)), "");
    EXPECT_EQ(fila(2).value("tipo_ch").toString(), "Sin caliente");
}

// Two programs on one room: a save compares the columns shown as they were read, so
// neither silently undoes the other's change; a room deleted meanwhile is not stored again.
TEST_F(LocalesFontaBd, TwoProgramsNeverOverwriteEachOthersChangeOfARoom) {
    QTemporaryDir otro_usuario;
    const QString b = prueba::otra_instancia(datos(), otro_usuario.path());
    ASSERT_EQ(guardar_local_fonta(datos(), local(1, 1, "Prueba")), "");
    // Both programs read the room before either saves; taking the second snapshot later would hide
    // the conflict.
    const bd::FilaLeida leida_a = leida(1), leida_b = leida(1);

    ASSERT_EQ(guardar_local_fonta(datos(), local(1, 1, "Sin caliente"), leida_a), "");
    // B changes just the number, but its snapshot still says type Prueba while the row now says
    // Sin caliente, so the whole save is rejected and A's values stay.
    EXPECT_THROW(guardar_local_fonta(b, local(1, 2, "Prueba"), leida_b), bd::ErrorConcurrencia);
    EXPECT_EQ(fila(1).value("tipo_ch").toString(), "Sin caliente");
    EXPECT_EQ(fila(1).value("local").toInt(), 1);
    EXPECT_EQ(fila(1).value("equipos").toString(), "I, G");

    // Read again, B's change is stored.
    ASSERT_EQ(guardar_local_fonta(b, local(1, 2, "Sin caliente"), leida(1)), "");
    EXPECT_EQ(fila(1).value("local").toInt(), 2);

    // Saving with a row as read means changing that room, so once it is deleted the save throws
    // instead of inserting it again.
    const bd::FilaLeida antes_de_borrar = leida(1);
    bd::ejecutar(b, "delete from locales_fonta where id_local = 1");
    EXPECT_THROW(guardar_local_fonta(datos(), local(1, 3, "Prueba"), antes_de_borrar),
                 bd::ErrorConcurrencia);
    EXPECT_EQ(filas(), 0);
    // The second connection is closed here, while its temporary directory still exists.
    bd::cerrar_conexion(b);
}

// Two programs each proposing the same id for a new room: both rooms are stored, each
// under an id of its own, and each program learns its room's id.
TEST_F(LocalesFontaBd, NewRoomsOfTwoProgramsUnderOneProposedIdGetAnIdEach) {
    QTemporaryDir otro_usuario;
    const QString b = prueba::otra_instancia(datos(), otro_usuario.path());
    ASSERT_EQ(guardar_local_fonta(datos(), local(3, 1, "Prueba")), "");
    // Highest id 3 gives 4, and the other program gets the same proposal because proposing an id
    // reserves nothing.
    const long long propuesto = siguiente_id_local_fonta(datos());
    ASSERT_EQ(siguiente_id_local_fonta(b), propuesto);

    // Both start at 0, which is no id expected here, so a save that fails to report its id is
    // noticed.
    long long id_a = 0, id_b = 0;
    ASSERT_EQ(guardar_local_fonta(datos(), local(propuesto, 2, "Prueba"), {}, &id_a), "");
    ASSERT_EQ(guardar_local_fonta(b, local(propuesto, 2, "Sin caliente", "P-2"), {}, &id_b), "");
    EXPECT_EQ(id_a, propuesto);
    // The first save takes 4, so the second moves on to 5 instead of failing or replacing the
    // other room. Callers must go on with the id reported, not the one proposed.
    EXPECT_EQ(id_b, propuesto + 1);
    EXPECT_EQ(fila(id_a).value("tipo_ch").toString(), "Prueba");
    EXPECT_EQ(fila(id_a).value("num_proyecto").toString(), "P-1");
    EXPECT_EQ(fila(id_b).value("tipo_ch").toString(), "Sin caliente");
    EXPECT_EQ(fila(id_b).value("num_proyecto").toString(), "P-2");
    EXPECT_EQ(filas(), 3);
    bd::cerrar_conexion(b);
}

// Another user deleted or renumbered the project meanwhile: the new wet room is not
// stored under the number that is no project's any more.
TEST_F(LocalesFontaBd, ANewRoomOfAProjectNoLongerThereIsRefused) {
    bd::ejecutar(datos(), "delete from DatosProyecto where num_proyecto = 'P-1'");
    // Written as a try block because the message carried by the exception is checked too, which a
    // plain EXPECT_THROW would not do.
    try {
        guardar_local_fonta(datos(), local(1, 1, "Prueba"));
        // Reached only if the save did not throw.
        ADD_FAILURE() << "stored";
    } catch (const bd::ErrorBd& e) {
        EXPECT_EQ(e.aviso(), mensaje_proyecto_ausente("P-1"));
    }
    EXPECT_EQ(filas(), 0);
}

// Both projects start with the same value, so an update without its project filter would show up
// in B.
TEST_F(LocalesFontaBd, CalculationChoiceTouchesOnlyTheOpenProject) {
    for (const char* n : {"A", "B"})
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, tipoproyecto) values (?, 'PSR')",
                     {n});
    guardar_tipo_proyecto(datos(), "A", "PFONTA");
    EXPECT_EQ(bd::valor(datos(), "select tipoproyecto from DatosProyecto where num_proyecto = 'A'")
                  .toString(),
              "PFONTA");
    EXPECT_EQ(bd::valor(datos(), "select tipoproyecto from DatosProyecto where num_proyecto = 'B'")
                  .toString(),
              "PSR");
}

// The delivered catalogue: the nineteen types of the window's pictures in their order,
// each with the fixtures its caption counts, the flows summed from the fixtures' minimum
// flows and a connection for every fixture of each water.
TEST_F(LocalesFontaBd, DeliveredTypesAgreeWithTheirFixtures) {
    // Minimum flows of one fixture, cold and hot; a hot flow of 0 marks a fixture without a hot
    // connection.
    struct Aparato {
        double af, acs;
    };
    const std::map<QString, Aparato> aparatos = {
        {"D", {0.20, 0.10}},   {"B", {0.10, 0.065}}, {"I", {0.10, 0}},      {"L", {0.10, 0.065}},
        {"Bñ", {0.30, 0.20}},  {"F", {0.20, 0.10}},  {"LdB", {0.20, 0.15}}, {"Ld", {0.20, 0}},
        {"LjB", {0.15, 0.10}}, {"Lj", {0.15, 0}},    {"Fa", {0.15, 0}},     {"G", {0.15, 0}}};
    const struct {
        const char* tipo;
        int equipos;
    } esperados[] = {{"Baño tipo 1", 6},
                     {"Baño tipo 2", 5},
                     {"Baño tipo 3", 4},
                     {"Baño tipo 4", 3},
                     {"Baño tipo 5", 5},
                     {"Baño tipo 6", 4},
                     {"Baño tipo 7", 3},
                     {"Baño tipo 8", 2},
                     {"Cocina tipo 1", 4},
                     {"Cocina tipo 2", 3},
                     {"Cocina tipo 3", 3},
                     {"Cocina tipo 4", 2},
                     {"Cocina tipo 5", 2},
                     {"Cocina tipo 6", 2},
                     {"Cocina tipo 7", 2},
                     {"Lavadero tipo 1", 2},
                     {"Lavadero tipo 2", 2},
                     {"Grifo para agua fría", 1},
                     {"Grifo para agua fría y agua caliente", 1}};
    const auto tipos = bd::filas(datos(), sql_tipos_ch());
    // Read in the order of insertion and without the two types added by the fixture, so the rows
    // line up one by one with the expected list.
    const auto todos =
        bd::filas(datos(),
                  "select * from TipologiaCh where tipo not in ('Prueba', 'Sin caliente') "
                  "order by rowid");
    // Stops here if the sizes differ, since the loop uses one index for both lists.
    ASSERT_EQ(todos.size(), std::size(esperados));
    EXPECT_EQ(tipos.front().value("tipo").toString(), "Baño tipo 1");
    // Splits an entry into an optional count and a fixture code: 2L would mean two of L, and a
    // bare D counts as one.
    static const QRegularExpression codigo(QStringLiteral("^(\\d*)(\\S+)$"));
    for (std::size_t i = 0; i < todos.size(); ++i) {
        const QSqlRecord& t = todos[i];
        const QString tipo = t.value("tipo").toString();
        SCOPED_TRACE(tipo.toStdString());
        EXPECT_EQ(tipo, QString::fromUtf8(esperados[i].tipo));
        double af = 0, acs = 0;
        int n = 0, tomas_af = 0, tomas_acs = 0;
        for (const QString& e : t.value("equipos").toString().split(", ")) {
            const auto m = codigo.match(e);
            ASSERT_TRUE(m.hasMatch()) << e.toStdString();
            const int veces = m.captured(1).isEmpty() ? 1 : m.captured(1).toInt();
            // An unknown code ends the test with its name; at() below would otherwise throw.
            ASSERT_TRUE(aparatos.count(m.captured(2))) << e.toStdString();
            // Taken as a copy, so the hot flow set for one type below does not reach the map and
            // the types after it.
            Aparato a = aparatos.at(m.captured(2));
            // This type is a single fixture with both waters, so it must count one connection of
            // each, although the table gives its code no hot flow.
            if (tipo == "Grifo para agua fría y agua caliente") a.acs = 0.10;
            af += veces * a.af;
            acs += veces * a.acs;
            n += veces;
            // Every fixture has a cold connection, but only those with a hot flow add a hot one.
            // An entry 2L would add 0.20 cold and 0.13 hot, with two connections of each.
            tomas_af += veces;
            if (a.acs > 0) tomas_acs += veces;
        }
        EXPECT_EQ(n, esperados[i].equipos);
        // Compared with a tolerance because sums of decimal fractions are not exact in binary.
        EXPECT_NEAR(t.value("qt_af").toDouble(), af, 1e-9);
        EXPECT_NEAR(t.value("qt_acs").toDouble(), acs, 1e-9);
        EXPECT_EQ(t.value("tomas_af").toInt(), tomas_af);
        EXPECT_EQ(t.value("tomas_acs").toInt(), tomas_acs);
        // The hot diameter is null exactly when no fixture uses hot water. Comparing with 0 is
        // exact here, as a sum of zeros stays zero.
        EXPECT_EQ(t.value("diametro_derivacion_acs").isNull(), acs == 0);
    }
    const auto edificios = bd::filas(datos(), sql_tipos_edificacion());
    // Stops before front() is called on a list that might be empty.
    ASSERT_GE(edificios.size(), 2u);
    EXPECT_EQ(edificios.front().value("tipo").toString(), "Vivienda unifamiliar");
}

}  // namespace
}  // namespace calvidro
