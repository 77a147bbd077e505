/*
 * Decides whether a stored thin design still fits its project, by turning the inputs of each room
 * into text and comparing it with text kept from an earlier moment. One record lives in the
 * database: a stamp per room plus a count of rooms per project, written by the sealing functions
 * and checked by diseno_vq_desfasado. The other lives in two in-memory maps sharing one key, which
 * hold the fingerprint and the room values behind the working rows. Rooms must be sealed after
 * their design values are stored, and the maps filled when the working rows are.
 */
#include "data/hecho_con/diseno_vq.h"

#include <QHash>
#include <algorithm>
#include <QSqlRecord>
#include <QStringList>
#include <vector>

#include "data/bd.h"
#include "data/hecho_con/comparar.h"

namespace calvidro {

namespace {

// A value as the thin design reads it: the number, or the one it takes for none.
QString cifra_vq(const QVariant& v, double defecto) {
    // Twelve significant digits in text make equal numbers compare equal as strings: 20.50 gives
    // "20.5". An empty value becomes its default, so empty and 0 match where the default is 0,
    // while -1 keeps an empty resistance apart from a real 0.
    return QString::number(bd::numero(v).value_or(defecto), 'g', 12);
}

// What a thin design of the room l read, with the load and temperature it used.
constexpr int parte_temp_vq = 6;
// The order here is the stored format of the stamp, joined with '|': the temperature has to stay
// at index parte_temp_vq, and moving or adding an entry makes stamps already stored compare as
// different.
QStringList entradas_vq(const QSqlRecord& l, const QVariant& w_total, const QVariant& temp) {
    return QStringList{cifra_vq(l.value(QStringLiteral("superficie")), 0),
                       cifra_vq(l.value(QStringLiteral("sup_muebles")), 0),
                       cifra_vq(l.value(QStringLiteral("r_pavimento")), -1),
                       cifra_vq(l.value(QStringLiteral("paso_vq")), 0),
                       cifra_vq(l.value(QStringLiteral("d_a_colector")), 0),
                       cifra_vq(w_total, 0),
                       cifra_vq(temp, 0),
                       cifra_vq(l.value(QStringLiteral("ncol_vq")), 1),
                       cifra_vq(l.value(QStringLiteral("ctos_vq")), 0)};
}

// Held in process memory, so a new run starts with nothing noted.
QHash<QString, QByteArray>& filas_vq() {
    static QHash<QString, QByteArray> h;
    return h;
}

// Each room as the working rows read it: its values as named to the user, in the order of
// nombres_local_vq, and its id.
constexpr const char* nombres_local_vq[] = {
    "planta", "número", "denominación", "superficie", "superficie amueblada",
    "resistencia térmica del pavimento", "distancia al colector", "carga térmica"};
// The first three keep the stored values to hand back to the caller; `valores` holds the texts
// that are compared.
struct LocalLeidoVq {
    QVariant planta, local, denominacion;
    QStringList valores;
};
using LocalesLeidosVq = std::vector<std::pair<long long, LocalLeidoVq>>;

// Filled and cleared together with filas_vq, under the same key.
QHash<QString, LocalesLeidosVq>& locales_filas_vq() {
    static QHash<QString, LocalesLeidosVq> h;
    return h;
}

// Used both for the snapshot and for the later comparison, so the two readings format values alike
// and a difference comes from the data. Its sort order is also the order in which changed rooms
// are reported.
LocalesLeidosVq leer_locales_vq(const QString& cadena, const QString& num_proyecto) {
    const bool con_temporal = bd::existe_tabla(cadena, QStringLiteral("Temporal"));
    LocalesLeidosVq r;
    for (const QSqlRecord& l : bd::filas(
             cadena,
             QStringLiteral("SELECT l.*, %1 AS w_ahora FROM Locales l JOIN DatosProyecto p ON "
                            "p.num_proyecto = l.num_proyecto WHERE l.num_proyecto = ? AND "
                            "l.id_local > 0 ORDER BY l.planta, l.local, l.id_local")
                 .arg(hecho_con::carga_actual(con_temporal, QStringLiteral("l.id_local"))),
             {num_proyecto})) {
        LocalLeidoVq v{l.value(QStringLiteral("planta")), l.value(QStringLiteral("local")),
                       l.value(QStringLiteral("denominacion")), {}};
        // Entry i is named by nombres_local_vq[i], so both lists must keep the same order and
        // length.
        v.valores = QStringList{v.planta.toString(), v.local.toString(), v.denominacion.toString(),
                                cifra_vq(l.value(QStringLiteral("superficie")), 0),
                                cifra_vq(l.value(QStringLiteral("sup_muebles")), 0),
                                cifra_vq(l.value(QStringLiteral("r_pavimento")), -1),
                                cifra_vq(l.value(QStringLiteral("d_a_colector")), 0),
                                cifra_vq(l.value(QStringLiteral("w_ahora")), 0)};
        r.emplace_back(l.value(QStringLiteral("id_local")).toLongLong(), std::move(v));
    }
    return r;
}

// The newline keeps the two parts apart: "a" with "bc" and "ab" with "c" would otherwise share a
// key.
QString clave_filas(const QString& cadena, const QString& num_proyecto) {
    return cadena + QLatin1Char('\n') + num_proyecto;
}

}  // namespace

void sellar_local_vq(const QString& cadena, long long id_local, const QVariant& w_total,
                     const QVariant& temp_impulsion) {
    const std::optional<QSqlRecord> l = bd::primera_fila(
        cadena, QStringLiteral("SELECT * FROM Locales WHERE id_local = ?"), {id_local});
    // A room that is not stored is left without a stamp, and no error is raised.
    if (!l) return;
    bd::ejecutar(cadena,
                 QStringLiteral("UPDATE Locales SET vq_disenado_con = ? WHERE id_local = ?"),
                 {entradas_vq(*l, w_total, temp_impulsion).join(QLatin1Char('|')), id_local});
}

void sellar_diseno_vq(const QString& cadena, const QString& num_proyecto) {
    // Counts with the same id_local > 0 condition as diseno_vq_desfasado; if the two differed, an
    // untouched project would look changed.
    bd::ejecutar(cadena,
                 QStringLiteral("UPDATE DatosProyecto SET vq_locales_disenados = (SELECT COUNT(*) "
                                "FROM Locales WHERE num_proyecto = ? AND id_local > 0) "
                                "WHERE num_proyecto = ?"),
                 {num_proyecto, num_proyecto});
}

bool diseno_vq_desfasado(const QString& cadena, const QString& num_proyecto) {
    const QVariant disenados =
        bd::valor(cadena,
                  QStringLiteral("SELECT vq_locales_disenados FROM DatosProyecto "
                                 "WHERE num_proyecto = ?"),
                  {num_proyecto});
    if (disenados.isNull()) return false;
    // The load now: a typed one as typed, else the one the last load computation stored,
    // or the working table's where none was stored yet (loads of an earlier build).
    const QString de_temporal =
        bd::existe_tabla(cadena, QStringLiteral("Temporal"))
            ? QStringLiteral("(SELECT t.w_total FROM Temporal t WHERE t.id_local = l.id_local)")
            : QStringLiteral("NULL");
    // A typed load counts only while tipo_calculo_cargas is 3; under another value w_manual is
    // ignored even if filled in.
    const std::vector<QSqlRecord> locales = bd::filas(
        cadena,
        QStringLiteral("SELECT l.*, CASE WHEN p.tipo_calculo_cargas = 3 AND l.w_manual IS NOT "
                       "NULL THEN l.w_manual ELSE COALESCE(l.w_carga, %1) END AS w_ahora, "
                       "p.temp_impulsion_proy AS temp_ahora FROM Locales l JOIN DatosProyecto p "
                       "ON p.num_proyecto = l.num_proyecto WHERE l.num_proyecto = ? "
                       "AND l.id_local > 0")
            .arg(de_temporal),
        {num_proyecto});
    // With 5 rooms designed and 6 stored the design is out of date at once. One room deleted and
    // another added leaves the count equal, and then a missing stamp on the new one gives it away
    // below.
    if (static_cast<long long>(locales.size()) != disenados.toLongLong()) return true;
    for (const QSqlRecord& l : locales) {
        const QVariant sello = l.value(QStringLiteral("vq_disenado_con"));
        if (sello.isNull()) return true;
        const QStringList antes = sello.toString().split(QLatin1Char('|'));
        const QVariant temp = l.value(QStringLiteral("temp_ahora"));
        // The sizes are compared before index 6 is touched, so a stamp with fewer parts is not
        // read out of range; it just compares as different.
        QStringList ahora = entradas_vq(l, l.value(QStringLiteral("w_ahora")), temp);
        // A project with no supply temperature stored yet has none to differ from.
        if (temp.isNull() && antes.size() == ahora.size())
            ahora[parte_temp_vq] = antes[parte_temp_vq];
        if (antes != ahora) return true;
    }
    return false;
}

// The COALESCE defaults follow those of entradas_vq, so filling an empty area with 0 leaves the
// fingerprint as it was. Rows are sorted by id to feed the digest in a fixed order, and GROUP BY
// yields no row for an unknown project, where a bare aggregate would still yield one.
QByteArray huella_diseno_vq(const QString& cadena, const QString& num_proyecto) {
    const bool con_temporal = bd::existe_tabla(cadena, QStringLiteral("Temporal"));
    return hecho_con::huella_de_consulta(
        cadena,
        QStringLiteral(
            "SELECT huella(p.temp_impulsion_proy, p.vq_locales_disenados, (SELECT huella("
            "id_local, planta, local, denominacion, COALESCE(superficie, 0.0), "
            "COALESCE(sup_muebles, 0.0), COALESCE(r_pavimento, -1.0), COALESCE(paso_vq, 0.0), "
            "COALESCE(d_a_colector, 0.0), w_ahora, COALESCE(ncol_vq, 1), ctos_vq, "
            "vq_disenado_con) FROM (SELECT "
            "l.*, %1 AS w_ahora FROM Locales l JOIN DatosProyecto p "
            "ON p.num_proyecto = l.num_proyecto WHERE l.num_proyecto = ? AND l.id_local > 0 "
            "ORDER BY l.id_local))) FROM DatosProyecto p WHERE p.num_proyecto = ? "
            "GROUP BY p.num_proyecto")
            .arg(hecho_con::carga_actual(con_temporal, QStringLiteral("l.id_local"))),
        {num_proyecto, num_proyecto});
}

void filas_vq_hechas_de(const QString& cadena, const QString& num_proyecto,
                        const QByteArray& huella) {
    // The fingerprint comes from the caller but the rooms are read at this moment, so a late call
    // would take rooms already edited as the starting point and hide those edits.
    filas_vq().insert(clave_filas(cadena, num_proyecto), huella);
    locales_filas_vq().insert(clave_filas(cadena, num_proyecto),
                              leer_locales_vq(cadena, num_proyecto));
}

std::optional<QByteArray> filas_vq_de(const QString& cadena, const QString& num_proyecto) {
    const auto h = filas_vq().constFind(clave_filas(cadena, num_proyecto));
    // Nothing noted is kept distinct from a noted fingerprint that is empty.
    if (h == filas_vq().constEnd()) return std::nullopt;
    return *h;
}

// Drops the notes of every project and database, not just the current one.
void olvidar_filas_vq() {
    filas_vq().clear();
    locales_filas_vq().clear();
}

std::vector<LocalVqCambiado> cambios_locales_vq(const QString& cadena,
                                                const QString& num_proyecto) {
    const auto leidos = locales_filas_vq().constFind(clave_filas(cadena, num_proyecto));
    if (leidos == locales_filas_vq().constEnd()) return {};
    std::vector<LocalVqCambiado> r;
    for (const auto& [id, ahora] : leer_locales_vq(cadena, num_proyecto)) {
        // Matched by id, so a room given another number or floor shows up as changed, not as new.
        // Rooms deleted since are not reported, as the loop runs over those stored now.
        const auto antes = std::find_if(leidos->begin(), leidos->end(),
                                        [id = id](const auto& l) { return l.first == id; });
        if (antes == leidos->end()) continue;  // a new room: its own line elsewhere
        LocalVqCambiado c{ahora.planta, ahora.local, ahora.denominacion, {}};
        // An area noted as "20" and now "22.5" adds "superficie"; an index missing from the old
        // list reads as an empty string.
        for (qsizetype i = 0; i < ahora.valores.size(); ++i)
            if (ahora.valores[i] != antes->second.valores.value(i))
                c.cambios << QString::fromUtf8(nombres_local_vq[i]);
        if (!c.cambios.isEmpty()) r.push_back(std::move(c));
    }
    return r;
}

}  // namespace calvidro
