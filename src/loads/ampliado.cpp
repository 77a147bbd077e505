/*
 * Computes the heat losses of a project's rooms and passes them on for Temporal.
 * calcular_cargas_ampliado gives rellenar_temporal three callbacks: one reads what the rooms
 * share, one computes a room, and one stores the records used. The room callback gathers the
 * record and its catalogue U-values, and calcular_local_ampliado, which reads no database, turns
 * them into watts or a reason for refusal. The callbacks share local variables by reference, so
 * the shared values must be read before the first room, and the records stored after the last.
 */
#include "loads/ampliado.h"

#include <QSqlRecord>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "catalogues/catalogos.h"
#include "data/bd.h"
#include "data/por_defecto.h"
#include "loads/temporal.h"
#include "plataforma/numeros.h"

namespace calvidro {

namespace {

constexpr double kCalorAire = 0.34;  // Wh/(m³K), volumetric heat of air

QString falta(const QString& campo) {
    return QStringLiteral("falta el valor de «%1»").arg(campo);
}

QString fuera_de_catalogo(const QString& que, const QString& nombre, const QString& catalogo) {
    return QStringLiteral("%1 «%2» no está en el catálogo de %3 o no tiene coeficiente K")
        .arg(que, nombre, catalogo);
}

QString sin_temperatura_contigua() {
    return QStringLiteral(
        "falta la temperatura de los locales contiguos no calefactados en los valores por "
        "defecto");
}

// An empty value becomes an invalid QVariant instead of 0, which keeps "not given" distinct from a
// real zero.
QVariant opcional(const std::optional<double>& x) {
    return x ? QVariant(*x) : QVariant();
}

// A message sentence as a reason inside another: "El valor…." -> "el valor…".
QString como_motivo(QString frase) {
    // The full stop goes because calcular_cargas_ampliado puts its own after the reason.
    if (frase.endsWith(QLatin1Char('.'))) frase.chop(1);
    if (!frase.isEmpty()) frase[0] = frase[0].toLower();
    return frase;
}

// Every number the room's row would carry is a quantity, not an overflow.
bool todo_finito(const ResultadoAmpliado& r) {
    // NaN fails the test as infinity does. An empty U-value counts as 0, so a ceiling or floor
    // type that was not found does not fail here.
    std::vector<double> v = {r.sup_techosinvent,   r.w_techo, r.w_suelo, r.w_claraboya,
                             r.w_renovaciones,     r.w_total, r.wm2,     r.k_techo.value_or(0),
                             r.k_suelo.value_or(0)};
    for (int i = 0; i < 4; ++i)
        v.insert(v.end(),
                 {r.tlocalcont[i], r.sup_murosinvent[i], r.k_vmuro[i], r.w_muro[i], r.w_vmuro[i]});
    return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

std::optional<double> diferencia(const std::optional<double>& a, const std::optional<double>& b) {
    if (!a || !b) return std::nullopt;
    return *a - *b;
}

}  // namespace

double termino_w(double dt_k, double u, double area_m2) {
    // The term is negative when the far side is warmer than the room, and then lowers the total. A
    // ΔT of 20 K, U 0.5 and 12.25 m² give 122.5, rounded to 122. Keep the grouping of the
    // products: another order can change the last bit of the result, and with it the way a half
    // rounds.
    return redondeo_par(dt_k * (u * area_m2));
}

double con_suplemento(double w, double suplem) {
    if (suplem == 0) return w;
    // The supplement is rounded before it is applied: 150 W with 12.5 % takes 12 %, so 150 + 18 =
    // 168 W.
    const double s = redondeo_par(suplem);
    return redondeo_par(w + w * s / 100);
}

double temperatura_contigua(int modo, double temp_invierno, double tlocalcont_pd) {
    switch (modo) {
        case muro_exterior:
            return temp_invierno;
        case muro_interior:
            return tlocalcont_pd;
        default:
            // For a wall without losses this 0 is only a value to write, not a temperature to
            // compute with: calcular_local_ampliado skips the wall's term.
            return 0;
    }
}

double carga_m2_ampliada(double w_total, double sup_suelo_m2) {
    // The area must not be 0; calcular_local_ampliado refuses such a room before calling this.
    // 1000 W over 30 m² give 33.33.
    return redondeo_par(w_total / sup_suelo_m2, 2);
}

ResultadoAmpliado calcular_local_ampliado(const EntradaAmpliado& e) {
    ResultadoAmpliado r;
    const CargasLocal& c = e.registro;
    // Returns r as filled so far, so terms computed before the refusal may still be in it; callers
    // must look at motivo first.
    const auto rechazo = [&r](const QString& motivo) {
        r.motivo = motivo;
        return r;
    };
    if (const QString motivo = motivo_cargas_fuera_de_rango(c); !motivo.isEmpty())
        return rechazo(como_motivo(motivo));
    if (!e.temp_interior) return rechazo(falta(QStringLiteral("temperatura interior del local")));
    const double ti = *e.temp_interior;
    const double te = e.temp_invierno;
    // The floor area divides the total at the end, so it is required even when the floor itself
    // has no losses.
    if (!c.sup_suelo) return rechazo(falta(QStringLiteral("superficie del suelo")));
    if (*c.sup_suelo <= 0) return rechazo(QStringLiteral("la superficie del suelo es 0"));
    // Required whatever the floor's mode, because the board's R enters the k_suelo that is written
    // even for a floor without losses.
    if (!e.r_placa)
        return rechazo(
            QStringLiteral("la placa aislante del proyecto no está en el "
                           "catálogo de placas o no tiene resistencia"));

    // Takes the wall terms inside the loop; the other terms are added once all of them are known.
    double suma = 0;
    for (int i = 0; i < 4; ++i) {
        const MuroCargas& m = c.muros[i];
        const QString n = QString::number(i + 1);
        // This has to come before temperatura_contigua, which would answer 0 for an unknown mode
        // without complaint.
        if (m.muro != muro_sin_perdidas && m.muro != muro_exterior && m.muro != muro_interior)
            return rechazo(
                QStringLiteral("el muro %1 no es exterior, interior ni sin pérdidas").arg(n));
        if (m.muro == muro_interior && !e.tlocalcont_pd) return rechazo(sin_temperatura_contigua());
        // The fallback of 0 is never used as a temperature: an interior wall without the
        // neighbouring value was refused just above, and the other modes ignore the argument.
        r.tlocalcont[i] = temperatura_contigua(m.muro, te, e.tlocalcont_pd.value_or(0));
        r.sup_murosinvent[i] = diferencia(m.sup_muro, m.sup_vmuro).value_or(0);
        // From here on the wall's data are required. A wall without losses leaves first, so blanks
        // in its area, K or supplement refuse nothing; its net area is already set and its w_muro
        // stays 0.
        if (m.muro == muro_sin_perdidas) continue;
        if (!m.sup_muro) return rechazo(falta(QStringLiteral("superficie del muro %1").arg(n)));
        if (!m.k_muro) return rechazo(falta(QStringLiteral("K del muro %1").arg(n)));
        if (!m.suplem_m) return rechazo(falta(QStringLiteral("suplemento del muro %1").arg(n)));
        // Only an exterior wall gives up its window's area in the term. A 12 m² wall with a 2 m²
        // window counts 10 m² when exterior and 12 m² when interior, while sup_murosinvent is 10
        // in both cases.
        double area = *m.sup_muro;
        if (m.muro == muro_exterior) {
            if (!m.sup_vmuro)
                return rechazo(falta(QStringLiteral("superficie de la ventana %1").arg(n)));
            area -= *m.sup_vmuro;
        }
        r.w_muro[i] = con_suplemento(termino_w(ti - r.tlocalcont[i], *m.k_muro, area), *m.suplem_m);
        suma += r.w_muro[i];
    }

    // The ceiling's U-value is written whatever the space above; only a ceiling with
    // losses needs it.
    r.k_techo = e.k_techo;
    // Worked out before the mode is looked at, so the net area is written for a ceiling without
    // losses too; it is 0 when either area is missing.
    r.sup_techosinvent = diferencia(c.sup_techo, c.sup_claraboya).value_or(0);
    if (c.localsuperior != techo_sin_perdidas) {
        if (c.localsuperior != techo_exterior && c.localsuperior != techo_no_calefactado)
            return rechazo(QStringLiteral("el local superior no es válido"));
        if (!e.k_techo)
            return rechazo(fuera_de_catalogo(QStringLiteral("el tipo de techo"), c.tipo_techo,
                                             QStringLiteral("techos")));
        if (!c.sup_techo) return rechazo(falta(QStringLiteral("superficie del techo")));
        if (!c.sup_claraboya) return rechazo(falta(QStringLiteral("superficie de la claraboya")));
        if (c.localsuperior == techo_no_calefactado && !e.tlocalcont_pd)
            return rechazo(sin_temperatura_contigua());
        // Reading tlocalcont_pd relies on the refusal just above: past it, a ceiling under an
        // unheated space has that value.
        const double tu = c.localsuperior == techo_exterior ? te : *e.tlocalcont_pd;
        r.w_techo = termino_w(ti - tu, *e.k_techo, *c.sup_techo - *c.sup_claraboya);
    }

    // A floor type of U 0 loses nothing, whatever the board.
    if (e.k_suelo) {
        // A K of 0 is taken apart because 1 / K would divide by it. Otherwise the resistances of
        // floor and board add up: K 0.5 and R 2 give 1 / (2 + 2) = 0.25. If they cancel out,
        // k_suelo stays empty, which refuses the room only when its floor has losses.
        if (*e.k_suelo == 0) {
            r.k_suelo = 0.0;
        } else if (const double resistencia = 1 / *e.k_suelo + *e.r_placa; resistencia != 0) {
            r.k_suelo = 1 / resistencia;
        }
    }
    if (c.localinferior != suelo_sin_perdidas) {
        if (c.localinferior != suelo_terreno && c.localinferior != suelo_no_calefactado)
            return rechazo(QStringLiteral("el local inferior no es válido"));
        // The catalogue value is tested before the combined one because both a missing type and a
        // cancelled resistance leave r.k_suelo empty, and each needs its own message.
        if (!e.k_suelo)
            return rechazo(fuera_de_catalogo(QStringLiteral("el tipo de suelo"), c.tipo_suelo,
                                             QStringLiteral("suelos")));
        if (!r.k_suelo)
            return rechazo(
                QStringLiteral("la resistencia de la placa aislante anula la del "
                               "suelo (1 / K + R = 0)"));
        double tu = 0;
        if (c.localinferior == suelo_terreno) {
            // Ground takes its temperature from the room's own record; an unheated space below
            // takes the one shared by all rooms.
            if (!c.temp_suelo) return rechazo(falta(QStringLiteral("temperatura del terreno")));
            tu = *c.temp_suelo;
        } else {
            if (!e.tlocalcont_pd) return rechazo(sin_temperatura_contigua());
            tu = *e.tlocalcont_pd;
        }
        r.w_suelo = termino_w(ti - tu, *r.k_suelo, *c.sup_suelo);
    }

    // Windows depend on ventana_muro alone, whatever the wall's mode, and always lose towards the
    // winter temperature. A wall without a window keeps 0 in k_vmuro and w_vmuro.
    for (int i = 0; i < 4; ++i) {
        const MuroCargas& m = c.muros[i];
        if (m.ventana_muro == 0) continue;
        const QString n = QString::number(i + 1);
        if (!e.k_ventana[i])
            return rechazo(fuera_de_catalogo(QStringLiteral("el tipo de ventana"), m.tipo_vmuro,
                                             QStringLiteral("ventanas")) +
                           QStringLiteral(" (muro %1)").arg(n));
        // The wall loop has already required this area for exterior walls; for the other modes
        // this is the first test of it.
        if (!m.sup_vmuro)
            return rechazo(falta(QStringLiteral("superficie de la ventana %1").arg(n)));
        r.k_vmuro[i] = *e.k_ventana[i];
        r.w_vmuro[i] = termino_w(ti - te, r.k_vmuro[i], *m.sup_vmuro);
    }

    // Like the windows, the skylight counts whatever the ceiling's mode. Its K comes from the
    // record, not from a catalogue, so a missing one is reported as a missing field.
    if (c.claraboya != 0) {
        if (!c.k_claraboya) return rechazo(falta(QStringLiteral("K de la claraboya")));
        if (!c.sup_claraboya) return rechazo(falta(QStringLiteral("superficie de la claraboya")));
        r.w_claraboya = termino_w(ti - te, *c.k_claraboya, *c.sup_claraboya);
    }

    if (!c.renovaciones) return rechazo(falta(QStringLiteral("renovaciones por hora")));
    if (!e.volumen_m3) return rechazo(falta(QStringLiteral("volumen del local")));
    // The air's heat per kelvin takes the place of U, with an area of 1 because the volume is
    // already in it. Half a change per hour in 100 m³ at 20 K gives 0.5 × 0.34 × 100 = 17 W/K, so
    // 340 W.
    r.w_renovaciones = termino_w(ti - te, *c.renovaciones * kCalorAire * *e.volumen_m3, 1);

    // The terms are already whole watts, so the total matches the sum of the columns written;
    // rounding only the sum could differ from them by some watts.
    suma += r.w_techo + r.w_suelo + r.w_claraboya + r.w_renovaciones;
    for (double w : r.w_vmuro) suma += w;
    r.w_total = suma;
    r.wm2 = carga_m2_ampliada(suma, *c.sup_suelo);
    // Values within their ranges can still meet huge catalogue or room values.
    if (!todo_finito(r))
        return rechazo(
            QStringLiteral("las pérdidas no dan un número finito; revise los coeficientes K de "
                           "los catálogos y los datos del local"));
    return r;
}

namespace {

// The extended columns of a Temporal row, in the order the method writes them.
std::vector<std::pair<QString, QVariant>> columnas_temporal(const CargasLocal& c,
                                                            const ResultadoAmpliado& r,
                                                            const QString& placa,
                                                            std::optional<double> r_placa) {
    std::vector<std::pair<QString, QVariant>> v;
    // Columns are numbered from 1 and the arrays from 0: the base "k_muro" gives k_muro1 to
    // k_muro4, filled from indexes 0 to 3.
    const auto por_muro = [&](const char* base, auto valor) {
        for (int i = 0; i < 4; ++i)
            v.emplace_back(QString::fromLatin1(base) + QString::number(i + 1), valor(i));
    };
    por_muro("tipo_muro", [&](int i) { return QVariant(c.muros[i].tipo_muro); });
    por_muro("sup_muro", [&](int i) { return opcional(c.muros[i].sup_muro); });
    por_muro("k_muro", [&](int i) { return opcional(c.muros[i].k_muro); });
    por_muro("ventana_muro", [&](int i) { return QVariant(c.muros[i].ventana_muro); });
    por_muro("tipo_vmuro", [&](int i) { return QVariant(c.muros[i].tipo_vmuro); });
    por_muro("sup_vmuro", [&](int i) { return opcional(c.muros[i].sup_vmuro); });
    por_muro("tlocalcont_muro", [&](int i) { return QVariant(r.tlocalcont[i]); });
    por_muro("orientacion_m", [&](int i) { return QVariant(c.muros[i].orientacion_m); });
    por_muro("suplem_m", [&](int i) { return opcional(c.muros[i].suplem_m); });
    por_muro("sup_murosinvent", [&](int i) { return QVariant(r.sup_murosinvent[i]); });
    v.emplace_back(QStringLiteral("pavimento"), c.pavimento);
    v.emplace_back(QStringLiteral("r_pavimento"), opcional(c.r_pavimento));
    v.emplace_back(QStringLiteral("localsuperior"), c.localsuperior);
    v.emplace_back(QStringLiteral("tipo_techo"), c.tipo_techo);
    v.emplace_back(QStringLiteral("sup_techo"), opcional(c.sup_techo));
    v.emplace_back(QStringLiteral("claraboya"), c.claraboya);
    v.emplace_back(QStringLiteral("k_claraboya"), opcional(c.k_claraboya));
    v.emplace_back(QStringLiteral("sup_claraboya"), opcional(c.sup_claraboya));
    v.emplace_back(QStringLiteral("sup_techosinvent"), r.sup_techosinvent);
    v.emplace_back(QStringLiteral("localinferior"), c.localinferior);
    v.emplace_back(QStringLiteral("tipo_suelo"), c.tipo_suelo);
    v.emplace_back(QStringLiteral("tipo_placa"), placa);
    v.emplace_back(QStringLiteral("sup_suelo"), opcional(c.sup_suelo));
    v.emplace_back(QStringLiteral("temp_suelo"), opcional(c.temp_suelo));
    v.emplace_back(QStringLiteral("renovaciones"), opcional(c.renovaciones));
    por_muro("k_vmuro", [&](int i) { return QVariant(r.k_vmuro[i]); });
    v.emplace_back(QStringLiteral("k_techo"), opcional(r.k_techo));
    v.emplace_back(QStringLiteral("r_placa"), opcional(r_placa));
    v.emplace_back(QStringLiteral("k_suelo"), opcional(r.k_suelo));
    por_muro("w_muro", [&](int i) { return QVariant(r.w_muro[i]); });
    v.emplace_back(QStringLiteral("w_techo"), r.w_techo);
    v.emplace_back(QStringLiteral("w_suelo"), r.w_suelo);
    por_muro("w_vmuro", [&](int i) { return QVariant(r.w_vmuro[i]); });
    v.emplace_back(QStringLiteral("w_claraboya"), r.w_claraboya);
    v.emplace_back(QStringLiteral("w_renovaciones"), r.w_renovaciones);
    return v;
}

QString nombre_local(const QSqlRecord& local) {
    return QStringLiteral("%1 de la planta %2 («%3»)")
        .arg(local.value(QStringLiteral("local")).toString(),
             local.value(QStringLiteral("planta")).toString(),
             local.value(QStringLiteral("denominacion")).toString());
}

}  // namespace

QString calcular_cargas_ampliado(EstadoAplicacion& e, const TiposSueloTecho& tipos) {
    const QString cadena = e.cadena_conexion_datos;
    // What every room shares, as stored, read in the computation's own transaction.
    QString placa;
    std::optional<double> r_placa;
    std::optional<double> tlocalcont_pd;

    MetodoCargas metodo;
    metodo.preparar = [&](const QString&) {
        placa = placa_de_proyecto(cadena, e.num_proyecto_actual);
        // A board without a usable R is not refused here: r_placa stays empty and
        // calcular_local_ampliado refuses the first room that reaches that test, so the message
        // names a room.
        r_placa = bd::numero(bd::valor(
            cadena, QStringLiteral("select r from Placas where tipo_placa = ?"), {placa}));
        const auto defecto = por_defecto::leer(cadena);
        tlocalcont_pd = defecto ? defecto->tlocalcont_pd : std::optional<double>();
        return QString();
    };
    // A copy that moves on with each room read, so a room without a record takes the types of the
    // one before it. The result therefore depends on the order in which the rooms are visited.
    TiposSueloTecho previos = tipos;
    // Each computed record waits here, beside the row returned with it, until metodo.antes stores
    // them.
    std::vector<std::pair<CargasLocal, std::optional<QSqlRecord>>> usados;
    metodo.calcular = [&](const QSqlRecord& local, double temp_invierno) {
        CargaDeLocal carga;
        const long long id = local.value(QStringLiteral("id_local")).toLongLong();
        std::optional<RegistroDeLocal> leido = cargas_de_local(cadena, id, previos);
        if (!leido) {
            carga.motivo = QStringLiteral("No se puede leer el local %1.").arg(nombre_local(local));
            return carga;
        }
        CargasLocal& c = leido->registro;
        previos = {c.tipo_suelo, c.tipo_techo};

        EntradaAmpliado en;
        en.registro = c;
        en.temp_interior = bd::numero(local.value(QStringLiteral("temp_interior")));
        en.volumen_m3 = bd::numero(local.value(QStringLiteral("volumen")));
        en.temp_invierno = temp_invierno;
        en.tlocalcont_pd = tlocalcont_pd;
        // Only windows that exist are looked up. The other entries stay empty, which refuses
        // nothing because the window loop skips those walls.
        for (int i = 0; i < 4; ++i)
            if (c.muros[i].ventana_muro != 0)
                en.k_ventana[i] =
                    valor_k(cadena, tabla_k(CatalogoK::ventanas), c.muros[i].tipo_vmuro);
        // Looked up even when the ceiling or floor has no losses, since their U-values are written
        // to Temporal in any case.
        en.k_techo = valor_k(cadena, tabla_k(CatalogoK::techos), c.tipo_techo);
        en.k_suelo = valor_k(cadena, tabla_k(CatalogoK::suelos), c.tipo_suelo);
        en.r_placa = r_placa;
        const ResultadoAmpliado r = calcular_local_ampliado(en);
        if (!r.motivo.isEmpty()) {
            carga.motivo =
                QStringLiteral("No se pueden calcular las cargas térmicas del local %1: %2.")
                    .arg(nombre_local(local), r.motivo);
            return carga;
        }
        // The record keeps the temperatures its walls were computed with.
        for (int i = 0; i < 4; ++i) c.muros[i].tlocalcont_muro = r.tlocalcont[i];
        carga.w_total = r.w_total;
        carga.wm2 = r.wm2;
        carga.suma_proyecto_w = r.w_total;
        carga.otras_columnas = columnas_temporal(c, r, placa, r_placa);
        // Must follow the update of the wall temperatures, because this copies the record as it
        // stands. A refused room has returned earlier and is not added.
        usados.emplace_back(c, leido->leida);
        return carga;
    };
    // Must run after the rooms are computed, since calcular is what fills the list; any earlier
    // there would be nothing to store.
    metodo.antes = [&] {
        for (const auto& [registro, leida] : usados) guardar_cargas_local(cadena, registro, leida);
    };
    // The board's name is filled in by preparar during this call, so it means nothing before it.
    // After a refusal e.placa_proyecto keeps its former value.
    const QString motivo = rellenar_temporal(e, metodo);
    // The board the loads were computed with, as stored, is the one the next steps take.
    if (motivo.isEmpty()) e.placa_proyecto = placa;
    return motivo;
}

}  // namespace calvidro
