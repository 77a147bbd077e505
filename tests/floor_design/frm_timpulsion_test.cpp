#include "floor_design/frm_timpulsion.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>

#include "data/bd.h"
#include "data/enlace.h"
#include "data/estado.h"
#include "data/hecho_con/cargas.h"
#include "data/hecho_con/circuitos.h"
#include "floor_design/frm_elegirpaso.h"
#include "floor_design/frm_fijarimpulsion_ono.h"
#include "floor_design/impulsion.h"
#include "floor_design/navegacion_diseno.h"
#include "floor_design/recalculo.h"
#include "floor_design/siguiente_paso.h"
#include "plataforma/caja_numero.h"
#include "plataforma/ventanas.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/otra_instancia.h"
#include "support/ventana_principal.h"

static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

const QString tubo = QStringLiteral("Tubo ZORV PE-Xc 16mm.");
const QString placa = QStringLiteral("ZORV PLACA LISA 25");
const QString anulados = QStringLiteral(
    "Para poder modificar la temperatura de impulsión y optimizar el paso, no debe haber "
    "circuitos anulados.");

struct Sala {
    int id;
    int planta;
    int local;
    const char* nombre;
    const char* tipo;
    const char* wc;
    double temp;
};

// A two-floor house: the first floor's rooms come first whatever their keys.
const Sala casa[] = {
    {3, 0, 1, "Salón", "Salón", "0", 20},
    {1, 0, 2, "Baño", "Baño", "1", 21},
    {2, 0, 3, "Cocina", "Cocina", "0", 22},
    {6, 1, 1, "Dormitorio", "Dormitorio", "0", 18},
    {4, 1, 2, "Baño 2", "Baño", "", 25},  // no mark yet: it takes the type's
    {5, 1, 3, "Porche", "Zona Perimetral", "0", 20},
};

QWidget* ventana(const char* nombre) {
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String(nombre)) return w;
    return nullptr;
}

class FrmTimpulsion : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        fijar_controles_impulsion_bloqueados(false);
        bd::ejecutar(datos(),
                     "INSERT INTO DatosProyecto (num_proyecto, tipoproyecto, temp_impulsion_proy, "
                     "tipo_tubo_proy, tipo_placa) VALUES ('P-1', 'PSR', 45, ?, ?)",
                     {tubo, placa});
        for (const Sala& s : casa) {
            bd::ejecutar(datos(),
                         "INSERT INTO Locales (num_proyecto, id_local, planta, local, "
                         "denominacion, tipo_local, d_a_colector, temp_interior, superficie, "
                         "sup_muebles, wc, r_pavimento, w_carga) VALUES ('P-1', ?, ?, ?, ?, ?, "
                         "4.5, ?, 15, 1, ?, 0.1, 900)",
                         {s.id, s.planta, s.local, QString::fromUtf8(s.nombre),
                          QString::fromUtf8(s.tipo), s.temp, QString::fromUtf8(s.wc)});
            bd::ejecutar(datos(),
                         "INSERT INTO Temporal (num_proyecto, id_local, planta, local, "
                         "denominacion, tipo_local, temp_interior, superficie, sup_muebles, wc, "
                         "r_pavimento, w_total, wm2, nada) VALUES ('P-1', ?, ?, ?, ?, ?, ?, 15, "
                         "1, ?, 0.1, 900, 60, '0')",
                         {s.id, s.planta, s.local, QString::fromUtf8(s.nombre),
                          QString::fromUtf8(s.tipo), s.temp, QString::fromUtf8(s.wc)});
        }
        EstadoAplicacion& e = estado();
        e.num_proyecto_actual = "P-1";
        e.ciudad_proyecto = "Madrid";
        e.superficie_placa = 12;
        e.tubo_proyecto = tubo;
        e.placa_proyecto = placa;
        e.temp_impulsion_proyecto = 45;
        e.id_local_desfavorable1 = 3;
        e.id_local_desfavorable2 = 6;
    }
    void TearDown() override {
        for (const char* n : {"frm_timpulsion", "frm_fijarimpulsion_ono"}) delete ventana(n);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConBaseDeDatos::TearDown();
    }
    frm_timpulsion* abrir() {
        EXPECT_TRUE(abrir_frm_timpulsion());
        return frm_timpulsion_abierta();
    }
    // Stored circuits of a room: pitch, distance and collector by circuit.
    void guardar_circuitos(int id_local, std::initializer_list<std::tuple<double, double, int>> c,
                           const QVariant& placa_guardada = placa) {
        int n = 0;
        for (const auto& [va, dist, col] : c) {
            ++n;
            bd::ejecutar(datos(),
                         "INSERT INTO DatosSR_Local (num_proyecto, id_local, n_circuito, "
                         "id_circuito, va, dist_a_colector, n_colector, anulado, tipo_placa, "
                         "l_circuito) VALUES ('P-1', ?, ?, ?, ?, ?, ?, 1, ?, 77)",
                         {id_local, n, id_local * 100 + n, va, dist, col, placa_guardada});
        }
    }
    QString marcas() {
        return bd::valor(datos(),
                         "SELECT group_concat(nada, '') FROM (SELECT nada FROM Temporal "
                         "ORDER BY planta, local)")
            .toString();
    }
    int circuitos(int id_local) {
        return bd::valor(datos(), "SELECT count(*) FROM DatosSR_Local WHERE id_local = ?",
                         {id_local})
            .toInt();
    }
    QString columna(const char* sql) { return bd::valor(datos(), sql).toString(); }
    // The project's pipe and board stored and every room shown once: each designed as
    // proposed, nothing out of date.
    void disenar_todos() {
        bd::ejecutar(datos(), "UPDATE DatosProyecto SET tipo_tubo_proy = ?, tipo_placa = ?",
                     {tubo, placa});
        frm_timpulsion* w = abrir();
        for (int i = 0; i < 5; ++i) w->cmd_sgtelocal->click();
        ASSERT_EQ(columna("SELECT count(DISTINCT id_local) FROM DatosSR_Local"), "6");
        EXPECT_TRUE(w->lbl_desfasado->text().isEmpty());
        delete w;
    }
    // The design of the room's first proposal, by the engine itself.
    DisenoLocal propuesta(int id_local, double tsmax, int temp = 45) {
        const std::optional<LocalDiseno> l = leer_local_diseno(datos(), id_local);
        EXPECT_DOUBLE_EQ(l->tsmax_c, tsmax);
        const Calculo<ProyectoDiseno> p = leer_proyecto_diseno(datos(), tubo, placa, temp);
        const Calculo<DisenoLocal> d = disenar_local(*l, *p, encargo_propuesta(4.5));
        EXPECT_TRUE(d);
        return *d;
    }
    // Salón at 28 m² (more than one circuit) and 4,5 m without circuits, the project at 45 °C.
    void salon_sin_circuitos() {
        bd::ejecutar(datos(), "DELETE FROM DatosSR_Local");
        bd::ejecutar(datos(), "UPDATE DatosProyecto SET temp_impulsion_proy = 45");
        bd::ejecutar(datos(), "UPDATE Locales SET d_a_colector = 4.5");
        salon_de(28);
        estado().temp_impulsion_proyecto = 45;
    }
    // Salón's surface as stored and in the loads on screen, at 60 W/m².
    void salon_de(int m2) {
        bd::ejecutar(datos(), "UPDATE Locales SET superficie = ?, w_carga = ? WHERE id_local = 3",
                     {m2, m2 * 60});
        bd::ejecutar(datos(), "UPDATE Temporal SET superficie = ?, w_total = ? WHERE id_local = 3",
                     {m2, m2 * 60});
    }
    // Another program on the same file, as another user, does `que`.
    void otro_programa(const std::function<void(const QString&)>& que) {
        const QString otra = prueba::otra_instancia(datos(), otro_usuario_.path());
        que(otra);
        bd::cerrar_conexion(otra);
    }
    QTemporaryDir otro_usuario_;
    static int columna_de(frm_timpulsion* w, const char* campo) {
        return w->ado_circuitos->indice_columna(QString::fromLatin1(campo));
    }
    // The user clicks the cell.
    static void elegir_fila(frm_timpulsion* w, int fila, const char* campo = "n_circuito") {
        const QModelIndex i = w->ado_circuitos->index(fila, columna_de(w, campo));
        QTest::mouseClick(w->data_circuitos->viewport(), Qt::LeftButton, {},
                          w->data_circuitos->visualRect(i).center());
        EXPECT_EQ(w->data_circuitos->currentIndex(), i);
    }
};

TEST_F(FrmTimpulsion, OpensOnTheFirstRoomAndProposesIt) {
    prueba::VentanaPrincipal principal;
    prueba::DialogosGuion guion;
    frm_timpulsion* w = abrir();
    ASSERT_TRUE(w);
    prueba::comprobar_marco_fijo(marco_de(w), 12960, 9750, true);
    EXPECT_EQ(w->windowTitle(), "Definición de los circuitos de suelo radiante");
    EXPECT_EQ(w->id_local_mostrado(), 3);  // floor 0, room 1
    EXPECT_EQ(w->txt_idlocal->text(), "3");
    EXPECT_EQ(w->lbl_planta->text(), "0");
    EXPECT_EQ(w->lbl_local->text(), "1");
    EXPECT_EQ(w->lbl_denom->text(), "Salón");
    EXPECT_EQ(w->lbl_m2->text(), "15");
    EXPECT_EQ(w->lbl_rpav->text(), "0,1");
    EXPECT_EQ(w->lbl_tsmax->text(), "29");
    EXPECT_EQ(w->txt_timpulsion_elegida->text(), "45");
    EXPECT_TRUE(w->txt_timpulsion_elegida->isReadOnly());
    EXPECT_EQ(w->lbl_tubo->text(), tubo);
    EXPECT_EQ(w->lbl_placa->text(), placa);
    for (QLabel* i : {w->img_tubo, w->img_placa, w->img_bombilla, w->img_logo, w->img_cabecera})
        EXPECT_FALSE(i->pixmap().isNull()) << i->objectName().toStdString();
    for (QWidget* c : std::initializer_list<QWidget*>{w->cmd_mas, w->cmd_menos, w->chk_fijarpaso})
        EXPECT_TRUE(c->isEnabled());
    EXPECT_TRUE(w->cmd_detallescircuitos->isEnabled());
    EXPECT_TRUE(w->cmd_sgte->isEnabled());
    EXPECT_EQ(w->cmd_sgte->text(), "&Siguiente Paso");

    // Proposed by the engine and marked; nothing else.
    const DisenoLocal d = propuesta(3, 29);
    EXPECT_EQ(circuitos(3), static_cast<int>(d.circuitos.size()));
    EXPECT_EQ(w->ado_circuitos->num_filas(), static_cast<int>(d.circuitos.size()));
    EXPECT_DOUBLE_EQ(w->circuito_actual()->paso_cm, d.paso_cm);
    EXPECT_EQ(w->circuito_actual()->dist_colector_m, 4);  // 4.5 m, halves to even
    EXPECT_EQ(columna("SELECT count(*) FROM DatosSR_Local"), QString::number(d.circuitos.size()));
    EXPECT_EQ(marcas(), "100000");
    EXPECT_TRUE(guion.mostradas().empty());

    // The grid: 13 columns in the table's order, only the collector open.
    QStringList titulos;
    int abiertas = 0;
    for (int c = 0; c < w->ado_circuitos->columnCount(); ++c) {
        if (w->data_circuitos->isColumnHidden(c)) continue;
        titulos << w->ado_circuitos->headerData(c, Qt::Horizontal).toString();
        if (!w->ado_circuitos->columna_bloqueada(c)) ++abiertas;
    }
    EXPECT_EQ(titulos, QStringList({" ", "Nº Cto.", "Paso (cm)", "m² Cto.", "Dist.a Col.",
                                    "NºColector", "Long.Cto(m)", "W.Emitido", "l/h. Máx.",
                                    "Dp (mbar)", "Déficit W.", "Tª Superf.", "W. a Suelo"}));
    EXPECT_EQ(abiertas, 1);
    EXPECT_FALSE(w->ado_circuitos->columna_bloqueada(columna_de(w, "n_colector")));
    EXPECT_EQ(w->data_circuitos->columnWidth(columna_de(w, "l_circuito")), twips(1200));
    EXPECT_EQ(w->data_circuitos->toolTip(),
              "Para asignar un número de colector a cada circuito, haz clic en la columna "
              "\"NºCol\"");
    EXPECT_EQ(w->lbl_asterisco->text(),
              "Un asterisco (*) en la primera columna indica que ese circuito está anulado por "
              "paso de tubos.");
    delete w;

    // After an automatic policy the temperature controls are locked.
    fijar_controles_impulsion_bloqueados(true);
    w = abrir();
    for (QWidget* c : std::initializer_list<QWidget*>{w->cmd_mas, w->cmd_menos, w->chk_fijarpaso})
        EXPECT_FALSE(c->isEnabled());
    EXPECT_TRUE(guion.mostradas().empty());
}

TEST_F(FrmTimpulsion, StoredCircuitsAreShownAsTheyAreAndTheBoardIsChecked) {
    prueba::DialogosGuion guion;
    guardar_circuitos(3, {{20, 7, 2}, {20, 7, 2}}, QStringLiteral("ZORV PLACA LISA 30"));
    guardar_circuitos(6, {{15, 3, 1}}, QStringLiteral("ZORV PLACA LISA 30"));
    guion.espera_mensaje();
    frm_timpulsion* w = abrir();
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_EQ(guion.ultima().texto,
              "Este proyecto se ha calculado previamente con 'ZORV PLACA LISA 30' , y ahora la "
              "placa elegida es: 'ZORV PLACA LISA 25'.\nPara evitar errores de cálculo, vuelva "
              "al PASO ANTERIOR y elija una de las 3 opciones para 'Optimizar temperatura de "
              "impulsión'");
    EXPECT_EQ(w->ado_circuitos->num_filas(), 2);
    EXPECT_EQ(columna("SELECT group_concat(va || '/' || tipo_placa) FROM DatosSR_Local WHERE "
                      "id_local = 3"),
              "20.0/ZORV PLACA LISA 30,20.0/ZORV PLACA LISA 30");
    EXPECT_EQ(marcas(), "100000");

    // Moving on never checks again, and a room with circuits is never proposed again.
    QTest::keyClick(w->cmd_sgtelocal, Qt::Key_F4);
    QTest::keyClick(w->cmd_antlocal, Qt::Key_F3);
    EXPECT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(circuitos(3), 2);
    delete w;

    // Circuits without a board take the project's pipe and board, silently, all of them.
    bd::ejecutar(datos(), "UPDATE DatosSR_Local SET tipo_placa = NULL WHERE id_local = 3");
    w = abrir();
    EXPECT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(columna("SELECT group_concat(DISTINCT tipo_tubo || '/' || tipo_placa) FROM "
                      "DatosSR_Local"),
              tubo + "/" + placa);
    EXPECT_EQ(columna("SELECT group_concat(va) FROM DatosSR_Local WHERE id_local = 3"),
              "20.0,20.0");
}

// The window opens with the focus in sight, where F3 and F4 reach it: on the grid's
// current circuit, or on the first control when the room shown has no circuits to show.
TEST_F(FrmTimpulsion, OpensWithTheFocusInSight) {
    prueba::VentanaPrincipal principal;
    const struct {
        const char* caso;
        const char* sql;  // before opening
        const char* foco;
    } casos[] = {
        {"a room with circuits", nullptr, "data_circuitos"},
        {"a room whose design is refused",
         "UPDATE Temporal SET sup_muebles = superficie WHERE id_local = 3", "cmd_menos"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        prueba::DialogosGuion guion;
        if (c.sql) {
            bd::ejecutar(datos(), "DELETE FROM DatosSR_Local");
            bd::ejecutar(datos(), c.sql);
            bd::ejecutar(datos(), "UPDATE Locales SET sup_muebles = superficie WHERE id_local = 3");
            guion.espera_mensaje();
        }
        frm_timpulsion* w = abrir();
        ASSERT_TRUE(w);
        QCoreApplication::processEvents();
        QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(f);
        EXPECT_EQ(f->objectName().toStdString(), c.foco);
        EXPECT_TRUE(f->window()->testAttribute(Qt::WA_KeyboardFocusChange));
        if (f == w->data_circuitos) {
            EXPECT_TRUE(w->data_circuitos->currentIndex().isValid());
            // The grid's frame looks otherwise with the keys than without them: its selected
            // row is drawn alike either way.
            const auto marco = [&] {
                const QImage i = w->data_circuitos->grab().toImage();
                return i.copy(0, 0, i.width(), 2);
            };
            const QImage con_foco = marco();
            w->cmd_menos->setFocus(Qt::TabFocusReason);
            EXPECT_NE(marco(), con_foco);
            w->data_circuitos->setFocus(Qt::TabFocusReason);
        }
        QTest::keyClick(f, Qt::Key_F4);
        EXPECT_EQ(w->id_local_mostrado(), 1);
        delete marco_de(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FrmTimpulsion, F3AndF4WalkTheRoomsWithoutWrapping) {
    prueba::DialogosGuion guion;
    frm_timpulsion* w = abrir();
    // Ordinary 20, 22, 18 °C; bathroom 21, 25; perimeter zone 20.
    const struct {
        int id;
        const char* tsmax;
    } orden[] = {{3, "29"}, {1, "30"}, {2, "29"}, {6, "27"}, {4, "33"}, {5, "33"}};
    EXPECT_EQ(w->lbl_tsmax->text(), "29");
    for (std::size_t i = 1; i < std::size(orden); ++i) {
        // The key reaches the window wherever the focus is, with any shift key.
        QWidget* foco = i % 2 ? static_cast<QWidget*>(w->data_circuitos) : w->cmd_anular;
        QTest::keyClick(foco, Qt::Key_F4, i == 3 ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(w->id_local_mostrado(), orden[i].id);
        EXPECT_EQ(w->lbl_tsmax->text(), QString::fromLatin1(orden[i].tsmax)) << orden[i].id;
        EXPECT_GT(circuitos(orden[i].id), 0);
    }
    EXPECT_EQ(marcas(), "111111");
    EXPECT_EQ(columna("SELECT wc FROM Temporal WHERE id_local = 4"), "1");

    // F4 on the last room shows it and marks it again; F3 on the first likewise.
    bd::ejecutar(datos(), "UPDATE Temporal SET nada = '0'");
    QTest::keyClick(w->data_circuitos, Qt::Key_F4);
    EXPECT_EQ(w->id_local_mostrado(), 5);
    EXPECT_EQ(marcas(), "000001");
    for (int i = 0; i < 5; ++i) w->cmd_antlocal->click();
    EXPECT_EQ(w->id_local_mostrado(), 3);
    QTest::keyClick(w->cmd_mas, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(w->id_local_mostrado(), 3);
    EXPECT_EQ(marcas(), "111111");
    EXPECT_TRUE(guion.mostradas().empty());
}

// Another user moved the Salón to floor 2 after this user's loads: the rooms are walked in
// the order of their floors as stored.
TEST_F(FrmTimpulsion, F3AndF4FollowTheFloorsAsStored) {
    QTemporaryDir carpeta_otro;
    const QString otra = prueba::otra_instancia(datos(), carpeta_otro.path());
    bd::ejecutar(otra, "UPDATE Locales SET planta = 2, local = 1 WHERE id_local = 3");
    bd::cerrar_conexion(otra);
    prueba::DialogosGuion guion;
    frm_timpulsion* w = abrir();
    QList<int> ids{w->id_local_mostrado()};
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(w->data_circuitos, Qt::Key_F4);
        ids << w->id_local_mostrado();
    }
    EXPECT_EQ(ids, (QList<int>{1, 2, 6, 4, 5, 3}));
    EXPECT_EQ(w->lbl_planta->text(), "2");
    EXPECT_EQ(marcas(), "111111");
}

TEST_F(FrmTimpulsion, F4WorksAsSoonAsTheScreenIsShown) {
    prueba::VentanaPrincipal principal;
    prueba::DialogosGuion guion;
    QWidget* ventana = principal.area()->window();
    // After an automatic choice "+" and "-" are locked; a locked button must not hold the keys.
    for (bool bloqueados : {false, true}) {
        SCOPED_TRACE(bloqueados);
        fijar_controles_impulsion_bloqueados(bloqueados);
        frm_timpulsion* w = abrir();
        ASSERT_TRUE(w);
        EXPECT_EQ(ventana->focusWidget(), w->data_circuitos);
        // The keys go where the user's keyboard sends them: to the main window's focus.
        QTest::keyClick(ventana->windowHandle(), Qt::Key_F4);
        EXPECT_EQ(w->id_local_mostrado(), 1);
        QTest::keyClick(ventana->windowHandle(), Qt::Key_F3);
        EXPECT_EQ(w->id_local_mostrado(), 3);
        delete w;
    }
    EXPECT_TRUE(guion.mostradas().empty());
}

TEST_F(FrmTimpulsion, ARoomTheEngineRefusesIsNamedAndStaysUnvisited) {
    prueba::DialogosGuion guion;
    bd::ejecutar(datos(), "UPDATE Temporal SET temp_interior = 41 WHERE id_local = 1");
    bd::ejecutar(datos(), "UPDATE Locales SET temp_interior = 41 WHERE id_local = 1");
    frm_timpulsion* w = abrir();
    guion.espera_mensaje();
    QTest::keyClick(w->data_circuitos, Qt::Key_F4);
    EXPECT_EQ(w->id_local_mostrado(), 1);
    EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    EXPECT_EQ(guion.ultima().texto,
              "No se pueden calcular los circuitos del local \"Baño\" (planta 0, local 2). " +
                  mensaje_fallo(FalloDiseno::impulsion_insuficiente));
    EXPECT_EQ(circuitos(1), 0);
    EXPECT_EQ(w->ado_circuitos->num_filas(), 0);
    EXPECT_EQ(marcas(), "100000");

    // Not skipped on the way back either.
    w->cmd_sgtelocal->click();
    guion.espera_mensaje();
    w->cmd_antlocal->click();
    EXPECT_EQ(w->id_local_mostrado(), 1);
    EXPECT_EQ(guion.mostradas().size(), 2u);
    EXPECT_EQ(marcas(), "101000");

    // ±1 K and annulling have no circuit to act on.
    guion.espera_mensaje();
    w->cmd_mas->click();
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    guion.espera_mensaje();
    w->cmd_anular->click();
    EXPECT_EQ(w->txt_timpulsion_elegida->text(), "45");
    EXPECT_EQ(columna("SELECT temp_impulsion_proy FROM DatosProyecto"), "45");
    EXPECT_TRUE(guion.agotado());
}

// A room moved to another floor after its design, by another program: its circuits are on
// the old floor's collector. The screen names it among the rooms out of date, with the floor
// as what changed, shows it as stored though this user's working table
// still has it upstairs, and recalculates it onto its new floor.
TEST_F(FrmTimpulsion, ARoomMovedToAnotherFloorIsShownAsStoredAndRecalculatedThere) {
    prueba::DialogosGuion guion;
    ASSERT_NO_FATAL_FAILURE(disenar_todos());
    QTemporaryDir carpeta_otro;
    ASSERT_TRUE(carpeta_otro.isValid());
    const QString otro = prueba::otra_instancia(datos(), carpeta_otro.path());
    bd::ejecutar(otro, "UPDATE Locales SET planta = 0, local = 4 WHERE id_local = 5");
    bd::cerrar_conexion(otro);
    guion.espera_mensaje();
    frm_timpulsion* w = abrir();
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_TRUE(guion.ultima().texto.startsWith(
        "Los datos de estos locales han cambiado desde que se diseñaron sus circuitos: "
        "P0 L4 Porche (planta).\n"))
        << guion.ultima().texto.toStdString();
    // Walked in its new place: after the ground floor's third room.
    for (int i = 0; i < 3; ++i) w->cmd_sgtelocal->click();
    ASSERT_EQ(w->id_local_mostrado(), 5);
    EXPECT_EQ(w->lbl_planta->text(), "0");
    EXPECT_EQ(w->lbl_local->text(), "4");
    EXPECT_EQ(w->lbl_desfasado->text(), "Circuitos recalculados con los datos actuales del local");
    EXPECT_EQ(columna("SELECT group_concat(DISTINCT planta || ' ' || local) FROM DatosSR_Local "
                      "WHERE id_local = 5"),
              "0 4");
    EXPECT_TRUE(locales_desfasados(datos(), "P-1").empty());
    delete w;
}

// After a design, a change of pipe makes every room's circuits out of date: the screen
// names them, recalculates each one with the new pipe as it is shown and refuses to go on
// while one is left; a room's new surface likewise, keeping the pitch when it is ticked.
TEST_F(FrmTimpulsion, CircuitsOutOfDateAreRecalculatedAsEachRoomIsShown) {
    prueba::DialogosGuion guion;
    ASSERT_NO_FATAL_FAILURE(disenar_todos());

    const QString tubo20 = QStringLiteral("Tubo ZORV PE-Xc 20mm.");
    bd::ejecutar(datos(), "UPDATE DatosProyecto SET tipo_tubo_proy = ?", {tubo20});
    estado().tubo_proyecto = tubo20;
    guion.espera_mensaje();
    frm_timpulsion* w = abrir();
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_TRUE(guion.ultima().texto.startsWith(
        "Los datos de estos locales han cambiado desde que se diseñaron sus circuitos: "
        "P0 L1 Salón (tubo), P0 L2 Baño (tubo), P0 L3 Cocina (tubo), P1 L1 Dormitorio (tubo), "
        "P1 L2 Baño 2 (tubo), P1 L3 Porche (tubo).\n"))
        << guion.ultima().texto.toStdString();
    EXPECT_EQ(w->id_local_mostrado(), 3);
    EXPECT_EQ(columna("SELECT group_concat(DISTINCT tipo_tubo) FROM DatosSR_Local "
                      "WHERE id_local = 3"),
              tubo20);
    EXPECT_EQ(w->lbl_desfasado->text(), "Circuitos recalculados con los datos actuales del local");
    EXPECT_EQ(w->ado_circuitos->valor("tipo_tubo").toString(), tubo20);

    guion.espera_mensaje();
    EXPECT_EQ(siguiente_paso_diseno(estado(), [] {}, PasosTrasDiseno{}),
              SalidaSiguientePaso::locales_desfasados);
    EXPECT_EQ(guion.ultima().texto,
              "Los circuitos de estos locales no corresponden a sus datos actuales: P0 L2 Baño, "
              "P0 L3 Cocina, P1 L1 Dormitorio, P1 L2 Baño 2, P1 L3 Porche.\nMuestre cada uno en "
              "esta pantalla para recalcularlo antes de continuar.");
    for (int i = 0; i < 5; ++i) w->cmd_sgtelocal->click();
    EXPECT_EQ(columna("SELECT group_concat(DISTINCT tipo_tubo) FROM DatosSR_Local"), tubo20);
    EXPECT_EQ(columna("SELECT count(*) FROM DatosSR_Local WHERE desfasado <> 0"), "0");
    w->cmd_antlocal->click();  // a room already recalculated is shown as it is
    EXPECT_TRUE(w->lbl_desfasado->text().isEmpty());
    EXPECT_EQ(siguiente_paso_diseno(estado(), [] {}, PasosTrasDiseno{}),
              SalidaSiguientePaso::guardado);
    EXPECT_EQ(guion.mostradas().size(), 2u);
    delete w;

    // The bedroom grows from 15 to 30 m² (the loads follow): with "Mantener paso" ticked its
    // circuits keep their pitch, and the deficit is against its new load.
    const double paso = columna("SELECT va FROM DatosSR_Local WHERE id_local = 6").toDouble();
    bd::ejecutar(datos(), "UPDATE Locales SET superficie = 30, w_carga = 1800 WHERE id_local = 6");
    bd::ejecutar(datos(), "UPDATE Temporal SET superficie = 30, w_total = 1800 WHERE id_local = 6");
    guion.espera_mensaje();
    w = abrir();
    EXPECT_TRUE(guion.ultima().texto.contains(": P1 L1 Dormitorio (superficie, carga térmica).\n"))
        << guion.ultima().texto.toStdString();
    w->chk_fijarpaso->setChecked(true);
    for (int i = 0; i < 3; ++i) w->cmd_sgtelocal->click();
    ASSERT_EQ(w->id_local_mostrado(), 6);
    EXPECT_EQ(w->lbl_desfasado->text(), "Circuitos recalculados con los datos actuales del local");
    EXPECT_EQ(columna("SELECT group_concat(DISTINCT va) FROM DatosSR_Local WHERE id_local = 6")
                  .toDouble(),
              paso);
    EXPECT_NEAR(columna("SELECT sum(w_proy_circuito) FROM DatosSR_Local WHERE id_local = 6")
                    .toDouble(),
                1800, 2);
    EXPECT_EQ(columna("SELECT count(*) FROM DatosSR_Local WHERE desfasado <> 0"), "0");
}

TEST_F(FrmTimpulsion, PlusAndMinusRedesignOnlyTheRoomShown) {
    prueba::DialogosGuion guion;
    guardar_circuitos(3, {{15, 4, 1}, {20, 4, 1}, {15, 4, 1}});
    guardar_circuitos(1, {{10, 2, 1}});
    frm_timpulsion* w = abrir();
    const QString otro = columna(
        "SELECT group_concat(id_circuito || va) FROM DatosSR_Local "
        "WHERE id_local = 1");

    // "Mantener paso": the pitch of the current row, not of the first; the room's distance.
    w->chk_fijarpaso->setChecked(true);
    elegir_fila(w, 1);
    EXPECT_EQ(w->ado_circuitos->fila_actual(), 1);
    w->cmd_mas->click();
    EXPECT_EQ(w->txt_timpulsion_elegida->text(), "46");
    EXPECT_EQ(estado().temp_impulsion_proyecto, 46);
    EXPECT_EQ(columna("SELECT temp_impulsion_proy FROM DatosProyecto"), "46");
    EXPECT_EQ(columna("SELECT group_concat(DISTINCT va || '/' || dist_a_colector || '/' || "
                      "n_colector) FROM DatosSR_Local WHERE id_local = 3"),
              "20.0/4.0/1");
    EXPECT_EQ(estado().paso_actual, 20);
    EXPECT_EQ(estado().n_circuitos_actual, 3);
    EXPECT_EQ(estado().id_local_edicion, 3);
    EXPECT_EQ(w->lbl_st->text(), "5");
    EXPECT_EQ(otro, columna("SELECT group_concat(id_circuito || va) FROM DatosSR_Local WHERE "
                            "id_local = 1"));
    EXPECT_EQ(marcas(), "100000");  // the room's mark does not change

    // Without it the pitch is searched again: the engine's redesign at 45 °C.
    w->chk_fijarpaso->setChecked(false);
    w->cmd_menos->click();
    EXPECT_EQ(w->txt_timpulsion_elegida->text(), "45");
    const LocalDiseno l = *leer_local_diseno(datos(), 3);
    Encargo de_la_placa = encargo_propuesta(4.5);
    de_la_placa.busqueda = busqueda_de_placa(placa);
    const Calculo<DisenoLocal> d =
        disenar_local(l, *leer_proyecto_diseno(datos(), tubo, placa, 45), de_la_placa);
    ASSERT_TRUE(d);
    EXPECT_EQ(circuitos(3), static_cast<int>(d->circuitos.size()));
    EXPECT_DOUBLE_EQ(w->circuito_actual()->paso_cm, d->paso_cm);

    // At the ends the value stays, is stored again and the room is proposed again.
    for (const auto& [inicio, boton, fin] :
         {std::tuple{55, w->cmd_mas, "55"}, std::tuple{30, w->cmd_menos, "30"}}) {
        w->txt_timpulsion_elegida->setText(QString::number(inicio));
        bd::ejecutar(datos(), "UPDATE DatosProyecto SET temp_impulsion_proy = NULL");
        bd::ejecutar(datos(), "UPDATE DatosSR_Local SET l_circuito = -1 WHERE id_local = 3");
        boton->click();
        EXPECT_EQ(w->txt_timpulsion_elegida->text(), fin);
        EXPECT_EQ(columna("SELECT temp_impulsion_proy FROM DatosProyecto"), fin);
        EXPECT_EQ(columna("SELECT count(*) FROM DatosSR_Local WHERE l_circuito = -1"), "0");
    }
    EXPECT_TRUE(guion.mostradas().empty());
}

// The union step's letters survive a redesign that keeps the room's count of circuits;
// another count asks first, then takes them away and says which blocks lost circuits.
TEST_F(FrmTimpulsion, PlusAndMinusKeepTheUnionLettersOfAsManyCircuits) {
    prueba::DialogosGuion guion;
    frm_timpulsion* w = abrir();  // the first room proposed
    const int n = circuitos(3);
    ASSERT_GE(n, 1);
    bd::ejecutar(datos(), "UPDATE DatosSR_Local SET cto_unido = 'A' WHERE id_local = 3");
    const QString letras = QStringLiteral("A").repeated(n);
    w->cmd_mas->click();
    w->cmd_menos->click();
    EXPECT_EQ(w->txt_timpulsion_elegida->text(), "45");
    EXPECT_EQ(circuitos(3), n);
    EXPECT_EQ(columna("SELECT group_concat(cto_unido, '') FROM DatosSR_Local WHERE id_local = 3"),
              letras);
    EXPECT_TRUE(guion.mostradas().empty());

    // A larger room needs more circuits: asked first, then told which blocks lost them.
    bd::ejecutar(datos(), "UPDATE Temporal SET superficie = 60, w_total = 3600 WHERE id_local = 3");
    bd::ejecutar(datos(), "UPDATE Locales SET superficie = 60, w_carga = 3600 WHERE id_local = 3");
    guion.responde(Respuesta::si);
    guion.espera_mensaje();
    guion.espera_mensaje();  // and the pressure drop warning
    w->cmd_mas->click();
    EXPECT_TRUE(guion.agotado());
    ASSERT_EQ(guion.mostradas().size(), 3u);
    EXPECT_TRUE(guion.mostradas().front().texto.startsWith(
        "Al recalcular los circuitos de P0 L1 Salón con sus datos actuales se perderá lo que "
        "fijó a mano: la unión de circuitos del bloque A (el local pasa de"))
        << guion.mostradas().front().texto.toStdString();
    EXPECT_EQ(guion.mostradas()[1].texto,
              "El número de circuitos del local ha cambiado y sus circuitos ya no están unidos: "
              "el bloque A ha perdido circuitos. Revise las uniones de circuitos.");
    EXPECT_EQ(guion.mostradas()[1].titulo, "Advertencia");
    EXPECT_GT(circuitos(3), n);
    EXPECT_EQ(columna("SELECT count(*) FROM DatosSR_Local WHERE cto_unido IS NOT NULL"), "0");
}

TEST_F(FrmTimpulsion, PlusIsRefusedWhileACircuitIsAnnulledAndAFailedWriteKeepsAll) {
    prueba::DialogosGuion guion;
    guardar_circuitos(3, {{15, 2, 1}, {15, 2, 1}});
    guardar_circuitos(1, {{10, 2, 1}});
    bd::ejecutar(datos(), "UPDATE DatosSR_Local SET anulado = 0 WHERE id_circuito = 101");
    frm_timpulsion* w = abrir();
    bd::ejecutar(datos(), "UPDATE DatosSR_Local SET anulado = 0 WHERE id_circuito = 302");
    guion.espera_mensaje();
    w->cmd_mas->click();
    EXPECT_EQ(guion.ultima().texto, anulados);
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_EQ(guion.ultima().titulo, titulo_programa());  // no title of its own
    EXPECT_EQ(w->txt_timpulsion_elegida->text(), "45");
    EXPECT_EQ(columna("SELECT temp_impulsion_proy FROM DatosProyecto"), "45");
    EXPECT_EQ(circuitos(3), 2);

    // Restored, it is accepted (the annulled circuit of another room does not count).
    bd::ejecutar(datos(), "UPDATE DatosSR_Local SET anulado = 1 WHERE id_circuito = 302");
    w->cmd_menos->click();
    EXPECT_EQ(w->txt_timpulsion_elegida->text(), "44");
    EXPECT_EQ(guion.mostradas().size(), 1u);

    // A write that fails keeps the circuits, the box, the state and the stored value.
    const QString antes = columna("SELECT group_concat(id_circuito) FROM DatosSR_Local");
    bd::ejecutar(datos(),
                 "CREATE TRIGGER falla BEFORE INSERT ON DatosSR_Local "
                 "BEGIN SELECT raise(abort, 'disco lleno'); END");
    guion.espera_mensaje();
    w->cmd_mas->click();
    EXPECT_EQ(guion.ultima().titulo, "Error");
    EXPECT_EQ(w->txt_timpulsion_elegida->text(), "44");
    EXPECT_EQ(estado().temp_impulsion_proyecto, 44);
    EXPECT_EQ(columna("SELECT temp_impulsion_proy FROM DatosProyecto"), "44");
    EXPECT_EQ(columna("SELECT group_concat(id_circuito) FROM DatosSR_Local"), antes);
    EXPECT_EQ(w->ado_circuitos->num_filas(), circuitos(3));
    EXPECT_TRUE(guion.agotado());
}

// "+" and "−" redesign the room as its recalculation does: what the user set by hand stays
// (the typed count as a minimum, collectors and union letters by number, a typed pitch,
// bathrooms too), the distance is the room's, and what would be lost is asked for first,
// Enter keeping everything as it was.
TEST_F(FrmTimpulsion, PlusAndMinusKeepWhatTheUserSetByHand) {
    // Collector, union letter, typed count and pitch mark of each circuit (the count of
    // circuits is the typed count's).
    const QString a_mano = QStringLiteral(
        "SELECT group_concat(DISTINCT n_colector || '/' || coalesce(cto_unido, '-') || '/' || "
        "coalesce(circuitos_a_mano, '-') || paso_a_mano) FROM (SELECT * FROM "
        "DatosSR_Local WHERE id_local = %1 ORDER BY n_circuito)");
    const QString todo = QStringLiteral(
        "SELECT group_concat(id_circuito || '/' || va || '/' || l_circuito, ' ') FROM "
        "DatosSR_Local WHERE id_local = %1");
    // The pitch the board's search gives the room at 46 °C, which a typed one must not become.
    const LocalDiseno salon = *leer_local_diseno(datos(), 3);
    Encargo de_la_placa = encargo_propuesta(4);
    de_la_placa.busqueda = busqueda_de_placa(placa);
    const double buscado =
        disenar_local(salon, *leer_proyecto_diseno(datos(), tubo, placa, 46), de_la_placa)->paso_cm;
    const double tecleado = buscado == 10 ? 15 : 10;
    const auto pasos = [&](int id) {
        return columna(qPrintable(
            QStringLiteral("SELECT group_concat(DISTINCT va || '/' || dist_a_colector) FROM "
                           "DatosSR_Local WHERE id_local = %1")
                .arg(id)));
    };
    struct Caso {
        const char* que;
        int id_local;
        std::function<void()> preparar;
        QString pasos;    // pitch/distance after "+"; empty: the design's
        bool preguntado;  // answered with Enter
        QString distancia_local = QStringLiteral("4.5");
        QString salto = QStringLiteral("5");  // K the screen names, before and after
    };
    const auto t = [](double v) { return QString::number(v, 'f', 1); };
    const Caso casos[] = {
        {"typed count", 3,
         [&] {
             guardar_circuitos(3, {{15, 4, 1}, {15, 4, 1}, {15, 4, 1}});
             bd::ejecutar(datos(), "UPDATE DatosSR_Local SET circuitos_a_mano = 3");
         },
         QString(), false},
        {"a collector each", 3,
         [&] {
             guardar_circuitos(3, {{15, 4, 1}, {15, 4, 2}});
             bd::ejecutar(datos(), "UPDATE DatosSR_Local SET circuitos_a_mano = 2");
         },
         QString(), false},
        {"union letters", 3,
         [&] {
             guardar_circuitos(3, {{15, 4, 1}, {15, 4, 1}});
             bd::ejecutar(datos(),
                          "UPDATE DatosSR_Local SET circuitos_a_mano = 2, "
                          "cto_unido = 'A'");
         },
         QString(), false},
        {"typed pitch", 3,
         [&] {
             guardar_circuitos(3, {{tecleado, 4, 1}});
             bd::ejecutar(datos(), "UPDATE DatosSR_Local SET paso_a_mano = 1");
         },
         t(tecleado) + "/4.0", false},
        {"a bathroom's typed pitch", 1,
         [&] {
             guardar_circuitos(3, {{15, 4, 1}});
             guardar_circuitos(1, {{15, 4, 1}});
             bd::ejecutar(datos(), "UPDATE DatosSR_Local SET paso_a_mano = 1 WHERE id_local = 1");
         },
         "15.0/4.0", false},
        {"the room's distance typed since", 3,
         [&] {
             guardar_circuitos(3, {{tecleado, 4, 1}});
             bd::ejecutar(datos(), "UPDATE DatosSR_Local SET paso_a_mano = 1");
             bd::ejecutar(datos(), "UPDATE Locales SET d_a_colector = 10 WHERE id_local = 3");
         },
         t(tecleado) + "/10.0", false, "10"},
        {"collectors the new count loses", 3,
         [&] {
             guardar_circuitos(3, {{15, 4, 1}, {15, 4, 2}, {15, 4, 3}});
         },
         QString(), true},
        {"typed thermal step", 3,
         [&] {
             guardar_circuitos(3, {{15, 4, 1}});
             bd::ejecutar(datos(), "UPDATE DatosSR_Local SET salto_a_mano = 7");
         },
         QString(), false, QStringLiteral("4.5"), QStringLiteral("7")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        bd::ejecutar(datos(), "DELETE FROM DatosSR_Local");
        bd::ejecutar(datos(), "UPDATE Locales SET d_a_colector = 4.5");
        bd::ejecutar(datos(), "UPDATE DatosProyecto SET temp_impulsion_proy = 45");
        estado().temp_impulsion_proyecto = 45;
        c.preparar();
        const QString marcas_antes = columna(qPrintable(a_mano.arg(c.id_local)));
        const QString todo_antes = columna(qPrintable(todo.arg(c.id_local)));
        prueba::DialogosGuion guion;
        frm_timpulsion* w = abrir();
        while (w->id_local_mostrado() != c.id_local) w->cmd_sgtelocal->click();
        EXPECT_EQ(w->lbl_st->text(), c.salto);
        if (c.preguntado) guion.responde(Respuesta::no);
        w->cmd_mas->click();
        EXPECT_TRUE(guion.agotado());
        EXPECT_EQ(w->lbl_st->text(), c.salto);
        if (c.preguntado) {
            ASSERT_EQ(guion.mostradas().size(), 1u);
            EXPECT_TRUE(guion.ultima().no_por_defecto);
            EXPECT_TRUE(
                guion.ultima().texto.contains("se perderá lo que fijó a mano: los "
                                              "colectores elegidos para cada circuito"))
                << guion.ultima().texto.toStdString();
            // A room in date: the question names the temperature, and No asks nothing later.
            EXPECT_TRUE(guion.ultima().texto.contains("Salón a 46 ºC de impulsión se perderá"));
            EXPECT_TRUE(guion.ultima().texto.endsWith(
                "Si responde No, el local queda con sus circuitos actuales y la temperatura de "
                "impulsión no cambia."))
                << guion.ultima().texto.toStdString();
            EXPECT_EQ(columna(qPrintable(todo.arg(c.id_local))), todo_antes);
            EXPECT_EQ(w->txt_timpulsion_elegida->text(), "45");
            EXPECT_EQ(columna("SELECT temp_impulsion_proy FROM DatosProyecto"), "45");
        } else {
            EXPECT_TRUE(guion.mostradas().empty());
            EXPECT_EQ(w->txt_timpulsion_elegida->text(), "46");
            EXPECT_EQ(columna("SELECT temp_impulsion_proy FROM DatosProyecto"), "46");
            EXPECT_EQ(columna(qPrintable(a_mano.arg(c.id_local))), marcas_antes);
            if (!c.pasos.isEmpty()) {
                EXPECT_EQ(pasos(c.id_local), c.pasos);
            }
            EXPECT_EQ(columna(qPrintable(QStringLiteral("SELECT d_a_colector FROM Locales "
                                                        "WHERE id_local = %1")
                                             .arg(c.id_local))),
                      c.distancia_local);
        }
        delete w;
    }
}

// A room out of date that the user chose not to recalculate yet: "+" and "Modificar
// circuitos" work from its data as they are now, with the recalculation's question, and
// never put the circuits' older distance back into the room.
TEST_F(FrmTimpulsion, AfterNoPlusAndModifyKeepTheDistanceTypedSince) {
    prueba::DialogosGuion guion;
    frm_timpulsion* w = abrir();
    for (int i = 0; i < 5; ++i) w->cmd_sgtelocal->click();
    delete w;
    // Cocina: its circuits in block A; its distance 4,5 → 40 m, which takes more circuits.
    bd::ejecutar(datos(), "UPDATE DatosSR_Local SET cto_unido = 'A' WHERE id_local = 2");
    bd::ejecutar(datos(), "UPDATE Locales SET d_a_colector = 40 WHERE id_local = 2");
    const QString antes = columna(
        "SELECT group_concat(id_circuito || '/' || dist_a_colector || cto_unido) FROM "
        "DatosSR_Local WHERE id_local = 2");
    const char* distancia = "SELECT d_a_colector FROM Locales WHERE id_local = 2";

    guion.espera_mensaje();  // the notice of the rooms out of date
    w = abrir();
    guion.responde(Respuesta::no);
    w->cmd_sgtelocal->click();
    w->cmd_sgtelocal->click();
    ASSERT_EQ(w->id_local_mostrado(), 2);
    ASSERT_TRUE(local_desfasado(datos(), 2));

    // "+", No: nothing changes.
    guion.responde(Respuesta::no);
    w->cmd_mas->click();
    EXPECT_TRUE(guion.agotado());
    EXPECT_TRUE(guion.ultima().texto.startsWith(
        "Al recalcular los circuitos de P0 L3 Cocina con sus datos actuales se perderá lo que "
        "fijó a mano: la unión de circuitos del bloque A"))
        << guion.ultima().texto.toStdString();
    EXPECT_EQ(columna(distancia), "40");
    EXPECT_EQ(columna("SELECT group_concat(id_circuito || '/' || dist_a_colector || cto_unido) "
                      "FROM DatosSR_Local WHERE id_local = 2"),
              antes);
    EXPECT_EQ(w->txt_timpulsion_elegida->text(), "45");
    EXPECT_TRUE(local_desfasado(datos(), 2));

    // "Modificar circuitos", No: the same question, and no dialog opens on old circuits.
    guion.responde(Respuesta::no);
    w->modificar_circuitos();
    EXPECT_TRUE(guion.agotado());
    EXPECT_FALSE(frm_elegirpaso_abierta());
    EXPECT_EQ(columna(distancia), "40");

    // "+", Sí: designed at 40 m at 46 °C; the room keeps its 40 m and stands.
    guion.responde(Respuesta::si);
    guion.espera_mensaje();  // the block that lost circuits
    w->cmd_mas->click();
    EXPECT_TRUE(guion.agotado());
    EXPECT_EQ(columna(distancia), "40");
    EXPECT_EQ(columna("SELECT group_concat(DISTINCT dist_a_colector) FROM DatosSR_Local "
                      "WHERE id_local = 2"),
              "40.0");
    EXPECT_EQ(w->txt_timpulsion_elegida->text(), "46");
    EXPECT_FALSE(local_desfasado(datos(), 2));
    EXPECT_EQ(w->lbl_desfasado->text(), "Circuitos recalculados con los datos actuales del local");
    delete w;
}

// Another user deletes rooms while this one walks them: the next action says so, the rooms
// are read again and nothing is written for a room that is gone.
TEST_F(FrmTimpulsion, ARoomAnotherUserDeletedIsToldAndLeavesTheScreen) {
    prueba::DialogosGuion guion;
    guardar_circuitos(3, {{15, 2, 1}});
    guardar_circuitos(1, {{10, 2, 1}});
    guardar_circuitos(2, {{15, 2, 1}});
    guardar_circuitos(6, {{15, 2, 1}});
    frm_timpulsion* w = abrir();
    ASSERT_EQ(w->id_local_mostrado(), 3);
    const QString borrado = QStringLiteral(
        "El local «%1» ha sido eliminado por otro usuario: se quita de los cálculos y los "
        "informes del proyecto.");
    const struct {
        const char* caso;
        int eliminado;
        std::function<void()> accion;
        int mostrado;  // the room shown afterwards
    } casos[] = {
        // The room shown goes: the one after it takes its place.
        {"annul on the room shown", 3, [w] { w->cmd_anular->click(); }, 1},
        {"next room past a room gone", 2, [w] { w->cmd_sgtelocal->click(); }, 1},
        {"±1 K", 1, [w] { w->cmd_mas->click(); }, 6},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString nombre =
            columna(qPrintable(QStringLiteral("SELECT denominacion FROM Locales WHERE id_local = %1")
                                   .arg(c.eliminado)));
        bd::ejecutar(datos(), "DELETE FROM DatosSR_Local WHERE id_local = ?", {c.eliminado});
        bd::ejecutar(datos(), "DELETE FROM Locales WHERE id_local = ?", {c.eliminado});
        guion.olvidar();
        guion.espera_mensaje();
        c.accion();
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto, borrado.arg(nombre));
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        EXPECT_EQ(w->id_local_mostrado(), c.mostrado);
        EXPECT_EQ(w->ado_locales->buscar("id_local", c.eliminado), -1);
        EXPECT_EQ(circuitos(c.eliminado), 0);
        EXPECT_EQ(columna(qPrintable(
                      QStringLiteral("SELECT count(*) FROM Temporal WHERE id_local = %1")
                          .arg(c.eliminado))),
                  "0");
    }
    EXPECT_EQ(w->ado_locales->num_filas(), 3);
    EXPECT_EQ(columna("SELECT temp_impulsion_proy FROM DatosProyecto"), "45");
    EXPECT_TRUE(guion.agotado());
}

TEST_F(FrmTimpulsion, AnnulAndRestoreACircuit) {
    prueba::DialogosGuion guion;
    guardar_circuitos(3, {{15, 2, 1}, {15, 2, 1}, {15, 2, 1}});
    bd::ejecutar(datos(), "UPDATE DatosSR_Local SET cto_unido = 'A' WHERE id_circuito = 303");
    frm_timpulsion* w = abrir();
    auto primera_columna = [&](int fila) {
        return w->ado_circuitos->valor(fila, QStringLiteral("anular_unir")).toString();
    };

    elegir_fila(w, 1);
    guion.responde(Respuesta::si);
    w->cmd_anular->click();
    EXPECT_EQ(guion.ultima().texto,
              "El circuito 2 de este local, quedará anulado por paso de tubos. ¿Desea continuar?");
    EXPECT_EQ(guion.ultima().titulo, "Anular circuito");
    EXPECT_TRUE(guion.ultima().no_por_defecto);  // Enter answers No
    EXPECT_EQ(guion.ultima().icono, Icono::informacion);
    EXPECT_EQ(primera_columna(1), "*");
    EXPECT_EQ(columna("SELECT anulado FROM DatosSR_Local WHERE id_circuito = 302"), "0");
    EXPECT_EQ(w->ado_circuitos->fila_actual(), 0);  // back on the first circuit

    guion.espera_mensaje();
    w->cmd_mas->click();
    EXPECT_EQ(guion.ultima().texto, anulados);

    elegir_fila(w, 1);
    guion.responde(Respuesta::si);  // keeps it annulled
    w->cmd_anular->click();
    EXPECT_EQ(guion.ultima().texto,
              "El circuito 2 de este local, ya está anulado por paso de tubos. ¿Desea "
              "mantenerlo anulado?");
    // Enter keeps it annulled: a second Return on the button lays nothing again.
    EXPECT_FALSE(guion.ultima().no_por_defecto);
    EXPECT_EQ(primera_columna(1), "*");
    elegir_fila(w, 1);
    guion.responde(Respuesta::no);
    w->cmd_anular->click();
    EXPECT_EQ(primera_columna(1), " ");
    EXPECT_EQ(columna("SELECT anulado FROM DatosSR_Local WHERE id_circuito = 302"), "1");

    // No to the first question changes nothing.
    guion.responde(Respuesta::no);
    w->cmd_anular->click();
    EXPECT_EQ(guion.ultima().texto.left(14), "El circuito 1 ");
    EXPECT_EQ(columna("SELECT anulado FROM DatosSR_Local WHERE id_circuito = 301"), "1");

    // A circuit in a union block is refused; the grid stays where it was.
    elegir_fila(w, 2);
    guion.espera_mensaje();
    w->cmd_anular->click();
    EXPECT_EQ(guion.ultima().texto,
              "Para anular este circuito, debes eliminar la unión de circuitos que le afecta.");
    EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_EQ(columna("SELECT anulado FROM DatosSR_Local WHERE id_circuito = 303"), "1");
    EXPECT_EQ(w->ado_circuitos->fila_actual(), 2);

    // Restored, the room's temperature can change again; its new count of circuits takes
    // them out of block A, which the user is asked first and told after.
    guion.responde(Respuesta::si);
    guion.espera_mensaje();
    w->cmd_mas->click();
    EXPECT_EQ(w->txt_timpulsion_elegida->text(), "46");
    EXPECT_EQ(guion.ultima().texto,
              "El número de circuitos del local ha cambiado y sus circuitos ya no están unidos: "
              "el bloque A ha perdido circuitos. Revise las uniones de circuitos.");
    EXPECT_TRUE(guion.agotado());
}

TEST_F(FrmTimpulsion, ADigitInTheCollectorColumnIsThatCircuitsCollector) {
    prueba::DialogosGuion guion;
    guardar_circuitos(3, {{15, 2, 1}, {15, 2, 1}, {15, 2, 1}});
    frm_timpulsion* w = abrir();
    const struct {
        const char* tecla;
        const char* guardado;
    } casos[] = {{"3", "3"}, {"0", "0"}, {"a", "0"}, {"-", "0"}};
    for (const auto& c : casos) {
        elegir_fila(w, 1, "n_colector");
        QTest::keyClicks(w->data_circuitos, QString::fromLatin1(c.tecla));
        EXPECT_EQ(columna("SELECT n_colector FROM DatosSR_Local WHERE id_circuito = 302"),
                  c.guardado)
            << c.tecla;
        EXPECT_EQ(w->ado_circuitos->fila_actual(), 1) << c.tecla;
        EXPECT_EQ(w->ado_circuitos->valor(QStringLiteral("n_colector")).toString(), c.guardado);
    }
    // Elsewhere a digit writes nothing; the other circuits keep theirs.
    elegir_fila(w, 0, "va");
    QTest::keyClicks(w->data_circuitos, QStringLiteral("7"));
    EXPECT_EQ(columna("SELECT group_concat(n_colector) FROM DatosSR_Local"), "1,0,1");
    EXPECT_TRUE(guion.mostradas().empty());
}

TEST_F(FrmTimpulsion, AidsOfTheScreen) {
    prueba::DialogosGuion guion;
    frm_timpulsion* w = abrir();
    EXPECT_EQ(w->lbl_denomdesfav->text(), "Salón");
    EXPECT_EQ(w->lbl_plantadesfav2->text(), "1");
    EXPECT_EQ(w->lbl_denomdesfav2->text(), "Dormitorio");
    guion.espera_mensaje();
    QTest::mouseClick(w->lbl_vermas, Qt::LeftButton);
    EXPECT_EQ(guion.ultima().titulo, "Cálculo Suelo Radiante");
    EXPECT_EQ(guion.ultima().texto,
              "- Local más desfavorable (CASO 1: Máx. Carga Térmica excepto WC): Planta 0, "
              "Local 1 : Salón\n- Local más desfavorable (CASO 2: Local más desfavorable (Máx. "
              "Carga Térmica y Máx. R.Pav. excepto WC): Planta 1, Local 1 : Dormitorio");

    guion.espera_mensaje();
    QTest::mouseClick(w->img_bombilla, Qt::LeftButton);
    EXPECT_EQ(guion.ultima().titulo, "Ayuda");
    EXPECT_EQ(guion.ultima().texto, ayuda_diseno());
    w->img_bombilla->setPixmap(QPixmap());
    QTest::mouseClick(w->img_bombilla, Qt::LeftButton);  // no picture, no help
    EXPECT_EQ(guion.mostradas().size(), 2u);

    EXPECT_EQ(w->lbl_oculta->toolTip(), "Oculta los locales más desfavorables");
    EXPECT_EQ(w->fra_vacio->height(), twips(255));
    QTest::mouseClick(w->lbl_oculta, Qt::LeftButton);
    EXPECT_TRUE(w->fra_vacio->isHidden());  // no empty frame left where the boxes were
    delete w;

    // All rooms bathrooms, as stored: six dashes.
    bd::ejecutar(datos(), "UPDATE Locales SET tipo_local = 'Baño'");
    w = abrir();
    for (QLabel* l : {w->lbl_plantadesfav, w->lbl_localdesfav, w->lbl_denomdesfav,
                      w->lbl_plantadesfav2, w->lbl_localdesfav2, w->lbl_denomdesfav2})
        EXPECT_EQ(l->text(), "-");
}

// The two most unfavourable rooms are read on the screen itself: every text whole in its
// box, the boxes apart; the "X" hides them.
TEST_F(FrmTimpulsion, TheMostUnfavourableRoomsFitTheirBoxesAndTheXHidesThem) {
    prueba::VentanaPrincipal principal;
    bd::ejecutar(datos(),
                 "UPDATE Locales SET denominacion = 'Dormitorio principal con vestidor "
                 "y baño incorporado', planta = 12, local = 105 WHERE id_local = 6");
    frm_timpulsion* w = abrir();
    ASSERT_TRUE(w);
    for (QGroupBox* marco : {w->fra_desfav1, w->fra_desfav2}) {
        const QList<QLabel*> textos = marco->findChildren<QLabel*>();
        EXPECT_EQ(textos.size(), 6);
        for (QLabel* l : textos) {
            SCOPED_TRACE(l->objectName().toStdString() + ": " + l->text().toStdString());
            EXPECT_FALSE(l->text().isEmpty());
            EXPECT_TRUE(marco->contentsRect().contains(l->geometry()));
            const QRect sitio = l->contentsRect();
            const QRect ocupa = l->fontMetrics().boundingRect(
                sitio, int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0), l->text());
            EXPECT_LE(ocupa.width(), sitio.width());
            EXPECT_LE(ocupa.height(), sitio.height());
        }
        EXPECT_TRUE(w->rect().contains(marco->geometry()));
    }
    EXPECT_FALSE(w->fra_desfav1->geometry().intersects(w->fra_desfav2->geometry()));
    EXPECT_EQ(w->lbl_denomdesfav2->text(), "Dormitorio principal con vestidor y baño incorporado");

    // Hidden whole: no empty frame of the boxes is left behind.
    QTest::mouseClick(w->lbl_oculta, Qt::LeftButton);
    for (QWidget* c : std::initializer_list<QWidget*>{w->fra_desfav1, w->fra_desfav2, w->lbl_oculta,
                                                      w->fra_vacio})
        EXPECT_TRUE(c->isHidden()) << c->objectName().toStdString();
    EXPECT_FALSE(w->img_cabecera->isHidden());
}

TEST_F(FrmTimpulsion, BackAndTheCloseBox) {
    prueba::VentanaPrincipal principal;
    prueba::DialogosGuion guion;
    frm_timpulsion* w = abrir();
    w->cmd_anterior->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frm_timpulsion_abierta(), nullptr);
    ASSERT_TRUE(frm_fijarimpulsion_ono_abierta());
    EXPECT_TRUE(guion.mostradas().empty());
    EXPECT_EQ(estado().num_proyecto_actual, "P-1");

    // The close box asks; No keeps everything, Yes leaves the project and its other steps.
    w = abrir();
    guion.responde(Respuesta::no);
    EXPECT_FALSE(marco_de(w)->close());
    EXPECT_EQ(guion.ultima().texto, "¿Desea abandonar el proyecto actual?");
    EXPECT_EQ(guion.ultima().titulo, "Salir del proyecto actual");
    EXPECT_EQ(estado().num_proyecto_actual, "P-1");
    guion.responde(Respuesta::si);
    EXPECT_TRUE(marco_de(w)->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frm_timpulsion_abierta(), nullptr);
    EXPECT_EQ(frm_fijarimpulsion_ono_abierta(), nullptr);
    EXPECT_TRUE(estado().num_proyecto_actual.isEmpty());
    EXPECT_TRUE(estado().ciudad_proyecto.isEmpty());
    EXPECT_EQ(estado().superficie_placa, 0);
    EXPECT_TRUE(guion.agotado());
}

}  // namespace
}  // namespace calvidro

namespace calvidro {
namespace {

// A recalculation keeps what the user set wherever it still applies; the notice names it
// room by room, and a room that would lose some of it is asked for before anything goes,
// with its old circuits left on screen on No.
TEST_F(FrmTimpulsion, ARecalculationKeepsWhatTheUserSetAndAsksBeforeLosingIt) {
    prueba::DialogosGuion guion;
    bd::ejecutar(datos(), "UPDATE DatosProyecto SET tipo_tubo_proy = ?, tipo_placa = ?",
                 {tubo, placa});
    frm_timpulsion* w = abrir();
    for (int i = 0; i < 5; ++i) w->cmd_sgtelocal->click();
    delete w;

    // Salón: a pitch and one circuit more typed in "Modificar circuitos", its second
    // circuit annulled; Cocina: its circuits joined in block A.
    PeticionRecalculo p;
    p.id_local = 3;
    p.n_circuitos_actual = static_cast<int16_t>(circuitos(3));
    const int n = circuitos(3) + 1;
    const double propuesto = columna("SELECT va FROM DatosSR_Local WHERE id_local = 3").toDouble();
    const int paso = propuesto == 20 ? 25 : 20;
    p.valores = {static_cast<double>(paso), static_cast<int16_t>(n), 4, 1, 5};
    ASSERT_TRUE(recalcular_local(estado(), p));
    ASSERT_EQ(circuitos(3), n);
    anular_circuito(datos(),
                    columna("SELECT id_circuito FROM DatosSR_Local WHERE id_local = 3 AND "
                            "n_circuito = 2")
                        .toLongLong(),
                    true);
    bd::ejecutar(datos(), "UPDATE DatosSR_Local SET cto_unido = 'A' WHERE id_local = 2");
    const int n_cocina = circuitos(2);

    // Salón's distance changes for real; Cocina grows, its loads with it.
    bd::ejecutar(datos(), "UPDATE Locales SET d_a_colector = 5 WHERE id_local = 3");
    bd::ejecutar(datos(), "UPDATE Locales SET superficie = 60, w_carga = 3600 WHERE id_local = 2");
    bd::ejecutar(datos(), "UPDATE Temporal SET superficie = 60, w_total = 3600 WHERE id_local = 2");

    guion.espera_mensaje();
    w = abrir();
    ASSERT_EQ(guion.mostradas().size(), 1u);
    const prueba::Caja aviso = guion.ultima();
    EXPECT_EQ(aviso.icono, Icono::exclamacion);
    EXPECT_EQ(aviso.titulo, "Advertencia");
    EXPECT_TRUE(aviso.texto.contains(
        QStringLiteral("\n\nLo que fijó a mano en sus circuitos:\nP0 L1 Salón:\n   se mantiene: el "
                       "paso de %1 cm; los %2 circuitos tecleados; el circuito 2 anulado por "
                       "paso de tubos\nP0 L3 Cocina:\n   se perderá: la unión de circuitos del "
                       "bloque A (el local pasa de %3 a ")
            .arg(paso)
            .arg(n)
            .arg(n_cocina)))
        << aviso.texto.toStdString();
    EXPECT_TRUE(aviso.texto.endsWith("\n\nAntes de recalcular un local que pierde algo se le "
                                     "preguntará, y podrá ver antes sus circuitos actuales."));

    // Salón loses nothing: recalculated at its new distance, all the user set kept.
    ASSERT_EQ(w->id_local_mostrado(), 3);
    EXPECT_EQ(w->lbl_desfasado->text(), "Circuitos recalculados con los datos actuales del local");
    EXPECT_EQ(columna("SELECT group_concat(n_circuito || coalesce(anular_unir, '') || anulado || "
                      "'/' || va || '/' || dist_a_colector || '/' || desfasado || paso_a_mano, "
                      "' ') FROM (SELECT * FROM DatosSR_Local WHERE id_local = 3 ORDER BY "
                      "n_circuito) WHERE n_circuito <= 2"),
              QStringLiteral("11/%1.0/5.0/01 2*0/%1.0/5.0/01").arg(paso));
    EXPECT_EQ(circuitos(3), n);

    // Cocina would lose its union: asked, and No leaves it as it was, out of date.
    const QString antes = columna(
        "SELECT group_concat(id_circuito || cto_unido || desfasado) FROM DatosSR_Local "
        "WHERE id_local = 2");
    guion.responde(Respuesta::no);
    w->cmd_sgtelocal->click();
    w->cmd_sgtelocal->click();
    ASSERT_EQ(w->id_local_mostrado(), 2);
    ASSERT_EQ(guion.mostradas().size(), 2u);
    EXPECT_TRUE(guion.ultima().no_por_defecto);
    EXPECT_TRUE(guion.ultima().texto.startsWith(
        "Al recalcular los circuitos de P0 L3 Cocina con sus datos actuales se perderá lo que "
        "fijó a mano: la unión de circuitos del bloque A (el local pasa de"))
        << guion.ultima().texto.toStdString();
    EXPECT_EQ(columna("SELECT group_concat(id_circuito || cto_unido || desfasado) FROM "
                      "DatosSR_Local WHERE id_local = 2"),
              antes);
    EXPECT_EQ(w->ado_circuitos->num_filas(), n_cocina);
    EXPECT_EQ(w->lbl_desfasado->text(),
              "Circuitos desfasados: no corresponden a los datos actuales del local");

    // Shown again, asked again: Sí recalculates it and tells the block it lost.
    w->cmd_antlocal->click();
    guion.responde(Respuesta::si);
    guion.espera_mensaje();
    w->cmd_sgtelocal->click();
    EXPECT_TRUE(guion.ultima().texto.contains("el bloque A ha perdido circuitos"));
    EXPECT_NE(circuitos(2), n_cocina);
    EXPECT_EQ(columna("SELECT count(*) FROM DatosSR_Local WHERE desfasado <> 0 OR "
                      "cto_unido IS NOT NULL"),
              "0");
    EXPECT_TRUE(guion.agotado());
}

// The first room shown out of date: the notice and its question come once the design
// screen is on screen with the room's old circuits, not over the window before it.
TEST_F(FrmTimpulsion, TheFirstRoomsQuestionHasItsOldCircuitsBehindIt) {
    prueba::VentanaPrincipal principal;
    prueba::DialogosGuion guion;
    delete abrir();
    bd::ejecutar(datos(), "UPDATE DatosSR_Local SET cto_unido = 'A' WHERE id_local = 3");
    const int antes = circuitos(3);
    bd::ejecutar(datos(), "UPDATE Locales SET superficie = 60 WHERE id_local = 3");
    bd::ejecutar(datos(), "UPDATE Temporal SET superficie = 60, w_total = 3600 WHERE id_local = 3");

    bool visto = false;
    auto en_pantalla = [&] {
        frm_timpulsion* v = frm_timpulsion_abierta();
        ASSERT_TRUE(v);
        EXPECT_TRUE(v->isVisible());
        EXPECT_EQ(principal.area()->currentSubWindow(), marco_de(v));
        EXPECT_EQ(v->id_local_mostrado(), 3);
        EXPECT_EQ(v->lbl_denom->text(), "Salón");
        EXPECT_EQ(v->data_circuitos->model()->rowCount(), antes);
        visto = true;
    };
    guion.espera_mensaje(en_pantalla);
    guion.responde(Respuesta::no, en_pantalla);
    frm_timpulsion* w = abrir();
    EXPECT_TRUE(visto);
    ASSERT_EQ(guion.mostradas().size(), 2u);
    EXPECT_TRUE(guion.ultima().texto.startsWith(
        "Al recalcular los circuitos de P0 L1 Salón con sus datos actuales se perderá"))
        << guion.ultima().texto.toStdString();
    // No: the old circuits stay on screen, out of date.
    EXPECT_EQ(w->ado_circuitos->num_filas(), antes);
    EXPECT_EQ(w->lbl_desfasado->text(),
              "Circuitos desfasados: no corresponden a los datos actuales del local");
}

// Another user stores another distance for the room while this user is asked before its
// recalculation: the circuits are never laid at the old distance and stamped with the new
// one. The write sees it, says so, and the room is planned and asked again from the room
// as stored.
TEST_F(FrmTimpulsion, ADistanceStoredByAnotherUserWhileTheQuestionIsOpenIsFollowed) {
    prueba::DialogosGuion guion;
    delete abrir();
    bd::ejecutar(datos(), "UPDATE DatosSR_Local SET cto_unido = 'A' WHERE id_local = 3");
    bd::ejecutar(datos(), "UPDATE Locales SET superficie = 60 WHERE id_local = 3");
    bd::ejecutar(datos(), "UPDATE Temporal SET superficie = 60, w_total = 3600 WHERE id_local = 3");

    QTemporaryDir otro_usuario;
    auto otro_escribe_9_m = [&] {
        const QString otra = prueba::otra_instancia(datos(), otro_usuario.path());
        bd::ejecutar(otra, "UPDATE Locales SET d_a_colector = 9 WHERE id_local = 3");
        bd::cerrar_conexion(otra);
    };
    guion.espera_mensaje();                        // the rooms out of date
    guion.responde(Respuesta::si, otro_escribe_9_m);  // "se perderá…": Sí
    guion.espera_mensaje();                        // another user changed the distance
    guion.responde(Respuesta::si);                 // asked again
    guion.espera_mensaje();                        // the block that lost its circuits
    frm_timpulsion* w = abrir();
    ASSERT_TRUE(w);
    EXPECT_TRUE(guion.agotado());
    ASSERT_EQ(guion.mostradas().size(), 5u);
    EXPECT_TRUE(guion.mostradas()[2].texto.contains("(distancia al colector)"))
        << guion.mostradas()[2].texto.toStdString();
    EXPECT_TRUE(guion.mostradas()[3].texto.startsWith(
        "Al recalcular los circuitos de P0 L1 Salón con sus datos actuales se perderá"));
    EXPECT_EQ(columna("SELECT group_concat(DISTINCT dist_a_colector || '/' || de_d_a_colector) "
                      "FROM DatosSR_Local WHERE id_local = 3"),
              "9.0/9.0");
    EXPECT_FALSE(local_desfasado(datos(), 3));
    EXPECT_EQ(w->lbl_desfasado->text(), "Circuitos recalculados con los datos actuales del local");
}

// A room no design may be made for now (its loads no longer follow their data) is refused
// by every way of redesigning it, "Modificar circuitos y Recalcular" too, and the screen's
// notice does not promise its recalculation.
TEST_F(FrmTimpulsion, EveryRedesignRefusesARoomWhoseLoadsAreOutOfDate) {
    prueba::DialogosGuion guion;
    bd::ejecutar(datos(), "UPDATE DatosProyecto SET tipo_calculo_cargas = 1, acristalada = 0, "
                          "situacion = 'Madrid'");
    sellar_cargas(datos(), "P-1", "Madrid");
    frm_timpulsion* w = abrir();
    ASSERT_EQ(w->id_local_mostrado(), 3);
    ASSERT_GT(circuitos(3), 0);
    const QString antes =
        columna("SELECT group_concat(id_circuito || '/' || va) FROM DatosSR_Local");

    // The dialog is open when the loads go out of date: applying is refused.
    w->cmd_detallescircuitos->click();
    frm_elegirpaso* d = frm_elegirpaso_abierta();
    ASSERT_TRUE(d);
    bd::ejecutar(datos(), "UPDATE DatosProyecto SET acristalada = 1");
    guion.espera_mensaje();
    d->txt_ncircuitos->setText(QString::number(circuitos(3) + 1));
    d->cmd_aceptar->click();
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_TRUE(guion.ultima().texto.startsWith("Las cargas térmicas no corresponden a los "
                                                "datos actuales"))
        << guion.ultima().texto.toStdString();
    EXPECT_EQ(columna("SELECT group_concat(id_circuito || '/' || va) FROM DatosSR_Local"), antes);
    delete ventana("frm_elegirpaso");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Opening it is refused the same.
    guion.espera_mensaje();
    w->cmd_detallescircuitos->click();
    EXPECT_EQ(frm_elegirpaso_abierta(), nullptr);
    EXPECT_TRUE(guion.ultima().texto.startsWith("Las cargas térmicas no corresponden a los "
                                                "datos actuales"));

    // A room whose circuits are out of date as well is told why it waits, not that it is
    // recalculated when shown.
    delete w;
    bd::ejecutar(datos(), "UPDATE Locales SET superficie = 16 WHERE id_local = 3");
    guion.olvidar();
    for (int i = 0; i < 2; ++i) guion.espera_mensaje();
    w = abrir();
    ASSERT_FALSE(guion.mostradas().empty());
    const QString aviso = guion.mostradas().front().texto;
    EXPECT_FALSE(aviso.contains("se recalculan")) << aviso.toStdString();
    EXPECT_TRUE(aviso.startsWith("Los datos de P0 L1 Salón (superficie) han cambiado desde que "
                                 "se diseñaron "
                                 "sus circuitos, pero no se pueden recalcular todavía:\nLas "
                                 "cargas térmicas no corresponden"))
        << aviso.toStdString();
    EXPECT_EQ(columna("SELECT group_concat(id_circuito || '/' || va) FROM DatosSR_Local"), antes);
    guion.descartar_cola();
}

// Another user changes the project's pipe and a room's surface while the screen is open:
// the recalculation takes the pipe as stored (and the program follows it) and refuses a
// room whose loads on screen no longer stand for it.
TEST_F(FrmTimpulsion, ARecalculationReadsTheProjectAndTheRoomAsStoredNow) {
    prueba::DialogosGuion guion;
    bd::ejecutar(datos(), "UPDATE DatosProyecto SET tipo_tubo_proy = ?, tipo_placa = ?",
                 {tubo, placa});
    bd::ejecutar(datos(), "UPDATE Locales SET superficie = 15, sup_muebles = 1");
    frm_timpulsion* w = abrir();
    for (int i = 0; i < 5; ++i) w->cmd_sgtelocal->click();
    for (int i = 0; i < 5; ++i) w->cmd_antlocal->click();
    ASSERT_EQ(w->id_local_mostrado(), 3);

    QTemporaryDir otro_usuario;
    const QString otra = prueba::otra_instancia(datos(), otro_usuario.path());
    const QString tubo20 = QStringLiteral("Tubo ZORV PE-Xc 20mm.");
    bd::ejecutar(otra, "UPDATE DatosProyecto SET tipo_tubo_proy = ?", {tubo20});
    bd::ejecutar(otra, "UPDATE Locales SET superficie = 35 WHERE id_local = 2");
    bd::cerrar_conexion(otra);

    w->cmd_sgtelocal->click();  // Baño
    EXPECT_EQ(columna("SELECT group_concat(DISTINCT tipo_tubo) FROM DatosSR_Local "
                      "WHERE id_local = 1"),
              tubo20);
    EXPECT_EQ(estado().tubo_proyecto, tubo20);
    EXPECT_EQ(w->lbl_tubo->text(), tubo20);
    EXPECT_EQ(w->lbl_desfasado->text(), "Circuitos recalculados con los datos actuales del local");

    guion.espera_mensaje();
    w->cmd_sgtelocal->click();  // Cocina: 35 m² stored, 15 m² in the loads on screen
    EXPECT_EQ(guion.ultima().texto,
              "Los datos del local \"Cocina\" (planta 0, local 3) han cambiado desde que se "
              "calcularon las cargas de esta pantalla (superficie): sus circuitos no se pueden "
              "recalcular con ellas. Vuelva al cálculo de cargas del proyecto para leer los "
              "datos actuales.");
    EXPECT_EQ(columna("SELECT group_concat(DISTINCT tipo_tubo) FROM DatosSR_Local "
                      "WHERE id_local = 2"),
              tubo);
    EXPECT_TRUE(local_desfasado(datos(), 2));
    guion.espera_mensaje();
    EXPECT_EQ(siguiente_paso_diseno(estado(), [] {}, PasosTrasDiseno{}),
              SalidaSiguientePaso::locales_desfasados);
}

// Another program on the same file changes one input of the first room's circuits; every
// way this program writes that room's circuits designs it from the room and the project as
// stored, or refuses naming what changed and leaves the room as it was (out of date, or
// without circuits): never a design of older data stamped as current.
TEST_F(FrmTimpulsion, EveryWriterOfCircuitsDesignsFromTheStoreOrRefusesNamingTheField) {
    enum class Escritor { primera, recalculo, mas, modificar };
    const struct {
        Escritor escritor;
        const char* nombre;
    } escritores[] = {{Escritor::primera, "primera propuesta"},
                      {Escritor::recalculo, "recalculo"},
                      {Escritor::mas, "+1 K"},
                      {Escritor::modificar, "Modificar circuitos"}};
    const QString tubo20 = QStringLiteral("Tubo ZORV PE-Xc 20mm.");
    const struct Caso {
        const char* entrada;
        int metodo;          // the project's loads: 1 tabulated, 2 extended, 3 typed
        const char* otro;    // what the other program does
        const char* sigue;   // 1 while the other program's value is stored
        const char* campo;   // named in the refusal; null: designed from the store ...
        const char* diseno;  // ... which the circuits show (1)
    } casos[] = {
        {"superficie", 1, "UPDATE Locales SET superficie = 35 WHERE id_local = 3",
         "SELECT superficie = 35 FROM Locales WHERE id_local = 3", "(superficie)", nullptr},
        {"superficie amueblada", 1, "UPDATE Locales SET sup_muebles = 4 WHERE id_local = 3",
         "SELECT sup_muebles = 4 FROM Locales WHERE id_local = 3", "(superficie amueblada)",
         nullptr},
        {"pavimento", 1, "UPDATE Locales SET pavimento = 'Moqueta' WHERE id_local = 3",
         "SELECT pavimento = 'Moqueta' FROM Locales WHERE id_local = 3", nullptr,
         "SELECT min(de_pavimento = 'Moqueta') FROM DatosSR_Local WHERE id_local = 3"},
        {"R del pavimento", 1, "UPDATE Locales SET r_pavimento = 0.15 WHERE id_local = 3",
         "SELECT r_pavimento = 0.15 FROM Locales WHERE id_local = 3",
         "(resistencia térmica del pavimento)", nullptr},
        {"tipo", 1, "UPDATE Locales SET tipo_local = 'Comedor' WHERE id_local = 3",
         "SELECT tipo_local = 'Comedor' FROM Locales WHERE id_local = 3", nullptr,
         "SELECT min(de_tipo_local = 'Comedor') FROM DatosSR_Local WHERE id_local = 3"},
        {"temperatura", 1, "UPDATE Locales SET temp_interior = 22 WHERE id_local = 3",
         "SELECT temp_interior = 22 FROM Locales WHERE id_local = 3", "(temperatura)", nullptr},
        {"baño", 1, "UPDATE Locales SET wc = '1' WHERE id_local = 3",
         "SELECT wc = '1' FROM Locales WHERE id_local = 3", "(local de baño)", nullptr},
        {"pavimento de las cargas ampliadas", 2,
         "UPDATE Cargas_Local SET pavimento = 'Moqueta', r_pavimento = 0.15 WHERE id_local = 3",
         "SELECT r_pavimento = 0.15 FROM Cargas_Local WHERE id_local = 3",
         "(resistencia térmica del pavimento)", nullptr},
        {"terreno de las cargas ampliadas", 2,
         "UPDATE Cargas_Local SET temp_suelo = 5 WHERE id_local = 3",
         "SELECT temp_suelo = 5 FROM Cargas_Local WHERE id_local = 3", "(temperatura del terreno)",
         nullptr},
        {"carga tecleada", 3, "UPDATE Locales SET w_manual = 1500 WHERE id_local = 3",
         "SELECT w_manual = 1500 FROM Locales WHERE id_local = 3", "(carga térmica)", nullptr},
        {"carga calculada de nuevo", 1, "UPDATE Locales SET w_carga = 1200 WHERE id_local = 3",
         "SELECT w_carga = 1200 FROM Locales WHERE id_local = 3", nullptr,
         "SELECT abs(sum(w_proy_circuito) - 1200) < 2 FROM DatosSR_Local WHERE id_local = 3"},
        {"ciudad", 1, "UPDATE DatosProyecto SET situacion = 'Burgos'",
         "SELECT situacion = 'Burgos' FROM DatosProyecto", "(ciudad del proyecto)", nullptr},
        {"tubo", 1, "UPDATE DatosProyecto SET tipo_tubo_proy = 'Tubo ZORV PE-Xc 20mm.'",
         "SELECT tipo_tubo_proy = 'Tubo ZORV PE-Xc 20mm.' FROM DatosProyecto", nullptr,
         "SELECT min(tipo_tubo = 'Tubo ZORV PE-Xc 20mm.') FROM DatosSR_Local WHERE id_local = 3"},
        {"placa", 1, "UPDATE DatosProyecto SET tipo_placa = 'ZORV PLACA LISA 30'",
         "SELECT tipo_placa = 'ZORV PLACA LISA 30' FROM DatosProyecto", nullptr,
         "SELECT min(tipo_placa = 'ZORV PLACA LISA 30') FROM DatosSR_Local WHERE id_local = 3"},
        {"temperatura de impulsión", 1, "UPDATE DatosProyecto SET temp_impulsion_proy = 47",
         "SELECT temp_impulsion_proy = 47 FROM DatosProyecto", nullptr,
         "SELECT min(de_temp_impulsion = 47) FROM DatosSR_Local WHERE id_local = 3"},
        {"distancia", 1, "UPDATE Locales SET d_a_colector = 40 WHERE id_local = 3",
         "SELECT d_a_colector = 40 FROM Locales WHERE id_local = 3", nullptr,
         "SELECT min(dist_a_colector = 40) FROM DatosSR_Local WHERE id_local = 3"},
    };
    QTemporaryDir otro_usuario;
    auto cerrar = [] {
        for (const char* n : {"frm_timpulsion", "frm_elegirpaso"}) delete ventana(n);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    for (const auto& [escritor, nombre] : escritores) {
        for (const Caso& caso : casos) {
            const QString entrada = QString::fromUtf8(caso.entrada);
            // A redesign at another temperature or with typed values keeps its own distance.
            if (entrada == "distancia" &&
                (escritor == Escritor::mas || escritor == Escritor::modificar))
                continue;
            SCOPED_TRACE(std::string(nombre) + " / " + caso.entrada);
            cerrar();
            // The loads on screen were computed from the room as it stands.
            bd::ejecutar(datos(), "DELETE FROM DatosSR_Local");
            bd::ejecutar(datos(),
                         "UPDATE DatosProyecto SET tipo_tubo_proy = ?, tipo_placa = ?, "
                         "temp_impulsion_proy = 45, situacion = 'Madrid', tipo_calculo_cargas = ?",
                         {tubo, placa, caso.metodo});
            bd::ejecutar(datos(),
                         "UPDATE Locales SET superficie = 15, sup_muebles = 1, pavimento = "
                         "'Parquet', r_pavimento = 0.1, tipo_local = 'Salón', temp_interior = 20, "
                         "wc = '0', w_carga = 900, w_manual = 900, d_a_colector = 4.5 "
                         "WHERE id_local = 3");
            bd::ejecutar(datos(), "DELETE FROM Cargas_Local");
            bd::ejecutar(datos(),
                         "INSERT INTO Cargas_Local (id_local, pavimento, r_pavimento, temp_suelo) "
                         "VALUES (3, 'Parquet', 0.1, 10)");
            bd::ejecutar(datos(),
                         "UPDATE Temporal SET situacion = 'Madrid', pavimento = 'Parquet', "
                         "temp_suelo = ? WHERE id_local = 3",
                         {caso.metodo == 2 ? QVariant(10) : QVariant()});
            EstadoAplicacion& e = estado();
            e.tubo_proyecto = tubo;
            e.placa_proyecto = placa;
            e.temp_impulsion_proyecto = 45;

            prueba::DialogosGuion guion;
            for (int i = 0; i < 6; ++i) guion.espera_mensaje();
            frm_timpulsion* w = nullptr;
            if (escritor != Escritor::primera) {
                w = abrir();
                ASSERT_TRUE(w);
                ASSERT_GT(circuitos(3), 0);
                ASSERT_FALSE(local_desfasado(datos(), 3));
                if (escritor == Escritor::recalculo) cerrar();
            }
            const QString antes =
                columna("SELECT group_concat(id_circuito) FROM DatosSR_Local WHERE id_local = 3");
            guion.olvidar();

            const QString otra = prueba::otra_instancia(datos(), otro_usuario.path());
            bd::ejecutar(otra, QString::fromUtf8(caso.otro));
            bd::cerrar_conexion(otra);

            switch (escritor) {
                case Escritor::primera:
                case Escritor::recalculo:
                    w = abrir();
                    break;
                case Escritor::mas:
                    w->cmd_mas->click();
                    break;
                case Escritor::modificar:
                    w->cmd_detallescircuitos->click();
                    if (frm_elegirpaso* d = frm_elegirpaso_abierta()) d->cmd_aceptar->click();
                    break;
            }
            ASSERT_TRUE(w);
            ASSERT_EQ(w->id_local_mostrado(), 3);
            EXPECT_EQ(columna(caso.sigue), "1") << "the other program's value was put back";
            // Neither the covering's name nor a type that keeps the room's bathroom mark and
            // zone is read by the design: the circuits stand, and nothing is recalculated.
            if (escritor == Escritor::recalculo && (entrada == "pavimento" || entrada == "tipo")) {
                EXPECT_FALSE(local_desfasado(datos(), 3));
                EXPECT_EQ(columna("SELECT group_concat(id_circuito) FROM DatosSR_Local "
                                  "WHERE id_local = 3"),
                          antes);
                cerrar();
                guion.descartar_cola();
                continue;
            }

            QString campo = caso.campo ? QString::fromUtf8(caso.campo) : QString();
            // +1 K from a temperature another user changed: told, and nothing redesigned.
            if (entrada == "temperatura de impulsión" && escritor == Escritor::mas)
                campo = QStringLiteral(
                    "Otro usuario ha cambiado la temperatura de impulsión "
                    "del proyecto a 47 ºC");
            QStringList textos;
            for (const prueba::Caja& c : guion.mostradas()) textos << c.texto;
            if (!campo.isEmpty()) {
                EXPECT_TRUE(textos.join('\n').contains(campo)) << textos.join('\n').toStdString();
                EXPECT_EQ(columna("SELECT group_concat(id_circuito) FROM DatosSR_Local "
                                  "WHERE id_local = 3"),
                          antes);
                if (escritor != Escritor::primera) {
                    EXPECT_TRUE(local_desfasado(datos(), 3));
                }
            } else {
                EXPECT_GT(circuitos(3), 0) << textos.join('\n').toStdString();
                EXPECT_FALSE(local_desfasado(datos(), 3)) << textos.join('\n').toStdString();
                EXPECT_EQ(columna(caso.diseno), "1");
            }
            if (entrada == "temperatura de impulsión") {
                EXPECT_EQ(w->txt_timpulsion_elegida->text(), "47");
            }
            cerrar();
            guion.descartar_cola();
        }
    }
    cerrar();
}

// The box shows the supply temperature the project stores; a room shown after another
// user changed it is designed at it, said once, and never sets the project back; "Siguiente
// Paso" changes no input after checking the rooms against them.
TEST_F(FrmTimpulsion, TheSupplyTemperatureIsTheStoredOneAndTheNextStepChangesNoInput) {
    prueba::DialogosGuion guion;
    estado().temp_impulsion_proyecto = 38;  // what this program last held
    frm_timpulsion* w = abrir();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->txt_timpulsion_elegida->text(), "45");
    for (int i = 0; i < 5; ++i) w->cmd_sgtelocal->click();
    EXPECT_EQ(columna("SELECT group_concat(DISTINCT de_temp_impulsion) FROM DatosSR_Local"), "45.0");
    EXPECT_TRUE(guion.mostradas().empty());

    QTemporaryDir otro_usuario;
    const QString otra = prueba::otra_instancia(datos(), otro_usuario.path());
    bd::ejecutar(otra, "UPDATE DatosProyecto SET temp_impulsion_proy = 46");
    bd::cerrar_conexion(otra);

    guion.espera_mensaje();
    w->cmd_antlocal->click();  // Baño 2, out of date now
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().texto,
              "Otro usuario ha cambiado la temperatura de impulsión del proyecto a 46 ºC. Los "
              "circuitos se calculan a esa temperatura.");
    EXPECT_EQ(w->txt_timpulsion_elegida->text(), "46");
    EXPECT_EQ(columna("SELECT temp_impulsion_proy FROM DatosProyecto"), "46");
    EXPECT_EQ(columna("SELECT group_concat(DISTINCT de_temp_impulsion) FROM DatosSR_Local "
                      "WHERE id_local = 4"),
              "46.0");
    w->cmd_sgtelocal->click();
    for (int i = 0; i < 5; ++i) w->cmd_antlocal->click();
    ASSERT_EQ(w->id_local_mostrado(), 3);
    EXPECT_EQ(guion.mostradas().size(), 1u);
    EXPECT_FALSE(hay_locales_desfasados(datos(), "P-1"));

    // The state holds another temperature: the next step takes the stored one and leaves
    // every room as current as it found it.
    estado().temp_impulsion_proyecto = 50;
    EXPECT_EQ(siguiente_paso_diseno(
                  estado(), [] {}, PasosTrasDiseno{}),
              SalidaSiguientePaso::guardado);
    EXPECT_EQ(columna("SELECT temp_impulsion_proy FROM DatosProyecto"), "46");
    EXPECT_EQ(columna("SELECT group_concat(DISTINCT CAST(temp_impulsion AS INTEGER)) FROM "
                      "Temporal WHERE id_local > 0"),
              "46");
    EXPECT_FALSE(hay_locales_desfasados(datos(), "P-1"));
}

// Another user computes the loads again and stores another load for a room: the room is
// redesigned from the load as stored, called recalculated, and no longer out of date. Once
// another user's supply temperature puts it out of date again, the screen that tells of
// that temperature no longer calls it recalculated.
TEST_F(FrmTimpulsion, ARoomWhoseLoadAnotherUserComputedAgainIsDesignedFromTheStoredLoad) {
    prueba::DialogosGuion guion;
    bd::ejecutar(datos(), "UPDATE Locales SET superficie = 15, sup_muebles = 1, w_carga = 900");
    frm_timpulsion* w = abrir();
    for (int i = 0; i < 5; ++i) w->cmd_sgtelocal->click();
    for (int i = 0; i < 5; ++i) w->cmd_antlocal->click();
    ASSERT_EQ(w->id_local_mostrado(), 3);
    ASSERT_FALSE(hay_locales_desfasados(datos(), "P-1"));

    QTemporaryDir otro_usuario;
    const QString otra = prueba::otra_instancia(datos(), otro_usuario.path());
    bd::ejecutar(otra, "UPDATE Locales SET w_carga = 1500 WHERE id_local = 2");
    EXPECT_TRUE(local_desfasado(datos(), 2));

    for (int i = 0; i < 4; ++i) guion.espera_mensaje();
    w->cmd_sgtelocal->click();  // Baño, as it was
    w->cmd_sgtelocal->click();  // Cocina
    EXPECT_EQ(w->lbl_desfasado->text(), "Circuitos recalculados con los datos actuales del local");
    EXPECT_FALSE(local_desfasado(datos(), 2));
    EXPECT_EQ(columna("SELECT abs(sum(w_proy_circuito) - 1500) < 2 FROM DatosSR_Local "
                      "WHERE id_local = 2"),
              "1");
    guion.descartar_cola();
    guion.olvidar();

    bd::ejecutar(otra, "UPDATE DatosProyecto SET temp_impulsion_proy = 46");
    bd::cerrar_conexion(otra);
    EXPECT_TRUE(local_desfasado(datos(), 2));
    for (int i = 0; i < 4; ++i) guion.espera_mensaje();
    w->cmd_mas->click();
    QStringList textos;
    for (const prueba::Caja& c : guion.mostradas()) textos << c.texto;
    EXPECT_TRUE(textos.join('\n').contains("Otro usuario ha cambiado la temperatura de impulsión"))
        << textos.join('\n').toStdString();
    EXPECT_EQ(w->txt_timpulsion_elegida->text(), "46");
    EXPECT_EQ(w->lbl_desfasado->text() == "Circuitos recalculados con los datos actuales del local",
              !local_desfasado(datos(), 2));
    guion.descartar_cola();
}

// Another program stores Salón at 40 m², computes its load again and designs it: this
// user's working table still holds 15 m² and 900 W. The screen shows the stored room, and
// "Siguiente Paso" does not take on rooms and loads that are not the project's as stored.
TEST_F(FrmTimpulsion, TheRoomShownIsTheStoredOneAndTheNextStepWantsTheStoredLoads) {
    prueba::DialogosGuion guion;
    prueba::VentanaPrincipal principal;
    frm_timpulsion* w = abrir();
    for (int i = 0; i < 5; ++i) w->cmd_sgtelocal->click();
    for (int i = 0; i < 5; ++i) w->cmd_antlocal->click();
    ASSERT_EQ(w->id_local_mostrado(), 3);
    EXPECT_EQ(w->lbl_m2->text(), "15");
    EXPECT_EQ(w->lbl_w->text(), "900");

    QTemporaryDir otro_usuario;
    const QString otra = prueba::otra_instancia(datos(), otro_usuario.path());
    bd::ejecutar(otra, "UPDATE Locales SET superficie = 40, w_carga = 2400, temp_interior = 21 "
                       "WHERE id_local = 3");
    sellar_circuitos_local(otra, 3, {tubo, placa, 45, 2400, std::nullopt});
    bd::cerrar_conexion(otra);
    ASSERT_FALSE(hay_locales_desfasados(datos(), "P-1"));

    w->cmd_sgtelocal->click();
    w->cmd_antlocal->click();
    ASSERT_EQ(w->id_local_mostrado(), 3);
    EXPECT_EQ(w->lbl_m2->text(), "40");
    EXPECT_EQ(w->lbl_w->text(), "2400");
    EXPECT_EQ(w->lbl_tambiente->text(), "21");
    EXPECT_EQ(w->lbl_tsmax->text(), "29");

    guion.olvidar();
    guion.espera_mensaje();
    w->cmd_sgte->click();
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().texto,
              "Las cargas térmicas de esta sesión no son las guardadas del proyecto para P0 L1 "
              "Salón: se calcularon de nuevo o no se han calculado aquí.\nVuelva al cálculo de "
              "cargas del proyecto y calcúlelas de nuevo antes de continuar.");
    EXPECT_EQ(frm_timpulsion_abierta(), w);
}

// A redesign planned before its question writes only over what it planned from: another
// user who stores another supply temperature, types a count in "Modificar circuitos",
// annuls a circuit or moves one to collector 2 while the question is open keeps his work.
// The write is refused naming what changed, the screen shows what is stored, and the
// recalculation plans again from it.
TEST_F(FrmTimpulsion, ARedesignAnsweredAfterAnotherUsersWriteKeepsIt) {
    enum class Forma { al_mostrar, mas, menos };
    const struct {
        Forma forma;
        const char* nombre;
    } formas[] = {{Forma::al_mostrar, "recalculo al mostrar"},
                  {Forma::mas, "+1 K"},
                  {Forma::menos, "-1 K"}};
    const auto circuito = [&](int n) {
        return columna(qPrintable(QStringLiteral("SELECT id_circuito FROM DatosSR_Local WHERE "
                                                 "id_local = 3 AND n_circuito = %1")
                                      .arg(n)))
            .toLongLong();
    };
    const struct Caso {
        const char* que;
        std::function<void(const QString&)> otro;  // on the other program's connection
        const char* nombrado;
        bool de_nuevo;  // the recalculation still loses something and asks again
    } casos[] = {
        {"temperatura",
         [](const QString& otra) {
             bd::ejecutar(otra, "UPDATE DatosProyecto SET temp_impulsion_proy = 40");
         },
         "(temperatura de impulsión)", true},
        {"circuitos tecleados",
         [&](const QString& otra) {
             EstadoAplicacion o = estado();
             o.cadena_conexion_datos = otra;
             const auto n = static_cast<int16_t>(circuitos(3));
             PeticionRecalculo p{3, n, {15, static_cast<int16_t>(n + 1), 4, 1, 5}};
             ASSERT_TRUE(recalcular_local(o, p));
         },
         "(circuitos)", false},
        {"circuito anulado",
         [&](const QString& otra) { anular_circuito(otra, circuito(2), true); }, "(circuitos)",
         true},
        {"colector 2", [&](const QString& otra) { asignar_colector(otra, circuito(1), 2); },
         "(circuitos)", true},
        {"distancia",
         [](const QString& otra) {
             bd::ejecutar(otra, "UPDATE Locales SET d_a_colector = 9 WHERE id_local = 3");
         },
         "(distancia al colector)", true},
    };
    const QString lo_guardado = QStringLiteral(
        "SELECT group_concat(id_circuito || '/' || n_circuito || '/' || va || '/' || "
        "n_colector || '/' || anulado || '/' || coalesce(cto_unido, '-') || '/' || "
        "coalesce(circuitos_a_mano, '-'), ' ') FROM (SELECT * FROM DatosSR_Local WHERE "
        "id_local = 3 ORDER BY n_circuito)");
    for (const auto& [forma, nombre] : formas) {
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::string(nombre) + " / " + caso.que);
            salon_sin_circuitos();
            {
                prueba::DialogosGuion guion;
                delete abrir();  // Salón proposed
            }
            // Salón in block A grows: its recalculation loses the block, and asks first.
            ASSERT_GE(circuitos(3), 2);
            bd::ejecutar(datos(), "UPDATE DatosSR_Local SET cto_unido = 'A' WHERE id_local = 3");
            salon_de(60);

            QString del_otro;
            const auto otro_escribe = [&] {
                otro_programa(caso.otro);
                del_otro = columna(qPrintable(lo_guardado));
            };
            const QString temp_del_otro = caso.que == std::string("temperatura") ? "40" : "45";
            prueba::DialogosGuion guion;
            guion.espera_mensaje();  // the rooms out of date
            frm_timpulsion* w = nullptr;
            if (forma == Forma::al_mostrar) {
                guion.responde(Respuesta::si, otro_escribe);
                guion.espera_mensaje();  // refused
                if (caso.de_nuevo) guion.responde(Respuesta::no);
                w = abrir();
            } else {
                guion.responde(Respuesta::no);
                w = abrir();
                ASSERT_EQ(w->id_local_mostrado(), 3);
                guion.responde(Respuesta::si, otro_escribe);
                guion.espera_mensaje();  // refused
                (forma == Forma::mas ? w->cmd_mas : w->cmd_menos)->click();
            }
            ASSERT_TRUE(w);
            EXPECT_TRUE(guion.agotado());
            QStringList textos;
            for (const prueba::Caja& c : guion.mostradas()) textos << c.texto;
            // The notice, the question (and for ±1 K the one when shown), the refusal.
            const int rechazo = forma == Forma::al_mostrar ? 2 : 3;
            ASSERT_GT(textos.size(), rechazo);
            EXPECT_TRUE(textos[rechazo].startsWith("Otro usuario ha cambiado") &&
                        textos[rechazo].contains(QString::fromUtf8(caso.nombrado)))
                << textos.join("\n--\n").toStdString();
            EXPECT_EQ(columna("SELECT temp_impulsion_proy FROM DatosProyecto"), temp_del_otro);
            EXPECT_EQ(columna(qPrintable(lo_guardado)), del_otro);
            EXPECT_EQ(w->txt_timpulsion_elegida->text(), temp_del_otro);
            EXPECT_EQ(w->ado_circuitos->num_filas(), circuitos(3));
            // Planned again from the circuits as stored: the question names what the other
            // user set.
            if (forma == Forma::al_mostrar && caso.de_nuevo) {
                ASSERT_EQ(textos.size(), 4);
                EXPECT_TRUE(textos[3].startsWith("Al recalcular los circuitos de P0 L1 Salón"));
                if (caso.que == std::string("circuito anulado")) {
                    EXPECT_TRUE(textos[3].contains("el circuito 2 anulado"));
                }
                if (caso.que == std::string("colector 2")) {
                    EXPECT_TRUE(textos[3].contains("los colectores elegidos"));
                }
            }
            delete w;
        }
    }
}

// After such a refusal the next redesign starts from the stored temperature and goes
// through: the recalculation asked again designs at it, "+" goes one kelvin from it.
TEST_F(FrmTimpulsion, TheRedesignAfterTheRefusalStartsFromTheStoredTemperature) {
    const auto otro_guarda = [&](int temp) {
        return [this, temp] {
            otro_programa([temp](const QString& otra) {
                bd::ejecutar(otra, "UPDATE DatosProyecto SET temp_impulsion_proy = ?", {temp});
            });
        };
    };
    salon_sin_circuitos();
    prueba::DialogosGuion guion;
    delete abrir();
    bd::ejecutar(datos(), "UPDATE DatosSR_Local SET cto_unido = 'A' WHERE id_local = 3");
    salon_de(60);

    // Shown: Sí after the other user's 40 °C; asked again at 40 °C, Sí designs at it.
    guion.espera_mensaje();
    guion.responde(Respuesta::si, otro_guarda(40));
    guion.espera_mensaje();
    guion.responde(Respuesta::si);
    guion.espera_mensaje();  // the block that lost its circuits
    frm_timpulsion* w = abrir();
    EXPECT_TRUE(guion.agotado());
    EXPECT_EQ(columna("SELECT temp_impulsion_proy FROM DatosProyecto"), "40");
    EXPECT_EQ(columna("SELECT group_concat(DISTINCT de_temp_impulsion) FROM DatosSR_Local "
                      "WHERE id_local = 3"),
              "40.0");
    EXPECT_FALSE(local_desfasado(datos(), 3));
    EXPECT_EQ(w->txt_timpulsion_elegida->text(), "40");
    EXPECT_EQ(w->lbl_desfasado->text(), "Circuitos recalculados con los datos actuales del local");

    // "+" from 40 °C, Sí after the other user's 37 °C: refused, the box shows 37; the next
    // "+" stores 38. Salón in block A shrinks back, and No leaves it out of date.
    delete w;
    bd::ejecutar(datos(), "UPDATE DatosSR_Local SET cto_unido = 'A' WHERE id_local = 3");
    salon_de(28);
    guion.olvidar();
    guion.espera_mensaje();
    guion.responde(Respuesta::no);
    w = abrir();
    ASSERT_EQ(w->txt_timpulsion_elegida->text(), "40");
    guion.responde(Respuesta::si, otro_guarda(37));
    guion.espera_mensaje();
    w->cmd_mas->click();
    EXPECT_TRUE(guion.agotado());
    EXPECT_EQ(columna("SELECT temp_impulsion_proy FROM DatosProyecto"), "37");
    EXPECT_EQ(w->txt_timpulsion_elegida->text(), "37");
    ASSERT_EQ(guion.mostradas().size(), 4u);
    EXPECT_TRUE(guion.ultima().texto.contains("(temperatura de impulsión)"))
        << [&] {
               QStringList t;
               for (const prueba::Caja& c : guion.mostradas()) t << c.texto;
               return t.join("\n--\n").toStdString();
           }();
    EXPECT_TRUE(guion.ultima().texto.endsWith("La temperatura de impulsión del proyecto es "
                                              "ahora 37 ºC."));
    guion.responde(Respuesta::si);
    guion.espera_mensaje();
    guion.espera_mensaje();
    w->cmd_mas->click();
    guion.descartar_cola();
    EXPECT_EQ(columna("SELECT temp_impulsion_proy FROM DatosProyecto"), "38");
    EXPECT_EQ(columna("SELECT group_concat(DISTINCT de_temp_impulsion) FROM DatosSR_Local "
                      "WHERE id_local = 3"),
              "38.0");
    EXPECT_EQ(w->txt_timpulsion_elegida->text(), "38");
    EXPECT_FALSE(local_desfasado(datos(), 3));
}

// Two writes of another user, one during each question: after the second refusal the room
// is in date as the other user stored it, so it is shown so, not as out of date.
TEST_F(FrmTimpulsion, ASecondRefusalShowsTheCircuitsTheOtherUserLeftInDate) {
    salon_sin_circuitos();
    prueba::DialogosGuion guion;
    delete abrir();
    bd::ejecutar(datos(), "UPDATE DatosSR_Local SET cto_unido = 'A' WHERE id_local = 3");
    salon_de(60);
    const auto otro_a_40 = [&] {
        otro_programa([](const QString& otra) {
            bd::ejecutar(otra, "UPDATE DatosProyecto SET temp_impulsion_proy = 40");
        });
    };
    const auto otro_teclea = [&] {
        otro_programa([&](const QString& otra) {
            EstadoAplicacion o = estado();
            o.cadena_conexion_datos = otra;
            const auto n = static_cast<int16_t>(circuitos(3));
            PeticionRecalculo p{3, n, {15, static_cast<int16_t>(n + 1), 4, 1, 5}};
            ASSERT_TRUE(recalcular_local(o, p));
        });
    };
    guion.espera_mensaje();  // the rooms out of date
    guion.responde(Respuesta::si, otro_a_40);
    guion.espera_mensaje();  // refused: the temperature
    guion.responde(Respuesta::si, otro_teclea);
    guion.espera_mensaje();  // refused: the circuits
    frm_timpulsion* w = abrir();
    ASSERT_TRUE(w);
    EXPECT_TRUE(guion.agotado());
    ASSERT_FALSE(local_desfasado(datos(), 3));
    const QString rechazo = guion.ultima().texto;
    EXPECT_TRUE(rechazo.contains("(circuitos)") &&
                rechazo.endsWith("Se muestran sus circuitos guardados."))
        << rechazo.toStdString();
    EXPECT_EQ(w->lbl_desfasado->text().toStdString(), "");
    EXPECT_EQ(w->ado_circuitos->num_filas(), circuitos(3));
    delete w;
}

// "Modificar circuitos" open while another user stores another distance or supply
// temperature, or moves a circuit to collector 2: "Aplicar cambios" says that another user
// changed it and what, writes nothing, and the dialog shows the stored values; the next
// "Aplicar cambios" recalculates from them.
TEST_F(FrmTimpulsion, ModifyAfterAnotherUsersChangeShowsTheStoredValueAndGoesThrough) {
    const auto primero = [&] {
        return columna("SELECT id_circuito FROM DatosSR_Local WHERE id_local = 3 AND "
                       "n_circuito = 1")
            .toLongLong();
    };
    const struct Caso {
        const char* que;
        std::function<void(const QString&)> otro;
        const char* nombrado;
        const char* guardado;  // the other user's value, stored throughout (1)
        const char* despues;   // the circuits designed from it (1)
    } casos[] = {
        {"distancia",
         [](const QString& otra) {
             bd::ejecutar(otra, "UPDATE Locales SET d_a_colector = 9 WHERE id_local = 3");
         },
         "(distancia al colector)", "SELECT d_a_colector = 9 FROM Locales WHERE id_local = 3",
         "SELECT min(dist_a_colector = 9) FROM DatosSR_Local WHERE id_local = 3"},
        {"temperatura",
         [](const QString& otra) {
             bd::ejecutar(otra, "UPDATE DatosProyecto SET temp_impulsion_proy = 47");
         },
         "(temperatura de impulsión)", "SELECT temp_impulsion_proy = 47 FROM DatosProyecto",
         "SELECT min(de_temp_impulsion = 47) FROM DatosSR_Local WHERE id_local = 3"},
        {"colector 2", [&](const QString& otra) { asignar_colector(otra, primero(), 2); },
         "(circuitos)",
         "SELECT n_colector = 2 FROM DatosSR_Local WHERE id_local = 3 AND n_circuito = 1",
         "SELECT count(*) = 1 FROM DatosSR_Local WHERE id_local = 3 AND n_colector = 2"},
    };
    const char* lo_guardado =
        "SELECT group_concat(id_circuito || '/' || va || '/' || dist_a_colector || '/' || "
        "n_colector, ' ') FROM DatosSR_Local WHERE id_local = 3";
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        salon_sin_circuitos();
        prueba::DialogosGuion guion;
        frm_timpulsion* w = abrir();
        ASSERT_GE(circuitos(3), 2);
        w->cmd_detallescircuitos->click();
        frm_elegirpaso* d = frm_elegirpaso_abierta();
        ASSERT_TRUE(d);
        ASSERT_EQ(d->txt_dist_a_colector->text(), "4,5");
        otro_programa(caso.otro);
        const QString del_otro = columna(lo_guardado);

        guion.espera_mensaje();
        d->cmd_aceptar->click();
        EXPECT_TRUE(guion.agotado());
        ASSERT_EQ(guion.mostradas().size(), 1u);
        const QString rechazo = guion.ultima().texto;
        EXPECT_TRUE(rechazo.startsWith("Otro usuario ha cambiado") &&
                    rechazo.contains(QString::fromUtf8(caso.nombrado)) &&
                    rechazo.endsWith("El diálogo muestra ahora los datos guardados: pulse "
                                     "«Aplicar cambios» para recalcular con ellos."))
            << rechazo.toStdString();
        EXPECT_EQ(columna(lo_guardado), del_otro);
        EXPECT_EQ(columna(caso.guardado), "1");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(frm_elegirpaso_abierta(), d);
        if (caso.que == std::string("distancia")) {
            EXPECT_EQ(d->txt_dist_a_colector->text(), "9");
        }
        if (caso.que == std::string("colector 2")) {
            EXPECT_EQ(d->txt_ncolector->text(), "2");
        }

        // The next "Aplicar cambios" goes through, from what is stored.
        guion.olvidar();
        for (int i = 0; i < 3; ++i) guion.espera_mensaje();
        d->cmd_aceptar->click();
        guion.descartar_cola();
        QStringList textos;
        for (const prueba::Caja& c : guion.mostradas()) textos << c.texto;
        EXPECT_FALSE(textos.join('\n').contains("no corresponden")) << textos.join('\n').toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frm_elegirpaso_abierta(), nullptr);
        EXPECT_EQ(columna(caso.guardado), "1");
        EXPECT_EQ(columna(caso.despues), "1");
        EXPECT_FALSE(local_desfasado(datos(), 3));
        if (caso.que == std::string("temperatura")) {
            EXPECT_EQ(w->txt_timpulsion_elegida->text(), "47");
        }
        delete frm_elegirpaso_abierta();
        delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FrmTimpulsion, SeeTheMostUnfavourableRoomsIsReachedByTab) {
    prueba::VentanaPrincipal principal;
    prueba::DialogosGuion guion;
    QWidget* ventana = principal.area()->window();
    frm_timpulsion* w = abrir();
    ASSERT_TRUE(w);
    w->cmd_detallescircuitos->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(ventana->windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(ventana->focusWidget(), w->lbl_vermas);
    guion.espera_mensaje();
    QTest::keyClick(ventana->windowHandle(), Qt::Key_Space);
    EXPECT_EQ(guion.ultima().titulo, "Cálculo Suelo Radiante");
    QTest::keyClick(ventana->windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(ventana->focusWidget(), w->cmd_anular);
}


// Another user changes two rooms after their circuits were designed: the screen opens with
// one box that names, for each room, what changed in it.
TEST_F(FrmTimpulsion, TheOpeningNoticeNamesWhatChangedInEachRoom) {
    prueba::DialogosGuion guion;
    frm_timpulsion* w = abrir();
    for (int i = 0; i < 5; ++i) w->cmd_sgtelocal->click();
    ASSERT_EQ(columna("SELECT count(DISTINCT id_local) FROM DatosSR_Local"), "6");
    delete w;

    QTemporaryDir otro_usuario;
    const QString otra = prueba::otra_instancia(datos(), otro_usuario.path());
    bd::ejecutar(otra, "UPDATE Locales SET superficie = 16 WHERE id_local = 3");
    bd::ejecutar(otra, "UPDATE Locales SET temp_interior = 20, tipo_local = 'Estudio' "
                       "WHERE id_local = 6");
    bd::cerrar_conexion(otra);
    // The loads on screen were computed again from them.
    bd::ejecutar(datos(), "UPDATE Temporal SET superficie = 16 WHERE id_local = 3");
    bd::ejecutar(datos(),
                 "UPDATE Temporal SET temp_interior = 20, tipo_local = 'Estudio' WHERE id_local = 6");

    guion.espera_mensaje();
    w = abrir();
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_TRUE(guion.ultima().texto.startsWith(
        "Los datos de estos locales han cambiado desde que se diseñaron sus circuitos: "
        "P0 L1 Salón (superficie), P1 L1 Dormitorio (temperatura).\n"))
        << guion.ultima().texto.toStdString();
}

// The rooms' loads no longer stand when the screen opens again (another user typed a load,
// or changed the project's city): the notice says so once, and showing the first of them
// does not refuse it again with the same words.
TEST_F(FrmTimpulsion, ARoomWhoseLoadsNoLongerStandIsToldInOneBox) {
    const struct {
        const char* caso;
        int metodo;
        const char* otro_usuario;
        const char* salon;  // how the notice names the first room
    } casos[] = {
        {"carga tecleada", 3, "UPDATE Locales SET w_manual = 1200 WHERE id_local = 3",
         "P0 L1 Salón (carga térmica)"},
        {"ciudad", 1, "UPDATE DatosProyecto SET situacion = 'Soria'",
         "P0 L1 Salón (ciudad del proyecto)"},
    };
    QTemporaryDir otro_usuario;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        prueba::DialogosGuion guion;
        bd::ejecutar(datos(), "DELETE FROM DatosSR_Local");
        bd::ejecutar(datos(), "UPDATE Locales SET w_manual = 900");
        bd::ejecutar(datos(),
                     "UPDATE DatosProyecto SET tipo_calculo_cargas = ?, acristalada = 0, "
                     "situacion = 'Madrid'",
                     {c.metodo});
        sellar_cargas(datos(), "P-1", "Madrid");
        frm_timpulsion* w = abrir();
        ASSERT_EQ(w->id_local_mostrado(), 3);
        ASSERT_GT(circuitos(3), 0);
        ASSERT_TRUE(guion.mostradas().empty());
        delete w;

        const QString otra = prueba::otra_instancia(datos(), otro_usuario.path());
        bd::ejecutar(otra, c.otro_usuario);
        bd::cerrar_conexion(otra);

        for (int i = 0; i < 2; ++i) guion.espera_mensaje();
        w = abrir();
        guion.descartar_cola();
        ASSERT_EQ(guion.mostradas().size(), 1u) << guion.ultima().texto.toStdString();
        const QString aviso = guion.ultima().texto;
        EXPECT_TRUE(aviso.startsWith(QStringLiteral("Los datos de %1 han cambiado desde que se "
                                                    "diseñaron sus circuitos, pero no se pueden "
                                                    "recalcular todavía:\nLas cargas térmicas")
                                         .arg(QString::fromUtf8(c.salon))))
            << aviso.toStdString();
        EXPECT_EQ(w->id_local_mostrado(), 3);
        EXPECT_FALSE(w->lbl_desfasado->text().isEmpty());
        // Shown again later, the room is refused as ever.
        for (int i = 0; i < 2; ++i) guion.espera_mensaje();
        w->cmd_sgtelocal->click();
        w->cmd_antlocal->click();
        guion.descartar_cola();
        EXPECT_GE(guion.mostradas().size(), 2u);
        EXPECT_TRUE(guion.ultima().texto.startsWith("Las cargas térmicas"))
            << guion.ultima().texto.toStdString();
        delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
}  // namespace calvidro
