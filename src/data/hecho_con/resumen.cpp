#include "data/hecho_con/resumen.h"

#include <QByteArrayView>
#include <QHash>
#include <QSqlRecord>
#include <iterator>

#include "data/bd.h"
#include "data/estado.h"
#include "data/hecho_con/cargas.h"
#include "data/hecho_con/circuitos.h"
#include "data/hecho_con/comparar.h"
#include "data/hecho_con/diseno_vq.h"

namespace calvidro {

namespace {

// The mark and what its summary was made from, in one statement: no reader sees one
// without the other.
void poner_marca(const QString& cadena, const QString& num_proyecto, int valor,
                 const QVariant& huella) {
    bd::ejecutar(cadena,
                 QStringLiteral("UPDATE DatosProyecto SET resumen_generado = ?, resumen_huella = ? "
                                "WHERE num_proyecto = ?"),
                 {valor, huella, num_proyecto});
}

struct MarcaResumen {
    int marca = 0;
    std::optional<QByteArray> huella;  // none: marked by an earlier build
};

MarcaResumen leer_marca(const QString& cadena, const QString& num_proyecto) {
    const std::optional<QSqlRecord> f = bd::primera_fila(
        cadena,
        QStringLiteral("SELECT resumen_generado, resumen_huella FROM DatosProyecto "
                       "WHERE num_proyecto = ?"),
        {num_proyecto});
    MarcaResumen m;
    if (!f) return m;
    m.marca = f->value(0).toInt();
    // A dropped mark keeps no fingerprint to compare.
    if (m.marca != 0 && !f->value(1).isNull()) m.huella = f->value(1).toByteArray();
    return m;
}

// What the summary this run made of each project was made from, by database and project:
// huella_diseno as read then for the circuits' summary, huella_diseno_vq for the thin one.
// It says whether this run's summary quantities are those of the summary the mark stands
// for; a project with none recorded goes by the stored mark alone.
QHash<QString, QByteArray>& huellas_resumen() {
    static QHash<QString, QByteArray> h;
    return h;
}

// The design a summary of that kind is made from, as stored now.
QByteArray huella_ahora(const QString& cadena, const QString& num_proyecto, DisenoResumido de) {
    return de == DisenoResumido::velquora ? huella_diseno_vq(cadena, num_proyecto)
                                          : huella_diseno(cadena, num_proyecto);
}

// Whether the design of that kind stored now is the one the fingerprint was taken of;
// nothing for one of a form this build cannot read.
std::optional<bool> es_el_de(const QString& cadena, const QString& num_proyecto,
                             DisenoResumido de, const QByteArray& huella) {
    if (de != DisenoResumido::velquora) return es_el_diseno(cadena, num_proyecto, huella);
    if (!huella.startsWith(hecho_con::forma_huella)) return std::nullopt;
    return huella == huella_diseno_vq(cadena, num_proyecto);
}

QString clave_resumen(const QString& cadena, const QString& num_proyecto) {
    return cadena + QLatin1Char('\n') + num_proyecto;
}

}  // namespace

std::vector<LocalResumido> leer_locales_resumidos(const QString& cadena,
                                                  const QString& num_proyecto) {
    // The columns in LocalResumido's order.
    const QString sql = QStringLiteral(
                            "SELECT l.id_local, l.planta, l.superficie, %1, l.w_carga, "
                            "l.sup_muebles, g.sup_suelo FROM Locales l "
                            "LEFT JOIN Cargas_Local g ON g.id_local = l.id_local "
                            "WHERE l.num_proyecto = ? AND l.id_local > 0 "
                            "ORDER BY l.id_local")
                            .arg(hecho_con::bano_de_local);
    std::vector<LocalResumido> r;
    // Read by position: a record per room costs more than the read itself.
    bd::Lectura f(cadena, sql, {num_proyecto});
    while (f.siguiente()) {
        LocalResumido l;
        l.id_local = f.valor(0).toLongLong();
        l.planta = f.valor(1);
        l.superficie_m2 = bd::numero(f.valor(2)).value_or(0);
        l.bano = f.valor(3).toInt() != 0;
        l.w_carga = bd::numero(f.valor(4));
        l.sup_muebles_m2 = bd::numero(f.valor(5)).value_or(0);
        l.sup_suelo_m2 = bd::numero(f.valor(6));
        r.push_back(std::move(l));
    }
    return r;
}

namespace {

// A fingerprint of the circuits' design: its form, then one digest a part, in the order of
// partes_diseno.
const QByteArray forma_diseno = QByteArrayLiteral("\x03");
constexpr qsizetype bytes_parte = 32;

// What each part covers, as the user names it: the project's pipe, board, supply
// temperature and roll length; every circuit of the design, taken by room and circuit
// number, with every column whose change is a change of the design but its row key (a
// redesign writes the same circuit again under a new one) and the project's number (a
// renumbering); which rooms the project has, on which floor and of what area (their
// bathroom mark and load are in their circuits' stamp, and a change of those leaves the
// summary standing on no room).
const QString partes_diseno[] = {
    QStringLiteral("tubo"),      QStringLiteral("placa"),
    QStringLiteral("temperatura de impulsión"), QStringLiteral("longitud de rollo"),
    QStringLiteral("circuitos"), QStringLiteral("locales"),
};
constexpr int parte_locales = 5;

// The fingerprint an earlier build stored (hecho_con::forma_huella): one digest of the
// same reading with each circuit's row key, in key order. Kept as it was, so that what it
// stamped still compares with the design stored now.
QByteArray huella_diseno_por_claves(const QString& cadena, const QString& num_proyecto) {
    return hecho_con::huella_de_consulta(
        cadena,
        QStringLiteral(
            "SELECT huella(p.tipo_tubo_proy, p.tipo_placa, p.temp_impulsion_proy, "
            "p.tipo_rollo_tubo, (SELECT huella(id_circuito, anular_unir, id_local, planta, local, "
            "n_circuito, denominacion, va, m2_circuito, dist_a_colector, n_colector, l_circuito, "
            "w_proy_circuito, caudal_proy_circuito, w_max_circuito, caudal_max_circuito, "
            "dp_circuito, w_rest, tsuperficie, litros, tipo_tubo, temp_impulsion, anulado, "
            "cto_unido, wu, tipo_placa) FROM DatosSR_Local c INDEXED BY DatosSR_Local_proyecto "
            "WHERE c.num_proyecto = ?), "
            "(SELECT huella(l.id_local, l.planta, l.superficie) FROM Locales l "
            "INDEXED BY Locales_num_proyecto WHERE l.num_proyecto = ? AND l.id_local > 0)) "
            "FROM DatosProyecto p WHERE p.num_proyecto = ? GROUP BY p.num_proyecto"),
        {num_proyecto, num_proyecto, num_proyecto});
}

bool de_partes(const QByteArray& huella) {
    return huella.startsWith(forma_diseno) &&
           huella.size() == forma_diseno.size() + std::ssize(partes_diseno) * bytes_parte;
}

QByteArrayView parte(const QByteArray& huella, int i) {
    return QByteArrayView(huella).sliced(forma_diseno.size() + i * bytes_parte, bytes_parte);
}

}  // namespace

QByteArray huella_diseno(const QString& cadena, const QString& num_proyecto) {
    // One pass in SQL over what the summary reads, a digest a part. The header (reference,
    // client, notes) is read again by every report; the city is stamped on each circuit.
    // Circuits and rooms go to the digest in the order of the project's indexes, which hold
    // them so: sorting them again would cost as much as the digest.
    const std::optional<QSqlRecord> f = bd::primera_fila(
        cadena,
        QStringLiteral(
            "SELECT huella(p.tipo_tubo_proy), huella(p.tipo_placa), "
            "huella(p.temp_impulsion_proy), huella(p.tipo_rollo_tubo), "
            "(SELECT huella(anular_unir, id_local, planta, local, n_circuito, denominacion, va, "
            "m2_circuito, dist_a_colector, n_colector, l_circuito, w_proy_circuito, "
            "caudal_proy_circuito, w_max_circuito, caudal_max_circuito, dp_circuito, w_rest, "
            "tsuperficie, litros, tipo_tubo, temp_impulsion, anulado, cto_unido, wu, tipo_placa) "
            "FROM DatosSR_Local c INDEXED BY DatosSR_Local_diseno WHERE c.num_proyecto = ?), "
            "(SELECT huella(l.id_local, l.planta, l.superficie) FROM Locales l "
            "INDEXED BY Locales_num_proyecto WHERE l.num_proyecto = ? AND l.id_local > 0) "
            "FROM DatosProyecto p WHERE p.num_proyecto = ? GROUP BY p.num_proyecto"),
        {num_proyecto, num_proyecto, num_proyecto});
    if (!f) return {};
    QByteArray h = forma_diseno;
    for (int i = 0; i < f->count(); ++i) h += f->value(i).toByteArray();
    return h;
}

std::optional<bool> es_el_diseno(const QString& cadena, const QString& num_proyecto,
                                 const QByteArray& huella) {
    if (de_partes(huella)) return huella == huella_diseno(cadena, num_proyecto);
    if (huella.startsWith(hecho_con::forma_huella))
        return huella == huella_diseno_por_claves(cadena, num_proyecto);
    return std::nullopt;
}

QStringList partes_cambiadas(const QByteArray& antes, const QByteArray& ahora) {
    QStringList r;
    if (!de_partes(antes) || !de_partes(ahora)) return r;
    for (int i = 0; i < static_cast<int>(std::ssize(partes_diseno)); ++i)
        if (parte(antes, i) != parte(ahora, i)) r << partes_diseno[i];
    return r;
}

bool solo_locales_cambiados(const QByteArray& antes, const QByteArray& ahora) {
    return partes_cambiadas(antes, ahora) == QStringList{partes_diseno[parte_locales]};
}

void marcar_resumen_generado(const QString& cadena, const QString& num_proyecto,
                             DisenoResumido diseno, const QByteArray& huella) {
    const QByteArray de = huella.isEmpty() ? huella_ahora(cadena, num_proyecto, diseno) : huella;
    poner_marca(cadena, num_proyecto, static_cast<int>(diseno), de);
    estado().resumen_generado_de = num_proyecto;
    huellas_resumen().insert(clave_resumen(cadena, num_proyecto), de);
}

void borrar_resumen_generado(const QString& cadena, const QString& num_proyecto) {
    poner_marca(cadena, num_proyecto, 0, QVariant());
    if (estado().resumen_generado_de == num_proyecto) {
        estado().resumen_generado_de.clear();
        huellas_resumen().remove(clave_resumen(cadena, num_proyecto));
    }
}

void diseno_vq_escrito(const QString& cadena, const QString& num_proyecto) {
    const MarcaResumen m = leer_marca(cadena, num_proyecto);
    if (m.marca != static_cast<int>(DisenoResumido::velquora) || !m.huella) {
        borrar_resumen_generado(cadena, num_proyecto);
        return;
    }
    // A budget stored without a fingerprint of its own cannot tell a change put back: it is
    // marked, as the dropped mark would have marked it.
    bd::ejecutar(cadena,
                 QStringLiteral("UPDATE DatosProyecto SET presupuesto_desfasado = 1 "
                                "WHERE num_proyecto = ? AND presupuesto_huella IS NULL"),
                 {num_proyecto});
}

namespace {

// Whether the summary the mark stands for is not this run's, or not of the design `de`
// stored now. With a fingerprint stored, the design now is compared with it, and this run's
// quantities count only if they were made from the same one; a mark of an earlier build
// has only this run's own fingerprint to compare with the design now.
bool de_otro_diseno(const QString& cadena, const QString& num_proyecto, const MarcaResumen& m,
                    DisenoResumido de) {
    const auto h = huellas_resumen().constFind(clave_resumen(cadena, num_proyecto));
    const bool con_propia = h != huellas_resumen().constEnd();
    // This run's thin summary, rolls and collectors are its own, made from the thin design
    // as it then was: they stand while it is stored so, whoever summed it up since.
    if (de == DisenoResumido::velquora && con_propia)
        return huella_ahora(cadena, num_proyecto, de) != *h;
    // One of an earlier build hashed otherwise says nothing comparable: such a mark goes by
    // this run's own summary, as one stored without any.
    const std::optional<bool> mismo =
        m.huella ? es_el_de(cadena, num_proyecto, de, *m.huella) : std::nullopt;
    if (!mismo) return con_propia && huella_ahora(cadena, num_proyecto, de) != *h;
    return (con_propia && *h != *m.huella) || !*mismo;
}

}  // namespace

std::optional<DisenoResumido> resumen_generado(const QString& cadena, const QString& num_proyecto) {
    if (num_proyecto.isEmpty() || estado().resumen_generado_de != num_proyecto) return {};
    const MarcaResumen m = leer_marca(cadena, num_proyecto);
    // No summary stands on loads that no longer follow their inputs.
    if (hay_cargas_desfasadas(cadena, num_proyecto)) return {};
    // The thin summary stands while it is this run's, of the thin design as stored now, and
    // that design still matches the project.
    if (m.marca == static_cast<int>(DisenoResumido::velquora)) {
        if (de_otro_diseno(cadena, num_proyecto, m, DisenoResumido::velquora) ||
            diseno_vq_desfasado(cadena, num_proyecto))
            return {};
        return DisenoResumido::velquora;
    }
    // The circuits' summary stands while no room's circuits are out of date.
    if (m.marca == static_cast<int>(DisenoResumido::suelo_radiante) &&
        !hay_locales_desfasados(cadena, num_proyecto) &&
        !de_otro_diseno(cadena, num_proyecto, m, DisenoResumido::suelo_radiante))
        return DisenoResumido::suelo_radiante;
    return {};
}

bool resumen_de_otro_diseno(const QString& cadena, const QString& num_proyecto,
                            DisenoResumido de) {
    return !num_proyecto.isEmpty() && estado().resumen_generado_de == num_proyecto &&
           de_otro_diseno(cadena, num_proyecto, leer_marca(cadena, num_proyecto), de);
}

bool resumen_de_esta_ejecucion(const QString& cadena, const QString& num_proyecto) {
    return huellas_resumen().contains(clave_resumen(cadena, num_proyecto));
}

QByteArray huella_del_resumen(const QString& cadena, const QString& num_proyecto) {
    if (leer_marca(cadena, num_proyecto).marca == static_cast<int>(DisenoResumido::velquora))
        return {};
    return huellas_resumen().value(clave_resumen(cadena, num_proyecto));
}

void olvidar_valores_de_diseno(EstadoAplicacion& e) {
    e.superficie_calefactada = 0;
    e.superficie_placa = 0;
    e.cantidad_grapas = 0;
    e.cantidad_superficie_25 = 0;
    e.paquetes_placa_vq = 0;
    e.superficie_locales_vq = 0;
    e.fonta_calculada = false;
    e.resumen_generado_de.clear();
    huellas_resumen().clear();
    olvidar_filas_vq();
}

void resumen_renumerado(const QString& cadena, const QString& de, const QString& a) {
    const QString antes = clave_resumen(cadena, de);
    if (de == a || !huellas_resumen().contains(antes)) return;
    huellas_resumen().insert(clave_resumen(cadena, a), huellas_resumen().take(antes));
}

}  // namespace calvidro
