/*
 * Reads and checks the distance typed from a room to its collector, and keeps the distances stored
 * in Locales in step with those of the circuits in DatosSR_Local. Distances move both ways:
 * comprobar_d_a_colector fills a room that has none from its circuits, while asignar_distancias
 * sets the rooms and then hands their metres down to the circuits.
 */
#include "floor_design/distancias_colector.h"

#include <algorithm>

#include "data/bd.h"
#include "floor_design/circuitos_bd.h"
#include "plataforma/numeros.h"

namespace calvidro {

// An empty field is a valid answer meaning no distance, so callers must look at both members. Zero
// and distancia_maxima_m themselves are accepted; text that is no number or falls outside that
// range gives the default result.
DistanciaTecleada leer_distancia(const QString& texto) {
    if (texto.trimmed().isEmpty()) return {true, std::nullopt};
    const std::optional<double> m = leer_numero_es(texto);
    if (!m || *m < 0 || *m > distancia_maxima_m) return {};
    return {true, *m};
}

QString mensaje_distancia_no_valida(const QString& texto) {
    return motivo_valor(QStringLiteral("Distancia al colector"), texto,
                        {0, distancia_maxima_m, "m"});
}

// An empty list counts as incomplete, although all_of alone would call it complete. A distance of
// 0 counts as present.
bool distancias_completas(const std::vector<std::optional<double>>& distancias) {
    return !distancias.empty() &&
           std::all_of(distancias.begin(), distancias.end(),
                       [](const std::optional<double>& d) { return d.has_value(); });
}

std::optional<double> distancia_guardada_local(const QString& cadena, long long id_local) {
    return bd::numero(bd::valor(
        cadena, QStringLiteral("SELECT d_a_colector FROM Locales WHERE id_local = ?"), {id_local}));
}

// A room whose circuits run at 7 and 9 m takes 7, the first by circuit number. Rooms that already
// have a distance, or whose circuits carry none, are left alone.
void comprobar_d_a_colector(const QString& cadena, const QString& num_proyecto) {
    // The first circuit that carries a distance, for a room that has none.
    const QString primera = QStringLiteral(
        "(SELECT c.dist_a_colector FROM DatosSR_Local c WHERE c.id_local = Locales.id_local "
        "AND c.dist_a_colector IS NOT NULL ORDER BY c.n_circuito, c.id_circuito LIMIT 1)");
    // The circuits go first: both updates pick rooms by a null d_a_colector, and once Locales is
    // filled the first would find none. In the example both circuits get 7 in de_d_a_colector, but
    // only where it still equalled their own distance, so one already out of step stays so.
    bd::en_transaccion(cadena, [&] {
        // The circuits of such a room ran each at its own distance, which is what their design
        // read: the room's filled distance stands for them and outdates none.
        bd::ejecutar(cadena,
                     QStringLiteral("UPDATE DatosSR_Local SET de_d_a_colector = "
                                    "(SELECT %1 FROM Locales WHERE Locales.id_local = "
                                    "DatosSR_Local.id_local) WHERE id_local IN (SELECT id_local "
                                    "FROM Locales WHERE num_proyecto = ? AND d_a_colector IS NULL "
                                    "AND %1 IS NOT NULL) AND de_d_a_colector IS dist_a_colector")
                         .arg(primera),
                     {num_proyecto});
        bd::ejecutar(cadena,
                     QStringLiteral("UPDATE Locales SET d_a_colector = %1 WHERE num_proyecto = ? "
                                    "AND d_a_colector IS NULL AND %1 IS NOT NULL")
                         .arg(primera),
                     {num_proyecto});
    });
}

// Overwrites every room of the project, including those with a distance of their own.
void asignar_distancia_comun(const QString& cadena, const QString& num_proyecto, double metros) {
    bd::ejecutar(cadena,
                 QStringLiteral("UPDATE Locales SET d_a_colector = ? WHERE num_proyecto = ?"),
                 {metros, num_proyecto});
}

void asignar_distancias(const QString& cadena, const QString& num_proyecto,
                        std::optional<double> comun) {
    // The common distance is stored first because the copy reads it back from Locales. Without
    // one, the rooms keep theirs and the circuits are just brought into line.
    bd::en_transaccion(cadena, [&] {
        if (comun) asignar_distancia_comun(cadena, num_proyecto, *comun);
        copiar_distancias_a_circuitos(cadena, num_proyecto);
    });
}

}  // namespace calvidro
