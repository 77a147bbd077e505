/*
 * Drives the project search window through its own buttons and boxes, as a user would. SetUp saves
 * eight projects, opens the project window in load mode and clicks its search button. A search
 * replaces the rows behind the project window's navigator, so tests read results there rather than
 * in the search window, which hides after a hit and stays open after a miss. Message boxes are
 * announced to a DialogosGuion before the click that raises them, and their texts are checked
 * afterwards.
 */
#include "app/frm_buscarproyecto.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest/QTest>

#include "app/frm_nuevo.h"
#include "app/modos_proyecto.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "plataforma/dialogos.h"
#include "plataforma/ventanas.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/ventana_principal.h"

// Internal linkage lets several test files define this same overload and still link into one
// program.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

// Compared letter for letter with the text of the box, so it has to follow the program's wording
// exactly.
const QString sin_resultado = "No existe ningún proyecto con ese concepto de busqueda";

class FrmBuscarProyecto : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        principal = std::make_unique<prueba::VentanaPrincipal>();
        // Seven of these eight projects appear in the window's list: V-1, of type V, is left out
        // in this mode, though a search can still find it.
        guardar("1", "Vivienda unifamiliar", "PSR");
        guardar("007", "Casa de la vivienda", "PVQ");
        guardar("3", "Nave industrial", "PSR");
        guardar("4", "Reforma O'Donnell 50% planta", "PSR");
        // This reference and the next differ in the character that _ would match as a LIKE
        // wildcard, so a search for "_A" shows whether it is taken as text.
        guardar("5", "Bloque_A", "PSR");
        guardar("6", "BloqueXA", "PSR");
        guardar("V-1", "Presupuesto de vivienda", "V");
        guardar("7", "CAMIÓN taller", "PSR");
        entrada_proyecto(modo_cargar_proyecto);
        nuevo = frm_nuevo_abierta();
        ASSERT_TRUE(nuevo);
        nuevo->cmd_buscarproyecto->click();
        b = frm_buscarproyecto_abierta();
        ASSERT_TRUE(b);
        // QApplication::focusWidget() returns null while no window of the application is active,
        // so the focus checks depend on this wait.
        principal->area()->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(principal->area()->window()));
    }
    void TearDown() override {
        // The windows go before the base class ends its part. Deletes that Qt has deferred are
        // delivered by hand, so that no window from this test lives on into the next.
        principal.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConBaseDeDatos::TearDown();
    }
    void guardar(const QString& num, const QString& ref, const QString& tipo) {
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, fecha, referencia, cliente, "
                     "situacion, proyectista, tipoproyecto) values (?, '2024-01-01', ?, 'C', "
                     "'Madrid', 'Ana', ?)",
                     {num, ref, tipo});
    }
    QStringList encontrados() const {
        QStringList r;
        for (int i = 0; i < nuevo->ado_nuevoproyecto->num_filas(); ++i)
            r << nuevo->ado_nuevoproyecto->valor(i, "num_proyecto").toString();
        return r;
    }
    // A form in the MDI area sits inside a frame, and it is the frame's visibility that counts; a
    // form without one is asked directly.
    bool visible(QWidget* w) const {
        QMdiSubWindow* m = marco_de(w);
        return m ? m->isVisible() : w->isVisible();
    }
    // Choosing the option first enables its box, and then the text is set and accepted. The
    // outcome, a new list or a message, is left for the caller to check.
    void por_referencia(const QString& texto) {
        b->Option2->click();
        b->txt_buscaref->setText(texto);
        b->cmd_aceptar->click();
    }
    void por_numero(const QString& texto) {
        b->Option1->click();
        b->txt_buscanproyecto->setText(texto);
        b->cmd_aceptar->click();
    }

    std::unique_ptr<prueba::VentanaPrincipal> principal;
    // Both pointers are borrowed. Once the search window has been closed and deleted, b dangles
    // until it is fetched again with frm_buscarproyecto_abierta().
    frm_nuevo* nuevo = nullptr;
    frm_buscarproyecto* b = nullptr;
};

TEST_F(FrmBuscarProyecto, AlAbrirse) {
    EXPECT_EQ(b->windowTitle(), "Busqueda de proyectos");
    prueba::comprobar_marco_fijo(marco_de(b), 6030, 2700, false);
    EXPECT_EQ(b->fra_buscar->title(), "Buscar por:");
    // No option is chosen beforehand, so accepting at once leads to the prompt checked in
    // SinOpcionPideElegirComoBuscar.
    EXPECT_FALSE(b->Option1->isChecked());
    EXPECT_FALSE(b->Option2->isChecked());
    EXPECT_EQ(b->Label6->text(), "Nº Proyecto");
    EXPECT_EQ(b->Label1->text(), "Referencia");
    EXPECT_EQ(b->txt_buscaref->palette().color(QPalette::Base), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(b->cmd_aceptar->text(), "&Aceptar");
    EXPECT_EQ(b->cmd_cancelar->text(), "&Cancelar");
    // Being the default button is what lets Return in a text box start the search, as
    // TeclasYCancelar does.
    EXPECT_TRUE(b->cmd_aceptar->isDefault());
}

TEST_F(FrmBuscarProyecto, LaOpcionActivaSuCajaYApagaLaOtra) {
    // The background colour tells the user which box is in use, so it has to change together with
    // the enabled state and the focus.
    const QColor gris(0x80, 0x80, 0x80), amarillo(0xFF, 0xFF, 0xC0);
    b->Option1->click();
    EXPECT_TRUE(b->txt_buscanproyecto->isEnabled());
    EXPECT_FALSE(b->txt_buscaref->isEnabled());
    EXPECT_EQ(b->txt_buscanproyecto->palette().color(QPalette::Base), amarillo);
    EXPECT_EQ(b->txt_buscaref->palette().color(QPalette::Base), gris);
    EXPECT_EQ(QApplication::focusWidget(), b->txt_buscanproyecto);
    b->Option2->click();
    EXPECT_FALSE(b->txt_buscanproyecto->isEnabled());
    EXPECT_TRUE(b->txt_buscaref->isEnabled());
    EXPECT_EQ(b->txt_buscanproyecto->palette().color(QPalette::Base), gris);
    EXPECT_EQ(b->txt_buscaref->palette().color(QPalette::Base), amarillo);
    EXPECT_EQ(QApplication::focusWidget(), b->txt_buscaref);
}

TEST_F(FrmBuscarProyecto, PorReferenciaEncuentraElTextoEnCualquierSitio) {
    struct Caso {
        QString texto;
        QStringList numeros;
    };
    // SQLite's own LIKE ignores case for ASCII letters only, so finding "CAMIÓN" by "camión" needs
    // more than the plain operator. "50%" and "_A" find one project each because their wildcards
    // are taken as text.
    const std::vector<Caso> casos = {
        {"Vivienda", {"1", "007", "V-1"}},  // start, end, any type, any case
        {"unifamiliar", {"1"}},
        {"de la", {"007"}},
        {"O'Donnell", {"4"}},  // an apostrophe is text like any other
        {"50%", {"4"}},        // so are % and _
        {"_A", {"5"}},
        {"camión", {"7"}},  // accented capitals too
        {"Nave industrial", {"3"}},
    };
    prueba::DialogosGuion guion;  // no box expected
    for (const Caso& c : casos) {
        // A successful search hides the window, so it has to be shown again before the next case.
        mostrar_frm_buscarproyecto();
        por_referencia(c.texto);
        EXPECT_EQ(encontrados(), c.numeros) << c.texto.toStdString();
        // The search window goes out of sight; the project window shows the first one.
        EXPECT_FALSE(visible(b));
        EXPECT_TRUE(visible(nuevo));
        EXPECT_EQ(nuevo->txt_nproyecto->text(), c.numeros.front());
    }
}

// Text in both boxes doesn't decide the kind of search; without an option the user is asked, the
// list keeps its seven rows and the window stays open.
TEST_F(FrmBuscarProyecto, SinOpcionPideElegirComoBuscar) {
    b->txt_buscaref->setText("Nave");
    b->txt_buscanproyecto->setText("1");
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    b->cmd_aceptar->click();
    EXPECT_EQ(guion.ultima().texto,
              "Elige si quieres buscar por número de proyecto o por referencia");
    EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(encontrados().size(), 7);
    EXPECT_TRUE(visible(b));
}

TEST_F(FrmBuscarProyecto, PorNumeroSoloElTextoIdentico) {
    prueba::DialogosGuion guion;
    // Project "7" exists too, so a comparison by numeric value would bring both or the wrong one.
    por_numero("007");
    EXPECT_EQ(encontrados(), QStringList{"007"});
    EXPECT_EQ(nuevo->txt_ref->text(), "Casa de la vivienda");
    // Budget-only projects are found in the mode that never lists them.
    mostrar_frm_buscarproyecto();
    por_numero("V-1");
    EXPECT_EQ(encontrados(), QStringList{"V-1"});

    // The digits without their leading zeros are another number.
    mostrar_frm_buscarproyecto();
    guion.espera_mensaje();
    por_numero("07");
    EXPECT_EQ(guion.ultima().texto, sin_resultado);
    EXPECT_EQ(guion.ultima().titulo, "Error");
    EXPECT_EQ(guion.ultima().icono, Icono::critico);
    EXPECT_TRUE(visible(b));
}

TEST_F(FrmBuscarProyecto, PorNumeroSinDistinguirMayusculas) {
    // Saved after the project window loaded its list, so finding it takes a fresh query, not a
    // filter over the rows already shown.
    guardar("VIL1", "Villa", "PSR");
    prueba::DialogosGuion guion;  // no box expected
    const std::vector<std::pair<QString, QString>> casos = {
        {"vil1", "VIL1"}, {"Vil1", "VIL1"}, {"VIL1", "VIL1"}, {"v-1", "V-1"}};
    for (const auto& [texto, numero] : casos) {
        mostrar_frm_buscarproyecto();
        por_numero(texto);
        EXPECT_EQ(encontrados(), QStringList{numero}) << texto.toStdString();
    }
}

// Numbers are compared as they are stored: blanks at the ends dropped and inner runs of
// blanks as one, on both sides, so that an old row stored with its blanks is found too.
TEST_F(FrmBuscarProyecto, PorNumeroComoSeGuardanLosNumeros) {
    guardar("VIL 4", "Villa cuatro", "PSR");
    guardar("VIL2 ", "Villa dos, guardada antes con su espacio", "PSR");
    guardar("A  B", "Antigua con dos espacios", "PSR");
    // An inner run of blanks, a tab included, counts as one blank but doesn't vanish: "VIL  4"
    // finds "VIL 4" while "VIL4" doesn't. Stored numbers come back untouched, so "a b" finds "A
    // B" with its two spaces.
    const struct {
        QString texto;
        QStringList encontrados;
    } casos[] = {
        {"VIL 4 ", {"VIL 4"}}, {"VIL  4", {"VIL 4"}}, {" vil 4", {"VIL 4"}}, {"VIL\t4", {"VIL 4"}},
        {"VIL2", {"VIL2 "}},   {"VIL2 ", {"VIL2 "}},  {"a b", {"A  B"}},     {"7 ", {"7"}},
        {" 007", {"007"}},     {"VIL4", {}},          {"VIL 44", {}},        {"0 7", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        // Made anew in each round, so the number of boxes shown starts from zero for each text.
        prueba::DialogosGuion guion;
        if (c.encontrados.isEmpty()) guion.espera_mensaje();
        mostrar_frm_buscarproyecto();
        const QStringList antes = encontrados();
        por_numero(c.texto);
        if (c.encontrados.isEmpty()) {
            ASSERT_EQ(guion.mostradas().size(), 1u);
            EXPECT_EQ(guion.ultima().texto, sin_resultado);
            EXPECT_EQ(encontrados(), antes);  // the list stays as it was
        } else {
            EXPECT_EQ(guion.mostradas().size(), 0u);
            EXPECT_EQ(encontrados(), c.encontrados);
            EXPECT_EQ(nuevo->txt_nproyecto->text(), c.encontrados.front());
        }
    }
    // Blanks alone are no number to look for.
    prueba::DialogosGuion guion;
    // Blanks are dropped before the box is tested for being empty, so the user is asked for a
    // number instead of being told that nothing was found.
    guion.espera_mensaje();
    mostrar_frm_buscarproyecto();
    por_numero("   ");
    EXPECT_EQ(guion.ultima().texto, "Introduce un numero de proyecto para buscar");
}

TEST_F(FrmBuscarProyecto, SinResultadoYCancelarVuelveALaListaYAlProyecto) {
    auto* nav = nuevo->navegador;
    // Moves off the first project, so that a failed search that jumped back to the start of the
    // list would be noticed.
    nav->findChild<QToolButton*>("siguiente")->click();
    nav->findChild<QToolButton*>("siguiente")->click();
    const QString antes = nuevo->txt_nproyecto->text();
    const QStringList lista = encontrados();
    ASSERT_EQ(lista.size(), 7);
    for (const bool por_ref : {false, true}) {
        SCOPED_TRACE(por_ref ? "referencia" : "numero");
        mostrar_frm_buscarproyecto();
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        por_ref ? por_referencia("no existe") : por_numero("no existe");
        EXPECT_EQ(guion.ultima().texto, sin_resultado);
        b->cmd_cancelar->click();
        // The closed window is deleted through a posted event, which has to be delivered before
        // the program stops reporting the window as open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frm_buscarproyecto_abierta());
        EXPECT_EQ(encontrados(), lista);
        EXPECT_EQ(nuevo->txt_nproyecto->text(), antes);
        EXPECT_TRUE(nav->findChild<QToolButton*>("siguiente")->isEnabled());
        EXPECT_TRUE(nuevo->ado_nuevoproyecto->hay_fila());
        nuevo->cmd_buscarproyecto->click();
        b = frm_buscarproyecto_abierta();
        ASSERT_TRUE(b);
    }
}

TEST_F(FrmBuscarProyecto, CajaVaciaPideElTexto) {
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    b->Option2->click();
    b->cmd_aceptar->click();
    EXPECT_EQ(guion.ultima().texto, "Introduce una referencia de proyecto para buscar");
    EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);

    guion.espera_mensaje();
    b->Option1->click();
    // Clicking the option already put the focus in the box. Moving it away first shows that the
    // prompt itself brings it back.
    b->cmd_cancelar->setFocus();
    b->cmd_aceptar->click();
    EXPECT_EQ(guion.ultima().texto, "Introduce un numero de proyecto para buscar");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_EQ(QApplication::focusWidget(), b->txt_buscanproyecto);

    // After a search that found nothing, an empty box still only asks for the text.
    guion.espera_mensaje();
    por_numero("no existe");
    guion.espera_mensaje();
    por_numero("");
    EXPECT_EQ(guion.ultima().texto, "Introduce un numero de proyecto para buscar");
    // One box for the empty reference, one for the empty number, one for the search without result
    // and one for the last empty box.
    EXPECT_EQ(guion.mostradas().size(), 4u);
    EXPECT_TRUE(visible(b));
}

TEST_F(FrmBuscarProyecto, LaVentanaOcultaConservaLoTecleado) {
    por_numero("3");
    EXPECT_FALSE(visible(b));
    nuevo->cmd_buscarproyecto->click();
    // The same window comes back, not a new one, which is why the option and the text are still
    // there.
    EXPECT_EQ(frm_buscarproyecto_abierta(), b);
    EXPECT_TRUE(visible(b));
    EXPECT_TRUE(b->Option1->isChecked());
    EXPECT_EQ(b->txt_buscanproyecto->text(), "3");
    // The navigator holds only the rows found until the window is prepared again.
    EXPECT_EQ(encontrados(), QStringList{"3"});
    // Sets the title back to the load mode before preparing the window again, which brings back
    // the full list of seven.
    nuevo->setWindowTitle(modo_cargar_proyecto);
    preparar_frm_nuevo();
    EXPECT_EQ(encontrados().size(), 7);
}

TEST_F(FrmBuscarProyecto, TeclasYCancelar) {
    b->Option2->click();
    b->txt_buscaref->setText("Nave");
    QTest::keyClick(b->txt_buscaref, Qt::Key_Return);
    EXPECT_EQ(encontrados(), QStringList{"3"});
    mostrar_frm_buscarproyecto();
    QTest::keyClick(b->txt_buscaref, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frm_buscarproyecto_abierta());
    // Cancelling closes the search window but doesn't undo the last search: the list still holds
    // the one project found.
    EXPECT_EQ(encontrados(), QStringList{"3"});
}

TEST_F(FrmBuscarProyecto, SeVaConLaVentanaDelProyecto) {
    nuevo->cerrar();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frm_buscarproyecto_abierta());
}

TEST_F(FrmBuscarProyecto, NoPisaUnaEdicionEnCurso) {
    // The search window is brought up before editing starts, since the button that opens it is off
    // from then on. A search from there must leave both the typed text and the list alone.
    mostrar_frm_buscarproyecto();
    nuevo->cmd_modificar->click();  // editing: "Buscar..." is off
    nuevo->txt_ref->setText("Cambiada");
    prueba::DialogosGuion guion;  // no box expected
    por_referencia("Nave");
    EXPECT_EQ(nuevo->txt_ref->text(), "Cambiada");
    EXPECT_EQ(encontrados().size(), 7);
}

TEST_F(FrmBuscarProyecto, LosValoresVanAparte) {
    // The C++ literal stands for a'b%c_d\e. In the bound value %, _ and the backslash each get a
    // backslash in front, and the outer % signs are real wildcards that let the text match
    // anywhere.
    const ConsultaBusqueda r = consulta_por_referencia("a'b%c_d\\e");
    EXPECT_FALSE(r.sql.contains("a'b"));
    EXPECT_EQ(r.valores, QVariantList{"%a'b\\%c\\_d\\\\e%"});
    guardar("O'Neil", "Irlandesa", "PSR");
    // The bound value is the number as stored, "O'Neil", not the typed "o'neil ", so case and
    // blanks are settled before the query runs.
    const ConsultaBusqueda n = consulta_por_numero(datos(), "o'neil ");
    EXPECT_FALSE(n.sql.contains("Neil", Qt::CaseInsensitive));
    EXPECT_EQ(n.valores, QVariantList{"O'Neil"});
}

}  // namespace
}  // namespace calvidro
