#include "budget/reglas_colectores.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>

#include "data/bd.h"
#include "summary/tablas_resumen.h"

namespace calvidro {

const QString aviso_colector_acero = QStringLiteral(
    "No hay colectores de %1 salidas. No se presupuestará colector, caja empotrable ni módulos "
    "de conexiones (si ha sido seleccionado).");
const QString aviso_colector_plastico = QStringLiteral(
    "No hay colectores de %1 salidas. No se presupuestará dicho colector ni la caja empotrable.");
const QString titulo_aviso_colector = QStringLiteral("Advertencia");

namespace {

const char* const ref_cuerpo_plastico = "736640203316";
const char* const ref_modulo_plastico = "736640203334";
const char* const ref_colectores_plastico = "736640203325";

// The outlets of a project fit 32 bits; beyond that the take-off stops before writing.
int32_t en_32_bits(int64_t x) {
    if (x < std::numeric_limits<int32_t>::min() || x > std::numeric_limits<int32_t>::max())
        throw bd::ErrorBd(QStringLiteral("Presupuesto"), QString::number(x),
                          QStringLiteral("El número de salidas de los colectores es demasiado "
                                         "grande para el presupuesto."));
    return static_cast<int32_t>(x);
}

void avisar(Avisos& avisos, const QString& aviso, int64_t n) {
    avisos.advertencia(aviso.arg(n), titulo_aviso_colector);
}

QString ref(const char* r) {
    return QString::fromLatin1(r);
}

}  // namespace

LineasColectores lineas_colectores_acero(const std::vector<Colector>& colectores, Avisos& avisos,
                                         const QString& aviso) {
    std::map<int64_t, int64_t> por_tamano;
    LineasColectores r;
    int64_t total = 0;
    for (const Colector& c : colectores) {
        if (!c.n_salidas) continue;
        const int64_t n = *c.n_salidas;
        // One outlet takes the smallest steel collector, of two, with one outlet closed.
        ++por_tamano[n == 1 ? 2 : n];
        total += n;
    }
    for (const auto& [n, cuantos] : por_tamano) {
        if (colector_de_catalogo(n))
            r.lineas.push_back({QStringLiteral("5817290034%1").arg(n, 2, 10, QLatin1Char('0')),
                                double(cuantos), TotalLinea::producto});
        else
            avisar(avisos, aviso, n);
    }
    r.total_salidas = en_32_bits(total);
    return r;
}

LineasColectores lineas_colectores_plastico(const std::vector<Colector>& colectores, Avisos& avisos,
                                            const QString& aviso) {
    LineasColectores r;
    int64_t total = 0;
    int64_t filas = 0;
    for (const Colector& c : colectores) {
        if (!c.n_salidas) continue;
        const int64_t n = *c.n_salidas;
        if (colector_de_catalogo(n)) {
            r.lineas.push_back({ref(ref_cuerpo_plastico), 1, TotalLinea::producto});
            r.lineas.push_back({ref(ref_modulo_plastico), double(n), TotalLinea::producto});
        } else {
            avisar(avisos, aviso, n);
        }
        total += n;
        ++filas;
    }
    r.lineas.push_back({ref(ref_colectores_plastico), double(filas)});
    r.total_salidas = en_32_bits(total);
    return r;
}

LineasColectores lineas_colectores(const QString& tipo_colector,
                                   const std::vector<Colector>& colectores, Avisos& avisos) {
    if (tipo_colector == QLatin1String("ACERO")) return lineas_colectores_acero(colectores, avisos);
    if (tipo_colector == QLatin1String("PLASTICO"))
        return lineas_colectores_plastico(colectores, avisos);
    return {};
}

const JuegoCajas& cajas_tipo_elegido() {
    static const JuegoCajas j{
        {{1, 2, 3, 4, 5}, ref("581729002605"), {}},
        {{6, 7, 8, 9}, ref("581729002606"), {}},
        {{10, 11, 12, 13, 14}, ref("581729002607"), {}},
    };
    return j;
}

const JuegoCajas& cajas_sin_tipo() {
    static const JuegoCajas j{
        {{1, 2, 3, 4, 5}, ref("581729002605"), {}},
        {{6, 7, 8, 9}, ref("581729002606"), {}},
        {{10, 11, 12}, ref("581729002607"), {}},
        {{13, 14}, ref("581729002608"), ref("581729003117")},
    };
    return j;
}

const JuegoCajas& juego_cajas(const QString& tipo_colector) {
    return tipo_colector == QLatin1String("ACERO") || tipo_colector == QLatin1String("PLASTICO")
               ? cajas_tipo_elegido()
               : cajas_sin_tipo();
}

std::vector<LineaPlan> lineas_cajas(const std::vector<Colector>& colectores,
                                    const JuegoCajas& juego) {
    std::vector<LineaPlan> r;
    for (const ClaseCaja& clase : juego) {
        const auto cuantos =
            std::count_if(colectores.begin(), colectores.end(), [&](const auto& c) {
                return c.con_ncol && c.n_salidas &&
                       std::find(clase.salidas.begin(), clase.salidas.end(), *c.n_salidas) !=
                           clase.salidas.end();
            });
        if (cuantos == 0) continue;
        r.push_back({clase.caja, double(cuantos), TotalLinea::producto});
        if (!clase.articulo_extra.isEmpty())
            r.push_back({clase.articulo_extra, double(cuantos), TotalLinea::producto});
    }
    return r;
}

int64_t extremos_en_decenas(int64_t extremos) {
    return (extremos + 9) / 10 * 10;
}

std::vector<LineaPlan> lineas_terminales(int32_t total_salidas, const QVariant& tubo) {
    const auto es = [&](const char* t) {
        return !tubo.isNull() && tubo.toString() == QString::fromUtf8(t);
    };
    const bool k_dura_16 = es("Tubo ZORV K-DURA S5 16mm.");
    const bool de_16 = k_dura_16 || es("Tubo ZORV PE-Xc 16mm.");
    const int64_t extremos = 2 * int64_t(total_salidas);
    return {
        {ref(de_16 ? "581729001755" : "581729001790"), double(extremos_en_decenas(extremos))},
        {ref(k_dura_16 ? "736640104788" : "730506004596"), double(extremos)},
    };
}

std::vector<LineaPlan> lineas_accesorios(const DatosMedicion& d) {
    std::vector<LineaPlan> r;
    if (d.con_separador) r.push_back({ref("738170000052"), 1});
    if (d.con_grupo_frio_calor) {
        r.push_back({ref("738170105170"), 1});
        r.push_back({ref("738170104903"), 1});
    }
    if (d.con_bomba_25_80) r.push_back({ref("736640104755"), 1});
    if (d.con_bomba_25_100) r.push_back({ref("736640104756"), 1});
    return r;
}

}  // namespace calvidro
