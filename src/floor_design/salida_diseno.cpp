#include "floor_design/salida_diseno.h"

#include "data/bd.h"

namespace calvidro {

bool todos_los_locales_recorridos(const QString& cadena) {
    const long long locales =
        bd::valor(cadena, QStringLiteral("SELECT count(*) FROM Temporal WHERE id_local > 0"))
            .toLongLong();
    const long long recorridos =
        bd::valor(cadena, QStringLiteral("SELECT count(id_local) FROM Temporal WHERE nada = '1' "
                                         "AND id_local > 0"))
            .toLongLong();
    return locales == recorridos;
}

void guardar_tubo_impulsion_en_temporal(const QString& cadena, const QString& num_proyecto,
                                        const QString& tubo, int temp_impulsion_c) {
    bd::en_transaccion(cadena, [&] {
        // The board as text: a project without one writes an empty name.
        QString placa = bd::valor(cadena,
                                  QStringLiteral("SELECT tipo_placa FROM DatosProyecto WHERE "
                                                 "num_proyecto = ?"),
                                  {num_proyecto})
                            .toString();
        if (placa.isNull()) placa = QLatin1String("");
        if (bd::existe(cadena, QStringLiteral("SELECT 1 FROM Temporal WHERE id_local > 0")))
            bd::ejecutar(cadena,
                         QStringLiteral("UPDATE Temporal SET tipo_tubo = ?, temp_impulsion = ?, "
                                        "tipo_placa = ?"),
                         {tubo, temp_impulsion_c, placa});
        // A temperature the project stores is an input of its circuits: it is never
        // changed here, only given where none is stored yet.
        bd::ejecutar(cadena,
                     QStringLiteral("UPDATE DatosProyecto SET temp_impulsion_proy = ? WHERE "
                                    "num_proyecto = ? AND temp_impulsion_proy IS NULL"),
                     {temp_impulsion_c, num_proyecto});
    });
}

PasoTrasDiseno paso_tras_diseno(const QString& cadena, const QString& num_proyecto) {
    const QVariant max = bd::valor(
        cadena,
        // An annulled circuit belongs to no block, whatever letter older data left on it.
        QStringLiteral("SELECT max(cto_unido) FROM DatosSR_Local WHERE num_proyecto = ? "
                       "AND anulado <> 0"),
        {num_proyecto});
    return max.isNull() ? PasoTrasDiseno::preguntar_union : PasoTrasDiseno::union_circuitos;
}

}  // namespace calvidro
