/*
 * Reads the wet rooms of the open project and lays them out as a printable summary grouped by
 * riser. mostrar_resumen_montantes passes the application state to documento_resumen_montantes,
 * which reads the rows, groups and sums them, builds an empty layout, fills in its page header and
 * hands layout and data to maquetar. The layout holds no figures of its own: its controls refer to
 * row columns and group sums by name, and the footer works out flows and pipe sizes from those
 * sums. The names used in the query, the grouping and the layout therefore have to agree.
 */
#include "plumbing/informe_montantes.h"

#include "data/aviso_error.h"
#include "data/bd.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/numeros.h"
#include "plumbing/caudales.h"
#include "reports/datos_instalador.h"
#include "reports/maquetacion.h"
#include "reports/vista_previa.h"

namespace calvidro {

using informes::Alineacion;
using informes::Ambito;
using informes::Control;
using informes::Informe;
using informes::Seccion;

namespace {

const QColor gris_oscuro(0x40, 0x40, 0x40);
const QColor gris(0x80, 0x80, 0x80);
const QColor gris_claro(0xf0, 0xf0, 0xf0);
const QColor gris_linea(0xd0, 0xd0, 0xd0);
const QColor azul(0x1f, 0x4e, 0x79);

// The printable width, 11906 less 500 on each side, is 10906. Right-aligned controls and
// full-width rules are derived from it, so a change here moves them but not the fixed positions in
// the column table.
constexpr int ancho_util = 11906 - 2 * 500;

// One column of the room lines, used twice: for its caption in the group header and for its field
// in the detail line. The field has to be a column of the rows that filas_resumen_montantes
// returns. Each column starts where the one before it ends, and the last one ends at 10050 + 856 =
// 10906, exactly the usable width, so widening one means narrowing another.
struct Columna {
    const char* titulo_nombre;
    const char* titulo;
    const char* campo_nombre;
    const char* campo;
    int izquierda, ancho;
    Alineacion alineacion;
};

// The detail line under its captions, left to right.
const Columna columnas[] = {
    {"Etiqueta_col_local", "Nº Local", "txtlocal", "local", 0, 650, Alineacion::centro},
    {"Etiqueta_col_tipo", "Tipo de local", "txttipo_ch", "tipo_ch", 650, 1900,
     Alineacion::izquierda},
    {"Etiqueta_col_distrib", "Distribución", "txtdistribucion", "distribucion", 2550, 1250,
     Alineacion::izquierda},
    {"Etiqueta_col_equipos", "Equipos", "txtequipos", "equipos", 3800, 1600, Alineacion::izquierda},
    {"Etiqueta_col_qtaf", "Qt AF (l/s)", "txtqt_af", "qt_af", 5400, 1150, Alineacion::centro},
    {"Etiqueta_col_daf", "Ø Deriv. AF", "txtdiametro_derivacion_af", "diametro_derivacion_af", 6550,
     1100, Alineacion::centro},
    {"Etiqueta_col_qtacs", "Qt ACS (l/s)", "txtqt_acs", "qt_acs", 7650, 1300, Alineacion::centro},
    {"Etiqueta_col_dacs", "Ø Deriv. ACS", "txtdiametro_derivacion_acs", "diametro_derivacion_acs",
     8950, 1100, Alineacion::centro},
    {"Etiqueta_col_mderiv", "m. Derivación", "txtm_derivacion", "m_derivacion", 10050, 856,
     Alineacion::centro},
};

// A sum that gives no number counts as 0, so a riser without figures prints zeros instead of
// leaving gaps.
double suma(const Ambito& a, const char* campo) {
    return bd::numero(a.valor(QString::fromLatin1(campo))).value_or(0);
}

// A caption and its value on one line of the footer.
Control& dato(Seccion& s, const QString& nombre_titulo, const QString& titulo,
              const QString& nombre_valor, int izquierda, int arriba, int ancho_titulo,
              std::function<QVariant(const Ambito&)> calculo) {
    // The value starts where the caption's width ends and sits 10 higher: a caption at 150 with a
    // width of 3700 puts its value at 3850. The returned control is the value, so a font size
    // chained by the caller changes the value alone and the caption stays at 9 points.
    s.etiqueta(nombre_titulo, izquierda, arriba, ancho_titulo, 255, titulo).negrita().puntos(9);
    return s.calculado(nombre_valor, izquierda + ancho_titulo, arriba - 10, 1500, 270,
                       std::move(calculo));
}

}  // namespace

// The same function gives the simultaneous flows of a single room in caudales_del_tipo, so room
// and riser follow one rule.
QString texto_caudal_simultaneo(double q_ls) {
    return numero_es(caudal_simultaneo_mostrado(q_ls), 2);
}

// Expects the installed flow, not the simultaneous one: the footer passes its installed sums
// straight in.
QString texto_diametro_montante(double q_ls) {
    return QString::number(diametro_nominal_fonta(q_ls)) + QStringLiteral(" mm.");
}

std::vector<informes::Fila> filas_resumen_montantes(const QString& cadena,
                                                    const QString& num_proyecto) {
    // The left join keeps a room whose type is not in the catalogue, and coalesce gives it 0
    // connections instead of null. The join relies on one catalogue row per type: a second row
    // with the same type would print the room twice and add its flows twice.
    return informes::filas_de(bd::filas(
        cadena,
        QStringLiteral("select t.*, coalesce(c.tomas_af, 0) as tomas_af, "
                       "coalesce(c.tomas_acs, 0) as tomas_acs from Temporal_locales_fonta t "
                       "left join TipologiaCh c on c.tipo = t.tipo_ch where t.num_proyecto = ? "
                       "order by t.rowid"),
        {num_proyecto}));
}

informes::DatosInforme datos_resumen_montantes(const std::vector<informes::Fila>& filas) {
    using informes::Operacion;
    // The sums are named here and looked up by these same names in the group footer, both by its
    // fields and by its calculations. Renaming one means changing it in both places.
    informes::DatosInforme d;
    // Every figure of the footer belongs to its own riser: with every room on riser 1, as
    // the wet rooms are stored, they are the whole project's.
    d.raiz.hijos =
        informes::agrupar(filas, {QStringLiteral("n_montante")},
                          {
                              {QStringLiteral("suma_qt"), Operacion::suma, "qt"},
                              {QStringLiteral("suma_qtaf"), Operacion::suma, "qt_af"},
                              {QStringLiteral("suma_qsaf"), Operacion::suma, "qs_af"},
                              {QStringLiteral("suma_qtacs"), Operacion::suma, "qt_acs"},
                              {QStringLiteral("suma_qsacs"), Operacion::suma, "qs_acs"},
                              {QStringLiteral("suma_taf"), Operacion::suma, "tomas_af"},
                              {QStringLiteral("suma_tacs"), Operacion::suma, "tomas_acs"},
                          });
    return d;
}

// Builds the sections from top to bottom with fixed positions, each control under its own name.
// rellenar_resumen_montantes finds the header controls by those names afterwards, so they must
// stay as they are or change there too.
Informe informe_resumen_montantes() {
    Informe inf(QStringLiteral("resumen_montantes"), QStringLiteral("Montantes"));
    inf.fuente.familia = QStringLiteral("Tahoma");
    inf.fuente.puntos = 9;

    // Page header: logos, title and the project.
    auto& ph = inf.encabezado_pagina(QStringLiteral("PageHeader"), 2490);
    ph.imagen(QStringLiteral("img_logocliente"), 0, 0, 2250, 900);
    // Right-aligned: it starts at 10906 - 2300 = 8606. The title below is 10906 - 4800 = 6106 wide
    // and runs from 2400 to 8506, which keeps it clear of both images.
    ph.imagen(QStringLiteral("Image2"), ancho_util - 2300, 50, 2300, 800,
              cargar_imagen(QStringLiteral("logozorv2.jpg")));
    ph.etiqueta(QStringLiteral("lbl_titulo"), 2400, 60, ancho_util - 4800, 900,
                QStringLiteral("Resumen de montantes Fontanería Zorv Klemvar®"))
        .puntos(15.75)
        .negrita()
        .centrado()
        .color_texto = azul;
    ph.linea(QStringLiteral("lin_cabecera"), 0, 1080, ancho_util).color_linea = gris;
    // Each pair is the fixed caption and the name of the label that takes the project's value.
    const std::pair<const char*, const char*> proyecto[] = {{"Nº de Proyecto", "lbl_nproyecto"},
                                                            {"Referencia", "lbl_referencia"},
                                                            {"Cliente", "lbl_cliente"}};
    int y = 1260;
    int i = 0;
    for (const auto& [titulo, valor] : proyecto) {
        // Captions go through fromUtf8 because they hold characters such as º and Ø, which
        // fromLatin1 would split into wrong ones. Control names are plain ASCII. The three lines
        // fall at 1260, 1590 and 1920, and the last ends at 2205, above the rule at 2350.
        ph.etiqueta(QStringLiteral("Etiqueta_proy%1").arg(++i), 0, y, 1900, 285,
                    QString::fromUtf8(titulo))
            .puntos(9.75)
            .negrita();
        ph.etiqueta(QString::fromLatin1(valor), 1950, y, ancho_util - 1950, 285, {}).puntos(9.75);
        y += 330;
    }
    ph.linea(QStringLiteral("lin_proyecto"), 0, 2350, ancho_util).color_linea = gris_linea;

    // A group per riser: its number and the captions of the room lines.
    auto& gh = inf.encabezado_grupo(QStringLiteral("montante_Grouping_Header"), 1020);
    gh.etiqueta(QStringLiteral("Etiqueta_montante"), 0, 90, 1900, 330,
                QStringLiteral("Núm. montante:"))
        .puntos(12)
        .negrita();
    gh.campo(QStringLiteral("txtn_montante"), 1950, 90, 1200, 330, QStringLiteral("n_montante"))
        .puntos(12)
        .negrita();
    gh.linea(QStringLiteral("lin_montante"), 0, 500, ancho_util).color_linea = gris;
    for (const Columna& c : columnas) {
        // The inset of 30 on each side is the same as in the detail line, so captions stand
        // exactly over their values. The height of 440 ends at 1010, within the section's 1020.
        Control& e = gh.etiqueta(QString::fromLatin1(c.titulo_nombre), c.izquierda + 30, 570,
                                 c.ancho - 60, 440, QString::fromUtf8(c.titulo));
        e.puntos(9).negrita().subrayado().alineacion = c.alineacion;
    }

    // One line per wet room.
    auto& det = inf.detalle(QStringLiteral("Command1_Detail"), 330);
    for (const Columna& c : columnas) {
        Control& e = det.campo(QString::fromLatin1(c.campo_nombre), c.izquierda + 30, 45,
                               c.ancho - 60, 240, QString::fromLatin1(c.campo));
        // A long type name or list of fixtures takes another line rather than lose its end.
        e.puntos(9).creciente().alineacion = c.alineacion;
    }
    det.linea(QStringLiteral("lin_detalle"), 0, 325, ancho_util).color_linea = gris_linea;

    // The riser's figures.
    auto& gf = inf.pie_grupo(QStringLiteral("montante_Grouping_Footer"), 3500);
    // The box runs from 150 to 3400 in a section of 3500. The lowest figures, the third pipe size,
    // end at 3170, so one more line of 330 would not fit without enlarging both.
    gf.forma(QStringLiteral("caja_pie"), 0, 150, ancho_util, 3250, gris_claro, gris_linea);
    // Left edges and caption widths of the two footer columns. The values start at 150 + 3700 =
    // 3850 and 5600 + 3500 = 9100 and are 1500 wide, so the left ones end at 5350, before the
    // second column, and the right ones at 10600, inside the page.
    constexpr int x1 = 150, x2 = 5600, t1 = 3700, t2 = 3500;
    // Connections are counted as a floating-point sum, but a whole number prints without decimals:
    // 12.0 gives "12".
    dato(gf, QStringLiteral("Etiqueta_taf"), QStringLiteral("Conexiones para agua fría:"),
         QStringLiteral("lbl_taf"), x1, 300, t1,
         [](const Ambito& a) { return QVariant(QString::number(suma(a, "suma_taf"))); })
        .puntos(9.75);
    dato(gf, QStringLiteral("Etiqueta_tacs"), QStringLiteral("Conexiones para agua caliente:"),
         QStringLiteral("lbl_tacs"), x2, 300, t2,
         [](const Ambito& a) { return QVariant(QString::number(suma(a, "suma_tacs"))); })
        .puntos(9.75);
    gf.linea(QStringLiteral("lin_conexiones"), x1, 680, ancho_util - 2 * x1).color_linea =
        gris_linea;
    gf.etiqueta(QStringLiteral("Etiqueta_qt"), x1, 800, t1, 255,
                QStringLiteral("Caudal instalado montante AF+ACS (l/s):"))
        .negrita();
    gf.campo(QStringLiteral("txtsuma_qt"), x1 + t1, 790, 1500, 270, QStringLiteral("suma_qt"));
    gf.etiqueta(QStringLiteral("Etiqueta_qtaf"), x1, 1100, t1, 255,
                QStringLiteral("Caudal instalado montante AF (l/s):"))
        .negrita();
    gf.campo(QStringLiteral("txtsuma_qtaf"), x1 + t1, 1090, 1500, 270, QStringLiteral("suma_qtaf"));
    // The simultaneous flow is worked out from the riser's summed installed flow, not by adding up
    // the simultaneous flows of its rooms. The hot water line below does the same.
    dato(gf, QStringLiteral("Etiqueta_qsaf"),
         QStringLiteral("Caudal simultáneo montante AF (l/s):"), QStringLiteral("lbl_qs_af"), x2,
         1100, t2,
         [](const Ambito& a) { return QVariant(texto_caudal_simultaneo(suma(a, "suma_qtaf"))); });
    gf.etiqueta(QStringLiteral("Etiqueta_qtacs"), x1, 1400, t1, 255,
                QStringLiteral("Caudal instalado montante ACS (l/s):"))
        .negrita();
    gf.campo(QStringLiteral("txtsuma_qtacs"), x1 + t1, 1390, 1500, 270,
             QStringLiteral("suma_qtacs"));
    dato(gf, QStringLiteral("Etiqueta_qsacs"),
         QStringLiteral("Caudal simultáneo montante ACS (l/s):"), QStringLiteral("lbl_qs_acs"), x2,
         1400, t2,
         [](const Ambito& a) { return QVariant(texto_caudal_simultaneo(suma(a, "suma_qtacs"))); });
    gf.linea(QStringLiteral("lin_caudales"), x1, 1780, ancho_util - 2 * x1).color_linea =
        gris_linea;
    gf.etiqueta(QStringLiteral("Etiqueta_diametros"), x1, 1900, ancho_util - 2 * x1, 270,
                QStringLiteral("Diámetros máximos de tubería plástica a utilizar en esta "
                               "montante:"))
        .negrita()
        .color_texto = azul;
    // Caption name, caption, value name and the installed sum the size is chosen from. The
    // combined pipe is sized from suma_qt, the others from the cold or hot sum alone.
    const std::tuple<const char*, const char*, const char*, const char*> diametros[] = {
        {"Etiqueta_d", "Ø ACS+AF:", "lbl_d", "suma_qt"},
        {"Etiqueta_d_af", "Ø AF:", "lbl_daf", "suma_qtaf"},
        {"Etiqueta_d_acs", "Ø ACS:", "lbl_dacs", "suma_qtacs"},
    };
    y = 2250;
    for (const auto& [nombre, titulo, valor, campo] : diametros) {
        // A structured binding cannot be captured by a lambda in C++17, hence the plain copy. The
        // pointer stays valid after the loop ends because it points to a string literal.
        const char* c = campo;
        dato(gf, QString::fromLatin1(nombre), QString::fromUtf8(titulo), QString::fromLatin1(valor),
             x1 + 300, y, 1300,
             [c](const Ambito& a) { return QVariant(texto_diametro_montante(suma(a, c))); })
            .puntos(9.75);
        y += 330;
    }

    // The legend at the foot of every page.
    auto& pf = inf.pie_pagina(QStringLiteral("PageFooter"), 1725);
    pf.etiqueta(QStringLiteral("Etiqueta_leyenda"), 0, 100, 2000, 240, QStringLiteral("LEYENDA"))
        .puntos(8.25)
        .negrita();
    pf.linea(QStringLiteral("lin_leyenda"), 0, 350, ancho_util).color_linea = gris;
    // Some entries are two adjacent literals that the compiler joins into one line. A comma
    // between them would make two lines of the legend.
    const char* leyenda[] = {
        "Qt: Caudal total instalado en el cuarto húmedo.",
        "Ø Deriv. AF; Ø Deriv. ACS: Diámetros de la derivación (desde montante hasta cuarto "
        "húmedo).",
        "Equipos baños: D=Ducha; B=Bidé; I=Inodoro; L=Lavabo; Bñ=Bañera",
        "Equipos cocinas: LdB=Lavadora bitérmica; Ld=Lavadora AF; LjB=Lavavajillas bitérmico; "
        "Lj=Lavavajillas AF; F=Fregadero; Fa=Frigorífico americano.",
        "Equipos lavaderos, otros: G=Grifo aislado AF.",
    };
    y = 420;
    // The counter was left at 3 by the project captions, so it restarts for the names to run from
    // Etiqueta_leyenda1 to 5. The fifth line starts at 420 + 4 * 250 = 1420 and ends at 1650; a
    // sixth would end at 1900, beyond the section's 1725.
    i = 0;
    for (const char* l : leyenda) {
        pf.etiqueta(QStringLiteral("Etiqueta_leyenda%1").arg(++i), 0, y, ancho_util, 230,
                    QString::fromUtf8(l))
            .puntos(8.25)
            .color_texto = gris_oscuro;
        y += 250;
    }
    return inf;
}

// Works on a layout from informe_resumen_montantes, whose controls it looks up by name. An empty
// logo simply replaces the image that was empty already.
void rellenar_resumen_montantes(Informe& inf, const CabeceraMontantes& c) {
    inf.proyecto = c.num_proyecto;
    inf.control(QStringLiteral("lbl_nproyecto")).caption = c.num_proyecto;
    inf.control(QStringLiteral("lbl_referencia")).caption = c.referencia;
    inf.control(QStringLiteral("lbl_cliente")).caption = c.cliente;
    inf.seccion(QStringLiteral("PageHeader")).control(QStringLiteral("img_logocliente")).imagen =
        c.logo;
}

informes::Documento documento_resumen_montantes(const EstadoAplicacion& e) {
    const QString& cadena = e.cadena_conexion_datos;
    // The rows are read first, and a failure here is let through to the caller: without them there
    // is no report.
    const informes::DatosInforme datos =
        datos_resumen_montantes(filas_resumen_montantes(cadena, e.num_proyecto_actual));
    CabeceraMontantes c{e.num_proyecto_actual, e.referencia_proyecto, e.cliente_proyecto, {}};
    try {
        // The logo is an ornament, so a database error while reading it leaves the pixmap empty
        // and the summary is still produced. Other exceptions are not caught.
        c.logo = logo_cliente(cadena);
    } catch (const bd::ErrorBd&) {
    }
    Informe inf = informe_resumen_montantes();
    rellenar_resumen_montantes(inf, c);
    return informes::maquetar(inf, datos);
}

informes::VistaPrevia* mostrar_resumen_montantes() {
    // Only database errors turn into a message and nullptr; the caller has to check the result
    // before using the preview.
    try {
        return informes::mostrar_documento(documento_resumen_montantes(estado()));
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se ha podido leer el resumen de montantes."), err);
        return nullptr;
    }
}

}  // namespace calvidro
