#include "app/proyectistas.h"

#include "data/bd.h"

namespace calvidro {

QString sql_proyectistas() {
    return QStringLiteral("SELECT nombre FROM proyectistas");
}

QStringList listar_proyectistas(const QString& cadena) {
    QStringList r;
    for (const auto& f : bd::filas(cadena, sql_proyectistas())) r << f.value(0).toString();
    return r;
}

bool existe_proyectista(const QString& cadena, const QString& nombre) {
    return bd::existe(cadena, QStringLiteral("SELECT nombre FROM proyectistas WHERE nombre = ?"),
                      {nombre});
}

QString anadir_proyectista(const QString& cadena, const QString& nombre) {
    if (nombre.trimmed().isEmpty())
        return QStringLiteral("El nombre del proyectista es un dato obligatorio");
    if (existe_proyectista(cadena, nombre)) return QStringLiteral("Proyectista ya existente");
    bd::ejecutar(cadena, QStringLiteral("INSERT INTO proyectistas (nombre) VALUES (?)"), {nombre});
    return {};
}

void eliminar_proyectista(const QString& cadena, const QString& nombre) {
    bd::ejecutar(cadena, QStringLiteral("DELETE FROM proyectistas WHERE nombre = ?"), {nombre});
}

}  // namespace calvidro
