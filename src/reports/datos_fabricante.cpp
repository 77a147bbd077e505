#include "reports/datos_fabricante.h"

namespace calvidro {

const DatosFabricante& datos_fabricante() {
    static const DatosFabricante f{
        QStringLiteral("Zorv Klemvar Sistemas, S.L."),
        QStringLiteral("División Climatización y Fontanería"),
        QStringLiteral("Polígono Industrial El Soto, calle B, nave 14"),
        QStringLiteral("50000 Zaragoza (España)"),
        QStringLiteral("Tel. 900 000 000"),
        QStringLiteral("tecnico@example.com"),
        QStringLiteral("https://www.example.com"),
    };
    return f;
}

QStringList lineas_contacto(const DatosFabricante& f) {
    QStringList r;
    for (const QString& l : {f.direccion, f.poblacion, f.telefono, f.correo})
        if (!l.trimmed().isEmpty()) r << l;
    return r;
}

QString direccion_web(const DatosFabricante& f, const QString& ruta) {
    if (f.web.trimmed().isEmpty()) return {};
    return f.web + ruta;
}

}  // namespace calvidro
