// The clip line of a house taken the whole road: loads, the proposal of every room, the
// summary and the take-off. Its quantity comes from the pitch of the most unfavourable room,
// the first that is no bathroom at the greatest W/m² the loads step gave.

#include <gtest/gtest.h>

#include <QSqlRecord>

#include "budget/medicion.h"
#include "data/bd.h"
#include "data/estado.h"
#include "floor_design/circuitos_bd.h"
#include "floor_design/motor_circuitos.h"
#include "floor_design/pantalla_diseno.h"
#include "loads/locales.h"
#include "loads/tabulado.h"
#include "summary/generar_resumen.h"
#include "support/entorno.h"

namespace calvidro {
namespace {

const QString kNum = QStringLiteral("P-1");
const QString kTubo = QStringLiteral("Tubo ZORV K-DURA S5 16mm.");
const QString kPlaca = QStringLiteral("ZORV PLACA LISA 44");

class LineaDeGrapas : public prueba::ConBaseDeDatos {
  protected:
    // Burgos, tabulated ("Edificación aislada", glazing "Alta", SE: 43,6 W/m² for every
    // room), rolls of 600 m, 40 ºC.
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        bd::ejecutar(datos(),
                     "INSERT INTO DatosProyecto (num_proyecto, referencia, tipoproyecto, "
                     "situacion, tipo_calculo_cargas, aislada, acristalada, orientacion, "
                     "tipo_tubo_proy, tipo_placa, temp_impulsion_proy, tipo_rollo_tubo) "
                     "VALUES (?, 'Casa', 'PSR', 'Burgos', 1, 1, 1, 3, ?, ?, 40, 600)",
                     {kNum, kTubo, kPlaca});
        // The summary reads the project as stored.
        estado().num_proyecto_actual = kNum;
    }
    // A room as the rooms window stores it, with its type's defaults.
    void local(const char* tipo, long long planta, long long numero, double superficie,
               double sup_muebles, const char* pavimento = nullptr) {
        Local l = nuevo_local(datos(), kNum, planta, std::nullopt, QString::fromUtf8(tipo));
        if (l.id_local == 0) l.id_local = siguiente_id_local(datos());
        l.planta = planta;
        l.local = numero;
        l.denominacion = QString::fromUtf8(tipo);
        l.superficie = superficie;
        l.sup_muebles = sup_muebles;
        if (pavimento) {
            l.pavimento = QString::fromUtf8(pavimento);
            l.r_pavimento = resistencia_pavimento(datos(), l.pavimento);
        }
        ASSERT_EQ(guardar_local(datos(), l), "");
        bd::ejecutar(datos(), "UPDATE Locales SET d_a_colector = 5 WHERE id_local = ?",
                     {l.id_local});
    }
    // Every room as proposed.
    void disenar() {
        const Calculo<ProyectoDiseno> p =
            leer_proyecto_diseno(datos(), kTubo, kPlaca, 40, 10, kNum);
        ASSERT_TRUE(p);
        for (const QSqlRecord& f :
             bd::filas(datos(), "SELECT id_local FROM Locales WHERE num_proyecto = ?", {kNum})) {
            const long long id = f.value(0).toLongLong();
            const std::optional<LocalDiseno> l = leer_local_diseno(datos(), id);
            ASSERT_TRUE(l);
            ASSERT_TRUE(disenar_y_guardar_local(
                datos(), *l, *p, encargo_propuesta(leer_distancia_local(datos(), id))));
        }
    }
    double paso(const char* denominacion) {
        return bd::valor(datos(),
                         "SELECT d.va FROM DatosSR_Local d JOIN Locales l USING (id_local) "
                         "WHERE l.denominacion = ? ORDER BY d.n_circuito LIMIT 1",
                         {QString::fromUtf8(denominacion)})
            .toDouble();
    }
};

TEST_F(LineaDeGrapas, TheFirstRoomAtTheGreatestLoadPerM2OfTheLoadsStep) {
    local("Cocina", 1, 1, 33, 7.5, "Baldosa cerámica 10mm");
    local("Baño", 0, 2, 28.8, 0);
    local("Dormitorio", 0, 3, 19, 0, "Parquet 15mm");
    local("Estudio", 0, 4, 32, 10.6, "Moqueta 9mm");
    ASSERT_EQ(rellenar_tablatemporal_desde_tabulado(estado(), respuestas_guardadas(datos(), kNum)),
              "");
    disenar();
    // The Cocina is the first at 43,6 W/m²; the Estudio, the most over its free floor, is laid
    // closer.
    ASSERT_EQ(paso("Cocina"), 30);
    ASSERT_EQ(paso("Estudio"), 10);

    const ResultadoResumen r = generar_resumen_y_rollos(estado());
    ASSERT_FALSE(r.sin_circuitos);
    poner_cantidades(estado(), r);
    ASSERT_EQ(estado().n_rollos, 2);
    const std::optional<ProyectoMedicion> proyecto = leer_proyecto_medicion(datos(), kNum);
    ASSERT_TRUE(proyecto);
    const std::vector<LineaPlan> lineas =
        lineas_grapas_superficie_aditivo(*proyecto, datos_medicion(estado()));
    ASSERT_FALSE(lineas.empty());
    EXPECT_EQ(lineas.front().referencia, "581729002144");
    EXPECT_EQ(lineas.front().cantidad, 3000);  // 2 × 600 m × (2,7 − 0,02 × 30) → 3.000
}

}  // namespace
}  // namespace calvidro
