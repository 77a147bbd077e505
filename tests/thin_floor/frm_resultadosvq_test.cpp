#include "thin_floor/frm_resultadosvq.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>

#include <memory>

#include "budget/entrada_presupuesto.h"
#include "budget/frm_presupuestar.h"
#include "budget/medicion_vq.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/estado.h"
#include "data/hecho_con/diseno_vq.h"
#include "data/hecho_con/resumen.h"
#include "loads/frm_local.h"
#include "plataforma/ventanas.h"
#include "reports/vista_previa.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/otra_instancia.h"
#include "support/rejilla.h"
#include "support/ventana_principal.h"
#include "thin_floor/disenovq.h"
#include "thin_floor/frm_disenovq.h"
#include "thin_floor/frm_final_vq.h"
#include "thin_floor/navegacion_vq.h"
#include "thin_floor/resultadosvq.h"

namespace calvidro {
namespace {

using prueba::asentar;

const QString pregunta_salir = QStringLiteral("¿Desea abandonar el proyecto actual?");

// The previews open now, each as its title and whether it names the thin system; each
// closed at once.
static QStringList vistas_mostradas() {
    QStringList r;
    asentar();
    std::vector<QPointer<informes::VistaPrevia>> vistas;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<informes::VistaPrevia*>(t)) vistas.emplace_back(v);
    for (auto& v : vistas) {
        bool velquora = false;
        for (const informes::Pagina& p : v->documento().paginas)
            for (const informes::ElementoPagina& e : p.elementos)
                velquora = velquora || e.texto.contains("Velquora");
        r << v->windowTitle() + (velquora ? " (Velquora)" : "");
        delete v.data();
    }
    asentar();
    return r;
}

// The worked room (T 35, R 0.02, 7.5 cm, S 12, d 5) and a second one, designed at 35 ºC.
class FrmResultadosVq : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        principal = std::make_unique<prueba::VentanaPrincipal>();
        bd::ejecutar(
            datos(),
            "INSERT INTO DatosProyecto (num_proyecto, referencia, tipoproyecto, situacion, "
            "temp_impulsion_proy) VALUES ('P-1', 'Casa', 'PVQ', 'Soria', 35)");
        bd::ejecutar(datos(),
                     "INSERT INTO Locales (num_proyecto, id_local, planta, local, denominacion, "
                     "temp_interior, superficie, r_pavimento, d_a_colector, paso_vq) VALUES "
                     "('P-1', 1, 0, 1, 'Salón', 20, 12, 0.02, 5, 7.5), "
                     "('P-1', 2, 0, 2, 'Cocina', 20, 12, 0.02, 5, 7.5)");
        cargas_de_trabajo(datos());
        EstadoAplicacion& e = estado();
        e.num_proyecto_actual = "P-1";
        e.referencia_proyecto = "Casa";
        e.ciudad_proyecto = "Soria";
        e.temp_impulsion_proyecto = 35;
        e.superficie_placa = 12;
        ProyectoAbierto p;
        p.num_proyecto = "P-1";
        p.referencia = "Casa";
        p.ciudad = "Soria";
        rellenar_temporal_datossr(datos(), p, 35, true);
    }
    void TearDown() override {
        for (QMdiSubWindow* s : principal->area()->subWindowList()) delete s;
        asentar();
        principal.reset();
        ConBaseDeDatos::TearDown();
    }
    // The rooms' loads in the working table of the program whose connection is `cadena`.
    static void cargas_de_trabajo(const QString& cadena) {
        bd::ejecutar(cadena,
                     "INSERT INTO Temporal (num_proyecto, id_local, planta, local, superficie, "
                     "w_total, wm2) VALUES ('P-1', 1, 0, 1, 12, 1200, 100), "
                     "('P-1', 2, 0, 2, 12, 1200, 100)");
    }
    // A press of `boton` that shows one message, `texto`, and nothing else.
    void rechaza(QToolButton* boton, const QString& texto) {
        SCOPED_TRACE(boton->objectName().toStdString());
        guion.olvidar();
        guion.espera_mensaje();
        boton->click();
        asentar();
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto, texto);
        EXPECT_EQ(vistas_mostradas(), QStringList());
    }
    // The final step's summary shown, unasked.
    void imprime_el_resumen(frm_final_vq* f) {
        guion.olvidar();
        f->cmd_resumen->click();
        EXPECT_EQ(vistas_mostradas(),
                  QStringList({"Circuitos propuestos para Velquora Duzaziz (Velquora)"}));
        EXPECT_TRUE(guion.mostradas().empty());
    }
    frm_resultadosvq* abrir() {
        EXPECT_TRUE(abrir_frm_resultadosvq());
        return frm_resultadosvq_abierta();
    }
    static int col(frm_resultadosvq* w, const char* c) { return w->ado_resulvq->indice_columna(c); }
    static void teclear(frm_resultadosvq* w, int fila, const char* columna, const QString& texto) {
        prueba::teclear_celda(w->data_resulvq, w->ado_resulvq->index(fila, col(w, columna)), texto);
        asentar();
    }
    static QString celda(frm_resultadosvq* w, int fila, const char* columna) {
        return w->ado_resulvq->index(fila, col(w, columna)).data().toString();
    }
    QString fila_bd(int id) {
        return bd::valor(datos(),
                         "SELECT n_circuito || ' ' || n_colector || ' ' || dp_circuito FROM "
                         "Temporal_DatosSR_Local WHERE id_local = ?",
                         {id})
            .toString();
    }
    // What a message box on the screen does to the window behind it while it is shown: it
    // takes the active window and the focus, and with them the press of the button clicked.
    static void tapar_con_una_caja() {
        QWidget caja;
        caja.show();
        caja.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&caja));
    }
    std::unique_ptr<prueba::VentanaPrincipal> principal;
    prueba::DialogosGuion guion;
};

TEST_F(FrmResultadosVq, TheWindowAndItsGrid) {
    frm_resultadosvq* w = abrir();
    prueba::comprobar_marco_fijo(marco_de(w), 12030, 9960, true);
    EXPECT_EQ(w->windowTitle(), "Resultados VQ Duzaziz");
    EXPECT_EQ(w->txt_timpulsion_resul->text(), "35");
    EXPECT_EQ(w->Text1->text(), "ºC");
    EXPECT_EQ(w->Label4->text(),
              "Para anular un local por paso de tubos, asigne un \"0\" al numero de circutos a "
              "realizar en dicho local.");
    EXPECT_EQ(w->cmd_anterior->text(), "&Paso Anterior");
    EXPECT_EQ(w->cmd_sgte->text(), "&Siguiente Paso");
    EXPECT_FALSE(w->Image1->pixmap().isNull());
    EXPECT_EQ(w->Image2->toolTip(), "Ayuda");

    QStringList titulos;
    QStringList editables;
    for (int c = 0; c < w->ado_resulvq->columnCount(); ++c) {
        if (w->data_resulvq->isColumnHidden(c)) continue;
        const QString t = w->ado_resulvq->headerData(c, Qt::Horizontal).toString();
        titulos << t;
        if (w->ado_resulvq->flags(w->ado_resulvq->index(0, c)) & Qt::ItemIsEditable) editables << t;
    }
    EXPECT_EQ(titulos.join('|'),
              "P|L|Denominación|NºCircuitos|Paso(cm)|m²/Circ.|NºColector|L.Circ.(m)|W.Emitidos|"
              "l/h.Circ|Dp Circ.|W.Rest.|TªSuperf.");
    EXPECT_EQ(editables.join('|'), "NºCircuitos|NºColector");
    EXPECT_EQ(w->data_resulvq->columnWidth(col(w, "denom")), twips(1600));
    EXPECT_EQ(w->ado_resulvq->num_filas(), 2);
    EXPECT_EQ(celda(w, 0, "denom"), "Salón");
    EXPECT_EQ(celda(w, 0, "va"), "7,5");
    EXPECT_EQ(celda(w, 0, "caudal_max_circuito"), "44,9");
    EXPECT_TRUE(guion.mostradas().empty());
}

TEST_F(FrmResultadosVq, EditsRecalculateTheRoomAndRefusalsChangeNothing) {
    frm_resultadosvq* w = abrir();
    marcar_resumen_generado(datos(), "P-1", DisenoResumido::velquora);
    guion.espera_mensaje();
    teclear(w, 1, "n_circuito", "2");
    EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_TRUE(
        guion.ultima().texto.startsWith("ATENCIÓN: La pérdida de carga es 526 mbar y supera"));
    EXPECT_EQ(fila_bd(2), "2 1 526.0");
    EXPECT_EQ(celda(w, 1, "dp_circuito"), "526");
    EXPECT_EQ(w->ado_resulvq->fila_actual(), 1);
    EXPECT_FALSE(resumen_generado(datos(), "P-1"));

    guion.espera_mensaje();
    teclear(w, 1, "n_colector", "3");  // recalculated again: the warning again
    EXPECT_EQ(guion.mostradas().size(), 2u);
    EXPECT_EQ(fila_bd(2), "2 3 526.0");
    guion.olvidar();
    teclear(w, 1, "n_circuito", "0");
    EXPECT_TRUE(guion.mostradas().empty());
    EXPECT_EQ(celda(w, 1, "va"), "-");

    struct Caso {
        const char* columna;
        const char* texto;
        const char* mensaje;
    };
    for (const Caso& c :
         {Caso{"n_circuito", "abc", "«NºCircuitos»"}, Caso{"n_circuito", "-1", "«NºCircuitos»"},
          Caso{"n_circuito", "2,5", "«NºCircuitos»"}, Caso{"n_circuito", "", "«NºCircuitos»"},
          Caso{"n_colector", "0", "«NºColector»"}}) {
        guion.espera_mensaje();
        teclear(w, 0, c.columna, c.texto);
        EXPECT_TRUE(guion.ultima().texto.contains(c.mensaje)) << c.texto;
        EXPECT_EQ(celda(w, 0, "n_circuito"), "4") << c.texto;
        EXPECT_EQ(celda(w, 0, "n_colector"), "1") << c.texto;
        EXPECT_EQ(fila_bd(1), "4 1 87.0") << c.texto;
    }
    EXPECT_TRUE(guion.agotado());
}

// The window shows the design the project stores, not the one this program last made:
// another user changed the supply temperature meanwhile. Opening shows the stored one and
// says so; a count typed over rows another user has since changed is refused, naming the
// change, and every row shows the stored design at its temperature.
TEST_F(FrmResultadosVq, TheStoredSupplyTemperatureIsShownAndUsed) {
    QTemporaryDir otro_usuario;
    ASSERT_TRUE(otro_usuario.isValid());
    const QString b = prueba::otra_instancia(datos(), otro_usuario.path());
    const auto temperatura = [&](const QVariant& t) {
        bd::ejecutar(
            b, "UPDATE DatosProyecto SET temp_impulsion_proy = ? WHERE num_proyecto = 'P-1'", {t});
    };
    const auto temperaturas = [&] {
        return bd::valor(datos(),
                         "SELECT group_concat(DISTINCT temp_impulsion) FROM "
                         "Temporal_DatosSR_Local")
            .toString();
    };
    const QString cambio =
        "Otro usuario ha cambiado el diseño Velquora de este proyecto:\n\nTemperatura de "
        "impulsión: %1 ºC (en pantalla, %2 ºC)\n\n";
    temperatura(40);
    guion.espera_mensaje();
    frm_resultadosvq* w = abrir();
    EXPECT_EQ(guion.ultima().texto,
              cambio.arg(40).arg(35) + "La pantalla muestra los circuitos del diseño guardado.");
    EXPECT_EQ(w->txt_timpulsion_resul->text(), "40");
    EXPECT_EQ(estado().temp_impulsion_proyecto, 40);
    EXPECT_EQ(temperaturas(), "40");

    temperatura(45);
    guion.espera_mensaje();
    teclear(w, 0, "n_colector", "2");
    EXPECT_EQ(guion.ultima().texto,
              cambio.arg(45).arg(40) +
                  "No se ha cambiado nada: la pantalla muestra ahora los circuitos del diseño "
                  "guardado.");
    EXPECT_EQ(bd::valor(datos(), "SELECT ncol_vq FROM Locales WHERE id_local = 1").toString(), "");
    EXPECT_EQ(celda(w, 0, "n_colector"), "1");
    EXPECT_EQ(w->txt_timpulsion_resul->text(), "45");
    EXPECT_EQ(estado().temp_impulsion_proyecto, 45);
    EXPECT_EQ(temperaturas(), "45");
    // Typed again over the rows as they now are, it is written at that temperature.
    teclear(w, 0, "n_colector", "2");
    EXPECT_EQ(fila_bd(1).section(' ', 0, 1), "4 2");
    EXPECT_EQ(temperaturas(), "45");
    EXPECT_EQ(bd::valor(datos(), "SELECT vq_disenado_con FROM Locales WHERE id_local = 1")
                  .toString()
                  .split('|')
                  .value(6),
              "45");
    EXPECT_TRUE(guion.agotado());
    bd::cerrar_conexion(b);
}

// Another user designs the project again while this one is at its results (another pitch
// for the kitchen, another temperature): nothing is made of the rows on the screen.
// "Siguiente Paso" names what changed and shows the stored design; the summary, its mark and
// the rolls then follow it. A change made while this user is at the final step is refused
// there, named, and the budget's write refuses it too.
TEST_F(FrmResultadosVq, AnotherUsersRedesignIsShownBeforeAnythingIsMadeOfIt) {
    QTemporaryDir otro_usuario;
    ASSERT_TRUE(otro_usuario.isValid());
    const QString b = prueba::otra_instancia(datos(), otro_usuario.path());
    cargas_de_trabajo(b);
    const auto filas = [](const QString& cadena) {
        return bd::valor(cadena,
                         "SELECT group_concat(id_local || ':' || n_circuito || ':' || va || ':' || "
                         "temp_impulsion || ':' || l_circuito, ' ') FROM (SELECT * FROM "
                         "Temporal_DatosSR_Local ORDER BY orden)")
            .toString();
    };
    frm_resultadosvq* w = abrir();
    ASSERT_TRUE(w);
    const QString antes = filas(datos());
    bd::ejecutar(b, "UPDATE Locales SET paso_vq = 15 WHERE id_local = 2");
    ProyectoAbierto p;
    p.num_proyecto = "P-1";
    p.referencia = "Casa";
    p.ciudad = "Soria";
    aceptar_diseno_vq(b, p, 40, true);
    const QString guardado = filas(b);
    ASSERT_NE(guardado, antes);
    const auto circuitos = [&](int id) {
        return bd::valor(b, "SELECT n_circuito FROM Temporal_DatosSR_Local WHERE id_local = ?",
                         {id})
            .toInt();
    };
    const int salon = circuitos(1);
    const int cocina = circuitos(2);

    estado().longitud_rollo = 100;
    guion.espera_mensaje();
    w->cmd_sgte->click();
    asentar();
    EXPECT_EQ(guion.ultima().texto,
              QString("Otro usuario ha cambiado el diseño Velquora de este proyecto:\n\n"
                      "Temperatura de impulsión: 40 ºC (en pantalla, 35 ºC)\n"
                      "Planta 0, local 1 (Salón): %1 circuitos, paso 7,5 cm, colector 1 (en "
                      "pantalla, 4 circuitos, paso 7,5 cm, colector 1)\n"
                      "Planta 0, local 2 (Cocina): %2 circuitos, paso 15 cm, colector 1 (en "
                      "pantalla, 4 circuitos, paso 7,5 cm, colector 1)\n\nNo se ha cambiado "
                      "nada: la pantalla muestra ahora los circuitos del diseño guardado.")
                  .arg(salon)
                  .arg(cocina));
    EXPECT_EQ(frm_resultadosvq_abierta(), w);
    EXPECT_FALSE(frm_final_vq_abierta());
    EXPECT_FALSE(resumen_generado(datos(), "P-1"));
    EXPECT_EQ(filas(datos()), guardado);
    EXPECT_EQ(w->txt_timpulsion_resul->text(), "40");

    // Now of the stored design: on to the final step, the mark stored with it.
    w->cmd_sgte->click();
    asentar();
    frm_final_vq* f = frm_final_vq_abierta();
    ASSERT_TRUE(f);
    EXPECT_EQ(resumen_generado(datos(), "P-1"), DisenoResumido::velquora);
    EXPECT_EQ(bd::valor(datos(), "SELECT resumen_huella FROM DatosProyecto").toByteArray(),
              huella_diseno_vq(datos(), "P-1"));
    EXPECT_EQ(bd::valor(datos(), "SELECT count(*) FROM MetrosCircuitos").toInt(), salon + cocina);
    EXPECT_EQ(bd::valor(datos(), "SELECT sum(n_salidas) FROM Temporal_Colectores").toInt(),
              salon + cocina);

    // The other user types another count for the kitchen: the budget's write refuses it.
    bd::ejecutar(b, "UPDATE Locales SET ctos_vq = 1 WHERE id_local = 2");
    EXPECT_THROW(comprobar_diseno_vq_resumido(datos(), "P-1"), bd::ErrorBd);
    guion.espera_mensaje();
    f->cmd_presupuesto->click();
    asentar();
    EXPECT_TRUE(guion.ultima().texto.startsWith(
        QString("Otro usuario ha cambiado el diseño Velquora de este proyecto:\n\nPlanta 0, "
                "local 2 (Cocina): 1 circuito, paso 15 cm, colector 1 (en pantalla, %1 "
                "circuitos, paso 15 cm, colector 1)\n\nNo se generan los informes ni el "
                "presupuesto")
            .arg(cocina)))
        << guion.ultima().texto.toStdString();
    EXPECT_EQ(frm_final_vq_abierta(), f);
    EXPECT_FALSE(frm_presupuestar_abierta());
    EXPECT_EQ(bd::valor(datos(), "SELECT count(*) FROM Presupuestos").toInt(), 0);
    EXPECT_TRUE(guion.agotado());
    bd::cerrar_conexion(b);
}

TEST_F(FrmResultadosVq, OnToTheFinalStepAndBackShowsTheEdits) {
    frm_resultadosvq* w = abrir();
    teclear(w, 0, "n_circuito", "3");
    estado().longitud_rollo = 100;
    w->cmd_sgte->click();
    asentar();
    EXPECT_FALSE(frm_resultadosvq_abierta());
    frm_final_vq* f = frm_final_vq_abierta();
    ASSERT_TRUE(f);
    EXPECT_EQ(resumen_generado(datos(), "P-1"), DisenoResumido::velquora);
    const EstadoAplicacion& e = estado();
    EXPECT_EQ(e.n_rollos, 4);           // 63 + 50 three times, then 50
    EXPECT_EQ(e.paquetes_placa_vq, 4);  // 26 m², 33 boards
    EXPECT_DOUBLE_EQ(e.superficie_locales_vq, 24);
    EXPECT_EQ(e.longitud_rollo, 120);
    EXPECT_EQ(bd::valor(datos(), "SELECT n_salidas FROM Temporal_Colectores").toInt(), 7);

    f->cmd_atras->click();
    asentar();
    EXPECT_FALSE(frm_final_vq_abierta());
    w = frm_resultadosvq_abierta();
    ASSERT_TRUE(w);
    EXPECT_EQ(celda(w, 0, "n_circuito"), "3");
    EXPECT_EQ(celda(w, 0, "l_circuito"), "63");
    EXPECT_TRUE(guion.mostradas().empty());
}

// A count typed and "Siguiente Paso" clicked at once, the editor still open: the room is
// recalculated before the step goes on, which runs once with it; a count that warns says so
// and the click still goes on.
TEST_F(FrmResultadosVq, ACountTypedThenSiguienteClickedAtOnceGoesOnWithIt) {
    const struct {
        int fila;
        const char* texto;
        bool aviso;
        const char* circuitos;  // of both rooms in the working table
        int metros;             // the circuits the rolls are packed from
    } casos[] = {
        {0, "3", false, "3 4", 7},
        {1, "2", true, "4 2", 6},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        frm_resultadosvq* w = abrir();
        ASSERT_TRUE(w);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        int pasos = 0;
        QObject::connect(w->cmd_sgte, &QAbstractButton::clicked, [&] { ++pasos; });
        const QModelIndex celda = w->ado_resulvq->index(c.fila, col(w, "n_circuito"));
        w->data_resulvq->setFocus();
        w->data_resulvq->setCurrentIndex(celda);
        w->data_resulvq->edit(celda);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        editor->setText(c.texto);
        estado().longitud_rollo = 100;
        if (c.aviso) guion.espera_mensaje(tapar_con_una_caja);
        QTest::mouseClick(w->cmd_sgte, Qt::LeftButton);
        asentar();
        asentar();
        EXPECT_EQ(pasos, 1);
        EXPECT_TRUE(guion.agotado());
        if (c.aviso) {
            EXPECT_TRUE(guion.ultima().texto.startsWith("ATENCIÓN: La pérdida de carga es 526"));
        }
        EXPECT_FALSE(frm_resultadosvq_abierta());
        ASSERT_TRUE(frm_final_vq_abierta());
        EXPECT_EQ(bd::valor(datos(),
                            "SELECT group_concat(n_circuito, ' ') FROM (SELECT "
                            "n_circuito FROM Temporal_DatosSR_Local ORDER BY id_local)")
                      .toString(),
                  c.circuitos);
        EXPECT_EQ(bd::valor(datos(), "SELECT ctos_vq FROM Locales WHERE id_local = ?", {c.fila + 1})
                      .toString(),
                  c.texto);
        // The rolls and the summary mark are those of the count typed.
        EXPECT_EQ(bd::valor(datos(), "SELECT count(*) FROM MetrosCircuitos").toInt(), c.metros);
        EXPECT_EQ(resumen_generado(datos(), "P-1"), DisenoResumido::velquora);
        delete marco_de(frm_final_vq_abierta());
        asentar();
        guion.olvidar();
        // The next case from the same design.
        bd::ejecutar(datos(), "UPDATE Locales SET ctos_vq = NULL, ncol_vq = NULL");
        ProyectoAbierto p;
        p.num_proyecto = "P-1";
        p.referencia = "Casa";
        p.ciudad = "Soria";
        rellenar_temporal_datossr(datos(), p, 35, true);
    }
}

// The same with "Paso Anterior": after the warning the click goes back, once.
TEST_F(FrmResultadosVq, ACountThatWarnsThenAnteriorClickedAtOnceGoesBackWithIt) {
    frm_resultadosvq* w = abrir();
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    int pulsaciones = 0;
    QObject::connect(w->cmd_anterior, &QAbstractButton::clicked, [&] { ++pulsaciones; });
    const QModelIndex celda = w->ado_resulvq->index(1, col(w, "n_circuito"));
    w->data_resulvq->setFocus();
    w->data_resulvq->setCurrentIndex(celda);
    w->data_resulvq->edit(celda);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->setText("2");
    guion.espera_mensaje(tapar_con_una_caja);
    QTest::mouseClick(w->cmd_anterior, Qt::LeftButton);
    asentar();
    asentar();
    EXPECT_EQ(pulsaciones, 1);
    EXPECT_TRUE(guion.agotado());
    EXPECT_TRUE(guion.ultima().texto.startsWith("ATENCIÓN: La pérdida de carga es 526"));
    EXPECT_EQ(fila_bd(2), "2 1 526.0");
    EXPECT_FALSE(frm_resultadosvq_abierta());
    EXPECT_TRUE(frm_disenovq_abierta());
}

TEST_F(FrmResultadosVq, TheFinalStepToTheBudgetAndBack) {
    ASSERT_TRUE(abrir_frm_final_vq());
    frm_final_vq* f = frm_final_vq_abierta();
    prueba::comprobar_marco_fijo(marco_de(f), 4350, 7440, false);
    EXPECT_EQ(f->windowTitle(), "Impresion de resultados");
    EXPECT_EQ(f->cmd_perdidas->text(), "Ver Resumen de &Cargas Térmicas ");
    EXPECT_EQ(f->cmd_presupuesto->text(), "&Presupuestar");
    EXPECT_TRUE(f->cmd_portada_vq->isEnabled());
    EXPECT_TRUE(f->cmd_resumen->isEnabled());
    EXPECT_FALSE(f->img_17->pixmap().isNull());

    f->cmd_perdidas->click();
    asentar();
    auto* v = principal->area()->findChild<informes::VistaPrevia*>();
    if (!v)
        for (QWidget* t : QApplication::topLevelWidgets())
            if ((v = qobject_cast<informes::VistaPrevia*>(t))) break;
    ASSERT_TRUE(v);
    v->close();
    asentar();

    // Another project's collectors and roll length never reach the budget.
    bd::ejecutar(datos(), "INSERT INTO Temporal_Plantas (planta) VALUES (0)");
    bd::ejecutar(datos(), "INSERT INTO Temporal_Colectores (n_salidas, ncol) VALUES (9, 9)");
    estado().longitud_rollo = 200;
    // No results step in this run: the budget is not computed, and says why.
    guion.espera_mensaje();
    f->cmd_presupuesto->click();
    asentar();
    EXPECT_EQ(guion.ultima().texto,
              "Para presupuestar este proyecto Velquora, complete antes su diseño hasta el paso "
              "final.");
    guion.olvidar();
    EXPECT_EQ(estado().longitud_rollo, 120);
    EXPECT_EQ(bd::valor(datos(),
                        "SELECT group_concat(ncol || ':' || n_salidas) FROM "
                        "Temporal_Colectores")
                  .toString(),
              "1:8");
    EXPECT_FALSE(frm_final_vq_abierta());
    frm_presupuestar* p = frm_presupuestar_abierta();
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->cmd_anterior->isEnabled());
    // With no design summarised in this run behind it, the way back is the project's own
    // road from its rooms, not a final step over working rows nobody made for it.
    p->cmd_anterior->click();
    asentar();
    EXPECT_FALSE(frm_presupuestar_abierta());
    EXPECT_FALSE(frm_final_vq_abierta());
    EXPECT_TRUE(frm_local_abierta());
    EXPECT_TRUE(guion.mostradas().empty());
}

// The reports print the summary the budget prices: without it (no "Siguiente Paso" of the
// results in this run) they refuse, as "Presupuestar" does; made, they print.
TEST_F(FrmResultadosVq, TheFinalStepShowsTheThinReports) {
    ASSERT_TRUE(abrir_frm_final_vq());
    frm_final_vq* f = frm_final_vq_abierta();
    for (QToolButton* b : {f->cmd_resumen, f->cmd_portada_vq}) {
        guion.espera_mensaje();
        b->click();
        asentar();
        EXPECT_EQ(guion.ultima().texto,
                  "Para generar los informes de este proyecto Velquora, complete antes su "
                  "diseño hasta el paso final.");
        EXPECT_EQ(vistas_mostradas(), QStringList());
    }
    guion.olvidar();
    ASSERT_EQ(completar_resultados_vq(datos(), "P-1", "Casa").rechazo, "");
    bd::ejecutar(datos(), "INSERT INTO Temporal_Colectores (n_salidas, ncol) VALUES (9, 9)");
    // The summary rebuilds the collector table of this design first.
    f->cmd_resumen->click();
    EXPECT_EQ(vistas_mostradas(),
              QStringList({"Circuitos propuestos para Velquora Duzaziz (Velquora)"}));
    EXPECT_EQ(
        bd::valor(datos(), "SELECT group_concat(ncol || ':' || n_salidas) FROM Temporal_Colectores")
            .toString(),
        "1:8");
    // The technical report of the project's type, always in Spanish.
    f->cmd_portada_vq->click();
    EXPECT_EQ(vistas_mostradas(), QStringList({"Memoria suelo radiante (Velquora)"}));
    bd::ejecutar(datos(), "UPDATE DatosProyecto SET tipoproyecto = 'PSR'");
    f->cmd_portada_vq->click();
    EXPECT_EQ(vistas_mostradas(), QStringList({"Memoria suelo radiante"}));
    EXPECT_TRUE(guion.mostradas().empty());
}

// At the final step, another user changes one value of a room the rows on the screen were
// made from: every print and the budget refuse naming the room and that value, nothing is
// shown or priced. The value put back as it was, the summary prints again, unasked.
TEST_F(FrmResultadosVq, AtTheFinalStepTheRoomValueAnotherUserChangedIsNamed) {
    QTemporaryDir otro_usuario;
    ASSERT_TRUE(otro_usuario.isValid());
    const QString b = prueba::otra_instancia(datos(), otro_usuario.path());
    ASSERT_EQ(completar_resultados_vq(datos(), "P-1", "Casa").rechazo, "");
    ASSERT_TRUE(abrir_frm_final_vq());
    frm_final_vq* f = frm_final_vq_abierta();
    const struct {
        const char* cambio;
        const char* vuelta;
        const char* linea;  // what the refusal names
    } casos[] = {
        {"superficie = 14", "superficie = 12", "Planta 0, local 2 (Cocina): superficie"},
        {"sup_muebles = 2", "sup_muebles = NULL",
         "Planta 0, local 2 (Cocina): superficie amueblada"},
        {"r_pavimento = 0.05", "r_pavimento = 0.02",
         "Planta 0, local 2 (Cocina): resistencia térmica del pavimento"},
        {"d_a_colector = 8", "d_a_colector = 5",
         "Planta 0, local 2 (Cocina): distancia al colector"},
        {"w_carga = 1500", "w_carga = 1200", "Planta 0, local 2 (Cocina): carga térmica"},
        {"planta = 1", "planta = 0", "Planta 1, local 2 (Cocina): planta"},
        {"denominacion = 'Office'", "denominacion = 'Cocina'",
         "Planta 0, local 2 (Office): denominación"},
        {"superficie = 14, w_carga = 1400", "superficie = 12, w_carga = 1200",
         "Planta 0, local 2 (Cocina): superficie, carga térmica"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cambio);
        bd::ejecutar(b, QString("UPDATE Locales SET %1 WHERE id_local = 2").arg(c.cambio));
        for (QToolButton* boton : {f->cmd_resumen, f->cmd_portada_vq, f->cmd_presupuesto}) {
            rechaza(boton,
                    QString("Otro usuario ha cambiado el diseño Velquora de este proyecto:\n\n"
                            "%1\n\nNo se generan los informes ni el presupuesto de estos "
                            "resultados: vuelva con «Paso Anterior» a los resultados, que "
                            "muestran el diseño guardado.")
                        .arg(QString::fromUtf8(c.linea)));
            EXPECT_EQ(frm_final_vq_abierta(), f);
            EXPECT_FALSE(frm_presupuestar_abierta());
        }
        bd::ejecutar(b, QString("UPDATE Locales SET %1 WHERE id_local = 2").arg(c.vuelta));
        imprime_el_resumen(f);
    }
    bd::cerrar_conexion(b);
}

// This user's summary was made at the final step; another user, on an earlier build, then
// accepts the design again, as it was, and that build drops the summary's mark: the rows on
// the screen are still of the design stored, but the summary they made no longer stands. The
// reports say so and where to make it again, not that the design is yet to be completed; the
// way they name makes it stand again. (This build keeps the mark of a design put back.)
TEST_F(FrmResultadosVq, AfterAnotherUsersRedesignTheReportsSendBackToTheResults) {
    QTemporaryDir otro_usuario;
    ASSERT_TRUE(otro_usuario.isValid());
    const QString b = prueba::otra_instancia(datos(), otro_usuario.path());
    cargas_de_trabajo(b);
    estado().longitud_rollo = 100;
    frm_resultadosvq* w = abrir();
    ASSERT_TRUE(w);
    w->cmd_sgte->click();
    asentar();
    frm_final_vq* f = frm_final_vq_abierta();
    ASSERT_TRUE(f);
    ASSERT_EQ(resumen_generado(datos(), "P-1"), DisenoResumido::velquora);

    ProyectoAbierto p;
    p.num_proyecto = "P-1";
    p.referencia = "Casa";
    p.ciudad = "Soria";
    aceptar_diseno_vq(b, p, 35, true);
    bd::ejecutar(b,
                 "UPDATE DatosProyecto SET resumen_generado = 0, resumen_huella = NULL "
                 "WHERE num_proyecto = 'P-1'");
    ASSERT_EQ(diseno_vq_cambiado(datos(), "P-1"), "");
    for (QToolButton* boton : {f->cmd_resumen, f->cmd_portada_vq})
        rechaza(boton,
                "El 'Resumen de Circuitos' que generó de este proyecto ya no vale: otro usuario "
                "ha vuelto a diseñarlo o ha generado otro resumen. Vuelva con «Paso Anterior» a "
                "los resultados y pulse «Siguiente Paso» para generarlo de nuevo.");

    guion.olvidar();
    f->cmd_atras->click();
    asentar();
    w = frm_resultadosvq_abierta();
    ASSERT_TRUE(w);
    w->cmd_sgte->click();
    asentar();
    f = frm_final_vq_abierta();
    ASSERT_TRUE(f);
    imprime_el_resumen(f);
    bd::cerrar_conexion(b);
}

TEST_F(FrmResultadosVq, AFailedWriteIsToldAndTheStepStays) {
    frm_resultadosvq* w = abrir();
    ASSERT_TRUE(abrir_frm_final_vq());
    frm_final_vq* f = frm_final_vq_abierta();
    bd::ejecutar(datos(), "DROP TABLE trabajo.Temporal_Colectores");
    EstadoAplicacion& e = estado();
    e.n_rollos = 9;
    e.longitud_rollo = 200;

    guion.espera_mensaje();
    w->cmd_sgte->click();
    asentar();
    EXPECT_EQ(guion.ultima().titulo, "Error");
    EXPECT_EQ(frm_resultadosvq_abierta(), w);
    EXPECT_EQ(e.n_rollos, 9);
    EXPECT_FALSE(resumen_generado(datos(), "P-1"));

    guion.espera_mensaje();
    f->cmd_presupuesto->click();
    asentar();
    EXPECT_EQ(guion.ultima().titulo, "Error");
    EXPECT_EQ(frm_final_vq_abierta(), f);
    EXPECT_FALSE(frm_presupuestar_abierta());
    EXPECT_EQ(e.longitud_rollo, 200);
    EXPECT_TRUE(guion.agotado());
}

TEST_F(FrmResultadosVq, OnlyTheCloseBoxAsks) {
    frm_resultadosvq* w = abrir();
    guion.responde(Respuesta::no);
    EXPECT_FALSE(marco_de(w)->close());
    EXPECT_EQ(guion.ultima().texto, pregunta_salir);
    EXPECT_EQ(frm_resultadosvq_abierta(), w);
    EXPECT_EQ(estado().num_proyecto_actual, "P-1");

    w->cmd_anterior->click();  // back to the design, unasked
    asentar();
    EXPECT_FALSE(frm_resultadosvq_abierta());
    ASSERT_TRUE(frm_disenovq_abierta());
    EXPECT_EQ(guion.mostradas().size(), 1u);
    delete marco_de(frm_disenovq_abierta());
    asentar();

    w = abrir();
    guion.responde(Respuesta::si);
    EXPECT_TRUE(marco_de(w)->close());
    asentar();
    EXPECT_FALSE(frm_resultadosvq_abierta());
    EXPECT_TRUE(estado().num_proyecto_actual.isEmpty());
    EXPECT_TRUE(estado().ciudad_proyecto.isEmpty());
    EXPECT_EQ(estado().superficie_placa, 0);
    // Nothing of the design is lost.
    EXPECT_EQ(bd::valor(datos(), "SELECT count(*) FROM Temporal_DatosSR_Local").toInt(), 2);
}

}  // namespace
}  // namespace calvidro
