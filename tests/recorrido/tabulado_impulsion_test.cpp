// A house designed with the tabulated loads, carried on to the supply temperature through
// the plain functions of both steps.

#include <gtest/gtest.h>

#include <map>

#include "data/bd.h"
#include "data/estado.h"
#include "floor_design/impulsion.h"
#include "loads/locales.h"
#include "loads/tabulado.h"
#include "support/entorno.h"

namespace calvidro {
namespace {

class TabuladoImpulsion : public prueba::ConBaseDeDatos {};

// A detached two-floor house of 117 m², normal glazing, main façade S, wooden floors. In
// Madrid, with the base load of a building to current CTE, the supply temperature nearest
// to 45 °C stays below 50 °C. The figure of an uninsulated building (89 W/m²) drives it
// to 50 °C or more, which is what the base load must not do.
TEST_F(TabuladoImpulsion, MadridHouseGetsASupplyBelowFiftyDegrees) {
    const struct {
        const char* caso;
        const char* ciudad;
        bool bajo_50;
    } casos[] = {
        {"Madrid as delivered", "Madrid", true},
        {"an uninsulated building's 89 W/m²", "Madrid antiguo", false},
    };
    bd::ejecutar(datos(),
                 "insert into DatosClimatologicos (ciudad, temp_invierno, temp_verano, humedad, "
                 "zona_climatica, w) values ('Madrid antiguo', -2.2, 36.3, 57, 'D3', 89)");
    const struct {
        long long planta;
        const char* tipo;
        double superficie;
    } salas[] = {{0, "Salón", 30},      {0, "Cocina", 15},     {0, "Baño", 6},
                 {0, "Estudio", 10},    {0, "Pasillo", 12},    {1, "Dormitorio", 14},
                 {1, "Dormitorio", 12}, {1, "Dormitorio", 12}, {1, "Baño", 6}};
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString num = QStringLiteral("2024-%1").arg(++n);
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, situacion, tipo_calculo_cargas, "
                     "tipoproyecto, tipo_tubo_proy, tipo_placa) "
                     "values (?, ?, 1, 'PSR', 'Tubo ZORV K-DURA S5 16mm.', 'ZORV PLACA LISA 25')",
                     {num, QString::fromUtf8(c.ciudad)});
        EstadoAplicacion& e = estado();
        e.num_proyecto_actual = num;
        e.ciudad_proyecto = QString::fromUtf8(c.ciudad);
        std::map<long long, long long> siguiente;
        double total_m2 = 0;
        for (const auto& s : salas) {
            Local l = nuevo_local(datos(), num, s.planta, siguiente[s.planta]++,
                                  QString::fromUtf8(s.tipo));
            l.denominacion = QString::fromUtf8(s.tipo);
            l.superficie = s.superficie;
            l.r_pavimento = 0.10;  // wood
            ASSERT_EQ(guardar_local(datos(), l), "");
            total_m2 += s.superficie;
        }
        ASSERT_DOUBLE_EQ(total_m2, 117);
        ASSERT_EQ(rellenar_tablatemporal_desde_tabulado(e, {true, false, Orientacion::S}), "");

        const ResultadoPolitica r =
            aplicar_politica(datos(), num, PoliticaImpulsion::mas_cercana_45);
        ASSERT_TRUE(r.motivo.isEmpty()) << r.motivo.toStdString();
        EXPECT_EQ(r.temp_c < 50, c.bajo_50) << r.temp_c;
        EXPECT_GE(r.temp_c, impulsion_minima_c);
    }
}

}  // namespace
}  // namespace calvidro
