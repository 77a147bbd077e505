#include "budget/medicion_vq.h"

#include <limits>
#include <utility>

#include "data/bd.h"
#include "data/estado.h"
#include "data/resumen_generado.h"
#include "plataforma/numeros.h"

namespace calvidro {

namespace {

const char* const ref_tubo_vq = "581729001236";
const char* const ref_placa_vq = "581704002480";
const char* const ref_superficie_vq = "581729001237";

double a_32_bits(double x, const QString& que) {
    if (!(x >= std::numeric_limits<int32_t>::min() && x <= std::numeric_limits<int32_t>::max()))
        throw bd::ErrorBd(QStringLiteral("Presupuesto"), que,
                          QStringLiteral("La cantidad de %1 es demasiado grande para el "
                                         "presupuesto.")
                              .arg(que));
    return x;
}

}  // namespace

const QString aviso_diseno_vq_incompleto = QStringLiteral(
    "Para presupuestar este proyecto Velquora, complete antes su diseño hasta el "
    "paso final.");

DatosMedicionVq datos_medicion_vq(const EstadoAplicacion& e) {
    DatosMedicionVq d;
    d.n_rollos = e.n_rollos;
    d.longitud_rollo = e.longitud_rollo;
    d.paquetes_placa_vq = e.paquetes_placa_vq;
    d.superficie_locales_vq = e.superficie_locales_vq;
    d.eleccion = datos_medicion(e);
    return d;
}

bool diseno_vq_resumido(const QString& cadena, const QString& num_proyecto) {
    return resumen_generado(cadena, num_proyecto);
}

double superficie_vq_25(double superficie_m2) {
    double x = superficie_m2 / 25;
    if (!(x >= 0.5)) x = 0.5;
    return 25 * redondeo_par(x + 0.5);
}

std::vector<LineaPlan> lineas_tubo_placa_superficie_vq(const DatosMedicionVq& d) {
    return {
        {QString::fromLatin1(ref_tubo_vq),
         a_32_bits(double(d.n_rollos) * double(d.longitud_rollo), QStringLiteral("tubo"))},
        {QString::fromLatin1(ref_placa_vq),
         a_32_bits(double(d.paquetes_placa_vq) * 10, QStringLiteral("placa"))},
        {QString::fromLatin1(ref_superficie_vq),
         a_32_bits(superficie_vq_25(d.superficie_locales_vq), QStringLiteral("superficie"))},
    };
}

std::vector<LineaPlan> plan_velquora(const DatosMedicionVq& d) {
    return lineas_tubo_placa_superficie_vq(d);
}

MedicionVelquora materiales_para_vq(std::vector<LineaPlan> plan) {
    return [plan = std::move(plan)](EscritorLineas& w) {
        for (const LineaPlan& l : plan) w.incluir(l.referencia, l.cantidad, l.total);
        return w.siguiente_pos();
    };
}

}  // namespace calvidro
