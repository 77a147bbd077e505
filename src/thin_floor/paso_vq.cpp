/*
 * Gives the thin-system windows a shared look and makes leaving the project from one of them close
 * its other open steps.
 */
#include "thin_floor/paso_vq.h"

#include <QCloseEvent>

#include "plataforma/imagenes.h"
#include "thin_floor/estilo_vq.h"

namespace calvidro {

PasoVq::PasoVq(const QString& nombre, const QString& titulo, QWidget* parent)
    : PasoAsistente(GrupoPaso::principal, parent) {
    setObjectName(nombre);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titulo);
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(fuente_vq(QStringLiteral("Tahoma"), 9));
}

void PasoVq::closeEvent(QCloseEvent* ev) {
    // Read before the base handler runs, since that handler may clear the project number; only the
    // change from set to empty means the project was left.
    const bool habia_proyecto = !estado().num_proyecto_actual.isEmpty();
    PasoAsistente::closeEvent(ev);
    // Leaving the project here also closes its other steps (the extended loads) unasked.
    if (ev->isAccepted() && habia_proyecto && estado().num_proyecto_actual.isEmpty())
        cerrar_pasos_abiertos();
}

}  // namespace calvidro
