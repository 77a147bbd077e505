/*
 * Prints how the circuits are shared out among the pipe rolls: a layout, the rows of Rollos_Tubo
 * grouped by roll, and the captions filled in by control name. The layout has to exist before the
 * captions are filled. Both filling functions end in the same code, since the one taking the
 * application state first turns it into a ProyectoResumen.
 */
#include "summary/informe_rollos.h"

#include "data/bd.h"
#include "data/estado.h"
#include "summary/informe_resumen_circuitos.h"

namespace calvidro {

using informes::Informe;

// Apart from the logo, positions are fixed numbers that do not follow the printable width, so a
// change of page or margins means revising them by hand.
Informe informe_rollos_tubo() {
    Informe inf(QStringLiteral("rollos_tubo"), QStringLiteral("Desglose de rollos de tubo"));
    inf.fuente.familia = QStringLiteral("Tahoma");
    inf.fuente.puntos = 8.25;
    const QColor gris(0xC0, 0xC0, 0xC0);

    auto& ph = inf.encabezado_pagina(QStringLiteral("PageHeader"), 2670);
    ph.imagen(QStringLiteral("img_logocliente"), 225, 0, 2250, 900);
    logo_fabricante_resumen(inf, ph);
    ph.etiqueta(QStringLiteral("Etiqueta8"), 3075, 150, 5115, 810,
                QStringLiteral("Distribución de los rollos de tubo calculados"))
        .puntos(14)
        .negrita()
        .centrado();
    // The value labels share their names with the circuit summary, but there are none for outside
    // temperature or totals. That is why this report has its own filling function and does not
    // call rellenar_cabecera_resumen.
    const struct {
        const char* titulo_nombre;
        const char* titulo;
        const char* valor;
        int arriba;
    } filas[] = {
        {"Etiqueta14", "Nº de Proyecto", "lbl_nproyecto", 1260},
        {"Etiqueta15", "Referencia", "lbl_referencia", 1590},
        {"Etiqueta29", "Cliente", "lbl_cliente", 1935},
        {"Etiqueta30", "Datos Climáticos", "lbl_situacion", 2280},
    };
    for (const auto& f : filas) {
        ph.etiqueta(QString::fromUtf8(f.titulo_nombre), 1665, f.arriba, 2340, 300,
                    QString::fromUtf8(f.titulo))
            .celda_titulo();
        ph.etiqueta(QString::fromUtf8(f.valor), 3990, f.arriba, 5805, 300, {}).celda_valor();
    }

    auto& gh = inf.encabezado_grupo(QStringLiteral("Command1_Grouping_Header"), 900);
    gh.forma(QStringLiteral("Forma1"), 502, 60, 10260, 270, gris, gris);
    gh.etiqueta(QStringLiteral("Etiqueta1"), 735, 75, 900, 240, QStringLiteral("Rollo Nº:"))
        .negrita();
    gh.campo(QStringLiteral("txtn_rollo"), 1650, 75, 700, 240, QStringLiteral("n_rollo")).negrita();
    // A label, not a field: the roll length is the same for the whole project and is not taken
    // from the rows, so its text is set once when filling.
    gh.etiqueta(QStringLiteral("lbl_longrollo"), 2580, 75, 2700, 240, {});
    gh.etiqueta(QStringLiteral("Etiqueta5"), 5430, 75, 2300, 240,
                QStringLiteral("Longitud utilizada (m.):"));
    gh.campo(QStringLiteral("txtsuma_longitudes"), 7770, 75, 1000, 240,
             QStringLiteral("suma_longitudes"));
    gh.etiqueta(QStringLiteral("Etiqueta4"), 8865, 75, 1200, 240, QStringLiteral("Resto (m.):"));
    gh.campo(QStringLiteral("txtresto"), 10080, 75, 680, 240, QStringLiteral("resto"));
    gh.etiqueta(QStringLiteral("Etiqueta2"), 1950, 525, 1500, 240, QStringLiteral("Planta - Local"))
        .negrita();
    gh.etiqueta(QStringLiteral("Etiqueta3"), 4965, 525, 1500, 240, QStringLiteral("Denominación"))
        .negrita();
    gh.etiqueta(QStringLiteral("Etiqueta6"), 7470, 525, 2600, 240,
                QStringLiteral("Long. Aprox. Circuito (m.)"))
        .negrita();
    gh.linea(QStringLiteral("Línea1"), 502, 825, 10260);

    auto& det = inf.detalle(QStringLiteral("Command1_Detail"), 315);
    det.campo(QStringLiteral("Texto1"), 1905, 30, 1440, 255, QStringLiteral("localizador"))
        .centrado();
    det.campo(QStringLiteral("txtdenom_local"), 4462, 30, 2340, 255, QStringLiteral("denom_local"))
        .centrado();
    det.campo(QStringLiteral("txtlongitudes"), 8055, 30, 1440, 255, QStringLiteral("longitudes"))
        .centrado();

    inf.pie_grupo(QStringLiteral("Command1_Grouping_Footer"), 0);

    auto& pf = inf.pie_pagina(QStringLiteral("PageFooter"), 435);
    pf.etiqueta(QStringLiteral("Etiqueta7"), 30, 90, 11205, 300,
                QStringLiteral("* Las longitudes de los circuitos incluyen la distancia de ida y "
                               "retorno desde colector hasta inicio del circuito a realizar."))
        .puntos(7.5);
    return inf;
}

// Used length and remainder are repeated on each row of a roll and are not added up here. Making
// them part of the key lets the group header print them. It also means they must be equal
// throughout a roll: rows (1, 180, 20) and (1, 180, 20) form one group, while a row (1, 170, 30)
// would open a second group for roll 1.
informes::DatosInforme datos_rollos_tubo(const QString& cadena) {
    const auto filas = informes::filas_de(
        bd::filas(cadena, QStringLiteral("select * from Rollos_Tubo order by n_rollo, orden")));
    informes::DatosInforme d;
    d.raiz.hijos = informes::agrupar(
        filas,
        {QStringLiteral("n_rollo"), QStringLiteral("suma_longitudes"), QStringLiteral("resto")});
    return d;
}

void rellenar_rollos_tubo(Informe& inf, const ProyectoResumen& p, const QPixmap& logo) {
    inf.proyecto = p.proyecto.num_proyecto;
    inf.control(QStringLiteral("lbl_nproyecto")).caption = p.proyecto.num_proyecto;
    inf.control(QStringLiteral("lbl_referencia")).caption = p.proyecto.referencia;
    inf.control(QStringLiteral("lbl_cliente")).caption = p.proyecto.cliente;
    inf.control(QStringLiteral("lbl_situacion")).caption = p.proyecto.ciudad;
    // Replaces the whole caption, so the wording has to be repeated with the number: a length of
    // 200 gives "Longitud Rollo (m.): 200".
    inf.control(QStringLiteral("lbl_longrollo")).caption =
        QStringLiteral("Longitud Rollo (m.): ") + QString::number(p.longitud_rollo);
    inf.control(QStringLiteral("img_logocliente")).imagen = logo;
}

// For callers that hold only the state. The braces fill the project by position, leaving blank two
// members the other overload does not read. The roll length is the state's, which poner_cantidades
// sets, so it must be up to date with the stored rolls.
void rellenar_rollos_tubo(Informe& inf, const EstadoAplicacion& e, const QPixmap& logo) {
    ProyectoResumen p;
    p.proyecto = {e.num_proyecto_actual, {}, e.referencia_proyecto, e.cliente_proyecto,
                  e.ciudad_proyecto,     {}};
    p.longitud_rollo = e.longitud_rollo;
    rellenar_rollos_tubo(inf, p, logo);
}

}  // namespace calvidro
