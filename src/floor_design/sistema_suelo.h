#pragma once
// The floor system a project is designed for, stored as its project type.

#include <QString>
#include <Qt>

namespace calvidro {

enum class SistemaSuelo {
    convencional,  // "PSR"
    velquora,      // "PVQ", the thin system
};

QString codigo_tipo_proyecto(SistemaSuelo sistema);

// Whether the project is stored as a thin-system one. Throws bd::ErrorBd.
bool proyecto_velquora(const QString& cadena, const QString& num_proyecto);

// Stores the project's type; nothing else of the project changes. Throws bd::ErrorBd.
void guardar_sistema_suelo(const QString& cadena, const QString& num_proyecto,
                           SistemaSuelo sistema);

// The key that, on the conventional button, makes the thin system available: R with
// exactly Ctrl held (no Shift, no Alt, no other modifier).
bool tecla_habilita_velquora(int tecla, Qt::KeyboardModifiers modificadores);

}  // namespace calvidro
