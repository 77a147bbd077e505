/*
 * Turns a designed project into the lines of a new budget and writes them in one transaction. The
 * project row, the collector rows and the figures from the design steps are read first; rule
 * functions then plan LineaPlan entries from them without writing, showing their warnings and
 * questions through Avisos. calcular_materiales_nuevos drives this: it plans, runs the lines
 * through a writer that only takes notes so that unpriced ones can be told, and then repeats the
 * same pass with the real writer. The order of the planned lines matters, since the writer numbers
 * them as they come.
 */
#include "budget/medicion.h"

#include <QSqlRecord>
#include <array>
#include <limits>

#include "budget/reglas_colectores.h"
#include "budget/regulacion.h"
#include "data/bd.h"
#include "data/estado.h"
#include "data/hecho_con/cargas.h"
#include "data/hecho_con/circuitos.h"
#include "data/hecho_con/diseno_vq.h"
#include "data/hecho_con/presupuesto.h"
#include "data/hecho_con/resumen.h"
#include "plataforma/dialogos.h"
#include "plataforma/numeros.h"
#include "summary/cantidades_resumen.h"

namespace calvidro {

namespace {

const QString titulo_presupuesto = QStringLiteral("Presupuesto");

// Exact comparison: same characters and case, no trimming; Null matches nothing.
bool es(const QVariant& v, const char* texto) {
    return !v.isNull() && v.toString() == QString::fromUtf8(texto);
}

// The barrier a pipe's article is sold with: K-DURA has one article per roll, PE-Xc one
// with and one without the oxygen barrier (the roll step stores 1 or 0).
enum class Barrera { cualquiera, sin_evoh, con_evoh };
struct Tubo {
    const char* tubo;
    double rollo;
    Barrera barrera;
    const char* referencia;
};
// Each combination of pipe, roll and barrier appears once, so the order of the rows does not
// affect the match. A PE-Xc 16mm pipe with roll 600 and evoh 1 gives 900000000104; with roll 240
// it matches no row and its line goes without article.
constexpr std::array<Tubo, 12> tubos{{
    {"Tubo ZORV K-DURA S5 16mm.", 200, Barrera::cualquiera, "583912052207"},
    {"Tubo ZORV K-DURA S5 16mm.", 650, Barrera::cualquiera, "583912052284"},
    {"Tubo ZORV K-DURA S5 20mm.", 240, Barrera::cualquiera, "583912067133"},
    {"Tubo ZORV K-DURA S5 20mm.", 500, Barrera::cualquiera, "583912067190"},
    {"Tubo ZORV PE-Xc 16mm.", 200, Barrera::sin_evoh, "900000000101"},
    {"Tubo ZORV PE-Xc 16mm.", 600, Barrera::sin_evoh, "900000000102"},
    {"Tubo ZORV PE-Xc 16mm.", 200, Barrera::con_evoh, "900000000103"},
    {"Tubo ZORV PE-Xc 16mm.", 600, Barrera::con_evoh, "900000000104"},
    {"Tubo ZORV PE-Xc 20mm.", 200, Barrera::sin_evoh, "900000000105"},
    {"Tubo ZORV PE-Xc 20mm.", 600, Barrera::sin_evoh, "900000000106"},
    {"Tubo ZORV PE-Xc 20mm.", 200, Barrera::con_evoh, "900000000107"},
    {"Tubo ZORV PE-Xc 20mm.", 600, Barrera::con_evoh, "900000000108"},
}};

// The value cualquiera ignores evoh, even a Null one. The other two need a number: 1 matches
// con_evoh, 0 matches sin_evoh and anything else matches neither, so a PE-Xc pipe with an
// unreadable barrier gets no article instead of a guessed one.
bool barrera_es(Barrera b, const QVariant& evoh) {
    if (b == Barrera::cualquiera) return true;
    const auto n = bd::numero(evoh);
    return n && *n == (b == Barrera::con_evoh ? 1 : 0);
}

struct Placa {
    const char* placa;
    const char* referencia;
};
constexpr std::array<Placa, 10> placas{{
    {"ZORV PLACA LISA 26", "581704000315"},
    {"ZORV PLACA LISA 25", "730588003308"},
    {"ZORV PLACA LISA 30 ROLLO", "581729000467"},
    {"ZORV PLACA LISA 30", "730588003314"},
    {"ZORV PLACA LISA 44", "730588003329"},
    {"ZORV PLACA NOPAS 13 DUNVEL", "730519000041"},
    {"ZORV PLACA NOPAS 27 DUNVEL", "730519000059"},
    {"ZORV PLACA NOPAS 44 DUNVEL", "730519000077"},
    {"ZORV PLACA NOPAS 27 TRESKA", "730523000063"},
    {"ZORV PLACA NOPAS 45 TRESKA", "730523000081"},
}};

// The boards that also get a clips line. The names repeat those of the table above and are
// compared exactly, so a new smooth board must be spelled the same in both to get its listed
// article and its clips.
constexpr std::array<const char*, 5> placas_lisas{"ZORV PLACA LISA 25", "ZORV PLACA LISA 26",
                                                  "ZORV PLACA LISA 30", "ZORV PLACA LISA 30 ROLLO",
                                                  "ZORV PLACA LISA 44"};

// Serves as lookup and as test of whether a board is listed. The pointer goes into the constant
// table, so the caller frees nothing.
const Placa* placa_de_la_medicion(const QVariant& placa) {
    for (const Placa& pl : placas)
        if (es(placa, pl.placa)) return &pl;
    return nullptr;
}

const char* const ref_grapas = "581729002144";
const char* const ref_superficie = "581729000902";
const char* const ref_aditivo = "730506004472";

class AvisosDialogos final : public Avisos {
  public:
    void advertencia(const QString& texto, const QString& titulo) override {
        mensaje(texto, Icono::exclamacion, titulo);
    }
    std::optional<QString> entrada(const QString& texto, const QString& titulo,
                                   const QString& valor_inicial) override {
        return caja_entrada(texto, titulo, valor_inicial);
    }
};

}  // namespace

int32_t cantidad_32_bits(double x, const char* que) {
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too. The test must come before the cast, because converting a double outside the int32_t
    // range is undefined behaviour.
    if (!(x >= std::numeric_limits<int32_t>::min() && x <= std::numeric_limits<int32_t>::max()))
        throw bd::ErrorBd(QStringLiteral("Presupuesto"), QString::fromUtf8(que),
                          QStringLiteral("La cantidad de %1 es demasiado grande para el "
                                         "presupuesto.")
                              .arg(QString::fromUtf8(que)));
    // The cast drops a fraction towards zero, 12.7 becoming 12, so a caller that wants rounding
    // must round first, as cantidad_aditivo does.
    return static_cast<int32_t>(x);
}

DatosMedicion datos_medicion(const EstadoAplicacion& e) {
    DatosMedicion d;
    d.n_rollos = e.n_rollos;
    d.longitud_rollo = e.longitud_rollo;
    d.superficie_calefactada = e.superficie_calefactada;
    d.cantidad_grapas = e.cantidad_grapas;
    d.cantidad_superficie_25 = e.cantidad_superficie_25;
    d.tipo_colector = e.tipo_colector;
    d.tipo_regulacion = e.tipo_regulacion_elegida;
    d.con_separador = e.con_separador;
    d.con_grupo_frio_calor = e.con_grupo_frio_calor;
    d.con_bomba_25_80 = e.con_bomba_25_80;
    d.con_bomba_25_100 = e.con_bomba_25_100;
    return d;
}

std::optional<ProyectoMedicion> leer_proyecto_medicion(const QString& cadena,
                                                       const QString& num_proyecto) {
    // The values below are taken by position, so the column order of this SELECT and the indexes 0
    // to 4 must change together.
    const auto f = bd::primera_fila(
        cadena,
        QStringLiteral("SELECT tipoproyecto, tipo_placa, tipo_tubo_proy, tipo_rollo_tubo, evoh "
                       "FROM DatosProyecto WHERE num_proyecto = ?"),
        {num_proyecto});
    if (!f) return std::nullopt;
    ProyectoMedicion p;
    // A Null type becomes an empty string, which calcular_materiales_nuevos handles like a missing
    // row; the other fields stay QVariant so that Null can still be told from a value.
    p.tipo = f->value(0).toString();
    p.tipo_placa = f->value(1);
    p.tipo_tubo = f->value(2);
    p.tipo_rollo = f->value(3);
    p.evoh = f->value(4);
    return p;
}

QString aviso_resumen_de_otro_sistema(const QString& cadena, const QString& num_proyecto,
                                      const QString& tipo) {
    // Without a summary the optional is empty and equals neither value, so both tests below fail
    // and no refusal is returned.
    const std::optional<DisenoResumido> d = resumen_generado(cadena, num_proyecto);
    if (tipo == QLatin1String("PSR") && d == DisenoResumido::velquora)
        return QStringLiteral(
            "El resumen de circuitos generado para este proyecto es el de su diseño Velquora, "
            "no el del suelo radiante convencional. No se calcula el presupuesto: genere "
            "antes el 'Resumen de Circuitos' del suelo radiante convencional.");
    if (tipo == QLatin1String("PVQ") && d == DisenoResumido::suelo_radiante)
        return QStringLiteral(
            "El resumen de circuitos generado para este proyecto es el del suelo radiante "
            "convencional, no el de su diseño Velquora. No se calcula el presupuesto: complete "
            "antes el diseño Velquora hasta el paso final.");
    return {};
}

std::vector<Colector> leer_colectores(const QString& cadena) {
    std::vector<Colector> r;
    for (const QSqlRecord& f :
         bd::filas(cadena, QStringLiteral("SELECT n_salidas, ncol FROM Temporal_Colectores "
                                          "ORDER BY rowid"))) {
        Colector c;
        // Without this test a Null would be read as 0 outlets and pass for a real count.
        if (!f.value(0).isNull()) c.n_salidas = f.value(0).toLongLong();
        c.con_ncol = !f.value(1).isNull();
        r.push_back(c);
    }
    return r;
}

Avisos& avisos_de_dialogos() {
    static AvisosDialogos a;
    return a;
}

LineaPlan linea_tubo(const ProyectoMedicion& p, const DatosMedicion& d) {
    LineaPlan l;
    // Multiplied as doubles so that the product cannot overflow 32 bits before it is checked: 3
    // rolls of 200 m give 600, while 50000 rolls of 50000 m give 2500000000 and cantidad_32_bits
    // throws.
    l.cantidad = cantidad_32_bits(double(d.n_rollos) * double(d.longitud_rollo), "tubo");
    if (!p.tipo_tubo.isNull()) l.nombre = p.tipo_tubo.toString();
    l.unidad = QStringLiteral("M");  // metres, as the pipe articles are sold
    const auto rollo = bd::numero(p.tipo_rollo);
    // The article follows the roll stored with the project, while the quantity above uses the roll
    // length handed over in d. If no row matches, referencia stays empty and incluir_lineas writes
    // the line without article.
    for (const Tubo& t : tubos)
        if (es(p.tipo_tubo, t.tubo) && rollo && *rollo == t.rollo &&
            barrera_es(t.barrera, p.evoh)) {
            l.referencia = QString::fromLatin1(t.referencia);
            break;
        }
    return l;
}

QString referencia_placa_en_tarifa(const QString& cadena_materiales, const QVariant& placa) {
    if (placa.isNull() || placa.toString().isEmpty() || placa_de_la_medicion(placa)) return {};
    // COLLATE BINARY compares the exact characters whatever collation the column has, and the
    // ordering makes the choice repeatable when several articles share the name.
    return bd::valor(cadena_materiales,
                     QStringLiteral("SELECT ref_material FROM Materiales WHERE material = ? "
                                    "COLLATE BINARY ORDER BY ref_material LIMIT 1"),
                     {placa.toString()})
        .toString();
}

// Reads p.ref_placa_tarifa without looking it up: the caller must have filled it, as
// calcular_materiales_nuevos does, or an unlisted board is planned without article even when the
// tariff has one.
std::optional<LineaPlan> linea_placa(const ProyectoMedicion& p, const DatosMedicion& d,
                                     Avisos& avisos) {
    if (p.tipo_placa.isNull() || p.tipo_placa.toString().isEmpty()) return std::nullopt;
    if (es(p.tipo_placa, "Sin placa aislante")) {
        avisos.advertencia(QStringLiteral("No se ha seleccionado tipo de placa aislante. No se "
                                          "incluye en presupuesto"),
                           titulo_presupuesto);
        return std::nullopt;
    }
    const QString nombre = p.tipo_placa.toString();
    // The quantity of this very board, never one left by another board.
    const double cantidad = superficie_placa_de(nombre, d.superficie_calefactada);
    if (const Placa* pl = placa_de_la_medicion(p.tipo_placa))
        return LineaPlan{QString::fromLatin1(pl->referencia), cantidad};
    // Every board the pipe window offers has its line: priced where the tariff has its
    // article, else told as without one.
    return LineaPlan{p.ref_placa_tarifa, cantidad, TotalLinea::redondeado, nombre,
                     QStringLiteral("M²")};
}

int32_t cantidad_aditivo(double superficie_calefactada) {
    // Adding 0.5 before rounding pushes fractions up: 100 m² gives 0.4 + 0.5 = 0.9 and so 1 unit.
    // Exact whole results land on a half and go to the even neighbour: 250 m² gives 1.5 and so 2,
    // 500 m² gives 2.5 and also 2, and 0 m² gives 0.5 and so 0.
    return cantidad_32_bits(redondeo_par(superficie_calefactada * 0.004 + 0.5), "aditivo");
}

std::vector<LineaPlan> lineas_grapas_superficie_aditivo(const ProyectoMedicion& p,
                                                        const DatosMedicion& d) {
    // Clips are totalled as TotalLinea::producto, while floor area and additive keep the default
    // redondeado. Those two are planned whatever the board, and also without a board or with a
    // quantity of 0.
    std::vector<LineaPlan> r;
    for (const char* lisa : placas_lisas)
        if (es(p.tipo_placa, lisa)) {
            r.push_back(
                {QString::fromLatin1(ref_grapas), double(d.cantidad_grapas), TotalLinea::producto});
            break;
        }
    r.push_back({QString::fromLatin1(ref_superficie), double(d.cantidad_superficie_25)});
    r.push_back(
        {QString::fromLatin1(ref_aditivo), double(cantidad_aditivo(d.superficie_calefactada))});
    return r;
}

// The order of the calls is the order of the budget lines and also of the boxes shown, the board's
// warning coming before those of the collectors. A PreguntaCancelada thrown by a rule passes
// through here and the partial plan is dropped.
std::vector<LineaPlan> plan_suelo_radiante(const ProyectoMedicion& p, const DatosMedicion& d,
                                           const std::vector<Colector>& colectores,
                                           Avisos& avisos) {
    std::vector<LineaPlan> r{linea_tubo(p, d)};
    const auto anadir = [&r](const std::vector<LineaPlan>& ls) {
        r.insert(r.end(), ls.begin(), ls.end());
    };
    if (auto placa = linea_placa(p, d, avisos)) r.push_back(*placa);
    anadir(lineas_grapas_superficie_aditivo(p, d));
    // Must run before the pipe-end fittings, because lineas_terminales works from the
    // total_salidas obtained here.
    const LineasColectores c = lineas_colectores(d.tipo_colector, colectores, avisos);
    anadir(c.lineas);
    anadir(lineas_cajas(colectores, juego_cajas(d.tipo_colector)));
    anadir(lineas_terminales(c.total_salidas, p.tipo_tubo));
    anadir(lineas_accesorios(d));
    return r;
}

void incluir_lineas(EscritorLineas& w, const std::vector<LineaPlan>& plan) {
    for (const LineaPlan& l : plan) {
        // An empty reference is the only mark of a line without article; its name and unit then
        // have to come from the plan.
        if (l.referencia.isEmpty())
            w.incluir_sin_articulo(l.cantidad, l.nombre, l.unidad);
        else
            w.incluir(l.referencia, l.cantidad, l.total, l.nombre, l.unidad);
    }
}

QString aviso_sin_precio(const QStringList& sin_articulo, const QStringList& ausentes,
                         const QString& placa) {
    QStringList partes;
    // The pipe and the board are the lines the rules plan without article.
    for (const QString& tubo : sin_articulo) {
        // The board is recognised by its name alone and whatever remains is taken for the pipe.
        // The isEmpty test keeps a pipe without name, whose entry is empty, from passing for the
        // board of a project that has none.
        if (!placa.isEmpty() && tubo == placa) {
            partes << QStringLiteral(
                          "Ningún artículo de la tarifa corresponde a la placa «%1»: su línea "
                          "queda sin precio. Para valorarla, la tarifa debe tener un artículo "
                          "cuyo material se llame exactamente «%1», con las mismas mayúsculas, "
                          "minúsculas y espacios (créelo o corríjalo con «Nuevo...» o "
                          "«Modificar...» en la tarifa); después, calcule de nuevo el "
                          "presupuesto.")
                          .arg(placa);
            continue;
        }
        partes << QStringLiteral(
                      "Ningún artículo de la tarifa corresponde %1 en su diámetro, rollo y "
                      "barrera: la línea del tubo queda sin precio. Añada su artículo desde "
                      "la tarifa si desea valorarlo.")
                      .arg(tubo.isEmpty() ? QStringLiteral("al tubo del proyecto")
                                          : QStringLiteral("a «%1»").arg(tubo));
    }
    if (!ausentes.isEmpty())
        partes << QStringLiteral(
                      "Estos artículos no están en la tarifa: sus líneas quedan sin "
                      "precio. Añádalos desde la tarifa si desea valorarlos.\n") +
                      ausentes.join(QLatin1Char('\n'));
    return partes.join(QStringLiteral("\n\n"));
}

QString aviso_resumen_que_no_vale(const QString& cadena, const QString& num_proyecto) {
    QString por_que;
    // Only explains a refusal; comprobar_resumen_en_pie decides it. The first check that finds
    // something wins and the later ones are not run, so a project with both outdated loads and
    // changed rooms is told of the loads alone.
    if (const auto cargas = cargas_desfasadas(cadena, num_proyecto); !cargas.empty()) {
        por_que = mensaje_cargas_desfasadas(cargas, QStringLiteral("calcular el presupuesto"));
    } else if (const auto locales = leer_locales_cambiados(cadena, num_proyecto);
               !locales.empty()) {
        por_que = QStringLiteral("Los circuitos de estos locales no corresponden a sus datos "
                                 "actuales: %1.")
                      .arg(nombrar_locales_cambiados(locales));
    } else if (const QStringList partes = partes_cambiadas(
                   huella_del_resumen(cadena, num_proyecto), huella_diseno(cadena, num_proyecto));
               !partes.isEmpty()) {
        por_que = QStringLiteral("Otro usuario ha cambiado el diseño del proyecto desde el "
                                 "'Resumen de Circuitos' del que se calcula el presupuesto: %1.")
                      .arg(partes.join(QStringLiteral(", ")));
    } else {
        // Reached when none of the compared data differs, which leaves the summary itself as what
        // changed.
        por_que = QStringLiteral("El 'Resumen de Circuitos' guardado del proyecto ya no es el "
                                 "de este programa: otro usuario ha generado el suyo.");
    }
    return por_que + QStringLiteral("\n\nNo se calcula el presupuesto: vuelva a generar el "
                                    "'Resumen de Circuitos'.");
}

void comprobar_resumen_en_pie(const QString& cadena, const QString& num_proyecto) {
    // A missing summary compares unequal too, so it is refused like one of the other system. In
    // calcular_materiales_nuevos the throw comes before the old lines are deleted.
    if (resumen_generado(cadena, num_proyecto) == DisenoResumido::suelo_radiante) return;
    throw bd::ErrorBd(titulo_presupuesto, num_proyecto,
                      aviso_resumen_que_no_vale(cadena, num_proyecto));
}

QString aviso_calculo_cancelado(bool habia_presupuesto) {
    return QStringLiteral(
               "No se ha calculado el presupuesto porque se ha cancelado la pregunta "
               "del número de termostatos%1. Para calcularlo, vuelva con «Paso "
               "anterior» y pulse «Presupuestar».")
        .arg(habia_presupuesto ? QStringLiteral("; se conserva el presupuesto anterior")
                               : QString());
}

ResultadoMedicion calcular_materiales_nuevos(const QString& cadena_datos,
                                             const QString& cadena_materiales,
                                             const QString& num_proyecto, const DatosMedicion& d,
                                             Avisos& avisos, bool borrar_antiguo,
                                             const MedicionVelquora& velquora) {
    ResultadoMedicion r;
    auto p = leer_proyecto_medicion(cadena_datos, num_proyecto);
    if (!p || p->tipo.isEmpty()) {
        avisos.advertencia(QStringLiteral("No se encuentra el tipo del proyecto %1. No se calcula "
                                          "el presupuesto.")
                               .arg(num_proyecto),
                           titulo_presupuesto);
        return r;
    }
    const bool suelo = p->tipo == QLatin1String("PSR");
    // A PVQ project with an empty velquora counts as nothing to calculate: the next test returns
    // quietly, with calculado still false.
    const bool velq = p->tipo == QLatin1String("PVQ") && velquora;
    if (!suelo && !velq) return r;
    // Has to be filled before planning, because linea_placa only reads it.
    if (suelo) p->ref_placa_tarifa = referencia_placa_en_tarifa(cadena_materiales, p->tipo_placa);
    // The rules' warnings come before anything is written: no box while the table is held.
    const std::vector<Colector> colectores = leer_colectores(cadena_datos);
    std::vector<LineaPlan> plan;
    std::vector<LineaPlan> regulacion;
    // For a thin project plan stays empty, as its lines come later from velquora, but the
    // regulation is planned for both systems.
    try {
        if (suelo) plan = plan_suelo_radiante(*p, d, colectores, avisos);
        regulacion = plan_regulacion(colectores, d.tipo_colector, d.tipo_regulacion, avisos);
    } catch (const PreguntaCancelada&) {
        r.cancelado = true;
        return r;  // the old lines stay as they are
    }

    // One closure serves the trial pass and the real one, so the warning speaks of the same lines
    // that are written afterwards. velquora is therefore called twice and must act only through
    // the writer it is given. It returns the position where the regulation equipment starts and,
    // being an argument, has finished before incluir_regulacion begins.
    const auto escribir = [&](EscritorLineas& w) {
        incluir_lineas(w, plan);
        incluir_regulacion(w, velq ? velquora(w) : w.siguiente_pos(), regulacion);
    };
    // The lines that will stay without price are told once, before anything is written.
    EscritorLineas anotador = EscritorLineas::solo_anotar(cadena_materiales);
    escribir(anotador);
    if (const QString aviso = aviso_sin_precio(anotador.sin_articulo(), anotador.ausentes(),
                                                 p->tipo_placa.toString());
        !aviso.isEmpty())
        avisos.advertencia(aviso, titulo_presupuesto);

    bd::en_transaccion(cadena_datos, [&] {
        // Read in the transaction that writes: the quantities are of this run's summary,
        // which another user may have left behind while the questions were open.
        if (suelo && resumen_de_esta_ejecucion(cadena_datos, num_proyecto))
            comprobar_resumen_en_pie(cadena_datos, num_proyecto);
        // When false, the old lines stay and the new budget stands beside them under its own id.
        if (borrar_antiguo)
            bd::ejecutar(cadena_datos,
                         QStringLiteral("DELETE FROM Presupuestos WHERE num_proyecto = ?"),
                         {num_proyecto});
        // Read after the deletion, so freed ids count: if the project held 12 and the highest left
        // is 11, the new budget is 12 again.
        const long long id = bd::siguiente_id(cadena_datos, QStringLiteral("Presupuestos"),
                                              QStringLiteral("id_presupuesto"));
        // Checked while the id is still 64 bits wide, since the cast further down could turn
        // 2147483648 into a negative id.
        if (id < 1 || id > std::numeric_limits<int32_t>::max())
            throw bd::ErrorBd(QStringLiteral("Presupuesto"), QString::number(id),
                              QStringLiteral("No quedan números libres para un presupuesto "
                                             "nuevo."));
        EscritorLineas w(cadena_datos, cadena_materiales, num_proyecto, static_cast<int32_t>(id));
        escribir(w);
        r.siguiente_pos = w.siguiente_pos();
        r.id_presupuesto = w.id_presupuesto();
        r.ausentes = w.ausentes();
        // Made from this run's summary: stamped with the design that summary was made from
        // (the thin one's was found standing, the design as stored now, in this transaction).
        presupuesto_hecho_del_diseno(cadena_datos, num_proyecto,
                                     suelo ? huella_del_resumen(cadena_datos, num_proyecto)
                                           : huella_diseno_vq(cadena_datos, num_proyecto));
    });
    // Set only once en_transaccion has returned; a failure inside leaves by exception and no
    // result reaches the caller.
    r.calculado = true;
    return r;
}

}  // namespace calvidro
