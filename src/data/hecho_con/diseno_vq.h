#pragma once
// What a thin-system design was made from: each room's inputs as the design read them
// (Locales.vq_disenado_con) and how many rooms the design covered.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace calvidro {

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

// What the project's thin design is as stored now: its supply temperature, the rooms the
// design covered, and each room as a thin design reads and shows it (floor, number, name,
// area, furnished area, covering's R, pitch, distance, heat load as stored, collector,
// count and stamp), each as the design reads it (none as the value it takes for none).
// Equal values iff all of these are the same (a value put back compares equal). Empty when no project has that number. Throws bd::ErrorBd.
QByteArray huella_diseno_vq(const QString& cadena, const QString& num_proyecto);

// Which stored thin design this user's working rows of the project (the results grid, the
// summary tables) were made from, as huella_diseno_vq gave it then: noted by whoever fills
// them, compared before anything is made from them. Nothing when this run filled none.
// Noting them also keeps each room as they read it, for cambios_locales_vq.
void filas_vq_hechas_de(const QString& cadena, const QString& num_proyecto,
                        const QByteArray& huella);
std::optional<QByteArray> filas_vq_de(const QString& cadena, const QString& num_proyecto);
void olvidar_filas_vq();

// A room still stored whose values differ from those this user's working rows read.
struct LocalVqCambiado {
    QVariant planta;  // as stored now
    QVariant local;
    QVariant denominacion;
    // What differs, named as the user sees it ("superficie", "carga térmica").
    QStringList cambios;
};
// The rooms whose floor, number, name, area, furnished area, covering's R, distance or heat
// load differ now from when this run's working rows of the project were made, in floor
// and room order; none when this run made none. Throws bd::ErrorBd.
std::vector<LocalVqCambiado> cambios_locales_vq(const QString& cadena,
                                                const QString& num_proyecto);

}  // namespace calvidro
