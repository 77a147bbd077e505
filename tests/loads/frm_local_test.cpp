#include "loads/frm_local.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <memory>
#include <utility>
#include <vector>

#include "app/mdi.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/estado.h"
#include "loads/entrada_locales.h"
#include "loads/frm_elegircalculocargas.h"
#include "plataforma/caja_numero.h"
#include "plataforma/numeros.h"
#include "plataforma/ventanas.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"

// Readable texts in failure messages.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

const QString kMuebles =
    "La superficie amueblada debe ser inferior a la superficie total del local.";
const QString kTemperatura = "La temperatura ambiente debe estar estre 18º y 26º";
const QString kResistencia =
    "Según la norma UNE 1264, la resistividad del pavimento no puede ser superior a 0.15 m²K/W";

class FrmLocal : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        proyecto("P-1");
        estado().num_proyecto_actual = "P-1";
    }
    void TearDown() override {
        cerrar();
        ConBaseDeDatos::TearDown();
    }

    void proyecto(const QString& num) {
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, tipoproyecto) values (?, 'PSR')",
                     {num});
    }
    void guardar(long long id, long long planta, long long local, const QString& nombre,
                 const QString& tipo = "Salón", const QString& num = "P-1") {
        Local l;
        l.num_proyecto = num;
        l.id_local = id;
        l.planta = planta;
        l.local = local;
        l.denominacion = nombre;
        l.tipo_local = tipo;
        l.temp_interior = 20;
        l.superficie = 12;
        l.altura = 2.5;
        l.sup_muebles = 0;
        l.pavimento = "Parquet 20mm";
        l.r_pavimento = 0.1;
        ASSERT_EQ(guardar_local(datos(), l), "");
    }
    QString defecto(const char* columna) {
        return bd::valor(datos(), QStringLiteral("select %1 from Datospordefecto where id = 1")
                                      .arg(QLatin1String(columna)))
            .toString();
    }
    long long cuenta(const QString& sql, const QVariantList& valores = {}) {
        return bd::valor(datos(), sql, valores).toLongLong();
    }
    long long locales() { return cuenta("select count(*) from Locales"); }

    // Opens the window as the project-data window does, active so that the focus moves
    // as it does for the user.
    frm_local* abrir() {
        EXPECT_TRUE(abrir_frm_local());
        w = frm_local_abierta();
        if (w) {
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }
    void cerrar() {
        delete frm_local_abierta();
        delete frm_elegircalculocargas_abierta();  // "Siguiente Paso" opens it
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = nullptr;
    }

    // Types into a box and leaves it for the name box, as with the Tab key.
    void escribir(QLineEdit* caja, const QString& texto, QWidget* siguiente = nullptr) {
        caja->setFocus(Qt::OtherFocusReason);
        caja->setText(texto);
        (siguiente ? siguiente : w->txt_denominacion)->setFocus(Qt::TabFocusReason);
    }
    // Picks an entry of a list as the user does.
    static void elegir(QComboBox* lista, const QString& texto) {
        const int i = lista->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        lista->setCurrentIndex(i);
        Q_EMIT lista->activated(i);
        Q_EMIT lista->textActivated(texto);
    }
    // Chooses a room in the grid by its line, and lets the window settle the move.
    void elegir_fila(int fila) {
        w->data_locales->selectRow(fila);
        QCoreApplication::processEvents();
    }
    int fila_de(const QString& nombre) { return w->ado_local->buscar("denominacion", nombre); }
    // "Siguiente Paso" clicked with the mouse: the project goes on with its `guardados`
    // rooms, and the method chooser takes the window's place.
    void siguiente_con(long long guardados) {
        QTest::mouseClick(w->cmd_sgte, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(locales(), guardados);
        EXPECT_EQ(frm_local_abierta(), nullptr);
        EXPECT_NE(frm_elegircalculocargas_abierta(), nullptr);
        w = nullptr;
    }
    QWidget* foco() const { return QApplication::focusWidget(); }

    frm_local* w = nullptr;
};

TEST_F(FrmLocal, NoProjectOpenNoWindow) {
    estado().num_proyecto_actual.clear();
    EXPECT_FALSE(abrir_frm_local());
    EXPECT_EQ(frm_local_abierta(), nullptr);
}

TEST_F(FrmLocal, ANewProjectOpensOnOneNewRoomWithTheDefaults) {
    // The key continues after every project's rooms: 1 on an empty table.
    const struct {
        long long otro;  // id of another project's room, 0 for none
        QString id;
    } casos[] = {{0, "1"}, {7, "8"}};
    proyecto("OTRO");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id.toStdString());
        if (c.otro) guardar(c.otro, 0, 1, "Estar", "Salón", "OTRO");
        ASSERT_TRUE(abrir());
        EXPECT_EQ(w->windowTitle(), "Introducción de locales para el cálculo");
        EXPECT_EQ(w->ado_local->num_filas(), 1);
        EXPECT_TRUE(w->ado_local->es_nueva(0));
        EXPECT_EQ(w->txt_idlocal->text(), c.id);
        EXPECT_EQ(w->txt_nproyecto->text(), "P-1");
        EXPECT_EQ(w->txt_planta->text(), "0");
        EXPECT_EQ(w->txt_local->text(), "1");
        EXPECT_EQ(w->txt_denominacion->text(), "");
        EXPECT_EQ(w->txt_altura->text(), "2,5");
        EXPECT_EQ(w->txt_superficie->text(), "0");
        EXPECT_EQ(w->txt_supmuebles->text(), "0");
        EXPECT_EQ(w->txt_volumen->text(), "0");
        // The first type of the list, its temperature, and the covering of its group.
        EXPECT_EQ(w->cmb_tipologias->currentText(), "Aseo");
        EXPECT_EQ(w->cmb_tipologias->itemText(0), "Aseo");
        EXPECT_EQ(w->txt_tipologia->text(), "Aseo");
        EXPECT_EQ(w->txt_temp_interior->text(), "24");
        EXPECT_EQ(w->cmb_tipo_pavimento->currentText(), defecto("pav_salones_pd"));
        EXPECT_EQ(w->txt_tipo_pavimento->text(), "Parquet 20mm");
        EXPECT_EQ(w->txt_r_pavimento->text(), "0,1");
        EXPECT_EQ(w->txt_wc->text(), "0");
        EXPECT_EQ(foco(), w->txt_planta);
        EXPECT_TRUE(w->cmd_nuevotipolocal->isEnabled());
        EXPECT_EQ(w->cmd_nuevotipolocal->toolTip(), "Ver Tipos de Local");
        EXPECT_EQ(cuenta("select count(*) from Locales where num_proyecto = 'P-1'"), 0);
        cerrar();
    }
    EXPECT_EQ(cuenta("select count(*) from Locales where num_proyecto = 'P-1'"), 0);
}

TEST_F(FrmLocal, AStoredProjectOpensOnItsFirstRoomAsStoredAndListsItsRooms) {
    guardar(5, 1, 1, "Dormitorio 1", "Dormitorio");
    guardar(3, 0, 1, "Estar");
    bd::ejecutar(datos(),
                 "update Locales set temp_interior = 21, pavimento = 'Moqueta 6mm', "
                 "r_pavimento = 0.1 where id_local = 3");
    ASSERT_TRUE(abrir());
    EXPECT_EQ(w->txt_idlocal->text(), "3");
    EXPECT_EQ(w->txt_denominacion->text(), "Estar");
    EXPECT_EQ(w->txt_temp_interior->text(), "21");  // not the type's 20
    EXPECT_EQ(w->cmb_tipologias->currentText(), "Salón");
    EXPECT_EQ(w->cmb_tipo_pavimento->currentText(), "Moqueta 6mm");
    EXPECT_EQ(w->txt_superficie->text(), "12");
    EXPECT_FALSE(w->ado_local->hay_cambios());

    QTableView* g = w->data_locales;
    ASSERT_EQ(g->model()->rowCount(), 2);
    const struct {
        QString titulo;
        int ancho;
        bool bloqueada;
        QString primera_fila;
    } esperadas[] = {
        {"P", 400, false, "0"},  {"L", 400, false, "1"},  {"Denom.", 2100, false, "Estar"},
        {"Tª", 500, true, "21"}, {"m2", 700, true, "12"}, {"R Pav.", 700, true, "0,1"},
    };
    std::vector<int> visibles;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (!g->isColumnHidden(c)) visibles.push_back(c);
    ASSERT_EQ(visibles.size(), std::size(esperadas));
    for (size_t i = 0; i < visibles.size(); ++i) {
        const int c = visibles[i];
        SCOPED_TRACE(esperadas[i].titulo.toStdString());
        EXPECT_EQ(g->model()->headerData(c, Qt::Horizontal).toString(), esperadas[i].titulo);
        EXPECT_EQ(g->columnWidth(c), twips(esperadas[i].ancho));
        EXPECT_EQ(w->ado_local->columna_bloqueada(c), esperadas[i].bloqueada);
        EXPECT_EQ(g->model()->index(0, c).data().toString(), esperadas[i].primera_fila);
    }
    EXPECT_EQ(g->model()->columnCount(), 25);
}

TEST_F(FrmLocal, FieldChecksAndTheirMessages) {
    ASSERT_TRUE(abrir());
    const QString negativa = "La superficie amueblada no puede ser negativa.";
    struct Caso {
        QLineEdit* caja;
        QString texto;
        QString mensaje;  // empty: none
        bool rechazado;
        QString queda;   // the box afterwards
        QString valido;  // typed afterwards so that the focus may move on
    };
    const QString area = "El valor de «Superficie del local» debe estar entre 0,01 y 100.000 m².";
    const QString entero_local = "El valor de «Local» debe ser un número entero entre 0 y 999.999.";
    // A refused value names the field and what it takes, and the value before it comes
    // back, selected in its box.
    const std::vector<Caso> casos = {
        {w->txt_superficie, "0", area, true, "20", "20"},
        {w->txt_superficie, "-3", area, true, "20", "20"},
        {w->txt_superficie, "mucha", area, true, "20", "20"},
        {w->txt_superficie, "20", "", false, "20", "20"},
        {w->txt_supmuebles, "20", kMuebles, true, "0", "0"},
        {w->txt_supmuebles, "25", kMuebles, true, "0", "0"},
        {w->txt_supmuebles, "-2", negativa, true, "0", "0"},
        {w->txt_supmuebles, "0", "", false, "0", "0"},
        {w->txt_supmuebles, "19,9", "", false, "19,9", "0"},
        {w->txt_temp_interior, "18", "", false, "18", "20"},
        {w->txt_temp_interior, "26", "", false, "26", "20"},
        {w->txt_temp_interior, "17,9", kTemperatura, true, "20", "20"},
        {w->txt_temp_interior, "26,1", kTemperatura, true, "20", "20"},
        {w->txt_temp_interior, "templado", kTemperatura, true, "20", "20"},
        {w->txt_r_pavimento, "0", "", false, "0", "0,1"},
        {w->txt_r_pavimento, "0,15", "", false, "0,15", "0,1"},
        {w->txt_r_pavimento, "0,151", kResistencia, true, "0,1", "0,1"},
        {w->txt_r_pavimento, "-0,01", kResistencia, true, "0,1", "0,1"},
        {w->txt_local, "dos", entero_local, true, "1", "1"},
        {w->txt_local, "2,5", entero_local, true, "1", "1"},
        {w->txt_local, "2", "", false, "2", "1"},
        // Beyond what a building holds.
        {w->txt_superficie, "1e200", area, true, "20", "20"},
        {w->txt_altura, "0", "El valor de «Altura del local» debe estar entre 0,5 y 50 m.", true,
         "2,5", "2,5"},
        {w->txt_altura, "alta", "El valor de «Altura del local» debe estar entre 0,5 y 50 m.", true,
         "2,5", "2,5"},
        {w->txt_planta, "1e9", "El valor de «Planta» debe estar entre -20 y 200.", true, "0", "0"},
        {w->txt_planta, "baja", "El valor de «Planta» debe ser un número entero entre -20 y 200.",
         true, "0", "0"},
        {w->txt_local, "1000000", "El valor de «Local» debe estar entre 0 y 999.999.", true, "1",
         "1"},
    };
    // A room with a name of its own: no longer the blank one offered, whose boxes check
    // nothing.
    w->txt_denominacion->setText("Estar");
    w->txt_superficie->setText("20");
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.caja->objectName() + " " + c.texto).toStdString());
        prueba::DialogosGuion guion;
        if (!c.mensaje.isEmpty()) guion.espera_mensaje();
        escribir(c.caja, c.texto);
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(guion.mostradas().empty());
        } else {
            ASSERT_EQ(guion.mostradas().size(), 1u);
            EXPECT_EQ(guion.ultima().texto, c.mensaje);
            EXPECT_EQ(guion.ultima().titulo, "Advertencia");
            EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        }
        EXPECT_EQ(c.caja->text(), c.queda);
        EXPECT_EQ(foco() == c.caja, c.rechazado);
        if (c.rechazado) {
            EXPECT_EQ(c.caja->selectedText(), c.queda);
        }
        c.caja->setText(c.valido);
        w->txt_denominacion->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(foco(), w->txt_denominacion);
    }
}

TEST_F(FrmLocal, AreaGivesSidesAndVolumeAndTheFurnishedPartFollowsIt) {
    ASSERT_TRUE(abrir());
    escribir(w->txt_superficie, "20");
    EXPECT_EQ(w->txt_largo->text(), "4,47");
    EXPECT_EQ(w->txt_ancho->text(), "4,47");
    EXPECT_EQ(w->txt_volumen->text(), "50");
    escribir(w->txt_altura, "3");
    EXPECT_EQ(w->txt_volumen->text(), "60");
    escribir(w->txt_altura, "2,5");
    EXPECT_EQ(w->txt_volumen->text(), "50");

    // A smaller area takes back a furnished part that no longer fits.
    escribir(w->txt_supmuebles, "10");
    EXPECT_EQ(w->txt_supmuebles->text(), "10");
    {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        escribir(w->txt_superficie, "8", w->txt_altura);
        EXPECT_EQ(guion.ultima().texto, mensaje_muebles_a_cero(8));
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    }
    EXPECT_EQ(w->txt_supmuebles->text(), "0");
    EXPECT_EQ(foco(), w->txt_supmuebles);
    EXPECT_EQ(w->txt_volumen->text(), "20");

    {
        // A height that is no number is refused naming the field; the height before comes
        // back and keeps the focus.
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        escribir(w->txt_altura, "alta");
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto,
                  "El valor de «Altura del local» debe estar entre 0,5 y 50 m.");
        EXPECT_EQ(foco(), w->txt_altura);
        EXPECT_EQ(w->txt_altura->text(), "2,5");
    }
    w->txt_planta->setFocus(Qt::TabFocusReason);

    // What reaches the table.
    w->txt_denominacion->setText("Estar");
    w->cmd_nuevo->click();
    const auto f = bd::primera_fila(datos(), "select * from Locales where id_local = 1");
    ASSERT_TRUE(f);
    EXPECT_DOUBLE_EQ(f->value("superficie").toDouble(), 8);
    EXPECT_DOUBLE_EQ(f->value("volumen").toDouble(), 20);
    EXPECT_DOUBLE_EQ(f->value("largo").toDouble(), 2.83);
    EXPECT_DOUBLE_EQ(f->value("sup_muebles").toDouble(), 0);
}

// A smaller area of a stored room leaves its furnished part too large: the part is set to 0,
// the user is told so and kept at "Superficie amueblada", and the click or Enter that left
// the area does nothing; the room stays stored as it was until a part that fits is typed.
TEST_F(FrmLocal, AreaBelowTheFurnishedPartStopsTheActionThatLeftIt) {
    QWidget* sgte = nullptr;
    const struct {
        const char* accion;
        std::function<void()> hacer;
    } acciones[] = {
        {"Crear Nuevo Local", [&] { QTest::mouseClick(w->cmd_nuevo, Qt::LeftButton); }},
        {"Siguiente Paso", [&] { QTest::mouseClick(sgte, Qt::LeftButton); }},
        {"Return", [&] { QTest::keyClick(w->txt_superficie, Qt::Key_Return); }},
    };
    for (const auto& a : acciones) {
        SCOPED_TRACE(a.accion);
        bd::ejecutar(datos(), "delete from Locales");
        guardar(1, 0, 1, "Estar");
        bd::ejecutar(datos(), "update Locales set superficie = 30, sup_muebles = 15");
        ASSERT_TRUE(abrir());
        sgte = w->cmd_sgte;
        ASSERT_EQ(w->txt_supmuebles->text(), "15");
        prueba::DialogosGuion guion;
        QString detras;  // the furnished part while the message is read
        guion.espera_mensaje([&] { detras = w->txt_supmuebles->text(); });
        w->txt_superficie->setFocus(Qt::OtherFocusReason);
        w->txt_superficie->setText("10");
        a.hacer();
        EXPECT_EQ(detras, "0");
        QCoreApplication::processEvents();
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto,
                  "La superficie amueblada debe ser inferior a la superficie total del local. "
                  "Se ha puesto a 0: indique en «Superficie amueblada» la parte amueblada, "
                  "menor que 10 m².");
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        ASSERT_EQ(frm_local_abierta(), w);
        EXPECT_EQ(frm_elegircalculocargas_abierta(), nullptr);
        EXPECT_EQ(foco(), w->txt_supmuebles);
        EXPECT_EQ(w->txt_supmuebles->selectedText(), "0");
        EXPECT_EQ(w->ado_local->num_filas(), 1);
        EXPECT_EQ(cuenta("select superficie * 100 + sup_muebles from Locales"), 3015);

        // The part that fits, and the same action goes on.
        w->txt_supmuebles->setText("4");
        QTest::mouseClick(w->cmd_nuevo, Qt::LeftButton);
        EXPECT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(cuenta("select superficie * 100 + sup_muebles from Locales"), 1004);
        EXPECT_EQ(w->ado_local->num_filas(), 2);
        cerrar();
    }
}

// Every delivered room type and covering, and every caption, shows whole: none is cut
// short by its list or its label.
TEST_F(FrmLocal, CataloguesNamesAndCaptionsShowWhole) {
    ASSERT_TRUE(abrir());
    for (QComboBox* lista : {w->cmb_tipologias, w->cmb_tipo_pavimento}) {
        QStyleOptionComboBox opcion;
        opcion.initFrom(lista);
        opcion.frame = lista->hasFrame();
        const int sitio =
            lista->style()
                ->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, lista)
                .width();
        ASSERT_GT(lista->count(), 10);
        for (int i = 0; i < lista->count(); ++i)
            EXPECT_LE(lista->fontMetrics().horizontalAdvance(lista->itemText(i)), sitio)
                << lista->objectName().toStdString() << ": " << lista->itemText(i).toStdString();
    }
    for (QLabel* rotulo : w->fra_local->findChildren<QLabel*>()) {
        if (rotulo->text().isEmpty()) continue;
        EXPECT_LE(rotulo->fontMetrics().horizontalAdvance(rotulo->text()), rotulo->width())
            << rotulo->text().toStdString();
    }
    for (QWidget* caja : w->fra_local->findChildren<QWidget*>()) {
        if (!caja->isVisibleTo(w)) continue;
        EXPECT_TRUE(w->fra_local->rect().contains(caja->geometry()))
            << caja->objectName().toStdString();
    }
    EXPECT_LE(w->fra_local->geometry().right(), w->fra_listado->geometry().left());
    EXPECT_LE(w->fra_listado->geometry().right(), twips(frm_local::ancho_twips));
}

TEST_F(FrmLocal, ChoosingATypeOrACoveringBringsItsValues) {
    ASSERT_TRUE(abrir());
    elegir(w->cmb_tipologias, "Dormitorio");
    EXPECT_EQ(w->txt_tipologia->text(), "Dormitorio");
    EXPECT_EQ(w->txt_temp_interior->text(), "20");
    EXPECT_EQ(w->cmb_tipo_pavimento->currentText(), defecto("pav_dormitorios_pd"));
    EXPECT_EQ(w->txt_r_pavimento->text(),
              numero_es(*resistencia_pavimento(datos(), defecto("pav_dormitorios_pd"))));
    EXPECT_EQ(w->txt_wc->text(), "0");

    elegir(w->cmb_tipologias, "Baño");
    EXPECT_EQ(w->txt_temp_interior->text(), "24");
    EXPECT_EQ(w->txt_tipo_pavimento->text(), defecto("pav_cocinas_pd"));
    EXPECT_EQ(w->txt_wc->text(), "1");
    EXPECT_TRUE(w->chk_wc->isChecked());
    EXPECT_EQ(w->ado_local->texto("tipo_local"), "Baño");

    elegir(w->cmb_tipologias, "Pasillo");
    EXPECT_EQ(w->txt_temp_interior->text(), "18");
    EXPECT_EQ(w->txt_tipo_pavimento->text(), defecto("pav_salones_pd"));
    EXPECT_FALSE(w->chk_wc->isChecked());

    elegir(w->cmb_tipo_pavimento, "Moqueta 9mm");
    EXPECT_EQ(w->txt_tipo_pavimento->text(), "Moqueta 9mm");
    EXPECT_EQ(w->txt_r_pavimento->text(), "0,15");
    EXPECT_EQ(w->ado_local->valor("r_pavimento").toDouble(), 0.15);
}

TEST_F(FrmLocal, CreatingTheNextRoomStoresTheOneShown) {
    ASSERT_TRUE(abrir());
    {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        w->cmd_nuevo->click();
        EXPECT_EQ(guion.ultima().texto,
                  "Se deben rellenar todos los campos para continuar: falta «Denominación».");
        EXPECT_EQ(guion.ultima().titulo, "Crear nuevo local");
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    }
    EXPECT_EQ(locales(), 0);

    w->txt_denominacion->setText("Salón comedor");
    elegir(w->cmb_tipologias, "Salón");
    escribir(w->txt_superficie, "20");
    w->cmd_nuevo->click();
    const auto f = bd::primera_fila(datos(), "select * from Locales where id_local = 1");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->value("num_proyecto").toString(), "P-1");
    EXPECT_EQ(f->value("planta").toInt(), 0);
    EXPECT_EQ(f->value("local").toInt(), 1);
    EXPECT_EQ(f->value("denominacion").toString(), "Salón comedor");
    EXPECT_EQ(f->value("tipo_local").toString(), "Salón");
    EXPECT_EQ(f->value("wc").toString(), "0");
    EXPECT_DOUBLE_EQ(f->value("volumen").toDouble(), 50);
    EXPECT_EQ(f->value("pavimento").toString(), "Parquet 20mm");

    // The next room: same floor, next number, the type of the room before.
    EXPECT_EQ(w->ado_local->num_filas(), 2);
    EXPECT_TRUE(w->ado_local->es_nueva(1));
    EXPECT_EQ(w->txt_idlocal->text(), "2");
    EXPECT_EQ(w->txt_planta->text(), "0");
    EXPECT_EQ(w->txt_local->text(), "2");
    EXPECT_EQ(w->cmb_tipologias->currentText(), "Salón");
    EXPECT_EQ(w->txt_denominacion->text(), "");
    EXPECT_EQ(foco(), w->txt_denominacion);  // floor and number are already there
    // Only the box with the cursor shows a selection; the floor's comes with the focus.
    EXPECT_FALSE(w->txt_planta->hasSelectedText());
    w->txt_planta->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(w->txt_planta->selectedText(), "0");
    w->txt_denominacion->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(w->data_locales->currentIndex().row(), 1);
    EXPECT_EQ(locales(), 1);
}

// "Crear Nuevo Local" is the window's default button: Enter in a box leaves it as a click
// would (its checks run first) and creates the room; a focused button takes its own Enter.
TEST_F(FrmLocal, EnterCreatesTheRoomAsItsDefaultButton) {
    ASSERT_TRUE(abrir());
    w->txt_denominacion->setText("Salón comedor");
    elegir(w->cmb_tipologias, "Salón");
    const struct {
        const char* superficie;
        QString mensaje;  // empty: none
        long long guardados;
        const char* local_mostrado;
    } casos[] = {
        // Refused by its box, which names the field and keeps the focus with the area before.
        {"0", "El valor de «Superficie del local» debe estar entre 0,01 y 100.000 m².", 0, "1"},
        {"20", "", 1, "2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.superficie);
        prueba::DialogosGuion guion;
        if (!c.mensaje.isEmpty()) guion.espera_mensaje();
        w->txt_superficie->setFocus(Qt::OtherFocusReason);
        w->txt_superficie->setText(c.superficie);
        QTest::keyClick(w->txt_superficie, Qt::Key_Return);
        ASSERT_EQ(guion.mostradas().size(), c.mensaje.isEmpty() ? 0u : 1u);
        if (!c.mensaje.isEmpty()) {
            EXPECT_EQ(guion.ultima().texto, c.mensaje);
            EXPECT_EQ(w->txt_superficie->text(), "0");
            EXPECT_EQ(foco(), w->txt_superficie);
        }
        EXPECT_EQ(locales(), c.guardados);
        EXPECT_EQ(w->txt_local->text(), c.local_mostrado);
    }
    EXPECT_DOUBLE_EQ(cuenta("select volumen from Locales where id_local = 1"), 50);
    EXPECT_EQ(foco(), w->txt_denominacion);

    {
        // The keypad's Enter too, from the name box of the new room.
        prueba::DialogosGuion guion;  // no box expected
        w->txt_denominacion->setText("Cocina");
        elegir(w->cmb_tipologias, "Cocina");
        escribir(w->txt_superficie, "9");
        QTest::keyClick(w->txt_denominacion, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(locales(), 2);
        EXPECT_EQ(w->txt_local->text(), "3");
    }

    // A room that lacks a value is refused naming it; what was typed stays.
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    escribir(w->txt_superficie, "12");
    QTest::keyClick(w->txt_denominacion, Qt::Key_Return);
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().texto,
              "Se deben rellenar todos los campos para continuar: falta «Denominación».");
    EXPECT_EQ(guion.ultima().titulo, "Crear nuevo local");
    EXPECT_EQ(locales(), 2);
    EXPECT_EQ(w->txt_superficie->text(), "12");
}

// Another user deleted the project, or gave it another number, while the rooms were shown:
// the new room is not stored under a number that is no project's, the user is told once
// with the way on, and the window lets the user out (no step can store anything).
TEST_F(FrmLocal, ARoomOfAProjectAnotherUserDeletedIsNotStored) {
    ASSERT_TRUE(abrir());
    bd::ejecutar(datos(), "update DatosProyecto set num_proyecto = 'P-7'");
    w->txt_denominacion->setText("Salón");
    escribir(w->txt_superficie, "20");
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    w->cmd_nuevo->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().texto,
              "El proyecto «P-1» ha sido eliminado o renumerado por otro usuario. Para seguir, "
              "abra el proyecto desde Archivo → Cargar Proyecto.");
    EXPECT_EQ(locales(), 0);
    EXPECT_EQ(frm_local_abierta(), nullptr);
    EXPECT_TRUE(estado().num_proyecto_actual.isEmpty());
    w = nullptr;
}

TEST_F(FrmLocal, FloorAndRoomAreWholeNumbers) {
    ASSERT_TRUE(abrir());
    w->txt_denominacion->setText("Sótano");
    escribir(w->txt_superficie, "30");
    const struct {
        QString planta;
        bool guardado;
    } casos[] = {{"1,5", false}, {"", false}, {"-1", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.planta.toStdString());
        prueba::DialogosGuion guion;
        if (!c.guardado) guion.espera_mensaje();
        w->txt_planta->setText(c.planta);
        w->cmd_nuevo->click();
        EXPECT_EQ(guion.mostradas().size(), c.guardado ? 0u : 1u);
        EXPECT_EQ(locales(), c.guardado ? 1 : 0);
    }
    EXPECT_EQ(bd::valor(datos(), "select planta from Locales").toInt(), -1);
    EXPECT_EQ(w->txt_planta->text(), "-1");  // the next room stays on that floor
}

TEST_F(FrmLocal, NewRoomContinuesTheRoomChosenInTheGrid) {
    guardar(1, 0, 1, "Estar");
    guardar(2, 0, 2, "Cocina", "Cocina");
    guardar(3, 1, 3, "Dormitorio", "Dormitorio");
    guardar(4, 2, 5, "Desván");
    ASSERT_TRUE(abrir());
    elegir_fila(fila_de("Dormitorio"));
    EXPECT_EQ(w->txt_denominacion->text(), "Dormitorio");
    w->cmd_nuevo->click();
    EXPECT_EQ(w->txt_planta->text(), "1");
    EXPECT_EQ(w->txt_local->text(), "4");
    EXPECT_EQ(w->txt_idlocal->text(), "5");
    EXPECT_EQ(w->cmb_tipologias->currentText(), "Dormitorio");
    EXPECT_EQ(w->cmb_tipo_pavimento->currentText(), defecto("pav_dormitorios_pd"));
    EXPECT_EQ(locales(), 4);
}

// Rooms 1 to 4 on floor 0, room 1 shown: the new room is offered 5, and a floor and number
// another room holds, typed by hand, is refused naming them, the user kept at the number.
TEST_F(FrmLocal, ANewRoomIsOfferedAFreeNumberAndAHeldOneIsRefused) {
    for (long long n = 1; n <= 4; ++n) guardar(n, 0, n, QStringLiteral("Local %1").arg(n));
    ASSERT_TRUE(abrir());
    ASSERT_EQ(w->txt_denominacion->text(), "Local 1");
    w->cmd_nuevo->click();
    EXPECT_EQ(w->txt_planta->text(), "0");
    EXPECT_EQ(w->txt_local->text(), "5");

    w->txt_denominacion->setText("Trastero");
    escribir(w->txt_superficie, "6");
    escribir(w->txt_local, "2");
    for (QAbstractButton* boton : {w->cmd_nuevo, w->cmd_sgte}) {
        SCOPED_TRACE(boton->objectName().toStdString());
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        QTest::mouseClick(boton, Qt::LeftButton);
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto,
                  "Ya hay un local 2 en la planta 0 de este proyecto. Indique otro número de "
                  "local o de planta.");
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        EXPECT_EQ(foco(), w->txt_local);
        EXPECT_EQ(w->txt_local->selectedText(), "2");
        EXPECT_EQ(locales(), 4);
        EXPECT_EQ(frm_local_abierta(), w);
    }
    {
        prueba::DialogosGuion guion;  // no box expected
        escribir(w->txt_local, "7");
        QTest::mouseClick(w->cmd_nuevo, Qt::LeftButton);
        EXPECT_EQ(cuenta("select count(*) from Locales where planta = 0 and local = 7"), 1);
        EXPECT_EQ(w->txt_local->text(), "8");
    }
    // A stored room moved onto a held number is refused alike, and stays as stored.
    elegir_fila(fila_de("Local 3"));
    ASSERT_EQ(w->txt_denominacion->text(), "Local 3");
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    escribir(w->txt_local, "4");
    QTest::mouseClick(w->cmd_nuevo, Qt::LeftButton);
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().texto,
              "Ya hay un local 4 en la planta 0 de este proyecto. Indique otro número de local "
              "o de planta.");
    EXPECT_EQ(cuenta("select local from Locales where denominacion = 'Local 3'"), 3);
    EXPECT_EQ(locales(), 5);
}

// Rooms 0-1, 0-2, 0-5 and 1-1: a new room continues the room shown, and the floor it was
// offered on, typed again after another one or not, gives that same number back; another
// floor gives the number after its highest.
TEST_F(FrmLocal, OneFloorGivesOneOfferedNumber) {
    guardar(1, 0, 1, "Local 1");
    guardar(2, 0, 2, "Local 2");
    guardar(3, 0, 5, "Local 5");
    guardar(4, 1, 1, "Dormitorio 1", "Dormitorio");
    ASSERT_TRUE(abrir());
    const auto teclear = [this](const QString& texto) {
        w->txt_planta->setFocus(Qt::BacktabFocusReason);
        w->txt_planta->selectAll();
        QTest::keyClicks(w->txt_planta, texto);
        QTest::keyClick(w->txt_planta, Qt::Key_Tab);
    };
    const struct {
        const char* mostrado;
        const char* ofrecido;
        std::vector<std::pair<QString, QString>> plantas;  // floor typed, number offered
    } casos[] = {
        {"Local 2", "3", {{"0", "3"}, {"1", "2"}, {"0", "3"}, {"3", "1"}, {"0", "3"}}},
        {"Local 5", "6", {{"0", "6"}, {"1", "2"}, {"0", "6"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mostrado);
        {
            // The new room above, its floor typed back to the one offered, holds nothing of
            // the user's: it goes without a question.
            prueba::DialogosGuion guion;
            elegir_fila(fila_de(c.mostrado));
        }
        w->cmd_nuevo->click();
        ASSERT_EQ(w->txt_planta->text(), "0");
        EXPECT_EQ(w->txt_local->text(), c.ofrecido);
        for (const auto& [planta, local] : c.plantas) {
            SCOPED_TRACE(planta.toStdString());
            prueba::DialogosGuion guion;  // no box expected
            teclear(planta);
            EXPECT_EQ(w->txt_local->text(), local);
            EXPECT_EQ(w->ado_local->texto("local"), local);
        }
    }
}

// Rooms 0-1 to 0-12 and 1-1, 1-2: the new room after them is offered 0-13. While no number
// is typed, a floor typed by keys takes the number after that floor's highest; a number
// typed by hand stays whatever floor follows, and a stored room keeps its own.
TEST_F(FrmLocal, TheOfferedNumberFollowsTheFloorTypedUntilANumberIsTyped) {
    for (long long n = 1; n <= 12; ++n) guardar(n, 0, n, QStringLiteral("Local %1").arg(n));
    guardar(13, 1, 1, "Dormitorio 1", "Dormitorio");
    guardar(14, 1, 2, "Dormitorio 2", "Dormitorio");
    ASSERT_TRUE(abrir());
    elegir_fila(fila_de("Local 12"));
    w->cmd_nuevo->click();
    ASSERT_EQ(w->txt_planta->text(), "0");
    ASSERT_EQ(w->txt_local->text(), "13");

    // Types into a box as the user does: Shift+Tab or a click, the text, Tab.
    const auto teclear = [this](QLineEdit* caja, const QString& texto) {
        caja->setFocus(Qt::BacktabFocusReason);
        caja->selectAll();
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Tab);
    };
    const struct {
        QLineEdit* caja;
        QString texto;
        QString local;
    } pasos[] = {
        {w->txt_planta, "1", "3"},  {w->txt_planta, "2", "1"},   // an empty floor
        {w->txt_planta, "0", "13"}, {w->txt_planta, "-1", "1"},  // "-" alone is no floor
        {w->txt_planta, "10", "1"}, {w->txt_local, "20", "20"},  // typed by hand: kept
        {w->txt_planta, "1", "20"}, {w->txt_planta, "0", "20"},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE((p.caja->objectName() + " " + p.texto).toStdString());
        prueba::DialogosGuion guion;  // no box expected
        teclear(p.caja, p.texto);
        EXPECT_EQ(w->txt_local->text(), p.local);
        EXPECT_EQ(w->ado_local->texto("local"), p.local);
    }

    // A new room started afterwards is offered again; the first of floor 1 is stored 1-3.
    {
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::si);  // the room typed into above is let go
        elegir_fila(fila_de("Local 12"));
        EXPECT_EQ(guion.mostradas().size(), 1u);
    }
    w->cmd_nuevo->click();
    ASSERT_EQ(w->txt_local->text(), "13");
    teclear(w->txt_planta, "1");
    EXPECT_EQ(w->txt_local->text(), "3");
    w->txt_denominacion->setText("Baño");
    escribir(w->txt_superficie, "6");
    w->cmd_nuevo->click();
    EXPECT_EQ(cuenta("select local from Locales where denominacion = 'Baño' and planta = 1"), 3);
    EXPECT_EQ(w->txt_planta->text(), "1");
    EXPECT_EQ(w->txt_local->text(), "4");

    // A stored room moved to another floor keeps its number.
    elegir_fila(fila_de("Local 5"));
    teclear(w->txt_planta, "2");
    EXPECT_EQ(w->txt_local->text(), "5");
}

TEST_F(FrmLocal, MovingAwayAsksForAnIncompleteRoomAndStoresAComplete) {
    guardar(1, 0, 1, "Estar");
    guardar(2, 0, 2, "Cocina", "Cocina");
    ASSERT_TRUE(abrir());
    w->cmd_nuevo->click();  // a new room after "Estar": (0, 2), without a name
    ASSERT_EQ(w->ado_local->num_filas(), 3);
    escribir(w->txt_superficie, "9");  // typed into, so it is no blank room
    const QString nueva =
        "El nuevo local no tiene todos sus datos y no se puede guardar. ¿Desea descartarlo?";
    {
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::no);
        elegir_fila(fila_de("Cocina"));
        EXPECT_EQ(guion.ultima().texto, nueva);
        EXPECT_TRUE(guion.ultima().no_por_defecto);  // Enter keeps the room
        EXPECT_TRUE(w->ado_local->es_nueva(w->ado_local->fila_actual()));
        EXPECT_EQ(w->txt_idlocal->text(), "3");
        EXPECT_EQ(w->data_locales->currentIndex().row(), 2);
    }
    {
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::si);
        elegir_fila(fila_de("Cocina"));
        EXPECT_EQ(w->txt_denominacion->text(), "Cocina");
        EXPECT_EQ(w->ado_local->num_filas(), 2);
        EXPECT_EQ(w->data_locales->currentIndex().row(), 1);
    }
    EXPECT_EQ(locales(), 2);
    // Placeholders never reach the table.
    EXPECT_EQ(cuenta("select count(*) from Locales where denominacion = '-' or superficie = 1 "
                     "or local = 0"),
              0);

    // A complete room is stored when left.
    {
        prueba::DialogosGuion guion;
        w->txt_denominacion->setText("Cocina grande");
        elegir_fila(fila_de("Estar"));
        EXPECT_TRUE(guion.mostradas().empty());
        EXPECT_EQ(w->txt_denominacion->text(), "Estar");
    }
    EXPECT_EQ(bd::valor(datos(), "select denominacion from Locales where id_local = 2").toString(),
              "Cocina grande");

    // A stored room whose changes leave it incomplete gets them back.
    {
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::si);
        w->txt_denominacion->setText("");
        elegir_fila(fila_de("Cocina grande"));
        EXPECT_EQ(guion.ultima().texto,
                  "Los cambios de este local no están completos y no se pueden guardar. ¿Desea "
                  "descartarlos?");
        EXPECT_EQ(w->txt_denominacion->text(), "Cocina grande");
    }
    EXPECT_EQ(bd::valor(datos(), "select denominacion from Locales where id_local = 1").toString(),
              "Estar");
}

TEST_F(FrmLocal, AGridClickWaitsForARefusedBox) {
    guardar(1, 0, 1, "Estar");
    guardar(2, 0, 2, "Cocina", "Cocina");
    ASSERT_TRUE(abrir());
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    w->txt_temp_interior->setFocus(Qt::OtherFocusReason);
    w->txt_temp_interior->setText("30");
    QTableView* g = w->data_locales;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->visualRect(g->model()->index(1, 4)).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(guion.ultima().texto, kTemperatura);
    EXPECT_EQ(foco(), w->txt_temp_interior);
    EXPECT_EQ(w->txt_denominacion->text(), "Estar");
    EXPECT_EQ(g->currentIndex().row(), 0);
    EXPECT_DOUBLE_EQ(
        bd::valor(datos(), "select temp_interior from Locales where id_local = 1").toDouble(), 20);
    w->txt_temp_interior->setText("21");
}

TEST_F(FrmLocal, DeletingARoomTakesItsCircuitsAndInputs) {
    guardar(1, 0, 1, "Estar");
    guardar(2, 0, 2, "Cocina", "Cocina");
    guardar(3, 0, 3, "Baño", "Baño");
    bd::ejecutar(datos(),
                 "insert into DatosSR_Local (id_circuito, id_local, num_proyecto) values "
                 "(1, 2, 'P-1'), (2, 2, 'P-1'), (3, 1, 'P-1')");
    bd::ejecutar(datos(), "insert into Cargas_Local (id_local) values (2)");
    ASSERT_TRUE(abrir());
    elegir_fila(fila_de("Cocina"));
    w->data_locales->setFocus(Qt::OtherFocusReason);
    {
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::no);
        QTest::keyClick(w->data_locales, Qt::Key_Delete);
        EXPECT_EQ(guion.ultima().texto,
                  "¿Desea eliminar el local «Cocina» (planta 0, local 2) y sus circuitos?");
        EXPECT_EQ(guion.ultima().titulo, "Eliminar local");
        EXPECT_TRUE(guion.ultima().no_por_defecto);  // Enter answers No
    }
    EXPECT_EQ(locales(), 3);
    EXPECT_EQ(cuenta("select count(*) from DatosSR_Local"), 3);
    {
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::si);
        QTest::keyClick(w->data_locales, Qt::Key_Delete);
    }
    EXPECT_EQ(locales(), 2);
    EXPECT_EQ(cuenta("select count(*) from DatosSR_Local where id_local = 2"), 0);
    EXPECT_EQ(cuenta("select count(*) from DatosSR_Local where id_local = 1"), 1);
    EXPECT_EQ(cuenta("select count(*) from Cargas_Local where id_local = 2"), 0);
    EXPECT_EQ(w->ado_local->num_filas(), 2);
    EXPECT_EQ(w->txt_denominacion->text(), "Baño");  // the room after it
    EXPECT_EQ(w->data_locales->currentIndex().row(), 1);

    // With every room gone, a new one is started; nothing is written for it.
    for (int i = 0; i < 2; ++i) {
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::si);
        QTest::keyClick(w->data_locales, Qt::Key_Delete);
    }
    EXPECT_EQ(locales(), 0);
    EXPECT_EQ(w->ado_local->num_filas(), 1);
    EXPECT_TRUE(w->ado_local->es_nueva(0));
    EXPECT_EQ(w->txt_planta->text(), "0");
    EXPECT_EQ(w->txt_local->text(), "1");
    // Nothing of the deleted rooms is left behind for the new one to inherit.
    EXPECT_EQ(w->txt_idlocal->text(), "1");
}

TEST_F(FrmLocal, SiguientePasoChecks) {
    guardar(1, 0, 1, "Baño 1", "Baño");
    guardar(2, 0, 2, "Baño 2", "Baño");
    bd::ejecutar(datos(), "update Locales set wc = '0'");  // flags that no longer match
    ASSERT_TRUE(abrir());
    struct Paso {
        std::function<void()> antes;
        QString mensaje, titulo;
    };
    const QString banos =
        "Todos los locales son considerados 'Baños'. El programa no puede continuar. Revise el "
        "proyecto";
    const std::vector<Paso> pasos = {
        {[&] {
             bd::ejecutar(datos(),
                          "insert into Locales (num_proyecto, id_local, planta, local, "
                          "denominacion, tipo_local, superficie, altura, sup_muebles) "
                          "values ('P-1', 9, 0, 9, 'Trastero', 'Salón', 0, 2.5, 0)");
         },
         "Compruebe las superficies de los locales. Ha insertado un local con superficie 0m².",
         "Advertencia"},
        {[&] { bd::ejecutar(datos(), "delete from Locales where id_local = 9"); }, banos,
         "Advertencia"},
        {[&] {
             guardar(3, 0, 3, "Estar");
             w->cmd_nuevo->click();  // a new room, shown and still without a name
             escribir(w->txt_superficie, "6");
         },
         "Se deben rellenar todos los campos para continuar: falta «Denominación».", "Advertencia"},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.mensaje.toStdString());
        p.antes();
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        w->cmd_sgte->click();
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto, p.mensaje);
        EXPECT_EQ(guion.ultima().titulo, p.titulo);
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    }
    EXPECT_EQ(cuenta("select count(*) from Locales where num_proyecto = 'P-1'"), 3);

    // Complete: it is stored, the flags follow the types, and no box is shown.
    prueba::DialogosGuion guion;
    w->txt_denominacion->setText("Pasillo");
    elegir(w->cmb_tipologias, "Pasillo");
    escribir(w->txt_superficie, "6");
    w->cmd_sgte->click();
    EXPECT_TRUE(guion.mostradas().empty());
    EXPECT_EQ(cuenta("select count(*) from Locales where num_proyecto = 'P-1'"), 4);
    EXPECT_EQ(cuenta("select count(*) from Locales where wc = '1'"), 2);
    EXPECT_EQ(cuenta("select count(*) from Locales where wc = '1' and tipo_local = 'Baño'"), 2);
}

// The blank room the program starts after the last one (Enter or "Crear Nuevo Local") holds
// no one: leaving its boxes checks nothing, another room is chosen without a question, and
// "Siguiente Paso" lets it go and moves on. Once typed into, it is checked as any room.
TEST_F(FrmLocal, ABlankRoomTheProgramStartedHoldsNoOne) {
    guardar(1, 0, 1, "Estar");
    guardar(2, 0, 2, "Cocina", "Cocina");
    ASSERT_TRUE(abrir());
    const auto en_blanco = [&] {
        w->txt_denominacion->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(w->txt_denominacion, Qt::Key_Return);
        ASSERT_EQ(w->ado_local->num_filas(), 3);
        ASSERT_TRUE(w->ado_local->es_nueva(w->ado_local->fila_actual()));
        ASSERT_EQ(w->txt_denominacion->text(), "");
        ASSERT_EQ(w->txt_superficie->text(), "0");  // no area a room may have
    };
    {
        prueba::DialogosGuion guion;  // no box may show
        en_blanco();
        // Clicking through its boxes, the empty area among them.
        for (QLineEdit* caja : {static_cast<QLineEdit*>(w->txt_superficie),
                                static_cast<QLineEdit*>(w->txt_altura), w->txt_planta}) {
            caja->setFocus(Qt::MouseFocusReason);
            EXPECT_EQ(foco(), caja) << caja->objectName().toStdString();
        }
        w->txt_superficie->setFocus(Qt::MouseFocusReason);
        w->txt_denominacion->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(foco(), w->txt_denominacion);
        // Another room is chosen and the blank one goes.
        elegir_fila(fila_de("Estar"));
        EXPECT_EQ(w->txt_denominacion->text(), "Estar");
        EXPECT_EQ(w->ado_local->num_filas(), 2);
        EXPECT_TRUE(guion.mostradas().empty());
    }
    {
        // Typed into, it is checked as any room.
        en_blanco();
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        escribir(w->txt_superficie, "-3");
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto,
                  "El valor de «Superficie del local» debe estar entre 0,01 y 100.000 m².");
        EXPECT_EQ(foco(), w->txt_superficie);
        EXPECT_EQ(w->txt_superficie->text(), "0");
        // Its area back as it was, it is the room as offered again: leaving checks nothing.
        w->txt_denominacion->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(foco(), w->txt_denominacion);
        // Typed into again with a value of its own: asked for when left incomplete.
        escribir(w->txt_superficie, "12");
        guion.responde(Respuesta::si);
        elegir_fila(fila_de("Cocina"));
        EXPECT_EQ(guion.ultima().texto,
                  "El nuevo local no tiene todos sus datos y no se puede guardar. ¿Desea "
                  "descartarlo?");
        EXPECT_EQ(w->ado_local->num_filas(), 2);
    }
    // "Siguiente Paso" clicked from the blank room's empty area goes on without it.
    prueba::DialogosGuion guion;  // no box may show
    en_blanco();
    w->txt_superficie->setFocus(Qt::MouseFocusReason);
    siguiente_con(2);
}

// A blank room typed into and put back as the program offered it (its floor typed and
// typed back, its name typed and erased) is still no room: another room is chosen without
// a question, and "Siguiente Paso" lets it go and moves on, as when it is left alone.
TEST_F(FrmLocal, ABlankRoomPutBackAsOfferedHoldsNoOne) {
    guardar(1, 0, 1, "Estar");
    guardar(2, 0, 2, "Cocina", "Cocina");
    // Types into a box as the user does: Shift+Tab, the text, Tab.
    const auto teclear = [this](QLineEdit* caja, const QString& texto) {
        caja->setFocus(Qt::BacktabFocusReason);
        caja->selectAll();
        if (texto.isEmpty())
            QTest::keyClick(caja, Qt::Key_Delete);
        else
            QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Tab);
    };
    const struct {
        const char* caso;
        std::vector<std::pair<const char*, QString>> tecleado;  // box, text
    } casos[] = {
        {"floor 0, 1, 0", {{"txt_planta", "1"}, {"txt_planta", "0"}}},
        {"floor 0, 1, 2, 0", {{"txt_planta", "1"}, {"txt_planta", "2"}, {"txt_planta", "0"}}},
        {"name typed and erased", {{"txt_denominacion", "Aseo"}, {"txt_denominacion", ""}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(abrir());
        const auto en_blanco_y_vuelta = [&] {
            w->cmd_nuevo->click();  // after "Estar": 0-3, without a name
            ASSERT_EQ(w->ado_local->num_filas(), 3);
            ASSERT_EQ(w->txt_local->text(), "3");
            for (const auto& [caja, texto] : c.tecleado)
                teclear(w->findChild<QLineEdit*>(caja), texto);
            EXPECT_EQ(w->txt_planta->text(), "0");
            EXPECT_EQ(w->txt_local->text(), "3");
            EXPECT_TRUE(w->nuevo_sin_tocar());
        };
        prueba::DialogosGuion guion;  // no box may show
        en_blanco_y_vuelta();
        elegir_fila(fila_de("Cocina"));
        EXPECT_EQ(w->txt_denominacion->text(), "Cocina");
        EXPECT_EQ(w->ado_local->num_filas(), 2);

        elegir_fila(fila_de("Estar"));
        en_blanco_y_vuelta();
        siguiente_con(2);
        cerrar();
    }
}

// A new project's first room: until it is complete, Siguiente asks for its data (not the
// all-bathrooms message of a project without rooms); once complete it is stored and the
// method chooser opens in place of the rooms window.
TEST_F(FrmLocal, SiguientePasoOnANewProjectStoresItsFirstRoom) {
    ASSERT_TRUE(abrir());
    {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        w->cmd_sgte->click();
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto,
                  "Se deben rellenar todos los campos para continuar: falta «Denominación».");
        EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    }
    EXPECT_EQ(locales(), 0);
    EXPECT_EQ(frm_local_abierta(), w);

    prueba::DialogosGuion guion;
    w->txt_denominacion->setText("Estar");
    elegir(w->cmb_tipologias, "Salón");
    escribir(w->txt_superficie, "18");
    w->cmd_sgte->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guion.mostradas().empty());
    EXPECT_EQ(cuenta("select count(*) from Locales where num_proyecto = 'P-1' and "
                     "denominacion = 'Estar' and wc = '0'"),
              1);
    EXPECT_EQ(frm_local_abierta(), nullptr);
    ASSERT_NE(frm_elegircalculocargas_abierta(), nullptr);
    delete frm_elegircalculocargas_abierta();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = nullptr;
}

TEST_F(FrmLocal, ClosingAsksBeforeLeavingTheProject) {
    ASSERT_TRUE(abrir());
    w->txt_denominacion->setText("Estar");
    escribir(w->txt_superficie, "14");
    {
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::no);
        EXPECT_FALSE(w->close());
        EXPECT_EQ(guion.ultima().texto, "¿Desea abandonar el proyecto actual?");
        EXPECT_EQ(guion.ultima().titulo, "Salir del proyecto actual");
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    }
    EXPECT_EQ(frm_local_abierta(), w);
    EXPECT_EQ(estado().num_proyecto_actual, "P-1");
    EXPECT_EQ(w->txt_denominacion->text(), "Estar");
    EXPECT_EQ(locales(), 0);
    {
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::si);
        EXPECT_TRUE(w->close());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frm_local_abierta(), nullptr);
    EXPECT_TRUE(estado().num_proyecto_actual.isEmpty());
    EXPECT_EQ(bd::valor(datos(), "select denominacion from Locales").toString(), "Estar");

    // Changes that leave a room incomplete are let go.
    estado().num_proyecto_actual = "P-1";
    ASSERT_TRUE(abrir());
    w->txt_denominacion->setText("");
    prueba::DialogosGuion guion;
    guion.responde(Respuesta::si);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(bd::valor(datos(), "select denominacion from Locales").toString(), "Estar");
    EXPECT_EQ(locales(), 1);
}

TEST_F(FrmLocal, InTheMainWindowRightButtonOnFloorOrRoomShowsTheFieldHelp) {
    auto mdi = std::make_unique<MDI>();
    mdi->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    ASSERT_TRUE(abrir());
    // A fixed child window, 600 twips below the centre of the client area.
    QMdiSubWindow* marco = marco_de(w);
    ASSERT_TRUE(marco);
    EXPECT_EQ(marco->size(), QSize(twips(frm_local::ancho_twips), twips(frm_local::alto_twips)));
    EXPECT_EQ(marco->minimumSize(), marco->maximumSize());
    EXPECT_FALSE(marco->windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(marco->pos(), posicion_centrada(mdi->area()->viewport()->size(), marco->size()) +
                                QPoint(0, twips(600)));
    const struct {
        QLineEdit* caja;
        QString campo, texto;
    } casos[] = {
        {w->txt_planta, "Planta",
         "Aqui debe introducir el número de planta de la estancia a crear. Procure mantener un "
         "orden correlativo."},
        {w->txt_local, "Local",
         "Aqui debe introducir el número de local de la estancia a crear. Procure mantener un "
         "orden correlativo."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo.toStdString());
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        bool desactivada = false;
        QTimer::singleShot(0, mdi.get(), [&] {
            desactivada = !c.caja->isEnabled();
            EXPECT_EQ(estado().campo_ayuda, c.campo);
            mdi->queesesto->trigger();
            mdi->MnuContextual->close();
        });
        QTest::mousePress(c.caja, Qt::RightButton);
        EXPECT_TRUE(desactivada);
        EXPECT_TRUE(c.caja->isEnabled());
        EXPECT_EQ(mdi->focusWidget(), c.caja);  // where the focus is once the menu has gone
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto, c.texto);
        QTest::mouseRelease(c.caja, Qt::RightButton);
    }
    // Other buttons and other boxes bring no help.
    estado().campo_ayuda.clear();
    QTest::mouseClick(w->txt_planta, Qt::LeftButton);
    QTest::mousePress(w->txt_denominacion, Qt::RightButton);
    QTest::mouseRelease(w->txt_denominacion, Qt::RightButton);
    EXPECT_TRUE(estado().campo_ayuda.isEmpty());
    cerrar();
}

TEST_F(FrmLocal, BulbHelpAndTheTypeListHandOver) {
    ASSERT_TRUE(abrir());
    ASSERT_FALSE(w->img_bombilla->pixmap().isNull());
    {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        QTest::mouseClick(w->img_bombilla, Qt::LeftButton);
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().titulo, "Ayuda");
        EXPECT_EQ(guion.ultima().icono, Icono::informacion);
        EXPECT_TRUE(guion.ultima().texto.startsWith("Esta pantalla permite crear los locales"));
        EXPECT_TRUE(guion.ultima().texto.endsWith(
            "y altura del local.\n\nCONSEJO:\nComenzar a numerar los locales desde PLANTA 0, "
            "LOCAL 1. Cuando haya creado todos los locales de PLANTA 0, comenzar con PLANTA 1, "
            "LOCAL 1."));
    }

    // What the room-type catalogue calls when it closes.
    const int tipos = w->cmb_tipologias->count();
    w->desenlazar_cmb_tipo_locales();
    EXPECT_EQ(w->cmb_tipologias->count(), 0);
    bd::ejecutar(datos(), "insert into TipologiaLocales values ('Bodega', 18, 0.5)");
    w->rellenar_combo_tipologias();
    EXPECT_EQ(w->cmb_tipologias->count(), tipos + 1);
    EXPECT_EQ(w->cmb_tipologias->currentText(), "Aseo");
    elegir(w->cmb_tipologias, "Bodega");
    EXPECT_EQ(w->txt_temp_interior->text(), "18");
}

}  // namespace
}  // namespace calvidro
