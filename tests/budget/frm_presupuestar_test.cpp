#include "budget/frm_presupuestar.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>
#include <map>
#include <memory>

#include "app/recorrido_programa.h"
#include "budget/entrada_presupuesto.h"
#include "budget/estilo_celdas.h"
#include "budget/frm_bdmateriales_sr.h"
#include "budget/frm_cantidad.h"
#include "budget/frm_elegircolector.h"
#include "budget/frm_regulacion.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/estado.h"
#include "data/operaciones_proyecto.h"
#include "budget/informe_presupuesto.h"
#include "data/hecho_con/cargas.h"
#include "data/hecho_con/circuitos.h"
#include "data/hecho_con/resumen.h"
#include "data/hecho_con/presupuesto.h"
#include "plataforma/caja_numero.h"
#include "plataforma/ventanas.h"
#include "recorrido/anfitrion.h"
#include "recorrido/pasos.h"
#include "reports/maquetacion.h"
#include "reports/vista_previa.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/modal.h"
#include "support/rejilla.h"
#include "support/ventana_principal.h"
#include "thin_floor/frm_disenovq.h"
#include "thin_floor/frm_final_vq.h"
#include "thin_floor/frm_resultadosvq.h"
#include "thin_floor/navegacion_vq.h"

namespace calvidro {
namespace {

using prueba::cuando_aparezca;

// The whole text of the box shows inside its frame and the edit's own margins.
bool texto_cabe(const QLineEdit* c) {
    const int marco = c->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, c);
    return QFontMetrics(c->font()).horizontalAdvance(c->text()) <= c->width() - 2 * marco - 4;
}

// The answers of the two choices before a take-off; what each showed on loading.
struct Eleccion {
    bool plastico = false;
    QString opcion_regulacion;  // the option clicked; empty: as loaded
    bool separador = false;
    int vistas = 0;
    bool acero_al_cargar = false;
    bool tto_al_cargar = false;
};

// Answers the collector dialog and then the regulation dialog, as they show.
std::shared_ptr<Eleccion> elegir(Eleccion e = {}) {
    auto r = std::make_shared<Eleccion>(e);
    cuando_aparezca<frm_elegircolector>([r](frm_elegircolector* c) {
        ++r->vistas;
        r->acero_al_cargar = c->opt_qmrdx->isChecked();
        if (r->plastico) c->opt_plastico->click();
        cuando_aparezca<frm_regulacion>([r](frm_regulacion* g) {
            ++r->vistas;
            r->tto_al_cargar = g->opt_tto->isChecked() && !g->chk_sep->isChecked();
            if (!r->opcion_regulacion.isEmpty())
                g->findChild<QRadioButton*>(r->opcion_regulacion)->click();
            if (r->separador) g->chk_sep->click();
            g->cmd_aceptar->click();
        });
        c->cmd_sgte->click();
    });
    return r;
}

// The two choices without thermostats, so that no take-off asks their number.
std::shared_ptr<Eleccion> elegir_sin_termostatos() {
    return elegir({false, "opt_sinamb"});
}

class FrmPresupuestar : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        principal = std::make_unique<prueba::VentanaPrincipal>();
        // Boxes that check what they hold on leaving need a window with the focus.
        principal->area()->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(principal->area()->window()));
        proyecto("P", "PSR", "Madrid");
    }
    void TearDown() override {
        for (QMdiSubWindow* s : principal->area()->subWindowList()) delete s;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        principal.reset();
        ConBaseDeDatos::TearDown();
    }
    // A project with a pipe of the catalogue, so that a take-off prices every line.
    void proyecto(const QString& num, const QString& tipo, const QString& ciudad) {
        bd::ejecutar(datos(), "delete from DatosProyecto where num_proyecto = ?", {num});
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, situacion, tipoproyecto, "
                     "tipo_tubo_proy, tipo_rollo_tubo) "
                     "values (?, ?, ?, 'Tubo ZORV K-DURA S5 16mm.', 200)",
                     {num, ciudad, tipo});
        estado().num_proyecto_actual = num;
        estado().ciudad_proyecto = ciudad;
    }
    void linea(int pos, double cantidad, double precio, const QString& ref = "581729002144",
               int id = 5) {
        bd::ejecutar(datos(),
                     "insert into Presupuestos (id_presupuesto, num_proyecto, pos, "
                     "referencia_material, material, cantidad, un_venta, precio_un, total_pvp) "
                     "values (?, ?, ?, ?, ?, ?, 'UD', ?, ?)",
                     {id, estado().num_proyecto_actual, pos, ref, QString("Línea %1").arg(pos),
                      cantidad, precio, cantidad * precio});
    }
    QList<int> posiciones() {
        QList<int> r;
        for (const QSqlRecord& f :
             bd::filas(datos(), "select pos from Presupuestos where num_proyecto = ? order by pos",
                       {estado().num_proyecto_actual}))
            r << f.value(0).toInt();
        return r;
    }
    static QString totales(frm_presupuestar* w) {
        return w->txt_subtotal->text() + "|" + w->txt_iva->text() + "|" + w->txt_total->text();
    }
    frm_presupuestar* abrir() {
        EXPECT_TRUE(abrir_frm_presupuestar());
        return frm_presupuestar_abierta();
    }
    // Types into the rate box and leaves it.
    static void tasa(frm_presupuestar* w, const QString& texto) {
        w->txt_impuesto->setFocus(Qt::OtherFocusReason);
        w->txt_impuesto->setText(texto);
        w->cmd_anadir->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    // Events that post others (a committed cell, a closed window) need more than one round.
    static void asentar() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    std::unique_ptr<prueba::VentanaPrincipal> principal;
};

TEST_F(FrmPresupuestar, TheWindowAndItsFixedControls) {
    elegir_sin_termostatos();
    frm_presupuestar* w = abrir();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Valoración económica");
    prueba::comprobar_marco_fijo(marco_de(w), frm_presupuestar::ancho_twips,
                                 frm_presupuestar::alto_twips, true);
    EXPECT_EQ(w->txt_impuesto->text(), "21");
    for (QWidget* c :
         std::initializer_list<QWidget*>{w->cmd_notas, w->cmd_ayuda_cajas, w->cmd_impresion})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_FALSE(w->cmd_dto->isEnabled());
    for (QWidget* c :
         std::initializer_list<QWidget*>{w->cmd_modificar, w->cmd_dto, w->fra_esquema,
                                         w->fra_actuadores, w->chk_iva, w->txt_numproyecto})
        EXPECT_TRUE(c->isHidden()) << c->objectName().toStdString();
    // A second opening brings the same window forward.
    EXPECT_TRUE(abrir_frm_presupuestar());
    EXPECT_EQ(frm_presupuestar_abierta(), w);
    EXPECT_EQ(principal->area()->subWindowList().size(), 1);
}

// Type, lines, city and what the design left decide. A design computes its lines (a
// project without board or summary: the pipe line of no rolls, area and additive, the
// pipe-end fittings); a Velquora project without a design summarised in this run is told so and
// lists what is stored.
TEST_F(FrmPresupuestar, TheEightOpeningCases) {
    struct Caso {
        const char* nombre;
        const char* tipo;
        bool lineas, ciudad, generado, fonta;
        bool pregunta, calcula;
        bool anterior, esquema;
        const char* totales;
        int filas;
    };
    const Caso casos[] = {
        {"sin lineas ni ciudad", "PSR", false, false, false, false, false, false, false, false,
         "||", 0},
        {"calcular", "PSR", false, true, false, false, false, true, true, true, "0,00|0,00|0,00",
         5},
        {"generado", "PSR", true, true, true, false, true, true, true, true, "0,00|0,00|0,00", 5},
        {"listar", "PVQ", true, true, false, false, false, false, false, false, "3,00|0,63|3,63",
         1},
        {"velquora sin lineas", "PVQ", false, true, false, false, false, false, true, true,
         "0,00|0,00|0,00", 0},
        {"fontaneria", "PFONTA", false, true, false, true, false, false, true, false,
         "0,00|0,00|0,00", 0},
        {"fontaneria sin calcular", "PFONTA", false, true, false, false, false, false, true, false,
         "0,00|0,00|0,00", 0},
        {"fontaneria calculada con lineas", "PFONTA", true, true, false, true, false, false, true,
         false, "3,00|0,63|3,63", 1},
        {"fontaneria lista", "PFONTA", true, true, false, false, false, false, false, false,
         "3,00|0,63|3,63", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        estado().resumen_generado_de.clear();
        bd::ejecutar(datos(), "delete from Presupuestos");
        proyecto("P", c.tipo, c.ciudad ? "Madrid" : "");
        if (c.lineas) linea(10, 3, 1);
        if (c.generado) marcar_resumen_generado(datos(), "P", DisenoResumido::suelo_radiante);
        estado().fonta_calculada = c.fonta;
        prueba::DialogosGuion guion;
        if (c.pregunta) guion.responde(Respuesta::si);
        const bool aviso_vq = QString(c.tipo) == "PVQ" && !c.lineas;
        if (aviso_vq) guion.espera_mensaje();
        // The pipe-type dialog is left without a choice: nothing is recomputed.
        const bool pide_tubo = QString(c.tipo) == "PFONTA" && c.fonta && !c.lineas;
        bool dialogo_tubo = false;
        if (pide_tubo)
            QTimer::singleShot(0, [&dialogo_tubo] {
                if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    dialogo_tubo = true;
                    d->done(QDialog::Rejected);
                }
            });
        std::shared_ptr<Eleccion> eleccion;
        if (c.calcula) eleccion = elegir_sin_termostatos();
        frm_presupuestar* w = abrir();
        EXPECT_EQ(dialogo_tubo, pide_tubo);
        ASSERT_TRUE(w);
        EXPECT_TRUE(guion.agotado());
        if (c.pregunta) {
            EXPECT_EQ(guion.ultima().texto,
                      "Ya hay un presupuesto existente para este número de proyecto. ¿Recalcular?");
                      EXPECT_TRUE(guion.ultima().no_por_defecto);  // Enter answers No
            EXPECT_EQ(guion.ultima().titulo, "Advertencia");
        }
        if (aviso_vq) {
            EXPECT_EQ(guion.ultima().texto,
                      "Para presupuestar este proyecto Velquora, complete antes su diseño hasta "
                      "el paso final.");
        }
        if (eleccion) {
            EXPECT_EQ(eleccion->vistas, 2);
        }
        EXPECT_EQ(w->cmd_anterior->isEnabled(), c.anterior);
        EXPECT_EQ(w->cmd_esquema->isEnabled(), c.esquema);
        EXPECT_EQ(totales(w), c.totales);
        // Without the pipe-type dialog a plumbing budget keeps its lines.
        EXPECT_EQ(w->ado_presupuesto->num_filas(), c.filas);
        // The box help serves a plumbing budget on its first visit as on every later one.
        EXPECT_TRUE(w->cmd_ayuda_cajas->isEnabled());
        w->cerrar_sin_preguntar();
        asentar();
    }
}

// The reference project through the window: the two choices, the lines, the totals; a
// recalculation shows the choices as loaded again and replaces the lines.
TEST_F(FrmPresupuestar, ComputeAndRecompute) {
    bd::ejecutar(datos(),
                 "update DatosProyecto set tipo_placa = 'ZORV PLACA LISA 25', tipo_tubo_proy = "
                 "'Tubo ZORV K-DURA S5 16mm.', tipo_rollo_tubo = 200 where num_proyecto = 'P'");
    EstadoAplicacion& e = estado();
    e.n_rollos = 3;
    e.longitud_rollo = 200;
    e.superficie_calefactada = 95;
    e.cantidad_grapas = 2000;
    e.cantidad_superficie_25 = 100;
    auto eleccion = elegir({true, "opt_senvarorx4", true});
    frm_presupuestar* w = abrir();
    ASSERT_TRUE(w);
    EXPECT_EQ(eleccion->vistas, 2);
    EXPECT_TRUE(eleccion->acero_al_cargar);
    EXPECT_EQ(e.tipo_colector, "PLASTICO");
    EXPECT_EQ(e.tipo_regulacion_elegida, 3);
    EXPECT_TRUE(e.con_separador);
    // No collector: the plastic count, both pipe-end lines and the actuators with 0, the
    // separator.
    EXPECT_EQ(posiciones(), QList<int>({10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(w->ado_presupuesto->valor(1, "referencia_material").toString(), "730588003308");
    EXPECT_EQ(w->ado_presupuesto->valor(8, "referencia_material").toString(), "738170000052");
    EXPECT_EQ(w->id_presu_actual, 1);
    // 600 × 0,92 + 102 × 7,1 + 2000 × 0,045 + 100 × 1,15 + 18,5 + 145
    EXPECT_EQ(w->txt_subtotal->text(), "1644,70");
    w->cerrar_sin_preguntar();
    asentar();

    // Another budget took id 2 meanwhile; the summary of this run stands.
    bd::ejecutar(datos(),
                 "insert into Presupuestos (id_presupuesto, num_proyecto, pos) "
                 "values (2, 'OTRO', 10)");
    marcar_resumen_generado(datos(), "P", DisenoResumido::suelo_radiante);
    prueba::DialogosGuion guion;
    guion.responde(Respuesta::si);
    guion.responde_entrada(QString("2"));
    eleccion = elegir();
    w = abrir();
    EXPECT_TRUE(guion.agotado());
    EXPECT_EQ(guion.ultima().texto,
              "Introduce el número de termostatos ambiente a incluir en el presupuesto");
    EXPECT_TRUE(eleccion->acero_al_cargar);
    EXPECT_TRUE(eleccion->tto_al_cargar);
    EXPECT_EQ(e.tipo_colector, "ACERO");
    EXPECT_EQ(e.tipo_regulacion_elegida, 1);
    EXPECT_FALSE(e.con_separador);
    EXPECT_EQ(posiciones(), QList<int>({10, 20, 30, 40, 50, 60, 70, 80, 90}));
    EXPECT_EQ(w->ado_presupuesto->valor(7, "referencia_material").toString(), "736640001407");
    EXPECT_EQ(w->ado_presupuesto->valor(7, "cantidad").toDouble(), 2);
    EXPECT_EQ(w->id_presu_actual, 3);
    EXPECT_TRUE(w->cmd_esquema->isEnabled());
}

// Cancelar on the thermostat count calculates nothing, and the user is told so and how to
// calculate the budget again; a budget before stands.
TEST_F(FrmPresupuestar, CancellingTheThermostatCountSaysTheBudgetWasNotCalculated) {
    const QString sin_presupuesto =
        "No se ha calculado el presupuesto porque se ha cancelado la pregunta del número de "
        "termostatos. Para calcularlo, vuelva con «Paso anterior» y pulse «Presupuestar».";
    const QString con_presupuesto =
        "No se ha calculado el presupuesto porque se ha cancelado la pregunta del número de "
        "termostatos; se conserva el presupuesto anterior. Para calcularlo, vuelva con «Paso "
        "anterior» y pulse «Presupuestar».";
    {
        prueba::DialogosGuion guion;
        guion.responde_entrada(std::nullopt);
        guion.espera_mensaje();
        elegir();
        frm_presupuestar* w = abrir();
        ASSERT_TRUE(w);
        EXPECT_TRUE(guion.agotado());
        EXPECT_EQ(guion.ultima().texto, sin_presupuesto);
        EXPECT_EQ(guion.ultima().titulo, "Presupuesto");
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        EXPECT_TRUE(posiciones().isEmpty());
        EXPECT_TRUE(w->cmd_anterior->isEnabled());
        w->cerrar_sin_preguntar();
        asentar();
    }
    linea(10, 1, 2);
    marcar_resumen_generado(datos(), "P", DisenoResumido::suelo_radiante);
    prueba::DialogosGuion guion;
    guion.responde(Respuesta::si);  // recalculate
    guion.responde_entrada(std::nullopt);
    guion.espera_mensaje();
    elegir();
    frm_presupuestar* w = abrir();
    ASSERT_TRUE(w);
    EXPECT_TRUE(guion.agotado());
    EXPECT_EQ(guion.ultima().texto, con_presupuesto);
    EXPECT_EQ(posiciones(), QList<int>({10}));
    EXPECT_EQ(totales(w), "2,00|0,42|2,42");
}

// A thin design summarised in this run is priced after the two choices, and the window
// keeps the position where the thin-system lines end.
TEST_F(FrmPresupuestar, AThinDesignOfThisRunIsPriced) {
    proyecto("Q", "PVQ", "Madrid");
    marcar_resumen_generado(datos(), "Q", DisenoResumido::velquora);
    EstadoAplicacion& e = estado();
    e.n_rollos = 3;
    e.longitud_rollo = 120;
    e.paquetes_placa_vq = 7;
    e.superficie_locales_vq = 60;
    auto eleccion = elegir({false, "opt_sinamb", false});
    frm_presupuestar* w = abrir();
    ASSERT_TRUE(w);
    EXPECT_EQ(eleccion->vistas, 2);
    const QList<int> pos = posiciones();
    ASSERT_GE(pos.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pos[i], 10 * (i + 1));
        EXPECT_EQ(w->ado_presupuesto->valor(i, "referencia_material").toString(),
                  QStringList({"581729001236", "581704002480", "581729001237"})[i]);
        EXPECT_EQ(w->ado_presupuesto->valor(i, "cantidad").toDouble(),
                  QList<double>({360, 70, 75})[i]);
    }
    EXPECT_EQ(w->pos_vq, pos.back() + 10);
    EXPECT_EQ(w->id_presu_actual, 1);
    EXPECT_EQ(e.superficie_locales_vq, 60);
}

// Both floor systems fill the same summary tables: a project priced from the other
// system's summary would get that design's quantities. The take-off refuses it before the
// two choices and lists what is stored.
TEST_F(FrmPresupuestar, ASummaryOfTheOtherFloorSystemIsRefused) {
    const QString de_velquora = QStringLiteral(
        "El resumen de circuitos generado para este proyecto es el de su diseño Velquora, no el "
        "del suelo radiante convencional. No se calcula el presupuesto: genere antes el "
        "'Resumen de Circuitos' del suelo radiante convencional.");
    const QString de_suelo = QStringLiteral(
        "El resumen de circuitos generado para este proyecto es el del suelo radiante "
        "convencional, no el de su diseño Velquora. No se calcula el presupuesto: complete antes "
        "el diseño Velquora hasta el paso final.");
    const struct {
        const char* tipo;
        DisenoResumido resumen;
        bool lineas;
        const QString& aviso;
    } casos[] = {
        {"PSR", DisenoResumido::velquora, true, de_velquora},
        {"PSR", DisenoResumido::velquora, false, de_velquora},
        {"PVQ", DisenoResumido::suelo_radiante, true, de_suelo},
        {"PVQ", DisenoResumido::suelo_radiante, false, de_suelo},
    };
    // Any choice dialog that shows is a take-off begun: it is closed and counted.
    int dialogos = 0;
    QTimer cerrar;
    QObject::connect(&cerrar, &QTimer::timeout, [&dialogos] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++dialogos;
            d->done(QDialog::Rejected);
        }
    });
    cerrar.start(5);
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + (c.lineas ? " con lineas" : " sin lineas"));
        bd::ejecutar(datos(), "delete from Presupuestos");
        proyecto("P", c.tipo, "Madrid");
        if (c.lineas) linea(10, 3, 1);
        marcar_resumen_generado(datos(), "P", c.resumen);
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        frm_presupuestar* w = abrir();
        ASSERT_TRUE(w);
        EXPECT_TRUE(guion.agotado());
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto, c.aviso);
        EXPECT_EQ(guion.ultima().titulo, "Advertencia");
        EXPECT_EQ(dialogos, 0);
        EXPECT_EQ(posiciones(), c.lineas ? QList<int>({10}) : QList<int>());
        EXPECT_EQ(totales(w), c.lineas ? "3,00|0,63|3,63" : "0,00|0,00|0,00");
        EXPECT_FALSE(w->cmd_esquema->isEnabled());
        w->cerrar_sin_preguntar();
        asentar();
    }
}

TEST_F(FrmPresupuestar, AFailedTakeOffKeepsTheOldBudgetAndSaysSo) {
    linea(10, 3, 1);
    linea(20, 1, 1);
    marcar_resumen_generado(datos(), "P", DisenoResumido::suelo_radiante);
    bd::ejecutar(datos(),
                 "create trigger falla before insert on Presupuestos when NEW.pos = 20 "
                 "begin select raise(abort, 'disco lleno'); end");
    prueba::DialogosGuion guion;
    guion.responde(Respuesta::si);
    guion.espera_mensaje();
    auto eleccion = elegir_sin_termostatos();
    frm_presupuestar* w = abrir();
    EXPECT_EQ(eleccion->vistas, 2);
    EXPECT_TRUE(guion.agotado());
    EXPECT_TRUE(guion.ultima().texto.startsWith(
        "No se ha podido calcular el presupuesto; se conserva el presupuesto anterior.\n\n"
        "No se ha podido completar la operación con la base de datos."));
    EXPECT_FALSE(guion.ultima().texto.contains("disco lleno"));
    EXPECT_TRUE(guion.ultima().detalles.contains("disco lleno"));
    EXPECT_EQ(posiciones(), QList<int>({10, 20}));
    EXPECT_EQ(totales(w), "4,00|0,84|4,84");
}

// Its lines are typed by hand: the window neither asks to recompute nor deletes them,
// whatever the plumbing step left.
TEST_F(FrmPresupuestar, APlumbingBudgetKeepsItsLines) {
    for (const bool fonta : {true, false}) {
        SCOPED_TRACE(fonta);
        bd::ejecutar(datos(), "delete from Presupuestos");
        proyecto("F", "PFONTA", "Madrid");
        linea(10, 3, 1);
        linea(20, 2, 5);
        estado().fonta_calculada = fonta;
        prueba::DialogosGuion guion;  // no question
        frm_presupuestar* w = abrir();
        ASSERT_TRUE(w);
        EXPECT_EQ(posiciones(), QList<int>({10, 20}));
        EXPECT_EQ(w->ado_presupuesto->num_filas(), 2);
        EXPECT_EQ(totales(w), "13,00|2,73|15,73");
        EXPECT_EQ(w->cmd_anterior->isEnabled(), fonta);
        w->cerrar_sin_preguntar();
        asentar();
    }
}

TEST_F(FrmPresupuestar, NoToRecalculateListsTheStoredLines) {
    linea(10, 3, 1);
    marcar_resumen_generado(datos(), "P", DisenoResumido::suelo_radiante);
    prueba::DialogosGuion guion;
    guion.responde(Respuesta::no);
    frm_presupuestar* w = abrir();
    EXPECT_EQ(posiciones(), QList<int>({10}));
    EXPECT_TRUE(w->cmd_anterior->isEnabled());
    EXPECT_FALSE(w->cmd_esquema->isEnabled());
}

// The budget knows the design it was made from: after the design changed, the question
// says so, and a budget kept is marked in the window; made again, the mark goes.
TEST_F(FrmPresupuestar, ABudgetKeptAfterTheDesignChangedIsMarked) {
    linea(10, 3, 1);
    marcar_resumen_generado(datos(), "P", DisenoResumido::suelo_radiante);
    prueba::DialogosGuion guion;
    guion.responde(Respuesta::no);
    frm_presupuestar* w = abrir();
    EXPECT_EQ(guion.ultima().texto,
              "Ya hay un presupuesto existente para este número de proyecto. ¿Recalcular?");
    EXPECT_TRUE(w->lbl_diseno_anterior->text().isEmpty());
    w->cerrar_sin_preguntar();
    asentar();

    borrar_resumen_generado(datos(), "P");  // the design changed
    marcar_resumen_generado(datos(), "P", DisenoResumido::suelo_radiante);
    guion.responde(Respuesta::no);
    w = abrir();
    EXPECT_EQ(guion.ultima().texto,
              "Ya hay un presupuesto existente para este número de proyecto, y el diseño ha "
              "cambiado desde que se hizo el presupuesto. Si no se recalcula, el presupuesto se "
              "mostrará e imprimirá marcado como hecho con un diseño anterior. ¿Recalcular?");
    EXPECT_TRUE(guion.ultima().no_por_defecto);
    EXPECT_EQ(posiciones(), QList<int>({10}));
    EXPECT_EQ(w->lbl_diseno_anterior->text(),
              "Presupuesto hecho con un diseño anterior: el diseño ha cambiado desde que se hizo "
              "el presupuesto");
    w->cerrar_sin_preguntar();
    asentar();

    // Changed again with no summary behind it yet: nothing to recompute from, so the marked
    // budget is listed unasked with the way back to the design open.
    borrar_resumen_generado(datos(), "P");
    guion.olvidar();
    w = abrir();
    EXPECT_TRUE(guion.mostradas().empty());
    EXPECT_EQ(posiciones(), QList<int>({10}));
    EXPECT_FALSE(w->lbl_diseno_anterior->text().isEmpty());
    EXPECT_TRUE(w->cmd_anterior->isEnabled());
    w->cerrar_sin_preguntar();
    asentar();

    // Made again from the design as it stands: no mark.
    bd::ejecutar(datos(), "update DatosProyecto set tipo_placa = 'ZORV PLACA LISA 25'");
    marcar_resumen_generado(datos(), "P", DisenoResumido::suelo_radiante);
    EstadoAplicacion& e = estado();
    e.n_rollos = 3;
    e.longitud_rollo = 200;
    e.superficie_calefactada = 95;
    e.cantidad_grapas = 2000;
    e.cantidad_superficie_25 = 100;
    guion.responde(Respuesta::si);
    auto eleccion = elegir({true, "opt_senvarorx4", true});
    w = abrir();
    EXPECT_EQ(eleccion->vistas, 2);
    EXPECT_NE(posiciones(), QList<int>({10}));
    EXPECT_TRUE(w->lbl_diseno_anterior->text().isEmpty());
    EXPECT_FALSE(presupuesto_de_diseno_anterior(datos(), "P"));
}

// A budget window left open while another user changes the design says so as soon as it
// reads its lines again or prints, as its printout does.
TEST_F(FrmPresupuestar, AnOpenBudgetShowsTheMarkOnceAnotherUserChangedTheDesign) {
    linea(10, 3, 1);
    const QString marca =
        "Presupuesto hecho con un diseño anterior: el diseño ha cambiado desde que se hizo el "
        "presupuesto";
    const struct {
        const char* nombre;
        std::function<void(frm_presupuestar*, prueba::DialogosGuion&)> leer;
    } casos[] = {
        {"una cantidad tecleada",
         [](frm_presupuestar* w, prueba::DialogosGuion&) { w->editar_celda(0, 5, "4"); }},
        {"la vista previa",
         [](frm_presupuestar* w, prueba::DialogosGuion& guion) {
             guion.responde_entrada(std::nullopt);  // the validity date, cancelled
             EXPECT_EQ(w->cmd_impresion_click(), nullptr);
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        marcar_resumen_generado(datos(), "P", DisenoResumido::suelo_radiante);
        bd::ejecutar(datos(), "update DatosProyecto set presupuesto_desfasado = 0");
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::no);
        frm_presupuestar* w = abrir();
        EXPECT_TRUE(w->lbl_diseno_anterior->text().isEmpty());
        // Another program drops the summary: the design changed.
        bd::ejecutar(datos(), "update DatosProyecto set resumen_generado = 0");
        c.leer(w, guion);
        EXPECT_EQ(w->lbl_diseno_anterior->text(), marca);
        EXPECT_TRUE(guion.agotado());
        w->cerrar_sin_preguntar();
        asentar();
    }
}

// Another program changed the lines after this window listed them: the printout is of the
// lines as stored, and its total theirs, which the window shows too.
TEST_F(FrmPresupuestar, ThePrintoutIsOfTheLinesAsStoredWithTheirTotal) {
    linea(10, 3, 1);
    linea(20, 2, 10);
    prueba::DialogosGuion guion;
    frm_presupuestar* w = abrir();
    ASSERT_EQ(totales(w), "23,00|4,83|27,83");
    bd::ejecutar(datos(), "update Presupuestos set cantidad = 5, total_pvp = 5 where pos = 10");
    guion.responde_entrada(QString());  // no end date
    QPointer<informes::VistaPrevia> v = w->cmd_impresion_click();
    ASSERT_TRUE(v);
    const informes::Pagina& ultima = v->documento().paginas.back();
    EXPECT_EQ(v->documento().paginas.front().todos("txtcantidad").at(0)->texto, "5");
    EXPECT_EQ(ultima.texto("lbl_subtotal"), "25,00 €");
    EXPECT_EQ(totales(w), "25,00|5,25|30,25");
    EXPECT_EQ(w->ado_presupuesto->valor(0, "cantidad").toDouble(), 5);
    EXPECT_TRUE(guion.agotado());
    v->close();
    asentar();
}

// The project of the open budget deleted by another program: printing and "Paso anterior"
// say so and stay, the window showing what is stored (nothing), rather than print an empty
// budget with the old total or close onto nothing.
TEST_F(FrmPresupuestar, ABudgetWhoseProjectAnotherProgramDeletedSaysSo) {
    struct Recorrido {
        ~Recorrido() {
            preparar_recorrido();
            establecer_anfitrion({});
        }
    } restaurar;
    std::vector<Paso> abiertos;
    for (const Paso p : {Paso::locales, Paso::resultados})
        registrar(p, [&abiertos, p] {
            abiertos.push_back(p);
            return true;
        });
    const QString aviso =
        "El proyecto «P» ha sido eliminado o renumerado por otro usuario. Para seguir, abra el "
        "proyecto desde Archivo → Cargar Proyecto.";
    const struct {
        const char* nombre;
        std::function<void(frm_presupuestar*)> accion;
    } casos[] = {
        {"la vista previa",
         [](frm_presupuestar* w) { EXPECT_EQ(w->cmd_impresion_click(), nullptr); }},
        {"paso anterior", [](frm_presupuestar* w) { w->cmd_anterior_click(); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        proyecto("P", "PSR", "Madrid");
        bd::ejecutar(datos(), "delete from Presupuestos");
        linea(10, 3, 1);
        // The design changed since the budget: its way back is offered.
        bd::ejecutar(datos(), "update DatosProyecto set presupuesto_desfasado = 1");
        frm_presupuestar* w = abrir();
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->cmd_anterior->isEnabled());
        eliminar_proyecto(datos(), "P");
        abiertos.clear();
        {
            prueba::DialogosGuion guion;  // no validity date asked
            guion.espera_mensaje();
            c.accion(w);
            asentar();
            EXPECT_EQ(guion.ultima().texto, aviso);
            EXPECT_EQ(guion.mostradas().size(), 1u);
        }
        EXPECT_TRUE(abiertos.empty());
        ASSERT_EQ(frm_presupuestar_abierta(), w);
        EXPECT_EQ(w->ado_presupuesto->num_filas(), 0);
        EXPECT_EQ(totales(w), "0,00|0,00|0,00");
        w->cerrar_sin_preguntar();
        asentar();
    }
}

// The budget knows the design it was made from, not only that the summary was made again:
// circuits written again as they were leave it standing; a real change marks it, and a
// budget marked because only the loads' data changed says so.
TEST_F(FrmPresupuestar, TheBudgetIsMarkedByWhatItWasMadeFromAndSaysWhy) {
    bd::ejecutar(datos(),
                 "insert into Locales (num_proyecto, id_local, planta, local, denominacion, "
                 "superficie) values ('P', 1, 0, 1, 'Salón', 20)");
    const char* circuito =
        "insert into DatosSR_Local (num_proyecto, id_local, planta, local, n_circuito, "
        "id_circuito, va, l_circuito, anulado) values ('P', 1, 0, 1, 1, 1, 15, 80, 1)";
    bd::ejecutar(datos(), circuito);
    sellar_cargas(datos(), "P", "Madrid");
    marcar_resumen_generado(datos(), "P", DisenoResumido::suelo_radiante);
    EstadoAplicacion& e = estado();
    e.n_rollos = 1;
    e.longitud_rollo = 200;
    e.superficie_calefactada = 20;
    e.cantidad_grapas = 100;
    e.cantidad_superficie_25 = 20;
    {
        prueba::DialogosGuion guion;
        auto eleccion = elegir_sin_termostatos();
        frm_presupuestar* w = abrir();
        ASSERT_EQ(eleccion->vistas, 2);
        ASSERT_FALSE(posiciones().isEmpty());
        EXPECT_TRUE(w->lbl_diseno_anterior->text().isEmpty());
        w->cerrar_sin_preguntar();
        asentar();
    }
    const QList<int> hecho = posiciones();
    auto abrir_sin_recalcular = [&](const QString& pregunta) {
        prueba::DialogosGuion guion;
        if (!pregunta.isEmpty()) guion.responde(Respuesta::no);
        frm_presupuestar* w = abrir();
        EXPECT_TRUE(guion.agotado());
        if (!pregunta.isEmpty()) {
            EXPECT_EQ(guion.ultima().texto, pregunta);
        }
        EXPECT_EQ(posiciones(), hecho);
        const QString aviso = w->lbl_diseno_anterior->text();
        w->cerrar_sin_preguntar();
        asentar();
        return aviso;
    };

    // The circuit written again as it was (the summary drops and is made again): the same
    // design, the budget stands.
    bd::ejecutar(datos(), "delete from DatosSR_Local");
    bd::ejecutar(datos(), circuito);
    marcar_resumen_generado(datos(), "P", DisenoResumido::suelo_radiante);
    EXPECT_EQ(abrir_sin_recalcular(
                  "Ya hay un presupuesto existente para este número de proyecto. ¿Recalcular?"),
              "");
    EXPECT_EQ(presupuesto_anterior(datos(), "P"), PresupuestoAnterior::no);

    // Another pitch is another design; put back, the budget's own design again.
    bd::ejecutar(datos(), "update DatosSR_Local set va = 20");
    marcar_resumen_generado(datos(), "P", DisenoResumido::suelo_radiante);
    EXPECT_EQ(abrir_sin_recalcular(
                  "Ya hay un presupuesto existente para este número de proyecto, y el diseño ha "
                  "cambiado desde que se hizo el presupuesto. Si no se recalcula, el presupuesto "
                  "se mostrará e imprimirá marcado como hecho con un diseño anterior. "
                  "¿Recalcular?"),
              "Presupuesto hecho con un diseño anterior: el diseño ha cambiado desde que se "
              "hizo el presupuesto");
    bd::ejecutar(datos(), "update DatosSR_Local set va = 15");
    marcar_resumen_generado(datos(), "P", DisenoResumido::suelo_radiante);
    EXPECT_EQ(abrir_sin_recalcular(
                  "Ya hay un presupuesto existente para este número de proyecto. ¿Recalcular?"),
              "");

    // Only the loads' data changed (the method they were computed by, which the design of
    // these circuits does not read): the design is the same, and the mark says what changed.
    bd::ejecutar(datos(), "update DatosProyecto set tipo_calculo_cargas = 1");
    ASSERT_TRUE(hay_cargas_desfasadas(datos(), "P"));
    EXPECT_EQ(abrir_sin_recalcular({}),
              "Presupuesto hecho con datos anteriores: los datos de las cargas térmicas han "
              "cambiado desde que se hizo el presupuesto");
    EXPECT_EQ(presupuesto_anterior(datos(), "P"), PresupuestoAnterior::cargas);
}

// A kept budget says the one reason it no longer stands, the true one and whole, in the
// same words on the window and on its printed pages: a room changed before any circuit did
// is the loads' data, not the design.
TEST_F(FrmPresupuestar, TheReasonIsTheTrueOneWholeOnScreenAndOnPaper) {
    bd::ejecutar(datos(), "update DatosProyecto set temp_impulsion_proy = 45");
    bd::ejecutar(datos(),
                 "insert into Locales (num_proyecto, id_local, planta, local, denominacion, "
                 "tipo_local, wc, temp_interior, superficie, sup_muebles, pavimento, r_pavimento, "
                 "d_a_colector, w_carga) values ('P', 1, 0, 1, 'Salón', 'Salón', '0', 20, 20, 0, "
                 "'Parquet 20mm', 0.1, 6, 1000)");
    bd::ejecutar(datos(),
                 "insert into DatosSR_Local (num_proyecto, id_local, planta, local, n_circuito, "
                 "id_circuito, va, dist_a_colector, l_circuito, anulado, tipo_tubo) values "
                 "('P', 1, 0, 1, 1, 1, 15, 6, 80, 1, 'Tubo ZORV K-DURA S5 16mm.')");
    sellar_circuitos_local(datos(), 1, {"Tubo ZORV K-DURA S5 16mm.", {}, 45, 1000, std::nullopt});
    sellar_cargas(datos(), "P", "Madrid");
    ASSERT_FALSE(hay_cargas_desfasadas(datos(), "P"));
    ASSERT_FALSE(hay_locales_desfasados(datos(), "P"));
    marcar_resumen_generado(datos(), "P", DisenoResumido::suelo_radiante);
    EstadoAplicacion& e = estado();
    e.n_rollos = 1;
    e.longitud_rollo = 200;
    e.superficie_calefactada = 20;
    {
        prueba::DialogosGuion guion;
        auto eleccion = elegir_sin_termostatos();
        frm_presupuestar* w = abrir();
        ASSERT_EQ(eleccion->vistas, 2);
        ASSERT_FALSE(posiciones().isEmpty());
        ASSERT_EQ(presupuesto_anterior(datos(), "P"), PresupuestoAnterior::no);
        w->cerrar_sin_preguntar();
        asentar();
    }
    const QString diseno = "el diseño ha cambiado desde que se hizo el presupuesto";
    const QString cargas =
        "los datos de las cargas térmicas han cambiado desde que se hizo el presupuesto";
    const QString datos_ =
        "los datos del proyecto han cambiado desde que se hizo el presupuesto y el diseño ya no "
        "corresponde a ellos";
    const struct {
        const char* que;
        const char* cambio;
        const char* vuelta;
        bool de_diseno;
        QString por_que;
    } casos[] = {
        {"a circuit's pitch", "update DatosSR_Local set va = 20",
         "update DatosSR_Local set va = 15", true, diseno},
        {"a room's surface", "update Locales set superficie = 24 where id_local = 1",
         "update Locales set superficie = 20 where id_local = 1", false, cargas},
        {"a room added",
         "insert into Locales (num_proyecto, id_local, planta, local, denominacion, superficie) "
         "values ('P', 2, 0, 2, 'Cocina', 10)",
         "delete from Locales where id_local = 2", false, cargas},
        {"the supply temperature", "update DatosProyecto set temp_impulsion_proy = 40",
         "update DatosProyecto set temp_impulsion_proy = 45", false, datos_},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        bd::ejecutar(datos(), c.cambio);
        prueba::DialogosGuion guion;
        frm_presupuestar* w = abrir();
        // On the window, whole: the label holds every line of it.
        QLabel* l = w->lbl_diseno_anterior;
        EXPECT_EQ(l->text(), (c.de_diseno ? "Presupuesto hecho con un diseño anterior: "
                                          : "Presupuesto hecho con datos anteriores: ") +
                                 c.por_que);
        const QRect cabe = l->fontMetrics().boundingRect(l->contentsRect(),
                                                         Qt::TextWordWrap | l->alignment(),
                                                         l->text());
        EXPECT_TRUE(l->contentsRect().contains(cabe))
            << cabe.width() << "x" << cabe.height() << " in " << l->contentsRect().width()
            << "x" << l->contentsRect().height();
        w->cerrar_sin_preguntar();
        asentar();
        // On the printed page, the same words, whole in its box.
        CabeceraPresupuesto cab;
        leer_instalador_y_nota(datos(), "P", cab);
        rellenar_temporal_presupuesto(datos(), materiales(), IdiomaCatalogo::espanol,
                                      {"P", {}, {}, {}});
        informes::Informe inf = informe_presupuesto(IdiomaCatalogo::espanol);
        inicializar_presupuesto(inf, IdiomaCatalogo::espanol, cab);
        const informes::Documento d =
            informes::maquetar(inf, leer_temporal_presupuesto(datos()));
        for (const informes::Pagina& p : d.paginas) {
            const informes::ElementoPagina* e = p.buscar("lbl_diseno_anterior");
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->texto, (c.de_diseno ? "PRESUPUESTO HECHO CON UN DISEÑO ANTERIOR: "
                                             : "PRESUPUESTO HECHO CON DATOS ANTERIORES: ") +
                                    c.por_que);
            ASSERT_FALSE(e->lineas.empty());
            EXPECT_LE(e->lineas.back().caja.bottom(), e->caja.bottom());
        }
        bd::ejecutar(datos(), c.vuelta);
        EXPECT_EQ(presupuesto_anterior(datos(), "P"), PresupuestoAnterior::no);
    }
}

TEST_F(FrmPresupuestar, ASummaryOfAnotherProjectOrRunIsNoSummary) {
    linea(10, 1, 1);
    marcar_resumen_generado(datos(), "P", DisenoResumido::suelo_radiante);
    estado().resumen_generado_de = "OTRO";
    frm_presupuestar* w = abrir();
    EXPECT_FALSE(w->cmd_anterior->isEnabled());
    w->cerrar_sin_preguntar();
    asentar();
    // Board packs left in the state are no summary either: only the mark of this run is.
    estado().paquetes_placa_vq = 3;
    w = abrir();
    EXPECT_FALSE(w->cmd_anterior->isEnabled());
    w->cerrar_sin_preguntar();
    asentar();
    marcar_resumen_generado(datos(), "P", DisenoResumido::suelo_radiante);
    prueba::DialogosGuion guion;
    guion.responde(Respuesta::no);
    w = abrir();
    EXPECT_TRUE(guion.agotado());
    EXPECT_TRUE(w->cmd_anterior->isEnabled());
}

TEST_F(FrmPresupuestar, TotalsAndTheRate) {
    linea(10, 1, 0.5);
    linea(20, 1, 0.499);
    frm_presupuestar* w = abrir();
    EXPECT_EQ(totales(w), "1,00|0,21|1,21");
    tasa(w, "0");
    EXPECT_EQ(totales(w), "1,00|0,00|1,00");
    tasa(w, "10,5");
    EXPECT_EQ(totales(w), "1,00|0,10|1,10");
    tasa(w, "100");
    EXPECT_EQ(totales(w), "1,00|1,00|2,00");
    tasa(w, "10,5");
    // A rate outside 0 to 100, or none, is told with the field and its range; the rate
    // before comes back, the box keeps the focus and the totals stay.
    for (const char* texto : {"-50", "150", "100,01", "abc", ""}) {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        tasa(w, texto);
        ASSERT_EQ(guion.mostradas().size(), 1u) << texto;
        EXPECT_EQ(guion.ultima().texto,
                  "El valor de «Impuesto Repercutido» debe estar entre 0 y 100 %.")
            << texto;
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        EXPECT_EQ(w->txt_impuesto->text(), "10,5") << texto;
        EXPECT_EQ(w->txt_impuesto->selectedText(), "10,5") << texto;
        EXPECT_EQ(QApplication::focusWidget(), w->txt_impuesto) << texto;
        EXPECT_EQ(totales(w), "1,00|0,10|1,10") << texto;
    }
    // Enter in the box checks it at once: refused, told with the rate before back; taken,
    // the totals follow.
    {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        w->txt_impuesto->setFocus(Qt::OtherFocusReason);
        w->txt_impuesto->setText("-50");
        QTest::keyClick(w->txt_impuesto, Qt::Key_Return);
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto,
                  "El valor de «Impuesto Repercutido» debe estar entre 0 y 100 %.");
        EXPECT_EQ(w->txt_impuesto->text(), "10,5");
        EXPECT_EQ(totales(w), "1,00|0,10|1,10");
        w->txt_impuesto->setText("100");
        QTest::keyClick(w->txt_impuesto, Qt::Key_Return);
        EXPECT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(totales(w), "1,00|1,00|2,00");
        tasa(w, "10,5");
    }
    // A rate out of range never enters the totals, even when the grid is listed again.
    w->txt_impuesto->setText("150");
    w->actualiza_dgrid();
    EXPECT_EQ(totales(w), "1,00|0,10|1,10");
}

// A unit price rounded to cents would not multiply to the total shown beside it.
TEST_F(FrmPresupuestar, UnitPricesShowTheDecimalsTheyHold) {
    linea(10, 2000, 0.045);
    linea(20, 3, 1.5);
    linea(30, 1, 0.1234);
    frm_presupuestar* w = abrir();
    const QStringList esperado[] = {{"0,045", "90,00"}, {"1,50", "4,50"}, {"0,1234", "0,12"}};
    for (int fila = 0; fila < 3; ++fila) {
        QStringList mostrado;
        for (int columna : {7, 8})
            mostrado << w->ado_presupuesto->index(fila, columna).data().toString();
        EXPECT_EQ(mostrado, esperado[fila]) << fila;
    }
}

TEST_F(FrmPresupuestar, DeletingLines) {
    for (int pos : {10, 20, 30}) linea(pos, 1, 2);
    frm_presupuestar* w = abrir();
    w->ado_presupuesto->ir_a(1);
    {
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::no);
        w->cmd_eliminar->click();
        EXPECT_EQ(guion.ultima().texto, "Va a eliminar Línea 20. ¿Continuar?");
        EXPECT_TRUE(guion.ultima().no_por_defecto);  // Enter answers No
        EXPECT_EQ(guion.ultima().titulo, "Eliminar Material");
    }
    EXPECT_EQ(posiciones(), QList<int>({10, 20, 30}));
    {
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::si);
        w->cmd_eliminar->click();
    }
    EXPECT_EQ(posiciones(), QList<int>({10, 30}));
    EXPECT_EQ(totales(w), "4,00|0,84|4,84");
    // The line that took its place is the one selected, the one before when it was last.
    EXPECT_EQ(w->ado_presupuesto->texto("material"), "Línea 30");
    EXPECT_EQ(w->data_presupuesto->currentIndex().row(), 1);
    {
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::si);
        w->cmd_eliminar->click();
    }
    EXPECT_EQ(w->ado_presupuesto->texto("material"), "Línea 10");
    EXPECT_EQ(w->data_presupuesto->currentIndex().row(), 0);
    for (int i = 0; i < 1; ++i) {
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::si);
        w->cmd_eliminar->click();
    }
    EXPECT_EQ(totales(w), "0,00|0,00|0,00");
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    w->cmd_eliminar->click();
    EXPECT_EQ(guion.ultima().texto, "No hay materiales para eliminar");
}

TEST_F(FrmPresupuestar, PasoAnteriorOfABudgetOnlyProjectOpensNothing) {
    proyecto("V-1", "V", "Madrid");
    frm_presupuestar* w = abrir();
    ASSERT_TRUE(w->cmd_anterior->isEnabled());
    prueba::DialogosGuion guion;  // no question
    w->cmd_anterior->click();
    asentar();
    EXPECT_FALSE(frm_presupuestar_abierta());
    EXPECT_TRUE(principal->area()->subWindowList().isEmpty());
    EXPECT_EQ(estado().num_proyecto_actual, "V-1");
}

// "Paso anterior" leads to the step before only when that step holds this project's working
// rows of this run (its summary made, its plumbing computed, since it was taken over). A
// budget opened by itself, with another project's rows behind it or none, walks the
// project's own road from its first step instead, each step computing what it needs.
TEST_F(FrmPresupuestar, PasoAnteriorOfABudgetOpenedByItselfWalksTheProjectsOwnRoad) {
    struct Recorrido {
        ~Recorrido() {
            preparar_recorrido();
            establecer_anfitrion({});
        }
    } restaurar;
    // The status bar names the project whose road is walked from its first step.
    int lineas_mostradas = 0;
    Anfitrion host;
    host.mostrar_linea_proyecto = [&lineas_mostradas] { ++lineas_mostradas; };
    establecer_anfitrion(host);
    std::vector<Paso> abiertos;
    for (const Paso p : {Paso::locales, Paso::resultados, Paso::final_vq, Paso::locales_fontaneria,
                         Paso::resultados_fontaneria})
        registrar(p, [&abiertos, p] {
            abiertos.push_back(p);
            return true;
        });
    const struct {
        const char* nombre;
        const char* tipo;
        const char* resumen_de;
        bool fonta;
        Paso paso;
    } casos[] = {
        {"floor summarised in this run", "PSR", "P", false, Paso::resultados},
        {"floor opened by itself", "PSR", "", false, Paso::locales},
        {"floor after another project", "PSR", "OTRO", false, Paso::locales},
        {"thin design summarised in this run", "PVQ", "P", false, Paso::final_vq},
        {"thin design opened by itself", "PVQ", "", false, Paso::locales},
        {"plumbing computed in this run", "PFONTA", "", true, Paso::resultados_fontaneria},
        {"plumbing opened by itself", "PFONTA", "", false, Paso::locales_fontaneria},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        bd::ejecutar(datos(), "delete from Presupuestos");
        proyecto("P", c.tipo, "Madrid");
        linea(10, 3, 1);
        // The design changed since the budget: its way back is offered.
        bd::ejecutar(datos(), "update DatosProyecto set presupuesto_desfasado = 1");
        estado().resumen_generado_de = c.resumen_de;
        estado().fonta_calculada = c.fonta;
        abiertos.clear();
        lineas_mostradas = 0;
        frm_presupuestar* w = abrir();
        ASSERT_TRUE(w);
        if (QString(c.tipo) != "PFONTA") {
            EXPECT_TRUE(w->cmd_anterior->isEnabled());
        }
        w->cmd_anterior_click();
        asentar();
        EXPECT_EQ(abiertos, std::vector<Paso>{c.paso});
        EXPECT_EQ(lineas_mostradas,
                  c.paso == Paso::locales || c.paso == Paso::locales_fontaneria ? 1 : 0);
        EXPECT_FALSE(frm_presupuestar_abierta());
        EXPECT_EQ(estado().num_proyecto_actual, "P");
    }
}

TEST_F(FrmPresupuestar, ClosingAsksToLeaveAndForgetsTheDesign) {
    elegir_sin_termostatos();
    frm_presupuestar* w = abrir();
    estado().superficie_placa = 50;
    estado().paquetes_placa_vq = 2;
    {
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::no);
        marco_de(w)->close();
        EXPECT_EQ(guion.ultima().texto, "¿Desea abandonar el proyecto actual?");
    }
    asentar();
    ASSERT_EQ(frm_presupuestar_abierta(), w);
    prueba::DialogosGuion guion;
    guion.responde(Respuesta::si);
    marco_de(w)->close();
    asentar();
    EXPECT_FALSE(frm_presupuestar_abierta());
    EXPECT_TRUE(estado().num_proyecto_actual.isEmpty());
    EXPECT_EQ(estado().superficie_placa, 0);
    EXPECT_EQ(estado().paquetes_placa_vq, 0);
}

TEST_F(FrmPresupuestar, TheLargeRoomWarningIsAbove40) {
    elegir_sin_termostatos();
    frm_presupuestar* w = abrir();
    // The project's stored rooms: this user's working table has no say.
    bd::ejecutar(datos(), "insert into Temporal (id_local, superficie) values (2, 95)");
    bd::ejecutar(datos(), "insert into Locales (num_proyecto, id_local, superficie) values (?, 1, "
                          "40)",
                 {estado().num_proyecto_actual});
    {
        prueba::DialogosGuion guion;  // none at exactly 40 m²
        w->perfil_si_o_no();
    }
    bd::ejecutar(datos(), "insert into Locales (num_proyecto, id_local, superficie) values (?, 2, "
                          "40.01)",
                 {estado().num_proyecto_actual});
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    w->perfil_si_o_no();
    EXPECT_EQ(guion.ultima().texto,
              "Hay locales con una superficie mayor a 40m². Se debe colocar 'Perfil Junta de "
              "Dilatación'.\n\nCONSEJO DE INSTALACIÓN:\nSi se va a colocar placa de nopas, se "
              "aconseja incluir una caja de placa lisa en presupuesto para poder colocar el "
              "'Perfil Junta de Dilatación'.");
    EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
}

TEST_F(FrmPresupuestar, GridEdits) {
    bd::ejecutar(materiales(),
                 "update Materiales set Precio_un = 1.333 where ref_material = '581729002144'");
    linea(10, 1, 1);
    linea(20, 1, 1, "");  // a line without an article
    frm_presupuestar* w = abrir();
    // A quantity typed with a point, through the grid's own editor.
    const QModelIndex celda = w->ado_presupuesto->index(0, 5);
    w->data_presupuesto->setCurrentIndex(celda);
    w->data_presupuesto->edit(celda);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "2.5");
    EXPECT_EQ(editor->text(), "2,5");
    QTest::keyClick(editor, Qt::Key_Return);
    asentar();
    auto cantidad = [&](int pos) {
        return bd::valor(datos(), "select cantidad from Presupuestos where pos = ?", {pos})
            .toDouble();
    };
    EXPECT_EQ(cantidad(10), 2.5);
    w->editar_celda(0, 5, "3");
    EXPECT_NEAR(bd::valor(datos(), "select total_pvp from Presupuestos where pos = 10").toDouble(),
                3.999, 1e-9);
    EXPECT_EQ(w->ado_presupuesto->texto("material").left(5), "ZORV ");
    EXPECT_EQ(totales(w), "5,00|1,05|6,05");  // 3,999 + 1

    for (const auto& [fila, columna, texto, mensaje] :
         {std::tuple{0, 3, "000000000000", "Referencia no existente."},
          {0, 5, "tres", "El valor de «Cantidad» debe estar entre 1 y 1.000.000."},
          {1, 3, "000000000000", "Referencia no existente."}}) {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        w->editar_celda(fila, columna, texto);
        EXPECT_EQ(guion.ultima().texto, mensaje);
        EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    }
    EXPECT_EQ(cantidad(10), 3);
    EXPECT_EQ(cantidad(20), 1);
    // The line without article takes its quantity at its own price.
    {
        prueba::DialogosGuion guion;  // no message
        w->editar_celda(1, 5, "7");
    }
    EXPECT_EQ(cantidad(20), 7);
    EXPECT_EQ(bd::valor(datos(), "select total_pvp from Presupuestos where pos = 20").toDouble(), 7);
    EXPECT_EQ(w->ado_presupuesto->valor(0, "referencia_material").toString(), "581729002144");
}

// A quantity typed in the grid lies between 1 and 1 000 000, as in the quantity dialog;
// outside, the message and the line as it was.
TEST_F(FrmPresupuestar, GridQuantitiesKeepToTheirRange) {
    linea(10, 1, 2);
    frm_presupuestar* w = abrir();
    auto cantidad = [&] {
        return bd::valor(datos(), "select cantidad from Presupuestos where pos = 10").toDouble();
    };
    for (const char* texto : {"0", "-3", "0,5", "1000001", "1e300"}) {
        SCOPED_TRACE(texto);
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        w->editar_celda(0, 5, texto);
        EXPECT_EQ(guion.ultima().texto, "El valor de «Cantidad» debe estar entre 1 y 1.000.000.");
        EXPECT_EQ(guion.ultima().titulo, "Advertencia");
        EXPECT_EQ(cantidad(), 1);
        EXPECT_EQ(w->ado_presupuesto->valor(0, "cantidad").toDouble(), 1);
    }
    // Typed in the cell's editor: the cell shows the old quantity again.
    {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        prueba::teclear_celda(w->data_presupuesto, w->ado_presupuesto->index(0, 5), "-3");
        asentar();
        EXPECT_TRUE(guion.agotado());
        EXPECT_EQ(w->ado_presupuesto->index(0, 5).data().toString(), "1,00");
    }
    // Left by a click on "Vista previa de impresión": the preview does not open, and the
    // grid keeps the user at the cell.
    {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        const QModelIndex celda = w->ado_presupuesto->index(0, 5);
        w->data_presupuesto->setCurrentIndex(celda);
        w->data_presupuesto->edit(celda);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        editor->setText("-7");
        int abiertas = 0;
        QObject::connect(w->cmd_impresion, &QAbstractButton::clicked, [&] { ++abiertas; });
        QTest::mouseClick(w->cmd_impresion, Qt::LeftButton);
        asentar();
        EXPECT_TRUE(guion.agotado());
        EXPECT_EQ(abiertas, 0);
        EXPECT_EQ(QApplication::focusWidget(), w->data_presupuesto);
        EXPECT_EQ(w->data_presupuesto->currentIndex().row(), 0);
    }
    for (const auto& [texto, q] : {std::pair{"1", 1.0}, {"1000000", 1e6}}) {
        prueba::DialogosGuion guion;  // no message
        w->editar_celda(0, 5, texto);
        EXPECT_EQ(cantidad(), q);
    }
    // A take-off line of no quantity still takes another reference.
    linea(20, 0, 2, "581729002605");
    w->actualiza_dgrid();
    prueba::DialogosGuion guion;  // no message
    w->editar_celda(1, 3, "581729002144");
    EXPECT_EQ(bd::valor(datos(), "select referencia_material from Presupuestos where pos = 20")
                  .toString(),
              "581729002144");
}

// Every cell of a line refuses as it is left, before the click that left it acts: a
// reference the catalogue lacks, a quantity that is no number or lies outside its range.
// The user stays at the cell, which shows the line as stored, and the next key edits it.
TEST_F(FrmPresupuestar, ARefusedCellStopsTheClickThatLeftIt) {
    linea(10, 1, 2);
    frm_presupuestar* w = abrir();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    int abiertas = 0;
    QObject::connect(w->cmd_impresion, &QAbstractButton::clicked, [&] { ++abiertas; });
    const struct {
        int columna;
        const char* texto;
        const char* mensaje;
        const char* queda;
    } casos[] = {
        {3, "000000000000", "Referencia no existente.", "581729002144"},
        {5, "tres", "El valor de «Cantidad» debe estar entre 1 y 1.000.000.", "1,00"},
        {5, "", "El valor de «Cantidad» debe estar entre 1 y 1.000.000.", "1,00"},
        {5, "-7", "El valor de «Cantidad» debe estar entre 1 y 1.000.000.", "1,00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        prueba::DialogosGuion guion;  // the validity date is never asked
        guion.espera_mensaje();
        const QModelIndex celda = w->ado_presupuesto->index(0, c.columna);
        w->data_presupuesto->setCurrentIndex(celda);
        w->data_presupuesto->setFocus();
        w->data_presupuesto->edit(celda);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        editor->setText(c.texto);
        QTest::mouseClick(w->cmd_impresion, Qt::LeftButton);
        asentar();
        asentar();
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto, c.mensaje);
        EXPECT_EQ(abiertas, 0);
        EXPECT_EQ(celda.data().toString(), c.queda);
        EXPECT_EQ(QApplication::focusWidget(), w->data_presupuesto);
        EXPECT_EQ(w->data_presupuesto->currentIndex(), celda);
    }
    EXPECT_EQ(bd::valor(datos(), "select cantidad from Presupuestos where pos = 10").toDouble(), 1);

    // Delete empties the quantity for the new one, which is typed and checked on leaving.
    {
        prueba::DialogosGuion guion;  // no message
        const QModelIndex celda = w->ado_presupuesto->index(0, 5);
        w->data_presupuesto->setCurrentIndex(celda);
        w->data_presupuesto->setFocus();
        QTest::keyClick(w->data_presupuesto, Qt::Key_Delete);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->text(), "");
        QTest::keyClicks(editor, "4");
        QTest::keyClick(editor, Qt::Key_Return);
        asentar();
        asentar();
        EXPECT_EQ(bd::valor(datos(), "select cantidad from Presupuestos where pos = 10").toDouble(),
                  4);
    }
}

// The grid opens on the quantity, its current cell drawn framed whether the grid has the
// focus or not; a digit typed on a cell that takes none types the quantity of that line,
// rather than search the column and jump to another line.
TEST_F(FrmPresupuestar, TheGridByKeyboard) {
    linea(10, 1, 2);
    linea(20, 1, 2);
    frm_presupuestar* w = abrir();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTableView* g = w->data_presupuesto;
    EXPECT_EQ(g->currentIndex(), w->ado_presupuesto->index(0, 5));

    // The frame of the current cell, in the text colour, over the selected row.
    const auto marco = [g](const QModelIndex& i) {
        const QImage imagen = g->viewport()->grab().toImage();
        const QRect r = g->visualRect(i);
        return imagen.pixelColor(r.left() + 1, r.center().y()) ==
               g->palette().color(QPalette::Text);
    };
    for (const bool foco : {false, true}) {
        SCOPED_TRACE(foco);
        if (foco) g->setFocus();
        asentar();
        EXPECT_TRUE(marco(w->ado_presupuesto->index(0, 5)));
        EXPECT_FALSE(marco(w->ado_presupuesto->index(0, 4)));
    }

    auto cantidad = [&](int pos) {
        return bd::valor(datos(), "select cantidad from Presupuestos where pos = ?", {pos})
            .toDouble();
    };
    for (const int columna : {2, 4, 6, 7, 8}) {
        SCOPED_TRACE(columna);
        g->setCurrentIndex(w->ado_presupuesto->index(1, columna));
        g->setFocus();
        QTest::keyClicks(g, "7");
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->text(), "7");
        QTest::keyClick(editor, Qt::Key_Return);
        asentar();
        asentar();
        EXPECT_EQ(cantidad(20), 7);
        EXPECT_EQ(cantidad(10), 1);
        EXPECT_EQ(g->currentIndex().row(), 1);
        w->editar_celda(1, 5, "1");
    }
}

// The grid keeps the user on the line's "Cantidad" when the keys leave and come back (the
// rate box, left by Shift+Tab, reads the lines again) and after another user changed the
// line being typed; and a line without price takes its typed quantity, staying unpriced.
TEST_F(FrmPresupuestar, TheQuantityIsTypedAfterTheKeysComeBackAndOnALineWithoutPrice) {
    linea(10, 1, 2);
    linea(20, 1, 2);
    bd::ejecutar(datos(),
                 "insert into Presupuestos (id_presupuesto, num_proyecto, pos, material, "
                 "cantidad, un_venta) values (5, 'P', 30, 'ZORV KUV 26', 12, 'M²')");
    frm_presupuestar* w = abrir();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTableView* g = w->data_presupuesto;
    auto fila_pos = [&](int pos) {
        return bd::primera_fila(datos(), "select * from Presupuestos where pos = ?", {pos});
    };
    // Types a digit on the current cell and stores it with Enter.
    auto teclear = [&](const char* digito) {
        QTest::keyClicks(g, digito);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor) return QString("sin editor");
        QTest::keyClick(editor, Qt::Key_Return);
        asentar();
        asentar();
        return QString();
    };

    g->setFocus(Qt::OtherFocusReason);
    g->setCurrentIndex(w->ado_presupuesto->index(1, 5));
    QTest::keyClick(g, Qt::Key_Tab);
    asentar();
    ASSERT_EQ(QApplication::focusWidget(), w->txt_impuesto);
    QTest::keyClick(w->txt_impuesto, Qt::Key_Backtab, Qt::ShiftModifier);
    asentar();
    ASSERT_EQ(QApplication::focusWidget(), g);
    EXPECT_EQ(g->currentIndex(), w->ado_presupuesto->index(1, 5));
    {
        prueba::DialogosGuion guion;  // no message
        EXPECT_EQ(teclear("7"), "");
    }
    EXPECT_EQ(fila_pos(20)->value("cantidad").toDouble(), 7);
    EXPECT_EQ(fila_pos(20)->value("referencia_material").toString(), "581729002144");

    // Another user changes the line meanwhile: told, and the user stays on its quantity.
    bd::ejecutar(datos(), "update Presupuestos set cantidad = 4 where pos = 10");
    g->setCurrentIndex(w->ado_presupuesto->index(0, 5));
    {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        EXPECT_EQ(teclear("9"), "");
        EXPECT_TRUE(guion.agotado());
    }
    EXPECT_EQ(fila_pos(10)->value("cantidad").toDouble(), 4);
    EXPECT_EQ(g->currentIndex().column(), 5);

    // The board without article: its quantity is typed, and it stays without price.
    g->setFocus(Qt::OtherFocusReason);
    g->setCurrentIndex(w->ado_presupuesto->index(2, 5));
    {
        prueba::DialogosGuion guion;  // no message
        EXPECT_EQ(teclear("8"), "");
    }
    const auto placa = fila_pos(30);
    EXPECT_EQ(placa->value("cantidad").toDouble(), 8);
    EXPECT_EQ(placa->value("material").toString(), "ZORV KUV 26");
    EXPECT_EQ(placa->value("un_venta").toString(), "M²");
    EXPECT_TRUE(placa->value("precio_un").isNull());
    EXPECT_TRUE(placa->value("total_pvp").isNull());
    EXPECT_EQ(g->currentIndex(), w->ado_presupuesto->index(2, 5));
}

// The largest totals the bounds allow still show whole in their boxes.
TEST_F(FrmPresupuestar, TheTotalBoxesShowTheirWholeNumber) {
    for (int pos : {10, 20, 30}) linea(pos, 1000000, 999999.99);
    frm_presupuestar* w = abrir();
    EXPECT_EQ(w->txt_subtotal->text(), "2999999970000,00");
    EXPECT_EQ(w->txt_iva->text(), "629999993700,00");
    EXPECT_EQ(w->txt_total->text(), "3629999963700,00");
    for (QLineEdit* c : {w->txt_subtotal, w->txt_iva, w->txt_total})
        EXPECT_TRUE(texto_cabe(c)) << c->objectName().toStdString();
    // A short total keeps the box's own letters.
    bd::ejecutar(datos(), "update Presupuestos set cantidad = 1, total_pvp = 2");
    w->actualiza_dgrid();
    EXPECT_EQ(w->txt_total->font().pointSizeF(), w->font().pointSizeF());
    EXPECT_TRUE(w->txt_total->font().bold());
}

// The largest line the bounds allow shows its whole figures in the grid, smaller where
// the column is too narrow; a short figure keeps the grid's letters.
TEST_F(FrmPresupuestar, TheLargestLineShowsItsWholeFiguresInTheGrid) {
    linea(10, 1000000, 1000000);
    linea(20, 3, 1.5);
    frm_presupuestar* w = abrir();
    ASSERT_TRUE(w);
    prueba::EstiloAnotador estilo;
    w->data_presupuesto->setStyle(&estilo);
    w->data_presupuesto->viewport()->grab();
    const auto celda = [&](int fila, int columna) {
        return estilo.celdas[std::pair(fila, columna)];
    };
    for (int columna : {5, 7, 8}) {
        SCOPED_TRACE(columna);
        const prueba::EstiloAnotador::Celda grande = celda(0, columna);
        EXPECT_LE(grande.ancho_texto, grande.ancho_disponible) << grande.texto.toStdString();
        EXPECT_GE(grande.puntos, 6);
        EXPECT_EQ(celda(1, columna).puntos, w->data_presupuesto->font().pointSizeF());
    }
    EXPECT_TRUE(celda(0, 8).texto.startsWith("1000000000000")) << celda(0, 8).texto.toStdString();
    // A figure column narrowed by hand widens back to what its widest figure needs at a
    // size that reads: never smaller than 6 points, never cut.
    for (int columna : {5, 7, 8}) {
        SCOPED_TRACE(columna);
        w->data_presupuesto->setColumnWidth(columna, 12);
        EXPECT_GT(w->data_presupuesto->columnWidth(columna), 12);
        estilo.celdas.clear();
        w->data_presupuesto->viewport()->grab();
        const prueba::EstiloAnotador::Celda grande = celda(0, columna);
        EXPECT_GE(grande.puntos, 6);
        EXPECT_LE(grande.ancho_texto, grande.ancho_disponible) << grande.texto.toStdString();
    }
    // A column may still be widened.
    w->data_presupuesto->setColumnWidth(8, 300);
    EXPECT_EQ(w->data_presupuesto->columnWidth(8), 300);
    w->data_presupuesto->setStyle(nullptr);
}

// A pipe the take-off has no article for keeps its line with its name, and the user is
// told.
TEST_F(FrmPresupuestar, APipeWithoutArticleIsTold) {
    bd::ejecutar(datos(),
                 "update DatosProyecto set tipo_tubo_proy = 'Tubo propio 18mm.' where "
                 "num_proyecto = 'P'");
    estado().n_rollos = 3;
    estado().longitud_rollo = 200;
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    elegir_sin_termostatos();
    frm_presupuestar* w = abrir();
    ASSERT_TRUE(w);
    EXPECT_TRUE(guion.agotado());
    EXPECT_EQ(guion.ultima().texto,
              "Ningún artículo de la tarifa corresponde a «Tubo propio 18mm.» en su "
              "diámetro, rollo y barrera: la línea del tubo queda sin precio. Añada su "
              "artículo desde la tarifa si desea valorarlo.");
    EXPECT_EQ(guion.ultima().titulo, "Presupuesto");
    EXPECT_EQ(w->ado_presupuesto->valor(0, "pos").toInt(), 10);
    EXPECT_EQ(w->ado_presupuesto->valor(0, "material").toString(), "Tubo propio 18mm.");
    EXPECT_EQ(w->ado_presupuesto->valor(0, "cantidad").toDouble(), 600);
    // Its quantity is metres of pipe, and says so on screen and on paper like every line.
    EXPECT_EQ(w->ado_presupuesto->valor(0, "un_venta").toString(), "M");
    guion.responde_entrada(QString());  // no end date
    QPointer<informes::VistaPrevia> v = w->cmd_impresion_click();
    ASSERT_TRUE(v);
    const informes::Pagina& p = v->documento().paginas.at(0);
    ASSERT_FALSE(p.todos("txt_un_venta").empty());
    EXPECT_EQ(p.todos("txtcantidad").at(0)->texto, "600");
    EXPECT_EQ(p.todos("txt_un_venta").at(0)->texto, "M");
    v->close();
    asentar();
}

// A budget-only project: its lines are the ones added here.
class AnadirMaterial : public FrmPresupuestar {
  protected:
    void SetUp() override {
        FrmPresupuestar::SetUp();
        proyecto("P", "V", "Madrid");
    }
    // Picks the article in the catalogue opened from the budget and hands it over.
    frm_cantidad* elegir(frm_presupuestar* w, const QString& ref) {
        w->cmd_anadir->click();
        frm_bdmateriales_sr* c = frm_bdmateriales_sr_abierta();
        EXPECT_TRUE(c);
        if (!c) return nullptr;
        EXPECT_TRUE(c->cmd_anadir_a_presup->isEnabled());
        c->ir_a_referencia(ref);
        c->cmd_anadir_a_presup->click();
        asentar();
        EXPECT_FALSE(frm_bdmateriales_sr_abierta());
        return frm_cantidad_abierta();
    }
    static void aceptar(frm_cantidad* d, const QString& texto) {
        d->txt_cantidad->setText(texto);
        d->cmd_aceptar->click();
        asentar();
    }
};

TEST_F(AnadirMaterial, AWholeLineIsWrittenOnAceptar) {
    bd::ejecutar(datos(),
                 "insert into Presupuestos (id_presupuesto, num_proyecto, pos) "
                 "values (41, 'OTRO', 10)");
    bd::ejecutar(materiales(),
                 "update Materiales set suministro = 12, Precio_un = 1.335 where ref_material = "
                 "'581729002144'");
    frm_presupuestar* w = abrir();
    frm_cantidad* d = elegir(w, "581729002144");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Añadir Material");
    EXPECT_EQ(d->lbl_suministro->text(), "Suministro mínimo: 12 UD");
    EXPECT_FALSE(d->img_material->pixmap().isNull());  // nd.jpg for an article without one
    EXPECT_TRUE(posiciones().isEmpty());               // nothing written before Aceptar
    {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        aceptar(d, "0,5");
    }
    EXPECT_EQ(frm_cantidad_abierta(), d);
    EXPECT_TRUE(posiciones().isEmpty());
    aceptar(d, "3");
    EXPECT_FALSE(frm_cantidad_abierta());
    const auto f = bd::primera_fila(datos(), "select * from Presupuestos where num_proyecto = 'P'");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->value("id_presupuesto").toInt(), 42);
    EXPECT_EQ(f->value("pos").toInt(), 10);
    EXPECT_NEAR(f->value("total_pvp").toDouble(), 4.005, 1e-12);
    EXPECT_EQ(f->value("variante").toString(), "SR1");
    EXPECT_EQ(w->ado_presupuesto->num_filas(), 1);
    EXPECT_EQ(w->txt_subtotal->text(), "4,00");  // 4,005 to the even cent

    d = elegir(w, "730519000041");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->lbl_suministro->text(), "Suministro mínimo: 15,68 M²");
    aceptar(d, "1");
    d = elegir(w, "730519000058");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->lbl_suministro->text(), "Suministro mínimo: 8,96 M²");
    aceptar(d, "2,5");
    EXPECT_EQ(posiciones(), QList<int>({10, 20, 30}));
    EXPECT_EQ(bd::valor(datos(),
                        "select count(distinct id_presupuesto) from Presupuestos where "
                        "num_proyecto = 'P'")
                  .toInt(),
              1);
    EXPECT_EQ(w->ado_presupuesto->valor("pos").toInt(), 30);  // the new line is current
    EXPECT_FALSE(bd::existe(datos(), "select 1 from Presupuestos where pos = 999999"));
}

// Once the article is added the budget stays in front, not the window opened first (the
// main menu).
TEST_F(AnadirMaterial, TheBudgetStaysInFrontAfterAnArticleIsAdded) {
    auto* menu = new QWidget;
    new QPushButton("Menú", menu);
    mostrar_ventana_hija(menu, 3000, 2000);
    frm_presupuestar* w = abrir();
    frm_cantidad* d = elegir(w, "581729002144");
    ASSERT_TRUE(d);
    EXPECT_EQ(principal->area()->activeSubWindow(), marco_de(d));
    aceptar(d, "3");
    EXPECT_EQ(posiciones(), QList<int>({10}));
    EXPECT_EQ(principal->area()->activeSubWindow(), marco_de(w));
}

TEST_F(AnadirMaterial, LeavingWithYesWritesNothing) {
    frm_presupuestar* w = abrir();
    frm_cantidad* d = elegir(w, "581729002144");
    ASSERT_TRUE(d);
    d->txt_cantidad->setText("4");
    {
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::no);
        marco_de(d)->close();
        EXPECT_EQ(guion.ultima().texto,
                  "Si sale de esta pantalla no se añadirá el producto "
                  "seleccionado ¿Desea salir sin añadirlo?");
                  EXPECT_TRUE(guion.ultima().no_por_defecto);  // Enter answers No
        EXPECT_EQ(guion.ultima().titulo, "Añadir producto");
    }
    asentar();
    ASSERT_EQ(frm_cantidad_abierta(), d);
    // The catalogue's add button brings the pending quantity forward, adding nothing.
    mostrar_frm_bdmateriales_sr(true)->cmd_anadir_a_presup->click();
    asentar();
    EXPECT_EQ(frm_cantidad_abierta(), d);
    cerrar_ventana(frm_bdmateriales_sr_abierta());
    prueba::DialogosGuion guion;
    guion.responde(Respuesta::si);
    marco_de(d)->close();
    asentar();
    EXPECT_FALSE(frm_cantidad_abierta());
    EXPECT_TRUE(posiciones().isEmpty());
    EXPECT_EQ(totales(w), "0,00|0,00|0,00");
}

// "&Cancelar", Escape and the close box leave the quantity dialog whatever its box holds,
// with no range message on the way, and add nothing; the close box asks first.
TEST_F(AnadirMaterial, EveryWayOutLeavesWithoutAdding) {
    frm_presupuestar* w = abrir();
    struct Salida {
        const char* nombre;
        std::function<void(frm_cantidad*)> salir;
        bool pregunta;
    };
    const std::vector<Salida> salidas = {
        {"Cancelar", [](frm_cantidad* d) { QTest::mouseClick(d->cmd_cancelar, Qt::LeftButton); },
         false},
        {"Escape", [](frm_cantidad* d) { QTest::keyClick(d->txt_cantidad, Qt::Key_Escape); },
         false},
        {"cierre", [](frm_cantidad* d) { prueba::pulsar_cierre(marco_de(d)); }, true},
    };
    for (const Salida& s : salidas)
        for (const char* texto : {"", "0", "tres", "5"}) {
            SCOPED_TRACE(std::string(s.nombre) + " «" + texto + "»");
            frm_cantidad* d = elegir(w, "581729002144");
            ASSERT_TRUE(d);
            prueba::comprobar_marco_fijo(marco_de(d), frm_cantidad::ancho_twips,
                                         frm_cantidad::alto_twips, true);
            d->txt_cantidad->setFocus(Qt::OtherFocusReason);
            d->txt_cantidad->setText(texto);
            {
                prueba::DialogosGuion guion;  // any other box fails the test
                if (s.pregunta) guion.responde(Respuesta::si);
                s.salir(d);
                asentar();
                EXPECT_TRUE(guion.agotado());
            }
            EXPECT_FALSE(frm_cantidad_abierta());
            EXPECT_TRUE(posiciones().isEmpty());
        }
    EXPECT_EQ(totales(w), "0,00|0,00|0,00");
}

// The dialog is not modal: with its box empty, the budget behind takes a click.
TEST_F(AnadirMaterial, TheBudgetBehindTakesAClickWhileTheQuantityIsEmpty) {
    frm_presupuestar* w = abrir();
    frm_cantidad* d = elegir(w, "581729002144");
    ASSERT_TRUE(d);
    d->txt_cantidad->setFocus(Qt::OtherFocusReason);
    {
        prueba::DialogosGuion guion;  // no range message
        QTest::mouseClick(w->data_presupuesto->viewport(), Qt::LeftButton);
        asentar();
    }
    EXPECT_EQ(QApplication::focusWidget(), w->data_presupuesto);
    EXPECT_EQ(frm_cantidad_abierta(), d);
    d->cmd_cancelar->click();
    asentar();
    EXPECT_FALSE(frm_cantidad_abierta());
}

// The quantity dialog keeps to the grid's range, and says so.
TEST_F(AnadirMaterial, TheQuantityLiesBetweenOneAndAMillion) {
    frm_presupuestar* w = abrir();
    frm_cantidad* d = elegir(w, "581729002144");
    ASSERT_TRUE(d);
    for (const char* texto : {"0,5", "-1", "tres", "1000001", "999999999999", "1e300"}) {
        SCOPED_TRACE(texto);
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        aceptar(d, texto);
        EXPECT_EQ(guion.ultima().texto, "El valor de «Cantidad» debe estar entre 1 y 1.000.000.");
        EXPECT_EQ(frm_cantidad_abierta(), d);
        EXPECT_EQ(QApplication::focusWidget(), d->txt_cantidad);
    }
    // Leaving the box tells the same.
    {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        d->txt_cantidad->setFocus(Qt::OtherFocusReason);
        d->txt_cantidad->setText("0");
        d->cmd_aceptar->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(guion.agotado());
        EXPECT_EQ(QApplication::focusWidget(), d->txt_cantidad);
    }
    EXPECT_TRUE(posiciones().isEmpty());
    aceptar(d, "1000000");
    EXPECT_FALSE(frm_cantidad_abierta());
    EXPECT_EQ(bd::valor(datos(), "select cantidad from Presupuestos").toDouble(), 1e6);
}

// A dialog changing a quantity, when an article is picked, turns to adding it: its
// caption says so, and the line it was changing is left alone.
TEST_F(AnadirMaterial, PickingAnArticleWhileChangingAQuantityAddsIt) {
    linea(10, 2.6, 2);
    frm_presupuestar* w = abrir();
    w->cmd_modificar_click();
    ASSERT_TRUE(frm_cantidad_abierta());
    EXPECT_EQ(frm_cantidad_abierta()->windowTitle(), "Modificar Material");
    frm_cantidad* d = elegir(w, "581729002144");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Añadir Material");
    EXPECT_TRUE(d->lbl_material->text().startsWith("ZORV GRAPA"));
    EXPECT_TRUE(d->txt_cantidad->text().isEmpty());
    aceptar(d, "2");
    EXPECT_FALSE(frm_cantidad_abierta());
    EXPECT_EQ(posiciones(), QList<int>({10, 20}));
    EXPECT_EQ(bd::valor(datos(), "select cantidad from Presupuestos where pos = 10").toDouble(),
              2.6);
    EXPECT_EQ(bd::valor(datos(), "select referencia_material from Presupuestos where pos = 20")
                  .toString(),
              "581729002144");
}

TEST_F(AnadirMaterial, ChangingAQuantityThroughTheHiddenButton) {
    linea(10, 2.6, 2);
    frm_presupuestar* w = abrir();
    w->cmd_modificar_click();
    frm_cantidad* d = frm_cantidad_abierta();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Modificar Material");
    EXPECT_EQ(d->txt_cantidad->text(), "3");
    EXPECT_EQ(d->lbl_material->text(), "Línea 10");
    aceptar(d, "5");
    EXPECT_FALSE(frm_cantidad_abierta());
    EXPECT_EQ(bd::valor(datos(), "select total_pvp from Presupuestos").toDouble(), 10);
    EXPECT_EQ(bd::valor(datos(), "select variante from Presupuestos").toString(), "");
}

TEST_F(AnadirMaterial, TheLastOpenerDecidesTheAddButton) {
    // Opened from the menu: disabled; then from the budget: the same window, enabled.
    frm_bdmateriales_sr* c = mostrar_frm_bdmateriales_sr(false);
    EXPECT_FALSE(c->cmd_anadir_a_presup->isEnabled());
    frm_presupuestar* w = abrir();
    w->cmd_anadir->click();
    EXPECT_EQ(frm_bdmateriales_sr_abierta(), c);
    EXPECT_TRUE(c->cmd_anadir_a_presup->isEnabled());
    abrir_frm_bdmateriales_sr();
    EXPECT_FALSE(c->cmd_anadir_a_presup->isEnabled());
    w->cmd_anadir->click();
    EXPECT_TRUE(c->cmd_anadir_a_presup->isEnabled());
    // Without a budget window there is nothing to add to.
    w->cerrar_sin_preguntar();
    asentar();
    EXPECT_FALSE(c->cmd_anadir_a_presup->isEnabled());
    EXPECT_FALSE(mostrar_frm_bdmateriales_sr(true)->cmd_anadir_a_presup->isEnabled());
}

// A Velquora project from its design to its budget, through the windows as a user goes:
// the design accepted, the kitchen moved to the second collector, on to the final step
// and its budget, and the budget recalculated with the same choices.
class VelquoraDeDisenoAPresupuesto : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        principal = std::make_unique<prueba::VentanaPrincipal>();
        principal->area()->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(principal->area()->window()));
        bd::ejecutar(datos(),
                     "INSERT INTO DatosProyecto (num_proyecto, referencia, tipoproyecto, "
                     "situacion, temp_impulsion_proy) VALUES ('P-1', 'Casa', 'PVQ', 'Soria', 40)");
        bd::ejecutar(datos(),
                     "INSERT INTO Locales (num_proyecto, id_local, planta, local, denominacion, "
                     "temp_interior, superficie, r_pavimento, d_a_colector, paso_vq) VALUES "
                     "('P-1', 1, 0, 1, 'Salón', 20, 12, 0.02, 5, 7.5), "
                     "('P-1', 2, 0, 2, 'Cocina', 20, 10, 0.02, 3, 15), "
                     "('P-1', 3, 1, 1, 'Dormitorio', 20, 9, 0.1, 4, 7.5)");
        bd::ejecutar(datos(),
                     "INSERT INTO Temporal (id_local, planta, local, superficie, w_total, wm2) "
                     "VALUES (1, 0, 1, 12, 1200, 100), (2, 0, 2, 10, 750, 75), "
                     "(3, 1, 1, 9, 450, 50)");
        EstadoAplicacion& e = estado();
        e.num_proyecto_actual = "P-1";
        e.referencia_proyecto = "Casa";
        e.ciudad_proyecto = "Soria";
    }
    void TearDown() override {
        for (QMdiSubWindow* s : principal->area()->subWindowList()) delete s;
        prueba::asentar();
        principal.reset();
        ConBaseDeDatos::TearDown();
    }
    QString consulta(const char* sql) { return bd::valor(datos(), sql).toString(); }
    QStringList lineas() {
        QStringList r;
        for (const QSqlRecord& f :
             bd::filas(datos(),
                       "select pos, referencia_material, cantidad from "
                       "Presupuestos where num_proyecto = 'P-1' order by pos"))
            r << QString("%1 %2 %3")
                     .arg(f.value(0).toInt())
                     .arg(f.value(1).toString())
                     .arg(f.value(2).toDouble());
        return r;
    }
    std::unique_ptr<prueba::VentanaPrincipal> principal;
};

TEST_F(VelquoraDeDisenoAPresupuesto, FromTheDesignToTheBudgetAndARecalculation) {
    prueba::DialogosGuion guion;
    ASSERT_TRUE(abrir_frm_disenovq());
    frm_disenovq* d = frm_disenovq_abierta();
    ASSERT_TRUE(d);
    EXPECT_EQ(consulta("SELECT group_concat(impulsion_necesaria, ' ') FROM "
                       "(SELECT * FROM Locales ORDER BY id_local)"),
              "35.0 36.0 34.0");
    EXPECT_EQ(d->txt_timpulsion_resul->text(), "35");
    guion.responde(Respuesta::si);
    d->cmd_sgte->click();
    prueba::asentar();
    frm_resultadosvq* r = frm_resultadosvq_abierta();
    ASSERT_TRUE(r);
    EXPECT_EQ(consulta("SELECT group_concat(n_circuito || 'x' || l_circuito, ' ') FROM "
                       "(SELECT * FROM Temporal_DatosSR_Local ORDER BY id_local)"),
              "4x50.0 2x38.0 2x68.0");
    prueba::teclear_celda(r->data_resulvq,
                          r->ado_resulvq->index(1, r->ado_resulvq->indice_columna("n_colector")),
                          "2");
    prueba::asentar();
    r->cmd_sgte->click();
    prueba::asentar();
    frm_final_vq* f = frm_final_vq_abierta();
    ASSERT_TRUE(f);
    const EstadoAplicacion& e = estado();
    EXPECT_EQ(e.n_rollos, 5);
    EXPECT_EQ(e.paquetes_placa_vq, 5);
    EXPECT_DOUBLE_EQ(e.superficie_locales_vq, 31);
    EXPECT_EQ(consulta("SELECT group_concat(planta || ':' || ncol || ':' || n_salidas, ' ') FROM "
                       "(SELECT * FROM Temporal_Colectores ORDER BY planta, ncol)"),
              "0:1:4 0:2:2 1:1:2");

    const QStringList esperadas = {
        "10 581729001236 600", "20 581704002480 50", "30 581729001237 50",
        "40 581729003402 2",   "50 581729003404 1",  "60 581729002605 3",
        "70 581729002263 16",  "80 738170000052 1",  "90 581729003470 3"};
    auto eleccion = elegir({false, "opt_sinamb", true});
    f->cmd_presupuesto->click();
    prueba::asentar();
    frm_presupuestar* p = frm_presupuestar_abierta();
    ASSERT_TRUE(p);
    EXPECT_EQ(eleccion->vistas, 2);
    EXPECT_EQ(lineas().join(" | "), esperadas.join(" | "));
    EXPECT_EQ(p->pos_vq, 90);
    EXPECT_EQ(p->ado_presupuesto->num_filas(), 9);
    EXPECT_DOUBLE_EQ(e.superficie_locales_vq, 31);

    // Back to the final step and to the budget again: Recalculate, the same choices.
    p->cmd_anterior->click();
    prueba::asentar();
    f = frm_final_vq_abierta();
    ASSERT_TRUE(f);
    guion.responde(Respuesta::si);
    eleccion = elegir({false, "opt_sinamb", true});
    f->cmd_presupuesto->click();
    prueba::asentar();
    EXPECT_TRUE(guion.agotado());
    EXPECT_EQ(guion.ultima().texto,
              "Ya hay un presupuesto existente para este número de proyecto. ¿Recalcular?");
    EXPECT_EQ(eleccion->vistas, 2);
    EXPECT_EQ(lineas().join(" | "), esperadas.join(" | "));
}

}  // namespace
}  // namespace calvidro
