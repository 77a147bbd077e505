#pragma once
// The take-off of a designed project into the lines of a new budget. The radiant-floor
// rules plan their lines from the project row and what the design steps handed over; the
// one writer (escritor_lineas.h) then numbers and prices them. The deletion of the old
// lines and every line written are one transaction: a failure keeps the old budget.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "budget/escritor_lineas.h"

namespace calvidro {

struct EstadoAplicacion;

// What the design steps and the two dialogs before the take-off handed over.
struct DatosMedicion {
    int32_t n_rollos = 0;
    int32_t longitud_rollo = 0;         // m
    double superficie_calefactada = 0;  // m²
    int32_t cantidad_grapas = 0;
    int32_t cantidad_superficie_25 = 0;  // m²
    QString tipo_colector;               // "ACERO" or "PLASTICO"
    int16_t tipo_regulacion = 0;
    bool con_separador = false;
    bool con_grupo_frio_calor = false;
    bool con_bomba_25_80 = false;
    bool con_bomba_25_100 = false;
};
DatosMedicion datos_medicion(const EstadoAplicacion& e);

// The project row as the rules read it; Null fields stay Null and match nothing.
struct ProyectoMedicion {
    QString tipo;         // tipoproyecto
    QVariant tipo_placa;  // the board
    QVariant tipo_tubo;   // tipo_tubo_proy, the pipe stored with the project
    QVariant tipo_rollo;  // tipo_rollo_tubo, m
    QVariant evoh;        // 1 with the oxygen barrier, 0 without (PE-Xc)
    // The tariff's article of a board the take-off does not list, found by the board's
    // exact name; empty when the tariff has none.
    QString ref_placa_tarifa;
};
// The reference of the tariff article named exactly as the board, the lowest when several
// are; empty when none is or the board is one the take-off lists. Throws bd::ErrorBd.
QString referencia_placa_en_tarifa(const QString& cadena_materiales, const QVariant& placa);
// Nothing when the project has no row. Throws bd::ErrorBd.
std::optional<ProyectoMedicion> leer_proyecto_medicion(const QString& cadena,
                                                       const QString& num_proyecto);

// Both floor systems fill the same summary tables, so a take-off prices only from a
// summary of the project's own system: the Spanish refusal when the one that stands in
// this run is of the other ("PSR" against a thin summary, "PVQ" against a radiant-floor
// one); empty otherwise, no summary at all included. Throws bd::ErrorBd.
QString aviso_resumen_de_otro_sistema(const QString& cadena, const QString& num_proyecto,
                                      const QString& tipo);

// One row of Temporal_Colectores as the take-off reads it: the outlets (Null rows are
// left out of every rule, as the counts and sums leave them) and whether the collector
// number is set (the box counts count it).
struct Colector {
    std::optional<int64_t> n_salidas;
    bool con_ncol = true;
};
// The rows in the order the circuit summary wrote them. Throws bd::ErrorBd.
std::vector<Colector> leer_colectores(const QString& cadena);

// The boxes the take-off shows, so that tests answer them. The base one is the dialog
// layer's.
class Avisos {
  public:
    virtual ~Avisos() = default;
    virtual void advertencia(const QString& texto, const QString& titulo) = 0;
    // Nothing when cancelled.
    virtual std::optional<QString> entrada(const QString& texto, const QString& titulo,
                                           const QString& valor_inicial) = 0;
};
Avisos& avisos_de_dialogos();

// A line a rule plans: an empty reference is a line with its quantity and no article,
// which carries the name of what it stands for (the pipe's) and the unit of its quantity.
// A line with a reference carries them too when it has its own name (the pipe): the line
// shows them while the catalogue lacks that article.
struct LineaPlan {
    QString referencia;
    double cantidad = 0;
    TotalLinea total = TotalLinea::redondeado;
    QString nombre = {};
    QString unidad = {};
};

// A quantity as a whole number of 32 bits; beyond them the take-off stops before writing
// (bd::ErrorBd naming what).
int32_t cantidad_32_bits(double x, const char* que);

// The pipe line, always planned (later lines rely on its position): the article of the
// stored pipe, roll length and (PE-Xc) barrier, or none; either way the pipe's name and
// its unit "M".
LineaPlan linea_tubo(const ProyectoMedicion& p, const DatosMedicion& d);
// The board line: the article of the take-off's board table, else the tariff's article
// found by the board's name, else a line without article carrying the board's name and
// "M²"; "Sin placa aislante" warns and plans nothing, and so does a project without board.
std::optional<LineaPlan> linea_placa(const ProyectoMedicion& p, const DatosMedicion& d,
                                     Avisos& avisos);
// The additive: 0.004 per m² rounded to whole units, halves to even on the x + 0.5 form.
int32_t cantidad_aditivo(double superficie_calefactada);
// Clips (smooth boards only), floor area and additive.
std::vector<LineaPlan> lineas_grapas_superficie_aditivo(const ProyectoMedicion& p,
                                                        const DatosMedicion& d);
// Every radiant-floor line in the take-off's order, the collectors, boxes, pipe-end
// fittings and accessories included; the collector warnings come at their place.
std::vector<LineaPlan> plan_suelo_radiante(const ProyectoMedicion& p, const DatosMedicion& d,
                                           const std::vector<Colector>& colectores, Avisos& avisos);
// Writes the planned lines at the writer's next positions.
void incluir_lineas(EscritorLineas& w, const std::vector<LineaPlan>& plan);

// The one warning of the lines a take-off leaves without price: the pipe or the board
// (`placa`, the project's) without article, by their names, and the references the
// catalogue lacks; empty when every line is priced.
QString aviso_sin_precio(const QStringList& sin_articulo, const QStringList& ausentes,
                         const QString& placa = {});

// The thin-system take-off: writes its lines through the writer (inside the transaction)
// and returns the position that follows them.
using MedicionVelquora = std::function<int32_t(EscritorLineas&)>;

struct ResultadoMedicion {
    bool calculado = false;  // false: nothing was deleted or written
    bool cancelado = false;  // a question of the take-off was cancelled
    int32_t id_presupuesto = 0;
    int32_t siguiente_pos = 0;
    QStringList ausentes;
};

// The radiant-floor take-off prices the quantities of this run's circuit summary: it writes
// only while that summary stands (resumen_generado), read in its own transaction, and is
// refused otherwise with bd::ErrorBd whose text names what changed since: the loads, the
// rooms whose circuits no longer follow them, the parts of the design another user changed
// ("tubo", "circuitos"...), or another user's summary.
QString aviso_resumen_que_no_vale(const QString& cadena, const QString& num_proyecto);
void comprobar_resumen_en_pie(const QString& cadena, const QString& num_proyecto);

// What the user is told when a question of the take-off was cancelled: nothing was
// calculated (the budget before stands, when there was one) and how to calculate it again.
QString aviso_calculo_cancelado(bool habia_presupuesto);

// The take-off of the project: "PSR" by the radiant-floor rules, "PVQ" by the thin-system
// take-off, any other type nothing; both then the regulation equipment, from the position
// that follows their lines; the radiant one, when this run made a summary of the project,
// only while that summary stands (comprobar_resumen_en_pie). Every question is asked before anything is written, and so is
// the one warning of the lines that stay without price (aviso_sin_precio). borrar_antiguo: the
// project's old lines go first, in the same transaction. The new id is the table's highest + 1 (1
// when empty), read after that deletion. The budget is then of the project's current design
// (presupuesto_hecho_del_diseno). A missing project row or type is told and nothing is done.
// Throws bd::ErrorBd, with everything rolled back.
ResultadoMedicion calcular_materiales_nuevos(const QString& cadena_datos,
                                             const QString& cadena_materiales,
                                             const QString& num_proyecto, const DatosMedicion& d,
                                             Avisos& avisos, bool borrar_antiguo,
                                             const MedicionVelquora& velquora = {});

}  // namespace calvidro
