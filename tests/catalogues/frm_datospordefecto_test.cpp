#include "catalogues/frm_datospordefecto.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>

#include "catalogues/catalogos.h"
#include "data/bd.h"
#include "data/por_defecto.h"
#include "plataforma/caja_numero.h"
#include "plataforma/ventanas.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/ventana_principal.h"

namespace calvidro {
namespace {

const QString k120 = "El valor de «Tubo 20mm» debe estar entre 1 y 120 m.";
const QString k100 = "El valor de «Tubo 16mm» debe estar entre 1 y 100 m.";
const QString kDp = "El valor de «Pérdida de carga máxima por circuito» debe estar entre 10 y 1000 mbar.";
const QString kT =
    "El valor de «Tª del local contiguo no calefactado» debe estar entre -30 y 30 ºC.";

class FrmDatosPorDefecto : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        guardado = *por_defecto::leer(datos());
    }
    void TearDown() override {
        delete frm_datospordefecto_abierta();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConBaseDeDatos::TearDown();
    }
    frm_datospordefecto* abrir() {
        frm_datospordefecto* w = mostrar_frm_datospordefecto();
        if (w) {
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }
    // Types into a box and leaves it for the next one, as with the Tab key.
    static void escribir(QLineEdit* caja, const QString& texto, QWidget* siguiente) {
        caja->setFocus(Qt::OtherFocusReason);
        caja->setText(texto);
        siguiente->setFocus(Qt::TabFocusReason);
    }
    static void elegir(QComboBox* lista, const QString& texto) {
        const int i = lista->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        lista->setCurrentIndex(i);
        Q_EMIT lista->textActivated(texto);
    }
    por_defecto::Valores fila() const { return *por_defecto::leer(datos()); }

    por_defecto::Valores guardado;
};

TEST_F(FrmDatosPorDefecto, EveryNumberBoxIsCheckedOnLeaving) {
    frm_datospordefecto* w = abrir();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Valores por defecto");
    const struct {
        const char* caja;
        QString texto;
        QString mensaje;  // empty: no message
        bool aceptado;
    } casos[] = {
        {"txt_maxl_20", "120", {}, true},      {"txt_maxl_20", "1", {}, true},
        {"txt_maxl_20", "120,5", k120, false}, {"txt_maxl_20", "0,5", k120, false},
        {"txt_maxl_20", "-5", k120, false},    {"txt_maxl_20", "", k120, false},
        {"txt_maxl_16", "100", {}, true},      {"txt_maxl_16", "101", k100, false},
        {"txt_maxl_16", "abc", k100, false},   {"txt_dpmax", "10", {}, true},
        {"txt_dpmax", "1000", {}, true},       {"txt_dpmax", "0", kDp, false},
        {"txt_dpmax", "-3", kDp, false},       {"txt_dpmax", "1000,5", kDp, false},
        {"txt_dpmax", "abc", kDp, false},      {"txt_dpmax", "", kDp, false},
        {"txt_templocalcontiguo", "-30", {}, true},
        {"txt_templocalcontiguo", "30", {}, true},
        {"txt_templocalcontiguo", "-2,5", {}, true},
        {"txt_templocalcontiguo", "500", kT, false},
        {"txt_templocalcontiguo", "-300", kT, false},
        {"txt_templocalcontiguo", "30,5", kT, false},
        {"txt_templocalcontiguo", "diez", kT, false},
        {"txt_templocalcontiguo", "", kT, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.caja) + " " + c.texto.toStdString());
        auto* caja = w->findChild<QLineEdit*>(c.caja);
        ASSERT_TRUE(caja);
        prueba::DialogosGuion guion;
        if (!c.mensaje.isEmpty()) guion.espera_mensaje();
        const QString antes = caja->text();
        escribir(caja, c.texto, w->cmb_tipo_muroext);
        EXPECT_TRUE(guion.agotado());
        if (!c.mensaje.isEmpty()) {
            ASSERT_EQ(guion.mostradas().size(), 1u);
            EXPECT_EQ(guion.ultima().texto, c.mensaje);
            EXPECT_EQ(guion.ultima().titulo, "Advertencia");
            EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        } else {
            EXPECT_TRUE(guion.mostradas().empty());
        }
        EXPECT_EQ(QApplication::focusWidget(),
                  c.aceptado ? static_cast<QWidget*>(w->cmb_tipo_muroext) : caja);
        // A refused value gives way to the one before.
        EXPECT_EQ(caja->text(), c.aceptado ? c.texto : antes);
        if (!c.aceptado) {
            EXPECT_EQ(caja->selectedText(), caja->text());
        }
        caja->setText("20");  // a value every box accepts, for the next case
        w->cmb_tipo_muroext->setFocus(Qt::TabFocusReason);
    }
}

TEST_F(FrmDatosPorDefecto, NoKeepsWindowAndRowYesWritesTheTwelveColumns) {
    frm_datospordefecto* w = abrir();
    ASSERT_TRUE(w);
    const QStringList pavimentos = nombres_en_orden(datos(), {"Pavimentos", "pavimento", {}});
    ASSERT_GE(pavimentos.size(), 3);
    // The three covering lists offer the same names and are chosen apart.
    for (QComboBox* l : {w->cmb_pav_salones, w->cmb_pav_cocinas, w->cmb_pav_dormitorios}) {
        QStringList ofrecidos;
        for (int i = 0; i < l->count(); ++i) ofrecidos << l->itemText(i);
        EXPECT_EQ(ofrecidos, pavimentos) << l->objectName().toStdString();
    }
    const QString otro =
        pavimentos.last() == guardado.pav_salones_pd ? pavimentos.first() : pavimentos.last();
    elegir(w->cmb_pav_salones, otro);
    EXPECT_EQ(w->pendientes().pav_salones_pd, otro);
    EXPECT_EQ(w->pendientes().pav_cocinas_pd, guardado.pav_cocinas_pd);
    EXPECT_EQ(w->pendientes().pav_dormitorios_pd, guardado.pav_dormitorios_pd);
    EXPECT_EQ(w->cmb_pav_cocinas->currentText(), guardado.pav_cocinas_pd);

    const QStringList ventanas = nombres_en_orden(datos(), tabla_k(CatalogoK::ventanas));
    elegir(w->cmb_tipo_ventanas, ventanas.last());
    w->txt_maxl_20->setText("110,5");
    w->txt_templocalcontiguo->setText("-2,5");

    prueba::DialogosGuion guion;
    guion.responde(Respuesta::no);
    w->cmd_aceptar->click();
    EXPECT_EQ(guion.ultima().texto,
              "Se aplicarán los valores por defecto seleccionados a los nuevos proyectos. "
              "¿Continuar?");
    EXPECT_EQ(guion.ultima().titulo, "Guardar valores por defecto");
    EXPECT_TRUE(guion.ultima().no_por_defecto);  // Enter keeps the stored defaults
    EXPECT_EQ(frm_datospordefecto_abierta(), w);
    EXPECT_EQ(fila(), guardado);

    guion.responde(Respuesta::si);
    w->cmd_aceptar->click();
    EXPECT_TRUE(guion.agotado());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frm_datospordefecto_abierta());
    por_defecto::Valores esperado = guardado;
    esperado.pav_salones_pd = otro;
    esperado.tipo_ventana_pd = ventanas.last();
    esperado.lmax_tubo20 = 110.5;
    esperado.tlocalcont_pd = -2.5;
    EXPECT_EQ(fila(), esperado);
}

TEST_F(FrmDatosPorDefecto, CancelAfterAPickWritesNothing) {
    frm_datospordefecto* w = abrir();
    ASSERT_TRUE(w);
    elegir(w->cmb_tipo_muroext, w->cmb_tipo_muroext->itemText(w->cmb_tipo_muroext->count() - 1));
    w->txt_dpmax->setText("300");
    w->cmd_atras->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frm_datospordefecto_abierta());
    EXPECT_EQ(fila(), guardado);
}

// A refused value does not hold the user: "Cancelar" leaves at once, without a word and
// with nothing written; the value, never checked on its way out, is not stored either.
TEST_F(FrmDatosPorDefecto, CancelLeavesARefusedValueWithoutAWord) {
    frm_datospordefecto* w = abrir();
    ASSERT_TRUE(w);
    prueba::DialogosGuion guion;
    w->txt_maxl_20->setFocus(Qt::OtherFocusReason);
    w->txt_maxl_20->setText("0");
    w->cmd_atras->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(guion.mostradas().empty());
    // Storing checks first and asks nothing about a value it cannot store.
    guion.espera_mensaje();
    w->cmd_aceptar->click();
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().texto, k120);
    EXPECT_EQ(frm_datospordefecto_abierta(), w);
    EXPECT_EQ(fila(), guardado);

    guion.olvidar();
    w->txt_maxl_20->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(w->cmd_atras, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guion.mostradas().empty());
    EXPECT_FALSE(frm_datospordefecto_abierta());
    EXPECT_EQ(fila(), guardado);
}

// "Cancelar", the close box and Escape leave a refused value behind without a word.
TEST_F(FrmDatosPorDefecto, EveryWayOutLeavesWithoutARangeMessageOrAWrite) {
    const struct {
        const char* salida;
        std::function<void(frm_datospordefecto*)> salir;
    } salidas[] = {
        {"Cancelar", [](frm_datospordefecto* w) { w->cmd_atras->click(); }},
        {"Escape", [](frm_datospordefecto* w) { QTest::keyClick(w->txt_maxl_20, Qt::Key_Escape); }},
        {"cierre", [](frm_datospordefecto* w) { marco_de(w)->close(); }},
    };
    prueba::VentanaPrincipal principal;
    for (const auto& s : salidas) {
        SCOPED_TRACE(s.salida);
        frm_datospordefecto* w = abrir();
        ASSERT_TRUE(w);
        ASSERT_TRUE(marco_de(w));
        EXPECT_TRUE(marco_de(w)->windowFlags() & Qt::WindowCloseButtonHint);
        prueba::DialogosGuion guion;
        w->txt_maxl_16->setText("70");
        w->txt_maxl_20->setFocus(Qt::OtherFocusReason);
        w->txt_maxl_20->setText("500");
        ASSERT_EQ(QApplication::focusWidget(), w->txt_maxl_20);
        s.salir(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guion.mostradas().empty());
        EXPECT_FALSE(frm_datospordefecto_abierta());
        EXPECT_EQ(fila(), guardado);
    }
}

// The pressure drop has its own heading, not that of the temperature difference.
TEST_F(FrmDatosPorDefecto, EachFrameHasItsOwnHeading) {
    frm_datospordefecto* w = abrir();
    ASSERT_TRUE(w);
    auto* perdida = w->findChild<QGroupBox*>("fra_perdida");
    ASSERT_TRUE(perdida);
    EXPECT_EQ(perdida->title(), "Pérdida de carga");
    auto* etiqueta = perdida->findChild<QLabel*>("lbl_txt_dpmax");
    ASSERT_TRUE(etiqueta);
    EXPECT_EQ(etiqueta->text(), "Pérdida de carga máxima por circuito");
    QStringList titulos;
    for (QGroupBox* g : w->findChildren<QGroupBox*>()) titulos << g->title();
    EXPECT_EQ(titulos.removeDuplicates(), 0) << titulos.join(" | ").toStdString();
}

// No empty band under the buttons: the window ends a margin below them.
TEST_F(FrmDatosPorDefecto, TheWindowEndsAMarginBelowItsButtons) {
    prueba::VentanaPrincipal principal;
    frm_datospordefecto* w = abrir();
    ASSERT_TRUE(w);
    ASSERT_TRUE(marco_de(w));
    for (QToolButton* b : {w->cmd_atras, w->cmd_aceptar}) {
        const int abajo = w->height() - b->geometry().bottom() - 1;
        EXPECT_GE(abajo, twips(60)) << b->objectName().toStdString();
        EXPECT_LE(abajo, twips(240)) << b->objectName().toStdString();
    }
}

TEST_F(FrmDatosPorDefecto, ANameNoLongerInItsCatalogueIsShownAndWrittenBack) {
    bd::ejecutar(datos(), "update Datospordefecto set suelo_pd = 'Suelo retirado' where id = 1");
    guardado = fila();
    frm_datospordefecto* w = abrir();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->cmb_tipo_suelo->currentText(), "Suelo retirado");
    w->txt_dpmax->setText("260");
    prueba::DialogosGuion guion;
    guion.responde(Respuesta::si);
    w->cmd_aceptar->click();
    por_defecto::Valores esperado = guardado;
    esperado.dpmax = 260;
    EXPECT_EQ(fila(), esperado);
}

TEST_F(FrmDatosPorDefecto, SaveRefusedWithoutSuccess) {
    // A temperature that is no number, then a row changed by someone else meanwhile.
    frm_datospordefecto* w = abrir();
    ASSERT_TRUE(w);
    w->txt_templocalcontiguo->setText("diez");
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    w->cmd_aceptar->click();
    EXPECT_TRUE(guion.agotado());
    ASSERT_EQ(guion.mostradas().size(), 1u);  // no question before it
    EXPECT_EQ(guion.ultima().texto, kT);
    EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    EXPECT_EQ(QApplication::focusWidget(), w->txt_templocalcontiguo);
    EXPECT_EQ(frm_datospordefecto_abierta(), w);
    EXPECT_EQ(fila(), guardado);

    w->txt_templocalcontiguo->setText("12");
    bd::ejecutar(datos(), "update Datospordefecto set dpmax = 999 where id = 1");
    guion.responde(Respuesta::si);
    guion.espera_mensaje();
    w->cmd_aceptar->click();
    EXPECT_TRUE(guion.agotado());
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_EQ(frm_datospordefecto_abierta(), w);
    EXPECT_EQ(fila().dpmax, 999);
    EXPECT_EQ(fila().tlocalcont_pd, guardado.tlocalcont_pd);
}

// Typed with the keys and refused, on leaving the box or on "Aceptar Cambios", the value
// the box held before comes back: the one read, or the one it held when the user went in.
TEST_F(FrmDatosPorDefecto, ARefusedTypedValueGivesWayToTheOneBefore) {
    frm_datospordefecto* w = abrir();
    ASSERT_TRUE(w);
    const QString leido = w->txt_maxl_20->text();
    auto teclear = [](QLineEdit* caja, const char* texto) {
        caja->setFocus(Qt::OtherFocusReason);
        caja->selectAll();
        QTest::keyClicks(caja, texto);
    };
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    teclear(w->txt_maxl_20, "-5");
    QTest::keyClick(w->txt_maxl_20, Qt::Key_Tab);
    EXPECT_EQ(guion.ultima().texto, k120);
    EXPECT_EQ(w->txt_maxl_20->text(), leido);
    EXPECT_EQ(QApplication::focusWidget(), w->txt_maxl_20);

    teclear(w->txt_maxl_20, "80");
    w->txt_maxl_16->setFocus(Qt::TabFocusReason);
    guion.espera_mensaje();
    teclear(w->txt_maxl_20, "500");
    w->txt_maxl_16->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(guion.ultima().texto, k120);
    EXPECT_EQ(w->txt_maxl_20->text(), "80");

    // A temperature that is no number, refused on "Aceptar Cambios".
    const QString temperatura = w->txt_templocalcontiguo->text();
    guion.espera_mensaje();
    teclear(w->txt_templocalcontiguo, "diez");
    QTest::mouseClick(w->cmd_aceptar, Qt::LeftButton);
    EXPECT_EQ(guion.ultima().texto, kT);
    EXPECT_EQ(w->txt_templocalcontiguo->text(), temperatura);
    EXPECT_EQ(QApplication::focusWidget(), w->txt_templocalcontiguo);
    EXPECT_TRUE(guion.agotado());
    EXPECT_EQ(fila(), guardado);
}

// Letters or a value outside the range, then "Aceptar Cambios", Enter or the close box:
// the button and Enter are stopped with the field's name and range, the value before back;
// the close box leaves at once, without a word.
TEST_F(FrmDatosPorDefecto, ARefusedBoxIsToldBeforeTheButtonOrEnterAct) {
    prueba::VentanaPrincipal principal;
    const struct {
        const char* caja;
        const char* texto;
        QString mensaje;
    } casos[] = {
        {"txt_maxl_16", "abc", k100},
        {"txt_maxl_20", "abc", k120},
        {"txt_dpmax", "abc", kDp},
        {"txt_dpmax", "-5", kDp},
        {"txt_templocalcontiguo", "500", kT},
        {"txt_templocalcontiguo", "abc", kT},
    };
    const struct {
        const char* como;
        std::function<void(frm_datospordefecto*, QLineEdit*)> accion;
    } acciones[] = {
        {"Aceptar Cambios",
         [](frm_datospordefecto* w, QLineEdit*) {
             QTest::mouseClick(w->cmd_aceptar, Qt::LeftButton);
         }},
        {"Enter", [](frm_datospordefecto*, QLineEdit* caja) { QTest::keyClick(caja, Qt::Key_Return); }},
    };
    for (const auto& c : casos) {
        for (const auto& a : acciones) {
            SCOPED_TRACE(std::string(c.caja) + " " + c.texto + " " + a.como);
            frm_datospordefecto* w = abrir();
            ASSERT_TRUE(w);
            auto* caja = w->findChild<QLineEdit*>(c.caja);
            const QString antes = caja->text();
            prueba::DialogosGuion guion;  // no question: the refusal comes first
            guion.espera_mensaje();
            caja->setFocus(Qt::OtherFocusReason);
            caja->selectAll();
            QTest::keyClicks(caja, c.texto);
            a.accion(w, caja);
            QTest::qWait(1);
            ASSERT_EQ(guion.mostradas().size(), 1u);
            EXPECT_EQ(guion.ultima().texto, c.mensaje);
            EXPECT_EQ(caja->text(), antes);
            EXPECT_EQ(QApplication::focusWidget(), caja);
            EXPECT_EQ(frm_datospordefecto_abierta(), w);
            EXPECT_EQ(fila(), guardado);
            // The close box leaves at the first click.
            guion.olvidar();
            QTest::keyClicks(caja, c.texto);
            prueba::pulsar_cierre(marco_de(w));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(guion.mostradas().empty());
            EXPECT_FALSE(frm_datospordefecto_abierta());
        }
    }
}

// A stored value outside the range is still read and shown; storing asks for one within.
TEST_F(FrmDatosPorDefecto, AStoredValueOutsideItsRangeIsReadButNotStoredAgain) {
    const struct {
        const char* columna;
        const char* caja;
        double valor;
        QString texto, mensaje;
    } casos[] = {
        {"dpmax", "txt_dpmax", -5, "-5", kDp},
        {"tlocalcont_pd", "txt_templocalcontiguo", 500, "500", kT},
        {"tlocalcont_pd", "txt_templocalcontiguo", -300, "-300", kT},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.columna);
        bd::ejecutar(datos(), QStringLiteral("update Datospordefecto set %1 = ? where id = 1")
                                  .arg(QLatin1String(c.columna)),
                     {c.valor});
        guardado = fila();
        frm_datospordefecto* w = abrir();
        ASSERT_TRUE(w);
        auto* caja = w->findChild<QLineEdit*>(c.caja);
        ASSERT_TRUE(caja);
        EXPECT_EQ(caja->text(), c.texto);
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        w->cmd_aceptar->click();
        EXPECT_TRUE(guion.agotado());
        EXPECT_EQ(guion.ultima().texto, c.mensaje);
        EXPECT_EQ(QApplication::focusWidget(), caja);
        EXPECT_EQ(fila(), guardado);
        w->cmd_atras->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(frm_datospordefecto_abierta());
        bd::ejecutar(datos(), "update Datospordefecto set dpmax = 250, tlocalcont_pd = 10 "
                              "where id = 1");
    }
}

TEST_F(FrmDatosPorDefecto, MissingRowOpensNoWindow) {
    bd::ejecutar(datos(), "delete from Datospordefecto");
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    EXPECT_FALSE(abrir());
    EXPECT_TRUE(guion.agotado());
    EXPECT_EQ(guion.ultima().icono, Icono::critico);
}

}  // namespace
}  // namespace calvidro
