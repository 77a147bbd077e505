#pragma once
// The row a window shows in its boxes, followed by its key while the user moves through
// a grid bound to the same source. A move away from a row with pending changes is
// settled once the grid has finished moving: the window decides whether the move may go
// on (it may store the row left behind first), so that the grid and the boxes never show
// different rows.

#include <QObject>
#include <QScopedValueRollback>
#include <QString>
#include <functional>

namespace calvidro::enlace {

class OrigenDatos;

class FilaMostrada : public QObject {
  public:
    // al_dejar: called with the changed row shown again; true lets the move go on.
    FilaMostrada(OrigenDatos* origen, const QString& clave, std::function<bool()> al_dejar,
                 QObject* padre);

    // Key of the source's current row; 0 without one.
    long long id_actual() const;
    long long id_mostrado() const { return mostrado_; }
    int fila_de(long long id) const;
    // Moves the source to the row with that key (when there is one) and shows it.
    void ir_a(long long id);
    // A row the window put there itself (a new one) is the one shown.
    void mostrar(long long id) { mostrado_ = id; }
    // While it lives, the window moves the rows itself: nothing to settle.
    [[nodiscard]] QScopedValueRollback<bool> sin_resolver() {
        return QScopedValueRollback<bool>(moviendo_, true);
    }
    // Settles now a move that is still waiting (before a button acts).
    void resolver_pendiente();
    // After a save refused because another program changed the rows: reads them again and
    // shows the one with the key as it is now, the current one when it is gone, or, with
    // no row left, the one sin_filas adds. The next save is judged against what is shown.
    void mostrar_actuales(long long id, const std::function<void()>& sin_filas);

  private:
    void al_cambiar_fila();
    void resolver();

    OrigenDatos* origen_;
    QString clave_;
    std::function<bool()> al_dejar_;
    long long mostrado_ = 0;
    bool moviendo_ = false;
    bool pendiente_ = false;
};

}  // namespace calvidro::enlace
