#include "plumbing/frm_definir_ch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <memory>

#include "app/mdi.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/estado.h"
#include "plataforma/caja_numero.h"
#include "plataforma/frm_ayuda_presupuesto.h"
#include "plataforma/ventanas.h"
#include "plumbing/entrada_fontaneria.h"
#include "plumbing/frm_mderivacion.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/ventana_principal.h"

static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

const QString kRango = "El valor de «Núm. Local» debe estar entre 1 y 32.767.";

// What the boxes, lists and options show.
struct Vista {
    QString local, tipo, distrib;
    bool tes, col, col_habilitada;
    bool operator==(const Vista&) const = default;
};

void PrintTo(const Vista& v, std::ostream* os) {
    *os << v.local.toStdString() << " / " << v.tipo.toStdString() << " / "
        << v.distrib.toStdString() << (v.tes ? " tes" : "") << (v.col ? " col" : "")
        << (v.col_habilitada ? " (col ok)" : "");
}

class FrmDefinirCh : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, tipoproyecto) values ('F-1', "
                     "'PFONTA')");
        estado().num_proyecto_actual = "F-1";
        mdi = std::make_unique<MDI>();
        mdi->show();
        mdi->texto_panel(4, "Línea del proyecto");
        mdi->panel_visible(5, true);
    }
    void TearDown() override {
        if (frm_definir_ch* v = frm_definir_ch_abierta()) {
            v->sale_desde_x = false;
            v->cerrar_sin_preguntar();
        }
        if (frm_mderivacion* v = frm_mderivacion_abierta()) {
            v->sale_desde_x = false;
            v->cerrar_sin_preguntar();
        }
        mdi.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConBaseDeDatos::TearDown();
    }

    frm_definir_ch* abrir() {
        EXPECT_TRUE(abrir_frm_definir_ch());
        w = frm_definir_ch_abierta();
        if (w) {
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }
    void guardar(long long id, int numero, const QString& tipo, const QString& distribucion,
                 const QString& proyecto = "F-1") {
        bd::ejecutar(datos(), "insert or ignore into DatosProyecto (num_proyecto) values (?)",
                     {proyecto});
        LocalFonta l;
        l.num_proyecto = proyecto;
        l.tipo_edif = "Vivienda unifamiliar";
        l.id_local = id;
        l.local = numero;
        l.tipo_ch = tipo;
        l.distribucion = distribucion;
        ASSERT_EQ(guardar_local_fonta(datos(), l), "");
    }
    int filas(const QString& proyecto = "F-1") {
        return bd::valor(datos(), "select count(*) from locales_fonta where num_proyecto = ?",
                         {proyecto})
            .toInt();
    }
    static void elegir(QComboBox* lista, const QString& texto) {
        const int i = lista->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        lista->setCurrentIndex(i);
        Q_EMIT lista->activated(i);
        Q_EMIT lista->textActivated(texto);
    }
    void escribir_local(const QString& texto) {
        w->txt_local->setFocus(Qt::OtherFocusReason);
        w->txt_local->setText(texto);
    }
    void elegir_fila(int fila) {
        w->data_ch->selectRow(fila);
        QCoreApplication::processEvents();
    }
    Vista vista() const {
        return {w->txt_local->text(),    w->cmb_tipo_ch->currentText(), w->txt_distrib->text(),
                w->opt_tes->isChecked(), w->opt_col->isChecked(),       w->opt_col->isEnabled()};
    }
    QMdiSubWindow* marco() const { return marco_de(w); }

    std::unique_ptr<MDI> mdi;
    frm_definir_ch* w = nullptr;
};

TEST_F(FrmDefinirCh, NewPlumbingProjectOpensOnRoomOneWithNothingStored) {
    prueba::DialogosGuion guion;  // no box expected
    ASSERT_TRUE(abrir());
    EXPECT_EQ(w->windowTitle(), "Definir cuartos húmedos");
    prueba::comprobar_marco_fijo(marco(), frm_definir_ch::ancho_twips, frm_definir_ch::alto_twips,
                                 true);
    EXPECT_EQ(vista(), (Vista{"1", "Baño tipo 1", "Tes", true, false, false}));
    EXPECT_EQ(w->cmb_tipo_edif->currentText(), "Vivienda unifamiliar");
    EXPECT_EQ(w->txt_tipo_edif->text(), "Vivienda unifamiliar");
    EXPECT_EQ(w->txt_nproyecto->text(), "F-1");
    EXPECT_EQ(w->txt_idlocal->text(), "1");
    EXPECT_EQ(QApplication::focusWidget(), w->txt_local);
    EXPECT_EQ(w->txt_local->selectedText(), "1");
    EXPECT_EQ(filas(), 0);

    // The lists in the catalogues' order.
    EXPECT_EQ(w->cmb_tipo_ch->count(), 19);
    EXPECT_EQ(w->cmb_tipo_ch->itemText(8), "Cocina tipo 1");
    EXPECT_EQ(w->cmb_tipo_ch->itemText(18), "Grifo para agua fría y agua caliente");

    // The grid shows three columns, the type locked, and nothing is typed in it.
    QStringList visibles;
    for (int c = 0; c < w->ado_ch->columnCount(); ++c)
        if (!w->data_ch->isColumnHidden(c))
            visibles << w->ado_ch->headerData(c, Qt::Horizontal).toString() + "@" +
                            QString::number(w->data_ch->columnWidth(c));
    EXPECT_EQ(visibles, QStringList({"Local@53", "Tipo@120", "Distrib.@67"}));
    EXPECT_TRUE(w->ado_ch->columna_bloqueada(w->ado_ch->indice_columna("tipo_ch")));
    const QModelIndex celda = w->ado_ch->index(0, w->ado_ch->indice_columna("local"));
    EXPECT_FALSE(w->ado_ch->flags(celda) & Qt::ItemIsEditable);

    // The tabs bring their frame to the front.
    EXPECT_TRUE(w->fr_b->isVisible());
    w->tabs_ch->setCurrentIndex(1);
    EXPECT_TRUE(w->fr_c->isVisible());
    EXPECT_FALSE(w->fr_b->isVisible());
    EXPECT_EQ(w->fr_c->findChild<QLabel*>("lbl_ct1")->text(), "Cocina tipo 1 4 equipos");
}

TEST_F(FrmDefinirCh, CollectorsOnlyForTheTypesThatAllowThem) {
    prueba::DialogosGuion guion;
    ASSERT_TRUE(abrir());
    elegir(w->cmb_tipo_ch, "Baño tipo 3");
    EXPECT_EQ(vista(), (Vista{"1", "Baño tipo 3", "Tes", true, false, true}));
    w->opt_col->click();
    EXPECT_EQ(vista(), (Vista{"1", "Baño tipo 3", "Colectores", false, true, true}));
    elegir(w->cmb_tipo_ch, "Baño tipo 4");
    EXPECT_EQ(vista(), (Vista{"1", "Baño tipo 4", "Tes", true, false, false}));
    elegir(w->cmb_tipo_ch, "Baño tipo 3");
    EXPECT_EQ(vista(), (Vista{"1", "Baño tipo 3", "Tes", true, false, true}));
    EXPECT_EQ(filas(), 0);
}

TEST_F(FrmDefinirCh, NewRoomStoresTheRoomShownAndContinuesTheNumbering) {
    prueba::DialogosGuion guion;
    ASSERT_TRUE(abrir());
    elegir(w->cmb_tipo_edif, "Viviendas en bloque (plurifamiliar)");
    elegir(w->cmb_tipo_ch, "Cocina tipo 2");
    w->opt_col->click();
    w->cmd_nuevo->click();
    ASSERT_EQ(filas(), 1);
    const QSqlRecord f = *bd::primera_fila(datos(), "select * from locales_fonta");
    EXPECT_EQ(f.value("id_local").toInt(), 1);
    EXPECT_EQ(f.value("local").toInt(), 1);
    EXPECT_EQ(f.value("tipo_ch").toString(), "Cocina tipo 2");
    EXPECT_EQ(f.value("distribucion").toString(), "Colectores");
    EXPECT_EQ(f.value("tipo_edif").toString(), "Viviendas en bloque (plurifamiliar)");
    EXPECT_DOUBLE_EQ(f.value("qt").toDouble(), 0.9);

    // The next room: one higher, the same types, by tees, not stored yet.
    EXPECT_EQ(vista(), (Vista{"2", "Cocina tipo 2", "Tes", true, false, true}));
    EXPECT_EQ(w->txt_tipo_edif->text(), "Viviendas en bloque (plurifamiliar)");
    EXPECT_EQ(w->txt_idlocal->text(), "2");
    EXPECT_EQ(w->ado_ch->num_filas(), 2);
    EXPECT_EQ(QApplication::focusWidget(), w->txt_local);
    EXPECT_EQ(w->txt_local->selectedText(), "2");

    escribir_local("2,5");
    w->cmd_nuevo->click();
    EXPECT_EQ(filas(), 2);
    EXPECT_EQ(w->txt_local->text(), "4");
}

// Wet rooms 1 to 4, room 1 shown: the new room is offered 5, and a number another wet room
// holds, typed by hand, is refused naming it, the user kept at the number.
TEST_F(FrmDefinirCh, ANewRoomIsOfferedAFreeNumberAndAHeldOneIsRefused) {
    for (int n = 1; n <= 4; ++n) guardar(n, n, "Baño tipo 1", "Tes");
    ASSERT_TRUE(abrir());
    ASSERT_EQ(w->txt_local->text(), "1");
    {
        prueba::DialogosGuion guion;  // no box expected
        w->cmd_nuevo->click();
        EXPECT_EQ(w->txt_local->text(), "5");
    }
    escribir_local("2");
    for (QAbstractButton* boton : {w->cmd_nuevo, w->cmd_sgte}) {
        SCOPED_TRACE(boton->objectName().toStdString());
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        QTest::mouseClick(boton, Qt::LeftButton);
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto,
                  "Ya hay un cuarto húmedo con el número de local 2 en este proyecto. Indique "
                  "otro número.");
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        EXPECT_EQ(QApplication::focusWidget(), w->txt_local);
        EXPECT_EQ(w->txt_local->selectedText(), "2");
        EXPECT_EQ(filas(), 4);
        EXPECT_EQ(frm_definir_ch_abierta(), w);
    }
    prueba::DialogosGuion guion;  // no box expected
    w->txt_local->setText("6");
    QTest::mouseClick(w->cmd_nuevo, Qt::LeftButton);
    EXPECT_EQ(filas(), 5);
    EXPECT_EQ(w->txt_local->text(), "7");
}

// A room number that is missing or no number is refused naming the field, and what it
// takes; leaving its box brings the number before back.
TEST_F(FrmDefinirCh, RoomNumberThatIsNoNumberIsRefused) {
    ASSERT_TRUE(abrir());
    const struct {
        const char* texto;
        QString mensaje;
    } casos[] = {
        {"", "Se deben rellenar todos los campos para continuar: falta «Núm. Local»."},
        {"abc", kRango},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        prueba::DialogosGuion guion;
        escribir_local(QString::fromUtf8(c.texto));
        guion.espera_mensaje();
        w->cmd_nuevo->click();
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto, c.mensaje);
        EXPECT_EQ(guion.ultima().titulo, "Crear nuevo local");
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        EXPECT_EQ(filas(), 0);
        // The step onwards checks it the same way.
        guion.espera_mensaje();
        w->cmd_sgte->click();
        EXPECT_EQ(guion.ultima().texto, c.mensaje);
        EXPECT_EQ(filas(), 0);
        EXPECT_EQ(frm_definir_ch_abierta(), w);
    }
    // Leaving the box with no number says so; the number before comes back, selected.
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    escribir_local("x");
    w->cmb_tipo_ch->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().texto, kRango);
    EXPECT_EQ(QApplication::focusWidget(), w->txt_local);
    EXPECT_EQ(w->txt_local->text(), "1");
    EXPECT_EQ(w->txt_local->selectedText(), "1");
}

// "Crear Nuevo Local" is the default button, as on the rooms of the loads: Enter in a box
// leaves it as a click would (its check runs first) and creates the room.
TEST_F(FrmDefinirCh, EnterCreatesTheRoomAsItsDefaultButton) {
    ASSERT_TRUE(abrir());
    {
        prueba::DialogosGuion guion;  // no box expected
        escribir_local("3");
        QTest::keyClick(w->txt_local, Qt::Key_Return);
        EXPECT_EQ(filas(), 1);
        EXPECT_EQ(bd::valor(datos(), "select local from locales_fonta").toInt(), 3);
        EXPECT_EQ(w->txt_local->text(), "4");
        EXPECT_EQ(QApplication::focusWidget(), w->txt_local);
    }
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    w->txt_local->setText("abc");
    QTest::keyClick(w->txt_local, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().texto, kRango);
    EXPECT_EQ(filas(), 1);
    EXPECT_EQ(w->txt_local->text(), "4");
    EXPECT_EQ(QApplication::focusWidget(), w->txt_local);
}

TEST_F(FrmDefinirCh, NextStepStoresTheRoomAndGoesToTheBranchLengths) {
    prueba::DialogosGuion guion;  // no box expected
    ASSERT_TRUE(abrir());
    elegir(w->cmb_tipo_ch, "Baño tipo 6");
    w->cmd_sgte->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(filas(), 1);
    EXPECT_EQ(frm_definir_ch_abierta(), nullptr);
    frm_mderivacion* d = frm_mderivacion_abierta();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->ado_ch->num_filas(), 1);
    EXPECT_EQ(estado().num_proyecto_actual, "F-1");
    EXPECT_EQ(mdi->texto_panel(4), "Línea del proyecto");
}

TEST_F(FrmDefinirCh, StoredProjectOpensOnItsFirstRoomAndTheGridChoosesTheRoomShown) {
    guardar(4, 1, "Baño tipo 3", "Colectores");
    guardar(5, 2, "Cocina tipo 5", "Tes");
    guardar(6, 3, "Grifo para agua fría", "Tes");
    guardar(7, 9, "Baño tipo 1", "Tes", "Otro");
    prueba::DialogosGuion guion;  // no box expected
    ASSERT_TRUE(abrir());
    EXPECT_EQ(w->ado_ch->num_filas(), 3);
    EXPECT_EQ(vista(), (Vista{"1", "Baño tipo 3", "Colectores", false, true, true}));
    elegir_fila(1);
    EXPECT_EQ(vista(), (Vista{"2", "Cocina tipo 5", "Tes", true, false, false}));
    elegir_fila(0);
    EXPECT_EQ(vista(), (Vista{"1", "Baño tipo 3", "Colectores", false, true, true}));
    elegir_fila(2);
    EXPECT_EQ(vista(), (Vista{"3", "Grifo para agua fría", "Tes", true, false, false}));
    EXPECT_FALSE(w->ado_ch->hay_cambios());
}

// A room changed and left for another through the grid is stored with its flows, not
// lost; one whose number is no number keeps the user on it.
TEST_F(FrmDefinirCh, LeavingAChangedRoomThroughTheGridStoresIt) {
    guardar(1, 1, "Baño tipo 1", "Tes");
    guardar(2, 2, "Baño tipo 2", "Tes");
    ASSERT_TRUE(abrir());
    {
        prueba::DialogosGuion guion;  // no box expected
        elegir(w->cmb_tipo_ch, "Cocina tipo 7");
        elegir_fila(1);
        EXPECT_EQ(w->txt_local->text(), "2");
        EXPECT_EQ(
            bd::valor(datos(), "select tipo_ch from locales_fonta where id_local = 1").toString(),
            "Cocina tipo 7");
        EXPECT_DOUBLE_EQ(
            bd::valor(datos(), "select qt_af from locales_fonta where id_local = 1").toDouble(),
            0.4);
    }
    // A number that is no number is refused as the box is left, naming the field; the
    // number before comes back, selected, and the grid waits.
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    escribir_local("zz");
    QTableView* g = w->data_ch;
    const int c = w->ado_ch->indice_columna("local");
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->visualRect(g->model()->index(0, c)).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().texto, kRango);
    EXPECT_EQ(QApplication::focusWidget(), w->txt_local);
    EXPECT_EQ(w->txt_local->selectedText(), "2");
    EXPECT_EQ(w->txt_idlocal->text(), "2");
    EXPECT_EQ(bd::valor(datos(), "select local from locales_fonta where id_local = 2").toInt(), 2);
    w->txt_local->setText("2");
}

// A new room number starts at 1; a room stored with 0 before keeps it and lets the user
// through, while a 0 typed in any other room is refused naming the range.
TEST_F(FrmDefinirCh, ARoomNumberStartsAtOneAndAStoredZeroStays) {
    guardar(1, 0, "Baño tipo 1", "Tes");
    guardar(2, 2, "Baño tipo 2", "Tes");
    ASSERT_TRUE(abrir());
    EXPECT_EQ(w->txt_local->text(), "0");
    {
        prueba::DialogosGuion guion;  // no box expected
        elegir(w->cmb_tipo_ch, "Cocina tipo 7");
        w->txt_local->setFocus(Qt::OtherFocusReason);
        w->cmb_tipo_ch->setFocus(Qt::TabFocusReason);
        elegir_fila(1);
        EXPECT_EQ(w->txt_local->text(), "2");
        EXPECT_EQ(
            bd::valor(datos(), "select tipo_ch from locales_fonta where id_local = 1").toString(),
            "Cocina tipo 7");
    }
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    escribir_local("0");
    w->cmb_tipo_ch->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().texto, kRango);
    EXPECT_EQ(w->txt_local->text(), "2");
    EXPECT_EQ(bd::valor(datos(), "select local from locales_fonta where id_local = 2").toInt(), 2);
}

TEST_F(FrmDefinirCh, LeavingTheProjectAsksAndYesStoresTheRoomShown) {
    ASSERT_TRUE(abrir());
    elegir(w->cmb_tipo_ch, "Lavadero tipo 1");
    estado().fonta_calculada = true;
    {
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::no);
        marco()->close();
        EXPECT_EQ(guion.ultima().texto, "¿Desea abandonar el proyecto actual?");
        EXPECT_EQ(guion.ultima().titulo, "Salir del proyecto actual");
        EXPECT_EQ(frm_definir_ch_abierta(), w);
        EXPECT_EQ(filas(), 0);
        EXPECT_EQ(estado().num_proyecto_actual, "F-1");
    }
    prueba::DialogosGuion guion;
    guion.responde(Respuesta::si);
    marco()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frm_definir_ch_abierta(), nullptr);
    EXPECT_EQ(bd::valor(datos(), "select tipo_ch from locales_fonta").toString(),
              "Lavadero tipo 1");
    EXPECT_EQ(estado().num_proyecto_actual, "");
    EXPECT_FALSE(estado().fonta_calculada);
    EXPECT_EQ(mdi->texto_panel(4), "");
    EXPECT_FALSE(mdi->panel_visible(5));
    EXPECT_TRUE(guion.agotado());
    EXPECT_EQ(guion.mostradas().size(), 1u);
}

TEST_F(FrmDefinirCh, AnInvalidNewRoomIsDroppedOnLeaving) {
    guardar(1, 1, "Baño tipo 1", "Tes");
    ASSERT_TRUE(abrir());
    {
        prueba::DialogosGuion guion;
        w->cmd_nuevo->click();  // stores room 1 and starts room 2
    }
    escribir_local("dos");
    prueba::DialogosGuion guion;
    guion.responde(Respuesta::si);
    marco()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frm_definir_ch_abierta(), nullptr);
    EXPECT_EQ(filas(), 1);
    EXPECT_EQ(guion.mostradas().size(), 1u);
}

// Another program changed the room shown since the window read it: the save is refused
// with the program's message, the stored room keeps the other's change, and the window
// shows the room as it now is, as the message says. The user may leave it, and the next
// save is judged against what is shown.
TEST_F(FrmDefinirCh, ARoomAnotherProgramChangedIsShownAsItIsNow) {
    guardar(1, 1, "Baño tipo 1", "Tes");
    guardar(2, 2, "Baño tipo 2", "Tes");
    ASSERT_TRUE(abrir());
    bd::ejecutar(datos(), "update locales_fonta set local = 5 where id_local = 1");
    elegir(w->cmb_tipo_ch, "Cocina tipo 7");
    {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        w->cmd_sgte->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto, bd::kOtroUsuario);
    }
    const QSqlRecord f =
        *bd::primera_fila(datos(), "select * from locales_fonta where id_local = 1");
    EXPECT_EQ(f.value("local").toInt(), 5);
    EXPECT_EQ(f.value("tipo_ch").toString(), "Baño tipo 1");
    EXPECT_EQ(frm_definir_ch_abierta(), w);
    EXPECT_EQ(vista(), (Vista{"5", "Baño tipo 1", "Tes", true, false, false}));
    EXPECT_EQ(w->txt_idlocal->text(), "1");
    EXPECT_FALSE(w->ado_ch->hay_cambios());

    prueba::DialogosGuion guion;  // no box expected
    elegir_fila(1);
    EXPECT_EQ(w->txt_local->text(), "2");
    elegir_fila(0);
    elegir(w->cmb_tipo_ch, "Cocina tipo 7");
    w->cmd_nuevo->click();
    EXPECT_EQ(bd::valor(datos(),
                        "select local || ' ' || tipo_ch from locales_fonta where "
                        "id_local = 1")
                  .toString(),
              "5 Cocina tipo 7");
    EXPECT_EQ(w->txt_local->text(), "6");
}

// Another program deleted the room shown: the save says so, not that the room changed, and
// the window shows the rooms left.
TEST_F(FrmDefinirCh, ARoomAnotherProgramDeletedIsToldAsDeleted) {
    guardar(1, 1, "Baño tipo 1", "Tes");
    guardar(2, 2, "Baño tipo 2", "Tes");
    ASSERT_TRUE(abrir());
    bd::ejecutar(datos(), "delete from locales_fonta where id_local = 1");
    elegir(w->cmb_tipo_ch, "Cocina tipo 7");
    {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        w->cmd_sgte->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto,
                  "El local «1» ha sido eliminado por otro usuario: no se ha guardado nada.");
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    }
    EXPECT_FALSE(bd::existe(datos(), "select 1 from locales_fonta where id_local = 1"));
    EXPECT_EQ(frm_definir_ch_abierta(), w);
    EXPECT_EQ(w->txt_idlocal->text(), "2");
    EXPECT_EQ(w->txt_local->text(), "2");
    EXPECT_FALSE(w->ado_ch->hay_cambios());
}

// Another user deleted the project, or gave it another number, while its wet rooms were
// shown: the new room is not stored under a number that is no project's, the user is told,
// and what was chosen stays on screen.
TEST_F(FrmDefinirCh, ARoomOfAProjectAnotherUserDeletedIsNotStored) {
    ASSERT_TRUE(abrir());
    bd::ejecutar(datos(), "delete from DatosProyecto");
    elegir(w->cmb_tipo_ch, "Cocina tipo 2");
    escribir_local("7");
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    w->cmd_nuevo->click();
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().texto,
              "El proyecto «F-1» ha sido eliminado o renumerado por otro usuario: no se ha "
              "guardado nada.");
    EXPECT_EQ(filas(), 0);
    EXPECT_EQ(vista(), (Vista{"7", "Cocina tipo 2", "Tes", true, false, true}));
}

// Another program stored a room under the id the new room shown was given: the new room
// is stored under a free id, and the other's room stays as it was.
TEST_F(FrmDefinirCh, ANewRoomTakesAnIdNoOtherRoomHolds) {
    for (const QString proyecto : {"F-1", "Otro"}) {
        SCOPED_TRACE(proyecto.toStdString());
        bd::ejecutar(datos(), "delete from locales_fonta");
        ASSERT_TRUE(abrir());
        ASSERT_EQ(w->txt_idlocal->text(), "1");
        guardar(1, 7, "Baño tipo 2", "Tes", proyecto);
        elegir(w->cmb_tipo_ch, "Cocina tipo 1");
        {
            prueba::DialogosGuion guion;  // no box expected
            w->cmd_nuevo->click();
        }
        EXPECT_EQ(bd::valor(datos(),
                            "select group_concat(id_local || ' ' || num_proyecto || ' ' "
                            "|| local || ' ' || tipo_ch, '; ') from (select * from "
                            "locales_fonta order by id_local)")
                      .toString(),
                  "1 " + proyecto + " 7 Baño tipo 2; 2 F-1 1 Cocina tipo 1");
        EXPECT_EQ(w->txt_idlocal->text(), "3");
        w->sale_desde_x = false;
        w->cerrar_sin_preguntar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FrmDefinirCh, HelpShowsTheMinimumFlowsTable) {
    ASSERT_TRUE(abrir());
    QString titulo;
    QSize tam, imagen;
    QTimer::singleShot(0, [&] {
        auto* ayuda = qobject_cast<frm_ayuda_presupuesto*>(QApplication::activeModalWidget());
        ASSERT_TRUE(ayuda);
        titulo = ayuda->windowTitle();
        tam = ayuda->size();
        imagen = ayuda->img_ayuda->pixmap().size();
        ayuda->close();
    });
    w->cmd_hs4->click();
    EXPECT_EQ(titulo, "Ayuda");
    EXPECT_EQ(tam, QSize(twips(12375), twips(8880)));
    EXPECT_EQ(imagen, QSize(819, 560));
    EXPECT_EQ(frm_definir_ch_abierta(), w);
}

TEST_F(FrmDefinirCh, NoProjectOpenNoWindow) {
    estado().num_proyecto_actual.clear();
    EXPECT_FALSE(abrir_frm_definir_ch());
    EXPECT_EQ(frm_definir_ch_abierta(), nullptr);
}

}  // namespace
}  // namespace calvidro
