/*
 * Fills and empties the working tables of the summary: floors, circuit rows and collectors.
 * Circuit rows pass through EscritorResumenCircuitos, which reads the highest orden once when
 * built and from then on counts by itself, keeping one prepared statement per combination of
 * filled columns. The circuits table must therefore be emptied before the writer is built, and
 * rows added by another route while it lives are not seen by its count. Floors and collectors are
 * written in a transaction of their own functions, whereas emptying the circuits or collectors is
 * a separate step for the caller.
 */
#include "summary/tablas_resumen.h"

#include <QSqlRecord>
#include <QStringList>
#include <array>
#include <set>
#include <utility>

#include "data/bd.h"
#include "data/hecho_con/resumen.h"

namespace calvidro {

namespace {

using Campo = QVariant FilaResumenCircuito::*;

// The position of a column here is its bit in the mask of EscritorResumenCircuitos::anadir, so the
// list can't grow past 64 entries. The column orden is absent because the writer supplies it.
constexpr std::array<std::pair<const char*, Campo>, 32> columnas_fila = {{
    {"num_proyecto", &FilaResumenCircuito::num_proyecto},
    {"fecha", &FilaResumenCircuito::fecha},
    {"referencia", &FilaResumenCircuito::referencia},
    {"cliente", &FilaResumenCircuito::cliente},
    {"situacion", &FilaResumenCircuito::situacion},
    {"temp_invierno", &FilaResumenCircuito::temp_invierno},
    {"observaciones", &FilaResumenCircuito::observaciones},
    {"planta", &FilaResumenCircuito::planta},
    {"local", &FilaResumenCircuito::local},
    {"denom", &FilaResumenCircuito::denom},
    {"id_local", &FilaResumenCircuito::id_local},
    {"id_circuito", &FilaResumenCircuito::id_circuito},
    {"n_circuito", &FilaResumenCircuito::n_circuito},
    {"va", &FilaResumenCircuito::va},
    {"m2_circuito", &FilaResumenCircuito::m2_circuito},
    {"dist_a_colector", &FilaResumenCircuito::dist_a_colector},
    {"n_colector", &FilaResumenCircuito::n_colector},
    {"l_circuito", &FilaResumenCircuito::l_circuito},
    {"w_proy_circuito", &FilaResumenCircuito::w_proy_circuito},
    {"caudal_proy_circuito", &FilaResumenCircuito::caudal_proy_circuito},
    {"w_max_circuito", &FilaResumenCircuito::w_max_circuito},
    {"caudal_max_circuito", &FilaResumenCircuito::caudal_max_circuito},
    {"dp_circuito", &FilaResumenCircuito::dp_circuito},
    {"w_rest", &FilaResumenCircuito::w_rest},
    {"tsuperficie", &FilaResumenCircuito::tsuperficie},
    {"litros", &FilaResumenCircuito::litros},
    {"temp_impulsion", &FilaResumenCircuito::temp_impulsion},
    {"tipo_tubo", &FilaResumenCircuito::tipo_tubo},
    {"anular_unir", &FilaResumenCircuito::anular_unir},
    {"anulado", &FilaResumenCircuito::anulado},
    {"nada", &FilaResumenCircuito::nada},
    {"cto_unido", &FilaResumenCircuito::cto_unido},
}};

}  // namespace

void rellenar_temporal_plantas(const QString& cadena, const QString& num_proyecto,
                               const QString& referencia) {
    bd::en_transaccion(cadena, [&] {
        // The floors of the rooms as stored: this user's working table may hold another
        // computation's rooms.
        std::set<long long> plantas;
        // The set drops repeats and sorts: rooms on floors 2, 0 and 2 give the rows 0 and 2. A
        // room whose floor can't be read as a number adds none.
        for (const LocalResumido& l : leer_locales_resumidos(cadena, num_proyecto))
            if (const std::optional<double> p = bd::numero(l.planta))
                plantas.insert(static_cast<long long>(*p));
        bd::ejecutar(cadena, QStringLiteral("DELETE FROM Temporal_Plantas"));
        bd::Sentencia s(cadena, QStringLiteral("INSERT INTO Temporal_Plantas (planta, num_proy, "
                                               "referencia) VALUES (?, ?, ?)"));
        for (const long long p : plantas) s.ejecutar({p, num_proyecto, referencia});
    });
}

void vaciar_temporal_resumen_circuitos(const QString& cadena) {
    bd::ejecutar(cadena, QStringLiteral("DELETE FROM Temporal_DatosSR_Local"));
}

// Builds a writer for a single row, so each call looks up the highest orden and prepares its
// statement again; for many rows, keep one writer.
void anadir_fila_resumen_circuito(const QString& cadena, const FilaResumenCircuito& fila) {
    EscritorResumenCircuitos(cadena).anadir(fila);
}

EscritorResumenCircuitos::EscritorResumenCircuitos(const QString& cadena) : cadena_(cadena) {
    // The maximum of an empty table is null and counts as 0, so the first row gets orden 1; after
    // a last orden of 12 the next is 13.
    const std::optional<double> ultimo = bd::numero(
        bd::valor(cadena, QStringLiteral("SELECT max(orden) FROM Temporal_DatosSR_Local")));
    siguiente_orden_ = static_cast<long long>(ultimo.value_or(0)) + 1;
}

// Collects pointers to the filled values, not copies, so they hold only while fila lives, that is,
// during this call. The list is a member so that its storage is reused from row to row.
void EscritorResumenCircuitos::anadir(const FilaResumenCircuito& fila) {
    // A null value is left out, so the column keeps its default.
    std::uint64_t mascara = 0;
    std::vector<const QVariant*>& valores = valores_;
    valores.clear();
    for (std::size_t i = 0; i < columnas_fila.size(); ++i) {
        const QVariant& v = fila.*(columnas_fila[i].second);
        if (bd::tipo_valor(v).nulo) continue;
        // A row with only num_proyecto, fecha and planta filled sets bits 0, 1 and 7, a mask of
        // 131.
        mascara |= std::uint64_t{1} << i;
        valores.push_back(&v);
    }
    // The first row with a given mask finds an empty pointer and prepares the statement; later
    // rows with the same nulls reuse it.
    std::unique_ptr<bd::Sentencia>& sentencia = sentencias_[mascara];
    if (!sentencia) {
        QStringList nombres;
        QStringList marcas;
        // Walks the columns in the same order as the loop above, so each placeholder meets its own
        // value; orden goes last in both.
        for (std::size_t i = 0; i < columnas_fila.size(); ++i) {
            if (!(mascara & (std::uint64_t{1} << i))) continue;
            nombres << QLatin1String(columnas_fila[i].first);
            marcas << QStringLiteral("?");
        }
        nombres << QStringLiteral("orden");
        marcas << QStringLiteral("?");
        sentencia = std::make_unique<bd::Sentencia>(
            cadena_,
            QStringLiteral("INSERT INTO Temporal_DatosSR_Local (%1) VALUES (%2)")
                .arg(nombres.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    }
    orden_ = siguiente_orden_;
    valores.push_back(&orden_);
    sentencia->ejecutar(valores);
    // Advanced only after the insert, so one that throws doesn't use up its number.
    ++siguiente_orden_;
}

// Null when the table has no rows, which the caller must tell apart from a key.
QVariant busca_ultimo_id_circuito(const QString& cadena) {
    return bd::valor(cadena, QStringLiteral("SELECT max(id_circuito) FROM Temporal_DatosSR_Local"));
}

bool colector_de_catalogo(int64_t n_salidas) {
    return n_salidas >= 1 && n_salidas <= salidas_maximas_colector;
}

// Counts the rows whose number of outlets lies from 1 to salidas_maximas_colector; those with a
// null, zero or larger number are left out.
int64_t contar_colectores_de_catalogo(const QString& cadena) {
    int64_t n = 0;
    for (const QSqlRecord& f : bd::filas(cadena, QStringLiteral("SELECT n_salidas FROM "
                                                                "Temporal_Colectores WHERE "
                                                                "n_salidas IS NOT NULL")))
        if (colector_de_catalogo(f.value(0).toLongLong())) ++n;
    return n;
}

void vaciar_temporal_colectores(const QString& cadena) {
    bd::ejecutar(cadena, QStringLiteral("DELETE FROM Temporal_Colectores"));
}

void rellenar_tabla_temporal_colectores(const QString& cadena, const FilaColector& c) {
    rellenar_tabla_temporal_colectores(cadena, std::vector<FilaColector>{c});
}

// Adds to the rows already there without emptying the table. An empty list returns before a
// transaction is opened.
void rellenar_tabla_temporal_colectores(const QString& cadena,
                                        const std::vector<FilaColector>& colectores) {
    if (colectores.empty()) return;
    bd::en_transaccion(cadena, [&] {
        bd::Sentencia s(cadena, QStringLiteral("INSERT INTO Temporal_Colectores (n_salidas, m2, "
                                               "planta, ncol, caudal) VALUES (?, ?, ?, ?, ?)"));
        for (const FilaColector& c : colectores)
            s.ejecutar({c.n_salidas, c.m2, c.planta, c.ncol, c.caudal_lh});
    });
}

}  // namespace calvidro
