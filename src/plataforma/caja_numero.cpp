#include "plataforma/caja_numero.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPalette>

#include "plataforma/numeros.h"

namespace calvidro {

CajaNumero::CajaNumero(QWidget* parent) : QLineEdit(parent) {
    estilo_caja_entrada(this);
}

std::optional<double> CajaNumero::valor() const {
    return leer_numero_es(text());
}

void CajaNumero::establecer_valor(std::optional<double> v, int decimales) {
    setText(v ? numero_es(*v, decimales) : QString());
}

void CajaNumero::keyPressEvent(QKeyEvent* ev) {
    if (ev->text() == QLatin1String(".")) {
        QKeyEvent coma(ev->type(), Qt::Key_Comma, ev->modifiers(), QStringLiteral(","));
        QLineEdit::keyPressEvent(&coma);
        return;
    }
    QLineEdit::keyPressEvent(ev);
}

namespace {

// A box shows its selection only while it has the focus. A window selects a box's text
// for when the user comes to it (the floor of a new room), and Qt would paint that
// selection in a box the user is not typing in, as if the next keys went there. Unfocused,
// the selection is painted in the box's own colours; it is kept, and shows again as soon
// as the focus comes back.
class SeleccionConFoco final : public QObject {
  public:
    explicit SeleccionConFoco(QLineEdit* caja) : QObject(caja), caja_(caja) {
        setObjectName(QStringLiteral("seleccion_con_foco"));
        caja->installEventFilter(this);
        aplicar();
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == caja_ && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut ||
                           e->type() == QEvent::PaletteChange))
            aplicar();
        return false;
    }

  private:
    void aplicar() {
        if (aplicando_) return;
        QPalette p = caja_->palette();
        const bool con_foco = caja_->hasFocus();
        const QPalette propia = QApplication::palette(caja_);
        for (const auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            p.setColor(grupo, QPalette::Highlight,
                       con_foco ? propia.color(grupo, QPalette::Highlight)
                                : p.color(grupo, QPalette::Base));
            p.setColor(grupo, QPalette::HighlightedText,
                       con_foco ? propia.color(grupo, QPalette::HighlightedText)
                                : p.color(grupo, QPalette::Text));
        }
        if (p == caja_->palette()) return;
        aplicando_ = true;
        caja_->setPalette(p);
        aplicando_ = false;
    }

    QLineEdit* caja_;
    bool aplicando_ = false;
};

}  // namespace

void estilo_caja_entrada(QLineEdit* caja) {
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xC0));  // &H00C0FFFF& in BGR
    // A locked box still shows data to be read, such as a stored project being browsed.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x6D, 0x6D, 0x6D));
    caja->setPalette(p);
    caja->setAlignment(Qt::AlignHCenter);
    if (!caja->findChild<SeleccionConFoco*>(QStringLiteral("seleccion_con_foco"),
                                            Qt::FindDirectChildrenOnly))
        new SeleccionConFoco(caja);
}

}  // namespace calvidro
