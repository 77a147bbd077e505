/*
 * Prints the circuit summary in three separate jobs: laying out the report, building its data tree
 * and filling its captions. They are joined only by control and field names, so a name changed in
 * one must be changed in the others. The layout leaves the project labels empty, and the filling
 * step finds them by name afterwards, which is why it needs a report already laid out. The outside
 * temperature, the logo and the common captions are separate functions so that other summaries can
 * use them.
 */
#include "summary/informe_resumen_circuitos.h"

#include "data/bd.h"
#include "plataforma/imagenes.h"
#include "reports/formato.h"
#include "summary/tablas_resumen.h"
#include "summary/union_circuitos.h"

namespace calvidro {

using informes::Agregado;
using informes::Informe;
using informes::Operacion;

// Floors and circuits are read by separate queries; the circuits are then grouped in memory and
// each group is hung from the floor with the same planta.
informes::DatosInforme datos_resumen_circuitos(const QString& cadena) {
    const auto plantas = informes::filas_de(
        bd::filas(cadena, QStringLiteral("select * from Temporal_Plantas order by planta")));
    // An annulled circuit is listed, but no pipe is laid for it: the totals leave it out.
    const auto circuitos = informes::filas_de(bd::filas(
        cadena,
        QStringLiteral("select *, case when %1 then caudal_max_circuito else 0 end as "
                       "caudal_instalado, case when %1 then litros else 0 end as "
                       "litros_instalados, case when %1 then l_circuito else 0 end as "
                       "l_instalada, case when %1 then dp_circuito else 0 end as dp_instalado "
                       "from Temporal_DatosSR_Local order by orden")
            .arg(condicion_circuito_contado())));
    // The totals use the CASE columns, which are 0 for a circuit that does not count, while the
    // detail prints the stored ones. With circuits of 80 and 60 m, the second not counted, both
    // lengths are listed but SumaMTubo is 80. Nsalidas is different: it adds the stored anulado
    // values of the rows and does not apply the condition.
    const std::vector<Agregado> sumas = {
        {QStringLiteral("SumaCaudal"), Operacion::suma, QStringLiteral("caudal_instalado")},
        {QStringLiteral("SumaLitros"), Operacion::suma, QStringLiteral("litros_instalados")},
        {QStringLiteral("SumaMTubo"), Operacion::suma, QStringLiteral("l_instalada")},
        {QStringLiteral("MaxDP"), Operacion::maximo, QStringLiteral("dp_instalado")},
        {QStringLiteral("Nsalidas"), Operacion::suma, QStringLiteral("anulado")},
    };
    // The supply temperature is part of the key, so a collector with circuits at two temperatures
    // gives two groups, each with its own header and totals.
    const auto colectores = informes::agrupar(
        circuitos,
        {QStringLiteral("planta"), QStringLiteral("n_colector"), QStringLiteral("temp_impulsion")},
        sumas);
    informes::DatosInforme d;
    d.raiz.hijos = informes::relacionar(plantas, colectores, QStringLiteral("planta"),
                                        QStringLiteral("planta"));
    return d;
}

namespace {

// One column of the detail: control name, caption, data field, then left edge and width in twips.
// The caption loop and the detail loop both read it, which keeps each heading over its values.
// Each left edge is the previous one plus its width (200 + 850 = 1050), so widening a column means
// moving those after it; the last ends at 10600.
struct Columna {
    const char* nombre;
    const char* titulo;
    const char* campo;
    int izquierda;
    int ancho;
};

// The detail's columns, left to right; the first, without caption, marks annulled circuits.
constexpr Columna columnas[] = {
    {"txtanular_unir", "", "anular_unir", 0, 200},
    {"txtn_circuito", "Nº Circuito", "n_circuito", 200, 850},
    {"txtdenom", "Denominación", "denom", 1050, 1950},
    {"txtlocal", "Local", "local", 3000, 700},
    {"txtva", "Paso (cm)", "va", 3700, 850},
    {"txtm2_circuito", "m² Circ.", "m2_circuito", 4550, 850},
    {"txtl_circuito", "Long.Circ.(m)", "l_circuito", 5400, 1150},
    {"txtw_max_circuito", "W.Emitidos", "w_max_circuito", 6550, 1050},
    {"txtcaudal_max_circuito", "l/h", "caudal_max_circuito", 7600, 900},
    {"txttsuperficie", "TªSup.(ºC)", "tsuperficie", 8500, 1100},
    {"txtdp_circuito", "dp (mbar)", "dp_circuito", 9600, 1000},
};

// Adds a caption cell and, touching it, an empty value cell; the pair spans 0 to 6200. The
// argument valor is the name of the value's control, not its text, which is filled in later by
// that name.
void par(informes::Seccion& s, const QString& nombre_titulo, const QString& titulo,
         const QString& valor, int arriba) {
    s.etiqueta(nombre_titulo, 0, arriba, 1900, 300, titulo).celda_titulo();
    s.etiqueta(valor, 1900, arriba, 4300, 300, {}).celda_valor();
}

}  // namespace

// The layout calls this while placing controls, so margins changed afterwards would not move what
// is already placed. A page 11900 wide with margins of 500 gives 10900.
int ancho_imprimible(const Informe& inf) {
    return inf.tamano_pagina().width() - inf.margen_izquierdo - inf.margen_derecho;
}

// The left edge is worked out from the right: in a printable width of 10900 the logo starts at
// 8650 and ends flush at 10900.
void logo_fabricante_resumen(const Informe& inf, informes::Seccion& s) {
    s.imagen(QStringLiteral("Image2"), ancho_imprimible(inf) - 2250, 0, 2250, 960,
             cargar_imagen(QStringLiteral("logozorv2.jpg")));
}

// Sections are declared from the outside in, then the group footers from the inside out. The floor
// and collector groups follow the two levels of the tree made by datos_resumen_circuitos, and the
// aggregates are printed through fields bearing their names.
Informe informe_resumen_circuitos() {
    Informe inf(QStringLiteral("resumen_circuitos"), QStringLiteral("Circuitos Suelo Radiante"));
    inf.fuente.familia = QStringLiteral("Tahoma");
    inf.fuente.puntos = 8.25;
    const QColor gris(0xC0, 0xC0, 0xC0);
    const QColor gris_claro(0xEE, 0xEE, 0xEE);
    const int ancho = ancho_imprimible(inf);

    auto& ph = inf.encabezado_pagina(QStringLiteral("PageHeader"), 3000);
    ph.imagen(QStringLiteral("img_logocliente"), 0, 0, 2250, 900);
    logo_fabricante_resumen(inf, ph);
    // Starting at 2400 and 4800 narrower than the page, the title keeps 2400 free on each side,
    // enough for the two logos of 2250.
    ph.etiqueta(QStringLiteral("Etiqueta_titulo"), 2400, 150, ancho - 4800, 700,
                QStringLiteral("Circuitos propuestos para calefacción por suelo radiante"))
        .puntos(13)
        .negrita()
        .centrado();
    // The rows are 330 apart and 300 high, leaving a gap of 30. The last ends at 2470 + 300 =
    // 2770, level with the totals on the right (2300 + 470) and within the section's 3000.
    par(ph, QStringLiteral("Etiqueta_nproyecto"), QStringLiteral("Nº de Proyecto"),
        QStringLiteral("lbl_nproyecto"), 1150);
    par(ph, QStringLiteral("Etiqueta_referencia"), QStringLiteral("Referencia"),
        QStringLiteral("lbl_referencia"), 1480);
    par(ph, QStringLiteral("Etiqueta_cliente"), QStringLiteral("Cliente"),
        QStringLiteral("lbl_cliente"), 1810);
    par(ph, QStringLiteral("Etiqueta_situacion"), QStringLiteral("Datos Climáticos"),
        QStringLiteral("lbl_situacion"), 2140);
    par(ph, QStringLiteral("Etiqueta_texterior"), QStringLiteral("Temp. Exterior"),
        QStringLiteral("lbl_texterior"), 2470);
    const int derecha = ancho - 3000;
    ph.etiqueta(QStringLiteral("Etiqueta_totalcolectores"), derecha, 1150, 3000, 300,
                QStringLiteral("Total colectores"))
        .celda_titulo();
    ph.etiqueta(QStringLiteral("lbl_totalcolectores"), derecha, 1450, 3000, 400, {})
        .celda_valor()
        .puntos(10)
        .negrita();
    ph.etiqueta(QStringLiteral("Etiqueta_totalcaudal"), derecha, 2000, 3000, 300,
                QStringLiteral("l/h total instalación"))
        .celda_titulo();
    ph.etiqueta(QStringLiteral("lbl_totalcaudal"), derecha, 2300, 3000, 470, {})
        .celda_valor()
        .puntos(10)
        .negrita();

    // Has no height or controls, but gives the report the floor level that the data has above the
    // collectors.
    inf.encabezado_grupo(QStringLiteral("Plantas_Header"), 0);

    auto& gh = inf.encabezado_grupo(QStringLiteral("Circuitos_Grouping_Header"), 1180);
    gh.forma(QStringLiteral("Forma_colector"), 0, 60, ancho, 300, gris, gris);
    gh.etiqueta(QStringLiteral("Etiqueta_planta"), 120, 90, 700, 240, QStringLiteral("Planta:"))
        .negrita();
    gh.campo(QStringLiteral("txtplanta"), 820, 90, 700, 240, QStringLiteral("planta")).negrita();
    gh.etiqueta(QStringLiteral("Etiqueta_colector"), 1700, 90, 1200, 240,
                QStringLiteral("Colector Nº:"))
        .negrita();
    gh.campo(QStringLiteral("txtn_colector"), 2900, 90, 600, 240, QStringLiteral("n_colector"))
        .negrita();
    gh.etiqueta(QStringLiteral("Etiqueta_par1"), 3550, 90, 150, 240, QStringLiteral("("));
    gh.campo(QStringLiteral("txtNsalidas"), 3700, 90, 450, 240, QStringLiteral("Nsalidas"))
        .centrado();
    gh.etiqueta(QStringLiteral("Etiqueta_salidas"), 4150, 90, 1100, 240,
                QStringLiteral("Salidas )"));
    gh.etiqueta(QStringLiteral("Etiqueta_timpulsion"), 6200, 90, 1800, 240,
                QStringLiteral("Temp. Impulsión:"))
        .negrita();
    gh.campo(QStringLiteral("txttemp_impulsion"), 8000, 90, 600, 240,
             QStringLiteral("temp_impulsion"))
        .negrita()
        .a_la_derecha();
    gh.etiqueta(QStringLiteral("Etiqueta_gc"), 8620, 90, 500, 240, QStringLiteral("ºC")).negrita();
    // These two labels belong to this summary alone: rellenar_resumen_circuitos fills them, not
    // the shared caption function.
    gh.etiqueta(QStringLiteral("lbl_tipotubo"), 120, 420, ancho / 2 - 240, 255, {}).cursiva();
    gh.etiqueta(QStringLiteral("lbl_tipoplaca"), ancho / 2, 420, ancho / 2 - 120, 255, {})
        .cursiva();
    gh.forma(QStringLiteral("Forma_columnas"), 0, 730, ancho, 420, gris_claro, gris);
    for (const Columna& c : columnas) {
        // Tests the first character, so a column without caption needs an empty string; a null
        // pointer would be dereferenced here.
        if (!*c.titulo) continue;
        gh.etiqueta(QStringLiteral("Etiqueta_") + QString::fromUtf8(c.campo), c.izquierda, 780,
                    c.ancho, 330, QString::fromUtf8(c.titulo))
            .puntos(7.5)
            .negrita()
            .centrado();
    }

    auto& det = inf.detalle(QStringLiteral("Circuitos_Detail"), 285);
    for (const Columna& c : columnas) {
        auto& f = det.campo(QString::fromUtf8(c.nombre), c.izquierda, 20, c.ancho, 250,
                            QString::fromUtf8(c.campo));
        // The same test as in the header: the captioned columns are centred under their headings,
        // and the mark is pushed right, next to the circuit number.
        if (*c.titulo)
            f.centrado();
        else
            f.a_la_derecha();
    }
    det.linea(QStringLiteral("lin_detalle"), 0, 280, ancho).color_linea = gris_claro;

    auto& gf = inf.pie_grupo(QStringLiteral("Circuitos_Grouping_Footer"), 1500);
    // Breaks the page after each collector's totals, so the next collector starts on a new one.
    gf.salto = informes::Salto::despues;
    // Each campo must match an aggregate named in datos_resumen_circuitos. An empty formato gives
    // no explicit format; only the litres ask for two decimals.
    const struct {
        const char* nombre;
        const char* titulo;
        const char* campo;
        const char* formato;
        int arriba;
    } totales[] = {
        {"txtSumaMTubo", "Longitud de los tubos instalados (m.):", "SumaMTubo", "", 120},
        {"txtSumaLitros", "Capacidad de los tubos instalados (l.):", "SumaLitros", "0,00", 420},
        {"txtSumaCaudal", "Caudal total del colector (l/h):", "SumaCaudal", "", 720},
        {"txtMaxDP", "Máxima pérdida de carga del colector (mbar):", "MaxDP", "", 1020},
    };
    for (const auto& t : totales) {
        gf.etiqueta(QStringLiteral("Etiqueta_") + QString::fromUtf8(t.campo), 2500, t.arriba, 4500,
                    255, QString::fromUtf8(t.titulo))
            .a_la_derecha();
        gf.campo(QString::fromUtf8(t.nombre), 7100, t.arriba, 1300, 255, QString::fromUtf8(t.campo),
                 QString::fromUtf8(t.formato))
            .negrita()
            .a_la_derecha();
    }
    gf.linea(QStringLiteral("lin_colector"), 0, 1380, ancho).grosor = 30;

    inf.pie_grupo(QStringLiteral("Plantas_Footer"), 0);

    auto& pf = inf.pie_pagina(QStringLiteral("PageFooter"), 1700);
    pf.etiqueta(QStringLiteral("Etiqueta_leyenda"), 0, 60, 2000, 255, QStringLiteral("LEYENDA"))
        .negrita();
    pf.linea(QStringLiteral("lin_leyenda"), 0, 330, ancho).color_linea = gris;
    // The footer's height is fixed at 1700 while the lines are placed by the loop. Five lines from
    // 390, 255 apart, put the last at 1410, ending at 1650; a sixth would end at 1905 and need a
    // taller footer.
    const char* leyenda[] = {
        "* Circuito anulado por paso de tubos",
        "La columna \"m² Circ\" indica la superficie que abarcará el circuito de suelo radiante "
        "descontando los m² amueblados (si se han definido)",
        "TªSup.: Temperatura superficial del pavimento. (Máximo 29ºC, excepto en baños y zonas "
        "perimetrales: 33ºC)",
        "dp: Pérdida de carga del circuito (mbar)",
        "En circuitos que unen 2 locales, la columna Paso(cm) indica las interdistancias que "
        "tendrá el circuito en cada local.",
    };
    int arriba = 390;
    int i = 1;
    for (const char* l : leyenda) {
        pf.etiqueta(QStringLiteral("Etiqueta_leyenda%1").arg(i++), 0, arriba, ancho, 240,
                    QString::fromUtf8(l))
            .puntos(7);
        arriba += 255;
    }
    return inf;
}

// The test is on whether a number was found, not on its value, so 0 degrees is still printed.
// Without one the result is empty instead of a lone unit.
QString temperatura_exterior_resumen(const QString& cadena, const QString& ciudad) {
    const auto t = bd::numero(bd::valor(
        cadena, QStringLiteral("select temp_invierno from DatosClimatologicos where ciudad = ?"),
        {ciudad}));
    return t ? informes::formatear(*t) + QStringLiteral("ºC") : QString();
}

CabeceraResumen leer_cabecera_resumen(const QString& cadena, const QString& num_proyecto,
                                      const QString& referencia, const QString& cliente,
                                      const QString& ciudad, const QString& tubo,
                                      const QString& placa) {
    // Filled by position, in the order CabeceraResumen declares its members. Most are strings, so
    // reordering the struct would still compile and put texts under the wrong captions. The last
    // four start empty; the logo is still empty on return and is the caller's to set.
    CabeceraResumen c{num_proyecto, referencia, cliente, ciudad, tubo, placa, {}, {}, {}, {}};
    c.texterior = temperatura_exterior_resumen(cadena, ciudad);
    c.totalcolectores = QString::number(contar_colectores_de_catalogo(cadena));
    // Uses the same condition and column as the collectors' SumaCaudal, so the installation's
    // total agrees with theirs. SUM over no rows is NULL in SQL, hence the fallback to 0 below.
    const auto caudal = bd::numero(bd::valor(
        cadena, QStringLiteral("select sum(caudal_max_circuito) from Temporal_DatosSR_Local "
                               "where %1")
                    .arg(condicion_circuito_contado())));
    c.totalcaudal = informes::formatear(caudal.value_or(0));
    return c;
}

// Any report passed here needs controls with all these names, whatever else its layout holds. The
// city goes under the climate data caption, lbl_situacion.
void rellenar_cabecera_resumen(Informe& inf, const CabeceraResumen& c) {
    inf.proyecto = c.num_proyecto;
    inf.control(QStringLiteral("lbl_nproyecto")).caption = c.num_proyecto;
    inf.control(QStringLiteral("lbl_referencia")).caption = c.referencia;
    inf.control(QStringLiteral("lbl_cliente")).caption = c.cliente;
    inf.control(QStringLiteral("lbl_situacion")).caption = c.ciudad;
    inf.control(QStringLiteral("lbl_texterior")).caption = c.texterior;
    inf.control(QStringLiteral("lbl_totalcolectores")).caption = c.totalcolectores;
    inf.control(QStringLiteral("lbl_totalcaudal")).caption = c.totalcaudal;
    inf.control(QStringLiteral("img_logocliente")).imagen = c.logo;
}

void rellenar_resumen_circuitos(Informe& inf, const CabeceraResumen& c) {
    rellenar_cabecera_resumen(inf, c);
    inf.control(QStringLiteral("lbl_tipotubo")).caption = c.tubo;
    inf.control(QStringLiteral("lbl_tipoplaca")).caption = c.placa;
}

}  // namespace calvidro
