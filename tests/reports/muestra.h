#pragma once
// A grouped layout of our own for the tests: rooms by floor, sums per floor, a page
// break after every floor, page number in the page footer, grand totals at the end.

#include <memory>
#include <vector>

#include "reports/datos_informe.h"
#include "reports/informe.h"

namespace calvidro::informes::prueba {

// Rooms on floors 0, 1 and 2 (floor 1 stored first, to show the grouping keeps the
// order in which floors first appear).
std::vector<Fila> locales_muestra();

std::unique_ptr<Informe> informe_por_plantas();

// Groups by planta with the sums and counts the group footer and report footer print.
DatosInforme datos_por_plantas(const std::vector<Fila>& locales);

// Page geometry of informe_por_plantas.
constexpr int alto_pie_pagina = 450;
constexpr int alto_detalle = 285;

}  // namespace calvidro::informes::prueba
