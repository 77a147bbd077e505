#include "loads/navegacion_cargas.h"
#include "loads/frm_cargasmanual.h"

#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/estado.h"
#include "loads/frm_cargas.h"
#include "loads/frm_cargastabulado.h"
#include "loads/frm_elegircalculocargas.h"
#include "plataforma/dialogos.h"

namespace calvidro {

bool abrir_paso_de_cargas() {
    const EstadoAplicacion& e = estado();
    std::optional<MetodoCalculo> metodo;
    try {
        metodo = metodo_de_proyecto(e.cadena_conexion_datos, e.num_proyecto_actual);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(err);
        return false;
    }
    if (metodo && !hay_ventana_de_metodo(*metodo)) {
        mensaje(QStringLiteral("El método de cálculo guardado en este proyecto no está disponible "
                               "en esta versión del programa. Elija otro método de cálculo."),
                Icono::informacion, QStringLiteral("Cálculo Cargas Térmicas para Calefacción"));
        metodo.reset();
    }
    if (!metodo) {
        abrir_frm_elegircalculocargas();
        return true;
    }
    return abrir_ventana_de_metodo(*metodo);
}

bool hay_ventana_de_metodo(MetodoCalculo) {
    return true;
}

bool abrir_ventana_de_metodo(MetodoCalculo metodo) {
    switch (metodo) {
        case MetodoCalculo::tabulado:
            return abrir_frm_cargastabulado() != nullptr;
        case MetodoCalculo::manual:
            return abrir_frm_cargasmanual() != nullptr;
        case MetodoCalculo::ampliado:
            return abrir_frm_cargas() != nullptr;
    }
    return false;
}

}  // namespace calvidro
