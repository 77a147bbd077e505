#pragma once
// The materials catalogue (Materiales of the materials database): the one lookup of an
// article by its reference that every reader uses, and the writes of the article dialog.

#include <QString>
#include <optional>

#include "plataforma/numeros.h"

namespace calvidro {

// A price of the catalogue or of a budget, in €.
extern const Rango kRangoPrecio;
extern const QString kCampoPrecio;  // "Precio UN."

struct Articulo {
    QString ref_material;
    QString material;
    double precio_un = 0;  // € per sale unit
    QString texto_comercial;
    std::optional<double> suministro;  // quantity per box or pack
    QString unidad;                    // "UD", "M", "M²", "SET"
};

// The article of that reference (compared exactly), or nothing. Throws bd::ErrorBd.
std::optional<Articulo> buscar_articulo(const QString& cadena_materiales, const QString& ref);

// The catalogue's texts of an article in a language: Materiales, Materiales_Portugues or
// Materiales_Frances, the row with that whole reference. Null texts come back empty.
enum class IdiomaCatalogo { espanol, portugues, frances };
struct TextosArticulo {
    QString material;
    QString texto_comercial;
};
std::optional<TextosArticulo> buscar_textos_articulo(const QString& cadena_materiales,
                                                     IdiomaCatalogo idioma, const QString& ref);

// The minimum supply shown when the article is added to a budget: the catalogue's,
// except for two boards whose pack size is fixed.
std::optional<double> suministro_minimo(const Articulo& a);

// The catalogue as the window lists it, by name with the numbers in names by value; a
// filter keeps the articles whose reference (or name, without regard to case or accents)
// holds the text as typed.
enum class FiltroCatalogo { ninguno, referencia, descripcion };
QString sql_catalogo(FiltroCatalogo filtro);

// Why the article cannot be stored, or empty: a reference, a name, a price within
// kRangoPrecio and a supply of 0 or more (or none). The reference's uniqueness is
// checked apart.
struct ArticuloTecleado {
    QString ref_material;
    QString material;
    QString texto_comercial;
    QString precio;      // as typed
    QString suministro;  // as typed; may be empty
    QString unidad;
};
enum class CampoArticulo { ninguno, referencia, material, precio, suministro };
struct ComprobacionArticulo {
    CampoArticulo campo = CampoArticulo::ninguno;
    QString mensaje;
};
ComprobacionArticulo comprobar_articulo(const ArticuloTecleado& a);

extern const QString kReferenciaExistente;  // "Referencia ya existente. ..."

// Writes of the article dialog, each one transaction; numbers stored as numbers. A new
// article keeps its supply as typed; a change rounds it to whole units (halves to even)
// and is refused with bd::ErrorConcurrencia when the row is no longer as it was read
// (bd::ErrorEliminada when it is gone). Throws bd::ErrorBd (a taken reference among them).
void guardar_articulo_nuevo(const QString& cadena, const ArticuloTecleado& a);
void guardar_cambios_articulo(const QString& cadena, const ArticuloTecleado& a,
                              const Articulo& leido);
// "El material «REF» ha sido eliminado por otro usuario", without the end of the sentence.
QString mensaje_articulo_ausente(const QString& ref);
// Budget lines keep their own copy of name, price and unit.
void eliminar_articulo(const QString& cadena, const QString& ref);

}  // namespace calvidro
