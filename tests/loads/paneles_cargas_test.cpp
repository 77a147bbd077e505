/*
 * Drives the walls panel and the floor and ceiling panel of the loads window as a user would, with
 * clicks, typed text and moves of the focus. The fixture fills a database with one project and two
 * rooms, opens the real window over it, and each test then compares three places: the widgets, the
 * record the panels fill, and the stored rows. Dialogs are answered by a script, so a message or
 * question has to be queued before the action that raises it. Leaving a box runs its checks and
 * changing room stores the one being left, so the order of the steps inside a test matters.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>

#include "catalogues/frm_k_coeficientes.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/estado.h"
#include "loads/frm_cargas.h"
#include "loads/panel_muros.h"
#include "loads/panel_suelotecho.h"
#include "loads/valores_paneles.h"
#include "plataforma/caja_numero.h"
#include "plataforma/imagenes.h"
#include "plataforma/ventanas.h"
#include "recorrido/paso_asistente.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/otra_instancia.h"
#include "support/ventana_principal.h"

// Makes gtest print a QString as readable text when a comparison fails. It stays outside the
// calvidro namespace because gtest finds PrintTo through the namespace of the argument's type, and
// QString belongs to the global one.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

// Keeps the order of the list, so a comparison with the result checks the order of the entries as
// well as their texts.
QStringList elementos(const QComboBox* c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
    return r;
}

// Takes the first column of each row in the order of the query; the callers sort by rowid, so a
// catalogue can be compared entry by entry with the list that shows it.
QStringList nombres(const QString& cadena, const char* sql) {
    QStringList r;
    for (const QSqlRecord& f : bd::filas(cadena, sql)) r << f.value(0).toString();
    return r;
}

// Each test starts on a window just opened over project P-1, with room 3 (Estar) in row 0 of the
// room list and room 5 (Cocina) in row 1.
class PanelesCargas : public prueba::ConBaseDeDatos {
  protected:
    // The base sets up the database first, then the rows go in, and the window opens last because
    // it reads them while opening.
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        // The -4 is what the temperature box of an exterior wall shows in the tests.
        bd::ejecutar(datos(),
                     "insert into DatosClimatologicos (ciudad, temp_invierno, w) "
                     "values ('Frío', -4, 80)");
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, situacion, tipo_calculo_cargas, "
                     "tipoproyecto) values ('P-1', 'Frío', 2, 'PSR')");
        // The 5 is what the temperature box of a wall next to another room shows; being different
        // from -4, it tells the two modes apart.
        bd::ejecutar(datos(), "update Datospordefecto set tlocalcont_pd = 5 where id = 1");
        EstadoAplicacion& e = estado();
        e.num_proyecto_actual = "P-1";
        e.ciudad_proyecto = "Frío";
        local(3, 1, "Estar");
        local(5, 2, "Cocina");
        // Catalogue rows of the U-value and covering cases, read when the window opens.
        for (const char* sql : {"insert into k_Suelos (tipo_suelo, k) values ('Forjado 0,5', 0.5)",
                                "insert into k_Suelos (tipo_suelo, k) values ('Sin pérdida', 0)",
                                "insert into k_Techos (tipo_techo, k) values ('Cubierta', 0.456)",
                                "insert into Placas (tipo_placa, r) values ('Placa 0,75', 0.75)",
                                "insert into Placas (tipo_placa, r) values ('Placa -2', -2)",
                                "insert into Pavimentos (pavimento, k) values ('Corcho', 0.0625)"})
            bd::ejecutar(datos(), QString::fromUtf8(sql));
        // The main window exists before the loads window opens, and TearDown removes it after that
        // window is gone.
        principal = std::make_unique<prueba::VentanaPrincipal>();
        w = abrir_frm_cargas();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null window.
        ASSERT_NE(w, nullptr);
        w->activateWindow();
        // Qt reports a focus widget just for the active window. Without this wait foco() could
        // give null and the checks made on leaving a box might not run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        m = w->panel_muros;
        s = w->panel_suelotecho;
    }
    // Runs after a failed test too, so it asks for the window that is open now instead of relying
    // on w, which may be null or already deleted.
    void TearDown() override {
        if (frm_cargas* v = frm_cargas_abierta()) {
            v->sale_desde_x = false;
            // Inside an MDI frame the window is a child of the frame, so deleting the frame
            // deletes both; deleting the window alone would leave an empty frame in the main
            // window.
            if (QMdiSubWindow* marco = marco_de(v))
                delete marco;
            else
                delete v;
        }
        // No event loop runs between tests, so objects released with deleteLater would outlive the
        // main window and the database unless their deletion is forced here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        principal.reset();
        ConBaseDeDatos::TearDown();
    }
    // The stored area is 12 although 5 × 4 gives 20, so a ceiling limit of 12 m² in a test can
    // come just from the stored area. A wall starts with length 5 and height 2.6, that is 13 m².
    // Names go through fromUtf8 because of their accents.
    void local(long long id, int numero, const char* nombre) {
        bd::ejecutar(datos(),
                     "insert into Locales (num_proyecto, id_local, planta, local, denominacion, "
                     "tipo_local, wc, temp_interior, largo, ancho, superficie, altura, volumen, "
                     "pavimento, r_pavimento, sup_muebles) values ('P-1', ?, 0, ?, ?, 'Salón', "
                     "'0', 20, 5, 4, 12, 2.6, 31.2, 'Parquet 20mm', 0.1, 0)",
                     {id, numero, QString::fromUtf8(nombre)});
    }
    // Counts rows from 0 in the list, not by id_local. Going to row 1 and back to row 0 makes
    // Estar pass through the database, which is how the tests see what was stored.
    void elegir_local(int fila) {
        w->data_listalocales->setCurrentIndex(w->ado_listalocales->index(fila, 3));
    }
    // Types into a box and leaves it for another, as with the Tab key.
    void escribir(QLineEdit* caja, const QString& texto, QWidget* siguiente = nullptr) {
        // The focus has to enter the box first, since it is the move away that sets off the
        // checks. They are finished when this returns: a refused value leaves the focus in the
        // box, so callers read foco() straight afterwards.
        caja->setFocus(Qt::OtherFocusReason);
        caja->setText(texto);
        (siguiente ? siguiente : static_cast<QWidget*>(w->cmd_ayuda))->setFocus(Qt::TabFocusReason);
    }
    // Stands for a choice made by hand: setCurrentIndex does not emit activated, which Qt keeps
    // for the user's own choices, so the signal is sent here. A text that is not in the list fails
    // and leaves this helper, but the test that called it goes on.
    static void elegir(QComboBox* lista, const QString& texto) {
        const int i = lista->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        lista->setCurrentIndex(i);
        Q_EMIT lista->activated(i);
    }
    QWidget* foco() const { return QApplication::focusWidget(); }

    std::unique_ptr<prueba::VentanaPrincipal> principal;
    prueba::DialogosGuion guion;
    // These three point into the open window and own nothing; a test that closes and reopens it
    // must fetch again the ones it goes on using.
    frm_cargas* w = nullptr;
    PanelMuros* m = nullptr;
    PanelSueloTecho* s = nullptr;
};

// Wall 1 through the modes: 0 → 1 → 2 → 0 → 1 → 2 (the last straight from exterior).
// The captions beside each wall's ticks show whole, clear of the type list beside them.
TEST_F(PanelesCargas, WallCaptionsShowWholeBesideTheTypeList) {
    for (int i = 0; i < 4; ++i) {
        for (QLabel* l : {m->lbl_texto_muroext[i], m->lbl_texto_muroint[i]}) {
            SCOPED_TRACE(l->objectName().toStdString());
            // A text wider than the inside of its label would be cut off on screen.
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width());
            // Both rectangles are relative to a parent widget, so they can be compared as long as
            // the label and the list share the same one.
            EXPECT_FALSE(l->geometry().intersects(m->cmb_tipo_muro[i]->geometry()));
        }
    }
}

// The rows form one chain: each starts from the state the row before left, so they cannot be
// reordered or run alone. Mode 0 is a wall without losses, 1 an exterior wall and 2 a wall next to
// another room.
TEST_F(PanelesCargas, WallModesAsOneTransitionTable) {
    // The expected lists come from the catalogue itself, so a change in its rows does not break
    // the test.
    const QStringList exteriores =
        nombres(datos(), "select muro_exterior from k_MurosExteriores order by rowid");
    const QStringList interiores =
        nombres(datos(), "select muro_interior from k_MurosInteriores order by rowid");
    // 4 × 2.6 gives 10.4, shown with a decimal comma. The loop checks that both figures survive
    // the changes of mode.
    escribir(m->txt_lmuro[0], "4");
    ASSERT_EQ(m->txt_sup_muro[0]->text(), "10,4");

    const struct {
        const char* accion;
        int modo;
        QStringList lista;
        const char* tipo;
        const char* k;
        const char* etiqueta;
        const char* temperatura;
        bool ventana;
    } pasos[] = {
        {"ext", 1, exteriores, "Muro con Aislamiento", "0,55", "Temp. Exterior", "-4", true},
        {"int", 2, interiores, "Tabique Normal", "2,11", "Temp. Local Contiguo", "5", false},
        {"-int", 0, interiores, "Sin Pérdidas", "0", "-", "0", false},
        {"ext", 1, exteriores, "Muro con Aislamiento", "0,55", "Temp. Exterior", "-4", true},
        {"int", 2, interiores, "Tabique Normal", "2,11", "Temp. Local Contiguo", "5", false},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.accion);
        const QString a = p.accion;
        if (a == "ext") m->chk_muroext[0]->click();
        // Both "int" and "-int" are the same click, which toggles the tick; the names just tell
        // whether the row expects it set or cleared.
        if (a == "int") m->chk_muroint[0]->click();
        if (a == "-int") m->chk_muroint[0]->click();
        EXPECT_EQ(m->modo(1), p.modo);
        EXPECT_EQ(m->chk_muroext[0]->isChecked(), p.modo == 1);
        // The second row ticks this box without clearing the exterior one first, so it also shows
        // that the two ticks exclude each other.
        EXPECT_EQ(m->chk_muroint[0]->isChecked(), p.modo == 2);
        // Back in mode 0 the list keeps the interior types of the mode just left; it is disabled,
        // not refilled.
        EXPECT_EQ(elementos(m->cmb_tipo_muro[0]), p.lista);
        // The panel's methods number the walls from 1 and the widget arrays from 0, so wall 1 goes
        // with index 0 all through these tests.
        EXPECT_EQ(m->tipo_muro(1), p.tipo);
        EXPECT_EQ(m->cmb_tipo_muro[0]->isEnabled(), p.modo != 0);
        EXPECT_EQ(m->txt_kmuro[0]->text(), p.k);
        EXPECT_EQ(m->txt_kmuro[0]->isEnabled(), p.modo != 0);
        EXPECT_EQ(m->lbl_tlocalcont[0]->text(), p.etiqueta);
        EXPECT_EQ(m->txt_tlocalcont[0]->text(), p.temperatura);
        // isVisibleTo(w) tells whether the box would show once w does, so a hidden panel between
        // them would make it false too.
        EXPECT_EQ(m->txt_tlocalcont[0]->isVisibleTo(w), p.modo != 0);
        EXPECT_EQ(m->lbl_C[0]->text(), p.modo == 0 ? "-" : "ºC");
        EXPECT_EQ(m->chk_ventana_muro[0]->isEnabled(), p.ventana);
        EXPECT_EQ(m->cmb_orientacion_m[0]->isEnabled(), p.modo != 0);
        // Length, area and orientation stay through every change of mode.
        EXPECT_EQ(m->txt_lmuro[0]->text(), "4");
        EXPECT_EQ(m->txt_sup_muro[0]->text(), "10,4");
        EXPECT_EQ(m->orientacion(1), "N");
    }
    EXPECT_TRUE(guion.mostradas().empty());
}

TEST_F(PanelesCargas, DefaultsOnlyOnATickWallFourFacingO) {
    // A new room: every wall without losses, nothing put in by the showing.
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(m->modo(n), 0);
        EXPECT_EQ(m->cmb_tipo_muro[n - 1]->placeholderText(), "Sin Pérdidas");
        // With no current entry the combo box shows its placeholder, which is how "Sin Pérdidas"
        // appears on an untouched wall.
        EXPECT_EQ(m->cmb_tipo_muro[n - 1]->currentIndex(), -1);
        EXPECT_FALSE(m->cmd_nuevocerramiento[n - 1]->isVisibleTo(w));
    }
    const char* letras[] = {"N", "E", "S", "O"};
    for (int n = 1; n <= 4; ++n) {
        // The user turns the orientation, then ticks: the wall's default comes back.
        elegir(m->cmb_orientacion_m[n - 1], "NE");
        m->chk_muroext[n - 1]->click();
        // The panel's own value and the text in the box are read separately, so one changing
        // without the other is noticed.
        EXPECT_EQ(m->orientacion(n), letras[n - 1]);
        EXPECT_EQ(m->cmb_orientacion_m[n - 1]->currentText(), letras[n - 1]);
    }
    EXPECT_EQ(elementos(m->cmb_orientacion_m[0]),
              QStringList({"N", "NE", "E", "SE", "S", "SO", "O", "NO"}));
    // Chosen by the user afterwards, the orientation is the wall's.
    elegir(m->cmb_orientacion_m[3], "SO");
    // Starts from the room's record and lets the panel write its values over it; the record counts
    // walls from 0, so muros[3] is wall 4.
    CargasLocal r = w->registro();
    m->recoger_registro(r);
    EXPECT_EQ(r.muros[3].orientacion_m, "SO");
    EXPECT_EQ(r.muros[0].muro, 1);
    EXPECT_EQ(r.muros[0].tipo_muro, "Muro con Aislamiento");
}

TEST_F(PanelesCargas, AWindowOnlyOnAnExteriorWall) {
    m->chk_muroext[0]->click();
    m->chk_ventana_muro[0]->click();
    // Ticking the window picks a type at once, and its K is shown beside it without a choice by
    // the user.
    EXPECT_EQ(m->tipo_vmuro(1), "Ventana Sencilla");
    EXPECT_EQ(m->cmb_tipo_vmuro[0]->currentText(), "Ventana Sencilla");
    EXPECT_EQ(m->lbl_k_vmuro[0]->text(), "K: 5,7");
    EXPECT_TRUE(m->txt_sup_vmuro[0]->isEnabled());
    EXPECT_TRUE(m->cmd_nuevaventana[0]->isEnabled());
    elegir(m->cmb_tipo_vmuro[0], "Sencilla, marco madera");
    EXPECT_EQ(m->lbl_k_vmuro[0]->text(), "K: 4,83");

    // Leaving the exterior takes the window away.
    m->chk_muroint[0]->click();
    // One click on the other tick undoes the whole window: tick, type, K and area go back to their
    // empty state and the controls are disabled, so nothing of it is left on a wall that cannot
    // have one.
    EXPECT_FALSE(m->chk_ventana_muro[0]->isChecked());
    EXPECT_FALSE(m->chk_ventana_muro[0]->isEnabled());
    EXPECT_EQ(m->tipo_vmuro(1), "Sin Ventana");
    EXPECT_EQ(m->cmb_tipo_vmuro[0]->placeholderText(), "Sin Ventana");
    EXPECT_EQ(m->lbl_k_vmuro[0]->text(), "-");
    EXPECT_EQ(m->txt_sup_vmuro[0]->text(), "0");
    EXPECT_FALSE(m->txt_sup_vmuro[0]->isEnabled());
    EXPECT_FALSE(m->cmd_nuevaventana[0]->isEnabled());
    // Not on a wall without losses either.
    EXPECT_FALSE(m->chk_ventana_muro[1]->isEnabled());
}

TEST_F(PanelesCargas, WallAndWindowAreas) {
    m->chk_muroext[0]->click();
    m->chk_ventana_muro[0]->click();
    escribir(m->txt_lmuro[0], "5,37");  // × 2,6
    // 5.37 × 2.6 is 13.962, shown with two decimals. The window typed next equals this shown
    // figure and has to pass.
    EXPECT_EQ(m->txt_sup_muro[0]->text(), "13,96");

    // A window as large as its wall is accepted; a larger one is refused with the message.
    escribir(m->txt_sup_vmuro[0], "13,96");
    EXPECT_TRUE(guion.mostradas().empty());
    // Queued before the typing because the message comes up while escribir is still moving the
    // focus.
    guion.espera_mensaje();
    escribir(m->txt_sup_vmuro[0], "14");
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().texto,
              "La superfice del acristalamiento no puede ser superior a la superficie del muro.");
    EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_EQ(foco(), m->txt_sup_vmuro[0]);
    // A window too large for its wall stays in the box, selected, so the next typing replaces it.
    // A value outside the box's own range is treated differently: there the previous value comes
    // back.
    EXPECT_EQ(m->txt_sup_vmuro[0]->selectedText(), "14");
    escribir(m->txt_sup_vmuro[0], "3");

    // A wall shorter than its window is refused; its area stays.
    guion.espera_mensaje();
    // 1 × 2.6 gives 2.6 m², less than the 3 m² of the window. The wall area below stays at 13,96
    // because a refused length is not applied.
    escribir(m->txt_lmuro[0], "1");
    EXPECT_EQ(guion.ultima().texto,
              "La superfice del muro no puede ser inferior a la superficie del la ventana.");
    EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_EQ(foco(), m->txt_lmuro[0]);
    EXPECT_EQ(m->txt_sup_muro[0]->text(), "13,96");
    escribir(m->txt_lmuro[0], "5,37");

    // Length 0: area 0, and then any window area above 0 is refused.
    escribir(m->txt_sup_vmuro[0], "0");
    escribir(m->txt_lmuro[0], "0");
    EXPECT_EQ(m->txt_sup_muro[0]->text(), "0");
    guion.espera_mensaje();
    escribir(m->txt_sup_vmuro[0], "0,5");
    EXPECT_EQ(foco(), m->txt_sup_vmuro[0]);
}

// A window area the walls panel refused, or a skylight area the ceiling panel refused, is
// still in its box when the user leaves: every way out (the close box, the main window's
// menu, another step's close box, another room, "Calcular") refuses naming it, and the
// area last accepted stays stored.
TEST_F(PanelesCargas, ARefusedOpeningIsNeverStoredByAnyWayOut) {
    // Builds a good stored state first, a window of 4 m² and a skylight of 2 m², and then tries
    // two refused areas against five ways out, ten attempts in all, looking for any change in the
    // stored row.
    m->chk_muroext[0]->click();
    m->chk_ventana_muro[0]->click();  // wall 1: 5 m × 2,6 m = 13 m²
    w->cmd_suelotecho->click();
    s->chk_claraboya->click();  // under a ceiling of 12 m²
    escribir(s->txt_sup_claraboya, "2");
    w->cmd_cerramientos->click();
    escribir(m->txt_sup_vmuro[0], "4");
    ASSERT_TRUE(guion.mostradas().empty());
    elegir_local(1);  // stores Estar with what was accepted
    elegir_local(0);
    // Reads the row straight from the database, so the refused text still in the box cannot hide
    // what was stored. The column name is put into the text because SQL parameters stand for
    // values, not for names.
    const auto guardado = [&](const char* columna) {
        return bd::valor(datos(),
                         QStringLiteral("select %1 from Cargas_Local where id_local = 3")
                             .arg(QLatin1String(columna)))
            .toDouble();
    };
    ASSERT_EQ(guardado("sup_vmuro1"), 4);
    ASSERT_EQ(guardado("sup_claraboya"), 2);

    const struct {
        QLineEdit* caja;
        QToolButton* panel;
        const char* refusal;  // the panel's, as the box is left
        const char* mensaje;  // on every way out
    } casos[] = {
        {m->txt_sup_vmuro[0], w->cmd_cerramientos,
         "La superfice del acristalamiento no puede ser superior a la superficie del muro.",
         "El valor de «Superficie de la ventana 1» (20 m²) no puede ser superior a la superficie "
         "del muro 1 (13 m²)."},
        {s->txt_sup_claraboya, w->cmd_suelotecho,
         "La superfice de la claraboya no puede ser superior a la superficie del techo.",
         "El valor de «Superficie de la claraboya» (20 m²) no puede ser superior a la "
         "superficie del techo (12 m²)."},
    };
    const struct {
        const char* camino;
        // Tells whether this way out first asks about leaving the project; the script then needs a
        // yes before the refusal can come up.
        bool pregunta;
        std::function<void()> salir;
    } caminos[] = {
        {"close box", true, [&] { EXPECT_FALSE(w->close()); }},
        {"main menu", true, [] { EXPECT_FALSE(dejar_pasos_abiertos()); }},
        {"another step's close box", true,
         [] {
             // A step that has nothing to do with the loads must be held back as well. It refuses
             // to close, so it is still there to be deleted by hand.
             auto* otro = new PasoAsistente(GrupoPaso::principal);
             EXPECT_FALSE(otro->close());
             delete otro;
         }},
        {"another room", false, [&] { elegir_local(1); }},
        {"Calcular", false, [&] { w->cmd_calcular->click(); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        c.panel->click();
        guion.olvidar();
        guion.espera_mensaje();
        // 20 is above both the wall's 13 m² and the ceiling's 12 m² but well within the range of
        // the boxes, so it is the comparison of areas that refuses it and the text stays.
        escribir(c.caja, "20");
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto, QString::fromUtf8(c.refusal));
        EXPECT_EQ(c.caja->text(), "20");
        for (const auto& camino : caminos) {
            SCOPED_TRACE(camino.camino);
            guion.olvidar();
            // The answers are queued in the order the dialogs appear: the question first, then the
            // refusal.
            if (camino.pregunta) guion.responde(Respuesta::si);
            guion.espera_mensaje();
            camino.salir();
            // Had the way out closed the window, its pending deletion would take place here and
            // the checks below would notice.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Fails if a dialog that was expected did not appear, for instance a way out that left
            // without refusing.
            EXPECT_TRUE(guion.agotado());
            EXPECT_EQ(guion.ultima().texto, QString::fromUtf8(c.mensaje));
            // Fatal because the next lines use w, which would be left dangling if the window had
            // gone.
            ASSERT_EQ(frm_cargas_abierta(), w);
            EXPECT_EQ(w->registro().id_local, 3);
            EXPECT_EQ(estado().num_proyecto_actual, "P-1");
            // In the second case the wall's box already holds an accepted 1, yet 4 must remain
            // stored: a refused way out writes nothing of the room, not even its valid changes.
            EXPECT_EQ(guardado("sup_vmuro1"), 4);
            EXPECT_EQ(guardado("sup_claraboya"), 2);
        }
        // Drops answers left unused by a failed way out, so they do not answer dialogs of the next
        // case.
        guion.descartar_cola();
        escribir(c.caja, "1");  // mended, the room can be left again
    }
}

TEST_F(PanelesCargas, NumberBoxesRefuseWithAMessageAndTakeAComma) {
    m->chk_muroext[0]->click();
    m->chk_ventana_muro[0]->click();
    escribir(m->txt_lmuro[0], "4");
    // The casts give the list a single element type, which a braced list in a for loop needs when
    // the boxes are declared with derived types.
    for (QLineEdit* c :
         {static_cast<QLineEdit*>(m->txt_lmuro[0]), static_cast<QLineEdit*>(m->txt_kmuro[0]),
          static_cast<QLineEdit*>(m->txt_suplem[0]),
          static_cast<QLineEdit*>(m->txt_sup_vmuro[0])}) {
        SCOPED_TRACE(c->objectName().toStdString());
        const QString antes = c->text();
        for (const char* malo : {"-3", "abc"}) {
            guion.espera_mensaje();
            escribir(c, malo);
            EXPECT_EQ(foco(), c);  // the user stays at the refused box
            EXPECT_EQ(c->text(), antes);
        }
        // Zero is the lower end and is accepted. The wall comes first and drops to 0 m²; the
        // window's 0 passes after it because it is equal, not larger.
        escribir(c, "0");
        EXPECT_NE(foco(), c);
    }
    // Four boxes with two bad values each make 8, so the accepted zeros raised no message.
    EXPECT_EQ(guion.mostradas().size(), 8u);
    escribir(m->txt_suplem[0], "25");
    EXPECT_NE(foco(), m->txt_suplem[0]);
    // The length refused kept the area; the area follows the last accepted length.
    EXPECT_EQ(m->txt_sup_muro[0]->text(), "0");

    m->txt_kmuro[0]->clear();
    m->txt_kmuro[0]->setFocus();
    // Typed key by key and read before the focus leaves, so the point has to turn into a comma
    // during the typing, not in the check on leaving.
    QTest::keyClicks(m->txt_kmuro[0], "2.5");
    EXPECT_EQ(m->txt_kmuro[0]->text(), "2,5");
    // A pasted point reads as a comma.
    escribir(m->txt_kmuro[0], "2.5");
    CargasLocal r = w->registro();
    m->recoger_registro(r);
    EXPECT_EQ(r.muros[0].k_muro, 2.5);
    EXPECT_EQ(r.muros[0].suplem_m, 25);
}

// Every number box of the panels holds its input to a range, told in the room editor's
// words; a refused value gives the box back what it held and lets the focus go on.
TEST_F(PanelesCargas, EveryNumberBoxHasItsRange) {
    // Wall 2 needs its tick and its window so that its boxes are enabled. The skylight can be
    // ticked while its panel is hidden because click() just requires an enabled button.
    m->chk_muroext[1]->click();
    m->chk_ventana_muro[1]->click();
    s->chk_claraboya->click();  // under a ceiling of 12 m²
    // For the skylight the accepted value is 12 and not 100.000, because the ceiling's area stops
    // it earlier.
    const struct {
        QLineEdit* caja;
        QToolButton* panel;
        const char* mensaje;
        const char* dentro;  // accepted, the range's top where no other rule stands in the way
        const char* encima;
    } casos[] = {
        {m->txt_lmuro[3], w->cmd_cerramientos,
         "El valor de «Longitud del muro 4» debe estar entre 0 y 1000 m.", "1000", "1000,5"},
        {m->txt_lmuro[1], w->cmd_cerramientos,
         "El valor de «Longitud del muro 2» debe estar entre 0 y 1000 m.", "4", "2,4e303"},
        {m->txt_kmuro[1], w->cmd_cerramientos,
         "El valor de «U del muro 2» debe estar entre 0 y 10 W/m²K.", "10", "10,01"},
        {m->txt_sup_vmuro[1], w->cmd_cerramientos,
         "El valor de «Superficie de la ventana 2» debe estar entre 0 y 100.000 m².", "2", "100001"},
        {m->txt_suplem[1], w->cmd_cerramientos,
         "El valor de «Suplemento del muro 2» debe estar entre 0 y 100 %.", "100", "101"},
        {s->txt_temp_suelo, w->cmd_suelotecho,
         "El valor de «Temperatura del terreno» debe estar entre 0 y 30 ºC.", "30", "31"},
        {s->txt_sup_claraboya, w->cmd_suelotecho,
         "El valor de «Superficie de la claraboya» debe estar entre 0 y 100.000 m².", "12", "1e6"},
        {s->txt_k_claraboya, w->cmd_suelotecho,
         "El valor de «U de la claraboya» debe estar entre 0 y 10 W/m²K.", "10", "1e9"},
        {s->txt_renovaciones, w->cmd_otras,
         "El valor de «Renovaciones por hora» debe estar entre 0 y 20.", "20", "20,5"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caja->objectName().toStdString());
        // A box on a hidden panel cannot take the focus, so its panel is brought up first.
        c.panel->click();
        guion.olvidar();
        escribir(c.caja, c.dentro);
        EXPECT_TRUE(guion.mostradas().empty());
        EXPECT_NE(foco(), c.caja);
        // Covers above, below, not a number, empty and too large for a double. A window of 100001
        // breaks both the range and the wall's area, yet the range message is expected, so the
        // range is checked first. An empty box is refused, not read as 0.
        for (const char* malo : {c.encima, "-0,5", "abc", "", "1e400"}) {
            SCOPED_TRACE(malo);
            guion.espera_mensaje();
            escribir(c.caja, malo);
            ASSERT_EQ(guion.mostradas().size(), 1u);
            EXPECT_EQ(guion.ultima().texto, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(guion.ultima().titulo, "Advertencia");
            // The box holds its last accepted value again, so the user can simply leave it a
            // second time.
            EXPECT_EQ(c.caja->text(), c.dentro);
            EXPECT_EQ(foco(), c.caja);
            guion.olvidar();
        }
    }
    // Only accepted values reach the record.
    CargasLocal r = w->registro();
    m->recoger_registro(r);
    s->recoger_registro(r);
    EXPECT_EQ(r.muros[3].l_muro, 1000);
    EXPECT_EQ(r.muros[1].k_muro, 10);
    EXPECT_EQ(r.muros[1].sup_vmuro, 2);
    EXPECT_EQ(r.muros[1].suplem_m, 100);
    EXPECT_EQ(r.temp_suelo, 30);
    EXPECT_EQ(r.sup_claraboya, 12);
    EXPECT_EQ(r.k_claraboya, 10);
    EXPECT_EQ(r.renovaciones, 20);
    // An empty text means that nothing is out of range. Several values sit exactly on their upper
    // limit, so the limits belong to the range.
    EXPECT_EQ(motivo_cargas_fuera_de_rango(r), "");
}

TEST_F(PanelesCargas, ANewTypeReplacesATypedUButAStoredOneStays) {
    m->chk_muroext[0]->click();
    escribir(m->txt_kmuro[0], "0,9");
    // Choosing a type puts its catalogue U over the 0,9 typed before. The 0,77 typed next comes
    // after the choice and is the one that must last.
    elegir(m->cmb_tipo_muro[0], "Muro sin Aislamiento");
    EXPECT_EQ(m->txt_kmuro[0]->text(), "1,33");
    escribir(m->txt_kmuro[0], "0,77");
    m->chk_muroint[1]->click();
    m->chk_muroext[2]->click();
    m->chk_ventana_muro[2]->click();
    elegir(m->cmb_tipo_vmuro[2], "Sencilla, marco madera");
    // A window of area 0 is stored on purpose: its tick and type must come back with the room and
    // not be taken for no window.
    escribir(m->txt_sup_vmuro[2], "0");

    // The city's temperature changes while the room is away: it shows the current one.
    elegir_local(1);
    // Changed after the room was stored and before it is shown again, so the -6 below must come
    // from the city's row, while the U of 0,77 comes from the room's.
    bd::ejecutar(datos(), "update DatosClimatologicos set temp_invierno = -6");
    elegir_local(0);
    EXPECT_EQ(m->modo(1), 1);
    EXPECT_EQ(m->tipo_muro(1), "Muro sin Aislamiento");
    EXPECT_EQ(m->txt_kmuro[0]->text(), "0,77");
    EXPECT_EQ(m->txt_tlocalcont[0]->text(), "-6");
    EXPECT_EQ(m->modo(2), 2);
    EXPECT_EQ(m->txt_tlocalcont[1]->text(), "5");
    EXPECT_TRUE(m->chk_ventana_muro[2]->isChecked());
    EXPECT_EQ(m->tipo_vmuro(3), "Sencilla, marco madera");
    EXPECT_EQ(m->lbl_k_vmuro[2]->text(), "K: 4,83");
    EXPECT_EQ(m->modo(4), 0);
    EXPECT_EQ(
        bd::valor(datos(), "select tipo_muro1 from Cargas_Local where id_local = 3").toString(),
        "Muro sin Aislamiento");
    EXPECT_TRUE(guion.mostradas().empty());
}

TEST_F(PanelesCargas, TheWindowEditorDisablesTheWindowAndRefillsItsListsOnClosing) {
    m->chk_muroext[0]->click();
    m->chk_ventana_muro[0]->click();
    m->cmd_nuevaventana[0]->click();
    frm_k_coeficientes* editor = frm_k_abierto(CatalogoK::ventanas);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), "Coeficientes Ventanas.");
    EXPECT_FALSE(w->isEnabled());
    // Written straight to the table while the editor is open, so what the panel shows afterwards
    // must have been read again when the editor closed.
    bd::ejecutar(datos(), "insert into k_Ventanas (tipo_ventana, k) values ('Triple vidrio', 0.9)");
    bd::ejecutar(datos(), "update k_Ventanas set k = 5.8 where tipo_ventana = 'Ventana Sencilla'");
    editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w->isEnabled());
    // The editor was opened from wall 1, but the lists of all four walls are refilled.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(elementos(m->cmb_tipo_vmuro[i]).contains("Triple vidrio"));
    // The refill keeps the chosen type by its name, while its K follows the catalogue from 5,7 to
    // 5,8.
    EXPECT_EQ(m->cmb_tipo_vmuro[0]->currentText(), "Ventana Sencilla");
    EXPECT_EQ(m->lbl_k_vmuro[0]->text(), "K: 5,8");
}

// The space below, the space above and the skylight.
TEST_F(PanelesCargas, SpacesBelowAndAbove) {
    w->cmd_suelotecho->click();
    EXPECT_TRUE(s->opt_s0->isChecked());
    EXPECT_EQ(s->txt_temp_suelo->text(), "8");
    escribir(s->txt_temp_suelo, "6");
    s->opt_s1->click();
    EXPECT_FALSE(s->frame_temp_suelo->isVisibleTo(w));
    EXPECT_EQ(s->txt_temp_suelo->text(), "0");
    // Having no losses below is a third state kept apart from the two options: localinferior()
    // gives 2, both buttons are unchecked, and neither picture has the frame that marks the chosen
    // one.
    s->cmd_suelo_sin_perdidas->click();
    EXPECT_EQ(s->localinferior(), 2);
    EXPECT_FALSE(s->opt_s0->isChecked());
    EXPECT_FALSE(s->opt_s1->isChecked());
    EXPECT_TRUE(s->img_suelosinperdidas->isVisibleTo(w));
    EXPECT_EQ(s->img_s0->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(s->img_s1->frameShape(), QFrame::NoFrame);
    s->opt_s0->click();
    // The 6 typed earlier was dropped when the ground was left, so coming back starts again at 8.
    EXPECT_EQ(s->txt_temp_suelo->text(), "8");
    EXPECT_TRUE(s->frame_temp_suelo->isVisibleTo(w));
    EXPECT_EQ(s->img_s0->frameShape(), QFrame::Box);

    // Skylight: ticked gives area 0 and U 5; a typed U stays on a click of the option shown.
    s->chk_claraboya->click();
    EXPECT_EQ(s->txt_sup_claraboya->text(), "0");
    EXPECT_EQ(s->txt_k_claraboya->text(), "5");
    EXPECT_TRUE(s->txt_k_claraboya->isEnabled());
    escribir(s->txt_k_claraboya, "3,2");
    // This option is already chosen, so clicking it is no change and must not reset the U to 5.
    s->opt_t0->click();
    EXPECT_EQ(s->txt_k_claraboya->text(), "3,2");
    guion.espera_mensaje();
    escribir(s->txt_sup_claraboya, "12,5");  // ceiling of 12 m²
    EXPECT_EQ(guion.ultima().texto,
              "La superfice de la claraboya no puede ser superior a la superficie del techo.");
    EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_EQ(foco(), s->txt_sup_claraboya);
    escribir(s->txt_sup_claraboya, "12");
    EXPECT_NE(foco(), s->txt_sup_claraboya);
    // Leaving the outside above clears the skylight; back outside it starts again at U 5.
    s->opt_t1->click();
    EXPECT_FALSE(s->chk_claraboya->isChecked());
    EXPECT_FALSE(s->chk_claraboya->isEnabled());
    EXPECT_EQ(s->txt_sup_claraboya->text(), "0");
    EXPECT_EQ(s->txt_k_claraboya->text(), "0");
    EXPECT_EQ(s->img_t1->frameShape(), QFrame::Box);
    s->cmd_techo_sin_perdidas->click();
    EXPECT_TRUE(s->img_techosinperdidas->isVisibleTo(w));
    // Coming back to the outside enables the skylight but does not tick it again; the tick that
    // follows starts from U 5 instead of the 3,2 typed before.
    s->opt_t0->click();
    EXPECT_TRUE(s->chk_claraboya->isEnabled());
    s->chk_claraboya->click();
    EXPECT_EQ(s->txt_k_claraboya->text(), "5");

    // The air changes last: they lie on the other panel.
    for (QLineEdit* c :
         {static_cast<QLineEdit*>(s->txt_temp_suelo), static_cast<QLineEdit*>(s->txt_k_claraboya),
          static_cast<QLineEdit*>(s->txt_sup_claraboya),
          static_cast<QLineEdit*>(s->txt_renovaciones)}) {
        SCOPED_TRACE(c->objectName().toStdString());
        // The other panel has to be up before its box can take the focus.
        if (c == s->txt_renovaciones) w->cmd_otras->click();
        for (const char* malo : {"-3", "abc"}) {
            guion.espera_mensaje();
            escribir(c, malo);
            EXPECT_EQ(foco(), c);
        }
        escribir(c, "0");
        EXPECT_NE(foco(), c);
    }
    // One refusal of the 12,5 m² skylight plus four boxes with two bad values each: 1 + 8 = 9.
    EXPECT_EQ(guion.mostradas().size(), 9u);
}

// The options of the spaces below and above show their whole captions, side by side
// inside their frames.
TEST_F(PanelesCargas, SpaceOptionsShowTheirWholeCaptions) {
    w->cmd_suelotecho->click();
    const std::pair<QRadioButton*, const char*> opciones[] = {
        {s->opt_s0, "Local inferior: Suelo"},
        {s->opt_s1, "Local inferior: No calefactado ó Calefactado intermitentemente"},
        {s->opt_t0, "Local superior: Exterior"},
        {s->opt_t1, "Local superior: No calefactado ó Calefactado intermitentemente"},
    };
    for (const auto& [o, texto] : opciones) {
        SCOPED_TRACE(o->objectName().toStdString());
        // simplified() turns line breaks into single spaces, so a caption may be split over lines
        // without failing.
        EXPECT_EQ(o->text().simplified(), QString::fromUtf8(texto));
        // The size hint is the room the whole caption needs; a smaller widget would cut it.
        EXPECT_LE(o->sizeHint().width(), o->width());
        EXPECT_LE(o->sizeHint().height(), o->height());
        // An option's geometry is given in its parent's coordinates, the same ones as the parent's
        // contents rectangle, so they compare directly.
        EXPECT_TRUE(o->parentWidget()->contentsRect().contains(o->geometry()));
    }
    EXPECT_FALSE(s->opt_s0->geometry().intersects(s->opt_s1->geometry()));
    EXPECT_FALSE(s->opt_t0->geometry().intersects(s->opt_t1->geometry()));
}

TEST_F(PanelesCargas, FloorAndCeilingUValues) {
    w->cmd_suelotecho->click();
    elegir(s->cmb_tipo_suelo, "Forjado 0,5");
    EXPECT_EQ(s->lbl_k_suelo->text(), "k Suelo = 0,5");  // "Sin placa aislante": r 0
    elegir(s->cmb_placa, "Placa 0,75");
    // The board's resistance is added to that of the floor: 1 / (0.75 + 1 / 0.5) = 1 / 2.75 =
    // 0.3636, shown as 0,36.
    EXPECT_EQ(s->lbl_k_suelo->text(), "k Suelo = 0,36");
    // Here the sum is -2 + 2 = 0, which has no inverse, so the label shows a dash instead of a
    // number.
    elegir(s->cmb_placa, "Placa -2");  // r + 1 / k = 0
    EXPECT_EQ(s->lbl_k_suelo->text(), "k Suelo = -");
    // The board of -2 is still chosen. A floor with k 0 gives 0 whatever the board, without
    // reaching 1 / k.
    elegir(s->cmb_tipo_suelo, "Sin pérdida");
    EXPECT_EQ(s->lbl_k_suelo->text(), "k Suelo = 0");
    elegir(s->cmb_tipo_techo, "Cubierta");
    EXPECT_EQ(s->lbl_k_techo->text(), "k Techo = 0,456");
    // A missing first value gives no result, not zero.
    EXPECT_EQ(k_suelo_con_placa(std::nullopt, 0.5), std::nullopt);
}

TEST_F(PanelesCargas, TheBoardIsTheProjectsWrittenOnAChangeAndShownOnEveryRoom) {
    EXPECT_EQ(elementos(s->cmb_placa),
              nombres(datos(), "select tipo_placa from Placas order by rowid"));
    EXPECT_EQ(s->cmb_placa->currentText(), "Sin placa aislante");
    // Showing the default board writes nothing: the project's column stays null until the user
    // chooses.
    EXPECT_TRUE(bd::valor(datos(), "select tipo_placa from DatosProyecto").isNull());
    const QPixmap sin_placa = s->img_placa->pixmap();
    elegir(s->cmb_placa, "ZORV PLACA LISA 30");
    // Stored as soon as it is chosen, without waiting for the room to be saved.
    EXPECT_EQ(bd::valor(datos(), "select tipo_placa from DatosProyecto").toString(),
              "ZORV PLACA LISA 30");
    EXPECT_EQ(w->placa(), "ZORV PLACA LISA 30");
    const QPixmap lisa = s->img_placa->pixmap();
    EXPECT_NE(lisa.cacheKey(), sin_placa.cacheKey());
    // The board belongs to the project and not to the room, so the other room shows the same one.
    elegir_local(1);
    EXPECT_EQ(s->cmb_placa->currentText(), "ZORV PLACA LISA 30");
    // A board without a picture of its own shows a plain board, not the one shown before.
    elegir(s->cmb_placa, "Sin placa aislante");
    elegir(s->cmb_placa, "ZORV KUV 26");
    // Compares pixels, because a picture loaded a second time has a cache key of its own even when
    // it looks the same.
    EXPECT_EQ(s->img_placa->pixmap().toImage(), cargar_imagen("placa.jpg").toImage());
}

// Another program chooses the project's board while this window shows it: no way of
// saving a room stores again the board this window only read, and a board this user
// chooses afterwards is refused naming it, the other user's shown.
TEST_F(PanelesCargas, TheBoardAnotherUserChoseStandsWhateverThisWindowSaves) {
    // Each way of saving runs on a window opened afresh, since some of them may leave it closed.
    const struct {
        const char* camino;
        std::function<void()> guardar;
    } caminos[] = {
        {"another room", [this] { elegir_local(1); }},
        {"Calcular y Ver Informe", [this] { w->cmd_calcular->click(); }},
        {"Paso Anterior", [this] { w->cmd_anterior->click(); }},
        {"leaving by the close box",
         [this] {
             guion.responde(Respuesta::si);
             w->close();
         }},
    };
    QTemporaryDir otro_usuario;
    ASSERT_TRUE(otro_usuario.isValid());
    // The second session works on the same database under another name, which is how its changes
    // can come from outside this window.
    const QString otro = prueba::otra_instancia(datos(), otro_usuario.path());
    // Closes whatever is open, sets the project and city again in the shared state and opens a new
    // window. It renews w and s, the pointers this test goes on using.
    const auto abrir_de_nuevo = [this] {
        if (frm_cargas* v = frm_cargas_abierta()) v->sale_desde_x = false;
        cerrar_pasos_abiertos();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        estado().num_proyecto_actual = "P-1";
        estado().ciudad_proyecto = "Frío";
        w = abrir_frm_cargas();
        s = w ? w->panel_suelotecho : nullptr;
        return w != nullptr;
    };
    for (const auto& c : caminos) {
        SCOPED_TRACE(c.camino);
        bd::ejecutar(datos(), "update DatosProyecto set tipo_placa = 'ZORV PLACA LISA 25'");
        ASSERT_TRUE(abrir_de_nuevo());
        ASSERT_EQ(s->cmb_placa->currentText(), "ZORV PLACA LISA 25");
        // Must come after the window has read board 25. Written earlier, the window would show 44
        // itself, and saving it again would prove nothing.
        bd::ejecutar(otro, "update DatosProyecto set tipo_placa = 'ZORV PLACA LISA 44'");
        c.guardar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(bd::valor(datos(), "select tipo_placa from DatosProyecto").toString(),
                  "ZORV PLACA LISA 44");
        // The question about leaving the project is the one dialog allowed here; a warning about
        // the board would be wrong, as this user did not touch it.
        EXPECT_TRUE(guion.mostradas().empty() ||
                    guion.mostradas().front().texto == "¿Desea abandonar el proyecto actual?");
        guion.olvidar();
    }

    ASSERT_TRUE(abrir_de_nuevo());
    w->cmd_suelotecho->click();
    // The window shows 44 from the loop above while the database moves on to 30, so the 25 chosen
    // next is based on an outdated value. It is refused, 30 stays stored, and the list changes to
    // 30.
    bd::ejecutar(otro, "update DatosProyecto set tipo_placa = 'ZORV PLACA LISA 30'");
    guion.espera_mensaje();
    elegir(s->cmb_placa, "ZORV PLACA LISA 25");
    EXPECT_TRUE(guion.ultima().texto.contains("placa aislante")) << guion.ultima().texto.toStdString();
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_EQ(bd::valor(datos(), "select tipo_placa from DatosProyecto").toString(),
              "ZORV PLACA LISA 30");
    EXPECT_EQ(s->cmb_placa->currentText(), "ZORV PLACA LISA 30");
    // Chosen again over what is shown now, it is stored.
    elegir(s->cmb_placa, "ZORV PLACA LISA 25");
    EXPECT_EQ(bd::valor(datos(), "select tipo_placa from DatosProyecto").toString(),
              "ZORV PLACA LISA 25");
}

TEST_F(PanelesCargas, CoveringResistanceFromTheCatalogueButAStoredOneStays) {
    w->cmd_otras->click();
    EXPECT_EQ(s->cmb_tipo_pavimento->currentText(), "Parquet 20mm");
    EXPECT_EQ(s->txt_rpavimento->text(), "0,1");
    // The resistance cannot be typed; it changes through the choice of covering.
    EXPECT_FALSE(s->txt_rpavimento->isEnabled());
    elegir(s->cmb_tipo_pavimento, "Corcho");
    EXPECT_EQ(s->txt_rpavimento->text(), "0,062");  // halves to even
    elegir_local(1);
    // Changed while the room is away, so on return 0,062 can come just from the room's own row and
    // not from the catalogue's 0.08.
    bd::ejecutar(datos(), "update Pavimentos set k = 0.08 where pavimento = 'Corcho'");
    elegir_local(0);
    EXPECT_EQ(s->cmb_tipo_pavimento->currentText(), "Corcho");
    EXPECT_EQ(s->txt_rpavimento->text(), "0,062");
    // The rounded figure that was shown is what is stored, not the catalogue's 0.0625.
    EXPECT_EQ(
        bd::valor(datos(), "select r_pavimento from Cargas_Local where id_local = 3").toDouble(),
        0.062);
}

}  // namespace
}  // namespace calvidro
