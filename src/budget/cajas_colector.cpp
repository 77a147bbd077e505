#include "budget/cajas_colector.h"

#include <QVariant>

#include "budget/escritor_lineas.h"
#include "budget/presupuesto.h"
#include "data/bd.h"

namespace calvidro {

const QStringList kMarcasCajas{QStringLiteral("550"), QStringLiteral("750"), QStringLiteral("950"),
                               QStringLiteral("1150")};

const ClaseCajas kCajasGimc[3] = {
    {2, 5, "581729002606"},
    {6, 9, "581729002607"},
    {10, 14, "581729002608"},
};

int buscar_cajas_y_eliminar(const QString& cadena_datos, const QString& num_proyecto) {
    return bd::en_transaccion(cadena_datos, [&] {
        int borradas = 0;
        for (const QString& marca : kMarcasCajas) {
            // instr: the mark as plain text, whatever LIKE would make of it.
            const QVariant fila =
                bd::valor(cadena_datos,
                          QStringLiteral("SELECT rowid FROM Presupuestos WHERE num_proyecto = ? "
                                         "AND instr(material, ?) > 0 ORDER BY pos, rowid LIMIT 1"),
                          {num_proyecto, marca});
            if (!fila.isValid()) continue;
            bd::ejecutar(cadena_datos, QStringLiteral("DELETE FROM Presupuestos WHERE rowid = ?"),
                         {fila});
            ++borradas;
        }
        return borradas;
    });
}

ResultadoCajas incluir_cajas_gimc_mas_colector(const QString& cadena_datos,
                                               const QString& cadena_materiales,
                                               const QString& num_proyecto) {
    return bd::en_transaccion(cadena_datos, [&] {
        const PosicionLinea inicio = siguiente_posicion(cadena_datos, num_proyecto);
        EscritorLineas escritor(cadena_datos, cadena_materiales, num_proyecto,
                                inicio.id_presupuesto, inicio.pos);
        ResultadoCajas r;
        for (const ClaseCajas& clase : kCajasGimc) {
            const long long n =
                bd::valor(cadena_datos,
                          QStringLiteral("SELECT count(ncol) FROM Temporal_Colectores "
                                         "WHERE n_salidas BETWEEN ? AND ?"),
                          {clase.minimo_salidas, clase.maximo_salidas})
                    .toLongLong();
            if (n <= 0) continue;
            escritor.incluir(QLatin1String(clase.referencia), static_cast<double>(n),
                             TotalLinea::producto);
            ++r.lineas;
        }
        r.id_presupuesto = escritor.id_presupuesto();
        r.ultima_pos = escritor.siguiente_pos();
        r.ausentes = escritor.ausentes();
        return r;
    });
}

}  // namespace calvidro
