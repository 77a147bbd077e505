#pragma once
// What the two choices before a take-off share: a modal dialog over the main window with
// no close box, that Escape does not close and that leaves through its one button (a
// close box the window manager shows anyway leaves as that button does, and Enter presses
// it from any control); its focus in sight from the start; help bulbs that show their
// text; captions broken into lines that fit their place.

#include <QDialog>
#include <QLabel>

class QAbstractButton;

namespace calvidro {

class DialogoEleccion : public QDialog {
    Q_OBJECT
  public:
    DialogoEleccion(QWidget* parent, const QString& titulo, int ancho_twips, int alto_twips);

  public Q_SLOTS:
    void reject() override;

  protected:
    // The one way out.
    void salir();
    // The button whose click is the way out; closing the window clicks it, and Enter
    // presses it from any control.
    void salida_por(QAbstractButton* boton);
    void closeEvent(QCloseEvent* ev) override;
    void showEvent(QShowEvent* ev) override;

  private:
    bool saliendo_ = false;
    QAbstractButton* boton_salida_ = nullptr;
};

// The help bulb: its picture, the tooltip "Ayuda"; a click shows the text.
class Bombilla : public QLabel {
    Q_OBJECT
  public:
    Bombilla(QWidget* padre, const QString& nombre, int izquierda, int arriba, const QString& texto,
             const QString& titulo);
    QString texto;
    QString titulo;

  protected:
    void mouseReleaseEvent(QMouseEvent* ev) override;
};

// The text with line breaks between words, so that each line fits the width in pixels.
QString ajustar_a_ancho(const QString& texto, const QFont& fuente, int ancho);

// Runs the dialog modally over the main window, centred in its client area.
void ejecutar_centrado(QDialog& d);

}  // namespace calvidro
