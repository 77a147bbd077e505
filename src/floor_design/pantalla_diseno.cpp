#include "floor_design/pantalla_diseno.h"

#include <QSqlRecord>
#include <QStringList>
#include <cmath>

#include "data/bd.h"
#include "floor_design/distancias_colector.h"
#include "floor_design/impulsion.h"
#include "floor_design/recalculo_desfasado.h"

namespace calvidro {

namespace {

const QString bano_tipo = QStringLiteral("Baño");

bool es_nulo(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

}  // namespace

double temperatura_superficial_maxima_c(double temp_interior_c, bool bano,
                                        const QString& tipo_local) {
    if (tipo_local == QStringLiteral("Zona Perimetral")) return 33;
    const double t = temp_interior_c + 9;
    const double tope = bano ? 33 : 29;
    return t > tope ? tope : t;
}

QString marca_wc_de_tipo(const QString& tipo_local) {
    return tipo_local == bano_tipo ? QStringLiteral("1") : QStringLiteral("0");
}

QString imagen_tubo_impulsion(const QString& tubo) {
    if (tubo == QLatin1String("Tubo ZORV K-DURA S5 20mm.") ||
        tubo == QLatin1String("Tubo ZORV K-DURA S5 16mm."))
        return QStringLiteral("kdura_impulsion.jpg");
    return QStringLiteral("pexc_impulsion.jpg");
}

QString imagen_placa_impulsion(const QString& placa) {
    static const struct {
        const char* placa;
        const char* imagen;
    } tabla[] = {
        {"ZORV PLACA LISA 30 ROLLO", "hvn_30_rollo_imp.jpg"},
        {"ZORV PLACA LISA 25", "hvn_25_imp.jpg"},
        {"ZORV PLACA LISA 30", "hvn_30_imp.jpg"},
        {"ZORV PLACA LISA 26", "hvn_26_imp.jpg"},
        {"ZORV PLACA LISA 44", "hvn_44_imp.jpg"},
        {"ZORV PLACA NOPAS 13 DUNVEL", "pnopasDunvel_imp.jpg"},
        {"ZORV PLACA NOPAS 27 DUNVEL", "pnopasDunvel_imp.jpg"},
        {"ZORV PLACA NOPAS 44 DUNVEL", "pnopasDunvel_imp.jpg"},
        {"ZORV PLACA NOPAS 27 TRESKA", "treska_imp.jpg"},
        {"ZORV PLACA NOPAS 45 TRESKA", "treska_imp.jpg"},
        {"ZORV PLACA NOPAS 17 DUNVEL", "pnopasDunvel_imp.jpg"},
        {"ZORV PLACA NOPAS 20 DUNVEL ACÚSTICA", "pnopasDunvel_imp.jpg"},
        {"ZORV PLACA NOPAS 26 DUNVEL", "pnopasDunvel_imp.jpg"},
        {"ZORV PLACA NOPAS 32 DUNVEL", "pnopasDunvel_imp.jpg"},
        {"ZORV PLACA NOPAS 16 TÉRMICA", "pnopasDunvel_imp.jpg"},
        {"ZORV PLACA NOPAS 21 TÉRMICA", "pnopasDunvel_imp.jpg"},
        {"ZORV PLACA NOPAS ECO-TÉRMICA", "pnopasDunvel_imp.jpg"},
        {"Sin placa aislante", ""},
    };
    for (const auto& f : tabla)
        if (placa == QString::fromUtf8(f.placa)) return QString::fromUtf8(f.imagen);
    // Any other board shows a plain board rather than none.
    if (placa.isEmpty()) return {};
    return QStringLiteral("placa_imp.jpg");
}

int impulsion_tras_pulsar(int actual_c, int paso) {
    if (paso > 0 && actual_c < impulsion_maxima_c) return actual_c + 1;
    if (paso < 0 && actual_c > impulsion_minima_c) return actual_c - 1;
    return actual_c;
}

std::optional<int> colector_de_tecla(const QString& texto) {
    if (texto.size() != 1) return std::nullopt;
    const QChar c = texto.front();
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return c.unicode() - '0';
}

QString ayuda_diseno() {
    const QChar cr = QLatin1Char('\n');
    return QStringLiteral(
               "Esta pantalla muestra los circuitos de suelo radiante definidos para cada local.") +
           cr + cr +
           QStringLiteral(
               "Para modificar las características de los circuitos creados, pulsa en "
               "'Modificar circuitos y Recalcular'.") +
           cr +
           QStringLiteral(
               "Para anular circuitos por paso de tubos, selecciona el circuito a "
               "anular y pulsa en 'Anular circuito'. Este circuito quedará marcado "
               "con un asterisco (*) y no será contabilizado.") +
           cr + cr +
           QStringLiteral(
               "Si ha elegido 'Selección manual de temperatura de impulsión' podrá "
               "modificar dicho valor y observar los cambios en los pasos de los "
               "circuitos.") +
           cr +
           QStringLiteral(
               "Marcando la casilla 'Mantener paso tubos de los circuitos', podrá "
               "cambiar la temperatura de impulsión manteniendo el paso elegido.");
}

QString mensaje_locales_desfavorables(const DesfavorablesMostrados& d) {
    return QStringLiteral(
               "- Local más desfavorable (CASO 1: Máx. Carga Térmica excepto WC): "
               "Planta %1, Local %2 : %3")
               .arg(d.uno.planta, d.uno.local, d.uno.denominacion) +
           QLatin1Char('\n') +
           QStringLiteral(
               "- Local más desfavorable (CASO 2: Local más desfavorable (Máx. Carga "
               "Térmica y Máx. R.Pav. excepto WC): Planta %1, Local %2 : %3")
               .arg(d.dos.planta, d.dos.local, d.dos.denominacion);
}

QString aviso_locales_desfasados(const LocalesDesfasadosAlAbrir& a) {
    QStringList partes;
    if (!a.a_recalcular.empty()) {
        QString texto =
            QStringLiteral("Los datos de estos locales han cambiado desde que se diseñaron sus "
                           "circuitos: %1.\n"
                           "Sus circuitos se recalculan con los datos actuales al mostrar cada "
                           "local, como los propondría ahora el programa. No se puede pasar al "
                           "siguiente paso mientras quede alguno sin recalcular.")
                .arg(nombrar_locales_cambiados(a.a_recalcular));
        if (!a.resumenes.isEmpty())
            texto += QStringLiteral("\n\nLo que fijó a mano en sus circuitos:\n") +
                     a.resumenes.join(QLatin1Char('\n'));
        if (a.con_perdidas)
            texto += QStringLiteral(
                "\n\nAntes de recalcular un local que pierde algo se le preguntará, y podrá "
                "ver antes sus circuitos actuales.");
        partes << texto;
    }
    if (!a.sin_recalcular.empty())
        partes << QStringLiteral("Los datos de %1 han cambiado desde que se diseñaron sus "
                                 "circuitos, pero no se pueden recalcular todavía:\n%2\nNo se "
                                 "puede pasar al siguiente paso mientras no se recalculen.")
                      .arg(nombrar_locales_cambiados(a.sin_recalcular),
                           a.motivos.join(QLatin1Char('\n')));
    return partes.join(QStringLiteral("\n\n"));
}

QString mensaje_local_no_calculado(const LocalDiseno& local, FalloDiseno fallo) {
    return QStringLiteral(
               "No se pueden calcular los circuitos del local \"%1\" (planta %2, "
               "local %3). %4")
        .arg(local.denominacion)
        .arg(local.planta)
        .arg(local.local)
        .arg(mensaje_fallo(fallo));
}

std::optional<LocalDiseno> leer_local_diseno(const QString& cadena, long long id_local) {
    const std::optional<EntradasLocal> g = leer_entradas_local(cadena, id_local);
    if (!g) return std::nullopt;
    return local_diseno_de(id_local, *g);
}

LocalDiseno local_diseno_de(long long id_local, const EntradasLocal& entradas) {
    const EntradasLocal* g = &entradas;
    auto numero = [](const QVariant& v) { return bd::numero(v).value_or(0); };
    LocalDiseno l;
    l.num_proyecto = g->num_proyecto;
    l.id_local = id_local;
    l.planta = g->planta;
    l.local = g->local;
    l.denominacion = g->denominacion;
    l.temp_interior_c = numero(g->temp_interior);
    l.superficie_m2 = numero(g->superficie);
    l.sup_muebles_m2 = numero(g->sup_muebles);
    l.bano = g->bano;
    // The extended loads' covering and ground are the ones the loads were computed with.
    const bool de_cargas = g->ampliado && g->cargas;
    l.r_pavimento_m2kw = numero(de_cargas ? g->r_pavimento_cargas : g->r_pavimento);
    if (de_cargas) l.temp_suelo_c = bd::numero(g->temp_suelo);
    l.w_total_w = numero(g->w_total);
    l.tsmax_c =
        temperatura_superficial_maxima_c(l.temp_interior_c, l.bano, g->tipo_local.toString());
    l.de = entradas;
    return l;
}

double leer_distancia_local(const QString& cadena, long long id_local) {
    return distancia_guardada_local(cadena, id_local).value_or(0);
}

QString completar_marca_wc(const QString& cadena, long long id_local, const QString& wc,
                           const QString& tipo_local) {
    if (!wc.isEmpty()) return wc;
    const QString marca = marca_wc_de_tipo(tipo_local);
    bd::ejecutar(cadena, QStringLiteral("UPDATE Temporal SET wc = ? WHERE id_local = ?"),
                 {marca, id_local});
    return marca;
}

void marcar_local_recorrido(const QString& cadena, long long id_local) {
    bd::ejecutar(cadena, QStringLiteral("UPDATE Temporal SET nada = '1' WHERE id_local = ?"),
                 {id_local});
}

QString leer_placa_de_circuitos(const QString& cadena, long long id_local) {
    return bd::valor(cadena,
                     QStringLiteral("SELECT tipo_placa FROM DatosSR_Local WHERE id_local = ? "
                                    "ORDER BY n_circuito, id_circuito LIMIT 1"),
                     {id_local})
        .toString();
}

void completar_tubo_placa_circuitos(const QString& cadena, const QString& num_proyecto,
                                    const QString& tubo, const QString& placa) {
    bd::en_transaccion(cadena, [&] {
        bd::ejecutar(cadena,
                     QStringLiteral("UPDATE DatosSR_Local SET tipo_tubo = ?, tipo_placa = ? "
                                    "WHERE num_proyecto = ?"),
                     {tubo, placa, num_proyecto});
    });
}

DesfavorablesMostrados leer_locales_mas_desfavorables(const QString& cadena, long long id1,
                                                      long long id2) {
    DesfavorablesMostrados d;
    // The rooms as stored: another user may have moved, renamed or retyped them since the
    // working table was filled.
    const QVariant maximo = bd::valor(
        cadena,
        QStringLiteral("SELECT max(t.wm2) FROM Temporal t JOIN Locales l ON l.id_local = "
                       "t.id_local WHERE l.tipo_local <> ? AND t.id_local > 0"),
        {bano_tipo});
    if (es_nulo(maximo)) return d;
    auto leer = [&](long long id, LocalNombrado& n) {
        const std::optional<QSqlRecord> f = bd::primera_fila(
            cadena,
            QStringLiteral("SELECT planta, local, denominacion FROM Locales WHERE id_local = ?"),
            {id});
        if (!f) return;
        n.planta = f->value(QStringLiteral("planta")).toString();
        n.local = f->value(QStringLiteral("local")).toString();
        n.denominacion = f->value(QStringLiteral("denominacion")).toString();
    };
    leer(id1, d.uno);
    leer(id2, d.dos);
    return d;
}

std::optional<EstadoCircuito> leer_estado_circuito(const QString& cadena, long long id_circuito) {
    const std::optional<QSqlRecord> f = bd::primera_fila(
        cadena,
        QStringLiteral("SELECT anulado, cto_unido FROM DatosSR_Local WHERE id_circuito = ?"),
        {id_circuito});
    if (!f) return std::nullopt;
    EstadoCircuito e;
    const QVariant anulado = f->value(QStringLiteral("anulado"));
    e.anulado = !es_nulo(anulado) && anulado.toDouble() == 0;
    e.en_union = !f->value(QStringLiteral("cto_unido")).toString().isEmpty();
    return e;
}

void anular_circuito(const QString& cadena, long long id_circuito, bool anular) {
    bd::en_transaccion(cadena, [&] {
        bd::ejecutar(
            cadena,
            QStringLiteral("UPDATE DatosSR_Local SET anulado = ?, anular_unir = ? "
                           "WHERE id_circuito = ?"),
            {anular ? 0 : 1, anular ? QStringLiteral("*") : QStringLiteral(" "), id_circuito});
        // No pipe is laid for an annulled circuit, so it can join no union.
        if (anular)
            bd::ejecutar(
                cadena,
                QStringLiteral("UPDATE DatosSR_Local SET cto_unido = NULL WHERE id_circuito = ?"),
                {id_circuito});
    });
}

void asignar_colector(const QString& cadena, long long id_circuito, int n_colector) {
    bd::ejecutar(cadena,
                 QStringLiteral("UPDATE DatosSR_Local SET n_colector = ? WHERE id_circuito = ?"),
                 {n_colector, id_circuito});
}

Calculo<PlanRecalculo> planear_a_impulsion(const QString& cadena, const LocalDiseno& local,
                                           const ProyectoDiseno& proyecto, bool mantener_paso,
                                           double paso_actual_cm) {
    return planear_a_impulsion(
        local, proyecto,
        leer_entrada_recalculo(cadena, local.id_local, proyecto.placa, mantener_paso),
        paso_actual_cm);
}

Calculo<PlanRecalculo> planear_a_impulsion(const LocalDiseno& local, const ProyectoDiseno& proyecto,
                                           EntradaRecalculo en, double paso_actual_cm) {
    en.paso_actual_cm = paso_actual_cm;
    en.busqueda = busqueda_de_placa(proyecto.placa);
    return planear_recalculo(local, proyecto, en);
}

}  // namespace calvidro
