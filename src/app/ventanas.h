#pragma once
// Sizes and places given in twips, and the centring of child windows in the main
// window's client area.

#include <QRect>

class QWidget;

namespace calvidro {

constexpr int twips_por_pixel = 15;

int twips(int valor_twips);  // to pixels, rounded
QRect rect_twips(int izquierda, int arriba, int ancho, int alto);
// Places a widget from a layout given in twips.
void colocar(QWidget* w, int izquierda, int arriba, int ancho, int alto);

// left = (client width − width) / 2, top = (client height − height) / 2; either may be
// negative when the client area is the smaller.
QPoint posicion_centrada(QSize cliente, QSize ventana);

}  // namespace calvidro
