#pragma once
// Whether the circuit summary of a project has been generated, and from which design: the
// mark stored in the project's row (DatosProyecto.resumen_generado, cleared by the
// database itself whenever a circuit of the project changes or another roll length is
// stored) together with the quantities the summary left in the application state for that
// same project in this run of the program. Either alone is not enough: a mark from an
// earlier run has no quantities behind it, and quantities of a project whose circuits
// changed are stale. The two floor systems fill the same summary tables, so a project has
// one summary at a time, of one of them.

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

// A completed summary of the project's design: stores the mark and notes that the
// state's summary quantities belong to it. Throws bd::ErrorBd.
void marcar_resumen_generado(const QString& cadena, const QString& num_proyecto,
                             DisenoResumido diseno);

// The summary of the project no longer stands. Throws bd::ErrorBd.
void borrar_resumen_generado(const QString& cadena, const QString& num_proyecto);

// The design whose summary stands for the project: both the stored mark and this run's
// quantities, and for the circuits' summary no room out of date (a change put back leaves
// it standing). Nothing for an empty number. Throws bd::ErrorBd.
std::optional<DisenoResumido> resumen_generado(const QString& cadena, const QString& num_proyecto);

// A room whose circuits were designed from an earlier state of their inputs.
struct LocalDesfasado {
    long long id_local = 0;
    int planta = 0;
    int local = 0;
    QString denominacion;
};

// What the design of a room's circuits used beside the room and its project as stored.
struct DisenadoCon {
    QString tubo;
    QString placa;
    double temp_impulsion_c = 0;
    double w_total_w = 0;  // the room's heat load
};

// Stamps every circuit of the room with the inputs it was designed from: the room's
// surface, furnished area, covering and R, type, temperature and bathroom mark, its
// extended loads' covering and ground, the project's city as stored now, the room's
// distance as typed (the one each circuit runs at for a room that has none), and what `d`
// says. Only the writer of a room's circuits calls it, in
// its transaction. Throws bd::ErrorBd.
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

// True when the design changed after the project's budget was made (the summary mark
// dropped since), or a room's circuits are out of date now (not for a thin project, whose
// budget is not made from them). Throws bd::ErrorBd.
bool presupuesto_de_diseno_anterior(const QString& cadena, const QString& num_proyecto);
// The budget has just been made from the project's current summary. Throws bd::ErrorBd.
void presupuesto_hecho_del_diseno(const QString& cadena, const QString& num_proyecto);

// What the design steps handed on to the budget (summary quantities, Velquora board packs,
// the plumbing flag): forgotten whenever the project is left or another taken over, so
// no later project is asked to recompute from another's state.
void olvidar_valores_de_diseno(EstadoAplicacion& e);

}  // namespace calvidro
