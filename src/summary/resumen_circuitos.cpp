#include "summary/resumen_circuitos.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "data/bd.h"
#include "plataforma/numeros.h"
#include "summary/rollos.h"
#include "summary/tablas_resumen.h"
#include "summary/union_circuitos.h"

namespace calvidro {

namespace {

bool contado(const QVariant& anulado) {
    const std::optional<double> a = bd::numero(anulado);
    return a && *a != 0;
}

QVariant paso_como_texto(const QVariant& va) {
    const std::optional<double> paso = bd::numero(va);
    if (!paso) return {};
    return numero_es(redondeo_par(*paso, 1), 1);
}

FilaResumenCircuito cabecera(const ProyectoResumen& p, const QVariant& temp_invierno) {
    FilaResumenCircuito f;
    f.num_proyecto = p.proyecto.num_proyecto;
    f.fecha = p.proyecto.fecha;
    f.referencia = p.proyecto.referencia;
    f.cliente = p.proyecto.cliente;
    f.situacion = p.proyecto.ciudad;
    f.temp_invierno = temp_invierno;
    f.temp_impulsion = p.temp_impulsion_c;
    return f;
}

// The project's circuits as the summary copies them: by floor, room and circuit order. The
// index named is in that order; left to choose, SQLite takes the fingerprint's (it serves
// id_local > 0) and sorts every circuit after.
const QString kCircuitosDelProyecto = QStringLiteral(
    " FROM DatosSR_Local INDEXED BY DatosSR_Local_en_orden WHERE num_proyecto = ? AND "
    "id_local > 0 ORDER BY planta, local, id_local, n_circuito, id_circuito");

// A value's type and nullness through the data layer's in-place read: every column of
// every circuit is asked.
int tipo_de(const QVariant& v) {
    return bd::tipo_valor(v).id;
}

bool nulo(const QVariant& v) {
    return bd::tipo_valor(v).nulo;
}

bool es_entero(const QVariant& v) {
    return tipo_de(v) == QMetaType::LongLong;
}

const QString* texto_de(const QVariant& v) {
    return tipo_de(v) == QMetaType::QString ? static_cast<const QString*>(v.constData()) : nullptr;
}

// Takes the value unless the field holds that very text already: the field keeps the text
// it shares with the rows before, which a writer then converts once.
void tomar(QVariant& campo, QVariant v) {
    const QString* a = texto_de(campo);
    const QString* b = texto_de(v);
    if (a && b && nulo(campo) == nulo(v) && a->isNull() == b->isNull() && *a == *b) return;
    campo = std::move(v);
}

// Whether v is not the whole number or the number last read (bit for bit, so that -0 is
// not 0).
bool primera_vez_o_otro(const QVariant& anterior, const QVariant& v) {
    const bd::TipoValor a = bd::tipo_valor(anterior);
    const bd::TipoValor b = bd::tipo_valor(v);
    if (a.id != b.id || a.nulo || b.nulo) return true;
    if (b.id == QMetaType::LongLong)
        return *static_cast<const qlonglong*>(anterior.constData()) !=
               *static_cast<const qlonglong*>(v.constData());
    if (b.id == QMetaType::Double)
        return std::memcmp(anterior.constData(), v.constData(), sizeof(double)) != 0;
    return true;
}

// The column of condicion_circuito_contado() in a read of leer_circuitos_del_proyecto, after
// the columns it copies.
constexpr int de_la_condicion = 20;

// Hands each circuit of the project, in order, to cada_fila as the summary writes it, every
// row with the project header; the counted circuits of each floor numbered 1, 2, … and the
// annulled ones 0. The row handed over is reused for the next one, with the read it came
// from, whose column de_la_condicion holds condicion_circuito_contado() when con_condicion.
// cada_fila returns false to stop the read there; false then.
template <class CadaFila>
bool leer_circuitos_del_proyecto(const QString& cadena, const ProyectoResumen& p,
                                 const QVariant& temp_invierno, CadaFila&& cada_fila,
                                 bool con_condicion = false) {
    // Columns by position: 3,000 rows read by name cost more than writing them.
    enum Col {
        id_circuito,
        planta,
        local,
        denominacion,
        va,
        m2_circuito,
        dist_a_colector,
        n_colector,
        l_circuito,
        w_proy_circuito,
        caudal_proy_circuito,
        w_max_circuito,
        caudal_max_circuito,
        dp_circuito,
        w_rest,
        tsuperficie,
        litros,
        anulado,
        anular_unir,
        cto_unido
    };
    static_assert(cto_unido + 1 == de_la_condicion);
    using F = FilaResumenCircuito;
    // The columns copied as they are read.
    constexpr std::pair<Col, QVariant F::*> tal_cual[] = {
        {m2_circuito, &F::m2_circuito},
        {dist_a_colector, &F::dist_a_colector},
        {n_colector, &F::n_colector},
        {l_circuito, &F::l_circuito},
        {w_proy_circuito, &F::w_proy_circuito},
        {caudal_proy_circuito, &F::caudal_proy_circuito},
        {w_max_circuito, &F::w_max_circuito},
        {caudal_max_circuito, &F::caudal_max_circuito},
        {dp_circuito, &F::dp_circuito},
        {w_rest, &F::w_rest},
        {tsuperficie, &F::tsuperficie},
        {litros, &F::litros},
        {anulado, &F::anulado},
    };
    const QString columnas =
        QStringLiteral(
            "SELECT id_circuito, planta, local, denominacion, va, m2_circuito, "
            "dist_a_colector, n_colector, l_circuito, w_proy_circuito, "
            "caudal_proy_circuito, w_max_circuito, caudal_max_circuito, "
            "dp_circuito, w_rest, tsuperficie, litros, anulado, anular_unir, "
            "cto_unido") +
        (con_condicion ? QStringLiteral(", %1").arg(condicion_circuito_contado()) : QString());
    bd::Lectura c(cadena, columnas + kCircuitosDelProyecto, {p.proyecto.num_proyecto});
    FilaResumenCircuito f = cabecera(p, temp_invierno);
    f.nada = QStringLiteral("0");
    int contador = 1;
    bool primera = true;
    std::optional<double> planta_anterior;
    // The room and the pitch as last read: the circuits of a room follow one another and
    // pitches repeat, so their texts are made once.
    QVariant local_leido, paso_leido;
    while (c.siguiente()) {
        f.planta = c.valor(planta);
        const std::optional<double> planta_fila = bd::numero(f.planta);
        if (primera || planta_fila != planta_anterior) {
            contador = 1;
            planta_anterior = planta_fila;
            primera = false;
        }
        f.id_circuito = c.valor(id_circuito);
        QVariant l = c.valor(local);
        if (primera_vez_o_otro(local_leido, l)) {
            tomar(f.local, nulo(l) ? QVariant() : QVariant(l.toString()));
            local_leido = std::move(l);
        }
        tomar(f.denom, c.valor(denominacion));
        QVariant paso = c.valor(va);
        if (primera_vez_o_otro(paso_leido, paso)) {
            f.va = paso_como_texto(paso);
            paso_leido = std::move(paso);
        }
        for (const auto& [columna, campo] : tal_cual) f.*campo = c.valor(columna);
        tomar(f.anular_unir, c.valor(anular_unir));
        tomar(f.cto_unido, c.valor(cto_unido));
        f.n_circuito = contado(f.anulado) ? contador++ : 0;
        if (!cada_fila(f, c)) return false;
    }
    return true;
}

// The numbers renumerar_n_cir would give the copied rows, worked out as they are copied:
// the counted circuits of each floor of Temporal_Plantas and collector 1, 2, … in stored
// order, the others keeping the number of their floor; and the collector rows, by floor
// and collector.
class Numeracion {
  public:
    // Nothing when a floor of Temporal_Plantas could read back otherwise than it is held.
    static std::optional<Numeracion> de(const QString& cadena) {
        Numeracion n;
        for (const QSqlRecord& pl : bd::filas(
                 cadena, QStringLiteral("SELECT planta FROM Temporal_Plantas ORDER BY planta"))) {
            if (!es_entero(pl.value(0))) return std::nullopt;
            n.plantas_.insert(pl.value(0).toLongLong());
        }
        return n;
    }

    // The number of the next circuit in stored order; nothing when it carries a block, to
    // be merged first, or a value that could read back from the table otherwise than it
    // is held here (only whole numbers are compared, only numbers summed).
    std::optional<int> siguiente(const FilaResumenCircuito& f, bool cuenta) {
        const auto entero_o_nulo = [](const QVariant& v) { return nulo(v) || es_entero(v); };
        const auto numero_o_nulo = [](const QVariant& v) {
            return nulo(v) || es_entero(v) || tipo_de(v) == QMetaType::Double;
        };
        if (!entero_o_nulo(f.planta) || !entero_o_nulo(f.n_colector) || !entero_o_nulo(f.anulado) ||
            !numero_o_nulo(f.m2_circuito) || !numero_o_nulo(f.caudal_max_circuito) ||
            !es_entero(f.id_circuito))
            return std::nullopt;
        if (!nulo(f.cto_unido) && numero_bloque(f.cto_unido.toString()) != 0)
            return std::nullopt;
        // The number of its floor, as the copy gives it.
        const std::optional<double> planta_fila = bd::numero(f.planta);
        if (primera_ || planta_fila != planta_anterior_) {
            contador_ = 1;
            planta_anterior_ = planta_fila;
            primera_ = false;
        }
        const int de_planta = cuenta ? contador_++ : 0;
        if (nulo(f.planta) || nulo(f.n_colector) || !plantas_.contains(f.planta.toLongLong()))
            return de_planta;
        // An outlet of its collector; only a laid circuit is one, with its area and flow, as
        // in the footers.
        FilaColector& colector = colectores_[{f.planta.toLongLong(), f.n_colector.toLongLong()}];
        if (!cuenta) return 0;
        colector.m2 += bd::numero(f.m2_circuito).value_or(0);
        colector.caudal_lh += bd::numero(f.caudal_max_circuito).value_or(0);
        return ++colector.n_salidas;
    }

    // The collector rows, by floor and collector.
    std::vector<FilaColector> colectores() const {
        std::vector<FilaColector> r;
        for (const auto& [clave, colector] : colectores_) {
            r.push_back(colector);
            r.back().planta = clave.first;
            r.back().ncol = clave.second;
        }
        return r;
    }

  private:
    std::set<qlonglong> plantas_;
    std::map<std::pair<qlonglong, qlonglong>, FilaColector> colectores_;
    int contador_ = 1;
    bool primera_ = true;
    std::optional<double> planta_anterior_;
};

// The circuit circuitos_para_rollos reads back from a row written with nada "0", when the
// row counts. A text read from the database comes back as it went (SQLite mends what UTF-16
// cannot hold as it reads it). False when a value could read back otherwise: a length or a
// key that is no number, a room or a name that is no text.
bool circuito_para_rollos_de(const FilaResumenCircuito& f, std::vector<CircuitoRollo>& circuitos) {
    const auto texto_tal_cual = [](const QVariant& v) {
        const int tipo = tipo_de(v);
        return nulo(v) || tipo == QMetaType::QByteArray || tipo == QMetaType::QString;
    };
    const bool numero = nulo(f.l_circuito) || es_entero(f.l_circuito) ||
                        tipo_de(f.l_circuito) == QMetaType::Double;
    if (!es_entero(f.id_circuito) || !numero || !texto_tal_cual(f.local) ||
        !texto_tal_cual(f.denom))
        return false;
    if (es_entero(f.anulado) && f.anulado.toLongLong() == 1)
        anadir_circuito_rollo(circuitos, f.id_circuito, f.planta, f.local, f.denom, f.l_circuito);
    return true;
}

}  // namespace

ProyectoResumen proyecto_resumen(const EstadoAplicacion& e) {
    ProyectoResumen p{proyecto_abierto(e), e.temp_impulsion_proyecto, e.tubo_proyecto,
                      e.placa_proyecto, e.longitud_rollo};
    // The date stays as the project window shows it: the record keeps it as yyyy-mm-dd.
    const std::optional<QSqlRecord> f = bd::primera_fila(
        e.cadena_conexion_datos,
        QStringLiteral("SELECT referencia, cliente, situacion, observaciones, "
                       "temp_impulsion_proy, tipo_tubo_proy, tipo_placa, tipo_rollo_tubo "
                       "FROM DatosProyecto WHERE num_proyecto = ?"),
        {e.num_proyecto_actual});
    if (!f) return p;
    p.proyecto.referencia = f->value(0).toString();
    p.proyecto.cliente = f->value(1).toString();
    p.proyecto.ciudad = f->value(2).toString();
    p.proyecto.observaciones = f->value(3).toString();
    if (const std::optional<double> t = bd::numero(f->value(4)))
        p.temp_impulsion_c = static_cast<int>(redondeo_par(*t));
    p.tubo = f->value(5).toString();
    p.placa = f->value(6).toString();
    if (const std::optional<double> r = bd::numero(f->value(7)))
        p.longitud_rollo = static_cast<int32_t>(redondeo_par(*r));
    return p;
}

QVariant leer_temp_invierno(const QString& cadena, const QString& ciudad) {
    const std::optional<double> t = bd::numero(bd::valor(
        cadena, QStringLiteral("SELECT temp_invierno FROM DatosClimatologicos WHERE ciudad = ?"),
        {ciudad}));
    return t ? QVariant(*t) : QVariant();
}

void rellenar_temporal_resumen_circuitos(const QString& cadena, const ProyectoResumen& p) {
    bd::en_transaccion(cadena, [&] {
        const QVariant temp_invierno = leer_temp_invierno(cadena, p.proyecto.ciudad);
        vaciar_temporal_resumen_circuitos(cadena);
        EscritorResumenCircuitos escritor(cadena);
        leer_circuitos_del_proyecto(cadena, p, temp_invierno,
                                    [&](const FilaResumenCircuito& f, const bd::Lectura&) {
                                        escritor.anadir(f);
                                        return true;
                                    });
        unir_circuitos_temporal(cadena, p, temp_invierno);
    });
}

void unir_circuitos_temporal(const QString& cadena, const ProyectoResumen& p,
                             const QVariant& temp_invierno) {
    for (const int b :
         bloques_de(letras_bloques(cadena, TablaCircuitos::resumen, p.proyecto.num_proyecto)))
        crear_union(cadena, p, temp_invierno, letra_bloque(b));
}

void crear_union(const QString& cadena, const ProyectoResumen& p, const QVariant& temp_invierno,
                 const QString& letra_bloque) {
    const std::vector<QSqlRecord> filas =
        circuitos_bloque(cadena, TablaCircuitos::resumen, p.proyecto.num_proyecto, letra_bloque);
    if (filas.empty()) return;

    QStringList locales, denominaciones, pasos;
    double area_m2 = 0;
    QVariant tsuperficie = filas.front().value("tsuperficie");
    std::vector<CircuitoUnion> circuitos;
    for (const QSqlRecord& f : filas) {
        locales << f.value("local").toString();
        denominaciones << f.value("denom").toString();
        pasos << f.value("va").toString();
        area_m2 += bd::numero(f.value("m2_circuito")).value_or(0);
        const std::optional<double> t = bd::numero(f.value("tsuperficie"));
        if (t && (!bd::numero(tsuperficie) || *t > *bd::numero(tsuperficie)))
            tsuperficie = f.value("tsuperficie");
        circuitos.push_back({bd::numero(f.value("l_circuito")).value_or(0),
                             bd::numero(f.value("dist_a_colector")).value_or(0),
                             bd::numero(f.value("w_max_circuito")).value_or(0)});
    }
    const ResultadoUnion u = regla_union(circuitos, p.tubo);

    FilaResumenCircuito fila = cabecera(p, temp_invierno);
    fila.observaciones = p.proyecto.observaciones;
    fila.planta = filas.front().value("planta");
    fila.n_colector = filas.front().value("n_colector");
    fila.local = locales.join(QLatin1Char('+'));
    fila.denom = denominaciones.join(QLatin1Char('+'));
    fila.va = pasos.join(QLatin1Char('/'));
    fila.m2_circuito = area_m2;
    fila.l_circuito = u.longitud_m;
    fila.w_max_circuito = u.w;
    fila.caudal_max_circuito = u.caudal_lh;
    fila.dp_circuito = u.dp_mbar;
    fila.tsuperficie = tsuperficie;
    fila.litros = litros_union(u.longitud_m, p.tubo);
    fila.anulado = 1;
    fila.nada = QStringLiteral("0");
    bd::en_transaccion(cadena, [&] {
        // The block's own rows still count for the key, so it stays unique when they go.
        const std::optional<double> ultimo = bd::numero(busca_ultimo_id_circuito(cadena));
        fila.id_circuito = static_cast<long long>(ultimo.value_or(0)) + 1;
        anadir_fila_resumen_circuito(cadena, fila);
        // Only the rows merged go: an annulled one keeping the letter stays as it was.
        bd::Sentencia borrar(cadena,
                             QStringLiteral("DELETE FROM Temporal_DatosSR_Local WHERE orden = ?"));
        for (const QSqlRecord& f : filas) borrar.ejecutar({f.value("orden")});
    });
}

void renumerar_n_cir(const QString& cadena) {
    bd::en_transaccion(cadena, [&] {
        vaciar_temporal_colectores(cadena);
        bd::Sentencia numerar(
            cadena,
            QStringLiteral("UPDATE Temporal_DatosSR_Local SET n_circuito = ? WHERE orden = ?"));
        std::vector<FilaColector> colectores;
        for (const QSqlRecord& pl : bd::filas(
                 cadena, QStringLiteral("SELECT planta FROM Temporal_Plantas ORDER BY planta"))) {
            const QVariant planta = pl.value(0);
            // Read whole before numbering, so no update runs under an open read.
            struct Circuito {
                QVariant orden, ncol;
                double m2, caudal_lh;
                bool cuenta;
            };
            std::vector<Circuito> circuitos;
            {
                bd::Lectura c(
                    cadena,
                    QStringLiteral("SELECT orden, n_colector, m2_circuito, caudal_max_circuito, "
                                   "%1 FROM Temporal_DatosSR_Local WHERE planta = ? AND "
                                   "n_colector IS NOT NULL ORDER BY n_colector, orden")
                        .arg(condicion_circuito_contado()),
                    {planta});
                while (c.siguiente())
                    circuitos.push_back({c.valor(0), c.valor(1), bd::numero(c.valor(2)).value_or(0),
                                         bd::numero(c.valor(3)).value_or(0), c.valor(4).toBool()});
            }
            std::size_t i = 0;
            while (i < circuitos.size()) {
                const QVariant ncol = circuitos[i].ncol;
                FilaColector colector{0, 0, 0, planta, ncol};
                for (; i < circuitos.size() && bd::numero(circuitos[i].ncol) == bd::numero(ncol);
                     ++i) {
                    // Only a laid circuit is an outlet with its area and flow, as in the
                    // footers.
                    int n = 0;
                    if (circuitos[i].cuenta) {
                        colector.m2 += circuitos[i].m2;
                        colector.caudal_lh += circuitos[i].caudal_lh;
                        n = ++colector.n_salidas;
                    }
                    numerar.ejecutar({n, circuitos[i].orden});
                }
                colectores.push_back(colector);
            }
        }
        rellenar_tabla_temporal_colectores(cadena, colectores);
    });
}

void generar_resumen_circuitos(const QString& cadena, const ProyectoResumen& p) {
    std::vector<CircuitoRollo> para_rollos;
    generar_resumen_circuitos(cadena, p, para_rollos);
}

bool generar_resumen_circuitos(const QString& cadena, const ProyectoResumen& p,
                               std::vector<CircuitoRollo>& para_rollos) {
    bool conocidos = false;
    bd::en_transaccion(cadena, [&] {
        rellenar_temporal_plantas(cadena, p.proyecto.num_proyecto, p.proyecto.referencia);
        std::optional<Numeracion> numeracion = Numeracion::de(cadena);
        const QVariant temp_invierno = leer_temp_invierno(cadena, p.proyecto.ciudad);
        if (numeracion) {
            // Each circuit written once as it is read, with its final number.
            vaciar_temporal_resumen_circuitos(cadena);
            EscritorResumenCircuitos escritor(cadena);
            conocidos = true;
            para_rollos.clear();
            const bool numerados = leer_circuitos_del_proyecto(
                cadena, p, temp_invierno,
                [&](FilaResumenCircuito& f, const bd::Lectura& c) {
                    const std::optional<int> n =
                        numeracion->siguiente(f, c.valor(de_la_condicion).toBool());
                    if (!n) return false;
                    f.n_circuito = *n;
                    escritor.anadir(f);
                    conocidos = conocidos && circuito_para_rollos_de(f, para_rollos);
                    return true;
                },
                true);
            if (numerados) {
                vaciar_temporal_colectores(cadena);
                rellenar_tabla_temporal_colectores(cadena, numeracion->colectores());
                return;
            }
        }
        // Blocks merge in the table first; the numbering reads what they left.
        conocidos = false;
        para_rollos.clear();
        rellenar_temporal_resumen_circuitos(cadena, p);
        renumerar_n_cir(cadena);
    });
    return conocidos;
}

std::vector<LocalDesfasado> locales_sin_circuitos(const QString& cadena,
                                                  const QString& num_proyecto) {
    return locales_donde(cadena, num_proyecto,
                         QStringLiteral("l.id_local > 0 AND NOT EXISTS (SELECT 1 FROM "
                                        "DatosSR_Local c WHERE c.id_local = l.id_local "
                                        "AND c.num_proyecto = l.num_proyecto)"));
}

QString construir_resumen_circuitos(const QString& cadena, const ProyectoResumen& p) {
    try {
        generar_resumen_circuitos(cadena, p);
        return {};
    } catch (const bd::ErrorBd& err) {
        return QStringLiteral("No se ha podido generar el resumen de circuitos.\n%1")
            .arg(err.aviso());
    }
}

QString construir_resumen_circuitos(const EstadoAplicacion& e) {
    return construir_resumen_circuitos(e.cadena_conexion_datos, proyecto_resumen(e));
}

}  // namespace calvidro
