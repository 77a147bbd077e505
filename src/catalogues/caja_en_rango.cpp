#include "catalogues/caja_en_rango.h"

#include <QLineEdit>

#include "data/enlace_controles.h"
#include "plataforma/dialogos.h"

namespace calvidro {

void comprobar_al_salir(QLineEdit* caja, std::function<QString(const QString&)> motivo,
                        std::function<bool()> despues) {
    enlace::recordar_valor_anterior(caja);
    enlace::al_perder_foco(caja, [=] {
        if (!caja->isEnabled()) return false;
        const QString m = motivo(caja->text());
        if (m.isEmpty()) return despues ? despues() : false;
        enlace::volver_al_valor_anterior(caja);
        avisar_rechazo(m);
        enlace::devolver_foco(caja);
        return true;
    });
}

}  // namespace calvidro
