/*
 * Provokes failures on a scratch database, hands the caught exception to the code that tells the
 * user, and compares the text, details, icon and title of the message that a scripted dialog
 * recorded. error_de catches the exception as a pointer and avisar rethrows it inside a catch
 * clause, so its derived type survives from the one to the other. The script must be told to
 * expect a message before avisar is called. Where a test goes on using the database, the page
 * limit or the permissions that caused the failure are put back first.
 */
#include "data/aviso_error.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>
#include <functional>

#include "data/bd.h"
#include "data/tablas_proyecto.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/permisos.h"

namespace calvidro {
namespace {

using prueba::ConBaseDeDatos;

const QString kDiscoLlenoTexto = QStringLiteral(
    "El disco está lleno: no se ha guardado nada. Libere espacio y vuelva a intentarlo.");
const QString kGeneralTexto = QStringLiteral(
    "No se ha podido completar la operación con la base de datos.\n\nVuelva a intentarlo. "
    "Si el error se repite, cierre el programa y vuelva a abrirlo; si aun así continúa, "
    "comunique a quien le dé soporte técnico el texto de los detalles de este mensaje.");

// The error a call throws, whole (a copy would lose its kind); fails the test when it
// throws none.
std::exception_ptr error_de(const std::function<void()>& f) {
    // Any exception that is not an ErrorBd passes through uncaught and fails the test by itself.
    try {
        f();
    } catch (const bd::ErrorBd&) {
        // The pointer keeps the object with its dynamic type: an ErrorConcurrencia caught here as
        // ErrorBd is still one when it is rethrown.
        return std::current_exception();
    }
    // ADD_FAILURE does not leave the function, so the caller receives a null pointer and has to
    // stop at its own ASSERT_TRUE before calling avisar.
    ADD_FAILURE() << "no error";
    return nullptr;
}

// Tells it as a window does, after the caller's sentence when there is one.
void avisar(const std::exception_ptr& e, const QString& que = {}, Icono icono = Icono::critico,
            const QString& titulo = "Error") {
    try {
        // Needs a non-null pointer; rethrowing a null one is undefined behaviour.
        std::rethrow_exception(e);
    } catch (const bd::ErrorBd& err) {
        // Without a sentence the icon and title arguments are ignored, and the one-argument
        // overload settles both from the error.
        if (que.isEmpty())
            avisar_error_bd(err);
        else
            avisar_error_bd(que, err, icono, titulo);
    }
}

class AvisoErrorBd : public ConBaseDeDatos {
  protected:
    void SetUp() override {
        // The base goes first because the next line already needs the database that datos() names.
        ConBaseDeDatos::SetUp();
        // The column v admits nulls, so a row inserted with n alone can be told from one that
        // carries a blob.
        bd::ejecutar(datos(), "create table t (n integer primary key, v blob)");
    }
    // The database may grow no more than a few pages, as on a full disk.
    void llenar_disco() {
        // The limit is relative to the present size: with 100 pages in the file it becomes 102,
        // while a 64 KiB blob needs 16 pages of 4 KiB. SQLite keeps this limit in the connection
        // and not in the file, so it has to be set on the connection that will write.
        const int paginas = bd::valor(datos(), "pragma main.page_count").toInt();
        bd::ejecutar(datos(), QStringLiteral("pragma main.max_page_count = %1").arg(paginas + 2));
    }
};

TEST_F(AvisoErrorBd, EachFailureIsToldInSpanishWithTheDriversTextUnderTheDetails) {
    const QByteArray grande(64 * 1024, 'x');
    const struct {
        // A case that gives neither icon nor title expects the red icon and "Error"; those about
        // another user's change override both.
        const char* caso;
        std::function<void()> falla;
        QString texto;
        QString en_detalles;
        Icono icono = Icono::critico;
        QString titulo = "Error";
    } casos[] = {
        {"full disk, one statement",
         [&] {
             llenar_disco();
             bd::ejecutar(datos(), "insert into t (n, v) values (1, ?)", {grande});
         },
         kDiscoLlenoTexto, "database or disk is full"},
        {"full disk, many rows in one transaction",
         [&] {
             llenar_disco();
             // The rows share one transaction, so the failure must also undo whatever rows had
             // gone in before it.
             bd::en_transaccion(datos(), [&] {
                 bd::Sentencia s(datos(), "insert into t (n, v) values (?, ?)");
                 for (int i = 1; i <= 5; ++i) s.ejecutar({i, grande});
             });
         },
         kDiscoLlenoTexto, "database or disk is full"},
        {"a plain driver error",
         [&] {
             bd::ejecutar(datos(), "insert into t (n) values (1)");
             // The second insert repeats key 1 and fails, while the first stays stored with a null
             // v. That is why the check after each case counts rows whose v is not null.
             bd::ejecutar(datos(), "insert into t (n) values (1)");
         },
         kGeneralTexto, "UNIQUE constraint failed"},
        // Another user's change is a warning that says the user's own change was dropped.
        {"a row another user changed",
         [] { throw bd::ErrorConcurrencia("update t set v = ? where n = ?"); },
         "Otro usuario ha modificado estos datos mientras usted los tenía abiertos: su cambio "
         "no se ha guardado. Se muestran los datos tal como están guardados ahora.",
         "update t set v = ? where n = ?", Icono::exclamacion, "Advertencia"},
        {"a room another user deleted",
         [&] { throw local_ausente(datos(), {}, "Cocina"); },
         "El local «Cocina» ha sido eliminado por otro usuario: no se ha guardado nada.", "Cocina",
         Icono::exclamacion, "Advertencia"},
        {"a project another user deleted or renumbered",
         [&] { throw local_ausente(datos(), "P-10", "Cocina"); },
         "El proyecto «P-10» ha sido eliminado o renumerado por otro usuario: no se ha guardado "
         "nada.",
         "P-10", Icono::exclamacion, "Advertencia"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Removes the row that the repeated-key case leaves, so a case does not depend on the ones
        // before it.
        bd::ejecutar(datos(), "delete from t");
        const std::exception_ptr e = error_de(c.falla);
        // Raised before the assertions and for every case, since the limit would otherwise still
        // hold for the statements of the next one.
        bd::ejecutar(datos(), "pragma main.max_page_count = 1073741823");
        ASSERT_TRUE(e);
        EXPECT_EQ(bd::valor(datos(), "select count(*) from t where v is not null").toInt(), 0);

        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        avisar(e);
        EXPECT_EQ(guion.ultima().texto, c.texto);
        EXPECT_TRUE(guion.ultima().detalles.contains(c.en_detalles))
            << guion.ultima().detalles.toStdString();
        EXPECT_EQ(guion.ultima().icono, c.icono);
        EXPECT_EQ(guion.ultima().titulo, c.titulo);

        // A caller that asks for the red icon over another user's change still gets the
        // warning.
        guion.espera_mensaje();
        avisar(e, "No se ha podido guardar.");
        EXPECT_EQ(guion.ultima().icono, c.icono);
        EXPECT_EQ(guion.ultima().titulo, c.titulo);
    }
}

// A data folder where no file can be created (so no journal either), or a datos.db that
// may not be written: every write says which and what to do, whichever way it is written.
TEST_F(AvisoErrorBd, AFolderOrFileThatCannotBeWrittenIsToldAsSuch) {
    const QString ruta = datos();
    const QString nombre = QFileInfo(ruta).absolutePath();
    const QString en_carpeta =
        "No se puede escribir en la carpeta de datos " + QDir::toNativeSeparators(nombre) +
        ": no tiene permiso para crear archivos en ella, y la base de datos no se puede "
        "modificar sin ello. No se ha guardado nada.\n\nCompruebe los permisos de la carpeta "
        "(o pida permiso de escritura a quien administre el equipo) y vuelva a intentarlo.";
    const QString en_archivo =
        "No se puede escribir en la base de datos " + QDir::toNativeSeparators(ruta) +
        ": el archivo es de solo lectura o no tiene permiso para modificarlo, y no se ha "
        "guardado nada.\n\nCompruebe los permisos del archivo (quite la marca de solo lectura "
        "o pida permiso de escritura a quien administre el equipo) y vuelva a intentarlo.";
    // Both write n = 1 first, so a single row left behind by either would show in the count below.
    const std::function<void()> escrituras[] = {
        [&] { bd::ejecutar(ruta, "insert into t (n) values (1)"); },
        [&] {
            bd::en_transaccion(ruta, [&] {
                bd::Sentencia s(ruta, "insert into t (n) values (?)");
                for (int i = 1; i <= 3; ++i) s.ejecutar({i});
            });
        },
    };
    // The folder keeps its execute bit in both cases, without which the files inside could not be
    // reached at all. In the first case datos.db itself is writable, so what fails is creating the
    // journal beside it.
    const struct {
        const char* caso;
        QFile::Permissions carpeta, archivo;
        QString texto;
    } casos[] = {
        {"read-only folder", QFile::ReadOwner | QFile::ExeOwner,
         QFile::ReadOwner | QFile::WriteOwner, en_carpeta},
        {"read-only file", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner,
         QFile::ReadOwner, en_archivo},
    };
    // Taken before any change, to give back what the set-up made after each attempt.
    const QFile::Permissions carpeta_antes = QFile(nombre).permissions();
    const QFile::Permissions archivo_antes = QFile(ruta).permissions();
    for (const auto& c : casos)
        for (const auto& escribir : escrituras) {
            SCOPED_TRACE(c.caso);
            // A file opened for writing stays so: the permission counts from the next opening.
            bd::cerrar_conexion(ruta);
            std::exception_ptr e;
            {
                prueba::PermisosDeUsuario usuario;
                // Comes before any permission is changed, so there is nothing to restore; it ends
                // the whole test and not just this pass.
                if (!usuario.en_vigor()) GTEST_SKIP() << "file permissions cannot be honoured here";
                ASSERT_TRUE(QFile::setPermissions(ruta, c.archivo));
                ASSERT_TRUE(QFile::setPermissions(nombre, c.carpeta));
                e = error_de(escribir);
                // Restored ahead of the checks on the error, so a failed check there cannot leave
                // the folder closed to writing.
                QFile::setPermissions(nombre, carpeta_antes);
                QFile::setPermissions(ruta, archivo_antes);
            }
            ASSERT_TRUE(e);
            EXPECT_EQ(bd::valor(ruta, "select count(*) from t").toInt(), 0);
            prueba::DialogosGuion guion;
            guion.espera_mensaje();
            avisar(e);
            EXPECT_EQ(guion.ultima().texto, c.texto);
            // SQLite's own text for this failure speaks of a readonly database, in one word.
            EXPECT_TRUE(guion.ultima().detalles.contains("readonly"))
                << guion.ultima().detalles.toStdString();
        }
}

TEST_F(AvisoErrorBd, TheCallersSentenceComesFirstAndTheSqlStaysInTheDetails) {
    const QString sql = "insert into t (n, v) values (1, ?)";
    llenar_disco();
    const std::exception_ptr e =
        error_de([&] { bd::ejecutar(datos(), sql, {QByteArray(64 * 1024, 'x')}); });
    ASSERT_TRUE(e);

    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    // A full disk is not another user's change, so here the icon and title the caller asks for are
    // kept.
    avisar(e, "No se han podido guardar los circuitos.", Icono::exclamacion, "Advertencia");
    EXPECT_EQ(guion.ultima().texto,
              "No se han podido guardar los circuitos.\n\n" + kDiscoLlenoTexto);
    // The visible text must not show the statement; the lower-case word is enough to detect it,
    // since sql is written that way.
    EXPECT_FALSE(guion.ultima().texto.contains("insert")) << guion.ultima().texto.toStdString();
    EXPECT_TRUE(guion.ultima().detalles.contains(sql)) << guion.ultima().detalles.toStdString();
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_EQ(guion.ultima().titulo, "Advertencia");
}

}  // namespace
}  // namespace calvidro
