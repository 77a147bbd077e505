#include "budget/frm_notaspresup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>

#include "budget/notas_presupuesto.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/estado.h"
#include "data/tablas_proyecto.h"
#include "plataforma/ventanas.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/otra_instancia.h"
#include "support/ventana_principal.h"

namespace calvidro {
namespace {

const QString kSinNotas = "No hay notas creadas en la base de datos, ¿desea crear una nueva?";

class FrmNotasPresup : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        principal = std::make_unique<prueba::VentanaPrincipal>();
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, nota_presup1) "
                     "values ('P', 'Nota del proyecto')");
        estado().num_proyecto_actual = "P";
    }
    void TearDown() override {
        for (QMdiSubWindow* s : principal->area()->subWindowList()) delete s;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        principal.reset();
        ConBaseDeDatos::TearDown();
    }
    QStringList notas() {
        QStringList r;
        for (const QSqlRecord& f : bd::filas(datos(), sql_notas_presupuesto()))
            r << f.value("nota").toString();
        return r;
    }
    static void asentar() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    std::unique_ptr<prueba::VentanaPrincipal> principal;
};

TEST_F(FrmNotasPresup, WithoutNotesItAsksFirst) {
    prueba::DialogosGuion guion;
    // No: the window closes before it is shown.
    guion.responde(Respuesta::no);
    EXPECT_EQ(abrir_frm_notaspresup(), nullptr);
    EXPECT_EQ(guion.ultima().texto, kSinNotas);
    EXPECT_EQ(guion.ultima().titulo, "Notas");
    EXPECT_TRUE(principal->area()->subWindowList().isEmpty());

    // Yes and Cancel: no empty note is stored; the window opens with the project's note.
    guion.responde(Respuesta::si);
    guion.responde_entrada(std::nullopt);
    frm_notaspresup* w = abrir_frm_notaspresup();
    ASSERT_TRUE(w);
    EXPECT_EQ(guion.ultima().titulo, "Crear nota");
    EXPECT_TRUE(notas().isEmpty());
    EXPECT_EQ(w->nota(), "Nota del proyecto");
    EXPECT_EQ(w->windowTitle(), "Incluir notas en presupuesto");
    prueba::comprobar_marco_fijo(marco_de(w), frm_notaspresup::ancho_twips,
                                 frm_notaspresup::alto_twips, true);

    // "Incluir" on an empty list warns and leaves the note.
    guion.espera_mensaje();
    w->cmd_anadir->click();
    EXPECT_EQ(guion.ultima().texto,
              "Debe crear una nueva nota para poder asignarla al "
              "presupuesto");
    EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_EQ(w->nota(), "Nota del proyecto");
    cerrar_ventana(w);
    asentar();

    // Yes and a text: it is the first note.
    guion.responde(Respuesta::si);
    guion.responde_entrada("Portes incluidos");
    w = abrir_frm_notaspresup();
    ASSERT_TRUE(w);
    EXPECT_EQ(notas(), QStringList({"Portes incluidos"}));
    EXPECT_EQ(w->ado_bdnotas->num_filas(), 1);
    EXPECT_TRUE(guion.agotado());
    cerrar_ventana(w);
    asentar();
}

TEST_F(FrmNotasPresup, TakeClearDeleteAndStore) {
    crear_nota_presupuesto(datos(), "Primera");
    prueba::DialogosGuion guion;
    frm_notaspresup* w = abrir_frm_notaspresup();
    ASSERT_TRUE(w);
    EXPECT_TRUE(guion.mostradas().empty());

    guion.responde_entrada("Precio válido 'hasta' fin de mes");
    w->cmd_crearnota->click();
    EXPECT_EQ(notas(), QStringList({"Primera", "Precio válido 'hasta' fin de mes"}));
    // The new note is the current row: "Incluir" takes it.
    w->cmd_anadir->click();
    EXPECT_EQ(w->nota(), "Precio válido 'hasta' fin de mes");

    // Deleting the note the project uses leaves the project's note.
    guion.responde(Respuesta::no);
    w->cmd_eliminarnota->click();
    EXPECT_EQ(notas().size(), 2);
    guion.responde(Respuesta::si);
    w->cmd_eliminarnota->click();
    EXPECT_EQ(guion.ultima().texto,
              "Va a eliminar la nota seleccionada de la Base de Datos. ¿Continuar?");
              EXPECT_TRUE(guion.ultima().no_por_defecto);  // Enter answers No
    EXPECT_EQ(guion.ultima().titulo, "Eliminar Nota");
    EXPECT_EQ(notas(), QStringList({"Primera"}));
    EXPECT_EQ(w->nota(), "Precio válido 'hasta' fin de mes");

    // Closing by the close box stores nothing.
    cerrar_ventana(w);
    asentar();
    EXPECT_EQ(nota_proyecto(datos(), "P"), "Nota del proyecto");

    w = abrir_frm_notaspresup();
    ASSERT_TRUE(w);
    w->cmd_anadir->click();
    w->cmd_aceptar->click();
    asentar();
    EXPECT_EQ(frm_notaspresup_abierta(), nullptr);
    EXPECT_EQ(nota_proyecto(datos(), "P"), "Primera");

    // "Quitar" then "Volver al presupuesto" stores an empty note.
    w = abrir_frm_notaspresup();
    ASSERT_TRUE(w);
    w->cmd_quitar->click();
    w->cmd_aceptar->click();
    asentar();
    EXPECT_EQ(nota_proyecto(datos(), "P"), "");
    EXPECT_FALSE(bd::valor(datos(), "select nota_presup1 from DatosProyecto").isNull());
    EXPECT_TRUE(guion.agotado());
}

// The note of a project another user deleted meanwhile is refused with that message, and
// the window stays open.
TEST_F(FrmNotasPresup, TheNoteOfAProjectDeletedMeanwhileIsRefused) {
    crear_nota_presupuesto(datos(), "Primera");
    prueba::DialogosGuion guion;
    frm_notaspresup* w = abrir_frm_notaspresup();
    ASSERT_TRUE(w);
    w->cmd_anadir->click();
    bd::ejecutar(datos(), "delete from DatosProyecto where num_proyecto = 'P'");
    guion.espera_mensaje();
    w->cmd_aceptar->click();
    asentar();
    ASSERT_TRUE(guion.agotado());
    EXPECT_EQ(guion.ultima().texto, mensaje_proyecto_ausente("P"));
    EXPECT_EQ(frm_notaspresup_abierta(), w);
    EXPECT_EQ(bd::valor(datos(), "select count(*) from DatosProyecto").toInt(), 0);
}

// Another program changes the project's note while the window shows it: "Volver al
// presupuesto" with the note left as read stores nothing over it; a note this user put
// in is refused naming it, and the window shows the stored one.
TEST_F(FrmNotasPresup, ANoteAnotherUserChangedIsNeverStoredOver) {
    crear_nota_presupuesto(datos(), "Primera");
    QTemporaryDir otro_usuario;
    ASSERT_TRUE(otro_usuario.isValid());
    const QString otro = prueba::otra_instancia(datos(), otro_usuario.path());
    const struct {
        const char* caso;
        bool incluye;  // this user puts in a note
        bool queda_abierta;
    } casos[] = {
        {"note left as read", false, false},
        {"another note put in", true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        bd::ejecutar(datos(), "update DatosProyecto set nota_presup1 = 'Nota del proyecto'");
        prueba::DialogosGuion guion;
        frm_notaspresup* w = abrir_frm_notaspresup();
        ASSERT_TRUE(w);
        bd::ejecutar(otro, "update DatosProyecto set nota_presup1 = 'Nota del otro'");
        if (c.incluye) {
            w->cmd_anadir->click();
            guion.espera_mensaje();
        }
        w->cmd_aceptar->click();
        asentar();
        EXPECT_EQ(nota_proyecto(datos(), "P"), "Nota del otro");
        EXPECT_EQ(frm_notaspresup_abierta() == w, c.queda_abierta);
        if (c.queda_abierta) {
            ASSERT_TRUE(guion.agotado());
            EXPECT_TRUE(guion.ultima().texto.contains(": nota del presupuesto."))
                << guion.ultima().texto.toStdString();
            EXPECT_EQ(w->nota(), "Nota del otro");
            cerrar_ventana(w);
            asentar();
        } else {
            EXPECT_TRUE(guion.mostradas().empty());
        }
    }
}

}  // namespace
}  // namespace calvidro
