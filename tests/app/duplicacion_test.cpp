/*
 * Checks two kinds of copy in a project database: a whole project under a new number, and rooms
 * multiplied inside one project. The fixture writes source rows with plain SQL, a test calls the
 * duplicacion functions, and rows are read back as text without the columns a copy is meant to
 * change. The ids written at the start decide the ids expected later, because new ones run on from
 * the highest in use. Refused and failing calls are judged by snapshots of the tables taken before
 * and after. A last test reads typed copy counts without a database.
 */
#include "app/duplicacion.h"

#include <gtest/gtest.h>

#include <QSqlRecord>

#include "data/bd.h"
#include "support/entorno.h"

// GoogleTest finds PrintTo by argument-dependent lookup, so this overload has to sit in QString's
// own namespace, the global one. With it a failed comparison shows readable text instead of a
// generic dump of the characters.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

using duplicacion::Datos;
using duplicacion::Rechazo;

// Handed to the copy as its date, so the expected text 2025-02-14 doesn't depend on the day the
// tests run.
const QDate hoy(2025, 2, 14);

// The extended-load inputs' fields, as the copy must carry them.
QStringList campos_cargas() {
    // The fixture uses the length of this list, not the names: it gives the number of values to
    // insert into Cargas_Local after the id. Adding a field here without a matching column in the
    // table, or the reverse, makes that insert fail.
    QStringList r;
    // Four walls with 11 fields make 44 entries, and the 13 fields below bring the list to 57.
    // Wall 1 comes first, so index 5 is ventana_muro1.
    for (int n = 1; n <= 4; ++n)
        for (const char* c :
             {"muro%1", "tipo_muro%1", "sup_muro%1", "l_muro%1", "k_muro%1", "ventana_muro%1",
              "tipo_vmuro%1", "sup_vmuro%1", "tlocalcont_muro%1", "orientacion_m%1", "suplem_m%1"})
            r << QString(c).arg(n);
    r << "pavimento"
      << "r_pavimento"
      << "tipo_techo"
      << "sup_techo"
      << "localsuperior"
      << "claraboya"
      << "k_claraboya"
      << "sup_claraboya"
      << "temp_suelo"
      << "tipo_suelo"
      << "sup_suelo"
      << "localinferior"
      << "renovaciones";
    return r;
}

// Fixture with writers for the rows of a project and readers that turn rows into text. The writers
// don't check links between tables, so a test can build a circuit whose room belongs to another
// project or doesn't exist.
class Duplicacion : public prueba::ConBaseDeDatos {
  protected:
    // Values go in by position, so this insert depends on the number and order of the columns of
    // DatosProyecto. A default QVariant binds as Null, which is how tests store a project without
    // a method or a date. metodo decides whether extended inputs are copied: the tests expect them
    // for 2 and not for 1, 3 or Null.
    void proyecto(const QString& num, const QString& tipo, QVariant metodo,
                  QVariant fecha = "2024-03-10") {
        bd::ejecutar(datos(),
                     "insert into DatosProyecto values (?, ?, ?, ?, 'Madrid', 'Notas', 1, 0, 3, "
                     "'ZORV PLACA LISA 25', 45, 'Tubo ZORV PE-Xc 16mm.', ?, 200, 1, 'Ana', 'n1', "
                     "'n2', 'n3', ?, 0, 0, 110, 90, 200, NULL, NULL, NULL)",
                     {num, fecha, "Ref " + num, "Cliente " + num, metodo, tipo});
    }
    // id is id_local, numbered across all projects, while numero is the room's number on its
    // floor, so two rooms may both be number 1 if planta differs. A default QVariant as w_manual
    // leaves the hand-typed load Null.
    void local(const QString& num, int id, int planta, int numero, QVariant w_manual = 850.5) {
        bd::ejecutar(
            datos(),
            "insert into Locales values (?, ?, ?, ?, ?, 'Dormitorio', '0', 20, 3.16, "
            "3.16, 10, 2.5, 25, 'x', 'Parquet', 0.05, 4.5, ?, 15, 38.5, 2, 3, 1.5, NULL, NULL)",
            {num, id, planta, numero, QString("Local %1").arg(id), w_manual});
    }
    // The arguments are not in column order: the bound list puts the mark and the room before the
    // circuit id. num isn't compared with the room's project, which lets tests write circuits that
    // point outside their own.
    void circuito(const QString& num, int id_circuito, int id_local, int n, const QString& anular,
                  int anulado, const QString& unido) {
        bd::ejecutar(datos(),
                     "insert into DatosSR_Local values (?, ?, ?, 0, 1, ?, 'Salón', ?, 15, 12.5, "
                     "4, 2, 95.5, 1200, 140, 1300, 150, 120.5, -3, 27.5, 9.1, 'Tubo ZORV PE-Xc "
                     "16mm.', 45, 1, ?, ?, 30.5, 'ZORV PLACA LISA 25', 0, 1, 10, 0, 'Parquet', 0.05, "
                     "'Dormitorio', 20, 0, 4.5, 0, NULL, NULL, NULL, 'Tubo ZORV PE-Xc 16mm.', "
                     "'ZORV PLACA LISA 25', 'Madrid', 45, 1200, 1, 3, 1, 4.5, 7)",
                     {num, anular, id_local, n, id_circuito, anulado, unido});
    }
    // Neighbouring fields get different values, so a copy with two columns swapped would not
    // compare equal. With base 100 the fields run from 100 to 156 and with base 200 from 200 to
    // 256, so the inputs of rooms 10 and 12 can't be mistaken for one another.
    void cargas(int id_local, double base) {
        QStringList marcas;
        QVariantList v{id_local};
        // Adds one placeholder per field. The id has its own in the statement below, matching the
        // first entry of v.
        for (int i = 0; i < campos_cargas().size(); ++i) {
            marcas << "?";
            v << (i == 5 ? QVariant() : QVariant(base + i));  // a Null travels as a Null
        }
        bd::ejecutar(datos(), "insert into Cargas_Local values (?, " + marcas.join(", ") + ")", v);
    }
    // Puts no unique constraint on id_presupuesto, because the lines of one budget share it.
    void crear_presupuestos() {
        bd::ejecutar(datos(),
                     "create table if not exists Presupuestos (id_presupuesto INTEGER, "
                     "num_proyecto TEXT, pos "
                     "REAL, referencia_material TEXT, material TEXT, cantidad REAL, un_venta "
                     "TEXT, precio_un REAL, total_pvp REAL, variante TEXT, texto_dto TEXT, dto "
                     "REAL)");
    }
    // The line total is worked out here rather than passed in: 3 units at 1.25 give 3.75, and 40
    // at 0.35 give 14.
    void linea(int id, const QString& num, int pos, double cantidad, double precio) {
        bd::ejecutar(datos(),
                     "insert into Presupuestos values (?, ?, ?, '581729002144', 'Grapa', ?, "
                     "'ud', ?, ?, 'B', 'Dto. instalador', 5)",
                     {id, num, pos, cantidad, precio, cantidad * precio});
    }

    // Source "A" (extended method): rooms 10 and 12 on different floors with the same
    // room number and circuits, room 11 never designed; its inputs for rooms 10 and 12.
    // Another project "B" holds the highest ids of every table.
    void fuente_completa(QVariant metodo = 2) {
        crear_presupuestos();
        proyecto("A", "PSR", metodo);
        local("A", 10, 0, 1);
        local("A", 11, 0, 2, QVariant());
        local("A", 12, 1, 1);
        // Insertion order, id order and room order all differ for these three circuits. Sorted by
        // room and then by circuit number the sequence is 4, 5, 3, so a copy that followed ids or
        // insertion order would hand out different new ids.
        circuito("A", 3, 12, 1, " ", 1, "");
        circuito("A", 5, 10, 2, "*", 0, "B");
        circuito("A", 4, 10, 1, " ", 1, "A");
        cargas(10, 100);
        cargas(12, 200);
        // Both lines carry id 7, and the later position is written first, so insertion order
        // doesn't match pos.
        linea(7, "A", 20, 3, 1.25);
        linea(7, "A", 10, 40, 0.35);
        // B's room 20, circuit 40 and budget 9 set the starting points: a copy of A gets rooms
        // from 21, circuits from 41 and budget 10.
        proyecto("B", "PSR", 1);
        local("B", 20, 0, 1);
        circuito("B", 40, 20, 1, " ", 1, "");
        linea(9, "B", 10, 1, 1);
    }

    int cuenta(const QString& sql, const QVariantList& v = {}) {
        return bd::valor(datos(), sql, v).toInt();
    }
    // Every row of the tables a copy may touch, as text, for before/after comparisons.
    QStringList todo() {
        QStringList r;
        for (const char* t : {"DatosProyecto", "Locales", "DatosSR_Local", "Cargas_Local",
                              "Presupuestos", "Temporal"}) {
            // A table that isn't there adds no rows, instead of making the select fail.
            if (!bd::existe_tabla(datos(), t)) continue;
            // Snapshots are compared as lists, so the rows need a fixed order, and SQL promises
            // none without "order by".
            for (const QSqlRecord& f :
                 bd::filas(datos(), QString("select * from %1 order by rowid").arg(t))) {
                QStringList v;
                // Null is spelled out because toString would turn it into the same text as an
                // empty string, and the two have to count as different.
                for (int i = 0; i < f.count(); ++i)
                    v << (f.isNull(i) ? "NULL" : f.value(i).toString());
                // The table name in front keeps equal-looking rows of two tables apart when a test
                // searches the list.
                r << QString(t) + ": " + v.join("|");
            }
        }
        return r;
    }
    // A row without the columns named.
    QStringList sin(const QSqlRecord& f, const QStringList& fuera) {
        // Column names go into the text with the values, so a mismatch shows which column differs.
        // Excluded names match in any case, as SQL column names do.
        QStringList r;
        for (int i = 0; i < f.count(); ++i)
            if (!fuera.contains(f.fieldName(i), Qt::CaseInsensitive))
                r << f.fieldName(i) + "=" + (f.isNull(i) ? "NULL" : f.value(i).toString());
        return r;
    }
    // Expects a row but can't stop the test, since fatal ASSERT macros need a function that
    // returns void. When there is no row it records the failure and hands back an empty record,
    // whose value() calls give invalid variants.
    QSqlRecord fila(const QString& sql, const QVariantList& v) {
        auto f = bd::primera_fila(datos(), sql, v);
        EXPECT_TRUE(f.has_value()) << sql.toStdString();
        return f.value_or(QSqlRecord());
    }
};

// Rooms 10, 11 and 12 have to come out as 21, 22 and 23, and circuits 4, 5 and 3 as 41, 42 and 43.
// The choice locales_y_circuitos also brings the extended inputs, as A's method is 2, and leaves
// the budget behind.
TEST_F(Duplicacion, CopiaCompletaLlevaElDisenoEnteroConIdsNuevosYEnlazados) {
    fuente_completa();
    const QStringList antes = todo();
    std::vector<int> progreso;
    const auto r = duplicacion::duplicar_proyecto(datos(), "A", "A-2", Datos::locales_y_circuitos,
                                                  hoy, [&](int p) { progreso.push_back(p); });

    // The record: every field of the source, with the new number and the day's date.
    const QStringList otros = {"num_proyecto", "fecha"};
    // The same columns are dropped from both rows, so all the others have to match, Nulls
    // included.
    EXPECT_EQ(sin(fila("select * from DatosProyecto where num_proyecto = ?", {"A-2"}), otros),
              sin(fila("select * from DatosProyecto where num_proyecto = ?", {"A"}), otros));
    EXPECT_EQ(
        bd::valor(datos(), "select fecha from DatosProyecto where num_proyecto = 'A-2'").toString(),
        "2025-02-14");

    // Rooms above every id in use, consecutive, every field copied.
    EXPECT_EQ(r.id_local_inicio, 20);
    const std::vector<std::pair<long long, long long>> esperados = {{10, 21}, {11, 22}, {12, 23}};
    EXPECT_EQ(r.locales, esperados);
    for (const auto& [fuente, copia] : esperados)
        EXPECT_EQ(sin(fila("select * from Locales where id_local = ?", {copia}),
                      {"num_proyecto", "id_local"}),
                  sin(fila("select * from Locales where id_local = ?", {fuente}),
                      {"num_proyecto", "id_local"}));
    EXPECT_EQ(cuenta("select count(*) from Locales where num_proyecto = 'A-2'"), 3);

    // Circuits by room and circuit number, ids after the highest of any project, each on
    // the copy of its own room, annulled and united marks kept, no board name.
    EXPECT_EQ(r.circuitos, 3);
    struct Circ {
        int fuente, id, id_local;
    };
    // Each entry holds the source circuit, its copy's id and the room that copy must hang from.
    // Circuits 4 and 5 sat in room 10, now 21, and circuit 3 in room 12, now 23.
    for (const Circ& c : {Circ{4, 41, 21}, Circ{5, 42, 21}, Circ{3, 43, 23}}) {
        const QSqlRecord n = fila("select * from DatosSR_Local where id_circuito = ?", {c.id});
        EXPECT_EQ(n.value("num_proyecto").toString(), "A-2");
        EXPECT_EQ(n.value("id_local").toInt(), c.id_local);
        EXPECT_TRUE(n.isNull("tipo_placa"));
        const QStringList fuera = {"num_proyecto", "id_local", "id_circuito", "tipo_placa"};
        EXPECT_EQ(
            sin(n, fuera),
            sin(fila("select * from DatosSR_Local where id_circuito = ?", {c.fuente}), fuera));
    }
    // Circuit 42 is the copy of 5, written with "*", 0 and "B", which joined give "*0B". In SQL a
    // Null operand makes the whole concatenation Null, so a mark lost as Null would fail here too.
    EXPECT_EQ(bd::valor(datos(),
                        "select anular_unir || anulado || cto_unido from DatosSR_Local "
                        "where id_circuito = 42")
                  .toString(),
              "*0B");

    // Extended inputs of the rooms that had them, Null included, under the copies' ids.
    EXPECT_EQ(r.cargas, 2);
    // Room 22 copies room 11, which had no row of extended inputs, so none may be made up for it.
    EXPECT_EQ(cuenta("select count(*) from Cargas_Local where id_local = 22"), 0);
    for (auto [fuente, copia] : {std::pair{10, 21}, std::pair{12, 23}})
        EXPECT_EQ(
            sin(fila("select * from Cargas_Local where id_local = ?", {copia}), {"id_local"}),
            sin(fila("select * from Cargas_Local where id_local = ?", {fuente}), {"id_local"}));
    // The Null that cargas() puts at index 5 must arrive as Null, not as 0 or empty text.
    EXPECT_TRUE(fila("select * from Cargas_Local where id_local = 21", {}).isNull("ventana_muro1"));

    // The budget goes only with the choice that is never offered.
    EXPECT_EQ(cuenta("select count(*) from Presupuestos where num_proyecto = 'A-2'"), 0);

    // The source and every other row as they were; the progress ends full.
    QStringList despues = todo();
    // Takes out the rows that weren't there before, which are the copy's. A source row that had
    // been altered would go as well, leaving the list shorter than the first snapshot, so the
    // comparison catches changes as well as deletions.
    despues.erase(std::remove_if(despues.begin(), despues.end(),
                                 [&](const QString& s) { return !antes.contains(s); }),
                  despues.end());
    EXPECT_EQ(despues, antes);
    // Has to be an ASSERT, because calling back() on an empty vector is undefined.
    ASSERT_FALSE(progreso.empty());
    EXPECT_EQ(progreso.back(), 100);
}

// The reduced choice copies the identifying fields of the project and its rooms. Settings such as
// tipo_placa or evoh come out Null in the new record, and circuits, extended inputs and budget
// lines stay behind.
TEST_F(Duplicacion, CopiaReducidaSoloLlevaIdentidadYLocales) {
    fuente_completa();
    const QStringList antes = todo();
    const auto r = duplicacion::duplicar_proyecto(datos(), "A", "A-R", Datos::locales, hoy);

    const QSqlRecord n = fila("select * from DatosProyecto where num_proyecto = ?", {"A-R"});
    for (const char* c :
         {"referencia", "cliente", "situacion", "observaciones", "proyectista", "tipoproyecto"})
        EXPECT_EQ(n.value(c),
                  fila("select * from DatosProyecto where num_proyecto = 'A'", {}).value(c))
            << c;
    // Null is what these columns must hold, so a copy that wrote 0 or an empty text would fail.
    for (const char* c :
         {"aislada", "acristalada", "orientacion", "tipo_placa", "temp_impulsion_proy",
          "tipo_tubo_proy", "tipo_calculo_cargas", "tipo_rollo_tubo", "evoh", "nota_presup1",
          "nota_presup2", "nota_presup3"})
        EXPECT_TRUE(n.isNull(c)) << c;
    EXPECT_EQ(n.value("fecha").toString(), "2025-02-14");

    // Rooms without the hand-typed load, everything else as in the source.
    ASSERT_EQ(r.locales.size(), 3u);
    for (const auto& [fuente, copia] : r.locales) {
        const QSqlRecord c = fila("select * from Locales where id_local = ?", {copia});
        EXPECT_TRUE(c.isNull("w_manual"));
        const QStringList fuera = {"num_proyecto", "id_local", "w_manual"};
        EXPECT_EQ(sin(c, fuera),
                  sin(fila("select * from Locales where id_local = ?", {fuente}), fuera));
    }
    EXPECT_EQ(r.circuitos + r.cargas + r.lineas_presupuesto, 0);
    EXPECT_EQ(cuenta("select count(*) from DatosSR_Local where num_proyecto = 'A-R'"), 0);
    // The source's inputs belong to rooms 10 and 12, so a row above 20 could come only from a
    // copied room.
    EXPECT_EQ(cuenta("select count(*) from Cargas_Local where id_local > 20"), 0);
    EXPECT_EQ(todo().size(), antes.size() + 4);
}

// Both lines of budget 7 must land under one new id. B's budget 9 is the highest in use, so that
// id is 10; a new id for each line would give two ids and fail the distinct count.
TEST_F(Duplicacion, ConPresupuestoUnSoloIdNuevoYLasLineasComoEran) {
    fuente_completa();
    const auto r = duplicacion::duplicar_proyecto(datos(), "A", "A-P", Datos::todo, hoy);
    EXPECT_EQ(r.circuitos, 3);
    EXPECT_EQ(r.lineas_presupuesto, 2);
    EXPECT_EQ(r.id_presupuesto, 10);
    EXPECT_EQ(
        cuenta(
            "select count(distinct id_presupuesto) from Presupuestos where num_proyecto = 'A-P'"),
        1);
    // The two lines share their budget id, so pos is what pairs a copied line with its source.
    for (int pos : {10, 20}) {
        const QStringList fuera = {"id_presupuesto", "num_proyecto"};
        const QSqlRecord c =
            fila("select * from Presupuestos where num_proyecto = 'A-P' and pos = ?", {pos});
        EXPECT_EQ(c.value("id_presupuesto").toInt(), 10);
        EXPECT_EQ(
            sin(c, fuera),
            sin(fila("select * from Presupuestos where num_proyecto = 'A' and pos = ?", {pos}),
                fuera));
    }
}

TEST_F(Duplicacion, SinMetodoExtendidoNoSeCopianEntradasExtendidas) {
    // With method 1, 3 or Null the source still has its rows in Cargas_Local, and the copy must
    // pass them over.
    for (QVariant metodo : {QVariant(1), QVariant(3), QVariant()}) {
        SCOPED_TRACE(metodo.toString().toStdString());
        // The rounds share one database, so the tables are emptied before the source is written
        // again with the same ids. Presupuestos can be dropped whole because fuente_completa
        // creates it.
        bd::ejecutar(datos(), "delete from Cargas_Local");
        bd::ejecutar(datos(), "drop table if exists Presupuestos");
        bd::ejecutar(datos(), "delete from DatosProyecto");
        bd::ejecutar(datos(), "delete from Locales");
        bd::ejecutar(datos(), "delete from DatosSR_Local");
        fuente_completa(metodo);
        const auto r =
            duplicacion::duplicar_proyecto(datos(), "A", "A-2", Datos::locales_y_circuitos, hoy);
        EXPECT_EQ(r.cargas, 0);
        EXPECT_EQ(r.circuitos, 3);
        // These two rows are the source's own, for rooms 10 and 12. The count below is 2 although
        // three rooms were copied, because room 11 has a Null load.
        EXPECT_EQ(cuenta("select count(*) from Cargas_Local"), 2);
        // The hand-typed loads travel in the rooms.
        EXPECT_EQ(
            cuenta("select count(*) from Locales where num_proyecto = 'A-2' and w_manual = 850.5"),
            2);
    }
}

TEST_F(Duplicacion, SinLasTablasDeOtrosPasosLaCopiaSigue) {
    proyecto("A", "PSR", 2);
    local("A", 1, 0, 1);
    circuito("A", 1, 1, 1, " ", 1, "");
    // Asks for everything from a project with neither extended inputs nor a budget. Rooms and
    // circuits must still be copied, with zeros reported for the rest instead of an error.
    const auto r = duplicacion::duplicar_proyecto(datos(), "A", "A-2", Datos::todo, hoy);
    EXPECT_EQ(r.locales.size(), 1u);
    EXPECT_EQ(r.circuitos, 1);
    EXPECT_EQ(r.cargas + r.lineas_presupuesto, 0);
}

TEST_F(Duplicacion, IdsDeLocalesNuevos) {
    // A project without rooms on an empty table: the record alone, base 0.
    proyecto("V1", "V", QVariant());
    auto r = duplicacion::duplicar_proyecto(datos(), "V1", "V2", Datos::locales_y_circuitos, hoy);
    EXPECT_EQ(r.id_local_inicio, 0);
    EXPECT_TRUE(r.locales.empty());
    EXPECT_EQ(cuenta("select count(*) from DatosProyecto where num_proyecto = 'V2'"), 1);

    // The first room of an empty table gets 1; ids of rooms deleted but still named by
    // a circuit are never given again.
    proyecto("A", "PSR", 1);
    local("A", 1, 0, 1);
    local("A", 2, 0, 2);
    r = duplicacion::duplicar_proyecto(datos(), "A", "A-2", Datos::locales, hoy);
    // Rooms 1 and 2 are in use, so their copies take 3 and 4.
    EXPECT_EQ(r.locales.front().second, 3);
    // Project Z has neither a record nor a room 99; the id_local in the circuit is enough to
    // reserve that number.
    circuito("Z", 1, 99, 1, " ", 1, "");
    r = duplicacion::duplicar_proyecto(datos(), "A", "A-3", Datos::locales, hoy);
    // Rooms 1 to 4 exist by now, but the circuit raises the start to 99, so the two copies become
    // 100 and 101.
    EXPECT_EQ(r.id_local_inicio, 99);
    EXPECT_EQ(r.locales.back().second, 101);
    // Two copies one after the other are independent.
    EXPECT_EQ(cuenta("select count(*) from Locales where num_proyecto in ('A-2', 'A-3')"), 4);
}

// A copied circuit has to point to the copy of its room, so one whose room isn't among the
// project's rooms has nothing to hang from. Of A's three circuits, only the first qualifies.
TEST_F(Duplicacion, CircuitoSinLocalEnElProyectoNoPasaALaCopia) {
    proyecto("A", "PSR", 1);
    local("A", 1, 0, 1);
    local("B", 2, 0, 1);
    circuito("A", 1, 1, 1, " ", 1, "");
    circuito("A", 2, 2, 1, " ", 1, "");   // its room belongs to another project
    circuito("A", 3, 77, 1, " ", 1, "");  // its room is gone
    const auto r =
        duplicacion::duplicar_proyecto(datos(), "A", "A-2", Datos::locales_y_circuitos, hoy);
    EXPECT_EQ(r.circuitos, 1);
    // Looks for copied circuits attached to a room outside the copy.
    EXPECT_EQ(
        cuenta("select count(*) from DatosSR_Local where num_proyecto = 'A-2' and id_local not in "
               "(select id_local from Locales where num_proyecto = 'A-2')"),
        0);
}

// A refusal has to carry the same reason by both routes: comprobar_copia returns it, and
// duplicar_proyecto throws CopiaRechazada with it. The number "0" is refused just like an empty
// one.
TEST_F(Duplicacion, NumerosRechazadosNoEscribenNada) {
    proyecto("A", "PSR", 1);
    local("A", 1, 0, 1);
    proyecto("B", "PSR", 1);
    proyecto("SinFecha", "PSR", 1, QVariant());
    // The type PFONTA is what rules this project out as a source; the target N used with it is
    // free.
    proyecto("F", "PFONTA", QVariant());
    struct Caso {
        QString origen, destino;
        Rechazo rechazo;
    };
    const std::vector<Caso> casos = {
        {"A", "A", Rechazo::numero_existente},
        {"A", "B", Rechazo::numero_existente},
        {"A", "SinFecha", Rechazo::numero_existente},  // the number is the table's key
        {"A", "b", Rechazo::numero_existente},         // whatever its case
        {"A", " B  ", Rechazo::numero_existente},      // or its spaces
        {"A", "", Rechazo::numero_vacio},
        {"A", "0", Rechazo::numero_vacio},
        {"Borrado", "N", Rechazo::origen_inexistente},
        {"F", "N", Rechazo::origen_fontaneria},
    };
    // Taken once for all the cases: none of them may write anything, so the same snapshot has to
    // fit after each.
    const QStringList antes = todo();
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.origen + " -> " + c.destino).toStdString());
        EXPECT_EQ(duplicacion::comprobar_copia(datos(), c.origen, c.destino), c.rechazo);
        try {
            duplicacion::duplicar_proyecto(datos(), c.origen, c.destino, Datos::locales_y_circuitos,
                                           hoy);
            // Reached only when nothing was thrown, so a copy that goes through can't pass
            // unnoticed.
            ADD_FAILURE() << "copied";
        } catch (const duplicacion::CopiaRechazada& e) {
            EXPECT_EQ(e.rechazo(), c.rechazo);
        }
        EXPECT_EQ(todo(), antes);
    }
    EXPECT_EQ(duplicacion::mensaje_rechazo(Rechazo::numero_existente),
              "El número de proyecto elegido ya existe, indique otro.");
}

TEST_F(Duplicacion, NumerosConApostrofoOPorcentajeSonTextoComoCualquiera) {
    proyecto("O'Neil 5%", "PSR", 1);
    local("O'Neil 5%", 1, 0, 1);
    // Both numbers hold an apostrophe, which would end an SQL literal early if pasted into a
    // statement, and the new one also has % and _, the wildcards of LIKE. They have to be stored
    // and found as ordinary characters.
    duplicacion::duplicar_proyecto(datos(), "O'Neil 5%", "D'Or_100%", Datos::locales, hoy);
    EXPECT_EQ(cuenta("select count(*) from Locales where num_proyecto = ?", {"D'Or_100%"}), 1);
    EXPECT_EQ(duplicacion::comprobar_copia(datos(), "O'Neil 5%", "D'Or_100%"),
              Rechazo::numero_existente);
}

// The copy's number is stored as it is checked: no spaces at its ends, inner runs as one.
TEST_F(Duplicacion, ElNumeroDeLaCopiaSeGuardaSinEspaciosSobrantes) {
    proyecto("A", "PSR", 1);
    local("A", 1, 0, 1);
    duplicacion::duplicar_proyecto(datos(), "A", "  A   copia ", Datos::locales, hoy);
    // The record and its rooms are linked by num_proyecto, so both must hold the tidied number: "
    // A   copia " becomes "A copia".
    EXPECT_EQ(cuenta("select count(*) from DatosProyecto where num_proyecto = ?", {"A copia"}), 1);
    EXPECT_EQ(cuenta("select count(*) from Locales where num_proyecto = ?", {"A copia"}), 1);
}

TEST_F(Duplicacion, UnFalloAMitadNoDejaNadaCopiado) {
    fuente_completa();
    // The circuits are written after the record, the rooms and their inputs.
    bd::ejecutar(
        datos(),
        "create trigger falla before insert on DatosSR_Local when new.num_proyecto = 'A-2' "
        "begin select raise(abort, 'disco lleno'); end");
    const QStringList antes = todo();
    // In SQLite raise(abort) undoes just the failing statement. The record, rooms and inputs
    // written earlier disappear only if the whole copy is one transaction that gets rolled back.
    EXPECT_THROW(duplicacion::duplicar_proyecto(datos(), "A", "A-2", Datos::todo, hoy),
                 bd::ErrorBd);
    EXPECT_EQ(todo(), antes);

    // The connection is left usable: the same copy goes through once the cause is gone.
    bd::ejecutar(datos(), "drop trigger falla");
    const auto r = duplicacion::duplicar_proyecto(datos(), "A", "A-2", Datos::todo, hoy);
    // Still 21, so the failed attempt used up no ids.
    EXPECT_EQ(r.locales.front().second, 21);
    EXPECT_EQ(r.circuitos, 3);
}

// ---- Room multiplication ----

class Multiplicacion : public Duplicacion {
  protected:
    // Project "M": rooms on two floors, the newest one numbered 5.
    void cuatro_locales() {
        // Floor 0 ends at number 2, floor 1 at number 5, and the ids at 4, so the first copies
        // take ids from 5 and numbers 3 and 6. The circuit on room 1 lets a test see that
        // multiplying leaves circuits alone.
        proyecto("M", "PSR", 2);
        local("M", 1, 0, 1);
        local("M", 2, 0, 2);
        local("M", 3, 1, 4);
        local("M", 4, 1, 5);
        circuito("M", 1, 1, 1, " ", 1, "");
    }
    // Keeps the order of ids, so the expected lists also check which copy got which number.
    QList<QPair<int, int>> plantas_y_numeros(const std::vector<long long>& ids) {
        QList<QPair<int, int>> r;
        for (long long id : ids) {
            const QSqlRecord f = fila("select planta, local from Locales where id_local = ?", {id});
            r << qMakePair(f.value(0).toInt(), f.value(1).toInt());
        }
        return r;
    }
};

// Copies are made in rounds: the four rooms once, then again, three times over. The twelve new
// rooms take ids 5 to 16, and numbering carries on between rounds, from 3 to 8 on floor 0 and from
// 6 to 11 on floor 1.
TEST_F(Multiplicacion, TresCopiasDeCuatroLocales) {
    cuatro_locales();
    const auto fuentes = duplicacion::locales_a_multiplicar(datos(), "M");
    ASSERT_EQ(fuentes.size(), 4u);
    std::vector<int> progreso;
    const auto nuevos = duplicacion::multiplicar_locales(datos(), "M", fuentes, 3,
                                                         [&](int p) { progreso.push_back(p); });
    ASSERT_EQ(nuevos.size(), 12u);
    for (size_t i = 0; i < nuevos.size(); ++i) EXPECT_EQ(nuevos[i], 5 + static_cast<long long>(i));
    // Each copy keeps its source's floor and runs on after that floor's highest number.
    EXPECT_EQ(plantas_y_numeros(nuevos), (QList<QPair<int, int>>{{0, 3},
                                                                 {0, 4},
                                                                 {1, 6},
                                                                 {1, 7},
                                                                 {0, 5},
                                                                 {0, 6},
                                                                 {1, 8},
                                                                 {1, 9},
                                                                 {0, 7},
                                                                 {0, 8},
                                                                 {1, 10},
                                                                 {1, 11}}));

    for (long long id : nuevos) {
        const QSqlRecord c = fila("select * from Locales where id_local = ?", {id});
        EXPECT_EQ(c.value("num_proyecto").toString(), "M");
        EXPECT_TRUE(c.isNull("w_manual"));
        // New ids start at 5 and go through the four sources in order, so id 10 gives (10 - 5) % 4
        // = 1, the second source, room 2.
        const long long fuente = fuentes[(id - 5) % 4];
        const QStringList fuera = {"id_local", "local", "w_manual"};
        EXPECT_EQ(sin(c, fuera),
                  sin(fila("select * from Locales where id_local = ?", {fuente}), fuera));
    }
    EXPECT_EQ(cuenta("select count(*) from DatosSR_Local"), 1);
    EXPECT_EQ(cuenta("select count(*) from DatosProyecto"), 1);
    EXPECT_EQ(progreso.back(), 100);
}

// Ids and room numbers have different scopes. Room 50 pushes the new ids to 51 and up although it
// is another project's, while its number 30 has no bearing on M, whose floor 0 goes on from 2 to
// 3.
TEST_F(Multiplicacion, LaNumeracionSigueALaPlantaDelProyectoNoAOtroProyecto) {
    cuatro_locales();
    proyecto("Otro", "PSR", 1);
    local("Otro", 50, 0, 30);  // a newer room of another project, on floor 0
    const auto nuevos = duplicacion::multiplicar_locales(
        datos(), "M", duplicacion::locales_a_multiplicar(datos(), "M"), 1);
    EXPECT_EQ(nuevos, (std::vector<long long>{51, 52, 53, 54}));
    EXPECT_EQ(plantas_y_numeros(nuevos), (QList<QPair<int, int>>{{0, 3}, {0, 4}, {1, 6}, {1, 7}}));
}

// Rooms typed floor by floor, or in any order and with gaps: every copy takes the number
// after its own floor's highest, so no floor holds a number twice.
TEST_F(Multiplicacion, CadaCopiaTomaElSiguienteNumeroLibreDeSuPlanta) {
    using Locales = QList<QPair<int, int>>;
    // In the second case floor 1 starts from 5 and floor 0 from 2. Round one gives 6, 3 and 7, and
    // round two 8, 4 and 9; the gap between 1 and 5 on floor 1 is not filled.
    const struct {
        const char* caso;
        Locales locales;  // (floor, number) in the order they were created
        int copias;
        Locales copias_esperadas;
    } casos[] = {
        {"planta por planta",
         {{0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 2}},
         1,
         {{0, 4}, {0, 5}, {0, 6}, {1, 3}, {1, 4}}},
        {"en desorden y con huecos",
         {{1, 5}, {0, 2}, {1, 1}},
         2,
         {{1, 6}, {0, 3}, {1, 7}, {1, 8}, {0, 4}, {1, 9}}},
        {"una planta negativa", {{-1, 7}, {0, 1}}, 1, {{-1, 8}, {0, 2}}},
    };
    // Runs on through the cases, because their projects share one Locales table and its room ids.
    int id = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString num = QString::fromUtf8(c.caso);
        proyecto(num, "PSR", 1);
        for (const auto& [planta, numero] : c.locales) local(num, ++id, planta, numero);
        const auto nuevos = duplicacion::multiplicar_locales(
            datos(), num, duplicacion::locales_a_multiplicar(datos(), num), c.copias);
        // Counts the rooms the call created as well. After the first case, 5 typed rooms and 5
        // copies leave id at 10, so the next typed room is 11.
        id += static_cast<int>(nuevos.size());
        EXPECT_EQ(plantas_y_numeros(nuevos), c.copias_esperadas);
        // The inner query gives one row for each floor and number held by more than one room, so 0
        // means no duplicates.
        EXPECT_EQ(cuenta("select count(*) from (select 1 from Locales where num_proyecto = ? "
                         "group by planta, local having count(*) > 1)",
                         {num}),
                  0);
    }
}

TEST_F(Multiplicacion, ProyectoSinLocalesNoAnadeNada) {
    proyecto("M", "PSR", 1);
    const auto fuentes = duplicacion::locales_a_multiplicar(datos(), "M");
    EXPECT_TRUE(fuentes.empty());
    // Three copies of an empty list is a valid request that returns an empty list, not an error.
    EXPECT_TRUE(duplicacion::multiplicar_locales(datos(), "M", fuentes, 3).empty());
    EXPECT_EQ(cuenta("select count(*) from Locales"), 0);
}

TEST_F(Multiplicacion, UnFalloNoDejaLocalesAMedias) {
    cuatro_locales();
    // Number 10 falls to the eleventh of the twelve copies, in the third round, so the call fails
    // well after its first room and has to take back what it wrote.
    bd::ejecutar(datos(),
                 "create trigger falla before insert on Locales when new.local = 10 "
                 "begin select raise(abort, 'disco lleno'); end");
    const QStringList antes = todo();
    EXPECT_THROW(duplicacion::multiplicar_locales(
                     datos(), "M", duplicacion::locales_a_multiplicar(datos(), "M"), 3),
                 bd::ErrorBd);
    EXPECT_EQ(todo(), antes);
}

// The copies carry their room's extended-load inputs, so they load like their room.
TEST_F(Multiplicacion, CadaCopiaLlevaLasEntradasAmpliadasDeSuLocal) {
    cuatro_locales();
    cargas(1, 100);
    cargas(3, 300);  // rooms 2 and 4 were never shown in the extended window
    const auto fuentes = duplicacion::locales_a_multiplicar(datos(), "M");
    const auto nuevos = duplicacion::multiplicar_locales(datos(), "M", fuentes, 2);
    ASSERT_EQ(nuevos.size(), 8u);
    for (size_t i = 0; i < nuevos.size(); ++i) {
        // Two rounds over four rooms give ids 5 to 12, and i % 4 leads back to the source. The
        // copies of rooms 1 and 3, ids 5, 7, 9 and 11, must have one row of inputs and the others
        // none.
        const long long fuente = fuentes[i % 4];
        SCOPED_TRACE(nuevos[i]);
        const int esperadas = fuente == 1 || fuente == 3 ? 1 : 0;
        EXPECT_EQ(cuenta("select count(*) from Cargas_Local where id_local = ?", {nuevos[i]}),
                  esperadas);
        if (esperadas) {
            EXPECT_EQ(
                sin(fila("select * from Cargas_Local where id_local = ?", {nuevos[i]}),
                    {"id_local"}),
                sin(fila("select * from Cargas_Local where id_local = ?", {fuente}), {"id_local"}));
        }
    }

    // Rooms and inputs go together or not at all.
    bd::ejecutar(datos(),
                 "create trigger falla before insert on Cargas_Local when new.id_local > 12 "
                 "begin select raise(abort, 'disco lleno'); end");
    const QStringList antes = todo();
    // The next free id is 13, for a copy of room 1, which has inputs, so writing its input row
    // sets off the trigger. The snapshot shows whether new rooms were left without their inputs.
    EXPECT_THROW(duplicacion::multiplicar_locales(datos(), "M", fuentes, 1), bd::ErrorBd);
    EXPECT_EQ(todo(), antes);
}

// The decimal comma is accepted and the fraction dropped before the range is tested: "999,9"
// counts as 999 and passes, while "0,5" counts as 0 and is refused. Spaces around the number don't
// matter.
TEST(CantidadCopias, SoloNumerosDesdeUnoContandoLaParteEntera) {
    const std::vector<std::pair<QString, std::optional<int>>> casos = {
        {"3", 3},
        {"1", 1},
        {"2,5", 2},
        {" 4 ", 4},
        {"0", std::nullopt},
        {"-2", std::nullopt},
        {"0,5", std::nullopt},
        {"", std::nullopt},
        {"tres", std::nullopt},
        {"1e12", std::nullopt},
        {"999", 999},
        {"999,9", 999},
        {"1000", std::nullopt},
        {"1e9", std::nullopt},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(duplicacion::leer_cantidad_copias(texto), esperado) << texto.toStdString();
    // Every refused count is told why, with the field and its range; an accepted one not.
    const QString rango = "El valor de «Cantidad de duplicados» debe estar entre 1 y 999.";
    // Runs the same cases as above, so the reason given and the value read can't disagree. An
    // accepted count gives an empty string.
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(duplicacion::motivo_cantidad_copias(texto), esperado ? QString() : rango)
            << texto.toStdString();
}

}  // namespace
}  // namespace calvidro
