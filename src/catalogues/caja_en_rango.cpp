#include "catalogues/caja_en_rango.h"

#include <QEvent>
#include <QLineEdit>

#include "data/enlace_controles.h"
#include "plataforma/dialogos.h"

namespace calvidro {

namespace {

const QString kNombreMemoria = QStringLiteral("valor_anterior");

// What a box held when the user went into it, or the window last put there.
class ValorAnterior final : public QObject {
  public:
    explicit ValorAnterior(QLineEdit* caja) : QObject(caja), caja_(caja), valor_(caja->text()) {
        setObjectName(kNombreMemoria);
        caja->installEventFilter(this);
        // Typing happens with the focus in the box; any other change is the window's.
        connect(caja, &QLineEdit::textChanged, this, [this](const QString& t) {
            if (!caja_->hasFocus()) valor_ = t;
        });
    }
    const QString& valor() const { return valor_; }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == caja_ && e->type() == QEvent::FocusIn) valor_ = caja_->text();
        return false;
    }

  private:
    QLineEdit* caja_;
    QString valor_;
};

ValorAnterior* memoria_de(QLineEdit* caja) {
    return caja->findChild<ValorAnterior*>(kNombreMemoria, Qt::FindDirectChildrenOnly);
}

}  // namespace

void recordar_valor_anterior(QLineEdit* caja) {
    if (!memoria_de(caja)) new ValorAnterior(caja);
}

void volver_al_valor_anterior(QLineEdit* caja) {
    if (const ValorAnterior* m = memoria_de(caja)) caja->setText(m->valor());
}

void comprobar_al_salir(QLineEdit* caja, std::function<QString(const QString&)> motivo,
                        std::function<bool()> despues) {
    recordar_valor_anterior(caja);
    enlace::al_perder_foco(caja, [=] {
        if (!caja->isEnabled()) return false;
        const QString m = motivo(caja->text());
        if (m.isEmpty()) return despues ? despues() : false;
        volver_al_valor_anterior(caja);
        mensaje(m, Icono::exclamacion, QStringLiteral("Advertencia"));
        enlace::devolver_foco(caja);
        return true;
    });
}

}  // namespace calvidro
