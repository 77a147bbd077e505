#include "support/preguntas.h"

#include <QRegularExpression>

namespace calvidro::prueba {

namespace {

constexpr bool si = true;
constexpr bool no = false;

// "Va a eliminar X. ¿Continuar?" of the budget, the materials and the cities.
constexpr const char* va_a_eliminar = R"(Va a eliminar .*\. ¿Continuar\?)";

}  // namespace

const std::vector<PreguntaPrograma>& preguntas_programa() {
    static const std::vector<PreguntaPrograma> tabla = {
        // Deleting.
        {"app/frm_nuevo.cpp", R"(El proyecto .* se va a eliminar, ¿Continuar\?)", no},
        {"app/frm_proyectistas.cpp", R"(El proyectista .* va a ser eliminado\. ¿Continuar\?)", no},
        {"budget/frm_notaspresup.cpp",
         R"(Va a eliminar la nota seleccionada de la Base de Datos\. ¿Continuar\?)", no},
        {"budget/frm_presupuestar.cpp", va_a_eliminar, no},
        {"budget/frm_bdmateriales_sr.cpp", va_a_eliminar, no},
        {"catalogues/frm_tablaciudades.cpp", va_a_eliminar, no},
        {"catalogues/ventana_catalogo.cpp", R"(.* va a ser eliminado\. ¿Continuar\?)", no},
        {"loads/frm_local.cpp",
         R"(¿Desea eliminar el local.* \(planta .*, local .*\) y sus )"
         R"(circuitos\?)",
         no},
        // Annulling, and restoring what was annulled.
        {"floor_design/frm_timpulsion.cpp",
         R"(El circuito .* de este local, quedará anulado por paso de tubos\. ¿Desea )"
         R"(continuar\?)",
         no},
        {"floor_design/frm_timpulsion.cpp",
         R"(El circuito .* de este local, ya está anulado por paso de tubos\. ¿Desea )"
         R"(mantenerlo anulado\?)",
         si},
        // Discarding.
        {"recorrido/paso_asistente.cpp", R"(¿Desea abandonar el proyecto actual\?)", no},
        {"loads/frm_local.cpp",
         R"(El nuevo local no tiene todos sus datos y no se puede guardar\. ¿Desea )"
         R"(descartarlo\?)",
         no},
        {"loads/frm_local.cpp",
         R"(Los cambios de este local no están completos y no se pueden guardar\. ¿Desea )"
         R"(descartarlos\?)",
         no, true},
        {"budget/frm_cantidad.cpp",
         R"(Si sale de esta pantalla no se añadirá el producto seleccionado ¿Desea salir sin )"
         R"(añadirlo\?)",
         no},
        // Writing over.
        {"budget/frm_presupuestar.cpp",
         R"(Ya hay un presupuesto existente para este número de proyecto(, y el diseño ha )"
         R"(cambiado desde que se hizo el presupuesto\..*)?\. ¿Recalcular\?)",
         no},
        {"floor_design/frm_fijarimpulsion_ono.cpp",
         R"(Se optimizarán los circuitos a la temperatura de impulsión .*\. Si ya había )"
         R"(calculado los circuitos previamente y desea revisarlos, seleccione la última )"
         R"(opción\. ¿Desea continuar\?)",
         no},
        {"floor_design/frm_timpulsion.cpp",
         R"(Al recalcular los circuitos de .* (con sus datos actuales|a \d+ ºC de impulsión) )"
         R"(se perderá lo que fijó a mano: .*\.( Se mantiene: .*\.)?\n¿Recalcularlos ahora\? )"
         R"(Si responde No, el local queda con sus circuitos actuales(, sin recalcular, y se le )"
         R"(volverá a preguntar al mostrarlo de nuevo| y la temperatura de impulsión no )"
         R"(cambia)\.)",
         no},
        {"thin_floor/frm_disenovq.cpp",
         R"((El número de circuitos de estos locales no es el que se calcula con sus datos )"
         R"(actuales \(con Sí se calcula de nuevo; con No se conserva\):\n\n.*\n\n)?)"
         R"(¿Desea calcular los circuitos necesarios con los parámetros elegidos\?)",
         no},
        {"catalogues/frm_datospordefecto.cpp",
         R"(Se aplicarán los valores por defecto seleccionados a los nuevos proyectos\. )"
         R"(¿Continuar\?)",
         no},
        // Multiplying.
        {"app/frm_duplicar2.cpp", R"(El proyecto seleccionado tiene \d+ locales\. ¿Continuar\?)",
         no},
        // Sí changes no stored row, or one the user takes back by choosing again.
        {"app/compactar.cpp",
         R"(La Base de Datos de Proyectos va a ser compactada y reparada con el fin de evitar )"
         R"(errores en la gestión de los datos\. ¿Continuar\?\.)",
         si},  // every row is kept
        {"budget/frm_notaspresup.cpp",
         R"(No hay notas creadas en la base de datos, ¿desea crear una nueva\?)",
         si},  // the note box comes next, and Cancelar there stores nothing
        {"catalogues/frm_ciudades.cpp", R"(Has elegido .*, ¿Deseas continuar\?)",
         si},  // another city can be chosen again
        {"loads/frm_cargastabulado.cpp", R"(.*\n\n¿Desea elegir otro método de cálculo\?)",
         si},  // the method changes only once another is picked
        {"floor_design/siguiente_paso.cpp",
         R"(Si ha creado varios circuitos con poca longitud, puede intentar unirlos en uno )"
         R"(¿Ver pantalla 'Unión de circuitos'\?)",
         si},  // either answer goes on to a step; none is stored by it
    };
    return tabla;
}

std::vector<const PreguntaPrograma*> filas_de_pregunta(const QString& texto) {
    std::vector<const PreguntaPrograma*> r;
    for (const PreguntaPrograma& p : preguntas_programa()) {
        const QRegularExpression patron(
            QRegularExpression::anchoredPattern(QString::fromUtf8(p.patron)),
            QRegularExpression::DotMatchesEverythingOption);
        if (patron.match(texto).hasMatch()) r.push_back(&p);
    }
    return r;
}

}  // namespace calvidro::prueba
