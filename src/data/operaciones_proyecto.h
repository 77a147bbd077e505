#pragma once
// Whole-project changes that must reach every table hanging on the project.

#include <QSqlRecord>
#include <QString>
#include <vector>

namespace calvidro {

// Deletes the project row and every row that hangs on it, in one transaction.
void eliminar_proyecto(const QString& cadena, const QString& num_proyecto);

// A project number as it is checked and stored: no spaces at its ends and every inner run
// of spaces as one, so that two numbers that look alike in every list are one number.
QString normalizar_numero_proyecto(const QString& numero);

// The stored project rows (num_proyecto, fecha) whose number is `numero` whatever its
// case, "ñ" and "Ñ" alike, and its spaces as normalizar_numero_proyecto leaves them: the
// one rule by which two project numbers are the same. Stored rows are compared as they
// would be stored today, and are left as they are.
std::vector<QSqlRecord> proyectos_del_numero(const QString& cadena, const QString& numero);

// Whether a number can be given to a project, as normalizar_numero_proyecto leaves it.
// Any stored row holding it, in any case, makes it taken, dated or not: the number is the
// key of DatosProyecto.
enum class NumeroNuevo { valido, vacio_o_cero, ocupado };
NumeroNuevo comprobar_numero_nuevo(const QString& cadena, const QString& numero_nuevo,
                                   const QString& numero_actual = {});
// Why a new project number cannot be used, or an empty text when it can.
QString motivo_numero_no_valido(const QString& cadena, const QString& numero_nuevo,
                                const QString& numero_actual = {});

// Carries a project's new number to every table that holds it, the project row itself
// excepted; callers run it in the transaction that stores the row.
void llevar_numero_a_tablas(const QString& cadena, const QString& numero_actual,
                            const QString& numero_nuevo);

// Gives the project a new number in its row and in every table that carries it, in one
// transaction. Throws bd::ErrorBd when the number is refused (motivo_numero_no_valido).
void renumerar_proyecto(const QString& cadena, const QString& numero_actual,
                        const QString& numero_nuevo);

// The project's type ("PSR", "PVQ", "PFONTA", "V"); empty without a row or a type.
QString tipo_proyecto(const QString& cadena, const QString& num_proyecto);

// Whether the project has at least one budget line; before the budget table exists no
// project has any.
bool hay_lineas_presupuesto(const QString& cadena, const QString& num_proyecto);

}  // namespace calvidro
