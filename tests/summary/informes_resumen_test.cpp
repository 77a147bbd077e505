/*
 * Checks the circuit summary and the roll list from their source tables to the laid-out pages. The
 * fixture writes the working tables directly, so the tests do not depend on the code that normally
 * fills them. A layout is created, its header controls are filled, and maquetar() joins it with
 * the rows into a document whose texts are compared. For the roll list cuadrar_tubo_necesario()
 * has to run first, since it shares the counted circuits out among rolls and writes the tables
 * behind that report.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include "data/bd.h"
#include "data/estado.h"
#include "reports/maquetacion.h"
#include "summary/informe_resumen_circuitos.h"
#include "summary/informe_rollos.h"
#include "summary/rollos.h"
#include "support/entorno.h"

namespace calvidro {
namespace {

using informes::Documento;
using informes::Pagina;

// Summary tables written as the build leaves them.
class InformesResumen : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        EstadoAplicacion& e = estado();
        e.num_proyecto_actual = "P-1";
        e.referencia_proyecto = "Casa";
        e.cliente_proyecto = "Cliente";
        e.ciudad_proyecto = "Madrid";
        // The packing calls below pass 200 as well, so the roll length printed in the header and
        // the one used for cutting agree.
        e.longitud_rollo = 200;
    }
    void planta(int p) {
        bd::ejecutar(datos(), "INSERT INTO Temporal_Plantas (planta, num_proy) VALUES (?, 'P-1')",
                     {p});
    }
    // anulado is 1 for a counted circuit and 0 for an annulled one, which also gets the * shown in
    // its row. orden_ grows with each call and gives a unique id, from 101 up, as well as the
    // row's place in the list.
    void circuito(int planta, int colector, int n, double l, double caudal, double litros,
                  double dp, int anulado = 1) {
        ++orden_;
        bd::ejecutar(datos(),
                     "INSERT INTO Temporal_DatosSR_Local (num_proyecto, planta, local, denom, "
                     "id_circuito, n_circuito, va, n_colector, l_circuito, caudal_max_circuito, "
                     "litros, dp_circuito, temp_impulsion, anulado, anular_unir, nada, orden) "
                     "VALUES ('P-1', ?, '1', 'Salón', ?, ?, '10', ?, ?, ?, ?, ?, 40, ?, ?, '0', ?)",
                     {planta, 100 + orden_, n, colector, l, caudal, litros, dp, anulado,
                      anulado ? QString(" ") : QString("*"), orden_});
    }
    void colector(int planta, int ncol, int salidas) {
        bd::ejecutar(datos(),
                     "INSERT INTO Temporal_Colectores (n_salidas, planta, ncol) VALUES (?, ?, ?)",
                     {salidas, planta, ncol});
    }
    // Layout and header are built anew on each call, so a test can change the state or a table and
    // call again to see the effect.
    Documento resumen() {
        informes::Informe inf = informe_resumen_circuitos();
        const EstadoAplicacion& e = estado();
        rellenar_resumen_circuitos(
            inf, leer_cabecera_resumen(datos(), e.num_proyecto_actual, e.referencia_proyecto,
                                       e.cliente_proyecto, e.ciudad_proyecto,
                                       "Tubo ZORV K-DURA S5 16mm.", "ZORV PLACA LISA 25"));
        return informes::maquetar(inf, datos_resumen_circuitos(datos()));
    }
    // gtest creates a new fixture object for each test, so the numbering starts over each time.
    int orden_ = 0;
};

TEST_F(InformesResumen, OneCollectorAPageWithItsSums) {
    planta(0);
    planta(1);
    planta(2);  // a floor without circuits prints nothing
    circuito(0, 1, 1, 80, 100, 9.04, 120.5);
    circuito(0, 1, 0, 60, 50, 6.78, 300.25, 0);  // annulled: printed, no outlet, not laid
    circuito(0, 2, 1, 70, 90, 7.91, 80);
    circuito(1, 1, 1, 50, 60, 0, 40);
    circuito(1, 2, 0, 30, 20, 3, 10, 0);  // a collector of annulled circuits only
    colector(0, 1, 1);
    colector(0, 2, 15);  // printed with its outlets, not counted
    colector(1, 1, 1);

    const Documento d = resumen();
    // The pages are the floor and collector pairs (0,1), (0,2), (1,1) and (1,2), in that order.
    ASSERT_EQ(d.paginas.size(), 4u);
    const Pagina& p1 = d.paginas[0];
    EXPECT_EQ(p1.texto("txtplanta"), "0");
    EXPECT_EQ(p1.texto("txtn_colector"), "1");
    EXPECT_EQ(p1.texto("txtNsalidas"), "1");
    EXPECT_EQ(p1.todos("txtl_circuito").size(), 2u);
    EXPECT_EQ(p1.todos("txtanular_unir")[1]->texto, "*");
    EXPECT_EQ(p1.texto("txtSumaMTubo"), "80");
    EXPECT_EQ(p1.texto("txtSumaLitros"), "9,04");
    EXPECT_EQ(p1.texto("txtSumaCaudal"), "100");
    EXPECT_EQ(p1.texto("txtMaxDP"), "120,5");  // the annulled circuit's drop is not the collector's
    // The totals cover the whole project, not this page. Of three collector rows the one with 15
    // outlets is left out, giving 2. The flow is 100 + 90 + 60 = 250: that collector's circuit
    // still counts here, and the annulled 50 and 20 do not.
    EXPECT_EQ(p1.texto("lbl_totalcolectores"), "2");
    EXPECT_EQ(p1.texto("lbl_totalcaudal"), "250");
    EXPECT_EQ(p1.texto("lbl_tipotubo"), "Tubo ZORV K-DURA S5 16mm.");
    EXPECT_EQ(p1.texto("lbl_nproyecto"), "P-1");
    EXPECT_TRUE(p1.textos().contains("LEYENDA"));
    EXPECT_EQ(d.paginas[1].texto("txtn_colector"), "2");
    EXPECT_EQ(d.paginas[2].texto("txtplanta"), "1");
    EXPECT_EQ(d.paginas[2].texto("txtSumaLitros"), "0,00");
    const Pagina& p4 = d.paginas[3];
    // This collector has no row in Temporal_Colectores, yet it gets its page. Its annulled circuit
    // is listed, and the sums print as zeros instead of blanks.
    EXPECT_EQ(p4.todos("txtl_circuito").size(), 1u);
    EXPECT_EQ(p4.texto("txtSumaMTubo"), "0");
    EXPECT_EQ(p4.texto("txtSumaLitros"), "0,00");
    EXPECT_EQ(p4.texto("txtSumaCaudal"), "0");
    EXPECT_EQ(p4.texto("txtMaxDP"), "0");
    EXPECT_EQ(d.titulo, "Circuitos Suelo Radiante");
}

TEST_F(InformesResumen, TheOutsideTemperatureFromTheCity) {
    planta(0);
    circuito(0, 1, 1, 80, 100, 9, 120);
    bd::ejecutar(datos(),
                 "UPDATE DatosClimatologicos SET temp_invierno = -5 WHERE ciudad = 'Madrid'");
    // The temperature is looked up again on each call by the city in the state. A city without
    // climate data leaves the label blank, since a 0 would read as a real temperature.
    EXPECT_EQ(resumen().paginas[0].texto("lbl_texterior"), "-5ºC");
    estado().ciudad_proyecto = "Ciudad sin clima";
    EXPECT_EQ(resumen().paginas[0].texto("lbl_texterior"), "");
}

TEST_F(InformesResumen, RollsInOrderWithTheirCircuits) {
    planta(0);
    for (double l : {120.0, 90.0, 70.0, 50.0, 30.0}) circuito(0, 1, 1, l, 10, 1, 10);
    circuito(0, 1, 0, 500, 10, 1, 10, 0);  // annulled: never cut
    // The counted 360 m fill two rolls. The first takes 120; 90 would make 210, so 70 joins it for
    // 190 with 10 left. The second takes 90, 50 and 30, which makes 170 and leaves 30.
    const Empaquetado e = cuadrar_tubo_necesario(datos(), 200);
    EXPECT_EQ(e.n_rollos, 2);
    EXPECT_EQ(bd::valor(datos(), "select count(*) from MetrosCircuitos").toInt(), 5);

    informes::Informe inf = informe_rollos_tubo();
    rellenar_rollos_tubo(inf, estado(), {});
    const Documento d = informes::maquetar(inf, datos_rollos_tubo(datos()));
    ASSERT_EQ(d.paginas.size(), 1u);
    const Pagina& p = d.paginas[0];
    const auto rollos = p.todos("txtn_rollo");
    ASSERT_EQ(rollos.size(), 2u);
    EXPECT_EQ(rollos[0]->texto, "1");
    EXPECT_EQ(p.todos("txtsuma_longitudes")[0]->texto, "190");
    EXPECT_EQ(p.todos("txtresto")[0]->texto, "10");
    EXPECT_EQ(p.todos("txtsuma_longitudes")[1]->texto, "170");
    EXPECT_EQ(p.todos("txtresto")[1]->texto, "30");
    QStringList longitudes;
    for (const auto* el : p.todos("txtlongitudes")) longitudes << el->texto;
    EXPECT_EQ(longitudes, QStringList({"120", "70", "90", "50", "30"}));
    EXPECT_EQ(p.texto("lbl_longrollo"), "Longitud Rollo (m.): 200");
    EXPECT_EQ(p.todos("Texto1")[0]->texto, "0-1");

    // Packing again gives the same tables.
    cuadrar_tubo_necesario(datos(), 200);
    // One row for each counted circuit; ten would mean that the second packing had been added to
    // the first.
    EXPECT_EQ(bd::valor(datos(), "select count(*) from Rollos_Tubo").toInt(), 5);
}

TEST_F(InformesResumen, ACircuitLongerThanTheRollIsCutFromRollsOfItsOwn) {
    planta(0);
    circuito(0, 1, 1, 450, 10, 1, 10);
    circuito(0, 1, 2, 90, 10, 1, 10);
    // The 450 is cut into 200, 200 and 50. The 90 would fit in the 150 left on roll 3 but starts
    // roll 4, because a roll with the tail of a cut circuit takes no other.
    const Empaquetado e = cuadrar_tubo_necesario(datos(), 200);
    EXPECT_EQ(e.n_rollos, 4);
    EXPECT_EQ(bd::valor(datos(), "select group_concat(n_rollo || ':' || longitudes || '/' || "
                                 "suma_longitudes || '/' || resto, ' ') from (select * from "
                                 "Rollos_Tubo order by orden)")
                  .toString(),
              "1:200.0/200.0/0.0 2:200.0/200.0/0.0 3:50.0/50.0/150.0 4:90.0/90.0/110.0");
    // The circuit itself is measured once, whole.
    EXPECT_EQ(bd::valor(datos(), "select group_concat(metros, ' ') from (select * from "
                                 "MetrosCircuitos order by id)")
                  .toString(),
              "450.0 90.0");

    informes::Informe inf = informe_rollos_tubo();
    rellenar_rollos_tubo(inf, estado(), {});
    const Documento d = informes::maquetar(inf, datos_rollos_tubo(datos()));
    QStringList rollos;
    // Roll numbers are gathered across the pages, so the check does not depend on where the list
    // breaks.
    for (const Pagina& p : d.paginas)
        for (const auto* el : p.todos("txtn_rollo")) rollos << el->texto;
    EXPECT_EQ(rollos, QStringList({"1", "2", "3", "4"}));
}

TEST_F(InformesResumen, TheMakersLogoEndsInsideThePrintableWidth) {
    planta(0);
    circuito(0, 1, 1, 80, 100, 9, 120);
    cuadrar_tubo_necesario(datos(), 200);
    informes::Informe rollos = informe_rollos_tubo();
    rellenar_rollos_tubo(rollos, estado(), {});
    const informes::Informe circuitos = informe_resumen_circuitos();
    // inf is a reference, so both layouts must outlive this table. resumen() builds a layout of
    // its own, and circuitos only supplies the margins to compare with.
    const struct {
        const char* nombre;
        const informes::Informe& inf;
        Documento d;
    } casos[] = {
        {"rolls", rollos, informes::maquetar(rollos, datos_rollos_tubo(datos()))},
        {"circuits", circuitos, resumen()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_FALSE(c.d.paginas.empty());
        const Pagina& p = c.d.paginas[0];
        const auto* logo = p.buscar("Image2");
        ASSERT_TRUE(logo);
        EXPECT_FALSE(logo->imagen.isNull());
        // x() + width() gives the true right edge, whereas QRect::right() is one unit short of it.
        EXPECT_LE(logo->caja.x() + logo->caja.width(), p.tamano.width() - c.inf.margen_derecho);
        EXPECT_GE(logo->caja.x(), c.inf.margen_izquierdo);
    }
}

TEST_F(InformesResumen, NoCountedCircuitLeavesTheRollTablesEmpty) {
    planta(0);
    circuito(0, 1, 0, 80, 10, 1, 10, 0);
    cuadrar_tubo_necesario(datos(), 200);  // an earlier packing is replaced
    // With its one circuit annulled the project has nothing to cut; that is a normal result of
    // zero rolls, on a repeat as on a first run.
    const Empaquetado e = cuadrar_tubo_necesario(datos(), 200);
    EXPECT_EQ(e.n_rollos, 0);
    EXPECT_TRUE(e.lineas.empty());
    EXPECT_EQ(bd::valor(datos(), "select count(*) from Rollos_Tubo").toInt(), 0);
}

}  // namespace
}  // namespace calvidro
