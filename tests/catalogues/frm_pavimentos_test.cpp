/*
 * Drives the floor covering catalogue and its resistance calculator through their own widgets, as
 * a user would, and compares what they show with what the database holds. Answers to dialogs are
 * queued in a script before the click that opens them; afterwards the test reads the last message,
 * the window's state and the stored value. The two windows hand control to each other: the
 * catalogue hides behind the calculator, keeps its pending entry, and returns by the calculator's
 * own button or from the menu.
 */
#include "catalogues/frm_pavimentos.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

#include "catalogues/editor_prueba.h"
#include "catalogues/frm_calculapavimento.h"
#include "catalogues/pavimentos.h"
#include "data/bd.h"
#include "plataforma/caja_numero.h"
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

// The message shared by the refusals of a new covering and of a change. Both ends of the range are
// allowed: 0 and 0,15 are stored, -0,01 and 0,16 are not.
const QString kResistencia =
    "El coeficiente del pavimento no es correcto. Según UNE-EN 1264, la resistividad debe estar "
    "comprendida entre 0 m²K/W y 0,15 m²K/W";

class FrmPavimentos : public prueba::ConBaseDeDatos {
  protected:
    // The windows go before the base class takes its part down, so neither outlives the database
    // they work on. Deleting a null pointer does nothing, so a test may leave either one closed.
    // Deletions that Qt has put off need a push here, as no event loop is running to carry them
    // out.
    void TearDown() override {
        delete frm_calculapavimento_abierta();
        delete frm_pavimentos_abierta();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConBaseDeDatos::TearDown();
    }
    // Reads the value from the table and not from the box, so a check proves what was stored. It
    // comes back empty for a covering that has been deleted.
    std::optional<double> r(const QString& nombre) {
        return valor_k(datos(), tabla_pavimentos(), nombre);
    }
};

TEST_F(FrmPavimentos, ResistancesFrom0To015AreStoredAsNumbers) {
    frm_pavimentos* w = mostrar_frm_pavimentos();
    EXPECT_EQ(w->windowTitle(), "Coeficientes Pavimentos");
    EXPECT_EQ(w->size(), QSize(twips(5265), twips(4140)));
    EXPECT_EQ(w->lista->objectName(), "dlst_tipopavimento");
    EXPECT_FALSE(w->cmd_calculapavimento->icon().isNull());
    prueba::elegir(w, "Moqueta 9mm");
    EXPECT_EQ(w->txt_k->text(), "0,15");

    prueba::DialogosGuion guion;
    // The catalogue holds this name as "Parquet 20mm": a name that differs in letter case alone
    // counts as taken.
    guion.responde_entrada("PARQUET 20MM");
    guion.espera_mensaje();
    w->cmd_nuevo->click();
    EXPECT_EQ(guion.ultima().texto, "Tipo de pavimento ya existente");
    EXPECT_EQ(guion.ultima().titulo, "Nuevo Tipo de Pavimento");

    const struct {
        QString texto;
        bool aceptado;
    } casos[] = {{"0,16", false}, {"-0,01", false}, {"abc", false},
                 {"", false},     {"0", true},      {"0,15", true}};
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        const QString nombre = QStringLiteral("Pavimento %1").arg(++n);
        // A refusal leaves the new covering pending, so a name is asked for only when none is.
        // "0,16" opens "Pavimento 1", the next three texts are refused under that same name, and
        // "0" is stored with it; "0,15" then asks again, as "Pavimento 6".
        if (!w->anadiendo()) {
            guion.responde_entrada(nombre);
            w->cmd_nuevo->click();
        }
        w->txt_k->setText(c.texto);
        // A click made by code doesn't move the focus. Putting it on the button first means that
        // finding it in the box later is the refusal's doing.
        w->cmd_nuevo->setFocus();
        guion.espera_mensaje();
        w->cmd_nuevo->click();
        EXPECT_EQ(guion.ultima().texto,
                  c.aceptado ? QStringLiteral("Nuevo tipo de pavimento añadido con éxito")
                             : kResistencia);
        EXPECT_EQ(guion.ultima().titulo, "Nuevo Tipo de Pavimento");
        prueba::en_estado(w, c.aceptado ? Estado::navegando : Estado::anadiendo);
        if (!c.aceptado) {
            EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
            EXPECT_EQ(w->focusWidget(), w->txt_k);
            EXPECT_EQ(w->txt_k->text(), "");  // a new type has nothing before
        }
    }

    // A refused change gives way to the value as stored, the box ready for another.
    w->cmd_modificar->click();
    // After each refusal the box must be back at 0,15, so the next text starts from the stored
    // value and not from the previous bad one.
    for (const char* refusado : {"0,2", "abc", "0,5"}) {
        SCOPED_TRACE(refusado);
        w->txt_k->setText(refusado);
        guion.espera_mensaje();
        w->cmd_modificar->click();
        EXPECT_EQ(guion.ultima().texto, kResistencia);
        EXPECT_EQ(guion.ultima().titulo, "Modificar Tipo de Pavimento");
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        prueba::en_estado(w, Estado::modificando);
        EXPECT_EQ(w->txt_k->text(), "0,15");
        EXPECT_EQ(w->focusWidget(), w->txt_k);
        EXPECT_EQ(r(w->nombre_elegido()), 0.15);
    }
    // Real key presses are needed here, because the point turns into a comma as it is typed. They
    // add to what the box holds, hence the clearing first.
    w->txt_k->clear();
    QTest::keyClicks(w->txt_k, "0.1");
    EXPECT_EQ(w->txt_k->text(), "0,1");
    w->cmd_modificar->click();
    prueba::en_estado(w, Estado::navegando);
    EXPECT_EQ(r(w->nombre_elegido()), 0.1);

    prueba::elegir(w, "Parquet 20mm");
    // This covering is refused with a plain message, so the script queues an acknowledgement and
    // not a yes or no.
    guion.espera_mensaje();
    w->cmd_eliminar->click();
    EXPECT_EQ(guion.ultima().texto, "Este tipo de pavimento no puede eliminarse.");
    EXPECT_EQ(guion.ultima().titulo, "Eliminar Tipo de Pavimento");
    // Rooms keep their own copy: a covering they name can go.
    bd::ejecutar(datos(),
                 "insert into Locales (num_proyecto, id_local, pavimento, r_pavimento) "
                 "values ('P-1', 1, 'Corcho 6mm', 0.092)");
    prueba::elegir(w, "Corcho 6mm");
    guion.responde(Respuesta::si);
    w->cmd_eliminar->click();
    EXPECT_EQ(guion.ultima().texto,
              "El tipo de pavimento Corcho 6mm va a ser eliminado. ¿Continuar?");
              EXPECT_TRUE(guion.ultima().no_por_defecto);  // Enter answers No
    EXPECT_FALSE(r("Corcho 6mm"));
    EXPECT_EQ(w->nombre_elegido(), "Granito 20mm");  // the one in its place
    EXPECT_TRUE(guion.agotado());
}

TEST_F(FrmPavimentos, TheCalculatorRoundTripKeepsAPendingNewCovering) {
    // With a main window the forms sit in frames, and it is the frame that is hidden or shown.
    prueba::VentanaPrincipal principal;
    frm_pavimentos* w = mostrar_frm_pavimentos();
    prueba::comprobar_marco_fijo(marco_de(w), 5265, 4140, true);
    {
        // The inner block ends this script before the next one is created further down.
        prueba::DialogosGuion guion;
        guion.responde_entrada("Tarima 14mm");
        w->cmd_nuevo->click();
    }
    w->txt_k->setText("0,07");
    w->cmd_calculapavimento->click();
    // The catalogue is hidden, not closed: the same object comes back later with its pending name
    // and text.
    EXPECT_FALSE(marco_de(w)->isVisible());
    frm_calculapavimento* calc = frm_calculapavimento_abierta();
    ASSERT_TRUE(calc);
    prueba::comprobar_marco_fijo(marco_de(calc), 5400, 4000, true);
    EXPECT_EQ(calc->windowTitle(), "Cálculo coeficientes Pavimento");
    EXPECT_TRUE(calc->cmd_volver->isVisible());
    // 14 mm are 0,014 m, and 0,014 / 0,2 gives 0,07.
    QTest::keyClicks(calc->txt_espesor, "14");
    QTest::keyClicks(calc->txt_conductividad, "0.2");
    calc->cmd_calcular->click();
    EXPECT_EQ(calc->txt_k->text(), "0,07");

    calc->cmd_volver->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frm_calculapavimento_abierta(), nullptr);
    EXPECT_EQ(frm_pavimentos_abierta(), w);
    EXPECT_TRUE(marco_de(w)->isVisible());
    prueba::en_estado(w, Estado::anadiendo);
    EXPECT_EQ(w->txt_k->text(), "0,07");
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    w->cmd_nuevo->click();
    EXPECT_EQ(r("Tarima 14mm"), 0.07);

    // Closed by its close box, the calculator leaves the catalogue hidden until the menu
    // shows it again, as it was.
    prueba::elegir(w, "Tarima 14mm");
    w->cmd_calculapavimento->click();
    cerrar_ventana(frm_calculapavimento_abierta());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(marco_de(w)->isVisible());
    // Showing the catalogue again must return the hidden window and not build a second one.
    EXPECT_EQ(mostrar_frm_pavimentos(), w);
    EXPECT_TRUE(marco_de(w)->isVisible());
    EXPECT_EQ(w->nombre_elegido(), "Tarima 14mm");

    // With no catalogue open, the way back opens it.
    delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mostrar_frm_calculapavimento()->cmd_volver->click();
    ASSERT_TRUE(frm_pavimentos_abierta());
    EXPECT_TRUE(marco_de(frm_pavimentos_abierta())->isVisible());
}

TEST_F(FrmPavimentos, CalculatorShowsRToTwoDecimalsAndPointsAtTheBoxToMend) {
    frm_calculapavimento* w = mostrar_frm_calculapavimento();
    w->activateWindow();
    // The application reports a focus widget only for its active window, so the focus checks below
    // need the window to be active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_FALSE(w->txt_k->isEnabled());
    // The result is thickness / 1000 / conductivity: 10 and 0,2 give 0,05. With 25 the exact value
    // is 0,125 and the box shows 0,12, so the half is not rounded up. A negative thickness is
    // calculated without complaint, while a conductivity of 0, which can't divide, is treated like
    // an empty one.
    const struct {
        QString espesor, conductividad, r;
        QLineEdit* foco;  // the box to mend, or none
    } casos[] = {
        {"10", "0,2", "0,05", nullptr},       {"25", "0,2", "0,12", nullptr},
        {"-10", "0,2", "-0,05", nullptr},     {"", "", "", w->txt_espesor},
        {"10", "", "", w->txt_conductividad}, {"10", "0", "", w->txt_conductividad},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE((c.espesor + " / " + c.conductividad).toStdString());
        // Emptied so that the previous row's result can't pass for this one's.
        w->txt_k->clear();
        w->txt_espesor->setText(c.espesor);
        w->txt_conductividad->setText(c.conductividad);
        w->cmd_calcular->setFocus();
        prueba::DialogosGuion guion;
        if (c.foco) guion.espera_mensaje();
        w->cmd_calcular->click();
        EXPECT_EQ(w->txt_k->text(), c.r);
        EXPECT_EQ(guion.mostradas().size(), c.foco ? 1u : 0u);
        if (c.foco) {
            EXPECT_EQ(guion.ultima().texto, "Compruebe los valores introducidos");
            EXPECT_EQ(guion.ultima().titulo, "Cálculo coeficiente");
            EXPECT_EQ(QApplication::focusWidget(), c.foco);
        }
        // The inputs keep their text.
        EXPECT_EQ(w->txt_espesor->text(), c.espesor);
    }

    // A typed point becomes a comma; Enter calculates.
    w->txt_espesor->clear();
    // The last row left the result empty, so the 0,05 below can only come from Enter: 0,0125 /
    // 0,25.
    w->txt_conductividad->setText("0,25");
    QTest::keyClicks(w->txt_espesor, "12.5");
    EXPECT_EQ(w->txt_espesor->text(), "12,5");
    QTest::keyClick(w->txt_espesor, Qt::Key_Return);
    EXPECT_EQ(w->txt_k->text(), "0,05");
}

TEST_F(FrmPavimentos, FromTheMenuTheCalculatorIsShortAndItsWayBackOutOfSight) {
    prueba::VentanaPrincipal principal;
    frm_calculapavimento* w = mostrar_calculapavimento_desde_menu();
    QMdiSubWindow* marco = marco_de(w);
    ASSERT_TRUE(marco);
    // Centred for the full height of 4000 although the frame opens at 3240, so growing later needs
    // no move.
    const QPoint centrada =
        posicion_centrada(principal.area()->viewport()->size(), QSize(twips(5400), twips(4000)));
    EXPECT_EQ(marco->pos(), centrada);  // its top where it was at its full height
    EXPECT_EQ(marco->height(), twips(3240));
    // The way back is not hidden by a flag: the window simply ends above it.
    EXPECT_LT(w->height(), w->fra_volver->y());
    // The catalogue's calculator button brings the way back into sight.
    frm_pavimentos* p = mostrar_frm_pavimentos();
    p->cmd_calculapavimento->click();
    // The calculator already open is reused and made taller.
    EXPECT_EQ(frm_calculapavimento_abierta(), w);
    EXPECT_EQ(marco->height(), twips(4000));
    EXPECT_GT(w->height(), w->fra_volver->geometry().bottom());
}

}  // namespace
}  // namespace calvidro
