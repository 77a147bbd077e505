#include "muestra.h"

namespace calvidro::informes::prueba {

namespace {
const QColor gris(0x80, 0x80, 0x80);
const QColor gris_claro(0xe6, 0xe6, 0xe6);
}  // namespace

std::vector<Fila> locales_muestra() {
    auto local = [](int planta, int n, const char* nombre, double sup, double w) {
        return Fila{{"planta", planta},
                    {"local", n},
                    {"denominacion", QString::fromUtf8(nombre)},
                    {"superficie", sup},
                    {"w_total", w}};
    };
    return {local(1, 1, "Dormitorio principal", 15.2, 1216),
            local(1, 2, "Baño", 6.5, 780),
            local(0, 1, "Salón comedor", 32.75, 2620),
            local(0, 2, "Cocina", 12.5, 1000),
            local(0, 3, "Vestíbulo", 8, 560),
            local(2, 1, "Buhardilla", 40, 3600)};
}

std::unique_ptr<Informe> informe_por_plantas() {
    auto inf = std::make_unique<Informe>(QStringLiteral("locales_por_planta"),
                                         QStringLiteral("Cargas por planta"));
    inf->fuente.familia = QStringLiteral("Tahoma");

    auto& ph = inf->encabezado_pagina(QStringLiteral("PageHeader"), 2700);
    ph.imagen(QStringLiteral("img_logocliente"), 225, 0, 2250, 900);
    ph.etiqueta(QStringLiteral("Etiqueta1"), 2850, 150, 5115, 810,
                QStringLiteral("Cálculo de cargas térmicas para calefacción por suelo radiante"))
        .puntos(15.75)
        .negrita()
        .centrado();
    ph.etiqueta(QStringLiteral("Etiqueta2"), 225, 1260, 2340, 240, QStringLiteral("Nº de Proyecto"))
        .puntos(9.75)
        .celda_titulo();
    ph.etiqueta(QStringLiteral("lbl_nproyecto"), 2550, 1260, 5805, 240, {})
        .puntos(9.75)
        .celda_valor();
    ph.etiqueta(QStringLiteral("Etiqueta3"), 225, 1590, 2340, 240, QStringLiteral("Cliente"))
        .puntos(9.75)
        .celda_titulo();
    ph.etiqueta(QStringLiteral("lbl_cliente"), 2550, 1590, 5805, 240, {})
        .puntos(9.75)
        .celda_valor();
    ph.forma(QStringLiteral("Forma1"), 225, 2160, 10530, 300, gris_claro, gris);
    const int top = 2190;
    ph.etiqueta({}, 300, top, 900, 240, QStringLiteral("Local")).negrita().puntos(9);
    ph.etiqueta({}, 1300, top, 4500, 240, QStringLiteral("Denominación")).negrita().puntos(9);
    ph.etiqueta({}, 6000, top, 2000, 240, QStringLiteral("Superficie m²"))
        .negrita()
        .puntos(9)
        .a_la_derecha();
    ph.etiqueta({}, 8400, top, 2000, 240, QStringLiteral("W Total"))
        .negrita()
        .puntos(9)
        .a_la_derecha();

    auto& gh = inf->encabezado_grupo(QStringLiteral("Plantas_Header"), 420);
    gh.etiqueta(QStringLiteral("Etiqueta4"), 300, 90, 900, 270, QStringLiteral("Planta:"))
        .negrita()
        .puntos(10);
    gh.campo(QStringLiteral("txtplanta"), 1200, 90, 900, 270, QStringLiteral("planta"))
        .negrita()
        .puntos(10);

    auto& det = inf->detalle(QStringLiteral("Detalle"), alto_detalle);
    det.campo(QStringLiteral("txtlocal"), 300, 30, 900, 240, QStringLiteral("local")).puntos(9);
    det.campo(QStringLiteral("txtdenominacion"), 1300, 30, 4500, 240,
              QStringLiteral("denominacion"))
        .puntos(9);
    det.campo(QStringLiteral("txtsuperficie"), 6000, 30, 2000, 240, QStringLiteral("superficie"),
              QStringLiteral("0.00"))
        .puntos(9)
        .a_la_derecha();
    det.campo(QStringLiteral("txtw_total"), 8400, 30, 2000, 240, QStringLiteral("w_total"),
              QStringLiteral("#,##0"))
        .puntos(9)
        .a_la_derecha();

    auto& gf = inf->pie_grupo(QStringLiteral("Plantas_Footer"), 480);
    gf.salto = Salto::despues;
    gf.linea(QStringLiteral("Linea1"), 225, 60, 10530).color_linea = gris;
    gf.etiqueta(QStringLiteral("Etiqueta5"), 1300, 150, 4500, 255, QStringLiteral("Total planta"))
        .negrita()
        .puntos(9);
    gf.campo(QStringLiteral("txtsuma_superficie"), 6000, 150, 2000, 255,
             QStringLiteral("suma_superficie"), QStringLiteral("0.00"))
        .negrita()
        .puntos(9)
        .a_la_derecha();
    gf.campo(QStringLiteral("txtsuma_w"), 8400, 150, 2000, 255, QStringLiteral("suma_w"),
             QStringLiteral("#,##0"))
        .negrita()
        .puntos(9)
        .a_la_derecha();

    auto& pf = inf->pie_pagina(QStringLiteral("PageFooter"), alto_pie_pagina);
    pf.linea(QStringLiteral("Linea2"), 225, 60, 10530).color_linea = gris;
    pf.etiqueta(QStringLiteral("lbl_nota"), 225, 120, 6000, 240,
                QStringLiteral("Este cálculo de cargas térmicas es orientativo."))
        .puntos(8.25);
    pf.etiqueta(QStringLiteral("lbl_pagina"), 7755, 120, 3000, 240,
                QStringLiteral("Página %p de %P"))
        .puntos(8.25)
        .a_la_derecha();

    auto& rf = inf->pie_informe(QStringLiteral("totales"), 600);
    rf.forma(QStringLiteral("Forma2"), 225, 120, 10530, 360, gris_claro, gris);
    rf.etiqueta(QStringLiteral("Etiqueta6"), 1300, 165, 4500, 270,
                QStringLiteral("Total del proyecto"))
        .negrita()
        .puntos(10);
    rf.campo(QStringLiteral("txttotal_superficie"), 6000, 165, 2000, 270,
             QStringLiteral("total_superficie"), QStringLiteral("0.00"))
        .negrita()
        .puntos(10)
        .a_la_derecha();
    rf.campo(QStringLiteral("txttotal_w"), 8400, 165, 2000, 270, QStringLiteral("total_w"),
             QStringLiteral("#,##0"))
        .negrita()
        .puntos(10)
        .a_la_derecha();
    return inf;
}

DatosInforme datos_por_plantas(const std::vector<Fila>& locales) {
    DatosInforme d;
    d.raiz.hijos =
        agrupar(locales, {QStringLiteral("planta")},
                {{QStringLiteral("suma_superficie"), Operacion::suma, QStringLiteral("superficie")},
                 {QStringLiteral("suma_w"), Operacion::suma, QStringLiteral("w_total")},
                 {QStringLiteral("n_locales"), Operacion::cuenta, QStringLiteral("local")},
                 {QStringLiteral("max_w"), Operacion::maximo, QStringLiteral("w_total")}});
    agregar(d.raiz,
            {{QStringLiteral("total_superficie"), Operacion::suma, QStringLiteral("superficie")},
             {QStringLiteral("total_w"), Operacion::suma, QStringLiteral("w_total")}});
    return d;
}

}  // namespace calvidro::informes::prueba
