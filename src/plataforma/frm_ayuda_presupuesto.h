#pragma once
// The help picture: one explanatory drawing or table from imagenes, chosen by the window
// that opens it, shown at its own size from the top-left corner. A picture viewer with no
// logic of its own, which the budget and the plumbing windows both open.

#include <QDialog>

class QLabel;

namespace calvidro {

class frm_ayuda_presupuesto : public QDialog {
    Q_OBJECT
  public:
    explicit frm_ayuda_presupuesto(QWidget* parent = nullptr);

    static constexpr int ancho_twips = 12375;
    static constexpr int alto_twips = 8880;

    // Loads the picture (a file of imagenes); a missing one leaves the window empty.
    void cargar(const QString& imagen);

    QLabel* img_ayuda;
};

// Shows the picture (a file of imagenes) in the help window, modally: returns once the
// user has closed it.
void mostrar_ayuda_presupuesto(const QString& imagen);

}  // namespace calvidro
