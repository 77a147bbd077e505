#pragma once
// What the design of a room's circuits was made from: the room and project as stored when
// it was designed, stamped on every circuit (DatosSR_Local.de_*), and the rooms whose
// circuits no longer follow them.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace calvidro {

// A room whose circuits were designed from an earlier state of their inputs.
struct LocalDesfasado {
    long long id_local = 0;
    int planta = 0;
    int local = 0;
    QString denominacion;
};

// A room as stored, as the design of its circuits reads it and their stamp records it:
// each value as the row holds it (empty ones empty).
struct EntradasLocal {
    QString num_proyecto;
    int planta = 0;
    int local = 0;
    QString denominacion;
    QVariant superficie;
    QVariant sup_muebles;
    QVariant pavimento;
    QVariant r_pavimento;
    QVariant tipo_local;
    QVariant temp_interior;
    bool bano = false;            // its mark, or its type when the mark is empty
    bool cargas = false;          // it has extended loads ...
    QVariant pavimento_cargas;    // ... with this covering,
    QVariant r_pavimento_cargas;  // its R
    QVariant temp_suelo;          // and the ground below
    bool ampliado = false;        // the project's loads are the extended ones
    QVariant situacion;           // the project's city
    QVariant w_total;             // the room's heat load now (see locales_desfasados)
    QVariant d_a_colector;        // the room's distance to its collector, as typed
    // What a redesign reads besides the room, and compares before it writes over them:
    QVariant temp_impulsion;  // the project's supply temperature, as stored
    QString circuitos;        // the room's circuits (firma_circuitos_local)
};

// What the room's circuits are, value by value in circuit order (their keys left out: the
// same circuits written again under new keys are the same), in one text. Throws bd::ErrorBd.
QString firma_circuitos_local(const QString& cadena, long long id_local);

// The room as stored now; nothing when it is not. Throws bd::ErrorBd.
std::optional<EntradasLocal> leer_entradas_local(const QString& cadena, long long id_local);

// What the design of a room's circuits used.
struct DisenadoCon {
    QString tubo;
    QString placa;
    double temp_impulsion_c = 0;
    double w_total_w = 0;  // the room's heat load
    // The room and project as the design read them; without it, as stored when stamped.
    std::optional<EntradasLocal> local;
};

// Stamps every circuit of the room with the inputs it was designed from: the room's
// surface, furnished area, covering and R, type, temperature and bathroom mark, its
// extended loads' covering and ground, the project's city, the room's distance as typed
// (the one each circuit runs at for a room that has none), and what `d` says; with
// `d.local`, the room exactly as the design read it. Only the
// writer of a room's circuits calls it, in its transaction. Throws bd::ErrorBd.
void sellar_circuitos_local(const QString& cadena, long long id_local, const DisenadoCon& d);

// The room's heat load as a load computation left it: the current load circuits are
// compared with. Throws bd::ErrorBd.
void guardar_carga_local(const QString& cadena, long long id_local, const QVariant& w);

// The rooms of the project whose circuits are out of date, by floor and room: those with
// an input that differs now from the one their circuits were designed from, compared on
// what the design reads (the room's floor, whose collector the circuits are on, its
// surfaces, R of its covering, temperature, bathroom mark and whether it is a perimeter
// zone, the whole metres of its distance, its extended loads' R and ground, its heat load,
// the project's pipe, board, city or supply temperature), and those an earlier build marked. Throws bd::ErrorBd.
std::vector<LocalDesfasado> locales_desfasados(const QString& cadena, const QString& num_proyecto);
// The same for one room, and whether the project has any. Throws bd::ErrorBd.
bool local_desfasado(const QString& cadena, long long id_local);
bool hay_locales_desfasados(const QString& cadena, const QString& num_proyecto);

// What differs between the room's stamped circuits and the room as stored now, named as
// the user sees it ("distancia al colector", "placa"); empty when nothing does or the
// room has no stamped circuits. Throws bd::ErrorBd.
QStringList entradas_desfasadas(const QString& cadena, long long id_local);

// The project's rooms that meet `condicion` (SQL over the room l), by floor and room: the
// rooms a message names. Throws bd::ErrorBd.
std::vector<LocalDesfasado> locales_donde(const QString& cadena, const QString& num_proyecto,
                                          const QString& condicion);

// "P0 L1 Salón, P0 L2 Dormitorio", for the messages that name out-of-date rooms.
QString nombrar_locales(const std::vector<LocalDesfasado>& locales);

// A room whose circuits are out of date and what changed since they were designed, named
// as the user sees it (none for circuits an earlier build marked).
struct LocalCambiado {
    LocalDesfasado local;
    QStringList cambios;
};
// "P0 L1 Salón (superficie, tipo), P1 L1 Dormitorio (tubo)".
QString nombrar_locales_cambiados(const std::vector<LocalCambiado>& locales);

// The project's rooms whose circuits are out of date, by floor and room, each with what
// changed since they were designed. Throws bd::ErrorBd.
std::vector<LocalCambiado> leer_locales_cambiados(const QString& cadena,
                                                  const QString& num_proyecto);

}  // namespace calvidro
