#pragma once
// Stored logo paths a report meets, each with whether its logo is printed: a readable
// picture, the empty text, a single blank, no value, a missing file and a file that is
// no picture.

#include <QTemporaryDir>
#include <QVariant>
#include <vector>

namespace calvidro::prueba {

struct CasoLogo {
    QVariant ruta;
    bool se_ve;
};

// Writes the readable 300 × 100 picture and the file that is none into dir.
std::vector<CasoLogo> casos_logo(const QTemporaryDir& dir);

}  // namespace calvidro::prueba
