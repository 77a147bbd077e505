#pragma once
// Replacing the collector boxes of a budget by the next larger size, the box a collector
// needs together with a compact mixing group: the box lines are found by their size mark
// and removed, and one line per collector size class is appended after the last line.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace calvidro {

// Size marks of the box articles, in the order they are handled.
extern const QStringList kMarcasCajas;  // "550", "750", "950", "1150"

// For each size mark, the project's first line by position whose article text carries
// it, that line alone. One transaction. Returns how many lines went. Throws bd::ErrorBd.
int buscar_cajas_y_eliminar(const QString& cadena_datos, const QString& num_proyecto);

// Box articles of the three collector size classes (2–5, 6–9, 10–14 outlets).
struct ClaseCajas {
    int minimo_salidas;
    int maximo_salidas;
    const char* referencia;
};
extern const ClaseCajas kCajasGimc[3];

struct ResultadoCajas {
    int32_t id_presupuesto = 0;
    int32_t ultima_pos = 0;  // the position after the appended lines
    int lineas = 0;
    QStringList ausentes;  // box articles the catalogue lacks
};

// One box line per size class with collectors (counted in Temporal_Colectores over their
// collector number), its quantity the count, its total the plain product. The lines start
// 10 after the project's highest position and carry the budget id of that last line (10
// and a new id without lines). One transaction. Throws bd::ErrorBd.
ResultadoCajas incluir_cajas_gimc_mas_colector(const QString& cadena_datos,
                                               const QString& cadena_materiales,
                                               const QString& num_proyecto);

}  // namespace calvidro
