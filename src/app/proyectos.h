#pragma once
// The project record (table DatosProyecto): the road a project follows, whether a
// number is taken, and the lists the project-data window shows.

#include <QString>

namespace calvidro::proyectos {

// The types stored in tipoproyecto.
inline const QString tipo_suelo_radiante = QStringLiteral("PSR");
inline const QString tipo_velquora = QStringLiteral("PVQ");
inline const QString tipo_fontaneria = QStringLiteral("PFONTA");
inline const QString tipo_presupuesto = QStringLiteral("V");

// Where opening a stored project leads.
enum class Camino {
    locales,      // radiant floor, conventional or thin: the rooms step
    fontaneria,   // plumbing: the wet-rooms step
    presupuesto,  // budget without calculation: only the budget modes open it
    ninguno,      // no type, or one the program does not know
};

Camino camino_del_tipo(const QString& tipoproyecto);
// The stored type of a project; empty when the project or its type is missing.
QString tipo_de_proyecto(const QString& cadena, const QString& num_proyecto);
Camino camino_del_proyecto(const QString& cadena, const QString& num_proyecto);

// A number is taken when a row holds it with its date set. Numbers compare as texts
// whatever their case: "007" and "7" are different projects, "vil2" and "VIL2" the same.
bool existe_num_proyecto(const QString& cadena, const QString& num_proyecto);

// The question before deleting a project, naming it by number and reference.
QString pregunta_eliminar(const QString& num_proyecto, const QString& referencia);

// The lists of the project-data window, oldest first; projects of the same day in the
// order they were stored.
QString sql_todos_los_proyectos();
// Calculation projects only: budgets without calculation ("V") are left out.
QString sql_proyectos_de_calculo();

}  // namespace calvidro::proyectos
