#include "data/aviso_error.h"

namespace calvidro {

void avisar_error_bd(const bd::ErrorBd& e, Icono icono, const QString& titulo) {
    mensaje_con_detalles(e.aviso(), e.detalles(), icono, titulo);
}

void avisar_error_bd(const QString& que, const bd::ErrorBd& e, Icono icono, const QString& titulo) {
    mensaje_con_detalles(que + QStringLiteral("\n\n") + e.aviso(), e.detalles(), icono, titulo);
}

}  // namespace calvidro
