#include "summary/cantidades_resumen.h"

#include <array>
#include <cmath>
#include <limits>

#include "data/bd.h"
#include "loads/ampliado.h"
#include "loads/manual.h"
#include "loads/tabulado.h"
#include "loads/temporal.h"
#include "plataforma/numeros.h"

namespace calvidro {

namespace {

struct Paquete {
    const char* placa;
    double m2;
    bool nopas;
};

constexpr std::array<Paquete, 10> paquetes{{
    {"ZORV PLACA LISA 26", 20, false},
    {"ZORV PLACA LISA 25", 17, false},
    {"ZORV PLACA LISA 30 ROLLO", 10, false},
    {"ZORV PLACA LISA 30", 15, false},
    {"ZORV PLACA LISA 44", 10, false},
    {"ZORV PLACA NOPAS 13 DUNVEL", 15.68, true},
    {"ZORV PLACA NOPAS 27 DUNVEL", 10.08, true},
    {"ZORV PLACA NOPAS 44 DUNVEL", 6.72, true},
    {"ZORV PLACA NOPAS 27 TRESKA", 15.36, true},
    {"ZORV PLACA NOPAS 45 TRESKA", 10.56, true},
}};

const Paquete* buscar(const QString& placa) {
    for (const Paquete& p : paquetes)
        if (placa == QString::fromUtf8(p.placa)) return &p;
    return nullptr;
}

// Whole number of x, halves to even, kept within 32 bits.
int32_t entero(double x) {
    const double r = redondeo_par(x);
    if (!(r < double(std::numeric_limits<int32_t>::max())))
        return std::numeric_limits<int32_t>::max();
    if (r < double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

}  // namespace

std::optional<double> paquete_de_placa(const QString& placa) {
    const Paquete* p = buscar(placa);
    if (!p) return std::nullopt;
    return p->m2;
}

double superficie_placa_de(const QString& placa, double superficie_calefactada) {
    const Paquete* p = buscar(placa);
    if (!p) return superficie_calefactada;
    const double area =
        p->nopas ? superficie_calefactada + superficie_calefactada * 0.07 : superficie_calefactada;
    double n = redondeo_par(area / p->m2 + 0.5);
    if (n == 0) n = 1;
    return redondeo_par(n * p->m2, 2);
}

int32_t cantidad_grapas_de(int32_t n_rollos, int32_t longitud_rollo, int32_t paso) {
    const double f = 2.7 - 0.02 * paso;
    const double g = n_rollos * (longitud_rollo * f) / 1000;
    return entero(redondeo_par(g + 0.5) * 1000);
}

int32_t cantidad_superficie_25_de(double superficie_calefactada) {
    return entero(redondeo_par(superficie_calefactada / 25 + 0.5) * 25);
}

std::vector<std::optional<double>> cargas_m2_de_locales(const QString& cadena,
                                                        const QString& num_proyecto,
                                                        const std::vector<LocalResumido>& locales) {
    const std::optional<MetodoCalculo> metodo = metodo_de_proyecto(cadena, num_proyecto);
    std::optional<double> tabulada;
    if (metodo == MetodoCalculo::tabulado)
        if (const std::optional<int> w = w_de_ciudad(cadena, ciudad_guardada(cadena, num_proyecto)))
            tabulada = calculo_w(*w, respuestas_guardadas(cadena, num_proyecto), 0).wm2;
    std::vector<std::optional<double>> r;
    r.reserve(locales.size());
    for (const LocalResumido& l : locales) {
        std::optional<double> q;
        if (metodo == MetodoCalculo::tabulado) {
            q = tabulada;
        } else if (metodo == MetodoCalculo::ampliado) {
            if (l.w_carga && l.sup_suelo_m2 && *l.sup_suelo_m2 > 0)
                q = carga_m2_ampliada(*l.w_carga, *l.sup_suelo_m2);
        } else if (l.w_carga && l.superficie_m2 - l.sup_muebles_m2 > 0) {
            q = carga_manual(*l.w_carga, l.superficie_m2, l.sup_muebles_m2).wm2;
        }
        r.push_back(q);
    }
    return r;
}

int32_t paso_mas_desfavorable(const QString& cadena, const QString& num_proyecto,
                              const std::vector<LocalResumido>& locales) {
    // The first room, no bathroom, at the greatest load per m².
    const std::vector<std::optional<double>> wm2 =
        cargas_m2_de_locales(cadena, num_proyecto, locales);
    std::optional<size_t> peor;
    for (size_t i = 0; i < locales.size(); ++i)
        if (!locales[i].bano && wm2[i] && (!peor || *wm2[i] > *wm2[*peor])) peor = i;
    if (!peor) return 10;
    const auto paso =
        bd::numero(bd::valor(cadena,
                             QStringLiteral("select va from DatosSR_Local where id_local = ? "
                                            "order by n_circuito, id_circuito limit 1"),
                             {locales[*peor].id_local}));
    return paso ? entero(*paso) : 10;
}

CantidadesResumen calcular_cantidades_resumen(const QString& cadena, const QString& num_proyecto,
                                              int32_t n_rollos) {
    CantidadesResumen c;
    // One read of the project and its rooms as stored, as the summary's fingerprint covers
    // them.
    bd::en_transaccion(cadena, [&] {
        const auto proyecto = bd::primera_fila(
            cadena,
            QStringLiteral(
                "select tipo_rollo_tubo, tipo_placa from DatosProyecto where num_proyecto = ?"),
            {num_proyecto});
        const auto rollo = proyecto ? bd::numero(proyecto->value(0)) : std::nullopt;
        c.longitud_rollo = rollo ? entero(*rollo) : 0;
        const QString placa = proyecto ? proyecto->value(1).toString() : QString();

        const std::vector<LocalResumido> locales = leer_locales_resumidos(cadena, num_proyecto);
        for (const LocalResumido& l : locales) c.superficie_calefactada += l.superficie_m2;
        c.superficie_placa = superficie_placa_de(placa, c.superficie_calefactada);
        c.cantidad_grapas = cantidad_grapas_de(
            n_rollos, c.longitud_rollo, paso_mas_desfavorable(cadena, num_proyecto, locales));
        c.cantidad_superficie_25 = cantidad_superficie_25_de(c.superficie_calefactada);
    });
    return c;
}

}  // namespace calvidro
