#include "reports/datos_fabricante.h"

namespace calvidro {

const DatosFabricante& datos_fabricante() {
    static const DatosFabricante f{
        QStringLiteral("Zorv Klemvar Sistemas, S.L."),
        QStringLiteral("División Climatización y Fontanería"),
        QStringLiteral("Polígono Industrial El Soto, calle B, nave 14"),
        QStringLiteral("50000 Zaragoza (España)"),
        QStringLiteral("900 000 000"),
        QStringLiteral("tecnico@example.com"),
        QStringLiteral("https://www.example.com"),
        QStringLiteral("Zorv Klemvar Europe"),
        QStringLiteral("900 000 001"),
        QStringLiteral("logozorv2.jpg"),
    };
    return f;
}

QStringList lineas_contacto(const DatosFabricante& f) {
    QStringList r;
    const QString tel =
        f.telefono.trimmed().isEmpty() ? QString() : QStringLiteral("Tel. ") + f.telefono;
    for (const QString& l : {f.direccion, f.poblacion, tel, f.correo})
        if (!l.trimmed().isEmpty()) r << l;
    return r;
}

QString direccion_web(const DatosFabricante& f, const QString& ruta) {
    if (f.web.trimmed().isEmpty()) return {};
    return f.web + ruta;
}

QString web_sin_esquema(const DatosFabricante& f) {
    QString w = f.web;
    for (const QLatin1String esquema : {QLatin1String("https://"), QLatin1String("http://")})
        if (w.startsWith(esquema)) return w.mid(esquema.size());
    return w;
}

}  // namespace calvidro
