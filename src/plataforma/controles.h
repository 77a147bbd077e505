#pragma once
// Building a window's controls from a layout given in twips.

#include <QString>
#include <QWidget>

#include "plataforma/ventanas.h"

class QAbstractItemView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QToolButton;

namespace calvidro {

// A control with its objectName, placed in its parent.
template <class W>
W* control(QWidget* padre, const QString& nombre, int izquierda, int arriba, int ancho, int alto) {
    auto* c = new W(padre);
    c->setObjectName(nombre);
    colocar(c, izquierda, arriba, ancho, alto);
    return c;
}

QLabel* etiqueta(QWidget* padre, const QString& nombre, const QString& texto, int izquierda,
                 int arriba, int ancho, int alto = 255);

// A frame with its caption.
QGroupBox* marco_titulado(QWidget* padre, const QString& nombre, const QString& texto,
                          int izquierda, int arriba, int ancho, int alto);

// A box the user types in: pale yellow, centred text.
QLineEdit* caja_entrada(QWidget* padre, const QString& nombre, int izquierda, int arriba, int ancho,
                        int alto = 285);

// A picture from imagenes stretched over its place; empty when the file is missing.
QLabel* imagen(QWidget* padre, const QString& nombre, const QString& archivo, int izquierda,
               int arriba, int ancho, int alto);

// A graphical button: its picture (from imagenes) above its caption. It takes the focus
// when clicked, so a box that checks its value on leaving, or a grid cell being typed,
// is dealt with before the button acts.
QToolButton* boton_con_imagen(QWidget* padre, const QString& nombre, const QString& texto,
                              const QString& imagen, int izquierda, int arriba, int ancho,
                              int alto);

// A child window of fixed size without minimise or maximise box; the close box only
// where the window has one.
void fijar_borde(QMdiSubWindow* marco, bool con_cierre);

// A grid whose cells are typed in: a key starts the editing of the current cell with that
// key, as a double click or F2 do. Not a click on the selected row: Qt's delayed editing of
// such a click would swallow a key typed at once. Delete and Backspace empty the current
// cell, through its editor.
void editar_al_teclear(QAbstractItemView* rejilla);
// A column of such a grid whose cells take no empty value: Delete and Backspace there empty
// the cell's editor and leave it open for the new value, checked as the user leaves the cell.
void vaciar_para_teclear(QAbstractItemView* rejilla, int columna);
// A grid that selects whole rows draws its selection alike with the keys or without them:
// while it has them, its frame says so. Every grid bound to a source has it.
void marco_de_foco(QAbstractItemView* rejilla);

}  // namespace calvidro
