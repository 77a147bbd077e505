#pragma once
// "Resumen de circuitos": the summary tables and the pipe rolls built together, then the
// quantities the budget takes from them.

#include <QByteArray>
#include "data/estado.h"

#include "summary/cantidades_resumen.h"
#include "summary/resumen_circuitos.h"
#include "summary/rollos.h"

namespace calvidro {

struct ResultadoResumen {
    bool sin_circuitos = false;  // nothing to cut from the rolls: the summary stops
    Empaquetado rollos;
    CantidadesResumen cantidades;
    ProyectoResumen proyecto;  // the project as stored, as the summary read it
    QByteArray huella;         // what it was made from (huella_diseno)
};

// Builds the summary tables, packs the rolls of the open project as stored, in its stored
// roll length, and works out the quantities from its stored rooms, all in one transaction
// with the fingerprint of what they read. Throws bd::ErrorBd, the tables as they were.
ResultadoResumen generar_resumen_y_rollos(const EstadoAplicacion& e);

// Hands the quantities to the state (the roll count and the roll length included).
void poner_cantidades(EstadoAplicacion& e, const ResultadoResumen& r);

}  // namespace calvidro
