#pragma once
// A main window with its client area for tests of child windows; the area is handed to
// the window layer while it lives.

#include <QMainWindow>
#include <QMdiArea>

class QMdiSubWindow;

namespace calvidro::prueba {

class VentanaPrincipal {
  public:
    VentanaPrincipal();
    ~VentanaPrincipal();
    QMdiArea* area() const { return area_; }

  private:
    QMainWindow principal_;
    QMdiArea* area_;
};

// Checks a child window of fixed size, given in twips, centred in the client area and
// without minimise or maximise box; con_cierre: whether it has a close box.
void comprobar_marco_fijo(QMdiSubWindow* marco, int ancho_twips, int alto_twips, bool con_cierre);

// Clicks the close box of a child window's title bar, as the user does: the press gives
// the focus to the frame before the window is asked to close.
void pulsar_caja_de_cierre(QMdiSubWindow* marco);

}  // namespace calvidro::prueba
