#include "summary/resumen_circuitos.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "data/bd.h"
#include "plataforma/numeros.h"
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

// The project's circuits as the summary copies them (by floor, room and circuit order),
// every row with the project header; the counted circuits of each floor numbered 1, 2, …
// and the annulled ones 0.
std::vector<FilaResumenCircuito> circuitos_del_proyecto(const QString& cadena,
                                                        const ProyectoResumen& p,
                                                        const QVariant& temp_invierno) {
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
    bd::Lectura c(
        cadena,
        QStringLiteral("SELECT id_circuito, planta, local, denominacion, va, m2_circuito, "
                       "dist_a_colector, n_colector, l_circuito, w_proy_circuito, "
                       "caudal_proy_circuito, w_max_circuito, caudal_max_circuito, "
                       "dp_circuito, w_rest, tsuperficie, litros, anulado, anular_unir, "
                       "cto_unido FROM DatosSR_Local WHERE num_proyecto = ? AND "
                       "id_local > 0 ORDER BY planta, local, id_local, n_circuito, "
                       "id_circuito"),
        {p.proyecto.num_proyecto});
    std::vector<FilaResumenCircuito> filas;
    const FilaResumenCircuito comun = cabecera(p, temp_invierno);
    const QVariant nada = QStringLiteral("0");
    int contador = 1;
    bool primera = true;
    std::optional<double> planta_anterior;
    while (c.siguiente()) {
        FilaResumenCircuito& f = filas.emplace_back(comun);
        f.planta = c.valor(planta);
        const std::optional<double> planta_fila = bd::numero(f.planta);
        if (primera || planta_fila != planta_anterior) {
            contador = 1;
            planta_anterior = planta_fila;
            primera = false;
        }
        f.id_circuito = c.valor(id_circuito);
        const QVariant l = c.valor(local);
        f.local = l.isNull() ? QVariant() : l.toString();
        f.denom = c.valor(denominacion);
        f.va = paso_como_texto(c.valor(va));
        f.m2_circuito = c.valor(m2_circuito);
        f.dist_a_colector = c.valor(dist_a_colector);
        f.n_colector = c.valor(n_colector);
        f.l_circuito = c.valor(l_circuito);
        f.w_proy_circuito = c.valor(w_proy_circuito);
        f.caudal_proy_circuito = c.valor(caudal_proy_circuito);
        f.w_max_circuito = c.valor(w_max_circuito);
        f.caudal_max_circuito = c.valor(caudal_max_circuito);
        f.dp_circuito = c.valor(dp_circuito);
        f.w_rest = c.valor(w_rest);
        f.tsuperficie = c.valor(tsuperficie);
        f.litros = c.valor(litros);
        f.anulado = c.valor(anulado);
        f.anular_unir = c.valor(anular_unir);
        f.cto_unido = c.valor(cto_unido);
        f.n_circuito = contado(f.anulado) ? contador++ : 0;
        f.nada = nada;
    }
    return filas;
}

// Empties Temporal_DatosSR_Local and adds the rows in turn.
void escribir_circuitos(const QString& cadena, const std::vector<FilaResumenCircuito>& filas) {
    vaciar_temporal_resumen_circuitos(cadena);
    EscritorResumenCircuitos escritor(cadena);
    for (const FilaResumenCircuito& f : filas) escritor.anadir(f);
}

bool es_entero(const QVariant& v) {
    return v.typeId() == QMetaType::LongLong;
}

// Whether the rows, once written, read back as they are held: numbers stored in columns of
// their own kind, whole numbers where they are compared. Only then can they be numbered
// here as renumerar_n_cir numbers them in the table.
bool se_leen_como_estan(const FilaResumenCircuito& f) {
    const auto entero_o_nulo = [](const QVariant& v) { return v.isNull() || es_entero(v); };
    const auto numero_o_nulo = [](const QVariant& v) {
        return v.isNull() || es_entero(v) || v.typeId() == QMetaType::Double;
    };
    return entero_o_nulo(f.planta) && entero_o_nulo(f.n_colector) && entero_o_nulo(f.anulado) &&
           numero_o_nulo(f.m2_circuito) && numero_o_nulo(f.caudal_max_circuito);
}

// renumerar_n_cir over the rows about to be written, so each is written once with its
// final number: the counted circuits of each floor of Temporal_Plantas and collector 1,
// 2, … in stored order, and one collector row each. Nothing is numbered (false) when a
// row carries a block to merge first, or a value that could read back otherwise.
bool numerar_antes_de_escribir(const QString& cadena, std::vector<FilaResumenCircuito>& filas,
                               std::vector<FilaColector>& colectores) {
    for (const FilaResumenCircuito& f : filas) {
        if (!se_leen_como_estan(f)) return false;
        if (!f.cto_unido.isNull() && numero_bloque(f.cto_unido.toString()) != 0) return false;
    }
    std::vector<QVariant> plantas;
    for (const QSqlRecord& pl :
         bd::filas(cadena, QStringLiteral("SELECT planta FROM Temporal_Plantas ORDER BY planta"))) {
        if (!es_entero(pl.value(0))) return false;
        plantas.push_back(pl.value(0));
    }
    std::vector<std::size_t> de_planta;
    for (const QVariant& planta : plantas) {
        const qlonglong p = planta.toLongLong();
        de_planta.clear();
        for (std::size_t i = 0; i < filas.size(); ++i)
            if (es_entero(filas[i].planta) && filas[i].planta.toLongLong() == p &&
                !filas[i].n_colector.isNull())
                de_planta.push_back(i);
        std::stable_sort(de_planta.begin(), de_planta.end(), [&](std::size_t a, std::size_t b) {
            return filas[a].n_colector.toLongLong() < filas[b].n_colector.toLongLong();
        });
        std::size_t k = 0;
        while (k < de_planta.size()) {
            const QVariant ncol = filas[de_planta[k]].n_colector;
            FilaColector colector{0, 0, 0, planta, ncol};
            for (; k < de_planta.size() &&
                   bd::numero(filas[de_planta[k]].n_colector) == bd::numero(ncol);
                 ++k) {
                FilaResumenCircuito& f = filas[de_planta[k]];
                colector.m2 += bd::numero(f.m2_circuito).value_or(0);
                colector.caudal_lh += bd::numero(f.caudal_max_circuito).value_or(0);
                f.n_circuito = contado(f.anulado) ? ++colector.n_salidas : 0;
            }
            colectores.push_back(colector);
        }
    }
    return true;
}

}  // namespace

ProyectoResumen proyecto_resumen(const EstadoAplicacion& e) {
    return {proyecto_abierto(e), e.temp_impulsion_proyecto, e.tubo_proyecto};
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
        const std::vector<FilaResumenCircuito> filas =
            circuitos_del_proyecto(cadena, p, temp_invierno);
        escribir_circuitos(cadena, filas);
        unir_circuitos_temporal(cadena, p, temp_invierno);
    });
}

void unir_circuitos_temporal(const QString& cadena, const ProyectoResumen& p,
                             const QVariant& temp_invierno) {
    QSet<int> presentes;
    for (const QString& l :
         letras_bloques(cadena, TablaCircuitos::resumen, p.proyecto.num_proyecto))
        presentes.insert(numero_bloque(l));
    for (int b = 1; b <= max_bloques_union; ++b)
        if (presentes.contains(b)) crear_union(cadena, p, temp_invierno, letra_bloque(b));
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
                                   "anulado FROM Temporal_DatosSR_Local WHERE planta = ? AND "
                                   "n_colector IS NOT NULL ORDER BY n_colector, orden"),
                    {planta});
                while (c.siguiente())
                    circuitos.push_back({c.valor(0), c.valor(1), bd::numero(c.valor(2)).value_or(0),
                                         bd::numero(c.valor(3)).value_or(0), contado(c.valor(4))});
            }
            std::size_t i = 0;
            while (i < circuitos.size()) {
                const QVariant ncol = circuitos[i].ncol;
                FilaColector colector{0, 0, 0, planta, ncol};
                for (; i < circuitos.size() && bd::numero(circuitos[i].ncol) == bd::numero(ncol);
                     ++i) {
                    colector.m2 += circuitos[i].m2;
                    colector.caudal_lh += circuitos[i].caudal_lh;
                    const int n = circuitos[i].cuenta ? ++colector.n_salidas : 0;
                    numerar.ejecutar({n, circuitos[i].orden});
                }
                colectores.push_back(colector);
            }
        }
        rellenar_tabla_temporal_colectores(cadena, colectores);
    });
}

void generar_resumen_circuitos(const QString& cadena, const ProyectoResumen& p) {
    bd::en_transaccion(cadena, [&] {
        rellenar_temporal_plantas(cadena, p.proyecto.num_proyecto, p.proyecto.referencia);
        const QVariant temp_invierno = leer_temp_invierno(cadena, p.proyecto.ciudad);
        std::vector<FilaResumenCircuito> filas = circuitos_del_proyecto(cadena, p, temp_invierno);
        std::vector<FilaColector> colectores;
        if (numerar_antes_de_escribir(cadena, filas, colectores)) {
            escribir_circuitos(cadena, filas);
            vaciar_temporal_colectores(cadena);
            rellenar_tabla_temporal_colectores(cadena, colectores);
        } else {
            // Blocks merge in the table first; the numbering reads what they left.
            escribir_circuitos(cadena, filas);
            unir_circuitos_temporal(cadena, p, temp_invierno);
            renumerar_n_cir(cadena);
        }
    });
}

QString construir_resumen_circuitos(const QString& cadena, const ProyectoResumen& p) {
    try {
        generar_resumen_circuitos(cadena, p);
        return {};
    } catch (const bd::ErrorBd& err) {
        return QStringLiteral("No se ha podido generar el resumen de circuitos.\n%1")
            .arg(err.mensaje_usuario());
    }
}

QString construir_resumen_circuitos(const EstadoAplicacion& e) {
    return construir_resumen_circuitos(e.cadena_conexion_datos, proyecto_resumen(e));
}

}  // namespace calvidro
