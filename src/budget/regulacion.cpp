#include "budget/regulacion.h"

#include <array>
#include <limits>

#include "data/bd.h"
#include "plataforma/numeros.h"

namespace calvidro {

const QString pregunta_termostatos_ambiente =
    QStringLiteral("Introduce el número de termostatos ambiente a incluir en el presupuesto");
const QString pregunta_termostatos_senvaro =
    QStringLiteral("Introduce el número de termostatos a incluir en el presupuesto");
const QString titulo_pregunta_termostatos = QStringLiteral("Presupuesto");
const QString kCampoTermostatos = QStringLiteral("Número de termostatos");
// One a room or a zone: a count a project meets, well inside what a budget line holds.
const Rango kRangoTermostatos{1, 999};

namespace {

enum class Cantidad { uno, n, n_menos_1, doble };

struct ReglaArticulo {
    ArticuloRegulacion articulo;
    const char* referencia;  // nullptr: by collector type
    Cantidad cantidad;
};

using A = ArticuloRegulacion;
constexpr std::array<ReglaArticulo, 13> reglas{{
    {A::moduloSNmaster, "581729003521", Cantidad::uno},
    {A::moduloSNextension, "581729003522", Cantidad::n_menos_1},
    {A::moduloSNinternet, "581729003524", Cantidad::uno},
    {A::ttosSN, "581729003523", Cantidad::n},
    {A::gimc, "581729002518", Cantidad::n},
    {A::vesfera, nullptr, Cantidad::n},
    {A::vzona, "736640071530", Cantidad::doble},
    {A::actuador_final_carrera, "736640078264", Cantidad::doble},
    {A::nx5, "581729002684", Cantidad::n},
    {A::actuador_1w_230, "581729002530", Cantidad::n},
    {A::actuador_1w_24, "581729002531", Cantidad::n},
    {A::ttos, "736640001407", Cantidad::n},
    {A::cronos, "736640001429", Cantidad::n},
}};

struct Valvulas {
    const char* tipo_colector;
    const char* referencia;
};
constexpr std::array<Valvulas, 3> valvulas{{
    {"PLASTICO", "736640203326"},
    {"ACERO", "581729003470"},
    {"QMR-DX", "581763000640"},
}};

const char* referencia_valvulas(const QString& tipo_colector) {
    for (const Valvulas& v : valvulas)
        if (tipo_colector == QLatin1String(v.tipo_colector)) return v.referencia;
    return nullptr;
}

}  // namespace

std::optional<LineaPlan> linea_regulacion(ArticuloRegulacion articulo, double n,
                                          const QString& tipo_colector) {
    for (const ReglaArticulo& r : reglas) {
        if (r.articulo != articulo) continue;
        const char* referencia = r.referencia ? r.referencia : referencia_valvulas(tipo_colector);
        if (!referencia) return std::nullopt;
        double cantidad = n;
        switch (r.cantidad) {
            case Cantidad::uno:
                cantidad = 1;
                break;
            case Cantidad::n:
                break;
            case Cantidad::n_menos_1:
                cantidad = n - 1;
                break;
            case Cantidad::doble:
                cantidad = 2 * n;
                break;
        }
        return LineaPlan{QString::fromLatin1(referencia), cantidad};
    }
    return std::nullopt;
}

CuentaRegulacion contar_regulacion(const std::vector<Colector>& colectores,
                                   const QString& tipo_colector) {
    // Both collector rules price a collector of one outlet (steel the collector of two).
    const bool con_una_salida =
        tipo_colector == QLatin1String("PLASTICO") || tipo_colector == QLatin1String("ACERO");
    const int64_t minimo = con_una_salida ? 1 : 2;
    int64_t cuantos = 0;
    int64_t salidas = 0;
    for (const Colector& c : colectores) {
        if (!c.n_salidas) continue;
        if (*c.n_salidas >= minimo && *c.n_salidas < 15) ++cuantos;
        salidas += *c.n_salidas;
    }
    if (salidas < std::numeric_limits<int32_t>::min() ||
        salidas > std::numeric_limits<int32_t>::max())
        throw bd::ErrorBd(QStringLiteral("Presupuesto"), QString::number(salidas),
                          QStringLiteral("El número de salidas de los colectores es demasiado "
                                         "grande para el presupuesto."));
    return {static_cast<int32_t>(cuantos), static_cast<int32_t>(salidas)};
}

int32_t preguntar_termostatos(Avisos& avisos, const QString& pregunta) {
    for (;;) {
        const auto respuesta =
            avisos.entrada(pregunta, titulo_pregunta_termostatos, QStringLiteral("1"));
        if (!respuesta) throw PreguntaCancelada{};
        const double x =
            leer_numero_es(*respuesta).value_or(std::numeric_limits<double>::quiet_NaN());
        const double entero = redondeo_par(x);
        if (x >= kRangoTermostatos.minimo && entero <= kRangoTermostatos.maximo)
            return static_cast<int32_t>(entero);
        avisos.advertencia(fuera_de_rango(kCampoTermostatos, x, kRangoTermostatos),
                           titulo_pregunta_termostatos);
    }
}

std::vector<LineaPlan> plan_regulacion(const std::vector<Colector>& colectores,
                                       const QString& tipo_colector, int tipo_regulacion,
                                       Avisos& avisos) {
    std::vector<LineaPlan> r;
    if (tipo_regulacion < 0 || tipo_regulacion > 3) return r;
    const CuentaRegulacion cuenta = contar_regulacion(colectores, tipo_colector);
    const double c = cuenta.colectores;
    const auto linea = [&](ArticuloRegulacion a, double n) {
        if (auto l = linea_regulacion(a, n, tipo_colector)) r.push_back(*l);
    };
    switch (tipo_regulacion) {
        case 0:
            if (c != 0) linea(A::vesfera, c);
            break;
        case 1:
            if (c != 0) linea(A::vesfera, c);
            linea(A::ttos, preguntar_termostatos(avisos, pregunta_termostatos_ambiente));
            linea(A::actuador_1w_230, cuenta.salidas);
            if (c != 0) linea(A::nx5, c);
            break;
        case 2:
            if (c == 1) {
                linea(A::vesfera, 1);
                linea(A::cronos, 1);
            } else if (c >= 2) {
                linea(A::cronos, c);
                linea(A::vzona, c / 2);
                linea(A::actuador_final_carrera, c / 2);
            }
            break;
        case 3:
            if (c != 0) linea(A::vesfera, c);
            linea(A::actuador_1w_230, cuenta.salidas);
            if (c != 0) {
                linea(A::ttosSN, preguntar_termostatos(avisos, pregunta_termostatos_senvaro));
                linea(A::moduloSNmaster, c);
                linea(A::moduloSNextension, c);
                linea(A::moduloSNinternet, c);
            }
            break;
    }
    return r;
}

void incluir_regulacion(EscritorLineas& w, int32_t pos, const std::vector<LineaPlan>& plan) {
    w.situar(pos);
    incluir_lineas(w, plan);
}

}  // namespace calvidro
