#pragma once
// The extended heat-load report, for the steps after the loads: the wall-by-wall page of
// every room of Temporal under the project's data and totals.

namespace calvidro {

// Shows the report of the open project as the extended calculation left Temporal and
// the totals; the caller knows that calculation was made. Returns at once (the preview
// is not modal). A failing database is told to the user.
void ver_informe_cargas_ampliado();

}  // namespace calvidro
