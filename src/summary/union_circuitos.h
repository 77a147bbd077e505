#pragma once
// Unions of short circuits: the block letters, the rule that gives a block's united length,
// flow and pressure drop (the same for the check and for the merge of the summary), and
// the check of a project's blocks before the user moves on.

#include <QSqlRecord>
#include <QString>
#include <optional>
#include <vector>

#include "plataforma/dialogos.h"

namespace calvidro {

// Blocks 1 to 44: "A" … "Z", "AA" … "AR".
inline constexpr int max_bloques_union = 44;

// The letter of block 1 … 44; empty for any other number.
QString letra_bloque(int bloque);
// The block of a letter (blanks around it and letter case ignored); 0 when it is none.
int numero_bloque(const QString& letra);

// A typed block: the letter trimmed and upper-cased, the empty text for no block, nothing
// when it is no letter of a block.
std::optional<QString> leer_bloque(const QString& texto);
// A typed collector number: a whole number from 0 on; nothing otherwise.
std::optional<int> leer_colector(const QString& texto);
QString mensaje_bloque_no_valido();
QString mensaje_colector_no_valido();

// Number of blocks of a set of letters: the highest block among them by its place in the
// sequence; letters of no block are left out.
int contar_bloques(const std::vector<QString>& letras);

// The blocks a set of letters names, each once, in letter order: the only blocks the check
// and the merge take, since a letter no counted circuit carries is no block.
std::vector<int> bloques_de(const std::vector<QString>& letras);

// One circuit of a block, the blocks ordered by distance to the collector.
struct CircuitoUnion {
    double l_circuito_m = 0;
    double dist_a_colector_m = 0;
    double w_max_w = 0;
};

struct ResultadoUnion {
    int longitud_m = 0;    // the first circuit keeps its runs to the collector
    long long w = 0;       // W
    double caudal_lh = 0;  // whole l/h at an 8 K drop
    double dp_mbar = 0;    // one decimal, never negative
};

// The united circuit of a block; the first circuit is the nearest to the collector.
// Pipes other than the two 20 mm ones count as 16 mm.
ResultadoUnion regla_union(const std::vector<CircuitoUnion>& circuitos, const QString& tubo);

// Water content of a united length, one decimal; 0 for a pipe of unknown content.
double litros_union(int longitud_m, const QString& tubo);

// Why a block cannot be united: the message box to show.
struct RechazoUnion {
    QString texto;
    QString titulo;
    Icono icono = Icono::ninguno;
};

// The circuits that are laid, as an SQL condition over a row of the project's circuits or
// of the summary's copy: the ones the unions, the rolls and the totals count.
QString condicion_circuito_contado();

// Where a block's circuits are read: the project's circuits, or the summary's copy of them.
// Read alike: an annulled circuit belongs to no block, whatever letter it still carries.
enum class TablaCircuitos { proyecto, resumen };

// The block letters the project's counted circuits carry, each once. Throws bd::ErrorBd.
std::vector<QString> letras_bloques(const QString& cadena, TablaCircuitos tabla,
                                    const QString& num_proyecto);
// The counted circuits of one block, in the order the union takes them: nearest to the
// collector first and, at equal distance, by circuit key, so that the check and the merge
// of a block give the same numbers. Throws bd::ErrorBd.
std::vector<QSqlRecord> circuitos_bloque(const QString& cadena, TablaCircuitos tabla,
                                         const QString& num_proyecto, const QString& letra);

// Checks the block with that letter among the project's counted circuits: at least two
// circuits, one floor, one collector, within the maximum length of the pipe and the maximum
// pressure drop of the defaults. Nothing when it passes. Reads only; throws bd::ErrorBd.
std::optional<RechazoUnion> comprobar_union(const QString& cadena, const QString& num_proyecto,
                                            const QString& tubo, const QString& letra);

struct ComprobacionUniones {
    int n_bloques = 0;                    // blocks counted from the letters
    std::optional<RechazoUnion> rechazo;  // the first block that failed, if any
};

// Counts the project's blocks and checks those its circuits carry from "A" on, up to the
// first that fails.
// Throws bd::ErrorBd.
ComprobacionUniones comprobar_uniones(const QString& cadena, const QString& num_proyecto,
                                      const QString& tubo);

}  // namespace calvidro
