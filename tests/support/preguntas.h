#pragma once
// Every Yes/No question the program asks, and the answer Enter gives to it. Enter answers
// the way that changes nothing: No wherever Sí deletes, annuls, restores, discards,
// writes over or multiplies what the user cannot simply take back. The scripted dialogs
// check each question a test meets against this table; a test of the sources checks that
// every question asked in src/ has its row.

#include <QString>
#include <vector>

namespace calvidro::prueba {

struct PreguntaPrograma {
    const char* archivo;           // under src/, where the question is asked
    const char* patron;            // the whole text, a regular expression
    bool enter_si;                 // Enter answers Sí
    bool con_la_anterior = false;  // another text of the call of the row before
};

const std::vector<PreguntaPrograma>& preguntas_programa();

// The rows whose pattern matches the whole text; empty for a question not in the table.
std::vector<const PreguntaPrograma*> filas_de_pregunta(const QString& texto);

}  // namespace calvidro::prueba
