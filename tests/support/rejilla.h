#pragma once
// Driving a grid as the user does, for window tests.

#include <QModelIndex>
#include <QString>

class QTableView;

namespace calvidro::prueba {

// Lets the queued work of the event loop run, deferred deletes included.
void asentar();

// Types into a grid cell as the user does: opens its editor, writes the text and leaves the
// cell with Enter. The cell is committed, and a refused text told, before it returns.
void teclear_celda(QTableView* rejilla, const QModelIndex& celda, const QString& texto);

}  // namespace calvidro::prueba
