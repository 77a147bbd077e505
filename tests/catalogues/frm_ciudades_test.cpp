#include "catalogues/frm_ciudades.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QTest>

#include "app/frm_nuevo.h"
#include "catalogues/clima.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/estado.h"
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

QString pregunta(const QString& ciudad) {
    return "Has elegido " + ciudad + ", ¿Deseas continuar?";
}

class FrmCiudades : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        // A project under way, its city typed by the chooser only.
        estado().ciudad_proyecto = "Teruel";
        estado().temp_invierno_proyecto = -6.4;
        entrada_proyecto(modo_crear_proyecto);
        proyecto = frm_nuevo_abierta();
        ASSERT_TRUE(proyecto);
        ASSERT_TRUE(proyecto->cmd_eligeciudad->isEnabled());
        EXPECT_TRUE(proyecto->txt_situacion->isReadOnly());
        w = abrir();
        ASSERT_TRUE(w);
    }
    void TearDown() override {
        delete frm_ciudades_abierta();
        delete frm_nuevo_abierta();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConBaseDeDatos::TearDown();
    }

    // The project window's "..." button, the chooser made the active window.
    frm_ciudades* abrir() {
        proyecto->cmd_eligeciudad->click();
        frm_ciudades* c = frm_ciudades_abierta();
        if (c) {
            c->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(c));
        }
        return c;
    }
    static bool cerrada() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return frm_ciudades_abierta() == nullptr;
    }
    // A key where the user would press it: in the box or button with the focus.
    void tecla(Qt::Key k) {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco && w->isAncestorOf(foco) ? foco : w, k);
    }
    void filtrar(const QString& texto) { w->txt_selec_ciudad->setText(texto); }
    QString invierno(const QString& ciudad) {
        return numero_es(*buscar_ciudad(datos(), ciudad)->temp_invierno);
    }
    // Nothing reached the project: its city box, its row and the state as before.
    void proyecto_intacto() {
        EXPECT_EQ(proyecto->txt_situacion->text(), "");
        EXPECT_TRUE(proyecto->ado_nuevoproyecto->valor("situacion").toString().isEmpty());
        EXPECT_EQ(estado().ciudad_proyecto, "Teruel");
        EXPECT_EQ(estado().temp_invierno_proyecto.toDouble(), -6.4);
    }

    prueba::VentanaPrincipal principal;
    frm_nuevo* proyecto = nullptr;
    frm_ciudades* w = nullptr;
};

TEST_F(FrmCiudades, OpensOnTheFirstCityWithLockedValuesAndTouchesNothing) {
    EXPECT_EQ(w->windowTitle(), "Selección de datos climatológicos");
    prueba::comprobar_marco_fijo(marco_de(w), 10785, 6210, false);
    EXPECT_EQ(w->ado_ciudades->num_filas(), 52);
    EXPECT_EQ(w->ciudad_actual(), "A Coruña");
    EXPECT_EQ(w->txt_ciudad->text(), "A Coruña");
    EXPECT_EQ(w->txt_tinvierno->text(), invierno("A Coruña"));
    EXPECT_EQ(w->txt_zonaclim->text(), "C1");
    for (QLineEdit* c : {w->txt_tverano, w->txt_tinvierno, w->txt_humedad, w->txt_aguared,
                         w->txt_nivelmar, w->txt_zonaclim})
        EXPECT_TRUE(c->isReadOnly()) << c->objectName().toStdString();
    EXPECT_EQ(w->Label2->text(), "Para continuar haga clic en \"Aceptar\".");
    EXPECT_EQ(w->cmd_aceptar->text(), "&Aceptar");
    EXPECT_EQ(w->cmd_cancelar->text(), "&Cancelar");
    EXPECT_EQ(w->img_logo->toolTip(), "Ayuda");

    // Picks and filters only show cities.
    w->data_ciudades->setCurrentIndex(
        w->ado_ciudades->index(w->ado_ciudades->buscar("ciudad", "Madrid"), 0));
    EXPECT_EQ(w->txt_ciudad->text(), "Madrid");
    EXPECT_EQ(w->txt_tinvierno->text(), invierno("Madrid"));
    filtrar("sor");
    EXPECT_EQ(w->txt_ciudad->text(), "Soria");
    EXPECT_EQ(w->txt_nivelmar->text(), "984");
    EXPECT_EQ(w->txt_humedad->text(), "68");
    proyecto_intacto();

    // Opening it again brings the same chooser forward.
    EXPECT_EQ(abrir(), w);
}

TEST_F(FrmCiudades, EnterRightAfterOpeningAsksForTheFirstCityAndYesTakesIt) {
    prueba::DialogosGuion guion;
    guion.responde(Respuesta::si);
    tecla(Qt::Key_Return);
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().texto, pregunta("A Coruña"));
    EXPECT_EQ(guion.ultima().titulo, "Confirmar Ciudad Proyecto");
    EXPECT_EQ(guion.ultima().icono, Icono::informacion);
    EXPECT_TRUE(cerrada());
    EXPECT_EQ(proyecto->txt_situacion->text(), "A Coruña");
    EXPECT_EQ(proyecto->ado_nuevoproyecto->texto("situacion"), "A Coruña");
    EXPECT_EQ(estado().ciudad_proyecto, "A Coruña");
    EXPECT_DOUBLE_EQ(estado().temp_invierno_proyecto.toDouble(), 3.6);
}

TEST_F(FrmCiudades, NoKeepsTheChooserOpenAndTheProjectAsItWas) {
    prueba::DialogosGuion guion;
    filtrar("madr");
    guion.responde(Respuesta::no);
    w->cmd_aceptar->click();
    EXPECT_EQ(guion.ultima().texto, pregunta("Madrid"));
    EXPECT_FALSE(cerrada());
    proyecto_intacto();

    // Then Yes on another city.
    filtrar("gra");
    EXPECT_EQ(w->ciudad_actual(), "Granada");
    guion.responde(Respuesta::si);
    tecla(Qt::Key_Enter);
    EXPECT_EQ(guion.ultima().texto, pregunta("Granada"));
    EXPECT_TRUE(cerrada());
    EXPECT_EQ(proyecto->txt_situacion->text(), "Granada");
    EXPECT_EQ(estado().ciudad_proyecto, "Granada");
    EXPECT_DOUBLE_EQ(estado().temp_invierno_proyecto.toDouble(),
                     *buscar_ciudad(datos(), "Granada")->temp_invierno);
}

TEST_F(FrmCiudades, EscapeAndCancelCloseWithoutWritingAnything) {
    prueba::DialogosGuion guion;  // no box may appear
    filtrar("sev");
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(cerrada());
    proyecto_intacto();

    w = abrir();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ciudad_actual(), "A Coruña");  // opened anew from the start
    EXPECT_EQ(w->txt_selec_ciudad->text(), "");
    w->cmd_cancelar->setFocus();
    tecla(Qt::Key_Return);  // the button with the focus takes Enter
    EXPECT_TRUE(cerrada());
    proyecto_intacto();
    EXPECT_TRUE(guion.mostradas().empty());
}

TEST_F(FrmCiudades, FilterMatchingNothingLeavesNothingToAccept) {
    prueba::DialogosGuion guion;
    filtrar("sor");
    filtrar("sorx");
    EXPECT_EQ(w->ado_ciudades->num_filas(), 0);
    // No values beside an empty list, as if a city were chosen.
    for (QLineEdit* c : {w->txt_ciudad, w->txt_tverano, w->txt_tinvierno, w->txt_humedad,
                         w->txt_aguared, w->txt_nivelmar, w->txt_zonaclim})
        EXPECT_EQ(c->text(), "") << c->objectName().toStdString();
    guion.espera_mensaje();
    w->cmd_aceptar->click();
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().texto, "Debes elegir una ciudad para continuar.");
    EXPECT_FALSE(cerrada());
    proyecto_intacto();
}

TEST_F(FrmCiudades, ClearingTheFilterNeverSplitsTheNameFromTheValues) {
    prueba::DialogosGuion guion;
    filtrar("sor");
    filtrar("sorx");
    filtrar("");
    EXPECT_EQ(w->ado_ciudades->num_filas(), 52);
    EXPECT_EQ(w->ciudad_actual(), "Soria");
    EXPECT_EQ(w->data_ciudades->currentIndex().row(), w->ado_ciudades->buscar("ciudad", "Soria"));
    guion.responde(Respuesta::si);
    w->cmd_aceptar->click();
    EXPECT_EQ(guion.ultima().texto, pregunta("Soria"));
    EXPECT_EQ(proyecto->txt_situacion->text(), "Soria");
    EXPECT_EQ(estado().ciudad_proyecto, "Soria");
    EXPECT_DOUBLE_EQ(estado().temp_invierno_proyecto.toDouble(), -5.5);
}

TEST_F(FrmCiudades, CityWithoutSummerTemperatureCannotBeChosen) {
    bd::ejecutar(datos(),
                 "insert into DatosClimatologicos (ciudad, temp_invierno) values ('A Baña', 2)");
    w->cmd_cancelar->click();
    ASSERT_TRUE(cerrada());
    w = abrir();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ciudad_actual(), "A Baña");
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    w->cmd_aceptar->click();
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().texto, "Debes elegir una ciudad para continuar.");
    EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_FALSE(cerrada());
    proyecto_intacto();
}

TEST_F(FrmCiudades, ClosesWithTheProjectWindowOrWhenItTurnsToAnotherMode) {
    entrada_proyecto(modo_crear_presupuesto);
    EXPECT_TRUE(cerrada());

    entrada_proyecto(modo_crear_proyecto);
    w = abrir();
    ASSERT_TRUE(w);
    proyecto->cerrar();
    EXPECT_TRUE(cerrada());
    EXPECT_EQ(estado().ciudad_proyecto, "Teruel");
}

// With a project open in its steps, only a window editing that very project changes the
// open project's city; a new project or another stored one gets the city in its box only.
TEST_F(FrmCiudades, OnlyTheOpenProjectBeingEditedChangesTheOpenProjectsCity) {
    for (const char* num : {"P1", "P2"})
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, fecha, referencia, cliente, "
                     "proyectista, situacion, tipoproyecto) values (?, '2024-01-01', 'Ref', "
                     "'Cli', 'Ana', 'Teruel', 'PSR')",
                     {num});
    const struct {
        const char* modo;
        const char* mostrado;  // the stored project shown, none for a new one
        bool cambia_estado;
    } casos[] = {
        {"Crear proyecto nuevo", nullptr, false},
        {"Cargar proyecto existente", "P2", false},
        {"Cargar proyecto existente", "P1", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mostrado ? c.mostrado : "nuevo");
        estado().num_proyecto_actual = "P1";
        estado().ciudad_proyecto = "Teruel";
        estado().temp_invierno_proyecto = -6.4;
        entrada_proyecto(c.modo);
        proyecto = frm_nuevo_abierta();
        ASSERT_TRUE(proyecto);
        if (c.mostrado) {
            proyecto->ado_nuevoproyecto->ir_a(
                proyecto->ado_nuevoproyecto->buscar("num_proyecto", c.mostrado));
            proyecto->cmd_modificar->click();
        }
        w = abrir();
        ASSERT_TRUE(w);
        prueba::DialogosGuion guion;
        filtrar("gra");
        guion.responde(Respuesta::si);
        w->cmd_aceptar->click();
        EXPECT_TRUE(cerrada());
        EXPECT_EQ(proyecto->txt_situacion->text(), "Granada");
        EXPECT_EQ(estado().num_proyecto_actual, "P1");
        EXPECT_EQ(estado().ciudad_proyecto, c.cambia_estado ? "Granada" : "Teruel");
        EXPECT_DOUBLE_EQ(
            estado().temp_invierno_proyecto.toDouble(),
            c.cambia_estado ? *buscar_ciudad(datos(), "Granada")->temp_invierno : -6.4);
        proyecto->ado_nuevoproyecto->descartar();
    }
}

TEST_F(FrmCiudades, AProjectNoLongerBeingEditedKeepsTheCityItShows) {
    bd::ejecutar(
        datos(),
        "insert into DatosProyecto (num_proyecto, fecha, referencia, cliente, proyectista, "
        "situacion, tipoproyecto) values ('P1', '2024-01-01', 'Ref', 'Cli', 'Ana', 'Teruel', "
        "'PSR')");
    entrada_proyecto(modo_cargar_proyecto);
    ASSERT_TRUE(cerrada());
    proyecto = frm_nuevo_abierta();
    ASSERT_TRUE(proyecto);
    proyecto->cmd_modificar->click();
    w = abrir();
    ASSERT_TRUE(w);
    {
        prueba::DialogosGuion guion;  // stored with nothing to ask
        proyecto->cmd_modificar->click();
    }
    ASSERT_EQ(proyecto->cmd_modificar->text(), "&Modificar datos");

    prueba::DialogosGuion guion;
    filtrar("gra");
    guion.responde(Respuesta::si);
    w->cmd_aceptar->click();
    EXPECT_TRUE(cerrada());
    EXPECT_EQ(proyecto->txt_situacion->text(), "Teruel");
    EXPECT_FALSE(proyecto->ado_nuevoproyecto->hay_cambios());
    EXPECT_EQ(proyecto->ado_nuevoproyecto->texto("situacion"), "Teruel");
}

}  // namespace
}  // namespace calvidro
