/*
 * Builds the tests that decide whether a stored input has changed, as SQL text for a caller's
 * query or, in distintos_citados, on values already written out by quote(). The SQL tests differ
 * in what NULL means: a state of its own, zero or empty text.
 */
#include "data/hecho_con/comparar.h"

#include <QVariant>
#include <cmath>
#include <optional>

#include "data/bd.h"

namespace calvidro::hecho_con {

// With one side NULL the first half is true; with both NULL the result is NULL, which a WHERE
// takes as no difference.
QString distinto(const QString& a, const QString& b) {
    return QStringLiteral("((%1 IS NULL) <> (%2 IS NULL) OR ABS(%1 - %2) > 1e-6)").arg(a, b);
}

QString distinto_vacio_cero(const QString& a, const QString& b) {
    return QStringLiteral("ABS(COALESCE(%1, 0) - COALESCE(%2, 0)) > 1e-6").arg(a, b);
}

QString texto_distinto(const QString& a, const QString& b) {
    return QStringLiteral("COALESCE(%1, '') <> COALESCE(%2, '')").arg(a, b);
}

namespace {

// A value as quote() wrote it: NULL empty, a text unquoted, a number as a double.
QVariant desde_cita(const QString& v) {
    if (v == QLatin1String("NULL")) return {};
    if (v.size() >= 2 && v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))
        return v.mid(1, v.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    bool ok = false;
    const double x = v.toDouble(&ok);
    return ok ? QVariant(x) : QVariant(v);
}

std::optional<double> como_numero(const QVariant& v) {
    if (v.typeId() == QMetaType::Double) return v.toDouble();
    bool ok = false;
    const double x = v.toString().toDouble(&ok);
    return ok ? std::optional<double>(x) : std::nullopt;
}

}  // namespace

// Under vacio_cero "NULL" equals "0.0". "20" equals "20.0" as numbers, and so does the text '20';
// what is not numeric on both sides is compared as text.
bool distintos_citados(const QString& a, const QString& b, Regla regla) {
    if (a == b) return false;
    QVariant x = desde_cita(a), y = desde_cita(b);
    if (regla == Regla::texto) return x.toString() != y.toString();
    if (regla == Regla::vacio_cero) {
        if (x.isNull()) x = 0.0;
        if (y.isNull()) y = 0.0;
    }
    if (x.isNull() || y.isNull()) return x.isNull() != y.isNull();
    const std::optional<double> n = como_numero(x), m = como_numero(y);
    if (n && m) return std::abs(*n - *m) > 1e-6;
    return x.toString() != y.toString();
}

QString metros_distintos(const QString& a, const QString& b) {
    return distinto(QStringLiteral("redondeo_par(%1)").arg(a), QStringLiteral("redondeo_par(%1)").arg(b));
}

// A filled mark wins over the type: '0' on a 'Baño' gives 0.
const QString bano_de_local = QStringLiteral(
    "(CASE WHEN TRIM(COALESCE(l.wc, '')) = '' THEN l.tipo_local IS 'Baño' "
    "ELSE TRIM(l.wc) = '1' END)");

// A connection without a working database has no such table.
QString carga_actual(bool con_temporal, const QString& id_local) {
    // A typed load counts only under method 3; otherwise w_carga goes before Temporal, whose row
    // gives 0 for an empty load, while no row gives NULL.
    return QStringLiteral(
               "(CASE WHEN p.tipo_calculo_cargas = 3 AND l.w_manual IS NOT NULL THEN l.w_manual "
               "ELSE COALESCE(l.w_carga, %1) END)")
        .arg(con_temporal ? QStringLiteral("(SELECT COALESCE(t.w_total, 0) FROM Temporal t "
                                           "WHERE t.id_local = %1)")
                                .arg(id_local)
                          : QStringLiteral("NULL"));
}

// Changing this prefix makes fingerprints stored with the old one compare as different.
const QByteArray forma_huella = QByteArrayLiteral("\x02");

QByteArray huella_de_consulta(const QString& cadena, const QString& sql,
                              const QVariantList& valores) {
    const QVariant h = bd::valor(cadena, sql, valores);
    // A NULL result gives an empty array, distinct from any real fingerprint, which has at least
    // the prefix.
    if (h.isNull()) return {};
    return forma_huella + h.toByteArray();
}

}  // namespace calvidro::hecho_con
