// Designing every room of a project: the arithmetic alone, and the arithmetic with the
// database writer, over a project of 1,000 rooms. "s_por_local" is the time per room.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <vector>

#include "data/bd.h"
#include "data/esquema.h"
#include "data/estado.h"
#include "floor_design/circuitos_bd.h"
#include "floor_design/motor_circuitos.h"

namespace {

using namespace calvidro;

constexpr int n_locales = 1000;

// A plausible dwelling block: living rooms, bedrooms and bathrooms of varied size and load.
std::vector<LocalDiseno> locales_de_proyecto() {
    std::vector<LocalDiseno> r;
    r.reserve(n_locales);
    for (int i = 0; i < n_locales; ++i) {
        LocalDiseno l;
        l.num_proyecto = QStringLiteral("BENCH");
        l.id_local = i + 1;
        l.planta = i / 10;
        l.local = i % 10 + 1;
        l.denominacion = QStringLiteral("Local %1").arg(i + 1);
        l.bano = i % 5 == 0;
        l.temp_interior_c = l.bano ? 24 : 20;
        l.superficie_m2 = 6 + (i % 23) * 1.7;
        l.sup_muebles_m2 = l.superficie_m2 * 0.1;
        l.r_pavimento_m2kw = (i % 7) * 0.02;
        l.w_total_w = l.superficie_m2 * (45 + (i % 11) * 5);
        l.tsmax_c = l.bano ? 33 : 29;
        r.push_back(l);
    }
    return r;
}

ProyectoDiseno proyecto_bench() {
    ProyectoDiseno p;
    p.tubo = QStringLiteral("Tubo ZORV PE-Xc 16mm.");
    p.placa = QStringLiteral("ZORV PLACA LISA 25");
    p.r_placa_m2kw = 0.7;
    p.temp_impulsion_c = 45;
    p.limites = {120, 100, 250};
    return p;
}

void por_local(benchmark::State& state) {
    state.counters["s_por_local"] = benchmark::Counter(
        n_locales, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_disenar_1000_locales(benchmark::State& state) {
    const std::vector<LocalDiseno> locales = locales_de_proyecto();
    const ProyectoDiseno p = proyecto_bench();
    for (auto _ : state) {
        for (const LocalDiseno& l : locales) {
            Calculo<DisenoLocal> d = disenar_local(l, p, encargo_propuesta(l.local % 12));
            benchmark::DoNotOptimize(d);
        }
    }
    por_local(state);
}
BENCHMARK(BM_disenar_1000_locales)->Unit(benchmark::kMillisecond);

void BM_disenar_y_guardar_1000_locales(benchmark::State& state) {
    QTemporaryDir carpeta;
    preparar_bases_de_datos(carpeta.path());
    const QString cadena = estado().cadena_conexion_datos;
    // Circuits are stored only under a project that exists.
    bd::ejecutar(cadena,
                 QStringLiteral("INSERT INTO DatosProyecto (num_proyecto) VALUES ('BENCH')"));
    const std::vector<LocalDiseno> locales = locales_de_proyecto();
    // ... and for rooms stored in it.
    bd::en_transaccion(cadena, [&] {
        for (const LocalDiseno& l : locales)
            bd::ejecutar(cadena,
                         QStringLiteral("INSERT INTO Locales (num_proyecto, id_local, planta, "
                                        "local, denominacion) VALUES (?, ?, ?, ?, ?)"),
                         {l.num_proyecto, l.id_local, l.planta, l.local, l.denominacion});
    });
    const Calculo<ProyectoDiseno> p = leer_proyecto_diseno(
        cadena, QStringLiteral("Tubo ZORV PE-Xc 16mm."), QStringLiteral("ZORV PLACA LISA 25"), 45);
    if (!p) {
        state.SkipWithError("no se pudo leer el proyecto");
        return;
    }
    for (auto _ : state) {
        for (const LocalDiseno& l : locales) {
            benchmark::DoNotOptimize(
                disenar_y_guardar_local(cadena, l, *p, encargo_propuesta(l.local % 12)));
        }
    }
    por_local(state);
    bd::cerrar_conexion(cadena);
}
BENCHMARK(BM_disenar_y_guardar_1000_locales)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
