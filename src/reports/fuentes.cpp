#include "reports/fuentes.h"

#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <algorithm>
#include <cmath>
#include <vector>

namespace calvidro::informes {

namespace {

struct Sustitucion {
    const char* pedida;
    std::vector<const char*> candidatas;  // first installed one wins
};

// Liberation is metric-compatible with Arial, Times New Roman and Courier New. Tahoma
// has no free twin: DejaVu Sans Condensed shares its large x-height and is a little
// narrower, so texts never outgrow boxes sized for Tahoma. Verdana and DejaVu Sans
// (Bitstream Vera) are near in width.
const std::vector<Sustitucion>& tabla() {
    static const std::vector<Sustitucion> t = {
        {"Arial", {"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans"}},
        {"MS Sans Serif", {"Liberation Sans", "Nimbus Sans", "DejaVu Sans"}},
        {"Tahoma", {"DejaVu Sans Condensed", "DejaVu Sans", "Liberation Sans"}},
        {"Verdana", {"DejaVu Sans", "Liberation Sans"}},
        {"Times New Roman", {"Liberation Serif", "Tinos", "Nimbus Roman", "DejaVu Serif"}},
        {"Courier New", {"Liberation Mono", "Cousine", "Nimbus Mono PS", "DejaVu Sans Mono"}},
    };
    return t;
}

const char* const general[] = {"Liberation Sans", "DejaVu Sans"};

bool instalada(const QString& familia) {
    // QFontDatabase::families() is a snapshot taken once per call; keep one.
    static const QStringList todas = QFontDatabase::families();
    return todas.contains(familia, Qt::CaseInsensitive);
}

QString resolver(const QString& familia) {
    if (instalada(familia)) return familia;
    for (const auto& s : tabla()) {
        if (familia.compare(QLatin1String(s.pedida), Qt::CaseInsensitive) != 0) continue;
        for (const char* c : s.candidatas)
            if (instalada(QLatin1String(c))) return QLatin1String(c);
    }
    for (const char* c : general)
        if (instalada(QLatin1String(c))) return QLatin1String(c);
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

}  // namespace

QString familia_instalada(const QString& familia) {
    static QMutex cerrojo;
    static QHash<QString, QString> ya;
    QMutexLocker l(&cerrojo);
    auto it = ya.constFind(familia);
    if (it != ya.constEnd()) return *it;
    const QString r = resolver(familia);
    ya.insert(familia, r);
    return r;
}

void registrar_sustituciones() {
    for (const auto& s : tabla()) {
        const QString pedida = QLatin1String(s.pedida);
        if (instalada(pedida)) continue;
        QStringList candidatas;
        for (const char* c : s.candidatas)
            if (instalada(QLatin1String(c))) candidatas << QLatin1String(c);
        if (!candidatas.isEmpty()) QFont::insertSubstitutions(pedida, candidatas);
    }
}

bool caracteres_sencillos(QStringView texto) {
    // – — ‘ ’ ‚ “ ” „ † ‡ • … ‰ ‹ › € № ™, which every font of the table has.
    static constexpr char16_t signos[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201a, 0x201c,
                                          0x201d, 0x201e, 0x2020, 0x2021, 0x2022, 0x2026,
                                          0x2030, 0x2039, 0x203a, 0x20ac, 0x2116, 0x2122};
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if ((u >= 0x20 && u < 0x7f) || (u >= 0xa0 && u < 0x180 && u != 0xad)) continue;
        if (std::find(std::begin(signos), std::end(signos), u) == std::end(signos)) return false;
    }
    return true;
}

QFont fuente_qt(const Fuente& f) {
    QFont q(familia_instalada(f.familia));
    q.setPixelSize(std::max(1, static_cast<int>(std::lround(f.puntos * twips_por_punto))));
    q.setBold(f.negrita);
    q.setItalic(f.cursiva);
    q.setUnderline(f.subrayado);
    // Unhinted outlines scale exactly, so a text measured here takes the same width on
    // the screen, the printer and the PDF.
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setStyleStrategy(QFont::PreferOutline);
    return q;
}

}  // namespace calvidro::informes
