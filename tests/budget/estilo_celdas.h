#pragma once
// What a grid draws in each cell, as the style receives it: the text, its width, the
// width the cell gives it and its size in points.

#include <QFontMetricsF>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionViewItem>
#include <map>
#include <utility>

namespace calvidro::prueba {

class EstiloAnotador final : public QProxyStyle {
  public:
    void drawControl(ControlElement e, const QStyleOption* o, QPainter* p,
                     const QWidget* w) const override {
        if (e == CE_ItemViewItem)
            if (const auto* v = qstyleoption_cast<const QStyleOptionViewItem*>(o)) {
                // The width the text is given: its rectangle less the margins on each side.
                const int margen = pixelMetric(PM_FocusFrameHMargin, o, w) + 1;
                celdas[{v->index.row(), v->index.column()}] = {
                    v->text, QFontMetricsF(v->font).horizontalAdvance(v->text),
                    subElementRect(SE_ItemViewItemText, v, w).width() - 2 * margen,
                    v->font.pointSizeF()};
            }
        QProxyStyle::drawControl(e, o, p, w);
    }
    struct Celda {
        QString texto;
        qreal ancho_texto;
        int ancho_disponible;
        qreal puntos;
    };
    mutable std::map<std::pair<int, int>, Celda> celdas;
};

}  // namespace calvidro::prueba
