// The circuit summary of a 3,000-circuit project: building the working tables and packing
// the rolls through the program, against writing the same rows with bare SQLite (one
// prepared statement a table, one transaction). "ratio" is program time / bare time.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>

#include "data/bd.h"
#include "data/esquema.h"
#include "data/estado.h"
#include "data/hecho_con/resumen.h"
#include "summary/generar_resumen.h"

namespace {

using namespace calvidro;

constexpr int n_locales = 300;
constexpr int circuitos_por_local = 10;

void llenar_proyecto(const QString& cadena) {
    bd::en_transaccion(cadena, [&] {
        bd::ejecutar(cadena,
                     "INSERT INTO DatosProyecto (num_proyecto, tipoproyecto, tipo_rollo_tubo, "
                     "tipo_placa) VALUES ('BENCH', 'PSR', 200, 'ZORV PLACA LISA 25')");
        bd::Sentencia local(
            cadena, QStringLiteral("INSERT INTO Locales (num_proyecto, id_local, planta, "
                                   "local, superficie, wc, w_carga) VALUES ('BENCH', ?, ?, ?, "
                                   "20, '0', ? * 20)"));
        bd::Sentencia circuito(
            cadena,
            QStringLiteral("INSERT INTO DatosSR_Local (num_proyecto, id_local, planta, local, "
                           "n_circuito, denominacion, id_circuito, va, m2_circuito, "
                           "dist_a_colector, n_colector, l_circuito, caudal_max_circuito, "
                           "dp_circuito, litros, tipo_tubo, temp_impulsion, nada, anulado, "
                           "anular_unir) VALUES ('BENCH', ?, ?, ?, ?, ?, ?, 15, 6.5, 5, ?, ?, "
                           "?, ?, ?, 'Tubo ZORV PE-Xc 16mm.', 40, 0, 1, ' ')"));
        int id = 0;
        for (int l = 1; l <= n_locales; ++l) {
            const int planta = (l - 1) / 100;
            local.ejecutar({l, planta, l, 50 + l % 17});
            for (int c = 1; c <= circuitos_por_local; ++c) {
                ++id;
                circuito.ejecutar({l, planta, l, c, QStringLiteral("Local %1").arg(l), id,
                                   1 + (l % 100) / 12, 40 + (id * 37) % 80, 80 + id % 40,
                                   100 + id % 150, 5 + id % 4});
            }
        }
    });
}

// The project's databases in `carpeta`, filled, and the state of the program that opened it.
EstadoAplicacion& abrir_proyecto(const QTemporaryDir& carpeta) {
    preparar_bases_de_datos(carpeta.path());
    EstadoAplicacion& e = estado();
    llenar_proyecto(e.cadena_conexion_datos);
    e.num_proyecto_actual = QStringLiteral("BENCH");
    e.tubo_proyecto = QStringLiteral("Tubo ZORV PE-Xc 16mm.");
    e.temp_impulsion_proyecto = 40;
    e.longitud_rollo = 200;
    return e;
}

void BM_resumen_y_rollos_3000_circuitos(benchmark::State& state) {
    QTemporaryDir carpeta;
    EstadoAplicacion& e = abrir_proyecto(carpeta);

    // The same rows written bare, in a database of their own.
    const QByteArray ruta = (carpeta.path() + QStringLiteral("/bare.db")).toUtf8();
    sqlite3* db = nullptr;
    sqlite3_open(ruta.constData(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE r (a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, s, t, u, v, "
                 "w, x, y, z, aa, ab, ac, ad, ae, af, ag, ah); CREATE INDEX r_ah ON r (ah);"
                 "CREATE TABLE m (a, b, c, d, e); CREATE TABLE o (a, b, c, d, e, f, g, h);"
                 "CREATE TABLE col (a, b, c, d, e, f, g);",
                 nullptr, nullptr, nullptr);
    double programa = 0, bare = 0;
    const int n = n_locales * circuitos_por_local;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        ResultadoResumen r = generar_resumen_y_rollos(e);
        benchmark::DoNotOptimize(r);
        auto t1 = std::chrono::steady_clock::now();
        sqlite3_exec(db, "BEGIN; DELETE FROM r; DELETE FROM m; DELETE FROM o; DELETE FROM col;",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt *sr = nullptr, *sm = nullptr, *so = nullptr, *sc = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO r VALUES (?1, ?2, ?2, ?2, ?2, ?3, ?2, ?3, ?2, ?3, ?3, ?3, "
                           "?3, ?2, ?3, ?3, ?3, ?3, ?3, ?3, ?3, ?3, ?3, ?3, ?3, ?3, ?3, ?2, ?2, "
                           "?3, ?2, ?2, ?1)",
                           -1, &sr, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO m VALUES (?1, ?2, ?1, ?3, ?3)", -1, &sm, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO o VALUES (?1, ?1, ?3, ?3, ?2, ?2, ?2, ?1)", -1, &so,
                           nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO col VALUES (?1, ?2, ?1, ?1, NULL, NULL, ?2)", -1, &sc,
                           nullptr);
        for (int i = 1; i <= n; ++i) {
            for (sqlite3_stmt* s : {sr, sm, so}) {
                sqlite3_bind_int(s, 1, i);
                sqlite3_bind_double(s, 2, 80.5 + i % 40);
                sqlite3_bind_text(s, 3, "Local 1", -1, SQLITE_STATIC);
                sqlite3_step(s);
                sqlite3_reset(s);
            }
        }
        for (int i = 1; i <= n / 10; ++i) {
            sqlite3_bind_int(sc, 1, i);
            sqlite3_bind_double(sc, 2, 65.5);
            sqlite3_step(sc);
            sqlite3_reset(sc);
        }
        for (sqlite3_stmt* s : {sr, sm, so, sc}) sqlite3_finalize(s);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        auto t2 = std::chrono::steady_clock::now();
        programa += std::chrono::duration<double>(t1 - t0).count();
        bare += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = bare > 0 ? programa / bare : 0;
    state.counters["s_programa"] = programa / static_cast<double>(state.iterations());
    state.counters["s_bare"] = bare / static_cast<double>(state.iterations());
    sqlite3_close(db);
    bd::cerrar_conexion(e.cadena_conexion_datos);
    bd::cerrar_conexion(e.cadena_conexion_materiales);
}
BENCHMARK(BM_resumen_y_rollos_3000_circuitos)->Unit(benchmark::kMillisecond)->UseRealTime();

// Whether the summary still stands, as every report button of the results and the budget
// ask before printing: its check of the design as stored. "fraccion" is the check's time
// over the summary's.
void BM_comprobar_resumen_3000_circuitos(benchmark::State& state) {
    QTemporaryDir carpeta;
    EstadoAplicacion& e = abrir_proyecto(carpeta);
    // The summary's time: the best of a few, as its own benchmark is steadier than one run.
    ResultadoResumen r;
    double resumen = 0;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        r = generar_resumen_y_rollos(e);
        const double t =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        resumen = i == 0 ? t : std::min(resumen, t);
    }
    marcar_resumen_generado(e.cadena_conexion_datos, e.num_proyecto_actual,
                            DisenoResumido::suelo_radiante, r.huella);
    double comprobar = 0;
    for (auto _ : state) {
        const auto t1 = std::chrono::steady_clock::now();
        const auto en_pie = resumen_generado(e.cadena_conexion_datos, e.num_proyecto_actual);
        comprobar += std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
        if (!en_pie) state.SkipWithError("the summary does not stand");
        benchmark::DoNotOptimize(en_pie);
    }
    state.counters["fraccion"] = comprobar / static_cast<double>(state.iterations()) / resumen;
    olvidar_valores_de_diseno(e);
    bd::cerrar_conexion(e.cadena_conexion_datos);
    bd::cerrar_conexion(e.cadena_conexion_materiales);
}
BENCHMARK(BM_comprobar_resumen_3000_circuitos)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
