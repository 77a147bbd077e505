#include "catalogues/clima.h"

#include <QSqlRecord>
#include <QVariant>
#include <limits>
#include <utility>

#include "catalogues/carga_base.h"
#include "catalogues/catalogos.h"
#include "data/bd.h"
#include "plataforma/numeros.h"

namespace calvidro {

namespace {

using bd::numero;

QVariant opcional(const std::optional<double>& v) {
    return v ? QVariant(*v) : QVariant();
}

QVariant texto_o_nada(const QString& s) {
    return s.trimmed().isEmpty() ? QVariant() : QVariant(s);
}

// LIKE pattern that matches the text anywhere, its own % and _ taken literally.
QString patron_contiene(const QString& texto) {
    QString t = texto;
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

}  // namespace

ConsultaCiudades consulta_ciudades(const QString& filtro) {
    if (filtro.isEmpty())
        return {QStringLiteral("select ciudad from DatosClimatologicos order by ciudad"), {}};
    return {QStringLiteral("select ciudad from DatosClimatologicos "
                           "where sin_acentos(ciudad) like sin_acentos(?) escape '\\' "
                           "order by ciudad"),
            {patron_contiene(filtro)}};
}

QString sql_fila_ciudad() {
    return QStringLiteral("select * from DatosClimatologicos where ciudad = ?");
}

QStringList listar_ciudades(const QString& cadena, const QString& filtro) {
    const ConsultaCiudades c = consulta_ciudades(filtro);
    QStringList r;
    for (const QSqlRecord& f : bd::filas(cadena, c.sql, c.valores)) r << f.value(0).toString();
    return r;
}

std::optional<Clima> buscar_ciudad(const QString& cadena, const QString& ciudad) {
    const auto f = bd::primera_fila(cadena, sql_fila_ciudad(), {ciudad});
    if (!f) return std::nullopt;
    Clima c;
    c.ciudad = f->value(QStringLiteral("ciudad")).toString();
    c.temp_invierno = numero(f->value(QStringLiteral("temp_invierno")));
    c.temp_verano = numero(f->value(QStringLiteral("temp_verano")));
    c.humedad = numero(f->value(QStringLiteral("humedad")));
    c.temp_aguared = numero(f->value(QStringLiteral("temp_aguared")));
    c.nivelmar = numero(f->value(QStringLiteral("nivelmar")));
    c.zona_climatica = f->value(QStringLiteral("zona_climatica")).toString();
    c.w = numero(f->value(QStringLiteral("w")));
    c.w_introducida = f->value(QStringLiteral("w_introducida")).toInt() != 0;
    return c;
}

bool existe_ciudad(const QString& cadena, const QString& ciudad) {
    return bd::existe(cadena, QStringLiteral("select 1 from DatosClimatologicos where ciudad = ?"),
                      {ciudad});
}

QString motivo_nombre_ciudad_no_valido(const QString& cadena, const QString& nombre) {
    if (nombre.trimmed().isEmpty()) return QStringLiteral("El nombre de la ciudad es obligatorio.");
    if (existe_ciudad(cadena, nombre)) return QStringLiteral("La ciudad elegida ya existe");
    return {};
}

namespace {

struct CampoNumerico {
    const char* nombre;
    Rango rango;
};

const CampoNumerico& campo_numerico(CampoClima c) {
    // What a place on Earth can hold; the base load goes well beyond the coldest
    // delivered city, whose dwelling needs about 40 W/m².
    static const CampoNumerico campos[] = {
        {"Temperatura de invierno", {-60, 40, "ºC"}},
        {"Temperatura de verano", {-30, 60, "ºC"}},
        {"Humedad", {0, 100, "%"}},
        {"Temperatura del agua de red", {0, 40, "ºC"}},
        {"Altura sobre el nivel del mar", {-500, 9000, "m"}},
        {"Carga base", {0, 200, "W/m²"}},
    };
    return campos[static_cast<int>(c)];
}

}  // namespace

QString motivo_campo_clima(CampoClima campo, const QString& texto) {
    if (texto.trimmed().isEmpty()) return {};
    const CampoNumerico& c = campo_numerico(campo);
    // Text that is no number lies in no range.
    const double x = leer_numero_es(texto).value_or(std::numeric_limits<double>::quiet_NaN());
    return fuera_de_rango(QString::fromUtf8(c.nombre), x, c.rango);
}

QString motivo_clima_no_valido(const CajasClima& cajas) {
    // An obligatory field that is empty or no number is named with what it takes.
    const std::pair<CampoClima, const QString&> obligatorios[] = {
        {CampoClima::temp_invierno, cajas.temp_invierno},
        {CampoClima::temp_verano, cajas.temp_verano},
        {CampoClima::humedad, cajas.humedad},
    };
    for (const auto& [campo, texto] : obligatorios) {
        const CampoNumerico& c = campo_numerico(campo);
        if (!leer_numero_es(texto))
            return motivo_valor(QString::fromUtf8(c.nombre), texto, c.rango);
    }
    if (!cajas.temp_aguared.trimmed().isEmpty() && !leer_numero_es(cajas.temp_aguared))
        return QStringLiteral(
            "La temperatura del agua de red debe ser un número o quedar en blanco.");
    if (!cajas.nivelmar.trimmed().isEmpty() && !leer_numero_es(cajas.nivelmar))
        return QStringLiteral(
            "La altura sobre el nivel del mar debe ser un número o quedar en blanco.");
    const std::pair<CampoClima, const QString&> campos[] = {
        {CampoClima::temp_invierno, cajas.temp_invierno},
        {CampoClima::temp_verano, cajas.temp_verano},
        {CampoClima::humedad, cajas.humedad},
        {CampoClima::temp_aguared, cajas.temp_aguared},
        {CampoClima::nivelmar, cajas.nivelmar},
    };
    for (const auto& [campo, texto] : campos)
        if (QString motivo = motivo_campo_clima(campo, texto); !motivo.isEmpty()) return motivo;
    return {};
}

QString motivo_w_no_valido(const QString& w) {
    return motivo_campo_clima(CampoClima::w, w);
}

namespace {

std::optional<double> w_de_zona(const CajasClima& cajas) {
    const auto calculada = w_carga_base(cajas.zona_climatica, leer_numero_es(cajas.temp_invierno));
    if (!calculada) return std::nullopt;
    return *calculada;
}

}  // namespace

std::optional<double> w_a_guardar(const CajasClima& cajas, const QString& w) {
    if (const auto x = leer_numero_es(w)) return x;
    return w_de_zona(cajas);
}

bool w_es_introducida(const CajasClima& cajas, const QString& w) {
    const auto x = leer_numero_es(w);
    return x && x != w_de_zona(cajas);
}

QString aviso_sin_carga_base(const QString& ciudad) {
    return QStringLiteral(
               "%1 no tiene zona climática ni carga base: el cálculo tabulado no podrá usar "
               "esta ciudad. Indique una de las dos para poder usarla.")
        .arg(ciudad);
}

QString anadir_ciudad(const QString& cadena, const QString& nombre, const CajasClima& cajas,
                      const QString& w) {
    QString motivo = motivo_nombre_ciudad_no_valido(cadena, nombre);
    if (motivo.isEmpty()) motivo = motivo_clima_no_valido(cajas);
    if (motivo.isEmpty()) motivo = motivo_w_no_valido(w);
    if (!motivo.isEmpty()) return motivo;
    bd::ejecutar(cadena,
                 QStringLiteral("insert into DatosClimatologicos (ciudad, temp_invierno, "
                                "temp_verano, humedad, temp_aguared, nivelmar, zona_climatica, w, "
                                "w_introducida) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {nombre, *leer_numero_es(cajas.temp_invierno), *leer_numero_es(cajas.temp_verano),
                  *leer_numero_es(cajas.humedad), opcional(leer_numero_es(cajas.temp_aguared)),
                  opcional(leer_numero_es(cajas.nivelmar)), texto_o_nada(cajas.zona_climatica),
                  opcional(w_a_guardar(cajas, w)), w_es_introducida(cajas, w) ? 1 : 0});
    return {};
}

QString modificar_ciudad(const QString& cadena, const QString& ciudad, const CajasClima& cajas,
                         const std::optional<QString>& w, const bd::FilaLeida& leida) {
    QString motivo = motivo_clima_no_valido(cajas);
    if (motivo.isEmpty() && w) motivo = motivo_w_no_valido(*w);
    if (!motivo.isEmpty()) return motivo;
    // Without a base load given, the stored one stays.
    const bool modificada = modificar_fila_catalogo(
        cadena, {QStringLiteral("DatosClimatologicos"), QStringLiteral("ciudad"), {}}, ciudad,
        QStringLiteral("temp_invierno = ?, temp_verano = ?, humedad = ?, temp_aguared = ?, "
                       "nivelmar = ?, zona_climatica = ?, w = case when ? then ? else w end, "
                       "w_introducida = case when ? then ? else w_introducida end"),
        {*leer_numero_es(cajas.temp_invierno), *leer_numero_es(cajas.temp_verano),
         *leer_numero_es(cajas.humedad), opcional(leer_numero_es(cajas.temp_aguared)),
         opcional(leer_numero_es(cajas.nivelmar)), texto_o_nada(cajas.zona_climatica),
         w.has_value() ? 1 : 0, w ? opcional(w_a_guardar(cajas, *w)) : QVariant(),
         w.has_value() ? 1 : 0, w && w_es_introducida(cajas, *w) ? 1 : 0},
        {QStringLiteral("temp_invierno"), QStringLiteral("temp_verano"), QStringLiteral("humedad"),
         QStringLiteral("temp_aguared"), QStringLiteral("nivelmar"),
         QStringLiteral("zona_climatica"), QStringLiteral("w"), QStringLiteral("w_introducida")},
        leida);
    if (!modificada)
        return QStringLiteral("La ciudad %1 ya no está en la base de datos climáticos.")
            .arg(ciudad);
    return {};
}

void eliminar_ciudad(const QString& cadena, const QString& ciudad) {
    bd::ejecutar(cadena, QStringLiteral("delete from DatosClimatologicos where ciudad = ?"),
                 {ciudad});
}

}  // namespace calvidro
