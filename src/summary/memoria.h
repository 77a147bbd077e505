#pragma once
// The technical report of a radiant-floor project in Spanish, French and Portuguese:
// a cover, a page on what the project holds and a page of its technical conditions.
// Nothing in the layouts is bound to a field: the initialisation writes every project
// value into a label or a picture.

#include <QPixmap>
#include <QString>
#include <QVariant>
#include <optional>

#include "data/estado.h"
#include "reports/datos_informe.h"
#include "reports/informe.h"

namespace calvidro {

// The language of a report, as idioma_memoria_elegido keeps it.
enum class Idioma { espanol = 0, portugues = 1, frances = 2 };

// The maker as the layouts print it, from the build's configuration.
struct Fabricante {
    QString empresa;              // under the logo of the Spanish report
    QString empresa_exportacion;  // under the logo of the French and Portuguese reports
    QString division;
    QString direccion;
    QString telefono;
    QString fax;
    QString web;
    QString correo;
};

// The lowest and highest indoor design temperature of the project's rooms (°C); nothing
// when no room has one.
struct TemperaturasInteriores {
    std::optional<double> minima_c, maxima_c;
};

// What the initialisation takes from the open project.
struct DatosMemoria {
    QString num_proyecto;
    QString referencia;
    QString cliente;
    QString ciudad;
    QString fecha_proyecto;  // as stored, yyyy-MM-dd
    QString proyectista;
    QString tubo;  // DatosProyecto.tipo_tubo_proy, the catalogue name, compared exactly
    QString placa;
    QVariant temp_invierno;  // °C
    QVariant evoh;           // DatosProyecto.evoh: 0 without barrier; null not stored yet
    QPixmap logo;            // the installer's; empty: none
    TemperaturasInteriores temperaturas;
};

// The indoor design temperatures of the project's stored rooms, the ones their circuits
// were designed from.
TemperaturasInteriores leer_temperaturas_interiores(const QString& cadena,
                                                    const QString& num_proyecto);

// The indoor-temperature line: the one value when every room agrees, else the range.
// Empty without temperatures.
QString texto_temperaturas_interiores(Idioma idioma, const TemperaturasInteriores& t);

// What a pipe is made of. The pipe catalogue keeps no such field, so it is read from the
// name (K-DURA is the maker's PE-RT pipe).
enum class MaterialTubo { desconocido, pe_rt, pe_xc };
MaterialTubo material_tubo(const QString& tubo);

// The description of the project's pipe on the conditions page: a heading and a
// paragraph on its material and its oxygen barrier, in the report's language.
struct DescripcionTubo {
    QString titulo;
    QString parrafo;
    QString imagen;  // file of imagenes
};
DescripcionTubo descripcion_tubo(Idioma idioma, MaterialTubo material, bool con_barrera);

// The board's data sheet and the cover of its family, files of imagenes; nothing for a
// board without its own pictures (exact, case-sensitive names).
struct ImagenesPlaca {
    QString placa;
    QString portada;
};
std::optional<ImagenesPlaca> imagenes_de_placa(const QString& placa);

// The small pipe picture of the conditions page.
QString imagen_tubo(Idioma idioma, const QString& tubo);

// The pipe line and whether the anti-corrosion notice prints: a pipe without oxygen
// barrier (evoh 0) gets the notice; any other value, none included, and the K-DURA
// pipes always carry the barrier.
struct LineaTubo {
    QString texto;
    bool aviso_sin_evoh = false;
};
LineaTubo linea_tubo(const QString& tubo, const QVariant& evoh);

// "<city>. <temperature> ºC", the temperature in Spanish notation.
QString texto_temperatura_exterior(const QString& ciudad, const QVariant& temp_invierno);

// The layout of a language with its fixed texts and pictures; project labels empty.
informes::Informe informe_memoria(Idioma idioma, const Fabricante& fabricante);
// Fills the layout from the project.
void inicializar_memoria(informes::Informe& informe, Idioma idioma, const DatosMemoria& d);

// The open project's values; nothing when its row of DatosProyecto is missing. A logo
// that cannot be read is left out. Throws bd::ErrorBd when the database cannot be read.
std::optional<DatosMemoria> leer_datos_memoria(const EstadoAplicacion& e);

// The same, or nothing also when the database cannot be read.
std::optional<DatosMemoria> datos_memoria_legibles(const EstadoAplicacion& e);

// Whether the project is of the thin system, whose reports are their own.
bool es_proyecto_vq(const QString& cadena, const QString& num_proyecto);

// The refusal when the project cannot be read.
QString mensaje_memoria_sin_proyecto(const QString& num_proyecto);

struct MemoriaPreparada {
    informes::Informe informe;
    informes::DatosInforme datos;
};
// A layout built and filled afresh for the open project; nothing when its row cannot be
// read (missing, or the database unreadable).
std::optional<MemoriaPreparada> preparar_memoria(const EstadoAplicacion& e, Idioma idioma,
                                                 const Fabricante& fabricante);

}  // namespace calvidro
