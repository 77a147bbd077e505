#pragma once
// The house of the acceptance tables: a project with two rooms made from nothing (loads by
// each method, circuits by every way of designing them, the summary and the budget), and
// another program on the same file (another user) to change what they read.

#include <gtest/gtest.h>

#include <QSqlRecord>
#include <QTemporaryDir>
#include <functional>

#include "budget/medicion.h"
#include "data/bd.h"
#include "data/estado.h"
#include "data/hecho_con/cargas.h"
#include "data/hecho_con/circuitos.h"
#include "data/hecho_con/diseno_vq.h"
#include "data/hecho_con/presupuesto.h"
#include "data/hecho_con/resumen.h"
#include "floor_design/circuitos_bd.h"
#include "floor_design/impulsion.h"
#include "floor_design/pantalla_diseno.h"
#include "floor_design/recalculo.h"
#include "floor_design/recalculo_desfasado.h"
#include "loads/ampliado.h"
#include "loads/cargas_local.h"
#include "loads/locales.h"
#include "loads/manual.h"
#include "loads/tabulado.h"
#include "loads/temporal.h"
#include "reports/maquetacion.h"
#include "summary/generar_resumen.h"
#include "summary/informe_resumen_circuitos.h"
#include "summary/tablas_resumen.h"
#include "support/entorno.h"
#include "support/otra_instancia.h"
#include "thin_floor/disenovq.h"
#include "thin_floor/resultadosvq.h"

namespace calvidro::prueba {

const QString kNum = QStringLiteral("P-1");
const QString kTubo = QStringLiteral("Tubo ZORV PE-Xc 16mm.");
const QString kPlaca = QStringLiteral("ZORV PLACA LISA 25");

enum class Metodo { tabulado = 1, ampliado = 2, tecleado = 3 };
enum class Forma { propuesta, recalculo, impulsion, modificar };

inline const char* nombre(Metodo m) {
    switch (m) {
        case Metodo::tabulado:
            return "tabulated loads";
        case Metodo::ampliado:
            return "extended loads";
        case Metodo::tecleado:
            return "typed loads";
    }
    return "";
}
inline const char* nombre(Forma f) {
    switch (f) {
        case Forma::propuesta:
            return "first proposal";
        case Forma::recalculo:
            return "recalculation";
        case Forma::impulsion:
            return "+1 K";
        case Forma::modificar:
            return "Modificar circuitos";
    }
    return "";
}

// A take-off that asks nothing: every question keeps the value offered.
class SinPreguntas : public Avisos {
  public:
    void advertencia(const QString&, const QString&) override {}
    std::optional<QString> entrada(const QString&, const QString&,
                                   const QString& valor_inicial) override {
        return valor_inicial;
    }
};

// The methods an input belongs to.
constexpr int kTab = 1, kAmp = 2, kTec = 4, kTodos = kTab | kAmp | kTec;
inline int bit(Metodo m) {
    return m == Metodo::tabulado ? kTab : m == Metodo::ampliado ? kAmp : kTec;
}

// One input changed by the other program and put back.
struct Entrada {
    const char* que;
    int metodos;          // the methods whose project it is tried on
    const char* cambio;   // SQL of the other program
    const char* vuelta;   // SQL that puts it back
    const char* cargas;   // what the loads' refusal names; empty: the loads stand
    const char* locales;  // the rooms whose circuits are out of date; empty: none
    // Another load computation's result is stored: the loads report refuses though the
    // loads' stamp stands, and the change is itself a result.
    bool otra_carga = false;
    // The circuits' copy of the room's number or name follows it: the summary printed the
    // old one and is made again, and the budget with it.
    bool copia = false;
};

// The house: two rooms on floor 0, designed at 45 ºC with PE-Xc 16 on a 25 mm board, in
// Madrid; the other program is another user on the same file.
class HechoConTabla : public ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        ASSERT_TRUE(otro_usuario.isValid());
        otro = otra_instancia(datos(), otro_usuario.path());
    }
    void TearDown() override {
        bd::cerrar_conexion(otro);
        ConBaseDeDatos::TearDown();
    }

    void proyecto(Metodo m, const QString& tipo = QStringLiteral("PSR")) {
        bd::ejecutar(datos(),
                     "INSERT INTO DatosProyecto (num_proyecto, referencia, tipoproyecto, "
                     "situacion, tipo_calculo_cargas, aislada, acristalada, orientacion, "
                     "tipo_tubo_proy, tipo_placa, temp_impulsion_proy, tipo_rollo_tubo) "
                     "VALUES (?, 'Casa', ?, 'Madrid', ?, 0, 0, 4, ?, ?, 45, 200)",
                     {kNum, tipo, static_cast<int>(m), kTubo, kPlaca});
        EstadoAplicacion& e = estado();
        e.num_proyecto_actual = kNum;
        e.referencia_proyecto = QStringLiteral("Casa");
        e.ciudad_proyecto = QStringLiteral("Madrid");
        e.tubo_proyecto = kTubo;
        e.placa_proyecto = kPlaca;
        e.temp_impulsion_proyecto = 45;
        e.longitud_rollo = 200;
        e.temp_local_inferior_defecto = 10;
        bd::ejecutar(datos(),
                     "UPDATE DatosClimatologicos SET temp_invierno = -2.2, w = 89 "
                     "WHERE ciudad = 'Madrid'");
        local(datos(), QStringLiteral("Salón"), QStringLiteral("Salón"), 20, 1);
        local(datos(), QStringLiteral("Dormitorio"), QStringLiteral("Dormitorio"), 12, 2);
        bd::ejecutar(datos(),
                     "UPDATE Locales SET d_a_colector = 5, w_manual = 60 * superficie, "
                     "paso_vq = 7.5 WHERE num_proyecto = ?",
                     {kNum});
    }
    // Room `numero` of floor 0, stored as the rooms window stores it.
    static void local(const QString& cadena, const QString& denominacion, const QString& tipo,
                      double superficie, long long numero) {
        Local l = nuevo_local(cadena, kNum, 0, std::nullopt, tipo);
        if (l.id_local == 0) l.id_local = siguiente_id_local(cadena);
        l.local = numero;
        l.denominacion = denominacion;
        l.superficie = superficie;
        l.sup_muebles = 0;
        l.temp_interior = 20;
        l.pavimento = QStringLiteral("Parquet 20mm");
        l.r_pavimento = 0.1;
        ASSERT_EQ(guardar_local(cadena, l), "");
    }

    void cargas(Metodo m) {
        EstadoAplicacion& e = estado();
        QString motivo;
        switch (m) {
            case Metodo::tabulado:
                motivo =
                    rellenar_tablatemporal_desde_tabulado(e, respuestas_guardadas(datos(), kNum));
                break;
            case Metodo::ampliado:
                motivo = calcular_cargas_ampliado(e, primeros_tipos(datos()));
                break;
            case Metodo::tecleado:
                motivo = rellenar_tablatemporal_desde_manual(e);
                break;
        }
        ASSERT_EQ(motivo, "");
        ASSERT_FALSE(hay_cargas_desfasadas(datos(), kNum));
    }

    std::vector<long long> locales() {
        std::vector<long long> r;
        for (const QSqlRecord& f : bd::filas(datos(),
                                             "SELECT id_local FROM Locales WHERE num_proyecto = ? "
                                             "ORDER BY id_local",
                                             {kNum}))
            r.push_back(f.value(0).toLongLong());
        return r;
    }
    Calculo<ProyectoDiseno> proyecto_diseno(int temp) {
        return leer_proyecto_diseno(datos(), kTubo, kPlaca, temp, 10, kNum);
    }
    void disenar(Forma f) {
        for (long long id : locales()) {
            SCOPED_TRACE(id);
            const std::optional<LocalDiseno> l = leer_local_diseno(datos(), id);
            ASSERT_TRUE(l);
            const Calculo<ProyectoDiseno> p = proyecto_diseno(45);
            ASSERT_TRUE(p);
            ASSERT_TRUE(disenar_y_guardar_local(
                datos(), *l, *p, encargo_propuesta(leer_distancia_local(datos(), id))));
            // A redesign reads the room, its circuits and the temperature as the first left them.
            const std::optional<LocalDiseno> tras = leer_local_diseno(datos(), id);
            if (f == Forma::recalculo) {
                const Calculo<PlanRecalculo> plan = planear_recalculo(
                    *tras, *p, leer_entrada_recalculo(datos(), id, kPlaca, false));
                ASSERT_TRUE(plan);
                ASSERT_TRUE(guardar_recalculo(datos(), id, *plan));
            } else if (f == Forma::impulsion) {
                const double paso =
                    bd::valor(datos(), "SELECT va FROM DatosSR_Local WHERE id_local = ? LIMIT 1",
                              {id})
                        .toDouble();
                const Calculo<PlanRecalculo> plan =
                    planear_a_impulsion(datos(), *tras, *proyecto_diseno(46), false, paso);
                ASSERT_TRUE(plan);
                ASSERT_TRUE(guardar_recalculo(datos(), id, *plan));
            } else if (f == Forma::modificar) {
                const auto n = static_cast<int16_t>(
                    bd::valor(datos(), "SELECT COUNT(*) FROM DatosSR_Local WHERE id_local = ?",
                              {id})
                        .toInt());
                PeticionRecalculo pr;
                pr.id_local = static_cast<int32_t>(id);
                pr.n_circuitos_actual = n;
                pr.valores = {20, n, 5, 1, 5};
                ASSERT_TRUE(recalcular_local(estado(), pr));
            }
        }
        if (f == Forma::impulsion) estado().temp_impulsion_proyecto = 46;
        ASSERT_FALSE(hay_locales_desfasados(datos(), kNum))
            << nombrar_locales(locales_desfasados(datos(), kNum)).toStdString();
    }

    // The summary as "Resumen de circuitos" makes it, then the budget from it.
    void resumen_y_presupuesto() {
        EstadoAplicacion& e = estado();
        const ResultadoResumen r = generar_resumen_y_rollos(e);
        ASSERT_FALSE(r.sin_circuitos);
        poner_cantidades(e, r);
        marcar_resumen_generado(datos(), kNum, DisenoResumido::suelo_radiante, r.huella);
        presupuestar();
    }
    void presupuestar() {
        SinPreguntas avisos;
        ASSERT_TRUE(calcular_materiales_nuevos(datos(), materiales(), kNum,
                                               datos_medicion(estado()), avisos, true)
                        .calculado);
        ASSERT_FALSE(presupuesto_de_diseno_anterior(datos(), kNum));
    }

    // The project made again from nothing: loads by m, circuits by f, the summary and the
    // budget; antes runs once the rooms are stored.
    void hecho(Metodo m, Forma f, const std::function<void()>& antes = {}) {
        metodo = m;
        for (const char* tabla : {"Presupuestos", "DatosSR_Local", "Cargas_Calculadas",
                                  "Cargas_Local", "Locales", "DatosProyecto"})
            bd::ejecutar(datos(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
        bd::ejecutar(datos(), "UPDATE Datospordefecto SET tlocalcont_pd = 10");
        ASSERT_NO_FATAL_FAILURE(proyecto(m));
        if (antes) antes();
        ASSERT_NO_FATAL_FAILURE(cargas(m));
        ASSERT_NO_FATAL_FAILURE(disenar(f));
        ASSERT_NO_FATAL_FAILURE(resumen_y_presupuesto());
        nada_desfasado();
    }
    long long id_de(int local) {
        return bd::valor(datos(), "SELECT id_local FROM Locales WHERE local = ?", {local})
            .toLongLong();
    }

    // Every result as stored: the loads, the circuits, the summary mark and the budget.
    std::string resultados() {
        QStringList r;
        for (const char* sql :
             {"SELECT group_concat(id_local || ':' || w_carga, ' ') FROM Locales "
              "WHERE w_carga IS NOT NULL",
              "SELECT group_concat(id_local || '=' || de, ' ') FROM Cargas_Calculadas",
              "SELECT group_concat(id_circuito || ' ' || id_local || ' ' || va || ' ' || "
              "l_circuito || ' ' || quote(temp_impulsion), ' ') FROM DatosSR_Local",
              "SELECT group_concat(pos || ' ' || quote(cantidad), ' ') FROM Presupuestos"})
            r << bd::valor(datos(), QString::fromLatin1(sql)).toString();
        return r.join('\n').toStdString();
    }

    QString aviso_cargas() {
        return mensaje_cargas_desfasadas(cargas_desfasadas(datos(), kNum),
                                         QStringLiteral("continuar"));
    }
    // Typed loads are mended by handing them on again, not by computing them.
    QString rechazo_cargas(const QString& nombrado) const {
        return QStringLiteral(
                   "Las cargas térmicas no corresponden a los datos actuales (%1).\n%2 "
                   "antes de continuar.")
            .arg(nombrado,
                 metodo == Metodo::tecleado
                     ? QStringLiteral("Vuelva a las cargas térmicas del proyecto (modo manual), "
                                      "revíselas y pulse «Siguiente»")
                     : QStringLiteral("Vuelva al cálculo de cargas del proyecto y calcúlelas "
                                      "de nuevo"));
    }

    // Nothing is out of date: the loads and circuits stand, and so do the summary and the
    // budget made from them.
    void nada_desfasado() {
        EXPECT_EQ(aviso_cargas(), "");
        EXPECT_EQ(nombrar_locales(locales_desfasados(datos(), kNum)), "");
        EXPECT_EQ(resumen_generado(datos(), kNum), DisenoResumido::suelo_radiante);
        EXPECT_FALSE(presupuesto_de_diseno_anterior(datos(), kNum));
    }

    // The input changed by the other program: named, dropped and marked as the row says,
    // with no result rewritten; put back, nothing is out of date.
    void probar(const Entrada& c) {
        const std::string antes = resultados();
        bd::ejecutar(otro, QString::fromUtf8(c.cambio));
        const QString cargas = QString::fromUtf8(c.cargas);
        EXPECT_EQ(aviso_cargas(), cargas.isEmpty() ? QString() : rechazo_cargas(cargas));
        EXPECT_EQ(nombrar_locales(locales_desfasados(datos(), kNum)), QString::fromUtf8(c.locales));
        // The loads report refuses as the loads do.
        EXPECT_EQ(motivo_cargas_de_pantalla(datos(), kNum, QStringLiteral("continuar")).isEmpty(),
                  cargas.isEmpty() && !c.otra_carga);
        // No circuit names its room otherwise than the room as stored.
        EXPECT_EQ(copias_distintas(), "");
        // Whatever outdates the loads or the circuits drops the summary and marks the budget.
        const bool cae = !cargas.isEmpty() || *c.locales != '\0' || c.copia;
        EXPECT_EQ(resumen_generado(datos(), kNum).has_value(), !cae);
        EXPECT_EQ(presupuesto_de_diseno_anterior(datos(), kNum), cae);
        if (!c.otra_carga) {
            EXPECT_EQ(resultados(), antes);
        }
        bd::ejecutar(otro, QString::fromUtf8(c.vuelta));
        EXPECT_EQ(copias_distintas(), "");
        if (c.copia) {
            ASSERT_NO_FATAL_FAILURE(resumen_y_presupuesto());
        }
        nada_desfasado();
        EXPECT_EQ(resultados(), antes);
    }
    // The circuits whose number or name (but the emission mark "()") is not their room's as
    // stored.
    QString copias_distintas() {
        return bd::valor(datos(),
                         "SELECT group_concat(c.id_circuito || ' ' || c.local || ' ' || "
                         "c.denominacion, ', ') FROM DatosSR_Local c JOIN Locales l "
                         "ON l.id_local = c.id_local WHERE c.local IS NOT l.local "
                         "OR (c.denominacion IS NOT l.denominacion "
                         "AND c.denominacion IS NOT l.denominacion || '()')")
            .toString();
    }

    // The summary as printed: "Total colectores", then each collector's page as its floor
    // and the rooms on it.
    std::string resumen_impreso() {
        const EstadoAplicacion& e = estado();
        informes::Informe inf = informe_resumen_circuitos();
        rellenar_resumen_circuitos(
            inf, leer_cabecera_resumen(datos(), kNum, e.referencia_proyecto, e.cliente_proyecto,
                                       e.ciudad_proyecto, kTubo, kPlaca));
        const informes::Documento d = informes::maquetar(inf, datos_resumen_circuitos(datos()));
        QStringList r;
        if (!d.paginas.empty()) r << d.paginas.front().texto(QStringLiteral("lbl_totalcolectores"));
        for (const informes::Pagina& p : d.paginas) {
            QStringList locales;
            for (const char* n : {"Salón", "Dormitorio", "Habitación", "Estar"})
                if (p.textos().contains(QString::fromUtf8(n))) locales << QString::fromUtf8(n);
            if (!locales.isEmpty())
                r << QStringLiteral("P%1 %2").arg(p.texto(QStringLiteral("txtplanta")),
                                                  locales.join(' '));
        }
        return r.join(QStringLiteral(" | ")).toStdString();
    }
    // A room changed and stored as the rooms window stores it, over the row as it read it.
    static void guardar_como_locales(const QString& quien, long long id,
                                     const std::function<void(Local&)>& cambio) {
        const std::optional<QSqlRecord> leida =
            bd::primera_fila(quien, "SELECT * FROM Locales WHERE id_local = ?", {id});
        ASSERT_TRUE(leida);
        std::optional<Local> l = leer_local(quien, id);
        ASSERT_TRUE(l);
        cambio(*l);
        ASSERT_EQ(guardar_local(quien, *l, [&](const QString& c) { return leida->value(c); }), "");
    }

    QTemporaryDir otro_usuario;
    QString otro;
    Metodo metodo = Metodo::tabulado;
};

}  // namespace calvidro::prueba
