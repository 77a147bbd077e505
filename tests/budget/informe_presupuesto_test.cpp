/*
 * Takes a budget from its stored lines to the laid-out pages and checks what is printed. Lines go
 * into Presupuestos; rellenar_temporal_presupuesto copies those of one project into
 * Temporal_Presupuesto, with names and texts in the chosen language; maquetar then turns that
 * table into pages. The first fixture looks at the table alone, and the second derives from it to
 * add the layout. Totals, dates and notices travel apart, in a CabeceraPresupuesto that a test
 * fills by hand or through leer_instalador_y_nota before asking for pages. The table holds one
 * budget at a time, so each fill replaces the one before.
 */
#include "budget/informe_presupuesto.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QSqlRecord>

#include "data/bd.h"
#include "reports/fuentes.h"
#include "reports/maquetacion.h"
#include "support/entorno.h"

namespace calvidro {
namespace {

using informes::Documento;
using informes::Pagina;

// Stocks the catalogue with one article complete in every language and one with gaps, so that the
// translated and the fallback routes of the fill are both reached.
class RellenoPresupuesto : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        articulo("999000000001", "Artículo uno", "Texto uno");
        articulo("999000000002", "Artículo dos", QVariant());  // no commercial text
        // The Portuguese row of the second article exists but holds Nulls, while the French table
        // gets no row for it at all: a translation can be absent in either way.
        bd::ejecutar(materiales(),
                     "insert into Materiales_Portugues values ('999000000001', 'Artigo um', "
                     "'Texto um'), ('999000000002', NULL, NULL)");
        bd::ejecutar(materiales(),
                     "insert into Materiales_Frances values ('999000000001', 'Article un', "
                     "'Texte un')");
    }
    void articulo(const QString& ref, const QString& nombre, const QVariant& comercial) {
        bd::ejecutar(materiales(),
                     "insert into Materiales (ref_material, material, Precio_un, "
                     "texto_comercial, unidad) values (?, ?, 1, ?, 'UD')",
                     {ref, nombre, comercial});
    }
    // Stores total_pvp as quantity times price, 1000 × 0,045 = 45 for instance, and leaves it Null
    // when either is Null. The id_presupuesto is 7 for every line, even of different projects, so
    // num_proyecto is what tells two budgets apart.
    void linea(const QString& num, int pos, const QVariant& ref, const QString& material,
               const QVariant& cantidad, const QVariant& precio = 2.5) {
        bd::ejecutar(datos(),
                     "insert into Presupuestos (id_presupuesto, num_proyecto, pos, "
                     "referencia_material, material, cantidad, un_venta, precio_un, total_pvp, "
                     "variante, dto) values (7, ?, ?, ?, ?, ?, 'UD', ?, ?, 'SR1', 0)",
                     {num, pos, ref, material, cantidad, precio,
                      cantidad.isNull() || precio.isNull()
                          ? QVariant()
                          : QVariant(cantidad.toDouble() * precio.toDouble())});
    }
    void rellenar(IdiomaCatalogo idioma, const QString& num = "P") {
        rellenar_temporal_presupuesto(datos(), materiales(), idioma,
                                      {num, "Cliente", "03/02/2026", "Ana"});
    }
    // Rowid order gives the rows as the fill inserted them, so a test that reads them in sequence
    // also checks the fill's own ordering.
    std::vector<QSqlRecord> tabla() {
        return bd::filas(datos(), "select * from Temporal_Presupuesto order by rowid");
    }
};

TEST_F(RellenoPresupuesto, CopiesTheLinesByPositionWithWhatTheReportPrints) {
    // The first three go in as 30, 10, 20, so the expected 10, 20, 30 can only come from ordering
    // by pos.
    linea("P", 30, "999000000002", "Artículo dos", 3);
    linea("P", 10, "581729002144", "Grapa", 1000, 0.045);
    linea("P", 20, "999000000001", "Artículo uno", 2);
    linea("P", 40, QVariant(), "Texto libre con cantidad", 1, 10);
    linea("P", 50, QVariant(), "Título sin cantidad", QVariant(), QVariant());
    // Unlike the title at 50, this line has no quantity but does have a reference, and that is
    // enough for it to be copied.
    linea("P", 60, "999000000001", "Sin precio", QVariant(), QVariant());
    rellenar(IdiomaCatalogo::espanol);
    const auto t = tabla();
    ASSERT_EQ(t.size(), 5u);  // the free line without quantity is left out
    QList<int> pos;
    for (const QSqlRecord& f : t) pos << f.value("pos").toInt();
    EXPECT_EQ(pos, QList<int>({10, 20, 30, 40, 60}));

    EXPECT_EQ(t[0].value("ref_material").toString(), "581729002144");
    EXPECT_EQ(t[0].value("material").toString(), "Grapa");  // the line's own name
    EXPECT_TRUE(t[0].value("texto_comercial").toString().startsWith("Grapa de plástico"));
    EXPECT_EQ(t[0].value("cliente").toString(), "Cliente");
    EXPECT_EQ(t[0].value("fecha").toString(), "03/02/2026");
    EXPECT_EQ(t[0].value("responsable").toString(), "Ana");
    EXPECT_EQ(t[0].value("nada").toString(), "o");
    EXPECT_EQ(t[1].value("texto_comercial").toString(), "Texto uno");
    // A Null commercial text is copied as an empty one.
    EXPECT_FALSE(t[2].value("texto_comercial").isNull());
    EXPECT_EQ(t[2].value("texto_comercial").toString(), "");

    const QSqlRecord& libre = t[3];
    // A line without reference gets neither catalogue text nor client name, though the same fill
    // wrote "Cliente" in t[0]; its own name and total still go through.
    EXPECT_TRUE(libre.value("ref_material").isNull());
    EXPECT_TRUE(libre.value("cliente").isNull());
    EXPECT_TRUE(libre.value("texto_comercial").isNull());
    EXPECT_EQ(libre.value("material").toString(), "Texto libre con cantidad");
    EXPECT_EQ(libre.value("total_pvp").toDouble(), 10);

    // Null numbers stay Null and print blank.
    EXPECT_TRUE(t[4].value("cantidad").isNull());
    EXPECT_TRUE(t[4].value("precio_un").isNull());
    EXPECT_TRUE(t[4].value("total_pvp").isNull());
}

TEST_F(RellenoPresupuesto, TranslatedNamesAndTheSpanishFallback) {
    linea("P", 10, "999000000001", "Artículo uno", 1);
    linea("P", 20, "999000000002", "Artículo dos", 1);       // Null name in Portuguese
    // The line's own name gives way here to the catalogue's Portuguese or French one; in Spanish
    // it is the line's name that is kept, as the previous test shows with "Grapa".
    linea("P", 30, "581729002144", "Grapa de la línea", 1);  // in every catalogue
    linea("P", 40, QVariant(), "Libre", 1);
    const struct {
        IdiomaCatalogo idioma;
        QStringList nombres;
        QStringList textos;
    } casos[] = {
        {IdiomaCatalogo::portugues,
         {"Artigo um", "Artículo dos", "ZORV AGRAFO DE FIXAÇÃO PARA TUBO SOBRE PLACA LISA",
          "Libre"},
         {"Texto um", "", "Agrafo de plástico", ""}},
        // No French row for the second article: the Spanish name, no commercial text.
        {IdiomaCatalogo::frances,
         {"Article un", "Artículo dos", "ZORV AGRAFE DE FIXATION POUR TUBE SUR PANNEAU LISSE",
          "Libre"},
         {"Texte un", "", "Agrafe en plastique", ""}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.idioma));
        rellenar(c.idioma);
        const auto t = tabla();
        // Still 4 on the second pass, not 8, because each fill clears the rows of the language
        // before.
        ASSERT_EQ(t.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(t[i].value("material").toString(), c.nombres[i]);
            // The free line carries no commercial text at all.
            if (i == 3)
                EXPECT_TRUE(t[i].value("texto_comercial").isNull());
            else
                EXPECT_TRUE(t[i].value("texto_comercial").toString().startsWith(c.textos[i]));
        }
    }
}

TEST_F(RellenoPresupuesto, EachFillHoldsOneWholeBudget) {
    linea("P", 10, "999000000001", "Uno", 1);
    linea("Q", 10, "999000000002", "Dos", 1);
    linea("Q", 20, "999000000002", "Dos bis", 1);
    rellenar(IdiomaCatalogo::espanol, "P");
    rellenar(IdiomaCatalogo::espanol, "Q");
    auto t = tabla();
    // P has one line and Q two: 3 here would mean that P's line survived the second fill.
    ASSERT_EQ(t.size(), 2u);
    for (const QSqlRecord& f : t) EXPECT_EQ(f.value("num_proyecto").toString(), "Q");

    // A catalogue that cannot be read leaves the last budget whole.
    bd::ejecutar(materiales(), "drop table Materiales_Frances");
    // The fill must not lose the old rows when it fails. Had P been written the table would hold 1
    // row, and 0 if it had been cleared and not restored; the 2 of Q show that neither happened.
    EXPECT_THROW(rellenar(IdiomaCatalogo::frances, "P"), bd::ErrorBd);
    EXPECT_EQ(tabla().size(), 2u);
}

// Pages of a budget laid out from the table as the report reads it.
class PaginasPresupuesto : public RellenoPresupuesto {
  protected:
    // Runs the report's steps in the order they need: fill the table, build the report for the
    // language, put the header values into its controls, then lay it out over the rows read back.
    // It refills on every call, so lines added between two calls show in the second.
    Documento paginas(IdiomaCatalogo idioma, CabeceraPresupuesto c) {
        rellenar(idioma);
        informes::Informe inf = informe_presupuesto(idioma);
        inicializar_presupuesto(inf, idioma, c);
        return informes::maquetar(inf, leer_temporal_presupuesto(datos()));
    }
    // Amounts are text with a decimal comma and no thousands points; the report does the
    // formatting, "1234,5" printing as 1.234,50 €. They agree among themselves, 1234,5 × 21 % =
    // 259,245, rounded to 259,25, and 1234,5 + 259,25 = 1493,75, but they are not worked out from
    // the lines a test stores.
    static CabeceraPresupuesto cabecera() {
        CabeceraPresupuesto c;
        c.num_proyecto = "P";
        c.fecha = "03/02/2026";
        c.validez = "03/03/2026";
        c.impuesto = "21";
        c.subtotal = "1234,5";
        c.iva = "259,25";
        c.total = "1493,75";
        return c;
    }
    static bool tiene(const Pagina& p, const QString& texto) { return p.textos().contains(texto); }
    static constexpr IdiomaCatalogo idiomas[] = {IdiomaCatalogo::espanol, IdiomaCatalogo::portugues,
                                                 IdiomaCatalogo::frances};
};

// The Spanish budget ends at the sum before tax; the Portuguese and French ones go on with the tax
// and the total.
TEST_F(PaginasPresupuesto, TotalsByLanguage) {
    linea("P", 10, "999000000001", "Uno", 1234.5, 1);
    const struct {
        IdiomaCatalogo idioma;
        bool con_impuesto;
        const char* total_posiciones;
    } casos[] = {{IdiomaCatalogo::espanol, false, "Total PVP:"},
                 {IdiomaCatalogo::portugues, true, "Total posições"},
                 {IdiomaCatalogo::frances, true, "Total des positions"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.total_posiciones);
        const Documento d = paginas(c.idioma, cabecera());
        ASSERT_EQ(d.paginas.size(), 1u);
        const Pagina& p = d.paginas[0];
        EXPECT_EQ(d.titulo, "Valoración Económica Suelo Radiante");
        EXPECT_EQ(p.texto("lbl_subtotal"), "1.234,50 €");
        EXPECT_EQ(p.texto("txttotal_pvp"), "1.234,50 €");
        EXPECT_EQ(p.texto("txtprecio_un"), "1,00 €");
        EXPECT_EQ(p.texto("Etiqueta16"), c.total_posiciones);
        EXPECT_EQ(p.texto("lbl_validez"), "03/02/2026 - 03/03/2026");
        EXPECT_EQ(tiene(p, "Impuesto repercutido (21%):"), c.con_impuesto);
        EXPECT_EQ(p.buscar("lbl_total") != nullptr, c.con_impuesto);
        if (c.con_impuesto) {
            EXPECT_EQ(p.texto("lbl_iva"), "259,25 €");
            EXPECT_EQ(p.texto("lbl_total"), "1.493,75 €");
        }
        EXPECT_NE(p.buscar("Image1"), nullptr);
    }
}

TEST_F(PaginasPresupuesto, ValidityEmptyBoxesAddressAndNote) {
    // One month on, held to the last day of a shorter month: 31 January gives 28 February, or 29
    // in the leap year 2028, and December carries into the next year.
    EXPECT_EQ(validez_por_defecto(QDate(2027, 1, 31)), "28/02/2027");
    EXPECT_EQ(validez_por_defecto(QDate(2028, 1, 31)), "29/02/2028");
    EXPECT_EQ(validez_por_defecto(QDate(2027, 12, 15)), "15/01/2028");
    EXPECT_EQ(total_impreso(""), "0,00 €");
    EXPECT_EQ(total_impreso("1234567,891"), "1.234.567,89 €");

    bd::ejecutar(datos(),
                 "insert into DatosProyecto (num_proyecto, nota_presup1, nota_presup2) "
                 "values ('P', NULL, 'Segunda')");
    // The address is empty and the province Null: both count as absent, so the installer line
    // joins just the company and the town.
    bd::ejecutar(datos(),
                 "update Datospordefecto set empresa_cliente = 'Instala SL', "
                 "direccion_cliente = '', poblacion_cliente = 'Soria', "
                 "provincia_cliente = NULL, telefono_cliente = '975' where id = 1");
    CabeceraPresupuesto c = cabecera();
    c.validez.clear();  // accepted empty
    c.subtotal.clear();
    leer_instalador_y_nota(datos(), "P", c);
    const Documento d = paginas(IdiomaCatalogo::espanol, c);
    // No line was stored for this budget, and it still prints one page with its header and totals.
    ASSERT_EQ(d.paginas.size(), 1u);
    const Pagina& p = d.paginas[0];
    EXPECT_EQ(p.texto("lbl_validez"), "03/02/2026");  // no dash left hanging
    EXPECT_EQ(p.texto("lbl_subtotal"), "0,00 €");
    EXPECT_EQ(p.texto("lbl_datoscli"), "Instala SL - Soria");
    EXPECT_EQ(p.texto("lbl_telefonocli"), "975");
    EXPECT_EQ(p.texto("lbl_nota1"), "");  // the second note never prints
    EXPECT_FALSE(tiene(p, "Segunda"));
    EXPECT_EQ(p.buscar("img_logocliente"), nullptr);
}

// A budget kept after its design changed prints so at the head of every page, in the
// budget's language; one of the design as it stands prints nothing there.
TEST_F(PaginasPresupuesto, ABudgetOfAnEarlierDesignSaysSoOnItsPages) {
    // Here resumen_generado decides the reason: 1 gives PresupuestoAnterior::no and 0 gives
    // diseno.
    bd::ejecutar(datos(),
                 "insert into DatosProyecto (num_proyecto, resumen_generado) values ('P', 1)");
    for (const IdiomaCatalogo idioma :
         {IdiomaCatalogo::espanol, IdiomaCatalogo::portugues, IdiomaCatalogo::frances}) {
        SCOPED_TRACE(static_cast<int>(idioma));
        CabeceraPresupuesto c = cabecera();
        leer_instalador_y_nota(datos(), "P", c);
        EXPECT_EQ(c.anterior, PresupuestoAnterior::no);
        EXPECT_EQ(paginas(idioma, c).paginas.at(0).buscar("lbl_diseno_anterior"), nullptr);
        bd::ejecutar(datos(), "update DatosProyecto set resumen_generado = 0");
        leer_instalador_y_nota(datos(), "P", c);
        EXPECT_EQ(c.anterior, PresupuestoAnterior::diseno);
        const Documento d = paginas(idioma, c);
        for (const Pagina& p : d.paginas)
            EXPECT_EQ(p.texto("lbl_diseno_anterior"), textos_presupuesto(idioma).diseno_anterior);
        EXPECT_FALSE(textos_presupuesto(idioma).diseno_anterior.isEmpty());
        // Puts back both flags, or the next language would start with a budget already marked as
        // out of date and fail its first check.
        bd::ejecutar(datos(),
                     "update DatosProyecto set resumen_generado = 1, presupuesto_desfasado = 0");
    }
    EXPECT_EQ(textos_presupuesto(IdiomaCatalogo::espanol).diseno_anterior,
              "PRESUPUESTO HECHO CON UN DISEÑO ANTERIOR: el diseño ha cambiado desde que se hizo "
              "el presupuesto");
}

// A budget whose design stands on data changed since (its loads, its rooms) prints that, not
// that its design changed: each reason its own words, in every language.
TEST_F(PaginasPresupuesto, ABudgetOnDataChangedSinceSaysSoNotThatTheDesignChanged) {
    for (const IdiomaCatalogo idioma :
         {IdiomaCatalogo::espanol, IdiomaCatalogo::portugues, IdiomaCatalogo::frances}) {
        SCOPED_TRACE(static_cast<int>(idioma));
        const TextosPresupuesto& t = textos_presupuesto(idioma);
        for (const auto& [motivo, texto] :
             {std::pair{PresupuestoAnterior::cargas, t.cargas_anteriores},
              std::pair{PresupuestoAnterior::datos, t.datos_anteriores}}) {
            CabeceraPresupuesto c = cabecera();
            // The reason is set in the header by hand, so the wording is checked apart from how
            // the reader arrives at the reason.
            c.anterior = motivo;
            // The range is a data member of the returned Documento, so the loop keeps the whole
            // temporary alive; ranging over the result of a function called on it would not,
            // before C++23.
            for (const Pagina& p : paginas(idioma, c).paginas)
                EXPECT_EQ(p.texto("lbl_diseno_anterior"), texto);
            EXPECT_FALSE(texto.isEmpty());
            EXPECT_NE(texto, t.diseno_anterior);
        }
        EXPECT_NE(t.cargas_anteriores, t.datos_anteriores);
    }
}

TEST_F(PaginasPresupuesto, ALongBudgetRepeatsItsHeaderAndPrintsTotalsOnce) {
    // 51 characters twelve times over, 612 in all, enough to make the box more than three times
    // its usual height.
    const QString largo =
        QString("Texto comercial muy largo que ocupa varias líneas. ").repeated(12);
    bd::ejecutar(materiales(), "update Materiales set texto_comercial = ? where ref_material = ?",
                 {largo, "999000000001"});
    for (int i = 1; i <= 30; ++i)
        linea("P", i * 10, i == 1 ? "999000000001" : "999000000002", QString("Línea %1").arg(i), i);
    CabeceraPresupuesto c = cabecera();
    c.nota1 = "Nota del proyecto con 'comillas'";
    const Documento d = paginas(IdiomaCatalogo::espanol, c);
    ASSERT_EQ(d.paginas.size(), 3u);
    int notas = 0, totales = 0, lineas = 0;
    for (const Pagina& p : d.paginas) {
        SCOPED_TRACE(p.numero);
        EXPECT_EQ(p.texto("Etiqueta4"), "Valoración Económica");
        EXPECT_EQ(p.texto("Etiqueta11"), "Material");
        EXPECT_EQ(p.texto("Etiqueta49"), "Página");
        EXPECT_EQ(p.texto("Etiqueta54"), QString::number(p.numero));
        // Summing over all pages catches both a repeat and a loss: the lines must add up to 30,
        // whatever page they fall on, and the note and the subtotal must come a single time.
        notas += static_cast<int>(p.todos("lbl_nota1").size());
        totales += static_cast<int>(p.todos("lbl_subtotal").size());
        lineas += static_cast<int>(p.todos("txtpos").size());
    }
    EXPECT_EQ(notas, 1);
    EXPECT_EQ(totales, 1);
    EXPECT_EQ(lineas, 30);
    EXPECT_EQ(d.paginas.back().texto("lbl_nota1"), c.nota1);
    // The long commercial text grows its line; a line without one keeps the band's height.
    const auto textos = d.paginas[0].todos("Texto1");
    ASSERT_GE(textos.size(), 2u);
    // 240 is the height the box has with no text, as the next check shows, so this asks for more
    // than 720.
    EXPECT_GT(textos[0]->caja.height(), 240 * 3);
    EXPECT_EQ(textos[1]->caja.height(), 240);
    const auto pos = d.paginas[0].todos("txtpos");
    // The taller text also pushes the next line down: it starts more than 825 + 480 = 1305 below
    // the first.
    EXPECT_GT(pos[1]->caja.top() - pos[0]->caja.top(), 825 + 240 * 2);
}

// An order placed from the paper must name the article the budget holds.
TEST_F(PaginasPresupuesto, TheWholeReferencePrintsInsideItsColumn) {
    linea("P", 10, "730588003308", "ZORV PLACA LISA 25", 1);
    for (const IdiomaCatalogo idioma : idiomas) {
        SCOPED_TRACE(static_cast<int>(idioma));
        // A copy, not a reference: the Documento is a temporary and its pages go with it at the
        // end of the statement.
        const Pagina p = paginas(idioma, cabecera()).paginas.at(0);
        for (const auto& [referencia, material] :
             {std::pair{"txtreferencia_material", "txtmaterial"},
              std::pair{"Etiqueta10", "Etiqueta11"}}) {
            SCOPED_TRACE(referencia);
            const informes::ElementoPagina* e = p.buscar(referencia);
            ASSERT_NE(e, nullptr);
            ASSERT_EQ(e->lineas.size(), 1u);
            EXPECT_EQ(e->fuente.puntos, 9.0);  // not set smaller to fit
            const double ancho =
                QFontMetricsF(informes::fuente_qt(e->fuente)).horizontalAdvance(e->lineas[0].texto);
            // Measured with the font the element carries on the page, so that a change of size or
            // family is taken into account.
            EXPECT_LE(ancho, e->caja.width());
            EXPECT_LE(e->caja.left() + e->caja.width(), p.buscar(material)->caja.left());
        }
        EXPECT_EQ(p.buscar("txtreferencia_material")->lineas[0].texto, "730588003308");
    }
}

TEST_F(PaginasPresupuesto, AUnitPricePrintsTheDecimalsItHolds) {
    linea("P", 10, "581729002144", "Grapa", 2000, 0.045);
    linea("P", 20, "999000000001", "Uno", 3, 1.5);
    const Pagina p = paginas(IdiomaCatalogo::espanol, cabecera()).paginas.at(0);
    QStringList precios, totales;
    for (const auto* e : p.todos("txtprecio_un")) precios << e->texto;
    for (const auto* e : p.todos("txttotal_pvp")) totales << e->texto;
    // Two decimals at least, and more when the price has them: 0,045 rounded to 0,05 would suggest
    // a total of 100,00 € beside the printed 90,00 €.
    EXPECT_EQ(precios, QStringList({"0,045 €", "1,50 €"}));
    EXPECT_EQ(totales, QStringList({"90,00 €", "4,50 €"}));
}

// The figures of a cell: whole, each line inside the cell, never below 6 points; lines
// that lie on another line of the page would overprint it.
void comprobar_cifra(const informes::ElementoPagina* e) {
    // A failed ASSERT ends this function alone; the test that called it carries on with the next
    // figure.
    ASSERT_FALSE(e->lineas.empty());
    QString junto;
    for (const auto& l : e->lineas) {
        junto += l.texto;
        EXPECT_LE(QFontMetricsF(informes::fuente_qt(e->fuente)).horizontalAdvance(l.texto),
                  e->caja.width())
            << l.texto.toStdString();
        EXPECT_TRUE(e->caja.contains(l.caja)) << l.texto.toStdString();
    }
    // The pieces joined give the text again, so a break neither drops a character nor adds a
    // hyphen.
    EXPECT_EQ(junto, e->texto);
    EXPECT_GE(e->fuente.puntos, informes::puntos_minimos_cifra);
}

// The largest line the budget takes, 1.000.000 units at 1.000.000 €, prints every figure
// whole inside its cell, set smaller where the cell is too narrow but never below a size
// that reads: a figure too wide even then breaks after a thousands point and its row grows
// to hold it, the commercial text below moving down. A short figure keeps the column's
// letters; quantities print with thousands points.
TEST_F(PaginasPresupuesto, TheLargestLineTotalPrintsWholeInItsCell) {
    linea("P", 10, "999000000001", "Uno", 1000000, 1000000);
    // The short line is the control: it must keep a single line and the design's letter size,
    // however its wide neighbour in the column is treated.
    linea("P", 20, "999000000002", "Dos", 3, 1.5);
    for (const IdiomaCatalogo idioma : idiomas) {
        SCOPED_TRACE(static_cast<int>(idioma));
        const Pagina p = paginas(idioma, cabecera()).paginas.at(0);
        for (const char* celda : {"txtcantidad", "txtprecio_un", "txttotal_pvp"}) {
            SCOPED_TRACE(celda);
            const auto es = p.todos(celda);
            ASSERT_EQ(es.size(), 2u);
            for (const informes::ElementoPagina* e : es) comprobar_cifra(e);
            EXPECT_EQ(es[1]->lineas.size(), 1u);
            EXPECT_EQ(es[1]->fuente.puntos,
                      informe_presupuesto(idioma).control(celda).fuente.puntos);
        }
        EXPECT_EQ(p.todos("txtcantidad")[0]->texto, "1.000.000");
        // A quantity set smaller stands on the baseline of its unit, not above it.
        {
            const informes::ElementoPagina* q = p.todos("txtcantidad")[0];
            const informes::ElementoPagina* u = p.todos("txt_un_venta")[0];
            ASSERT_EQ(q->lineas.size(), 1u);
            ASSERT_EQ(u->lineas.size(), 1u);
            // The baseline is the top of the line's box plus the ascent of its font. Comparing
            // tops would not do, since the two fonts differ in size.
            const auto base = [](const informes::ElementoPagina* e) {
                return e->lineas[0].caja.top() +
                       QFontMetricsF(informes::fuente_qt(e->fuente)).ascent();
            };
            EXPECT_LT(q->fuente.puntos, u->fuente.puntos);
            EXPECT_NEAR(base(q), base(u), 2);
        }
        EXPECT_EQ(p.todos("txtcantidad")[1]->texto, "3");
        QString total = p.todos("txttotal_pvp")[0]->texto;
        // Digits alone are compared, so the points and the comma do not matter: 1.000.000 ×
        // 1.000.000 is a 1 with twelve zeros, and the two decimals make it fourteen.
        EXPECT_EQ(total.remove(QRegularExpression("[^0-9]")), "100000000000000");
        // The commercial text of the large line lies below its figures.
        const auto textos = p.todos("Texto1");
        ASSERT_FALSE(textos.empty());
        EXPECT_GE(textos[0]->caja.top(), p.todos("txttotal_pvp")[0]->caja.bottom());
        // The totals under the lines print whole too.
        CabeceraPresupuesto grande = cabecera();
        grande.subtotal = "1000000000004,5";
        grande.iva = "210000000000,95";
        grande.total = "1210000000005,45";
        const Pagina ultima = paginas(idioma, grande).paginas.back();
        for (const char* caja : {"lbl_subtotal", "lbl_iva", "lbl_total"}) {
            SCOPED_TRACE(caja);
            // The Spanish page has no lbl_iva or lbl_total, so for them this loop runs zero times;
            // the check on lbl_subtotal after it makes sure that at least one box was there to
            // examine.
            for (const informes::ElementoPagina* e : ultima.todos(caja)) {
                if (e->texto.isEmpty()) continue;
                comprobar_cifra(e);
            }
        }
        EXPECT_FALSE(ultima.todos("lbl_subtotal").empty());
    }
}

// Each absent part takes its separator with it, a part of blanks counts as absent, and the
// province goes in brackets even when it stands alone. A province equal to the town is still
// printed.
TEST(LineaInstalador, OnlyThePartsThatArePresentWithTheirSeparators) {
    const struct {
        QStringList partes;  // company, address, town, province
        const char* esperado;
    } casos[] = {
        {{"Instala SL", "Mayor 1", "Soria", "Soria"}, "Instala SL - Mayor 1 - Soria - (Soria)"},
        {{"", "", "", ""}, ""},
        {{"Instala SL", "", "Soria", ""}, "Instala SL - Soria"},
        {{"", "", "", "Soria"}, "(Soria)"},
        {{" ", "Mayor 1", "", " "}, "Mayor 1"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(linea_instalador(c.partes[0], c.partes[1], c.partes[2], c.partes[3]), c.esperado)
            << c.partes.join('|').toStdString();
}

TEST_F(PaginasPresupuesto, EmptyInstallerDataPrintsNoFooterLine) {
    linea("P", 10, "999000000001", "Uno", 1);
    // First the default row with no installer data in it, then no row at all. The order matters,
    // as the deleted row is not put back within the test.
    for (const bool con_registro : {true, false}) {
        SCOPED_TRACE(con_registro);
        if (!con_registro) bd::ejecutar(datos(), "delete from Datospordefecto");
        CabeceraPresupuesto c = cabecera();
        leer_instalador_y_nota(datos(), "P", c);
        const Pagina p = paginas(IdiomaCatalogo::espanol, c).paginas.at(0);
        EXPECT_EQ(p.texto("lbl_datoscli"), "");
    }
}

// Totals alone under the page header tell the reader nothing of what they sum.
TEST_F(PaginasPresupuesto, TheTotalsNeverStandAloneOnALastPage) {
    for (int i = 1; i <= 30; ++i) linea("P", i * 10, "999000000002", QString("Línea %1").arg(i), i);
    for (const IdiomaCatalogo idioma : idiomas) {
        SCOPED_TRACE(static_cast<int>(idioma));
        rellenar(idioma);
        informes::Informe inf = informe_presupuesto(idioma);
        inicializar_presupuesto(inf, idioma, cabecera());
        const informes::DatosInforme todas = leer_temporal_presupuesto(datos());
        ASSERT_EQ(todas.raiz.hijos.size(), 30u);
        // Cutting one full table down to each length from 1 to 30 makes the totals fall at
        // different heights of the page, among them any length at which the lines still fit and
        // the totals do not. There a line has to move over with them.
        for (size_t n = 1; n <= 30; ++n) {
            SCOPED_TRACE(n);
            informes::DatosInforme datos_n = todas;
            datos_n.raiz.hijos.resize(n);
            const Documento d = informes::maquetar(inf, datos_n);
            size_t lineas = 0;
            for (const Pagina& p : d.paginas) lineas += p.todos("txtpos").size();
            // Moving a line over to the last page must neither drop it nor print it twice.
            EXPECT_EQ(lineas, n);
            const Pagina& ultima = d.paginas.back();
            EXPECT_NE(ultima.buscar("lbl_subtotal"), nullptr);
            EXPECT_FALSE(ultima.todos("txtpos").empty());
        }
    }
}

// A line without price (an article the tariff lacks, a board without one) says so in its
// price cell, and the page says the total leaves it out; a budget priced whole says nothing.
TEST_F(PaginasPresupuesto, ALineWithoutPriceSaysSoOnThePage) {
    bd::ejecutar(datos(), "insert into DatosProyecto (num_proyecto) values ('P')");
    linea("P", 10, "999000000001", "Uno", 2, 1);
    for (const IdiomaCatalogo idioma : idiomas) {
        SCOPED_TRACE(static_cast<int>(idioma));
        CabeceraPresupuesto c = cabecera();
        leer_instalador_y_nota(datos(), "P", c);
        EXPECT_FALSE(c.lineas_sin_precio);
        EXPECT_EQ(paginas(idioma, c).paginas.at(0).buscar("lbl_sin_precio"), nullptr);
    }
    linea("P", 20, QVariant(), "ZORV KUV 26", 100, QVariant());
    linea("P", 30, "999000000099", "Ausente", 3, QVariant());
    for (const IdiomaCatalogo idioma : idiomas) {
        SCOPED_TRACE(static_cast<int>(idioma));
        const TextosPresupuesto& t = textos_presupuesto(idioma);
        CabeceraPresupuesto c = cabecera();
        // This runs before paginas refills the report table, which on the first pass still holds
        // the priced line alone; the flag therefore has to come from the stored budget lines.
        leer_instalador_y_nota(datos(), "P", c);
        EXPECT_TRUE(c.lineas_sin_precio);
        const Pagina p = paginas(idioma, c).paginas.at(0);
        QStringList precios;
        for (const auto* e : p.todos("txtprecio_un")) precios << e->texto;
        EXPECT_EQ(precios, QStringList({"1,00 €", t.sin_precio, t.sin_precio}));
        EXPECT_EQ(p.texto("lbl_sin_precio"), t.lineas_sin_precio);
        EXPECT_FALSE(t.sin_precio.isEmpty());
    }
    EXPECT_EQ(textos_presupuesto(IdiomaCatalogo::espanol).lineas_sin_precio,
              "Hay líneas sin precio: el total no las incluye.");
}

// Of the types tried only PFONTA changes the title, and the title stays in Spanish whatever the
// language of the report.
TEST_F(PaginasPresupuesto, APlumbingBudgetIsTitledAsOne) {
    linea("P", 10, "999000000001", "Uno", 1);
    const struct {
        const char* tipo;
        const char* titulo;
    } casos[] = {{"PFONTA", "Valoración Económica Fontanería"},
                 {"PSR", "Valoración Económica Suelo Radiante"},
                 {"PVQ", "Valoración Económica Suelo Radiante"},
                 {"V", "Valoración Económica Suelo Radiante"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        bd::ejecutar(datos(), "delete from DatosProyecto");
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, tipoproyecto) values ('P', ?)",
                     {c.tipo});
        for (const IdiomaCatalogo idioma : idiomas) {
            CabeceraPresupuesto cab = cabecera();
            leer_instalador_y_nota(datos(), "P", cab);
            EXPECT_EQ(paginas(idioma, cab).titulo, c.titulo);
        }
    }
}

}  // namespace
}  // namespace calvidro
