#include "app/configuracion.h"

namespace calvidro::configuracion {

QString empresa_corta() {
    return QStringLiteral("Calvidro");
}

// No public pages yet.
QString web_linkedin() {
    return {};
}
QString web_facebook() {
    return {};
}
QString web_youtube() {
    return {};
}

}  // namespace calvidro::configuracion
