/*
 * Lays out the circuit summary and the three-language technical report for one seeded project and
 * compares their texts, positions and page counts with fixed expectations. The fixture writes the
 * project to the test database and to the shared estado(). Tests add floors, rooms and collectors
 * to the working tables, then call resumen() or memoria(), which lay out a Documento without
 * opening a window. Data is read during that call, so rows and state must be in place before it.
 * The last test opens real previews, and TearDown deletes them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "data/bd.h"
#include "data/estado.h"
#include "plataforma/imagenes.h"
#include "plataforma/rutas.h"
#include "reports/datos_fabricante.h"
#include "reports/maquetacion.h"
#include "reports/vista_previa.h"
#include "summary/tablas_resumen.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/logos.h"
#include "thin_floor/entrada_informes_vq.h"
#include "thin_floor/informe_resumen_vq.h"
#include "thin_floor/memoria_vq.h"

namespace calvidro {
namespace {

using informes::Documento;
using informes::ElementoPagina;
using informes::Pagina;
using informes::TipoElemento;

// The order matters: the three-page test pairs these by index with its list of document names, so
// both must change together.
const Idioma idiomas[] = {Idioma::espanol, Idioma::portugues, Idioma::frances};

// Every text whole and inside its box, every box inside the usable page, and no two texts
// on one spot.
void sin_cortes_ni_solapes(const Documento& d, const QRect& util) {
    for (const Pagina& p : d.paginas) {
        // Names the document and page in each failure below, because the callers run this over
        // several pages and languages.
        SCOPED_TRACE(d.nombre.toStdString() + " page " + std::to_string(p.numero));
        std::vector<const ElementoPagina*> textos;
        for (const ElementoPagina& e : p.elementos) {
            // Ruled lines are exempt from the page check; texts, pictures and other boxes are not.
            if (e.tipo != TipoElemento::linea) {
                EXPECT_TRUE(util.contains(e.caja)) << e.control.toStdString();
            }
            // An empty text is left out of the overlap check too, so a blank field may share its
            // spot with another text.
            if (e.tipo != TipoElemento::texto || e.texto.isEmpty()) continue;
            textos.push_back(&e);
            // A non-empty text with no laid-out lines was never wrapped. ASSERT leaves only this
            // helper, not the calling test, so the remaining pages go unchecked while the test
            // carries on.
            ASSERT_FALSE(e.lineas.empty()) << e.control.toStdString();
            for (const auto& l : e.lineas)
                EXPECT_LE(l.caja.bottom(), e.caja.bottom()) << e.control.toStdString();
        }
        // Starting j after i compares each pair once and never a text with itself. Integer QRects
        // that merely adjoin do not intersect, so a label may end exactly where the next begins.
        for (size_t i = 0; i < textos.size(); ++i)
            for (size_t j = i + 1; j < textos.size(); ++j)
                EXPECT_FALSE(textos[i]->caja.intersects(textos[j]->caja))
                    << textos[i]->control.toStdString() << " / "
                    << textos[j]->control.toStdString();
    }
}

// Where a control stands on its page, in twips from the layout's own top-left corner.
QPoint lugar(const Pagina& p, const QString& control, int margen_izquierdo, int margen_superior) {
    // A missing control yields (-1, -1), which none of the expected places uses, so the comparison
    // fails instead of following a null pointer. A box at (9300, 3125) with margins 330 and 500
    // gives (8970, 2625).
    const ElementoPagina* e = p.buscar(control);
    if (!e) return {-1, -1};
    return e->caja.topLeft() - QPoint(margen_izquierdo, margen_superior);
}

// Fixture holding project VQ-7 twice: as a row in DatosProyecto and as the current project in
// estado(). Both are needed, since the summary header is filled from the state while the technical
// report is refused when the number has no row. A test that switches project has to change both
// sides.
class InformesVq : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        bd::ejecutar(datos(),
                     "INSERT INTO DatosProyecto (num_proyecto, referencia, cliente, situacion, "
                     "tipoproyecto) VALUES ('VQ-7', 'Piso en Huesca', 'Obras Alto Aragón', "
                     "'Madrid', 'PVQ')");
        // The winter temperature the reports print follows this table: setting it to NULL, or
        // choosing a city without a row, empties the line even though the state below still holds
        // -5.
        bd::ejecutar(datos(),
                     "UPDATE DatosClimatologicos SET temp_invierno = -5 WHERE ciudad = 'Madrid'");
        EstadoAplicacion& e = estado();
        e.num_proyecto_actual = "VQ-7";
        e.referencia_proyecto = "Piso en Huesca";
        e.cliente_proyecto = "Obras Alto Aragón";
        e.ciudad_proyecto = "Madrid";
        e.temp_invierno_proyecto = -5;
        // Stored year first; the cover is expected to print it as 20/05/2024.
        e.fecha_proyecto = "2024-05-20";
        e.proyectista_proyecto = "Marta Gil";
    }
    void TearDown() override {
        // Previews opened by a test are top-level widgets that nobody else closes. They are
        // gathered first and deleted afterwards, through QPointer, so that if deleting one takes
        // another with it the second pointer turns null and its delete does nothing.
        std::vector<QPointer<informes::VistaPrevia>> vistas;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<informes::VistaPrevia*>(t)) vistas.emplace_back(v);
        for (auto& v : vistas) delete v.data();
        // No event loop runs here, so objects waiting on deleteLater() would linger. This destroys
        // them now, before the base fixture is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConBaseDeDatos::TearDown();
    }

    void planta(int p) {
        bd::ejecutar(datos(),
                     "INSERT INTO Temporal_Plantas (planta, num_proy, referencia) VALUES (?, "
                     "'VQ-7', 'Piso en Huesca')",
                     {p});
    }
    // One room of n equal circuits, as the thin design writes it.
    void local(int planta, int colector, const QString& nombre, int n, double l, double caudal,
               double litros, double dp) {
        // Length, flow and pressure drop are per circuit, while litros belongs to the whole room;
        // the totals expected in the tests depend on that difference.
        FilaResumenCircuito f;
        f.num_proyecto = "VQ-7";
        f.planta = planta;
        // The counter is raised here and reused for id_local below, so both identifiers agree and
        // each room in a test gets its own.
        f.local = QString::number(++locales_);
        f.denom = nombre;
        f.id_local = locales_;
        f.n_circuito = n;
        // With n of 0 the room has no pipe spacing to show and gets a dash.
        f.va = n ? QString("7,5") : QString("-");
        f.m2_circuito = 4.25;
        f.n_colector = colector;
        f.l_circuito = l;
        f.w_max_circuito = 610;
        f.caudal_max_circuito = caudal;
        f.dp_circuito = dp;
        f.tsuperficie = 27.4;
        f.litros = litros;
        f.temp_impulsion = 45;
        // Set for rooms with circuits as well. What makes a room add nothing to the totals is n of
        // 0, not this field.
        f.anulado = 1;
        f.nada = "0";
        anadir_fila_resumen_circuito(datos(), f);
    }
    void colector(int planta, int ncol, int salidas) {
        // Outlets come first in the row, floor and collector number last, unlike this helper's own
        // parameters.
        rellenar_tabla_temporal_colectores(datos(), {salidas, 0, 0, planta, ncol});
    }
    static Documento resumen() {
        // Builds the report, fills its header from the state, then lays it out with rows read
        // through the state's connection string. The helpers write through datos(), so both must
        // reach the same database. Nothing is kept between calls: a test may alter a table and
        // call again to see the new result.
        informes::Informe inf = informe_resumen_vq();
        rellenar_resumen_vq(inf, leer_cabecera_resumen_vq(estado()));
        return informes::maquetar(inf, datos_resumen_vq(estado().cadena_conexion_datos));
    }
    static Documento memoria(Idioma idioma) {
        const auto m = preparar_memoria_vq(estado(), idioma, datos_fabricante());
        // A refused report becomes an empty Documento, so callers check the page count before they
        // index the pages.
        if (!m) return {};
        return informes::maquetar(m->informe, m->datos);
    }
    int locales_ = 0;
};

// ---- Summary --------------------------------------------------------------------------

TEST_F(InformesVq, OneCollectorOnOnePageWithItsCircuitTotals) {
    planta(0);
    local(0, 1, "Salón", 4, 50, 44.9, 9.8, 87);
    local(0, 1, "Dormitorio", 2, 38, 56.3, 3.7, 97);
    colector(0, 1, 6);
    bd::ejecutar(datos(),
                 "UPDATE DatosClimatologicos SET temp_invierno = -5 WHERE ciudad = 'Madrid'");

    const Documento d = resumen();
    EXPECT_EQ(d.nombre, "resumen_vq");
    EXPECT_EQ(d.titulo, "Circuitos propuestos para Velquora Duzaziz");
    ASSERT_EQ(d.paginas.size(), 1u);
    const Pagina& p = d.paginas[0];
    // Page header.
    EXPECT_EQ(p.texto("Etiqueta_titulo"), "Circuitos propuestos para Velquora Duzaziz");
    EXPECT_EQ(p.texto("lbl_nproyecto"), "VQ-7");
    EXPECT_EQ(p.texto("lbl_referencia"), "Piso en Huesca");
    EXPECT_EQ(p.texto("lbl_cliente"), "Obras Alto Aragón");
    EXPECT_EQ(p.texto("lbl_situacion"), "Madrid");
    EXPECT_EQ(p.texto("lbl_texterior"), "-5ºC");
    // Counts the row written by colector(), not the rooms. The collector pages come from the rooms
    // instead: the next test prints three without writing any collector row.
    EXPECT_EQ(p.texto("lbl_totalcolectores"), "1");
    // Flow per circuit times circuits: 4 x 44.9 + 2 x 56.3 = 179.6 + 112.6 = 292.2, printed with a
    // decimal comma.
    EXPECT_EQ(p.texto("lbl_totalcaudal"), "292,2");
    for (const char* t : {"Nº de Proyecto", "Referencia", "Cliente", "Datos Climáticos",
                          "Temp. Exterior", "Total colectores", "l/h total instalación"})
        EXPECT_TRUE(p.textos().contains(QString::fromUtf8(t))) << t;
    // Collector header.
    EXPECT_EQ(p.texto("txtplanta"), "0");
    EXPECT_EQ(p.texto("txtn_colector"), "1");
    EXPECT_EQ(p.texto("txttemp_impulsion"), "45");
    EXPECT_EQ(p.texto("lbl_tipotubo"), "TUBO 11 x 1,3 mm Zorv Velquora S5");
    QStringList columnas;
    // Column titles are picked by section and exact height: 500 of top margin, 3105 of page header
    // and 1305 inside the group header, so 4910. The list keeps the page's element order, so
    // swapped columns fail too.
    for (const ElementoPagina& e : p.elementos)
        if (e.seccion == "Circuitos_Grouping_Header" && e.caja.top() == 500 + 3105 + 1305)
            columnas << e.texto;
    EXPECT_EQ(columnas,
              QStringList({"Local", "Denominación", "Nº Circuitos", "Paso(cm)", "m² Circ.",
                           "L.Circ.(m)", "W.Emitidos", "l/h Circ.", "TªSup.(ºC)", "dp (mbar)"}));
    // The rooms as stored.
    const auto caudales = p.todos("txtcaudal_max_circuito");
    // Stops the test before the indexing below if a room is missing. Index 0 is the Salón and
    // index 1 the Dormitorio.
    ASSERT_EQ(caudales.size(), 2u);
    EXPECT_EQ(caudales[0]->texto, "44,9");
    EXPECT_EQ(p.todos("txtn_circuito")[1]->texto, "2");
    EXPECT_EQ(p.todos("txtva")[0]->texto, "7,5");
    EXPECT_EQ(p.todos("txtdenom")[1]->texto, "Dormitorio");
    EXPECT_EQ(p.todos("txtm2_circuito")[0]->texto, "4,25");
    EXPECT_EQ(p.todos("txttsuperficie")[0]->texto, "27,4");
    // The collector's footer: litres and the largest drop as grouped, metres and flow
    // counted per circuit.
    EXPECT_EQ(p.texto("txtSumaLitros"), "13,5");
    // 4 x 50 + 2 x 38 = 276 metres. Adding the stored lengths alone would give 88.
    EXPECT_EQ(p.texto("txtSumaMTubo"), "276");
    EXPECT_EQ(p.texto("txtSumaCaudal"), "292,2");
    EXPECT_EQ(p.texto("txtMaxDP"), "97");
    EXPECT_EQ(p.texto("Etiqueta_SumaLitros"), "Capacidad de los tubos instalados (l.):");
    EXPECT_EQ(p.texto("Etiqueta_MaxDP"), "Máxima pérdida de carga del colector (mbar):");
    // Page footer.
    EXPECT_EQ(p.texto("Etiqueta_leyenda"), "LEYENDA");
    EXPECT_EQ(p.texto("Etiqueta_leyenda1"),
              "En los locales que aparecen con un \"0\" en la columna \"Nº Circuitos\" no se "
              "realizarán circuito. Se anulan por paso de tubos.");
    EXPECT_EQ(p.texto("Etiqueta_leyenda2"),
              "TªSup.: Temperatura superficial del pavimento. (Máximo 29ºC, excepto en baños y "
              "zonas perimetrales: 33ºC)");
    EXPECT_EQ(p.texto("Etiqueta_leyenda3"),
              "La columna \"W. Emitidos\" indica la potencia que emiten todos los circuitos (Nº "
              "Crcuitos) de ese local.");
    // Sections at the Part's places: the page header at the top margin, the footer at the
    // foot, the collector under the header.
    EXPECT_EQ(lugar(p, "lbl_totalcaudal", 330, 500), QPoint(8970, 2625));
    EXPECT_EQ(lugar(p, "txtplanta", 330, 500), QPoint(1665, 3105 + 135));
    // Measured up from the sheet's lower edge: 16838 - 500 - 1050 = 15288. The footer stays there
    // however few rooms are printed.
    EXPECT_EQ(p.buscar("Etiqueta_leyenda")->caja.top(), 16838 - 500 - 1050);
    // The usable area starts at the margins and is 11250 wide and 15838 high, which leaves 500
    // free at the top and at the bottom.
    sin_cortes_ni_solapes(d, QRect(330, 500, 11906 - 656, 16838 - 1000));
}

TEST_F(InformesVq, EachCollectorOnItsOwnPageInFloorAndCollectorOrder) {
    planta(0);
    planta(1);
    // Collector 2 is written before collector 1, so the expected page order can only come from
    // sorting, not from the order of insertion.
    local(0, 2, "Cocina", 2, 40, 30, 2, 50);
    local(0, 1, "Salón", 3, 45, 35, 4, 60);
    local(1, 1, "Dormitorio", 1, 30, 25, 1, 40);
    local(1, 1, "Baño", 0, 0, 0, 0, 0);  // annulled room: printed, adds nothing
    const Documento d = resumen();
    ASSERT_EQ(d.paginas.size(), 3u);
    const std::pair<const char*, const char*> orden[] = {{"0", "1"}, {"0", "2"}, {"1", "1"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d.paginas[i].texto("txtplanta"), orden[i].first);
        EXPECT_EQ(d.paginas[i].texto("txtn_colector"), orden[i].second);
        EXPECT_EQ(d.paginas[i].texto("lbl_nproyecto"), "VQ-7");  // page header on every page
        EXPECT_TRUE(d.paginas[i].textos().contains("LEYENDA"));
    }
    // Each footer covers its own collector: 3 x 45 = 135 metres here, and 2 x 30 = 60 l/h on the
    // next page.
    EXPECT_EQ(d.paginas[0].texto("txtSumaMTubo"), "135");
    EXPECT_EQ(d.paginas[1].texto("txtSumaCaudal"), "60");
    // The room with no circuits is still listed, yet the sums below are those of the Dormitorio
    // alone: 1 x 30 and 1 x 25.
    EXPECT_EQ(d.paginas[2].todos("txtdenom").size(), 2u);
    EXPECT_EQ(d.paginas[2].texto("txtSumaMTubo"), "30");
    EXPECT_EQ(d.paginas[2].texto("txtSumaCaudal"), "25");
    sin_cortes_ni_solapes(d, QRect(330, 500, 11906 - 656, 16838 - 1000));
}

TEST_F(InformesVq, TotalsOfTheInstallationInThePageHeader) {
    planta(0);
    // Every collector the budget prices, 1 to 14 outlets; not one of 15.
    for (auto [ncol, salidas] : {std::pair{1, 1}, {2, 2}, {3, 12}, {4, 13}, {5, 14}, {6, 15}})
        colector(0, ncol, salidas);
    local(0, 1, "Salón", 3, 40, 40, 3, 50);
    // The stored flow is deliberately not zero: 3 x 40 + 0 x 40 = 120, whereas a sum that ignored
    // the circuit count would give 80.
    local(0, 1, "Pasillo", 0, 0, 40, 0, 0);  // annulled: nothing added
    Documento d = resumen();
    EXPECT_EQ(d.paginas.at(0).texto("lbl_totalcolectores"), "5");
    EXPECT_EQ(d.paginas.at(0).texto("lbl_totalcaudal"), "120");

    // Rooms are cleared so the new total stands alone; the collector rows stay. 3 x 44.9 = 134.7
    // shows that the decimal is kept.
    bd::ejecutar(datos(), "DELETE FROM Temporal_DatosSR_Local");
    local(0, 1, "Salón", 3, 40, 44.9, 3, 50);
    EXPECT_EQ(resumen().paginas.at(0).texto("lbl_totalcaudal"), "134,7");

    // A city without a winter temperature leaves its place empty.
    estado().ciudad_proyecto = "Ciudad sin clima";
    d = resumen();
    EXPECT_EQ(d.paginas.at(0).texto("lbl_texterior"), "");
    EXPECT_EQ(d.paginas.at(0).texto("lbl_situacion"), "Ciudad sin clima");
}

TEST_F(InformesVq, InstallerLogoOnlyWhenItCanBeRead) {
    planta(0);
    local(0, 1, "Salón", 3, 40, 40, 3, 50);
    for (const prueba::CasoLogo& c : prueba::casos_logo(carpeta)) {
        SCOPED_TRACE(c.ruta.toString().toStdString());
        // Each case replaces the logo path in the defaults row and lays the summary out again, so
        // no case depends on the one before.
        bd::ejecutar(datos(), "UPDATE Datospordefecto SET logo_cliente = ? WHERE id = 1", {c.ruta});
        // Copied by value because the Documento is a temporary; a reference into its pages would
        // dangle after this statement.
        const Pagina p = resumen().paginas.at(0);
        EXPECT_EQ(p.buscar("img_logocliente") != nullptr, c.se_ve);
        // The other picture and the figures must print whether or not the installer's logo can be
        // read.
        EXPECT_NE(p.buscar("Image2"), nullptr);
        EXPECT_EQ(p.texto("lbl_nproyecto"), "VQ-7");
        EXPECT_EQ(p.texto("lbl_totalcaudal"), "120");
    }
}

TEST_F(InformesVq, EmptyWorkingTablesGiveThePageHeaderAndFooterOnly) {
    const Documento d = resumen();
    ASSERT_EQ(d.paginas.size(), 1u);
    const Pagina& p = d.paginas[0];
    EXPECT_EQ(p.texto("lbl_nproyecto"), "VQ-7");
    // Without rows the counts print as zero, not blank.
    EXPECT_EQ(p.texto("lbl_totalcolectores"), "0");
    EXPECT_EQ(p.texto("lbl_totalcaudal"), "0");
    EXPECT_TRUE(p.textos().contains("LEYENDA"));
    // The collector's section is missing altogether, not laid out with empty fields.
    EXPECT_EQ(p.buscar("txtplanta"), nullptr);
}

// ---- Technical reports ------------------------------------------------------------------

TEST_F(InformesVq, TechnicalReportsThreePagesWithTheProjectWhereItBelongs) {
    // Same order as idiomas: Spanish, Portuguese, French.
    const char* nombres[] = {"portada_memoria_vq", "portada_memoria_vq_portu",
                             "portada_memoria_vq_fr"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(nombres[i]);
        const Documento d = memoria(idiomas[i]);
        EXPECT_EQ(d.nombre, nombres[i]);
        EXPECT_EQ(d.proyecto, "VQ-7");
        ASSERT_EQ(d.paginas.size(), 3u);
        const Pagina& p1 = d.paginas[0];
        EXPECT_EQ(p1.texto("lbl_nproy_portada"), "VQ-7");
        EXPECT_EQ(p1.texto("lbl_ref_portada"), "Piso en Huesca");
        EXPECT_EQ(p1.texto("lbl_cliente_portada"), "Obras Alto Aragón");
        EXPECT_EQ(p1.texto("lbl_situacion_portada"), "Madrid");
        EXPECT_EQ(p1.texto("lbl_fecha_portada"), "20/05/2024");
        EXPECT_EQ(p1.texto("lbl_proyectista_portada"), "Marta Gil");
        // Controls on the inner pages carry the page number as a suffix, as in lbl_ref_portada2,
        // while the pages are indexed from 0.
        for (int n : {2, 3}) {
            const Pagina& p = d.paginas[n - 1];
            EXPECT_EQ(p.texto(QString("lbl_nproy_portada%1").arg(n)), "VQ-7");
            EXPECT_EQ(p.texto(QString("lbl_ref_portada%1").arg(n)), "Piso en Huesca");
            EXPECT_EQ(p.texto(QString("lbl_cliente_portada%1").arg(n)), "Obras Alto Aragón");
            // The city, date and designer are the cover's alone.
            for (const char* c : {"lbl_situacion_portada", "lbl_fecha_portada",
                                  "lbl_proyectista_portada", "lbl_nproy_portada"})
                EXPECT_EQ(p.buscar(c), nullptr) << c;
            EXPECT_FALSE(p.textos().contains("Marta Gil"));
            EXPECT_FALSE(p.textos().contains("20/05/2024"));
        }
        EXPECT_EQ(d.paginas[2].texto("lbl_texterior"), "Madrid. -5 ºC");
        // No installer logo, even with one configured.
        for (const Pagina& p : d.paginas) EXPECT_EQ(p.buscar("img_logocliente"), nullptr);
        // Margins of 720 above and below leave a height of 15398 on this report, with 568 at the
        // left.
        sin_cortes_ni_solapes(d, QRect(568, 720, 10770, 16838 - 1440));
    }
}

TEST_F(InformesVq, SpanishTechnicalReportTextsAndPlaces) {
    const Documento d = memoria(Idioma::espanol);
    ASSERT_EQ(d.paginas.size(), 3u);
    const Pagina& p1 = d.paginas[0];
    EXPECT_EQ(p1.texto("Etiqueta_titulo"), "Proyecto de Suelo Radiante para rehabilitaciones");
    EXPECT_EQ(lugar(p1, "lbl_ref_portada", 568, 720), QPoint(4845, 11370));
    EXPECT_EQ(lugar(p1, "img_portada", 568, 720), QPoint(0, 2325));
    EXPECT_EQ(p1.texto("Etiqueta_redes"), "Síguenos en las redes sociales");
    EXPECT_NE(p1.buscar("Image4"), nullptr);
    // Compared with the manufacturer data in use, not a literal, so a changed address needs no
    // change here. Joining the texts lets it stand inside a longer line.
    EXPECT_TRUE(p1.textos().join('\n').contains(datos_fabricante().correo));
    // Line breaks and repeated spaces are folded into single spaces, so the sentence matches
    // however its paragraph is broken.
    const QString pagina2 = d.paginas[1].textos().join(' ').simplified();
    EXPECT_TRUE(pagina2.contains("por los técnicos responsables de la ejecución del mismo."));
    EXPECT_FALSE(pagina2.contains("Calvidro"));
    EXPECT_TRUE(d.paginas[1].textos().contains("ESQUEMA DE PRINCIPIO ORIENTATIVO"));
    EXPECT_EQ(lugar(d.paginas[1], "Etiqueta_doc2", 568, 720), QPoint(570, 9420));
    // The documents the program makes, no plans, with their accents.
    QStringList documentos;
    // Follows the numbered labels until one is missing. The full list is compared afterwards, so
    // an extra document, a lost one or a gap in the numbering all fail.
    for (int i = 1; d.paginas[1].buscar(QString("Etiqueta_doc%1").arg(i)); ++i)
        documentos << d.paginas[1].texto(QString("Etiqueta_doc%1").arg(i));
    EXPECT_EQ(documentos, QStringList({"CÁLCULO DE CARGAS TÉRMICAS PARA CALEFACCIÓN",
                                       "RESUMEN DE CIRCUITOS DE SUELO RADIANTE",
                                       "ESQUEMA DE PRINCIPIO ORIENTATIVO",
                                       "VALORACIÓN DE LOS MATERIALES NECESARIOS"}));
    const Pagina& p3 = d.paginas[2];
    EXPECT_EQ(p3.texto("lbl_tubo"),
              "TUBO 11 x 1,3 mm Zorv Velquora S5 (Con barrera anti-oxígeno EVOH).");
    EXPECT_EQ(lugar(p3, "lbl_texterior", 568, 720), QPoint(1125, 4200));
    // Only the height on the page is fixed for this picture; its horizontal place is not checked.
    EXPECT_EQ(lugar(p3, "Image11", 568, 720).y(), 10890);
    // Every page begins a new sheet at the top margin.
    EXPECT_EQ(lugar(d.paginas[1], "Etiqueta_titulo2", 568, 720), QPoint(195, 0));
    EXPECT_EQ(lugar(p3, "Etiqueta_titulo3", 568, 720), QPoint(195, 0));
}

TEST_F(InformesVq, FrenchAndPortugueseTextsAndSloganInPlace) {
    // One expected control: its page counted from 1, its place measured from the margins of 568
    // and 720, and its exact text.
    struct Caso {
        Idioma idioma;
        int pagina;
        const char* control;
        QPoint lugar;
        const char* texto;
    };
    const Caso casos[] = {
        {Idioma::frances, 1, "Etiqueta_titulo", {255, 195}, "ETUDE CHAUFFAGE SOL RADIANT"},
        {Idioma::portugues, 1, "Etiqueta_titulo", {255, 195}, "ESTUDO PISO RADIANTE"},
        {Idioma::frances, 1, "Etiqueta_portada4", {0, 3465}, "Données Climatique"},
        {Idioma::portugues, 1, "Etiqueta_portada1", {0, 1710}, "Número de projecto"},
        {Idioma::portugues, 1, "lbl_nproy_portada", {3120, 1710}, "VQ-7"},
        {Idioma::frances, 1, "Etiqueta_proyectista", {2040, 13725}, "Designer"},
        {Idioma::portugues, 1, "lbl_proyectista_portada", {2040, 14025}, "Marta Gil"},
        {Idioma::frances,
         1,
         "Etiqueta_eslogan1",
         {165, 14820},
         "Systèmes de climatisation et énergie solaire thermique"},
        {Idioma::portugues,
         2,
         "Etiqueta_eslogan2",
         {165, 14865},
         "Sistemas de climatização e energia solar térmica"},
        {Idioma::frances,
         3,
         "Etiqueta_eslogan3",
         {165, 14865},
         "Systèmes de climatisation et énergie solaire thermique"},
        {Idioma::frances, 2, "lbl_ref_portada2", {165, 495}, "Piso en Huesca"},
        {Idioma::portugues, 3, "lbl_cliente_portada3", {165, 900}, "Obras Alto Aragón"},
        {Idioma::frances, 2, "Etiqueta_objeto", {195, 2235}, "OBJET DU PROJET"},
        {Idioma::portugues,
         2,
         "Etiqueta_doc3",
         {570, 9660},
         "ORÇAMENTAÇÃO DOS MATERIAIS NECESSÁRIOS"},
        {Idioma::portugues,
         2,
         "Etiqueta_doc1",
         {570, 6285},
         "CÁLCULO DE CARGAS TÉRMICAS PARA AQUECIMENTO"},
        {Idioma::frances, 2, "Etiqueta_doc3", {570, 9660}, "ÉVALUATION DES MATÉRIAUX NÉCESSAIRES"},
        {Idioma::frances,
         3,
         "Etiqueta_ambiente",
         {570, 4700},
         "TEMPERATURES  AMBIANTE  DE CONFORT"},
        {Idioma::portugues,
         3,
         "lbl_tubo",
         {1125, 8700},
         "TUBO 11 x 1,3 mm Zorv Velquora S5 (com barreira de oxigênio EVOH)."},
        {Idioma::frances,
         3,
         "Etiqueta_placa",
         {1125, 10545},
         "PLAQUE TRANSPARENTE Velquora Duzaziz"},
        {Idioma::portugues, 3, "lbl_texterior", {1125, 4200}, "Madrid. -5 ºC"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.control);
        // The report is built anew for each row and the page copied out of the temporary document.
        const Pagina p = memoria(c.idioma).paginas.at(c.pagina - 1);
        EXPECT_EQ(lugar(p, c.control, 568, 720), c.lugar);
        // Compared character by character, so the double spaces in the French comfort-temperature
        // heading are part of the expectation.
        EXPECT_EQ(p.texto(c.control), QString::fromUtf8(c.texto));
    }

    // Long paragraphs verbatim, wrapped in their boxes; the Portuguese boxes that differ.
    const Documento fr = memoria(Idioma::frances);
    const Documento pt = memoria(Idioma::portugues);
    // Folds the paragraph's white space before comparing. The control has to exist on the page,
    // since the result of buscar() is used directly.
    auto parrafo = [](const Pagina& p, const char* control) {
        return p.buscar(control)->texto.simplified();
    };
    EXPECT_TRUE(parrafo(fr.paginas[1], "Etiqueta_docparrafo2")
                    .startsWith("Spécification des circuits à réaliser dans les locaux du "
                                "bâtiment. Définition de la température"));
    for (const Documento* d : {&fr, &pt})
        EXPECT_EQ(d->paginas[1].buscar("Etiqueta_doc4"), nullptr);  // no plans
    EXPECT_EQ(parrafo(fr.paginas[2], "Etiqueta_nota2"),
              "Avant l'installation de la plaque, on devras rajouter une couche d'enduit selon "
              "la superficie.");
    // The same control has a different height in each language: 975 in Portuguese and 1200 in
    // French. One layout cannot serve both.
    EXPECT_EQ(pt.paginas[1].buscar("Etiqueta_objeto2")->caja.height(), 975);
    EXPECT_EQ(fr.paginas[1].buscar("Etiqueta_objeto2")->caja.height(), 1200);
    EXPECT_EQ(pt.paginas[2].buscar("Etiqueta_nota2")->caja.height(), 610);
    EXPECT_EQ(pt.paginas[0].buscar("Etiqueta_titulo")->caja.width(), 7350);
    // The dark-red bands, and nothing the Spanish layout alone has.
    for (const Documento* d : {&fr, &pt}) {
        EXPECT_NE(d->paginas[0].buscar("banda_titulo"), nullptr);
        EXPECT_NE(d->paginas[1].buscar("banda_cabecera2"), nullptr);
        // All three pages are joined so that a Spanish-only text is caught wherever it might turn
        // up.
        const QString todo =
            (d->paginas[0].textos() + d->paginas[1].textos() + d->paginas[2].textos()).join('\n');
        EXPECT_FALSE(todo.contains("ESQUEMA DE PRINCIPIO ORIENTATIVO"));
        EXPECT_FALSE(todo.contains("gratuita"));
        EXPECT_FALSE(todo.contains("redes sociales"));
        for (const char* c : {"Image4", "Image5", "Image7", "Image8"})
            for (const Pagina& p : d->paginas) EXPECT_EQ(p.buscar(c), nullptr) << c;
    }
}

TEST_F(InformesVq, MissingPicturesLeaveTheirPlacesEmpty) {
    const QString programa = carpeta_programa();
    QTemporaryDir vacia;
    // Pointing the program folder at an empty directory makes every picture file missing at once.
    establecer_carpeta_programa(vacia.path());
    const Documento d = memoria(Idioma::espanol);
    // Restored before the first ASSERT, because a failing ASSERT leaves the test at once and later
    // tests would then look for their pictures in a deleted folder.
    establecer_carpeta_programa(programa);
    ASSERT_EQ(d.paginas.size(), 3u);
    EXPECT_EQ(d.paginas[0].buscar("img_portada"), nullptr);
    EXPECT_EQ(d.paginas[2].buscar("Image10"), nullptr);
    EXPECT_EQ(d.paginas[0].texto("lbl_nproy_portada"), "VQ-7");
    // With the pictures there, each is printed.
    const Documento con = memoria(Idioma::frances);
    EXPECT_NE(con.paginas[0].buscar("img_portada"), nullptr);
    EXPECT_NE(con.paginas[2].buscar("Image10"), nullptr);
    EXPECT_NE(con.paginas[2].buscar("Image11"), nullptr);
}

TEST_F(InformesVq, OutdoorLineOfTheTechnicalReport) {
    EXPECT_EQ(texterior_memoria_vq("Jaca", QVariant(-5)), "Jaca. -5 ºC");
    EXPECT_EQ(texterior_memoria_vq("Almería", QVariant(7.5)), "Almería. 7,5 ºC");
    // With no temperature the whole line goes, city included.
    EXPECT_EQ(texterior_memoria_vq("Jaca", QVariant()), "");
    // A city without a winter temperature prints no line.
    bd::ejecutar(datos(),
                 "UPDATE DatosClimatologicos SET temp_invierno = NULL WHERE ciudad = 'Madrid'");
    EXPECT_EQ(memoria(Idioma::espanol).paginas.at(2).texto("lbl_texterior"), "");
}

// The indoor line is the project's rooms' temperatures, not fixed zones.
TEST_F(InformesVq, IndoorLineOfTheTechnicalReportIsTheRoomsTemperatures) {
    // Equal temperatures give a single value, different ones a range. The second case is out of
    // order, so 19 and 24 must be found as lowest and highest; first and last would give 21 and
    // 24.
    const struct {
        std::initializer_list<double> temps;
        const char *es, *fr, *pt;
    } casos[] = {
        {{20, 20},
         "20 ºC en todos los locales",
         "20 ºC dans tous les locaux",
         "20 ºC em todos os locais"},
        {{21, 19, 24},
         "De 19 a 24 ºC según el local",
         "De 19 à 24 ºC selon le local",
         "De 19 a 24 ºC conforme o local"},
    };
    int id = 0;
    for (const auto& c : casos) {
        // Leaves only this case's rooms to decide the line.
        bd::ejecutar(datos(), "delete from Locales");
        for (double t : c.temps)
            bd::ejecutar(datos(),
                         "insert into Locales (num_proyecto, id_local, temp_interior) values "
                         "('VQ-7', ?, ?)",
                         {++id, t});
        const std::pair<Idioma, const char*> esperados[] = {
            {Idioma::espanol, c.es}, {Idioma::frances, c.fr}, {Idioma::portugues, c.pt}};
        for (const auto& [idioma, texto] : esperados) {
            SCOPED_TRACE(texto);
            const Pagina p = memoria(idioma).paginas.at(2);
            EXPECT_EQ(p.texto("lbl_tinterior"), QString::fromUtf8(texto));
            // No fixed temperature of a zone the project may not have.
            for (const QString& t : p.textos())
                EXPECT_FALSE(t.contains(QRegularExpression("^\\d+ºC"))) << t.toStdString();
        }
    }
}

// ---- Showing ----------------------------------------------------------------------------

// Built at each showing: a second project never prints the first one's values.
TEST_F(InformesVq, EachShowingReadsTheProjectAndTablesAsTheyAreThen) {
    // Records the dialogs shown from here on, so the test can check that none appeared and read
    // the one expected at the end.
    prueba::DialogosGuion guion;
    planta(0);
    local(0, 1, "Salón", 3, 40, 40, 3, 50);
    // This preview and the next stay open while the project changes, to show that each keeps the
    // document it was built with.
    informes::VistaPrevia* a = mostrar_resumen_vq();
    ASSERT_NE(a, nullptr);
    informes::VistaPrevia* m1 = mostrar_portada_memoria_vq(Idioma::espanol);
    ASSERT_NE(m1, nullptr);

    // The technical report needs this row: without it the new number would be refused, as VQ-99 is
    // below.
    bd::ejecutar(datos(),
                 "INSERT INTO DatosProyecto (num_proyecto, tipoproyecto) VALUES ('VQ-8', 'PVQ')");
    estado().num_proyecto_actual = "VQ-8";
    estado().cliente_proyecto = "Otro cliente";
    // The helper still writes VQ-7 into the room. The second summary counts it along with the
    // first room, 3 x 40 + 2 x 10 = 140, so these working rows are not filtered by project number.
    local(0, 1, "Cocina", 2, 40, 10, 3, 50);
    informes::VistaPrevia* b = mostrar_resumen_vq();
    informes::VistaPrevia* m2 = mostrar_portada_memoria_vq(Idioma::portugues);
    ASSERT_TRUE(b && m2);
    // Read after both changes: the first preview still shows 3 x 40 = 120, from before the Cocina
    // was added.
    EXPECT_EQ(a->documento().paginas[0].texto("lbl_totalcaudal"), "120");
    EXPECT_EQ(b->documento().paginas[0].texto("lbl_totalcaudal"), "140");
    EXPECT_EQ(b->documento().paginas[0].texto("lbl_cliente"), "Otro cliente");
    EXPECT_EQ(m1->documento().paginas[0].texto("lbl_nproy_portada"), "VQ-7");
    EXPECT_EQ(m2->documento().paginas[1].texto("lbl_nproy_portada2"), "VQ-8");
    EXPECT_EQ(m2->documento().nombre, "portada_memoria_vq_portu");
    EXPECT_TRUE(guion.mostradas().empty());

    // A project that cannot be found is told, not printed.
    estado().num_proyecto_actual = "VQ-99";
    // Must come before the call, so that the message is already expected when it is shown.
    guion.espera_mensaje();
    EXPECT_EQ(mostrar_portada_memoria_vq(Idioma::frances), nullptr);
    EXPECT_EQ(guion.ultima().texto,
              "No se puede generar la memoria: no se encuentra el proyecto VQ-99.");
}

}  // namespace
}  // namespace calvidro
