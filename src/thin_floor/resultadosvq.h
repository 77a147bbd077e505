#pragma once
// The thin-system results: a room recalculated from the circuits and collector typed in the
// results grid, and leaving the results for the final step (floors, pipe rolls of 120 m,
// board packs, the collector table and the summary mark). Every function that touches the
// database throws bd::ErrorBd.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "summary/rollos.h"
#include "thin_floor/reglas_vq.h"

namespace calvidro {

// What a user may type in the two editable columns.
inline constexpr int32_t max_circuitos_vq = 999;
inline constexpr int32_t max_colector_vq = 999;
inline constexpr int32_t longitud_rollo_vq = 120;    // m

// A typed count or collector as a whole number within its range; nothing otherwise.
std::optional<int32_t> leer_circuitos_vq(const QString& texto);
std::optional<int32_t> leer_colector_vq(const QString& texto);
// The refusal of a typed text, naming the column and its range.
QString mensaje_circuitos_vq();
QString mensaje_colector_vq();

// The pressure-drop advice for a circuit of dp mbar; empty at the limit or below.
QString aviso_perdida_carga_vq(long long dp_mbar);

// The supply temperature the project stores, in whole degrees; nothing when it stores none
// or no project has that number.
std::optional<int16_t> impulsion_guardada_vq(const QString& cadena, const QString& num_proyecto);

// What differs between this user's working rows and the project's thin design as stored
// now, each line naming it: the supply temperature, each room whose count, pitch or
// collector differs, or that was added or deleted, and each room whose own values differ
// from those the rows read (cambios_locales_vq). Throws bd::ErrorBd.
QStringList cambios_diseno_vq(const QString& cadena, const QString& num_proyecto);

// Why the working rows are not of the project's thin design as stored now (another user
// changed it since they were made, or this run made none), naming what changed; empty
// when they are. Throws bd::ErrorBd.
QString diseno_vq_cambiado(const QString& cadena, const QString& num_proyecto);

// The working rows shown anew from the project's thin design as stored, with the rooms'
// loads as stored, at the supply temperature it stores (t while none). Throws bd::ErrorBd.
struct DisenoGuardadoVq {
    int temp_impulsion = 0;  // the temperature they were made at
    QString aviso;           // what the stored design leaves short (aviso_diseno_vq)
    // `texto` followed by the warning, when there is one.
    QString con_aviso(const QString& texto) const;
};
DisenoGuardadoVq mostrar_diseno_guardado_vq(const QString& cadena, const QString& num_proyecto,
                                            int t);

// The room's new values, or why nothing was written.
struct RecalculoVq {
    CircuitosVq circuitos;
    int temp_impulsion = 0;  // the supply temperature it was recalculated at
    QString rechazo;         // non-empty: nothing written
    // Refused because another user changed the design: the working rows show the stored
    // one now, at temp_impulsion.
    bool diseno_guardado = false;
};

// Recalculates the room with n circuits on collector c at the supply temperature the
// project stores, t while it stores none (the flow to one decimal in the pressure drop),
// and writes its row of Temporal_DatosSR_Local as the design step would, Locales.ncol_vq
// and ctos_vq, and clears the project's summary mark, in one transaction. n = 0 annuls the
// room. A count for a room outside every class is refused; so is any count while the
// working rows are not of the design stored now (the rows then show the stored one).
RecalculoVq recalcular_local_vq(const QString& cadena, const QString& num_proyecto,
                                int32_t id_local, int32_t colector, int32_t circuitos, int t);

// Every circuit of the working table (each room's length once per circuit), floor then
// room; annulled rooms add none.
std::vector<CircuitoRollo> circuitos_vq_para_rollos(const QString& cadena);

// Packs of 10 boards of 0.785 m² for the area plus 7 %.
int32_t paquetes_placa_vq(double superficie_m2);

struct TuboPlacaVq {
    int32_t n_rollos = 0;
    int32_t paquetes_placa = 0;
    double superficie_locales_m2 = 0;
    QString aviso;  // the rooms whose circuits took a roll of their own; empty when none
    // Non-empty: nothing made, because the working rows were not of the design stored now;
    // they show the stored one now, at temp_impulsion.
    QString rechazo;
    int temp_impulsion = 0;
};

// Refills MetrosCircuitos with the circuits (id and metros) and gives the rolls, the packs
// and the area of the project's rooms.
TuboPlacaVq calculo_tubo_placa_vq(const QString& cadena, const QString& num_proyecto);

// Leaving the results: the floors table, the rolls and packs, the collector table and the
// project's summary mark with the thin design they were made from (this run's quantities
// belong to it), in one transaction, only while the working rows are of the design stored
// now. A failure leaves tables, mark and state as they were.
TuboPlacaVq completar_resultados_vq(const QString& cadena, const QString& num_proyecto,
                                    const QString& referencia);

}  // namespace calvidro
