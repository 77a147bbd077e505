#include "plataforma/caja_numero.h"

#include <QEvent>
#include <QKeyEvent>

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

// A box shows a selection only while it has the focus. A window selects a box's text for
// when the user comes to it (the floor of a new room); left to Qt, a box without the focus
// would paint that selection, and a text cursor with it, as if the next keys went there.
// Such a selection is kept aside and made when the focus comes. A box its window will give
// the focus back to (the window is only inactive) keeps its selection as it is.
class SeleccionConFoco final : public QObject {
  public:
    explicit SeleccionConFoco(QLineEdit* caja) : QObject(caja), caja_(caja) {
        setObjectName(QStringLiteral("seleccion_con_foco"));
        caja->installEventFilter(this);
        connect(caja, &QLineEdit::selectionChanged, this, [this] { apartar_sin_foco(); });
        apartar_sin_foco();
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == caja_ && e->type() == QEvent::FocusIn && pendiente_) {
            const Pendiente p = *pendiente_;
            pendiente_.reset();
            // Only over the text it was made on.
            if (caja_->text() == p.texto) caja_->setSelection(p.inicio, p.largo);
        }
        return false;
    }

  private:
    struct Pendiente {
        int inicio;
        int largo;
        QString texto;
    };

    void apartar_sin_foco() {
        if (!caja_->hasSelectedText() || caja_->hasFocus()) return;
        if (const QWidget* ventana = caja_->window(); ventana && ventana->focusWidget() == caja_)
            return;
        pendiente_ = Pendiente{caja_->selectionStart(),
                               static_cast<int>(caja_->selectedText().size()), caja_->text()};
        caja_->deselect();
    }

    QLineEdit* caja_;
    std::optional<Pendiente> pendiente_;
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
