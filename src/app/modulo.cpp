#include "app/modulo.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace calvidro {

QString coma_a_punto(const QString& texto) {
    const qsizetype p = texto.indexOf(QLatin1Char(','));
    if (p < 0) return texto;
    QString r = texto;
    r[p] = QLatin1Char('.');
    return r;
}

double multiplicar(double a, double b) {
    return a * b;
}

namespace {
class RelojMonotono final : public Reloj {
  public:
    double segundos() override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
    void descansar() override { std::this_thread::sleep_for(std::chrono::microseconds(500)); }
};
}  // namespace

Reloj& reloj_monotono() {
    static RelojMonotono r;
    return r;
}

void esperar(double segundos, Reloj& reloj) {
    if (std::isnan(segundos)) return;  // no time would ever be greater: never block for it
    constexpr double dia = 86400.0;
    const double inicio = reloj.segundos();
    for (;;) {
        double transcurrido = reloj.segundos() - inicio;
        if (transcurrido < 0) transcurrido += dia;  // the reading passed midnight
        if (transcurrido > segundos) return;
        reloj.descansar();
    }
}

}  // namespace calvidro
