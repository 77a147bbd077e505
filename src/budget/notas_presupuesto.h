#pragma once
// Budget notes: the reusable texts of Notas_Presupuesto, shared by every project, and the
// project's own note (DatosProyecto.nota_presup1), a copy of the one chosen.

#include <QString>

namespace calvidro {

// The stored notes as the notes window lists them, in the order they were created.
QString sql_notas_presupuesto();

// Adds a note with the text as given. Throws bd::ErrorBd.
void crear_nota_presupuesto(const QString& cadena, const QString& nota);
// Deletes the note of that row key. Throws bd::ErrorBd.
void eliminar_nota_presupuesto(const QString& cadena, long long id_nota);

// The project's note; empty when none or no row. Throws bd::ErrorBd.
QString nota_proyecto(const QString& cadena, const QString& num_proyecto);
// Stores the project's note (an empty text too) while the project holds it as read (leida:
// as nota_proyecto gave it). Throws ErrorProyectoCambiado naming it when another user
// changed it; bd::ErrorBd, with mensaje_proyecto_ausente when another user deleted or
// renumbered the project.
void guardar_nota_proyecto(const QString& cadena, const QString& num_proyecto,
                           const QString& leida, const QString& nota);

}  // namespace calvidro
