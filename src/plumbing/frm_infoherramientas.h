#pragma once
// The notice shown once a plumbing budget has been listed: the budget holds no riser
// material, where its articles are found, and the tools that may be added.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace calvidro {

class frm_infoherramientas : public QDialog {
    Q_OBJECT
  public:
    explicit frm_infoherramientas(QWidget* parent = nullptr);

    static constexpr int ancho_twips = 8520;
    static constexpr int alto_twips = 6870;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QToolButton* cmd_esqayuda;
    QLabel* Label4;
    QFrame* Line1;
    QLabel* Label5;
    QLabel* Image1;
    QLabel* Image2;
    QLabel* Image3;
    QPushButton* cmd_aceptar;

  public Q_SLOTS:
    // Only "Ver presupuesto" leaves: Escape does nothing.
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* ev) override;

  private:
    bool saliendo_ = false;
};

}  // namespace calvidro
