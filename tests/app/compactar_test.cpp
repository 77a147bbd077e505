/*
 * Drives the compaction of the project database through the main window's `compactar` action and
 * checks the messages shown and the state of the data folder. Each test scripts its answers in a
 * `DialogosGuion` before triggering the action, then reads back what was shown. The fixture
 * supplies a database with two projects and a listing of the folder, which tests compare before
 * and after to show that a declined or failed run changed nothing.
 */
#include "app/compactar.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QToolButton>

#include "app/frm_datosusuario.h"
#include "app/mdi.h"
#include "data/bd.h"
#include "plataforma/rutas.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/permisos.h"

// gtest finds this by argument-dependent lookup, so it has to stay in the global namespace, where
// QString is declared; inside calvidro it would not be picked up for failure output.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

// Compared whole with the dialog's text, so accents and the final "?." count. QString decodes the
// literal as UTF-8, which this file's encoding must match.
const QString pregunta =
    "La Base de Datos de Proyectos va a ser compactada y reparada con el fin de evitar errores "
    "en la gestión de los datos. ¿Continuar?.";
const QString exito =
    "Base de datos compactada con éxito. Puede continuar trabajando con normalidad.";

class Compactar : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        mdi = std::make_unique<MDI>();
        mdi->show();
        for (const char* n : {"A", "B"})
            bd::ejecutar(datos(), "insert into DatosProyecto (num_proyecto) values (?)", {n});
    }
    void TearDown() override {
        mdi.reset();
        // deleteLater only posts an event, and no event loop runs here; sending those events now
        // finishes the deletions before the base fixture tears down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConBaseDeDatos::TearDown();
    }
    // Every file of the data folder with its time of change.
    QStringList archivos() const {
        QStringList r;
        // Hidden files are listed too, so a leftover of that kind would show up; subfolders are
        // not entered.
        QDirIterator it(carpeta.path(), QDir::Files | QDir::Hidden);
        while (it.hasNext()) {
            const QFileInfo f(it.next());
            r << f.fileName() + " " + QString::number(f.size()) + " " +
                     f.lastModified().toString(Qt::ISODateWithMs);
        }
        // QDirIterator promises no order, and the lists are compared element by element.
        r.sort();
        return r;
    }
    std::unique_ptr<MDI> mdi;
};

TEST_F(Compactar, NoTouchesNoFile) {
    const QStringList antes = archivos();
    prueba::DialogosGuion guion;
    guion.responde(Respuesta::no);
    mdi->compactar->trigger();
    // One message means the question alone: after "no" neither a success nor an error follows.
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().texto, pregunta);
    EXPECT_EQ(guion.ultima().titulo, "Información");
    EXPECT_EQ(guion.ultima().icono, Icono::informacion);
    EXPECT_EQ(archivos(), antes);
}

TEST_F(Compactar, YesKeepsEveryRowTwiceInARowAndOpenWindowsGoOnWorking) {
    // Opened before the first compaction and kept open through both, so that the save further down
    // goes through a window older than the compacted database.
    frm_datosusuario* w = mostrar_frm_datosusuario();
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        // A fresh script for each round starts the count again: the question and the result make 2
        // both times.
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::si);
        guion.espera_mensaje();
        mdi->compactar->trigger();
        ASSERT_EQ(guion.mostradas().size(), 2u);
        EXPECT_EQ(guion.ultima().texto, exito);
        EXPECT_EQ(guion.ultima().titulo, "Compactar Base de Datos");
        EXPECT_EQ(bd::valor(datos(),
                            "select group_concat(num_proyecto) from DatosProyecto "
                            "order by num_proyecto"),
                  "A,B");
        // No DBT_* file may remain in the data folder after a successful run.
        EXPECT_TRUE(QDir(carpeta.path()).entryList({"DBT_*"}, QDir::Files).isEmpty());
    }
    w->txt_empresacli->setText("Tras compactar");
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    w->cmd_aceptar->click();
    EXPECT_EQ(guion.ultima().texto, "Los datos de usuario se han guardado con éxito.");
    EXPECT_EQ(bd::valor(datos(), "select empresa_cliente from Datospordefecto where id = 1"),
              "Tras compactar");
}

// Every failure through the one shared message: what is wrong in Spanish, the number and
// the text of the failure under the details.
TEST_F(Compactar, AFailureIsToldInSpanishWithTheNumberUnderTheDetails) {
    // The data folder of the start has lost its database since.
    QTemporaryDir otra;
    // The main window already exists when the folder is switched to this empty one, so datos.db is
    // missing only when the action runs.
    establecer_carpeta_datos_local(otra.path());
    prueba::DialogosGuion guion;
    guion.responde(Respuesta::si);
    guion.espera_mensaje();
    mdi->compactar->trigger();
    ASSERT_EQ(guion.mostradas().size(), 2u);
    const QString ruta = QDir::toNativeSeparators(QDir(otra.path()).filePath("datos.db"));
    EXPECT_EQ(guion.ultima().texto,
              "No se encuentra la base de datos " + ruta + ": no se ha compactado nada.");
    EXPECT_TRUE(guion.ultima().detalles.contains(QString::number(ENOENT) + " : No se encuentra"))
        << guion.ultima().detalles.toStdString();
    EXPECT_EQ(guion.ultima().titulo, "Error");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    // The failed run must not leave a new, empty datos.db behind.
    EXPECT_TRUE(QDir(otra.path()).entryList(QDir::Files).isEmpty());
}

// A datos.db or a data folder that cannot be written is no passing failure: the message
// says which, and to check its permissions; the file stays as it was.
TEST_F(Compactar, AFileOrFolderThatCannotBeWrittenSaysSoAndToCheckItsPermissions) {
    const QString ruta = datos();
    const struct {
        const char* caso;
        QString cerrado;  // what loses its write permission
        QString dice;
    } casos[] = {
        {"datos.db", ruta,
         "No se puede escribir en la base de datos " + QDir::toNativeSeparators(ruta)},
        {"the folder", carpeta.path(),
         "No se puede escribir en la carpeta de datos " + QDir::toNativeSeparators(carpeta.path())},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QFile::Permissions antes = QFile::permissions(c.cerrado);
        ASSERT_TRUE(
            QFile::setPermissions(c.cerrado, antes & ~(QFile::WriteOwner | QFile::WriteUser |
                                                       QFile::WriteGroup | QFile::WriteOther)));
        // Taken after the permissions change, so that only the action itself lies between the two
        // listings.
        const QStringList archivos_antes = archivos();
        {
            prueba::PermisosDeUsuario permisos;
            if (!permisos.en_vigor()) {
                // GTEST_SKIP returns from the test at once, so the permissions are given back
                // first.
                QFile::setPermissions(c.cerrado, antes);
                GTEST_SKIP() << "permissions cannot be enforced here";
            }
            prueba::DialogosGuion guion;
            guion.responde(Respuesta::si);
            guion.espera_mensaje();
            mdi->compactar->trigger();
            ASSERT_EQ(guion.mostradas().size(), 2u);
            const QString texto = guion.ultima().texto;
            EXPECT_TRUE(texto.startsWith(c.dice)) << texto.toStdString();
            EXPECT_TRUE(texto.contains("Compruebe los permisos")) << texto.toStdString();
            EXPECT_FALSE(texto.contains("cierre el programa")) << texto.toStdString();
            EXPECT_FALSE(guion.ultima().detalles.isEmpty());
        }
        // Restored once `permisos` has gone out of scope, so the folder case starts with datos.db
        // writable again and tests the folder alone.
        QFile::setPermissions(c.cerrado, antes);
        EXPECT_EQ(archivos(), archivos_antes);
    }
}

}  // namespace
}  // namespace calvidro
