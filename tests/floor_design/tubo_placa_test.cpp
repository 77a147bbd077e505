/*
 * Checks the rules for choosing a pipe and a board, together with their storage in the project. A
 * stored pair is completed with defaults where a name is missing, a chosen pair is tested against
 * the offered lists and against the pipe diameter the board accepts, and the result goes to the
 * project's row. These rules work on plain names and need no database; only the last two tests
 * write, with two projects of which one must stay untouched. A key combination and the storing of
 * the conventional floor are checked alongside.
 */
#include "floor_design/tubo_placa.h"

#include <gtest/gtest.h>

#include "data/bd.h"
#include "floor_design/sistema_suelo.h"
#include "support/entorno.h"

namespace calvidro {
namespace {

TEST(RechazoTuboPlaca, SixteenMillimetreBoardsRefuseTwentyMillimetrePipes) {
    // Both lists hold each name used in the cases, or a pair would be refused as no longer offered
    // and not for its diameter.
    const std::vector<QString> tubos = {"Tubo ZORV K-DURA S5 16mm.", "Tubo ZORV K-DURA S5 20mm.",
                                        "Tubo ZORV PE-Xc 16mm.", "Tubo ZORV PE-Xc 20mm."};
    const std::vector<QString> placas = {
        "ZORV PLACA NOPAS 13 DUNVEL",          "ZORV PLACA NOPAS 17 DUNVEL",
        "ZORV PLACA NOPAS 20 DUNVEL ACÚSTICA", "ZORV PLACA NOPAS 27 DUNVEL",
        "ZORV PLACA NOPAS 44 DUNVEL",          "ZORV PLACA NOPAS 27 TRESKA",
        "ZORV PLACA NOPAS 45 TRESKA",          "ZORV PLACA LISA 25"};
    const QString solo16 =
        QStringLiteral("La placa seleccionada sólo es compatible con tubería Ø16mm.");
    // The number in a board's name does not decide: NOPAS 17 and 20 DUNVEL take a 20 mm pipe,
    // while 13, 27 and 44 of the same line refuse it.
    const struct {
        const char* placa;
        const char* tubo;
        bool rechazado;
    } casos[] = {
        {"ZORV PLACA NOPAS 27 DUNVEL", "Tubo ZORV PE-Xc 20mm.", true},
        {"ZORV PLACA NOPAS 27 DUNVEL", "Tubo ZORV PE-Xc 16mm.", false},
        {"ZORV PLACA NOPAS 13 DUNVEL", "Tubo ZORV K-DURA S5 20mm.", true},
        {"ZORV PLACA NOPAS 44 DUNVEL", "Tubo ZORV PE-Xc 20mm.", true},
        {"ZORV PLACA NOPAS 27 TRESKA", "Tubo ZORV K-DURA S5 20mm.", true},
        {"ZORV PLACA NOPAS 45 TRESKA", "Tubo ZORV PE-Xc 20mm.", true},
        {"ZORV PLACA NOPAS 45 TRESKA", "Tubo ZORV K-DURA S5 16mm.", false},
        {"ZORV PLACA NOPAS 17 DUNVEL", "Tubo ZORV PE-Xc 20mm.", false},
        {"ZORV PLACA NOPAS 20 DUNVEL ACÚSTICA", "Tubo ZORV K-DURA S5 20mm.", false},
        {"ZORV PLACA LISA 25", "Tubo ZORV K-DURA S5 20mm.", false},
    };
    for (const auto& c : casos) {
        const RechazoTuboPlaca r = rechazo_tubo_placa(
            {QString::fromUtf8(c.tubo), QString::fromUtf8(c.placa)}, tubos, placas);
        EXPECT_EQ(r.texto, c.rechazado ? solo16 : QString()) << c.placa << " + " << c.tubo;
        // por_catalogo tells a name no longer offered from two offered names that do not fit
        // together; the latter gives false.
        EXPECT_FALSE(r.por_catalogo);
    }
}

TEST(RechazoTuboPlaca, ANameTheCatalogueNoLongerOffersIsRefusedByName) {
    const std::vector<QString> tubos = {"Tubo ZORV PE-Xc 16mm."};
    const std::vector<QString> placas = {"ZORV PLACA LISA 25"};
    const RechazoTuboPlaca tubo =
        rechazo_tubo_placa({"Tubo antiguo 18mm.", "ZORV PLACA LISA 25"}, tubos, placas);
    EXPECT_TRUE(tubo.por_catalogo);
    // The text quotes the missing name, so the user can see which half of the pair to change.
    EXPECT_TRUE(tubo.texto.contains("\"Tubo antiguo 18mm.\""));
    const RechazoTuboPlaca placa =
        rechazo_tubo_placa({"Tubo ZORV PE-Xc 16mm.", "Placa retirada"}, tubos, placas);
    EXPECT_TRUE(placa.por_catalogo);
    EXPECT_TRUE(placa.texto.contains("\"Placa retirada\""));
    // Offered and compatible.
    EXPECT_TRUE(rechazo_tubo_placa({"Tubo ZORV PE-Xc 16mm.", "ZORV PLACA LISA 25"}, tubos, placas)
                    .texto.isEmpty());
}

TEST(EleccionInicial, DefaultsWhereNothingIsStoredAndAStoredPairIsStoredAgain) {
    const struct {
        TuboPlaca guardado;
        TuboPlaca mostrado;
        // False only when neither name was stored: the defaults are then shown but not written. A
        // pair with one name or both is written back, completed where needed.
        bool guardar;
    } casos[] = {
        {{}, {"Tubo ZORV K-DURA S5 20mm.", "ZORV PLACA LISA 25"}, false},
        {{"Tubo ZORV PE-Xc 16mm.", "ZORV PLACA NOPAS 27 TRESKA"},
         {"Tubo ZORV PE-Xc 16mm.", "ZORV PLACA NOPAS 27 TRESKA"},
         true},
        // Half a pair is completed with the default, so the project never keeps an empty name.
        {{"", "ZORV KUV 26"}, {"Tubo ZORV K-DURA S5 20mm.", "ZORV KUV 26"}, true},
        {{"Tubo ZORV PE-Xc 20mm.", ""}, {"Tubo ZORV PE-Xc 20mm.", "ZORV PLACA LISA 25"}, true},
    };
    for (const auto& c : casos) {
        const EleccionInicial e = eleccion_inicial(c.guardado);
        EXPECT_EQ(e.par.tubo, c.mostrado.tubo);
        EXPECT_EQ(e.par.placa, c.mostrado.placa);
        EXPECT_EQ(e.guardar, c.guardar);
    }
}

TEST(TeclaHabilitaVelquora, ExactlyCtrlR) {
    // The keypad flag is ignored, while Shift, Alt or Meta beside Ctrl refuses the key, and so
    // does R alone.
    const struct {
        int tecla;
        Qt::KeyboardModifiers mod;
        bool si;
    } casos[] = {
        {Qt::Key_R, Qt::ControlModifier, true},
        {Qt::Key_R, Qt::ControlModifier | Qt::KeypadModifier, true},
        {Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier, false},
        {Qt::Key_R, Qt::AltModifier, false},
        {Qt::Key_R, Qt::ControlModifier | Qt::AltModifier, false},
        {Qt::Key_R, Qt::ControlModifier | Qt::MetaModifier, false},
        {Qt::Key_R, Qt::NoModifier, false},
        {Qt::Key_T, Qt::ControlModifier, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(tecla_habilita_velquora(c.tecla, c.mod), c.si) << c.tecla << " " << c.mod.toInt();
}

class ProyectoTuboPlaca : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        // D'Alba has a quote in its key, doubled here for SQL, and starts with no pipe and no
        // board. Otro starts with both, so a write that reached beyond its own project would alter
        // it.
        bd::ejecutar(datos(),
                     "INSERT INTO DatosProyecto (num_proyecto, referencia, cliente, tipoproyecto, "
                     "tipo_calculo_cargas, tipo_tubo_proy, tipo_placa) VALUES "
                     "('D''Alba', 'Ref', 'Cliente', 'PVQ', 2, NULL, NULL), "
                     "('Otro', 'R2', 'C2', 'PVQ', 1, 'Tubo ZORV PE-Xc 20mm.', 'ZORV KUV 26')");
    }
    QString fila(const QString& num) {
        // Every column of the row, to see that nothing else changed.
        QStringList r;
        // The project must exist, since the row is dereferenced at once.
        const QSqlRecord f =
            *bd::primera_fila(datos(), "SELECT * FROM DatosProyecto WHERE num_proyecto = ?", {num});
        for (int i = 0; i < f.count(); ++i) r << f.fieldName(i) + "=" + f.value(i).toString();
        return r.join('|');
    }
};

TEST_F(ProyectoTuboPlaca, ThePairIsStoredAndReadBackWithQuotesInTheNames) {
    // NULL in the column reads as an empty name.
    EXPECT_TRUE(leer_tubo_placa_proyecto(datos(), "D'Alba").tubo.isEmpty());
    const QString otro = fila("Otro");
    guardar_tubo_placa_proyecto(datos(), "D'Alba", leer_tubo_placa_proyecto(datos(), "D'Alba"),
                                {"Tubo 'especial' 16mm.", "Placa d'obra"});
    const TuboPlaca leido = leer_tubo_placa_proyecto(datos(), "D'Alba");
    EXPECT_EQ(leido.tubo, "Tubo 'especial' 16mm.");
    EXPECT_EQ(leido.placa, "Placa d'obra");
    EXPECT_EQ(fila("Otro"), otro);
}

TEST_F(ProyectoTuboPlaca, TheConventionalFloorStoresPsrAndNothingElse) {
    QString antes = fila("D'Alba");
    const QString otro = fila("Otro");
    guardar_sistema_suelo(datos(), "D'Alba", SistemaSuelo::convencional);
    // The expected row is the old one with a single field changed; the column name in the search
    // keeps the replacement from touching another column that might hold PVQ.
    antes.replace("tipoproyecto=PVQ", "tipoproyecto=PSR");
    EXPECT_EQ(fila("D'Alba"), antes);
    EXPECT_EQ(fila("Otro"), otro);
}

}  // namespace
}  // namespace calvidro
