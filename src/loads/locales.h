#pragma once
// The rooms of a project (table Locales): defaults by room type, the checks of the
// room editor, and storing and deleting a room. A room reaches the table only complete.

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace calvidro {

// A room as the editor holds it. Numbers that the user has not typed, or typed as
// something that is not a number, are empty.
struct Local {
    QString num_proyecto;
    long long id_local = 0;
    std::optional<long long> planta;
    std::optional<long long> local;
    QString denominacion;
    QString tipo_local;
    std::optional<double> temp_interior;  // °C
    std::optional<double> superficie;     // m²
    std::optional<double> altura;         // m
    std::optional<double> sup_muebles;    // m², furnished part without pipe
    QString pavimento;
    std::optional<double> r_pavimento;  // m²K/W
};

// The outcome of a box check: a refused value gives way to the box's previous one, which
// keeps the focus, after the message that names the field and what it takes.
struct Comprobacion {
    bool aceptado = false;
    QString mensaje;
};

// Bathrooms are the rooms of type "Baño", written exactly so.
bool es_bano(const QString& tipo_local);
QString wc_de_tipo(const QString& tipo_local);  // "1" or "0"

// Length and width are never typed: both are the square root of the area, 2 decimals.
double lado_de_superficie(double superficie_m2);
double calculo_volumen(double superficie_m2, double altura_m);  // m³, not rounded

// Box checks of the room editor. Numbers outside what a building holds, and text that is
// no number, are refused with a message that names the field and its range.
std::optional<double> superficie_aceptada(const QString& texto);  // above 0, up to the range
Comprobacion comprobar_superficie(const QString& texto);
Comprobacion comprobar_altura(const QString& texto);
Comprobacion comprobar_planta(const QString& texto);        // empty is let through
Comprobacion comprobar_numero_local(const QString& texto);  // a whole number
Comprobacion comprobar_sup_muebles(const QString& texto, std::optional<double> superficie_m2);
Comprobacion comprobar_temp_interior(const QString& texto);
Comprobacion comprobar_r_pavimento(const QString& texto);
Comprobacion comprobar_r_pavimento(double r_m2kw);

// The furnished area stays 0 <= furnished < area (0 is always allowed).
bool sup_muebles_correcta(double sup_muebles_m2, std::optional<double> superficie_m2);
// A smaller area left the furnished part too large: it has been set to 0, and the user is
// asked for the part that fits the new area.
QString mensaje_muebles_a_cero(double superficie_m2);

// Why the room's floor, number, area or height lie outside what a building holds (the
// message of the first such field), or an empty text.
QString motivo_fuera_de_rango(const Local& l);

// Completeness test: floor, room number, name, area above 0, height, and a furnished
// area that keeps the rule above. Type, temperature and covering are checked by their
// own boxes.
bool datos_correctos(const Local& l);
// The caption of the first box, in the window's order, that keeps the room from being
// complete: a column named in `no_validas` (its box holds no value of it) or a value the
// test above refuses. Empty when the room is complete.
QString campo_que_falta(const Local& l, const QStringList& no_validas = {});
// Its refusal names it: mensaje_faltan_campos (plataforma/numeros.h).

// Defaults that choosing a room type brings.
struct ValoresDeTipo {
    std::optional<double> temp_interior;  // °C, empty when the type is not in the catalogue
    QString pavimento;                    // the default covering of the type's group
    std::optional<double> r_pavimento;    // m²K/W, empty when the covering is not listed
    QString wc;
};
// Name of the default covering for a room type, from the defaults record.
QString pavimento_por_defecto(const QString& cadena, const QString& tipo_local);
// Resistance of a catalogue covering rounded to 3 decimals; empty when it is not listed.
std::optional<double> resistencia_pavimento(const QString& cadena, const QString& pavimento);
ValoresDeTipo valores_de_tipo(const QString& cadena, const QString& tipo_local);

// Room types and coverings for the editor's lists, in alphabetical order.
std::vector<QString> tipologias(const QString& cadena);
std::vector<QString> pavimentos(const QString& cadena);
// The same lists, and the rooms of one project (bound value: the project number) in
// the order they were created, as SQL texts for the data sources of a window.
QString sql_tipologias();
QString sql_pavimentos();
QString sql_locales_de_proyecto();

// A room from its column values read by name (a stored row, or one being edited).
// Floor and room numbers that are not whole numbers are left empty, like any value
// that is no number.
Local local_de_columnas(const std::function<QVariant(const QString&)>& columna);

// The id for a new room: one above every id used by a room, a room's extended-load
// inputs or a room's circuits, so a new room never inherits rows of a deleted one.
long long siguiente_id_local(const QString& cadena);

// A new room, not stored: it continues the numbering of the room shown (same floor, the
// next room number no room of the project holds on that floor; floor 0 and room 1 when
// nothing is shown), with area 0, height 2,5, no furnished area and the defaults of the
// given type.
Local nuevo_local(const QString& cadena, const QString& num_proyecto,
                  std::optional<long long> planta_mostrada, std::optional<long long> local_mostrado,
                  const QString& tipo_local);

// The number a room is offered on a floor it is moved to before any number was typed for
// it, or that a copy of a room takes on its floor: the one after the highest number of
// the project's rooms on that floor (numero_siguiente_de_planta), 1 on an empty floor.
long long numero_local_en_planta(const QString& cadena, const QString& num_proyecto,
                                 long long planta);

// The columns of a stored room as the editor read them, by name.
using ColumnasLeidas = std::function<QVariant(const QString&)>;

// Why the room cannot take its floor and number: another room of the project holds them
// (named in the message). A stored room (`leida`) keeps the floor and number it was stored
// with. Empty when it can.
QString motivo_numero_ocupado(const QString& cadena, const Local& l,
                              const ColumnasLeidas& leida = {});

// Stores the room with its derived columns and brings its extended-load inputs up to
// date, in one transaction. Returns the refusal message, or an empty text once stored.
// A room already stored is given with `leida`, and is updated only while the table still
// holds the columns the editor shows as they were read: when another program changed or
// deleted it meanwhile, bd::ErrorConcurrencia and nothing is written. Without `leida`
// the room is new, and an id another room has taken meanwhile is refused alike.
QString guardar_local(const QString& cadena, const Local& l, const ColumnasLeidas& leida = {});
// Deletes the room with its circuits and its extended-load inputs, together or not at
// all.
void eliminar_local(const QString& cadena, long long id_local);

std::optional<Local> leer_local(const QString& cadena, long long id_local);
std::vector<Local> locales_de_proyecto(const QString& cadena, const QString& num_proyecto);

// Rewrites the bathroom flag of every room of the project from its type.
void comprobar_wc(const QString& cadena, const QString& num_proyecto);
// True when every room of the project is a bathroom (also when it has no room).
bool todo_banos(const QString& cadena, const QString& num_proyecto);
// The checks over the stored rooms before the heat loads: areas, then bathroom flags
// rewritten and the all-bathrooms test. Returns the message to show, or an empty text.
QString motivo_locales_no_validos(const QString& cadena, const QString& num_proyecto);

}  // namespace calvidro
