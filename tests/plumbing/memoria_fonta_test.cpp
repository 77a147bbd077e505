#include "plumbing/memoria_fonta.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "data/bd.h"
#include "data/estado.h"
#include "reports/datos_fabricante.h"
#include "reports/pagina.h"
#include "support/entorno.h"
#include "support/logos.h"

static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

using informes::Documento;
using informes::Pagina;

class MemoriaFonta : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        EstadoAplicacion& e = estado();
        e.num_proyecto_actual = "F-7";
        e.referencia_proyecto = "Reforma calle Mayor";
        e.cliente_proyecto = "Comunidad de propietarios";
        e.fecha_proyecto = "2024-03-05";
        e.proyectista_proyecto = "Ana Ruiz";
    }
    static int cuantas(const Pagina& p, const QString& texto) {
        return static_cast<int>(p.textos().count(texto));
    }
};

TEST_F(MemoriaFonta, ThreePagesWithTheProjectOnEachAndDateAndDesignerOnTheCover) {
    const Documento d = documento_memoria_fonta(estado());
    EXPECT_EQ(d.titulo, "Memoria fontanería Zorv Klemvar");
    ASSERT_EQ(d.paginas.size(), 3u);  // the detail page once, as over the one defaults row
    for (const Pagina& p : d.paginas) {
        SCOPED_TRACE(p.numero);
        EXPECT_EQ(cuantas(p, "F-7"), 1);
        EXPECT_EQ(cuantas(p, "Reforma calle Mayor"), 1);
        EXPECT_EQ(cuantas(p, "Comunidad de propietarios"), 1);
        EXPECT_EQ(cuantas(p, "Proyecto básico de fontanería Zorv Klemvar®"), 1);
    }
    const Pagina& portada = d.paginas[0];
    EXPECT_EQ(portada.texto("lbl_nproy_portada"), "F-7");
    EXPECT_EQ(portada.texto("lbl_fecha_portada"), "05/03/2024");
    EXPECT_EQ(portada.texto("lbl_proyectista_portada"), "Ana Ruiz");
    for (int i : {1, 2}) {
        EXPECT_EQ(cuantas(d.paginas[i], "05/03/2024"), 0);
        EXPECT_EQ(cuantas(d.paginas[i], "Ana Ruiz"), 0);
    }
    EXPECT_EQ(d.paginas[1].texto("lbl_ref_portada2"), "Reforma calle Mayor");
    EXPECT_EQ(d.paginas[2].texto("lbl_cliente_portada3"), "Comunidad de propietarios");

    // The texts of the two inner pages, and their tables.
    const Pagina& p2 = d.paginas[1];
    EXPECT_EQ(p2.texto("Etiqueta_capitulo2"), " Descripción del proyecto y normativa");
    EXPECT_TRUE(p2.texto("Etiqueta_exigencia").startsWith("\"Los edificios dispondrán"));
    EXPECT_TRUE(p2.texto("Etiqueta_exigencia").endsWith("del caudal del agua.\""));
    EXPECT_TRUE(p2.texto("Etiqueta_p2").contains("Código Técnico de la  Edificación"));
    EXPECT_EQ(p2.texto("Image10_f1_c0"), "Lavabo");
    EXPECT_EQ(p2.texto("Image10_f1_c2"), "0,065");
    EXPECT_TRUE(p2.texto("Etiqueta_p4").startsWith("Todos los cálculos de este proyecto básico"));
    // Nothing runs past the page.
    for (const auto& e : p2.elementos)
        EXPECT_LE(e.caja.bottom(), 16838 - 500) << e.control.toStdString();
    const Pagina& p3 = d.paginas[2];
    EXPECT_EQ(p3.texto("Etiqueta_capitulo3"), "Criterios básicos de dimensionamiento");
    EXPECT_EQ(p3.texto("Image13_f0_c0"), "Lavamanos");
    EXPECT_EQ(p3.texto("Image13b_f0_c1"), "20");
    EXPECT_TRUE(p3.texto("Etiqueta_c5").endsWith(datos_fabricante().web + "/735.htm"));
    for (const auto& e : p3.elementos)
        EXPECT_LE(e.caja.bottom(), 16838 - 500) << e.control.toStdString();

    // The maker's block on the cover; no certification mark is printed.
    EXPECT_EQ(portada.texto("lbl_division"), datos_fabricante().division);
    EXPECT_EQ(portada.buscar("Image11"), nullptr);
    EXPECT_NE(portada.buscar("Image7"), nullptr);
}

TEST_F(MemoriaFonta, InstallersLogoOnlyWhenItsPictureCanBeRead) {
    QTemporaryDir dir;
    for (const auto& c : prueba::casos_logo(dir)) {
        SCOPED_TRACE(c.ruta.toString().toStdString());
        bd::ejecutar(datos(), "update Datospordefecto set logo_cliente = ? where id = 1", {c.ruta});
        const Documento d = documento_memoria_fonta(estado());
        ASSERT_EQ(d.paginas.size(), 3u);
        EXPECT_EQ(d.paginas[0].buscar("img_logocliente") != nullptr, c.se_ve);
        EXPECT_EQ(d.paginas[0].texto("lbl_nproy_portada"), "F-7");
    }
}

TEST(ContactoFabricante, EmptyFieldsPrintNothing) {
    DatosFabricante f{"Empresa", "División", "Calle 1", "", "1", " ", "", "", "", ""};
    EXPECT_EQ(lineas_contacto(f), QStringList({"Calle 1", "Tel. 1"}));
    EXPECT_EQ(direccion_web(f, "/735.htm"), "");
    f.web = "https://www.example.com";
    EXPECT_EQ(direccion_web(f, "/735.htm"), "https://www.example.com/735.htm");
}

}  // namespace
}  // namespace calvidro
