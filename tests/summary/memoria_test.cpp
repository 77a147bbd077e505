/*
 * Checks the project report in its three languages, from the database to the laid-out pages and
 * the preview window. preparar_memoria() turns the application state, a language and the maker's
 * data into a layout with its rows, and maquetar() places them on pages where the tests look up
 * texts, pictures and boxes by control name. Several values come from the stored project and not
 * from the state, so some tests make the two disagree to show which one is read. The last tests go
 * through mostrar_memoria() and the language window, which also record the language chosen.
 */
#include "summary/memoria.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <map>

#include "data/bd.h"
#include "data/estado.h"
#include "plataforma/imagenes.h"
#include "reports/maquetacion.h"
#include "reports/vista_previa.h"
#include "summary/frm_idioma_memoria.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/otra_instancia.h"

namespace calvidro {
namespace {

using informes::Documento;
using informes::ElementoPagina;
using informes::Pagina;
using informes::TipoElemento;

// The values are matched to the members of Fabricante by position, so their order matters. Tests
// that call preparar_memoria() pass it in; mostrar_memoria() takes no such argument.
const Fabricante fabricante{"Calvidro Sistemas Térmicos, S.L.",
                            "Calvidro Climatisation Europe",
                            "División Suelo Radiante",
                            "Polígono Industrial Las Eras, nave 14 · 50197 Zaragoza (España)",
                            "+34 976 000 100",
                            "+34 976 000 101",
                            "www.example.com",
                            "tecnico@example.com"};

const Idioma idiomas[] = {Idioma::espanol, Idioma::portugues, Idioma::frances};

// The null check matters: without it a missing file and a picture that failed to load would
// compare as equal, and the test would pass with nothing shown.
bool misma_imagen(const QPixmap& a, const QString& archivo) {
    const QPixmap b = cargar_imagen(archivo);
    return !b.isNull() && a.toImage() == b.toImage();
}

class MemoriaTest : public prueba::ConBaseDeDatos {
  protected:
    // The starting project has a PE-Xc pipe with evoh 1, so the notice about the missing barrier
    // stays off the page until a test sets evoh to 0.
    void SetUp() override {
        prueba::ConBaseDeDatos::SetUp();
        abrir_proyecto("2024-017", "Vivienda en Villanúa", "Construcciones Ribera, S.L.",
                       "Villanúa", -2.2, "ZORV PLACA LISA 25", "Tubo ZORV PE-Xc 20mm.", 1);
    }

    // Writes the project's row, the climate row of its city and the state, all in agreement. A
    // test that wants them to differ has to change one of them afterwards. tipo chooses the report
    // family: PSR, the default, or PVQ for the thin system.
    void abrir_proyecto(const QString& num, const QString& ref, const QString& cliente,
                        const QString& ciudad, QVariant temp, const QString& placa,
                        const QString& tubo, QVariant evoh, const QString& tipo = "PSR") {
        bd::ejecutar(datos(),
                     "insert or replace into DatosProyecto (num_proyecto, referencia, cliente, "
                     "situacion, tipo_placa, tipo_tubo_proy, evoh, tipoproyecto) "
                     "values (?, ?, ?, ?, ?, ?, ?, ?)",
                     {num, ref, cliente, ciudad, placa, tubo, evoh, tipo});
        clima(ciudad, temp);
        EstadoAplicacion& e = estado();
        e.num_proyecto_actual = num;
        e.referencia_proyecto = ref;
        e.cliente_proyecto = cliente;
        e.ciudad_proyecto = ciudad;
        e.temp_invierno_proyecto = temp;
        e.fecha_proyecto = "2024-03-01";
        e.proyectista_proyecto = "Ana Lasheras";
        e.placa_proyecto = placa;
        e.tubo_proyecto = tubo;
    }

    // Deleting before inserting leaves the city with exactly one row, whether or not the test
    // database already had it.
    void clima(const QString& ciudad, const QVariant& temp, const QString& cadena = {}) {
        const QString c = cadena.isEmpty() ? datos() : cadena;
        bd::ejecutar(c, "delete from DatosClimatologicos where ciudad = ?", {ciudad});
        bd::ejecutar(c, "insert into DatosClimatologicos (ciudad, temp_invierno) values (?, ?)",
                     {ciudad, temp});
    }

    // NULL is a case of its own here: the report treats it like 1, a pipe with its barrier, and
    // only a stored 0 can mean that there is none.
    void poner_evoh(const QVariant& evoh) {
        bd::ejecutar(datos(), "update DatosProyecto set evoh = ? where num_proyecto = ?",
                     {evoh, estado().num_proyecto_actual});
    }

    // The project's pipe as its record keeps it; the state keeps another one, as after
    // working on another project in the same run.
    void poner_tubo(const QString& tubo) {
        // A report that took the pipe from the state would print the K-DURA S5 20mm. name set
        // below, so the cases with another pipe would fail.
        bd::ejecutar(datos(), "update DatosProyecto set tipo_tubo_proy = ? where num_proyecto = ?",
                     {tubo, estado().num_proyecto_actual});
        estado().tubo_proyecto = "Tubo ZORV K-DURA S5 20mm.";
    }

    // Rooms with their indoor temperatures, in the working table or the stored rooms.
    void locales(const char* tabla, const QString& num, std::initializer_list<double> temps) {
        // The table name is put into the text because SQL cannot bind it. The room number goes on
        // growing across tables and calls, so no id comes back, even after a table has been
        // emptied.
        for (double t : temps)
            bd::ejecutar(datos(),
                         QString("insert into %1 (num_proyecto, id_local, temp_interior) "
                                 "values (?, ?, ?)")
                             .arg(tabla),
                         {num, ++ultimo_local, t});
    }
    int ultimo_local = 0;

    // The logo is kept in the row of general settings, not with the project, so it applies to
    // whichever project is open.
    void poner_logo(const QVariant& ruta) {
        bd::ejecutar(datos(), "update Datospordefecto set logo_cliente = ? where id = 1", {ruta});
    }

    // A refused report becomes a document without pages. A test that asserts the page count first
    // then stops there, instead of reading a page that does not exist.
    static Documento maquetar_memoria(Idioma idioma) {
        const auto m = preparar_memoria(estado(), idioma, fabricante);
        if (!m) return {};
        return informes::maquetar(m->informe, m->datos);
    }
};

// Three pages in order, each with the project's values where the layout puts them.
TEST_F(MemoriaTest, ThreePagesWithTheProjectInPlaceInEveryLanguage) {
    struct Caso {
        Idioma idioma;
        const char* nombre;
        const char* titulo;
        const char* pagina2;
        const char* pagina3;
    };
    const Caso casos[] = {
        {Idioma::espanol, "portada_memoria", "Memoria suelo radiante", "Descripción del proyecto",
         "Condiciones técnicas de proyecto"},
        {Idioma::frances, "portada_memoria_fr", "Circuitos Suelo Radiante (Informe Completo)",
         "OBJET DU PROJET", "CONDITIONS TECHNIQUES DU PROJET"},
        {Idioma::portugues, "portada_memoria_portu", "Circuitos Suelo Radiante (Informe Completo)",
         "OBJECTIVO DO PROJECTO", "CONDIÇÕES TÉCNICAS DO PROJECTO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Documento d = maquetar_memoria(c.idioma);
        EXPECT_EQ(d.nombre, c.nombre);
        EXPECT_EQ(d.titulo, c.titulo);
        EXPECT_EQ(d.proyecto, "2024-017");
        ASSERT_EQ(d.paginas.size(), 3u);
        const Pagina& p1 = d.paginas[0];
        EXPECT_EQ(p1.texto("lbl_nproy_portada"), "2024-017");
        EXPECT_EQ(p1.texto("lbl_ref_portada"), "Vivienda en Villanúa");
        EXPECT_EQ(p1.texto("lbl_cliente_portada"), "Construcciones Ribera, S.L.");
        EXPECT_EQ(p1.texto("lbl_situacion_portada"), "Villanúa");
        // The state holds the ISO text 2024-03-01, which the report prints with the day first.
        EXPECT_EQ(p1.texto("lbl_fecha_portada"), "01/03/2024");
        EXPECT_EQ(p1.texto("lbl_proyectista_portada"), "Ana Lasheras");
        // The names on pages 2 and 3 differ from the cover's only by the digit at the end, so this
        // also shows that the cover does not carry the second page's control.
        EXPECT_EQ(p1.buscar("lbl_nproy_portada2"), nullptr);
        EXPECT_TRUE(p1.textos().join('\n').contains("example.com"));
        for (int n : {2, 3}) {
            const Pagina& p = d.paginas[n - 1];
            EXPECT_EQ(p.texto(QString("lbl_nproy_portada%1").arg(n)), "2024-017");
            EXPECT_EQ(p.texto(QString("lbl_ref_portada%1").arg(n)), "Vivienda en Villanúa");
            EXPECT_EQ(p.texto(QString("lbl_cliente_portada%1").arg(n)),
                      "Construcciones Ribera, S.L.");
        }
        EXPECT_TRUE(d.paginas[1].textos().contains(QString::fromUtf8(c.pagina2)));
        EXPECT_TRUE(d.paginas[2].textos().contains(QString::fromUtf8(c.pagina3)));
        EXPECT_EQ(d.paginas[2].texto("lbl_placa"), "ZORV PLACA LISA 25");
        EXPECT_EQ(d.paginas[2].texto("lbl_texterior"), "Villanúa. -2,2 ºC");
        // Pages 2 and 3 list their project lines in one order, page 2's.
        const auto orden = [&](int n) {
            // The inner c hides the language case of the outer loop. Each entry pairs a control's
            // top edge with its name without the page digit, so that the lists of two pages can be
            // compared.
            std::vector<std::pair<int, QString>> lineas;
            for (const char* c : {"lbl_nproy_portada", "lbl_ref_portada", "lbl_cliente_portada"})
                lineas.emplace_back(
                    d.paginas[n - 1].buscar(QString(c) + QString::number(n))->caja.top(), c);
            // Pairs sort by their first member, the top edge, which puts the names in the order a
            // reader meets them down the page.
            std::sort(lineas.begin(), lineas.end());
            QStringList r;
            for (const auto& l : lineas) r << l.second;
            return r;
        };
        EXPECT_EQ(orden(3), orden(2));
        // The Spanish pages put the client ahead of the reference; the other two languages do the
        // reverse.
        if (c.idioma == Idioma::espanol)
            EXPECT_EQ(orden(2).join(' '), "lbl_nproy_portada lbl_cliente_portada lbl_ref_portada");
        else
            EXPECT_EQ(orden(2).join(' '), "lbl_nproy_portada lbl_ref_portada lbl_cliente_portada");
    }
}

// The contents name the documents the program makes of a project, no plans, each with the
// accents of its language.
TEST_F(MemoriaTest, ContentsListTheProjectsDocumentsWithTheirAccents) {
    const struct {
        Idioma idioma;
        QStringList documentos;
    } casos[] = {
        {Idioma::espanol,
         {"CÁLCULO DE CARGAS TÉRMICAS PARA CALEFACCIÓN", "RESUMEN DE CIRCUITOS DE SUELO RADIANTE",
          "VALORACIÓN DE LOS MATERIALES NECESARIOS"}},
        {Idioma::frances,
         {"CALCUL DES CHARGES THERMIQUES POUR CHAUFFAGE",
          "RÉSUMÉ DES CIRCUITS DE PLANCHER CHAUFFANT", "ÉVALUATION DES MATÉRIAUX NÉCESSAIRES"}},
        {Idioma::portugues,
         {"CÁLCULO DE CARGAS TÉRMICAS PARA AQUECIMENTO", "RESUMO DOS CIRCUITOS DE PISO RADIANTE",
          "ORÇAMENTAÇÃO DOS MATERIAIS NECESSÁRIOS"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.idioma));
        const Pagina p = maquetar_memoria(c.idioma).paginas.at(1);
        QStringList documentos;
        // The labels are numbered from 1 without gaps, so the first number not found ends the
        // list. A document too many or too few changes its length and fails the comparison.
        for (int i = 1; p.buscar(QString("Etiqueta_doc%1").arg(i)); ++i)
            documentos << p.texto(QString("Etiqueta_doc%1").arg(i));
        EXPECT_EQ(documentos, c.documentos);
        // Every paragraph in the page's own language.
        if (c.idioma != Idioma::espanol) {
            // The word is Spanish, so finding it in another language's page would betray a
            // paragraph left untranslated.
            EXPECT_FALSE(p.textos().join(' ').contains("Especificación"));
        }
    }
}

// Every text whole, inside its box and the page's margins, and no two texts on one spot.
TEST_F(MemoriaTest, NothingCutOrOverlappingOnAnyPage) {
    // With the fixture's PE-Xc pipe, evoh 0 is what brings the notice onto page 3, which makes
    // that page fuller than usual.
    poner_evoh(0);  // the notice prints too
    estado().referencia_proyecto = "Rehabilitación de vivienda unifamiliar aislada con garaje";
    for (Idioma idioma : idiomas) {
        const Documento d = maquetar_memoria(idioma);
        ASSERT_EQ(d.paginas.size(), 3u);
        for (const Pagina& p : d.paginas) {
            SCOPED_TRACE(d.nombre.toStdString() + " page " + std::to_string(p.numero));
            // An A4 page in twips is 11906 by 16838. Taking 720 off each side and 600 off top and
            // bottom leaves a box from (720, 600) that is 10466 wide and 15638 high.
            const QRect util(720, 600, 11906 - 1440, 16838 - 1200);
            std::vector<const ElementoPagina*> textos;
            for (const ElementoPagina& e : p.elementos) {
                // Drawn lines are let off the margin check; other elements, pictures included,
                // have to lie wholly inside the area.
                if (e.tipo != TipoElemento::linea) {
                    EXPECT_TRUE(util.contains(e.caja)) << e.control.toStdString();
                }
                if (e.tipo != TipoElemento::texto || e.texto.isEmpty()) continue;
                textos.push_back(&e);
                // A text without lines would make the back() below undefined, so the test stops
                // here first. The ellipsis looked for next is the mark of a text cut to fit its
                // box.
                ASSERT_FALSE(e.lineas.empty()) << e.control.toStdString();
                EXPECT_FALSE(e.lineas.back().texto.endsWith(QStringLiteral("…")))
                    << e.control.toStdString();
                // A text can escape the ellipsis and still run out of the bottom of its box, so
                // the lines are measured as well.
                for (const auto& l : e.lineas)
                    EXPECT_LE(l.caja.bottom(), e.caja.bottom()) << e.control.toStdString();
            }
            // j starts after i, so each pair is compared once and no box with itself. Only texts
            // are in the list, so a text may lie over a picture or a line.
            for (size_t i = 0; i < textos.size(); ++i)
                for (size_t j = i + 1; j < textos.size(); ++j)
                    EXPECT_FALSE(textos[i]->caja.intersects(textos[j]->caja))
                        << textos[i]->control.toStdString() << " / "
                        << textos[j]->control.toStdString();
        }
    }
}

// The board's sheet and, on the Spanish cover only, its family's cover; anything but an
// exact name keeps the layout's own pictures.
TEST_F(MemoriaTest, BoardAndCoverPicturesByExactBoardName) {
    struct Caso {
        Idioma idioma;
        const char* placa;
        const char* hoja;
        const char* portada;
    };
    // The sheet follows the board in the three languages, the cover only in Spanish. LISA 30 and
    // LISA 30 ROLLO need different sheets, 30.jpg and 30rollo.jpg, so a match on the start of the
    // name would not do. The mixed-case TRESKA row gets the default pictures, which shows that
    // case counts.
    const Caso casos[] = {
        {Idioma::espanol, "ZORV PLACA NOPAS 27 TRESKA", "27treska.jpg", "portada_treska.jpg"},
        {Idioma::frances, "ZORV PLACA NOPAS 27 TRESKA", "27treska.jpg", "memoria_portada_ext.jpg"},
        {Idioma::portugues, "ZORV PLACA NOPAS 13 DUNVEL", "dunvel13.jpg",
         "memoria_portada_ext.jpg"},
        {Idioma::espanol, "ZORV PLACA LISA 30 ROLLO", "30rollo.jpg", "portada_lisa.jpg"},
        {Idioma::espanol, "ZORV PLACA LISA 30", "30.jpg", "portada_lisa.jpg"},
        {Idioma::espanol, "ZORV PLACA NOPAS 44 DUNVEL", "dunvel44.jpg", "portada_dunvel.jpg"},
        {Idioma::espanol, "ZORV KUV 26", "memoria_placa.jpg", "memoria_portada.jpg"},
        {Idioma::espanol, "", "memoria_placa.jpg", "memoria_portada.jpg"},
        {Idioma::espanol, "Zorv Placa Nopas 27 Treska", "memoria_placa.jpg", "memoria_portada.jpg"},
        {Idioma::frances, "ZORV KUV 26", "memoria_placa.jpg", "memoria_portada_ext.jpg"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.placa) + " " + std::to_string(int(c.idioma)));
        // The state and the record get the same board, so the cases hold whichever of the two the
        // report reads.
        estado().placa_proyecto = QString::fromUtf8(c.placa);
        bd::ejecutar(datos(), "update DatosProyecto set tipo_placa = ?",
                     {QString::fromUtf8(c.placa)});
        const Documento d = maquetar_memoria(c.idioma);
        ASSERT_EQ(d.paginas.size(), 3u);
        const auto* hoja = d.paginas[2].buscar("img_placa");
        const auto* portada = d.paginas[0].buscar("Image3");
        ASSERT_TRUE(hoja && portada);
        EXPECT_TRUE(misma_imagen(hoja->imagen, c.hoja));
        EXPECT_TRUE(misma_imagen(portada->imagen, c.portada));
        EXPECT_EQ(d.paginas[2].texto("lbl_placa"), QString::fromUtf8(c.placa));
    }
    // All ten boards have their own pictures, none shared with another board.
    QStringList hojas;
    // Covers are shared within a family, as LISA 30 and LISA 30 ROLLO show above, so only the
    // sheets are collected for the uniqueness check.
    for (const char* placa :
         {"ZORV PLACA LISA 25", "ZORV PLACA LISA 30 ROLLO", "ZORV PLACA LISA 30",
          "ZORV PLACA LISA 26", "ZORV PLACA LISA 44", "ZORV PLACA NOPAS 13 DUNVEL",
          "ZORV PLACA NOPAS 27 DUNVEL", "ZORV PLACA NOPAS 44 DUNVEL", "ZORV PLACA NOPAS 27 TRESKA",
          "ZORV PLACA NOPAS 45 TRESKA"}) {
        const auto f = imagenes_de_placa(placa);
        ASSERT_TRUE(f) << placa;
        EXPECT_FALSE(cargar_imagen(f->placa).isNull()) << placa;
        EXPECT_FALSE(cargar_imagen(f->portada).isNull()) << placa;
        hojas << f->placa;
    }
    // Ten names went in, so ten left after this call means that no board repeats another's sheet.
    hojas.removeDuplicates();
    EXPECT_EQ(hojas.size(), 10);
}

// The pipe line and the anti-corrosion notice, the same in every language.
TEST_F(MemoriaTest, OxygenBarrierRuleForTheFourPipes) {
    const QString sufijo = " (Con barrera anti-oxígeno EVOH).";
    struct Caso {
        const char* tubo;
        QVariant evoh;
        bool plano;  // the name alone, with the notice
    };
    const QVariant nulo;
    // Only PE-Xc with evoh 0 loses the suffix and gains the notice. K-DURA S5 keeps its suffix
    // even at 0, and a null evoh counts as a barrier for both materials.
    const Caso casos[] = {
        {"Tubo ZORV PE-Xc 16mm.", 0, true},         {"Tubo ZORV PE-Xc 20mm.", 0, true},
        {"Tubo ZORV K-DURA S5 20mm.", 0, false},    {"Tubo ZORV K-DURA S5 16mm.", 0, false},
        {"Tubo ZORV PE-Xc 16mm.", 1, false},        {"Tubo ZORV PE-Xc 20mm.", 1, false},
        {"Tubo ZORV K-DURA S5 20mm.", 1, false},    {"Tubo ZORV K-DURA S5 16mm.", 1, false},
        {"Tubo ZORV PE-Xc 16mm.", nulo, false},     {"Tubo ZORV PE-Xc 20mm.", nulo, false},
        {"Tubo ZORV K-DURA S5 20mm.", nulo, false}, {"Tubo ZORV K-DURA S5 16mm.", nulo, false},
    };
    for (const Caso& c : casos) {
        poner_tubo(c.tubo);
        poner_evoh(c.evoh);
        for (Idioma idioma : {Idioma::espanol, Idioma::frances}) {
            SCOPED_TRACE(std::string(c.tubo) + " evoh " + c.evoh.toString().toStdString() +
                         " idioma " + std::to_string(int(idioma)));
            const Pagina p = maquetar_memoria(idioma).paginas.at(2);
            EXPECT_EQ(p.texto("lbl_tubo"), c.plano ? QString(c.tubo) : c.tubo + sufijo);
            const auto* aviso = p.buscar("lbl_sinevoh");
            // Comparing two booleans checks both directions: the notice has to be there when the
            // plain name is expected and absent otherwise.
            EXPECT_EQ(aviso != nullptr, c.plano);
            if (aviso) {
                // The notice is in Spanish in the French report too, so one text serves both
                // languages.
                EXPECT_TRUE(aviso->texto.startsWith("Aconsejamos añadir Aditivo Anticorrosivo"));
                EXPECT_EQ(aviso->fuente.familia, "Arial");
            }
        }
    }
}

// The indoor line tells the project's own temperatures: those of its stored rooms, the
// ones its circuits were designed from; one value or the range, in the report's language.
TEST_F(MemoriaTest, IndoorTemperaturesAreThoseOfTheProjectsRooms) {
    struct Caso {
        const char* nombre;
        std::initializer_list<double> temporal, guardados;
        const char *es, *fr, *pt;
    };
    // Only the stored rooms, in guardados, decide the text. The range runs from the lowest to the
    // highest whatever the order, so 20, 18, 24 and 20.5 give 18 to 24; equal values collapse into
    // a single one, and a project without rooms gets an empty line.
    const Caso casos[] = {
        {"all at 20",
         {20, 20, 20},
         {20, 20, 20},
         "20 ºC en todos los locales",
         "20 ºC dans tous les locaux",
         "20 ºC em todos os locais"},
        {"from 18 to 24",
         {},
         {20, 18, 24, 20.5},
         "De 18 a 24 ºC según el local",
         "De 18 à 24 ºC selon le local",
         "De 18 a 24 ºC conforme o local"},
        {"the stored rooms, whatever this user's working table holds",
         {20.5},
         {22, 23},
         "De 22 a 23 ºC según el local",
         "De 22 à 23 ºC selon le local",
         "De 22 a 23 ºC conforme o local"},
        {"stored rooms without loads yet",
         {},
         {21, 22},
         "De 21 a 22 ºC según el local",
         "De 21 à 22 ºC selon le local",
         "De 21 a 22 ºC conforme o local"},
        {"no rooms", {}, {}, "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Both tables are emptied for each case, since rooms left from the one before would widen
        // the next range.
        for (const char* t : {"Temporal", "Locales"})
            bd::ejecutar(datos(), QString("delete from %1").arg(t));
        // Another project's rooms never count.
        locales("Temporal", "2023-001", {26});
        // 26 and 17 lie outside the ranges expected above, so counting either of them would change
        // the printed text, even where the project has no rooms of its own.
        locales("Locales", "2023-001", {17});
        locales("Temporal", "2024-017", c.temporal);
        locales("Locales", "2024-017", c.guardados);
        const std::pair<Idioma, const char*> esperados[] = {
            {Idioma::espanol, c.es}, {Idioma::frances, c.fr}, {Idioma::portugues, c.pt}};
        for (const auto& [idioma, texto] : esperados) {
            SCOPED_TRACE(int(idioma));
            const Pagina p = maquetar_memoria(idioma).paginas.at(2);
            EXPECT_EQ(p.texto("lbl_tinterior"), QString::fromUtf8(texto));
            // No fixed temperature of a zone the project may not have.
            for (const QString& t : p.textos())
                EXPECT_FALSE(t.contains(QRegularExpression("^\\d+ºC"))) << t.toStdString();
        }
    }
}

// The conditions page describes the pipe of the project's record and its barrier.
TEST_F(MemoriaTest, PipeDescriptionIsTheProjectsPipeAndBarrier) {
    struct Caso {
        const char* tubo;
        QVariant evoh;
        Idioma idioma;
        const char* titulo;
        const char* parrafo;  // it begins so
        const char* imagen;
        const char* ajeno;  // no text of the page tells it
    };
    const QVariant nulo;
    // Two rules meet in these rows. The material comes from the pipe's name, K-DURA S5 being
    // described as PE-RT. The barrier is missing only for PE-Xc with evoh 0, and the picture
    // follows it: tubo.jpg without a barrier, memoria_tubo_barrera.jpg with one.
    const Caso casos[] = {
        {"Tubo ZORV PE-Xc 20mm.", 0, Idioma::espanol, "Tubo PE-Xc sin barrera anti-oxígeno",
         "Tubo de polietileno reticulado por haz de electrones (PE-Xc)", "tubo.jpg", "PE-RT"},
        {"Tubo ZORV PE-Xc 16mm.", 0, Idioma::frances, "Tube PE-Xc sans barrière anti-oxygène",
         "Tube en polyéthylène réticulé", "tubo.jpg", "PE-RT"},
        {"Tubo ZORV PE-Xc 20mm.", 0, Idioma::portugues, "Tubo PE-Xc sem barreira anti-oxigénio",
         "Tubo de polietileno reticulado", "tubo.jpg", "EVOH"},
        {"Tubo ZORV PE-Xc 16mm.", 1, Idioma::espanol, "Tubo PE-Xc con barrera anti-oxígeno",
         "Tubo de polietileno reticulado", "memoria_tubo_barrera.jpg", "PE-RT"},
        {"Tubo ZORV PE-Xc 20mm.", nulo, Idioma::portugues, "Tubo PE-Xc com barreira anti-oxigénio",
         "Tubo de polietileno reticulado", "memoria_tubo_barrera.jpg", "PE-RT"},
        {"Tubo ZORV K-DURA S5 20mm.", 0, Idioma::espanol, "Tubo PE-RT con barrera anti-oxígeno",
         "Tubo de polietileno resistente a la temperatura (PE-RT)", "memoria_tubo_barrera.jpg",
         "PE-Xc"},
        {"Tubo ZORV K-DURA S5 16mm.", nulo, Idioma::frances,
         "Tube PE-RT avec barrière anti-oxygène", "Tube en polyéthylène résistant",
         "memoria_tubo_barrera.jpg", "PE-Xc"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tubo) + " evoh " + c.evoh.toString().toStdString() + " idioma " +
                     std::to_string(int(c.idioma)));
        poner_tubo(c.tubo);
        poner_evoh(c.evoh);
        const Pagina p = maquetar_memoria(c.idioma).paginas.at(2);
        // Only the start is compared, because the barrier suffix may follow the name.
        EXPECT_TRUE(p.texto("lbl_tubo").startsWith(c.tubo));
        EXPECT_EQ(p.texto("lbl_tubo_titulo"), QString::fromUtf8(c.titulo));
        EXPECT_TRUE(p.texto("lbl_tubo_descripcion").startsWith(QString::fromUtf8(c.parrafo)))
            << p.texto("lbl_tubo_descripcion").toStdString();
        const auto* dibujo = p.buscar("img_tubo_descripcion");
        ASSERT_NE(dibujo, nullptr);
        EXPECT_TRUE(misma_imagen(dibujo->imagen, c.imagen));
        // The word searched for is the other material's name, or EVOH for a pipe without a
        // barrier. The whole page is searched, so a sentence left over from another description
        // fails wherever it stands.
        for (const QString& t : p.textos()) EXPECT_FALSE(t.contains(c.ajeno)) << t.toStdString();
    }
}

// Every pipe the catalogue delivers has its material; a name that tells none has none.
TEST_F(MemoriaTest, MaterialOfEachDeliveredPipe) {
    const std::map<QString, MaterialTubo> entregados{
        {"Tubo ZORV K-DURA S5 16mm.", MaterialTubo::pe_rt},
        {"Tubo ZORV K-DURA S5 20mm.", MaterialTubo::pe_rt},
        {"Tubo ZORV PE-Xc 16mm.", MaterialTubo::pe_xc},
        {"Tubo ZORV PE-Xc 20mm.", MaterialTubo::pe_xc},
    };
    // Whole maps are compared, so a pipe added to the catalogue, or taken from it, fails here
    // until the expected list is brought into line.
    std::map<QString, MaterialTubo> catalogo;
    for (const QSqlRecord& f : bd::filas(datos(), "select denom from Tubos"))
        catalogo[f.value(0).toString()] = material_tubo(f.value(0).toString());
    EXPECT_EQ(catalogo, entregados);
    // The material is worked out from the name alone, so a pipe that the catalogue does not
    // deliver can still get one. A name without a known mark gives desconocido and not a default
    // material.
    EXPECT_EQ(material_tubo("Tubo PE-RT/AL/PE-RT 16mm."), MaterialTubo::pe_rt);
    EXPECT_EQ(material_tubo("Tubo de cobre 18mm."), MaterialTubo::desconocido);
    EXPECT_EQ(material_tubo(""), MaterialTubo::desconocido);
}

TEST_F(MemoriaTest, OutdoorTemperatureLineIsCityDotTemperatureAndSign) {
    estado().ciudad_proyecto = "Jaca";
    // The city is changed in the record as well as in the state, so this test does not depend on
    // which one is read; the next test separates them.
    bd::ejecutar(datos(), "update DatosProyecto set situacion = 'Jaca'");
    clima("Jaca", -5);
    EXPECT_EQ(maquetar_memoria(Idioma::espanol).paginas.at(2).texto("lbl_texterior"),
              "Jaca. -5 ºC");
    // A whole number of degrees prints without decimals, -5.0 as -5, while 7.5 keeps its decimal
    // behind a comma.
    EXPECT_EQ(texto_temperatura_exterior("Jaca", QVariant(-5.0)), "Jaca. -5 ºC");
    EXPECT_EQ(texto_temperatura_exterior("Almería", QVariant(7.5)), "Almería. 7,5 ºC");
}

// Another user changed the project's city, or its climate row, after this user opened the
// project: the line pairs the city as stored with its temperature as stored.
TEST_F(MemoriaTest, OutdoorTemperatureIsTheStoredCitysAsStored) {
    QTemporaryDir carpeta_otro;
    const QString otra = prueba::otra_instancia(datos(), carpeta_otro.path());
    const struct {
        const char* cambio;
        const char* linea;
    } casos[] = {
        {"update DatosProyecto set situacion = 'Jaca'", "Jaca. -5 ºC"},
        {"update DatosClimatologicos set temp_invierno = -4 where ciudad = 'Villanúa'",
         "Villanúa. -4 ºC"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cambio);
        // Each round restores the city and both climate rows, so the change before it leaves no
        // trace. The state still holds Villanúa and -2.2 from the fixture, and a line built from
        // it would miss both changes made through the other connection.
        bd::ejecutar(datos(), "update DatosProyecto set situacion = 'Villanúa'");
        clima("Villanúa", -2.2);
        clima("Jaca", -5);
        bd::ejecutar(otra, QString::fromUtf8(c.cambio));
        EXPECT_EQ(maquetar_memoria(Idioma::espanol).paginas.at(2).texto("lbl_texterior"),
                  QString::fromUtf8(c.linea));
    }
    bd::cerrar_conexion(otra);
}

// The hidden pipe picture still receives its file, as the layout is filled.
TEST_F(MemoriaTest, PipePictureByLanguage) {
    struct Caso {
        Idioma idioma;
        const char* tubo;
        const char* archivo;
    };
    // Spanish uses tubokdura.jpg even for PE-Xc. French and Portuguese take tubo.jpg for PE-Xc and
    // tubokdura.jpg for K-DURA S5.
    const Caso casos[] = {
        {Idioma::espanol, "Tubo ZORV PE-Xc 20mm.", "tubokdura.jpg"},
        {Idioma::espanol, "Tubo ZORV PE-Xc 16mm.", "tubokdura.jpg"},
        {Idioma::frances, "Tubo ZORV PE-Xc 20mm.", "tubo.jpg"},
        {Idioma::portugues, "Tubo ZORV PE-Xc 20mm.", "tubo.jpg"},
        {Idioma::portugues, "Tubo ZORV PE-Xc 16mm.", "tubo.jpg"},
        {Idioma::frances, "Tubo ZORV K-DURA S5 20mm.", "tubokdura.jpg"},
        {Idioma::portugues, "Tubo ZORV K-DURA S5 16mm.", "tubokdura.jpg"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tubo) + " " + std::to_string(int(c.idioma)));
        EXPECT_EQ(imagen_tubo(c.idioma, c.tubo), c.archivo);
        poner_tubo(c.tubo);
        // The filled layout is inspected here instead of a laid-out page, because the picture is
        // hidden.
        const auto m = preparar_memoria(estado(), c.idioma, fabricante);
        ASSERT_TRUE(m);
        // m is const while control() needs a layout it could change, hence the cast; the control
        // is only read through it.
        const informes::Control& img =
            const_cast<informes::Informe&>(m->informe).control("img_tubo");
        EXPECT_TRUE(misma_imagen(img.imagen, c.archivo));
        EXPECT_FALSE(img.visible);
    }
}

// The installer's logo prints on the Spanish cover only; none set, or one that cannot be
// read, leaves its place empty.
TEST_F(MemoriaTest, InstallerLogoOnTheSpanishCoverOnly) {
    const QString ruta = carpeta.filePath("logo.png");
    QPixmap logo(120, 60);
    logo.fill(Qt::darkGreen);
    ASSERT_TRUE(logo.save(ruta));

    struct Caso {
        QVariant valor;
        bool con_logo;
    };
    // The first path is the picture just saved. The others are a blank text, a single space, a
    // null and a path to a file that was never created, and they must all leave the place empty
    // without stopping the report.
    const Caso casos[] = {{ruta, true},
                          {QString(""), false},
                          {QString(" "), false},
                          {QVariant(), false},
                          {carpeta.filePath("no_existe.png"), false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor.toString().toStdString());
        poner_logo(c.valor);
        for (Idioma idioma : idiomas) {
            const Documento d = maquetar_memoria(idioma);
            ASSERT_EQ(d.paginas.size(), 3u);
            const auto* e = d.paginas[0].buscar("img_logocliente");
            // A readable logo must also stay off the French and Portuguese covers, so the language
            // is part of the condition.
            EXPECT_EQ(e != nullptr, c.con_logo && idioma == Idioma::espanol);
        }
    }
}

// Each showing builds its layout anew: a second project never prints the first one's values.
TEST_F(MemoriaTest, TwoProjectsOneAfterTheOtherEachPrintTheirOwn) {
    prueba::DialogosGuion guion;
    // This preview stays open while the second project replaces the first in the state, which is
    // when shared data would show.
    informes::VistaPrevia* a = mostrar_memoria(Idioma::espanol);
    ASSERT_NE(a, nullptr);
    abrir_proyecto("2024-031", "Chalet en Benasque", "Pirineo Obras", "Benasque", -8,
                   "ZORV PLACA NOPAS 27 TRESKA", "Tubo ZORV PE-Xc 16mm.", 0);
    informes::VistaPrevia* b = mostrar_memoria(Idioma::espanol);
    ASSERT_NE(b, nullptr);
    // Both documents are read only now, after the second was built. If the two previews shared a
    // layout, the first would carry the second project's number.
    const Documento& da = a->documento();
    const Documento& db = b->documento();
    EXPECT_EQ(da.paginas[0].texto("lbl_nproy_portada"), "2024-017");
    EXPECT_EQ(db.paginas[0].texto("lbl_nproy_portada"), "2024-031");
    EXPECT_EQ(db.paginas[1].texto("lbl_cliente_portada2"), "Pirineo Obras");
    EXPECT_EQ(db.paginas[2].texto("lbl_texterior"), "Benasque. -8 ºC");
    EXPECT_EQ(db.paginas[2].texto("lbl_tubo"), "Tubo ZORV PE-Xc 16mm.");
    // The second project has PE-Xc with evoh 0 and gets the notice; the first has evoh 1 and must
    // still be without it.
    EXPECT_NE(db.paginas[2].buscar("lbl_sinevoh"), nullptr);
    EXPECT_EQ(da.paginas[2].buscar("lbl_sinevoh"), nullptr);
    EXPECT_TRUE(misma_imagen(db.paginas[0].buscar("Image3")->imagen, "portada_treska.jpg"));
    EXPECT_TRUE(misma_imagen(da.paginas[0].buscar("Image3")->imagen, "portada_lisa.jpg"));
    EXPECT_TRUE(guion.mostradas().empty());
    a->close();
    b->close();
    QApplication::processEvents();
}

// Without the project's row, or with the database unreadable, the report is refused.
TEST_F(MemoriaTest, MissingProjectIsRefusedWithItsNumber) {
    // A Spanish report that succeeds stores 0, so the 2 found further down shows that a refusal
    // leaves the last choice alone.
    estado().idioma_memoria_elegido = 2;
    estado().num_proyecto_actual = "2024-099";
    // preparar_memoria() answers a missing project with an empty result; telling the user is left
    // to mostrar_memoria(), which is why the dialog is scripted only after this call.
    EXPECT_FALSE(preparar_memoria(estado(), Idioma::espanol, fabricante));
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    EXPECT_EQ(mostrar_memoria(Idioma::espanol), nullptr);
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().texto,
              "No se puede generar la memoria: no se encuentra el proyecto 2024-099.");
    EXPECT_EQ(estado().idioma_memoria_elegido, 2);

    // Without the table the read itself fails. The project did exist, yet the user gets the same
    // message as for a missing row, with the number that was asked for.
    bd::ejecutar(datos(), "drop table DatosProyecto");
    estado().num_proyecto_actual = "2024-017";
    guion.espera_mensaje();
    EXPECT_EQ(mostrar_memoria(Idioma::frances), nullptr);
    EXPECT_EQ(guion.ultima().texto,
              "No se puede generar la memoria: no se encuentra el proyecto 2024-017.");
    // Nothing may be left in the script, so both expected dialogs were really raised.
    EXPECT_TRUE(guion.agotado());
}

// Each language button closes the window, shows its report and stores its code.
TEST_F(MemoriaTest, LanguageWindowButtonsShowTheirReportAndStoreTheLanguage) {
    struct Caso {
        const char* tipo;
        const char* boton;
        const char* informe;
        int codigo;
    };
    // A thin-system project gets the thin system's report of the chosen language.
    const Caso casos[] = {{"PSR", "cmd_esp", "portada_memoria", 0},
                          {"PSR", "cmd_portu", "portada_memoria_portu", 1},
                          {"PSR", "cmd_fr", "portada_memoria_fr", 2},
                          {"PVQ", "cmd_portu", "portada_memoria_vq_portu", 1},
                          {"PVQ", "cmd_esp", "portada_memoria_vq", 0},
                          {"PVQ", "cmd_fr", "portada_memoria_vq_fr", 2}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.boton);
        // Only the record is changed, so the choice between the two report families has to follow
        // the stored type.
        bd::ejecutar(datos(), "update DatosProyecto set tipoproyecto = ?", {QString(c.tipo)});
        // 9 is none of the three codes, so the value read after the click was written by that
        // click.
        estado().idioma_memoria_elegido = 9;
        frm_idioma_memoria* w = abrir_frm_idioma_memoria();
        EXPECT_EQ(w->windowTitle(), "Seleccionar idioma para Memoria");
        EXPECT_EQ(w->Label1->text(), "¿En qué idioma desea generar la memoria del proyecto?");
        EXPECT_EQ(w->cmd_esp->text(), "&Español");
        EXPECT_EQ(w->cmd_portu->text(), "&Portugués");
        EXPECT_EQ(w->cmd_fr->text(), "&Francés");
        // The button is looked up by object name, which lets one loop serve the three; the name in
        // the table has to match the one set on the widget.
        auto* b = w->findChild<QToolButton*>(c.boton);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled());
        b->click();
        QApplication::processEvents();
        EXPECT_EQ(frm_idioma_memoria_abierta(), nullptr);
        EXPECT_EQ(estado().idioma_memoria_elegido, c.codigo);
        informes::VistaPrevia* v = nullptr;
        // The preview is not handed back by the click, so it is searched for among the open
        // windows. Previews closed in earlier rounds may still be listed, and isVisible() leaves
        // them out.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<informes::VistaPrevia*>(t); p && p->isVisible()) v = p;
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->documento().nombre, c.informe);
        EXPECT_EQ(v->documento().paginas.size(), 3u);
        EXPECT_EQ(v->documento().paginas[1].texto("lbl_nproy_portada2"), "2024-017");
        // Closed before the next round, so that a visible preview found there can only come from
        // that round's button.
        v->close();
        QApplication::processEvents();
    }
}

// The results step's way in: the Spanish report, the language window closed, 0 stored.
TEST_F(MemoriaTest, SpanishReportClosesAnOpenLanguageWindow) {
    abrir_frm_idioma_memoria();
    ASSERT_NE(frm_idioma_memoria_abierta(), nullptr);
    // Any code but the Spanish 0 would do here; it makes the stored 0 below visible as a change.
    estado().idioma_memoria_elegido = 1;
    // No button is pressed in this test, so closing the language window is the work of
    // mostrar_memoria() and does not depend on how the report was asked for.
    informes::VistaPrevia* v = mostrar_memoria(Idioma::espanol);
    QApplication::processEvents();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(frm_idioma_memoria_abierta(), nullptr);
    EXPECT_EQ(estado().idioma_memoria_elegido, 0);
    EXPECT_EQ(v->documento().nombre, "portada_memoria");
    v->close();
    QApplication::processEvents();
}

}  // namespace
}  // namespace calvidro
