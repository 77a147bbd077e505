/*
 * Plans the material lines of a thin-system budget and hands them over as a function that writes
 * them later. The state is first copied into DatosMedicionVq; plan_velquora then joins the pipe,
 * board, area, collector, box, fitting and accessory lines in one vector, and materiales_para_vq
 * wraps that vector for the writer. Separate checks tell whether the project's thin design may be
 * priced, and why not.
 */
#include "budget/medicion_vq.h"

#include <utility>

#include "data/bd.h"
#include "data/estado.h"
#include "data/hecho_con/diseno_vq.h"
#include "data/hecho_con/resumen.h"
#include "plataforma/numeros.h"
#include "thin_floor/disenovq.h"
#include "thin_floor/resultadosvq.h"

namespace calvidro {

namespace {

const char* const ref_tubo_vq = "581729001236";
const char* const ref_placa_vq = "581704002480";
const char* const ref_superficie_vq = "581729001237";
const char* const ref_terminal_vq = "581729002263";

QString ref(const char* r) {
    return QString::fromLatin1(r);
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
    return resumen_generado(cadena, num_proyecto) == DisenoResumido::velquora;
}

QString aviso_diseno_vq_no_resumido(const QString& cadena, const QString& num_proyecto) {
    // A stored thin design found to have changed gets the more exact message; without stored rows,
    // or with no change found, the text falls back to the incomplete-design one.
    if (filas_vq_de(cadena, num_proyecto))
        if (const QString c = diseno_vq_cambiado(cadena, num_proyecto); !c.isEmpty())
            return c + QStringLiteral("\n\nNo se calcula el presupuesto: vuelva a los resultados "
                                      "del diseño Velquora, que muestran el diseño guardado, y "
                                      "complételo hasta el paso final.");
    return aviso_diseno_vq_incompleto;
}

void comprobar_diseno_vq_resumido(const QString& cadena, const QString& num_proyecto) {
    if (diseno_vq_resumido(cadena, num_proyecto)) return;
    throw bd::ErrorBd(QStringLiteral("Presupuesto"), num_proyecto,
                      aviso_diseno_vq_no_resumido(cadena, num_proyecto));
}

double superficie_vq_25(double superficie_m2) {
    double x = superficie_m2 / 25;
    // Written as a negated comparison so that NaN also falls to the minimum, as zero and negative
    // areas do.
    if (!(x >= 0.5)) x = 0.5;
    // 60 m² gives 2.4 + 0.5 = 2.9, so 3 units or 75; 50 m² gives 2.5, which goes to the even 2, so
    // 50; 75 m² gives 3.5, which goes to 4, so 100.
    return 25 * redondeo_par(x + 0.5);
}

std::vector<LineaPlan> lineas_tubo_placa_superficie_vq(const DatosMedicionVq& d) {
    // One factor of each product is widened to double first, so it cannot overflow an int32_t
    // before cantidad_32_bits sees it. 3 rolls of 200 m give 600, and 7 packs give 70.
    return {
        {ref(ref_tubo_vq), double(cantidad_32_bits(double(d.n_rollos) * d.longitud_rollo, "tubo")),
         TotalLinea::redondeado, tipo_tubo_vq, QStringLiteral("M")},
        {ref(ref_placa_vq), double(cantidad_32_bits(double(d.paquetes_placa_vq) * 10, "placa"))},
        {ref(ref_superficie_vq),
         double(cantidad_32_bits(superficie_vq_25(d.superficie_locales_vq), "superficie"))},
    };
}

const JuegoCajas& cajas_vq() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const JuegoCajas j{
        {{1, 2, 3, 4}, ref("581729002605"), {}},
        {{5, 6, 7, 8}, ref("581729002606"), {}},
        {{9, 10, 11, 12}, ref("581729002607"), {}},
        {{13, 14}, ref("581729002608"), ref("581729003117")},
    };
    return j;
}

const JuegoCajas& juego_cajas_vq(const QString& tipo_colector) {
    return tipo_colector == QLatin1String("ACERO") || tipo_colector == QLatin1String("PLASTICO")
               ? cajas_tipo_elegido()
               : cajas_vq();
}

LineasColectores lineas_colectores_vq(const QString& tipo_colector,
                                      const std::vector<Colector>& colectores, Avisos& avisos) {
    // The thin system names the modules in its warning for plastic collectors too.
    if (tipo_colector == QLatin1String("ACERO"))
        return lineas_colectores_acero(colectores, avisos, aviso_colector_acero);
    if (tipo_colector == QLatin1String("PLASTICO"))
        return lineas_colectores_plastico(colectores, avisos, aviso_colector_acero);
    // With no outlets counted, plan_velquora still adds its fittings line, at quantity zero.
    return {};
}

LineaPlan linea_terminales_vq(int32_t total_salidas) {
    return {ref(ref_terminal_vq),
            double(cantidad_32_bits(2 * double(total_salidas), "terminales"))};
}

std::vector<LineaPlan> plan_velquora(const DatosMedicionVq& d,
                                     const std::vector<Colector>& colectores, Avisos& avisos) {
    std::vector<LineaPlan> r = lineas_tubo_placa_superficie_vq(d);
    const auto anadir = [&r](const std::vector<LineaPlan>& ls) {
        r.insert(r.end(), ls.begin(), ls.end());
    };
    // Must come before the fittings, which need total_salidas from it; the collector warnings also
    // enter avisos here.
    const LineasColectores c = lineas_colectores_vq(d.eleccion.tipo_colector, colectores, avisos);
    anadir(c.lineas);
    anadir(lineas_cajas(colectores, juego_cajas_vq(d.eleccion.tipo_colector)));
    r.push_back(linea_terminales_vq(c.total_salidas));
    anadir(lineas_accesorios(d.eleccion));
    return r;
}

MedicionVelquora materiales_para_vq(std::vector<LineaPlan> plan) {
    // The closure owns the plan by move, so it can run after the caller's vector is gone.
    return [plan = std::move(plan)](EscritorLineas& w) {
        w.situar(10);
        incluir_lineas(w, plan);
        return w.siguiente_pos();
    };
}

}  // namespace calvidro
