#pragma once
// The roll length of the project's pipe and, for a PE-Xc pipe, its oxygen barrier: which
// offer the roll step shows for a pipe and what it stores.

#include <QString>
#include <QVariant>
#include <optional>

namespace calvidro {

// The pair of roll offers a pipe takes.
enum class GrupoRollo {
    pexc,     // PE-Xc 16 and 20 mm: 200 or 600 m, with or without EVOH
    kdura16,  // K-DURA S5 16 mm: 200 or 650 m
    otro20,   // any other pipe, a missing one included: 240 or 500 m
};
GrupoRollo grupo_rollo(const QString& tubo);

// The two lengths of a group, the first being the one taken when nothing else applies.
struct OfertaRollo {
    int primera = 0;
    int segunda = 0;
};
OfertaRollo oferta_rollo(GrupoRollo grupo);

// The project's stored pipe, roll length and EVOH mark (each may be Null).
struct RolloGuardado {
    QString tubo;
    QVariant tipo_rollo_tubo;
    QVariant evoh;
};
// Read from the project row; nullopt when the project has no row.
std::optional<RolloGuardado> leer_rollo_guardado(const QString& cadena,
                                                 const QString& num_proyecto);

// What the step shows when it opens: the length selected in the pipe's group (the stored
// one when the group offers it, else the group's first) and the EVOH tick.
struct RolloMostrado {
    GrupoRollo grupo = GrupoRollo::otro20;
    int longitud = 0;
    bool evoh = false;
};
RolloMostrado rollo_al_abrir(const RolloGuardado& guardado);

// A free roll length as typed: a whole number of metres from 1 to 10000, else nullopt.
std::optional<int> longitud_libre(const QString& texto);
extern const QString kLongitudLibreNoValida;

// Stores the roll length and the EVOH mark while the project holds the pipe and the choice
// as read (leido): the offer depends on the pipe. Throws ErrorProyectoCambiado naming what
// another user changed, proyecto_ausente for a project without its row, bd::ErrorBd.
void guardar_rollo(const QString& cadena, const QString& num_proyecto, const RolloGuardado& leido,
                   int longitud, bool evoh);

}  // namespace calvidro
