#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <cmath>
#include <stdexcept>

#include "muestra.h"
#include "plataforma/imagenes.h"
#include "reports/fuentes.h"
#include "reports/maquetacion.h"

namespace calvidro::informes {
namespace {

using prueba::alto_detalle;
using prueba::alto_pie_pagina;

QStringList textos_de(const Documento& d, const QString& control) {
    QStringList r;
    for (const auto& p : d.paginas)
        for (const auto* e : p.todos(control)) r << e->texto;
    return r;
}

QPixmap logo(int ancho, int alto) {
    QPixmap p(ancho, alto);
    p.fill(Qt::darkBlue);
    return p;
}

class PorPlantas : public ::testing::Test {
  protected:
    std::unique_ptr<Informe> informe = prueba::informe_por_plantas();
    DatosInforme datos = prueba::datos_por_plantas(prueba::locales_muestra());
};

TEST_F(PorPlantas, EachFloorOnItsOwnPageWithItsRowsAndItsSums) {
    const Documento d = maquetar(*informe, datos);
    ASSERT_EQ(d.paginas.size(), 3u);
    EXPECT_EQ(d.titulo, "Cargas por planta");
    const struct {
        const char* planta;
        QStringList locales;
        const char* superficie;
        const char* w;
    } esperado[] = {{"1", {"Dormitorio principal", "Baño"}, "21,70", "1.996"},
                    {"0", {"Salón comedor", "Cocina", "Vestíbulo"}, "53,25", "4.180"},
                    {"2", {"Buhardilla"}, "40,00", "3.600"}};
    for (size_t i = 0; i < 3; ++i) {
        const Pagina& p = d.paginas[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(p.numero, static_cast<int>(i) + 1);
        EXPECT_EQ(p.tamano, QSize(11906, 16838));  // A4 portrait
        EXPECT_EQ(p.texto("txtplanta"), esperado[i].planta);
        QStringList locales;
        for (const auto* e : p.todos("txtdenominacion")) locales << e->texto;
        EXPECT_EQ(locales, esperado[i].locales);
        EXPECT_EQ(p.texto("txtsuma_superficie"), esperado[i].superficie);
        EXPECT_EQ(p.texto("txtsuma_w"), esperado[i].w);
        // Rows one under the other, under their group header, above their footer.
        const auto filas = p.todos("txtlocal");
        for (size_t k = 1; k < filas.size(); ++k)
            EXPECT_EQ(filas[k]->caja.top() - filas[k - 1]->caja.top(), alto_detalle);
        EXPECT_LT(p.buscar("txtplanta")->caja.top(), filas.front()->caja.top());
        EXPECT_GT(p.buscar("txtsuma_w")->caja.top(), filas.back()->caja.top());
    }
    // Formats of the detail: two decimals and thousands.
    EXPECT_EQ(textos_de(d, "txtsuperficie"),
              QStringList({"15,20", "6,50", "32,75", "12,50", "8,00", "40,00"}));
    EXPECT_EQ(textos_de(d, "txtw_total"),
              QStringList({"1.216", "780", "2.620", "1.000", "560", "3.600"}));
}

TEST_F(PorPlantas, PageHeaderAndNumberedFooterOnEveryPageReportFooterOnceAtTheEnd) {
    informe->control("lbl_cliente").caption = "Construcciones Ribera, S.L.";
    const Documento d = maquetar(*informe, datos);
    ASSERT_EQ(d.paginas.size(), 3u);
    for (const auto& p : d.paginas) {
        SCOPED_TRACE(p.numero);
        EXPECT_EQ(p.texto("lbl_cliente"), "Construcciones Ribera, S.L.");
        EXPECT_EQ(p.buscar("Etiqueta1")->caja.top(), 500 + 150);  // top margin
        const auto* pie = p.buscar("lbl_pagina");
        ASSERT_NE(pie, nullptr);
        EXPECT_EQ(pie->texto, QString("Página %1 de 3").arg(p.numero));
        // The footer stands at the foot of the page, below every row.
        const int arriba_pie = 16838 - 500 - alto_pie_pagina;
        EXPECT_EQ(pie->caja.top(), arriba_pie + 120);
        for (const auto& e : p.elementos) {
            if (e.seccion != "PageFooter") {
                EXPECT_LE(e.caja.bottom(), arriba_pie);
            }
        }
    }
    // The grand totals follow the last floor on its page, not on a page of their own.
    EXPECT_EQ(textos_de(d, "txttotal_superficie"), QStringList({"114,95"}));
    EXPECT_EQ(d.paginas[2].texto("txttotal_w"), "9.776");
    EXPECT_GT(d.paginas[2].buscar("txttotal_w")->caja.top(),
              d.paginas[2].buscar("txtsuma_w")->caja.top());
}

TEST_F(PorPlantas, LongGroupsFlowOverPagesWithoutLosingRowsOrOrphaningHeaders) {
    std::vector<Fila> locales;
    for (int i = 1; i <= 100; ++i)
        locales.push_back({{"planta", i <= 90 ? 0 : 1},
                           {"local", i},
                           {"denominacion", QString("Local %1").arg(i)},
                           {"superficie", 10.0},
                           {"w_total", 800}});
    // No break between floors: the second floor's header must not be left alone at the
    // foot of a page.
    informe->seccion("Plantas_Footer").salto = Salto::ninguno;
    const Documento d = maquetar(*informe, prueba::datos_por_plantas(locales));
    ASSERT_GE(d.paginas.size(), 2u);
    QStringList vistos = textos_de(d, "txtlocal");
    ASSERT_EQ(vistos.size(), 100);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(vistos[i], QString::number(i + 1));
    for (const auto& p : d.paginas) {
        EXPECT_EQ(p.texto("lbl_pagina"),
                  QString("Página %1 de %2").arg(p.numero).arg(d.paginas.size()));
        EXPECT_NE(p.buscar("Etiqueta1"), nullptr);
        for (const auto* cab : p.todos("txtplanta")) {
            // A group header is followed on its page by at least one of its rows.
            bool fila_debajo = false;
            for (const auto* f : p.todos("txtlocal"))
                fila_debajo = fila_debajo || f->caja.top() > cab->caja.top();
            EXPECT_TRUE(fila_debajo) << "page " << p.numero;
        }
    }
    EXPECT_EQ(textos_de(d, "txtsuma_superficie"), QStringList({"900,00", "100,00"}));
}

TEST_F(PorPlantas, CaptionsPicturesAndVisibilitySetByControlName) {
    informe->control("lbl_nproyecto").caption = "2024/017";
    informe->seccion("PageHeader").control("img_logocliente").imagen = logo(300, 120);
    informe->control("lbl_nota").visible = false;
    informe->seccion("totales").visible = false;
    const Documento d = maquetar(*informe, datos);
    const Pagina& p = d.paginas.front();
    EXPECT_EQ(p.texto("lbl_nproyecto"), "2024/017");
    EXPECT_EQ(p.buscar("lbl_nota"), nullptr);
    for (const auto& pag : d.paginas) EXPECT_EQ(pag.buscar("txttotal_w"), nullptr);
    // The logo fills its box keeping its shape, centred.
    const auto* img = p.buscar("img_logocliente");
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->tipo, TipoElemento::imagen);
    EXPECT_EQ(img->caja, QRect(500 + 225, 500, 2250, 900));
    EXPECT_EQ(img->destino, QRect(725, 500, 2250, 900));  // 300×120 is exactly 2250×900
    informe->control("img_logocliente").imagen = logo(100, 100);
    const Documento otro = maquetar(*informe, datos);
    const auto* cuadrado = otro.paginas[0].buscar("img_logocliente");
    EXPECT_EQ(cuadrado->destino, QRect(725 + (2250 - 900) / 2, 500, 900, 900));

    EXPECT_THROW(informe->control("lbl_no_existe"), std::out_of_range);
    EXPECT_THROW(informe->seccion("PageHeader").control("txtlocal"), std::out_of_range);
    EXPECT_THROW(informe->seccion("Sección9"), std::out_of_range);
    EXPECT_THROW(informe->seccion("Detalle").etiqueta("lbl_cliente", 0, 0, 10, 10, {}),
                 std::invalid_argument);
}

TEST_F(PorPlantas, AMissingPictureLeavesItsPlaceEmptyAndTheRestPrinted) {
    informe->control("img_logocliente").imagen = cargar_imagen_ruta("/no/existe/logo.png");
    informe->control("lbl_cliente").caption = "Cliente";
    const Pagina p = maquetar(*informe, datos).paginas.front();
    EXPECT_EQ(p.buscar("img_logocliente"), nullptr);
    EXPECT_EQ(p.texto("lbl_cliente"), "Cliente");
    EXPECT_EQ(p.todos("txtlocal").size(), 2u);
}

Informe construir_con_fuente(double puntos) {
    Informe inf("construido", "Construido");
    inf.fuente.puntos = puntos;
    inf.detalle("Detalle", 300).campo("txt", 0, 0, 2000, 240, "t");
    return inf;
}

TEST(Informe, ALayoutBuiltByAFunctionCanBeMovedAndStillBeAddedTo) {
    Informe a = construir_con_fuente(12);
    Control& txt = a.control("txt");
    Informe b = std::move(a);
    EXPECT_EQ(&b.control("txt"), &txt);  // controls stay where they were
    EXPECT_THROW(b.seccion("Detalle").etiqueta("txt", 0, 0, 10, 10, {}), std::invalid_argument);
    EXPECT_EQ(b.seccion("Detalle").etiqueta("lbl_nuevo", 0, 0, 10, 10, {}).fuente.puntos, 12);
    EXPECT_EQ(maquetar(b, DatosInforme::de_filas({{{"t", "hola"}}})).paginas[0].texto("txt"),
              "hola");
}

// A layout with one growing comment between two fixed lines.
struct ConComentario {
    Informe informe{"comentarios"};
    Control* comentario;
    ConComentario() {
        auto& d = informe.detalle("Detalle", 700);
        d.campo("txtref", 0, 0, 1500, 240, "ref");
        comentario = &d.campo("txtcomentario", 0, 300, 3000, 240, "comentario").creciente();
        d.campo("txtdebajo", 0, 600, 1500, 240, "ref");
        d.campo("txtalado", 4000, 300, 1500, 240, "ref");  // beside the comment, not below
    }
};

const QString texto_largo =
    "Tubo de polietileno resistente a la temperatura con barrera antioxígeno de EVOH entre "
    "dos capas, fabricado por coextrusión, para calefacción por suelo radiante.";

TEST(Crecer, AGrowingFieldPushesDownWhatLiesBelowItAndTheNextRows) {
    ConComentario c;
    const Documento d =
        maquetar(c.informe, DatosInforme::de_filas({{{"ref", "A"}, {"comentario", texto_largo}},
                                                    {{"ref", "B"}, {"comentario", "Corto"}}}));
    const Pagina& p = d.paginas.front();
    const auto comentarios = p.todos("txtcomentario");
    ASSERT_EQ(comentarios.size(), 2u);
    const auto* largo = comentarios[0];
    const int lh = alto_linea(c.comentario->fuente);
    const int n = static_cast<int>(largo->lineas.size());
    ASSERT_GE(n, 3);  // wrapped at words, nothing cut
    QStringList juntas;
    for (const auto& l : largo->lineas) juntas << l.texto;
    EXPECT_EQ(juntas.join(' '), texto_largo);
    EXPECT_EQ(largo->caja.height(), n * lh);
    for (int i = 0; i < n; ++i) EXPECT_EQ(largo->lineas[i].caja.top(), largo->caja.top() + i * lh);

    const int crecimiento = n * lh - 240;
    const auto debajo = p.todos("txtdebajo");
    const auto alado = p.todos("txtalado");
    EXPECT_EQ(debajo[0]->caja.top(), 500 + 600 + crecimiento);
    EXPECT_EQ(alado[0]->caja.top(), 500 + 300);  // not below the comment: stays
    // The second row starts where the grown first row ends and does not grow itself.
    const auto refs = p.todos("txtref");
    EXPECT_EQ(refs[1]->caja.top(), 500 + 700 + crecimiento);
    EXPECT_EQ(comentarios[1]->caja.height(), 240);
    EXPECT_EQ(debajo[1]->caja.top(), refs[1]->caja.top() + 600);
}

TEST(Crecer, ATextThatCannotGrowShrinksALittleOrEndsWithAnEllipsis) {
    const QString casi = "Tubo de polietileno reticulado";
    Informe inf("ajuste");
    const double natural = QFontMetricsF(fuente_qt(inf.fuente)).horizontalAdvance(casi);
    auto& d = inf.detalle("Detalle", 600);
    d.campo("txtlargo", 0, 0, 3000, 240, "t");
    // 7 % too narrow for the text at its size.
    d.campo("txtcasi", 0, 300, static_cast<int>(natural * 0.93), 240, "t2");
    const Documento doc =
        maquetar(inf, DatosInforme::de_filas({{{"t", texto_largo}, {"t2", casi}}}));
    const auto* largo = doc.paginas[0].buscar("txtlargo");
    ASSERT_EQ(largo->lineas.size(), 1u);
    EXPECT_TRUE(largo->lineas[0].texto.endsWith(QStringLiteral("…")));
    EXPECT_EQ(largo->caja.height(), 240);
    EXPECT_EQ(largo->texto, texto_largo);  // the data keeps the whole text
    // A text just too long for its box is set a little smaller instead of being cut.
    const auto* ajustado = doc.paginas[0].buscar("txtcasi");
    ASSERT_EQ(ajustado->lineas.size(), 1u);
    EXPECT_EQ(ajustado->lineas[0].texto, casi);
    EXPECT_LT(ajustado->fuente.puntos, inf.fuente.puntos);
    EXPECT_GE(ajustado->fuente.puntos, inf.fuente.puntos * 0.75);
}

TEST(Lineas, ExplicitLineBreaksOfACaptionAreKept) {
    Informe inf("saltos");
    inf.pie_informe("Pie", 600).etiqueta("lbl_superficietotal", 0, 0, 3000, 480, {});
    inf.control("lbl_superficietotal").caption = "Sobre terreno: 47,5m²\rResto: 30m²";
    const Documento d = maquetar(inf, {});
    const auto* e = d.paginas[0].buscar("lbl_superficietotal");
    ASSERT_EQ(e->lineas.size(), 2u);
    EXPECT_EQ(e->lineas[0].texto, "Sobre terreno: 47,5m²");
    EXPECT_EQ(e->lineas[1].texto, "Resto: 30m²");
}

// Where texts break, pinned as laid out: at words when the box is narrower than the text,
// inside a word longer than the box, at every explicit break; a text as wide as its box
// keeps one line, and trailing blanks go while leading ones stay.
TEST(Lineas, BreaksAtWordsInsideLongWordsAndAtExplicitBreaks) {
    const Fuente f;
    const QString casi = "Tubo de polietileno reticulado";
    const double natural = QFontMetricsF(fuente_qt(f)).horizontalAdvance(casi);
    const int justo = static_cast<int>(std::ceil(natural));
    const struct {
        QString texto;
        int ancho;
        bool ajuste;
        QStringList lineas;
    } casos[] = {
        {casi, justo, true, {casi}},
        {casi, justo - 2, true, {"Tubo de polietileno", "reticulado"}},
        {casi, 1200, true, {"Tubo de", "polietileno", "reticulado"}},
        {"Tubo  de   ", justo, true, {"Tubo  de"}},
        {"   ", 300, true, {""}},
        {"  sangría", justo, true, {"  sangría"}},
        {"AAAAAAAAAAAAAAAAAAAAAAAAA", 1000, true, {"AAAAAAAAA", "AAAAAAAAA", "AAAAAAA"}},
        {"Ver 583912052207583912052207", 1000, true, {"Ver", "5839120522", "0758391205", "2207"}},
        {"Sobre terreno\nResto", 3000, true, {"Sobre terreno", "Resto"}},
        {"a\r\nb\rc", 3000, true, {"a", "b", "c"}},
        {"x\n", 3000, true, {"x", ""}},
        {"\n", 3000, true, {"", ""}},
        {"", 3000, true, {""}},
        {"Ελληνικά κείμενο για το σωλήνα", 1500, true, {"Ελληνικά κείμενο", "για το σωλήνα"}},
        {"Tubo\tde polietileno", 1200, true, {"Tubo\tde", "polietileno"}},
        {casi, 500, false, {casi}},
        {"Tubo  de   \nx", 500, false, {"Tubo  de   ", "x"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString() + " / " + std::to_string(c.ancho));
        EXPECT_EQ(romper_lineas(c.texto, f, c.ancho, c.ajuste), c.lineas);
    }
}

// A text as wide as its framed cell, or a hair wider, in a box that cannot grow: the
// frame's margins count, and the narrower cell sets the text smaller instead.
TEST(Lineas, ATextAsWideAsItsFramedCell) {
    Informe inf("justo");
    const QString casi = "Tubo de polietileno reticulado";
    const int justo =
        static_cast<int>(std::ceil(QFontMetricsF(fuente_qt(inf.fuente)).horizontalAdvance(casi)));
    auto& d = inf.detalle("Detalle", 700);
    d.campo("txtjusto", 0, 0, justo + 60, 240, "t").celda_valor();
    d.campo("txtestrecho", 0, 300, justo + 58, 240, "t").celda_valor().a_la_derecha();
    const Pagina p = maquetar(inf, DatosInforme::de_filas({{{"t", casi}}})).paginas[0];
    for (const char* n : {"txtjusto", "txtestrecho"}) {
        const auto* e = p.buscar(n);
        ASSERT_EQ(e->lineas.size(), 1u) << n;
        EXPECT_EQ(e->lineas[0].texto, casi) << n;
        EXPECT_EQ(e->lineas[0].caja.left(), e->caja.left() + 30) << n;
        EXPECT_EQ(e->lineas[0].caja.width(), e->caja.width() - 60) << n;
    }
    EXPECT_EQ(p.buscar("txtjusto")->fuente, inf.fuente);
    EXPECT_DOUBLE_EQ(p.buscar("txtestrecho")->fuente.puntos, inf.fuente.puntos * 0.95);
}

// A text too long for a box that cannot grow takes the first smaller size at which it
// fits, in steps of 5 %, down to three quarters; below that it keeps its size and ends
// with an ellipsis.
TEST(Crecer, AShrunkTextTakesTheFirstSizeThatFits) {
    const QString casi = "Tubo de polietileno reticulado";
    const struct {
        double ancho;  // of the natural width
        double factor;
    } casos[] = {{1.0, 1.0}, {0.97, 0.95}, {0.93, 0.9}, {0.88, 0.85}, {0.78, 0.75}, {0.6, 1.0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ancho);
        Informe inf("menor");
        const double natural = QFontMetricsF(fuente_qt(inf.fuente)).horizontalAdvance(casi);
        inf.detalle("Detalle", 300)
            .campo("txt", 0, 0, static_cast<int>(std::ceil(natural * c.ancho)), 240, "t")
            .centrado();
        const Documento d = maquetar(inf, DatosInforme::de_filas({{{"t", casi}}}));
        const auto* e = d.paginas[0].buscar("txt");
        ASSERT_EQ(e->lineas.size(), 1u);
        EXPECT_DOUBLE_EQ(e->fuente.puntos, inf.fuente.puntos * c.factor);
        if (c.ancho < 0.75)
            EXPECT_TRUE(e->lineas[0].texto.endsWith(QStringLiteral("…")));
        else
            EXPECT_EQ(e->lineas[0].texto, casi);
    }
}

TEST(Paginas, CurrentDateAndPageNumbersInCaptions) {
    Informe inf("fecha");
    inf.fecha_actual = QDate(2024, 1, 31);
    auto& pf = inf.pie_pagina("PageFooter", 300);
    pf.etiqueta("lbl_fecha", 0, 0, 3000, 240, "Fecha Actual %d");
    pf.etiqueta("Etiqueta54", 4000, 0, 1000, 240, "%p");
    const Pagina p = maquetar(inf, {}).paginas.front();
    EXPECT_EQ(p.texto("lbl_fecha"), "Fecha Actual 31/01/2024");
    EXPECT_EQ(p.texto("Etiqueta54"), "1");
}

// The technical reports: a cover, a page of text once, a closing page.
TEST(PaginasFijas, CoverDetailOnceAndReportFooterEachOnItsOwnPage) {
    Informe inf("portada_memoria", "Memoria suelo radiante");
    auto& portada = inf.encabezado_informe("Sección1", 15300);
    portada.salto = Salto::despues;
    portada.etiqueta("lbl_nproy_portada", 690, 11370, 3510, 315, {}).puntos(12);
    inf.encabezado_pagina("PageHeader", 0);
    auto& det = inf.detalle("Circuitos_Detail", 15390);
    det.etiqueta("lbl_nproy_portada2", 195, 435, 7395, 360, {}).puntos(12);
    det.etiqueta("Etiqueta20", 570, 3015, 9780, 975,
                 "Este proyecto se realiza de forma gratuita según las especificaciones "
                 "facilitadas por el solicitante y pueden sufrir variaciones, por lo tanto no "
                 "se puede asumir responsabilidad alguna sobre el presente estudio.")
        .puntos(11.25);
    inf.pie_pagina("PageFooter", 0);
    inf.pie_informe("Sección2", 14355).etiqueta("lbl_nproy_portada3", 195, 435, 7395, 435, {});
    for (const char* n : {"lbl_nproy_portada", "lbl_nproy_portada2", "lbl_nproy_portada3"})
        inf.control(n).caption = "P-7";

    const Documento d = maquetar(inf, DatosInforme::una_fila());
    ASSERT_EQ(d.paginas.size(), 3u);
    EXPECT_EQ(d.paginas[0].texto("lbl_nproy_portada"), "P-7");
    EXPECT_EQ(d.paginas[0].buscar("lbl_nproy_portada2"), nullptr);
    EXPECT_EQ(d.paginas[1].buscar("lbl_nproy_portada2")->caja.top(), 500 + 435);
    EXPECT_EQ(d.paginas[2].buscar("lbl_nproy_portada3")->caja.top(), 500 + 435);
    const auto* parrafo = d.paginas[1].buscar("Etiqueta20");
    EXPECT_GE(parrafo->lineas.size(), 2u);
    EXPECT_FALSE(parrafo->lineas.back().texto.endsWith(QStringLiteral("…")));
    for (const auto& l : parrafo->lineas) EXPECT_LE(l.caja.bottom(), parrafo->caja.bottom());
}

// 51 rows of 300 twips fill the 15538 twips between the margins and the page footer.
TEST(Mantener, AClosingSectionTakesTheLastRowsAlongRatherThanStandAlone) {
    const struct {
        int mantener;
        size_t filas;      // rows of the table
        int alto_totales;  // twips
        std::vector<size_t> por_pagina;
    } casos[] = {
        {0, 51, 1000, {51, 0}},  // no rule: the totals alone on the last page
        {1, 51, 1000, {50, 1}},  {2, 51, 1000, {49, 2}},
        {2, 40, 1000, {40}},      // they fit: nothing moves
        {60, 51, 1000, {3, 48}},  // no more than fit with them on one page
        {2, 2, 15000, {1, 1}},    // the page they leave keeps a row
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mantener);
        Informe inf("mantener");
        auto& det = inf.detalle("Detalle", 300);
        det.campo("txt", 0, 0, 3000, 240, "t");
        det.etiqueta("lbl_de", 4000, 0, 2000, 240, "de %P");
        inf.pie_pagina("PageFooter", 300).etiqueta("lbl_pagina", 0, 0, 2000, 240, "%p");
        auto& totales = inf.pie_informe("Totales", c.alto_totales);
        totales.etiqueta("lbl_total", 0, 0, 2000, 240, "Total");
        totales.mantener_con_anteriores = c.mantener;
        std::vector<Fila> filas;
        for (size_t i = 1; i <= c.filas; ++i) filas.push_back(Fila{{"t", QString::number(i)}});
        const Documento d = maquetar(inf, DatosInforme::de_filas(filas));
        std::vector<size_t> por_pagina;
        for (const Pagina& p : d.paginas) por_pagina.push_back(p.todos("txt").size());
        EXPECT_EQ(por_pagina, c.por_pagina);
        QStringList esperadas;
        for (size_t i = 1; i <= c.filas; ++i) esperadas << QString::number(i);
        EXPECT_EQ(textos_de(d, "txt"), esperadas);
        const Pagina& ultima = d.paginas.back();
        ASSERT_NE(ultima.buscar("lbl_total"), nullptr);
        // Moved rows stand from the top of the body, one under the other, above the totals.
        const auto movidas = ultima.todos("txt");
        for (size_t k = 0; k < movidas.size(); ++k)
            EXPECT_EQ(movidas[k]->caja.top(), 500 + static_cast<int>(k) * 300);
        EXPECT_EQ(ultima.buscar("lbl_total")->caja.top(),
                  500 + static_cast<int>(movidas.size()) * 300);
        for (const Pagina& p : d.paginas) {
            EXPECT_EQ(p.texto("lbl_pagina"), QString::number(p.numero));
            for (const auto* e : p.todos("lbl_de"))
                EXPECT_EQ(e->texto, QString("de %1").arg(d.paginas.size()));
        }
    }
}

TEST(PaginasFijas, LandscapeTurnsThePage) {
    Informe inf("apaisado");
    inf.horizontal = true;
    inf.detalle("Detalle", 300).campo("txt", 0, 0, 15000, 240, "t");
    inf.pie_pagina("PageFooter", 300).etiqueta("lbl_pagina", 0, 0, 2000, 240, "%p");
    std::vector<Fila> filas(60, Fila{{"t", "x"}});
    const Documento d = maquetar(inf, DatosInforme::de_filas(filas));
    ASSERT_EQ(d.paginas.size(), 2u);  // 35 rows fit the 10606 twips between the margins
    EXPECT_EQ(d.paginas[0].tamano, QSize(16838, 11906));
    EXPECT_EQ(d.paginas[0].buscar("lbl_pagina")->caja.top(), 11906 - 500 - 300);
    EXPECT_EQ(d.paginas[0].todos("txt").size(), 35u);
}

TEST(PaginasFijas, AReportWithoutRowsStillHasItsPage) {
    auto inf = prueba::informe_por_plantas();
    const Documento d = maquetar(*inf, prueba::datos_por_plantas({}));
    ASSERT_EQ(d.paginas.size(), 1u);
    EXPECT_EQ(d.paginas[0].texto("lbl_pagina"), "Página 1 de 1");
    EXPECT_EQ(d.paginas[0].texto("txttotal_w"), "");  // a sum of nothing prints nothing
}

TEST(Calculados, ACalculatedFieldSeesItsRowItsGroupAndTheReport) {
    Informe inf("calculado");
    inf.encabezado_grupo("Grupo", 300);
    auto& det = inf.detalle("Detalle", 300);
    det.calculado(
        "txtporcentaje", 0, 0, 2000, 240,
        [](const Ambito& a) {
            return 100.0 * a.valor("w").toDouble() / a.valor("w_planta").toDouble();
        },
        "0.0 \"%\"");
    det.calculado("txtsuperficie", 2000, 0, 3000, 240, [](const Ambito& a) {
        return QString("%1 ( -%2)")
            .arg(a.valor("superficie").toString(), a.valor("muebles").toString());
    });
    inf.pie_grupo("Pie", 0);
    DatosInforme datos;
    datos.raiz.hijos = agrupar({{{"p", 0}, {"w", 300}, {"superficie", 20}, {"muebles", 4}},
                                {{"p", 0}, {"w", 100}, {"superficie", 10}, {"muebles", 0}}},
                               {"p"}, {{"w_planta", Operacion::suma, "w"}});
    const Pagina p = maquetar(inf, datos).paginas[0];
    const auto porcentajes = p.todos("txtporcentaje");
    ASSERT_EQ(porcentajes.size(), 2u);
    EXPECT_EQ(porcentajes[0]->texto, "75,0 %");
    EXPECT_EQ(porcentajes[1]->texto, "25,0 %");
    EXPECT_EQ(p.texto("txtsuperficie"), "20 ( -4)");
}

}  // namespace
}  // namespace calvidro::informes
