// The thin design's steps on a project another program changes on the same file: each step
// reads the rooms and loads as stored, or refuses, never this user's working loads table.

#include <gtest/gtest.h>

#include <QSqlRecord>
#include <QStringList>

#include <functional>

#include "data/bd.h"
#include "data/estado.h"
#include "data/hecho_con/diseno_vq.h"
#include "data/hecho_con/presupuesto.h"
#include "data/hecho_con/resumen.h"
#include "loads/manual.h"
#include "loads/temporal.h"
#include "support/proyecto_vq.h"
#include "thin_floor/disenovq.h"
#include "thin_floor/resultadosvq.h"

namespace calvidro {
namespace {

// The typed project, its loads computed by both users.
class OtroUsuarioVq : public prueba::ProyectoVqDosUsuarios {
  protected:
    // The working rows of a user: "room: W load, W emitted, W short" each.
    static QStringList filas(const QString& cadena) {
        QStringList r;
        for (const QSqlRecord& f :
             bd::filas(cadena, "SELECT denom, w_proy_circuito, w_max_circuito, w_rest FROM "
                               "Temporal_DatosSR_Local ORDER BY orden"))
            r << QString("%1: %2 %3 %4")
                     .arg(f.value(0).toString(), f.value(1).toString(), f.value(2).toString(),
                          f.value(3).toString());
        return r;
    }
};

// Another user types a larger load and designs again keeping the counts: the stored design
// leaves the Salón short. This user's results, shown again from the stored design, show
// that shortfall and tell it; the summary is then made from those rows.
TEST_F(OtroUsuarioVq, TheResultsShownFromTheStoredDesignCarryItsLoadsAndDeficit) {
    const ImpulsionesVq i = calcular_impulsiones_vq(datos(), "P-1");
    ASSERT_TRUE(i.proyecto);
    aceptar_diseno_vq(datos(), proyecto_abierto(estado()), *i.proyecto, true);
    estado().temp_impulsion_proyecto = static_cast<int16_t>(*i.proyecto);

    bd::ejecutar(otra, "UPDATE Locales SET w_manual = 2000 WHERE id_local = 1");
    ASSERT_EQ(rellenar_tablatemporal_desde_manual(del_otro), "");
    const ResultadoDisenoVq suyo =
        aceptar_diseno_vq(otra, proyecto_abierto(del_otro), *i.proyecto, false);
    ASSERT_EQ(suyo.con_deficit.size(), 1);
    ASSERT_TRUE(suyo.con_deficit[0].startsWith("Planta 0, local 1 (Salón): emite"));

    const TuboPlacaVq r = completar_resultados_vq(datos(), "P-1", "Casa");
    EXPECT_TRUE(r.rechazo.startsWith("Otro usuario ha cambiado el diseño Velquora"));
    EXPECT_TRUE(r.rechazo.endsWith("\n\n" + aviso_diseno_vq(suyo))) << r.rechazo.toStdString();
    EXPECT_EQ(filas(datos()), filas(otra));
    EXPECT_LT(bd::valor(datos(), "SELECT w_rest FROM Temporal_DatosSR_Local WHERE id_local = 1")
                  .toInt(),
              0);

    // "Siguiente Paso" again: the summary of those rows stands, as the stored design's.
    EXPECT_EQ(completar_resultados_vq(datos(), "P-1", "Casa").rechazo, "");
    EXPECT_EQ(resumen_generado(datos(), "P-1"), DisenoResumido::velquora);
    EXPECT_EQ(filas(datos()), filas(otra));
}

// This user has reached the final step and budgeted; another user changes the design and
// puts it back, by each way the steps write it. While changed, this user's summary does
// not stand and the budget names the change; put back, both stand as they were: nothing
// is marked and the summary need not be made again to price or print it.
TEST_F(OtroUsuarioVq, AChangeAnotherUserPutsBackLeavesThisUsersSummaryAndBudgetStanding) {
    const ImpulsionesVq i = calcular_impulsiones_vq(datos(), "P-1");
    ASSERT_TRUE(i.proyecto);
    const int t = *i.proyecto;
    aceptar_diseno_vq(datos(), proyecto_abierto(estado()), t, true);
    estado().temp_impulsion_proyecto = static_cast<int16_t>(t);
    ASSERT_EQ(completar_resultados_vq(datos(), "P-1", "Casa").rechazo, "");
    presupuesto_hecho_del_diseno(datos(), "P-1", huella_diseno_vq(datos(), "P-1"));
    ASSERT_EQ(resumen_generado(datos(), "P-1"), DisenoResumido::velquora);
    const int n = bd::valor(datos(), "SELECT ctos_vq FROM Locales WHERE id_local = 1").toInt();
    ASSERT_GT(n, 0);

    // The other user's results grid: a count typed over the stored design.
    const auto contar = [&](int cuantos) {
        ASSERT_EQ(recalcular_local_vq(otra, "P-1", 1, 1, cuantos, t).rechazo, "");
    };
    const auto cambiado = [&] {
        EXPECT_FALSE(resumen_generado(datos(), "P-1").has_value());
        EXPECT_EQ(presupuesto_anterior(datos(), "P-1"), PresupuestoAnterior::diseno);
        EXPECT_NE(diseno_vq_cambiado(datos(), "P-1"), "");
    };
    const struct {
        const char* que;
        std::function<void()> cambio;  // none: a redesign that gives the same design
        std::function<void()> vuelta;
    } casos[] = {
        {"designed again as it was", {},
         [&] { aceptar_diseno_vq(otra, proyecto_abierto(del_otro), t, false); }},
        {"a count typed and typed back", [&] { contar(n + 1); }, [&] { contar(n); }},
        {"a count carried to the final step, then typed back",
         [&] {
             contar(n + 1);
             ASSERT_EQ(completar_resultados_vq(otra, "P-1", "Casa").rechazo, "");
         },
         [&] { contar(n); }},
    };
    // The other user shows the stored design in its results grid before typing in it.
    mostrar_diseno_guardado_vq(otra, "P-1", t);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        if (c.cambio) {
            c.cambio();
            cambiado();
        }
        c.vuelta();
        EXPECT_EQ(resumen_generado(datos(), "P-1"), DisenoResumido::velquora);
        EXPECT_EQ(presupuesto_anterior(datos(), "P-1"), PresupuestoAnterior::no);
        EXPECT_EQ(diseno_vq_cambiado(datos(), "P-1"), "");
    }
}

}  // namespace
}  // namespace calvidro
