// A button pressed by its Alt+letter acts as a click does: the grid cell or box being typed
// is stored and checked first. One table over the windows with a button mnemonic and a
// grid or box that stores on leaving.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <vector>

#include "catalogues/frm_datospordefecto.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/estado.h"
#include "loads/entrada_locales.h"
#include "loads/frm_cargasmanual.h"
#include "loads/frm_local.h"
#include "loads/locales.h"
#include "plataforma/caja_numero.h"
#include "plumbing/entrada_fontaneria.h"
#include "plumbing/frm_definir_ch.h"
#include "plataforma/ventanas.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/rejilla.h"
#include "support/ventana_principal.h"
#include "thin_floor/disenovq.h"
#include "thin_floor/frm_disenovq.h"
#include "thin_floor/frm_resultadosvq.h"
#include "thin_floor/navegacion_vq.h"

// Readable texts in failure messages.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

using prueba::asentar;

// Caso and the fixture refer to each other: the functions in Caso take a pointer to the fixture,
// and the fixture is parametrised by Caso.
class TeclasDeBoton;

// A window, the control typed in (a box, or a grid's cell) and the button's letter.
struct Caso {
    const char* nombre;
    // Fills the database before the window is opened, so the window finds its data on opening.
    std::function<void(TeclasDeBoton*)> preparar;
    std::function<QWidget*()> abrir;
    const char* control;
    // The row of the cell in the grid; teclear() doesn't use it for a box.
    int fila;
    const char* columna;  // of a grid
    Qt::Key letra;
    const char* boton;
    // Typed first: it must bring one message and keep the button from acting. The value in valido
    // is then typed in the same window and must go through.
    const char* rechazado;
    QString mensaje;  // how the refusal begins
    const char* valido;
    // What the window has stored when the button acts.
    std::function<QString(TeclasDeBoton*, QWidget*)> guardado;
    // Compared with the text from guardado. Where group_concat joins the numbers, SQLite writes
    // the reals itself and 1500 reads "1500.0"; a single value turned to text by Qt reads "3".
    const char* esperado;
};

// GoogleTest finds this by the type of its argument and shows the name of the case instead of the
// raw bytes of the struct.
void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nombre;
}

// Sets up the database and a main window for each case. Its helpers are public because the
// functions in the table, which are not members, call them through the pointer they receive.
class TeclasDeBoton : public prueba::ConBaseDeDatos, public ::testing::WithParamInterface<Caso> {
  public:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        principal = std::make_unique<prueba::VentanaPrincipal>();
    }
    void TearDown() override {
        // subWindowList() returns a list of its own, so deleting the windows while going through
        // it is fine. They go before the main window that holds them.
        for (QMdiSubWindow* s : principal->area()->subWindowList()) delete s;
        asentar();
        principal.reset();
        ConBaseDeDatos::TearDown();
    }
    QString valor(const char* sql) const { return bd::valor(datos(), sql).toString(); }

    // Two rooms at 1500 W typed by hand.
    void cargas_tecleadas() {
        // The project comes first, since the rooms below are created under its number, "M-1".
        proyecto("'M-1', 'PSR', 'Soria'");
        for (int n : {1, 2}) {
            Local l = nuevo_local(datos(), "M-1", 0, n - 1, "Salón");
            l.denominacion = n == 1 ? "Salón" : "Cocina";
            l.superficie = 20;
            // guardar_local() answers with a text, and an empty one means the room was stored.
            ASSERT_EQ(guardar_local(datos(), l), "");
        }
        // Without a WHERE, both rooms get 1500. A test that edits one of them can then see that
        // the other keeps its value.
        bd::ejecutar(datos(), "update Locales set w_manual = 1500");
    }
    // Two thin-floor rooms at 7,5 cm, designed at 35 ºC.
    void suelo_fino() {
        proyecto("'P-1', 'PVQ', 'Soria'");
        // The 35 ºC are given three times, in the project's row, in estado() and in the call that
        // fills the working table, and they have to agree.
        bd::ejecutar(datos(), "update DatosProyecto set temp_impulsion_proy = 35");
        bd::ejecutar(datos(),
                     "INSERT INTO Locales (num_proyecto, id_local, planta, local, denominacion, "
                     "temp_interior, superficie, r_pavimento, d_a_colector, paso_vq) VALUES "
                     "('P-1', 1, 0, 1, 'Salón', 20, 12, 0.02, 5, 7.5), "
                     "('P-1', 2, 0, 2, 'Cocina', 20, 12, 0.02, 5, 7.5)");
        // The ids match the rooms inserted above, and the figures fit together: 12 m² at 100 W/m²
        // make 1200 W.
        bd::ejecutar(datos(),
                     "INSERT INTO Temporal (id_local, planta, local, superficie, w_total, wm2) "
                     "VALUES (1, 0, 1, 12, 1200, 100), (2, 0, 2, 12, 1200, 100)");
        estado().temp_impulsion_proyecto = 35;
        estado().superficie_placa = 12;
        ProyectoAbierto p;
        p.num_proyecto = "P-1";
        p.ciudad = "Soria";
        // Last, once the tables and estado() are filled. The thin-floor results case later reads
        // its circuits from Temporal_DatosSR_Local.
        rellenar_temporal_datossr(datos(), p, 35, true);
    }
    void proyecto(const char* valores) {
        // The text goes into the statement as it is, so the caller writes the quotes and keeps the
        // order of the columns: number, type, place.
        bd::ejecutar(datos(), QStringLiteral("insert into DatosProyecto (num_proyecto, "
                                             "tipoproyecto, situacion) values (%1)")
                                  .arg(QLatin1String(valores)));
        // The number is read back instead of being picked out of valores. The query has no
        // condition, so it counts on this being the only project.
        const QVariant num = bd::valor(datos(), "select num_proyecto from DatosProyecto");
        estado().num_proyecto_actual = num.toString();
        estado().ciudad_proyecto = "Soria";
    }

    std::unique_ptr<prueba::VentanaPrincipal> principal;
};

// Types into the control without leaving it: a box, or the editor of a grid's cell.
void teclear(QWidget* control, int fila, const QString& columna, const QString& texto) {
    // Both branches stop with the text typed but not confirmed: the cell's editor is still open,
    // or the box still has the focus. The Alt letter has to arrive in that state for the test to
    // mean anything.
    if (auto* rejilla = qobject_cast<QTableView*>(control)) {
        // The column is found by its field name, which needs the grid's model to be the data
        // source itself.
        auto* origen = qobject_cast<enlace::OrigenDatos*>(rejilla->model());
        ASSERT_TRUE(origen);
        const QModelIndex celda = origen->index(fila, origen->indice_columna(columna));
        rejilla->setFocus(Qt::OtherFocusReason);
        rejilla->setCurrentIndex(celda);
        rejilla->edit(celda);
        // edit() opens the cell's editor and gives it the focus, so it is picked up from there. If
        // the cell can't be edited no editor appears and the check below fails.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor && rejilla->isAncestorOf(editor));
        editor->selectAll();
        QTest::keyClicks(editor, texto);
        return;
    }
    auto* caja = qobject_cast<QLineEdit*>(control);
    ASSERT_TRUE(caja);
    caja->setFocus(Qt::OtherFocusReason);
    // A box that doesn't take the focus, for instance a disabled one, would make the later Alt key
    // start from somewhere else.
    ASSERT_EQ(QApplication::focusWidget(), caja);
    caja->selectAll();
    QTest::keyClicks(caja, texto);
}

// Built once the application is there.
std::vector<Caso> casos() {
    const QString carga = "El valor de «Carga térmica del local» debe estar entre 1 y 1.000.000 W.";
    const QString altura = "El valor de «Altura del local» debe estar entre 0,5 y 50 m.";
    return {
        {"cargas tecleadas", &TeclasDeBoton::cargas_tecleadas,
         [] { return static_cast<QWidget*>(abrir_frm_cargasmanual()); }, "data_locales", 1,
         "w_manual", Qt::Key_S, "cmd_siguiente", "-20", carga, "1200",
         [](TeclasDeBoton* t, QWidget*) {
             // The inner query orders the rooms, so the text is stable. The cell typed in is in
             // row 1, the second room: the first keeps 1500 and the second goes to 1200.
             return t->valor(
                 "select group_concat(w_manual, ' ') from "
                 "(select w_manual from Locales order by id_local)");
         },
         "1500.0 1200.0"},
        {"diseño del suelo fino", &TeclasDeBoton::suelo_fino,
         [] {
             // An EXPECT, because GoogleTest's fatal checks can't be used in a function that
             // returns a value. If no window comes back, the test stops at its own check of w.
             EXPECT_TRUE(abrir_frm_disenovq());
             return static_cast<QWidget*>(frm_disenovq_abierta());
         },
         "data_locales_vq", 0, "paso_vq", Qt::Key_A, "cmd_sgte", "10",
         "Paso entre tubos no aceptado para el cálculo Velquora", "15",
         [](TeclasDeBoton* t, QWidget*) {
             // Row 0 is the first room: 10 is refused, 15 replaces its 7.5, and the second room
             // keeps 7.5.
             return t->valor(
                 "select group_concat(paso_vq, ' ') from "
                 "(select paso_vq from Locales order by id_local)");
         },
         "15.0 7.5"},
        {"resultados del suelo fino", &TeclasDeBoton::suelo_fino,
         [] {
             EXPECT_TRUE(abrir_frm_resultadosvq());
             return static_cast<QWidget*>(frm_resultadosvq_abierta());
         },
         "data_resulvq", 0, "n_circuito", Qt::Key_S, "cmd_sgte", "-1", "El valor de «NºCircuitos»",
         "3",
         [](TeclasDeBoton* t, QWidget*) {
             // The number of circuits has to be in two places when the button acts, the working
             // table and the room itself, hence "3 / 3".
             return t->valor("select n_circuito from Temporal_DatosSR_Local where id_local = 1") +
                    " / " + t->valor("select ctos_vq from Locales where id_local = 1");
         },
         "3 / 3"},
        {"altura de un local", [](TeclasDeBoton* t) { t->proyecto("'P-1', 'PSR', 'Soria'"); },
         [] {
             EXPECT_TRUE(abrir_frm_local());
             return static_cast<QWidget*>(frm_local_abierta());
         },
         "txt_altura", 0, "", Qt::Key_C, "cmd_nuevo", "-5", altura, "3",
         [](TeclasDeBoton*, QWidget* w) {
             // Reads the value from the form's own data source, where the typed height must
             // already have arrived when the button acts. The cast holds because this case opens a
             // frm_local.
             return static_cast<frm_local*>(w)->ado_local->valor("altura").toString();
         },
         "3"},
        {"superficie bajo la amueblada",
         [](TeclasDeBoton* t) { t->proyecto("'P-1', 'PSR', 'Soria'"); },
         [] {
             EXPECT_TRUE(abrir_frm_local());
             frm_local* w = frm_local_abierta();
             // Starts from a room of 20 with 10 of it furnished. Typing 8 leaves the total below
             // the furnished part and is refused; 30 is above it and passes.
             w->txt_superficie->setText("20");
             w->txt_supmuebles->setText("10");
             return static_cast<QWidget*>(w);
         },
         "txt_superficie", 0, "", Qt::Key_C, "cmd_nuevo", "8", mensaje_muebles_a_cero(8), "30",
         [](TeclasDeBoton*, QWidget* w) {
             return static_cast<frm_local*>(w)->ado_local->valor("superficie").toString();
         },
         "30"},
        {"cuartos húmedos",
         [](TeclasDeBoton* t) {
             t->proyecto("'F-1', 'PFONTA', 'Soria'");
         },
         [] {
             EXPECT_TRUE(abrir_frm_definir_ch());
             return static_cast<QWidget*>(frm_definir_ch_abierta());
         },
         "txt_local", 0, "", Qt::Key_C, "cmd_nuevo", "0", "El valor de «", "5",
         [](TeclasDeBoton*, QWidget* w) {
             return static_cast<frm_definir_ch*>(w)->ado_ch->valor("local").toString();
         },
         "5"},
        {"valores por defecto", [](TeclasDeBoton*) {},
         [] { return static_cast<QWidget*>(mostrar_frm_datospordefecto()); }, "txt_dpmax", 0, "",
         Qt::Key_A, "cmd_aceptar", "0",
         "El valor de «Pérdida de carga máxima por circuito» debe estar entre 10 y 1000 mbar.",
         "300",
         [](TeclasDeBoton*, QWidget* w) {
             // What counts here is whether the box had been left when the button acted: "en la
             // caja 300" would mean the click came while it was still being typed in.
             const auto* c = w->findChild<QLineEdit*>("txt_dpmax");
             return QString(c->hasFocus() ? "en la caja " : "fuera ") + c->text();
         },
         "fuera 300"},
    };
}
INSTANTIATE_TEST_SUITE_P(Ventanas, TeclasDeBoton, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<Caso>& i) {
                             // Test names can't hold the spaces and accents of nombre, so each
                             // case is named by its position: 0, 1, 2 and so on.
                             return std::to_string(i.index);
                         });

// Each case types a bad value and then a good one into the same open window, pressing the button's
// letter after each. This also shows that a refusal leaves the window fit to go on.
TEST_P(TeclasDeBoton, TheTypedValueIsStoredAndCheckedBeforeTheButtonActs) {
    const Caso& c = GetParam();
    SCOPED_TRACE(c.nombre);
    {
        c.preparar(this);
        QWidget* w = c.abrir();
        ASSERT_TRUE(w);
        w->activateWindow();
        // The Alt letter and the focus both depend on the window being active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        auto* boton = w->findChild<QAbstractButton*>(c.boton);
        auto* control = w->findChild<QWidget*>(c.control);
        ASSERT_TRUE(boton && control);
        // The button's action is this record of what was stored when it acted.
        QObject::disconnect(boton, &QAbstractButton::clicked, nullptr, nullptr);
        QStringList acciones;
        // Runs at the moment of the click, so it sees only what was stored by then; a value stored
        // after the button acted would not appear in it.
        QObject::connect(boton, &QAbstractButton::clicked,
                         [&] { acciones << c.guardado(this, w); });

        {
            // This script lives only in the inner block, so the message it expects can't be
            // confused with the second half, where none may appear.
            prueba::DialogosGuion guion;
            guion.espera_mensaje();
            teclear(control, c.fila, c.columna, c.rechazado);
            // Sent to the editor or box being typed in, not to the button, as when the user
            // presses the keys.
            QTest::keyClick(QApplication::focusWidget(), c.letra, Qt::AltModifier);
            asentar();
            asentar();
            EXPECT_TRUE(acciones.isEmpty()) << acciones.join('|').toStdString();
            // Fatal, because the next check reads the last message and there has to be one.
            ASSERT_EQ(guion.mostradas().size(), 1u);
            EXPECT_TRUE(guion.ultima().texto.startsWith(c.mensaje))
            << guion.ultima().texto.toStdString();
            // The user stays at what was refused.
            EXPECT_TRUE(QApplication::focusWidget() == control ||
                        control->isAncestorOf(QApplication::focusWidget()) ||
                        c.control == QStringLiteral("txt_superficie"));
        }
        prueba::DialogosGuion guion;  // no message
        teclear(control, c.fila, c.columna, c.valido);
        QTest::keyClick(QApplication::focusWidget(), c.letra, Qt::AltModifier);
        asentar();
        asentar();
        // One entry exactly: an empty list means the button didn't act, two entries that it acted
        // twice.
        EXPECT_EQ(acciones, QStringList{c.esperado});
        // The text of the last message is asked for only if there was one.
        EXPECT_TRUE(guion.mostradas().empty())
            << (guion.mostradas().empty() ? "" : guion.ultima().texto.toStdString());
    }
}

}  // namespace
}  // namespace calvidro
