#pragma once
// The maker as every report prints it: company names, division, contact block, web and
// logo. Fictitious configuration of this build; an empty field prints nothing.

#include <QString>
#include <QStringList>

namespace calvidro {

struct DatosFabricante {
    QString empresa;  // the Spanish reports' company
    QString division;
    QString direccion;
    QString poblacion;            // postcode and town
    QString telefono;             // the number alone
    QString correo;               // of the technical department
    QString web;                  // scheme and host, without a trailing "/"
    QString empresa_exportacion;  // the company of the French and Portuguese reports
    QString fax;
    QString logo;  // picture of imagenes printed at the reports' top-left corner
};

const DatosFabricante& datos_fabricante();

// The contact lines, the empty ones left out; the telephone after "Tel. ".
QStringList lineas_contacto(const DatosFabricante& f);

// The web address followed by the path (which starts with "/"); empty without a web.
QString direccion_web(const DatosFabricante& f, const QString& ruta);

// The web address without its scheme, as a text prints it.
QString web_sin_esquema(const DatosFabricante& f);

}  // namespace calvidro
