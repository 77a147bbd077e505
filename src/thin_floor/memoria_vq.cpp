/*
 * Builds the three-page written report that opens a thin-system project and fills it with the
 * project's data. preparar_memoria_vq reads the data first, then has informe_memoria_vq lay out
 * the pages and inicializar_memoria_vq write the captions. Spanish has a layout of its own, while
 * French and Portuguese share one that takes its wording from a TextosVq table. Control names tie
 * layout and filling together: labels are created blank under fixed names, with suffix 2 or 3 on
 * the later pages, and found again by name. Renaming one means changing both layouts and the
 * filling step.
 */
#include "thin_floor/memoria_vq.h"

#include <QPainter>
#include <array>

#include "data/bd.h"
#include "data/enlace.h"
#include "plataforma/imagenes.h"
#include "plataforma/numeros.h"

namespace calvidro {

using informes::Control;
using informes::Informe;
using informes::Seccion;

namespace {

// The layouts span 10770 twips of the A4 width and 15390 of its height.
constexpr int margen_lado = 568, margen_vertical = 720;
constexpr int ancho_util = 10770;

const QColor rojo_oscuro(0x8b, 0x1a, 0x1a);
const QColor gris_linea(0xb4, 0xbc, 0xc6);
const QColor gris_caja(0x80, 0x80, 0x80);
const QColor gris_valor(0xe4, 0xe4, 0xe4);

// Set as the report's font size in both layouts; labels that chain no puntos() of their own, such
// as the long paragraphs, rely on it.
constexpr double puntos_cuerpo = 9.75;
constexpr double puntos_titulo = 15.75;

// A control's box in twips, measured from the corner of its section. The tables fill it by
// position, so {570, 3015, 9780, 975} means left 570, top 3015, width 9780, height 975, and
// reordering the fields would silently move every box.
struct Caja {
    int izquierda, arriba, ancho, alto;
};

// One row of a layout table: control name, box and caption. An empty caption marks a label that
// inicializar_memoria_vq fills later by that name.
struct Texto {
    const char* nombre;
    Caja caja;
    QString texto;
};

// Returns the new control by reference so that callers can chain size, weight and alignment onto
// it. A chain that sets color_texto must end there, because that is a plain field assignment and
// not a call that hands the control back.
Control& etiqueta(Seccion& s, const char* nombre, Caja c, const QString& texto) {
    return s.etiqueta(QString::fromUtf8(nombre), c.izquierda, c.arriba, c.ancho, c.alto, texto);
}

// The three social-network icons side by side; a missing one leaves its gap.
QPixmap iconos_redes() {
    // Three squares of 32 and two gaps of 12 give a strip 120 pixels wide and 32 high, with the
    // icons starting at x = 0, 44 and 88.
    constexpr int lado = 32, hueco = 12;
    QPixmap p(3 * lado + 2 * hueco, lado);
    // A new QPixmap holds undefined pixels, so it is cleared before painting; otherwise the gaps
    // could show garbage.
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    int x = 0;
    for (const char* f : {"fb.jpg", "linkedin.jpg", "yt.jpg"}) {
        const QPixmap icono = cargar_imagen(QString::fromLatin1(f));
        // Drawing into a QRect scales the file to 32 by 32 whatever its own size, so an icon that
        // is not square comes out stretched.
        if (!icono.isNull()) pintor.drawPixmap(QRect(x, 0, lado, lado), icono);
        x += lado + hueco;
    }
    return p;
}

// The maker's logo at the top right of a page, its company name under it.
void logo_fabricante(Seccion& s, const DatosFabricante& f, const QString& empresa,
                     const char* imagen, const char* rotulo) {
    // 8490 + 2280 = 10770, so the logo ends exactly at the right edge of the usable width. The
    // company name is a parameter because the Spanish layout passes empresa and the shared one
    // passes empresa_exportacion.
    s.imagen(QString::fromUtf8(imagen), 8490, 0, 2280, 990, cargar_imagen(f.logo));
    s.etiqueta(QString::fromUtf8(rotulo), 8500, 1050, 2265, 345, empresa)
        .puntos(7.5)
        .negrita()
        .a_la_derecha();
}

// The fax part, separator included, is added only when there is a fax number, so a maker without
// one gets no dangling dot.
QString telefono_y_fax(const DatosFabricante& f) {
    QString t = QStringLiteral("Tel. ") + f.telefono;
    if (!f.fax.isEmpty()) t += QStringLiteral(" · Fax ") + f.fax;
    return t;
}

// ---- Spanish ------------------------------------------------------------------------

// Title, project lines, logo and rule of the second and third pages.
void cabecera_es(Seccion& s, const DatosFabricante& f, char pagina, const char* imagen) {
    // The page digit is appended to each name, so '2' gives lbl_nproy_portada2. This keeps names
    // distinct between pages and must match the suffixes that inicializar_memoria_vq loops over.
    const QString n = QString(QLatin1Char(pagina));
    s.etiqueta(QStringLiteral("Etiqueta_titulo") + n, 195, 0, 8205, 315,
               QStringLiteral("Proyecto de Suelo Radiante para rehabilitaciones"))
        .puntos(12)
        .negrita();
    // Each line ends where the next begins.
    s.etiqueta(QStringLiteral("lbl_nproy_portada") + n, 195, 435, 7395, 300, {}).puntos(11);
    s.etiqueta(QStringLiteral("lbl_ref_portada") + n, 195, 735, 7395, 300, {}).puntos(11);
    // 1035 + 360 = 1395, level with the foot of the company name under the logo (1050 + 345). The
    // rule at 1675 then clears both columns.
    s.etiqueta(QStringLiteral("lbl_cliente_portada") + n, 195, 1035, 7395, 360, {}).puntos(11);
    // The temporary std::string lives until the end of this full expression, and logo_fabricante
    // turns the pointer into a QString inside the call. Keeping the pointer in a variable for a
    // later statement would leave it dangling.
    logo_fabricante(s, f, f.empresa, imagen, ("Etiqueta_empresa" + std::string(1, pagina)).c_str());
    s.linea(QStringLiteral("lin_cabecera") + n, 195, 1675, 10560).color_linea = gris_linea;
}

// Places the same bullet picture under a different control name each time. It is 780 wide, so at
// left 570 it ends at 1350 and the headings beside it start a little further right, at 1440 to
// 1470.
void marca(Seccion& s, const char* nombre, int izquierda, int arriba) {
    s.imagen(QString::fromUtf8(nombre), izquierda, arriba, 780, 855,
             cargar_imagen(QStringLiteral("memoria_marca.jpg")));
}

// The report header makes page one, the detail page two and the report footer page three. Tops and
// heights are fixed numbers, so giving a longer text a taller box means moving the rows beneath it
// by hand.
Informe memoria_vq_es(const DatosFabricante& f) {
    Informe inf(QStringLiteral("portada_memoria_vq"), QStringLiteral("Memoria suelo radiante"));
    // An A4 sheet is 11906 by 16838 twips. Two side margins of 568 leave 10770 across, and two of
    // 720 leave 15398 down, just 8 more than the tallest section here, so larger margins would
    // make a section overrun its page.
    inf.margen_izquierdo = inf.margen_derecho = margen_lado;
    inf.margen_superior = inf.margen_inferior = margen_vertical;
    inf.fuente.familia = QStringLiteral("Tahoma");
    inf.fuente.puntos = puntos_cuerpo;

    auto& portada = inf.encabezado_informe(QStringLiteral("Sección1"), 15300);
    // The cover is 15300 high and is closed with an explicit break. No such break is set on the
    // detail: at 15390 of the 15398 available it leaves no room for the next section on its page.
    portada.salto = informes::Salto::despues;
    logo_fabricante(portada, f, f.empresa, "Image1", "Etiqueta_empresa1");
    // The picture spans the full width and ends at 2325 + 8325 = 10650, just above the title at
    // 10905.
    portada.imagen(QStringLiteral("img_portada"), 0, 2325, 10770, 8325,
                   cargar_imagen(QStringLiteral("portada_vq.jpg")));
    etiqueta(portada, "Etiqueta_titulo", {1305, 10905, 8205, 315},
             QStringLiteral("Proyecto de Suelo Radiante para rehabilitaciones"))
        .puntos(12)
        .negrita()
        .centrado();
    // Right-aligned and ending at 690 + 3510 = 4200, so the project number sits against "Ref." at
    // 4275 whatever its length, and the two read as one line with the reference at 4845.
    etiqueta(portada, "lbl_nproy_portada", {690, 11370, 3510, 315}, {})
        .puntos(11)
        .negrita()
        .a_la_derecha();
    etiqueta(portada, "Etiqueta_ref", {4275, 11370, 555, 315}, QStringLiteral("Ref."))
        .puntos(11)
        .centrado();
    etiqueta(portada, "lbl_ref_portada", {4845, 11370, 4845, 315}, {}).puntos(11);
    // These captions are right-aligned to end at 1125 + 3645 = 4770, and the value labels below
    // start at 4845 with the same tops. A row moved here needs its lbl_ partner moved too.
    const Texto lineas[] = {
        {"Etiqueta_solicitante", {1125, 11760, 3645, 315}, QStringLiteral("Solicitante.")},
        {"Etiqueta_datosclimaticos", {1125, 12165, 3645, 315}, QStringLiteral("Datos climáticos.")},
        {"Etiqueta_fecha", {1125, 12565, 3645, 315}, QStringLiteral("Fecha proyecto. ")},
    };
    for (const Texto& t : lineas)
        etiqueta(portada, t.nombre, t.caja, t.texto).puntos(11).a_la_derecha();
    etiqueta(portada, "lbl_cliente_portada", {4845, 11760, 4320, 315}, {}).puntos(11);
    etiqueta(portada, "lbl_situacion_portada", {4845, 12165, 3840, 315}, {}).puntos(11);
    etiqueta(portada, "lbl_fecha_portada", {4845, 12565, 3030, 315}, {}).puntos(11);
    // The contact block runs as wide as the social-network corner leaves.
    etiqueta(portada, "Etiqueta_fabricante", {0, 13455, 7400, 300},
             f.empresa + QStringLiteral(" · ") + f.division)
        .puntos(9)
        .negrita();
    // Lines of this block follow every 300 twips from 13455 to 14955; the last ends at 14955 + 315
    // = 15270, inside the 15300 of the section. Another line would not fit without shifting the
    // block up.
    etiqueta(portada, "Etiqueta_direccion", {0, 13755, 7400, 300}, f.direccion).puntos(9);
    etiqueta(portada, "Etiqueta_redes", {7620, 13800, 3135, 315},
             QStringLiteral("Síguenos en las redes sociales"))
        .puntos(9)
        .centrado();
    etiqueta(portada, "Etiqueta_poblacion", {0, 14055, 7400, 300}, f.poblacion).puntos(9);
    portada.imagen(QStringLiteral("Image4"), 8730, 14130, 1965, 1140, iconos_redes());
    etiqueta(portada, "Etiqueta_telefono", {0, 14355, 7400, 300}, telefono_y_fax(f)).puntos(9);
    etiqueta(portada, "Etiqueta_correo", {0, 14655, 7400, 300}, f.correo).puntos(9);
    etiqueta(portada, "Etiqueta_proyectista", {0, 14955, 1755, 315},
             QStringLiteral("Técnico proyectista:"))
        .puntos(9)
        .negrita();
    // 1755 + 5645 = 7400 keeps the designer's name within the width of the contact block, clear of
    // the social-network corner that starts at 7620.
    etiqueta(portada, "lbl_proyectista_portada", {1755, 14955, 5645, 315}, {}).puntos(9);

    // Zero height, so the page header takes nothing from the page; the detail has only 8 twips to
    // spare. The page footer below is empty for the same reason.
    inf.encabezado_pagina(QStringLiteral("PageHeader"), 0);

    // A detail section prints once per data row. preparar_memoria_vq pairs the report with
    // una_fila(), which gives this page a single time; data with more rows would repeat it.
    auto& det = inf.detalle(QStringLiteral("Circuitos_Detail"), 15390);
    cabecera_es(det, f, '2', "Image2");
    marca(det, "Image7", 570, 1950);
    etiqueta(det, "Etiqueta_descripcion", {1450, 2235, 8160, 450},
             QStringLiteral("Descripción del proyecto"))
        .puntos(puntos_titulo)
        .negrita();
    const Texto textos2[] = {
        {"Etiqueta_sistema",
         {570, 3015, 9780, 975},
         QStringLiteral("Zorv Velquora Duzaziz es un sistema de suelo radiante de baja altura "
                        "diseñado tanto para la reforma de viviendas como para nuevas "
                        "construcciones. Pensado para instalarse sobre cualquier superficie "
                        "existente o sobre forjados, el espesor final de la instalación es de tan "
                        "solo 17mm.")},
        // "los técnicos": the program's name is no common noun.
        {"Etiqueta_gratuito",
         {570, 4155, 9630, 1275},
         QStringLiteral("Este proyecto se realiza de forma gratuita según las especificaciones "
                        "facilitadas por el solicitante y pueden sufrir variaciones, por lo tanto "
                        "Zorv no puede asumir responsabilidad alguna sobre el presente estudio, "
                        "que deberá ser revisado y aprobado por los técnicos responsables de la "
                        "ejecución del mismo.")},
        {"Etiqueta_documentos",
         {570, 6810, 9780, 315},
         QStringLiteral("El proyecto se compone de los siguientes documentos:")},
    };
    // No size or weight is chained here, so these paragraphs keep the report font.
    for (const Texto& t : textos2) etiqueta(det, t.nombre, t.caja, t.texto);
    // Each use of the bullet needs its own control name, here Image5 beside the second heading. It
    // ends at 5820 + 855 = 6675, above the line of text at 6810.
    marca(det, "Image5", 600, 5820);
    etiqueta(det, "Etiqueta_contenido", {1470, 6120, 8160, 450},
             QStringLiteral("Contenido del proyecto"))
        .puntos(puntos_titulo)
        .negrita();
    // The documents the program makes of the project; it draws no plans.
    const Texto titulos_doc[] = {
        {"Etiqueta_doc1",
         {570, 7545, 9780, 375},
         QStringLiteral("CÁLCULO DE CARGAS TÉRMICAS PARA CALEFACCIÓN")},
        {"Etiqueta_doc2",
         {570, 9420, 9780, 375},
         QStringLiteral("RESUMEN DE CIRCUITOS DE SUELO RADIANTE")},
        {"Etiqueta_doc3",
         {570, 11500, 9780, 375},
         QStringLiteral("ESQUEMA DE PRINCIPIO ORIENTATIVO")},
        {"Etiqueta_doc4",
         {570, 12600, 9780, 375},
         QStringLiteral("VALORACIÓN DE LOS MATERIALES NECESARIOS")},
    };
    // Headings and paragraphs sit in separate tables because the headings alone are made bold.
    // Rows correspond by position: the first heading at 7545 has its paragraph at 7995, and so on
    // for the four documents.
    for (const Texto& t : titulos_doc) etiqueta(det, t.nombre, t.caja, t.texto).negrita();
    // Each box must end above the next heading. The second, for example, runs from 10005 to 11115
    // and the third heading starts at 11500, which leaves 385 for a longer text.
    const Texto parrafos_doc[] = {
        {"Etiqueta_docparrafo1",
         {840, 7995, 9780, 855},
         QStringLiteral("Descripción del edificio con los locales afectados por las "
                        "instalaciones, cálculo de las necesidades térmicas para cada local en "
                        "función de la situación geográfica de la obra y el uso específico de cada "
                        "local. ")},
        {"Etiqueta_docparrafo2",
         {840, 10005, 9780, 1110},
         QStringLiteral("Especificación de los circuitos a realizar en los locales de la "
                        "edificación. Definición de la temperatura de impulsión necesaria en las "
                        "condiciones exteriores indicadas, número de circuitos a realizar en cada "
                        "local, interdistancia o paso entre tubos a utilizar en cada circuito, "
                        "potencia emitida por los mismos, caudales, pérdidas de carga y "
                        "temperaturas superficiales.")},
        {"Etiqueta_docparrafo3",
         {915, 11900, 9660, 360},
         QStringLiteral("Donde se muestran todos los componentes del sistema de regulación "
                        "seleccionado.")},
        {"Etiqueta_docparrafo4",
         {840, 13045, 9930, 555},
         QStringLiteral("Presupuesto, a PVP, de los materiales que se necesitan en la instalación "
                        "de suelo radiante definida por el proyecto técnico.")},
    };
    for (const Texto& t : parrafos_doc) etiqueta(det, t.nombre, t.caja, t.texto);

    inf.pie_pagina(QStringLiteral("PageFooter"), 0);

    // The height is exactly where the last note ends, 14000 + 355 = 14355. A note moved down or
    // made taller needs this number raised with it.
    auto& cond = inf.pie_informe(QStringLiteral("Sección2"), 14355);
    cabecera_es(cond, f, '3', "Image3");
    marca(cond, "Image8", 570, 1950);
    etiqueta(cond, "Etiqueta_condiciones", {1440, 2235, 7980, 435},
             QStringLiteral("Condiciones técnicas de proyecto"))
        .puntos(puntos_titulo)
        .negrita();
    etiqueta(cond, "Etiqueta_datos", {570, 3150, 9945, 390},
             QStringLiteral("Para la realización de los cálculos que contiene el estudio, se han "
                            "considerado los siguientes datos:"));
    const Texto titulos3[] = {
        {"Etiqueta_clima",
         {570, 3765, 8970, 345},
         QStringLiteral("SITUACIÓN GEOGRÁFICA Y TEMPERATURA EXTERIOR")},
        {"Etiqueta_ambiente",
         {570, 4700, 8970, 345},
         QStringLiteral("TEMPERATURAS AMBIENTE DE DISEÑO")},
        {"Etiqueta_mortero",
         {570, 6600, 8970, 345},
         QStringLiteral("LOSA DE MORTERO (AUTONIVELANTE)")},
        {"Etiqueta_tuberia", {570, 8150, 8970, 345}, QStringLiteral("TUBERÍA Y PLACA")},
        {"Etiqueta_nota", {570, 12585, 8970, 345}, QStringLiteral("NOTA.")},
    };
    for (const Texto& t : titulos3) etiqueta(cond, t.nombre, t.caja, t.texto).negrita();
    // lbl_texterior and lbl_tinterior are blank until inicializar_memoria_vq writes them. lbl_tubo
    // carries the same prefix but is not among the labels it fills, so its text here is the one
    // that prints.
    const Texto lineas3[] = {
        {"lbl_texterior", {1125, 4200, 7470, 345}, {}},
        {"lbl_tinterior", {1125, 5200, 8970, 345}, {}},
        {"Etiqueta_espesor", {1125, 7100, 7470, 345}, QStringLiteral("Espesor de 17mm.")},
        {"Etiqueta_conductividad",
         {1125, 7500, 8970, 345},
         QStringLiteral("Conductividad térmica de 1,2 W/mK")},
        {"lbl_tubo",
         {1125, 8700, 8970, 345},
         QStringLiteral("TUBO 11 x 1,3 mm Zorv Velquora S5 (Con barrera anti-oxígeno EVOH).")},
        {"Etiqueta_placa",
         {1125, 10545, 8970, 345},
         QStringLiteral("Placa Velquora Duzaziz (sin aislamiento térmico)")},
        {"Etiqueta_nota1",
         {570, 12960, 9795, 885},
         QStringLiteral("Para forjados sin aislamiento, en caso de que se quiera añadir aislante, "
                        "será necesario crear una capa de mortero de 45mm. por encima del "
                        "aislante con el fin de conseguir una superficie rígida sobre la que "
                        "instalar el sistema Velquora.")},
        {"Etiqueta_nota2",
         {570, 14000, 8235, 355},
         QStringLiteral("Antes de colocar la placa, se dará una capa de imprimación según la "
                        "superficie.")},
    };
    for (const Texto& t : lineas3) etiqueta(cond, t.nombre, t.caja, t.texto);
    // Starts where the pipe's description ends (8700 + 345 = 9045) and finishes at 10305, before
    // the board's line at 10545.
    cond.imagen(QStringLiteral("Image10"), 1020, 9045, 2040, 1260,
                cargar_imagen(QStringLiteral("tubo_vq.jpg")));
    // Fits between the end of the board's line (10545 + 345 = 10890) and the note's heading at
    // 12585, finishing at 12315.
    cond.imagen(QStringLiteral("Image11"), 840, 10890, 2700, 1425,
                cargar_imagen(QStringLiteral("placa_vq.jpg")));
    return inf;
}

// ---- French and Portuguese ----------------------------------------------------------

struct TextosVq {
    // Everything that differs between the languages of the shared layout. The tables below fill it
    // by position and most fields are QString, so two swapped texts still compile and simply print
    // in the wrong place. This first field is the report's internal name.
    const char* nombre;
    QString titulo;
    // Limited by the top band, which is 7785 wide. The title starts at 255, so the French 7470
    // ends at 7725 and the Portuguese 7350 at 7605; beyond the band its white text would vanish on
    // the white page.
    int ancho_titulo;
    // Captions of the cover table in the order of the value labels in memoria_vq_ext: project
    // number, reference, client, place, date. Another order would put a caption beside the wrong
    // value.
    std::array<QString, 5> etiquetas;
    QString proyectista;
    QString eslogan;
    QString objeto, objeto1, objeto2;
    // Varies with the length of the text. The box starts at 3780 and the next heading at 4995, so
    // 1215 is the limit: French uses 1200 and Portuguese 975.
    int alto_objeto2;
    QString contenido, contenido_linea;
    std::array<QString, 6> documentos;  // heading, paragraph, three times
    QString condiciones, condiciones_linea, clima, ambiente;
    QString mortero, espesor, conductividad, tuberia, tubo, placa, nota, nota1, nota2;
    // The second note starts at 14000 and the foot band at 14700, so the limit is 700. French
    // takes 595 and Portuguese 610.
    int alto_nota2;
};

// The table is built on the first call and kept until the program ends, so the returned reference
// stays valid and later reports reuse the same strings.
const TextosVq& textos_fr() {
    // Values follow the field order of TextosVq. A field added in the middle of the struct needs
    // its value at the same place here and in the Portuguese table.
    static const TextosVq t{
        "portada_memoria_vq_fr",
        QStringLiteral("ETUDE CHAUFFAGE SOL RADIANT"),
        7470,
        {QStringLiteral("Numero de projet"), QStringLiteral("Référence"), QStringLiteral("Client"),
         QStringLiteral("Données Climatique"), QStringLiteral("Date")},
        QStringLiteral("Designer"),
        QStringLiteral("Systèmes de climatisation et énergie solaire thermique"),
        QStringLiteral("OBJET DU PROJET"),
        QStringLiteral("L'objet  du  present  projet  technique  est  la définition  des  "
                       "solutions  proposées pour  l'installation  de  plancher  chauffant  de  "
                       "faible  hauteur, afin  d'obtenir  le  contrôle  de  conditions  "
                       "envirronementale  pour l'édification  en  question."),
        QStringLiteral("Zorv  Velquora Duzaziz  est  un  système  de  plancher  chauffant  de  "
                       "faible  hauteur étudié  aussi  bien  pour  la  réhabilitation  de "
                       "logements  et les nouvelles  constructions. Adapté  pour  installer sur  "
                       "n'importe  quelle  surface  existante  ou  le  beton, l'epaisseur  finale  "
                       "de  l'installation  est  de  seulement  17mm"),
        1200,
        QStringLiteral("CONTENU DU PROJET"),
        QStringLiteral("Le projet se compose des documents suivants:"),
        {QStringLiteral("CALCUL DES CHARGES THERMIQUES POUR CHAUFFAGE"),
         QStringLiteral("Description du bâtiment avec les locaux concernés par l'installation, "
                        "calcul des besoins thermiques de chaque local en fonction de la "
                        "situation géographique de l'ouvrage et de l'usage de chaque local."),
         QStringLiteral("RÉSUMÉ DES CIRCUITS DE PLANCHER CHAUFFANT"),
         QStringLiteral("Spécification des circuits à réaliser dans les locaux du bâtiment. "
                        "Définition de la température de départ nécessaire dans les conditions "
                        "extérieures indiquées, du nombre de circuits de chaque local, de "
                        "l'entraxe des tubes de chaque circuit, de la puissance émise, des "
                        "débits, des pertes de charge et des températures de surface."),
         QStringLiteral("ÉVALUATION DES MATÉRIAUX NÉCESSAIRES"),
         QStringLiteral("Devis établi au prix public des matériaux nécessaires à l'installation "
                        "du plancher chauffant définie par le projet technique.")},
        QStringLiteral("CONDITIONS TECHNIQUES DU PROJET"),
        QStringLiteral("Pour la réalisation des divers calculs que contient l´etude, on a "
                       "respecté les dones suivantes:"),
        QStringLiteral("SITUATION GÉOGRAPHIQUE ET TEMPÉRATURE EXTÉRIEURE"),
        QStringLiteral("TEMPERATURES  AMBIANTE  DE CONFORT"),
        QStringLiteral("DALLE DE MORTIER"),
        QStringLiteral("Épaisseur de 17mm."),
        QStringLiteral("Conductivité thermique de 1,2 W/mK"),
        QStringLiteral("TUBE / PLAQUE CHOISI"),
        QStringLiteral("TUBE 11 x 1,3 mm Zorv Velquora S5 (Avec barriere Anti-oxygène EVOH)."),
        QStringLiteral("PLAQUE TRANSPARENTE Velquora Duzaziz"),
        QStringLiteral("NOTA."),
        QStringLiteral("Pour  béton  sans  isolation ,  dans  le  cas  ou  l'on  voudrait  "
                       "rajouter  un  isolant,  il est  nécessaire  de créer   une  couche  de  "
                       "mortier  de  45mm  par  dessus  l'isolant,  afin d'obetenir  une  surface  "
                       "rigide  pour  l'installation  du  système  Velquora. "),
        QStringLiteral("Avant l'installation  de  la  plaque, on devras  rajouter  une  couche  "
                       "d'enduit  selon  la  superficie. "),
        595,
    };
    return t;
}

// Built once and returned by reference like the French table, and it must keep the same order of
// fields. Its two heights and its title width are its own, since its texts differ in length.
const TextosVq& textos_portu() {
    static const TextosVq t{
        "portada_memoria_vq_portu",
        QStringLiteral("ESTUDO PISO RADIANTE"),
        7350,
        {QStringLiteral("Número de projecto"), QStringLiteral("Referência"),
         QStringLiteral("Cliente"), QStringLiteral("Local"), QStringLiteral("Data")},
        QStringLiteral("Projectista"),
        QStringLiteral("Sistemas de climatização e energia solar térmica"),
        QStringLiteral("OBJECTIVO DO PROJECTO"),
        QStringLiteral("O objectivo do presente projecto é a definição das soluções que se "
                       "propõem na instalação de pavimento radiante da baixo perfil, de forma a "
                       "garantir o controle das condições ambientais adequadas ao edifício em "
                       "questão."),
        QStringLiteral("Zorv Velquora Duzaziz é um sistema de pavimento radiante de baixo perfil "
                       "desenvolvido tanto para a reabilitação como para as novas construções. "
                       "Pensado para ser instalado sobre qualquer superfície existente, a "
                       "espessura final da instalação é tão somente 17mm."),
        975,
        QStringLiteral("CONTEÚDO DO PROJECTO"),
        QStringLiteral("O projecto se compõe dos seguintes documentos:"),
        {QStringLiteral("CÁLCULO DE CARGAS TÉRMICAS PARA AQUECIMENTO"),
         QStringLiteral("Descrição do edifício com a indicação de cada local afetado, ademais do "
                        "cálculo das necessidades térmicas para cada ambiente em função da "
                        "situação geográfica da obra e do uso específico de cada local."),
         QStringLiteral("RESUMO DOS CIRCUITOS DE PISO RADIANTE"),
         QStringLiteral("Indicação detalhada dos circuitos a serem realizados nos locais: "
                        "Definição da temperatura de impulsão necessária de acordo as condições "
                        "exteriores de cada região, número de circuitos, inter-distância (ou "
                        "passos) entre os tubos de cada circuito, potência emitida pelos mesmos, "
                        "caudais, perdas de carga e temperaturas superficiais."),
         QStringLiteral("ORÇAMENTAÇÃO DOS MATERIAIS NECESSÁRIOS"),
         QStringLiteral("Orçamento, a P.V.P., dos materiais que se necessitam na instalação de "
                        "piso radiante definida pelo projecto técnico.")},
        QStringLiteral("CONDIÇÕES TÉCNICAS DO PROJECTO"),
        QStringLiteral("Para a realização dos diversos cálculos que contém o estudo, foram "
                       "considerados os seguintes dados:"),
        QStringLiteral("SITUAÇÃO GEOGRÁFICA E TEMPERATURA EXTERIOR"),
        QStringLiteral("TEMPERATURAS AMBIENTE DE PROJECTO"),
        QStringLiteral("ARGAMASSA"),
        QStringLiteral("Espessura de 17mm."),
        QStringLiteral("Conductividade térmica de 1,2 W/mK"),
        QStringLiteral("TUBAGEM / PLACA BASE SELECCIONADA"),
        QStringLiteral("TUBO 11 x 1,3 mm Zorv Velquora S5 (com barreira de oxigênio EVOH)."),
        QStringLiteral("PLACA TRANSPARENTE Velquora Duzaziz"),
        QStringLiteral("NOTA."),
        QStringLiteral("Para superfícies não isoladas, no caso de se querer colocar isolamento, "
                       "será necessária uma camada de betonilha de 45mm por cima do isolamento "
                       "de forma a conseguir-se uma superfície rígida sobre a qual se possa "
                       "instalar o sistema Velquora."),
        QStringLiteral("Antes de colocar a placa, deverá ser uma camada de imprimação, de acordo "
                       "com o tipo de acabamento superficial."),
        610,
    };
    return t;
}

// The dark-red band at the top left.
void banda_superior(Seccion& s, const QString& nombre, int arriba) {
    // The band stops at 7785, well short of the logo at 8490, so the maker's logo and name stay on
    // white paper.
    s.forma(nombre, 0, arriba, 7785, 1320, rojo_oscuro, rojo_oscuro);
}

// The dark-red band at the foot with the slogan.
void banda_pie(Seccion& s, const TextosVq& t, char pagina, int arriba, int arriba_eslogan) {
    // Both callers put the slogan 165 below the top of the band (14700 and 14865, or 14655 and
    // 14820). With a height of 375 that leaves 150 beneath it in the 690 of the band, so the two
    // positions must move together.
    const QString n = QString(QLatin1Char(pagina));
    s.forma(QStringLiteral("banda_pie") + n, 0, arriba, 10770, 690, rojo_oscuro, rojo_oscuro);
    s.etiqueta(QStringLiteral("Etiqueta_eslogan") + n, 165, arriba_eslogan, 10455, 375, t.eslogan)
        .puntos(12)
        .negrita()
        .centrado()
        .color_texto = Qt::white;
}

// The project on the top band, the maker's logo and the foot band of pages 2 and 3.
void cabecera_ext(Seccion& s, const DatosFabricante& f, const TextosVq& t, char pagina,
                  const char* imagen) {
    const QString n = QString(QLatin1Char(pagina));
    banda_superior(s, QStringLiteral("banda_cabecera") + n, 0);
    // The same base names as in the Spanish header, which lets inicializar_memoria_vq fill either
    // layout without knowing which one it got.
    const char* lineas[] = {"lbl_nproy_portada", "lbl_ref_portada", "lbl_cliente_portada"};
    // Lines start at 90, 495 and 900. The last ends at 1260, within the 1320 of the band, so a
    // fourth line would fall outside it and its white text would be lost.
    for (int i = 0; i < 3; ++i)
        s.etiqueta(QString::fromUtf8(lineas[i]) + n, 165, 90 + i * 405, 7395, 360, {})
            .puntos(12)
            .negrita()
            .color_texto = Qt::white;
    logo_fabricante(s, f, f.empresa_exportacion, imagen,
                    ("Etiqueta_empresa" + std::string(1, pagina)).c_str());
    // 14700 + 690 = 15390, so the band closes flush with the foot of pages two and three.
    banda_pie(s, t, pagina, 14700, 14865);
}

// Shared by French and Portuguese. It differs from the Spanish layout in its bands and cover table
// and lists three documents instead of four, but it must create all the labels that
// inicializar_memoria_vq fills.
Informe memoria_vq_ext(const TextosVq& t, const DatosFabricante& f) {
    Informe inf(QString::fromUtf8(t.nombre),
                QStringLiteral("Circuitos Suelo Radiante (Informe Completo)"));
    inf.margen_izquierdo = inf.margen_derecho = margen_lado;
    inf.margen_superior = inf.margen_inferior = margen_vertical;
    inf.fuente.familia = QStringLiteral("Tahoma");
    inf.fuente.puntos = puntos_cuerpo;

    // The height is that of the foot band's lower edge, 14655 + 690 = 15345.
    auto& portada = inf.encabezado_informe(QStringLiteral("Sección1"), 15345);
    portada.salto = informes::Salto::despues;
    banda_superior(portada, QStringLiteral("banda_titulo"), 15);
    etiqueta(portada, "Etiqueta_titulo", {255, 195, t.ancho_titulo, 570}, t.titulo)
        .puntos(20)
        .negrita()
        .color_texto = Qt::white;
    etiqueta(portada, "Etiqueta_sistema", {255, 795, 7305, 375}, QStringLiteral("Velquora Duzaziz"))
        .puntos(13)
        .negrita()
        .color_texto = Qt::white;
    logo_fabricante(portada, f, f.empresa_exportacion, "Image1", "Etiqueta_empresa1");
    // valores, filas and t.etiquetas are read with the same index, so a new row needs an entry in
    // all three and a higher loop limit. The names carry no page suffix because this is the cover.
    const char* valores[] = {"lbl_nproy_portada", "lbl_ref_portada", "lbl_cliente_portada",
                             "lbl_situacion_portada", "lbl_fecha_portada"};
    // The rows are listed and not computed because the spacing is uneven: 585 between the first
    // four, then 555.
    const int filas[] = {1710, 2295, 2880, 3465, 4020};
    for (int i = 0; i < 5; ++i) {
        portada
            .etiqueta(QStringLiteral("Etiqueta_portada%1").arg(i + 1), 0, filas[i], 3120, 345,
                      t.etiquetas[i])
            .colores(Qt::white, gris_caja, gris_caja)
            .negrita()
            .centrado();
        // The value starts where its caption ends, at 3120, and 3120 + 7650 fills the usable
        // width, so the two boxes read as one table row.
        portada.etiqueta(QString::fromUtf8(valores[i]), 3120, filas[i], 7650, 345, {})
            .colores(Qt::black, gris_valor, gris_caja)
            .centrado();
    }
    portada.imagen(QStringLiteral("img_portada"), 0, 4890, 10770, 7290,
                   cargar_imagen(QStringLiteral("portada_vq.jpg")));
    // Centred in a box from 2040 to 8745, whose middle is within a few twips of the middle of the
    // page. The web address joins the mail here, whereas the Spanish cover prints the mail alone.
    const Texto contacto[] = {
        {"Etiqueta_direccion",
         {2040, 12615, 6705, 300},
         f.direccion + QStringLiteral(" · ") + f.poblacion},
        {"Etiqueta_telefono", {2040, 12915, 6705, 300}, telefono_y_fax(f)},
        {"Etiqueta_correo",
         {2040, 13215, 6705, 300},
         web_sin_esquema(f) + QStringLiteral(" · ") + f.correo},
    };
    for (const Texto& c : contacto)
        etiqueta(portada, c.nombre, c.caja, c.texto).puntos(9).centrado();
    etiqueta(portada, "Etiqueta_proyectista", {2040, 13725, 6705, 300}, t.proyectista)
        .puntos(9)
        .negrita()
        .centrado();
    etiqueta(portada, "lbl_proyectista_portada", {2040, 14025, 6705, 300}, {}).puntos(9).centrado();
    banda_pie(portada, t, '1', 14655, 14820);

    inf.encabezado_pagina(QStringLiteral("PageHeader"), 0);

    // Heading style for pages two and three. The colour comes last because the assignment ends the
    // chain.
    auto titulo_pagina = [](Seccion& s, const char* nombre, Caja c, const QString& texto) {
        etiqueta(s, nombre, c, texto).puntos(puntos_titulo).negrita().color_texto = rojo_oscuro;
    };

    auto& det = inf.detalle(QStringLiteral("Circuitos_Detail"), 15390);
    cabecera_ext(det, f, t, '2', "Image2");
    titulo_pagina(det, "Etiqueta_objeto", {195, 2235, 10410, 435}, t.objeto);
    etiqueta(det, "Etiqueta_objeto1", {570, 2835, 9630, 825}, t.objeto1);
    etiqueta(det, "Etiqueta_objeto2", {570, 3780, 9780, t.alto_objeto2}, t.objeto2);
    titulo_pagina(det, "Etiqueta_contenido", {195, 4995, 10410, 435}, t.contenido);
    etiqueta(det, "Etiqueta_documentos", {570, 5685, 9780, 315}, t.contenido_linea);
    // titulos and parrafos pair up by index. Each paragraph must end above the next heading: the
    // first runs to 6735 + 855 = 7590 and the second heading starts at 7830.
    const Caja titulos[] = {{570, 6285, 9780, 375}, {570, 7830, 9780, 375}, {570, 9660, 9780, 375}};
    const Caja parrafos[] = {
        {840, 6735, 9780, 855}, {840, 8415, 9780, 1110}, {840, 10245, 9930, 555}};
    for (int i = 0; i < 3; ++i) {
        // etiqueta takes a const char*, so the UTF-8 bytes are held in a named array that outlives
        // the call.
        const QByteArray ti = QStringLiteral("Etiqueta_doc%1").arg(i + 1).toUtf8();
        const QByteArray pi = QStringLiteral("Etiqueta_docparrafo%1").arg(i + 1).toUtf8();
        // Even entries are headings and odd ones paragraphs: for i = 1 these are documentos[2] and
        // documentos[3], placed as Etiqueta_doc2 and Etiqueta_docparrafo2.
        etiqueta(det, ti.constData(), titulos[i], t.documentos[2 * i]).negrita();
        etiqueta(det, pi.constData(), parrafos[i], t.documentos[2 * i + 1]);
    }

    inf.pie_pagina(QStringLiteral("PageFooter"), 0);

    // Taller than the Spanish 14355 because the foot band on this page reaches 15390.
    auto& cond = inf.pie_informe(QStringLiteral("Sección2"), 15390);
    cabecera_ext(cond, f, t, '3', "Image3");
    titulo_pagina(cond, "Etiqueta_condiciones", {195, 2235, 9435, 405}, t.condiciones);
    etiqueta(cond, "Etiqueta_datos", {570, 2835, 9945, 555}, t.condiciones_linea);
    const Texto titulos3[] = {
        {"Etiqueta_clima", {570, 3765, 8970, 345}, t.clima},
        {"Etiqueta_ambiente", {570, 4700, 8970, 345}, t.ambiente},
        {"Etiqueta_mortero", {570, 6600, 8970, 345}, t.mortero},
        {"Etiqueta_tuberia", {570, 8150, 8970, 345}, t.tuberia},
        {"Etiqueta_nota", {570, 12585, 8970, 345}, t.nota},
    };
    for (const Texto& x : titulos3) etiqueta(cond, x.nombre, x.caja, x.texto).negrita();
    // The two blank labels have the same names as in the Spanish layout and are filled in the same
    // way; the other captions come from the language table.
    const Texto lineas3[] = {
        {"lbl_texterior", {1125, 4200, 7470, 345}, {}},
        {"lbl_tinterior", {1125, 5200, 8970, 345}, {}},
        {"Etiqueta_espesor", {1125, 7100, 7470, 345}, t.espesor},
        {"Etiqueta_conductividad", {1125, 7500, 8970, 345}, t.conductividad},
        {"lbl_tubo", {1125, 8700, 8970, 345}, t.tubo},
        {"Etiqueta_placa", {1125, 10545, 8970, 345}, t.placa},
        {"Etiqueta_nota1", {570, 12960, 9795, 885}, t.nota1},
        {"Etiqueta_nota2", {570, 14000, 9780, t.alto_nota2}, t.nota2},
    };
    for (const Texto& x : lineas3) etiqueta(cond, x.nombre, x.caja, x.texto);
    cond.imagen(QStringLiteral("Image10"), 900, 9030, 2040, 1260,
                cargar_imagen(QStringLiteral("tubo_vq.jpg")));
    cond.imagen(QStringLiteral("Image11"), 840, 10890, 2700, 1425,
                cargar_imagen(QStringLiteral("placa_vq.jpg")));
    return inf;
}

}  // namespace

// There is no default case, so a compiler that checks enum switches can point out a language added
// later. Until it gets a case of its own, such a value falls through to the Spanish report.
Informe informe_memoria_vq(Idioma idioma, const DatosFabricante& fabricante) {
    switch (idioma) {
        case Idioma::frances:
            return memoria_vq_ext(textos_fr(), fabricante);
        case Idioma::portugues:
            return memoria_vq_ext(textos_portu(), fabricante);
        case Idioma::espanol:
            break;
    }
    return memoria_vq_es(fabricante);
}

// Without a numeric temperature the whole line is empty, city included, so the page never shows a
// place followed by a bare unit. With "Soria" and -3 it gives "Soria. ", the number as numero_es
// writes it, then " ºC".
QString texterior_memoria_vq(const QString& ciudad, const QVariant& temp_invierno) {
    const std::optional<double> t = bd::numero(temp_invierno);
    if (!t) return {};
    return ciudad + QStringLiteral(". ") + numero_es(*t) + QStringLiteral(" ºC");
}

// Needs a report from informe_memoria_vq, since it finds the labels by the names given there, and
// the same language, which the indoor temperatures are worded in.
void inicializar_memoria_vq(Informe& inf, Idioma idioma, const DatosMemoria& d) {
    inf.proyecto = d.num_proyecto;
    // Replaces the caption alone, so the size, alignment and colour set by the layout remain.
    auto poner = [&](const QString& control, const QString& texto) {
        inf.control(control).caption = texto;
    };
    poner(QStringLiteral("lbl_nproy_portada"), d.num_proyecto);
    poner(QStringLiteral("lbl_ref_portada"), d.referencia);
    poner(QStringLiteral("lbl_cliente_portada"), d.cliente);
    poner(QStringLiteral("lbl_situacion_portada"), d.ciudad);
    // An empty date is passed as a null QVariant and not as an empty string, so that fecha_a_texto
    // sees a missing value.
    poner(QStringLiteral("lbl_fecha_portada"),
          enlace::fecha_a_texto(d.fecha_proyecto.isEmpty() ? QVariant()
                                                           : QVariant(d.fecha_proyecto)));
    poner(QStringLiteral("lbl_proyectista_portada"), d.proyectista);
    // The suffixes are the page digits that cabecera_es and cabecera_ext append. The cover has the
    // plain names, so number, reference and client are each written three times in all.
    for (const char* n : {"2", "3"}) {
        poner(QStringLiteral("lbl_nproy_portada") + n, d.num_proyecto);
        poner(QStringLiteral("lbl_ref_portada") + n, d.referencia);
        poner(QStringLiteral("lbl_cliente_portada") + n, d.cliente);
    }
    poner(QStringLiteral("lbl_texterior"), texterior_memoria_vq(d.ciudad, d.temp_invierno));
    poner(QStringLiteral("lbl_tinterior"), texto_temperaturas_interiores(idioma, d.temperaturas));
}

// Returns nullopt when the project data cannot be read, so the caller must test the result before
// using the report.
std::optional<MemoriaPreparada> preparar_memoria_vq(const EstadoAplicacion& e, Idioma idioma,
                                                    const DatosFabricante& fabricante) {
    // Read before anything is laid out, so a failure costs no image loading and leaves no
    // half-filled report.
    const std::optional<DatosMemoria> d = datos_memoria_legibles(e);
    if (!d) return std::nullopt;
    // The single row makes the detail section, page two, print once; the texts themselves come
    // from the captions and not from the data. The same idioma goes to the layout and to the
    // filling step so that their wording agrees.
    MemoriaPreparada m{informe_memoria_vq(idioma, fabricante), informes::DatosInforme::una_fila()};
    inicializar_memoria_vq(m.informe, idioma, *d);
    return m;
}

}  // namespace calvidro
