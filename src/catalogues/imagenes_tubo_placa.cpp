#include "catalogues/imagenes_tubo_placa.h"

namespace calvidro {

QString imagen_de_tubo(const QString& tubo) {
    if (tubo == QLatin1String("Tubo ZORV K-DURA S5 20mm.") ||
        tubo == QLatin1String("Tubo ZORV K-DURA S5 16mm."))
        return QStringLiteral("rollotubokdura.jpg");
    return QStringLiteral("rollotubo.jpg");
}

QString imagen_de_placa(const QString& placa) {
    static const struct {
        QString placa;
        QString imagen;
    } tabla[] = {
        {QStringLiteral("ZORV PLACA LISA 25"), QStringLiteral("hvn_25.jpg")},
        {QStringLiteral("ZORV PLACA LISA 26"), QStringLiteral("hvn_26.jpg")},
        {QStringLiteral("ZORV PLACA LISA 30"), QStringLiteral("hvn_30.jpg")},
        {QStringLiteral("ZORV PLACA LISA 30 ROLLO"), QStringLiteral("hvn_30_rollo.jpg")},
        {QStringLiteral("ZORV PLACA LISA 44"), QStringLiteral("hvn_44.jpg")},
        {QStringLiteral("Sin placa aislante"), QStringLiteral("sinplaca.jpg")},
        {QStringLiteral("ZORV PLACA NOPAS 13 DUNVEL"), QStringLiteral("pnopasDunvel.jpg")},
        {QStringLiteral("ZORV PLACA NOPAS 27 DUNVEL"), QStringLiteral("pnopasDunvel.jpg")},
        {QStringLiteral("ZORV PLACA NOPAS 44 DUNVEL"), QStringLiteral("pnopasDunvel.jpg")},
        {QStringLiteral("ZORV PLACA NOPAS 27 TRESKA"), QStringLiteral("treska.jpg")},
        {QStringLiteral("ZORV PLACA NOPAS 45 TRESKA"), QStringLiteral("treska.jpg")},
        // Nub boards drawn with the family's picture, which names no size.
        {QStringLiteral("ZORV PLACA NOPAS 17 DUNVEL"), QStringLiteral("pnopasDunvel.jpg")},
        {QStringLiteral("ZORV PLACA NOPAS 20 DUNVEL ACÚSTICA"), QStringLiteral("pnopasDunvel.jpg")},
        {QStringLiteral("ZORV PLACA NOPAS 26 DUNVEL"), QStringLiteral("pnopasDunvel.jpg")},
        {QStringLiteral("ZORV PLACA NOPAS 32 DUNVEL"), QStringLiteral("pnopasDunvel.jpg")},
        {QStringLiteral("ZORV PLACA NOPAS 16 TÉRMICA"), QStringLiteral("pnopasDunvel.jpg")},
        {QStringLiteral("ZORV PLACA NOPAS 21 TÉRMICA"), QStringLiteral("pnopasDunvel.jpg")},
        {QStringLiteral("ZORV PLACA NOPAS ECO-TÉRMICA"), QStringLiteral("pnopasDunvel.jpg")},
    };
    for (const auto& f : tabla)
        if (f.placa == placa) return f.imagen;
    // Any other board: a board with no name on it, never another board's picture.
    if (placa.isEmpty()) return {};
    return QStringLiteral("placa.jpg");
}

}  // namespace calvidro
