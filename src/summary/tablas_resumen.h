#pragma once
// The working tables of the circuit summary and their row writers, shared by the summary
// of the radiant floor and the thin-system design: Temporal_Plantas (the floors),
// Temporal_DatosSR_Local (the circuits, in the order they were added: column orden) and
// Temporal_Colectores (one row per floor and collector). Every function throws
// bd::ErrorBd when the database fails.

#include <QString>
#include <QVariant>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "data/bd.h"

namespace calvidro {

// Empties Temporal_Plantas and writes one row per floor of the project's stored rooms
// (id_local > 0), in ascending floor order, each with the project's number and reference.
// No room leaves the table empty. One transaction.
void rellenar_temporal_plantas(const QString& cadena, const QString& num_proyecto,
                               const QString& referencia);

// One row of Temporal_DatosSR_Local by column name; a null value is not written.
struct FilaResumenCircuito {
    QVariant num_proyecto, fecha, referencia, cliente, situacion, temp_invierno, observaciones;
    QVariant planta, local, denom, id_local, id_circuito, n_circuito, va;
    QVariant m2_circuito, dist_a_colector, n_colector, l_circuito;
    QVariant w_proy_circuito, caudal_proy_circuito, w_max_circuito, caudal_max_circuito;
    QVariant dp_circuito, w_rest, tsuperficie, litros;
    QVariant temp_impulsion, tipo_tubo, anular_unir, anulado, nada, cto_unido;
};

void vaciar_temporal_resumen_circuitos(const QString& cadena);
// Adds the row after every row already in the table (the next orden).
void anadir_fila_resumen_circuito(const QString& cadena, const FilaResumenCircuito& fila);

// Adds many rows in turn, each after the last: the next orden is read once and every set of
// columns is prepared once. Nothing else may write the table while it is in use.
class EscritorResumenCircuitos {
  public:
    explicit EscritorResumenCircuitos(const QString& cadena);
    void anadir(const FilaResumenCircuito& fila);

  private:
    QString cadena_;
    long long siguiente_orden_ = 1;
    std::map<std::uint64_t, std::unique_ptr<bd::Sentencia>> sentencias_;
    // The row's values where they are, kept from row to row so that its room is made once.
    std::vector<const QVariant*> valores_;
    QVariant orden_;
};

// The highest id_circuito of Temporal_DatosSR_Local; empty while no row has one.
QVariant busca_ultimo_id_circuito(const QString& cadena);

// One row of Temporal_Colectores; zona and the free column are left empty.
struct FilaColector {
    int n_salidas = 0;
    double m2 = 0;
    double caudal_lh = 0;
    QVariant planta;
    QVariant ncol;
};

// The collector sizes the catalogue holds: 1 to 14 outlets. The budget prices these (steel
// from 2 outlets) and only warns of any other; the summaries count the same collectors.
inline constexpr int64_t salidas_maximas_colector = 14;
bool colector_de_catalogo(int64_t n_salidas);
// The rows of Temporal_Colectores of a catalogue size.
int64_t contar_colectores_de_catalogo(const QString& cadena);

void vaciar_temporal_colectores(const QString& cadena);
void rellenar_tabla_temporal_colectores(const QString& cadena, const FilaColector& colector);
void rellenar_tabla_temporal_colectores(const QString& cadena,
                                        const std::vector<FilaColector>& colectores);

}  // namespace calvidro
