#pragma once
// Take-off rules of the collectors and of what goes with them: steel or plastic collector
// lines, recessed boxes by size class, pipe-end fittings and the optional accessories.
// Plain functions over the collectors as read (medicion.h, leer_colectores); the
// thin-system take-off calls them too, with its own warning texts and box classes.

#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

#include "budget/medicion.h"

namespace calvidro {

// The lines of a collector rule and the outlets of every collector row, warned ones
// included, which the pipe-end fittings count.
struct LineasColectores {
    std::vector<LineaPlan> lineas;
    int32_t total_salidas = 0;
};

// Warning texts of a size without a collector article; %1 is the outlets.
extern const QString aviso_colector_acero;
extern const QString aviso_colector_plastico;
// The title of those warnings: "Advertencia".
extern const QString titulo_aviso_colector;

// Steel: one line per size of 2 to 14 outlets with its number of collectors (plain-product
// total), in ascending size, a floor of one outlet taking the collector of two; one warning
// per other size, at its place.
LineasColectores lineas_colectores_acero(const std::vector<Colector>& colectores, Avisos& avisos,
                                         const QString& aviso = aviso_colector_acero);
// Plastic, collector by collector as stored: body and outlet modules for 1 to 14 outlets,
// a warning for any other; then the count line of all rows, written even with 0.
LineasColectores lineas_colectores_plastico(const std::vector<Colector>& colectores, Avisos& avisos,
                                            const QString& aviso = aviso_colector_plastico);
// By collector type ("ACERO", "PLASTICO"); any other type: no line, no warning, 0 outlets.
LineasColectores lineas_colectores(const QString& tipo_colector,
                                   const std::vector<Colector>& colectores, Avisos& avisos);

// A box size class: the outlets it takes, its box, and an article that goes with every
// box of the class (empty when none).
struct ClaseCaja {
    std::vector<int32_t> salidas;
    QString caja;
    QString articulo_extra;
};
// Classes in the order their lines are written.
using JuegoCajas = std::vector<ClaseCaja>;
// The radiant floor's sets: steel and plastic share one, any other type the fallback.
const JuegoCajas& cajas_tipo_elegido();
const JuegoCajas& cajas_sin_tipo();
const JuegoCajas& juego_cajas(const QString& tipo_colector);
// One line per class holding collectors (rows with a collector number), with their count
// and the plain-product total; the class's extra article right after its box.
std::vector<LineaPlan> lineas_cajas(const std::vector<Colector>& colectores,
                                    const JuegoCajas& juego);

// Two pipe ends per outlet, rounded up to whole tens.
int64_t extremos_en_decenas(int64_t extremos);
// The pipe-end fittings (tens) and the second per-end article (unrounded) of the pipe,
// both always written.
std::vector<LineaPlan> lineas_terminales(int32_t total_salidas, const QVariant& tubo);

// The accessories ticked in the regulation dialog, in their order (the group as two
// articles), each once.
std::vector<LineaPlan> lineas_accesorios(const DatosMedicion& d);

}  // namespace calvidro
