/*
 * Tests the dialog that changes the pipe pitch, circuit count, collector distance and collector of
 * one room and recalculates its circuits. Boxes check their value on being left; "Aplicar cambios"
 * checks them again, compares the room with what was read on opening, runs the design, stores the
 * circuits, emits local_recalculado and closes. A refusal at any of these stages keeps the dialog
 * open and the tables untouched. The shared estado() receives the values the dialog works with,
 * and several tests set it beforehand to show which parts are overwritten and which ignored.
 */
#include "floor_design/frm_elegirpaso.h"

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "data/bd.h"
#include "data/estado.h"
#include "data/hecho_con/circuitos.h"
#include "floor_design/diseno_prueba.h"
#include "floor_design/distancias_colector.h"
#include "floor_design/fallos_diseno.h"
#include "plataforma/caja_numero.h"
#include "plataforma/dialogos.h"
#include "plataforma/numeros.h"
#include "plataforma/ventanas.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/otra_instancia.h"
#include "support/ventana_principal.h"

namespace calvidro {
namespace {

using namespace prueba;

// Room 1, "Dormitorio", has three circuits with keys 10 to 12, and room 2 has two with keys 100
// and 101. As 101 is the highest key, newly inserted circuits can be told from kept ones by a
// larger key.
class FrmElegirPaso : public ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        dos_locales(datos());
        circuitos_guardados(datos(), 1, 3, 10);   // 10 cm, 5 m, collector 1, block "A"
        circuitos_guardados(datos(), 2, 2, 100);  // the highest keys of the table
    }
    void TearDown() override {
        // The dialog has to be gone before the base class takes the database down; deleting null
        // when it is already closed is harmless.
        delete frm_elegirpaso_abierta();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConBaseDeDatos::TearDown();
    }
    // "Modificar circuitos y Recalcular" on a room, its first circuit current.
    frm_elegirpaso* abrir(int id_local = 1, long long id_circuito = 0) {
        // Returns null when the room is refused, and then there is no window to wait for.
        frm_elegirpaso* w = modificar_circuitos_y_recalcular(id_local, id_circuito);
        if (w) {
            // The box checks run on focus changes and QApplication::focusWidget() is null without
            // an active window, so the tests need the dialog active.
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }
    static void escribir(QLineEdit* caja, const QString& texto) {
        // Focus comes first: a refused value gives way to the one held on entering the box, so
        // setting the text before entering would make the new text the one to return to.
        caja->setFocus(Qt::OtherFocusReason);
        caja->setText(texto);
    }
    // Types the values and presses "Aplicar cambios" with the mouse.
    static void aplicar(frm_elegirpaso* w, const QString& paso, const QString& n,
                        const QString& d = "5", const QString& c = "1") {
        // The default distance 5 and collector 1 equal the stored ones, so a caller that passes
        // pitch and count changes just those. Going from box to box also triggers the check of the
        // box being left.
        w->cmb_paso->setEditText(paso);
        escribir(w->txt_ncircuitos, n);
        escribir(w->txt_dist_a_colector, d);
        escribir(w->txt_ncolector, c);
        QTest::mouseClick(w->cmd_aceptar, Qt::LeftButton);
    }
    // Sorted by circuit number, so element i is circuit i + 1.
    std::vector<QSqlRecord> filas(int id_local) {
        return bd::filas(datos(),
                         "SELECT * FROM DatosSR_Local WHERE id_local = ? ORDER BY n_circuito",
                         {id_local});
    }
    // Takes every column of every circuit of both rooms, keys included. Two equal photos mean that
    // a refused action neither changed, added nor renumbered a row.
    QString foto() {
        QStringList r;
        for (const QSqlRecord& f : bd::filas(datos(),
                                             "SELECT * FROM DatosSR_Local ORDER BY "
                                             "id_circuito")) {
            QStringList v;
            for (int i = 0; i < f.count(); ++i) v << f.value(i).toString();
            r << v.join('|');
        }
        return r.join('\n');
    }
    static QStringList lista(const QComboBox* c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
        return r;
    }
};

TEST_F(FrmElegirPaso, OpensOnTheRoomWithItsValuesAndComesToTheFrontAsItIs) {
    VentanaPrincipal principal;
    // Circuit 11 alone gets different values, and the dialog is opened on it. The boxes must then
    // show those and not the ones of circuit 10, the first of the room.
    bd::ejecutar(datos(),
                 "UPDATE DatosSR_Local SET va = 7.5, dist_a_colector = 12, "
                 "n_colector = 2 WHERE id_circuito = 11");
    // A leftover from an earlier room; opening has to replace it with 5, as checked below.
    estado().saltotermico_elegido = 9;
    frm_elegirpaso* w = modificar_circuitos_y_recalcular(1, 11);
    ASSERT_TRUE(w);
    comprobar_marco_fijo(marco_de(w), 8400, 7965, true);
    EXPECT_EQ(w->windowTitle(), "Recalcular / Modificar circuitos");
    EXPECT_EQ(w->lbl_texto->text(),
              "Modifica el paso entre tubos y nº de circuitos a realizar "
              "para el local \"Dormitorio'");
    EXPECT_EQ(w->cmb_paso->currentText(), "7,5");
    EXPECT_EQ(lista(w->cmb_paso), QStringList({"5", "7,5", "10", "15", "20", "22,5", "25", "30"}));
    EXPECT_EQ(w->txt_ncircuitos->text(), "3");
    EXPECT_EQ(w->txt_dist_a_colector->text(), "12");
    EXPECT_EQ(w->txt_ncolector->text(), "2");
    EXPECT_FALSE(w->txt_nuevost->isVisible());
    EXPECT_EQ(w->txt_nuevost->text(), "5");
    EXPECT_EQ(w->cmd_aceptar->text(), "&Aplicar cambios");
    EXPECT_TRUE(w->cmd_aceptar->isDefault());
    for (QLabel* i : {w->img_paso, w->img_circuitos, w->img_dacolector, w->img_ncol})
        EXPECT_FALSE(i->pixmap().isNull()) << i->objectName().toStdString();
    const EstadoAplicacion& e = estado();
    EXPECT_EQ(e.id_local_edicion, 1);
    EXPECT_EQ(e.paso_actual, 7.5);
    EXPECT_EQ(e.dist_colector_actual, 12);
    EXPECT_EQ(e.n_colector_actual, 2);
    EXPECT_EQ(e.n_circuitos_actual, 3);
    EXPECT_EQ(e.saltotermico_elegido, 5);

    // A second request while open, even on another room, brings it up unchanged.
    w->txt_ncircuitos->setText("9");
    EXPECT_EQ(modificar_circuitos_y_recalcular(2, 0), w);
    EXPECT_EQ(w->txt_ncircuitos->text(), "9");
    EXPECT_EQ(w->id_local(), 1);
    EXPECT_TRUE(w->lbl_texto->text().endsWith("\"Dormitorio'"));
    cerrar_frm_elegirpaso();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frm_elegirpaso_abierta(), nullptr);
}

TEST_F(FrmElegirPaso, PitchListOfTheProjectsBoard) {
    // The list depends on the board: the second one lacks the 7,5 and 22,5 of the first, and the
    // last has multiples of 8,3.
    const struct {
        const char* placa;
        QStringList pasos;
    } casos[] = {
        {"ZORV PLACA NOPAS 27 DUNVEL", {"5", "7,5", "10", "15", "20", "22,5", "25", "30"}},
        {"ZORV PLACA NOPAS 26 DUNVEL", {"5", "10", "15", "20", "25", "30"}},
        {"ZORV PLACA NOPAS ECO-TÉRMICA", {"5", "7,5", "10", "15", "20", "22,5", "25", "30"}},
        {"ZORV KUV 26", {"8,3", "16,6", "24,9", "33,2"}},
    };
    for (const auto& c : casos) {
        // The board as stored, not the one this program last held.
        bd::ejecutar(datos(), "UPDATE DatosProyecto SET tipo_placa = ?",
                     {QString::fromUtf8(c.placa)});
        // A different board in the shared state; were it used, the four cases would show the same
        // list.
        estado().placa_proyecto = "ZORV PLACA LISA 25";
        frm_elegirpaso* w = abrir();
        ASSERT_TRUE(w);
        EXPECT_EQ(lista(w->cmb_paso), c.pasos) << c.placa;
        // The current pitch shows even when the list lacks it, as with the last board, whose
        // pitches run 8,3 to 33,2.
        EXPECT_EQ(w->cmb_paso->currentText(), "10");
        delete w;
    }
}

// A box left with a value "Aplicar cambios" would refuse is told as that button tells it,
// naming the field, and gives way to the value before.
TEST_F(FrmElegirPaso, BoxesRefuseOnLeavingNamingTheField) {
    frm_elegirpaso* w = abrir();
    ASSERT_TRUE(w);
    const QString distancia = "El valor de «Distancia al colector» debe estar entre 0 y 500 m.";
    const struct {
        CajaNumero* caja;
        const char* texto;
        QString mensaje;  // empty: taken
    } casos[] = {
        {w->txt_dist_a_colector, "0", {}},
        {w->txt_dist_a_colector, "-1", distancia},
        {w->txt_dist_a_colector, "abc", distancia},
        {w->txt_dist_a_colector, "7,5", {}},
        {w->txt_ncircuitos, "abc", "El número de circuitos debe ser un número."},
        {w->txt_ncircuitos, "", "El número de circuitos debe ser un número."},
        {w->txt_ncircuitos, "0", "El número de circuitos debe ser al menos 1."},
        {w->txt_ncolector, "-0,5", "El número de colector debe ser un número, 0 o mayor."},
        {w->txt_ncolector, "3", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caja->objectName().toStdString() + " " + c.texto);
        // A new script per case, so the count of boxes below refers to that case.
        DialogosGuion guion;
        if (!c.mensaje.isEmpty()) guion.espera_mensaje();
        // Read before typing, since this is the value a refusal must bring back.
        const QString antes = c.caja->text();
        escribir(c.caja, c.texto);
        // Leaving the box is what runs its check. When the value is refused the focus returns to
        // the box, so the button doesn't keep it.
        w->cmd_aceptar->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(guion.agotado());
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(guion.mostradas().empty());
        } else {
            ASSERT_EQ(guion.mostradas().size(), 1u);
            EXPECT_EQ(guion.ultima().texto, c.mensaje);
        }
        EXPECT_EQ(QApplication::focusWidget(),
                  c.mensaje.isEmpty() ? static_cast<QWidget*>(w->cmd_aceptar) : c.caja);
        // A refused value gives way to the one before.
        EXPECT_EQ(c.caja->text(), c.mensaje.isEmpty() ? QString(c.texto) : antes);
        // The restored value is selected whole, so the next key typed replaces it.
        if (!c.mensaje.isEmpty()) {
            EXPECT_EQ(c.caja->selectedText(), c.caja->text());
        }
        // 1 is valid in the three boxes, so the box can be left without a message and the next
        // case starts from an accepted value.
        c.caja->setText("1");
        w->cmd_aceptar->setFocus(Qt::TabFocusReason);
    }
}

TEST_F(FrmElegirPaso, DistanceRoundedHalfToEvenIntoStateAndCircuits) {
    // Both halves are needed to tell the rule: 7,5 goes up to 8 and 6,5 down to 6, the even
    // neighbour each time. Ordinary rounding would give 7 for the second.
    for (const auto& [texto, metros] : {std::pair{"7,5", 8}, std::pair{"6,5", 6}}) {
        frm_elegirpaso* w = abrir();
        ASSERT_TRUE(w);
        QSignalSpy recalculado(w, &frm_elegirpaso::local_recalculado);
        aplicar(w, "10", "3", texto);
        EXPECT_EQ(recalculado.count(), 1);
        // The signal carries the room id as its first argument; value(0).value(0) is that argument
        // of the first emission.
        EXPECT_EQ(recalculado.value(0).value(0).toInt(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frm_elegirpaso_abierta(), nullptr);  // applied: closed
        EXPECT_EQ(estado().dist_colector_calculo, metros);
        for (const QSqlRecord& f : filas(1))
            EXPECT_EQ(f.value("dist_a_colector").toInt(), metros) << texto;
    }
}

// The room keeps its distance as typed: the box shows it; left as it was it stays the room's,
// decimals and all, and is no hand value; typed with decimals the room takes it so, and the
// circuits run at its whole metres. The collector box left as it was keeps each circuit's.
TEST_F(FrmElegirPaso, TheRoomKeepsItsDistanceAsTypedAndEachCircuitItsCollector) {
    struct Caso {
        const char* que;
        const char* distancia;  // typed; nullptr: left as shown
        const char* colector;   // typed; nullptr: left as shown
        double local_m;
        double circuitos_m;
        bool a_mano;
        const char* colectores;
    };
    // Halves go to the even metre for the circuits: 4.5 gives 4 and 5.5 gives 6, while the room
    // keeps its decimals. A collector typed goes to the three circuits; a box left alone keeps 1,
    // 2, 3 although it shows just the 1 of the first circuit.
    const Caso casos[] = {
        {"left as shown", nullptr, nullptr, 4.5, 4, false, "1,2,3"},
        {"a decimal typed", "5,5", nullptr, 5.5, 6, true, "1,2,3"},
        {"another collector typed", nullptr, "2", 4.5, 4, false, "2,2,2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // The previous case has rewritten circuits and distance, so both are put back before
        // opening. Setting n_colector to n_circuito gives each circuit a different collector.
        bd::ejecutar(datos(), "DELETE FROM DatosSR_Local WHERE id_local = 1");
        bd::ejecutar(datos(), "UPDATE Locales SET d_a_colector = 4.5 WHERE id_local = 1");
        circuitos_guardados(datos(), 1, 3, 10);
        bd::ejecutar(datos(),
                     "UPDATE DatosSR_Local SET n_colector = n_circuito WHERE id_local = 1");
        frm_elegirpaso* w = abrir();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->txt_dist_a_colector->text(), "4,5");
        EXPECT_EQ(w->txt_ncolector->text(), "1");
        if (c.distancia) escribir(w->txt_dist_a_colector, c.distancia);
        if (c.colector) escribir(w->txt_ncolector, c.colector);
        QTest::mouseClick(w->cmd_aceptar, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(frm_elegirpaso_abierta(), nullptr);
        EXPECT_EQ(
            bd::valor(datos(), "SELECT d_a_colector FROM Locales WHERE id_local = 1").toDouble(),
            c.local_m);
        EXPECT_EQ(bd::valor(datos(),
                            "SELECT group_concat(n_colector) FROM (SELECT n_colector "
                            "FROM DatosSR_Local WHERE id_local = 1 ORDER BY n_circuito)")
                      .toString(),
                  c.colectores);
        for (const QSqlRecord& f : filas(1)) {
            EXPECT_EQ(f.value("dist_a_colector").toDouble(), c.circuitos_m);
            // The hand mark depends on typing, not on the value: the untouched 4.5 leaves it off,
            // the typed 5,5 sets it.
            EXPECT_EQ(f.value("distancia_a_mano").toInt() != 0, c.a_mano);
        }
        // The room's 4.5 against the circuits' 4 must not make the room count as out of date.
        EXPECT_FALSE(local_desfasado(datos(), 1));
    }
}

TEST_F(FrmElegirPaso, ThermalDropBoxShownByExactlyCtrlS) {
    frm_elegirpaso* w = abrir();
    ASSERT_TRUE(w);
    // Extra Shift, extra Alt and no Ctrl at all: the box must stay hidden for these.
    QTest::keyClick(w->cmd_aceptar, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(w->cmd_aceptar, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(w->cmd_aceptar, Qt::Key_S);
    EXPECT_FALSE(w->txt_nuevost->isVisible());
    QTest::keyClick(w->cmd_aceptar, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(w->txt_nuevost->isVisible());
    QFont f = w->txt_nuevost->font();
    EXPECT_TRUE(f.bold());

    w->txt_nuevost->setText("7");
    aplicar(w, "10", "3");
    EXPECT_EQ(estado().saltotermico_elegido, 7);
    // Load of one circuit: 1000 W shared by three. Divided by 1.163 and by the typed 7 it gives a
    // maximum flow of 40.9, while the project flow still uses 5 and gives 57.3. The typed drop
    // therefore reaches one of the two flows and not the other.
    const double dc = 1000.0 / 3;
    for (const QSqlRecord& x : filas(1)) {
        EXPECT_DOUBLE_EQ(x.value("caudal_max_circuito").toDouble(),
                         redondeo_par(dc / 1.163 / 7, 1));
        EXPECT_DOUBLE_EQ(x.value("caudal_proy_circuito").toDouble(),
                         redondeo_par(dc / 1.163 / 5, 1));
        EXPECT_EQ(x.value("denominacion").toString(), "Dormitorio()");
    }
    // The next opening starts hidden at the step typed for the room, and applying another
    // pitch keeps it rather than putting the room back to 5 K unseen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The box is hidden again but holds 7 and not the default 5, so the room's own drop is in
    // force although the user doesn't see it.
    w = abrir();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->txt_nuevost->isVisible());
    EXPECT_EQ(w->txt_nuevost->text(), "7");
    EXPECT_EQ(estado().saltotermico_elegido, 7);
    aplicar(w, "15", "3");
    for (const QSqlRecord& x : filas(1)) {
        EXPECT_DOUBLE_EQ(x.value("caudal_max_circuito").toDouble(),
                         redondeo_par(dc / 1.163 / 7, 1));
        // salto_a_mano is where the room's typed drop is stored, which is how it outlives the
        // dialog.
        EXPECT_EQ(x.value("salto_a_mano").toDouble(), 7);
    }
}

TEST_F(FrmElegirPaso, CloseBoxAppliesNothing) {
    VentanaPrincipal principal;
    const QString antes = foto();
    frm_elegirpaso* w = modificar_circuitos_y_recalcular(1, 0);
    ASSERT_TRUE(w);
    QSignalSpy recalculado(w, &frm_elegirpaso::local_recalculado);
    // Typed but not applied; closing has to throw both values away without storing, signalling or
    // passing the pitch on to the shared state.
    w->cmb_paso->setEditText("20");
    w->txt_ncircuitos->setText("6");
    // Closes the surrounding frame, as its close box does, and not the dialog directly.
    EXPECT_TRUE(marco_de(w)->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frm_elegirpaso_abierta(), nullptr);
    EXPECT_EQ(recalculado.count(), 0);
    EXPECT_EQ(foto(), antes);
    EXPECT_EQ(estado().paso_nuevo, 0);
}

// A = 20 m², d = 5 m, Lmax = 100 m.
TEST_F(FrmElegirPaso, WorkedExamplesThroughTheDialog) {
    // The area is shared out and the pipe length is area over pitch plus twice the distance. Two
    // circuits at 10 cm need 10 / 0.1 + 10 = 110 m, over the 100 allowed, so three are made: 6.67
    // / 0.1 + 10 = 77. One circuit at 15 cm would need 143 m, so it becomes two of 77. Fourteen
    // fit as typed: 1.43 / 0.1 + 10 = 24.
    const struct {
        int actual;
        const char* paso;
        const char* tecleado;
        const char* colector;
        int n;
        double m2;
        double l;
    } casos[] = {
        {2, "10", "2", "1", 3, 6.67, 77},   {3, "20", "3", "1", 3, 6.67, 43},
        {3, "15", "1", "1", 2, 10, 77},     {3, "10", "3", "1", 3, 6.67, 77},
        {3, "10", "14", "2", 14, 1.43, 24},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.paso) + " " + c.tecleado);
        // Each case starts from its own number of stored circuits, with keys from 10 on; the
        // earlier case's result has to go first.
        bd::ejecutar(datos(), "DELETE FROM DatosSR_Local WHERE id_local = 1");
        circuitos_guardados(datos(), 1, c.actual, 10);
        frm_elegirpaso* w = abrir();
        ASSERT_TRUE(w);
        DialogosGuion guion;
        // The stored circuits are all in block "A": as many keep it, another count is told.
        const bool mismos = c.n == c.actual;
        if (!mismos) guion.espera_mensaje();
        aplicar(w, c.paso, c.tecleado, "5", c.colector);
        EXPECT_TRUE(guion.agotado());
        if (mismos) {
            EXPECT_TRUE(guion.mostradas().empty());
        } else {
            ASSERT_EQ(guion.mostradas().size(), 1u);
            EXPECT_EQ(guion.ultima().texto,
                      "El número de circuitos del local ha cambiado y sus circuitos ya no están "
                      "unidos: el bloque A ha perdido circuitos. Revise las uniones de "
                      "circuitos.");
            EXPECT_EQ(guion.ultima().titulo, "Advertencia");
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto f = filas(1);
        ASSERT_EQ(f.size(), static_cast<size_t>(c.n));
        for (size_t i = 0; i < f.size(); ++i) {
            EXPECT_EQ(f[i].value("n_circuito").toInt(), static_cast<int>(i) + 1);
            // As many circuits as before keep their keys; another count takes new ones.
            if (mismos) {
                EXPECT_EQ(f[i].value("id_circuito").toLongLong(), 10 + static_cast<long long>(i));
            } else {
                // 101 belongs to room 2 and is the highest key the fixture stored.
                EXPECT_GT(f[i].value("id_circuito").toLongLong(), 101);
            }
            EXPECT_EQ(f[i].value("n_colector").toString(), c.colector);
            EXPECT_EQ(f[i].value("cto_unido").toString(), mismos ? "A" : "");
            EXPECT_DOUBLE_EQ(f[i].value("m2_circuito").toDouble(), c.m2);
            EXPECT_EQ(f[i].value("l_circuito").toDouble(), c.l);
        }
    }
}

TEST_F(FrmElegirPaso, AnnulledCircuitOrNoCircuitsRefuseTheDialog) {
    // Room 3 has four circuits with keys 200 to 203, and marking just 202 as annulled is enough to
    // refuse the room.
    circuitos_guardados(datos(), 3, 4, 200);
    local_temporal(datos(), 3, "Cocina");
    bd::ejecutar(datos(),
                 "UPDATE DatosSR_Local SET anulado = 0, anular_unir = '*' WHERE "
                 "id_circuito = 202");
    local_temporal(datos(), 4, "Aseo");  // no circuits
    const struct {
        int id_local;
        const char* texto;
    } casos[] = {
        {3, "Para poder modificar los circuitos del local, no debe haber circuitos anulados."},
        {4, "El local no tiene circuitos que modificar."},
    };
    for (const auto& c : casos) {
        // Both values are set apart from their defaults to see what a refused opening touches: the
        // thermal drop goes back to 5, but the room being edited stays 1.
        estado().saltotermico_elegido = 7;
        estado().id_local_edicion = 1;
        DialogosGuion guion;
        guion.espera_mensaje();
        EXPECT_EQ(modificar_circuitos_y_recalcular(c.id_local, 0), nullptr);
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        EXPECT_EQ(guion.ultima().titulo, titulo_programa());
        EXPECT_EQ(frm_elegirpaso_abierta(), nullptr);
        EXPECT_EQ(estado().saltotermico_elegido, 5);
        EXPECT_EQ(estado().id_local_edicion, 1);
    }
}

TEST_F(FrmElegirPaso, ACircuitAnnulledWhileTheDialogIsOpenKeepsTheRoom) {
    frm_elegirpaso* w = abrir();
    ASSERT_TRUE(w);
    // Annulled behind the dialog's back, so the check made on opening is not enough and has to be
    // repeated on applying.
    bd::ejecutar(datos(),
                 "UPDATE DatosSR_Local SET anulado = 0, anular_unir = '*' WHERE "
                 "id_circuito = 11");
    // Taken after the update, so the comparison shows that applying wrote nothing.
    const QString antes = foto();
    DialogosGuion guion;
    guion.espera_mensaje();
    aplicar(w, "15", "3");
    EXPECT_EQ(guion.ultima().texto,
              "Para poder modificar los circuitos del local, no debe haber circuitos anulados.");
    EXPECT_EQ(foto(), antes);
    EXPECT_EQ(frm_elegirpaso_abierta(), w);
}

// Circuits that went out of date while the dialog was open are not modified from the values
// it read: the user is sent to recalculate them first.
TEST_F(FrmElegirPaso, CircuitsOutOfDateSinceTheDialogOpenedKeepTheRoom) {
    frm_elegirpaso* w = abrir();
    ASSERT_TRUE(w);
    // Marks the room's circuits out of date after the dialog has read them, which leaves its
    // values without a valid base.
    bd::ejecutar(datos(), "UPDATE DatosSR_Local SET desfasado = 1 WHERE id_local = 1");
    const QString antes = foto();
    DialogosGuion guion;
    guion.espera_mensaje();
    aplicar(w, "15", "3");
    // Just the beginning is compared; the message goes on after the quoted button name.
    EXPECT_TRUE(guion.ultima().texto.startsWith(
        "Los circuitos del local no corresponden a sus datos actuales: no se pueden modificar "
        "sin recalcularlos antes. Pulse «Modificar circuitos y Recalcular»"));
    EXPECT_EQ(foto(), antes);
    EXPECT_EQ(frm_elegirpaso_abierta(), w);
}

// Another user stores the room or its circuits otherwise while the dialog is open: what the
// dialog read is not applied over it. The change is named, nothing is written, and the
// dialog reads the room and its circuits again, showing the stored distance and circuits:
// the next "Aplicar cambios" recalculates from them.
TEST_F(FrmElegirPaso, WhatAnotherUserStoresWhileTheDialogIsOpenIsNotOverwritten) {
    const struct {
        const char* otro;
        const char* nombrado;
        const char* distancia;  // in its box afterwards
        const char* circuitos;
    } casos[] = {
        {"UPDATE Locales SET d_a_colector = 9 WHERE id_local = 1", "(distancia al colector)",
         "9", "3"},
        {"UPDATE Locales SET w_carga = 1400 WHERE id_local = 1", "(carga térmica)", "5", "3"},
        {"UPDATE DatosSR_Local SET va = 15 WHERE id_local = 1", "(circuitos)", "5", "3"},
        {"DELETE FROM DatosSR_Local WHERE id_local = 1 AND n_circuito = 3", "(circuitos)", "5",
         "2"},
    };
    QTemporaryDir otro_usuario;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.otro);
        // Room and circuits go back to the values the cases are written against, since the
        // previous pass ended by applying its changes.
        bd::ejecutar(datos(), "DELETE FROM DatosSR_Local WHERE id_local = 1");
        circuitos_guardados(datos(), 1, 3, 10);
        bd::ejecutar(datos(), "UPDATE Locales SET d_a_colector = 5, w_carga = 1000 "
                              "WHERE id_local = 1");
        frm_elegirpaso* w = abrir();
        ASSERT_TRUE(w);
        ASSERT_EQ(w->txt_dist_a_colector->text(), "5");
        // The change goes in through the connection of a second instance, closed again before the
        // dialog is used.
        const QString otra = otra_instancia(datos(), otro_usuario.path());
        bd::ejecutar(otra, QString::fromUtf8(c.otro));
        bd::cerrar_conexion(otra);
        // Taken after the other user's change, so the later comparison means that this change is
        // still in place.
        const QString antes = foto();
        const QVariant distancia =
            bd::valor(datos(), "SELECT d_a_colector FROM Locales WHERE id_local = 1");
        DialogosGuion guion;
        guion.espera_mensaje();
        // Four circuits typed over the three read: the 4 later shows whether the reload kept or
        // replaced what this user typed.
        aplicar(w, "10", "4");
        EXPECT_TRUE(guion.agotado());
        EXPECT_TRUE(guion.ultima().texto.startsWith("Otro usuario ha cambiado"));
        EXPECT_TRUE(guion.ultima().texto.contains(QString::fromUtf8(c.nombrado)))
            << guion.ultima().texto.toStdString();
        EXPECT_TRUE(guion.ultima().texto.endsWith(
            "El diálogo muestra ahora los datos guardados: pulse «Aplicar cambios» para "
            "recalcular con ellos."));
        EXPECT_EQ(foto(), antes);
        EXPECT_EQ(bd::valor(datos(), "SELECT d_a_colector FROM Locales WHERE id_local = 1"),
                  distancia);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(frm_elegirpaso_abierta(), w);
        EXPECT_EQ(w->txt_dist_a_colector->text(), QString::fromUtf8(c.distancia));
        // What the other user changed shows; what this user typed elsewhere stays.
        if (QString::fromUtf8(c.nombrado) == "(circuitos)") {
            EXPECT_EQ(w->txt_ncircuitos->text(), QString::fromUtf8(c.circuitos));
        } else {
            EXPECT_EQ(w->txt_ncircuitos->text(), "4");
        }

        // The next "Aplicar cambios" goes through from the stored values.
        guion.olvidar();
        guion.espera_mensaje();  // the circuits leave block "A"
        QTest::mouseClick(w->cmd_aceptar, Qt::LeftButton);
        // Used here in place of agotado(), because the block message doesn't come in each case:
        // with 3 circuits stored and 3 applied the block stays whole, and the announced box is
        // left over.
        guion.descartar_cola();
        for (const prueba::Caja& caja : guion.mostradas())
            EXPECT_FALSE(caja.texto.startsWith("Otro usuario")) << caja.texto.toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frm_elegirpaso_abierta(), nullptr);
        EXPECT_EQ(bd::valor(datos(), "SELECT d_a_colector FROM Locales WHERE id_local = 1"),
                  distancia);
        // DISTINCT folds equal distances into one number. If the circuits differed, the joined
        // list would not convert to a number and the comparison would fail.
        EXPECT_EQ(bd::valor(datos(), "SELECT group_concat(DISTINCT dist_a_colector) FROM "
                                     "DatosSR_Local WHERE id_local = 1")
                      .toDouble(),
                  QString::fromUtf8(c.distancia).toDouble());
    }
}

// The same circuits written again under other keys (a count changed and put back) are the
// circuits the dialog read: applying goes through.
TEST_F(FrmElegirPaso, TheSameCircuitsUnderOtherKeysAreTheOnesRead) {
    frm_elegirpaso* w = abrir();
    ASSERT_TRUE(w);
    QTemporaryDir otro_usuario;
    const QString otra = otra_instancia(datos(), otro_usuario.path());
    // Keys 10 to 12 become 1010 to 1012 and nothing else changes, so comparing with what was read
    // must go by the content of the circuits and leave the key out.
    bd::ejecutar(otra, "UPDATE DatosSR_Local SET id_circuito = id_circuito + 1000 "
                       "WHERE id_local = 1");
    bd::cerrar_conexion(otra);
    DialogosGuion guion;
    guion.espera_mensaje();  // the circuits leave block "A"
    aplicar(w, "10", "4");
    EXPECT_TRUE(guion.agotado());
    // The box that comes up is the one about the block, which shows that no change by another user
    // was reported.
    EXPECT_TRUE(guion.ultima().texto.contains("el bloque A ha perdido circuitos"))
        << guion.ultima().texto.toStdString();
    EXPECT_EQ(filas(1).size(), 4u);
}

TEST_F(FrmElegirPaso, TheRoomItWasOpenedForIsTheOneRecalculated) {
    // Keys of room 2 before the test. Recalculating that room with another count would give it new
    // ones, so the same list at the end shows it was left alone.
    const QString antes_salon = [&] {
        QStringList r;
        for (const QSqlRecord& f : filas(2)) r << f.value("id_circuito").toString();
        return r.join(',');
    }();
    frm_elegirpaso* w = abrir(1);
    ASSERT_TRUE(w);
    // The screen moves on to the other room and hands its values on (±1 K does so).
    EstadoAplicacion& e = estado();
    // estado() is shared with the screen behind the dialog and now points to room 2 with 2
    // circuits. The dialog must go by the room and count it kept on opening.
    e.id_local_edicion = 2;
    e.n_circuitos_actual = 2;
    QSignalSpy recalculado(w, &frm_elegirpaso::local_recalculado);
    DialogosGuion guion;
    guion.espera_mensaje();  // its circuits leave block "A"
    aplicar(w, "10", "4");
    EXPECT_TRUE(guion.agotado());
    ASSERT_EQ(recalculado.count(), 1);
    EXPECT_EQ(recalculado.value(0).value(0).toInt(), 1);
    EXPECT_EQ(filas(1).size(), 4u);  // 4 typed against the 3 it was opened with
    QStringList salon;
    for (const QSqlRecord& f : filas(2)) salon << f.value("id_circuito").toString();
    EXPECT_EQ(salon.join(','), antes_salon);
}

TEST_F(FrmElegirPaso, WrongValuesAndRefusedDesignsKeepTheDialogAndItsValues) {
    frm_elegirpaso* w = abrir();
    ASSERT_TRUE(w);
    const QString antes = foto();
    QSignalSpy recalculado(w, &frm_elegirpaso::local_recalculado);
    // Two kinds of refusal: with "foco" set, the value itself is wrong and its box is named; with
    // null, the values are valid but the design fails. No design exists for a pitch of 12, and 50
    // m out and back already use up the 100 m a circuit may have.
    const struct {
        const char* paso;
        const char* n;
        const char* d;
        QString mensaje;
        QWidget* foco;
    } casos[] = {
        {"diez", "3", "5", "El paso entre tubos debe ser un número mayor que 0.", w->cmb_paso},
        {"10", "0", "5", "El número de circuitos debe ser al menos 1.", w->txt_ncircuitos},
        {"10", "70000", "5", "El número de circuitos no puede pasar de 32767.", w->txt_ncircuitos},
        {"12", "3", "5", mensaje_fallo(FalloDiseno::paso_sin_coeficientes), nullptr},
        {"10", "3", "50", mensaje_fallo(FalloDiseno::distancia_excesiva), nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje.toStdString());
        DialogosGuion guion;
        guion.espera_mensaje();
        w->cmb_paso->setFocus(Qt::OtherFocusReason);
        w->cmb_paso->setEditText(c.paso);
        // The count is written last, so the focus is in its box when Enter is pressed and the
        // button is never clicked.
        escribir(w->txt_dist_a_colector, c.d);
        escribir(w->txt_ncircuitos, c.n);
        // Confirmed with Enter, without leaving the box: its own check comes first.
        QTest::keyClick(w->txt_ncircuitos, Qt::Key_Return);
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto, c.mensaje);
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        EXPECT_EQ(frm_elegirpaso_abierta(), w);
        EXPECT_TRUE(w->isVisible());
        if (c.foco) {
            // A refused value gives way to the one before, in the box that has the focus.
            EXPECT_EQ(QApplication::focusWidget(), c.foco);
            // It is enough that the typed text is gone, since the value that returns depends on
            // the earlier cases.
            EXPECT_NE(
                c.foco == w->cmb_paso ? w->cmb_paso->currentText() : w->txt_ncircuitos->text(),
                c.foco == w->cmb_paso ? c.paso : c.n);
        } else {
            // A design refused keeps what was typed, to be changed.
            EXPECT_EQ(w->cmb_paso->currentText(), c.paso);
            EXPECT_EQ(w->txt_ncircuitos->text(), c.n);
        }
    }
    // Checked once after the loop: no case may have signalled or written, and a single slip would
    // show here.
    EXPECT_EQ(recalculado.count(), 0);
    EXPECT_EQ(foto(), antes);

    // A thermal drop of 0 is refused too, with its box in view.
    QTest::keyClick(w->cmd_aceptar, Qt::Key_S, Qt::ControlModifier);
    w->txt_nuevost->setText("0");
    DialogosGuion guion;
    guion.espera_mensaje();
    aplicar(w, "10", "3");
    EXPECT_EQ(guion.ultima().texto, "El salto térmico debe ser un número mayor que 0.");
    EXPECT_EQ(foto(), antes);
}

// A value typed with the keys and refused by "Aplicar cambios" gives way to the one the
// box held when the user went into it; the others stay as typed.
TEST_F(FrmElegirPaso, AValueRefusedOnApplyingGivesWayToTheOneBefore) {
    frm_elegirpaso* w = abrir();
    ASSERT_TRUE(w);
    // Uses real key events, unlike escribir(): Qt reports typed text as edited by the user, which
    // it doesn't do for setText(). Ctrl+A selects the old text so that the new one replaces it.
    auto teclear = [](QWidget* caja, const char* texto) {
        caja->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(caja, texto);
    };
    const QString paso = w->cmb_paso->currentText();
    const QString distancia = w->txt_dist_a_colector->text();
    const QString circuitos = w->txt_ncircuitos->text();
    const QString antes = foto();
    const struct {
        QWidget* caja;
        const char* texto;
        QString mensaje;
        // A function per case because the combo box and the line edits return their text through
        // different methods.
        std::function<QString()> valor;
        QString valor_antes;
    } casos[] = {
        {w->txt_dist_a_colector, "600", mensaje_distancia_no_valida("600"),
         [w] { return w->txt_dist_a_colector->text(); }, distancia},
        {w->txt_ncircuitos, "70000", "El número de circuitos no puede pasar de 32767.",
         [w] { return w->txt_ncircuitos->text(); }, circuitos},
        {w->cmb_paso, "diez", "El paso entre tubos debe ser un número mayor que 0.",
         [w] { return w->cmb_paso->currentText(); }, paso},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // A valid value in another box, typed before the wrong one. It must still be there after
        // the refusal, which restores just the box at fault.
        teclear(w->txt_ncolector, "2");
        teclear(c.caja, c.texto);
        DialogosGuion guion;
        guion.espera_mensaje();
        // The click moves the focus out of the box, so the check on leaving and the one on
        // applying could both speak up; exactly one message is allowed.
        QTest::mouseClick(w->cmd_aceptar, Qt::LeftButton);
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto, c.mensaje);
        EXPECT_EQ(c.valor(), c.valor_antes);
        EXPECT_EQ(QApplication::focusWidget(), c.caja);
        EXPECT_EQ(w->txt_ncolector->text(), "2");
        EXPECT_EQ(frm_elegirpaso_abierta(), w);
        // The stopped click is over once the event loop has turned.
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(foto(), antes);
}

TEST_F(FrmElegirPaso, PressureDropWarningOncePerRun) {
    frm_elegirpaso* w = abrir();
    ASSERT_TRUE(w);
    QTest::keyClick(w->cmd_aceptar, Qt::Key_S, Qt::ControlModifier);
    // The flow is inversely proportional to the drop: 1000 W over three circuits divided by 1.163
    // gives 57.3 at 5 K and 573.2 at 0,5 K.
    w->txt_nuevost->setText("0,5");  // ten times the flow: far above the drop tables
    DialogosGuion guion;
    guion.espera_mensaje();
    aplicar(w, "10", "3");
    EXPECT_TRUE(guion.agotado());
    // Three circuits exceed the limit but the user is told once. It is a warning and not a
    // refusal, so the circuits are stored, as the last check shows.
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().texto,
              "La pérdida de carga de los circuitos supera el máximo "
              "establecido. Se recomienda hacer más circuitos.");
    EXPECT_EQ(guion.ultima().titulo, "ADVERTENCIA");
    EXPECT_EQ(filas(1).size(), 3u);  // stored all the same
}

}  // namespace
}  // namespace calvidro
