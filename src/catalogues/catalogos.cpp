#include "catalogues/catalogos.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <limits>

#include "data/bd.h"
#include "plataforma/numeros.h"

namespace calvidro {

QString sql_nombres(const TablaNombres& t) {
    return QStringLiteral("select %1 from %2 order by %1").arg(t.columna, t.tabla);
}

QString sql_fila(const TablaNombres& t) {
    return QStringLiteral("select * from %1 where %2 = ?").arg(t.tabla, t.columna);
}

QStringList listar_nombres(const QString& cadena, const TablaNombres& t) {
    QStringList r;
    for (const QSqlRecord& f : bd::filas(cadena, sql_nombres(t))) r << f.value(0).toString();
    return r;
}

QStringList nombres_en_orden(const QString& cadena, const TablaNombres& t) {
    QStringList r;
    for (const QSqlRecord& f : bd::filas(
             cadena, QStringLiteral("select %1 from %2 order by rowid").arg(t.columna, t.tabla)))
        r << f.value(0).toString();
    return r;
}

bool existe_nombre(const QString& cadena, const TablaNombres& t, const QString& nombre) {
    return bd::existe(
        cadena, QStringLiteral("select 1 from %1 where %2 = ?").arg(t.tabla, t.columna), {nombre});
}

bool es_protegido(const TablaNombres& t, const QString& nombre) {
    return nombre == t.protegido;
}

void eliminar_nombre(const QString& cadena, const TablaNombres& t, const QString& nombre) {
    bd::ejecutar(cadena, QStringLiteral("delete from %1 where %2 = ?").arg(t.tabla, t.columna),
                 {nombre});
}

std::optional<double> valor_k(const QString& cadena, const TablaNombres& t, const QString& nombre) {
    const QVariant v = bd::valor(
        cadena, QStringLiteral("select k from %1 where %2 = ?").arg(t.tabla, t.columna), {nombre});
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toDouble();
}

void anadir_k(const QString& cadena, const TablaNombres& t, const QString& nombre, double k) {
    bd::ejecutar(cadena,
                 QStringLiteral("insert into %1 (%2, k) values (?, ?)").arg(t.tabla, t.columna),
                 {nombre, k});
}

bool modificar_k(const QString& cadena, const TablaNombres& t, const QString& nombre, double k,
                 const bd::FilaLeida& leida) {
    return modificar_fila_catalogo(cadena, t, nombre, QStringLiteral("k = ?"), {k},
                                   {QStringLiteral("k")}, leida);
}

bool modificar_fila_catalogo(const QString& cadena, const TablaNombres& t, const QString& nombre,
                             const QString& asignaciones, QVariantList valores,
                             const QStringList& comparadas, const bd::FilaLeida& leida) {
    return bd::en_transaccion(cadena, [&] {
        valores << nombre;
        const QString como_leida =
            leida ? bd::condiciones_como_leida(comparadas, leida, valores) : QString();
        const QSqlQuery q = bd::ejecutar(
            cadena,
            QStringLiteral("update %1 set %2 where %3 = ?").arg(t.tabla, asignaciones, t.columna) +
                como_leida,
            valores);
        if (q.numRowsAffected() > 0) return true;
        if (leida && bd::existe(cadena, sql_fila(t), {nombre})) throw bd::ErrorConcurrencia(nombre);
        return false;
    });
}

const TablaNombres& tabla_k(CatalogoK c) {
    static const TablaNombres tablas[] = {
        {QStringLiteral("k_MurosExteriores"), QStringLiteral("muro_exterior"),
         QStringLiteral("Muro con Aislamiento")},
        {QStringLiteral("k_MurosInteriores"), QStringLiteral("muro_interior"),
         QStringLiteral("Tabique Normal")},
        {QStringLiteral("k_Ventanas"), QStringLiteral("tipo_ventana"),
         QStringLiteral("Ventana Sencilla")},
        {QStringLiteral("k_Suelos"), QStringLiteral("tipo_suelo"),
         QStringLiteral("Suelo con Aislamiento")},
        {QStringLiteral("k_Techos"), QStringLiteral("tipo_techo"),
         QStringLiteral("Techo con Aislamiento")},
    };
    return tablas[static_cast<int>(c)];
}

std::optional<double> k_aceptado(const QString& texto) {
    if (!motivo_k(texto).isEmpty()) return std::nullopt;
    return leer_numero_es(texto);
}

QString motivo_k(const QString& texto) {
    // Text that is no number lies in no range.
    const double x = leer_numero_es(texto).value_or(std::numeric_limits<double>::quiet_NaN());
    return fuera_de_rango(QStringLiteral("U"), x, rango_u);
}

}  // namespace calvidro
