#pragma once
// Outdoor design data by city (table DatosClimatologicos). Names compare without regard
// to letter case, accented capitals included, through the column's collation.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "data/bd.h"

namespace calvidro {

struct Clima {
    QString ciudad;
    std::optional<double> temp_invierno;  // °C
    std::optional<double> temp_verano;    // °C
    std::optional<double> humedad;        // %
    std::optional<double> temp_aguared;   // °C
    std::optional<double> nivelmar;       // m
    QString zona_climatica;
    std::optional<double> w;  // W/m², base load of the tabulated method (carga_base.h)
    bool w_introducida = false;  // w typed by the user, not the one of the zone
};

// The climate values as typed in the editor's boxes (decimal comma or point).
struct CajasClima {
    QString temp_invierno;
    QString temp_verano;
    QString humedad;
    QString temp_aguared;
    QString nivelmar;
    QString zona_climatica;
};

// The query of the city names in alphabetical order; a non-empty filter keeps the names
// that contain it anywhere, without regard to letter case or accents ("avila" finds
// "Ávila"), taken as typed (no wildcards).
struct ConsultaCiudades {
    QString sql;
    QVariantList valores;
};
ConsultaCiudades consulta_ciudades(const QString& filtro = {});
// The query of one city's row; its one value is the name.
QString sql_fila_ciudad();

QStringList listar_ciudades(const QString& cadena, const QString& filtro = {});
std::optional<Clima> buscar_ciudad(const QString& cadena, const QString& ciudad);
bool existe_ciudad(const QString& cadena, const QString& ciudad);

// Why a new city cannot take this name, or an empty text when it can.
QString motivo_nombre_ciudad_no_valido(const QString& cadena, const QString& nombre);
// Why the typed values cannot be stored, or an empty text when they can: winter, summer
// and humidity are required numbers; water temperature and altitude a number or nothing;
// every number within what a place can hold (the message names the field).
QString motivo_clima_no_valido(const CajasClima& cajas);

// Why a typed base load (W/m², the tabulated method's) cannot be stored, or an empty text
// when it can: a number within what a dwelling needs, or nothing.
QString motivo_w_no_valido(const QString& w);
// The base load a city stores: the one typed or, with none typed, the one of its winter
// zone and temperature (carga_base.h); nothing without a zone.
std::optional<double> w_a_guardar(const CajasClima& cajas, const QString& w);
// Whether that base load is the user's own: one typed that differs from the zone's.
bool w_es_introducida(const CajasClima& cajas, const QString& w);
// Said when a city is stored without a base load: the tabulated method cannot use it.
QString aviso_sin_carga_base(const QString& ciudad);

// The number boxes of the climate editor, each checked as the user leaves it.
enum class CampoClima { temp_invierno, temp_verano, humedad, temp_aguared, nivelmar, w };
// The range message naming the field for a text that is no number or lies out of the
// field's range; empty for an accepted number or an empty box (a required one is asked
// for when the city is stored).
QString motivo_campo_clima(CampoClima campo, const QString& texto);

// Each returns the refusal message, or an empty text once the row is written. A failing
// database throws bd::ErrorBd and writes nothing. A new city takes the base load typed in
// `w`, or the one of its zone; a change leaves the stored one alone unless `w` is given.
// The base load is marked as typed when w_es_introducida says so.
QString anadir_ciudad(const QString& cadena, const QString& nombre, const CajasClima& cajas,
                      const QString& w = {});
// With `leida` (the row as the window read it), a change is refused with
// bd::ErrorConcurrencia when another user changed the city's values since.
QString modificar_ciudad(const QString& cadena, const QString& ciudad, const CajasClima& cajas,
                         const std::optional<QString>& w = std::nullopt,
                         const bd::FilaLeida& leida = {});
// Projects keep their own copy of the name: deleting a city changes none of them.
void eliminar_ciudad(const QString& cadena, const QString& ciudad);

}  // namespace calvidro
