/*
 * Drives the user-data window through its real widgets and checks both what it shows and what ends
 * up in row 1 of Datospordefecto. Each test writes that row first, opens the window, queues the
 * expected dialogs in a DialogosGuion, clicks a button, and then compares the dialog texts and the
 * stored columns. The order matters: the row has to be set before the window opens, and a dialog
 * has to be queued before the click that raises it. The fixture holds the main window and a
 * temporary folder of generated pictures.
 */
#include "app/frm_datosusuario.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>

#include "app/mdi.h"
#include "data/bd.h"
#include "plataforma/ventanas.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"

// GoogleTest finds this overload through the argument's type and uses it to show a QString as
// readable text when a check fails.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

// Expected dialog texts are compared whole, so any change in the window's wording, even to an
// accent or a full stop, has to be repeated here.
const QString guardado = "Los datos de usuario se han guardado con éxito.";
const QString sin_cambios = "Los cambios realizados no se guardarán.";
const QString quitada = "No se incluirá ninguna imagen corporativa en los informes";
const QString ninguna = "No se ha seleccionado ninguna imagen corporativa.";

class FrmDatosUsuario : public prueba::ConBaseDeDatos {
  protected:
    // The base fixture goes first, so that the main window is built when its setup is already
    // done. The logo is 300 by 120, a 2.5 ratio.
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        mdi = std::make_unique<MDI>();
        mdi->show();
        logo = imagen("logo.jpg", 300, 120);
    }
    // A failed ASSERT can leave the window open, so it is closed here first. The deferred
    // deletions are then delivered by hand, because no event loop is running to do it, and the
    // base fixture is torn down last, after the widgets.
    void TearDown() override {
        if (frm_datosusuario* w = frm_datosusuario_abierta()) w->cerrar();
        mdi.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConBaseDeDatos::TearDown();
    }
    // Writes a plain JPEG into the temporary folder and returns its path. The format is passed
    // explicitly, so it does not depend on the extension in the name. The check is an EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    QString imagen(const QString& nombre, int ancho, int alto) {
        const QString ruta = dir.filePath(nombre);
        QImage img(ancho, alto, QImage::Format_RGB32);
        img.fill(Qt::darkBlue);
        EXPECT_TRUE(img.save(ruta, "JPG"));
        return ruta;
    }
    // Takes a QVariant so that a test can store a null as well as a path.
    void guardar_logo(const QVariant& ruta) {
        bd::ejecutar(datos(), "update Datospordefecto set logo_cliente = ? where id = 1", {ruta});
    }
    // The column name is pasted into the SQL because identifiers cannot be bound as parameters, so
    // pass only literal column names.
    QVariant campo(const QString& c) {
        return bd::valor(datos(), "select " + c + " from Datospordefecto where id = 1");
    }
    // Delivers pending deletions before asking, since a window closed with a deferred delete would
    // otherwise still exist. Once this returns true, the test's window pointer must not be used
    // again.
    static bool cerrada() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return frm_datosusuario_abierta() == nullptr;
    }
    static bool hay_logo(frm_datosusuario* w) { return !w->img_logocliente->pixmap().isNull(); }

    // Deletes the folder and its pictures when the fixture object of each test is destroyed.
    QTemporaryDir dir;
    QString logo;
    std::unique_ptr<MDI> mdi;
};

TEST_F(FrmDatosUsuario, OpensFromTheMenuAsAFixedWindowWithTheStoredData) {
    bd::ejecutar(datos(),
                 "update Datospordefecto set empresa_cliente = 'Calor Sur S.L.', "
                 "direccion_cliente = 'C/ Mayor 3', poblacion_cliente = 'Écija', "
                 "provincia_cliente = 'Sevilla', telefono_cliente = '955 000 111' where id = 1");
    guardar_logo(logo);
    mdi->datos_usuario->trigger();
    frm_datosusuario* w = frm_datosusuario_abierta();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Datos de usuario");
    QMdiSubWindow* marco = marco_de(w);
    ASSERT_TRUE(marco);
    EXPECT_EQ(marco->size(), QSize(twips(6225), twips(7935)));
    // Without a close button on the frame, the user leaves through the window's own buttons.
    EXPECT_FALSE(marco->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(w->txt_empresacli->text(), "Calor Sur S.L.");
    EXPECT_EQ(w->txt_direccioncli->text(), "C/ Mayor 3");
    EXPECT_EQ(w->txt_poblacioncli->text(), "Écija");
    EXPECT_EQ(w->txt_provinciacli->text(), "Sevilla");
    EXPECT_EQ(w->txt_telefonocli->text(), "955 000 111");
    EXPECT_TRUE(hay_logo(w));
    // 2250 by 900 has the same 2.5 ratio as the 300 by 120 sample, so scaling the contents does
    // not distort it.
    EXPECT_EQ(w->img_logocliente->size(), QSize(twips(2250), twips(900)));
    EXPECT_TRUE(w->img_logocliente->hasScaledContents());
    // Choosing the menu entry again must give back the same window, not a second one.
    mdi->datos_usuario->trigger();
    EXPECT_EQ(frm_datosusuario_abierta(), w);
}

// Each row gives the stored logo, what the user does, whether the picture is visible on opening,
// and what the column must hold afterwards. Removing the logo counts only with Aceptar: row two
// removes it, cancels and keeps the path, while row three accepts and stores empty text. A blank
// or a path without a file shows no picture but is written back untouched, and a null comes back
// as empty text.
TEST_F(FrmDatosUsuario, LogoIsKeptRemovedOrWrittenBackAsTheUserLeftIt) {
    // No file is created under this name, so it stands for a picture that has since been moved
    // away.
    const QString movido = dir.filePath("antes_aqui.jpg");
    enum class Accion { nada, quitar };
    const struct {
        // This member does not hide the file-level message of the same name: the plain guardado
        // used in the loop is still the constant.
        QVariant guardado;
        Accion accion;
        bool aceptar;
        bool se_ve;
        QVariant queda;
    } casos[] = {
        {logo, Accion::nada, true, true, logo},
        {logo, Accion::quitar, false, true, logo},
        {logo, Accion::quitar, true, true, QString("")},
        {QString(" "), Accion::nada, true, false, QString(" ")},
        {movido, Accion::nada, true, false, movido},
        {QVariant(), Accion::nada, true, false, QString("")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.guardado.toString().toStdString() + (c.aceptar ? " aceptar" : " cancelar"));
        guardar_logo(c.guardado);
        frm_datosusuario* w = mostrar_frm_datosusuario();
        EXPECT_EQ(hay_logo(w), c.se_ve);
        prueba::DialogosGuion guion;
        if (c.accion == Accion::quitar) {
            // Queued before the click because click() runs the handler at once, and the message
            // appears inside that call.
            guion.espera_mensaje();
            w->cmd_quitarimagen->click();
            EXPECT_EQ(guion.ultima().texto, quitada);
            EXPECT_EQ(guion.ultima().titulo, "Advertencia");
            EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
            EXPECT_FALSE(hay_logo(w));
        }
        // Every row gets a closing message, even the cancelled one, because its logo was removed
        // first.
        guion.espera_mensaje();
        (c.aceptar ? w->cmd_aceptar : w->cmd_cancelar)->click();
        EXPECT_EQ(guion.ultima().texto, c.aceptar ? guardado : sin_cambios);
        EXPECT_EQ(guion.ultima().titulo, "Datos de Usuario");
        EXPECT_TRUE(cerrada());
        EXPECT_EQ(campo("logo_cliente"), c.queda);
    }
}

// Cancelar warns that changes are lost only when there are changes.
TEST_F(FrmDatosUsuario, CancelWarnsOnlyWhenSomethingChanged) {
    bd::ejecutar(datos(), "update Datospordefecto set empresa_cliente = 'Vieja' where id = 1");
    guardar_logo(logo);
    const struct {
        const char* que;
        std::function<void(frm_datosusuario*)> cambio;
        bool aviso;
    } casos[] = {
        {"nada", [](frm_datosusuario*) {}, false},
        {"escrito y devuelto",
         [](frm_datosusuario* w) {
             // The text ends as it was loaded, so no warning is due: what counts is the final
             // value, not that the box was edited.
             w->txt_empresacli->setText("Nueva");
             w->txt_empresacli->setText("Vieja");
         },
         false},
        {"empresa", [](frm_datosusuario* w) { w->txt_empresacli->setText("Nueva"); }, true},
        {"teléfono", [](frm_datosusuario* w) { w->txt_telefonocli->setText("900"); }, true},
        {"logo", [](frm_datosusuario* w) { w->archivo_origen.clear(); }, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        frm_datosusuario* w = mostrar_frm_datosusuario();
        c.cambio(w);
        prueba::DialogosGuion guion;
        // The script is told of a message only when one is due; the count after the click checks
        // both cases.
        if (c.aviso) guion.espera_mensaje();
        w->cmd_cancelar->click();
        EXPECT_EQ(guion.mostradas().size(), c.aviso ? 1u : 0u);
        if (c.aviso) {
            EXPECT_EQ(guion.ultima().texto, sin_cambios);
        }
        EXPECT_TRUE(cerrada());
        // Cancelling leaves the row as it was, which also lets each case start from the same data.
        EXPECT_EQ(campo("empresa_cliente"), "Vieja");
        EXPECT_EQ(campo("logo_cliente"), logo);
    }
}

TEST_F(FrmDatosUsuario, BrowsingTakesOnlyAReadablePicture) {
    guardar_logo(logo);
    const QString mayusculas = imagen("NUEVO.JPEG", 150, 60);
    // Has a picture's extension but holds plain text, so a check on the name alone would wrongly
    // accept it.
    const QString falso = dir.filePath("texto.jpg");
    {
        QFile f(falso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no es una imagen");
    }
    auto rechazo = [](const QString& ruta) {
        // The message shows the path with the platform's separators, which are backslashes on
        // Windows.
        return "El archivo " + QDir::toNativeSeparators(ruta) +
               " no es una imagen que se pueda leer. Se mantiene la imagen corporativa anterior.";
    };
    const QString no_existe = dir.filePath("no_existe.jpg");
    // The accepted picture has to stay last. The logo is stored once, before the loop, and every
    // pass ends with Aceptar, so a case placed after it would start from the new picture instead
    // of the logo.
    const struct {
        QString elegido;  // empty: the dialog cancelled
        QString aviso;    // empty: none
        QString queda;
    } casos[] = {
        {QString(), ninguna, logo},
        {falso, rechazo(falso), logo},
        {no_existe, rechazo(no_existe), logo},
        {mayusculas, "", mayusculas},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.elegido.toStdString());
        frm_datosusuario* w = mostrar_frm_datosusuario();
        prueba::DialogosGuion guion;
        guion.responde_archivo(c.elegido);
        if (!c.aviso.isEmpty()) guion.espera_mensaje();
        w->cmd_examinar->click();
        // An ASSERT, because the next line reads element 0.
        ASSERT_GE(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.mostradas()[0].titulo, "Elija una imagen corporativa.");
        // The file dialog itself counts as one, and a refusal adds its message as the second.
        EXPECT_EQ(guion.mostradas().size(), c.aviso.isEmpty() ? 1u : 2u);
        if (!c.aviso.isEmpty()) {
            EXPECT_EQ(guion.ultima().texto, c.aviso);
        }
        EXPECT_EQ(w->archivo_origen, c.queda);
        // True after a refusal or a cancelled choice too, since the earlier picture stays on view.
        EXPECT_TRUE(hay_logo(w));
        guion.espera_mensaje();
        w->cmd_aceptar->click();
        EXPECT_EQ(guion.ultima().texto, guardado);
        EXPECT_EQ(campo("logo_cliente").toString(), c.queda);
    }
}

TEST_F(FrmDatosUsuario, BoxesAreStoredExactlyAsTyped) {
    bd::ejecutar(datos(), "update Datospordefecto set empresa_cliente = 'Vieja' where id = 1");
    frm_datosusuario* w = mostrar_frm_datosusuario();
    // The apostrophe and the trailing space must both survive: nothing is trimmed or altered on
    // the way to the database.
    w->txt_empresacli->setText("L'Aigua i Calor, S.L. ");
    w->txt_direccioncli->setText("");
    w->txt_poblacioncli->setText("Sant Boi");
    w->txt_provinciacli->setText("Barcelona");
    // If this text were pasted into the SQL, its quote would end the string early. Reading it back
    // whole shows that it was stored as data.
    w->txt_telefonocli->setText("93'; drop table Datospordefecto; --");
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    w->cmd_aceptar->click();
    EXPECT_EQ(guion.ultima().texto, guardado);
    EXPECT_EQ(campo("empresa_cliente"), "L'Aigua i Calor, S.L. ");
    EXPECT_EQ(campo("direccion_cliente"), "");
    EXPECT_EQ(campo("poblacion_cliente"), "Sant Boi");
    EXPECT_EQ(campo("provincia_cliente"), "Barcelona");
    EXPECT_EQ(campo("telefono_cliente"), "93'; drop table Datospordefecto; --");
}

TEST_F(FrmDatosUsuario, AFailedSaveIsToldAndNeverReportedAsSuccess) {
    // The deleting case has to come last: without row 1, the update in the other case would match
    // nothing and there would be no conflicting change to detect.
    const struct {
        const char* cambio;  // done by someone else while the window is open
        QString mensaje;
        bool fila;
    } casos[] = {
        {"update Datospordefecto set telefono_cliente = 'otro' where id = 1", bd::kOtroUsuario,
         true},
        {"delete from Datospordefecto where id = 1",
         "No se encuentran los valores por defecto en la base de datos: los datos de usuario no "
         "se han guardado.",
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cambio);
        frm_datosusuario* w = mostrar_frm_datosusuario();
        w->txt_empresacli->setText("Mía");
        // Runs after the window has loaded its data, so what the window holds is already out of
        // date when Aceptar is pressed.
        bd::ejecutar(datos(), c.cambio);
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        w->cmd_aceptar->click();
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto, c.mensaje);
        // The window survives a failed save even after pending deletions are delivered, so w may
        // still be used below.
        EXPECT_FALSE(cerrada());
        EXPECT_EQ(
            bd::existe(datos(), "select 1 from Datospordefecto where empresa_cliente = 'Mía'"),
            false);
        if (c.fila) {
            EXPECT_EQ(w->txt_telefonocli->text(), "otro");  // shows what is stored now
        }
        w->cerrar();
        EXPECT_TRUE(cerrada());
    }
}

}  // namespace
}  // namespace calvidro
