/*
 * Validates, numbers and stores the wet rooms of a project. A save in guardar_local_fonta checks
 * the room, reads its type from the catalogue, derives the flows with caudales_del_tipo and then,
 * in one transaction, checks that the room number is free and inserts or updates the row. What the
 * user can correct comes back as a message, while a row changed or deleted by another program is
 * thrown as an exception. The number functions share one range, so that a proposed number also
 * passes the range check.
 */
#include "plumbing/locales_fonta.h"

#include <algorithm>
#include <cmath>

#include "data/bd.h"
#include "data/numeracion.h"
#include "data/tablas_proyecto.h"
#include "plataforma/numeros.h"
#include "plumbing/caudales.h"

namespace calvidro {

namespace {

const QString kFaltanDatos =
    QStringLiteral("Se deben rellenar todos los datos que se solicitan correctamente.");

}  // namespace

// Each simultaneous flow comes from its own installed flow, so qs is not the sum of qs_af and
// qs_acs. With 0.5 cold and 0.3 hot, qs is worked out from 0.8.
CaudalesLocal caudales_del_tipo(double qt_af_ls, double qt_acs_ls) {
    CaudalesLocal c;
    c.qt_af = qt_af_ls;
    c.qt_acs = qt_acs_ls;
    c.qt = qt_af_ls + qt_acs_ls;
    c.qs = caudal_simultaneo_mostrado(c.qt);
    c.qs_af = caudal_simultaneo_mostrado(c.qt_af);
    c.qs_acs = caudal_simultaneo_mostrado(c.qt_acs);
    return c;
}

bool admite_colectores(const QString& tipo_ch) {
    // The match is exact, including case and spaces, so these texts must equal the catalogue's. A
    // type renamed there loses its collectors until it is renamed here.
    static const QStringList tipos = {QStringLiteral("Baño tipo 3"), QStringLiteral("Baño tipo 6"),
                                      QStringLiteral("Cocina tipo 1"),
                                      QStringLiteral("Cocina tipo 2")};
    return tipos.contains(tipo_ch, Qt::CaseSensitive);
}

bool numero_local_correcto(const QString& texto, std::optional<double> guardado) {
    return motivo_numero_local(texto, guardado).isEmpty();
}

QString motivo_numero_local(const QString& texto, std::optional<double> guardado) {
    // The order matters: an empty box is refused before anything else, and the stored number is
    // accepted before the range is looked at. A room stored as 0 can thus be saved again with "0",
    // while typing 0 in a room stored as 5 is refused.
    if (texto.trimmed().isEmpty()) return mensaje_faltan_campos(kCampoNumeroLocal);
    if (guardado && leer_numero_es(texto) == guardado) return {};
    return motivo_valor(kCampoNumeroLocal, texto, kRangoNumeroLocalFonta);
}

long long siguiente_numero_local(const QString& texto_local) {
    // Infinite and NaN values are turned away here because a NaN would pass through the clamp, and
    // converting it to an integer is undefined.
    const auto n = leer_numero_es(texto_local);
    if (!n || !std::isfinite(*n)) return 1;
    // Beyond the ends of the field's range the proposal stays at the end.
    return static_cast<long long>(std::clamp(redondeo_par(*n + 1), kRangoNumeroLocalFonta.minimo,
                                             kRangoNumeroLocalFonta.maximo));
}

namespace {

// The numbers of the project's wet rooms, but for the room `salvo`.
std::vector<double> numeros_del_proyecto(const QString& cadena, const QString& num_proyecto,
                                         long long salvo = 0) {
    // Rows whose number is null or unreadable are skipped and so never block a number. The default
    // salvo of 0 matches no room saved here, since a save refuses ids below 1.
    std::vector<double> r;
    for (const QSqlRecord& f :
         bd::filas(cadena,
                   QStringLiteral("select local from locales_fonta where num_proyecto = ? and "
                                  "id_local <> ?"),
                   {num_proyecto, salvo}))
        if (const auto n = bd::numero(f.value(0))) r.push_back(*n);
    return r;
}

}  // namespace

long long numero_local_nuevo(const QString& cadena, const QString& num_proyecto,
                             const QString& texto_local) {
    // With room 3 shown and 4 and 5 already held, the search starts at 4 and offers 6. It is only
    // a proposal; the save checks the number again.
    return numero_libre(siguiente_numero_local(texto_local),
                        numeros_del_proyecto(cadena, num_proyecto),
                        static_cast<long long>(kRangoNumeroLocalFonta.maximo));
}

QString motivo_numero_ocupado_fonta(const QString& cadena, const LocalFonta& l,
                                    const bd::FilaLeida& leida) {
    // A missing number is no conflict here; guardar_local_fonta refuses it before it gets this
    // far.
    if (!l.local) return {};
    std::optional<double> guardado;
    // The stored number gives a claim only within the project the room was read from.
    if (leida && leida(QStringLiteral("num_proyecto")).toString() == l.num_proyecto)
        guardado = bd::numero(leida(QStringLiteral("local")));
    if (!numero_repetido(*l.local, numeros_del_proyecto(cadena, l.num_proyecto, l.id_local),
                         guardado))
        return {};
    return QStringLiteral(
               "Ya hay un cuarto húmedo con el número de local %1 en este proyecto. Indique "
               "otro número.")
        .arg(numero_es(*l.local));
}

long long siguiente_id_local_fonta(const QString& cadena) {
    // Another program may take this id before the room is saved, which is why the insert tests it
    // once more.
    return bd::siguiente_id(cadena, QStringLiteral("locales_fonta"), QStringLiteral("id_local"));
}

std::optional<TipoCh> leer_tipo_ch(const QString& cadena, const QString& tipo) {
    const auto f = bd::primera_fila(
        cadena,
        QStringLiteral("select tipo, qt_af, qt_acs, diametro_derivacion_af, "
                       "diametro_derivacion_acs, equipos from TipologiaCh where tipo = ?"),
        {tipo});
    if (!f) return std::nullopt;
    TipoCh t;
    t.tipo = f->value(QStringLiteral("tipo")).toString();
    t.qt_af = f->value(QStringLiteral("qt_af")).toDouble();
    t.qt_acs = f->value(QStringLiteral("qt_acs")).toDouble();
    // Diameters stay as variants so that a null in the catalogue is stored as null in the room,
    // whereas a null flow becomes 0.
    t.diametro_derivacion_af = f->value(QStringLiteral("diametro_derivacion_af"));
    t.diametro_derivacion_acs = f->value(QStringLiteral("diametro_derivacion_acs"));
    t.equipos = f->value(QStringLiteral("equipos")).toString();
    return t;
}

QString guardar_local_fonta(const QString& cadena, const LocalFonta& l, const bd::FilaLeida& leida,
                            long long* id_guardado) {
    // An infinite or NaN number is refused together with a missing one, so the later steps can
    // dereference the number and compare it.
    if (l.num_proyecto.isEmpty() || l.id_local <= 0 || !l.local || !std::isfinite(*l.local))
        return kFaltanDatos;
    if (l.tipo_ch.trimmed().isEmpty())
        return QStringLiteral("Elija el tipo de local antes de guardar el cuarto húmedo.");
    // Flows, diameters and fixtures are taken from the catalogue at every save, so saving an old
    // room again brings it up to date with its type.
    const std::optional<TipoCh> tipo = leer_tipo_ch(cadena, l.tipo_ch);
    if (!tipo)
        return QStringLiteral(
                   "El tipo de local «%1» no está en el catálogo de cuartos húmedos. "
                   "Elija otro tipo.")
            .arg(l.tipo_ch);
    if (leida) {
        const QVariant otro = bd::valor(
            cadena, QStringLiteral("select num_proyecto from locales_fonta where id_local = ?"),
            {l.id_local});
        // An id with no row passes this test; the update then touches nothing and the room is
        // reported as deleted.
        if (otro.isValid() && otro.toString() != l.num_proyecto)
            return QStringLiteral("El local %1 pertenece a otro proyecto.").arg(l.id_local);
    }

    // Collectors asked for with a type that does not admit them are stored as tees without a
    // message, as is any unknown text.
    const QString distribucion =
        admite_colectores(tipo->tipo) && l.distribucion == distribucion_colectores
            ? distribucion_colectores
            : distribucion_tes;
    const CaudalesLocal c = caudales_del_tipo(tipo->qt_af, tipo->qt_acs);
    // These thirteen values follow the order of the placeholders in both statements below; a
    // column added to one must be added in the same place to all three.
    const QVariantList valores = {l.tipo_edif,
                                  *l.local,
                                  tipo->tipo,
                                  distribucion,
                                  c.qt,
                                  c.qt_af,
                                  c.qt_acs,
                                  c.qs,
                                  c.qs_af,
                                  c.qs_acs,
                                  tipo->diametro_derivacion_af,
                                  tipo->diametro_derivacion_acs,
                                  tipo->equipos};
    return bd::en_transaccion(cadena, [&] {
        // Read within the save, so that no other save of the number comes in between.
        if (QString motivo = motivo_numero_ocupado_fonta(cadena, l, leida); !motivo.isEmpty())
            return motivo;
        long long id = l.id_local;
        if (!leida) {
            // One statement: the id is chosen under the write lock that stores the row, so two
            // programs never store two rooms under one id. A null id takes the highest plus one.
            QVariantList v = {l.num_proyecto, l.id_local, l.id_local};
            // The id is bound twice before these values: once to test whether it is taken, once as
            // the id to store.
            v << valores;
            const QSqlQuery q = insertar_en_proyecto(
                cadena, l.num_proyecto,
                QStringLiteral(
                    "insert into locales_fonta (num_proyecto, id_local, tipo_edif, local, tipo_ch, "
                    "distribucion, qt, qt_af, qt_acs, qs, qs_af, qs_acs, diametro_derivacion_af, "
                    "diametro_derivacion_acs, equipos, cantidad, n_montante, nada) select ?, "
                    "(select case when exists (select 1 from locales_fonta where id_local = ?) "
                    "then null else ? end), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 1, 'o'"),
                v);
            // The id may differ from the one asked for: if 7 was taken meanwhile and 9 is the
            // highest, the room is stored as 10.
            id = q.lastInsertId().toLongLong();
        } else {
            // The columns the window shows, as it read them; the flows follow the type.
            static const QStringList comparadas = {
                QStringLiteral("num_proyecto"), QStringLiteral("tipo_edif"),
                QStringLiteral("local"), QStringLiteral("tipo_ch"), QStringLiteral("distribucion")};
            QVariantList v = valores;
            // The id goes in before the compared values because its placeholder comes first in the
            // where clause.
            v << l.id_local;
            const QString condiciones = bd::condiciones_como_leida(comparadas, leida, v);
            const QSqlQuery q = bd::ejecutar(
                cadena,
                QStringLiteral(
                    "update locales_fonta set tipo_edif = ?, local = ?, tipo_ch = ?, "
                    "distribucion = ?, qt = ?, qt_af = ?, qt_acs = ?, qs = ?, qs_af = ?, "
                    "qs_acs = ?, diametro_derivacion_af = ?, diametro_derivacion_acs = ?, "
                    "equipos = ?, cantidad = 1, n_montante = 1, nada = 'o' "
                    "where id_local = ?") +
                    condiciones,
                v);
            // No row touched means either that the room is gone or that a compared column no
            // longer holds what was read; the query below tells the two apart. Both throw, so the
            // transaction does not complete.
            if (q.numRowsAffected() < 1) {
                // A wet room deleted is told as such, not as one changed.
                if (!bd::existe(cadena,
                                QStringLiteral("select 1 from locales_fonta where id_local = ? "
                                               "and num_proyecto = ?"),
                                {l.id_local, l.num_proyecto}))
                    throw local_ausente(cadena, l.num_proyecto, leida("local").toString());
                throw bd::ErrorConcurrencia(QStringLiteral("locales_fonta"));
            }
        }
        // Set only when the row was written; after a refusal the caller's variable keeps its old
        // value.
        if (id_guardado) *id_guardado = id;
        return QString();
    });
}

QString sql_locales_fonta() {
    return QStringLiteral("select * from locales_fonta where num_proyecto = ? order by id_local");
}

QString sql_tipos_ch() {
    return QStringLiteral("select tipo from TipologiaCh order by rowid");
}

QString sql_tipos_edificacion() {
    return QStringLiteral("select tipo from Tipos_edificacion_fonta order by rowid");
}

void guardar_tipo_proyecto(const QString& cadena, const QString& num_proyecto,
                           const QString& tipo) {
    // The number of rows changed is not checked: a project number without a row leaves the table
    // as it was and gives no sign of it.
    bd::ejecutar(cadena,
                 QStringLiteral("update DatosProyecto set tipoproyecto = ? where num_proyecto = ?"),
                 {tipo, num_proyecto});
}

}  // namespace calvidro
