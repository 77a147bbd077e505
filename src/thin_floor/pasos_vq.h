#pragma once
// The steps of the thin floor system, as the road opens them, and its technical report
// for the report-language chooser of the summary.

namespace calvidro {

void registrar_pasos_vq();

}  // namespace calvidro
