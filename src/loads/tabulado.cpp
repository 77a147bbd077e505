/*
 * Works out heat loads from a city's base load per m² and three yes/no or orientation answers
 * about the building, and keeps those answers in the project. The base load comes from the climate
 * table, the factors multiply it, and the result is applied to a room's floor area.
 * rellenar_tablatemporal_desde_tabulado joins the parts by giving rellenar_temporal callbacks that
 * fetch the base load, store the answers and calculate a room.
 */
#include "loads/tabulado.h"

#include <QSqlRecord>

#include "data/bd.h"
#include "data/tablas_proyecto.h"
#include "loads/temporal.h"
#include "plataforma/numeros.h"

namespace calvidro {

double factor_edificacion(bool aislada) {
    return aislada ? 1.1 : 1.0;
}

double factor_acristalamiento(bool acristalada) {
    return acristalada ? 1.1 : 1.0;
}

double factor_orientacion(Orientacion o) {
    switch (o) {
        case Orientacion::N:
            return 1.1;
        case Orientacion::NE:
        case Orientacion::NO:
        case Orientacion::E:
        case Orientacion::O:
            return 1.05;
        // SE, S and SO, the façades that add nothing.
        default:
            return 1.0;
    }
}

double carga_m2_tabulada(int wciudad, const RespuestasTabulado& r) {
    double p = wciudad;
    p *= factor_edificacion(r.aislada);
    p *= factor_acristalamiento(r.acristalada);
    p *= factor_orientacion(r.orientacion);
    return p;
}

// Both figures start from the unrounded p, so the total may differ from the W/m² shown times the
// area. With 33 W/m², the two 1.1 factors and N, p is 43.923: shown as 43.9, while 30 m² give
// 1317.69, that is 1318 W and not 1317.
CargaTabulada calculo_w(int wciudad, const RespuestasTabulado& r, double superficie_m2) {
    const double p = carga_m2_tabulada(wciudad, r);
    return {redondeo_par(p, 1), redondeo_par(p * superficie_m2)};
}

std::optional<int> w_de_ciudad(const QString& cadena, const QString& ciudad) {
    const QVariant w = bd::valor(
        cadena, QStringLiteral("select w from DatosClimatologicos where ciudad = ?"), {ciudad});
    bool ok = false;
    const double x = w.toDouble(&ok);
    // Null is tested on its own because a null number can convert to 0 without failing, and a
    // missing base load would then pass as 0 W/m².
    if (w.isNull() || !ok) return std::nullopt;
    return static_cast<int>(redondeo_par(x));
}

QString texto_carga_base(const QString& ciudad, int wciudad, bool introducida) {
    if (introducida)
        return QStringLiteral("Carga base de %1: %2 W/m², introducida en Datos Climáticos")
            .arg(ciudad)
            .arg(wciudad);
    return QStringLiteral(
               "Carga base de %1: %2 W/m², vivienda según CTE 2019; para edificios "
               "anteriores use el cálculo ampliado o modifique la carga base en "
               "Datos Climáticos")
        .arg(ciudad)
        .arg(wciudad);
}

QString texto_carga_base_de(const QString& cadena, const QString& ciudad) {
    const std::optional<int> w = w_de_ciudad(cadena, ciudad);
    if (!w) return {};
    // A null mark converts to 0 and so counts as not typed in.
    const bool introducida =
        bd::valor(cadena,
                  QStringLiteral("select w_introducida from DatosClimatologicos where ciudad = ?"),
                  {ciudad})
            .toInt() != 0;
    return texto_carga_base(ciudad, *w, introducida);
}

QString motivo_sin_carga_base(const QString& cadena, const QString& ciudad) {
    // The load is looked up first; only when there is none does it matter whether the project
    // lacks a city or the city lacks a load.
    if (w_de_ciudad(cadena, ciudad)) return {};
    if (ciudad.isEmpty())
        return QStringLiteral(
            "El proyecto no tiene ciudad. Elija la ciudad en los datos del proyecto.");
    return QStringLiteral(
               "La ciudad del proyecto (%1) no tiene carga tabulada por m² en la base de "
               "datos climáticos, por lo que no se puede hacer el cálculo tabulado. Elija "
               "otra ciudad en los datos del proyecto u otro método de cálculo.")
        .arg(ciudad);
}

RespuestasTabulado respuestas_guardadas(const QString& cadena, const QString& num_proyecto) {
    RespuestasTabulado r;
    const auto f = bd::primera_fila(
        cadena,
        QStringLiteral("select aislada, acristalada, orientacion from DatosProyecto "
                       "where num_proyecto = ?"),
        {num_proyecto});
    // Without a project row the struct's defaults stand: detached, high glazing, N.
    if (!f) return r;
    // Only a stored 0 gives false. A null is not 0, so an unanswered question reads as true, the
    // same as the default.
    const auto es_cero = [](const QVariant& v) { return !v.isNull() && v.toInt() == 0; };
    r.aislada = !es_cero(f->value(0));
    r.acristalada = !es_cero(f->value(1));
    const QVariant o = f->value(2);
    const int codigo = o.toInt();
    // Checked before the cast so that no value outside the enumeration gets through; null or out
    // of range leaves N.
    if (!o.isNull() && codigo >= 0 && codigo <= static_cast<int>(Orientacion::NO))
        r.orientacion = static_cast<Orientacion>(codigo);
    return r;
}

void guardar_respuestas(const QString& cadena, const QString& num_proyecto,
                        const RespuestasTabulado& r,
                        const std::optional<RespuestasTabulado>& leidas) {
    // Comparison and update share one transaction, and the throw leaves it before the update is
    // reached.
    bd::en_transaccion(cadena, [&] {
        if (leidas) {
            // Compared as the window selects them: another user's answer is never stored
            // over with the one this window only read.
            const RespuestasTabulado ahora = respuestas_guardadas(cadena, num_proyecto);
            QStringList cambiadas;
            // Both sides went through respuestas_guardadas, so a null that has since become 1 is
            // no conflict: it reads as true either way.
            if (ahora.aislada != leidas->aislada)
                cambiadas << QStringLiteral("tipo de edificación");
            if (ahora.acristalada != leidas->acristalada)
                cambiadas << QStringLiteral("superficie acristalada");
            if (ahora.orientacion != leidas->orientacion)
                cambiadas << QStringLiteral("orientación de la fachada principal");
            if (!cambiadas.isEmpty()) throw ErrorProyectoCambiado(cambiadas);
        }
        bd::ejecutar(cadena,
                     QStringLiteral("update DatosProyecto set aislada = ?, acristalada = ?, "
                                    "orientacion = ? where num_proyecto = ?"),
                     {r.aislada ? 1 : 0, r.acristalada ? 1 : 0, static_cast<int>(r.orientacion),
                      num_proyecto});
    });
}

// The callbacks capture this function's locals by reference, so they may run only during the call
// to rellenar_temporal below.
QString rellenar_tablatemporal_desde_tabulado(EstadoAplicacion& e, const RespuestasTabulado& r,
                                              const std::optional<RespuestasTabulado>& leidas) {
    const QString& cadena = e.cadena_conexion_datos;
    std::optional<int> wciudad;
    MetodoCargas metodo;
    metodo.con_observaciones = true;
    metodo.nada = QStringLiteral("");  // written as an empty text, not left empty
    // The base load of the city as stored, read with the rooms.
    metodo.preparar = [&](const QString& ciudad) {
        // calcular dereferences wciudad, so this must have run first and returned an empty text; a
        // non-empty one is the refusal.
        wciudad = w_de_ciudad(cadena, ciudad);
        return wciudad ? QString() : motivo_sin_carga_base(cadena, ciudad);
    };
    metodo.antes = [&] { guardar_respuestas(cadena, e.num_proyecto_actual, r, leidas); };
    metodo.calcular = [&](const QSqlRecord& local, double) {
        // A room with a null area converts to 0 and gets a load of 0.
        const CargaTabulada c =
            calculo_w(*wciudad, r, local.value(QStringLiteral("superficie")).toDouble());
        return CargaDeLocal{c.w_total, c.wm2, c.w_total, {}, {}};
    };
    return rellenar_temporal(e, metodo);
}

}  // namespace calvidro
