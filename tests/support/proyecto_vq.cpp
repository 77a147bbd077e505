#include "support/proyecto_vq.h"

#include "data/bd.h"
#include "data/estado.h"
#include "loads/manual.h"
#include "support/otra_instancia.h"

namespace calvidro::prueba {

void proyecto_vq_tecleado(const QString& cadena) {
    bd::ejecutar(cadena,
                 "INSERT INTO DatosClimatologicos (ciudad, temp_invierno) "
                 "VALUES ('Villa Prueba', -5)");
    bd::ejecutar(cadena,
                 "INSERT INTO DatosProyecto (num_proyecto, referencia, tipoproyecto, situacion, "
                 "tipo_calculo_cargas) VALUES ('P-1', 'Casa', 'PVQ', 'Villa Prueba', 3)");
    bd::ejecutar(cadena,
                 "INSERT INTO Locales (num_proyecto, id_local, planta, local, denominacion, "
                 "temp_interior, superficie, r_pavimento, d_a_colector, paso_vq, w_manual) "
                 "VALUES ('P-1', 1, 0, 1, 'Salón', 20, 20, 0.02, 5, 7.5, 1380), "
                 "('P-1', 2, 0, 2, 'Cocina', 20, 12, 0.02, 5, 7.5, 600)");
    EstadoAplicacion& e = estado();
    e.num_proyecto_actual = "P-1";
    e.referencia_proyecto = "Casa";
    e.ciudad_proyecto = "Villa Prueba";
}

void ProyectoVqDosUsuarios::SetUp() {
    ConBaseDeDatos::SetUp();
    ASSERT_TRUE(carpeta_otro.isValid());
    otra = otra_instancia(datos(), carpeta_otro.path());
    proyecto_vq_tecleado(datos());
    del_otro = estado();
    del_otro.cadena_conexion_datos = otra;
    ASSERT_EQ(rellenar_tablatemporal_desde_manual(estado()), "");
    ASSERT_EQ(rellenar_tablatemporal_desde_manual(del_otro), "");
}

void ProyectoVqDosUsuarios::TearDown() {
    bd::cerrar_conexion(otra);
    ConBaseDeDatos::TearDown();
}

}  // namespace calvidro::prueba
