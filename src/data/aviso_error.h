#pragma once
// How every window tells a database failure.

#include <QString>

#include "data/bd.h"
#include "plataforma/dialogos.h"

namespace calvidro {

// What happened and what to do, in Spanish (the error's own text when it carries one: a
// row changed by another user, a database in use, a full disk), with the driver's text and
// the SQL under the details. A save refused over another user's change is always a
// warning ("Advertencia"), whatever icon and title the caller gives for other failures.
void avisar_error_bd(const bd::ErrorBd& e, Icono icono = Icono::critico,
                     const QString& titulo = QStringLiteral("Error"));
// The same after the caller's sentence saying what could not be done.
void avisar_error_bd(const QString& que, const bd::ErrorBd& e, Icono icono = Icono::critico,
                     const QString& titulo = QStringLiteral("Error"));

}  // namespace calvidro
