// The keyboard over the program's windows: each opens with its focus in sight on the
// control the user starts with, Tab reaches every control in sight, and Escape closes a
// dialog without storing anything (never a step of the road, nor a window whose own
// buttons are its only way out).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>
#include <memory>

#include "app/frm_buscarproyecto.h"
#include "app/frm_duplicar.h"
#include "app/frm_nuevo.h"
#include "app/frm_proyectistas.h"
#include "app/mdi.h"
#include "app/modos_proyecto.h"
#include "budget/frm_elegircolector.h"
#include "budget/frm_esquemas.h"
#include "budget/frm_idioma_presup.h"
#include "budget/frm_regulacion.h"
#include "catalogues/frm_calculapavimento.h"
#include "catalogues/frm_clima.h"
#include "catalogues/frm_datospordefecto.h"
#include "catalogues/frm_k_coeficientes.h"
#include "catalogues/frm_pavimentos.h"
#include "catalogues/frm_tipo_locales.h"
#include "data/bd.h"
#include "data/estado.h"
#include "floor_design/diseno_prueba.h"
#include "floor_design/frm_distacolector.h"
#include "floor_design/frm_elegirpaso.h"
#include "floor_design/frm_fijarimpulsion_ono.h"
#include "floor_design/frm_timpulsion.h"
#include "floor_design/navegacion_diseno.h"
#include "plataforma/caja_numero.h"
#include "plataforma/ventanas.h"
#include "plumbing/entrada_fontaneria.h"
#include "plumbing/frm_calculadiametros.h"
#include "budget/frm_bdmateriales_sr.h"
#include "budget/frm_cantidad.h"
#include "budget/frm_detallematerial.h"
#include "budget/frm_definirzonas.h"
#include "budget/frm_notaspresup.h"
#include "budget/frm_presupuestar.h"
#include "floor_design/frm_elegir_tiposr.h"
#include "floor_design/frm_tipotubo.h"
#include "loads/frm_calculando.h"
#include "loads/frm_cargas.h"
#include "loads/frm_cargasmanual.h"
#include "loads/frm_cargastabulado.h"
#include "loads/frm_elegircalculocargas.h"
#include "loads/frm_local.h"
#include "plumbing/frm_calculando_fonta.h"
#include "plumbing/frm_definir_ch.h"
#include "plumbing/frm_infoherramientas.h"
#include "plumbing/frm_mderivacion.h"
#include "plumbing/frm_sr_o_fonta.h"
#include "plumbing/frm_tes_colectores.h"
#include "plumbing/frm_tubofonta.h"
#include "reports/vista_previa.h"
#include "summary/frm_calculando_circuitos.h"
#include "summary/frm_idioma_memoria.h"
#include "summary/frm_tipo_rollo_tubo.h"
#include "summary/frm_unir_circuitos.h"
#include "thin_floor/frm_disenovq.h"
#include "thin_floor/frm_final_vq.h"
#include "thin_floor/frm_resultadosvq.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/rejilla.h"

// Readable texts in failure messages.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

using prueba::asentar;

// Every row of both databases and of the working tables, as text.
QString instantanea(const QString& cadena) {
    // Each row becomes one line such as main."Locales": 1|0|Salón, so two snapshots are equal as
    // text when nothing was added, removed or changed between them. A NULL field comes out as
    // empty text.
    QStringList r;
    for (const QString& esquema : {QStringLiteral("main"), QStringLiteral("trabajo")}) {
        std::vector<QSqlRecord> tablas;
        try {
            // The table order is fixed by name, so it can't make two snapshots of the same data
            // differ.
            tablas = bd::filas(cadena, QStringLiteral("SELECT name FROM %1.sqlite_master WHERE "
                                                      "type = 'table' ORDER BY name")
                                           .arg(esquema));
        } catch (const bd::ErrorBd&) {
            continue;  // no working tables attached
        }
        for (const QSqlRecord& t : tablas) {
            // The schema stays in front of the name, which keeps tables of the same name in "main"
            // and "trabajo" apart both in the query and in the text. The quotes let a name hold
            // spaces or be an SQL keyword.
            const QString tabla = esquema + QStringLiteral(".\"") + t.value(0).toString() + '"';
            for (const QSqlRecord& f : bd::filas(cadena, "SELECT * FROM " + tabla)) {
                QStringList v;
                for (int i = 0; i < f.count(); ++i) v << f.value(i).toString();
                r << tabla + ": " + v.join('|');
            }
        }
    }
    return r.join('\n');
}

// Closes the window tried, with its frame when it has one, and lets what that leaves settle.
void cerrar(QPointer<QWidget>& w) {
    // The pointer is already null when the window deleted itself on closing; then only the
    // settling is left to do.
    if (w) {
        // Deleting the frame deletes the window inside it as its child. Deleting just the window
        // would leave an empty frame in the MDI area for the next case.
        if (QMdiSubWindow* marco = marco_de(w))
            delete marco;
        else
            delete w.data();
    }
    asentar();
}

// Decides by type, through Qt's base classes, so a QTableView counts as a QAbstractItemView and
// any push, tool, radio or check button as a QAbstractButton. Labels and plain containers don't
// count. controles_en_vista() asks it twice: to keep a widget, and to see whether one of its
// parents is already a control.
bool es_control(const QWidget* c) {
    return qobject_cast<const QLineEdit*>(c) || qobject_cast<const QAbstractButton*>(c) ||
           qobject_cast<const QComboBox*>(c) || qobject_cast<const QAbstractItemView*>(c) ||
           qobject_cast<const QPlainTextEdit*>(c) || qobject_cast<const QTextEdit*>(c) ||
           qobject_cast<const QAbstractSpinBox*>(c);
}

// The controls the user reaches: in sight, enabled, taking Tab. Not a part of another
// control (a combo's text box, a grid's cell editor), nor a radio button other than the
// checked one of its group, which the arrows reach.
QList<QWidget*> controles_en_vista(QWidget* w) {
    QList<QWidget*> r;
    // The search goes down through every level, so controls inside frames and pages are found
    // along with the direct children.
    for (QWidget* c : w->findChildren<QWidget*>()) {
        // isVisibleTo(w) tells whether the control would show if w did, so a control hidden on
        // purpose drops out whatever the state of w itself. The policy is tested as a bit: a
        // widget that takes focus by click alone lacks Qt::TabFocus and is skipped.
        if (!es_control(c) || !c->isVisibleTo(w) || !c->isEnabled() ||
            !(c->focusPolicy() & Qt::TabFocus))
            continue;
        // Climbs from the parent of c up to w, w excluded. The text box of an editable combo finds
        // the combo on the way and is left out; the combo is judged on its own turn.
        bool parte = false;
        for (QWidget* p = c->parentWidget(); p && p != w; p = p->parentWidget())
            parte |= es_control(p);
        if (parte) continue;
        // A button in a QButtonGroup follows the group's exclusive flag, one without a group its
        // own autoExclusive. Of three exclusive options with the second checked only the second
        // stays in the list; with none checked, none of them is asked for.
        if (auto* o = qobject_cast<QRadioButton*>(c);
            o && !o->isChecked() && (o->group() ? o->group()->exclusive() : o->autoExclusive()))
            continue;
        // The rectangle of c is taken to the coordinates of w. In a window 400 wide, a control
        // starting at x = 450 is dropped, while one starting at 380 still shows in part and
        // counts.
        if (!w->rect().intersects(QRect(c->mapTo(w, QPoint(0, 0)), c->size()))) continue;
        r << c;
    }
    return r;
}

// Gives failure messages something to print in every case: the object name, the class name when
// there is none, or "(nada)" for a null pointer.
QString nombre(const QWidget* c) {
    return c ? (c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className())
                                          : c->objectName())
             : QStringLiteral("(nada)");
}

// The focus is in sight on `inicio` (or on some control when none is named); a grid has
// its current cell in a column shown.
void comprobar_foco(QWidget* w, const char* inicio) {
    // Only reads the focus and moves nothing. A failed ASSERT here leaves this helper but not the
    // test that called it, which goes on with its next step.
    QWidget* f = QApplication::focusWidget();
    ASSERT_TRUE(f) << "no focus";
    ASSERT_TRUE(w->isAncestorOf(f)) << "focus outside the window: " << nombre(f).toStdString();
    EXPECT_TRUE(f->isVisible() && f->isEnabled()) << nombre(f).toStdString();
    // Qt sets this attribute on the top-level window when the focus moves by keyboard, and styles
    // look at it to decide whether to draw the focus frame. For a window inside the MDI area the
    // top-level one is the main window.
    EXPECT_TRUE(f->window()->testAttribute(Qt::WA_KeyboardFocusChange)) << "no focus frame";
    if (inicio) {
        // The name is looked for from the focused widget upwards, so the focus may be on a part of
        // the named control: with "data_locales" expected, a cell editor inside that grid also
        // passes. The name of w itself is not compared.
        bool en_inicio = false;
        for (QWidget* p = f; p && p != w; p = p->parentWidget())
            en_inicio |= p->objectName() == QLatin1String(inicio);
        EXPECT_TRUE(en_inicio) << "focus on " << nombre(f).toStdString() << ", not " << inicio;
    }
    // A grid can hold the focus with no current cell, or with it in a hidden column, and the user
    // would then not see where the arrows start from.
    if (auto* v = qobject_cast<QTableView*>(f)) {
        const QModelIndex i = v->currentIndex();
        EXPECT_TRUE(i.isValid() && !v->isColumnHidden(i.column()) && !v->visualRect(i).isEmpty())
            << "grid without a current cell in sight";
    }
}

// Tab from the control with the focus round the window: every control in sight is met.
void comprobar_tabulador(QWidget* w) {
    // Presses real Tab keys and notes each stop, then checks the stops against
    // controles_en_vista(). It needs the focus to be inside w already, so comprobar_foco() goes
    // first.
    QWidget* inicio = QApplication::focusWidget();
    QList<QWidget*> visitados;
    // The limit of 100 presses ends the loop when the focus never comes back to the start, as with
    // a control that keeps Tab for itself.
    for (int i = 0; i < 100; ++i) {
        // Read again on each turn because the last Tab moved it. It is noted before the next
        // press, so the starting control counts as visited too.
        QWidget* f = QApplication::focusWidget();
        if (!f || !w->isAncestorOf(f)) break;
        visitados << f;
        QTest::keyClick(f, Qt::Key_Tab);
        if (QApplication::focusWidget() == inicio) break;
    }
    for (QWidget* c : controles_en_vista(w)) {
        bool visto = false;
        // A control is met if it took the focus itself, if a widget inside it did, or if it hands
        // its focus to the visited widget through its focus proxy.
        for (QWidget* v : visitados) visto |= v == c || c->isAncestorOf(v) || c->focusProxy() == v;
        EXPECT_TRUE(visto) << "Tab never reaches " << nombre(c).toStdString();
    }
    // Back to the starting control, because the callers send their next key to whatever has the
    // focus. The Tab reason keeps it a keyboard focus, with its frame.
    if (inicio) inicio->setFocus(Qt::TabFocusReason);
}

// What Escape must do to the window: with cierra it ends deleted or hidden, with queda it is still
// visible.
enum class Escape { cierra, queda };

// One row of the table of windows. The name in ventana is both the trace shown on failure and the
// objectName the opened window must have; a null result from abrir fails the test.
struct Caso {
    const char* ventana;
    std::function<QWidget*()> abrir;
    const char* inicio;  // the control the user starts with; nullptr: any control
    Escape escape;
};

// Starts each test from a project with two rooms and saved circuits, under a main window that is
// shown and active. The tests depend on the active window, since the application's focus widget is
// looked up there.
class TecladoVentanas : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        // The base class goes first because the lines below fill the database that datos()
        // connects to.
        ConBaseDeDatos::SetUp();
        prueba::dos_locales(datos());
        prueba::circuitos_guardados(datos(), 1, 2, 10);
        estado().ciudad_proyecto = "Madrid";
        mdi = std::make_unique<MDI>();
        mdi->show();
        mdi->activateWindow();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test sends keys to a
        // window that isn't active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    }
    void TearDown() override {
        // The reverse order of SetUp: the main window and the windows in it go, asentar() deals
        // with what that leaves, and then the base class takes down its own part.
        mdi.reset();
        asentar();
        ConBaseDeDatos::TearDown();
    }
    // Covers both connections, so a change in either the project data or the materials shows up
    // when the text taken before Escape is compared with the one after.
    QString bases() { return instantanea(datos()) + '\n' + instantanea(materiales()); }

    std::unique_ptr<MDI> mdi;
};

TEST_F(TecladoVentanas, FocusInSightTabReachesAllEscapeClosesDialogsWithoutStoring) {
    using E = Escape;
    // The rows run in this order over one main window and one database. cerrar() takes each window
    // away before the next row opens its own.
    const std::vector<Caso> casos = {
        {"frm_duplicar", [] { return mostrar_frm_duplicar(prueba::kProyecto); },
         "txt_nproyecto_destino", E::cierra},
        {"frm_nuevo",
         [&] {
             // The window is fetched on its own after the opening call, as in the other rows that
             // use an _abierta() function.
             entrada_proyecto(modo_cargar_proyecto);
             return frm_nuevo_abierta();
         },
         nullptr, E::cierra},
        {"frm_proyectistas", [] { return mostrar_frm_proyectistas(); }, nullptr, E::cierra},
        {"frm_buscarproyecto", [] { return mostrar_frm_buscarproyecto(); }, nullptr, E::cierra},
        {"frm_pavimentos", [] { return mostrar_frm_pavimentos(); }, nullptr, E::cierra},
        {"frm_tipo_locales", [] { return mostrar_frm_tipo_locales(); }, nullptr, E::cierra},
        {"frm_k_murosext", [] { return mostrar_frm_k(CatalogoK::muros_exteriores); }, nullptr,
         E::cierra},
        {"frm_k_ventanas", [] { return mostrar_frm_k(CatalogoK::ventanas); }, nullptr, E::cierra},
        {"frm_clima", [] { return mostrar_frm_clima(); }, nullptr, E::cierra},
        {"frm_datospordefecto", [] { return mostrar_frm_datospordefecto(); }, nullptr, E::cierra},
        {"frm_calculapavimento", [] { return mostrar_frm_calculapavimento(); }, nullptr, E::cierra},
        {"frm_esquemas", [] { return mostrar_frm_esquemas(); }, nullptr, E::cierra},
        {"frm_idioma_presup", [] { return abrir_frm_idioma_presup(); }, nullptr, E::queda},
        {"frm_calculadiametros",
         [] {
             mostrar_frm_calculadiametros();
             return frm_calculadiametros_abierta();
         },
         nullptr, E::cierra},
        {"frm_elegirpaso", [] { return modificar_circuitos_y_recalcular(1, 10); }, "cmb_paso",
         E::cierra},
        {"frm_distacolector",
         [] {
             abrir_frm_distacolector();
             return frm_distacolector_abierta();
         },
         "data_locales", E::queda},
        // From the step before it, as the user reaches it.
        {"frm_timpulsion",
         [] {
             abrir_frm_fijarimpulsion_ono();
             // The dialog settles before the key. Space then presses cmd_no, and that button's
             // action is what brings up the window this row returns.
             asentar();
             QTest::keyClick(frm_fijarimpulsion_ono_abierta()->cmd_no, Qt::Key_Space);
             return frm_timpulsion_abierta();
         },
         "data_circuitos", E::queda},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ventana);
        prueba::DialogosGuion guion;  // no box expected
        // A QPointer turns null when the window is deleted, so it can still be asked about after
        // an Escape that destroys it.
        QPointer<QWidget> w = c.abrir();
        ASSERT_TRUE(w);
        asentar();
        // Taken after the window has opened and settled, so anything that opening writes is not
        // blamed on Escape.
        const QString antes = bases();
        EXPECT_EQ(w->objectName(), QLatin1String(c.ventana));
        // The focus is checked before Tab is tried, because pressing Tab moves it from where the
        // window put it.
        comprobar_foco(w, c.inicio);
        comprobar_tabulador(w);
        // Sent to the focused control, as the keyboard does, and not to the window: a control that
        // uses Escape for itself gets it first, and otherwise Qt passes it up to the parents.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        asentar();
        // Gone and merely hidden both count as closed. For a cierra row both sides must be true,
        // for a queda row both false.
        EXPECT_EQ(w.isNull() || !w->isVisible(), c.escape == E::cierra);
        EXPECT_EQ(bases().toStdString(), antes.toStdString()) << "Escape stored something";
        cerrar(w);
    }
}

// A catalogue editor whose closing would drop a change being typed keeps it on Escape; once
// stored, Escape closes the editor.
TEST_F(TecladoVentanas, EscapeKeepsAPendingCatalogueChange) {
    prueba::DialogosGuion guion;
    // Keeps the concrete type, because the test uses the editor's own members cajas, cmd_modificar
    // and modificando().
    QPointer<frm_pavimentos> w = mostrar_frm_pavimentos();
    ASSERT_TRUE(w);
    asentar();
    // front() below is not allowed on an empty container.
    ASSERT_FALSE(w->cajas.empty());
    // The same button does both halves: this click starts the change, and the one further down,
    // with the new value typed, stores it and ends the editing.
    w->cmd_modificar->click();
    ASSERT_TRUE(w->modificando());
    QLineEdit* caja = w->cajas.front();
    caja->setFocus(Qt::TabFocusReason);
    // With the old text selected, the typed "0,1" replaces it instead of being added to it.
    caja->selectAll();
    QTest::keyClicks(caja, "0,1");
    QTest::keyClick(caja, Qt::Key_Escape);
    asentar();
    // Fatal, because the lines below use w and caja, which would no longer exist if Escape had
    // closed the editor.
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_TRUE(w->modificando());
    EXPECT_EQ(caja->text(), "0,1");
    w->cmd_modificar->click();  // "Actualizar"
    ASSERT_FALSE(w->modificando());
    // The focus is asked for again, since ending the change may have moved it away from caja.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    asentar();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

// The two choices before a take-off have no way out but their button: they open with the
// focus in sight on the option chosen, Escape leaves them open and Enter acts at once.
TEST_F(TecladoVentanas, ChoiceDialogsOpenWithTheFocusInSightAndEnterActsAtOnce) {
    // Here abrir returns nothing: the call blocks until the dialog is closed, so the dialog has to
    // be found and driven from inside that call.
    struct Dialogo {
        const char* ventana;
        std::function<void()> abrir;
        const char* inicio;
    };
    const std::vector<Dialogo> casos = {
        {"frm_elegircolector", [] { elegir_colector(); }, "opt_qmrdx"},
        {"frm_regulacion", [] { elegir_regulacion(); }, nullptr},
    };
    for (const Dialogo& c : casos) {
        SCOPED_TRACE(c.ventana);
        prueba::DialogosGuion guion;
        bool cerrado_con_intro = false;
        // Set before c.abrir() so that it fires in the event loop the dialog runs. The captures by
        // reference stay valid because abrir() doesn't return while the dialog is open.
        QTimer::singleShot(50, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d) {
                ADD_FAILURE() << "no dialog";
                return;
            }
            EXPECT_EQ(d->objectName(), QLatin1String(c.ventana));
            // The window system activates the dialog in its own time (slower builds later).
            (void)QTest::qWaitFor(
                [d] {
                    // The wait ends as soon as the focus is inside the dialog. After 5000 ms it
                    // goes on anyway with the result ignored, and comprobar_foco() reports the
                    // missing focus.
                    QWidget* f = QApplication::focusWidget();
                    return f && d->isAncestorOf(f);
                },
                5000);
            comprobar_foco(d, c.inicio);
            comprobar_tabulador(d);
            // Asked again before each key, since the key before may have moved the focus. With no
            // focus the key goes to the dialog itself.
            auto foco = [d] {
                QWidget* f = QApplication::focusWidget();
                return f ? f : static_cast<QWidget*>(d);
            };
            QTest::keyClick(foco(), Qt::Key_Escape);
            EXPECT_TRUE(d->isVisible()) << "Escape closed a choice that has no way out";
            QTest::keyClick(foco(), Qt::Key_Return);
            // Read straight after the key, with no settling in between, which is what "at once"
            // means in this test.
            cerrado_con_intro = !d->isVisible();
            // If Enter did nothing, the dialog is closed from here so that abrir() returns and the
            // test can't hang. The flag was taken before, so the failure is still reported.
            if (d->isVisible()) d->accept();
        });
        c.abrir();
        EXPECT_TRUE(cerrado_con_intro) << "Enter did not act";
    }
}


// Only these two kinds must carry a letter and get pressed by it. Radio buttons and check boxes
// are still looked at for shared letters.
bool es_boton(const QAbstractButton* b) {
    return qobject_cast<const QPushButton*>(b) || qobject_cast<const QToolButton*>(b);
}

// A caption with a letter or digit of its own: "+" or "..." has nothing to underline.
bool con_letra(const QString& texto) {
    // The "&" that marks the letter isn't one itself: "&Sí" and "3D" give true, "+" and "..."
    // false.
    for (QChar c : texto)
        if (c.isLetterOrNumber()) return true;
    return false;
}

// One row of the Alt letter test: a trace name and the function that builds the window, which the
// test then shows and finally removes with cerrar().
struct Ventana {
    const char* nombre;
    std::function<QWidget*()> crear;
};

// The window as its constructor leaves it, made ready by `preparar`.
template <class W>
Ventana nueva(const char* nombre, std::function<void(W*)> preparar = {}) {
    // The returned function runs long after nueva() has ended, so it holds its own copy of
    // preparar. W must be a widget that can be built without arguments.
    return {nombre, [preparar] {
                auto* w = new W;
                if (preparar) preparar(w);
                return static_cast<QWidget*>(w);
            }};
}

// Every button of the road's windows answers its Alt letter: each push or tool button whose
// caption has a letter marks one, no two controls in sight share it, and the key presses
// the button as a click does (once, that button and no other).
TEST_F(TecladoVentanas, EveryButtonOfTheRoadAnswersItsOwnAltLetter) {
    // Each window gets two passes: the first gathers the letters and reports missing or shared
    // ones, the second presses each button by its key with its real action cut off. Since preparar
    // runs before the window is shown, one form can be tried in two states: frm_cargas comes once
    // as built and once after a click on cmd_suelotecho.
    const std::vector<Ventana> ventanas = {
        {"frm_nuevo",
         [] {
             entrada_proyecto(modo_cargar_proyecto);
             return static_cast<QWidget*>(frm_nuevo_abierta());
         }},
        nueva<frm_proyectistas>("frm_proyectistas"),
        nueva<frm_sr_o_fonta>("frm_sr_o_fonta"),
        nueva<frm_local>("frm_local"),
        nueva<frm_elegircalculocargas>("frm_elegircalculocargas"),
        nueva<frm_cargastabulado>("frm_cargastabulado"),
        nueva<frm_cargas>("frm_cargas"),
        nueva<frm_cargas>("frm_cargas, suelo y techo", [](frm_cargas* w) { w->cmd_suelotecho->click(); }),
        nueva<frm_cargasmanual>("frm_cargasmanual"),
        nueva<frm_calculando>("frm_calculando"),
        nueva<frm_distacolector>("frm_distacolector"),
        nueva<frm_elegir_tiposr>("frm_elegir_tiposr"),
        nueva<frm_tipotubo>("frm_tipotubo"),
        nueva<frm_fijarimpulsion_ono>("frm_fijarimpulsion_ono"),
        nueva<frm_timpulsion>("frm_timpulsion"),
        nueva<frm_elegirpaso>("frm_elegirpaso"),
        nueva<frm_unir_circuitos>("frm_unir_circuitos"),
        nueva<frm_tipo_rollo_tubo>("frm_tipo_rollo_tubo"),
        nueva<frm_calculando_circuitos>("frm_calculando_circuitos"),
        nueva<frm_idioma_memoria>("frm_idioma_memoria"),
        nueva<frm_disenovq>("frm_disenovq"),
        nueva<frm_resultadosvq>("frm_resultadosvq"),
        nueva<frm_final_vq>("frm_final_vq"),
        nueva<frm_definir_ch>("frm_definir_ch"),
        nueva<frm_tes_colectores>("frm_tes_colectores"),
        nueva<frm_tubofonta>("frm_tubofonta"),
        nueva<frm_mderivacion>("frm_mderivacion"),
        nueva<frm_calculando_fonta>("frm_calculando_fonta"),
        nueva<frm_infoherramientas>("frm_infoherramientas"),
        nueva<frm_calculadiametros>("frm_calculadiametros"),
        nueva<frm_presupuestar>("frm_presupuestar"),
        nueva<frm_elegircolector>("frm_elegircolector"),
        nueva<frm_regulacion>("frm_regulacion"),
        nueva<frm_idioma_presup>("frm_idioma_presup"),
        nueva<frm_notaspresup>("frm_notaspresup"),
        nueva<frm_cantidad>("frm_cantidad", [](frm_cantidad* w) { w->txt_cantidad->setText("1"); }),
        nueva<frm_definirzonas>("frm_definirzonas"),
        nueva<frm_bdmateriales_sr>("frm_bdmateriales_sr"),
        nueva<frm_detallematerial>("frm_detallematerial"),
        {"vista_previa",
         [] { return static_cast<QWidget*>(new informes::VistaPrevia(informes::Documento{})); }},
    };
    for (const Ventana& v : ventanas) {
        SCOPED_TRACE(v.nombre);
        prueba::DialogosGuion guion;  // no box expected
        QPointer<QWidget> w = v.crear();
        ASSERT_TRUE(w);
        // A top-level widget is shown as it is; any other one is placed through
        // mostrar_ventana_hija().
        if (w->isWindow()) {
            w->show();
            if (qobject_cast<QDialog*>(w)) ventana_propia(w);
        } else {
            mostrar_ventana_hija(w, 15000, 11000);
        }
        // Qt answers a button's Alt letter only while its window is active.
        w->activateWindow();
        asentar();
        // Maps each letter to the name of the control that has it, so that a clash can name both
        // sides.
        QMap<QKeySequence, QString> letras;
        QList<QAbstractButton*> botones;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            // "&Guardar" gives Alt+G; a caption without a marked letter gives an empty sequence.
            const QKeySequence letra = QKeySequence::mnemonic(b->text());
            // Tested before the visibility filter below, so a button that is hidden for now must
            // have its letter as well.
            if (es_boton(b) && con_letra(b->text())) {
                EXPECT_FALSE(letra.isEmpty())
                    << nombre(b).toStdString() << " \"" << b->text().toStdString()
                    << "\" has no Alt letter";
            }
            // Hidden controls are left out of the comparison, so two that take turns in sight may
            // use the same letter.
            if (letra.isEmpty() || !b->isVisibleTo(w)) continue;
            // With "&Sí" and "&Siguiente" both in sight, Alt+S is ambiguous and Qt clicks neither
            // of them.
            EXPECT_FALSE(letras.contains(letra))
                << nombre(b).toStdString() << " and " << letras.value(letra).toStdString()
                << " share " << letra.toString().toStdString();
            letras.insert(letra, nombre(b));
            if (es_boton(b) && b->isEnabled()) botones << b;
        }
        QStringList pulsados;
        for (QAbstractButton* b : botones) {
            // All the buttons lose their receivers before the first key is sent. A real action
            // could close the window or open another one, and a wrongly pressed button is now just
            // noted.
            QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
            // Clicking a tool button also triggers its default action, whose receivers would
            // otherwise still run.
            if (auto* t = qobject_cast<QToolButton*>(b); t && t->defaultAction())
                QObject::disconnect(t->defaultAction(), &QAction::triggered, nullptr, nullptr);
            QObject::connect(b, &QAbstractButton::clicked, [&pulsados, b] { pulsados << nombre(b); });
        }
        for (QAbstractButton* b : botones) {
            // Earlier keys may have hidden or disabled this button, or closed the window, so its
            // state is looked at again.
            if (!w || !b->isVisible() || !b->isEnabled()) continue;
            pulsados.clear();
            QWidget* foco = QApplication::focusWidget();
            const QKeySequence letra = QKeySequence::mnemonic(b->text());
            // A focus outside the window, or none, would send the key elsewhere; the window itself
            // then receives it.
            QTest::keySequence(foco && w->isAncestorOf(foco) ? foco : w.data(), letra);
            asentar();
            // Comparing the whole list catches all three failures: an empty one means no press, a
            // repeated name a double press, another name the wrong button.
            EXPECT_EQ(pulsados, QStringList{nombre(b)}) << letra.toString().toStdString();
        }
        cerrar(w);
    }
}

}  // namespace
}  // namespace calvidro
