#pragma once
// What the thin-system design windows share on screen: their fonts and the band with the
// project's supply temperature at their top.

#include <QFont>
#include <QString>

class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;
class QWidget;

namespace calvidro {

QFont fuente_vq(const QString& familia, double puntos, bool negrita = false);

// "Temperatura de impulsión resultante", the locked box of the temperature and its unit.
struct BandaImpulsionVq {
    QLabel* titulo;
    QLineEdit* valor;
    QLineEdit* unidad;
};
BandaImpulsionVq banda_impulsion_vq(QWidget* ventana);

// The bar at the bottom of a step: "&Paso Anterior", the logo and the way on, as tall as
// the bar's frame allows (twips).
struct BotonesPasoVq {
    QToolButton* anterior;
    QLabel* logo;
    QToolButton* siguiente;
};
BotonesPasoVq botones_paso_vq(QWidget* marco, const QString& texto_siguiente, int arriba, int alto);

// A grid of rooms: no row header, rows of 285 twips, cells typed into at once.
void preparar_rejilla_vq(QTableView* rejilla);

}  // namespace calvidro
