#include "data/operaciones_proyecto.h"

#include <gtest/gtest.h>

#include "data/bd.h"
#include "data/tablas_proyecto.h"
#include "support/entorno.h"

namespace calvidro {
namespace {

using prueba::ConBaseDeDatos;

void crear(const QString& cadena, const QString& numero) {
    bd::ejecutar(cadena,
                 "INSERT INTO DatosProyecto (num_proyecto, fecha, referencia, tipoproyecto) "
                 "VALUES (?, '2024-01-01', 'ref', 'PSR')",
                 {numero});
}

// A project with everything that can hang on it: two rooms, their extended-load inputs,
// circuits, budget lines and plumbing rooms. The tables that later subsystems bring are
// made here with the columns this code relies on.
class ProyectoConFilas : public ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        llenar("O'Brien", 1);
        llenar("2", 3);
    }

    void llenar(const QString& numero, int primer_local) {
        crear(datos(), numero);
        for (int id : {primer_local, primer_local + 1}) {
            bd::ejecutar(datos(),
                         "INSERT INTO Locales (num_proyecto, id_local, planta, local, "
                         "denominacion) VALUES (?, ?, 0, ?, 'Salón')",
                         {numero, id, id});
            bd::ejecutar(datos(), "INSERT INTO Cargas_Local (id_local, muro1) VALUES (?, '1')",
                         {id});
            bd::ejecutar(datos(),
                         "INSERT INTO DatosSR_Local (num_proyecto, id_local, n_circuito, "
                         "id_circuito) VALUES (?, ?, 1, ?)",
                         {numero, id, id});
        }
        bd::ejecutar(datos(),
                     "INSERT INTO Presupuestos (id_presupuesto, num_proyecto, pos, "
                     "referencia_material) VALUES (?, ?, 10, '000000000001')",
                     {primer_local, numero});
        bd::ejecutar(datos(),
                     "INSERT INTO locales_fonta (num_proyecto, id_local, tipo_ch) VALUES (?, ?, "
                     "'Baño tipo 1')",
                     {numero, primer_local});
    }

    // Rows of each table that belong to the project, by number or through its rooms.
    QList<int> filas_de(const QString& numero) {
        QList<int> r;
        for (const char* sql :
             {"SELECT count(*) FROM DatosProyecto WHERE num_proyecto = ?",
              "SELECT count(*) FROM Locales WHERE num_proyecto = ?",
              "SELECT count(*) FROM Cargas_Local WHERE id_local IN (SELECT id_local FROM "
              "Locales WHERE num_proyecto = ?)",
              "SELECT count(*) FROM DatosSR_Local WHERE num_proyecto = ?",
              "SELECT count(*) FROM Presupuestos WHERE num_proyecto = ?",
              "SELECT count(*) FROM locales_fonta WHERE num_proyecto = ?"})
            r << bd::valor(datos(), sql, {numero}).toInt();
        return r;
    }
    int cargas_sueltas() {
        return bd::valor(datos(),
                         "SELECT count(*) FROM Cargas_Local WHERE id_local NOT IN (SELECT "
                         "id_local FROM Locales)")
            .toInt();
    }
    const QList<int> completo = {1, 2, 2, 2, 1, 1};
    const QList<int> nada = {0, 0, 0, 0, 0, 0};
};

TEST_F(ConBaseDeDatos, RenumberingRefusesEmptyZeroAndTakenNumbers) {
    crear(datos(), "7");
    crear(datos(), "O'Brien");
    crear(datos(), "VIL2");
    crear(datos(), "peña-3");
    // A row without its date still holds the number: it is the table's key.
    bd::ejecutar(datos(), "INSERT INTO DatosProyecto (num_proyecto) VALUES ('sin fecha')");
    const QString cero =
        "Debes introducir un numero de proyecto. El número cero no es un número válido";
    const struct {
        const char* nuevo;
        NumeroNuevo veredicto;
        QString motivo;
    } casos[] = {
        {"", NumeroNuevo::vacio_o_cero, cero},
        {"0", NumeroNuevo::vacio_o_cero, cero},
        {"  ", NumeroNuevo::vacio_o_cero, cero},
        {"O'Brien", NumeroNuevo::ocupado, "Número de proyecto ya existente"},
        {"sin fecha", NumeroNuevo::ocupado, "Número de proyecto ya existente"},
        // A number in another case is the same number, "ñ" and "Ñ" alike.
        {"vil2", NumeroNuevo::ocupado, "Número de proyecto ya existente"},
        {"o'brien", NumeroNuevo::ocupado, "Número de proyecto ya existente"},
        {"PEÑA-3", NumeroNuevo::ocupado, "Número de proyecto ya existente"},
        {"Sin Fecha", NumeroNuevo::ocupado, "Número de proyecto ya existente"},
        {"007", NumeroNuevo::valido, ""},  // leading zeros make another number
        {"7", NumeroNuevo::valido, ""},    // its own number
    };
    for (const auto& c : casos) {
        EXPECT_EQ(comprobar_numero_nuevo(datos(), c.nuevo, "7"), c.veredicto) << c.nuevo;
        EXPECT_EQ(motivo_numero_no_valido(datos(), c.nuevo, "7"), c.motivo) << c.nuevo;
    }
    EXPECT_THROW(renumerar_proyecto(datos(), "7", "O'Brien"), bd::ErrorBd);
    EXPECT_THROW(renumerar_proyecto(datos(), "7", "vil2"), bd::ErrorBd);
    // A project may take its own number in another case.
    EXPECT_EQ(comprobar_numero_nuevo(datos(), "Vil2", "VIL2"), NumeroNuevo::valido);
    renumerar_proyecto(datos(), "7", "007");
    EXPECT_TRUE(bd::existe(datos(), "SELECT 1 FROM DatosProyecto WHERE num_proyecto = '007'"));
    EXPECT_FALSE(bd::existe(datos(), "SELECT 1 FROM DatosProyecto WHERE num_proyecto = '7'"));
}

// Spaces a list does not show make no other number: a number is checked without those at
// its ends and with each inner run as one. Rows stored with such spaces stay as they are.
TEST_F(ConBaseDeDatos, NumbersAreComparedWithoutTheSpacesNoListShows) {
    crear(datos(), "7");
    crear(datos(), "VIL2");
    bd::ejecutar(datos(), "INSERT INTO DatosProyecto (num_proyecto, fecha) VALUES (?, ?)",
                 {"OLD  2 ", "2024-01-01"});
    const struct {
        const char* escrito;
        const char* normal;
        NumeroNuevo veredicto;
    } casos[] = {
        {" VIL2", "VIL2", NumeroNuevo::ocupado},   {"VIL2 ", "VIL2", NumeroNuevo::ocupado},
        {" vil2  ", "vil2", NumeroNuevo::ocupado}, {"VIL  2", "VIL 2", NumeroNuevo::valido},
        {"\tA \t B ", "A B", NumeroNuevo::valido}, {" 0 ", "0", NumeroNuevo::vacio_o_cero},
        {" 7 ", "7", NumeroNuevo::valido},  // its own number
        {"old 2", "old 2", NumeroNuevo::ocupado},  {" OLD   2", "OLD 2", NumeroNuevo::ocupado},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escrito);
        EXPECT_EQ(normalizar_numero_proyecto(c.escrito), c.normal);
        EXPECT_EQ(comprobar_numero_nuevo(datos(), c.escrito, "7"), c.veredicto);
    }
    const auto filas = proyectos_del_numero(datos(), "old 2");
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].value(0).toString(), "OLD  2 ");  // as it was stored
    EXPECT_TRUE(bd::existe(datos(), "SELECT 1 FROM DatosProyecto WHERE num_proyecto = 'OLD  2 '"));
}

// The circuits move with the project and stay the same circuits: the summary generated
// from them still stands under the new number, and only the renumbered project's mark.
TEST_F(ProyectoConFilas, RenumberingCarriesTheSummaryMarkWithTheCircuits) {
    bd::ejecutar(datos(), "UPDATE DatosProyecto SET resumen_generado = 2");
    renumerar_proyecto(datos(), "O'Brien", "O'Brien-2");
    EXPECT_EQ(filas_de("O'Brien-2"), completo);
    EXPECT_EQ(bd::valor(datos(), "SELECT resumen_generado FROM DatosProyecto WHERE num_proyecto "
                                 "= 'O''Brien-2'")
                  .toInt(),
              2);
    EXPECT_EQ(bd::valor(datos(), "SELECT resumen_generado FROM DatosProyecto WHERE num_proyecto "
                                 "= '2'")
                  .toInt(),
              2);
    // Nor is its budget taken for one of an earlier design.
    EXPECT_EQ(bd::valor(datos(), "SELECT presupuesto_desfasado FROM DatosProyecto WHERE "
                                 "num_proyecto = 'O''Brien-2'")
                  .toInt(),
              0);
    // A circuit that changes still makes the summary stale.
    bd::ejecutar(datos(), "UPDATE DatosSR_Local SET n_circuito = 2 WHERE num_proyecto = ?",
                 {"O'Brien-2"});
    EXPECT_EQ(bd::valor(datos(), "SELECT resumen_generado FROM DatosProyecto WHERE num_proyecto "
                                 "= 'O''Brien-2'")
                  .toInt(),
              0);
}

TEST_F(ProyectoConFilas, DeletingTakesEveryDependentRowAndOnlyThose) {
    ASSERT_EQ(filas_de("O'Brien"), completo);
    eliminar_proyecto(datos(), "O'Brien");
    EXPECT_EQ(filas_de("O'Brien"), nada);
    EXPECT_EQ(cargas_sueltas(), 0);
    EXPECT_EQ(filas_de("2"), completo);

    // A project stored later under the same number starts empty.
    crear(datos(), "O'Brien");
    EXPECT_EQ(filas_de("O'Brien"), QList<int>({1, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(hay_lineas_presupuesto(datos(), "O'Brien"));
}

TEST_F(ProyectoConFilas, RenumberingCarriesTheNumberToEveryTable) {
    renumerar_proyecto(datos(), "O'Brien", "O'Brien-2");
    EXPECT_EQ(filas_de("O'Brien"), nada);
    EXPECT_EQ(filas_de("O'Brien-2"), completo);
    EXPECT_EQ(cargas_sueltas(), 0);
    EXPECT_EQ(filas_de("2"), completo);
    EXPECT_TRUE(hay_lineas_presupuesto(datos(), "O'Brien-2"));

    // Refused numbers change nothing anywhere.
    EXPECT_THROW(renumerar_proyecto(datos(), "O'Brien-2", "2"), bd::ErrorBd);
    EXPECT_THROW(renumerar_proyecto(datos(), "O'Brien-2", "0"), bd::ErrorBd);
    EXPECT_EQ(filas_de("O'Brien-2"), completo);
    EXPECT_EQ(filas_de("2"), completo);
}

TEST_F(ProyectoConFilas, AFailureHalfwayLeavesTheProjectWhole) {
    // The last table of the walk refuses; the rows changed before it come back.
    bd::ejecutar(datos(),
                 "CREATE TRIGGER no_borrar BEFORE DELETE ON Locales BEGIN SELECT "
                 "RAISE(ABORT, 'bloqueado'); END");
    bd::ejecutar(datos(),
                 "CREATE TRIGGER no_cambiar BEFORE UPDATE ON locales_fonta BEGIN SELECT "
                 "RAISE(ABORT, 'bloqueado'); END");
    EXPECT_THROW(eliminar_proyecto(datos(), "O'Brien"), bd::ErrorBd);
    EXPECT_EQ(filas_de("O'Brien"), completo);
    EXPECT_THROW(renumerar_proyecto(datos(), "O'Brien", "3"), bd::ErrorBd);
    EXPECT_EQ(filas_de("O'Brien"), completo);
    EXPECT_EQ(filas_de("3"), nada);
}

TEST_F(ConBaseDeDatos, BudgetLinesBeforeAndAfterTheirTableExists) {
    bd::ejecutar(datos(), "DROP TABLE Presupuestos");  // as in a database of an earlier build
    crear(datos(), "1");
    EXPECT_FALSE(hay_lineas_presupuesto(datos(), "1"));
    // Deleting and renumbering pass over tables that are not there yet.
    renumerar_proyecto(datos(), "1", "2");
    eliminar_proyecto(datos(), "2");
    EXPECT_FALSE(bd::existe(datos(), "SELECT 1 FROM DatosProyecto"));

    bd::ejecutar(datos(),
                 "CREATE TABLE Presupuestos (num_proyecto TEXT, referencia_material TEXT)");
    bd::ejecutar(datos(), "INSERT INTO Presupuestos VALUES ('1', '')");  // a free-text line
    EXPECT_TRUE(hay_lineas_presupuesto(datos(), "1"));
    EXPECT_FALSE(hay_lineas_presupuesto(datos(), "10"));
}

TEST_F(ConBaseDeDatos, DeletingAProjectLeavesTheOthers) {
    crear(datos(), "O'Brien");
    crear(datos(), "2");
    eliminar_proyecto(datos(), "O'Brien");
    EXPECT_EQ(bd::valor(datos(), "SELECT group_concat(num_proyecto) FROM DatosProyecto").toString(),
              "2");
}

// A row that hangs on a project goes in only while the project is there: one another user
// deleted or renumbered since it was opened takes nothing, and the user is told why.
TEST_F(ConBaseDeDatos, RowsGoOnlyIntoAProjectThatStillExists) {
    const struct {
        const char* caso;
        void (*otro_usuario)(const QString&);
        bool guardado;
    } casos[] = {
        {"untouched", [](const QString&) {}, true},
        {"deleted", [](const QString& c) { eliminar_proyecto(c, "P1"); }, false},
        {"renumbered", [](const QString& c) { renumerar_proyecto(c, "P1", "P7"); }, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        bd::ejecutar(datos(), "DELETE FROM DatosProyecto");
        bd::ejecutar(datos(), "DELETE FROM Presupuestos");
        crear(datos(), "P1");
        c.otro_usuario(datos());
        const QString sql =
            "INSERT INTO Presupuestos (id_presupuesto, num_proyecto, pos) SELECT 1, ?, 10";
        if (c.guardado) {
            insertar_en_proyecto(datos(), "P1", sql, {"P1"});
        } else {
            try {
                insertar_en_proyecto(datos(), "P1", sql, {"P1"});
                ADD_FAILURE() << "stored";
            } catch (const bd::ErrorBd& e) {
                EXPECT_EQ(e.aviso().toStdString(),
                          "El proyecto «P1» ha sido eliminado o renumerado por otro usuario: no "
                          "se ha guardado nada.");
            }
        }
        EXPECT_EQ(bd::valor(datos(), "SELECT count(*) FROM Presupuestos").toInt(),
                  c.guardado ? 1 : 0);
        // A project later given the old number starts empty.
        if (!c.guardado) {
            crear(datos(), "P1");
            EXPECT_FALSE(hay_lineas_presupuesto(datos(), "P1"));
        }
    }
}

}  // namespace
}  // namespace calvidro
