// The thin design's steps on a project another program changes on the same file: each step
// reads the rooms and loads as stored, or refuses, never this user's working loads table.

#include <gtest/gtest.h>

#include <QSqlRecord>
#include <QStringList>

#include "data/bd.h"
#include "data/estado.h"
#include "data/hecho_con/resumen.h"
#include "loads/manual.h"
#include "loads/temporal.h"
#include "support/proyecto_vq.h"
#include "thin_floor/disenovq.h"
#include "thin_floor/resultadosvq.h"

namespace calvidro {
namespace {

// The typed project, its loads computed by both users.
class OtroUsuarioVq : public prueba::ProyectoVqDosUsuarios {
  protected:
    // The working rows of a user: "room: W load, W emitted, W short" each.
    static QStringList filas(const QString& cadena) {
        QStringList r;
        for (const QSqlRecord& f :
             bd::filas(cadena, "SELECT denom, w_proy_circuito, w_max_circuito, w_rest FROM "
                               "Temporal_DatosSR_Local ORDER BY orden"))
            r << QString("%1: %2 %3 %4")
                     .arg(f.value(0).toString(), f.value(1).toString(), f.value(2).toString(),
                          f.value(3).toString());
        return r;
    }
};

// Another user types a larger load and designs again keeping the counts: the stored design
// leaves the Salón short. This user's results, shown again from the stored design, show
// that shortfall and tell it; the summary is then made from those rows.
TEST_F(OtroUsuarioVq, TheResultsShownFromTheStoredDesignCarryItsLoadsAndDeficit) {
    const ImpulsionesVq i = calcular_impulsiones_vq(datos(), "P-1");
    ASSERT_TRUE(i.proyecto);
    aceptar_diseno_vq(datos(), proyecto_abierto(estado()), *i.proyecto, true);
    estado().temp_impulsion_proyecto = static_cast<int16_t>(*i.proyecto);

    bd::ejecutar(otra, "UPDATE Locales SET w_manual = 2000 WHERE id_local = 1");
    ASSERT_EQ(rellenar_tablatemporal_desde_manual(del_otro), "");
    const ResultadoDisenoVq suyo =
        aceptar_diseno_vq(otra, proyecto_abierto(del_otro), *i.proyecto, false);
    ASSERT_EQ(suyo.con_deficit.size(), 1);
    ASSERT_TRUE(suyo.con_deficit[0].startsWith("Planta 0, local 1 (Salón): emite"));

    const TuboPlacaVq r = completar_resultados_vq(datos(), "P-1", "Casa");
    EXPECT_TRUE(r.rechazo.startsWith("Otro usuario ha cambiado el diseño Velquora"));
    EXPECT_TRUE(r.rechazo.endsWith("\n\n" + aviso_diseno_vq(suyo))) << r.rechazo.toStdString();
    EXPECT_EQ(filas(datos()), filas(otra));
    EXPECT_LT(bd::valor(datos(), "SELECT w_rest FROM Temporal_DatosSR_Local WHERE id_local = 1")
                  .toInt(),
              0);

    // "Siguiente Paso" again: the summary of those rows stands, as the stored design's.
    EXPECT_EQ(completar_resultados_vq(datos(), "P-1", "Casa").rechazo, "");
    EXPECT_EQ(resumen_generado(datos(), "P-1"), DisenoResumido::velquora);
    EXPECT_EQ(filas(datos()), filas(otra));
}

}  // namespace
}  // namespace calvidro
