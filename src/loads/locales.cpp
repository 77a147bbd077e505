/*
 * Checks, completes, stores and deletes the rooms of table Locales. Typed text is judged box by
 * box through the comprobar_ functions, a whole Local by guardar_local, and the rows already
 * stored by motivo_locales_no_validos. Rows become a Local through local_de_columnas, which leaves
 * out the derived columns (wc, sides, volume); guardar_local computes those again at every save. A
 * new room starts in nuevo_local with a free id, a free number and the defaults of its type, but
 * cannot be stored until its name and area are given. No room is kept in memory between calls:
 * each function that needs stored data reads it through `cadena`.
 */
#include "loads/locales.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>
#include <cmath>

#include "data/bd.h"
#include "data/numeracion.h"
#include "data/por_defecto.h"
#include "data/tablas_proyecto.h"
#include "plataforma/numeros.h"

namespace calvidro {

namespace {

// Used for the comparison in es_bano and as the bound value in comprobar_wc, so that code and SQL
// judge a bathroom by the same text.
const QString kBano = QStringLiteral("Baño");

// An empty optional becomes an invalid QVariant, which QtSql binds as NULL; a missing temperature
// or resistance is thus stored as null and not as 0.
template <class T>
QVariant opcional(const std::optional<T>& v) {
    return v ? QVariant::fromValue(*v) : QVariant();
}

using bd::numero;

// A floor or room number: a fraction is no such number, and is never rounded into one.
std::optional<long long> entero(const QVariant& v) {
    // 3.0 gives 3, while 2.5 gives nothing. The limit of 1e15 stays below 2^53, up to which a
    // double holds every whole number exactly, and keeps the cast within long long; it also turns
    // away infinity, and NaN fails the comparison with its own floor.
    const auto x = numero(v);
    if (!x || *x != std::floor(*x) || std::abs(*x) > 1e15) return std::nullopt;
    return static_cast<long long>(*x);
}

Local local_de_fila(const QSqlRecord& f) {
    // The lambda keeps only a reference to the record, which is enough because local_de_columnas
    // has finished calling it when it returns.
    return local_de_columnas([&f](const QString& c) { return f.value(c); });
}

// Both ends belong to the interval, so 18 and 26 pass as temperatures. NaN fails both comparisons
// and is refused.
bool en_intervalo(double x, double desde, double hasta) {
    return x >= desde && x <= hasta;
}

// What a building holds, field by field.
constexpr Rango kRangoSuperficie{0.01, 100000, "m²"};
constexpr Rango kRangoAltura{0.5, 50, "m"};
// Basements are negative floors, down to -20.
constexpr Rango kRangoPlanta{-20, 200};
// The maximum is also the cap handed to the functions that propose a number, in nuevo_local and
// numero_local_en_planta.
constexpr Rango kRangoNumeroLocal{0, 999999};
// These captions are the same words as the titles in campo_que_falta, so a box is called alike
// whether its value is missing or out of range.
const QString kCampoSuperficie = QStringLiteral("Superficie del local");
const QString kCampoAltura = QStringLiteral("Altura del local");
const QString kCampoPlanta = QStringLiteral("Planta");
const QString kCampoLocal = QStringLiteral("Local");

// A refusal names the field and what it takes, a text that is no number included.
Comprobacion segun_motivo(const QString& motivo) {
    // An empty reason means accepted; the reason itself becomes the message otherwise.
    return {motivo.isEmpty(), motivo};
}

// Shared by the box check, the save and the check over stored rooms, and the opening of
// mensaje_muebles_a_cero, which appends its own sentence after it.
const QString kMensajeMuebles =
    QStringLiteral("La superficie amueblada debe ser inferior a la superficie total del local.");
const QString kMensajeMueblesNoNumero = QStringLiteral(
    "El valor de «Superficie amueblada» debe ser 0 o un número menor que la superficie del "
    "local.");
// The limits 18 and 26 are written in this text, in comprobar_temp_interior and in guardar_local,
// so a change of either has to reach all three. The same holds for the 0.15 of the next message,
// comprobar_r_pavimento and guardar_local.
const QString kMensajeTemperatura =
    QStringLiteral("La temperatura ambiente debe estar estre 18º y 26º");
const QString kMensajeResistencia = QStringLiteral(
    "Según la norma UNE 1264, la resistividad del pavimento no puede ser superior a 0.15 m²K/W");

}  // namespace

// The comparison is case-sensitive and trims nothing: "baño" or "Baño " with a trailing space is
// not a bathroom.
bool es_bano(const QString& tipo_local) {
    return tipo_local == kBano;
}

QString wc_de_tipo(const QString& tipo_local) {
    return es_bano(tipo_local) ? QStringLiteral("1") : QStringLiteral("0");
}

// An area of 20 m² gives 4.47. The side squared is then 19.98, so the area cannot be recovered
// from the sides and is stored in its own column. A negative area counts as 0, which keeps the
// square root from giving NaN.
double lado_de_superficie(double superficie_m2) {
    return redondeo_par(std::sqrt(std::max(superficie_m2, 0.0)), 2);
}

double calculo_volumen(double superficie_m2, double altura_m) {
    return superficie_m2 * altura_m;
}

// The range check comes first and the text is then parsed again for its value, so a number outside
// the range never reaches the caller.
std::optional<double> superficie_aceptada(const QString& texto) {
    if (!comprobar_superficie(texto).aceptado) return std::nullopt;
    return leer_numero_es(texto);
}

Comprobacion comprobar_superficie(const QString& texto) {
    return segun_motivo(motivo_valor(kCampoSuperficie, texto, kRangoSuperficie));
}

Comprobacion comprobar_altura(const QString& texto) {
    return segun_motivo(motivo_valor(kCampoAltura, texto, kRangoAltura));
}

// An empty floor passes here so that the box can be left; campo_que_falta reports it when the room
// is to be stored.
Comprobacion comprobar_planta(const QString& texto) {
    if (texto.trimmed().isEmpty()) return {true, {}};
    return segun_motivo(motivo_entero(kCampoPlanta, texto, kRangoPlanta));
}

Comprobacion comprobar_numero_local(const QString& texto) {
    return segun_motivo(motivo_entero(kCampoLocal, texto, kRangoNumeroLocal));
}

// Applies the box ranges to a Local whose values may not have come through the boxes. It stops at
// the first field out of range, in the order of the table below.
QString motivo_fuera_de_rango(const Local& l) {
    const auto real = [](const std::optional<long long>& n) {
        return n ? std::optional<double>(static_cast<double>(*n)) : std::nullopt;
    };
    // An area of 0 or less is a missing area, which the completeness test tells.
    const std::optional<double> superficie =
        l.superficie && *l.superficie > 0 ? l.superficie : std::nullopt;
    // `campo` and `rango` are references to the constants above, which outlive the table. `valor`
    // is a copy because real() and the area test produce temporary values.
    const struct {
        const QString& campo;
        std::optional<double> valor;
        const Rango& rango;
    } campos[] = {
        {kCampoPlanta, real(l.planta), kRangoPlanta},
        {kCampoLocal, real(l.local), kRangoNumeroLocal},
        {kCampoSuperficie, superficie, kRangoSuperficie},
        {kCampoAltura, l.altura, kRangoAltura},
    };
    for (const auto& c : campos) {
        // A missing value is no range error; campo_que_falta deals with it. An area of -3 is
        // therefore passed over here, while one of 200000 is refused.
        if (!c.valor) continue;
        if (QString motivo = fuera_de_rango(c.campo, *c.valor, c.rango); !motivo.isEmpty())
            return motivo;
    }
    return {};
}

// With an area of 20, 19.9 passes and 20 does not. A furnished part of 0 passes even when the area
// is unknown or 0, which a new room needs; any other part without a known area is refused.
bool sup_muebles_correcta(double sup_muebles_m2, std::optional<double> superficie_m2) {
    if (sup_muebles_m2 == 0) return true;
    return sup_muebles_m2 > 0 && superficie_m2 && sup_muebles_m2 < *superficie_m2;
}

// The negative case is tested before the general rule, which would also refuse it but with the
// message about a part that is too large.
Comprobacion comprobar_sup_muebles(const QString& texto, std::optional<double> superficie_m2) {
    const auto m = leer_numero_es(texto);
    if (!m) return {false, kMensajeMueblesNoNumero};
    if (*m < 0) return {false, QStringLiteral("La superficie amueblada no puede ser negativa.")};
    if (!sup_muebles_correcta(*m, superficie_m2)) return {false, kMensajeMuebles};
    return {true, {}};
}

// Builds the text only; setting the furnished area to 0 is up to the caller.
QString mensaje_muebles_a_cero(double superficie_m2) {
    return kMensajeMuebles +
           QStringLiteral(
               " Se ha puesto a 0: indique en «Superficie amueblada» la parte amueblada, "
               "menor que %1 m².")
               .arg(numero_es(superficie_m2, 2));
}

Comprobacion comprobar_temp_interior(const QString& texto) {
    const auto t = leer_numero_es(texto);
    if (!t || !en_intervalo(*t, 18, 26)) return {false, kMensajeTemperatura};
    return {true, {}};
}

Comprobacion comprobar_r_pavimento(double r_m2kw) {
    if (!en_intervalo(r_m2kw, 0, 0.15)) return {false, kMensajeResistencia};
    return {true, {}};
}

// Parses the text and leaves the limits to the numeric overload, so a typed value and one already
// held as a number are judged alike.
Comprobacion comprobar_r_pavimento(const QString& texto) {
    const auto r = leer_numero_es(texto);
    if (!r) return {false, kMensajeResistencia};
    return comprobar_r_pavimento(*r);
}

bool datos_correctos(const Local& l) {
    return campo_que_falta(l).isEmpty();
}

// The table's order decides which box is named: with a name of blanks and an area of 0, the answer
// is "Denominación". A furnished area must be present, though it may be 0.
QString campo_que_falta(const Local& l, const QStringList& no_validas) {
    const struct {
        const char* columna;
        const char* titulo;
        bool completo;
    } campos[] = {
        {"planta", "Planta", l.planta.has_value()},
        {"local", "Local", l.local.has_value()},
        {"denominacion", "Denominación", !l.denominacion.trimmed().isEmpty()},
        {"superficie", "Superficie del local", l.superficie && *l.superficie > 0},
        {"altura", "Altura del local", l.altura.has_value()},
        {"sup_muebles", "Superficie amueblada",
         l.sup_muebles && sup_muebles_correcta(*l.sup_muebles, l.superficie)},
    };
    // A column listed in `no_validas` is reported even when the Local holds a good value for it,
    // since its box shows something else. Column names are compared without regard to case.
    for (const auto& c : campos)
        if (!c.completo || no_validas.contains(QLatin1String(c.columna), Qt::CaseInsensitive))
            return QString::fromUtf8(c.titulo);
    return {};
}

// Gives an empty name when the defaults record cannot be had.
QString pavimento_por_defecto(const QString& cadena, const QString& tipo_local) {
    const std::optional<por_defecto::Valores> v = por_defecto::leer(cadena);
    return v ? por_defecto::pavimento_de_tipo(*v, tipo_local) : QString();
}

std::optional<double> resistencia_pavimento(const QString& cadena, const QString& pavimento) {
    const auto k = numero(bd::valor(
        cadena, QStringLiteral("select k from Pavimentos where pavimento = ?"), {pavimento}));
    // A covering that is not found and one whose k is no number end alike, with an empty result
    // and not a resistance of 0.
    if (!k) return std::nullopt;
    return redondeo_par(*k, 3);
}

ValoresDeTipo valores_de_tipo(const QString& cadena, const QString& tipo_local) {
    ValoresDeTipo v;
    v.temp_interior = numero(bd::valor(
        cadena, QStringLiteral("select temp_interior from TipologiaLocales where tipologia = ?"),
        {tipo_local}));
    // The covering has to be set before the next step, which looks up the resistance by that name.
    v.pavimento = pavimento_por_defecto(cadena, tipo_local);
    v.r_pavimento = resistencia_pavimento(cadena, v.pavimento);
    v.wc = wc_de_tipo(tipo_local);
    return v;
}

std::vector<QString> tipologias(const QString& cadena) {
    std::vector<QString> r;
    for (const QSqlRecord& f : bd::filas(cadena, sql_tipologias()))
        r.push_back(f.value(0).toString());
    return r;
}

std::vector<QString> pavimentos(const QString& cadena) {
    std::vector<QString> r;
    for (const QSqlRecord& f : bd::filas(cadena, sql_pavimentos()))
        r.push_back(f.value(0).toString());
    return r;
}

QString sql_tipologias() {
    return QStringLiteral("select tipologia from TipologiaLocales order by tipologia");
}

QString sql_pavimentos() {
    return QStringLiteral("select pavimento from Pavimentos order by pavimento");
}

// siguiente_id_local gives a new room an id above the ones in use, so ordering by id_local lists
// rooms as they were created.
QString sql_locales_de_proyecto() {
    return QStringLiteral("select * from Locales where num_proyecto = ? order by id_local");
}

Local local_de_columnas(const std::function<QVariant(const QString&)>& columna) {
    Local l;
    l.num_proyecto = columna(QStringLiteral("num_proyecto")).toString();
    // An id that is no number becomes 0, which guardar_local refuses.
    l.id_local = columna(QStringLiteral("id_local")).toLongLong();
    l.planta = entero(columna(QStringLiteral("planta")));
    l.local = entero(columna(QStringLiteral("local")));
    l.denominacion = columna(QStringLiteral("denominacion")).toString();
    l.tipo_local = columna(QStringLiteral("tipo_local")).toString();
    l.temp_interior = numero(columna(QStringLiteral("temp_interior")));
    l.superficie = numero(columna(QStringLiteral("superficie")));
    l.altura = numero(columna(QStringLiteral("altura")));
    l.sup_muebles = numero(columna(QStringLiteral("sup_muebles")));
    l.pavimento = columna(QStringLiteral("pavimento")).toString();
    l.r_pavimento = numero(columna(QStringLiteral("r_pavimento")));
    return l;
}

// Takes the highest proposal of the three tables. If Locales would give 8 but circuits left behind
// in DatosSR_Local reach id 9, the new room gets 10. The other two tables may not exist in a
// project's database, hence the test before each is read.
long long siguiente_id_local(const QString& cadena) {
    long long id = bd::siguiente_id(cadena, QStringLiteral("Locales"), QStringLiteral("id_local"));
    for (const QString& tabla : {QStringLiteral("Cargas_Local"), QStringLiteral("DatosSR_Local")})
        if (bd::existe_tabla(cadena, tabla))
            id = std::max(id, bd::siguiente_id(cadena, tabla, QStringLiteral("id_local")));
    return id;
}

namespace {

// The numbers of the project's rooms on a floor, but for the room `salvo`.
std::vector<double> numeros_de_planta(const QString& cadena, const QString& num_proyecto,
                                      long long planta, long long salvo = 0) {
    // With `salvo` at its default of 0 the last condition drops no row, because ids of 0 or less
    // are already left out. Rows whose number is null are skipped.
    std::vector<double> r;
    for (const QSqlRecord& f :
         bd::filas(cadena,
                   QStringLiteral("select local from Locales where num_proyecto = ? and "
                                  "planta = ? and id_local > 0 and id_local <> ?"),
                   {num_proyecto, planta, salvo}))
        if (const auto n = numero(f.value(0))) r.push_back(*n);
    return r;
}

}  // namespace

namespace {

// How a conflict's details name the room: as the user knows it, never by its table.
QString local_en_detalles(const QVariant& planta, const QVariant& local, const QString& nombre) {
    // Floor 1, number 3 and name Salón give "Local 1-3 «Salón»".
    return QStringLiteral("Local %1-%2 «%3»").arg(planta.toString(), local.toString(), nombre);
}

}  // namespace

long long numero_local_en_planta(const QString& cadena, const QString& num_proyecto,
                                 long long planta) {
    // No room is left out of the list, so a room already stored on that floor counts towards its
    // highest number.
    return numero_siguiente_de_planta(numeros_de_planta(cadena, num_proyecto, planta),
                                      static_cast<long long>(kRangoNumeroLocal.maximo));
}

QString motivo_numero_ocupado(const QString& cadena, const Local& l, const ColumnasLeidas& leida) {
    // Without a floor and a number there is nothing to compare; the completeness test reports
    // them.
    if (!l.planta || !l.local) return {};
    // The stored number counts as the room's own only while project and floor are the ones it was
    // read with. A room read as floor 1, number 3 and moved to floor 2 leaves this empty, and its
    // 3 is judged on floor 2 like a newly typed number.
    std::optional<double> guardado;
    if (leida && leida(QStringLiteral("num_proyecto")).toString() == l.num_proyecto &&
        entero(leida(QStringLiteral("planta"))) == l.planta)
        guardado = numero(leida(QStringLiteral("local")));
    // The room's own id is left out of the list, so saving it unchanged does not clash with
    // itself.
    if (!numero_repetido(static_cast<double>(*l.local),
                         numeros_de_planta(cadena, l.num_proyecto, *l.planta, l.id_local),
                         guardado))
        return {};
    return QStringLiteral(
               "Ya hay un local %1 en la planta %2 de este proyecto. Indique otro número de "
               "local o de planta.")
        .arg(*l.local)
        .arg(*l.planta);
}

Local nuevo_local(const QString& cadena, const QString& num_proyecto,
                  std::optional<long long> planta_mostrada, std::optional<long long> local_mostrado,
                  const QString& tipo_local) {
    Local l;
    l.num_proyecto = num_proyecto;
    l.id_local = siguiente_id_local(cadena);
    l.planta = planta_mostrada.value_or(0);
    // With floor 2 and room 5 shown, the search starts at 6 among the numbers of floor 2; with no
    // number shown it starts at 1. The floor must be set before this, since its value is
    // dereferenced here.
    l.local = numero_libre(local_mostrado ? *local_mostrado + 1 : 1,
                           numeros_de_planta(cadena, num_proyecto, *l.planta),
                           static_cast<long long>(kRangoNumeroLocal.maximo));
    // An area of 0 fails datos_correctos, so the new room cannot be stored until a real area is
    // given.
    l.superficie = 0.0;
    l.altura = 2.5;
    l.sup_muebles = 0.0;
    l.tipo_local = tipo_local;
    // The wc value of these defaults is not copied, as Local has no field for it; guardar_local
    // derives it from the type.
    const ValoresDeTipo v = valores_de_tipo(cadena, tipo_local);
    l.temp_interior = v.temp_interior;
    l.pavimento = v.pavimento;
    l.r_pavimento = v.r_pavimento;
    return l;
}

QString guardar_local(const QString& cadena, const Local& l, const ColumnasLeidas& leida) {
    // Tested ahead of completeness, which includes the same rule but would answer with the general
    // message.
    if (l.sup_muebles && !sup_muebles_correcta(*l.sup_muebles, l.superficie))
        return *l.sup_muebles < 0 ? QStringLiteral("La superficie amueblada no puede ser negativa.")
                                  : kMensajeMuebles;
    // Past this point floor, number, area, height and furnished area are known to be present, and
    // the code below dereferences them without asking again.
    if (!datos_correctos(l) || l.id_local <= 0 || l.num_proyecto.isEmpty())
        return QStringLiteral("Se deben rellenar todos los datos que se solicitan correctamente.");
    if (QString motivo = motivo_fuera_de_rango(l); !motivo.isEmpty()) return motivo;
    // Temperature and resistance may be missing and are then stored as null; only a value that is
    // present has to lie within its limits.
    if (l.temp_interior && !en_intervalo(*l.temp_interior, 18, 26)) return kMensajeTemperatura;
    if (l.r_pavimento && !en_intervalo(*l.r_pavimento, 0, 0.15)) return kMensajeResistencia;

    // A valid result means the id is already in the table. One of another project is refused here;
    // one of the same project goes on, and whether `leida` was given decides if it is an update or
    // a conflict.
    const QVariant otro =
        bd::valor(cadena, QStringLiteral("select num_proyecto from Locales where id_local = ?"),
                  {l.id_local});
    if (otro.isValid() && otro.toString() != l.num_proyecto)
        return QStringLiteral("El local %1 pertenece a otro proyecto.").arg(l.id_local);

    const double superficie = *l.superficie;
    const double lado = lado_de_superficie(superficie);
    // The part of the room left free of furniture: 20 m² with 4 furnished gives 16. It is written
    // below as both ceiling and floor area of the extended-load inputs.
    const double libre = superficie - *l.sup_muebles;
    // The order is that of the insert's column list, and the update reuses the same list without
    // its first two values. A new column has to take the same place here and in both statements.
    // The side appears twice, as length and as width.
    const QVariantList valores = {l.num_proyecto,
                                  l.id_local,
                                  *l.planta,
                                  *l.local,
                                  l.denominacion,
                                  l.tipo_local,
                                  opcional(l.temp_interior),
                                  wc_de_tipo(l.tipo_local),
                                  lado,
                                  lado,
                                  superficie,
                                  *l.altura,
                                  *l.sup_muebles,
                                  calculo_volumen(superficie, *l.altura),
                                  l.pavimento,
                                  opcional(l.r_pavimento)};
    return bd::en_transaccion(cadena, [&] {
        // Read within the save, so that no other save of the number comes in between.
        if (QString motivo = motivo_numero_ocupado(cadena, l, leida); !motivo.isEmpty())
            return motivo;
        // Without `leida` the room is meant to be new, so an id already present means another room
        // took it since it was handed out.
        if (!leida) {
            if (otro.isValid())
                throw bd::ErrorConcurrencia(
                    local_en_detalles(l.planta ? QVariant(*l.planta) : QVariant(),
                                      l.local ? QVariant(*l.local) : QVariant(), l.denominacion));
            insertar_en_proyecto(
                cadena, l.num_proyecto,
                QStringLiteral("insert into Locales (num_proyecto, id_local, planta, local, "
                               "denominacion, tipo_local, temp_interior, wc, largo, ancho, "
                               "superficie, altura, sup_muebles, volumen, pavimento, r_pavimento) "
                               "select ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"),
                valores);
        } else {
            // Derived columns (wc, sides, volume) follow the ones compared here.
            static const QStringList comparadas = {
                QStringLiteral("num_proyecto"), QStringLiteral("planta"),
                QStringLiteral("local"),        QStringLiteral("denominacion"),
                QStringLiteral("tipo_local"),   QStringLiteral("temp_interior"),
                QStringLiteral("superficie"),   QStringLiteral("altura"),
                QStringLiteral("sup_muebles"),  QStringLiteral("pavimento"),
                QStringLiteral("r_pavimento")};
            // Drops num_proyecto and id_local, which the update does not set; the 14 values left
            // match its 14 placeholders in order. The id follows for the where clause, then the 11
            // compared columns.
            QVariantList v = valores.mid(2);
            v << l.id_local;
            QString condiciones;
            for (const QString& c : comparadas) {
                // "is" matches null with null, where "=" would match nothing and a room without a
                // temperature could never be updated. The binary collation makes a change of case
                // alone count as a change.
                condiciones += QStringLiteral(" and ") + c + QStringLiteral(" is ? collate binary");
                v << leida(c);
            }
            // Comparison and write are one statement, so no change can slip in between them.
            // SQLite counts the rows matched, even when the new values equal the old, so a save
            // without changes still reports one row.
            const QSqlQuery q = bd::ejecutar(
                cadena,
                QStringLiteral("update Locales set planta = ?, local = ?, denominacion = ?, "
                               "tipo_local = ?, temp_interior = ?, wc = ?, largo = ?, ancho = ?, "
                               "superficie = ?, altura = ?, sup_muebles = ?, volumen = ?, "
                               "pavimento = ?, r_pavimento = ? where id_local = ?") +
                    condiciones,
                v);
            // No row matched: the room is gone, or one of the compared columns differs from what
            // the editor read. The second query tells the two apart.
            if (q.numRowsAffected() < 1) {
                // A room deleted is told as such, not as one changed.
                if (!existe_local(cadena, l.id_local, l.num_proyecto))
                    throw local_ausente(cadena, l.num_proyecto, leida("denominacion").toString());
                // Names the room by the floor, number and name it was read with, not by those just
                // typed.
                throw bd::ErrorConcurrencia(local_en_detalles(leida("planta"), leida("local"),
                                                              leida("denominacion").toString()));
            }
        }
        // A room without extended-load inputs yet stays without them.
        if (bd::existe_tabla(cadena, QStringLiteral("Cargas_Local")))
            bd::ejecutar(cadena,
                         QStringLiteral("update Cargas_Local set sup_techo = ?, sup_suelo = ?, "
                                        "pavimento = ?, r_pavimento = ? where id_local = ?"),
                         {libre, libre, l.pavimento, opcional(l.r_pavimento), l.id_local});
        // The lambda's return type is deduced, so the empty text has to be spelled as a QString
        // like the refusal above; `{}` would not compile.
        return QString();
    });
}

void eliminar_local(const QString& cadena, long long id_local) {
    // Rows that depend on the room go first and the room last. The calculated loads in
    // Cargas_Calculadas are removed too, and a table the database does not have is skipped. An id
    // without a room deletes nothing from Locales and is no error.
    bd::en_transaccion(cadena, [&] {
        for (const QString& tabla :
             {QStringLiteral("DatosSR_Local"), QStringLiteral("Cargas_Local"),
             QStringLiteral("Cargas_Calculadas")})
            if (bd::existe_tabla(cadena, tabla))
                bd::ejecutar(cadena, QStringLiteral("delete from %1 where id_local = ?").arg(tabla),
                             {id_local});
        bd::ejecutar(cadena, QStringLiteral("delete from Locales where id_local = ?"), {id_local});
    });
}

std::optional<Local> leer_local(const QString& cadena, long long id_local) {
    const auto f = bd::primera_fila(
        cadena, QStringLiteral("select * from Locales where id_local = ?"), {id_local});
    if (!f) return std::nullopt;
    return local_de_fila(*f);
}

std::vector<Local> locales_de_proyecto(const QString& cadena, const QString& num_proyecto) {
    std::vector<Local> r;
    for (const QSqlRecord& f : bd::filas(cadena, sql_locales_de_proyecto(), {num_proyecto}))
        r.push_back(local_de_fila(f));
    return r;
}

// Writes the same '1' and '0' as wc_de_tipo. A null type matches nothing and falls to '0'.
void comprobar_wc(const QString& cadena, const QString& num_proyecto) {
    bd::ejecutar(cadena,
                 QStringLiteral("update Locales set wc = case when tipo_local = ? then '1' "
                                "else '0' end where num_proyecto = ?"),
                 {kBano, num_proyecto});
}

// Relies on the stored flags, so comprobar_wc has to run first if types may have changed.
bool todo_banos(const QString& cadena, const QString& num_proyecto) {
    const auto f = bd::primera_fila(
        cadena,
        QStringLiteral("select count(*), count(case when wc = '1' then 1 end) from Locales "
                       "where num_proyecto = ? and id_local > 0"),
        {num_proyecto});
    // The second count skips the nulls its case gives for other rooms: 3 rooms with 2 bathrooms
    // compare 3 with 2 and give false, while no rooms compare 0 with 0 and give true. An aggregate
    // without group by always returns one row, which is why the result is dereferenced directly.
    return f->value(0).toLongLong() == f->value(1).toLongLong();
}

QString motivo_locales_no_validos(const QString& cadena, const QString& num_proyecto) {
    // An empty area counts as missing, like an area of 0.
    if (bd::existe(cadena,
                   QStringLiteral("select 1 from Locales where num_proyecto = ? and id_local > 0 "
                                  "and (superficie is null or superficie <= 0)"),
                   {num_proyecto}))
        return QStringLiteral(
            "Compruebe las superficies de los locales. Ha insertado un local con superficie 0m².");
    // A null furnished area makes these comparisons null and passes; only a negative part, or one
    // that reaches the whole area, is caught.
    if (bd::existe(cadena,
                   QStringLiteral("select 1 from Locales where num_proyecto = ? and id_local > 0 "
                                  "and (sup_muebles < 0 or (sup_muebles > 0 and "
                                  "sup_muebles >= superficie))"),
                   {num_proyecto}))
        return kMensajeMuebles;
    comprobar_wc(cadena, num_proyecto);
    if (todo_banos(cadena, num_proyecto))
        return QStringLiteral(
            "Todos los locales son considerados 'Baños'. El programa no puede continuar. Revise "
            "el proyecto");
    return {};
}

}  // namespace calvidro
