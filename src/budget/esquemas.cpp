#include "budget/esquemas.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace calvidro {

std::optional<int16_t> tipo_regulacion_de(ControlImpulsion impulsion, ControlAmbiente ambiente) {
    // Rows by flow control, columns: wireless, 24 V wired, 230 V per room, 230 V per
    // collector, no thermostats. -1: not selectable.
    static constexpr int16_t tabla[6][5] = {
        {1, 4, 2, 3, 5},       // w240
        {6, 9, 7, 8, 10},      // gimc
        {22, 25, 23, 24, 26},  // gipf
        {17, 20, 18, 19, 21},  // qrx
        {11, 27, -1, -1, 12},  // tervalia
        {13, 16, 14, 15, 0},   // sinimp
    };
    const int16_t t = tabla[static_cast<int>(impulsion)][static_cast<int>(ambiente)];
    if (t < 0) return std::nullopt;
    return t;
}

QString codigo_esquema(int16_t tipo, bool con_separador, ControlAmbiente ambiente,
                       ControlImpulsion impulsion) {
    if (ambiente == ControlAmbiente::sinamb && impulsion != ControlImpulsion::tervalia)
        return QStringLiteral("0");
    const QString digitos = QString::number(tipo < 0 ? -tipo : tipo);
    return con_separador ? QStringLiteral("S") + digitos : digitos;
}

EfectosImpulsion efectos_impulsion(ControlImpulsion impulsion) {
    switch (impulsion) {
        case ControlImpulsion::w240:
        case ControlImpulsion::gimc:
            return {true, true, EtiquetasRefrescamiento::ocultas};
        case ControlImpulsion::gipf:
        case ControlImpulsion::qrx:
            return {true, true, EtiquetasRefrescamiento::sin_cambio};
        case ControlImpulsion::tervalia:
            return {false, false, EtiquetasRefrescamiento::sin_cambio};
        case ControlImpulsion::sinimp:
            return {true, true, EtiquetasRefrescamiento::mostradas};
    }
    return {};
}

QString archivo_esquema(const QString& carpeta_programa, const QString& codigo) {
    const QString& c = codigo;
    // A code is digits with an optional "S": nothing else may reach the file system.
    static const QRegularExpression forma(QStringLiteral("^S?[0-9]+$"));
    if (c.isEmpty() || c == QLatin1String("0") || !forma.match(c).hasMatch()) return {};
    const QString ruta =
        QDir(carpeta_programa).filePath(QStringLiteral("esquemas/") + c + QStringLiteral(".pdf"));
    return QFileInfo(ruta).isFile() ? QDir::cleanPath(ruta) : QString();
}

}  // namespace calvidro
