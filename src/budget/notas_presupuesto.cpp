/*
 * Reads and writes two kinds of budget note through SQL: the shared rows of Notas_Presupuesto and
 * one column of the project's own row. Shared texts are inserted, and deleted by key, while the
 * project's note is saved together with the value read earlier, so a caller must keep what
 * nota_proyecto returned until it saves.
 */
#include "budget/notas_presupuesto.h"

#include "data/bd.h"
#include "data/tablas_proyecto.h"

namespace calvidro {

QString sql_notas_presupuesto() {
    return QStringLiteral("SELECT id_nota, nota FROM Notas_Presupuesto ORDER BY id_nota");
}

void crear_nota_presupuesto(const QString& cadena, const QString& nota) {
    bd::ejecutar(cadena, QStringLiteral("INSERT INTO Notas_Presupuesto (nota) VALUES (?)"), {nota});
}

// A key that matches no row deletes nothing, and the count is not looked at here.
void eliminar_nota_presupuesto(const QString& cadena, long long id_nota) {
    bd::ejecutar(cadena, QStringLiteral("DELETE FROM Notas_Presupuesto WHERE id_nota = ?"),
                 {id_nota});
}

QString nota_proyecto(const QString& cadena, const QString& num_proyecto) {
    return bd::valor(cadena,
                     QStringLiteral("SELECT nota_presup1 FROM DatosProyecto "
                                    "WHERE num_proyecto = ?"),
                     {num_proyecto})
        .toString();
}

void guardar_nota_proyecto(const QString& cadena, const QString& num_proyecto,
                           const QString& leida, const QString& nota) {
    // A note read as none (null) is compared as null; one stored is stored as a text.
    guardar_datos_proyecto(cadena, num_proyecto,
                           {{QStringLiteral("nota_presup1"), QStringLiteral("nota del presupuesto"),
                             leida, nota.isNull() ? QString(QLatin1String("")) : nota}});
}

}  // namespace calvidro
