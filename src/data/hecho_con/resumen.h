#pragma once
// Whether the circuit summary of a project has been generated, and from which design: the
// mark stored in the project's row (DatosProyecto.resumen_generado) with what that summary
// was made from (resumen_huella, the design's fingerprint: the summary stands while the
// design stored is that one; the database drops only a mark stored without it, or the thin
// one, whenever a circuit of the project changes or another roll length is stored), together
// with the quantities the summary left in the application state for that same project in
// this run of the program. Either alone is not enough: a mark from an earlier run has no
// quantities behind it, and quantities of a project whose circuits changed, or of another
// summary than the one marked, are stale. The two floor systems fill the same summary
// tables, so a project has one summary at a time, of one of them.

#include <QByteArray>
#include <QString>
#include <QStringList>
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

// A room of the project as the circuit summary reads it, as stored: its floor, its heated
// area, whether it is a bathroom (its mark, or its type's when empty), its load as the
// last load computation stored it and the floors a load method divides it by.
struct LocalResumido {
    long long id_local = 0;
    QVariant planta;
    double superficie_m2 = 0;
    bool bano = false;
    std::optional<double> w_carga;       // W
    double sup_muebles_m2 = 0;           // furnished, no pipe
    std::optional<double> sup_suelo_m2;  // the floor of its extended loads' record
};
// The project's rooms, in id_local order. Throws bd::ErrorBd.
std::vector<LocalResumido> leer_locales_resumidos(const QString& cadena,
                                                  const QString& num_proyecto);

// What a circuit summary's quantities and rolls are made from, as stored now: the
// project's pipe, board, supply temperature and roll length, every circuit of its design
// by room and circuit number (its values, not its row key) and which rooms it has, on which
// floor and of what area (the rest of what leer_locales_resumidos reads is in the circuits'
// or the loads' stamps). Equal values iff none of those differs (a value put back, or the same circuits
// written again under new keys, compares equal); one pass in SQL, a digest for each of
// those parts. Empty when no project has that number. Throws bd::ErrorBd.
QByteArray huella_diseno(const QString& cadena, const QString& num_proyecto);
// Whether the design stored now is the one `huella` was taken of: one of this build by
// huella_diseno, one an earlier build stored (it read each circuit with its row key) by
// that same reading; nothing for a fingerprint of a form neither reads. Throws bd::ErrorBd.
std::optional<bool> es_el_diseno(const QString& cadena, const QString& num_proyecto,
                                 const QByteArray& huella);
// The parts of the design that differ between two fingerprints of huella_diseno, as the
// user names them ("tubo", "circuitos", "locales"...); empty when they are the same, or
// either is not one of this build.
QStringList partes_cambiadas(const QByteArray& antes, const QByteArray& ahora);
// True when only the rooms differ (which rooms, their floor or area): the circuits and the
// project's choices are as they were.
bool solo_locales_cambiados(const QByteArray& antes, const QByteArray& ahora);

// A completed summary of the project's design: stores the mark with what it was made from,
// `huella` (huella_diseno or huella_diseno_vq as the summary read it; empty: read now), and
// notes that the state's summary quantities belong to it. Throws bd::ErrorBd.
void marcar_resumen_generado(const QString& cadena, const QString& num_proyecto,
                             DisenoResumido diseno, const QByteArray& huella = {});

// The summary of the project no longer stands. Throws bd::ErrorBd.
void borrar_resumen_generado(const QString& cadena, const QString& num_proyecto);
// The thin design of the project has just been written (designed, or a room's count or
// collector typed): a thin summary's mark stays, for its fingerprint tells whether the
// design stored is still the one it summed up, so a change put back, by this user or
// another, leaves it standing; any other mark is dropped. A budget stored without a
// fingerprint is marked as made from an earlier design. Throws bd::ErrorBd.
void diseno_vq_escrito(const QString& cadena, const QString& num_proyecto);

// The design whose summary stands for the project: both the stored mark and this run's
// quantities of that same summary, no room's loads out of date; for the circuits' summary
// no room out of date and the design as stored the one the marked summary was made from (a
// change put back leaves it standing; another user's redesign does not, nor a summary
// another user made since, which this run's quantities are not of; a mark of an earlier
// build, stored without what it was made from, is compared with this run's summary); for
// the thin one the thin design as stored now the one this run's summary was made from
// (whoever marked one since: the quantities are this run's own), and still matching the
// project. Nothing for an empty number.
// Throws bd::ErrorBd.
std::optional<DisenoResumido> resumen_generado(const QString& cadena, const QString& num_proyecto);
// True when this run made the project's summary but the marked summary is not of the
// design `de` stored now (another user changed or redesigned it, or the summary was of the
// other floor system), or is another than this run's. Throws bd::ErrorBd.
bool resumen_de_otro_diseno(const QString& cadena, const QString& num_proyecto,
                            DisenoResumido de = DisenoResumido::suelo_radiante);

// Whether this run made a summary of the project (whichever the stored mark is now).
bool resumen_de_esta_ejecucion(const QString& cadena, const QString& num_proyecto);

// What the circuits' summary this run made of the project was made from (huella_diseno as
// read then): the design whatever is made from its quantities was made from. Empty when
// this run made none, or the thin system's.
QByteArray huella_del_resumen(const QString& cadena, const QString& num_proyecto);

// What the design steps handed on to the budget (summary quantities, Velquora board packs,
// the plumbing flag): forgotten whenever the project is left or another taken over, so
// no later project is asked to recompute from another's state.
void olvidar_valores_de_diseno(EstadoAplicacion& e);

// The open project renumbered: what this run's summary of it was made from follows it.
void resumen_renumerado(const QString& cadena, const QString& de, const QString& a);

}  // namespace calvidro
