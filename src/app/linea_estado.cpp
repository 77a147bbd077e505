#include "app/linea_estado.h"

#include "app/numeros.h"

namespace calvidro {

QString texto_linea_proyecto(const QString& num_proyecto, const QString& referencia,
                             const QString& cliente, const QString& ciudad,
                             const QVariant& temp_invierno) {
    bool es_numero = false;
    const double t = temp_invierno.toDouble(&es_numero);
    const QString temperatura = (temp_invierno.isNull() || !es_numero) ? QString() : numero_es(t);
    return num_proyecto + QStringLiteral(" Ref. ") + referencia + QStringLiteral(". Cliente: ") +
           cliente + QStringLiteral(". Datos climáticos: ") + ciudad + QStringLiteral(" (") +
           temperatura + QStringLiteral("ºC Temp. Exterior) ");
}

}  // namespace calvidro
