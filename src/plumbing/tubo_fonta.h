#pragma once
// The four plumbing pipe types and the project's choice, stored as a code "0" to "3" in
// DatosProyecto.tipo_tubo_proy.

#include <QString>
#include <QVariant>
#include <array>
#include <optional>

namespace calvidro {

struct TuboFonta {
    const char* codigo;
    const char* opcion;  // objectName of its option
    QString rotulo;
    QString imagen;  // file of imagenes
};

// In code order: PE-Xa in rolls and bars, PERT/AL/PERT in rolls and bars.
const std::array<TuboFonta, 4>& tubos_fonta();

// The stored code, or "0" for anything that is no code (an empty one included).
QString codigo_tubo_fonta(const QVariant& guardado);

// The project's stored pipe type as read (a null value when it has none); nothing when
// the project is not found. Throws bd::ErrorBd.
std::optional<QVariant> leer_tipo_tubo_proy(const QString& cadena, const QString& num_proyecto);

// Stores the code while the row still holds what was read; bd::ErrorConcurrencia when
// another program changed it or deleted the project meanwhile.
void guardar_tipo_tubo_proy(const QString& cadena, const QString& num_proyecto,
                            const QVariant& leido, const QString& codigo);

}  // namespace calvidro
