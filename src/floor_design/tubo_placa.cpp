/*
 * Settles which pipe and board a project works with. The stored names are read, blanks are filled
 * with the defaults, and the pair is tested against the catalogues and against the boards that
 * take only 16 mm pipe. The pair as read must be kept until the new one is stored, because both
 * are handed over then.
 */
#include "floor_design/tubo_placa.h"

#include <QSqlRecord>
#include <algorithm>

#include "data/bd.h"
#include "data/tablas_proyecto.h"
#include "floor_design/emision.h"

namespace calvidro {

namespace {

bool ofrecido(const std::vector<QString>& catalogo, const QString& nombre) {
    return std::find(catalogo.begin(), catalogo.end(), nombre) != catalogo.end();
}

// The nub boards whose nubs hold only 16 mm pipe.
bool placa_solo_tubo_16(const QString& placa) {
    static const QString placas[] = {
        QStringLiteral("ZORV PLACA NOPAS 45 TRESKA"), QStringLiteral("ZORV PLACA NOPAS 27 TRESKA"),
        QStringLiteral("ZORV PLACA NOPAS 44 DUNVEL"), QStringLiteral("ZORV PLACA NOPAS 27 DUNVEL"),
        QStringLiteral("ZORV PLACA NOPAS 13 DUNVEL"),
    };
    return std::find(std::begin(placas), std::end(placas), placa) != std::end(placas);
}

}  // namespace

TuboPlaca tubo_placa_por_defecto() {
    return {QStringLiteral("Tubo ZORV K-DURA S5 20mm."), QStringLiteral("ZORV PLACA LISA 25")};
}

EleccionInicial eleccion_inicial(const TuboPlaca& guardado) {
    const TuboPlaca defecto = tubo_placa_por_defecto();
    EleccionInicial r;
    r.par.tubo = guardado.tubo.isEmpty() ? defecto.tubo : guardado.tubo;
    r.par.placa = guardado.placa.isEmpty() ? defecto.placa : guardado.placa;
    // Looks at what was stored, not at the completed pair, which has both names by now. With only
    // a pipe stored, the board becomes the default and guardar is true; with neither stored,
    // guardar is false although the pair is full.
    r.guardar = !guardado.tubo.isEmpty() || !guardado.placa.isEmpty();
    return r;
}

RechazoTuboPlaca rechazo_tubo_placa(const TuboPlaca& par, const std::vector<QString>& tubos,
                                    const std::vector<QString>& placas) {
    // The pipe is tested first, so it alone is named when both names are gone. The catalogue tests
    // precede the 16 mm one, so a missing name is reported as missing even if the pair would clash
    // too.
    if (!ofrecido(tubos, par.tubo))
        return {QStringLiteral("El tubo \"%1\" ya no figura en el catálogo de tubos. Elija otro "
                               "tubo para continuar.")
                    .arg(par.tubo),
                true};
    if (!ofrecido(placas, par.placa))
        return {QStringLiteral("La placa \"%1\" ya no figura en el catálogo de placas aislantes. "
                               "Elija otra placa para continuar.")
                    .arg(par.placa),
                true};
    if (placa_solo_tubo_16(par.placa) && es_tubo_20mm(par.tubo))
        return {QStringLiteral("La placa seleccionada sólo es compatible con tubería Ø16mm."),
                false};
    return {};
}

TuboPlaca leer_tubo_placa_proyecto(const QString& cadena, const QString& num_proyecto) {
    const std::optional<QSqlRecord> f = bd::primera_fila(
        cadena,
        QStringLiteral(
            "SELECT tipo_tubo_proy, tipo_placa FROM DatosProyecto WHERE num_proyecto = ?"),
        {num_proyecto});
    // A project without a row gives the same empty pair as a row with no names, so the caller
    // cannot tell them apart.
    if (!f) return {};
    return {f->value(QStringLiteral("tipo_tubo_proy")).toString(),
            f->value(QStringLiteral("tipo_placa")).toString()};
}

void guardar_tubo_placa_proyecto(const QString& cadena, const QString& num_proyecto,
                                 const TuboPlaca& leido, const TuboPlaca& par) {
    // A name read as null (nothing stored) is compared as null.
    guardar_datos_proyecto(
        cadena, num_proyecto,
        {{QStringLiteral("tipo_tubo_proy"), QStringLiteral("tubo"), leido.tubo, par.tubo},
         {QStringLiteral("tipo_placa"), QStringLiteral("placa aislante"), leido.placa,
          par.placa}});
}

}  // namespace calvidro
