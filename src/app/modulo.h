#pragma once
// Small procedures that windows of every subsystem call.

#include <QString>

namespace calvidro {

// Turns the first decimal comma of a number text into the point SQL needs.
QString coma_a_punto(const QString& texto);

double multiplicar(double a, double b);

// A clock read as seconds since midnight (it may fall back to 0 at midnight).
class Reloj {
  public:
    virtual ~Reloj() = default;
    virtual double segundos() = 0;
    // Lets the waiting thread rest a moment between readings.
    virtual void descansar() {}
};

// Monotonic clock, so a change of the wall clock never stretches a pause.
Reloj& reloj_monotono();

// Blocks for the given number of seconds; windows are not repainted meanwhile.
void esperar(double segundos, Reloj& reloj = reloj_monotono());

}  // namespace calvidro
