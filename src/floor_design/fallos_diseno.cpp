#include "floor_design/fallos_diseno.h"

namespace calvidro {

QString mensaje_fallo(FalloDiseno fallo) {
    switch (fallo) {
        case FalloDiseno::resistencia_fuera_de_rango:
            return QStringLiteral(
                "La resistencia térmica del pavimento está fuera del intervalo que admite el "
                "cálculo de emisión del suelo radiante.");
        case FalloDiseno::paso_sin_coeficientes:
            return QStringLiteral(
                "El paso entre tubos elegido no figura en las tablas de emisión del suelo "
                "radiante.");
        case FalloDiseno::paso_sin_longitud:
            return QStringLiteral(
                "Para el paso entre tubos elegido no se conoce la longitud de tubo por m².");
        case FalloDiseno::impulsion_insuficiente:
            return QStringLiteral(
                "La temperatura de impulsión debe superar en más de 5 ºC la temperatura "
                "interior del local.");
        case FalloDiseno::distancia_excesiva:
            return QStringLiteral(
                "La distancia al colector es demasiado grande: la ida y la vuelta del tubo "
                "alcanzan por sí solas la longitud máxima de un circuito.");
        case FalloDiseno::area_nula:
            return QStringLiteral("El local no tiene superficie libre de muebles que calefactar.");
        case FalloDiseno::circuitos_nulos:
            return QStringLiteral("El número de circuitos debe ser al menos 1.");
        case FalloDiseno::demasiados_circuitos:
            return QStringLiteral(
                "El local necesitaría más circuitos de los que el programa puede guardar.");
        case FalloDiseno::salto_termico_no_valido:
            return QStringLiteral("El salto térmico debe ser mayor que 0 K.");
        case FalloDiseno::sin_demanda:
            return QStringLiteral(
                "El local no tiene carga térmica: no se puede hallar la temperatura de "
                "impulsión que necesita.");
        case FalloDiseno::carga_no_valida:
            return QStringLiteral("La carga térmica del local no es válida.");
        case FalloDiseno::datos_no_validos:
            return QStringLiteral("Los datos del local no permiten calcular sus circuitos.");
        case FalloDiseno::placa_desconocida:
            return QStringLiteral(
                "La placa aislante del proyecto no figura en el catálogo de placas.");
        case FalloDiseno::limites_no_definidos:
            return QStringLiteral(
                "No están definidas la longitud máxima de circuito y la pérdida de carga "
                "máxima en los valores por defecto.");
    }
    return {};
}

}  // namespace calvidro
