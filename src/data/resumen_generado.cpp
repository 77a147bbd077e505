#include "data/resumen_generado.h"

#include "data/bd.h"
#include "data/estado.h"

namespace calvidro {

namespace {

void poner_marca(const QString& cadena, const QString& num_proyecto, int valor) {
    bd::ejecutar(
        cadena,
        QStringLiteral("UPDATE DatosProyecto SET resumen_generado = ? WHERE num_proyecto = ?"),
        {valor, num_proyecto});
}

}  // namespace

void marcar_resumen_generado(const QString& cadena, const QString& num_proyecto,
                             DisenoResumido diseno) {
    poner_marca(cadena, num_proyecto, static_cast<int>(diseno));
    estado().resumen_generado_de = num_proyecto;
}

void borrar_resumen_generado(const QString& cadena, const QString& num_proyecto) {
    poner_marca(cadena, num_proyecto, 0);
    if (estado().resumen_generado_de == num_proyecto) estado().resumen_generado_de.clear();
}

std::optional<DisenoResumido> resumen_generado(const QString& cadena, const QString& num_proyecto) {
    if (num_proyecto.isEmpty() || estado().resumen_generado_de != num_proyecto) return {};
    const int marca = bd::valor(cadena,
                                QStringLiteral("SELECT resumen_generado FROM DatosProyecto "
                                               "WHERE num_proyecto = ?"),
                                {num_proyecto})
                          .toInt();
    for (const DisenoResumido d : {DisenoResumido::suelo_radiante, DisenoResumido::velquora})
        if (marca == static_cast<int>(d)) return d;
    return {};
}

void olvidar_valores_de_diseno(EstadoAplicacion& e) {
    e.superficie_calefactada = 0;
    e.superficie_placa = 0;
    e.cantidad_grapas = 0;
    e.cantidad_superficie_25 = 0;
    e.paquetes_placa_vq = 0;
    e.superficie_locales_vq = 0;
    e.fonta_calculada = false;
    e.resumen_generado_de.clear();
}

}  // namespace calvidro
