#pragma once
// The maker's own details printed on the technical reports: company and division names,
// contact block and the address of its technical manual. Fictitious configuration of
// this build; an empty field prints nothing.

#include <QString>
#include <QStringList>

namespace calvidro {

struct DatosFabricante {
    QString empresa;
    QString division;
    QString direccion;
    QString poblacion;  // postcode and town
    QString telefono;
    QString correo;
    QString web;  // scheme and host, without a trailing "/"
};

const DatosFabricante& datos_fabricante();

// The contact lines, the empty ones left out.
QStringList lineas_contacto(const DatosFabricante& f);

// The web address followed by the path (which starts with "/"); empty without a web.
QString direccion_web(const DatosFabricante& f, const QString& ruta);

}  // namespace calvidro
