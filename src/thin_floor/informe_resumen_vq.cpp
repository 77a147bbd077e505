/*
 * Builds the printed circuit summary of a thin-system project: its data tree, its page layout and
 * the values of its page header. The data comes as floors, collectors and rooms; here the
 * collectors are sorted and given their totals, which the layout then picks up by field name. The
 * header values travel separately, read into a CabeceraResumen and written over the finished
 * layout. The names used as text are therefore the link between the parts, and renaming one on a
 * single side breaks it.
 */
#include "thin_floor/informe_resumen_vq.h"

#include <algorithm>

#include "data/bd.h"
#include "plataforma/imagenes.h"
#include "reports/datos_instalador.h"
#include "reports/formato.h"
#include "summary/informe_resumen_circuitos.h"
#include "summary/tablas_resumen.h"

namespace calvidro {

using informes::Informe;
using informes::Nodo;

namespace {

const QString comilla = QStringLiteral("\"");

// Σ n_circuito × campo over the rows of a group; missing values count 0.
QVariant suma_por_circuito(const Nodo& grupo, const QString& campo) {
    // Two circuits of 80 and three of 60 give 2 × 80 + 3 × 60 = 340. A row lacking either number
    // adds nothing, and if no row has both the result is null instead of 0, so an unknown total
    // differs from a real zero.
    double s = 0;
    bool alguno = false;
    for (const Nodo& h : grupo.hijos) {
        if (!h.detalle) continue;
        const auto n = bd::numero(h.fila.valor(QStringLiteral("n_circuito")));
        const auto v = bd::numero(h.fila.valor(campo));
        if (n && v) {
            s += *n * *v;
            alguno = true;
        }
    }
    return alguno ? QVariant(s) : QVariant();
}

void sumas_por_circuito(Nodo& nodo) {
    // Walks down until it meets a group whose first child is a detail row, and stores the totals
    // in that group's own row, where the footer fields look for them. Only the first child is
    // tested, so a group must not mix rows and subgroups. An empty group is left without totals.
    if (!nodo.hijos.empty() && nodo.hijos.front().detalle) {
        nodo.fila.poner(QStringLiteral("SumaMTubo"),
                        suma_por_circuito(nodo, QStringLiteral("l_circuito")));
        nodo.fila.poner(QStringLiteral("SumaCaudal"),
                        suma_por_circuito(nodo, QStringLiteral("caudal_max_circuito")));
        return;
    }
    for (Nodo& h : nodo.hijos) sumas_por_circuito(h);
}

// One entry places both the title in the group header and the value in the detail band, each with
// its own left edge and width in twips. The field name also forms the names of both controls, so
// it must not repeat.
struct Columna {
    const char* titulo;
    int izquierda_titulo, ancho_titulo;
    const char* campo;
    int izquierda, ancho;
};

// Titles and values differ in width but share nearly the same centre: "Nº Circuitos" is centred at
// 2610 + 592 = 3202 and its value at 2895 + 330 = 3225. The last title ends at 11220, within the
// 11250 of the layout.
constexpr Columna columnas[] = {
    {"Local", 150, 720, "local", 225, 555},
    {"Denominación", 915, 1680, "denom", 795, 1950},
    {"Nº Circuitos", 2610, 1185, "n_circuito", 2895, 660},
    {"Paso(cm)", 3810, 1080, "va", 4005, 660},
    {"m² Circ.", 4905, 870, "m2_circuito", 4965, 780},
    {"L.Circ.(m)", 5775, 1020, "l_circuito", 5925, 765},
    {"W.Emitidos", 6825, 1170, "w_max_circuito", 6975, 885},
    {"l/h Circ.", 8040, 990, "caudal_max_circuito", 8145, 855},
    {"TªSup.(ºC)", 9030, 1095, "tsuperficie", 9255, 750},
    {"dp (mbar)", 10185, 1035, "dp_circuito", 10380, 615},
};

}  // namespace

informes::DatosInforme datos_resumen_vq(const QString& cadena) {
    informes::DatosInforme d = datos_resumen_circuitos(cadena);
    // Rooms come floor then room, so a floor's collectors follow their first room; the
    // pages go by collector number.
    for (Nodo& planta : d.raiz.hijos)
        std::stable_sort(planta.hijos.begin(), planta.hijos.end(),
                         [](const Nodo& a, const Nodo& b) {
                             // Sorting is done inside each floor, so the floors keep their order:
                             // collectors met as 3, 1, 2 come out as 1, 2, 3. One without a number
                             // counts as 0 and goes first, and the stable sort keeps equal ones as
                             // they came.
                             const QString c = QStringLiteral("n_colector");
                             return bd::numero(a.fila.valor(c)).value_or(0) <
                                    bd::numero(b.fila.valor(c)).value_or(0);
                         });
    sumas_por_circuito(d.raiz);
    return d;
}

Informe informe_resumen_vq() {
    Informe inf(QStringLiteral("resumen_vq"),
                QStringLiteral("Circuitos propuestos para Velquora Duzaziz"));
    // The layout spans 11250 twips from the left margin.
    inf.margen_izquierdo = 330;
    // With the left margin and the layout this makes 330 + 11250 + 326 = 11906 twips, the width of
    // an A4 sheet. Widening one of them has to be taken from another.
    inf.margen_derecho = 326;
    inf.margen_superior = inf.margen_inferior = 500;
    inf.fuente.familia = QStringLiteral("Tahoma");
    inf.fuente.puntos = 8.25;
    const QColor gris(0xC0, 0xC0, 0xC0);
    const QColor gris_claro(0xEE, 0xEE, 0xEE);

    auto& ph = inf.encabezado_pagina(QStringLiteral("PageHeader"), 3105);
    // No picture is given here because the client's logo is read with the header values. It is
    // stretched to this box whatever its own size.
    ph.imagen(QStringLiteral("img_logocliente"), 225, 0, 2250, 900).ajuste_imagen =
        informes::AjusteImagen::estirar;
    ph.imagen(QStringLiteral("Image2"), 8970, 0, 2280, 990,
              cargar_imagen(QStringLiteral("logozorv2.jpg")));
    ph.etiqueta(QStringLiteral("Etiqueta_titulo"), 3075, 150, 5115, 810,
                QStringLiteral("Circuitos propuestos para Velquora Duzaziz"))
        .puntos(14)
        .negrita()
        .centrado();
    // Each entry becomes a title cell and an empty value cell on the same line. The last line ends
    // at 2625 + 240 = 2865, inside the band's 3105.
    const struct {
        const char* etiqueta;
        const char* titulo;
        const char* valor;
        int arriba;
    } filas[] = {
        {"Etiqueta_nproyecto", "Nº de Proyecto", "lbl_nproyecto", 1260},
        {"Etiqueta_referencia", "Referencia", "lbl_referencia", 1590},
        {"Etiqueta_cliente", "Cliente", "lbl_cliente", 1935},
        {"Etiqueta_situacion", "Datos Climáticos", "lbl_situacion", 2280},
        {"Etiqueta_texterior", "Temp. Exterior", "lbl_texterior", 2625},
    };
    for (const auto& f : filas) {
        ph.etiqueta(QString::fromUtf8(f.etiqueta), 225, f.arriba, 2325, 240,
                    QString::fromUtf8(f.titulo))
            .celda_titulo();
        // The left alignment is set after celda_valor so that it prevails over the one of the cell
        // style.
        ph.etiqueta(QString::fromUtf8(f.valor), 2550, f.arriba, 5805, 240, {})
            .celda_valor()
            .alineacion = informes::Alineacion::izquierda;
    }
    ph.etiqueta(QStringLiteral("Etiqueta_totalcolectores"), 8970, 1260, 2280, 240,
                QStringLiteral("Total colectores"))
        .celda_titulo();
    ph.etiqueta(QStringLiteral("lbl_totalcolectores"), 8970, 1590, 2280, 240, {})
        .celda_valor()
        .negrita();
    ph.etiqueta(QStringLiteral("Etiqueta_totalcaudal"), 8970, 2280, 2280, 240,
                QStringLiteral("l/h total instalación"))
        .celda_titulo();
    ph.etiqueta(QStringLiteral("lbl_totalcaudal"), 8970, 2625, 2280, 240, {})
        .celda_valor()
        .negrita();

    // The floor level prints nothing, but it has to exist, with its footer below, for the bands to
    // nest as the data does: floor, collector, room.
    inf.encabezado_grupo(QStringLiteral("Plantas_Header"), 0);

    auto& gh = inf.encabezado_grupo(QStringLiteral("Circuitos_Grouping_Header"), 1695);
    gh.forma(QStringLiteral("Forma_colector"), 225, 90, 11025, 450, gris, gris);
    // Both helpers return a pointer so that a caller can go on styling the control. They fix the
    // top at 135 and the height at 360, which keeps the whole line inside the grey shape from 90
    // to 540.
    auto rotulo = [&](const char* nombre, int izquierda, int ancho, const char* texto) {
        return &gh.etiqueta(QString::fromUtf8(nombre), izquierda, 135, ancho, 360,
                            QString::fromUtf8(texto))
                    .puntos(11)
                    .negrita();
    };
    auto campo = [&](const char* nombre, int izquierda, int ancho, const char* c) {
        return &gh.campo(QString::fromUtf8(nombre), izquierda, 135, ancho, 360,
                         QString::fromUtf8(c))
                    .puntos(11)
                    .negrita();
    };
    rotulo("Etiqueta_planta", 585, 1080, "Planta:");
    campo("txtplanta", 1665, 495, "planta");
    rotulo("Etiqueta_colector", 2355, 1845, "Colector Nº:")->a_la_derecha();
    campo("txtn_colector", 4215, 690, "n_colector");
    rotulo("Etiqueta_timpulsion", 7110, 2640, "Temp. Impulsión:")->a_la_derecha();
    // Right-aligned, the number ends at 9780 + 495 = 10275, just before the unit that starts at
    // 10320.
    campo("txttemp_impulsion", 9780, 495, "temp_impulsion")->a_la_derecha();
    rotulo("Etiqueta_gc", 10320, 405, "ºC");
    // A fixed text, the same for every collector, which does not follow the project's data.
    gh.etiqueta(QStringLiteral("lbl_tipotubo"), 225, 705, 11025, 330,
                QStringLiteral("TUBO 11 x 1,3 mm Zorv Velquora S5"))
        .puntos(9)
        .negrita()
        .cursiva();
    // The strip ends at 1260 + 375 = 1635, which leaves 60 twips before the first room.
    gh.forma(QStringLiteral("Forma_columnas"), 150, 1260, 11100, 375, gris_claro, gris);
    for (const Columna& c : columnas)
        gh.etiqueta(QStringLiteral("Etiqueta_") + QString::fromUtf8(c.campo), c.izquierda_titulo,
                    1305, c.ancho_titulo, 270, QString::fromUtf8(c.titulo))
            .puntos(7.5)
            .negrita()
            .centrado();

    auto& det = inf.detalle(QStringLiteral("Circuitos_Detail"), 285);
    for (const Columna& c : columnas) {
        auto& f = det.campo(QStringLiteral("txt") + QString::fromUtf8(c.campo), c.izquierda, 0,
                            c.ancho, 240, QString::fromUtf8(c.campo));
        // The names are compared as QLatin1String because == between two char pointers would
        // compare addresses, not text.
        if (QLatin1String(c.campo) == QLatin1String("denom"))
            f.creciente();  // a long name wraps rather than being cut
        else
            f.centrado();
    }

    auto& gf = inf.pie_grupo(QStringLiteral("Circuitos_Grouping_Footer"), 765);
    // The break after the footer starts each collector on a new page, which is why the order given
    // by datos_resumen_vq decides the order of the pages.
    gf.salto = informes::Salto::despues;
    gf.etiqueta(QStringLiteral("Etiqueta_SumaLitros"), 225, 30, 3375, 270,
                QStringLiteral("Capacidad de los tubos instalados (l.):"))
        .negrita();
    // SumaLitros and MaxDP are not worked out by sumas_por_circuito; they are expected in the
    // collector's row as datos_resumen_circuitos delivers it.
    gf.campo(QStringLiteral("txtSumaLitros"), 3600, 30, 990, 240, QStringLiteral("SumaLitros"))
        .negrita();
    // Lined up with the values of their columns above.
    gf.campo(QStringLiteral("txtSumaMTubo"), 6360, 195, 975, 240, QStringLiteral("SumaMTubo"))
        .negrita();
    gf.campo(QStringLiteral("txtSumaCaudal"), 7740, 150, 1050, 240, QStringLiteral("SumaCaudal"))
        .negrita()
        .a_la_derecha();
    gf.etiqueta(QStringLiteral("Etiqueta_MaxDP"), 225, 330, 3975, 270,
                QStringLiteral("Máxima pérdida de carga del colector (mbar):"))
        .negrita();
    gf.campo(QStringLiteral("txtMaxDP"), 4200, 340, 930, 240, QStringLiteral("MaxDP")).negrita();
    gf.linea(QStringLiteral("lin_colector"), 225, 700, 11025).grosor = 30;

    inf.pie_grupo(QStringLiteral("Plantas_Footer"), 0);

    // The three lines of the legend end at 765 + 240 = 1005, so a further line would need a taller
    // band than 1050.
    auto& pf = inf.pie_pagina(QStringLiteral("PageFooter"), 1050);
    pf.etiqueta(QStringLiteral("Etiqueta_leyenda"), 225, 0, 2670, 270, QStringLiteral("LEYENDA"))
        .negrita();
    pf.linea(QStringLiteral("lin_leyenda"), 225, 255, 11025).color_linea = gris;
    const QString leyenda1 =
        QStringList{QStringLiteral("En los locales que aparecen con un"),
                    comilla + QStringLiteral("0") + comilla, QStringLiteral("en la columna"),
                    comilla + QStringLiteral("Nº Circuitos") + comilla,
                    QStringLiteral("no se realizarán circuito. Se anulan por paso de tubos.")}
            .join(QLatin1Char(' '));
    const QString leyenda3 =
        QStringList{QStringLiteral("La columna"), comilla + QStringLiteral("W. Emitidos") + comilla,
                    QStringLiteral("indica la potencia que emiten todos los circuitos (Nº "
                                   "Crcuitos) de ese local.")}
            .join(QLatin1Char(' '));
    pf.etiqueta(QStringLiteral("Etiqueta_leyenda1"), 225, 285, 10875, 225, leyenda1).puntos(7.5);
    pf.etiqueta(QStringLiteral("Etiqueta_leyenda2"), 225, 525, 10230, 225,
                QStringLiteral("TªSup.: Temperatura superficial del pavimento. (Máximo 29ºC, "
                               "excepto en baños y zonas perimetrales: 33ºC)"))
        .puntos(7.5);
    pf.etiqueta(QStringLiteral("Etiqueta_leyenda3"), 225, 765, 9270, 240, leyenda3).puntos(7.5);
    return inf;
}

CabeceraResumen leer_cabecera_resumen_vq(const EstadoAplicacion& e) {
    const QString& cadena = e.cadena_conexion_datos;
    // The project's own data is copied from the application state and the rest is read from the
    // database. A database error in the outdoor temperature, the collector count or the flow
    // reaches the caller; only the logo may fail quietly.
    CabeceraResumen c;
    c.num_proyecto = e.num_proyecto_actual;
    c.referencia = e.referencia_proyecto;
    c.cliente = e.cliente_proyecto;
    c.ciudad = e.ciudad_proyecto;
    c.texterior = temperatura_exterior_resumen(cadena, e.ciudad_proyecto);
    c.totalcolectores = QString::number(contar_colectores_de_catalogo(cadena));
    // The same product as SumaCaudal, but over every room in the table instead of one collector.
    // SQL leaves out rows where a factor is null and gives null for an empty table, which is
    // printed as 0.
    const auto caudal = bd::numero(
        bd::valor(cadena, QStringLiteral("select sum(n_circuito * caudal_max_circuito) from "
                                         "Temporal_DatosSR_Local")));
    c.totalcaudal = informes::formatear(caudal.value_or(0));
    // The summary prints without the installer's logo rather than not at all.
    try {
        c.logo = logo_cliente(cadena);
    } catch (const bd::ErrorBd&) {
    }
    return c;
}

void rellenar_resumen_vq(Informe& inf, const CabeceraResumen& c) {
    // The header is filled by the routine shared with the other circuit summary, so inf must
    // already have the layout of informe_resumen_vq, with its header controls under the names that
    // routine expects.
    rellenar_cabecera_resumen(inf, c);
}

}  // namespace calvidro
