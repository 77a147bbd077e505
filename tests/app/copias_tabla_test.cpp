// Every copy the program keeps of a stored value (a circuit's floor, number and name; this
// user's working loads table; a window's value read at opening; a redesign's plan; a loads
// stamp an earlier build wrote), changed underneath it by another program on the same file
// (a circuit's room also by this user's rooms window): the step that uses the copy refuses
// naming what changed or goes on with the stored value; nothing is written from the copy;
// the summary and the budget are marked exactly when the design they were made from changed;
// what is printed afterwards is the project as stored.

#include <QStringList>

#include "data/tablas_proyecto.h"
#include "support/casa_dos_usuarios.h"

namespace calvidro {
namespace {

using namespace prueba;

enum class Quien { otro_programa, este_usuario };

class CopiasTabla : public HechoConTabla {
  protected:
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
    // The other user's "Modificar circuitos" on room 1: one circuit more.
    void otro_modifica_circuitos() {
        EstadoAplicacion del_otro = estado();
        del_otro.cadena_conexion_datos = otro;
        ASSERT_EQ(rellenar_tablatemporal_desde_tabulado(del_otro, respuestas_guardadas(otro, kNum)),
                  "");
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
        EstadoAplicacion del_otro = estado();
        del_otro.cadena_conexion_datos = otro;
        ASSERT_EQ(rellenar_tablatemporal_desde_manual(del_otro), "");
    }

    std::function<bool()> escribir_plan;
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
    const auto nombre_y_numero = [](Local& l) {
        l.local = 5;
        l.denominacion = QStringLiteral("Estar");
    };
    const auto planta = [](Local& l) { l.planta = 1; };
    const auto rehacer_resumen = [this] { ASSERT_NO_FATAL_FAILURE(resumen_y_presupuesto()); };
    const auto al_mostrar_y_rehacer = [this] {
        ASSERT_NO_FATAL_FAILURE(recalcular_al_mostrar(id_de(2)));
        ASSERT_NO_FATAL_FAILURE(resumen_y_presupuesto());
    };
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
        std::function<void()> rehacer = {};  // the step that mends, then the summary printed
        const char* impreso = "";
    } filas[] = {
        // A circuit's number and name follow the room in the statement that stores it.
        {"a circuit's number and name", "renumbered and renamed", Quien::otro_programa, la_tabla,
         en_local(nombre_y_numero), true, [this] { return rechazo_del_resumen(); }, "",
         "SELECT group_concat(DISTINCT local || ' ' || denominacion) FROM DatosSR_Local "
         "WHERE id_local = (SELECT id_local FROM Locales WHERE local = 5)",
         "5 Estar", rehacer_resumen, "1 | P0 Salón Estar"},
        {"a circuit's number and name", "renumbered and renamed", Quien::este_usuario, la_tabla,
         en_local(nombre_y_numero), true, [this] { return rechazo_del_resumen(); }, "",
         "SELECT group_concat(DISTINCT local || ' ' || denominacion) FROM DatosSR_Local "
         "WHERE id_local = (SELECT id_local FROM Locales WHERE local = 5)",
         "5 Estar", rehacer_resumen, "1 | P0 Salón Estar"},
        // A circuit's floor is its collector's: compared, and recalculated on showing.
        {"a circuit's floor", "moved to floor 1", Quien::otro_programa, la_tabla, en_local(planta),
         true, [this] { return rechazo_del_resumen(); }, "P1 L2 Dormitorio: planta",
         "SELECT group_concat(DISTINCT planta) FROM DatosSR_Local", "0", al_mostrar_y_rehacer,
         "2 | P0 Salón | P1 Dormitorio"},
        {"a circuit's floor", "moved to floor 1", Quien::este_usuario, la_tabla, en_local(planta),
         true, [this] { return rechazo_del_resumen(); }, "P1 L2 Dormitorio: planta",
         "SELECT group_concat(DISTINCT planta) FROM DatosSR_Local", "0", al_mostrar_y_rehacer,
         "2 | P0 Salón | P1 Dormitorio"},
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
        // A window's value read at opening: the extended loads' board.
        {"the extended loads window's board", "LISA 44 chosen", Quien::otro_programa, ampliado,
         sql("UPDATE DatosProyecto SET tipo_placa = 'ZORV PLACA LISA 44'"), true,
         [this] {
             try {
                 guardar_datos_proyecto(datos(), kNum,
                                        {{"tipo_placa", "placa aislante", kPlaca,
                                          QStringLiteral("ZORV PLACA LISA 30")}});
             } catch (const ErrorProyectoCambiado& e) {
                 return e.aviso();
             }
             return QString();
         },
         "placa aislante", "SELECT tipo_placa FROM DatosProyecto", "ZORV PLACA LISA 44"},
        // This user's working loads table: compared with the rooms and loads as stored.
        {"the working loads table, by the loads summary", "a larger Salón computed",
         Quien::otro_programa, la_tabla,
         [this](const QString& cadena) {
             bd::ejecutar(cadena, "UPDATE Locales SET superficie = 24 WHERE local = 1");
             EstadoAplicacion del_otro = estado();
             del_otro.cadena_conexion_datos = cadena;
             ASSERT_EQ(rellenar_tablatemporal_desde_tabulado(del_otro,
                                                             respuestas_guardadas(cadena, kNum)),
                       "");
         },
         true,
         [this] {
             return motivo_cargas_de_pantalla(datos(), kNum, QStringLiteral("ver informes"));
         },
         "P0 L1 Salón", "SELECT superficie FROM Locales WHERE local = 1", "24"},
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
        // A stamp of an earlier build, compared with what its computation recorded.
        {"an earlier build's loads stamp", "LISA 30 chosen", Quien::otro_programa,
         [this, ampliado] {
             ampliado();
             sellar_como_antes();
         },
         sql("UPDATE DatosProyecto SET tipo_placa = 'ZORV PLACA LISA 30'"), true,
         [this] { return aviso_cargas(); }, "placa aislante",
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
        EXPECT_EQ(bd::valor(datos(), QString::fromUtf8(f.guardado)).toString(),
                  QString::fromUtf8(f.guardado_es));
        EXPECT_EQ(copias_distintas(), "");
        if (f.rehacer) {
            ASSERT_NO_FATAL_FAILURE(f.rehacer());
            EXPECT_EQ(resumen_impreso(), f.impreso);
            EXPECT_EQ(resumen_generado(datos(), kNum), DisenoResumido::suelo_radiante);
            EXPECT_FALSE(presupuesto_de_diseno_anterior(datos(), kNum));
        }
    }
}

}  // namespace
}  // namespace calvidro
