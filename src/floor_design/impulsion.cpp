#include "floor_design/impulsion.h"

#include <QSqlRecord>
#include <algorithm>
#include <cmath>

#include "data/bd.h"
#include "floor_design/emision.h"
#include "floor_design/locales_desfavorables.h"
#include "floor_design/tubo_placa.h"
#include "loads/temporal.h"
#include "plataforma/numeros.h"

namespace calvidro {

namespace {

const QString tubo_pexc16 = QStringLiteral("Tubo ZORV PE-Xc 16mm.");
const QString tubo_kdura16 = QStringLiteral("Tubo ZORV K-DURA S5 16mm.");

bool placa_termica(const QString& placa) {
    return placa == QStringLiteral("ZORV PLACA NOPAS 16 TÉRMICA") ||
           placa == QStringLiteral("ZORV PLACA NOPAS 21 TÉRMICA") ||
           placa == QStringLiteral("ZORV PLACA NOPAS ECO-TÉRMICA");
}

// The other room's smallest-pitch requirement when above t, else t itself.
int eleccion_en(int t, const CandidataImpulsion& fila, const EvaluacionImpulsion& ev) {
    const int otra = fila.caso == 1 ? ev.primera2_c : ev.primera1_c;
    return otra > t ? otra : t;
}

int mas_cercana_45(const EvaluacionImpulsion& ev) {
    // Ties keep the order of writing, as the table gives its rows back.
    std::vector<CandidataImpulsion> orden = ev.candidatas;
    std::stable_sort(orden.begin(), orden.end(),
                     [](const auto& a, const auto& b) { return a.impulsion_c < b.impulsion_c; });
    auto en = [&](int t) -> std::optional<int> {
        for (const CandidataImpulsion& f : orden)
            if (f.impulsion_c == t) return eleccion_en(t, f, ev);
        return std::nullopt;
    };
    if (const auto e = en(45)) return *e;
    if (ev.primera1_c > 45 && ev.primera2_c > 45) return std::max(ev.primera1_c, ev.primera2_c);
    if (ev.ultima1_c < 45 && ev.ultima2_c < 45) return std::max(ev.ultima1_c, ev.ultima2_c);
    if (const auto e = en(44)) return *e;
    if (const auto e = en(46)) return *e;
    if (orden.empty()) return 0;
    return orden[std::min<std::size_t>(2, orden.size() - 1)].impulsion_c;
}

LocalDesfavorable local_de(const QSqlRecord& f) {
    LocalDesfavorable l;
    l.id_local = f.value(QStringLiteral("id_local")).toLongLong();
    l.planta = f.value(QStringLiteral("planta")).toInt();
    l.local = f.value(QStringLiteral("local")).toInt();
    l.denominacion = f.value(QStringLiteral("denominacion")).toString();
    l.wm2 = f.value(QStringLiteral("wm2")).toDouble();
    l.r_pavimento_m2kw = f.value(QStringLiteral("r_pavimento")).toDouble();
    l.temp_interior_c = f.value(QStringLiteral("temp_interior")).toDouble();
    return l;
}

MarcaBano marca_bano(const QVariant& wc) {
    const QString t = wc.toString();
    if (wc.isNull() || t.isEmpty()) return MarcaBano::sin_valor;
    return t == QLatin1String("1") ? MarcaBano::si : MarcaBano::no;
}

QString nombre_local(const LocalDesfavorable& l) {
    return QStringLiteral("\"%1\" (planta %2, local %3)")
        .arg(l.denominacion)
        .arg(l.planta)
        .arg(l.local);
}

bool bloqueados_ = false;

}  // namespace

std::vector<double> pasos_de_politica(const QString& placa) {
    if (placa == QLatin1String("ZORV KUV 26")) return {8.3, 16.6, 24.9, 33.2};
    if (placa_termica(placa)) return {7.5, 15, 22.5};
    return {10, 15, 20, 25, 30};
}

bool sube_un_grado(PoliticaImpulsion politica, const QString& tubo) {
    if (tubo == tubo_pexc16) return true;
    return politica == PoliticaImpulsion::mas_cercana_45 && tubo == tubo_kdura16;
}

int impulsion_candidata_c(double requerida_c, PoliticaImpulsion politica, const QString& tubo) {
    const double t = redondeo_par(requerida_c + (sube_un_grado(politica, tubo) ? 1 : 0));
    // Capped before the conversion, so that no huge value reaches an int.
    return static_cast<int>(std::min(t, static_cast<double>(impulsion_maxima_c)));
}

ResultadoEvaluacion evaluar_candidatas(const LocalesMasDesfavorables& locales, const QString& tubo,
                                       const QString& placa, PoliticaImpulsion politica) {
    const bool tubo20 = es_tubo_20mm(tubo);
    const std::vector<double> pasos = pasos_de_politica(placa);
    EvaluacionImpulsion ev;
    for (std::size_t i = 0; i < pasos.size(); ++i) {
        int valores[2] = {0, 0};
        for (int caso = 1; caso <= 2; ++caso) {
            const LocalDesfavorable& l = caso == 1 ? locales.uno : locales.dos;
            const Calculo<double> t = impulsion_requerida_c(l.r_pavimento_m2kw, l.wm2,
                                                            l.temp_interior_c, pasos[i], tubo20);
            if (!t) return {std::nullopt, {caso, t.fallo()}};
            if (std::isnan(*t)) return {std::nullopt, {caso, FalloDiseno::datos_no_validos}};
            valores[caso - 1] = impulsion_candidata_c(*t, politica, tubo);
            ev.candidatas.push_back({caso, pasos[i], valores[caso - 1]});
        }
        if (i == 0) {
            ev.primera1_c = valores[0];
            ev.primera2_c = valores[1];
        }
        if (i + 1 == pasos.size()) {
            ev.ultima1_c = valores[0];
            ev.ultima2_c = valores[1];
        }
    }
    return {ev, {}};
}

int elegir_impulsion(PoliticaImpulsion politica, const EvaluacionImpulsion& ev) {
    switch (politica) {
        case PoliticaImpulsion::mas_cercana_45:
            return mas_cercana_45(ev);
        case PoliticaImpulsion::mas_baja:
            return std::max(ev.primera1_c, ev.primera2_c) + 1;
        case PoliticaImpulsion::mas_alta:
            return std::max(ev.ultima1_c, ev.ultima2_c);
    }
    return 0;
}

QString motivo_fuera_de_rango(int temp_c) {
    if (temp_c >= impulsion_minima_admitida_c && temp_c <= impulsion_maxima_c) return {};
    return QStringLiteral(
               "La temperatura de impulsión calculada, %1 ºC, está fuera del intervalo "
               "admitido (de %2 a %3 ºC). No se ha modificado el proyecto: elija otra opción.")
        .arg(temp_c)
        .arg(impulsion_minima_admitida_c)
        .arg(impulsion_maxima_c);
}

ImpulsionManual impulsion_manual(const QVariant& guardada) {
    ImpulsionManual r;
    if (!guardada.isValid() || guardada.isNull()) return r;
    bool ok = false;
    const double v = guardada.toDouble(&ok);
    const double t = ok && std::isfinite(v) ? redondeo_par(v) : 0;
    if (ok && t >= impulsion_minima_admitida_c && t <= impulsion_maxima_c) {
        r.temp_c = static_cast<int>(t);
        return r;
    }
    r.aviso = QStringLiteral(
                  "La temperatura de impulsión guardada en el proyecto (%1) está fuera del "
                  "intervalo admitido (de %2 a %3 ºC); se tomará %4 ºC.")
                  .arg(ok && std::isfinite(v) ? numero_es(v, 2) + QStringLiteral(" ºC")
                                              : guardada.toString())
                  .arg(impulsion_minima_admitida_c)
                  .arg(impulsion_maxima_c)
                  .arg(impulsion_por_defecto_c);
    return r;
}

LocalesHallados hallar_id_local_masdefav(const QString& cadena, const QString& num_proyecto) {
    return bd::en_transaccion(cadena, [&] {
        LocalesHallados r;
        r.motivo = motivo_cargas_de_pantalla(cadena, num_proyecto,
                                             QStringLiteral("fijar la temperatura de impulsión"));
        if (!r.motivo.isEmpty()) return r;
        // The rooms as stored, the covering of their extended loads as the design takes
        // it; only the W/m² comes from the working table, found above to hold the loads as
        // stored. Ties go to the room the loads wrote first.
        const std::vector<QSqlRecord> filas = bd::filas(
            cadena,
            QStringLiteral(
                "SELECT l.id_local, l.planta, l.local, l.denominacion, l.wc, t.wm2, "
                "CASE WHEN p.tipo_calculo_cargas = 2 AND g.id_local IS NOT NULL "
                "THEN g.r_pavimento ELSE l.r_pavimento END AS r_pavimento, l.temp_interior "
                "FROM Locales l JOIN DatosProyecto p ON p.num_proyecto = l.num_proyecto "
                "JOIN Temporal t ON t.id_local = l.id_local AND t.num_proyecto = l.num_proyecto "
                "LEFT JOIN Cargas_Local g ON g.id_local = l.id_local "
                "WHERE l.num_proyecto = ? AND l.id_local > 0 ORDER BY t.rowid"),
            {num_proyecto});
        std::vector<LocalCandidato> candidatos;
        candidatos.reserve(filas.size());
        for (const QSqlRecord& f : filas)
            candidatos.push_back({f.value(QStringLiteral("id_local")).toLongLong(),
                                  marca_bano(f.value(QStringLiteral("wc"))),
                                  f.value(QStringLiteral("wm2")).toDouble(),
                                  f.value(QStringLiteral("r_pavimento")).toDouble()});
        const std::optional<LocalesDesfavorables> ids = hallar_locales_desfavorables(candidatos);
        if (!ids) return r;
        LocalesMasDesfavorables l;
        for (const QSqlRecord& f : filas) {
            const long long id = f.value(QStringLiteral("id_local")).toLongLong();
            if (id == ids->id_local1 && l.uno.id_local == 0) l.uno = local_de(f);
            if (id == ids->id_local2 && l.dos.id_local == 0) l.dos = local_de(f);
        }
        r.locales = l;
        return r;
    });
}

std::optional<QString> leer_tubo_de_proyecto(const QString& cadena, const QString& num_proyecto) {
    const std::optional<QSqlRecord> f = bd::primera_fila(
        cadena, QStringLiteral("SELECT tipo_tubo_proy FROM DatosProyecto WHERE num_proyecto = ?"),
        {num_proyecto});
    if (!f) return std::nullopt;
    return f->value(0).toString();
}

QVariant leer_impulsion_guardada(const QString& cadena, const QString& num_proyecto) {
    const QVariant v = bd::valor(
        cadena,
        QStringLiteral("SELECT temp_impulsion_proy FROM DatosProyecto WHERE num_proyecto = ?"),
        {num_proyecto});
    return v.isValid() ? v : QVariant();
}

void marcar_locales_no_recorridos(const QString& cadena) {
    bd::ejecutar(cadena, QStringLiteral("UPDATE Temporal SET nada = '0'"));
}

std::vector<CandidataImpulsion> leer_temporal_impulsiones(const QString& cadena) {
    std::vector<CandidataImpulsion> r;
    for (const QSqlRecord& f :
         bd::filas(cadena, QStringLiteral("SELECT caso, paso, impulsion FROM "
                                          "Temporal_Impulsiones ORDER BY rowid")))
        r.push_back(
            {f.value(0).toInt(), f.value(1).toDouble(), static_cast<int>(f.value(2).toDouble())});
    return r;
}

void guardar_impulsion_automatica(const QString& cadena, const QString& num_proyecto,
                                  const std::vector<CandidataImpulsion>& candidatas, int temp_c) {
    bd::en_transaccion(cadena, [&] {
        bd::ejecutar(cadena, QStringLiteral("DELETE FROM DatosSR_Local WHERE num_proyecto = ?"),
                     {num_proyecto});
        marcar_locales_no_recorridos(cadena);
        bd::ejecutar(cadena, QStringLiteral("DELETE FROM Temporal_Impulsiones"));
        for (const CandidataImpulsion& c : candidatas)
            bd::ejecutar(cadena,
                         QStringLiteral("INSERT INTO Temporal_Impulsiones (caso, paso, impulsion) "
                                        "VALUES (?, ?, ?)"),
                         {c.caso, c.paso_cm, c.impulsion_c});
        bd::ejecutar(cadena,
                     QStringLiteral("UPDATE DatosProyecto SET temp_impulsion_proy = ? "
                                    "WHERE num_proyecto = ?"),
                     {temp_c, num_proyecto});
    });
}

ResultadoPolitica aplicar_politica(const QString& cadena, const QString& num_proyecto,
                                   PoliticaImpulsion politica) {
    // Read, computed and stored in one transaction: the temperature is of the project as
    // stored, its pipe and board included.
    return bd::en_transaccion(cadena, [&] {
        ResultadoPolitica r;
        const std::optional<QString> tubo = leer_tubo_de_proyecto(cadena, num_proyecto);
        if (!tubo) {
            r.motivo = QStringLiteral("No se encuentra el proyecto %1.").arg(num_proyecto);
            return r;
        }
        const QString placa = leer_tubo_placa_proyecto(cadena, num_proyecto).placa;
        LocalesHallados h = hallar_id_local_masdefav(cadena, num_proyecto);
        if (!h.motivo.isEmpty()) {
            r.motivo = h.motivo;
            return r;
        }
        r.locales = h.locales;
        if (!r.locales) {
            r.motivo = QStringLiteral(
                "El proyecto no tiene ningún local, aparte de los baños, del que obtener la "
                "temperatura de impulsión.");
            return r;
        }
        const ResultadoEvaluacion ev = evaluar_candidatas(*r.locales, *tubo, placa, politica);
        if (!ev.evaluacion) {
            const LocalDesfavorable& l = ev.fallo.caso == 1 ? r.locales->uno : r.locales->dos;
            r.motivo =
                QStringLiteral("No se puede calcular la temperatura de impulsión del local %1. %2")
                    .arg(nombre_local(l), mensaje_fallo(ev.fallo.fallo));
            return r;
        }
        const int t = elegir_impulsion(politica, *ev.evaluacion);
        r.motivo = motivo_fuera_de_rango(t);
        if (!r.motivo.isEmpty()) return r;
        guardar_impulsion_automatica(cadena, num_proyecto, ev.evaluacion->candidatas, t);
        r.temp_c = t;
        return r;
    });
}

bool controles_impulsion_bloqueados() {
    return bloqueados_;
}

void fijar_controles_impulsion_bloqueados(bool bloqueados) {
    bloqueados_ = bloqueados;
}

}  // namespace calvidro
