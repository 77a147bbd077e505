#pragma once
// The installer's company data and logo path in the defaults record (row id = 1).

#include <QSqlRecord>
#include <QString>
#include <optional>

namespace calvidro {

struct DatosUsuario {
    QString empresa_cliente;
    QString direccion_cliente;
    QString poblacion_cliente;
    QString provincia_cliente;
    QString telefono_cliente;
    QString logo_cliente;  // full path of the picture; "" or " ": no logo

    bool operator==(const DatosUsuario&) const = default;
};

// The six fields as stored (absent values stay null); nothing when the row is missing.
std::optional<QSqlRecord> leer_datos_usuario(const QString& cadena);
// The fields of a row read above, an absent value as the empty text.
DatosUsuario datos_usuario_de(const QSqlRecord& fila);

// Writes the six fields in one statement. leido: the row as it was read, or nothing when
// none was; a row changed by someone else since throws bd::ErrorConcurrencia, a missing
// row bd::ErrorBd with its own text.
void guardar_datos_usuario(const QString& cadena, const std::optional<QSqlRecord>& leido,
                           const DatosUsuario& d);

}  // namespace calvidro
