#include "budget/cifras_rejilla.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <utility>

#include "reports/informe.h"

namespace calvidro {

namespace {

// The room the style leaves on each side of a cell's text.
int margen_texto(const QStyle* estilo, const QStyleOption* o, const QWidget* w) {
    return estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, o, w) + 1;
}

}  // namespace

void encoger_cifra(QStyleOptionViewItem* o) {
    const QStyle* estilo = o->widget ? o->widget->style() : QApplication::style();
    const int ancho = estilo->subElementRect(QStyle::SE_ItemViewItemText, o, o->widget).width() -
                      2 * margen_texto(estilo, o, o->widget);
    // By the steps the total boxes take.
    while (o->font.pointSizeF() - 0.25 >= informes::puntos_minimos_cifra &&
           QFontMetricsF(o->font).horizontalAdvance(o->text) > ancho)
        o->font.setPointSizeF(o->font.pointSizeF() - 0.25);
    o->fontMetrics = QFontMetrics(o->font);
}

DelegadoCifras::DelegadoCifras(QObject* padre, std::vector<int> columnas)
    : QStyledItemDelegate(padre), columnas_(std::move(columnas)) {}

void DelegadoCifras::initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const {
    QStyledItemDelegate::initStyleOption(o, i);
    if (std::find(columnas_.begin(), columnas_.end(), i.column()) != columnas_.end())
        encoger_cifra(o);
}

int ancho_minimo_cifras(const QTableView* rejilla, int columna) {
    const QAbstractItemModel* m = rejilla->model();
    if (!m) return 0;
    QFont f = rejilla->font();
    f.setPointSizeF(informes::puntos_minimos_cifra);
    const QFontMetricsF fm(f);
    qreal texto = 0;
    for (int fila = 0; fila < m->rowCount(); ++fila)
        texto = std::max(texto, fm.horizontalAdvance(m->index(fila, columna).data().toString()));
    if (texto == 0) return 0;
    // The style sets a cell's text inside its margins, and encoger_cifra keeps as much again
    // on each side; one pixel more for the grid line.
    const QStyle* estilo = rejilla->style();
    return static_cast<int>(std::ceil(texto)) + 4 * margen_texto(estilo, nullptr, rejilla) + 1;
}

void sostener_columnas_de_cifras(QTableView* rejilla, std::vector<int> columnas) {
    QHeaderView* cabecera = rejilla->horizontalHeader();
    QObject::connect(cabecera, &QHeaderView::sectionResized, rejilla,
                     [rejilla, columnas = std::move(columnas)](int columna, int, int nuevo) {
                         if (std::find(columnas.begin(), columnas.end(), columna) == columnas.end())
                             return;
                         if (nuevo == 0 || rejilla->isColumnHidden(columna)) return;
                         const int minimo = ancho_minimo_cifras(rejilla, columna);
                         if (nuevo < minimo)
                             rejilla->horizontalHeader()->resizeSection(columna, minimo);
                     });
}

}  // namespace calvidro
