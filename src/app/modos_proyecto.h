#pragma once
// Modes of the project-data window, named by its caption.

#include <QString>

namespace calvidro {

inline const QString modo_crear_proyecto = QStringLiteral("Crear proyecto nuevo");
inline const QString modo_cargar_proyecto = QStringLiteral("Cargar proyecto existente");
inline const QString modo_crear_presupuesto = QStringLiteral("Crear Presupuesto");
inline const QString modo_ver_presupuesto = QStringLiteral("Ver Presupuesto existente");

}  // namespace calvidro
