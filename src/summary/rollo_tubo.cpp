/*
 * Turns a pipe name into its pair of roll lengths, picks the length and EVOH tick to show from the
 * stored row, and writes the user's choice back. The row read by leer_rollo_guardado serves twice:
 * rollo_al_abrir derives the display from it, and guardar_rollo needs it unaltered as the state to
 * compare against.
 */
#include "summary/rollo_tubo.h"

#include "data/bd.h"
#include "data/tablas_proyecto.h"
#include "plataforma/numeros.h"

namespace calvidro {

const QString kLongitudLibreNoValida =
    QStringLiteral("La longitud del rollo debe ser un número entero de metros entre 1 y 10000.");

// The match is exact, final full stop included, so a name spelt otherwise falls into otro20.
GrupoRollo grupo_rollo(const QString& tubo) {
    if (tubo == QStringLiteral("Tubo ZORV PE-Xc 16mm.") ||
        tubo == QStringLiteral("Tubo ZORV PE-Xc 20mm."))
        return GrupoRollo::pexc;
    if (tubo == QStringLiteral("Tubo ZORV K-DURA S5 16mm.")) return GrupoRollo::kdura16;
    return GrupoRollo::otro20;
}

OfertaRollo oferta_rollo(GrupoRollo grupo) {
    switch (grupo) {
        case GrupoRollo::pexc:
            return {200, 600};
        case GrupoRollo::kdura16:
            return {200, 650};
        case GrupoRollo::otro20:
            break;
    }
    return {240, 500};
}

std::optional<RolloGuardado> leer_rollo_guardado(const QString& cadena,
                                                 const QString& num_proyecto) {
    const auto fila =
        bd::primera_fila(cadena,
                         "SELECT tipo_tubo_proy, tipo_rollo_tubo, evoh FROM DatosProyecto "
                         "WHERE num_proyecto = ?",
                         {num_proyecto});
    if (!fila) return std::nullopt;
    // A null pipe becomes an empty text here, which grupo_rollo places in otro20.
    return RolloGuardado{fila->value(0).toString(), fila->value(1), fila->value(2)};
}

RolloMostrado rollo_al_abrir(const RolloGuardado& guardado) {
    RolloMostrado m;
    m.grupo = grupo_rollo(guardado.tubo);
    const OfertaRollo oferta = oferta_rollo(m.grupo);
    m.longitud = oferta.primera;
    // Only the second length needs a test, as the first is already set: with K-DURA a stored 650
    // stays 650, while a stored 600 or a null shows 200.
    const auto l = bd::numero(guardado.tipo_rollo_tubo);
    if (l && *l == oferta.segunda) m.longitud = oferta.segunda;
    // Only a PE-Xc pipe carries the mark; the others store 0 whatever was stored.
    const auto marca = bd::numero(guardado.evoh);
    m.evoh = m.grupo == GrupoRollo::pexc && marca && *marca == 1;
    return m;
}

std::optional<int> longitud_libre(const QString& texto) {
    const auto n = leer_entero_es(texto.trimmed());
    if (!n || *n < 1 || *n > 10000) return std::nullopt;
    return static_cast<int>(*n);
}

void guardar_rollo(const QString& cadena, const QString& num_proyecto, const RolloGuardado& leido,
                   int longitud, bool evoh) {
    guardar_datos_proyecto(
        cadena, num_proyecto,
        {{QStringLiteral("tipo_tubo_proy"), QStringLiteral("tubo"), leido.tubo, leido.tubo},
         {QStringLiteral("tipo_rollo_tubo"), QStringLiteral("rollo de tubo"),
          leido.tipo_rollo_tubo, longitud},
         {QStringLiteral("evoh"), QStringLiteral("barrera de oxígeno (EVOH)"), leido.evoh,
          evoh ? 1 : 0}});
}

}  // namespace calvidro
