#include <gtest/gtest.h>

#include "catalogues/imagenes_tubo_placa.h"

namespace calvidro {
namespace {

TEST(ImagenDePlaca, EachBoardItsPictureAndTheRestNone) {
    const struct {
        const char* placa;
        const char* imagen;
    } casos[] = {
        {"ZORV PLACA LISA 25", "hvn_25.jpg"},
        {"ZORV PLACA LISA 26", "hvn_26.jpg"},
        {"ZORV PLACA LISA 30", "hvn_30.jpg"},
        {"ZORV PLACA LISA 30 ROLLO", "hvn_30_rollo.jpg"},
        {"ZORV PLACA LISA 44", "hvn_44.jpg"},
        {"Sin placa aislante", "sinplaca.jpg"},
        {"ZORV PLACA NOPAS 13 DUNVEL", "pnopasDunvel.jpg"},
        {"ZORV PLACA NOPAS 27 DUNVEL", "pnopasDunvel.jpg"},
        {"ZORV PLACA NOPAS 44 DUNVEL", "pnopasDunvel.jpg"},
        {"ZORV PLACA NOPAS 27 TRESKA", "treska.jpg"},
        {"ZORV PLACA NOPAS 45 TRESKA", "treska.jpg"},
        // The picture shown stays for these.
        {"ZORV KUV 26", ""},
        {"ZORV PLACA NOPAS 17 DUNVEL", ""},
        {"ZORV PLACA NOPAS 16 TÉRMICA", ""},
        {"", ""},
        {"zorv placa lisa 25", ""},  // names are compared exactly
        {"ZORV PLACA LISA 25 ", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(imagen_de_placa(QString::fromUtf8(c.placa)), QString::fromUtf8(c.imagen))
            << c.placa;
}

TEST(ImagenDeTubo, TheKDuraRollForKDuraPipesOnly) {
    const struct {
        const char* tubo;
        const char* imagen;
    } casos[] = {
        {"Tubo ZORV K-DURA S5 20mm.", "rollotubokdura.jpg"},
        {"Tubo ZORV K-DURA S5 16mm.", "rollotubokdura.jpg"},
        {"Tubo ZORV PE-Xc 16mm.", "rollotubo.jpg"},
        {"Tubo ZORV PE-Xc 20mm.", "rollotubo.jpg"},
        {"", "rollotubo.jpg"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(imagen_de_tubo(QString::fromUtf8(c.tubo)), QString::fromUtf8(c.imagen)) << c.tubo;
}

}  // namespace
}  // namespace calvidro
