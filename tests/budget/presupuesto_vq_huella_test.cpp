// A thin project's budget stands while the thin design stored is the one it was priced from:
// a change put back, by this user or another, leaves it unmarked.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "budget/medicion.h"
#include "budget/medicion_vq.h"
#include "data/bd.h"
#include "data/estado.h"
#include "data/hecho_con/presupuesto.h"
#include "loads/temporal.h"
#include "support/proyecto_vq.h"
#include "thin_floor/disenovq.h"
#include "thin_floor/resultadosvq.h"

namespace calvidro {
namespace {

class SinAvisos final : public Avisos {
  public:
    void advertencia(const QString&, const QString&) override {}
    std::optional<QString> entrada(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
};

// The typed project of ProyectoVqDosUsuarios, designed, summarised by the results'
// "Siguiente Paso" and budgeted.
class PresupuestoVqHuella : public prueba::ProyectoVqDosUsuarios {
  protected:
    void SetUp() override {
        ProyectoVqDosUsuarios::SetUp();
        EstadoAplicacion& e = estado();
        const std::optional<int> t = calcular_impulsiones_vq(datos(), "P-1").proyecto;
        ASSERT_TRUE(t);
        temp = *t;
        aceptar_diseno_vq(datos(), proyecto_abierto(e), temp, true);
        e.temp_impulsion_proyecto = static_cast<int16_t>(temp);
        siguiente_paso();
        SinAvisos avisos;
        DatosMedicionVq d = datos_medicion_vq(e);
        d.eleccion.tipo_regulacion = 4;
        const ResultadoMedicion r = calcular_materiales_nuevos(
            datos(), materiales(), "P-1", d.eleccion, avisos, false,
            materiales_para_vq(plan_velquora(d, leer_colectores(datos()), avisos)));
        ASSERT_TRUE(r.calculado);
        ASSERT_EQ(presupuesto_anterior(datos(), "P-1"), PresupuestoAnterior::no);
    }
    void siguiente_paso() {
        ASSERT_EQ(completar_resultados_vq(datos(), "P-1", "Casa").rechazo, "");
    }
    // The results grid of a user: a room's count and collector typed.
    static void teclear(const QString& cadena, int id, int colector, int circuitos, int t) {
        const RecalculoVq r = recalcular_local_vq(cadena, "P-1", id, colector, circuitos, t);
        ASSERT_EQ(r.rechazo, "");
    }
    int cuenta(int id) {
        return bd::valor(datos(), "SELECT ctos_vq FROM Locales WHERE id_local = ?", {id}).toInt();
    }
    int temp = 0;
};

// Each change marks the budget "el diseño ha cambiado"; put back, the thin design is the one
// priced again and the budget (its window and its print) stands.
TEST_F(PresupuestoVqHuella, APutBackLeavesTheBudgetStanding) {
    const int salon = cuenta(1), cocina = cuenta(2);
    const struct {
        const char* que;
        std::function<void()> cambio;
        std::function<void()> vuelta;
    } casos[] = {
        {"a count through another and back, each handed on",
         [&] {
             teclear(datos(), 2, 1, cocina + 1, temp);
             siguiente_paso();
         },
         [&] {
             teclear(datos(), 2, 1, cocina, temp);
             siguiente_paso();
         }},
        {"a count through two others and back",
         [&] {
             teclear(datos(), 1, 1, salon + 1, temp);
             teclear(datos(), 1, 1, salon + 2, temp);
         },
         [&] {
             teclear(datos(), 1, 1, salon, temp);
             siguiente_paso();
         }},
        {"a collector and back",
         [&] { teclear(datos(), 1, 2, salon, temp); },
         [&] { teclear(datos(), 1, 1, salon, temp); }},
        {"another user's count and back",
         [&] {
             mostrar_diseno_guardado_vq(otra, "P-1", temp);
             teclear(otra, 2, 1, cocina + 1, temp);
         },
         [&] { teclear(otra, 2, 1, cocina, temp); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        c.cambio();
        EXPECT_EQ(presupuesto_anterior(datos(), "P-1"), PresupuestoAnterior::diseno);
        c.vuelta();
        EXPECT_EQ(presupuesto_anterior(datos(), "P-1"), PresupuestoAnterior::no);
        EXPECT_FALSE(presupuesto_de_diseno_anterior(datos(), "P-1"));
        EXPECT_EQ(cuenta(1), salon);
        EXPECT_EQ(cuenta(2), cocina);
    }
}

}  // namespace
}  // namespace calvidro
