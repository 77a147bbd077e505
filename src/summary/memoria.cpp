/*
 * Builds the opening report of a project, a cover, a page of contents and a page of technical
 * conditions, in Spanish or in one arrangement shared by French and Portuguese. The work has two
 * halves tied together by control names: the layout functions place fixed texts and empty named
 * controls, and inicializar_memoria then looks those names up and fills them. preparar_memoria
 * runs the whole path: it reads the project from the database and the application state, builds
 * the layout, then fills it. Small pure functions choose the pipe, board and temperature texts in
 * between. A database failure or an absent project ends as an empty optional.
 */
#include "summary/memoria.h"

#include <QStringList>
#include <array>

#include "data/bd.h"
#include "data/enlace.h"
#include "data/operaciones_proyecto.h"
#include "plataforma/imagenes.h"
#include "plataforma/numeros.h"
#include "reports/datos_instalador.h"
#include "reports/maquetacion.h"
#include "summary/resumen_circuitos.h"

namespace calvidro {

using informes::Control;
using informes::Informe;
using informes::Seccion;

namespace {

// linea_tubo and imagen_tubo compare these four names with the stored pipe by exact equality,
// final full stop included. A stored name that differs by one character matches none of them and
// takes the other branch there.
const QString kdura20 = QStringLiteral("Tubo ZORV K-DURA S5 20mm.");
const QString kdura16 = QStringLiteral("Tubo ZORV K-DURA S5 16mm.");
const QString pexc20 = QStringLiteral("Tubo ZORV PE-Xc 20mm.");
const QString pexc16 = QStringLiteral("Tubo ZORV PE-Xc 16mm.");
// Starts with a blank because linea_tubo appends it straight to the pipe's name.
const QString sufijo_evoh = QStringLiteral(" (Con barrera anti-oxígeno EVOH).");
// Both arrangements carry this notice in the hidden control lbl_sinevoh; inicializar_memoria shows
// it when linea_tubo reports a pipe without the barrier.
const QString aviso_sin_evoh = QStringLiteral(
    "Aconsejamos añadir Aditivo Anticorrosivo a la instalación para neutralizar la formación "
    "de gases y eliminar posibles ruidos térmicos. Con esta mezcla, mantendremos la "
    "instalación sin síntomas de óxido y favoreceremos una óptima transmisión térmica.");

// A4 with margins of 1.27 cm at the sides and about 1 cm above and below: each printed
// section fills the room between them.
constexpr int margen_lado = 720, margen_vertical = 600;
// In twips, 1440 to the inch, like the other positions and sizes here: 11906 - 2 * 720 = 10466.
constexpr int ancho_util = 11906 - 2 * margen_lado;
// 16838 - 2 * 600 leaves 15638 between the margins; taking 30 more gives 15608, so a section stays
// a little lower than the room and does not spill onto a further page. The positions further down
// are worked out against this height.
constexpr int alto_seccion = 16838 - 2 * margen_vertical - 30;

const QColor rojo_oscuro(0x8b, 0x1a, 0x1a);
const QColor gris_texto(0x44, 0x4c, 0x56);
const QColor gris_linea(0xb4, 0xbc, 0xc6);
const QColor gris_caja(0x80, 0x80, 0x80);
const QColor gris_valor(0xe4, 0xe4, 0xe4);

// One entry of the contents page: titulo is printed in bold and parrafo indented under it by
// lista_documentos.
struct Documento {
    QString titulo;
    QString parrafo;
};
// The documents the program makes of a project: the heat loads, the circuits and the
// budget. It draws no plans, so none is listed.
using Documentos = std::array<Documento, 3>;

// The French and Portuguese layouts are one arrangement over a table of texts.
struct TextosExportacion {
    // The two tables below fill these fields by position, and nearly all are QString, so a field
    // moved or inserted here without the same change in both tables still compiles and prints
    // texts in the wrong places.
    QString titulo_portada;
    // Entry i is the caption beside valores[i] in memoria_exportacion, so the order is fixed:
    // number, reference, client, place, date.
    std::array<QString, 5> etiquetas_portada;
    QString proyectista;
    QString banda;
    QString objeto;
    // The two paragraphs under the heading objeto, kept apart because each is measured and placed
    // by its own call to parrafo.
    QString objeto_1;
    QString objeto_2;
    QString contenido;
    QString contenido_linea;
    // In the order in which they are printed; the position also gives the number in the control
    // names.
    Documentos documentos;
    // From here on, the texts of the conditions page, in the order in which they stand on it from
    // top to bottom.
    QString condiciones;
    QString condiciones_linea;
    QString clima;
    QString ambiente;
    QString mortero;
    QString mortero_espesor;
    QString mortero_conductividad;
    QString tuberia;
    QString placa;
};

// The table is built at the first call and lives until the program ends, so memoria_exportacion
// can hold the reference while it lays out the three pages.
const TextosExportacion& textos_frances() {
    static const TextosExportacion t{
        QStringLiteral("ETUDE CHAUFFAGE SOL RADIANT"),
        {QStringLiteral("Numero de projet"), QStringLiteral("Référence"), QStringLiteral("Client"),
         QStringLiteral("Données Climatique"), QStringLiteral("Date")},
        QStringLiteral("Designer"),
        QStringLiteral("Systèmes de climatisation et énergie solaire thermique"),
        QStringLiteral("OBJET DU PROJET"),
        QStringLiteral("L´objet du projet technique présent est la définition des solutions de "
                       "chauffage par plancher rayonnant proposées, afin d´obtenir des conditions "
                       "d´ambiance adéquates dans les locaux du bâtiment."),
        QStringLiteral("On définit aussi les specifications des équipements, des composants et "
                       "des matériaux nécessaires à la réalisation de l´installation."),
        QStringLiteral("CONTENU DU PROJET"),
        QStringLiteral("Le projet se compose des documents suivants:"),
        {{{QStringLiteral("CALCUL DES CHARGES THERMIQUES POUR CHAUFFAGE"),
           QStringLiteral("Description du bâtiment avec les locaux concernés, l´orientation "
                          "géographique de l´ouvrage et le besoin thermique spécifique de chaque "
                          "local.")},
          {QStringLiteral("RÉSUMÉ DES CIRCUITS DE PLANCHER CHAUFFANT"),
           QStringLiteral("Spécification des circuits à réaliser dans les locaux du bâtiment. "
                          "Définition de la température de départ nécessaire dans les conditions "
                          "extérieures indiquées, du nombre de circuits, de l´entraxe des tubes, "
                          "de la puissance émise, des débits, des pertes de charge et des "
                          "températures de surface de chaque local.")},
          {QStringLiteral("ÉVALUATION DES MATÉRIAUX NÉCESSAIRES"),
           QStringLiteral("Devis établi au prix public des matériaux nécessaires à la "
                          "réalisation de l´installation.")}}},
        QStringLiteral("CONDITIONS TECHNIQUES DU PROJET"),
        QStringLiteral("Pour la réalisation des divers calculs que contient l´etude, on a "
                       "respecté les dones suivantes:"),
        QStringLiteral("SITUATION GÉOGRAPHIQUE ET TEMPÉRATURE EXTÉRIEURE"),
        QStringLiteral("TEMPERATURES  AMBIANTE  DE CONFORT"),
        QStringLiteral("DALLE DE MORTIER"),
        QStringLiteral("Épaisseur de 45mm."),
        QStringLiteral("Conductivité thermique de 1,2 W/mK"),
        QStringLiteral("TUBE CHOISI"),
        QStringLiteral("PLAQUE ISOLANTE CHOISI"),
    };
    return t;
}

// Same order of entries as the French table, since the layout reads both through the same fields.
// A text may be of another length: the paragraphs and the documents are measured when placed,
// while headings and single lines have fixed heights and must fit them.
const TextosExportacion& textos_portugues() {
    static const TextosExportacion t{
        QStringLiteral("ESTUDO PISO RADIANTE"),
        {QStringLiteral("Número de projecto"), QStringLiteral("Referência"),
         QStringLiteral("Cliente"), QStringLiteral("Local"), QStringLiteral("Data")},
        QStringLiteral("Projectista"),
        QStringLiteral("Sistemas de climatização e energia solar térmica"),
        QStringLiteral("OBJECTIVO DO PROJECTO"),
        QStringLiteral("O objectivo do presente projecto técnico é a definição das soluções de "
                       "aquecimento por piso radiante propostas, de forma a obter condições "
                       "ambientais adequadas nos locais do edifício."),
        QStringLiteral("Também se definem as especificações dos equipamentos, componentes e "
                       "materiais necessários à realização da instalação."),
        QStringLiteral("CONTEÚDO DO PROJECTO"),
        QStringLiteral("O projecto é composto pelos seguintes documentos:"),
        {{{QStringLiteral("CÁLCULO DE CARGAS TÉRMICAS PARA AQUECIMENTO"),
           QStringLiteral("Descrição do edifício com a indicação de cada local, da orientação "
                          "geográfica da obra e da necessidade térmica específica de cada um "
                          "deles.")},
          {QStringLiteral("RESUMO DOS CIRCUITOS DE PISO RADIANTE"),
           QStringLiteral("Indicação detalhada dos circuitos a realizar em cada local: "
                          "temperatura de impulsão necessária nas condições exteriores "
                          "indicadas, número de circuitos, distância entre tubos, potência "
                          "emitida, caudais, perdas de carga e temperaturas superficiais.")},
          {QStringLiteral("ORÇAMENTAÇÃO DOS MATERIAIS NECESSÁRIOS"),
           QStringLiteral("Orçamento, a P.V.P., dos materiais necessários para a realização da "
                          "instalação.")}}},
        QStringLiteral("CONDIÇÕES TÉCNICAS DO PROJECTO"),
        QStringLiteral("Para a realização dos diversos cálculos que constituem o presente "
                       "estudo, foram considerados os seguintes dados:"),
        QStringLiteral("SITUAÇÃO GEOGRÁFICA E TEMPERATURA EXTERIOR DE PROJECTO"),
        QStringLiteral("TEMPERATURAS AMBIENTE DE PROJECTO"),
        QStringLiteral("ARGAMASSA"),
        QStringLiteral("Espessura de 45mm."),
        QStringLiteral("Conductividade térmica de 1,2 W/mK"),
        QStringLiteral("TUBAGEM SELECCIONADA"),
        QStringLiteral("PLACA BASE ISOLANTE SELECCIONADA"),
    };
    return t;
}

// The maker's logo at the top right of every page, its company name under it.
void logo_fabricante(Seccion& s, const QString& empresa, const QString& sufijo) {
    // Flush with the right margin: 10466 - 2280 = 8186 is its left edge. The suffix, 1 to 3 for
    // the page, keeps the control names of the three sections apart, as the report finds its
    // controls by name.
    s.imagen(QStringLiteral("img_logo") + sufijo, ancho_util - 2280, 0, 2280, 990,
             cargar_imagen(QStringLiteral("logozorv2.jpg")));
    // Twice as wide as the logo and aligned to the same right edge, so a long company name grows
    // to the left. It begins at 1010, just under the picture's 990.
    s.etiqueta(QStringLiteral("lbl_empresa") + sufijo, ancho_util - 4600, 1010, 4600, 260, empresa)
        .puntos(9)
        .negrita()
        .a_la_derecha();
}

// A heading of a page with the red marker before it.
void encabezado_marcado(Seccion& s, const QString& nombre, int arriba, const QString& texto) {
    // The marker is 300 square and the text begins at 420, which leaves a gap of 120. The 15 added
    // to its top centres it roughly on the 340 of the heading. Its control name is derived from
    // the heading's, so a distinct heading name is enough.
    s.imagen(QStringLiteral("img_marca_") + nombre, 0, arriba + 15, 300, 300,
             cargar_imagen(QStringLiteral("memoria_marca.jpg")));
    s.etiqueta(nombre, 420, arriba, ancho_util - 420, 340, texto).puntos(12).negrita();
}

// A paragraph as high as its lines, so that texts follow each other at even distances
// whatever their language; returns the top of what comes after it.
int parrafo(Seccion& s, const QString& nombre, int izquierda, int arriba, const QString& texto,
            const informes::Fuente& fuente, int despues = 200) {
    // The lines are counted for the width the label will have, from the indent to the right
    // margin. The label is given no font of its own, so the caller must pass the one it will be
    // printed with, here the report's; with another font the height would be wrong and the next
    // text would overlap or drift.
    const int ancho = ancho_util - izquierda;
    // For instance, three lines of 270 make 810; the label is then 840 high with its 30 of slack,
    // and with the default gap the next text begins 840 + 200 = 1040 below arriba.
    const int alto = static_cast<int>(informes::romper_lineas(texto, fuente, ancho).size()) *
                     informes::alto_linea(fuente);
    s.etiqueta(nombre, izquierda, arriba, ancho, alto + 30, texto);
    return arriba + alto + 30 + despues;
}

// The project's pipe: its drawing at the left, a heading and a paragraph beside it; all
// three filled from the project.
void descripcion_del_tubo(Seccion& s, int izquierda, int arriba) {
    // Called with a left edge of 420, the drawing runs to 3420 and the texts begin at 420 + 3000 +
    // 300 = 3720, with 6746 of width left.
    constexpr int ancho_dibujo = 3000, alto = 2000;
    // Placed without a picture; inicializar_memoria sets it once it knows whether the pipe has the
    // barrier.
    s.imagen(QStringLiteral("img_tubo_descripcion"), izquierda, arriba, ancho_dibujo, alto);
    const int texto = izquierda + ancho_dibujo + 300;
    s.etiqueta(QStringLiteral("lbl_tubo_titulo"), texto, arriba + 150, ancho_util - texto, 340, {})
        .puntos(12)
        .negrita();
    // Begins 600 down and is 2000 - 600 = 1400 high, so it ends level with the drawing. The height
    // is fixed, unlike that of parrafo, because the text is not known while the layout is made: a
    // longer description has to fit in it.
    s.etiqueta(QStringLiteral("lbl_tubo_descripcion"), texto, arriba + 600, ancho_util - texto,
               alto - 600, {});
}

// The documents of the project, each a heading over an indented paragraph.
void lista_documentos(Seccion& s, const informes::Fuente& fuente, int izquierda, int arriba,
                      const Documentos& docs) {
    // arriba is the function's own copy and moves down the page with each document. With a
    // paragraph of 600, the next heading comes 360 + 600 + 30 + 330 = 1320 below the previous one.
    // Nothing here checks the bottom of the section, so longer texts or a fourth document need
    // their total height checked by hand.
    for (int i = 0; i < static_cast<int>(docs.size()); ++i) {
        s.etiqueta(QStringLiteral("Etiqueta_doc%1").arg(i + 1), izquierda, arriba,
                   ancho_util - izquierda, 300, docs[i].titulo)
            .negrita();
        // The paragraph is indented by 420 and starts 360 down, clear of the 300 of its heading;
        // the last argument widens the usual gap to 330 so that the documents read as separate
        // blocks.
        arriba = parrafo(s, QStringLiteral("Etiqueta_docparrafo%1").arg(i + 1), izquierda + 420,
                         arriba + 360, docs[i].parrafo, fuente, 330);
    }
}

// Heading of the Spanish content and conditions pages: the title and three project lines.
void cabecera_espanol(Seccion& s, const Fabricante& f, const QString& sufijo,
                      const std::array<QString, 3>& lineas) {
    // The title and the lines are 5600 wide, while the company name under the logo begins at 10466
    // - 4600 = 5866, so the two sides do not meet.
    s.etiqueta(QStringLiteral("Etiqueta_titulo") + sufijo, 0, 0, 5600, 340,
               QStringLiteral("Proyecto de Suelo Radiante Zorv"))
        .puntos(12)
        .negrita();
    // The array holds control names, not texts: the lines are placed empty at 420, 740 and 1060
    // and inicializar_memoria writes the project into them. The last ends at 1360, above the rule
    // at 1480.
    for (int i = 0; i < 3; ++i) s.etiqueta(lineas[i], 0, 420 + i * 320, 5600, 300, {}).puntos(12);
    logo_fabricante(s, f.empresa, sufijo);
    s.linea(QStringLiteral("lin_cabecera") + sufijo, 0, 1480, ancho_util).color_linea = gris_linea;
}

// One section per page: the report header is the cover, the detail the contents and the report
// footer the conditions, each as high as the page allows. The controls the project fills are
// placed empty here, under the names inicializar_memoria uses; renaming one means changing it
// there and in memoria_exportacion too.
Informe memoria_espanol(const Fabricante& f) {
    Informe inf(QStringLiteral("portada_memoria"), QStringLiteral("Memoria suelo radiante"));
    inf.margen_izquierdo = inf.margen_derecho = margen_lado;
    inf.margen_superior = inf.margen_inferior = margen_vertical;
    // The font has to be set before the pages are laid out, because parrafo measures its texts
    // with inf.fuente.
    inf.fuente.familia = QStringLiteral("Tahoma");
    inf.fuente.puntos = 11.25;

    // Cover.
    auto& portada = inf.encabezado_informe(QStringLiteral("Sección1"), alto_seccion);
    // Breaks the page after the cover, so that the contents begin on a sheet of their own.
    portada.salto = informes::Salto::despues;
    // Empty until inicializar_memoria puts the installer's logo here, opposite the maker's.
    portada.imagen(QStringLiteral("img_logocliente"), 0, 0, 2280, 990);
    logo_fabricante(portada, f.empresa, QStringLiteral("1"));
    // The general cover picture. inicializar_memoria replaces it when imagenes_de_placa knows the
    // project's board, so this one stays for the other boards.
    portada.imagen(QStringLiteral("Image3"), 0, 1500, ancho_util, 7000,
                   cargar_imagen(QStringLiteral("memoria_portada.jpg")));
    portada
        .etiqueta(QStringLiteral("Etiqueta_titulo"), 0, 8850, ancho_util, 340,
                  QStringLiteral("Proyecto de Suelo Radiante Zorv"))
        .puntos(12)
        .negrita()
        .centrado();
    // Begins at 3200 and is 10466 - 6400 = 4066 long, which leaves 3200 at the right as well: the
    // rule is centred under the title.
    portada.linea(QStringLiteral("lin_titulo"), 3200, 9290, ancho_util - 6400).color_linea =
        QColor(0xe0, 0x57, 0x2b);
    // col is where the values begin. The first row holds three pieces: the project number,
    // right-aligned up to 4200, the word for the reference from 4200 to 5100, and the reference
    // itself from 5200.
    constexpr int col = 5200, fila0 = 9650, paso = 420;
    portada.etiqueta(QStringLiteral("lbl_nproy_portada"), 0, fila0, col - 1000, 320, {})
        .puntos(12)
        .negrita()
        .a_la_derecha();
    portada
        .etiqueta(QStringLiteral("Etiqueta_ref"), col - 1000, fila0, 900, 320,
                  QStringLiteral("Ref."))
        .puntos(12)
        .centrado();
    portada.etiqueta(QStringLiteral("lbl_ref_portada"), col, fila0, ancho_util - col, 320, {})
        .puntos(12);
    // Printed caption first, then the name of the control that takes the value; the pairs are
    // printed in this order.
    const std::array<std::pair<QString, QString>, 3> lineas{
        {{QStringLiteral("Solicitante."), QStringLiteral("lbl_cliente_portada")},
         {QStringLiteral("Datos climáticos."), QStringLiteral("lbl_situacion_portada")},
         {QStringLiteral("Fecha proyecto."), QStringLiteral("lbl_fecha_portada")}}};
    // The rows continue below the first one, with 60 more to set them apart: 9650 + 420 + 60 =
    // 10130, then 10550 and 10970.
    for (int i = 0; i < 3; ++i) {
        const int y = fila0 + (i + 1) * paso + 60;
        portada
            .etiqueta(QStringLiteral("Etiqueta_portada%1").arg(i + 1), 0, y, col - 200, 320,
                      lineas[i].first)
            .puntos(12)
            .a_la_derecha()
            .color_texto = gris_texto;
        portada.etiqueta(lineas[i].second, col, y, ancho_util - col, 320, {}).puntos(12);
    }
    // Top of the maker's contact block. Its last line begins at 14000 + 1200 and ends at 15450,
    // within the 15608 of the section, so there is hardly room for another line below it.
    constexpr int contacto = 14000;
    portada.linea(QStringLiteral("lin_contacto"), 0, contacto - 150, ancho_util).color_linea =
        gris_linea;
    portada
        .etiqueta(QStringLiteral("lbl_fabricante"), 0, contacto, ancho_util, 250,
                  f.empresa + QStringLiteral(" · ") + f.division)
        .puntos(9)
        .negrita();
    portada
        .etiqueta(QStringLiteral("lbl_direccion"), 0, contacto + 250, ancho_util, 250, f.direccion)
        .puntos(9);
    portada
        .etiqueta(QStringLiteral("lbl_telefono"), 0, contacto + 500, ancho_util, 250,
                  QStringLiteral("Tel. ") + f.telefono + QStringLiteral(" · Fax ") + f.fax)
        .puntos(9);
    portada
        .etiqueta(
            QStringLiteral("lbl_correo"), 0, contacto + 750, ancho_util, 250,
            QStringLiteral("Departamento técnico: ") + f.correo + QStringLiteral(" · ") + f.web)
        .puntos(9);
    portada
        .etiqueta(QStringLiteral("Etiqueta_proyectista"), 0, contacto + 1200, 1900, 250,
                  QStringLiteral("Técnico proyectista:"))
        .puntos(9)
        .negrita();
    // Starts at 1950, just after the caption's 1900, so that both read as one line.
    portada
        .etiqueta(QStringLiteral("lbl_proyectista_portada"), 1950, contacto + 1200, 6000, 250, {})
        .puntos(9);

    // The page header and, further down, the page footer have no height: the three sections
    // already take up the room between the margins, and a header with height would push them onto
    // more pages.
    inf.encabezado_pagina(QStringLiteral("PageHeader"), 0);

    // What the project holds.
    auto& det = inf.detalle(QStringLiteral("Circuitos_Detail"), alto_seccion);
    // These names end in the page's number, which is how inicializar_memoria finds them in its
    // loop over 2 and 3. Here the client goes before the reference; the order affects only where
    // each is printed, as the values are matched by name.
    cabecera_espanol(det, f, QStringLiteral("2"),
                     {QStringLiteral("lbl_nproy_portada2"), QStringLiteral("lbl_cliente_portada2"),
                      QStringLiteral("lbl_ref_portada2")});
    encabezado_marcado(det, QStringLiteral("Etiqueta_descripcion"), 1950,
                       QStringLiteral("Descripción del proyecto"));
    // From here each text starts where the previous one ended, so the Spanish wording can be
    // changed without moving the positions below by hand.
    int y = parrafo(det, QStringLiteral("Etiqueta_gratuito"), 420, 2500,
                    QStringLiteral("Este proyecto se realiza de forma gratuita según las "
                                   "especificaciones facilitadas por el solicitante y puede "
                                   "sufrir variaciones, por lo tanto no se puede asumir "
                                   "responsabilidad alguna sobre el presente estudio. Deberá ser "
                                   "revisado y aprobado por los técnicos responsables de la "
                                   "ejecución de la obra."),
                    inf.fuente);
    // The wider gap of 500 separates this last paragraph from the heading that follows.
    y = parrafo(det, QStringLiteral("Etiqueta_objeto"), 420, y,
                QStringLiteral("Todos los cálculos efectuados tienen como objeto definir una "
                               "instalación de calefacción por suelo radiante que proporcione "
                               "unas condiciones ambientales adecuadas en el edificio."),
                inf.fuente, 500);
    encabezado_marcado(det, QStringLiteral("Etiqueta_contenido"), y,
                       QStringLiteral("Contenido del proyecto"));
    // The sentence stands 550 below the top of the heading, and the list begins at 1050, 500
    // further down.
    det.etiqueta(QStringLiteral("Etiqueta_documentos"), 420, y + 550, ancho_util - 420, 300,
                 QStringLiteral("El proyecto se compone de los siguientes documentos:"));
    const Documentos docs{
        {{QStringLiteral("CÁLCULO DE CARGAS TÉRMICAS PARA CALEFACCIÓN"),
          QStringLiteral("Descripción del edificio con los locales afectados y la necesidad "
                         "calorífica aproximada de cada uno de ellos.")},
         {QStringLiteral("RESUMEN DE CIRCUITOS DE SUELO RADIANTE"),
          QStringLiteral("Especificación de los circuitos a realizar en cada local: temperatura "
                         "de impulsión necesaria en las condiciones exteriores indicadas, número "
                         "de circuitos, distancia entre tubos, potencia emitida, caudales, "
                         "pérdidas de carga y temperaturas superficiales.")},
         {QStringLiteral("VALORACIÓN DE LOS MATERIALES NECESARIOS"),
          QStringLiteral("Presupuesto, a PVP, de los materiales necesarios para la realización "
                         "de la instalación.")}}};
    // The list starts from y, so its end depends on how many lines the paragraphs above took.
    lista_documentos(det, inf.fuente, 420, y + 1050, docs);

    inf.pie_pagina(QStringLiteral("PageFooter"), 0);

    // Technical conditions.
    auto& cond = inf.pie_informe(QStringLiteral("Sección2"), alto_seccion);
    // The same heading as on the contents page; the suffix 3 keeps its controls apart from those
    // of that page.
    cabecera_espanol(cond, f, QStringLiteral("3"),
                     {QStringLiteral("lbl_nproy_portada3"), QStringLiteral("lbl_cliente_portada3"),
                      QStringLiteral("lbl_ref_portada3")});
    encabezado_marcado(cond, QStringLiteral("Etiqueta_condiciones"), 1950,
                       QStringLiteral("Condiciones técnicas de proyecto"));
    // 600 high, twice a single line's label, since the sentence may need two lines.
    cond.etiqueta(QStringLiteral("Etiqueta_datos"), 420, 2500, ancho_util - 420, 600,
                  QStringLiteral("Para la realización de los cálculos que contiene el estudio, se "
                                 "han considerado los siguientes datos:"));
    // On this page the positions are fixed numbers and not chained as on the contents page,
    // because several texts are unknown until the project is read. Headings go at 420 and their
    // data at 840. The parameter y hides the outer y, which the two lambdas do not use.
    auto titulo = [&](const QString& nombre, int y, const QString& texto) {
        cond.etiqueta(nombre, 420, y, ancho_util - 420, 300, texto).negrita();
    };
    // Returns the control so that a caller can go on styling it, as the footnote about thin mortar
    // does with its size and colour.
    auto linea = [&](const QString& nombre, int y, const QString& texto) -> Control& {
        return cond.etiqueta(nombre, 840, y, ancho_util - 840, 300, texto);
    };
    titulo(QStringLiteral("Etiqueta_clima"), 3250,
           QStringLiteral("DATOS CLIMÁTICOS. TEMPERATURA EXTERIOR DE DISEÑO"));
    // Left empty: inicializar_memoria writes the city with its winter temperature.
    linea(QStringLiteral("lbl_texterior"), 3590, {});
    titulo(QStringLiteral("Etiqueta_ambiente"), 4100,
           QStringLiteral("TEMPERATURAS AMBIENTE DE DISEÑO"));
    linea(QStringLiteral("lbl_tinterior"), 4440, {});
    titulo(QStringLiteral("Etiqueta_mortero"), 5250, QStringLiteral("LOSA DE MORTERO"));
    linea(QStringLiteral("Etiqueta_espesor"), 5590,
          QStringLiteral("Espesor de 45mm por encima del tubo *"));
    linea(QStringLiteral("Etiqueta_conductividad"), 5890,
          QStringLiteral("Conductividad térmica de 1,2 W/mK"));
    linea(QStringLiteral("Etiqueta_capafina"), 6220,
          QStringLiteral("* Para morteros de capa fina (30mm por encima del tubo), utilizar "
                         "aditivo QF40 PLUS"))
        .puntos(9)
        .color_texto = gris_texto;
    titulo(QStringLiteral("Etiqueta_tuberia"), 6700, QStringLiteral("TUBERÍA SELECCIONADA"));
    // Placed hidden. inicializar_memoria gives it a picture by this name but does not make it
    // visible.
    cond.imagen(QStringLiteral("img_tubo"), 420, 7040, 400, 300).oculto();
    linea(QStringLiteral("lbl_tubo"), 7040, {});
    // Indented by 840 at both sides: 10466 - 1680 = 8786 wide. It takes from 7420 to 8120, and the
    // pipe's description starts at 8200, so the room is kept whether or not the notice is shown.
    cond.etiqueta(QStringLiteral("lbl_sinevoh"), 840, 7420, ancho_util - 1680, 700, aviso_sin_evoh)
        .familia(QStringLiteral("Arial"))
        .puntos(9.75)
        .centrado()
        .oculto();
    // Ends at 8200 + 2000 = 10200, before the board's heading at 10650.
    descripcion_del_tubo(cond, 420, 8200);
    titulo(QStringLiteral("Etiqueta_placa"), 10650, QStringLiteral("PLACA AISLANTE SELECCIONADA"));
    linea(QStringLiteral("lbl_placa"), 10990, {});
    // The general board picture, kept when the project's board has none of its own. It ends at
    // 11450 + 3640 = 15090, inside the section.
    cond.imagen(QStringLiteral("img_placa"), 0, 11450, ancho_util, 3640,
                cargar_imagen(QStringLiteral("memoria_placa.jpg")));
    return inf;
}

// A dark-red band with white bold text.
void banda(Seccion& s, const QString& nombre, int izquierda, int arriba, int ancho, int alto) {
    // The same colour for the outline and the filling, so the band shows no border.
    s.forma(nombre, izquierda, arriba, ancho, alto, rojo_oscuro, rojo_oscuro);
}

void banda_inferior(Seccion& s, const TextosExportacion& t, const QString& sufijo) {
    // Resting on the bottom edge of the section: it starts at 15608 - 700 = 14908. What is placed
    // above it on the three pages has to end before that. The text begins 180 into the band and is
    // 340 high, which leaves 180 below it too.
    banda(s, QStringLiteral("banda_pie") + sufijo, 0, alto_seccion - 700, ancho_util, 700);
    s.etiqueta(QStringLiteral("Etiqueta_banda") + sufijo, 0, alto_seccion - 520, ancho_util, 340,
               t.banda)
        .puntos(12)
        .negrita()
        .centrado()
        .color_texto = Qt::white;
}

// Heading of the French and Portuguese content and conditions pages: the project in a
// band, the maker's logo, the bottom band.
void cabecera_exportacion(Seccion& s, const Fabricante& f, const TextosExportacion& t,
                          const QString& sufijo, const std::array<QString, 3>& lineas) {
    // 7400 wide, so it ends before the logo, which begins at 8186.
    banda(s, QStringLiteral("banda_cabecera") + sufijo, 0, 0, 7400, 1300);
    // Control names again, filled later. The lines start at 170, 500 and 830 and the last ends at
    // 1130, leaving 170 of the 1300 free below, as much as above the first.
    for (int i = 0; i < 3; ++i)
        s.etiqueta(lineas[i], 250, 170 + i * 330, 5500, 300, {}).puntos(12).negrita().color_texto =
            Qt::white;
    logo_fabricante(s, f.empresa_exportacion, sufijo);
    banda_inferior(s, t, sufijo);
}

// The heading of a page's part with a rule under it. The rule lies at 470, below the 420 of the
// text, so whatever follows has to start lower; the callers leave 650. The rule takes its name
// from the heading's.
void titulo_seccion(Seccion& s, const QString& nombre, int arriba, const QString& texto) {
    s.etiqueta(nombre, 0, arriba, ancho_util, 420, texto).puntos(15.75).negrita().color_texto =
        rojo_oscuro;
    s.linea(QStringLiteral("lin_") + nombre, 0, arriba + 470, ancho_util).color_linea = gris_linea;
}

// Three sections as in memoria_espanol, and the same names for the controls that the project
// fills, so that inicializar_memoria serves both. The positions are its own: the bottom band takes
// the last 700 of each page and leaves less room.
Informe memoria_exportacion(Idioma idioma, const Fabricante& f) {
    // Whatever is not French gets the Portuguese texts. That holds because informe_memoria sends
    // Spanish elsewhere; a further language would need its own choice here and for the report's
    // name below.
    const bool frances = idioma == Idioma::frances;
    const TextosExportacion& t = frances ? textos_frances() : textos_portugues();
    Informe inf(
        frances ? QStringLiteral("portada_memoria_fr") : QStringLiteral("portada_memoria_portu"),
        QStringLiteral("Circuitos Suelo Radiante (Informe Completo)"));
    inf.margen_izquierdo = inf.margen_derecho = margen_lado;
    inf.margen_superior = inf.margen_inferior = margen_vertical;
    // Set before the pages for the same reason as in the Spanish layout: parrafo measures with
    // this font.
    inf.fuente.familia = QStringLiteral("Tahoma");
    inf.fuente.puntos = 11.25;

    // Cover.
    auto& portada = inf.encabezado_informe(QStringLiteral("Sección1"), alto_seccion);
    portada.salto = informes::Salto::despues;
    banda(portada, QStringLiteral("banda_titulo"), 0, 0, 7400, 1300);
    portada.etiqueta(QStringLiteral("Etiqueta_titulo"), 300, 380, 7000, 560, t.titulo_portada)
        .puntos(20)
        .negrita()
        .color_texto = Qt::white;
    logo_fabricante(portada, f.empresa_exportacion, QStringLiteral("1"));
    portada.imagen(QStringLiteral("img_logocliente"), ancho_util - 1200, 1350, 1200, 400).oculto();
    // Control names in the order of etiquetas_portada: entry i of one is printed beside entry i of
    // the other, so they change together.
    const std::array<QString, 5> valores{
        QStringLiteral("lbl_nproy_portada"), QStringLiteral("lbl_ref_portada"),
        QStringLiteral("lbl_cliente_portada"), QStringLiteral("lbl_situacion_portada"),
        QStringLiteral("lbl_fecha_portada")};
    // Rows at 1850, 2290, 2730, 3170 and 3610; the last ends at 3990, above the cover picture at
    // 4200.
    for (int i = 0; i < 5; ++i) {
        const int y = 1850 + i * 440;
        portada
            .etiqueta(QStringLiteral("Etiqueta_portada%1").arg(i + 1), 1100, y, 2900, 380,
                      t.etiquetas_portada[i])
            .colores(Qt::white, gris_caja, gris_caja)
            .negrita()
            .centrado();
        // The captions span 1100 to 4000 and the values 4100 to 9366, which leaves 1100 free at
        // both sides of the table.
        portada.etiqueta(valores[i], 4100, y, ancho_util - 4100 - 1100, 380, {})
            .colores(Qt::black, gris_valor, gris_caja)
            .centrado();
    }
    // The two small pictures are 950 wide and fit at the left of the large one, which begins at
    // 1100.
    portada.imagen(QStringLiteral("img_lateral1"), 0, 4500, 950, 950,
                   cargar_imagen(QStringLiteral("memoria_lateral1.jpg")));
    portada.imagen(QStringLiteral("img_lateral2"), 0, 5650, 950, 950,
                   cargar_imagen(QStringLiteral("memoria_lateral2.jpg")));
    // Keeps this picture for any board: inicializar_memoria replaces Image3 in the Spanish layout
    // only. It ends at 4200 + 6300 = 10500, above the contact block.
    portada.imagen(QStringLiteral("Image3"), 1100, 4200, ancho_util - 1100, 6300,
                   cargar_imagen(QStringLiteral("memoria_portada_ext.jpg")));
    // The block starts higher than in Spanish because of the band at the foot; its last line ends
    // at 11000 + 1660 + 250 = 12910, well above 14908.
    constexpr int contacto = 11000;
    portada
        .etiqueta(QStringLiteral("lbl_fabricante"), 0, contacto, ancho_util, 250,
                  f.empresa_exportacion)
        .puntos(9)
        .negrita()
        .centrado();
    portada
        .etiqueta(QStringLiteral("lbl_direccion"), 0, contacto + 260, ancho_util, 250, f.direccion)
        .puntos(9)
        .centrado();
    portada
        .etiqueta(QStringLiteral("lbl_telefono"), 0, contacto + 520, ancho_util, 250,
                  QStringLiteral("Tel. ") + f.telefono + QStringLiteral(" · Fax ") + f.fax)
        .puntos(9)
        .centrado();
    portada
        .etiqueta(QStringLiteral("lbl_correo"), 0, contacto + 780, ancho_util, 250,
                  f.web + QStringLiteral(" · ") + f.correo)
        .puntos(9)
        .centrado();
    portada
        .etiqueta(QStringLiteral("Etiqueta_proyectista"), 0, contacto + 1400, ancho_util, 250,
                  t.proyectista)
        .puntos(9)
        .negrita()
        .centrado();
    portada
        .etiqueta(QStringLiteral("lbl_proyectista_portada"), 0, contacto + 1660, ancho_util, 250,
                  {})
        .puntos(9)
        .centrado();
    banda_inferior(portada, t, QStringLiteral("1"));

    inf.encabezado_pagina(QStringLiteral("PageHeader"), 0);

    // What the project holds.
    auto& det = inf.detalle(QStringLiteral("Circuitos_Detail"), alto_seccion);
    // Number, reference, client: the order of this arrangement's cover.
    cabecera_exportacion(det, f, t, QStringLiteral("2"),
                         {QStringLiteral("lbl_nproy_portada2"), QStringLiteral("lbl_ref_portada2"),
                          QStringLiteral("lbl_cliente_portada2")});
    titulo_seccion(det, QStringLiteral("Etiqueta_objeto"), 1900, t.objeto);
    // The two paragraphs are chained through y, so the heading of the contents falls at the same
    // distance in French and in Portuguese although their texts break into different numbers of
    // lines.
    int y = parrafo(det, QStringLiteral("Etiqueta_objeto1"), 0, 2550, t.objeto_1, inf.fuente);
    y = parrafo(det, QStringLiteral("Etiqueta_objeto2"), 0, y, t.objeto_2, inf.fuente, 450);
    titulo_seccion(det, QStringLiteral("Etiqueta_contenido"), y, t.contenido);
    det.etiqueta(QStringLiteral("Etiqueta_documentos"), 0, y + 650, ancho_util, 300,
                 t.contenido_linea);
    lista_documentos(det, inf.fuente, 0, y + 1150, t.documentos);

    inf.pie_pagina(QStringLiteral("PageFooter"), 0);

    // Technical conditions.
    auto& cond = inf.pie_informe(QStringLiteral("Sección2"), alto_seccion);
    cabecera_exportacion(cond, f, t, QStringLiteral("3"),
                         {QStringLiteral("lbl_nproy_portada3"), QStringLiteral("lbl_ref_portada3"),
                          QStringLiteral("lbl_cliente_portada3")});
    titulo_seccion(cond, QStringLiteral("Etiqueta_condiciones"), 1900, t.condiciones);
    cond.etiqueta(QStringLiteral("Etiqueta_datos"), 0, 2550, ancho_util, 600, t.condiciones_linea);
    // As in the Spanish conditions, with headings at the left margin and their data at 420.
    auto titulo = [&](const QString& nombre, int y, const QString& texto) {
        cond.etiqueta(nombre, 0, y, ancho_util, 300, texto).negrita();
    };
    auto linea = [&](const QString& nombre, int y, const QString& texto) -> Control& {
        return cond.etiqueta(nombre, 420, y, ancho_util - 420, 300, texto);
    };
    titulo(QStringLiteral("Etiqueta_clima"), 3250, t.clima);
    linea(QStringLiteral("lbl_texterior"), 3590, {});
    titulo(QStringLiteral("Etiqueta_ambiente"), 4050, t.ambiente);
    linea(QStringLiteral("lbl_tinterior"), 4390, {});
    titulo(QStringLiteral("Etiqueta_mortero"), 5450, t.mortero);
    linea(QStringLiteral("Etiqueta_espesor"), 5790, t.mortero_espesor);
    linea(QStringLiteral("Etiqueta_conductividad"), 6090, t.mortero_conductividad);
    titulo(QStringLiteral("Etiqueta_tuberia"), 6600, t.tuberia);
    cond.imagen(QStringLiteral("img_tubo"), 420, 6940, 400, 300).oculto();
    linea(QStringLiteral("lbl_tubo"), 6940, {});
    // From 7320 to 8020; the description of the pipe follows at 8080, and its place does not
    // change when the notice stays hidden.
    cond.etiqueta(QStringLiteral("lbl_sinevoh"), 840, 7320, ancho_util - 1680, 700, aviso_sin_evoh)
        .familia(QStringLiteral("Arial"))
        .puntos(9.75)
        .centrado()
        .oculto();
    descripcion_del_tubo(cond, 420, 8080);
    titulo(QStringLiteral("Etiqueta_placa"), 10400, t.placa);
    linea(QStringLiteral("lbl_placa"), 10740, {});
    // Lower than its Spanish counterpart, 3350 instead of 3640, to clear the bottom band: it ends
    // at 11150 + 3350 = 14500.
    cond.imagen(QStringLiteral("img_placa"), 0, 11150, ancho_util, 3350,
                cargar_imagen(QStringLiteral("memoria_placa.jpg")));
    return inf;
}

}  // namespace

// Looks the board up by its exact name, capitals included, and gives the file names of its
// photograph and of the Spanish cover. The order of the rows does not matter, even where one name
// begins like another, since whole names are compared. Each row holds name, photograph and cover;
// a new board needs a row here and both pictures.
std::optional<ImagenesPlaca> imagenes_de_placa(const QString& placa) {
    static const std::array<std::array<const char*, 3>, 10> tabla{{
        {"ZORV PLACA LISA 25", "25.jpg", "portada_lisa.jpg"},
        {"ZORV PLACA LISA 30 ROLLO", "30rollo.jpg", "portada_lisa.jpg"},
        {"ZORV PLACA LISA 30", "30.jpg", "portada_lisa.jpg"},
        {"ZORV PLACA LISA 26", "26.jpg", "portada_lisa.jpg"},
        {"ZORV PLACA LISA 44", "44.jpg", "portada_lisa.jpg"},
        {"ZORV PLACA NOPAS 13 DUNVEL", "dunvel13.jpg", "portada_dunvel.jpg"},
        {"ZORV PLACA NOPAS 27 DUNVEL", "dunvel27.jpg", "portada_dunvel.jpg"},
        {"ZORV PLACA NOPAS 44 DUNVEL", "dunvel44.jpg", "portada_dunvel.jpg"},
        {"ZORV PLACA NOPAS 27 TRESKA", "27treska.jpg", "portada_treska.jpg"},
        {"ZORV PLACA NOPAS 45 TRESKA", "45treska.jpg", "portada_treska.jpg"},
    }};
    for (const auto& fila : tabla)
        if (placa == QLatin1String(fila[0]))
            return ImagenesPlaca{QString::fromLatin1(fila[1]), QString::fromLatin1(fila[2])};
    // Not an error: inicializar_memoria then leaves the general pictures of the layout in place.
    return std::nullopt;
}

// The two pexc names get their own drawing outside Spanish; the other cases share one. So pexc20
// gives tubo.jpg in French and tubokdura.jpg in Spanish.
QString imagen_tubo(Idioma idioma, const QString& tubo) {
    if (idioma != Idioma::espanol && (tubo == pexc20 || tubo == pexc16))
        return QStringLiteral("tubo.jpg");
    return QStringLiteral("tubokdura.jpg");
}

// Decides the printed pipe line and, with it, whether the notice is shown. The pipe counts as
// lacking the barrier when evoh holds a number equal to 0 and the name is neither kdura20 nor
// kdura16. So pexc16 with 0 is printed bare and with the notice, while kdura20 with 0, or pexc16
// with no number at all, gets the suffix and no notice.
LineaTubo linea_tubo(const QString& tubo, const QVariant& evoh) {
    const std::optional<double> n = bd::numero(evoh);
    const bool sin_barrera = n && *n == 0 && tubo != kdura20 && tubo != kdura16;
    if (sin_barrera) return {tubo, true};
    return {tubo + sufijo_evoh, false};
}

// For Soria and a temperature written -5 the line reads "Soria. -5 ºC". Without a number the city
// and the unit are still printed, with nothing between them.
QString texto_temperatura_exterior(const QString& ciudad, const QVariant& temp_invierno) {
    const std::optional<double> t = bd::numero(temp_invierno);
    return ciudad + QStringLiteral(". ") + (t ? numero_es(*t) : QString()) + QStringLiteral(" ºC");
}

TemperaturasInteriores leer_temperaturas_interiores(const QString& cadena,
                                                    const QString& num_proyecto) {
    // An aggregate without grouping returns one row even when no room matches, with both values
    // null, so the check for a missing row below is not what detects a project without rooms. The
    // condition on id_local leaves out rows numbered zero or less.
    const auto fila =
        bd::primera_fila(cadena,
                         QStringLiteral("select min(temp_interior), max(temp_interior) from "
                                        "Locales where num_proyecto = ? and id_local > 0"),
                         {num_proyecto});
    if (!fila) return {};
    return {bd::numero(fila->value(0)), bd::numero(fila->value(1))};
}

QString texto_temperaturas_interiores(Idioma idioma, const TemperaturasInteriores& t) {
    // Both ends are needed; with either missing the line is left blank and its heading remains.
    if (!t.minima_c || !t.maxima_c) return {};
    const QString minima = numero_es(*t.minima_c);
    const QString maxima = numero_es(*t.maxima_c);
    const bool una = minima == maxima;
    switch (idioma) {
        case Idioma::frances:
            return una ? minima + QStringLiteral(" ºC dans tous les locaux")
                       : QStringLiteral("De %1 à %2 ºC selon le local").arg(minima, maxima);
        case Idioma::portugues:
            return una ? minima + QStringLiteral(" ºC em todos os locais")
                       : QStringLiteral("De %1 a %2 ºC conforme o local").arg(minima, maxima);
        // Spanish leaves the switch for the return after it, so the function has a result on every
        // path. Without a default, a compiler can warn when a language is added to Idioma and not
        // handled here.
        case Idioma::espanol:
            break;
    }
    return una ? minima + QStringLiteral(" ºC en todos los locales")
               : QStringLiteral("De %1 a %2 ºC según el local").arg(minima, maxima);
}

// Searches inside the name, ignoring case, where linea_tubo and imagen_tubo ask for the exact
// name; a new diameter of a known family is therefore recognised here without a change. PE-RT is
// tested first and would win if a name contained both. Other names, the empty one included, are
// desconocido and get a description without the material.
MaterialTubo material_tubo(const QString& tubo) {
    if (tubo.contains(QLatin1String("K-DURA"), Qt::CaseInsensitive) ||
        tubo.contains(QLatin1String("PE-RT"), Qt::CaseInsensitive))
        return MaterialTubo::pe_rt;
    if (tubo.contains(QLatin1String("PE-Xc"), Qt::CaseInsensitive)) return MaterialTubo::pe_xc;
    return MaterialTubo::desconocido;
}

namespace {

// Filled by position in the three tables below, so the order of the fields has to match theirs.
struct TextosTubo {
    QString tubo;  // the heading's first word
    // Short phrases that end the heading; the paragraphs on the barrier further down are the full
    // sentences for the same two cases.
    QString con_barrera, sin_barrera;
    QString pe_rt, pe_xc;
    QString parrafo_con_barrera, parrafo_sin_barrera;
};

// The tables are built at the first call and stay for the life of the program, so the returned
// reference remains valid. Spanish is the result after the switch.
const TextosTubo& textos_tubo(Idioma idioma) {
    static const TextosTubo es{
        QStringLiteral("Tubo"),
        QStringLiteral("con barrera anti-oxígeno"),
        QStringLiteral("sin barrera anti-oxígeno"),
        QStringLiteral("Tubo de polietileno resistente a la temperatura (PE-RT), fabricado por "
                       "coextrusión según UNE-EN ISO 22391."),
        QStringLiteral("Tubo de polietileno reticulado por haz de electrones (PE-Xc), según "
                       "UNE-EN ISO 15875."),
        QStringLiteral("Barrera anti-oxígeno de EVOH, que impide el paso del oxígeno al agua de "
                       "la instalación (DIN 4726)."),
        QStringLiteral("Sin barrera anti-oxígeno: el oxígeno que atraviesa la pared del tubo "
                       "llega al agua de la instalación."),
    };
    static const TextosTubo fr{
        QStringLiteral("Tube"),
        QStringLiteral("avec barrière anti-oxygène"),
        QStringLiteral("sans barrière anti-oxygène"),
        QStringLiteral("Tube en polyéthylène résistant à la température (PE-RT), fabriqué par "
                       "coextrusion selon EN ISO 22391."),
        QStringLiteral("Tube en polyéthylène réticulé par faisceau d´électrons (PE-Xc), selon "
                       "EN ISO 15875."),
        QStringLiteral("Barrière anti-oxygène en EVOH, qui empêche le passage de l´oxygène vers "
                       "l´eau de l´installation (DIN 4726)."),
        QStringLiteral("Sans barrière anti-oxygène : l´oxygène qui traverse la paroi du tube "
                       "atteint l´eau de l´installation."),
    };
    static const TextosTubo pt{
        QStringLiteral("Tubo"),
        QStringLiteral("com barreira anti-oxigénio"),
        QStringLiteral("sem barreira anti-oxigénio"),
        QStringLiteral("Tubo de polietileno resistente à temperatura (PE-RT), fabricado por "
                       "coextrusão segundo a EN ISO 22391."),
        QStringLiteral("Tubo de polietileno reticulado por feixe de electrões (PE-Xc), segundo "
                       "a EN ISO 15875."),
        QStringLiteral("Barreira anti-oxigénio em EVOH, que impede a passagem do oxigénio para "
                       "a água da instalação (DIN 4726)."),
        QStringLiteral("Sem barreira anti-oxigénio: o oxigénio que atravessa a parede do tubo "
                       "chega à água da instalação."),
    };
    switch (idioma) {
        case Idioma::frances:
            return fr;
        case Idioma::portugues:
            return pt;
        case Idioma::espanol:
            break;
    }
    return es;
}

}  // namespace

// Heading and paragraph are each gathered as a list and joined with blanks, so a part left out
// leaves no double blank. In Spanish, pe_xc without the barrier gives "Tubo PE-Xc sin barrera
// anti-oxígeno", and its paragraph is the sentence on the material followed by the one on the
// barrier.
DescripcionTubo descripcion_tubo(Idioma idioma, MaterialTubo material, bool con_barrera) {
    const TextosTubo& t = textos_tubo(idioma);
    QStringList titulo{t.tubo};
    QStringList parrafo;
    switch (material) {
        case MaterialTubo::pe_rt:
            titulo << QStringLiteral("PE-RT");
            parrafo << t.pe_rt;
            break;
        case MaterialTubo::pe_xc:
            titulo << QStringLiteral("PE-Xc");
            parrafo << t.pe_xc;
            break;
        // The material is passed over and the barrier still described: the heading becomes, for
        // example, "Tubo con barrera anti-oxígeno".
        case MaterialTubo::desconocido:
            break;
    }
    titulo << (con_barrera ? t.con_barrera : t.sin_barrera);
    parrafo << (con_barrera ? t.parrafo_con_barrera : t.parrafo_sin_barrera);
    return {titulo.join(QLatin1Char(' ')), parrafo.join(QLatin1Char(' ')),
            con_barrera ? QStringLiteral("memoria_tubo_barrera.jpg") : QStringLiteral("tubo.jpg")};
}

// Returns the layout with the project's controls still empty; inicializar_memoria has to run on
// it, with the same language, before it is printed.
Informe informe_memoria(Idioma idioma, const Fabricante& fabricante) {
    return idioma == Idioma::espanol ? memoria_espanol(fabricante)
                                     : memoria_exportacion(idioma, fabricante);
}

// Writes the project into a layout made by informe_memoria. It finds controls by name and does not
// ask which layout it has, so both must hold the names used here. The language must be the one the
// layout was made for, as it selects the texts and decides whether the cover picture is replaced.
void inicializar_memoria(Informe& inf, Idioma idioma, const DatosMemoria& d) {
    inf.proyecto = d.num_proyecto;
    auto poner = [&](const char* control, const QString& texto) {
        inf.control(QLatin1String(control)).caption = texto;
    };
    poner("lbl_nproy_portada", d.num_proyecto);
    poner("lbl_ref_portada", d.referencia);
    poner("lbl_cliente_portada", d.cliente);
    poner("lbl_situacion_portada", d.ciudad);
    // An empty date is handed on as a null value and not as an empty text, so that fecha_a_texto
    // receives it as no date.
    poner("lbl_fecha_portada",
          enlace::fecha_a_texto(d.fecha_proyecto.isEmpty() ? QVariant()
                                                           : QVariant(d.fecha_proyecto)));
    poner("lbl_proyectista_portada", d.proyectista);
    // The headings of the contents and conditions pages repeat these three values under the same
    // names with the page's number added.
    for (const char* n : {"2", "3"}) {
        inf.control(QStringLiteral("lbl_nproy_portada") + QLatin1String(n)).caption =
            d.num_proyecto;
        inf.control(QStringLiteral("lbl_ref_portada") + QLatin1String(n)).caption = d.referencia;
        inf.control(QStringLiteral("lbl_cliente_portada") + QLatin1String(n)).caption = d.cliente;
    }
    poner("lbl_placa", d.placa);
    poner("lbl_texterior", texto_temperatura_exterior(d.ciudad, d.temp_invierno));

    inf.control(QStringLiteral("img_tubo")).imagen = cargar_imagen(imagen_tubo(idioma, d.tubo));
    // Without a match both pictures remain as the layout set them.
    if (const auto fotos = imagenes_de_placa(d.placa)) {
        inf.control(QStringLiteral("img_placa")).imagen = cargar_imagen(fotos->placa);
        // The French and Portuguese covers keep their own picture.
        if (idioma == Idioma::espanol)
            inf.control(QStringLiteral("Image3")).imagen = cargar_imagen(fotos->portada);
    }

    // Takes the pipe's name as stored. The calls below also use d.tubo and not tubo.texto, which
    // may already carry the suffix.
    const LineaTubo tubo = linea_tubo(d.tubo, d.evoh);
    poner("lbl_tubo", tubo.texto);
    // Assigned in both cases, so the result does not rest on the control having been hidden by the
    // layout.
    inf.control(QStringLiteral("lbl_sinevoh")).visible = tubo.aviso_sin_evoh;
    // The barrier is taken from linea_tubo's answer and not read from evoh again, so the pipe
    // line, the notice, the description and its drawing cannot contradict each other. A kdura20
    // with evoh 0 is thus described as having the barrier.
    const DescripcionTubo desc =
        descripcion_tubo(idioma, material_tubo(d.tubo), !tubo.aviso_sin_evoh);
    poner("lbl_tubo_titulo", desc.titulo);
    poner("lbl_tubo_descripcion", desc.parrafo);
    inf.control(QStringLiteral("img_tubo_descripcion")).imagen = cargar_imagen(desc.imagen);
    // An empty text when the temperatures are not known.
    poner("lbl_tinterior", texto_temperaturas_interiores(idioma, d.temperaturas));

    // Hidden in the French and Portuguese layouts, so only the Spanish cover prints it.
    inf.control(QStringLiteral("img_logocliente")).imagen = d.logo;
}

// Gathers what inicializar_memoria prints. It returns nothing when the project has no record, and
// lets a database error out except when reading the logo; datos_memoria_legibles deals with the
// rest.
std::optional<DatosMemoria> leer_datos_memoria(const EstadoAplicacion& e) {
    // The fields are read below by position: 0 evoh, 1 pipe, 2 board, 3 reference, 4 client, 5
    // place. A change in this list has to be carried to those indexes.
    const auto fila = bd::primera_fila(
        e.cadena_conexion_datos,
        QStringLiteral("select evoh, tipo_tubo_proy, tipo_placa, referencia, cliente, situacion "
                       "from DatosProyecto where num_proyecto = ?"),
        {e.num_proyecto_actual});
    if (!fila) return std::nullopt;
    DatosMemoria d;
    d.num_proyecto = e.num_proyecto_actual;
    // The record's header, pipe and board: another user may have changed them since this
    // program read them, and the state keeps the last ones chosen in this run, maybe
    // another project's.
    d.referencia = fila->value(3).toString();
    d.cliente = fila->value(4).toString();
    // Must be set before the winter temperature is read further down, which looks up this city.
    d.ciudad = fila->value(5).toString();
    // The date and the designer come from the state, unlike the fields around them; the query does
    // not ask for them.
    d.fecha_proyecto = e.fecha_proyecto;
    d.proyectista = e.proyectista_proyecto;
    d.tubo = fila->value(1).toString();
    d.placa = fila->value(2).toString();
    // The stored city's, as the climate table holds it now: the state keeps the one read
    // when the project was opened, maybe of another city.
    d.temp_invierno = leer_temp_invierno(e.cadena_conexion_datos, d.ciudad);
    // Kept as the raw value and not turned into a number, because linea_tubo treats a stored 0 and
    // the lack of a number differently.
    d.evoh = fila->value(0);
    d.temperaturas = leer_temperaturas_interiores(e.cadena_conexion_datos, e.num_proyecto_actual);
    // The report prints without the installer's logo rather than not at all.
    try {
        // On a database error d.logo keeps its initial null picture and the function goes on.
        // Other kinds of exception are not caught here.
        d.logo = logo_cliente(e.cadena_conexion_datos);
    } catch (const bd::ErrorBd&) {
    }
    return d;
}

// True for the exact type "PVQ", capitals included. The type is looked up in the database at each
// call.
bool es_proyecto_vq(const QString& cadena, const QString& num_proyecto) {
    return tipo_proyecto(cadena, num_proyecto) == QLatin1String("PVQ");
}

QString mensaje_memoria_sin_proyecto(const QString& num_proyecto) {
    return QStringLiteral("No se puede generar la memoria: no se encuentra el proyecto ") +
           num_proyecto + QStringLiteral(".");
}

// Turns a database error into the same empty result as a project without a record, so a caller
// cannot tell the two apart.
std::optional<DatosMemoria> datos_memoria_legibles(const EstadoAplicacion& e) {
    try {
        return leer_datos_memoria(e);
    } catch (const bd::ErrorBd&) {
        return std::nullopt;
    }
}

// The entry that does the whole job: an empty result means that the data could not be had, and
// otherwise the report comes filled, together with the data it is printed with.
std::optional<MemoriaPreparada> preparar_memoria(const EstadoAplicacion& e, Idioma idioma,
                                                 const Fabricante& fabricante) {
    // Read first, so that no layout is built or picture loaded for a project that cannot be
    // printed.
    const std::optional<DatosMemoria> d = datos_memoria_legibles(e);
    if (!d) return std::nullopt;
    // The texts of the report are captions and not fields of a record, so it needs no query of its
    // own: a single row is enough for the detail section, which is itself a full page.
    MemoriaPreparada m{informe_memoria(idioma, fabricante), informes::DatosInforme::una_fila()};
    inicializar_memoria(m.informe, idioma, *d);
    return m;
}

}  // namespace calvidro
