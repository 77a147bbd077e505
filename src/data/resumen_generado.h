#pragma once
// Whether the circuit summary of a project has been generated, and from which design: the
// mark stored in the project's row (DatosProyecto.resumen_generado, cleared by the
// database itself whenever a circuit of the project changes or another roll length is
// stored) with what that summary was made from (resumen_huella, cleared with it), together
// with the quantities the summary left in the application state for that same project in
// this run of the program. Either alone is not enough: a mark from an earlier run has no
// quantities behind it, and quantities of a project whose circuits changed, or of another
// summary than the one marked, are stale. The two floor systems fill the same summary
// tables, so a project has one summary at a time, of one of them.

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace calvidro {

struct EstadoAplicacion;

// The design a summary was generated from, as stored in the mark (0: none).
enum class DisenoResumido {
    suelo_radiante = 1,  // the radiant floor's circuits
    velquora = 2,        // the thin system's design
};

// What a circuit summary's quantities and rolls are made from, as stored now: the
// project's pipe, board, supply temperature and roll length and every circuit of its
// design. Two reads give the same value while none of those changed. Throws bd::ErrorBd.
QByteArray huella_diseno(const QString& cadena, const QString& num_proyecto);

// A completed summary of the project's design: stores the mark with what it was made from,
// `huella` (the circuits' summary; empty: read now), and notes that the state's summary
// quantities belong to it. Throws bd::ErrorBd.
void marcar_resumen_generado(const QString& cadena, const QString& num_proyecto,
                             DisenoResumido diseno, const QByteArray& huella = {});

// The summary of the project no longer stands. Throws bd::ErrorBd.
void borrar_resumen_generado(const QString& cadena, const QString& num_proyecto);

// The design whose summary stands for the project: both the stored mark and this run's
// quantities of that same summary, no room's loads out of date; for the circuits' summary
// no room out of date and the design as stored the one the marked summary was made from (a
// change put back leaves it standing; another user's redesign does not, nor a summary
// another user made since, which this run's quantities are not of; a mark of an earlier
// build, stored without what it was made from, is compared with this run's summary); for
// the thin one a thin design that still matches the project. Nothing for an empty number.
// Throws bd::ErrorBd.
std::optional<DisenoResumido> resumen_generado(const QString& cadena, const QString& num_proyecto);
// True when this run made the project's summary but the marked summary is not of the
// design stored now (another user changed or redesigned it, or the summary was of the thin
// system), or is another than this run's. Throws bd::ErrorBd.
bool resumen_de_otro_diseno(const QString& cadena, const QString& num_proyecto);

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
};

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
// (the one each circuit runs at for a room that has none), and what `d` says. Only the
// writer of a room's circuits calls it, in its transaction. Throws bd::ErrorBd.
void sellar_circuitos_local(const QString& cadena, long long id_local, const DisenadoCon& d);

// The room's heat load as a load computation left it: the current load circuits are
// compared with. Throws bd::ErrorBd.
void guardar_carga_local(const QString& cadena, long long id_local, const QVariant& w);

// The rooms of the project whose circuits are out of date, by floor and room: those with
// an input that differs now from the one their circuits were designed from (the room, its
// distance, its extended loads' covering or ground, its heat load, the project's pipe,
// board, city or supply temperature), and those an earlier build marked. Throws bd::ErrorBd.
std::vector<LocalDesfasado> locales_desfasados(const QString& cadena, const QString& num_proyecto);
// The same for one room, and whether the project has any. Throws bd::ErrorBd.
bool local_desfasado(const QString& cadena, long long id_local);
bool hay_locales_desfasados(const QString& cadena, const QString& num_proyecto);

// "P0 L1 Salón, P0 L2 Dormitorio", for the messages that name out-of-date rooms.
QString nombrar_locales(const std::vector<LocalDesfasado>& locales);

// Stamps a room of a thin-system design with what the design read: the room as stored,
// the heat load and the supply temperature it used. Only the writers of the thin design
// call it, in their transaction. Throws bd::ErrorBd.
void sellar_local_vq(const QString& cadena, long long id_local, const QVariant& w_total,
                     const QVariant& temp_impulsion);
// The whole thin design of the project has just been written: it covers its rooms as they
// are now. Throws bd::ErrorBd.
void sellar_diseno_vq(const QString& cadena, const QString& num_proyecto);
// Whether the project no longer matches its thin design: a room added or deleted since, or
// one whose inputs (its data, its heat load as stored, the project's supply temperature, its
// collector and count) differ from those it was designed from. A design of an earlier
// build, stamped with nothing, stands. Throws bd::ErrorBd.
bool diseno_vq_desfasado(const QString& cadena, const QString& num_proyecto);

// True when the design changed after the project's budget was made (the summary mark
// dropped since), a room's loads are out of date now, or the design no longer matches the
// project: a room's circuits out of date, or for a thin project its design. Throws
// bd::ErrorBd.
bool presupuesto_de_diseno_anterior(const QString& cadena, const QString& num_proyecto);
// The budget has just been made from the project's current summary. Throws bd::ErrorBd.
void presupuesto_hecho_del_diseno(const QString& cadena, const QString& num_proyecto);

// What the design steps handed on to the budget (summary quantities, Velquora board packs,
// the plumbing flag): forgotten whenever the project is left or another taken over, so
// no later project is asked to recompute from another's state.
void olvidar_valores_de_diseno(EstadoAplicacion& e);

// The open project renumbered: what this run's summary of it was made from follows it.
void resumen_renumerado(const QString& cadena, const QString& de, const QString& a);

}  // namespace calvidro
