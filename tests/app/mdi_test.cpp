/*
 * Drives the main window through its actions, keys and close events and checks what the user would
 * see: menus, the main menu's place, status bar panels, context help, child windows, pictures and
 * message boxes. Most tests use a fixture that builds a fresh MDI; they then call arrancar() or
 * show() if they need it on screen. Project, catalogue and schematics callbacks, estado() and the
 * program folder live outside the window, so tests that change them must put them back. Closed
 * windows are deleted later, so a test flushes those deletions before it expects a pointer to be
 * null. Dialogs are answered by a scripted DialogosGuion.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/frm_menuppal.h"
#include "app/mdi.h"
#include "data/bd.h"
#include "data/estado.h"
#include "plataforma/rutas.h"
#include "plataforma/ventanas.h"
#include "recorrido/paso_asistente.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"

namespace calvidro {
namespace {

// Delivers pending deleteLater() requests for all objects at once. processEvents() alone does not
// do this outside a running event loop, so QPointer and menu_principal() checks after a close rely
// on this call.
void procesar_cierres() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Registers empty callables in the three process-wide slots. Tests register lambdas that capture
// their own locals by reference, so one left behind would refer to variables that no longer exist
// when a later test triggers it.
void sin_accesos() {
    establecer_entrada_proyecto({});
    establecer_catalogo_materiales({});
    establecer_ventana_esquemas({});
}

// Gives each test a new main window with nothing registered. The slots are cleared before
// construction so that the project entries start disabled, and again at the end for the next test.
// Teardown destroys the window first and then flushes the deletions its children left pending.
class VentanaPrincipal : public ::testing::Test {
  protected:
    void SetUp() override {
        sin_accesos();
        mdi = std::make_unique<MDI>();
    }
    void TearDown() override {
        mdi.reset();
        procesar_cierres();
        sin_accesos();
    }
    QMdiSubWindow* marco_menu() const { return marco_de(mdi->menu_principal()); }

    std::unique_ptr<MDI> mdi;
};

// A child window that records its close and may refuse it, as a wizard step does when
// the user answers No to leaving the project.
class Hija : public QWidget {
  public:
    explicit Hija(bool acepta) : acepta_(acepta) {}
    // Counts close events received, refused ones included, so 0 proves that the window was never
    // asked.
    int preguntas = 0;
    // Public and changeable so that a test can refuse one close attempt and accept the next with
    // the same window.
    bool acepta_;

  protected:
    // An ignored event makes QWidget::close() return false. The surrounding QMdiSubWindow closes
    // its inner widget first and stays open when that fails, which is how one child can hold back
    // the whole main window.
    void closeEvent(QCloseEvent* e) override {
        ++preguntas;
        if (acepta_)
            e->accept();
        else
            e->ignore();
    }
};

// One expected menu entry. Separators carry an empty nombre because comparar() skips the object
// name for them, but their visibility is still checked.
struct Item {
    std::string nombre;
    std::string texto;  // "-" for a separator
    bool visible;
};

// Compares a menu with its expected entries by position, so a changed order fails as well as a
// changed text. Hidden actions are part of actions() and need a row too. The trace names the menu
// in any failure.
void comparar(QMenu* m, const std::vector<Item>& esperados) {
    SCOPED_TRACE(m->title().toStdString());
    const QList<QAction*> reales = m->actions();
    // Stops here on a different count, since the loop below indexes both lists with the same i.
    // ASSERT leaves comparar() alone; the calling test goes on to its next menu.
    ASSERT_EQ(reales.size(), static_cast<qsizetype>(esperados.size()));
    for (size_t i = 0; i < esperados.size(); ++i) {
        const QAction* a = reales[static_cast<qsizetype>(i)];
        const Item& e = esperados[i];
        EXPECT_EQ(a->isSeparator() ? std::string("-") : a->text().toStdString(), e.texto) << i;
        if (!a->isSeparator()) {
            EXPECT_EQ(a->objectName().toStdString(), e.nombre);
        }
        EXPECT_EQ(a->isVisible(), e.visible) << e.texto;
    }
}

// The window is never shown here. QAction::isVisible() reports the action's own flag, so the
// checks do not depend on anything being on screen.
TEST_F(VentanaPrincipal, MenuBarTitlesAndItemsInOrder) {
    EXPECT_EQ(mdi->windowTitle(), "Software Calvidro");
    QStringList titulos;
    QList<bool> visibles;
    for (QAction* a : mdi->menuBar()->actions()) {
        titulos << a->text();
        visibles << a->isVisible();
    }
    EXPECT_EQ(titulos, QStringList({"Archivo", "Ajustes", "Base de Datos", "Valores por defecto",
                                    "Utilidades", "?", "Menu Contextual"}));
    // The seventh title, the context menu, belongs to the bar but is hidden, so it counts in the
    // list without being offered to the user.
    EXPECT_EQ(visibles, QList<bool>({true, true, true, true, true, true, false}));

    comparar(mdi->archivo, {{"conectar", "Conectar a...", true},
                            {"", "-", true},
                            {"menu", "Menú Principal", true},
                            {"", "-", true},
                            {"nuevo", "Nuevo Proyecto", true},
                            {"cargar", "Cargar Proyecto", true},
                            {"", "-", true},
                            {"crearpresupuesto", "Crear Presupuesto", true},
                            {"verpresupuesto", "Ver Presupuesto", true},
                            {"", "-", true},
                            {"salir", "Salir", true}});
    comparar(mdi->tablas, {{"clima", "Datos Climáticos", true},
                           {"coeficientes", "Transmitancias", true},
                           {"pavimentos", "Pavimentos", true},
                           {"tipolocales", "Tipologia de Locales", true},
                           {"", "-", true},
                           {"datos_usuario", "Datos de Usuario", true},
                           {"compactar", "Compactar Base de Datos", true}});
    comparar(mdi->coeficientes, {{"k_muroext", "Muros Exteriores", true},
                                 {"k_muroint", "Cerramientos Interiores", true},
                                 {"k_suelos", "Suelos", true},
                                 {"k_techos", "Techos", true},
                                 {"k_ventanas", "Ventanas", true}});
    // The separator is hidden together with the entry below it; otherwise the menu would end in a
    // stray line.
    comparar(mdi->bd_productos, {{"bd_sr", "Productos Suelo Radiante", true},
                                 {"", "-", false},
                                 {"ver_esquemas", "Esquemas Tipo", false}});
    comparar(mdi->pordefecto, {{"coefpordefecto", "Configurar", true}});
    comparar(mdi->util, {{"calc_r", "Calculadora de resistencias térmicas", true},
                         {"calc_d", "Calculadora de diámetros fontanería", true}});
    comparar(mdi->ayuda, {{"acerca", "Acerca de Calvidro", true}});
    comparar(mdi->MnuContextual, {{"queesesto", "¿Qué es esto?", true}});
    EXPECT_EQ(mdi->MnuContextual->objectName(), "MnuContextual");
}

TEST_F(VentanaPrincipal, ShortcutsAndItemsWithoutTheirWindowDisabled) {
    EXPECT_EQ(mdi->menu->shortcut(), QKeySequence("Ctrl+M"));
    EXPECT_EQ(mdi->nuevo->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(mdi->cargar->shortcut(), QKeySequence("Ctrl+A"));
    EXPECT_EQ(mdi->calc_d->shortcut(), QKeySequence("Ctrl+D"));
    // Counts over every action of the window, so a shortcut added anywhere else, which could clash
    // with these four, makes the test fail.
    int con_atajo = 0;
    for (QAction* a : mdi->findChildren<QAction*>())
        if (!a->shortcut().isEmpty()) ++con_atajo;
    EXPECT_EQ(con_atajo, 4);

    for (QAction* a : {mdi->menu, mdi->salir, mdi->acerca, mdi->queesesto, mdi->clima,
                       mdi->k_muroext, mdi->k_muroint, mdi->k_suelos, mdi->k_techos,
                       mdi->k_ventanas, mdi->pavimentos, mdi->tipolocales, mdi->calc_r, mdi->calc_d,
                       mdi->coefpordefecto, mdi->datos_usuario, mdi->compactar, mdi->conectar})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    // Windows that this build does not hold yet, and the project entries while no
    // project-data window has registered.
    for (QAction* a : {mdi->nuevo, mdi->cargar, mdi->crearpresupuesto, mdi->verpresupuesto,
                       mdi->bd_sr, mdi->ver_esquemas})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
}

// Each entry closes the main menu first, as the menu's own buttons do: it never stays
// clickable behind the project's windows.
TEST_F(VentanaPrincipal, ProjectEntriesOpenTheirModeAndCloseTheMainMenu) {
    mdi->arrancar();
    QStringList modos;
    int catalogos = 0;
    // Registered after the window was built and started, so the enabled checks below also prove
    // that existing entries react to a later registration.
    establecer_entrada_proyecto([&](const QString& modo) { modos << modo; });
    establecer_catalogo_materiales([&] { ++catalogos; });
    for (QAction* a : {mdi->nuevo, mdi->cargar, mdi->crearpresupuesto, mdi->verpresupuesto}) {
        SCOPED_TRACE(a->text().toStdString());
        // The previous turn's trigger closed the menu, so it has to be brought back; without this,
        // later turns would find it already gone and prove nothing.
        mdi->mostrar_menu_principal();
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
        procesar_cierres();
        EXPECT_EQ(mdi->menu_principal(), nullptr);
    }
    mdi->mostrar_menu_principal();
    // Unlike the four project entries, the catalogue leaves the main menu open, which the checks
    // after the flush below confirm.
    mdi->bd_sr->trigger();
    // The schematics' item stays hidden, but opens its window once registered.
    int esquemas = 0;
    establecer_ventana_esquemas([&] { ++esquemas; });
    EXPECT_FALSE(mdi->ver_esquemas->isVisible());
    // trigger() runs the action directly, without going through the menu, so a hidden entry can
    // still be exercised.
    mdi->ver_esquemas->trigger();
    EXPECT_EQ(esquemas, 1);
    EXPECT_EQ(modos, QStringList({"Crear proyecto nuevo", "Cargar proyecto existente",
                                  "Crear Presupuesto", "Ver Presupuesto existente"}));
    EXPECT_EQ(catalogos, 1);
    procesar_cierres();
    ASSERT_NE(mdi->menu_principal(), nullptr);
    // A closed menu can exist until its deferred deletion runs, so the pointer is checked together
    // with cerrado().
    EXPECT_FALSE(mdi->menu_principal()->cerrado());
    // The main menu's buttons follow the registration too.
    EXPECT_TRUE(mdi->menu_principal()->cmd_nuevo->isEnabled());
    EXPECT_TRUE(mdi->menu_principal()->cmd_materiales->isEnabled());
}

TEST_F(VentanaPrincipal, StartsMaximisedWithTheMainMenuCentred) {
    mdi->arrancar();
    EXPECT_TRUE(mdi->windowState() & Qt::WindowMaximized);
    QMdiSubWindow* marco = marco_menu();
    ASSERT_NE(marco, nullptr);
    EXPECT_TRUE(marco->isVisible());
    // Child frames are placed in viewport coordinates, so centring is worked out from the viewport
    // and not from the window or the whole area.
    EXPECT_EQ(marco->pos(), posicion_centrada(mdi->area()->viewport()->size(), marco->size()));
    EXPECT_EQ(mdi->area()->subWindowList().size(), 1);
}

TEST_F(VentanaPrincipal, AnUntouchedMainMenuStaysCentredWhenTheAreaChanges) {
    mdi->arrancar();
    QMdiSubWindow* marco = marco_menu();
    ASSERT_NE(marco, nullptr);
    // Leaves the maximised state first so that the sizes set by resize() take effect.
    mdi->showNormal();
    mdi->resize(700, 500);
    // Lets the resize reach the area and the menu's frame before the position is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(marco->pos(), posicion_centrada(mdi->area()->viewport()->size(), marco->size()));
    // Once the user has placed it, it stays where it was put.
    marco->move(5, 7);
    mdi->resize(760, 540);
    QCoreApplication::processEvents();
    EXPECT_EQ(marco->pos(), QPoint(5, 7));
}

TEST_F(VentanaPrincipal, CtrlMBringsTheOpenMenuForwardAndReloadsAClosedOne) {
    mdi->arrancar();
    // A QPointer turns null when its object is destroyed, which later tells a menu that was really
    // deleted from one that was just hidden.
    QPointer<frm_menuppal> primero = mdi->menu_principal();
    ASSERT_TRUE(primero);
    // Another child window on top, and the menu moved by the user.
    auto* otra = new QWidget;
    mostrar_ventana_hija(otra, 3000, 2000);
    marco_de(primero)->move(10, 20);
    // Makes sure the other window is in front first; otherwise the activation check after the
    // trigger would pass without any work done.
    EXPECT_NE(mdi->area()->activeSubWindow(), marco_de(primero));

    mdi->menu->trigger();
    EXPECT_EQ(mdi->menu_principal(), primero.data());  // not loaded again
    EXPECT_EQ(marco_de(primero)->pos(), QPoint(10, 20));
    EXPECT_EQ(mdi->area()->activeSubWindow(), marco_de(primero));

    marco_de(primero)->close();
    procesar_cierres();
    EXPECT_FALSE(primero);
    mdi->menu->trigger();
    frm_menuppal* segundo = mdi->menu_principal();
    ASSERT_NE(segundo, nullptr);
    EXPECT_FALSE(segundo->cerrado());
    QMdiSubWindow* marco = marco_de(segundo);
    ASSERT_NE(marco, nullptr);
    EXPECT_TRUE(marco->isVisible());
    // A newly loaded menu is centred again: the position (10, 20) given to the first one is not
    // carried over.
    EXPECT_EQ(marco->pos(), posicion_centrada(mdi->area()->viewport()->size(), marco->size()));
}

// A project left through the leave question gives the main menu back; No, or the main
// window closing, does not.
TEST_F(VentanaPrincipal, LeavingAProjectShowsTheMainMenuAgain) {
    mdi->arrancar();
    // Puts the window in the state of an open project with no main menu. The closing is
    // conditional so that marco_menu() is not used when there is no menu to frame.
    const auto sin_menu = [&] {
        if (mdi->menu_principal()) marco_menu()->close();  // as when a project opens
        procesar_cierres();
        ASSERT_EQ(mdi->menu_principal(), nullptr);
    };
    sin_menu();
    prueba::reiniciar_estado();
    // The step is closed with a project number set, so leaving it raises the question that the
    // script answers.
    estado().num_proyecto_actual = "P1";
    auto* paso = new PasoAsistente(GrupoPaso::principal);
    QPointer<QMdiSubWindow> marco = mostrar_ventana_hija(paso, 3000, 2000);
    prueba::DialogosGuion guion;
    guion.responde(Respuesta::no);
    EXPECT_FALSE(marco->close());
    // Gives queued work a chance to run, so a menu that came back late would be caught by the null
    // check as well.
    QCoreApplication::processEvents();
    EXPECT_EQ(mdi->menu_principal(), nullptr);

    guion.responde(Respuesta::si);
    EXPECT_TRUE(marco->close());
    QCoreApplication::processEvents();
    // Yes also clears the current project, which is why the second half below sets a number again
    // before it opens another step.
    EXPECT_TRUE(estado().num_proyecto_actual.isEmpty());
    ASSERT_NE(mdi->menu_principal(), nullptr);
    EXPECT_TRUE(marco_menu()->isVisible());
    EXPECT_EQ(mdi->area()->activeSubWindow(), marco_menu());

    sin_menu();
    estado().num_proyecto_actual = "P2";
    mostrar_ventana_hija(new PasoAsistente(GrupoPaso::principal), 3000, 2000);
    guion.responde(Respuesta::si);
    // Here the step is closed by the main window and not by itself. The answer is Yes as before,
    // yet no menu may appear while the application is closing.
    EXPECT_TRUE(mdi->close());
    QCoreApplication::processEvents();
    EXPECT_EQ(mdi->menu_principal(), nullptr);
}

TEST_F(VentanaPrincipal, CtrlMKeyReachesTheMenuItem) {
    mdi->arrancar();
    // Starts without a menu, so the one found after the key press can have come from nowhere but
    // the shortcut.
    marco_menu()->close();
    procesar_cierres();
    ASSERT_EQ(mdi->menu_principal(), nullptr);
    mdi->activateWindow();
    // Qt matches window shortcuts against the active window, so the key press would be meaningless
    // if activation had failed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    QTest::keyClick(mdi.get(), Qt::Key_M, Qt::ControlModifier);
    ASSERT_NE(mdi->menu_principal(), nullptr);
    EXPECT_TRUE(marco_menu()->isVisible());
}

// Ctrl+A selects in the control that selects; elsewhere it is still "Cargar Proyecto".
TEST_F(VentanaPrincipal, CtrlASelectsInAGridOrABoxInsteadOfLoadingAProject) {
    mdi->arrancar();
    QStringList modos;
    establecer_entrada_proyecto([&](const QString& modo) { modos << modo; });
    auto* hija = new QWidget;
    auto* rejilla = new QTableView(hija);
    // Three rows by two columns give the six selected indexes expected below. The view does not
    // own the model, which lives until the end of the test body.
    QStandardItemModel modelo(3, 2);
    rejilla->setModel(&modelo);
    // Allows several cells at a time, which select-all needs in order to reach all six.
    rejilla->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* caja = new QLineEdit("texto", hija);
    auto* notas = new QPlainTextEdit("notas", hija);
    auto* boton = new QPushButton("Botón", hija);
    mostrar_ventana_hija(hija, 6000, 4000);
    mdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    // Each row gives the control with the focus, whether Ctrl+A should load a project there, and a
    // check of its selection. The button has nothing to select, so its check is simply true.
    const struct {
        QWidget* foco;
        bool carga;
        std::function<bool()> todo_seleccionado;
    } casos[] = {
        {rejilla, false, [&] { return rejilla->selectionModel()->selectedIndexes().size() == 6; }},
        {caja, false, [&] { return caja->selectedText() == "texto"; }},
        {notas, false, [&] { return notas->textCursor().selectedText() == "notas"; }},
        {boton, true, [] { return true; }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.foco->metaObject()->className());
        // Empties the record so that a load caused by one control is not counted against the next.
        modos.clear();
        c.foco->setFocus();
        ASSERT_TRUE(c.foco->hasFocus());
        QTest::keyClick(c.foco, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(modos, c.carga ? QStringList{modo_cargar_proyecto} : QStringList{});
        EXPECT_TRUE(c.todo_seleccionado());
    }
}

TEST_F(VentanaPrincipal, StatusBarPanelsAtStart) {
    QStatusBar* barra = mdi->statusBar();
    // A twip is 1/1440 of an inch, so at 96 dots to the inch 375 twips are 25 pixels and the 1200
    // of the first panel are 80.
    EXPECT_EQ(barra->height(), twips(375));
    EXPECT_EQ(barra->font().family(), "Arial");
    EXPECT_EQ(barra->font().pointSize(), 9);
    // Panels are numbered from 1 and the array from 0, hence n - 1: panel 1 takes 1200 and panel 6
    // takes 3000.
    const int anchos[] = {1200, 800, 800, 1440, 1440, 3000};
    for (int n = 1; n <= 6; ++n) {
        ASSERT_NE(mdi->panel(n), nullptr);
        EXPECT_EQ(mdi->panel(n)->minimumWidth(), twips(anchos[n - 1])) << n;
    }
    EXPECT_EQ(mdi->texto_panel(1), QDate::currentDate().toString("dd/MM/yyyy"));
    // Checks the shape of the time and not its value, because the minute may change between
    // filling the panel and reading it.
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d$").match(mdi->texto_panel(2)).hasMatch());
    EXPECT_EQ(mdi->texto_panel(3), "MAYÚS");
    EXPECT_EQ(mdi->texto_panel(4), "");
    // Having no text and being hidden are separate: panels 4 and 6 start empty but visible, while
    // panel 5 starts hidden.
    EXPECT_TRUE(mdi->panel_visible(4));
    EXPECT_FALSE(mdi->panel_visible(5));
    EXPECT_EQ(mdi->texto_panel(6), "");
    EXPECT_TRUE(mdi->panel_visible(6));
}

TEST_F(VentanaPrincipal, StatusBarPanelsCanBeWrittenByNumber) {
    mdi->texto_panel(4, "2024-15 Ref. Vivienda");
    mdi->panel_visible(5, true);
    mdi->texto_panel(6, "Conectado a red");
    EXPECT_EQ(mdi->texto_panel(4), "2024-15 Ref. Vivienda");
    EXPECT_TRUE(mdi->panel_visible(5));
    EXPECT_EQ(mdi->texto_panel(6), "Conectado a red");
    mdi->texto_panel(4, "");
    mdi->panel_visible(5, false);
    EXPECT_EQ(mdi->texto_panel(4), "");
    EXPECT_FALSE(mdi->panel_visible(5));
    // Numbers outside 1 to 6 are ignored.
    mdi->texto_panel(7, "x");
    EXPECT_EQ(mdi->panel(0), nullptr);
    EXPECT_EQ(MDI::instancia(), mdi.get());
}

// Field names match by exact case: "Planta" shows its help, while "planta", "LOCAL" and an empty
// name show nothing.
TEST_F(VentanaPrincipal, ContextHelpByField) {
    const struct {
        const char* campo;
        const char* texto;  // nullptr: nothing shown
    } casos[] = {
        {"Planta",
         "Aqui debe introducir el número de planta de la estancia a crear. Procure mantener un "
         "orden correlativo."},
        {"Local",
         "Aqui debe introducir el número de local de la estancia a crear. Procure mantener un "
         "orden correlativo."},
        {"planta", nullptr},
        {"LOCAL", nullptr},
        {"", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        // A new script for each case, so mostradas() holds just the messages of that case.
        prueba::DialogosGuion guion;
        if (c.texto) guion.espera_mensaje();
        estado().campo_ayuda = c.campo;
        mdi->queesesto->trigger();
        if (c.texto) {
            ASSERT_EQ(guion.mostradas().size(), 1u);
            EXPECT_EQ(guion.ultima().texto, QString::fromUtf8(c.texto));
            EXPECT_EQ(guion.ultima().titulo, "Software Calvidro");
            EXPECT_EQ(guion.ultima().icono, Icono::ninguno);
        } else {
            EXPECT_TRUE(guion.mostradas().empty());
        }
    }
    // The field name sits in the shared state, which the fixture does not reset, so it is cleared
    // for later tests.
    estado().campo_ayuda.clear();
}

// Children are asked in the order they were opened: the first closes, the second refuses, and the
// third is never asked. The first stays closed although the main window remains open.
TEST_F(VentanaPrincipal, ClosingClosesChildrenOneByOneAndStopsAtARefusal) {
    mdi->show();
    auto* a = new Hija(true);
    auto* b = new Hija(false);
    auto* c = new Hija(true);
    QPointer<QMdiSubWindow> ma = mostrar_ventana_hija(a, 3000, 2000);
    QPointer<QMdiSubWindow> mb = mostrar_ventana_hija(b, 3000, 2000);
    QPointer<QMdiSubWindow> mc = mostrar_ventana_hija(c, 3000, 2000);

    EXPECT_FALSE(mdi->close());
    EXPECT_TRUE(mdi->isVisible());
    EXPECT_EQ(a->preguntas, 1);
    EXPECT_EQ(b->preguntas, 1);
    EXPECT_EQ(c->preguntas, 0);  // never reached
    // The closed frame can still be read because its deletion is pending until the flush at the
    // end. isHidden() looks at the frame's own state, whatever its parents show.
    EXPECT_TRUE(ma->isHidden());
    EXPECT_FALSE(mb->isHidden());
    EXPECT_FALSE(mc->isHidden());

    b->acepta_ = true;
    EXPECT_TRUE(mdi->close());
    EXPECT_EQ(c->preguntas, 1);
    procesar_cierres();
    EXPECT_FALSE(ma);
    EXPECT_FALSE(mb);
    EXPECT_FALSE(mc);
}

TEST_F(VentanaPrincipal, SalirEndsAtOnceWithoutClosingAnyWindow) {
    prueba::DialogosGuion guion;  // any question asked would fail the test
    mdi->show();
    // This child refuses to close, so a quit that went through the normal closing would be held
    // back and counted.
    auto* paso = new Hija(false);
    mostrar_ventana_hija(paso, 3000, 2000);
    // Queued so that it fires once exec() is running; a request to quit made before the loop
    // starts would have no effect.
    QTimer::singleShot(0, mdi->salir, &QAction::trigger);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(paso->preguntas, 0);
    EXPECT_TRUE(guion.mostradas().empty());
}

TEST_F(VentanaPrincipal, PicturesFromTheProgramFolder) {
    mdi->arrancar();
    EXPECT_FALSE(mdi->windowIcon().isNull());
    frm_menuppal* m = mdi->menu_principal();
    for (QPushButton* b : {m->cmd_nuevo, m->cmd_cargar, m->cmd_crearpresup, m->cmd_verpresup,
                           m->cmd_materiales, m->cmd_linkedin, m->cmd_fb, m->cmd_youtube})
        EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
    EXPECT_FALSE(m->img_logo->pixmap().isNull());
    EXPECT_FALSE(m->img_logo_menu->pixmap().isNull());
}

// Uses no fixture because the program folder has to be changed before the window is built.
TEST(VentanaPrincipalSinImagenes, AMissingPictureLeavesItsPlaceEmpty) {
    const QString antes = carpeta_programa();
    QTemporaryDir vacia;
    establecer_carpeta_programa(vacia.path());
    {
        // Lives in an inner scope so that it is destroyed before the pending deletions are flushed
        // and the real folder is restored.
        MDI mdi;
        mdi.arrancar();
        EXPECT_TRUE(mdi.windowIcon().isNull());
        frm_menuppal* m = mdi.menu_principal();
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(m->cmd_nuevo->icon().isNull());
        EXPECT_TRUE(m->cmd_youtube->icon().isNull());
        EXPECT_TRUE(m->img_logo->pixmap().isNull());
        EXPECT_FALSE(mdi.grab().isNull());  // the client area paints without its picture
    }
    procesar_cierres();
    establecer_carpeta_programa(antes);
}

// Builds the window on top of the test database. The base is set up first and torn down last, so
// the database is there for the window's whole life.
class AcercaDe : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        prueba::ConBaseDeDatos::SetUp();
        mdi = std::make_unique<MDI>();
    }
    void TearDown() override {
        mdi.reset();
        prueba::ConBaseDeDatos::TearDown();
    }
    std::unique_ptr<MDI> mdi;
};

TEST_F(AcercaDe, ShowsTheMakerAndTheStoredVersion) {
    // Changed after the window was built, so the new number in the message proves that the version
    // is read when the entry is triggered.
    bd::ejecutar(datos(), "update Datospordefecto set version = ? where id = 1", {"3.2.1"});
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    mdi->acerca->trigger();
    EXPECT_EQ(guion.ultima().texto, "Software Zorv Calvidro dedicado a Calvidro. Versión 3.2.1");
    EXPECT_EQ(guion.ultima().titulo, "Acerca de...");
    EXPECT_EQ(guion.ultima().icono, Icono::informacion);
}

// Leaves the record untouched, so the version shown is the one the fixture's database starts with.
TEST_F(AcercaDe, DeliveredVersion) {
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    mdi->acerca->trigger();
    EXPECT_EQ(guion.ultima().texto, "Software Zorv Calvidro dedicado a Calvidro. Versión 1.0");
}

TEST_F(AcercaDe, AMissingRecordIsToldNotShownAsAnEmptyVersion) {
    bd::ejecutar(datos(), "delete from Datospordefecto");
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    mdi->acerca->trigger();
    EXPECT_EQ(guion.ultima().icono, Icono::critico);
    EXPECT_TRUE(guion.ultima().texto.contains("valores por defecto"));
}

TEST_F(AcercaDe, AnUnreadableDatabaseGivesAMessageInsteadOfStopping) {
    const QString ruta = carpeta.filePath("roto.db");
    {
        // The scope closes the file, and so writes its contents out, before anything tries to open
        // it as a database.
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file exists and is not empty, so the failure comes from its contents and not from a
        // missing path.
        f.write(QByteArray(4096, 'x'));
    }
    const QString antes = estado().cadena_conexion_datos;
    estado().cadena_conexion_datos = ruta;
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    mdi->acerca->trigger();
    EXPECT_EQ(guion.ultima().icono, Icono::critico);
    EXPECT_EQ(guion.ultima().titulo, "Acerca de...");
    EXPECT_TRUE(guion.ultima().texto.startsWith("No se ha podido completar"));
    // Ends the connection opened for the broken file before the shared path goes back to the real
    // one for later tests.
    bd::cerrar_conexion(ruta);
    estado().cadena_conexion_datos = antes;
}

// Triggers each entry twice and counts the frames holding the expected window: a second copy would
// give 2 instead of 1. Titles are listed apart from the menu texts because they can differ, as
// with "Cerramientos Interiores" and "Muros Interiores".
TEST_F(AcercaDe, AjustesAndUtilidadesOpenTheCatalogueWindowsOnce) {
    const struct {
        QAction* item;
        QString ventana, titulo;
    } casos[] = {
        {mdi->k_muroext, "frm_k_murosext", "Transmitancias | Muros Exteriores"},
        {mdi->k_muroint, "frm_k_muros_int", "Transmitancias | Muros Interiores"},
        {mdi->k_suelos, "frm_k_suelos", "Transmitancias | Suelos"},
        {mdi->k_techos, "frm_k_techos", "Transmitancias | Techos"},
        {mdi->k_ventanas, "frm_k_ventanas", "Transmitancias | Ventanas"},
        {mdi->pavimentos, "frm_pavimentos", "Coeficientes Pavimentos"},
        {mdi->tipolocales, "frm_tipo_locales", "Tipología de Locales"},
        {mdi->calc_r, "frm_calculapavimento", "Cálculo coeficientes Pavimento"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ventana.toStdString());
        c.item->trigger();
        c.item->trigger();  // the same window again
        int abiertas = 0;
        // subWindowList() returns a list of its own, so closing a frame inside the loop does not
        // disturb the iteration.
        for (QMdiSubWindow* s : mdi->area()->subWindowList()) {
            if (s->widget()->objectName() != c.ventana) continue;
            ++abiertas;
            EXPECT_EQ(s->widget()->windowTitle(), c.titulo);
            s->close();
        }
        EXPECT_EQ(abiertas, 1);
        // Removes the closed window completely, so the next entry starts without it in the area.
        procesar_cierres();
    }
}

}  // namespace
}  // namespace calvidro
