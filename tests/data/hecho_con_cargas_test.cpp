#include "data/hecho_con/cargas.h"
#include "data/hecho_con/resumen.h"
#include "data/hecho_con/presupuesto.h"

#include <gtest/gtest.h>

#include "data/bd.h"
#include "data/estado.h"
#include "support/entorno.h"

namespace calvidro {
namespace {

class CargasDesfasadasTest : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        bd::ejecutar(datos(),
                     "INSERT OR REPLACE INTO DatosClimatologicos (ciudad, temp_invierno, w) VALUES "
                     "('Madrid', -3.4, 80), ('Soria', -8, 95)");
        bd::ejecutar(datos(),
                     "INSERT INTO DatosProyecto (num_proyecto, tipoproyecto, situacion, "
                     "tipo_calculo_cargas, aislada, acristalada, orientacion) VALUES "
                     "('P-1', 'PSR', 'Madrid', 1, 0, 0, 0), ('P-2', 'PSR', 'Madrid', 1, 0, 0, 0)");
        bd::ejecutar(datos(),
                     "INSERT INTO Locales (num_proyecto, id_local, planta, local, denominacion, "
                     "tipo_local, wc, temp_interior, largo, ancho, superficie, sup_muebles, "
                     "altura, volumen, pavimento, r_pavimento, d_a_colector, w_manual) VALUES "
                     "('P-1', 1, 0, 1, 'Salón', 'Salón', '0', 20, 5, 4, 20, 2, 2.5, 50, "
                     "'Gres', 0.02, 5, 1200), "
                     "('P-1', 2, 0, 2, 'Cocina', 'Cocina', '0', 20, 3, 3, 9, 1, 2.5, 22.5, "
                     "'Gres', 0.02, 7, 700), "
                     "('P-2', 3, 0, 1, 'Salón', 'Salón', '0', 20, 5, 4, 20, 2, 2.5, 50, "
                     "'Gres', 0.02, 5, 1200)");
        bd::ejecutar(datos(),
                     "INSERT INTO Cargas_Local (id_local, l_muro1, k_muro1) "
                     "VALUES (1, 5, 0.6), (2, 3, 0.6)");
        sellar_cargas(datos(), "P-1", "Madrid");
        sellar_cargas(datos(), "P-2", "Madrid");
    }
    QString aviso() {
        return mensaje_cargas_desfasadas(cargas_desfasadas(datos(), "P-1"),
                                         QStringLiteral("continuar"));
    }
};

// Each input the loads are computed from, changed by anyone, leaves them out of date
// until they are computed again, with the field named; put back, nothing is out of date.
// What the loads are not computed from changes nothing.
TEST_F(CargasDesfasadasTest, EveryInputOfTheLoadsOutdatesThemUntilPutBack) {
    const struct {
        int metodo;
        const char* cambio;
        const char* vuelta;
        const char* nombrado;  // empty: the loads stand
    } casos[] = {
        {1, "UPDATE Locales SET superficie = 24 WHERE id_local = 1",
         "UPDATE Locales SET superficie = 20 WHERE id_local = 1", "P0 L1 Salón: superficie"},
        {1, "UPDATE Locales SET sup_muebles = 3 WHERE id_local = 1",
         "UPDATE Locales SET sup_muebles = 2 WHERE id_local = 1",
         "P0 L1 Salón: superficie amueblada"},
        {1, "UPDATE Locales SET tipo_local = 'Estudio' WHERE id_local = 1",
         "UPDATE Locales SET tipo_local = 'Salón' WHERE id_local = 1", "P0 L1 Salón: tipo"},
        {1, "UPDATE Locales SET temp_interior = 22 WHERE id_local = 2",
         "UPDATE Locales SET temp_interior = 20 WHERE id_local = 2", "P0 L2 Cocina: temperatura"},
        {1, "UPDATE Locales SET wc = '1' WHERE id_local = 2",
         "UPDATE Locales SET wc = '0' WHERE id_local = 2", "P0 L2 Cocina: baño"},
        {1, "UPDATE Locales SET altura = 3, volumen = 60 WHERE id_local = 1",
         "UPDATE Locales SET altura = 2.5, volumen = 50 WHERE id_local = 1",
         "P0 L1 Salón: altura, volumen"},
        {1, "UPDATE Locales SET pavimento = 'Parquet', r_pavimento = 0.1 WHERE id_local = 1",
         "UPDATE Locales SET pavimento = 'Gres', r_pavimento = 0.02 WHERE id_local = 1",
         "P0 L1 Salón: pavimento, resistencia térmica del pavimento"},
        {1, "UPDATE DatosProyecto SET acristalada = 1 WHERE num_proyecto = 'P-1'",
         "UPDATE DatosProyecto SET acristalada = 0 WHERE num_proyecto = 'P-1'",
         "del proyecto: superficie acristalada"},
        {1, "UPDATE DatosProyecto SET aislada = 1, orientacion = 3 WHERE num_proyecto = 'P-1'",
         "UPDATE DatosProyecto SET aislada = 0, orientacion = 0 WHERE num_proyecto = 'P-1'",
         "del proyecto: edificación aislada, orientación"},
        {1, "UPDATE DatosProyecto SET situacion = 'Soria' WHERE num_proyecto = 'P-1'",
         "UPDATE DatosProyecto SET situacion = 'Madrid' WHERE num_proyecto = 'P-1'",
         "del proyecto: ciudad del proyecto, temperatura de invierno de la ciudad, carga base "
         "de la ciudad"},
        {1, "UPDATE DatosClimatologicos SET w = 90 WHERE ciudad = 'Madrid'",
         "UPDATE DatosClimatologicos SET w = 80 WHERE ciudad = 'Madrid'",
         "del proyecto: carga base de la ciudad"},
        {1, "UPDATE DatosProyecto SET tipo_calculo_cargas = 3 WHERE num_proyecto = 'P-1'",
         "UPDATE DatosProyecto SET tipo_calculo_cargas = 1 WHERE num_proyecto = 'P-1'",
         "del proyecto: método de cálculo de cargas"},
        {2, "UPDATE Cargas_Local SET l_muro1 = 6 WHERE id_local = 1",
         "UPDATE Cargas_Local SET l_muro1 = 5 WHERE id_local = 1",
         "P0 L1 Salón: muros, ventanas, techo o suelo del cálculo ampliado"},
        {3, "UPDATE Locales SET w_manual = 1500 WHERE id_local = 2",
         "UPDATE Locales SET w_manual = 700 WHERE id_local = 2", "P0 L2 Cocina: carga térmica"},
        // Not what these loads are computed from.
        {1, "UPDATE Locales SET denominacion = 'Estar', d_a_colector = 9 WHERE id_local = 1",
         "UPDATE Locales SET denominacion = 'Salón' WHERE id_local = 1", ""},
        {1, "UPDATE DatosProyecto SET tipo_tubo_proy = 'Otro', temp_impulsion_proy = 41",
         "UPDATE DatosProyecto SET tipo_tubo_proy = NULL", ""},
        {1, "UPDATE Locales SET w_manual = 1500 WHERE id_local = 2",
         "UPDATE Locales SET w_manual = 700 WHERE id_local = 2", ""},
        {1, "UPDATE Cargas_Local SET l_muro1 = 6 WHERE id_local = 1",
         "UPDATE Cargas_Local SET l_muro1 = 5 WHERE id_local = 1", ""},
        {3, "UPDATE DatosProyecto SET acristalada = 1 WHERE num_proyecto = 'P-1'",
         "UPDATE DatosProyecto SET acristalada = 0 WHERE num_proyecto = 'P-1'", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cambio);
        bd::ejecutar(datos(), "UPDATE DatosProyecto SET tipo_calculo_cargas = ?", {c.metodo});
        sellar_cargas(datos(), "P-1", "Madrid");
        sellar_cargas(datos(), "P-2", "Madrid");
        ASSERT_FALSE(hay_cargas_desfasadas(datos(), "P-1"));
        bd::ejecutar(datos(), c.cambio);
        const QString nombrado = QString::fromUtf8(c.nombrado);
        EXPECT_EQ(hay_cargas_desfasadas(datos(), "P-1"), !nombrado.isEmpty());
        if (!nombrado.isEmpty()) {
            EXPECT_EQ(aviso(), QStringLiteral("Las cargas térmicas no corresponden a los datos "
                                              "actuales (%1).\nVuelva al cálculo de cargas del "
                                              "proyecto y calcúlelas de nuevo antes de continuar.")
                                   .arg(nombrado));
        }
        // Another project's loads follow their own inputs only.
        EXPECT_EQ(hay_cargas_desfasadas(datos(), "P-2"),
                  QString::fromUtf8(c.cambio).contains("DatosClimatologicos"));
        bd::ejecutar(datos(), c.vuelta);
        EXPECT_FALSE(hay_cargas_desfasadas(datos(), "P-1"));
        EXPECT_TRUE(aviso().isEmpty());
    }
}

TEST_F(CargasDesfasadasTest, ComputedAgainTheyStandAndARoomWithoutLoadsIsNamed) {
    bd::ejecutar(datos(), "UPDATE Locales SET superficie = 24 WHERE id_local = 1");
    EXPECT_TRUE(cargas_local_desfasadas(datos(), 1));
    EXPECT_FALSE(cargas_local_desfasadas(datos(), 2));
    // The computation stamps what it read, the city it was computed for included.
    sellar_cargas(datos(), "P-1", "Soria");
    EXPECT_EQ(aviso(),
              "Las cargas térmicas no corresponden a los datos actuales (del proyecto: ciudad del "
              "proyecto, temperatura de invierno de la ciudad, carga base de la ciudad).\nVuelva "
              "al cálculo de cargas del proyecto y calcúlelas de nuevo antes de continuar.");
    sellar_cargas(datos(), "P-1", "Madrid");
    EXPECT_FALSE(hay_cargas_desfasadas(datos(), "P-1"));

    bd::ejecutar(datos(),
                 "INSERT INTO Locales (num_proyecto, id_local, planta, local, denominacion, "
                 "superficie) VALUES ('P-1', 4, 1, 1, 'Dormitorio', 12)");
    EXPECT_TRUE(cargas_local_desfasadas(datos(), 4));
    EXPECT_EQ(aviso(),
              "Las cargas térmicas no corresponden a los datos actuales (P1 L1 Dormitorio: sin "
              "cargas calculadas).\nVuelva al cálculo de cargas del proyecto y calcúlelas de "
              "nuevo antes de continuar.");

    // Loads of an earlier build say nothing of what they were computed from: they stand.
    bd::ejecutar(datos(), "DELETE FROM Cargas_Calculadas");
    EXPECT_FALSE(hay_cargas_desfasadas(datos(), "P-1"));
}

// Loads out of date leave no summary standing and mark the budget of either floor system.
TEST_F(CargasDesfasadasTest, NoSummaryStandsAndTheBudgetIsMarked) {
    for (const auto& [tipo, diseno] : {std::pair{"PSR", DisenoResumido::suelo_radiante},
                                       std::pair{"PVQ", DisenoResumido::velquora}}) {
        SCOPED_TRACE(tipo);
        bd::ejecutar(datos(),
                     "UPDATE DatosProyecto SET tipoproyecto = ?, acristalada = 0, "
                     "presupuesto_desfasado = 0",
                     {QString::fromLatin1(tipo)});
        marcar_resumen_generado(datos(), "P-1", diseno);
        ASSERT_EQ(resumen_generado(datos(), "P-1"), diseno);
        ASSERT_FALSE(presupuesto_de_diseno_anterior(datos(), "P-1"));
        bd::ejecutar(datos(),
                     "UPDATE DatosProyecto SET acristalada = 1 WHERE num_proyecto = 'P-1'");
        EXPECT_EQ(resumen_generado(datos(), "P-1"), std::nullopt);
        EXPECT_TRUE(presupuesto_de_diseno_anterior(datos(), "P-1"));
    }
}

}  // namespace
}  // namespace calvidro
