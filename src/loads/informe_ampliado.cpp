/*
 * Builds the one-page-per-room heat-load report: a fixed layout is made first, then its page
 * header is filled from the open project, and the room rows come from Temporal. Layout and data
 * meet only through names: a detail field prints the row column it is bound to, and header labels
 * are looked up by control name when they are filled. The block helpers place controls on shared
 * column positions so that the wall, ceiling, floor and glazing tables line up. Showing the report
 * first checks the project, then the validity of the loads, and prepares the data only after both.
 */
#include "loads/informe_ampliado.h"

#include "data/aviso_error.h"
#include "data/bd.h"
#include "loads/aviso_proyecto.h"
#include "loads/entrada_informe_ampliado.h"
#include "loads/informe_cargas.h"
#include "loads/temporal.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/numeros.h"
#include "reports/datos_instalador.h"
#include "reports/formato.h"
#include "reports/vista_previa.h"

namespace calvidro {

using informes::Alineacion;
using informes::Control;
using informes::Informe;
using informes::Seccion;

namespace {

// Height of one table line, in twips. The closest rows set below are 240 apart (2130 and 2370, for
// instance), so a taller cell would run into the next row.
constexpr int alto_celda = 240;
constexpr double letra = 9.75;

QString num(int n) {
    return QString::number(n);
}

// A caption cell of the page header or the room block.
Control& titulo(Seccion& s, const QString& nombre, const QString& texto, int x, int y, int w,
                int h = alto_celda) {
    // The size is set here on the returned control, so a caller can still override it by chaining
    // another puntos, as the room total does with 11.25.
    return s.etiqueta(nombre, x, y, w, h, texto).celda_titulo().puntos(letra);
}

// A block's frame and its centred underlined title.
void bloque(Seccion& s, const QString& nombre, const QString& texto, int arriba_marco,
            int alto_marco, int arriba_titulo) {
    // Frame and title take their control names from the same nombre, as marco_laterales and
    // Etiqueta_laterales, so each block needs a nombre of its own. Both span 465 to 10465, which
    // centres the title over the frame. The title's top is passed apart from the frame's because
    // some blocks start it 15 higher.
    s.forma(QStringLiteral("marco_") + nombre, 465, arriba_marco, 10000, alto_marco, {}, Qt::black);
    s.etiqueta(QStringLiteral("Etiqueta_") + nombre, 465, arriba_titulo, 10000, 300, texto)
        .puntos(11.25)
        .negrita()
        .subrayado()
        .centrado();
}

// One column heading: its text as UTF-8 bytes, since several carry accents or signs such as "³",
// then its left edge and width in twips.
struct Columna {
    const char* cabecera;
    int izquierda, ancho;
};

// Headings are named by block and position counted from 1, so "Pérdidas (W)" is Cab_laterales6
// among the walls but Cab_superiorinferior5 in the next block, which has no supplement column.
// Inserting a column renames those after it.
void cabeceras(Seccion& s, const QString& bloque_, int arriba, std::initializer_list<Columna> cs) {
    int i = 0;
    for (const Columna& c : cs)
        s.etiqueta(QStringLiteral("Cab_") + bloque_ + num(++i), c.izquierda, arriba, c.ancho, 255,
                   QString::fromUtf8(c.cabecera))
            .puntos(letra)
            .negrita()
            .centrado();
}

// A centred table value. The field prints the row's column called campo, so campo has to be a
// column of the rows from locales_de_temporal. An empty formato is handed on as it is, and the
// control is returned for further settings.
Control& dato(Seccion& s, const QString& nombre, int x, int y, int w, const QString& campo,
              const QString& formato = {}) {
    return s.campo(nombre, x, y, w, alto_celda, campo, formato).puntos(letra).centrado();
}

// "Muro " right-aligned and the orientation after it, so that the row reads "Muro N".
void muro_de(Seccion& s, const QString& nombre, int y, const QString& orientacion) {
    // The caption ends at 1485 and the orientation begins at 1545. With the first flushed right
    // and the second left at its default, the two read as one phrase despite being separate
    // controls.
    s.etiqueta(QStringLiteral("Etiqueta_") + nombre, 465, y, 1020, alto_celda,
               QStringLiteral("Muro "))
        .puntos(letra)
        .negrita()
        .a_la_derecha();
    s.campo(QStringLiteral("txt_") + nombre, 1545, y, 600, alto_celda, orientacion)
        .puntos(letra)
        .negrita();
}

// Columns of the rows of walls, ceiling, floor and glazing.
constexpr int x_tipo = 1860, w_tipo = 3330;
// Each column starts where the previous one ends: 1860 + 3330 = 5190 and 5190 + 1200 = 6390. After
// k there is a gap of 120 before the supplement at 7410, and the losses end at 8610 + 1680 =
// 10290, inside the block frames that end at 10465. A change of one width has to be carried
// through the columns to its right.
constexpr int x_sup = 5190, w_sup = 1200;
constexpr int x_k = 6390, w_k = 900;
constexpr int x_suplem = 7410, w_suplem = 1200;
constexpr int x_w = 8610, w_w = 1680;

}  // namespace

// Creates the sections from top to bottom and returns the report by value, with no project data in
// it. The control names chosen here are the ones rellenar_cargasampliado asks for, so renaming a
// header label or the customer logo means changing both functions.
Informe informe_cargasampliado() {
    Informe inf(QStringLiteral("cargasampliado"),
                QStringLiteral("Cálculo de Pérdidas Energéticas (Ampliado)"));
    inf.fuente.familia = QStringLiteral("Tahoma");
    inf.fuente.puntos = letra;

    inf.encabezado_informe(QStringLiteral("ReportHeader"), 0);

    auto& ph = inf.encabezado_pagina(QStringLiteral("Sección2"), 3045);
    // Placed without a picture; rellenar_cargasampliado assigns the installer's logo to it by this
    // name. The other image gets its picture at once, since it is the same for every project.
    ph.imagen(QStringLiteral("img_logocliente"), 225, 0, 2250, 900);
    ph.etiqueta(QStringLiteral("Etiqueta1"), 2850, 150, 5115, 810,
                QStringLiteral("Cálculo de cargas térmicas para calefacción por suelo radiante"))
        .puntos(15.75)
        .negrita()
        .centrado();
    ph.imagen(QStringLiteral("Image1"), 8490, 0, 2280, 990,
              cargar_imagen(QStringLiteral("logozorv2.jpg")));
    // These three arrays run in parallel: position i gives the top, the caption and the value
    // label of one header line. A new line needs an entry in each and a higher loop limit, and
    // must still fit in the section height of 3045; the last one now ends at 2625 + 240 = 2865.
    const int tops[] = {1260, 1590, 1935, 2280, 2625};
    const char* titulos[] = {"Nº de Proyecto", "Referencia", "Cliente", "Datos Climáticos",
                             "Temp. Exterior"};
    const char* valores[] = {"lbl_nproyecto", "lbl_referencia", "lbl_cliente", "lbl_situacion",
                             "lbl_texterior"};
    for (int i = 0; i < 5; ++i) {
        titulo(ph, QStringLiteral("Etiqueta_cab") + num(i + 1), QString::fromUtf8(titulos[i]), 225,
               tops[i], 2340);
        // The value label starts empty and is found again by its name from valores. Those names
        // are plain ASCII, so Latin-1 decoding is enough, while the captions contain "º" and "á"
        // and must be decoded as UTF-8.
        ph.etiqueta(QString::fromLatin1(valores[i]), 2550, tops[i], 5805, alto_celda, {})
            .celda_valor()
            .puntos(letra);
    }
    // A long project number may take more lines than its single cell gives it.
    ph.control(QStringLiteral("lbl_nproyecto")).creciente();
    titulo(ph, QStringLiteral("Etiqueta_superficietotal"), QStringLiteral("Total Sup. (m²)"), 8925,
           1260, 1845);
    ph.etiqueta(QStringLiteral("lbl_superficietotal"), 8925, 1590, 1845, alto_celda, {})
        .celda_valor()
        .puntos(letra);
    titulo(ph, QStringLiteral("Etiqueta_wtotal"), QStringLiteral("Total W."), 8925, 2280, 1845);
    ph.etiqueta(QStringLiteral("lbl_wtotal"), 8925, 2625, 1845, alto_celda, {})
        .celda_valor()
        .puntos(letra);

    // One room per page.
    auto& d = inf.detalle(QStringLiteral("Detalle"), 8790);
    d.salto = informes::Salto::despues;
    titulo(d, QStringLiteral("Etiqueta_planta"), QStringLiteral("Planta"), 4170, 360, 705);
    d.campo(QStringLiteral("txt_planta"), 4860, 360, 480, alto_celda, QStringLiteral("planta"))
        .celda_valor()
        .negrita();
    titulo(d, QStringLiteral("Etiqueta_local"), QStringLiteral("Local"), 5580, 360, 570);
    d.campo(QStringLiteral("txt_local"), 6135, 360, 510, alto_celda, QStringLiteral("local"))
        .celda_valor()
        .negrita();
    // One entry per room datum on the line at 765. The column name in campo also serves to name
    // the caption and the value, and crece marks the datum that may wrap.
    const struct {
        const char* etiqueta;
        int x_etiqueta;
        const char* campo;
        int x, w;
        bool crece;
    } datos_local[] = {// A long name takes the lines it needs; what lies below moves down.
                       {"Denominación", 585, "denominacion", 2070, 1650, true},
                       {"Superficie (m²)", 3840, "superficie", 5325, 720, false},
                       {"Tª.Interior (ºC)", 6255, "temp_interior", 7710, 855, false},
                       {"Altura (m)", 8775, "altura", 9795, 540, false}};
    // Each value ends before the next caption.
    for (const auto& c : datos_local) {
        const QString campo = QString::fromLatin1(c.campo);
        // The caption's width is the distance to the value's nominal left edge: for the name, 2070
        // - 585 = 1485. The value itself is shifted by 60 to leave a gap, so it runs from 2130 to
        // 3780 and stops short of the next caption at 3840. Keep that margin when moving any of
        // them.
        d.etiqueta(QStringLiteral("Etiqueta_") + campo, c.x_etiqueta, 765, c.x - c.x_etiqueta,
                   alto_celda, QString::fromUtf8(c.etiqueta))
            .negrita();
        Control& valor =
            d.campo(QStringLiteral("txt_") + campo, c.x + 60, 765, c.w, alto_celda, campo);
        if (c.crece) valor.creciente();
    }

    bloque(d, QStringLiteral("laterales"), QStringLiteral("Cerramientos Laterales"), 1170, 1860,
           1170);
    cabeceras(d, QStringLiteral("laterales"), 1560,
              {{"Cerramiento", 600, 1260},
               {"Tipo", x_tipo, w_tipo},
               {"Superficie", x_sup, w_sup},
               {"k", x_k, w_k},
               {"% Suplem.", x_suplem, w_suplem},
               {"Pérdidas (W)", x_w, w_w}});
    // Tops of the four wall rows. The spacing is uneven, so rows are placed from this list and not
    // by a fixed step; the last ends at 2880, within the frame that closes at 1170 + 1860 = 3030.
    const int filas_muro[] = {1875, 2130, 2370, 2640};
    for (int n = 1; n <= 4; ++n) {
        const int y = filas_muro[n - 1];
        const QString s = num(n);
        // Temporal holds the four walls side by side in one room row, told apart by a final digit.
        // For n = 2 the line reads orientacion_m2, tipo_muro2, sup_murosinvent2, k_muro2,
        // suplem_m2 and w_muro2, so the loop cannot go beyond the numbered columns that exist.
        muro_de(d, QStringLiteral("muro") + s, y, QStringLiteral("orientacion_m") + s);
        dato(d, QStringLiteral("txt_tipo_muro") + s, x_tipo, y, w_tipo,
             QStringLiteral("tipo_muro") + s);
        dato(d, QStringLiteral("txt_sup_murosinvent") + s, x_sup, y, w_sup,
             QStringLiteral("sup_murosinvent") + s);
        dato(d, QStringLiteral("txt_k_muro") + s, x_k, y, w_k, QStringLiteral("k_muro") + s);
        dato(d, QStringLiteral("txt_suplem_m") + s, x_suplem, y, w_suplem,
             QStringLiteral("suplem_m") + s);
        dato(d, QStringLiteral("txt_w_muro") + s, x_w, y, w_w, QStringLiteral("w_muro") + s);
    }

    bloque(d, QStringLiteral("superiorinferior"),
           QStringLiteral("Cerramientos Superior e Inferior"), 3105, 1200, 3090);
    cabeceras(d, QStringLiteral("superiorinferior"), 3450,
              {{"Cerramiento", 600, 1260},
               {"Tipo", x_tipo, w_tipo},
               {"Superficie", x_sup, w_sup},
               {"k", x_k, w_k},
               {"Pérdidas (W)", x_w, w_w}});
    // The ceiling and floor share one row shape. Most column names follow from sufijo, as
    // tipo_techo, k_techo and w_techo, but the area does not (sup_techosinvent against sup_suelo),
    // so it is given in full. The asterisk on the floor points to the note on its coefficient in
    // the page footer.
    const struct {
        const char* rotulo;
        const char* sufijo;
        const char* superficie;
        int y;
    } techo_suelo[] = {{"Techo", "techo", "sup_techosinvent", 3705},
                       {" Suelo *", "suelo", "sup_suelo", 3960}};
    for (const auto& f : techo_suelo) {
        const QString s = QString::fromLatin1(f.sufijo);
        d.etiqueta(QStringLiteral("Etiqueta_") + s, 600, f.y, 1260, alto_celda,
                   QString::fromUtf8(f.rotulo))
            .negrita()
            .centrado();
        dato(d, QStringLiteral("txt_tipo_") + s, x_tipo, f.y, w_tipo, QStringLiteral("tipo_") + s);
        dato(d, QStringLiteral("txt_") + QString::fromLatin1(f.superficie), x_sup, f.y, w_sup,
             QString::fromLatin1(f.superficie));
        dato(d, QStringLiteral("txt_k_") + s, x_k, f.y, w_k, QStringLiteral("k_") + s,
             QStringLiteral("0,00"));
        dato(d, QStringLiteral("txt_w_") + s, x_w, f.y, w_w, QStringLiteral("w_") + s);
    }

    bloque(d, QStringLiteral("acristalamientos"), QStringLiteral("Acristalamientos"), 4380, 1920,
           4365);
    cabeceras(d, QStringLiteral("acristalamientos"), 4695,
              {{"Acristalamiento", 480, 1500},
               {"Tipo", x_tipo, w_tipo},
               {"Superficie", x_sup, w_sup},
               {"k", x_k, w_k},
               {"Pérdidas (W)", x_w, w_w}});
    const int filas_ventana[] = {4950, 5190, 5445, 5700};
    for (int n = 1; n <= 4; ++n) {
        const int y = filas_ventana[n - 1];
        const QString s = num(n);
        // Window n lies in wall n, so it prints the same orientacion_m column as the wall row
        // above. The name starts with vmuro to keep these controls distinct from those of the
        // walls, which use muro.
        muro_de(d, QStringLiteral("vmuro") + s, y, QStringLiteral("orientacion_m") + s);
        dato(d, QStringLiteral("txt_tipo_vmuro") + s, x_tipo, y, w_tipo,
             QStringLiteral("tipo_vmuro") + s);
        dato(d, QStringLiteral("txt_sup_vmuro") + s, x_sup, y, w_sup,
             QStringLiteral("sup_vmuro") + s);
        dato(d, QStringLiteral("txt_k_vmuro") + s, x_k, y, w_k, QStringLiteral("k_vmuro") + s);
        dato(d, QStringLiteral("txt_w_vmuro") + s, x_w, y, w_w, QStringLiteral("w_vmuro") + s);
    }
    d.etiqueta(QStringLiteral("Etiqueta_techo_claraboya"), 600, 5940, 1260, alto_celda,
               QStringLiteral("Techo"))
        .negrita()
        .centrado();
    // The skylight's type is fixed text, unlike the other rows of the block, whose type is read
    // from the room. It fills the fifth line, right below the last window row: 5700 + 240 = 5940.
    d.etiqueta(QStringLiteral("Etiqueta_claraboya"), x_tipo, 5940, w_tipo, alto_celda,
               QStringLiteral("Claraboya"))
        .centrado();
    dato(d, QStringLiteral("txt_sup_claraboya"), x_sup, 5940, w_sup,
         QStringLiteral("sup_claraboya"));
    dato(d, QStringLiteral("txt_k_claraboya"), x_k, 5940, w_k, QStringLiteral("k_claraboya"));
    dato(d, QStringLiteral("txt_w_claraboya"), x_w, 5940, w_w, QStringLiteral("w_claraboya"));

    bloque(d, QStringLiteral("ventilacion"), QStringLiteral("Pérdidas por ventilación"), 6375, 1005,
           6360);
    // Ventilation has its own first two columns, a volume and the air changes per hour, but keeps
    // the losses in the shared last column so that the watts of all blocks stand under one
    // another.
    cabeceras(d, QStringLiteral("ventilacion"), 6720,
              {{"Volumen (m³)", 870, 1500},
               {"Nº Renovaciones / hora", 2685, 2600},
               {"Pérdidas (W)", x_w, w_w}});
    dato(d, QStringLiteral("txt_volumen"), 870, 6990, 1500, QStringLiteral("volumen"));
    dato(d, QStringLiteral("txt_renovaciones"), 2685, 6990, 2600, QStringLiteral("renovaciones"));
    dato(d, QStringLiteral("txt_w_renovaciones"), x_w, 6990, w_w, QStringLiteral("w_renovaciones"));

    // The height of 315 replaces the default line height because the text is enlarged to 11.25
    // points after titulo has set the usual size.
    titulo(d, QStringLiteral("Etiqueta_totallocal"),
           QStringLiteral("Total cargas térmicas del local"), 3510, 7560, 3795, 315)
        .puntos(11.25);
    titulo(d, QStringLiteral("Etiqueta_wtotal_local"), QStringLiteral("W Total"), 3510, 8025, 1800);
    titulo(d, QStringLiteral("Etiqueta_wm2"), QStringLiteral("W / m²"), 5505, 8025, 1800);
    d.campo(QStringLiteral("txt_w_total"), 3510, 8260, 1800, 255, QStringLiteral("w_total"))
        .celda_valor()
        .negrita();
    d.campo(QStringLiteral("txt_wm2"), 5505, 8260, 1800, 255, QStringLiteral("wm2"))
        .celda_valor()
        .negrita();
    d.campo(QStringLiteral("txt_nada"), 7995, 8280, 1890, alto_celda, QStringLiteral("nada"))
        .familia(QStringLiteral("Arial"));

    auto& pf = inf.pie_pagina(QStringLiteral("PageFooter"), 795);
    pf.etiqueta(QStringLiteral("Etiqueta_nota"), 225, 30, 2670, 255, QStringLiteral("NOTA"))
        .puntos(8.25)
        .negrita();
    pf.linea(QStringLiteral("lin_nota"), 225, 300, 10530);
    pf.etiqueta(QStringLiteral("Etiqueta_notasuelo"), 225, 315, 10530, 255,
                QStringLiteral("Al coeficiente de transmitancia térmica del suelo, se le aplica el "
                               "coeficiente de la placa aislante elegida."))
        .puntos(8.25);
    inf.pie_informe(QStringLiteral("ReportFooter"), 0);
    return inf;
}

// Writes the values into the controls that informe_cargasampliado created, by name, so it expects
// a report with that layout. Rounding comes before formatting and sends halves to the even
// neighbour: an area of 10.125 becomes 10.12 and a load of 1500.5 W becomes 1500.
void rellenar_cargasampliado(Informe& inf, const CabeceraAmpliado& c) {
    inf.proyecto = c.num_proyecto;
    inf.control(QStringLiteral("lbl_nproyecto")).caption = c.num_proyecto;
    inf.control(QStringLiteral("lbl_referencia")).caption = c.referencia;
    inf.control(QStringLiteral("lbl_cliente")).caption = c.cliente;
    inf.control(QStringLiteral("lbl_situacion")).caption = c.ciudad;
    inf.control(QStringLiteral("lbl_superficietotal")).caption =
        numero_es(redondeo_par(c.superficie_total_m2, 2));
    inf.control(QStringLiteral("lbl_wtotal")).caption = numero_es(redondeo_par(c.w_total));
    // The test is on the presence of a value, not on its size: an outdoor temperature of 0 is
    // printed with its unit, and just a missing one leaves the label blank.
    inf.control(QStringLiteral("lbl_texterior")).caption =
        c.temp_invierno ? numero_es(*c.temp_invierno) + QStringLiteral("ºC") : QString();
    inf.control(QStringLiteral("img_logocliente")).imagen = c.logo;
}

InformeAmpliado preparar_informe_ampliado(const EstadoAplicacion& e) {
    const QString& cadena = e.cadena_conexion_datos;
    // The rooms are read while the result is being built, outside the try blocks below. A failure
    // here therefore leaves the function as bd::ErrorBd, since a report without its rooms is of no
    // use, whereas the header pieces may be missing.
    InformeAmpliado p{informe_cargasampliado(),
                      informes::DatosInforme::de_filas(locales_de_temporal(cadena))};
    CabeceraAmpliado c;
    c.num_proyecto = e.num_proyecto_actual;
    c.referencia = e.referencia_proyecto;
    c.cliente = e.cliente_proyecto;
    c.ciudad = e.ciudad_proyecto;
    c.superficie_total_m2 = e.superficie_total_proyecto;
    // The total is taken from the application state and not added up from the rows. A value that
    // does not convert to a number counts as 0.
    c.w_total = e.w_total_proyecto.toDouble();
    // Each piece on its own: one that cannot be read leaves only its own place empty.
    try {
        // The city name is the key into the climate table and goes in as a bound parameter, so
        // quotes in a name cannot break the query. If the read throws, temp_invierno keeps its
        // initial empty state and the logo is still tried afterwards.
        c.temp_invierno = bd::numero(bd::valor(
            cadena,
            QStringLiteral("select temp_invierno from DatosClimatologicos where ciudad = ?"),
            {e.ciudad_proyecto}));
    } catch (const bd::ErrorBd&) {
    }
    try {
        c.logo = logo_cliente(cadena);
    } catch (const bd::ErrorBd&) {
    }
    // Done last, when every header piece has been either read or given up, because the values are
    // copied into the captions at this point and later changes to c would not show.
    rellenar_cargasampliado(p.informe, c);
    return p;
}

void ver_informe_cargas_ampliado() {
    // Rooms another user deleted are taken out of the rows and totals first, and told.
    const std::optional<ProyectoComprobado> c = avisar_proyecto_abierto(estado());
    // Without a checked project, or when the project itself is gone, nothing is shown. The check
    // has to come before the report is prepared, because it may change the rows and totals that
    // preparar_informe_ampliado reads.
    if (!c || c->proyecto_ausente) return;
    try {
        // Never printed as the project's when they are not.
        const QString motivo =
            motivo_cargas_de_pantalla(estado().cadena_conexion_datos, estado().num_proyecto_actual,
                                      QStringLiteral("ver los informes de cargas"));
        // An empty reason means the loads on screen may be printed; otherwise its text is shown to
        // the user and no report opens.
        if (!motivo.isEmpty()) {
            avisar_rechazo(motivo);
            return;
        }
        const InformeAmpliado p = preparar_informe_ampliado(estado());
        informes::mostrar_informe(p.informe, p.datos);
    } catch (const bd::ErrorBd& err) {
        // Reached when the validity check or the reading of the rooms fails. Failures in the
        // climate row and the logo do not get here, as they are caught where they happen.
        avisar_error_bd(QStringLiteral("No se han podido leer las cargas térmicas de los locales."),
                        err);
    }
}

}  // namespace calvidro
