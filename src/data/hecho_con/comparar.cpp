#include "data/hecho_con/comparar.h"

namespace calvidro::hecho_con {

QString distinto(const QString& a, const QString& b) {
    return QStringLiteral("((%1 IS NULL) <> (%2 IS NULL) OR ABS(%1 - %2) > 1e-6)").arg(a, b);
}

QString distinto_vacio_cero(const QString& a, const QString& b) {
    return QStringLiteral("ABS(COALESCE(%1, 0) - COALESCE(%2, 0)) > 1e-6").arg(a, b);
}

QString texto_distinto(const QString& a, const QString& b) {
    return QStringLiteral("COALESCE(%1, '') <> COALESCE(%2, '')").arg(a, b);
}

QString metros_distintos(const QString& a, const QString& b) {
    return distinto(QStringLiteral("redondeo_par(%1)").arg(a), QStringLiteral("redondeo_par(%1)").arg(b));
}

const QString bano_de_local = QStringLiteral(
    "(CASE WHEN TRIM(COALESCE(l.wc, '')) = '' THEN l.tipo_local IS 'Baño' "
    "ELSE TRIM(l.wc) = '1' END)");

// A connection without a working database has no such table.
QString carga_actual(bool con_temporal, const QString& id_local) {
    return QStringLiteral(
               "(CASE WHEN p.tipo_calculo_cargas = 3 AND l.w_manual IS NOT NULL THEN l.w_manual "
               "ELSE COALESCE(l.w_carga, %1) END)")
        .arg(con_temporal ? QStringLiteral("(SELECT COALESCE(t.w_total, 0) FROM Temporal t "
                                           "WHERE t.id_local = %1)")
                                .arg(id_local)
                          : QStringLiteral("NULL"));
}

}  // namespace calvidro::hecho_con
