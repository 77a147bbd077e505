#include <gtest/gtest.h>

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <memory>

#include "app/frm_menuppal.h"
#include "app/mdi.h"
#include "data/estado.h"
#include "plataforma/escritorio.h"
#include "plataforma/ventanas.h"
#include "recorrido/paso_asistente.h"
#include "support/dialogos_guion.h"
#include "support/escritorio_prueba.h"

namespace calvidro {
namespace {

using prueba::EscritorioDePrueba;

class MenuPrincipal : public ::testing::Test {
  protected:
    void SetUp() override {
        establecer_entrada_proyecto({});
        establecer_catalogo_materiales({});
        mdi = std::make_unique<MDI>();
        mdi->arrancar();
        menu = mdi->menu_principal();
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override {
        mdi.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        establecer_entrada_proyecto({});
        establecer_catalogo_materiales({});
    }
    void registrar(QStringList& modos) {
        establecer_entrada_proyecto([&modos](const QString& m) { modos << m; });
    }

    std::unique_ptr<MDI> mdi;
    frm_menuppal* menu = nullptr;
};

TEST_F(MenuPrincipal, LayoutInTwips) {
    EXPECT_EQ(menu->size(), QSize(twips(8295), twips(4440)));
    EXPECT_EQ(menu->lbl_titulo->text(), "Menú Principal");
    EXPECT_EQ(menu->lbl_titulo->geometry(), rect_twips(0, 0, 8295, 495));
    EXPECT_EQ(menu->lbl_titulo->font().pointSize(), 18);
    EXPECT_TRUE(menu->lbl_titulo->font().bold());

    const struct {
        QPushButton* boton;
        QLabel* etiqueta;
        int izquierda, arriba;
        const char* texto;
    } filas[] = {
        {menu->cmd_nuevo, menu->lbl_nuevo, 360, 840, "Nuevo cálculo "},
        {menu->cmd_cargar, menu->lbl_cargar, 360, 1680, "Abrir cálculo existente"},
        {menu->cmd_crearpresup, menu->lbl_crearpresup, 360, 2520,
         "Nuevo presupuesto (sin cálculo)"},
        {menu->cmd_verpresup, menu->lbl_verpresup, 360, 3360, "Abrir presupuesto existente"},
        {menu->cmd_materiales, menu->lbl_materiales, 4800, 840, "Consultar Tarifa 2024"},
        {menu->cmd_linkedin, menu->lbl_linkedin, 4800, 1680, "Calvidro en Linkedin"},
        {menu->cmd_fb, menu->lbl_fb, 4800, 2520, "Calvidro en Facebook"},
        {menu->cmd_youtube, menu->lbl_youtube, 4800, 3360, "Calvidro en YouTube"},
    };
    for (const auto& f : filas) {
        SCOPED_TRACE(f.texto);
        EXPECT_EQ(f.boton->geometry(), rect_twips(f.izquierda, f.arriba, 615, 615));
        EXPECT_TRUE(f.boton->text().isEmpty());
        EXPECT_FALSE(f.boton->isHidden());
        EXPECT_EQ(f.etiqueta->text(), QString::fromUtf8(f.texto));
        EXPECT_FALSE(f.etiqueta->isHidden());
        // Beside its button, in the same panel.
        EXPECT_GT(f.etiqueta->x(), f.boton->geometry().right());
        EXPECT_TRUE(f.etiqueta->geometry().intersects(
            QRect(0, f.boton->y(), menu->width(), f.boton->height())));
    }
    EXPECT_EQ(menu->lbl_materiales2->text(), "válida desde 01.01.2024");
    EXPECT_GT(menu->lbl_materiales2->y(), menu->lbl_materiales->y());
    EXPECT_DOUBLE_EQ(menu->lbl_materiales2->font().pointSizeF(), 8.25);
    EXPECT_DOUBLE_EQ(menu->lbl_linkedin->font().pointSizeF(), 9.75);
    EXPECT_DOUBLE_EQ(menu->lbl_nuevo->font().pointSizeF(), 9);

    for (QWidget* w : std::initializer_list<QWidget*>{
             menu->cmd_salir, menu->lbl_salir, menu->Command1, menu->img_logo, menu->img_logo_menu})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_EQ(menu->Command1->text(), "BD Clima");
    EXPECT_EQ(menu->lbl_salir->text(), "Salir");
}

TEST_F(MenuPrincipal, AFixedToolWindowWithoutCaption) {
    QMdiSubWindow* marco = marco_de(menu);
    ASSERT_NE(marco, nullptr);
    EXPECT_TRUE(marco->windowTitle().isEmpty());
    const Qt::WindowFlags f = marco->windowFlags();
    EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
    EXPECT_EQ(marco->minimumSize(), marco->maximumSize());
    // The whole client area of the menu fits inside the frame.
    EXPECT_EQ(menu->size(), QSize(twips(8295), twips(4440)));
    EXPECT_TRUE(marco->rect().contains(QRect(menu->mapTo(marco, QPoint(0, 0)), menu->size())));
}

// The picture button and the caption beside it do the same.
TEST_F(MenuPrincipal, ProjectButtonsAndTheirCaptionsCloseTheMenuAndOpenTheirMode) {
    const struct {
        QPushButton* frm_menuppal::*boton;
        QLabel* frm_menuppal::*pie;
        const char* modo;
    } casos[] = {
        {&frm_menuppal::cmd_nuevo, &frm_menuppal::lbl_nuevo, "Crear proyecto nuevo"},
        {&frm_menuppal::cmd_cargar, &frm_menuppal::lbl_cargar, "Cargar proyecto existente"},
        {&frm_menuppal::cmd_crearpresup, &frm_menuppal::lbl_crearpresup, "Crear Presupuesto"},
        {&frm_menuppal::cmd_verpresup, &frm_menuppal::lbl_verpresup, "Ver Presupuesto existente"},
    };
    QStringList modos;
    registrar(modos);
    for (const auto& c : casos) {
        for (bool por_pie : {false, true}) {
            SCOPED_TRACE(std::string(c.modo) + (por_pie ? " (caption)" : " (button)"));
            frm_menuppal* m = mdi->mostrar_menu_principal();
            QPointer<QMdiSubWindow> marco = marco_de(m);
            ASSERT_TRUE((m->*c.boton)->isEnabled());
            const qsizetype antes = modos.size();
            if (por_pie)
                QTest::mouseClick(m->*c.pie, Qt::LeftButton);
            else
                QTest::mouseClick(m->*c.boton, Qt::LeftButton);
            ASSERT_EQ(modos.size(), antes + 1);
            EXPECT_EQ(modos.last(), c.modo);
            EXPECT_TRUE(m->cerrado());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(marco);
            EXPECT_EQ(mdi->menu_principal(), nullptr);
        }
    }
    EXPECT_EQ(modos.size(), 8);
}

// A step of the open project: the leave question comes before the menu closes.
TEST_F(MenuPrincipal, ProjectButtonWithAStepOpenAsksFirst) {
    QStringList modos;
    registrar(modos);
    estado().num_proyecto_actual = "P1";
    auto* paso = new PasoAsistente(GrupoPaso::principal);
    paso->setAttribute(Qt::WA_DeleteOnClose);
    mostrar_ventana_hija(paso, 3000, 2000);
    prueba::DialogosGuion guion;

    guion.responde(Respuesta::no);
    QTest::mouseClick(menu->lbl_cargar, Qt::LeftButton);
    EXPECT_EQ(guion.ultima().texto, "¿Desea abandonar el proyecto actual?");
    EXPECT_TRUE(modos.isEmpty());
    EXPECT_FALSE(menu->cerrado());
    EXPECT_EQ(pasos_abiertos().size(), 1u);
    EXPECT_EQ(estado().num_proyecto_actual, "P1");

    guion.responde(Respuesta::si);
    QTest::mouseClick(menu->cmd_cargar, Qt::LeftButton);
    EXPECT_EQ(modos, QStringList({"Cargar proyecto existente"}));
    EXPECT_TRUE(menu->cerrado());
    EXPECT_TRUE(pasos_abiertos().empty());
    EXPECT_TRUE(estado().num_proyecto_actual.isEmpty());
    EXPECT_EQ(guion.mostradas().size(), 2u);
    estado().num_proyecto_actual.clear();
}

TEST_F(MenuPrincipal, WithoutTheProjectWindowTheEntriesAreDisabled) {
    for (QPushButton* b : {menu->cmd_nuevo, menu->cmd_cargar, menu->cmd_crearpresup,
                           menu->cmd_verpresup, menu->cmd_materiales})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (QLabel* l : {menu->lbl_nuevo, menu->lbl_cargar, menu->lbl_crearpresup, menu->lbl_verpresup,
                      menu->lbl_materiales, menu->lbl_materiales2})
        EXPECT_FALSE(l->isEnabled()) << l->objectName().toStdString();
}

TEST_F(MenuPrincipal, CatalogueButtonLeavesTheMenuOpen) {
    int veces = 0;
    establecer_catalogo_materiales([&] { ++veces; });
    ASSERT_TRUE(menu->cmd_materiales->isEnabled());
    QTest::mouseClick(menu->cmd_materiales, Qt::LeftButton);
    QTest::mouseClick(menu->lbl_materiales, Qt::LeftButton);
    QTest::mouseClick(menu->lbl_materiales2, Qt::LeftButton);
    QTest::mouseClick(menu->lbl_materiales2, Qt::RightButton);  // the left button only
    EXPECT_EQ(veces, 3);
    EXPECT_FALSE(menu->cerrado());
    EXPECT_EQ(mdi->menu_principal(), menu);
}

// This build configures no address: the web buttons and their captions are disabled.
TEST_F(MenuPrincipal, WebButtonsWithoutAnAddressAreDisabled) {
    EscritorioDePrueba escritorio;
    establecer_escritorio(&escritorio);
    prueba::DialogosGuion guion;  // no message either
    for (QPushButton* b : {menu->cmd_linkedin, menu->cmd_fb, menu->cmd_youtube})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (QLabel* l : {menu->lbl_linkedin, menu->lbl_fb, menu->lbl_youtube}) {
        EXPECT_FALSE(l->isEnabled()) << l->objectName().toStdString();
        QTest::mouseClick(l, Qt::LeftButton);
    }
    for (QPushButton* b : {menu->cmd_linkedin, menu->cmd_fb, menu->cmd_youtube})
        QTest::mouseClick(b, Qt::LeftButton);
    establecer_escritorio(nullptr);
    EXPECT_TRUE(escritorio.abiertos.isEmpty());
    EXPECT_FALSE(menu->cerrado());
}

TEST(MenuPrincipalSuelto, WithoutAMainWindowItShowsAsAFreeWindow) {
    ASSERT_EQ(area_mdi(), nullptr);
    frm_menuppal m;
    m.mostrar();
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(marco_de(&m), nullptr);
    m.close();
    EXPECT_TRUE(m.cerrado());
}

}  // namespace
}  // namespace calvidro
