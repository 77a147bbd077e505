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

// A fictitious maker until a real one is configured.
QString empresa_fabricante() {
    return QStringLiteral("Calvidro Sistemas Térmicos, S.L.");
}
QString empresa_fabricante_exportacion() {
    return QStringLiteral("Calvidro Climatisation Europe");
}
QString division_fabricante() {
    return QStringLiteral("División Suelo Radiante");
}
QString direccion_fabricante() {
    return QStringLiteral("Polígono Industrial Las Eras, nave 14 · 50197 Zaragoza (España)");
}
QString telefono_fabricante() {
    return QStringLiteral("+34 976 000 100");
}
QString fax_fabricante() {
    return QStringLiteral("+34 976 000 101");
}
QString web_fabricante() {
    return QStringLiteral("www.example.com");
}
QString correo_tecnico_fabricante() {
    return QStringLiteral("tecnico@example.com");
}

}  // namespace calvidro::configuracion
