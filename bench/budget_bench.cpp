// Printing a long budget: the report table filled from the lines and the catalogue, the
// pages laid out and written to PDF, for a budget of about 100 pages (1,050 lines).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "budget/informe_presupuesto.h"
#include "data/bd.h"
#include "data/esquema.h"
#include "data/estado.h"
#include "reports/maquetacion.h"
#include "reports/pintor.h"

namespace {

using namespace calvidro;

constexpr int n_lineas = 1050;

void BM_presupuesto_100_paginas(benchmark::State& state) {
    QTemporaryDir carpeta;
    preparar_bases_de_datos(carpeta.path());
    const QString datos = estado().cadena_conexion_datos;
    const QString materiales = estado().cadena_conexion_materiales;
    const std::vector<QSqlRecord> articulos =
        bd::filas(materiales, QStringLiteral("SELECT ref_material, material, precio_un, unidad "
                                             "FROM Materiales"));
    bd::en_transaccion(datos, [&] {
        for (int i = 0; i < n_lineas; ++i) {
            const QSqlRecord& a = articulos[static_cast<std::size_t>(i) % articulos.size()];
            const double cantidad = 1 + i % 37;
            bd::ejecutar(datos,
                         QStringLiteral("INSERT INTO Presupuestos (id_presupuesto, num_proyecto, "
                                        "pos, referencia_material, material, cantidad, un_venta, "
                                        "precio_un, total_pvp) VALUES (1, 'BENCH', ?, ?, ?, ?, "
                                        "?, ?, ?)"),
                         {(i + 1) * 10, a.value(0), a.value(1), cantidad, a.value(3), a.value(2),
                          cantidad * a.value(2).toDouble()});
        }
    });
    CabeceraPresupuesto c;
    c.num_proyecto = QStringLiteral("BENCH");
    c.fecha = QStringLiteral("03/02/2026");
    c.validez = QStringLiteral("03/03/2026");
    c.impuesto = QStringLiteral("21");
    c.subtotal = QStringLiteral("123456,78");
    c.nota1 = QStringLiteral("Nota del presupuesto");
    const QString pdf = carpeta.filePath(QStringLiteral("presupuesto.pdf"));
    std::size_t paginas = 0;
    for (auto _ : state) {
        rellenar_temporal_presupuesto(
            datos, materiales, IdiomaCatalogo::espanol,
            {c.num_proyecto, QStringLiteral("Cliente"), c.fecha, QStringLiteral("Proyectista")});
        informes::Informe informe = informe_presupuesto(IdiomaCatalogo::espanol);
        inicializar_presupuesto(informe, IdiomaCatalogo::espanol, c);
        const informes::Documento d = informes::maquetar(informe, leer_temporal_presupuesto(datos));
        paginas = d.paginas.size();
        if (!informes::escribir_pdf(d.paginas, pdf, d.titulo)) {
            state.SkipWithError("no PDF written");
            break;
        }
    }
    state.counters["paginas"] = static_cast<double>(paginas);
    bd::cerrar_conexion(datos);
    bd::cerrar_conexion(materiales);
}
BENCHMARK(BM_presupuesto_100_paginas)->Unit(benchmark::kMillisecond);

}  // namespace
