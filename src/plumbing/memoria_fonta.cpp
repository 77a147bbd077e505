#include "plumbing/memoria_fonta.h"

#include <vector>

#include "data/bd.h"
#include "data/enlace.h"
#include "plataforma/imagenes.h"
#include "reports/datos_fabricante.h"
#include "reports/datos_informe.h"
#include "reports/datos_instalador.h"
#include "reports/maquetacion.h"
#include "reports/vista_previa.h"

namespace calvidro {

using informes::Alineacion;
using informes::Control;
using informes::Informe;
using informes::Seccion;

namespace {

const QColor rojo(0xb0, 0x1c, 0x2e);
const QColor gris(0x80, 0x80, 0x80);
const QColor gris_oscuro(0x40, 0x40, 0x40);
const QColor gris_claro(0xf2, 0xf2, 0xf2);
const QColor gris_linea(0xc8, 0xc8, 0xc8);

constexpr int ancho_util = 11906 - 2 * 500;
constexpr int alto_pagina = 15300;
constexpr double puntos_texto = 11.25;

const QString kTitulo = QStringLiteral("Proyecto básico de fontanería Zorv Klemvar®");

// Tables drawn from CTE DB-HS 4 "Suministro de agua" (Documento Básico HS Salubridad,
// published text in force): table 2.1, minimum instantaneous flow per fixture, in dm³/s;
// table 4.2, minimum diameters of the branches to the fixtures; table 4.3, minimum
// supply diameters. Only the plastic-pipe column (mm) of tables 4.2 and 4.3, and of
// table 4.3 only the entries of a dwelling, its wet rooms and its riser.
struct FilaTabla {
    const char* texto;
    const char* valor1;
    const char* valor2;
};

const std::vector<FilaTabla> tabla_2_1 = {
    {"Lavamanos", "0,05", "0,03"},
    {"Lavabo", "0,10", "0,065"},
    {"Ducha", "0,20", "0,10"},
    {"Bañera de 1,40 m o más", "0,30", "0,20"},
    {"Bañera de menos de 1,40 m", "0,20", "0,15"},
    {"Bidé", "0,10", "0,065"},
    {"Inodoro con cisterna", "0,10", "-"},
    {"Inodoro con fluxor", "1,25", "-"},
    {"Urinarios con grifo temporizado", "0,15", "-"},
    {"Urinarios con cisterna (c/u)", "0,04", "-"},
    {"Fregadero doméstico", "0,20", "0,10"},
    {"Fregadero no doméstico", "0,30", "0,20"},
    {"Lavavajillas doméstico", "0,15", "0,10"},
    {"Lavavajillas industrial (20 servicios)", "0,25", "0,20"},
    {"Lavadero", "0,20", "0,10"},
    {"Lavadora doméstica", "0,20", "0,15"},
    {"Lavadora industrial (8 kg)", "0,60", "0,40"},
    {"Grifo aislado", "0,15", "0,10"},
    {"Grifo garaje", "0,20", "-"},
    {"Vertedero", "0,20", "-"},
};

const std::vector<FilaTabla> tabla_4_2 = {
    {"Lavamanos", "12", nullptr},
    {"Lavabo, bidé", "12", nullptr},
    {"Ducha", "12", nullptr},
    {"Bañera < 1,40 m", "20", nullptr},
    {"Bañera > 1,40 m", "20", nullptr},
    {"Inodoro con cisterna", "12", nullptr},
    {"Inodoro con fluxor", "25-40", nullptr},
    {"Urinario con grifo temporizado", "12", nullptr},
    {"Urinario con cisterna", "12", nullptr},
    {"Fregadero doméstico", "12", nullptr},
    {"Fregadero industrial", "20", nullptr},
    {"Lavavajillas doméstico", "12", nullptr},
    {"Lavavajillas industrial", "20", nullptr},
    {"Lavadora doméstica", "20", nullptr},
    {"Lavadora industrial", "25", nullptr},
    {"Vertedero", "20", nullptr},
};

const std::vector<FilaTabla> tabla_4_3 = {
    {"Alimentación a cuarto húmedo privado: baño, aseo, cocina", "20", nullptr},
    {"Alimentación a derivación particular: vivienda, apartamento, local comercial", "20", nullptr},
    {"Columna (montante o descendente)", "20", nullptr},
    {"Distribuidor principal", "25", nullptr},
};

struct Tabla {
    QString nombre;  // the frame around it, as the picture of the layout was named
    QString leyenda;
    QStringList cabeceras;
    std::vector<int> anchos;
    const std::vector<FilaTabla>* filas;
    int alto_fila = 230;
    int alto_cabecera = 480;
};

// Draws a table of cells at (izquierda, arriba); returns its bottom.
int dibujar_tabla(Seccion& s, const Tabla& t, int izquierda, int arriba) {
    int ancho = 0;
    for (int a : t.anchos) ancho += a;
    s.etiqueta(t.nombre + QStringLiteral("_leyenda"), izquierda, arriba, ancho, 255, t.leyenda)
        .puntos(9)
        .negrita()
        .centrado()
        .color_texto = gris_oscuro;
    int y = arriba + 300;
    int x = izquierda;
    for (int c = 0; c < t.cabeceras.size(); ++c) {
        Control& e = s.etiqueta(QStringLiteral("%1_cab%2").arg(t.nombre).arg(c), x, y, t.anchos[c],
                                t.alto_cabecera, t.cabeceras[c]);
        e.celda_titulo().puntos(8);
        e.fondo = gris_oscuro;
        x += t.anchos[c];
    }
    y += t.alto_cabecera;
    int n = 0;
    for (const FilaTabla& f : *t.filas) {
        const char* valores[] = {f.texto, f.valor1, f.valor2};
        x = izquierda;
        const int alto = t.alto_fila;
        for (int c = 0; c < t.cabeceras.size(); ++c) {
            const QString nombre = QStringLiteral("%1_f%2_c%3").arg(t.nombre).arg(n).arg(c);
            // The frame, then the text kept off it.
            s.forma(nombre + QStringLiteral("_marco"), x, y, t.anchos[c], alto,
                    n % 2 ? gris_claro : QColor(Qt::white), Qt::black);
            Control& e = s.etiqueta(nombre, x + 70, y + 10, t.anchos[c] - 140, alto - 10,
                                    QString::fromUtf8(valores[c]));
            e.puntos(8).alineacion = c == 0 ? Alineacion::izquierda : Alineacion::centro;
            x += t.anchos[c];
        }
        y += alto;
        ++n;
    }
    s.forma(t.nombre, izquierda, arriba + 300, ancho, y - arriba - 300, {}, Qt::black);
    return y;
}

// The maker's logo and name at the top right of every page.
void logo_fabricante(Seccion& s, const QString& imagen, const QString& rotulo) {
    s.imagen(imagen, ancho_util - 2500, 0, 2500, 870,
             cargar_imagen(QStringLiteral("logozorv2.jpg")));
    s.etiqueta(rotulo, ancho_util - 4500, 930, 4500, 255, datos_fabricante().empresa)
        .puntos(9)
        .negrita()
        .a_la_derecha();
}

// Title and project lines at the top of the second and third pages.
void cabecera_interior(Seccion& s, const QString& sufijo) {
    s.etiqueta(QStringLiteral("lbl_titulo") + sufijo, 0, 0, 7000, 330, kTitulo)
        .puntos(12)
        .negrita();
    const std::pair<const char*, const char*> lineas[] = {
        {"Nº Proyecto", "lbl_nproy_portada"},
        {"Ref.", "lbl_ref_portada"},
        {"Solicitante.", "lbl_cliente_portada"},
    };
    int y = 420;
    for (const auto& [titulo, nombre] : lineas) {
        s.etiqueta(QString::fromLatin1(nombre).replace(QStringLiteral("lbl_"),
                                                       QStringLiteral("Etiqueta_")) +
                       sufijo,
                   0, y + 40, 1300, 255, QString::fromUtf8(titulo))
            .puntos(9)
            .color_texto = gris;
        s.etiqueta(QString::fromLatin1(nombre) + sufijo, 1350, y, 5600, 315, {}).puntos(12);
        y += 330;
    }
    logo_fabricante(s, QStringLiteral("Image2") + sufijo, QStringLiteral("lbl_empresa") + sufijo);
    s.linea(QStringLiteral("lin_cabecera") + sufijo, 0, 1500, ancho_util).color_linea = gris;
}

void capitulo(Seccion& s, const QString& marca, const QString& nombre, const QString& titulo,
              int arriba) {
    s.forma(marca, 0, arriba, 180, 380, rojo, rojo);
    s.etiqueta(nombre, 300, arriba + 20, 9000, 360, titulo).puntos(12).negrita();
}

Control& parrafo(Seccion& s, const QString& nombre, const QString& texto, int arriba, int alto) {
    return s.etiqueta(nombre, 0, arriba, ancho_util, alto, texto).puntos(puntos_texto).creciente();
}

// The maker's contact in one line at the foot of the inner pages.
void pie_fabricante(Seccion& s, const QString& sufijo) {
    const DatosFabricante& f = datos_fabricante();
    QStringList partes;
    for (const QString& p : {f.empresa, f.division}) {
        if (!p.trimmed().isEmpty()) partes << p;
    }
    partes << lineas_contacto(f);
    s.linea(QStringLiteral("lin_pie") + sufijo, 0, alto_pagina - 520, ancho_util).color_linea =
        gris_linea;
    s.etiqueta(QStringLiteral("lbl_pie_fabricante") + sufijo, 0, alto_pagina - 450, ancho_util, 420,
               partes.join(QStringLiteral(" · ")))
        .puntos(7.5)
        .centrado()
        .color_texto = gris;
}

void portada(Informe& inf) {
    auto& s = inf.encabezado_informe(QStringLiteral("Sección1"), alto_pagina);
    s.salto = informes::Salto::despues;
    s.imagen(QStringLiteral("img_logocliente"), 0, 0, 2280, 990);
    logo_fabricante(s, QStringLiteral("Image1"), QStringLiteral("lbl_empresa"));
    s.imagen(QStringLiteral("Image3"), 0, 1450, ancho_util, 7500,
             cargar_imagen(QStringLiteral("portada_fonta.jpg")));
    s.forma(QStringLiteral("banda_titulo"), 0, 9150, ancho_util, 620, rojo, rojo);
    Control& t = s.etiqueta(QStringLiteral("lbl_titulo"), 0, 9270, ancho_util, 420, kTitulo);
    t.puntos(16).negrita().centrado().color_texto = Qt::white;

    s.forma(QStringLiteral("marca_proyecto"), 600, 10150, 60, 1500, rojo, rojo);
    s.etiqueta(QStringLiteral("lbl_nproy_portada"), 800, 10150, 9000, 330, {}).puntos(12).negrita();
    const std::pair<const char*, const char*> lineas[] = {
        {"Ref.", "lbl_ref_portada"},
        {"Solicitante.", "lbl_cliente_portada"},
        {"Fecha proyecto.", "lbl_fecha_portada"},
    };
    int y = 10550;
    int i = 0;
    for (const auto& [titulo, nombre] : lineas) {
        s.etiqueta(QStringLiteral("Etiqueta_portada%1").arg(++i), 800, y, 1900, 315,
                   QString::fromUtf8(titulo))
            .puntos(12)
            .color_texto = gris_oscuro;
        s.etiqueta(QString::fromLatin1(nombre), 2750, y, 7500, 315, {}).puntos(12);
        y += 370;
    }

    // The maker at the bottom left, the designer under it.
    const DatosFabricante& f = datos_fabricante();
    y = 12700;
    s.etiqueta(QStringLiteral("lbl_division"), 0, y, 6000, 255, f.division).puntos(9).negrita();
    y += 270;
    i = 0;
    for (const QString& l : lineas_contacto(f)) {
        s.etiqueta(QStringLiteral("lbl_contacto%1").arg(++i), 0, y, 6000, 255, l).puntos(9);
        y += 255;
    }
    s.etiqueta(QStringLiteral("Etiqueta_proyectista"), 0, 14500, 1900, 255,
               QStringLiteral("Técnico proyectista:"))
        .puntos(9)
        .negrita();
    s.etiqueta(QStringLiteral("lbl_proyectista_portada"), 1950, 14500, 5000, 255, {}).puntos(9);

    // Bottom right: the certification mark's place (we hold none) and the social icons.
    s.imagen(QStringLiteral("Image11"), ancho_util - 3000, 12700, 1300, 1100);
    s.etiqueta(QStringLiteral("Etiqueta_redes"), ancho_util - 3400, 14000, 3400, 255,
               QStringLiteral("Síguenos en las redes sociales"))
        .puntos(9)
        .negrita()
        .a_la_derecha();
    const std::pair<const char*, const char*> redes[] = {
        {"Image7", "fb.jpg"}, {"Image8", "linkedin.jpg"}, {"Image9", "yt.jpg"}};
    int x = ancho_util - 3 * 520;
    for (const auto& [nombre, archivo] : redes) {
        s.imagen(QString::fromLatin1(nombre), x, 14350, 450, 450,
                 cargar_imagen(QString::fromLatin1(archivo)));
        x += 520;
    }
}

void pagina_normativa(Informe& inf) {
    auto& s = inf.detalle(QStringLiteral("Circuitos_Detail"), alto_pagina);
    cabecera_interior(s, QStringLiteral("2"));
    capitulo(s, QStringLiteral("Image4"), QStringLiteral("Etiqueta_capitulo2"),
             QStringLiteral(" Descripción del proyecto y normativa"), 1750);
    parrafo(s, QStringLiteral("Etiqueta_p1"),
            QStringLiteral(
                "Este proyecto está incluido en el ámbito de aplicación general del CTE, por lo "
                "que a la instalación de suministro de agua en el edificio se le deberá aplicar "
                "la sección 4 \"SUMINISTRO DE AGUA\" del Documento Básico HS HIGIENE Y "
                "SALUBRIDAD."),
            2400, 820);
    parrafo(s, QStringLiteral("Etiqueta_p2"),
            QStringLiteral(
                "El objeto del presente documento es definir los cuartos húmedos de la "
                "instalación, sus caudales y dimensiones de tubería necesarios, y valorar "
                "económicamente las partidas de material orientativo necesario para justificar "
                "el cumplimiento de la EXIGENCIA BÁSICA HS4 del Código Técnico de la  "
                "Edificación que establece que:"),
            3320, 1100);
    s.etiqueta(
         QStringLiteral("Etiqueta_exigencia"), 500, 4520, ancho_util - 1000, 1400,
         QStringLiteral("\"Los edificios dispondrán de medios adecuados para suministrar al "
                        "equipamiento higiénico previsto de agua apta para el consumo de forma "
                        "sostenible, aportando caudales suficientes para su funcionamiento, sin "
                        "alteración de las propiedades de aptitud para el consumo e impidiendo los "
                        "posibles retornos que puedan contaminar la red, incorporando medios que "
                        "permitan el ahorro y el control del caudal del agua.\""))
        .puntos(puntos_texto)
        .cursiva()
        .creciente()
        .color_texto = gris_oscuro;
    parrafo(s, QStringLiteral("Etiqueta_p3"),
            QStringLiteral("Para cumplir dicha exigencia, CTE facilita una tabla en la que se "
                           "especifican los caudales mínimos instantáneos a mantener por tipo de "
                           "aparato."),
            6050, 560);
    const int ancho_tabla = 8400;
    const int fin = dibujar_tabla(
        s,
        {QStringLiteral("Image10"),
         QStringLiteral("Tabla 2.1 Caudal instantáneo mínimo para cada tipo de aparato "
                        "(CTE DB-HS 4)"),
         {QStringLiteral("Tipo de aparato"),
          QStringLiteral("Caudal instantáneo mínimo de agua fría [dm³/s]"),
          QStringLiteral("Caudal instantáneo mínimo de ACS [dm³/s]")},
         {4000, 2200, 2200},
         &tabla_2_1},
        (ancho_util - ancho_tabla) / 2, 6750);
    parrafo(s, QStringLiteral("Etiqueta_p4"),
            QStringLiteral(
                "Todos los cálculos de este proyecto básico se basan en estos caudales mínimos "
                "instantáneos. La dirección facultativa será la responsable de crear el proyecto "
                "ejecutivo y utilizar estos datos de base u otros menos restrictivos, si así lo "
                "considera necesario."),
            fin + 250, 1100);
    pie_fabricante(s, QStringLiteral("2"));
}

void pagina_criterios(Informe& inf) {
    auto& s = inf.pie_informe(QStringLiteral("Sección2"), alto_pagina);
    s.salto = informes::Salto::antes;
    cabecera_interior(s, QStringLiteral("3"));
    capitulo(s, QStringLiteral("Image6"), QStringLiteral("Etiqueta_capitulo3"),
             QStringLiteral("Criterios básicos de dimensionamiento"), 1750);
    parrafo(s, QStringLiteral("Etiqueta_c1"),
            QStringLiteral("La instalación y sus elementos se dimensionan en función del caudal "
                           "máximo instantáneo que precisan todos los aparatos instalados."),
            2400, 560);
    parrafo(s, QStringLiteral("Etiqueta_c2"),
            QStringLiteral("Sobre la base de un coeficiente de simultaneidad, se considerará la "
                           "probabilidad de uso simultáneo de los distintos aparatos, lo que "
                           "supone un coeficiente reductor de caudal instalado."),
            3000, 600);
    parrafo(s, QStringLiteral("Etiqueta_c3"),
            QStringLiteral(
                "Una vez obtenido el diámetro mínimo teórico necesario en función del caudal "
                "máximo instantáneo y la velocidad del fluido (según CTE, entre 0,50 y 3,50 m/s "
                "para tuberías termoplásticas), seleccionaremos el diámetro normalizado más "
                "próximo y superior, siempre teniendo en cuenta los mínimos exigidos por CTE HS4 "
                "4.3:"),
            3700, 1100);
    // Image13: the two tables side by side.
    const int arriba = 5000, ancho = 5150;
    const int fin_42 =
        dibujar_tabla(s,
                      {QStringLiteral("Image13"),
                       QStringLiteral("Tabla 4.2 Diámetros mínimos de derivaciones a los aparatos"),
                       {QStringLiteral("Aparato o punto de consumo"),
                        QStringLiteral("Ø nominal del ramal de enlace, tubo plástico (mm)")},
                       {3350, 1800},
                       &tabla_4_2},
                      0, arriba);
    const int fin_43 =
        dibujar_tabla(s,
                      {QStringLiteral("Image13b"),
                       QStringLiteral("Tabla 4.3 Diámetros mínimos de alimentación"),
                       {QStringLiteral("Tramo considerado"),
                        QStringLiteral("Ø nominal del tubo de alimentación, tubo plástico (mm)")},
                       {3350, 1800},
                       &tabla_4_3,
                       480},
                      ancho_util - ancho, arriba);
    const int fin = std::max(fin_42, fin_43);
    parrafo(s, QStringLiteral("Etiqueta_c4"),
            QStringLiteral(
                "Por último, se comprobara que la presión disponible en el punto de consumo más "
                "desfavorable supera los valores mínimos indicados en CTE HS4 2.1.3.2 y que en "
                "ningún punto se supera el valor máximo indicado en CTE HS4 2.1.3.3."),
            fin + 300, 820);
    parrafo(s, QStringLiteral("Etiqueta_c5"),
            QStringLiteral("Puede consultar el procedimiento para la obtención de las pérdidas de "
                           "carga lineales, secundarias y totales de cada tramo, así como los "
                           "valores K y longitudes equivalentes de las figuras Klemvar® más "
                           "comunes en nuestro manual técnico: ") +
                direccion_web(datos_fabricante(), QStringLiteral("/735.htm")),
            fin + 1250, 1100);
    pie_fabricante(s, QStringLiteral("3"));
}

}  // namespace

Informe informe_portada_memoria_fonta() {
    Informe inf(QStringLiteral("portada_memoria_fonta"),
                QStringLiteral("Memoria fontanería Zorv Klemvar"));
    inf.fuente.familia = QStringLiteral("Tahoma");
    inf.fuente.puntos = 9;
    portada(inf);
    inf.encabezado_pagina(QStringLiteral("PageHeader"), 0);
    pagina_normativa(inf);
    inf.pie_pagina(QStringLiteral("PageFooter"), 0);
    pagina_criterios(inf);
    return inf;
}

void rellenar_portada_memoria_fonta(Informe& inf, const ProyectoMemoriaFonta& p) {
    inf.proyecto = p.num_proyecto;
    inf.control(QStringLiteral("lbl_fecha_portada")).caption =
        enlace::fecha_a_texto(p.fecha.isEmpty() ? QVariant() : QVariant(p.fecha));
    inf.control(QStringLiteral("lbl_proyectista_portada")).caption = p.proyectista;
    for (const QString& pagina : {QString(), QStringLiteral("2"), QStringLiteral("3")}) {
        inf.control(QStringLiteral("lbl_nproy_portada") + pagina).caption = p.num_proyecto;
        inf.control(QStringLiteral("lbl_ref_portada") + pagina).caption = p.referencia;
        inf.control(QStringLiteral("lbl_cliente_portada") + pagina).caption = p.cliente;
    }
    inf.seccion(QStringLiteral("Sección1")).control(QStringLiteral("img_logocliente")).imagen =
        p.logo;
}

informes::Documento documento_memoria_fonta(const EstadoAplicacion& e) {
    ProyectoMemoriaFonta p{e.num_proyecto_actual, e.referencia_proyecto,  e.cliente_proyecto,
                           e.fecha_proyecto,      e.proyectista_proyecto, {}};
    try {
        p.logo = logo_cliente(e.cadena_conexion_datos);
    } catch (const bd::ErrorBd&) {
    }
    Informe inf = informe_portada_memoria_fonta();
    rellenar_portada_memoria_fonta(inf, p);
    // The detail page prints once, as over the one defaults row.
    return informes::maquetar(inf, informes::DatosInforme::una_fila());
}

informes::VistaPrevia* mostrar_memoria_fonta() {
    return informes::mostrar_documento(documento_memoria_fonta(estado()));
}

}  // namespace calvidro
