/*
 * Drives the room-type window through its own buttons and boxes, against a test database, and
 * compares what it shows with what is stored. The buttons for a new type and for a modification
 * work in two steps: one click begins the change, the next one checks the boxes and stores them or
 * refuses. Answers to dialogs are queued before the click that raises them, and the text, title
 * and icon are read back afterwards. The fixture opens a window before each test and destroys
 * whichever one is open at the end.
 */
#include "catalogues/frm_tipo_locales.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "catalogues/editor_prueba.h"
#include "catalogues/entrada_tipo_locales.h"
#include "catalogues/tipologias.h"
#include "data/bd.h"
#include "data/estado.h"
#include "plataforma/caja_numero.h"
#include "plataforma/ventanas.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/otra_instancia.h"

// Readable texts in failure messages.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

using prueba::Estado;

// A refusal names the value that fails, both when both do.
const QString kTemperatura = "La temperatura interior debe estar entre 18º y 26º.";
const QString kRenovaciones = "Las renovaciones/hora deben estar entre 0 y 20.";
// Used when both boxes fail, as with two empty boxes or with 60 and -2. It is a text of its own,
// not the other two joined: for the air changes it words the limit differently.
const QString kValores =
    "La temperatura interior debe estar entre 18º y 26º; y las renovaciones/hora deben ser 0 o "
    "superior.";

class FrmTipoLocales : public prueba::ConBaseDeDatos {
  protected:
    // The base fixture goes first because the window reads its types from the database. If no
    // window comes back, the fatal assertion keeps the test body from running with a null w.
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        w = mostrar_frm_tipo_locales();
        ASSERT_TRUE(w);
    }
    void TearDown() override {
        // Asks for the window open now instead of using w, which dangles once a test has closed
        // its window and let it be destroyed. Deleting a null pointer does nothing.
        delete frm_tipo_locales_abierta();
        // An object given to deleteLater lives until this event is delivered, and no event loop is
        // running here. Sending it now destroys closed windows before the base fixture's own
        // TearDown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConBaseDeDatos::TearDown();
    }
    // Stores a room that names a type, which makes that type count as in use. The values follow
    // the column order of the statement, so the project comes before the id, unlike the
    // parameters.
    void local(long long id, const QString& proyecto, const QString& tipo) {
        bd::ejecutar(datos(),
                     "insert into Locales (num_proyecto, id_local, tipo_local) values (?, ?, ?)",
                     {proyecto, id, tipo});
    }
    // Reads the stored row, not the window, so a test can tell what was saved from what is merely
    // shown. The result is empty when the type does not exist; dereference it only where the row
    // must be there.
    std::optional<QSqlRecord> fila(const QString& tipo) {
        return bd::primera_fila(datos(), "select * from TipologiaLocales where tipologia = ?",
                                {tipo});
    }
    // Not an owner: it is good only until the window is destroyed, so a test that closes one and
    // opens another must set it again.
    frm_tipo_locales* w = nullptr;
};

TEST_F(FrmTipoLocales, OpensOnTheFirstTypeWithItsValues) {
    EXPECT_EQ(w->windowTitle(), "Tipología de Locales");
    EXPECT_EQ(w->size(), QSize(twips(4800), twips(3600)));
    EXPECT_EQ(w->lista->objectName(), "dlst_tipolocal");
    EXPECT_EQ(w->cmd_nuevo->objectName(), "cmd_nuevotipo");
    EXPECT_EQ(w->ado_fila->objectName(), "ado_tipolocal");
    EXPECT_FALSE(w->img_logo->pixmap().isNull());
    // The expected name comes from the same listing instead of a literal, so it does not depend on
    // which type sorts first.
    EXPECT_EQ(w->nombre_elegido(), listar_nombres(datos(), tabla_tipologias()).first());
    prueba::elegir(w, "Baño");
    EXPECT_EQ(w->txt_tempinterior->text(), "24");
    EXPECT_EQ(w->txt_renovaciones->text(), "1,5");
    prueba::en_estado(w, Estado::navegando);
}

// Follows one type, Bodega, from a refused name through refused values to a stored row, then
// modifies it.
TEST_F(FrmTipoLocales, ValuesAreCheckedWhenStoredWhetherAddingOrModifying) {
    prueba::DialogosGuion guion;
    guion.responde_entrada("SALÓN");  // letter case aside, accented capitals included
    guion.espera_mensaje();
    w->cmd_nuevo->click();
    EXPECT_EQ(guion.ultima().texto, "Tipo de local ya existente");
    EXPECT_EQ(guion.ultima().titulo, "Nuevo Tipo de Local");

    // The duplicate name began nothing, so the same button asks for a name again.
    guion.responde_entrada("Bodega");
    w->cmd_nuevo->click();
    prueba::en_estado(w, Estado::anadiendo);
    EXPECT_EQ(w->focusWidget(), w->txt_tempinterior);
    // The temperatures lie just outside the range, 17,9 and 26,1, and exactly on its lower edge,
    // 18. An empty box is refused, not read as zero. The accepted case has to be last: it ends the
    // adding state, after which the button would ask for another name.
    const struct {
        QString temp, renov;
        QString motivo;  // empty: accepted
    } casos[] = {{"17,9", "0", kTemperatura}, {"26,1", "0", kTemperatura},
                 {"", "0", kTemperatura},     {"20", "-1", kRenovaciones},
                 {"20", "", kRenovaciones},   {"", "", kValores},
                 {"18", "0", {}}};
    // A refusal leaves the form adding, so each click is another attempt to store. Both boxes are
    // set every time, as a refused value does not stay in its box.
    for (const auto& c : casos) {
        SCOPED_TRACE((c.temp + " / " + c.renov).toStdString());
        const bool aceptado = c.motivo.isEmpty();
        w->txt_tempinterior->setText(c.temp);
        w->txt_renovaciones->setText(c.renov);
        guion.espera_mensaje();
        w->cmd_nuevo->click();
        EXPECT_EQ(guion.ultima().texto,
                  aceptado ? QStringLiteral("Nuevo tipo de local añadido con éxito") : c.motivo);
        EXPECT_EQ(guion.ultima().titulo, "Nuevo Tipo de Local");
        EXPECT_EQ(guion.ultima().icono, aceptado ? Icono::informacion : Icono::exclamacion);
        prueba::en_estado(w, aceptado ? Estado::navegando : Estado::anadiendo);
        EXPECT_EQ(fila("Bodega").has_value(), aceptado);
    }
    EXPECT_EQ(w->nombre_elegido(), "Bodega");

    // Modifying: the same check under the title of what is being done; a typed point
    // becomes a comma in the temperature box only.
    w->cmd_modificar->click();
    prueba::en_estado(w, Estado::modificando);
    w->txt_tempinterior->clear();
    w->txt_renovaciones->clear();
    // Keys are sent one by one because setText produces no key events, and the point is replaced
    // as it is typed.
    QTest::keyClicks(w->txt_tempinterior, "26.5");
    QTest::keyClicks(w->txt_renovaciones, "0.5");
    EXPECT_EQ(w->txt_tempinterior->text(), "26,5");
    EXPECT_EQ(w->txt_renovaciones->text(), "0.5");
    guion.espera_mensaje();
    w->cmd_modificar->click();
    EXPECT_EQ(guion.ultima().texto, kTemperatura);
    EXPECT_EQ(guion.ultima().titulo, "Modificar Tipo de Local");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    prueba::en_estado(w, Estado::modificando);

    // Only the temperature is typed again. The 0.5 was valid and is still in its box, so it is
    // stored along with 20.5.
    w->txt_tempinterior->clear();
    QTest::keyClicks(w->txt_tempinterior, "20.5");
    w->cmd_modificar->click();  // no message
    prueba::en_estado(w, Estado::navegando);
    EXPECT_DOUBLE_EQ(fila("Bodega")->value("temp_interior").toDouble(), 20.5);
    EXPECT_DOUBLE_EQ(fila("Bodega")->value("renovaciones").toDouble(), 0.5);
    EXPECT_EQ(w->txt_tempinterior->text(), "20,5");
    EXPECT_TRUE(guion.agotado());
}

// Another program changes the air changes of the type being modified here: storing the
// temperature typed here is refused, the other user's value stands, and the type is shown
// as stored; a change begun afterwards starts from it.
TEST_F(FrmTipoLocales, AChangeOverATypeAnotherUserChangedIsRefused) {
    QTemporaryDir otro_usuario;
    ASSERT_TRUE(otro_usuario.isValid());
    const QString otro = prueba::otra_instancia(datos(), otro_usuario.path());
    prueba::DialogosGuion guion;
    prueba::elegir(w, "Baño");
    w->cmd_modificar->click();
    // The order matters: the other program writes after the change has begun here, so the row no
    // longer matches the one read at that click.
    bd::ejecutar(otro, "update TipologiaLocales set renovaciones = 2 where tipologia = 'Baño'");
    w->txt_tempinterior->clear();
    QTest::keyClicks(w->txt_tempinterior, "25");
    guion.espera_mensaje();
    w->cmd_modificar->click();
    EXPECT_EQ(guion.ultima().texto, bd::kOtroUsuario);
    prueba::en_estado(w, Estado::navegando);
    EXPECT_DOUBLE_EQ(fila("Baño")->value("temp_interior").toDouble(), 24);
    EXPECT_DOUBLE_EQ(fila("Baño")->value("renovaciones").toDouble(), 2);
    EXPECT_EQ(w->txt_renovaciones->text(), "2");

    // This time the other write comes before the click. The box still shows 2 until the click
    // reads the row again and shows 3, so storing 25 meets no conflict.
    bd::ejecutar(otro, "update TipologiaLocales set renovaciones = 3 where tipologia = 'Baño'");
    w->cmd_modificar->click();
    EXPECT_EQ(w->txt_renovaciones->text(), "3");
    w->txt_tempinterior->clear();
    QTest::keyClicks(w->txt_tempinterior, "25");
    w->cmd_modificar->click();
    EXPECT_DOUBLE_EQ(fila("Baño")->value("temp_interior").toDouble(), 25);
    EXPECT_DOUBLE_EQ(fila("Baño")->value("renovaciones").toDouble(), 3);
    EXPECT_TRUE(guion.agotado());
}

// A refused value gives way to the one before (the row as read, or nothing for a new
// type); a good value typed beside it stays.
TEST_F(FrmTipoLocales, ARefusedValueGivesWayToTheOneBefore) {
    prueba::DialogosGuion guion;
    // Types into each box as a user would, giving it the focus first. It ends with the focus on
    // the air changes, so a later focus on the temperature shows that the window moved it.
    auto teclear = [&](const char* temp, const char* renov) {
        for (auto [caja, texto] : {std::pair<QLineEdit*, const char*>{w->txt_tempinterior, temp},
                                   {w->txt_renovaciones, renov}}) {
            caja->setFocus(Qt::OtherFocusReason);
            caja->clear();
            QTest::keyClicks(caja, texto);
        }
    };
    // A new type has nothing before: the refused box is left empty.
    guion.responde_entrada("Bodega");
    w->cmd_nuevo->click();
    teclear("60", "2");
    guion.espera_mensaje();
    w->cmd_nuevo->click();
    EXPECT_EQ(guion.ultima().texto, kTemperatura);
    prueba::en_estado(w, Estado::anadiendo);
    EXPECT_EQ(w->txt_tempinterior->text(), "");
    EXPECT_EQ(w->txt_renovaciones->text(), "2");
    EXPECT_FALSE(fila("Bodega").has_value());
    // Stores the type to leave the adding state, so that another type can be chosen and modified.
    teclear("20", "2");
    guion.espera_mensaje();
    w->cmd_nuevo->click();
    prueba::en_estado(w, Estado::navegando);

    prueba::elegir(w, "Baño");
    w->cmd_modificar->click();
    prueba::en_estado(w, Estado::modificando);
    // The value before is the row as read, 24 and 1,5, not the last valid text: the second case
    // leaves 3 in the box, yet the third turns -2 into 1,5. When both values fail, the temperature
    // gets the focus.
    const struct {
        const char *temp, *renov, *temp_despues, *renov_despues;
        const QString& motivo;
        const char* foco;  // the box that waits for another value
    } casos[] = {
        {"60", "-2", "24", "1,5", kValores, "txt_tempinterior"},
        {"60", "3", "24", "3", kTemperatura, "txt_tempinterior"},
        {"22", "-2", "22", "1,5", kRenovaciones, "txt_renovaciones"},
        {"22", "25", "22", "1,5", kRenovaciones, "txt_renovaciones"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.temp) + " / " + c.renov);
        teclear(c.temp, c.renov);
        guion.espera_mensaje();
        w->cmd_modificar->click();
        EXPECT_EQ(guion.ultima().texto, c.motivo);
        prueba::en_estado(w, Estado::modificando);
        EXPECT_EQ(w->txt_tempinterior->text(), c.temp_despues);
        EXPECT_EQ(w->txt_renovaciones->text(), c.renov_despues);
        ASSERT_TRUE(w->focusWidget());
        EXPECT_EQ(w->focusWidget()->objectName(), c.foco);
    }
    // Not even the valid 22 was written, since one bad value refuses the whole change.
    EXPECT_DOUBLE_EQ(fila("Baño")->value("temp_interior").toDouble(), 24);
    EXPECT_TRUE(guion.agotado());
}

TEST_F(FrmTipoLocales, DeletingRefusesPasilloThenATypeInUseThenAsks) {
    prueba::DialogosGuion guion;
    // "Pasillo" is refused before the in-use test, which would fail here.
    bd::ejecutar(datos(), "alter table Locales rename to Locales_aparte");
    prueba::elegir(w, "Pasillo");
    guion.espera_mensaje();
    w->cmd_eliminar->click();
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().texto, "Este tipo de local no puede eliminarse.");
    EXPECT_EQ(guion.ultima().titulo, "Eliminar Tipo de Local");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);

    // A failing in-use test refuses the deletion.
    prueba::elegir(w, "Despacho");
    guion.espera_mensaje();
    w->cmd_eliminar->click();
    EXPECT_EQ(guion.ultima().titulo, "Error");
    EXPECT_EQ(guion.ultima().icono, Icono::critico);
    EXPECT_TRUE(fila("Despacho"));
    bd::ejecutar(datos(), "alter table Locales_aparte rename to Locales");

    // Named only by a room of another project than the open one.
    estado().num_proyecto_actual = "P-1";
    // The type is written in lower case and still counts as Despacho, so the in-use test ignores
    // letter case as well as the open project.
    local(1, "P-2", "despacho");
    guion.espera_mensaje();
    w->cmd_eliminar->click();
    EXPECT_EQ(guion.ultima().texto,
              "Este tipo de local está enlazado a algún proyecto y no puede eliminarse");
    EXPECT_EQ(guion.ultima().titulo, "Error");
    EXPECT_TRUE(fila("Despacho"));

    prueba::elegir(w, "Oficina");
    guion.responde(Respuesta::no);
    w->cmd_eliminar->click();
    EXPECT_EQ(guion.ultima().texto, "El tipo de local Oficina va a ser eliminado. ¿Continuar?");
    EXPECT_TRUE(guion.ultima().no_por_defecto);  // Enter answers No
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_TRUE(fila("Oficina"));
    guion.responde(Respuesta::si);
    w->cmd_eliminar->click();
    EXPECT_FALSE(fila("Oficina"));
    EXPECT_EQ(w->nombre_elegido(), "Pasillo");  // the one in its place
    // The last type gives way to the one before it.
    prueba::elegir(w, "Zona Perimetral");
    guion.responde(Respuesta::si);
    w->cmd_eliminar->click();
    EXPECT_FALSE(fila("Zona Perimetral"));
    // The list is read after the deletion, so its last name is the one that stood before the
    // deleted type.
    EXPECT_EQ(w->nombre_elegido(), listar_nombres(datos(), w->tabla()).last());
    EXPECT_NE(w->nombre_elegido(), "Pasillo");
    EXPECT_TRUE(guion.agotado());
}

// The rooms window as the catalogue sees it.
class LocalesDePrueba : public QWidget, public LocalesConTipologias {
  public:
    // Calls received, in order.
    QStringList llamadas;
    QWidget* ventana_locales() override { return this; }
    void desenlazar_cmb_tipo_locales() override { llamadas << anotar("desenlazar"); }
    void rellenar_combo_tipologias() override { llamadas << anotar("rellenar"); }

  private:
    // Marks a call with "!" if it arrives while this window is still disabled, so one list checks
    // both the order and the state.
    QString anotar(const QString& que) const { return isEnabled() ? que : "!" + que; }
};

TEST_F(FrmTipoLocales, HandsBackOnlyToTheWindowThatOpenedIt) {
    // Opened from the menu: closing touches no rooms window.
    LocalesDePrueba locales;
    w->close();
    EXPECT_TRUE(locales.llamadas.isEmpty());
    // Destroys the closed window, so the next opening starts without it; w dangles until it is set
    // again below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    abrir_tipo_locales_desde(&locales);
    w = frm_tipo_locales_abierta();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Tipología de Locales.");
    EXPECT_FALSE(locales.isEnabled());
    w->close();
    EXPECT_TRUE(locales.isEnabled());
    // Unlinking comes before refilling, once each, and the missing "!" shows that the rooms window
    // was enabled before either call.
    EXPECT_EQ(locales.llamadas, QStringList({"desenlazar", "rellenar"}));
    // w can still be read here because the closed window is destroyed only by the next line.
    EXPECT_EQ(w->windowTitle(), "Tipología de Locales");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Its opener gone meanwhile, nothing is handed back.
    auto otra = std::make_unique<LocalesDePrueba>();
    abrir_tipo_locales_desde(otra.get());
    // The opener is destroyed while the type window is open, so the close below must not call into
    // it.
    otra.reset();
    frm_tipo_locales_abierta()->close();
}

}  // namespace
}  // namespace calvidro
