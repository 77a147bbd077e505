/*
 * Checks leaving the floor design screen for the next step. The path runs in a fixed order: rooms
 * still unshown refuse, then pipe and flow temperature are stored in Temporal and in the project,
 * then the union letters of the stored circuits decide whether to ask the user or open a window at
 * once, and the screen closes only if that window has opened. The first fixture tests these pieces
 * on their own; the second presses the whole button with scripted dialogs and steps that record
 * what was opened.
 */
#include "floor_design/salida_diseno.h"

#include <gtest/gtest.h>

#include <QSqlRecord>
#include <QStringList>

#include "data/bd.h"
#include "floor_design/diseno_prueba.h"
#include "floor_design/siguiente_paso.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"

namespace calvidro {
namespace {

using namespace prueba;

const QString kRecorrer = "Se deben recorrer todos los locales del proyecto para continuar";
const QString kUnion =
    "Si ha creado varios circuitos con poca longitud, puede intentar unirlos en uno ¿Ver "
    "pantalla 'Unión de circuitos'?";

class SalidaDiseno : public ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        dos_locales(datos());
        estado().temp_impulsion_proyecto = 47;
    }
    // One text with a group id:pipe:temperature:board for each row; NULL shows as nothing, so a
    // row 0 without choices reads 0:::.
    QString temporal() {
        QStringList r;
        for (const QSqlRecord& f :
             bd::filas(datos(),
                       "SELECT id_local, tipo_tubo, temp_impulsion, tipo_placa FROM "
                       "Temporal ORDER BY id_local"))
            r << QStringLiteral("%1:%2:%3:%4")
                     .arg(f.value(0).toString(), f.value(1).toString(), f.value(2).toString(),
                          f.value(3).toString());
        return r.join(' ');
    }
    QVariant guardada() {
        return bd::valor(datos(), "SELECT temp_impulsion_proy FROM DatosProyecto");
    }
};

TEST_F(SalidaDiseno, EveryRoomMustHaveBeenShown) {
    EXPECT_TRUE(todos_los_locales_recorridos(datos()));
    local_temporal(datos(), 0, "Proyecto", 20, 0, "0");  // no room: not counted
    EXPECT_TRUE(todos_los_locales_recorridos(datos()));
    for (const char* marca : {"0", "", "2"}) {
        bd::ejecutar(datos(), "UPDATE Temporal SET nada = ? WHERE id_local = 2", {marca});
        EXPECT_FALSE(todos_los_locales_recorridos(datos())) << marca;
    }
    // NULL needs its own case: in SQL a comparison with NULL is not true, so a search for rows
    // whose mark differs from the visited one would pass over this room and let the user continue.
    bd::ejecutar(datos(), "UPDATE Temporal SET nada = NULL WHERE id_local = 2");
    EXPECT_FALSE(todos_los_locales_recorridos(datos()));
    bd::ejecutar(datos(), "DELETE FROM Temporal");
    EXPECT_TRUE(todos_los_locales_recorridos(datos()));  // nothing to show
}

TEST_F(SalidaDiseno, ChoicesStoredInEveryRowAndTheProjectOrNowhere) {
    // Row 0 is the project's own line and receives the choices like the rooms, although it is not
    // counted as one.
    local_temporal(datos(), 0, "Proyecto");
    guardar_tubo_impulsion_en_temporal(datos(), kProyecto, kTubo16, 47);
    const QString fila = QStringLiteral(":%1:47:%2").arg(kTubo16, kLisa25);
    EXPECT_EQ(temporal(), "0" + fila + " 1" + fila + " 2" + fila);
    EXPECT_EQ(guardada().toInt(), 47);

    // A temperature the project stores is an input of its circuits: never changed here.
    guardar_tubo_impulsion_en_temporal(datos(), kProyecto, kTubo16, 44);
    EXPECT_EQ(guardada().toInt(), 47);

    // Without a room row Temporal stays, the project is stored all the same.
    bd::ejecutar(datos(), "DELETE FROM Temporal WHERE id_local > 0");
    bd::ejecutar(datos(),
                 "UPDATE Temporal SET tipo_tubo = NULL, temp_impulsion = NULL, "
                 "tipo_placa = NULL");
    bd::ejecutar(datos(), "UPDATE DatosProyecto SET temp_impulsion_proy = NULL");
    guardar_tubo_impulsion_en_temporal(datos(), kProyecto, kTubo16, 44);
    EXPECT_EQ(temporal(), "0:::");
    EXPECT_EQ(guardada().toInt(), 44);

    // A failing project write leaves the rooms as they were.
    bd::ejecutar(datos(), "UPDATE DatosProyecto SET temp_impulsion_proy = NULL");
    local_temporal(datos(), 3, "Cocina");
    bd::ejecutar(datos(),
                 "CREATE TRIGGER sin_impulsion BEFORE UPDATE ON DatosProyecto BEGIN "
                 "SELECT RAISE(ABORT, 'sin cambios'); END");
    EXPECT_THROW(guardar_tubo_impulsion_en_temporal(datos(), kProyecto, kTubo16, 50), bd::ErrorBd);
    // Both rows are still empty: the two tables are written together or not at all.
    EXPECT_EQ(temporal(), "0::: 3:::");
    EXPECT_TRUE(guardada().isNull());
}

// The question is asked as long as no circuit in force of this project has a value in cto_unido:
// no circuits, circuits with NULL, and a letter in project P-2 all lead to it.
TEST_F(SalidaDiseno, RoutingByTheStoredUnionValues) {
    EXPECT_EQ(paso_tras_diseno(datos(), kProyecto), PasoTrasDiseno::preguntar_union);
    circuitos_guardados(datos(), 1, 2, 1, 10, 5, 1, QVariant());
    EXPECT_EQ(paso_tras_diseno(datos(), kProyecto), PasoTrasDiseno::preguntar_union);
    bd::ejecutar(datos(),
                 "INSERT INTO DatosSR_Local (num_proyecto, id_local, id_circuito, "
                 "cto_unido) VALUES ('P-2', 9, 50, 'C')");  // another project's
    EXPECT_EQ(paso_tras_diseno(datos(), kProyecto), PasoTrasDiseno::preguntar_union);
    // An empty text counts as a stored value, unlike NULL, so it goes straight to the union as B
    // and AR do.
    for (const char* letra : {"B", "AR", ""}) {
        bd::ejecutar(datos(), "UPDATE DatosSR_Local SET cto_unido = ? WHERE id_circuito = 2",
                     {letra});
        EXPECT_EQ(paso_tras_diseno(datos(), kProyecto), PasoTrasDiseno::union_circuitos)
            << '"' << letra << '"';
    }
    // A letter left on an annulled circuit by older data names no block.
    bd::ejecutar(datos(),
                 "UPDATE DatosSR_Local SET cto_unido = 'B', anulado = 0 WHERE id_circuito = 2");
    EXPECT_EQ(paso_tras_diseno(datos(), kProyecto), PasoTrasDiseno::preguntar_union);
}

// The whole button, with steps of the test's own in place of the later windows.
class SiguientePaso : public SalidaDiseno {
  protected:
    // Each step notes its name and returns whether its window opened, the answer that decides if
    // the screen may close. The steps hold this fixture by pointer, so they must not outlive the
    // test.
    PasosTrasDiseno pasos(bool union_abre = true, bool rollo_abre = true) {
        PasosTrasDiseno p;
        p.disponibles = true;
        p.abrir_union = [this, union_abre] {
            abiertos << "union";
            return union_abre;
        };
        p.abrir_rollo = [this, rollo_abre] {
            abiertos << "rollo";
            return rollo_abre;
        };
        return p;
    }
    SalidaSiguientePaso pulsar(const PasosTrasDiseno& p) {
        return siguiente_paso_diseno(
            estado(), [this] { ++cierres; }, p);
    }
    QStringList abiertos;
    int cierres = 0;
};

TEST_F(SiguientePaso, AnUnshownRoomRefusesAndStoresNothing) {
    bd::ejecutar(datos(), "UPDATE Temporal SET nada = '0' WHERE id_local = 2");
    const QString antes = temporal();
    DialogosGuion guion;
    guion.espera_mensaje();
    EXPECT_EQ(pulsar(pasos()), SalidaSiguientePaso::locales_sin_recorrer);
    // One dialog only: the refusal ends the path before the union question, and also before
    // storing, as the unchanged rows and the NULL temperature below show.
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().texto, kRecorrer);
    EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_EQ(temporal(), antes);
    EXPECT_TRUE(guardada().isNull());
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_EQ(cierres, 0);
}

TEST_F(SiguientePaso, AStepThatDoesNotOpenKeepsTheScreenWithTheChoicesStored) {
    DialogosGuion guion;
    guion.responde(Respuesta::no);
    // The union answer is no, so the roll step runs and reports that it did not open. The result
    // is then guardado: the choices stay stored and the screen stays open.
    EXPECT_EQ(pulsar(pasos(true, false)), SalidaSiguientePaso::guardado);
    EXPECT_EQ(abiertos, QStringList({"rollo"}));
    EXPECT_EQ(cierres, 0);
    EXPECT_EQ(guardada().toInt(), 47);
    EXPECT_TRUE(temporal().contains(":47:"));
}

TEST_F(SiguientePaso, QuestionWithoutUnionsDirectWithALetter) {
    // In the first two cases the letters are NULL and the answer picks the window; in the other
    // two a stored value, empty or not, opens the union with no dialog.
    const struct {
        QVariant letra;
        std::optional<Respuesta> respuesta;  // empty: no question
        const char* abierto;
        SalidaSiguientePaso salida;
    } casos[] = {
        {QVariant(), Respuesta::si, "union", SalidaSiguientePaso::union_circuitos},
        {QVariant(), Respuesta::no, "rollo", SalidaSiguientePaso::tipo_rollo_tubo},
        {QStringLiteral("A"), {}, "union", SalidaSiguientePaso::union_circuitos},
        {QStringLiteral(""), {}, "union", SalidaSiguientePaso::union_circuitos},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.letra.isNull() ? "Null" : c.letra.toString().toStdString());
        bd::ejecutar(datos(), "DELETE FROM DatosSR_Local");
        circuitos_guardados(datos(), 1, 2, 1, 10, 5, 1, c.letra);
        abiertos.clear();
        cierres = 0;
        DialogosGuion guion;
        if (c.respuesta) guion.responde(*c.respuesta);
        EXPECT_EQ(pulsar(pasos()), c.salida);
        // The scripted answer must have been used, so a question that never came would show here.
        EXPECT_TRUE(guion.agotado());
        if (c.respuesta) {
            ASSERT_EQ(guion.mostradas().size(), 1u);
            EXPECT_EQ(guion.ultima().tipo, Tipo::si_no);
            EXPECT_EQ(guion.ultima().texto, kUnion);
            EXPECT_EQ(guion.ultima().titulo, "Unir Circuitos");
            EXPECT_EQ(guion.ultima().icono, Icono::informacion);
        } else {
            EXPECT_TRUE(guion.mostradas().empty());
        }
        EXPECT_EQ(abiertos, QStringList{c.abierto});
        EXPECT_EQ(cierres, 1);
    }
}

TEST_F(SiguientePaso, AStepThatDoesNotOpenKeepsTheScreenAndAFailedStoreKeepsEverything) {
    {
        DialogosGuion guion;
        guion.responde(Respuesta::no);
        EXPECT_EQ(pulsar(pasos(true, false)), SalidaSiguientePaso::guardado);
        EXPECT_EQ(abiertos, QStringList{"rollo"});
        EXPECT_EQ(cierres, 0);
    }
    bd::ejecutar(datos(), "UPDATE Temporal SET tipo_tubo = NULL, temp_impulsion = NULL");
    // The first press stored 47; it goes back to NULL so that the store has a project write to
    // make and the trigger can stop it.
    bd::ejecutar(datos(), "UPDATE DatosProyecto SET temp_impulsion_proy = NULL");
    // Taken after the clearing, so a pipe or temperature left behind by the failed store would
    // show as a difference.
    const QString antes = temporal();
    bd::ejecutar(datos(),
                 "CREATE TRIGGER sin_impulsion BEFORE UPDATE ON DatosProyecto BEGIN "
                 "SELECT RAISE(ABORT, 'sin cambios'); END");
    abiertos.clear();
    DialogosGuion guion;
    guion.espera_mensaje();
    // The store comes before the routing: when it fails an error is shown, no step opens and the
    // screen stays.
    EXPECT_EQ(pulsar(pasos()), SalidaSiguientePaso::fallo_al_guardar);
    EXPECT_EQ(guion.ultima().titulo, "Error");
    EXPECT_EQ(temporal(), antes);
    EXPECT_TRUE(guardada().isNull());
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_EQ(cierres, 0);
}

}  // namespace
}  // namespace calvidro
