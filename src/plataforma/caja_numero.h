#pragma once
// A text box for numbers: a typed "." becomes ",", the decimal comma of the screens.

#include <QLineEdit>
#include <optional>

namespace calvidro {

class CajaNumero : public QLineEdit {
    Q_OBJECT
  public:
    explicit CajaNumero(QWidget* parent = nullptr);
    // The value typed, or nothing when the box is empty or does not hold a number.
    std::optional<double> valor() const;
    void establecer_valor(std::optional<double> v, int decimales = 10);

  protected:
    void keyPressEvent(QKeyEvent* ev) override;
};

// Gives an ordinary text box the look of the boxes the user types in: pale yellow,
// centred text, and a selection that shows only while the box has the focus.
void estilo_caja_entrada(QLineEdit* caja);

}  // namespace calvidro
