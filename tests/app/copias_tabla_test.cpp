// Every copy the program keeps of a stored value (a circuit's floor, number and name; this
// user's working loads table; a redesign's plan; a loads stamp an earlier build wrote; a
// window's values read at opening, in their own table), changed underneath it by another
// program on the same file (a circuit's room also by this user's rooms window): the step that
// uses the copy refuses naming what changed or goes on with the stored value; nothing is
// written from the copy; the summary and the budget are marked exactly when the design they
// were made from changed; what is printed afterwards is the project as stored.

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QTest>

#include "budget/frm_notaspresup.h"
#include "budget/notas_presupuesto.h"
#include "catalogues/editor_prueba.h"
#include "catalogues/frm_k_coeficientes.h"
#include "floor_design/frm_tipotubo.h"
#include "floor_design/navegacion_diseno.h"
#include "loads/entrada_locales.h"
#include "loads/frm_cargas.h"
#include "loads/frm_cargastabulado.h"
#include "loads/frm_local.h"
#include "loads/informe_cargas.h"
#include "loads/panel_suelotecho.h"
#include "plataforma/caja_numero.h"
#include "summary/frm_tipo_rollo_tubo.h"
#include "summary/navegacion_resumen.h"
#include "support/casa_dos_usuarios.h"
#include "support/dialogos_guion.h"
#include "support/ventana_principal.h"

namespace calvidro {
namespace {

using namespace prueba;

enum class Quien { otro_programa, este_usuario };

class CopiasTabla : public HechoConTabla {
  protected:
    void TearDown() override {
        cerrar_ventanas();
        principal.reset();
        HechoConTabla::TearDown();
    }
    void cerrar_ventanas() {
        for (QMdiSubWindow* s : principal->area()->subWindowList()) delete s;
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // The loads summary as laid out: each room's name, then each one's surface.
    std::string cargas_impresas() {
        const InformePreparado p = preparar_resumen_cargas(estado());
        const informes::Documento d = informes::maquetar(p.informe, p.datos);
        QStringList r;
        for (const char* c : {"txtdenominacion", "txtsuperficie"})
            for (const auto* e : d.paginas.at(0).todos(QString::fromLatin1(c)))
                r << e->lineas.at(0).texto;
        return r.join('|').toStdString();
    }
    // Room 2 changed in this user's rooms window: picked in the grid, typed into as the
    // user types (each box left with Tab), and "Siguiente Paso".
    void en_ventana_de_locales(const std::function<void(frm_local*)>& teclear) {
        ASSERT_TRUE(abrir_frm_local());
        frm_local* w = frm_local_abierta();
        ASSERT_TRUE(w);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        w->data_locales->selectRow(w->ado_local->buscar("denominacion", "Dormitorio"));
        QCoreApplication::processEvents();
        ASSERT_EQ(w->txt_denominacion->text(), "Dormitorio");
        teclear(w);
        QTest::mouseClick(w->cmd_sgte, Qt::LeftButton);
        EXPECT_EQ(frm_local_abierta(), nullptr);
        EXPECT_TRUE(guion.mostradas().empty());
        cerrar_ventanas();
    }
    static void teclear(QLineEdit* caja, const QString& texto, QWidget* siguiente) {
        caja->setFocus(Qt::OtherFocusReason);
        caja->setText(texto);
        siguiente->setFocus(Qt::TabFocusReason);
    }
    // What the summary step says before it makes anything: the rooms whose circuits are out
    // of date, each with what changed.
    QString rechazo_del_resumen() {
        QStringList r;
        for (const LocalDesfasado& l : locales_desfasados(datos(), kNum))
            r << QStringLiteral("%1: %2").arg(nombrar_locales({l}),
                                              entradas_desfasadas(datos(), l.id_local).join(", "));
        return r.join(QStringLiteral("; "));
    }
    // What the design screen does on showing a room: recalculated from the room as stored.
    void recalcular_al_mostrar(long long id) {
        const std::optional<LocalDiseno> l = leer_local_diseno(datos(), id);
        ASSERT_TRUE(l);
        const Calculo<PlanRecalculo> plan = planear_recalculo(
            *l, *proyecto_diseno(45), leer_entrada_recalculo(datos(), id, kPlaca, false));
        ASSERT_TRUE(plan);
        ASSERT_TRUE(guardar_recalculo(datos(), id, *plan));
    }
    // A redesign of room 1 planned now, from the room, temperature and circuits as stored,
    // and written later: after the other program's change.
    void planear(Forma f) {
        const long long id = id_de(1);
        const std::optional<LocalDiseno> l = leer_local_diseno(datos(), id);
        ASSERT_TRUE(l);
        const Calculo<ProyectoDiseno> p = proyecto_diseno(f == Forma::impulsion ? 46 : 45);
        ASSERT_TRUE(p);
        if (f == Forma::propuesta) {
            escribir_plan = [this, id, l = *l, p = *p] {
                return disenar_y_guardar_local(datos(), l, p,
                                               encargo_propuesta(leer_distancia_local(datos(), id)))
                    .ok();
            };
            return;
        }
        const Calculo<PlanRecalculo> plan =
            f == Forma::impulsion
                ? planear_a_impulsion(datos(), *l, *p, false, 15)
                : planear_recalculo(*l, *p, leer_entrada_recalculo(datos(), id, kPlaca, false));
        ASSERT_TRUE(plan);
        escribir_plan = [this, id, plan = *plan] {
            return guardar_recalculo(datos(), id, plan).ok();
        };
    }
    // The planned write: its refusal, empty when it wrote.
    QString escribir() {
        try {
            EXPECT_TRUE(escribir_plan());
        } catch (const ErrorEntradasCambiadas& e) {
            return e.aviso();
        }
        return {};
    }
    // The application state of the other user's program: the same project on its connection.
    EstadoAplicacion estado_del_otro() const {
        EstadoAplicacion e = estado();
        e.cadena_conexion_datos = otro;
        return e;
    }
    // The other user computes the tabulated loads in its own working table.
    void otro_calcula_cargas() {
        EstadoAplicacion e = estado_del_otro();
        ASSERT_EQ(rellenar_tablatemporal_desde_tabulado(e, respuestas_guardadas(otro, kNum)), "");
    }
    // The other user's "Modificar circuitos" on room 1: one circuit more.
    void otro_modifica_circuitos() {
        const EstadoAplicacion del_otro = estado_del_otro();
        ASSERT_NO_FATAL_FAILURE(otro_calcula_cargas());
        PeticionRecalculo pr;
        pr.id_local = static_cast<int32_t>(id_de(1));
        pr.n_circuitos_actual = static_cast<int16_t>(
            bd::valor(otro, "SELECT COUNT(*) FROM DatosSR_Local WHERE id_local = ?", {pr.id_local})
                .toInt());
        pr.valores = {20, static_cast<int16_t>(pr.n_circuitos_actual + 1), 5, 1, 5};
        ASSERT_TRUE(recalcular_local(del_otro, pr));
    }
    // The extended loads' stamp as an earlier build wrote it: without the board, the
    // U-values and the defaults.
    void sellar_como_antes() {
        for (const QSqlRecord& f :
             bd::filas(datos(), "SELECT id_local, de FROM Cargas_Calculadas")) {
            QStringList partes = f.value(1).toString().split(QChar(31));
            partes.removeIf([](const QString& p) {
                return p.startsWith("placa=") || p.startsWith("r_placa=") || p.startsWith("k_") ||
                       p.startsWith("tlocalcont_pd=");
            });
            bd::ejecutar(datos(), "UPDATE Cargas_Calculadas SET de = ? WHERE id_local = ?",
                         {partes.join(QChar(31)), f.value(0)});
        }
    }
    // The thin project made from nothing: typed loads, its design at 40 ºC, its results and
    // summary, and the budget made from them.
    void hecho_vq() {
        for (const char* tabla : {"Presupuestos", "DatosSR_Local", "Cargas_Calculadas",
                                  "Cargas_Local", "Locales", "DatosProyecto"})
            bd::ejecutar(datos(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
        metodo = Metodo::tecleado;
        ASSERT_NO_FATAL_FAILURE(proyecto(Metodo::tecleado, QStringLiteral("PVQ")));
        bd::ejecutar(datos(), "UPDATE DatosProyecto SET temp_impulsion_proy = 40");
        ASSERT_NO_FATAL_FAILURE(cargas(Metodo::tecleado));
        ASSERT_EQ(aceptar_diseno_vq(datos(), proyecto_abierto(estado()), 40, true).rechazo, "");
        ASSERT_EQ(completar_resultados_vq(datos(), kNum, QStringLiteral("Casa")).rechazo, "");
        presupuesto_hecho_del_diseno(datos(), kNum);
        ASSERT_EQ(resumen_generado(datos(), kNum), DisenoResumido::velquora);
    }
    // Another user's typed loads handed on from its own working table.
    void otro_pasa_cargas_tecleadas() {
        EstadoAplicacion e = estado_del_otro();
        ASSERT_EQ(rellenar_tablatemporal_desde_manual(e), "");
    }

    std::function<bool()> escribir_plan;
    std::unique_ptr<prueba::VentanaPrincipal> principal =
        std::make_unique<prueba::VentanaPrincipal>();
    prueba::DialogosGuion guion;
};

// Room 1 is "P0 L1 Salón", room 2 "P0 L2 Dormitorio", designed on floor 0's collector.
TEST_F(CopiasTabla, EveryCopyByEveryUseAfterAnotherChange) {
    const auto sql = [](const char* s) {
        return [s = QString::fromUtf8(s)](const QString& cadena) { bd::ejecutar(cadena, s); };
    };
    const auto en_local = [this](std::function<void(Local&)> cambio) {
        return [this, cambio](const QString& cadena) {
            ASSERT_NO_FATAL_FAILURE(guardar_como_locales(cadena, id_de(2), cambio));
        };
    };
    const auto en_ventana = [this](std::function<void(frm_local*)> tecleado) {
        return [this, tecleado](const QString&) {
            ASSERT_NO_FATAL_FAILURE(en_ventana_de_locales(tecleado));
        };
    };
    const auto nombre_y_numero = [](Local& l) {
        l.local = 5;
        l.denominacion = QStringLiteral("Estar");
    };
    const auto planta = [](Local& l) { l.planta = 1; };
    // The summary and the budget made again stand; printed, the summary places and names
    // each circuit by its room as stored.
    const auto rehacer_resumen = [this] {
        ASSERT_NO_FATAL_FAILURE(resumen_y_presupuesto());
        EXPECT_EQ(resumen_generado(datos(), kNum), DisenoResumido::suelo_radiante);
        EXPECT_FALSE(presupuesto_de_diseno_anterior(datos(), kNum));
    };
    const auto al_mostrar_y_rehacer = [this, rehacer_resumen] {
        ASSERT_NO_FATAL_FAILURE(recalcular_al_mostrar(id_de(2)));
        rehacer_resumen();
    };
    const auto resumen = [this] { return resumen_impreso(); };
    const auto la_tabla = [this] {
        ASSERT_NO_FATAL_FAILURE(hecho(Metodo::tabulado, Forma::propuesta));
    };
    const auto ampliado = [this] {
        ASSERT_NO_FATAL_FAILURE(hecho(Metodo::ampliado, Forma::propuesta));
    };
    const auto planeado = [this, la_tabla](Forma f) {
        return [this, la_tabla, f] {
            la_tabla();
            ASSERT_NO_FATAL_FAILURE(planear(f));
        };
    };
    const auto plan = [this] { return escribir(); };

    const struct {
        const char* copia;
        const char* cambio;
        Quien quien;
        std::function<void()> hecho;                  // the project as it stood, and any plan
        std::function<void(const QString&)> cambiar;  // on that user's connection
        bool cae;                                     // the summary drops and the budget is marked
        std::function<QString()> usar;  // the step that uses the copy: what it refuses
        const char* nombra;             // contained in the refusal; empty: it goes on
        const char* guardado;           // SQL of what is stored of the value, after the step
        const char* guardado_es;
        std::function<void()> rehacer = {};  // the step that mends, then what it prints
        std::function<std::string()> imprimir = {};
        const char* impreso = "";
    } filas[] = {
        // A circuit's number and name follow the room in the statement that stores it.
        {"a circuit's number and name", "renumbered and renamed", Quien::otro_programa, la_tabla,
         en_local(nombre_y_numero), true, [this] { return rechazo_del_resumen(); }, "",
         "SELECT group_concat(DISTINCT local || ' ' || denominacion) FROM DatosSR_Local "
         "WHERE id_local = (SELECT id_local FROM Locales WHERE local = 5)",
         "5 Estar", rehacer_resumen, resumen, "1 | P0 Salón Estar"},
        {"a circuit's number and name", "renumbered and renamed", Quien::este_usuario, la_tabla,
         en_ventana([](frm_local* w) {
             teclear(w->txt_local, "5", w->txt_denominacion);
             teclear(w->txt_denominacion, "Estar", w->txt_planta);
         }),
         true, [this] { return rechazo_del_resumen(); }, "",
         "SELECT group_concat(DISTINCT local || ' ' || denominacion) FROM DatosSR_Local "
         "WHERE id_local = (SELECT id_local FROM Locales WHERE local = 5)",
         "5 Estar", rehacer_resumen, resumen, "1 | P0 Salón Estar"},
        // A circuit's floor is its collector's: compared, and recalculated on showing.
        {"a circuit's floor", "moved to floor 1", Quien::otro_programa, la_tabla, en_local(planta),
         true, [this] { return rechazo_del_resumen(); }, "P1 L2 Dormitorio: planta",
         "SELECT group_concat(DISTINCT planta) FROM DatosSR_Local", "0", al_mostrar_y_rehacer,
         resumen, "2 | P0 Salón | P1 Dormitorio"},
        {"a circuit's floor", "moved to floor 1", Quien::este_usuario, la_tabla,
         en_ventana([](frm_local* w) { teclear(w->txt_planta, "1", w->txt_denominacion); }), true,
         [this] { return rechazo_del_resumen(); }, "P1 L2 Dormitorio: planta",
         "SELECT group_concat(DISTINCT planta) FROM DatosSR_Local", "0", al_mostrar_y_rehacer,
         resumen, "2 | P0 Salón | P1 Dormitorio"},
        // A redesign's plan: the temperature and circuits it read, compared as it writes.
        {"a recalculation's temperature", "40 ºC stored", Quien::otro_programa,
         planeado(Forma::recalculo), sql("UPDATE DatosProyecto SET temp_impulsion_proy = 40"), true,
         plan, "temperatura de impulsión", "SELECT temp_impulsion_proy FROM DatosProyecto", "40"},
        {"a +1 K's temperature", "40 ºC stored", Quien::otro_programa, planeado(Forma::impulsion),
         sql("UPDATE DatosProyecto SET temp_impulsion_proy = 40"), true, plan,
         "temperatura de impulsión", "SELECT temp_impulsion_proy FROM DatosProyecto", "40"},
        {"a first proposal's temperature", "40 ºC stored", Quien::otro_programa,
         planeado(Forma::propuesta), sql("UPDATE DatosProyecto SET temp_impulsion_proy = 40"), true,
         plan, "temperatura de impulsión", "SELECT temp_impulsion_proy FROM DatosProyecto", "40"},
        {"a recalculation's circuits", "a circuit moved to collector 2", Quien::otro_programa,
         planeado(Forma::recalculo),
         sql("UPDATE DatosSR_Local SET n_colector = 2 WHERE local = 1 AND n_circuito = 1"), true,
         plan, "circuitos",
         "SELECT n_colector FROM DatosSR_Local WHERE local = 1 AND n_circuito = 1", "2"},
        {"a +1 K's circuits", "a circuit annulled", Quien::otro_programa,
         planeado(Forma::impulsion),
         sql("UPDATE DatosSR_Local SET anulado = 0 WHERE local = 1 AND n_circuito = 1"), true, plan,
         "circuitos", "SELECT anulado FROM DatosSR_Local WHERE local = 1 AND n_circuito = 1", "0"},
        {"a first proposal's circuits", "one more by \"Modificar circuitos\"", Quien::otro_programa,
         planeado(Forma::propuesta),
         [this](const QString&) { ASSERT_NO_FATAL_FAILURE(otro_modifica_circuitos()); }, true, plan,
         "circuitos", "SELECT COUNT(*) FROM DatosSR_Local WHERE local = 1", "4"},
        {"a recalculation's temperature and circuits", "nothing changed meanwhile",
         Quien::otro_programa, planeado(Forma::recalculo), [](const QString&) {}, false, plan, "",
         "SELECT temp_impulsion_proy FROM DatosProyecto", "45"},
        // This user's working loads table: compared with the rooms and loads as stored.
        {"the working loads table, by the loads summary", "a larger Salón computed",
         Quien::otro_programa, la_tabla,
         [this](const QString& cadena) {
             bd::ejecutar(cadena, "UPDATE Locales SET superficie = 24 WHERE local = 1");
             ASSERT_NO_FATAL_FAILURE(otro_calcula_cargas());
         },
         true,
         [this] {
             return motivo_cargas_de_pantalla(datos(), kNum, QStringLiteral("ver informes"));
         },
         "P0 L1 Salón", "SELECT superficie FROM Locales WHERE local = 1", "24",
         [this] { ASSERT_NO_FATAL_FAILURE(cargas(Metodo::tabulado)); },
         [this] { return cargas_impresas(); }, "Salón|Dormitorio|24,00|12,00"},
        {"the working loads table, by the thin design", "a larger Salón at the same load",
         Quien::otro_programa, [this] { ASSERT_NO_FATAL_FAILURE(hecho_vq()); },
         [this](const QString& cadena) {
             bd::ejecutar(cadena, "UPDATE Locales SET superficie = 21 WHERE local = 1");
             ASSERT_NO_FATAL_FAILURE(otro_pasa_cargas_tecleadas());
         },
         true,
         [this] {
             return aceptar_impulsion_propuesta_vq(datos(), proyecto_abierto(estado()), 40, true)
                 .rechazo;
         },
         "P0 L1 Salón", "SELECT superficie FROM Locales WHERE local = 1", "21"},
        {"the working loads table, by the thin results", "a larger load and the thin redesign",
         Quien::otro_programa, [this] { ASSERT_NO_FATAL_FAILURE(hecho_vq()); },
         [this](const QString& cadena) {
             bd::ejecutar(cadena, "UPDATE Locales SET w_manual = 2000 WHERE local = 1");
             ASSERT_NO_FATAL_FAILURE(otro_pasa_cargas_tecleadas());
             aceptar_diseno_vq(cadena, proyecto_abierto(estado_del_otro()), 40, false);
         },
         true,
         [this] { return completar_resultados_vq(datos(), kNum, QStringLiteral("Casa")).rechazo; },
         "Otro usuario ha cambiado el diseño Velquora",
         "SELECT w_manual FROM Locales WHERE local = 1", "2000"},
        // A stamp of an earlier build, compared with what its computation recorded.
        {"an earlier build's loads stamp", "LISA 30 chosen", Quien::otro_programa,
         [this, ampliado] {
             ampliado();
             sellar_como_antes();
         },
         sql("UPDATE DatosProyecto SET tipo_placa = 'ZORV PLACA LISA 30'"), true,
         [this] { return aviso_cargas(); }, "del proyecto: placa aislante",
         "SELECT tipo_placa FROM DatosProyecto", "ZORV PLACA LISA 30"},
    };
    for (const auto& f : filas) {
        SCOPED_TRACE(f.cambio);
        SCOPED_TRACE(f.quien == Quien::otro_programa ? "another program" : "this user");
        SCOPED_TRACE(f.copia);
        ASSERT_NO_FATAL_FAILURE(f.hecho());
        ASSERT_NO_FATAL_FAILURE(f.cambiar(f.quien == Quien::otro_programa ? otro : datos()));
        const std::string tras_el_cambio = resultados();
        // Marked exactly when the design the summary and the budget were made from changed.
        EXPECT_EQ(resumen_generado(datos(), kNum).has_value(), !f.cae);
        EXPECT_EQ(presupuesto_de_diseno_anterior(datos(), kNum), f.cae);
        const QString nombrado = f.usar();
        if (*f.nombra == '\0') {
            EXPECT_EQ(nombrado, "");
        } else {
            EXPECT_TRUE(nombrado.contains(QString::fromUtf8(f.nombra))) << nombrado.toStdString();
            // Refused: nothing is written from the copy.
            EXPECT_EQ(resultados(), tras_el_cambio);
        }
        EXPECT_EQ(bd::valor(datos(), QString::fromUtf8(f.guardado)).toString().toStdString(),
                  f.guardado_es);
        EXPECT_EQ(copias_distintas(), "");
        if (f.rehacer) {
            ASSERT_NO_FATAL_FAILURE(f.rehacer());
            EXPECT_EQ(f.imprimir(), f.impreso);
        }
    }
}

// A window's values of the project's row, read when it opened, on the house with its summary
// and budget made: another program changes one while the window is open; the window's save
// stores nothing it only read, refuses naming what changed when its user changed something,
// and the summary and the budget are marked by the other user's change alone.
class CopiasVentanas : public CopiasTabla {
  protected:
    // The floor type of the extended loads' rooms.
    QString suelo() {
        return bd::valor(datos(), "SELECT tipo_suelo FROM Cargas_Local LIMIT 1").toString();
    }
};

TEST_F(CopiasVentanas, AWindowsValuesReadAtOpening) {
    const struct {
        const char* ventana;
        Metodo metodo;
        std::function<QWidget*()> abrir;
        const char* cambio;  // the other program's, while the window is open
        std::function<void(QWidget*)> guardar;
        const char* nombra;  // contained in the refusal; empty: nothing shown
        const char* guardado;
        const char* guardado_es;
        bool cae;
    } filas[] = {
        {"the extended loads' board, left by \"Paso Anterior\"", Metodo::ampliado,
         [] { return abrir_frm_cargas(); },
         "UPDATE DatosProyecto SET tipo_placa = 'ZORV PLACA LISA 44'",
         [](QWidget* w) { static_cast<frm_cargas*>(w)->cmd_anterior->click(); }, "",
         "SELECT tipo_placa FROM DatosProyecto", "ZORV PLACA LISA 44", true},
        {"the extended loads' board, another chosen", Metodo::ampliado,
         [] { return abrir_frm_cargas(); },
         "UPDATE DatosProyecto SET tipo_placa = 'ZORV PLACA LISA 44'",
         [](QWidget* w) {
             auto* c = static_cast<frm_cargas*>(w);
             c->cmd_suelotecho->click();
             QComboBox* placa = c->panel_suelotecho->cmb_placa;
             const int i = placa->findText(QStringLiteral("ZORV PLACA LISA 30"));
             ASSERT_GE(i, 0);
             placa->setCurrentIndex(i);
             Q_EMIT placa->activated(i);
         },
         ": placa aislante.", "SELECT tipo_placa FROM DatosProyecto", "ZORV PLACA LISA 44", true},
        {"the pipe and board, moved on", Metodo::tabulado,
         [] { return abrir_frm_tipotubo() ? frm_tipotubo_abierta() : nullptr; },
         "UPDATE DatosProyecto SET tipo_placa = 'ZORV PLACA LISA 30'",
         [](QWidget* w) { static_cast<frm_tipotubo*>(w)->cmd_sgte->click(); }, ": placa aislante.",
         "SELECT tipo_tubo_proy || ' + ' || tipo_placa FROM DatosProyecto",
         "Tubo ZORV PE-Xc 16mm. + ZORV PLACA LISA 30", true},
        {"the tabulated answers, another orientation", Metodo::tabulado,
         [] { return abrir_frm_cargastabulado(); }, "UPDATE DatosProyecto SET acristalada = 1",
         [](QWidget* w) {
             auto* t = static_cast<frm_cargastabulado*>(w);
             t->opt3[0]->click();
             t->cmd_atras->click();
         },
         ": superficie acristalada.",
         "SELECT aislada || '/' || acristalada || '/' || orientacion FROM DatosProyecto", "0/1/4",
         true},
        {"the pipe roll, moved on", Metodo::tabulado,
         [] { return abrir_frm_tipo_rollo_tubo() ? frm_tipo_rollo_tubo_abierta() : nullptr; },
         "UPDATE DatosProyecto SET tipo_rollo_tubo = 600",
         [](QWidget* w) { static_cast<frm_tipo_rollo_tubo*>(w)->cmd_sgte->click(); },
         ": rollo de tubo.", "SELECT tipo_rollo_tubo FROM DatosProyecto", "600", true},
        {"the budget note, another put in", Metodo::tabulado,
         [this] {
             crear_nota_presupuesto(datos(), QStringLiteral("Primera"));
             return abrir_frm_notaspresup();
         },
         "UPDATE DatosProyecto SET nota_presup1 = 'Nota del otro'",
         [](QWidget* w) {
             auto* n = static_cast<frm_notaspresup*>(w);
             n->cmd_anadir->click();
             n->cmd_aceptar->click();
         },
         ": nota del presupuesto.", "SELECT nota_presup1 FROM DatosProyecto", "Nota del otro",
         false},
        // The editor reads the row when the type is picked for "Modificar".
        {"a U-value catalogue's row, another K typed", Metodo::ampliado,
         [this] {
             frm_k_coeficientes* w = mostrar_frm_k(CatalogoK::suelos);
             if (w) {
                 prueba::elegir(w, suelo());
                 w->cmd_modificar->click();
             }
             return w;
         },
         "UPDATE k_Suelos SET k = 2.5 WHERE tipo_suelo = "
         "(SELECT tipo_suelo FROM Cargas_Local LIMIT 1)",
         [](QWidget* w) {
             auto* k = static_cast<frm_k_coeficientes*>(w);
             k->txt_k->clear();
             QTest::keyClicks(k->txt_k, "1,5");
             k->cmd_modificar->click();
         },
         "Otro usuario ha modificado estos datos",
         "SELECT k FROM k_Suelos WHERE tipo_suelo = (SELECT tipo_suelo FROM Cargas_Local LIMIT 1)",
         "2.5", true},
    };
    for (const auto& f : filas) {
        SCOPED_TRACE(f.ventana);
        ASSERT_NO_FATAL_FAILURE(hecho(f.metodo, Forma::propuesta));
        QWidget* w = f.abrir();
        ASSERT_TRUE(w);
        bd::ejecutar(otro, QString::fromUtf8(f.cambio));
        const std::string tras_el_cambio = resultados();
        guion.olvidar();
        if (*f.nombra != '\0') guion.espera_mensaje();
        ASSERT_NO_FATAL_FAILURE(f.guardar(w));
        if (*f.nombra == '\0') {
            EXPECT_TRUE(guion.mostradas().empty());
        } else {
            EXPECT_EQ(guion.mostradas().size(), 1u);
            EXPECT_TRUE(!guion.mostradas().empty() &&
                        guion.ultima().texto.contains(QString::fromUtf8(f.nombra)));
            guion.descartar_cola();
        }
        EXPECT_EQ(bd::valor(datos(), QString::fromUtf8(f.guardado)).toString().toStdString(),
                  f.guardado_es);
        EXPECT_EQ(resultados(), tras_el_cambio);
        EXPECT_EQ(resumen_generado(datos(), kNum).has_value(), !f.cae);
        EXPECT_EQ(presupuesto_de_diseno_anterior(datos(), kNum), f.cae);
        cerrar_ventanas();
    }
}

}  // namespace
}  // namespace calvidro
