#include "plataforma/controles.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QToolButton>
#include <algorithm>

#include "plataforma/caja_numero.h"
#include "plataforma/imagenes.h"

namespace calvidro {

QLabel* etiqueta(QWidget* padre, const QString& nombre, const QString& texto, int izquierda,
                 int arriba, int ancho, int alto) {
    auto* e = control<QLabel>(padre, nombre, izquierda, arriba, ancho, alto);
    e->setText(texto);
    return e;
}

QGroupBox* marco_titulado(QWidget* padre, const QString& nombre, const QString& texto,
                          int izquierda, int arriba, int ancho, int alto) {
    auto* g = control<QGroupBox>(padre, nombre, izquierda, arriba, ancho, alto);
    g->setTitle(texto);
    return g;
}

QLineEdit* caja_entrada(QWidget* padre, const QString& nombre, int izquierda, int arriba, int ancho,
                        int alto) {
    auto* c = control<QLineEdit>(padre, nombre, izquierda, arriba, ancho, alto);
    estilo_caja_entrada(c);
    return c;
}

QLabel* imagen(QWidget* padre, const QString& nombre, const QString& archivo, int izquierda,
               int arriba, int ancho, int alto) {
    auto* i = control<QLabel>(padre, nombre, izquierda, arriba, ancho, alto);
    i->setPixmap(cargar_imagen(archivo));
    i->setScaledContents(true);
    return i;
}

QToolButton* boton_con_imagen(QWidget* padre, const QString& nombre, const QString& texto,
                              const QString& imagen, int izquierda, int arriba, int ancho,
                              int alto) {
    auto* b = control<QToolButton>(padre, nombre, izquierda, arriba, ancho, alto);
    b->setText(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIcon(cargar_icono(imagen));
    const int lado = std::max(twips(alto) - 26, 16);
    b->setIconSize(QSize(lado, lado));
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

void fijar_borde(QMdiSubWindow* marco, bool con_cierre) {
    Qt::WindowFlags f = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (con_cierre) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    marco->setWindowFlags(f);
    marco->setFixedSize(marco->size());
    marco->show();  // a change of flags hides the window
}

void editar_al_teclear(QAbstractItemView* rejilla) {
    rejilla->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
}

}  // namespace calvidro
