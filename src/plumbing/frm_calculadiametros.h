#pragma once
// The pipe-diameter calculator of the Utilidades menu: the simultaneous flow and the
// plastic pipe size for an installed flow. It needs no project and touches no data.

#include <QWidget>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace calvidro {

class CajaNumero;

class frm_calculadiametros : public QWidget {
    Q_OBJECT
  public:
    explicit frm_calculadiametros(QWidget* parent = nullptr);

    static constexpr int ancho_twips = 5355;
    static constexpr int alto_twips = 3030;

    // The installed flow of the box is worked out; anything else is told with the range
    // of flows, and the box gets back the last flow worked out, selected.
    void cmd_calcula_click();
    void calcula();

    QGroupBox* Frame1;
    QLabel* Label6;
    QLabel* Label11;
    CajaNumero* txt_qi;
    QPushButton* cmd_calcula;
    QFrame* Line1;
    QLabel* lbl_qs;
    QLabel* lbl_d;

  protected:
    void keyPressEvent(QKeyEvent* ev) override;

  private:
    QString ultimo_caudal_;  // as typed, the last flow worked out
};

// The open calculator, or nullptr.
frm_calculadiametros* frm_calculadiametros_abierta();

}  // namespace calvidro
