#pragma once
// A project with rooms in Temporal and circuits in DatosSR_Local, for the tests of the
// pitch dialog, the recalculation and the way out of the design.

#include <QString>
#include <QVariant>

#include "data/bd.h"
#include "data/estado.h"

namespace calvidro::prueba {

inline const QString kProyecto = QStringLiteral("P-1");
inline const QString kTubo16 = QStringLiteral("Tubo ZORV PE-Xc 16mm.");  // Lmax 100 m
inline const QString kLisa25 = QStringLiteral("ZORV PLACA LISA 25");

// The project row with its board, and the state of an open project at 45 ºC.
inline void proyecto_abierto(const QString& cadena, const QString& placa = kLisa25) {
    bd::ejecutar(cadena,
                 "INSERT INTO DatosProyecto (num_proyecto, tipoproyecto, tipo_placa, "
                 "tipo_tubo_proy) VALUES (?, 'PSR', ?, ?)",
                 {kProyecto, placa, kTubo16});
    EstadoAplicacion& e = estado();
    e.num_proyecto_actual = kProyecto;
    e.tubo_proyecto = kTubo16;
    e.placa_proyecto = placa;
    e.temp_impulsion_proyecto = 45;
}

// A stored room of the project, as the working rows are copied from.
inline void local_guardado(const QString& cadena, int id_local, const QString& nombre) {
    bd::ejecutar(cadena,
                 "INSERT OR REPLACE INTO Locales (num_proyecto, id_local, planta, local, "
                 "denominacion) VALUES (?, ?, 1, ?, ?)",
                 {kProyecto, id_local, id_local, nombre});
}

// A room of A m² free floor at 20 ºC with the given load, visited or not.
inline void local_temporal(const QString& cadena, int id_local, const QString& nombre,
                           double superficie_m2 = 20, double w_total = 1000,
                           const QString& nada = QStringLiteral("1")) {
    bd::ejecutar(cadena,
                 "INSERT INTO Temporal (num_proyecto, id_local, planta, local, denominacion, "
                 "tipo_local, temp_interior, superficie, sup_muebles, wc, r_pavimento, "
                 "w_total, wm2, nada) VALUES (?, ?, 1, ?, ?, 'Dormitorio', 20, ?, 0, '0', 0.1, "
                 "?, ?, ?)",
                 {kProyecto, id_local, id_local, nombre, superficie_m2, w_total,
                  w_total / superficie_m2, nada});
    local_guardado(cadena, id_local, nombre);
    // The stored room the working row was copied from, with the load computed for it.
    bd::ejecutar(cadena,
                 "UPDATE Locales SET tipo_local = 'Dormitorio', temp_interior = 20, "
                 "superficie = ?, sup_muebles = 0, wc = '0', r_pavimento = 0.1, w_carga = ? "
                 "WHERE id_local = ?",
                 {superficie_m2, w_total, id_local});
}

// n stored circuits of a room, keys from `primera_clave`, in union block `bloque`.
inline void circuitos_guardados(const QString& cadena, int id_local, int n, long long primera_clave,
                                double paso_cm = 10, int dist_m = 5, int colector = 1,
                                const QVariant& bloque = QStringLiteral("A")) {
    for (int i = 1; i <= n; ++i)
        bd::ejecutar(cadena,
                     "INSERT INTO DatosSR_Local (num_proyecto, id_local, planta, local, "
                     "n_circuito, denominacion, id_circuito, va, m2_circuito, dist_a_colector, "
                     "n_colector, l_circuito, anulado, cto_unido, nada) VALUES (?, ?, 1, ?, ?, "
                     "'Guardado', ?, ?, 1, ?, ?, 50, 1, ?, 0)",
                     {kProyecto, id_local, id_local, i, primera_clave + i - 1, paso_cm, dist_m,
                      colector, bloque});
}

// The open project with two shown rooms of 20 m²: 1 "Dormitorio" and 2 "Salón".
inline void dos_locales(const QString& cadena) {
    estado().cadena_conexion_datos = cadena;
    proyecto_abierto(cadena);
    local_temporal(cadena, 1, QStringLiteral("Dormitorio"));
    local_temporal(cadena, 2, QStringLiteral("Salón"));
}

}  // namespace calvidro::prueba
