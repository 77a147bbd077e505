#include "floor_design/motor_circuitos.h"

#include <algorithm>
#include <cmath>

#include "floor_design/emision.h"
#include "floor_design/hidraulica.h"
#include "plataforma/numeros.h"

namespace calvidro {

namespace {

// Circuit counts are stored as 16-bit numbers.
constexpr double max_circuitos = 32767;
constexpr int circuitos_por_colector = 12;
constexpr double salto_emision_k = 5;  // the emission and the demanded flow keep 5 K
constexpr double w_por_lh_k = 1.163;   // W·h per litre and kelvin

// Pitches carry their decimal value: 16.6 + 8.3 is 24.9, not the double just above it.
double sumar_paso(double paso_cm, double salto_cm) {
    return redondeo_par(paso_cm + salto_cm, 3);
}

bool finito(double x) {
    return std::isfinite(x);
}

// A distance that is not a number becomes negative, which the design refuses.
int metros_enteros(double m) {
    if (!finito(m) || std::fabs(m) > max_circuitos) return -1;
    return static_cast<int>(redondeo_par(m));
}

// Zero without a sign, so that a rounded -0.3 W shows as 0.
double sin_cero_negativo(double x) {
    return x == 0 ? 0.0 : x;
}

struct PasoYPotencia {
    double paso_cm;
    double potencia_w;
};

Calculo<PasoYPotencia> elegir_paso(const LocalDiseno& local, const ProyectoDiseno& proyecto,
                                   const Encargo& encargo, double area_m2) {
    const bool tubo_20 = es_tubo_20mm(proyecto.tubo);
    auto emision = [&](double paso_cm) {
        return potencia_emitida_w(area_m2, local.r_pavimento_m2kw, paso_cm, tubo_20,
                                  proyecto.temp_impulsion_c, local.temp_interior_c);
    };
    auto una_vez = [&](double paso_cm) -> Calculo<PasoYPotencia> {
        const Calculo<double> p = emision(paso_cm);
        if (!p) return p.fallo();
        return PasoYPotencia{paso_cm, *p};
    };

    if (encargo.paso_fijo_cm) return una_vez(*encargo.paso_fijo_cm);
    const BusquedaPaso& b = encargo.busqueda;
    if (local.bano || b.pasadas <= 0 || b.salto_cm <= 0) return una_vez(b.inicio_cm);

    // The widest pitch whose emission still exceeds the load; equal counts as short.
    double paso = b.inicio_cm;
    double potencia = 0;
    for (int pasada = 0; pasada < b.pasadas; ++pasada) {
        const Calculo<double> p = emision(paso);
        if (!p) return p.fallo();
        potencia = *p;
        if (potencia > local.w_total_w) {
            paso = sumar_paso(paso, b.salto_cm);
            continue;
        }
        if (pasada == 0) return PasoYPotencia{paso, potencia};
        return una_vez(sumar_paso(paso, -b.salto_cm));
    }
    // Every pitch tried was enough: back to the last one, whose emission is in hand.
    return PasoYPotencia{sumar_paso(paso, -b.salto_cm), potencia};
}

Calculo<int> contar_circuitos(const Encargo& encargo, double area_m2, double k, double lmax_m) {
    const double d = encargo.dist_colector_m;
    const double libre_m = lmax_m - 2 * d;
    if (!(libre_m > 0)) return FalloDiseno::distancia_excesiva;

    double n = 0;
    if (encargo.recuento == ReglaRecuento::minimo_tecleado) {
        if (encargo.n_circuitos < 1) return FalloDiseno::circuitos_nulos;
        n = encargo.n_circuitos;
        while (2 * d + k * (area_m2 / n) > lmax_m) {
            if (++n > max_circuitos) return FalloDiseno::demasiados_circuitos;
        }
    } else {
        const double n_prima = area_m2 / (libre_m / k);
        if (!finito(n_prima) || n_prima > max_circuitos) return FalloDiseno::demasiados_circuitos;
        n = redondear_circuitos(n_prima);
        if (encargo.recuento == ReglaRecuento::al_menos_actual)
            n = std::max(n, static_cast<double>(encargo.n_circuitos));
    }
    if (n > max_circuitos) return FalloDiseno::demasiados_circuitos;
    return static_cast<int>(n);
}

}  // namespace

Encargo encargo_propuesta(double d_a_colector_m) {
    Encargo e;
    e.busqueda = BusquedaPaso{10, 5, 5};
    e.dist_colector_m = metros_enteros(d_a_colector_m);
    e.recuento = ReglaRecuento::por_longitud;
    e.longitud_con_area_redondeada = true;
    return e;
}

Encargo encargo_recalculo(double paso_nuevo_cm, int n_circuitos_actual, int n_circuitos_nuevo,
                          double dist_colector_m, int n_colector, double salto_termico_k) {
    Encargo e;
    e.paso_fijo_cm = paso_nuevo_cm;
    e.dist_colector_m = metros_enteros(dist_colector_m);
    if (n_circuitos_nuevo != n_circuitos_actual) {
        e.recuento = ReglaRecuento::minimo_tecleado;
        e.n_circuitos = n_circuitos_nuevo;
    } else {
        e.recuento = ReglaRecuento::al_menos_actual;
        e.n_circuitos = n_circuitos_actual;
    }
    e.n_colector = n_colector;
    e.salto_termico_k = salto_termico_k;
    return e;
}

BusquedaPaso busqueda_de_placa(const QString& placa) {
    auto es = [&](std::initializer_list<const char*> nombres) {
        for (const char* n : nombres)
            if (placa == QString::fromUtf8(n)) return true;
        return false;
    };
    if (es({"ZORV KUV 26"})) return {8.3, 8.3, 4};
    if (es({"ZORV PLACA NOPAS 16 TÉRMICA", "ZORV PLACA NOPAS 21 TÉRMICA"})) return {7.5, 7.5, 3};
    if (es({"ZORV PLACA NOPAS ECO-TÉRMICA"})) return {7.5, 0, 0};
    if (es({"ZORV PLACA NOPAS 13 DUNVEL"})) return {5, 5, 5};
    if (es({"ZORV PLACA NOPAS 17 DUNVEL", "ZORV PLACA NOPAS 26 DUNVEL",
            "ZORV PLACA NOPAS 32 DUNVEL", "ZORV PLACA NOPAS 20 DUNVEL ACÚSTICA"}))
        return {5, 5, 6};
    if (es({"ZORV PLACA LISA 25", "ZORV PLACA LISA 26", "ZORV PLACA LISA 30",
            "ZORV PLACA LISA 30 ROLLO", "ZORV PLACA LISA 44", "ZORV PLACA NOPAS 27 DUNVEL",
            "ZORV PLACA NOPAS 44 DUNVEL", "ZORV PLACA NOPAS 27 TRESKA",
            "ZORV PLACA NOPAS 45 TRESKA"}))
        return {10, 5, 5};
    return {10, 0, 0};
}

int redondear_circuitos(double n_prima) {
    const double n = redondeo_par(n_prima + 0.5);
    return n < 1 ? 1 : static_cast<int>(n);
}

double temperatura_bajo_suelo_c(std::optional<double> temp_suelo_c, double defecto_c) {
    if (!temp_suelo_c) return 15;
    if (*temp_suelo_c == 0) return defecto_c;
    if (*temp_suelo_c > 0) return *temp_suelo_c;
    return 0;
}

double perdida_hacia_abajo_w(double area_m2, double w_emitidos, double temp_interior_c,
                             double temp_bajo_suelo_c, double r_pavimento_m2kw,
                             double r_placa_m2kw) {
    const double r_arriba = r_pavimento_m2kw + 0.093 + 0.045 / 1.2;
    const double r_abajo = r_placa_m2kw + 0.3 + 0.7 + 0.17;
    return (r_arriba * w_emitidos + area_m2 * (temp_interior_c - temp_bajo_suelo_c)) / r_abajo;
}

Calculo<DisenoLocal> disenar_local(const LocalDiseno& local, const ProyectoDiseno& proyecto,
                                   const Encargo& encargo) {
    const double sigma = encargo.salto_termico_k;
    const double theta_i = local.temp_interior_c;
    const double w = local.w_total_w;
    for (double x : {local.superficie_m2, local.sup_muebles_m2, theta_i, w, local.r_pavimento_m2kw,
                     local.tsmax_c, proyecto.temp_impulsion_c, proyecto.r_placa_m2kw,
                     proyecto.temp_local_inferior_defecto_c, local.temp_suelo_c.value_or(0), sigma})
        if (!finito(x)) return FalloDiseno::datos_no_validos;
    if (encargo.dist_colector_m < 0) return FalloDiseno::datos_no_validos;
    if (proyecto.r_placa_m2kw + 1.17 <= 0) return FalloDiseno::datos_no_validos;
    const double area = local.superficie_m2 - local.sup_muebles_m2;
    if (!(area > 0)) return FalloDiseno::area_nula;
    if (w < 0) return FalloDiseno::carga_no_valida;
    if (!(sigma > 0)) return FalloDiseno::salto_termico_no_valido;
    const bool tubo_20 = es_tubo_20mm(proyecto.tubo);
    const double lmax = tubo_20 ? proyecto.limites.lmax_tubo20_m : proyecto.limites.lmax_tubo16_m;
    // A maximum length of 0 m is a defaults row never filled in, not a distance too long.
    if (!finito(lmax) || lmax <= 0) return FalloDiseno::limites_no_definidos;

    const Calculo<PasoYPotencia> elegido = elegir_paso(local, proyecto, encargo, area);
    if (!elegido) return elegido.fallo();
    const double paso = elegido->paso_cm;
    const double potencia = elegido->potencia_w;
    const std::optional<double> k = metros_tubo_por_m2(paso);
    if (!k) return FalloDiseno::paso_sin_longitud;

    const Calculo<int> recuento = contar_circuitos(encargo, area, *k, lmax);
    if (!recuento) return recuento.fallo();
    const int n = *recuento;

    // Every circuit of the room carries the same values.
    const double d = encargo.dist_colector_m;
    const double a = area / n;
    const double m2 = redondeo_par(a, 2);
    const double longitud = 2 * d + *k * (encargo.longitud_con_area_redondeada ? m2 : a);
    const double demanda = (w / area) * a;
    const double emitida = (potencia / area) * a;

    CircuitoCalculado c;
    c.num_proyecto = local.num_proyecto;
    c.id_local = local.id_local;
    c.planta = local.planta;
    c.local = local.local;
    c.denominacion =
        sigma == salto_emision_k ? local.denominacion : local.denominacion + QStringLiteral("()");
    c.va_cm = paso;
    c.m2_circuito = m2;
    c.dist_a_colector_m = d;
    c.l_circuito_m = redondeo_par(longitud);
    c.w_proy_circuito_w = redondeo_par(demanda);
    c.caudal_proy_circuito_lh = redondeo_par(demanda / w_por_lh_k / salto_emision_k, 1);

    double flujo_w_m2 = 0;  // heat flux of the floor
    double caudal = 0;      // flow of the pressure drop
    if (emitida > demanda) {
        c.w_max_circuito_w = redondeo_par(demanda);
        flujo_w_m2 = w / area;
        c.caudal_max_circuito_lh = redondeo_par(demanda / w_por_lh_k / sigma, 1);
        caudal = demanda / w_por_lh_k / sigma;
        c.w_rest_w = 0;
    } else {
        c.w_max_circuito_w = redondeo_par(emitida);
        flujo_w_m2 = potencia / area;
        c.caudal_max_circuito_lh = redondeo_par(emitida / w_por_lh_k / sigma, 1);
        caudal = c.caudal_max_circuito_lh;
        c.w_rest_w = redondeo_par(emitida - demanda);
    }
    const double theta_f = redondeo_par(theta_i + std::pow(flujo_w_m2 / 8.92, 0.9091), 1);
    if (theta_f > local.tsmax_c) {
        // A maximum below the room temperature leaves the floor without output, not NaN.
        flujo_w_m2 = 8.92 * std::pow(std::max(0.0, local.tsmax_c - theta_i), 1.1);
        const double limitada = a * flujo_w_m2;
        c.w_max_circuito_w = redondeo_par(limitada);
        c.caudal_max_circuito_lh = redondeo_par(limitada / w_por_lh_k / sigma, 1);
        caudal = limitada / w_por_lh_k / sigma;
        c.w_rest_w = redondeo_par(limitada - demanda);
        c.tsuperficie_c = local.tsmax_c;
    } else {
        c.tsuperficie_c = theta_f;
    }
    c.w_rest_w = sin_cero_negativo(c.w_rest_w);

    const double theta_u =
        temperatura_bajo_suelo_c(local.temp_suelo_c, proyecto.temp_local_inferior_defecto_c);
    c.wu_w = std::fabs(redondeo_par(perdida_hacia_abajo_w(
        a, a * flujo_w_m2, theta_i, theta_u, local.r_pavimento_m2kw, proyecto.r_placa_m2kw)));
    if (const std::optional<double> l_m = litros_por_metro(proyecto.tubo))
        c.litros_l = redondeo_par(longitud * *l_m, 1);
    const PerdidaCarga dp = perdida_carga_circuito(caudal, longitud, tubo_20);
    c.dp_circuito_mbar = std::fabs(dp.dp_mbar);
    c.tipo_tubo = proyecto.tubo;
    c.tipo_placa = proyecto.placa;
    c.temp_impulsion_c = proyecto.temp_impulsion_c;
    c.w_local_w = local.w_total_w;

    DisenoLocal r;
    r.paso_cm = paso;
    r.potencia_dada_w = potencia;
    r.longitud_tubo_m = longitud;
    r.dp_mbar = dp.dp_mbar;
    r.supera_dpmax = dp.fuera_de_tablas || dp.dp_mbar > proyecto.limites.dpmax_mbar;
    r.de = local.de;
    r.circuitos.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        c.n_circuito = i;
        c.n_colector =
            encargo.n_colector ? *encargo.n_colector : (i - 1) / circuitos_por_colector + 1;
        r.circuitos.push_back(c);
    }
    return r;
}

}  // namespace calvidro
