#include "support/entorno.h"

#include "data/bd.h"
#include "data/esquema.h"
#include "data/estado.h"

namespace calvidro::prueba {

void reiniciar_estado() {
    estado() = EstadoAplicacion{};
}

void ConBaseDeDatos::SetUp() {
    ASSERT_TRUE(carpeta.isValid());
    reiniciar_estado();
    preparar_bases_de_datos(carpeta.path());
}

void ConBaseDeDatos::TearDown() {
    bd::cerrar_conexion(estado().cadena_conexion_datos);
    bd::cerrar_conexion(estado().cadena_conexion_materiales);
    reiniciar_estado();
}

QString ConBaseDeDatos::datos() const {
    return estado().cadena_conexion_datos;
}
QString ConBaseDeDatos::materiales() const {
    return estado().cadena_conexion_materiales;
}

}  // namespace calvidro::prueba
