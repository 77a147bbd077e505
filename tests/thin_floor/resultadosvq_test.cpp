/*
 * Follows a designed project through the results step against a real database. Each test stores
 * rooms and their loads, designs them at 35 ºC and then edits counts or collectors one room at a
 * time, which writes both the working row and the stored room. Tube rolls, board packs, floors and
 * collectors are then derived from those tables, and the summary is marked as made from that
 * design. Rooms must be inserted before the design and the design run before an edit, since the
 * helpers read the working row it creates.
 */
#include "thin_floor/resultadosvq.h"

#include <gtest/gtest.h>

#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <vector>

#include "data/bd.h"
#include "data/estado.h"
#include "data/hecho_con/diseno_vq.h"
#include "data/hecho_con/resumen.h"
#include "summary/tablas_resumen.h"
#include "support/entorno.h"
#include "support/otra_instancia.h"
#include "thin_floor/colectores_vq.h"
#include "thin_floor/disenovq.h"

namespace calvidro {
namespace {

class ResultadosVq : public prueba::ConBaseDeDatos {
  protected:
    // P-2 is there so that a query that forgets to filter by project would pick up its rooms.
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        bd::ejecutar(datos(),
                     "INSERT INTO DatosProyecto (num_proyecto, referencia, tipoproyecto) VALUES "
                     "('P-1', 'Casa', 'PVQ'), ('P-2', 'Otra', 'PVQ')");
        proyecto.num_proyecto = "P-1";
        proyecto.referencia = "Casa";
    }
    // A room at 7.5 cm in band 0 with its demand.
    void local(int id, int planta, int numero, double superficie, int d = 5, double r = 0.02,
               const QString& num = "P-1") {
        // The stored room carries no load; that goes into the working table below. The name "Local
        // 1" is what warnings and refusals are later matched against.
        bd::ejecutar(datos(),
                     "INSERT INTO Locales (num_proyecto, id_local, planta, local, denominacion, "
                     "temp_interior, superficie, r_pavimento, d_a_colector, paso_vq) VALUES "
                     "(?, ?, ?, ?, ?, 20, ?, ?, ?, 7.5)",
                     {num, id, planta, numero, QString("Local %1").arg(id), superficie, r, d});
        // The load is 1200 W whatever the area, so the demand varies with it: 12 m² gives 100
        // W/m², 8.4 m² gives about 143.
        bd::ejecutar(datos(),
                     "INSERT INTO Temporal (id_local, planta, local, w_total, wm2) VALUES "
                     "(?, ?, ?, 1200, ?)",
                     {id, planta, numero, 1200 / superficie});
    }
    // Rebuilds the working rows from the rooms and loads. It leaves the project's supply
    // temperature unstored, which the stored temperature test relies on.
    void disenar() { rellenar_temporal_datossr(datos(), proyecto, 35, true); }
    // The 35 is a fallback, used while the project has no temperature stored.
    RecalculoVq recalcular(int id, int colector, int n) {
        return recalcular_local_vq(datos(), "P-1", id, colector, n, 35);
    }
    // The written values of the room: n, m2, L, Q1, dp, ts, litros.
    QString fila(int id) {
        // The optional is dereferenced unchecked, so the room must already have a working row:
        // call disenar() first.
        const QSqlRecord f = *bd::primera_fila(
            datos(), "SELECT * FROM Temporal_DatosSR_Local WHERE id_local = ?", {id});
        QStringList v;
        for (const char* c : {"n_circuito", "m2_circuito", "l_circuito", "caudal_max_circuito",
                              "dp_circuito", "tsuperficie", "litros"})
            v << f.value(c).toString();
        return v.join(' ');
    }
    QVariant campo(int id, const char* columna) {
        return bd::valor(
            datos(),
            QString("SELECT %1 FROM Temporal_DatosSR_Local WHERE id_local = ?").arg(columna), {id});
    }
    // Collector and count as "1/4". In SQL a NULL on either side makes the whole text NULL, which
    // reads here as an empty string.
    QString en_locales(int id) {
        return bd::valor(datos(),
                         "SELECT ncol_vq || '/' || ctos_vq FROM Locales WHERE id_local = ?", {id})
            .toString();
    }
    // Reads in rowid order, so the tests also fix the order in which collectors are written. A
    // NULL column shows as nothing between bars. The flow is left out because it is compared as a
    // number elsewhere.
    QStringList colectores() {
        QStringList r;
        for (const QSqlRecord& f : bd::filas(datos(),
                                             "SELECT planta, ncol, n_salidas, m2, zona, libre FROM "
                                             "Temporal_Colectores ORDER BY rowid")) {
            QStringList c;
            for (int i = 0; i < f.count(); ++i) c << f.value(i).toString();
            r << c.join('|');
        }
        return r;
    }
    // Filled in SetUp() and passed to the design step by disenar().
    ProyectoAbierto proyecto;
};

// The worked room: T 35, R 0.02, 7.5 cm, S 12, d 5.
TEST_F(ResultadosVq, TheWorkedRoomThroughItsCountsAndAnnulment) {
    local(7, 0, 1, 12);
    disenar();
    struct Caso {
        int n;
        const char* valores;
        long long dp;
        bool aviso;
    };
    // Fewer circuits are longer and carry more water: two take 6 × 13.3 + 10 = 90 m at 89.9 l/h,
    // against 50 m at 44.9 for four. The 526 mbar also fixes the rounding of the flow, as a whole
    // 90 l/h would give 527. Litres follow the total tube, so 200 m hold 9.8 and 180 m hold 8.8.
    for (const Caso& c : {Caso{3, "3 4 63 59.9 181 30 9.3", 181, false},
                          Caso{2, "2 6 90 89.9 526 30 8.8", 526, true},
                          Caso{4, "4 3 50 44.9 87 30 9.8", 87, false}}) {
        const RecalculoVq r = recalcular(7, 1, c.n);
        EXPECT_TRUE(r.rechazo.isEmpty());
        EXPECT_EQ(fila(7), c.valores) << c.n;
        EXPECT_EQ(r.circuitos.dp_mbar, c.dp);
        EXPECT_EQ(aviso_perdida_carga_vq(r.circuitos.dp_mbar).isEmpty(), !c.aviso) << c.n;
        EXPECT_EQ(en_locales(7), QString("1/%1").arg(c.n));
    }
    EXPECT_EQ(aviso_perdida_carga_vq(526),
              "ATENCIÓN: La pérdida de carga es 526 mbar y supera el límite recomendado (250 "
              "mbar). Se aconseja incrementar el numero de circuitos.");

    // Annulled: zeros, no pitch, no emitted heat nor demand, out of the rolls.
    const RecalculoVq a = recalcular(7, 1, 0);
    EXPECT_TRUE(a.rechazo.isEmpty());
    EXPECT_EQ(fila(7), "0 0 0 0 0 0 0");
    EXPECT_EQ(campo(7, "va").toString(), "-");
    EXPECT_EQ(campo(7, "w_max_circuito").toDouble(), 0);
    EXPECT_EQ(campo(7, "w_rest").toDouble(), 0);
    EXPECT_TRUE(campo(7, "w_proy_circuito").isNull());
    EXPECT_EQ(campo(7, "nada").toString(), "");
    // The room keeps its collector when annulled, so a later count can be typed without choosing
    // it again.
    EXPECT_EQ(en_locales(7), "1/0");
    EXPECT_TRUE(aviso_perdida_carga_vq(a.circuitos.dp_mbar).isEmpty());

    // Restored: the row as the design step writes it.
    recalcular(7, 1, 4);
    EXPECT_EQ(fila(7), "4 3 50 44.9 87 30 9.8");
    EXPECT_EQ(campo(7, "va").toString(), "7,5");
    EXPECT_EQ(campo(7, "w_max_circuito").toDouble(), 1359);
    // Annulling cleared the load from this row, so restoring has to fetch the 1200 W from
    // elsewhere; working from the row itself would lose it.
    EXPECT_EQ(campo(7, "w_proy_circuito").toDouble(), 1200);
    EXPECT_EQ(campo(7, "w_rest").toDouble(), 0);
    EXPECT_EQ(campo(7, "nada").toString(), "0");

    // Another collector goes into both tables.
    recalcular(7, 2, 4);
    EXPECT_EQ(campo(7, "n_colector").toInt(), 2);
    EXPECT_EQ(en_locales(7), "2/4");
}

// One circuit in each room puts the rounded drops on the two sides of the limit. The comparison is
// strict, so exactly 250 gives no warning.
TEST_F(ResultadosVq, TheWarningStartsAbove250Mbar) {
    local(1, 0, 1, 4.2, 12);  // 80 m at 62,9 l/h: 250 mbar
    local(2, 0, 2, 4.3, 10);  // 77 m at 64,4 l/h: 251 mbar
    disenar();
    EXPECT_EQ(recalcular(1, 1, 1).circuitos.dp_mbar, 250);
    EXPECT_EQ(recalcular(2, 1, 1).circuitos.dp_mbar, 251);
    EXPECT_TRUE(aviso_perdida_carga_vq(250).isEmpty());
    EXPECT_FALSE(aviso_perdida_carga_vq(251).isEmpty());
}

TEST_F(ResultadosVq, TypedTextsAndRoomsOutsideEveryClass) {
    struct Caso {
        const char* texto;
        // Empty means the text is refused. Zero is a valid count, since it annuls the room, but no
        // collector has that number.
        std::optional<int32_t> circuitos;
        std::optional<int32_t> colector;
    };
    // Surrounding blanks are accepted; signs, decimals and a fourth digit are not. An empty text
    // is refused rather than taken as zero, which would annul the room by accident.
    for (const Caso& c :
         {Caso{"3", 3, 3}, Caso{" 12 ", 12, 12}, Caso{"0", 0, std::nullopt}, Caso{"999", 999, 999},
          Caso{"1000", std::nullopt, std::nullopt}, Caso{"abc", std::nullopt, std::nullopt},
          Caso{"-1", std::nullopt, std::nullopt}, Caso{"2,5", std::nullopt, std::nullopt},
          Caso{"", std::nullopt, std::nullopt}}) {
        EXPECT_EQ(leer_circuitos_vq(c.texto), c.circuitos) << c.texto;
        EXPECT_EQ(leer_colector_vq(c.texto), c.colector) << c.texto;
    }
    EXPECT_EQ(mensaje_circuitos_vq(),
              "El valor de «NºCircuitos» debe ser un número entero entre 0 y 999.");
    EXPECT_EQ(mensaje_colector_vq(),
              "El valor de «NºColector» debe ser un número entero entre 1 y 999.");

    // A resistance of 0.2 lies above the last band, so this room can have no circuits.
    local(1, 0, 1, 12, 5, 0.2);
    disenar();
    // Gives the room a known collector, so that a refused move to 3 would show if any of it were
    // written.
    bd::ejecutar(datos(), "UPDATE Locales SET ncol_vq = 1");
    const RecalculoVq r = recalcular(1, 3, 2);
    EXPECT_TRUE(r.rechazo.startsWith("Planta 0, local 1 (Local 1)")) << r.rechazo.toStdString();
    // The refusal comes before any write: both the working row and the stored room stay on
    // collector 1.
    EXPECT_EQ(campo(1, "n_colector").toInt(), 1);
    EXPECT_EQ(en_locales(1), "1/0");
    // Annulling it, or moving it to another collector without circuits, is allowed.
    EXPECT_TRUE(recalcular(1, 3, 0).rechazo.isEmpty());
    EXPECT_EQ(en_locales(1), "3/0");
}

// An edit leaves the summary standing no more; typed back as it was, the summary stands
// again, as the design it was made from.
TEST_F(ResultadosVq, AnEditDropsTheSummaryUntilItIsTypedBack) {
    local(1, 0, 1, 12);
    disenar();
    // Marked directly, without running the whole results step, because here just the comparison
    // between the mark and the current design matters.
    marcar_resumen_generado(datos(), "P-1", DisenoResumido::velquora);
    ASSERT_TRUE(resumen_generado(datos(), "P-1"));
    const int n = bd::valor(datos(), "SELECT ctos_vq FROM Locales WHERE id_local = 1").toInt();
    // If the design had already chosen 3, the edit below would change nothing and the test would
    // prove nothing.
    ASSERT_NE(n, 3);
    recalcular(1, 1, 3);
    EXPECT_FALSE(resumen_generado(datos(), "P-1"));
    // The count is back but the collector is not, and the collector is part of the design too, so
    // the summary still does not stand.
    recalcular(1, 2, n);
    EXPECT_FALSE(resumen_generado(datos(), "P-1"));
    // Nothing marks the summary again here. It stands because the stored mark matches the design
    // once more.
    recalcular(1, 1, n);
    EXPECT_EQ(resumen_generado(datos(), "P-1"), DisenoResumido::velquora);
}

// The room is recalculated at the temperature the project stores, read where it is
// written: another user who designed the project again at another temperature since is
// followed, not undone with the one this program last knew.
TEST_F(ResultadosVq, TheRoomIsRecalculatedAtTheStoredTemperature) {
    local(7, 0, 1, 12);
    disenar();
    const QString a_35 = "4 3 50 44.9 87 30 9.8";
    EXPECT_FALSE(impulsion_guardada_vq(datos(), "P-1"));
    EXPECT_EQ(recalcular(7, 1, 4).temp_impulsion, 35);  // none stored: the one given
    EXPECT_EQ(fila(7), a_35);
    // With nothing stored, the 45 passed in is used, which yields the reference row for that
    // temperature.
    recalcular_local_vq(datos(), "P-1", 7, 1, 4, 45);
    const QString a_45 = fila(7);
    // Without this difference the comparison at the end could not tell which temperature had been
    // used.
    ASSERT_NE(a_45, a_35);

    QTemporaryDir otro_usuario;
    ASSERT_TRUE(otro_usuario.isValid());
    const QString b = prueba::otra_instancia(datos(), otro_usuario.path());
    bd::ejecutar(b, "UPDATE DatosProyecto SET temp_impulsion_proy = 45 WHERE num_proyecto = 'P-1'");
    EXPECT_EQ(impulsion_guardada_vq(datos(), "P-1"), 45);
    // The working row already holds the 45 ºC values, so using the 35 passed here would overwrite
    // them and show.
    const RecalculoVq r = recalcular(7, 1, 4);  // given 35
    EXPECT_EQ(r.temp_impulsion, 45);
    EXPECT_EQ(fila(7), a_45);
    // The room's stamp records the temperature it was designed at.
    EXPECT_EQ(bd::valor(datos(), "SELECT vq_disenado_con FROM Locales WHERE id_local = 7")
                  .toString()
                  .split('|')
                  .value(6),
              "45");
    // Closed before otro_usuario goes out of scope, since its destructor deletes the folder given
    // to this second instance.
    bd::cerrar_conexion(b);
}

TEST_F(ResultadosVq, PackingAtTheRollLength) {
    // Writes a packing as text: number of rolls, then roll:metres for each piece, then how many
    // circuits are as long as the roll or longer.
    const auto rollos = [](std::vector<double> metros) {
        std::vector<CircuitoRollo> v;
        for (double m : metros) v.push_back({0, "0-1", "Salón", m});
        const Empaquetado e = empaquetar_rollos(v, longitud_rollo_vq);
        QStringList r;
        for (const LineaRollo& l : e.lineas)
            r << QString("%1:%2").arg(l.n_rollo).arg(l.circuito.metros);
        return QString("%1 %2 %3").arg(e.n_rollos).arg(r.join(',')).arg(e.mas_largos.size());
    };
    // Each roll goes through the remaining circuits in order and takes those that leave it under
    // 120 m. After 70, the 50 would make exactly 120 and is passed over, the 45 makes 115 and
    // enters, and the 30 no longer fits. The second roll takes 50 and 30.
    EXPECT_EQ(rollos({70, 50, 45, 30}), "2 1:70,1:45,2:50,2:30 0");
    EXPECT_EQ(rollos({60}), "1 1:60 0");
    // A circuit of exactly 120 m counts among the long ones although it needs no cut.
    EXPECT_EQ(rollos({120, 50, 30}), "2 1:120,2:50,2:30 1");
    // Longer than the roll: cut from rolls of its own.
    EXPECT_EQ(rollos({50, 130, 30}), "3 1:50,1:30,2:120,3:10 1");
    EXPECT_EQ(rollos({50, 130, 60}), "3 1:50,1:60,2:120,3:10 1");
    // The last count is of circuits, not pieces: 250 m is cut in three but counts once.
    EXPECT_EQ(rollos({250}), "3 1:120,2:120,3:10 1");
    EXPECT_EQ(rollos({50, 70, 69}), "2 1:50,1:69,2:70 0");  // an exact fit is no fit
    // Circuits of no length open no roll. The two spaces surround an empty list of pieces.
    EXPECT_EQ(rollos({0, 0}), "0  0");
    EXPECT_EQ(rollos({}), "0  0");
}

TEST_F(ResultadosVq, BoardPacks) {
    struct Caso {
        double superficie;
        int32_t paquetes;
    };
    // Packs are whole: 50 m² takes 7, 51.3 m² needs an eighth, and that eighth still covers 58.5
    // m². No area takes no pack.
    for (const Caso& c : {Caso{50, 7}, Caso{51.3, 8}, Caso{58.5, 8}, Caso{0, 0}})
        EXPECT_EQ(paquetes_placa_vq(c.superficie), c.paquetes) << c.superficie;
}

TEST_F(ResultadosVq, RollsPacksAndAreaOfTheProject) {
    local(1, 0, 1, 12);      // 4 circuits of 50 m
    local(2, 0, 2, 8.4, 5);  // 3 circuits of 47 m
    local(3, 1, 1, 10);
    // Its 100 m² would raise both the area and the packs if the project were not filtered.
    local(9, 0, 1, 100, 5, 0.02, "P-2");  // another project's room
    disenar();
    recalcular(2, 1, 3);
    recalcular(3, 1, 0);
    // Changed after the design to show where each figure comes from. The area is read from the
    // stored rooms, 32.9 + 8.4 + 10 = 51.3, with the annulled room included, while the circuits
    // keep the 50 m already in the working rows.
    bd::ejecutar(datos(), "UPDATE Locales SET superficie = 32.9 WHERE id_local = 1");
    QStringList circuitos;
    for (const CircuitoRollo& c : circuitos_vq_para_rollos(datos()))
        circuitos << QString("%1 %2").arg(c.localizador).arg(c.metros);
    // One entry per circuit, not per room, located by floor and room number. Room 3 was annulled
    // and adds none.
    EXPECT_EQ(circuitos,
              QStringList({"0-1 50", "0-1 50", "0-1 50", "0-1 50", "0-2 47", "0-2 47", "0-2 47"}));

    const TuboPlacaVq r = calculo_tubo_placa_vq(datos(), "P-1");
    EXPECT_DOUBLE_EQ(r.superficie_locales_m2, 51.3);
    EXPECT_EQ(r.paquetes_placa, 8);
    // A third circuit would take a roll to 150 or 141 m, so they go in pairs and the odd 47 m is
    // left with its own roll.
    EXPECT_EQ(r.n_rollos, 4);  // 50 + 50, 50 + 50, 47 + 47, 47
    EXPECT_TRUE(r.aviso.isEmpty());
    EXPECT_EQ(bd::valor(datos(),
                        "SELECT group_concat(id || ':' || metros, ' ') FROM "
                        "(SELECT * FROM MetrosCircuitos ORDER BY id)")
                  .toString(),
              "1:50.0 2:50.0 3:50.0 4:50.0 5:47.0 6:47.0 7:47.0");
    EXPECT_EQ(bd::valor(datos(),
                        "SELECT count(*) FROM MetrosCircuitos WHERE localizador IS "
                        "NOT NULL OR id_cto IS NOT NULL")
                  .toInt(),
              0);
}

TEST_F(ResultadosVq, ACircuitAsLongAsTheRollTakesOneOfItsOwnAndIsNamedOnce) {
    // Each of the two circuits covers 6 m²: 79.8 m of loop plus 2 × 40 m to the collector gives
    // 160 m.
    local(1, 0, 1, 12, 40);  // 2 circuits of 160 m
    local(2, 0, 2, 12);
    disenar();
    recalcular(1, 1, 2);
    const TuboPlacaVq r = calculo_tubo_placa_vq(datos(), "P-1");
    // Each 160 m circuit is cut into 120 and 40. The 80 m left on the second roll is not offered
    // to the 50 m circuits; if it were, fewer rolls would do.
    EXPECT_EQ(r.n_rollos, 6);  // 160 and 160 in two rolls each, the four of 50 m in two
    // The warning names the room once although both of its circuits are too long.
    EXPECT_EQ(r.aviso.count("0-1 Local 1"), 1) << r.aviso.toStdString();

    // 12 m² at 7.5 cm, 4 m from the collector, in one circuit: 168 m, beside 2 × 56 m.
    bd::ejecutar(datos(), "DELETE FROM Locales");
    bd::ejecutar(datos(), "DELETE FROM Temporal");
    local(1, 0, 1, 12, 4);
    local(2, 0, 2, 12, 4);
    disenar();
    recalcular(1, 1, 1);
    // Written by hand because the rules would give 88 m for two circuits. The packing takes
    // lengths and counts from the working rows as they stand.
    bd::ejecutar(datos(), "UPDATE Temporal_DatosSR_Local SET l_circuito = 56, n_circuito = 2 "
                          "WHERE id_local = 2");
    const TuboPlacaVq u = calculo_tubo_placa_vq(datos(), "P-1");
    EXPECT_EQ(campo(1, "l_circuito").toInt(), 168);
    EXPECT_EQ(u.n_rollos, 3);  // 120 + 48, then 56 + 56
    // The warning gives the whole length of the circuit, 168 m, not that of the pieces it is cut
    // into.
    EXPECT_EQ(u.aviso.count("0-1 Local 1: 168 m"), 1) << u.aviso.toStdString();

    // No circuit at all: no roll, the packs as usual.
    recalcular(1, 1, 0);
    recalcular(2, 1, 0);
    const TuboPlacaVq nada = calculo_tubo_placa_vq(datos(), "P-1");
    EXPECT_EQ(nada.n_rollos, 0);
    // Boards cover the floor whether or not it has circuits, so the two annulled rooms still count
    // their 24 m².
    EXPECT_EQ(nada.paquetes_placa, paquetes_placa_vq(24));
    EXPECT_TRUE(nada.aviso.isEmpty());
}

TEST_F(ResultadosVq, CollectorsPerFloorAndNumber) {
    local(1, 2, 1, 20);
    local(2, 2, 2, 24);
    local(3, 0, 1, 12);
    local(4, 1, 1, 12);
    local(5, 1, 2, 12);
    disenar();
    recalcular(1, 1, 2);  // 2 × 10 m²
    recalcular(2, 1, 3);  // 3 × 8 m²
    recalcular(3, 1, 4);  // collector 1 on floor 0 as well
    recalcular(4, 2, 0);  // all annulled on collector 2
    recalcular(5, 2, 0);
    // The stored rooms' floors, written 2, 0, 1, come out 0, 1, 2; this user's working
    // table has no say.
    bd::ejecutar(datos(), "DELETE FROM Temporal");
    // Floor 7 exists in this table alone, so it would appear in the list if the floors were taken
    // from here.
    bd::ejecutar(datos(), "INSERT INTO Temporal (id_local, planta) VALUES (17, 7)");
    rellenar_temporal_plantas(datos(), "P-1", "Casa");
    EXPECT_EQ(
        bd::valor(datos(), "SELECT group_concat(planta, ',') FROM Temporal_Plantas").toString(),
        "0,1,2");
    // A leftover row from an earlier run. The fill must empty the table first, or this one would
    // come out as a fourth collector.
    bd::ejecutar(datos(), "INSERT INTO Temporal_Colectores (n_salidas, ncol) VALUES (9, 9)");
    rellenar_temporal_colectores(datos());
    // Rows are grouped by floor and number together, so collector 1 on floors 0 and 2 stays
    // separate. Floor 2 adds 2 + 3 outlets and 20 + 24 m². A collector whose rooms are annulled
    // keeps its row with zeros.
    EXPECT_EQ(colectores(), QStringList({"0|1|4|12||", "1|2|0|0||", "2|1|5|44||"}));
    const auto q = [this](int id) { return campo(id, "caudal_max_circuito").toDouble(); };
    const std::vector<QSqlRecord> caudales =
        bd::filas(datos(), "SELECT caudal FROM Temporal_Colectores ORDER BY rowid");
    ASSERT_EQ(caudales.size(), 3u);
    // The working row holds the flow of one circuit, so the collector's total multiplies it by
    // each room's count before adding.
    EXPECT_DOUBLE_EQ(caudales[0].value(0).toDouble(), 4 * q(3));
    EXPECT_DOUBLE_EQ(caudales[1].value(0).toDouble(), 0);
    EXPECT_DOUBLE_EQ(caudales[2].value(0).toDouble(), 2 * q(1) + 3 * q(2));
}

TEST_F(ResultadosVq, LeavingTheResultsMarksTheSummaryAndAFailureChangesNothing) {
    local(1, 0, 1, 12);
    disenar();
    const TuboPlacaVq r = completar_resultados_vq(datos(), "P-1", "Casa");
    // The four circuits of 50 m go two to a roll.
    EXPECT_EQ(r.n_rollos, 2);
    EXPECT_EQ(r.paquetes_placa, paquetes_placa_vq(12));
    EXPECT_TRUE(resumen_generado(datos(), "P-1"));
    EXPECT_EQ(bd::valor(datos(), "SELECT count(*) FROM Temporal_Plantas").toInt(), 1);
    EXPECT_EQ(colectores().size(), 1);

    // A failure halfway rolls everything back, the mark and this run's note included.
    recalcular(1, 1, 3);
    EXPECT_FALSE(resumen_generado(datos(), "P-1"));
    // Reads the stored mark itself, since resumen_generado() gives just the outcome of comparing
    // it.
    const auto marca = [this] {
        return bd::valor(datos(), "SELECT resumen_huella FROM DatosProyecto WHERE "
                                  "num_proyecto = 'P-1'")
            .toByteArray();
    };
    const QByteArray antes = marca();
    // A project number no test row has, so any write to the note in memory would show. A database
    // rollback does not restore memory by itself, so the step has to take care of this note
    // separately.
    estado().resumen_generado_de = "P-9";
    // Without this table the step fails when it comes to the collectors, after other tables may
    // have been written.
    bd::ejecutar(datos(), "DROP TABLE trabajo.Temporal_Colectores");
    EXPECT_THROW(completar_resultados_vq(datos(), "P-1", "Casa"), bd::ErrorBd);
    EXPECT_EQ(estado().resumen_generado_de, "P-9");
    EXPECT_EQ(marca(), antes);
    EXPECT_NE(marca(), huella_diseno_vq(datos(), "P-1"));
    // Still the four rows of the first run. Three circuits would have left three, so the rewrite
    // of this table was undone as well.
    EXPECT_EQ(bd::valor(datos(), "SELECT count(*) FROM MetrosCircuitos").toInt(), 4);
}

}  // namespace
}  // namespace calvidro
