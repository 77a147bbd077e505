/*
 * Drives the five coefficient editors through their own widgets and checks what they show against
 * what the database holds. Most tests walk the `casos` table, so one body covers all the editors
 * and a row states where they differ. Dialogs are answered by a script queued before the click
 * that raises them, and the script then tells which dialogs came up. An editor moves between
 * browsing, adding and modifying: the first click on Nuevo or Modificar starts the work, and a
 * second click on the same button tries to store it. Closed windows are deleted later, so tests
 * flush the deferred deletions before they look up or reopen an editor.
 */
#include "catalogues/frm_k_coeficientes.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QtTest/QTest>

#include "catalogues/editor_prueba.h"
#include "catalogues/entrada_coeficientes.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/estado.h"
#include "plataforma/caja_numero.h"
#include "plataforma/numeros.h"
#include "plataforma/ventanas.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/ventana_principal.h"

// Readable texts in failure messages.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

using prueba::Estado;

// What differs from one editor to the next, as the user sees it.
struct Caso {
    // Key to everything else about the editor: `tabla_k` turns it into the table and column, and
    // `mostrar_frm_k` and `frm_k_abierto` into the window.
    CatalogoK c;
    // Object names of the window, its list and its number box, compared literally in the opening
    // test.
    const char* ventana;
    const char* lista;
    const char* caja;
    // `titulo` is the caption when the editor is opened without a loads window; the last three are
    // the captions expected on the dialogs of the Nuevo, Modificar and Eliminar buttons.
    QString titulo, etiqueta, titulo_nuevo, titulo_modificar, titulo_eliminar;
    QString protegido, otro;  // a delivered row besides the protected one
    QString pregunta;         // the delete question on `otro`
    // Whether focus goes back to the number box after a value is refused while adding or
    // modifying. The editors differ here, and false demands that focus does not return.
    bool foco_nuevo, foco_modificar;
};

// The rows must stay in the order of the `CatalogoK` values, because one test indexes this array
// with the enumerator cast to int. Two others take `casos[0]` and `casos[4]` and then use names
// that only fit exterior walls and roofs, so a new row cannot go in between without changing them.
const Caso casos[] = {
    {CatalogoK::muros_exteriores, "frm_k_murosext", "dlst_murosext", "txt_k_muroext",
     "Transmitancias | Muros Exteriores", "Tipo de Muro Exterior:", "Nuevo Tipo de Muro Exterior",
     "Modificar Tipo de Muro Exterior", "Eliminar Tipo de Muro Exterior", "Muro con Aislamiento",
     "Muro sin Aislamiento",
     "El tipo de Muro Exterior 'Muro sin Aislamiento' va a ser eliminado. ¿Continuar?", true, true},
    {CatalogoK::muros_interiores, "frm_k_muros_int", "dlst_muros_int", "txt_k_muro_int",
     "Transmitancias | Muros Interiores", "Tipo de Muro Interior:", "Nuevo Tipo de Muro Interior",
     "Modificar Tipo de Muro Interior", "Eliminar Tipo de Muro Interior", "Tabique Normal",
     "Tabique LH sencillo",
     "El tipo de Muro Interior Tabique LH sencillo va a ser eliminado. ¿Continuar?", false, false},
    {CatalogoK::ventanas, "frm_k_ventanas", "dlst_tipoventana", "txt_k_ventana",
     "Transmitancias | Ventanas", "Tipo de Ventana:", "Nuevo Tipo de Ventana",
     "Modificar Tipo de Ventana", "Eliminar Tipo de Ventana", "Ventana Sencilla",
     "Doble 4/12/4 PVC", "El tipo de ventana Doble 4/12/4 PVC va a ser eliminado. ¿Continuar?",
     false, true},
    {CatalogoK::suelos, "frm_k_suelos", "dlst_suelos", "txt_k_suelo", "Transmitancias | Suelos",
     "Tipo de Suelo:", "Nuevo Tipo de Suelo", "Modificar Tipo de Suelo", "Eliminar Tipo de Suelo",
     "Suelo con Aislamiento", "Suelo sin Aislamiento",
     "El tipo de suelo Suelo sin Aislamiento va a ser eliminado. ¿Continuar?", true, true},
    {CatalogoK::techos, "frm_k_techos", "dlst_techos", "txt_k_techo", "Transmitancias | Techos",
     "Tipo de Techo:", "Nuevo Tipo de Techo", "Modificar Tipo de Techo", "Eliminar Tipo de Techo",
     "Techo con Aislamiento", "Techo sin Aislamiento",
     "El tipo de techo Techo sin Aislamiento va a ser eliminado. ¿Continuar?", true, true},
};

// One text serves for an empty box, for letters and for a number out of range, so the tests tell
// these cases apart by the input and not by the message.
const QString fuera_de_rango_u = QStringLiteral("El valor de «U» debe estar entre 0 y 10 W/m²K.");

// Adds to the database fixture the shortcuts for opening an editor, reading a stored value and
// starting a new type, and sees that no editor outlives a test.
class FrmKCoeficientes : public prueba::ConBaseDeDatos {
  protected:
    // Editors go first, while the base fixture is still set up; the other order would leave
    // windows alive past its teardown.
    void TearDown() override {
        cerrar_todos();
        ConBaseDeDatos::TearDown();
    }
    // `frm_k_abierto` gives null for an editor that is not open, and deleting null does nothing.
    // The flush then removes windows that were closed but only queued for deletion, since no event
    // loop runs here to do it.
    static void cerrar_todos() {
        for (const Caso& c : casos) delete frm_k_abierto(c.c);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Returns the window already open for that catalogue if there is one. The check is not fatal,
    // so after a failure the caller still receives the null pointer.
    frm_k_coeficientes* abrir(const Caso& c) {
        frm_k_coeficientes* w = mostrar_frm_k(c.c);
        EXPECT_TRUE(w);
        return w;
    }
    // Reads the database, not the box on screen. Comparing the optional with a number also fails
    // when it is empty, so a missing row cannot pass for a stored 0; tests that dereference it
    // directly rely on the name being there.
    std::optional<double> k(const Caso& c, const QString& nombre) {
        return valor_k(datos(), tabla_k(c.c), nombre);
    }
    // Nuevo with the name answered, leaving a new type pending.
    void empezar_nuevo(frm_k_coeficientes* w, const QString& nombre) {
        prueba::DialogosGuion guion;
        // The answer has to be queued before the click, because the name dialog opens and closes
        // inside it.
        guion.responde_entrada(nombre);
        w->cmd_nuevo->click();
        // A fatal assertion in a helper only leaves the helper: the calling test goes on, with the
        // editor possibly not in the adding state.
        ASSERT_EQ(guion.mostradas().size(), 1u);
        prueba::en_estado(w, Estado::anadiendo);
    }
};

TEST_F(FrmKCoeficientes, EachEditorOpensOnItsFirstNameWithItsUValue) {
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ventana);
        frm_k_coeficientes* w = abrir(c);
        EXPECT_EQ(w->objectName(), c.ventana);
        EXPECT_EQ(w->windowTitle(), c.titulo);
        // Sizes are given in twips, 1440 to the inch; at 96 dots per inch, 6000 by 3600 comes to
        // 400 by 240 pixels.
        EXPECT_EQ(w->size(), QSize(twips(6000), twips(3600)));
        EXPECT_EQ(w->lista->objectName(), c.lista);
        EXPECT_EQ(w->txt_k->objectName(), c.caja);
        EXPECT_EQ(w->lbl_tipo->text(), c.etiqueta);
        // `isVisibleTo` looks at the box's own hidden flag relative to the window, so the result
        // does not depend on the window being on screen. The hidden box still carries the chosen
        // name, which the deletion test reads.
        EXPECT_FALSE(w->txt_nombre->isVisibleTo(w));
        EXPECT_FALSE(w->img_logo->pixmap().isNull());
        const QStringList nombres = listar_nombres(datos(), tabla_k(c.c));
        EXPECT_EQ(w->ado_lista->num_filas(), nombres.size());
        EXPECT_EQ(w->nombre_elegido(), nombres.first());
        EXPECT_EQ(w->txt_k->text(), numero_es(*k(c, nombres.first())));
        // Every delivered name shows whole beside the scroll bar.
        const int ancho_util = w->lista->width() - 2 * w->lista->frameWidth() -
                               w->lista->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        for (const QString& n : nombres)
            EXPECT_LE(w->lista->fontMetrics().horizontalAdvance(n) + 8, ancho_util)
                << n.toStdString();
        prueba::en_estado(w, Estado::navegando);
        // Opened again: the same window, as it is.
        prueba::elegir(w, c.otro);
        // A second opening must not reload the list: that would put the selection back on the
        // first name and lose the one just chosen.
        EXPECT_EQ(abrir(c), w);
        EXPECT_EQ(w->nombre_elegido(), c.otro);
        EXPECT_EQ(w->txt_k->text(), numero_es(*k(c, c.otro)));
    }
}

TEST_F(FrmKCoeficientes, ANewTypeNeedsAFreeNameAndANumber) {
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ventana);
        frm_k_coeficientes* w = abrir(c);
        const auto antes = listar_nombres(datos(), tabla_k(c.c));

        // Cancelled, empty or taken names: nothing starts.
        const std::optional<QString> nombres[] = {std::nullopt, QString(), c.protegido.toUpper(),
                                                  c.otro.toLower()};
        // The upper and lower case variants show that the check for taken names ignores case:
        // "MURO CON AISLAMIENTO" collides with "Muro con Aislamiento".
        for (const auto& n : nombres) {
            prueba::DialogosGuion guion;
            guion.responde_entrada(n);
            guion.espera_mensaje();
            w->cmd_nuevo->click();
            // Two dialogs per attempt: index 0 is the name prompt and the last one is the refusal.
            ASSERT_EQ(guion.mostradas().size(), 2u);
            EXPECT_EQ(guion.mostradas()[0].titulo, c.titulo_nuevo);
            EXPECT_EQ(guion.ultima().titulo, c.titulo_nuevo);
            EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
            // A cancelled prompt arrives as `nullopt`, which `value_or` turns into an empty name,
            // so cancelling and answering nothing must both give the "obligatorio" text.
            EXPECT_TRUE(guion.ultima().texto.endsWith(
                n.value_or("").isEmpty() ? "es un dato obligatorio" : "ya existente"))
                << guion.ultima().texto.toStdString();
            prueba::en_estado(w, Estado::navegando);
        }

        // Empty and letters are refused; the new type stays pending.
        empezar_nuevo(w, "Prueba");
        EXPECT_EQ(w->txt_k->text(), "");
        EXPECT_EQ(w->focusWidget(), w->txt_k);
        for (const QString& texto : {QString(), QStringLiteral("abc")}) {
            w->txt_k->setText(texto);
            // Focus is moved away first because `click()` does not move it by itself. Without this
            // the box would still have focus from before and the check below could not tell
            // whether the editor put it back.
            w->cmd_nuevo->setFocus();
            prueba::DialogosGuion guion;
            guion.espera_mensaje();
            w->cmd_nuevo->click();
            ASSERT_EQ(guion.mostradas().size(), 1u);
            EXPECT_EQ(guion.ultima().texto, fuera_de_rango_u);
            EXPECT_EQ(guion.ultima().titulo, c.titulo_nuevo);
            EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
            // Compares two booleans, so the editors whose flag is false fail if focus does return
            // to the box.
            EXPECT_EQ(w->focusWidget() == w->txt_k, c.foco_nuevo);
            prueba::en_estado(w, Estado::anadiendo);
        }
        // Compares the whole list of names, so neither the refused names nor the pending "Prueba"
        // may have left a row.
        EXPECT_EQ(listar_nombres(datos(), tabla_k(c.c)), antes);
    }
}

TEST_F(FrmKCoeficientes, AcceptedUValuesAreStoredAsNumbersBeforeSuccessIsSaid) {
    // The outer two values are the limits themselves, both accepted. The first is typed with a
    // point and must appear with a comma while stored as the number 0.45.
    const struct {
        QString tecleado, mostrado;
        double guardado;
    } valores[] = {{"0.45", "0,45", 0.45}, {"0", "0", 0}, {"10", "10", 10}};
    for (const Caso& c : casos) {
        if (c.c == CatalogoK::muros_interiores) continue;  // it reopens itself: its own test
        SCOPED_TRACE(c.ventana);
        frm_k_coeficientes* w = abrir(c);
        int n = 0;
        for (const auto& v : valores) {
            // The count restarts for each editor, as each has its own table; within one editor the
            // names must differ or the second would be refused as taken.
            const QString nombre = QStringLiteral("Tipo nuevo %1").arg(++n);
            empezar_nuevo(w, nombre);
            // Real key presses are needed here: the point becomes a comma as it is typed, before
            // anything is stored.
            QTest::keyClicks(w->txt_k, v.tecleado);
            EXPECT_EQ(w->txt_k->text(), v.mostrado);
            prueba::DialogosGuion guion;
            guion.espera_mensaje();
            w->cmd_nuevo->click();
            ASSERT_EQ(guion.mostradas().size(), 1u);
            EXPECT_TRUE(guion.ultima().texto.endsWith("añadido con éxito"));
            EXPECT_EQ(guion.ultima().titulo, c.titulo_nuevo);
            prueba::en_estado(w, Estado::navegando);
            ASSERT_EQ(k(c, nombre), v.guardado);
            // The new type is in the list and on show.
            EXPECT_EQ(w->nombre_elegido(), nombre);
            EXPECT_EQ(w->txt_k->text(), v.mostrado);
        }
    }
}

TEST_F(FrmKCoeficientes, UValuesOutOfZeroToTenAreRefusedAndTheOldValueComesBack) {
    // A negative U takes heat away from the room; 57 is 5,7 with the comma missed.
    const QString refusados[] = {"-1,5", "-0,01", "57", "10,01"};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ventana);
        frm_k_coeficientes* w = abrir(c);
        prueba::elegir(w, c.otro);
        const double antes = *k(c, c.otro);
        for (const QString& texto : refusados) {
            SCOPED_TRACE(texto.toStdString());
            w->cmd_modificar->click();
            // `keyClicks` inserts at the cursor, so without clearing, the new text would be mixed
            // with the value already shown.
            w->txt_k->clear();
            QTest::keyClicks(w->txt_k, texto);
            prueba::DialogosGuion guion;
            guion.espera_mensaje();
            w->cmd_modificar->click();
            ASSERT_EQ(guion.mostradas().size(), 1u);
            EXPECT_EQ(guion.ultima().texto, fuera_de_rango_u);
            EXPECT_EQ(guion.ultima().titulo, c.titulo_modificar);
            EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
            prueba::en_estado(w, Estado::modificando);
            // The refusal puts the stored value back in the box but leaves the change open. The
            // next click on Modificar therefore stores that same value and ends the change, which
            // leaves the editor ready for the next pass.
            EXPECT_EQ(w->txt_k->text(), numero_es(antes));
            EXPECT_EQ(k(c, c.otro), antes);
            w->cmd_modificar->click();  // the old value stores as it was
            prueba::en_estado(w, Estado::navegando);
        }
        EXPECT_EQ(k(c, c.otro), antes);

        // Nor is a new type stored with one.
        empezar_nuevo(w, "Tipo de prueba");
        QTest::keyClicks(w->txt_k, "57");
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        w->cmd_nuevo->click();
        EXPECT_EQ(guion.ultima().texto, fuera_de_rango_u);
        prueba::en_estado(w, Estado::anadiendo);
        // A new type has no earlier value to restore, so the box goes back to empty instead.
        EXPECT_EQ(w->txt_k->text(), "");
        EXPECT_FALSE(existe_nombre(datos(), tabla_k(c.c), "Tipo de prueba"));
        cerrar_ventana(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FrmKCoeficientes, AFailedWriteKeepsTheNewTypePendingAndSaysNoSuccess) {
    const Caso& c = casos[0];
    frm_k_coeficientes* w = abrir(c);
    empezar_nuevo(w, "Muro de adobe");
    w->txt_k->setText("1,1");
    // The trigger makes SQLite abort inserts into this one table while reads go on working, so the
    // failure happens at the write itself, after the name and the value have been accepted.
    bd::ejecutar(datos(),
                 "create trigger sin_altas before insert on k_MurosExteriores "
                 "begin select raise(abort, 'disco lleno'); end");
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    w->cmd_nuevo->click();
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().titulo, "Error");
    EXPECT_EQ(guion.ultima().icono, Icono::critico);
    prueba::en_estado(w, Estado::anadiendo);
    // After a failed write the typed value stays, unlike after a refused one, so the user can
    // simply try again.
    EXPECT_EQ(w->txt_k->text(), "1,1");
    EXPECT_FALSE(existe_nombre(datos(), tabla_k(c.c), "Muro de adobe"));

    bd::ejecutar(datos(), "drop trigger sin_altas");
    guion.espera_mensaje();
    // Only a message is scripted: this click retries the pending type and must not ask for the
    // name again.
    w->cmd_nuevo->click();
    EXPECT_EQ(guion.ultima().texto, "Nuevo tipo de Muro Exterior añadido con éxito");
    EXPECT_EQ(k(c, "Muro de adobe"), 1.1);
}

TEST_F(FrmKCoeficientes, ClosingWithAPendingNewTypeOrChangeStoresNothing) {
    const Caso& c = casos[4];
    frm_k_coeficientes* w = abrir(c);
    empezar_nuevo(w, "Techo de chapa");
    w->txt_k->setText("5");
    cerrar_ventana(w);
    // Carries out the queued deletion, so that the next opening builds a fresh editor instead of
    // finding the closed one with its pending type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(existe_nombre(datos(), tabla_k(c.c), "Techo de chapa"));

    w = abrir(c);
    // A fresh editor stands on the first name, which is why the final check can look the row up as
    // the first in the list once the window is gone.
    const double antes = *k(c, w->nombre_elegido());
    w->cmd_modificar->click();
    w->txt_k->setText("9");
    cerrar_ventana(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frm_k_abierto(c.c), nullptr);
    EXPECT_EQ(k(c, listar_nombres(datos(), tabla_k(c.c)).first()), antes);
}

TEST_F(FrmKCoeficientes, ModifyingChangesOnlyTheUValueOfTheTypeOnShow) {
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ventana);
        frm_k_coeficientes* w = abrir(c);
        prueba::elegir(w, c.protegido);  // the protected row can be modified
        // Value of a row that is not being changed, kept to show at the end that the update
        // touched a single row.
        const double otro = *k(c, c.otro);
        w->cmd_modificar->click();
        prueba::en_estado(w, Estado::modificando);
        EXPECT_EQ(w->focusWidget(), w->txt_k);

        w->txt_k->setText("abc");
        w->cmd_modificar->setFocus();
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        w->cmd_modificar->click();
        EXPECT_EQ(guion.ultima().texto, fuera_de_rango_u);
        EXPECT_EQ(guion.ultima().titulo, c.titulo_modificar);
        EXPECT_EQ(w->focusWidget() == w->txt_k, c.foco_modificar);
        prueba::en_estado(w, Estado::modificando);
        prueba::pulsar(w, c.otro);  // the list is held still meanwhile
        EXPECT_EQ(w->nombre_elegido(), c.protegido);

        w->txt_k->clear();
        QTest::keyClicks(w->txt_k, "0.45");
        w->cmd_modificar->click();  // no message
        prueba::en_estado(w, Estado::navegando);
        EXPECT_EQ(w->txt_k->text(), "0,45");
        EXPECT_EQ(k(c, c.protegido), 0.45);
        EXPECT_EQ(k(c, c.otro), otro);
    }
}

TEST_F(FrmKCoeficientes, DeletingRefusesTheProtectedRowAndAsksFirst) {
    // The defaults record names the type: it can be deleted all the same, and keeps it.
    bd::ejecutar(datos(), "update Datospordefecto set muroext_pd = 'Muro sin Aislamiento'");
    for (const Caso& c : casos) {
        if (c.c == CatalogoK::muros_interiores) continue;  // it reopens itself: its own test
        SCOPED_TRACE(c.ventana);
        frm_k_coeficientes* w = abrir(c);
        // One script serves the whole pass, with each answer queued just before its click;
        // `agotado` at the end confirms that none was left unused.
        prueba::DialogosGuion guion;

        prueba::elegir(w, c.protegido);
        guion.espera_mensaje();
        w->cmd_eliminar->click();
        EXPECT_TRUE(guion.ultima().texto.endsWith("no puede eliminarse."));
        EXPECT_EQ(guion.ultima().titulo, c.titulo_eliminar);
        EXPECT_TRUE(existe_nombre(datos(), tabla_k(c.c), c.protegido));
        // Protection is by the exact name only.
        const QString parecido = c.protegido.toLower();
        // Renames the protected row directly in the table, for example "Muro con Aislamiento" to
        // "muro con aislamiento". The editor knows nothing of this, so its list has to be refilled
        // before the row can be chosen.
        bd::ejecutar(datos(),
                     QStringLiteral("update %1 set %2 = ? where %2 = ?")
                         .arg(tabla_k(c.c).tabla, tabla_k(c.c).columna),
                     {parecido, c.protegido});
        w->rellenar(parecido);
        guion.responde(Respuesta::no);
        w->cmd_eliminar->click();
        // Getting the yes/no question in place of the flat refusal is the proof that the renamed
        // row is no longer protected; answering no keeps it.
        EXPECT_EQ(guion.ultima().tipo, prueba::Tipo::si_no);
        EXPECT_TRUE(existe_nombre(datos(), tabla_k(c.c), parecido));

        prueba::elegir(w, c.otro);
        guion.responde(Respuesta::no);
        w->cmd_eliminar->click();
        EXPECT_EQ(guion.ultima().texto, c.pregunta);
        EXPECT_EQ(guion.ultima().titulo, c.titulo_eliminar);
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        EXPECT_TRUE(existe_nombre(datos(), tabla_k(c.c), c.otro));

        guion.responde(Respuesta::si);
        w->cmd_eliminar->click();
        EXPECT_FALSE(existe_nombre(datos(), tabla_k(c.c), c.otro));
        // -1 means the name is not found, so the list on screen has been refreshed along with the
        // table.
        EXPECT_EQ(w->ado_lista->buscar(tabla_k(c.c).columna, c.otro), -1);
        EXPECT_TRUE(guion.agotado());
    }
    EXPECT_EQ(bd::valor(datos(), "select muroext_pd from Datospordefecto").toString(),
              "Muro sin Aislamiento");
}

// The extended heat-load window as the editors see it.
class CargasDePrueba : public QWidget, public CargasConCoeficientes {
  public:
    // Walls 1 and 4 are exterior, 2 is interior and 3 has no losses. A correct hand-back therefore
    // touches 1 and 4 or only 2, and never wall 3.
    ClaseMuro clases[4] = {ClaseMuro::exterior, ClaseMuro::interior, ClaseMuro::sin_perdidas,
                           ClaseMuro::exterior};
    // Calls in the order they came, which the tests compare whole: all the unlinking must come
    // before the first refill.
    QStringList llamadas;

    QWidget* ventana_cargas() override { return this; }
    // Walls are numbered from 1 and the array from 0.
    ClaseMuro clase_muro(int muro) const override { return clases[muro - 1]; }
    void desenlazar_cmb_tipo_muro(int m) override { anotar("desenlazar_muro", m); }
    void rellenar_con_muroext(int m) override { anotar("muroext", m); }
    void rellenar_con_muroint(int m) override { anotar("muroint", m); }
    void desenlazar_cmb_tipo_vmuro(int m) override { anotar("desenlazar_vmuro", m); }
    void rellenar_cmb_tipo_ventana(int m) override { anotar("ventana", m); }

  private:
    // Writes the call name and the wall number, as in "muroext4". A call made while this window is
    // still disabled gets a leading "!", so it matches no expected entry.
    void anotar(const char* que, int muro) {
        // Enabled again before any list is refilled.
        llamadas << QStringLiteral("%1%2%3").arg(isEnabled() ? "" : "!").arg(que).arg(muro);
    }
};

// After a deletion the name that took its place is on show with its value, the last name
// when the deleted one was last, also in the editor that reopens itself.
TEST_F(FrmKCoeficientes, AfterADeletionTheNameInItsPlaceIsOnShow) {
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ventana);
        const auto nombres = [&] { return listar_nombres(datos(), tabla_k(c.c)); };
        // Adds a name that sorts last, so that every catalogue has a row for the case where
        // nothing follows the deleted one.
        bd::ejecutar(datos(), QStringLiteral("insert into %1 (%2, k) values ('Zzz final', 1.5)")
                                  .arg(tabla_k(c.c).tabla, tabla_k(c.c).columna));
        const QStringList antes = nombres();
        const int i = static_cast<int>(antes.indexOf(c.otro));
        ASSERT_GE(i, 0);
        // `c.otro` must have a name after it, or `antes[i + 1]` below would read past the end.
        ASSERT_LT(i + 1, antes.size());
        // The next name, then the one before the last.
        for (const QString& borrado : {c.otro, QStringLiteral("Zzz final")}) {
            SCOPED_TRACE(borrado.toStdString());
            const QStringList l = nombres();
            // Both lists are read before the deletion. With names A, B, C and Z, deleting B should
            // show C, and deleting Z, then the last, should show the one at `size() - 2`.
            const QString esperado = borrado == c.otro ? antes[i + 1] : l[l.size() - 2];
            prueba::elegir(abrir(c), borrado);
            {
                prueba::DialogosGuion guion;
                guion.responde(Respuesta::si);
                frm_k_abierto(c.c)->cmd_eliminar->click();
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Looked up again after the flush, because the interior wall editor replaces itself
            // and the earlier window no longer exists.
            frm_k_coeficientes* w = frm_k_abierto(c.c);
            ASSERT_TRUE(w);
            EXPECT_FALSE(nombres().contains(borrado));
            EXPECT_EQ(w->nombre_elegido(), esperado);
            EXPECT_EQ(w->txt_nombre->text(), esperado);
            EXPECT_EQ(w->txt_k->text(), numero_es(*k(c, esperado)));
            // The row marked in the list and the current row of the data behind it have to agree,
            // or a later change could fall on a different name from the one shown.
            EXPECT_EQ(w->lista->currentIndex().row(), w->ado_lista->fila_actual());
        }
    }
}

TEST_F(FrmKCoeficientes, OpenedFromTheLoadsWindowItHandsBackTheListsOfItsOwnKind) {
    // Wall 3 has no losses, yet its button opens the interior wall editor, and closing that
    // refills wall 2 only.
    const struct {
        int muro;  // the "..." pressed: 0 for a window's
        CatalogoK c;
        QString caption;
        QStringList llamadas;
    } aperturas[] = {
        {1,
         CatalogoK::muros_exteriores,
         "Coeficientes Muros Exteriores.",
         {"desenlazar_muro1", "desenlazar_muro4", "muroext1", "muroext4"}},
        {3,
         CatalogoK::muros_interiores,
         "Coeficientes Muros Interiores.",
         {"desenlazar_muro2", "muroint2"}},
        {0,
         CatalogoK::ventanas,
         "Coeficientes Ventanas.",
         {"desenlazar_vmuro1", "desenlazar_vmuro2", "desenlazar_vmuro3", "desenlazar_vmuro4",
          "ventana1", "ventana2", "ventana3", "ventana4"}},
    };
    for (const auto& a : aperturas) {
        SCOPED_TRACE(a.caption.toStdString());
        CargasDePrueba cargas;
        if (a.muro)
            abrir_coeficientes_muro(&cargas, a.muro);
        else
            abrir_coeficientes_ventana(&cargas);
        frm_k_coeficientes* w = frm_k_abierto(a.c);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), a.caption);
        EXPECT_FALSE(cargas.isEnabled());
        w->close();
        EXPECT_TRUE(cargas.isEnabled());
        EXPECT_EQ(cargas.llamadas, a.llamadas);
        // Closing drops the final full stop, from "Coeficientes Ventanas." to "Coeficientes
        // Ventanas". The window can still be read here because its deletion is only queued until
        // the next line.
        EXPECT_EQ(w->windowTitle(), a.caption.chopped(1));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // From the menu, closing leaves that window alone.
        cargas.llamadas.clear();
        // Disabled by hand as a detector: if the editor still remembered its opener, closing it
        // would enable this window again.
        cargas.setEnabled(false);
        w = abrir(casos[static_cast<int>(a.c)]);
        w->close();
        EXPECT_FALSE(cargas.isEnabled());
        EXPECT_TRUE(cargas.llamadas.isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // An opener closed meanwhile is not touched.
    auto cargas = std::make_unique<CargasDePrueba>();
    abrir_coeficientes_ventana(cargas.get());
    // Destroys the opener while the editor is still open. Closing must then skip the hand-back, as
    // any call through the old pointer would reach a destroyed object, but the caption still loses
    // its full stop.
    cargas.reset();
    frm_k_coeficientes* w = frm_k_abierto(CatalogoK::ventanas);
    w->close();
    EXPECT_EQ(w->windowTitle(), "Coeficientes Ventanas");
}

TEST_F(FrmKCoeficientes, TheInteriorWallEditorReopensAfterStoringOrDeletingAndHandsBackAtOnce) {
    // Supplies the MDI area, so the editor gets a subwindow frame whose position and count can be
    // checked below.
    prueba::VentanaPrincipal principal;
    CargasDePrueba cargas;
    abrir_coeficientes_muro(&cargas, 2);
    frm_k_coeficientes* w = frm_k_abierto(CatalogoK::muros_interiores);
    ASSERT_TRUE(w);
    prueba::comprobar_marco_fijo(marco_de(w), 6000, 3600, true);
    empezar_nuevo(w, "Tabique de vidrio");
    w->txt_k->setText("4,5");
    {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        w->cmd_nuevo->click();
        EXPECT_EQ(guion.ultima().texto, "Nuevo tipo de Muro Interior añadido con éxito");
    }
    // Handed back at once, though the editor shows again at the corner.
    EXPECT_TRUE(cargas.isEnabled());
    // The same calls that closing would have produced, but caused by storing the new type.
    EXPECT_EQ(cargas.llamadas, QStringList({"desenlazar_muro2", "muroint2"}));
    // Completes the deletion of the first window; `w` must not be used from here on, and the
    // replacement is looked up afresh.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frm_k_coeficientes* otra = frm_k_abierto(CatalogoK::muros_interiores);
    ASSERT_TRUE(otra);
    // The replacement carries the ordinary caption and not the one given by the loads window: its
    // link to the opener is already spent.
    EXPECT_EQ(otra->windowTitle(), "Transmitancias | Muros Interiores");
    EXPECT_EQ(marco_de(otra)->pos(), QPoint(0, 0));
    EXPECT_EQ(otra->nombre_elegido(), "Tabique de vidrio");
    EXPECT_EQ(otra->txt_k->text(), "4,5");
    // A single subwindow shows that the old frame went away with its editor.
    EXPECT_EQ(principal.area()->subWindowList().size(), 1);

    // A deletion reopens it too, centred; closing later hands nothing back.
    cargas.llamadas.clear();
    // Log emptied and window disabled again, so that a second hand-back, from the deletion or from
    // the final close, would show in either check at the end.
    cargas.setEnabled(false);
    {
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::si);
        otra->cmd_eliminar->click();
        EXPECT_EQ(guion.ultima().texto,
                  "El tipo de Muro Interior Tabique de vidrio va a ser eliminado. ¿Continuar?");
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    otra = frm_k_abierto(CatalogoK::muros_interiores);
    ASSERT_TRUE(otra);
    EXPECT_FALSE(existe_nombre(datos(), tabla_k(CatalogoK::muros_interiores), "Tabique de vidrio"));
    EXPECT_EQ(otra->nombre_elegido(), "Tabique doble con MW 40 mm");  // the next name
    prueba::comprobar_marco_fijo(marco_de(otra), 6000, 3600, true);
    cerrar_ventana(otra);
    EXPECT_FALSE(cargas.isEnabled());
    EXPECT_TRUE(cargas.llamadas.isEmpty());
}

}  // namespace
}  // namespace calvidro
