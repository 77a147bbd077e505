#pragma once
// The reference hydraulic schematics: a flow-temperature control and a room-temperature
// control make a combination numbered 0 to 27 (the regulation type), and the combination
// with the optional hydraulic separator gives the code of its schematic, one PDF file per
// code in the esquemas folder beside the program.

#include <QString>
#include <cstdint>
#include <optional>

namespace calvidro {

enum class ControlImpulsion { w240, gimc, gipf, qrx, tervalia, sinimp };
enum class ControlAmbiente { sn, fdhc, tto, fd_col, sinamb };

// The number of the combination; nothing for the two that Tervalia cannot take (the
// 230 V wired thermostats).
std::optional<int16_t> tipo_regulacion_de(ControlImpulsion impulsion, ControlAmbiente ambiente);

// The schematic's code: the type in digits, "S" in front with the separator, and "0" (no
// schematic) without thermostats except with Tervalia.
QString codigo_esquema(int16_t tipo, bool con_separador, ControlAmbiente ambiente,
                       ControlImpulsion impulsion);

// What choosing a flow control does to the rest of the window: the room control goes
// back to the wireless system and the separator is cleared; then these.
enum class EtiquetasRefrescamiento { ocultas, mostradas, sin_cambio };
struct EfectosImpulsion {
    bool cableados_230 = true;  // the two 230 V wired options enabled
    bool separador = true;      // the separator box enabled
    EtiquetasRefrescamiento etiquetas = EtiquetasRefrescamiento::sin_cambio;
};
EfectosImpulsion efectos_impulsion(ControlImpulsion impulsion);

// The file of a schematic code in the program's folder, or empty when the code names no
// schematic ("0" or empty) or the folder holds no such file.
QString archivo_esquema(const QString& carpeta_programa, const QString& codigo);

}  // namespace calvidro
