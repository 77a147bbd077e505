#include "floor_design/impulsion.h"

#include <gtest/gtest.h>

#include <QSqlRecord>

#include "data/bd.h"
#include "data/hecho_con/cargas.h"
#include "floor_design/emision.h"
#include "support/entorno.h"

static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {

static void PrintTo(const CandidataImpulsion& c, std::ostream* os) {
    *os << "(" << c.caso << ", " << c.paso_cm << " cm, " << c.impulsion_c << " ºC)";
}

namespace {

const QString kdura16 = QStringLiteral("Tubo ZORV K-DURA S5 16mm.");
const QString kdura20 = QStringLiteral("Tubo ZORV K-DURA S5 20mm.");
const QString pexc16 = QStringLiteral("Tubo ZORV PE-Xc 16mm.");
const QString pexc20 = QStringLiteral("Tubo ZORV PE-Xc 20mm.");
const QString lisa25 = QStringLiteral("ZORV PLACA LISA 25");

using P = PoliticaImpulsion;

TEST(PasosDePolitica, EachBoardFamilyItsOwnExactPitches) {
    const std::vector<double> kuv = {8.3, 16.6, 24.9, 33.2};
    const std::vector<double> termica = {7.5, 15, 22.5};
    const std::vector<double> resto = {10, 15, 20, 25, 30};
    const struct {
        const char* placa;
        const std::vector<double>& pasos;
    } casos[] = {
        {"ZORV KUV 26", kuv},
        {"ZORV PLACA NOPAS 16 TÉRMICA", termica},
        {"ZORV PLACA NOPAS 21 TÉRMICA", termica},
        {"ZORV PLACA NOPAS ECO-TÉRMICA", termica},
        {"ZORV PLACA NOPAS 13 DUNVEL", resto},
        {"ZORV PLACA NOPAS 20 DUNVEL ACÚSTICA", resto},
        {"ZORV PLACA NOPAS 32 DUNVEL", resto},
        {"ZORV PLACA LISA 25", resto},
        {"zorv kuv 26", resto},  // names compare exactly
        {"", resto},
    };
    for (const auto& c : casos) {
        const std::vector<double> p = pasos_de_politica(QString::fromUtf8(c.placa));
        EXPECT_EQ(p, c.pasos) << c.placa;  // exact decimal values, not summed steps
        for (double paso : p)              // every pitch has its line in the emission tables
            EXPECT_TRUE(asignar_valores_curvas(0.1, paso, tope_banda_impulsion))
                << c.placa << " " << paso;
    }
}

TEST(ImpulsionCandidata, RaisedRoundedHalfToEvenAndCapped) {
    const struct {
        double bruta;
        const QString& tubo;
        P politica;
        int esperada;
    } casos[] = {
        {57.4, kdura20, P::mas_alta, 55},  // 57, and the candidates stop at 55
        {55.4, kdura20, P::mas_alta, 55},
        {55.5, kdura20, P::mas_baja, 55},
        {54.6, pexc20, P::mas_cercana_45, 55},
        {44.4, kdura16, P::mas_cercana_45, 45},
        {44.4, kdura16, P::mas_baja, 44},
        {44.4, kdura16, P::mas_alta, 44},
        {44.4, pexc16, P::mas_cercana_45, 45},
        {44.4, pexc16, P::mas_baja, 45},
        {44.4, pexc16, P::mas_alta, 45},
        {44.5, kdura20, P::mas_cercana_45, 44},  // halves to the even neighbour
        {44.5, pexc20, P::mas_alta, 44},
        {45.5, kdura20, P::mas_alta, 46},
        {43.5, pexc16, P::mas_baja, 44},  // 44.5, then 44
        {43.5, kdura16, P::mas_cercana_45, 44},
        {44.01, kdura16, P::mas_cercana_45, 45},
        {44.01, kdura16, P::mas_baja, 44},
        {1e300, kdura20, P::mas_alta, 55},  // no huge value reaches a whole number
    };
    for (const auto& c : casos)
        EXPECT_EQ(impulsion_candidata_c(c.bruta, c.politica, c.tubo), c.esperada)
            << c.bruta << " " << c.tubo.toStdString() << " " << static_cast<int>(c.politica);
}

// Candidates of two rooms over the same pitches, room 1 first at each pitch.
EvaluacionImpulsion serie(const std::vector<int>& r1, const std::vector<int>& r2) {
    EvaluacionImpulsion ev;
    for (std::size_t i = 0; i < r1.size(); ++i) {
        ev.candidatas.push_back({1, 10.0 + 5.0 * static_cast<double>(i), r1[i]});
        ev.candidatas.push_back({2, 10.0 + 5.0 * static_cast<double>(i), r2[i]});
    }
    ev.primera1_c = r1.front();
    ev.primera2_c = r2.front();
    ev.ultima1_c = r1.back();
    ev.ultima2_c = r2.back();
    return ev;
}

TEST(ElegirImpulsion, EachPolicyItsRule) {
    const struct {
        const char* caso;
        P politica;
        std::vector<int> r1, r2;
        int elegida;
    } casos[] = {
        {"lowest: larger first plus 1 K", P::mas_baja, {38, 44, 50}, {41, 46, 52}, 42},
        {"lowest at the cap comes out above it", P::mas_baja, {55, 55, 55}, {50, 53, 55}, 56},
        {"highest: larger last", P::mas_alta, {40, 46, 52}, {38, 44, 49}, 52},
        {"45 of room 1, room 2 starts above", P::mas_cercana_45, {40, 45, 50}, {47, 50, 53}, 47},
        {"45 of room 1, room 2 starts below", P::mas_cercana_45, {40, 45, 50}, {43, 48, 52}, 45},
        {"45 of room 2, room 1 starts below", P::mas_cercana_45, {41, 48, 52}, {40, 45, 47}, 45},
        {"no 45, both start above", P::mas_cercana_45, {47, 49, 52}, {50, 53, 55}, 50},
        {"no 45, both end below", P::mas_cercana_45, {35, 38, 40}, {36, 39, 42}, 42},
        {"44 of room 2, room 1 starts at 40",
         P::mas_cercana_45,
         {40, 43, 47, 50, 52},
         {42, 44, 46, 47, 48},
         44},
        {"44 of room 1, room 2 starts above", P::mas_cercana_45, {40, 44, 50}, {46, 47, 49}, 46},
        {"46 of room 2, room 1 starts at 40",
         P::mas_cercana_45,
         {40, 43, 47, 52},
         {42, 46, 48, 49},
         46},
        {"46 of room 1, room 2 starts above", P::mas_cercana_45, {40, 46, 50}, {47, 49, 51}, 47},
        {"none of 44-46: third-lowest", P::mas_cercana_45, {38, 43, 50}, {40, 47, 53}, 43},
    };
    for (const auto& c : casos)
        EXPECT_EQ(elegir_impulsion(c.politica, serie(c.r1, c.r2)), c.elegida) << c.caso;
}

// Small loads may well need less than the 30 ºC where the design screen's "-" stops.
TEST(ElegirImpulsion, RangeOfThePolicies) {
    for (int t : {1, 22, 29, 30, 45, 55}) EXPECT_TRUE(motivo_fuera_de_rango(t).isEmpty()) << t;
    for (int t : {-3, 0, 56, 80}) {
        const QString m = motivo_fuera_de_rango(t);
        EXPECT_TRUE(m.contains(QStringLiteral("%1 ºC").arg(t))) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("de 1 a 55 ºC"))) << m.toStdString();
    }
}

LocalDesfavorable local(long long id, double wm2, double r, double ti = 20) {
    LocalDesfavorable l;
    l.id_local = id;
    l.planta = 1;
    l.local = static_cast<int>(id);
    l.denominacion = QStringLiteral("Salón");
    l.wm2 = wm2;
    l.r_pavimento_m2kw = r;
    l.temp_interior_c = ti;
    return l;
}

TEST(EvaluarCandidatas, WorkedExampleAndTheOrderOfTheRows) {
    // 0.1 m²K/W, 20 ºC, 80 W/m², 10 cm, 16 mm: 44.01 ºC before rounding.
    const LocalesMasDesfavorables l{local(1, 80, 0.1), local(2, 60, 0.15)};
    const struct {
        const QString& tubo;
        P politica;
        int a_10cm;
    } casos[] = {
        {kdura16, P::mas_cercana_45, 45},
        {kdura16, P::mas_baja, 44},
        {kdura16, P::mas_alta, 44},
        {pexc16, P::mas_baja, 45},
    };
    for (const auto& c : casos) {
        const ResultadoEvaluacion r = evaluar_candidatas(l, c.tubo, lisa25, c.politica);
        ASSERT_TRUE(r.evaluacion);
        const auto& cand = r.evaluacion->candidatas;
        ASSERT_EQ(cand.size(), 10u);
        EXPECT_EQ(cand[0], (CandidataImpulsion{1, 10, c.a_10cm}));
        EXPECT_EQ(r.evaluacion->primera1_c, c.a_10cm);
        const double pasos[] = {10, 15, 20, 25, 30};
        for (std::size_t i = 0; i < cand.size(); ++i) {
            const LocalDesfavorable& x = i % 2 == 0 ? l.uno : l.dos;
            const double paso = pasos[i / 2];
            const double bruta =
                *impulsion_requerida_c(x.r_pavimento_m2kw, x.wm2, x.temp_interior_c, paso, false);
            EXPECT_EQ(cand[i],
                      (CandidataImpulsion{static_cast<int>(i % 2 + 1), paso,
                                          impulsion_candidata_c(bruta, c.politica, c.tubo)}))
                << i;
        }
        EXPECT_EQ(r.evaluacion->primera2_c, cand[1].impulsion_c);
        EXPECT_EQ(r.evaluacion->ultima1_c, cand[8].impulsion_c);
        EXPECT_EQ(r.evaluacion->ultima2_c, cand[9].impulsion_c);
        // A wider pitch never needs a lower temperature.
        for (std::size_t i = 2; i < cand.size(); ++i)
            EXPECT_GE(cand[i].impulsion_c, cand[i - 2].impulsion_c) << i;
    }
}

TEST(EvaluarCandidatas, KuvPitchesEachWithItsOwnLine) {
    const LocalesMasDesfavorables l{local(1, 95, 0.02), local(2, 70, 0.12)};
    const ResultadoEvaluacion r =
        evaluar_candidatas(l, kdura20, QStringLiteral("ZORV KUV 26"), P::mas_alta);
    ASSERT_TRUE(r.evaluacion);
    ASSERT_EQ(r.evaluacion->candidatas.size(), 8u);
    const CandidataImpulsion& c = r.evaluacion->candidatas[4];
    EXPECT_EQ(c.caso, 1);
    EXPECT_EQ(c.paso_cm, 24.9);
    const double bruta = *impulsion_requerida_c(0.02, 95, 20, 24.9, true);
    EXPECT_EQ(c.impulsion_c, impulsion_candidata_c(bruta, P::mas_alta, kdura20));
    EXPECT_EQ(r.evaluacion->ultima1_c, r.evaluacion->candidatas[6].impulsion_c);
}

TEST(EvaluarCandidatas, ARoomThatCannotBeEvaluatedStopsItWithItsReason) {
    const struct {
        LocalesMasDesfavorables l;
        int caso;
        FalloDiseno fallo;
    } casos[] = {
        {{local(1, 0, 0.1), local(2, 60, 0.1)}, 1, FalloDiseno::sin_demanda},
        {{local(1, 80, 0.1), local(2, -3, 0.1)}, 2, FalloDiseno::sin_demanda},
        {{local(1, 80, 0.1), local(2, 60, 0.16)}, 2, FalloDiseno::resistencia_fuera_de_rango},
        {{local(1, 80, -0.01), local(2, 60, 0.1)}, 1, FalloDiseno::resistencia_fuera_de_rango},
    };
    for (const auto& c : casos) {
        const ResultadoEvaluacion r = evaluar_candidatas(c.l, kdura16, lisa25, P::mas_alta);
        ASSERT_FALSE(r.evaluacion) << c.caso;
        EXPECT_EQ(r.fallo.caso, c.caso);
        EXPECT_EQ(r.fallo.fallo, c.fallo);
    }
}

TEST(ImpulsionManual, StoredValueNullOrOutOfRangeGives45) {
    const struct {
        QVariant guardada;
        int temp;
        bool aviso;
    } casos[] = {
        {QVariant(), 45, false}, {QVariant(QMetaType::fromType<double>()), 45, false},  // Null
        {41.0, 41, false},       {44.5, 44, false},
        {45.5, 46, false},       {55.4, 55, false},
        {29.6, 30, false},       {55.6, 45, true},
        {70.0, 45, true},        {20.0, 20, false},
        {0.4, 45, true},         {-5.0, 45, true},
        {1e12, 45, true},        {QStringLiteral("abc"), 45, true},
    };
    for (const auto& c : casos) {
        const ImpulsionManual m = impulsion_manual(c.guardada);
        EXPECT_EQ(m.temp_c, c.temp) << c.guardada.toString().toStdString();
        EXPECT_EQ(!m.aviso.isEmpty(), c.aviso) << c.guardada.toString().toStdString();
    }
    EXPECT_EQ(impulsion_manual(70.0).aviso,
              "La temperatura de impulsión guardada en el proyecto (70 ºC) está fuera del "
              "intervalo admitido (de 1 a 55 ºC); se tomará 45 ºC.");
}

// ---------------------------------------------------------------------------------------

struct FilaTemporal {
    long long id_local;
    const char* tipo;
    QVariant wc;
    double wm2;
    double r;
    double temp_interior = 20;
};

class ImpulsionBd : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        fijar_controles_impulsion_bloqueados(false);
        for (const char* p : {"P-1", "P-2"})
            bd::ejecutar(datos(),
                         "INSERT INTO DatosProyecto (num_proyecto, tipoproyecto, tipo_tubo_proy, "
                         "tipo_placa) VALUES (?, 'PSR', ?, ?)",
                         {QString::fromLatin1(p), kdura16, lisa25});
    }
    // The rooms as stored, 1 m² each at a load of their W/m², and this user's working rows
    // of their loads, stamped as computed.
    void temporal(const std::vector<FilaTemporal>& filas, const QString& proyecto = "P-1") {
        bd::ejecutar(datos(), "DELETE FROM Temporal");
        bd::ejecutar(datos(), "DELETE FROM Locales");
        for (const FilaTemporal& f : filas) {
            bd::ejecutar(datos(),
                         "INSERT INTO Locales (num_proyecto, id_local, planta, local, "
                         "denominacion, tipo_local, temp_interior, wc, r_pavimento, superficie, "
                         "w_carga) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, 1, ?)",
                         {proyecto, f.id_local, f.id_local, QString::fromUtf8(f.tipo),
                          QString::fromUtf8(f.tipo), f.temp_interior, f.wc, f.r, f.wm2});
            bd::ejecutar(datos(),
                         "INSERT INTO Temporal (num_proyecto, id_local, planta, local, "
                         "denominacion, tipo_local, temp_interior, wc, superficie, w_total, wm2, "
                         "r_pavimento, nada) SELECT num_proyecto, id_local, planta, local, "
                         "denominacion, tipo_local, temp_interior, wc, superficie, w_carga, "
                         "w_carga, r_pavimento, '1' FROM Locales WHERE id_local = ?",
                         {f.id_local});
        }
        sellar_cargas(datos(), proyecto, QString());
    }
    void circuito(const char* proyecto, long long id_local, long long id_circuito) {
        bd::ejecutar(datos(),
                     "INSERT INTO DatosSR_Local (num_proyecto, id_local, n_circuito, "
                     "id_circuito, anulado, cto_unido) VALUES (?, ?, 1, ?, 1, 'A')",
                     {QString::fromLatin1(proyecto), id_local, id_circuito});
    }
    long long circuitos(const char* proyecto) {
        return bd::valor(datos(), "SELECT count(*) FROM DatosSR_Local WHERE num_proyecto = ?",
                         {QString::fromLatin1(proyecto)})
            .toLongLong();
    }
    QString marcas() {
        return bd::valor(datos(), "SELECT group_concat(nada, '') FROM Temporal").toString();
    }
    QVariant guardada(const char* proyecto = "P-1") {
        return leer_impulsion_guardada(datos(), QString::fromLatin1(proyecto));
    }
};

TEST_F(ImpulsionBd, MostUnfavourableRooms) {
    const QVariant bano = QStringLiteral("1"), otro = QStringLiteral("0"), vacio = QString();
    const struct {
        const char* caso;
        std::vector<FilaTemporal> filas;
        long long uno, dos;
    } casos[] = {
        {"living room, bedroom and bathroom",
         {{1, "Salón", otro, 80, 0.10},
          {2, "Dormitorio", otro, 60, 0.15},
          {3, "Baño", bano, 95, 0.01}},
         1,
         2},
        {"equal demand: the first row, whatever its key",
         {{9, "Salón", otro, 80, 0.10}, {4, "Salón", otro, 80, 0.05}},
         9,
         9},
        {"a bathroom first with the same demand",
         {{3, "Baño", bano, 80, 0.05}, {5, "Salón", otro, 80, 0.05}},
         5,
         5},
        {"greatest resistance in a bathroom and a bedroom",
         {{1, "Salón", otro, 90, 0.05},
          {2, "Baño", bano, 120, 0.15},
          {3, "Dormitorio", otro, 50, 0.15}},
         1,
         3},
        {"same resistance and demand: the first",
         {{1, "Salón", otro, 90, 0.05},
          {7, "Dormitorio", otro, 50, 0.15},
          {6, "Estudio", otro, 50, 0.15}},
         1,
         7},
        {"a room without mark is no candidate; its resistance still counts",
         {{1, "Salón", otro, 80, 0.10},
          {2, "Trastero", vacio, 99, 0.15},
          {3, "Cocina", QVariant(), 98, 0.02}},
         1,
         1},
    };
    for (const auto& c : casos) {
        temporal(c.filas);
        const auto l = hallar_id_local_masdefav(datos(), "P-1").locales;
        ASSERT_TRUE(l) << c.caso;
        EXPECT_EQ(l->uno.id_local, c.uno) << c.caso;
        EXPECT_EQ(l->dos.id_local, c.dos) << c.caso;
    }

    temporal({{1, "Salón", otro, 80, 0.10, 21}, {2, "Dormitorio", otro, 60, 0.15, 18}});
    const auto l = hallar_id_local_masdefav(datos(), "P-1").locales;
    EXPECT_EQ(l->uno.denominacion, "Salón");
    EXPECT_EQ(l->uno.wm2, 80);
    EXPECT_EQ(l->uno.r_pavimento_m2kw, 0.10);
    EXPECT_EQ(l->uno.temp_interior_c, 21);
    EXPECT_EQ(l->dos.temp_interior_c, 18);
    EXPECT_EQ(l->dos.r_pavimento_m2kw, 0.15);

    temporal({{3, "Baño", bano, 80, 0.05}});
    EXPECT_FALSE(hallar_id_local_masdefav(datos(), "P-1").locales);
    temporal({});
    EXPECT_FALSE(hallar_id_local_masdefav(datos(), "P-1").locales);
}

TEST_F(ImpulsionBd, AutomaticPolicyFixesTheTemperatureAndReplacesTheCandidates) {
    temporal({{1, "Salón", QStringLiteral("0"), 80, 0.10},
              {2, "Dormitorio", QStringLiteral("0"), 60, 0.15}});
    const struct {
        const char* placa;
        std::size_t filas;
    } casos[] = {
        {"ZORV KUV 26", 8},
        {"ZORV PLACA NOPAS ECO-TÉRMICA", 6},
        {"ZORV PLACA NOPAS 13 DUNVEL", 10},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.placa);
        circuito("P-1", 1, 1);
        circuito("P-1", 2, 2);
        circuito("P-2", 50, 3);
        bd::ejecutar(datos(), "UPDATE Temporal SET nada = '1'");
        const QString placa = QString::fromUtf8(c.placa);
        bd::ejecutar(datos(), "UPDATE DatosProyecto SET tipo_placa = ?", {placa});

        const ResultadoPolitica r = aplicar_politica(datos(), "P-1", P::mas_alta);
        ASSERT_TRUE(r.motivo.isEmpty()) << r.motivo.toStdString();
        const ResultadoEvaluacion ev = evaluar_candidatas(*r.locales, kdura16, placa, P::mas_alta);
        EXPECT_EQ(r.temp_c, elegir_impulsion(P::mas_alta, *ev.evaluacion));
        EXPECT_EQ(r.locales->uno.id_local, 1);
        EXPECT_EQ(r.locales->dos.id_local, 2);

        const std::vector<CandidataImpulsion> filas = leer_temporal_impulsiones(datos());
        ASSERT_EQ(filas.size(), c.filas);
        EXPECT_EQ(filas, ev.evaluacion->candidatas);
        const std::vector<double> pasos = pasos_de_politica(placa);
        for (std::size_t i = 0; i < filas.size(); ++i) {
            EXPECT_EQ(filas[i].caso, static_cast<int>(i % 2 + 1));
            EXPECT_EQ(filas[i].paso_cm, pasos[i / 2]);
        }
        EXPECT_EQ(guardada().toInt(), r.temp_c);
        EXPECT_TRUE(guardada("P-2").isNull());
        EXPECT_EQ(circuitos("P-1"), 0);
        EXPECT_EQ(circuitos("P-2"), 1);
        EXPECT_EQ(marcas(), "00");
        bd::ejecutar(datos(), "DELETE FROM DatosSR_Local");
    }
}

TEST_F(ImpulsionBd, WorkedExampleThroughTheDatabase) {
    // Room 1 is the worked example; room 2 needs less at every pitch.
    temporal({{1, "Salón", QStringLiteral("0"), 80, 0.10},
              {2, "Dormitorio", QStringLiteral("0"), 40, 0.10}});
    const ResultadoPolitica r = aplicar_politica(datos(), "P-1", P::mas_cercana_45);
    ASSERT_TRUE(r.motivo.isEmpty()) << r.motivo.toStdString();
    // 44.01 + 1 K: a 45 of room 1 at 10 cm, and room 2 starts below it.
    EXPECT_EQ(leer_temporal_impulsiones(datos()).front(), (CandidataImpulsion{1, 10, 45}));
    EXPECT_EQ(r.temp_c, 45);
    EXPECT_EQ(guardada().toInt(), 45);
    EXPECT_TRUE(aplicar_politica(datos(), "P-1", P::mas_baja).motivo.isEmpty());
    EXPECT_EQ(guardada().toInt(), 45);  // 44 at 10 cm, plus 1 K
}

// A room of small load needs less than 30 ºC: every policy fixes what it finds.
TEST_F(ImpulsionBd, TemperaturesBelowThirtyAreFixed) {
    const QVariant otro = QStringLiteral("0");
    for (P politica : {P::mas_baja, P::mas_cercana_45, P::mas_alta}) {
        temporal({{1, "Salón", otro, 8, 0.0}});
        const ResultadoPolitica r = aplicar_politica(datos(), "P-1", politica);
        ASSERT_TRUE(r.motivo.isEmpty()) << r.motivo.toStdString();
        EXPECT_GT(r.temp_c, 20);
        EXPECT_LT(r.temp_c, 30);
        EXPECT_EQ(guardada().toInt(), r.temp_c);
        EXPECT_EQ(leer_temporal_impulsiones(datos()).size(), 10u);
        // The manual choice takes it back as it was stored.
        EXPECT_EQ(impulsion_manual(guardada()).temp_c, r.temp_c);
    }
}

TEST_F(ImpulsionBd, ARefusalChangesNothing) {
    const QVariant otro = QStringLiteral("0");
    const struct {
        const char* caso;
        std::vector<FilaTemporal> filas;
        P politica;
        const char* proyecto;
        const char* motivo;
    } casos[] = {
        {"room 1 without demand",
         {{1, "Salón", otro, 0, 0.10}},
         P::mas_alta,
         "P-1",
         "No se puede calcular la temperatura de impulsión del local \"Salón\" (planta 1, "
         "local 1). El local no tiene carga térmica"},
        {"room 2 with a covering beyond the bands",
         {{1, "Salón", otro, 80, 0.10}, {2, "Dormitorio", otro, 60, 0.2}},
         P::mas_cercana_45,
         "P-1",
         "No se puede calcular la temperatura de impulsión del local \"Dormitorio\""},
        {"lowest possible needs more than 55 ºC",
         {{1, "Salón", otro, 200, 0.15}},
         P::mas_baja,
         "P-1",
         "La temperatura de impulsión calculada, 56 ºC, está fuera del intervalo"},
        {"only bathrooms",
         {{1, "Baño", QStringLiteral("1"), 80, 0.10}},
         P::mas_alta,
         "P-1",
         "El proyecto no tiene ningún local, aparte de los baños"},
        {"no such project",
         {{1, "Salón", otro, 80, 0.10}},
         P::mas_alta,
         "P-9",
         "No se encuentra el proyecto P-9."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        temporal(c.filas);
        bd::ejecutar(datos(), "DELETE FROM DatosSR_Local");
        bd::ejecutar(datos(), "DELETE FROM Temporal_Impulsiones");
        bd::ejecutar(datos(), "INSERT INTO Temporal_Impulsiones VALUES (1, 10, 40)");
        bd::ejecutar(datos(), "UPDATE DatosProyecto SET temp_impulsion_proy = 41");
        circuito("P-1", 1, 1);

        const ResultadoPolitica r =
            aplicar_politica(datos(), QString::fromLatin1(c.proyecto), c.politica);
        EXPECT_TRUE(r.motivo.contains(QString::fromUtf8(c.motivo))) << r.motivo.toStdString();
        EXPECT_EQ(circuitos("P-1"), 1);
        EXPECT_EQ(marcas(), QString(static_cast<int>(c.filas.size()), QLatin1Char('1')));
        EXPECT_EQ(leer_temporal_impulsiones(datos()),
                  (std::vector<CandidataImpulsion>{{1, 10, 40}}));
        EXPECT_EQ(guardada().toInt(), 41);
    }
}

TEST_F(ImpulsionBd, AFailedStoreLeavesTheCircuits) {
    temporal({{1, "Salón", QStringLiteral("0"), 80, 0.10}});
    circuito("P-1", 1, 1);
    bd::ejecutar(datos(),
                 "CREATE TRIGGER sin_impulsion BEFORE UPDATE ON DatosProyecto "
                 "BEGIN SELECT raise(abort, 'bloqueado'); END");
    EXPECT_THROW(aplicar_politica(datos(), "P-1", P::mas_alta), bd::ErrorBd);
    EXPECT_EQ(circuitos("P-1"), 1);
    EXPECT_EQ(marcas(), "1");
    EXPECT_TRUE(leer_temporal_impulsiones(datos()).empty());
    EXPECT_TRUE(guardada().isNull());
}

TEST_F(ImpulsionBd, ProjectNumbersAreBoundValues) {
    const QString raro = QStringLiteral("P'1 OR '1'='1");
    bd::ejecutar(datos(),
                 "INSERT INTO DatosProyecto (num_proyecto, tipoproyecto, tipo_tubo_proy, "
                 "tipo_placa) VALUES (?, 'PSR', ?, ?)",
                 {raro, pexc20, lisa25});
    temporal({{1, "Salón", QStringLiteral("0"), 80, 0.10}}, raro);
    circuito("P-1", 1, 1);
    bd::ejecutar(datos(),
                 "INSERT INTO DatosSR_Local (num_proyecto, id_local, id_circuito) "
                 "VALUES (?, 1, 2)",
                 {raro});
    EXPECT_EQ(leer_tubo_de_proyecto(datos(), raro), pexc20);
    ASSERT_TRUE(aplicar_politica(datos(), raro, P::mas_alta).motivo.isEmpty());
    EXPECT_EQ(circuitos("P-1"), 1);
    EXPECT_TRUE(guardada().isNull());
    EXPECT_FALSE(leer_impulsion_guardada(datos(), raro).isNull());
}

}  // namespace
}  // namespace calvidro
