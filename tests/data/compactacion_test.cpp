/*
 * Exercises compaction of the datos.db file: what it must preserve, what it may leave in the
 * folder and how its failures are worded. The fixture fills a database and deletes part of it. The
 * tests record the rows or a hash of the file, run compactar_datos on the folder, and compare.
 * Failures come from an exception thrown in the step callback, a missing or damaged file, an open
 * read transaction, or a child process killed halfway. Tests that hash the file close or finish
 * their own writes first, since any write would change the hash.
 */
#include "data/compactacion.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <csignal>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

#include "data/bd.h"
#include "data/enlace.h"
#include "data/esquema.h"
#include "plataforma/rutas.h"
#include "support/entorno.h"
#include "support/otra_instancia.h"
#include "support/procesos_sqlite.h"

namespace calvidro {
namespace {

using compactacion::Fallo;
using compactacion::Paso;

class Compactacion : public prueba::ConBaseDeDatos {
  protected:
    // The delete compares text, not numbers: 'P10' to 'P19' sort before 'P2' and stay, while 'P20'
    // and 'P3' go. Of the 40 rows, 12 remain: P1, P2 and P10 to P19. The 28 deleted ones, about
    // 2000 characters each, are the space to reclaim.
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        for (int i = 1; i <= 40; ++i)
            bd::ejecutar(datos(),
                         "insert into DatosProyecto (num_proyecto, referencia, situacion) values "
                         "(?, ?, 'Écija')",
                         {QString("P%1").arg(i), QString(2000, QChar('x'))});
        // Room to reclaim, so that the copy is a different file.
        bd::ejecutar(datos(), "delete from DatosProyecto where num_proyecto > 'P2'");
        // One row in a working table, so that tests can tell whether Temporal is still reachable
        // after the connection is reopened.
        bd::ejecutar(datos(), "insert into Temporal (id_local, planta) values (7, 1)");
    }
    // Hashes the file's raw bytes, so even a change that leaves the rows equal is noticed.
    QByteArray huella() const {
        QFile f(datos());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    // The pattern also catches a copy's journal, and hidden files are listed too, so an empty
    // result means that neither was left.
    QStringList copias() const {
        return QDir(carpeta.path()).entryList({"DBT_*"}, QDir::Files | QDir::Hidden);
    }
    QString filas() const {
        return bd::valor(datos(), "select group_concat(num_proyecto) from DatosProyecto")
            .toString();
    }
};

TEST(CopiaSobrante, TheNamesOfTheCopiesEarlierBuildsLeftAndNoOther) {
    for (const char* n : {"DBT_0709.db", "DBT_5900.db", "DBT_0709.db-journal"})
        EXPECT_TRUE(compactacion::es_copia_sobrante(n)) << n;
    // Exactly four digits are accepted, and the whole name must match: three or five digits, a
    // letter, a prefix or a further suffix rule it out. Of SQLite's companion files only -journal
    // counts, not -wal.
    for (const char* n : {"datos.db", "DBT_709.db", "DBT_07090.db", "DBT_ab12.db",
                          "DBT_0709.db.bak", "xDBT_0709.db", "DBT_0709.mdb", "DBT_0709.db-wal"})
        EXPECT_FALSE(compactacion::es_copia_sobrante(n)) << n;
    EXPECT_EQ(Fallo(53, "No existe").mensaje(), "53 : No existe");
}

// Busy, a full disk, a damaged file and one that cannot be written are told in Spanish,
// SQLite's number and its own text kept for the details.
TEST(FalloCompactacion, SQLitesFailuresAreToldInSpanishWithTheirNumberForTheDetails) {
    QTemporaryDir carpeta;
    // The test creates no file here; the path is passed because some messages name it.
    const QString ruta = carpeta.filePath("datos.db");
    // SQLite keeps the primary code in the low byte of an extended one: 517 = 2 * 256 + 5, so it
    // must read as busy, like 5. Code 1 has no Spanish text and gives an empty notice.
    const struct {
        int codigo;
        const char* texto;
        QString aviso;
    } casos[] = {
        {13, "database or disk is full",
         "El disco está lleno: no se ha guardado nada. Libere espacio y vuelva a intentarlo."},
        {5, "database is locked",
         "La base de datos está en uso por otro usuario; inténtelo de nuevo."},
        {517, "database is locked",
         "La base de datos está en uso por otro usuario; inténtelo de nuevo."},
        {11, "database disk image is malformed", aviso_base_danada(ruta)},
        {26, "file is not a database", aviso_base_danada(ruta)},
        {8, "attempt to write a readonly database",
         "No se puede escribir en la base de datos " + QDir::toNativeSeparators(ruta) +
             ": el archivo es de solo lectura o no tiene permiso para modificarlo, y no se "
             "puede compactar. No se ha cambiado nada.\n\nCompruebe los permisos del archivo "
             "(quite la marca de solo lectura o pida permiso de escritura a quien administre el "
             "equipo) y vuelva a intentarlo."},
        {1, "no such table: x", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        const Fallo f = compactacion::fallo_sqlite(c.codigo, c.texto, ruta);
        EXPECT_EQ(f.aviso(), c.aviso);
        EXPECT_EQ(f.mensaje(), QString("%1 : %2").arg(c.codigo).arg(c.texto));
        EXPECT_FALSE(f.aviso().contains(QString::number(c.codigo) + " :"));
        EXPECT_TRUE(f.error().detalles().contains(f.mensaje()));
        // Without a Spanish text, only the details are pinned down, by the check above.
        if (!c.aviso.isEmpty()) {
            EXPECT_EQ(f.error().aviso(), c.aviso);
        }
    }
    // SQLite finds a rollback journal by the database's name, so one left behind could be played
    // back into a file put in its place.
    EXPECT_TRUE(aviso_base_danada(ruta).contains("mueva también el archivo datos.db-journal"));
}

TEST_F(Compactacion, KeepsEveryRowShrinksTheFileAndLeavesNoCopyTwiceInARow) {
    const QString antes = filas();
    const qint64 tamano = QFileInfo(datos()).size();
    // Both rounds compare with the size before the first one, because the second has little left
    // to reclaim. The rows added in between go to proyectistas, so the list in antes stays valid.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        compactacion::compactar_datos(carpeta.path());
        EXPECT_EQ(filas(), antes);
        EXPECT_TRUE(copias().isEmpty());
        EXPECT_LT(QFileInfo(datos()).size(), tamano);
        // The reopened connection has the user's working tables attached again.
        EXPECT_EQ(bd::valor(datos(), "select planta from Temporal where id_local = 7").toInt(), 1);
        bd::ejecutar(datos(), "insert into proyectistas (nombre) values (?)",
                     {QString("Ana %1").arg(vez)});
    }
    EXPECT_EQ(bd::valor(datos(), "select count(*) from proyectistas where nombre like 'Ana%'"), 2);
    EXPECT_TRUE(bd::revisar_archivo(datos(), true).integra);
}

TEST_F(Compactacion, ALeftoverOfTheCopysNameIsRemovedFirst) {
    const QString sobrante = QDir(carpeta.path()).filePath("DBT_0709.db");
    for (const QString& ruta : {sobrante, sobrante + "-journal"}) {
        // The file closes at the end of each turn of the loop, which puts the text on disk before
        // compaction looks for it.
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("restos de otra hora");
    }
    const QString antes = filas();
    compactacion::compactar_datos(carpeta.path());
    EXPECT_EQ(filas(), antes);
    EXPECT_TRUE(copias().isEmpty());
}

TEST_F(Compactacion, AFailureAtAnyStepLeavesTheDatabaseAsItWasAndNoCopy) {
    const QString antes = filas();
    for (Paso fallido : {Paso::borrar_sobrante, Paso::comprobar, Paso::compactar}) {
        SCOPED_TRACE(static_cast<int>(fallido));
        // Taken anew for each step, because the update at the end of the previous turn changes the
        // file.
        const QByteArray original = huella();
        try {
            compactacion::compactar_datos(carpeta.path(), [&](Paso p) {
                // Throwing from the callback stands for a failure at that step; the exception must
                // reach the caller with its number and text intact.
                if (p == fallido) throw Fallo(5, "Acceso denegado");
            });
            // Reached if the step is never announced. It does not end the test, so the checks
            // below still run.
            ADD_FAILURE() << "no failure";
        } catch (const Fallo& e) {
            EXPECT_EQ(e.mensaje(), "5 : Acceso denegado");
        }
        EXPECT_EQ(huella(), original);
        EXPECT_TRUE(copias().isEmpty());
        // The program's own connection goes on working.
        EXPECT_EQ(filas(), antes);
        bd::ejecutar(datos(), "update DatosProyecto set cliente = 'x' where num_proyecto = 'P1'");
        EXPECT_EQ(bd::valor(datos(), "select count(*) from Temporal").toInt(), 1);
    }
}

TEST_F(Compactacion, AMissingDatabaseIsNeitherCreatedNorReplaced) {
    QTemporaryDir vacia;
    try {
        compactacion::compactar_datos(vacia.path());
        ADD_FAILURE() << "no failure";
    } catch (const Fallo& e) {
        EXPECT_TRUE(e.mensaje().startsWith(QString::number(ENOENT) + " : No se encuentra"))
            << e.mensaje().toStdString();
    }
    // SQLite creates a missing file when it opens one by default, so the folder must still be
    // empty, hidden files included.
    EXPECT_TRUE(QDir(vacia.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(Compactacion, ADamagedDatabaseIsRefusedAndLeftAsItWas) {
    const int pagina =
        bd::valor(datos(), "select rootpage from sqlite_master where name = 'DatosProyecto'")
            .toInt();
    const int tam = bd::valor(datos(), "pragma page_size").toInt();
    // Closed before the damage is done, so that the next open reads the bytes from disk and not
    // from pages already in memory.
    bd::cerrar_conexion(datos());
    {
        QFile f(datos());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // SQLite numbers pages from 1: with 4096-byte pages, page 5 starts at 4 * 4096 = 16384.
        // The first byte of a table's root page gives its type, and 0xff is none of the valid
        // ones. The file header on page 1 stays intact, so the file still looks like a database.
        ASSERT_TRUE(f.seek(qint64(pagina - 1) * tam));
        f.write(QByteArray(16, '\xff'));
    }
    const QByteArray original = huella();
    try {
        compactacion::compactar_datos(carpeta.path());
        ADD_FAILURE() << "no failure";
    } catch (const Fallo& e) {
        EXPECT_FALSE(e.texto().isEmpty());
        EXPECT_EQ(e.aviso(), aviso_base_danada(datos()));
    }
    bd::cerrar_conexion(datos());
    EXPECT_EQ(huella(), original);
    EXPECT_TRUE(copias().isEmpty());
}

// Another program with the file open, as another user's: compaction rewrites the file it
// has open, never puts another file in its place, so it goes on reading and saving.
TEST_F(Compactacion, AnotherProgramWithTheFileOpenGoesOnReadingAndSaving) {
    QTemporaryDir otro_usuario;
    const QString b = prueba::otra_instancia(datos(), otro_usuario.path());
    auto proyectos = std::make_unique<enlace::OrigenDatos>();
    proyectos->establecer_consulta(b, "select * from DatosProyecto order by num_proyecto");
    proyectos->establecer_tabla("DatosProyecto", {"num_proyecto"});
    proyectos->reconsultar();

    compactacion::compactar_datos(carpeta.path());
    bd::ejecutar(datos(), "insert into DatosProyecto (num_proyecto) values ('A-tras')");

    // The current row is still P1, the first when B read the table. 'A-tras' would sort before it,
    // but B has not requeried, and the save goes by the key that was read.
    proyectos->establecer_valor("cliente", "Cliente de B");
    EXPECT_NO_THROW(proyectos->guardar());
    EXPECT_NO_THROW(bd::ejecutar(b, "insert into DatosProyecto (num_proyecto) values ('B-tras')"));
    EXPECT_EQ(bd::valor(b,
                        "select count(*) from DatosProyecto where num_proyecto in "
                        "('A-tras', 'B-tras', 'P1')")
                  .toInt(),
              3);
    EXPECT_EQ(bd::valor(datos(), "select cliente from DatosProyecto where num_proyecto = 'P1'")
                  .toString(),
              "Cliente de B");
    // The source works through connection b, so it goes before the connection is closed.
    proyectos.reset();
    bd::cerrar_conexion(b);
}

// A program in the middle of reading holds the file: compaction says it is busy and
// leaves the file as it was; once the reading ends it compacts.
TEST_F(Compactacion, AProgramInTheMiddleOfReadingMakesItBusyAndTheFileStaysAsItWas) {
    prueba::EsperaCorta espera;
    bd::cerrar_hasta_nuevo_uso(datos());  // opened again with the short wait
    QTemporaryDir otro_usuario;
    const QString b = prueba::otra_instancia(datos(), otro_usuario.path());
    bd::ejecutar(b, "begin");
    // A plain begin takes no lock yet; this first select takes the shared lock, which is then held
    // until the commit. Without it compaction would find nothing in its way.
    const int proyectos = bd::valor(b, "select count(*) from DatosProyecto").toInt();
    const QByteArray original = huella();
    try {
        compactacion::compactar_datos(carpeta.path());
        ADD_FAILURE() << "no failure";
    } catch (const Fallo& e) {
        EXPECT_EQ(e.aviso(), "La base de datos está en uso por otro usuario; inténtelo de nuevo.");
        EXPECT_TRUE(e.mensaje().startsWith("5 : ")) << e.mensaje().toStdString();
        // The message keeps SQLite's own words for the details; the Spanish text belongs only in
        // the notice.
        EXPECT_FALSE(e.mensaje().contains("en uso")) << e.mensaje().toStdString();
    }
    EXPECT_EQ(huella(), original);
    bd::ejecutar(b, "commit");
    EXPECT_NO_THROW(compactacion::compactar_datos(carpeta.path()));
    EXPECT_EQ(bd::valor(b, "select count(*) from DatosProyecto").toInt(), proyectos);
    bd::cerrar_conexion(b);
}

// A program killed in the middle of compacting leaves no copy and a file the next start
// opens whole, with every row.
TEST_F(Compactacion, AProgramKilledWhileCompactingLeavesNothingTheNextStartMinds) {
    const QString antes = filas();
    const QString ruta = datos();
    // A SQLite connection must not be carried across a fork, so both are closed first and the
    // child opens its own.
    bd::cerrar_conexion(ruta);
    bd::cerrar_conexion(materiales());
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        try {
            compactacion::compactar_datos(carpeta.path(), [&](Paso p) {
                if (p != Paso::compactar) return;
                // Killed after some thousands of steps of SQLite's own work.
                const QVariant h = bd::conexion(ruta).driver()->handle();
                // The driver's handle is a QVariant holding a sqlite3*, so data() points to that
                // pointer and has to be dereferenced once.
                sqlite3* s = *static_cast<sqlite3* const*>(h.data());
                sqlite3_progress_handler(
                    s, 100,
                    [](void*) {
                        static int n = 0;
                        // Called about every 100 virtual machine instructions, the 30th call comes
                        // after roughly 3000. SIGKILL cannot be caught, so no rollback or clean-up
                        // runs in the child.
                        if (++n == 30) raise(SIGKILL);
                        // Any other value would make SQLite interrupt the statement, an ordinary
                        // failure instead of a sudden death.
                        return 0;
                    },
                    nullptr);
            });
        } catch (...) {
        }
        // Ends the child without returning into the test runner or running the exit handlers
        // inherited from the parent. A normal exit also makes the WIFSIGNALED check fail.
        _exit(0);
    }
    int estado_hijo = 0;
    ASSERT_EQ(waitpid(hijo, &estado_hijo, 0), hijo);
    ASSERT_TRUE(WIFSIGNALED(estado_hijo)) << "the compaction ended before it was killed";

    // Does what the next start does: opening the database lets SQLite roll back a journal left by
    // the kill, which is why the journal must be gone below.
    preparar_bases_de_datos(carpeta.path());
    compactacion::borrar_copias_sobrantes(carpeta.path());
    EXPECT_TRUE(copias().isEmpty()) << copias().join(", ").toStdString();
    EXPECT_FALSE(QFile::exists(ruta + "-journal"));
    EXPECT_EQ(filas(), antes);
    EXPECT_TRUE(bd::revisar_archivo(ruta, true).integra);
}

}  // namespace
}  // namespace calvidro
