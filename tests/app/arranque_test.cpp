#include "app/arranque.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

#include "app/frm_menuppal.h"
#include "app/mdi.h"
#include "data/bd.h"
#include "data/esquema.h"
#include "data/estado.h"
#include "plataforma/instancia.h"
#include "plataforma/rutas.h"
#include "plataforma/ventanas.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/permisos.h"
#include "support/procesos_sqlite.h"

namespace calvidro {
namespace {

// Start-up from a program folder of the test's own.
class Arranque : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(carpeta.isValid());
        ASSERT_TRUE(usuario.isValid());
        antes_ = carpeta_programa();
        antes_usuario_ = carpeta_usuario();
        establecer_carpeta_programa(carpeta.path());
        establecer_carpeta_usuario(usuario.path());
        prueba::reiniciar_estado();
    }
    void TearDown() override {
        cerrar_programa();
        establecer_carpeta_programa(antes_);
        establecer_carpeta_usuario(antes_usuario_);
    }
    // What ending the program leaves: no window, no connection, no lock.
    void cerrar_programa() {
        if (QPointer<MDI> m = MDI::instancia()) {
            m->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        bd::cerrar_conexion(estado().cadena_conexion_datos);
        bd::cerrar_conexion(estado().cadena_conexion_materiales);
        establecer_entrada_proyecto({});
        establecer_catalogo_materiales({});
        soltar_instancia();
        prueba::reiniciar_estado();
    }

    // Both databases as an earlier start left them, no connection open.
    void bases_de_un_arranque_anterior() {
        preparar_bases_de_datos(carpeta.path());
        bd::ejecutar(estado().cadena_conexion_datos,
                     "insert into DatosProyecto (num_proyecto) values ('P-1')");
        bd::cerrar_conexion(estado().cadena_conexion_datos);
        bd::cerrar_conexion(estado().cadena_conexion_materiales);
        prueba::reiniciar_estado();
    }
    QByteArray huella(const QString& ruta) {
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    QTemporaryDir carpeta;
    QTemporaryDir usuario;

  private:
    QString antes_;
    QString antes_usuario_;
};

TEST_F(Arranque, CreatesBothDatabasesAndShowsTheMainWindowWithItsMenu) {
    ASSERT_TRUE(arrancar());
    EXPECT_TRUE(QFile::exists(carpeta.filePath("datos.db")));
    EXPECT_TRUE(QFile::exists(carpeta.filePath("materiales.db")));
    EXPECT_EQ(estado().cadena_conexion_datos, carpeta.filePath("datos.db"));
    EXPECT_EQ(estado().cadena_conexion_materiales, carpeta.filePath("materiales.db"));
    EXPECT_EQ(bd::valor(estado().cadena_conexion_datos,
                        "select version from Datospordefecto where id = 1")
                  .toString(),
              "1.0");

    MDI* m = MDI::instancia();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->windowTitle(), "Software Calvidro");
    EXPECT_TRUE(m->isVisible());
    ASSERT_NE(m->menu_principal(), nullptr);
    QMdiSubWindow* marco = marco_de(m->menu_principal());
    ASSERT_NE(marco, nullptr);
    EXPECT_EQ(marco->pos(), posicion_centrada(m->area()->viewport()->size(), marco->size()));
    // The project-data window is part of this build: the project entries are live.
    EXPECT_TRUE(m->nuevo->isEnabled());
    EXPECT_TRUE(m->menu_principal()->cmd_nuevo->isEnabled());
}

TEST_F(Arranque, ADatabaseThatCannotBeOpenedIsToldAndTheProgramDoesNotStart) {
    ASSERT_TRUE(QDir(carpeta.path()).mkdir("datos.db"));  // in the way of the file
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    EXPECT_FALSE(arrancar());
    EXPECT_EQ(guion.ultima().titulo, "Error");
    EXPECT_EQ(guion.ultima().icono, Icono::critico);
    EXPECT_TRUE(guion.ultima().texto.startsWith("No se ha podido completar"));
    EXPECT_EQ(MDI::instancia(), nullptr);
}

// A datos.db the program cannot rightly write is told at start, and left as it was.
TEST_F(Arranque, ADatabaseThatMustNotBeWrittenIsToldAtStartAndLeftAsItWas) {
    QString ruta;
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        QString dice;
        const char* archivo = "datos.db";
    };
    // A file numbered as ours that lacks what our tables up to that number are, or holds
    // one only a later number creates.
    const auto ajeno = [&](const char* tabla, int version) {
        return [&ruta, tabla, version] {
            QFile::remove(ruta);
            bd::ejecutar(ruta, QString("create table %1 (nombre text)").arg(tabla));
            bd::ejecutar(ruta, QString("insert into %1 values ('Cocina')").arg(tabla));
            bd::ejecutar(ruta, QString("pragma user_version = %1").arg(version));
            bd::cerrar_conexion(ruta);
        };
    };
    const Caso casos[] = {
        {"una página dañada",
         [&] {
             const int pagina = bd::valor(ruta,
                                          "select rootpage from sqlite_master "
                                          "where name = 'DatosProyecto'")
                                    .toInt();
             const int tam = bd::valor(ruta, "pragma page_size").toInt();
             bd::cerrar_conexion(ruta);
             QFile f(ruta);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.seek(qint64(pagina - 1) * tam));
             f.write(QByteArray(16, '\xff'));
         },
         "está dañada"},
        {"una versión más reciente",
         [&] {
             bd::ejecutar(ruta, "pragma user_version = 99");
             bd::cerrar_conexion(ruta);
         },
         "más reciente"},
        {"un archivo de solo lectura",
         [&] { ASSERT_TRUE(QFile::setPermissions(ruta, QFile::ReadOwner | QFile::ReadGroup)); },
         "solo lectura"},
        {"un archivo de otro programa",
         [&] {
             QFile::remove(ruta);
             bd::ejecutar(ruta, "create table Clientes (nombre text)");
             bd::ejecutar(ruta, "insert into Clientes values ('Ana')");
             bd::ejecutar(ruta, "pragma user_version = 3");
             bd::cerrar_conexion(ruta);
         },
         "no es una base de datos de este programa"},
        {"un archivo de otro programa con una tabla de nombre como las nuestras",
         [&] {
             QFile::remove(ruta);
             bd::ejecutar(ruta, "create table Locales (nombre text)");
             bd::ejecutar(ruta, "insert into Locales values ('Cocina')");
             bd::cerrar_conexion(ruta);
         },
         "no es una base de datos de este programa"},
        {"una tabla de nombre como las nuestras en la versión 1", ajeno("Locales", 1),
         "no es una base de datos de este programa"},
        {"una tabla de nombre como las nuestras en la versión 3", ajeno("Locales", 3),
         "no es una base de datos de este programa"},
        {"una tabla de nombre como las nuestras en la versión 7", ajeno("Locales", 7),
         "no es una base de datos de este programa"},
        {"materiales.db con una tabla de nombre como las nuestras", ajeno("Materiales", 1),
         "no es una base de datos de este programa", "materiales.db"},
        // Only writing could undo the write: the file is read-only, not damaged.
        {"un archivo de solo lectura con una escritura a medias",
         [&] {
             ASSERT_TRUE(prueba::escritura_interrumpida(ruta));
             ASSERT_TRUE(QFile::setPermissions(ruta, QFile::ReadOwner | QFile::ReadGroup));
         },
         "solo lectura"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const char* f : {"datos.db", "materiales.db"}) {
            QFile::setPermissions(carpeta.filePath(f), QFile::ReadOwner | QFile::WriteOwner);
            QFile::remove(carpeta.filePath(f));
        }
        ruta = carpeta.filePath(c.archivo);
        bases_de_un_arranque_anterior();
        c.preparar();
        const QByteArray antes = huella(ruta);
        {
            prueba::PermisosDeUsuario permisos;
            if (!permisos.en_vigor()) GTEST_SKIP() << "permissions cannot be enforced here";
            prueba::DialogosGuion guion;
            guion.espera_mensaje();
            EXPECT_FALSE(arrancar());
            EXPECT_TRUE(guion.agotado());
            EXPECT_TRUE(guion.ultima().texto.contains(c.dice))
                << guion.ultima().texto.toStdString();
            EXPECT_TRUE(guion.ultima().texto.contains(QDir::toNativeSeparators(ruta)));
            EXPECT_EQ(guion.ultima().icono, Icono::critico);
        }
        EXPECT_EQ(MDI::instancia(), nullptr);
        bd::cerrar_conexion(ruta);
        EXPECT_EQ(huella(ruta), antes);
    }
}

// Whoever puts a copy in place of a database is told to move its journal too, which the
// start would otherwise roll into the copy.
TEST_F(Arranque, ADatabaseToSetAsideSaysHowToPutBackACopyAndItsJournal) {
    const std::pair<const char*, std::function<void(const QString&)>> casos[] = {
        {"materiales.db",
         [](const QString& ruta) {
             QFile f(ruta);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray(4096, 'x'));
         }},
        {"datos.db",
         [](const QString& ruta) {
             QFile::remove(ruta);
             bd::ejecutar(ruta, "create table Clientes (nombre text)");
             bd::cerrar_conexion(ruta);
         }},
    };
    for (const auto& [archivo, estropear] : casos) {
        SCOPED_TRACE(archivo);
        for (const char* f : {"datos.db", "materiales.db"}) QFile::remove(carpeta.filePath(f));
        bases_de_un_arranque_anterior();
        const QString ruta = carpeta.filePath(archivo);
        estropear(ruta);
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        EXPECT_FALSE(arrancar());
        const QString texto = guion.ultima().texto;
        EXPECT_TRUE(texto.contains("copia de seguridad")) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QDir::toNativeSeparators(ruta))) << texto.toStdString();
        EXPECT_TRUE(
            texto.contains(QString("mueva también el archivo %1-journal, si existe").arg(archivo)))
            << texto.toStdString();
        cerrar_programa();
    }
}

TEST_F(Arranque, AProgramFolderThatCannotBeWrittenIsToldNamingTheFolderUsed) {
    bases_de_un_arranque_anterior();
    ASSERT_TRUE(QFile::setPermissions(carpeta.path(), QFile::ReadOwner | QFile::ExeOwner));
    {
        prueba::PermisosDeUsuario permisos;
        if (!permisos.en_vigor()) {
            QFile::setPermissions(carpeta.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            GTEST_SKIP() << "permissions cannot be enforced here";
        }
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        EXPECT_TRUE(arrancar());
        ASSERT_EQ(guion.mostradas().size(), 1u);
        const QString texto = guion.ultima().texto;
        EXPECT_TRUE(texto.contains(QDir::toNativeSeparators(carpeta.path())))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QDir::toNativeSeparators(usuario.path())))
            << texto.toStdString();
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        EXPECT_EQ(estado().cadena_conexion_datos, cadena_datos(usuario.path()));
    }
    QFile::setPermissions(carpeta.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The other program is a process of its own, as it is for the user.
TEST_F(Arranque, ASecondProgramOfTheSameUserOnTheSameDataIsToldAndStops) {
    int listo[2], fin[2];
    ASSERT_EQ(pipe(listo), 0);
    ASSERT_EQ(pipe(fin), 0);
    const pid_t otro = fork();
    ASSERT_GE(otro, 0);
    if (otro == 0) {
        const char r = tomar_instancia(carpeta.path()) ? '1' : '0';
        [[maybe_unused]] auto n = write(listo[1], &r, 1);
        char c;
        n = read(fin[0], &c, 1);
        _exit(0);
    }
    char r = 0;
    ASSERT_EQ(read(listo[0], &r, 1), 1);
    ASSERT_EQ(r, '1');
    {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        EXPECT_FALSE(arrancar());
        EXPECT_TRUE(guion.ultima().texto.contains("ya está abierto"));
        EXPECT_EQ(MDI::instancia(), nullptr);
        EXPECT_FALSE(QFile::exists(carpeta.filePath("datos.db")));  // nothing touched
    }
    // Once the other program has ended, its lock is no obstacle.
    [[maybe_unused]] auto n = write(fin[1], "x", 1);
    int estado_hijo = 0;
    waitpid(otro, &estado_hijo, 0);
    for (int fd : {listo[0], listo[1], fin[0], fin[1]}) close(fd);
    EXPECT_TRUE(arrancar());
}

// A program killed in the middle of a write leaves the file healthy with its journal
// beside it: the start rolls the write back and goes on, with no word.
TEST_F(Arranque, AWriteLeftHalfDoneIsUndoneAtStartInEitherDatabase) {
    for (const char* archivo : {"datos.db", "materiales.db"}) {
        SCOPED_TRACE(archivo);
        const QString ruta = carpeta.filePath(archivo);
        for (const char* f : {"datos.db", "materiales.db"}) QFile::remove(carpeta.filePath(f));
        bases_de_un_arranque_anterior();
        ASSERT_TRUE(prueba::escritura_interrumpida(ruta));
        ASSERT_TRUE(arrancar());  // any box fails the test
        EXPECT_FALSE(QFile::exists(ruta + "-journal"));
        EXPECT_FALSE(bd::existe_tabla(ruta, "escritura_interrumpida"));
        EXPECT_EQ(bd::valor(estado().cadena_conexion_datos,
                            "select group_concat(num_proyecto) from DatosProyecto")
                      .toString(),
                  "P-1");
        EXPECT_TRUE(bd::revisar_archivo(ruta, true).integra);
        bd::cerrar_conexion(ruta);
        cerrar_programa();
    }
}

// One write over datos.db and the working database.
const char* const kSobreAmbas =
    "insert into main.DatosProyecto (num_proyecto) values ('P-2'); "
    "insert into trabajo.Temporal (num_proyecto) values ('P-2')";

// The same with more than either cache holds: both journals are written out before the
// commit, as in a large write.
const char* const kSobreAmbasGrande =
    "PRAGMA main.cache_size = 10; PRAGMA trabajo.cache_size = 10; "
    "insert into main.DatosProyecto (num_proyecto) values ('P-2'); "
    "insert into trabajo.Temporal (num_proyecto) values ('P-2'); "
    "create table main.escritura_interrumpida (x); "
    "create table trabajo.escritura_interrumpida (x); "
    "with recursive n(i) as (select 1 union all select i + 1 from n where i < 500) "
    "insert into main.escritura_interrumpida select randomblob(1000) from n; "
    "with recursive n(i) as (select 1 union all select i + 1 from n where i < 500) "
    "insert into trabajo.escritura_interrumpida select randomblob(1000) from n";

QStringList superdiarios(const QString& carpeta) {
    return QDir(carpeta).entryList({"*-mj*"}, QDir::Files);
}

// A program killed while it wrote its working database, alone or in one transaction with
// datos.db, leaves journals beside the files, and for both a super-journal in the data
// folder: the start rolls each write back, keeps what the working database held, and
// leaves no journal behind.
TEST_F(Arranque, AWorkingDatabaseLeftHalfWrittenIsRolledBackNotMadeAgain) {
    const QString datos = carpeta.filePath("datos.db");
    const QString trabajo = ruta_base_trabajo(carpeta.path());
    const std::pair<const char*, std::function<bool()>> casos[] = {
        {"a write of its own", [&] { return prueba::escritura_interrumpida(trabajo); }},
        {"a commit over both",
         [&] { return prueba::confirmacion_interrumpida(datos, trabajo, kSobreAmbas); }},
        // The journals then name no super-journal: SQLite rolls them back and never
        // removes it.
        {"a commit over both, before its journals name the super-journal",
         [&] {
             return prueba::confirmacion_interrumpida(datos, trabajo, kSobreAmbasGrande,
                                                      prueba::Muerte::antes_de_nombrarlo);
         }},
        // The working database's journal names the super-journal before its header is
        // marked: never hot, it must neither keep the super-journal nor stay.
        {"a commit over both, as the working journal is first synced",
         [&] {
             return prueba::confirmacion_interrumpida(datos, trabajo, kSobreAmbas,
                                                      prueba::Muerte::al_sincronizar_el_adjunto);
         }},
    };
    for (const auto& [nombre, interrumpir] : casos) {
        SCOPED_TRACE(nombre);
        for (const QString& f : {datos, carpeta.filePath("materiales.db"), trabajo})
            QFile::remove(f);
        bases_de_un_arranque_anterior();
        bd::ejecutar(trabajo, "insert into Temporal (num_proyecto) values ('P-1')");
        bd::cerrar_conexion(trabajo);
        ASSERT_TRUE(interrumpir());
        ASSERT_TRUE(arrancar());  // any box fails the test
        EXPECT_EQ(bd::valor(datos, "select group_concat(num_proyecto) from DatosProyecto"), "P-1");
        EXPECT_EQ(bd::valor(datos, "select group_concat(num_proyecto) from trabajo.Temporal"),
                  "P-1");
        EXPECT_FALSE(bd::existe(datos, "select 1 from trabajo.sqlite_master where name = ?",
                                {"escritura_interrumpida"}));
        for (const QString& c : {carpeta.path(), usuario.path()})
            EXPECT_EQ(QDir(c).entryList({"*-journal", "*-mj*"}, QDir::Files), QStringList());
        cerrar_programa();
    }
}

// Another user's program killed while it committed over datos.db and its own working
// database: this start rolls datos.db back, but the super-journal that user's journal still
// names stays, for that user's next start to roll its working database back.
TEST_F(Arranque, ASuperJournalAnotherUsersJournalStillNamesStaysForItsRollBack) {
    const QString datos = carpeta.filePath("datos.db");
    bases_de_un_arranque_anterior();
    QTemporaryDir otro_usuario;
    ASSERT_TRUE(otro_usuario.isValid());
    // The other user's working database, as its own start made it.
    const QString trabajo_otro = otro_usuario.filePath("trabajo_otro.db");
    ASSERT_TRUE(QFile::copy(ruta_base_trabajo(carpeta.path()), trabajo_otro));
    ASSERT_TRUE(prueba::confirmacion_interrumpida(datos, trabajo_otro, kSobreAmbas));
    const QStringList dejado = superdiarios(carpeta.path());
    ASSERT_EQ(dejado.size(), 1);

    ASSERT_TRUE(arrancar());  // any box fails the test
    EXPECT_EQ(bd::valor(datos, "select group_concat(num_proyecto) from DatosProyecto"), "P-1");
    EXPECT_EQ(superdiarios(carpeta.path()), dejado);
    EXPECT_TRUE(QFile::exists(trabajo_otro + "-journal"));
    cerrar_programa();

    // What the other user's start does with its working database.
    bd::deshacer_escritura_interrumpida(trabajo_otro);
    EXPECT_EQ(bd::valor(trabajo_otro, "select count(*) from Temporal"), 0);
    bd::cerrar_conexion(trabajo_otro);
    for (const QString& c : {carpeta.path(), otro_usuario.path()})
        EXPECT_EQ(QDir(c).entryList({"*-journal", "*-mj*"}, QDir::Files), QStringList());
}

// A super-journal no journal names is removed at start, and nothing else: not the
// database, not a file that only looks like one, nor another database's.
TEST_F(Arranque, ASuperJournalNoJournalNamesIsRemovedAndNothingElse) {
    bases_de_un_arranque_anterior();
    const QString gastado = "datos.db-mj0A1B2C93D";
    const QStringList ajenos = {"datos.db-mj0A1B2C93D.bak", "datos.db-mjnotas",
                                "otra.db-mj0A1B2C93D", "copia datos.db-mj0A1B2C93D"};
    {
        // As SQLite writes it: the journals it tied, each ended by a zero byte; both gone.
        QFile f(carpeta.filePath(gastado));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(carpeta.filePath("datos.db-journal").toUtf8() + '\0' +
                usuario.filePath("trabajo_x.db-journal").toUtf8() + '\0');
    }
    for (const QString& a : ajenos) {
        QFile f(carpeta.filePath(a));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("otro");
    }
    const QByteArray antes = huella(carpeta.filePath("datos.db"));

    ASSERT_TRUE(arrancar());
    EXPECT_FALSE(QFile::exists(carpeta.filePath(gastado)));
    for (const QString& a : ajenos)
        EXPECT_TRUE(QFile::exists(carpeta.filePath(a))) << a.toStdString();
    bd::cerrar_conexion(carpeta.filePath("datos.db"));
    EXPECT_EQ(huella(carpeta.filePath("datos.db")), antes);
}

// Another program in the middle of a long write: the database is busy, not damaged.
TEST_F(Arranque, ADatabaseHeldByAnotherProgramIsAskedAboutAgainUntilFreeOrLeft) {
    bases_de_un_arranque_anterior();
    const QString ruta = carpeta.filePath("datos.db");
    prueba::EsperaCorta espera;
    prueba::ProgramaBloqueando otro(ruta);
    ASSERT_TRUE(otro.bloqueando());
    const QString en_uso = "La base de datos está en uso por otro usuario; inténtelo de nuevo.";
    {
        prueba::DialogosGuion guion;
        guion.responde_reintentar(true);  // still held: asked again
        guion.responde_reintentar(false);
        EXPECT_FALSE(arrancar());
        ASSERT_EQ(guion.mostradas().size(), 2u);
        for (const prueba::Caja& c : guion.mostradas()) {
            EXPECT_EQ(c.tipo, prueba::Tipo::reintentar);
            EXPECT_EQ(c.texto, en_uso);
        }
        EXPECT_EQ(MDI::instancia(), nullptr);
    }
    {
        prueba::DialogosGuion guion;
        guion.responde_reintentar(true, [&] { otro.terminar(); });
        EXPECT_TRUE(arrancar());
        EXPECT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(bd::valor(ruta, "select num_proyecto from DatosProyecto").toString(), "P-1");
    }
}

// Copies a compaction of an earlier build left in the data folder when it was ended; no
// other file, nor a copy elsewhere.
TEST_F(Arranque, CopiesLeftByAnInterruptedCompactionAreRemovedAndNothingElse) {
    bases_de_un_arranque_anterior();
    const QStringList sobrantes = {"DBT_0709.db", "DBT_0709.db-journal", "DBT_5900.db"};
    const QStringList ajenos = {"DBT_notas.db", "DBT_0709.db.bak", "DBT_070.db",
                                "copia DBT_0709.db", "sub/DBT_0709.db"};
    ASSERT_TRUE(QDir(carpeta.path()).mkdir("sub"));
    for (const QString& f : sobrantes + ajenos) {
        QFile archivo(carpeta.filePath(f));
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
        archivo.write("copia");
    }
    QFile::copy(carpeta.filePath("DBT_0709.db"), usuario.filePath("DBT_0709.db"));
    const QByteArray datos = huella(carpeta.filePath("datos.db"));

    ASSERT_TRUE(arrancar());
    for (const QString& f : sobrantes)
        EXPECT_FALSE(QFile::exists(carpeta.filePath(f))) << f.toStdString();
    for (const QString& f : ajenos)
        EXPECT_TRUE(QFile::exists(carpeta.filePath(f))) << f.toStdString();
    EXPECT_TRUE(QFile::exists(usuario.filePath("DBT_0709.db")));
    bd::cerrar_conexion(carpeta.filePath("datos.db"));
    EXPECT_EQ(huella(carpeta.filePath("datos.db")), datos);
}

// An empty file, or one that holds no table, becomes the database as before.
TEST_F(Arranque, AnEmptyFileOrOneWithNoTableBecomesTheDatabase) {
    const QString ruta = carpeta.filePath("datos.db");
    const std::function<void()> preparar[] = {
        [&] {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        },
        [&] {
            bd::ejecutar(ruta, "create table x (a)");
            bd::ejecutar(ruta, "drop table x");
            bd::cerrar_conexion(ruta);
        },
    };
    for (const auto& p : preparar) {
        QFile::remove(ruta);
        p();
        ASSERT_TRUE(arrancar());
        EXPECT_TRUE(bd::existe_tabla(ruta, "DatosProyecto"));
        cerrar_programa();
    }
}

// The user reads what happened and what to do; what SQLite said, and the SQL, are there
// for whoever gives support, under the details.
TEST_F(Arranque, StartMessagesKeepTheDriversTextUnderTheDetails) {
    const QString ruta = carpeta.filePath("datos.db");
    const struct {
        const char* nombre;
        std::function<void()> preparar;
    } casos[] = {
        {"dañada",
         [&] {
             QFile f(ruta);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray(4096, 'x'));
         }},
        {"no se puede abrir", [&] { ASSERT_TRUE(QDir(carpeta.path()).mkdir("datos.db")); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.preparar();
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        EXPECT_FALSE(arrancar());
        const prueba::Caja& caja = guion.ultima();
        for (const char* ingles : {"database", "file", "unable", "Error opening"})
            EXPECT_FALSE(caja.texto.contains(ingles, Qt::CaseInsensitive))
                << ingles << ": " << caja.texto.toStdString();
        EXPECT_TRUE(caja.detalles.contains("database", Qt::CaseInsensitive))
            << caja.detalles.toStdString();
        QFile::remove(ruta);
        QDir(carpeta.path()).rmdir("datos.db");
        cerrar_programa();
    }
}

TEST(EntregarEvento, AFailureNobodyCaughtIsToldAndTheProgramGoesOn) {
    EXPECT_TRUE(entregar_evento([] { return true; }));

    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    guion.espera_mensaje();
    EXPECT_FALSE(entregar_evento([]() -> bool {
        throw bd::ErrorBd("Error al ejecutar la consulta",
                          "disk I/O error Unable to fetch row\nselect * from Locales");
    }));
    EXPECT_EQ(guion.ultima().icono, Icono::critico);
    EXPECT_EQ(guion.ultima().titulo, "Error");
    EXPECT_TRUE(guion.ultima().texto.startsWith("No se ha podido completar la operación"));
    // The driver's text and the SQL under the details, not in the text the user reads.
    for (const char* tecnico : {"disk I/O error", "Unable", "select", "Locales"}) {
        EXPECT_FALSE(guion.ultima().texto.contains(tecnico, Qt::CaseInsensitive)) << tecnico;
        EXPECT_TRUE(guion.ultima().detalles.contains(tecnico, Qt::CaseInsensitive)) << tecnico;
    }

    EXPECT_FALSE(entregar_evento([]() -> bool { throw std::runtime_error("vector::at"); }));
    EXPECT_TRUE(guion.ultima().texto.startsWith("Se ha producido un error inesperado"));
    EXPECT_TRUE(guion.agotado());
}

}  // namespace
}  // namespace calvidro
