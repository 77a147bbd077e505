#include "catalogues/tipologias.h"

#include <QSqlQuery>
#include <QVariant>

#include "data/bd.h"
#include "plataforma/numeros.h"

namespace calvidro {

const TablaNombres& tabla_tipologias() {
    static const TablaNombres t{QStringLiteral("TipologiaLocales"), QStringLiteral("tipologia"),
                                QStringLiteral("Pasillo")};
    return t;
}

bool temp_interior_valida(const QString& temp_interior) {
    const auto t = leer_numero_es(temp_interior);
    return t && *t >= 18 && *t <= 26;
}

bool renovaciones_validas(const QString& renovaciones) {
    const auto r = leer_numero_es(renovaciones);
    return r && *r >= kRangoRenovaciones.minimo && *r <= kRangoRenovaciones.maximo;
}

QString motivo_tipologia(const QString& temp_interior, const QString& renovaciones) {
    const bool temp = temp_interior_valida(temp_interior);
    const bool renov = renovaciones_validas(renovaciones);
    if (temp && renov) return {};
    if (renov) return QStringLiteral("La temperatura interior debe estar entre 18º y 26º.");
    const QString rango = QStringLiteral("entre %1 y %2")
                              .arg(numero_es(kRangoRenovaciones.minimo),
                                   numero_es(kRangoRenovaciones.maximo));
    if (temp) return QStringLiteral("Las renovaciones/hora deben estar %1.").arg(rango);
    // Too many air changes beside a wrong temperature: the range is named in full.
    if (leer_numero_es(renovaciones).value_or(-1) > kRangoRenovaciones.maximo)
        return QStringLiteral(
                   "La temperatura interior debe estar entre 18º y 26º; y las renovaciones/hora "
                   "deben estar %1.")
            .arg(rango);
    return QStringLiteral(
        "La temperatura interior debe estar entre 18º y 26º; y las renovaciones/hora deben ser "
        "0 o superior.");
}

std::optional<ValoresTipologia> valores_tipologia(const QString& temp_interior,
                                                  const QString& renovaciones) {
    if (!temp_interior_valida(temp_interior) || !renovaciones_validas(renovaciones))
        return std::nullopt;
    return ValoresTipologia{*leer_numero_es(temp_interior), *leer_numero_es(renovaciones)};
}

bool tipologia_usada(const QString& cadena, const QString& tipologia) {
    return bd::existe(
        cadena, QStringLiteral("select 1 from Locales where tipo_local = ? collate ES_NOCASE"),
        {tipologia});
}

void anadir_tipologia(const QString& cadena, const QString& tipologia, const ValoresTipologia& v) {
    bd::ejecutar(cadena,
                 QStringLiteral("insert into TipologiaLocales (tipologia, temp_interior, "
                                "renovaciones) values (?, ?, ?)"),
                 {tipologia, v.temp_interior, v.renovaciones});
}

bool modificar_tipologia(const QString& cadena, const QString& tipologia,
                         const ValoresTipologia& v, const bd::FilaLeida& leida) {
    return modificar_fila_catalogo(
        cadena, tabla_tipologias(), tipologia,
        QStringLiteral("temp_interior = ?, renovaciones = ?"), {v.temp_interior, v.renovaciones},
        {QStringLiteral("temp_interior"), QStringLiteral("renovaciones")}, leida);
}

}  // namespace calvidro
