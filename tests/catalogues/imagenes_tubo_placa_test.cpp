/*
 * Checks which picture file is chosen for a board or a pipe from its name alone. Tables of fixed
 * names cover the rules and their fallbacks without a database, while one test goes through the
 * boards stored in the catalogue and loads each picture.
 */
#include <gtest/gtest.h>

#include <QSqlRecord>

#include "catalogues/imagenes_tubo_placa.h"
#include "data/bd.h"
#include "plataforma/imagenes.h"
#include "support/entorno.h"

namespace calvidro {
namespace {

// Adds nothing to its base; it exists because GoogleTest does not let TEST and TEST_F share a
// suite name.
class PlacasDelCatalogo : public prueba::ConBaseDeDatos {};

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
        // The family's picture, which names no size.
        {"ZORV PLACA NOPAS 17 DUNVEL", "pnopasDunvel.jpg"},
        {"ZORV PLACA NOPAS 16 TÉRMICA", "pnopasDunvel.jpg"},
        // A plain board that names none, never another board's picture.
        {"ZORV KUV 26", "placa.jpg"},
        {"zorv placa lisa 25", "placa.jpg"},  // names are compared exactly
        {"ZORV PLACA LISA 25 ", "placa.jpg"},
        {"", ""},  // the picture shown stays
    };
    for (const auto& c : casos)
        EXPECT_EQ(imagen_de_placa(QString::fromUtf8(c.placa)), QString::fromUtf8(c.imagen))
            << c.placa;
}

// Every board of the catalogue shows a picture that is there, and only "Sin placa aislante"
// the one that says so.
TEST_F(PlacasDelCatalogo, EveryBoardShowsAPictureAndOnlyNoBoardSaysNoBoard) {
    // Taken from the function itself, so the loop compares pictures without repeating a file name.
    const QString sin_placa = imagen_de_placa("Sin placa aislante");
    int placas = 0;
    for (const QSqlRecord& f : bd::filas(datos(), "select tipo_placa from Placas")) {
        const QString placa = f.value(0).toString();
        SCOPED_TRACE(placa.toStdString());
        ++placas;
        const QString archivo = imagen_de_placa(placa);
        // Loading the file also catches a name that leads to no picture.
        EXPECT_FALSE(cargar_imagen(archivo).isNull()) << archivo.toStdString();
        // Comparing two truth values checks both directions: no other board gets this picture, and
        // the entry without a board gets no other.
        EXPECT_EQ(archivo == sin_placa, placa == "Sin placa aislante");
    }
    // An empty table would pass the loop without checking anything, so at least 11 boards are
    // required.
    EXPECT_GT(placas, 10);
}

// The size plays no part: 16mm and 20mm pipes share a picture. An empty name gets the ordinary
// roll, whereas an empty board name gets no file.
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
