#include "data/aviso_error.h"

namespace calvidro {

namespace {

// Nothing failed in the user's program: another user got there first.
bool es_conflicto(const bd::ErrorBd& e) {
    return dynamic_cast<const bd::ErrorConcurrencia*>(&e) != nullptr;
}

Icono icono_de(const bd::ErrorBd& e, Icono icono) {
    return es_conflicto(e) ? Icono::exclamacion : icono;
}

QString titulo_de(const bd::ErrorBd& e, const QString& titulo) {
    return es_conflicto(e) ? QStringLiteral("Advertencia") : titulo;
}

}  // namespace

void avisar_error_bd(const bd::ErrorBd& e, Icono icono, const QString& titulo) {
    mensaje_con_detalles(e.aviso(), e.detalles(), icono_de(e, icono), titulo_de(e, titulo));
}

void avisar_error_bd(const QString& que, const bd::ErrorBd& e, Icono icono, const QString& titulo) {
    mensaje_con_detalles(que + QStringLiteral("\n\n") + e.aviso(), e.detalles(),
                         icono_de(e, icono), titulo_de(e, titulo));
}

}  // namespace calvidro
