/*
 * Checks the printed riser summary by putting rooms into the project database, building the
 * document and reading its fields back by name. The fixture opens a project in the application
 * state and writes rooms straight into Temporal_locales_fonta; one test instead stores a room and
 * refills that table from it. The document is built anew at each call of documento(), so a change
 * to the rows, the state or the settings must show in the next one. Expected numbers are texts
 * with a decimal comma.
 */
#include "plumbing/informe_montantes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "data/bd.h"
#include "data/estado.h"
#include "plumbing/derivaciones.h"
#include "plumbing/locales_fonta.h"
#include "reports/pagina.h"
#include "support/entorno.h"
#include "support/logos.h"

// gtest finds this overload by argument-dependent lookup, so it stands in the global namespace
// beside QString and not inside calvidro.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

using informes::Documento;
using informes::Pagina;

// Both texts come from the same installed flow: 20 prints 2,49 and 50 mm. A diameter of 0 stands
// for two ends of the scale: a flow too small to count, where 0.02 also prints a flow of 0, and
// one as large as 700, which still prints 6,03.
TEST(PieMontante, FlowsAndSizesAsPrinted) {
    const struct {
        double q;
        const char* qs;
        const char* d;
    } casos[] = {
        {0.5, "0,36", "20 mm."}, {20, "2,49", "50 mm."}, {1, "0,54", "25 mm."},
        {700, "6,03", "0 mm."},  {0, "0", "0 mm."},      {0.02, "0", "0 mm."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.q);
        EXPECT_EQ(texto_caudal_simultaneo(c.q), QString::fromUtf8(c.qs));
        EXPECT_EQ(texto_diametro_montante(c.q), QString::fromUtf8(c.d));
    }
}

class ResumenMontantes : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        EstadoAplicacion& e = estado();
        e.num_proyecto_actual = "F-1";
        e.referencia_proyecto = "Viviendas Soto";
        e.cliente_proyecto = "Construcciones Ebro";
    }
    // A wet room of a type written straight into the working table, as the branch step
    // copies it.
    void fila(const QString& proyecto, int local, const QString& tipo, double qt_af, double qt_acs,
              QVariant metros = 3.0) {
        // qt is stored as the sum of both waters. Riser, diameters and fixtures are the same in
        // every row, so the differing connection counts the tests expect must follow from the
        // room's type and not from the equipos column.
        bd::ejecutar(datos(),
                     "insert into Temporal_locales_fonta (num_proyecto, id_local, local, tipo_ch, "
                     "distribucion, n_montante, qt, qt_af, qt_acs, diametro_derivacion_af, "
                     "diametro_derivacion_acs, m_derivacion, equipos) values (?, ?, ?, ?, 'Tes', "
                     "1, ?, ?, ?, 20, 20, ?, 'D, I')",
                     {proyecto, ++id_, local, tipo, qt_af + qt_acs, qt_af, qt_acs, metros});
    }
    Documento documento() { return documento_resumen_montantes(estado()); }
    // gtest builds a new fixture object for each test, so the ids start again at 1. Rows need ids
    // of their own because a test may repeat a type or a room number across projects.
    int id_ = 0;
};

TEST_F(ResumenMontantes, OneGroupPerRiserWithItsRoomsSumsAndSizes) {
    fila("F-1", 1, "Baño tipo 1", 0.3, 0.2, 4.5);
    fila("F-1", 2, "Cocina tipo 2", 19.7, 0.0, 0.0);
    const Documento d = documento();
    ASSERT_EQ(d.paginas.size(), 1u);
    EXPECT_EQ(d.titulo, "Montantes");
    const Pagina& p = d.paginas[0];
    EXPECT_EQ(p.texto("lbl_nproyecto"), "F-1");
    EXPECT_EQ(p.texto("lbl_referencia"), "Viviendas Soto");
    EXPECT_EQ(p.texto("lbl_cliente"), "Construcciones Ebro");
    EXPECT_EQ(p.texto("txtn_montante"), "1");

    // One line per room, under the captions.
    const auto locales = p.todos("txtlocal");
    ASSERT_EQ(locales.size(), 2u);
    EXPECT_EQ(locales[0]->texto, "1");
    EXPECT_EQ(p.todos("txttipo_ch")[1]->texto, "Cocina tipo 2");
    EXPECT_EQ(p.todos("txtm_derivacion")[0]->texto, "4,5");
    EXPECT_EQ(p.todos("txtm_derivacion")[1]->texto, "0");
    EXPECT_EQ(p.todos("txtqt_af")[0]->texto, "0,3");
    EXPECT_GT(locales[0]->caja.top(), p.buscar("Etiqueta_col_local")->caja.bottom());

    // The riser: 20 l/s of cold water, 0.2 of hot water.
    EXPECT_EQ(p.texto("txtsuma_qt"), "20,2");
    // Sums of the two rooms: 0.3 + 19.7 cold here, 0.2 + 0.0 hot below, 20.2 in total above.
    EXPECT_EQ(p.texto("txtsuma_qtaf"), "20");
    EXPECT_EQ(p.texto("txtsuma_qtacs"), "0,2");
    EXPECT_EQ(p.texto("lbl_qs_af"), "2,49");
    EXPECT_EQ(p.texto("lbl_daf"), "50 mm.");
    EXPECT_EQ(p.texto("lbl_d"), "50 mm.");
    EXPECT_EQ(p.texto("lbl_qs_acs"), "0,19");
    EXPECT_EQ(p.texto("lbl_dacs"), "16 mm.");
    // Connections: 6 + 3 cold, 5 + 3 hot.
    EXPECT_EQ(p.texto("lbl_taf"), "9");
    EXPECT_EQ(p.texto("lbl_tacs"), "8");
    EXPECT_GT(p.buscar("lbl_d")->caja.top(), locales[1]->caja.bottom());

    // The legend at the page's foot.
    EXPECT_EQ(p.texto("Etiqueta_leyenda"), "LEYENDA");
    EXPECT_EQ(p.texto("Etiqueta_leyenda5"), "Equipos lavaderos, otros: G=Grifo aislado AF.");
}

TEST_F(ResumenMontantes, TotalFlowSizesTheRiserAndAbsentHotWaterCountsAsZero) {
    fila("F-1", 1, "Grifo para agua fría", 0.5, 0.0);
    // The page is copied, not bound by reference, because the document is a temporary that is gone
    // at the end of this statement.
    const Pagina p = documento().paginas[0];
    EXPECT_EQ(p.texto("lbl_d"), "20 mm.");
    EXPECT_EQ(p.texto("lbl_qs_acs"), "0");
    EXPECT_EQ(p.texto("lbl_dacs"), "0 mm.");
    EXPECT_EQ(p.texto("lbl_taf"), "1");
    EXPECT_EQ(p.texto("lbl_tacs"), "0");
}

// Two rooms of one type, with 6 cold and 5 hot connections each, give 12 and 10. The type missing
// from the catalogue still gets its printed line, hence three rooms.
TEST_F(ResumenMontantes, ConnectionsCountEveryRoomOfAType) {
    fila("F-1", 1, "Baño tipo 1", 0.9, 0.495);
    fila("F-1", 2, "Baño tipo 1", 0.9, 0.495);
    fila("F-1", 3, "Tipo que no existe", 0.1, 0.0);  // adds no connection
    const Pagina p = documento().paginas[0];
    EXPECT_EQ(p.texto("lbl_taf"), "12");
    EXPECT_EQ(p.texto("lbl_tacs"), "10");
    EXPECT_EQ(p.todos("txtlocal").size(), 3u);
}

// The open project's room lies between two rooms of F-2. Without the filter the total flow would
// be 1.395 + 0.45 + 1.095 = 2.94 instead of 0,45.
TEST_F(ResumenMontantes, OnlyTheOpenProjectsRoomsArePrinted) {
    fila("F-2", 1, "Baño tipo 1", 0.9, 0.495);
    fila("F-1", 4, "Cocina tipo 5", 0.35, 0.10);
    fila("F-2", 2, "Baño tipo 2", 0.7, 0.395);
    const Pagina p = documento().paginas[0];
    ASSERT_EQ(p.todos("txtlocal").size(), 1u);
    // The printed number is the room's own, not the row's id, which is 2 here.
    EXPECT_EQ(p.texto("txtlocal"), "4");
    EXPECT_EQ(p.texto("txtsuma_qt"), "0,45");
    EXPECT_EQ(p.texto("lbl_taf"), "2");

    // Reached before this project's branches were ever entered: nothing of another one.
    estado().num_proyecto_actual = "F-3";
    const Documento vacio = documento();
    ASSERT_EQ(vacio.paginas.size(), 1u);
    // With no rooms the page and its heading remain, and the room field is absent rather than
    // blank.
    EXPECT_EQ(vacio.paginas[0].buscar("txtlocal"), nullptr);
    EXPECT_EQ(vacio.paginas[0].texto("lbl_nproyecto"), "F-3");
}

TEST_F(ResumenMontantes, NoPlaceholderTextIsPrinted) {
    fila("F-1", 1, "Baño tipo 3", 0.6, 0.33);
    for (const QString& t : documento().paginas[0].textos()) {
        EXPECT_FALSE(t.startsWith("lbl_")) << t.toStdString();
        EXPECT_FALSE(t.contains("Label")) << t.toStdString();
    }
    const Pagina p = documento().paginas[0];
    // Having no placeholder is not enough: the riser's seven results must carry some text.
    for (const char* n :
         {"lbl_taf", "lbl_tacs", "lbl_d", "lbl_daf", "lbl_dacs", "lbl_qs_af", "lbl_qs_acs"})
        EXPECT_FALSE(p.texto(n).isEmpty()) << n;
}

TEST_F(ResumenMontantes, ANewLengthShowsTheNextTime) {
    LocalFonta l{"F-1", "Vivienda unifamiliar", 1, 1.0, "Baño tipo 8", "Tes"};
    // A room is refused when its project has no row in DatosProyecto, so one is ensured first.
    bd::ejecutar(datos(), "insert or ignore into DatosProyecto (num_proyecto) values ('F-1')");
    ASSERT_EQ(guardar_local_fonta(datos(), l), "");
    bd::ejecutar(datos(), "update locales_fonta set m_derivacion = 2");
    // The summary reads the working table, so a length changed in locales_fonta shows only after
    // this refill. The second refill must replace the 2 with 7,25.
    rellenar_temporal_locales_fonta(datos(), "F-1");
    EXPECT_EQ(documento().paginas[0].texto("txtm_derivacion"), "2");
    bd::ejecutar(datos(), "update locales_fonta set m_derivacion = 7.25");
    rellenar_temporal_locales_fonta(datos(), "F-1");
    EXPECT_EQ(documento().paginas[0].texto("txtm_derivacion"), "7,25");
}

TEST_F(ResumenMontantes, ManyRoomsRunOverPagesWithTheLegendOnEach) {
    for (int i = 1; i <= 60; ++i) fila("F-1", i, "Baño tipo 7", 0.4, 0.165);
    const Documento d = documento();
    ASSERT_GE(d.paginas.size(), 2u);
    // Room lines are added up over the pages, to show that the page breaks keep the count at 60.
    std::size_t lineas = 0;
    for (const Pagina& p : d.paginas) {
        lineas += p.todos("txtlocal").size();
        EXPECT_EQ(p.texto("lbl_nproyecto"), "F-1");
        EXPECT_EQ(p.texto("Etiqueta_leyenda"), "LEYENDA");
    }
    EXPECT_EQ(lineas, 60u);
    // The riser's results close the last page and cover all the rooms, not just that page's: 60
    // rooms of 3 cold connections are 180.
    EXPECT_EQ(d.paginas.back().texto("lbl_taf"), "180");
}

TEST_F(ResumenMontantes, InstallersLogoOnlyWhenItsPictureCanBeRead) {
    fila("F-1", 1, "Baño tipo 1", 0.9, 0.495);
    // The directory is removed when this object is destroyed, so it must outlive the loop over the
    // cases.
    QTemporaryDir dir;
    for (const auto& c : prueba::casos_logo(dir)) {
        SCOPED_TRACE(c.ruta.toString().toStdString());
        bd::ejecutar(datos(), "update Datospordefecto set logo_cliente = ? where id = 1", {c.ruta});
        const Pagina p = documento().paginas[0];
        // An unreadable picture leaves no image field at all, while Image2 and the riser's results
        // are printed in either case.
        EXPECT_EQ(p.buscar("img_logocliente") != nullptr, c.se_ve);
        EXPECT_NE(p.buscar("Image2"), nullptr);
        EXPECT_EQ(p.texto("lbl_taf"), "6");
    }
}

}  // namespace
}  // namespace calvidro
