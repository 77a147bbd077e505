#include "data/hecho_con/circuitos.h"
#include "data/hecho_con/comparar.h"
#include "data/hecho_con/resumen.h"
#include "data/hecho_con/presupuesto.h"

#include <gtest/gtest.h>

#include "data/bd.h"
#include "data/esquema.h"
#include "data/estado.h"
#include "support/entorno.h"
#include "support/esquemas_antiguos.h"
#include "support/otra_instancia.h"

#include <QCryptographicHash>
#include <QTemporaryDir>

#include <QStringList>

namespace calvidro {
namespace {

class ResumenGenerado : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        for (const char* n : {"A", "B"})
            bd::ejecutar(datos(),
                         "insert into DatosProyecto (num_proyecto, tipoproyecto, "
                         "tipo_rollo_tubo) values (?, 'PSR', 200)",
                         {n});
        bd::ejecutar(datos(),
                     "insert into DatosSR_Local (num_proyecto, id_local, id_circuito) "
                     "values ('A', 1, 1), ('B', 2, 2)");
        estado().num_proyecto_actual = "A";
    }
    bool marcado(const char* n) {
        return bd::valor(datos(),
                         "select resumen_generado from DatosProyecto where num_proyecto = ?", {n})
                   .toInt() != 0;
    }
    QByteArray huella(const char* n) {
        return bd::valor(datos(), "select resumen_huella from DatosProyecto where num_proyecto = ?",
                         {n})
            .toByteArray();
    }
    void generar(const char* n, DisenoResumido d = DisenoResumido::suelo_radiante) {
        marcar_resumen_generado(datos(), n, d);
        ASSERT_EQ(resumen_generado(datos(), n), d);
    }
};

TEST_F(ResumenGenerado, NeedsTheMarkAndThisRunsQuantities) {
    EXPECT_FALSE(resumen_generado(datos(), "A"));
    generar("A");
    EXPECT_EQ(huella("A"), huella_diseno(datos(), "A"));  // stored with the mark
    EXPECT_FALSE(resumen_generado(datos(), ""));
    // A mark from an earlier run of the program has no quantities behind it.
    estado().resumen_generado_de.clear();
    EXPECT_TRUE(marcado("A"));
    EXPECT_FALSE(resumen_generado(datos(), "A"));
    generar("A");
    borrar_resumen_generado(datos(), "A");
    EXPECT_FALSE(marcado("A"));
    EXPECT_TRUE(huella("A").isNull());
    EXPECT_FALSE(resumen_generado(datos(), "A"));
}

// The fingerprint takes each value as stored, its type with its digits (an empty text is
// not none, nor 0), and nothing of another project; a value put back gives it again.
TEST_F(ResumenGenerado, TheFingerprintIsOfEachValueAsStored) {
    const char* cambios[] = {
        "update DatosSR_Local set denominacion = '' where id_circuito = 1",
        "update DatosSR_Local set denominacion = 'x' where id_circuito = 1",
        "update DatosSR_Local set m2_circuito = 0 where id_circuito = 1",
        "update DatosSR_Local set m2_circuito = 0.5 where id_circuito = 1",
        "update DatosSR_Local set denominacion = 1 where id_circuito = 1",
        "update DatosSR_Local set m2_circuito = '0,5' where id_circuito = 1",
        "insert into DatosSR_Local (num_proyecto, id_local, id_circuito) values ('A', 1, 3)",
        "update DatosProyecto set tipo_rollo_tubo = 240 where num_proyecto = 'A'",
        "update DatosProyecto set temp_impulsion_proy = 45 where num_proyecto = 'A'",
    };
    const QByteArray al_principio = huella_diseno(datos(), "A");
    QList<QByteArray> vistas{al_principio};
    for (const char* sql : cambios) {
        SCOPED_TRACE(sql);
        bd::ejecutar(datos(), sql);
        const QByteArray h = huella_diseno(datos(), "A");
        EXPECT_FALSE(vistas.contains(h));
        vistas << h;
        // Another project's circuits are not of this design.
        bd::ejecutar(datos(), "update DatosSR_Local set va = random() where num_proyecto = 'B'");
        EXPECT_EQ(huella_diseno(datos(), "A"), h);
    }
    bd::ejecutar(datos(), "delete from DatosSR_Local where id_circuito = 3");
    bd::ejecutar(datos(),
                 "update DatosSR_Local set denominacion = NULL, m2_circuito = NULL "
                 "where id_circuito = 1");
    bd::ejecutar(datos(),
                 "update DatosProyecto set tipo_rollo_tubo = 200, temp_impulsion_proy = NULL "
                 "where num_proyecto = 'A'");
    EXPECT_EQ(huella_diseno(datos(), "A"), al_principio);
    EXPECT_TRUE(huella_diseno(datos(), "Z").isEmpty());
}

// The digest takes the circuits by room and circuit number and the rooms by key, whatever
// order they were stored in and under whatever circuit keys: the same design gives the same
// fingerprint, a part for each of what it covers.
TEST_F(ResumenGenerado, TheFingerprintTakesCircuitsByRoomAndNumber) {
    bd::ejecutar(datos(), "delete from DatosSR_Local");
    bd::ejecutar(datos(),
                 "insert into Locales (num_proyecto, id_local, planta, local, superficie) values "
                 "('A', 7, 1, 1, 12.5), ('B', 4, 0, 1, 9), ('A', 3, 0, 1, 20), "
                 "('A', 5, 0, 2, 8.25), ('A', 0, 0, 0, 1)");
    bd::ejecutar(datos(),
                 "insert into DatosSR_Local (num_proyecto, id_local, planta, local, n_circuito, "
                 "id_circuito, l_circuito, denominacion) values ('A', 7, 1, 1, 1, 9, 80.5, 'c'), "
                 "('B', 4, 0, 1, 1, 5, 10, 'x'), ('A', 3, 0, 1, 2, 4, 61, 'a'), "
                 "('A', 3, 0, 1, 1, 6, 'largo', 'b')");
    const QString circuito =
        "anular_unir, id_local, planta, local, n_circuito, denominacion, va, "
        "m2_circuito, dist_a_colector, n_colector, l_circuito, w_proy_circuito, "
        "caudal_proy_circuito, w_max_circuito, caudal_max_circuito, dp_circuito, w_rest, "
        "tsuperficie, litros, tipo_tubo, temp_impulsion, anulado, cto_unido, wu, tipo_placa";
    const auto por_partes = [&] {
        const auto f = bd::primera_fila(
            datos(),
            "select huella(p.tipo_tubo_proy), huella(p.tipo_placa), "
            "huella(p.temp_impulsion_proy), huella(p.tipo_rollo_tubo), (select huella(" +
                circuito +
                ") from (select * from DatosSR_Local where num_proyecto = 'A' "
                "order by id_local, n_circuito)), (select huella(id_local, planta, "
                "superficie) from (select * from Locales where num_proyecto = 'A' "
                "and id_local > 0 order by id_local)) from DatosProyecto p where "
                "p.num_proyecto = 'A' group by p.num_proyecto");
        QByteArray h("\x03");
        for (int i = 0; i < f->count(); ++i) h += f->value(i).toByteArray();
        return h;
    };
    const QByteArray antes = huella_diseno(datos(), "A");
    EXPECT_EQ(antes, por_partes());
    // The same circuits written again under new keys, in another order: the same design.
    bd::ejecutar(datos(),
                 "update DatosSR_Local set id_circuito = case id_circuito when 9 then 20 "
                 "when 4 then 30 when 6 then 21 else id_circuito end");
    EXPECT_EQ(huella_diseno(datos(), "A"), antes);
    EXPECT_TRUE(partes_cambiadas(antes, huella_diseno(datos(), "A")).isEmpty());
    // Two circuits trading their values are another design.
    bd::ejecutar(datos(),
                 "update DatosSR_Local set l_circuito = case id_circuito when 30 then 'largo' "
                 "else 61 end where id_circuito in (30, 21)");
    const QByteArray cambiado = huella_diseno(datos(), "A");
    EXPECT_NE(cambiado, antes);
    EXPECT_EQ(cambiado, por_partes());
    EXPECT_EQ(partes_cambiadas(antes, cambiado), QStringList{"circuitos"});
    // Each part names itself; a room alone is told apart from the design.
    bd::ejecutar(datos(),
                 "update DatosProyecto set tipo_tubo_proy = 'Tubo ZORV PE-Xc 20mm.', "
                 "tipo_rollo_tubo = 240 where num_proyecto = 'A'");
    bd::ejecutar(datos(), "update Locales set planta = 2 where id_local = 5");
    EXPECT_EQ(partes_cambiadas(cambiado, huella_diseno(datos(), "A")),
              QStringList({"tubo", "longitud de rollo", "locales"}));
    EXPECT_FALSE(solo_locales_cambiados(cambiado, huella_diseno(datos(), "A")));
    bd::ejecutar(datos(),
                 "update DatosProyecto set tipo_tubo_proy = NULL, tipo_rollo_tubo = 200 "
                 "where num_proyecto = 'A'");
    EXPECT_TRUE(solo_locales_cambiados(cambiado, huella_diseno(datos(), "A")));
}

// A database of the build before, with a summary and a budget stamped by it (each circuit
// read with its row key): it opens with its marks, and its stamps still compare with the
// design stored now by that same reading: the same design stands, a change does not, a
// change put back stands again. The build before never wrote a design again under its own
// keys.
TEST_F(ResumenGenerado, AFingerprintOfTheBuildBeforeStillCompares) {
    const QString cadena = carpeta.filePath("anterior.db");
    migrar(cadena, prueba::migraciones_antes_de("datos", 67));
    bd::ejecutar(cadena,
                 "insert into DatosProyecto (num_proyecto, tipoproyecto, tipo_rollo_tubo) "
                 "values ('C', 'PSR', 200)");
    bd::ejecutar(cadena,
                 "insert into DatosSR_Local (num_proyecto, id_local, n_circuito, id_circuito, "
                 "va) values ('C', 1, 1, 1, 15), ('C', 1, 2, 2, 15)");
    const QByteArray anterior =
        hecho_con::forma_huella +
        bd::valor(cadena,
                  "select huella(p.tipo_tubo_proy, p.tipo_placa, p.temp_impulsion_proy, "
                  "p.tipo_rollo_tubo, (select huella(id_circuito, anular_unir, id_local, planta, "
                  "local, n_circuito, denominacion, va, m2_circuito, dist_a_colector, "
                  "n_colector, l_circuito, w_proy_circuito, caudal_proy_circuito, "
                  "w_max_circuito, caudal_max_circuito, dp_circuito, w_rest, tsuperficie, "
                  "litros, tipo_tubo, temp_impulsion, anulado, cto_unido, wu, tipo_placa) from "
                  "(select * from DatosSR_Local where num_proyecto = 'C' order by "
                  "id_circuito)), (select huella(id_local, planta, superficie) from (select * "
                  "from Locales where num_proyecto = 'C' and id_local > 0 order by id_local))) "
                  "from DatosProyecto p where p.num_proyecto = 'C'")
            .toByteArray();
    bd::ejecutar(cadena,
                 "update DatosProyecto set resumen_generado = 1, resumen_huella = ?, "
                 "presupuesto_huella = ?",
                 {anterior, anterior});
    migrar(cadena, migraciones_de("datos"));
    EXPECT_EQ(es_el_diseno(cadena, "C", anterior), true);
    EXPECT_EQ(es_el_diseno(cadena, "C", huella_diseno(cadena, "C")), true);
    EXPECT_EQ(es_el_diseno(cadena, "C", "otro"), std::nullopt);
    EXPECT_EQ(presupuesto_anterior(cadena, "C"), PresupuestoAnterior::no);
    const auto marca = [&] {
        return bd::valor(cadena, "select resumen_generado from DatosProyecto").toInt();
    };
    const struct {
        const char* cambio;
        const char* vuelta;
    } casos[] = {
        {"update DatosSR_Local set va = 20 where id_circuito = 1",
         "update DatosSR_Local set va = 15 where id_circuito = 1"},
        {"update DatosProyecto set temp_impulsion_proy = 45",
         "update DatosProyecto set temp_impulsion_proy = NULL"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cambio);
        bd::ejecutar(cadena, c.cambio);
        EXPECT_EQ(es_el_diseno(cadena, "C", anterior), false);
        EXPECT_EQ(presupuesto_anterior(cadena, "C"), PresupuestoAnterior::diseno);
        EXPECT_EQ(marca(), 1);  // kept: its fingerprint judges it
        bd::ejecutar(cadena, c.vuelta);
        EXPECT_EQ(es_el_diseno(cadena, "C", anterior), true);
        EXPECT_EQ(presupuesto_anterior(cadena, "C"), PresupuestoAnterior::no);
    }
    bd::cerrar_conexion(cadena);
}

// A fingerprint stored by an earlier build, hashed otherwise, says nothing comparable: its
// mark goes by this run's own summary, as one stored without any.
TEST_F(ResumenGenerado, AFingerprintOfAnEarlierBuildGoesByThisRunsSummary) {
    generar("A");
    bd::ejecutar(datos(), "update DatosProyecto set resumen_huella = ? where num_proyecto = 'A'",
                 {QCryptographicHash::hash("diseño", QCryptographicHash::Sha256)});
    EXPECT_EQ(resumen_generado(datos(), "A"), DisenoResumido::suelo_radiante);
    EXPECT_FALSE(resumen_de_otro_diseno(datos(), "A"));
    bd::ejecutar(datos(),
                 "update DatosProyecto set temp_impulsion_proy = 45 where num_proyecto = 'A'");
    EXPECT_FALSE(resumen_generado(datos(), "A"));
    EXPECT_TRUE(resumen_de_otro_diseno(datos(), "A"));
}

// Both floor systems fill the same summary tables: the one generated last is the
// project's summary, and the mark says of which design.
TEST_F(ResumenGenerado, TheMarkSaysWhichDesignTheSummaryIsOf) {
    generar("A", DisenoResumido::velquora);
    EXPECT_EQ(resumen_generado(datos(), "A"), DisenoResumido::velquora);
    generar("A", DisenoResumido::suelo_radiante);
    EXPECT_EQ(resumen_generado(datos(), "A"), DisenoResumido::suelo_radiante);
    generar("A", DisenoResumido::velquora);
    // A value no build wrote stands for no summary.
    bd::ejecutar(datos(), "update DatosProyecto set resumen_generado = 7 where num_proyecto = 'A'");
    EXPECT_EQ(resumen_generado(datos(), "A"), std::nullopt);
}

// Another program's thin summary since this run's of the circuits fills the same tables:
// the mark it stored is not of this run's quantities. This run's own stands again.
TEST_F(ResumenGenerado, AnotherProgramsSummaryIsNotThisRuns) {
    QTemporaryDir otro_usuario;
    ASSERT_TRUE(otro_usuario.isValid());
    const QString b = prueba::otra_instancia(datos(), otro_usuario.path());
    generar("A");
    marcar_resumen_generado(b, "A", DisenoResumido::velquora);
    EXPECT_EQ(resumen_generado(datos(), "A"), std::nullopt);
    EXPECT_TRUE(resumen_de_otro_diseno(datos(), "A"));
    generar("A", DisenoResumido::velquora);
    EXPECT_EQ(resumen_generado(datos(), "A"), DisenoResumido::velquora);
    bd::cerrar_conexion(b);
}

// A mark stored before it said its design is the summary of the project's own type.
TEST_F(ResumenGenerado, StoredMarksKeepTheirProjectsDesign) {
    const QString cadena = carpeta.filePath("anterior.db");
    migrar(cadena, prueba::migraciones_antes_de("datos", 55));
    bd::ejecutar(cadena,
                 "insert into DatosProyecto (num_proyecto, tipoproyecto, resumen_generado) "
                 "values ('C', 'PSR', 1), ('V', 'PVQ', 1), ('W', 'PVQ', 0)");
    migrar(cadena, migraciones_de("datos"));
    EXPECT_EQ(bd::valor(cadena,
                        "select group_concat(num_proyecto || resumen_generado, ' ') "
                        "from (select * from DatosProyecto order by num_proyecto)")
                  .toString(),
              "C1 V2 W0");
    EXPECT_EQ(bd::valor(cadena, "select count(*) from DatosProyecto where resumen_huella is null")
                  .toInt(),
              3);
    for (const auto& [n, d] : {std::pair{"C", DisenoResumido::suelo_radiante},
                               std::pair{"V", DisenoResumido::velquora}}) {
        estado().resumen_generado_de = n;
        EXPECT_EQ(resumen_generado(cadena, n), d) << n;
    }
    bd::cerrar_conexion(cadena);
}

// Any change to the circuits or another roll length: the summary no longer stands. A mark
// stored with its fingerprint stays, and the fingerprint says it is of another design; one
// no fingerprint can judge (an earlier build's, stored without, or the thin system's, whose
// fingerprint reads neither) is dropped by the database, as is its fingerprint.
TEST_F(ResumenGenerado, AnyChangeToTheCircuitsOrAnotherRollMakesItStale) {
    const char* cambios[] = {
        "insert into DatosSR_Local (num_proyecto, id_local, id_circuito) values ('A', 1, 9)",
        "update DatosSR_Local set va = 15 where id_circuito = 1",
        "delete from DatosSR_Local where id_circuito = 1",
        "update DatosProyecto set tipo_rollo_tubo = 240 where num_proyecto = 'A'",
    };
    const struct {
        const char* marca;
        DisenoResumido diseno;
        bool sin_huella;
        bool queda;
    } marcas[] = {
        {"with its fingerprint", DisenoResumido::suelo_radiante, false, true},
        {"of an earlier build", DisenoResumido::suelo_radiante, true, false},
        {"of the thin design", DisenoResumido::velquora, false, false},
    };
    for (const auto& m : marcas)
        for (const char* sql : cambios) {
            SCOPED_TRACE(std::string(m.marca) + ": " + sql);
            bd::ejecutar(datos(), "delete from DatosSR_Local");
            bd::ejecutar(datos(),
                         "insert into DatosSR_Local (num_proyecto, id_local, id_circuito) "
                         "values ('A', 1, 1), ('B', 2, 2)");
            bd::ejecutar(datos(), "update DatosProyecto set tipo_rollo_tubo = 200");
            generar("A", m.diseno);
            if (m.sin_huella)
                bd::ejecutar(datos(), "update DatosProyecto set resumen_huella = NULL "
                                      "where num_proyecto = 'A'");
            marcar_resumen_generado(datos(), "B", DisenoResumido::velquora);
            bd::ejecutar(datos(), sql);
            EXPECT_EQ(marcado("A"), m.queda);
            EXPECT_EQ(huella("A").isNull(), !m.queda);  // dropped with the mark
            EXPECT_FALSE(resumen_generado(datos(), "A"));
            EXPECT_TRUE(marcado("B"));  // another project's summary stands
            EXPECT_FALSE(huella("B").isNull());
        }
    generar("A");
    bd::ejecutar(datos(),
                 "update DatosProyecto set tipo_rollo_tubo = 240 where num_proyecto = 'A'");
    bd::ejecutar(datos(),
                 "update DatosProyecto set tipo_rollo_tubo = 240, referencia = 'x' "
                 "where num_proyecto = 'A'");
    generar("A");
    bd::ejecutar(datos(),
                 "update DatosProyecto set tipo_rollo_tubo = 240 where num_proyecto = 'A'");
    EXPECT_TRUE(resumen_generado(datos(), "A"));  // the same length stored again
    // A circuit written as it was, visited, or stamped with its inputs changes nothing.
    for (const char* sql : {"update DatosSR_Local set va = va, nada = 1 where id_circuito = 1",
                            "update DatosSR_Local set entradas_de = 1, de_superficie = 3"}) {
        SCOPED_TRACE(sql);
        bd::ejecutar(datos(), sql);
        EXPECT_TRUE(marcado("A"));
        EXPECT_TRUE(resumen_generado(datos(), "A"));
    }
}

// A designed project: room 1 with two circuits laid with the project's pipe and board at
// the room's distance and load, room 3 a bathroom by its type; room 2 of another project.
// Each room's circuits are stamped with what they were designed from, as the writer of a
// room's circuits does.
class CircuitosDesfasados : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, tipoproyecto, situacion, "
                     "tipo_tubo_proy, tipo_placa, tipo_rollo_tubo, temp_impulsion_proy, "
                     "tipo_calculo_cargas) values "
                     "('A', 'PSR', 'Madrid', 'Tubo ZORV PE-Xc 16mm.', 'ZORV PLACA LISA 25', 200, "
                     "45, 2), "
                     "('B', 'PSR', 'Madrid', 'Tubo ZORV PE-Xc 16mm.', 'ZORV PLACA LISA 25', 200, "
                     "45, 2)");
        bd::ejecutar(datos(),
                     "insert into Locales (num_proyecto, id_local, planta, local, denominacion, "
                     "tipo_local, wc, temp_interior, superficie, sup_muebles, pavimento, "
                     "r_pavimento, d_a_colector) values "
                     "('A', 1, 0, 1, 'Salón', 'Salón', '0', 20, 20, 2, 'Parquet 20mm', 0.1, 6), "
                     "('A', 3, 0, 2, 'Baño', 'Baño', '', 24, 5, 0, 'Gres porcelánico 10mm', "
                     "0.008, 3), "
                     "('B', 2, 0, 1, 'Salón', 'Salón', '0', 20, 20, 2, 'Parquet 20mm', 0.1, 6)");
        bd::ejecutar(datos(),
                     "insert into Cargas_Local (id_local, pavimento, r_pavimento, temp_suelo) "
                     "values (1, 'Parquet 20mm', 0.1, 15)");
        bd::ejecutar(datos(),
                     "insert into Temporal (num_proyecto, id_local, w_total) values "
                     "('A', 1, 727), ('A', 3, 300)");
        bd::ejecutar(datos(),
                     "insert into DatosSR_Local (num_proyecto, id_local, n_circuito, "
                     "id_circuito, va, dist_a_colector, w_proy_circuito, tipo_tubo, tipo_placa) "
                     "values ('A', 1, 1, 1, 15, 6, 364, 'Tubo ZORV PE-Xc 16mm.', "
                     "'ZORV PLACA LISA 25'), ('A', 1, 2, 2, 15, 6, 364, "
                     "'Tubo ZORV PE-Xc 16mm.', 'ZORV PLACA LISA 25'), ('A', 3, 1, 3, 10, 3, 300, "
                     "'Tubo ZORV PE-Xc 16mm.', 'ZORV PLACA LISA 25'), ('B', 2, 1, 4, 15, 6, 727, "
                     "'Tubo ZORV PE-Xc 16mm.', 'ZORV PLACA LISA 25')");
        for (const auto& [id, w] : {std::pair{1, 727}, std::pair{3, 300}, std::pair{2, 727}})
            sellar_circuitos_local(
                datos(), id,
                {"Tubo ZORV PE-Xc 16mm.", "ZORV PLACA LISA 25", 45, double(w), std::nullopt});
        estado().num_proyecto_actual = "A";
        marcar_resumen_generado(datos(), "A", DisenoResumido::suelo_radiante);
        marcar_resumen_generado(datos(), "B", DisenoResumido::suelo_radiante);
        estado().resumen_generado_de = "A";
        presupuesto_hecho_del_diseno(datos(), "A");
    }
    QString desfasados(const char* n, const QString& cadena = {}) {
        QStringList r;
        for (const LocalDesfasado& l :
             locales_desfasados(cadena.isEmpty() ? datos() : cadena, n))
            r << QString::number(l.id_local);
        return r.join(' ');
    }
    bool marcado(const char* n) {
        return bd::valor(datos(),
                         "select resumen_generado from DatosProyecto where num_proyecto = ?", {n})
                   .toInt() != 0;
    }
    // Everything as designed.
    void como_disenado() {
        bd::ejecutar(datos(),
                     "update Locales set superficie = 20, sup_muebles = 2, tipo_local = 'Salón', "
                     "wc = '0', temp_interior = 20, pavimento = 'Parquet 20mm', "
                     "r_pavimento = 0.1, d_a_colector = 6, w_carga = NULL, w_manual = NULL "
                     "where id_local in (1, 2)");
        bd::ejecutar(datos(), "update Locales set wc = '', d_a_colector = 3 where id_local = 3");
        bd::ejecutar(datos(),
                     "update Cargas_Local set pavimento = 'Parquet 20mm', r_pavimento = 0.1, "
                     "temp_suelo = 15");
        bd::ejecutar(datos(),
                     "update DatosProyecto set tipo_tubo_proy = 'Tubo ZORV PE-Xc 16mm.', "
                     "tipo_placa = 'ZORV PLACA LISA 25', situacion = 'Madrid', "
                     "temp_impulsion_proy = 45, tipo_calculo_cargas = 2");
        bd::ejecutar(datos(),
                     "update Temporal set w_total = case id_local when 1 then 727 else 300 end");
    }
};

// Each input the circuits were designed from, changed by this user or by another program
// on the same database: the rooms it reaches are out of date, the circuits' summary no
// longer stands and a kept budget is of an earlier design; put back as it was, nothing is
// out of date and both stand again (the stored summary mark never dropped: no circuit
// changed). What the design does not read changes nothing.
TEST_F(CircuitosDesfasados, EveryKindOfChangeAfterADesignIsFollowed) {
    QTemporaryDir otro_usuario;
    ASSERT_TRUE(otro_usuario.isValid());
    const QString b = prueba::otra_instancia(datos(), otro_usuario.path());
    const struct {
        const char* cambio;
        const char* desfasados;     // rooms of A out of date
        bool solo_este = false;     // the working table is this user's own
    } casos[] = {
        {"update DatosProyecto set tipo_tubo_proy = 'Tubo ZORV PE-Xc 20mm.' "
         "where num_proyecto = 'A'", "1 3"},
        {"update DatosProyecto set tipo_placa = 'ZORV PLACA LISA 30' where num_proyecto = 'A'",
         "1 3"},
        {"update DatosProyecto set situacion = 'Burgos' where num_proyecto = 'A'", "1 3"},
        {"update DatosProyecto set temp_impulsion_proy = 46 where num_proyecto = 'A'", "1 3"},
        {"update Locales set superficie = 30, largo = 6 where id_local = 1", "1"},
        {"update Locales set sup_muebles = 4 where id_local = 1", "1"},
        {"update Locales set pavimento = 'Gres porcelánico 10mm', r_pavimento = 0.008 "
         "where id_local = 1", "1"},
        {"update Locales set tipo_local = 'Baño', wc = '1', temp_interior = 24 "
         "where id_local = 1", "1"},
        {"update Locales set temp_interior = 21 where id_local = 1", "1"},
        {"update Locales set wc = '1' where id_local = 1", "1"},
        {"update Locales set wc = '0' where id_local = 3", "3"},  // no longer a bathroom
        {"update Locales set d_a_colector = 9 where id_local = 1", "1"},
        // Another R: the design reads the covering's R, not its name.
        {"update Cargas_Local set pavimento = 'Moqueta 6mm', r_pavimento = 0.15 "
         "where id_local = 1", "1"},
        {"update Cargas_Local set temp_suelo = 5 where id_local = 1", "1"},
        // The load: as the last computation stored it with the room, or this user's working
        // table where none was stored, or as typed for a project of typed loads.
        {"update Locales set w_carga = 1089 where id_local = 1", "1"},
        {"update Temporal set w_total = 1089 where id_local = 1", "1", true},
        {"update DatosProyecto set tipo_calculo_cargas = 3 where num_proyecto = 'A'", ""},
        // Nothing the design reads.
        {"update DatosProyecto set referencia = 'x', cliente = 'y' where num_proyecto = 'A'",
         ""},
        // (A name is no input: its circuits' copy follows it, tested with the summary.)
        {"update Locales set superficie = 20, d_a_colector = 6, wc = '0' where id_local = 1",
         ""},
        {"update Locales set altura = 3 where id_local = 1", ""},
        {"update Locales set wc = '1' where id_local = 3", ""},  // an empty mark filled
        {"update Locales set w_carga = 727.4 where id_local = 1", ""},  // the same watts
        {"update Temporal set w_total = 727.4 where id_local = 1", "", true},
        // A room without a distance compares none: an earlier build's file before the
        // distances step fills it from its circuits.
        {"update Locales set d_a_colector = NULL where id_local = 3", ""},
        {"update Locales set d_a_colector = 3 where id_local = 3", ""},
    };
    for (const auto& c : casos)
        for (const QString& quien : {datos(), b}) {
            if (c.solo_este && quien == b) continue;
            SCOPED_TRACE(std::string(c.cambio) + (quien == b ? " (otro usuario)" : ""));
            bd::ejecutar(quien, c.cambio);
            const bool hay = *c.desfasados != '\0';
            EXPECT_EQ(desfasados("A"), c.desfasados);
            // The other program has its own working table.
            EXPECT_EQ(desfasados("A", b), c.solo_este ? QString() : QString(c.desfasados));
            EXPECT_EQ(local_desfasado(datos(), 1), QString(c.desfasados).startsWith('1'));
            EXPECT_EQ(resumen_generado(datos(), "A").has_value(), !hay);
            EXPECT_EQ(presupuesto_de_diseno_anterior(datos(), "A"), hay);
            EXPECT_EQ(desfasados("B"), "");
            EXPECT_FALSE(presupuesto_de_diseno_anterior(datos(), "B"));
            // Put back: nothing is out of date, the summary and the budget stand.
            como_disenado();
            EXPECT_EQ(desfasados("A"), "");
            EXPECT_TRUE(marcado("A"));
            EXPECT_TRUE(resumen_generado(datos(), "A"));
            EXPECT_FALSE(presupuesto_de_diseno_anterior(datos(), "A"));
        }
    // A hand-typed load is the room's load, known after a restart with no working table.
    bd::ejecutar(datos(), "update DatosProyecto set tipo_calculo_cargas = 3");
    bd::ejecutar(datos(), "delete from Temporal");
    bd::ejecutar(datos(), "update Locales set w_manual = 727 where id_local = 1");
    EXPECT_EQ(desfasados("A"), "");
    bd::ejecutar(datos(), "update Locales set w_manual = 900 where id_local = 1");
    EXPECT_EQ(desfasados("A"), "1");
    EXPECT_TRUE(presupuesto_de_diseno_anterior(datos(), "A"));
    como_disenado();
    // Another project's room changed: only its own circuits.
    bd::ejecutar(datos(), "update Locales set superficie = 30 where id_local = 2");
    EXPECT_EQ(desfasados("A"), "");
    EXPECT_EQ(desfasados("B"), "2");
    bd::cerrar_conexion(b);
}

// This run's summary stands only for the design it was made from: another program that
// changes a circuit or the roll length and then makes its own summary (the shared mark
// set again) leaves this run's summary of another design; put back, it stands again. The
// project's reference and client are read by each report and change nothing.
TEST_F(CircuitosDesfasados, ASummaryStandsOnlyForTheDesignItWasMadeFrom) {
    QTemporaryDir otro_usuario;
    ASSERT_TRUE(otro_usuario.isValid());
    const QString b = prueba::otra_instancia(datos(), otro_usuario.path());
    const struct {
        const char* cambio;
        const char* vuelta;
        bool otro_diseno;
    } casos[] = {
        {"update DatosSR_Local set l_circuito = 50 where id_circuito = 1",
         "update DatosSR_Local set l_circuito = NULL where id_circuito = 1", true},
        {"update DatosSR_Local set w_proy_circuito = 400 where id_circuito = 2",
         "update DatosSR_Local set w_proy_circuito = 364 where id_circuito = 2", true},
        {"update DatosProyecto set tipo_rollo_tubo = 100 where num_proyecto = 'A'",
         "update DatosProyecto set tipo_rollo_tubo = 200 where num_proyecto = 'A'", true},
        {"update DatosProyecto set referencia = 'x', cliente = 'y' where num_proyecto = 'A'",
         "update DatosProyecto set referencia = NULL, cliente = NULL where num_proyecto = 'A'",
         false},
        // Another project's design.
        {"update DatosSR_Local set l_circuito = 50 where id_circuito = 4",
         "update DatosSR_Local set l_circuito = NULL where id_circuito = 4", false},
    };
    const char* marcar = "update DatosProyecto set resumen_generado = 1";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cambio);
        bd::ejecutar(b, c.cambio);
        bd::ejecutar(b, marcar);
        EXPECT_EQ(desfasados("A"), "");
        EXPECT_EQ(resumen_generado(datos(), "A").has_value(), !c.otro_diseno);
        EXPECT_EQ(resumen_de_otro_diseno(datos(), "A"), c.otro_diseno);
        bd::ejecutar(b, c.vuelta);
        bd::ejecutar(b, marcar);
        EXPECT_TRUE(resumen_generado(datos(), "A").has_value());
        EXPECT_FALSE(resumen_de_otro_diseno(datos(), "A"));
    }
    // A summary made again takes the design as it is then.
    bd::ejecutar(b, casos[0].cambio);
    marcar_resumen_generado(datos(), "A", DisenoResumido::suelo_radiante);
    EXPECT_TRUE(resumen_generado(datos(), "A").has_value());
    bd::cerrar_conexion(b);
}

// The mark stores what its summary was made from: another program's summary stands for
// this run only when it is of the design stored now and this run's quantities are of it.
// A mark stored without it (an earlier build's) goes by itself.
TEST_F(CircuitosDesfasados, TheStoredFingerprintSaysWhichSummaryTheMarkIs) {
    QTemporaryDir otro_usuario;
    ASSERT_TRUE(otro_usuario.isValid());
    const QString b = prueba::otra_instancia(datos(), otro_usuario.path());
    ASSERT_EQ(bd::valor(datos(), "select resumen_huella from DatosProyecto where num_proyecto = 'A'")
                  .toByteArray(),
              huella_diseno(datos(), "A"));
    const struct {
        const char* caso;
        const char* antes;   // the other program's design when it made its summary
        const char* vuelta;  // then put back
        bool con_huella;
        bool vale;
    } casos[] = {
        {"of the design as it is", nullptr, nullptr, true, true},
        {"of the project at another temperature, put back since",
         "update DatosProyecto set temp_impulsion_proy = 50 where num_proyecto = 'A'",
         "update DatosProyecto set temp_impulsion_proy = 45 where num_proyecto = 'A'", true,
         false},
        {"of an earlier build", nullptr, nullptr, false, true},
        {"of a changed circuit, this run's of the one before",
         "update DatosSR_Local set l_circuito = 50 where id_circuito = 1", nullptr, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.antes) bd::ejecutar(b, c.antes);
        bd::ejecutar(b,
                     "update DatosProyecto set resumen_generado = 1, resumen_huella = ? "
                     "where num_proyecto = 'A'",
                     {c.con_huella ? QVariant(huella_diseno(b, "A")) : QVariant()});
        if (c.vuelta) bd::ejecutar(b, c.vuelta);
        EXPECT_TRUE(marcado("A"));
        EXPECT_EQ(desfasados("A"), "");
        EXPECT_EQ(resumen_generado(datos(), "A").has_value(), c.vale);
        EXPECT_EQ(resumen_de_otro_diseno(datos(), "A"), !c.vale);
    }
    // Made again by this run, it stands for the design as it is now.
    marcar_resumen_generado(datos(), "A", DisenoResumido::suelo_radiante);
    EXPECT_TRUE(resumen_generado(datos(), "A").has_value());
    bd::cerrar_conexion(b);
}

// The thin system's summary and budget are not made from the radiant floor's circuits.
TEST_F(CircuitosDesfasados, ThinProjectsSummaryIgnoresCircuits) {
    bd::ejecutar(datos(), "update DatosProyecto set tipoproyecto = 'PVQ' where num_proyecto = 'A'");
    marcar_resumen_generado(datos(), "A", DisenoResumido::velquora);
    bd::ejecutar(datos(), "update Locales set tipo_local = 'Baño', wc = '1' where id_local = 1");
    EXPECT_EQ(resumen_generado(datos(), "A"), DisenoResumido::velquora);
    EXPECT_FALSE(presupuesto_de_diseno_anterior(datos(), "A"));
    // The area is the thin design's own input (its circuits, board packs and area lines).
    bd::ejecutar(datos(), "update Locales set superficie = 30 where id_local = 1");
    EXPECT_EQ(resumen_generado(datos(), "A"), std::nullopt);
}

// Circuits designed again are written as new rows: they stand, and the rooms name
// themselves in the messages.
TEST_F(CircuitosDesfasados, NewCircuitsStandAndRoomsAreNamed) {
    bd::ejecutar(datos(),
                 "update DatosProyecto set tipo_tubo_proy = 'Tubo ZORV PE-Xc 20mm.' "
                 "where num_proyecto = 'A'");
    EXPECT_EQ(nombrar_locales(locales_desfasados(datos(), "A")), "P0 L1 Salón, P0 L2 Baño");
    bd::ejecutar(datos(), "delete from DatosSR_Local where id_local = 3");
    bd::ejecutar(datos(),
                 "insert into DatosSR_Local (num_proyecto, id_local, n_circuito, id_circuito, "
                 "w_proy_circuito, tipo_tubo) values ('A', 3, 1, 9, 300, 'Tubo ZORV PE-Xc 20mm.')");
    EXPECT_EQ(desfasados("A"), "1");
}

// The budget knows whether the design it was made from still stands: it is of an earlier
// design once the summary mark drops (a change the database sees, or a design step that
// drops it itself), and stays so, whatever summaries follow, until it is made again.
TEST_F(CircuitosDesfasados, TheBudgetKnowsTheDesignItWasMadeFrom) {
    EXPECT_FALSE(presupuesto_de_diseno_anterior(datos(), "A"));
    marcar_resumen_generado(datos(), "A", DisenoResumido::suelo_radiante);  // summary again
    EXPECT_FALSE(presupuesto_de_diseno_anterior(datos(), "A"));
    bd::ejecutar(datos(), "update DatosSR_Local set anulado = 0 where id_circuito = 1");
    EXPECT_TRUE(presupuesto_de_diseno_anterior(datos(), "A"));
    marcar_resumen_generado(datos(), "A", DisenoResumido::suelo_radiante);
    EXPECT_TRUE(presupuesto_de_diseno_anterior(datos(), "A"));
    presupuesto_hecho_del_diseno(datos(), "A");
    EXPECT_FALSE(presupuesto_de_diseno_anterior(datos(), "A"));
    borrar_resumen_generado(datos(), "A");
    EXPECT_TRUE(presupuesto_de_diseno_anterior(datos(), "A"));
    EXPECT_FALSE(presupuesto_de_diseno_anterior(datos(), "B"));
}

// A database of an earlier build opens with every row, and the circuits it kept under a
// pipe or board the project no longer has are out of date.
TEST_F(CircuitosDesfasados, CircuitsOfAnEarlierBuildUnderAnotherPipeAreOutOfDate) {
    const QString cadena = carpeta.filePath("anterior.db");
    migrar(cadena, prueba::migraciones_antes_de("datos", 57));
    bd::ejecutar(cadena,
                 "insert into DatosSR_Local (num_proyecto, id_local, id_circuito, tipo_tubo, "
                 "tipo_placa) values ('C', 1, 1, 'Tubo ZORV PE-Xc 16mm.', 'ZORV PLACA LISA 25'), "
                 "('D', 2, 2, 'Tubo ZORV PE-Xc 16mm.', 'ZORV PLACA LISA 25'), "
                 "('D', 2, 3, 'Tubo ZORV PE-Xc 16mm.', NULL), ('D', 4, 4, NULL, NULL)");
    // Summaries generated after the circuits were stored.
    bd::ejecutar(cadena,
                 "insert into DatosProyecto (num_proyecto, tipoproyecto, tipo_tubo_proy, "
                 "tipo_placa, resumen_generado) values "
                 "('C', 'PSR', 'Tubo ZORV PE-Xc 20mm.', 'ZORV PLACA LISA 25', 1), "
                 "('D', 'PSR', 'Tubo ZORV PE-Xc 16mm.', 'ZORV PLACA LISA 25', 1)");
    migrar(cadena, migraciones_de("datos"));
    EXPECT_EQ(bd::valor(cadena, "select count(*) from DatosSR_Local").toInt(), 4);
    EXPECT_EQ(bd::valor(cadena, "select group_concat(id_circuito || ':' || desfasado, ' ') "
                                "from (select * from DatosSR_Local order by id_circuito)")
                  .toString(),
              "1:1 2:0 3:0 4:0");
    EXPECT_EQ(bd::valor(cadena, "select group_concat(num_proyecto || resumen_generado || "
                                "presupuesto_desfasado, ' ') from (select * from DatosProyecto "
                                "order by num_proyecto)")
                  .toString(),
              "C01 D10");
    bd::cerrar_conexion(cadena);
}

// A database of the build before: its circuits take the inputs they stand on now, those it
// marked stay out of date, and from then on a change put back leaves the room standing; a
// room without a distance whose circuits carry one (filled in by the distances step)
// outdates nothing. Writing a circuit as it was leaves the summary and the budget.
TEST_F(CircuitosDesfasados, AnEarlierBuildsCircuitsStandOnTheirInputsAsStored) {
    const QString cadena = carpeta.filePath("anterior.db");
    migrar(cadena, prueba::migraciones_antes_de("datos", 58));
    bd::ejecutar(cadena,
                 "insert into DatosProyecto (num_proyecto, tipoproyecto, situacion, "
                 "tipo_tubo_proy, tipo_placa, temp_impulsion_proy) values "
                 "('C', 'PSR', 'Madrid', 'Tubo ZORV PE-Xc 16mm.', 'ZORV PLACA LISA 25', 40)");
    bd::ejecutar(cadena,
                 "insert into Locales (num_proyecto, id_local, planta, local, denominacion, "
                 "tipo_local, superficie, d_a_colector) values "
                 "('C', 1, 0, 1, 'Salón', 'Salón', 20, 6), ('C', 2, 0, 2, 'Cocina', 'Cocina', "
                 "10, NULL), ('C', 3, 0, 3, 'Estudio', 'Estudio', 12, 4)");
    bd::ejecutar(cadena,
                 "insert into DatosSR_Local (num_proyecto, id_local, n_circuito, id_circuito, "
                 "dist_a_colector, tipo_tubo, desfasado) values "
                 "('C', 1, 1, 1, 6, 'Tubo ZORV PE-Xc 16mm.', 0), "
                 "('C', 2, 1, 2, 5, 'Tubo ZORV PE-Xc 16mm.', 0), "
                 "('C', 3, 1, 3, 4, 'Tubo ZORV PE-Xc 16mm.', 1)");
    bd::ejecutar(cadena, "update DatosProyecto set resumen_generado = 1, presupuesto_desfasado = 0");
    migrar(cadena, migraciones_de("datos"));
    EXPECT_EQ(bd::valor(cadena, "select count(*) from DatosSR_Local").toInt(), 3);
    EXPECT_EQ(bd::valor(cadena, "select resumen_generado || presupuesto_desfasado "
                                "from DatosProyecto").toString(),
              "10");
    EXPECT_EQ(desfasados("C", cadena), "3");
    // The surface changed and put back; the pipe likewise.
    bd::ejecutar(cadena, "update Locales set superficie = 21 where id_local = 1");
    EXPECT_EQ(desfasados("C", cadena), "1 3");
    bd::ejecutar(cadena, "update Locales set superficie = 20 where id_local = 1");
    bd::ejecutar(cadena, "update DatosProyecto set tipo_tubo_proy = 'Tubo ZORV PE-Xc 20mm.'");
    EXPECT_EQ(desfasados("C", cadena), "1 2 3");
    bd::ejecutar(cadena, "update DatosProyecto set tipo_tubo_proy = 'Tubo ZORV PE-Xc 16mm.'");
    EXPECT_EQ(desfasados("C", cadena), "3");
    // The kitchen's missing distance filled from its circuit, which is copied back to them.
    bd::ejecutar(cadena, "update Locales set d_a_colector = 5 where id_local = 2");
    bd::ejecutar(cadena, "update DatosSR_Local set nada = 0, dist_a_colector = 5 "
                         "where id_local = 2");
    EXPECT_EQ(desfasados("C", cadena), "3");
    EXPECT_EQ(bd::valor(cadena, "select resumen_generado || presupuesto_desfasado "
                                "from DatosProyecto").toString(),
              "10");
    // A distance changed for real: its circuits are out of date, and once copied to them
    // the design has changed since the budget.
    bd::ejecutar(cadena, "update Locales set d_a_colector = 7 where id_local = 2");
    EXPECT_EQ(desfasados("C", cadena), "2 3");
    bd::ejecutar(cadena, "update DatosSR_Local set dist_a_colector = 7 where id_local = 2");
    EXPECT_EQ(bd::valor(cadena, "select resumen_generado || presupuesto_desfasado "
                                "from DatosProyecto").toString(),
              "01");
    bd::cerrar_conexion(cadena);
}

// An earlier build left circuits under their room's old number and name: they take the
// room's on upgrade (the design's emission mark kept), and the summary printed with the old
// ones no longer stands. A circuit written without a copy keeps none; one whose room is on
// another floor is out of date for it.
TEST_F(CircuitosDesfasados, AnEarlierBuildsCopiesOfTheRoomFollowItOnUpgrade) {
    const QString cadena = carpeta.filePath("copias.db");
    migrar(cadena, prueba::migraciones_antes_de("datos", 67));
    bd::ejecutar(cadena,
                 "insert into DatosProyecto (num_proyecto, tipoproyecto) "
                 "values ('C', 'PSR'), ('D', 'PSR')");
    bd::ejecutar(cadena,
                 "insert into Locales (num_proyecto, id_local, planta, local, denominacion) "
                 "values ('C', 1, 0, 4, 'Habitación'), ('C', 2, 0, 2, 'Estar'), "
                 "('C', 3, 1, 1, 'Pasillo'), ('D', 4, 0, 1, 'Salón')");
    bd::ejecutar(cadena,
                 "insert into DatosSR_Local (num_proyecto, id_local, planta, local, "
                 "denominacion, n_circuito, id_circuito) values "
                 "('C', 1, 0, 1, 'Dormitorio', 1, 1), ('C', 2, 0, 2, 'Salón()', 1, 2), "
                 "('C', 2, 0, 2, 'Salón()', 2, 3), ('C', 3, 0, 1, 'Pasillo', 1, 4), "
                 "('C', 3, NULL, NULL, NULL, 2, 5), ('D', 4, 0, 1, 'Salón()', 1, 6)");
    bd::ejecutar(cadena, "update DatosProyecto set resumen_generado = 1");
    migrar(cadena, migraciones_de("datos"));
    EXPECT_EQ(bd::valor(cadena, "select group_concat(quote(planta) || ' ' || quote(local) || ' ' "
                                "|| quote(denominacion), ', ') from (select * from DatosSR_Local "
                                "order by id_circuito)")
                  .toString(),
              "0 4 'Habitación', 0 2 'Estar()', 0 2 'Estar()', 0 1 'Pasillo', NULL NULL NULL, "
              "0 1 'Salón()'");
    EXPECT_EQ(bd::valor(cadena, "select group_concat(num_proyecto || resumen_generado, ' ') "
                                "from (select * from DatosProyecto order by num_proyecto)")
                  .toString(),
              "C0 D1");
    // Stamped with their rooms as they stand, the floor is what differs.
    for (long long id : {1, 2, 3}) sellar_circuitos_local(cadena, id, {});
    EXPECT_EQ(nombrar_locales(locales_desfasados(cadena, "C")), "P1 L1 Pasillo");
    EXPECT_EQ(entradas_desfasadas(cadena, 3), QStringList{"planta"});
    bd::cerrar_conexion(cadena);
}

// Values an earlier build left empty, filled since with what the design read them as (an
// empty furnished area or covering R is 0 to it, an empty covering name is none): no room
// is out of date for it. A real value still outdates it.
TEST_F(CircuitosDesfasados, AnEmptyValueFilledWithWhatTheDesignReadOutdatesNothing) {
    const QString cadena = carpeta.filePath("vacios.db");
    migrar(cadena, prueba::migraciones_antes_de("datos", 58));
    bd::ejecutar(cadena,
                 "insert into DatosProyecto (num_proyecto, tipoproyecto, situacion, "
                 "tipo_tubo_proy, tipo_placa, temp_impulsion_proy) values "
                 "('C', 'PSR', 'Madrid', 'Tubo ZORV PE-Xc 16mm.', 'ZORV PLACA LISA 25', 40)");
    bd::ejecutar(cadena,
                 "insert into Locales (num_proyecto, id_local, planta, local, denominacion, "
                 "tipo_local, superficie, sup_muebles, pavimento, r_pavimento, d_a_colector) "
                 "values ('C', 1, 0, 1, 'Salón', 'Salón', 20, NULL, NULL, NULL, 6)");
    bd::ejecutar(cadena,
                 "insert into DatosSR_Local (num_proyecto, id_local, n_circuito, id_circuito, "
                 "dist_a_colector, tipo_tubo, desfasado) values "
                 "('C', 1, 1, 1, 6, 'Tubo ZORV PE-Xc 16mm.', 0)");
    migrar(cadena, migraciones_de("datos"));
    ASSERT_EQ(desfasados("C", cadena), "");
    const struct {
        const char* cambio;
        const char* desfasados;
    } casos[] = {
        {"update Locales set sup_muebles = 0", ""},
        {"update Locales set r_pavimento = 0", ""},
        {"update Locales set pavimento = ''", ""},
        {"update Locales set sup_muebles = 0, r_pavimento = 0, pavimento = ''", ""},
        {"update Locales set sup_muebles = 1", "1"},
        {"update Locales set r_pavimento = 0.1", "1"},
        // The design reads the covering's R, not its name.
        {"update Locales set pavimento = 'Parquet 20mm'", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cambio);
        bd::ejecutar(cadena, c.cambio);
        EXPECT_EQ(desfasados("C", cadena), c.desfasados);
        bd::ejecutar(cadena,
                     "update Locales set sup_muebles = NULL, pavimento = NULL, "
                     "r_pavimento = NULL");
    }
    bd::cerrar_conexion(cadena);
}

TEST_F(ResumenGenerado, LeavingTheProjectForgetsItsQuantities) {
    generar("A");
    EstadoAplicacion& e = estado();
    e.superficie_placa = 40;
    e.paquetes_placa_vq = 3;
    e.fonta_calculada = true;
    abandonar_proyecto(e, GrupoPaso::principal);
    EXPECT_EQ(e.superficie_placa, 0);
    EXPECT_EQ(e.paquetes_placa_vq, 0);
    EXPECT_FALSE(e.fonta_calculada);
    e.num_proyecto_actual = "A";
    EXPECT_FALSE(resumen_generado(datos(), "A"));
}

}  // namespace
}  // namespace calvidro
