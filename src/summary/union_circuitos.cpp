/*
 * Turns block letters into numbers and back, and works out whether the circuits that share a
 * letter can run as one. The check goes from letras_bloques to bloques_de, then for each block to
 * comprobar_union, which reads the rows with circuitos_bloque and passes them to regla_union in
 * the order read. That order matters, because the first circuit is treated as the nearest to the
 * collector. Letters are compared trimmed and upper-cased both here and in the SQL, so the two
 * must change together. The database is only read.
 */
#include "summary/union_circuitos.h"

#include <QSqlRecord>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <limits>

#include "data/bd.h"
#include "floor_design/circuitos_bd.h"
#include "floor_design/emision.h"
#include "floor_design/hidraulica.h"
#include "plataforma/numeros.h"

namespace calvidro {

namespace {

// Slope of the united circuit's line loss, mbar per metre.
double pendiente_union(double caudal_lh, bool tubo_20mm) {
    // Both lines fall below zero at small flows: under 35.2 l/h for 20 mm and about 26.2 l/h for
    // the rest. At 200 l/h they give 1.236 and 3.98 mbar per metre.
    return tubo_20mm ? 0.0075 * caudal_lh - 0.264 : 0.0229 * caudal_lh - 0.6;
}

double numero_o_cero(const QVariant& v) {
    return bd::numero(v).value_or(0);
}

QString nombre_tabla(TablaCircuitos t) {
    return t == TablaCircuitos::proyecto ? QStringLiteral("DatosSR_Local")
                                         : QStringLiteral("Temporal_DatosSR_Local");
}

}  // namespace

QString letra_bloque(int bloque) {
    if (bloque >= 1 && bloque <= 26) return QString(QChar('A' + bloque - 1));
    // The second letter starts again at A: block 27 is "AA" and block 44 is 'A' + 17, "AR".
    if (bloque > 26 && bloque <= max_bloques_union)
        return QStringLiteral("A") + QChar('A' + bloque - 27);
    return {};
}

// Searches by generating each letter with letra_bloque, so the two stay inverse of each other when
// the sequence changes. Empty text matches nothing, since blocks 1 to 44 all have a letter.
int numero_bloque(const QString& letra) {
    const QString l = letra.trimmed().toUpper();
    for (int b = 1; b <= max_bloques_union; ++b)
        if (l == letra_bloque(b)) return b;
    return 0;
}

// Three outcomes: an empty text clears the block, nullopt is a typing error, and " ab " comes back
// as "AB". Callers have to tell the first two apart.
std::optional<QString> leer_bloque(const QString& texto) {
    const QString l = texto.trimmed().toUpper();
    if (l.isEmpty()) return QString();
    if (numero_bloque(l) == 0) return std::nullopt;
    return l;
}

std::optional<int> leer_colector(const QString& texto) {
    // The range is tested on the long long, before the cast, so a number too big for int is
    // refused instead of wrapping.
    const std::optional<long long> n = leer_entero_es(texto);
    if (!n || *n < 0 || *n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*n);
}

// The range in the text is written by hand and has to follow max_bloques_union.
QString mensaje_bloque_no_valido() {
    return QStringLiteral("El bloque debe ser una letra de la A a la Z o de la AA a la AR.");
}

QString mensaje_colector_no_valido() {
    return QStringLiteral("El número de colector debe ser un número entero mayor o igual que 0.");
}

// Gives the highest place, not how many letters there are: "A" and "C" give 3, while bloques_de
// gives 1 and 3.
int contar_bloques(const std::vector<QString>& letras) {
    int n = 0;
    for (const QString& l : letras) n = std::max(n, numero_bloque(l));
    return n;
}

std::vector<int> bloques_de(const std::vector<QString>& letras) {
    std::vector<int> bloques;
    for (const QString& l : letras)
        if (const int b = numero_bloque(l); b > 0) bloques.push_back(b);
    std::sort(bloques.begin(), bloques.end());
    // unique only removes neighbours, so the sort has to come first; "a" and "A " then collapse
    // into block 1.
    bloques.erase(std::unique(bloques.begin(), bloques.end()), bloques.end());
    return bloques;
}

// Example with two circuits, 40 m at 5 m from the collector with 400 W and 50 m at 8 m with 500 W:
// length 40, then 40 + 50 - 16 = 74 m; 900 W; 900 * 0.86 / 8 = 96.75, rounded to 97 l/h. On 16 mm
// pipe the line loses 74 * 1.6213, about 120 mbar, before fittings.
ResultadoUnion regla_union(const std::vector<CircuitoUnion>& circuitos, const QString& tubo) {
    ResultadoUnion r;
    double l = 0;
    double w = 0;
    for (std::size_t i = 0; i < circuitos.size(); ++i) {
        const CircuitoUnion& c = circuitos[i];
        // Only the nearest circuit keeps its runs to and from the collector.
        l = i == 0 ? redondeo_par(c.l_circuito_m)
                   : redondeo_par(l + c.l_circuito_m - 2 * c.dist_a_colector_m);
        // Length and power are rounded after each circuit, not once at the end, so with fractional
        // inputs the order of the circuits can change the result.
        w = redondeo_par(w + c.w_max_w);
    }
    r.longitud_m = static_cast<int>(l);
    r.w = static_cast<long long>(w);
    r.caudal_lh = redondeo_par(w * 0.86 / 8);
    const bool tubo_20 = es_tubo_20mm(tubo);
    // A flow with no fittings loss counts as 0 there, leaving the line loss alone.
    const double accesorios = perdida_accesorios_mbar(r.caudal_lh).value_or(0);
    const double dp = l * pendiente_union(r.caudal_lh, tubo_20) + accesorios;
    // Small flows give negative terms; the magnitude is the block's drop.
    r.dp_mbar = std::fabs(redondeo_par(dp, 1));
    return r;
}

double litros_union(int longitud_m, const QString& tubo) {
    const std::optional<double> k = litros_por_metro(tubo);
    return k ? redondeo_par(longitud_m * *k, 1) : 0;
}

QString condicion_circuito_contado() {
    // The flag reads the opposite of its name: 1 is a laid circuit and 0 an annulled one. A null
    // flag does not meet the condition either, so that row is left out.
    return QStringLiteral("anulado <> 0");
}

std::vector<QString> letras_bloques(const QString& cadena, TablaCircuitos tabla,
                                    const QString& num_proyecto) {
    // DISTINCT works on the stored text, so spellings of one letter may come back separately;
    // numero_bloque brings them together afterwards.
    std::vector<QString> letras;
    for (const QSqlRecord& f :
         bd::filas(cadena,
                   QStringLiteral("SELECT DISTINCT cto_unido FROM %1 WHERE num_proyecto = ? AND "
                                  "%2 AND cto_unido IS NOT NULL")
                       .arg(nombre_tabla(tabla), condicion_circuito_contado()),
                   {num_proyecto}))
        letras.push_back(f.value(0).toString());
    return letras;
}

std::vector<QSqlRecord> circuitos_bloque(const QString& cadena, TablaCircuitos tabla,
                                         const QString& num_proyecto, const QString& letra) {
    return bd::filas(cadena,
                     QStringLiteral("SELECT * FROM %1 WHERE num_proyecto = ? AND %2 AND "
                                    "upper(trim(cto_unido)) = ? ORDER BY dist_a_colector, "
                                    "id_circuito")
                         .arg(nombre_tabla(tabla), condicion_circuito_contado()),
                     {num_proyecto, letra.trimmed().toUpper()});
}

std::optional<RechazoUnion> comprobar_union(const QString& cadena, const QString& num_proyecto,
                                            const QString& tubo, const QString& letra) {
    const std::vector<QSqlRecord> filas =
        circuitos_bloque(cadena, TablaCircuitos::proyecto, num_proyecto, letra);
    // This test comes first because the ones below use filas.front() and begin() + 1.
    if (filas.size() < 2)
        return RechazoUnion{QStringLiteral("Imposible crear bloque %1. Se deben unir al menos 2 "
                                           "circuitos.")
                                .arg(letra),
                            QStringLiteral("Advertencia"), Icono::exclamacion};

    // Finds the first row whose column differs from the first row's. Values are compared as
    // optional numbers, so two rows without a number agree, and a missing one differs from any
    // number.
    const auto distinta = [&](const char* columna) {
        const std::optional<double> primera = bd::numero(filas.front().value(columna));
        return std::find_if(filas.begin() + 1, filas.end(), [&](const QSqlRecord& f) {
            return bd::numero(f.value(columna)) != primera;
        });
    };
    if (auto f = distinta("planta"); f != filas.end())
        return RechazoUnion{QStringLiteral("Imposible unir circuitos del bloque %1. Circuitos en "
                                           "plantas diferentes")
                                .arg(f->value("cto_unido").toString()),
                            QStringLiteral("Advertencia"), Icono::exclamacion};
    if (auto f = distinta("n_colector"); f != filas.end())
        return RechazoUnion{QStringLiteral("Imposible unir circuitos del bloque %1. Circuitos en "
                                           "colectores diferentes")
                                .arg(f->value("cto_unido").toString()),
                            QStringLiteral("Advertencia"), Icono::exclamacion};

    const Calculo<LimitesDiseno> limites = leer_limites_diseno(cadena, num_proyecto);
    if (!limites)
        return RechazoUnion{mensaje_fallo(limites.fallo()), QStringLiteral("Error"),
                            Icono::critico};
    // An unknown pipe is held to the 16 mm length, never to none.
    const double lmax =
        redondeo_par(es_tubo_20mm(tubo) ? limites->lmax_tubo20_m : limites->lmax_tubo16_m);
    const double dpmax = redondeo_par(limites->dpmax_mbar);

    // Keeps the order of the rows, which regla_union depends on. A missing length, distance or
    // power enters as 0.
    std::vector<CircuitoUnion> circuitos;
    circuitos.reserve(filas.size());
    for (const QSqlRecord& f : filas)
        circuitos.push_back({numero_o_cero(f.value("l_circuito")),
                             numero_o_cero(f.value("dist_a_colector")),
                             numero_o_cero(f.value("w_max_circuito"))});
    const ResultadoUnion u = regla_union(circuitos, tubo);

    // A length equal to the maximum passes; only a longer one is refused.
    if (u.longitud_m > lmax)
        return RechazoUnion{QStringLiteral("La unión de circuitos del bloque %1 supera la longitud "
                                           "máxima establecida (%2m. > %3m.) ")
                                .arg(letra)
                                .arg(u.longitud_m)
                                .arg(numero_es(lmax, 0)),
                            QStringLiteral("Advertencia"), Icono::exclamacion};
    // The drop keeps one decimal while the limit is whole, so 250.1 is refused against 250.
    if (u.dp_mbar > dpmax)
        return RechazoUnion{QStringLiteral("La unión de circuitos del bloque %1 supera la perdida "
                                           "de carga máxima establecida (%2 mbar > %3 mbar) ")
                                .arg(letra, numero_es(u.dp_mbar, 1), numero_es(dpmax, 0)),
                            QStringLiteral("Advertencia"), Icono::exclamacion};
    return std::nullopt;
}

ComprobacionUniones comprobar_uniones(const QString& cadena, const QString& num_proyecto,
                                      const QString& tubo) {
    ComprobacionUniones r;
    const std::vector<QString> letras =
        letras_bloques(cadena, TablaCircuitos::proyecto, num_proyecto);
    r.n_bloques = contar_bloques(letras);
    // Goes by ascending block number and stops at the first refusal, so later blocks stay
    // unchecked. n_bloques is set before and does not depend on where the loop ends.
    for (const int b : bloques_de(letras)) {
        r.rechazo = comprobar_union(cadena, num_proyecto, tubo, letra_bloque(b));
        if (r.rechazo) break;
    }
    return r;
}

}  // namespace calvidro
