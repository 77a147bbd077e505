#pragma once
// Leaving the room-by-room design: every room shown, the design choices stored for the
// steps after it, and the choice between the union of circuits and the roll step.

#include <QString>

namespace calvidro {

// True when every room of Temporal (id_local > 0) carries the visited mark "1".
bool todos_los_locales_recorridos(const QString& cadena);

// Writes the pipe, the project's stored board and the supply temperature into every row
// of Temporal (only when it holds a room row) and the temperature into the project
// record when it stores none, in one transaction: a failure leaves both tables as they were. A
// failing database throws bd::ErrorBd.
void guardar_tubo_impulsion_en_temporal(const QString& cadena, const QString& num_proyecto,
                                        const QString& tubo, int temp_impulsion_c);

enum class PasoTrasDiseno {
    preguntar_union,  // no circuit of the project carries any union value: ask first
    union_circuitos,  // a union value (a letter, or one emptied since) is stored
};

PasoTrasDiseno paso_tras_diseno(const QString& cadena, const QString& num_proyecto);

}  // namespace calvidro
