#pragma once
// The figures of the budget's grids (quantities, prices, totals) read whole: a figure too
// wide for its column is drawn smaller, never below the size a figure reads at
// (informes::puntos_minimos_cifra, as on paper), and such a column is never narrowed below
// what its widest figure needs at that size.

#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <vector>

class QTableView;

namespace calvidro {

// Sets the option's font as large as the grid's own, or smaller until the text fits its
// cell, never below the smallest size a figure reads at.
void encoger_cifra(QStyleOptionViewItem* o);

// A delegate that draws the given columns as figures (encoger_cifra).
class DelegadoCifras : public QStyledItemDelegate {
  public:
    DelegadoCifras(QObject* padre, std::vector<int> columnas);

  protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override;

  private:
    std::vector<int> columnas_;
};

// The width in pixels a column of figures needs so that its widest text reads whole at
// the smallest size.
int ancho_minimo_cifras(const QTableView* rejilla, int columna);

// Keeps those columns of the grid from being narrowed below ancho_minimo_cifras: a
// narrower width is widened back to it.
void sostener_columnas_de_cifras(QTableView* rejilla, std::vector<int> columnas);

}  // namespace calvidro
