#include "app/ventanas.h"

#include <QWidget>
#include <cmath>

namespace calvidro {

int twips(int valor_twips) {
    return static_cast<int>(std::lround(static_cast<double>(valor_twips) / twips_por_pixel));
}

QRect rect_twips(int izquierda, int arriba, int ancho, int alto) {
    return QRect(twips(izquierda), twips(arriba), twips(ancho), twips(alto));
}

void colocar(QWidget* w, int izquierda, int arriba, int ancho, int alto) {
    w->setGeometry(rect_twips(izquierda, arriba, ancho, alto));
}

QPoint posicion_centrada(QSize cliente, QSize ventana) {
    const float x = (static_cast<float>(cliente.width()) - static_cast<float>(ventana.width())) / 2;
    const float y =
        (static_cast<float>(cliente.height()) - static_cast<float>(ventana.height())) / 2;
    return QPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

}  // namespace calvidro
