/*
 * Checks the rules for the rooms of a project against a real project database, from the text typed
 * in a box to the stored row. Most tests build a valid room, spoil or change one thing, pass it to
 * guardar_local and then compare both the returned message and the rows left in the tables. An
 * empty message means success, so refusals are tested by their exact text. The fixture supplies
 * the database with two projects, which lets tests show what is shared between projects (room ids)
 * and what is not (room numbers on a floor). The ReglasLocal tests need no database and cover the
 * arithmetic and the box checks alone.
 */
#include "loads/locales.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QSqlRecord>

#include "data/bd.h"
#include "data/tablas_proyecto.h"
#include "plataforma/numeros.h"
#include "support/entorno.h"

namespace calvidro {
namespace {

class Locales : public prueba::ConBaseDeDatos {
  protected:
    // The base SetUp runs first because datos() is used right after it. Both project rows must
    // exist before any room is stored: guardar_local throws bd::ErrorBd for a new room whose
    // project is absent from DatosProyecto.
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        for (const char* num : {"P-1", "OTRO"})
            bd::ejecutar(datos(), "insert into DatosProyecto (num_proyecto) values (?)", {num});
    }
    // The column name is spliced into the SQL text because a name cannot be bound as a parameter,
    // so pass only literal column names. Row 1 holds the defaults that valores_de_tipo is compared
    // with.
    QString defecto(const char* columna) {
        return bd::valor(datos(), QStringLiteral("select %1 from Datospordefecto where id = 1")
                                      .arg(QLatin1String(columna)))
            .toString();
    }
    // Gives a room that passes every check, so a test that changes one field knows that field
    // caused the refusal. The room number equals the id, which keeps several of these rooms on
    // floor 0 from colliding. The bathroom flag, sides and volume are not set here: guardar_local
    // derives them.
    Local completo(long long id, const QString& proyecto = "P-1") {
        Local l;
        l.num_proyecto = proyecto;
        l.id_local = id;
        l.planta = 0;
        l.local = id;
        l.denominacion = "Estar";
        l.tipo_local = "Salón";
        l.temp_interior = 20;
        l.superficie = 20;
        l.altura = 2.5;
        l.sup_muebles = 0;
        l.pavimento = "Parquet 20mm";
        l.r_pavimento = 0.1;
        return l;
    }
    // Counts the rows of every project together, so a row stored under the wrong project shows
    // too.
    long long filas(const QString& tabla) {
        return bd::valor(datos(), "select count(*) from " + tabla).toLongLong();
    }
};

TEST_F(Locales, CataloguesHoldEveryNameTheRulesUse) {
    // The binary collation makes case and accents count. That matters because the type rules
    // compare exactly: a catalogue entry "baño" would not be treated as a bathroom.
    for (const char* tipo : {"Salón", "Comedor", "Dormitorio", "Cocina", "Baño", "Aseo", "Pasillo",
                             "Vestíbulo", "Despacho", "Vestidor", "Zona Perimetral"})
        EXPECT_TRUE(bd::existe(datos(),
                               "select 1 from TipologiaLocales where tipologia = ? collate binary",
                               {QString::fromUtf8(tipo)}))
            << tipo;
    EXPECT_TRUE(bd::existe(datos(),
                           "select 1 from Pavimentos where pavimento = 'Parquet 20mm' "
                           "collate binary"));
    // Looks for a row that breaks the ranges, so one bad row is enough to fail. The limits are
    // those of comprobar_temp_interior, 18 to 26, and below of comprobar_r_pavimento, 0 to 0.15; a
    // catalogue value outside them could be offered to the user and then refused on storing. A
    // null compares as neither, so it is not caught here.
    EXPECT_FALSE(bd::existe(datos(),
                            "select 1 from TipologiaLocales where temp_interior < 18 or "
                            "temp_interior > 26 or renovaciones < 0"));
    EXPECT_FALSE(bd::existe(datos(), "select 1 from Pavimentos where k < 0 or k > 0.15"));
    EXPECT_DOUBLE_EQ(*valores_de_tipo(datos(), "Baño").temp_interior, 24);
    EXPECT_DOUBLE_EQ(*valores_de_tipo(datos(), "Aseo").temp_interior, 24);
    // The three default coverings name delivered rows, and differ so each rule shows.
    QStringList nombres;
    for (const char* c : {"pav_salones_pd", "pav_cocinas_pd", "pav_dormitorios_pd"}) {
        nombres << defecto(c);
        EXPECT_TRUE(resistencia_pavimento(datos(), defecto(c)).has_value()) << c;
    }
    nombres.removeDuplicates();
    EXPECT_EQ(nombres.size(), 3);
    const auto tipos = tipologias(datos());
    // Stops the test on an empty list, since front() and back() need at least one element.
    ASSERT_FALSE(tipos.empty());
    EXPECT_EQ(tipos.front(), "Aseo");  // alphabetical
    EXPECT_EQ(tipos.back(), "Zona Perimetral");
    EXPECT_NE(std::find(tipos.begin(), tipos.end(), "Baño"), tipos.end());
    const auto pavs = pavimentos(datos());
    EXPECT_NE(std::find(pavs.begin(), pavs.end(), "Parquet 20mm"), pavs.end());
    // Whole rows are read by position elsewhere: the columns keep their order, a new one
    // comes last.
    const QSqlRecord locales = bd::conexion(datos()).record("Locales");
    const char* columnas[] = {"num_proyecto", "id_local",   "planta",     "local",
                              "denominacion", "tipo_local", "wc",         "temp_interior",
                              "largo",        "ancho",      "superficie", "altura",
                              "volumen",      "ok",         "pavimento",  "r_pavimento",
                              "d_a_colector", "w_manual",   "paso_vq",    "impulsion_necesaria",
                              "ncol_vq",      "ctos_vq",    "sup_muebles",   "w_carga",
                              "vq_disenado_con"};
    // Must stop the test on a mismatch: the loop below runs to the table's column count and would
    // read past the end of columnas if the table had more. A new column therefore needs its name
    // added at the end of the array.
    ASSERT_EQ(locales.count(), static_cast<int>(std::size(columnas)));
    for (int i = 0; i < locales.count(); ++i) EXPECT_EQ(locales.fieldName(i), columnas[i]) << i;
    // An insert into Pavimentos without column names, as in the next test, relies on the name
    // coming first and k second.
    EXPECT_EQ(bd::conexion(datos()).record("Pavimentos").fieldName(1), "k");
}

TEST_F(Locales, RoomTypeBringsTemperatureCoveringAndBathroomFlag) {
    // Each row gives a type, the default column its covering must come from and its bathroom flag.
    // A type that no rule names, such as "Trastero", falls back to the covering of pav_salones_pd
    // and flag "0". The three defaults differ, so reading the wrong column cannot pass unnoticed.
    const struct {
        QString tipo;
        const char* columna;
        QString wc;
    } casos[] = {
        {"Salón", "pav_salones_pd", "0"},        {"Despacho", "pav_salones_pd", "0"},
        {"Pasillo", "pav_salones_pd", "0"},      {"Cocina", "pav_cocinas_pd", "0"},
        {"Baño", "pav_cocinas_pd", "1"},         {"Dormitorio", "pav_dormitorios_pd", "0"},
        {"Vestidor", "pav_dormitorios_pd", "0"}, {"Comedor", "pav_salones_pd", "0"},
        {"baño", "pav_salones_pd", "0"},  // only "Baño" written so is a bathroom
        {"Trastero", "pav_salones_pd", "0"},
    };
    for (const auto& c : casos) {
        const ValoresDeTipo v = valores_de_tipo(datos(), c.tipo);
        EXPECT_EQ(v.pavimento, defecto(c.columna)) << c.tipo.toStdString();
        EXPECT_EQ(v.wc, c.wc) << c.tipo.toStdString();
        // Compares two optionals: the resistance brought by the type must be the one the catalogue
        // gives for the same covering, not a separate value that could drift from it.
        EXPECT_EQ(v.r_pavimento, resistencia_pavimento(datos(), v.pavimento));
    }
    EXPECT_DOUBLE_EQ(*valores_de_tipo(datos(), "Pasillo").temp_interior, 18);
    EXPECT_FALSE(valores_de_tipo(datos(), "Trastero").temp_interior);  // not in the catalogue

    bd::ejecutar(datos(), "insert into Pavimentos values ('Tarima 14mm', 0.0735)");
    // The stored 0.0735 comes back as 0.074, that is, to three decimals. A covering outside the
    // catalogue gives no value rather than 0, which would be a valid resistance.
    EXPECT_DOUBLE_EQ(*resistencia_pavimento(datos(), "Tarima 14mm"), 0.074);
    EXPECT_FALSE(resistencia_pavimento(datos(), "Alfombra persa"));
}

TEST(ReglasLocal, AreaGivesSidesAndVolume) {
    // Volume is area by height, 20 x 2.5 = 50. The side is that of a square of the same area, to
    // two decimals: the root of 20 is 4.4721, giving 4.47, and 16 gives exactly 4.
    EXPECT_DOUBLE_EQ(calculo_volumen(20, 2.5), 50);
    EXPECT_DOUBLE_EQ(lado_de_superficie(20), 4.47);
    EXPECT_DOUBLE_EQ(lado_de_superficie(16), 4);
    // Text becomes an area only if it is a number in range, with a comma accepted as the decimal
    // sign. Zero, negative, empty and huge inputs all give an empty optional, so the caller has a
    // single case to handle.
    EXPECT_EQ(superficie_aceptada("20"), 20);
    EXPECT_EQ(superficie_aceptada("12,5"), 12.5);
    EXPECT_FALSE(superficie_aceptada("0"));
    EXPECT_FALSE(superficie_aceptada("-3"));
    EXPECT_FALSE(superficie_aceptada(""));
    EXPECT_FALSE(superficie_aceptada("1e200"));
}

TEST(ReglasLocal, BoxChecks) {
    const QString muebles =
        "La superficie amueblada debe ser inferior a la superficie total del local.";
    const QString temp = "La temperatura ambiente debe estar estre 18º y 26º";
    const QString res =
        "Según la norma UNE 1264, la resistividad del pavimento no puede ser superior a 0.15 m²K/W";
    const QString area = "El valor de «Superficie del local» debe estar entre 0,01 y 100.000 m².";
    const QString altura = "El valor de «Altura del local» debe estar entre 0,5 y 50 m.";
    const QString planta = "El valor de «Planta» debe estar entre -20 y 200.";
    // The checks run while this table is built; the loop only compares. Numeric limits are
    // inclusive (18 and 26 pass, 17,9 and 26,1 do not), but furniture must stay strictly below the
    // area: 19,9 of 20 passes, 20 does not. Without an area only 0 furniture is accepted. An empty
    // floor passes here while an empty room number is refused. Floor and room number have one
    // message for a number out of range and another for text that is no whole number.
    const struct {
        Comprobacion c;
        bool aceptado;
        QString mensaje;
    } casos[] = {
        {comprobar_sup_muebles("0", 20), true, ""},
        {comprobar_sup_muebles("19,9", 20), true, ""},
        {comprobar_sup_muebles("20", 20), false, muebles},
        {comprobar_sup_muebles("25", 20), false, muebles},
        {comprobar_sup_muebles("5", std::nullopt), false, muebles},  // no area yet
        {comprobar_sup_muebles("0", std::nullopt), true, ""},
        {comprobar_sup_muebles("-2", 20), false, "La superficie amueblada no puede ser negativa."},
        {comprobar_sup_muebles("mucho", 20), false,
         "El valor de «Superficie amueblada» debe ser 0 o un número menor que la superficie "
         "del local."},
        {comprobar_temp_interior("18"), true, ""},
        {comprobar_temp_interior("26"), true, ""},
        {comprobar_temp_interior("20.5"), true, ""},
        {comprobar_temp_interior("17,9"), false, temp},
        {comprobar_temp_interior("26,1"), false, temp},
        {comprobar_temp_interior("abc"), false, temp},
        {comprobar_r_pavimento("0"), true, ""},
        {comprobar_r_pavimento("0,15"), true, ""},
        {comprobar_r_pavimento("0,151"), false, res},
        {comprobar_r_pavimento("-0,01"), false, res},
        {comprobar_r_pavimento(0.16), false, res},  // a catalogue value is checked alike
        {comprobar_r_pavimento(""), false, res},
        // Beyond what a building holds, or no number: refused, naming the field and its range.
        {comprobar_superficie("100000"), true, ""},
        {comprobar_superficie("0,01"), true, ""},
        {comprobar_superficie("1e200"), false, area},
        {comprobar_superficie("100000,5"), false, area},
        {comprobar_superficie("0,001"), false, area},
        {comprobar_superficie("0"), false, area},
        {comprobar_superficie("ancha"), false, area},
        {comprobar_altura("2,5"), true, ""},
        {comprobar_altura("0"), false, altura},
        {comprobar_altura("-2,5"), false, altura},
        {comprobar_altura("250"), false, altura},
        {comprobar_altura("alta"), false, altura},
        {comprobar_planta(""), true, ""},
        {comprobar_planta("-2"), true, ""},
        {comprobar_planta("1e9"), false, planta},
        {comprobar_planta("baja"), false,
         "El valor de «Planta» debe ser un número entero entre -20 y 200."},
        {comprobar_numero_local("12"), true, ""},
        {comprobar_numero_local("1000000"), false,
         "El valor de «Local» debe estar entre 0 y 999.999."},
        {comprobar_numero_local("-1"), false, "El valor de «Local» debe estar entre 0 y 999.999."},
        {comprobar_numero_local("2,5"), false,
         "El valor de «Local» debe ser un número entero entre 0 y 999.999."},
        {comprobar_numero_local(""), false,
         "El valor de «Local» debe ser un número entero entre 0 y 999.999."},
    };
    // The index printed on failure is the position of the row in the table, counted from 0.
    for (size_t i = 0; i < std::size(casos); ++i) {
        EXPECT_EQ(casos[i].c.aceptado, casos[i].aceptado) << i;
        EXPECT_EQ(casos[i].c.mensaje, casos[i].mensaje) << i;
    }
}

// Each missing value is named by the caption of its box.
TEST_F(Locales, CompletenessTest) {
    EXPECT_TRUE(datos_correctos(completo(1)));
    EXPECT_EQ(campo_que_falta(completo(1)), "");
    // Each entry spoils a complete room and names the box to be reported. A value can be present
    // and still count as missing: blanks only in the name, an area of 0, or furniture that is
    // negative or equal to the area (20 of 20). With two faults at once, the name and the height,
    // the name is reported, so the order of the checks matters.
    const struct {
        std::function<void(Local&)> falta;
        const char* campo;
    } faltas[] = {
        {[](Local& l) { l.planta.reset(); }, "Planta"},
        {[](Local& l) { l.local.reset(); }, "Local"},
        {[](Local& l) { l.denominacion.clear(); }, "Denominación"},
        {[](Local& l) { l.denominacion = "  "; }, "Denominación"},
        {[](Local& l) { l.superficie.reset(); }, "Superficie del local"},
        {[](Local& l) { l.superficie = 0; }, "Superficie del local"},
        {[](Local& l) { l.altura.reset(); }, "Altura del local"},
        {[](Local& l) { l.sup_muebles.reset(); }, "Superficie amueblada"},
        {[](Local& l) { l.sup_muebles = 20; }, "Superficie amueblada"},
        {[](Local& l) { l.sup_muebles = -1; }, "Superficie amueblada"},
        {[](Local& l) { l.denominacion.clear(), l.altura.reset(); }, "Denominación"},
    };
    for (size_t i = 0; i < std::size(faltas); ++i) {
        // A fresh room on each round keeps one entry's fault from hiding the next one's.
        Local l = completo(1);
        faltas[i].falta(l);
        EXPECT_FALSE(datos_correctos(l)) << i;
        EXPECT_EQ(campo_que_falta(l), QString::fromUtf8(faltas[i].campo)) << i;
        // Here a non-empty result is a refusal. Storing repeats the completeness check itself, so
        // a caller that skips datos_correctos still cannot save the room.
        EXPECT_FALSE(guardar_local(datos(), l).isEmpty()) << i;
    }
    EXPECT_EQ(filas("Locales"), 0);  // nothing incomplete reaches the table
    // A box whose text is no value of its column counts as empty.
    EXPECT_EQ(campo_que_falta(completo(1), {"altura"}), "Altura del local");
    EXPECT_EQ(mensaje_faltan_campos("Denominación"),
              "Se deben rellenar todos los campos para continuar: falta «Denominación».");
}

TEST_F(Locales, NewRoomContinuesTheShownRoomAndIsNotStored) {
    // With no room shown, numbering starts at floor 0, number 1. The area starts at 0, which
    // counts as missing, so the proposed room cannot be stored until the user gives one.
    // Temperature and covering already follow from the type passed in.
    Local l = nuevo_local(datos(), "P-1", std::nullopt, std::nullopt, "Dormitorio");
    EXPECT_EQ(l.id_local, 1);
    EXPECT_EQ(l.planta, 0);
    EXPECT_EQ(l.local, 1);
    EXPECT_EQ(l.altura, 2.5);
    EXPECT_EQ(l.superficie, 0);
    EXPECT_EQ(l.sup_muebles, 0);
    EXPECT_TRUE(l.denominacion.isEmpty());
    EXPECT_EQ(l.temp_interior, 20);
    EXPECT_EQ(l.pavimento, defecto("pav_dormitorios_pd"));
    EXPECT_EQ(filas("Locales"), 0);
    EXPECT_FALSE(datos_correctos(l));

    ASSERT_EQ(guardar_local(datos(), completo(7, "OTRO")), "");
    // The floor is taken from the shown room and its number 3 leads to 4. The id follows another
    // path: it is one above the highest in use, 7 in the other project, hence 8.
    l = nuevo_local(datos(), "P-1", 1, 3, "Baño");
    EXPECT_EQ(l.id_local, 8);  // above every project's rooms
    EXPECT_EQ(l.planta, 1);
    EXPECT_EQ(l.local, 4);
    EXPECT_EQ(l.pavimento, defecto("pav_cocinas_pd"));
}

// A floor's numbers are held by one room each: a new room is offered the next number free
// on its floor, and a floor and number another room holds is refused naming them. Rooms
// stored sharing a number before keep it.
TEST_F(Locales, ARoomNumberIsHeldByOneRoomOfItsFloor) {
    // Sets floor and number apart from the id, which completo would otherwise use as the number.
    const auto sala = [&](long long id, long long planta, long long numero,
                          const QString& proyecto = "P-1") {
        Local l = completo(id, proyecto);
        l.planta = planta;
        l.local = numero;
        return l;
    };
    // Leaves numbers 1 to 4 held on floor 0 and number 1 on floor 1, with number 9 of floor 0 in
    // the other project. The expected offers and refusals below all follow from this layout.
    for (long long n = 1; n <= 4; ++n) ASSERT_EQ(guardar_local(datos(), sala(n, 0, n)), "");
    ASSERT_EQ(guardar_local(datos(), sala(5, 1, 1)), "");
    ASSERT_EQ(guardar_local(datos(), sala(6, 0, 9, "OTRO")), "");
    // The search starts just after the number shown and goes up past held ones: from 1, the
    // numbers 2, 3 and 4 are taken, so 5 is offered. On the empty floor 2, showing 7 gives 8 at
    // once; lower free numbers are not looked for. With nothing shown it starts at 1 on floor 0
    // and also reaches 5.
    const struct {
        std::optional<long long> planta, mostrado;
        long long ofrecido;
    } ofertas[] = {
        {0, 1, 5},  // room 1 of rooms 1 to 4 shown
        {0, 4, 5},
        {1, 1, 2},
        {2, 7, 8},
        {0, 8, 9},  // 9 is another project's
        {std::nullopt, std::nullopt, 5},
    };
    for (const auto& o : ofertas) {
        const Local l = nuevo_local(datos(), "P-1", o.planta, o.mostrado, "Salón");
        EXPECT_EQ(l.local, o.ofrecido) << o.planta.value_or(-1) << " " << o.mostrado.value_or(-1);
    }

    // Wraps a stored row as the columns the user had read. The row is captured by value because
    // the returned function outlives this call. The id must already be stored, since the row is
    // dereferenced without a check.
    const auto leida = [&](long long id) {
        const auto f = bd::primera_fila(datos(), "select * from Locales where id_local = ?", {id});
        return ColumnasLeidas([f](const QString& c) { return f->value(c); });
    };
    const QString ocupado_0_2 =
        "Ya hay un local 2 en la planta 0 de este proyecto. Indique otro número de local o de "
        "planta.";
    // guardado_antes tells whether the room is saved with its previously read columns, as an edit,
    // or without them, as a new room. The order of the cases counts: id 7 is refused twice before
    // it is finally stored on floor 2.
    const struct {
        Local l;
        bool guardado_antes;
        QString motivo;
    } casos[] = {
        {sala(7, 0, 2), false, ocupado_0_2},
        {sala(7, 1, 1), false,
         "Ya hay un local 1 en la planta 1 de este proyecto. Indique otro número de local o de "
         "planta."},
        {sala(3, 0, 2), true, ocupado_0_2},  // a stored room renumbered onto another
        {sala(5, 0, 1), true,
         "Ya hay un local 1 en la planta 0 de este proyecto. Indique otro número de local o de "
         "planta."},                 // or moved to a floor where its number is held
        {sala(7, 2, 2), false, ""},  // another floor
        {sala(4, 0, 4), true, ""},   // a stored room keeps its own
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.l.id_local);
        const ColumnasLeidas l = c.guardado_antes ? leida(c.l.id_local) : ColumnasLeidas();
        // The reason is asked for before storing, because an accepted save changes the table that
        // the question is answered from. Both calls must give the same text.
        EXPECT_EQ(motivo_numero_ocupado(datos(), c.l, l), c.motivo);
        EXPECT_EQ(guardar_local(datos(), c.l, l), c.motivo);
    }
    // Room 2 is still the only one on floor 0 with number 2, so the refused saves wrote nothing.
    EXPECT_EQ(bd::valor(datos(),
                        "select count(*) from Locales where num_proyecto = 'P-1' and "
                        "planta = 0 and local = 2")
                  .toInt(),
              1);

    // Two rooms stored on one number before the rule keep it, whatever else changes.
    bd::ejecutar(datos(), "update Locales set local = 1 where id_local = 2");
    Local otra = sala(2, 0, 1);
    otra.denominacion = "Cocina";
    // The columns are read after the update, so the number saved equals the number read and counts
    // as unchanged. That is why the clash with room 1 does not block the new name.
    EXPECT_EQ(guardar_local(datos(), otra, leida(2)), "");
    EXPECT_EQ(bd::valor(datos(), "select denominacion from Locales where id_local = 2").toString(),
              "Cocina");
}

TEST_F(Locales, StoringWritesDerivedColumnsAndUpdatesInPlace) {
    Local l = completo(1);
    l.tipo_local = "Baño";
    l.superficie = 20;
    l.sup_muebles = 4;
    ASSERT_EQ(guardar_local(datos(), l), "");
    auto f = bd::primera_fila(datos(), "select * from Locales where id_local = 1");
    ASSERT_TRUE(f);
    // None of these columns was set on the room: the flag comes from the type "Baño", both sides
    // from the area of 20 and the volume from 20 x 2.5.
    EXPECT_EQ(f->value("wc").toString(), "1");
    EXPECT_DOUBLE_EQ(f->value("largo").toDouble(), 4.47);
    EXPECT_DOUBLE_EQ(f->value("ancho").toDouble(), 4.47);
    EXPECT_DOUBLE_EQ(f->value("volumen").toDouble(), 50);
    EXPECT_EQ(f->value("pavimento").toString(), "Parquet 20mm");

    // Fills columns that guardar_local must leave alone. The row is read again afterwards, so the
    // columns handed over with the save match what is stored.
    bd::ejecutar(datos(), "update Locales set d_a_colector = 6, w_manual = 900 where id_local = 1");
    const auto leida = bd::primera_fila(datos(), "select * from Locales where id_local = 1");
    l.tipo_local = "Salón";
    l.altura = 3;
    // Saving the same id again updates its row. The derived columns follow the change: the flag
    // drops to "0" with the new type and the volume becomes 20 x 3 = 60.
    ASSERT_EQ(guardar_local(datos(), l, [&](const QString& c) { return leida->value(c); }), "");
    f = bd::primera_fila(datos(), "select * from Locales where id_local = 1");
    EXPECT_EQ(filas("Locales"), 1);
    EXPECT_EQ(f->value("wc").toString(), "0");
    EXPECT_DOUBLE_EQ(f->value("volumen").toDouble(), 60);
    EXPECT_EQ(f->value("d_a_colector").toDouble(), 6);  // columns of later steps kept
    EXPECT_EQ(f->value("w_manual").toDouble(), 900);

    // Ids are shared by all projects, so saving id 1 under another project is refused rather than
    // moving or overwriting the room of P-1.
    EXPECT_EQ(guardar_local(datos(), completo(1, "OTRO")), "El local 1 pertenece a otro proyecto.");
    Local fria = completo(2);
    fria.temp_interior = 15;
    EXPECT_EQ(guardar_local(datos(), fria), "La temperatura ambiente debe estar estre 18º y 26º");
    Local gruesa = completo(2);
    gruesa.r_pavimento = 0.2;
    EXPECT_FALSE(guardar_local(datos(), gruesa).isEmpty());
    // The three refusals above left no row behind. Id 2 was never stored, so the project's rooms
    // below are 1 and 3.
    EXPECT_EQ(filas("Locales"), 1);
    ASSERT_EQ(guardar_local(datos(), completo(3)), "");
    const auto del_proyecto = locales_de_proyecto(datos(), "P-1");
    ASSERT_EQ(del_proyecto.size(), 2u);
    EXPECT_EQ(del_proyecto[0].tipo_local, "Salón");
    EXPECT_EQ(del_proyecto[1].id_local, 3);
}

// A room beyond what a building holds never reaches the table: the message names the
// field, and nothing is written.
TEST_F(Locales, StoringRefusesValuesOutsideWhatABuildingHolds) {
    // Each change is made to an otherwise complete room and bypasses the boxes, so these messages
    // come from the checks guardar_local makes on the values themselves. A furniture area of 30 is
    // refused against the room's 20.
    const struct {
        std::function<void(Local&)> cambio;
        QString mensaje;
    } casos[] = {
        {[](Local& l) { l.superficie = 1e200; },
         "El valor de «Superficie del local» debe estar entre 0,01 y 100.000 m²."},
        {[](Local& l) { l.altura = 0; },
         "El valor de «Altura del local» debe estar entre 0,5 y 50 m."},
        {[](Local& l) { l.planta = 1'000'000'000; },
         "El valor de «Planta» debe estar entre -20 y 200."},
        {[](Local& l) { l.local = -4; }, "El valor de «Local» debe estar entre 0 y 999.999."},
        {[](Local& l) { l.sup_muebles = 30; },
         "La superficie amueblada debe ser inferior a la superficie total del local."},
    };
    for (const auto& c : casos) {
        Local l = completo(1);
        c.cambio(l);
        EXPECT_EQ(guardar_local(datos(), l), c.mensaje);
    }
    EXPECT_EQ(filas("Locales"), 0);
}

// Another user deleted or renumbered the project meanwhile: a new room is not stored
// under the number that is no project's any more.
TEST_F(Locales, ANewRoomOfAProjectNoLongerThereIsRefused) {
    bd::ejecutar(datos(), "delete from DatosProyecto where num_proyecto = 'P-1'");
    try {
        // The absent project is reported by an exception, not by a returned message. A normal
        // return, even with a message, reaches ADD_FAILURE and fails the test.
        guardar_local(datos(), completo(1));
        ADD_FAILURE() << "stored";
    } catch (const bd::ErrorBd& e) {
        EXPECT_EQ(e.aviso(), mensaje_proyecto_ausente("P-1"));
    }
    EXPECT_EQ(filas("Locales"), 0);
}

TEST_F(Locales, StoringBringsTheExtendedInputsUpToDate) {
    // The inputs row exists before the room is saved, because guardar_local only updates such a
    // row and does not create one. Floor and ceiling areas become the area free of furniture, 20 -
    // 4.5 = 15.5, and the covering and its resistance are copied along.
    bd::ejecutar(datos(), "insert into Cargas_Local (id_local) values (1)");
    Local l = completo(1);
    l.sup_muebles = 4.5;
    l.pavimento = "Moqueta 9mm";
    l.r_pavimento = 0.15;
    ASSERT_EQ(guardar_local(datos(), l), "");
    ASSERT_EQ(guardar_local(datos(), completo(2)), "");
    const auto f = bd::primera_fila(datos(), "select * from Cargas_Local where id_local = 1");
    EXPECT_DOUBLE_EQ(f->value("sup_techo").toDouble(), 15.5);
    EXPECT_DOUBLE_EQ(f->value("sup_suelo").toDouble(), 15.5);
    EXPECT_EQ(f->value("pavimento").toString(), "Moqueta 9mm");
    EXPECT_DOUBLE_EQ(f->value("r_pavimento").toDouble(), 0.15);
    EXPECT_EQ(filas("Cargas_Local"), 1);  // a room without inputs gets none
}

TEST_F(Locales, DeletingARoomTakesItsCircuitsAndItsExtendedInputs) {
    ASSERT_EQ(guardar_local(datos(), completo(1)), "");
    ASSERT_EQ(guardar_local(datos(), completo(2)), "");
    eliminar_local(datos(), 2);  // a room without circuits
    EXPECT_EQ(filas("Locales"), 1);

    ASSERT_EQ(guardar_local(datos(), completo(3)), "");
    // Circuits 1 and 2 belong to room 3 and circuit 3 to room 1, so deleting room 3 must leave
    // exactly one circuit. Both rooms also have inputs, to show that the deletion is limited to
    // the given id.
    bd::ejecutar(datos(),
                 "insert into DatosSR_Local (id_circuito, id_local) values (1, 3), (2, 3), (3, 1)");
    bd::ejecutar(datos(), "insert into Cargas_Local (id_local) values (3), (1)");
    eliminar_local(datos(), 3);
    EXPECT_FALSE(leer_local(datos(), 3));
    EXPECT_EQ(bd::valor(datos(), "select count(*) from DatosSR_Local where id_local = 3").toInt(),
              0);
    EXPECT_EQ(filas("DatosSR_Local"), 1);
    EXPECT_EQ(filas("Cargas_Local"), 1);  // only the other room's inputs stay
    EXPECT_EQ(bd::valor(datos(), "select id_local from Cargas_Local").toInt(), 1);

    // A new room lies above every id still used by a room, its circuits or its inputs.
    bd::ejecutar(datos(), "insert into Cargas_Local (id_local) values (7)");
    EXPECT_EQ(siguiente_id_local(datos()), 8);
}

TEST_F(Locales, ChecksBeforeTheHeatLoads) {
    const QString banos =
        "Todos los locales son considerados 'Baños'. El programa no puede continuar. Revise el "
        "proyecto";
    // An empty project gets the same message as one with only bathrooms: in both cases there is no
    // room of another type.
    EXPECT_EQ(motivo_locales_no_validos(datos(), "P-1"), banos);  // no room at all

    Local b1 = completo(1);
    b1.tipo_local = "Baño";
    Local b2 = completo(2);
    b2.tipo_local = "Baño";
    ASSERT_EQ(guardar_local(datos(), b1), "");
    ASSERT_EQ(guardar_local(datos(), b2), "");
    EXPECT_EQ(motivo_locales_no_validos(datos(), "P-1"), banos);

    // Stale flags are rewritten from the types before the test reads them.
    bd::ejecutar(datos(), "update Locales set wc = '0'");
    EXPECT_EQ(motivo_locales_no_validos(datos(), "P-1"), banos);
    bd::ejecutar(datos(), "update Locales set wc = '1'");
    ASSERT_EQ(guardar_local(datos(), completo(3)), "");
    // The opposite case: room 3 is a "Salón" flagged as a bathroom. The project passes only
    // because the flag is worked out again from the type, and the correction stays in the table,
    // so this check also writes to Locales.
    bd::ejecutar(datos(), "update Locales set wc = '1'");
    EXPECT_EQ(motivo_locales_no_validos(datos(), "P-1"), "");
    EXPECT_EQ(bd::valor(datos(), "select wc from Locales where id_local = 3").toString(), "0");

    // Set directly in SQL because guardar_local refuses a room without an area. A null area is
    // reported as 0 m².
    bd::ejecutar(datos(), "update Locales set superficie = null where id_local = 3");
    EXPECT_EQ(
        motivo_locales_no_validos(datos(), "P-1"),
        "Compruebe las superficies de los locales. Ha insertado un local con superficie 0m².");
    // Furniture equal to the area, 10 of 10, is already too much, the same strict limit as in the
    // box check. The area is now valid, so the check gets past the previous message.
    bd::ejecutar(datos(),
                 "update Locales set superficie = 10, sup_muebles = 10 where id_local = 3");
    EXPECT_EQ(motivo_locales_no_validos(datos(), "P-1"),
              "La superficie amueblada debe ser inferior a la superficie total del local.");
}

TEST(TablasDeProyecto, RoomsHangOnTheProjectNumber) {
    // Starts false so that the test fails both when Locales is not in the list and when it is
    // linked to the project in another way.
    bool hay = false;
    for (const auto& t : tablas_de_proyecto())
        if (t.tabla == "Locales") hay = t.enlace == Enlace::por_numero;
    EXPECT_TRUE(hay);
}

}  // namespace
}  // namespace calvidro
