/*
 * Builds and shows the tabulated heat-load summary, one line per room, and supplies the room rows
 * that the extended report prints too. The rows come from Temporal joined to the stored rooms, so
 * that names and numbers are current while the loads stay as computed. Small text functions turn
 * totals, supplements and the most unfavourable room into captions. The layout is created empty,
 * preparar_resumen_cargas collects the figures into a ResumenCargas, and rellenar_cargastabulado
 * writes them into the controls by name. Showing the report checks the project and its loads
 * before any of this.
 */
#include "loads/informe_cargas.h"

#include <QSqlDatabase>
#include <QSqlRecord>

#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "loads/aviso_proyecto.h"
#include "loads/tabulado.h"
#include "loads/temporal.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/numeros.h"
#include "reports/datos_instalador.h"
#include "reports/formato.h"
#include "reports/vista_previa.h"

namespace calvidro {

using informes::Control;
using informes::Informe;
using informes::Seccion;

namespace {

// Greys by use: the darkest for the title and the bracketed furnished area, the next for section
// rules and the heading band, the lightest for filling the box of the most unfavourable room, and
// the last for the thin line under each room.
const QColor gris_oscuro(0x59, 0x59, 0x59);
const QColor gris(0x80, 0x80, 0x80);
const QColor gris_claro(0xea, 0xea, 0xea);
const QColor gris_linea(0xc8, 0xc8, 0xc8);

// Page width inside the margins, twips.
constexpr int ancho_util = 11906 - 2 * 500;

// Columns of the room lines: left edge and width, twips.
struct Columna {
    int izquierda, ancho;
};
// The seven columns fill the usable width of 10906 exactly: the last starts at 9850 and is 1056
// wide. They touch one another except for a gap of 50 between the area, which ends at 6550, and
// the covering at 6600. Headings and room cells both take their positions from here, so a change
// moves the two together.
constexpr Columna col_planta{0, 650};
constexpr Columna col_local{650, 650};
constexpr Columna col_denominacion{1300, 2750};
constexpr Columna col_superficie{4050, 2500};
constexpr Columna col_pavimento{6600, 2150};
constexpr Columna col_w_total{8750, 1100};
constexpr Columna col_wm2{9850, 1056};

// Formats a figure without a pattern, in the report's general number form. Rounding is left to the
// callers, who apply redondeo_par first where they want it.
QString numero(double x) {
    return informes::formatear(x);
}

// A caption cell and the value cell at its right, one line of the project block. The
// value is drawn inside a framed box of its own, so that it keeps off the frame.
void par(Seccion& s, const QString& nombre_titulo, const QString& titulo, const QString& valor,
         int izquierda, int arriba, int ancho_titulo, int ancho_valor) {
    // With these values a cell 4500 wide leaves 4500 - 2 * 90 = 4320 for its text, which starts 40
    // below the top of the frame.
    constexpr int alto = 285, sangria = 90;
    s.etiqueta(nombre_titulo, izquierda, arriba, ancho_titulo, alto, titulo).celda_titulo();
    s.forma(QStringLiteral("marco_") + valor, izquierda + ancho_titulo, arriba, ancho_valor, alto,
            Qt::white, Qt::black);
    // The label is created empty under the name passed in valor, and that is the name
    // rellenar_cargastabulado uses to set its caption. The frame is a separate control named with
    // the marco_ prefix, so filling the value does not touch it.
    s.etiqueta(valor, izquierda + ancho_titulo + sangria, arriba + 40, ancho_valor - 2 * sangria,
               alto - 40, {});
}

void cabecera_de_columna(Seccion& s, const QString& nombre, const Columna& c, int arriba,
                         const QString& texto, informes::Alineacion a) {
    // The inset of 40 on each side matches the one used for the room cells, so a heading lines up
    // with the values below it: the floor column, 650 wide, gives both a cell from 40 to 610.
    Control& e = s.etiqueta(nombre, c.izquierda + 40, arriba, c.ancho - 80, 255, texto);
    e.negrita().alineacion = a;
    // White text needs the grey band drawn behind the headings; a heading placed outside it would
    // not be seen on white paper.
    e.color_texto = Qt::white;
}

}  // namespace

// The area goes into the caption itself, rounded to two decimals: 120 gives "Superf.total 120m²".
QString texto_m2total(double superficie_total_m2) {
    return QStringLiteral("Superf.total ") + numero(redondeo_par(superficie_total_m2, 2)) +
           QStringLiteral("m²");
}

// With no area on the ground the total stands alone. Otherwise the text has two lines: a total of
// 120 with 80 on the ground gives "Sobre terreno: 80m²" and "Resto: 40m²". The rest is taken from
// the rounded total, and the label that shows this has to be high enough for both lines.
QString texto_superficietotal(double superficie_total_m2, double sobre_terreno_m2) {
    const double total = redondeo_par(superficie_total_m2, 2);
    if (sobre_terreno_m2 == 0) return numero(total);
    return QStringLiteral("Sobre terreno: ") + numero(sobre_terreno_m2) + QStringLiteral("m²\n") +
           QStringLiteral("Resto: ") + numero(total - sobre_terreno_m2) + QStringLiteral("m²");
}

// Supplements are percentages applied one after the other, the second on the result of the first:
// 1000 W with 10 and 5 gives 1100 and then 1155, not 1150. Each step rounds to whole watts, so
// their order can matter. With both at 0 the load comes back unrounded, and the caller has to
// round it.
double w_con_suplementos(double w, double suplemento_intermitencia, double suplemento_otros) {
    if (suplemento_intermitencia != 0) w = redondeo_par(w + suplemento_intermitencia * w / 100);
    if (suplemento_otros != 0) w = redondeo_par(w + suplemento_otros * w / 100);
    return w;
}

// An empty optional yields a sentence instead of a blank, which is what a project made up of
// bathrooms alone produces. Floor and number are kept as database values and formatted here, so
// they need not be plain integers.
QString texto_mas_desfavorable(const std::optional<LocalMasDesfavorable>& l) {
    if (!l)
        return QStringLiteral(
            "No se halla el local más desfavorable. Todos los locales están considerados como "
            "'Baños'.");
    return QStringLiteral("Planta ") + informes::formatear(l->planta) +
           QStringLiteral(" -   Local ") + informes::formatear(l->local) +
           QStringLiteral(" -   '") + l->denominacion + QStringLiteral("' -   ") + numero(l->wm2) +
           QStringLiteral(" W/m²");
}

// Takes the project's lowest floor as the one on the ground: with floors 0 and 1, the areas of
// floor 0 are added. The project number is bound twice, once for the sum and once for the inner
// search of that floor. A project without rooms gives a null sum, which converts to 0, and
// texto_superficietotal then prints just the total.
double superficie_sobre_terreno(const QString& cadena, const QString& num_proyecto) {
    return bd::valor(cadena,
                     QStringLiteral("select sum(superficie) from Locales where num_proyecto = ? "
                                    "and planta = (select min(planta) from Locales "
                                    "where num_proyecto = ?)"),
                     {num_proyecto, num_proyecto})
        .toDouble();
}

namespace {

// The rows of Temporal with what the loads do not read of the room as stored (its floor,
// number, name, type, covering and furnished area): another user may have renamed,
// renumbered or relabelled it since the loads were computed, which changes no load. A row
// whose room is gone keeps its own.
QString temporal_con_local(const QString& cadena) {
    // Columns that are taken from the stored room. They must exist under the same name in Locales,
    // since the query refers to both tables with one name. Loads and the areas behind them do not
    // belong here, because they have to stay as they were when computed.
    static const QStringList del_local = {QStringLiteral("planta"), QStringLiteral("local"),
                                          QStringLiteral("denominacion"),
                                          QStringLiteral("tipo_local"),
                                          QStringLiteral("pavimento"), QStringLiteral("sup_muebles")};
    // The column list is read from the table at run time, so a column added to Temporal reaches
    // the reports without a change here.
    const QSqlRecord r = bd::conexion(cadena).record(QStringLiteral("Temporal"));
    QStringList columnas;
    for (int i = 0; i < r.count(); ++i) {
        const QString c = r.fieldName(i);
        // The choice depends on whether the room was found, not on whether its value is null. A
        // covering cleared in Locales therefore comes out empty and does not fall back on the old
        // one in Temporal. A single arg call replaces each "%1" in the piece.
        columnas << (del_local.contains(c)
                         ? QStringLiteral("CASE WHEN l.id_local IS NULL THEN t.\"%1\" ELSE "
                                          "l.\"%1\" END AS \"%1\"")
                               .arg(c)
                         : QStringLiteral("t.\"%1\"").arg(c));
    }
    // The result is a bracketed subquery for use after "from". The left join keeps rows whose room
    // is gone, and IS matches two null project numbers, which "=" would not. The row's rowid is
    // passed out as orden_fila because a subquery has no rowid of its own to sort by.
    return QStringLiteral(
               "(SELECT t.rowid AS orden_fila, %1 FROM Temporal t LEFT JOIN Locales l "
               "ON l.id_local = t.id_local AND l.num_proyecto IS t.num_proyecto)")
        .arg(columnas.join(QStringLiteral(", ")));
}

}  // namespace

// Picks the highest W/m² outside bathrooms; between equals the row written first wins. With 80 in
// a bathroom and 72 in two other rooms, the first of the two at 72 is returned. The null test on
// the type is needed because in SQL a null compared with 'Baño' is not true and would drop the
// room. The type is the one now stored, so relabelling a room as a bathroom excludes it at once.
std::optional<LocalMasDesfavorable> local_mas_desfavorable(const QString& cadena) {
    // A room without a type is no bathroom; rows come in the order they were written.
    const auto f =
        bd::primera_fila(cadena, QStringLiteral("select planta, local, denominacion, wm2 from %1 "
                                                "where id_local > 0 and wm2 is not null "
                                                "and (tipo_local is null or tipo_local <> 'Baño') "
                                                "order by wm2 desc, orden_fila limit 1")
                                     .arg(temporal_con_local(cadena)));
    // No row is left when Temporal is empty, when no room has a W/m² value or when all are
    // bathrooms.
    if (!f) return std::nullopt;
    // The positions follow the order of the select list: floor, number, name and W/m². Reordering
    // the query means changing them here too.
    return LocalMasDesfavorable{f->value(0), f->value(1), f->value(2).toString(),
                                f->value(3).toDouble()};
}

// Gives both load reports their rows: real rooms, with id_local above 0, sorted by floor and then
// by number. The sort runs on the joined values, so a room renumbered since the loads were
// computed appears in its new place. Database errors are not caught here and reach the caller.
std::vector<informes::Fila> locales_de_temporal(const QString& cadena) {
    std::vector<QSqlRecord> filas_bd =
        bd::filas(cadena, QStringLiteral("select * from %1 where id_local > 0 order by id_local")
                              .arg(temporal_con_local(cadena)));
    // The helper column comes in through the "select *" and is removed so that the report rows
    // carry nothing but Temporal's own columns. The loop works on references, as a copy would
    // leave the records unchanged.
    for (QSqlRecord& f : filas_bd) f.remove(f.indexOf(QStringLiteral("orden_fila")));
    auto filas = informes::filas_de(filas_bd);
    informes::ordenar(filas, {QStringLiteral("planta"), QStringLiteral("local")});
    return filas;
}

// Lays out the whole report with its fixed texts and returns it by value. The labels left empty
// are completed by rellenar_cargastabulado, which finds them by the names given here, and the room
// cells name the columns that locales_de_temporal delivers.
Informe informe_cargastabulado() {
    Informe inf(QStringLiteral("cargastabulado"),
                QStringLiteral("Cálculo de Pérdidas Energéticas (Tabulado)"));
    inf.fuente.familia = QStringLiteral("Tahoma");
    inf.fuente.puntos = 8.25;

    inf.encabezado_informe(QStringLiteral("ReportHeader"), 0);

    // Page header: logos and title, the project block, the totals, the column headings.
    auto& ph = inf.encabezado_pagina(QStringLiteral("PageHeader"), 3600);
    ph.imagen(QStringLiteral("img_logocliente"), 0, 0, 2300, 1000);
    ph.etiqueta(QStringLiteral("lbl_titulo"), 2450, 120, 6000, 760,
                QStringLiteral("Cálculo de cargas térmicas para calefacción por suelo radiante"))
        .puntos(14)
        .negrita()
        .centrado()
        .color_texto = gris_oscuro;
    ph.imagen(QStringLiteral("img_logo"), 8606, 100, 2300, 800,
              cargar_imagen(QStringLiteral("logozorv2.jpg")));
    ph.linea(QStringLiteral("lin_cabecera"), 0, 1120, ancho_util).color_linea = gris;

    // The five lines of the project block are 330 apart and 285 high, so 45 stays free between
    // them. The last ends at 1300 + 4 * 330 + 285 = 2905, above the column headings at 3180.
    // Caption and value together reach 1900 + 4500 = 6400.
    constexpr int fila0 = 1300, paso = 330, ancho_titulo = 1900, ancho_valor = 4500;
    par(ph, QStringLiteral("Etiqueta_nproyecto"), QStringLiteral("Nº de Proyecto"),
        QStringLiteral("lbl_nproyecto"), 0, fila0, ancho_titulo, ancho_valor);
    par(ph, QStringLiteral("Etiqueta_referencia"), QStringLiteral("Referencia"),
        QStringLiteral("lbl_referencia"), 0, fila0 + paso, ancho_titulo, ancho_valor);
    par(ph, QStringLiteral("Etiqueta_cliente"), QStringLiteral("Cliente"),
        QStringLiteral("lbl_cliente"), 0, fila0 + 2 * paso, ancho_titulo, ancho_valor);
    par(ph, QStringLiteral("Etiqueta_situacion"), QStringLiteral("Datos Climáticos"),
        QStringLiteral("lbl_situacion"), 0, fila0 + 3 * paso, ancho_titulo, ancho_valor);
    par(ph, QStringLiteral("Etiqueta_texterior"), QStringLiteral("Temp. Exterior"),
        QStringLiteral("lbl_texterior"), 0, fila0 + 4 * paso, ancho_titulo, ancho_valor);

    // The totals start at 6806, clear of the project block, and take what remains of the page:
    // 10906 - 6806 = 4100. The report footer uses the same two values for its dates, which keeps
    // them in line with the totals.
    constexpr int derecha = 6806, ancho_derecha = ancho_util - derecha;
    ph.etiqueta(QStringLiteral("lbl_m2total"), derecha, fila0, ancho_derecha, 285,
                QStringLiteral("Superficie Total (m²)"))
        .celda_titulo();
    // The height of 3 * 330 - 285 = 705 fills the space down to the next caption at 2290 and gives
    // room for the two lines that texto_superficietotal can return.
    ph.etiqueta(QStringLiteral("lbl_superficietotal"), derecha, fila0 + 285, ancho_derecha,
                3 * paso - 285, {})
        .celda_valor()
        .puntos(9);
    ph.etiqueta(QStringLiteral("Etiqueta_wtotal"), derecha, fila0 + 3 * paso, ancho_derecha, 285,
                QStringLiteral("Potencia Total (W)"))
        .celda_titulo();
    // From 2575 with a height of 330 it ends at 2905, level with the last line of the project
    // block on the left.
    ph.etiqueta(QStringLiteral("lbl_wtotal"), derecha, fila0 + 3 * paso + 285, ancho_derecha, paso,
                {})
        .celda_valor()
        .puntos(10)
        .negrita();

    // The heading band is 330 high and ends at 3510, inside the section height of 3600. It has to
    // stay below 2905, where the blocks above end.
    constexpr int arriba_columnas = 3180;
    ph.forma(QStringLiteral("fondo_columnas"), 0, arriba_columnas, ancho_util, 330, gris, gris);
    const int arriba_titulos = arriba_columnas + 45;
    using informes::Alineacion;
    cabecera_de_columna(ph, QStringLiteral("Etiqueta_planta"), col_planta, arriba_titulos,
                        QStringLiteral("Planta"), Alineacion::centro);
    cabecera_de_columna(ph, QStringLiteral("Etiqueta_local"), col_local, arriba_titulos,
                        QStringLiteral("Local"), Alineacion::centro);
    cabecera_de_columna(ph, QStringLiteral("Etiqueta_denominacion"), col_denominacion,
                        arriba_titulos, QStringLiteral("Denominación"), Alineacion::izquierda);
    cabecera_de_columna(ph, QStringLiteral("Etiqueta_superficie"), col_superficie, arriba_titulos,
                        QStringLiteral("Superficie m² (-m² muebles)"), Alineacion::centro);
    cabecera_de_columna(ph, QStringLiteral("Etiqueta_pavimento"), col_pavimento, arriba_titulos,
                        QStringLiteral("Pavimento"), Alineacion::izquierda);
    cabecera_de_columna(ph, QStringLiteral("Etiqueta_w_total"), col_w_total, arriba_titulos,
                        QStringLiteral("W Total"), Alineacion::derecha);
    cabecera_de_columna(ph, QStringLiteral("Etiqueta_wm2"), col_wm2, arriba_titulos,
                        QStringLiteral("W/m²"), Alineacion::derecha);

    // One line per room: the area and, in brackets, the furnished part without pipe.
    auto& det = inf.detalle(QStringLiteral("Detalle"), 300);
    const int y = 30, alto = 240;
    // Places a room value with the same inset as its heading and returns the control, so that a
    // call can go on to set creciente. It captures the section by reference and is used within
    // this function alone.
    auto celda = [&](const QString& nombre, const Columna& c, const QString& campo,
                     const QString& formato, Alineacion a) -> Control& {
        Control& e = det.campo(nombre, c.izquierda + 40, y, c.ancho - 80, alto, campo, formato);
        e.alineacion = a;
        return e;
    };
    celda(QStringLiteral("txtplanta"), col_planta, QStringLiteral("planta"), {},
          Alineacion::centro);
    celda(QStringLiteral("txtlocal"), col_local, QStringLiteral("local"), {}, Alineacion::centro);
    // A long room or covering name takes a second line rather than lose its end.
    celda(QStringLiteral("txtdenominacion"), col_denominacion, QStringLiteral("denominacion"), {},
          Alineacion::izquierda)
        .creciente();
    // The area column holds two controls instead of one: the area, flushed right and ending at
    // 5240, and the bracket that begins at 5290. They read as one text under a single heading, and
    // the bracket ends at 6490, before the column does at 6550.
    det.campo(QStringLiteral("txtsuperficie"), col_superficie.izquierda + 40, y, 1150, alto,
              QStringLiteral("superficie"), QStringLiteral("0.00"))
        .a_la_derecha();
    // Computed for each room when the row is laid out, because no column contains the bracketed
    // text. It reads sup_muebles from the current row and formats it with two decimals, like the
    // area beside it.
    det.calculado(QStringLiteral("txtsup_muebles"), col_superficie.izquierda + 1240, y, 1200, alto,
                  [](const informes::Ambito& a) {
                      return QVariant(QStringLiteral("( -") +
                                      informes::formatear(a.valor(QStringLiteral("sup_muebles")),
                                                          QStringLiteral("0.00")) +
                                      QStringLiteral(")"));
                  })
        .color_texto = gris_oscuro;
    celda(QStringLiteral("txtpavimento"), col_pavimento, QStringLiteral("pavimento"), {},
          Alineacion::izquierda)
        .creciente();
    // A load typed by hand keeps its decimals; computed loads are whole watts.
    celda(QStringLiteral("txtw_total"), col_w_total, QStringLiteral("w_total"),
          QStringLiteral("0.##"), Alineacion::derecha);
    // The pattern asks for one decimal at least and two at most, so whole values still show a
    // decimal.
    celda(QStringLiteral("txtwm2"), col_wm2, QStringLiteral("wm2"), QStringLiteral("0.0#"),
          Alineacion::derecha);
    det.linea(QStringLiteral("lin_detalle"), 0, 295, ancho_util).color_linea = gris_linea;

    // Page footer: the note.
    auto& pf = inf.pie_pagina(QStringLiteral("PageFooter"), 1040);
    pf.etiqueta(QStringLiteral("Etiqueta_nota"), 0, 180, 2000, 240, QStringLiteral("NOTA"))
        .negrita();
    pf.linea(QStringLiteral("lin_nota"), 0, 440, ancho_util).color_linea = gris;
    pf.etiqueta(QStringLiteral("Etiqueta_orientativo"), 0, 490, ancho_util, 240,
                QStringLiteral("Este cálculo de cargas térmicas es orientativo. "))
        .cursiva();
    // One line, however long the city's name: the basis of every figure above.
    pf.etiqueta(QStringLiteral("lbl_carga_base"), 0, 760, ancho_util, 240, {}).cursiva().puntos(7);

    // Report footer: supplements, dates and the most unfavourable room.
    auto& rf = inf.pie_informe(QStringLiteral("ReportFooter"), 1960);
    rf.linea(QStringLiteral("lin_pie"), 0, 120, ancho_util).color_linea = gris;
    rf.etiqueta(QStringLiteral("Etiqueta_interm"), 0, 300, 4400, 255,
                QStringLiteral("Por intermitencia (Funcionamiento interrumpido)"));
    // The figure is flushed right up to 5100 and its percent sign is a separate label at 5140,
    // which keeps the signs in one column whatever the length of the number.
    rf.etiqueta(QStringLiteral("lbl_suplem_interm"), 4400, 300, 700, 255, {}).a_la_derecha();
    rf.etiqueta(QStringLiteral("Etiqueta_pc1"), 5140, 300, 300, 255, QStringLiteral("%"));
    rf.etiqueta(QStringLiteral("Etiqueta_otros"), 0, 585, 4400, 255,
                QStringLiteral("Otros suplementos"));
    rf.etiqueta(QStringLiteral("lbl_suplem_otros"), 4400, 585, 700, 255, {}).a_la_derecha();
    rf.etiqueta(QStringLiteral("Etiqueta_pc2"), 5140, 585, 300, 255, QStringLiteral("%"));

    rf.etiqueta(QStringLiteral("Etiqueta_fechaactual"), derecha, 300, 1900, 285,
                QStringLiteral("Fecha Actual"))
        .celda_titulo();
    // Not one of the labels that rellenar_cargastabulado sets: its caption stays as the text given
    // here, while the project's date below starts empty and is filled.
    rf.etiqueta(QStringLiteral("lbl_fechaactual"), derecha + 1900, 300, ancho_derecha - 1900, 285,
                QStringLiteral("%d"))
        .celda_valor();
    rf.etiqueta(QStringLiteral("Etiqueta_fechaproyecto"), derecha, 585, 1900, 285,
                QStringLiteral("Fecha Proyecto"))
        .celda_titulo();
    rf.etiqueta(QStringLiteral("lbl_fechaproyecto"), derecha + 1900, 585, ancho_derecha - 1900, 285,
                {})
        .celda_valor();

    // The box spans 1080 to 1900 and is created before the two labels that lie on it. The lower
    // one ends at 1460 + 400 = 1860, so its text has room for a second line inside the box.
    rf.forma(QStringLiteral("caja_masdesfav"), 0, 1080, ancho_util, 820, gris_claro, gris);
    rf.etiqueta(QStringLiteral("Etiqueta_masdesfav"), 150, 1160, ancho_util - 300, 255,
                QStringLiteral("Local más desfavorable (Máxima carga térmica exceptuando Aseos)"))
        .negrita();
    rf.etiqueta(QStringLiteral("lbl_masdesfav"), 150, 1460, ancho_util - 300, 400, {}).puntos(9);
    return inf;
}

// Expects a report from informe_cargastabulado, whose control names it uses. It reads nothing from
// the database, so everything printed outside the room lines has to be in r beforehand.
void rellenar_cargastabulado(Informe& inf, const ResumenCargas& r) {
    inf.proyecto = r.num_proyecto;
    inf.control(QStringLiteral("lbl_nproyecto")).caption = r.num_proyecto;
    inf.control(QStringLiteral("lbl_referencia")).caption = r.referencia;
    inf.control(QStringLiteral("lbl_cliente")).caption = r.cliente;
    inf.control(QStringLiteral("lbl_situacion")).caption = r.ciudad;
    // An empty date goes in as a null value, not as an empty text, so that fecha_a_texto receives
    // it the way a null database field would arrive.
    inf.control(QStringLiteral("lbl_fechaproyecto")).caption =
        enlace::fecha_a_texto(r.fecha_proyecto.isEmpty() ? QVariant() : QVariant(r.fecha_proyecto));
    // Replaces the layout's own text "Superficie Total (m²)", so the caption above the area box
    // carries the total too.
    inf.control(QStringLiteral("lbl_m2total")).caption = texto_m2total(r.superficie_total_m2);
    inf.control(QStringLiteral("lbl_superficietotal")).caption =
        texto_superficietotal(r.superficie_total_m2, r.superficie_sobre_terreno_m2);
    // The outer rounding matters when both supplements are 0, since w_con_suplementos then returns
    // the load as it came. The supplements go into this total alone; the room lines keep their own
    // loads.
    inf.control(QStringLiteral("lbl_wtotal")).caption = numero(
        redondeo_par(w_con_suplementos(r.w_total, r.suplemento_intermitencia, r.suplemento_otros)));
    inf.control(QStringLiteral("lbl_suplem_interm")).caption = numero(r.suplemento_intermitencia);
    inf.control(QStringLiteral("lbl_suplem_otros")).caption = numero(r.suplemento_otros);
    inf.control(QStringLiteral("lbl_texterior")).caption =
        r.temp_invierno ? numero(*r.temp_invierno) + QStringLiteral("ºC") : QString();
    inf.control(QStringLiteral("lbl_masdesfav")).caption =
        texto_mas_desfavorable(r.mas_desfavorable);
    inf.control(QStringLiteral("img_logocliente")).imagen = r.logo;
    inf.control(QStringLiteral("lbl_carga_base")).caption = r.carga_base;
}

// Takes the state by non-const reference because the area on the ground is stored back into it.
// The rows are read while p is being built, outside the try blocks, so a failure there goes to the
// caller, while the pieces read later may be missing.
InformePreparado preparar_resumen_cargas(EstadoAplicacion& e) {
    const QString& cadena = e.cadena_conexion_datos;
    InformePreparado p{informe_cargastabulado(),
                       informes::DatosInforme::de_filas(locales_de_temporal(cadena))};

    ResumenCargas r;
    r.num_proyecto = e.num_proyecto_actual;
    r.referencia = e.referencia_proyecto;
    r.cliente = e.cliente_proyecto;
    r.ciudad = e.ciudad_proyecto;
    r.fecha_proyecto = e.fecha_proyecto;
    r.superficie_total_m2 = e.superficie_total_proyecto;
    r.w_total = e.w_total_proyecto.toDouble();
    r.suplemento_intermitencia = e.suplemento_intermitencia.toDouble();
    r.suplemento_otros = e.suplemento_otros;

    // Each piece on its own: one that cannot be read leaves only its own label empty.
    try {
        e.superficie_sobre_terreno = superficie_sobre_terreno(cadena, e.num_proyecto_actual);
    } catch (const bd::ErrorBd&) {
    }
    r.superficie_sobre_terreno_m2 = e.superficie_sobre_terreno;
    try {
        const QVariant t = bd::valor(
            cadena,
            QStringLiteral("select temp_invierno from DatosClimatologicos where ciudad = ?"),
            {e.ciudad_proyecto});
        bool es_numero = false;
        const double grados = t.toDouble(&es_numero);
        if (!t.isNull() && es_numero) r.temp_invierno = grados;
    } catch (const bd::ErrorBd&) {
    }
    try {
        r.mas_desfavorable = local_mas_desfavorable(cadena);
    } catch (const bd::ErrorBd&) {
    }
    try {
        r.logo = logo_cliente(cadena);
    } catch (const bd::ErrorBd&) {
    }
    try {
        // The line with the basis of the figures applies to the tabulated method alone. With
        // another method carga_base stays empty and the label in the page footer prints nothing.
        if (metodo_de_proyecto(cadena, e.num_proyecto_actual) == MetodoCalculo::tabulado)
            r.carga_base = texto_carga_base_de(cadena, e.ciudad_proyecto);
    } catch (const bd::ErrorBd&) {
    }
    rellenar_cargastabulado(p.informe, r);
    return p;
}

// Returns the preview window, or a null pointer when the project is missing, the loads may not be
// printed or the rooms cannot be read. Callers have to test the result before using it.
informes::VistaPrevia* mostrar_resumen_cargas() {
    // Rooms another user deleted are taken out of the rows and totals first, and told.
    const std::optional<ProyectoComprobado> c = avisar_proyecto_abierto(estado());
    // This check comes first because it can alter the rows and totals in the state, which
    // preparar_resumen_cargas reads afterwards.
    if (!c || c->proyecto_ausente) return nullptr;
    try {
        // Never printed as the project's when they are not.
        const QString motivo =
            motivo_cargas_de_pantalla(estado().cadena_conexion_datos, estado().num_proyecto_actual,
                                      QStringLiteral("ver los informes de cargas"));
        // The reason doubles as the answer: empty lets the report go ahead, and anything else is
        // shown to the user as it stands.
        if (!motivo.isEmpty()) {
            avisar_rechazo(motivo);
            return nullptr;
        }
        const InformePreparado p = preparar_resumen_cargas(estado());
        return informes::mostrar_informe(p.informe, p.datos);
    } catch (const bd::ErrorBd& err) {
        // Covers the check of the loads as well as the reading of the rooms, so either failure
        // gives the user a message and no window.
        avisar_error_bd(QStringLiteral("No se han podido leer las cargas térmicas de los locales."),
                        err);
        return nullptr;
    }
}

}  // namespace calvidro
