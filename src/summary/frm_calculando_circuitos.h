#pragma once
// "Resultados del proyecto": the reports of a radiant-floor project and the way on to its
// budget.

#include "recorrido/paso_asistente.h"
#include "summary/resumen_circuitos.h"

class QLabel;
class QToolButton;

namespace calvidro {

class frm_calculando_circuitos : public PasoAsistente {
    Q_OBJECT
  public:
    explicit frm_calculando_circuitos(QWidget* parent = nullptr);

    bool cargar();

    // "Resumen de circuitos": builds the summary and the rolls and shows the summary.
    // False when it stopped (the user told).
    bool resumen();
    // The summary made and marked, without its report; false when refused (told).
    bool generar_resumen();
    // No room's loads out of date; otherwise the user is told which and what changed.
    bool cargas_al_dia();
    // Neither the loads nor any room's circuits out of date; otherwise the user is told.
    bool circuitos_al_dia();
    void rollos();
    void presupuesto();
    void memoria();
    void cargas_ampliado();
    void atras();
    // The project still stored under its number, with the rooms another user deleted taken
    // out of the loads (the user told which). A project gone is told with the way on, and
    // the project's steps close.
    bool proyecto_al_dia();

    QToolButton* cmd_memoria;
    QLabel* Label1;
    QToolButton* cmd_vercargasampliado;
    QToolButton* cmd_vercargasresumen;
    QLabel* Label2;
    QToolButton* cmd_resumen;
    QToolButton* cmd_rollos;
    QToolButton* cmd_atras;
    QToolButton* cmd_presupuesto;

    bool sale_desde_x = true;

  private:
    // Whether the summary of this run stands for the design as stored; otherwise the user
    // is told why the report waits for it.
    bool resumen_al_dia();

    // The project as the last summary made here read it: the reports' headings.
    ProyectoResumen resumido_;
};

frm_calculando_circuitos* frm_calculando_circuitos_abierta();

}  // namespace calvidro
