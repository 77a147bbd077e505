#include "data/enlace.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <functional>
#include <limits>
#include <map>
#include <memory>

#include "data/bd.h"
#include "data/enlace_controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/ventanas.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/ventana_principal.h"

// Readable texts in failure messages.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro::enlace {
namespace {

// A small table of our own, so the layer is tested apart from any window's table.
class Enlace : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        bd::ejecutar(datos(),
                     "create table Cosas (id integer primary key, nombre text not null unique, "
                     "fecha text, k real)");
        for (const auto& [id, nombre, fecha, k] :
             std::vector<std::tuple<int, QString, QString, double>>{
                 {1, "Muro con Aislamiento", "2024-03-01", 0.45},
                 {2, "Muro d'obra", "2023-12-31", 1.2},
                 {3, "Tabique", "2024-01-15", 2.0}})
            bd::ejecutar(datos(), "insert into Cosas values (?, ?, ?, ?)", {id, nombre, fecha, k});
        origen = std::make_unique<OrigenDatos>();
        origen->establecer_consulta(datos(), "select * from Cosas order by id");
        origen->establecer_tabla("Cosas", {"id"});
        origen->reconsultar();
    }
    void TearDown() override {
        origen.reset();
        ConBaseDeDatos::TearDown();
    }
    int filas_guardadas() { return bd::valor(datos(), "select count(*) from Cosas").toInt(); }
    QString nombre_guardado(int id) {
        return bd::valor(datos(), "select nombre from Cosas where id = ?", {id}).toString();
    }

    std::unique_ptr<OrigenDatos> origen;
};

TEST_F(Enlace, ReadsRowsByColumnNameWithTheFirstRowCurrent) {
    EXPECT_EQ(origen->num_filas(), 3);
    EXPECT_EQ(origen->fila_actual(), 0);
    EXPECT_EQ(origen->columnas(), QStringList({"id", "nombre", "fecha", "k"}));
    EXPECT_EQ(origen->texto("nombre"), "Muro con Aislamiento");
    EXPECT_EQ(origen->valor("NOMBRE"), origen->valor("nombre"));  // names ignore case
    EXPECT_DOUBLE_EQ(origen->valor(1, "k").toDouble(), 1.2);
    EXPECT_THROW(origen->valor("no_existe"), bd::ErrorBd);

    // No row: nothing current, but the columns are known.
    origen->establecer_consulta(datos(), "select * from Cosas where id < 0");
    origen->reconsultar();
    EXPECT_FALSE(origen->hay_fila());
    EXPECT_EQ(origen->fila_actual(), -1);
    EXPECT_EQ(origen->indice_columna("fecha"), 2);
    EXPECT_FALSE(origen->valor("nombre").isValid());
}

TEST_F(Enlace, BoundValuesCarryApostrophesUnchanged) {
    origen->establecer_consulta(datos(), "select * from Cosas where nombre = ?", {"Muro d'obra"});
    origen->reconsultar();
    ASSERT_EQ(origen->num_filas(), 1);
    EXPECT_EQ(origen->valor("id").toInt(), 2);

    origen->establecer_consulta(datos(), "select * from Cosas where nombre like ? order by id",
                                {"%'%"});
    origen->reconsultar();
    EXPECT_EQ(origen->num_filas(), 1);

    const QString raro = "O'Brien'); drop table Cosas; --";
    origen->establecer_valor("nombre", raro);
    origen->guardar();
    EXPECT_EQ(nombre_guardado(2), raro);
    EXPECT_EQ(filas_guardadas(), 3);
}

TEST_F(Enlace, RequeryShowsRowsStoredMeanwhileAndDropsWhatWasNotSaved) {
    origen->ultima();
    origen->establecer_valor("nombre", "cambiado");
    bd::ejecutar(datos(), "insert into Cosas values (9, 'Nueva', '2025-01-01', 3)");
    QSignalSpy spy(origen.get(), &OrigenDatos::fila_actual_cambiada);
    origen->reconsultar();
    EXPECT_EQ(origen->num_filas(), 4);
    EXPECT_EQ(origen->fila_actual(), 0);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(origen->hay_cambios());
    EXPECT_EQ(origen->valor(2, "nombre"), "Tabique");
    EXPECT_EQ(nombre_guardado(3), "Tabique");
}

TEST_F(Enlace, NavigationStopsAtBothEnds) {
    struct Paso {
        void (OrigenDatos::*mover)();
        int fila;
    };
    const std::vector<Paso> pasos = {
        {&OrigenDatos::anterior, 0},  {&OrigenDatos::siguiente, 1}, {&OrigenDatos::siguiente, 2},
        {&OrigenDatos::siguiente, 2}, {&OrigenDatos::primera, 0},   {&OrigenDatos::ultima, 2},
        {&OrigenDatos::anterior, 1},
    };
    for (const Paso& p : pasos) {
        (origen.get()->*p.mover)();
        EXPECT_EQ(origen->fila_actual(), p.fila);
    }
    origen->ir_a(99);
    EXPECT_EQ(origen->fila_actual(), 2);
    EXPECT_EQ(origen->buscar("nombre", "Muro d'obra"), 1);
    EXPECT_EQ(origen->buscar("nombre", "nadie"), -1);
}

TEST_F(Enlace, NewRowLivesInMemoryUntilSaved) {
    origen->nueva_fila();
    EXPECT_EQ(origen->num_filas(), 4);
    EXPECT_EQ(origen->fila_actual(), 3);
    EXPECT_TRUE(origen->es_nueva(3));
    origen->establecer_valor("nombre", "A medias");
    EXPECT_EQ(filas_guardadas(), 3);

    // Dropped by a requery, by descartar and by the source going away.
    origen->reconsultar();
    EXPECT_EQ(origen->num_filas(), 3);
    origen->nueva_fila();
    origen->establecer_valor("nombre", "A medias");
    origen->descartar();
    EXPECT_EQ(origen->num_filas(), 3);
    EXPECT_EQ(origen->fila_actual(), 2);
    origen->nueva_fila();
    origen->establecer_valor("nombre", "A medias");
    origen.reset();
    EXPECT_EQ(filas_guardadas(), 3);

    // Saved only by guardar; the database numbers the key.
    origen = std::make_unique<OrigenDatos>();
    origen->establecer_consulta(datos(), "select * from Cosas order by id");
    origen->establecer_tabla("Cosas", {"id"});
    origen->reconsultar();
    origen->nueva_fila();
    origen->establecer_valor("nombre", "Completa");
    origen->establecer_valor("k", 0.5);
    origen->guardar();
    EXPECT_EQ(filas_guardadas(), 4);
    EXPECT_FALSE(origen->es_nueva(3));
    EXPECT_EQ(origen->valor("id").toInt(), 4);
    EXPECT_EQ(nombre_guardado(4), "Completa");
    EXPECT_FALSE(origen->hay_cambios());
}

TEST_F(Enlace, ChangesAreWrittenByTheKeyTheRowWasReadWith) {
    origen->ir_a(1);
    origen->establecer_valor("id", 20);  // the key itself changes
    origen->establecer_valor("nombre", "Muro de obra");
    EXPECT_EQ(nombre_guardado(2), "Muro d'obra");
    EXPECT_TRUE(origen->hay_cambios());
    origen->guardar();
    EXPECT_FALSE(bd::existe(datos(), "select 1 from Cosas where id = 2"));
    EXPECT_EQ(nombre_guardado(20), "Muro de obra");
    EXPECT_EQ(filas_guardadas(), 3);

    // Setting a value back to what was read is no change.
    origen->establecer_valor("nombre", "otro");
    origen->establecer_valor("nombre", "Muro de obra");
    EXPECT_FALSE(origen->hay_cambios());
}

TEST_F(Enlace, FailedSaveWritesNothingAndKeepsTheChangesPending) {
    origen->ir_a(0);
    origen->establecer_valor("k", 9.0);
    origen->nueva_fila();
    origen->establecer_valor("nombre", "Tabique");  // already taken: unique
    EXPECT_THROW(origen->guardar(), bd::ErrorBd);
    EXPECT_DOUBLE_EQ(bd::valor(datos(), "select k from Cosas where id = 1").toDouble(), 0.45);
    EXPECT_EQ(filas_guardadas(), 3);
    EXPECT_TRUE(origen->es_nueva(3));
    EXPECT_DOUBLE_EQ(origen->valor(0, "k").toDouble(), 9.0);

    // A row deleted meanwhile by someone else is not reported as saved.
    origen->descartar();
    bd::ejecutar(datos(), "delete from Cosas where id = 3");
    origen->ir_a(2);
    origen->establecer_valor("k", 1.0);
    EXPECT_THROW(origen->guardar(), bd::ErrorBd);
}

// An infinite number or one that is none is never stored: the save is refused with a
// message, nothing of it is written, and the changes stay for the user to correct.
TEST_F(Enlace, AValueThatIsNoFiniteNumberIsRefusedAndNothingIsStored) {
    const double inf = std::numeric_limits<double>::infinity();
    for (const double malo : {inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
        for (const bool en_nueva : {false, true}) {
            SCOPED_TRACE(malo);
            SCOPED_TRACE(en_nueva);
            origen->descartar();
            origen->ir_a(0);
            origen->establecer_valor("nombre", "Cambiado");
            origen->nueva_fila();
            origen->establecer_valor("nombre", "Nueva");
            origen->ir_a(en_nueva ? 3 : 1);
            origen->establecer_valor("k", malo);
            try {
                origen->guardar();
                ADD_FAILURE() << "stored";
            } catch (const bd::ErrorBd& e) {
                EXPECT_TRUE(e.aviso().contains("no es un número válido"))
                    << e.aviso().toStdString();
            }
            EXPECT_EQ(filas_guardadas(), 3);
            EXPECT_EQ(nombre_guardado(1), "Muro con Aislamiento");
            EXPECT_DOUBLE_EQ(bd::valor(datos(), "select k from Cosas where id = 2").toDouble(),
                             1.2);
            EXPECT_TRUE(origen->hay_cambios());
            EXPECT_EQ(origen->valor(0, "nombre").toString(), "Cambiado");
        }
    }
}

TEST_F(Enlace, DeletingTheCurrentRow) {
    origen->ir_a(1);
    origen->eliminar_actual();
    EXPECT_EQ(filas_guardadas(), 2);
    EXPECT_EQ(origen->num_filas(), 2);
    EXPECT_EQ(origen->texto("nombre"), "Tabique");  // the next row is current
    origen->eliminar_actual();
    EXPECT_EQ(origen->fila_actual(), 0);
    origen->nueva_fila();
    origen->eliminar_actual();  // only from memory
    EXPECT_EQ(filas_guardadas(), 1);
    origen->eliminar_actual();
    EXPECT_FALSE(origen->hay_fila());
    EXPECT_EQ(filas_guardadas(), 0);
}

TEST_F(Enlace, WritingNeedsATableAndAKey) {
    OrigenDatos sin_tabla;
    sin_tabla.establecer_consulta(datos(), "select * from Cosas");
    sin_tabla.reconsultar();
    sin_tabla.establecer_valor("k", 1.0);
    EXPECT_THROW(sin_tabla.guardar(), bd::ErrorBd);
    sin_tabla.establecer_tabla("Cosas; drop table Cosas", {"id"});
    EXPECT_THROW(sin_tabla.guardar(), bd::ErrorBd);
    EXPECT_EQ(filas_guardadas(), 3);
}

TEST(FechasEnlace, IsoStoredAndDayMonthYearShown) {
    EXPECT_EQ(fecha_a_texto(QVariant("2024-02-03")), "03/02/2024");
    EXPECT_EQ(fecha_a_texto(QVariant()), "");
    EXPECT_EQ(fecha_a_texto(QVariant("ayer")), "ayer");  // not a date: shown as stored
    const std::vector<std::pair<QString, std::optional<QString>>> casos = {
        {"03/02/2024", "2024-02-03"}, {"3/2/2024", "2024-02-03"},   {" 31/12/1999 ", "1999-12-31"},
        {"29/02/2024", "2024-02-29"}, {"29/02/2023", std::nullopt}, {"31/04/2024", std::nullopt},
        {"2024-02-03", std::nullopt}, {"", std::nullopt},           {"hoy", std::nullopt},
    };
    for (const auto& [texto, iso] : casos)
        EXPECT_EQ(texto_a_fecha(texto), iso) << texto.toStdString();
}

// A stored number shown in a box or a grid and read back is the same number: showing
// it invents no digit that would be stored on the next save.
TEST(NumerosEnlace, ShownValuesReadBackUnchanged) {
    const auto vuelta = [](double x) {
        const QString texto = valor_a_texto(QVariant(x), Formato::numero);
        const auto leido = texto_a_valor(texto, Formato::numero);
        return leido ? leido->toDouble() : std::numeric_limits<double>::quiet_NaN();
    };
    // Every hundredth from 0,01 to 100000 in steps of 0,09, which reach every last two
    // digits: over a million values.
    long long distintos = 0;
    double primero = 0;
    for (long long centesimas = 1; centesimas <= 10'000'000; centesimas += 9) {
        const double x = static_cast<double>(centesimas) / 100;
        if (vuelta(x) != x && distintos++ == 0) primero = x;
    }
    EXPECT_EQ(distintos, 0) << "first changed: " << primero;
    for (const double x : {45210.0, 28148.0, 300000.0, 0.1 + 0.2, 1e-7, -273.15, 2.675})
        EXPECT_EQ(valor_a_texto(QVariant(vuelta(x)), Formato::numero),
                  valor_a_texto(QVariant(x), Formato::numero))
            << x;
    EXPECT_EQ(vuelta(45210.0), 45210.0);
    EXPECT_EQ(valor_a_texto(QVariant(std::numeric_limits<double>::infinity()), Formato::numero),
              "");
}

TEST_F(Enlace, BoxesFollowTheCurrentRowAndHandTypingBack) {
    QLineEdit nombre, fecha, k;
    enlazar_caja(&nombre, origen.get(), "nombre");
    enlazar_caja(&fecha, origen.get(), "fecha", Formato::fecha);
    enlazar_caja(&k, origen.get(), "k", Formato::numero);
    EXPECT_EQ(nombre.text(), "Muro con Aislamiento");
    EXPECT_EQ(fecha.text(), "01/03/2024");
    EXPECT_EQ(k.text(), "0,45");
    origen->siguiente();
    EXPECT_EQ(nombre.text(), "Muro d'obra");
    EXPECT_EQ(k.text(), "1,2");

    nombre.setText("Muro de carga");
    fecha.setText("5/6/2024");
    k.setText("2,5");
    EXPECT_EQ(origen->texto("nombre"), "Muro de carga");
    EXPECT_EQ(origen->texto("fecha"), "2024-06-05");
    EXPECT_DOUBLE_EQ(origen->valor("k").toDouble(), 2.5);
    EXPECT_EQ(nombre_guardado(2), "Muro d'obra");  // not written until saved

    // A number box holding no number keeps the row's value and blocks the save.
    k.setText("dos");
    EXPECT_DOUBLE_EQ(origen->valor("k").toDouble(), 2.5);
    EXPECT_EQ(origen->columnas_no_validas(), QStringList({"k"}));
    k.setText("");  // an empty number is no number at all
    EXPECT_TRUE(origen->valor("k").isNull());
    EXPECT_TRUE(origen->columnas_no_validas().isEmpty());

    // A change made by code to the row shows in the box.
    origen->establecer_valor("nombre", "Por código");
    EXPECT_EQ(nombre.text(), "Por código");

    // Binding again replaces the binding rather than adding a second one.
    enlazar_caja(&nombre, origen.get(), "fecha");
    EXPECT_EQ(nombre.text(), "2024-06-05");
    nombre.setText("x");
    EXPECT_EQ(origen->texto("nombre"), "Por código");
}

TEST_F(Enlace, DateBoxThatHoldsNoDateIsRefusedAndNotSaved) {
    QWidget ventana;
    auto* fecha = new QLineEdit(&ventana);
    auto* otra = new QLineEdit(&ventana);
    new QVBoxLayout(&ventana);
    ventana.layout()->addWidget(fecha);
    ventana.layout()->addWidget(otra);
    enlazar_caja(fecha, origen.get(), "fecha", Formato::fecha);
    ventana.show();
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));

    fecha->setFocus();
    fecha->setText("31/02/2024");
    EXPECT_EQ(origen->texto("fecha"), "2024-03-01");  // the row keeps its date
    EXPECT_THROW(origen->guardar(), bd::ErrorBd);

    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    otra->setFocus();
    EXPECT_EQ(guion.ultima().texto, "La fecha no es válida. Escríbala como dd/mm/aaaa.");
    EXPECT_TRUE(fecha->hasFocus());
    EXPECT_EQ(fecha->selectedText(), "01/03/2024");  // the date before, as every refusal

    // Checked before a save, alike.
    fecha->setText("mañana");
    guion.espera_mensaje();
    EXPECT_FALSE(validar_cajas(&ventana));
    EXPECT_EQ(guion.ultima().texto, "La fecha no es válida. Escríbala como dd/mm/aaaa.");
    EXPECT_TRUE(fecha->hasFocus());
    EXPECT_EQ(fecha->selectedText(), "01/03/2024");

    fecha->setText("28/02/2024");
    otra->setFocus();  // no message now
    EXPECT_TRUE(otra->hasFocus());
    EXPECT_TRUE(validar_cajas(&ventana));
    origen->guardar();
    EXPECT_EQ(bd::valor(datos(), "select fecha from Cosas where id = 1").toString(), "2024-02-28");
}

TEST_F(Enlace, NavigatorMovesTheRowAndIsDisabledWithoutRows) {
    Navegador nav;
    nav.enlazar(origen.get());
    auto boton = [&](const char* n) { return nav.findChild<QToolButton*>(n); };
    boton("ultima")->click();
    EXPECT_EQ(origen->fila_actual(), 2);
    boton("anterior")->click();
    EXPECT_EQ(origen->fila_actual(), 1);
    boton("primera")->click();
    EXPECT_EQ(origen->fila_actual(), 0);
    boton("siguiente")->click();
    EXPECT_EQ(origen->fila_actual(), 1);
    EXPECT_TRUE(boton("siguiente")->isEnabled());

    origen->establecer_consulta(datos(), "select * from Cosas where 0");
    origen->reconsultar();
    EXPECT_FALSE(boton("siguiente")->isEnabled());
    boton("siguiente")->click();
    EXPECT_FALSE(origen->hay_fila());
}

TEST_F(Enlace, GridCaptionsWidthsHiddenAndLockedColumns) {
    QTableView rejilla;
    enlazar_rejilla(&rejilla, origen.get(),
                    {{"Nº", 0, true, true},
                     {"Tipo", 2400, false, true},
                     {"Fecha", 1200, false, false, Formato::fecha},
                     {"U", 900, false, false, Formato::numero, 2}});
    origen->permitir_edicion(true);
    EXPECT_EQ(origen->headerData(1, Qt::Horizontal).toString(), "Tipo");
    EXPECT_EQ(rejilla.columnWidth(1), twips(2400));
    EXPECT_TRUE(rejilla.isColumnHidden(0));
    EXPECT_FALSE(origen->flags(origen->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(origen->flags(origen->index(0, 3)) & Qt::ItemIsEditable);
    EXPECT_FALSE(origen->setData(origen->index(0, 1), "no"));
    EXPECT_EQ(origen->valor(0, "nombre"), "Muro con Aislamiento");

    // Values shown as the column asks; edited as they are stored.
    EXPECT_EQ(origen->data(origen->index(0, 2)).toString(), "01/03/2024");
    EXPECT_EQ(origen->data(origen->index(1, 3)).toString(), "1,20");
    EXPECT_EQ(origen->data(origen->index(0, 2), Qt::EditRole).toString(), "2024-03-01");

    // Settings outlive a requery, also through a text that returns other columns.
    origen->establecer_consulta(datos(), "select nombre from Cosas");
    origen->reconsultar();
    origen->establecer_consulta(datos(), "select * from Cosas order by id");
    origen->reconsultar();
    EXPECT_EQ(rejilla.columnWidth(1), twips(2400));
    EXPECT_EQ(rejilla.columnWidth(3), twips(900));
    EXPECT_TRUE(rejilla.isColumnHidden(0));
    EXPECT_EQ(origen->headerData(2, Qt::Horizontal).toString(), "Fecha");
    // A grid asked to centre its cells draws them centred, number cells included.
    for (const bool centradas : {false, true}) {
        if (centradas) centrar_celdas(&rejilla);
        EXPECT_EQ(celdas_centradas(&rejilla), centradas);
        for (const int columna : {1, 3}) {
            if (columna == 3) celdas_de_numero(&rejilla, 3, [](const QString&) { return 1.0; }, {});
            QImage lienzo(300, 20, QImage::Format_RGB32);
            lienzo.fill(Qt::white);
            QPainter p(&lienzo);
            QStyleOptionViewItem o;
            o.rect = lienzo.rect();
            o.font = rejilla.font();
            o.palette = rejilla.palette();
            o.state = QStyle::State_Enabled;
            rejilla.itemDelegateForIndex(origen->index(1, columna))
                ->paint(&p, o, origen->index(1, columna));
            p.end();
            int primera = -1;  // first column of pixels with ink
            for (int x = 0; x < lienzo.width() && primera < 0; ++x)
                for (int y = 0; y < lienzo.height(); ++y)
                    if (qGray(lienzo.pixel(x, y)) < 128) {
                        primera = x;
                        break;
                    }
            ASSERT_GE(primera, 0);
            EXPECT_EQ(primera > 60, centradas) << columna << " " << primera;
        }
    }

    // Cells are typed as they are shown; a text that is no value leaves the cell alone.
    QAbstractItemDelegate* d = rejilla.itemDelegate();
    for (const auto& [columna, mostrado, tecleado, guardado] :
         std::vector<std::tuple<int, QString, QString, QVariant>>{
             {3, "0,45", "2,5", 2.5}, {2, "01/03/2024", "7/7/2024", "2024-07-07"}}) {
        const QModelIndex celda = origen->index(0, columna);
        std::unique_ptr<QWidget> editor(d->createEditor(rejilla.viewport(), {}, celda));
        auto* caja = qobject_cast<QLineEdit*>(editor.get());
        ASSERT_TRUE(caja);
        d->setEditorData(caja, celda);
        EXPECT_EQ(caja->text(), mostrado);
        caja->setText(tecleado);
        d->setModelData(caja, origen.get(), celda);
        EXPECT_EQ(origen->data(celda, Qt::EditRole), guardado);
        caja->setText("mucho");
        d->setModelData(caja, origen.get(), celda);
        EXPECT_EQ(origen->data(celda, Qt::EditRole), guardado);
    }
    origen->descartar();

    // The selected line is the current row, both ways; a cell picked on another line stays
    // the current cell.
    rejilla.setCurrentIndex(origen->index(1, 3));
    EXPECT_EQ(origen->fila_actual(), 1);
    EXPECT_EQ(rejilla.currentIndex(), origen->index(1, 3));
    rejilla.selectRow(2);
    EXPECT_EQ(origen->fila_actual(), 2);
    origen->primera();
    EXPECT_EQ(rejilla.currentIndex().row(), 0);
    // A cell chosen in another row stays the current cell, so a key typed goes to it.
    rejilla.setCurrentIndex(origen->index(1, 3));
    EXPECT_EQ(origen->fila_actual(), 1);
    EXPECT_EQ(rejilla.currentIndex(), origen->index(1, 3));
}

// Tab is no walk through every cell: it goes on to the window's next control, and
// Shift+Tab comes back to the grid.
TEST_F(Enlace, TabLeavesABoundGridForTheNextControl) {
    QWidget ventana;
    auto* antes = new QLineEdit(&ventana);
    auto* rejilla = new QTableView(&ventana);
    auto* despues = new QLineEdit(&ventana);
    auto* capas = new QVBoxLayout(&ventana);
    for (QWidget* w : std::initializer_list<QWidget*>{antes, rejilla, despues}) capas->addWidget(w);
    enlazar_rejilla(rejilla, origen.get(), {{"Nº", 600}, {"Tipo", 2400}, {"Fecha", 1200}});
    ventana.show();
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    rejilla->setFocus(Qt::TabFocusReason);
    rejilla->setCurrentIndex(origen->index(0, 0));
    QTest::keyClick(rejilla, Qt::Key_Tab);
    EXPECT_TRUE(despues->hasFocus());
    QTest::keyClick(despues, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(rejilla->hasFocus());
    QTest::keyClick(rejilla, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(antes->hasFocus());
    // The arrows still go from cell to cell.
    rejilla->setFocus(Qt::TabFocusReason);
    QTest::keyClick(rejilla, Qt::Key_Down);
    EXPECT_EQ(rejilla->currentIndex().row(), 1);
    EXPECT_TRUE(rejilla->hasFocus());
    // Its selected row is drawn alike either way: the grid's frame tells it has the keys.
    const auto marco = [rejilla] {
        const QImage i = rejilla->grab().toImage();
        return i.copy(0, 0, i.width(), 2);
    };
    const QImage con_foco = marco();
    despues->setFocus(Qt::TabFocusReason);
    EXPECT_NE(marco(), con_foco);
}

TEST_F(Enlace, ListAndComboBoundToAColumn) {
    QListView lista;
    enlazar_lista(&lista, origen.get(), "nombre");
    EXPECT_EQ(lista.modelColumn(), 1);
    EXPECT_EQ(lista.currentIndex().data().toString(), "Muro con Aislamiento");
    lista.setCurrentIndex(origen->index(2, 1));
    EXPECT_EQ(origen->texto("nombre"), "Tabique");
    origen->primera();
    EXPECT_EQ(lista.currentIndex().row(), 0);

    // A combo whose choice is the list's current row.
    QComboBox elegir;
    enlazar_combo(&elegir, origen.get(), "nombre");
    EXPECT_EQ(elegir.count(), 3);
    elegir.setCurrentIndex(1);
    EXPECT_EQ(origen->fila_actual(), 1);

    // A combo that stores the chosen name into another source's row.
    bd::ejecutar(datos(), "create table Salas (sala text primary key, tipo text)");
    bd::ejecutar(datos(), "insert into Salas values ('Salón', 'Tabique'), ('Baño', 'nadie')");
    OrigenDatos salas;
    salas.establecer_consulta(datos(), "select * from Salas order by sala");
    salas.establecer_tabla("Salas", {"sala"});
    salas.reconsultar();
    QComboBox tipo;
    enlazar_combo(&tipo, origen.get(), "nombre", &salas, "tipo");
    EXPECT_EQ(tipo.currentIndex(), -1);  // "nadie" is not in the list
    salas.siguiente();
    EXPECT_EQ(tipo.currentText(), "Tabique");
    tipo.setCurrentIndex(0);  // a change by code writes nothing
    EXPECT_EQ(salas.texto("tipo"), "Tabique");
    Q_EMIT tipo.textActivated("Muro d'obra");  // what the user picks
    EXPECT_EQ(salas.texto("tipo"), "Muro d'obra");
    salas.guardar();
    EXPECT_EQ(bd::valor(datos(), "select tipo from Salas where sala = 'Salón'").toString(),
              "Muro d'obra");
    origen->reconsultar();  // requerying the names keeps the stored choice on show
    EXPECT_EQ(tipo.currentText(), "Muro d'obra");
}

// A box that refuses its value keeps the user: the click or the Enter that moved the focus
// does nothing, whatever control it was on, also when the message has taken the focus
// away meanwhile, as a real message box does until the window is active again. Once told,
// the next click acts.
TEST(RechazoAlSalir, TheClickOrEnterThatLeftARefusedBoxDoesNothing) {
    QWidget w;
    auto* caja = new QLineEdit(&w);
    auto* boton = new QPushButton(QStringLiteral("Siguiente Paso"), &w);
    auto* herramienta = new QToolButton(&w);
    auto* casilla = new QCheckBox(&w);
    auto* por_defecto = new QPushButton(&w);
    auto* vbox = new QVBoxLayout(&w);
    for (QWidget* c : std::initializer_list<QWidget*>{caja, boton, herramienta, casilla, por_defecto})
        vbox->addWidget(c);
    for (QWidget* c : std::initializer_list<QWidget*>{boton, herramienta, casilla, por_defecto})
        c->setFocusPolicy(Qt::StrongFocus);
    std::map<QAbstractButton*, int> pulsados;
    for (QAbstractButton* b :
         std::initializer_list<QAbstractButton*>{boton, herramienta, casilla, por_defecto})
        QObject::connect(b, &QAbstractButton::clicked, [&pulsados, b] { ++pulsados[b]; });
    bool foco_tarde = false;  // the focus comes back only after the message, as on a screen
    al_perder_foco(caja, [&] {
        if (caja->text() != "-5") return false;
        if (!foco_tarde) return rechazar_valor(caja, "El valor de «Altura» debe estar entre 1 y 10 m.");
        mensaje("El valor de «Altura» debe estar entre 1 y 10 m.", Icono::exclamacion);
        QTimer::singleShot(0, caja, [caja] { devolver_foco(caja); });
        return true;
    });
    mostrar_ventana_hija(&w, 4000, 4000);
    teclas_intro(&w, por_defecto);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    const auto rechazado = [&](const std::function<void()>& accion, const char* que) {
        SCOPED_TRACE(que);
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        caja->setFocus(Qt::OtherFocusReason);
        caja->setText("-5");
        pulsados.clear();
        accion();
        QTest::qWait(1);
        EXPECT_EQ(guion.mostradas().size(), 1u);
        EXPECT_TRUE(pulsados.empty());
        EXPECT_FALSE(casilla->isChecked());
        EXPECT_EQ(QApplication::focusWidget(), caja);
    };
    for (const bool tarde : {false, true}) {
        foco_tarde = tarde;
        SCOPED_TRACE(tarde ? "focus back late" : "focus back at once");
        rechazado([&] { QTest::mouseClick(boton, Qt::LeftButton); }, "push button");
        rechazado([&] { QTest::mouseClick(herramienta, Qt::LeftButton); }, "tool button");
        rechazado([&] { QTest::mouseClick(casilla, Qt::LeftButton); }, "check box");
        rechazado([&] { QTest::keyClick(caja, Qt::Key_Return); }, "Enter");
    }

    // A value taken: the same click and Enter act.
    prueba::DialogosGuion guion;
    caja->setFocus(Qt::OtherFocusReason);
    caja->setText("2,5");
    pulsados.clear();
    QTest::mouseClick(boton, Qt::LeftButton);
    caja->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_EQ(pulsados, (std::map<QAbstractButton*, int>{{boton, 1}, {por_defecto, 1}}));
}

// The refused text comes back selected, so that typing replaces it, also when the window
// gets the focus back only once the message box has gone, as on a screen.
TEST(RechazoAlSalir, TheRefusedTextComesBackSelected) {
    QWidget w;
    auto* caja = new QLineEdit(&w);
    auto* boton = new QPushButton(QStringLiteral("..."), &w);
    auto* vbox = new QVBoxLayout(&w);
    vbox->addWidget(caja);
    vbox->addWidget(boton);
    QWidget caja_mensaje;  // takes the focus away as a message box does
    al_perder_foco(caja, [&] {
        if (!caja->text().isEmpty()) return false;
        caja->setText("0");
        caja_mensaje.show();
        caja_mensaje.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&caja_mensaje));
        devolver_foco(caja);
        caja_mensaje.hide();
        return true;
    });
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    caja->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(boton, Qt::LeftButton);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::qWait(1);
    EXPECT_EQ(QApplication::focusWidget(), caja);
    EXPECT_EQ(caja->selectedText(), "0");
    QTest::keyClicks(caja, "TMP9");
    EXPECT_EQ(caja->text(), "TMP9");
}

// A number cell that refuses what was typed: the click that left it does nothing and the
// grid takes the focus back on that cell, its value as before.
TEST(RechazoAlSalir, ARefusedGridCellKeepsTheUserAtIt) {
    QWidget w;
    auto* rejilla = new QTableWidget(2, 1, &w);
    rejilla->setItem(0, 0, new QTableWidgetItem(QStringLiteral("3")));
    rejilla->setItem(1, 0, new QTableWidgetItem(QStringLiteral("4")));
    auto* boton = new QPushButton(QStringLiteral("Vista previa"), &w);
    boton->setFocusPolicy(Qt::StrongFocus);
    auto* vbox = new QVBoxLayout(&w);
    vbox->addWidget(rejilla);
    vbox->addWidget(boton);
    int pulsado = 0;
    QObject::connect(boton, &QAbstractButton::clicked, [&] { ++pulsado; });
    int rechazos = 0;
    celdas_de_numero(
        rejilla, 0,
        [](const QString& t) -> std::optional<double> {
            const double v = t.toDouble();
            if (v < 1) return std::nullopt;
            return v;
        },
        [&] { ++rechazos; });
    mostrar_ventana_hija(&w, 4000, 4000);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    rejilla->setCurrentCell(0, 0);
    rejilla->setFocus(Qt::OtherFocusReason);
    rejilla->edit(rejilla->model()->index(0, 0));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->setText("-7");
    QTest::mouseClick(boton, Qt::LeftButton);
    QTest::qWait(1);
    EXPECT_EQ(rechazos, 1);
    EXPECT_EQ(pulsado, 0);
    EXPECT_EQ(rejilla->item(0, 0)->text(), "3");
    EXPECT_EQ(QApplication::focusWidget(), rejilla);
    EXPECT_EQ(rejilla->currentRow(), 0);
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_EQ(pulsado, 1);
}

// The grid cell's refusal is one piece for every grid: told once the editor has closed,
// with the refused cell current and the grid holding the focus, so that the next key edits
// that cell. Leaving for the window's frame (its close box) or for another window drops
// the typed text without a word and stops nothing: the close box works at the first click.
TEST(RechazoAlSalir, AGridCellRefusesWithinItsWindowAndLetsTheUserLeave) {
    prueba::VentanaPrincipal principal;
    auto* w = new QWidget;
    auto* rejilla = new QTableWidget(2, 1, w);
    rejilla->setItem(0, 0, new QTableWidgetItem(QStringLiteral("3")));
    rejilla->setItem(1, 0, new QTableWidgetItem(QStringLiteral("4")));
    auto* vbox = new QVBoxLayout(w);
    vbox->addWidget(rejilla);
    QList<int> rechazos;  // the current row as each refusal is told
    celdas_de_numero(
        rejilla, 0,
        [](const QString& t) -> std::optional<double> {
            const double v = t.toDouble();
            if (v < 1) return std::nullopt;
            return v;
        },
        [&] {
            rechazos << rejilla->currentRow();
            EXPECT_EQ(QApplication::focusWidget(), rejilla);
        });
    QMdiSubWindow* marco = mostrar_ventana_hija(w, 4000, 4000);
    ASSERT_TRUE(marco);
    QWidget otra;
    otra.resize(200, 100);
    auto* otra_caja = new QLineEdit(&otra);
    otra.show();
    principal.area()->setActiveSubWindow(marco);
    marco->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(marco));

    const auto teclear = [&](int fila, const QString& texto) -> QLineEdit* {
        rejilla->setCurrentCell(fila, 0);
        rejilla->setFocus(Qt::OtherFocusReason);
        rejilla->edit(rejilla->model()->index(fila, 0));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (editor) editor->setText(texto);
        return editor;
    };
    const auto asentar = [] {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    };
    // Enter in the cell: told, the cell current, the next key edits it.
    QLineEdit* editor = teclear(1, "0");
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    asentar();
    EXPECT_EQ(rechazos, QList<int>{1});
    EXPECT_EQ(rejilla->item(1, 0)->text(), "4");
    EXPECT_EQ(rejilla->currentRow(), 1);
    EXPECT_EQ(QApplication::focusWidget(), rejilla);

    // Another window: nothing said, nothing stopped.
    const unsigned long anuladas = acciones_anuladas();
    rechazos.clear();
    ASSERT_TRUE(teclear(0, "-1"));
    otra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otra));
    otra_caja->setFocus(Qt::MouseFocusReason);
    asentar();
    EXPECT_TRUE(rechazos.isEmpty());
    EXPECT_EQ(acciones_anuladas(), anuladas);
    EXPECT_EQ(rejilla->item(0, 0)->text(), "3");

    // The close box: the window closes at the first click.
    QPointer<QMdiSubWindow> vivo(marco);
    principal.area()->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(principal.area()->window()));
    principal.area()->setActiveSubWindow(marco);
    ASSERT_TRUE(teclear(0, "-1"));
    prueba::pulsar_cierre(marco);
    asentar();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(rechazos.isEmpty());
    EXPECT_EQ(acciones_anuladas(), anuladas);
    EXPECT_TRUE(!vivo || !vivo->isVisible());
}

// Enter in a box runs the box's own check first, also in a window where Enter presses no
// default button: a refused value is told at once and the key goes no further; an
// accepted one lets Enter go on to the window.
TEST(RechazoAlSalir, EnterInABoxRunsItsCheckFirst) {
    QWidget w;
    auto* caja = new QLineEdit(&w);
    auto* otra = new QLineEdit(&w);
    auto* vbox = new QVBoxLayout(&w);
    vbox->addWidget(caja);
    vbox->addWidget(otra);
    int comprobaciones = 0;
    caja->setText("21");
    recordar_valor_anterior(caja);
    al_perder_foco(caja, [&] {
        ++comprobaciones;
        if (caja->text() != "-50") return false;
        return rechazar_valor(caja, "El valor de «Impuesto Repercutido» debe estar entre 0 y 100 %.");
    });
    int intros_en_la_ventana = 0;
    struct Contador final : QObject {
        int* n;
        explicit Contador(int* c) : n(c) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress) ++*n;
            return false;
        }
    } contador(&intros_en_la_ventana);
    w.installEventFilter(&contador);
    mostrar_ventana_hija(&w, 4000, 4000);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    caja->setFocus(Qt::OtherFocusReason);
    {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        caja->setText("-50");
        QTest::keyClick(caja, Qt::Key_Return);
        EXPECT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto,
                  "El valor de «Impuesto Repercutido» debe estar entre 0 y 100 %.");
        EXPECT_EQ(caja->text(), "21");
        EXPECT_EQ(intros_en_la_ventana, 0);
        EXPECT_EQ(QApplication::focusWidget(), caja);
    }
    prueba::DialogosGuion guion;
    comprobaciones = 0;
    caja->setText("10");
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_EQ(comprobaciones, 1);
    EXPECT_EQ(intros_en_la_ventana, 1);
    EXPECT_TRUE(guion.mostradas().empty());
}

}  // namespace
}  // namespace calvidro::enlace
