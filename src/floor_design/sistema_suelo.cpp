/*
 * Ties the floor system to the type code kept in DatosProyecto. Reading and storing both take the
 * code from codigo_tipo_proyecto, so the code tested is the code written. A project with any type
 * other than PVQ reads as not being a thin-system one.
 */
#include "floor_design/sistema_suelo.h"

#include "data/bd.h"
#include "data/operaciones_proyecto.h"

namespace calvidro {

QString codigo_tipo_proyecto(SistemaSuelo sistema) {
    return sistema == SistemaSuelo::velquora ? QStringLiteral("PVQ") : QStringLiteral("PSR");
}

bool proyecto_velquora(const QString& cadena, const QString& num_proyecto) {
    return tipo_proyecto(cadena, num_proyecto) == codigo_tipo_proyecto(SistemaSuelo::velquora);
}

void guardar_sistema_suelo(const QString& cadena, const QString& num_proyecto,
                           SistemaSuelo sistema) {
    // The values are bound by position: the type first, then the project number.
    bd::ejecutar(cadena,
                 QStringLiteral("UPDATE DatosProyecto SET tipoproyecto = ? WHERE num_proyecto = ?"),
                 {codigo_tipo_proyecto(sistema), num_proyecto});
}

bool tecla_habilita_velquora(int tecla, Qt::KeyboardModifiers modificadores) {
    // The keypad flag says where the key is, not which modifier is held.
    return tecla == Qt::Key_R &&
           (modificadores & ~Qt::KeypadModifier) == Qt::KeyboardModifiers(Qt::ControlModifier);
}

}  // namespace calvidro
