// Two running programs on one data folder: a save never overwrites what the other one
// stored since the row was read, and each user's working tables stay their own.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include "data/bd.h"
#include "data/enlace.h"
#include "data/esquema.h"
#include "plataforma/rutas.h"
#include "support/entorno.h"
#include "support/otra_instancia.h"

// Readable texts in failure messages.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

// The user is told that the change was dropped and that the stored values are shown.
const QString kOtroUsuarioTexto =
    "Otro usuario ha modificado estos datos mientras usted los tenía abiertos: su cambio no se "
    "ha guardado. Se muestran los datos tal como están guardados ahora.";

class DosProgramas : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        ASSERT_TRUE(otro_usuario.isValid());
        b_ = prueba::otra_instancia(datos(), otro_usuario.path());
        for (const char* n : {"P-1", "P-2"})
            bd::ejecutar(datos(),
                         "insert into DatosProyecto (num_proyecto, cliente, temp_impulsion_proy) "
                         "values (?, 'Cliente', 40)",
                         {n});
    }
    void TearDown() override {
        a.reset();
        b.reset();
        bd::cerrar_conexion(b_);
        ConBaseDeDatos::TearDown();
    }
    // The project rows as the project-data window reads them, through one program.
    std::unique_ptr<enlace::OrigenDatos> proyectos(const QString& cadena) {
        auto o = std::make_unique<enlace::OrigenDatos>();
        o->establecer_consulta(cadena, "select * from DatosProyecto order by num_proyecto");
        o->establecer_tabla("DatosProyecto", {"num_proyecto"});
        o->reconsultar();
        return o;
    }
    QVariant guardado(const QString& columna, const QString& num) {
        return bd::valor(
            datos(), QString("select %1 from DatosProyecto where num_proyecto = ?").arg(columna),
            {num});
    }

    QTemporaryDir otro_usuario;
    QString b_;
    std::unique_ptr<enlace::OrigenDatos> a, b;
};

TEST_F(DosProgramas, TheSecondSaveOfARowIsRefusedAndShowsWhatTheFirstStored) {
    a = proyectos(datos());
    b = proyectos(b_);
    a->ir_a(1);
    b->ir_a(1);
    a->establecer_valor("cliente", "Ana");
    a->guardar();

    // B changes another column of the same row: still refused, the row is not as read.
    b->establecer_valor("referencia", "Obra B");
    try {
        b->guardar();
        FAIL() << "the save of B overwrote the row";
    } catch (const bd::ErrorConcurrencia& e) {
        EXPECT_EQ(e.aviso(), kOtroUsuarioTexto);
    }
    EXPECT_TRUE(guardado("referencia", "P-2").isNull());
    EXPECT_EQ(guardado("cliente", "P-2").toString(), "Ana");
    // B shows the row as it is now, on the same project.
    EXPECT_EQ(b->texto("num_proyecto"), "P-2");
    EXPECT_EQ(b->texto("cliente"), "Ana");
    EXPECT_FALSE(b->hay_cambios());

    // Once shown the current row, B stores its change, and A is the one refused.
    b->establecer_valor("referencia", "Obra B");
    b->guardar();
    EXPECT_EQ(guardado("referencia", "P-2").toString(), "Obra B");
    a->establecer_valor("cliente", "Otra");
    EXPECT_THROW(a->guardar(), bd::ErrorConcurrencia);
    EXPECT_EQ(a->texto("referencia"), "Obra B");
    EXPECT_EQ(guardado("cliente", "P-2").toString(), "Ana");
}

TEST_F(DosProgramas, SavingTheSameRowAgainIsNoConflictWhateverTheStoredTypes) {
    a = proyectos(datos());
    // Values the table stores in another type than the one handed to it.
    const std::vector<std::pair<const char*, QVariant>> casos = {
        {"temp_impulsion_proy", QString("45")},  // text into a REAL column
        {"temp_impulsion_proy", 41},             // whole number into a REAL column
        {"tipo_calculo_cargas", 1.0},            // REAL into an INTEGER column
        {"referencia", 12.5},                    // number into a TEXT column
        {"cliente", QVariant()},
        {"cliente", "Álvaro"},
    };
    for (const auto& [columna, valor] : casos) {
        SCOPED_TRACE(columna);
        a->establecer_valor(columna, valor);
        ASSERT_NO_THROW(a->guardar());
        a->establecer_valor("observaciones", QString("tras ") + columna);
        ASSERT_NO_THROW(a->guardar());
    }
    EXPECT_EQ(guardado("cliente", "P-1").toString(), "Álvaro");
    EXPECT_DOUBLE_EQ(guardado("temp_impulsion_proy", "P-1").toDouble(), 41);
}

TEST_F(DosProgramas, ARowTheOtherDeletedIsNotSavedAndLeavesTheList) {
    b = proyectos(b_);
    bd::ejecutar(datos(), "delete from DatosProyecto where num_proyecto = 'P-1'");
    b->establecer_valor("cliente", "B");
    EXPECT_THROW(b->guardar(), bd::ErrorConcurrencia);
    EXPECT_EQ(b->num_filas(), 1);
    EXPECT_EQ(b->texto("num_proyecto"), "P-2");
    EXPECT_FALSE(bd::existe(datos(), "select 1 from DatosProyecto where num_proyecto = 'P-1'"));
}

TEST_F(DosProgramas, EachUsersWorkingTablesHoldOnlyTheirOwnRows) {
    for (const QString tabla : {"Temporal", "Temporal_Impulsiones"}) {
        SCOPED_TRACE(tabla.toStdString());
        // Not in the shared file: there the other user's rows would be found first.
        EXPECT_FALSE(
            bd::existe(datos(), "select 1 from main.sqlite_master where name = ?", {tabla}));
        EXPECT_TRUE(bd::existe_tabla(datos(), tabla));
        EXPECT_TRUE(bd::existe_tabla(b_, tabla));

        bd::ejecutar(datos(), QString("insert into %1 default values").arg(tabla));
        bd::ejecutar(datos(), QString("insert into %1 default values").arg(tabla));
        EXPECT_EQ(bd::valor(b_, QString("select count(*) from %1").arg(tabla)).toInt(), 0);
        bd::ejecutar(b_, QString("insert into %1 default values").arg(tabla));
        bd::ejecutar(b_, QString("delete from %1").arg(tabla));
        EXPECT_EQ(bd::valor(datos(), QString("select count(*) from %1").arg(tabla)).toInt(), 2);
    }
    // The working rows live in the user's own folder.
    EXPECT_TRUE(QFile::exists(ruta_base_trabajo(carpeta.path())));
    EXPECT_TRUE(ruta_base_trabajo(carpeta.path()).startsWith(carpeta_usuario()));
}

TEST_F(DosProgramas, AWorkingDatabaseThatCannotBeUsedIsMadeAgain) {
    const QString ruta = ruta_base_trabajo(carpeta.path());
    const std::vector<std::function<void()>> estropear = {
        [&] {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(8192, 'x'));
        },
        [&] { bd::ejecutar(ruta, "pragma user_version = 99"); },
    };
    for (size_t i = 0; i < estropear.size(); ++i) {
        SCOPED_TRACE(i);
        bd::cerrar_conexion(datos());
        estropear[i]();
        bd::cerrar_conexion(ruta);
        preparar_bases_de_datos(carpeta.path());
        bd::ejecutar(datos(), "insert into Temporal (num_proyecto) values ('P-1')");
        EXPECT_EQ(bd::valor(datos(), "select count(*) from Temporal").toInt(), 1);
        EXPECT_EQ(bd::valor(datos(), "select count(*) from DatosProyecto").toInt(), 2);
    }
}

// A datos.db of the build before, with the working tables still in it, keeps every
// other row and loses only its old working copy.
TEST_F(DosProgramas, ADatabaseOfTheBuildBeforeMovesItsWorkingTablesOut) {
    std::vector<Migracion> antes;
    for (const Migracion& m : migraciones_de("datos"))
        if (m.numero <= 15) antes.push_back(m);
    // The first two working tables are the ones that builds before kept in datos.db.
    const std::vector<Migracion> trabajo = migraciones_de("trabajo");
    ASSERT_GE(trabajo.size(), 2u);
    antes.push_back({8, "0008_temporal.sql", trabajo[0].sql});
    antes.push_back({15, "0015_impulsiones.sql", trabajo[1].sql});
    std::sort(antes.begin(), antes.end(),
              [](const Migracion& x, const Migracion& y) { return x.numero < y.numero; });

    const QString propias[] = {datos(), materiales()};
    QTemporaryDir vieja;
    const QString cadena = cadena_datos(vieja.path());
    migrar(cadena, antes);
    ASSERT_EQ(version_esquema(cadena), 15);
    bd::ejecutar(cadena, "insert into DatosProyecto (num_proyecto, cliente) values ('V', 'C')");
    bd::ejecutar(cadena,
                 "insert into Locales (num_proyecto, id_local, denominacion) values ('V', 1, 'S')");
    bd::ejecutar(cadena, "insert into Temporal (num_proyecto, id_local) values ('V', 1)");
    bd::ejecutar(cadena, "insert into Temporal_Impulsiones (caso) values (1)");
    bd::cerrar_conexion(cadena);

    preparar_bases_de_datos(vieja.path());
    EXPECT_EQ(version_esquema(cadena), migraciones_de("datos").back().numero);
    EXPECT_EQ(
        bd::valor(cadena, "select cliente from DatosProyecto where num_proyecto = 'V'").toString(),
        "C");
    EXPECT_EQ(bd::valor(cadena, "select denominacion from Locales where id_local = 1").toString(),
              "S");
    EXPECT_FALSE(
        bd::existe(cadena, "select 1 from main.sqlite_master where name like 'Temporal%'"));
    // The plain names reach the user's working tables.
    EXPECT_EQ(bd::valor(cadena, "select count(*) from Temporal").toInt(), 0);
    bd::ejecutar(cadena, "insert into Temporal_Impulsiones (caso) values (2)");
    EXPECT_EQ(bd::valor(cadena, "select count(*) from Temporal_Impulsiones").toInt(), 1);
    for (const QString& c : propias) bd::cerrar_conexion(c);
}

}  // namespace
}  // namespace calvidro
