// The supply temperature proposed after another program on the same file changed what it
// reads, between this user's loads step and the policy: the rooms as stored, or a refusal
// naming the loads to compute again, never this user's working copy; nothing is stored
// from a refused one.

#include <gtest/gtest.h>

#include <cctype>

#include "data/bd.h"
#include "data/estado.h"
#include "floor_design/impulsion.h"
#include "loads/manual.h"
#include "support/proyecto_vq.h"

static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

struct Caso {
    const char* nombre;
    const char* cambio;  // by the other program
    bool otro_calcula;   // then its loads step's "Siguiente"
    // Refused: the start of the refusal. Otherwise the rooms proposed from.
    const char* rechazo;
    const char* uno;
    const char* dos;
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nombre;
}

// Salón 20 m² at 1.380 W, Cocina 12 m² at 600 W, both R 0,02 at 20 ºC, typed loads computed
// by both users; K-DURA 16 on LISA 25, the project at 41 ºC with one circuit.
class ImpulsionOtroUsuario : public prueba::ProyectoVqDosUsuarios,
                             public ::testing::WithParamInterface<Caso> {
  protected:
    void SetUp() override {
        ProyectoVqDosUsuarios::SetUp();
        bd::ejecutar(datos(),
                     "UPDATE DatosProyecto SET tipoproyecto = 'PSR', tipo_tubo_proy = "
                     "'Tubo ZORV K-DURA S5 16mm.', tipo_placa = 'ZORV PLACA LISA 25', "
                     "temp_impulsion_proy = 41");
        // Neither room a bathroom, marked so before both users computed the loads.
        bd::ejecutar(datos(), "UPDATE Locales SET wc = '0'");
        ASSERT_EQ(rellenar_tablatemporal_desde_manual(estado()), "");
        ASSERT_EQ(rellenar_tablatemporal_desde_manual(del_otro), "");
        bd::ejecutar(datos(),
                     "INSERT INTO DatosSR_Local (num_proyecto, id_local, n_circuito, "
                     "id_circuito) VALUES ('P-1', 1, 1, 1)");
        bd::ejecutar(datos(), "INSERT INTO Temporal_Impulsiones VALUES (1, 10, 40)");
    }
    QString valor(const char* sql) { return bd::valor(datos(), sql).toString(); }
};

TEST_P(ImpulsionOtroUsuario, ProposesFromTheProjectAsStoredOrRefuses) {
    const Caso& c = GetParam();
    bd::ejecutar(otra, QString::fromUtf8(c.cambio));
    if (c.otro_calcula) {
        ASSERT_EQ(rellenar_tablatemporal_desde_manual(del_otro), "");
    }

    const ResultadoPolitica r = aplicar_politica(datos(), "P-1", PoliticaImpulsion::mas_alta);
    if (c.rechazo) {
        EXPECT_TRUE(r.motivo.startsWith(QString::fromUtf8(c.rechazo))) << r.motivo.toStdString();
        EXPECT_FALSE(r.locales);
        EXPECT_EQ(valor("SELECT temp_impulsion_proy FROM DatosProyecto"), "41");
        EXPECT_EQ(valor("SELECT count(*) FROM DatosSR_Local"), "1");
        EXPECT_EQ(valor("SELECT group_concat(CAST(impulsion AS INTEGER)) FROM "
                        "Temporal_Impulsiones"),
                  "40");
        EXPECT_EQ(hallar_id_local_masdefav(datos(), "P-1").motivo, r.motivo);
        return;
    }
    ASSERT_EQ(r.motivo, "");
    ASSERT_TRUE(r.locales);
    EXPECT_EQ(r.locales->uno.denominacion, QString::fromUtf8(c.uno));
    EXPECT_EQ(r.locales->dos.denominacion, QString::fromUtf8(c.dos));

    // The same as once this user's loads step computed them again.
    const QString candidatas = valor("SELECT group_concat(impulsion) FROM Temporal_Impulsiones");
    ASSERT_EQ(rellenar_tablatemporal_desde_manual(estado()), "");
    const ResultadoPolitica otra_vez =
        aplicar_politica(datos(), "P-1", PoliticaImpulsion::mas_alta);
    ASSERT_EQ(otra_vez.motivo, "");
    EXPECT_EQ(r.temp_c, otra_vez.temp_c);
    EXPECT_EQ(r.locales->uno.id_local, otra_vez.locales->uno.id_local);
    EXPECT_EQ(r.locales->dos.id_local, otra_vez.locales->dos.id_local);
    EXPECT_EQ(candidatas, valor("SELECT group_concat(impulsion) FROM Temporal_Impulsiones"));
}

const char* const otras_cargas = "Las cargas térmicas de esta sesión no son las guardadas";
const char* const desfasadas = "Las cargas térmicas no corresponden a los datos actuales";

INSTANTIATE_TEST_SUITE_P(
    Entradas, ImpulsionOtroUsuario,
    ::testing::Values(
        Caso{"nothing changed", "SELECT 1", false, nullptr, "Salón", "Salón"},
        // What typed loads do not read: the loads stand, the rooms are read as stored.
        Caso{"covering", "UPDATE Locales SET r_pavimento = 0.1 WHERE id_local = 2", false,
             nullptr, "Salón", "Cocina"},
        Caso{"temperature", "UPDATE Locales SET temp_interior = 25 WHERE id_local = 1", false,
             nullptr, "Salón", "Salón"},
        Caso{"bathroom", "UPDATE Locales SET wc = '1' WHERE id_local = 1", false, nullptr,
             "Cocina", "Cocina"},
        Caso{"renamed", "UPDATE Locales SET denominacion = 'Estar' WHERE id_local = 1", false,
             nullptr, "Estar", "Estar"},
        Caso{"room deleted", "DELETE FROM Locales WHERE id_local = 1", false, nullptr, "Cocina",
             "Cocina"},
        // What they read: computed again by the other user, or not at all.
        Caso{"surface computed again", "UPDATE Locales SET superficie = 10 WHERE id_local = 2",
             true, otras_cargas, nullptr, nullptr},
        Caso{"load computed again", "UPDATE Locales SET w_manual = 2000 WHERE id_local = 2",
             true, otras_cargas, nullptr, nullptr},
        Caso{"load typed, not handed on", "UPDATE Locales SET w_manual = 2000 WHERE id_local = 2",
             false, desfasadas, nullptr, nullptr},
        Caso{"room added",
             "INSERT INTO Locales (num_proyecto, id_local, planta, local, denominacion, "
             "temp_interior, superficie, r_pavimento, w_manual) VALUES ('P-1', 3, 0, 3, 'Aseo', "
             "20, 4, 0.02, 900)",
             true, otras_cargas, nullptr, nullptr}),
    [](const ::testing::TestParamInfo<Caso>& i) {
        std::string n = i.param.nombre;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

}  // namespace
}  // namespace calvidro
