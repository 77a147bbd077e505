/*
 * Turns row changes of the source into one queued decision: al_cambiar_fila marks it pending, and
 * resolver accepts the move or goes back and asks al_dejar_. Rows are followed by key, looked up
 * afresh for each move, and moviendo_ masks the moves made here.
 */
#include "data/fila_mostrada.h"

#include "data/enlace.h"

namespace calvidro::enlace {

FilaMostrada::FilaMostrada(OrigenDatos* origen, const QString& clave,
                           std::function<bool()> al_dejar, QObject* padre)
    : QObject(padre), origen_(origen), clave_(clave), al_dejar_(std::move(al_dejar)) {
    connect(origen, &OrigenDatos::fila_actual_cambiada, this, [this] { al_cambiar_fila(); });
}

long long FilaMostrada::id_actual() const {
    return origen_->hay_fila() ? origen_->valor(clave_).toLongLong() : 0;
}

int FilaMostrada::fila_de(long long id) const {
    for (int i = 0; i < origen_->num_filas(); ++i)
        if (origen_->valor(i, clave_).toLongLong() == id) return i;
    return -1;
}

void FilaMostrada::ir_a(long long id) {
    if (const int fila = fila_de(id); fila >= 0) {
        const auto propio = sin_resolver();
        origen_->ir_a(fila);
    }
    // Read back from the source, so an id not found records the row still current, or 0 without
    // one.
    mostrado_ = id_actual();
}

void FilaMostrada::al_cambiar_fila() {
    // Changes arriving while one is pending queue nothing more: going from key 5 to 6 to 7 settles
    // only 5 to 7.
    if (moviendo_ || pendiente_ || id_actual() == mostrado_) return;
    // Settled once the grid has finished moving, so that going back leaves the grid
    // showing the row that the boxes show.
    pendiente_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Does nothing when resolver_pendiente has settled the move first.
            if (pendiente_) resolver();
        },
        Qt::QueuedConnection);
}

void FilaMostrada::resolver_pendiente() {
    if (pendiente_) resolver();
}

void FilaMostrada::mostrar_actuales(long long id, const std::function<void()>& sin_filas) {
    {
        const auto propio = sin_resolver();
        origen_->reconsultar();
    }
    if (fila_de(id) >= 0)
        ir_a(id);
    else if (origen_->hay_fila())
        ir_a(id_actual());
    else
        sin_filas();
}

void FilaMostrada::resolver() {
    pendiente_ = false;
    const long long destino = id_actual();
    if (destino == mostrado_) return;
    // With the shown row gone there is nothing to go back to, so al_dejar_ is not asked.
    if (fila_de(mostrado_) < 0 || !origen_->hay_cambios()) {
        ir_a(destino);
        return;
    }
    // The row left behind is shown again until it is settled.
    ir_a(mostrado_);
    // On false, the row left behind stays current.
    if (al_dejar_()) ir_a(destino);
}

}  // namespace calvidro::enlace
