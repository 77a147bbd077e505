#include "loads/informe_cargas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <functional>
#include <map>

#include "catalogues/clima.h"
#include "data/bd.h"
#include "data/estado.h"
#include "loads/locales.h"
#include "loads/manual.h"
#include "loads/tabulado.h"
#include "loads/temporal.h"
#include "plataforma/numeros.h"
#include "reports/maquetacion.h"
#include "reports/vista_previa.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/logos.h"
#include "support/otra_instancia.h"

namespace calvidro {
namespace {

using informes::Documento;
using informes::Pagina;

struct Sala {
    long long planta;
    double superficie;
    const char* tipo = "Salón";
    double w_manual = 1000;
    double sup_muebles = 0;
};

class ResumenCargasTest : public prueba::ConBaseDeDatos {
  protected:
    // An open project in Villanúa (winter -2.2 °C, 80 W/m²) with the given rooms, numbered
    // 1, 2, … on each floor, loads typed by hand.
    void abrir_proyecto(const std::vector<Sala>& salas) {
        for (const char* tabla : {"Locales", "DatosProyecto", "Temporal"})
            bd::ejecutar(datos(), QString("delete from %1").arg(tabla));
        bd::ejecutar(datos(),
                     "insert or replace into DatosClimatologicos (ciudad, temp_invierno, w) "
                     "values ('Villanúa', -2.2, 80)");
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, situacion, tipo_calculo_cargas) "
                     "values ('2024-017', 'Villanúa', 3)");
        EstadoAplicacion& e = estado();
        e.num_proyecto_actual = "2024-017";
        e.referencia_proyecto = "Vivienda unifamiliar en Villanúa";
        e.cliente_proyecto = "Construcciones Ribera, S.L.";
        e.ciudad_proyecto = "Villanúa";
        e.fecha_proyecto = "2024-03-01";
        std::map<long long, long long> siguiente;
        for (const Sala& s : salas) {
            Local l = nuevo_local(datos(), "2024-017", s.planta, siguiente[s.planta]++,
                                  QString::fromUtf8(s.tipo));
            l.denominacion = QString::fromUtf8(s.tipo) + QString(" %1").arg(*l.local);
            l.superficie = s.superficie;
            l.sup_muebles = s.sup_muebles;
            ASSERT_EQ(guardar_local(datos(), l), "");
            guardar_w_manual(datos(), l.id_local, s.w_manual);
        }
        ASSERT_EQ(rellenar_tablatemporal_desde_manual(e), "");
    }

    Documento maquetar_resumen() {
        const InformePreparado p = preparar_resumen_cargas(estado());
        return informes::maquetar(p.informe, p.datos);
    }

    static QStringList lineas(const Pagina& p, const QString& control) {
        QStringList r;
        if (const auto* e = p.buscar(control))
            for (const auto& l : e->lineas) r << l.texto;
        return r;
    }
};

// The worked example: three rooms on the ground floor and one upstairs.
TEST_F(ResumenCargasTest, AreasOfTheGroundFloorAndOfTheRest) {
    abrir_proyecto({{0, 20}, {0, 15}, {0, 12.5}, {1, 30}});
    const Documento d = maquetar_resumen();
    ASSERT_EQ(d.paginas.size(), 1u);
    const Pagina& p = d.paginas[0];
    EXPECT_EQ(p.texto("lbl_m2total"), "Superf.total 77,5m²");
    EXPECT_EQ(lineas(p, "lbl_superficietotal"),
              QStringList({"Sobre terreno: 47,5m²", "Resto: 30m²"}));
    EXPECT_DOUBLE_EQ(estado().superficie_sobre_terreno, 47.5);
}

TEST_F(ResumenCargasTest, GroundFloorAreaByCases) {
    const struct {
        const char* caso;
        std::vector<Sala> salas;
        QStringList esperado;
    } casos[] = {
        {"single floor", {{2, 20}, {2, 15.25}}, {"Sobre terreno: 35,25m²", "Resto: 0m²"}},
        {"basement counts as on ground",
         {{0, 20}, {-1, 40}, {1, 10}},
         {"Sobre terreno: 40m²", "Resto: 30m²"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        abrir_proyecto(c.salas);
        EXPECT_EQ(lineas(maquetar_resumen().paginas[0], "lbl_superficietotal"), c.esperado);
    }
}

TEST_F(ResumenCargasTest, LowestFloorWithoutAreaShowsTheTotalAlone) {
    abrir_proyecto({{1, 20.125}, {1, 10}});
    // A stored room of no area on a lower floor (the rooms step never stores one, but
    // the report must not divide the totals wrongly when one is there).
    bd::ejecutar(datos(),
                 "insert into Locales (num_proyecto, id_local, planta, local, denominacion, "
                 "superficie) values ('2024-017', 99, 0, 1, 'Trastero', 0)");
    const Pagina p = maquetar_resumen().paginas[0];
    EXPECT_EQ(p.texto("lbl_superficietotal"), "30,12");  // 30.125 to even
    EXPECT_EQ(p.texto("lbl_m2total"), "Superf.total 30,12m²");
}

TEST_F(ResumenCargasTest, ProjectDataTotalsAndDatesOnThePage) {
    abrir_proyecto({{0, 20, "Salón", 1500.5}, {0, 12, "Cocina", 900}});
    const Documento d = maquetar_resumen();
    EXPECT_EQ(d.titulo, "Cálculo de Pérdidas Energéticas (Tabulado)");
    const Pagina& p = d.paginas[0];
    EXPECT_EQ(p.tamano, QSize(11906, 16838));
    EXPECT_EQ(p.texto("lbl_titulo"),
              "Cálculo de cargas térmicas para calefacción por suelo radiante");
    EXPECT_EQ(p.texto("lbl_nproyecto"), "2024-017");
    EXPECT_EQ(p.texto("lbl_referencia"), "Vivienda unifamiliar en Villanúa");
    EXPECT_EQ(p.texto("lbl_cliente"), "Construcciones Ribera, S.L.");
    EXPECT_EQ(p.texto("lbl_situacion"), "Villanúa");
    EXPECT_EQ(p.texto("lbl_texterior"), "-2,2ºC");
    EXPECT_EQ(p.texto("lbl_wtotal"), "2400");  // 2400.5 to even
    EXPECT_EQ(p.texto("lbl_suplem_interm"), "0");
    EXPECT_EQ(p.texto("lbl_suplem_otros"), "0");
    EXPECT_EQ(p.texto("lbl_fechaproyecto"), "01/03/2024");
    EXPECT_EQ(p.texto("lbl_fechaactual"), QDate::currentDate().toString("dd/MM/yyyy"));
    // Loads typed by hand rest on no base load.
    EXPECT_EQ(p.texto("lbl_carga_base"), "");
    for (const char* titulo : {"Nº de Proyecto",
                               "Referencia",
                               "Cliente",
                               "Datos Climáticos",
                               "Temp. Exterior",
                               "Potencia Total (W)",
                               "Planta",
                               "Local",
                               "Denominación",
                               "Superficie m² (-m² muebles)",
                               "Pavimento",
                               "W Total",
                               "W/m²",
                               "NOTA",
                               "Este cálculo de cargas térmicas es orientativo. ",
                               "Por intermitencia (Funcionamiento interrumpido)",
                               "Otros suplementos",
                               "Fecha Actual",
                               "Fecha Proyecto",
                               "Local más desfavorable (Máxima carga térmica exceptuando Aseos)"})
        EXPECT_TRUE(p.textos().contains(QString::fromUtf8(titulo))) << titulo;
    // Everything inside the margins, and every filled text fits its box: nothing cut
    // short with an ellipsis.
    for (const auto& e : p.elementos) {
        EXPECT_GE(e.caja.left(), 500) << e.control.toStdString();
        EXPECT_LE(e.caja.left() + e.caja.width(), 11906 - 500) << e.control.toStdString();
    }
    for (const auto& e : p.elementos)
        for (const auto& l : e.lineas)
            EXPECT_FALSE(l.texto.endsWith(QChar(0x2026))) << l.texto.toStdString();
    // No text printed over another.
    std::vector<const informes::ElementoPagina*> textos;
    for (const auto& e : p.elementos)
        if (e.tipo == informes::TipoElemento::texto && !e.texto.isEmpty()) textos.push_back(&e);
    for (size_t i = 0; i < textos.size(); ++i)
        for (size_t j = i + 1; j < textos.size(); ++j)
            EXPECT_FALSE(textos[i]->caja.intersects(textos[j]->caja))
                << textos[i]->control.toStdString() << " / " << textos[j]->control.toStdString();
}

TEST_F(ResumenCargasTest, SupplementsRaiseTheTotalWithoutChangingTheState) {
    EXPECT_DOUBLE_EQ(w_con_suplementos(2000, 0, 0), 2000);
    EXPECT_DOUBLE_EQ(w_con_suplementos(2000, 10, 0), 2200);
    EXPECT_DOUBLE_EQ(w_con_suplementos(2000, 10, 5), 2310);
    EXPECT_DOUBLE_EQ(w_con_suplementos(1005, 10, 0), 1106);  // 1105.5 to even
    EXPECT_DOUBLE_EQ(w_con_suplementos(1234.4, 0, 0), 1234.4);

    abrir_proyecto({{0, 20, "Salón", 2000}});
    estado().suplemento_intermitencia = 10;
    estado().suplemento_otros = 5;
    // Shown twice, the total is raised once: the state keeps the plain sum.
    maquetar_resumen();
    const Pagina p = maquetar_resumen().paginas[0];
    EXPECT_EQ(p.texto("lbl_wtotal"), "2310");
    EXPECT_EQ(p.texto("lbl_suplem_interm"), "10");
    EXPECT_EQ(p.texto("lbl_suplem_otros"), "5");
    EXPECT_DOUBLE_EQ(estado().w_total_proyecto.toDouble(), 2000);
}

// The hand-typed example: 1500 W in 20 m² of which 4 m² furnished.
TEST_F(ResumenCargasTest, RoomLinesFloorByFloorWithTheirLoads) {
    abrir_proyecto({{1, 30, "Dormitorio", 2400},
                    {0, 20, "Salón", 1500, 4},
                    {0, 12.5, "Cocina", 1000.25},
                    {-1, 18, "Estudio", 1200}});
    const Pagina p = maquetar_resumen().paginas[0];
    auto columna = [&](const char* control) {
        QStringList r;
        for (const auto* e : p.todos(control)) r << e->texto;
        return r;
    };
    EXPECT_EQ(columna("txtplanta"), QStringList({"-1", "0", "0", "1"}));
    EXPECT_EQ(columna("txtlocal"), QStringList({"1", "1", "2", "1"}));
    EXPECT_EQ(columna("txtdenominacion"),
              QStringList({"Estudio 1", "Salón 1", "Cocina 2", "Dormitorio 1"}));
    EXPECT_EQ(columna("txtsuperficie"), QStringList({"18,00", "20,00", "12,50", "30,00"}));
    EXPECT_EQ(columna("txtsup_muebles"),
              QStringList({"( -0,00)", "( -4,00)", "( -0,00)", "( -0,00)"}));
    EXPECT_EQ(columna("txtw_total"), QStringList({"1200", "1500", "1000,25", "2400"}));
    EXPECT_EQ(columna("txtwm2"), QStringList({"66,7", "93,8", "80,0", "80,0"}));
    // Lines one under the other, below the column headings.
    const auto filas = p.todos("txtdenominacion");
    for (size_t i = 1; i < filas.size(); ++i)
        EXPECT_GT(filas[i]->caja.top(), filas[i - 1]->caja.bottom());
    EXPECT_GT(filas.front()->caja.top(), p.buscar("Etiqueta_denominacion")->caja.bottom());
}

TEST_F(ResumenCargasTest, ALongRoomNameIsPrintedWholeOnASecondLine) {
    abrir_proyecto({{0, 20}, {0, 15}});
    const QString largo = "Dormitorio de invitados con vestidor y baño en suite";
    bd::ejecutar(datos(), "update Locales set denominacion = ? where local = 1", {largo});
    const Pagina p = maquetar_resumen().paginas[0];
    const auto nombres = p.todos("txtdenominacion");
    ASSERT_EQ(nombres.size(), 2u);
    EXPECT_EQ(nombres[0]->texto, largo);
    ASSERT_EQ(nombres[0]->lineas.size(), 2u);
    EXPECT_EQ(nombres[0]->lineas[0].texto + " " + nombres[0]->lineas[1].texto, largo);
    // The row's rule and the next row keep below both lines.
    const auto reglas = p.todos("lin_detalle");
    EXPECT_GE(reglas[0]->caja.top(), nombres[0]->lineas[1].caja.bottom());
    EXPECT_GT(nombres[1]->caja.top(), reglas[0]->caja.top());
}

TEST_F(ResumenCargasTest, MostUnfavourableRoomLeavesBathroomsOut) {
    const struct {
        const char* caso;
        std::vector<Sala> salas;
        const char* esperado;
    } casos[] = {
        {"greatest W/m²",
         {{0, 20, "Salón", 1500}, {0, 10, "Cocina", 1100}, {1, 10, "Dormitorio", 900}},
         "Planta 0 -   Local 2 -   'Cocina 2' -   110 W/m²"},
        {"a bathroom above every room is passed over",
         {{0, 10, "Baño", 2000}, {0, 10, "Dormitorio", 825}},
         "Planta 0 -   Local 2 -   'Dormitorio 2' -   82,5 W/m²"},
        {"a bathroom first among equals is passed over",
         {{0, 10, "Baño", 900}, {0, 10, "Salón", 900}, {1, 10, "Estudio", 900}},
         "Planta 0 -   Local 2 -   'Salón 2' -   90 W/m²"},
        {"bathrooms only",
         {{0, 6, "Baño", 600}, {1, 4, "Baño", 500}},
         "No se halla el local más desfavorable. Todos los locales están considerados como "
         "'Baños'."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        abrir_proyecto(c.salas);
        const Pagina p = maquetar_resumen().paginas[0];
        EXPECT_EQ(p.texto("lbl_masdesfav"), QString::fromUtf8(c.esperado));
        // The rooms are listed whatever their type.
        EXPECT_EQ(p.todos("txtdenominacion").size(), c.salas.size());
    }
}

// What the loads do not read of a room (its floor, type and covering), changed by another
// user, leaves them standing: the summary prints it as the room stores it.
TEST_F(ResumenCargasTest, WhatTheLoadsDoNotReadIsPrintedAsTheRoomStoresIt) {
    abrir_proyecto({{0, 20, "Salón", 1500}, {0, 10, "Cocina", 1100}});
    QTemporaryDir otro_usuario;
    ASSERT_TRUE(otro_usuario.isValid());
    const QString otra = prueba::otra_instancia(datos(), otro_usuario.path());
    bd::ejecutar(otra,
                 "update Locales set planta = 1, pavimento = 'Gres pulido' "
                 "where denominacion = 'Salón 1'");
    bd::ejecutar(otra, "update Locales set tipo_local = 'Baño' where denominacion = 'Cocina 2'");
    bd::cerrar_conexion(otra);
    EXPECT_EQ(motivo_cargas_de_pantalla(datos(), "2024-017", "imprimir"), "");
    const Pagina p = maquetar_resumen().paginas[0];
    auto columna = [&](const char* control) {
        QStringList r;
        for (const auto* e : p.todos(control)) r << e->texto;
        return r;
    };
    const QString cocina =
        bd::valor(datos(), "select pavimento from Locales where denominacion = 'Cocina 2'")
            .toString();
    EXPECT_EQ(columna("txtdenominacion"), QStringList({"Cocina 2", "Salón 1"}));
    EXPECT_EQ(columna("txtplanta"), QStringList({"0", "1"}));
    EXPECT_EQ(columna("txtpavimento"), QStringList({cocina, "Gres pulido"}));
    // The kitchen is a bathroom now: the living room is the most unfavourable room.
    EXPECT_EQ(p.texto("lbl_masdesfav"), "Planta 1 -   Local 1 -   'Salón 1' -   75 W/m²");
}

TEST_F(ResumenCargasTest, InstallersLogoOnlyWhenItsPictureCanBeRead) {
    abrir_proyecto({{0, 20}});
    QTemporaryDir dir;
    for (const auto& c : prueba::casos_logo(dir)) {
        SCOPED_TRACE(c.ruta.toString().toStdString());
        bd::ejecutar(datos(), "update Datospordefecto set logo_cliente = ? where id = 1", {c.ruta});
        const Pagina p = maquetar_resumen().paginas[0];
        const auto* logo = p.buscar("img_logocliente");
        EXPECT_EQ(logo != nullptr, c.se_ve);
        if (logo) {
            EXPECT_EQ(logo->imagen.size(), QSize(300, 100));
            // Kept inside its place at the page's top left, proportions kept.
            EXPECT_LE(logo->destino.right(), p.buscar("lbl_titulo")->caja.left());
            EXPECT_NEAR(logo->destino.width(), 3 * logo->destino.height(), 3);
        }
        // The rest of the report is filled either way.
        EXPECT_EQ(p.texto("lbl_nproyecto"), "2024-017");
        EXPECT_NE(p.buscar("img_logo"), nullptr);  // the maker's own picture
    }
}

TEST_F(ResumenCargasTest, MissingClimateRowLeavesOnlyItsLabelEmpty) {
    abrir_proyecto({{0, 20}});
    estado().ciudad_proyecto = "Atlántida";
    const Pagina p = maquetar_resumen().paginas[0];
    EXPECT_EQ(p.texto("lbl_texterior"), "");
    EXPECT_EQ(p.texto("lbl_situacion"), "Atlántida");
    EXPECT_EQ(p.texto("lbl_m2total"), "Superf.total 20m²");
}

TEST_F(ResumenCargasTest, LongProjectsRepeatHeaderAndNoteOnEveryPageTotalsOnceAtTheEnd) {
    std::vector<Sala> salas;
    for (int i = 0; i < 120; ++i) salas.push_back({i < 60 ? 0 : 1, 10});
    abrir_proyecto(salas);
    const Documento d = maquetar_resumen();
    ASSERT_GE(d.paginas.size(), 3u);
    int lineas_vistas = 0;
    for (const Pagina& p : d.paginas) {
        SCOPED_TRACE(p.numero);
        EXPECT_EQ(p.texto("lbl_nproyecto"), "2024-017");
        EXPECT_EQ(p.todos("Etiqueta_denominacion").size(), 1u);
        const auto* nota = p.buscar("Etiqueta_orientativo");
        ASSERT_NE(nota, nullptr);
        for (const auto* f : p.todos("txtdenominacion"))
            EXPECT_LT(f->caja.bottom(), nota->caja.top());
        lineas_vistas += static_cast<int>(p.todos("txtdenominacion").size());
        const bool ultima = p.numero == static_cast<int>(d.paginas.size());
        EXPECT_EQ(p.buscar("lbl_masdesfav") != nullptr, ultima);
    }
    EXPECT_EQ(lineas_vistas, 120);
}

// The tabulated summary in two delivered cities: the base case prints the city's own w,
// every factor against it raises the W/m² of every room by a tenth.
TEST_F(ResumenCargasTest, TabulatedSummaryPrintsTheCitysBaseLoadTimesItsFactors) {
    const struct {
        const char* ciudad;
        RespuestasTabulado respuestas;
        double factor;
        const char* carga_base;  // the line that says what w stands for
        const char* tecleada = nullptr;  // a base load typed in the climate editor
    } casos[] = {
        // a flat in a block
        {"Madrid",
         {false, false, Orientacion::S},
         1.0,
         "Carga base de Madrid: 33 W/m², vivienda según CTE 2019; para edificios anteriores use "
         "el cálculo ampliado o modifique la carga base en Datos Climáticos"},
        // detached, glazed, N
        {"Burgos",
         {true, true, Orientacion::N},
         1.1 * 1.1 * 1.1,
         "Carga base de Burgos: 36 W/m², vivienda según CTE 2019; para edificios anteriores use "
         "el cálculo ampliado o modifique la carga base en Datos Climáticos"},
        // the user's own figure is no CTE dwelling
        {"Sevilla",
         {false, false, Orientacion::S},
         1.0,
         "Carga base de Sevilla: 40 W/m², introducida en Datos Climáticos",
         "40"},
    };
    const std::vector<double> superficies = {30, 25, 20, 15, 10};  // 100 m²
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ciudad);
        for (const char* tabla : {"Locales", "DatosProyecto", "Temporal"})
            bd::ejecutar(datos(), QString("delete from %1").arg(tabla));
        const QString ciudad = QString::fromUtf8(c.ciudad);
        if (c.tecleada) {
            const Clima clima = *buscar_ciudad(datos(), ciudad);
            const auto texto = [](const std::optional<double>& v) {
                return v ? numero_es(*v) : QString();
            };
            ASSERT_EQ(modificar_ciudad(datos(), ciudad,
                                       {texto(clima.temp_invierno), texto(clima.temp_verano),
                                        texto(clima.humedad), texto(clima.temp_aguared),
                                        texto(clima.nivelmar), clima.zona_climatica},
                                       QString::fromUtf8(c.tecleada)),
                      "");
        }
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, situacion, tipo_calculo_cargas) "
                     "values ('2024-021', ?, 1)",
                     {ciudad});
        EstadoAplicacion& e = estado();
        e.num_proyecto_actual = "2024-021";
        e.ciudad_proyecto = ciudad;
        for (size_t i = 0; i < superficies.size(); ++i) {
            Local l = nuevo_local(datos(), "2024-021", 1, static_cast<long long>(i), "Salón");
            l.denominacion = QString("Salón %1").arg(i + 1);
            l.superficie = superficies[i];
            ASSERT_EQ(guardar_local(datos(), l), "");
        }
        ASSERT_EQ(rellenar_tablatemporal_desde_tabulado(e, c.respuestas), "");

        const QVariant w =
            bd::valor(datos(), "select w from DatosClimatologicos where ciudad = ?", {ciudad});
        ASSERT_FALSE(w.isNull());
        const double wm2 = w.toDouble() * c.factor;
        const Pagina p = maquetar_resumen().paginas[0];
        const auto filas = p.todos("txtwm2");
        ASSERT_EQ(filas.size(), superficies.size());
        for (const auto* f : filas) EXPECT_EQ(f->texto, formato_es(wm2, 1));
        EXPECT_EQ(p.texto("lbl_carga_base"), QString::fromUtf8(c.carga_base));
        EXPECT_EQ(lineas(p, "lbl_carga_base").size(), 1);
        EXPECT_NEAR(bd::valor(datos(), "select sum(w_total) from Temporal").toDouble(), wm2 * 100,
                    2.5);  // each room's load rounded to whole watts
    }
}

// The summary prints this user's working table: never while the loads no longer follow
// their inputs, nor while the table holds other loads than the project's as stored (another
// user computed them again, or the rows are another project's). Each refusal names the
// loads step; once the loads stand again the summary is shown.
TEST_F(ResumenCargasTest, RefusedWhileItsLoadsAreNotTheProjectsAsStored) {
    prueba::DialogosGuion guion;
    abrir_proyecto({{0, 17, "Salón", 617}, {0, 12, "Cocina", 700}});
    const long long salon =
        bd::valor(datos(), "select id_local from Locales where tipo_local = 'Salón'")
            .toLongLong();
    // Typed loads: the step that clears the refusal is the typed window's "Siguiente".
    const QString pie = QStringLiteral(
        "\nVuelva a las cargas térmicas del proyecto (modo manual), revíselas y pulse "
        "«Siguiente» antes de ver los informes de cargas.");
    QTemporaryDir otro_usuario;
    const QString otra = prueba::otra_instancia(datos(), otro_usuario.path());
    MetodoCargas manual;
    manual.calcular = [](const QSqlRecord& local, double) {
        const QVariant w = local.value(QStringLiteral("w_manual"));
        return CargaDeLocal{w, 50, w.toDouble(), {}, {}};
    };
    const struct {
        const char* caso;
        std::function<void()> cambio;
        QString aviso;
    } casos[] = {
        {"the room's surface changed",
         [&] {
             bd::ejecutar(datos(), "update Locales set superficie = 20 where id_local = ?",
                          {salon});
         },
         "Las cargas térmicas no corresponden a los datos actuales (P0 L1 Salón 1: superficie)." +
             pie},
        {"another user computed them again",
         [&] {
             guardar_w_manual(otra, salon, 900);
             ASSERT_EQ(rellenar_temporal(otra, proyecto_abierto(estado()), manual).mensaje, "");
         },
         "Las cargas térmicas de esta sesión no son las guardadas del proyecto para P0 L1 "
         "Salón 1: se calcularon de nuevo o no se han calculado aquí." +
             pie},
        {"another project's rows",
         [&] { bd::ejecutar(datos(), "update Temporal set num_proyecto = 'Otro'"); },
         "Las cargas térmicas de esta sesión no son las guardadas del proyecto para P0 L1 "
         "Salón 1, P0 L2 Cocina 2: se calcularon de nuevo o no se han calculado aquí." +
             pie},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ASSERT_EQ(rellenar_tablatemporal_desde_manual(estado()), "");
        c.cambio();
        guion.espera_mensaje();
        EXPECT_EQ(mostrar_resumen_cargas(), nullptr);
        EXPECT_EQ(guion.ultima().texto, c.aviso);
        ASSERT_EQ(rellenar_tablatemporal_desde_manual(estado()), "");
        informes::VistaPrevia* v = mostrar_resumen_cargas();
        ASSERT_NE(v, nullptr);
        v->close();
        QApplication::processEvents();
    }
    EXPECT_TRUE(guion.agotado());
    bd::cerrar_conexion(otra);
}

// Another user renames a room, which changes no load: the summary prints it under its stored
// name. The other user then changes its surface and computes the typed loads again at the
// same watts: this user's working table keeps its watts but not its surface nor its W/m², and
// the summary refuses rather than print them; computed again here, it prints the room as
// stored.
TEST_F(ResumenCargasTest, AnotherUsersSurfaceAtTheSameLoadIsNeverPrintedFromTheOldRows) {
    prueba::DialogosGuion guion;
    abrir_proyecto({{0, 20, "Salón", 1380}, {0, 12, "Cocina", 600}});
    QTemporaryDir otro_usuario;
    const QString otra = prueba::otra_instancia(datos(), otro_usuario.path());
    EstadoAplicacion del_otro = estado();
    del_otro.cadena_conexion_datos = otra;
    const auto filas = [](const Pagina& p) {
        QStringList r;
        for (const char* c : {"txtdenominacion", "txtsuperficie", "txtw_total", "txtwm2"})
            for (const auto* e : p.todos(c)) r << e->lineas.at(0).texto;
        return r.join('|');
    };
    bd::ejecutar(otra, "update Locales set denominacion = 'Sala' where tipo_local = 'Salón'");
    informes::VistaPrevia* v = mostrar_resumen_cargas();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(filas(v->documento().paginas.at(0)), "Sala|Cocina 2|20,00|12,00|1380|600|69,0|50,0");
    EXPECT_EQ(v->documento().paginas.at(0).texto("lbl_masdesfav"),
              "Planta 0 -   Local 1 -   'Sala' -   69 W/m²");
    v->close();
    QApplication::processEvents();

    bd::ejecutar(otra, "update Locales set superficie = 21 where tipo_local = 'Salón'");
    ASSERT_EQ(rellenar_tablatemporal_desde_manual(del_otro), "");

    guion.espera_mensaje();
    EXPECT_EQ(mostrar_resumen_cargas(), nullptr);
    EXPECT_EQ(guion.ultima().texto,
              "Las cargas térmicas de esta sesión no son las guardadas del proyecto para P0 L1 "
              "Sala: se calcularon de nuevo o no se han calculado aquí.\nVuelva a las cargas "
              "térmicas del proyecto (modo manual), revíselas y pulse «Siguiente» antes de ver "
              "los informes de cargas.");

    ASSERT_EQ(rellenar_tablatemporal_desde_manual(estado()), "");
    v = mostrar_resumen_cargas();
    ASSERT_NE(v, nullptr);
    const Pagina& p = v->documento().paginas.at(0);
    EXPECT_EQ(filas(p), "Sala|Cocina 2|21,00|12,00|1380|600|65,7|50,0");
    EXPECT_EQ(p.texto("lbl_m2total"), "Superf.total 33m²");
    EXPECT_EQ(lineas(p, "lbl_superficietotal"), QStringList({"Sobre terreno: 33m²", "Resto: 0m²"}));
    v->close();
    QApplication::processEvents();
    EXPECT_TRUE(guion.agotado());
    bd::cerrar_conexion(otra);
}

// Another user deleted a room after this user's loads step: the summary says so and prints
// the rooms left, with their totals, never the deleted room's working row.
TEST_F(ResumenCargasTest, ARoomAnotherUserDeletedIsNeitherPrintedNorCounted) {
    prueba::DialogosGuion guion;
    abrir_proyecto({{0, 20, "Salón", 1380}, {0, 12, "Cocina", 600}});
    QTemporaryDir otro_usuario;
    const QString otra = prueba::otra_instancia(datos(), otro_usuario.path());
    bd::ejecutar(otra, "delete from Locales where tipo_local = 'Cocina'");
    bd::cerrar_conexion(otra);
    guion.espera_mensaje();
    informes::VistaPrevia* v = mostrar_resumen_cargas();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_TRUE(guion.ultima().texto.contains("Cocina 2"));
    EXPECT_TRUE(guion.ultima().texto.endsWith(
        ": se quita de los cálculos y los informes del proyecto."));
    const Pagina& p = v->documento().paginas.at(0);
    QStringList nombres;
    for (const auto* e : p.todos("txtdenominacion")) nombres << e->lineas.at(0).texto;
    EXPECT_EQ(nombres, QStringList{"Salón 1"});
    EXPECT_EQ(p.texto("lbl_m2total"), "Superf.total 20m²");
    EXPECT_EQ(p.texto("lbl_wtotal"), "1380");
    v->close();
    QApplication::processEvents();
}

TEST_F(ResumenCargasTest, ShownInThePreviewWithItsTitle) {
    abrir_proyecto({{0, 20}, {1, 15}});
    informes::VistaPrevia* v = mostrar_resumen_cargas();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->documento().titulo, "Cálculo de Pérdidas Energéticas (Tabulado)");
    EXPECT_EQ(v->documento().paginas.at(0).todos("txtlocal").size(), 2u);
    v->close();
    QApplication::processEvents();
}

}  // namespace
}  // namespace calvidro
