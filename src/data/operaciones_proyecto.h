#pragma once
// Whole-project changes that must reach every table hanging on the project.

#include <QString>

namespace calvidro {

// Deletes the project row and every row that hangs on it, in one transaction.
void eliminar_proyecto(const QString& cadena, const QString& num_proyecto);

// Why a new project number cannot be used, or an empty text when it can.
QString motivo_numero_no_valido(const QString& cadena, const QString& numero_nuevo,
                                const QString& numero_actual = {});

// Gives the project a new number in its row and in every table that carries it, in one
// transaction. Throws bd::ErrorBd when the number is refused (motivo_numero_no_valido).
void renumerar_proyecto(const QString& cadena, const QString& numero_actual,
                        const QString& numero_nuevo);

}  // namespace calvidro
