#pragma once
// The choice of language for the budget report. No step of the program shows it; each
// language button closes it and prints the open budget in that language.

#include <QWidget>

class QLabel;
class QToolButton;

namespace calvidro {

class frm_idioma_presup : public QWidget {
    Q_OBJECT
  public:
    explicit frm_idioma_presup(QWidget* parent = nullptr);

    static constexpr int ancho_twips = 5400;
    static constexpr int alto_twips = 2430;

    QLabel* Label1;
    QToolButton* cmd_esp;
    QToolButton* cmd_portu;
    QToolButton* cmd_fr;
};

// Shows the language window, centred on the main window's client area.
frm_idioma_presup* abrir_frm_idioma_presup();

}  // namespace calvidro
