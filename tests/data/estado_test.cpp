/*
 * Checks what leaving a project clears from the in-memory application state, and what a new state
 * holds. A fully filled state goes through abandonar_proyecto once per step group, and both the
 * returned flag and the fields left behind are compared with that group's row in a table. A second
 * test reads a default-constructed state.
 */
#include "data/estado.h"

#include <gtest/gtest.h>

namespace calvidro {
namespace {

// Each field checked for clearing starts nonzero, non-empty or true. Were one left at 0 here, the
// groups that clear would pass without doing anything.
EstadoAplicacion proyecto_abierto() {
    EstadoAplicacion e;
    e.num_proyecto_actual = "P-1";
    e.ciudad_proyecto = "Madrid";
    e.referencia_proyecto = "Vivienda";
    e.cliente_proyecto = "Cliente";
    e.superficie_placa = 120;
    e.superficie_calefactada = 110;
    e.cantidad_grapas = 2000;
    e.cantidad_superficie_25 = 125;
    e.paquetes_placa_vq = 4;
    e.superficie_locales_vq = 40;
    e.fonta_calculada = true;
    e.resumen_generado_de = "P-1";
    return e;
}

TEST(AbandonarProyecto, EachGroupAppliesItsRow) {
    const struct {
        GrupoPaso grupo;
        bool numero_vacio, ciudad_vacia, borra_linea, fonta;
    } filas[] = {
        {GrupoPaso::principal, true, true, true, false},
        {GrupoPaso::sin_linea, true, true, false, false},
        {GrupoPaso::fontaneria_locales, true, false, true, false},
        {GrupoPaso::fontaneria_tramos, false, false, false, false},
    };
    for (const auto& f : filas) {
        EstadoAplicacion e = proyecto_abierto();
        // A new state is built for each row, so nothing cleared by one group carries over to the
        // next.
        const bool borrar = abandonar_proyecto(e, f.grupo);
        SCOPED_TRACE(static_cast<int>(f.grupo));
        EXPECT_EQ(e.num_proyecto_actual.isEmpty(), f.numero_vacio);
        EXPECT_EQ(e.ciudad_proyecto.isEmpty(), f.ciudad_vacia);
        EXPECT_EQ(borrar, f.borra_linea);
        EXPECT_EQ(e.fonta_calculada, f.fonta);
        // Leaving the project forgets everything the design handed to the budget, so
        // the next project is never asked to recompute from this one's state.
        const bool olvidado = f.numero_vacio;
        // The comparison works both ways: for fontaneria_tramos olvidado is false, so the 120 has
        // to survive, while for the other three groups it has to be 0.
        EXPECT_EQ(e.superficie_placa == 0, olvidado);
        EXPECT_EQ(e.superficie_calefactada == 0, olvidado);
        EXPECT_EQ(e.cantidad_grapas == 0, olvidado);
        EXPECT_EQ(e.cantidad_superficie_25 == 0, olvidado);
        EXPECT_EQ(e.paquetes_placa_vq == 0, olvidado);
        EXPECT_EQ(e.superficie_locales_vq == 0, olvidado);
        EXPECT_EQ(e.resumen_generado_de.isEmpty(), olvidado);
        // What the table does not name survives into the next project.
        EXPECT_EQ(e.referencia_proyecto, "Vivienda");
        EXPECT_EQ(e.cliente_proyecto, "Cliente");
    }
}

TEST(EstadoAplicacion, StartsEmpty) {
    const EstadoAplicacion e;
    EXPECT_TRUE(e.num_proyecto_actual.isEmpty());
    EXPECT_TRUE(e.temp_invierno_proyecto.toString().isEmpty());
    EXPECT_EQ(e.temp_impulsion_proyecto, 0);
    EXPECT_FALSE(e.con_separador);
}

}  // namespace
}  // namespace calvidro
