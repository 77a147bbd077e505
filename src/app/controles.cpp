#include "app/controles.h"

#include <QMdiSubWindow>
#include <QToolButton>
#include <algorithm>

#include "app/imagenes.h"

namespace calvidro {

QToolButton* boton_con_imagen(QWidget* padre, const QString& nombre, const QString& texto,
                              const QString& imagen, int izquierda, int arriba, int ancho,
                              int alto) {
    auto* b = control<QToolButton>(padre, nombre, izquierda, arriba, ancho, alto);
    b->setText(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIcon(cargar_icono(imagen));
    const int lado = std::max(twips(alto) - 26, 16);
    b->setIconSize(QSize(lado, lado));
    return b;
}

void fijar_borde(QMdiSubWindow* marco, bool con_cierre) {
    Qt::WindowFlags f = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (con_cierre) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    marco->setWindowFlags(f);
    marco->setFixedSize(marco->size());
    marco->show();  // a change of flags hides the window
}

}  // namespace calvidro
