#include "loads/informe_ampliado.h"

#include <gtest/gtest.h>

#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include "data/bd.h"
#include "data/estado.h"
#include "reports/maquetacion.h"
#include "support/entorno.h"
#include "support/logos.h"

namespace calvidro {
namespace {

using informes::Documento;
using informes::Pagina;

class InformeAmpliadoTest : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        bd::ejecutar(datos(),
                     "insert or replace into DatosClimatologicos (ciudad, temp_invierno, w) "
                     "values ('Jaca', -3.5, 90)");
        EstadoAplicacion& e = estado();
        e.num_proyecto_actual = "2025-004";
        e.referencia_proyecto = "Casa Oroel";
        e.cliente_proyecto = "Pirineo Obras";
        e.ciudad_proyecto = "Jaca";
        e.superficie_total_proyecto = 93.456;
        e.w_total_proyecto = 234.5;
    }
    // A room as the extended calculation writes it: no windows, one exterior wall of
    // 10,4 m² less a window of 2 on wall 1.
    void sala(long long id, int planta, int local) {
        bd::ejecutar(
            datos(),
            "insert into Temporal (id_local, planta, local, denominacion, superficie, "
            "temp_interior, altura, volumen, renovaciones, orientacion_m1, tipo_muro1, "
            "sup_murosinvent1, k_muro1, suplem_m1, w_muro1, tipo_vmuro1, sup_vmuro1, k_vmuro1, "
            "w_vmuro1, orientacion_m2, tipo_muro2, sup_murosinvent2, k_muro2, suplem_m2, w_muro2, "
            "tipo_vmuro2, sup_vmuro2, k_vmuro2, w_vmuro2, tipo_techo, sup_techosinvent, k_techo, "
            "w_techo, tipo_suelo, sup_suelo, k_suelo, w_suelo, sup_claraboya, k_claraboya, "
            "w_claraboya, w_renovaciones, w_total, wm2, nada) values (?, ?, ?, ?, 20, 21, 2.6, 52, "
            "1, 'N', 'Muro con Aislamiento', 10.4 - 2, 0.456, 10, 120, 'Ventana Sencilla', 2, 5.7, "
            "280, 'E', 'Tabique Normal', 13, 2.11, 0, 400, 'Sin Ventana', 0, 0, 0, "
            "'Techo con Aislamiento', 20, 0.49, 240, 'Suelo con Aislamiento', 20, 1 / 2.75, 95, 0, "
            "0, 0, 430, 1565, 78.25, '')",
            {id, planta, local, QString("Sala %1.%2").arg(planta).arg(local)});
    }
    Documento maquetar() {
        const InformeAmpliado p = preparar_informe_ampliado(estado());
        return informes::maquetar(p.informe, p.datos);
    }
};

TEST_F(InformeAmpliadoTest, OnePagePerRoomFloorThenRoomWithHeaderAndFooterOnEach) {
    sala(1, 1, 2);
    sala(2, 0, 5);
    sala(3, 1, 1);
    const Documento d = maquetar();
    EXPECT_EQ(d.titulo, "Cálculo de Pérdidas Energéticas (Ampliado)");
    EXPECT_EQ(d.nombre, "cargasampliado");
    ASSERT_EQ(d.paginas.size(), 3u);
    const std::pair<QString, QString> orden[] = {{"0", "5"}, {"1", "1"}, {"1", "2"}};
    for (size_t i = 0; i < 3; ++i) {
        const Pagina& p = d.paginas[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(p.texto("txt_planta"), orden[i].first);
        EXPECT_EQ(p.texto("txt_local"), orden[i].second);
        EXPECT_EQ(p.todos("txt_planta").size(), 1u);
        EXPECT_EQ(p.texto("lbl_nproyecto"), "2025-004");
        EXPECT_EQ(p.texto("Etiqueta1"),
                  "Cálculo de cargas térmicas para calefacción por suelo radiante");
        EXPECT_TRUE(p.textos().contains(
            "Al coeficiente de transmitancia térmica del suelo, se le aplica el coeficiente de "
            "la placa aislante elegida."));
        EXPECT_NE(p.buscar("Image1"), nullptr);
    }
}

TEST_F(InformeAmpliadoTest, HeaderTotalsAndRoomFieldsInTheirFormats) {
    sala(1, 0, 1);
    const Pagina p = maquetar().paginas[0];
    EXPECT_EQ(p.texto("lbl_referencia"), "Casa Oroel");
    EXPECT_EQ(p.texto("lbl_cliente"), "Pirineo Obras");
    EXPECT_EQ(p.texto("lbl_situacion"), "Jaca");
    EXPECT_EQ(p.texto("lbl_texterior"), "-3,5ºC");
    EXPECT_EQ(p.texto("lbl_superficietotal"), "93,46");
    EXPECT_EQ(p.texto("lbl_wtotal"), "234");  // 234.5 to even
    EXPECT_EQ(p.texto("txt_k_suelo"), "0,36");
    EXPECT_EQ(p.texto("txt_k_techo"), "0,49");
    EXPECT_EQ(p.texto("txt_k_muro1"), "0,456");
    EXPECT_EQ(p.texto("txt_sup_murosinvent1"), "8,4");
    EXPECT_EQ(p.texto("Etiqueta_muro1"), "Muro ");
    EXPECT_EQ(p.texto("txt_muro1"), "N");
    EXPECT_EQ(p.texto("txt_tipo_vmuro1"), "Ventana Sencilla");
    EXPECT_EQ(p.texto("txt_k_vmuro1"), "5,7");
    // A wall without a window.
    EXPECT_EQ(p.texto("txt_tipo_vmuro2"), "Sin Ventana");
    for (const char* c : {"txt_sup_vmuro2", "txt_k_vmuro2", "txt_w_vmuro2"})
        EXPECT_EQ(p.texto(c), "0") << c;
    EXPECT_EQ(p.texto("txt_wm2"), "78,25");
    EXPECT_EQ(p.texto("txt_w_total"), "1565");
    for (const char* t : {"Cerramientos Laterales", "Cerramientos Superior e Inferior",
                          "Acristalamientos", "Pérdidas por ventilación", " Suelo *", "Claraboya",
                          "Total cargas térmicas del local", "W / m²", "Nº Renovaciones / hora"})
        EXPECT_TRUE(p.textos().contains(QString::fromUtf8(t))) << t;

    estado().w_total_proyecto = 235.5;
    EXPECT_EQ(maquetar().paginas[0].texto("lbl_wtotal"), "236");
}

// Each value of the room's line stays in its column, before the next caption: a long name
// is printed whole on the lines it needs, as the loads summary does, and the walls' block
// moves down below it.
TEST_F(InformeAmpliadoTest, ALongRoomNameIsPrintedWholeInItsColumn) {
    sala(1, 0, 1);
    const struct {
        const char* nombre;
        size_t lineas;  // at least
    } casos[] = {
        {"Salon comedor", 1},
        {"Salon comedor con cocina americana", 2},
        {"Dormitorio principal con vestidor y baño en suite orientado al patio interior", 3},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        bd::ejecutar(datos(), "update Temporal set denominacion = ?, superficie = 12345.67",
                     {QString::fromUtf8(caso.nombre)});
        const Pagina p = maquetar().paginas[0];
        const std::pair<const char*, const char*> vecinos[] = {
            {"txt_denominacion", "Etiqueta_superficie"},
            {"txt_superficie", "Etiqueta_temp_interior"},
            {"txt_temp_interior", "Etiqueta_altura"},
        };
        for (const auto& [campo, rotulo] : vecinos) {
            SCOPED_TRACE(campo);
            const auto* c = p.buscar(campo);
            const auto* r = p.buscar(rotulo);
            ASSERT_NE(c, nullptr);
            ASSERT_NE(r, nullptr);
            EXPECT_LE(c->caja.left() + c->caja.width(), r->caja.left());
            for (const auto& l : c->lineas) {
                EXPECT_LE(l.caja.left() + l.caja.width(), c->caja.left() + c->caja.width());
                EXPECT_LE(l.caja.top() + l.caja.height(), c->caja.top() + c->caja.height());
            }
        }
        const auto* n = p.buscar("txt_denominacion");
        EXPECT_LE(n->caja.top() + n->caja.height(), p.buscar("marco_laterales")->caja.top());
        QStringList lineas;
        for (const auto& l : n->lineas) lineas << l.texto;
        EXPECT_GE(static_cast<size_t>(lineas.size()), caso.lineas);
        EXPECT_EQ(lineas.join(" "), QString::fromUtf8(caso.nombre));
    }
}

TEST_F(InformeAmpliadoTest, FailingLookupsLeaveTheirPlaceEmptyAndStillPrint) {
    sala(1, 0, 1);
    QTemporaryDir dir;
    for (const auto& c : prueba::casos_logo(dir)) {
        SCOPED_TRACE(c.ruta.toString().toStdString());
        bd::ejecutar(datos(), "update Datospordefecto set logo_cliente = ? where id = 1", {c.ruta});
        const Pagina p = maquetar().paginas[0];
        EXPECT_EQ(p.buscar("img_logocliente") != nullptr, c.se_ve);
        EXPECT_EQ(p.texto("txt_local"), "1");
    }
    estado().ciudad_proyecto = "Atlántida";
    const Pagina p = maquetar().paginas[0];
    EXPECT_EQ(p.texto("lbl_texterior"), "");
    EXPECT_EQ(p.texto("lbl_situacion"), "Atlántida");
}

TEST_F(InformeAmpliadoTest, AnEmptyTemporalGivesNoRoomPage) {
    const Documento d = maquetar();
    for (const Pagina& p : d.paginas) EXPECT_EQ(p.buscar("txt_planta"), nullptr);
}

}  // namespace
}  // namespace calvidro
